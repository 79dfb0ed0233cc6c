// PDF output: one cairo PDF surface, one toolkit drawing context on it, and the quote page painter per page.
#include "documents/QuotePdfWriter.h"

#include "documents/FileReplacer.h"
#include "documents/QuotePagePainter.h"

#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/intl.h>
#include <wx/paper.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>

namespace
{
// Renders quotes into PDF bytes in memory and hands the finished bytes to a file replacer. Render
// opens a cairo surface that streams into the caller's string, sets the title, lets DrawPages
// paint sheet after sheet and takes success or failure from cairo's status. The string holds a
// complete PDF only when Render returns true. This scale links the painter's tenths of a
// millimetre to PDF points: A4's width of 2100 units becomes about 595 points.
constexpr double POINTS_PER_UNIT = QuotePagePainter::POINTS_PER_UNIT;

struct SurfaceDeleter
{
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter
{
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

// Cairo calls this repeatedly with successive chunks, so it must append. The closure is the string
// given to Render, which has to outlive the surface.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

wxString CairoError(cairo_status_t status)
{
    return wxString::FromUTF8(cairo_status_to_string(status));
}

void SetMetadata(cairo_surface_t* surface, const std::vector<QuoteDocument>& documents)
{
    const wxString title = documents.size() == 1 ? documents.front().Title() : _("Quotes");
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.utf8_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Tessaly");
}

// Draws every page through the toolkit's context; the context is gone before the surface is finished.
void DrawPages(cairo_t* context, const wxSize& paper, const std::vector<QuoteDocument>& documents,
               const ShopDetails& shop)
{
    const QuotePagePainter painter(shop);
    // The wxGCDC below takes ownership of this context, so it is not deleted here and the pointer
    // is valid only while dc lives.
    wxGraphicsContext* graphics = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(context);
    wxGCDC dc(graphics);
    dc.SetUserScale(POINTS_PER_UNIT, POINTS_PER_UNIT);
    for (const QuoteDocument& document : documents)
    {
        const size_t pages = painter.Paginate(paper, document).size();
        for (size_t page = 0; page < pages; ++page)
        {
            painter.Paint(dc, paper, document, page);
            // Drawing the toolkit may still hold back must reach cairo before cairo_show_page ends
            // the sheet.
            graphics->Flush();
            cairo_show_page(context);
        }
    }
}
} // namespace

bool QuotePdfWriter::Render(const std::vector<QuoteDocument>& documents, const ShopDetails& shop, std::string& pdf,
                            wxString& error, wxPaperSize paperId)
{
    pdf.clear();
    // The paper database gives sizes in tenths of a millimetre, the painter's own unit.
    const wxSize paper = wxThePrintPaperDatabase->GetSize(paperId);
    if (paper.x <= 0 || paper.y <= 0)
    {
        error = _("Unknown paper size.");
        return false;
    }
    // On failure cairo returns a surface in an error state, not null; the context made from it
    // carries the error to the status check below.
    SurfacePtr surface(
        cairo_pdf_surface_create_for_stream(AppendBytes, &pdf, paper.x * POINTS_PER_UNIT, paper.y * POINTS_PER_UNIT));
    SetMetadata(surface.get(), documents);
    {
        ContextPtr context(cairo_create(surface.get()));
        DrawPages(context.get(), paper, documents, shop);
        const cairo_status_t status = cairo_status(context.get());
        if (status != CAIRO_STATUS_SUCCESS)
        {
            error = CairoError(status);
            return false;
        }
    }
    // Finishing writes the rest of the PDF through AppendBytes. Left to SurfaceDeleter, it would
    // come after the status had been read.
    cairo_surface_finish(surface.get());
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS)
    {
        error = CairoError(status);
        return false;
    }
    return true;
}

bool QuotePdfWriter::Write(const wxString& path, const std::vector<QuoteDocument>& documents, const ShopDetails& shop,
                           wxString& error, wxPaperSize paper)
{
    std::string pdf;
    // The short circuit leaves the file at path alone unless rendering succeeded.
    return Render(documents, shop, pdf, error, paper) && FileReplacer::Write(path, pdf, error);
}
