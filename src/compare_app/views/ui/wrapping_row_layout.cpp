/*
 * Lays its items out from left to right at their size hints and starts a new line at the right
 * edge. Measuring and placing share one routine, arrange, so the height reported for a width is
 * the height setGeometry then uses for it. Items that report themselves empty, such as hidden
 * widgets, take neither room nor spacing. The layout owns its items until takeAt hands them out.
 */
#include "compare_app/views/ui/wrapping_row_layout.h"

#include <QWidget>

#include <algorithm>

namespace compare_app::views::ui {

WrappingRowLayout::WrappingRowLayout(QWidget *aParent, int aHorizontalSpacing, int aVerticalSpacing)
    : QLayout(aParent)
    , m_horizontal(aHorizontalSpacing)
    , m_vertical(aVerticalSpacing)
{ }

WrappingRowLayout::~WrappingRowLayout()
{
    // QLayout's destructor does not delete the items. Each one leaves the list before it is
    // deleted, and the null from an empty list ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void WrappingRowLayout::addItem(QLayoutItem *aItem)
{
    m_items.append(aItem);
}

int WrappingRowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *WrappingRowLayout::itemAt(int aIndex) const
{
    // Qt walks a layout by raising the index until it gets null, so an index past the end must be
    // answered, not asserted.
    return aIndex >= 0 && aIndex < m_items.size() ? m_items.at(aIndex) : nullptr;
}

QLayoutItem *WrappingRowLayout::takeAt(int aIndex)
{
    return aIndex >= 0 && aIndex < m_items.size() ? m_items.takeAt(aIndex) : nullptr;
}

Qt::Orientations WrappingRowLayout::expandingDirections() const
{
    return {};
}

bool WrappingRowLayout::hasHeightForWidth() const
{
    return true;
}

int WrappingRowLayout::heightForWidth(int aWidth) const
{
    return arrange(QRect(0, 0, aWidth, 0), false);
}

QSize WrappingRowLayout::minimumSize() const
{
    // As narrow as the widest item: the others go to lines of their own.
    QSize size;
    // Width and height grow separately: items of 40x20 and 90x16 give 90x20 before margins.
    for (const QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize WrappingRowLayout::sizeHint() const
{
    // All on one line.
    int width = 0;
    int height = 0;
    bool first = true;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // Spacing goes between items only: widths 50 and 30 with spacing 6 give 86.
        width += hint.width() + (first ? 0 : m_horizontal);
        height = std::max(height, hint.height());
        first = false;
    }
    const QMargins margins = contentsMargins();
    return { width + margins.left() + margins.right(), height + margins.top() + margins.bottom() };
}

void WrappingRowLayout::setGeometry(const QRect &aRect)
{
    QLayout::setGeometry(aRect);
    arrange(aRect, true);
}

void WrappingRowLayout::invalidate()
{
    QLayout::invalidate();
    if (QWidget *owner = parentWidget())
        owner->updateGeometry();
}

int WrappingRowLayout::arrange(const QRect &aRect, bool aMove) const
{
    const QRect area = aRect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        // QRect::right() is one less than the true edge. In an area from 0 with width 100, an item
        // at x 56 fits with width 44 and wraps with 45.
        const QSize hint = item->sizeHint();
        // A new line when the item would pass the right edge, unless it starts the line.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += lineHeight + m_vertical;
            lineHeight = 0;
        }
        if (aMove)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + m_horizontal;
        lineHeight = std::max(lineHeight, hint.height());
    }
    // The top margin is already in y. Lines of 20 and 16 with spacing 4 and margins of 2 give 2 +
    // 20 + 4 + 16 + 2 = 44.
    return y + lineHeight - aRect.y() + contentsMargins().bottom();
}

} // namespace compare_app::views::ui
