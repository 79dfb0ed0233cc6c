// Learns the page's price of every material and size by asking the page itself, so generated quotes carry the
// prices the program would give them without the benchmark keeping its own price list.
#pragma once

#include <wx/string.h>

#include <vector>

class MessageBoxRecorder;
class PageDriver;

/// One price per material and size, material-major in the order of the shared lists. Leaves the grid empty.
std::vector<wxString> ProbePrices(PageDriver& driver, MessageBoxRecorder& boxes);
