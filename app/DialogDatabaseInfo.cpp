// Where the quotes live, shown so that a user never needs config.ini to find the file or its backups.
#include "app/DialogDatabaseInfo.h"

#include "data/TextUtil.h"
#include "ui/MessageBoxes.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace
{
// Shows prepared facts about the database as label and value lines, with buttons that open its
// folders. The dialog looks up nothing about the quotes itself: the caller fills DatabaseFacts,
// and an empty folder there leaves out its button. A click goes through Open to the opener
// function given to the constructor, which must be callable.
constexpr int BORDER = 8;
constexpr int GAP = 6;
// Long paths wrap rather than widen the dialog past the screen.
constexpr int VALUE_WRAP_WIDTH = 480;
} // namespace

DialogDatabaseInfo::DialogDatabaseInfo(wxWindow* parent, const DatabaseFacts& facts, FolderOpener opener)
    : wxDialog(parent, wxID_ANY, _("Database information")), openFolder(std::move(opener))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(CreateLines(facts), wxSizerFlags().Expand().Border(wxALL, BORDER));
    sizer->Add(CreateButtons(facts), wxSizerFlags().Expand().Border(wxALL, BORDER));
    SetSizerAndFit(sizer);
    CentreOnParent();
}

DialogDatabaseInfo::FolderOpener DialogDatabaseInfo::DefaultOpener()
{
    return [](const wxString& folder) { return wxLaunchDefaultApplication(folder); };
}

wxSizer* DialogDatabaseInfo::CreateLines(const DatabaseFacts& facts)
{
    // Gaps are 6 pixels between rows and 12 between columns; the value column takes any extra
    // width.
    auto* grid = new wxFlexGridSizer(2, GAP, 2 * GAP);
    grid->AddGrowableCol(1);
    for (const auto& [label, value] : facts.lines)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, label));
        auto* text = new wxStaticText(this, wxID_ANY, value);
        text->Wrap(VALUE_WRAP_WIDTH);
        grid->Add(text, wxSizerFlags().Expand());
    }
    return grid;
}

wxSizer* DialogDatabaseInfo::CreateButtons(const DatabaseFacts& facts)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const struct
    {
        int id;
        wxString label;
        wxString folder;
    } buttons[] = {
        {ID_OPEN_DATABASE_FOLDER, _("Open &database folder"), facts.databaseFolder},
        {ID_OPEN_BACKUP_FOLDER, _("Open &backup folder"), facts.backupFolder},
    };
    for (const auto& button : buttons)
    {
        if (button.folder.empty())
            continue;
        auto* control = new wxButton(this, button.id, button.label);
        control->SetToolTip(button.folder);
        // The backup folder appears with the first backup.
        control->Enable(wxFileName::DirExists(button.folder));
        // Copied so that the handler can own the text: the buttons array is gone by the time the
        // user clicks.
        const wxString folder = button.folder;
        control->Bind(wxEVT_BUTTON, [this, folder](wxCommandEvent&) { Open(folder); });
        row->Add(control, wxSizerFlags().Border(wxRIGHT, BORDER));
    }
    row->AddStretchSpacer(1);
    row->Add(new wxButton(this, wxID_OK, _("Close")));
    // There is no Cancel button, so Escape is tied to Close.
    SetEscapeId(wxID_OK);
    return row;
}

void DialogDatabaseInfo::Open(const wxString& folder)
{
    // The dialog stays open after a failure, so the other folder can still be tried.
    if (!openFolder(folder))
        MessageBoxes::Warn(_("The folder could not be opened:\n") + folder, _("Warning"));
}
