// The one folder of the program's own for the PDF files handed to the mail program, and its clearing at start-up.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

class MailOutbox
{
public:
    /// "tessaly/outbox" in the user's cache folder ($XDG_CACHE_HOME, else ~/.cache), made readable by the user alone
    /// when it is missing; empty when it cannot be made.
    static wxString Folder();
    /// Removes the outbox's files last changed before the time; the mail program has read them long since.
    static void RemoveFilesOlderThan(const wxDateTime& time);
};
