// Layout of a quote's document: on every page the shop header with the logo, the title and date, the column
// headings, the footer and the page number; on the first page the customer; after the last line the totals, terms,
// validity and the acceptance block. Every block has a known height and the lines are laid out before any page is
// drawn, so the pages are worked out without the drawing context, and everything stays inside the page margins.
#include "documents/QuotePagePainter.h"

#include "documents/DocumentFont.h"
#include "documents/DocumentRows.h"
#include "documents/DocumentTotals.h"
#include "documents/ShopLogo.h"
#include "documents/TextFitter.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/intl.h>
#include <wx/pen.h>

#include <algorithm>

namespace
{
// Sizes in tenths of a millimetre.
constexpr int SIDE_MARGIN = 200;
constexpr int TOP_MARGIN = 200;
constexpr int BOTTOM_MARGIN = 150;
constexpr int LOGO_WIDTH = 400;
constexpr int LOGO_HEIGHT = 200;
constexpr int LOGO_GAP = 50;
constexpr int POSITION_COLUMN_WIDTH = 110;
constexpr int QUANTITY_COLUMN_WIDTH = 150;
constexpr int UNIT_PRICE_COLUMN_WIDTH = 300;
constexpr int AMOUNT_COLUMN_WIDTH = 340;
constexpr int COLUMN_GAP = 40;
constexpr int TOTAL_LABEL_WIDTH = 500;
// The sums at the foot are set larger than the lines and may be larger numbers, so they get more room.
constexpr int TOTAL_VALUE_WIDTH = 460;
constexpr int SHOP_NAME_HEIGHT = 85;
constexpr int TITLE_HEIGHT = 75;
constexpr int TOTAL_HEIGHT = 55;
constexpr int BODY_HEIGHT = 50;
constexpr int ROW_TEXT_HEIGHT = 45;
constexpr int SMALL_HEIGHT = 42;
constexpr int FOOTER_HEIGHT = 35;
constexpr int ROW_HEIGHT = 62;
constexpr int HEAVY_RULE = 5;
constexpr int LIGHT_RULE = 2;
constexpr size_t SHOP_NAME_LINES = 2;
constexpr size_t CUSTOMER_LINES = 2;
// Gaps between the blocks.
constexpr int AFTER_HEADER_TEXT = 50;
constexpr int AFTER_HEADER_RULE = 80;
constexpr int AFTER_TITLE = 60;
constexpr int AFTER_CUSTOMER = 80;
constexpr int UNDER_HEADINGS = 15;
constexpr int AFTER_HEADINGS = 30;
constexpr int AFTER_ROWS = 40;
constexpr int AFTER_TOTALS = 80;
constexpr int BEFORE_ACCEPTANCE = 90;
constexpr int ABOVE_FOOTER = 40;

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

    int Left() const { return left; }
    int Right() const { return right; }
    int Width() const { return right - left; }
    int Y() const { return y; }
    void MoveTo(int top) { y = top; }

    void UseFont(int lineHeight, bool bold, const wxColour& colour)
    {
        DocumentFont::Use(dc, lineHeight, bold);
        dc.SetTextForeground(colour);
        height = lineHeight;
    }

    void Paragraph(const wxString& text, size_t maxLines, int width)
    {
        for (const wxString& line : TextFitter::Wrap(dc, text, width, maxLines))
            Line(line, width);
    }

    void Line(const wxString& text, int width)
    {
        dc.DrawText(TextFitter::Shorten(dc, text, width), left, y);
        y += height;
    }

    void Line(const wxString& text) { Line(text, Width()); }

    // Text shortened to width, drawn from x on the current line without moving down.
    void TextAt(const wxString& text, int x, int width) { dc.DrawText(TextFitter::Shorten(dc, text, width), x, y); }

    // Text at the right margin, lowered by drop, without moving down.
    void RightAligned(const wxString& text, int width, int drop = 0) { RightAlignedAt(text, right, width, drop); }

    // Text shortened to width and ending at x, lowered by drop, without moving down.
    void RightAlignedAt(const wxString& text, int x, int width, int drop = 0)
    {
        const wxString shown = TextFitter::Shorten(dc, text, width);
        dc.DrawText(shown, x - dc.GetTextExtent(shown).x, y + drop);
    }

    void Centred(const wxString& text)
    {
        const wxString shown = TextFitter::Shorten(dc, text, Width());
        dc.DrawText(shown, left + (Width() - dc.GetTextExtent(shown).x) / 2, y);
        y += height;
    }

    void Rule(int thickness, const wxColour& colour)
    {
        dc.SetPen(wxPen(colour, thickness));
        dc.DrawLine(left, y, right, y);
        dc.SetPen(wxNullPen);
    }

    void Skip(int distance) { y += distance; }

    wxDC& Context() { return dc; }

private:
    wxDC& dc;
    int left;
    int right;
    int y;
    int height = BODY_HEIGHT;
};

// Draws the image scaled into the box, keeping its proportions, at the box's top right.
void DrawScaled(wxDC& dc, const wxImage& image, const wxRect& box)
{
    const double scale = std::min(static_cast<double>(box.width) / image.GetWidth(),
                                  static_cast<double>(box.height) / image.GetHeight());
    const int width = static_cast<int>(image.GetWidth() * scale);
    double userX = 1;
    double userY = 1;
    dc.GetUserScale(&userX, &userY);
    // Drawn through the context's scale rather than resampled, so the printer or PDF gets the file's own pixels.
    dc.SetUserScale(userX * scale, userY * scale);
    dc.DrawBitmap(wxBitmap(image), static_cast<int>((box.GetRight() + 1 - width) / scale),
                  static_cast<int>(box.y / scale), true);
    dc.SetUserScale(userX, userY);
}

// Where the columns of a line stand: the position and the description from the left, the figures ending at the
// right edges of their columns.
struct Columns
{
    explicit Columns(const wxSize& paper)
        : descriptionX(SIDE_MARGIN + POSITION_COLUMN_WIDTH + COLUMN_GAP), amountRight(paper.x - SIDE_MARGIN),
          unitPriceRight(amountRight - AMOUNT_COLUMN_WIDTH - COLUMN_GAP),
          quantityRight(unitPriceRight - UNIT_PRICE_COLUMN_WIDTH - COLUMN_GAP),
          descriptionWidth(quantityRight - QUANTITY_COLUMN_WIDTH - COLUMN_GAP - descriptionX)
    {
    }

    int descriptionX;
    int amountRight;
    int unitPriceRight;
    int quantityRight;
    int descriptionWidth;
};

// The figures of a line on the current text line: position, quantity, unit price and amount.
void PaintFigures(PageCursor& page, const Columns& columns, const DocumentRows::Row& row)
{
    page.TextAt(row.position, page.Left(), POSITION_COLUMN_WIDTH);
    page.RightAlignedAt(row.quantity, columns.quantityRight, QUANTITY_COLUMN_WIDTH);
    page.RightAlignedAt(row.unitPrice, columns.unitPriceRight, UNIT_PRICE_COLUMN_WIDTH);
    page.RightAligned(row.amount, AMOUNT_COLUMN_WIDTH);
}
} // namespace

QuotePagePainter::QuotePagePainter(const ShopDetails& shopDetails, const ReaderLocale& readerLocale)
    : shop(shopDetails), locale(readerLocale)
{
    wxString ignored;
    if (!shop.logo.empty())
        ShopLogo::Load(shop.logo, logo, ignored);
}

QuotePagePainter::QuotePagePainter(const ShopDetails& shopDetails, const wxImage& shopLogo,
                                   const ReaderLocale& readerLocale)
    : shop(shopDetails), locale(readerLocale), logo(shopLogo)
{
}

int QuotePagePainter::ShopHeaderHeight() const
{
    const int nameHeight = shop.name.empty() ? 0 : static_cast<int>(SHOP_NAME_LINES) * SHOP_NAME_HEIGHT;
    const int text = nameHeight + static_cast<int>(shop.ContactLines().size()) * SMALL_HEIGHT;
    return std::max(text, logo.IsOk() ? LOGO_HEIGHT : 0) + AFTER_HEADER_TEXT + AFTER_HEADER_RULE;
}

int QuotePagePainter::HeaderHeight() const
{
    return ShopHeaderHeight() + TITLE_HEIGHT + AFTER_TITLE;
}

int QuotePagePainter::ShopHeaderBottom() const
{
    return TOP_MARGIN + ShopHeaderHeight() - AFTER_HEADER_RULE + HEAVY_RULE;
}

int QuotePagePainter::CustomerHeight(const QuoteDocument& document) const
{
    return SMALL_HEIGHT + 10 + static_cast<int>(CUSTOMER_LINES + document.contact.Lines().size()) * BODY_HEIGHT +
           AFTER_CUSTOMER;
}

int QuotePagePainter::ClosingHeight() const
{
    const DocumentTotals totals = DocumentTotals::Of({}, shop.vatRate, false);
    const int totalRows = totals.hasVat ? 3 : 1;
    // Room for the validity line, which every document with a dated quote prints.
    const int validity = BODY_HEIGHT;
    const int terms = static_cast<int>(shop.TermsLines().size()) * SMALL_HEIGHT;
    return AFTER_ROWS + totalRows * ROW_HEIGHT + AFTER_TOTALS + terms + validity + BEFORE_ACCEPTANCE + BODY_HEIGHT;
}

int QuotePagePainter::BottomHeight() const
{
    // The page number's line is kept free on every page, so that knowing the page count never moves a line.
    return BOTTOM_MARGIN + static_cast<int>(shop.FooterLines().size() + 1) * FOOTER_HEIGHT + ABOVE_FOOTER;
}

std::vector<DocumentRows::Row> QuotePagePainter::LayOut(const wxSize& paper, const QuoteDocument& document) const
{
    return DocumentRows::LayOut(document, locale, shop.currency,
                                DocumentRows::Metrics{Columns(paper).descriptionWidth, ROW_TEXT_HEIGHT, ROW_HEIGHT});
}

std::vector<QuotePagePainter::PageSpan> QuotePagePainter::Paginate(const wxSize& paper,
                                                                   const QuoteDocument& document) const
{
    return Divide(paper, document, LayOut(paper, document));
}

std::vector<QuotePagePainter::PageSpan> QuotePagePainter::Divide(const wxSize& paper, const QuoteDocument& document,
                                                                 const std::vector<DocumentRows::Row>& rows) const
{
    const int headings = SMALL_HEIGHT + UNDER_HEADINGS + AFTER_HEADINGS;
    const int pageRoom = paper.y - TOP_MARGIN - HeaderHeight() - headings - BottomHeight();
    std::vector<PageSpan> pages;
    size_t next = 0;
    do
    {
        PageSpan span;
        span.firstLine = next;
        const int room = pageRoom - (pages.empty() ? CustomerHeight(document) : 0);
        int used = 0;
        // A page holds at least one line, however little room a long footer leaves.
        while (next < rows.size() && (span.lineCount == 0 || used + rows[next].height <= room))
        {
            used += rows[next].height;
            ++span.lineCount;
            ++next;
        }
        span.closing = next == rows.size() && room - used >= ClosingHeight();
        pages.push_back(span);
    } while (next < rows.size());
    if (!pages.back().closing)
        pages.push_back(PageSpan{rows.size(), 0, true});
    return pages;
}

namespace
{
struct PaintContext
{
    const ShopDetails& shop;
    const ReaderLocale& locale;
    const wxImage& logo;
    const QuoteDocument& document;
    const std::vector<DocumentRows::Row>& rows;
};

void PaintHeaderBlock(PageCursor& page, const ShopDetails& shop, const wxImage& logo)
{
    const int top = page.Y();
    const int textWidth = logo.IsOk() ? page.Width() - LOGO_WIDTH - LOGO_GAP : page.Width();
    if (logo.IsOk())
        DrawScaled(page.Context(), logo, wxRect(page.Right() - LOGO_WIDTH, top, LOGO_WIDTH, LOGO_HEIGHT));
    if (!shop.name.empty())
    {
        page.UseFont(SHOP_NAME_HEIGHT, true, ACCENT);
        page.Paragraph(shop.name, SHOP_NAME_LINES, textWidth);
    }
    page.UseFont(SMALL_HEIGHT, false, MUTED);
    for (const wxString& line : shop.ContactLines())
        page.Line(line, textWidth);
    page.MoveTo(std::max(page.Y(), top + (logo.IsOk() ? LOGO_HEIGHT : 0)));
    page.Skip(AFTER_HEADER_TEXT);
    page.Rule(HEAVY_RULE, ACCENT);
    page.Skip(AFTER_HEADER_RULE);
}

void PaintTitle(PageCursor& page, const PaintContext& context)
{
    const wxString date = context.document.Date();
    if (!date.empty())
    {
        page.UseFont(BODY_HEIGHT, false, TEXT);
        page.RightAligned(_("Date: ") + context.locale.Date(date), page.Width() / 2, TITLE_HEIGHT - BODY_HEIGHT);
    }
    page.UseFont(TITLE_HEIGHT, true, TEXT);
    page.Line(context.document.Title(), page.Width() / 2);
    page.Skip(AFTER_TITLE);
}

void PaintCustomer(PageCursor& page, const QuoteDocument& document)
{
    page.UseFont(SMALL_HEIGHT, false, MUTED);
    page.Line(_("Customer"));
    page.Skip(10);
    page.UseFont(BODY_HEIGHT, false, TEXT);
    page.Paragraph(document.customer, CUSTOMER_LINES, page.Width());
    for (const wxString& line : document.contact.Lines())
        page.Line(line);
    page.Skip(AFTER_CUSTOMER);
}

void PaintHeadings(PageCursor& page, const Columns& columns)
{
    page.UseFont(SMALL_HEIGHT, true, MUTED);
    page.TextAt(_("Pos"), page.Left(), POSITION_COLUMN_WIDTH);
    page.TextAt(_("Description"), columns.descriptionX, columns.descriptionWidth);
    page.RightAlignedAt(_("Qty"), columns.quantityRight, QUANTITY_COLUMN_WIDTH);
    page.RightAlignedAt(_("Unit price"), columns.unitPriceRight, UNIT_PRICE_COLUMN_WIDTH);
    page.RightAligned(_("Amount"), AMOUNT_COLUMN_WIDTH);
    page.Skip(SMALL_HEIGHT + UNDER_HEADINGS);
    page.Rule(LIGHT_RULE, RULE);
    page.Skip(AFTER_HEADINGS);
}

// The lines of the span, each with its description's wrapped lines under its first.
void PaintLines(PageCursor& page, const PaintContext& context, const Columns& columns,
                const QuotePagePainter::PageSpan& span)
{
    page.UseFont(ROW_TEXT_HEIGHT, false, TEXT);
    for (size_t line = span.firstLine; line < span.firstLine + span.lineCount; ++line)
    {
        const DocumentRows::Row& row = context.rows[line];
        const int top = page.Y();
        PaintFigures(page, columns, row);
        for (const wxString& text : row.description)
        {
            page.TextAt(text, columns.descriptionX, columns.descriptionWidth);
            page.Skip(ROW_TEXT_HEIGHT);
        }
        page.MoveTo(top + row.height);
    }
}

void PaintTotals(PageCursor& page, const PaintContext& context)
{
    const DocumentTotals totals =
        DocumentTotals::OfAmounts(context.document.Amounts(), context.shop.vatRate, context.shop.PricesIncludeVat());
    page.Rule(LIGHT_RULE, RULE);
    page.Skip(AFTER_ROWS);
    const auto money = [&context](long long cents) { return context.locale.Money(cents, context.shop.currency); };
    const int labelX = page.Right() - TOTAL_VALUE_WIDTH - COLUMN_GAP - TOTAL_LABEL_WIDTH;
    if (totals.hasVat)
    {
        page.UseFont(ROW_TEXT_HEIGHT, false, TEXT);
        page.TextAt(_("Net"), labelX, TOTAL_LABEL_WIDTH);
        page.RightAligned(money(totals.net), TOTAL_VALUE_WIDTH);
        page.Skip(ROW_HEIGHT);
        page.TextAt(wxString::Format(_("VAT %s %%"), context.locale.Decimal(totals.rate)), labelX, TOTAL_LABEL_WIDTH);
        page.RightAligned(money(totals.vat), TOTAL_VALUE_WIDTH);
        page.Skip(ROW_HEIGHT);
    }
    page.UseFont(TOTAL_HEIGHT, true, TEXT);
    page.TextAt(_("Total"), labelX, TOTAL_LABEL_WIDTH);
    page.RightAligned(money(totals.total), TOTAL_VALUE_WIDTH);
    page.Skip(ROW_HEIGHT + AFTER_TOTALS);
}

void PaintClosing(PageCursor& page, const PaintContext& context)
{
    PaintTotals(page, context);
    page.UseFont(SMALL_HEIGHT, false, TEXT);
    for (const wxString& line : context.shop.TermsLines())
        page.Line(line);
    const wxString validity = context.shop.ValidityLine(context.document.Date(), context.locale);
    if (!validity.empty())
    {
        page.UseFont(BODY_HEIGHT, false, TEXT);
        page.Line(validity);
    }
    page.Skip(BEFORE_ACCEPTANCE);
    page.UseFont(BODY_HEIGHT, false, TEXT);
    page.Line(_("Accepted: __________  Date: ________  Signature: ______________"));
}

void PaintBottom(PageCursor& page, const PaintContext& context, const wxSize& paper, size_t pageIndex, size_t pageCount)
{
    const std::vector<wxString> footer = context.shop.FooterLines();
    page.MoveTo(paper.y - BOTTOM_MARGIN - static_cast<int>(footer.size() + 1) * FOOTER_HEIGHT);
    page.UseFont(FOOTER_HEIGHT, false, MUTED);
    if (pageCount > 1)
        page.Centred(wxString::Format(_("Page %zu of %zu"), pageIndex + 1, pageCount));
    else
        page.Skip(FOOTER_HEIGHT);
    for (const wxString& line : footer)
        page.Centred(line);
}
} // namespace

void QuotePagePainter::Paint(wxDC& dc, const wxSize& paper, const QuoteDocument& document, size_t pageIndex) const
{
    const std::vector<DocumentRows::Row> rows = LayOut(paper, document);
    const std::vector<PageSpan> pages = Divide(paper, document, rows);
    if (pageIndex >= pages.size())
        return;
    const PaintContext context{shop, locale, logo, document, rows};
    const Columns columns(paper);
    PageCursor page(dc, paper);
    PaintHeaderBlock(page, shop, logo);
    PaintTitle(page, context);
    if (pageIndex == 0)
        PaintCustomer(page, document);
    PaintHeadings(page, columns);
    PaintLines(page, context, columns, pages[pageIndex]);
    if (pages[pageIndex].closing)
        PaintClosing(page, context);
    PaintBottom(page, context, paper, pageIndex, pages.size());
}

void QuotePagePainter::PaintShopHeader(wxDC& dc, const wxSize& paper) const
{
    PageCursor page(dc, paper);
    PaintHeaderBlock(page, shop, logo);
}
