// Test helper: an environment variable set (or removed) for the life of the object, then put back as it was.
#pragma once

#include <cstdlib>
#include <string>

class ScopedEnvironment
{
public:
    /// Sets the variable to value; a null value removes it.
    ScopedEnvironment(const char* variableName, const char* value) : name(variableName)
    {
        if (const char* old = getenv(name))
            previous = old;
        hadValue = getenv(name) != nullptr;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (hadValue)
            setenv(name, previous.c_str(), 1);
        else
            unsetenv(name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name;
    std::string previous;
    bool hadValue = false;
};
