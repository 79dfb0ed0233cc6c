// Row deltas: a compact difference between two versions of a grid row, swapped in and out of the row.
//
// Slots, one per changed column: a byte with the column index; when its high bit is set, one byte follows with the
// index of a row state tag (the Stage cell changes with most edits and costs two bytes this way). Otherwise the slot's
// capacity follows as a varint, then the text's length as a varint of the same width, then capacity bytes.
#include "pages/RowDelta.h"

#include "constants/GeneralConstants.h"
#include "pages/PageGridTable.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace
{
constexpr unsigned char TAG_SLOT = 0x80;
constexpr int MAX_COLUMNS = 0x7F; // below TAG_SLOT, and never the end byte with it

const std::array<std::string, 7>& Tags()
{
    static const std::array<std::string, 7> tags = {STATUS_NEW.utf8_string(),        STATUS_IDLE.utf8_string(),
                                                    STATUS_MODIFIED.utf8_string(),   STATUS_OBSOLETE.utf8_string(),
                                                    STATUS_ERROR.utf8_string(),      STATUS_SAVED.utf8_string(),
                                                    STATUS_TO_BE_SAVED.utf8_string()};
    return tags;
}

int TagIndex(std::string_view text)
{
    const auto& tags = Tags();
    const auto found = std::find(tags.begin(), tags.end(), text);
    return found == tags.end() ? -1 : static_cast<int>(found - tags.begin());
}

size_t VarintWidth(size_t value)
{
    size_t width = 1;
    for (; value >= 0x80; value >>= 7)
        ++width;
    return width;
}

// Writes value in exactly width bytes; a wider field than the value needs carries empty continuation bytes.
void WriteVarint(char* at, size_t value, size_t width)
{
    for (size_t i = 0; i < width; ++i)
    {
        const auto low = static_cast<unsigned char>(value & 0x7F);
        value >>= 7;
        at[i] = static_cast<char>(i + 1 < width ? (low | 0x80) : low);
    }
}

size_t ReadVarint(const char* at, size_t& width)
{
    size_t value = 0;
    int shift = 0;
    width = 0;
    while (true)
    {
        const auto byte = static_cast<unsigned char>(at[width++]);
        value |= static_cast<size_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return value;
        shift += 7;
    }
}

void AppendSlot(std::string& slots, int column, std::string_view held, std::string_view other)
{
    const int heldTag = TagIndex(held);
    const int otherTag = TagIndex(other);
    if (heldTag >= 0 && otherTag >= 0)
    {
        slots += static_cast<char>(column | TAG_SLOT);
        slots += static_cast<char>(heldTag);
        return;
    }
    const size_t capacity = std::max(held.size(), other.size());
    const size_t width = VarintWidth(capacity);
    slots += static_cast<char>(column);
    const size_t start = slots.size();
    slots.append(2 * width + capacity, '\0');
    WriteVarint(&slots[start], capacity, width);
    WriteVarint(&slots[start + width], held.size(), width);
    std::copy(held.begin(), held.end(), slots.begin() + static_cast<std::ptrdiff_t>(start + 2 * width));
}

// Swaps one slot with its cell; returns the position after the slot.
size_t SwapSlot(GridRowStore& store, size_t row, char* slots, size_t position)
{
    const auto head = static_cast<unsigned char>(slots[position++]);
    const int column = head & ~TAG_SLOT;
    const std::string now(store.Cell(row, column));
    if (head & TAG_SLOT)
    {
        const auto held = static_cast<size_t>(static_cast<unsigned char>(slots[position]));
        store.SetCell(row, column, Tags().at(held));
        slots[position] = static_cast<char>(std::max(TagIndex(now), 0));
        return position + 1;
    }
    size_t width = 0;
    const size_t capacity = ReadVarint(slots + position, width);
    size_t lengthWidth = 0;
    const size_t length = ReadVarint(slots + position + width, lengthWidth);
    char* text = slots + position + 2 * width;
    store.SetCell(row, column, std::string_view(text, length));
    const size_t kept = std::min(now.size(), capacity);
    std::copy(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(kept), text);
    WriteVarint(slots + position + width, kept, width);
    return position + 2 * width + capacity;
}
} // namespace

size_t RowDelta::SlotEnd(const char* slots, size_t position)
{
    const auto head = static_cast<unsigned char>(slots[position++]);
    if (head & TAG_SLOT)
        return position + 1;
    size_t width = 0;
    const size_t capacity = ReadVarint(slots + position, width);
    return position + 2 * width + capacity;
}

RowDelta RowDelta::Between(const RowImage& before, const RowImage& after)
{
    RowDelta delta;
    const std::string_view old = before.row.packed;
    const std::string_view now = after.row.packed;
    size_t oldPosition = 0;
    size_t newPosition = 0;
    for (int column = 0; column < MAX_COLUMNS && (oldPosition < old.size() || newPosition < now.size()); ++column)
    {
        const std::string_view oldCell = GridRowStore::UnpackCell(old, oldPosition);
        const std::string_view newCell = GridRowStore::UnpackCell(now, newPosition);
        if (oldCell != newCell)
            AppendSlot(delta.slots, column, oldCell, newCell);
    }
    delta.slots.shrink_to_fit();
    delta.otherColour = before.row.colour;
    delta.colourChanged = before.row.colour != after.row.colour;
    const bool keptOnFirstEdit = !before.base && after.base && *after.base == before.row.packed;
    if (before.base != after.base && !keptOnFirstEdit)
        delta.base = std::make_unique<std::optional<std::string>>(before.base);
    return delta;
}

bool RowDelta::IsEmpty() const
{
    return slots.empty() && !base && !colourChanged;
}

void RowDelta::Undo(PageGridTable& table, int row)
{
    SwapAll(table, row, true);
}

void RowDelta::Redo(PageGridTable& table, int row)
{
    SwapAll(table, row, false);
}

void RowDelta::SwapAll(PageGridTable& table, int row, bool towardsBefore)
{
    if (!base)
    {
        Swap(table, row, slots.data(), slots.size(), otherColour, towardsBefore);
        return;
    }
    GridRowStore& store = table.Store();
    if (row < 0 || static_cast<size_t>(row) >= store.RowCount())
        return;
    const auto index = static_cast<size_t>(row);
    std::optional<std::string> current;
    if (const std::string* kept = store.Base(index))
        current = *kept;
    Swap(table, row, slots.data(), slots.size(), otherColour, towardsBefore);
    if (*base)
        store.SetBase(index, **base);
    else
        store.DropBase(index);
    *base = std::move(current);
}

void RowDelta::Swap(PageGridTable& table, int row, char* slots, size_t size, std::int8_t& colour, bool towardsBefore)
{
    GridRowStore& store = table.Store();
    if (row < 0 || static_cast<size_t>(row) >= store.RowCount())
        return;
    const auto index = static_cast<size_t>(row);
    const bool hadBase = store.HasBase(index);
    const std::string rowBefore = hadBase ? std::string() : store.At(index).packed;
    for (size_t position = 0; position < size;)
        position = SwapSlot(store, index, slots, position);
    std::swap(store.At(index).colour, colour);
    const std::string* kept = store.Base(index);
    // Kept while the cells were set one by one; the first edit kept the whole row as it was before it.
    if (!towardsBefore && !hadBase && kept)
        store.SetBase(index, rowBefore);
    // Undoing the first edit of a loaded row: it is as loaded again and keeps no copy apart.
    else if (towardsBefore && kept && *kept == store.At(index).packed)
        store.DropBase(index);
    table.RefreshRow(row);
}
