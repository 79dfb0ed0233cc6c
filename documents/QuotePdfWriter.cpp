// PDF output: one cairo PDF surface, one toolkit drawing context on it, and the quote page painter per page.
#include "documents/QuotePdfWriter.h"

#include "documents/FileReplacer.h"
#include "documents/QuotePagePainter.h"

#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/intl.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>

namespace
{
constexpr int A4_WIDTH_MM = 210;
constexpr int A4_HEIGHT_MM = 297;
constexpr double POINTS_PER_MM = 72.0 / 25.4;

struct SurfaceDeleter
{
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter
{
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

wxString CairoError(cairo_status_t status)
{
    return wxString::FromUTF8(cairo_status_to_string(status));
}

void SetMetadata(cairo_surface_t* surface, const std::vector<QuoteDocument>& quotes)
{
    const wxString title = quotes.size() == 1 ? quotes.front().Title() : _("Quotes");
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.utf8_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Tessaly");
}

// Draws every page through the toolkit's context; the context is gone before the surface is finished.
void DrawPages(cairo_t* context, const std::vector<QuoteDocument>& quotes, const ShopDetails& shop)
{
    const wxSize paper(A4_WIDTH_MM * QuotePagePainter::UNITS_PER_MM, A4_HEIGHT_MM * QuotePagePainter::UNITS_PER_MM);
    const double scale = POINTS_PER_MM / QuotePagePainter::UNITS_PER_MM;
    const QuotePagePainter painter(shop);
    wxGraphicsContext* graphics = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(context);
    wxGCDC dc(graphics);
    dc.SetUserScale(scale, scale);
    for (const QuoteDocument& quote : quotes)
    {
        painter.Paint(dc, paper, quote);
        graphics->Flush();
        cairo_show_page(context);
    }
}
} // namespace

bool QuotePdfWriter::Render(const std::vector<QuoteDocument>& quotes, const ShopDetails& shop, std::string& pdf,
                            wxString& error)
{
    pdf.clear();
    SurfacePtr surface(cairo_pdf_surface_create_for_stream(AppendBytes, &pdf, A4_WIDTH_MM * POINTS_PER_MM,
                                                           A4_HEIGHT_MM * POINTS_PER_MM));
    SetMetadata(surface.get(), quotes);
    {
        ContextPtr context(cairo_create(surface.get()));
        DrawPages(context.get(), quotes, shop);
        const cairo_status_t status = cairo_status(context.get());
        if (status != CAIRO_STATUS_SUCCESS)
        {
            error = CairoError(status);
            return false;
        }
    }
    cairo_surface_finish(surface.get());
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS)
    {
        error = CairoError(status);
        return false;
    }
    return true;
}

bool QuotePdfWriter::Write(const wxString& path, const std::vector<QuoteDocument>& quotes, const ShopDetails& shop,
                           wxString& error)
{
    std::string pdf;
    return Render(quotes, shop, pdf, error) && FileReplacer::Write(path, pdf, error);
}
