// The task sections of the corpus's program files: every task of a version compared with
// itself shows no mark, and against another version the compared lists stay aligned.
#include "compare/call_arguments.h"
#include "compare/io_device_comparison.h"
#include "compare/task_properties.h"
#include "compare/task_section_comparison.h"
#include "compare/task_section_lines.h"
#include "foundation/messages.h"
#include "fresh_state.h"
#include "model/project_store.h"
#include "side_loading.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <set>

using namespace compare;

namespace {

// Loads corpus program files into the project store's first two slots and runs every task
// section's line builder and comparison over them. The test loads a pair of files, collects the
// task numbers from slot 0 and hands each to compareTask, which builds the lists of both slots,
// compares them and returns the names of the marked sections. With base in both slots that list
// must be empty; with ours in slot 1 the marks are only counted, while the size checks inside
// compareTask still apply. The slots are shared state, so they are reset before each pair is
// loaded.
constexpr int kProgram = 1;
// Passed for both sides, so a difference between property rows cannot come from this argument.
const QString kVersion = QStringLiteral("14.10");

class TaskSectionsCorpusTest : public ::testing::Test
{
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() { ResetAllState(); }

    // Task 0 (the program level) and every task of the program in slot 0.
    static std::set<int> tasksOfSlot0()
    {
        // The 0 is put in by hand, so the program level is compared even when no task row matches.
        // A set compares a repeated number once and yields the numbers in ascending order.
        std::set<int> tasks { 0 };
        for (const records::TTask &t : model::sideData(0)->Tasks) {
            if (t.Program_ID == kProgram)
                tasks.insert(t.Task_ID);
        }
        return tasks;
    }

    // Reads both sides of every section of the task and runs every comparison; the names of
    // the sections that report a difference.
    QStringList compareTask(int aTask)
    {
        const model::SideRef left = model::SideInSlot(0);
        const model::SideRef right = model::SideInSlot(1);
        const ComparedSides sides { left, right };
        // These three left lists are built ahead because their sizes are checked before they are
        // compared.
        const auto leftRange = TaskRangeLines(left, kProgram, aTask);
        const auto leftSQL = TaskSQLCommandLines(left, kProgram, aTask, kProgram);
        const auto leftProperties = TaskPropertyRows(left, kProgram, aTask, kVersion);
        // A range list has one fixed length for any task, 0 included; an SQL list has at least its
        // fixed lines and may have more.
        EXPECT_EQ(leftRange.size(), std::size_t(kRangeLineCount));
        EXPECT_GE(leftSQL.size(), std::size_t(kSQLFixedLineCount));
        const std::size_t properties = leftProperties.size();
        // Property lists come in a few lengths only: no rows at all, or 62, 66 or 68.
        EXPECT_TRUE(properties == 0 || properties == 62 || properties == 66 || properties == 68)
            << properties;

        QStringList differing;
        // Each section's two lists, compared, must stand opposite each other row by row.
        const auto check = [&](const char *name, const auto &aRows, bool aAligned = true) {
            if (aRows.marked)
                differing << QLatin1String(name);
            if (aAligned)
                EXPECT_EQ(aRows.left.size(), aRows.right.size()) << name;
        };
        check("properties",
              CompareTaskPropertyRows(leftProperties,
                                      TaskPropertyRows(right, kProgram, aTask, kVersion), options,
                                      sides),
              false);
        check("expressions",
              CompareExpressionRows(TaskExpressionLines(left, kProgram, aTask),
                                    TaskExpressionLines(right, kProgram, aTask), options));
        check("io devices",
              CompareIODeviceRows(TaskIODeviceLines(left, kProgram, aTask),
                                  TaskIODeviceLines(right, kProgram, aTask), options,
                                  IODeviceItemTestIn(options, sides)));
        // The slot number goes in beside the side and matches the slot that side was taken from: 0
        // with left, 1 with right.
        check("data sources",
              CompareDBTableRows(TaskDBTableLines(left, 0, kProgram, aTask, options),
                                 TaskDBTableLines(right, 1, kProgram, aTask, options), options,
                                 sides));
        check("events",
              CompareEventRows(TaskEventLines(left, kProgram, aTask),
                               TaskEventLines(right, kProgram, aTask), options, sides));
        check("sorts",
              CompareSortRows(TaskSortLines(left, kProgram, aTask),
                              TaskSortLines(right, kProgram, aTask), options, sides));
        // Range variables come back without their blank rows.
        check("range variables",
              CompareRangeVariableRows(TaskRangeVariableLines(left, kProgram, aTask),
                                       TaskRangeVariableLines(right, kProgram, aTask), options,
                                       sides),
              false);
        check("ranges",
              CompareRangeRows(leftRange, TaskRangeLines(right, kProgram, aTask), options), false);
        // Program and task are given twice, once for each side; here both name the same task.
        check("sql",
              CompareSQLCommandRows(leftSQL, TaskSQLCommandLines(right, kProgram, aTask, kProgram),
                                    kProgram, aTask, kProgram, aTask, options, sides));
        // Empty when nothing is marked; otherwise the names stand in the order of the checks
        // above.
        return differing;
    }

    // Keeps its default values, so both passes of the test compare under the same options.
    foundation::CompareOptions options;
};

QStringList programCases()
{
    // The pattern takes a folder ending in -Prg_1048578 and leaves out one ending in -Models.
    return side_loading::CorpusCaseFolders(VELTRANE_CORPUS_DIR, { QStringLiteral("*-Prg_*") });
}

} // namespace

TEST_F(TaskSectionsCorpusTest, EveryTaskMatchesItselfAndStaysAlignedAgainstAnotherVersion)
{
    const QStringList cases = programCases();
    // With no cases the counts at the end would be 0 and fail, so a missing corpus skips the test
    // instead.
    if (cases.isEmpty())
        GTEST_SKIP() << "corpus program cases not found at " VELTRANE_CORPUS_DIR;
    // Declared before the scope object that refers to it, so it is destroyed after it.
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped(messages);
    int tasksCompared = 0;
    int differingTasks = 0;
    for (const QString &folder : cases) {
        SCOPED_TRACE(folder.toStdString());
        const QString base = folder + QStringLiteral("/base.xml");
        const QString ours = folder + QStringLiteral("/ours.xml");
        // Leaves out files that are not XML, so a failed load below is the loader's doing.
        if (!side_loading::ParsesAsXml(base) || !side_loading::ParsesAsXml(ours))
            continue;

        reset();
        ASSERT_TRUE(side_loading::LoadProgramFileIntoSlot(base, 0).ok);
        ASSERT_TRUE(side_loading::LoadProgramFileIntoSlot(base, 1).ok);
        for (int task : tasksOfSlot0()) {
            SCOPED_TRACE(task);
            EXPECT_EQ(compareTask(task), QStringList());
        }

        // Task numbers still come from slot 0: a task only base has meets a side without it, and a
        // task only ours has is not visited.
        reset();
        ASSERT_TRUE(side_loading::LoadProgramFileIntoSlot(base, 0).ok);
        ASSERT_TRUE(side_loading::LoadProgramFileIntoSlot(ours, 1).ok);
        for (int task : tasksOfSlot0()) {
            SCOPED_TRACE(task);
            ++tasksCompared;
            if (!compareTask(task).isEmpty())
                ++differingTasks;
        }
    }
    // The cases are real merges: some task differs between base and ours.
    EXPECT_GT(tasksCompared, int(cases.size()));
    // Guards against comparisons that never mark anything, which would pass every check above.
    EXPECT_GT(differingTasks, 0);
}
