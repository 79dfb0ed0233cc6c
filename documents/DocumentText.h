// Text of a quote document measured as the PDF sets it: wrapped into lines that fit a width, nothing left out.
#pragma once

#include "documents/MeasuringContext.h"

#include <wx/string.h>

#include <vector>

class DocumentText
{
public:
    DocumentText();

    /// Every word of the text in lines no wider than width (in tenths of a millimetre) in the document's font of
    /// lineHeight; a line break in the text starts a new line, a word wider than the line is broken. Empty text is
    /// no line at all.
    std::vector<wxString> Wrap(const wxString& text, int lineHeight, bool bold, int width);
    /// Every text's lines, one after the other; a blank text is one empty line.
    std::vector<wxString> WrapAll(const std::vector<wxString>& texts, int lineHeight, bool bold, int width);
    /// How wide the text is set in that font, with the room printers that set it wider than the PDF need.
    int Width(const wxString& text, int lineHeight, bool bold);

private:
    void UseFont(int lineHeight, bool bold);

    MeasuringContext measure;
};
