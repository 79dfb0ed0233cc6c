// Write conflicts between two users of one database file: detection, the conflict dialog and each of its choices.
#include "app/DialogConflict.h"
#include "support/QuotesPageFixture.h"
#include "support/RowColours.h"

#include <wx/button.h>
#include <wx/frame.h>

#include <algorithm>

namespace
{
const wxString LOADED_STAMP = "2024/01/01 10:00:00";
const wxString THEIR_STAMP = "2024/01/01 10:00:07";
const wxString CONFLICT_BOX = "Another user changed these quotes after you loaded them; they were not saved:\n";
const wxString CONFLICT_LINE = ") Double-click its ID to compare and choose.\n";

// The page is one user; the test database's own DataStore on the same file is the other.
class WriteConflict : public QuotesPageFixture
{
protected:
    // One quote "Q" for "C", loaded and given a new Customer by this user, while the other user renames it; the save
    // finds the conflict.
    void SaveIntoAConflict()
    {
        CreatePage();
        key = db->AddQuote("Q", "C", "Wood", "S", "10", LOADED_STAMP);
        Click(wxID_FIND);
        Edit(0, CUSTOMER, "mine");
        OtherUser("UPDATE Quotes SET Name = 'theirs', DateTimeUpdated = '" + THEIR_STAMP + "'");
        Click(wxID_SAVE);
        ASSERT_EQ(Stage(0), "3-OBSOLETE-");
        // The save says that it did not store the row.
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().caption, "Write conflict");
        EXPECT_EQ(boxes.Last().message, CONFLICT_BOX + "(Row: 0" + CONFLICT_LINE);
        EXPECT_EQ(boxes.Last().style & (wxOK | wxICON_WARNING), wxOK | wxICON_WARNING);
        boxes.Clear();
    }

    /// Like SaveIntoAConflict, but the other user deletes the quote before the save, which finds it gone. A second
    /// quote "other" (row 1) keeps the deleted key from being given out again.
    void SaveAfterItWasDeleted()
    {
        CreatePage();
        db->AddQuote("other", "D", "Metal", "M", "40");
        key = db->AddQuote("Q", "C", "Wood", "S", "10", LOADED_STAMP);
        Click(wxID_FIND);
        Edit(0, CUSTOMER, "mine");
        OtherUser("DELETE FROM Quotes");
        Click(wxID_SAVE);
        ASSERT_EQ(Stage(0), "4-ERROR-");
        ASSERT_EQ(Cell(0, MESSAGE), "ID not found in database.");
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().message, "These rows were not saved:\n\n(Row: 0) ID not found in database.");
        boxes.Clear();
    }

    void OtherUser(const wxString& statement) { db->Query(statement + " WHERE QID = " + wxString::Format("%ld", key)); }

    QueryRow Stored() { return db->Query("SELECT * FROM Quotes WHERE QID = " + wxString::Format("%ld", key)).at(0); }

    void DoubleClick(int row, int column)
    {
        wxGridEvent event(Grid()->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, Grid(), row, column);
        Grid()->GetEventHandler()->ProcessEvent(event);
    }

    /// Opens the dialog on the row's ID, as the user does, and answers it with the choice's button.
    void Choose(ConflictChoice choice, int row = 0)
    {
        boxes.Clear();
        boxes.QueueAnswer(DialogConflict::ButtonId(choice));
        DoubleClick(row, QID);
        ASSERT_EQ(boxes.Count(), 1u);
        ASSERT_EQ(boxes.Last().caption, "Write conflict");
    }

    long key = 0;
};

// Four labels per field: its name, then the user's version, the stored one and the loaded one.
std::vector<wxString> FieldLine(const RecordedBox& box, const wxString& field)
{
    const auto found = std::find(box.labels.begin(), box.labels.end(), field);
    if (box.labels.end() - found < 4)
        return {};
    return std::vector<wxString>(found + 1, found + 4);
}
} // namespace

TEST_F(WriteConflict, DialogShowsTheThreeVersionsAndChangesNothingOnCancel)
{
    SaveIntoAConflict();
    // The stored version is read when the dialog opens, and shown as typed.
    OtherUser("UPDATE Quotes SET Customer = 'C & D'");
    Choose(ConflictChoice::Cancel);
    const RecordedBox& dialog = boxes.Last();
    for (const wxString label : {"Your version", "Stored now", "When you loaded it", "Keep mine", "Take theirs"})
        EXPECT_TRUE(dialog.HasLabel(label)) << label;
    EXPECT_FALSE(dialog.HasLabel("Discard mine"));
    // Enter alone overwrites nobody's work.
    EXPECT_EQ(dialog.defaultButton, wxID_CANCEL);
    EXPECT_EQ(FieldLine(dialog, "Name"), (std::vector<wxString>{"Q", "theirs", "Q"}));
    EXPECT_EQ(FieldLine(dialog, "Customer"), (std::vector<wxString>{"mine", "C & D", "C"}));
    EXPECT_EQ(FieldLine(dialog, "Price"), (std::vector<wxString>{"10", "10", "10"}));
    EXPECT_EQ(FieldLine(dialog, "Updated"), (std::vector<wxString>{LOADED_STAMP, THEIR_STAMP, LOADED_STAMP}));
    EXPECT_EQ(dialog.highlighted, (std::vector<wxString>{"Q", "theirs", "mine", "C & D", LOADED_STAMP, THEIR_STAMP}));

    EXPECT_EQ(Stage(0), "3-OBSOLETE-");
    EXPECT_EQ(Cell(0, CUSTOMER), "mine");
    EXPECT_EQ(Cell(0, NAME), "Q");
    EXPECT_EQ(Stored().at("Name"), "theirs");
}

TEST_F(WriteConflict, KeepMineWritesTheUsersVersionOverTheOtherChangeOnTheNextSave)
{
    SaveIntoAConflict();
    Choose(ConflictChoice::KeepMine);
    EXPECT_EQ(Stage(0), "2-MODIFIED-");
    EXPECT_TRUE(RowHasColour(0, rgb::MODIFIED_ROW));
    EXPECT_EQ(Cell(0, CUSTOMER), "mine");
    EXPECT_EQ(Cell(0, UPDATED), THEIR_STAMP);
    Click(wxID_SAVE);
    EXPECT_EQ(Stage(0), "5-SAVED-");
    EXPECT_EQ(boxes.Count(), 1u);
    const QueryRow stored = Stored();
    EXPECT_EQ(stored.at("Name"), "Q");
    EXPECT_EQ(stored.at("Customer"), "mine");
    EXPECT_NE(stored.at("DateTimeUpdated"), THEIR_STAMP);
}

TEST_F(WriteConflict, KeepMineStillDetectsAThirdChange)
{
    SaveIntoAConflict();
    Choose(ConflictChoice::KeepMine);
    OtherUser("UPDATE Quotes SET Size = 'M', Price = '30'");
    Click(wxID_SAVE);
    EXPECT_EQ(Stage(0), "3-OBSOLETE-");
    EXPECT_EQ(Stored().at("Size"), "M");
    EXPECT_EQ(Stored().at("Customer"), "C");
}

// This user changed Customer, the other user Name: both changes can stand, and that is what Enter chooses.
TEST_F(WriteConflict, KeepBothChangesTakesTheirFieldsKeepsMineAndSavesTheMerge)
{
    SaveIntoAConflict();
    Choose(ConflictChoice::KeepBoth);
    const RecordedBox& dialog = boxes.Last();
    EXPECT_TRUE(dialog.HasLabel("Keep both changes"));
    EXPECT_FALSE(dialog.HasLabel("Changed by both"));
    EXPECT_EQ(Stage(0), "2-MODIFIED-");
    EXPECT_TRUE(RowHasColour(0, rgb::MODIFIED_ROW));
    EXPECT_EQ(Cell(0, NAME), "theirs");
    EXPECT_EQ(Cell(0, CUSTOMER), "mine");
    EXPECT_EQ(Cell(0, UPDATED), THEIR_STAMP);
    Click(wxID_SAVE);
    EXPECT_EQ(Stage(0), "5-SAVED-");
    EXPECT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(Stored().at("Name"), "theirs");
    EXPECT_EQ(Stored().at("Customer"), "mine");
    EXPECT_NE(Stored().at("DateTimeUpdated"), THEIR_STAMP);
}

// The price follows material and size, whoever changed them: the other user's Metal with this user's M is 40.
TEST_F(WriteConflict, KeepBothChangesDerivesThePriceOfTheMerge)
{
    CreatePage();
    key = db->AddQuote("Q", "C", "Wood", "S", "10", LOADED_STAMP);
    Click(wxID_FIND);
    Edit(0, SIZE, "M");
    OtherUser("UPDATE Quotes SET Material = 'Metal', Price = '20', DateTimeUpdated = '" + THEIR_STAMP + "'");
    Click(wxID_SAVE);
    ASSERT_EQ(Stage(0), "3-OBSOLETE-");
    Choose(ConflictChoice::KeepBoth);
    EXPECT_EQ(Cell(0, MATERIAL), "Metal");
    EXPECT_EQ(Cell(0, SIZE), "M");
    EXPECT_EQ(Cell(0, PRICE), "40");
    Click(wxID_SAVE);
    EXPECT_EQ(Stage(0), "5-SAVED-");
    EXPECT_EQ(Stored().at("Price"), "40");
    // A third change after the merge is still noticed.
    Edit(0, NAME, "again");
    OtherUser("UPDATE Quotes SET Customer = 'third'");
    Click(wxID_SAVE);
    EXPECT_EQ(Stage(0), "3-OBSOLETE-");
}

// Both changed Customer: only one can stand, so the merge is not offered and the field says why.
TEST_F(WriteConflict, OverlappingChangesOfferNoMergeAndMarkTheField)
{
    SaveIntoAConflict();
    OtherUser("UPDATE Quotes SET Customer = 'theirs too'");
    for (const ConflictChoice choice : {ConflictChoice::Cancel, ConflictChoice::KeepBoth})
    {
        Choose(choice);
        const RecordedBox& dialog = boxes.Last();
        EXPECT_FALSE(dialog.HasLabel("Keep both changes"));
        EXPECT_TRUE(dialog.HasLabel("Keep mine"));
        const auto marked = std::find(dialog.labels.begin(), dialog.labels.end(), "Changed by both");
        ASSERT_NE(marked, dialog.labels.end());
        EXPECT_EQ(*(marked - 4), "Customer");
        EXPECT_EQ(std::count(dialog.labels.begin(), dialog.labels.end(), "Changed by both"), 1);
        EXPECT_EQ(Stage(0), "3-OBSOLETE-");
        EXPECT_EQ(Cell(0, NAME), "Q");
        EXPECT_EQ(Cell(0, CUSTOMER), "mine");
    }
}

TEST(DialogConflictButtons, EnterKeepsBothOnlyWhenBothCanStandAndOtherwiseCancels)
{
    ConflictVersions disjoint;
    disjoint.fields = {{"Name", "Q", "theirs", "Q"}, {"Customer", "mine", "C", "C"}};
    ConflictVersions overlapping = disjoint;
    overlapping.fields[1].stored = "theirs too";
    ConflictVersions sameChange = disjoint;
    sameChange.fields[1].stored = "mine";
    ConflictVersions derivedOnly = disjoint;
    derivedOnly.fields.push_back({"Price", "30", "20", "10"});
    derivedOnly.fields.back().mergeable = false;
    ConflictVersions deleted = disjoint;
    deleted.deleted = true;
    const struct
    {
        const ConflictVersions& versions;
        bool keepBoth;
    } cases[] = {{disjoint, true}, {overlapping, false}, {sameChange, true}, {derivedOnly, true}, {deleted, false}};
    auto* parent = new wxFrame(nullptr, wxID_ANY, "parent");
    for (const auto& c : cases)
    {
        DialogConflict dialog(parent, c.versions);
        EXPECT_EQ(dialog.FindWindow(DialogConflict::ButtonId(ConflictChoice::KeepBoth)) != nullptr, c.keepBoth);
        auto* byDefault = dynamic_cast<wxButton*>(dialog.GetDefaultItem());
        ASSERT_NE(byDefault, nullptr);
        EXPECT_EQ(byDefault->GetId(),
                  DialogConflict::ButtonId(c.keepBoth ? ConflictChoice::KeepBoth : ConflictChoice::Cancel));
    }
    parent->Destroy();
}

TEST_F(WriteConflict, TakeTheirsShowsTheStoredVersionAsAnUntouchedRow)
{
    SaveIntoAConflict();
    Choose(ConflictChoice::TakeTheirs);
    EXPECT_EQ(Stage(0), "1-IDLE-");
    EXPECT_TRUE(RowHasColour(0, rgb::IDLE_ROW));
    EXPECT_EQ(Cell(0, NAME), "theirs");
    EXPECT_EQ(Cell(0, CUSTOMER), "C");
    EXPECT_EQ(Cell(0, UPDATED), THEIR_STAMP);
    EXPECT_TRUE(page->UnsavedRows().empty());
    // Edited again, the row is saved against the version it now shows.
    Edit(0, SIZE, "L");
    Click(wxID_SAVE);
    EXPECT_EQ(Stage(0), "5-SAVED-");
    EXPECT_EQ(Stored().at("Name"), "theirs");
    EXPECT_EQ(Stored().at("Price"), "50");
}

TEST_F(WriteConflict, ChangeStoredWithinTheSameSecondIsDetected)
{
    CreatePage();
    key = db->AddQuote("Q", "C", "Wood", "S", "10", LOADED_STAMP);
    Click(wxID_FIND);
    Edit(0, NAME, "mine");
    OtherUser("UPDATE Quotes SET Customer = 'theirs'"); // stamps untouched, as within one second
    Click(wxID_SAVE);
    EXPECT_EQ(Stage(0), "3-OBSOLETE-");
    EXPECT_EQ(Stored().at("Customer"), "theirs");
    EXPECT_EQ(Stored().at("Name"), "Q");
}

TEST_F(WriteConflict, EditsOnAnObsoleteRowAreKeptAndCountAsUnsavedUntilResolved)
{
    SaveIntoAConflict();
    Edit(0, SIZE, "L");
    EXPECT_EQ(Stage(0), "3-OBSOLETE-");
    EXPECT_EQ(Cell(0, PRICE), "50");
    Click(wxID_SAVE);
    EXPECT_EQ(Stage(0), "3-OBSOLETE-");
    EXPECT_EQ(Stored().at("Size"), "S");
    EXPECT_EQ(page->UnsavedRows(), std::vector<int>{0});
    Click(wxID_FIND); // the question is answered No
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, "Are you sure?");
    EXPECT_EQ(Cell(0, SIZE), "L");

    Choose(ConflictChoice::KeepMine);
    EXPECT_EQ(FieldLine(boxes.Last(), "Size"), (std::vector<wxString>{"L", "S", "S"}));
    Click(wxID_SAVE);
    EXPECT_EQ(Stage(0), "5-SAVED-");
    EXPECT_EQ(Stored().at("Size"), "L");
    EXPECT_EQ(Stored().at("Price"), "50");
    EXPECT_EQ(Stored().at("Customer"), "mine");
}

namespace
{
struct DeletedCase
{
    const char* name;
    ConflictChoice choice;
    int rowsAfter;
    long quotesAfterSave;
    bool goneBeforeTheSave; // else the quote was changed, then deleted
};

class WriteConflictDeleted : public WriteConflict, public testing::WithParamInterface<DeletedCase>
{
};
} // namespace

// A second, untouched quote below shows that only the conflicting row is affected.
TEST_P(WriteConflictDeleted, ChoiceForAQuoteTheOtherUserDeleted)
{
    if (GetParam().goneBeforeTheSave)
    {
        SaveAfterItWasDeleted();
    }
    else
    {
        SaveIntoAConflict();
        db->AddQuote("other", "D", "Metal", "M", "40");
        OtherUser("DELETE FROM Quotes");
    }
    const wxString stage = Stage(0);
    Choose(GetParam().choice);
    const RecordedBox& dialog = boxes.Last();
    EXPECT_TRUE(dialog.HasLabel("Deleted by another user"));
    EXPECT_TRUE(dialog.HasLabel("Save mine as a new quote"));
    EXPECT_TRUE(dialog.HasLabel("Discard mine"));
    EXPECT_FALSE(dialog.HasLabel("Keep mine"));
    EXPECT_EQ(FieldLine(dialog, "Customer").at(0), "mine");
    EXPECT_EQ(dialog.highlighted, std::vector<wxString>{"Deleted by another user"});
    EXPECT_EQ(dialog.defaultButton, wxID_CANCEL);

    EXPECT_EQ(Rows(), GetParam().rowsAfter);
    if (GetParam().choice == ConflictChoice::Cancel)
    {
        EXPECT_EQ(Stage(0), stage);
    }
    Click(wxID_SAVE);
    EXPECT_EQ(db->CountQuotes(), GetParam().quotesAfterSave);
    if (GetParam().choice != ConflictChoice::SaveAsNew)
        return;
    EXPECT_EQ(Stage(0), "5-SAVED-");
    EXPECT_EQ(Cell(0, CUSTOMER), "mine");
    EXPECT_EQ(Cell(0, NAME), "Q");
    // The file gives out the highest key again once its quote is gone, so only a key above another is a new one.
    if (!GetParam().goneBeforeTheSave)
    {
        EXPECT_NE(Cell(0, QID), wxString::Format("%ld", key));
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, WriteConflictDeleted,
                         testing::Values(DeletedCase{"SaveMineAsNew", ConflictChoice::SaveAsNew, 1, 2, false},
                                         DeletedCase{"DiscardMine", ConflictChoice::DiscardMine, 0, 1, false},
                                         DeletedCase{"Cancel", ConflictChoice::Cancel, 1, 1, false},
                                         DeletedCase{"GoneBeforeTheSaveSaveMineAsNew", ConflictChoice::SaveAsNew, 2,
                                                     2, true},
                                         DeletedCase{"GoneBeforeTheSaveDiscardMine", ConflictChoice::DiscardMine, 1,
                                                     1, true},
                                         DeletedCase{"GoneBeforeTheSaveCancel", ConflictChoice::Cancel, 2, 1, true}),
                         [](const testing::TestParamInfo<DeletedCase>& param)
                         { return std::string(param.param.name); });

TEST_F(WriteConflict, SaveMineAsNewMakesTheRowNew)
{
    SaveIntoAConflict();
    OtherUser("DELETE FROM Quotes");
    Choose(ConflictChoice::SaveAsNew);
    EXPECT_EQ(Stage(0), "0-NEW-");
    EXPECT_TRUE(RowHasColour(0, rgb::NEW_ROW));
    for (const int column : {QID, GENERATED, UPDATED})
        EXPECT_EQ(Cell(0, column), "") << column;
    EXPECT_EQ(Cell(0, CUSTOMER), "mine");
    // The stage is the user's, like the other fields; a quote without one is saved as a draft.
    EXPECT_EQ(page->ShownStatus(0), "Draft");
}

// Only a read-only cell of an obsolete row opens the dialog; the menu command finds the selected obsolete row.
TEST_F(WriteConflict, DialogOpensFromTheKeyAndStampsOfAnObsoleteRowOrTheMenuCommand)
{
    SaveIntoAConflict();
    db->AddQuote("idle", "D", "Metal", "M", "40");
    SearchDiscardingUnsaved();
    ASSERT_EQ(Rows(), 2);
    Edit(1, CUSTOMER, "mine");
    OtherUser("UPDATE Quotes SET Name = 'again'");
    Click(wxID_SAVE);
    ASSERT_EQ(Stage(1), "3-OBSOLETE-");
    ASSERT_EQ(Stage(0), "1-IDLE-");
    const struct
    {
        int row;
        int column;
        size_t dialogs;
    } cases[] = {{1, QID, 1}, {1, GENERATED, 1}, {1, UPDATED, 1}, {1, NAME, 0}, {1, PRICE, 0}, {0, QID, 0}};
    for (const auto& click : cases)
    {
        boxes.Clear();
        DoubleClick(click.row, click.column);
        EXPECT_EQ(boxes.Count(), click.dialogs) << click.row << "," << click.column;
    }
    boxes.Clear();
    SelectRows({1});
    wxCommandEvent command;
    page->OnResolveConflict(command);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, "Write conflict");
    EXPECT_EQ(Stage(1), "3-OBSOLETE-");
}

// A row whose quote was gone when it was saved is no dead end: its ID and the menu command open the dialog, and
// Delete takes it out of the grid without touching the database.
TEST_F(WriteConflict, RowWhoseQuoteWasDeletedReachesTheDialogAndLeavesOnDelete)
{
    SaveAfterItWasDeleted();
    SelectRows({0});
    Grid()->SetGridCursor(0, QID);
    boxes.QueueAnswer(DialogConflict::ButtonId(ConflictChoice::Cancel));
    wxCommandEvent command;
    page->OnResolveConflict(command);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_TRUE(boxes.Last().HasLabel("Deleted by another user"));
    EXPECT_EQ(Stage(0), "4-ERROR-");
    // Like an obsolete row, it opens the dialog only from its key and stamps.
    boxes.Clear();
    DoubleClick(0, NAME);
    EXPECT_EQ(boxes.Count(), 0u);

    db->Query(target->RefuseDeletes("nothing may be deleted"));
    boxes.QueueAnswer(wxID_YES);
    Click(wxID_DELETE);
    ASSERT_EQ(boxes.Count(), 1u) << boxes.Last().message;
    EXPECT_EQ(boxes.Last().caption, "Are you sure?");
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, NAME), "other");
    EXPECT_EQ(db->CountQuotes(), 1);
}

// Rows that turn obsolete in one save are listed in one box, top to bottom, and selected with the first in view.
TEST_F(WriteConflict, OneBoxListsEveryRowTheSaveFoundChangedAndSelectsThem)
{
    CreatePage();
    for (int i = 0; i < 60; ++i)
        db->AddQuote(wxString::Format("Q%d", i), "C", "Wood", "S", "10", LOADED_STAMP);
    Click(wxID_FIND); // row r holds key 60 - r
    for (const int row : {3, 45, 50})
        Edit(row, CUSTOMER, "mine");
    Edit(10, CUSTOMER, "saved fine");
    db->Query("UPDATE Quotes SET Name = 'theirs' WHERE QID IN (57, 15, 10)");
    Grid()->MakeCellVisible(59, NAME);
    ASSERT_FALSE(Grid()->IsVisible(3, QID));
    Click(wxID_SAVE);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, "Write conflict");
    EXPECT_EQ(boxes.Last().message,
              CONFLICT_BOX + "(Row: 3" + CONFLICT_LINE + "(Row: 45" + CONFLICT_LINE + "(Row: 50" + CONFLICT_LINE);
    EXPECT_EQ(Stage(10), "5-SAVED-");
    EXPECT_EQ(SelectedRows(), (std::vector<int>{3, 45, 50}));
    EXPECT_TRUE(Grid()->IsVisible(3, QID));
}

namespace
{
struct HighlightCase
{
    const char* name;
    int column;            // the cell this user edits
    const char* mine;      // and the value typed into it
    const char* theirs;    // the other user's change, an SQL assignment list
    std::vector<wxString> highlighted; // the values the dialog highlights, line by line: yours, then stored
    bool savedFirst = false;           // the quote's Customer was changed to "saved" and saved before
};

void PrintTo(const HighlightCase& c, std::ostream* out)
{
    *out << c.name;
}

class ConflictHighlight : public WriteConflict, public testing::WithParamInterface<HighlightCase>
{
public:
    using WriteConflict::CUSTOMER;
    using WriteConflict::NAME;
    using WriteConflict::SIZE;
};
} // namespace

// Highlighted are exactly the fields whose stored value differs from the user's, not the ones the user edited.
TEST_P(ConflictHighlight, WhereYoursAndStoredDiffer)
{
    const HighlightCase& c = GetParam();
    CreatePage();
    key = db->AddQuote("Q", "C", "Wood", "S", "10", LOADED_STAMP);
    Click(wxID_FIND);
    if (c.savedFirst)
    {
        Edit(0, CUSTOMER, "saved");
        Click(wxID_SAVE);
        ASSERT_EQ(Stage(0), "5-SAVED-");
    }
    Edit(0, c.column, c.mine);
    OtherUser(wxString("UPDATE Quotes SET ") + c.theirs);
    Click(wxID_SAVE);
    ASSERT_EQ(Stage(0), "3-OBSOLETE-");
    Choose(ConflictChoice::Cancel);
    EXPECT_EQ(boxes.Last().highlighted, c.highlighted);
    // A quote saved a moment ago was loaded as it was saved.
    EXPECT_EQ(FieldLine(boxes.Last(), "Customer").at(2), c.savedFirst ? "saved" : "C");
    EXPECT_EQ(Stage(0), "3-OBSOLETE-");
    EXPECT_EQ(Cell(0, c.column), c.mine);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ConflictHighlight,
    testing::Values(
        HighlightCase{"TheirsBesideMine", ConflictHighlight::CUSTOMER, "mine",
                      "Name = 'theirs', DateTimeUpdated = '2024/01/01 10:00:07'",
                      {"Q", "theirs", "mine", "C", LOADED_STAMP, THEIR_STAMP}},
        HighlightCase{"SameChangeOnBothSides", ConflictHighlight::SIZE, "L",
                      "Size = 'L', Price = '50', DateTimeUpdated = '2024/01/01 10:00:07'",
                      {LOADED_STAMP, THEIR_STAMP}},
        HighlightCase{"TheirsInTheSameSecond", ConflictHighlight::NAME, "mine", "Material = 'Metal'",
                      {"mine", "Q", "Wood", "Metal"}},
        HighlightCase{"TheirsAfterMySave", ConflictHighlight::NAME, "mine", "Material = 'Metal'",
                      {"mine", "Q", "Wood", "Metal"}, true}),
    [](const testing::TestParamInfo<HighlightCase>& param) { return std::string(param.param.name); });
