// Row deltas: the change between two versions of a row, undone and redone on the grid's table, without a window.
#include "pages/RowDelta.h"
#include "constants/GeneralConstants.h"
#include "pages/PageGridTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
// Six columns: four leading cells, then the key at index 4 and the only value at index 5. Packed
// writes its cells in this order, so the three constants and that list must change together.
constexpr int COLUMNS = 6;
constexpr int KEY = 4;
constexpr int FIRST_VALUE = 5;

// A compact description of a row for the case table; Image turns it into the form the grid's store
// uses.
struct RowVersion
{
    std::vector<std::string> cells; // Stage, then the key, then the value
    int colour;
    // The loaded version in the same three-cell form, or nullopt while the row keeps none.
    std::optional<std::vector<std::string>> base;
};

struct DeltaCase
{
    const char* name;
    RowVersion before;
    RowVersion after;
};

// Fills the cells that the cases leave out with blanks, as a packed row has to hold one cell for
// each column. The at() calls throw when a case gives fewer than three cells.
std::string Packed(const std::vector<std::string>& cells)
{
    // Indicator, Stage, Message, Controls, key, value
    const std::vector<std::string> row = {"", cells.at(0), "", "", cells.at(1), cells.at(2)};
    std::string packed;
    for (const auto& cell : row)
        GridRowStore::PackCell(packed, cell);
    return packed;
}

RowImage Image(const RowVersion& version)
{
    RowImage image;
    image.row.packed = Packed(version.cells);
    image.row.colour = static_cast<std::int8_t>(version.colour);
    if (version.base)
        image.base = Packed(*version.base);
    return image;
}

// The table as the page keeps it: a copy of a row with a key is kept on its first change of a value.
void PutRow(PageGridTable& table, const RowVersion& version)
{
    // Columns are appended only while the table has no rows, so that putting in another row would
    // not widen it.
    if (table.GetNumberRows() == 0)
        table.AppendCols(COLUMNS);
    table.Store().KeepBasesOnEdit(KEY, FIRST_VALUE);
    table.InsertRow(0, Image(version));
}

// Writes colour, cells and base as one line of text, so a single comparison covers the whole row
// and a failure shows what differs.
std::string Described(const RowImage& image)
{
    std::string text = "colour " + std::to_string(image.row.colour) + " base " + (image.base ? "kept" : "none") + ":";
    // UnpackCell moves the position on to the next cell, so the cells can only be read in column
    // order.
    size_t position = 0;
    for (int column = 0; column < COLUMNS; ++column)
        text += " [" + std::string(GridRowStore::UnpackCell(image.row.packed, position)) + "]";
    if (image.base)
    {
        // The base is a packed text of its own and is read from its start again.
        position = 0;
        text += " loaded";
        for (int column = 0; column < COLUMNS; ++column)
            text += " [" + std::string(GridRowStore::UnpackCell(*image.base, position)) + "]";
    }
    return text;
}

const std::string IDLE = STATUS_IDLE.utf8_string();
const std::string MODIFIED = STATUS_MODIFIED.utf8_string();
const std::string OBSOLETE = STATUS_OBSOLETE.utf8_string();
// The accented letter takes two bytes, so this text is 309 bytes long but 308 characters: lengths
// counted in characters would cut it short.
const std::string LONG_TEXT = "Fen\xC3\xAAtre " + std::string(300, 'x');

// Built from the strings above, so it has to stay below them: objects in one file are initialised
// in the order of their definition.
const DeltaCase CASES[] = {
    {"FirstEditOfALoadedRow", {{IDLE, "7", "Ann"}, 1, std::nullopt}, {{MODIFIED, "7", "Bob"}, 2, {{IDLE, "7", "Ann"}}}},
    {"LaterEditToALongerText",
     {{MODIFIED, "7", "Bob"}, 2, {{IDLE, "7", "Ann"}}},
     {{MODIFIED, "7", LONG_TEXT}, 2, {{IDLE, "7", "Ann"}}}},
    {"LongTextToAShortOne",
     {{MODIFIED, "7", LONG_TEXT}, 2, {{IDLE, "7", "Ann"}}},
     {{MODIFIED, "7", "x"}, 2, {{IDLE, "7", "Ann"}}}},
    {"EmptiedCellOfANewRow",
     {{STATUS_NEW.utf8_string(), "", "typed"}, 0, std::nullopt},
     {{STATUS_NEW.utf8_string(), "", ""}, 0, std::nullopt}},
    {"TagToOtherText", {{"odd tag", "7", "Ann"}, 7, std::nullopt}, {{MODIFIED, "7", "Ann"}, 2, std::nullopt}},
    {"StoredVersionTakenOver",
     {{OBSOLETE, "7", "mine"}, 3, {{IDLE, "7", "Ann"}}},
     {{IDLE, "7", "theirs"}, 1, std::nullopt}},
    {"StoredVersionBecomesTheBase",
     {{OBSOLETE, "7", "mine"}, 3, {{IDLE, "7", "Ann"}}},
     {{MODIFIED, "7", "mine"}, 2, {{IDLE, "7", "theirs"}}}},
};

class RowDeltaCases : public testing::TestWithParam<DeltaCase>
{
};

// GoogleTest finds this function through the namespace of DeltaCase and prints the name instead of
// the raw bytes of the struct.
void PrintTo(const DeltaCase& deltaCase, std::ostream* out)
{
    *out << deltaCase.name;
}
} // namespace

TEST_P(RowDeltaCases, UndoGivesTheRowBeforeAndRedoTheRowAfterAgainAndAgain)
{
    const DeltaCase& c = GetParam();
    PageGridTable table;
    // The table starts with the changed row, as it stands after an edit, so the first step can be
    // an undo.
    PutRow(table, c.after);
    RowDelta delta = RowDelta::Between(Image(c.before), table.CopyRow(0));
    ASSERT_FALSE(delta.IsEmpty());
    const std::string before = Described(Image(c.before));
    const std::string after = Described(Image(c.after));
    // Repeating the pair shows that neither direction uses up or alters what the other one needs.
    for (int round = 0; round < 3; ++round)
    {
        delta.Undo(table, 0);
        EXPECT_EQ(Described(table.CopyRow(0)), before) << "round " << round;
        delta.Redo(table, 0);
        EXPECT_EQ(Described(table.CopyRow(0)), after) << "round " << round;
    }
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(RowDelta, RowDeltaCases, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<DeltaCase>& param) { return std::string(param.param.name); });

TEST(RowDelta, KeepsOnlyTheChangedCellsOnce)
{
    const RowImage before = Image({{IDLE, "7", "Ann"}, 1, std::nullopt});
    const RowImage after = Image({{MODIFIED, "7", "Bobby"}, 2, {{IDLE, "7", "Ann"}}});
    // The key "7" is the same in both versions and takes no slot. "Bobby" is longer than "Ann", so
    // the value's slot has room for five bytes.
    const RowDelta delta = RowDelta::Between(before, after);
    // Stage as a tag (column and tag number), the value in a slot as large as the longer text (column, capacity,
    // length, text).
    EXPECT_EQ(delta.Slots().size(), 2u + 3u + 5u);
    // The base that appears with the first edit equals the row before it, and the delta does not
    // count that as a replaced base.
    EXPECT_FALSE(delta.ReplacesBase());
    EXPECT_TRUE(RowDelta::Between(before, before).IsEmpty());
}
