// GUI tests of the help and about dialogs: placement over the main window, close handling and contents.
#include "app/DialogAbout.h"
#include "app/DialogHelp.h"
#include "constants/GeneralConstants.h"
#include "constants/HelpConstants.h"
#include "support/ModalRun.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/hyperlink.h>
#include <wx/image.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/webview.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace
{
// Checks the help and about dialogs on a real parent window, and the built-in help page as plain
// text. The fixture creates the parent and turns toolkit assertions into failures; a test then
// builds a dialog over it and inspects its geometry or child controls, or runs its modal loop with
// an action that ends it. The page tests need no window: they search the HTML with regular
// expressions and substring counts, so they depend on how its tags are written.
void ClickOk(wxDialog& dialog)
{
    // FindWindow may return null or another kind of window, and the cast turns both into null. The
    // assertion leaves this helper only; the calling test goes on.
    auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
    ASSERT_NE(button, nullptr);
    // The event is handed to the button directly and handled before the call returns, so no mouse
    // is needed. As a command event it travels on up to the dialog.
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

std::string HelpPage()
{
    return HELP_PAGE_HTML.utf8_string();
}

// Every match of the pattern's first capture group, in order.
std::vector<std::string> Captures(const std::string& text, const std::string& pattern)
{
    // The pattern needs at least one capture group; without one every entry would be empty. The
    // iterator refers to both the expression and the text, so the expression is a named local that
    // outlives the loop.
    const std::regex expression(pattern);
    std::vector<std::string> captures;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it)
        captures.push_back((*it)[1].str());
    return captures;
}

// Counts matches that do not overlap, since each search resumes after the previous match: "aa" is
// found twice in "aaaa". The part must not be empty, or the search would find the same place
// forever.
size_t CountOccurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

wxIcon SolidIcon(const wxColour& colour)
{
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 16), colour.Red(), colour.Green(), colour.Blue());
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    return icon;
}

// Turns toolkit assertions into test failures; the toolkit's own assertion box would block the run.
void FailOnAssert(const wxString& file, int line, const wxString&, const wxString& condition, const wxString& message)
{
    // Records the failure at the toolkit's own file and line and lets the test continue.
    ADD_FAILURE_AT(file.utf8_string().c_str(), line) << condition << " " << message;
}

// A main window 1,000 by 800 pixels at (100, 50), the parent of every dialog under test.
class DialogsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before the frame is created, so assertions during its creation count as well.
        previousAssertHandler = wxSetAssertHandler(FailOnAssert);
        parent = new wxFrame(nullptr, wxID_ANY, "Tessaly", wxPoint(100, 50), wxSize(1000, 800));
    }

    // The dialogs are locals of the test bodies and are gone before their parent is destroyed
    // here. The handler is put back last, so assertions raised by Destroy still count.
    void TearDown() override
    {
        parent->Destroy();
        wxSetAssertHandler(previousAssertHandler);
    }

    wxFrame* parent = nullptr;
    wxAssertHandler_t previousAssertHandler = nullptr;
};
} // namespace

// Parent geometries to place the dialogs over: the worked example of a 1,000 by 800 window at (100, 50), and one
// whose sizes do not divide evenly. Expected places come from the geometry the parent really got.
const wxRect PARENT_GEOMETRIES[] = {wxRect(100, 50, 1000, 800), wxRect(37, 21, 1003, 797)};

TEST_F(DialogsTest, HelpOpensAtTheSamePlaceAndSizeEachTime)
{
    for (const wxRect& geometry : PARENT_GEOMETRIES)
    {
        parent->SetSize(geometry);
        const wxRect real = parent->GetRect();
        SCOPED_TRACE(testing::Message() << "parent at " << real.x << "," << real.y << " size " << real.width << "x"
                                        << real.height);
        // The second opening shows that the place does not drift from one dialog to the next.
        for (int opening = 0; opening < 2; ++opening)
        {
            DialogHelp help(parent);
            EXPECT_EQ(help.GetTitle(), "Tessaly Help");
            // For the parent at (37, 21) sized 1003 by 797, integer division gives 1003 / 8 = 125
            // and 797 / 16 = 49, so the dialog sits at (162, 70). Its width is 1003 - 2006 / 8 =
            // 753.
            EXPECT_EQ(help.GetPosition(), wxPoint(real.x + real.width / 8, real.y + real.height / 16));
            EXPECT_EQ(help.GetSize(), wxSize(real.width - (2 * real.width) / 8, 600));
            // Fixed numbers back up the formulas, but only if the window system granted exactly
            // the geometry asked for.
            if (real == wxRect(100, 50, 1000, 800))
            {
                EXPECT_EQ(help.GetPosition(), wxPoint(225, 100));
                EXPECT_EQ(help.GetSize(), wxSize(750, 600));
            }
        }
    }
}

TEST_F(DialogsTest, HelpCloseBoxEndsModalLoopWithOkAndLeavesDestructionToTheCaller)
{
    DialogHelp help(parent);
    EXPECT_EQ(RunModal(help, [&help] { help.Close(); }), wxID_OK);
    // The dialog is a local variable. If closing it also scheduled its destruction, it would be
    // deleted a second time when the scope ends.
    EXPECT_FALSE(help.IsBeingDeleted());
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(&help));
}

TEST_F(DialogsTest, HelpShowsTheBuiltInPage)
{
    DialogHelp help(parent);
    // The dialog has two ways to show the page: a web view, or a wxHtmlWindow whose text can be
    // read at once without a modal loop.
    if (!help.UsesWebView())
    {
        const std::vector<wxHtmlWindow*> views = FindAll<wxHtmlWindow>(&help);
        ASSERT_EQ(views.size(), 1u);
        const wxString text = views.front()->ToText();
        EXPECT_TRUE(text.Contains("Requirements and dependencies"));
        // The word occurs in the page's style block, so finding it would mean that the style rules
        // are shown as text.
        EXPECT_FALSE(text.Contains("font-family"));
        return;
    }

    const std::vector<wxWebView*> views = FindAll<wxWebView>(&help);
    ASSERT_EQ(views.size(), 1u);
    wxWebView* view = views.front();
    // The blank initial page loads first; the dialog is closed once the help page itself has arrived.
    wxString loadedSource;
    help.Bind(wxEVT_WEBVIEW_LOADED,
              [&](wxWebViewEvent&)
              {
                  loadedSource = view->GetPageSource();
                  // Comparing with the whole page tells its arrival from that of the blank one;
                  // closing on the first event would end the loop too early.
                  if (loadedSource == HELP_PAGE_HTML)
                      help.Close();
              });
    // The action is empty because the handler above closes the dialog.
    EXPECT_EQ(RunModal(help, [] {}), wxID_OK);
    EXPECT_EQ(loadedSource, HELP_PAGE_HTML);
}

TEST_F(DialogsTest, AboutSitsAQuarterIntoItsParent)
{
    for (const wxRect& geometry : PARENT_GEOMETRIES)
    {
        parent->SetSize(geometry);
        const wxRect real = parent->GetRect();
        DialogAbout about(parent);
        EXPECT_EQ(about.GetTitle(), "About Tessaly");
        // For the second parent this is 37 + 1003 / 4 = 287 and 21 + 797 / 4 = 220, both rounded
        // down.
        EXPECT_EQ(about.GetPosition(), wxPoint(real.x + real.width / 4, real.y + real.height / 4));
        if (real == wxRect(100, 50, 1000, 800))
        {
            EXPECT_EQ(about.GetPosition(), wxPoint(350, 250));
        }
    }
}

TEST_F(DialogsTest, AboutCloseBoxAndOkButtonBothEndModalLoopWithOk)
{
    // The toolkit's own close handling would end the loop with OK too, but by faking a click on the OK button;
    // counting clicks tells the dialog's close handling apart from it.
    struct Ending
    {
        const char* name;
        std::function<void(wxDialog&)> end;
        // Clicks that must reach the dialog: none when it is closed by its box, one when the
        // button is pressed.
        int clicks;
    };
    const std::vector<Ending> endings = {
        {"close box", [](wxDialog& dialog) { dialog.Close(); }, 0},
        {"OK button", ClickOk, 1},
    };
    for (const Ending& ending : endings)
    {
        DialogAbout about(parent);
        int clicks = 0;
        // Bound on the dialog, where the button's click arrives after passing up from the button.
        about.Bind(wxEVT_BUTTON,
                   [&clicks](wxCommandEvent& event)
                   {
                       ++clicks;
                       // Lets the dialog's own handling of the click run after the count; without
                       // it the event would stop here and the loop would not end.
                       event.Skip();
                   });
        EXPECT_EQ(RunModal(about, [&about, &ending] { ending.end(about); }), wxID_OK) << ending.name;
        EXPECT_EQ(clicks, ending.clicks) << ending.name;
        EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(&about)) << ending.name;
    }
}

TEST_F(DialogsTest, AboutShowsVersionCreditsAndOkLabel)
{
    DialogAbout about(parent);
    const std::vector<wxStaticText*> texts = FindAll<wxStaticText>(&about);
    // Fatal on a mismatch, because the labels are read by index: the version first, then the
    // credits.
    ASSERT_EQ(texts.size(), 2u);
    // The line break at the end belongs to the label.
    EXPECT_EQ(texts[0]->GetLabel(), "Tessaly (64-bit) 0.1.2\n");
    const wxString credits = texts[1]->GetLabel();
    EXPECT_TRUE(credits.StartsWith("Based on: ")) << credits;
    for (const char* name : {"wxWidgets", "SQLite", "PostgreSQL", "libpq", "cairo", "CMake"})
        EXPECT_TRUE(credits.Contains(name)) << name;
    EXPECT_EQ(about.FindWindow(wxID_OK)->GetLabel(), "OK");
}

TEST_F(DialogsTest, AboutLinksShowTheirTargets)
{
    DialogAbout about(parent);
    const std::vector<wxHyperlinkCtrl*> links = FindAll<wxHyperlinkCtrl>(&about);
    ASSERT_EQ(links.size(), 2u);
    // Link and label both include the scheme, so the user sees the exact target.
    EXPECT_EQ(links[0]->GetURL(), "mailto:tessaly@example.org");
    EXPECT_EQ(links[0]->GetLabel(), "mailto:tessaly@example.org");
    EXPECT_EQ(links[1]->GetURL(), "https://tessaly.example.org");
    EXPECT_EQ(links[1]->GetLabel(), "https://tessaly.example.org");
}

TEST_F(DialogsTest, AboutShowsTheParentIconAt80Pixels)
{
    // The icon is 16 by 16 pixels, so it has to be enlarged fivefold. A single colour keeps the
    // scaling from changing the pixel checked at the centre. It is set before the dialog is built.
    parent->SetIcon(SolidIcon(*wxRED));
    DialogAbout about(parent);
    const std::vector<wxStaticBitmap*> bitmaps = FindAll<wxStaticBitmap>(&about);
    ASSERT_EQ(bitmaps.size(), 1u);
    const wxImage shown = bitmaps.front()->GetBitmap().ConvertToImage();
    EXPECT_EQ(shown.GetSize(), wxSize(80, 80));
    EXPECT_EQ(shown.GetRed(40, 40), 255);
    EXPECT_EQ(shown.GetGreen(40, 40), 0);
}

TEST_F(DialogsTest, AboutKeepsAnEmpty80PixelSquareWhenTheParentHasNoIcon)
{
    DialogAbout about(parent);
    const std::vector<wxStaticBitmap*> bitmaps = FindAll<wxStaticBitmap>(&about);
    ASSERT_EQ(bitmaps.size(), 1u);
    const wxImage shown = bitmaps.front()->GetBitmap().ConvertToImage();
    EXPECT_EQ(shown.GetSize(), wxSize(80, 80));
    // Fatal on a mismatch, because reading an alpha value requires an alpha channel.
    ASSERT_TRUE(shown.HasAlpha());
    EXPECT_EQ(shown.GetAlpha(40, 40), wxIMAGE_ALPHA_TRANSPARENT);
}

TEST(HelpPageHtml, HasTheHeadingsInOrderAndAtTheirLevels)
{
    const std::vector<std::string> expected = {
        "h1 BISMILLAAHIRRAHMAANIRRAHEEM",
        "h2 IN THE NAME OF ALLAAH, THE MOST BENEFICENT, THE MOST MERCIFUL",
        "h3 Your first quote",
        "h3 Introduction",
        "h3 Usage",
        "h4 View/ Search quotes",
        "h4 Add a new quote",
        "h4 Delete a quote",
        "h4 Prices and customers",
        "h3 Backups and restore",
        "h3 Keyboard",
        "h3 The table from the keyboard",
        "h3 Undo",
        "h3 Quote numbers",
        "h3 Quote documents",
        "h3 Quotes, customers and prices",
        "h3 A quote's life",
        "h3 Shop details",
        "h3 Sorting",
        "h3 Overview",
        "h3 Positions of a quote",
        "h3 Languages",
        "h3 Combining and duplicating quotes",
        "h3 Quantities and totals",
        "h3 Requirements and dependencies",
        "h3 Database Setup",
    };
    std::vector<std::string> headings;
    // The back-reference makes the closing tag match the level of the opening one. Text with a
    // nested tag does not match, so a heading that contains markup would be missing from the list.
    const std::regex heading("<(h[1-6])>([^<]*)</\\1>");
    const std::string page = HelpPage();
    for (auto it = std::sregex_iterator(page.begin(), page.end(), heading); it != std::sregex_iterator(); ++it)
        headings.push_back((*it)[1].str() + " " + (*it)[2].str());
    EXPECT_EQ(headings, expected);
}

TEST(HelpPageHtml, StylesBodyHeadingsParagraphsAndWarnings)
{
    const std::vector<std::string> styles = Captures(HelpPage(), "<style>([^<]*)</style>");
    ASSERT_EQ(styles.size(), 1u);
    std::string rules = styles.front();
    // Removing white space makes the check independent of layout: "h2 { color: #111111; }" becomes
    // "h2{color:#111111;}". The order of declarations within a rule still matters.
    rules.erase(std::remove_if(rules.begin(), rules.end(), [](char c) { return std::isspace(c); }), rules.end());
    for (const char* rule :
         {"body{font-family:Calibri;}", "h2{color:#111111;}", "h3{color:#222222;}", "h4{color:#333333;}",
          "h5{color:#444444;}", "p{color:#555555;}", ".warning{color:#ff5555;font-weight:bold;}"})
        EXPECT_NE(rules.find(rule), std::string::npos) << rule;
}

TEST(HelpPageHtml, HoldsNoScriptsImagesOrLinks)
{
    std::string page = HelpPage();
    // In lower case, tags written as "<IMG" or "<Script" are found as well.
    std::transform(page.begin(), page.end(), page.begin(), [](char c) { return std::tolower(c); });
    // The link tag is searched with a following space or bracket, because "<a" alone would also
    // match other tags that begin with that letter.
    for (const char* tag : {"<script", "<img", "<a ", "<a>", "<link", "href="})
        EXPECT_EQ(page.find(tag), std::string::npos) << tag;
}

TEST(HelpPageHtml, SetsTheProductWordInBoldEverywhere)
{
    const std::string page = HelpPage();
    // Without a minimum, a page that does not mention the word at all would pass the comparison
    // below with zero on both sides.
    EXPECT_GE(CountOccurrences(page, "Tessaly"), 4u);
    // Every bold mention also counts as a plain one, so the two counts are equal only if no
    // mention stands outside the bold tags.
    EXPECT_EQ(CountOccurrences(page, "Tessaly"), CountOccurrences(page, "<b>Tessaly</b>"));
}

TEST(HelpPageHtml, WarnsOfDataLossAndPermanentDeletion)
{
    // Matches paragraphs with exactly this attribute and no nested tags; the comparison below then
    // fixes their number, wording and order.
    const std::vector<std::string> warnings = Captures(HelpPage(), "<p class=\"warning\">([^<]*)</p>");
    // The set-up material, with its warning, comes last.
    const std::vector<std::string> expected = {"Warning: This deletion is permanent.",
                                               "Warning: All data would be permanently lost."};
    EXPECT_EQ(warnings, expected);
}

TEST(HelpPageHtml, ListsTheColumnsOfANewQuote)
{
    const std::vector<std::string> terms = Captures(HelpPage(), "<dt><i>([^<]*)</i></dt>");
    const std::vector<std::string> expected = {"Name", "Customer", "Material", "Size"};
    EXPECT_EQ(terms, expected);
}

TEST(HelpPageHtml, SaysWhereTheQuotesAreKeptWithAFileAndWithAServer)
{
    const std::string page = HelpPage();
    // Quotes may be kept on a server as well, so the page must not describe the storage as a local
    // file.
    EXPECT_EQ(page.find("local database file"), std::string::npos);
    for (const char* setting : {"<i>DatabasePath</i>", "<i>DatabaseServer</i>", "PostgreSQL server"})
        EXPECT_NE(page.find(setting), std::string::npos) << setting;
}

TEST(HelpPageHtml, NamesTheDatabaseFileTheProgramUses)
{
    const std::vector<std::string> files = Captures(HelpPage(), "blank database file, <i>([^<]*)</i>");
    // Comparing with a list of one also requires the phrase to occur exactly once. The name comes
    // from the program's constant, so changing that without the page fails here.
    EXPECT_EQ(files, std::vector<std::string>{DEFAULT_DATABASE_FILE_NAME.utf8_string()});
}
