// Reads resident memory from /proc and trims the heap (Linux, glibc).
#include "ProcessStats.h"

#include <malloc.h>

#include <fstream>
#include <sstream>
#include <string>

// Scans the process's status file for its VmRSS line and turns the kB figure into bytes, with -1
// if the file or line is missing; a companion call trims the heap.
long ProcessStats::ResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind("VmRSS:", 0) != 0)
            continue;
        std::istringstream fields(line.substr(6));
        long kilobytes = -1;
        fields >> kilobytes;
        return kilobytes < 0 ? -1 : kilobytes * 1024;
    }
    return -1;
}

void ProcessStats::ReturnFreeMemory()
{
    malloc_trim(0);
}
