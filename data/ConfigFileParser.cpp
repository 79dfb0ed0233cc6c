// Line-based configuration format: "[Section]" header lines and "key : value" entries.
#include "data/ConfigFileParser.h"

#include "data/TextUtil.h"

#include <fstream>
#include <iterator>

namespace
{
// Splits bytes into lines ending at LF, CR or CR LF.
std::vector<std::string> SplitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::string current;
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        const char c = bytes[i];
        if (c != '\n' && c != '\r')
        {
            current += c;
            continue;
        }
        lines.push_back(current);
        current.clear();
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
    }
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

// Pieces of an entry split at every colon, without the empty pieces after the last non-colon character.
std::vector<wxString> SplitEntry(const wxString& line)
{
    std::vector<wxString> pieces(1);
    for (const auto c : line)
    {
        if (c == ':')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    while (!pieces.empty() && pieces.back().empty())
        pieces.pop_back();
    return pieces;
}

wxString Trimmed(wxString text)
{
    return text.Trim(true).Trim(false);
}
} // namespace

Configuration ConfigFileParser::Parse(const std::string& bytes, std::vector<ConfigMessage>& warnings)
{
    Configuration configuration;
    wxString section;
    for (const auto& rawLine : SplitLines(bytes))
    {
        const wxString line = Trimmed(FromUtf8Lenient(rawLine.data(), rawLine.size()));
        if (line.empty())
            continue;
        if (line.Contains(":"))
        {
            const auto pieces = SplitEntry(line);
            if (pieces.size() == 2)
                configuration[section][Trimmed(pieces[0])] = Trimmed(pieces[1]);
            else
                warnings.push_back({"Invalid format for configuration entry section \"" + line + "\".", "Warning"});
            continue;
        }
        // Any line without a colon starts a section, brackets and all.
        section = line;
        if (configuration.count(section))
            warnings.push_back(
                {"Configuration section \"" + section + "\" already parsed. Overwriting...", "Warning"});
        configuration[section].clear();
    }
    return configuration;
}

bool ConfigFileParser::ReadFile(const wxString& fileName, std::string& bytes)
{
    std::ifstream file(fileName.utf8_string(), std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}
