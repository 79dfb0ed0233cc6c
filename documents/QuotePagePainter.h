// The one drawing routine of a quote's document, shared by the print preview, the printer and the PDF
// file, and the division of its lines into pages.
#pragma once

#include "documents/DocumentRows.h"
#include "documents/QuoteDocument.h"
#include "documents/ReaderLocale.h"
#include "documents/ShopDetails.h"

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <vector>

class wxDC;

class QuotePagePainter
{
public:
    /// Logical units per millimetre of paper on the contexts the painter draws on.
    static constexpr int UNITS_PER_MM = 10;
    /// PDF points per logical unit: the scale the PDF file and the measuring of text use.
    static constexpr double POINTS_PER_UNIT = 72.0 / 25.4 / UNITS_PER_MM;

    /// The lines (or parts of a line too long for one page) one page shows, and whether the totals, terms and
    /// acceptance follow them.
    struct PageSpan
    {
        std::vector<DocumentRows::Row> rows;
        bool closing = false;
    };

    /// The logo is read here; one that cannot be read is left out (the caller warns about it).
    QuotePagePainter(const ShopDetails& shop, const ReaderLocale& locale = ReaderLocale());
    /// With the logo already read (an image that is not ok for none), so it is not read again.
    QuotePagePainter(const ShopDetails& shop, const wxImage& logo, const ReaderLocale& locale = ReaderLocale());

    /// The pages of the document on paper of this size (in tenths of a millimetre); at least one. A page holds as
    /// many lines as fit above its footer, a line whose texts wrap taking the room of its text lines; a line longer
    /// than a page goes on over the next.
    std::vector<PageSpan> Paginate(const wxSize& paper, const QuoteDocument& document) const;

    /// Draws page pageIndex (from 0) of the document. The context's logical unit is a tenth of a millimetre with
    /// the origin at the paper's top-left corner; paper is the sheet's size in those units (A4, Letter or any other).
    void Paint(wxDC& dc, const wxSize& paper, const QuoteDocument& document, size_t pageIndex) const;

    /// Distance from the paper's top edge to just below the rule under the shop's header, in tenths of a mm.
    int ShopHeaderBottom(const wxSize& paper = wxSize(2100, 2970)) const;
    /// Draws only the shop's header (name, address and contact lines, logo and the rule under them) as it stands at
    /// the top of every page, on a context set up as for Paint.
    void PaintShopHeader(wxDC& dc, const wxSize& paper) const;

private:
    /// Every text of the document wrapped as the paper's width shows it.
    struct Arranged;

    Arranged Arrange(const wxSize& paper, const QuoteDocument& document) const;
    /// The shop's name and contact lines wrapped beside the logo.
    void ArrangeShop(const wxSize& paper, Arranged& arranged) const;
    /// The pages of the arranged lines.
    std::vector<PageSpan> Divide(const wxSize& paper, const Arranged& arranged) const;

    ShopDetails shop;
    ReaderLocale locale;
    wxImage logo;
};
