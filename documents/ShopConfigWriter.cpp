// The file is read again just before it is written, so lines another editor changed meanwhile are kept as well.
#include "documents/ShopConfigWriter.h"

#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/TemporaryFile.h"
#include "documents/ConfigSectionText.h"
#include "documents/FileReplacer.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <string>

namespace
{
// A path where nothing exists counts as success with empty bytes, which lets Save go on and create
// the file; a folder at that path is refused.
bool ReadBytes(const wxString& path, std::string& bytes, wxString& error)
{
    bytes.clear();
    if (!wxFileName::Exists(path))
        return true;
    if (!wxFileName::FileExists(path))
    {
        error = _("It is not a file.");
        return false;
    }
    // Silences the toolkit's own log messages until the function returns, since the reason goes
    // back through error.
    wxLogNull quiet;
    wxFile file;
    if (!file.Open(path))
    {
        error = TemporaryFile::LastSystemError();
        return false;
    }
    char buffer[4096];
    while (true)
    {
        const ssize_t count = file.Read(buffer, sizeof buffer);
        if (count == wxInvalidOffset)
        {
            error = TemporaryFile::LastSystemError();
            return false;
        }
        // Zero marks the end of the file: 5000 bytes arrive as reads of 4096, 904 and 0.
        if (count == 0)
            return true;
        // The count is passed because the buffer has no terminator and a read may fill only part
        // of it.
        bytes.append(buffer, static_cast<size_t>(count));
    }
}
} // namespace

bool ShopConfigWriter::Save(DataStore& store, const Changes& changes, wxString& error)
{
    if (changes.empty())
        return true;
    const wxString path = store.ConfigFileName();
    std::string bytes;
    if (!ReadBytes(path, bytes, error))
        return false;
    const std::string text = ConfigSectionText::Replace(bytes, CONFIG_SECTION_SHOP, changes);
    if (!FileReplacer::Write(path, text, error))
        return false;
    // Runs only after the file was written, so a failed write leaves the store's values as they
    // were.
    for (const auto& [key, value] : changes)
        store.SetConfigValue(CONFIG_SECTION_SHOP, key, value);
    return true;
}
