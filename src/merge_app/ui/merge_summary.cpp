/*
 * Shows the outcome of a merge as counts of changes and conflicts and turns the user's choice into
 * a result code for the caller. showModal first has prepareShow pick a page, fill in the counts
 * and the task table and set the button states. It then either runs the dialog or presses a preset
 * Answer. Each button handler ends in done(), which carries the SummaryResult code back to
 * showModal. Cancelling, closing or sending files also asks for program exit with NotMerged before
 * that. FRepositoryInfo has to be set before prepareShow runs, since it decides the caption, the
 * height and whether the task table appears.
 */
#include "merge_app/ui/merge_summary.h"

#include "merge_app/ui/reporting_issues.h"
#include "merge_app/ui/window_helpers.h"

#include "foundation/exit_controller.h"
#include "foundation/messages.h"
#include "foundation/translation.h"
#include "foundation/user_messages.h"
#include "platform/ui/tree_helpers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace merge_app::ui {

using foundation::TranslatePhrase;
using foundation::UserMessages;

namespace {

// Window heights for the summary page: this one applies when the task table is shown,
// RepositoryHeight when it is hidden. The issue page uses its own height in both cases.
constexpr int ProgramHeight = 425;
// The columns of the task table and their widths.
enum TaskColumn { TaskNameColumn, TaskChangesColumn, TaskConflictsColumn, TaskColumnCount };
constexpr int TaskNameColumnWidth = 250;
constexpr int TaskCountColumnWidth = 100;
constexpr int RepositoryHeight = 165;
constexpr int IssuePageHeight = 238;

} // namespace

// Builds both pages once. prepareShow later only switches between them and updates texts and
// states, so one window can serve several requests. Parented widgets and adopted layouts are freed
// with the dialog.
TMergeResults_form::TMergeResults_form(QWidget *aOwner)
    : QDialog(aOwner)
{
    setWindowTitle(QStringLiteral("Merge Summary"));
    // A taskbar button of its own: the window may show before the main window does.
    setWindowFlag(Qt::Window, true);
    auto *layout = new QVBoxLayout(this);
    PageControl = new QStackedWidget(this);
    layout->addWidget(PageControl);

    SummaryPage = new QWidget(PageControl);
    auto *summary = new QVBoxLayout(SummaryPage);
    ChangesLabel = new QLabel(SummaryPage);
    ConflictsLabel = new QLabel(SummaryPage);
    summary->addWidget(ChangesLabel);
    summary->addWidget(ConflictsLabel);
    // The table sits in a panel of its own so that hiding the panel removes it from the layout.
    // The stretch factor of 1 gives the table the spare height when it is shown.
    TaskPanel = new QWidget(SummaryPage);
    auto *taskLayout = new QVBoxLayout(TaskPanel);
    taskLayout->setContentsMargins(0, 0, 0, 0);
    TaskResultsTV = new QTreeWidget(TaskPanel);
    TaskResultsTV->setRootIsDecorated(false);
    taskLayout->addWidget(TaskResultsTV);
    summary->addWidget(TaskPanel, 1);
    auto *buttons = new QHBoxLayout;
    ViewChangesBtn = new QPushButton(QStringLiteral("View changes"), SummaryPage);
    ResolveConflictsBtn = new QPushButton(QStringLiteral("Resolve conflicts"), SummaryPage);
    MergeBtn = new QPushButton(QStringLiteral("Merge"), SummaryPage);
    CancelMergeBtn = new QPushButton(QStringLiteral("Cancel Merge"), SummaryPage);
    for (QPushButton *b : { ViewChangesBtn, ResolveConflictsBtn, MergeBtn, CancelMergeBtn })
        buttons->addWidget(b);
    summary->addLayout(buttons);
    PageControl->addWidget(SummaryPage);

    IssuePage = new QWidget(PageControl);
    auto *issue = new QVBoxLayout(IssuePage);
    IssueLabel1 = new QLabel(QStringLiteral("Veltrane could not recognize changes in source XML "
                                            "files. There is chance there is a problem with "
                                            "comparison for merge algorithms."),
                             IssuePage);
    IssueLabel2 = new QLabel(QStringLiteral("We would appreciate a chance to analyze the issue "
                                            "and provide a solution. Please send files to us by "
                                            "clicking on button below."),
                             IssuePage);
    IssueLabel1->setWordWrap(true);
    IssueLabel2->setWordWrap(true);
    issue->addWidget(IssueLabel1);
    issue->addWidget(IssueLabel2);
    auto *issueButtons = new QHBoxLayout;
    SendFilesBtn = new QPushButton(QStringLiteral("Yes, send source XML files"), IssuePage);
    CloseBtn = new QPushButton(QStringLiteral("Close"), IssuePage);
    issueButtons->addWidget(SendFilesBtn);
    issueButtons->addWidget(CloseBtn);
    issue->addLayout(issueButtons);
    PageControl->addWidget(IssuePage);

    connect(ViewChangesBtn, &QPushButton::clicked, this, [this] { ViewChangesBtnClick(); });
    connect(ResolveConflictsBtn, &QPushButton::clicked, this,
            [this] { ResolveConflictsBtnClick(); });
    connect(MergeBtn, &QPushButton::clicked, this, [this] { MergeBtnClick(); });
    connect(CancelMergeBtn, &QPushButton::clicked, this, [this] { CancelMergeBtnClick(); });
    connect(SendFilesBtn, &QPushButton::clicked, this, [this] { SendFilesBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });

    resize(520, RepositoryHeight);
    CenterFormOnScreen(this);
    TranslateForm(this);
}

// Brings the window in line with one request without showing it. All state that may remain from an
// earlier request and matters on the chosen page is set again here.
void TMergeResults_form::prepareShow(const MergeSummaryRequest &aRequest)
{
    // Takes one override cursor off the application's stack, so a wait cursor set during the merge
    // does not stay over the dialog. With no override cursor set it does nothing.
    QApplication::restoreOverrideCursor();
    if (FRepositoryInfo != records::rpNone)
        setWindowTitle(SummaryCaption(FRepositoryInfo));
    int height = RepositoryHeight;
    if (FRepositoryInfo == records::rpPrograms) {
        TaskPanel->setVisible(true);
        height = ProgramHeight;
        // Stands in for a missing task list, so a null ChangeByTask gives an empty table. A list
        // that is present is passed by reference, and fillTaskTable writes into its entries.
        std::vector<merge::TChangeByTask> none;
        fillTaskTable(aRequest.ChangeByTask ? *aRequest.ChangeByTask : none);
    } else {
        TaskPanel->setVisible(false);
    }

    // Zero changes together with zero conflicts counts as a failed comparison, not as a merge with
    // nothing to do. The early return leaves the summary labels and buttons untouched, as they are
    // on the hidden page.
    if (aRequest.Changes == 0 && aRequest.Conflicts == 0) {
        PageControl->setCurrentWidget(IssuePage);
        resize(width(), IssuePageHeight);
        return;
    }
    PageControl->setCurrentWidget(SummaryPage);
    resize(width(), height);
    ChangesLabel->setText(UserMessages().No_of_Changes + QStringLiteral(": ")
                          + QString::number(aRequest.Changes));
    ConflictsLabel->setText(UserMessages().No_of_Conflicts + QStringLiteral(": ")
                            + QString::number(aRequest.Conflicts));
    // With unresolved conflicts the user can only go to them or cancel.
    ResolveConflictsBtn->setEnabled(aRequest.Conflicts > 0);
    // With 5 changes and 2 conflicts only ResolveConflictsBtn and CancelMergeBtn are enabled. With
    // 5 changes and no conflicts, viewing, merging and cancelling are possible and resolving is
    // not.
    ViewChangesBtn->setEnabled(aRequest.Conflicts == 0 && aRequest.Changes > 0);
    MergeBtn->setEnabled(aRequest.Conflicts == 0);
    // Return goes on the way the window proposes, also while the task table has the focus: to
    // the conflicts when there are any, else to the changes (never straight to the write).
    QPushButton *proposed = aRequest.Conflicts > 0 ? ResolveConflictsBtn
        : aRequest.Changes > 0                     ? ViewChangesBtn
                                                   : MergeBtn;
    for (QPushButton *b : { ViewChangesBtn, ResolveConflictsBtn, MergeBtn, CancelMergeBtn })
        b->setDefault(b == proposed);
    // The keyboard starts on the task table's first row, or on the proposed button, and shows
    // where it is.
    if (TaskPanel->isVisibleTo(this) && TaskResultsTV->topLevelItemCount() > 0) {
        TaskResultsTV->setCurrentItem(TaskResultsTV->topLevelItem(0));
        TaskResultsTV->setFocus(Qt::TabFocusReason);
    } else {
        proposed->setFocus(Qt::TabFocusReason);
    }
}

// Returns the SummaryResult code of the chosen button, or None whenever the program is
// terminating, whatever the dialog itself returned.
int TMergeResults_form::showModal(const MergeSummaryRequest &aRequest)
{
    prepareShow(aRequest);
    // Clears the code of an earlier run, since the scripted path below reads result() directly.
    setResult(0);
    if (Answer) {
        // A run answered without a window says in its log what the summary held.
        WriteSummaryLine(windowTitle(), aRequest);
        // Works without an event loop: click() runs the connected handler before it returns, so
        // done() has already stored the code when result() is read.
        press(*Answer);
        return foundation::exitController().terminated() ? SummaryResult::None : result();
    }
    const int code = exec();
    return foundation::exitController().terminated() ? SummaryResult::None : code;
}

void TMergeResults_form::press(SummaryButton aButton)
{
    // A scripted answer presses only what a user could press.
    QPushButton *button = nullptr;
    switch (aButton) {
    case SummaryButton::ViewChanges:
        button = ViewChangesBtn;
        break;
    case SummaryButton::ResolveConflicts:
        button = ResolveConflictsBtn;
        break;
    case SummaryButton::Merge:
        button = MergeBtn;
        break;
    case SummaryButton::CancelMerge:
        button = CancelMergeBtn;
        break;
    case SummaryButton::SendFiles:
        button = SendFilesBtn;
        break;
    case SummaryButton::Close:
        button = CloseBtn;
        break;
    }
    const bool onIssuePage = PageControl->currentWidget() == IssuePage;
    const bool issueButton = button == SendFilesBtn || button == CloseBtn;
    // The button must belong to the current page and be enabled. Merge with 2 conflicts is on the
    // right page but disabled, so it ends as CancelMergeBtnClick. ViewChanges while the issue page
    // is up fails the page test and ends as CloseBtnClick.
    if (onIssuePage != issueButton || !button->isEnabled()) {
        // Not there to press: leave as the window's cancel buttons do.
        if (onIssuePage)
            CloseBtnClick();
        else
            CancelMergeBtnClick();
        return;
    }
    button->click();
}

void TMergeResults_form::ViewChangesBtnClick()
{
    done(SummaryResult::ViewChanges);
}

void TMergeResults_form::ResolveConflictsBtnClick()
{
    done(SummaryResult::ResolveConflicts);
}

void TMergeResults_form::MergeBtnClick()
{
    done(SummaryResult::MergeAndExit);
}

// Requests the exit code before closing the dialog, so showModal finds the exit request in place
// when it checks terminated().
void TMergeResults_form::CancelMergeBtnClick()
{
    foundation::TerminateWithExitCode(foundation::MergeExit::NotMerged);
    done(SummaryResult::None);
}

void TMergeResults_form::SendFilesBtnClick()
{
    // A ShowSendFiles callback, when set, replaces the real window. Either way the run then ends
    // as not merged, because the issue page offers no way to continue the merge.
    if (ShowSendFiles) {
        ShowSendFiles();
    } else {
        views::ui::TSendFiles_form window(this);
        ConnectSendFilesToShell(window);
        window.showModal();
    }
    foundation::TerminateWithExitCode(foundation::MergeExit::NotMerged);
    done(SummaryResult::None);
}

void TMergeResults_form::CloseBtnClick()
{
    foundation::TerminateWithExitCode(foundation::MergeExit::NotMerged);
    done(SummaryResult::None);
}

// Rebuilds the table with one row per entry, in list order, and stores each row in its entry's
// NodePointer. The tree owns the rows, so those pointers hold only until the next clear() or the
// end of the tree.
void TMergeResults_form::fillTaskTable(std::vector<merge::TChangeByTask> &aList)
{
    // Holds back repainting until all rows are in; it must be switched on again at the end or the
    // table stays unpainted.
    TaskResultsTV->setUpdatesEnabled(false);
    TaskResultsTV->clear();
    TaskResultsTV->setColumnCount(TaskColumnCount);
    TaskResultsTV->setHeaderLabels({ TranslatePhrase(QStringLiteral("Task")),
                                     TranslatePhrase(QStringLiteral("Changes")),
                                     TranslatePhrase(QStringLiteral("Conflicts")) });
    TaskResultsTV->header()->setVisible(true);
    TaskResultsTV->setColumnWidth(TaskNameColumn, TaskNameColumnWidth);
    TaskResultsTV->setColumnWidth(TaskChangesColumn, TaskCountColumnWidth);
    TaskResultsTV->setColumnWidth(TaskConflictsColumn, TaskCountColumnWidth);
    // The last column takes whatever width is left, so the width set for TaskConflictsColumn gives
    // way to the space available.
    TaskResultsTV->header()->setStretchLastSection(true);
    for (std::size_t i = 0; i < aList.size(); ++i) {
        merge::TChangeByTask &entry = aList[i];
        auto *row = new QTreeWidgetItem(TaskResultsTV);
        // Keeps the entry's index in the list with the row, so a row can be traced back to its
        // task.
        row->setData(TaskNameColumn, Qt::UserRole, int(i));
        row->setText(TaskNameColumn, entry.TaskName);
        // A positive count wins over the flags: a new task with 3 changes shows "3", and with 0
        // changes the NewTask text. NewTask is tested before DeletedTask, and a zero count with
        // neither flag leaves a single space.
        QString changes = QStringLiteral(" ");
        if (entry.ChangesNo >= 1)
            changes = QString::number(entry.ChangesNo);
        else if (entry.ChangesNo == 0 && entry.NewTask)
            changes = UserMessages().NewTask;
        else if (entry.ChangesNo == 0 && entry.DeletedTask)
            changes = UserMessages().DeletedTask;
        row->setText(TaskChangesColumn, changes);
        row->setText(TaskConflictsColumn,
                     entry.ConflictsNo >= 1 ? QString::number(entry.ConflictsNo)
                                            : QStringLiteral(" "));
        row->setForeground(TaskConflictsColumn, QBrush(Qt::red));
        entry.NodePointer = row;
    }
    platform::SetColumnAlignments(TaskResultsTV, { TaskChangesColumn, TaskConflictsColumn },
                                  { Qt::AlignRight, Qt::AlignRight });
    TaskResultsTV->setUpdatesEnabled(true);
}

// Gives an empty string for a row outside the table, as topLevelItem returns null there. A cell
// without a count gives a single space instead, so the two cases can be told apart.
QString TMergeResults_form::taskCellText(int aRow, int aColumn) const
{
    const QTreeWidgetItem *row = TaskResultsTV->topLevelItem(aRow);
    return row ? row->text(aColumn) : QString();
}

} // namespace merge_app::ui
