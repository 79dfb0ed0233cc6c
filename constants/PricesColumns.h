// The prices page's grid-to-database column table and the tables that refer to prices.
#pragma once

#include "constants/GeneralConstants.h"
#include "constants/PageControlColumns.h"
#include "constants/TableDescription.h"

#include <map>
#include <vector>

/// Grid column index to database column; the Message column (2) has no entry.
inline const std::map<int, PageColumn> PRICES_COLUMN_TABLE = {
    {0, PageColumn{COLUMN_INDICATOR, false, false, ""}},
    {1, PageColumn{COLUMN_STAGE, false, false, ""}},
    {3, PageColumn{COLUMN_CONTROLS, false, false, ""}},
    {4, PageColumn{COLUMN_PID, false, false, ""}},
    {5, PageColumn{COLUMN_MATERIAL, true, false, ""}},
    {6, PageColumn{COLUMN_SIZE, true, false, ""}},
    {7, PageColumn{COLUMN_PRICE, true, false, ""}},
    {8, PageColumn{COLUMN_DATETIME_GENERATED, false, false, ""}},
    {9, PageColumn{COLUMN_DATETIME_UPDATED, false, false, ""}},
    {10, PageColumn{COLUMN_STATUS, false, false, ""}},
};

/// A price is one per material and size: a new price with a stored pair is a duplicate.
inline const std::vector<wxString> PRICES_DUPLICATE_COLUMNS = {COLUMN_MATERIAL, COLUMN_SIZE};
