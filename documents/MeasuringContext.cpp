// The measuring context: the same cairo text path as the PDF writer's, on a surface that keeps nothing. A vector
// surface sets text without hinting, as the PDF surface does, so widths measured here are the PDF's.
#include "documents/MeasuringContext.h"

#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include <cairo.h>

MeasuringContext::MeasuringContext(double scale)
    : surface(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr)), context(cairo_create(surface))
{
    dc = std::make_unique<wxGCDC>(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(context));
    dc->SetUserScale(scale, scale);
}

MeasuringContext::~MeasuringContext()
{
    // The toolkit's context refers to the cairo context, so it goes first.
    dc.reset();
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}

wxDC& MeasuringContext::Dc()
{
    return *dc;
}
