// The lines of a quote document as its pages show them: the text of every column, the description wrapped to its
// column, and the height each line takes on paper.
#pragma once

#include "documents/QuoteDocument.h"
#include "documents/ReaderLocale.h"

#include <wx/string.h>

#include <vector>

class DocumentRows
{
public:
    /// A description longer than this many lines ends the last one with an ellipsis.
    static constexpr size_t MAX_DESCRIPTION_LINES = 12;

    struct Row
    {
        wxString position;
        std::vector<wxString> description;
        wxString quantity;
        wxString unitPrice;
        wxString amount;
        int height = 0;
    };

    /// Sizes of a line in tenths of a millimetre: the description is wrapped to descriptionWidth in the font of
    /// textHeight; a line of one text line takes rowHeight, each further text line textHeight more.
    struct Metrics
    {
        int descriptionWidth;
        int textHeight;
        int rowHeight;
    };

    /// The rows of the document's lines, with money in the reader's conventions and the shop's currency.
    static std::vector<Row> LayOut(const QuoteDocument& document, const ReaderLocale& locale, const wxString& currency,
                                   const Metrics& metrics);
};
