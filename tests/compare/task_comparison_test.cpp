// A task compared with each side read where it is loaded: the sides loaded away from slots 0 and
// 1 give the same rows, marks and alignment in every section as the same inputs loaded into
// slots 0 and 1, on the corpus's program cases. A lookup that read those slots instead of the
// sides named would find nothing there the first time.
#include "compare/task_comparison.h"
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

TEST(TaskComparisonValues, SidesReadWhereTheyAreCompareAsInTheFirstSlots)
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
        const auto compareTask = [&](int aLeftAt, int aRightAt, int aTask) {
            const model::SideRef left = model::SideInSlot(aLeftAt);
            const model::SideRef right = model::SideInSlot(aRightAt);
            TaskSectionLists l = FillTaskSectionLists(left, 0, kComparedProgram, aTask, fill);
            TaskSectionLists r = FillTaskSectionLists(right, 1, kComparedProgram, aTask, fill);
            CompareTaskSectionLists(l, r, kComparedProgram, aTask, kComparedProgram, aTask, options,
                                    { left, right });
            return valueDigest(l, r);
        };
        const std::set<int> tasks = tasksOfProgram(kAncestorAt);
        std::vector<QStringList> values;
        for (int task : tasks)
            values.push_back(compareTask(kAncestorAt, kBranchAt, task));
        // Then the same inputs in slots 0 and 1.
        ASSERT_TRUE(side_loading::LoadProgramFileIntoSlot(base, 0).ok);
        ASSERT_TRUE(side_loading::LoadProgramFileIntoSlot(ours, 1).ok);
        std::size_t k = 0;
        for (int task : tasks) {
            SCOPED_TRACE(task);
            const QStringList expected = compareTask(0, 1, task);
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
