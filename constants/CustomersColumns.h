// The customers page's grid-to-database column table and the tables that refer to customers.
#pragma once

#include "constants/GeneralConstants.h"
#include "constants/PageControlColumns.h"
#include "constants/TableDescription.h"

#include <map>
#include <vector>

/// Grid column index to database column; the Message column (2) has no entry. Only the name must be given.
inline const std::map<int, PageColumn> CUSTOMERS_COLUMN_TABLE = {
    {0, PageColumn{COLUMN_INDICATOR, false, false, ""}},
    {1, PageColumn{COLUMN_STAGE, false, false, ""}},
    {3, PageColumn{COLUMN_CONTROLS, false, false, ""}},
    {4, PageColumn{COLUMN_CID, false, false, ""}},
    {5, PageColumn{COLUMN_NAME, true, false, ""}},
    {6, PageColumn{COLUMN_ADDRESS, true, true, ""}},
    {7, PageColumn{COLUMN_EMAIL, true, true, ""}},
    {8, PageColumn{COLUMN_PHONE, true, true, ""}},
    {9, PageColumn{COLUMN_DATETIME_GENERATED, false, false, ""}},
    {10, PageColumn{COLUMN_DATETIME_UPDATED, false, false, ""}},
    {11, PageColumn{COLUMN_STATUS, false, false, ""}},
};

/// Customers are told apart by name: a new customer with a stored name is a duplicate.
inline const std::vector<wxString> CUSTOMERS_DUPLICATE_COLUMNS = {COLUMN_NAME};
