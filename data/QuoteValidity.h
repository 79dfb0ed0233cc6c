// How long a quote stays valid: from the day it was generated, for [Shop] ValidDays days.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

namespace QuoteValidity
{
/// The configured number of days, or DEFAULT_VALID_DAYS when the setting is missing, not a number or not positive.
long ValidDays(const wxString& configured);

/// The last day a quote generated at the stamp ("YYYY/MM/DD HH:MM:SS") is valid, as "YYYY/MM/DD"; empty when the
/// stamp does not start with a date.
wxString ValidUntil(const wxString& generatedStamp, long validDays);

/// The first generation day whose quotes are still valid on `today`, as "YYYY/MM/DD". A quote whose stamp compares
/// below it as text has expired, so the search can test `DateTimeGenerated < cut-off` on either engine.
wxString ValidFromDay(const wxDateTime& today, long validDays);

/// True when a quote generated at the stamp is past its last valid day on `today`.
bool HasExpired(const wxString& generatedStamp, long validDays, const wxDateTime& today);
} // namespace QuoteValidity
