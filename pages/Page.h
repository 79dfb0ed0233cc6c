// A page shows one database table: a control row with generated search fields above a grid of its rows.
#pragma once

#include "data/DataStore.h"
#include "data/QueryResult.h"
#include "pages/ConflictVersions.h"
#include "pages/PageTypes.h"

#include <wx/grid.h>
#include <wx/sharedptr.h>
#include <wx/sizer.h>
#include <wx/window.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

class ConflictResolver;
class PageGridTable;
struct RowChange;
struct RowVersions;
struct SaveOutcome;
class wxItemContainer;

class Page : public wxWindow
{
public:
    Page(wxWindow* parent, wxSharedPtr<DataStore> store, const wxString& name);
    ~Page() override;

    virtual bool CheckPage();
    /// Reads the row's key into id and checks that no referencing table still uses it.
    virtual bool IsEntryDeletable(int row, wxString& id, wxString& messages);
    /// Deletes the row's entry from the table when it is deletable.
    virtual bool DeleteEntry(int row, wxString& messages);
    bool DeleteEntryById(const wxString& id);

    /// The window of the first control registered under name; none for a spacer or an unknown name.
    wxWindow* FindControl(const wxString& name) const;
    wxGrid* GetGrid() const { return grid; }
    PageGridTable* GetTable() const { return rowTable; }
    const std::vector<PageControl>& GetControls() const { return controls; }
    const std::map<wxString, SearchField>& GetSearchFields() const { return searchFields; }

    /// Appends the search labels, search controls and gap spacers of columnFields to the control row.
    void BuildSearchRow();
    /// Lays out the control row and creates the grid's columns; runs once, after the last control is added.
    void BuildLayout();

    // Search and reset
    void CollectSearchCriteria();
    wxString BuildSearchQuery();
    /// Replaces the whole grid with the records the statement returns, as idle rows.
    void LoadQuery(const wxString& statement);
    void OnReset(wxCommandEvent& event);

    // Row states and cells
    void SetRowStatus(int row, const wxString& status, const wxString& message);
    void SetRowValues(int row, const QueryRow& record, const wxString& status, const wxString& message, bool setStatus,
                      bool clearMissing);
    void InsertNewRow();
    void CentreRowCells(int row);
    void SetColumnChoices(int column, const wxArrayString& names);
    void SetCellChoices(int row, int column, const wxArrayString& names);
    void FillChoiceControl(wxItemContainer* control, const ChoiceList& list, const wxString& firstEntry,
                           unsigned int index, bool insertEachAtTop);
    void MarkRowModified(wxGridEvent& event);
    wxString GetTrimmedCellValue(int row, int column) const;
    bool SetCellValueChecked(int row, int column, const wxString& value);
    bool IsValidRow(int row) const;
    bool IsValidCell(int row, int column) const;
    void OnGridMotion(wxMouseEvent& event);
    void OnRefreshCommand(wxCommandEvent& event);

    // Saving
    void OnSave(wxCommandEvent& event);
    bool CollectRowsForSave(std::vector<SaveRecord>& records, wxString& errorText, bool markErrors);
    bool ValidateRow(int row, SaveRecord& record, wxString& message, bool validate);
    /// Reads one record into the row; false, with the row untouched, when the read fails or finds nothing.
    bool ReloadRow(const SearchCriteria& conditions, int row, const wxString& table, const wxString& key, bool clear);

    // Clearing
    void OnClear(wxCommandEvent& event);

    // Write conflicts
    /// Whether the cell is the key or a time stamp of a row that another user changed meanwhile.
    bool IsConflictCell(int row, int column) const;
    /// Shows the write-conflict dialog for an obsolete row, with the version stored now, and applies the user's
    /// choice; false when the row is not obsolete or the stored version cannot be read.
    bool ResolveConflict(int row);
    /// Menu command: resolves the first selected obsolete row, or the cursor's row when that one is obsolete.
    void OnResolveConflict(wxCommandEvent& event);
    /// Applies a choice to an obsolete row; stored is the version stored now, none when the quote was deleted.
    void ApplyConflictChoice(int row, ConflictChoice choice, const std::optional<QueryRow>& stored);
    /// The dialog that shows a conflict and asks for the choice; without one, ResolveConflict changes nothing.
    void SetConflictChooser(const ConflictChooser& chooser) { chooseConflict = chooser; }

    // Unsaved work
    /// Grid indices, top row first, of the rows whose work is not in the database: new, modified, obsolete and
    /// error rows.
    std::vector<int> UnsavedRows() const;
    /// When rows hold unsaved work, asks "Following rows are unsaved, are you sure you want to <action>?" with
    /// their list; true when there are none or the user answered Yes. A cell being edited is committed first.
    bool ConfirmDiscardUnsaved(const wxString& action);

protected:
    // Grid columns every page has in these places.
    static constexpr int STAGE_COLUMN = 1;
    static constexpr int MESSAGE_COLUMN = 2;
    static constexpr int KEY_COLUMN = 4;
    static constexpr int FIRST_VALUE_COLUMN = 5;

    /// Empties the grid: clears every cell, then removes every row.
    void RemoveAllRows();
    /// The exact text of the row's Stage cell.
    wxString GetStage(int row) const;
    /// Whether the row's Stage cell holds one of the tags, compared without converting every row's text.
    bool StageIsOneOf(int row, const std::vector<std::string>& utf8Tags) const;

    std::vector<ColumnField> columnFields;
    TableReferences references;
    wxString tableName;
    wxString keyColumnName;
    int generatedColumnIndex = 0;
    int updatedColumnIndex = 0;
    std::vector<PageControl> controls;
    std::map<wxString, SearchField> searchFields;
    SearchCriteria searchCriteria;
    wxGrid* grid = nullptr;
    bool insertAtTop = true;
    std::map<int, PageColumn> columnTable;
    wxSharedPtr<DataStore> dataStore;
    wxString pageName;
    wxBoxSizer* topSizer = nullptr;
    wxFlexGridSizer* controlRowSizer = nullptr;
    bool debugMode = false;
    bool hideStageColumn = true;
    bool hideMessageColumn = true;
    bool hideControlsColumn = true;

private:
    void BuildSearchField(const ColumnField& field);
    void ConfigureGridColumns();
    void RecordLoadedVersion(SaveRecord& record) const;
    /// The names the row writer needs of the page's table.
    TableDescription Description() const;
    /// The database column shown in the grid column; empty when the column has none.
    wxString ColumnNameAt(int index) const;
    /// Shows what became of a record of a save in its row.
    void ApplySaveOutcome(const SaveOutcome& outcome);
    /// A written record that could not be read back: the row keeps its values, with the key and stamps written.
    void KeepUnreadWrite(const SaveOutcome& outcome);
    /// Writes a stored record into the row; clear first empties every cell after the key.
    void ShowStoredRecord(int row, const QueryRow& record, bool clear);
    /// Runs a select of the table's records that meet the conditions; false, after showing the error, when it fails.
    bool SelectRecords(const wxString& table, const wxString& key, const SearchCriteria& conditions, QueryResult& rows);
    ConflictResolver Resolver();
    RowVersions VersionsOf(int row) const;
    void ApplyRowChange(int row, const RowChange& change);

    PageGridTable* rowTable = nullptr;
    ConflictChooser chooseConflict;
};
