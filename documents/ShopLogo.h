// The shop's logo as an image the document draws: a PNG or JPEG file, or an SVG file rendered by the toolkit.
#pragma once

#include <wx/image.h>
#include <wx/string.h>

class ShopLogo
{
public:
    /// Pixels of an SVG logo's rendering along its longer side: sharp at 4 cm wide on a printer.
    static constexpr int SVG_PIXELS = 1200;

    /// Reads the file; false with a reason when it is missing or not an image the program can read.
    static bool Load(const wxString& path, wxImage& image, wxString& error);
};
