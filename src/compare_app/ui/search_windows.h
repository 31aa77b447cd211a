// The two small modeless windows that work on the repository tree the user last had the focus
// in: "Jump" selects the entry with a typed number, "Search" finds the next row whose texts
// hold a typed text. Both take, at each use, the repository and tree from the main window
// (through a finder), and read the compared list behind that tree's side in the compared projects
// they were given (the main window's, which outlives them).
#pragma once

#include "compare_app/compare/compared_projects.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class VirtualTree;
}

namespace compare_app::ui {

// Gives the tree to work on with its repository and side; null when the page shown is no
// repository page.
using FocusedTreeFinder = std::function<platform::VirtualTree *(int &aRepository, int &aSide)>;

// Chooses the row found in the tree of a repository; SelectAndShowNode unless set.
using RowChooser = std::function<void(int aRepository, platform::VirtualTree *aTree, int aRow)>;

// Selects a row of a tree as a user's choice: the selection cleared, the row's parents
// unfolded, the row scrolled into the middle (vertically), made current and selected, and the
// tree focused. Nothing without a tree or for a row the tree does not show.
void SelectAndShowNode(platform::VirtualTree *aTree, int aRow);

// The rows of a tree in first-to-next order, children of folded rows included.
std::vector<int> RowsInTreeOrder(const platform::VirtualTree *aTree);

class TJumpTo_form : public QDialog
{
public:
    TJumpTo_form(const compare_app::compare::ComparedProjects &aProjects, FocusedTreeFinder aFinder,
                 QWidget *aOwner = nullptr);

    // Takes the repository and tree from the finder; CanShow tells whether both were set.
    void SetFocusedTVForJumpTo();
    bool CanShow() const { return fFocusedTV != nullptr && fFocusedRepository != 0; }
    void setRowChooser(RowChooser aChoose) { m_choose = std::move(aChoose); }
    // Shows the window over the tree with the edit's text selected.
    void showOverTree();
    // OK: selects the entry and closes, whatever happened.
    void btnOKClick();

    QLineEdit *editJumpTo = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    const compare_app::compare::ComparedProjects &m_projects;
    FocusedTreeFinder m_finder;
    int fFocusedRepository = 0;
    int m_side = 0;
    platform::VirtualTree *fFocusedTV = nullptr;
    RowChooser m_choose;
};

class TSearchRepositories_form : public QDialog
{
public:
    TSearchRepositories_form(const compare_app::compare::ComparedProjects &aProjects,
                             FocusedTreeFinder aFinder, QWidget *aOwner = nullptr);

    void SetFocusedTVForSearch();
    bool CanShow() const { return fFocusedTV != nullptr && fFocusedRepository != 0; }
    void setRowChooser(RowChooser aChoose) { m_choose = std::move(aChoose); }
    void showOverTree();
    // Search (also Ctrl+N in the main window without showing the window): selects the next
    // matching row; "Text not found." when none.
    void SearchBtnClick();

    // Set by the main window's keys: Ctrl+N searches without showing the window.
    bool fSearchNextAction = false;
    QLineEdit *editSearchText = nullptr;
    QLabel *lblTextNotFound = nullptr;
    QPushButton *SearchBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

protected:
    void keyReleaseEvent(QKeyEvent *aEvent) override;

private:
    const compare_app::compare::ComparedProjects &m_projects;
    FocusedTreeFinder m_finder;
    int fFocusedRepository = 0;
    int m_side = 0;
    platform::VirtualTree *fFocusedTV = nullptr;
    RowChooser m_choose;
};

} // namespace compare_app::ui
