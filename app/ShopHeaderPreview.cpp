// The preview scales an A4 page's width to the window and shows the page down to the rule under the header.
#include "app/ShopHeaderPreview.h"

#include "documents/QuotePagePainter.h"
#include "documents/ShopLogo.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

namespace
{
const wxSize A4_PAPER(2100, 2970);
// Paper shown below the rule, in tenths of a millimetre.
constexpr int BELOW_RULE = 60;
} // namespace

ShopHeaderPreview::ShopHeaderPreview(wxWindow* parent, const wxSize& size)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, size, wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE)
{
    SetMinSize(size);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &ShopHeaderPreview::OnPaint, this);
}

void ShopHeaderPreview::ShowDetails(const ShopDetails& details)
{
    shop = details;
    if (shop.logo != logoShown)
        LoadLogo(shop.logo);
    Refresh();
}

void ShopHeaderPreview::LoadLogo(const wxString& encoded)
{
    logoShown = encoded;
    logo = wxImage();
    logoProblem.clear();
    if (!encoded.empty())
        ShopLogo::Load(encoded, logo, logoProblem);
}

void ShopHeaderPreview::Draw(wxDC& dc, const wxSize& size) const
{
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (size.x <= 0 || size.y <= 0)
        return;
    const QuotePagePainter painter(shop, logo);
    // The whole header fits: the page's width, or less when a long header needs the height.
    const double scale = std::min(static_cast<double>(size.x) / A4_PAPER.x,
                                  static_cast<double>(size.y) / (painter.ShopHeaderBottom() + BELOW_RULE));
    dc.SetUserScale(scale, scale);
    painter.PaintShopHeader(dc, A4_PAPER);
    dc.SetUserScale(1, 1);
}

void ShopHeaderPreview::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc, GetClientSize());
}
