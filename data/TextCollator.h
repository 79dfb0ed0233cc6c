// Texts in the order the user's language sorts them (ICU collation): "Äpfel" beside "Apfel", before "Zebra".
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct UCollator;

class TextCollator
{
public:
    /// The order of a locale such as "de_DE.UTF-8" or "sv_SE"; "", "C" or "POSIX" give the root order that every
    /// language's order starts from.
    explicit TextCollator(const std::string& locale);
    ~TextCollator();
    TextCollator(const TextCollator&) = delete;
    TextCollator& operator=(const TextCollator&) = delete;

    /// The locale the user's settings name for sorting: LC_ALL, else LC_COLLATE, else LANG.
    static std::string UserLocale();
    /// Appends the sort key of a UTF-8 text and a closing zero byte to keys. Keys compare byte by byte (strcmp) as
    /// their texts compare in the collator's order.
    void AppendSortKey(std::string_view text, std::string& keys);

private:
    UCollator* collator = nullptr;
    std::vector<char16_t> wide;
    std::vector<unsigned char> key;
};
