// Names of the grid columns every page has besides the columns of its table.
#pragma once

#include <wx/string.h>

inline const wxString COLUMN_INDICATOR = "Indicator";
inline const wxString COLUMN_STAGE = "Stage";
inline const wxString COLUMN_MESSAGE = "Message";
inline const wxString COLUMN_CONTROLS = "Controls";
