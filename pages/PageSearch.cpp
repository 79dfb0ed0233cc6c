// Searching: search fields to conditions, the statement, and loading its records as idle rows.
#include "pages/Page.h"

#include "constants/GeneralConstants.h"
#include "pages/GridLoadSink.h"
#include "pages/PageGridTable.h"
#include "pages/RowStateTable.h"

#include <wx/combobox.h>

#include <algorithm>

// Turns the search fields into conditions, has the data store build the statement and loads its
// records as idle rows. CollectSearchCriteria rebuilds the shared searchCriteria from the controls
// on each call, so earlier conditions do not linger. LoadQueryRows replaces the grid's content,
// and LoadQuery adds the RowsChanged call, also after a failed load.
void Page::CollectSearchCriteria()
{
    searchCriteria.clear();
    for (const auto& [columnName, field] : searchFields)
    {
        wxString value = field.entry->GetValue();
        // The box shows "-all-" in the user's language.
        if (value == wxGetTranslation(SEARCH_ALL))
            value = SEARCH_ALL;
        // A choice that stands for no restriction adds no condition, so the column is absent from
        // the criteria.
        if (std::find(SEARCH_CHOICES.begin(), SEARCH_CHOICES.end(), value) != SEARCH_CHOICES.end())
            continue;
        searchCriteria[columnName] = CriterionFor(columnName, value);
    }
}

SearchCriterion Page::CriterionFor(const wxString& columnName, const wxString& value) const
{
    return SearchCriterion{StoredForm(columnName, value), false, true};
}

SearchCriteria Page::CurrentSearchCriteria()
{
    CollectSearchCriteria();
    return searchCriteria;
}

bool Page::SetSearchFieldValue(const wxString& column, const wxString& value)
{
    const auto found = searchFields.find(column);
    if (found == searchFields.end())
        return false;
    found->second.entry->SetValue(value);
    return true;
}

wxString Page::BuildSearchQuery()
{
    CollectSearchCriteria();
    return dataStore->BuildSelect(tableName, keyColumnName, searchCriteria);
}

void Page::LoadQuery(const wxString& statement)
{
    LoadQueryRows(statement);
    RowsChanged();
}

bool Page::LoadQueryRows(const wxString& statement)
{
    // The old rows go before the query runs, so a failed one leaves the grid empty. RowsReplaced
    // is therefore called on that path too.
    RemoveAllRows();
    GridLoadSink sink(columnTable, grid->GetNumberCols(), STAGE_COLUMN, STATUS_IDLE,
                      RowStateTable::ColourIndexOfTag(STATUS_IDLE));
    if (!dataStore->ExecuteIntoOrReport(statement, sink))
    {
        RowsReplaced();
        return false;
    }
    std::vector<GridRowStore::Row> rows = sink.TakeRows();
    // Each record goes in at the top, so the last one returned ends up first.
    const size_t position = insertAtTop ? 0 : static_cast<size_t>(grid->GetNumberRows());
    if (insertAtTop)
        std::reverse(rows.begin(), rows.end());
    rowTable->InsertBuiltRows(position, std::move(rows));
    RowsReplaced();
    return true;
}

void Page::OnReset(wxCommandEvent&)
{
    for (const auto& [columnName, field] : searchFields)
    {
        if (field.kind == FIELD_CHOICE)
        {
            // The entry is held as a text entry, so the cast reaches its list side. A control
            // without one gives null, and an empty list has no item 0 to select.
            if (auto* choice = dynamic_cast<wxItemContainer*>(field.entry); choice && choice->GetCount() > 0)
                choice->SetSelection(0);
        }
        else
            field.entry->SetValue(wxString());
    }
    ReportStatus(_("Search fields reset."));
}
