// Everything the grid keeps of one row: its cells, colour and centring, its base, and its own cell attributes.
#pragma once

#include "pages/GridRowStore.h"

#include <wx/grid.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct RowImage
{
    GridRowStore::Row row;           // without its side key, which a row gets again where it is put back
    std::optional<std::string> base; // the version the row was loaded with, when it keeps one apart
    std::vector<std::pair<int, wxGridCellAttrPtr>> cellAttrs;
};
