/*
 * Places the four merge panes in two nested splitters, a top row and an outer one that can hold
 * the Result below it, and shares out the space. arrange moves and shows the panels for a layout
 * or a single pane, remembers the choice and calls applySizes, which can also run alone to fit the
 * same choice to a new size. setUp must come first, with all four panels.
 */
#include "merge_views/ui/pane_arrangement.h"

#include <QList>
#include <QSplitter>
#include <QWidget>

#include <algorithm>

namespace merge_views::ui {

using namespace records;

void PaneArrangement::setUp(QSplitter *aOuter, QSplitter *aTop,
                            const std::array<QWidget *, 4> &aPanels)
{
    m_outer = aOuter;
    m_top = aTop;
    m_panels = aPanels;
}

QWidget *PaneArrangement::panel(TMrgSide aSide) const
{
    // Side values 1 to 4 map to slots 0 to 3; msNone and other values give null.
    const int i = int(aSide) - 1;
    return i >= 0 && i < 4 ? m_panels[std::size_t(i)] : nullptr;
}

void PaneArrangement::arrange(PaneLayout aLayout, TMrgSide aSingle)
{
    // Remembered before the check below, so applySizes sees the new choice even when nothing is
    // moved here.
    m_layout = aLayout;
    m_single = aSingle;
    if (!m_outer || (aLayout == PaneLayout::None && aSingle == msNone))
        return;
    QWidget *left = panel(msLeft);
    QWidget *base = panel(msBase);
    QWidget *right = panel(msRight);
    QWidget *result = panel(msResult);
    if (aSingle != msNone) {
        // One pane fills the page; the Result goes back below the row, out of sight.
        if (m_outer->indexOf(result) < 0)
            m_outer->addWidget(result);
        for (TMrgSide side : { msLeft, msRight, msBase, msResult })
            panel(side)->setVisible(side == aSingle);
        applySizes();
        return;
    }
    switch (aLayout) {
    case PaneLayout::Split:
        // QSplitter moves a widget it is given, so this also takes the Result out of the top row
        // after the vertical layout.
        m_outer->addWidget(result);
        m_top->insertWidget(0, left);
        // The hidden ancestor keeps its place in the row, so applySizes must still give it an
        // entry.
        m_top->insertWidget(1, base);
        m_top->insertWidget(2, right);
        base->hide();
        left->show();
        right->show();
        result->show();
        break;
    case PaneLayout::Vertical:
        // Source, Result, target.
        m_top->insertWidget(0, left);
        m_top->insertWidget(1, result);
        m_top->insertWidget(2, right);
        m_top->insertWidget(3, base);
        base->hide();
        left->show();
        result->show();
        right->show();
        break;
    case PaneLayout::SplitWithAncestor:
        m_outer->addWidget(result);
        m_top->insertWidget(0, left);
        m_top->insertWidget(1, base);
        m_top->insertWidget(2, right);
        left->show();
        base->show();
        right->show();
        result->show();
        break;
    case PaneLayout::None:
        break;
    }
    applySizes();
}

void PaneArrangement::applySizes()
{
    if (!m_outer || (m_layout == PaneLayout::None && m_single == msNone))
        return;
    const int width = m_outer->width();
    const int height = m_outer->height();
    // False in the vertical layout, where the Result sits in the top row and the outer heights
    // stay as they are.
    const bool resultBelow = m_outer->indexOf(panel(msResult)) >= 0;
    if (m_single != msNone) {
        m_outer->setSizes({ height, 0 });
        return;
    }
    const PanelSizes sizes = LayoutPanelSizes(m_layout, width, height);
    if (resultBelow) {
        // The handle takes height too: with 800 in all, a Result of 300 and a handle of 5, the row
        // gets 495.
        const int top = std::max(0, height - sizes.resultHeight - m_outer->handleWidth());
        m_outer->setSizes({ top, sizes.resultHeight });
    }
    // The target branch's panel ends the row and takes the rest.
    QList<int> row;
    int taken = 0;
    int shown = 0;
    for (int i = 0; i < m_top->count(); ++i) {
        QWidget *w = m_top->widget(i);
        int size = 0;
        if (w == panel(msLeft))
            size = sizes.leftWidth;
        else if (w == panel(msBase))
            size = sizes.baseWidth;
        else if (w == panel(msResult))
            size = sizes.resultWidth;
        // setSizes goes by position, so hidden panels need an entry as well.
        row.append(size);
        // isHidden() tells whether the panel itself was hidden; isVisible() would be false for all
        // panels while the window is not yet shown.
        if (!w->isHidden()) {
            taken += size;
            ++shown;
        }
    }
    // Handles lie only between shown panels. With a width of 1000, a left panel of 400, the
    // ancestor hidden and handles of 4, one handle counts and the target gets 596.
    const int handles = std::max(0, shown - 1) * m_top->handleWidth();
    const int rest = m_top->indexOf(panel(msRight));
    if (rest >= 0)
        row[rest] = std::max(0, width - taken - handles);
    m_top->setSizes(row);
}

} // namespace merge_views::ui
