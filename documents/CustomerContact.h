// Where a customer is reached, printed under the customer's name on a document; every field is optional.
#pragma once

#include <wx/string.h>

#include <vector>

struct CustomerContact
{
    /// The address (its lines split like the shop's multi-line values), phone and email, leaving out empty ones.
    std::vector<wxString> Lines() const;

    wxString address;
    wxString phone;
    wxString email;
};
