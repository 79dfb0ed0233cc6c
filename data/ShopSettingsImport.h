// Moving the shop details of config.ini's [Shop] section into the database, once.
#pragma once

#include <wx/string.h>

class DataStore;

class ShopSettingsImport
{
public:
    /// When the database holds no shop settings and config.ini has a [Shop] section, stores its values there (the
    /// logo file's content in place of its name, "\n" in Address, Terms and Footer as line breaks) and returns the
    /// sentence for the status bar; empty text when nothing was moved. From then on the section is not read.
    static wxString Run(DataStore& store);
};
