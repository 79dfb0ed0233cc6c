// Completion for a text field: the names of a list that start with what has been typed, ignoring letter case.
#pragma once

#include <wx/textcompleter.h>

#include <functional>
#include <vector>

class NameCompleter : public wxTextCompleterSimple
{
public:
    using NameSource = std::function<const std::vector<wxString>&()>;

    /// Offers the names that source gives when asked, so a list read again later is offered at once.
    explicit NameCompleter(const NameSource& source) : names(source) {}

    void GetCompletions(const wxString& prefix, wxArrayString& res) override;

    /// The names that start with prefix, compared without regard to letter case, in list order, each once.
    static wxArrayString NamesStartingWith(const std::vector<wxString>& names, const wxString& prefix);

private:
    NameSource names;
};
