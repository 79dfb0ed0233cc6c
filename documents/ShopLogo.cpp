// Loading of the logo file by its content, SVG by its name.
#include "documents/ShopLogo.h"

#include <wx/bmpbndl.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace
{
bool LoadSvg(const wxString& path, wxImage& image)
{
    const wxBitmapBundle bundle = wxBitmapBundle::FromSVGFile(path, wxSize(ShopLogo::SVG_PIXELS, ShopLogo::SVG_PIXELS));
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

bool ShopLogo::Load(const wxString& path, wxImage& image, wxString& error)
{
    image = wxImage();
    if (!wxFileName::FileExists(path))
    {
        error = _("The logo file does not exist:\n") + path;
        return false;
    }
    // The toolkit would log its own complaint about a damaged file; the caller tells the user instead.
    wxLogNull quiet;
    const bool loaded = wxFileName(path).GetExt().Lower() == "svg" ? LoadSvg(path, image) : image.LoadFile(path);
    if (!loaded || !image.IsOk() || image.GetWidth() <= 0 || image.GetHeight() <= 0)
    {
        image = wxImage();
        error = _("The logo file could not be read as a PNG, JPEG or SVG image:\n") + path;
        return false;
    }
    return true;
}
