// A page shows one database table: a control row with generated search fields above a grid of its rows.
#pragma once

#include "data/DataStore.h"
#include "data/QueryResult.h"
#include "pages/ConflictVersions.h"
#include "pages/PageGrid.h"
#include "pages/PageTypes.h"
#include "pages/RowImage.h"

#include <wx/containr.h>
#include <wx/grid.h>
#include <wx/sharedptr.h>
#include <wx/sizer.h>
#include <wx/window.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ConflictResolver;
class PageGridTable;
class RowHistory;
struct RowChange;
struct RowVersions;
struct SaveOutcome;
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

    /// Where the page says in words what a command did; the main window shows it in its status bar.
    using StatusReporter = std::function<void(const wxString&)>;
    void SetStatusReporter(const StatusReporter& reporter) { statusReporter = reporter; }

    // Search and reset
    void CollectSearchCriteria();
    /// The conditions the search fields make now, as a search would use them.
    SearchCriteria CurrentSearchCriteria();
    /// Puts the value into the text search field of the column; false when the page has no such field.
    bool SetSearchFieldValue(const wxString& column, const wxString& value);
    wxString BuildSearchQuery();
    /// Replaces the whole grid with the records the statement returns, as idle rows, and lets what the page keeps over
    /// all rows (the quotes' totals) follow.
    void LoadQuery(const wxString& statement);
    /// Only the replacing of LoadQuery; false when the statement failed (and its error was shown).
    bool LoadQueryRows(const wxString& statement);
    void OnReset(wxCommandEvent& event);

    // Row states and cells
    void SetRowStatus(int row, const wxString& status, const wxString& message);
    void SetRowValues(int row, const QueryRow& record, const wxString& status, const wxString& message, bool setStatus,
                      bool clearMissing);
    /// Adds an empty new row, at the top or, for rows in an order of their own, at the end; its place, or -1 when the
    /// grid took no row.
    int InsertNewRow();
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
    /// Saves the rows that hold unsaved work, or only those of them listed in onlyRows, with Save's checks, messages
    /// and conflicts.
    void SaveRows(const std::vector<int>* onlyRows);
    bool CollectRowsForSave(std::vector<SaveRecord>& records, wxString& errorText, bool markErrors,
                            const std::vector<int>* onlyRows = nullptr);
    bool ValidateRow(int row, SaveRecord& record, wxString& message, bool validate);
    /// Reads one record into the row; false, with the row untouched, when the read fails or finds nothing.
    bool ReloadRow(const SearchCriteria& conditions, int row, const wxString& table, const wxString& key, bool clear);

    // Clearing
    void OnClear(wxCommandEvent& event);

    // Write conflicts
    /// Whether the cell is the key or a time stamp of a row in conflict with another user's change.
    bool IsConflictCell(int row, int column) const;
    /// Whether another user changed or deleted the row's quote meanwhile: an obsolete row, or an error row whose save
    /// found its quote gone.
    bool IsInConflict(int row) const;
    /// Whether the row's last save found its quote deleted by another user.
    bool IsDeletedMeanwhile(int row) const;
    /// Shows the write-conflict dialog for a row in conflict, with the version stored now, and applies the user's
    /// choice; false when the row is not in conflict or the stored version cannot be read.
    bool ResolveConflict(int row);
    /// Menu command: resolves the first selected row in conflict, or the cursor's row when that one is; each row is
    /// tried once.
    void OnResolveConflict(wxCommandEvent& event);
    /// Applies a choice to a row in conflict; stored is the version stored now, none when the quote was deleted.
    void ApplyConflictChoice(int row, ConflictChoice choice, const std::optional<QueryRow>& stored);
    /// The dialog that shows a conflict and asks for the choice; without one, ResolveConflict changes nothing.
    void SetConflictChooser(const ConflictChooser& chooser) { chooseConflict = chooser; }

    // Unsaved work
    /// Grid indices, top row first, of the rows whose work is not in the database: new, modified, obsolete and
    /// error rows.
    std::vector<int> UnsavedRows() const;
    /// When rows hold unsaved work, asks the question ("Following rows are unsaved, are you sure you want to …?") with
    /// their list, those of the inner pages under their headings; true when there are none or the user answered Yes.
    /// A cell being edited is committed first.
    bool ConfirmDiscardUnsaved(const wxString& question);
    /// Whether the page or an inner page has unsaved rows or a cell being edited.
    bool HoldsUnsavedWork() const;
    /// Pages shown inside this one (a quote's positions below the quotes), whose unsaved rows this page's questions
    /// include.
    virtual std::vector<Page*> InnerPages() const { return {}; }
    /// What the unsaved rows of an inner page are listed under in the question of the page around it.
    virtual wxString UnsavedRowsHeading() const { return wxString(); }

    // Sorting
    /// A click on a column's label: sorts the rows by that column, the other way round when the rows are sorted by
    /// it already, and marks the column; the row state columns are not sorted.
    void OnColumnSort(wxGridEvent& event);
    /// Puts the rows in the order of the column (numbers as numbers, texts as the user's language sorts them, time
    /// stamps as times), rows that hold unsaved work on top in their order; cursor and selection stay on their rows.
    /// One step of the history.
    void SortRows(int column, bool ascending);

    // Undo
    /// The page's own history of unsaved changes, which the Edit menu undoes and redoes.
    RowHistory& GetHistory() const { return *history; }
    /// The row as it was before the user's cell edit that the cell-changed event reports.
    RowImage RowBeforeEdit(const wxGridEvent& event) const;
    /// Records the user's cell edit, and what followed from it in the row, as one step named after the column.
    void RecordCellEdit(const wxGridEvent& event, const RowImage& before);
    /// Whether the row is a stored quote with changes that Revert row can drop.
    bool CanRevertRow(int row) const;
    /// Whether Revert row applies to any of the rows to act on.
    bool CanRevertRows() const;
    /// Shows each row to act on that can be reverted as the database stores it now, in one undoable step.
    void OnRevertRow(wxCommandEvent& event);

protected:
    // Grid columns every page has in these places.
    static constexpr int STAGE_COLUMN = 1;
    static constexpr int MESSAGE_COLUMN = 2;
    static constexpr int KEY_COLUMN = 4;
    static constexpr int FIRST_VALUE_COLUMN = 5;

    /// Empties the grid: clears every cell, then removes every row.
    void RemoveAllRows();
    /// Says what the last command did; empty text clears what an earlier one said.
    void ReportStatus(const wxString& text) const;
    /// Selects exactly the rows (grid indices) a box lists and scrolls the first of them into view, since the grid
    /// shows no row numbers; the cursor goes to the first of them unless keepCursor.
    void SelectListedRows(std::vector<int> rows, bool keepCursor = false);
    /// Shows a value in the row's cell without making it a change of the row: one the database stores now (a Total
    /// it wrote with another write) or one worked out from the row (a line's amount).
    void ShowStoredValue(int row, int column, const wxString& value);
    /// Whether the row's write is stored but could not be read back; such a row holds no unsaved work.
    bool IsSavedButNotReadBack(int row) const;
    /// Takes the rows whose entries Delete has deleted out of the grid, all in one pass. Called before any box shows,
    /// so that the grid behind it never shows an entry that is gone.
    void RemoveDeletedRows();
    /// Runs a statement of Delete; on failure the rows deleted so far leave the grid before the error's box shows.
    bool RunDeleteStatement(const wxString& statement, QueryResult& rows);

    /// The names the row writer needs of the page's table.
    TableDescription Description() const;

    /// A typed value in the form the field stores: a number with a point, whatever the desktop's decimal separator.
    wxString StoredForm(const wxString& columnName, const wxString& typed) const;
    /// Puts a number just typed in the desktop's format into the cell in the form it is stored in; false when that is
    /// the value the cell held before, so that nothing changed.
    bool TakeStoredForm(int row, int column, const wxString& oldValue);
    /// The condition a search field's value makes: a substring of the column's text unless the page says otherwise.
    virtual SearchCriterion CriterionFor(const wxString& columnName, const wxString& value) const;
    /// A tooltip the page has for a cell beyond the row's state and a cut text; empty when none.
    virtual wxString CellTip(int, int) const { return wxString(); }
    /// After a search, save, delete, clear, revert, conflict choice or step of the history changed the rows shown.
    virtual void RowsChanged() {}
    /// After the grid was filled anew from the database, once the user agreed to lose what it held.
    virtual void RowsReplaced() {}
    /// After a row's cells were set from a stored version or a conflict choice, so that the page's derived cells
    /// follow.
    virtual void RowValuesChanged(int) {}

    /// The exact text of the row's Stage cell.
    wxString GetStage(int row) const;
    /// Whether the row's Stage cell holds one of the tags, compared without converting every row's text.
    bool StageIsOneOf(int row, const std::vector<std::string>& utf8Tags) const;

    std::vector<ColumnField> columnFields;
    TableReferences references;
    /// Columns whose values the page derives from other columns (a price from material and size), and how it
    /// derives them for a row; a merge of two users' changes takes neither side's value for them.
    std::vector<int> derivedColumns;
    std::function<void(int row)> deriveValues;
    /// Brings the cells the page shows as a result of the row's fields and its stored version (a quote's total) up to
    /// date after a change the page applied to the row as a whole, such as a conflict choice.
    std::function<void(int row)> followValues;
    /// The fields a new entry is compared on to find a stored duplicate; empty compares every field.
    std::vector<wxString> duplicateColumns;
    /// Rows of other tables that go with an entry when it is deleted.
    std::vector<OwnedRows> ownedRows;
    std::vector<NamedBy> namedBy;
    /// The page's own rule for the values of its fields, beyond being given and not too long.
    FieldCheck checkField;
    /// The fields that hold numbers; what is typed there is stored with a point for the desktop's decimal separator.
    std::vector<wxString> numberColumns;
    /// The page's rule for the fields of a row together.
    RowCheck checkRow;
    /// False stores new entries that equal stored ones.
    bool refusesDuplicates = true;
    /// The field holding the key of the quote the entries are lines of, whose Total follows every write; empty if none.
    wxString parentTotalColumn;
    /// The grid column that numbers the rows in the order shown (a quote's lines); -1 when the rows have no order of
    /// their own. Rows so numbered are added at the end and never sorted by a column's label.
    int orderColumnIndex = -1;
    /// What the page says about its entries.
    PageWords words;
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
    // Rows whose entries Delete has deleted, still to leave the grid, and all that left during the current Delete.
    std::vector<int> rowsToRemove;
    std::vector<int> rowsRemoved;

private:
    void BuildSearchField(const ColumnField& field);
    void BuildControlRow();
    void ConfigureGridColumns();
    /// Moves the columns that name another to be shown after it there, keeping every column's index.
    void ShowColumnsInOrder();
    /// Says how many of the records were saved, and how many not.
    void ReportSaved(const std::vector<SaveRecord>& records) const;
    std::vector<int> RowsThatFailedValidation(const std::vector<SaveRecord>& records) const;
    /// One box naming each row this save could not write, with the reason its row shows.
    void ShowSaveErrors(const std::vector<SaveRecord>& records);
    /// One box for the rows this save found changed by another user, which are then selected.
    void ShowWriteConflicts(const std::vector<SaveRecord>& records);
    /// Deletes the stored entry of a row only in the version the row was loaded with; an entry changed meanwhile
    /// is kept, its row marked obsolete and listed in messages. True when the entry is gone.
    bool DeleteLoadedVersion(int row, const wxString& id, wxString& messages);
    void RecordLoadedVersion(SaveRecord& record) const;
    /// The label, in the user's language, of the grid column that shows the database column.
    wxString LabelOf(const wxString& columnName) const;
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

    /// For each stored record about to be written with a new value of a field other rows name it by, asks whether
    /// those rows take it too; false when the user closed a question or the rows could not be counted (nothing is to
    /// be written then).
    bool OfferValuesAlong(std::vector<SaveRecord>& records);
    /// How many rows of the other table name the entry by the value; false, after the error was shown, when unknown.
    bool CountNamingRows(const NamedBy& named, const wxString& value, size_t& count);

    /// Records an applied conflict choice as an undoable step.
    void RecordConflictChoice(int row, ConflictChoice choice, const RowImage& before, int rowsBefore);
    /// RowsChanged once the steps of the history taken in a row are all done, not once for each of them.
    void RowsChangedAfterSteps();

    PageGridTable* rowTable = nullptr;
    std::unique_ptr<RowHistory> history;
    bool rowsChangePending = false;
    ConflictChooser chooseConflict;
    StatusReporter statusReporter;
};
