// What one action changed in one grid row, kept as small as the change itself: the cells that changed (old and new
// text), the row's colour, and the version it was loaded with when the action replaced that.
#pragma once

#include "pages/RowImage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class PageGridTable;

class RowDelta
{
public:
    /// The change that turns before into after; rows of the same table.
    static RowDelta Between(const RowImage& before, const RowImage& after);

    bool IsEmpty() const;
    /// Puts the row back as it was before the change.
    void Undo(PageGridTable& table, int row) const;
    /// Makes the change again on the row as it was before it.
    void Redo(PageGridTable& table, int row) const;
    /// Heap bytes this change keeps, for measuring the history.
    size_t HeapBytes() const;

private:
    struct BaseSwap
    {
        std::optional<std::string> before;
        std::optional<std::string> after;
    };

    void Apply(PageGridTable& table, int row, bool forward) const;

    // Per changed column: its index as one byte, then the old and the new text, packed as rows pack cells.
    std::string cells;
    std::int8_t colourBefore = GridRowStore::NO_COLOUR;
    std::int8_t colourAfter = GridRowStore::NO_COLOUR;
    // Only when the action replaced the row's base otherwise than by the first edit of a loaded row, which the grid
    // repeats by itself on redo.
    std::unique_ptr<BaseSwap> base;
};
