// tessaly-bench --copy-to-server: the copy of a quote file to a server, next to psql's \copy of the same tables.
#pragma once

#include <wx/string.h>

namespace CopyBench
{
/// Copies the file's quotes into a fresh database of the server with tessaly-init, and the same quotes exported
/// as CSV into another with psql's \copy; prints the time and peak memory of each.
void Run(const wxString& file, const wxString& serverConnection, const wxString& workFolder);
} // namespace CopyBench
