// The order of a grid's rows by one column: numbers as numbers, texts as the user's language sorts them, time stamps
// as times. Rows that hold unsaved work come first, in their order, above the sorted ones.
#pragma once

#include "pages/GridRowStore.h"

#include <cstdint>
#include <vector>

class TextCollator;

class RowSorter
{
public:
    enum class Kind
    {
        Number,
        Text,
        Stamp,
    };

    /// Number when every cell of the column that is neither blank nor a stored NULL reads as a decimal number, else
    /// Text.
    static Kind KindOf(const GridRowStore& store, int column);
    /// The new order of the rows: position i is to hold the row now at order[i]. Pinned rows come first as they are;
    /// the others follow by the column, rows with equal cells keeping their order and blank cells (or cells that are
    /// no number or time stamp) last in either direction.
    /// The order that undoes order: position p holds the place order gave the row that was at p.
    static std::vector<std::uint32_t> Inverse(const std::vector<std::uint32_t>& order);
    static std::vector<std::uint32_t> Order(const GridRowStore& store, int column, Kind kind, bool ascending,
                                            const std::vector<bool>& pinned, TextCollator& collator);
};
