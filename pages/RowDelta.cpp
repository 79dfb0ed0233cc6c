// Row deltas: a compact difference between two versions of a grid row, applied in either direction.
#include "pages/RowDelta.h"

#include "pages/PageGridTable.h"

#include <string_view>

RowDelta RowDelta::Between(const RowImage& before, const RowImage& after)
{
    RowDelta delta;
    const std::string_view old = before.row.packed;
    const std::string_view now = after.row.packed;
    size_t oldPosition = 0;
    size_t newPosition = 0;
    // Columns beyond 255 would not fit the index byte; no page has that many.
    for (int column = 0; column < 256 && (oldPosition < old.size() || newPosition < now.size()); ++column)
    {
        const std::string_view oldCell = GridRowStore::UnpackCell(old, oldPosition);
        const std::string_view newCell = GridRowStore::UnpackCell(now, newPosition);
        if (oldCell == newCell)
            continue;
        delta.cells += static_cast<char>(column);
        GridRowStore::PackCell(delta.cells, oldCell);
        GridRowStore::PackCell(delta.cells, newCell);
    }
    delta.cells.shrink_to_fit();
    delta.colourBefore = before.row.colour;
    delta.colourAfter = after.row.colour;
    const bool sameBase = before.base == after.base;
    // The first edit of a loaded row keeps the row as it was; the grid does the same again when the edit is redone.
    const bool keptOnFirstEdit = !before.base && after.base && *after.base == before.row.packed;
    if (!sameBase && !keptOnFirstEdit)
        delta.base = std::make_unique<BaseSwap>(BaseSwap{before.base, after.base});
    return delta;
}

bool RowDelta::IsEmpty() const
{
    return cells.empty() && colourBefore == colourAfter && !base;
}

void RowDelta::Undo(PageGridTable& table, int row) const
{
    Apply(table, row, false);
}

void RowDelta::Redo(PageGridTable& table, int row) const
{
    Apply(table, row, true);
}

size_t RowDelta::HeapBytes() const
{
    size_t bytes = cells.capacity() > std::string().capacity() ? cells.capacity() + 1 : 0;
    if (base)
        bytes += sizeof(BaseSwap) + (base->before ? base->before->capacity() : 0) +
                 (base->after ? base->after->capacity() : 0);
    return bytes;
}

void RowDelta::Apply(PageGridTable& table, int row, bool forward) const
{
    GridRowStore& store = table.Store();
    if (row < 0 || static_cast<size_t>(row) >= store.RowCount())
        return;
    const auto index = static_cast<size_t>(row);
    const bool hadBase = store.Base(index) != nullptr;
    const std::string rowBefore = hadBase || base ? std::string() : store.At(index).packed;
    size_t position = 0;
    while (position < cells.size())
    {
        const auto column = static_cast<unsigned char>(cells[position++]);
        const std::string_view oldCell = GridRowStore::UnpackCell(cells, position);
        const std::string_view newCell = GridRowStore::UnpackCell(cells, position);
        store.SetCell(index, column, forward ? newCell : oldCell);
    }
    store.At(index).colour = forward ? colourAfter : colourBefore;
    if (base)
    {
        const std::optional<std::string>& wanted = forward ? base->after : base->before;
        if (wanted)
            store.SetBase(index, *wanted);
        else
            store.DropBase(index);
    }
    else if (!hadBase && store.Base(index))
    {
        // Kept while the cells were set one by one; the action kept the whole row as it was before it.
        store.SetBase(index, rowBefore);
    }
    else if (const std::string* kept = store.Base(index); kept && !forward && *kept == store.At(index).packed)
    {
        // Undoing the first edit of a loaded row: it is as loaded again and keeps no copy apart.
        store.DropBase(index);
    }
    table.RefreshRow(row);
}
