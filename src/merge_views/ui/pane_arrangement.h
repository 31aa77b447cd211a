// The four panels of a section's panes (each a pane tree with its take buttons) placed on their
// page by a layout: a row of panels side by side inside a vertical splitter, which holds the
// Result panel below the row in the layouts that put it there. The main window's section pages
// and the three-way grid frame arrange their panels alike.
#pragma once

#include "merge_views/ui/pane_layouts.h"

#include <array>

class QSplitter;
class QWidget;

namespace merge_views::ui {

class PaneArrangement
{
public:
    // aOuter: the vertical splitter; aTop: the row inside it; aPanels: the panels of msLeft,
    // msRight, msBase and msResult in that order, all in the row at first. Not owned.
    void setUp(QSplitter *aOuter, QSplitter *aTop, const std::array<QWidget *, 4> &aPanels);

    // aSingle names the one pane that fills the page (msLeft, msRight or msBase); msNone shows
    // the panes of the layout. A layout None without a single pane leaves the panels as they
    // are.
    void arrange(PaneLayout aLayout, TMrgSide aSingle);
    // Gives the panels the sizes of the arrangement for the splitter's size now (a splitter
    // drag lasts until the next call).
    void applySizes();

    PaneLayout layout() const { return m_layout; }
    TMrgSide single() const { return m_single; }
    QWidget *panel(TMrgSide aSide) const;

private:
    QSplitter *m_outer = nullptr;
    QSplitter *m_top = nullptr;
    std::array<QWidget *, 4> m_panels {};
    PaneLayout m_layout = PaneLayout::None;
    TMrgSide m_single = records::msNone;
};

} // namespace merge_views::ui
