// The help dialog: shows the built-in usage page.
#pragma once

#include <wx/dialog.h>

class wxHtmlWindow;
class wxWebView;

class DialogHelp : public wxDialog
{
public:
    /// Builds the dialog over the parent window and loads the page; the caller shows it modally.
    explicit DialogHelp(wxWindow* parent);

    /// True when the platform's web engine shows the page, false when the simpler HTML window stands in for it.
    bool UsesWebView() const { return webView != nullptr; }

private:
    /// Creates the window that shows the page as a child of the panel.
    wxWindow* CreatePageView(wxWindow* panel);
    void LoadPage();

    wxWebView* webView = nullptr;
    wxHtmlWindow* htmlWindow = nullptr;
};
