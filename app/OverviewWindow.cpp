// The overview window: chart on the left, figures and customers on the right, image buttons below.
#include "app/OverviewWindow.h"

#include "app/OverviewCanvas.h"
#include "constants/GeneralConstants.h"
#include "data/QuoteOverview.h"
#include "data/QuoteValidity.h"
#include "data/TextUtil.h"
#include "ui/CloseOnEscape.h"
#include "ui/MessageBoxes.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace
{
// Builds a frame of labels, a list and a chart canvas once, then fills them anew with each
// successful ShowFigures call. That call reads the database into one OverviewFigures, keeps it as
// a member and hands it to the canvas, and the Show helpers turn the same member into text, so
// chart, numbers and list describe one reading. The period label doubles as the title of saved and
// copied images. An activated customer row goes back to the owner through the searchCustomer
// callback.
const char* const PNG_WILDCARD = wxTRANSLATE("PNG images (*.png)|*.png");
// The figures beside the chart, by the name FigureText knows them under, in the order they are shown.
const std::pair<const char*, const char*> FIGURES[] = {{"quotes", wxTRANSLATE("Quotes:")},
                                                       {"value", wxTRANSLATE("Total value:")},
                                                       {"rate", wxTRANSLATE("Acceptance rate:")},
                                                       {"average", wxTRANSLATE("Average quote:")}};
// The values are list column indices, so their order has to match the AppendColumn calls in
// CreateFiguresColumn.
enum CustomerColumn
{
    CUSTOMER_NAME,
    CUSTOMER_ACCEPTED,
    CUSTOMER_VALUE
};
} // namespace

// The currency is read once, before CreateControls passes it to the canvas; a later change of the
// setting shows only in a window built after it.
OverviewWindow::OverviewWindow(wxWindow* parent, wxSharedPtr<DataStore> store, const CustomerSearch& search)
    : wxFrame(parent, wxID_ANY, _("Quotes overview")), dataStore(store), searchCustomer(search),
      currency(store->ShopSetting(CONFIG_KEY_SHOP_CURRENCY).Strip(wxString::both))
{
    CreateControls();
    CreateStatusBar();
    // The hook sees a key before the focused control does, so it also works while the list or a
    // button has the focus.
    Bind(wxEVT_CHAR_HOOK, CloseOnEscape(this));
    SetSize(FromDIP(wxSize(1060, 580)));
    CentreOnParent();
}

// The controls are children of the panel, which deletes them with the window; the pointers kept as
// members own nothing. The canvas has proportion 1 and the figures column 0, so extra width goes
// to the chart.
void OverviewWindow::CreateControls()
{
    auto* panel = new wxPanel(this);
    auto* top = new wxBoxSizer(wxVERTICAL);
    period = new wxStaticText(panel, wxID_ANY, wxString());
    top->Add(period, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP));

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    canvas = new OverviewCanvas(panel, currency);
    body->Add(canvas, wxSizerFlags(1).Expand().Border());
    body->Add(CreateFiguresColumn(panel), wxSizerFlags().Expand().Border());
    top->Add(body, wxSizerFlags(1).Expand());

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* save = new wxButton(panel, wxID_ANY, _("Save as PNG..."));
    auto* copy = new wxButton(panel, wxID_COPY, _("Copy"));
    auto* close = new wxButton(panel, wxID_CLOSE, _("Close"));
    save->SetToolTip(_("Save the chart as a PNG image"));
    copy->SetToolTip(_("Copy the chart to the clipboard as an image"));
    buttons->Add(save, wxSizerFlags().Border(wxRIGHT));
    buttons->Add(copy);
    buttons->AddStretchSpacer();
    buttons->Add(close);
    top->Add(buttons, wxSizerFlags().Expand().Border());
    panel->SetSizer(top);

    save->Bind(wxEVT_BUTTON, &OverviewWindow::OnSavePng, this);
    copy->Bind(wxEVT_BUTTON, &OverviewWindow::OnCopy, this);
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
}

wxSizer* OverviewWindow::CreateFiguresColumn(wxWindow* parent)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, wxSize(FromDIP(12), FromDIP(4)));
    // Each value label is filed under its FIGURES name, the key by which ShowNumbers and
    // FigureText find it again.
    for (const auto& [name, label] : FIGURES)
    {
        grid->Add(new wxStaticText(parent, wxID_ANY, wxGetTranslation(label)));
        auto* value = new wxStaticText(parent, wxID_ANY, wxString());
        value->SetFont(value->GetFont().Bold());
        grid->Add(value, wxSizerFlags().Right());
        figureTexts[name] = value;
    }
    column->Add(grid, wxSizerFlags().Border(wxBOTTOM));

    column->Add(new wxStaticText(parent, wxID_ANY, _("Biggest customers by accepted value:")),
                wxSizerFlags().Border(wxTOP));
    customerList =
        new wxListCtrl(parent, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(370, 240)), wxLC_REPORT | wxLC_SINGLE_SEL);
    customerList->AppendColumn(_("Customer"), wxLIST_FORMAT_LEFT, FromDIP(160));
    customerList->AppendColumn(_("Accepted"), wxLIST_FORMAT_RIGHT, FromDIP(70));
    customerList->AppendColumn(_("Value"), wxLIST_FORMAT_RIGHT, FromDIP(125));
    customerList->SetToolTip(_("Double-click a customer to search the Quotes page for their quotes"));
    customerList->Bind(wxEVT_LIST_ITEM_ACTIVATED, &OverviewWindow::OnCustomerActivated, this);
    column->Add(customerList, wxSizerFlags(1).Expand().Border(wxTOP, FromDIP(4)));
    return column;
}

// Reads into a local first and assigns the member only after success, which is what leaves the old
// figures intact on failure. The member has to be set before the Show helpers run, since they take
// their data from it.
bool OverviewWindow::ShowFigures(const SearchCriteria& conditions, const wxDateTime& today)
{
    OverviewFigures read;
    wxString error;
    {
        wxBusyCursor busy;
        const long validDays =
            QuoteValidity::ValidDays(dataStore->ShopSetting(CONFIG_KEY_SHOP_VALID_DAYS));
        if (!QuoteOverview::Read(*dataStore, conditions, today, validDays, read, error))
        {
            MessageBoxes::ShowSqlError(error, wxString());
            return false;
        }
    }
    figures = read;
    canvas->SetFigures(figures);
    ShowPeriod(!conditions.empty());
    ShowNumbers();
    ShowCustomers();
    return true;
}

// Needs at least one month in the figures, as front() and back() are undefined on an empty list.
// With months running from March 2024 to February 2025 and English abbreviations, the label reads
// "Quotes generated from Mar 2024 to Feb 2025", followed by a full stop or the remark about the
// search fields.
void OverviewWindow::ShowPeriod(bool searched)
{
    const auto monthText = [this](const OverviewMonth& month)
    { return locale.MonthAbbreviation(month.month) + wxString::Format(" %d", month.year); };
    wxString text = wxString::Format(_("Quotes generated from %s to %s"), monthText(figures.months.front()),
                                     monthText(figures.months.back()));
    text += searched ? _(", as far as they match the Quotes page's search fields.") : wxString(".");
    period->SetLabel(text);
}

void OverviewWindow::ShowNumbers()
{
    const OverviewAmount total = figures.Total();
    const double rate = figures.AcceptanceRate();
    // The keys used here have to be in FIGURES: operator[] would add a null label for an unknown
    // one, and SetLabel would be called on it.
    figureTexts["quotes"]->SetLabel(FormatCount(static_cast<size_t>(total.quotes)));
    figureTexts["value"]->SetLabel(locale.Money(total.cents, currency));
    // A negative rate means there is none to show and gives an en dash. Otherwise the fraction
    // becomes a percentage with one decimal: 0.625 is formatted as 62.5 before the locale's
    // Decimal gets it.
    figureTexts["rate"]->SetLabel(rate < 0 ? wxString::FromUTF8("\xE2\x80\x93")
                                           : locale.Decimal(wxString::Format("%.1f", rate * 100.0)) + " %");
    // Without priced quotes there is no average, so a dash stands in for an amount.
    figureTexts["average"]->SetLabel(total.priced > 0 ? locale.Money(figures.AverageCents(), currency)
                                                      : wxString::FromUTF8("\xE2\x80\x93"));
    Layout();
}

// Rows are added in the order of topCustomers, so row n is entry n; OnCustomerActivated relies on
// this, and sorting the list alone would make it search for the wrong customer.
void OverviewWindow::ShowCustomers()
{
    customerList->DeleteAllItems();
    long row = 0;
    for (const OverviewCustomer& customer : figures.topCustomers)
    {
        customerList->InsertItem(row, customer.name);
        customerList->SetItem(row, CUSTOMER_ACCEPTED, FormatCount(static_cast<size_t>(customer.accepted)));
        customerList->SetItem(row, CUSTOMER_VALUE, locale.Money(customer.cents, currency));
        ++row;
    }
}

wxString OverviewWindow::FigureText(const wxString& figure) const
{
    // Uses find because operator[] would insert a missing name; an unknown figure gives an empty
    // string.
    const auto found = figureTexts.find(figure);
    return found == figureTexts.end() ? wxString() : found->second->GetLabel();
}

void OverviewWindow::OnCustomerActivated(wxListEvent& event)
{
    const long row = event.GetIndex();
    // The sign is tested before the cast, which would turn -1 into a huge index. An empty callback
    // is skipped, since calling it would throw.
    if (row >= 0 && static_cast<size_t>(row) < figures.topCustomers.size() && searchCustomer)
        searchCustomer(figures.topCustomers[static_cast<size_t>(row)].name);
}

// Converts the canvas's logical size to physical pixels: where the two differ by a factor of 2,
// 500 x 400 becomes 1000 x 800. Each side is at least 1, so a collapsed canvas never asks for an
// image without pixels.
wxSize OverviewWindow::ImageSize() const
{
    const wxSize size = canvas->ToPhys(canvas->GetClientSize());
    return wxSize(std::max(size.x, 1), std::max(size.y, 1));
}

void OverviewWindow::OnSavePng(wxCommandEvent&)
{
    // The real dialog is made only when no chooser has been set, so one given through
    // SetSaveFileChooser before the first save stays in use.
    if (!chooseSaveFile)
        chooseSaveFile = SaveFileChooser::Dialog(this);
    wxString path = chooseSaveFile(_("Save chart as PNG"), _("overview.png"), wxGetTranslation(PNG_WILDCARD));
    if (path.empty())
        return;
    wxString error;
    // The image names what it shows, as the window's heading does.
    if (!canvas->Chart().WritePng(path, ImageSize(), error, Heading()))
    {
        // Clears the message of an earlier save, which would otherwise still say "Saved" beside
        // the error.
        SetStatusText(wxString());
        MessageBoxes::ShowError(wxString::Format(_("The chart was not saved to %s:\n%s"), path, error),
                                _("Error saving chart"));
        return;
    }
    SetStatusText(wxString::Format(_("Saved %s."), wxFileName(path).GetFullName()));
}

// Taken from the label itself, so the images carry the wording on screen; it is empty until
// ShowFigures has succeeded once.
wxString OverviewWindow::Heading() const
{
    return period->GetLabel();
}

void OverviewWindow::OnCopy(wxCommandEvent&)
{
    // Opens the clipboard for the rest of the method and closes it on return. If opening failed,
    // the test below stops before SetData and no data object is created; otherwise the clipboard
    // takes ownership of that object, so it is not deleted here.
    wxClipboardLocker clipboard;
    const wxBitmap image(canvas->Chart().Render(ImageSize(), Heading()));
    if (!clipboard || !wxTheClipboard->SetData(new wxBitmapDataObject(image)))
        MessageBoxes::ShowError(_("The chart could not be put on the clipboard."), _("Copy"));
}
