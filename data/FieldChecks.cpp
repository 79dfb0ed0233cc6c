// The rules for the values of the price list's, the customers' and the quote lines' fields.
#include "data/FieldChecks.h"

#include <wx/translation.h>

namespace
{
constexpr size_t MAX_DECIMALS = 2;
constexpr size_t MAX_QUANTITY_DIGITS = 6;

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

wxString FieldChecks::QuantityProblem(const wxString& quantity)
{
    wxString digits = quantity;
    while (digits.StartsWith("0"))
        digits.Remove(0, 1);
    const bool valid = !digits.empty() && AllDigits(digits) && digits.length() <= MAX_QUANTITY_DIGITS;
    return valid ? wxString() : wxString(_("Quantity must be a whole number from 1 to 999999."));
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

wxString FieldChecks::EmailProblem(const wxString& email)
{
    return email.Find('@') == wxNOT_FOUND ? wxString(_("Email must look like name@example.com.")) : wxString();
}
