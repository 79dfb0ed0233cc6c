// Test helper: a file's bytes, and damage to them as a failing disk does it.
#pragma once

#include <wx/string.h>

#include <string>

/// The whole file as bytes; empty when it cannot be read.
std::string ReadBytes(const wxString& path);
/// Overwrites 8 KiB in the middle of the file with a fixed pattern, as a bad disk sector would.
void DamageMiddle(const wxString& path);
