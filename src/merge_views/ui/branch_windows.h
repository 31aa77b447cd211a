// The two windows that offer one branch's version whole: the too-complex window (a merge that
// cannot be done line by line: take the source or the target branch's file, or cancel) and the
// frame-set form window (a frame-set form that cannot be merged: take one branch's form).
#pragma once

#include "output/issues_report.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace foundation {
class MessageService;
}

namespace merge_views::ui {

class TfrmTooComplexOnStartMsg : public QDialog
{
public:
    explicit TfrmTooComplexOnStartMsg(QWidget *aParent = nullptr);

    void SetMsg(const QString &aTitle, const QString &aMsg);
    // The translated title and message into their labels.
    void FormShow();
    // SetMsg, FormShow and the window modally: what the merge screens' showTooComplexOnStart
    // does. The exit code stands as the user's choice left it; the caller ends the process.
    void showTooComplexOnStart(const QString &aTitle, const QString &aMessage);

    // The window closes and the branch's file is copied over the output: exit code 0 and the
    // main window closed after a copy; a failed copy is told to the user and ends with exit
    // code 3, the output untouched.
    void bntTakeSourceBranchClick();
    void bntKeepTargetBranchClick();
    void btnCloseClick();
    void btnReportIssueClick();

    output::TBranchFiles Files;
    // Closes the main window. Unset: nothing.
    std::function<void()> CloseMainWindow;
    std::function<void()> ShowReportingIssues;
    foundation::MessageService *Messages = nullptr;

    QLabel *lblTitle = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblMsg = nullptr;
    QPushButton *bntTakeSourceBranch = nullptr;
    QPushButton *bntKeepTargetBranch = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnReportIssue = nullptr;

    QString FTitle;
    QString FMsg;

private:
    void takeBranch(output::TMergeBranch aBranch);
};

class TfrmForceMergeSide : public QDialog
{
public:
    explicit TfrmForceMergeSide(QWidget *aParent = nullptr);

    void Prepare(const QString &aMsg);
    // Prepare with the message and the form row, then the window modally.
    void showForceMergeSide(const QString &aMsg, int aFormRow);

    void bntTakeSourceBranchClick();
    void bntKeepTargetBranchClick();
    void btnCloseClick();
    void btnReportIssueClick();

    // The forms details window saves and closes (its modal result 87). Unset: nothing.
    std::function<void()> SaveAndCloseFormDetails;
    std::function<void()> ShowReportingIssues;

    QLabel *lblMsg = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *bntTakeSourceBranch = nullptr;
    QPushButton *bntKeepTargetBranch = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnReportIssue = nullptr;

    QString fMsg;
    output::TMergeBranch fMergeBranch = output::mbNA;
    int ParentFormIdx = 0;

private:
    void take(output::TMergeBranch aBranch);
};

} // namespace merge_views::ui
