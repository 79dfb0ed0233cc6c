// Message texts fitted to the screen before a box shows them.
#pragma once

#include <wx/string.h>

/// A message box text that fits the screen: long lines shortened, a long list of lines cut with a count of the
/// rest, and long runs without blanks given invisible break opportunities so that the box can wrap them.
wxString FitForMessageBox(const wxString& text);
