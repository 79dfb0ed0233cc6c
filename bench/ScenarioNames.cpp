// Lookup of scenario names for the command line.
#include "ScenarioNames.h"

#include <algorithm>

// Both functions name undo and memory separately because TIMED_SCENARIOS omits them; a name added
// to that list is accepted and listed without changes here.
bool IsScenarioName(const std::string& name)
{
    return name == SCENARIO_MEMORY || name == SCENARIO_UNDO ||
           std::find(TIMED_SCENARIOS.begin(), TIMED_SCENARIOS.end(), name) != TIMED_SCENARIOS.end();
}

std::string ScenarioNameList()
{
    std::string list;
    for (const auto& name : TIMED_SCENARIOS)
        list += name + ", ";
    return list + SCENARIO_UNDO + ", " + SCENARIO_MEMORY;
}
