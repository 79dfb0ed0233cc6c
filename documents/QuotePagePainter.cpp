// Layout of a quote's page: shop header, quote number and date, customer, the item with its price, the total
// and the validity line, all kept inside the page margins.
#include "documents/QuotePagePainter.h"

#include "documents/TextFitter.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/intl.h>
#include <wx/pen.h>

namespace
{
// Sizes in tenths of a millimetre.
constexpr int SIDE_MARGIN = 200;
constexpr int TOP_MARGIN = 200;
constexpr int PRICE_COLUMN_WIDTH = 450;
constexpr int SHOP_NAME_HEIGHT = 85;
constexpr int TITLE_HEIGHT = 75;
constexpr int TOTAL_HEIGHT = 55;
constexpr int BODY_HEIGHT = 50;
constexpr int SMALL_HEIGHT = 42;
constexpr int HEAVY_RULE = 5;
constexpr int LIGHT_RULE = 2;
constexpr size_t SHOP_NAME_LINES = 2;
constexpr size_t QUOTE_NAME_LINES = 2;
constexpr size_t CUSTOMER_LINES = 3;
constexpr size_t CUSTOMER_ADDRESS_LINES = 3;
// Fonts are chosen by their line height on paper; this is only the size measured to get there.
constexpr double REFERENCE_POINTS = 12.0;

const wxColour ACCENT(30, 60, 110);
const wxColour TEXT(0, 0, 0);
const wxColour MUTED(95, 95, 95);
const wxColour RULE(150, 150, 150);

// Draws lines of text downwards between the margins, keeping the current height.
class PageCursor
{
public:
    PageCursor(wxDC& context, const wxSize& paper)
        : dc(context), left(SIDE_MARGIN), right(paper.x - SIDE_MARGIN), y(TOP_MARGIN)
    {
    }

    int Width() const { return right - left; }

    // Every context scales fonts its own way (screen, printer or PDF resolution), so the size is found by
    // measuring on this context.
    void UseFont(int lineHeight, bool bold, const wxColour& colour)
    {
        wxFont font(wxFontInfo(REFERENCE_POINTS).Family(wxFONTFAMILY_SWISS).Bold(bold));
        dc.SetFont(font);
        const int measured = dc.GetCharHeight();
        if (measured > 0)
        {
            font.SetFractionalPointSize(REFERENCE_POINTS * lineHeight / measured);
            dc.SetFont(font);
        }
        dc.SetTextForeground(colour);
        height = lineHeight;
    }

    void Paragraph(const wxString& text, size_t maxLines)
    {
        for (const wxString& line : TextFitter::Wrap(dc, text, Width(), maxLines))
            Line(line);
    }

    void Line(const wxString& text)
    {
        dc.DrawText(TextFitter::Shorten(dc, text, Width()), left, y);
        y += height;
    }

    // A left text shortened so it never runs into the right-aligned one, both on the current line.
    void Columns(const wxString& leftText, const wxString& rightText, int rightWidth)
    {
        dc.DrawText(TextFitter::Shorten(dc, leftText, Width() - rightWidth), left, y);
        RightAligned(TextFitter::Shorten(dc, rightText, rightWidth), 0);
        y += height;
    }

    // Text at the right margin, lowered by drop, without moving down.
    void RightAligned(const wxString& text, int drop)
    {
        const wxString shown = TextFitter::Shorten(dc, text, Width());
        dc.DrawText(shown, right - dc.GetTextExtent(shown).x, y + drop);
    }

    void Rule(int thickness, const wxColour& colour)
    {
        dc.SetPen(wxPen(colour, thickness));
        dc.DrawLine(left, y, right, y);
        dc.SetPen(wxNullPen);
    }

    void Skip(int distance) { y += distance; }

private:
    wxDC& dc;
    int left;
    int right;
    int y;
    int height = BODY_HEIGHT;
};

void PaintShopHeader(PageCursor& page, const ShopDetails& shop)
{
    if (!shop.name.empty())
    {
        page.UseFont(SHOP_NAME_HEIGHT, true, ACCENT);
        page.Paragraph(shop.name, SHOP_NAME_LINES);
    }
    page.UseFont(SMALL_HEIGHT, false, MUTED);
    for (const wxString& line : shop.ContactLines())
        page.Line(line);
    page.Skip(50);
    page.Rule(HEAVY_RULE, ACCENT);
    page.Skip(80);
}

void PaintHeading(PageCursor& page, const QuoteDocument& quote)
{
    if (!quote.Date().empty())
    {
        page.UseFont(BODY_HEIGHT, false, TEXT);
        page.RightAligned(_("Date: ") + quote.Date(), TITLE_HEIGHT - BODY_HEIGHT);
    }
    page.UseFont(TITLE_HEIGHT, true, TEXT);
    page.Line(quote.Title());
    page.Skip(20);
    page.UseFont(BODY_HEIGHT, false, TEXT);
    page.Paragraph(quote.name, QUOTE_NAME_LINES);
    page.Skip(80);
}

void PaintCustomer(PageCursor& page, const QuoteDocument& quote)
{
    page.UseFont(SMALL_HEIGHT, false, MUTED);
    page.Line(_("Customer"));
    page.Skip(10);
    page.UseFont(BODY_HEIGHT, false, TEXT);
    page.Paragraph(quote.customer, CUSTOMER_LINES);
    if (!quote.customerAddress.empty())
        page.Paragraph(quote.customerAddress, CUSTOMER_ADDRESS_LINES);
    if (!quote.customerEmail.empty())
        page.Line(_("Email: ") + quote.customerEmail);
    if (!quote.customerPhone.empty())
        page.Line(_("Phone: ") + quote.customerPhone);
    page.Skip(110);
}

void PaintItems(PageCursor& page, const QuoteDocument& quote, const ShopDetails& shop)
{
    const wxString amount = shop.FormatAmount(quote.price);
    page.UseFont(SMALL_HEIGHT, true, MUTED);
    page.Columns(_("Description"), _("Price"), PRICE_COLUMN_WIDTH);
    page.Skip(15);
    page.Rule(LIGHT_RULE, RULE);
    page.Skip(30);
    page.UseFont(BODY_HEIGHT, false, TEXT);
    page.Columns(quote.ItemLine(), amount, PRICE_COLUMN_WIDTH);
    page.Skip(30);
    page.Rule(LIGHT_RULE, RULE);
    page.Skip(40);
    page.UseFont(TOTAL_HEIGHT, true, TEXT);
    page.Columns(_("Total"), amount, PRICE_COLUMN_WIDTH);
    page.Skip(120);
}
} // namespace

QuotePagePainter::QuotePagePainter(const ShopDetails& shopDetails) : shop(shopDetails) {}

void QuotePagePainter::Paint(wxDC& dc, const wxSize& paper, const QuoteDocument& quote) const
{
    PageCursor page(dc, paper);
    PaintShopHeader(page, shop);
    PaintHeading(page, quote);
    PaintCustomer(page, quote);
    PaintItems(page, quote, shop);
    const wxString validity = shop.ValidityLine();
    if (!validity.empty())
    {
        page.UseFont(BODY_HEIGHT, false, TEXT);
        page.Line(validity);
    }
}
