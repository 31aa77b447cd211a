/*
 * Prepares the columns of a line tree in one step, aligns columns in either kind of tree view, and
 * reads a tree's current row. Null trees are accepted throughout. Alignment takes two paths: a
 * VirtualTree is told once per column, while a QTreeWidget has the value written into its existing
 * items.
 */
#include "platform/ui/tree_helpers.h"

#include "foundation/translation.h"
#include "platform/ui/virtual_tree.h"

#include <QTreeWidget>

namespace platform {

void SetupTreeColumns(VirtualTree *aTree, const QStringList &aCaptions, bool aTranslate,
                      bool aSetMinimumWidth, const QList<int> &aWidths)
{
    if (!aTree)
        return;
    std::vector<TreeColumn> columns;
    columns.reserve(aCaptions.size());
    for (int i = 0; i < aCaptions.size(); ++i) {
        TreeColumn column;
        column.caption = aTranslate ? foundation::TranslatePhrase(aCaptions[i]) : aCaptions[i];
        // The width list may be shorter: with three captions and widths {50, 80}, the third column
        // keeps TreeColumn's default width of 100 and minimum of 0.
        if (i < aWidths.size()) {
            column.width = aWidths[i];
            if (aSetMinimumWidth)
                column.minWidth = aWidths[i];
        }
        columns.push_back(column);
    }
    aTree->setColumns(std::move(columns));
}

namespace {

// Sets the item, then recurses through its children, so nested rows are covered whether or not
// they are expanded.
void alignItems(QTreeWidgetItem *aItem, int aColumn, Qt::Alignment aAlignment)
{
    aItem->setTextAlignment(aColumn, aAlignment);
    for (int i = 0; i < aItem->childCount(); ++i)
        alignItems(aItem->child(i), aColumn, aAlignment);
}

} // namespace

void SetColumnAlignments(QTreeView *aTree, const QList<int> &aColumns,
                         const QList<Qt::Alignment> &aAlignments)
{
    if (!aTree || aColumns.size() != aAlignments.size())
        return;
    // A line tree has no items to walk, so it takes the column setting and leaves before the item
    // path.
    if (auto *lines = dynamic_cast<VirtualTree *>(aTree)) {
        for (int i = 0; i < aColumns.size(); ++i)
            lines->setColumnAlignment(aColumns[i], aAlignments[i], Qt::AlignLeft);
        return;
    }
    auto *items = qobject_cast<QTreeWidget *>(aTree);
    if (!items)
        return;
    for (int i = 0; i < aColumns.size(); ++i) {
        const int column = aColumns[i];
        if (column < 0 || column >= items->columnCount())
            continue;
        // An alignment without a vertical part would put the text at the top of the row.
        Qt::Alignment alignment = aAlignments[i];
        if (!(alignment & Qt::AlignVertical_Mask))
            alignment |= Qt::AlignVCenter;
        items->headerItem()->setTextAlignment(column, Qt::AlignLeft | Qt::AlignVCenter);
        for (int row = 0; row < items->topLevelItemCount(); ++row)
            alignItems(items->topLevelItem(row), column, alignment);
    }
}

int GetFocusedNodeData(const VirtualTree *aTree)
{
    return aTree ? aTree->currentRow() : -1;
}

} // namespace platform
