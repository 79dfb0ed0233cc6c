// What the desktop's own widgets are told: the names a screen reader hears, and how a choice cell's list drops down.
#include "support/QuotesPageFixture.h"

#include <gtk/gtk.h>

namespace
{
// Reads through GTK and ATK, below the wxWidgets layer, what the native widgets report.
// AccessibleName goes from the window's handle to its accessible object and gives that object's
// name, or an empty string when either is null. The name test compares the result with the label
// texts; the list test opens a choice cell's editor on the second row and reads a style property
// of its native combo box.
wxString AccessibleName(wxWindow* window)
{
    AtkObject* accessible = gtk_widget_get_accessible(GTK_WIDGET(window->GetHandle()));
    const char* name = accessible ? atk_object_get_name(accessible) : nullptr;
    return name ? wxString::FromUTF8(name) : wxString();
}
} // namespace

using NativeControls = QuotesPageFixture;

TEST_F(NativeControls, SearchControlsAndTheGridCarryTheNamesOfTheirLabelAndPage)
{
    CreatePage();
    for (const char* name : {"Name", "Customer", "Material", "Size", "Price"})
    {
        SCOPED_TRACE(name);
        wxWindow* control = page->FindControl(name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(AccessibleName(control), name);
    }
    EXPECT_EQ(AccessibleName(Grid()), "Quotes");
    EXPECT_EQ(AccessibleName(Grid()->GetGridWindow()), "Quotes");
}

TEST_F(NativeControls, AChoiceCellDropsItsListBesideTheCellNotOverTheRow)
{
    CreatePage();
    Click(wxID_ADD);
    Click(wxID_ADD);
    for (const int column : {MATERIAL, SIZE})
    {
        SCOPED_TRACE(column);
        Grid()->SetGridCursor(1, column);
        Grid()->EnableCellEditControl();
        ASSERT_TRUE(Grid()->IsCellEditControlShown());
        // GetCellEditor hands over a counted reference, which this pointer releases at the end of
        // each round.
        const wxGridCellEditorPtr editor(Grid()->GetCellEditor(1, column));
        GtkWidget* combo = GTK_WIDGET(editor->GetControl()->GetHandle());
        ASSERT_TRUE(GTK_IS_COMBO_BOX(combo));
        gboolean asList = FALSE;
        gtk_widget_style_get(combo, "appears-as-list", &asList, nullptr);
        EXPECT_TRUE(asList);
        Grid()->DisableCellEditControl();
    }
}
