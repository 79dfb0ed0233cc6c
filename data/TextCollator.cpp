// Sort keys are made once per text, so a sort of many rows compares plain bytes instead of collating again and again.
#include "data/TextCollator.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <cstdlib>

namespace
{
// "de_DE.UTF-8@euro" names ICU's "de_DE"; the C locale has no language and gets the root order.
std::string IcuLocale(const std::string& posix)
{
    const std::string name = posix.substr(0, posix.find_first_of(".@"));
    return name == "C" || name == "POSIX" ? std::string() : name;
}
} // namespace

TextCollator::TextCollator(const std::string& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    collator = ucol_open(IcuLocale(locale).c_str(), &status);
    if (U_FAILURE(status))
    {
        status = U_ZERO_ERROR;
        collator = ucol_open("", &status);
    }
}

TextCollator::~TextCollator()
{
    if (collator)
        ucol_close(collator);
}

std::string TextCollator::UserLocale()
{
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return std::string();
}

void TextCollator::AppendSortKey(std::string_view text, std::string& keys)
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    wide.resize(text.size() + 1);
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(wide.data()), static_cast<int32_t>(wide.size()), &length,
                         text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status) || !collator)
    {
        keys.append(text.data(), text.size());
        keys.push_back('\0');
        return;
    }
    const UChar* source = reinterpret_cast<const UChar*>(wide.data());
    if (key.size() < 64)
        key.resize(64);
    int32_t needed = ucol_getSortKey(collator, source, length, key.data(), static_cast<int32_t>(key.size()));
    if (needed > static_cast<int32_t>(key.size()))
    {
        key.resize(static_cast<size_t>(needed));
        needed = ucol_getSortKey(collator, source, length, key.data(), needed);
    }
    // The key ends with its own zero byte, which closes it in keys too.
    keys.append(reinterpret_cast<const char*>(key.data()), static_cast<size_t>(needed));
}
