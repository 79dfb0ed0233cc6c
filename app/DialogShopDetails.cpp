// The shop details form: one row per [Shop] key, the header preview beside it, and the checks before saving.
#include "app/DialogShopDetails.h"

#include "app/ShopHeaderPreview.h"
#include "constants/GeneralConstants.h"
#include "data/NumberInput.h"
#include "documents/ConfigSectionText.h"
#include "documents/DocumentTotals.h"
#include "documents/ShopConfigWriter.h"
#include "ui/MessageBoxes.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <climits>

namespace
{
constexpr int BORDER = 8;
// As many decimals of a VAT rate as the document shows.
constexpr size_t VAT_RATE_DECIMALS = 4;
constexpr int GAP = 6;
const wxSize FIELD_SIZE(320, -1);
const wxSize MULTI_LINE_SIZE(320, 62);
const wxSize PREVIEW_SIZE(460, 180);
const char* const LOGO_WILDCARD =
    wxTRANSLATE("Images (*.png;*.jpg;*.jpeg;*.svg)|*.png;*.PNG;*.jpg;*.JPG;*.jpeg;*.JPEG;*.svg;*.SVG|All files (*)|*");

struct FormField
{
    const wxString& key;
    const char* label;
    bool multiLine;
};

// In the order of the form; PricesIncludeVat is the check box after the VAT rate.
const FormField FORM_FIELDS[] = {
    {CONFIG_KEY_SHOP_NAME, wxTRANSLATE("Name"), false},
    {CONFIG_KEY_SHOP_ADDRESS, wxTRANSLATE("Address"), true},
    {CONFIG_KEY_SHOP_PHONE, wxTRANSLATE("Phone"), false},
    {CONFIG_KEY_SHOP_EMAIL, wxTRANSLATE("Email"), false},
    {CONFIG_KEY_SHOP_TAX_ID, wxTRANSLATE("Tax number"), false},
    {CONFIG_KEY_SHOP_CURRENCY, wxTRANSLATE("Currency"), false},
    {CONFIG_KEY_SHOP_VAT_RATE, wxTRANSLATE("VAT rate (%)"), false},
    {CONFIG_KEY_SHOP_VALID_DAYS, wxTRANSLATE("Valid for (days)"), false},
    {CONFIG_KEY_SHOP_LOGO, wxTRANSLATE("Logo"), false},
    {CONFIG_KEY_SHOP_TERMS, wxTRANSLATE("Terms"), true},
    {CONFIG_KEY_SHOP_FOOTER, wxTRANSLATE("Footer"), true},
};

// A configured value as a text control shows it: the lines of a multi-line value one under the other.
wxString ShownText(const FormField& field, const wxString& value)
{
    if (!field.multiLine)
        return value;
    wxString text;
    for (const wxString& line : ShopDetails::SplitLines(value))
        text += (text.empty() ? wxString() : wxString("\n")) + line;
    return text;
}

// A pasted line break cannot stand in a one-line value; the reader trims the ends anyway.
wxString OneLine(const wxString& text)
{
    wxString line = text;
    line.Replace("\r\n", " ");
    line.Replace("\n", " ");
    line.Replace("\r", " ");
    return line.Trim(true).Trim(false);
}

// A number typed with the desktop's decimal separator is kept with a point, as the document reads it.
wxString StoredForm(const wxString& key, const wxString& text)
{
    return key == CONFIG_KEY_SHOP_VAT_RATE ? NumberInput::Desktop().Stored(text) : text;
}

bool IsVatRate(const wxString& rate)
{
    return NumberInput::IsDecimal(rate, VAT_RATE_DECIMALS, false) && DocumentTotals::Of({}, rate, false).hasVat;
}

bool IsValidDays(const wxString& days)
{
    long long value = 0;
    return NumberInput::WholeNumber(days, 1, LONG_MAX, value);
}

wxString DefaultLogoChooser(wxWindow* parent, const wxString& current)
{
    const wxFileName file(current);
    wxFileDialog dialog(parent, _("Choose the logo"), current.empty() ? wxString() : file.GetPath(),
                        current.empty() ? wxString() : file.GetFullName(), wxGetTranslation(LOGO_WILDCARD),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}
} // namespace

DialogShopDetails::DialogShopDetails(wxWindow* parent, wxSharedPtr<DataStore> store)
    : wxDialog(parent, wxID_ANY, _("Shop details")), dataStore(store), configured(ShopDetails::FromStore(*store))
{
    chooseLogo = [this](const wxString& current) { return DefaultLogoChooser(this, current); };
    auto* form = new wxBoxSizer(wxHORIZONTAL);
    form->Add(CreateFields(), wxSizerFlags().Border(wxALL, BORDER));
    form->Add(CreatePreview(), wxSizerFlags(1).Expand().Border(wxALL, BORDER));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(form, wxSizerFlags(1).Expand());
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxALL, BORDER));
    Fill();
    Bind(wxEVT_BUTTON, &DialogShopDetails::OnOk, this, wxID_OK);
    SetSizerAndFit(sizer);
    CentreOnParent();
}

wxSizer* DialogShopDetails::CreateFields()
{
    auto* grid = new wxFlexGridSizer(2, GAP, 2 * GAP);
    grid->AddGrowableCol(1);
    for (const FormField& field : FORM_FIELDS)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, wxString::Format(_("%s:"), wxGetTranslation(field.label))),
                  wxSizerFlags().Align(field.multiLine ? wxALIGN_TOP : wxALIGN_CENTRE_VERTICAL));
        const long style = field.multiLine ? wxTE_MULTILINE : 0;
        auto* text =
            new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition,
                           field.multiLine ? MULTI_LINE_SIZE : FIELD_SIZE, style, wxDefaultValidator, field.key);
        fields[field.key] = text;
        text->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdatePreview(); });
        if (field.key == CONFIG_KEY_SHOP_LOGO)
            grid->Add(CreateLogoRow(text), wxSizerFlags().Expand());
        else
            grid->Add(text, wxSizerFlags().Expand());
        if (field.key == CONFIG_KEY_SHOP_VAT_RATE)
        {
            grid->AddSpacer(0);
            includesVat = new wxCheckBox(this, wxID_ANY, _("Prices include VAT"), wxDefaultPosition, wxDefaultSize, 0,
                                         wxDefaultValidator, CONFIG_KEY_SHOP_PRICES_INCLUDE_VAT);
            includesVat->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdatePreview(); });
            grid->Add(includesVat);
        }
    }
    return grid;
}

wxSizer* DialogShopDetails::CreateLogoRow(wxTextCtrl* field)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(field, wxSizerFlags(1).CentreVertical());
    auto* choose = new wxButton(this, wxID_ANY, _("C&hoose..."));
    choose->SetToolTip(_("Choose a PNG, JPEG or SVG file"));
    choose->Bind(wxEVT_BUTTON, &DialogShopDetails::OnChooseLogo, this);
    row->Add(choose, wxSizerFlags().CentreVertical().Border(wxLEFT, GAP));
    return row;
}

wxSizer* DialogShopDetails::CreatePreview()
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Top of the quote document"));
    preview = new ShopHeaderPreview(box->GetStaticBox(), PREVIEW_SIZE);
    box->Add(preview, wxSizerFlags().Expand().Border(wxALL, GAP));
    logoProblem = new wxStaticText(box->GetStaticBox(), wxID_ANY, wxString());
    logoProblem->Wrap(PREVIEW_SIZE.x);
    box->Add(logoProblem, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, GAP));
    return box;
}

void DialogShopDetails::Fill()
{
    for (const FormField& field : FORM_FIELDS)
    {
        const wxString shown = ShownText(field, configured.Get(field.key));
        shownAtStart[field.key] = shown;
        // ChangeValue sends no text event, so nothing counts as typed yet.
        fields[field.key]->ChangeValue(shown);
    }
    includesVat->SetValue(configured.PricesIncludeVat());
    UpdatePreview();
}

ShopDetails DialogShopDetails::Entered() const
{
    ShopDetails entered = configured;
    for (const FormField& field : FORM_FIELDS)
    {
        const wxString text = fields.at(field.key)->GetValue();
        // A field left as it was keeps its configured value to the byte, so its line in the file stays untouched.
        if (text == shownAtStart.at(field.key))
            continue;
        entered.Set(field.key, field.multiLine ? ShopDetails::JoinLines(text) : StoredForm(field.key, OneLine(text)));
    }
    if (includesVat->GetValue() != configured.PricesIncludeVat())
        entered.pricesIncludeVat = includesVat->GetValue() ? "yes" : "no";
    return entered;
}

wxTextCtrl* DialogShopDetails::Field(const wxString& key) const
{
    const auto found = fields.find(key);
    return found == fields.end() ? nullptr : found->second;
}

void DialogShopDetails::UpdatePreview()
{
    preview->ShowDetails(Entered());
    const wxString problem = preview->LogoProblem();
    if (logoProblem->GetLabel() != problem)
    {
        logoProblem->SetLabel(problem);
        logoProblem->Wrap(PREVIEW_SIZE.x);
        Layout();
    }
}

bool DialogShopDetails::CheckEntries(const ShopDetails& entered)
{
    for (const FormField& field : FORM_FIELDS)
    {
        if (!ConfigSectionText::IsStorable(entered.Get(field.key)))
        {
            Refuse(field.key, wxString::Format(_("\"%s\" cannot contain a colon (:).\n\nconfig.ini separates each "
                                                 "setting's name from its value with a colon, so a value cannot hold "
                                                 "one. Please remove it or write it another way."),
                                               wxGetTranslation(field.label)));
            return false;
        }
    }
    // A value the form shows as it was configured is no new entry to refuse.
    if (!entered.vatRate.empty() && entered.vatRate != configured.vatRate && !IsVatRate(entered.vatRate))
    {
        Refuse(CONFIG_KEY_SHOP_VAT_RATE,
               wxString::Format(_("The VAT rate must be a percentage such as %s or %s, or empty for no VAT."), "19",
                                NumberInput::Desktop().Shown("7.7")));
        return false;
    }
    if (!entered.validDays.empty() && entered.validDays != configured.validDays && !IsValidDays(entered.validDays))
    {
        Refuse(CONFIG_KEY_SHOP_VALID_DAYS,
               _("\"Valid for (days)\" must be a whole number of at least 1, or empty for 30 days."));
        return false;
    }
    return true;
}

void DialogShopDetails::Refuse(const wxString& key, const wxString& message)
{
    MessageBoxes::Warn(message, _("Shop details"));
    if (wxTextCtrl* field = Field(key))
    {
        field->SetFocus();
        field->SelectAll();
    }
}

void DialogShopDetails::OnChooseLogo(wxCommandEvent&)
{
    wxTextCtrl* field = Field(CONFIG_KEY_SHOP_LOGO);
    const wxString chosen = chooseLogo(field->GetValue());
    if (!chosen.empty())
        field->SetValue(chosen);
}

void DialogShopDetails::OnOk(wxCommandEvent&)
{
    const ShopDetails entered = Entered();
    if (!CheckEntries(entered))
        return;
    wxString error;
    if (!ShopConfigWriter::Save(*dataStore, entered.ChangesFrom(configured), error))
    {
        const wxString path = wxFileName(dataStore->ConfigFileName()).GetAbsolutePath();
        MessageBoxes::ShowError(wxString::Format(_("The shop details could not be saved in %s:\n%s\n\nThe file is "
                                                   "unchanged, and what you entered is still in the form."),
                                                 path, error),
                                _("Error"));
        return;
    }
    EndDialog(wxID_OK);
}
