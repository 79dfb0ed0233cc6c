// Painting the overview's chart through a graphics context, which scales to the screen's resolution by itself.
#include "app/OverviewCanvas.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

#include <memory>

OverviewCanvas::OverviewCanvas(wxWindow* parent, const wxString& shopCurrency)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE), currency(shopCurrency)
{
    // The chart paints every pixel itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(FromDIP(wxSize(360, 260)));
    Bind(wxEVT_PAINT, &OverviewCanvas::OnPaint, this);
    Bind(wxEVT_SIZE,
         [this](wxSizeEvent& event)
         {
             Refresh();
             event.Skip();
         });
}

void OverviewCanvas::SetFigures(const OverviewFigures& shown)
{
    figures = shown;
    Refresh();
}

void OverviewCanvas::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(dc));
    if (context)
        Chart().Draw(*context, GetClientSize());
}
