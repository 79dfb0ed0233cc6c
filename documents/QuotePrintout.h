// The toolkit printout of quotes' documents, one after the other, for the print preview and the printer.
#pragma once

#include "documents/QuoteDocument.h"
#include "documents/QuotePagePainter.h"

#include <wx/print.h>

#include <vector>

class QuotePrintout : public wxPrintout
{
public:
    QuotePrintout(const std::vector<QuoteDocument>& documents, const ShopDetails& shop);

    void OnPreparePrinting() override;
    bool OnPrintPage(int page) override;
    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

private:
    /// The paper in tenths of a millimetre, as the printer or the preview reports it.
    wxSize Paper() const;
    /// Lists the pages of every document on the paper; until the printer reports its paper, on A4.
    void CountPages();

    struct PrintedPage
    {
        size_t document;
        size_t page;
    };

    std::vector<QuoteDocument> documents;
    QuotePagePainter painter;
    std::vector<PrintedPage> pages;
};
