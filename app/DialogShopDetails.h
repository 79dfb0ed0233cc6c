// File > Shop details...: the shop's settings in the database in a form, with the document's header as they make it.
#pragma once

#include "data/DataStore.h"
#include "data/SettingsTable.h"
#include "documents/ShopDetails.h"
#include "pages/ConflictVersions.h"

#include <wx/dialog.h>
#include <wx/sharedptr.h>

#include <functional>
#include <map>

class ShopHeaderPreview;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

class DialogShopDetails : public wxDialog
{
public:
    /// Asks for a logo file, starting from the current one; empty text when the user cancels.
    using LogoChooser = std::function<wxString(const wxString& current)>;

    /// The form filled with the shop's settings as the database holds them now. OK saves the changed ones there and
    /// ends the dialog with wxID_OK; a value refused by its check, a write conflict with another PC's change that
    /// the user does not settle, or a database that cannot be written keeps it open.
    DialogShopDetails(wxWindow* parent, wxSharedPtr<DataStore> store);

    void SetLogoChooser(const LogoChooser& chooser) { chooseLogo = chooser; }
    /// Replaces the write-conflict dialog.
    void SetConflictChooser(const ConflictChooser& chooser) { chooseConflict = chooser; }
    /// The details as the form shows them: unchanged fields as stored, multi-line ones with a line break between
    /// lines, the logo as chosen.
    ShopDetails Entered() const;
    /// The field of a setting key, or none for the VAT check box's key; the logo's shows the name of its file.
    wxTextCtrl* Field(const wxString& key) const;
    wxCheckBox* PricesIncludeVatBox() const { return includesVat; }
    ShopHeaderPreview* Preview() const { return preview; }

private:
    wxSizer* CreateFields();
    wxSizer* CreateLogoRow(wxTextCtrl* field);
    wxSizer* CreatePreview();
    /// Reads the settings the form starts from; those read last when the database cannot be read.
    void ReadStored();
    void Fill();
    void UpdatePreview();
    /// Shows why the first value that cannot be saved is refused, and puts the cursor there; true when none is.
    bool CheckEntries(const ShopDetails& entered);
    void Refuse(const wxString& key, const wxString& message);
    void OnChooseLogo(wxCommandEvent& event);
    void OnRemoveLogo(wxCommandEvent& event);
    void ShowLogo(const wxString& encoded, const wxString& file);
    void OnOk(wxCommandEvent& event);
    /// Writes the details over the settings read; true when they were written and the dialog may end.
    bool Save(const ShopDetails& mine);
    /// Shows the versions of a write conflict and does what the user chose; true when the details were written.
    bool ResolveConflict(const ShopDetails& mine);
    ConflictVersions Compare(const ShopDetails& mine, const ShopDetails& stored) const;

    wxSharedPtr<DataStore> dataStore;
    SettingsTable::Values read; // the settings as the database held them when the form was filled
    ShopDetails configured;
    wxString logo;     // the chosen logo, as the settings keep it
    wxString logoFile; // the name of its file
    std::map<wxString, wxTextCtrl*> fields;
    std::map<wxString, wxString> shownAtStart;
    wxCheckBox* includesVat = nullptr;
    ShopHeaderPreview* preview = nullptr;
    wxStaticText* logoProblem = nullptr;
    LogoChooser chooseLogo;
    ConflictChooser chooseConflict;
};
