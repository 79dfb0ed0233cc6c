// Grouping of quotes into documents and the names the documents go by.
#include "documents/CustomerDocument.h"

#include <wx/intl.h>

#include <algorithm>

namespace
{
// Quote numbers compare as numbers, so that quote 10 comes after quote 9.
bool NumberBefore(const QuoteDocument& a, const QuoteDocument& b)
{
    long long first = 0;
    long long second = 0;
    if (a.id.ToLongLong(&first) && b.id.ToLongLong(&second))
        return first < second;
    return a.id < b.id;
}

constexpr size_t MAX_NAME_IN_FILE = 60;

wxString SafeFilePart(const wxString& text)
{
    wxString safe;
    for (const wxUniChar c : text)
    {
        // Each refused character, control characters included, is replaced by one underscore, so
        // a/b becomes a_b.
        const bool unsafe = c < 32 || c == 127 || wxString("/\\:*?\"<>|").Find(c) != wxNOT_FOUND;
        safe += unsafe ? wxUniChar('_') : c;
    }
    // Trimming has to come before the dot check: a dot behind leading spaces only reaches the
    // front once they are gone.
    safe.Trim(true).Trim(false);
    // A name of dots alone would mean this or the parent folder; a leading dot would hide the file.
    while (safe.StartsWith("."))
        safe[0] = '_';
    return safe.Left(MAX_NAME_IN_FILE);
}
} // namespace

std::vector<CustomerDocument> CustomerDocument::GroupByCustomer(const std::vector<QuoteDocument>& quotes)
{
    std::vector<CustomerDocument> documents;
    for (const QuoteDocument& quote : quotes)
    {
        auto it =
            std::find_if(documents.begin(), documents.end(),
                         [&quote](const CustomerDocument& document) { return document.customer == quote.customer; });
        if (it == documents.end())
        {
            documents.emplace_back();
            documents.back().customer = quote.customer;
            // Adding a document may move the vector's storage and invalidate the iterator, so it
            // is taken again from the end.
            it = documents.end() - 1;
        }
        it->quotes.push_back(quote);
    }
    // The sort is stable, so quotes whose numbers are equal, such as 7 and 07, stay in the order
    // they came in.
    for (CustomerDocument& document : documents)
        std::stable_sort(document.quotes.begin(), document.quotes.end(), NumberBefore);
    return documents;
}

wxString CustomerDocument::FirstId() const
{
    // Takes the front quote without searching, so it relies on the order GroupByCustomer leaves
    // behind.
    return quotes.empty() ? wxString() : quotes.front().id;
}

wxString CustomerDocument::Title() const
{
    return _("Quote no. ") + FirstId();
}

wxString CustomerDocument::Date() const
{
    wxString newest;
    // Dates stored as YYYY/MM/DD compare as text in calendar order, and an empty date is smaller
    // than any other, so it never displaces a real one.
    for (const QuoteDocument& quote : quotes)
        newest = std::max(newest, quote.Date());
    return newest;
}

wxString CustomerDocument::EarliestDate() const
{
    wxString oldest;
    for (const QuoteDocument& quote : quotes)
    {
        // A blank date would sort first, so it is passed over, and a blank held from the first
        // quote gives way to the next: blank, 2024/05/02, 2024/03/01 ends at 2024/03/01.
        if (oldest.empty() || (!quote.Date().empty() && quote.Date() < oldest))
            oldest = quote.Date();
    }
    return oldest;
}

wxString CustomerDocument::FileName(bool withCustomer) const
{
    wxString name = "Quote-" + SafeFilePart(FirstId());
    const wxString customerPart = SafeFilePart(customer);
    // Tests the cleaned name, so a customer of spaces alone adds no dangling dash.
    if (withCustomer && !customerPart.empty())
        name += "-" + customerPart;
    return name + ".pdf";
}

std::vector<wxString> CustomerDocument::Prices() const
{
    std::vector<wxString> prices;
    for (const QuoteDocument& quote : quotes)
        prices.push_back(quote.price);
    return prices;
}
