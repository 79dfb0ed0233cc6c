// The table of row states.
#include "pages/RowStateTable.h"

#include "constants/GeneralConstants.h"
#include "data/TextUtil.h"

#include <array>

namespace
{
using Deletion = RowDeletion;

// The numbered states in the order of the tags' leading numbers, which select the colour, then the states known by
// their whole tag; the last row is any other text.
// clang-format off
const std::array<RowState, RowStateTable::COLOUR_COUNT> STATES = {{
    //  tag                  colour               unsaved write  on Delete                       stored print  edit   revert
    {&STATUS_NEW,         &COLOUR_NEW,         true,  true,  Deletion::Keep,                 false, false, false, false},
    {&STATUS_IDLE,        &COLOUR_IDLE,        false, false, Deletion::DeleteStored,         true,  true,  true,  false},
    {&STATUS_MODIFIED,    &COLOUR_MODIFIED,    true,  true,  Deletion::Keep,                 false, false, true,  true},
    {&STATUS_OBSOLETE,    &COLOUR_OBSOLETE,    true,  false, Deletion::Keep,                 false, false, false, true},
    {&STATUS_ERROR,       &COLOUR_ERROR,       true,  true,  Deletion::Keep,                 false, false, true,  true},
    {&STATUS_SAVED,       &COLOUR_SAVED,       false, false, Deletion::DeleteStored,         true,  true,  true,  false},
    {&STATUS_TO_BE_SAVED, &COLOUR_TO_BE_SAVED, false, false, Deletion::Keep,                 false, false, true,  false},
    {&STATUS_READ_ONLY,   &COLOUR_READ_ONLY,   false, false, Deletion::Never,                false, false, false, false},
    {nullptr,             &COLOUR_DEFAULT,     false, false, Deletion::Keep,                 false, false, true,  false},
}};
// clang-format on

const RowState& OtherText()
{
    return STATES.back();
}
} // namespace

const RowState& RowStateTable::Of(const wxString& tag)
{
    for (const RowState& state : STATES)
    {
        if (state.tag && *state.tag == tag)
            return state;
    }
    return OtherText();
}

int RowStateTable::ColourIndexOfTag(const wxString& tag)
{
    const long number = LeadingInteger(tag);
    if (number >= 0 && number < NUMBERED_STATES)
        return static_cast<int>(number);
    // The states after the numbered ones are known by their whole tag; "7" alone is any other text.
    for (int index = NUMBERED_STATES; index < COLOUR_COUNT - 1; ++index)
    {
        if (*STATES[static_cast<size_t>(index)].tag == tag)
            return index;
    }
    return COLOUR_COUNT - 1;
}

const wxColour& RowStateTable::Colour(int colourIndex)
{
    return *STATES.at(static_cast<size_t>(colourIndex)).colour;
}

std::vector<std::string> RowStateTable::Utf8TagsWhere(bool RowState::*column)
{
    std::vector<std::string> tags;
    for (const RowState& state : STATES)
    {
        if (state.tag && state.*column)
            tags.push_back(state.tag->utf8_string());
    }
    return tags;
}
