// The quotes overview's bar chart: one bar per month of the quotes' value, stacked by answer, with the count above
// each bar, a legend and money on the value axis. Draws on any graphics context, so the window and the image share it.
#pragma once

#include "data/OverviewFigures.h"
#include "documents/ReaderLocale.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/geometry.h>
#include <wx/image.h>
#include <wx/string.h>

class wxGraphicsContext;

class OverviewChart
{
public:
    /// A chart of the figures with money in the reader's conventions and the shop's currency (may be empty).
    OverviewChart(const OverviewFigures& figures, const ReaderLocale& locale, const wxString& currency);

    /// Draws the whole chart, background included, into a size-sized area at the context's origin.
    void Draw(wxGraphicsContext& context, const wxSize& size) const;
    /// The chart drawn on a white image of the size; a title, when given, goes in bold across the top, wrapped to the
    /// width, and the chart below it.
    wxImage Render(const wxSize& size, const wxString& title = wxString()) const;
    /// Writes the chart as Render draws it as a PNG image of the size to path; false with the error text, and the
    /// file unchanged, when it cannot be written.
    bool WritePng(const wxString& path, const wxSize& size, wxString& error, const wxString& title = wxString()) const;
    /// Where the month's whole stacked bar lies in a chart of the size; empty for a month without value.
    wxRect2DDouble BarArea(size_t month, const wxSize& size) const;

    /// The colour of an answer's part of a bar and of its legend entry.
    static wxColour AnswerColour(QuoteAnswer answer);
    /// The legend's name of an answer.
    static wxString AnswerLabel(QuoteAnswer answer);

private:
    /// Where the parts of the chart go in an area of one size.
    struct Layout
    {
        double fontPixels = 0;
        wxRect2DDouble plot; // the bars' area; the value axis runs from its bottom (0) to its top (scaleCents)
        double slotWidth = 0;
        long long scaleCents = 0;
        long long stepCents = 0;
    };

    Layout LayoutFor(wxGraphicsContext& context, const wxSize& size) const;
    /// A value axis from 0 to a round amount at or above every month's value, in steps of a round amount.
    void ChooseScale(Layout& layout) const;
    double HeightOf(long long cents, const Layout& layout) const;
    void SetFont(wxGraphicsContext& context, const Layout& layout, bool bold = false) const;
    void DrawLegend(wxGraphicsContext& context, const Layout& layout) const;
    void DrawValueAxis(wxGraphicsContext& context, const Layout& layout) const;
    void DrawBars(wxGraphicsContext& context, const Layout& layout) const;
    void DrawMonthLabels(wxGraphicsContext& context, const Layout& layout) const;
    void DrawCentred(wxGraphicsContext& context, const wxString& text, double centreX, double top) const;
    /// Draws the title's lines from the top of an area of the width; returns the height they take.
    double DrawTitle(wxGraphicsContext& context, const wxString& title, const wxSize& size) const;

    const OverviewFigures& figures;
    const ReaderLocale& locale;
    wxString currency;
};
