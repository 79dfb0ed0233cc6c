/*
 * Runs a shell command through a pipe and collects its output, which is also how the text of a PDF
 * is obtained.
 */
#include "support/PdfText.h"

#include <cstdio>

std::string CommandOutput(const wxString& command)
{
    std::string output;
    FILE* pipe = popen(command.utf8_string().c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    size_t count = 0;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, count);
    pclose(pipe);
    return output;
}

std::string PdfText(const wxString& path, int page)
{
    // Page 2 gives "-f 2 -l 2 ", first and last page alike; 0 leaves the range out.
    const wxString pages = page > 0 ? wxString::Format("-f %d -l %d ", page, page) : wxString();
    return CommandOutput("pdftotext -enc UTF-8 " + pages + "'" + path + "' -");
}
