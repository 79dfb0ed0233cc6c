// What makes one table's page: its table, key, columns, search fields, duplicates and field rules.
#pragma once

#include "pages/PageTypes.h"

#include <map>
#include <vector>

struct PageDescription
{
    wxString tableName;
    wxString keyColumnName;
    int generatedColumnIndex = 0;
    int updatedColumnIndex = 0;
    std::map<int, PageColumn> columnTable;
    TableReferences references;
    /// One entry per grid column, in grid order; the searchable ones make the search fields.
    std::vector<ColumnField> columnFields;
    /// The fields a new entry is compared on to find a stored duplicate; empty compares every field.
    std::vector<wxString> duplicateColumns;
    FieldCheck checkField;
    /// The fields that hold numbers, typed with a point or the desktop's decimal separator and stored with a point.
    std::vector<wxString> numberColumns;
    /// The rule for the fields of a row together; none when each field stands alone.
    RowCheck checkRow;
    /// False stores new entries that equal stored ones (the lines of a quote).
    bool refusesDuplicates = true;
    /// The field holding the key of the quote the entries are lines of, whose Total follows every write of them.
    wxString parentTotalColumn;
    /// The column that numbers the rows in the order shown; rows then move up and down by it, new ones come at the end,
    /// and the control row has Move up and Move down. Empty when the rows have no order of their own.
    wxString orderColumnName;
    /// Whether the page has a row of search fields with Reset, Search and Clear; one without shows what a fixed
    /// condition selects, with a caption at the start of its control row.
    bool hasSearchRow = true;
    /// What the page says about its entries in messages and tooltips.
    PageWords words;
    /// Grid columns Delete's question names for each row, beside its ID.
    std::vector<int> deleteListColumns;
    /// Rows of other tables that go with an entry when it is deleted.
    std::vector<OwnedRows> ownedRows;
    /// Rows of other tables that name an entry by a field, offered the entry's new value when it changes.
    std::vector<NamedBy> namedBy;
    /// Grid columns that share the spare width of a wide window.
    std::vector<int> stretchColumns;
};

/// The descriptions of the program's pages; debug shows the columns that hold each row's state.
class PageDescriptions
{
public:
    static PageDescription Quotes(bool debug);
    static PageDescription Prices(bool debug);
    static PageDescription Customers(bool debug);
    /// The further lines of one quote, below the quotes.
    static PageDescription Positions(bool debug);
};
