// The write-conflict dialog: one line per field with the three versions side by side, differing fields highlighted.
#include "app/DialogConflict.h"

#include "app/DialogSupport.h"
#include "constants/GeneralConstants.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <array>

namespace
{
// Shows a write conflict as a table of field versions and returns the user's decision as a
// ConflictChoice. One button table drives the dialog: CreateButtons makes a button for each choice
// that OffersChoice allows, OnChoice ends the modal loop with the clicked button's id, and
// ChoiceOf turns that id back into the choice. CreateCell draws the table's cells, with a Look
// that says how much a value should stand out. The dialog changes no data itself; acting on the
// choice is left to the caller of Ask.
constexpr int GAP = 6;
constexpr size_t SHOWN_LENGTH = 60;

struct ChoiceButton
{
    ConflictChoice choice;
    wxWindowID id;
    const char* label;
};

// Buttons appear in this order from left to right, whatever their ids. The ids must differ, since
// ChoiceOf finds the choice by id alone, and they lie above wxID_HIGHEST to keep clear of the
// stock ones. Cancel uses the stock wxID_CANCEL, so Escape and the close box lead to it too.
const std::array<ChoiceButton, 6> CHOICE_BUTTONS = {{
    {ConflictChoice::KeepBoth, wxID_HIGHEST + 5, wxTRANSLATE("Keep both changes")},
    {ConflictChoice::KeepMine, wxID_HIGHEST + 1, wxTRANSLATE("Keep mine")},
    {ConflictChoice::TakeTheirs, wxID_HIGHEST + 2, wxTRANSLATE("Take theirs")},
    {ConflictChoice::SaveAsNew, wxID_HIGHEST + 3, wxTRANSLATE("Save mine as a new quote")},
    {ConflictChoice::DiscardMine, wxID_HIGHEST + 4, wxTRANSLATE("Discard mine")},
    {ConflictChoice::Cancel, wxID_CANCEL, wxTRANSLATE("Cancel")},
}};

// Heading is bold, Greyed uses the system's grey text colour, Highlighted is bold on a coloured
// panel and Overlapping is bold red.
enum class Look
{
    Plain,
    Heading,
    Greyed,
    Highlighted,
    Overlapping // a field both users changed
};

// Fields may be long; the dialog shows their beginning and the whole text as a tooltip.
wxString Shortened(const wxString& text)
{
    // One place is kept for the closing mark: a text of 60 characters is returned whole, one of 61
    // becomes its first 59 and the mark, again 60.
    return text.length() > SHOWN_LENGTH ? text.Left(SHOWN_LENGTH - 1) + wxString::FromUTF8("\xE2\x80\xA6") : text;
}

// A highlighted text sits on a panel of its own, since a static text does not paint its own background everywhere.
wxWindow* CreateCell(wxWindow* parent, const wxString& text, Look look)
{
    wxWindow* holder = parent;
    if (look == Look::Highlighted)
    {
        holder = new wxPanel(parent, wxID_ANY);
        holder->SetBackgroundColour(COLOUR_OBSOLETE);
    }
    // Values are shown as typed: an "&" in them is no mnemonic.
    const wxString shown = Shortened(text);
    // Escaped after shortening, because escaping doubles each "&": done earlier, it would count
    // towards the length and the cut could split a pair.
    auto* label = new wxStaticText(holder, wxID_ANY, wxControl::EscapeMnemonics(shown));
    if (shown != text)
        label->SetToolTip(text);
    if (look == Look::Heading || look == Look::Highlighted || look == Look::Overlapping)
        label->SetFont(label->GetFont().Bold());
    if (look == Look::Overlapping)
        label->SetForegroundColour(*wxRED);
    if (look == Look::Greyed)
        label->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    // The caller must put the returned window into its sizer: the label itself, or the coloured
    // panel around it.
    if (holder == parent)
        return label;
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(label, wxSizerFlags(1).Border(wxALL, 2));
    holder->SetSizer(sizer);
    return holder;
}
} // namespace

DialogConflict::DialogConflict(wxWindow* parent, const ConflictVersions& versions)
    : wxDialog(parent, wxID_ANY, _("Write conflict"), OffsetInParent(parent, 4, 4), wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE)
{
    auto* panel = new wxPanel(this, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // An introduction given by the caller wins over both standard texts, even for a deleted quote.
    const wxString intro =
        !versions.intro.empty() ? versions.intro
        : versions.deleted      ? _("Another user deleted this quote after you loaded it.")
                                : _("Another user changed this quote after you loaded it. Choose which version to keep.");
    sizer->Add(new wxStaticText(panel, wxID_ANY, intro), wxSizerFlags().Border(wxALL, GAP));
    sizer->Add(CreateComparison(panel, versions), wxSizerFlags(1).Expand().Border(wxALL, GAP));
    sizer->Add(CreateButtons(panel, versions), wxSizerFlags().Right().Border(wxALL, GAP));
    panel->SetSizer(sizer);

    auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
    dialogSizer->Add(panel, wxSizerFlags(1).Expand());
    SetSizerAndFit(dialogSizer);
    for (const auto& button : CHOICE_BUTTONS)
    {
        // Cancel needs no handler, since wxDialog itself closes on wxID_CANCEL. The others are
        // bound even when their button is not offered; no event then arrives for them.
        if (button.choice != ConflictChoice::Cancel)
            Bind(wxEVT_BUTTON, &DialogConflict::OnChoice, this, button.id);
    }
}

ConflictChoice DialogConflict::Ask(wxWindow* parent, const ConflictVersions& versions)
{
    DialogConflict dialog(parent, versions);
    return ChoiceOf(dialog.ShowModal());
}

int DialogConflict::ButtonId(ConflictChoice choice)
{
    for (const auto& button : CHOICE_BUTTONS)
    {
        if (button.choice == choice)
            return button.id;
    }
    // A choice without an entry in the table counts as Cancel.
    return wxID_CANCEL;
}

ConflictChoice DialogConflict::ChoiceOf(int buttonId)
{
    for (const auto& button : CHOICE_BUTTONS)
    {
        if (button.id == buttonId)
            return button.choice;
    }
    // A result that belongs to no button, however the dialog came to close, must not lead to a
    // write.
    return ConflictChoice::Cancel;
}

wxSizer* DialogConflict::CreateComparison(wxWindow* panel, const ConflictVersions& versions)
{
    // Five columns: label, own version, stored version, loaded version and a remark. The grid
    // fills row by row, so every line must add exactly five cells, blank ones included, or the
    // later ones slip into wrong columns.
    auto* table = new wxFlexGridSizer(5, wxSize(GAP * 3, GAP));
    table->Add(CreateCell(panel, wxString(), Look::Plain));
    table->Add(CreateCell(panel, _("Your version"), Look::Heading));
    table->Add(CreateCell(panel, _("Stored now"), Look::Heading));
    table->Add(CreateCell(panel, _("When you loaded it"), Look::Greyed));
    table->Add(CreateCell(panel, wxString(), Look::Plain));
    bool first = true;
    for (const auto& field : versions.fields)
    {
        // For a deleted quote there is no stored value to compare with, so differences are not
        // marked.
        const Look changed = !versions.deleted && field.Differs() ? Look::Highlighted : Look::Plain;
        // Without a stored version, its column says why once, in the first line.
        const wxString stored = !versions.deleted ? field.stored : first ? _("Deleted by another user") : wxString();
        // For a deleted quote with three fields, the first line shows the highlighted notice in
        // the stored column and the other two leave it blank and plain.
        const Look storedLook = versions.deleted && first ? Look::Highlighted : changed;
        table->Add(CreateCell(panel, field.label, Look::Heading));
        table->Add(CreateCell(panel, field.mine, changed), wxSizerFlags().Expand());
        table->Add(CreateCell(panel, stored, storedLook), wxSizerFlags().Expand());
        table->Add(CreateCell(panel, field.loaded, Look::Greyed));
        // A field both users changed is why the two changes cannot simply be kept together.
        const bool overlapping = !versions.deleted && field.Overlaps();
        table->Add(CreateCell(panel, overlapping ? _("Changed by both") : wxString(),
                              overlapping ? Look::Overlapping : Look::Plain));
        first = false;
    }
    return table;
}

wxSizer* DialogConflict::CreateButtons(wxWindow* panel, const ConflictVersions& versions)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Enter alone never overwrites anyone's work: it keeps both changes when they can stand together, else cancels.
    const ConflictChoice byDefault = versions.CanKeepBoth() ? ConflictChoice::KeepBoth : ConflictChoice::Cancel;
    for (const auto& button : CHOICE_BUTTONS)
    {
        // A choice that makes no sense for this conflict gets no button at all, rather than a
        // disabled one.
        if (!OffersChoice(versions, button.choice))
            continue;
        auto* control = new wxButton(panel, button.id, wxGetTranslation(button.label));
        row->Add(control, wxSizerFlags().Border(wxLEFT, GAP));
        if (button.choice == byDefault)
            control->SetDefault();
    }
    return row;
}

void DialogConflict::OnChoice(wxCommandEvent& event)
{
    // The id must pass through unchanged, since ChoiceOf looks it up in the button table.
    EndModal(event.GetId());
}
