// The debugging window of the compare program ("MemoForm"): the lines of the task shown on the
// programs page as plain text, side by side, so that what the comparison worked on can be read,
// copied and searched. Opened by "Control" on the ribbon in debug mode.
#pragma once

#include "compare_app/compare/compared_projects.h"
#include "compare_app/compare/program_details.h"

#include <QDialog>

class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;

namespace compare_app::ui {

class TMemoForm : public QDialog
{
public:
    explicit TMemoForm(QWidget *aOwner = nullptr);

    // Fills the memos from the program details aDetails shown now (data view, logic and expressions
    // of each side, blank filler rows as empty lines) and the tree from the left programs list of
    // aProjects.
    void fillFromShownDetails(const compare_app::compare::ComparedProjects &aProjects,
                              const compare_app::compare::ProgramDetailState &aDetails);

    QTabWidget *PageControl1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QPlainTextEdit *Memo3 = nullptr;
    QPlainTextEdit *Memo4 = nullptr;
    QPlainTextEdit *Memo5 = nullptr;
    QPlainTextEdit *Memo6 = nullptr;
    QTreeWidget *MemoTV = nullptr;

protected:
    void resizeEvent(QResizeEvent *aEvent) override;
};

} // namespace compare_app::ui
