#include "ui/Translations.h"

#include <wx/filename.h>
#include <wx/translation.h>

#include <clocale>

namespace
{
// An installed program sits in <prefix>/libexec/tessaly; its catalogues are in <prefix>/share/locale.
wxString InstalledLocaleFolder(const wxFileName& executable)
{
    wxFileName folder(executable.GetPath(), wxString());
    folder.RemoveLastDir();
    folder.RemoveLastDir();
    folder.AppendDir("share");
    folder.AppendDir("locale");
    return folder.GetPath();
}
} // namespace

namespace Translations
{
void UseDesktopLanguage(const wxString& executablePath)
{
    const wxFileName executable(executablePath);
    // A build folder's catalogues come before those of an installed copy.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(executable.GetPathWithSep() + "locale");
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(InstalledLocaleFolder(executable));
    UseLanguage(wxString(), wxString());
}

void UseLanguage(const wxString& language, const wxString& localeFolder)
{
    // The toolkit's own dialogs (files, printing) take their texts from the C library's message locale.
    std::setlocale(LC_MESSAGES, "");
    if (!localeFolder.empty())
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(localeFolder);

    auto* translations = new wxTranslations;
    if (!language.empty())
        translations->SetLanguage(language);
    wxTranslations::Set(translations);
    // In a language the program has no catalogue for, the toolkit's own would turn a few words (File, Search) into
    // that language among English ones; the whole program stays English instead.
    const wxString chosen = translations->GetBestTranslation(CATALOGUE);
    if (chosen.empty() || chosen.StartsWith("en"))
    {
        translations->SetLanguage(wxLANGUAGE_ENGLISH_US);
        return;
    }
    translations->SetLanguage(chosen);
    translations->AddStdCatalog();
    translations->AddCatalog(CATALOGUE);
}
} // namespace Translations
