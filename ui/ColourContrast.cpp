// Contrast ratios of colours and the choice of a readable text colour.
#include "ui/ColourContrast.h"

#include <wx/gdicmn.h>

#include <algorithm>
#include <cmath>

// Turns each colour into a relative luminance, 0 for black to 1 for white, from which Ratio and
// then ReadableText work; alpha plays no part.
double ColourContrast::RelativeLuminance(const wxColour& colour)
{
    const auto linear = [](unsigned char channel)
    {
        const double value = channel / 255.0;
        // Channels up to 10 (10 / 255 = 0.0392) take the linear branch, 11 and above the power
        // curve.
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.Red()) + 0.7152 * linear(colour.Green()) + 0.0722 * linear(colour.Blue());
}

double ColourContrast::Ratio(const wxColour& first, const wxColour& second)
{
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    // White on black gives 1.05 / 0.05 = 21, in either argument order.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

wxColour ColourContrast::ReadableText(const wxColour& preferred, const wxColour& background)
{
    if (Ratio(preferred, background) >= READABLE)
        return preferred;
    return Ratio(*wxBLACK, background) >= Ratio(*wxWHITE, background) ? *wxBLACK : *wxWHITE;
}
