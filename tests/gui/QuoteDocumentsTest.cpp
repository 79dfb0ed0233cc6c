// Quote documents from the page: the PDF file checked with poppler's tools, the print preview, the refusal of
// unsaved rows, and the CSV export of the view.
#include "constants/GeneralConstants.h"
#include "data/DatabaseSchema.h"
#include "data/SqlText.h"
#include "data/TextUtil.h"
#include "documents/QuotePdfWriter.h"
#include "support/PdfText.h"
#include "support/QuotesPageFixture.h"
#include "support/ScopedEnvironment.h"
#include "support/TestLocales.h"
#include "ui/Translations.h"

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/print.h>
#include <wx/statusbr.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <tuple>

namespace
{
const std::string SHOP_CONFIG = "[Shop]\nName: Window panels Ltd\nAddress: 1 High Street, Springfield\n"
                                "Phone: 555 0100\nEmail: office@example.org\nCurrency: EUR\nValidDays: 30\n";
const wxString REFUSAL = "Save the quote before printing it.";
const wxString MARK_SENT_OFFER = "Mark the quotes in this document as sent?";
const wxString NO_ADDRESS = "No address for ";
// The side margins of a page, in PDF points.
constexpr double MARGIN_POINTS = 20 * 72 / 25.4;

std::string ReadBytes(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
// The header of the quotes page's CSV export, one record per position.
const std::string CSV_HEADER =
    "ID,Name,Customer,Position,Description,Material,Size,Qty,Unit price,Amount,Total,Status,Generated,Updated\r\n";
} // namespace

class QuoteDocuments : public QuotesPageFixture
{
protected:
    void SetUp() override
    {
        CreatePage(false, SHOP_CONFIG);
        AnswerSaveDialogs();
        // The offer after a document is the quote life's tests' subject; here the quotes stay drafts.
        boxes.AnswerUnrecorded(MARK_SENT_OFFER, wxID_NO);
        // So is the word about a customer missing from the Customers page, but for the test below.
        boxes.AnswerUnrecordedStartingWith(NO_ADDRESS, wxID_OK);
    }

    /// The page anew on a database whose shop details are moved in from this [Shop] section, as on a first start.
    void ReopenWithShop(const std::string& shopConfig)
    {
        db->Query("DELETE FROM Settings");
        CreatePage(false, shopConfig);
    }

    void AnswerSaveDialogs()
    {
        page->SetSaveFileChooser(
            [this](const wxString&, const wxString& defaultName, const wxString&)
            {
                offeredNames.push_back(defaultName);
                return chosenPath;
            });
        page->SetFolderChooser([this](const wxString&) { return chosenFolder; });
    }

    void LoadAll() { Click(wxID_FIND); }

    void Run(void (QuotesPage::*handler)(wxCommandEvent&))
    {
        wxCommandEvent event(wxEVT_MENU);
        (page->*handler)(event);
    }

    std::vector<wxString> offeredNames;
    wxString chosenPath;
    wxString chosenFolder;
};

// Four quotes of two customers: one document each, in a folder the user chooses, each numbered, dated and valid by
// its own quote, with its one line and its total.
TEST_F(QuoteDocuments, PdfOfSeveralQuotesIsOneFilePerQuote)
{
    const wxString juergen = L"J\u00fcrgen M\u00fcller-\u00c5str\u00f6m";
    const wxString omega = L"\u03a9\u03bc\u03ad\u03b3\u03b1 \u5c71\u7530\u592a\u90ce";
    db->AddQuote("Kitchen window", juergen, "Wood", "M", "30", "2024/03/05 09:15:00");
    db->AddQuote("Office", omega, "Metal", "L", "70", "2024/04/06 10:00:00");
    db->AddQuote("Attic", juergen, "Metal", "S", "40", "2024/03/07 09:15:00");
    db->AddQuote("Porch", juergen, "Wood", "L", "50.5", "2024/03/06 09:15:00");
    LoadAll(); // grid order: keys 4, 3, 2, 1
    SelectRows({0, 1, 2, 3});
    chosenFolder = dir.File("out");
    wxFileName::Mkdir(chosenFolder);
    Run(&QuotesPage::OnExportQuotesPdf);

    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_TRUE(offeredNames.empty()) << "several quotes: a folder, not a file name";
    const struct
    {
        wxString file;
        std::vector<std::string> expected;
        std::vector<std::string> absent;
    } documents[] = {
        {"Quote-1-" + juergen + ".pdf",
         {"Quote no. 1", "Date: 2024/03/05", "Jürgen Müller-Åström", "Kitchen window", "Window panel — Wood, size M",
          "30.00 EUR", "Valid until 2024/04/04."},
         {"Attic", "Porch", "Office"}},
        {"Quote-2-" + omega + ".pdf",
         {"Quote no. 2", "Date: 2024/04/06", "Ωμέγα 山田太郎", "Office", "Window panel — Metal, size L", "70.00 EUR",
          "Valid until 2024/05/06."},
         {"Kitchen", "Jürgen"}},
        {"Quote-3-" + juergen + ".pdf",
         {"Quote no. 3", "Date: 2024/03/07", "Attic", "Window panel — Metal, size S", "40.00 EUR",
          "Valid until 2024/04/06."},
         {"Kitchen", "Porch", "Valid until 2024/04/04."}},
        {"Quote-4-" + juergen + ".pdf",
         {"Quote no. 4", "Date: 2024/03/06", "Porch", "Window panel — Wood, size L", "50.50 EUR",
          "Valid until 2024/04/05."},
         {"Kitchen", "Attic", "120.50"}},
    };
    wxArrayString files;
    wxDir::GetAllFiles(chosenFolder, &files);
    files.Sort();
    ASSERT_EQ(files.size(), std::size(documents));
    for (size_t i = 0; i < std::size(documents); ++i)
    {
        const wxString file = chosenFolder + "/" + documents[i].file;
        SCOPED_TRACE(file.utf8_string());
        EXPECT_EQ(files[i], file);
        const std::string info = CommandOutput("pdfinfo '" + file + "'");
        EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\\n"))) << info;
        EXPECT_TRUE(std::regex_search(info, std::regex("Page size:\\s+595.27\\d x 841.8\\d pts \\(A4\\)"))) << info;
        const std::string text = PdfText(file);
        for (const char* expected :
             {"Window panels Ltd", "1 High Street, Springfield", "Phone: 555 0100", "Email: office@example.org",
              "Accepted: __________", "Pos", "Description", "Qty", "Unit price", "Amount"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
        for (const std::string& expected : documents[i].expected)
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
        for (const std::string& absent : documents[i].absent)
            EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
        EXPECT_EQ(text.find("Page 1 of"), std::string::npos) << "a one-page document has no page number";
        EXPECT_EQ(text.find("VAT"), std::string::npos) << "no rate configured: only the total";
    }

    // Again into the same folder: the files are there, so the user is asked; No and Escape keep them.
    const wxString firstFile = chosenFolder + "/" + documents[0].file;
    const std::string before = ReadBytes(firstFile);
    for (const int answer : {wxID_NO, wxID_CANCEL, wxID_YES})
    {
        SCOPED_TRACE(answer);
        boxes.Clear();
        boxes.QueueAnswer(answer);
        std::ofstream(firstFile.utf8_string(), std::ios::binary | std::ios::trunc) << "old";
        Run(&QuotesPage::OnExportQuotesPdf);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().caption, "Export quote as PDF");
        EXPECT_TRUE(boxes.Last().message.Contains("\nQuote-4-" + juergen + ".pdf\nQuote-3-" + juergen +
                                                  ".pdf\nQuote-2-" + omega + ".pdf\nQuote-1-" + juergen + ".pdf\n"))
            << boxes.Last().message;
        EXPECT_TRUE(boxes.Last().style & wxNO_DEFAULT);
        EXPECT_EQ(ReadBytes(firstFile) == "old", answer != wxID_YES);
    }
    EXPECT_EQ(ReadBytes(firstFile).substr(0, 5), before.substr(0, 5));

    chosenFolder.clear(); // the user closes the folder dialog
    boxes.Clear();
    Run(&QuotesPage::OnExportQuotesPdf);
    EXPECT_EQ(boxes.Count(), 0u);
}

// A document for a customer name that is not on the Customers page says so before it is made: OK makes it with the
// name alone, Cancel (also Escape and the close box) makes nothing. Several quotes of that name ask once.
TEST_F(QuoteDocuments, ACustomerMissingFromTheCustomersPageIsNamedBeforeTheDocumentIsMade)
{
    boxes.AnswerUnrecordedStartingWith(NO_ADDRESS, wxID_NONE);
    db->Query("INSERT INTO Customers (Name, Address) VALUES ('Ann', '7 Mill Lane')");
    db->AddQuote("known", "Ann", "Wood", "S", "10");
    db->AddQuote("nobody's", "", "Wood", "S", "10");
    db->AddQuote("first", wxString::FromUTF8("Zoë"), "Wood", "S", "10");
    db->AddQuote("second", wxString::FromUTF8("Zoë"), "Metal", "S", "10");
    LoadAll(); // keys 4, 3, 2, 1
    const struct
    {
        const char* name;
        int row;
        int otherRow; // selected as well, or -1
        int answer;   // to the box, when one shows
        size_t files; // written into the folder
    } cases[] = {
        {"a known customer", 3, -1, wxID_NONE, 1},
        {"a quote without a customer", 2, -1, wxID_NONE, 1},
        {"a missing customer, OK", 0, 1, wxID_OK, 2},
        {"a missing customer, Cancel", 0, 1, wxID_CANCEL, 0},
        {"a missing customer beside a known one, Cancel", 0, 3, wxID_CANCEL, 0},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        chosenFolder = dir.File(testCase.name);
        wxFileName::Mkdir(chosenFolder);
        chosenPath = chosenFolder + "/quote.pdf";
        boxes.Clear();
        if (testCase.answer != wxID_NONE)
            boxes.QueueAnswer(testCase.answer);
        if (testCase.otherRow < 0)
            SelectRows({testCase.row});
        else
            SelectRows({testCase.row, testCase.otherRow});
        Run(&QuotesPage::OnExportQuotesPdf);
        wxArrayString written;
        wxDir::GetAllFiles(chosenFolder, &written);
        EXPECT_EQ(written.size(), testCase.files);
        if (testCase.answer == wxID_NONE)
        {
            EXPECT_EQ(boxes.Count(), 0u);
            continue;
        }
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().message,
                  wxString::FromUTF8("No address for Zoë: the document will show the name only."));
        EXPECT_EQ(boxes.Last().caption, "Tessaly");
        EXPECT_EQ(boxes.Last().style, wxOK | wxCANCEL | wxCENTRE | wxICON_WARNING);
        if (testCase.files > 0)
        {
            const std::string text = PdfText(written[0]);
            EXPECT_NE(text.find("Zoë"), std::string::npos) << text;
        }
    }
}

TEST_F(QuoteDocuments, KnownCustomerShowsAddressEmailAndPhoneUnderTheName)
{
    db->Query("INSERT INTO Customers (Name, Address, Email, Phone) VALUES ('Ann O''Hara', '7 Mill Lane, Riverton', "
              "'ann@example.org', '555 0199'), ('Bob', NULL, NULL, ' 555 0200 ')");
    db->AddQuote("known", "Ann O'Hara", "Wood", "S", "10");
    db->AddQuote("case differs", "ann o'hara", "Wood", "S", "10");
    db->AddQuote("phone only", "Bob", "Wood", "S", "10");
    LoadAll(); // keys 3, 2, 1
    // Each quote has a customer of its own, so each is exported on its own as that customer's document.
    const auto documentOf = [this](int row)
    {
        SelectRows({row});
        chosenPath = dir.File(wxString::Format("customer-%d.pdf", row));
        Run(&QuotesPage::OnExportQuotesPdf);
        return PdfText(chosenPath);
    };
    const std::string known = documentOf(2);
    for (const char* expected : {"Ann O'Hara", "7 Mill Lane, Riverton", "Email: ann@example.org", "Phone: 555 0199"})
        EXPECT_NE(known.find(expected), std::string::npos) << expected << "\n" << known;
    // Only a customer of exactly that name counts.
    const std::string other = documentOf(1);
    EXPECT_EQ(other.find("Mill Lane"), std::string::npos) << other;
    EXPECT_EQ(other.find("Email: ann@"), std::string::npos) << other;
    const std::string phoneOnly = documentOf(0);
    EXPECT_NE(phoneOnly.find("Phone: 555 0200"), std::string::npos) << phoneOnly;
    EXPECT_EQ(phoneOnly.find("NULL"), std::string::npos) << phoneOnly;
    EXPECT_EQ(phoneOnly.find("Email: ann"), std::string::npos) << phoneOnly;
}

TEST_F(QuoteDocuments, UnsavedRowsAreRefusedInOneMessageAndTheOthersPrinted)
{
    db->AddQuote("stored", "C", "Wood", "S", "10");
    db->AddQuote("edited", "C", "Wood", "S", "10");
    LoadAll();                          // key 2, key 1
    Edit(0, CUSTOMER, "changed");       // key 2 modified
    AddQuote("new", "N", "Metal", "S"); // rows: new, key 2 modified, key 1 idle
    SelectRows({0, 1, 2});
    chosenPath = dir.File("one.pdf");
    Run(&QuotesPage::OnExportQuotesPdf);

    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().message, "Only saved quotes are printed:\n\n(Row: 0) " + REFUSAL + "\n(Row: 1) " + REFUSAL);
    EXPECT_EQ(boxes.Last().caption, "Warning");
    EXPECT_EQ(offeredNames, std::vector<wxString>{"Quote-1-C.pdf"});
    EXPECT_TRUE(std::regex_search(CommandOutput("pdfinfo '" + chosenPath + "'"), std::regex("Pages:\\s+1\\n")));
    EXPECT_NE(PdfText(chosenPath).find("Quote no. 1"), std::string::npos);
}

TEST_F(QuoteDocuments, RefusalOfManyUnsavedRowsFitsTheScreen)
{
    db->AddQuote("stored", "C", "Wood", "S", "10");
    LoadAll();
    for (int i = 0; i < 60; ++i)
        Click(wxID_ADD);
    Grid()->SelectAll();
    chosenPath = dir.File("one.pdf");
    Run(&QuotesPage::OnExportQuotesPdf);

    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_TRUE(boxes.Last().message.StartsWith("Only saved quotes are printed:\n\n(Row: 0) " + REFUSAL));
    EXPECT_TRUE(boxes.Last().message.EndsWith(" more lines)")) << boxes.Last().message;
    EXPECT_GT(boxes.Last().size.GetWidth(), 0);
    EXPECT_LE(boxes.Last().size.GetHeight(), 768);
    EXPECT_NE(PdfText(chosenPath).find("Quote no. 1"), std::string::npos);
}

TEST_F(QuoteDocuments, NothingIsWrittenWithoutAStoredQuoteOrAFileName)
{
    db->AddQuote("stored", "C", "Wood", "S", "10");
    LoadAll();
    AddQuote("new", "N", "Metal", "S");
    chosenPath = dir.File("never.pdf");

    // With no row selected the cursor's row counts: here the new, unsaved quote.
    Grid()->ClearSelection();
    Grid()->SetGridCursor(0, 5);
    Run(&QuotesPage::OnExportQuotesPdf);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_TRUE(boxes.Last().message.StartsWith("Only saved quotes are printed:"));

    SelectRows({0});
    Run(&QuotesPage::OnExportQuotesPdf);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Last().message, "Only saved quotes are printed:\n\n(Row: 0) " + REFUSAL);
    EXPECT_TRUE(offeredNames.empty());

    SelectRows({1});
    chosenPath.clear(); // the user cancels the save dialog
    Run(&QuotesPage::OnExportQuotesPdf);
    EXPECT_EQ(offeredNames.size(), 1u);
    EXPECT_EQ(boxes.Count(), 2u);
    EXPECT_FALSE(wxFileName::FileExists(dir.File("never.pdf")));
}

namespace
{
// A word of a PDF page with its box, in points, as pdftotext -bbox reads it.
struct WordBox
{
    std::string text;
    double left;
    double top;
    double right;
    double bottom;
};

// The words of every page in the order the pages set them.
std::vector<std::vector<WordBox>> WordBoxesByPage(const wxString& path)
{
    const std::string html = CommandOutput("pdftotext -bbox '" + path + "' -");
    std::vector<std::vector<WordBox>> pages;
    const std::regex item("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                          "yMax=\"([0-9.]+)\">([^<]*)<");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), item); it != std::sregex_iterator(); ++it)
    {
        if ((*it)[0].str() == "<page ")
            pages.emplace_back();
        else if (!pages.empty())
            pages.back().push_back(
                WordBox{(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    }
    return pages;
}

std::vector<std::string> WordsOf(wxString text)
{
    // French sets a no-break space before a colon; pdftotext parts the words there as at any blank.
    text.Replace(wxString(wxUniChar(0x00A0)), " ");
    text.Replace(wxString(wxUniChar(0x202F)), " ");
    std::vector<std::string> words;
    std::istringstream in(text.utf8_string());
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Whether every word of the text is among the words, as often as the text has it.
bool HoldsEveryWord(std::multiset<std::string> words, const wxString& text, std::string& missing)
{
    for (const std::string& word : WordsOf(text))
    {
        const auto found = words.find(word);
        if (found == words.end())
        {
            missing = word;
            return false;
        }
        words.erase(found);
    }
    return true;
}
} // namespace

// Long names, a long customer, a description longer than a page, long terms and figures in English, German and French
// on A4 and Letter: every word is on the pages, nothing is shortened, no word is set over another, everything stays
// inside the side margins and above the bottom margin, and the long line goes on over the next page in its order.
TEST_F(QuoteDocuments, LongTextsAreWrappedWholeInsideTheMargins)
{
    ASSERT_TRUE(TestLocales::Prepare()) << "localedef could not compile the test locales";
    QuoteDocument quote{"17", "", "", "Metal", "L", "999999", "1234.56", "2024/01/01 10:00:00", {}, {}};
    quote.name = "Keyboard porch window with tilt-and-turn sash, triple glazing and a frame of recycled aluminium";
    ShopDetails shop;
    shop.currency = "EUR";
    shop.vatRate = "19";
    for (int i = 0; i < 12; ++i)
    {
        quote.customer += L"\u00c9tablissements Fran\u00e7ois M\u00fcller-\u00c5str\u00f6m ";
        shop.name += "Panels ";
        shop.terms += "Payment within fourteen days of the invoice date without any deduction whatsoever. ";
    }
    // Numbered words, so that their order over the pages can be checked.
    wxString longDescription;
    for (int word = 1; word <= 900; ++word)
        longDescription += wxString::Format("pane%03d ", word);
    // The last line's figures are so wide that they wrap in their own columns.
    quote.positions = {{"2", longDescription, "", "", "1", "10"},
                       {"3", "Fitting", "", "", "2", "40"},
                       {"4", "Tower", "", "", "999999", "987654321987.98"}};

    const struct
    {
        const char* desktop;
        const char* panelLine;
    } languages[] = {{"en_US.UTF-8", "Window panel — Metal, size L"},
                     {"de_DE.UTF-8", "Fensterelement — Metal, Größe L"},
                     {"fr_FR.UTF-8", "Panneau de fenêtre — Metal, taille L"}};
    const struct
    {
        wxPaperSize paper;
        const char* reported;
        double widthPoints;
        double heightPoints;
    } papers[] = {{wxPAPER_A4, "595.27\\d x 841.8\\d pts \\(A4\\)", 595.276, 841.89},
                  {wxPAPER_LETTER, "612 x 792 pts \\(letter\\)", 612, 792}};
    constexpr double TOP_MARGIN_POINTS = 20 * 72 / 25.4;
    constexpr double BOTTOM_MARGIN_POINTS = 15 * 72 / 25.4;
    for (const auto& language : languages)
    {
        const ScopedEnvironment languageVariable("LANGUAGE", nullptr);
        const ScopedEnvironment all("LC_ALL", nullptr);
        const ScopedEnvironment lang("LANG", language.desktop);
        Translations::UseLanguage(wxString(), TESSALY_LOCALE_DIR);
        for (const auto& paper : papers)
        {
            SCOPED_TRACE(testing::Message() << language.desktop << " " << paper.reported);
            const wxString path = dir.File("long.pdf");
            wxString error;
            ASSERT_TRUE(QuotePdfWriter::Write(path, {quote}, shop, error, paper.paper)) << error;
            const std::string info = CommandOutput("pdfinfo '" + path + "'");
            EXPECT_TRUE(std::regex_search(info, std::regex(paper.reported))) << info;

            const std::vector<std::vector<WordBox>> pages = WordBoxesByPage(path);
            ASSERT_GE(pages.size(), 2u) << "the long line needs more than one page";
            std::multiset<std::string> words;
            std::vector<std::string> numbered;
            std::set<size_t> pagesOfTheLongLine;
            for (size_t number = 0; number < pages.size(); ++number)
            {
                const std::vector<WordBox>& placed = pages[number];
                for (size_t one = 0; one < placed.size(); ++one)
                {
                    const WordBox& word = placed[one];
                    words.insert(word.text);
                    EXPECT_EQ(word.text.find("\u2026"), std::string::npos) << "nothing is shortened: " << word.text;
                    if (std::regex_match(word.text, std::regex("pane[0-9]{3}")))
                    {
                        numbered.push_back(word.text);
                        pagesOfTheLongLine.insert(number);
                    }
                    EXPECT_GE(word.left, MARGIN_POINTS - 0.5) << word.text;
                    EXPECT_LE(word.right, paper.widthPoints - MARGIN_POINTS + 0.5) << word.text;
                    EXPECT_GE(word.top, TOP_MARGIN_POINTS - 0.5) << word.text;
                    EXPECT_LE(word.bottom, paper.heightPoints - BOTTOM_MARGIN_POINTS + 0.5) << word.text;
                    for (size_t other = one + 1; other < placed.size(); ++other)
                    {
                        const WordBox& next = placed[other];
                        const bool apart = word.right <= next.left + 0.5 || next.right <= word.left + 0.5 ||
                                           word.bottom <= next.top + 0.5 || next.bottom <= word.top + 0.5;
                        if (!apart)
                            ADD_FAILURE()
                                << "page " << number + 1 << ": \"" << word.text << "\" over \"" << next.text << "\"";
                    }
                }
            }
            EXPECT_GE(pagesOfTheLongLine.size(), 2u);
            EXPECT_EQ(numbered, WordsOf(longDescription))
                << "the long line goes on over the next page, word after word";
            std::string missing;
            for (const wxString& text :
                 {quote.name, quote.customer, shop.name, shop.terms, wxString::FromUTF8(language.panelLine),
                  wxGetTranslation("Accepted: __________  Date: ________  Signature: ______________"),
                  wxString("999999 999999"), wxString("Fitting Tower")})
                EXPECT_TRUE(HoldsEveryWord(words, text, missing)) << missing << " of " << text;
        }
    }
    wxTranslations::Set(nullptr);
    std::setlocale(LC_MESSAGES, "C");
}

TEST_F(QuoteDocuments, PrintQuoteOpensThePreviewWithTheQuotesDocumentsOneAfterTheOther)
{
    for (const char* name : {"A", "B", "C"})
        db->AddQuote(name, name[0] == 'B' ? "Bo" : "Al", "Wood", "S", "10");
    db->AddQuote("D", "Cy", "Wood", "S", "10");
    LoadAll();
    SelectRows({0, 1, 3}); // keys 4 (Cy), 3 (Al), 1 (Al): three documents, also the two of one customer
    Run(&QuotesPage::OnPrintQuotes);

    wxPreviewFrame* preview = FindPreviewFrame();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsShown());
    ASSERT_NE(preview->GetControlBar(), nullptr);
    wxPrintPreviewBase* pages = preview->GetControlBar()->GetPrintPreview();
    EXPECT_TRUE(pages->RenderPage(1));
    EXPECT_TRUE(pages->RenderPage(3));
    EXPECT_EQ(pages->GetMinPage(), 1);
    EXPECT_EQ(pages->GetMaxPage(), 3);
    EXPECT_EQ(boxes.Count(), 0u);
    // The preview can print: its Print button is there, with a printout of the same pages behind it.
    const RecordedBox shown = MessageBoxRecorder::Describe(preview);
    EXPECT_EQ(shown.caption, "Print preview");
    EXPECT_TRUE(shown.HasButton(wxID_PREVIEW_PRINT));
    EXPECT_TRUE(shown.HasButton(wxID_PREVIEW_CLOSE));
    wxPrintout* printing = pages->GetPrintoutForPrinting();
    ASSERT_NE(printing, nullptr);
    EXPECT_NE(printing, pages->GetPrintout());
    int minPage = 0;
    int maxPage = 0;
    int fromPage = 0;
    int toPage = 0;
    printing->GetPageInfo(&minPage, &maxPage, &fromPage, &toPage);
    EXPECT_EQ(std::vector<int>({minPage, maxPage, fromPage, toPage}), std::vector<int>({1, 3, 1, 3}));
    EXPECT_TRUE(printing->HasPage(3));
    EXPECT_FALSE(printing->HasPage(4));
    EXPECT_EQ(printing->GetTitle(), pages->GetPrintout()->GetTitle());
    // Print asks for the printer first; Escape there prints nothing and leaves the preview open.
    boxes.QueueAnswer(wxID_CANCEL);
    wxCommandEvent printClick(wxEVT_BUTTON, wxID_PREVIEW_PRINT);
    preview->GetControlBar()->ProcessWindowEvent(printClick);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, "Print");
    EXPECT_EQ(FindPreviewFrame(), preview);
    EXPECT_EQ(boxes.TimesUnrecorded(MARK_SENT_OFFER), 0u) << "neither the preview nor a cancelled print asks";
    // Printed, the quotes are offered to be marked sent; the keyboard is the preview's again and Escape closes it.
    boxes.QueueAnswer(wxID_OK);
    preview->GetControlBar()->ProcessWindowEvent(printClick);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.TimesUnrecorded(MARK_SENT_OFFER), 1u);
    EXPECT_EQ(FindPreviewFrame(), preview);
    EXPECT_EQ(wxGetTopLevelParent(wxWindow::FindFocus()), preview);
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(pages->GetCanvas());
    preview->GetEventHandler()->ProcessEvent(escape);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(FindPreviewFrame(), nullptr);
    EXPECT_TRUE(frame->IsEnabled());
}

TEST_F(QuoteDocuments, CsvExportWritesEveryGridRowAsShownAndChangesNothing)
{
    db->AddQuote("Bay, \"north\"", "=cmd", "Wood", "S", "10", "2024/01/01 10:00:00");
    LoadAll();
    AddQuote(L"Fen\u00eatre", "New", "Metal", "M"); // an unsaved row is part of the view too
    chosenPath = dir.File("view.csv");
    Run(&QuotesPage::OnExportViewCsv);

    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(offeredNames, std::vector<wxString>{"Quotes.csv"});
    EXPECT_EQ(ReadBytes(chosenPath), "\xEF\xBB\xBF" + CSV_HEADER +
                                         ",Fenêtre,New,1,Fenêtre,Metal,M,1,40,40.00,40.00,Draft,,\r\n"
                                         "1,\"Bay, \"\"north\"\"\",'=cmd,1,\"Bay, \"\"north\"\"\",Wood,S,1,10,10.00,"
                                         "10.00,Draft,2024/01/01 10:00:00,2024/01/01 10:00:00\r\n");
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(Stage(0), STATUS_NEW);
    EXPECT_EQ(Stage(1), STATUS_IDLE);
    EXPECT_EQ(db->CountQuotes(), 1);
}

TEST_F(QuoteDocuments, CsvExportToAnUnwritablePlaceShowsAnErrorAndWritesNothing)
{
    db->AddQuote("Q", "C", "Wood", "S", "10");
    LoadAll();
    chosenPath = dir.File("missing-folder/view.csv");
    Run(&QuotesPage::OnExportViewCsv);

    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, "Error");
    EXPECT_TRUE(boxes.Last().message.StartsWith("The file could not be written:\n" + chosenPath + "\n\n"))
        << boxes.Last().message;
    EXPECT_TRUE(boxes.Last().style & wxICON_ERROR);
    EXPECT_FALSE(wxFileName::DirExists(dir.File("missing-folder")));
}

TEST_F(QuoteDocuments, MenuCommandsOfTheMainWindowRunThePage)
{
    frame->Destroy();
    CreateMainWindow(SHOP_CONFIG);
    AnswerSaveDialogs();
    db->AddQuote("Q", "C", "Wood", "S", "10");
    LoadAll();
    SelectRows({0});
    // The status bar says what each did; the files hold what was asked for.
    const struct
    {
        int id;
        const char* name; // empty: the user cancels the save dialog
        std::function<std::string(const wxString&)> read;
        const char* content;
        const char* status;
    } files[] = {
        {1005, "menu.pdf", [](const wxString& path) { return PdfText(path); }, "Quote no. 1", "Saved menu.pdf."},
        {1006, "menu.csv", ReadBytes,
         "\r\n1,Q,C,1,Q,Wood,S,1,10,10.00,10.00,Draft,2024/01/01 10:00:00,2024/01/01 10:00:00\r\n",
         "Exported 1 row to menu.csv."},
        {1006, "", nullptr, "", ""}};
    for (const auto& file : files)
    {
        chosenPath = *file.name ? dir.File(file.name) : wxString();
        wxCommandEvent command(wxEVT_MENU, file.id);
        frame->ProcessWindowEvent(command);
        EXPECT_EQ(static_cast<wxFrame*>(frame)->GetStatusBar()->GetStatusText(0), file.status);
        if (!*file.name)
            continue;
        ASSERT_TRUE(wxFileName::FileExists(chosenPath)) << file.name;
        EXPECT_NE(file.read(chosenPath).find(file.content), std::string::npos) << file.name;
    }
    wxCommandEvent print(wxEVT_MENU, wxID_PRINT);
    frame->ProcessWindowEvent(print);
    EXPECT_EQ(static_cast<wxFrame*>(frame)->GetStatusBar()->GetStatusText(0), "Print preview of 1 quote.");
    wxPreviewFrame* preview = FindPreviewFrame();
    ASSERT_NE(preview, nullptr);
    preview->Close(true);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(boxes.Count(), 0u);
}

// A quote saved a moment ago (green, "5-SAVED-") is as stored as a loaded one: it prints, exports to PDF and
// exports to CSV in the same way, with the values and stamps the database holds.
TEST_F(QuoteDocuments, JustSavedQuotesPrintAndExportLikeLoadedOnes)
{
    db->AddQuote("loaded", "Ann", "Wood", "S", "10", "2024/01/01 10:00:00");
    db->AddQuote("edited", "Bob", "Wood", "S", "10", "2024/01/01 10:00:00");
    LoadAll();
    Edit(0, CUSTOMER, "Bea");
    AddQuote("added", "Cy", "Metal", "L");
    Click(wxID_SAVE); // rows: 0 key 3 saved, 1 key 2 saved, 2 key 1 idle
    ASSERT_EQ(boxes.Count(), 0u);
    ASSERT_EQ(std::vector<wxString>({Stage(0), Stage(1), Stage(2)}),
              std::vector<wxString>({STATUS_SAVED, STATUS_SAVED, STATUS_IDLE}));
    ASSERT_EQ(Cell(0, QID), "3");
    SelectRows({0, 1, 2});

    chosenFolder = dir.Path();
    Run(&QuotesPage::OnExportQuotesPdf);
    EXPECT_EQ(boxes.Count(), 0u);
    const struct
    {
        const char* file;
        const char* number;
        const char* customer;
        const char* item;
    } documents[] = {{"Quote-3-Cy.pdf", "Quote no. 3", "Cy", "Metal, size L"},
                     {"Quote-2-Bea.pdf", "Quote no. 2", "Bea", "Wood, size S"},
                     {"Quote-1-Ann.pdf", "Quote no. 1", "Ann", "Wood, size S"}};
    for (const auto& document : documents)
    {
        const wxString path = dir.File(document.file);
        EXPECT_TRUE(std::regex_search(CommandOutput("pdfinfo '" + path + "'"), std::regex("Pages:\\s+1\\n")))
            << document.file;
        const std::string text = PdfText(path);
        for (const char* expected : {document.number, document.customer, document.item})
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }

    Run(&QuotesPage::OnPrintQuotes);
    EXPECT_EQ(boxes.Count(), 0u);
    wxPreviewFrame* preview = FindPreviewFrame();
    ASSERT_NE(preview, nullptr);
    wxPrintPreviewBase* shown = preview->GetControlBar()->GetPrintPreview();
    EXPECT_TRUE(shown->RenderPage(3));
    EXPECT_EQ(shown->GetMaxPage(), 3);
    preview->Close(true);
    wxTheApp->ProcessIdle();

    chosenPath = dir.File("view.csv");
    Run(&QuotesPage::OnExportViewCsv);
    EXPECT_EQ(boxes.Count(), 0u);
    std::string expected = "\xEF\xBB\xBF" + CSV_HEADER;
    for (const auto& row : db->Query("SELECT * FROM Quotes ORDER BY QID DESC"))
    {
        for (const char* column : {"QID", "Name", "Customer"})
            expected += row.at(column).utf8_string() + ",";
        expected += "1," + row.at("Name").utf8_string() + ",";
        for (const char* column : {"Material", "Size", "Quantity", "Price", "Total", "Total"})
            expected += row.at(column).utf8_string() + ",";
        // A quote stored without a stage is a draft.
        expected += (row.at("Status") == "NULL" ? std::string("Draft") : row.at("Status").utf8_string()) + ",";
        expected += row.at("DateTimeGenerated").utf8_string() + "," + row.at("DateTimeUpdated").utf8_string() + "\r\n";
    }
    EXPECT_EQ(ReadBytes(chosenPath), expected);
    EXPECT_NE(expected.find("3,added,Cy,1,added,Metal,L,1,70,70.00,70.00,Draft,"), std::string::npos) << expected;
    EXPECT_NE(expected.find("2,edited,Bea,1,edited,Wood,S,1,10,10.00,10.00,Draft,2024/01/01 10:00:00,"),
              std::string::npos)
        << expected;
}

// The save dialog closed with Escape or Cancel writes nothing and shows nothing more, for every export.
TEST_F(QuoteDocuments, SaveDialogClosedWithoutAFileWritesNothing)
{
    db->AddQuote("Q", "C", "Wood", "S", "10");
    LoadAll();
    SelectRows({0});
    page->SetSaveFileChooser(SaveFileChooser::Dialog(frame));
    const std::pair<void (QuotesPage::*)(wxCommandEvent&), const char*> exports[] = {
        {&QuotesPage::OnExportQuotesPdf, "Export quote as PDF"}, {&QuotesPage::OnExportViewCsv, "Export view as CSV"}};
    for (const auto& [handler, title] : exports)
    {
        SCOPED_TRACE(title);
        boxes.Clear();
        boxes.QueueAnswer(wxID_CANCEL);
        Run(handler);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().caption, title);
    }
    wxArrayString files;
    wxDir::GetAllFiles(dir.Path(), &files);
    EXPECT_EQ(files.size(), 2u) << "only config.ini and quotes.db may exist";
}

namespace
{
// Quote 1 of Ann with a line for each price: the quote's own first, then its further positions as free lines.
QuoteDocument DocumentOf(const std::vector<wxString>& prices)
{
    QuoteDocument quote{"1", "Panel 1", "Ann", "Wood", "M", "1", prices.front(), "2024/03/05 09:15:00", {}, {}};
    for (size_t i = 1; i < prices.size(); ++i)
    {
        const wxString number = FormatInt(static_cast<int>(i) + 1);
        quote.positions.push_back({number, "Panel " + number, "", "", "1", prices[i]});
    }
    return quote;
}

// The words of a PDF page on one line each, blanks squeezed, so that a label and its amount can be found together.
std::string Squeezed(const std::string& text)
{
    return std::regex_replace(text, std::regex("[ \\t]+"), " ");
}
} // namespace

// Net, VAT and total to the cent, with the money and the date as a German or an American reader writes them.
TEST_F(QuoteDocuments, VatTotalsAndMoneyInTheReadersLocale)
{
    ASSERT_TRUE(TestLocales::Prepare()) << "localedef could not compile the test locales";
    const struct
    {
        const char* locale;
        const char* rate;
        const char* inclusive;
        const char* currency;
        std::vector<wxString> prices;
        std::vector<const char*> expected;
        std::vector<const char*> absent;
    } cases[] = {
        {"de_DE.UTF-8",
         "19",
         "no",
         "€",
         {"30", "70", "1000"},
         {"Date: 05.03.2024", "30,00 €", "1.000,00 €", "Net 1.100,00 €", "VAT 19 % 209,00 €", "Total 1.309,00 €"},
         {}},
        {"de_DE.UTF-8",
         "19",
         "yes",
         "€",
         {"30", "70", "40"},
         {"Net 117,65 €", "VAT 19 % 22,35 €", "Total 140,00 €"},
         {}},
        {"en_US.UTF-8",
         "7.7",
         "no",
         "€",
         {"10.10", "10.10", "10.10"},
         {"Date: 03/05/2024", "€10.10", "Net €30.30", "VAT 7.7 % €2.33", "Total €32.63"},
         {}},
        {"en_US.UTF-8", "", "no", "EUR", {"1234.5"}, {"1,234.50 EUR", "Total 1,234.50 EUR"}, {"Net", "VAT"}},
        {"de_DE.UTF-8", "7.7", "yes", "EUR", {"100"}, {"Net 92,85 EUR", "VAT 7,7 % 7,15 EUR", "Total 100,00 EUR"}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.locale) + " " + c.rate + " " + c.inclusive);
        ScopedEnvironment locale("LC_ALL", c.locale);
        ShopDetails shop;
        shop.name = "Window panels Ltd";
        shop.vatRate = c.rate;
        shop.pricesIncludeVat = c.inclusive;
        shop.currency = wxString::FromUTF8(c.currency);
        const wxString path = dir.File("vat.pdf");
        wxString error;
        ASSERT_TRUE(QuotePdfWriter::Write(path, {DocumentOf(c.prices)}, shop, error)) << error;
        const std::string text = Squeezed(CommandOutput("pdftotext -layout -enc UTF-8 '" + path + "' -"));
        for (const char* expected : c.expected)
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
        for (const char* absent : c.absent)
            EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
    }
}

// Forty lines run onto a second page: the header and the column headings again, "Page n of m" and the footer on
// both, the totals, terms and the acceptance block once at the end.
TEST_F(QuoteDocuments, LongDocumentContinuesWithItsHeaderAndPageNumbers)
{
    ShopDetails shop;
    shop.name = "Window panels Ltd";
    shop.taxId = "DE123456789";
    shop.terms = "Payment within 14 days.\\nDelivery in four weeks.";
    shop.footer = "IBAN DE00 1234 5678\\nRegistered in Springfield";
    shop.validDays = "30";
    const wxString path = dir.File("long.pdf");
    const struct
    {
        wxPaperSize paper;
        int lines;
        int pages;
    } cases[] = {{wxPAPER_A4, 40, 2}, {wxPAPER_LETTER, 40, 2}, {wxPAPER_A4, 3, 1}, {wxPAPER_A4, 120, 5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.paper << " " << c.lines);
        wxString error;
        ASSERT_TRUE(
            QuotePdfWriter::Write(path, {DocumentOf(std::vector<wxString>(c.lines, "10"))}, shop, error, c.paper))
            << error;
        const std::string info = CommandOutput("pdfinfo '" + path + "'");
        ASSERT_TRUE(std::regex_search(info, std::regex("Pages:\\s+" + std::to_string(c.pages) + "\\n"))) << info;
        std::string all;
        for (int number = 1; number <= c.pages; ++number)
        {
            const std::string text = PdfText(path, number);
            all += text;
            for (const char* expected :
                 {"Window panels Ltd", "Tax number: DE123456789", "Quote no. 1", "Pos", "Description", "Qty",
                  "Unit price", "Amount", "IBAN DE00 1234 5678", "Registered in Springfield"})
                EXPECT_NE(text.find(expected), std::string::npos) << number << ": " << expected << "\n" << text;
            const std::string pageNumber = "Page " + std::to_string(number) + " of " + std::to_string(c.pages);
            EXPECT_EQ(text.find(pageNumber) != std::string::npos, c.pages > 1) << pageNumber << "\n" << text;
            const bool last = number == c.pages;
            for (const char* closing : {"Total", "Payment within 14 days.", "Delivery in four weeks.",
                                        "Valid until 2024/04/04.", "Accepted: __________"})
                EXPECT_EQ(text.find(closing) != std::string::npos, last) << number << ": " << closing;
            EXPECT_EQ(text.find("Customer") != std::string::npos, number == 1) << number;
        }
        for (int line = 1; line <= c.lines; ++line)
            EXPECT_NE(all.find("Panel " + std::to_string(line) + "\n"), std::string::npos) << line;
        EXPECT_LT(all.find("Total"), all.find("Payment within 14 days."));
    }
}

namespace
{
std::string ImageList(const wxString& path)
{
    return CommandOutput("pdfimages -list '" + path + "'");
}
} // namespace

// The logo at the top right within 4 cm x 2 cm, keeping its proportions: PNG, JPEG and SVG; a missing or unreadable
// file is named in one Warning and the document is made without it.
TEST_F(QuoteDocuments, LogoIsDrawnScaledOrReportedOnceWhenUnreadable)
{
    wxImage wide(300, 100);
    wide.SetRGB(wxRect(0, 0, 300, 100), 200, 30, 30);
    ASSERT_TRUE(wide.SaveFile(dir.File("logo.png"), wxBITMAP_TYPE_PNG));
    wxImage tall(50, 200);
    tall.SetRGB(wxRect(0, 0, 50, 200), 30, 30, 200);
    ASSERT_TRUE(tall.SaveFile(dir.File("logo.jpg"), wxBITMAP_TYPE_JPEG));
    dir.Write("logo.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                          "<rect width=\"200\" height=\"100\" fill=\"#1e3c6e\"/></svg>");
    dir.Write("broken.png", "not an image");
    db->AddQuote("Q", "C", "Wood", "S", "10");
    LoadAll();
    SelectRows({0});
    // A file that is missing when the settings move in is left out then; one that is no image moves in and is
    // reported by the document.
    const struct
    {
        const char* logo;
        double widthMM; // 0: no image
        double heightMM;
        bool warned;
    } cases[] = {{"logo.png", 40, 40.0 / 3, false},
                 {"logo.jpg", 5, 20, false},
                 {"logo.svg", 40, 20, false},
                 {"missing.png", 0, 0, false},
                 {"broken.png", 0, 0, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.logo);
        frame->Destroy();
        ReopenWithShop(SHOP_CONFIG + "Logo: " + dir.File(c.logo).utf8_string() + "\n");
        AnswerSaveDialogs();
        LoadAll();
        SelectRows({0});
        boxes.Clear();
        chosenPath = dir.File("logo.pdf");
        Run(&QuotesPage::OnExportQuotesPdf);
        const std::string text = PdfText(chosenPath);
        EXPECT_NE(text.find("Quote no. 1"), std::string::npos) << "the document is written either way";
        const std::string images = ImageList(chosenPath);
        std::smatch found;
        // page num type width height color comp bpc enc interp object ID x-ppi y-ppi
        const bool hasImage = std::regex_search(
            images, found,
            std::regex("\\n\\s+1\\s+\\d+\\s+image\\s+(\\d+)\\s+(\\d+)(?:\\s+\\S+){7}\\s+(\\d+)\\s+(\\d+)"));
        if (c.widthMM == 0)
        {
            EXPECT_FALSE(hasImage) << images;
            ASSERT_EQ(boxes.Count(), c.warned ? 1u : 0u);
            if (!c.warned)
                continue;
            EXPECT_EQ(boxes.Last().caption, "Warning");
            EXPECT_EQ(boxes.Last().message, "The shop's logo could not be read as a PNG, JPEG or SVG image.\n\nThe "
                                            "document is made without the logo.");
            continue;
        }
        EXPECT_EQ(boxes.Count(), 0u);
        ASSERT_TRUE(hasImage) << images;
        const double widthMM = std::stod(found[1]) / std::stod(found[3]) * 25.4;
        const double heightMM = std::stod(found[2]) / std::stod(found[4]) * 25.4;
        EXPECT_NEAR(widthMM, c.widthMM, 1.0) << images;
        EXPECT_NEAR(heightMM, c.heightMM, 1.0) << images;
    }
}

namespace
{
// A stand-in for xdg-email, first on PATH for the lifetime of the object: it records its arguments one per line
// and the attachment's first bytes, and ends with the given code.
class MailStandIn
{
public:
    MailStandIn(const TempDir& dir, int exitCode)
        : folder(dir.File("bin")), log(dir.File("mail.log")),
          path("PATH", (folder + ":" + wxString::FromUTF8(getenv("PATH") ? getenv("PATH") : "")).utf8_str())
    {
        wxFileName::Mkdir(folder);
        const wxString script = folder + "/xdg-email";
        std::ofstream(script.utf8_string())
            << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << log.utf8_string()
            << "'\nhead -c 4 \"$2\" >> '" << log.utf8_string() << "'\nexit " << exitCode << "\n";
        chmod(script.utf8_str(), 0755);
    }

    wxString folder;
    wxString log;
    ScopedEnvironment path;
};
} // namespace

// Email quote hands the quote's PDF to xdg-email with the subject; a mail program that is missing or fails gives an
// Error box that offers to save the PDF instead; several quotes, even of one customer, are not sent.
TEST_F(QuoteDocuments, EmailQuoteHandsTheQuotesPdfToTheMailProgram)
{
    // The attachments go to the program's own folder in the user's cache folder, here the test's own.
    const ScopedEnvironment cache("XDG_CACHE_HOME", dir.File("cache").utf8_str());
    db->AddQuote("Bay", "Ann", "Wood", "S", "10");
    db->AddQuote("Attic", "Ann", "Metal", "M", "50");
    db->AddQuote("Hall", "Bob", "Metal", "M", "50");
    LoadAll(); // keys 3 (Bob), 2, 1 (Ann)
    SelectRows({1});
    {
        MailStandIn mail(dir, 0);
        Run(&QuotesPage::OnEmailQuote);
        EXPECT_EQ(boxes.Count(), 0u);
        const std::string recorded = ReadBytes(mail.log);
        const std::regex call(
            "--attach\\n(" + dir.File("cache").utf8_string() +
            "/tessaly/outbox/Quote-2-Ann\\.pdf)\\n--subject\\nQuote no\\. 2 from Window panels Ltd\\n%PDF");
        std::smatch found;
        ASSERT_TRUE(std::regex_search(recorded, found, call)) << recorded << "\nno address: none is passed";
        const std::string attached = PdfText(wxString::FromUTF8(found[1].str()));
        EXPECT_NE(attached.find("Attic"), std::string::npos) << attached;
        EXPECT_EQ(attached.find("Bay"), std::string::npos)
            << "the other quote of the customer is a document of its own";
        EXPECT_TRUE(offeredNames.empty());
        // Handed over, the drafts are offered to be marked sent; No keeps them drafts.
        EXPECT_EQ(boxes.TimesUnrecorded(MARK_SENT_OFFER), 1u);
        EXPECT_EQ(db->Query("SELECT QID FROM Quotes WHERE Status IS NULL").size(), 3u);
        boxes.AnswerUnrecorded(MARK_SENT_OFFER, wxID_YES);
        Run(&QuotesPage::OnEmailQuote);
        EXPECT_EQ(boxes.TimesUnrecorded(MARK_SENT_OFFER), 2u);
        EXPECT_EQ(db->Query("SELECT QID FROM Quotes WHERE Status = 'Sent'").size(), 1u);
        EXPECT_EQ(boxes.Count(), 0u);
        // Sent quotes are not offered again.
        Run(&QuotesPage::OnEmailQuote);
        EXPECT_EQ(boxes.TimesUnrecorded(MARK_SENT_OFFER), 2u);
        boxes.AnswerUnrecorded(MARK_SENT_OFFER, wxID_NO);
    }
    // With a customers table that knows Ann, her address is on the document and her email is the recipient.
    db->Query("INSERT INTO Customers (Name, Address, Email, Phone) VALUES ('Ann', 'Lindenweg 5\\n12345 Springfield', "
              "'ann@example.org', '555 0199'), ('Bob', 'Elsewhere', '-x@example.org', '');");
    {
        MailStandIn mail(dir, 0);
        Run(&QuotesPage::OnEmailQuote);
        EXPECT_EQ(boxes.Count(), 0u);
        const std::string recorded = ReadBytes(mail.log);
        std::smatch found;
        ASSERT_TRUE(std::regex_search(
            recorded, found, std::regex("--attach\\n([^\\n]+)\\n--subject\\n[^\\n]+\\nann@example\\.org\\n%PDF")))
            << recorded;
        const std::string text = PdfText(wxString::FromUTF8(found[1].str()));
        for (const char* expected : {"Ann\nLindenweg 5\n12345 Springfield\nPhone: 555 0199\nEmail: ann@example.org"})
            EXPECT_NE(text.find(expected), std::string::npos) << text;
    }
    SelectRows({0}); // Bob's address would read as an option: it is left out
    {
        MailStandIn mail(dir, 0);
        Run(&QuotesPage::OnEmailQuote);
        EXPECT_TRUE(std::regex_search(ReadBytes(mail.log), std::regex("--subject\\n[^\\n]+\\n%PDF")))
            << ReadBytes(mail.log);
    }
    SelectRows({2});

    const struct
    {
        int exitCode; // -1: no xdg-email on PATH
        int answer;
        const char* reason;
        bool saved;
    } failures[] = {
        {3, wxID_YES, "No mail program is set up on this computer.\n", true},
        {3, wxID_CANCEL, "No mail program is set up on this computer.\n", false},
        {4, wxID_NO, "The mail program did not take the message.\n", false},
        {-1, wxID_NO, "No mail program is set up on this computer (the package xdg-utils is missing).", false}};
    for (const auto& failure : failures)
    {
        SCOPED_TRACE(testing::Message() << failure.exitCode << " " << failure.answer);
        boxes.Clear();
        offeredNames.clear();
        chosenPath = dir.File("instead.pdf");
        wxRemoveFile(chosenPath);
        boxes.QueueAnswer(failure.answer);
        std::unique_ptr<MailStandIn> mail;
        std::unique_ptr<ScopedEnvironment> noPath;
        if (failure.exitCode >= 0)
            mail = std::make_unique<MailStandIn>(dir, failure.exitCode);
        else
            noPath = std::make_unique<ScopedEnvironment>("PATH", dir.File("nothing").utf8_str());
        Run(&QuotesPage::OnEmailQuote);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().caption, "Error");
        EXPECT_TRUE(boxes.Last().style & wxICON_ERROR);
        EXPECT_TRUE(boxes.Last().message.StartsWith(failure.reason)) << boxes.Last().message;
        EXPECT_TRUE(boxes.Last().message.EndsWith("Save the PDF instead?")) << boxes.Last().message;
        for (const char* developerWords : {"xdg-email", "code"})
            EXPECT_FALSE(boxes.Last().message.Contains(developerWords)) << boxes.Last().message;
        EXPECT_EQ(wxFileName::FileExists(chosenPath), failure.saved);
        EXPECT_EQ(offeredNames, failure.saved ? std::vector<wxString>{"Quote-1-Ann.pdf"} : std::vector<wxString>{});
    }

    MailStandIn mail(dir, 0);
    for (const auto& [first, second] : {std::pair{1, 2}, std::pair{0, 1}})
    {
        boxes.Clear();
        SelectRows({first, second});
        wxRemoveFile(mail.log);
        Run(&QuotesPage::OnEmailQuote);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().caption, "Warning");
        EXPECT_EQ(boxes.Last().message, "Several quotes are selected. Select the one quote to email.");
        EXPECT_FALSE(wxFileName::FileExists(mail.log)) << "several quotes: nothing is sent";
    }
}

namespace
{
// A further position of a quote as the test stores it.
struct StoredLine
{
    std::string description;
    std::string material;
    std::string size;
    std::string quantity;
    std::string price;
};

// The words of each page of a PDF with their boxes, as pdftotext -bbox reads them.
struct PlacedWord
{
    std::string text;
    double top;
    double bottom;
};

std::vector<std::vector<PlacedWord>> WordsByPage(const wxString& path)
{
    const std::string html = CommandOutput("pdftotext -bbox '" + path + "' -");
    std::vector<std::vector<PlacedWord>> pages;
    const std::regex item(
        "<page |<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)<");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), item); it != std::sregex_iterator(); ++it)
    {
        if ((*it)[0].str() == "<page ")
            pages.emplace_back();
        else if (!pages.empty())
            pages.back().push_back(PlacedWord{(*it)[3], std::stod((*it)[1]), std::stod((*it)[2])});
    }
    return pages;
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
} // namespace

// A quote with 0, 1 and 60 further positions through the page: one document; its lines show quantity, unit price and
// amount (free lines, a discount, rounding to the cent); the totals equal the quote's Total as the database works it
// out; a long quote breaks into pages with the column headings on each, the totals after the last line, and no line
// reaches the page number above the footer.
TEST_F(QuoteDocuments, QuoteWithFurtherPositionsIsOneDocumentOfItsLines)
{
    frame->Destroy();
    ReopenWithShop(SHOP_CONFIG + "VatRate: 19\nFooter: IBAN DE00 1234 5678\\nRegistered in Springfield\n");
    AnswerSaveDialogs();
    std::vector<StoredLine> sixty;
    for (int i = 0; i < 60; ++i)
    {
        const std::string n = std::to_string(i + 2);
        if (i % 3 == 0)
            sixty.push_back({"Room " + n, "Metal", "L", std::to_string(i % 4 + 1), "70"});
        else if (i % 3 == 1)
            sixty.push_back({"Sealing " + n, "", "", "3", "0.3333"});
        else
            sixty.push_back({"Discount " + n, "", "", "1", "-5"});
    }
    const struct
    {
        const char* name;
        std::vector<StoredLine> further;
        std::vector<std::string> expected; // in the text of the whole document, blanks squeezed
        const char* total;
        bool severalPages;
    } cases[] = {
        {"none",
         {},
         {"1 Kitchen window 2 30.00 EUR 60.00 EUR", "Net 60.00 EUR", "VAT 19 % 11.40 EUR"},
         "71.40 EUR",
         false},
        {"a free line",
         {{"Fitting and sealing of the frames on site, including the removal of the old panels", "", "", "1",
           "120.40"}},
         {"1 Kitchen window 2 30.00 EUR 60.00 EUR", "1 120.40 EUR 120.40 EUR", "old panels", "Net 180.40 EUR",
          "VAT 19 % 34.28 EUR"},
         "214.68 EUR",
         false},
        {"sixty",
         sixty,
         {"2 Room 2 1 70.00 EUR 70.00 EUR", "Window panel — Metal, size L", "3 Sealing 3 3 0.3333 EUR 1.00 EUR",
          "4 Discount 4 1 -5.00 EUR -5.00 EUR", "5 Room 5 4 70.00 EUR 280.00 EUR",
          "61 Discount 61 1 -5.00 EUR -5.00 EUR"},
         nullptr,
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        db->Query("DELETE FROM Quotes; DELETE FROM " + TABLE_POSITIONS);
        const long key = db->AddQuote("Kitchen window", "Ann", "Wood", "M", "30", "2024/12/18 09:15:00");
        const wxString keyText = wxString::Format("%ld", key);
        db->Query("UPDATE Quotes SET Quantity = '2' WHERE QID = " + keyText);
        // Stored in reverse: the document follows the position numbers, not the order of storing.
        for (size_t i = c.further.size(); i-- > 0;)
        {
            const StoredLine& line = c.further[i];
            db->Query("INSERT INTO " + TABLE_POSITIONS +
                      " (QID, Position, Description, Material, Size, Quantity, "
                      "Price) VALUES (" +
                      keyText + ", " + SqlLiteral(FormatInt(FIRST_FURTHER_POSITION + static_cast<int>(i))) + ", " +
                      SqlLiteral(wxString::FromUTF8(line.description)) + ", " + SqlLiteral(line.material) + ", " +
                      SqlLiteral(line.size) + ", " + SqlLiteral(line.quantity) + ", " + SqlLiteral(line.price) + ")");
        }
        db->Query(DatabaseSchema::RecomputeQuoteTotals(db->Store().Engine(), "QID = " + keyText));
        const QueryResult stored = db->Query("SELECT Total FROM Quotes WHERE QID = " + keyText);
        ASSERT_EQ(stored.size(), 1u);
        LoadAll();
        SelectRows({0});
        chosenPath = dir.File("positions.pdf");
        boxes.Clear();
        Run(&QuotesPage::OnExportQuotesPdf);
        ASSERT_EQ(boxes.Count(), 0u) << boxes.Last().message;
        EXPECT_EQ(offeredNames.back(), "Quote-" + keyText + "-Ann.pdf");

        const std::vector<std::vector<PlacedWord>> pages = WordsByPage(chosenPath);
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(pages.size() > 1, c.severalPages) << pages.size();
        std::string all;
        for (size_t number = 1; number <= pages.size(); ++number)
        {
            SCOPED_TRACE(number);
            const std::string text =
                Squeezed(CommandOutput("pdftotext -layout -enc UTF-8 -f " + std::to_string(number) + " -l " +
                                       std::to_string(number) + " '" + chosenPath + "' -"));
            all += text;
            EXPECT_NE(text.find("Pos Description Qty Unit price Amount"), std::string::npos) << text;
            EXPECT_NE(text.find("Quote no. " + keyText.utf8_string()), std::string::npos) << text;
            EXPECT_NE(text.find("Registered in Springfield"), std::string::npos) << text;
            const bool last = number == pages.size();
            for (const char* closing : {"Net ", "Total ", "Valid until 2025/01/17.", "Accepted: __________"})
                EXPECT_EQ(text.find(closing) != std::string::npos, last) << closing << "\n" << text;
            if (pages.size() > 1)
            {
                // Nothing above the footer reaches down to the page number's line.
                const std::string pageNumber = "Page " + std::to_string(number) + " of " + std::to_string(pages.size());
                EXPECT_NE(text.find(pageNumber), std::string::npos) << text;
                double numberTop = 0;
                for (const PlacedWord& word : pages[number - 1])
                {
                    if (word.text == "Page")
                        numberTop = word.top;
                }
                ASSERT_GT(numberTop, 0);
                for (const PlacedWord& word : pages[number - 1])
                {
                    EXPECT_TRUE(word.top >= numberTop || word.bottom <= numberTop) << word.text;
                }
            }
        }
        for (const std::string& expected : c.expected)
            EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
        EXPECT_EQ(Occurrences(all, "Kitchen window"), 1u);
        for (size_t i = 0; i < c.further.size(); ++i)
            EXPECT_EQ(Occurrences(all, "\n" + std::to_string(i + 2) + " " + c.further[i].description.substr(0, 12)), 1u)
                << c.further[i].description << " is printed once, in its place";
        EXPECT_EQ(all.find("\u2026"), std::string::npos) << "nothing is cut\n" << all;
        // The document's total is the quote's Total, which the database works out from the same lines.
        const double total = std::stod(stored.front().at("Total").utf8_string());
        char net[32];
        std::snprintf(net, sizeof net, "Net %.2f EUR", total);
        EXPECT_NE(all.find(net), std::string::npos) << net << "\n" << all;
        if (c.total)
        {
            EXPECT_NE(all.find(std::string("Total ") + c.total), std::string::npos) << all;
        }
    }
}

// Each document takes its number, date and validity from its own quote, even among quotes of one customer
// selected together: a quote dated 18 December is valid until 17 January, whatever the other is.
TEST_F(QuoteDocuments, NumberDateAndValidityComeFromTheQuoteItself)
{
    db->AddQuote("November", "Ann", "Wood", "S", "10", "2024/11/18 09:00:00");
    db->AddQuote("December", "Ann", "Wood", "S", "10", "2024/12/18 16:30:00");
    LoadAll(); // keys 2, 1
    SelectRows({0, 1});
    chosenFolder = dir.Path();
    Run(&QuotesPage::OnExportQuotesPdf);
    ASSERT_EQ(boxes.Count(), 0u);
    const std::string december = PdfText(dir.File("Quote-2-Ann.pdf"));
    for (const char* expected : {"Quote no. 2", "Date: 2024/12/18", "December", "Valid until 2025/01/17."})
        EXPECT_NE(december.find(expected), std::string::npos) << expected << "\n" << december;
    for (const char* absent : {"2024/11/18", "Valid until 2024/12/18.", "November"})
        EXPECT_EQ(december.find(absent), std::string::npos) << absent << "\n" << december;
    const std::string november = PdfText(dir.File("Quote-1-Ann.pdf"));
    for (const char* expected : {"Quote no. 1", "Date: 2024/11/18", "November", "Valid until 2024/12/18."})
        EXPECT_NE(november.find(expected), std::string::npos) << expected << "\n" << november;
}

// Positions that cannot be read make no document without them: an Error box says so, and no file is written.
TEST_F(QuoteDocuments, UnreadablePositionsStopTheDocument)
{
    db->AddQuote("Q", "C", "Wood", "S", "10");
    LoadAll();
    SelectRows({0});
    db->Query("DROP TABLE " + TABLE_POSITIONS);
    chosenPath = dir.File("never.pdf");
    Run(&QuotesPage::OnExportQuotesPdf);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, "Error");
    EXPECT_TRUE(boxes.Last().message.StartsWith("The positions of the quotes could not be read:\n"))
        << boxes.Last().message;
    EXPECT_TRUE(boxes.Last().message.Contains(TABLE_POSITIONS)) << boxes.Last().message;
    EXPECT_TRUE(offeredNames.empty());
    EXPECT_FALSE(wxFileName::FileExists(chosenPath));
    EXPECT_EQ(boxes.TimesUnrecorded(MARK_SENT_OFFER), 0u);
}
