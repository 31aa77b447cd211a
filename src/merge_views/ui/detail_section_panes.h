// The four panes of a detail section (relationships, or one of a data source's properties,
// columns, indexes and foreign keys) side by side: source branch, ancestor, target branch and
// Result, each with its column of take buttons. The eight trees move their current row
// together; a take button writes the user's choice into the merge store for the object the
// panes show and repaints them.
//
// Stacked, the panes are as high as their lines and leave scrolling to the window around them.
//
// Keyboard: in any tree, Ctrl+Left takes the source branch's line of the current row,
// Ctrl+Right the target branch's, Ctrl+Down the ancestor's (conflicts only).
#pragma once

#include "merge_views/ui/detail_lines_source.h"
#include "merge_views/ui/take_buttons.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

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

class DetailSectionPanes : public QWidget
{
public:
    // aStacked: the trees take the height of their lines and have no vertical scroll bars.
    DetailSectionPanes(TSection aSection, bool aStacked, QWidget *aParent = nullptr);
    ~DetailSectionPanes() override;

    TSection section() const { return m_section; }
    void setResolutionScreens(merge::ResolutionScreens *aScreens) { m_screens = aScreens; }
    // Called after every take that changed the store, and when the current row changes.
    void setTakeHandler(std::function<void(int aRow)> aHandler) { m_onTake = std::move(aHandler); }
    void setRowHandler(std::function<void(int aRow)> aHandler) { m_onRow = std::move(aHandler); }

    // Shows the section's working set; aObjectId is the store row the takes go to (the
    // data-source row; 0 for the relationships).
    void fill(int aObjectId);
    // Repaints after the working set changed elsewhere; a set of another length is shown anew.
    void refresh();
    // The panes show these arrays instead of the working set (not owned; null: the working
    // set again). Bound arrays are only shown: they have no take buttons.
    void bind(const BoundLines *aLines);
    // A side that does not have the object shows no lines.
    void setSideAbsent(TMrgSide aSide, bool aAbsent);
    bool sideAbsent(TMrgSide aSide) const;
    // Rows of the section (the longest side).
    int rowCount() const;
    // The height the stacked panes need for their lines; stacked panes take it.
    int stackedHeight() const;
    void fitHeights();

    platform::VirtualTree *paneTree(TMrgSide aSide) const;
    platform::VirtualTree *buttonsTree(TMrgSide aSide) const;
    DetailLinesSource *paneSource(TMrgSide aSide) const;
    platform::ScrollGroup *scrollGroup() const { return m_group; }
    const std::vector<TakeButtonRow> &takeRows() const { return m_rows; }

    // Takes a side for a row as a click on the tree's button at that column does; false when
    // the position is no button or the click is refused.
    bool clickTakeButton(TMrgSide aTree, int aRow, int aColumn);

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    static int index(TMrgSide aSide) { return int(aSide) - 1; }
    void take(int aRow, TMrgTakeLine aTake);

    TSection m_section;
    bool m_stacked;
    int m_objectId = 0;
    int m_reportedRow = -1;
    const BoundLines *m_bound = nullptr;
    bool m_skipNextClick = false;
    std::vector<TakeButtonRow> m_rows;
    std::array<std::unique_ptr<DetailLinesSource>, 4> m_paneSources;
    std::array<std::unique_ptr<TakeButtonsSource>, 4> m_buttonSources;
    std::array<platform::VirtualTree *, 4> m_panes {};
    std::array<platform::VirtualTree *, 4> m_buttons {};
    QSplitter *m_splitter = nullptr;
    platform::ScrollGroup *m_group = nullptr;
    merge::ResolutionScreens *m_screens = nullptr;
    std::unique_ptr<merge::HeadlessResolutionScreens> m_ownScreens;
    std::function<void(int)> m_onTake;
    std::function<void(int)> m_onRow;
};

} // namespace merge_views::ui
