// The stages of a quote's life, as stored in Quotes.Status. The stored values stay English; marked for the catalogue,
// they are shown in the user's language.
#pragma once

#include <wx/string.h>
#include <wx/translation.h>

#include <vector>

inline const wxString QUOTE_STATUS_DRAFT = wxTRANSLATE("Draft");
inline const wxString QUOTE_STATUS_SENT = wxTRANSLATE("Sent");
inline const wxString QUOTE_STATUS_ACCEPTED = wxTRANSLATE("Accepted");
inline const wxString QUOTE_STATUS_DECLINED = wxTRANSLATE("Declined");
/// The values a quote's Status may hold, in the order the choice editor offers them.
inline const std::vector<wxString> QUOTE_STATUSES = {QUOTE_STATUS_DRAFT, QUOTE_STATUS_SENT, QUOTE_STATUS_ACCEPTED,
                                                     QUOTE_STATUS_DECLINED};
/// Shown in the Status cell of a sent quote whose validity ran out; never stored.
inline const wxString QUOTE_STATUS_SENT_EXPIRED = wxTRANSLATE("Sent (expired)");
/// The search row's status choice that finds sent quotes past their validity.
inline const wxString QUOTE_FILTER_EXPIRED = wxTRANSLATE("Expired");

/// Days a quote stays valid from the day it was generated when [Shop] ValidDays is not set.
inline constexpr long DEFAULT_VALID_DAYS = 30;
