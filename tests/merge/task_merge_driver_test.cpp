// The merge of whole task rows of real program files: the comparisons against the ancestor,
// the task tree and task list of row 0, the conversions and the section, form and argument
// merges of every row.
#include "compare/comparison_store.h"
#include "foundation/exit_controller.h"
#include "fresh_state.h"
#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "merge/task_merge_driver.h"
#include "model/project_store.h"
#include "side_loading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace merge;
using namespace records;

namespace {

const QString kDriverFixtures = QStringLiteral(VELTRANE_FIXTURES_DIR);

class TaskMergeDriverTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        foundation::exitController().setTerminateHook([this](int code) { terminatedWith = code; });
    }
    void TearDown() override
    {
        FreshStateTest::TearDown();
        foundation::exitController().setTerminateHook({});
    }
    // Between the runs of one test: the loaded sides, the comparison and the merge go.
    static void reset()
    {
        model::ResetModel();
        compare::comparisonStore().reset();
        mergeState().reset();
        foundation::exitController().reset();
    }

    // Loads the three inputs as the program of each side (the program loaded alone).
    static bool load(const QString &aSource, const QString &aTarget, const QString &aAncestor)
    {
        const struct
        {
            const QString &file;
            int slot;
        } inputs[] = { { aSource, 300 }, { aTarget, 301 }, { aAncestor, 302 } };
        for (const auto &input : inputs) {
            if (!side_loading::LoadProgramFileIntoSlot(input.file, input.slot).ok)
                return false;
        }
        mergeState().CurrentProgramIndex = 1;
        return true;
    }

    // Merges row 0 and then every row of the task list as a merge run does, saving each row.
    // Stops at the first row that does not merge and returns its outcome.
    TaskMergeOutcome mergeAllRows()
    {
        const int program = mergeState().CurrentProgramIndex;
        const auto mergeRow = [&](int aRow, int aLeft, int aRight, int aBase) {
            ClearTaskWorkingArrays();
            const TaskMergeOutcome outcome
                = MergeTask(context, program, aLeft, program, aRight, program, aBase, aRow);
            if (outcome == TaskMergeOutcome::Merged) {
                NormalizeTaskLineLevels(records::msAll);
                SaveTaskRowToStore(aRow);
            }
            return outcome;
        };
        TaskMergeOutcome outcome = mergeRow(0, 0, 0, 0);
        for (int row = 1; outcome == TaskMergeOutcome::Merged
             && row < static_cast<int>(mergeState().TaskList.size());
             ++row) {
            const TMrgTaskSides &task = *mergeState().TaskList[row].TaskSides();
            outcome = mergeRow(row, task.Task_ID_Left, task.Task_ID_Right, task.Task_ID_Base);
        }
        return outcome;
    }

    static int rowNamed(const QString &aName)
    {
        const MrgLines &list = mergeState().TaskList;
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            if (list[i].Task()->TaskName == aName)
                return i;
        }
        return -1;
    }

    // The decisions of every stored task row: per section and side, each line's filler flag,
    // mark, change side and ISN.
    static QString storedDecisions()
    {
        QString text;
        for (int row = 0; row < static_cast<int>(mergeState().MergeStore.size()); ++row) {
            for (TSection s : { sTasks, sTaskProps, sDataView, sLogic, sExpressions, sEvents,
                                sIODevices, sDBTables, sSort, sSQL, sRange, sForms }) {
                for (TMrgSide side : { msLeft, msRight, msBase, msResult }) {
                    text += QStringLiteral("\n%1/%2/%3:").arg(row).arg(int(s)).arg(int(side));
                    for (const TMrgCommon &l : GetMrgTaskSectionData(row, 0, s, side))
                        text += QStringLiteral(" %1%2%3#%4")
                                    .arg(l.BlankLine ? "b" : "")
                                    .arg(l.vMode)
                                    .arg(int(l.ChangeSide))
                                    .arg(l.FlowISN);
                }
            }
        }
        return text;
    }

    TaskMergeContext context;
    int terminatedWith = -1;
};

TEST_F(TaskMergeDriverTest, RowZeroBuildsTheTaskListAndEveryRowMerges)
{
    const QString dir = kDriverFixtures + QStringLiteral("/merge_program/");
    ASSERT_TRUE(
        load(dir + "source/Prg_12.xml", dir + "target/Prg_12.xml", dir + "base/Prg_12.xml"));
    ASSERT_EQ(mergeAllRows(), TaskMergeOutcome::Merged);

    // The program's main level, subtask A on every side and B added by the target.
    const MrgLines &list = mergeState().TaskList;
    ASSERT_EQ(list.size(), 3u);
    const int added = rowNamed(QStringLiteral("B"));
    ASSERT_GT(added, 0);
    EXPECT_EQ(list[added].vMode, QStringLiteral("A"));

    // The expression the source branch added reaches the Result of the main level's row.
    const int main = rowNamed(QStringLiteral("Orders"));
    ASSERT_EQ(main, 0);
    const MrgLines result = GetMrgTaskSectionData(main, 0, sExpressions, msResult);
    const MrgLines base = GetMrgTaskSectionData(main, 0, sExpressions, msBase);
    ASSERT_EQ(base.size(), 2u);
    EXPECT_TRUE(base[1].BlankLine);
    EXPECT_EQ(base[1].ChangeSide, csLeft);
    EXPECT_EQ(result.size(), 2u);
}

TEST_F(TaskMergeDriverTest, TheSidesAreReadWhereTheyAreLoadedAndNoneIsCopied)
{
    const QString dir = kDriverFixtures + QStringLiteral("/merge_program/");
    ASSERT_TRUE(
        load(dir + "source/Prg_12.xml", dir + "target/Prg_12.xml", dir + "base/Prg_12.xml"));
    const std::size_t slotCount = model::projectStore().Comp_Data.size();
    std::vector<TProgram_Array> leftLine;
    std::vector<TProgram_Array> rightLine;
    context.Display.ShowComparison
        = [&](const compare::TaskSectionLists &, const compare::TaskSectionLists &,
              const std::vector<TProgram_Array> &aLeftLine,
              const std::vector<TProgram_Array> &aRightLine,
              bool) { leftLine = aLeftLine, rightLine = aRightLine; };
    ASSERT_EQ(mergeAllRows(), TaskMergeOutcome::Merged);
    ASSERT_EQ(mergeState().TaskList.size(), 3u);
    // No slot was added for the comparisons, and the working slots of a repository comparison
    // hold no copy of a side.
    EXPECT_EQ(model::projectStore().Comp_Data.size(), slotCount);
    for (int slot : { 0, 1 }) {
        const model::TComp_Data *side = model::sideData(slot);
        ASSERT_NE(side, nullptr);
        EXPECT_TRUE(side->Programs.empty()) << "slot " << slot;
        EXPECT_TRUE(side->Expressions.empty()) << "slot " << slot;
    }
    // The screens are shown the merged program's line on both sides, named by the ancestor
    // (left) and the target branch (right).
    ASSERT_EQ(leftLine.size(), 1u);
    ASSERT_EQ(rightLine.size(), 1u);
    EXPECT_EQ(leftLine[0].Display_Text, model::sideData(302)->Programs[1].Name);
    EXPECT_EQ(rightLine[0].Display_Text, model::sideData(301)->Programs[1].Name);
}

} // namespace

// Every program case of the corpus merges every task row. The inputs are exported by versions
// after 4.8.1; the test loads copies whose version is lowered (in its temporary folder), so that
// the version rule lets them in.
TEST_F(TaskMergeDriverTest, EveryCorpusProgramMergesEveryTaskRow)
{
    const QStringList folders
        = side_loading::CorpusCaseFolders(VELTRANE_CORPUS_DIR, { QStringLiteral("*-Prg_*") });
    if (folders.isEmpty())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    int programs = 0;
    for (const QString &folder : folders) {
        const QString name = QFileInfo(folder).fileName();
        SCOPED_TRACE(name.toStdString());
        reset();
        const QDir dir(folder);
        const QDir copies(temp.filePath(name));
        ASSERT_TRUE(QDir().mkpath(copies.path()));
        QString files[3];
        const char *inputs[] = { "ours.xml", "theirs.xml", "base.xml" };
        for (int i = 0; i < 3; ++i) {
            files[i]
                = side_loading::CopyWithSupportedVersion(dir.filePath(inputs[i]), copies.path());
            ASSERT_FALSE(files[i].isEmpty());
        }
        ASSERT_TRUE(load(files[0], files[1], files[2]));
        // The comparisons read the loaded sides where they are and change nothing in them: a
        // second merge of the same inputs gives the same decisions.
        ASSERT_EQ(mergeAllRows(), TaskMergeOutcome::Merged);
        const QString copied = storedDecisions();
        mergeState().reset();
        mergeState().CurrentProgramIndex = 1;
        compare::comparisonStore().reset();
        ASSERT_EQ(mergeAllRows(), TaskMergeOutcome::Merged);
        EXPECT_EQ(storedDecisions(), copied);
        const std::size_t rows = mergeState().TaskList.size();
        ASSERT_GE(rows, 1u);
        // Every row was saved; a row on every side has its sections lined up: one length per
        // section and side. (An added task is stored as converted, unaligned.)
        ASSERT_GE(mergeState().MergeStore.size(), rows);
        for (int row = 0; row < static_cast<int>(rows); ++row) {
            if (IsTaskAddedOrDeleted(row))
                continue;
            for (TSection s : { sExpressions, sLogic, sDataView, sForms }) {
                const std::size_t n = GetMrgTaskSectionData(row, 0, s, msBase).size();
                EXPECT_EQ(GetMrgTaskSectionData(row, 0, s, msLeft).size(), n)
                    << "row " << row << " section " << int(s);
                EXPECT_EQ(GetMrgTaskSectionData(row, 0, s, msRight).size(), n)
                    << "row " << row << " section " << int(s);
            }
        }
        ++programs;
    }
    EXPECT_GT(programs, 0);
}

// The fixture program "Shop": "Caller" (both branches change the first argument of its call
// differently and replace its one form by the same new one), "Viewer" (both branches give it
// the same data view), "Gone" (deleted by the target branch) and "Fresh" (added by the source).
class ShopMergeTest : public TaskMergeDriverTest
{
protected:
    void SetUp() override
    {
        TaskMergeDriverTest::SetUp();
        const QString dir = kDriverFixtures + QStringLiteral("/task_merge/");
        ASSERT_TRUE(load(dir + "source.xml", dir + "target.xml", dir + "base.xml"));
        context.MergeForm = [this](const TaskFormRequest &aForm) { formsMerged << aForm; };
        ASSERT_EQ(mergeAllRows(), TaskMergeOutcome::Merged);
    }

    QList<TaskFormRequest> formsMerged;
};

TEST_F(ShopMergeTest, AnAddedTaskIsStoredAsConvertedAndStopsBeforeTheSectionMerges)
{
    const int row = rowNamed(QStringLiteral("Fresh"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(mergeState().TaskList[row].vMode, QStringLiteral("A"));
    // Its expression, unaligned; the sides without the task show none (not the program's main
    // level, whose expression every side has).
    EXPECT_EQ(GetMrgTaskSectionData(row, 0, sExpressions, msLeft).size(), 1u);
    EXPECT_TRUE(GetMrgTaskSectionData(row, 0, sExpressions, msBase).empty());
    EXPECT_TRUE(GetMrgTaskSectionData(row, 0, sExpressions, msRight).empty());
    for (TSection s : { sTaskProps, sExpressions, sLogic, sForms })
        EXPECT_TRUE(GetMrgTaskSectionData(row, 0, s, msResult).empty()) << int(s);
}

TEST_F(ShopMergeTest, ADeletedTaskMergesItsSectionsButNoFormsOrArguments)
{
    const int row = rowNamed(QStringLiteral("Gone"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(mergeState().TaskList[row].vMode, QStringLiteral("D"));
    // Its sections went through the section merge, which lines up the three sides (and builds
    // no Result for a deleted task); its form and its call's arguments did not.
    const MrgLines propsLeft = GetMrgTaskSectionData(row, 0, sTaskProps, msLeft);
    const MrgLines propsRight = GetMrgTaskSectionData(row, 0, sTaskProps, msRight);
    ASSERT_FALSE(propsLeft.empty());
    ASSERT_EQ(propsRight.size(), propsLeft.size());
    EXPECT_EQ(CountBlankLines(propsRight), static_cast<int>(propsRight.size()));
    EXPECT_EQ(GetMrgTaskSectionData(row, 0, sTaskProps, msBase).size(), propsLeft.size());
    for (const TaskFormRequest &form : formsMerged)
        EXPECT_NE(form.Row, row);
    const MrgLines logic = GetMrgTaskSectionData(row, 0, sLogic, msBase);
    ASSERT_EQ(logic.size(), 2u);
    // The source branch kept it unchanged: the deletion is no conflict.
    EXPECT_EQ(CountTaskRowBranchChanges(row, msLeft), 0);
    EXPECT_FALSE(TaskChangedByKeepingBranch(row));
    CountChangesByTask(0, nullptr);
    EXPECT_EQ(mergeState().TaskList[row].Extras()->NoOfConflictsInTasks, 0);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(GetMrgArgumentLineData(row, sLogic, msBase, i).empty()) << i;
}

TEST_F(ShopMergeTest, AnArgumentChangedDifferentlyOnBothBranchesIsAConflictOnThreeLines)
{
    const int row = rowNamed(QStringLiteral("Caller"));
    ASSERT_GT(row, 0);
    // Logic line 1 is the call (line 0 the unit's header).
    const MrgLines base = GetMrgArgumentLineData(row, sLogic, msBase, 1);
    const MrgLines left = GetMrgArgumentLineData(row, sLogic, msLeft, 1);
    const MrgLines right = GetMrgArgumentLineData(row, sLogic, msRight, 1);
    ASSERT_EQ(base.size(), 2u);
    ASSERT_EQ(left.size(), 2u);
    ASSERT_EQ(right.size(), 2u);
    EXPECT_EQ(base[0].Argument()->Expression, 1);
    EXPECT_EQ(left[0].Argument()->Expression, 2);
    EXPECT_EQ(right[0].Argument()->Expression, 3);
    for (const MrgLines *lines : { &base, &left, &right }) {
        EXPECT_EQ((*lines)[0].vMode, QStringLiteral("CC"));
        EXPECT_EQ((*lines)[0].ChangeSide, csBoth);
        // The second argument is the same everywhere.
        EXPECT_TRUE((*lines)[1].vMode.isEmpty());
    }
    EXPECT_EQ(GetMrgArgumentLineData(row, sLogic, msResult, 1).size(), 2u);
    // The task prefix line has no argument list.
    EXPECT_TRUE(GetMrgArgumentLineData(row, sLogic, msBase, 0).empty());
}

TEST_F(ShopMergeTest, AFormReplacedOnBothBranchesCollapsesToOneLinePerSide)
{
    const int row = rowNamed(QStringLiteral("Caller"));
    ASSERT_GT(row, 0);
    const MrgLines left = GetMrgTaskSectionData(row, 0, sForms, msLeft);
    const MrgLines right = GetMrgTaskSectionData(row, 0, sForms, msRight);
    const MrgLines base = GetMrgTaskSectionData(row, 0, sForms, msBase);
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    ASSERT_EQ(base.size(), 1u);
    // The new form on the branches stands opposite the old one of the ancestor.
    EXPECT_EQ(left[0].FlowISN, 2);
    EXPECT_EQ(right[0].FlowISN, 2);
    EXPECT_EQ(base[0].FlowISN, 1);
    EXPECT_FALSE(left[0].vMode.isEmpty());
    EXPECT_FALSE(right[0].vMode.isEmpty());
    // The form was handed to the forms merge once, with its ids on the three sides.
    ASSERT_EQ(formsMerged.size(), 1);
    EXPECT_EQ(formsMerged[0].Row, row);
    EXPECT_EQ(formsMerged[0].FormIndex, 0);
    EXPECT_FALSE(formsMerged[0].Left.Missing || formsMerged[0].Right.Missing
                 || formsMerged[0].Base.Missing);
    EXPECT_EQ(formsMerged[0].Left.TaskID, mergeState().TaskList[row].TaskSides()->Task_ID_Left);
    EXPECT_GT(formsMerged[0].Base.DisplayID, 0);
}

TEST_F(ShopMergeTest, ADataViewBothBranchesGaveIsMergedPositionallyAsAConflict)
{
    const int row = rowNamed(QStringLiteral("Viewer"));
    ASSERT_GT(row, 0);
    const MrgLines left = GetMrgTaskSectionData(row, 0, sDataView, msLeft);
    const MrgLines right = GetMrgTaskSectionData(row, 0, sDataView, msRight);
    const MrgLines base = GetMrgTaskSectionData(row, 0, sDataView, msBase);
    // The ancestor has no data view: Base is lengthened to the branches' and each row holds
    // the same line of both branches, compared with each other directly.
    ASSERT_EQ(left.size(), 2u);
    ASSERT_EQ(right.size(), 2u);
    ASSERT_EQ(base.size(), 2u);
    EXPECT_EQ(left[1].FlowISN, 301);
    EXPECT_EQ(right[1].FlowISN, 301);
    // Both branches added the very same virtual: one change, taken once, not a conflict.
    EXPECT_EQ(base[1].ChangeSide, csLeft);
    EXPECT_NE(base[1].vMode, QStringLiteral("CC"));
}

TEST_F(ShopMergeTest, ShowingARowReloadsItFromTheStoreAndPublishesItsSections)
{
    const int row = rowNamed(QStringLiteral("Caller"));
    ASSERT_GT(row, 0);
    const MrgLines storedLogic = GetMrgTaskSectionData(row, 0, sLogic, msResult);
    ASSERT_FALSE(storedLogic.empty());
    // A merger that would show itself if it ran: the store holds entries, so nothing is merged.
    context.MergeForm = [](const TaskFormRequest &) { FAIL() << "the row was merged again"; };
    HeadlessTaskScreens screens;
    HeadlessProgressScreens progressScreens;
    const TMrgTaskSides &task = *mergeState().TaskList[row].TaskSides();
    EXPECT_EQ(MergeAndShowTask(context, &screens, &progressScreens, 1, task.Task_ID_Left, 1,
                               task.Task_ID_Right, 1, task.Task_ID_Base, row, true),
              TaskMergeOutcome::Merged);
    EXPECT_EQ(screens.calls,
              QStringList({ QStringLiteral("fillTaskSectionTrees %1").arg(row),
                            QStringLiteral("showBaseProgramNameInDockPanel"),
                            QStringLiteral("expandAllPaneTrees"),
                            QStringLiteral("initTaskOutputElements") }));
    // The working arrays hold the row's stored lines: its conflicting call and argument.
    EXPECT_EQ(WorkingSet(sLogic)->Result.size(), storedLogic.size());
    EXPECT_EQ(WorkingSet(sLogic)->Result[1].vMode, QStringLiteral("CC"));
    EXPECT_TRUE(mergeState().Progress.SectionsWithConflicts.test(sLogic));
    EXPECT_FALSE(mergeState().Progress.SectionsWithConflicts.test(sExpressions));
    // Without showing, the screens are left alone.
    HeadlessTaskScreens quiet;
    MergeAndShowTask(context, &quiet, nullptr, 1, 0, 1, 0, 1, 0, 0, false);
    EXPECT_EQ(quiet.calls, QStringList({ QStringLiteral("fillTaskSectionTrees 0") }));
}

TEST_F(TaskMergeDriverTest, ShowingRowZeroOfANewMergeMergesItAndBuildsTheTaskList)
{
    const QString dir = kDriverFixtures + QStringLiteral("/task_merge/");
    ASSERT_TRUE(load(dir + "source.xml", dir + "target.xml", dir + "base.xml"));
    ASSERT_TRUE(mergeState().MergeStore.empty());
    EXPECT_EQ(MergeAndShowTask(context, nullptr, nullptr, 1, 0, 1, 0, 1, 0, 0, false),
              TaskMergeOutcome::Merged);
    EXPECT_EQ(mergeState().TaskList.size(), 5u);
    EXPECT_FALSE(GetMrgTaskSectionData(0, 0, sTasks, msResult).empty());
    // The Result's main level names the program's entry in the slots.
    EXPECT_EQ(GetMrgTaskSectionData(0, 0, sTasks, msResult)[0].Program_ID, 1);
}

// The target branch deletes "Gone" while the source branch changes its call's argument: the
// task is compared on the branch that kept it, and its changes count, so that the deletion can
// be made a conflict rather than drop them unseen.
TEST_F(TaskMergeDriverTest, ATaskOneBranchDeletedShowsWhatTheOtherChangedInIt)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString dir = kDriverFixtures + QStringLiteral("/task_merge/");
    QFile in(dir + "source.xml");
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray text = in.readAll();
    // The only argument given by expression 1 is the one of "Gone"'s call.
    const QByteArray argument = "<Expression val=\"1\"/>";
    ASSERT_EQ(text.count(argument), 1);
    text.replace(argument, "<Expression val=\"5\"/>");
    QFile out(temp.filePath("source.xml"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(text) == text.size());
    out.close();

    ASSERT_TRUE(load(out.fileName(), dir + "target.xml", dir + "base.xml"));
    ASSERT_EQ(mergeAllRows(), TaskMergeOutcome::Merged);
    const int row = rowNamed(QStringLiteral("Gone"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(mergeState().TaskList[row].vMode, QStringLiteral("D"));
    EXPECT_GE(CountTaskRowBranchChanges(row, msLeft), 1);
    // Deleting the task would drop that change: the row is a conflict for a person.
    EXPECT_TRUE(TaskChangedByKeepingBranch(row));
    CountChangesByTask(0, nullptr);
    EXPECT_EQ(mergeState().TaskList[row].Extras()->NoOfConflictsInTasks, 1);
    EXPECT_GE(mergeState().Progress.TotalConflicts, 1);
    const MrgLines left = GetMrgTaskSectionData(row, 0, sLogic, msLeft);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[1].vMode, QStringLiteral("C"));
}
