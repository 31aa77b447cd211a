// The merge summary window: shown once the inputs are merged and before the merge screens, it
// tells how many changes and unresolved conflicts the merge found (for a program also per
// task) and lets the user review the changes, go to the conflicts, write the merged output at
// once or cancel. A merge that found nothing shows the issue page instead, which offers to
// send the inputs to the maker.
#pragma once

#include "merge_app/merge_session.h"
#include "merge_app/summary_answer.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace merge_app::ui {

// The summary's answers given without the window, as this layer names them.
using merge_app::AnswerSummaryWithoutWindow;
using merge_app::SummaryAnswerFromEnvironment;
using merge_app::SummaryButton;
using merge_app::SummaryCaption;
using merge_app::SummaryRepositoryName;

class TMergeResults_form : public QDialog
{
public:
    explicit TMergeResults_form(QWidget *aOwner = nullptr);

    void SetRepository(TRepository aRepository) { FRepositoryInfo = aRepository; }

    // Fills the window for a showing from the repository and the request's counts.
    void prepareShow(const MergeSummaryRequest &aRequest);
    // prepareShow, then the window modally (or the scripted answer); the modal result.
    int showModal(const MergeSummaryRequest &aRequest);

    // The buttons' handlers.
    void ViewChangesBtnClick();
    void ResolveConflictsBtnClick();
    void MergeBtnClick();
    void CancelMergeBtnClick();
    void SendFilesBtnClick();
    void CloseBtnClick();

    // A scripted answer: the window is filled but not shown, and this button is pressed. Set
    // by tests and by runs that must not wait for a click.
    std::optional<SummaryButton> Answer;
    // Shows the send-files window; unset: the shell's own window.
    std::function<void()> ShowSendFiles;

    // The texts of a task-table cell, as shown.
    QString taskCellText(int aRow, int aColumn) const;

    TRepository FRepositoryInfo = records::rpNone;
    QStackedWidget *PageControl = nullptr;
    QWidget *SummaryPage = nullptr;
    QWidget *IssuePage = nullptr;
    QLabel *ChangesLabel = nullptr;
    QLabel *ConflictsLabel = nullptr;
    QPushButton *ViewChangesBtn = nullptr;
    QPushButton *ResolveConflictsBtn = nullptr;
    QPushButton *MergeBtn = nullptr;
    QPushButton *CancelMergeBtn = nullptr;
    QWidget *TaskPanel = nullptr;
    QTreeWidget *TaskResultsTV = nullptr;
    QLabel *IssueLabel1 = nullptr;
    QLabel *IssueLabel2 = nullptr;
    QPushButton *SendFilesBtn = nullptr;
    QPushButton *CloseBtn = nullptr;

private:
    void fillTaskTable(std::vector<merge::TChangeByTask> &aList);
    void press(SummaryButton aButton);
};

} // namespace merge_app::ui
