// The shop's logo as an image the document draws: the content of a PNG or JPEG file, or of an SVG file rendered by the
// toolkit.
#pragma once

#include <wx/image.h>
#include <wx/string.h>

class ShopLogo
{
public:
    /// Pixels of an SVG logo's rendering along its longer side: sharp at 4 cm wide on a printer.
    static constexpr int SVG_PIXELS = 1200;

    /// Makes the image of the logo as the settings keep it (the file's content, base64-encoded); false with a reason
    /// when it is not an image the program can read.
    static bool Load(const wxString& encoded, wxImage& image, wxString& error);
    /// Reads a logo file into the form the settings keep; false with a reason when it cannot be read or is not an
    /// image the program can read.
    static bool ReadFile(const wxString& path, wxString& encoded, wxString& error);
};
