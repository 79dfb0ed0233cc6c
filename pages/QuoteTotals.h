// The sums of the quotes in the grid at a glance: how many, what is still open and what was accepted.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

class ReaderLocale;

class QuoteTotals
{
public:
    /// cutOff is the day from QuoteValidity::ValidFromDay below which a sent quote has expired.
    explicit QuoteTotals(const wxString& cutOff);

    /// Counts one quote from its cells as the grid keeps them (UTF-8): the stored Status, the quote's Total (all its
    /// positions) and the creation stamp. A total that is not a plain decimal number (none, or below zero) is left
    /// out of the sums; the quote still counts.
    void Add(std::string_view status, std::string_view total, std::string_view generated);

    /// "14 quotes · open 1,230 € · accepted 4,560 €"; open are drafts and sent quotes not expired. The currency
    /// is left out when empty.
    wxString Text(const wxString& currency, const ReaderLocale& locale) const;

    size_t Count() const { return count; }
    long long OpenCents() const;
    long long AcceptedCents() const;

private:
    std::string cutOff;
    size_t count = 0;
    // Sums in millionths, so that adding many totals with cents rounds only once.
    long long openMicros = 0;
    long long acceptedMicros = 0;
};
