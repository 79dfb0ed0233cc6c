// The program's texts follow the desktop's language: German under de_*, French under fr_*, English otherwise, from
// the catalogues the build compiles. Data (materials, sizes) stays as stored; "-all-" shows translated and means
// "-all-".
#include "ui/Translations.h"
#include "documents/QuotePdfWriter.h"
#include "support/QuotesPageFixture.h"
#include "support/ScopedEnvironment.h"
#include "support/TestLocales.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/ctrlsub.h>
#include <wx/menu.h>
#include <wx/translation.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct LanguageCase
{
    const char* desktop; // LANG
    std::vector<std::string> menus;
    std::string searchButton;
    std::string resetButton;
    std::string nameLabel;
    std::string customerColumn;
    std::string clearQuestion; // the first line of the box
    std::string sureCaption;
    std::string printRefusal; // the first line: the new row is not saved
    std::string warningCaption;
    std::string saveErrorCaption;
    std::vector<std::string> documentWords;
    std::vector<std::string> stages; // Draft, Sent, Accepted, Declined as the Status cell offers them
    std::string fileName;            // of quote 1 for Ann
    std::string all;                 // "-all-" as the search boxes show it
    std::string sentExpired;         // "Sent (expired)" as the Status cell shows it
};

void PrintTo(const LanguageCase& c, std::ostream* out)
{
    *out << c.desktop;
}

const LanguageCase GERMAN = {
    "de_DE.UTF-8",
    {"Datei", "Bearbeiten", "Angebote", "Hilfe"},
    "Suchen",
    "Zurücksetzen",
    "Name:",
    "Kunde",
    "Die folgenden Zeilen sind nicht gespeichert. Möchten Sie die Ansicht wirklich leeren?",
    "Sind Sie sicher?",
    "Nur gespeicherte Angebote werden gedruckt:",
    "Warnung",
    "Fehler beim Speichern",
    {"Angebot Nr. 1", "Pos.", "Beschreibung", "Menge", "Einzelpreis", "Betrag", "Netto", "MwSt. 19 %", "Gesamt"},
    {"Entwurf", "Gesendet", "Angenommen", "Abgelehnt"},
    "Angebot-1-Ann.pdf",
    "-alle-",
    "Gesendet (abgelaufen)",
};
const LanguageCase FRENCH = {
    "fr_FR.UTF-8",
    {"Fichier", "Édition", "Devis", "Aide"},
    "Rechercher",
    "Réinitialiser",
    "Nom :",
    "Client",
    "Les lignes suivantes ne sont pas enregistrées. Voulez-vous vraiment vider le tableau ?",
    "Êtes-vous sûr ?",
    "Seuls les devis enregistrés sont imprimés :",
    "Avertissement",
    "Erreur lors de l'enregistrement des données",
    {"Devis n° 1", "Pos.", "Désignation", "Qté", "Prix unitaire", "Montant", "Montant HT", "TVA 19 %", "Total"},
    {"Brouillon", "Envoyé", "Accepté", "Refusé"},
    "Devis-1-Ann.pdf",
    "-tous-",
    "Envoyé (expiré)",
};
LanguageCase English(const char* desktop)
{
    return {desktop,
            {"File", "Edit", "Quotes", "Help"},
            "Search",
            "Reset",
            "Name:",
            "Customer",
            "Following rows are unsaved, are you sure you want to clear?",
            "Are you sure?",
            "Only saved quotes are printed:",
            "Warning",
            "Error saving data",
            {"Quote no. 1", "Pos", "Description", "Qty", "Unit price", "Amount", "Net", "VAT 19 %", "Total"},
            {"Draft", "Sent", "Accepted", "Declined"},
            "Quote-1-Ann.pdf",
            "-all-",
            "Sent (expired)"};
}
LanguageCase WithDesktop(LanguageCase c, const char* desktop)
{
    c.desktop = desktop;
    return c;
}

// French typography puts a no-break space before the colon and the question mark; pdftotext and the tests compare
// with plain spaces.
wxString PlainSpaces(wxString text)
{
    text.Replace(wxString(wxUniChar(0x00A0)), " ");
    text.Replace(wxString(wxUniChar(0x202F)), " ");
    return text;
}

std::string PdfText(const wxString& path)
{
    std::string text;
    if (FILE* pipe = popen(("pdftotext -enc UTF-8 '" + path + "' -").utf8_string().c_str(), "r"))
    {
        char buffer[4096];
        size_t read = 0;
        while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, read);
        pclose(pipe);
    }
    return PlainSpaces(wxString::FromUTF8(text)).utf8_string();
}

// The sources are UTF-8; a narrow literal would be read in the C library's locale.
wxString Utf8(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// The desktop's language set in the environment as a session would, then the program's start-up lookup.
class Translated : public QuotesPageFixture, public testing::WithParamInterface<LanguageCase>
{
protected:
    void SetUp() override
    {
        QuotesPageFixture::SetUp();
        ASSERT_TRUE(TestLocales::Prepare()) << "localedef could not compile the test locales";
        Translations::UseLanguage(wxString(), TESSALY_LOCALE_DIR);
    }
    void TearDown() override
    {
        wxTranslations::Set(nullptr);
        std::setlocale(LC_MESSAGES, "C");
    }

    ScopedEnvironment language{"LANGUAGE", nullptr};
    ScopedEnvironment all{"LC_ALL", nullptr};
    ScopedEnvironment messages{"LC_MESSAGES", nullptr};
    ScopedEnvironment lang{"LANG", GetParam().desktop};
};

TEST_P(Translated, MenusButtonsBoxesAndDocumentWords)
{
    const LanguageCase& c = GetParam();
    CreateMainWindow();

    wxMenuBar* menuBar = frame->GetMenuBar();
    std::vector<std::string> menus;
    for (size_t m = 0; m < menuBar->GetMenuCount(); ++m)
        menus.push_back(menuBar->GetMenuLabelText(m).utf8_string());
    EXPECT_EQ(menus, c.menus);
    EXPECT_EQ(page->FindWindow(wxID_FIND)->GetLabel(), Utf8(c.searchButton));
    EXPECT_EQ(page->FindWindow(wxID_RESET)->GetLabel(), Utf8(c.resetButton));
    EXPECT_EQ(PlainSpaces(page->FindControl("NameStatic")->GetLabel()), PlainSpaces(Utf8(c.nameLabel)));
    EXPECT_EQ(Grid()->GetColLabelValue(CUSTOMER), Utf8(c.customerColumn));
    // Data is never translated: the search choices are the stored values, after "-all-" in the user's language.
    for (const char* box : {"Material", "Size", "Status"})
    {
        auto* choices = dynamic_cast<wxItemContainer*>(page->GetSearchFields().at(box).entry);
        ASSERT_NE(choices, nullptr);
        EXPECT_EQ(choices->GetString(0), Utf8(c.all)) << box;
        EXPECT_EQ(page->GetSearchFields().at(box).entry->GetValue(), Utf8(c.all)) << box;
    }
    auto* materials = dynamic_cast<wxItemContainer*>(page->GetSearchFields().at("Material").entry);
    const wxArrayString offered = materials->GetStrings();
    for (const char* stored : {"Wood", "Metal"})
        EXPECT_NE(offered.Index(stored), wxNOT_FOUND) << stored;
    // "-all-" in any box puts no condition on its column.
    EXPECT_TRUE(page->CurrentSearchCriteria().empty());

    // A question (answered No: the row stays), a warning and an error box.
    Click(wxID_ADD);
    boxes.QueueAnswer(wxID_NO);
    Click(wxID_CLEAR);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(PlainSpaces(boxes.Last().message.BeforeFirst('\n')), PlainSpaces(Utf8(c.clearQuestion)));
    EXPECT_EQ(PlainSpaces(boxes.Last().caption), PlainSpaces(Utf8(c.sureCaption)));
    ASSERT_EQ(Rows(), 1);

    wxCommandEvent print;
    page->OnPrintQuotes(print);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(PlainSpaces(boxes.Last().message.BeforeFirst('\n')), PlainSpaces(Utf8(c.printRefusal)));
    EXPECT_EQ(boxes.Last().caption, Utf8(c.warningCaption));

    Click(wxID_SAVE);
    ASSERT_GE(boxes.Count(), 3u);
    EXPECT_EQ(boxes.Boxes()[2].caption, Utf8(c.saveErrorCaption));

    ShopDetails shop;
    shop.vatRate = "19";
    const wxString path = dir.File("words.pdf");
    wxString error;
    QuoteDocument quote{"1", "Bay window", "Ann", "Wood", "M", "1", "30", "2024/03/05 09:15:00", {}, {}};
    quote.positions = {{"2", "Fitting", "", "", "1", "40"}};
    ASSERT_TRUE(QuotePdfWriter::Write(path, {quote}, shop, error)) << error;
    const std::string text = PdfText(path);
    for (const std::string& word : c.documentWords)
        EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
    // The stored data in the document stays as it is.
    EXPECT_NE(text.find("Wood"), std::string::npos) << text;
    EXPECT_EQ(quote.FileName(), Utf8(c.fileName));
}

// The stages are shown in the user's language and stored as they always were: the Status box finds the stored
// stage by its translated entry, the cell's list offers the translated stages and a choice stores the English one.
TEST_P(Translated, StagesAreShownTranslatedAndStoredAsTheyAre)
{
    const LanguageCase& c = GetParam();
    CreateMainWindow();
    db->AddQuote("Bay window", "Ann", "Wood", "M", "30", "2026/12/01 10:00:00");
    db->AddQuote("Door panel", "Ben", "Metal", "S", "20", "2026/12/01 10:00:00");
    db->Query("UPDATE Quotes SET Status = 'Accepted' WHERE Name = 'Door panel'");

    SetSearchField("Status", Utf8(c.stages[2]));
    Click(wxID_FIND);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, NAME), "Door panel");
    EXPECT_EQ(Cell(0, STATUS), "Accepted");

    std::vector<wxString> offered;
    for (const std::string& stage : c.stages)
        offered.push_back(Utf8(stage));
    EXPECT_EQ(ChoicesOffered(0, STATUS), offered);

    // Choosing the translated "Declined" in the cell stores "Declined".
    Grid()->SetGridCursor(0, STATUS);
    Grid()->EnableCellEditControl();
    const wxGridCellEditorPtr editor(Grid()->GetCellEditor(0, STATUS));
    auto* combo = dynamic_cast<wxComboBox*>(editor->GetControl());
    ASSERT_NE(combo, nullptr);
    combo->SetSelection(3);
    wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
    chosen.SetEventObject(combo);
    combo->ProcessWindowEvent(chosen);
    Grid()->DisableCellEditControl();
    EXPECT_EQ(Cell(0, STATUS), "Declined");

    // The Status column holds its longest stage whole, a label the grid does not cut.
    wxClientDC dc(Grid()->GetGridWindow());
    dc.SetFont(Grid()->GetDefaultCellFont());
    for (const std::string& shown : {c.sentExpired, c.stages[2]})
    {
        EXPECT_GT(Grid()->GetColSize(STATUS), dc.GetTextExtent(Utf8(shown)).x + 4) << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Translated,
                         testing::Values(GERMAN, WithDesktop(GERMAN, "de_AT.UTF-8"), FRENCH,
                                         WithDesktop(FRENCH, "fr_CH.UTF-8"), English("C.UTF-8"), English("en_US.UTF-8"),
                                         English("es_ES.UTF-8")));
} // namespace
