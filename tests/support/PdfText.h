// Test helper: what a command prints, and the text of a PDF file as poppler's pdftotext reads it.
#pragma once

#include <wx/string.h>

#include <string>

/// Standard output of a command line, as bytes.
std::string CommandOutput(const wxString& command);
/// The text of the PDF file, or of one page of it (from 1) when page is positive.
std::string PdfText(const wxString& path, int page = 0);
