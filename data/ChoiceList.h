// Numbered choices (materials, sizes) with the plain list of their names for grid choice editors.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <map>
#include <vector>

struct ChoiceEntry
{
    wxString id;
    wxString name;
    std::map<wxString, wxString> attributes;
};

struct ChoiceList
{
    std::vector<ChoiceEntry> entries;
    wxArrayString names;
};
