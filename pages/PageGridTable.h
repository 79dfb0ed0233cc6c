// The grid's table: rows from a GridRowStore, with shared attributes for row colours and centring.
#pragma once

#include "pages/GridRowStore.h"
#include "pages/RowImage.h"
#include "pages/RowStateTable.h"

#include <wx/grid.h>

#include <array>
#include <functional>
#include <unordered_map>
#include <vector>

class PageGridTable : public wxGridTableBase
{
public:
    PageGridTable();

    int GetNumberRows() override;
    int GetNumberCols() override;
    bool IsEmptyCell(int row, int col) override;
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString& value) override;
    void Clear() override;
    bool InsertRows(size_t pos = 0, size_t numRows = 1) override;
    bool AppendRows(size_t numRows = 1) override;
    bool DeleteRows(size_t pos = 0, size_t numRows = 1) override;
    bool AppendCols(size_t numCols = 1) override;
    wxString GetColLabelValue(int col) override;
    void SetColLabelValue(int col, const wxString& label) override;

    bool CanHaveAttributes() override { return true; }
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;
    void SetAttr(wxGridCellAttr* attr, int row, int col) override;
    void SetColAttr(wxGridCellAttr* attr, int col) override;

    /// Moves fully built rows in at position in one operation and tells the grid.
    void InsertBuiltRows(size_t position, std::vector<GridRowStore::Row>&& rows);
    /// Removes the given rows in one pass and tells the grid, highest row first.
    void DeleteRowSet(std::vector<int> rows);
    /// Puts the rows in a new order (GridRowStore::Reorder), each with its colour, centring, attributes and base,
    /// and redraws the grid.
    void ReorderRows(const std::vector<std::uint32_t>& order);
    /// Paints every cell of the row in one of the row states' colours (RowStateTable::Colour).
    void SetRowColour(int row, int colourIndex);
    /// Centres the row's cells horizontally.
    void SetRowCentred(int row);
    int GetRowColour(int row) const;
    bool IsRowCentred(int row) const;

    /// The cell as the row was loaded or last saved (its base); the current cell for a row never edited since.
    wxString GetBaseValue(int row, int col) const;
    /// Sets a cell of the row's base, leaving the cell the grid shows as it is.
    void SetBaseValue(int row, int col, const wxString& value);
    /// The row as it is now becomes its base again.
    void DropBase(int row);

    /// A copy of everything the row holds, for putting it back later.
    RowImage CopyRow(int row) const;
    /// Puts a copied row back in at position and tells the grid.
    void InsertRow(int position, RowImage image);
    /// Tells the grid that cells or facts of the row changed behind its back.
    void RefreshRow(int row);

    /// Called after rows were inserted, appended or deleted, once the grid knows.
    void SetRowCountListener(const std::function<void()>& listener) { rowCountChanged = listener; }

    GridRowStore& Store() { return store; }
    const GridRowStore& Store() const { return store; }

private:
    using CellAttrs = decltype(RowImage::cellAttrs);
    // Merged attributes for one column, by row colour (plus one for none) and centring.
    using ColumnCache = std::array<std::array<wxGridCellAttrPtr, 2>, RowStateTable::COLOUR_COUNT + 1>;

    bool IsValidRow(int row) const { return row >= 0 && static_cast<size_t>(row) < store.RowCount(); }
    wxGridCellAttr* CellAttr(int row, int col) const;
    wxGridCellAttr* MergedAttr(int row, int col);
    wxGridCellAttr* BuildMergedAttr(const GridRowStore::Row& facts, wxGridCellAttr* cellAttr,
                                    wxGridCellAttr* colAttr) const;
    void ForgetCellAttrs(size_t position, size_t count);
    void Notify(int message, int first, int second = -1);

    GridRowStore store;
    std::vector<wxString> labels;
    std::vector<wxGridCellAttrPtr> columnAttrs;
    std::vector<ColumnCache> mergedCache;
    // By the row's side key
    std::unordered_map<std::uint32_t, CellAttrs> cellAttrs;
    std::function<void()> rowCountChanged;
};
