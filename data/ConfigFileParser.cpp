// Line-based configuration format: "[Section]" header lines and "key : value" entries.
#include "data/ConfigFileParser.h"

#include "data/TextUtil.h"

#include <array>
#include <fstream>
#include <sstream>
#include <wx/translation.h>

namespace
{
enum WarningKind
{
    INVALID_ENTRY,
    REPEATED_SECTION,
    WARNING_KIND_COUNT
};

// Hands out one line at a time, so a large file never sits in memory whole.
class LineReader
{
public:
    explicit LineReader(std::istream& input) : buffer(input.rdbuf()) {}

    /// The next line without its end, at most MAX_LINE_BYTES of it; skipped counts the characters left out.
    bool Next(std::string& line, size_t& skipped)
    {
        line.clear();
        skipped = 0;
        int c = buffer ? buffer->sbumpc() : EOF;
        if (c == EOF)
            return false;
        for (; c != EOF && c != '\n' && c != '\r'; c = buffer->sbumpc())
        {
            if (line.size() < ConfigFileParser::MAX_LINE_BYTES)
                line += static_cast<char>(c);
            else if ((c & 0xC0) != 0x80)
                ++skipped;
        }
        if (c == '\r' && buffer->sgetc() == '\n')
            buffer->sbumpc();
        return true;
    }

private:
    std::streambuf* buffer;
};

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

wxString InvalidEntryText(const wxString& line)
{
    return wxString::Format(_("Invalid format for configuration entry section \"%s\"."), line);
}

// The state of one pass over the lines of a file.
class ConfigParser
{
public:
    void ReadLine(const std::string& raw, size_t skipped, size_t number)
    {
        bool clean = true;
        const wxString line = Trimmed(FromUtf8Lenient(raw.data(), raw.size(), &clean));
        // A NUL cannot be part of a name or path; such a line counts as badly encoded.
        clean = clean && raw.find('\0') == std::string::npos;
        if (skipped > 0)
            Warn(INVALID_ENTRY, InvalidEntryText(ShortenForDisplay(line, line.length() + skipped)));
        else if (line.empty())
            return;
        else if (line.Contains(":"))
            ReadEntry(line, clean, number);
        else
            StartSection(line);
    }

    ConfigReadResult result;

private:
    void ReadEntry(const wxString& line, bool clean, size_t number)
    {
        const auto pieces = SplitEntry(line);
        if (pieces.size() != 2)
        {
            Warn(INVALID_ENTRY, InvalidEntryText(line));
            return;
        }
        const wxString key = Trimmed(pieces[0]);
        result.configuration[section][key] = Trimmed(pieces[1]);
        if (clean)
            result.undecodedLines.erase({section, key});
        else
            result.undecodedLines[{section, key}] = number;
    }

    // Any line without a colon starts a section, brackets and all.
    void StartSection(const wxString& line)
    {
        section = line;
        if (result.configuration.count(section))
            Warn(REPEATED_SECTION,
                 wxString::Format(_("Configuration section \"%s\" already parsed. Overwriting..."), section));
        result.configuration[section].clear();
        auto& undecoded = result.undecodedLines;
        auto it = undecoded.lower_bound({section, wxString()});
        while (it != undecoded.end() && it->first.first == section)
            it = undecoded.erase(it);
    }

    void Warn(WarningKind kind, const wxString& text)
    {
        if (warned[kind] < ConfigFileParser::WARNINGS_PER_KIND)
        {
            ++warned[kind];
            result.warnings.push_back({text, _("Warning")});
        }
        else
            ++result.moreWarnings;
    }

    wxString section;
    std::array<size_t, WARNING_KIND_COUNT> warned{};
};
} // namespace

size_t ConfigReadResult::UndecodedLine(const wxString& section, const wxString& key) const
{
    const auto found = undecodedLines.find({section, key});
    return found == undecodedLines.end() ? 0 : found->second;
}

ConfigReadResult ConfigFileParser::Parse(std::istream& input)
{
    ConfigParser parser;
    LineReader reader(input);
    std::string line;
    size_t skipped = 0;
    for (size_t number = 1; reader.Next(line, skipped); ++number)
        parser.ReadLine(line, skipped, number);
    return std::move(parser.result);
}

ConfigReadResult ConfigFileParser::Parse(const std::string& bytes)
{
    std::istringstream input(bytes);
    return Parse(input);
}

bool ConfigFileParser::ReadFile(const wxString& fileName, ConfigReadResult& result)
{
    std::ifstream file(fileName.utf8_string(), std::ios::binary);
    if (!file)
        return false;
    result = Parse(file);
    return true;
}
