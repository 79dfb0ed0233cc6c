// Parsing of the benchmark's arguments.
#include "BenchOptions.h"

#include "ScenarioNames.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// More further positions per quote than a shop's longest quote would only slow the generation down.
const long MAX_POSITIONS_PER_QUOTE = 100;

// Accepts a whole decimal number above zero and leaves value untouched otherwise. strtol stops at
// the first character it cannot use, so for "12x" end points at the x and the text is refused.
bool ParsePositive(const std::string& text, long& value)
{
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || parsed <= 0)
        return false;
    value = parsed;
    return true;
}

// Takes zero only when spelled "0"; "00" goes on to ParsePositive, which refuses it.
bool ParseCount(const std::string& text, long& value)
{
    if (text == "0")
    {
        value = 0;
        return true;
    }
    return ParsePositive(text, value);
}

// --only takes one name; a comma-separated list is accepted too, so one run can time a chosen few.
bool AddNames(const std::string& list, std::vector<std::string>& names, std::string& error)
{
    size_t start = 0;
    // The comparison includes the end of the list, so an empty list or a trailing comma yields an
    // empty name that is checked like the others, not skipped.
    while (start <= list.size())
    {
        // Without a comma find returns npos, which min cuts to the list's size, so the last name
        // runs to the end. For "a,b" the start goes 0, 2, 4, and 4 is past the size of 3, which
        // ends the loop.
        const size_t comma = std::min(list.find(',', start), list.size());
        const std::string name = list.substr(start, comma - start);
        if (!IsScenarioName(name))
        {
            error = "unknown scenario '" + name + "'";
            return false;
        }
        // Names are appended, so a second --only adds to the first.
        names.push_back(name);
        start = comma + 1;
    }
    return true;
}

// Moves index onto the value, so that the caller's loop steps past it. The value is taken as it
// stands, even if it looks like an option.
bool TakeValue(const std::vector<std::string>& arguments, size_t& index, std::string& value, std::string& error)
{
    if (index + 1 >= arguments.size())
    {
        error = arguments[index] + " needs a value";
        return false;
    }
    value = arguments[++index];
    return true;
}

// A number that does not parse or is out of range makes its branch's condition false, so control
// falls to the last else and its message. That way "--rows 0" and "--positions 101" are refused
// while "--positions 0" passes.
bool ApplyOption(const std::string& option, const std::string& value, BenchOptions& options, bool& generationGiven,
                 std::string& error)
{
    long number = 0;
    if (option == "--db")
        options.databaseFile = wxString::FromUTF8(value);
    else if (option == "--only")
        return AddNames(value, options.only, error);
    else if (option == "--rows" && ParsePositive(value, number))
    {
        options.rows = number;
        // Kept apart from rows because that has a default: a given "--rows 100000" could not be
        // told from no option at all.
        generationGiven = true;
    }
    else if (option == "--positions" && ParseCount(value, number) && number <= MAX_POSITIONS_PER_QUOTE)
    {
        options.positionsPerQuote = number;
        generationGiven = true;
    }
    else if (option == "--repeat" && ParsePositive(value, number) && number <= 1000)
        options.repeat = static_cast<int>(number);
    else
    {
        error = "bad value '" + value + "' for " + option;
        return false;
    }
    return true;
}
} // namespace

bool BenchOptions::Wants(const std::string& name) const
{
    return only.empty() || std::find(only.begin(), only.end(), name) != only.end();
}

// Combinations are checked only after the loop, so the order of the arguments does not matter. On
// failure options may already hold earlier values and should not be used.
bool ParseBenchOptions(const std::vector<std::string>& arguments, BenchOptions& options, std::string& error)
{
    bool generationGiven = false;
    for (size_t index = 0; index < arguments.size(); ++index)
    {
        const std::string& option = arguments[index];
        // These two switches take no value, so they are handled before TakeValue could consume the
        // next argument.
        if (option == "--server" || option == "--copy-to-server")
        {
            (option == "--server" ? options.server : options.copyToServer) = true;
            continue;
        }
        // Checked before TakeValue, so an unknown last argument is reported as unknown, not as
        // lacking a value.
        if (option != "--db" && option != "--rows" && option != "--positions" && option != "--only" &&
            option != "--repeat")
        {
            error = "unknown argument '" + option + "'";
            return false;
        }
        std::string value;
        if (!TakeValue(arguments, index, value, error) || !ApplyOption(option, value, options, generationGiven, error))
            return false;
    }
    if (options.server && options.copyToServer)
    {
        error = "--server and --copy-to-server exclude each other";
        return false;
    }
    if (generationGiven && !options.databaseFile.empty())
    {
        error = "--db excludes --rows and --positions";
        return false;
    }
    return true;
}

std::string BenchUsage()
{
    // The scenario names come from ScenarioNameList, but the defaults and the limit of 100 are
    // written out here and must change together with BenchOptions and MAX_POSITIONS_PER_QUOTE.
    return "usage: tessaly-bench [--db FILE | --rows N [--positions P]] [--server | --copy-to-server] [--only NAME]\n"
           "                     [--repeat K]\n"
           "  --db FILE    work on a temporary copy of an existing quote database\n"
           "  --rows N     work on a fresh database of N generated quotes (default 100000)\n"
           "  --positions P  give each generated quote P further positions (default 3, at most 100)\n"
           "  --server     copy the quotes to a throwaway local PostgreSQL server and work there\n"
           "  --copy-to-server  time tessaly-init --copy-to-server of the quotes to a throwaway server, with its\n"
           "               peak memory, next to psql's \\copy of the same quotes as CSV; runs no scenario\n"
           "  --only NAME  run one scenario: " +
           ScenarioNameList() +
           "\n"
           "  --repeat K   repeat each timed scenario K times and report the median (default 5)\n"
           "  --help       show this text\n";
}
