// Numbers as users type them on desktops of different languages: the decimal separator each desktop writes, the form
// stored, the examples shown, and the field rules that read them.
#include "data/FieldChecks.h"
#include "data/NumberInput.h"
#include "support/ScopedEnvironment.h"
#include "support/TestLocales.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
// The tests follow a typed number through its stages: Stored writes it with a point, IsDecimal and
// WholeNumber judge it, and Shown puts a stored number into the desktop's format. NumberInput is
// built from a locale name, or by Desktop from the environment, which is also how the FieldChecks
// test chooses its desktop. Tests that use these locales call TestLocales::Prepare first and stop
// if it fails, because a locale the system lacks writes a point and the German and French cases
// would then fail for the wrong reason.
const char* const GERMAN = "de_DE.UTF-8";
const char* const FRENCH = "fr_FR.UTF-8";
const char* const ENGLISH = "en_US.UTF-8";
} // namespace

TEST(NumberInput, TheDesktopsSeparatorOrAPointIsStoredWithAPoint)
{
    ASSERT_TRUE(TestLocales::Prepare()) << "localedef could not compile the test locales";
    // Stored changes the separator but does not judge the number: ",5" becomes ".5" and "12,"
    // becomes "12.", and IsDecimal then refuses both. Grouped or repeated separators come back as
    // typed, and so does a comma on a desktop that writes a point, so "1,250" never turns into
    // another number.
    const struct
    {
        const char* locale;
        const char* typed;
        const char* stored;
        bool price; // a price of at most two decimals once stored
    } cases[] = {
        {GERMAN, "24,90", "24.90", true},
        {GERMAN, "24.90", "24.90", true},
        {GERMAN, "7,7", "7.7", true},
        {GERMAN, "30", "30", true},
        {GERMAN, "1.234,50", "1.234,50", false}, // grouped digits are not a number typed into a field
        {GERMAN, "1,2,3", "1,2,3", false},
        {GERMAN, ",5", ".5", false},
        {GERMAN, "12,", "12.", false},
        {GERMAN, "12,505", "12.505", false},
        {GERMAN, " 24,90 ", " 24.90 ", false}, // blanks are the page's to trim
        {GERMAN, "-5,50", "-5.50", false},
        {FRENCH, "19,99", "19.99", true},
        {FRENCH, "19.99", "19.99", true},
        {ENGLISH, "12.50", "12.50", true},
        {ENGLISH, "1,50", "1,50", false},
        {ENGLISH, "1,250", "1,250", false},
        {"C", "12.50", "12.50", true},
        {"C", "12,50", "12,50", false},
        {"xx_NOWHERE.UTF-8", "12,50", "12,50", false}, // a locale the system lacks writes a point
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        const NumberInput input(c.locale);
        const wxString stored = input.Stored(c.typed);
        EXPECT_EQ(stored, c.stored);
        // Two decimals and no minus are allowed here, so "12.505" fails by its third decimal and
        // "-5.50" by its sign.
        EXPECT_EQ(NumberInput::IsDecimal(stored, 2, false), c.price);
    }
}

TEST(NumberInput, ExamplesAreShownInTheDesktopsFormat)
{
    ASSERT_TRUE(TestLocales::Prepare()) << "localedef could not compile the test locales";
    const std::pair<const char*, const char*> cases[] = {
        {GERMAN, "12,50"}, {FRENCH, "12,50"}, {ENGLISH, "12.50"}, {"C", "12.50"}, {"xx_NOWHERE.UTF-8", "12.50"}};
    for (const auto& [locale, shown] : cases)
    {
        EXPECT_EQ(NumberInput(locale).Shown("12.50"), shown) << locale;
        // A whole number has no separator to exchange, so it looks the same on each desktop.
        EXPECT_EQ(NumberInput(locale).Shown("30"), "30") << locale;
    }
}

TEST(NumberInput, DecimalsAndWholeNumbers)
{
    // A number needs digits on both sides of its point, at most maxDecimals of them behind it, and
    // may have one leading minus if negativeAllowed is set. The last text is a digit, but not one
    // of 0 to 9.
    const struct
    {
        const char* text;
        size_t maxDecimals;
        bool negativeAllowed;
        bool decimal;
    } decimals[] = {{"30", 2, false, true},      {"12.50", 2, false, true},  {"12.505", 2, false, false},
                    {"12.505", 4, false, true},  {"-5", 2, false, false},    {"-5", 2, true, true},
                    {"--5", 2, true, false},     {"-", 2, true, false},      {"", 2, false, false},
                    {"12.", 2, false, false},    {".5", 2, false, false},    {"1e3", 2, false, false},
                    {"+3", 2, false, false},     {"1 000", 2, false, false}, {"٣", 2, false, false}};
    for (const auto& c : decimals)
        EXPECT_EQ(NumberInput::IsDecimal(wxString::FromUTF8(c.text), c.maxDecimals, c.negativeAllowed), c.decimal)
            << c.text;

    // Both limits belong to the range: 10000 is taken and 10001 refused. "-3" is refused although
    // it lies between -5 and 5. Eighteen nines fit into a long long, but twenty exceed it and must
    // be refused, not wrapped round to some other number.
    const struct
    {
        const char* text;
        long long minimum, maximum;
        bool whole;
        long long value;
    } wholes[] = {{"1", 1, 10000, true, 1},
                  {"10000", 1, 10000, true, 10000},
                  {"10001", 1, 10000, false, 0},
                  {"0", 1, 10000, false, 0},
                  {"007", 1, 10000, true, 7},
                  {"1.5", 1, 10000, false, 0},
                  {"1,5", 1, 10000, false, 0},
                  {"-3", -5, 5, false, 0}, // digits only
                  {"+3", 1, 5, false, 0},
                  {" 3", 1, 5, false, 0},
                  {"", 0, 5, false, 0},
                  {"999999999999999999", 1, LLONG_MAX, true, 999999999999999999},
                  {"99999999999999999999", 1, LLONG_MAX, false, 0}};
    for (const auto& c : wholes)
    {
        // The value starts at 0 for each text, so a refused one cannot pass or fail on the number
        // read before it.
        long long value = 0;
        EXPECT_EQ(NumberInput::WholeNumber(c.text, c.minimum, c.maximum, value), c.whole) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// The desktop is what the environment names, followed when it changes.
TEST(NumberInput, TheDesktopFollowsTheEnvironment)
{
    ASSERT_TRUE(TestLocales::Prepare()) << "localedef could not compile the test locales";
    const ScopedEnvironment lang("LANG", nullptr);
    const ScopedEnvironment numeric("LC_NUMERIC", nullptr);
    // LC_ALL comes before LC_NUMERIC, and that before LANG: English over French gives a point,
    // French over an English LANG a comma. With none of them named, the separator is a point.
    const struct
    {
        const char* all;
        const char* numericName;
        const char* langName;
        const char* separator;
    } cases[] = {{GERMAN, nullptr, nullptr, ","}, {nullptr, nullptr, ENGLISH, "."}, {nullptr, FRENCH, ENGLISH, ","},
                 {ENGLISH, FRENCH, nullptr, "."},  {nullptr, nullptr, nullptr, "."}, {nullptr, nullptr, GERMAN, ","}};
    for (const auto& c : cases)
    {
        const ScopedEnvironment all("LC_ALL", c.all);
        const ScopedEnvironment numberLocale("LC_NUMERIC", c.numericName);
        const ScopedEnvironment language("LANG", c.langName);
        // Desktop is asked again for each case, so an answer remembered from the German first case
        // would fail at the English second.
        EXPECT_EQ(NumberInput::Desktop().DecimalSeparator(), c.separator)
            << (c.all ? c.all : "-") << " " << (c.numericName ? c.numericName : "-") << " "
            << (c.langName ? c.langName : "-");
    }
}

TEST(FieldChecks, PricesInTheDesktopsFormatAndRefusalsWithItsExamples)
{
    ASSERT_TRUE(TestLocales::Prepare()) << "localedef could not compile the test locales";
    // An empty problem means the price is accepted. The two rules differ in the sign: "-5,50" is
    // refused as a price but taken as a unit price, while "24,905" has a decimal too many for
    // both. The example in the message changes its separator with the desktop.
    const struct
    {
        const char* desktop;
        const char* price;
        const char* priceProblem;
        const char* unitPriceProblem;
    } cases[] = {
        {GERMAN, "24,90", "", ""},
        {GERMAN, "-5,50", "Price must be a number such as 30 or 12,50.", ""},
        {GERMAN, "24,905", "Price must be a number such as 30 or 12,50.",
         "Unit price must be a number such as 30 or 12,50, or negative such as -5 for a discount."},
        {FRENCH, "24,90", "", ""},
        {ENGLISH, "24,90", "Price must be a number such as 30 or 12.50.",
         "Unit price must be a number such as 30 or 12.50, or negative such as -5 for a discount."},
        {ENGLISH, "24.90", "", ""},
        {"C", "-5", "Price must be a number such as 30 or 12.50.", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.desktop) + " " + c.price);
        // The checks are given no locale, so the variable must stay set until both have run.
        // LC_ALL outranks the others, which keeps the machine's own settings out of the result.
        const ScopedEnvironment desktop("LC_ALL", c.desktop);
        EXPECT_EQ(FieldChecks::PriceProblem(c.price), c.priceProblem);
        EXPECT_EQ(FieldChecks::UnitPriceProblem(c.price), c.unitPriceProblem);
    }
}
