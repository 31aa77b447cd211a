// The four panes of a merge section side by side (source branch, ancestor, target branch and
// the Result), each with its column of take buttons, all eight trees scrolling and moving their
// current row together. A take button writes the user's choice for its line into the merge
// store through the engine's take routine and repaints the panes.
//
// Keyboard: in any tree of the group, Ctrl+Left takes the source branch's line of the current
// row, Ctrl+Right the target branch's, Ctrl+Down the ancestor's (conflicts only), as the Result
// tree's buttons of that row offer them.
#pragma once

#include "merge_views/ui/section_pane_source.h"
#include "merge_views/ui/take_buttons.h"

#include <QWidget>

#include <array>
#include <memory>

class QLabel;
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

class SectionPanes : public QWidget
{
public:
    // aArguments: the kind of argument list the panes of sArguments show; aVersion14: the source
    // branch was exported by platform version 14 or later (the tables pane names a column so).
    explicit SectionPanes(TSection aSection, QWidget *aParent = nullptr,
                          TArgumentType aArguments = records::atNA, bool aVersion14 = true);
    ~SectionPanes() override;

    TSection section() const { return m_section; }

    // The screens the take routine reports to; null: the panes' own recording screens.
    void setResolutionScreens(merge::ResolutionScreens *aScreens) { m_screens = aScreens; }

    // Shows the section's working set: aObjectId is the store row of the section (the task row),
    // aSubObjectId its second index (0 for the task and repository sections).
    void fill(int aObjectId, int aSubObjectId);
    // Reads the working set again after it changed elsewhere (rows and buttons stay).
    void refresh();
    void clear();

    // Whether scrolling one pane scrolls the other three (on at start); each pane's take buttons
    // follow their pane either way.
    void setSynchronisedScrolling(bool aOn);

    // Sides msLeft, msRight, msBase, msResult.
    platform::VirtualTree *paneTree(TMrgSide aSide) const;
    platform::VirtualTree *buttonsTree(TMrgSide aSide) const;
    platform::ScrollGroup *scrollGroup() const { return m_group; }
    // Above the panes: the count of the section's conflicts, hidden while there is none. The
    // window names it so that the merge's counters find it.
    QLabel *conflictsLabel() const { return m_conflictsLabel; }
    const std::vector<TakeButtonRow> &takeRows() const { return m_rows; }

    // Takes a side for a row as a click on the tree's button at that column does; false when
    // the position is no button or the click is refused.
    bool clickTakeButton(TMrgSide aTree, int aRow, int aColumn);

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    int index(TMrgSide aSide) const { return int(aSide) - 1; }
    void take(int aRow, TMrgTakeLine aTake);
    // Reads the lines' structure and the wrapping rows' heights again.
    void prepareRows();
    // Widens the line-number column for long arrays.
    void adjustLineNumberColumn();

    TSection m_section;
    std::vector<platform::TreeColumn> m_columns;
    int m_objectId = 0;
    int m_subObjectId = 0;
    std::vector<TakeButtonRow> m_rows;
    std::array<std::unique_ptr<SectionLinesSource>, 4> m_paneSources;
    std::array<std::unique_ptr<TakeButtonsSource>, 4> m_buttonSources;
    std::array<platform::VirtualTree *, 4> m_panes {};
    std::array<platform::VirtualTree *, 4> m_buttons {};
    QSplitter *m_splitter = nullptr;
    QLabel *m_conflictsLabel = nullptr;
    platform::ScrollGroup *m_group = nullptr;
    merge::ResolutionScreens *m_screens = nullptr;
    std::unique_ptr<merge::HeadlessResolutionScreens> m_ownScreens;
};

} // namespace merge_views::ui
