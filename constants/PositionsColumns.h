// The positions pane's grid-to-database column table: a quote's further lines.
#pragma once

#include "constants/GeneralConstants.h"
#include "constants/PageControlColumns.h"
#include "constants/TableDescription.h"

#include <map>

/// Not stored: a line's quantity x unit price, which the pane works out.
inline const wxString COLUMN_AMOUNT = "Amount";

/// Grid column index to database column; the Message (2) and Amount (11) columns have no entry. Material and size are
/// left empty on a free line; the quote's key comes last, hidden, since the pane shows one quote's positions only.
inline const std::map<int, PageColumn> POSITIONS_COLUMN_TABLE = {
    {0, PageColumn{COLUMN_INDICATOR, false, false, ""}},
    {1, PageColumn{COLUMN_STAGE, false, false, ""}},
    {3, PageColumn{COLUMN_CONTROLS, false, false, ""}},
    {4, PageColumn{COLUMN_POSID, false, false, ""}},
    {5, PageColumn{COLUMN_POSITION, true, false, ""}},
    {6, PageColumn{COLUMN_DESCRIPTION, true, false, ""}},
    {7, PageColumn{COLUMN_MATERIAL, true, true, ""}},
    {8, PageColumn{COLUMN_SIZE, true, true, ""}},
    {9, PageColumn{COLUMN_QUANTITY, true, false, "1"}},
    {10, PageColumn{COLUMN_PRICE, true, false, ""}},
    {12, PageColumn{COLUMN_DATETIME_GENERATED, false, false, ""}},
    {13, PageColumn{COLUMN_DATETIME_UPDATED, false, false, ""}},
    {14, PageColumn{COLUMN_STATUS, false, false, ""}},
    {15, PageColumn{COLUMN_POSITION_QUOTE, true, false, ""}},
};
