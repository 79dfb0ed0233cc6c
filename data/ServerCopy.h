// Copying a shop's database file to an empty server database, keys and stamps included.
#pragma once

#include <wx/string.h>

class DataStore;

class ServerCopy
{
public:
    /// Creates the schema on the target when it has none and copies every quote of the source with its key,
    /// then lets the target's keys continue after the highest one. Refuses, writing nothing, when the target
    /// already holds quotes. message tells what happened or why not; true on success.
    static bool Run(DataStore& source, DataStore& target, wxString& message);
};
