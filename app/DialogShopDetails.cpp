// The shop details form: one row per setting, the header preview beside it, the checks before saving, and the
// write-conflict choice when another PC changed the settings meanwhile.
#include "app/DialogShopDetails.h"

#include "app/DialogConflict.h"
#include "app/ShopHeaderPreview.h"
#include "constants/GeneralConstants.h"
#include "data/NumberInput.h"
#include "data/TextUtil.h"
#include "documents/DocumentTotals.h"
#include "documents/ShopLogo.h"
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
// Kept untranslated here and translated when the file dialog opens, since no locale is set yet
// when constants are initialised.
const char* const LOGO_WILDCARD =
    wxTRANSLATE("Images (*.png;*.jpg;*.jpeg;*.svg)|*.png;*.PNG;*.jpg;*.JPG;*.jpeg;*.JPEG;*.svg;*.SVG|All files (*)|*");

struct FormField
{
    // A reference, not a copy: what it is bound to must last as long as the table.
    const wxString& key;
    // The untranslated text; CreateFields and Compare pass it through wxGetTranslation when they
    // show it.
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

// A stored value as a text control shows it: the lines of a multi-line value one under the other.
wxString ShownText(const FormField& field, const wxString& value)
{
    return field.multiLine ? ShopDetails::JoinLines(value) : value;
}

// The logo as a version in the write-conflict dialog: its file's name and size.
wxString LogoVersion(const ShopDetails& shop)
{
    if (shop.logo.empty())
        return wxString();
    // Four characters of the encoded text count as three bytes, and adding 1023 rounds up to whole
    // kilobytes. 4096 characters give 3072 bytes, shown as 3 KB; 4 characters give 3 bytes, shown
    // as 1 KB rather than 0.
    const size_t kilobytes = (shop.logo.length() * 3 / 4 + 1023) / 1024;
    return wxString::Format(_("%s (%s KB)"), shop.logoFile, FormatCount(kilobytes));
}

// A pasted line break cannot stand in a one-line value; the reader trims the ends anyway.
wxString OneLine(const wxString& text)
{
    wxString line = text;
    // The pair goes first, so that a Windows line break becomes one space; replacing the single
    // characters first would leave two.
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
    // Both tests must pass: the text has to be a decimal of at most four places, and the totals
    // code has to take it as a rate that charges VAT. Empty text is let through earlier, in
    // CheckEntries.
    return NumberInput::IsDecimal(rate, VAT_RATE_DECIMALS, false) && DocumentTotals::Of({}, rate, false).hasVat;
}

bool IsValidDays(const wxString& days)
{
    long long value = 0;
    // Just the verdict counts, the parsed value is dropped. The upper limit follows the platform's
    // long: 2147483647 on Windows, far more on 64-bit Linux.
    return NumberInput::WholeNumber(days, 1, LONG_MAX, value);
}

wxString DefaultLogoChooser(wxWindow* parent, const wxString& current)
{
    // The current logo is known by file name alone, so it is offered as the name while the folder
    // is left to the file dialog.
    wxFileDialog dialog(parent, _("Choose the logo"), wxString(), current, wxGetTranslation(LOGO_WILDCARD),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}
} // namespace

// The order matters: ReadStored supplies the values, the Create methods make the controls, and
// Fill then uses both. Filling earlier would reach controls that are still null or absent from the
// map. Both choosers start out as the real dialogs and can be replaced through the setters.
DialogShopDetails::DialogShopDetails(wxWindow* parent, wxSharedPtr<DataStore> store)
    : wxDialog(parent, wxID_ANY, _("Shop details")), dataStore(store), chooseConflict(&DialogConflict::Ask)
{
    chooseLogo = [this](const wxString& current) { return DefaultLogoChooser(this, current); };
    ReadStored();
    auto* form = new wxBoxSizer(wxHORIZONTAL);
    form->Add(CreateFields(), wxSizerFlags().Border(wxALL, BORDER));
    form->Add(CreatePreview(), wxSizerFlags(1).Expand().Border(wxALL, BORDER));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(form, wxSizerFlags(1).Expand());
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxALL, BORDER));
    Fill();
    // This handler does not skip the event, so wxDialog's own OK handling does not run and the
    // dialog stays open until OnOk ends it.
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
        // The logo field shows a file name, not the stored value, so it is read-only and changes
        // through its two buttons.
        const bool isLogo = field.key == CONFIG_KEY_SHOP_LOGO;
        const long style = field.multiLine ? wxTE_MULTILINE : isLogo ? wxTE_READONLY : 0;
        // The setting key doubles as the window name of the control.
        auto* text =
            new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition,
                           field.multiLine ? MULTI_LINE_SIZE : FIELD_SIZE, style, wxDefaultValidator, field.key);
        fields[field.key] = text;
        text->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdatePreview(); });
        if (isLogo)
            grid->Add(CreateLogoRow(text), wxSizerFlags().Expand());
        else
            grid->Add(text, wxSizerFlags().Expand());
        if (field.key == CONFIG_KEY_SHOP_VAT_RATE)
        {
            // Fills the label cell of the check box's row; without it the check box would land in
            // the label column and shift the rows after it.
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
    auto* remove = new wxButton(this, wxID_ANY, _("&Remove"));
    remove->SetToolTip(_("Print the documents without a logo"));
    remove->Bind(wxEVT_BUTTON, &DialogShopDetails::OnRemoveLogo, this);
    row->Add(remove, wxSizerFlags().CentreVertical().Border(wxLEFT, GAP));
    return row;
}

wxSizer* DialogShopDetails::CreatePreview()
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Top of the quote document"));
    preview = new ShopHeaderPreview(box->GetStaticBox(), PREVIEW_SIZE);
    box->Add(preview, wxSizerFlags().Expand().Border(wxALL, GAP));
    // Created empty; UpdatePreview fills it when the preview reports a problem with the logo.
    logoProblem = new wxStaticText(box->GetStaticBox(), wxID_ANY, wxString());
    logoProblem->Wrap(PREVIEW_SIZE.x);
    box->Add(logoProblem, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, GAP));
    return box;
}

// Sets the baseline of the form. The map read is what Save later compares and writes against,
// while configured, logo and logoFile are the same settings as the form uses them, so they must be
// replaced together. After a successful read the data store's own copy is refreshed too.
void DialogShopDetails::ReadStored()
{
    wxString error;
    if (SettingsTable::Read(*dataStore, read, error))
        dataStore->KeepShopSettings(read);
    else
        read = ShopDetails::FromStore(*dataStore).Values();
    configured = ShopDetails::FromValues(read);
    logo = configured.logo;
    logoFile = configured.logoFile;
}

// Also runs when the user takes the other version in a write conflict: shownAtStart is rewritten,
// so what was typed before no longer counts as a change.
void DialogShopDetails::Fill()
{
    for (const FormField& field : FORM_FIELDS)
    {
        const wxString shown =
            field.key == CONFIG_KEY_SHOP_LOGO ? logoFile : ShownText(field, configured.Get(field.key));
        shownAtStart[field.key] = shown;
        // ChangeValue sends no text event, so nothing counts as typed yet.
        fields[field.key]->ChangeValue(shown);
    }
    // SetValue sends no check box event, so the preview has to be refreshed by hand below.
    includesVat->SetValue(configured.PricesIncludeVat());
    UpdatePreview();
}

// Starts from configured and replaces what the user changed. The logo comes from the members, as
// its field holds just the name. Needs Fill to have run, since at() throws for a key without a
// shown text.
ShopDetails DialogShopDetails::Entered() const
{
    ShopDetails entered = configured;
    entered.logo = logo;
    entered.logoFile = logoFile;
    for (const FormField& field : FORM_FIELDS)
    {
        const wxString text = fields.at(field.key)->GetValue();
        // A field left as it was keeps its stored value to the byte, so it counts as no change of the user's.
        if (field.key == CONFIG_KEY_SHOP_LOGO || text == shownAtStart.at(field.key))
            continue;
        // One-line text is cleaned before the number conversion: on a desktop with a decimal
        // comma, " 7,7 " becomes "7,7" and is then stored as "7.7".
        entered.Set(field.key, field.multiLine ? ShopDetails::JoinLines(text) : StoredForm(field.key, OneLine(text)));
    }
    // The states are compared, not the texts, so a stored value in another spelling survives
    // unless the box really differs. Ticking and unticking it again changes nothing.
    if (includesVat->GetValue() != configured.PricesIncludeVat())
        entered.pricesIncludeVat = includesVat->GetValue() ? "yes" : "no";
    return entered;
}

// Looks the key up without inserting it. Refuse tests the result for null; ShowLogo may skip that
// test because the logo is in FORM_FIELDS.
wxTextCtrl* DialogShopDetails::Field(const wxString& key) const
{
    const auto found = fields.find(key);
    return found == fields.end() ? nullptr : found->second;
}

// Runs on each edit in the form. While there is no problem and the label is empty, the layout is
// left alone.
void DialogShopDetails::UpdatePreview()
{
    preview->ShowDetails(Entered());
    const wxString problem = preview->LogoProblem();
    if (logoProblem->GetLabel() != problem)
    {
        logoProblem->SetLabel(problem);
        // Setting the label drops the line breaks that Wrap had put into the old text, so the new
        // one is wrapped again. Its height may differ, hence the new layout.
        logoProblem->Wrap(PREVIEW_SIZE.x);
        Layout();
    }
}

// Stops at the first refused value, the VAT rate before the days. Empty text passes both checks.
// OnOk calls this before Save, so a refused value does not reach the database.
bool DialogShopDetails::CheckEntries(const ShopDetails& entered)
{
    // A value the form shows as it was stored is no new entry to refuse.
    if (!entered.vatRate.empty() && entered.vatRate != configured.vatRate && !IsVatRate(entered.vatRate))
    {
        // The second example goes through Shown so that the user sees the separator the field
        // accepts.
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

// The focus is set after the message box has closed, as the modal box would otherwise hold it.
// With the text selected, the next key typed replaces the refused value.
void DialogShopDetails::Refuse(const wxString& key, const wxString& message)
{
    MessageBoxes::Warn(message, _("Shop details"));
    if (wxTextCtrl* field = Field(key))
    {
        field->SetFocus();
        field->SelectAll();
    }
}

// Cancelling, or a file that cannot be read as a logo, leaves the present logo in place. Nothing
// is written to the database until OK.
void DialogShopDetails::OnChooseLogo(wxCommandEvent&)
{
    const wxString chosen = chooseLogo(logoFile);
    if (chosen.empty())
        return;
    wxString encoded;
    wxString error;
    if (!ShopLogo::ReadFile(chosen, encoded, error))
    {
        MessageBoxes::Warn(error, _("Shop details"));
        return;
    }
    // The folder is dropped: the settings keep the encoded image itself and the bare file name.
    ShowLogo(encoded, wxFileName(chosen).GetFullName());
}

void DialogShopDetails::OnRemoveLogo(wxCommandEvent&)
{
    ShowLogo(wxString(), wxString());
}

// Keeps the image, its name and the field in step. ChangeValue sends no text event, so the preview
// is refreshed explicitly.
void DialogShopDetails::ShowLogo(const wxString& encoded, const wxString& file)
{
    logo = encoded;
    logoFile = file;
    Field(CONFIG_KEY_SHOP_LOGO)->ChangeValue(file);
    UpdatePreview();
}

void DialogShopDetails::OnOk(wxCommandEvent&)
{
    const ShopDetails entered = Entered();
    // EndDialog works however the dialog is shown, while EndModal is meant for a modal loop.
    if (CheckEntries(entered) && Save(entered))
        EndDialog(wxID_OK);
}

// Writes just the settings that differ from read, and passes read along as the state the changes
// are based on. A failed write leaves read and the form untouched, so pressing OK again retries
// the same changes.
bool DialogShopDetails::Save(const ShopDetails& mine)
{
    const SettingsTable::Values changes = SettingsTable::Differences(read, mine.Values());
    wxString error;
    switch (SettingsTable::Write(*dataStore, read, changes, error))
    {
    case SettingsTable::WriteOutcome::Written:
        // The baseline takes over the written values before it goes to the data store; otherwise
        // the store would keep the settings from before the save.
        for (const auto& [key, value] : changes)
            read[key] = value;
        dataStore->KeepShopSettings(read);
        return true;
    case SettingsTable::WriteOutcome::Conflict:
        // ResolveConflict may call Save again, so a further conflict asks the user once more, now
        // against the newer settings.
        return ResolveConflict(mine);
    case SettingsTable::WriteOutcome::Failed:
        break;
    }
    MessageBoxes::ShowError(wxString::Format(_("The shop details could not be saved in the database:\n%s\n\nWhat "
                                               "you entered is still in the form."),
                                             error),
                            _("Error"));
    return false;
}

// Merges three versions: mine, the stored one, and configured as the state both started from.
// Reading into a local map first means that a failed read or Cancel leaves the baseline unchanged.
bool DialogShopDetails::ResolveConflict(const ShopDetails& mine)
{
    SettingsTable::Values stored;
    wxString error;
    if (!SettingsTable::Read(*dataStore, stored, error))
    {
        MessageBoxes::ShowError(wxString::Format(_("The shop details could not be read from the database:\n%s\n\n"
                                                   "What you entered is still in the form."),
                                                 error),
                                _("Error"));
        return false;
    }
    const ShopDetails theirs = ShopDetails::FromValues(stored);
    const ConflictChoice choice = chooseConflict(this, Compare(mine, theirs));
    if (choice == ConflictChoice::Cancel)
        return false;
    const ShopDetails loaded = configured;
    // From here on the other version is the baseline, so the write below is compared with what was
    // just read and does not meet the same conflict again.
    read = stored;
    if (choice == ConflictChoice::TakeTheirs)
    {
        configured = theirs;
        logo = theirs.logo;
        logoFile = theirs.logoFile;
        Fill();
        // Nothing was written, so the dialog stays open with the other version in the form, ready
        // for more edits.
        return false;
    }
    // Without KeepBoth, mine replaces the stored version as a whole. If the user changed the name
    // while the other PC changed the phone from 1 to 2, mine still has phone 1 and writes it back.
    // KeepBoth saves the new name with phone 2.
    ShopDetails saved = mine;
    if (choice == ConflictChoice::KeepBoth)
    {
        // The other PC's changes stand wherever the user left the value as it was loaded.
        saved = theirs;
        // Where both sides changed the same setting, the user's value wins. The loop goes by the
        // keys of ShopDetails, because FORM_FIELDS has no entry for the VAT check box.
        for (const wxString& key : ShopDetails::Keys())
            if (mine.Get(key) != loaded.Get(key))
                saved.Set(key, mine.Get(key));
    }
    // Must move along with read: should Save meet another conflict, configured is the starting
    // version that Compare shows and the merge above measures changes against.
    configured = theirs;
    return Save(saved);
}

// Gives the conflict dialog three texts per setting: the user's, the stored one and the one loaded
// before. It reads configured, so it has to run before ResolveConflict replaces that.
ConflictVersions DialogShopDetails::Compare(const ShopDetails& mine, const ShopDetails& stored) const
{
    ConflictVersions versions;
    versions.intro = _("Another user changed the shop details after you opened them. Choose which version to keep.");
    for (const FormField& field : FORM_FIELDS)
    {
        const bool isLogo = field.key == CONFIG_KEY_SHOP_LOGO;
        // The logo is shown by name and size, since its encoded text would tell the user nothing.
        const auto version = [&](const ShopDetails& shop) { return isLogo ? LogoVersion(shop) : shop.Get(field.key); };
        versions.fields.push_back(
            ConflictField{wxGetTranslation(field.label), version(mine), version(stored), version(configured)});
        // The check box has no entry in FORM_FIELDS, so it is added by hand after the VAT rate,
        // its place in the form.
        if (field.key == CONFIG_KEY_SHOP_VAT_RATE)
            versions.fields.push_back(ConflictField{_("Prices include VAT"), mine.pricesIncludeVat,
                                                    stored.pricesIncludeVat, configured.pricesIncludeVat});
    }
    return versions;
}
