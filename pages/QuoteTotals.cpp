// Sums of the grid's quotes, read straight from the grid's packed cells so that a hundred thousand rows add up fast.
#include "pages/QuoteTotals.h"

#include "constants/QuoteStatus.h"
#include "data/QuoteAmounts.h"
#include "data/QuoteStatusRules.h"
#include "data/TextUtil.h"
#include "documents/ReaderLocale.h"

#include <wx/intl.h>

namespace
{
// Converted once to UTF-8, so that Add can compare the grid's bytes directly without building a
// string per row.
const std::string DRAFT = QUOTE_STATUS_DRAFT.utf8_string();
const std::string SENT = QUOTE_STATUS_SENT.utf8_string();
const std::string ACCEPTED = QUOTE_STATUS_ACCEPTED.utf8_string();
} // namespace

QuoteTotals::QuoteTotals(const wxString& validFrom) : cutOff(validFrom.utf8_string()) {}

void QuoteTotals::Add(std::string_view status, std::string_view total, std::string_view generated)
{
    ++count;
    status = TrimBlanks(status);
    // A quote without a stage, blank or the text NULL, counts as a draft and so as open.
    const bool draft = status.empty() || status == "NULL" || status == DRAFT;
    const bool open = draft || (status == SENT && !QuoteStatusRules::StampExpired(generated, cutOff));
    const bool accepted = !open && status == ACCEPTED;
    // An expired sent quote, like one of any other stage, ends here: it is in the count but in
    // neither sum.
    if (!open && !accepted)
        return;
    if (const std::optional<long long> micros = QuoteAmounts::Micros(total))
        (open ? openMicros : acceptedMicros) += *micros;
}

// Rounds the finished sum, not each total: two totals of 0.004 add up to 8000 millionths, which is
// 1 cent, while rounded singly they would give 0.
long long QuoteTotals::OpenCents() const
{
    return QuoteAmounts::RoundToCents(openMicros);
}

long long QuoteTotals::AcceptedCents() const
{
    return QuoteAmounts::RoundToCents(acceptedMicros);
}

wxString QuoteTotals::Text(const wxString& currency, const ReaderLocale& locale) const
{
    // The middle dot is spelled as its UTF-8 bytes, so it does not depend on the encoding the
    // source is read in.
    const wxString separator = wxString::FromUTF8(" \xC2\xB7 ");
    return wxString::Format(wxPLURAL("%s quote", "%s quotes", count), FormatCount(count)) + separator +
           wxString::Format(_("open %s"), locale.Total(OpenCents(), currency)) + separator +
           wxString::Format(_("accepted %s"), locale.Total(AcceptedCents(), currency));
}
