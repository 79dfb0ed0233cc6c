// The one way typed values enter SQL text.
#pragma once

#include <wx/string.h>

/// The value as an SQL text literal: enclosed in single quotes, each single quote inside doubled.
wxString SqlLiteral(const wxString& value);
