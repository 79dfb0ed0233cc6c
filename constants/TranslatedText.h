// Texts marked for the catalogue where they are defined and looked up where they are shown.
#pragma once

#include <wx/string.h>
#include <wx/translation.h>

/// The text in the language of the program's texts; an empty text stays empty (looking it up would give the
/// catalogue's header).
inline wxString Translated(const wxString& text)
{
    return text.empty() ? text : wxGetTranslation(text);
}

/// A text with a singular and a plural form ("%s quote found." / "%s quotes found."); the language of the
/// program's texts picks the form by the count.
struct PluralText
{
    const char* one;
    const char* many;
};

/// Marks a plural pair for the catalogue (the build's xgettext keyword) without looking it up yet.
#define PLURAL_TEXT(one, many)                                                                                         \
    PluralText                                                                                                         \
    {                                                                                                                  \
        one, many                                                                                                      \
    }

/// The text's form for count in the language of the program's texts, its %s replaced by countText.
inline wxString TranslatePlural(const PluralText& text, size_t count, const wxString& countText)
{
    return wxString::Format(wxGetTranslation(text.one, text.many, static_cast<unsigned>(count)), countText);
}
