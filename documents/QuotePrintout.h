// The toolkit printout of quotes, one page each, for the print preview and the printer.
#pragma once

#include "documents/QuoteDocument.h"
#include "documents/QuotePagePainter.h"

#include <wx/print.h>

#include <vector>

class QuotePrintout : public wxPrintout
{
public:
    QuotePrintout(const std::vector<QuoteDocument>& quotes, const ShopDetails& shop);

    bool OnPrintPage(int page) override;
    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

private:
    std::vector<QuoteDocument> quotes;
    QuotePagePainter painter;
};
