// Wording of a customer's contact lines.
#include "documents/CustomerContact.h"

#include "documents/ShopDetails.h"

#include <wx/intl.h>

// Starts from the lines ShopDetails::SplitLines makes of the address, then appends phone and email
// behind their translated labels.
std::vector<wxString> CustomerContact::Lines() const
{
    std::vector<wxString> lines = ShopDetails::SplitLines(address);
    if (!phone.empty())
        lines.push_back(_("Phone: ") + phone);
    if (!email.empty())
        lines.push_back(_("Email: ") + email);
    return lines;
}
