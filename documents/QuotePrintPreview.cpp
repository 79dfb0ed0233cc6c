// The preview window: two printouts of the same quotes, one shown and one for the Print button.
#include "documents/QuotePrintPreview.h"

#include "documents/QuotePrintout.h"
#include "ui/CloseOnEscape.h"

#include <wx/cmndata.h>
#include <wx/gdicmn.h>
#include <wx/intl.h>
#include <wx/print.h>

#include <algorithm>
#include <iterator>

namespace
{
// Restored, the preview covers most of the main window rather than the toolkit's small default.
constexpr int SIZE_PERCENT = 85;
// Zooms the preview's control bar offers below 100 %, largest first.
constexpr int LISTED_ZOOMS[] = {85, 75, 70, 65, 60, 55, 50, 45, 40, 35, 30, 25, 20, 15, 10};
constexpr int FULL_ZOOM = 100;

// Room kept free around the page: the preview's margins and the page's shadow.
constexpr int PAGE_SURROUND = 60;
constexpr double MM_PER_INCH = 25.4;

// The largest listed zoom at which a whole page fits the canvas; the preview shows a page at 100 % in its real size
// on the screen. None while the page size is not known yet.
int WholePageZoom(wxPrintPreviewBase& preview)
{
    int widthMM = 0;
    int heightMM = 0;
    if (wxPrintout* printout = preview.GetPrintout())
        printout->GetPageSizeMM(&widthMM, &heightMM);
    const wxSize ppi = wxGetDisplayPPI();
    const wxSize room = preview.GetCanvas()->GetClientSize() - wxSize(PAGE_SURROUND, PAGE_SURROUND);
    if (widthMM <= 0 || heightMM <= 0 || room.x <= 0 || room.y <= 0)
        return 0;
    const double fullWidth = widthMM / MM_PER_INCH * ppi.x;
    const double fullHeight = heightMM / MM_PER_INCH * ppi.y;
    const int fits = static_cast<int>(std::min(FULL_ZOOM * room.x / fullWidth, FULL_ZOOM * room.y / fullHeight));
    if (fits >= FULL_ZOOM)
        return FULL_ZOOM;
    for (const int listed : LISTED_ZOOMS)
    {
        if (listed <= fits)
            return listed;
    }
    return LISTED_ZOOMS[std::size(LISTED_ZOOMS) - 1];
}

void ZoomToWholePage(wxPrintPreviewBase& preview, wxPreviewControlBar* controlBar)
{
    const int zoom = WholePageZoom(preview);
    if (zoom == 0 || zoom == preview.GetZoom())
        return;
    preview.SetZoom(zoom);
    if (controlBar)
        controlBar->SetZoomControl(zoom);
}

// The toolkit's preview, telling when its Print button has actually printed, and handing the keyboard back to the
// preview after whatever that caused (a question, say), so that Escape still closes it.
class ReportingPreview : public wxPrintPreview
{
public:
    ReportingPreview(wxPrintout* shown, wxPrintout* printed, wxPrintDialogData* settings,
                     const std::function<void()>& onPrinted)
        : wxPrintPreview(shown, printed, settings), printedAction(onPrinted)
    {
    }

    bool Print(bool interactive) override
    {
        if (!wxPrintPreview::Print(interactive))
            return false;
        if (printedAction)
            printedAction();
        if (wxFrame* frame = GetFrame())
            frame->Raise();
        if (GetCanvas())
            GetCanvas()->SetFocus();
        return true;
    }

private:
    std::function<void()> printedAction;
};
} // namespace

bool QuotePrintPreview::Open(wxWindow* parent, const std::vector<QuoteDocument>& documents, const ShopDetails& shop,
                             const std::function<void()>& printed, wxString& error)
{
    // A4 unless the user picks another paper in the print dialog; the platform's default follows the locale.
    wxPrintDialogData settings;
    settings.GetPrintData().SetPaperId(wxPAPER_A4);
    auto* preview = new ReportingPreview(new QuotePrintout(documents, shop), new QuotePrintout(documents, shop),
                                         &settings, printed);
    if (!preview->IsOk())
    {
        delete preview;
        error = _("The print preview could not be created. Check that printing is set up on this computer.");
        return false;
    }
    auto* frame = new wxPreviewFrame(preview, parent, _("Print preview"));
    if (parent)
        frame->SetSize(parent->GetSize() * SIZE_PERCENT / 100);
    frame->Initialize();
    frame->CentreOnParent();
    frame->Maximize();
    wxPreviewCanvas* canvas = preview->GetCanvas();
    canvas->Bind(wxEVT_SIZE,
                 [preview, frame](wxSizeEvent& event)
                 {
                     event.Skip();
                     ZoomToWholePage(*preview, frame->GetControlBar());
                 });
    frame->Bind(wxEVT_CHAR_HOOK, CloseOnEscape(frame));
    frame->Show();
    // The keyboard belongs to the preview at once, so that Escape or Alt+F4 close it without a click first.
    frame->Raise();
    canvas->SetFocus();
    return true;
}
