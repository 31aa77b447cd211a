/*
 * Turns a click on a take button, or a Ctrl+arrow key in one of the watched trees, into a take for
 * one row. Both ways meet in clickTakeButton, which works out the side, asks the guard, makes the
 * take through TakeInstead or the resolution engine, refreshes the panes and then notifies. The
 * derived class supplies refresh and must have filled m_rows, the ids and the pane arrays first.
 */
#include "merge_views/ui/take_panes.h"

#include "merge/manual_resolution.h"
#include "platform/ui/scroll_group.h"
#include "platform/ui/virtual_tree.h"

#include <QKeyEvent>
#include <QSplitter>

namespace merge_views::ui {

using namespace records;

TakePanes::TakePanes(TSection aSection, QWidget *aParent)
    : QWidget(aParent)
    , m_section(aSection)
    , m_ownScreens(std::make_unique<merge::HeadlessResolutionScreens>())
{ }

TakePanes::~TakePanes() = default;

platform::VirtualTree *TakePanes::paneTree(TMrgSide aSide) const
{
    // Sides count from one, so a side value of 0 gives -1 here and ends as null, like one beyond
    // the four panes.
    const int i = index(aSide);
    return i >= 0 && i < 4 ? m_panes[std::size_t(i)] : nullptr;
}

platform::VirtualTree *TakePanes::buttonsTree(TMrgSide aSide) const
{
    const int i = index(aSide);
    return i >= 0 && i < 4 ? m_buttons[std::size_t(i)] : nullptr;
}

bool TakePanes::clickTakeButton(TMrgSide aTree, int aRow, int aColumn)
{
    if (aRow < 0 || aRow >= int(m_rows.size()))
        return false;
    const TMrgTakeLine takeLine = TakeOfClick(m_rows[std::size_t(aRow)], aRow, aTree, aColumn);
    if (takeLine == tlNone)
        return false;
    // The guard is asked after the button test, so it is not called for clicks on cells without a
    // button.
    if (m_takeGuard && !m_takeGuard(aRow))
        return false;
    bool done = false;
    platform::RunTreeHandler([&] {
        if (TakeInstead) {
            done = TakeInstead(aRow, takeLine);
            return;
        }
        take(aRow, takeLine);
        done = true;
    });
    // Runs even when TakeInstead reports false. The notifications below come after it because they
    // promise panes that already show the take.
    refresh();
    if (done) {
        taken(aRow);
        if (Taken)
            Taken(aRow);
    }
    return done;
}

void TakePanes::take(int aRow, TMrgTakeLine aTake)
{
    // The engine's rows carry only the keys of the section; the clicked one is the row itself.
    std::vector<merge::TMrgTakeBtnTV> rows(m_rows.size());
    merge::TMrgTakeBtnTV &clicked = rows[std::size_t(aRow)];
    clicked.Section = m_section;
    clicked.ObjectID = m_objectId;
    clicked.SubObjectID = m_subObjectId;
    merge::ResolutionScreens &screens = m_screens ? *m_screens : *m_ownScreens;
    merge::ResolveDetailsConflicts(rows, aRow, aTake, screens);
}

bool TakePanes::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aEvent->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(aEvent);
        if (key->modifiers() == Qt::ControlModifier) {
            // The Result tree's buttons: Left, Base, Right.
            const int column = key->key() == Qt::Key_Left ? 0
                : key->key() == Qt::Key_Down              ? 1
                : key->key() == Qt::Key_Right             ? 2
                                                          : -1;
            if (column >= 0) {
                // The row of the tree the key went to (the trees of the group share it while
                // their moves are synchronised).
                const auto *tree = dynamic_cast<const platform::VirtualTree *>(aWatched);
                const int row = tree && tree->currentRow() >= 0
                    ? tree->currentRow()
                    : m_panes[std::size_t(index(msResult))]->currentRow();
                // With no current row in either tree the row is -1 and the click is refused, yet
                // the key still counts as handled.
                clickTakeButton(msResult, row, column);
                return true;
            }
        }
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

} // namespace merge_views::ui
