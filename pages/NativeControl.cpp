// What the desktop's own widget behind a control is told directly: its name for screen readers, how a choice list
// drops down, and where Tab stops.
#include "pages/NativeControl.h"

#include <wx/string.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace
{
GtkWidget* WidgetOf(wxWindow* control)
{
    return control ? GTK_WIDGET(control->GetHandle()) : nullptr;
}

// The buttons inside a widget, its own internal parts included, take no focus.
void KeepButtonsFromFocus(GtkWidget* widget, gpointer)
{
    if (GTK_IS_BUTTON(widget))
        gtk_widget_set_can_focus(widget, FALSE);
    else if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), KeepButtonsFromFocus, nullptr);
}
} // namespace

void NativeControl::SetAccessibleName(wxWindow* control, const wxString& name)
{
    GtkWidget* widget = WidgetOf(control);
    if (!widget)
        return;
    if (AtkObject* accessible = gtk_widget_get_accessible(widget))
        atk_object_set_name(accessible, name.utf8_str());
}

void NativeControl::DropListBesideItself(wxWindow* choice)
{
    GtkWidget* widget = WidgetOf(choice);
    if (!widget || !GTK_IS_COMBO_BOX(widget))
        return;
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, "combobox { -GtkComboBox-appears-as-list: 1; }", -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

void NativeControl::KeepOneTabStop(wxWindow* choice)
{
    if (GtkWidget* widget = WidgetOf(choice))
        KeepButtonsFromFocus(widget, nullptr);
}
