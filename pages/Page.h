// A page shows one database table: a control row with generated search fields above a grid of its rows.
#pragma once

#include "data/DataStore.h"
#include "data/QueryResult.h"
#include "pages/ConflictVersions.h"
#include "pages/PageGrid.h"
#include "pages/PageTypes.h"

#include <wx/grid.h>
#include <wx/sharedptr.h>
#include <wx/sizer.h>
#include <wx/containr.h>
#include <wx/window.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

class PageGridTable;
class wxItemContainer;
class wxWrapSizer;

// Tab and Shift+Tab walk the page's controls and its grid.
class Page : public wxNavigationEnabled<wxWindow>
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
    /// The selected rows, in the order the grid reports them, or the cursor's row when no row is selected.
    std::vector<int> RowsToActOn() const;
    PageGridTable* GetTable() const { return rowTable; }
    const std::vector<PageControl>& GetControls() const { return controls; }
    const std::map<wxString, SearchField>& GetSearchFields() const { return searchFields; }

    /// Appends the search labels, search controls and gap spacers of columnFields to the control row.
    void BuildSearchRow();
    /// Lays out the control row, which wraps where the page is narrow, and creates the grid's columns; runs once, after
    /// the last control is added.
    void BuildLayout();

    // Search and reset
    void CollectSearchCriteria();
    wxString BuildSearchQuery();
    /// Replaces the whole grid with the records the statement returns, as idle rows.
    void LoadQuery(const wxString& statement);
    void OnReset(wxCommandEvent& event);

    // Row states and cells
    void SetRowStatus(int row, const wxString& status, const wxString& message);
    void SetRowValues(int row, const QueryRow& record, const wxString& status, const wxString& message,
                      bool setStatus, bool clearMissing);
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
    /// Command id of OnResolveConflict.
    static constexpr int ID_RESOLVE_CONFLICT = wxID_HIGHEST + 100;
    /// Whether the cell is the key or a time stamp of a row that another user changed meanwhile.
    bool IsConflictCell(int row, int column) const;
    /// Shows the write-conflict dialog for an obsolete row, with the version stored now, and applies the user's
    /// choice; false when the row is not obsolete or the stored version cannot be read.
    bool ResolveConflict(int row);
    /// Menu command: resolves the first selected obsolete row, or the cursor's row when that one is obsolete.
    void OnResolveConflict(wxCommandEvent& event);
    /// Applies a choice to an obsolete row; stored is the version stored now, none when the quote was deleted.
    void ApplyConflictChoice(int row, ConflictChoice choice, const std::optional<QueryRow>& stored);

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
    PageGrid* grid = nullptr;
    bool insertAtTop = true;
    std::map<int, PageColumn> columnTable;
    wxSharedPtr<DataStore> dataStore;
    wxString pageName;
    wxBoxSizer* topSizer = nullptr;
    wxWrapSizer* controlRowSizer = nullptr;
    bool debugMode = false;
    bool hideStageColumn = true;
    bool hideMessageColumn = true;
    bool hideControlsColumn = true;

private:
    void BuildSearchField(const ColumnField& field);
    void BuildControlRow();
    void ConfigureGridColumns();
    void ClassifyForSave(std::vector<SaveRecord>& records);
    void WriteRecord(SaveRecord& record);
    void KeepUnreadWrite(SaveRecord& record);
    bool InsertRecord(SaveRecord& record, wxString& statement);
    wxString BuildUpdateStatement(const SaveRecord& record) const;
    bool IsDuplicate(SaveRecord& record);
    bool StoredVersionMatches(const SaveRecord& record, const QueryRow& stored) const;
    void RecordLoadedVersion(SaveRecord& record) const;
    /// Runs a select of the table's records that meet the conditions; false, after showing the error, when it fails.
    bool SelectRecords(const wxString& table, const wxString& key, const SearchCriteria& conditions, QueryResult& rows);
    SearchCriteria KeyCondition(const wxString& id) const;
    bool ReadStoredVersion(int row, std::optional<QueryRow>& stored);
    ConflictVersions CompareVersions(int row, const std::optional<QueryRow>& stored) const;
    void KeepMine(int row, const QueryRow& stored);
    void TakeTheirs(int row, const QueryRow& stored);
    void SaveMineAsNew(int row);

    PageGridTable* rowTable = nullptr;
};
