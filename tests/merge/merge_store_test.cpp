#include "fresh_state.h"
#include "merge/merge_store.h"

#include <gtest/gtest.h>

#include <functional>

using namespace merge;
using namespace records;

namespace {

// Lines whose FlowISNs are the given keys.
MrgLines lines(std::initializer_list<int> keys)
{
    MrgLines result;
    for (int key : keys) {
        TMrgCommon line;
        line.FlowISN = key;
        result.rows().push_back(line);
    }
    return result;
}

MrgPointers pointers(std::initializer_list<TMrgTakeLine> takes)
{
    MrgPointers result;
    for (TMrgTakeLine take : takes) {
        TMrgPointer pointer;
        pointer.TakeLine = take;
        result.rows().push_back(pointer);
    }
    return result;
}

std::vector<int> keysOf(const MrgLines &array)
{
    std::vector<int> keys;
    for (const TMrgCommon &line : array)
        keys.push_back(line.FlowISN);
    return keys;
}

// Fills a section's working set with distinct keys per side: Left k, Right k+1, Base k+2,
// Result k+3, and one pointer taking Right.
void fillWorking(TSection section, int k)
{
    StoreSectionWorkingArrays(section, lines({ k }), lines({ k + 1 }), pointers({ tlRight }),
                              lines({ k + 3 }), lines({ k + 2 }));
}

// A stored section that holds the working set's line arrays themselves, while its take
// pointers are a copy of their own.
void expectSharesLinesWithWorkingSet(const TSectionData &aStored, const SectionArrays &aWorking)
{
    EXPECT_TRUE(aStored.DataLeft.sharesWith(aWorking.Left));
    EXPECT_TRUE(aStored.DataRight.sharesWith(aWorking.Right));
    EXPECT_TRUE(aStored.DataBase.sharesWith(aWorking.Base));
    EXPECT_TRUE(aStored.DataResult.sharesWith(aWorking.Result));
    EXPECT_FALSE(aStored.DataResultPointers.sharesWith(aWorking.Pointers));
}

class MergeStoreTest : public FreshStateTest
{
protected:
    std::vector<TMrgFullData> &store() { return mergeState().MergeStore; }
};

} // namespace

// Each saver puts a section where the getters look for it, and nowhere else.
TEST_F(MergeStoreTest, SaversAndGettersAgreeOnEveryPlace)
{
    struct Case
    {
        const char *name;
        TSection section;
        int row;
        int formCol;
        std::function<void()> save;
        std::function<const TSectionData &(std::vector<TMrgFullData> &)> place;
    };
    const Case cases[] = {
        { "task section", sLogic, 2, 0, [] { SaveTaskRowToStore(2); },
          [](auto &s) -> const TSectionData & { return s[2].Sections[sLogic]; } },
        { "forms list", sForms, 1, 0, [] { SaveTaskRowToStore(1); },
          [](auto &s) -> const TSectionData & { return s[1].Sections[sForms]; } },
        { "repository in entry 0", sHelps, 0, 0, [] { SaveTaskRowToStore(0); },
          [](auto &s) -> const TSectionData & { return s[0].Sections[sHelps]; } },
        { "aliases", sAliases, 0, 0, [] { SaveTaskRowToStore(0); },
          [](auto &s) -> const TSectionData & { return s[0].Sections[sAliases]; } },
        { "form items", sFormItems, 1, 2, [] { SaveFormDetailsToStore(1, 2); },
          [](auto &s) -> const TSectionData & { return s[1].Form[2].Sections[sFormItems]; } },
        { "form tags", sFormTags, 3, 1, [] { SaveFormDetailsToStore(3, 1); },
          [](auto &s) -> const TSectionData & { return s[3].Form[1].Sections[sFormTags]; } },
        { "data-source columns", sDataSourcesColumns, 4, 0,
          [] {
              KeepDataSourceDetailsInStore(4, 4, 4, 4);
              SeparateDataSourceDetailWorkingSets();
          },
          [](auto &s) -> const TSectionData & {
              return s[0].DS[4].Sections[sDataSourcesColumns];
          } },
        { "menu properties", sMenuProperties, 2, 0, [] { SaveMenuPropertiesToStore(2, 1, 1, 1); },
          [](auto &s) -> const TSectionData & { return s[0].Menus[2].Sections[sMenuProperties]; } },
        { "component items", sCompItems, 3, 0, [] { SaveCompItemsToStore(3); },
          [](auto &s) -> const TSectionData & { return s[0].Comps[3].Sections[sCompItems]; } },
        { "programs list", sProgs, 0, 0, [] { SaveProgsAndFoldersToStore(); },
          [](auto &s) -> const TSectionData & { return s[0].Sections[sProgs]; } },
        { "folders", sFolders, 0, 0, [] { SaveProgsAndFoldersToStore(); },
          [](auto &s) -> const TSectionData & { return s[0].Sections[sFolders]; } },
        { "project properties", sProjProps, 0, 0, [] { SaveProjPropsToStore(); },
          [](auto &s) -> const TSectionData & { return s[0].Sections[sProjProps]; } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mergeState().reset();
        fillWorking(c.section, 10);
        c.save();
        const TSectionData &stored = c.place(store());
        EXPECT_EQ(keysOf(stored.DataLeft), std::vector<int>({ 10 }));
        EXPECT_EQ(keysOf(stored.DataRight), std::vector<int>({ 11 }));
        EXPECT_EQ(keysOf(stored.DataBase), std::vector<int>({ 12 }));
        EXPECT_EQ(keysOf(stored.DataResult), std::vector<int>({ 13 }));
        ASSERT_EQ(stored.DataResultPointers.size(), 1u);
        EXPECT_EQ(stored.DataResultPointers[0].TakeLine, tlRight);

        EXPECT_EQ(keysOf(GetMrgTaskSectionData(c.row, c.formCol, c.section, msLeft)),
                  std::vector<int>({ 10 }));
        EXPECT_EQ(keysOf(GetMrgTaskSectionData(c.row, c.formCol, c.section, msResult)),
                  std::vector<int>({ 13 }));
        EXPECT_TRUE(GetMrgTaskSectionData(c.row, c.formCol, c.section, msAll).empty());
        EXPECT_TRUE(GetMrgTaskSectionData(c.row, c.formCol, c.section, msNone).empty());
        EXPECT_EQ(GetMrgResultPointers(c.row, c.formCol, c.section).size(), 1u);
    }
}

TEST_F(MergeStoreTest, GettersOutsideTheStoreGiveEmptyArraysAndCreateNothing)
{
    EXPECT_TRUE(GetMrgTaskSectionData(0, 0, sLogic, msLeft).empty());
    EXPECT_TRUE(GetMrgResultPointers(0, 0, sLogic).empty());
    EXPECT_TRUE(store().empty());

    fillWorking(sLogic, 1);
    SaveTaskRowToStore(0);
    EXPECT_TRUE(GetMrgTaskSectionData(1, 0, sLogic, msLeft).empty());
    EXPECT_TRUE(GetMrgTaskSectionData(-1, 0, sLogic, msLeft).empty());
    EXPECT_TRUE(GetMrgTaskSectionData(0, 1, sFormItems, msLeft).empty());
    EXPECT_TRUE(GetMrgTaskSectionData(5, 0, sDataSourcesColumns, msLeft).empty());
    EXPECT_EQ(store().size(), 1u);
    EXPECT_TRUE(store()[0].Form.empty());
    EXPECT_TRUE(store()[0].DS.empty());
}

TEST_F(MergeStoreTest, FetchedArraysAreTheStoredOnesAndSavedRowsAreCopies)
{
    fillWorking(sEvents, 1);
    SaveTaskRowToStore(0);

    // A later edit of the working set does not reach the saved row.
    WorkingSet(sEvents)->Left[0].FlowISN = 99;
    EXPECT_EQ(keysOf(GetMrgTaskSectionData(0, 0, sEvents, msLeft)), std::vector<int>({ 1 }));

    // A line changed through a fetched array changes the store.
    MrgLines fetched = GetMrgTaskSectionData(0, 0, sEvents, msBase);
    fetched[0].vMode = QStringLiteral("CC");
    EXPECT_EQ(store()[0].Sections[sEvents].DataBase[0].vMode, "CC");

    SetBaseLineTakeLine(sEvents, 0, 0, MrgLines {}, tlLeft, 0);
    EXPECT_EQ(fetched[0].TakeLine, tlLeft);
    EXPECT_TRUE(fetched[0].ResolvedConflict);
    SetBaseLineTakeLine(sEvents, 0, 0, MrgLines {}, tlBase, 0);
    EXPECT_EQ(fetched[0].TakeLine, tlBase);
    EXPECT_FALSE(fetched[0].ResolvedConflict);
    // No line 1: nothing happens, nothing is created.
    SetBaseLineTakeLine(sEvents, 0, 0, MrgLines {}, tlLeft, 1);
    EXPECT_EQ(fetched.size(), 1u);
}

TEST_F(MergeStoreTest, FormDetailsNeedAFormColumn)
{
    fillWorking(sFormProperties, 20);
    SaveFormDetailsToStore(1, 1);
    EXPECT_EQ(keysOf(GetMrgTaskSectionData(1, 1, sFormProperties, msLeft)),
              std::vector<int>({ 20 }));
    for (TSection s : { sFormItems, sFormProperties, sFormTags })
        EXPECT_TRUE(GetMrgSectionData(1, s, msLeft, 0, sNA).empty()) << int(s);
    // Pointers: a form column selects the form; without one the task row's list is read.
    EXPECT_EQ(GetMrgResultPointers(1, 1, sFormProperties).size(), 1u);
    EXPECT_TRUE(GetMrgResultPointers(1, 0, sFormProperties).empty());
}

TEST_F(MergeStoreTest, TaskRowPointersAreEmptyWithAFormColumn)
{
    fillWorking(sLogic, 1);
    fillWorking(sHelps, 5);
    SaveTaskRowToStore(0);
    EXPECT_EQ(GetMrgResultPointers(0, 0, sLogic).size(), 1u);
    EXPECT_TRUE(GetMrgResultPointers(0, 1, sLogic).empty());
    EXPECT_EQ(GetMrgResultPointers(0, 1, sHelps).size(), 1u);
}

TEST_F(MergeStoreTest, ArgumentLines)
{
    fillWorking(sArguments, 30);
    SaveArgumentLineToStore(2, 0, sLogic);
    fillWorking(sArguments, 40);
    SaveArgumentLineToStore(2, 1, sLogic);

    ASSERT_EQ(store().size(), 3u);
    EXPECT_EQ(store()[2].Sections.size(), static_cast<std::size_t>(SectionListLength));
    EXPECT_EQ(keysOf(GetMrgArgumentLineData(2, sLogic, msLeft, 0)), std::vector<int>({ 30 }));
    EXPECT_EQ(keysOf(GetMrgArgumentLineData(2, sLogic, msBase, 1)), std::vector<int>({ 42 }));
    EXPECT_EQ(keysOf(GetMrgSectionData(2, sArguments, msRight, 1, sLogic)),
              std::vector<int>({ 41 }));
    EXPECT_TRUE(GetMrgArgumentLineData(2, sNA, msLeft, 0).empty());
    EXPECT_TRUE(GetMrgSectionData(2, sArguments, msLeft, 0, sNA).empty());
    EXPECT_TRUE(GetMrgArgumentLineData(2, sLogic, msLeft, 2).empty());
    EXPECT_TRUE(GetMrgArgumentLineData(2, sEvents, msLeft, 0).empty());

    // Argument line 0 has lines but gives no pointers.
    EXPECT_TRUE(GetArgumentLineResultPointers(2, 0, sLogic).empty());
    EXPECT_EQ(GetArgumentLineResultPointers(2, 1, sLogic).size(), 1u);
    EXPECT_TRUE(GetMrgResultPointers(2, 0, sArguments).empty());

    const SectionArrays fetched = FetchMrgSectionArrays(sArguments, sLogic, 1, 0, 2);
    EXPECT_EQ(keysOf(fetched.Left), std::vector<int>({ 40 }));
    EXPECT_EQ(keysOf(fetched.Result), std::vector<int>({ 43 }));
    EXPECT_EQ(fetched.Pointers.size(), 1u);

    // Saving the owning section again keeps its argument lines.
    fillWorking(sLogic, 1);
    SaveTaskRowToStore(2);
    EXPECT_EQ(keysOf(GetMrgArgumentLineData(2, sLogic, msLeft, 1)), std::vector<int>({ 40 }));
}

TEST_F(MergeStoreTest, SectionResultAndPointerSetters)
{
    fillWorking(sFormProperties, 1);
    SaveFormDetailsToStore(0, 1);
    SetMrgSectionResult(sFormProperties, 0, 0, lines({ 77 }));
    EXPECT_EQ(keysOf(store()[0].Form[1].Sections[sFormProperties].DataResult),
              std::vector<int>({ 77 }));

    // The setters keep the array they are given: later edits show in the store.
    MrgLines result = lines({ 5 });
    fillWorking(sSort, 1);
    fillWorking(sHelps, 1);
    SaveTaskRowToStore(0);
    SetMrgSectionResult(sSort, 0, 0, result);
    result[0].FlowISN = 6;
    EXPECT_EQ(keysOf(GetMrgTaskSectionData(0, 0, sSort, msResult)), std::vector<int>({ 6 }));

    // Nothing is created where the store has no place.
    SetMrgSectionResult(sSort, 3, 0, result);
    SetMrgSectionResult(sFormTags, 0, 4, result);
    EXPECT_EQ(store().size(), 1u);
    EXPECT_EQ(store()[0].Form.size(), 2u);

    // Repository pointers go to the entry of the given line's task id.
    SaveTaskRowToStore(1);
    MrgLines keyed = lines({ 1, 2 });
    keyed[1].Task_ID = 1;
    SetMrgResultPointers(sHelps, 0, 0, keyed, pointers({ tlLeft, tlLeft }), 1);
    EXPECT_EQ(store()[1].Sections[sHelps].DataResultPointers.size(), 2u);
    EXPECT_EQ(store()[0].Sections[sHelps].DataResultPointers.size(), 1u);
    SetMrgResultPointers(sHelps, 0, 0, keyed, pointers({}), 2);
    EXPECT_EQ(store()[1].Sections[sHelps].DataResultPointers.size(), 2u);
}

TEST_F(MergeStoreTest, WorkingArraysKeepPointersWhenGivenNone)
{
    fillWorking(sRange, 1);
    StoreSectionWorkingArrays(sRange, lines({ 8 }), lines({}), MrgPointers {}, lines({}),
                              lines({}));
    const SectionArrays *working = WorkingSet(sRange);
    EXPECT_EQ(keysOf(working->Left), std::vector<int>({ 8 }));
    ASSERT_EQ(working->Pointers.size(), 1u);
    EXPECT_EQ(working->Pointers[0].TakeLine, tlRight);

    // Sections without a working set are left alone.
    for (TSection s : { sNA, sAll, sAny, sComments, sRangeMainLabel, sRangeVars, sTaskStructure,
                        sRelationshipFields }) {
        EXPECT_FALSE(HasWorkingSet(s));
        StoreSectionWorkingArrays(s, lines({ 1 }), lines({}), MrgPointers {}, lines({}), lines({}));
        EXPECT_TRUE(mergeState().WorkingSets[s].Left.empty());
    }
}

// A kept row holds the task sections' line arrays themselves; what outlives the task's working
// sets (take pointers, repository sections) is still copied, and the row survives the working
// sets being emptied for the next row.
TEST_F(MergeStoreTest, KeptTaskRowSharesOnlyTheTaskLineArrays)
{
    mergeState().TaskList.rows() = { TMrgCommon {}, TMrgCommon {} };
    const TSection shared[]
        = { sTasks,    sTaskProps, sDataView, sLogic, sExpressions, sEvents, sIODevices,
            sDBTables, sSort,      sSQL,      sRange, sMenus,       sForms };
    const TSection copied[]
        = { sModels, sDataSources, sHelps, sRights, sCRR, sFolders, sAliases, sRelationships };
    int key = 10;
    for (TSection s : shared)
        fillWorking(s, key += 10);
    for (TSection s : copied)
        fillWorking(s, key += 10);
    KeepTaskRowInStore(1);

    for (TSection s : shared) {
        SCOPED_TRACE(s);
        const TSectionData &stored = store()[1].Sections[s];
        const SectionArrays &working = *WorkingSet(s);
        expectSharesLinesWithWorkingSet(stored, working);
        EXPECT_EQ(stored.DataResultPointers.size(), 1u);
    }
    for (TSection s : copied) {
        SCOPED_TRACE(s);
        const TSectionData &stored = store()[1].Sections[s];
        EXPECT_FALSE(stored.DataLeft.sharesWith(WorkingSet(s)->Left));
        EXPECT_EQ(keysOf(stored.DataLeft), keysOf(WorkingSet(s)->Left));
    }

    // A line changed through the working set is changed in the kept row; the take pointers
    // are the row's own.
    WorkingSet(sLogic)->Base[0].vMode = QStringLiteral("C");
    WorkingSet(sLogic)->Pointers[0].TakeLine = tlLeft;
    EXPECT_EQ(GetMrgTaskSectionData(1, 0, sLogic, msBase)[0].vMode, "C");
    EXPECT_EQ(GetMrgResultPointers(1, 0, sLogic)[0].TakeLine, tlRight);

    const std::vector<int> logicLeft = keysOf(WorkingSet(sLogic)->Left);
    ClearTaskWorkingArrays();
    fillWorking(sLogic, 500);
    EXPECT_EQ(keysOf(GetMrgTaskSectionData(1, 0, sLogic, msLeft)), logicLeft);
    // The forms' pointers stay in the working set across rows: the row keeps a copy of them.
    WorkingSet(sForms)->Pointers[0].TakeLine = tlBase;
    EXPECT_EQ(GetMrgResultPointers(1, 0, sForms)[0].TakeLine, tlRight);
}

// A repository row kept before its sections are merged holds every section's line arrays
// themselves (the take pointers are copied); the merge then replaces the working arrays, and the
// save after it gives the row copies of the merged arrays that later work cannot reach.
TEST_F(MergeStoreTest, KeptRepositoryRowSharesEveryLineArrayUntilSaved)
{
    const TSection sections[]
        = { sModels, sHelps, sRights, sFolders, sRelationships, sDataSources, sLogic, sForms };
    int key = 10;
    for (TSection s : sections)
        fillWorking(s, key += 10);
    KeepRepositoryRowInStore();

    for (TSection s : sections) {
        SCOPED_TRACE(s);
        const TSectionData &stored = store()[0].Sections[s];
        const SectionArrays &working = *WorkingSet(s);
        expectSharesLinesWithWorkingSet(stored, working);
    }
    // The section merge reads the kept arrays from the store.
    const SectionArrays fetched = FetchMrgSectionArrays(sModels, sNA, 0, 0, 0);
    EXPECT_TRUE(fetched.Left.sharesWith(WorkingSet(sModels)->Left));

    // Merged: the working set holds new arrays; the save copies them.
    StoreSectionWorkingArrays(sModels, lines({ 1, 2 }), lines({ 3 }), pointers({ tlLeft }),
                              lines({ 4 }), lines({ 5 }));
    SaveTaskRowToStore(0);
    const TSectionData &saved = store()[0].Sections[sModels];
    EXPECT_EQ(keysOf(saved.DataLeft), std::vector<int>({ 1, 2 }));
    EXPECT_EQ(keysOf(saved.DataRight), std::vector<int>({ 3 }));
    EXPECT_EQ(keysOf(saved.DataBase), std::vector<int>({ 5 }));
    EXPECT_EQ(keysOf(saved.DataResult), std::vector<int>({ 4 }));
    EXPECT_FALSE(saved.DataLeft.sharesWith(WorkingSet(sModels)->Left));
    WorkingSet(sModels)->Base[0].vMode = QStringLiteral("C");
    EXPECT_TRUE(GetMrgTaskSectionData(0, 0, sModels, msBase)[0].vMode.isEmpty());
    // A save over arrays the store shares with the working set copies them as well.
    KeepRepositoryRowInStore();
    SaveTaskRowToStore(0);
    EXPECT_FALSE(store()[0].Sections[sHelps].DataLeft.sharesWith(WorkingSet(sHelps)->Left));
    EXPECT_EQ(keysOf(store()[0].Sections[sHelps].DataLeft), keysOf(WorkingSet(sHelps)->Left));
}

// The section merge of a kept repository row takes the section's lines: the store and the
// working set let go of that section's four line arrays (the take pointers stay) and keep every
// other section's; the merged lines kept after the merge are what the row then holds.
TEST_F(MergeStoreTest, TakenKeptRepositorySectionLeavesOnlyThatSectionsLinesOfTheStore)
{
    fillWorking(sModels, 10);
    fillWorking(sFolders, 20);
    KeepRepositoryRowInStore();

    const SectionArrays taken = TakeKeptRepositorySectionArrays(sModels);
    EXPECT_EQ(keysOf(taken.Left), std::vector<int>({ 10 }));
    EXPECT_EQ(keysOf(taken.Right), std::vector<int>({ 11 }));
    EXPECT_EQ(keysOf(taken.Base), std::vector<int>({ 12 }));
    EXPECT_EQ(keysOf(taken.Result), std::vector<int>({ 13 }));
    for (TMrgSide side : { msLeft, msRight, msBase, msResult }) {
        SCOPED_TRACE(side);
        EXPECT_TRUE(GetMrgTaskSectionData(0, 0, sModels, side).empty());
    }
    for (const MrgLines *working : { &WorkingSet(sModels)->Left, &WorkingSet(sModels)->Right,
                                     &WorkingSet(sModels)->Base, &WorkingSet(sModels)->Result })
        EXPECT_TRUE(working->empty());
    EXPECT_EQ(GetMrgResultPointers(0, 0, sModels).size(), 1u);
    EXPECT_EQ(WorkingSet(sModels)->Pointers.size(), 1u);
    EXPECT_TRUE(
        GetMrgTaskSectionData(0, 0, sFolders, msLeft).sharesWith(WorkingSet(sFolders)->Left));

    StoreSectionWorkingArrays(sModels, lines({ 1, 2 }), lines({ 3 }), pointers({ tlLeft }),
                              lines({ 4 }), lines({ 5 }));
    KeepRepositoryRowInStore();
    EXPECT_EQ(keysOf(GetMrgTaskSectionData(0, 0, sModels, msLeft)), std::vector<int>({ 1, 2 }));
    EXPECT_EQ(keysOf(GetMrgTaskSectionData(0, 0, sModels, msResult)), std::vector<int>({ 4 }));
    EXPECT_EQ(GetMrgResultPointers(0, 0, sModels)[0].TakeLine, tlLeft);
}

// Kept details share their line arrays with the working sets until these are separated; the
// stored row then keeps what it held.
TEST_F(MergeStoreTest, KeptDataSourceDetailsAreSeparatedFromTheWorkingSets)
{
    const TSection details[] = { sDataSourcesProperties, sDataSourcesColumns, sDataSourcesIndexes,
                                 sDataSourcesForeignKeys };
    int key = 0;
    for (TSection s : details)
        fillWorking(s, key += 10);
    KeepDataSourceDetailsInStore(2, 2, 2, 2);
    for (TSection s : details) {
        SCOPED_TRACE(s);
        EXPECT_TRUE(GetMrgTaskSectionData(2, 0, s, msLeft).sharesWith(WorkingSet(s)->Left));
        EXPECT_FALSE(GetMrgResultPointers(2, 0, s).sharesWith(WorkingSet(s)->Pointers));
    }

    SeparateDataSourceDetailWorkingSets();
    for (TSection s : details) {
        SCOPED_TRACE(s);
        SectionArrays &working = *WorkingSet(s);
        const MrgLines stored = GetMrgTaskSectionData(2, 0, s, msBase);
        EXPECT_FALSE(stored.sharesWith(working.Base));
        EXPECT_EQ(keysOf(stored), keysOf(working.Base));
        working.Base[0].FlowISN = -1;
        working.Pointers[0].TakeLine = tlLeft;
        EXPECT_NE(stored[0].FlowISN, -1);
        EXPECT_EQ(GetMrgResultPointers(2, 0, s)[0].TakeLine, tlRight);
    }
}

// Handles that are never used take no array, yet share as before once one holder is copied.
TEST_F(MergeStoreTest, UnusedArraysAreSharedOnceCopied)
{
    MrgLines first;
    MrgLines second = first;
    EXPECT_TRUE(second.sharesWith(first));
    second.rows().push_back(TMrgCommon {});
    EXPECT_EQ(first.size(), 1u);

    MrgLines own;
    EXPECT_TRUE(own.sharesWith(own));
    EXPECT_FALSE(own.sharesWith(MrgLines {}));
    const MrgLines cloned = own.clone();
    EXPECT_FALSE(cloned.sharesWith(own));
    own.rows().push_back(TMrgCommon {});
    EXPECT_TRUE(cloned.empty());

    // A stored section that nothing saved reads as empty and, fetched, is the stored array.
    mergeState().TaskList.rows() = { TMrgCommon {} };
    SaveTaskRowToStore(0);
    MrgLines fetched = GetMrgTaskSectionData(0, 0, sSort, msLeft);
    fetched.rows().push_back(TMrgCommon {});
    EXPECT_EQ(store()[0].Sections[sSort].DataLeft.size(), 1u);
}

TEST_F(MergeStoreTest, ClearingTaskWorkingArraysLeavesSharedStoreArraysWhole)
{
    fillWorking(sLogic, 1);
    SaveTaskRowToStore(0);
    const SectionArrays fetched = FetchMrgSectionArrays(sLogic, sNA, 0, 0, 0);
    StoreSectionWorkingArrays(sLogic, fetched.Left, fetched.Right, fetched.Pointers, fetched.Result,
                              fetched.Base);
    fillWorking(sForms, 3);
    fillWorking(sFormItems, 3);
    fillWorking(sHelps, 3);

    ClearTaskWorkingArrays();
    EXPECT_TRUE(WorkingSet(sLogic)->Left.empty());
    EXPECT_TRUE(WorkingSet(sLogic)->Pointers.empty());
    EXPECT_EQ(keysOf(GetMrgTaskSectionData(0, 0, sLogic, msLeft)), std::vector<int>({ 1 }));
    EXPECT_TRUE(WorkingSet(sForms)->Base.empty());
    EXPECT_EQ(WorkingSet(sForms)->Pointers.size(), 1u);
    EXPECT_TRUE(WorkingSet(sFormItems)->Pointers.empty());
    // Repository working sets other than menus are not task working sets.
    EXPECT_EQ(WorkingSet(sHelps)->Left.size(), 1u);
}

TEST_F(MergeStoreTest, TaskRowSizingAndSections)
{
    for (int row = 0; row < 3; ++row)
        mergeState().TaskList.rows().push_back(TMrgCommon {});
    fillWorking(sTasks, 1);
    fillWorking(sProgs, 1);
    fillWorking(sProjProps, 1);
    fillWorking(sMenuProperties, 1);
    SaveTaskRowToStore(1);
    ASSERT_EQ(store().size(), 3u);
    for (const TMrgFullData &entry : store())
        EXPECT_EQ(entry.Sections.size(), static_cast<std::size_t>(SectionListLength));
    EXPECT_EQ(store()[1].TaskID, 1);
    EXPECT_EQ(store()[0].TaskID, 0);
    EXPECT_EQ(store()[1].Sections[sTasks].DataLeft.size(), 1u);
    // Those of their own savers are not saved with a task row.
    EXPECT_TRUE(store()[1].Sections[sProgs].DataLeft.empty());
    EXPECT_TRUE(store()[1].Sections[sProjProps].DataLeft.empty());
    EXPECT_TRUE(store()[1].Sections[sMenuProperties].DataLeft.empty());

    SaveTaskRowToStore(5);
    ASSERT_EQ(store().size(), 6u);
    EXPECT_EQ(store()[5].Sections.size(), static_cast<std::size_t>(SectionListLength));
    EXPECT_TRUE(store()[4].Sections.empty());
}

TEST_F(MergeStoreTest, TaskRowKeepsNoFormsOfASideWithoutTheTask)
{
    TMrgCommon taskLine;
    taskLine.TaskSides().edit().Task_BlankLines_Right = true;
    mergeState().TaskList.rows() = { TMrgCommon {}, taskLine };
    fillWorking(sForms, 1);
    SaveTaskRowToStore(1);
    EXPECT_EQ(GetMrgTaskSectionData(1, 0, sForms, msLeft).size(), 1u);
    EXPECT_TRUE(GetMrgTaskSectionData(1, 0, sForms, msRight).empty());
    EXPECT_EQ(GetMrgTaskSectionData(1, 0, sForms, msBase).size(), 1u);
    EXPECT_TRUE(WorkingSet(sForms)->Right.empty());
}

TEST_F(MergeStoreTest, DetailSaversSizing)
{
    // Data sources: lengthened to the larger id + 1 or the number of Base lines + 1.
    fillWorking(sDataSourcesColumns, 1);
    KeepDataSourceDetailsInStore(1, 2, 9, 3);
    SeparateDataSourceDetailWorkingSets();
    EXPECT_EQ(store()[0].DS.size(), 10u);
    // Each entry holds the detail sections, which end with the foreign keys, and no more.
    for (int index : { 1, 2, 3, 9 })
        EXPECT_EQ(store()[0].DS[index].Sections.size(),
                  static_cast<std::size_t>(sDataSourcesForeignKeys) + 1);
    EXPECT_TRUE(store()[0].DS[4].Sections.empty());

    mergeState().reset();
    StoreSectionWorkingArrays(sDataSources, lines({}), lines({}), MrgPointers {}, lines({}),
                              lines({ 1, 2, 3, 4, 5, 6 }));
    KeepDataSourceDetailsInStore(1, 1, 1, 1);
    SeparateDataSourceDetailWorkingSets();
    EXPECT_EQ(store()[0].DS.size(), 7u);

    SaveMenuPropertiesToStore(0, 4, 2, 1);
    EXPECT_EQ(store()[0].Menus.size(), 5u);
    EXPECT_EQ(store()[0].Menus[4].Sections.size(), static_cast<std::size_t>(SectionListLength));
    EXPECT_TRUE(store()[0].Menus[2].Sections.empty());

    SaveCompItemsToStore(2);
    EXPECT_EQ(store()[0].Comps.size(), 3u);

    // A store made by a detail saver has one entry whose own list grows on demand.
    mergeState().reset();
    SaveProgsAndFoldersToStore();
    EXPECT_EQ(store().size(), 1u);
    EXPECT_EQ(store()[0].Sections.size(), 37u);
    SaveProjPropsToStore();
    EXPECT_EQ(store()[0].Sections.size(), 38u);

    // Forms: lengthened past the form column and the number of Base form lines.
    StoreSectionWorkingArrays(sForms, lines({}), lines({}), MrgPointers {}, lines({}),
                              lines({ 1, 2, 3, 4 }));
    SaveFormDetailsToStore(2, 1);
    EXPECT_EQ(store().size(), 3u);
    EXPECT_EQ(store()[2].Form.size(), 5u);
    EXPECT_EQ(GetLastFormIndexOfRow(2), 4);
}

TEST_F(MergeStoreTest, LastFormIndexOfRow)
{
    EXPECT_EQ(GetLastFormIndexOfRow(0), 0);
    SaveTaskRowToStore(0);
    EXPECT_EQ(GetLastFormIndexOfRow(0), -1);
    EXPECT_EQ(GetLastFormIndexOfRow(1), 0);
}

TEST_F(MergeStoreTest, ParentDataSourceBlankLines)
{
    MrgLines left = lines({ 1, 2 });
    left[1].BlankLine = true;
    StoreSectionWorkingArrays(sDataSources, left, lines({}), MrgPointers {}, lines({}), lines({}));
    EXPECT_FALSE(IsParentDataSourceLineBlank(1, sDataSourcesColumns, msLeft));
    SaveTaskRowToStore(0);
    EXPECT_TRUE(IsParentDataSourceLineBlank(1, sDataSourcesColumns, msLeft));
    EXPECT_TRUE(IsParentDataSourceLineBlank(1, sDataSourcesForeignKeys, msLeft));
    EXPECT_FALSE(IsParentDataSourceLineBlank(0, sDataSourcesColumns, msLeft));
    EXPECT_FALSE(IsParentDataSourceLineBlank(2, sDataSourcesColumns, msLeft));
    EXPECT_FALSE(IsParentDataSourceLineBlank(1, sDataSourcesColumns, msRight));
    EXPECT_FALSE(IsParentDataSourceLineBlank(1, sLogic, msLeft));
}

TEST_F(MergeStoreTest, ChangedTakeRecords)
{
    // Task-row and repository sections record in their field of the row's entry.
    SetChangedResultPointers(2, 0, sExpressions, pointers({ tlLeft, tlRight }));
    EXPECT_EQ(mergeState().ChangedResultPointers.size(), 3u);
    EXPECT_EQ(mergeState().ChangedResultPointers[2].ExpressionsResultPointers.size(), 2u);
    EXPECT_TRUE(HasChangedResult(2, 0, sExpressions));
    EXPECT_FALSE(HasChangedResult(2, 0, sEvents));
    EXPECT_FALSE(HasChangedResult(-1, 0, sExpressions));
    EXPECT_FALSE(HasChangedResult(2, -1, sExpressions));

    // Sections without a field lengthen the list but record nothing.
    for (TSection s : { sDataSources, sForms, sMenuProperties, sCompItems }) {
        SetChangedResultPointers(4, 0, s, pointers({ tlLeft }));
        EXPECT_TRUE(GetChangedResultPointers(4, 0, s).empty()) << int(s);
    }
    EXPECT_EQ(mergeState().ChangedResultPointers.size(), 5u);
    SetChangedResultPointers(-1, 0, sLogic, pointers({ tlLeft }));
    EXPECT_EQ(mergeState().ChangedResultPointers.size(), 5u);

    // Form details without a form column go to the column shown in the details window.
    mergeState().CurrentFormColumn = 3;
    SetChangedResultPointers(1, 0, sFormItems, pointers({ tlRight }));
    EXPECT_EQ(mergeState().ChangedResultPointers[1].Forms.size(), 4u);
    EXPECT_EQ(mergeState().ChangedResultPointers[1].Forms[3].FormItemsResultPointers.size(), 1u);
    EXPECT_EQ(GetChangedResultPointers(1, 3, sFormItems).size(), 1u);
    EXPECT_TRUE(GetChangedResultPointers(1, 3, sFormTags).empty());
    EXPECT_TRUE(GetChangedResultPointers(1, 7, sFormItems).empty());
}

TEST_F(MergeStoreTest, DataSourceDetailTakesAreKeyedByDataSource)
{
    MrgLines columns = lines({ 1 });
    columns[0].DataSource_id = 6;
    StoreSectionWorkingArrays(sDataSourcesColumns, columns, lines({}), MrgPointers {}, lines({}),
                              lines({}));
    SetChangedResultPointers(2, 0, sDataSourcesIndexes, pointers({ tlLeft }));
    ASSERT_EQ(mergeState().DataSourcesDetailsPointers.size(), 7u);
    EXPECT_EQ(mergeState().DataSourcesDetailsPointers[6].IndexesPointers.size(), 1u);
    EXPECT_TRUE(mergeState().ChangedResultPointers.empty());
    EXPECT_EQ(GetChangedResultPointers(2, 0, sDataSourcesIndexes).size(), 1u);
    // The getter first needs an entry for the row itself.
    EXPECT_TRUE(GetChangedResultPointers(8, 0, sDataSourcesIndexes).empty());

    // Without column lines, only the properties fall back to the first property line's source.
    mergeState().reset();
    MrgLines properties = lines({ 1 });
    properties[0].DataSource_id = 4;
    StoreSectionWorkingArrays(sDataSourcesProperties, properties, lines({}), MrgPointers {},
                              lines({}), lines({}));
    SetChangedResultPointers(1, 0, sDataSourcesProperties, pointers({ tlLeft }));
    SetChangedResultPointers(1, 0, sDataSourcesForeignKeys, pointers({ tlRight }));
    ASSERT_EQ(mergeState().DataSourcesDetailsPointers.size(), 5u);
    EXPECT_EQ(mergeState().DataSourcesDetailsPointers[4].PropertiesPointers.size(), 1u);
    EXPECT_EQ(mergeState().DataSourcesDetailsPointers[1].ForeignKeysPointer.size(), 1u);
    EXPECT_TRUE(mergeState().DataSourcesDetailsPointers[4].ForeignKeysPointer.empty());
}

TEST_F(MergeStoreTest, ConnectedConflictDefaultTakes)
{
    MrgLines left = lines({ 1, 2, 3 });
    left[0].BlankLine = true;
    MrgLines result = lines({ 1, 2, 3 });
    for (TMrgCommon &line : result)
        line.ConnectedConflict = true;
    result[2].Extras().edit().ConnectedConflictDtls.AcceptedConflict = true;
    StoreSectionWorkingArrays(sLogic, left, lines({ 1, 2, 3 }),
                              pointers({ tlNone, tlNone, tlBase }), result, lines({ 1, 2, 3 }));
    SaveTaskRowToStore(0);

    SetConnectedConflictTakeLines(sLogic, 0, 0);
    const MrgPointers stored = GetMrgResultPointers(0, 0, sLogic);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].TakeLine, tlLeft);
    EXPECT_EQ(stored[1].TakeLine, tlRight);
    // The user accepted this conflict: its take stays.
    EXPECT_EQ(stored[2].TakeLine, tlBase);
}

TEST_F(MergeStoreTest, ResetEmptiesEverything)
{
    fillWorking(sLogic, 1);
    SaveTaskRowToStore(0);
    SetChangedResultPointers(0, 0, sLogic, pointers({ tlLeft }));
    mergeState().CurrentFormColumn = 2;
    mergeState().reset();
    EXPECT_TRUE(store().empty());
    EXPECT_TRUE(mergeState().ChangedResultPointers.empty());
    EXPECT_TRUE(WorkingSet(sLogic)->Left.empty());
    EXPECT_EQ(mergeState().CurrentFormColumn, 0);
}
