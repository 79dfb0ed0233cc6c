// The rules for the values of the price list's, the customers' and the quote lines' fields.
#include "data/FieldChecks.h"

#include "constants/GeneralConstants.h"
#include "data/NumberInput.h"

#include <wx/translation.h>

#include <climits>

namespace
{
constexpr size_t MAX_DECIMALS = 2;

// Whether the price, typed with a point or the desktop's decimal separator, is an amount of at most two decimals.
bool IsAmount(const wxString& price, bool negativeAllowed)
{
    return NumberInput::IsDecimal(NumberInput::Desktop().Stored(price), MAX_DECIMALS, negativeAllowed);
}

// An example number in the user's own format ("12,50" on a German desktop).
wxString Example(const char* stored)
{
    return NumberInput::Desktop().Shown(stored);
}
} // namespace

wxString FieldChecks::PriceProblem(const wxString& price)
{
    return IsAmount(price, false) ? wxString()
                                  : wxString::Format(_("Price must be a number such as %s or %s."), Example("30"),
                                                     Example("12.50"));
}

wxString FieldChecks::UnitPriceProblem(const wxString& price)
{
    return IsAmount(price, true)
               ? wxString()
               : wxString::Format(_("Unit price must be a number such as %s or %s, or negative such as %s for a "
                                    "discount."),
                                  Example("30"), Example("12.50"), "-5");
}

wxString FieldChecks::MaterialAndSizeProblem(const wxString& material, const wxString& size)
{
    return material.empty() == size.empty()
               ? wxString()
               : wxString(_("Choose both material and size for a line of the price list, or neither for a free line."));
}

wxString FieldChecks::QuantityProblem(const wxString& quantity)
{
    long long count = 0;
    const bool valid =
        quantity.length() <= QUANTITY_MAX_DIGITS && NumberInput::WholeNumber(quantity, 1, LLONG_MAX, count);
    return valid ? wxString()
                 : wxString::Format(_("Quantity must be a whole number from 1 to %s, such as 1 or 12."),
                                    wxString('9', QUANTITY_MAX_DIGITS));
}

wxString FieldChecks::EmailProblem(const wxString& email)
{
    return email.Find('@') == wxNOT_FOUND ? wxString(_("Email must look like name@example.com.")) : wxString();
}
