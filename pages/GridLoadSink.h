// Builds grid rows straight from the engine's result rows, without an intermediate copy per value.
#pragma once

#include "data/RowSink.h"
#include "pages/GridRowStore.h"
#include "pages/PageTypes.h"

#include <map>
#include <string>
#include <vector>

class GridLoadSink : public RowSink
{
public:
    /// Rows get each mapped column's value (or empty text), the given Stage tag, colour and centring.
    GridLoadSink(const std::map<int, PageColumn>& columnTable, int columnCount, int stageColumn,
                 const wxString& stage, int colourIndex);

    void AddRow(int count, char** values, char** names) override;

    /// The rows in arrival order; the sink is empty afterwards.
    std::vector<GridRowStore::Row> TakeRows();

private:
    void MapColumns(int count, char** names);

    std::vector<std::string> gridColumnNames; // UTF-8 database column per grid column; empty if none
    std::vector<bool> mapped;
    std::vector<int> sourceOf; // result column feeding each grid column, -1 for none
    std::vector<std::string> lastNames;
    int stageColumn;
    std::string stageText;
    int colour;
    GridRowStore::RowBuilder builder;
    std::vector<GridRowStore::Row> rows;
};
