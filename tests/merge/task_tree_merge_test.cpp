// The merge of three task trees into pre-order rows, the conflicts of deleted parent tasks,
// the stop for a new parent task, and the task list built from the merged rows: on hand-made
// trees, and on real programs of the corpus.

#include "compare/comparison_store.h"
#include "foundation/exit_controller.h"
#include "foundation/user_messages.h"
#include "fresh_state.h"
#include "merge/merge_screens.h"
#include "merge/merge_store.h"
#include "merge/section_merge.h"
#include "merge/task_tree_merge.h"
#include "model/program_lists.h"
#include "model/project_store.h"
#include "model/store.h"
#include "tools/side_loading.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace merge;
using namespace records;

namespace {

// One task of a side's tree: its depth (1 for the program's own subtasks) and ISN.
struct T
{
    int level;
    int isn;
    const char *name;
};

std::vector<TCompareTask> taskRows(std::initializer_list<T> aTree)
{
    std::vector<TCompareTask> rows;
    int id = 1;
    for (const T &t : aTree) {
        TCompareTask row;
        row.Level = t.level;
        row.ProgramID = 1;
        row.TaskID = ++id;
        row.FlowISN = t.isn;
        row.TaskName = t.name;
        row.TaskType = "O";
        rows.push_back(row);
    }
    return rows;
}

// Lines up a branch's children with the ancestor's by a longest common run of ISNs, and joins
// the two pair lists at the ancestor's rows; tasks both branches added with one ISN share a row.
ThreeWayComparer isnComparer()
{
    auto keys = std::make_shared<std::map<int, std::vector<int>>>();
    ThreeWayComparer c;
    c.compareHandlers = [keys](TSection, MrgLines &base, MrgLines &branch, bool, int side,
                               const foundation::CompareOptions &) {
        const int nb = int(base.size()), nr = int(branch.size());
        std::vector<std::vector<int>> lcs(std::size_t(nb + 1), std::vector<int>(nr + 1, 0));
        for (int i = nb - 1; i >= 0; --i)
            for (int j = nr - 1; j >= 0; --j)
                lcs[i][j] = base[i].FlowISN == branch[j].FlowISN
                    ? lcs[i + 1][j + 1] + 1
                    : std::max(lcs[i + 1][j], lcs[i][j + 1]);
        std::vector<ThreeWayRow> rows;
        const auto row = [side](int b, int r) {
            ThreeWayRow w;
            w.BaseLineIdx = b;
            (side == 1 ? w.SourceLineIdx : w.TargetLineIdx) = r;
            return w;
        };
        int i = 0, j = 0;
        while (i < nb || j < nr) {
            if (i < nb && j < nr && base[i].FlowISN == branch[j].FlowISN)
                rows.push_back(row(i++, j++));
            else if (j < nr && (i == nb || lcs[i][j + 1] >= lcs[i + 1][j]))
                rows.push_back(row(-1, j++));
            else
                rows.push_back(row(i++, -1));
        }
        std::vector<int> &isns = (*keys)[side];
        isns.clear();
        for (const TMrgCommon &line : branch)
            isns.push_back(line.FlowISN);
        return rows;
    };
    c.diffItemLists
        = [keys](const std::vector<ThreeWayRow> &pl, const std::vector<ThreeWayRow> &pr) {
              const std::vector<int> &left = (*keys)[1];
              const std::vector<int> &right = (*keys)[2];
              std::vector<ThreeWayRow> rows;
              std::size_t i = 0, j = 0;
              while (i < pl.size() || j < pr.size()) {
                  std::vector<int> addedLeft, addedRight;
                  while (i < pl.size() && pl[i].BaseLineIdx < 0)
                      addedLeft.push_back(pl[i++].SourceLineIdx);
                  while (j < pr.size() && pr[j].BaseLineIdx < 0)
                      addedRight.push_back(pr[j++].TargetLineIdx);
                  for (int l : addedLeft) {
                      ThreeWayRow w;
                      w.SourceLineIdx = l;
                      for (int &r : addedRight)
                          if (r >= 0 && right[std::size_t(r)] == left[std::size_t(l)]) {
                              w.TargetLineIdx = r;
                              r = -1;
                              break;
                          }
                      rows.push_back(w);
                  }
                  for (int r : addedRight)
                      if (r >= 0) {
                          ThreeWayRow w;
                          w.TargetLineIdx = r;
                          rows.push_back(w);
                      }
                  if (i < pl.size() && j < pr.size()) {
                      ThreeWayRow w;
                      w.SourceLineIdx = pl[i].SourceLineIdx;
                      w.BaseLineIdx = pl[i].BaseLineIdx;
                      w.TargetLineIdx = pr[j].TargetLineIdx;
                      rows.push_back(w);
                      ++i;
                      ++j;
                  }
              }
              return rows;
          };
    return c;
}

// One line per merged row: "level:ISN" per side, "-" for a filler.
std::string showSide(const MrgLines &aLines)
{
    QStringList cells;
    for (const TMrgCommon &line : aLines)
        cells << (line.BlankLine ? QStringLiteral("-")
                                 : QStringLiteral("%1:%2").arg(line.Level).arg(line.FlowISN));
    return cells.join(' ').toStdString();
}

// The marks of the merged Base rows that carry one: "row:L<left>R<right>" plus "CC".
std::string showMarks(const MrgLines &aBase)
{
    QStringList cells;
    for (int i = 0; i < int(aBase.size()); ++i) {
        const TMrgCommon &b = aBase[std::size_t(i)];
        if (b.LeftSideCompare.vMode.isEmpty() && b.RightSideCompare.vMode.isEmpty()
            && b.vMode.isEmpty())
            continue;
        cells << QStringLiteral("%1:L%2R%3%4")
                     .arg(i)
                     .arg(b.LeftSideCompare.vMode, b.RightSideCompare.vMode,
                          b.vMode.isEmpty() ? QString() : " " + b.vMode);
    }
    return cells.join(' ').toStdString();
}

// The task list as "level:name:mark" per line.
std::string showTaskList()
{
    QStringList cells;
    for (const TMrgCommon &line : mergeState().TaskList)
        cells << QStringLiteral("%1:%2:%3").arg(line.Level).arg(line.Task()->TaskName, line.vMode);
    return cells.join(' ').toStdString();
}

class TaskTreeTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        model::projectStore().Comp_Data.resize(310);
        foundation::exitController().setTerminateHook([this](int code) { terminatedWith = code; });
        foundation::InitUserMessages();
        context.Comparer = &comparer;
        context.Screens = &screens;
    }
    void TearDown() override
    {
        FreshStateTest::TearDown();
        foundation::exitController().setTerminateHook({});
    }
    // Between the runs of one test: the merge, the loaded sides and the comparison go.
    static void reset()
    {
        mergeState().reset();
        model::ResetModel();
        compare::comparisonStore().reset();
        foundation::exitController().reset();
    }

    // The three sides' task lists as the task merge hands them to the tree phase.
    void sides(std::vector<TCompareTask> aSource, std::vector<TCompareTask> aTarget,
               std::vector<TCompareTask> aAncestor)
    {
        context.Tasks.source() = std::move(aSource);
        context.Tasks.target() = std::move(aTarget);
        context.Tasks.ancestor() = std::move(aAncestor);
    }

    // What the task merge runs for row 0 after the tree phase: the row saved, the sTasks
    // section merged, the task list built.
    void finishRowZero()
    {
        SaveTaskRowToStore(0);
        SectionMergeContext sectionContext;
        sectionContext.SuppressPaneFilling = true;
        MergeSection(sectionContext, 0, sTasks, false, sNA, 0);
        BuildTaskList({});
    }

    const SectionArrays &tasks() const { return *WorkingSet(sTasks); }

    ThreeWayComparer comparer = isnComparer();
    HeadlessMergeScreens screens;
    TaskTreeContext context;
    int terminatedWith = -1;
};

TEST_F(TaskTreeTest, IdenticalTreesMergeIntoThemselvesInPreOrder)
{
    mergeState().CurrentProgramIndex = 2;
    const auto tree = [] {
        return taskRows(
            { { 1, 10, "A" }, { 2, 11, "A1" }, { 3, 12, "A1a" }, { 2, 13, "A2" }, { 1, 14, "B" } });
    };
    sides(tree(), tree(), tree());
    ASSERT_EQ(MergeTaskTree(context), TaskTreeOutcome::Merged);
    const std::string expected = "0:0 1:10 2:11 3:12 2:13 1:14";
    EXPECT_EQ(showSide(tasks().Left), expected);
    EXPECT_EQ(showSide(tasks().Right), expected);
    EXPECT_EQ(showSide(tasks().Base), expected);
    EXPECT_EQ(showMarks(tasks().Base), "");
    finishRowZero();
    EXPECT_EQ(showTaskList(), "0:: 1:A: 2:A1: 3:A1a: 2:A2: 1:B:");
    for (const TMrgCommon &line : mergeState().TaskList)
        EXPECT_EQ(line.Program_ID, 2);
    // The list is a copy: later work on the Result does not reach it.
    EXPECT_FALSE(mergeState().TaskList.sharesWith(tasks().Result));
    EXPECT_EQ(terminatedWith, -1);
}

TEST_F(TaskTreeTest, SiblingsFromEachSideLandUnderTheirParentInAlignedOrder)
{
    // Source adds 21 under A and 31 (with a child 32) under B; target adds 22 under A and
    // deletes 14 (a child of B); both add 40 at the top with the same ISN.
    sides(
        taskRows({ { 1, 10, "A" },
                   { 2, 11, "A1" },
                   { 2, 21, "S" },
                   { 1, 12, "B" },
                   { 2, 13, "B1" },
                   { 2, 14, "B2" },
                   { 2, 31, "S2" },
                   { 3, 32, "S2a" },
                   { 1, 40, "New" } }),
        taskRows({ { 1, 10, "A" },
                   { 2, 11, "A1" },
                   { 2, 22, "T" },
                   { 1, 12, "B" },
                   { 2, 13, "B1" },
                   { 1, 40, "New" } }),
        taskRows(
            { { 1, 10, "A" }, { 2, 11, "A1" }, { 1, 12, "B" }, { 2, 13, "B1" }, { 2, 14, "B2" } }));
    ASSERT_EQ(MergeTaskTree(context), TaskTreeOutcome::Merged);
    EXPECT_EQ(showSide(tasks().Left), "0:0 1:10 2:11 2:21 - 1:12 2:13 2:14 2:31 3:32 1:40");
    EXPECT_EQ(showSide(tasks().Right), "0:0 1:10 2:11 - 2:22 1:12 2:13 - - - 1:40");
    EXPECT_EQ(showSide(tasks().Base), "0:0 1:10 2:11 - - 1:12 2:13 2:14 - - -");
    EXPECT_EQ(showMarks(tasks().Base), "3:LAR 4:LRA 7:LRD 8:LAR 9:LAR 10:LARA");
    // The branch lines carry their own side's mark, and every line knows the missing sides.
    EXPECT_EQ(tasks().Left[3].vMode, "A");
    EXPECT_EQ(tasks().Right[7].vMode, "D");
    for (const MrgLines *side : { &tasks().Left, &tasks().Right, &tasks().Base }) {
        const TMrgTaskSides &added = *(*side)[3].TaskSides();
        EXPECT_FALSE(added.Task_BlankLines_Left);
        EXPECT_TRUE(added.Task_BlankLines_Right);
        EXPECT_TRUE(added.Task_BlankLines_Base);
    }
    // The task list: added rows "A", the target's deletion "D" at the source's level; the
    // task both added (a conflict row of the section, undecided) keeps its name and depth.
    finishRowZero();
    EXPECT_EQ(showTaskList(),
              "0:: 1:A: 2:A1: 2:S:A 2:T:A 1:B: 2:B1: 2:B2:D 2:S2:A 3:S2a:A 1:New:A");
}

TEST_F(TaskTreeTest, ADeletedTaskSitsAtTheLevelTheOtherBranchGivesIt)
{
    // The source deletes A2 and the target deletes B1, both at level 2.
    sides(
        taskRows({ { 1, 10, "A" }, { 2, 11, "A1" }, { 1, 12, "B" }, { 2, 13, "B1" } }),
        taskRows({ { 1, 10, "A" }, { 2, 11, "A1" }, { 2, 14, "A2" }, { 1, 12, "B" } }),
        taskRows(
            { { 1, 10, "A" }, { 2, 11, "A1" }, { 2, 14, "A2" }, { 1, 12, "B" }, { 2, 13, "B1" } }));
    ASSERT_EQ(MergeTaskTree(context), TaskTreeOutcome::Merged);
    EXPECT_EQ(showMarks(tasks().Base), "3:LDR 5:LRD");
    finishRowZero();
    EXPECT_EQ(showTaskList(), "0:: 1:A: 2:A1: 2:A2:D 1:B: 2:B1:D");
    // A row whose Result is a filler still shows the ancestor's name.
    EXPECT_TRUE(tasks().Result[3].BlankLine);
}

TEST_F(TaskTreeTest, DeletionConflictsOnlyWithAdditionsInsideTheDeletedTask)
{
    // The source deletes B (level 1, with child B1); the target adds a task under B1: the
    // deleted row becomes a conflict.
    sides(
        taskRows({ { 1, 10, "A" }, { 2, 11, "A1" } }),
        taskRows(
            { { 1, 10, "A" }, { 2, 11, "A1" }, { 1, 12, "B" }, { 2, 13, "B1" }, { 3, 50, "New" } }),
        taskRows({ { 1, 10, "A" }, { 2, 11, "A1" }, { 1, 12, "B" }, { 2, 13, "B1" } }));
    ASSERT_EQ(MergeTaskTree(context), TaskTreeOutcome::Merged);
    const TMrgCommon &b = tasks().Base[3];
    EXPECT_EQ(b.vMode, "CC");
    EXPECT_EQ(b.ChangeSide, csBoth);
    EXPECT_EQ(b.LeftSideCompare.vMode, "D");
    EXPECT_EQ(b.RightSideCompare.vMode, "C");

    // The source deletes A1 (level 2); the target adds a deeper task under B, after A1 but
    // outside it: nothing hangs on A1, so its deletion is no conflict.
    reset();
    model::projectStore().Comp_Data.resize(310);
    sides(
        taskRows({ { 1, 10, "A" }, { 1, 12, "B" }, { 2, 13, "B1" } }),
        taskRows(
            { { 1, 10, "A" }, { 2, 11, "A1" }, { 1, 12, "B" }, { 2, 13, "B1" }, { 3, 50, "New" } }),
        taskRows({ { 1, 10, "A" }, { 2, 11, "A1" }, { 1, 12, "B" }, { 2, 13, "B1" } }));
    ASSERT_EQ(MergeTaskTree(context), TaskTreeOutcome::Merged);
    EXPECT_EQ(showMarks(tasks().Base), "2:LDR 5:LRA");

    // The target deletes A1 and the source adds inside it a grandchild after a child that
    // only the ancestor has: the filler row between them does not end A1's subtree.
    reset();
    model::projectStore().Comp_Data.resize(310);
    sides(taskRows({ { 1, 10, "A" }, { 2, 11, "A1" }, { 3, 15, "X" }, { 3, 16, "New" } }),
          taskRows({ { 1, 10, "A" } }),
          taskRows({ { 1, 10, "A" }, { 2, 11, "A1" }, { 3, 14, "Old" }, { 3, 15, "X" } }));
    ASSERT_EQ(MergeTaskTree(context), TaskTreeOutcome::Merged);
    EXPECT_EQ(showSide(tasks().Left), "0:0 1:10 2:11 - 3:15 3:16");
    EXPECT_EQ(tasks().Base[2].vMode, "CC");
    EXPECT_EQ(tasks().Base[2].LeftSideCompare.vMode, "C");
    EXPECT_EQ(tasks().Base[2].RightSideCompare.vMode, "D");
}

TEST_F(TaskTreeTest, BothBranchesAddingOneTaskShareARow)
{
    sides(taskRows({ { 1, 10, "A" }, { 2, 60, "Both" } }),
          taskRows({ { 1, 10, "A" }, { 2, 60, "Both" } }), taskRows({ { 1, 10, "A" } }));
    ASSERT_EQ(MergeTaskTree(context), TaskTreeOutcome::Merged);
    EXPECT_EQ(showSide(tasks().Base), "0:0 1:10 -");
    EXPECT_EQ(showMarks(tasks().Base), "2:LARA");
    finishRowZero();
    EXPECT_EQ(showTaskList(), "0:: 1:A: 2:Both:A");
}

TEST_F(TaskTreeTest, ANewParentTaskOverATaskWithSubtasksStopsTheMerge)
{
    // The source adds T and moves B (which has a subtask) under it.
    const auto source = [] {
        return taskRows({ { 1, 10, "A" }, { 1, 70, "T" }, { 2, 12, "B" }, { 3, 13, "B1" } });
    };
    const auto ancestor = [] {
        return taskRows({ { 1, 10, "A" }, { 1, 12, "B" }, { 2, 13, "B1" } });
    };
    sides(source(), ancestor(), ancestor());
    EXPECT_EQ(MergeTaskTree(context), TaskTreeOutcome::Stopped);
    // The engine ends nothing: the run ends as too complex, with no branch file taken.
    EXPECT_EQ(terminatedWith, -1);
    EXPECT_FALSE(foundation::exitController().outputWritten());
    ASSERT_EQ(screens.calls.size(), 1);
    const foundation::TUserMessages &m = foundation::UserMessages();
    EXPECT_EQ(screens.calls[0],
              "showTooComplexOnStart " + m.Merge_not_possible + "|"
                  + m.Merge_issue_Possible_New_Parent_Task_Within_Task_Structure
                  + "\r\nNew Parent task: ");
    EXPECT_TRUE(mergeState().TaskList.empty());

    // The user takes a branch file whole in the window: the process ends with success.
    reset();
    model::projectStore().Comp_Data.resize(310);
    screens.calls.clear();
    screens.tooComplexTakesBranch = true;
    sides(source(), ancestor(), ancestor());
    EXPECT_EQ(MergeTaskTree(context), TaskTreeOutcome::Stopped);
    EXPECT_TRUE(foundation::exitController().outputWritten());

    // The same move of a task without subtasks is a deletion and an addition.
    reset();
    model::projectStore().Comp_Data.resize(310);
    terminatedWith = -1;
    sides(taskRows({ { 1, 10, "A" }, { 1, 70, "T" }, { 2, 12, "B" } }),
          taskRows({ { 1, 10, "A" }, { 1, 12, "B" } }),
          taskRows({ { 1, 10, "A" }, { 1, 12, "B" } }));
    ASSERT_EQ(MergeTaskTree(context), TaskTreeOutcome::Merged);
    EXPECT_EQ(terminatedWith, -1);
    // B leaves the top level on the source side and reappears under T.
    EXPECT_EQ(showSide(tasks().Left), "0:0 1:10 1:70 2:12 -");
    EXPECT_EQ(showSide(tasks().Base), "0:0 1:10 - - 1:12");
    EXPECT_EQ(showMarks(tasks().Base), "2:LAR 3:LAR 4:LDR");

    // With the check switched off the move merges too.
    reset();
    model::projectStore().Comp_Data.resize(310);
    context.Config.NewParentTaskIsTooComplexToMerge = false;
    sides(source(), ancestor(), ancestor());
    EXPECT_EQ(MergeTaskTree(context), TaskTreeOutcome::Merged);
}

TEST_F(TaskTreeTest, AProgramWithOnlyItsMainLevelGivesAOneLineList)
{
    TProgram program;
    program.Name = "Main";
    program.Task_Type = QChar(u'B');
    program.ISN_2 = 9;
    for (int slot : { 300, 301, 302 })
        model::projectStore().Comp_Data[std::size_t(slot)].Programs = { TProgram {}, program };
    sides({}, {}, {});
    ASSERT_EQ(MergeTaskTree(context), TaskTreeOutcome::Merged);
    EXPECT_EQ(showSide(tasks().Base), "0:9");
    finishRowZero();
    EXPECT_EQ(showTaskList(), "0:Main:");
    EXPECT_EQ(mergeState().TaskList[0].Program_ID, 1);

    // A list that already has lines is never rebuilt.
    mergeState().TaskList[0].Task().edit().TaskName = "kept";
    BuildTaskList({});
    EXPECT_EQ(showTaskList(), "0:kept:");
}

TEST_F(TaskTreeTest, WithoutAComparerTheTreeIsNotMerged)
{
    sides(taskRows({ { 1, 10, "A" } }), taskRows({ { 1, 10, "A" } }), taskRows({ { 1, 10, "A" } }));
    context.Comparer = nullptr;
    EXPECT_EQ(MergeTaskTree(context), TaskTreeOutcome::Failed);
    ThreeWayComparer broken = isnComparer();
    broken.diffItemLists = nullptr;
    context.Comparer = &broken;
    EXPECT_EQ(MergeTaskTree(context), TaskTreeOutcome::Failed);
}

TEST(TaskTreeSteps, SmallRoutines)
{
    const auto lines = [](std::initializer_list<std::pair<int, int>> list) {
        MrgLines result;
        for (const auto &[level, isn] : list) {
            TMrgCommon line;
            line.Level = level;
            line.FlowISN = isn;
            line.TaskSides().edit().Task_ISN_Left = isn;
            result.rows().push_back(line);
        }
        return result;
    };
    // Children of 11 at depth 2: 12 and 14, not the grandchild 13 nor 16 after the subtree.
    const MrgLines tree
        = lines({ { 0, 1 }, { 1, 11 }, { 2, 12 }, { 3, 13 }, { 2, 14 }, { 1, 15 }, { 2, 16 } });
    const auto isns = [](const MrgLines &l) {
        QStringList s;
        for (const TMrgCommon &line : l)
            s << QString::number(line.FlowISN);
        return s.join(' ');
    };
    EXPECT_EQ(isns(CollectChildTaskLines(tree, 2, 11)), "12 14");
    EXPECT_EQ(isns(CollectChildTaskLines(tree, 1, 0)), "11 15");
    EXPECT_EQ(isns(CollectChildTaskLines(tree, 2, 99)), "");
    EXPECT_EQ(isns(CollectChildTaskLines(tree, 3, 11)), "") << "11 is not at depth 2";

    EXPECT_TRUE(IsInTaskSubtree(tree, 13, 11));
    EXPECT_TRUE(IsInTaskSubtree(tree, 14, 11));
    EXPECT_FALSE(IsInTaskSubtree(tree, 16, 11));
    EXPECT_FALSE(IsInTaskSubtree(tree, 13, 99));
    EXPECT_TRUE(HasChildTaskLines(tree, 12));
    EXPECT_FALSE(HasChildTaskLines(tree, 14));
    EXPECT_FALSE(HasChildTaskLines(tree, 16)) << "the last line";

    TMrgCommon none, two, three;
    two.FlowISN = 2;
    three.FlowISN = 3;
    EXPECT_EQ(FirstPositiveFlowISN(none, two, three), 2);
    EXPECT_EQ(FirstPositiveFlowISN(three, two, none), 3);
    EXPECT_EQ(FirstPositiveFlowISN(none, none, none), 0);
}

// Real programs: the corpus case whose target tip deletes "== Write Tree" (level 2) and adds
// "Unterprogramm2" (level 4, under "== Create Category") and "Neues Unterprogramm" (level 2).
// The inputs are exported by a version after 4.8.1; the test loads copies with the version
// lowered to 14081.00 in its temporary folder, so that the version rule lets them in.
class CorpusTaskTreeTest : public TaskTreeTest
{
protected:
    static QString caseDir()
    {
        return QDir(QStringLiteral(VELTRANE_CORPUS_DIR))
            .filePath("cases/g64z5qthvz-beep_MagicXPA-tips-Feature-vs-main-Prg_3");
    }

    // A copy of a corpus input with the version lowered; aEdit may change the document.
    QString lowered(const QString &aName, const std::function<void(pugi::xml_node)> &aEdit = {})
    {
        pugi::xml_document doc;
        if (!doc.load_file(QDir(caseDir()).filePath(aName).toUtf8().constData()))
            return {};
        doc.child("Application")
            .child("Header")
            .child("Version")
            .attribute("val")
            .set_value("14081.00");
        if (aEdit)
            aEdit(doc.child("Application"));
        const QString path = dir.filePath(QString::number(++copies) + "_" + aName);
        return doc.save_file(path.toUtf8().constData()) ? path : QString();
    }

    // Loads the three inputs and lays out their task lists as the task merge does.
    void load(const QString &aSource, const QString &aTarget, const QString &aAncestor)
    {
        const struct
        {
            const QString &file;
            int slot;
        } inputs[] = { { aSource, 300 }, { aTarget, 301 }, { aAncestor, 302 } };
        for (const auto &input : inputs) {
            ASSERT_FALSE(input.file.isEmpty());
            const side_loading::SideLoadReport report
                = side_loading::LoadProgramFileIntoSlot(input.file, input.slot);
            ASSERT_TRUE(report.ok) << input.file.toStdString();
        }
        model::projectStore().Comp_Data.resize(310);
        const auto listOf = [](int slot) {
            std::vector<TCompareTask> rows;
            for (const TProgram_Array &p :
                 model::CollectSubtaskLevels(slot, mergeState().CurrentProgramIndex)) {
                TCompareTask row;
                row.Level = p.Level;
                row.ProgramID = p.Program_ID;
                row.TaskID = p.Task_ID;
                row.TaskName = p.Display_Text;
                row.TaskType = p.TaskType;
                row.FlowISN = p.FlowISN;
                row.XMLNode = p.XMLNode;
                rows.push_back(row);
            }
            return rows;
        };
        sides(listOf(300), listOf(301), listOf(302));
    }

    static pugi::xml_node taskNamed(pugi::xml_node aRoot, const char *aName)
    {
        return aRoot
            .find_node([&](pugi::xml_node n) {
                return QLatin1String(n.name()) == QLatin1String("Header")
                    && QString::fromUtf8(n.attribute("Description").value()) == aName;
            })
            .parent();
    }

    void SetUp() override
    {
        TaskTreeTest::SetUp();
        if (!QDir(caseDir()).exists())
            GTEST_SKIP() << "corpus case not found at " << caseDir().toStdString();
        ASSERT_TRUE(dir.isValid());
    }

    QTemporaryDir dir;
    int copies = 0;
};

TEST_F(CorpusTaskTreeTest, BothBranchesMakingTheSameChangeGiveNoConflict)
{
    // Both branches are the target tip: one made the change, the other took it over. The
    // deletion of "== Write Tree" is the same on both sides, and the addition under
    // "== Create Category" lies outside it: no conflict may come of it.
    load(lowered("theirs.xml"), lowered("theirs.xml"), lowered("base.xml"));
    ASSERT_EQ(MergeTaskTree(context), TaskTreeOutcome::Merged);
    EXPECT_EQ(showMarks(tasks().Base), "2:LDRD 7:LARA 8:LARA");
    finishRowZero();
    EXPECT_EQ(showTaskList(),
              "0:Main Menu: 1:== Create Tree: 2:== Write Tree:D "
              "2:== Read Tree: 3:== Create Pgm: 3:== Create Root: "
              "3:== Create Category: 4:Unterprogramm2:A "
              "2:Neues Unterprogramm:A");
}

TEST_F(CorpusTaskTreeTest, OneBranchDeletingWhileTheOtherAddsElsewhereIsNoConflict)
{
    // The source is the target tip (deletes "== Write Tree"); the target is the ancestor with
    // one task added under "== Create Category", deeper than "== Write Tree" but outside it.
    const QString target = lowered("ours.xml", [](pugi::xml_node root) {
        pugi::xml_node parent = taskNamed(root, "== Create Category");
        pugi::xml_node task = parent.append_child("Task");
        pugi::xml_node header = task.append_child("Header");
        header.append_attribute("Description") = "Added in target";
        header.append_attribute("ISN_2") = "40";
        header.append_attribute("id") = "3";
    });
    load(lowered("theirs.xml"), target, lowered("base.xml"));
    ASSERT_EQ(MergeTaskTree(context), TaskTreeOutcome::Merged);
    EXPECT_EQ(showMarks(tasks().Base), "2:LDR 7:LAR 8:LRA 9:LAR");
    finishRowZero();
    EXPECT_TRUE(QString::fromStdString(showTaskList()).contains("2:== Write Tree:D"));
    EXPECT_TRUE(QString::fromStdString(showTaskList()).contains("4:Added in target:A"));

    // Added inside the deleted task instead, the same addition makes its deletion a conflict.
    reset();
    const QString inside = lowered("ours.xml", [](pugi::xml_node root) {
        pugi::xml_node task = taskNamed(root, "== Write Tree").append_child("Task");
        pugi::xml_node header = task.append_child("Header");
        header.append_attribute("Description") = "Added in target";
        header.append_attribute("ISN_2") = "40";
        header.append_attribute("id") = "3";
    });
    load(lowered("theirs.xml"), inside, lowered("base.xml"));
    ASSERT_EQ(MergeTaskTree(context), TaskTreeOutcome::Merged);
    int conflicts = 0;
    for (const TMrgCommon &line : tasks().Base)
        if (line.vMode == "CC") {
            ++conflicts;
            EXPECT_EQ(line.Task()->TaskName, "== Write Tree");
            EXPECT_EQ(line.ChangeSide, csBoth);
        }
    EXPECT_EQ(conflicts, 1);
}

TEST_F(CorpusTaskTreeTest, ANewParentTaskInARealProgramStopsWithItsName)
{
    // The source wraps "== Read Tree" (which has three subtasks) in a new task.
    const QString source = lowered("base.xml", [](pugi::xml_node root) {
        pugi::xml_node readTree = taskNamed(root, "== Read Tree");
        pugi::xml_node parent = readTree.parent();
        pugi::xml_node wrapper = parent.insert_child_before("Task", readTree);
        pugi::xml_node header = wrapper.append_child("Header");
        header.append_attribute("Description") = "Wrapper";
        header.append_attribute("ISN_2") = "41";
        header.append_attribute("id") = "3";
        wrapper.append_move(readTree);
    });
    load(source, lowered("ours.xml"), lowered("base.xml"));
    EXPECT_EQ(MergeTaskTree(context), TaskTreeOutcome::Stopped);
    EXPECT_EQ(terminatedWith, -1);
    ASSERT_EQ(screens.calls.size(), 1);
    EXPECT_TRUE(screens.calls[0].endsWith("\r\nNew Parent task: Wrapper"))
        << screens.calls[0].toStdString();
}

} // namespace
