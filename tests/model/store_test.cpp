/*
 * Checks how loaded data passes from the workspace's current side into a numbered slot of the
 * project store, and how a slot is then cleared or looked up. loadCurrentSide stands in for a
 * load; StoreParsedSourcesToSide then moves the arrays out of the current data and copies the
 * scalars, so the current side is left with empty arrays but its old numbers. The slot number is
 * an index into Comp_Data, which is why several tests size that vector before they store anything.
 */
#include "model/loading/workspace.h"
#include "model/store.h"
#include "model_fixture.h"
#include "moved_set.h"

#include <gtest/gtest.h>

using namespace model;
using model_test::movedArrays;

namespace {

class ProjectStoreTest : public model_test::ModelFixture
{
};

// Puts marked rows and scalar values into the current data, as a load would.
void loadCurrentSide(const QString &projectName)
{
    TComp_Data &cur = loadingWorkspace().current;
    model_test::fillEveryMovedArray(cur);
    // back() needs a row to exist, so this has to come after fillEveryMovedArray.
    cur.Programs.back().Name = projectName + "-program";
    // The three index arrays get their one row here and are checked by name in the tests, apart
    // from the loop over movedArrays().
    cur.NewIndexes.rows().emplace_back();
    cur.NewIndexes_Tables.rows().emplace_back();
    cur.NewIndexes_Models.rows().emplace_back();
    cur.ProjectName = projectName;
    // The numbers are all different and none is 0, so a value that is lost or lands in the wrong
    // field shows up.
    cur.MAIN_PRG_DSPS = 3;
    cur.MAIN_PRG_VARS = 7;
    cur.Main_Prg_Events = 2;
    cur.UpTasks_Set.set(5);
    cur.UniPaaS2 = true;
    cur.SelectVirtualTotal = 11;
    cur.SelectRealTotal = 13;
    cur.StartIndexLength = 17;
    cur.GlobalIndex = 19;
}

// Each append takes App_ID from the new slot's position plus one: index 0 gets 1, index 1 gets 2.
TEST_F(ProjectStoreTest, SlotMinusOneAppendsSlotsNumberedFromOne)
{
    loadingWorkspace().current.ProjectName = "Current";
    StoreParsedSourcesToSide("Given", "a.edp", -1);
    StoreParsedSourcesToSide("Given", "b.edp", -1);

    const auto &store = projectStore().Comp_Data;
    ASSERT_EQ(store.size(), 2u);
    EXPECT_EQ(store[0].App_ID, 1);
    EXPECT_EQ(store[1].App_ID, 2);
    EXPECT_EQ(store[0].ProjectFile, "a.edp");
    EXPECT_EQ(store[1].ProjectFile, "b.edp");
    // The stored name is the current project name, not the one the caller passed.
    EXPECT_EQ(store[0].ProjectName, "Current");
}

TEST_F(ProjectStoreTest, ProjectNameIsEmptyWhenNoProjectFileWasRead)
{
    // The "Given" passed in is no fallback: with an empty file argument the new slot's name stays
    // empty.
    StoreParsedSourcesToSide("Given", "", -1);
    EXPECT_EQ(projectStore().Comp_Data[0].ProjectName, "");
}

TEST_F(ProjectStoreTest, SlotBeyondTheEndGrowsTheStoreByTenSpareSlots)
{
    projectStore().Comp_Data.resize(310);
    loadCurrentSide("Component");
    StoreParsedSourcesToSide("", "comp.edp", 320);

    const auto &store = projectStore().Comp_Data;
    // Storing to slot 320 of 310 makes the size 320 + 10 = 330, so the last valid index is 329.
    ASSERT_EQ(store.size(), 330u);
    EXPECT_EQ(store[320].ProjectFile, "comp.edp");
    EXPECT_EQ(store[320].Programs.size(), 1u);
    // These are the edges of the new slots on both sides of 320. They exist but hold nothing, and
    // their App_ID is still 0.
    for (int slot : { 310, 319, 321, 329 }) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(store[slot].Programs.empty());
        EXPECT_TRUE(store[slot].ProjectFile.isEmpty());
        EXPECT_EQ(store[slot].App_ID, 0);
    }
    // An existing slot keeps its App_ID and an empty project file argument changes nothing.
    StoreParsedSourcesToSide("", "", 320);
    EXPECT_EQ(projectStore().Comp_Data[320].ProjectFile, "comp.edp");
}

TEST_F(ProjectStoreTest, StoreMovesEveryArrayAndKeepsTheCurrentScalars)
{
    projectStore().Comp_Data.resize(310);
    loadCurrentSide("Source");
    const TComp_Data &cur = loadingWorkspace().current;
    // Moving a vector hands over its buffer, so the first row keeps its address; a copy would put
    // it at another one.
    const auto *firstRowBefore = &cur.Models.front();
    // This copy shares its storage with the original instead of duplicating the rows, which lets
    // sharesWith recognise that storage in the slot later.
    const auto indexArrayBefore = cur.NewIndexes;

    StoreParsedSourcesToSide("", "src.edp", 300);

    const TComp_Data &slot = projectStore().Comp_Data[300];
    for (const auto &array : movedArrays()) {
        SCOPED_TRACE(array.name);
        EXPECT_EQ(array.size(slot), 1u);
        EXPECT_EQ(array.size(cur), 0u);
    }
    // Moved, not copied: the slot holds the very rows the readers wrote.
    EXPECT_EQ(&slot.Models.front(), firstRowBefore);
    EXPECT_TRUE(slot.NewIndexes.sharesWith(indexArrayBefore));
    EXPECT_TRUE(cur.NewIndexes.empty());
    EXPECT_TRUE(cur.NewIndexes_Tables.empty());
    EXPECT_TRUE(cur.NewIndexes_Models.empty());
    // Being empty is not enough: the current data must also have let go of the storage that the
    // slot now holds.
    EXPECT_FALSE(cur.NewIndexes.sharesWith(slot.NewIndexes));

    // Scalars are copied and stay in the current data.
    for (const TComp_Data *side : { &slot, &cur }) {
        EXPECT_EQ(side->MAIN_PRG_DSPS, 3);
        EXPECT_EQ(side->MAIN_PRG_VARS, 7);
        EXPECT_EQ(side->Main_Prg_Events, 2);
        EXPECT_TRUE(side->UpTasks_Set.test(5));
        EXPECT_TRUE(side->UniPaaS2);
        EXPECT_EQ(side->SelectVirtualTotal, 11);
        EXPECT_EQ(side->SelectRealTotal, 13);
        EXPECT_EQ(side->StartIndexLength, 17);
        EXPECT_EQ(side->GlobalIndex, 19);
        EXPECT_EQ(side->ProjectName, "Source");
    }
}

TEST_F(ProjectStoreTest, StoreLeavesProgramWideListsAndComparisonRowsAlone)
{
    projectStore().Comp_Data.resize(310);
    TComp_Data &cur = loadingWorkspace().current;
    cur.gDisplayItemModelNameList.push_back({ 1, "CTRL_GUI0_EDIT" });
    // The reference stays valid across the store call because 305 is below the size of 310, so the
    // vector does not grow and move its slots.
    TComp_Data &slot = projectStore().Comp_Data[305];
    slot.Compared_Tasks.emplace_back();
    slot.ProgramHeaders.emplace_back();
    slot.ProgsXMLFile = "Progs.xml";

    StoreParsedSourcesToSide("", "", 305);

    EXPECT_EQ(cur.gDisplayItemModelNameList.size(), 1u);
    EXPECT_TRUE(slot.gDisplayItemModelNameList.empty());
    EXPECT_EQ(slot.Compared_Tasks.size(), 1u);
    EXPECT_EQ(slot.ProgramHeaders.size(), 1u);
    EXPECT_EQ(slot.ProgsXMLFile, "Progs.xml");
}

TEST_F(ProjectStoreTest, ClearEmptiesArraysAndKeepsNamesFilesAndIndexRanges)
{
    projectStore().Comp_Data.resize(310);
    loadCurrentSide("Side");
    StoreParsedSourcesToSide("", "side.edp", 0);
    TComp_Data &slot = projectStore().Comp_Data[0];
    // Comparison rows do not come from a load, so one is added by hand to show that clearing
    // leaves it in place.
    slot.Compared_Logic.emplace_back();

    ClearSideData(0);

    for (const auto &array : movedArrays()) {
        SCOPED_TRACE(array.name);
        EXPECT_EQ(array.size(slot), 0u);
    }
    // Of the scalars, the main program's counts and UpTasks_Set are reset, while UniPaaS2 and
    // SelectRealTotal keep their loaded values.
    EXPECT_EQ(slot.MAIN_PRG_DSPS, 0);
    EXPECT_EQ(slot.MAIN_PRG_VARS, 0);
    EXPECT_EQ(slot.Main_Prg_Events, 0);
    EXPECT_TRUE(slot.UpTasks_Set.none());
    EXPECT_EQ(slot.ProjectName, "Side");
    EXPECT_EQ(slot.ProjectFile, "side.edp");
    EXPECT_TRUE(slot.UniPaaS2);
    EXPECT_EQ(slot.SelectRealTotal, 13);
    EXPECT_EQ(slot.NewIndexes.size(), 1u);
    EXPECT_EQ(slot.NewIndexes_Tables.size(), 1u);
    EXPECT_EQ(slot.NewIndexes_Models.size(), 1u);
    EXPECT_EQ(slot.Compared_Logic.size(), 1u);
}

TEST_F(ProjectStoreTest, NegativeSlotReachesTheCurrentData)
{
    projectStore().Comp_Data.resize(3);
    // Here -1 means the current data, whereas StoreParsedSourcesToSide takes -1 as a request to
    // append. With 3 slots, index 2 is the last one found and 3 gives null instead of growing the
    // store.
    EXPECT_EQ(sideData(-1), &loadingWorkspace().current);
    EXPECT_EQ(sideData(2), &projectStore().Comp_Data[2]);
    EXPECT_EQ(sideData(3), nullptr);
}

} // namespace
