// Lays out a document's lines once, measured as the PDF sets its text, so that the pages are divided and drawn from
// the same wrapped lines and a page never holds more than was counted for it.
#include "documents/DocumentRows.h"

#include "documents/DocumentText.h"
#include "documents/DocumentTotals.h"

#include <wx/intl.h>

#include <algorithm>

namespace
{
// Whether the price has digits beyond the cents that are not zero ("0.3333", not "0.50" or "0.500").
bool HasFractionOfACent(const wxString& price)
{
    wxString fraction = wxString(price).Trim(true).Trim(false).AfterFirst('.');
    if (fraction.empty())
        fraction = wxString(price).Trim(true).Trim(false).AfterFirst(',');
    while (fraction.EndsWith("0"))
        fraction.RemoveLast();
    return fraction.length() > 2;
}

// The unit price as money; one finer than a cent is shown with all its digits, so that it is not mistaken for the
// rounded one its amount was not worked out from.
wxString UnitPriceText(const wxString& price, const ReaderLocale& locale, const wxString& currency)
{
    long long cents = 0;
    if (!DocumentTotals::ParseCents(price, cents))
        return price;
    if (!HasFractionOfACent(price))
        return locale.Money(cents, currency);
    const wxString digits = locale.Decimal(wxString(price).Trim(true).Trim(false));
    return currency.empty() ? digits : digits + " " + currency;
}

using Texts = std::array<std::vector<wxString>, DocumentRows::COLUMN_COUNT>;

// Each cell's texts before wrapping: the description's paragraphs, one text for every other column.
Texts TextsOf(const DocumentLine& line, const ReaderLocale& locale, const wxString& currency)
{
    Texts texts;
    texts[DocumentRows::POSITION] = {line.position};
    texts[DocumentRows::DESCRIPTION] = line.DescriptionParagraphs();
    texts[DocumentRows::QUANTITY] = {wxString(line.quantity).Trim(true).Trim(false)};
    texts[DocumentRows::UNIT_PRICE] = {UnitPriceText(line.unitPrice, locale, currency)};
    long long cents = 0;
    texts[DocumentRows::AMOUNT] = {line.Amount(cents) ? locale.Money(cents, currency) : wxString()};
    return texts;
}

Texts HeadingTexts()
{
    return {std::vector<wxString>{_("Pos")}, {_("Description")}, {_("Qty")}, {_("Unit price")}, {_("Amount")}};
}

// Very wide figures share the room the description leaves: a column narrower than an even share keeps its width,
// the wider ones share the rest evenly and wrap. Returns the room taken.
int ShareOut(std::array<int, DocumentRows::COLUMN_COUNT>& widths, int room)
{
    std::vector<int*> wide;
    for (int column = 0; column < DocumentRows::COLUMN_COUNT; ++column)
    {
        if (column != DocumentRows::DESCRIPTION)
            wide.push_back(&widths[column]);
    }
    std::sort(wide.begin(), wide.end(), [](const int* a, const int* b) { return *a < *b; });
    int left = room;
    for (size_t column = 0; column < wide.size(); ++column)
    {
        const int share = left / static_cast<int>(wide.size() - column);
        *wide[column] = std::min(*wide[column], share);
        left -= *wide[column];
    }
    return room - left;
}

// The widths of the columns: each but the description as wide as its widest text, the description the rest.
std::array<int, DocumentRows::COLUMN_COUNT> FitWidths(DocumentText& text, const Texts& headings,
                                                      const std::vector<Texts>& lines,
                                                      const DocumentRows::Metrics& metrics)
{
    std::array<int, DocumentRows::COLUMN_COUNT> widths{};
    int figures = 0;
    for (int column = 0; column < DocumentRows::COLUMN_COUNT; ++column)
    {
        if (column == DocumentRows::DESCRIPTION)
            continue;
        int widest = text.Width(headings[column].front(), metrics.headingHeight, true);
        for (const Texts& line : lines)
            widest = std::max(widest, text.Width(line[column].front(), metrics.textHeight, false));
        widths[column] = widest;
        figures += widest;
    }
    const int room = metrics.width - (DocumentRows::COLUMN_COUNT - 1) * metrics.gap;
    const int figureRoom = room - room * DocumentRows::MIN_DESCRIPTION_PERCENT / 100;
    if (figures > figureRoom)
        figures = ShareOut(widths, figureRoom);
    widths[DocumentRows::DESCRIPTION] = room - figures;
    return widths;
}
} // namespace

size_t DocumentRows::Row::LineCount() const
{
    size_t lines = 1;
    for (const std::vector<wxString>& cell : cells)
        lines = std::max(lines, cell.size());
    return lines;
}

DocumentRows::Table DocumentRows::LayOut(const QuoteDocument& document, const ReaderLocale& locale,
                                         const wxString& currency, const Metrics& metrics)
{
    std::vector<Texts> lines;
    for (const DocumentLine& line : document.Lines())
        lines.push_back(TextsOf(line, locale, currency));
    DocumentText text;
    const Texts headings = HeadingTexts();
    Table table;
    table.widths = FitWidths(text, headings, lines, metrics);
    for (int column = 0; column < COLUMN_COUNT; ++column)
        table.headings[column] = text.WrapAll(headings[column], metrics.headingHeight, true, table.widths[column]);
    for (const Texts& line : lines)
    {
        Row row;
        for (int column = 0; column < COLUMN_COUNT; ++column)
            row.cells[column] = text.WrapAll(line[column], metrics.textHeight, false, table.widths[column]);
        table.rows.push_back(row);
    }
    return table;
}

DocumentRows::Row DocumentRows::Split(const Row& row, size_t lines, Row& rest)
{
    Row first;
    for (int column = 0; column < COLUMN_COUNT; ++column)
    {
        const std::vector<wxString>& cell = row.cells[column];
        const size_t split = std::min(lines, cell.size());
        first.cells[column].assign(cell.begin(), cell.begin() + static_cast<std::ptrdiff_t>(split));
        rest.cells[column].assign(cell.begin() + static_cast<std::ptrdiff_t>(split), cell.end());
    }
    return first;
}
