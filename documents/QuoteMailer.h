// Hands a quote document to the desktop's mail program through xdg-email, as an attachment of a new message.
#pragma once

#include <wx/string.h>

class QuoteMailer
{
public:
    /// Runs `xdg-email --attach pdfPath --subject subject [address]` from PATH, without a shell; false with a reason
    /// in the user's words when xdg-email is missing or reports that no mail program took the message. An address
    /// that is not one plain address (blanks, a leading "-") is left out rather than passed on.
    static bool Compose(const wxString& pdfPath, const wxString& subject, const wxString& address, wxString& error);
};
