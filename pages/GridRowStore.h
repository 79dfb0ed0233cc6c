// Compact storage of a grid's rows: each row's cell texts packed as UTF-8 in one buffer, plus per-row facts.
// A row can keep its base, the cells it had before its first edit, at the cost of one copy for edited rows only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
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
        // Key of what is kept beside the row (its base here, cell attributes by the owner); 0 for none
        std::uint32_t sideKey = 0;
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

    /// Appends one cell, as rows pack it, to out.
    static void PackCell(std::string& out, std::string_view cell);
    /// The packed cell at position, which then moves on to the next cell; empty at the end of packed.
    static std::string_view UnpackCell(std::string_view packed, size_t& position);
    /// Replaces one cell of a packed row.
    static void ReplaceCell(std::string& packed, int column, std::string_view value);

    int ColumnCount() const { return columnCount; }
    size_t RowCount() const { return rows.size(); }
    void AppendColumns(int count);

    void InsertEmptyRows(size_t position, size_t count);
    /// Moves the given rows in at position, keeping their order.
    void InsertRows(size_t position, std::vector<Row>&& newRows);
    void DeleteRows(size_t position, size_t count);
    /// Removes the given rows (any order, duplicates ignored) in one pass over the store.
    void DeleteRowSet(const std::vector<size_t>& doomed);
    /// Puts the rows in a new order: position i then holds the row that was at order[i] (a permutation of all rows).
    /// Each row keeps its facts and its base.
    void Reorder(const std::vector<std::uint32_t>& order);
    /// Empties every cell, keeping rows and their facts.
    void ClearValues();

    std::string_view Cell(size_t row, int column) const;
    void SetCell(size_t row, int column, std::string_view value);

    const Row& At(size_t row) const { return rows[row]; }
    Row& At(size_t row) { return rows[row]; }
    /// The row's side key, given one if it has none yet.
    std::uint32_t SideKey(size_t row);

    // Bases
    /// From now on, the first change of a cell at or after firstColumn in a row whose keyColumn cell is not empty
    /// keeps the row as it was as its base. Rows without a key (never stored) keep none.
    void KeepBasesOnEdit(int keyColumn, int firstColumn);
    bool HasBase(size_t row) const;
    /// The cell as the row's base holds it; the current cell for a row without a base.
    std::string_view BaseCell(size_t row, int column) const;
    /// Sets a cell of the row's base, taking the row as it is now as the base first if it has none.
    void SetBaseCell(size_t row, int column, std::string_view value);
    /// Forgets the row's base: the row as it is now is its base again.
    void DropBase(size_t row);
    size_t BaseCount() const { return bases.size(); }
    /// The row's base, packed; none when the row has no base.
    const std::string* Base(size_t row) const;
    /// Gives the row exactly this base.
    void SetBase(size_t row, const std::string& packed);

private:
    Row EmptyRow() const;
    void KeepBase(size_t row);
    void ForgetBases(size_t position, size_t count);

    int columnCount = 0;
    std::vector<Row> rows;
    // Packed cells of the edited rows' bases, by side key
    std::unordered_map<std::uint32_t, std::string> bases;
    std::uint32_t nextSideKey = 1;
    int baseKeyColumn = -1;
    int firstBaseColumn = -1;
};
