// The quotes page as built: control row, tooltips, columns, hidden and read-only columns, duplicate fields.
#include "constants/GeneralConstants.h"
#include "support/QuotesPageFixture.h"

#include "app/TessalyFrame.h"
#include "ui/ColourContrast.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>

using QuotesPageLayout = QuotesPageFixture;

// Names are read in the order GetControls lists them, so a moved, missing or extra control makes
// the vectors differ.
TEST_F(QuotesPageLayout, ControlRowHasItsControlsInOrder)
{
    CreatePage();
    std::vector<wxString> names;
    for (const auto& control : page->GetControls())
        names.push_back(control.name);
    const std::vector<wxString> expected = {
        "btnReset",   "NameStatic",  "Name",     "CustomerStatic", "Customer", "MaterialStatic", "Material",
        "SizeStatic", "Size",        "PriceStatic", "Price",       "StatusStatic", "Status",     "btnSearch",
        "btnClear",   "Gap",         "btnAdd",      "btnSave",     "btnDelete"};
    EXPECT_EQ(names, expected);
    // The gap has an entry in the control list, yet looking it up gives null just as an unknown
    // name does. Code that walks the list and looks names up must allow for that.
    EXPECT_EQ(page->FindControl("Gap"), nullptr);
    EXPECT_EQ(page->FindControl("nothing"), nullptr);
    EXPECT_EQ(dynamic_cast<wxStaticText*>(page->FindControl("MaterialStatic"))->GetLabel(), "Material:");
    // Price is among the search fields and QID is not, although both are columns of the grid.
    EXPECT_TRUE(page->GetSearchFields().count("Price"));
    EXPECT_FALSE(page->GetSearchFields().count("QID"));
}

TEST_F(QuotesPageLayout, ButtonsCarryIdsLabelsAndTooltips)
{
    CreatePage();
    const struct
    {
        const char* name;
        int id;
        const char* label;
        const char* tooltip;
    } buttons[] = {{"btnReset", wxID_RESET, "Reset", "Reset search fields"},
                   {"btnSearch", wxID_FIND, "Search", "Search quotes"},
                   {"btnClear", wxID_CLEAR, "Clear", "Clear quotes view"},
                   {"btnAdd", wxID_ADD, "Add", "Add a new quote entry"},
                   {"btnSave", wxID_SAVE, "Save", "Save changes"},
                   {"btnDelete", wxID_DELETE, "Delete", "Delete selected quotes"}};
    // One pass per button. The ids matter beyond this test, because other tests press the buttons
    // by id, as in Click(wxID_FIND).
    for (const auto& expected : buttons)
    {
        auto* button = dynamic_cast<wxButton*>(page->FindControl(expected.name));
        // The assertion ends the test here, since the next lines go through the pointer; the
        // streamed name tells which button was missing or was no wxButton.
        ASSERT_NE(button, nullptr) << expected.name;
        EXPECT_EQ(button->GetId(), expected.id);
        EXPECT_EQ(button->GetLabel(), expected.label);
        EXPECT_EQ(button->GetToolTipText(), expected.tooltip);
    }
}

TEST_F(QuotesPageLayout, ChoiceFieldsOfferAllThenTheDataStoresNames)
{
    CreatePage();
    auto* material = dynamic_cast<wxComboBox*>(page->FindControl("Material"));
    auto* size = dynamic_cast<wxComboBox*>(page->FindControl("Size"));
    ASSERT_TRUE(material && size);
    // The array constructor copies the three strings out of the temporary, which lives until the
    // end of this statement. The comparison covers both content and order, with "-all-" first.
    EXPECT_EQ(material->GetStrings(), wxArrayString(3, std::array<wxString, 3>{"-all-", "Wood", "Metal"}.data()));
    EXPECT_EQ(size->GetCount(), 4u);
    // Index 3 is the last of the four entries.
    EXPECT_EQ(size->GetString(3), "L");
    EXPECT_EQ(material->GetValue(), "-all-");
    // Metal is at position 2 and carries the text "2" as its client object, apart from the label
    // the user sees.
    EXPECT_EQ(dynamic_cast<wxStringClientData*>(material->GetClientObject(2))->GetData(), "2");
    EXPECT_TRUE(material->HasFlag(wxCB_READONLY));
}

TEST_F(QuotesPageLayout, ColumnsHaveLabelsWidthsAndDebugOnlyColumnsAreHidden)
{
    // Labels and widths are indexed by column index, not by place on the screen.
    const wxString labels[] = {"",         "Stage", "Message", "Controls",  "ID",      "Name",   "Customer", "Material",
                               "Size",     "Price", "Generated", "Updated", "Status", "Qty",    "Total"};
    const int widths[] = {5, 60, 50, 60, 30, 200, 250, 80, 80, 70, 150, 150, 110, 45, 90};
    // Quantity follows Size and Total follows Price on the screen; every column keeps its index.
    const int shownOrder[] = {INDICATOR, STAGE, MESSAGE, CONTROLS,  QID,     NAME,   CUSTOMER, MATERIAL,
                              SIZE,      QUANTITY, PRICE, TOTAL, GENERATED, UPDATED, STATUS};
    for (const bool debug : {false, true})
    {
        CreatePage(debug);
        // An assertion rather than an expectation, because the loops below index arrays of exactly
        // 15 entries.
        ASSERT_EQ(Grid()->GetNumberCols(), 15);
        EXPECT_EQ(Rows(), 0);
        for (int place = 0; place < 15; ++place)
            EXPECT_EQ(Grid()->GetColAt(place), shownOrder[place]) << place;
        for (int column = 0; column < 15; ++column)
        {
            const bool debugOnly = column == STAGE || column == MESSAGE || column == CONTROLS;
            EXPECT_EQ(Grid()->GetColLabelValue(column), labels[column]);
            // With debug off the three debug columns must be hidden and the other twelve shown;
            // with debug on all 15 are shown.
            EXPECT_EQ(Grid()->IsColShown(column), debug || !debugOnly) << column;
            // Name and Customer give up width first where the frame is narrower than the columns.
            if (column == NAME || column == CUSTOMER)
            {
                // Only an upper limit is checked, as the width these two end up with depends on
                // the room in the frame.
                EXPECT_LE(Grid()->GetColSize(column), widths[column]) << column;
            }
            else if (Grid()->IsColShown(column))
            {
                // Hidden columns are left out, since wxGrid reports a width of 0 for them.
                EXPECT_EQ(Grid()->GetColSize(column), widths[column]) << column;
            }
        }
        EXPECT_EQ(Grid()->GetRowLabelSize(), 0);
        EXPECT_EQ(Grid()->GetSelectionMode(), wxGrid::wxGridSelectRows);
        EXPECT_EQ(Grid()->GetColMinimalAcceptableWidth(), 5);
        // Each pass needs a frame of its own. Destroy() on a top-level window may delete it only
        // later, so the pointer is cleared at once to keep the next CreatePage from meeting the
        // old frame.
        frame->Destroy();
        frame = nullptr;
    }
}

TEST_F(QuotesPageLayout, OnlyNameCustomerMaterialSizeAndStatusAreEditable)
{
    CreatePage();
    db->AddQuote("Q", "C", "Wood", "S", "10");
    Click(wxID_FIND);
    Click(wxID_ADD);
    // One row was loaded by the search and one was added by hand; both must follow the same rule.
    ASSERT_EQ(Rows(), 2);
    for (int row = 0; row < Rows(); ++row)
    {
        // The loop ends before columns 13 and 14, so Qty and Total are outside this check.
        for (int column = 0; column < 13; ++column)
        {
            // The range test relies on Name, Customer, Material and Size having consecutive
            // indexes. Price comes right after Size and is therefore expected to be read-only.
            const bool editable = (column >= NAME && column <= SIZE) || column == STATUS;
            EXPECT_EQ(Grid()->IsReadOnly(row, column), !editable) << row << "," << column;
        }
    }
}

namespace
{
// A page whose column description collides with its own controls.
class CollidingPage : public Page
{
public:
    // Fills the control list and the column description by hand, then builds the search row and
    // the layout from them, so both lists must be complete before the two build calls.
    CollidingPage(wxWindow* parent, wxSharedPtr<DataStore> store) : Page(parent, store, "Colliding")
    {
        // Takes the name before any column is handled, with no window behind it, so that the plain
        // column below collides with it.
        controls.push_back(PageControl{"btnReset", nullptr, false, 0});
        ColumnField searchable;
        searchable.columnName = "Name";
        searchable.searchLabel = "Name";
        searchable.searchable = true;
        ColumnField plain;
        plain.columnName = "btnReset";
        ColumnField gap;
        gap.columnName = "Spare";
        gap.gap = true;
        // The first entry is accepted, the second repeats its name, the third has the name of the
        // control entered above, and the fourth is a gap. That makes two collisions.
        columnFields = {searchable, searchable, plain, gap};
        BuildSearchRow();
        BuildLayout();
    }
};
} // namespace

TEST_F(QuotesPageLayout, DuplicateColumnFieldsAreReportedAndSkipped)
{
    CreatePage();
    // The page is created as a child of the frame, and wxWidgets deletes children with their
    // parent, so the test doesn't delete it.
    auto* colliding = new CollidingPage(frame, store);
    ASSERT_EQ(boxes.Count(), 2u);
    for (const auto& box : boxes.Boxes())
    {
        EXPECT_EQ(box.message, "Column field already exists");
        EXPECT_EQ(box.caption, "Error");
    }
    std::vector<wxString> names;
    for (const auto& control : colliding->GetControls())
        names.push_back(control.name);
    // Name and its label appear once, and btnReset is the entry made by hand, not a second one for
    // the column.
    EXPECT_EQ(names, (std::vector<wxString>{"btnReset", "NameStatic", "Name", "Gap3"}));
    // The column count equals the number of entries in columnFields, the two reported ones
    // included.
    EXPECT_EQ(colliding->GetGrid()->GetNumberCols(), 4);
}

TEST_F(QuotesPageLayout, LongTextsEndInAnEllipsisAndShowWholeInTheTooltip)
{
    CreatePage();
    // The 200 extra letters make the text wider than the column whatever font the desktop uses.
    const wxString longName = "Replacement of all ground floor windows including the frames, " + wxString('x', 200);
    db->AddQuote(longName, "C", "Wood", "S", "10");
    Click(wxID_FIND);
    Click(wxID_ADD);
    // The added row is row 0 and the loaded one has moved to row 1.
    Edit(0, NAME, longName + " (new)");
    ASSERT_EQ(Rows(), 2);
    wxWindow* cells = Grid()->GetGridWindow();
    // Plays a mouse movement over a cell and returns the tooltip that results. ProcessEvent runs
    // the handlers before it returns, so the tooltip can be read straight away.
    const auto tooltipOver = [this, cells](int row, int column)
    {
        const wxRect rect = Grid()->CellToRect(row, column);
        wxMouseEvent motion(wxEVT_MOTION);
        // CellToRect gives a position in the whole scrollable area, while a mouse event needs one
        // in the window. The two extra pixels put the pointer inside the cell rather than on its
        // border.
        motion.SetPosition(Grid()->CalcScrolledPosition(rect.GetPosition()) + wxPoint(2, 2));
        motion.SetEventObject(cells);
        cells->GetEventHandler()->ProcessEvent(motion);
        // A window without a tooltip object is reported as "(none)", which keeps it apart from a
        // tooltip with some text.
        return cells->GetToolTip() ? cells->GetToolTipText() : wxString("(none)");
    };
    // The loaded row and the one just typed; a short text is whole and has no tooltip.
    EXPECT_EQ(tooltipOver(1, NAME), longName);
    // The tooltip must follow the edited text, not a text remembered from when the row was
    // created.
    EXPECT_EQ(tooltipOver(0, NAME), longName + " (new)");
    EXPECT_EQ(tooltipOver(1, CUSTOMER), "(none)");
    for (const int row : {0, 1})
    {
        EXPECT_EQ(Grid()->GetCellFitMode(row, NAME).GetEllipsizeMode(), wxELLIPSIZE_END);
    }
    // An error row's tooltip still gives its message.
    page->SetRowStatus(1, STATUS_ERROR, "Duplicate entry");
    // The name in this cell is still too long for the column, but the error message takes
    // precedence over it.
    EXPECT_EQ(tooltipOver(1, NAME), "Duplicate entry");
    // The tooltip goes with the pointer, when it leaves the grid.
    EXPECT_EQ(tooltipOver(1, NAME), "Duplicate entry");
    // Leaving is played as an event of its own, right after a movement that is known to have set a
    // tooltip.
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    leave.SetEventObject(cells);
    cells->GetEventHandler()->ProcessEvent(leave);
    EXPECT_EQ(cells->GetToolTip(), nullptr);
}

TEST_F(QuotesPageLayout, NameAndCustomerShareTheLeftOverWidthAndDataColumnsCanBeDragged)
{
    // Debug mode shows all 15 columns, so their own widths add up to 1430.
    CreatePage(true);
    const int idWidth = Grid()->GetColSize(QID);
    int nameWidth = 0;
    int customerWidth = 0;
    // The widths must rise: nameWidth starts at 0 and holds the last pass's value, so the second
    // pass proves that Name grew with the frame.
    for (const int frameWidth : {1500, 1900})
    {
        SCOPED_TRACE(frameWidth);
        frame->SetSize(wxSize(frameWidth, 700));
        frame->Layout();
        int used = 0;
        for (int column = 0; column < Grid()->GetNumberCols(); ++column)
            used += Grid()->GetColSize(column);
        // The columns fill the grid, Name and Customer taking equal shares beyond their own widths.
        EXPECT_NEAR(used, Grid()->GetGridWindow()->GetClientSize().x, 1);
        EXPECT_GT(Grid()->GetColSize(NAME), nameWidth);
        EXPECT_GE(Grid()->GetColSize(NAME), 200);
        // Subtracting the own widths leaves the share each one got. If the grid were 1500 wide, 70
        // pixels would be left beyond 1430, so Name would be 235 and Customer 285, each with a
        // share of 35.
        EXPECT_EQ(Grid()->GetColSize(CUSTOMER) - 250, Grid()->GetColSize(NAME) - 200);
        EXPECT_EQ(Grid()->GetColSize(QID), idWidth);
        nameWidth = Grid()->GetColSize(NAME);
        customerWidth = Grid()->GetColSize(CUSTOMER);
    }
    for (int column = 0; column < Grid()->GetNumberCols(); ++column)
    {
        // Covers the indicator and the three debug columns, which come first by index; the user
        // can't drag those.
        const bool debugOrMarker = column <= CONTROLS;
        EXPECT_EQ(Grid()->CanDragColSize(column), !debugOrMarker) << column;
    }
    // A width the user drags stays the column's own; Customer gives up the width Name took.
    Grid()->SetColSize(NAME, nameWidth + 100);
    // wxGrid sends this event when the user drags a border, not when code calls SetColSize, so the
    // test sends it to make the page share out the widths again.
    wxGridSizeEvent dragged(Grid()->GetId(), wxEVT_GRID_COL_SIZE, Grid(), NAME);
    Grid()->GetEventHandler()->ProcessEvent(dragged);
    EXPECT_GE(Grid()->GetColSize(NAME), nameWidth + 100);
    EXPECT_LT(Grid()->GetColSize(CUSTOMER), customerWidth);
    // Customer gives up only what it holds beyond its own 250. At a grid width of 1900 its share
    // would be 235, more than the 100 taken here.
    EXPECT_GE(Grid()->GetColSize(CUSTOMER), 250);
}

// At the two common screen widths every page's columns fit the window, so no sideways scroll bar shows: the wide
// columns give up width first, the others keep theirs, and no column is narrower than its heading.
TEST_F(QuotesPageLayout, AtNarrowWidthsTheColumnsFitAndTheWideOnesGiveUpWidthFirst)
{
    CreateMainWindow();
    // The cast relies on CreateMainWindow having put the application's main window in frame.
    auto* main = static_cast<TessalyFrame*>(frame);
    const struct
    {
        size_t page;
        std::vector<int> wide;
    } pages[] = {{0, {NAME, CUSTOMER}}, {1, {5, 6}}, {2, {5}}};
    for (const int width : {1024, 1366})
    {
        for (const auto& c : pages)
        {
            SCOPED_TRACE(testing::Message() << width << " px, page " << c.page);
            main->GetNotebook()->SetSelection(c.page);
            frame->SetSize(wxSize(width, 740));
            frame->Layout();
            // Lets pending size and paint events run, so that the widths read below are the final
            // ones for this size.
            wxYield();
            wxGrid* grid = main->GetPages()[c.page]->GetGrid();
            int used = 0;
            // Headings are measured on the window that draws them and in the label font; another
            // font would give other text widths.
            wxClientDC dc(grid->GetGridColLabelWindow());
            dc.SetFont(grid->GetLabelFont());
            for (int column = 0; column < grid->GetNumberCols(); ++column)
            {
                used += grid->GetColSize(column);
                if (grid->IsColShown(column))
                {
                    EXPECT_GT(grid->GetColSize(column), dc.GetTextExtent(grid->GetColLabelValue(column)).x) << column;
                }
            }
            // This is the condition for having no sideways scroll bar. The next check adds that no
            // strip is left empty either.
            EXPECT_LE(used, grid->GetGridWindow()->GetClientSize().x);
            EXPECT_NEAR(used, grid->GetGridWindow()->GetClientSize().x, 1);
            // Without Stage, Message and Controls, the columns' own widths add up to 1260, so a
            // window of 1024 is at least 236 pixels short and the wide columns have to shrink.
            if (width == 1024 && c.page == 0)
            {
                // The quotes' own widths need more than 1024 pixels; only Name and Customer gave some up.
                EXPECT_LT(grid->GetColSize(NAME), 200);
                EXPECT_LT(grid->GetColSize(CUSTOMER), 250);
                // 30 is the own width of ID, the narrowest column in this list.
                for (const int column : {QID, MATERIAL, SIZE, QUANTITY, PRICE, TOTAL, GENERATED, UPDATED, STATUS})
                {
                    EXPECT_GE(grid->GetColSize(column), 30) << column;
                }
                EXPECT_EQ(grid->GetColSize(GENERATED), 150);
                EXPECT_EQ(grid->GetColSize(STATUS), 110);
            }
        }
    }
}

// Selected rows are drawn in the grid's selection colour while it has the focus and in the desktop's shadow colour
// when it does not; either way their text keeps a contrast of at least 4.5:1.
TEST_F(QuotesPageLayout, SelectedRowsStayReadableWithAndWithoutTheFocus)
{
    CreatePage();
    db->AddQuote("Alpha", "Ann", "Wood", "S", "10");
    Click(wxID_FIND);
    SelectRows({0});
    // The third pass shows that the text colour is right again once the focus has come back, not
    // just at the start.
    for (const bool focused : {true, false, true})
    {
        SCOPED_TRACE(focused);
        if (focused)
            Grid()->SetFocus();
        else
            page->FindControl("Name")->SetFocus();
        // Focus changes reach their handlers as events, so they are let through before the colours
        // are read.
        wxYield();
        // The selection background the grid reports applies only while it has the focus, so the
        // other case has to take the system colour.
        const wxColour background =
            focused ? Grid()->GetSelectionBackground() : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
        EXPECT_GE(ColourContrast::Ratio(Grid()->GetSelectionForeground(), background), ColourContrast::READABLE);
    }
}
