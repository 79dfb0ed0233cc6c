// Resident memory of the benchmark process.
#pragma once

namespace ProcessStats
{
/// VmRSS of this process in bytes, or -1 when it cannot be read.
long ResidentBytes();
/// Hands freed heap pages back to the system, so resident memory reflects live data only.
void ReturnFreeMemory();
} // namespace ProcessStats
