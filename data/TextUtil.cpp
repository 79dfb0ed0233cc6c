// Text helpers shared by the data store and the pages.
#include "data/TextUtil.h"

#include <wx/translation.h>
#include <wx/wxcrt.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace
{
constexpr wchar_t REPLACEMENT_CHARACTER = 0xFFFD;
constexpr wchar_t ELLIPSIS = 0x2026;

// Length of the UTF-8 sequence starting at text[0] and its code point, or 0 when it is not valid.
size_t DecodeSequence(const unsigned char* text, size_t available, wxUint32& codePoint)
{
    // The lead byte fixes the length and supplies the top bits, and each following byte adds six
    // more. For E2 82 AC the lead gives 2, then 0x82, then 0x20AC, the euro sign.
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
        // The smallest code point that needs this length. A smaller result is an overlong form and
        // is refused below: C0 80 decodes to 0, which is under 0x80.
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
    // Must come before the loop, which reads length bytes: a sequence cut off at the end of the
    // data would otherwise be read past its end.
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
    // FromUTF8 gives empty text for invalid input. As length is not zero here, an empty result can
    // only mean failure, and the slower decoding below takes over.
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
            // Only one byte is skipped, so that decoding picks up again at the next valid
            // character. E2 82 41 becomes two U+FFFD and then "A".
            ++position;
            continue;
        }
        decoded += wxUniChar(codePoint);
        position += used;
    }
    return decoded;
}

wxString ShortenForDisplay(const wxString& text, size_t fullLength)
{
    // Both lengths count because text may be only the beginning of a longer one: 200 characters
    // passed with a fullLength of 5000 still get the ellipsis and "(5000 characters)".
    if (fullLength <= DISPLAY_LINE_CHARS && text.length() <= DISPLAY_LINE_CHARS)
        return text;
    return text.Left(DISPLAY_LINE_CHARS) + wxUniChar(ELLIPSIS) + " " +
           wxString::Format(_("(%s characters)"), FormatCount(fullLength));
}

bool IsValidUtf8(const char* data, size_t length)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    size_t position = 0;
    while (position < length)
    {
        // ASCII bytes skip the decoder. A NUL byte passes as valid here, whereas RepairUtf8
        // replaces it.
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
        // DecodeSequence accepts NUL as a one-byte character, so it is singled out here and
        // treated like an invalid byte. For valid sequences only the length matters, as their
        // bytes are copied unchanged.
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
        // Tested before multiplying, because signed overflow is undefined. With a 32-bit long,
        // 214748364 followed by 7 still fits, while a following 8 ends the reading at the limit
        // for the sign.
        if (value > (LONG_MAX - digit) / 10)
            return negative ? LONG_MIN : LONG_MAX;
        value = value * 10 + digit;
    }
    // value lies between 0 and LONG_MAX, so negating it cannot overflow.
    return negative ? -value : value;
}

std::string_view TrimBlanks(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    // Text of blanks alone, or none at all, ends here; substr would throw on npos as its start.
    if (first == std::string_view::npos)
        return std::string_view();
    // The result is a view into the caller's characters and is valid only as long as they are.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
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
