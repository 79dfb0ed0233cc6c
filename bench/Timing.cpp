// The median of repeated timings: robust against the odd run disturbed by the rest of the machine.
#include "Timing.h"

#include <algorithm>

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
