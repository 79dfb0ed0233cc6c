// The three pages of the main window's notebook: what every page does alike (a table of pages), the price and email
// rules, the quotes page following the prices page at once, and the question on quitting over every page.
#include "app/CommandIds.h"
#include "app/TessalyFrame.h"
#include "constants/GeneralConstants.h"
#include "data/SqlText.h"
#include "data/TextUtil.h"
#include "pages/EmptyGridHint.h"
#include "pages/QuotesPage.h"
#include "support/QuotesPageFixture.h"
#include "support/RowColours.h"
#include "support/ScopedEnvironment.h"
#include "support/TestLocales.h"

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/statusbr.h>
#include <wx/weakref.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{
// Opens the main window, sends it the commands and cell edits a user would, and compares the grid,
// status bar, message boxes and stored rows with what is expected. What the pages have in common
// is tested from PageCase tables, one per notebook tab, so a shared test runs unchanged on each.
// OpenOn has to come first in tests that use the Shown helpers: it creates the window and sets the
// page they read. That page stays the same when a test changes the tab later, whereas Command acts
// on the tab selected at that moment.
constexpr int FIRST_FIELD = 5;

/// One page of the notebook, with entries a user would type into it.
struct PageCase
{
    const char* name;
    // Index of the page both in the notebook and in GetPages; the two orders have to agree.
    size_t tab;
    const char* table;
    // Name of the table's key column in SQL; in the grid the ID is read through the QID column on
    // each page.
    const char* key;
    std::vector<const char*> columns; // the fields typed, from grid column 5 on
    // One value per name in columns, in the same order, since the tests pair them by index.
    std::vector<const char*> entry;   // a valid entry
    // May differ from entry in fields that the page's duplicate check does not compare.
    std::vector<const char*> same;    // a new entry the table takes for the stored one
    std::vector<bool> required;       // per typed field: an empty value is refused
    const char* one;
    const char* many;
    // Only the part the question shows: for a quote its name, for a price its material and size.
    const char* deleteListing; // what Delete's question says of the entry, after its ID
    const char* csvHeader;
    const char* duplicate; // the row's message when "same" is saved, with %s for the stored entry's ID
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PageCase; without it a failing test would print the parameter as raw bytes.
void PrintTo(const PageCase& c, std::ostream* out)
{
    *out << c.name;
}

// Price is not among the typed fields: choosing Wood and M brings the 30 that the duplicate
// message shows.
const PageCase QUOTES = {"Quotes",
                         0,
                         "Quotes",
                         "QID",
                         {"Name", "Customer", "Material", "Size"},
                         {"Door", "Ann", "Wood", "M"},
                         {"Door", "Ann", "Wood", "M"},
                         {true, true, true, true},
                         "quote",
                         "quotes",
                         "Name: \"Door\"",
                         "ID,Name,Customer,Position,Description,Material,Size,Qty,Unit price,Amount,Total,Status,Generated,Updated",
                         "Not saved: stored quote ID %s is the same (Name: \"Door\", Customer: \"Ann\", Material: "
                         "\"Wood\", Size: \"M\", Price: \"30\")."};
// The apostrophe in the name makes a statement fail if the value is put into it unescaped. The
// second entry has another address and no email or phone, so the name alone makes it a duplicate.
const PageCase CUSTOMERS = {"Customers",
                            1,
                            "Customers",
                            "CID",
                            {"Name", "Address", "Email", "Phone"},
                            {"Ann O'Neil", "1 Main St", "ann@example.com", "555 123"},
                            {"Ann O'Neil", "2 Side St", "", ""},
                            {true, false, false, false},
                            "customer",
                            "customers",
                            "Name: \"Ann O'Neil\"",
                            "ID,Name,Address,Email,Phone,Generated,Updated",
                            "Not saved: stored customer ID %s has the same name (Name: \"Ann O'Neil\")."};
// The second entry costs 99.90 instead of 15 and is still refused, because material and size
// together identify a price.
const PageCase PRICES = {"Prices",
                         2,
                         "Prices",
                         "PID",
                         {"Material", "Size", "Price"},
                         {"PVC", "S", "15"},
                         {"PVC", "S", "99.90"},
                         {true, true, true},
                         "price",
                         "prices",
                         "Material: \"PVC\", Size: \"S\"",
                         "ID,Material,Size,Price,Generated,Updated",
                         "Not saved: stored price ID %s is for the same material and size (Material: \"PVC\", Size: "
                         "\"S\")."};

class ShopPagesFixture : public QuotesPageFixture
{
protected:
    // Leaves the page's tab selected, its grid empty and no boxes recorded, so the counts in a
    // test start at 0. The stored rows stay in the database.
    void OpenOn(const PageCase& pageCase)
    {
        CreateMainWindow();
        shown = Main()->GetPages().at(pageCase.tab);
        Main()->GetNotebook()->SetSelection(pageCase.tab);
        // Shown for the first time, the page has loaded its stored rows; the tests start from an empty grid.
        Command(wxID_CLEAR);
        boxes.Clear();
    }

    // The cast is unchecked and relies on CreateMainWindow having made the frame.
    TessalyFrame* Main() const { return static_cast<TessalyFrame*>(frame); }
    wxGrid* ShownGrid() const { return shown->GetGrid(); }
    wxString ShownCell(int row, int column) const { return ShownGrid()->GetCellValue(row, column); }
    wxString ShownStage(int row) const { return ShownCell(row, STAGE); }
    wxString Status() const { return frame->GetStatusBar()->GetStatusText(0); }

    /// Runs a menu command as the menu or its shortcut would: on the page shown.
    void Command(int id)
    {
        // ProcessEvent returns after the command has been handled, so a test can check the result
        // on its next line. Answers to questions must be queued beforehand.
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
    }

    // SetCellValue alone sends no change event, so the page would not notice the edit; the event a
    // user's typing would cause is sent by hand.
    void EditShown(int row, int column, const wxString& value)
    {
        ShownGrid()->SetCellValue(row, column, value);
        wxGridEvent event(ShownGrid()->GetId(), wxEVT_GRID_CELL_CHANGED, ShownGrid(), row, column);
        ShownGrid()->GetEventHandler()->ProcessEvent(event);
    }

    // The new row appears at the top, so the values go into row 0 from column 5 on: {\"PVC\",
    // \"S\", \"15\"} fills columns 5, 6 and 7. Fewer values than the page has fields leave the
    // rest as Add made them.
    void AddEntry(const std::vector<const char*>& values)
    {
        Command(wxID_ADD);
        for (size_t i = 0; i < values.size(); ++i)
            EditShown(0, FIRST_FIELD + static_cast<int>(i), wxString::FromUTF8(values[i]));
    }

    void SelectShownRow(int row)
    {
        ShownGrid()->ClearSelection();
        ShownGrid()->SelectRow(row);
    }

    // Includes rows the test did not store, such as the six starting prices, so tests compare it
    // with an earlier count.
    size_t StoredCount(const PageCase& c) { return db->Query(wxString("SELECT * FROM ") + c.table).size(); }

    // Set by OpenOn and null before it; it does not follow later changes of the tab.
    TablePage* shown = nullptr;
};

class SharedPageBehaviour : public ShopPagesFixture, public testing::WithParamInterface<std::tuple<PageCase, EngineKind>>
{
protected:
    // Chosen in the constructor, so it is set before OpenOn creates the window on that engine.
    SharedPageBehaviour() { engineKind = std::get<1>(GetParam()); }
    const PageCase& Case() const { return std::get<0>(GetParam()); }
};

// Sets no engine of its own and so runs on the fixture's default one.
class EachPage : public ShopPagesFixture, public testing::WithParamInterface<PageCase>
{
};
} // namespace

TEST_P(SharedPageBehaviour, AddSaveDuplicateClearSearchAndDeleteWorkOnThePageShown)
{
    const PageCase& c = Case();
    OpenOn(c);
    // The prices table is not empty at the start, so later counts are differences: with 6 before,
    // 7 are expected after the save.
    const size_t storedBefore = StoredCount(c);
    AddEntry(c.entry);
    ASSERT_EQ(ShownGrid()->GetNumberRows(), 1);
    if (c.tab != 0)
    {
        EXPECT_EQ(Rows(), 0) << "the quotes page is not the page shown";
    }
    EXPECT_EQ(Status(), wxString("New ") + c.one + " added at the top.");

    Command(wxID_SAVE);
    EXPECT_EQ(ShownStage(0), STATUS_SAVED);
    EXPECT_EQ(Status(), wxString("1 ") + c.one + " saved.");
    ASSERT_EQ(StoredCount(c), storedBefore + 1);
    // The ID given on saving; it finds the stored row here and fills the %s of the duplicate
    // message below.
    const wxString key = ShownCell(0, QID);
    const QueryRow stored = db->Query(wxString("SELECT * FROM ") + c.table + " WHERE " + c.key + " = " + key).at(0);
    for (size_t i = 0; i < c.columns.size(); ++i)
        EXPECT_EQ(stored.at(c.columns[i]), wxString::FromUTF8(c.entry[i])) << c.columns[i];
    EXPECT_EQ(boxes.Count(), 0u);

    // A second entry that the table takes for the stored one is refused, and the stored one is named.
    AddEntry(c.same);
    Command(wxID_SAVE);
    EXPECT_EQ(ShownStage(0), STATUS_ERROR);
    const wxString duplicate = wxString::Format(wxString::FromUTF8(c.duplicate), key);
    EXPECT_EQ(ShownCell(0, MESSAGE), duplicate);
    EXPECT_EQ(StoredCount(c), storedBefore + 1);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().message, "These rows were not saved:\n\n(Row: 0) " + duplicate);

    // Clear asks about the refused row; Escape and No keep it.
    for (const int answer : {wxID_CANCEL, wxID_NO})
    {
        boxes.Clear();
        boxes.QueueAnswer(answer);
        Command(wxID_CLEAR);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_TRUE(boxes.Last().message.StartsWith("Following rows are unsaved, are you sure you want to clear?"));
        // Both the saved row and the refused one are still in the grid, although only the refused
        // one was asked about.
        EXPECT_EQ(ShownGrid()->GetNumberRows(), 2);
    }
    boxes.QueueAnswer(wxID_YES);
    Command(wxID_CLEAR);
    EXPECT_EQ(ShownGrid()->GetNumberRows(), 0);

    // The just-saved entry and then the same entry loaded by a search: Escape and No keep it, Yes deletes it.
    for (const bool loaded : {false, true})
    {
        // In both rounds one copy of the entry is stored when Delete is first asked for, so the
        // counts below hold for each.
        SCOPED_TRACE(loaded ? "loaded" : "just saved");
        if (loaded)
        {
            AddEntry(c.entry);
            Command(wxID_SAVE);
            Command(wxID_FIND);
            // The search finds the starting rows as well as the entry, for example 7 prices.
            EXPECT_EQ(Status(), FormatQuantity(storedBefore + 1, c.one, c.many) + " found.");
        }
        else
        {
            // The entry saved first is gone from the grid; it makes way for one saved now.
            db->Query(wxString("DELETE FROM ") + c.table + " WHERE " + c.key + " = " + key);
            AddEntry(c.entry);
            Command(wxID_SAVE);
        }
        // Makes sure that row 0 is the entry before it is deleted; after a search it shares the
        // grid with the other stored rows.
        ASSERT_EQ(ShownCell(0, FIRST_FIELD), wxString::FromUTF8(c.entry[0]));
        // Read again in each round, because the entry was stored anew and the earlier key no
        // longer fits.
        const wxString id = ShownCell(0, QID);
        SelectShownRow(0);
        // Yes has to come last: the first two answers must leave the entry and its selection in
        // place for the next Delete.
        for (const int answer : {wxID_CANCEL, wxID_NO, wxID_YES})
        {
            boxes.Clear();
            boxes.QueueAnswer(answer);
            Command(wxID_DELETE);
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.Last().message,
                      "Following rows would be permanently deleted from the database. Are you sure?\n\n(Row: 0, ID: " +
                          id + "): " + wxString::FromUTF8(c.deleteListing));
            EXPECT_EQ(StoredCount(c), answer == wxID_YES ? storedBefore : storedBefore + 1);
        }
        EXPECT_EQ(Status(), wxString("1 ") + c.one + " deleted.");
    }
}

TEST_P(SharedPageBehaviour, AnEntryChangedMeanwhileIsNotOverwritten)
{
    const PageCase& c = Case();
    OpenOn(c);
    AddEntry(c.entry);
    Command(wxID_SAVE);
    Command(wxID_FIND);
    int row = 0;
    // The prices page also lists the starting prices after a search, so the entry is looked up by
    // its first field instead of being taken from row 0.
    while (row < ShownGrid()->GetNumberRows() && ShownCell(row, FIRST_FIELD) != wxString::FromUTF8(c.entry[0]))
        ++row;
    ASSERT_LT(row, ShownGrid()->GetNumberRows());
    const wxString key = ShownCell(row, QID);
    // Changes the first field and the time behind the page's back, while the grid still holds the
    // version it loaded.
    db->Query(wxString("UPDATE ") + c.table + " SET " + c.columns[0] + " = 'theirs', DateTimeUpdated = '2030/01/01 " +
              "00:00:00' WHERE " + c.key + " = " + key);
    // The last typed field; on the quotes page a size, which takes a price with it.
    EditShown(row, FIRST_FIELD + static_cast<int>(c.columns.size()) - 1, c.tab == 0 ? "L" : "2");
    // The page learns of the other user's change only on saving; until then the row counts as an
    // ordinary edit.
    EXPECT_EQ(ShownStage(row), STATUS_MODIFIED);
    Command(wxID_SAVE);
    EXPECT_EQ(ShownStage(row), STATUS_OBSOLETE);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, "Write conflict");
    EXPECT_TRUE(boxes.Last().message.StartsWith(wxString("Another user changed these ") + c.many +
                                                " after you loaded them; they were not saved:"))
        << boxes.Last().message;
    // The first field was not edited here, so finding theirs in it shows that the save did not
    // write the loaded value back.
    EXPECT_EQ(db->Query(wxString("SELECT * FROM ") + c.table + " WHERE " + c.key + " = " + key).at(0).at(c.columns[0]),
              "theirs");
}

INSTANTIATE_TEST_SUITE_P(Pages, SharedPageBehaviour,
                         testing::Combine(testing::Values(QUOTES, CUSTOMERS, PRICES), testing::ValuesIn(AllEngines())),
                         [](const testing::TestParamInfo<std::tuple<PageCase, EngineKind>>& param)
                         { return std::string(std::get<0>(param.param).name) + EngineName(std::get<1>(param.param)); });

TEST_P(EachPage, EmptyAndOverlongFieldsAreRefusedAsTheColumnTableSays)
{
    const PageCase& c = GetParam();
    OpenOn(c);
    // One field at a time is made wrong while the others keep valid values, so a refusal can be
    // put down to that field.
    for (size_t field = 0; field < c.columns.size(); ++field)
    {
        SCOPED_TRACE(c.columns[field]);
        for (const bool overlong : {false, true})
        {
            std::vector<const char*> values = c.entry;
            // One character above the limit, the shortest text that must be refused. It is
            // declared outside the assignment because values keeps only a pointer to its
            // characters.
            const std::string longText(FIELD_MAX_LENGTH + 1, 'x');
            values[field] = overlong ? longText.c_str() : "";
            // The quotes page gets its material and size from lists; an overlong one is typed all the same.
            boxes.Clear();
            const size_t storedBefore = StoredCount(c);
            AddEntry(values);
            Command(wxID_SAVE);
            // Row 0 is the new entry, and the column is named by its heading, which equals the
            // database column's name for these fields.
            const wxString problem = "(Row: 0, Col: \"" + wxString(c.columns[field]) + "\"): Field " +
                                     (overlong ? "is longer than" : "must not be empty.");
            // An overlong value is refused in each field, an empty one only where required says
            // so: a customer without an address is stored, one without a name is not.
            if (overlong || c.required[field])
            {
                ASSERT_EQ(boxes.Count(), 1u);
                EXPECT_EQ(boxes.Last().caption, "Error saving data");
                EXPECT_NE(boxes.Last().message.Find(problem), wxNOT_FOUND) << boxes.Last().message;
                EXPECT_EQ(ShownStage(0), STATUS_ERROR);
                EXPECT_EQ(StoredCount(c), storedBefore);
            }
            else
            {
                EXPECT_EQ(boxes.Count(), 0u);
                EXPECT_EQ(ShownStage(0), STATUS_SAVED);
                EXPECT_EQ(StoredCount(c), storedBefore + 1);
            }
            // Without clearing, a refused row would be tried again by the next round's Save and
            // add to its messages.
            boxes.QueueAnswer(wxID_YES);
            Command(wxID_CLEAR);
            // The starting prices stay; what this case stored goes.
            db->Query(wxString("DELETE FROM ") + c.table + (c.tab == PRICES.tab ? " WHERE PID > 6" : ""));
        }
    }
}

TEST_P(EachPage, ExportViewAsCsvWritesThePageShown)
{
    const PageCase& c = GetParam();
    OpenOn(c);
    AddEntry(c.entry);
    Command(wxID_SAVE);
    const wxString path = dir.File("view.csv");
    wxString offeredName;
    // Each page gets the chooser, not just the one shown: if the command reached a wrong page, the
    // offered name would tell. The lambda refers to local variables, so it may be used only within
    // this test.
    for (TablePage* eachPage : Main()->GetPages())
        eachPage->SetSaveFileChooser(
            [&](const wxString&, const wxString& defaultName, const wxString&)
            {
                offeredName = defaultName;
                return path;
            });
    Command(ID_EXPORT_VIEW_CSV);
    EXPECT_EQ(offeredName, wxString(c.name) + ".csv");
    wxString content;
    ASSERT_TRUE(wxFFile(path).ReadAll(&content));
    wxString header = content.BeforeFirst('\n');
    // Removes a carriage return left before the line feed, so both kinds of line ending pass.
    header.Trim();
    EXPECT_EQ(header, c.csvHeader);
    // Looks for the ID and first field side by side, for example 7,PVC; none of the three first
    // fields contains a comma or a double quote that CSV would have to quote.
    EXPECT_NE(content.Find(ShownCell(0, QID) + "," + wxString::FromUTF8(c.entry[0])), wxNOT_FOUND) << content;
    EXPECT_EQ(Status(), "Exported 1 row to view.csv.");
}

INSTANTIATE_TEST_SUITE_P(Pages, EachPage, testing::Values(QUOTES, CUSTOMERS, PRICES),
                         [](const testing::TestParamInfo<PageCase>& param) { return std::string(param.param.name); });

using PriceRules = ShopPagesFixture;

// The desktop's decimal separator is taken as well as the point, and the price is stored with a point; a refused price
// is told with an example in the desktop's format.
TEST_F(PriceRules, APriceIsANumberOfAtMostTwoDecimalsInTheDesktopsFormatStoredWithAPoint)
{
    ASSERT_TRUE(TestLocales::Prepare()) << "localedef could not compile the test locales";
    OpenOn(PRICES);
    const char* const german = "de_DE.UTF-8";
    const char* const french = "fr_FR.UTF-8";
    const char* const english = "en_US.UTF-8";
    // The text is checked, not just its value: 12.50 keeps its last zero, and 12. and .5 are
    // refused for lacking digits on one side. Grouping is refused too, so 1.234,50 in German and
    // 1,250 in English are not taken for some other amount.
    const struct
    {
        const char* desktop; // LC_ALL
        const char* typed;
        const char* stored; // nullptr: refused
    } cases[] = {{"C", "30", "30"},           {"C", "12.50", "12.50"},      {"C", " 7.5 ", "7.5"},
                 {"C", "0", "0"},             {"C", "-5", nullptr},         {"C", "12.505", nullptr},
                 {"C", "abc", nullptr},       {"C", "1,50", nullptr},       {"C", "12.", nullptr},
                 {"C", ".5", nullptr},        {"C", "1e3", nullptr},        {"C", "+3", nullptr},
                 {german, "24,90", "24.90"},  {german, "24.90", "24.90"},   {german, " 7,5 ", "7.5"},
                 {german, "30", "30"},        {german, "1.234,50", nullptr}, {german, "12,505", nullptr},
                 {german, "1,2,3", nullptr},  {german, ",5", nullptr},      {german, "-5", nullptr},
                 {french, "19,99", "19.99"},  {french, "19.99", "19.99"},   {french, "12,", nullptr},
                 {english, "12.50", "12.50"}, {english, "1,50", nullptr},   {english, "1,250", nullptr}};
    int size = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.desktop) + " " + c.typed);
        // In force before the entry is typed, because the price is read as soon as its cell
        // changes and not only on saving.
        const ScopedEnvironment desktop("LC_ALL", c.desktop);
        const bool comma = std::string(c.desktop) == german || std::string(c.desktop) == french;
        boxes.Clear();
        // A new size for each case, X1, X2 and so on: Glass with a repeated size would be refused
        // as a duplicate, and the query below would find the rows of several cases.
        const std::string sizeName = "X" + std::to_string(++size);
        AddEntry({"Glass", sizeName.c_str(), c.typed});
        // The cell shows at once what will be stored, so the user sees the number as the program reads it.
        if (c.stored)
        {
            // Blanks around the number are ignored here; the stored value is compared exactly
            // further down.
            EXPECT_EQ(ShownCell(0, FIRST_FIELD + 2).Strip(wxString::both), c.stored);
        }
        Command(wxID_SAVE);
        const QueryResult stored = db->Query("SELECT Price FROM Prices WHERE Size = '" + sizeName + "'");
        if (c.stored)
        {
            EXPECT_EQ(boxes.Count(), 0u);
            ASSERT_EQ(stored.size(), 1u);
            EXPECT_EQ(stored[0].at("Price"), c.stored);
            continue;
        }
        EXPECT_TRUE(stored.empty());
        EXPECT_EQ(ShownStage(0), STATUS_ERROR);
        // The example follows the desktop, not what was typed: 12,50 for German and French, 12.50
        // for English and C.
        EXPECT_EQ(ShownCell(0, MESSAGE), wxString("(Row: 0, Col: \"Price\"): Price must be a number such as 30 or ") +
                                             (comma ? "12,50" : "12.50") + ".\n");
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().caption, "Error saving data");
        // Removes the refused row, which the next case's Save would otherwise try again, showing a
        // box where none is expected.
        boxes.QueueAnswer(wxID_YES);
        Command(wxID_CLEAR);
    }

    // A price searched for is read the same way.
    const ScopedEnvironment desktop("LC_ALL", german);
    // 24,9 is read as 24.9 and compared as a number, so it finds the 24.90 stored by two of the
    // German cases.
    ASSERT_TRUE(shown->SetSearchFieldValue("Price", "24,9"));
    Command(wxID_FIND);
    ASSERT_EQ(ShownGrid()->GetNumberRows(), 2) << "typed with a comma and with a point";
    EXPECT_EQ(ShownCell(0, FIRST_FIELD + 2), "24.90");
    EXPECT_EQ(ShownCell(1, FIRST_FIELD + 2), "24.90");
}

TEST_F(PriceRules, AnEmailWhenGivenNeedsAnAt)
{
    OpenOn(CUSTOMERS);
    // Blanks alone count as no email and are saved; the word at does not replace the sign.
    const struct
    {
        const char* email;
        bool saved;
    } cases[] = {{"", true}, {"ann@example.com", true}, {"ann.example.com", false}, {"  ", true}, {"ann at x", false}};
    int number = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.email);
        boxes.Clear();
        // Customers are told apart by name, so each case needs a new one or it would be refused as
        // a duplicate instead of for its email.
        const std::string name = "Customer " + std::to_string(++number);
        AddEntry({name.c_str(), "", c.email, ""});
        Command(wxID_SAVE);
        EXPECT_EQ(db->Query("SELECT * FROM Customers WHERE Name = '" + name + "'").size(), c.saved ? 1u : 0u);
        if (c.saved)
            continue;
        EXPECT_EQ(ShownCell(0, MESSAGE), "(Row: 0, Col: \"Email\"): Email must look like name@example.com.\n");
        // As with the prices, the refused row must go before the next case saves.
        boxes.QueueAnswer(wxID_YES);
        Command(wxID_CLEAR);
    }
}

class CustomerRename : public ShopPagesFixture, public testing::WithParamInterface<EngineKind>
{
protected:
    CustomerRename() { engineKind = GetParam(); }

    // Rows are found by the name they show now, because the order after a search and the row added
    // later is not fixed by the test; -1 when no row has it.
    int RowNamed(const wxString& name) const
    {
        for (int row = 0; row < ShownGrid()->GetNumberRows(); ++row)
        {
            if (ShownCell(row, FIRST_FIELD) == name)
                return row;
        }
        return -1;
    }

    std::vector<wxString> QuoteCustomers()
    {
        std::vector<wxString> customers;
        // Ordered by ID, so the lists in the cases can be compared position by position with the
        // order in which the quotes were added.
        for (const QueryRow& quote : db->Query("SELECT Customer FROM Quotes ORDER BY QID"))
            customers.push_back(quote.at("Customer"));
        return customers;
    }
};

// Renaming a customer offers once to rename the customer's quotes too: Yes renames them in the same write, No leaves
// them, and Escape or the close box saves nothing at all. A customer without quotes is not asked about.
TEST_P(CustomerRename, SavingANewNameOffersToRenameTheQuotesOfTheOldOne)
{
    OpenOn(CUSTOMERS);
    // The seven quotes start with this time. The three that get renamed, two of Ann and one of
    // Dee, take a new one, which leaves the four counted at the end.
    const wxString stamp = "2024/01/01 10:00:00";
    db->Query("INSERT INTO Customers (Name, Address, Email, Phone) VALUES ('Ann', '', '', ''), ('Bob', '', '', ''), "
              "('Cy', '', '', ''), ('Nobody', '', '', '')");
    // Annabel and the lower-case ann must be neither counted nor renamed with Ann, which a match
    // by prefix or without regard to case would do.
    for (const char* customer : {"Ann", "Annabel", "Ann", "ann", "Bob", "Cy"})
        db->AddQuote("Window", customer, "Wood", "S", "10", stamp);
    Command(wxID_FIND);
    // A customer saved in this window, then given a quote.
    AddEntry({"Dee"});
    Command(wxID_SAVE);
    ASSERT_EQ(boxes.Count(), 0u);
    // Stored after Dee was saved and without the page's knowledge, so the question's count has to
    // come from the database at the time of the rename.
    db->AddQuote("Door", "Dee", "Wood", "S", "10", stamp);
    // The cases build on one another: each list of quote customers includes the renames of the
    // cases before it, so their order matters.
    const struct
    {
        const char* name;
        const char* newName;
        int answer; // to the question, wxID_NONE when none is asked
        const char* question;
        bool saved;
        std::vector<const char*> quoteCustomers;
    } cases[] = {
        {"Ann",
         "Ann Smith",
         wxID_YES,
         "Also rename it in the 2 quotes of Ann?",
         true,
         {"Ann Smith", "Annabel", "Ann Smith", "ann", "Bob", "Cy", "Dee"}},
        {"Bob",
         "Bob Jones",
         wxID_NO,
         "Also rename it in the 1 quote of Bob?",
         true,
         {"Ann Smith", "Annabel", "Ann Smith", "ann", "Bob", "Cy", "Dee"}},
        {"Nobody", "Somebody", wxID_NONE, "", true, {"Ann Smith", "Annabel", "Ann Smith", "ann", "Bob", "Cy", "Dee"}},
        {"Dee",
         "Dee O'Dell",
         wxID_YES,
         "Also rename it in the 1 quote of Dee?",
         true,
         {"Ann Smith", "Annabel", "Ann Smith", "ann", "Bob", "Cy", "Dee O'Dell"}},
        {"Cy",
         "Cy Young",
         wxID_CANCEL,
         "Also rename it in the 1 quote of Cy?",
         false,
         {"Ann Smith", "Annabel", "Ann Smith", "ann", "Bob", "Cy", "Dee O'Dell"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int row = RowNamed(c.name);
        ASSERT_GE(row, 0);
        EditShown(row, FIRST_FIELD, c.newName);
        // Drops the box of the case before, so one box at most is counted for this one.
        boxes.Clear();
        if (c.answer != wxID_NONE)
            boxes.QueueAnswer(c.answer);
        Command(wxID_SAVE);
        ASSERT_EQ(boxes.Count(), c.answer == wxID_NONE ? 0u : 1u);
        if (c.answer != wxID_NONE)
        {
            EXPECT_EQ(boxes.Last().message, c.question);
            EXPECT_EQ(boxes.Last().caption, "Rename customer");
            // The question offers Yes and No with Yes as the default. There is no Cancel button;
            // wxID_CANCEL stands for Escape and the close box.
            EXPECT_EQ(boxes.Last().style & (wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_QUESTION),
                      wxYES_NO | wxICON_QUESTION);
        }
        // A cancelled question leaves the edit in the grid as modified, so the user can save it
        // again or take it back.
        EXPECT_EQ(ShownStage(row), c.saved ? STATUS_SAVED : STATUS_MODIFIED);
        // SqlLiteral is needed for names such as Dee O'Dell, whose apostrophe would end a plain
        // literal.
        EXPECT_EQ(db->Query(wxString("SELECT * FROM Customers WHERE Name = ") + SqlLiteral(c.newName)).size(),
                  c.saved ? 1u : 0u);
        std::vector<wxString> expected(c.quoteCustomers.begin(), c.quoteCustomers.end());
        EXPECT_EQ(QuoteCustomers(), expected);
    }
    // The renamed quotes carry the time of the rename, so that a window holding one of them loaded sees the change.
    EXPECT_EQ(db->Query("SELECT * FROM Quotes WHERE DateTimeUpdated = '" + stamp + "'").size(), 4u);
    // Asked once: the next save of the renamed customer asks nothing.
    boxes.Clear();
    // Queued only in case a question is asked after all; the count of 0 below shows that it was
    // not used.
    boxes.QueueAnswer(wxID_YES);
    // Takes back the rename cancelled in the last case, which would otherwise still be pending and
    // bring up its question again on this save.
    EditShown(RowNamed("Cy Young"), FIRST_FIELD, "Cy");
    EditShown(RowNamed("Ann Smith"), FIRST_FIELD + 1, "1 Main St");
    Command(wxID_SAVE);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(ShownStage(RowNamed("Ann Smith")), STATUS_SAVED);
}

INSTANTIATE_TEST_SUITE_P(Engines, CustomerRename, testing::ValuesIn(AllEngines()), EngineCaseName);

using QuotesFollowThePrices = ShopPagesFixture;

TEST_F(QuotesFollowThePrices, SavingOrDeletingOnThePricesPageChangesTheQuotesChoicesAndPricesAtOnce)
{
    OpenOn(PRICES);
    db->AddQuote("stored", "Ann", "Wood", "M", "30");
    Main()->GetNotebook()->SetSelection(0);
    // Loads the stored quote before prices change, so the test can show later that its row is left
    // alone.
    Click(wxID_FIND);
    ASSERT_EQ(Rows(), 1);

    Main()->GetNotebook()->SetSelection(PRICES.tab);
    for (const auto& [size, price] : {std::pair("S", "11"), std::pair("M", "22.50"), std::pair("L", "33")})
    {
        AddEntry({"PVC", size, price});
        Command(wxID_SAVE);
    }
    Command(wxID_FIND);
    int woodM = 0;
    // The loop has no bound of its own: it relies on Wood in M being among the starting prices
    // that the search above loaded.
    while (ShownCell(woodM, FIRST_FIELD) != "Wood" || ShownCell(woodM, FIRST_FIELD + 1) != "M")
        ++woodM;
    EditShown(woodM, FIRST_FIELD + 2, "35");
    Command(wxID_SAVE);
    ASSERT_EQ(ShownStage(woodM), STATUS_SAVED);

    // No search on the quotes page: the choices and the rule followed the save.
    Main()->GetNotebook()->SetSelection(0);
    AddQuote("new", "Bob", "Wood", "M"); // rows: 0 new, 1 stored
    EXPECT_EQ(ChoicesOffered(0, MATERIAL), (std::vector<wxString>{"Wood", "Metal", "PVC"}));
    // 35 is the price saved a moment ago on the other page, in place of the 30 this pair had.
    EXPECT_EQ(Cell(0, PRICE), "35");
    // A row already loaded keeps the price it was quoted at, and its stage stays idle, so no save
    // is due for it.
    EXPECT_EQ(Cell(1, PRICE), "30");
    EXPECT_EQ(Stage(1), STATUS_IDLE);
    // The size is still M, so the price becomes the 22.50 saved for PVC in M.
    Edit(0, MATERIAL, "PVC");
    EXPECT_EQ(Cell(0, PRICE), "22.50");

    // A deleted price is gone from the rule as soon as Delete is done.
    Main()->GetNotebook()->SetSelection(PRICES.tab);
    int pvcM = 0;
    // Unbounded like the loop above: the row is there because PVC in M was saved earlier in this
    // test.
    while (ShownCell(pvcM, FIRST_FIELD) != "PVC" || ShownCell(pvcM, FIRST_FIELD + 1) != "M")
        ++pvcM;
    SelectShownRow(pvcM);
    boxes.QueueAnswer(wxID_YES);
    Command(wxID_DELETE);
    Main()->GetNotebook()->SetSelection(0);
    // The size already is M, so it is changed to S and back to make the page look the price up
    // again; with PVC in M deleted, nothing is found and the price is emptied.
    Edit(0, SIZE, "S");
    Edit(0, SIZE, "M");
    EXPECT_EQ(Cell(0, PRICE), "");
}

using NotebookCommands = ShopPagesFixture;

TEST_F(NotebookCommands, PrintingCombiningAndDuplicatingActOnlyOnTheQuotesPage)
{
    OpenOn(QUOTES);
    for (const size_t tab : {size_t{0}, size_t{1}, size_t{2}})
    {
        Main()->GetNotebook()->SetSelection(tab);
        // The ids come from different enumerations; int{} gives the list the single element type
        // that the loop needs.
        for (const int id : {int{wxID_PRINT}, int{ID_EXPORT_QUOTES_PDF}, int{ID_COMBINE_QUOTES}, int{ID_DUPLICATE_QUOTE},
                             int{wxID_FIND}, int{ID_EXPORT_VIEW_CSV}})
        {
            wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
            ASSERT_NE(item, nullptr);
            // The update event is sent by hand, so the test need not wait for the program to be
            // idle before the item's state is decided.
            wxUpdateUIEvent update(id);
            update.SetEventObject(item->GetMenu());
            frame->GetEventHandler()->ProcessEvent(update);
            const bool quotesOnly = id != wxID_FIND && id != ID_EXPORT_VIEW_CSV;
            // Search and the CSV export stay enabled on each tab; the four quote commands are
            // enabled on tab 0 only.
            EXPECT_EQ(update.GetEnabled(), !quotesOnly || tab == 0) << "tab " << tab << ", id " << id;
        }
    }
}

// A first start shows what the database holds without a Search: each page loads its rows the first time its tab is
// shown, and only then, so that a page shown again keeps what it holds.
TEST_F(NotebookCommands, EveryPageLoadsItsRowsWhenFirstShown)
{
    // OpenOn would not do here: it shows a page and clears it, and that would use up the first
    // load this test is about.
    CreateMainWindow();
    db->AddQuote("Door", "Ann", "Wood", "M", "30");
    db->AddQuote("Window", "Bob", "Metal", "S", "20");
    db->Query("INSERT INTO Customers (Name) VALUES ('Ann')");
    for (TablePage* each : Main()->GetPages())
        EXPECT_EQ(each->GetGrid()->GetNumberRows(), 0);

    // The quotes tab is selected from the start, so no change of tab loads it; the call does what
    // the later SetSelection calls set off for the other pages.
    Main()->LoadShownPage();
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Status(), "2 quotes found.");
    const struct
    {
        const PageCase& page;
        int rows;
        const char* status;
    } firstShows[] = {{PRICES, 6, "6 prices found."}, {CUSTOMERS, 1, "1 customer found."}};
    for (const auto& c : firstShows)
    {
        Main()->GetNotebook()->SetSelection(c.page.tab);
        EXPECT_EQ(Main()->GetPages().at(c.page.tab)->GetGrid()->GetNumberRows(), c.rows) << c.page.name;
        EXPECT_EQ(Status(), c.status);
    }
    EXPECT_EQ(boxes.Count(), 0u);

    // Stored while the customers tab is shown; returning to the prices must still show 6 rows,
    // where a reload would show 7.
    db->Query("INSERT INTO Prices (Material, Size, Price) VALUES ('PVC', 'S', '15')");
    Main()->GetNotebook()->SetSelection(PRICES.tab);
    EXPECT_EQ(Main()->GetPages().at(PRICES.tab)->GetGrid()->GetNumberRows(), 6) << "loaded only when first shown";
}

// While the quotes grid holds no row, the grid area says how to make the first quote; any row takes the hint away.
TEST_F(NotebookCommands, TheEmptyQuotesGridShowsTheWayUntilItHasRows)
{
    CreateMainWindow();
    Main()->LoadShownPage();
    EmptyGridHint* hint = Main()->GetQuotesPage()->GetEmptyHint();
    ASSERT_NE(hint, nullptr);
    // As a child of the grid's window, the hint has its position in that window's coordinates,
    // which the width check below relies on.
    EXPECT_EQ(hint->GetParent(), Grid()->GetGridWindow());
    EXPECT_TRUE(hint->IsShown());
    // A narrow window wraps the hint rather than cutting it at the grid's edge.
    for (const int width : {1366, 1024, 700})
    {
        frame->SetSize(width, 700);
        frame->Layout();
        // Lets pending size events run, so the hint is wrapped for the new width before it is
        // read.
        wxYield();
        wxString label = hint->GetLabelText();
        // Wrapping puts line breaks into the label at places that depend on the width; turned back
        // into blanks, the text compares equal at each width.
        label.Replace("\n", " ");
        EXPECT_EQ(label, "No quotes yet. Press Add (Ctrl+N) to make your first quote, or set up your shop under File > "
                         "Shop details...")
            << width;
        EXPECT_LE(hint->GetRect().GetRight(), Grid()->GetGridWindow()->GetClientSize().GetWidth()) << width;
    }

    Command(wxID_ADD);
    EXPECT_FALSE(hint->IsShown()) << "a new row";
    // The added row is unsaved, so Clear asks first and needs this Yes.
    boxes.QueueAnswer(wxID_YES);
    Command(wxID_CLEAR);
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(hint->IsShown());

    db->AddQuote("Door", "Ann", "Wood", "M", "30");
    Command(wxID_FIND);
    EXPECT_FALSE(hint->IsShown()) << "a loaded row";
}

TEST_F(NotebookCommands, QuittingAsksAboutUnsavedRowsOfEveryPageWithItsTabShown)
{
    OpenOn(PRICES);
    AddEntry(PRICES.entry);
    // Moves away from the page with the unsaved row, so the check below can show that quitting
    // brings its tab back.
    Main()->GetNotebook()->SetSelection(CUSTOMERS.tab);
    // Becomes null when the window is deleted, whereas frame would keep pointing at freed memory.
    const wxWeakRef<wxFrame> window(frame);
    for (const int answer : {wxID_CANCEL, wxID_NO})
    {
        boxes.Clear();
        boxes.QueueAnswer(answer);
        frame->Close();
        // Close only marks a top-level window for deletion and the idle step deletes it, so the
        // weak reference tells nothing before this call.
        wxTheApp->ProcessIdle();
        ASSERT_TRUE(window) << "the window stays open";
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_TRUE(boxes.Last().message.StartsWith("Following rows are unsaved, are you sure you want to quit?"));
        EXPECT_EQ(Main()->GetShownPage(), Main()->GetPages().at(PRICES.tab));
        // ShownGrid is still the prices grid chosen by OpenOn, whichever tab is selected.
        EXPECT_EQ(ShownGrid()->GetNumberRows(), 1);
    }
    // Unsaved rows on two pages: one question each, the window closes after the second Yes.
    AddQuote("Door", "Ann", "Wood", "M");
    boxes.Clear();
    boxes.QueueAnswer(wxID_YES);
    // Yes to the first page does not settle the second: its No keeps the window open, and both
    // pages are asked about again on the next Close.
    boxes.QueueAnswer(wxID_NO);
    frame->Close();
    wxTheApp->ProcessIdle();
    ASSERT_TRUE(window);
    EXPECT_EQ(boxes.Count(), 2u);
    boxes.Clear();
    boxes.QueueAnswer(wxID_YES);
    boxes.QueueAnswer(wxID_YES);
    frame->Close();
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(window);
    EXPECT_EQ(boxes.Count(), 2u);
    // The window is gone, so the fixture's pointer is reset before the teardown could use it.
    frame = nullptr;
}
