// Lays out a document's lines once, measured as the PDF sets its text, so that the pages are divided and drawn from
// the same wrapped lines and a page never holds more than was counted for it.
#include "documents/DocumentRows.h"

#include "documents/DocumentFont.h"
#include "documents/DocumentTotals.h"
#include "documents/MeasuringContext.h"
#include "documents/QuotePagePainter.h"
#include "documents/TextFitter.h"

#include <wx/arrstr.h>

namespace
{
// Printers and screens set text a little wider or narrower than the PDF; wrapping short of the column's edge keeps
// the wrapped lines inside it on every one of them.
constexpr int WRAP_PERCENT = 97;

std::vector<wxString> WrapParagraphs(const wxDC& dc, const std::vector<wxString>& paragraphs, int width)
{
    std::vector<wxString> lines;
    for (const wxString& paragraph : paragraphs)
    {
        // A line break typed into a description starts a line of its own.
        for (const wxString& part : wxSplit(paragraph, '\n', '\0'))
        {
            const size_t room = DocumentRows::MAX_DESCRIPTION_LINES - lines.size();
            if (room == 0)
            {
                // What does not fit is not dropped without a sign.
                if (!part.empty())
                    lines.back() += wxString(L"\u2026");
                return lines;
            }
            for (const wxString& line : TextFitter::Wrap(dc, part, width, room))
                lines.push_back(line);
        }
    }
    return lines;
}

wxString MoneyOrText(const wxString& price, const ReaderLocale& locale, const wxString& currency)
{
    long long cents = 0;
    return DocumentTotals::ParseCents(price, cents) ? locale.Money(cents, currency) : price;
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
        row.unitPrice = MoneyOrText(line.unitPrice, locale, currency);
        long long cents = 0;
        if (line.Amount(cents))
            row.amount = locale.Money(cents, currency);
        const int extraLines = row.description.empty() ? 0 : static_cast<int>(row.description.size()) - 1;
        row.height = metrics.rowHeight + extraLines * metrics.textHeight;
        rows.push_back(row);
    }
    return rows;
}
