// The lines of a quote document as its pages show them: the columns sized to what they hold, the text of every cell
// wrapped to its column, and the division of a line that is too long for one page.
#pragma once

#include "documents/QuoteDocument.h"
#include "documents/ReaderLocale.h"

#include <wx/string.h>

#include <array>
#include <vector>

class DocumentRows
{
public:
    enum Column
    {
        POSITION,
        DESCRIPTION,
        QUANTITY,
        UNIT_PRICE,
        AMOUNT,
        COLUMN_COUNT
    };

    /// Text lines per column; a cell's lines stand under each other, beside those of the other cells.
    using Cells = std::array<std::vector<wxString>, COLUMN_COUNT>;

    struct Row
    {
        Cells cells;
        /// The most lines any of its cells has; at least one.
        size_t LineCount() const;
    };

    /// Sizes in tenths of a millimetre: the width between the margins, the gap between columns, and the line
    /// heights of the cells' and the headings' fonts.
    struct Metrics
    {
        int width;
        int gap;
        int textHeight;
        int headingHeight;
    };

    struct Table
    {
        /// The column headings, wrapped like the cells.
        Cells headings;
        std::array<int, COLUMN_COUNT> widths{};
        std::vector<Row> rows;
    };

    /// The document's lines with money in the reader's conventions and the shop's currency. The position and the
    /// figures get the room their widest text or heading needs and the description the rest, at least
    /// MIN_DESCRIPTION_PERCENT of the width; figures that leave less wrap in their columns too.
    static Table LayOut(const QuoteDocument& document, const ReaderLocale& locale, const wxString& currency,
                        const Metrics& metrics);

    /// The row's first lines, and in rest the lines after them.
    static Row Split(const Row& row, size_t lines, Row& rest);

    static constexpr int MIN_DESCRIPTION_PERCENT = 40;
};
