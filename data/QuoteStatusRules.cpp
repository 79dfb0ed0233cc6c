// The stage of a quote from its stored Status, and the Status box's search conditions.
#include "data/QuoteStatusRules.h"

#include "constants/GeneralConstants.h"
#include "constants/QuoteStatus.h"
#include "data/SqlText.h"

namespace
{
// Derives the status to show from the stored text and builds the SQL conditions that search by it.
// Shown cleans the text with StageOf and then lets IsExpired compare the stamp with the cut-off;
// Condition puts the same split into SQL. Both get the cut-off from the caller, so rows and search
// agree only when given the same one.
const wxString NULL_TEXT = "NULL";

wxString Is(const wxString& status)
{
    return COLUMN_STATUS + " = " + SqlLiteral(status);
}

} // namespace

namespace QuoteStatusRules
{
// A status text that is not known here comes back trimmed but otherwise unchanged.
wxString StageOf(const wxString& stored)
{
    wxString stage = stored;
    stage.Trim(true).Trim(false);
    return stage.empty() || stage == NULL_TEXT ? QUOTE_STATUS_DRAFT : stage;
}

// Year-first, zero-padded text sorts like the dates it holds, so a plain text comparison is enough
// once the first ten characters have that shape. Against a cut-off that is a bare day, a stamp
// with a time on that same day is longer, sorts after it and has not expired.
bool StampExpired(std::string_view generatedStamp, std::string_view cutOff)
{
    if (generatedStamp.length() < 10)
        return false;
    for (size_t i = 0; i < 10; ++i)
    {
        const char c = generatedStamp[i];
        if (i == 4 || i == 7 ? c != '/' : (c < '0' || c > '9'))
            return false;
    }
    return generatedStamp < cutOff;
}

// Expects a stage already passed through StageOf, since the comparison is exact.
bool IsExpired(const wxString& stage, const wxString& generatedStamp, const wxString& cutOff)
{
    return stage == QUOTE_STATUS_SENT && StampExpired(generatedStamp.utf8_string(), cutOff.utf8_string());
}

wxString Shown(const wxString& stored, const wxString& generatedStamp, const wxString& cutOff)
{
    const wxString stage = StageOf(stored);
    return IsExpired(stage, generatedStamp, cutOff) ? QUOTE_STATUS_SENT_EXPIRED : stage;
}

wxString Condition(const wxString& choice, const wxString& cutOff)
{
    const wxString generated = COLUMN_DATETIME_GENERATED;
    if (choice == QUOTE_STATUS_DRAFT)
        return "(" + COLUMN_STATUS + " IS NULL OR TRIM(" + COLUMN_STATUS + ") = '' OR " + Is(QUOTE_STATUS_DRAFT) + ")";
    // A NULL stamp never satisfies this comparison in SQL, which is why the sent condition has to
    // name it explicitly.
    if (choice == QUOTE_FILTER_EXPIRED)
        return "(" + Is(QUOTE_STATUS_SENT) + " AND " + generated + " < " + SqlLiteral(cutOff) + ")";
    // A sent quote without a readable stamp cannot run out, as in the grid.
    if (choice == QUOTE_STATUS_SENT)
        return "(" + Is(QUOTE_STATUS_SENT) + " AND (" + generated + " IS NULL OR " + generated +
               " >= " + SqlLiteral(cutOff) + "))";
    if (choice == QUOTE_STATUS_ACCEPTED || choice == QUOTE_STATUS_DECLINED)
        return Is(choice);
    // Other choices yield empty text, meaning no condition.
    return wxString();
}
} // namespace QuoteStatusRules
