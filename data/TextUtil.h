// Small text helpers: lenient UTF-8 decoding and C-library style integer reading and formatting.
#pragma once

#include <wx/string.h>

#include <cstddef>

/// Decodes UTF-8; invalid bytes become U+FFFD instead of losing the whole text.
wxString FromUtf8Lenient(const char* data, size_t length);
wxString FromUtf8Lenient(const char* text);

/// The leading integer of a text as wcstol reads it: blanks, optional sign, digits; no digits reads as 0.
long LeadingInteger(const wxString& text);

/// Decimal text of an integer ("%i").
wxString FormatInt(int value);
