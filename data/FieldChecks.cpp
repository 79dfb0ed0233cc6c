// The rules for the values of the price list's and the customers' fields.
#include "data/FieldChecks.h"

#include "constants/GeneralConstants.h"

#include <wx/translation.h>

namespace
{
constexpr size_t MAX_DECIMALS = 2;

bool AllDigits(const wxString& text)
{
    for (const wxUniChar character : text)
    {
        if (character < '0' || character > '9')
            return false;
    }
    return true;
}
} // namespace

wxString FieldChecks::PriceProblem(const wxString& price)
{
    const wxString whole = price.BeforeFirst('.');
    const bool hasPoint = price.Find('.') != wxNOT_FOUND;
    const wxString decimals = price.AfterFirst('.');
    const bool valid = !whole.empty() && AllDigits(whole) &&
                       (!hasPoint || (!decimals.empty() && decimals.length() <= MAX_DECIMALS && AllDigits(decimals)));
    return valid ? wxString() : wxString(_("Price must be a number such as 30 or 12.50."));
}

wxString FieldChecks::QuantityProblem(const wxString& quantity)
{
    const bool valid = !quantity.empty() && quantity.length() <= QUANTITY_MAX_DIGITS && AllDigits(quantity) &&
                       quantity.find_first_not_of('0') != wxString::npos;
    return valid ? wxString()
                 : wxString::Format(_("Quantity must be a whole number from 1 to %s, such as 1 or 12."),
                                    wxString('9', QUANTITY_MAX_DIGITS));
}

wxString FieldChecks::EmailProblem(const wxString& email)
{
    return email.Find('@') == wxNOT_FOUND ? wxString(_("Email must look like name@example.com.")) : wxString();
}
