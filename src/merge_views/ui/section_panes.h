// The four panes of a merge section side by side (source branch, ancestor, target branch and
// the Result), each with its column of take buttons, all eight trees scrolling and moving their
// current row together. A take button writes the user's choice for its line into the merge
// store through the engine's take routine and repaints the panes.
// The keys that take a side are the take panes' own.
#pragma once

#include "merge_views/ui/pane_arrangement.h"
#include "merge_views/ui/pane_layouts.h"
#include "merge_views/ui/section_pane_source.h"
#include "merge_views/ui/take_panes.h"

#include <array>
#include <functional>
#include <memory>

class QLabel;

namespace merge_views::ui {

class FileHeaderGroup;

class SectionPanes : public TakePanes
{
public:
    // aArguments: the kind of argument list the panes of sArguments show; aVersion14: the source
    // branch was exported by platform version 14 or later (the tables pane names a column so).
    explicit SectionPanes(TSection aSection, QWidget *aParent = nullptr,
                          TArgumentType aArguments = records::atNA, bool aVersion14 = true);
    ~SectionPanes() override;

    // Shows the section's working set: aObjectId is the store row of the section (the task row),
    // aSubObjectId its second index (0 for the task and repository sections).
    void fill(int aObjectId, int aSubObjectId);
    // Reads the working set again after it changed elsewhere (rows and buttons stay).
    void refresh() override;
    void clear();

    // Whether scrolling one pane scrolls the other three (on at start); each pane's take buttons
    // follow their pane either way.
    void setSynchronisedScrolling(bool aOn);
    // Fits a column of the four panes to their texts (see VirtualTree::fitColumnToContents).
    void fitColumnToContents(int aColumn);

    // Above the panes: the count of the section's conflicts, hidden while there is none. The
    // window names it so that the merge's counters find it.
    QLabel *conflictsLabel() const { return m_conflictsLabel; }
    // A line above the panes that says why the page cannot show something (hidden when empty).
    void setNotice(const QString &aText);
    QLabel *noticeLabel() const { return m_noticeLabel; }

    // Arranges the panes: aSingle names the one pane that fills the page (msLeft, msRight or
    // msBase), msNone shows the panes of the layout. The sizes are given again on every resize
    // (a splitter drag lasts until then); until the first arrangement a resize changes nothing.
    void arrange(PaneLayout aLayout, TMrgSide aSingle = records::msNone);
    PaneLayout paneLayout() const { return m_arrangement.layout(); }
    TMrgSide singleSide() const { return m_arrangement.single(); }
    // The panel of a side: its pane tree with the take buttons beside it.
    QWidget *panel(TMrgSide aSide) const;
    // The splitter between the top row and the Result below it.
    QSplitter *resultSplitter() const { return m_splitter; }
    // The file headers on top of the panels; null for a section without them.
    FileHeaderGroup *fileHeaders() const { return m_fileHeaders; }

    // Called once for each change of the row the user (or the navigation) selects, with the
    // pane the selection started in; the partner panes follow without calling it again.
    std::function<void(TMrgSide aSide, int aLine)> RowSelected;
    std::function<void(TMrgSide aSide, int aLine)> RowDoubleClicked;

protected:
    void resizeEvent(QResizeEvent *aEvent) override;

private:
    void applySizes();
    void paneRowChanged(TMrgSide aSide, int aRow);

    // Reads the lines' structure and the wrapping rows' heights again.
    void prepareRows();
    // Widens the line-number column for long arrays.
    void adjustLineNumberColumn();
    // Widens the columns of a repository's panes to their longest value (alike on the four
    // sides), so that no value is cut short; a pane narrower than that scrolls.
    void fitValueColumns();

    std::vector<platform::TreeColumn> m_columns;
    // The kind of argument list the panes of sArguments show.
    TArgumentType m_arguments = records::atNA;
    std::array<std::unique_ptr<SectionLinesSource>, 4> m_paneSources;
    std::array<std::unique_ptr<TakeButtonsSource>, 4> m_buttonSources;
    QLabel *m_conflictsLabel = nullptr;
    QLabel *m_noticeLabel = nullptr;
    FileHeaderGroup *m_fileHeaders = nullptr;
    // The top row of panels; the Result stands below it or, in the vertical layout, in it.
    QSplitter *m_top = nullptr;
    std::array<QWidget *, 4> m_panels {};
    PaneArrangement m_arrangement;
    int m_reportedRow = -1;
};

} // namespace merge_views::ui
