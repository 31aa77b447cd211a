// Every program case of the corpus: the logic of each task of the ancestor is compared with
// that of each branch, as the merge compares them, and with itself. The corpus files are
// exported after the newest version the merge accepts: the test reads copies, made in its
// temporary folder, whose version is lowered to that one.

#include "compare/task_logic_comparison.h"
#include "compare/task_logic_text.h"
#include "foundation/messages.h"
#include "side_loading.h"
#include "task_logic_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

namespace compare_test {
namespace {

// The program of a loaded program file is program 1; its tasks by id, task 0 included.
QSet<int> taskIDsOf(int aSlot)
{
    QSet<int> ids { 0 };
    for (const TTask &task : sideData(aSlot)->Tasks) {
        if (task.Program_ID == 1)
            ids.insert(task.Task_ID);
    }
    return ids;
}

struct LogicMarks
{
    int dataViewMarks = 0;
    int logicMarks = 0;
    int lines = 0;
};

// Compares every task's data view and logic of slot 0 with slot 1.
LogicMarks compareLoadedTasks(const foundation::CompareOptions &aOptions)
{
    LogicMarks result;
    const QSet<int> tasks = taskIDsOf(0) + taskIDsOf(1);
    for (int task : tasks) {
        const compare::ComparedSides sides { model::SideInSlot(0), model::SideInSlot(1) };
        compare::TaskLogicLines left
            = compare::CollectTaskLogicLines(sides.left, 1, task, aOptions);
        compare::TaskLogicLines right
            = compare::CollectTaskLogicLines(sides.right, 1, task, aOptions);
        std::vector<TMrgCommon> base = toMergeLines(left.Logic);
        std::vector<TMrgCommon> branch = toMergeLines(right.Logic);
        result.lines += int(left.DataView.size() + base.size());
        const auto dataViews = compare::CompareDataViewRows(
            std::move(left.DataView), std::move(right.DataView), aOptions, sides);
        for (const auto *side : { &dataViews.left, &dataViews.right })
            for (const TCodeView_Logic &line : *side)
                result.dataViewMarks += !line.vMode.isEmpty();
        foundation::TComparedLines pairs;
        compare::CompareHandlers(sLogic, base, branch, pairs, foundation::ComparedColumnBase,
                                 foundation::ComparedColumnSource, false, aOptions, sides);
        for (const auto *side : { &base, &branch })
            for (const TMrgCommon &line : *side)
                result.logicMarks += !line.vMode.isEmpty();
    }
    return result;
}

TEST(TaskLogicCorpus, EveryProgramCaseComparesItsAncestorWithBothBranches)
{
    const QStringList names
        = side_loading::CorpusCaseFolders(VELTRANE_CORPUS_DIR, { QStringLiteral("*-Prg_*") });
    if (names.isEmpty())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    foundation::CompareOptions options;
    int changedCases = 0;
    for (const QString &caseFolder : names) {
        const QString name = QFileInfo(caseFolder).fileName();
        const QDir cases = QFileInfo(caseFolder).dir();
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        QMap<QString, QString> copies;
        for (const char *side : { "base", "ours", "theirs" }) {
            const QString file = cases.filePath(name + "/" + side + ".xml");
            copies[side] = side_loading::CopyWithSupportedVersion(file, folder.path());
            ASSERT_FALSE(copies[side].isEmpty());
        }
        const auto load = [&](const QString &aLeft, const QString &aRight) {
            ResetModel();
            foundation::RecordingMessageService messages;
            foundation::ScopedMessageService scoped(messages);
            EXPECT_TRUE(side_loading::LoadProgramFileIntoSlot(aLeft, 0).ok);
            EXPECT_TRUE(side_loading::LoadProgramFileIntoSlot(aRight, 1).ok);
        };

        load(copies["base"], copies["base"]);
        const LogicMarks same = compareLoadedTasks(options);
        EXPECT_GT(same.lines, 0);
        EXPECT_EQ(same.dataViewMarks, 0);
        EXPECT_EQ(same.logicMarks, 0);

        for (const char *branch : { "ours", "theirs" }) {
            SCOPED_TRACE(branch);
            load(copies["base"], copies[branch]);
            const LogicMarks marks = compareLoadedTasks(options);
            changedCases += marks.dataViewMarks + marks.logicMarks > 0;
        }
    }
    // Each case is a file that both branches changed: most of them change the logic.
    EXPECT_GT(changedCases, 0);
    ResetModel();
}

} // namespace
} // namespace compare_test
