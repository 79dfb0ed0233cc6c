// Parses a configuration file line by line into sections and entries, collecting the warnings to show.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <istream>
#include <map>
#include <string>
#include <utility>
#include <vector>

using ConfigSection = std::map<wxString, wxString>;
using Configuration = std::map<wxString, ConfigSection>;

struct ConfigMessage
{
    wxString text;
    wxString caption;
};

/// Everything read from a configuration file.
struct ConfigReadResult
{
    Configuration configuration;
    /// The first warnings of each kind, in line order.
    std::vector<ConfigMessage> warnings;
    /// How many warnings came after those.
    size_t moreWarnings = 0;
    /// Line number (from 1) of each stored entry whose line held bytes that are not UTF-8, by section and key.
    std::map<std::pair<wxString, wxString>, size_t> undecodedLines;

    /// The number of the line that gave the entry's value when that line did not decode cleanly, else 0.
    size_t UndecodedLine(const wxString& section, const wxString& key) const;
};

class ConfigFileParser
{
public:
    /// Warnings kept of each kind (invalid entry, repeated section); further ones are only counted.
    static constexpr size_t WARNINGS_PER_KIND = 5;
    /// Bytes of a line that are kept; a longer line is an invalid entry.
    static constexpr size_t MAX_LINE_BYTES = 64 * 1024;

    /// Reads UTF-8 lines (LF, CR or CR LF) one at a time; invalid bytes decode as U+FFFD.
    static ConfigReadResult Parse(std::istream& input);
    static ConfigReadResult Parse(const std::string& bytes);
    /// Parses a file; false when it cannot be opened.
    static bool ReadFile(const wxString& fileName, ConfigReadResult& result);
};
