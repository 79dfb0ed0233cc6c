// A file's bytes as text that a text column stores unchanged (base64), and back.
#pragma once

#include <wx/string.h>

#include <string>

class EncodedFile
{
public:
    /// Files larger than this are refused: a logo is a few hundred kilobytes at most.
    static constexpr size_t MAX_BYTES = 16 * 1024 * 1024;

    /// Reads the whole file into encoded; false with the reason when it cannot be read or is larger than MAX_BYTES.
    static bool Read(const wxString& path, wxString& encoded, wxString& error);
    /// The bytes of the text; empty when it is no base64.
    static std::string Decode(const wxString& encoded);
    /// The bytes as base64 text.
    static wxString Encode(const std::string& bytes);
};
