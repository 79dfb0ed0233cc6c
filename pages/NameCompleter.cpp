// Case-insensitive prefix completion over a list of names.
#include "pages/NameCompleter.h"

// Filters a list of names by a typed prefix, asking the source for the list at each request and
// replacing what the result array held.
void NameCompleter::GetCompletions(const wxString& prefix, wxArrayString& res)
{
    res = NamesStartingWith(names(), prefix);
}

wxArrayString NameCompleter::NamesStartingWith(const std::vector<wxString>& names, const wxString& prefix)
{
    wxArrayString matches;
    // An empty prefix would otherwise match every name.
    if (prefix.empty())
        return matches;
    const wxString lowerPrefix = prefix.Lower();
    for (const auto& name : names)
    {
        if (name.Lower().StartsWith(lowerPrefix) && matches.Index(name) == wxNOT_FOUND)
            matches.Add(name);
    }
    return matches;
}
