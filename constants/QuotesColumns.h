// The quotes page's column names, its grid-to-database column table and the tables that refer to quotes.
#pragma once

#include "constants/GeneralConstants.h"
#include "constants/PageControlColumns.h"
#include "constants/QuoteStatus.h"
#include "constants/TableDescription.h"

#include <map>
#include <utility>
#include <vector>

inline const wxString QUOTES_COLUMN_INDICATOR = COLUMN_INDICATOR;
inline const wxString QUOTES_COLUMN_STAGE = COLUMN_STAGE;
inline const wxString QUOTES_COLUMN_MESSAGE = COLUMN_MESSAGE;
inline const wxString QUOTES_COLUMN_CONTROLS = COLUMN_CONTROLS;
inline const wxString QUOTES_COLUMN_QID = COLUMN_QID;
inline const wxString QUOTES_COLUMN_NAME = COLUMN_NAME;
inline const wxString QUOTES_COLUMN_CUSTOMER = COLUMN_CUSTOMER;
inline const wxString QUOTES_COLUMN_MATERIAL = COLUMN_MATERIAL;
inline const wxString QUOTES_COLUMN_SIZE = COLUMN_SIZE;
inline const wxString QUOTES_COLUMN_PRICE = COLUMN_PRICE;
inline const wxString QUOTES_COLUMN_DATETIME_GENERATED = COLUMN_DATETIME_GENERATED;
inline const wxString QUOTES_COLUMN_DATETIME_UPDATED = COLUMN_DATETIME_UPDATED;
inline const wxString QUOTES_COLUMN_STATUS = COLUMN_STATUS;

/// Grid column index to database column; the Message column (2) has no entry.
inline const std::map<int, PageColumn> QUOTES_COLUMN_TABLE = {
    {0, PageColumn{QUOTES_COLUMN_INDICATOR, false, false, ""}},
    {1, PageColumn{QUOTES_COLUMN_STAGE, false, false, ""}},
    {3, PageColumn{QUOTES_COLUMN_CONTROLS, false, false, ""}},
    {4, PageColumn{QUOTES_COLUMN_QID, false, false, ""}},
    {5, PageColumn{QUOTES_COLUMN_NAME, true, false, ""}},
    {6, PageColumn{QUOTES_COLUMN_CUSTOMER, true, false, ""}},
    {7, PageColumn{QUOTES_COLUMN_MATERIAL, true, false, ""}},
    {8, PageColumn{QUOTES_COLUMN_SIZE, true, false, ""}},
    {9, PageColumn{QUOTES_COLUMN_PRICE, true, false, ""}},
    {10, PageColumn{QUOTES_COLUMN_DATETIME_GENERATED, false, false, ""}},
    {11, PageColumn{QUOTES_COLUMN_DATETIME_UPDATED, false, false, ""}},
    // Saving writes the stage; a quote without one (NULL or empty) is a draft.
    {12, PageColumn{QUOTES_COLUMN_STATUS, true, false, QUOTE_STATUS_DRAFT}},
    // Shown after Size and Price; kept after the older columns so that their places stay as they were.
    {13, PageColumn{COLUMN_QUANTITY, true, false, "1"}},
    // The sum of the quote's lines, which the database writes with every write of them.
    {14, PageColumn{COLUMN_TOTAL, false, false, ""}},
};

/// The fields a new quote is compared on to find a stored duplicate; its stage is no part of what it offers.
inline const std::vector<wxString> QUOTES_DUPLICATE_COLUMNS = {QUOTES_COLUMN_NAME, QUOTES_COLUMN_CUSTOMER,
                                                               QUOTES_COLUMN_MATERIAL, QUOTES_COLUMN_SIZE,
                                                               QUOTES_COLUMN_PRICE};

/// Columns of other tables that hold quote keys; none do.
inline const TableReferences QUOTES_REFERENCES = {};
