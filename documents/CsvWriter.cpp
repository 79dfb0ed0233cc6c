// CSV records, quoting and the formula guard.
#include "documents/CsvWriter.h"

#include "documents/FileReplacer.h"

#include <sstream>

namespace
{
// Turns rows of text into CSV bytes. Write sends every cell through Field, which adds the formula
// guard and then the quotes, and puts the separators around the result. WriteFile builds the whole
// text in memory with Write first and hands it to FileReplacer in one piece.
const char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";
const char RECORD_END[] = "\r\n";
const char FORMULA_STARTS[] = "=+-@\t\r";
const char NEEDS_QUOTES[] = ",\"\r\n";
} // namespace

void CsvWriter::Write(std::ostream& out, const std::vector<Row>& rows)
{
    out << BYTE_ORDER_MARK;
    for (const Row& row : rows)
    {
        for (size_t column = 0; column < row.size(); ++column)
        {
            if (column > 0)
                out << ',';
            out << Field(row[column]);
        }
        out << RECORD_END;
    }
}

bool CsvWriter::WriteFile(const wxString& path, const std::vector<Row>& rows, wxString& error)
{
    std::ostringstream out;
    Write(out, rows);
    return FileReplacer::Write(path, out.str(), error);
}

std::string CsvWriter::Field(const wxString& value)
{
    std::string text = value.utf8_string();
    // Spreadsheets run a cell that starts like a formula; the apostrophe makes them show it as text.
    if (!text.empty() && std::string(FORMULA_STARTS).find(text.front()) != std::string::npos)
        text.insert(0, 1, '\'');
    // The quoting test runs on the guarded text, so =A1,B1 first becomes '=A1,B1 and then goes
    // inside quotes with its apostrophe.
    if (text.find_first_of(NEEDS_QUOTES) == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text)
    {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}
