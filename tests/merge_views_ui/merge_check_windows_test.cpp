// The merge-check windows driven through their handlers offscreen; modal answers come from the
// windows' hooks and a recording message service, never from a click.
#include "file_dialog_answers.h"
#include "fresh_state.h"
#include "merge_views/ui/branch_windows.h"
#include "merge_views/ui/issues_report_window.h"
#include "merge_views/ui/missing_references_window.h"

#include "foundation/data_unit.h"
#include "foundation/exit_controller.h"
#include "foundation/messages.h"
#include "foundation/user_messages.h"
#include "merge/merge_store.h"
#include "merge/result_lines.h"
#include "output/output_state.h"
#include "views/ui/check_window_support.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace merge_views::ui;
using views::ui::ToQColor;
using namespace records;

namespace {

// A file that cannot be opened gives the same empty result as an empty one.
// BranchTakesSetSuccessOnlyAfterTheCopy relies on this: an output path in a folder that does not
// exist reads as "".
QByteArray readAll(const QString &aPath)
{
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opened and took every byte. The QFile is closed on return, so a window
// that copies the file afterwards finds its whole content.
bool writeFile(const QString &aPath, const QByteArray &aBytes)
{
    QFile f(aPath);
    return f.open(QIODevice::WriteOnly) && f.write(aBytes) == aBytes.size();
}

// Tests fill the process-wide output state through taskRows and issue, call a window's handlers
// directly, then read that same state, the exit code and the recorded messages.
class CheckWindowsTest : public FreshStateTest
{
protected:
    // The message texts must be loaded before a test compares a hint with them. The exit code
    // starts at NotMerged, so a test that finds 0 knows that a handler set it.
    void SetUp() override
    {
        FreshStateTest::SetUp();
        foundation::InitUserMessages();
        foundation::exitController().setExitCode(foundation::MergeExit::NotMerged);
    }

    // Task rows of the given levels and task types (the same type on every side).
    static void taskRows(std::initializer_list<std::pair<int, const char *>> aRows)
    {
        // Counts from 0, so the row at index 1 is "Task 1", the same name that issue(1) gives its
        // issue.
        int r = 0;
        for (const auto &[level, type] : aRows) {
            TMrgCommon row;
            row.Level = level;
            TMrgTask &task = row.Task().edit();
            task.TaskName = QStringLiteral("Task %1").arg(r++);
            task.Task_Type_Left = task.Task_Type_Right = task.Task_Type_Base
                = QString::fromLatin1(type);
            output::outputState().TaskList.rows().push_back(row);
        }
        // One blank take for each task row, at the same index. A choice made in the issues window
        // is read back at the task's row, so the two lists must keep the same length.
        output::outputState().TaskTakes.assign(output::outputState().TaskList.size(), TMrgCommon());
    }

    // aTaskRow is the index in the task list, not in the list of issues: when issue(1) is the
    // first call, its issue is IssuesByTask[0]. The two strings are the details that a double
    // click hands to ShowDuplicates; by default there are none.
    static void issue(int aTaskRow, const QString &aStr1 = {}, const QString &aStr2 = {})
    {
        output::AddTaskIssue(aTaskRow, output::ikDifferentTaskTypes,
                             QStringLiteral("Task %1").arg(aTaskRow), aStr1, aStr2);
    }

    // A window reports here only once its Messages points at this member, so a test sets that
    // before it calls a handler that may report. As a member it outlives the windows local to a
    // test.
    foundation::RecordingMessageService messages;
};

// ---- missing references
// ---------------------------------------------------------------------------

output::TMissingReference row(int aLevel, int aProject, const char *aText)
{
    // NodePointer is not set here; prepareShow fills it in with the tree node made for the row.
    output::TMissingReference r;
    r.Level = aLevel;
    r.Project = aProject;
    r.DisplayText = QString::fromLatin1(aText);
    return r;
}

// A row's parent is the nearest earlier row of a lower level: row 7 (level 4) hangs under row 6
// (level 3), that under row 5 (level 2), then row 4 (level 1) and row 0. Row 8 is back at level 0
// and starts a second root.
TEST_F(CheckWindowsTest, MissingReferencesTreeNestsByLevelAndColoursTheBranchesRows)
{
    // Not const, because prepareShow writes each row's node back into this list.
    QList<output::TMissingReference> rows = {
        row(0, 0, "Task: Orders"),     row(1, 0, "Expressions"),
        row(2, 300, "Expression: #1"), row(3, 301, "Logic view -- #5 Update"),
        row(1, 0, "Variables"),        row(2, 302, "Variable: [C] Total"),
        row(3, 302, "Task: Lines"),    row(4, 300, "Expression: #2"),
        row(0, 0, "Task: Lines"),
    };
    TfrmMissingReferences window;
    // The two numbers are the counts shown on the expression and variable labels. They are not
    // counted from the rows: the list does hold a "Variable:" row, yet its label shows the 0
    // passed here.
    window.prepareShow(rows, 2, 0);

    QTreeWidget *tree = window.vtvMissingReferences;
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    // nodeOf takes the row's index in the list, not a position in the tree.
    EXPECT_EQ(window.nodeOf(8)->parent(), nullptr);
    EXPECT_EQ(window.nodeOf(4)->parent(), window.nodeOf(0));
    EXPECT_EQ(window.nodeOf(3)->parent(), window.nodeOf(2));
    EXPECT_EQ(window.nodeOf(7)->parent(), window.nodeOf(6));
    EXPECT_EQ(window.nodeOf(6)->parent(), window.nodeOf(5));
    EXPECT_EQ(window.nodeOf(3)->text(0), QStringLiteral("Logic view -- #5 Update"));
    EXPECT_EQ(rows[3].NodePointer, window.nodeOf(3));
    EXPECT_TRUE(window.nodeOf(7)->isExpanded() || window.nodeOf(6)->isExpanded());

    // Uses and missing items of a branch in its colour; headings and the ancestor's rows plain.
    EXPECT_EQ(window.nodeOf(2)->background(0).color(), ToQColor(merge::SourceBranchColor));
    EXPECT_EQ(window.nodeOf(3)->background(0).color(), ToQColor(merge::TargetBranchColor));
    // Rows 0 and 1 have Project 0, rows 5 and 6 have 302. NoBrush means that no background was set
    // at all, which a check for white would not tell apart.
    for (int plain : { 0, 1, 5, 6 })
        EXPECT_EQ(window.nodeOf(plain)->background(0).style(), Qt::NoBrush) << plain;

    // Two missing expressions in red, no missing variable in grey.
    EXPECT_EQ(window.lblMissingReferencedExpressions_Value->text(), QStringLiteral("2"));
    EXPECT_EQ(window.lblMissingReferencedVariables_Value->text(), QStringLiteral("0"));
    EXPECT_EQ(window.lblMissingReferencedExpressions_Value->palette().color(QPalette::WindowText),
              QColor(255, 0, 0));
    EXPECT_EQ(window.lblMissingReferencedVariables_Value->palette().color(QPalette::WindowText),
              QColor(128, 128, 128));

    window.btnCollapseAllClick();
    EXPECT_FALSE(window.nodeOf(0)->isExpanded());
    window.btnExpandAllClick();
    // Row 6 is three levels below the root, so opening the top level alone would not pass.
    EXPECT_TRUE(window.nodeOf(6)->isExpanded());
}

TEST_F(CheckWindowsTest, SaveLogWritesTheLoadingLogOnlyWhenAFileIsChosen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    foundation::AddLoadingLog(QStringLiteral("EXPR: <Expression/>"));
    TfrmMissingReferences window;
    window.Messages = &messages;
    // Stands in for the file dialog: it records what each handler asked for and returns the answer
    // set here. While no answer is set, the dialog counts as cancelled.
    FileDialogAnswers dialogs;

    window.AdvGlowButton3Click();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    // A save dialog for text files that starts where the last one ended.
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].Kind, foundation::ui::FileDialogKind::Save);
    EXPECT_EQ(dialogs.asked[0].StartFolder, QString());
    EXPECT_EQ(dialogs.asked[0].DefaultExt, QStringLiteral("txt"));
    EXPECT_EQ(
        foundation::ui::FileDialogNameFilters(dialogs.asked[0].Filter),
        QStringList({ QStringLiteral("TXT files (*.txt)"), QStringLiteral("All files (*.*)") }));

    const QString path = dir.filePath(QStringLiteral("log.txt"));
    dialogs.answer = path;
    window.AdvGlowButton3Click();
    EXPECT_TRUE(readAll(path).contains("EXPR: <Expression/>"));
    EXPECT_TRUE(messages.shown.isEmpty());

    // A file that cannot be written is reported.
    dialogs.answer = dir.filePath(QStringLiteral("missing/log.txt"));
    // The folder "missing" was never created and QFile creates no folders, so opening the file
    // fails.
    window.AdvGlowButton3Click();
    EXPECT_EQ(messages.shown.size(), 1);
}

// ---- issues report
// ---------------------------------------------------------------------------------

TEST_F(CheckWindowsTest, TaskDescendantsFollowTheLevelsOfTheTaskList)
{
    // As a tree: row 0 holds rows 1 and 3, row 1 holds row 2, and row 3 holds row 4.
    taskRows({ { 0, "O" }, { 1, "B" }, { 2, "B" }, { 1, "B" }, { 2, "B" } });
    struct Case
    {
        int child;
        int ancestor;
        bool below;
    };
    // Row 4 is deeper than row 1 but not below it, because row 3, at row 1's level, ends row 1's
    // subtree. An ancestor that comes after the child, a row outside the five and a task compared
    // with itself all give false.
    const Case cases[] = {
        { 2, 1, true },  { 2, 0, true },  { 4, 3, true },  { 4, 1, false },
        { 3, 1, false }, { 1, 2, false }, { 9, 0, false }, { 0, 0, false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(output::IsTaskDescendantOf(c.child, c.ancestor), c.below)
            << c.child << " below " << c.ancestor;
}

TEST_F(CheckWindowsTest, ANestedIssueCannotBeChosenAndDoesNotBlockContinue)
{
    taskRows({ { 0, "O" }, { 1, "B" }, { 2, "B" } });
    // Rows 1 and 2 become issues 0 and 1. Task 2 lies below Task 1, so the second issue is the
    // nested one.
    issue(1);
    issue(2);
    TfrmIssuesReport window;
    window.Messages = &messages;
    window.FormShow();

    // A reference, so the later checks see what the clicks have changed.
    const QList<output::TIssuesByTask> &issues = output::outputState().IssuesByTask;
    EXPECT_FALSE(issues[0].DisableCustomMerge);
    EXPECT_TRUE(issues[1].DisableCustomMerge);
    QTreeWidgetItem *first = window.vtvIssuesPerTask->topLevelItem(0);
    QTreeWidgetItem *nested = window.vtvIssuesPerTask->topLevelItem(1);
    EXPECT_FALSE(first->icon(icMergeSource).isNull());
    EXPECT_EQ(first->toolTip(icMergeTarget), foundation::UserMessages().HintTakeTargetTask);
    EXPECT_TRUE(nested->icon(icMergeSource).isNull());
    EXPECT_TRUE(nested->toolTip(icMergeSource).isEmpty());
    EXPECT_EQ(window.CursorAt(0, icMergeSource), Qt::PointingHandCursor);
    EXPECT_EQ(window.CursorAt(0, icIssue), Qt::ArrowCursor);
    EXPECT_EQ(window.CursorAt(1, icMergeTarget), Qt::ArrowCursor);
    EXPECT_FALSE(window.FocusChanging(icTask));
    EXPECT_TRUE(window.FocusChanging(icMergeSource));

    // Issue 1 belongs to task row 2, so that is the take which has to stay empty.
    window.vtvIssuesPerTaskClick(1, icMergeSource);
    EXPECT_FALSE(issues[1].Resolved);
    EXPECT_EQ(output::outputState().TaskTakes[2].TakeLine, tlNone);

    window.vtvIssuesPerTaskClick(0, icMergeSource);
    EXPECT_EQ(first->text(icResolved), QStringLiteral("Source Task"));
    // A choice can be changed until Continue: the second click replaces the first, and the take
    // ends on the Right.
    window.vtvIssuesPerTaskClick(0, icMergeTarget);
    EXPECT_EQ(first->text(icResolved), QStringLiteral("Target Task"));
    const TMrgCommon &take = output::outputState().TaskTakes[1];
    EXPECT_EQ(take.TakeLine, tlRight);
    EXPECT_EQ(take.Task()->TaskName, QStringLiteral("Task 1"));
    EXPECT_EQ(take.Display_Text, issues[0].DisplayText);

    // Issue 1 was never resolved, yet no message appears, since a nested issue is not counted as
    // open.
    window.btnContinueClick();
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(output::outputState().IssuesReportOutcome, 2);
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(CheckWindowsTest, ContinueKeepsTheWindowOpenWhileIssuesAreOpenOrTaskTypesClash)
{
    // A report task of type "R" whose subtask of type "O" cannot stand below it.
    taskRows({ { 0, "R" }, { 1, "O" } });
    // Row 0 has no issue and so cannot be chosen in the window; its side is set by hand. Only row
    // 1 goes through a click.
    output::outputState().TaskList.rows()[0].TakeLine = tlLeft;
    issue(1);
    TfrmIssuesReport window;
    window.Messages = &messages;
    window.FormShow();

    // The open issue is reported first; the task types are not mentioned until every issue is
    // resolved.
    window.btnContinueClick();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Resolve all tasks to continue with merge."));

    window.vtvIssuesPerTaskClick(0, icMergeSource);
    window.btnContinueClick();
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_TRUE(messages.shown[1].text.startsWith(
        QStringLiteral("Merged result would contain incompatible task types.\r\n\r\n")))
        << messages.shown[1].text.toStdString();
    // Something must follow the heading, but its exact wording is left open.
    EXPECT_GT(
        messages.shown[1].text.size(),
        QStringLiteral("Merged result would contain incompatible task types.\r\n\r\n").size());
    // Neither refusal sets an outcome or accepts the dialog.
    EXPECT_EQ(output::outputState().IssuesReportOutcome, 0);
    EXPECT_NE(window.result(), QDialog::Accepted);
}

TEST_F(CheckWindowsTest, DoubleClickShowsTheDuplicateDetailsOnlyWhenThereAreAny)
{
    taskRows({ { 0, "O" }, { 1, "O" } });
    issue(0);
    issue(1, QStringLiteral("Data view -- #3"), QStringLiteral("Logic view -- #7"));
    TfrmIssuesReport window;
    QStringList shown;
    // Takes the place of the details window. Each call appends two strings, so an exact match with
    // two entries also proves that it was called once.
    window.ShowDuplicates = [&](const QString &a, const QString &b) { shown << a << b; };
    window.FormShow();
    window.vtvIssuesPerTaskDblClick(0);
    EXPECT_TRUE(shown.isEmpty());
    window.vtvIssuesPerTaskDblClick(1);
    EXPECT_EQ(shown, QStringList({ "Data view -- #3", "Logic view -- #7" }));

    TfrmDuplicatesMemo memo;
    memo.Memo1->appendPlainText(QStringLiteral("one"));
    memo.Memo1->appendPlainText(QStringLiteral("two"));
    // The two paragraphs reach the clipboard joined by a single newline, with none at the end.
    memo.btnSelectAllAndCopyClick();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("one\ntwo"));
}

// ---- branch takes
// ------------------------------------------------------------------------------------

// The exit code and the output after each branch button of the too-complex window and of the
// issues report, with the copy succeeding or failing.
TEST_F(CheckWindowsTest, BranchTakesSetSuccessOnlyAfterTheCopy)
{
    struct Case
    {
        const char *name;
        bool tooComplexWindow;
        bool takeSource;
        bool outputWritable;
        // A failed copy ends with a different code in each window: 3 from the too-complex one, 2
        // from the issues report.
        int exitCode;
        const char *output; // expected output content; empty: the old output stays
    };
    const Case cases[] = {
        { "too complex, source", true, true, true, 0, "source" },
        { "too complex, target", true, false, true, 0, "target" },
        { "too complex, copy fails", true, true, false, 3, "" },
        { "issues report, source", false, true, true, 0, "source" },
        { "issues report, copy fails", false, false, false, 2, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The exit code and the messages outlive a case. Without this reset, the 0 of an earlier
        // success could hide a handler that sets nothing.
        foundation::exitController().setExitCode(foundation::MergeExit::NotMerged);
        messages.shown.clear();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeFile(dir.filePath("source.xml"), "source"));
        ASSERT_TRUE(writeFile(dir.filePath("target.xml"), "target"));
        // "no-folder" does not exist, so a copy to that path fails.
        output::TBranchFiles files { dir.filePath("source.xml"), dir.filePath("target.xml"),
                                     dir.filePath(c.outputWritable ? "merged.xml"
                                                                   : "no-folder/merged.xml") };
        int closed = 0;
        if (c.tooComplexWindow) {
            TfrmTooComplexOnStartMsg window;
            window.Files = files;
            window.Messages = &messages;
            window.CloseMainWindow = [&] { ++closed; };
            window.SetMsg(QStringLiteral("Merge is not possible, for this reason:"),
                          QStringLiteral("Possible new parent task within SubTask structure."));
            window.FormShow();
            EXPECT_EQ(window.lblTitle->text(),
                      QStringLiteral("Merge is not possible, for this reason:"));
            if (c.takeSource)
                window.bntTakeSourceBranchClick();
            else
                window.bntKeepTargetBranchClick();
        } else {
            // FormShow is not called: the branch buttons need only the files and the hooks, not a
            // filled list of issues.
            TfrmIssuesReport window;
            window.Files = files;
            window.Messages = &messages;
            window.CloseCallerForm = [&] { ++closed; };
            if (c.takeSource)
                window.btnTakeSourceBranchClick();
            else
                window.btnKeepTargetBranchClick();
        }
        EXPECT_EQ(foundation::exitController().exitCode(), c.exitCode);
        EXPECT_EQ(readAll(files.OutputFile), QByteArray(c.output));
        // The caller is closed only after a successful copy; after a failure it stays open.
        EXPECT_EQ(closed, c.outputWritable ? 1 : 0);
        // A failed copy is told to the user.
        EXPECT_EQ(messages.shown.size(), c.outputWritable ? 0 : 1);
    }
}

TEST_F(CheckWindowsTest, FrameSetFormWindowForcesTheChosenBranchesForm)
{
    // The four arrays run in parallel, one index being the same form on every side. Two rows are
    // made so that row 0 can show that only the form at ParentFormIdx is touched.
    merge::SectionArrays &forms = *merge::WorkingSet(sForms);
    for (MrgLines *lines : { &forms.Left, &forms.Right, &forms.Base, &forms.Result })
        lines->rows().assign(2, TMrgCommon());
    merge::SectionArrays &properties = *merge::WorkingSet(sFormProperties);
    for (MrgLines *lines :
         { &properties.Left, &properties.Right, &properties.Base, &properties.Result })
        lines->rows().assign(1, TMrgCommon());

    TfrmForceMergeSide window;
    int saved = 0;
    window.SaveAndCloseFormDetails = [&] { ++saved; };
    // Picks the row to force, so it has to be set before a branch button is clicked.
    window.ParentFormIdx = 1;
    window.Prepare(QStringLiteral("Frame Set Forms are too complex to merge together."));
    EXPECT_EQ(window.lblMsg->text(), window.fMsg);
    window.bntKeepTargetBranchClick();

    EXPECT_EQ(window.fMergeBranch, output::mbKeepTarget);
    EXPECT_EQ(saved, 1);
    // The ancestor, the Result and the chosen branch are all marked as taken from the Right, as a
    // whole line and resolved.
    for (MrgLines *lines : { &forms.Base, &forms.Result, &forms.Right }) {
        EXPECT_EQ((*lines)[1].TakeLine, tlRight);
        EXPECT_TRUE((*lines)[1].TakeFullLine);
        EXPECT_TRUE((*lines)[1].ResolvedConflict);
        EXPECT_EQ((*lines)[0].TakeLine, tlNone);
    }
    // The branch that was not chosen keeps its line unmarked.
    EXPECT_FALSE(forms.Left[1].TakeFullLine);
    // The form's properties follow the same choice: the Result's row is marked as changed by the
    // Right.
    EXPECT_EQ(properties.Result[0].ChangeSide, csRight);
    EXPECT_EQ(properties.Result[0].vMode, QStringLiteral("C"));
}

} // namespace
