// Texts of the help and about dialogs: the built-in usage page, the version and the contact addresses.
#pragma once

#include <wx/string.h>

/// The complete usage page in English; it is never read from or written to disk.
extern const wxString HELP_PAGE_HTML;
/// The usage page the help dialog shows: each section in the language of the program's texts.
wxString HelpPageHtml();

/// The application version shown in the about dialog.
extern const wxString APP_VERSION;

/// Contact e-mail address; the about dialog links to it with a mailto: target.
extern const wxString ABOUT_CONTACT_EMAIL;

/// The program's web site, shown and linked by the about dialog.
extern const wxString ABOUT_WEBSITE_URL;
