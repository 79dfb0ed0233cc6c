// The quotes, prices and customers pages and the positions of a quote as descriptions of their tables.
#include "pages/PageDescription.h"

#include "constants/CustomersColumns.h"
#include "constants/PositionsColumns.h"
#include "constants/PricesColumns.h"
#include "constants/QuotesColumns.h"
#include "data/FieldChecks.h"
#include "data/QueryResult.h"

namespace
{
// Builds the PageDescription of each of four tables: its columns, checks, texts and the rows tied
// to it. Each builder starts from Table, then fills columnFields in grid order with five leading
// columns, the table's own, and the time stamps and Status. A place in that list is a grid column
// number, so the own columns start at 5, and the bare numbers in deleteListColumns and
// stretchColumns depend on the order of these calls. Debug decides only whether state columns are
// hidden, not whether they are in the list.
ColumnField Column(const wxString& name, const wxString& label, int width, bool readOnly, bool hidden)
{
    ColumnField field;
    field.columnName = name;
    field.gridLabel = label;
    field.width = width;
    field.readOnly = readOnly;
    field.hidden = hidden;
    return field;
}

// Works on its own copy of the field and adds the search settings to what Column filled in. The
// search field takes over the grid label.
ColumnField SearchableColumn(ColumnField field, int kind, const wxSize& fieldSize)
{
    field.searchLabel = field.gridLabel;
    field.searchable = true;
    field.labelSize = wxDefaultSize;
    field.fieldSize = fieldSize;
    field.fieldKind = kind;
    return field;
}

// An editable, visible column with a text search field. The two widths are separate: 160 and 120
// for a price's Material make a grid column of 160 and a search field of 120, whose height of -1
// is left to wxWidgets.
ColumnField TextSearch(const wxString& name, const wxString& label, int width, int fieldWidth)
{
    return SearchableColumn(Column(name, label, width, false, false), FIELD_TEXT, wxSize(fieldWidth, -1));
}

/// The row marker, the three columns of the row's state and the key, which every page starts with.
std::vector<ColumnField> LeadingColumns(const wxString& keyColumn, bool debug)
{
    // These are grid columns 0 to 4, with the key at 4. Hidden ones keep their place, so column
    // numbers are the same with and without debug.
    std::vector<ColumnField> fields = {
        Column(COLUMN_INDICATOR, "", 5, true, false),
        Column(COLUMN_STAGE, wxTRANSLATE("Stage"), 60, true, !debug),
        Column(COLUMN_MESSAGE, wxTRANSLATE("Message"), 50, true, !debug),
        Column(COLUMN_CONTROLS, wxTRANSLATE("Controls"), 60, true, !debug),
        Column(keyColumn, wxTRANSLATE("ID"), 30, true, false),
    };
    // Reaches the key only while it is the last entry above. It gets a search label without
    // passing through SearchableColumn, so searchable and the field sizes are left as ColumnField
    // sets them.
    fields.back().searchLabel = wxTRANSLATE("ID");
    return fields;
}

/// The two time stamps and the Status column, which every page ends with.
void AppendTrailingColumns(std::vector<ColumnField>& fields, bool debug)
{
    fields.push_back(Column(COLUMN_DATETIME_GENERATED, wxTRANSLATE("Generated"), 150, true, false));
    fields.push_back(Column(COLUMN_DATETIME_UPDATED, wxTRANSLATE("Updated"), 150, true, false));
    // Status has to be the last entry when the loop below marks fields.size() - 1, so a page adds
    // further columns only after this call, as the quotes and positions do.
    fields.push_back(Column(COLUMN_STATUS, wxTRANSLATE("Status"), 120, true, !debug));
    // The row marker and the debug columns keep their widths; the user may widen the entry's own columns.
    for (const size_t column : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, fields.size() - 1})
        fields[column].fixedWidth = true;
}

// Finds the time stamps by name in the map, whose keys are grid column numbers. These must agree
// with the places in columnFields, which the caller fills separately: for prices, five leading and
// three own columns put Generated at 8 and Updated at 9. A stamp that is not in the map leaves its
// index at 0.
PageDescription Table(const wxString& table, const wxString& key, const std::map<int, PageColumn>& columnTable)
{
    PageDescription description;
    description.tableName = table;
    description.keyColumnName = key;
    description.columnTable = columnTable;
    for (const auto& [index, column] : columnTable)
    {
        if (column.columnName == COLUMN_DATETIME_GENERATED)
            description.generatedColumnIndex = index;
        else if (column.columnName == COLUMN_DATETIME_UPDATED)
            description.updatedColumnIndex = index;
    }
    return description;
}
} // namespace

// Name is column 5, Customer 6, Material 7, Size 8 and Price 9; Generated, Updated and Status
// follow at 10 to 12, Qty and Total at 13 and 14. No words are set, so the defaults of PageWords
// stand.
PageDescription PageDescriptions::Quotes(bool debug)
{
    PageDescription description = Table(TABLE_QUOTES, COLUMN_QID, QUOTES_COLUMN_TABLE);
    description.references = QUOTES_REFERENCES;
    description.columnFields = LeadingColumns(COLUMN_QID, debug);
    for (const ColumnField& field : {
             TextSearch(COLUMN_NAME, wxTRANSLATE("Name"), 200, 200),
             TextSearch(COLUMN_CUSTOMER, wxTRANSLATE("Customer"), 250, 200),
             SearchableColumn(Column(COLUMN_MATERIAL, wxTRANSLATE("Material"), 80, false, false), FIELD_CHOICE,
                              wxSize(50, -1)),
             SearchableColumn(Column(COLUMN_SIZE, wxTRANSLATE("Size"), 80, false, false), FIELD_CHOICE, wxSize(50, -1)),
             SearchableColumn(Column(COLUMN_PRICE, wxTRANSLATE("Price"), 70, true, false), FIELD_TEXT, wxSize(80, -1)),
         })
        description.columnFields.push_back(field);
    AppendTrailingColumns(description.columnFields, debug);
    // A quote's stage is the user's to set and to search by.
    ColumnField status =
        SearchableColumn(Column(COLUMN_STATUS, wxTRANSLATE("Status"), 110, false, false), FIELD_CHOICE, wxSize(90, -1));
    // Replaces the Status entry just appended, which must still be the last one, so this comes
    // before Qty and Total are pushed. The new entry is editable and shown without debug too, and
    // the old one's fixedWidth mark goes with it.
    description.columnFields.back() = status;
    ColumnField quantity = Column(COLUMN_QUANTITY, wxTRANSLATE("Qty"), 45, false, false);
    // Qty is appended and only names its neighbour here; inserting it beside Size would renumber
    // Price, the time stamps and Status.
    quantity.showAfter = COLUMN_SIZE;
    ColumnField total = Column(COLUMN_TOTAL, wxTRANSLATE("Total"), 90, true, false);
    total.showAfter = COLUMN_PRICE;
    description.columnFields.push_back(quantity);
    description.columnFields.push_back(total);
    description.duplicateColumns = QUOTES_DUPLICATE_COLUMNS;
    // An empty text means no problem, so columns without a rule pass.
    description.checkField = [](const wxString& column, const wxString& value)
    { return column == COLUMN_QUANTITY ? FieldChecks::QuantityProblem(value) : wxString(); };
    description.numberColumns = {COLUMN_PRICE, COLUMN_QUANTITY};
    description.deleteListColumns = {5};
    // A position belongs to the quote whose key it holds in COLUMN_POSITION_QUOTE.
    description.ownedRows = {
        OwnedRows{TABLE_POSITIONS, COLUMN_POSITION_QUOTE, PLURAL_TEXT("and its %s position", "and its %s positions")}};
    description.stretchColumns = {5, 6};
    return description;
}

// Material, Size and Price are columns 5, 6 and 7. Material and Size are searched as text here,
// while the quotes page offers them as choices.
PageDescription PageDescriptions::Prices(bool debug)
{
    PageDescription description = Table(TABLE_PRICES, COLUMN_PID, PRICES_COLUMN_TABLE);
    description.columnFields = LeadingColumns(COLUMN_PID, debug);
    for (const ColumnField& field : {
             TextSearch(COLUMN_MATERIAL, wxTRANSLATE("Material"), 160, 120),
             TextSearch(COLUMN_SIZE, wxTRANSLATE("Size"), 100, 80),
             TextSearch(COLUMN_PRICE, wxTRANSLATE("Price"), 100, 80),
         })
        description.columnFields.push_back(field);
    AppendTrailingColumns(description.columnFields, debug);
    description.duplicateColumns = PRICES_DUPLICATE_COLUMNS;
    description.checkField = [](const wxString& column, const wxString& value)
    { return column == COLUMN_PRICE ? FieldChecks::PriceProblem(value) : wxString(); };
    description.numberColumns = {COLUMN_PRICE};
    // The texts are matched to the members of PageWords by position, so their order matters.
    // wxTRANSLATE only marks a literal for the message catalogue; what is stored here is still
    // untranslated.
    description.words = PageWords{wxTRANSLATE("Search prices"),
                                  wxTRANSLATE("Clear prices view"),
                                  wxTRANSLATE("Add a new price entry"),
                                  wxTRANSLATE("Delete selected prices"),
                                  wxTRANSLATE("No prices found."),
                                  PLURAL_TEXT("%s price found.", "%s prices found."),
                                  wxTRANSLATE("New price added at the top."),
                                  PLURAL_TEXT("%s price saved.", "%s prices saved."),
                                  PLURAL_TEXT("%s price deleted.", "%s prices deleted."),
                                  wxTRANSLATE("Another user changed these prices after you loaded them; they were not "
                                              "saved:\n"),
                                  wxTRANSLATE("The stored price could not be read, so nothing was saved."),
                                  wxTRANSLATE("Not saved: stored price ID %s is for the same material and size (%s).")};
    description.deleteListColumns = {5, 6};
    description.stretchColumns = {5};
    return description;
}

// Name, Address, Email and Phone are columns 5 to 8, which puts Generated at 9, Updated at 10 and
// Status at 11.
PageDescription PageDescriptions::Customers(bool debug)
{
    PageDescription description = Table(TABLE_CUSTOMERS, COLUMN_CID, CUSTOMERS_COLUMN_TABLE);
    description.columnFields = LeadingColumns(COLUMN_CID, debug);
    for (const ColumnField& field : {
             TextSearch(COLUMN_NAME, wxTRANSLATE("Name"), 200, 160),
             TextSearch(COLUMN_ADDRESS, wxTRANSLATE("Address"), 300, 200),
             TextSearch(COLUMN_EMAIL, wxTRANSLATE("Email"), 200, 160),
             TextSearch(COLUMN_PHONE, wxTRANSLATE("Phone"), 130, 110),
         })
        description.columnFields.push_back(field);
    AppendTrailingColumns(description.columnFields, debug);
    description.duplicateColumns = CUSTOMERS_DUPLICATE_COLUMNS;
    // Quotes hold a customer's name in their Customer column, so a changed Name would no longer
    // match them unless they are renamed as well.
    description.namedBy = {
        {COLUMN_NAME, TABLE_QUOTES, COLUMN_CUSTOMER, COLUMN_DATETIME_UPDATED,
         PLURAL_TEXT("Also rename it in the %s quote of %s?", "Also rename it in the %s quotes of %s?"),
         wxTRANSLATE("Rename customer")}};
    description.checkField = [](const wxString& column, const wxString& value)
    { return column == COLUMN_EMAIL ? FieldChecks::EmailProblem(value) : wxString(); };
    description.words = PageWords{wxTRANSLATE("Search customers"),
                                  wxTRANSLATE("Clear customers view"),
                                  wxTRANSLATE("Add a new customer entry"),
                                  wxTRANSLATE("Delete selected customers"),
                                  wxTRANSLATE("No customers found."),
                                  PLURAL_TEXT("%s customer found.", "%s customers found."),
                                  wxTRANSLATE("New customer added at the top."),
                                  PLURAL_TEXT("%s customer saved.", "%s customers saved."),
                                  PLURAL_TEXT("%s customer deleted.", "%s customers deleted."),
                                  wxTRANSLATE("Another user changed these customers after you loaded them; they were "
                                              "not saved:\n"),
                                  wxTRANSLATE("The stored customer could not be read, so nothing was saved."),
                                  wxTRANSLATE("Not saved: stored customer ID %s has the same name (%s).")};
    description.deleteListColumns = {5};
    description.stretchColumns = {5, 6};
    return description;
}

// The own columns run from Pos at 5 to Amount at 11. They are made with Column alone, so none gets
// a search field, in line with hasSearchRow being false.
PageDescription PageDescriptions::Positions(bool debug)
{
    PageDescription description = Table(TABLE_POSITIONS, COLUMN_POSID, POSITIONS_COLUMN_TABLE);
    description.columnFields = LeadingColumns(COLUMN_POSID, debug);
    for (const ColumnField& field : {
             Column(COLUMN_POSITION, wxTRANSLATE("Pos"), 40, true, false),
             Column(COLUMN_DESCRIPTION, wxTRANSLATE("Description"), 250, false, false),
             Column(COLUMN_MATERIAL, wxTRANSLATE("Material"), 80, false, false),
             Column(COLUMN_SIZE, wxTRANSLATE("Size"), 60, false, false),
             Column(COLUMN_QUANTITY, wxTRANSLATE("Qty"), 45, false, false),
             Column(COLUMN_PRICE, wxTRANSLATE("Unit price"), 80, false, false),
             Column(COLUMN_AMOUNT, wxTRANSLATE("Amount"), 90, true, false),
         })
        description.columnFields.push_back(field);
    AppendTrailingColumns(description.columnFields, debug);
    // Added after the trailing columns, at 15, so that Status was last when the fixed widths were
    // set. It ties the line to its quote and stays hidden even with debug.
    description.columnFields.push_back(Column(COLUMN_POSITION_QUOTE, wxTRANSLATE("Quote ID"), 50, true, true));
    description.checkField = [](const wxString& column, const wxString& value)
    {
        if (column == COLUMN_QUANTITY)
            return FieldChecks::QuantityProblem(value);
        return column == COLUMN_PRICE ? FieldChecks::UnitPriceProblem(value) : wxString();
    };
    description.numberColumns = {COLUMN_PRICE, COLUMN_QUANTITY};
    // Material and size are judged together, which checkField cannot do as it sees one value at a
    // time. The pair names Material whichever of the two is at fault, so only its text tells
    // whether there is a problem.
    description.checkRow = [](const std::map<wxString, wxString>& values)
    {
        return std::pair(COLUMN_MATERIAL, FieldChecks::MaterialAndSizeProblem(ValueOr(values, COLUMN_MATERIAL),
                                                                              ValueOr(values, COLUMN_SIZE)));
    };
    // Two lines of the same panel, or two discounts, are a quote's own business.
    description.refusesDuplicates = false;
    description.parentTotalColumn = COLUMN_POSITION_QUOTE;
    // The rows are numbered by moving them, which is why Pos is read-only in the grid.
    description.orderColumnName = COLUMN_POSITION;
    description.hasSearchRow = false;
    // Ends one text earlier than the lists for prices and customers: the message about a stored
    // duplicate is left out, as duplicates are not refused here.
    description.words = PageWords{wxTRANSLATE("Search quotes"),
                                  wxTRANSLATE("Clear quotes view"),
                                  wxTRANSLATE("Add a position to the quote under the cursor"),
                                  wxTRANSLATE("Delete selected positions"),
                                  wxTRANSLATE("No positions found."),
                                  PLURAL_TEXT("%s position found.", "%s positions found."),
                                  wxTRANSLATE("New position added at the end."),
                                  PLURAL_TEXT("%s position saved.", "%s positions saved."),
                                  PLURAL_TEXT("%s position deleted.", "%s positions deleted."),
                                  wxTRANSLATE("Another user changed these positions after you loaded them; they were "
                                              "not saved:\n"),
                                  wxTRANSLATE("The stored position could not be read, so nothing was saved.")};
    // Column 6 is Description; 5, the first own column, is only the line's number here.
    description.deleteListColumns = {6};
    description.stretchColumns = {6};
    return description;
}
