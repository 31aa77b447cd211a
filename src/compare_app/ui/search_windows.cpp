/*
 * Finds a row in a repository tree, by typed number or typed text, and selects it there. Each
 * window first stores the tree, repository and side that the finder reports; CanShow, showOverTree
 * and the button handlers then work on these stored values, so the SetFocusedTV call has to come
 * first. The lookup itself runs on the compared lists and yields a row, which goes to the row
 * chooser if one is set and otherwise to SelectAndShowNode. Jump closes after one attempt, while
 * Search stays open and goes on from the selected row.
 */
#include "compare_app/ui/search_windows.h"

#include "compare_app/compare/repository_search.h"
#include "compare_app/ui/window_helpers.h"

#include "foundation/ui/window_support.h"
#include "platform/ui/virtual_tree.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace compare_app::ui {

namespace {

// Walks the model depth first and notes a row before its children: A with children A1 and A2,
// followed by B, gives A, A1, A2, B. It asks the model and not the view, so folding plays no part.
// Rows are appended; aRows is not cleared.
void collectTreeRows(const QAbstractItemModel *aModel, const platform::VirtualTree *aTree,
                     const QModelIndex &aParent, std::vector<int> &aRows)
{
    for (int r = 0; r < aModel->rowCount(aParent); ++r) {
        const QModelIndex index = aModel->index(r, 0, aParent);
        aRows.push_back(aTree->rowHandle(index));
        collectTreeRows(aModel, aTree, index, aRows);
    }
}

// The tree that had the focus, asked of the main window: null (repository 0) when none.
void findFocusedTree(const FocusedTreeFinder &aFinder, int &aRepository,
                     platform::VirtualTree *&aTree, int &aSide)
{
    // The outputs are reset first, so an unset finder leaves "no tree" and not the values of an
    // earlier use.
    aRepository = 0;
    aTree = nullptr;
    aSide = 0;
    if (aFinder) {
        int repository = 0;
        aTree = aFinder(repository, aSide);
        // A repository reported without a tree is dropped, so the two are either both usable or
        // CanShow is false.
        aRepository = aTree ? repository : 0;
    }
}

// Shows a small window over the tree it works on, its edit ready for typing.
void showEditOverTree(QWidget *aWindow, platform::VirtualTree *aTree, QLineEdit *aEdit)
{
    CenterFormOverTree(aWindow, aTree, false);
    aWindow->show();
    aWindow->raise();
    // The window is modeless and may already be open behind another one, so showing it alone would
    // not bring it to the front.
    aWindow->activateWindow();
    aEdit->setFocus(Qt::OtherFocusReason);
    // With the old text selected, the first key typed replaces it.
    aEdit->selectAll();
}

// A set chooser replaces the default selection entirely; SelectAndShowNode is then not called from
// here.
void chooseFoundRow(const RowChooser &aChoose, int aRepository, platform::VirtualTree *aTree,
                    int aRow)
{
    if (aChoose)
        aChoose(aRepository, aTree, aRow);
    else
        SelectAndShowNode(aTree, aRow);
}

} // namespace

std::vector<int> RowsInTreeOrder(const platform::VirtualTree *aTree)
{
    std::vector<int> rows;
    // No tree, or a tree without a model, gives an empty list.
    if (aTree && aTree->model())
        collectTreeRows(aTree->model(), aTree, QModelIndex(), rows);
    return rows;
}

void SelectAndShowNode(platform::VirtualTree *aTree, int aRow)
{
    if (!aTree || aRow < 0)
        return;
    const QModelIndex index = aTree->indexOfRow(aRow);
    if (!index.isValid())
        return;
    aTree->selectionModel()->clearSelection();
    // Goes from the direct parent up to the top level, where parent() returns an invalid index and
    // ends the loop. The folds are opened before the scroll, so that the row has its place in the
    // view when it is centred.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        aTree->expand(parent);
    aTree->scrollTo(index, QAbstractItemView::PositionAtCenter);
    aTree->setCurrentRow(aRow);
    aTree->setFocus(Qt::OtherFocusReason);
}

// ---- Jump ------------------------------------------------------------------------------------

TJumpTo_form::TJumpTo_form(const compare_app::compare::ComparedProjects &aProjects,
                           FocusedTreeFinder aFinder, QWidget *aOwner)
    : QDialog(aOwner)
    , m_projects(aProjects)
    , m_finder(std::move(aFinder))
{
    setObjectName(QStringLiteral("JumpTo_form"));
    setWindowTitle(QStringLiteral("Jump"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    auto *line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("Jump to #:"), this));
    editJumpTo = new QLineEdit(this);
    editJumpTo->setObjectName(QStringLiteral("editJumpTo"));
    editJumpTo->setFixedWidth(50);
    // Key presses go to the edit, not to the dialog, so the dialog must filter them there to see
    // them first.
    editJumpTo->installEventFilter(this);
    line->addWidget(editJumpTo);
    line->addStretch(1);
    layout->addLayout(line);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // As the default button, OK is also pressed by Enter in the edit.
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    resize(197, 98);
    foundation::ui::CenterFormOnScreen(this);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { close(); });
}

// Run this before CanShow, showOverTree or btnOKClick. The tree is kept as a plain pointer until
// the next call, so it has to stay alive that long.
void TJumpTo_form::SetFocusedTVForJumpTo()
{
    findFocusedTree(m_finder, fFocusedRepository, fFocusedTV, m_side);
}

void TJumpTo_form::showOverTree()
{
    showEditOverTree(this, fFocusedTV, editJumpTo);
}

bool TJumpTo_form::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    // Only digits get into the number; the editing and dialog keys keep working.
    if (aWatched == editJumpTo && aEvent->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(aEvent);
        const QString text = key->text();
        // Keys without text, such as the arrows, and combinations with Ctrl are not checked, so
        // moving and shortcuts still work.
        if (!text.isEmpty() && key->modifiers().testFlag(Qt::ControlModifier) == false) {
            const QChar c = text.front();
            // The codes let through besides digits are backspace (8), tab (9), Enter (13), Escape
            // (27) and delete (127). "7" passes, "a" does not.
            const bool passes = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QChar(8)
                || c == QChar(9) || c == QChar(13) || c == QChar(27) || c == QChar(127);
            if (!passes || c.unicode() > 255)
                return true;
        }
    } else if (aWatched == editJumpTo && aEvent->type() == QEvent::FocusIn) {
        editJumpTo->selectAll();
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

void TJumpTo_form::btnOKClick()
{
    // The typed text is handed over as it is; a negative result means there is no such entry, and
    // the selection in the tree stays as it was.
    const int row = compare_app::compare::JumpTargetRow(m_projects, fFocusedRepository,
                                                        PaneOfSide(m_side), editJumpTo->text());
    if (row >= 0)
        chooseFoundRow(m_choose, fFocusedRepository, fFocusedTV, row);
    close();
}

// ---- Search ----------------------------------------------------------------------------------

TSearchRepositories_form::TSearchRepositories_form(
    const compare_app::compare::ComparedProjects &aProjects, FocusedTreeFinder aFinder,
    QWidget *aOwner)
    : QDialog(aOwner)
    , m_projects(aProjects)
    , m_finder(std::move(aFinder))
{
    setObjectName(QStringLiteral("SearchRepositories_form"));
    setWindowTitle(QStringLiteral("Search"));
    setModal(false);
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Search text:"), this), 0, 0);
    editSearchText = new QLineEdit(this);
    editSearchText->setObjectName(QStringLiteral("editSearchText"));
    editSearchText->setFixedWidth(280);
    grid->addWidget(editSearchText, 0, 1, 1, 2);
    lblTextNotFound = new QLabel(QStringLiteral("Text not found."), this);
    lblTextNotFound->setObjectName(QStringLiteral("lblTextNotFound"));
    lblTextNotFound->setStyleSheet(QStringLiteral("color: #800000;"));
    lblTextNotFound->hide();
    grid->addWidget(lblTextNotFound, 1, 1);
    auto *hints = new QVBoxLayout;
    for (const char *hint : { "Shortcuts:", "Search: CTRL + L / F", "Search next: CTRL + N" }) {
        auto *l = new QLabel(QLatin1String(hint), this);
        l->setStyleSheet(QStringLiteral("color: grey;"));
        hints->addWidget(l);
    }
    grid->addLayout(hints, 2, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    SearchBtn = new QPushButton(QStringLiteral("Search"), this);
    SearchBtn->setObjectName(QStringLiteral("SearchBtn"));
    // Enter in the edit starts the search through this default button, which SearchBtnClick leaves
    // open for the next one.
    SearchBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(SearchBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 2, 2, 1);
    resize(382, 99);
    foundation::ui::CenterFormOnScreen(this);
    connect(SearchBtn, &QPushButton::clicked, this, [this] { SearchBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { close(); });
    // The message belongs to the text last searched, so it goes away as soon as that text is
    // edited.
    connect(editSearchText, &QLineEdit::textChanged, lblTextNotFound, &QWidget::hide);
}

void TSearchRepositories_form::SetFocusedTVForSearch()
{
    findFocusedTree(m_finder, fFocusedRepository, fFocusedTV, m_side);
}

void TSearchRepositories_form::showOverTree()
{
    showEditOverTree(this, fFocusedTV, editSearchText);
    // A message left from the previous use is removed even when the text has not changed.
    lblTextNotFound->hide();
}

void TSearchRepositories_form::keyReleaseEvent(QKeyEvent *aEvent)
{
    if (aEvent->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyReleaseEvent(aEvent);
}

void TSearchRepositories_form::SearchBtnClick()
{
    // The null test stands first, so the list length is asked only with a tree. With an empty list
    // the search ends without the "not found" message.
    if (!fFocusedTV
        || compare_app::compare::SearchListLength(m_projects, fFocusedRepository,
                                                  PaneOfSide(m_side))
            == 0)
        return;
    const QString text = editSearchText->text();
    // The order is read afresh for each search, since the tree may have been refilled since the
    // last one.
    const std::vector<int> rows = RowsInTreeOrder(fFocusedTV);
    const int selectedRow = fFocusedTV->selectedRow();
    // The search works on positions in rows, not on row numbers, so the selected row is translated
    // first: with rows 4, 7, 9 and row 7 selected, selected becomes 1. It stays -1 when nothing is
    // selected or the row is not in the list.
    int selected = -1;
    for (size_t i = 0; i < rows.size() && selectedRow >= 0; ++i) {
        if (rows[i] == selectedRow) {
            selected = int(i);
            break;
        }
    }
    const int repository = fFocusedRepository;
    const compare_app::compare::ProjectSide side = PaneOfSide(m_side);
    const int found = compare_app::compare::SearchNextShownRow(rows, selected, [&](int aRow) {
        return compare_app::compare::RowMatchesSearch(m_projects, repository, side, aRow, text);
    });
    if (found < 0) {
        lblTextNotFound->show();
        return;
    }
    lblTextNotFound->hide();
    // found is a position again and is translated back: position 2 in rows 4, 7, 9 chooses row 9.
    // As that row becomes the selected one, the next search starts from it.
    chooseFoundRow(m_choose, fFocusedRepository, fFocusedTV, rows[size_t(found)]);
}

} // namespace compare_app::ui
