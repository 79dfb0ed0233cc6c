// Quotes > Overview...: the window over the page's search, its figures and customers, the chart as image and on the
// clipboard, and the chart's drawing at small and large sizes.
#include "app/CommandIds.h"
#include "app/OverviewCanvas.h"
#include "app/OverviewCommand.h"
#include "app/OverviewWindow.h"
#include "app/TessalyFrame.h"
#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "documents/OverviewChart.h"
#include "support/QuotesPageFixture.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/statusbr.h>

#include <cstring>

namespace
{
/// Collects every message logged while it lives.
class LogCollector : public wxLog
{
public:
    // SetActiveTarget returns the target it replaces. Keeping that pointer lets the destructor put
    // it back, so messages logged after this object's life go where they went before.
    LogCollector() : previous(wxLog::SetActiveTarget(this)) {}
    ~LogCollector() override { wxLog::SetActiveTarget(previous); }

    std::vector<wxString> messages;

protected:
    // The level is ignored, so a plain information message counts as much as a warning or an
    // error.
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { messages.push_back(text); }

private:
    wxLog* previous;
};

/// Figures with a value in every month but the third, which has none.
OverviewFigures SixMonths()
{
    OverviewFigures figures;
    for (int month = 1; month <= 6; ++month)
    {
        OverviewMonth entry;
        entry.year = 2026;
        entry.month = month;
        // The third month is still added, only without amounts, so index 2 exists and the size
        // test can expect a bar of height zero there.
        if (month != 3)
        {
            // The third members rise with the month: month 1 adds up to 10000 + 5000 + 2500 =
            // 17500, month 6 to 60000 + 5000 + 15000 = 80000.
            entry.answers[0] = OverviewAmount{month, month, month * 10000LL};
            entry.answers[1] = OverviewAmount{1, 1, 5000};
            entry.answers[2] = OverviewAmount{2, 1, month * 2500LL};
        }
        figures.months.push_back(entry);
    }
    return figures;
}

// Only pure white counts as background, so a pixel that is blended even slightly with a colour is
// taken as painted.
bool IsBackground(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
}

/// The rows of the image, from the top, that hold dark (text) pixels, up to the first row of coloured (bar) pixels.
std::vector<int> TextRows(const wxImage& image)
{
    std::vector<int> rows;
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            // All three channels must be below 100; a strong bar colour with one bright channel is
            // not taken for text.
            if (image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100)
            {
                rows.push_back(y);
                // One dark pixel is enough for a row. Leaving here enters each row once, in rising
                // order, so front() is the topmost row with text.
                break;
            }
        }
    }
    return rows;
}

class OverviewTest : public QuotesPageFixture
{
protected:
    void SetUp() override
    {
        QuotesPageFixture::SetUp();
        CreateMainWindow("[Shop]\nCurrency: EUR\nValidDays: 30\n");
        // Taken once for all six quotes, so they cannot fall on two sides of a month's end; the
        // tests expect figures for exactly one month.
        const wxString now = DataStore::CurrentTimestamp();
        AddStored("Ann", "Accepted", "100", now);
        AddStored("Ann", "Accepted", "50.50", now);
        AddStored("Dan", "Declined", "40", now);
        AddStored("Bob", "Sent", "30", now);
        AddStored("Bob", "Accepted", "70", now);
        AddStored("Eve", "Draft", "n/a", now);
    }

    void AddStored(const wxString& customer, const wxString& status, const wxString& price, const wxString& stamp)
    {
        // The status is no argument of AddQuote, so it is set afterwards through the returned key.
        // It goes into the SQL text as it is and must therefore hold no apostrophe.
        const long key = db->AddQuote("Quote", customer, "Wood", "S", price, stamp);
        db->Query("UPDATE Quotes SET Status = '" + status + "' WHERE QID = " + wxString::Format("%ld", key));
    }

    // Sends the command a menu click would send, which is handled before ProcessEvent returns, and
    // then asks the frame's command for its window. The cast needs the main window that SetUp
    // creates. The result can be null, so the tests assert it before use.
    OverviewWindow* OpenOverview()
    {
        wxCommandEvent event(wxEVT_MENU, ID_QUOTES_OVERVIEW);
        frame->GetEventHandler()->ProcessEvent(event);
        return static_cast<TessalyFrame*>(frame)->GetOverviewCommand().Window();
    }

    /// Money and rates as the window writes them in the environment's locale.
    static wxString Money(long long cents) { return ReaderLocale().Money(cents, "EUR"); }
    // The percentage is given as text with a point, such as "75.0", and gets the locale's decimal
    // separator here, so the expected values hold on any desktop.
    static wxString Rate(const wxString& percent) { return ReaderLocale().Decimal(percent) + " %"; }

    // Joins the three columns of each row into one string, as in "Ann | 2 | " and the money, so a
    // single comparison checks the contents and the order of the whole list.
    static std::vector<wxString> ListedCustomers(OverviewWindow* window)
    {
        std::vector<wxString> rows;
        wxListCtrl* list = window->CustomerList();
        for (long row = 0; row < list->GetItemCount(); ++row)
            rows.push_back(list->GetItemText(row, 0) + " | " + list->GetItemText(row, 1) + " | " +
                           list->GetItemText(row, 2));
        return rows;
    }
};
} // namespace

TEST_F(OverviewTest, OpensOverTheSearchFieldsWithFiguresAndCustomers)
{
    // With an empty search 100 + 50.50 + 40 + 30 + 70 gives 290.50, the price "n/a" adding
    // nothing, and 3 accepted against 1 declined gives 75.0 %. For "b" only Bob's 30 and 70
    // remain; his sent quote is left out of the rate, hence 100.0 %. Eve has just a draft, so
    // there is no rate to show and no customer to list.
    const struct
    {
        wxString customer;
        wxString quotes;
        wxString value;
        wxString rate;
        std::vector<wxString> customers;
    } cases[] = {
        {"", "6", Money(29050), Rate("75.0"), {"Ann | 2 | " + Money(15050), "Bob | 1 | " + Money(7000)}},
        {"b", "2", Money(10000), Rate("100.0"), {"Bob | 1 | " + Money(7000)}},
        {"eve", "1", Money(0), wxString::FromUTF8("\xE2\x80\x93"), {}},
    };
    for (const auto& c : cases)
    {
        SetSearchField(COLUMN_CUSTOMER, c.customer);
        // The window of the round before is not closed first, so from the second round on the
        // command meets an open window and must still lead to the figures of the new search.
        OverviewWindow* window = OpenOverview();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->IsShown());
        EXPECT_EQ(window->FigureText("quotes"), c.quotes) << c.customer;
        EXPECT_EQ(window->FigureText("value"), c.value) << c.customer;
        EXPECT_EQ(window->FigureText("rate"), c.rate) << c.customer;
        EXPECT_EQ(ListedCustomers(window), c.customers) << c.customer;
        EXPECT_EQ(window->Figures().months.size(), 1u);
    }
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(OverviewTest, AJustSavedQuoteCountsAsADraft)
{
    AddQuote("New quote", "Zoe", "Metal", "L");
    Click(wxID_SAVE);
    ASSERT_EQ(Stage(0), STATUS_SAVED);
    OverviewWindow* window = OpenOverview();
    ASSERT_NE(window, nullptr);
    // Six quotes from SetUp and the one just saved.
    EXPECT_EQ(window->FigureText("quotes"), "7");
    // Bob's sent quote, Eve's draft and the new one are open; the other four were accepted or
    // declined.
    EXPECT_EQ(window->Figures().Of(QuoteAnswer::OPEN).quotes, 3);
}

TEST_F(OverviewTest, DoubleClickOnACustomerSearchesTheQuotesPageForThem)
{
    OverviewWindow* window = OpenOverview();
    ASSERT_NE(window, nullptr);
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, window->CustomerList()->GetId());
    activated.SetEventObject(window->CustomerList());
    // The list is ordered by accepted value, so Ann with 150.50 is row 0 and Bob with 70 is row 1.
    activated.m_itemIndex = 1; // Bob
    window->CustomerList()->GetEventHandler()->ProcessEvent(activated);
    EXPECT_EQ(page->GetSearchFields().at(COLUMN_CUSTOMER).entry->GetValue(), "Bob");
    // The search finds both of Bob's quotes, the sent one too, although his row in the list
    // counted only the accepted one.
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(Cell(0, CUSTOMER), "Bob");
    EXPECT_EQ(Cell(1, CUSTOMER), "Bob");
}

TEST_F(OverviewTest, EscapeClosesTheWindowAndTheMenuOpensItAgainUpToDate)
{
    OverviewWindow* window = OpenOverview();
    ASSERT_NE(window, nullptr);
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    // The customer list is named as the source, as if it had the focus when the key was pressed;
    // the window has to catch the key for its children.
    escape.SetEventObject(window->CustomerList());
    window->GetEventHandler()->ProcessEvent(escape);
    // A closed top-level window may live on until idle time, so being hidden or marked for
    // deletion both count as closed.
    EXPECT_TRUE(window->IsBeingDeleted() || !window->IsShown());
    // Idle processing deletes the windows waiting for it. Only after that can the command be
    // expected to have let go of its pointer.
    wxTheApp->ProcessIdle();
    EXPECT_EQ(static_cast<TessalyFrame*>(frame)->GetOverviewCommand().Window(), nullptr);

    AddStored("Cleo", "Accepted", "1000", DataStore::CurrentTimestamp());
    window = OpenOverview();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->FigureText("quotes"), "7");
    // 1000 is more than Ann's 150.50, so Cleo heads the list; this shows that the figures were
    // read again and not kept from the first window.
    EXPECT_EQ(ListedCustomers(window).front(), "Cleo | 1 | " + Money(100000));
}

TEST_F(OverviewTest, SaveAsPngWritesTheChartOrLeavesEverythingWhenCancelled)
{
    OverviewWindow* window = OpenOverview();
    ASSERT_NE(window, nullptr);
    const wxString path = dir.File("chart.png");
    // An empty choice stands for a cancelled dialog, and the path in a missing folder makes
    // writing fail. The successful case must come last: its file and its status text would
    // otherwise still be there when the other two are checked for having left none.
    const struct
    {
        wxString chosen;
        bool written;
        size_t boxes;
        wxString status; // the window's status bar afterwards
    } cases[] = {{wxString(), false, 0, ""}, {dir.File("missing/chart.png"), false, 1, ""}, {path, true, 0, "Saved chart.png."}};
    for (const auto& c : cases)
    {
        boxes.Clear();
        // The choice is given only if the window proposes "overview.png". Any other proposal acts
        // like a cancelled dialog and makes the last case fail.
        window->SetSaveFileChooser([&c](const wxString&, const wxString& name, const wxString&)
                                   { return name == "overview.png" ? c.chosen : wxString(); });
        wxCommandEvent event;
        window->OnSavePng(event);
        EXPECT_EQ(wxFileName::FileExists(path), c.written) << c.chosen;
        ASSERT_NE(window->GetStatusBar(), nullptr);
        EXPECT_EQ(window->GetStatusBar()->GetStatusText(), c.status) << c.chosen;
        ASSERT_EQ(boxes.Count(), c.boxes) << c.chosen;
        if (c.boxes)
        {
            EXPECT_EQ(boxes.Last().caption, "Error saving chart");
            EXPECT_TRUE(boxes.Last().message.Contains(c.chosen));
            EXPECT_TRUE(boxes.Last().style & wxICON_ERROR);
        }
    }
    wxImage image;
    ASSERT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(image.GetSize(), window->ImageSize());
    // The image carries the window's heading as its title: the same picture as the chart drawn under that title, and
    // text above where the untitled chart has its legend.
    EXPECT_TRUE(window->Heading().StartsWith("Quotes generated from ")) << window->Heading();
    // Drawn again at the same size and with the same heading, so the saved file can be compared
    // with it byte for byte.
    const wxImage titled = window->Canvas()->Chart().Render(window->ImageSize(), window->Heading());
    const wxImage untitled = window->Canvas()->Chart().Render(window->ImageSize());
    // wxImage keeps three bytes, red, green and blue, for each pixel, hence the factor 3. PNG is
    // lossless, so even a single differing byte is a real difference in the picture.
    EXPECT_EQ(memcmp(image.GetData(), titled.GetData(), static_cast<size_t>(image.GetWidth() * image.GetHeight() * 3)),
              0);
    EXPECT_NE(memcmp(titled.GetData(), untitled.GetData(), static_cast<size_t>(image.GetWidth() * image.GetHeight() * 3)),
              0);
    // front() must not be called on an empty vector, so both lists are asserted before the
    // comparison.
    ASSERT_FALSE(TextRows(titled).empty());
    ASSERT_FALSE(TextRows(untitled).empty());
    EXPECT_LT(TextRows(titled).front(), TextRows(untitled).front());
}

TEST_F(OverviewTest, CopyPutsTheChartOnTheClipboardAsABitmap)
{
    OverviewWindow* window = OpenOverview();
    ASSERT_NE(window, nullptr);
    wxCommandEvent event;
    window->OnCopy(event);
    EXPECT_EQ(boxes.Count(), 0u);
    // Opens the clipboard and closes it again at the end of the test. It has to come after OnCopy,
    // which needs the clipboard for itself.
    wxClipboardLocker clipboard;
    // The locker tells whether it opened the clipboard only through its operator!, hence the
    // double negation.
    ASSERT_FALSE(!clipboard);
    ASSERT_TRUE(wxTheClipboard->IsSupported(wxDF_BITMAP));
    wxBitmapDataObject data;
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    EXPECT_EQ(data.GetBitmap().GetSize(), window->ImageSize());
}

TEST(OverviewChart, PngIsOfTheRequestedSizeWithEachBarInItsPlace)
{
    const OverviewFigures figures = SixMonths();
    // A fixed locale keeps the labels the same whatever the desktop is set to.
    const ReaderLocale locale("C");
    const OverviewChart chart(figures, locale, "EUR");
    TempDir dir;
    // Each round writes over the same file; the size check would notice an image left from the
    // round before.
    for (const wxSize size : {wxSize(640, 400), wxSize(400, 300), wxSize(1600, 900)})
    {
        const wxString path = dir.File("chart.png");
        wxString error;
        ASSERT_TRUE(chart.WritePng(path, size, error)) << error;
        wxImage image;
        ASSERT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_PNG));
        ASSERT_EQ(image.GetSize(), size);
        for (size_t month = 0; month < figures.months.size(); ++month)
        {
            const wxRect2DDouble bar = chart.BarArea(month, size);
            if (month == 2)
            {
                EXPECT_EQ(bar.m_height, 0.0);
                continue;
            }
            // The points checked below lie 1.5 pixels inside the top and the bottom edge, so a bar
            // of 2 pixels or less could not hold them properly.
            ASSERT_GT(bar.m_height, 2.0) << month;
            const wxPoint2DDouble centre = bar.GetCentre();
            const int x = static_cast<int>(centre.m_x);
            // Near the bottom, in the middle and near the top of the bar: every part is painted.
            for (const double y : {bar.GetBottom() - 1.5, centre.m_y, bar.m_y + 1.5})
                EXPECT_FALSE(IsBackground(image, x, static_cast<int>(y))) << size.x << " month " << month << " y " << y;
        }
        // Between two bars there is only background at mid-height of the highest bar.
        const wxRect2DDouble first = chart.BarArea(0, size);
        const wxRect2DDouble second = chart.BarArea(1, size);
        // Halfway between the first bar's right edge and the second bar's left edge, 2 pixels
        // above the foot of the first, where a bar that is too wide would show.
        EXPECT_TRUE(IsBackground(image, static_cast<int>((first.GetRight() + second.m_x) / 2),
                                 static_cast<int>(first.GetBottom() - 2)));
    }
}

// A title too long for the width goes on as many lines as it needs; the chart keeps the image's size below it.
TEST(OverviewChart, ALongTitleWrapsAboveTheChart)
{
    const OverviewFigures figures = SixMonths();
    const ReaderLocale locale("C");
    const OverviewChart chart(figures, locale, "EUR");
    const wxSize size(400, 300);
    const wxString title = "Quotes generated from Jan 2026 to Jun 2026, as far as they match the Quotes page's search "
                           "fields.";
    const wxImage one = chart.Render(size, "Overview");
    const wxImage wrapped = chart.Render(size, title);
    ASSERT_EQ(wrapped.GetSize(), size);
    // The legend's first swatch comes a line lower under the wrapped title than under a title of one line.
    const auto legendTop = [](const wxImage& image)
    {
        // Rows are searched from the top for the exact colour, so the first hit is the upper edge
        // of the topmost area in it, and -1 means that the colour does not occur.
        const wxColour accepted = OverviewChart::AnswerColour(QuoteAnswer::ACCEPTED);
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.GetRed(x, y) == accepted.Red() && image.GetGreen(x, y) == accepted.Green() &&
                    image.GetBlue(x, y) == accepted.Blue())
                    return y;
        return -1;
    };
    // Rules out -1 for the short title. For the long one the next check does so: -1 less a row of
    // 0 or more can never reach 10.
    ASSERT_GE(legendTop(one), 0);
    EXPECT_GE(legendTop(wrapped) - legendTop(one), 10) << "two lines or more";
    // Nothing is drawn into the right margin of the title's lines.
    for (int y = 0; y < legendTop(wrapped) - 10; ++y)
        EXPECT_TRUE(IsBackground(wrapped, size.x - 3, y)) << y;
}

TEST(OverviewChart, DrawsWithoutLoggedWarningsSmallAndLarge)
{
    OverviewFigures empty;
    // One month without amounts, the case where there is no highest value to scale the bars by.
    empty.months.resize(1);
    empty.months[0].year = 2026;
    empty.months[0].month = 6;
    const ReaderLocale locale;
    for (const OverviewFigures& figures : {SixMonths(), empty})
    {
        for (const wxSize size : {wxSize(400, 300), wxSize(2000, 1200)})
        {
            // A new collector for each drawing, so a message is reported with the round that
            // caused it.
            LogCollector log;
            const wxImage image = OverviewChart(figures, locale, wxString::FromUTF8("\xE2\x82\xAC")).Render(size);
            EXPECT_EQ(image.GetSize(), size);
            // Makes the log hand over what it may still hold back before the messages are read.
            // The front() below is evaluated only when the check fails, thus never on an empty
            // list.
            wxLog::FlushActive();
            EXPECT_TRUE(log.messages.empty()) << log.messages.front();
        }
    }
}
