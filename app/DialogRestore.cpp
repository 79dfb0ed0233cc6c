// The list of backups to restore from, with a way out to any other file.
#include "app/DialogRestore.h"

#include "data/DatabaseFileCheck.h"
#include "data/TextUtil.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
constexpr int BORDER = 8;
const wxSize LIST_SIZE(560, 260);

// These values are the column indexes passed to SetItem, so their order must match the
// AppendColumn calls in FillList. DATE is 0, the column that InsertItem fills.
enum ListColumn
{
    DATE,
    TIME,
    QUOTES,
    SIZE,
    FILE_NAME
};

// A negative count stands for a file that could not be counted. It is tested before the cast,
// because -1 turned into a size_t would show as a huge number.
wxString QuoteCountText(const wxString& path)
{
    const long count = DatabaseFileCheck::CountQuotes(path);
    return count < 0 ? _("unreadable") : FormatCount(static_cast<size_t>(count));
}
} // namespace

// The backups are copied into entries, so the list rows and the pointer from Selected do not
// depend on the caller's vector. The list has to exist before FillList runs.
DialogRestore::DialogRestore(wxWindow* parent, const wxString& folder, const std::vector<BackupFile>& backups)
    : wxDialog(parent, wxID_ANY, _("Restore from backup"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      entries(backups)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const wxString heading = entries.empty() ? wxString::Format(_("There are no backups in %s."), folder)
                                             : wxString::Format(_("Backups in %s:"), folder);
    sizer->Add(new wxStaticText(this, wxID_ANY, heading), wxSizerFlags().Border(wxALL, BORDER));
    list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, LIST_SIZE, wxLC_REPORT | wxLC_SINGLE_SEL);
    FillList();
    sizer->Add(list, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, BORDER));
    sizer->Add(CreateButtons(), wxSizerFlags().Expand().Border(wxALL, BORDER));
    SetSizerAndFit(sizer);
    CentreOnParent();

    // Activating a row ends the loop directly, without the selection check in OnEnd.
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EndModal(wxID_OK); });
    Bind(wxEVT_BUTTON, &DialogRestore::OnEnd, this, wxID_OK);
    // This id is not one of the toolkit's standard ones, so the dialog would stay open on it
    // without a handler. Cancel is left to wxDialog itself.
    Bind(wxEVT_BUTTON, &DialogRestore::OnEnd, this, ID_OTHER_FILE);
}

void DialogRestore::FillList()
{
    list->AppendColumn(_("Date"));
    list->AppendColumn(_("Time"));
    list->AppendColumn(_("Quotes"), wxLIST_FORMAT_RIGHT);
    list->AppendColumn(_("Size"), wxLIST_FORMAT_RIGHT);
    list->AppendColumn(_("File"));
    // Row number and index in entries are the same, and Selected relies on that: sorting the
    // control alone would make it return the wrong backup.
    for (size_t index = 0; index < entries.size(); ++index)
    {
        const BackupFile& backup = entries[index];
        const long item = list->InsertItem(static_cast<long>(index), backup.time.Format("%Y/%m/%d"));
        list->SetItem(item, TIME, backup.time.Format("%H:%M:%S"));
        list->SetItem(item, QUOTES, QuoteCountText(backup.path));
        list->SetItem(item, SIZE, wxFileName(backup.path).GetHumanReadableSize());
        list->SetItem(item, FILE_NAME, wxFileName(backup.path).GetFullName());
    }
    for (const int column : {DATE, TIME, QUOTES, SIZE, FILE_NAME})
        list->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
    // With the first row selected from the start, Restore works without a click in the list.
    if (!entries.empty())
        list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

wxSizer* DialogRestore::CreateButtons()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(this, ID_OTHER_FILE, _("&Other file...")));
    row->AddStretchSpacer(1);
    auto* restore = new wxButton(this, wxID_OK, _("&Restore"));
    // An empty list leaves "Other file..." and Cancel as the ways out.
    restore->Enable(!entries.empty());
    row->Add(restore, wxSizerFlags().Border(wxRIGHT, BORDER));
    row->Add(new wxButton(this, wxID_CANCEL, _("Cancel")));
    SetEscapeId(wxID_CANCEL);
    return row;
}

// Returns a pointer into entries, valid as long as the dialog lives. GetNextItem gives -1 when no
// row is selected, which the range check turns into null.
const BackupFile* DialogRestore::Selected() const
{
    const long item = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (item < 0 || static_cast<size_t>(item) >= entries.size())
        return nullptr;
    return &entries[static_cast<size_t>(item)];
}

// Restore stays enabled if the user clears the selection, so wxID_OK without a selected row is
// ignored and the dialog stays open. ID_OTHER_FILE needs no selection.
void DialogRestore::OnEnd(wxCommandEvent& event)
{
    if (event.GetId() == wxID_OK && !Selected())
        return;
    EndModal(event.GetId());
}
