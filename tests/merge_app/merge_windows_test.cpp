// The merge summary window and the main window's life cycle, offscreen. Answers come from the
// windows' hooks and the recording message service, never from a click that waits. The
// QApplication of these tests is the one windows_test.cpp sets up for the whole executable.
#include "run_tail.h"
#include "startup_fixture.h"

#include "merge_app/merge_session.h"
#include "merge_app/ui/main_window.h"
#include "merge_app/ui/merge_summary.h"

#include "merge/merge_store.h"
#include "model/store.h"
#include "platform/ui/virtual_tree.h"

#include "foundation/settings_table.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace merge_app;
using namespace merge_app::ui;
namespace MergeExit = foundation::MergeExit;

namespace {

// Shows the merge summary form and the main window without a person at the keyboard and checks
// what they display, return and leave behind. The summary tests build a request, which also points
// the form at the fixture's task rows, and then either read the prepared form or take the result
// of a modal showing whose answer is preset or typed by a timer. The main window tests show a
// window over a recording runner, let the event loop deliver the queued load, and compare the
// runner's call list, the shared stores and the exit controller. Session, store and exit state are
// shared by the process, so both fixtures start from StartupFixture's setup.
class MergeSummaryTest : public StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        foundation::InitUserMessages();
    }

    // Changes the form as well as building the request: the repository is set on the form here.
    // Used as an argument, it runs before the body of prepareShow or showModal, so the form has
    // its repository by the time it is laid out.
    MergeSummaryRequest request(TRepository aRepository, int aChanges, int aConflicts)
    {
        MergeSummaryRequest r;
        r.Repository = aRepository;
        r.Changes = aChanges;
        r.Conflicts = aConflicts;
        // A pointer to the fixture's vector, not a copy: rows put into tasks before the showing
        // are the ones the form reads, and the form writes its tree items back into them.
        r.ChangeByTask = &tasks;
        form.SetRepository(aRepository);
        return r;
    }

    // Declared before form and so destroyed after it, which keeps the address handed out by
    // request() valid for the form's whole life.
    std::vector<merge::TChangeByTask> tasks;
    TMergeResults_form form;
};

} // namespace

// One form goes through all the cases in turn, so a page, height or button state left over from
// the showing before would fail the next case, such as the 425 high program window followed by the
// 238 high issue page.
TEST_F(MergeSummaryTest, CountsDecideThePageTheButtonsAndTheHeight)
{
    struct Case
    {
        const char *name;
        TRepository repository;
        int changes;
        int conflicts;
        bool issuePage;
        bool view, resolve, merge;
        bool taskPanel;
        int height;
    };
    // A conflict outranks changes: 5 changes with 2 conflicts enable Resolve alone, while 3
    // changes with none enable View and Merge. No count at all switches to the issue page. The
    // task rows are empty throughout, so the panel and the extra height follow from the repository
    // and not from the number of rows.
    const Case cases[] = {
        { "changes only", records::rpModels, 3, 0, false, true, false, true, false, 165 },
        { "conflicts", records::rpDataSources, 5, 2, false, false, true, false, false, 165 },
        { "conflicts only", records::rpModels, 0, 1, false, false, true, false, false, 165 },
        { "program", records::rpPrograms, 4, 1, false, false, true, false, true, 425 },
        { "nothing found", records::rpModels, 0, 0, true, false, false, false, false, 238 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form.prepareShow(request(c.repository, c.changes, c.conflicts));
        EXPECT_EQ(form.PageControl->currentWidget() == form.IssuePage, c.issuePage);
        EXPECT_EQ(form.height(), c.height);
        // isHidden() reads the panel's own flag and holds for a window that is not on screen;
        // isVisible() would be false merely because a parent is not shown.
        EXPECT_EQ(!form.TaskPanel->isHidden(), c.taskPanel);
        // The merge buttons and count labels are checked for the counts page; for the issue page
        // their state is left open.
        if (c.issuePage)
            continue;
        EXPECT_EQ(form.ViewChangesBtn->isEnabled(), c.view);
        EXPECT_EQ(form.ResolveConflictsBtn->isEnabled(), c.resolve);
        EXPECT_EQ(form.MergeBtn->isEnabled(), c.merge);
        EXPECT_TRUE(form.CancelMergeBtn->isEnabled());
        EXPECT_EQ(form.ChangesLabel->text(), QStringLiteral("No of Changes: %1").arg(c.changes));
        EXPECT_EQ(form.ConflictsLabel->text(),
                  QStringLiteral("No of Conflicts: %1").arg(c.conflicts));
    }
}

TEST_F(MergeSummaryTest, CaptionNamesTheRepository)
{
    // One change and no conflict in each request of this test, so the repository is all that
    // differs between two showings.
    form.prepareShow(request(records::rpModels, 1, 0));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Merge Summary  -  Models"));
    form.prepareShow(request(records::rpDataSources, 1, 0));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Merge Summary  -  Data Source"));
    // The programs list and the folders are named as their pages are, never left with the
    // separator at the end.
    form.prepareShow(request(records::rpProgs, 1, 0));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Merge Summary  -  Programs"));
    form.prepareShow(request(records::rpFolders, 1, 0));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Merge Summary  -  Folders"));
    // No repository keeps the caption of the showing before.
    form.prepareShow(request(records::rpNone, 1, 0));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Merge Summary  -  Folders"));
}

TEST_F(MergeSummaryTest, TaskTableShowsCountsAndNewOrDeletedTasks)
{
    const auto task
        = [](const char *aName, int aChanges, int aConflicts, bool aNew, bool aDeleted) {
              merge::TChangeByTask t;
              t.TaskName = QString::fromLatin1(aName);
              t.ChangesNo = aChanges;
              t.ConflictsNo = aConflicts;
              t.NewTask = aNew;
              t.DeletedTask = aDeleted;
              return t;
          };
    // Each row stands for one rule of the cell text. A count above zero is shown as a number and
    // wins over the flag (Both shows 2, not New Task). The flag's words appear at exactly 0
    // changes (Print, Old). At -1 the cell stays blank in spite of the new flag (Odd). Zero
    // conflicts read as a single space.
    tasks = { task("Orders", 3, 1, false, false), task("Print", 0, 0, true, false),
              task("Old", 0, 0, false, true), task("Odd", -1, 0, true, false),
              task("Both", 2, 0, true, false) };
    form.prepareShow(request(records::rpPrograms, 5, 1));

    // Stops the test here on a wrong count, since the loops below dereference the items 0 to 4.
    ASSERT_EQ(form.TaskResultsTV->topLevelItemCount(), 5);
    const QStringList header
        = { form.TaskResultsTV->headerItem()->text(0), form.TaskResultsTV->headerItem()->text(1),
            form.TaskResultsTV->headerItem()->text(2) };
    EXPECT_EQ(header,
              (QStringList { QStringLiteral("Task"), QStringLiteral("Changes"),
                             QStringLiteral("Conflicts") }));
    const QString rows[][3] = {
        { QStringLiteral("Orders"), QStringLiteral("3"), QStringLiteral("1") },
        { QStringLiteral("Print"), QStringLiteral("New Task"), QStringLiteral(" ") },
        { QStringLiteral("Old"), QStringLiteral("Deleted Task"), QStringLiteral(" ") },
        { QStringLiteral("Odd"), QStringLiteral(" "), QStringLiteral(" ") },
        { QStringLiteral("Both"), QStringLiteral("2"), QStringLiteral(" ") },
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(form.taskCellText(r, c), rows[r][c]) << r << "," << c;
    // The counts stand right-aligned under left-aligned captions; the task names stay left.
    for (int r = 0; r < 5; ++r) {
        const QTreeWidgetItem *row = form.TaskResultsTV->topLevelItem(r);
        // No horizontal flag set means the view's default, which is left in a left-to-right
        // layout.
        EXPECT_EQ(row->textAlignment(0) & Qt::AlignHorizontal_Mask, 0) << r;
        for (int c : { 1, 2 })
            EXPECT_EQ(row->textAlignment(c), int(Qt::AlignRight | Qt::AlignVCenter)) << r;
    }
    for (int c : { 1, 2 })
        EXPECT_EQ(form.TaskResultsTV->headerItem()->textAlignment(c) & Qt::AlignHorizontal_Mask,
                  int(Qt::AlignLeft));
    // The form stores each row's tree item in the caller's data; row 2 (Old) stands for the others
    // here.
    EXPECT_EQ(tasks[2].NodePointer, form.TaskResultsTV->topLevelItem(2));

    // The next repository showing hides the table.
    form.prepareShow(request(records::rpModels, 5, 1));
    EXPECT_TRUE(form.TaskPanel->isHidden());
}

// From the keyboard alone: the window opens with the focus on the task table's first row (or on
// the proposed button) and Return, pressed there, goes on the way the window proposes.
TEST_F(MergeSummaryTest, ReturnInTheTaskTableGoesOnAsProposed)
{
    merge::TChangeByTask orders;
    orders.TaskName = QStringLiteral("Orders");
    orders.ChangesNo = 2;
    orders.ConflictsNo = 1;
    // One row is enough to give the table a first item to put the focus on.
    tasks = { orders };
    struct Case
    {
        const char *name;
        TRepository repository;
        int changes;
        int conflicts;
        int result;
    };
    // Without conflicts the proposal is to view the changes, although Merge is enabled too. The
    // request's counts decide, not the row's: the second case passes 0 conflicts while the Orders
    // row still holds 1.
    const Case cases[] = {
        { "conflicts", records::rpPrograms, 2, 1, SummaryResult::ResolveConflicts },
        { "changes only", records::rpPrograms, 2, 0, SummaryResult::ViewChanges },
        { "a repository with changes", records::rpModels, 3, 0, SummaryResult::ViewChanges },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // No preset answer, so the result has to come from the key press.
        form.Answer.reset();
        QWidget *focused = nullptr;
        // Queued before showModal because that call blocks: the timer fires inside the window's
        // own event loop, once the window is up. The captured locals outlive the call.
        QTimer::singleShot(0, &form, [&] {
            // The widget the window gives the keyboard to.
            focused = form.focusWidget();
            // A missing focus widget is passed over here and reported by the checks after the
            // window has closed.
            if (focused)
                QTest::keyClick(focused, Qt::Key_Return);
            // A window that did not close is closed here, so that the test goes on.
            if (form.isVisible())
                form.done(-1);
        });
        EXPECT_EQ(form.showModal(request(c.repository, c.changes, c.conflicts)), c.result);
        if (c.repository == records::rpPrograms) {
            EXPECT_EQ(focused, form.TaskResultsTV);
            EXPECT_EQ(form.TaskResultsTV->currentItem(), form.TaskResultsTV->topLevelItem(0));
        } else {
            // Which button it is does not matter here; the result compared above already tells
            // where Return led.
            EXPECT_TRUE(focused && focused->inherits("QPushButton"));
        }
    }
}

TEST_F(MergeSummaryTest, EachButtonGivesItsResultOrEndsTheProcess)
{
    struct Case
    {
        const char *name;
        int changes;
        int conflicts;
        SummaryButton button;
        int result;
        // The exit code the process was ended with, or -1 where the window just returns its result
        // and the run goes on.
        int terminated;
    };
    const Case cases[] = {
        { "view changes", 2, 0, SummaryButton::ViewChanges, SummaryResult::ViewChanges, -1 },
        { "merge", 2, 0, SummaryButton::Merge, SummaryResult::MergeAndExit, -1 },
        { "resolve conflicts", 2, 1, SummaryButton::ResolveConflicts,
          SummaryResult::ResolveConflicts, -1 },
        { "cancel merge", 2, 1, SummaryButton::CancelMerge, SummaryResult::None,
          MergeExit::NotMerged },
        { "close", 0, 0, SummaryButton::Close, SummaryResult::None, MergeExit::NotMerged },
        // A button that is not there to press leaves as the window's cancel does.
        { "merge with conflicts", 2, 1, SummaryButton::Merge, SummaryResult::None,
          MergeExit::NotMerged },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cancel and Close end the process as far as the fixture is concerned, so the controller
        // and the recorded code are both put back, or the next case would see the ending of this
        // one.
        foundation::exitController().reset();
        terminatedWith = -1;
        form.Answer = c.button;
        EXPECT_EQ(form.showModal(request(records::rpModels, c.changes, c.conflicts)), c.result);
        EXPECT_EQ(terminatedWith, c.terminated);
    }
}

TEST_F(MergeSummaryTest, SendingFilesShowsTheSendWindowThenEndsWithTwo)
{
    int sent = 0;
    // Called from within showModal. The expectation inside fixes the order: send window first, the
    // ending after it.
    form.ShowSendFiles = [&] {
        ++sent;
        EXPECT_EQ(terminatedWith, -1) << "the process ends after the window closes";
    };
    form.Answer = SummaryButton::SendFiles;
    // Counts of 0 and 0 bring up the issue page. The result is ignored, as this test is about the
    // order and the exit code.
    form.showModal(request(records::rpModels, 0, 0));
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(terminatedWith, MergeExit::NotMerged);
}

// ---- the main window ----------------------------------------------------------------------

namespace {

// Stands in for the merge: records what it is asked and ends each run as the engine does,
// refreshing the window's screens from the merge store.
class RecordingRunner : public MergeRunner
{
public:
    merge::MergeOutcome runOnStart(const MergeRequest &aRequest) override
    {
        calls << QStringLiteral("start");
        return window ? PlayRunTail(*window, aRequest.Repository) : merge::MergeOutcome {};
    }
    merge::MergeOutcome runMerge(TRepository aRepository, bool aReload) override
    {
        // The numbers are the repository's enum value and the reload flag as 0 or 1, so reloading
        // repository 1 is recorded as "run 1 1".
        calls << QStringLiteral("run %1 %2").arg(int(aRepository)).arg(aReload);
        return window ? PlayRunTail(*window, aRepository, false) : merge::MergeOutcome {};
    }
    QStringList calls;
    // Not owned. The window's constructor takes the runner, so the runner exists first and learns
    // of the window afterwards; while this is null, a run is recorded and returns an empty
    // outcome.
    TForm1 *window = nullptr;
};

class MainWindowTest : public StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        foundation::InitUserMessages();
        const QString folder = QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_run/");
        ShellState &s = Shell();
        s.SourceBranchFile = folder + QStringLiteral("models_source.xml");
        s.TargetBranchFile = folder + QStringLiteral("models_target.xml");
        s.BaseFile = folder + QStringLiteral("models_base.xml");
        s.MergedOutputFile = temp(QStringLiteral("merged.xml"));
        s.MergeModels = true;
        // Starts from the code for an unmerged run, so a test can tell whether closing left it
        // alone or a command raised it to Merged.
        foundation::exitController().setExitCode(MergeExit::NotMerged);
    }

    // A fixture member, so it outlives the windows, which are locals of the tests and hold a
    // pointer to it.
    RecordingRunner runner;
};

} // namespace

TEST_F(MainWindowTest, TheLoadRunsOnceAfterTheWindowShows)
{
    TForm1 window(&runner);
    runner.window = &window;
    int splashClosed = 0;
    window.CloseSplashWindow = [&] { ++splashClosed; };
    window.show();
    EXPECT_TRUE(runner.calls.isEmpty()) << "queued: the window paints first";
    QCoreApplication::processEvents();
    EXPECT_EQ(runner.calls, QStringList { QStringLiteral("start") });
    EXPECT_TRUE(mergeSession().MergeScreensReady);
    // At least once: closing the splash window more than once is accepted.
    EXPECT_GE(splashClosed, 1);
    EXPECT_TRUE(window.RepositoriesMenuTab->isEnabled());
    EXPECT_FALSE(model::projectStore().Comp_Data.empty()) << "the inputs were loaded";

    // A second showing must not queue the load again, so the call list stays at one entry.
    window.hide();
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(runner.calls.size(), 1);
}

TEST_F(MainWindowTest, ClosingSavesTheSettingsAndClearsEverything)
{
    TForm1 window(&runner);
    runner.window = &window;
    int closed = 0;
    window.Closed = [&] { ++closed; };
    window.show();
    QCoreApplication::processEvents();
    // Gives the closing something to clear: one empty row in the shared merge state, which the
    // tree counts after its refill. Without the asserted 1, the 0 after closing would prove
    // nothing.
    merge::mergeState().TaskList.rows().resize(1);
    window.MrgTaskStructureTV->refill();
    ASSERT_EQ(window.MrgTaskStructureTV->lineCount(), 1);
    mergeSession().Options.cbShowLastUpdateDateAndTime = true;

    // close() delivers its event directly, so the results can be read without running the event
    // loop. The window object itself lives on until the end of the test.
    window.close();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(window.isClosed());
    EXPECT_TRUE(model::projectStore().Comp_Data.empty());
    EXPECT_EQ(window.MrgTaskStructureTV->lineCount(), 0);
    EXPECT_EQ(foundation::ReadRegistryString(QStringLiteral("SHOWLASTUPDATE")),
              QStringLiteral("1"));
    EXPECT_EQ(foundation::exitController().exitCode(), MergeExit::NotMerged);
}

TEST_F(MainWindowTest, RibbonCommandsReachTheSession)
{
    TForm1 window(&runner);
    runner.window = &window;
    window.show();
    QCoreApplication::processEvents();

    window.ReloadMenuBtn->click();
    EXPECT_EQ(runner.calls.last(), QStringLiteral("run 1 1"));

    // Declines the question that cancelling asks, so the window has to stay open for the next
    // command.
    messages.answers = { foundation::MessageButton::No };
    window.CancelMergeBtn->click();
    EXPECT_FALSE(window.isClosed());

    // Comes last because it closes the window. It is also the one command here that must leave a
    // written output and the Merged code.
    window.TakeSourceBranchBtn->click();
    EXPECT_TRUE(window.isClosed());
    EXPECT_EQ(foundation::exitController().exitCode(), MergeExit::Merged);
    EXPECT_TRUE(QFileInfo::exists(Shell().MergedOutputFile));
}
