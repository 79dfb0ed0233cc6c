// What one action changed in one grid row, kept as small as the change itself. It holds only the other version of
// each changed cell (the old text while the action stands, the new one once it is undone), in a slot as large as
// the longer of the two, and swaps it with the row's cell on each undo and redo; likewise the row's colour, and the
// version the row was loaded with when the action replaced it.
#pragma once

#include "pages/RowImage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class PageGridTable;

class RowDelta
{
public:
    /// The change from before to after, for a row that is as after now; rows of the same table.
    static RowDelta Between(const RowImage& before, const RowImage& after);

    bool IsEmpty() const;
    /// Whether the action replaced the row's loaded version otherwise than by the first edit of a loaded row, which
    /// the grid repeats by itself on redo.
    bool ReplacesBase() const { return base != nullptr; }
    /// Puts the row back as it was before the change; the row must be as the change left it.
    void Undo(PageGridTable& table, int row);
    /// Makes the change again; the row must be as it was before the change.
    void Redo(PageGridTable& table, int row);

    /// The changed cells' slots and the row's other colour, for keeping them elsewhere (see Swap).
    const std::string& Slots() const { return slots; }
    std::int8_t OtherColour() const { return otherColour; }
    /// Swaps slots (as Slots gives them) and the colour with the row's cells and colour. towardsBefore tells undo from
    /// redo, for the copy the grid keeps of a loaded row from its first edit on.
    static void Swap(PageGridTable& table, int row, char* slots, size_t size, std::int8_t& colour, bool towardsBefore);
    /// The position after the slot that starts at position.
    static size_t SlotEnd(const char* slots, size_t position);
    /// A byte no slot starts with, for closing a run of slots kept without its size.
    static constexpr unsigned char END_OF_SLOTS = 0xFF;

private:
    void SwapAll(PageGridTable& table, int row, bool towardsBefore);

    std::string slots;
    std::int8_t otherColour = 0;
    bool colourChanged = false;
    // The other loaded version, only when the action replaced it.
    std::unique_ptr<std::optional<std::string>> base;
};
