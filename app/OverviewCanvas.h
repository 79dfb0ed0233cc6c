// The window area that shows the overview's bar chart, drawn anew at every size.
#pragma once

#include "data/OverviewFigures.h"
#include "documents/OverviewChart.h"
#include "documents/ReaderLocale.h"

#include <wx/window.h>

class OverviewCanvas : public wxWindow
{
public:
    OverviewCanvas(wxWindow* parent, const wxString& currency);

    /// Shows these figures from now on.
    void SetFigures(const OverviewFigures& shown);
    /// The chart as the canvas draws it; valid while the canvas lives and its figures stay.
    OverviewChart Chart() const { return OverviewChart(figures, locale, currency); }

private:
    void OnPaint(wxPaintEvent& event);

    OverviewFigures figures;
    ReaderLocale locale;
    wxString currency;
};
