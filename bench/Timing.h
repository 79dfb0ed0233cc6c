// Wall-clock timing and the median the benchmark reports.
#pragma once

#include <chrono>
#include <vector>

/// Seconds of wall-clock time the action takes.
template <typename Action> double SecondsTaken(Action&& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The middle value (the mean of the two middle ones for an even count); 0 for none.
double Median(std::vector<double> values);
