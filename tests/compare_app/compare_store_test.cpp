// The compare store's transfers: a load moved into a slot, a slot copied back into the current
// data, a slot shared into another, repositories stored per side and a program merged in.

#include "compare_app/model/project_store.h"
#include "model/project_store.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using compare_app::model::compareStore;
using compare_app::model::TComp_Data;

TComp_Data &current()
{
    return *::model::sideData(-1);
}

TComp_Data &slot(int aSlot)
{
    TComp_Data *data = compareStore().CompData.find(aSlot);
    EXPECT_NE(data, nullptr) << "no slot " << aSlot;
    static TComp_Data none;
    return data ? *data : none;
}

// A current data of one program with the given number of task rows named by task id.
void fillCurrent(int aTasks, const QString &aProjectName = QStringLiteral("Left"))
{
    TComp_Data &c = current();
    c.ProjectName = aProjectName;
    c.Programs.resize(2);
    c.Programs[1].Program_ID = 1;
    for (int t = 1; t <= aTasks; ++t) {
        c.Tasks.emplace_back();
        c.Tasks.back().Program_ID = 1;
        c.Tasks.back().Task_ID = t;
    }
    c.Models.resize(2);
    c.gCommentsList.rows().push_back({});
    c.gCommentsList.rows().push_back({ QStringLiteral("why") });
    c.MAIN_PRG_VARS = 4;
}

class CompareStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::model::ResetModel();
        compareStore().reset();
    }
    void TearDown() override
    {
        ::model::ResetModel();
        compareStore().reset();
    }
};

TEST_F(CompareStoreTest, AppendedSlotsAreNumberedAndTakeTheCurrentProjectName)
{
    fillCurrent(2, QStringLiteral("Alpha"));
    compare_app::model::StoreLoadedProjectIntoCompData(QStringLiteral("Project1"),
                                                       QStringLiteral("/a/alpha.edp"), -1);
    fillCurrent(1, QString());
    compare_app::model::StoreLoadedProjectIntoCompData(QStringLiteral("Project2"), QString(), -1);

    ASSERT_EQ(compareStore().CompData.size(), 2u);
    EXPECT_EQ(slot(0).App_ID, 1);
    EXPECT_EQ(slot(1).App_ID, 2);
    // The label never remains: the name is the current project's, empty when none was read.
    EXPECT_EQ(slot(0).ProjectName, QStringLiteral("Alpha"));
    EXPECT_EQ(slot(1).ProjectName, QString());
    EXPECT_EQ(slot(0).ProjectFile, QStringLiteral("/a/alpha.edp"));
    // After a store the current lists are empty while its counters keep their values.
    EXPECT_TRUE(current().Tasks.empty());
    EXPECT_TRUE(current().gCommentsList.empty());
    EXPECT_TRUE(current().NewIndexes.empty());
    EXPECT_EQ(current().MAIN_PRG_VARS, 4);

    // A store into an existing slot replaces its lists, keeps its number, headers and file.
    slot(0).ProgramHeaders.resize(3);
    current().ProjectName = QStringLiteral("Alpha");
    compare_app::model::StoreLoadedProjectIntoCompData(QString(), QString(), 0);
    EXPECT_EQ(slot(0).App_ID, 1);
    EXPECT_EQ(slot(0).ProjectFile, QStringLiteral("/a/alpha.edp"));
    EXPECT_EQ(slot(0).ProgramHeaders.size(), 3u);
    EXPECT_TRUE(slot(0).Tasks.empty()) << "lists are replaced, never merged";
}

// A loaded side's arrays go into its slot as the readers left them: the very rows, room and
// all, not a copy cut to the rows (which held both copies at once at the end of a load), with
// the rows, the shared lists, the index ranges and the counts all in the slot.
TEST_F(CompareStoreTest, StoredArraysKeepTheirRowsWithoutACopy)
{
    fillCurrent(3);
    current().Tasks.reserve(100);
    current().NewIndexes.rows().resize(2);
    const records::TTask *rows = current().Tasks.data();
    const std::size_t room = current().Tasks.capacity();
    compare_app::model::StoreLoadedProjectIntoCompData(QStringLiteral("Project1"), QString(), 0);

    EXPECT_EQ(slot(0).Tasks.data(), rows);
    EXPECT_EQ(slot(0).Tasks.capacity(), room);
    ASSERT_EQ(slot(0).Tasks.size(), 3u);
    EXPECT_EQ(slot(0).Tasks[2].Task_ID, 3);
    EXPECT_EQ(slot(0).Programs.size(), 2u);
    EXPECT_EQ(slot(0).gCommentsList.size(), 2u);
    EXPECT_EQ(slot(0).NewIndexes.size(), 2u);
    EXPECT_EQ(slot(0).MAIN_PRG_VARS, 4);
    EXPECT_TRUE(current().Tasks.empty());
    EXPECT_TRUE(current().gCommentsList.empty());
}

// Move leaves the source empty, copy is deep, share is shared.
TEST_F(CompareStoreTest, TransfersMoveCopyOrShareAsEachSays)
{
    struct Case
    {
        std::string name;
        std::function<void()> act;
        std::function<TComp_Data &()> source;
        std::function<TComp_Data &()> target;
        bool sourceEmptied;
        bool changeSeenThroughSource;
    };
    const Case cases[] = {
        { "move: store the current data",
          [] { compare_app::model::StoreLoadedProjectIntoCompData(QString(), QString(), 0); },
          []() -> TComp_Data & { return current(); }, []() -> TComp_Data & { return slot(0); },
          true, false },
        { "copy: restore a slot", [] { compare_app::model::RestoreCompDataSlot(1); },
          []() -> TComp_Data & { return slot(0); }, []() -> TComp_Data & { return current(); },
          false, false },
        { "share: compare a project with itself",
          [] { compare_app::model::CopyCompDataSlot(0, 1); },
          []() -> TComp_Data & { return slot(0); }, []() -> TComp_Data & { return slot(1); }, false,
          true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ::model::ResetModel();
        compareStore().reset();
        fillCurrent(3);
        compare_app::model::StoreLoadedProjectIntoCompData(QStringLiteral("Project1"), {}, -1);
        fillCurrent(3);

        c.act();
        TComp_Data &target = c.target();
        ASSERT_EQ(target.Tasks.size(), 3u);
        EXPECT_EQ(target.gCommentsList.size(), 2u);
        EXPECT_EQ(target.MAIN_PRG_VARS, 4);
        TComp_Data &source = c.source();
        EXPECT_EQ(source.Tasks.empty(), c.sourceEmptied);
        if (c.sourceEmptied)
            continue;
        target.Tasks[0].Task_No = 77;
        EXPECT_EQ(source.Tasks[0].Task_No == 77, c.changeSeenThroughSource);
    }
}

TEST_F(CompareStoreTest, SharingGrowsAOneSlotStoreAndAStoreIntoEitherSlotEndsIt)
{
    fillCurrent(2, QStringLiteral("Same"));
    compare_app::model::StoreLoadedProjectIntoCompData(QStringLiteral("Project1"), {}, -1);
    compare_app::model::CopyCompDataSlot(0, 1);
    ASSERT_EQ(compareStore().CompData.size(), 2u);
    EXPECT_TRUE(compareStore().CompData.shared(0, 1));
    EXPECT_EQ(slot(1).ProjectName, QStringLiteral("Same"));

    // A program appended to the right side must not reach the left one.
    fillCurrent(1);
    compare_app::model::AppendLoadedDataToCompData(1, 1, true, false);
    EXPECT_FALSE(compareStore().CompData.shared(0, 1));
    EXPECT_EQ(slot(0).Tasks.size(), 2u);
    EXPECT_EQ(slot(1).Tasks.size(), 3u);

    // Nothing to share on an empty store.
    compareStore().reset();
    compare_app::model::CopyCompDataSlot(0, 1);
    EXPECT_EQ(compareStore().CompData.size(), 0u);
}

TEST_F(CompareStoreTest, RestoreBuildsTheCurrentIndexOverTheRestoredRows)
{
    fillCurrent(2);
    compare_app::model::StoreLoadedProjectIntoCompData(QStringLiteral("Project1"), {}, -1);
    // A slot index that no longer fits its rows is not copied back.
    slot(0).NewIndexes.rows().resize(9);
    compare_app::model::RestoreCompDataSlot(1);
    ASSERT_EQ(current().NewIndexes.size(), 2u);
    EXPECT_EQ(current().NewIndexes[1].Task_Index_Stop, 1);
    EXPECT_FALSE(current().gCommentsList.sharesWith(slot(0).gCommentsList));
}

TEST_F(CompareStoreTest, ClearingKeepsWhatItDoesNotName)
{
    fillCurrent(2);
    current().ProgIDX_Values.resize(2);
    current().gFolders.resize(1);
    compare_app::model::ClearRepositoryArrays();
    EXPECT_TRUE(current().Tasks.empty());
    EXPECT_TRUE(current().Models.empty());
    EXPECT_EQ(current().MAIN_PRG_VARS, 0);
    EXPECT_EQ(current().ProgIDX_Values.size(), 2u);
    EXPECT_EQ(current().gCommentsList.size(), 2u);
    EXPECT_EQ(current().gFolders.size(), 1u);
}

// One program merged into a slot that holds five task rows, by appending or replacing.
TEST_F(CompareStoreTest, AProgramReadOnDemandIsAppendedOrReplacesTheSlotsRows)
{
    struct Case
    {
        const char *name;
        bool append;
        std::size_t tasks;
        std::size_t events;
        int firstLink;
        int firstDeclaration;
    };
    const Case cases[] = {
        { "append", true, 8, 3, 4, 6 },
        { "replace", false, 3, 3, 0, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ::model::ResetModel();
        compareStore().reset();
        fillCurrent(5);
        current().Events.resize(2);
        current().Operations_Link.resize(4);
        current().DBTables.resize(6);
        compare_app::model::BuildNewIndexes();
        compare_app::model::StoreLoadedProjectIntoCompData(QStringLiteral("Project1"), {}, -1);
        const auto slotIndex = slot(0).NewIndexes;

        fillCurrent(3);
        current().Tasks[0].Name = QStringLiteral("first new");
        current().Events.resize(1);
        current().Operations_Select.resize(2);
        current().Operations_Select[1].OperationLink_index = 1;
        current().Operations_Declare.resize(1);
        current().Table_Rights.resize(2);
        current().Programs[1].Name = QStringLiteral("read again");
        compare_app::model::AppendLoadedDataToCompData(0, 1, c.append, false);

        ASSERT_EQ(slot(0).Tasks.size(), c.tasks);
        EXPECT_EQ(slot(0).Tasks[c.tasks - 3].Name, QStringLiteral("first new"));
        EXPECT_TRUE(current().Tasks.empty());
        EXPECT_EQ(slot(0).Events.size(), c.events) << "user events are appended in both modes";
        ASSERT_EQ(slot(0).Operations_Select.size(), 2u);
        EXPECT_EQ(slot(0).Operations_Select[0].OperationLink_index, c.firstLink);
        EXPECT_EQ(slot(0).Operations_Select[1].OperationLink_index, c.firstLink + 1);
        ASSERT_EQ(slot(0).Operations_Declare.size(), 1u);
        EXPECT_EQ(slot(0).Operations_Declare[0].Index_To_DBTables_Table_Declaration,
                  c.firstDeclaration);
        EXPECT_TRUE(current().Table_Rights.empty());
        EXPECT_TRUE(slot(0).Table_Rights.empty());
        EXPECT_TRUE(slot(0).gCommentsList.sharesWith(current().gCommentsList));
        EXPECT_TRUE(slot(0).NewIndexes.sharesWith(slotIndex)) << "the index is the caller's";
        EXPECT_EQ(slot(0).Models.size(), 2u) << "repositories are left alone";
        if (c.append) {
            // The program row is overwritten in place: no row is added.
            ASSERT_EQ(slot(0).Programs.size(), 2u);
            EXPECT_EQ(slot(0).Programs[1].Name, QStringLiteral("read again"));
        } else {
            ASSERT_EQ(slot(0).Programs.size(), 3u);
            EXPECT_EQ(slot(0).Programs[2].Name, QStringLiteral("read again"));
        }
    }
}

// A program file holds no folder list: the side keeps the folders its repositories were read
// with, which the details name folders by, in both modes; a list the read did bring (the
// components', read again with every program) replaces the side's.
TEST_F(CompareStoreTest, TheSidesFoldersOutliveAProgramReadOnDemand)
{
    for (const bool append : { true, false }) {
        SCOPED_TRACE(append ? "append" : "replace");
        ::model::ResetModel();
        compareStore().reset();
        fillCurrent(2);
        current().gFolders_Tables = { { 3, QStringLiteral("Orders"), {} } };
        current().gFolders_Models = { { 1, QStringLiteral("Forms"), {} } };
        current().gFolders_CRRs = { { 2, QStringLiteral("Old"), {} } };
        current().gFolders = current().gFolders_CRRs;
        compare_app::model::BuildNewIndexes();
        compare_app::model::StoreLoadedProjectIntoCompData(QStringLiteral("Project1"), {}, -1);

        fillCurrent(1);
        current().gFolders_CRRs = { { 5, QStringLiteral("Libraries"), {} } };
        current().gFolders = current().gFolders_CRRs;
        compare_app::model::AppendLoadedDataToCompData(0, 1, append, false);

        ASSERT_EQ(slot(0).gFolders_Tables.size(), 1u);
        EXPECT_EQ(slot(0).gFolders_Tables[0].FolderName, QStringLiteral("Orders"));
        ASSERT_EQ(slot(0).gFolders_Models.size(), 1u);
        EXPECT_EQ(slot(0).gFolders_Models[0].FolderIsn, 1);
        ASSERT_EQ(slot(0).gFolders_CRRs.size(), 1u);
        EXPECT_EQ(slot(0).gFolders_CRRs[0].FolderName, QStringLiteral("Libraries"));
        ASSERT_EQ(slot(0).gFolders.size(), 1u);
        EXPECT_EQ(slot(0).gFolders[0].FolderIsn, 5);
        EXPECT_TRUE(current().gFolders_CRRs.empty());
        EXPECT_TRUE(current().gFolders.empty());
    }
}

TEST_F(CompareStoreTest, ACommandLineProgramStartsAnEmptyProgramListAndTakesItsIndex)
{
    compareStore().CompData.resize(2);
    fillCurrent(2);
    compare_app::model::BuildNewIndexes();
    compare_app::model::AppendLoadedDataToCompData(1, 1, false, true);
    ASSERT_EQ(slot(1).Programs.size(), 2u);
    EXPECT_EQ(slot(1).Programs[0].Program_ID, 0);
    EXPECT_EQ(slot(1).Programs[1].Program_ID, 1);
    EXPECT_EQ(slot(1).NewIndexes.size(), 2u);
    EXPECT_TRUE(current().NewIndexes.empty());
}

} // namespace
