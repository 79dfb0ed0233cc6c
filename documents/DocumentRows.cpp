// Lays out a document's lines once, measured as the PDF sets its text, so that the pages are divided and drawn from
// the same wrapped lines and a page never holds more than was counted for it.
#include "documents/DocumentRows.h"

#include "documents/DocumentFont.h"
#include "documents/DocumentTotals.h"
#include "documents/MeasuringContext.h"
#include "documents/QuotePagePainter.h"
#include "documents/TextFitter.h"

#include <wx/arrstr.h>

#include <algorithm>

namespace
{
// Printers and screens set text a little wider or narrower than the PDF; wrapping short of the column's edge keeps
// the wrapped lines inside it on every one of them.
constexpr int WRAP_PERCENT = 97;

// Each paragraph starts on a line of its own; the later ones keep a line each, so that a long description never
// pushes the panel's line out.
std::vector<wxString> WrapParagraphs(const wxDC& dc, const std::vector<wxString>& paragraphs, int width)
{
    std::vector<wxString> parts;
    for (const wxString& paragraph : paragraphs)
    {
        // A line break typed into a description starts a line of its own.
        for (const wxString& part : wxSplit(paragraph, '\n', '\0'))
            parts.push_back(part);
    }
    std::vector<wxString> lines;
    for (size_t part = 0; part < parts.size(); ++part)
    {
        const size_t later = parts.size() - part - 1;
        const size_t used = lines.size() + std::min(later, DocumentRows::MAX_DESCRIPTION_LINES - 1);
        const size_t room = DocumentRows::MAX_DESCRIPTION_LINES > used ? DocumentRows::MAX_DESCRIPTION_LINES - used : 0;
        if (room == 0)
        {
            // What does not fit is not dropped without a sign.
            lines.back() += wxString(L"\u2026");
            break;
        }
        for (const wxString& line : TextFitter::Wrap(dc, parts[part], width, room))
            lines.push_back(line);
    }
    return lines;
}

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
} // namespace

std::vector<DocumentRows::Row> DocumentRows::LayOut(const QuoteDocument& document, const ReaderLocale& locale,
                                                    const wxString& currency, const Metrics& metrics)
{
    MeasuringContext measure(QuotePagePainter::POINTS_PER_UNIT);
    DocumentFont::Use(measure.Dc(), metrics.textHeight, false);
    const int wrapWidth = metrics.descriptionWidth * WRAP_PERCENT / 100;
    std::vector<Row> rows;
    for (const DocumentLine& line : document.Lines())
    {
        Row row;
        row.position = line.position;
        row.description = WrapParagraphs(measure.Dc(), line.DescriptionParagraphs(), wrapWidth);
        row.quantity = wxString(line.quantity).Trim(true).Trim(false);
        row.unitPrice = UnitPriceText(line.unitPrice, locale, currency);
        long long cents = 0;
        if (line.Amount(cents))
            row.amount = locale.Money(cents, currency);
        const int extraLines = row.description.empty() ? 0 : static_cast<int>(row.description.size()) - 1;
        row.height = metrics.rowHeight + extraLines * metrics.textHeight;
        rows.push_back(row);
    }
    return rows;
}
