// Test helper: the locales a test reads money and dates in, compiled once per test program into a private folder
// that LOCPATH points at, so the tests need no locale installed on the machine.
#pragma once

#include <wx/string.h>

namespace TestLocales
{
/// Compiles de_DE.UTF-8, en_US.UTF-8 and fr_FR.UTF-8 (once) and sets LOCPATH; false when localedef is missing or fails.
bool Prepare();
} // namespace TestLocales
