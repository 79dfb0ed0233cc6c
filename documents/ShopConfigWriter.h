// Saves changed shop details: into the [Shop] section of config.ini, every other byte kept, and into the data store.
#pragma once

#include <wx/string.h>

#include <utility>
#include <vector>

class DataStore;

class ShopConfigWriter
{
public:
    using Changes = std::vector<std::pair<wxString, wxString>>;

    /// Sets the keys of changes (an empty value removes the key) in the [Shop] section of the store's configuration
    /// file, through a temporary file renamed over it, then in the store, so the next document shows them. A
    /// missing file is created. False with the reason when the file could not be read or written; then neither the
    /// file nor the store has changed.
    static bool Save(DataStore& store, const Changes& changes, wxString& error);
};
