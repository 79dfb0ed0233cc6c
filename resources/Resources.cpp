// Decodes the built-in PNG bytes into the toolkit's bitmaps and icons.
#include "resources/Resources.h"

#include "resources/EmbeddedFiles.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <vector>

namespace
{

// The size a window's title bar and task bar ask for when given a single icon.
const int kDefaultIconSize = 32;

const EmbeddedFile* FindFile(const wxString& name)
{
    for (std::size_t i = 0; i < kEmbeddedFileCount; ++i)
    {
        if (name == wxString::FromUTF8(kEmbeddedFiles[i].name))
            return &kEmbeddedFiles[i];
    }
    return nullptr;
}

// Members of an icon group are the files named "<group>-<size>", e.g. "aaaa-48".
std::vector<const EmbeddedFile*> FindIconGroup(const wxString& group)
{
    std::vector<const EmbeddedFile*> members;
    for (std::size_t i = 0; i < kEmbeddedFileCount; ++i)
    {
        wxString size;
        if (wxString::FromUTF8(kEmbeddedFiles[i].name).StartsWith(group + "-", &size) && !size.empty() &&
            size.IsNumber())
            members.push_back(&kEmbeddedFiles[i]);
    }
    return members;
}

wxBitmap DecodePng(const EmbeddedFile& file)
{
    // The application registers every image handler at start-up, but a tool or test that forgets to would otherwise
    // get an invalid bitmap and a log message instead of the picture.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);

    wxMemoryInputStream stream(file.data, file.size);
    const wxImage image(stream, wxBITMAP_TYPE_PNG);
    return image.IsOk() ? wxBitmap(image) : wxNullBitmap;
}

wxIcon ToIcon(const wxBitmap& bitmap)
{
    wxIcon icon;
    if (bitmap.IsOk())
        icon.CopyFromBitmap(bitmap);
    return icon;
}

} // namespace

wxBitmap Resources::LoadPng(const wxString& name)
{
    const EmbeddedFile* file = FindFile(name);
    return file != nullptr ? DecodePng(*file) : wxNullBitmap;
}

wxIcon Resources::LoadIcon(const wxString& name)
{
    const EmbeddedFile* file = FindFile(wxString::Format("%s-%d", name, kDefaultIconSize));
    return file != nullptr ? ToIcon(DecodePng(*file)) : wxNullIcon;
}

wxIconBundle Resources::LoadIconBundle(const wxString& name)
{
    wxIconBundle bundle;
    for (const EmbeddedFile* file : FindIconGroup(name))
    {
        const wxIcon icon = ToIcon(DecodePng(*file));
        if (icon.IsOk())
            bundle.AddIcon(icon);
    }
    return bundle;
}

bool Resources::Has(const wxString& name)
{
    return FindFile(name) != nullptr || !FindIconGroup(name).empty();
}
