// Loading of the logo by its content: what the image handlers do not read is tried as SVG.
#include "documents/ShopLogo.h"

#include "data/EncodedFile.h"

#include <wx/bmpbndl.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <string>

namespace
{
bool LoadSvg(std::string text, wxImage& image)
{
    if (text.find("<svg") == std::string::npos)
        return false;
    const wxBitmapBundle bundle =
        wxBitmapBundle::FromSVG(text.data(), wxSize(ShopLogo::SVG_PIXELS, ShopLogo::SVG_PIXELS));
    if (!bundle.IsOk())
        return false;
    // The bundle's default size is the square asked for; the drawing keeps its own proportions inside it, so
    // the rendering is cropped to what was drawn.
    image = bundle.GetBitmap(wxSize(ShopLogo::SVG_PIXELS, ShopLogo::SVG_PIXELS)).ConvertToImage();
    if (!image.IsOk())
        return false;
    if (!image.HasAlpha())
        return true;
    const wxRect drawn = [&image]
    {
        int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.GetAlpha(x, y) > 0)
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return right < 0 ? wxRect() : wxRect(left, top, right - left + 1, bottom - top + 1);
    }();
    if (drawn.IsEmpty())
        return false;
    image = image.GetSubImage(drawn);
    return true;
}
} // namespace

bool ShopLogo::Load(const wxString& encoded, wxImage& image, wxString& error)
{
    image = wxImage();
    const std::string bytes = EncodedFile::Decode(encoded);
    // The toolkit would log its own complaint about a damaged file; the caller tells the user instead.
    wxLogNull quiet;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    const bool loaded = (!bytes.empty() && image.LoadFile(stream)) || LoadSvg(bytes, image);
    if (!loaded || !image.IsOk() || image.GetWidth() <= 0 || image.GetHeight() <= 0)
    {
        image = wxImage();
        error = _("The shop's logo could not be read as a PNG, JPEG or SVG image.");
        return false;
    }
    return true;
}

bool ShopLogo::ReadFile(const wxString& path, wxString& encoded, wxString& error)
{
    wxString read;
    wxImage image;
    if (!EncodedFile::Read(path, read, error))
        return false;
    if (!Load(read, image, error))
    {
        error = _("The file could not be read as a PNG, JPEG or SVG image:\n") + path;
        return false;
    }
    encoded = read;
    return true;
}
