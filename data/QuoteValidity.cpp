/*
 * Turns the day at the start of a stamp into the last valid day or an expiry answer, and a given
 * day into the cut-off that answer compares with, by calendar arithmetic on whole days.
 */
#include "data/QuoteValidity.h"

#include "constants/QuoteStatus.h"

namespace
{
const wxString DAY_FORMAT = "%Y/%m/%d";

bool ParseDay(const wxString& stamp, wxDateTime& day)
{
    wxString::const_iterator end;
    const wxString dayText = stamp.Left(10);
    // The end check refuses leftovers: "2024/1/5 10:00" is cut to "2024/1/5 1", whose last two
    // characters the format does not consume.
    return dayText.length() == 10 && day.ParseFormat(dayText, DAY_FORMAT, &end) && end == dayText.end();
}
} // namespace

namespace QuoteValidity
{
long ValidDays(const wxString& configured)
{
    long days = 0;
    if (!configured.Strip(wxString::both).ToLong(&days) || days <= 0)
        return DEFAULT_VALID_DAYS;
    return days;
}

wxString ValidUntil(const wxString& generatedStamp, long validDays)
{
    wxDateTime day;
    if (!ParseDay(generatedStamp, day))
        return wxString();
    return day.Add(wxDateSpan::Days(static_cast<int>(validDays))).Format(DAY_FORMAT);
}

wxString ValidFromDay(const wxDateTime& today, long validDays)
{
    return today.GetDateOnly().Subtract(wxDateSpan::Days(static_cast<int>(validDays))).Format(DAY_FORMAT);
}

bool HasExpired(const wxString& generatedStamp, long validDays, const wxDateTime& today)
{
    wxDateTime day;
    // Text order suffices, as a stamp of the cut-off day itself is longer than the cut-off and so
    // not below it.
    return ParseDay(generatedStamp, day) && generatedStamp < ValidFromDay(today, validDays);
}
} // namespace QuoteValidity
