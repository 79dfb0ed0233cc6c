// Result rows to packed grid rows.
#include "pages/GridLoadSink.h"

#include <cstring>

namespace
{
// Turns database result rows into packed grid rows. The constructor notes which database column
// name each grid column wants, and AddRow has MapColumns match those names to result positions
// before it feeds a RowBuilder one cell per grid column, left to right. Finished rows pile up in
// the sink until TakeRows moves them out.
const char NULL_TEXT[] = "NULL";
}

GridLoadSink::GridLoadSink(const std::map<int, PageColumn>& columnTable, int columnCount, int stage,
                           const wxString& stageTag, int colourIndex)
    : gridColumnNames(static_cast<size_t>(columnCount)), mapped(static_cast<size_t>(columnCount), false),
      sourceOf(static_cast<size_t>(columnCount), -1), stageColumn(stage), stageText(stageTag.utf8_string()),
      colour(colourIndex), builder(columnCount)
{
    for (const auto& [index, column] : columnTable)
    {
        if (index >= 0 && index < columnCount)
        {
            gridColumnNames[static_cast<size_t>(index)] = column.columnName.utf8_string();
            mapped[static_cast<size_t>(index)] = true;
        }
    }
}

void GridLoadSink::MapColumns(int count, char** names)
{
    // The match is kept between rows and redone only when the count or a name differs from the row
    // before.
    bool same = static_cast<int>(lastNames.size()) == count;
    for (int i = 0; same && i < count; ++i)
        same = lastNames[static_cast<size_t>(i)] == names[i];
    if (same)
        return;
    lastNames.assign(names, names + count);
    for (size_t col = 0; col < gridColumnNames.size(); ++col)
    {
        sourceOf[col] = -1;
        // Without this test, an unmapped column's empty name would match a result column with an
        // empty name.
        if (!mapped[col])
            continue;
        // The later of two equally named result columns wins.
        for (int i = 0; i < count; ++i)
        {
            if (gridColumnNames[col] == names[i])
                sourceOf[col] = i;
        }
    }
}

void GridLoadSink::AddRow(int count, char** values, char** names)
{
    MapColumns(count, names);
    for (size_t col = 0; col < sourceOf.size(); ++col)
    {
        // The stage column is tested first, so the tag wins even if that column is also mapped.
        if (static_cast<int>(col) == stageColumn)
            builder.Add(stageText);
        else if (sourceOf[col] >= 0)
        {
            // A database null becomes the text NULL, which keeps it apart from an empty string.
            const char* value = values[sourceOf[col]];
            builder.Add(value ? std::string_view(value) : std::string_view(NULL_TEXT));
        }
        else
            builder.Add({});
    }
    GridRowStore::Row row = builder.Take();
    row.colour = static_cast<std::int8_t>(colour);
    row.centred = true;
    rows.push_back(std::move(row));
}

std::vector<GridRowStore::Row> GridLoadSink::TakeRows()
{
    return std::move(rows);
}
