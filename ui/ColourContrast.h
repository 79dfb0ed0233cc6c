// Contrast between a text colour and its background, measured as the accessibility guidelines measure it.
#pragma once

#include <wx/colour.h>

class ColourContrast
{
public:
    /// The least contrast at which normal text stays readable.
    static constexpr double READABLE = 4.5;

    /// The ratio of the lighter colour's relative luminance to the darker one's, each plus 0.05: 1 to 21.
    static double Ratio(const wxColour& first, const wxColour& second);
    /// The preferred text colour when it is readable on the background, else black or white, whichever contrasts
    /// more (one of them always reaches READABLE).
    static wxColour ReadableText(const wxColour& preferred, const wxColour& background);

private:
    static double RelativeLuminance(const wxColour& colour);
};
