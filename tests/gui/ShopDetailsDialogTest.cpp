// File > Shop details...: the form filled from config.ini, OK writing only the changed [Shop] lines, values the file
// cannot hold refused, Cancel and a failed write changing nothing, the logo chooser and the header preview.
#include "app/CommandIds.h"
#include "app/DialogShopDetails.h"
#include "app/ShopHeaderPreview.h"
#include "constants/GeneralConstants.h"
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
    wxString StoredShop(const wxString& key) const { return store->GetConfigValue(CONFIG_SECTION_SHOP, key); }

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

// The form shows what config.ini holds; OK rewrites the changed lines of [Shop] only, and the next document shows the
// new name, address and VAT rate without a restart.
TEST_F(ShopDetailsDialog, OkWritesOnlyTheChangedShopLinesAndTheNextDocumentUsesThem)
{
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
                          {"Phone", "030 1234"}});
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

    std::string expected = before;
    const std::pair<std::string, std::string> replaced[] = {
        {"Name: Old Panels\n", "Name: Neue Fenster GmbH\n"},
        {"Address:   1 Old Road  \n", "Address: Hauptstra\xc3\x9f" "e 5\\n\\n12345 Berlin\n"},
        {"Currency: EUR\n", ""},
        {"VatRate:19\n", "VatRate: 7\n"},
        {"Thank you.\n\n# Backups", "Thank you.\nPhone: 030 1234\n\n# Backups"},
    };
    for (const auto& [from, to] : replaced)
    {
        const size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    }
    EXPECT_EQ(ReadBytes(ConfigPath()), expected);
    EXPECT_EQ(StoredShop("Name"), "Neue Fenster GmbH");
    EXPECT_EQ(StoredShop("Currency"), "");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "The shop details were saved in config.ini.");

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
    EXPECT_TRUE(text.Contains("VAT 7 %")) << text;
    EXPECT_TRUE(text.Contains("107.00")) << text;
    EXPECT_FALSE(text.Contains("Old Panels")) << text;
    EXPECT_FALSE(text.Contains("EUR")) << text;
}

// Cancel, Escape and the close box all end the dialog with wxID_CANCEL: whatever was typed, nothing is saved.
TEST_F(ShopDetailsDialog, CancelLeavesTheFileAndTheStoreAsTheyWere)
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
    EXPECT_EQ(boxes.Count(), 1u) << "only the dialog itself";
}

// A value the file cannot hold keeps the dialog open with a message naming the field; nothing is written.
TEST_F(ShopDetailsDialog, ValueTheFileCannotHoldIsRefusedNamingItsField)
{
    const struct
    {
        const char* key;
        const char* value;
        wxString message;
    } cases[] = {
        {"Name", "Panels: the best", "\"Name\" cannot contain a colon (:)."},
        {"Address", "Street 1\nFloor: 2", "\"Address\" cannot contain a colon (:)."},
        {"TaxId", "DE:123", "\"Tax number\" cannot contain a colon (:)."},
        {"Logo", "C:/logo.png", "\"Logo\" cannot contain a colon (:)."},
        {"Footer", "IBAN: DE00", "\"Footer\" cannot contain a colon (:)."},
        {"VatRate", "nineteen", "The VAT rate must be a percentage such as 19 or 7.7, or empty for no VAT."},
        {"ValidDays", "0", "\"Valid for (days)\" must be a whole number of at least 1, or empty for 30 days."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        boxes.Clear();
        auto dialog = ShownDialog();
        Type(*dialog, {{"Phone", "555"}, {c.key, c.value}});
        Press(*dialog, wxID_OK);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().caption, "Shop details");
        EXPECT_TRUE(boxes.Last().message.StartsWith(c.message)) << boxes.Last().message;
        EXPECT_TRUE(boxes.Last().style & wxICON_WARNING);
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_EQ(dialog->Field(c.key)->GetValue(), c.value) << "what was typed stays";
        EXPECT_EQ(ReadBytes(ConfigPath()), before);
        EXPECT_EQ(StoredShop("Phone"), "");
    }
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

// A config.ini that cannot be replaced: one Error box with the file and the reason, the file as it was, the dialog
// open with what was typed, the store unchanged.
TEST_F(ShopDetailsDialog, WriteFailureSaysWhyAndLosesNothing)
{
    const struct
    {
        const char* name;
        bool needsNonRoot;
        const char* reason;
    } cases[] = {{"read-only folder", true, "Permission denied"}, {"full disk", false, "File too large"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && geteuid() == 0)
            continue; // root writes into any folder
        boxes.Clear();
        auto dialog = ShownDialog();
        Type(*dialog, {{"Name", "Neue Fenster GmbH"}, {"Footer", "IBAN DE00\nBIC X"}});
        {
            std::unique_ptr<FileSizeLimit> limit;
            if (c.needsNonRoot)
                ASSERT_EQ(::chmod(dir.Path().fn_str(), 0555), 0);
            else
                limit = std::make_unique<FileSizeLimit>(16);
            Press(*dialog, wxID_OK);
            ::chmod(dir.Path().fn_str(), 0755);
        }
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().caption, "Error");
        EXPECT_TRUE(boxes.Last().style & wxICON_ERROR);
        EXPECT_EQ(boxes.Last().message.utf8_string(), ("The shop details could not be saved in " + ConfigPath() + ":\n" + c.reason +
                                            "\n\nThe file is unchanged, and what you entered is still in the form.").utf8_string());
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_EQ(dialog->Field("Footer")->GetValue(), "IBAN DE00\nBIC X");
        EXPECT_EQ(ReadBytes(ConfigPath()), before);
        EXPECT_EQ(StoredShop("Name"), "Old Panels");
        wxArrayString files;
        EXPECT_EQ(wxDir::GetAllFiles(dir.Path(), &files, "*.tmp", wxDIR_FILES | wxDIR_HIDDEN), 0u)
            << "no temporary file left";
    }
}

// The logo chooser fills the field; the preview draws the header with the documents' painter as typed, with the logo
// at the right, and says why a logo that cannot be read is left out.
TEST_F(ShopDetailsDialog, PreviewFollowsTheFieldsAndTheChosenLogo)
{
    wxImage red(80, 40);
    red.SetRGB(wxRect(0, 0, 80, 40), 220, 0, 0);
    ASSERT_TRUE(red.SaveFile(dir.File("logo.png"), wxBITMAP_TYPE_PNG));
    auto dialog = ShownDialog();
    wxString offered = "none";
    dialog->SetLogoChooser(
        [&](const wxString& current)
        {
            offered = current;
            return dir.File("logo.png");
        });
    wxButton* choose = nullptr;
    for (wxButton* button : FindAll<wxButton>(dialog.get()))
        if (button->GetLabelText() == "Choose...")
            choose = button;
    ASSERT_NE(choose, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, choose->GetId());
    click.SetEventObject(choose);
    choose->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(offered, "");
    EXPECT_EQ(dialog->Field("Logo")->GetValue(), dir.File("logo.png"));

    Type(*dialog, {{"Name", "Neue Fenster GmbH"}});
    ShopHeaderPreview* preview = dialog->Preview();
    EXPECT_EQ(preview->Details().name, "Neue Fenster GmbH");
    EXPECT_EQ(preview->Details().address, "1 Old Road");
    EXPECT_EQ(preview->LogoProblem(), "");
    const auto render = [preview]
    {
        const wxSize size = preview->GetClientSize();
        wxBitmap bitmap(size);
        {
            wxMemoryDC dc(bitmap);
            preview->Draw(dc, size);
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

    Type(*dialog, {{"Logo", dir.File("missing.png")}});
    EXPECT_EQ(preview->LogoProblem(), "The logo file does not exist:\n" + dir.File("missing.png"));
    bool problemShown = false;
    for (wxStaticText* label : FindAll<wxStaticText>(dialog.get()))
        problemShown = problemShown || label->GetLabelText().Contains("The logo file does not exist");
    EXPECT_TRUE(problemShown);
    EXPECT_EQ(PixelsNear(render(), right, wxColour(220, 0, 0)), 0);
    EXPECT_EQ(boxes.Count(), 0u);
}
