// Setting the shop's entries in config.ini: only the entries asked for change, every other byte stays.
#include "documents/ConfigSectionText.h"

#include <gtest/gtest.h>

// An entry with an empty value is removed, as Phone is, and is not added where it was missing. A
// new entry goes behind the section's last one, before the blank lines that follow.
TEST(ConfigSectionText, OnlyTheSectionsEntriesChange)
{
    // Covers the three outcomes in one call: Name is replaced, Phone removed and VatRate added.
    const ConfigSectionText::Entries shop = {{"Name", "New name"}, {"Phone", ""}, {"VatRate", "19"}};
    const struct
    {
        const char* name;
        std::string before;
        std::string after;
    } cases[] = {
        {"entries changed, removed and added in place, CRLF kept",
         "[Application]\r\nDatabasePath: q.db\r\n\r\n[Shop]\r\nName : Old\r\nPhone: 1\r\nEmail: "
         "a@b\r\n\r\n[Backup]\r\nKeep: 3",
         "[Application]\r\nDatabasePath: q.db\r\n\r\n[Shop]\r\nName: New name\r\nEmail: a@b\r\nVatRate: 19\r\n\r\n"
         "[Backup]\r\nKeep: 3"},
        {"no section: added at the end", "[Application]\nDebug: 0",
         "[Application]\nDebug: 0\n[Shop]\nName: New name\nVatRate: 19\n"},
        {"empty file", "", "[Shop]\nName: New name\nVatRate: 19\n"},
        {"the last of two sections is the one read", "[Shop]\nName: A\n[Application]\nDebug: 1\n[Shop]\nName: B\n",
         "[Shop]\nName: A\n[Application]\nDebug: 1\n[Shop]\nName: New name\nVatRate: 19\n"},
        {"other keys and odd lines of the section kept", "[Shop]\n  Currency:  €  \nFooter: IBAN\nName: x\n",
         "[Shop]\n  Currency:  €  \nFooter: IBAN\nName: New name\nVatRate: 19\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfigSectionText::Replace(c.before, "[Shop]", shop), c.after) << c.name;
}

// A colon in the value would cut the entry into a third piece, and a line break would end it
// early, so the parser could not read it back. The first value holds a backslash and the letter n,
// not a line break, and can be stored.
TEST(ConfigSectionText, ValuesWithAColonOrALineBreakCannotBeStored)
{
    EXPECT_TRUE(ConfigSectionText::IsStorable("Payment within 14 days.\\nThanks"));
    EXPECT_TRUE(ConfigSectionText::IsStorable(""));
    for (const char* value : {"Tel: 555", "C:\\logo.png", "a\nb", "a\rb"})
        EXPECT_FALSE(ConfigSectionText::IsStorable(value)) << value;
}
