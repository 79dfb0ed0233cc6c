// Font sizing by measurement on the drawing context.
#include "documents/DocumentFont.h"

#include <wx/dc.h>
#include <wx/font.h>

namespace
{
// Only the size measured to get to the line height; the printed size follows from the measurement.
constexpr double REFERENCE_POINTS = 12.0;
} // namespace

void DocumentFont::Use(wxDC& dc, int lineHeight, bool bold)
{
    wxFont font(wxFontInfo(REFERENCE_POINTS).Family(wxFONTFAMILY_SWISS).Bold(bold));
    dc.SetFont(font);
    const int measured = dc.GetCharHeight();
    if (measured > 0)
    {
        font.SetFractionalPointSize(REFERENCE_POINTS * lineHeight / measured);
        dc.SetFont(font);
    }
}
