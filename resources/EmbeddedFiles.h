// The table of files compiled into the program; its definition is generated at build time by EmbedFiles.cmake.
#pragma once

#include <cstddef>

struct EmbeddedFile
{
    const char* name; ///< File name without its extension, e.g. "aaaa-32".
    const unsigned char* data;
    std::size_t size;
};

extern const EmbeddedFile kEmbeddedFiles[];
extern const std::size_t kEmbeddedFileCount;
