// The issues report: the tasks the merge issues check found too complex to merge, one row
// each, where the user takes the source or the target version of each task (a click in column
// "Merge Source task" or "Merge Target task"), opens the details of a duplicate-ISN issue with
// a double click, continues with the chosen versions, takes a whole branch file, or cancels.
// Also the small window with the details of a duplicate-ISN issue.
#pragma once

#include "output/issues_report.h"
#include "output/program_file_writer.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace foundation {
class MessageService;
}

namespace merge_views::ui {

// Columns of the issues tree.
enum TIssuesColumn {
    icTask = 0,
    icIssue = 1,
    icMergeSource = 2,
    icMergeTarget = 3,
    icResolved = 4,
};

class TfrmDuplicatesMemo : public QDialog
{
public:
    explicit TfrmDuplicatesMemo(QWidget *aParent = nullptr);

    // Puts the whole text on the clipboard.
    void btnSelectAllAndCopyClick();

    QWidget *Panel1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnSelectAllAndCopy = nullptr;
};

// Shows the two detail texts as the two lines of a duplicates memo, modally.
void ShowDuplicatesMemo(const QString &aStr1, const QString &aStr2, QWidget *aParent = nullptr);

class TfrmIssuesReport : public QDialog
{
public:
    explicit TfrmIssuesReport(QWidget *aParent = nullptr);

    // Marks the nested issues and fills the tree from the issues list.
    void FormShow();
    // FormShow, then the window modally.
    void showModal();

    void BuildNodes();
    // A click in a cell: columns 2 and 3 of an issue that can be chosen take the source or the
    // target version of its task.
    void vtvIssuesPerTaskClick(int aRow, int aColumn);
    void vtvIssuesPerTaskDblClick(int aRow);
    // Whether the cell may take the focus: never in columns 0 and 1.
    bool FocusChanging(int aColumn) const;
    // The mouse cursor over a cell: the hand over columns 2 and 3 of an issue that can be chosen.
    Qt::CursorShape CursorAt(int aRow, int aColumn) const;

    void btnContinueClick();
    void btnTakeSourceBranchClick();
    void btnKeepTargetBranchClick();
    void btnCloseClick();
    void btnReportIssueClick();

    // The files a branch take copies; set by the caller before the window is shown.
    output::TBranchFiles Files;
    // The window that opened the report, closed when a branch file was taken. Unset: none.
    std::function<void()> CloseCallerForm;
    // The "Reporting issues" window. Unset: none.
    std::function<void()> ShowReportingIssues;
    // The duplicates memo; by default ShowDuplicatesMemo.
    std::function<void(const QString &aStr1, const QString &aStr2)> ShowDuplicates;
    // Null: the program's message service.
    foundation::MessageService *Messages = nullptr;

    QLabel *lblIssueHeader = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *btnTakeSourceBranch = nullptr;
    QPushButton *btnKeepTargetBranch = nullptr;
    QLabel *Label2 = nullptr;
    QTreeWidget *vtvIssuesPerTask = nullptr;
    QPushButton *btnContinue = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnReportIssue = nullptr;

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    void refreshRow(int aRow);
    void takeBranch(output::TMergeBranch aBranch);
};

// Makes the window answer the program-file writer's issues report.
void SetIssuesReportWindow(output::TProgramFileServices &aServices, TfrmIssuesReport *aWindow);

} // namespace merge_views::ui
