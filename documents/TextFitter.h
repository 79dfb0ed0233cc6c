// Fits text into a width on a device context: wrapped into lines, the last one shortened with an ellipsis.
#pragma once

#include <wx/string.h>

#include <vector>

class wxDC;

class TextFitter
{
public:
    /// Wraps text at blanks (or anywhere in a word wider than the line) into at most maxLines lines no wider
    /// than maxWidth in the context's current font; text left over ends the last line with an ellipsis.
    static std::vector<wxString> Wrap(const wxDC& dc, const wxString& text, int maxWidth, size_t maxLines);
    /// The text, shortened with an ellipsis at the end when it is wider than maxWidth.
    static wxString Shorten(const wxDC& dc, const wxString& text, int maxWidth);

private:
    /// How many leading characters of text fit into maxWidth.
    static size_t FittingLength(const wxDC& dc, const wxString& text, int maxWidth);
    /// Where to end a line of text whose first fit characters fit: after the last blank, else at fit.
    static size_t BreakPosition(const wxString& text, size_t fit);
};
