// The about dialog: application icon, name and version, contact links and what the program is built with.
#include "app/DialogAbout.h"

#include "app/DialogSupport.h"
#include "constants/HelpConstants.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace
{
constexpr int ICON_SIZE = 80;
constexpr int EXPAND_SIDES_AND_BOTTOM = wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM;

wxPanel* CreatePanel(wxWindow* parent)
{
    return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
}

wxStaticText* CreateText(wxWindow* parent, const wxString& label)
{
    return new wxStaticText(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0);
}

// Each of the three rows sits in an unlabelled box. The box is created before its contents, which are its siblings,
// so that they stack above it.
wxStaticBoxSizer* CreateBox(wxWindow* mainPanel)
{
    return new wxStaticBoxSizer(wxVERTICAL, mainPanel);
}

// The main window's icon at the size the dialog shows it; a transparent square keeps the layout when there is none.
wxBitmap CreateIconBitmap(const wxWindow* parent)
{
    // GetIcon() only finds an icon of the system's icon size; the bundle also yields the closest other size.
    const auto* topLevel = dynamic_cast<const wxTopLevelWindow*>(parent);
    const wxIcon icon =
        topLevel ? topLevel->GetIcons().GetIcon(wxSize(ICON_SIZE, ICON_SIZE), wxIconBundle::FALLBACK_NEAREST_LARGER)
                 : wxIcon();
    if (icon.IsOk())
    {
        wxBitmap bitmap;
        bitmap.CopyFromIcon(icon);
        return wxBitmap(bitmap.ConvertToImage().Rescale(ICON_SIZE, ICON_SIZE, wxIMAGE_QUALITY_HIGH));
    }
    wxImage blank(ICON_SIZE, ICON_SIZE);
    blank.InitAlpha();
    std::fill_n(blank.GetAlpha(), ICON_SIZE * ICON_SIZE, wxIMAGE_ALPHA_TRANSPARENT);
    return wxBitmap(blank);
}
} // namespace

DialogAbout::DialogAbout(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("About Tessaly"), OffsetInParent(parent, 4, 4), wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE)
{
    auto* mainPanel = CreatePanel(this);
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    for (wxSizer* box : {CreateIdentityBox(mainPanel), CreateCreditsBox(mainPanel), CreateButtonBox(mainPanel)})
        mainSizer->Add(box, 0, wxEXPAND | wxALL, 1);
    mainPanel->SetSizer(mainSizer);

    auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
    dialogSizer->Add(mainPanel, 1, wxEXPAND | wxALL, 3);
    SetSizerAndFit(dialogSizer);

    Bind(wxEVT_CLOSE_WINDOW, EndModalOnClose(this));
    Bind(wxEVT_CHAR_HOOK, CloseOnEscape(this));
    Bind(wxEVT_BUTTON, &DialogAbout::OnOk, this, wxID_OK);
}

void DialogAbout::OnOk(wxCommandEvent&)
{
    EndModal(wxID_OK);
}

wxSizer* DialogAbout::CreateIdentityBox(wxWindow* mainPanel)
{
    auto* box = CreateBox(mainPanel);
    auto* identityPanel = CreatePanel(mainPanel);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(50);
    row->Add(new wxStaticBitmap(identityPanel, wxID_ANY, CreateIconBitmap(GetParent())), 1, EXPAND_SIDES_AND_BOTTOM, 1);
    row->AddSpacer(50);
    row->Add(CreateIdentityText(identityPanel), 0, EXPAND_SIDES_AND_BOTTOM, 1);
    row->AddSpacer(5);
    identityPanel->SetSizer(row);
    box->Add(identityPanel, 0, wxEXPAND | wxALL, 1);
    return box;
}

wxWindow* DialogAbout::CreateIdentityText(wxWindow* identityPanel)
{
    auto* textPanel = CreatePanel(identityPanel);
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Translated as a whole so that a catalogue can reorder the words around the version.
    const wxString versionLine = wxString::Format(_("Tessaly (64-bit) %s\n"), APP_VERSION);
    column->Add(CreateText(textPanel, versionLine), 0, wxEXPAND | wxALL, 1);
    // An empty label makes the control show its mailto: target.
    column->Add(new wxHyperlinkCtrl(textPanel, wxID_ANY, wxEmptyString, "mailto:" + ABOUT_CONTACT_EMAIL), 0);
    column->Add(new wxHyperlinkCtrl(textPanel, wxID_ANY, ABOUT_WEBSITE_URL, ABOUT_WEBSITE_URL), 0);
    textPanel->SetSizer(column);
    return textPanel;
}

wxSizer* DialogAbout::CreateCreditsBox(wxWindow* mainPanel)
{
    auto* box = CreateBox(mainPanel);
    box->Add(CreateText(mainPanel,
                        _("Based on: wxWidgets 3.2, SQLite 3, PostgreSQL's client library libpq, cairo and CMake")),
             0, wxEXPAND | wxALL, 10);
    box->AddSpacer(10);
    return box;
}

wxSizer* DialogAbout::CreateButtonBox(wxWindow* mainPanel)
{
    auto* box = CreateBox(mainPanel);
    auto* buttonPanel = CreatePanel(mainPanel);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer(1);
    row->Add(new wxButton(buttonPanel, wxID_OK, _("OK")), 0, EXPAND_SIDES_AND_BOTTOM, 1);
    row->AddStretchSpacer(1);
    buttonPanel->SetSizer(row);
    box->Add(buttonPanel, 0, wxEXPAND | wxALL, 1);
    return box;
}
