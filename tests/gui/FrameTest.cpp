// Tests of the main window: maintenance strip, page panel, menus, status bar and closing.
#include "app/CommandIds.h"
#include "app/TessalyFrame.h"
#include "constants/GeneralConstants.h"
#include "pages/QuotesPage.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// OpenFrame appends one of these to the [Application] section it writes, so each value has to be a
// whole line with its own line break.
const std::string DEBUG_ON = "Debug: 1\n";
const std::string DEBUG_OFF = "Debug: 0\n";

// Builds the command event a button or menu item would send and hands it to the window's handlers.
// The handlers run before this returns, so a test can check their results on the next line; only
// deletion of windows waits for an idle round.
void SendCommand(wxWindow* source, wxEventType type, int id)
{
    wxCommandEvent event(type, id);
    event.SetEventObject(source);
    source->ProcessWindowEvent(event);
}

// Whether a window manager that follows the desktop conventions (the only kind that maximises) runs on the display.
bool WindowManagerRuns()
{
    // The handle is an Xlib Display only when the toolkit runs on X11. On another backend the cast
    // below would be wrong, so the type is checked first.
    const wxDisplayInfo info = wxGetDisplayInfo();
    if (info.type != wxDisplayX11 || !info.dpy)
        return false;
    auto* display = static_cast<Display*>(info.dpy);
    // With True as the last argument the atom is looked up and not created. None therefore means
    // that nobody on this display has ever used the name, and no further request is needed.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // The atom outlives the program that created it, so the property on the root window is read
    // too. The call also returns Success when the property is missing or has another type, but
    // then count is 0; exactly one item is what shows that a window manager has set it.
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &remaining, &data) == Success &&
                       count == 1;
    // Xlib allocates the buffer, so it goes back through XFree and not through delete or free. The
    // pointer stays null if the call failed before allocating.
    if (data)
        XFree(data);
    return found;
}

// Gives each test a temporary directory, a message box recorder and at most one open frame. A test
// calls OpenFrame itself because the debug line differs, and one that opens several frames in a
// loop must get rid of each before opening the next.
class FrameTest : public testing::Test
{
protected:
    // Runs even after a failed ASSERT has left the test early, so a frame cannot survive into the
    // next test. The fixture's members are destroyed only after this, so store and directory are
    // still there while the frame goes.
    void TearDown() override { DestroyFrame(); }

    /// Opens a frame on a store configured with the given debug line (empty for none).
    TessalyFrame* OpenFrame(const std::string& debugLine)
    {
        // The file has to be written before the store is constructed, because the constructor
        // already works with the configuration. With DEBUG_ON the text ends in "DatabasePath:
        // quotes.db\nDebug: 1\n"; with an empty argument the Debug key is absent altogether.
        dir.Write("config.ini", "[Application]\nDatabasePath: quotes.db\n" + debugLine);
        store = wxSharedPtr<DataStore>(new DataStore);
        // The frame has no parent and the fixture does not own it: it goes away through Destroy or
        // its own closing, never through delete here. It shares ownership of the store with the
        // fixture.
        frame = new TessalyFrame(nullptr, "Tessaly", store);
        return frame;
    }

    // Can be called with no frame open, after a test has closed the frame itself, and twice in a
    // row.
    void DestroyFrame()
    {
        // The weak reference is null if the frame was never opened or is already deleted. Destroy
        // only queues a top-level window for deletion, hence the idle round that follows.
        if (frame)
            frame->Destroy();
        // Top-level windows are deleted with the pending objects of the next idle round.
        wxTheApp->ProcessIdle();
        // Comes last so that boxes recorded for this frame, up to its deletion, are not counted
        // for the next one.
        recorder.Clear();
    }

    // Members are destroyed in reverse order, so the directory, declared first, outlives the
    // recorder and the store.
    TempDir dir;
    MessageBoxRecorder recorder;
    // The fixture's own share of the store. Once the frame is gone the use count must be back to
    // 1, which is how the closing tests see that the frame released it.
    wxSharedPtr<DataStore> store;
    // Turns null by itself when the window is deleted. The tests rely on this to tell a frame that
    // was destroyed from one whose closing was refused.
    wxWeakRef<TessalyFrame> frame;
};

TEST_F(FrameTest, ControlStripExistsOnlyWithDebugSetting)
{
    struct Case
    {
        std::string debugLine;
        bool hasStrip;
    };
    // Covers the key set to 0, the key missing, the key set to 1 and another nonzero number: 7 has
    // to switch the strip on just as 1 does.
    const Case cases[] = {{DEBUG_OFF, false}, {"", false}, {DEBUG_ON, true}, {"Debug: 7\n", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("config line: " + c.debugLine);
        OpenFrame(c.debugLine);
        EXPECT_EQ(c.hasStrip, frame->FindWindow(ID_SETUP) != nullptr);
        EXPECT_EQ(c.hasStrip, frame->FindWindow(ID_DELETE) != nullptr);
        // The page panel is there in both cases; the strip adds the second sizer item.
        EXPECT_EQ(c.hasStrip ? 2u : 1u, frame->GetSizer()->GetItemCount());
        // With debug on, the store summarises the configuration while it is constructed.
        EXPECT_EQ(c.hasStrip ? 1u : 0u, recorder.Count());
        // Needed in each round: the next OpenFrame overwrites the weak reference, after which the
        // old frame could no longer be reached, and its recorded message would spoil the next
        // count.
        DestroyFrame();
    }
}

TEST_F(FrameTest, StripHoldsSetupAndDeleteButtons)
{
    OpenFrame(DEBUG_ON);
    struct Case
    {
        int id;
        wxString label;
        int x;
    };
    // The ids are spelled out as numbers, so renumbering a button fails here even when the code
    // and its constants change together.
    const Case cases[] = {{1003, "Setup", 0}, {1004, "Delete", 99}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label.ToStdString());
        auto* button = dynamic_cast<wxButton*>(frame->FindWindow(c.id));
        ASSERT_NE(nullptr, button);
        EXPECT_EQ(c.label, button->GetLabel());
        // Positions are relative to the strip, the parent of both buttons, and not to the frame.
        EXPECT_EQ(c.x, button->GetPosition().x);
        EXPECT_EQ(0, button->GetPosition().y);
        EXPECT_EQ(wxColour(100, 100, 250), button->GetParent()->GetBackgroundColour());
    }
}

TEST_F(FrameTest, StripIsAsTallAsItsButtonsWhichShowTheirBestSize)
{
    OpenFrame(DEBUG_ON);
    // The frame is never shown in this test, so the sizers are run by hand before any size is
    // read.
    frame->Layout();
    wxWindow* setup = frame->FindWindow(ID_SETUP);
    wxWindow* drop = frame->FindWindow(ID_DELETE);
    ASSERT_TRUE(setup && drop);
    const wxSize strip = setup->GetParent()->GetClientSize();
    EXPECT_GE(strip.y, 25);
    for (wxWindow* button : {setup, drop})
    {
        EXPECT_GE(button->GetSize().x, button->GetBestSize().x);
        EXPECT_GE(button->GetSize().y, button->GetBestSize().y);
        // GetBottom is the last row inside the rectangle, not the one after it. A button 25 high
        // at y 0 has bottom 24, which just fits a strip of height 25, as 24 <= 25 - 1.
        EXPECT_LE(button->GetRect().GetBottom(), strip.y - 1);
    }
    // GetRight is inclusive as well, so strictly greater means no overlap: a Setup button covering
    // x 0 to 98 allows Delete to start at 99.
    EXPECT_GT(drop->GetPosition().x, setup->GetRect().GetRight());
}

TEST_F(FrameTest, StripSitsAbovePagePanelWithThinBorders)
{
    OpenFrame(DEBUG_ON);
    const wxSizerItemList& items = frame->GetSizer()->GetChildren();
    // Has to be an ASSERT, since the two items are read by index right after it.
    ASSERT_EQ(2u, items.size());
    const wxSizerItem* strip = items[0];
    const wxSizerItem* pagePanel = items[1];

    EXPECT_EQ(frame->FindWindow(ID_SETUP)->GetParent(), strip->GetWindow());
    // Proportion 0 keeps the strip at its own height; the page panel with proportion 1 takes
    // whatever height is left.
    EXPECT_EQ(0, strip->GetProportion());
    // The strip has no bottom border because the panel below brings a top border through wxALL.
    // With both, the gap between them would be two pixels and not one.
    EXPECT_EQ(wxEXPAND | wxLEFT | wxRIGHT | wxTOP, strip->GetFlag());
    EXPECT_EQ(1, strip->GetBorder());

    EXPECT_EQ(frame->GetNotebook()->GetParent(), pagePanel->GetWindow());
    EXPECT_EQ(1, pagePanel->GetProportion());
    EXPECT_EQ(wxEXPAND | wxALL, pagePanel->GetFlag());
    EXPECT_EQ(1, pagePanel->GetBorder());
}

TEST_F(FrameTest, NotebookOfTheThreePagesFillsGreenPagePanelWithQuotesShownFirst)
{
    OpenFrame(DEBUG_OFF);
    QuotesPage* page = frame->GetQuotesPage();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ("Quotes", page->GetName());
    EXPECT_EQ(wxColour(200, 200, 200), page->GetBackgroundColour());

    wxNotebook* notebook = frame->GetNotebook();
    ASSERT_EQ(3u, notebook->GetPageCount());
    const char* const titles[] = {"Quotes", "Customers", "Prices"};
    for (size_t index = 0; index < 3; ++index)
    {
        EXPECT_EQ(titles[index], notebook->GetPageText(index));
        EXPECT_EQ(titles[index], notebook->GetPage(index)->GetName());
        // The frame's own list of pages must keep the order of the notebook tabs, so that one
        // index means the same page in both.
        EXPECT_EQ(notebook->GetPage(index), frame->GetPages().at(index));
    }
    EXPECT_EQ(page, notebook->GetPage(0));
    EXPECT_EQ(page, frame->GetShownPage());

    wxWindow* pagePanel = notebook->GetParent();
    EXPECT_EQ(wxColour(100, 255, 100), pagePanel->GetBackgroundColour());
    wxSizerItem* notebookItem = pagePanel->GetSizer()->GetItem(notebook);
    ASSERT_NE(nullptr, notebookItem);
    EXPECT_EQ(1, notebookItem->GetProportion());
    // Masked, so that the item may carry other flags, such as borders, without failing the test.
    EXPECT_EQ(wxEXPAND, notebookItem->GetFlag() & wxEXPAND);
}

TEST_F(FrameTest, MenusHoldFileEditQuotesAndHelpItems)
{
    OpenFrame(DEBUG_OFF);
    wxMenuBar* menuBar = frame->GetMenuBar();
    ASSERT_NE(nullptr, menuBar);
    ASSERT_EQ(4u, menuBar->GetMenuCount());
    EXPECT_EQ("&File", menuBar->GetMenuLabel(0));
    EXPECT_EQ("&Edit", menuBar->GetMenuLabel(1));
    EXPECT_EQ("&Quotes", menuBar->GetMenuLabel(2));
    EXPECT_EQ("&Help", menuBar->GetMenuLabel(3));
    // The counts include the positions the table below leaves out: 1 and 6 in File, 2 in Edit and
    // 15 in Quotes. An item added anywhere changes a count even if no listed position moves.
    EXPECT_EQ(8u, menuBar->GetMenu(0)->GetMenuItemCount());
    EXPECT_EQ(4u, menuBar->GetMenu(1)->GetMenuItemCount());
    EXPECT_EQ(17u, menuBar->GetMenu(2)->GetMenuItemCount());
    EXPECT_EQ(2u, menuBar->GetMenu(3)->GetMenuItemCount());

    struct Case
    {
        size_t menu;
        size_t position;
        int id;
        wxString label;
        wxString help;
        // Compared only when accelKey is not 0; for the other rows wxACCEL_NORMAL merely fills the
        // place.
        int accelFlags;
        int accelKey; // 0: no accelerator
    };
    const Case cases[] = {
        {0, 0, 1006, "&Export view as CSV...", "Save every row of the view as a CSV file", wxACCEL_NORMAL, 0},
        {0, 2, 1007, "&Back up now...", "Save a copy of the whole database to a file", wxACCEL_NORMAL, 0},
        {0, 3, 1008, "&Restore from backup...", "Replace the quotes by those of a backup", wxACCEL_NORMAL, 0},
        {0, 4, 1009, "Database &information...", "Where the quotes are kept, how many there are, and the newest backup",
         wxACCEL_NORMAL, 0},
        {0, 5, ID_SHOP_DETAILS, "&Shop details...",
         "The shop's name, address, VAT and other details printed on quote documents", wxACCEL_NORMAL, 0},
        {0, 7, 1000, "&Quit\tAlt-F4", "Quit the application", wxACCEL_ALT, WXK_F4},
        {1, 0, ID_UNDO, "&Undo\tCtrl+Z", "Take back the last unsaved change", wxACCEL_CTRL, 'Z'},
        {1, 1, ID_REDO, "&Redo\tCtrl+Shift+Z", "Make the last change taken back again", wxACCEL_CTRL | wxACCEL_SHIFT,
         'Z'},
        {1, 3, ID_REVERT_ROW, "Re&vert row to stored version",
         "Show the selected rows as the database stores them now, dropping their unsaved changes", wxACCEL_NORMAL, 0},
        {2, 0, wxID_FIND, "S&earch\tF5", "Search quotes", wxACCEL_NORMAL, WXK_F5},
        {2, 1, wxID_RESET, "&Reset search fields\tCtrl+R", "Reset search fields", wxACCEL_CTRL, 'R'},
        {2, 2, wxID_ADD, "&Add quote\tCtrl+N", "Add a new quote entry", wxACCEL_CTRL, 'N'},
        {2, 3, wxID_SAVE, "&Save\tCtrl+S", "Save changes", wxACCEL_CTRL, 'S'},
        {2, 4, wxID_DELETE, "&Delete selected\tCtrl+Delete", "Delete selected quotes", wxACCEL_CTRL, WXK_DELETE},
        {2, 5, wxID_CLEAR, "&Clear view\tCtrl+L", "Clear quotes view", wxACCEL_CTRL, 'L'},
        {2, 6, wxID_PRINT, "&Print quote...\tCtrl+P", "Print the selected quotes", wxACCEL_CTRL, 'P'},
        {2, 7, 1005, "E&xport quote as PDF...", "Save the selected quotes as one PDF file per customer", wxACCEL_NORMAL,
         0},
        {2, 8, ID_EMAIL_QUOTE, "E&mail quote...", "Send the selected quotes of one customer by email", wxACCEL_NORMAL,
         0},
        {2, 9, ID_MARK_SENT, "Mark as sen&t\tCtrl+Shift+S", "Mark the selected quotes sent and save them",
         wxACCEL_CTRL | wxACCEL_SHIFT, 'S'},
        {2, 10, ID_MARK_ACCEPTED, "Mar&k as accepted", "Mark the selected quotes accepted and save them", wxACCEL_NORMAL,
         0},
        {2, 11, ID_MARK_DECLINED, "Mark as dec&lined", "Mark the selected quotes declined and save them", wxACCEL_NORMAL,
         0},
        {2, 12, ID_COMBINE_QUOTES, "Com&bine into one quote...\tCtrl+Shift+M",
         "Make the selected quotes of one customer positions of the first of them", wxACCEL_CTRL | wxACCEL_SHIFT, 'M'},
        {2, 13, ID_DUPLICATE_QUOTE, "D&uplicate quote\tCtrl+D",
         "Save a copy of the cursor's quote and its positions as a new draft", wxACCEL_CTRL, 'D'},
        {2, 14, ID_RESOLVE_CONFLICT, "Resolve co&nflict...",
         "Compare a quote another user changed meanwhile and choose a version", wxACCEL_NORMAL, 0},
        {2, 16, ID_QUOTES_OVERVIEW, "&Overview...",
         "Show quotes, value and answers per month of the quotes the search fields select", wxACCEL_NORMAL, 0},
        {3, 0, 1001, "&Help\tF1", "Application usage documentation", wxACCEL_NORMAL, WXK_F1},
        {3, 1, 1002, "&About", "Show info about this application", wxACCEL_NORMAL, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label.ToStdString());
        wxMenuItem* item = menuBar->GetMenu(c.menu)->FindItemByPosition(c.position);
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(c.id, item->GetId());
        EXPECT_EQ(c.label, item->GetItemLabel());
        EXPECT_EQ(c.help, item->GetHelp());
        EXPECT_EQ(wxITEM_NORMAL, item->GetKind());

        // GetAccel parses the part of the label after the tab into a new object that the caller
        // must delete. It returns null for a label without a shortcut.
        std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        // Fails in both directions: when an expected shortcut is missing and when an item has one
        // that the table does not list.
        ASSERT_EQ(c.accelKey != 0, accel != nullptr);
        if (accel)
        {
            EXPECT_EQ(c.accelFlags, accel->GetFlags());
            EXPECT_EQ(c.accelKey, accel->GetKeyCode());
        }
    }
}

TEST_F(FrameTest, EveryMenuAndItsItemsHaveUniqueMnemonics)
{
    OpenFrame(DEBUG_ON);
    wxMenuBar* menuBar = frame->GetMenuBar();
    // Takes the character after the first ampersand in lower case, so "E&xport quote as PDF..."
    // gives "x". A label without an ampersand, or with one as its last character, gives an empty
    // string, which the callers reject.
    const auto mnemonic = [](const wxString& label)
    {
        const int ampersand = label.Find('&');
        return ampersand == wxNOT_FOUND || ampersand + 1 >= static_cast<int>(label.length())
                   ? wxString()
                   : wxString(label[static_cast<size_t>(ampersand) + 1]).Lower();
    };
    // Maps each letter to the label that took it first, so a failure can name both labels.
    std::map<wxString, wxString> titles;
    for (size_t m = 0; m < menuBar->GetMenuCount(); ++m)
    {
        const wxString title = menuBar->GetMenuLabel(m);
        const wxString letter = mnemonic(title);
        ASSERT_FALSE(letter.empty()) << title;
        // emplace leaves an existing entry alone and returns false, so the lookup in the message
        // finds the earlier title with the same letter.
        EXPECT_TRUE(titles.emplace(letter, title).second) << title << " and " << titles[letter];
        // Started afresh for each menu, as letters need to differ only within one menu: "&Shop
        // details..." in File and "&Save" in Quotes may both use s.
        std::map<wxString, wxString> items;
        for (const wxMenuItem* item : menuBar->GetMenu(m)->GetMenuItems())
        {
            // Separators have no label and would fail the check for a letter.
            if (item->IsSeparator())
                continue;
            const wxString label = item->GetItemLabel();
            const wxString itemLetter = mnemonic(label);
            ASSERT_FALSE(itemLetter.empty()) << label;
            EXPECT_TRUE(items.emplace(itemLetter, label).second) << label << " and " << items[itemLetter];
        }
    }
}

TEST_F(FrameTest, ButtonTooltipsNameTheirShortcuts)
{
    OpenFrame(DEBUG_OFF);
    // Each text is the help string of the menu item with the same id, as the menu test expects it,
    // followed by the shortcut in brackets. Changing a help text or a shortcut means changing it
    // here and there.
    const std::pair<int, wxString> tooltips[] = {
        {wxID_RESET, "Reset search fields (Ctrl+R)"}, {wxID_FIND, "Search quotes (F5)"},
        {wxID_CLEAR, "Clear quotes view (Ctrl+L)"},   {wxID_ADD, "Add a new quote entry (Ctrl+N)"},
        {wxID_SAVE, "Save changes (Ctrl+S)"},         {wxID_DELETE, "Delete selected quotes (Ctrl+Delete)"},
    };
    for (const auto& [id, tooltip] : tooltips)
    {
        wxWindow* button = frame->GetQuotesPage()->FindWindow(id);
        ASSERT_NE(nullptr, button) << tooltip;
        EXPECT_EQ(tooltip, button->GetToolTipText());
    }
}

TEST_F(FrameTest, HoveringAQuotesItemShowsItsHelpInTheFirstStatusField)
{
    OpenFrame(DEBUG_OFF);
    // This is the event a menu sends when the pointer moves over an item. The frame finds the help
    // text by the id alone, so no menu has to be opened.
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, wxID_SAVE);
    frame->ProcessWindowEvent(highlight);
    EXPECT_EQ("Save changes", frame->GetStatusBar()->GetStatusText(0));
    EXPECT_EQ("", frame->GetStatusBar()->GetStatusText(1));
}

// The second field holds the totals of the quotes shown, and nothing before the first search.
TEST_F(FrameTest, StatusBarHasTwoFieldsWithTheTotalsInTheSecondOnceSearched)
{
    OpenFrame(DEBUG_OFF);
    wxStatusBar* statusBar = frame->GetStatusBar();
    ASSERT_NE(nullptr, statusBar);
    EXPECT_EQ(2, statusBar->GetFieldsCount());
    EXPECT_EQ("", statusBar->GetStatusText(0));
    EXPECT_EQ("", statusBar->GetStatusText(1));
    wxCommandEvent search(wxEVT_BUTTON, wxID_FIND);
    frame->GetQuotesPage()->GetEventHandler()->ProcessEvent(search);
    // The store of this test is new and holds no quotes, so the count is 0. Only the start of the
    // text is fixed here; the totals after it may change their form.
    EXPECT_TRUE(statusBar->GetStatusText(1).StartsWith("0 quotes")) << statusBar->GetStatusText(1);
}

TEST_F(FrameTest, StartsMaximisedUnderAWindowManager)
{
    // The skip leaves the test before a frame exists; TearDown still runs and finds nothing to
    // destroy.
    if (!WindowManagerRuns())
        GTEST_SKIP() << "no window manager runs on this display, so no window can be maximised";
    OpenFrame(DEBUG_OFF);
    frame->Show();
    // The window manager grants the request asynchronously; the guard only ends a wait that would never succeed.
    const long guardMilliseconds = 20000;
    wxStopWatch waited;
    while (!frame->IsMaximized() && waited.Time() < guardMilliseconds)
    {
        // The frame learns its new state only from events, so they have to be handled inside the
        // loop; sleeping alone would wait out the whole guard time.
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    EXPECT_TRUE(frame->IsMaximized());
}

// Position of the window in the frame's client area.
wxPoint PositionInFrame(const wxWindow* window, const wxWindow* frameWindow)
{
    wxPoint position;
    // Each position is relative to the direct parent, so they are added up to, but without, the
    // frame. A button at (99, 0) in a strip at (1, 1) gives (100, 1).
    for (const wxWindow* w = window; w && w != frameWindow; w = w->GetParent())
        position += w->GetPosition();
    return position;
}

TEST_F(FrameTest, EveryControlIsWholeAtCommonScreenSizesAndAtTheMinimumSize)
{
    OpenFrame(DEBUG_ON);
    frame->Show();
    // The minimum is settled once the desktop has shown the window.
    wxTheApp->ProcessPendingEvents();
    const wxSize minimum = frame->GetMinSize();
    EXPECT_GE(minimum.x, 500);
    EXPECT_GE(minimum.y, 400);
    // The minimum must not exceed the smallest screen tried below, or the frame could not take the
    // size 1024 x 768.
    EXPECT_LE(minimum.x, 1024);
    EXPECT_LE(minimum.y, 768);

    QuotesPage* page = frame->GetQuotesPage();
    std::vector<std::pair<wxString, wxWindow*>> controls;
    for (const auto& control : page->GetControls())
    {
        // Entries without a window have nothing to measure and are left out.
        if (control.window)
            controls.emplace_back(control.name, control.window);
    }
    controls.emplace_back("Setup", frame->FindWindow(ID_SETUP));
    controls.emplace_back("strip Delete", frame->FindWindow(ID_DELETE));
    controls.emplace_back("grid", page->GetGrid());
    // Buttons the page gives a width keep at least that width.
    const std::map<wxString, int> givenWidths = {
        {"btnReset", 50}, {"btnClear", 50}, {"btnAdd", 50}, {"btnSave", 50}, {"btnDelete", 50}};

    const struct
    {
        wxSize frameSize;
        bool oneLine; // the control row fits on one line, as on any wide screen
    } cases[] = {
        {{1024, 768}, false}, {{1280, 800}, false}, {{1366, 768}, false}, {{1920, 1080}, true}, {minimum, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.frameSize.x << " x " << c.frameSize.y);
        frame->SetSize(c.frameSize);
        frame->Layout();
        // The notebook hands its new size to the page shown once the toolkit has run its layout.
        for (int pass = 0; pass < 10; ++pass)
        {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
        // Every check below assumes the requested size, so the test stops if the frame did not
        // take it.
        ASSERT_EQ(c.frameSize, frame->GetSize());
        // A rectangle made from a size alone starts at (0, 0), which matches the coordinates
        // PositionInFrame returns.
        const wxRect client(frame->GetClientSize());
        for (const auto& [name, window] : controls)
        {
            SCOPED_TRACE(name.utf8_string());
            ASSERT_NE(nullptr, window);
            const wxRect shown(PositionInFrame(window, frame), window->GetSize());
            EXPECT_TRUE(client.Contains(shown))
                << "at " << shown.x << "," << shown.y << " size " << shown.width << " x " << shown.height;
            // The toolkit caches the best size. Dropping the cached value makes GetBestSize
            // measure the control as it is now and not as it was at an earlier frame size.
            window->InvalidateBestSize();
            // Once GTK has given a text field its place, the field's best height follows that place, so a text
            // field is held to the minimum it was grown to when first shown.
            const bool measuredByMinimum = window == page->GetGrid() || dynamic_cast<wxTextCtrl*>(window);
            // The grid scrolls, and its best size would cover all its rows and columns, so it is
            // held to its minimum as well.
            const wxSize best = measuredByMinimum ? window->GetMinSize() : window->GetBestSize();
            EXPECT_GE(shown.width, best.x);
            EXPECT_GE(shown.height, best.y);
            if (givenWidths.count(name))
            {
                EXPECT_GE(shown.width, givenWidths.at(name));
            }
        }
        wxWindow* resetButton = page->FindControl("btnReset");
        const wxRect reset(PositionInFrame(resetButton, frame), resetButton->GetSize());
        // Only the top left corner of Delete is used below, so the size of 1 x 1 is a mere filler.
        const wxRect remove(PositionInFrame(page->FindControl("btnDelete"), frame), wxSize(1, 1));
        // Delete is on the same line as Reset when its top is not below the bottom of Reset. If
        // Reset covers y 10 to 39, a Delete at 10 counts as one line and a Delete at 45 as
        // wrapped.
        EXPECT_EQ(c.oneLine, remove.GetTop() <= reset.GetBottom());
        // Add, Save and Delete stay at the right edge of their line.
        EXPECT_GT(remove.x, client.width * 3 / 4);
    }
}

TEST_F(FrameTest, StripButtonsRunSchemaHandlers)
{
    OpenFrame(DEBUG_ON);
    // Opening with debug on has already recorded the configuration summary, which would otherwise
    // be counted with the first button's messages.
    recorder.Clear();
    struct Case
    {
        int id;
        bool asksFirst;
        wxString message;
    };
    // The order matters: Setup creates the tables that Delete then drops.
    const Case cases[] = {{ID_SETUP, false, "ALHAMDOLILLAAH, database setup successful."},
                          {ID_DELETE, true, "ALHAMDOLILLAAH, tables dropped successfully.\n\n"}};
    for (const auto& c : cases)
    {
        // The answer must be waiting before the click, because the handler asks its question and
        // goes on within SendCommand.
        if (c.asksFirst)
            recorder.QueueAnswer(wxID_YES);
        SendCommand(frame->FindWindow(c.id), wxEVT_BUTTON, c.id);
        // Delete records two boxes, the question and then the result, so Last is the result in
        // both cases.
        ASSERT_EQ(c.asksFirst ? 2u : 1u, recorder.Count());
        EXPECT_EQ(c.message, recorder.Last().message);
        recorder.Clear();
    }
}

TEST_F(FrameTest, HelpAndAboutOpenTheirDialogs)
{
    OpenFrame(DEBUG_OFF);
    struct Case
    {
        int id;
        wxString title;
    };
    const Case cases[] = {{ID_HELP, "Tessaly Help"}, {ID_ABOUT, "About Tessaly"}};
    // Counts the dialogs that are direct children of the frame, which is where one that was never
    // destroyed would still be found.
    const auto dialogsOfFrame = [this]
    {
        size_t count = 0;
        for (const wxWindow* child : frame->GetChildren())
            count += dynamic_cast<const wxDialog*>(child) != nullptr ? 1 : 0;
        return count;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title.ToStdString());
        SendCommand(frame, wxEVT_MENU, c.id);
        ASSERT_EQ(1u, recorder.Count());
        EXPECT_EQ(c.title, recorder.Last().caption);
        EXPECT_EQ(frame.get(), recorder.Last().parent);
        // The handler destroys the dialog once its modal loop returns.
        wxTheApp->ProcessIdle();
        EXPECT_EQ(0u, dialogsOfFrame());
        recorder.Clear();
    }
}

// Ends in a line break, and the tests add "\n0" and so on, so a blank line separates the question
// from the row numbers, which count from 0.
const std::string CLOSE_ASK_PREFIX = "Following rows are unsaved, are you sure you want to quit?\n";

// One way for the user to close the window. The tests that loop over these demand the same
// questions and the same outcome from each.
struct CloseWay
{
    const char* how;
    std::function<void(TessalyFrame*)> close;
};

const CloseWay CLOSE_WAYS[] = {
    {"File > Quit", [](TessalyFrame* window) { SendCommand(window, wxEVT_MENU, ID_QUIT); }},
    {"close box", [](TessalyFrame* window) { window->Close(); }},
};

// No keeps the window, and so does Cancel: Escape or the close box of the question.
TEST_F(FrameTest, ClosingWithUnsavedRowsAsksAndNoKeepsTheWindow)
{
    for (const auto& c : CLOSE_WAYS)
    {
        SCOPED_TRACE(c.how);
        OpenFrame(DEBUG_OFF);
        QuotesPage* page = frame->GetQuotesPage();
        // Two added and unsaved rows, so the question has to list both 0 and 1.
        SendCommand(page, wxEVT_BUTTON, wxID_ADD);
        SendCommand(page, wxEVT_BUTTON, wxID_ADD);
        for (const int answer : {wxID_NO, wxID_CANCEL})
        {
            SCOPED_TRACE(answer);
            recorder.Clear();
            recorder.QueueAnswer(answer);
            c.close(frame);
            // Had the frame called Destroy in spite of the answer, this idle round would delete it
            // and the weak reference would be null.
            wxTheApp->ProcessIdle();
            // Must stop the test on failure, as page points into the frame and is used again
            // below.
            ASSERT_TRUE(frame);
            ASSERT_EQ(1u, recorder.Count());
            EXPECT_EQ(CLOSE_ASK_PREFIX + "\n0\n1", recorder.Last().message);
            EXPECT_EQ("Are you sure?", recorder.Last().caption);
            EXPECT_EQ(wxYES_NO | wxICON_QUESTION, recorder.Last().style & (wxYES_NO | wxICON_QUESTION));
            EXPECT_EQ(2, page->GetGrid()->GetNumberRows());
        }

        // The same frame is now closed for good, which also shows that earlier refusals do not
        // block a later Yes. It leaves no frame behind for the next round of the loop.
        recorder.QueueAnswer(wxID_YES);
        c.close(frame);
        wxTheApp->ProcessIdle();
        EXPECT_FALSE(frame);
        EXPECT_EQ(1, store.use_count());
        recorder.Clear();
    }
}

TEST_F(FrameTest, ClosingCountsTextStillInACellEditor)
{
    OpenFrame(DEBUG_OFF);
    QuotesPage* page = frame->GetQuotesPage();
    SendCommand(page, wxEVT_BUTTON, wxID_ADD);
    // Marks the new row as saved, so that only the text in the open editor can make it count as
    // unsaved.
    page->SetRowStatus(0, STATUS_SAVED, "");
    wxGrid* grid = page->GetGrid();
    const int nameColumn = 5;
    grid->SetGridCursor(0, nameColumn);
    grid->EnableCellEditControl();
    ASSERT_TRUE(grid->IsCellEditControlEnabled());
    // GetCellEditor hands out a counted reference; the smart pointer gives it back at the end of
    // the test.
    const wxGridCellEditorPtr editor(grid->GetCellEditor(0, nameColumn));
    auto* text = dynamic_cast<wxTextCtrl*>(editor->GetControl());
    ASSERT_NE(nullptr, text);
    // Changes only the edit control. The cell keeps its old value until the editor is committed,
    // which closing has to do before it looks for unsaved rows.
    text->SetValue("typed, not yet committed");

    recorder.QueueAnswer(wxID_NO);
    frame->Close();
    wxTheApp->ProcessIdle();
    ASSERT_TRUE(frame);
    ASSERT_EQ(1u, recorder.Count());
    EXPECT_EQ(CLOSE_ASK_PREFIX + "\n0", recorder.Last().message);
    // The text stays committed although the answer was No: refusing to close does not undo the
    // edit.
    EXPECT_EQ("typed, not yet committed", grid->GetCellValue(0, nameColumn));
    EXPECT_EQ(STATUS_MODIFIED, grid->GetCellValue(0, 1));
}

TEST_F(FrameTest, ClosingThatCannotBeRefusedDoesNotAsk)
{
    OpenFrame(DEBUG_OFF);
    SendCommand(frame->GetQuotesPage(), wxEVT_BUTTON, wxID_ADD);
    wxCloseEvent event(wxEVT_CLOSE_WINDOW, frame->GetId());
    event.SetEventObject(frame);
    // Stands for a close that the frame may not refuse. A question would be pointless, so none may
    // appear even though a row is unsaved.
    event.SetCanVeto(false);
    frame->ProcessWindowEvent(event);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(0u, recorder.Count());
    EXPECT_FALSE(frame);
}

TEST_F(FrameTest, ClosingWithoutUnsavedRowsDestroysFrameWithoutAskingAndReleasesStore)
{
    for (const auto& c : CLOSE_WAYS)
    {
        SCOPED_TRACE(c.how);
        OpenFrame(DEBUG_OFF);
        QuotesPage* page = frame->GetQuotesPage();
        SendCommand(page, wxEVT_BUTTON, wxID_ADD);
        // Without this the added row would be unsaved and closing would ask.
        page->SetRowStatus(0, STATUS_SAVED, "");
        // Shows that the frame really holds a share of the store, so that the count of 1 at the
        // end proves a release.
        EXPECT_GT(store.use_count(), 1);
        c.close(frame);
        // Checked before the idle round, as a question would have been recorded during the close
        // call itself.
        EXPECT_EQ(0u, recorder.Count());
        wxTheApp->ProcessIdle();
        EXPECT_FALSE(frame);
        EXPECT_EQ(1, store.use_count());
    }
}
} // namespace
