/*
 * Checks how a quote's period of validity follows from a configured number of days and its
 * generation stamp. The functions work on text in the "YYYY/MM/DD" form, and the current day is
 * passed in as a value, so no result depends on the clock.
 */
#include "data/QuoteValidity.h"

#include <gtest/gtest.h>

namespace
{
wxDateTime Day(int year, wxDateTime::Month month, int day)
{
    // wxDateTime takes the day first, then month and year; the cast matches its narrow day type.
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), month, year);
}

TEST(QuoteValidityTest, ValidDaysFallsBackToThirtyForMissingOrBadSettings)
{
    // Spaces around a number are accepted, but "7x" gives 30 rather than 7: the whole text must be
    // a number.
    const std::vector<std::pair<wxString, long>> cases = {{"", 30},   {"abc", 30},  {"0", 30}, {"-5", 30},
                                                          {"14", 14}, {" 45 ", 45}, {"7x", 30}};
    for (const auto& [configured, expected] : cases)
        EXPECT_EQ(expected, QuoteValidity::ValidDays(configured)) << configured;
}

TEST(QuoteValidityTest, ValidUntilCountsFromTheGenerationDayAcrossMonthsAndYears)
{
    // November has 14 days left after the 16th, so 30 days end on 16 December; the time of day
    // plays no part.
    EXPECT_EQ("2026/12/16", QuoteValidity::ValidUntil("2026/11/16 09:30:00", 30));
    EXPECT_EQ("2027/01/15", QuoteValidity::ValidUntil("2026/12/16 23:59:59", 30));
    EXPECT_EQ("2024/03/01", QuoteValidity::ValidUntil("2024/02/29 12:00:00", 1));
    EXPECT_EQ("", QuoteValidity::ValidUntil("", 30));
    EXPECT_EQ("", QuoteValidity::ValidUntil("16.11.2026", 30));
}

// The last valid day still counts as valid; the day after it the quote has expired, whatever the time of day.
TEST(QuoteValidityTest, AQuoteExpiresTheDayAfterItsLastValidDay)
{
    const wxString generated = "2026/11/16 23:59:59";
    EXPECT_FALSE(QuoteValidity::HasExpired(generated, 30, Day(2026, wxDateTime::Dec, 16)));
    EXPECT_TRUE(QuoteValidity::HasExpired(generated, 30, Day(2026, wxDateTime::Dec, 17)));
    EXPECT_FALSE(QuoteValidity::HasExpired("2026/11/17 00:00:00", 30, Day(2026, wxDateTime::Dec, 17)));
    EXPECT_FALSE(QuoteValidity::HasExpired("", 30, Day(2030, wxDateTime::Jan, 1)));
    // The inverse question, from which generation day on a quote is still valid: 30 days before 17
    // December is 17 November, the very day the check above still accepts.
    EXPECT_EQ("2026/11/17", QuoteValidity::ValidFromDay(Day(2026, wxDateTime::Dec, 17), 30));
}
} // namespace
