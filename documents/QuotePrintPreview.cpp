// The preview window: two printouts of the same quotes, one shown and one for the Print button.
#include "documents/QuotePrintPreview.h"

#include "documents/QuotePrintout.h"

#include <wx/cmndata.h>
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

// The largest listed zoom at which a whole page fits the canvas.
int WholePageZoom(wxPrintPreviewBase& preview)
{
    wxPreviewCanvas* canvas = preview.GetCanvas();
    const int zoom = preview.GetZoom();
    preview.SetZoom(FULL_ZOOM);
    wxRect printable;
    wxRect paper;
    preview.CalcRects(canvas, printable, paper);
    preview.SetZoom(zoom);
    const wxSize room = canvas->GetClientSize() - wxSize(2 * paper.x, 2 * paper.y);
    if (paper.IsEmpty() || room.x <= 0 || room.y <= 0)
        return LISTED_ZOOMS[std::size(LISTED_ZOOMS) - 1];
    const int fits = std::min(FULL_ZOOM * room.x / paper.width, FULL_ZOOM * room.y / paper.height);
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
    if (zoom == preview.GetZoom())
        return;
    preview.SetZoom(zoom);
    if (controlBar)
        controlBar->SetZoomControl(zoom);
}

// Closes the preview on Escape wherever the focus is inside it.
class CloseOnEscape
{
public:
    explicit CloseOnEscape(wxFrame* owner) : frame(owner) {}
    void operator()(wxKeyEvent& event) const
    {
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
            frame->Close();
        else
            event.Skip();
    }

private:
    wxFrame* frame;
};
} // namespace

bool QuotePrintPreview::Open(wxWindow* parent, const std::vector<QuoteDocument>& quotes, const ShopDetails& shop,
                             wxString& error)
{
    // A4 unless the user picks another paper in the print dialog; the platform's default follows the locale.
    wxPrintDialogData settings;
    settings.GetPrintData().SetPaperId(wxPAPER_A4);
    auto* preview = new wxPrintPreview(new QuotePrintout(quotes, shop), new QuotePrintout(quotes, shop), &settings);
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
