// Maps the printer's or the preview's context to tenths of a millimetre on the chosen paper and paints a page.
#include "documents/QuotePrintout.h"

QuotePrintout::QuotePrintout(const std::vector<QuoteDocument>& quoteList, const ShopDetails& shop)
    : wxPrintout(QuoteDocument::TitleOf(quoteList)), quotes(quoteList), painter(shop)
{
}

bool QuotePrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc || !HasPage(page))
        return false;
    int widthMM = 0;
    int heightMM = 0;
    GetPageSizeMM(&widthMM, &heightMM);
    const wxSize paper(widthMM * QuotePagePainter::UNITS_PER_MM, heightMM * QuotePagePainter::UNITS_PER_MM);
    FitThisSizeToPaper(paper);
    painter.Paint(*dc, paper, quotes[static_cast<size_t>(page - 1)]);
    return true;
}

bool QuotePrintout::HasPage(int page)
{
    return page >= 1 && static_cast<size_t>(page) <= quotes.size();
}

void QuotePrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo)
{
    *minPage = 1;
    *maxPage = static_cast<int>(quotes.size());
    *selPageFrom = *minPage;
    *selPageTo = *maxPage;
}
