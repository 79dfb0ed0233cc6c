// Layout of a quote's document: on every page the shop header with the logo, the title and date, the column
// headings, the footer and the page number; on the first page the customer; after the last line the totals, terms,
// validity and the acceptance block. Every block has a known height and the lines are laid out before any page is
// drawn, so the pages are worked out without the drawing context, and everything stays inside the page margins.
#include "documents/QuotePagePainter.h"

#include "documents/DocumentFont.h"
#include "documents/DocumentRows.h"
#include "documents/DocumentText.h"
#include "documents/DocumentTotals.h"
#include "documents/ShopLogo.h"
#include "documents/TextFitter.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/intl.h>
#include <wx/pen.h>

#include <algorithm>
#include <array>

namespace
{
// Sizes in tenths of a millimetre.
constexpr int SIDE_MARGIN = 200;
constexpr int TOP_MARGIN = 200;
constexpr int BOTTOM_MARGIN = 150;
constexpr int LOGO_WIDTH = 400;
constexpr int LOGO_HEIGHT = 200;
constexpr int LOGO_GAP = 50;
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
// Gaps between the blocks.
constexpr int AFTER_HEADER_TEXT = 50;
constexpr int AFTER_HEADER_RULE = 80;
constexpr int AFTER_TITLE = 60;
constexpr int UNDER_CUSTOMER_LABEL = 10;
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

int Height(const std::vector<wxString>& lines, int lineHeight)
{
    return static_cast<int>(lines.size()) * lineHeight;
}

// The room a line of the table takes: its first text line the row's height, each further one a text line more.
int RowHeight(const DocumentRows::Row& row)
{
    return ROW_HEIGHT + static_cast<int>(row.LineCount() - 1) * ROW_TEXT_HEIGHT;
}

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

    // Lines wrapped beforehand to the width they are drawn in, so none is shortened.
    void Lines(const std::vector<wxString>& lines)
    {
        for (const wxString& line : lines)
        {
            dc.DrawText(line, left, y);
            y += height;
        }
    }

    void Line(const wxString& text, int width)
    {
        dc.DrawText(TextFitter::Shorten(dc, text, width), left, y);
        y += height;
    }

    // Lines from x down, each lowered by a line height more, without moving down.
    void LinesAt(const std::vector<wxString>& lines, int x, int lineHeight)
    {
        for (size_t line = 0; line < lines.size(); ++line)
            dc.DrawText(lines[line], x, y + static_cast<int>(line) * lineHeight);
    }

    // Lines ending at x, each lowered by a line height more, without moving down.
    void RightAlignedLinesAt(const std::vector<wxString>& lines, int x, int lineHeight)
    {
        for (size_t line = 0; line < lines.size(); ++line)
            dc.DrawText(lines[line], x - dc.GetTextExtent(lines[line]).x, y + static_cast<int>(line) * lineHeight);
    }

    // Text at the right margin, lowered by drop, without moving down.
    void RightAligned(const wxString& text, int width, int drop = 0)
    {
        const wxString shown = TextFitter::Shorten(dc, text, width);
        dc.DrawText(shown, right - dc.GetTextExtent(shown).x, y + drop);
    }

    // Text from x on the current line, without moving down.
    void TextAt(const wxString& text, int x) { dc.DrawText(text, x, y); }

    void CentredLines(const std::vector<wxString>& lines)
    {
        for (const wxString& line : lines)
        {
            dc.DrawText(line, left + (Width() - dc.GetTextExtent(line).x) / 2, y);
            y += height;
        }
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

int PaperWidth(const wxSize& paper)
{
    return paper.x - 2 * SIDE_MARGIN;
}
} // namespace

struct QuotePagePainter::Arranged
{
    std::vector<wxString> shopName;
    std::vector<wxString> shopContact;
    std::vector<wxString> customer;
    DocumentRows::Table table;
    std::vector<wxString> terms;
    std::vector<wxString> validity;
    std::vector<wxString> acceptance;
    std::vector<wxString> footer;
    /// The widest of the sums at the foot, at least TOTAL_VALUE_WIDTH.
    int totalValueWidth = TOTAL_VALUE_WIDTH;

    int ShopHeaderHeight(bool hasLogo) const
    {
        const int text = Height(shopName, SHOP_NAME_HEIGHT) + Height(shopContact, SMALL_HEIGHT);
        return std::max(text, hasLogo ? LOGO_HEIGHT : 0) + AFTER_HEADER_TEXT + AFTER_HEADER_RULE;
    }

    int HeadingsHeight() const
    {
        size_t lines = 1;
        for (const std::vector<wxString>& heading : table.headings)
            lines = std::max(lines, heading.size());
        return static_cast<int>(lines) * SMALL_HEIGHT + UNDER_HEADINGS + AFTER_HEADINGS;
    }

    int CustomerHeight() const
    {
        return SMALL_HEIGHT + UNDER_CUSTOMER_LABEL + Height(customer, BODY_HEIGHT) + AFTER_CUSTOMER;
    }

    int ClosingHeight(bool hasVat) const
    {
        const int totalRows = hasVat ? 3 : 1;
        return AFTER_ROWS + totalRows * ROW_HEIGHT + AFTER_TOTALS + Height(terms, SMALL_HEIGHT) +
               Height(validity, BODY_HEIGHT) + BEFORE_ACCEPTANCE + Height(acceptance, BODY_HEIGHT);
    }

    int BottomHeight() const
    {
        // The page number's line is kept free on every page, so that knowing the page count never moves a line.
        return BOTTOM_MARGIN + (Height(footer, FOOTER_HEIGHT) + FOOTER_HEIGHT) + ABOVE_FOOTER;
    }
};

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

void QuotePagePainter::ArrangeShop(const wxSize& paper, Arranged& arranged) const
{
    DocumentText text;
    const int width = logo.IsOk() ? PaperWidth(paper) - LOGO_WIDTH - LOGO_GAP : PaperWidth(paper);
    arranged.shopName = text.Wrap(shop.name, SHOP_NAME_HEIGHT, true, width);
    arranged.shopContact = text.WrapAll(shop.ContactLines(), SMALL_HEIGHT, false, width);
}

QuotePagePainter::Arranged QuotePagePainter::Arrange(const wxSize& paper, const QuoteDocument& document) const
{
    Arranged arranged;
    ArrangeShop(paper, arranged);
    const int width = PaperWidth(paper);
    DocumentText text;
    arranged.customer = text.Wrap(document.customer, BODY_HEIGHT, false, width);
    const std::vector<wxString> contact = text.WrapAll(document.contact.Lines(), BODY_HEIGHT, false, width);
    arranged.customer.insert(arranged.customer.end(), contact.begin(), contact.end());
    arranged.table = DocumentRows::LayOut(document, locale, shop.currency,
                                          DocumentRows::Metrics{width, COLUMN_GAP, ROW_TEXT_HEIGHT, SMALL_HEIGHT});
    arranged.terms = text.WrapAll(shop.TermsLines(), SMALL_HEIGHT, false, width);
    arranged.validity = text.Wrap(shop.ValidityLine(document.Date(), locale), BODY_HEIGHT, false, width);
    arranged.acceptance =
        text.Wrap(_("Accepted: __________  Date: ________  Signature: ______________"), BODY_HEIGHT, false, width);
    arranged.footer = text.WrapAll(shop.FooterLines(), FOOTER_HEIGHT, false, width);
    const DocumentTotals totals = DocumentTotals::OfAmounts(document.Amounts(), shop.vatRate, shop.PricesIncludeVat());
    for (const long long sum : {totals.net, totals.vat, totals.total})
        arranged.totalValueWidth =
            std::max(arranged.totalValueWidth, text.Width(locale.Money(sum, shop.currency), TOTAL_HEIGHT, true));
    return arranged;
}

int QuotePagePainter::ShopHeaderBottom(const wxSize& paper) const
{
    Arranged arranged;
    ArrangeShop(paper, arranged);
    return TOP_MARGIN + arranged.ShopHeaderHeight(logo.IsOk()) - AFTER_HEADER_RULE + HEAVY_RULE;
}

std::vector<QuotePagePainter::PageSpan> QuotePagePainter::Paginate(const wxSize& paper,
                                                                   const QuoteDocument& document) const
{
    return Divide(paper, Arrange(paper, document));
}

std::vector<QuotePagePainter::PageSpan> QuotePagePainter::Divide(const wxSize& paper, const Arranged& arranged) const
{
    const int pageRoom = paper.y - TOP_MARGIN - arranged.ShopHeaderHeight(logo.IsOk()) - TITLE_HEIGHT - AFTER_TITLE -
                         arranged.HeadingsHeight() - arranged.BottomHeight();
    const int closingHeight = arranged.ClosingHeight(DocumentTotals::Of({}, shop.vatRate, false).hasVat);
    const std::vector<DocumentRows::Row>& rows = arranged.table.rows;
    std::vector<PageSpan> pages;
    size_t next = 0;
    DocumentRows::Row rest;
    bool continuing = false;
    do
    {
        PageSpan span;
        const int room = pageRoom - (pages.empty() ? arranged.CustomerHeight() : 0);
        int used = 0;
        while (continuing || next < rows.size())
        {
            const DocumentRows::Row row = continuing ? rest : rows[next];
            const int height = RowHeight(row);
            // A line that fits a page of its own starts the next page rather than being divided.
            if (used + height > room && (height <= pageRoom || room - used < ROW_HEIGHT) && !span.rows.empty())
                break;
            if (used + height <= room || row.LineCount() == 1)
            {
                span.rows.push_back(row);
                used += height;
                next += continuing ? 0 : 1;
                continuing = false;
                continue;
            }
            // A page holds at least one text line, however little room a long footer leaves.
            const int fitting = std::max(1, (room - used - ROW_HEIGHT) / ROW_TEXT_HEIGHT + 1);
            span.rows.push_back(DocumentRows::Split(row, static_cast<size_t>(fitting), rest));
            next += continuing ? 0 : 1;
            continuing = true;
            used = room;
            break;
        }
        span.closing = !continuing && next == rows.size() && room - used >= closingHeight;
        pages.push_back(span);
    } while (continuing || next < rows.size());
    if (!pages.back().closing)
        pages.push_back(PageSpan{{}, true});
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
};

// Where the columns of the table start, from the left margin.
std::array<int, DocumentRows::COLUMN_COUNT> ColumnStarts(const DocumentRows::Table& table)
{
    std::array<int, DocumentRows::COLUMN_COUNT> starts{};
    int x = SIDE_MARGIN;
    for (int column = 0; column < DocumentRows::COLUMN_COUNT; ++column)
    {
        starts[column] = x;
        x += table.widths[column] + COLUMN_GAP;
    }
    return starts;
}

// The cells of a line or the headings: the position and the description from the left, the figures ending at the
// right edges of their columns.
void PaintCells(PageCursor& page, const DocumentRows::Table& table, const DocumentRows::Cells& cells, int lineHeight)
{
    const std::array<int, DocumentRows::COLUMN_COUNT> starts = ColumnStarts(table);
    for (int column = 0; column < DocumentRows::COLUMN_COUNT; ++column)
    {
        if (column == DocumentRows::POSITION || column == DocumentRows::DESCRIPTION)
            page.LinesAt(cells[column], starts[column], lineHeight);
        else
            page.RightAlignedLinesAt(cells[column], starts[column] + table.widths[column], lineHeight);
    }
}

void PaintHeaderBlock(PageCursor& page, const std::vector<wxString>& name, const std::vector<wxString>& contact,
                      const wxImage& logo)
{
    const int top = page.Y();
    if (logo.IsOk())
        DrawScaled(page.Context(), logo, wxRect(page.Right() - LOGO_WIDTH, top, LOGO_WIDTH, LOGO_HEIGHT));
    page.UseFont(SHOP_NAME_HEIGHT, true, ACCENT);
    page.Lines(name);
    page.UseFont(SMALL_HEIGHT, false, MUTED);
    page.Lines(contact);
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

void PaintCustomer(PageCursor& page, const std::vector<wxString>& customer)
{
    page.UseFont(SMALL_HEIGHT, false, MUTED);
    page.Line(_("Customer"), page.Width());
    page.Skip(UNDER_CUSTOMER_LABEL);
    page.UseFont(BODY_HEIGHT, false, TEXT);
    page.Lines(customer);
    page.Skip(AFTER_CUSTOMER);
}

void PaintHeadings(PageCursor& page, const DocumentRows::Table& table, int height)
{
    page.UseFont(SMALL_HEIGHT, true, MUTED);
    PaintCells(page, table, table.headings, SMALL_HEIGHT);
    page.Skip(height - AFTER_HEADINGS);
    page.Rule(LIGHT_RULE, RULE);
    page.Skip(AFTER_HEADINGS);
}

// The lines of the span, each cell's wrapped lines under its first.
void PaintLines(PageCursor& page, const DocumentRows::Table& table, const QuotePagePainter::PageSpan& span)
{
    page.UseFont(ROW_TEXT_HEIGHT, false, TEXT);
    for (const DocumentRows::Row& row : span.rows)
    {
        PaintCells(page, table, row.cells, ROW_TEXT_HEIGHT);
        page.Skip(RowHeight(row));
    }
}

void PaintTotals(PageCursor& page, const PaintContext& context, int valueWidth)
{
    const DocumentTotals totals =
        DocumentTotals::OfAmounts(context.document.Amounts(), context.shop.vatRate, context.shop.PricesIncludeVat());
    page.Rule(LIGHT_RULE, RULE);
    page.Skip(AFTER_ROWS);
    const auto money = [&context](long long cents) { return context.locale.Money(cents, context.shop.currency); };
    const int labelX = page.Right() - valueWidth - COLUMN_GAP - TOTAL_LABEL_WIDTH;
    if (totals.hasVat)
    {
        page.UseFont(ROW_TEXT_HEIGHT, false, TEXT);
        page.TextAt(_("Net"), labelX);
        page.RightAligned(money(totals.net), valueWidth);
        page.Skip(ROW_HEIGHT);
        page.TextAt(wxString::Format(_("VAT %s %%"), context.locale.Decimal(totals.rate)), labelX);
        page.RightAligned(money(totals.vat), valueWidth);
        page.Skip(ROW_HEIGHT);
    }
    page.UseFont(TOTAL_HEIGHT, true, TEXT);
    page.TextAt(_("Total"), labelX);
    page.RightAligned(money(totals.total), valueWidth);
    page.Skip(ROW_HEIGHT + AFTER_TOTALS);
}

void PaintBottom(PageCursor& page, const std::vector<wxString>& footer, const wxSize& paper, size_t pageIndex,
                 size_t pageCount)
{
    page.MoveTo(paper.y - BOTTOM_MARGIN - Height(footer, FOOTER_HEIGHT) - FOOTER_HEIGHT);
    page.UseFont(FOOTER_HEIGHT, false, MUTED);
    if (pageCount > 1)
        page.CentredLines({wxString::Format(_("Page %zu of %zu"), pageIndex + 1, pageCount)});
    else
        page.Skip(FOOTER_HEIGHT);
    page.CentredLines(footer);
}
} // namespace

void QuotePagePainter::Paint(wxDC& dc, const wxSize& paper, const QuoteDocument& document, size_t pageIndex) const
{
    const Arranged arranged = Arrange(paper, document);
    const std::vector<PageSpan> pages = Divide(paper, arranged);
    if (pageIndex >= pages.size())
        return;
    const PaintContext context{shop, locale, logo, document};
    PageCursor page(dc, paper);
    PaintHeaderBlock(page, arranged.shopName, arranged.shopContact, logo);
    PaintTitle(page, context);
    if (pageIndex == 0)
        PaintCustomer(page, arranged.customer);
    PaintHeadings(page, arranged.table, arranged.HeadingsHeight());
    PaintLines(page, arranged.table, pages[pageIndex]);
    if (pages[pageIndex].closing)
    {
        PaintTotals(page, context, arranged.totalValueWidth);
        page.UseFont(SMALL_HEIGHT, false, TEXT);
        page.Lines(arranged.terms);
        page.UseFont(BODY_HEIGHT, false, TEXT);
        page.Lines(arranged.validity);
        page.Skip(BEFORE_ACCEPTANCE);
        page.Lines(arranged.acceptance);
    }
    PaintBottom(page, arranged.footer, paper, pageIndex, pages.size());
}

void QuotePagePainter::PaintShopHeader(wxDC& dc, const wxSize& paper) const
{
    Arranged arranged;
    ArrangeShop(paper, arranged);
    PageCursor page(dc, paper);
    PaintHeaderBlock(page, arranged.shopName, arranged.shopContact, logo);
}
