// File > Shop details...: the [Shop] settings of config.ini in a form, with the document's header as they make it.
#pragma once

#include "data/DataStore.h"
#include "documents/ShopDetails.h"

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

    /// The form filled with the store's [Shop] settings. OK saves the changed ones in config.ini and in the store and
    /// ends the dialog with wxID_OK; a value the file cannot hold or a file that cannot be written keeps it open.
    DialogShopDetails(wxWindow* parent, wxSharedPtr<DataStore> store);

    void SetLogoChooser(const LogoChooser& chooser) { chooseLogo = chooser; }
    /// The details as the form shows them: unchanged fields as configured, multi-line ones with \n between lines.
    ShopDetails Entered() const;
    /// The field of a [Shop] key, or none for the VAT check box's key.
    wxTextCtrl* Field(const wxString& key) const;
    wxCheckBox* PricesIncludeVatBox() const { return includesVat; }
    ShopHeaderPreview* Preview() const { return preview; }

private:
    wxSizer* CreateFields();
    wxSizer* CreateLogoRow(wxTextCtrl* field);
    wxSizer* CreatePreview();
    void Fill();
    void UpdatePreview();
    /// Shows why the first value that cannot be saved is refused, and puts the cursor there; true when none is.
    bool CheckEntries(const ShopDetails& entered);
    void Refuse(const wxString& key, const wxString& message);
    void OnChooseLogo(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    wxSharedPtr<DataStore> dataStore;
    ShopDetails configured;
    std::map<wxString, wxTextCtrl*> fields;
    std::map<wxString, wxString> shownAtStart;
    wxCheckBox* includesVat = nullptr;
    ShopHeaderPreview* preview = nullptr;
    wxStaticText* logoProblem = nullptr;
    LogoChooser chooseLogo;
};
