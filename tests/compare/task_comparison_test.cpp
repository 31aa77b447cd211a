// A task compared as values, each side read where it is loaded, against the same task compared
// through the comparison store's lists of working slots 0 and 1: on the corpus's program cases
// both give the same rows, marks and alignment in every section.
#include "compare/comparison_store.h"
#include "compare/form_comparison.h"
#include "compare/io_device_comparison.h"
#include "compare/task_comparison.h"
#include "compare/task_logic_comparison.h"
#include "compare/task_logic_text.h"
#include "compare/task_properties.h"
#include "compare/task_section_comparison.h"
#include "compare/task_section_lines.h"
#include "foundation/messages.h"
#include "fresh_state.h"
#include "model/project_store.h"
#include "side_loading.h"
#include "stored_logic_lines.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <set>

using namespace compare;

namespace {

constexpr int kComparedProgram = 1;
const QString kComparedVersion = QStringLiteral("14.10");
// Where the value comparison reads each side: away from the working slots 0 and 1.
constexpr int kAncestorAt = 302;
constexpr int kBranchAt = 300;

// One text per row: its mark, whether it is a blank filler and what it stands for.
template<class Row> QStringList rowDigest(const std::vector<Row> &aRows)
{
    QStringList digest;
    for (const Row &row : aRows) {
        QString text = row.vMode + QLatin1Char('|') + (row.BlankLine ? "b" : "") + QLatin1Char('|');
        if constexpr (requires { row.IndexToData; })
            text += QString::number(row.IndexToData);
        if constexpr (requires { row.FlowISN; })
            text += QLatin1Char('#') + QString::number(row.FlowISN);
        if constexpr (requires { row.PropValue; })
            text += QLatin1Char('=') + row.PropValue;
        if constexpr (requires { row.Display_text; })
            text += QLatin1Char(':') + row.Display_text;
        digest << text;
    }
    return digest;
}

std::set<int> tasksOfProgram(int aSlot)
{
    std::set<int> tasks { 0 };
    for (const records::TTask &t : model::sideData(aSlot)->Tasks) {
        if (t.Program_ID == kComparedProgram)
            tasks.insert(t.Task_ID);
    }
    return tasks;
}

// The task compared through the store: filled from slots 0 and 1 and compared in place.
void compareThroughStore(int aTask, const foundation::CompareOptions &aOptions)
{
    for (int slot : { 0, 1 }) {
        FillTaskProperties(slot, model::SideInSlot(slot), kComparedProgram, aTask,
                           kComparedVersion);
        FillTaskExpressions(slot, model::SideInSlot(slot), kComparedProgram, aTask);
        FillTaskIODevices(slot, model::SideInSlot(slot), kComparedProgram, aTask);
        FillTaskDBTables(slot, model::SideInSlot(slot), kComparedProgram, aTask, aOptions);
        FillTaskEvents(slot, model::SideInSlot(slot), kComparedProgram, aTask);
        FillTaskSorts(slot, model::SideInSlot(slot), kComparedProgram, aTask);
        FillTaskRangeVariables(slot, model::SideInSlot(slot), kComparedProgram, aTask);
        FillTaskRanges(slot, model::SideInSlot(slot), kComparedProgram, aTask);
        FillTaskSQLCommands(slot, model::SideInSlot(slot), kComparedProgram, aTask,
                            kComparedProgram);
        compare_test::StoreTaskLogicLines(slot, model::SideInSlot(slot), kComparedProgram, aTask,
                                          false, aOptions);
        FillTaskForms(slot, model::SideInSlot(slot), kComparedProgram, aTask);
    }
    ApplyLastUpdateOption(aOptions);
    CompareTaskExpressions(false, aOptions);
    CompareTaskIODevices(false, aOptions, IODeviceItemTestIn(aOptions, WorkingSides()));
    CompareTaskDBTables(false, aOptions);
    CompareTaskEvents(false, aOptions);
    CompareTaskSorts(false, aOptions);
    CompareTaskRangeVariables(false, aOptions);
    RemoveRangeVariableBlankLines();
    CompareTaskRanges(aOptions);
    CompareTaskSQLCommands(kComparedProgram, aTask, kComparedProgram, aTask, aOptions);
    CompareTaskLogic(false, aOptions);
    CompareTaskForms(false, aOptions);
}

// Every section's two lists, as one text per section and side.
QStringList storeDigest()
{
    const ComparisonStore &s = comparisonStore();
    return { rowDigest(s.Left_TaskProps).join('\n'),
             rowDigest(s.Right_TaskProps).join('\n'),
             rowDigest(s.Left_Expressions).join('\n'),
             rowDigest(s.Right_Expressions).join('\n'),
             rowDigest(s.Left_IODevices).join('\n'),
             rowDigest(s.Right_IODevices).join('\n'),
             rowDigest(s.Left_DBTables).join('\n'),
             rowDigest(s.Right_DBTables).join('\n'),
             rowDigest(s.Left_Events).join('\n'),
             rowDigest(s.Right_Events).join('\n'),
             rowDigest(s.Left_Sort).join('\n'),
             rowDigest(s.Right_Sort).join('\n'),
             rowDigest(s.Left_RangeVariables).join('\n'),
             rowDigest(s.Right_RangeVariables).join('\n'),
             rowDigest(s.Left_Range).join('\n'),
             rowDigest(s.Right_Range).join('\n'),
             rowDigest(s.Left_SQL).join('\n'),
             rowDigest(s.Right_SQL).join('\n'),
             rowDigest(s.Left_DataView).join('\n'),
             rowDigest(s.Right_DataView).join('\n'),
             rowDigest(s.Left_Logic).join('\n'),
             rowDigest(s.Right_Logic).join('\n'),
             rowDigest(s.Left_Forms).join('\n'),
             rowDigest(s.Right_Forms).join('\n') };
}

QStringList valueDigest(const TaskSectionLists &aLeft, const TaskSectionLists &aRight)
{
    return { rowDigest(aLeft.TaskProps).join('\n'),
             rowDigest(aRight.TaskProps).join('\n'),
             rowDigest(aLeft.Expressions).join('\n'),
             rowDigest(aRight.Expressions).join('\n'),
             rowDigest(aLeft.IODevices).join('\n'),
             rowDigest(aRight.IODevices).join('\n'),
             rowDigest(aLeft.DBTables).join('\n'),
             rowDigest(aRight.DBTables).join('\n'),
             rowDigest(aLeft.Events).join('\n'),
             rowDigest(aRight.Events).join('\n'),
             rowDigest(aLeft.Sort).join('\n'),
             rowDigest(aRight.Sort).join('\n'),
             rowDigest(aLeft.RangeVariables).join('\n'),
             rowDigest(aRight.RangeVariables).join('\n'),
             rowDigest(aLeft.Range).join('\n'),
             rowDigest(aRight.Range).join('\n'),
             rowDigest(aLeft.SQL).join('\n'),
             rowDigest(aRight.SQL).join('\n'),
             rowDigest(aLeft.DataView).join('\n'),
             rowDigest(aRight.DataView).join('\n'),
             rowDigest(aLeft.Logic).join('\n'),
             rowDigest(aRight.Logic).join('\n'),
             rowDigest(aLeft.Forms).join('\n'),
             rowDigest(aRight.Forms).join('\n') };
}

} // namespace

TEST(TaskComparisonValues, SidesReadWhereTheyAreCompareAsTheWorkingSlotsDo)
{
    const QStringList folders
        = side_loading::CorpusCaseFolders(VELTRANE_CORPUS_DIR, { QStringLiteral("*-Prg_*") });
    if (folders.isEmpty())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped(messages);
    int marked = 0;
    int compared = 0;
    for (const QString &folder : folders) {
        const QString name = QFileInfo(folder).fileName();
        const QDir cases = QFileInfo(folder).dir();
        SCOPED_TRACE(name.toStdString());
        const QString base = cases.filePath(name + QStringLiteral("/base.xml"));
        const QString ours = cases.filePath(name + QStringLiteral("/ours.xml"));
        if (!side_loading::ParsesAsXml(base) || !side_loading::ParsesAsXml(ours))
            continue;
        ResetAllState();
        // The value comparison runs first, with nothing in the working slots: a lookup that
        // reads them instead of the sides named finds nothing there and shows in the result.
        ASSERT_TRUE(side_loading::LoadProgramFileIntoSlot(base, kAncestorAt).ok);
        ASSERT_TRUE(side_loading::LoadProgramFileIntoSlot(ours, kBranchAt).ok);
        foundation::CompareOptions options;
        TaskFillOptions fill;
        fill.Options = options;
        fill.SourceBranchVersion = kComparedVersion;
        fill.MergedProgramNumber = kComparedProgram;
        const model::SideRef ancestor = model::SideInSlot(kAncestorAt);
        const model::SideRef branch = model::SideInSlot(kBranchAt);
        const std::set<int> tasks = tasksOfProgram(kAncestorAt);
        std::vector<QStringList> values;
        for (int task : tasks) {
            TaskSectionLists left = FillTaskSectionLists(ancestor, 0, kComparedProgram, task, fill);
            TaskSectionLists right = FillTaskSectionLists(branch, 1, kComparedProgram, task, fill);
            CompareTaskSectionLists(left, right, kComparedProgram, task, kComparedProgram, task,
                                    options, { ancestor, branch });
            values.push_back(valueDigest(left, right));
        }
        // Then the same inputs in the working slots, compared through the store.
        ASSERT_TRUE(side_loading::LoadProgramFileIntoSlot(base, 0).ok);
        ASSERT_TRUE(side_loading::LoadProgramFileIntoSlot(ours, 1).ok);
        std::size_t k = 0;
        for (int task : tasks) {
            SCOPED_TRACE(task);
            compareThroughStore(task, options);
            const QStringList expected = storeDigest();
            const QStringList &actual = values[k++];
            ASSERT_EQ(actual.size(), expected.size());
            for (int i = 0; i < expected.size(); ++i)
                EXPECT_EQ(actual[i].toStdString(), expected[i].toStdString()) << "list " << i;
            if (expected.join(QString()).contains(QLatin1String("C|")))
                ++marked;
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
    // The cases are real merges: some task's comparison marks a change.
    EXPECT_GT(marked, 0);
}
