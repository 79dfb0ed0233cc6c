// Message texts fitted to the screen before a box shows them.
#pragma once

#include <wx/string.h>

/// A message box text that fits the screen: long lines shortened, a long list of lines cut with a count of the
/// rest, and long runs without blanks given invisible break opportunities so that the box can wrap them.
wxString FitForMessageBox(const wxString& text);
/// An SQL statement text for a message box: each quoted value over a few hundred characters shown as its start and a
/// note of its length, and the statement cut as a whole only beyond a few thousand characters, so that an ordinary
/// statement is shown whole.
wxString FitStatementForMessageBox(const wxString& statement);
/// The text of the box for a failed statement: the engine's error fitted like any message, then the statement fitted
/// as a statement. An engine's error that ends with the statement already has that copy fitted the same way.
wxString FitSqlErrorForMessageBox(const wxString& error, const wxString& statement);
