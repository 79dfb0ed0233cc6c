// The one way the benchmark gives up: an exception that main reports on standard error.
#pragma once

#include <wx/string.h>

#include <stdexcept>

class BenchError : public std::runtime_error
{
public:
    explicit BenchError(const wxString& message) : std::runtime_error(message.utf8_string()) {}
};

/// Stops the run when what the page did is not what a user would have seen; a wrong result has no valid time.
inline void Expect(bool condition, const wxString& failure)
{
    if (!condition)
        throw BenchError(failure);
}
