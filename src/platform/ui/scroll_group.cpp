/*
 * Keeps several trees on one scroll position and one current row by listening to each tree's
 * scroll bar and selection model. A change in one tree reaches followScroll or followCurrent,
 * which copies it to the trees that the switches or a pair tie to it. Both hold m_moving while
 * they write, so the signals raised by those writes come back and end at once. The group points to
 * its trees without owning them.
 */
#include "platform/ui/scroll_group.h"

#include "platform/ui/virtual_tree.h"

#include <QItemSelectionModel>
#include <QScrollBar>

#include <algorithm>

namespace platform {

ScrollGroup::ScrollGroup(QObject *aParent)
    : QObject(aParent)
{ }

void ScrollGroup::add(VirtualTree *aTree)
{
    if (!aTree || std::find(m_trees.begin(), m_trees.end(), aTree) != m_trees.end())
        return;
    m_trees.emplace_back(aTree);
    // The group hears the scroll bar and selection model the tree has at this moment, not ones it
    // is given later.
    connect(aTree->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this, aTree](int aValue) { followScroll(aTree, aValue); });
    connect(aTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, aTree](const QModelIndex &aCurrent) {
                followCurrent(aTree, aTree->rowHandle(aCurrent));
            });
    connect(aTree, &QObject::destroyed, this, [this] {
        // QPointers are already null when destroyed is emitted, so the entry is found by its null.
        std::erase_if(m_trees, [](const QPointer<VirtualTree> &aTree) { return aTree.isNull(); });
    });
    if (m_trees.size() > 1 && m_trees.front())
        aTree->verticalScrollBar()->setValue(m_trees.front()->verticalScrollBar()->value());
}

void ScrollGroup::remove(VirtualTree *aTree)
{
    const auto found = std::find(m_trees.begin(), m_trees.end(), aTree);
    if (found == m_trees.end())
        return;
    // m_pairs keeps its entries: followers are picked from trees(), so a pair has no effect while
    // either tree is out of the group.
    m_trees.erase(found);
    disconnect(aTree->verticalScrollBar(), nullptr, this, nullptr);
    disconnect(aTree->selectionModel(), nullptr, this, nullptr);
    disconnect(aTree, nullptr, this, nullptr);
}

std::vector<VirtualTree *> ScrollGroup::trees() const
{
    std::vector<VirtualTree *> result;
    for (const auto &tree : m_trees) {
        if (tree)
            result.push_back(tree);
    }
    return result;
}

void ScrollGroup::setCurrentRow(int aRow)
{
    const auto all = trees();
    if (all.empty())
        return;
    // The first tree moves; the group carries the others along.
    all.front()->setCurrentRow(aRow);
}

void ScrollGroup::pair(VirtualTree *aFirst, VirtualTree *aSecond)
{
    if (aFirst && aSecond && aFirst != aSecond)
        m_pairs.emplace_back(aFirst, aSecond);
}

bool ScrollGroup::paired(VirtualTree *aFirst, VirtualTree *aSecond) const
{
    return std::any_of(m_pairs.begin(), m_pairs.end(), [&](const auto &aPair) {
        return (aPair.first == aFirst && aPair.second == aSecond)
            || (aPair.first == aSecond && aPair.second == aFirst);
    });
}

// Pairs do not chain. With synchronising off and pairs A-B and B-C, scrolling A to 12 moves B to
// 12, but B's signal arrives while m_moving is set, so C stays.
void ScrollGroup::followScroll(VirtualTree *aFrom, int aValue)
{
    if (m_moving)
        return;
    m_moving = true;
    for (VirtualTree *tree : trees()) {
        if (tree != aFrom && (m_synchronised || paired(aFrom, tree)))
            tree->verticalScrollBar()->setValue(aValue);
    }
    m_moving = false;
}

void ScrollGroup::followCurrent(VirtualTree *aFrom, int aRow)
{
    if (m_moving)
        return;
    m_moving = true;
    for (VirtualTree *tree : trees()) {
        if (tree == aFrom || tree->currentRow() == aRow)
            continue;
        if (!m_mirrorCurrent && !paired(aFrom, tree))
            continue;
        // A tree without that row keeps its own selection.
        if (aRow >= 0 && !tree->indexOfRow(aRow).isValid())
            continue;
        tree->setCurrentRow(aRow);
    }
    // A tree that made its new row visible has scrolled on its own; the moved tree's position is
    // the group's, where the trees scroll together.
    const int position = aFrom->verticalScrollBar()->value();
    // With mirroring on and synchronising off, an unpaired tree takes the row but stays where its
    // own setCurrentRow left it.
    for (VirtualTree *tree : trees()) {
        if (tree != aFrom && (m_synchronised || paired(aFrom, tree)))
            tree->verticalScrollBar()->setValue(position);
    }
    m_moving = false;
}

} // namespace platform
