// Writes rows of text as CSV (RFC 4180) in UTF-8 with a byte-order mark, guarded against spreadsheet formulas.
#pragma once

#include <wx/string.h>

#include <ostream>
#include <string>
#include <vector>

class CsvWriter
{
public:
    using Row = std::vector<wxString>;

    /// A UTF-8 byte-order mark, then one record per row: fields separated by commas, each record ending in CRLF.
    static void Write(std::ostream& out, const std::vector<Row>& rows);
    /// Writes the rows to a file as a whole; false with error text, leaving the file untouched, when it fails.
    static bool WriteFile(const wxString& path, const std::vector<Row>& rows, wxString& error);
    /// One field as written: a leading apostrophe before text a spreadsheet would run as a formula, then
    /// enclosed in quotes with inner quotes doubled when it holds a comma, a quote or a line break.
    static std::string Field(const wxString& value);
};
