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
    /// What the page says about its entries in messages and tooltips.
    PageWords words;
    /// Grid columns Delete's question names for each row, beside its ID.
    std::vector<int> deleteListColumns;
    /// Rows of other tables that go with an entry when it is deleted.
    std::vector<OwnedRows> ownedRows;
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
};
