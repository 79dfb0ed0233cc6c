// Grid table over packed rows. Colours and centring are per-row facts served through a few shared attributes,
// so the cost of a row does not grow with the number of attributes in the grid.
#include "pages/PageGridTable.h"

#include "data/TextUtil.h"
#include "pages/RowStateTable.h"

#include <algorithm>
#include <functional>

namespace
{
wxString CellText(std::string_view cell)
{
    // The view need not end in a zero byte, so the length goes along with the pointer.
    return FromUtf8Lenient(cell.data(), cell.size());
}

// Valid while the buffer lives, which for a temporary is to the end of the statement.
std::string_view Utf8View(const wxScopedCharBuffer& utf8)
{
    return std::string_view(utf8.data(), utf8.length());
}
} // namespace

PageGridTable::PageGridTable() = default;

int PageGridTable::GetNumberRows()
{
    return static_cast<int>(store.RowCount());
}

int PageGridTable::GetNumberCols()
{
    return store.ColumnCount();
}

bool PageGridTable::IsEmptyCell(int row, int col)
{
    return IsValidRow(row) && store.Cell(static_cast<size_t>(row), col).empty();
}

wxString PageGridTable::GetValue(int row, int col)
{
    return IsValidRow(row) ? CellText(store.Cell(static_cast<size_t>(row), col)) : wxString();
}

void PageGridTable::SetValue(int row, int col, const wxString& value)
{
    if (IsValidRow(row))
        store.SetCell(static_cast<size_t>(row), col, Utf8View(value.utf8_str()));
}

wxString PageGridTable::GetBaseValue(int row, int col) const
{
    return IsValidRow(row) ? CellText(store.BaseCell(static_cast<size_t>(row), col)) : wxString();
}

void PageGridTable::SetBaseValue(int row, int col, const wxString& value)
{
    if (IsValidRow(row))
        store.SetBaseCell(static_cast<size_t>(row), col, Utf8View(value.utf8_str()));
}

void PageGridTable::DropBase(int row)
{
    if (IsValidRow(row))
        store.DropBase(static_cast<size_t>(row));
}

void PageGridTable::Clear()
{
    store.ClearValues();
}

bool PageGridTable::InsertRows(size_t pos, size_t numRows)
{
    // A position past the end becomes an append. The clamped value must also go into the notice,
    // so that the grid and the store agree on where the rows went.
    pos = std::min(pos, store.RowCount());
    store.InsertEmptyRows(pos, numRows);
    Notify(wxGRIDTABLE_NOTIFY_ROWS_INSERTED, static_cast<int>(pos), static_cast<int>(numRows));
    return true;
}

bool PageGridTable::AppendRows(size_t numRows)
{
    store.InsertEmptyRows(store.RowCount(), numRows);
    // For appended rows the notice carries the count first and no position, unlike the inserted
    // and deleted notices.
    Notify(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, static_cast<int>(numRows));
    return true;
}

bool PageGridTable::DeleteRows(size_t pos, size_t numRows)
{
    if (pos >= store.RowCount())
        return false;
    // Subtracting from the row count, rather than adding to pos, cannot overflow. With 10 rows,
    // pos 8 and numRows 5, two rows go.
    numRows = std::min(numRows, store.RowCount() - pos);
    // Must come before the store deletes the rows: the side keys that lead to their attributes are
    // read from the rows themselves.
    ForgetCellAttrs(pos, numRows);
    store.DeleteRows(pos, numRows);
    Notify(wxGRIDTABLE_NOTIFY_ROWS_DELETED, static_cast<int>(pos), static_cast<int>(numRows));
    return true;
}

bool PageGridTable::AppendCols(size_t numCols)
{
    store.AppendColumns(static_cast<int>(numCols));
    // The three per-column vectors keep the same length as the store's columns. MergedAttr indexes
    // mergedCache after GetAttr has checked only columnAttrs, and they must have grown before the
    // notice makes the grid aware of the new columns.
    labels.resize(static_cast<size_t>(store.ColumnCount()));
    columnAttrs.resize(labels.size());
    mergedCache.resize(labels.size());
    Notify(wxGRIDTABLE_NOTIFY_COLS_APPENDED, static_cast<int>(numCols));
    return true;
}

wxString PageGridTable::GetColLabelValue(int col)
{
    return col >= 0 && static_cast<size_t>(col) < labels.size() ? labels[static_cast<size_t>(col)] : wxString();
}

void PageGridTable::SetColLabelValue(int col, const wxString& label)
{
    if (col >= 0 && static_cast<size_t>(col) < labels.size())
        labels[static_cast<size_t>(col)] = label;
}

void PageGridTable::InsertBuiltRows(size_t position, std::vector<GridRowStore::Row>&& rows)
{
    if (rows.empty())
        return;
    position = std::min(position, store.RowCount());
    // Read before the rows are moved away, since the notice still needs the number.
    const size_t count = rows.size();
    store.InsertRows(position, std::move(rows));
    Notify(wxGRIDTABLE_NOTIFY_ROWS_INSERTED, static_cast<int>(position), static_cast<int>(count));
}

// Accepts rows in any order, with duplicates and invalid indices. In a grid of 8 rows, {2, 9, 5,
// 5} is sorted to 9, 5, 5, 2, loses the repeated 5 and then the 9, and rows 5 and 2 are deleted.
void PageGridTable::DeleteRowSet(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int row) { return !IsValidRow(row); }), rows.end());
    std::vector<size_t> doomed;
    for (const int row : rows)
    {
        ForgetCellAttrs(static_cast<size_t>(row), 1);
        doomed.push_back(static_cast<size_t>(row));
    }
    // The store drops all the rows before the first notice goes out, so while the notices run
    // GetNumberRows already gives the final count. The row count listener runs once for each row
    // removed.
    store.DeleteRowSet(doomed);
    // Highest first, so each notice names the row's index at the time it goes.
    for (const int row : rows)
        Notify(wxGRIDTABLE_NOTIFY_ROWS_DELETED, row, 1);
}

RowImage PageGridTable::CopyRow(int row) const
{
    RowImage image;
    if (!IsValidRow(row))
        return image;
    const auto index = static_cast<size_t>(row);
    image.row = store.At(index);
    // The side key ties a row to its entry in cellAttrs. The copy must not carry it, or a row put
    // back could share an entry with another row; the attributes travel in the image instead.
    image.row.sideKey = 0;
    if (const std::string* base = store.Base(index))
        image.base = *base;
    // Taken from the stored row, as the image's key is already zero. Key 0 means that the row has
    // no entry.
    const auto key = store.At(index).sideKey;
    const auto attrs = key == 0 ? cellAttrs.end() : cellAttrs.find(key);
    if (attrs != cellAttrs.end())
        image.cellAttrs = attrs->second;
    return image;
}

void PageGridTable::InsertRow(int position, RowImage image)
{
    // A negative position puts the row first, one past the end puts it last.
    const size_t index = std::min(static_cast<size_t>(std::max(position, 0)), store.RowCount());
    image.row.sideKey = 0;
    std::vector<GridRowStore::Row> rows;
    rows.push_back(std::move(image.row));
    store.InsertRows(index, std::move(rows));
    if (image.base)
        store.SetBase(index, *image.base);
    // The row gets its attributes under a key of its own, asked for only when there is something
    // to keep. Base and attributes are in place before the notice, so the grid finds a complete
    // row.
    if (!image.cellAttrs.empty())
        cellAttrs[store.SideKey(index)] = std::move(image.cellAttrs);
    Notify(wxGRIDTABLE_NOTIFY_ROWS_INSERTED, static_cast<int>(index), 1);
}

void PageGridTable::SetRowColour(int row, int colourIndex)
{
    // The range check also keeps the colour usable as an index into the merged cache. A negative
    // index is ignored, so this method cannot take a colour away.
    if (!IsValidRow(row) || colourIndex < 0 || colourIndex >= RowStateTable::COLOUR_COUNT)
        return;
    store.At(static_cast<size_t>(row)).colour = static_cast<std::int8_t>(colourIndex);
    RefreshRow(row);
}

void PageGridTable::SetRowCentred(int row)
{
    if (!IsValidRow(row))
        return;
    store.At(static_cast<size_t>(row)).centred = true;
    RefreshRow(row);
}

int PageGridTable::GetRowColour(int row) const
{
    return IsValidRow(row) ? store.At(static_cast<size_t>(row)).colour : GridRowStore::NO_COLOUR;
}

bool PageGridTable::IsRowCentred(int row) const
{
    return IsValidRow(row) && store.At(static_cast<size_t>(row)).centred;
}

// The caller receives a reference of its own and releases it. Cell and column attributes are
// borrowed from the table and get their extra reference here, while MergedAttr returns one already
// counted. Row colour and centring appear only in the merged attribute, so the Row kind yields
// null.
wxGridCellAttr* PageGridTable::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind)
{
    if (col < 0 || static_cast<size_t>(col) >= columnAttrs.size())
        return nullptr;
    wxGridCellAttr* attr = nullptr;
    switch (kind)
    {
    case wxGridCellAttr::Cell:
        attr = CellAttr(row, col);
        break;
    case wxGridCellAttr::Col:
        attr = columnAttrs[static_cast<size_t>(col)].get();
        break;
    case wxGridCellAttr::Row:
        break;
    default:
        return MergedAttr(row, col);
    }
    if (attr)
        attr->IncRef();
    return attr;
}

void PageGridTable::SetAttr(wxGridCellAttr* attr, int row, int col)
{
    // Takes over the caller's reference at once, so that the early returns release it too.
    const wxGridCellAttrPtr owned(attr);
    if (!IsValidRow(row) || col < 0 || col >= store.ColumnCount())
        return;
    // Removing an attribute from a row that never had one must not give it a side key and an empty
    // entry.
    if (store.At(static_cast<size_t>(row)).sideKey == 0 && !attr)
        return;
    auto& attrs = cellAttrs[store.SideKey(static_cast<size_t>(row))];
    for (auto it = attrs.begin(); it != attrs.end(); ++it)
    {
        if (it->first == col)
        {
            // A column has at most one attribute per row, so the old one goes before the new one
            // is added; a null attr just removes it. The loop must end here, because erasing
            // invalidates its iterator.
            attrs.erase(it);
            break;
        }
    }
    if (attr)
        attrs.emplace_back(col, owned);
}

void PageGridTable::SetColAttr(wxGridCellAttr* attr, int col)
{
    const wxGridCellAttrPtr owned(attr);
    if (col < 0 || static_cast<size_t>(col) >= columnAttrs.size())
        return;
    columnAttrs[static_cast<size_t>(col)] = owned;
    // The cached attributes were merged with the previous column attribute and hold its values, so
    // they are dropped and built again on demand.
    mergedCache[static_cast<size_t>(col)] = ColumnCache();
}

// Returns a borrowed pointer without counting a reference; null when the cell has no attribute of
// its own.
wxGridCellAttr* PageGridTable::CellAttr(int row, int col) const
{
    if (!IsValidRow(row))
        return nullptr;
    const auto key = store.At(static_cast<size_t>(row)).sideKey;
    if (key == 0)
        return nullptr;
    const auto found = cellAttrs.find(key);
    if (found == cellAttrs.end())
        return nullptr;
    for (const auto& [column, attr] : found->second)
    {
        if (column == col)
            return attr.get();
    }
    return nullptr;
}

wxGridCellAttr* PageGridTable::MergedAttr(int row, int col)
{
    static const GridRowStore::Row noFacts;
    const auto& facts = IsValidRow(row) ? store.At(static_cast<size_t>(row)) : noFacts;
    wxGridCellAttr* colAttr = columnAttrs[static_cast<size_t>(col)].get();
    // A cell with its own attribute gets a freshly merged one on each call, which the caller alone
    // owns. It must stay out of the cache, whose entries serve every row with the same colour and
    // centring.
    if (wxGridCellAttr* cellAttr = CellAttr(row, col))
        return BuildMergedAttr(facts, cellAttr, colAttr);

    // A centred row of colour 2 uses entry [3][1] of its column; the shift by one leaves entry 0
    // for rows without a colour.
    auto& cached = mergedCache[static_cast<size_t>(col)][static_cast<size_t>(facts.colour + 1)][facts.centred];
    if (!cached)
    {
        // With no facts to add, the column's attribute serves as it is, or null when the column
        // has none.
        if (facts.colour == GridRowStore::NO_COLOUR && !facts.centred)
        {
            if (colAttr)
                colAttr->IncRef();
            return colAttr;
        }
        cached = wxGridCellAttrPtr(BuildMergedAttr(facts, nullptr, colAttr));
    }
    // The cache keeps its own reference and the caller gets another, so releasing the result
    // leaves the entry alive.
    cached->IncRef();
    return cached.get();
}

// MergeWith fills in only what is not set yet, so the order decides who wins: the row's colour and
// centring first, then the cell's attribute, then the column's. A cell's own background therefore
// does not show in a coloured row.
wxGridCellAttr* PageGridTable::BuildMergedAttr(const GridRowStore::Row& facts, wxGridCellAttr* cellAttr,
                                               wxGridCellAttr* colAttr) const
{
    auto* merged = new wxGridCellAttr;
    merged->SetKind(wxGridCellAttr::Merged);
    if (facts.colour != GridRowStore::NO_COLOUR)
        merged->SetBackgroundColour(RowStateTable::Colour(facts.colour));
    // Centring keeps the vertical alignment, which falls back to the grid's default.
    if (facts.centred)
        merged->SetAlignment(wxALIGN_CENTRE, wxALIGN_INVALID);
    if (cellAttr)
        merged->MergeWith(cellAttr);
    if (colAttr)
        merged->MergeWith(colAttr);
    return merged;
}

// Expects the whole range to lie within the store, as its callers ensure, and the rows to be still
// there.
void PageGridTable::ForgetCellAttrs(size_t position, size_t count)
{
    if (cellAttrs.empty())
        return;
    for (size_t row = position; row < position + count; ++row)
    {
        const auto key = store.At(row).sideKey;
        if (key != 0)
            cellAttrs.erase(key);
    }
}

void PageGridTable::ReorderRows(const std::vector<std::uint32_t>& order)
{
    // Cell attributes are found by side key, not by row index, so cellAttrs needs no change when
    // rows move. The row count stays the same, so no notice goes out and the listener is not
    // called.
    store.Reorder(order);
    wxGrid* grid = GetView();
    if (!grid)
        return;
    // The grid keeps the attribute of the cell it drew last; that cell may hold another row now.
    const int rows = static_cast<int>(store.RowCount());
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < store.ColumnCount(); ++col)
            grid->RefreshAttr(row, col);
    grid->ForceRefresh();
}

void PageGridTable::RefreshRow(int row)
{
    wxGrid* grid = GetView();
    if (!grid)
        return;
    for (int col = 0; col < store.ColumnCount(); ++col)
        grid->RefreshAttr(row, col);
    grid->RefreshBlock(row, 0, row, store.ColumnCount() - 1);
}

// Callers change the store first, then report it here. Without a grid attached, neither the
// message nor the listener call happens.
void PageGridTable::Notify(int message, int first, int second)
{
    wxGrid* grid = GetView();
    if (!grid)
        return;
    wxGridTableMessage notice(this, message, first, second);
    grid->ProcessTableMessage(notice);
    const bool rowsChanged = message == wxGRIDTABLE_NOTIFY_ROWS_INSERTED ||
                             message == wxGRIDTABLE_NOTIFY_ROWS_APPENDED || message == wxGRIDTABLE_NOTIFY_ROWS_DELETED;
    // Runs after the grid has processed the message, so a listener that asks the grid for its row
    // count gets the new one. Appended columns do not trigger it.
    if (rowsChanged && rowCountChanged)
        rowCountChanged();
}
