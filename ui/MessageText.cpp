// Fitting message texts to the screen.
#include "ui/MessageText.h"

#include "data/TextUtil.h"

#include <wx/translation.h>
#include <wx/wxcrt.h>

#include <algorithm>

namespace
{
constexpr wchar_t ELLIPSIS = 0x2026;
// A break opportunity that shows nothing, so a box can wrap a value written without blanks.
constexpr wchar_t ZERO_WIDTH_SPACE = 0x200B;
// What a message box shows at most: display rows (a long line wraps over several), and characters in a run without
// a break opportunity once a run is too long for one row.
constexpr size_t DISPLAY_ROWS = 30;
constexpr size_t DISPLAY_ROW_CHARS = 60;
constexpr size_t DISPLAY_RUN_CHARS = 40;
// In statements: a quoted value longer than the first shows only its start; a statement longer than the last is cut.
// An error box shows the statement twice (from the engine's error and from the box), and both copies fit a small
// screen at thirteen display rows each; an ordinary statement is shorter.
constexpr size_t DISPLAY_SQL_VALUE_CHARS = 200;
constexpr size_t DISPLAY_SQL_VALUE_START_CHARS = 60;
constexpr size_t DISPLAY_SQL_LINE_CHARS = 16 * DISPLAY_ROW_CHARS;

// A run of up to a display row's width needs no break, and stays as it is so that a path or a key copied from the
// box is exactly what it names.
wxString BreakLongRuns(const wxString& line)
{
    wxString broken;
    broken.reserve(line.length() + line.length() / DISPLAY_RUN_CHARS);
    size_t start = 0;
    while (start < line.length())
    {
        size_t end = start;
        while (end < line.length() && !wxIsspace(line[end]))
            ++end;
        const wxString run = line.substr(start, end - start);
        if (run.length() <= DISPLAY_ROW_CHARS)
            broken += run;
        else
        {
            for (size_t piece = 0; piece < run.length(); piece += DISPLAY_RUN_CHARS)
                broken += (piece == 0 ? wxString() : wxString(wxUniChar(ZERO_WIDTH_SPACE))) +
                          run.substr(piece, DISPLAY_RUN_CHARS);
        }
        for (start = end; start < line.length() && wxIsspace(line[start]); ++start)
            broken += line[start];
    }
    return broken;
}

size_t DisplayRows(const wxString& line)
{
    return std::max<size_t>(1, (line.length() + DISPLAY_ROW_CHARS - 1) / DISPLAY_ROW_CHARS);
}

wxString LengthNote(size_t fullLength)
{
    return wxString(wxUniChar(ELLIPSIS)) + " " + wxString::Format(_("(%s characters)"), FormatCount(fullLength));
}

// Shortens every SQL text literal ('...', a quote inside doubled) that is too long to read in a box. An unclosed
// literal runs to the end of the statement.
wxString ShortenLongLiterals(const wxString& text)
{
    wxString shortened;
    shortened.reserve(std::min(text.length(), DISPLAY_SQL_LINE_CHARS * 2));
    size_t position = 0;
    while (position < text.length())
    {
        const size_t open = text.find('\'', position);
        if (open == wxString::npos)
            break;
        size_t close = open + 1;
        while (close < text.length())
        {
            if (text[close] == '\'' && close + 1 < text.length() && text[close + 1] == '\'')
                close += 2;
            else if (text[close] == '\'')
                break;
            else
                ++close;
        }
        const size_t valueLength = close - open - 1;
        shortened += text.substr(position, open + 1 - position);
        if (valueLength > DISPLAY_SQL_VALUE_CHARS)
            shortened += text.substr(open + 1, DISPLAY_SQL_VALUE_START_CHARS) + LengthNote(valueLength);
        else
            shortened += text.substr(open + 1, valueLength);
        if (close < text.length())
            shortened += '\'';
        position = close + 1;
    }
    if (position < text.length())
        shortened += text.substr(position);
    return shortened;
}
} // namespace

wxString FitForMessageBox(const wxString& text)
{
    wxString fitted;
    size_t rows = 0;
    size_t lineCount = 0;
    size_t start = 0;
    while (start <= text.length())
    {
        size_t end = text.find('\n', start);
        if (end == wxString::npos)
            end = text.length();
        const wxString line =
            ShortenForDisplay(text.substr(start, std::min(end - start, DISPLAY_LINE_CHARS + 1)), end - start);
        rows += DisplayRows(line);
        if (rows > DISPLAY_ROWS)
            break;
        fitted += (lineCount++ == 0 ? "" : "\n") + BreakLongRuns(line);
        start = end + 1;
    }
    if (start <= text.length())
    {
        const size_t remaining = static_cast<size_t>(std::count(text.begin() + start, text.end(), '\n')) + 1;
        fitted +=
            "\n" + wxString(wxUniChar(ELLIPSIS)) + " " + wxString::Format(_("(%s more lines)"), FormatCount(remaining));
    }
    return fitted;
}

wxString FitStatementForMessageBox(const wxString& statement)
{
    const wxString shortened = ShortenLongLiterals(statement);
    if (shortened.length() <= DISPLAY_SQL_LINE_CHARS)
        return BreakLongRuns(shortened);
    return BreakLongRuns(shortened.Left(DISPLAY_SQL_LINE_CHARS)) + LengthNote(shortened.length());
}

wxString FitSqlErrorForMessageBox(const wxString& error, const wxString& statement)
{
    const wxString queryLabel = "\n\n" + _("Query:") + " ";
    const wxString query = queryLabel + FitStatementForMessageBox(statement);
    // An engine's error text ends with the statement already; that copy is fitted the same way.
    wxString head;
    const wxString message =
        error.EndsWith(queryLabel + statement, &head) ? FitForMessageBox(head) + query : FitForMessageBox(error);
    return message + query;
}
