// Quote documents from the page: the PDF file checked with poppler's tools, the print preview, the refusal of
// unsaved rows, and the CSV export of the view.
#include "constants/GeneralConstants.h"
#include "documents/QuotePdfWriter.h"
#include "support/QuotesPageFixture.h"

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/print.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <cstdio>
#include <functional>
#include <fstream>
#include <regex>
#include <sstream>
#include <tuple>

namespace
{
const std::string SHOP_CONFIG = "[Shop]\nName: Window panels Ltd\nAddress: 1 High Street, Springfield\n"
                                "Phone: 555 0100\nEmail: office@example.org\nCurrency: EUR\nValidDays: 30\n";
const wxString REFUSAL = "Save the quote before printing it.";
// The side margins of a page, in PDF points.
constexpr double MARGIN_POINTS = 20 * 72 / 25.4;

// Standard output of a command line, as bytes.
std::string Output(const wxString& command)
{
    std::string output;
    FILE* pipe = popen(command.utf8_string().c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    size_t count = 0;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, count);
    pclose(pipe);
    return output;
}

std::string PdfText(const wxString& path, int page = 0)
{
    const wxString pages = page > 0 ? wxString::Format("-f %d -l %d ", page, page) : wxString();
    return Output("pdftotext -enc UTF-8 " + pages + "'" + path + "' -");
}

std::string ReadBytes(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
} // namespace

class QuoteDocuments : public QuotesPageFixture
{
protected:
    void SetUp() override
    {
        CreatePage(false, SHOP_CONFIG);
        AnswerSaveDialogs();
    }

    void AnswerSaveDialogs()
    {
        page->SetSaveFileChooser(
            [this](const wxString&, const wxString& defaultName, const wxString&)
            {
                offeredNames.push_back(defaultName);
                return chosenPath;
            });
    }

    void LoadAll() { Click(wxID_FIND); }

    void Run(void (QuotesPage::*handler)(wxCommandEvent&))
    {
        wxCommandEvent event(wxEVT_MENU);
        (page->*handler)(event);
    }

    std::vector<wxString> offeredNames;
    wxString chosenPath;
};

TEST_F(QuoteDocuments, PdfOfTwoQuotesHasTwoA4PagesWithEveryDetail)
{
    db->AddQuote("Kitchen window", L"J\u00fcrgen M\u00fcller-\u00c5str\u00f6m", "Wood", "M", "30",
                 "2024/03/05 09:15:00");
    db->AddQuote("Office", L"\u03a9\u03bc\u03ad\u03b3\u03b1 \u5c71\u7530\u592a\u90ce", "Metal", "L", "70",
                 "2024/04/06 10:00:00");
    LoadAll(); // grid order: key 2, then key 1
    SelectRows({0, 1});
    chosenPath = dir.File("two.pdf");
    Run(&QuotesPage::OnExportQuotesPdf);

    EXPECT_EQ(boxes.Count(), 0u);
    ASSERT_EQ(offeredNames, std::vector<wxString>{"Quotes.pdf"});
    const std::string info = Output("pdfinfo '" + chosenPath + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+2\\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size:\\s+595.27\\d x 841.8\\d pts \\(A4\\)"))) << info;

    const std::string first = PdfText(chosenPath, 1);
    const std::string second = PdfText(chosenPath, 2);
    for (const std::string& text : {first, second})
    {
        for (const char* expected : {"Window panels Ltd", "1 High Street, Springfield", "Phone: 555 0100",
                                     "Email: office@example.org", "Valid for 30 days."})
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    for (const char* expected :
         {"Quote no. 2", "Date: 2024/04/06", "Office", "Ωμέγα 山田太郎", "Window panel — Metal, size L", "70 EUR"})
        EXPECT_NE(first.find(expected), std::string::npos) << expected << "\n" << first;
    for (const char* expected : {"Quote no. 1", "Date: 2024/03/05", "Kitchen window", "Jürgen Müller-Åström",
                                 "Window panel — Wood, size M", "30 EUR"})
        EXPECT_NE(second.find(expected), std::string::npos) << expected << "\n" << second;
}

TEST_F(QuoteDocuments, KnownCustomerShowsAddressEmailAndPhoneUnderTheName)
{
    db->Query("INSERT INTO Customers (Name, Address, Email, Phone) VALUES ('Ann O''Hara', '7 Mill Lane, Riverton', "
              "'ann@example.org', '555 0199'), ('Bob', NULL, NULL, ' 555 0200 ')");
    db->AddQuote("known", "Ann O'Hara", "Wood", "S", "10");
    db->AddQuote("case differs", "ann o'hara", "Wood", "S", "10");
    db->AddQuote("phone only", "Bob", "Wood", "S", "10");
    LoadAll(); // keys 3, 2, 1
    SelectRows({0, 1, 2});
    chosenPath = dir.File("customers.pdf");
    Run(&QuotesPage::OnExportQuotesPdf);

    // Pages in grid order: keys 3, 2, 1.
    const std::string known = PdfText(chosenPath, 3);
    for (const char* expected : {"Ann O'Hara", "7 Mill Lane, Riverton", "Email: ann@example.org", "Phone: 555 0199"})
        EXPECT_NE(known.find(expected), std::string::npos) << expected << "\n" << known;
    // Only a customer of exactly that name counts.
    const std::string other = PdfText(chosenPath, 2);
    EXPECT_EQ(other.find("Mill Lane"), std::string::npos) << other;
    EXPECT_EQ(other.find("Email: ann@"), std::string::npos) << other;
    const std::string phoneOnly = PdfText(chosenPath, 1);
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
    EXPECT_EQ(offeredNames, std::vector<wxString>{"Quote-1.pdf"});
    EXPECT_TRUE(std::regex_search(Output("pdfinfo '" + chosenPath + "'"), std::regex("Pages:\\s+1\\n")));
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

TEST_F(QuoteDocuments, LongTextsStayInsideTheMarginsOnA4AndLetter)
{
    QuoteDocument quote{"12", "", "", "Wood", "L", "50", "2024/01/01 10:00:00", "", "", ""};
    ShopDetails shop;
    for (int i = 0; i < 40; ++i)
    {
        quote.name += "Conservatory ";
        quote.customer += L"\u00c9tablissements Fran\u00e7ois ";
        shop.name += "Panels ";
    }
    quote.name += "Supercalifragilisticexpialidocious" + wxString('W', 200);
    shop.address = wxString('A', 300);

    const struct
    {
        wxPaperSize paper;
        const char* reported;
        double widthPoints;
    } papers[] = {{wxPAPER_A4, "595.27\\d x 841.8\\d pts \\(A4\\)", 595.276},
                  {wxPAPER_LETTER, "612 x 792 pts \\(letter\\)", 612}};
    for (const auto& paper : papers)
    {
        SCOPED_TRACE(paper.reported);
        const wxString path = dir.File("long.pdf");
        wxString error;
        ASSERT_TRUE(QuotePdfWriter::Write(path, {quote}, shop, error, paper.paper)) << error;
        const std::string info = Output("pdfinfo '" + path + "'");
        EXPECT_TRUE(std::regex_search(info, std::regex(paper.reported))) << info;

        const std::string boxesHtml = Output("pdftotext -bbox '" + path + "' -");
        const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"");
        int words = 0;
        for (auto it = std::sregex_iterator(boxesHtml.begin(), boxesHtml.end(), word); it != std::sregex_iterator();
             ++it)
        {
            ++words;
            EXPECT_GE(std::stod((*it)[1]), MARGIN_POINTS - 0.5) << (*it)[0];
            EXPECT_LE(std::stod((*it)[2]), paper.widthPoints - MARGIN_POINTS + 0.5) << (*it)[0];
        }
        EXPECT_GT(words, 40);
        const std::string text = PdfText(path);
        EXPECT_NE(text.find("Conservatory Conservatory"), std::string::npos);
        EXPECT_NE(text.find("\u2026"), std::string::npos) << "an ellipsis ends what does not fit";
        EXPECT_NE(text.find("Window panel — Wood, size L"), std::string::npos);
        EXPECT_NE(text.find("Total"), std::string::npos);
    }
}

TEST_F(QuoteDocuments, PrintQuoteOpensThePreviewWithOnePagePerQuote)
{
    for (const char* name : {"A", "B", "C"})
        db->AddQuote(name, "C", "Wood", "S", "10");
    LoadAll();
    SelectRows({0, 2});
    Run(&QuotesPage::OnPrintQuotes);

    wxPreviewFrame* preview = FindPreviewFrame();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsShown());
    ASSERT_NE(preview->GetControlBar(), nullptr);
    wxPrintPreviewBase* pages = preview->GetControlBar()->GetPrintPreview();
    EXPECT_TRUE(pages->RenderPage(1));
    EXPECT_TRUE(pages->RenderPage(2));
    EXPECT_EQ(pages->GetMinPage(), 1);
    EXPECT_EQ(pages->GetMaxPage(), 2);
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
    EXPECT_EQ(std::vector<int>({minPage, maxPage, fromPage, toPage}), std::vector<int>({1, 2, 1, 2}));
    EXPECT_TRUE(printing->HasPage(2));
    EXPECT_FALSE(printing->HasPage(3));
    EXPECT_EQ(printing->GetTitle(), pages->GetPrintout()->GetTitle());
    // Print asks for the printer first; Escape there prints nothing and leaves the preview open.
    boxes.QueueAnswer(wxID_CANCEL);
    wxCommandEvent printClick(wxEVT_BUTTON, wxID_PREVIEW_PRINT);
    preview->GetControlBar()->ProcessWindowEvent(printClick);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, "Print");
    EXPECT_EQ(FindPreviewFrame(), preview);
    preview->Close(true);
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
    EXPECT_EQ(ReadBytes(chosenPath), "\xEF\xBB\xBF"
                                     "ID,Name,Customer,Material,Size,Price,Generated,Updated\r\n"
                                     ",Fenêtre,New,Metal,M,40,,\r\n"
                                     "1,\"Bay, \"\"north\"\"\",'=cmd,Wood,S,10,2024/01/01 10:00:00,"
                                     "2024/01/01 10:00:00\r\n");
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
    } files[] = {{1005, "menu.pdf", [](const wxString& path) { return PdfText(path); }, "Quote no. 1", "Saved menu.pdf."},
                 {1006, "menu.csv", ReadBytes, "\r\n1,Q,C,Wood,S,10,2024/01/01 10:00:00,2024/01/01 10:00:00\r\n",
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

    chosenPath = dir.File("three.pdf");
    Run(&QuotesPage::OnExportQuotesPdf);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_TRUE(std::regex_search(Output("pdfinfo '" + chosenPath + "'"), std::regex("Pages:\\s+3\\n")));
    const struct
    {
        const char* number;
        const char* customer;
        const char* item;
    } pages[] = {{"Quote no. 3", "Cy", "Metal, size L"},
                 {"Quote no. 2", "Bea", "Wood, size S"},
                 {"Quote no. 1", "Ann", "Wood, size S"}};
    for (int number = 1; number <= 3; ++number)
    {
        const std::string text = PdfText(chosenPath, number);
        const auto& expectedPage = pages[number - 1];
        for (const char* expected : {expectedPage.number, expectedPage.customer, expectedPage.item})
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
    std::string expected = "\xEF\xBB\xBFID,Name,Customer,Material,Size,Price,Generated,Updated\r\n";
    for (const auto& row : db->Query("SELECT * FROM Quotes ORDER BY QID DESC"))
    {
        for (const char* column : {"QID", "Name", "Customer", "Material", "Size", "Price", "DateTimeGenerated"})
            expected += row.at(column).utf8_string() + ",";
        expected += row.at("DateTimeUpdated").utf8_string() + "\r\n";
    }
    EXPECT_EQ(ReadBytes(chosenPath), expected);
    EXPECT_NE(expected.find("3,added,Cy,Metal,L,70,"), std::string::npos) << expected;
    EXPECT_NE(expected.find("2,edited,Bea,Wood,S,10,2024/01/01 10:00:00,"), std::string::npos) << expected;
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
