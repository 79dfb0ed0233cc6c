// A page built from the description of its table: the search, add, save, delete, clear and export commands every
// page shares, with hooks for what one table adds (the quotes page's prices, say).
#pragma once

#include "documents/SaveFileChooser.h"
#include "pages/Page.h"
#include "pages/PageDescription.h"
#include "pages/RowImage.h"

#include <functional>
#include <utility>
#include <vector>

class TablePage : public Page
{
public:
    TablePage(wxWindow* parent, wxSharedPtr<DataStore> store, const wxString& name, const PageDescription& description);
    ~TablePage() override;

    void OnSearch(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    /// Saves the pending rows, then tells the listener that the table may have changed.
    void OnSave(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnCellChanged(wxGridEvent& event);
    void OnCellDoubleClick(wxGridEvent& event);
    void OnCellRightClick(wxGridEvent& event);
    /// Writes every grid row, as shown, to a CSV file that the user names.
    void OnExportViewCsv(wxCommandEvent& event);
    /// Replaces the save dialog that asks where exports go.
    void SetSaveFileChooser(const SaveFileChooser::Function& chooser) { chooseSaveFile = chooser; }

    /// Called after Save or Delete may have changed the table, so that what depends on it can follow.
    void SetTableChangedListener(const std::function<void()>& listener) { tableChanged = listener; }
    /// The column of the search field that Ctrl+F goes to.
    const wxString& FirstSearchColumn() const { return firstSearchColumn; }

protected:
    /// Before a search replaces the grid, after the user agreed to lose unsaved rows.
    virtual void BeforeSearch() {}
    /// Before a new row is added, and then for the new row at the top.
    virtual void BeforeAdd() {}
    virtual void PrepareNewRow(int row);
    /// After the user changed a cell of the row.
    virtual void CellChanged(int row, int column);
    /// A double-click on a cell that is not part of a write conflict.
    virtual void CellDoubleClicked(int row, int column);

    wxString ChooseSaveFile(const wxString& title, const wxString& defaultName, const wxString& wildcard);
    /// Says in the status bar and in a box that the file was not written, and why.
    void ReportFileNotWritten(const wxString& path, const wxString& reason) const;
    /// "1 quote found." or "3 prices found." in the language of the program's texts.
    wxString EntriesFound(size_t count) const;
    /// The records Export view as CSV writes, header first: every grid row as shown. False, with the reason, when
    /// they cannot be gathered.
    virtual bool ExportRows(std::vector<std::vector<wxString>>& rows, wxString& error);

    /// The grid column the cursor goes to in a new row.
    int firstEditColumn = FIRST_VALUE_COLUMN;

private:
    void Describe(const PageDescription& description);
    void AddButton(const wxString& name, const wxString& label, wxWindowID id, const wxSize& size);
    void BuildControlRow();
    void BindHandlers();
    /// Deletes one confirmed row's entry where its state allows; true when the row is to leave the grid.
    bool DeleteConfirmedRow(int row, wxString& messages);
    /// Makes the removal of rows that held no stored entry one step of the history; a Delete that reached the
    /// database ends the history instead.
    void RecordDeletion();
    void ReportDeleted(size_t deleted, size_t kept) const;
    void NotifyTableChanged() const;
    std::vector<std::vector<wxString>> ViewRows() const;

    wxString firstSearchColumn;
    std::vector<int> deleteListColumns;
    SaveFileChooser::Function chooseSaveFile;
    std::function<void()> tableChanged;
    // What the current Delete removed from the grid alone, with each row's place and image, and whether it reached
    // the database.
    std::vector<std::pair<int, RowImage>> removedUnsaved;
    bool deletedStored = false;
};
