/*
 * Checks which rows move when programs held in the current data of the loading workspace are
 * stored into a slot of the project store's Comp_Data. The tests size Comp_Data, put rows in the
 * current data and call StoreLoadedProgramToSide with the slot's index. They then look at both
 * ends: what arrived in the slot, and what was emptied or left behind in the current data. Both
 * ends are global, so expected counts and indexes rely on a model that starts empty.
 */
#include "model/interned_texts.h"
#include "model/loading/workspace.h"
#include "model/store.h"
#include "model_fixture.h"
#include "record_fill.h"

#include <gtest/gtest.h>

using namespace model;

namespace {

class ProgramStoreTest : public model_test::ModelFixture
{
protected:
    // Leaves one program read on demand in the current data, as the program loader does.
    static void readProgram(int programID, int tasks, int events)
    {
        TComp_Data &cur = loadingWorkspace().current;
        // The resize makes the row's index equal to its ID, with blank rows before it. Program 7
        // gives eight rows, 0 to 7, yet the slot is expected to gain the last one and not the
        // blanks.
        cur.Programs.resize(std::size_t(programID) + 1);
        cur.Programs.back().Program_ID = programID;
        // IDs count from 1, so a count of 0 adds no task rows; the event loop below works the same
        // way.
        for (int t = 1; t <= tasks; ++t)
            cur.Tasks.push_back(filled<records::TTask>([&](records::TTask &r) {
                r.Program_ID = programID;
                r.Task_ID = t;
            }));
        for (int e = 1; e <= events; ++e) {
            cur.Events.push_back(filled<records::TEvent>([&](records::TEvent &r) {
                r.Program_ID = programID;
                r.Event_ID = e;
            }));
            // One argument per event with the same pair of IDs, so a stored argument can be traced
            // to its program and event.
            cur.EventArguments.push_back(TEventArgument { .Program_ID = programID, .Event_ID = e });
        }
        cur.Operations_Link.push_back(filled<records::TOperation_Link>(
            [&](records::TOperation_Link &r) { r.Program_ID = programID; }));
        cur.Operations_Link.push_back(filled<records::TOperation_Link>(
            [&](records::TOperation_Link &r) { r.Program_ID = programID; }));
        cur.Operations_Select.push_back(
            filled<records::TOperation_Select>([&](records::TOperation_Select &r) {
                r.Program_ID = programID;
                // Lies within the two link rows added just above, provided the current links were
                // empty before this call.
                r.OperationLink_index = 1;
            }));
        // A blank row that should end up in neither place: the store empties this list without
        // filling the slot's.
        cur.Table_Rights.emplace_back();
        cur.Models.emplace_back(); // a repository row: not the program store's business
        cur.NewIndexes.rows().resize(std::size_t(programID) + 1);
        cur.MAIN_PRG_VARS = 4;
    }
};

TEST_F(ProgramStoreTest, TwoProgramsStoredIntoOneSlot)
{
    // Sized before the reference to element 301 is taken, because a later resize could move the
    // elements.
    projectStore().Comp_Data.resize(310);
    TComp_Data &slot = projectStore().Comp_Data[301];

    readProgram(7, 3, 2);
    StoreLoadedProgramToSide(301, false);
    // Eight rows in the current data become two in the slot: the blank row 0 and program 7.
    ASSERT_EQ(slot.Programs.size(), 2u);
    EXPECT_EQ(slot.Programs[0].Program_ID, 0); // element 0 stays an empty row
    EXPECT_EQ(slot.Programs[1].Program_ID, 7);
    EXPECT_EQ(slot.Tasks.size(), 3u);

    // Fewer rows than the first program, so the counts tell replacing from appending: tasks go
    // from 3 to 1, while events go from 2 to 3.
    readProgram(9, 1, 1);
    StoreLoadedProgramToSide(301, false);
    ASSERT_EQ(slot.Programs.size(), 3u);
    EXPECT_EQ(slot.Programs[1].Program_ID, 7);
    EXPECT_EQ(slot.Programs[2].Program_ID, 9);
    // Child rows are those of the second program only ...
    ASSERT_EQ(slot.Tasks.size(), 1u);
    EXPECT_EQ(slot.Tasks[0].Program_ID, 9);
    // ... except user events, which keep the first program's rows before the second's.
    ASSERT_EQ(slot.Events.size(), 3u);
    EXPECT_EQ(slot.Events[0].Program_ID, 7);
    EXPECT_EQ(slot.Events[1].Program_ID, 7);
    EXPECT_EQ(slot.Events[2].Program_ID, 9);
    // Their arguments accumulate the same way.
    ASSERT_EQ(slot.EventArguments.size(), 3u);
    EXPECT_EQ(slot.EventArguments[0].Program_ID, 7);
    EXPECT_EQ(slot.EventArguments[1].Event_ID, 2);
    EXPECT_EQ(slot.EventArguments[2].Program_ID, 9);
    // The link index of a Select row points into the slot's links as it pointed when read.
    ASSERT_EQ(slot.Operations_Select.size(), 1u);
    // The first program's two links were replaced, not kept, so index 1 needs no shift; with four
    // links it would point at the wrong program's row.
    EXPECT_EQ(slot.Operations_Select[0].OperationLink_index, 1);
    EXPECT_EQ(slot.Operations_Link.size(), 2u);

    const TComp_Data &cur = loadingWorkspace().current;
    EXPECT_TRUE(cur.Programs.empty());
    EXPECT_TRUE(cur.Tasks.empty());
    EXPECT_TRUE(cur.Events.empty());
    EXPECT_TRUE(cur.Table_Rights.empty());
    EXPECT_TRUE(slot.Table_Rights.empty());
    // One row from each readProgram call, neither of them moved.
    EXPECT_EQ(cur.Models.size(), 2u);
    EXPECT_TRUE(slot.Models.empty());
    EXPECT_EQ(slot.MAIN_PRG_VARS, 4);
}

// With false, the slot keeps its own three index rows and the current data its eight; with true,
// the eight replace the three and the current data is left empty.
TEST_F(ProgramStoreTest, IndexRangesMoveOnlyInACommandLineRun)
{
    struct Case
    {
        const char *name;
        bool commandLineRun;
        std::size_t slotIndexes;
        std::size_t currentIndexes;
    };
    for (const Case &c :
         { Case { "interactive", false, 3u, 8u }, Case { "command line", true, 8u, 0u } }) {
        SCOPED_TRACE(c.name);
        ResetModel();
        // Sized again after each reset, since the next line writes to element 300 directly.
        projectStore().Comp_Data.resize(310);
        projectStore().Comp_Data[300].NewIndexes.rows().resize(3);
        readProgram(7, 1, 0);
        StoreLoadedProgramToSide(300, c.commandLineRun);
        EXPECT_EQ(projectStore().Comp_Data[300].NewIndexes.size(), c.slotIndexes);
        EXPECT_EQ(loadingWorkspace().current.NewIndexes.size(), c.currentIndexes);
    }
}

TEST_F(ProgramStoreTest, SlotSharesTheLookupListsOfTheCurrentData)
{
    projectStore().Comp_Data.resize(310);
    TComp_Data &slot = projectStore().Comp_Data[300];
    // Interning returns the text's number, counted from 1. GetCommentText below takes that number
    // together with the slot's index.
    EXPECT_EQ(AddCommentRecord("first program"), 1);
    readProgram(2, 0, 0);
    StoreLoadedProgramToSide(300, false);

    // Interned while a later program of the same side is read: seen through the slot.
    EXPECT_EQ(AddCommentRecord("second program"), 2);
    // Numbered 1 although two comments are already interned: the two lists count separately.
    EXPECT_EQ(GetVirtualAttributeID("Alpha"), 1);
    EXPECT_EQ(GetCommentText(300, 2), "second program");
    EXPECT_EQ(GetVirtualAttributeName(300, 1), "Alpha");
    const TComp_Data &cur = loadingWorkspace().current;
    // Equal contents would not be enough. Texts interned after the store must be found through the
    // slot, which needs one list behind both sides.
    EXPECT_TRUE(slot.gBreakLevelList.sharesWith(cur.gBreakLevelList));
    EXPECT_TRUE(slot.Display_Items_Tree_Controls.sharesWith(cur.Display_Items_Tree_Controls));
    EXPECT_TRUE(slot.gVirtualAttributesList.sharesWith(cur.gVirtualAttributesList));
    EXPECT_TRUE(slot.gVirtualFieldTypeList.sharesWith(cur.gVirtualFieldTypeList));
    EXPECT_TRUE(slot.gCommentsList.sharesWith(cur.gCommentsList));
    EXPECT_TRUE(slot.gChangedNamesList.sharesWith(cur.gChangedNamesList));
}

// Without a program row the slot does not even get its blank row 0, but the child rows still move.
TEST_F(ProgramStoreTest, NoProgramReadAddsNoProgramRow)
{
    projectStore().Comp_Data.resize(310);
    loadingWorkspace().current.Tasks.emplace_back();
    StoreLoadedProgramToSide(300, false);
    EXPECT_TRUE(projectStore().Comp_Data[300].Programs.empty());
    EXPECT_EQ(projectStore().Comp_Data[300].Tasks.size(), 1u);
}

} // namespace
