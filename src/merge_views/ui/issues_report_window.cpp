/*
 * Lists the merge issues kept in the shared output state and lets the user choose a side for each
 * task, or one branch for the whole file. Tree rows are built in the order of that list, so a row
 * number is also the index of its issue; the click, cursor and redraw code all rely on this. Each
 * showing marks nested issues and rebuilds the rows, and a choice in a merge column redraws just
 * its own row. Continue closes the dialog only if the output code agrees, while the branch buttons
 * close it first and act afterwards. A small read-only window shows the two detail texts of an
 * issue.
 */
#include "merge_views/ui/issues_report_window.h"

#include "foundation/messages.h"
#include "foundation/translation.h"
#include "foundation/user_messages.h"
#include "output/output_state.h"
#include "views/ui/check_window_support.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace merge_views::ui {

using views::ui::CenterOnScreen;
using views::ui::MessagesOr;
using views::ui::TranslateWindow;

namespace {

QString phrase(const char *aText)
{
    return foundation::TranslateUIText(QString::fromLatin1(aText));
}

// Only the length is used: it sets the number of tree columns, five, which the header labels and
// the widths in the constructor have to match.
const QList<TIssuesColumn> kColumns = { icTask, icIssue, icMergeSource, icMergeTarget, icResolved };

// Shared by the click handler and CursorAt, so the hand cursor appears exactly where a click is
// acted on. The range test comes first and protects the indexing after it; row -1, for no row, is
// refused.
bool canChoose(int aRow)
{
    const QList<output::TIssuesByTask> &issues = output::outputState().IssuesByTask;
    return aRow >= 0 && aRow < issues.size() && !issues[aRow].DisableCustomMerge;
}

} // namespace

// ---- duplicates memo ----------------------------------------------------------------------------

TfrmDuplicatesMemo::TfrmDuplicatesMemo(QWidget *aParent)
    : QDialog(aParent)
{
    setWindowTitle(QStringLiteral("Duplicate ISNs"));
    resize(640, 260);
    Panel1 = new QWidget(this);
    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setReadOnly(true);
    auto *panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(Memo1);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnSelectAllAndCopy = new QPushButton(QStringLiteral("Copy to Clipboard"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSelectAllAndCopy);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1, 1);
    layout->addLayout(buttons);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    connect(btnSelectAllAndCopy, &QPushButton::clicked, this,
            [this] { btnSelectAllAndCopyClick(); });
    CenterOnScreen(this);
    TranslateWindow(this);
}

void TfrmDuplicatesMemo::btnSelectAllAndCopyClick()
{
    // The selection is only visible feedback; the clipboard is filled from the whole text, not
    // from the selection.
    Memo1->selectAll();
    QApplication::clipboard()->setText(Memo1->toPlainText());
}

// Blocks until the window is closed. Each string is appended as a paragraph of its own, the first
// above the second.
void ShowDuplicatesMemo(const QString &aStr1, const QString &aStr2, QWidget *aParent)
{
    TfrmDuplicatesMemo memo(aParent);
    memo.Memo1->clear();
    memo.Memo1->appendPlainText(aStr1);
    memo.Memo1->appendPlainText(aStr2);
    memo.exec();
}

// ---- issues report ------------------------------------------------------------------------------

TfrmIssuesReport::TfrmIssuesReport(QWidget *aParent)
    : QDialog(aParent)
{
    setWindowTitle(QStringLiteral("Message"));
    resize(920, 420);
    lblIssueHeader
        = new QLabel(QStringLiteral("Too complex to merge tasks found. Please review the "
                                    "details below and merge Source or Target task."),
                     this);
    lblIssueHeader->setWordWrap(true);
    Label1 = new QLabel(QStringLiteral("Overwrite full source:"), this);
    btnTakeSourceBranch = new QPushButton(QStringLiteral("Take Source Branch"), this);
    btnTakeSourceBranch->setToolTip(
        QStringLiteral("This option will accept the Source Branch version."));
    btnKeepTargetBranch = new QPushButton(QStringLiteral("Keep Target Branch"), this);
    btnKeepTargetBranch->setToolTip(
        QStringLiteral("This option will keep the Target Branch version."));
    Label2 = new QLabel(QStringLiteral("Parent task will overwrite all subtasks."), this);

    vtvIssuesPerTask = new QTreeWidget(this);
    vtvIssuesPerTask->setColumnCount(int(kColumns.size()));
    vtvIssuesPerTask->setRootIsDecorated(false);
    vtvIssuesPerTask->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Without tracking, move events would arrive only while a button is held. The filter sits on
    // the viewport because that is the widget which receives the mouse events of an item view.
    vtvIssuesPerTask->setMouseTracking(true);
    vtvIssuesPerTask->viewport()->installEventFilter(this);
    QFont headerFont = vtvIssuesPerTask->header()->font();
    headerFont.setBold(true);
    vtvIssuesPerTask->header()->setFont(headerFont);

    btnContinue = new QPushButton(QStringLiteral("Continue"), this);
    QFont bold = btnContinue->font();
    bold.setBold(true);
    btnContinue->setFont(bold);
    btnContinue->setStyleSheet(QStringLiteral("color: white; background-color: #2e9e44;"));
    btnClose = new QPushButton(QStringLiteral("Cancel merge"), this);
    btnReportIssue = new QPushButton(QStringLiteral("Report issues"), this);

    auto *branches = new QHBoxLayout;
    branches->addWidget(Label1);
    branches->addWidget(btnTakeSourceBranch);
    branches->addWidget(btnKeepTargetBranch);
    branches->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnReportIssue);
    buttons->addStretch();
    buttons->addWidget(btnContinue);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblIssueHeader);
    layout->addLayout(branches);
    layout->addWidget(Label2);
    layout->addWidget(vtvIssuesPerTask, 1);
    layout->addLayout(buttons);

    connect(vtvIssuesPerTask, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *aItem, int aColumn) {
                vtvIssuesPerTaskClick(vtvIssuesPerTask->indexOfTopLevelItem(aItem), aColumn);
            });
    connect(vtvIssuesPerTask, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *aItem, int) {
                vtvIssuesPerTaskDblClick(vtvIssuesPerTask->indexOfTopLevelItem(aItem));
            });
    // Drops the current cell again when it lands in the task or issue column. Clearing sends the
    // same signal with an invalid index, and the validity test keeps that from running the
    // handler's body again.
    connect(vtvIssuesPerTask->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &aCurrent) {
                if (aCurrent.isValid() && !FocusChanging(aCurrent.column()))
                    vtvIssuesPerTask->selectionModel()->clearCurrentIndex();
            });
    connect(btnContinue, &QPushButton::clicked, this, [this] { btnContinueClick(); });
    connect(btnTakeSourceBranch, &QPushButton::clicked, this,
            [this] { btnTakeSourceBranchClick(); });
    connect(btnKeepTargetBranch, &QPushButton::clicked, this,
            [this] { btnKeepTargetBranchClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    connect(btnReportIssue, &QPushButton::clicked, this, [this] { btnReportIssueClick(); });

    // The default opens the memo over this window; it is a replaceable member, so the double click
    // does not depend on that window directly.
    ShowDuplicates = [this](const QString &aStr1, const QString &aStr2) {
        ShowDuplicatesMemo(aStr1, aStr2, this);
    };

    CenterOnScreen(this);
    TranslateWindow(this);
    // The labels are already translated by phrase(), and they are set after TranslateWindow has
    // gone over the window.
    vtvIssuesPerTask->setHeaderLabels({ phrase("Task"), phrase("Issue"),
                                        phrase("Merge Source task"), phrase("Merge Target task"),
                                        phrase("Resolved") });
    const int widths[] = { 198, 404, 85, 88, 107 };
    for (int c = 0; c < int(std::size(widths)); ++c)
        vtvIssuesPerTask->setColumnWidth(c, widths[c]);
    vtvIssuesPerTask->headerItem()->setTextAlignment(icMergeSource, Qt::AlignCenter);
    vtvIssuesPerTask->headerItem()->setTextAlignment(icMergeTarget, Qt::AlignCenter);
    // The last column fills the remaining width, so its 107 above is only a starting value.
    vtvIssuesPerTask->header()->setStretchLastSection(true);
}

void TfrmIssuesReport::FormShow()
{
    // Marking comes before building, so the rows are drawn from the marked list.
    output::MarkNestedIssues();
    BuildNodes();
}

// The preparation runs for each showing, so one window object can be reused after the list has
// changed.
void TfrmIssuesReport::showModal()
{
    FormShow();
    exec();
}

void TfrmIssuesReport::BuildNodes()
{
    // Painting is held back during the rebuild and must be switched on again at the end, or the
    // tree would stay frozen.
    vtvIssuesPerTask->setUpdatesEnabled(false);
    // This deletes the old nodes, so NodePointer values from an earlier build are invalid until
    // the loop below replaces them.
    vtvIssuesPerTask->clear();
    QList<output::TIssuesByTask> &issues = output::outputState().IssuesByTask;
    for (int i = 0; i < issues.size(); ++i) {
        auto *node = new QTreeWidgetItem(vtvIssuesPerTask);
        node->setData(icTask, Qt::UserRole, i);
        // The issue only refers to the node; the tree owns it.
        issues[i].NodePointer = node;
        refreshRow(i);
    }
    vtvIssuesPerTask->setUpdatesEnabled(true);
}

void TfrmIssuesReport::refreshRow(int aRow)
{
    QTreeWidgetItem *node = vtvIssuesPerTask->topLevelItem(aRow);
    const QList<output::TIssuesByTask> &issues = output::outputState().IssuesByTask;
    // topLevelItem gives null for a negative or too large row, so the null test also protects the
    // list index below from negative values.
    if (node == nullptr || aRow >= issues.size())
        return;
    const output::TIssuesByTask &issue = issues[aRow];
    node->setText(icTask, issue.TaskName);
    node->setText(icIssue, issue.DisplayText);
    node->setText(icResolved, output::IssueResolvedText(issue));
    node->setTextAlignment(icMergeSource, Qt::AlignCenter);
    node->setTextAlignment(icMergeTarget, Qt::AlignCenter);
    // The method also redraws existing rows, so the icons and hints are cleared explicitly in case
    // the row had them before.
    if (issue.DisableCustomMerge) {
        node->setIcon(icMergeSource, QIcon());
        node->setIcon(icMergeTarget, QIcon());
        node->setToolTip(icMergeSource, QString());
        node->setToolTip(icMergeTarget, QString());
        return;
    }
    const foundation::TUserMessages &m = foundation::UserMessages();
    node->setIcon(icMergeSource, style()->standardIcon(QStyle::SP_ArrowBack));
    node->setIcon(icMergeTarget, style()->standardIcon(QStyle::SP_ArrowForward));
    node->setToolTip(icMergeSource, m.HintTakeSourceTask);
    node->setToolTip(icMergeTarget, m.HintTakeTargetTask);
}

// A source click is passed on as tlLeft and a target click as tlRight. The row is redrawn only if
// the choice was accepted; other columns and rows closed to custom merging are ignored.
void TfrmIssuesReport::vtvIssuesPerTaskClick(int aRow, int aColumn)
{
    if (!canChoose(aRow) || (aColumn != icMergeSource && aColumn != icMergeTarget))
        return;
    if (output::ChooseIssueTask(aRow,
                                aColumn == icMergeSource ? records::tlLeft : records::tlRight))
        refreshRow(aRow);
}

void TfrmIssuesReport::vtvIssuesPerTaskDblClick(int aRow)
{
    const QList<output::TIssuesByTask> &issues = output::outputState().IssuesByTask;
    // Does its own range check instead of using canChoose, because an issue whose merge choice is
    // disabled may still show its details.
    if (aRow < 0 || aRow >= issues.size())
        return;
    const output::TIssuesByTask &issue = issues[aRow];
    // One non-empty text is enough to open the details.
    if ((issue.Str1.isEmpty() && issue.Str2.isEmpty()) || !ShowDuplicates)
        return;
    try {
        ShowDuplicates(issue.Str1, issue.Str2);
    } catch (const std::exception &) {
        // The details are only shown; the report goes on without them.
    }
}

// True for the three columns where the current cell may stay; the constructor clears it in the
// task and issue columns.
bool TfrmIssuesReport::FocusChanging(int aColumn) const
{
    return aColumn != icTask && aColumn != icIssue;
}

Qt::CursorShape TfrmIssuesReport::CursorAt(int aRow, int aColumn) const
{
    return canChoose(aRow) && (aColumn == icMergeSource || aColumn == icMergeTarget)
        ? Qt::PointingHandCursor
        : Qt::ArrowCursor;
}

bool TfrmIssuesReport::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aWatched == vtvIssuesPerTask->viewport() && aEvent->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent *>(aEvent)->position().toPoint();
        const QModelIndex index = vtvIssuesPerTask->indexAt(at);
        // The cursor is set on the viewport, which covers the cells; a position outside any cell
        // gets the arrow again.
        vtvIssuesPerTask->viewport()->setCursor(
            index.isValid() ? CursorAt(index.row(), index.column()) : Qt::ArrowCursor);
    }
    // The event is always passed on, so hovering and hints in the tree keep working.
    return QDialog::eventFilter(aWatched, aEvent);
}

void TfrmIssuesReport::btnContinueClick()
{
    QString message;
    // On refusal the dialog stays open and the text written into message is shown, so the user can
    // still resolve the remaining rows.
    if (output::ContinueIssuesReport(message) == output::TIssuesContinue::Continue) {
        accept();
        return;
    }
    MessagesOr(Messages).inform(message);
}

// Closing hides the dialog and ends its modal loop, but exec() returns only after this handler has
// finished, so the take still runs inside it. The calling form is closed only if the take succeeds
// and a callback is set.
void TfrmIssuesReport::takeBranch(output::TMergeBranch aBranch)
{
    close();
    if (output::TakeBranchFileWhole(aBranch, Files, MessagesOr(Messages), -1) && CloseCallerForm)
        CloseCallerForm();
}

void TfrmIssuesReport::btnTakeSourceBranchClick()
{
    takeBranch(output::mbTakeSource);
}

void TfrmIssuesReport::btnKeepTargetBranchClick()
{
    takeBranch(output::mbKeepTarget);
}

void TfrmIssuesReport::btnCloseClick()
{
    // Ends the dialog as rejected, in contrast to the accept() of btnContinueClick.
    close();
}

void TfrmIssuesReport::btnReportIssueClick()
{
    if (ShowReportingIssues)
        ShowReportingIssues();
}

// The service keeps a bare pointer and does not own the window, so the window must outlive the
// last use of the callback.
void SetIssuesReportWindow(output::TProgramFileServices &aServices, TfrmIssuesReport *aWindow)
{
    aServices.ShowIssuesReport = [aWindow] { aWindow->showModal(); };
}

} // namespace merge_views::ui
