// Parses the bytes of a configuration file into sections and entries, collecting the warnings to show.
#pragma once

#include <wx/string.h>

#include <map>
#include <string>
#include <vector>

using ConfigSection = std::map<wxString, wxString>;
using Configuration = std::map<wxString, ConfigSection>;

struct ConfigMessage
{
    wxString text;
    wxString caption;
};

class ConfigFileParser
{
public:
    /// Reads UTF-8 lines (LF, CR or CR LF); invalid bytes decode as U+FFFD. Warnings come in line order.
    static Configuration Parse(const std::string& bytes, std::vector<ConfigMessage>& warnings);
    /// Reads a whole file as bytes; false when it cannot be opened.
    static bool ReadFile(const wxString& fileName, std::string& bytes);
};
