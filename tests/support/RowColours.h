// Row colours as the user sees them, written out as RGB so that a wrong colour in the program fails a test.
#pragma once

#include <wx/colour.h>

namespace rgb
{
inline const wxColour NEW_ROW(0, 255, 255);
inline const wxColour IDLE_ROW(255, 255, 255);
inline const wxColour MODIFIED_ROW(220, 220, 255);
inline const wxColour OBSOLETE_ROW(255, 225, 0);
inline const wxColour ERROR_ROW(255, 220, 220);
inline const wxColour SAVED_ROW(200, 225, 200);
inline const wxColour TO_BE_SAVED_ROW(220, 255, 220);
/// Any tag that is not one of the seven row states.
inline const wxColour OTHER_ROW(192, 192, 192);
} // namespace rgb
