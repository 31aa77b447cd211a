// What the section panes and the detail section panes share: four pane trees (sides msLeft,
// msRight, msBase, msResult), each with its tree of take buttons, the group that scrolls them
// together, and the take that a button click or a key on the current row makes.
//
// Keyboard: in any tree of the group, Ctrl+Left takes the source branch's line of the current
// row, Ctrl+Right the target branch's, Ctrl+Down the ancestor's (conflicts only), as the Result
// tree's buttons of that row offer them.
#pragma once

#include "merge_views/ui/take_buttons.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QSplitter;

namespace merge {
class ResolutionScreens;
class HeadlessResolutionScreens;
} // namespace merge

namespace platform {
class ScrollGroup;
class VirtualTree;
} // namespace platform

namespace merge_views::ui {

class TakePanes : public QWidget
{
public:
    ~TakePanes() override;

    TSection section() const { return m_section; }

    // The screens the take routine reports to; null: the panes' own recording screens.
    void setResolutionScreens(merge::ResolutionScreens *aScreens) { m_screens = aScreens; }

    // Sides msLeft, msRight, msBase, msResult.
    platform::VirtualTree *paneTree(TMrgSide aSide) const;
    platform::VirtualTree *buttonsTree(TMrgSide aSide) const;
    platform::ScrollGroup *scrollGroup() const { return m_group; }
    const std::vector<TakeButtonRow> &takeRows() const { return m_rows; }

    // Takes a side for a row as a click on the tree's button at that column does; false when
    // the position is no button or the click is refused.
    bool clickTakeButton(TMrgSide aTree, int aRow, int aColumn);
    // Asked before each take that a click or a key would make; false refuses it. Unset: every
    // take is made.
    void setTakeGuard(std::function<bool(int aRow)> aGuard) { m_takeGuard = std::move(aGuard); }

    // Reads the working set again after it changed elsewhere.
    virtual void refresh() = 0;

    // Called after each take that changed the store, once the panes show it, with the row.
    std::function<void(int aRow)> Taken;
    // Makes a take of a row in place of the section's own take (a form's row is taken through
    // the form's details); true when the take was made. Unset: the section's own take.
    std::function<bool(int aRow, TMrgTakeLine aTake)> TakeInstead;

protected:
    TakePanes(TSection aSection, QWidget *aParent);

    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;
    static int index(TMrgSide aSide) { return int(aSide) - 1; }
    // After a take that changed the store, once the panes are repainted.
    virtual void taken(int /*aRow*/) { }

    TSection m_section;
    // The store row the takes go to and its second index.
    int m_objectId = 0;
    int m_subObjectId = 0;
    std::vector<TakeButtonRow> m_rows;
    std::array<platform::VirtualTree *, 4> m_panes {};
    std::array<platform::VirtualTree *, 4> m_buttons {};
    // The derived panes delete it (and the trees with it) before their sources go.
    QSplitter *m_splitter = nullptr;
    platform::ScrollGroup *m_group = nullptr;

private:
    void take(int aRow, TMrgTakeLine aTake);

    merge::ResolutionScreens *m_screens = nullptr;
    std::function<bool(int)> m_takeGuard;
    std::unique_ptr<merge::HeadlessResolutionScreens> m_ownScreens;
};

} // namespace merge_views::ui
