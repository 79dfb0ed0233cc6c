// The benchmark's working database: a temporary copy of a given file or a fresh file of generated quotes.
#pragma once

#include <wx/string.h>

#include <memory>
#include <vector>

class DataStore;

namespace BenchDatabase
{
/// Copies the quote database at source to target; the source is only read.
void Copy(const wxString& source, const wxString& target);
/// Creates an empty database with the program's schema.
void Create(const wxString& path);
/// Adds count generated quotes: varied names and customers, every material and size with its price, valid stamps.
/// prices holds one price per material and size, material-major in the order of the shared lists.
void Generate(const wxString& path, long count, const std::vector<wxString>& prices);
/// Gives every quote perQuote further positions: lines of the price list with quantities 1 to 4, and as the last a
/// free line (fitting or delivery, or a discount); then sets every quote's Total, as the program's writes do.
void GeneratePositions(const wxString& path, long perQuote, const std::vector<wxString>& prices);
/// Gives the quotes without a status one of every stage in turn: accepted, declined, sent, draft and none.
void SetStatuses(const wxString& path);
/// Copies the quotes of the file at path to the empty server database, which every later call then uses.
void MoveToServer(const wxString& path, const wxString& connection);
/// Number of quotes, optionally only those meeting an SQL condition.
long CountQuotes(const wxString& path, const wxString& condition = wxString());
/// Number of further positions, optionally only those meeting an SQL condition.
long CountPositions(const wxString& path, const wxString& condition = wxString());
/// The key of the quote at offset in key order.
wxString QuoteKeyAt(const wxString& path, long offset);
/// A data store on the benchmark's quotes: the file, or the server once they were moved there.
std::unique_ptr<DataStore> OpenStore(const wxString& path);
} // namespace BenchDatabase
