// A LIKE matcher on case-folded code points, installed as SQLite's like() function.
#include "data/SqliteUnicodeLike.h"

#include <sqlite3.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Pattern elements that are not characters.
constexpr UChar32 ANY_RUN = -1; // %
constexpr UChar32 ANY_ONE = -2; // _
constexpr UChar32 REPLACEMENT_CHARACTER = 0xFFFD;
constexpr int NO_ESCAPE = -1;

UChar32 Fold(UChar32 c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    return u_foldCase(c, U_FOLD_CASE_DEFAULT);
}

// Decodes UTF-8 text into folded code points; a byte that is not UTF-8 counts as one unknown character.
void DecodeFolded(const unsigned char* text, int32_t length, std::vector<UChar32>& out)
{
    out.clear();
    int32_t position = 0;
    while (position < length)
    {
        const unsigned char byte = text[position];
        if (byte < 0x80)
        {
            out.push_back(Fold(byte));
            ++position;
            continue;
        }
        UChar32 c = 0;
        U8_NEXT(text, position, length, c);
        out.push_back(c < 0 ? REPLACEMENT_CHARACTER : Fold(c));
    }
}

// A pattern compiled once per statement and kept with it by SQLite.
struct CompiledPattern
{
    std::string source;
    int escape = NO_ESCAPE;
    std::vector<UChar32> elements;
    // The usual search pattern, %text% with plain ASCII text and no other wildcards, as lower-case bytes; such a
    // pattern is matched by a plain substring search.
    bool containsLiteral = false;
    std::string literal;
    bool literalHasLetters = false;
};

bool IsAsciiLetter(UChar32 c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

void FindLiteral(CompiledPattern& pattern)
{
    const auto& elements = pattern.elements;
    if (elements.size() < 2 || elements.front() != ANY_RUN || elements.back() != ANY_RUN)
        return;
    std::string literal;
    for (size_t i = 1; i + 1 < elements.size(); ++i)
    {
        if (elements[i] < 0 || elements[i] >= 0x80)
            return;
        literal += static_cast<char>(elements[i]);
    }
    pattern.containsLiteral = true;
    pattern.literalHasLetters = std::any_of(literal.begin(), literal.end(), [](char c) { return IsAsciiLetter(c); });
    pattern.literal = std::move(literal);
}

void Compile(const std::string& source, int escape, CompiledPattern& pattern)
{
    pattern.source = source;
    pattern.escape = escape;
    std::vector<UChar32> characters;
    DecodeFolded(reinterpret_cast<const unsigned char*>(source.data()), static_cast<int32_t>(source.size()),
                 characters);
    pattern.elements.clear();
    const UChar32 foldedEscape = escape == NO_ESCAPE ? NO_ESCAPE : Fold(escape);
    for (size_t i = 0; i < characters.size(); ++i)
    {
        const UChar32 c = characters[i];
        if (c == foldedEscape && i + 1 < characters.size())
            pattern.elements.push_back(characters[++i]);
        else if (c == '%')
            pattern.elements.push_back(ANY_RUN);
        else if (c == '_')
            pattern.elements.push_back(ANY_ONE);
        else
            pattern.elements.push_back(c);
    }
    FindLiteral(pattern);
}

// Wildcard matching that backtracks only to the last %, which is enough because a later % can absorb whatever an
// earlier one would have. Characters reads the text's character at an index, already folded.
template <typename Characters>
bool Matches(const std::vector<UChar32>& pattern, size_t length, Characters characters)
{
    size_t p = 0;
    size_t t = 0;
    size_t lastRun = SIZE_MAX;
    size_t resumeAt = 0;
    while (t < length)
    {
        if (p < pattern.size() && pattern[p] == ANY_RUN)
        {
            lastRun = p++;
            resumeAt = t;
        }
        else if (p < pattern.size() && (pattern[p] == ANY_ONE || pattern[p] == characters(t)))
        {
            ++p;
            ++t;
        }
        else if (lastRun != SIZE_MAX)
        {
            p = lastRun + 1;
            t = ++resumeAt;
        }
        else
            return false;
    }
    while (p < pattern.size() && pattern[p] == ANY_RUN)
        ++p;
    return p == pattern.size();
}

bool IsAscii(const unsigned char* text, size_t length)
{
    return std::all_of(text, text + length, [](unsigned char c) { return c < 0x80; });
}

// Most texts are plain ASCII: they are matched byte by byte, without decoding them first.
bool MatchesText(const CompiledPattern& pattern, const unsigned char* text, size_t length)
{
    const auto* begin = reinterpret_cast<const char*>(text);
    // ASCII bytes occur in UTF-8 only as themselves, and folding changes only letters, so text without letters is
    // found by its bytes in any text.
    if (pattern.containsLiteral && !pattern.literalHasLetters)
        return std::search(begin, begin + length, pattern.literal.begin(), pattern.literal.end()) != begin + length ||
               pattern.literal.empty();
    const bool ascii = IsAscii(text, length);
    if (ascii && pattern.containsLiteral)
        return std::search(begin, begin + length, pattern.literal.begin(), pattern.literal.end(),
                           [](char c, char folded) { return Fold(static_cast<unsigned char>(c)) == folded; }) !=
                   begin + length ||
               pattern.literal.empty();
    if (ascii)
        return Matches(pattern.elements, length, [text](size_t i) { return Fold(text[i]); });
    thread_local std::vector<UChar32> decoded;
    DecodeFolded(text, static_cast<int32_t>(length), decoded);
    return Matches(pattern.elements, decoded.size(), [](size_t i) { return decoded[i]; });
}

// The escape character of like(X, Y, Z), NO_ESCAPE for like(X, Y); false after reporting a bad one.
bool ReadEscape(sqlite3_context* context, int argc, sqlite3_value** argv, int& escape)
{
    escape = NO_ESCAPE;
    if (argc < 3)
        return true;
    const auto* text = sqlite3_value_text(argv[2]);
    const int32_t length = sqlite3_value_bytes(argv[2]);
    int32_t position = 0;
    UChar32 c = -1;
    if (text && length > 0)
        U8_NEXT(text, position, length, c);
    if (c < 0 || position != length)
    {
        sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
        return false;
    }
    escape = c;
    return true;
}

void DeletePattern(void* pattern)
{
    delete static_cast<CompiledPattern*>(pattern);
}

void Like(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return; // NULL, as the built-in LIKE gives
    int escape = NO_ESCAPE;
    if (!ReadEscape(context, argc, argv, escape))
        return;
    const auto* source = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto sourceLength = static_cast<size_t>(sqlite3_value_bytes(argv[0]));
    // SQLite keeps the compiled pattern with a constant pattern argument, so most rows compile nothing.
    auto* pattern = static_cast<CompiledPattern*>(sqlite3_get_auxdata(context, 0));
    std::unique_ptr<CompiledPattern> compiled;
    if (!pattern || pattern->escape != escape || pattern->source.compare(0, std::string::npos, source, sourceLength) != 0)
    {
        compiled = std::make_unique<CompiledPattern>();
        Compile(std::string(source, sourceLength), escape, *compiled);
        pattern = compiled.get();
    }
    const auto* text = sqlite3_value_text(argv[1]);
    const auto textLength = static_cast<size_t>(sqlite3_value_bytes(argv[1]));
    sqlite3_result_int(context, MatchesText(*pattern, text, textLength) ? 1 : 0);
    if (compiled)
        sqlite3_set_auxdata(context, 0, compiled.release(), &DeletePattern);
}
} // namespace

void SqliteUnicodeLike::Install(sqlite3* connection)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function(connection, "like", 2, flags, nullptr, &Like, nullptr, nullptr);
    sqlite3_create_function(connection, "like", 3, flags, nullptr, &Like, nullptr, nullptr);
}
