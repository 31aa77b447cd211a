// Where "Prev" and "Next" stop: the change rows of the repository lists (marked or blank
// filler rows, also where only a blank row differs), the walk through them without wrapping
// round, and the detail positions of a tab's panes in the order of their offsets.

#include "compare_app/compare/change_records.h"
#include "compare_app/compare/compared_projects.h"
#include "fresh_state.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace compare_app::compare;
using namespace records;

class CompareChangeRecordsTest : public FreshStateTest
{
protected:
    ComparedProjects projects;

    // A model row: its mark, or a blank filler row for "blank".
    static TCompareModel model(const char *aMark)
    {
        TCompareModel row;
        if (QLatin1String(aMark) == QLatin1String("blank"))
            row.BlankLine = true;
        else
            row.vMode = QLatin1String(aMark);
        return row;
    }

    static std::vector<int> rowsOf(const std::vector<TChangeLine> &aLines)
    {
        std::vector<int> rows;
        for (const TChangeLine &l : aLines)
            rows.push_back(l.IndexToArray);
        return rows;
    }
};

TEST_F(CompareChangeRecordsTest, MarkedAndBlankRowsOfEachSideAreTheStops)
{
    // Row 1 is added on the right: a blank filler row on the left. Row 3 is changed, row 4
    // deleted on the right (blank there).
    projects.lists.LeftModels = { model(""), model("blank"), model(""), model("C"), model("D") };
    projects.lists.RightModels = { model(""), model("A"), model(""), model("C"), model("blank") };
    TProgram_Array program;
    program.vMode = QStringLiteral("MC");
    projects.programs.LeftProgramRows = { TProgram_Array {}, program };
    projects.programs.RightProgramRows = { TProgram_Array {}, program };

    projects.changes.RepositoryChanges = BuildRepositoryChangeRecords(projects);

    const std::vector<TRepChangesRecord> &changes = projects.changes.RepositoryChanges;
    ASSERT_EQ(changes.size(), 12u);
    EXPECT_EQ(changes[rpModels].Repository, rpModels);
    EXPECT_EQ(rowsOf(changes[rpModels].PointersOfChangesInTV1), (std::vector<int> { 1, 3, 4 }));
    EXPECT_EQ(rowsOf(changes[rpModels].PointersOfChangesInTV2), (std::vector<int> { 1, 3, 4 }));
    EXPECT_EQ(rowsOf(changes[rpPrograms].PointersOfChangesInTV1), (std::vector<int> { 1 }));
    // No list of its own: no entry filled.
    EXPECT_EQ(changes[rpFolders].Repository, rpNone);
    EXPECT_TRUE(changes[rpOtherXML].PointersOfChangesInTV1.empty());
    EXPECT_TRUE(changes[rpHelps].PointersOfChangesInTV1.empty());

    projects.changes.reset();
    EXPECT_TRUE(projects.changes.RepositoryChanges.empty());
    EXPECT_EQ(RepositoryChangeTarget(projects.changes, rpModels, -1, true), -1);
}

TEST_F(CompareChangeRecordsTest, NextAndPrevStopAtTheNearestChangeWithoutWrappingRound)
{
    projects.lists.LeftModels
        = { model(""), model("blank"), model(""), model("C"), model(""), model("D"), model("") };
    projects.lists.RightModels = projects.lists.LeftModels;
    projects.changes.RepositoryChanges = BuildRepositoryChangeRecords(projects);

    const struct
    {
        int current;
        bool forward;
        int target;
    } cases[] = {
        { -1, true, 1 }, // nothing selected: the first change
        { -1, false, -1 }, // nothing selected: no previous change
        { 1, true, 3 }, // on a change: the following one, not itself
        { 3, false, 1 },   { 4, true, 5 },
        { 4, false, 3 },   { 5, true, -1 }, // the last change: nothing after it
        { 6, false, 5 },   { 1, false, -1 },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RepositoryChangeTarget(projects.changes, rpModels, c.current, c.forward),
                  c.target)
            << "from " << c.current << (c.forward ? " forward" : " backward");
    }
    // Repositories outside the list give nothing.
    EXPECT_EQ(RepositoryChangeTarget(projects.changes, rpNone, -1, true), -1);
    EXPECT_EQ(RepositoryChangeTarget(projects.changes, 99, -1, true), -1);
}

TEST_F(CompareChangeRecordsTest, DetailPositionsFollowTheOffsetsNotTheStacking)
{
    // A program: changed rows in the tasks, the logic, the forms and the SQL command and the
    // range; the comments differ.
    std::map<QString, std::vector<int>> changed = {
        { QStringLiteral("TasksTV"), { 2, 0 } },
        { QStringLiteral("CodeView_LogicTV"), { 7 } },
        { QStringLiteral("FormsView_TV"), { 1 } },
        { QStringLiteral("CodeView_SQLCommandTV"), { 0 } },
        { QStringLiteral("CodeView_PrgTaskRangeTV"), { 3 } },
        // The right pane's rows are never read.
        { QStringLiteral("TasksTV2"), { 9 } },
    };
    bool commentsDiffer = true;
    DetailChangeReader reader;
    reader.commentsDiffer = [&] { return commentsDiffer; };
    reader.changedRows = [&](const QString &aPane) {
        const auto found = changed.find(aPane);
        return found == changed.end() ? std::vector<int> {} : found->second;
    };

    projects.changes.DetailChanges = BuildDetailChangeRecords(2, reader);
    std::vector<int> positions;
    for (const TChangesRecord &r : projects.changes.DetailChanges)
        positions.push_back(r.OperationID);
    EXPECT_EQ(positions, (std::vector<int> { 5000, 5002, 10000, 30007, 85001, 90000, 110003 }));
    const TChangesRecord &comments = projects.changes.DetailChanges[2];
    EXPECT_EQ(comments.reComment, QStringLiteral("reComments"));
    EXPECT_TRUE(comments.TV1.isEmpty());
    EXPECT_EQ(comments.ScrollBox1, QStringLiteral("ProgramLeftScrollBox"));
    EXPECT_EQ(projects.changes.DetailChanges[3].TV1, QStringLiteral("CodeView_LogicTV"));
    EXPECT_EQ(projects.changes.DetailChanges[3].Row, 7);

    // From the last task row "Next" goes to the comments; from the comments to the logic; from
    // the last forms row to the SQL command before the range.
    const struct
    {
        int position;
        bool forward;
        int target;
    } cases[] = {
        { 0, true, 5000 },      { 5002, true, 10000 },   { 10000, true, 30007 },
        { 85001, true, 90000 }, { 90000, true, 110003 }, { 110003, true, -1 },
        { 10000, false, 5002 }, { 5000, false, -1 },     { 0, false, -1 },
    };
    for (const auto &c : cases) {
        const int index = DetailChangeTarget(projects.changes, c.position, c.forward);
        const int target
            = index < 0 ? -1 : projects.changes.DetailChanges[size_t(index)].OperationID;
        EXPECT_EQ(target, c.target) << c.position << (c.forward ? " forward" : " backward");
    }
    EXPECT_FALSE(DetailChangeButtonsFor(projects.changes, 5000).Prev);
    EXPECT_TRUE(DetailChangeButtonsFor(projects.changes, 5000).Next);
    EXPECT_TRUE(DetailChangeButtonsFor(projects.changes, 110003).Prev);
    EXPECT_FALSE(DetailChangeButtonsFor(projects.changes, 110003).Next);

    // Equal comments: no comments stop, the last task row goes straight to the logic.
    commentsDiffer = false;
    projects.changes.DetailChanges = BuildDetailChangeRecords(2, reader);
    const int next = DetailChangeTarget(projects.changes, 5002, true);
    ASSERT_GE(next, 0);
    EXPECT_EQ(projects.changes.DetailChanges[size_t(next)].OperationID, 30007);
}

TEST_F(CompareChangeRecordsTest, EachKindStartsWithItsCommentsAndWalksItsOwnPanes)
{
    DetailChangeReader reader;
    reader.commentsDiffer = [] { return true; };
    reader.changedRows = [](const QString &aPane) {
        return aPane.endsWith(QLatin1String("2")) ? std::vector<int> { 99 }
                                                  : std::vector<int> { 1 };
    };
    const struct
    {
        int kind;
        std::vector<int> positions;
        const char *comments;
    } cases[] = {
        { 0, { 10000, 20001 }, "reComments_Models1" },
        { 1, { 10000, 20001, 30001, 40001, 50001 }, "reComments_DataSource1" },
        { 3, { 10000, 20001 }, "reComments_Helps1" },
        { 4, { 10000 }, "reComments_Right1" },
        { 5, { 10000, 20001, 30001 }, "reComments_Menu1" },
        { 6, { 10000, 20001 }, "reComments_CRR1" },
        { 7, {}, "" },
    };
    for (const auto &c : cases) {
        projects.changes.DetailChanges = BuildDetailChangeRecords(c.kind, reader);
        std::vector<int> positions;
        for (const TChangesRecord &r : projects.changes.DetailChanges)
            positions.push_back(r.OperationID);
        EXPECT_EQ(positions, c.positions) << "kind " << c.kind;
        if (!positions.empty())
            EXPECT_EQ(projects.changes.DetailChanges.front().reComment, QLatin1String(c.comments));
    }
    EXPECT_EQ(DetailPaneOffset(QStringLiteral("DataSourceForeignKeysTV2")), 50000);
    EXPECT_EQ(DetailPaneOffset(QStringLiteral("DataSourceRelationshipsTV1")), 0);
}

} // namespace
