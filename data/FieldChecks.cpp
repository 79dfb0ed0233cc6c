// The rules for the values of the price list's, the customers' and the quote lines' fields.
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

bool IsAmount(const wxString& price)
{
    const wxString whole = price.BeforeFirst('.');
    const bool hasPoint = price.Find('.') != wxNOT_FOUND;
    const wxString decimals = price.AfterFirst('.');
    return !whole.empty() && AllDigits(whole) &&
           (!hasPoint || (!decimals.empty() && decimals.length() <= MAX_DECIMALS && AllDigits(decimals)));
}
} // namespace

wxString FieldChecks::PriceProblem(const wxString& price)
{
    return IsAmount(price) ? wxString() : wxString(_("Price must be a number such as 30 or 12.50."));
}

wxString FieldChecks::UnitPriceProblem(const wxString& price)
{
    return IsAmount(price.StartsWith("-") ? price.Mid(1) : price)
               ? wxString()
               : wxString(_("Unit price must be a number such as 30 or 12.50, or negative such as -5 for a discount."));
}

wxString FieldChecks::MaterialAndSizeProblem(const wxString& material, const wxString& size)
{
    return material.empty() == size.empty()
               ? wxString()
               : wxString(_("Choose both material and size for a line of the price list, or neither for a free line."));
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
