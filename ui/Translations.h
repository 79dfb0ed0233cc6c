// The language of the program's texts: the desktop's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), looked up in the
// program's gettext catalogue and in the toolkit's own for its stock texts. Only the texts change: numbers, dates
// and the stored data keep the formats the program reads and writes.
#pragma once

#include <wx/string.h>

namespace Translations
{
/// The catalogue's name: <locale folder>/<language>/LC_MESSAGES/tessaly.mo.
inline const wxString CATALOGUE = "tessaly";

/// Shows the program's texts in the desktop's language. The catalogues are looked for beside the executable
/// (<folder>/locale, where the build puts them) and in the share/locale folder of the prefix it is installed under.
void UseDesktopLanguage(const wxString& executablePath);

/// Shows the program's texts in the given language ("de", "fr_FR"; empty: the desktop's), looking first in
/// localeFolder. Each call replaces the texts the previous one chose.
void UseLanguage(const wxString& language, const wxString& localeFolder);
} // namespace Translations
