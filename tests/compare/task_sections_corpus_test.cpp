// The task sections of the corpus's program files: every task of a version compared with
// itself shows no mark, and against another version the compared lists stay aligned.
#include "compare/call_arguments.h"
#include "compare/comparison_store.h"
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

constexpr int kProgram = 1;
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
        std::set<int> tasks { 0 };
        for (const records::TTask &t : model::sideData(0)->Tasks) {
            if (t.Program_ID == kProgram)
                tasks.insert(t.Task_ID);
        }
        return tasks;
    }

    // Fills both sides of every section of the task and runs every comparison; the names of the
    // sections that report a difference.
    QStringList compareTask(int aTask)
    {
        for (int slot : { 0, 1 }) {
            FillTaskProperties(slot, model::SideInSlot(slot), kProgram, aTask, kVersion);
            FillTaskExpressions(slot, model::SideInSlot(slot), kProgram, aTask);
            FillTaskIODevices(slot, model::SideInSlot(slot), kProgram, aTask);
            FillTaskDBTables(slot, model::SideInSlot(slot), kProgram, aTask, options);
            FillTaskEvents(slot, model::SideInSlot(slot), kProgram, aTask);
            FillTaskSorts(slot, model::SideInSlot(slot), kProgram, aTask);
            FillTaskRangeVariables(slot, model::SideInSlot(slot), kProgram, aTask);
            FillTaskRanges(slot, model::SideInSlot(slot), kProgram, aTask);
            FillTaskSQLCommands(slot, model::SideInSlot(slot), kProgram, aTask, kProgram);
        }
        ComparisonStore &s = comparisonStore();
        EXPECT_EQ(s.Left_Range.size(), std::size_t(kRangeLineCount));
        EXPECT_GE(s.Left_SQL.size(), std::size_t(kSQLFixedLineCount));
        const std::size_t properties = s.Left_TaskProps.size();
        EXPECT_TRUE(properties == 0 || properties == 62 || properties == 66 || properties == 68)
            << properties;

        QStringList differing;
        const auto check = [&](const char *name, bool differs) {
            if (differs)
                differing << QLatin1String(name);
        };
        check("properties", ApplyLastUpdateOption(options));
        check("expressions", CompareTaskExpressions(false, options));
        check("io devices",
              CompareTaskIODevices(false, options, IODeviceItemTestIn(options, WorkingSides())));
        check("data sources", CompareTaskDBTables(false, options));
        check("events", CompareTaskEvents(false, options));
        check("sorts", CompareTaskSorts(false, options));
        check("range variables", CompareTaskRangeVariables(false, options));
        RemoveRangeVariableBlankLines();
        check("ranges", CompareTaskRanges(options));
        check("sql", CompareTaskSQLCommands(kProgram, aTask, kProgram, aTask, options));

        EXPECT_EQ(s.Left_Expressions.size(), s.Right_Expressions.size());
        EXPECT_EQ(s.Left_IODevices.size(), s.Right_IODevices.size());
        EXPECT_EQ(s.Left_DBTables.size(), s.Right_DBTables.size());
        EXPECT_EQ(s.Left_Events.size(), s.Right_Events.size());
        EXPECT_EQ(s.Left_Sort.size(), s.Right_Sort.size());
        EXPECT_EQ(s.Left_SQL.size(), s.Right_SQL.size());
        return differing;
    }

    foundation::CompareOptions options;
};

QStringList programCases()
{
    return side_loading::CorpusCaseFolders(VELTRANE_CORPUS_DIR, { QStringLiteral("*-Prg_*") });
}

} // namespace

TEST_F(TaskSectionsCorpusTest, EveryTaskMatchesItselfAndStaysAlignedAgainstAnotherVersion)
{
    const QStringList cases = programCases();
    if (cases.isEmpty())
        GTEST_SKIP() << "corpus program cases not found at " VELTRANE_CORPUS_DIR;
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped(messages);
    int tasksCompared = 0;
    int differingTasks = 0;
    for (const QString &folder : cases) {
        SCOPED_TRACE(folder.toStdString());
        const QString base = folder + QStringLiteral("/base.xml");
        const QString ours = folder + QStringLiteral("/ours.xml");
        if (!side_loading::ParsesAsXml(base) || !side_loading::ParsesAsXml(ours))
            continue;

        reset();
        ASSERT_TRUE(side_loading::LoadProgramFileIntoSlot(base, 0).ok);
        ASSERT_TRUE(side_loading::LoadProgramFileIntoSlot(base, 1).ok);
        for (int task : tasksOfSlot0()) {
            SCOPED_TRACE(task);
            EXPECT_EQ(compareTask(task), QStringList());
        }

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
    EXPECT_GT(differingTasks, 0);
}
