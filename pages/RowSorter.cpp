// Each row's key is worked out once into a cache that lives only for the sort, so comparing is cheap.
#include "pages/RowSorter.h"

#include "data/TextCollator.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace
{
constexpr size_t STAMP_DIGITS = 14; // YYYY MM DD hh mm ss
// How a loaded row shows a stored NULL: no value, which sorts with the blanks.
constexpr std::string_view STORED_NULL = "NULL";

// Yields an empty view for text of only spaces and tabs, so callers can test for blank with
// empty(). The result points into the caller's text and lives no longer than it.
std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::string_view();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The whole trimmed text has to be a number: " 3.5 " reads as 3.5, while "12 kg" stops before the
// end and fails. from_chars ignores the locale, so "3,5" fails too, whatever the user's language.
bool ReadNumber(std::string_view text, double& number)
{
    const std::string_view plain = Trimmed(text);
    if (plain.empty())
        return false;
    const char* end = plain.data() + plain.size();
    const auto [stop, error] = std::from_chars(plain.data(), end, number);
    return error == std::errc() && stop == end;
}

// "2024/03/05 09:15:00" as 20240305091500, so times compare as numbers.
bool ReadStamp(std::string_view text, double& number)
{
    std::int64_t digits = 0;
    size_t count = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            continue;
        digits = digits * 10 + (c - '0');
        ++count;
    }
    // Fourteen digits stay below 2^53, so the double holds a full stamp exactly and stamps one
    // second apart still differ.
    number = static_cast<double>(digits);
    return count == STAMP_DIGITS;
}

// Sorts the unpinned rows with less, ties and blanks as Order describes, after the pinned ones.
template <typename Valid, typename Less>
std::vector<std::uint32_t> Arrange(size_t rowCount, const std::vector<bool>& pinned, Valid valid, Less less,
                                   bool ascending)
{
    std::vector<std::uint32_t> order;
    order.reserve(rowCount);
    std::vector<std::uint32_t> sorted;
    std::vector<std::uint32_t> blank;
    for (std::uint32_t row = 0; row < rowCount; ++row)
    {
        // pinned may be shorter than the row count; rows past its end count as not pinned.
        if (row < pinned.size() && pinned[row])
            order.push_back(row);
        else
            (valid(row) ? sorted : blank).push_back(row);
    }
    // Descending swaps the arguments instead of reversing the result, so equal rows keep their
    // order: for cells 5, 7, 5 it gives rows 1, 0, 2, where reversing would give 1, 2, 0.
    if (ascending)
        std::stable_sort(sorted.begin(), sorted.end(), less);
    else
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&less](std::uint32_t a, std::uint32_t b) { return less(b, a); });
    order.insert(order.end(), sorted.begin(), sorted.end());
    order.insert(order.end(), blank.begin(), blank.end());
    return order;
}
} // namespace

// Needs each of 0 to size - 1 exactly once, since the entries serve as unchecked indexes. {2, 0,
// 1} gives {1, 2, 0}.
std::vector<std::uint32_t> RowSorter::Inverse(const std::vector<std::uint32_t>& order)
{
    std::vector<std::uint32_t> inverse(order.size());
    for (size_t position = 0; position < order.size(); ++position)
        inverse[order[position]] = static_cast<std::uint32_t>(position);
    return inverse;
}

// The first cell that is no number settles on Text without reading the rest. A column with nothing
// but blanks and NULLs is Text as well.
RowSorter::Kind RowSorter::KindOf(const GridRowStore& store, int column)
{
    bool any = false;
    for (size_t row = 0; row < store.RowCount(); ++row)
    {
        const std::string_view cell = store.Cell(row, column);
        if (Trimmed(cell).empty() || cell == STORED_NULL)
            continue;
        double number = 0;
        if (!ReadNumber(cell, number))
            return Kind::Text;
        any = true;
    }
    return any ? Kind::Number : Kind::Text;
}

std::vector<std::uint32_t> RowSorter::Order(const GridRowStore& store, int column, Kind kind, bool ascending,
                                            const std::vector<bool>& pinned, TextCollator& collator)
{
    const size_t rowCount = store.RowCount();
    if (kind == Kind::Text)
    {
        // All keys in one buffer, each closed by a zero byte, found by their offsets.
        std::string keys;
        std::vector<std::uint32_t> offsets(rowCount);
        std::vector<bool> valid(rowCount);
        for (size_t row = 0; row < rowCount; ++row)
        {
            const std::string_view cell = store.Cell(row, column);
            valid[row] = !Trimmed(cell).empty();
            offsets[row] = static_cast<std::uint32_t>(keys.size());
            // Pinned and blank rows get no key, and their offset is merely where the next key
            // starts. That is harmless because Arrange compares only valid, unpinned rows.
            if (valid[row] && !(row < pinned.size() && pinned[row]))
                collator.AppendSortKey(cell, keys);
        }
        // Taken only after the last key is appended, as a growing string may move its buffer;
        // offsets stay right where pointers would not.
        const char* base = keys.data();
        return Arrange(
            rowCount, pinned, [&valid](std::uint32_t row) { return valid[row]; },
            [base, &offsets](std::uint32_t a, std::uint32_t b)
            { return std::strcmp(base + offsets[a], base + offsets[b]) < 0; },
            ascending);
    }
    std::vector<double> numbers(rowCount);
    std::vector<bool> valid(rowCount);
    for (size_t row = 0; row < rowCount; ++row)
    {
        const std::string_view cell = store.Cell(row, column);
        // A cell that can't be read, a stored NULL included, is marked invalid here, so Arrange
        // puts it last and its number is never compared.
        valid[row] = kind == Kind::Number ? ReadNumber(cell, numbers[row]) : ReadStamp(cell, numbers[row]);
    }
    return Arrange(
        rowCount, pinned, [&valid](std::uint32_t row) { return valid[row]; },
        [&numbers](std::uint32_t a, std::uint32_t b) { return numbers[a] < numbers[b]; }, ascending);
}
