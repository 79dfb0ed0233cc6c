// The one drawing routine of a quote's page, shared by the print preview, the printer and the PDF file.
#pragma once

#include "documents/QuoteDocument.h"
#include "documents/ShopDetails.h"

#include <wx/gdicmn.h>

class wxDC;

class QuotePagePainter
{
public:
    /// Logical units per millimetre of paper on the contexts the painter draws on.
    static constexpr int UNITS_PER_MM = 10;

    explicit QuotePagePainter(const ShopDetails& shop);

    /// Draws the quote's page. The context's logical unit is a tenth of a millimetre with the origin at the
    /// paper's top-left corner; paper is the sheet's size in those units (A4, Letter or any other).
    void Paint(wxDC& dc, const wxSize& paper, const QuoteDocument& quote) const;

private:
    ShopDetails shop;
};
