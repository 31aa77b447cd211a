// The four panes of a detail section (relationships, or one of a data source's properties,
// columns, indexes and foreign keys) side by side: source branch, ancestor, target branch and
// Result, each with its column of take buttons. The eight trees move their current row
// together; a take button writes the user's choice into the merge store for the object the
// panes show and repaints them.
//
// Stacked, the panes are as high as their lines and leave scrolling to the window around them.
// The keys that take a side are the take panes' own.
#pragma once

#include "merge_views/ui/detail_lines_source.h"
#include "merge_views/ui/file_header_group.h"
#include "merge_views/ui/pane_arrangement.h"
#include "merge_views/ui/take_panes.h"

#include <array>
#include <functional>
#include <memory>

namespace merge_views::ui {

class DetailSectionPanes : public TakePanes
{
public:
    // aStacked: the trees take the height of their lines and have no vertical scroll bars.
    DetailSectionPanes(TSection aSection, bool aStacked, QWidget *aParent = nullptr);
    ~DetailSectionPanes() override;

    // Called after every take that changed the store, and when the current row changes.
    void setTakeHandler(std::function<void(int aRow)> aHandler) { m_onTake = std::move(aHandler); }
    void setRowHandler(std::function<void(int aRow)> aHandler) { m_onRow = std::move(aHandler); }

    // Shows the section's working set; aObjectId is the store row the takes go to (the
    // data-source row; 0 for the relationships; the task row for a form's details, whose form
    // column is aSubObjectId).
    void fill(int aObjectId, int aSubObjectId = 0);
    // Repaints after the working set changed elsewhere; a set of another length is shown anew.
    void refresh() override;
    // Shows nothing and offers no take until the next fill.
    void clear();
    // The panes show these arrays instead of the working set (not owned; null: the working
    // set again). Bound arrays are only shown: they have no take buttons.
    void bind(const BoundLines *aLines);
    // A side that does not have the object shows no lines.
    void setSideAbsent(TMrgSide aSide, bool aAbsent);
    // Rows of the section (the longest side).
    int rowCount() const;
    // The height the stacked panes need for their lines; stacked panes take it.
    int stackedHeight() const;
    void fitHeights();

    DetailLinesSource *paneSource(TMrgSide aSide) const;
    // The side whose pane reported the row last (a click, a key, a selection made elsewhere).
    TMrgSide reportedSide() const { return m_reportedSide; }

    // Panes that are not stacked are arranged by the ribbon's layouts as the main window's
    // section pages are; stacked ones keep their row.
    void arrange(PaneLayout aLayout, TMrgSide aSingle = records::msNone);
    PaneLayout paneLayout() const { return m_arrangement.layout(); }
    TMrgSide singleSide() const { return m_arrangement.single(); }
    // The panel of a side: its pane tree with the take buttons beside it.
    QWidget *panel(TMrgSide aSide) const;

    // Puts a file header on top of each side's panel, made once; the group is returned.
    FileHeaderGroup *showFileHeaders(const FileHeaderGroupOptions &aOptions);
    FileHeaderGroup *fileHeaders() const { return m_fileHeaders; }

protected:
    void taken(int aRow) override;
    void resizeEvent(QResizeEvent *aEvent) override;

private:
    bool m_stacked;
    int m_reportedRow = -1;
    TMrgSide m_reportedSide = records::msNone;
    // The row of panels that the layouts rearrange; null when stacked.
    QSplitter *m_top = nullptr;
    std::array<QWidget *, 4> m_panels {};
    PaneArrangement m_arrangement;
    const BoundLines *m_bound = nullptr;
    bool m_skipNextClick = false;
    std::array<std::unique_ptr<DetailLinesSource>, 4> m_paneSources;
    std::array<std::unique_ptr<TakeButtonsSource>, 4> m_buttonSources;
    std::function<void(int)> m_onTake;
    std::function<void(int)> m_onRow;
    std::array<QBoxLayout *, 4> m_panelLayouts {};
    FileHeaderGroup *m_fileHeaders = nullptr;
};

} // namespace merge_views::ui
