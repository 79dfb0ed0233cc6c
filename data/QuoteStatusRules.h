// What a quote's stored Status means: the stage a stored text stands for, what its Status cell shows, and the
// search condition of each entry of the search row's Status box.
#pragma once

#include <wx/string.h>

#include <string_view>

namespace QuoteStatusRules
{
/// The stage a stored Status stands for: "Draft" for a NULL (shown as "NULL"), empty or blank one, else the text
/// without surrounding blanks.
wxString StageOf(const wxString& stored);

/// Whether a creation stamp (UTF-8) has run out: it starts with a "YYYY/MM/DD" day and compares below the cut-off.
bool StampExpired(std::string_view generatedStamp, std::string_view cutOff);

/// Whether a Sent quote generated at the stamp has expired, given the cut-off of QuoteValidity::ValidFromDay: its
/// stamp starts with a date and compares below the cut-off. Cheap enough to ask for every row of a big grid.
bool IsExpired(const wxString& stage, const wxString& generatedStamp, const wxString& cutOff);

/// What the Status cell shows: the stage, or "Sent (expired)" for a Sent quote past its validity.
wxString Shown(const wxString& stored, const wxString& generatedStamp, const wxString& cutOff);

/// The search condition of an entry of the Status box, as SQL on the Status and DateTimeGenerated columns; the
/// stored values and the cut-off enter as text literals. Empty for "-all-", empty text or an unknown entry.
wxString Condition(const wxString& choice, const wxString& cutOff);
} // namespace QuoteStatusRules
