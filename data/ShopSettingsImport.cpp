// The old section wrote a line break as the two characters \n and named the logo by its file; the database keeps
// real line breaks and the logo itself, so that every PC prints the same.
#include "data/ShopSettingsImport.h"

#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/EncodedFile.h"
#include "data/SettingsTable.h"

#include <wx/filename.h>
#include <wx/translation.h>

namespace
{
bool HoldsLines(const wxString& key)
{
    return key == CONFIG_KEY_SHOP_ADDRESS || key == CONFIG_KEY_SHOP_TERMS || key == CONFIG_KEY_SHOP_FOOTER;
}

wxString WithLineBreaks(const wxString& value)
{
    wxString text = value;
    text.Replace("\\n", "\n");
    return text;
}
} // namespace

wxString ShopSettingsImport::Run(DataStore& store)
{
    const auto& section = store.ConfiguredShopSection();
    SettingsTable::Values stored;
    wxString error;
    if (section.empty() || !SettingsTable::Read(store, stored, error) || !stored.empty())
        return wxString();
    SettingsTable::Values values;
    wxString logoProblem;
    for (const auto& [key, value] : section)
    {
        if (key != CONFIG_KEY_SHOP_LOGO)
            values[key] = HoldsLines(key) ? WithLineBreaks(value) : value;
        else if (!value.empty() && EncodedFile::Read(value, values[key], logoProblem))
            values[CONFIG_KEY_SHOP_LOGO_FILE] = wxFileName(value).GetFullName();
    }
    if (!SettingsTable::WriteIntoEmpty(store, values, error))
        return wxString();
    store.KeepShopSettings(values);
    const wxString moved =
        _("The shop details were moved from config.ini into the database; its [Shop] section is no longer read.");
    return logoProblem.empty() ? moved : moved + " " + _("The logo was left out:") + " " + logoProblem;
}
