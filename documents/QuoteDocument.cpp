// Wording of a quote's document and the names it goes by.
#include "documents/QuoteDocument.h"

#include <wx/intl.h>

namespace
{
constexpr size_t MAX_NAME_IN_FILE = 60;

wxString SafeFilePart(const wxString& text)
{
    wxString safe;
    for (const wxUniChar c : text)
    {
        const bool unsafe = c < 32 || c == 127 || wxString("/\\:*?\"<>|").Find(c) != wxNOT_FOUND;
        safe += unsafe ? wxUniChar('_') : c;
    }
    safe.Trim(true).Trim(false);
    // A name of dots alone would mean this or the parent folder; a leading dot would hide the file.
    while (safe.StartsWith("."))
        safe[0] = '_';
    return safe.Left(MAX_NAME_IN_FILE);
}
} // namespace

wxString QuoteDocument::Title() const
{
    return _("Quote no. ") + id;
}

wxString QuoteDocument::Date() const
{
    // Stamps read "date time"; the document shows the day only.
    return generated.BeforeFirst(' ');
}

wxString QuoteDocument::FileName() const
{
    // TRANSLATORS: how a quote's PDF file name starts; %s is the quote's number ("Quote-17-Ann.pdf").
    wxString file = SafeFilePart(wxString::Format(_("Quote-%s"), id));
    const wxString customerPart = SafeFilePart(customer);
    if (!customerPart.empty())
        file += "-" + customerPart;
    return file + ".pdf";
}

std::vector<DocumentLine> QuoteDocument::Lines() const
{
    std::vector<DocumentLine> lines;
    lines.reserve(positions.size() + 1);
    lines.push_back(DocumentLine{"1", name, material, size, quantity, price});
    lines.insert(lines.end(), positions.begin(), positions.end());
    return lines;
}

std::vector<long long> QuoteDocument::Amounts() const
{
    std::vector<long long> amounts;
    for (const DocumentLine& line : Lines())
    {
        long long cents = 0;
        if (line.Amount(cents))
            amounts.push_back(cents);
    }
    return amounts;
}
