// The help dialog: shows the built-in usage page.
#include "app/DialogHelp.h"

#include "app/DialogSupport.h"
#include "constants/HelpConstants.h"

#include <wx/html/htmlwin.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/webview.h>

namespace
{
constexpr int HELP_HEIGHT = 600;

// The page is self-contained, so the base address only has to be a non-empty name.
const char* const HELP_BASE_URL = "baseUrl";
} // namespace

DialogHelp::DialogHelp(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Tessaly Help"), OffsetInParent(parent, 8, 16), wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE)
{
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panelSizer->Add(CreatePageView(panel), 1, wxEXPAND | wxALL, 1);
    panel->SetSizerAndFit(panelSizer);

    auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
    dialogSizer->Add(panel, 1, wxEXPAND | wxALL, 1);
    SetSizerAndFit(dialogSizer);

    // The fitted size only reflects the view's default size; the page wants most of the parent's width.
    const int parentWidth = ParentRect(parent).width;
    SetSize(parentWidth - (2 * parentWidth) / 8, HELP_HEIGHT);

    Bind(wxEVT_CLOSE_WINDOW, EndModalOnClose(this));
    Bind(wxEVT_CHAR_HOOK, CloseOnEscape(this));
    LoadPage();
}

wxWindow* DialogHelp::CreatePageView(wxWindow* panel)
{
    if (wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
    {
        webView = wxWebView::New(panel, wxID_ANY, wxWebViewDefaultURLStr, wxDefaultPosition, wxDefaultSize,
                                 wxWebViewBackendDefault, 0);
    }
    if (webView)
        return webView;

    // Without a web engine the page still reads well in the toolkit's own HTML window, minus the styling.
    htmlWindow = new wxHtmlWindow(panel, wxID_ANY);
    return htmlWindow;
}

void DialogHelp::LoadPage()
{
    if (webView)
        webView->SetPage(HelpPageHtml(), HELP_BASE_URL);
    else
        htmlWindow->SetPage(HelpPageHtml());
}
