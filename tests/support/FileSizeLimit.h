// Test helper: a full disk, as the largest file this process may write, for the lifetime of the object.
#pragma once

#include <sys/resource.h>

class FileSizeLimit
{
public:
    /// Writes that would make any file larger than bytes fail (with the signal they raise ignored).
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};
