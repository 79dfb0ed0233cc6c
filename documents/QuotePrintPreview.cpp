// The preview window: two printouts of the same quotes, one shown and one for the Print button.
#include "documents/QuotePrintPreview.h"

#include "documents/QuotePrintout.h"

#include <wx/cmndata.h>
#include <wx/intl.h>
#include <wx/print.h>

namespace
{
// The preview covers most of the main window rather than the toolkit's small default.
constexpr int SIZE_PERCENT = 85;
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
    frame->Show();
    return true;
}
