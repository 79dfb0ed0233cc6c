// Small text helpers: lenient UTF-8 decoding, C-library style integer reading and formatting, shortening for display.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>
#include <string_view>

/// Decodes UTF-8; invalid bytes become U+FFFD instead of losing the whole text. clean, when given, tells whether
/// every byte decoded.
wxString FromUtf8Lenient(const char* data, size_t length, bool* clean = nullptr);
wxString FromUtf8Lenient(const char* text);
/// True when the bytes are valid UTF-8 (no overlong forms, surrogates or code points above U+10FFFF).
bool IsValidUtf8(const char* data, size_t length);
/// The bytes as valid UTF-8 without NUL characters: each invalid byte and each NUL becomes U+FFFD.
std::string RepairUtf8(const char* data, size_t length);

/// The text without the blanks and tabs around it.
std::string_view TrimBlanks(std::string_view text);

/// The leading integer of a text as wcstol reads it: blanks, optional sign, digits; no digits reads as 0.
long LeadingInteger(const wxString& text);

/// Decimal text of an integer ("%i").
wxString FormatInt(int value);
wxString FormatCount(size_t value);
/// A count with its noun: "1 quote", "3 quotes".
wxString FormatQuantity(size_t value, const wxString& singular, const wxString& plural);

/// Characters of one line that a message box shows at most.
inline constexpr size_t DISPLAY_LINE_CHARS = 200;

/// The text cut after DISPLAY_LINE_CHARS characters with an ellipsis and a note of fullLength, or unchanged when it
/// is short enough to read in a message box.
wxString ShortenForDisplay(const wxString& text, size_t fullLength);
