// Line surgery on the configuration text: lines are kept as bytes, so nothing outside the changed entries moves.
#include "documents/ConfigSectionText.h"

#include <algorithm>

namespace
{
struct Line
{
    std::string text; // without its end
    std::string end;  // "\n", "\r\n", "\r" or "" for a last line without one
};

std::vector<Line> SplitLines(const std::string& bytes)
{
    std::vector<Line> lines;
    size_t start = 0;
    while (start < bytes.size())
    {
        const size_t stop = bytes.find_first_of("\r\n", start);
        if (stop == std::string::npos)
        {
            lines.push_back({bytes.substr(start), ""});
            break;
        }
        const size_t endLength = bytes.compare(stop, 2, "\r\n") == 0 ? 2 : 1;
        lines.push_back({bytes.substr(start, stop - start), bytes.substr(stop, endLength)});
        start = stop + endLength;
    }
    return lines;
}

wxString Trimmed(const std::string& text)
{
    return wxString::FromUTF8(text.data(), text.size()).Trim(true).Trim(false);
}

bool IsSectionLine(const Line& line)
{
    const wxString text = Trimmed(line.text);
    return !text.empty() && !text.Contains(":");
}

wxString KeyOf(const Line& line)
{
    const wxString text = Trimmed(line.text);
    return text.Contains(":") ? text.BeforeFirst(':').Trim(true) : wxString();
}

std::string EntryText(const wxString& key, const wxString& value)
{
    return (key + ": " + value).utf8_string();
}
} // namespace

bool ConfigSectionText::IsStorable(const wxString& value)
{
    return !value.Contains(":") && !value.Contains("\n") && !value.Contains("\r");
}

std::string ConfigSectionText::Replace(const std::string& bytes, const wxString& section, const Entries& entries)
{
    std::vector<Line> lines = SplitLines(bytes);
    // The reader keeps the last section of a name, so that is the one to change.
    size_t header = lines.size();
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (IsSectionLine(lines[i]) && Trimmed(lines[i].text) == section)
            header = i;
    }
    const std::string newline = lines.empty() || lines.front().end.empty() ? "\n" : lines.front().end;
    if (header == lines.size())
    {
        if (!lines.empty() && lines.back().end.empty())
            lines.back().end = newline;
        lines.push_back({section.utf8_string(), newline});
    }
    size_t stop = header + 1;
    while (stop < lines.size() && !IsSectionLine(lines[stop]))
        ++stop;
    for (const auto& [key, value] : entries)
    {
        const auto first = lines.begin() + static_cast<std::ptrdiff_t>(header + 1);
        const auto last = lines.begin() + static_cast<std::ptrdiff_t>(stop);
        auto found = std::find_if(first, last, [&key](const Line& line) { return KeyOf(line) == key; });
        if (found != last && value.empty())
        {
            lines.erase(found);
            --stop;
        }
        else if (found != last)
            found->text = EntryText(key, value);
        else if (!value.empty())
        {
            // After the section's last entry, before any blank lines that set it apart from the next section.
            size_t at = stop;
            while (at > header + 1 && Trimmed(lines[at - 1].text).empty())
                --at;
            if (at > 0 && lines[at - 1].end.empty())
                lines[at - 1].end = newline;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), Line{EntryText(key, value), newline});
            ++stop;
        }
    }
    std::string result;
    for (const Line& line : lines)
        result += line.text + line.end;
    return result;
}
