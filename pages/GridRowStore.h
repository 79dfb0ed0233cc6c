// Compact storage of a grid's rows: each row's cell texts packed as UTF-8 in one buffer, plus per-row facts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class GridRowStore
{
public:
    /// Row colour index meaning "no colour set": the grid's default background shows.
    static constexpr std::int8_t NO_COLOUR = -1;

    struct Row
    {
        std::string packed; // each cell: a varint length followed by its UTF-8 bytes
        std::int8_t colour = NO_COLOUR;
        bool centred = false;
        std::uint32_t attrKey = 0; // key of cell-specific attributes kept by the owner; 0 for none
    };

    /// Builds rows cell by cell, for bulk loading.
    class RowBuilder
    {
    public:
        explicit RowBuilder(int columns) : columnCount(columns) {}
        void Add(std::string_view cell);
        /// The row built so far, padded with empty cells; the builder starts over.
        Row Take();

    private:
        int columnCount;
        int added = 0;
        std::string packed;
    };

    int ColumnCount() const { return columnCount; }
    size_t RowCount() const { return rows.size(); }
    void AppendColumns(int count);

    void InsertEmptyRows(size_t position, size_t count);
    /// Moves the given rows in at position, keeping their order.
    void InsertRows(size_t position, std::vector<Row>&& newRows);
    void DeleteRows(size_t position, size_t count);
    /// Removes the given rows (any order, duplicates ignored) in one pass over the store.
    void DeleteRowSet(const std::vector<size_t>& doomed);
    /// Empties every cell, keeping rows and their facts.
    void ClearValues();

    std::string_view Cell(size_t row, int column) const;
    void SetCell(size_t row, int column, std::string_view value);
    bool CellEquals(size_t row, int column, std::string_view value) const { return Cell(row, column) == value; }

    const Row& At(size_t row) const { return rows[row]; }
    Row& At(size_t row) { return rows[row]; }

private:
    Row EmptyRow() const;

    int columnCount = 0;
    std::vector<Row> rows;
};
