// A new text of config.ini with the entries of one section set, every other byte of the file left as it was.
#pragma once

#include <wx/string.h>

#include <string>
#include <utility>
#include <vector>

class ConfigSectionText
{
public:
    using Entries = std::vector<std::pair<wxString, wxString>>;

    /// The file's bytes with each key of entries set in the section (the last one of that name, as the reader
    /// uses it): an existing "key: value" line is rewritten in place with its own line end, an empty value removes
    /// the line, a new key follows the section's last entry. Without the section, it is added at the end.
    static std::string Replace(const std::string& bytes, const wxString& section, const Entries& entries);
    /// Whether the text can stand as a value in the file: no colon and no line break.
    static bool IsStorable(const wxString& value);
};
