// Text helpers shared by the data store and the pages.
#include "data/TextUtil.h"

#include <wx/wxcrt.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace
{
constexpr wchar_t REPLACEMENT_CHARACTER = 0xFFFD;
constexpr wchar_t ELLIPSIS = 0x2026;
// A break opportunity that shows nothing, so a box can wrap a value written without blanks.
constexpr wchar_t ZERO_WIDTH_SPACE = 0x200B;
// What a message box shows at most: characters of one line, display rows (a long line wraps over several), and
// characters in a run without a break opportunity.
constexpr size_t DISPLAY_LINE_CHARS = 200;
constexpr size_t DISPLAY_ROWS = 30;
constexpr size_t DISPLAY_ROW_CHARS = 60;
constexpr size_t DISPLAY_RUN_CHARS = 40;
// In statements: a quoted value longer than the first shows only its start; a statement longer than the last is cut.
constexpr size_t DISPLAY_SQL_VALUE_CHARS = 200;
constexpr size_t DISPLAY_SQL_VALUE_START_CHARS = 60;
constexpr size_t DISPLAY_SQL_LINE_CHARS = 4000;

// Length of the UTF-8 sequence starting at text[0] and its code point, or 0 when it is not valid.
size_t DecodeSequence(const unsigned char* text, size_t available, wxUint32& codePoint)
{
    const unsigned char lead = text[0];
    size_t length = 0;
    wxUint32 minimum = 0;
    if (lead < 0x80)
    {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    }
    else
        return 0;
    if (length > available)
        return 0;
    for (size_t i = 1; i < length; ++i)
    {
        if ((text[i] & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (text[i] & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate)
        return 0;
    return length;
}
} // namespace

wxString FromUtf8Lenient(const char* data, size_t length, bool* clean)
{
    if (clean)
        *clean = true;
    if (length == 0)
        return wxString();
    wxString strict = wxString::FromUTF8(data, length);
    if (!strict.empty())
        return strict;
    if (clean)
        *clean = false;

    wxString decoded;
    decoded.reserve(length);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    size_t position = 0;
    while (position < length)
    {
        wxUint32 codePoint = 0;
        const size_t used = DecodeSequence(bytes + position, length - position, codePoint);
        if (used == 0)
        {
            decoded += wxUniChar(REPLACEMENT_CHARACTER);
            ++position;
            continue;
        }
        decoded += wxUniChar(codePoint);
        position += used;
    }
    return decoded;
}

namespace
{
wxString BreakLongRuns(const wxString& line)
{
    wxString broken;
    broken.reserve(line.length() + line.length() / DISPLAY_RUN_CHARS);
    size_t run = 0;
    for (const auto c : line)
    {
        if (wxIsspace(c))
            run = 0;
        else if (++run > DISPLAY_RUN_CHARS)
        {
            broken += wxUniChar(ZERO_WIDTH_SPACE);
            run = 1;
        }
        broken += c;
    }
    return broken;
}

size_t DisplayRows(const wxString& line)
{
    return std::max<size_t>(1, (line.length() + DISPLAY_ROW_CHARS - 1) / DISPLAY_ROW_CHARS);
}
} // namespace

wxString ShortenForDisplay(const wxString& text, size_t fullLength)
{
    if (fullLength <= DISPLAY_LINE_CHARS && text.length() <= DISPLAY_LINE_CHARS)
        return text;
    return text.Left(DISPLAY_LINE_CHARS) + wxUniChar(ELLIPSIS) + " (" + FormatCount(fullLength) + " characters)";
}

namespace
{
wxString LengthNote(size_t fullLength)
{
    return wxString(wxUniChar(ELLIPSIS)) + " (" + FormatCount(fullLength) + " characters)";
}

// Shortens every SQL text literal ('...', a quote inside doubled) that is too long to read in a box. An unclosed
// literal runs to the end of the statement.
wxString ShortenLongLiterals(const wxString& text)
{
    wxString shortened;
    shortened.reserve(std::min(text.length(), DISPLAY_SQL_LINE_CHARS * 2));
    size_t position = 0;
    while (position < text.length())
    {
        const size_t open = text.find('\'', position);
        if (open == wxString::npos)
            break;
        size_t close = open + 1;
        while (close < text.length())
        {
            if (text[close] == '\'' && close + 1 < text.length() && text[close + 1] == '\'')
                close += 2;
            else if (text[close] == '\'')
                break;
            else
                ++close;
        }
        const size_t valueLength = close - open - 1;
        shortened += text.substr(position, open + 1 - position);
        if (valueLength > DISPLAY_SQL_VALUE_CHARS)
            shortened += text.substr(open + 1, DISPLAY_SQL_VALUE_START_CHARS) + LengthNote(valueLength);
        else
            shortened += text.substr(open + 1, valueLength);
        if (close < text.length())
            shortened += '\'';
        position = close + 1;
    }
    if (position < text.length())
        shortened += text.substr(position);
    return shortened;
}
} // namespace

wxString FitStatementForMessageBox(const wxString& statement)
{
    const wxString shortened = ShortenLongLiterals(statement);
    if (shortened.length() <= DISPLAY_SQL_LINE_CHARS)
        return BreakLongRuns(shortened);
    return BreakLongRuns(shortened.Left(DISPLAY_SQL_LINE_CHARS)) + LengthNote(shortened.length());
}

wxString FitForMessageBox(const wxString& text)
{
    wxString fitted;
    size_t rows = 0;
    size_t lineCount = 0;
    size_t start = 0;
    while (start <= text.length())
    {
        size_t end = text.find('\n', start);
        if (end == wxString::npos)
            end = text.length();
        const wxString line =
            ShortenForDisplay(text.substr(start, std::min(end - start, DISPLAY_LINE_CHARS + 1)), end - start);
        rows += DisplayRows(line);
        if (rows > DISPLAY_ROWS)
            break;
        fitted += (lineCount++ == 0 ? "" : "\n") + BreakLongRuns(line);
        start = end + 1;
    }
    if (start <= text.length())
    {
        const size_t remaining = static_cast<size_t>(std::count(text.begin() + start, text.end(), '\n')) + 1;
        fitted += "\n" + wxString(wxUniChar(ELLIPSIS)) + " (" + FormatCount(remaining) + " more lines)";
    }
    return fitted;
}

bool IsValidUtf8(const char* data, size_t length)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    size_t position = 0;
    while (position < length)
    {
        if (bytes[position] < 0x80)
        {
            ++position;
            continue;
        }
        wxUint32 codePoint = 0;
        const size_t used = DecodeSequence(bytes + position, length - position, codePoint);
        if (used == 0)
            return false;
        position += used;
    }
    return true;
}

std::string RepairUtf8(const char* data, size_t length)
{
    static const char REPLACEMENT_UTF8[] = "\xEF\xBF\xBD";
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    std::string repaired;
    repaired.reserve(length);
    size_t position = 0;
    while (position < length)
    {
        wxUint32 codePoint = 0;
        const size_t used = bytes[position] == 0 ? 0 : DecodeSequence(bytes + position, length - position, codePoint);
        if (used == 0)
        {
            repaired += REPLACEMENT_UTF8;
            ++position;
            continue;
        }
        repaired.append(data + position, used);
        position += used;
    }
    return repaired;
}

wxString FromUtf8Lenient(const char* text)
{
    return text ? FromUtf8Lenient(text, std::strlen(text)) : wxString();
}

long LeadingInteger(const wxString& text)
{
    auto it = text.begin();
    while (it != text.end() && wxIsspace(*it))
        ++it;
    bool negative = false;
    if (it != text.end() && (*it == '+' || *it == '-'))
    {
        negative = *it == '-';
        ++it;
    }
    long value = 0;
    for (; it != text.end() && *it >= '0' && *it <= '9'; ++it)
    {
        const int digit = static_cast<int>((*it).GetValue() - '0');
        if (value > (LONG_MAX - digit) / 10)
            return negative ? LONG_MIN : LONG_MAX;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

wxString FormatInt(int value)
{
    return wxString::Format("%i", value);
}

wxString FormatCount(size_t value)
{
    return wxString::Format("%zu", value);
}

wxString FormatQuantity(size_t value, const wxString& singular, const wxString& plural)
{
    return FormatCount(value) + " " + (value == 1 ? singular : plural);
}
