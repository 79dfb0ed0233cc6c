// Completion of customer names: the names that start with the typed text, whatever the letter case.
#include "pages/NameCompleter.h"

#include <gtest/gtest.h>

// NamesStartingWith is checked on fixed lists, then GetCompletions on a list that grows between
// two calls.
TEST(NameCompleter, OffersNamesStartingWithTheTypedTextIgnoringCase)
{
    // "Ann O'Hara" stands here twice but is offered once, and the offers keep the order of this
    // list.
    const std::vector<wxString> names = {"Ann O'Hara", "anna",      "Bob", wxString::FromUTF8("Zoë Ånström"),
                                         "ANNIKA",     "Ann O'Hara"};
    const struct
    {
        const char* typed;
        std::vector<wxString> offered;
    } cases[] = {
        {"ann", {"Ann O'Hara", "anna", "ANNIKA"}},
        {"ANN O", {"Ann O'Hara"}},
        {"b", {"Bob"}},
        {"zoë", {wxString::FromUTF8("Zoë Ånström")}},
        {"x", {}},
        {"", {}},
        {"nn", {}},
    };
    for (const auto& c : cases)
    {
        const wxArrayString offered = NameCompleter::NamesStartingWith(names, wxString::FromUTF8(c.typed));
        EXPECT_EQ(std::vector<wxString>(offered.begin(), offered.end()), c.offered) << c.typed;
    }
}

TEST(NameCompleter, AsksItsSourceEachTimeSoANewListIsOfferedAtOnce)
{
    std::vector<wxString> names = {"Ann"};
    // The return type is spelled out because the lambda would otherwise return a copy, leaving the
    // reference to a temporary.
    NameCompleter completer([&names]() -> const std::vector<wxString>& { return names; });
    wxArrayString offered;
    completer.GetCompletions("a", offered);
    EXPECT_EQ(offered.size(), 1u);
    names.push_back("Andrew");
    // The array still holds "Ann" from the first call; the result must replace it, not add to it.
    completer.GetCompletions("A", offered);
    EXPECT_EQ(std::vector<wxString>(offered.begin(), offered.end()), (std::vector<wxString>{"Ann", "Andrew"}));
}
