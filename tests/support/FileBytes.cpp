/*
 * Reads a test file whole or overwrites part of it in place, in binary mode so that no byte is
 * translated.
 */
#include "support/FileBytes.h"

#include <fstream>
#include <iterator>

std::string ReadBytes(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void DamageMiddle(const wxString& path)
{
    // Opening for reading as well as writing keeps the content; out alone would truncate the file.
    std::fstream file(path.utf8_string(), std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(0, std::ios::end);
    const std::streamoff size = file.tellp();
    file.seekp(size / 2);
    const std::string garbage(8192, '\xA5');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}
