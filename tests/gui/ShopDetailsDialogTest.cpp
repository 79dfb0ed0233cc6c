// File > Shop details...: the form filled from the database's settings (moved in from config.ini's [Shop] section once),
// OK writing the changed ones there for every PC, the number checks, Cancel and a failed write changing nothing, a
// write conflict with another PC's change, the logo chooser and the header preview.
#include "app/CommandIds.h"
#include "app/DialogShopDetails.h"
#include "app/ShopHeaderPreview.h"
#include "constants/GeneralConstants.h"
#include "data/EncodedFile.h"
#include "data/SettingsTable.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/ModalRun.h"
#include "support/PdfText.h"
#include "support/QuotesPageFixture.h"
#include "support/ScopedEnvironment.h"
#include "support/TestLocales.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/stattext.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Lines without a colon are section headers to the reader; a comment is one of them.
const std::string SHOP_CONFIG = "[Shop]\n"
                                "Name: Old Panels\n"
                                "Address:   1 Old Road  \n"
                                "Currency: EUR\n"
                                "VatRate:19\n"
                                "Terms: Pay within 14 days.\\nThank you.\n"
                                "\n"
                                "# Backups each day\n"
                                "[Backup]\r\n"
                                "Keep: 5\r\n";

using Entries = std::map<wxString, wxString>;

// Counts the pixels of the bitmap's region that are near the colour.
int PixelsNear(const wxImage& image, const wxRect& region, const wxColour& colour)
{
    int count = 0;
    for (int y = region.y; y < region.GetBottom(); ++y)
        for (int x = region.x; x < region.GetRight(); ++x)
            if (std::abs(image.GetRed(x, y) - colour.Red()) < 40 && std::abs(image.GetGreen(x, y) - colour.Green()) < 40 &&
                std::abs(image.GetBlue(x, y) - colour.Blue()) < 40)
                ++count;
    return count;
}
} // namespace

class ShopDetailsDialog : public QuotesPageFixture
{
protected:
    void SetUp() override
    {
        QuotesPageFixture::SetUp();
        CreateMainWindow(SHOP_CONFIG);
        before = ReadBytes(ConfigPath());
    }

    wxString ConfigPath() const { return dir.File("config.ini"); }
    /// The setting as the database holds it now.
    wxString StoredShop(const wxString& key) const
    {
        SettingsTable::Values values;
        wxString error;
        EXPECT_TRUE(SettingsTable::Read(db->Store(), values, error)) << error;
        return SettingsTable::ValueOf(values, key);
    }
    wxString StatusText() const { return frame->GetStatusBar()->GetStatusText(0); }

    static void Type(DialogShopDetails& dialog, const Entries& entries)
    {
        for (const auto& [key, value] : entries)
        {
            wxTextCtrl* field = dialog.Field(key);
            ASSERT_NE(field, nullptr) << key;
            field->SetValue(value);
        }
    }

    static void Press(wxDialog& dialog, int id)
    {
        wxWindow* button = dialog.FindWindow(id);
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    /// Opens the dialog from the File menu, lets fill work on it while it is up, and gives the dialog's modal loop
    /// the answer (what the button pressed in fill would end it with).
    void RunFromMenu(const std::function<void(DialogShopDetails&)>& fill, int answer)
    {
        bool filled = false;
        boxes.WhileShown(
            [&]
            {
                for (wxWindow* window : wxTopLevelWindows)
                {
                    auto* dialog = dynamic_cast<DialogShopDetails*>(window);
                    if (dialog && !filled)
                    {
                        filled = true;
                        fill(*dialog);
                    }
                }
            });
        boxes.QueueAnswer(answer);
        wxCommandEvent command(wxEVT_MENU, ID_SHOP_DETAILS);
        frame->ProcessWindowEvent(command);
        boxes.WhileShown(nullptr);
        EXPECT_TRUE(filled);
    }

    /// A dialog shown without its own modal loop, so that a test sees whether OK closed it.
    std::unique_ptr<DialogShopDetails> ShownDialog()
    {
        auto dialog = std::make_unique<DialogShopDetails>(frame, store);
        dialog->Show();
        return dialog;
    }

    std::string before;
};

// At the first start the [Shop] section moves into the database and the status bar says so; the form shows what the
// database holds, OK writes the changed settings there (config.ini stays as it was), and the next document shows the
// new name, address, footer with colons and VAT rate without a restart.
TEST_F(ShopDetailsDialog, OkWritesTheDatabaseAndTheNextDocumentUsesThem)
{
    EXPECT_EQ(StatusText(), "The shop details were moved from config.ini into the database; its [Shop] section is no "
                            "longer read.");
    std::map<wxString, wxString> shown;
    bool vatIncludedShown = true;
    RunFromMenu(
        [&](DialogShopDetails& dialog)
        {
            for (const wxString& key : ShopDetails::Keys())
                if (dialog.Field(key))
                    shown[key] = dialog.Field(key)->GetValue();
            vatIncludedShown = dialog.PricesIncludeVatBox()->GetValue();
            Type(dialog, {{"Name", "Neue Fenster GmbH"},
                          {"Address", L"Hauptstra\u00dfe 5\n\n  12345 Berlin  \n"},
                          {"Currency", ""},
                          {"VatRate", " 7 "},
                          {"Phone", "030 1234"},
                          {"Footer", "IBAN: DE12 3456\nhttps://example.org"}});
            Press(dialog, wxID_OK);
        },
        wxID_OK);

    EXPECT_EQ(shown["Name"], "Old Panels");
    EXPECT_EQ(shown["Address"], "1 Old Road");
    EXPECT_EQ(shown["Terms"], "Pay within 14 days.\nThank you.") << "a multi-line value shows as lines";
    EXPECT_EQ(shown["Phone"], "");
    EXPECT_FALSE(vatIncludedShown);
    ASSERT_EQ(boxes.Count(), 1u) << "only the dialog itself";
    EXPECT_EQ(boxes.Last().caption, "Shop details");

    EXPECT_EQ(ReadBytes(ConfigPath()), before) << "config.ini is never written";
    EXPECT_EQ(StoredShop("Name"), "Neue Fenster GmbH");
    EXPECT_EQ(StoredShop("Address"), L"Hauptstra\u00dfe 5\n\n12345 Berlin");
    EXPECT_EQ(StoredShop("Currency"), "");
    EXPECT_EQ(StoredShop("VatRate"), "7");
    EXPECT_EQ(StoredShop("Footer"), "IBAN: DE12 3456\nhttps://example.org");
    EXPECT_EQ(StoredShop("Terms"), "Pay within 14 days.\nThank you.");
    EXPECT_EQ(StatusText(), "The shop details were saved in the database; every PC uses them from its next document.");

    db->AddQuote("Kitchen window", "Anna", "Wood", "M", "100");
    Click(wxID_FIND);
    SelectRows({0});
    const wxString pdf = dir.File("next.pdf");
    page->SetSaveFileChooser([&pdf](const wxString&, const wxString&, const wxString&) { return pdf; });
    wxCommandEvent exportCommand(wxEVT_MENU, ID_EXPORT_QUOTES_PDF);
    page->OnExportQuotesPdf(exportCommand);
    const wxString text = wxString::FromUTF8(PdfText(pdf));
    EXPECT_TRUE(text.Contains("Neue Fenster GmbH")) << text;
    EXPECT_TRUE(text.Contains(L"Hauptstra\u00dfe 5\n")) << text;
    EXPECT_TRUE(text.Contains("\n12345 Berlin\n")) << text;
    EXPECT_TRUE(text.Contains("IBAN: DE12 3456\nhttps://example.org")) << text;
    EXPECT_TRUE(text.Contains("VAT 7 %")) << text;
    EXPECT_TRUE(text.Contains("107.00")) << text;
    EXPECT_FALSE(text.Contains("Old Panels")) << text;
    EXPECT_FALSE(text.Contains("EUR")) << text;
}

// Cancel, Escape and the close box all end the dialog with wxID_CANCEL: whatever was typed, nothing is saved.
TEST_F(ShopDetailsDialog, CancelLeavesTheSettingsAsTheyWere)
{
    RunFromMenu([](DialogShopDetails& dialog) { Type(dialog, {{"Name", "Typed, never saved"}}); }, wxID_CANCEL);
    const std::function<void(DialogShopDetails&)> endings[] = {
        [](DialogShopDetails& dialog) { Press(dialog, wxID_CANCEL); },
        [](DialogShopDetails& dialog) { dialog.Close(); },
    };
    for (const auto& end : endings)
    {
        auto dialog = ShownDialog();
        Type(*dialog, {{"Name", "Typed, never saved"}, {"VatRate", "7"}});
        dialog->PricesIncludeVatBox()->SetValue(true);
        end(*dialog);
        EXPECT_FALSE(dialog->IsShown());
    }
    EXPECT_EQ(ReadBytes(ConfigPath()), before);
    EXPECT_EQ(StoredShop("Name"), "Old Panels");
    EXPECT_EQ(StoredShop("VatRate"), "19");
    EXPECT_EQ(StoredShop("PricesIncludeVat"), "");
    EXPECT_EQ(boxes.Count(), 1u) << "only the dialog itself";
}

// Colons, line breaks and any character are kept as typed; a VAT rate or a number of days the documents cannot use
// keeps the dialog open with a message naming the field, and nothing is written.
TEST_F(ShopDetailsDialog, OnlyTheNumberChecksRefuseAValue)
{
    const struct
    {
        const char* key;
        const wchar_t* value;
        wxString message; // empty: saved as typed
    } cases[] = {
        {"Name", L"Panels: the best \u00e9\u00e8 \u7a97", ""},
        {"TaxId", L"DE:123", ""},
        {"Footer", L"IBAN: DE12 3456\nTerms: 50 % on order", ""},
        {"VatRate", L"nineteen", "The VAT rate must be a percentage such as 19 or 7.7, or empty for no VAT."},
        {"ValidDays", L"0", "\"Valid for (days)\" must be a whole number of at least 1, or empty for 30 days."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        boxes.Clear();
        const wxString phoneBefore = StoredShop("Phone");
        auto dialog = ShownDialog();
        Type(*dialog, {{"Phone", phoneBefore + "5"}, {c.key, c.value}});
        Press(*dialog, wxID_OK);
        if (c.message.empty())
        {
            EXPECT_EQ(boxes.Count(), 0u);
            EXPECT_FALSE(dialog->IsShown());
            EXPECT_EQ(StoredShop(c.key), c.value);
            EXPECT_EQ(StoredShop("Phone"), phoneBefore + "5");
            continue;
        }
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().caption, "Shop details");
        EXPECT_TRUE(boxes.Last().message.StartsWith(c.message)) << boxes.Last().message;
        EXPECT_TRUE(boxes.Last().style & wxICON_WARNING);
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_EQ(dialog->Field(c.key)->GetValue(), c.value) << "what was typed stays";
        EXPECT_EQ(StoredShop("Phone"), phoneBefore);
    }
    EXPECT_EQ(ReadBytes(ConfigPath()), before);
}

// The VAT rate takes the desktop's decimal separator as well as a point and is kept with a point; the refusal's example
// is in the desktop's format. Whole days take digits only.
TEST_F(ShopDetailsDialog, NumbersInTheDesktopsFormatAreKeptWithAPoint)
{
    ASSERT_TRUE(TestLocales::Prepare()) << "localedef could not compile the test locales";
    const struct
    {
        const char* desktop;
        const char* key;
        const char* typed;
        const char* kept;    // nullptr: refused
        const char* refusal; // the start of the box's text
    } cases[] = {
        {"de_DE.UTF-8", "VatRate", "7,7", "7.7", ""},
        {"de_DE.UTF-8", "VatRate", "7.7", "7.7", ""},
        {"fr_FR.UTF-8", "VatRate", "5,5", "5.5", ""},
        {"de_DE.UTF-8", "VatRate", "7,7,7", nullptr, "The VAT rate must be a percentage such as 19 or 7,7, or empty"},
        {"de_DE.UTF-8", "VatRate", "1.007,5", nullptr, "The VAT rate must be a percentage such as 19 or 7,7, or empty"},
        {"en_US.UTF-8", "VatRate", "7,7", nullptr, "The VAT rate must be a percentage such as 19 or 7.7, or empty"},
        {"C", "VatRate", "-7", nullptr, "The VAT rate must be a percentage such as 19 or 7.7, or empty"},
        {"C", "VatRate", "1000", nullptr, "The VAT rate must be a percentage such as 19 or 7.7, or empty"},
        {"C", "VatRate", "", "", ""},
        {"de_DE.UTF-8", "ValidDays", "14", "14", ""},
        {"de_DE.UTF-8", "ValidDays", "14,5", nullptr, "\"Valid for (days)\" must be a whole number of at least 1"},
        {"C", "ValidDays", "+14", nullptr, "\"Valid for (days)\" must be a whole number of at least 1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.desktop) + " " + c.key + " " + c.typed);
        const ScopedEnvironment desktop("LC_ALL", c.desktop);
        boxes.Clear();
        const wxString keptBefore = StoredShop(c.key);
        auto dialog = ShownDialog();
        Type(*dialog, {{c.key, c.typed}});
        Press(*dialog, wxID_OK);
        if (c.kept)
        {
            EXPECT_EQ(boxes.Count(), 0u);
            EXPECT_FALSE(dialog->IsShown());
            EXPECT_EQ(StoredShop(c.key), c.kept);
            continue;
        }
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_TRUE(boxes.Last().message.StartsWith(c.refusal)) << boxes.Last().message;
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_EQ(dialog->Field(c.key)->GetValue(), c.typed) << "what was typed stays";
        EXPECT_EQ(StoredShop(c.key), keptBefore);
    }
}

// A database that cannot take the write: one Error box with the reason, the dialog open with what was typed.
TEST_F(ShopDetailsDialog, WriteFailureSaysWhyAndLosesNothing)
{
    auto dialog = ShownDialog();
    Type(*dialog, {{"Name", "Neue Fenster GmbH"}, {"Footer", "IBAN DE00\nBIC X"}});
    db->Query("DROP TABLE Settings");
    Press(*dialog, wxID_OK);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, "Error");
    EXPECT_TRUE(boxes.Last().style & wxICON_ERROR);
    EXPECT_TRUE(boxes.Last().message.StartsWith("The shop details could not be saved in the database:\n"))
        << boxes.Last().message;
    EXPECT_TRUE(boxes.Last().message.EndsWith("\n\nWhat you entered is still in the form.")) << boxes.Last().message;
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->Field("Footer")->GetValue(), "IBAN DE00\nBIC X");
    EXPECT_EQ(ReadBytes(ConfigPath()), before);
}

// Another PC saved the shop details while the form was open: OK shows the versions of both, and the choice decides.
TEST_F(ShopDetailsDialog, AnotherPcsChangeMeanwhileIsShownAndTheChoiceDecides)
{
    const struct
    {
        ConflictChoice choice;
        bool closed;
        const char* storedName;
        const char* storedPhone;
        const char* shownName;
    } cases[] = {
        {ConflictChoice::KeepBoth, true, "Mine", "999", "Mine"},
        {ConflictChoice::KeepMine, true, "Mine", "", "Mine"},
        {ConflictChoice::TakeTheirs, false, "Old Panels", "999", "Old Panels"},
        {ConflictChoice::Cancel, false, "Old Panels", "999", "Mine"},
    };
    std::unique_ptr<DataStore> otherPc = target->NewStore();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.choice));
        SettingsTable::Values stored;
        wxString error;
        ASSERT_TRUE(SettingsTable::Read(*otherPc, stored, error));
        ASSERT_EQ(SettingsTable::Write(*otherPc, stored, {{"Name", "Old Panels"}, {"Phone", ""}}, error),
                  SettingsTable::WriteOutcome::Written);
        auto dialog = ShownDialog();
        ConflictVersions shown;
        dialog->SetConflictChooser(
            [&](wxWindow*, const ConflictVersions& versions)
            {
                shown = versions;
                return c.choice;
            });
        Type(*dialog, {{"Name", "Mine"}});
        ASSERT_TRUE(SettingsTable::Read(*otherPc, stored, error));
        ASSERT_EQ(SettingsTable::Write(*otherPc, stored, {{"Phone", "999"}}, error),
                  SettingsTable::WriteOutcome::Written);

        Press(*dialog, wxID_OK);
        EXPECT_EQ(shown.intro,
                  "Another user changed the shop details after you opened them. Choose which version to keep.");
        EXPECT_TRUE(shown.CanKeepBoth());
        std::map<wxString, ConflictField> fields;
        for (const ConflictField& field : shown.fields)
            fields.emplace(field.label, field);
        ASSERT_TRUE(fields.count("Name") && fields.count("Phone") && fields.count("Prices include VAT"));
        EXPECT_EQ(fields.at("Name").mine, "Mine");
        EXPECT_EQ(fields.at("Name").stored, "Old Panels");
        EXPECT_EQ(fields.at("Name").loaded, "Old Panels");
        EXPECT_EQ(fields.at("Phone").mine, "");
        EXPECT_EQ(fields.at("Phone").stored, "999");
        EXPECT_TRUE(fields.at("Phone").Differs());

        EXPECT_EQ(dialog->IsShown(), !c.closed);
        EXPECT_EQ(StoredShop("Name"), c.storedName);
        EXPECT_EQ(StoredShop("Phone"), c.storedPhone);
        EXPECT_EQ(dialog->Field("Name")->GetValue(), c.shownName);
        EXPECT_EQ(boxes.Count(), 0u);
    }
}

// The logo chooser reads the file into the settings, the field names it and the preview draws it with the documents'
// painter at the right; a file that is no image is refused with a warning, and Remove takes the logo away.
TEST_F(ShopDetailsDialog, PreviewFollowsTheFieldsAndTheChosenLogo)
{
    wxImage red(80, 40);
    red.SetRGB(wxRect(0, 0, 80, 40), 220, 0, 0);
    ASSERT_TRUE(red.SaveFile(dir.File("logo.png"), wxBITMAP_TYPE_PNG));
    dir.Write("notes.png", "not an image");
    auto dialog = ShownDialog();
    std::vector<wxString> offered;
    wxString chosen = dir.File("logo.png");
    dialog->SetLogoChooser(
        [&](const wxString& current)
        {
            offered.push_back(current);
            return chosen;
        });
    const auto press = [&dialog](const wxString& label)
    {
        for (wxButton* button : FindAll<wxButton>(dialog.get()))
            if (button->GetLabelText() == label)
            {
                wxCommandEvent click(wxEVT_BUTTON, button->GetId());
                click.SetEventObject(button);
                button->GetEventHandler()->ProcessEvent(click);
                return;
            }
        ADD_FAILURE() << label;
    };
    press("Choose...");
    EXPECT_EQ(dialog->Field("Logo")->GetValue(), "logo.png");
    EXPECT_FALSE(dialog->Field("Logo")->IsEditable());

    Type(*dialog, {{"Name", "Neue Fenster GmbH"}});
    ShopHeaderPreview* preview = dialog->Preview();
    EXPECT_EQ(preview->Details().name, "Neue Fenster GmbH");
    EXPECT_EQ(preview->Details().address, "1 Old Road");
    EXPECT_EQ(preview->LogoProblem(), "");
    const auto render = [&dialog]
    {
        ShopHeaderPreview* shown = dialog->Preview();
        const wxSize size = shown->GetClientSize();
        wxBitmap bitmap(size);
        {
            wxMemoryDC dc(bitmap);
            shown->Draw(dc, size);
        }
        return bitmap.ConvertToImage();
    };
    const wxImage withLogo = render();
    const int width = withLogo.GetWidth();
    const int height = withLogo.GetHeight();
    const wxRect left(0, 0, width / 2, height);
    const wxRect right(width / 2, 0, width - width / 2, height);
    EXPECT_GT(PixelsNear(withLogo, right, wxColour(220, 0, 0)), 50);
    EXPECT_EQ(PixelsNear(withLogo, left, wxColour(220, 0, 0)), 0);
    EXPECT_GT(PixelsNear(withLogo, left, wxColour(30, 60, 110)), 20) << "the shop's name in the accent colour";

    chosen = dir.File("notes.png");
    press("Choose...");
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().message, "The file could not be read as a PNG, JPEG or SVG image:\n" + chosen);
    EXPECT_TRUE(boxes.Last().style & wxICON_WARNING);
    EXPECT_EQ(dialog->Field("Logo")->GetValue(), "logo.png") << "the chosen logo stays";
    EXPECT_EQ(offered, (std::vector<wxString>{"", "logo.png"}));

    Press(*dialog, wxID_OK);
    wxString bytes;
    wxString error;
    ASSERT_TRUE(EncodedFile::Read(dir.File("logo.png"), bytes, error));
    EXPECT_EQ(StoredShop("Logo"), bytes) << "the file's content, not its name";
    EXPECT_EQ(StoredShop("LogoFile"), "logo.png");
    ASSERT_TRUE(wxRemoveFile(dir.File("logo.png")));

    auto again = ShownDialog();
    dialog.swap(again);
    EXPECT_EQ(dialog->Field("Logo")->GetValue(), "logo.png");
    EXPECT_GT(PixelsNear(render(), right, wxColour(220, 0, 0)), 0) << "no file is needed any more";
    press("Remove");
    EXPECT_EQ(dialog->Field("Logo")->GetValue(), "");
    EXPECT_EQ(PixelsNear(render(), right, wxColour(220, 0, 0)), 0);
    Press(*dialog, wxID_OK);
    EXPECT_EQ(StoredShop("Logo"), "");
}
