// A drawing context that draws nowhere, for measuring text the way the PDF file will set it.
#pragma once

#include <memory>

class wxDC;
class wxGCDC;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

class MeasuringContext
{
public:
    /// A context on cairo's vector recording surface, its logical unit scale points per unit as the PDF writer's.
    explicit MeasuringContext(double scale);
    ~MeasuringContext();
    MeasuringContext(const MeasuringContext&) = delete;
    MeasuringContext& operator=(const MeasuringContext&) = delete;

    wxDC& Dc();

private:
    cairo_surface_t* surface;
    cairo_t* context;
    std::unique_ptr<wxGCDC> dc;
};
