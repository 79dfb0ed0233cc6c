// Copying a shop's database file to an empty server database, keys and stamps included.
#pragma once

#include <wx/string.h>

class ServerSetting;

class ServerCopy
{
public:
    /// Copies every quote of the database file to the server in one transaction, streamed row by row, with its
    /// key, then lets the server's keys continue after the highest one; the shop's settings come with them, in place
    /// of any the server holds. Creates the schema on the server when it has none; refuses, writing nothing and
    /// before reading the file, when the server already holds quotes, prices, customers or positions.
    /// A value the server cannot store as it is (not valid UTF-8, or holding a NUL byte) stops the copy with a
    /// list of such values, unless replaceInvalid is set: then each bad byte becomes U+FFFD and the list tells
    /// what was changed. message tells what happened or why not; true on success.
    static bool Run(const wxString& sourceFile, const ServerSetting& setting, bool replaceInvalid, wxString& message);
};
