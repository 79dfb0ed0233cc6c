// A page built from the description of its table: the search, add, save, delete, clear and export commands every
// page shares, with hooks for what one table adds (the quotes page's prices, say).
#pragma once

#include "documents/SaveFileChooser.h"
#include "pages/Page.h"
#include "pages/PageDescription.h"
#include "pages/RowImage.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

class TablePage : public Page
{
public:
    TablePage(wxWindow* parent, wxSharedPtr<DataStore> store, const wxString& name, const PageDescription& description);
    ~TablePage() override;

    void OnSearch(wxCommandEvent& event);
    /// The first time the page is shown: searches with the search fields as they are, unless the grid has rows; says
    /// in the status bar what it found unless quiet.
    void LoadOnFirstShow(bool quiet = false);
    void OnAdd(wxCommandEvent& event);
    /// Saves the pending rows, then tells the listener that the table may have changed.
    void OnSave(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    /// Moves the row under the cursor one place up or down among the rows in an order of their own, taking the place
    /// number of the row it changes places with; both rows then hold unsaved changes. One step of the history.
    void OnMoveUp(wxCommandEvent& event);
    void OnMoveDown(wxCommandEvent& event);
    void OnCellChanged(wxGridEvent& event);
    void OnCellDoubleClick(wxGridEvent& event);
    void OnCellRightClick(wxGridEvent& event);
    /// Writes every grid row, as shown, to a CSV file that the user names.
    void OnExportViewCsv(wxCommandEvent& event);
    /// Replaces the save dialog that asks where exports go.
    void SetSaveFileChooser(const SaveFileChooser::Function& chooser) { chooseSaveFile = chooser; }

    /// Called after Save or Delete may have changed the table, so that what depends on it can follow.
    void SetTableChangedListener(const std::function<void()>& listener) { tableChanged = listener; }
    /// Names the key that runs the button's command after the button's tooltip, "Save changes (Ctrl+S)".
    void NameShortcut(wxWindowID id, const wxString& shortcut);
    /// The column of the search field that Ctrl+F goes to.
    const wxString& FirstSearchColumn() const { return firstSearchColumn; }

protected:
    /// Before a search replaces the grid, after the user agreed to lose unsaved rows.
    virtual void BeforeSearch() {}
    /// Before a new row is added, and then for the new row.
    virtual void BeforeAdd() {}
    virtual void PrepareNewRow(int row);
    /// Whether Add may add a row now; a page that refuses says why in the status bar.
    virtual bool AddAllowed() { return true; }
    /// Whether the user may open the cell's editor; a page that refuses says why in the status bar. A read-only row
    /// is never edited.
    virtual bool CanEditCell(int row, int column);
    /// After the user changed a cell of the row.
    virtual void CellChanged(int row, int column);
    /// A double-click on a cell that is not part of a write conflict.
    virtual void CellDoubleClicked(int row, int column);

    /// Gives the button the tooltip, followed by its shortcut when it has one.
    void SetButtonTip(wxWindowID id, const wxString& tip);
    wxString ChooseSaveFile(const wxString& title, const wxString& defaultName, const wxString& wildcard);
    /// Says in the status bar and in a box that the file was not written, and why.
    void ReportFileNotWritten(const wxString& path, const wxString& reason) const;
    /// "1 quote found." or "3 prices found." in the language of the program's texts.
    wxString EntriesFound(size_t count) const;
    /// The records Export view as CSV writes, header first: every grid row as shown. False, with the reason, when
    /// they cannot be gathered.
    virtual bool ExportRows(std::vector<std::vector<wxString>>& rows, wxString& error);

    /// For each table of rows that entries own, the number each entry owns, by key.
    using OwnedCounts = std::vector<std::map<wxString, size_t>>;
    /// Counts the rows that the entries of the rows own; false, after the error was shown, when that failed.
    bool CountOwnedRows(const std::vector<int>& rows, OwnedCounts& counts);
    /// A row as a question lists it: "(Row: 2, ID: 17): Name: \"Kitchen\" and its 3 positions".
    wxString ListedRow(int row, const OwnedCounts& counts) const;
    /// Delete's question about the rows: stored ones leave the database, rows never saved only the list.
    wxString DeleteQuestion(const std::vector<int>& rows, const OwnedCounts& owned) const;
    /// Tells the listener that the table may have changed.
    void NotifyTableChanged() const;

    /// The grid column the cursor goes to in a new row.
    int firstEditColumn = FIRST_VALUE_COLUMN;

private:
    void Describe(const PageDescription& description);
    void AddButton(const wxString& name, const wxString& label, wxWindowID id, const wxSize& size);
    void BuildControlRow(bool withSearch, bool withMoves);
    void OnEditorShown(wxGridEvent& event);
    /// Whether the row may change its place: a row of the page's own that saving writes or an edit marks modified.
    bool IsMovable(int row) const;
    void MoveCursorRow(int offset);
    void BindHandlers();
    /// Fills the grid from the database by the search fields and says in the status bar what it found unless quiet.
    void Search(bool quiet = false);
    /// Says in the status bar what the search found, or that it failed.
    void ReportSearch(bool loaded);
    /// Deletes one confirmed row's entry where its state allows; true when the row is to leave the grid.
    bool DeleteConfirmedRow(int row, wxString& messages);
    /// Makes the removal of rows that held no stored entry one step of the history; a Delete that reached the
    /// database ends the history instead.
    void RecordDeletion();
    void ReportDeleted(size_t deleted, size_t kept) const;
    std::vector<std::vector<wxString>> ViewRows() const;

    wxString firstSearchColumn;
    std::map<wxWindowID, wxString> buttonTips;
    std::map<wxWindowID, wxString> shortcuts;
    std::vector<int> deleteListColumns;
    SaveFileChooser::Function chooseSaveFile;
    std::function<void()> tableChanged;
    // What the current Delete removed from the grid alone, with each row's place and image, and whether it reached
    // the database.
    std::vector<std::pair<int, RowImage>> removedUnsaved;
    bool deletedStored = false;
    bool shownOnce = false;
};
