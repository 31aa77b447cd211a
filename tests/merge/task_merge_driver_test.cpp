// The merge of whole task rows of real program files: the comparisons against the ancestor,
// the task tree and task list of row 0, the conversions and the section, form and argument
// merges of every row.
#include "compare/comparison_options.h"
#include "compare/comparison_store.h"
#include "foundation/exit_controller.h"
#include "merge/merge_store.h"
#include "merge/task_merge_driver.h"
#include "model/project_store.h"
#include "side_loading.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace merge;
using namespace records;

namespace {

const QString kFixtures = QStringLiteral(VELTRANE_FIXTURES_DIR);

class TaskMergeDriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reset();
        foundation::exitController().setTerminateHook([this](int code) { terminatedWith = code; });
    }
    void TearDown() override
    {
        reset();
        foundation::exitController().setTerminateHook({});
    }
    static void reset()
    {
        model::ResetModel();
        compare::comparisonStore().reset();
        compare::ResetComparisonOptions();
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
            const TMrgTask &task = *mergeState().TaskList[row].Task;
            outcome = mergeRow(row, task.Task_ID_Left, task.Task_ID_Right, task.Task_ID_Base);
        }
        return outcome;
    }

    static int rowNamed(const QString &aName)
    {
        const MrgLines &list = mergeState().TaskList;
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            if (list[i].Task->TaskName == aName)
                return i;
        }
        return -1;
    }

    TaskMergeContext context;
    int terminatedWith = -1;
};

TEST_F(TaskMergeDriverTest, RowZeroBuildsTheTaskListAndEveryRowMerges)
{
    const QString dir = kFixtures + QStringLiteral("/merge_program/");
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

} // namespace
