// Maps the printer's or the preview's context to tenths of a millimetre on the chosen paper and paints a page.
#include "documents/QuotePrintout.h"

#include <wx/intl.h>

namespace
{
// Answers the print framework's requests for numbered pages from one flat list of document and
// page pairs. CountPages builds that list by paginating each document on the current paper, and
// the page callbacks look it up, filling it first if it is still empty. Page numbers start at 1
// for the framework and at 0 in the list.
wxString TitleOf(const std::vector<QuoteDocument>& documents)
{
    return documents.size() == 1 ? documents.front().Title() : _("Quotes");
}
} // namespace

QuotePrintout::QuotePrintout(const std::vector<QuoteDocument>& documentList, const ShopDetails& shop)
    : wxPrintout(TitleOf(documentList)), documents(documentList), painter(shop)
{
}

wxSize QuotePrintout::Paper() const
{
    int widthMM = 0;
    int heightMM = 0;
    GetPageSizeMM(&widthMM, &heightMM);
    if (widthMM <= 0 || heightMM <= 0)
        return wxSize(2100, 2970);
    return wxSize(widthMM * QuotePagePainter::UNITS_PER_MM, heightMM * QuotePagePainter::UNITS_PER_MM);
}

void QuotePrintout::OnPreparePrinting()
{
    // The paper is known now; each document's pages follow the previous document's.
    CountPages();
}

void QuotePrintout::CountPages()
{
    // Preparing again, perhaps for other paper, must replace the old list, not extend it.
    pages.clear();
    for (size_t document = 0; document < documents.size(); ++document)
    {
        const size_t count = painter.Paginate(Paper(), documents[document]).size();
        // Documents of 2 and 1 pages give {0,0}, {0,1}, {1,0}, so page 3 is the second document's
        // first.
        for (size_t page = 0; page < count; ++page)
            pages.push_back(PrintedPage{document, page});
    }
}

bool QuotePrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc || !HasPage(page))
        return false;
    const wxSize paper = Paper();
    // Must precede Paint, which draws in tenths of a millimetre from the paper's corner.
    FitThisSizeToPaper(paper);
    const PrintedPage& printed = pages[static_cast<size_t>(page - 1)];
    painter.Paint(*dc, paper, documents[printed.document], printed.page);
    return true;
}

bool QuotePrintout::HasPage(int page)
{
    if (pages.empty())
        CountPages();
    return page >= 1 && static_cast<size_t>(page) <= pages.size();
}

void QuotePrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo)
{
    if (pages.empty())
        CountPages();
    *minPage = 1;
    *maxPage = static_cast<int>(pages.size());
    *selPageFrom = *minPage;
    *selPageTo = *maxPage;
}
