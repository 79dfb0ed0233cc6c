// Packed row storage: a few bytes of overhead per cell, one allocation per row.
#include "pages/GridRowStore.h"

#include <algorithm>
#include <iterator>

namespace
{
// Packs a row's cells into one string, each as a base-128 length followed by its bytes, so
// reaching a cell means walking over the ones before it. A row's base lies outside the row, in a
// map under its side key, and so follows the row when rows are moved or sorted. KeepBasesOnEdit
// has to be called before the edits whose earlier values matter, because SetCell copies the row
// just before it overwrites a cell. Views from Cell and BaseCell point into the stored strings and
// last only until those change.
void AppendVarint(std::string& out, size_t value)
{
    // Seven bits go out per byte, lowest first, with the high bit set while more follow: 300
    // becomes 0xAC 0x02, and lengths below 128 take one byte.
    while (value >= 0x80)
    {
        out += static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

size_t ReadVarint(std::string_view in, size_t& position)
{
    size_t value = 0;
    int shift = 0;
    // At the end of the input nothing is read and the result is 0, which callers see as an empty
    // cell.
    while (position < in.size())
    {
        const auto byte = static_cast<unsigned char>(in[position++]);
        value |= static_cast<size_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            break;
        shift += 7;
    }
    return value;
}

// Offset of the length prefix of the given cell.
size_t SkipCells(const std::string& packed, int cells)
{
    size_t position = 0;
    // The right side of += is evaluated first, so position has already passed the length prefix
    // when the cell's length is added.
    for (int i = 0; i < cells && position < packed.size(); ++i)
        position += ReadVarint(packed, position);
    return position;
}

std::string_view PackedCell(const std::string& packed, int column)
{
    size_t position = SkipCells(packed, column);
    const size_t length = ReadVarint(packed, position);
    if (position + length > packed.size())
        return {};
    return std::string_view(packed).substr(position, length);
}

void ReplacePackedCell(std::string& packed, int column, std::string_view value)
{
    const size_t start = SkipCells(packed, column);
    size_t position = start;
    const size_t length = ReadVarint(packed, position);
    // The new cell is built apart from packed, so value may be a view into packed itself.
    // Replacing cell 1 of "ab", "c" with "xyz" gives start 3, position 4 and length 1, so 2 bytes
    // give way to 4.
    std::string replacement;
    AppendVarint(replacement, value.size());
    replacement.append(value);
    packed.replace(start, position + length - start, replacement);
}
} // namespace

void GridRowStore::PackCell(std::string& out, std::string_view cell)
{
    AppendVarint(out, cell.size());
    out.append(cell);
}

std::string_view GridRowStore::UnpackCell(std::string_view packed, size_t& position)
{
    const size_t length = ReadVarint(packed, position);
    if (position + length > packed.size())
    {
        position = packed.size();
        return {};
    }
    const std::string_view cell = packed.substr(position, length);
    position += length;
    return cell;
}

void GridRowStore::ReplaceCell(std::string& packed, int column, std::string_view value)
{
    ReplacePackedCell(packed, column, value);
}

void GridRowStore::RowBuilder::Add(std::string_view cell)
{
    // Cells beyond the last column are dropped, so that a row never holds more than columnCount of
    // them.
    if (added >= columnCount)
        return;
    AppendVarint(packed, cell.size());
    packed.append(cell);
    ++added;
}

GridRowStore::Row GridRowStore::RowBuilder::Take()
{
    for (; added < columnCount; ++added)
        AppendVarint(packed, 0);
    // The builder's buffer is reused; each row gets an exact-size copy.
    Row row;
    row.packed.assign(packed);
    packed.clear();
    added = 0;
    return row;
}

GridRowStore::Row GridRowStore::EmptyRow() const
{
    Row row;
    // A zero byte is the length prefix of an empty cell, so one per column makes a whole empty
    // row.
    row.packed.assign(static_cast<size_t>(columnCount), '\0');
    return row;
}

void GridRowStore::AppendColumns(int count)
{
    columnCount += count;
    for (auto& row : rows)
        row.packed.append(static_cast<size_t>(count), '\0');
}

void GridRowStore::InsertEmptyRows(size_t position, size_t count)
{
    if (position > rows.size())
        position = rows.size();
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(position), count, EmptyRow());
}

void GridRowStore::InsertRows(size_t position, std::vector<Row>&& newRows)
{
    if (position > rows.size())
        position = rows.size();
    if (rows.empty())
    {
        rows = std::move(newRows);
        return;
    }
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(position), std::make_move_iterator(newRows.begin()),
                std::make_move_iterator(newRows.end()));
    newRows.clear();
}

void GridRowStore::DeleteRows(size_t position, size_t count)
{
    if (position >= rows.size())
        return;
    // The count is cut to the rows that remain: with 10 rows, position 8 and count 5 give end 10.
    // Limiting it before the addition also keeps a huge count from overflowing.
    const size_t end = position + std::min(count, rows.size() - position);
    if (position == 0 && end == rows.size())
    {
        // Swapping with a new vector gives the memory back, which clear() would not do.
        std::vector<Row>().swap(rows);
        bases.clear();
        return;
    }
    // This must come before the erase, since the side keys are read from the rows themselves.
    ForgetBases(position, end - position);
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(position), rows.begin() + static_cast<std::ptrdiff_t>(end));
}

void GridRowStore::Reorder(const std::vector<std::uint32_t>& order)
{
    if (order.size() != rows.size())
        return;
    std::vector<Row> reordered;
    reordered.reserve(rows.size());
    // Each index may appear only once, because its row is moved out when reached. Order 2, 0, 1
    // turns rows A, B, C into C, A, B.
    for (const std::uint32_t from : order)
        reordered.push_back(std::move(rows[from]));
    rows = std::move(reordered);
}

void GridRowStore::DeleteRowSet(const std::vector<size_t>& doomed)
{
    std::vector<bool> remove(rows.size(), false);
    for (const size_t row : doomed)
    {
        if (row < rows.size() && !remove[row])
        {
            remove[row] = true;
            ForgetBases(row, 1);
        }
    }
    // Surviving rows slide down over the gaps in their old order: deleting 1 and 3 of five rows
    // moves row 2 to 1 and row 4 to 2, and leaves three.
    size_t kept = 0;
    for (size_t row = 0; row < rows.size(); ++row)
    {
        if (remove[row])
            continue;
        if (kept != row)
            rows[kept] = std::move(rows[row]);
        ++kept;
    }
    rows.resize(kept);
}

void GridRowStore::ClearValues()
{
    const Row empty = EmptyRow();
    for (auto& row : rows)
        row.packed = empty.packed;
    bases.clear();
}

std::string_view GridRowStore::Cell(size_t row, int column) const
{
    if (row >= rows.size() || column < 0 || column >= columnCount)
        return {};
    return PackedCell(rows[row].packed, column);
}

void GridRowStore::SetCell(size_t row, int column, std::string_view value)
{
    if (row >= rows.size() || column < 0 || column >= columnCount)
        return;
    // The key cell is read before the write, so filling in the key of a row that had none keeps no
    // base. With firstBaseColumn at its initial -1, edits keep no bases at all.
    if (firstBaseColumn >= 0 && column >= firstBaseColumn && !Cell(row, baseKeyColumn).empty())
        KeepBase(row);
    ReplacePackedCell(rows[row].packed, column, value);
}

std::uint32_t GridRowStore::SideKey(size_t row)
{
    auto& key = rows[row].sideKey;
    // Zero stands for no key, so numbering starts at 1. A row retains its key when its base is
    // dropped, as other data may hang on it.
    if (key == 0)
        key = nextSideKey++;
    return key;
}

void GridRowStore::KeepBasesOnEdit(int keyColumn, int firstColumn)
{
    baseKeyColumn = keyColumn;
    firstBaseColumn = firstColumn;
}

bool GridRowStore::HasBase(size_t row) const
{
    // A side key alone does not prove a base: it may have been given for something else, or the
    // base may have been forgotten since.
    return row < rows.size() && rows[row].sideKey != 0 && bases.count(rows[row].sideKey) != 0;
}

std::string_view GridRowStore::BaseCell(size_t row, int column) const
{
    if (!HasBase(row) || column < 0 || column >= columnCount)
        return Cell(row, column);
    return PackedCell(bases.at(rows[row].sideKey), column);
}

void GridRowStore::SetBaseCell(size_t row, int column, std::string_view value)
{
    if (row >= rows.size() || column < 0 || column >= columnCount)
        return;
    // This also makes sure the row has a side key, so the lookup below finds an existing entry.
    KeepBase(row);
    ReplacePackedCell(bases[rows[row].sideKey], column, value);
}

void GridRowStore::DropBase(size_t row)
{
    if (row < rows.size())
        ForgetBases(row, 1);
}

const std::string* GridRowStore::Base(size_t row) const
{
    // The pointer survives changes to other rows' bases, since the map does not move its elements,
    // but not the removal of this one.
    return HasBase(row) ? &bases.at(rows[row].sideKey) : nullptr;
}

void GridRowStore::SetBase(size_t row, const std::string& packed)
{
    // Unlike KeepBase, this overwrites a base the row already has.
    if (row < rows.size())
        bases[SideKey(row)] = packed;
}

void GridRowStore::KeepBase(size_t row)
{
    // Copy on first edit: a loaded row that is never edited costs nothing here.
    if (!HasBase(row))
        bases.emplace(SideKey(row), rows[row].packed);
}

void GridRowStore::ForgetBases(size_t position, size_t count)
{
    if (bases.empty())
        return;
    for (size_t row = position; row < position + count && row < rows.size(); ++row)
    {
        if (rows[row].sideKey != 0)
            bases.erase(rows[row].sideKey);
    }
}
