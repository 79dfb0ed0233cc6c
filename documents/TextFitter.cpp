// Word wrapping and ellipsis shortening measured on the device context that draws the text.
#include "documents/TextFitter.h"

#include <wx/arrstr.h>
#include <wx/dc.h>

namespace
{
// A printed document gets the typographic ellipsis, not three full stops.
const wchar_t ELLIPSIS[] = L"\u2026";
// More characters than any line of a page holds: a long text is measured a line's worth at a time, not whole for
// every line.
constexpr size_t MEASURED_CHARACTERS = 600;
} // namespace

std::vector<wxString> TextFitter::Wrap(const wxDC& dc, const wxString& text, int maxWidth, size_t maxLines)
{
    std::vector<wxString> lines;
    wxString rest = wxString(text).Trim(true).Trim(false);
    while (!rest.empty() && lines.size() < maxLines)
    {
        // The whole width decides, as Shorten measures it: the sum of the characters' widths may differ a little.
        const bool shortRest = rest.length() <= MEASURED_CHARACTERS;
        if ((shortRest && dc.GetTextExtent(rest).x <= maxWidth) || lines.size() + 1 == maxLines)
        {
            lines.push_back(Shorten(dc, rest, maxWidth));
            break;
        }
        const size_t end = BreakPosition(rest, FittingLength(dc, rest.Left(MEASURED_CHARACTERS), maxWidth));
        lines.push_back(rest.Left(end).Trim(true));
        rest = rest.Mid(end).Trim(false);
    }
    return lines;
}

wxString TextFitter::Shorten(const wxDC& dc, const wxString& text, int maxWidth)
{
    if (dc.GetTextExtent(text).x <= maxWidth)
        return text;
    const wxString ellipsis(ELLIPSIS);
    const size_t fit = FittingLength(dc, text, maxWidth - dc.GetTextExtent(ellipsis).x);
    return text.Left(fit).Trim(true) + ellipsis;
}

size_t TextFitter::FittingLength(const wxDC& dc, const wxString& text, int maxWidth)
{
    wxArrayInt widths;
    if (!dc.GetPartialTextExtents(text, widths))
        return text.length();
    size_t fit = 0;
    while (fit < widths.size() && widths[fit] <= maxWidth)
        ++fit;
    return fit;
}

size_t TextFitter::BreakPosition(const wxString& text, size_t fit)
{
    // A line always takes at least one character, so a page narrower than one glyph still ends.
    if (fit == 0)
        return 1;
    // The blank right after the fitting part may end the line too.
    const size_t blank = text.rfind(' ', fit);
    return blank != wxString::npos && blank > 0 ? blank : fit;
}
