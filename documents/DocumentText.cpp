// Measuring on the PDF's own text path keeps the wrapped lines the same in the file, the preview and on paper;
// printers and screens set text a little wider or narrower, so lines are wrapped a little short of their width.
#include "documents/DocumentText.h"

#include "documents/DocumentFont.h"
#include "documents/QuotePagePainter.h"
#include "documents/TextFitter.h"

#include <wx/arrstr.h>
#include <wx/dc.h>

#include <limits>

namespace
{
constexpr int WRAP_PERCENT = 97;
} // namespace

DocumentText::DocumentText() : measure(QuotePagePainter::POINTS_PER_UNIT) {}

void DocumentText::UseFont(int lineHeight, bool bold)
{
    DocumentFont::Use(measure.Dc(), lineHeight, bold);
}

std::vector<wxString> DocumentText::Wrap(const wxString& text, int lineHeight, bool bold, int width)
{
    UseFont(lineHeight, bold);
    std::vector<wxString> lines;
    for (const wxString& part : wxSplit(text, '\n', '\0'))
    {
        for (const wxString& line :
             TextFitter::Wrap(measure.Dc(), part, width * WRAP_PERCENT / 100, std::numeric_limits<size_t>::max()))
            lines.push_back(line);
    }
    return lines;
}

std::vector<wxString> DocumentText::WrapAll(const std::vector<wxString>& texts, int lineHeight, bool bold, int width)
{
    std::vector<wxString> lines;
    for (const wxString& text : texts)
    {
        const std::vector<wxString> wrapped = Wrap(text, lineHeight, bold, width);
        // A blank entry keeps its line, as a blank line between terms does.
        if (wrapped.empty())
            lines.emplace_back();
        lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    }
    return lines;
}

int DocumentText::Width(const wxString& text, int lineHeight, bool bold)
{
    UseFont(lineHeight, bold);
    return measure.Dc().GetTextExtent(text).x * 100 / WRAP_PERCENT + 1;
}
