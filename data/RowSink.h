// Receiver of result rows as the engine delivers them, before any conversion.
#pragma once

class RowSink
{
public:
    virtual ~RowSink() = default;

    /// One result row: count columns, values[i] is null for SQL NULL; all texts are UTF-8.
    virtual void AddRow(int count, char** values, char** names) = 0;
};
