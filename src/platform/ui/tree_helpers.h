// Small services over line trees that every window of both programs uses: preparing columns,
// aligning them, and asking which row is under the mouse, current or selected.
#pragma once

#include <QList>
#include <QStringList>
#include <Qt>

class QTreeView;
class QWidget;

namespace platform {

class VirtualTree;

// Replaces the tree's columns by one per caption, in order, captioned with the caption passed
// through the phrase translator when aTranslate is set; column i gets aWidths[i] (the default
// width where the list is shorter), also as its minimum width when aSetMinimumWidth is set.
void SetupTreeColumns(VirtualTree *aTree, const QStringList &aCaptions, bool aTranslate,
                      bool aSetMinimumWidth, const QList<int> &aWidths);

// Gives each listed column its alignment and a left-aligned caption; nothing at all unless both
// lists are of the same length. Columns the tree does not have are skipped. A line tree keeps the
// alignment for the lines to come; a tree of items (QTreeWidget) holds it per item, so its rows
// are filled first.
void SetColumnAlignments(QTreeView *aTree, const QList<int> &aColumns,
                         const QList<Qt::Alignment> &aAlignments);

// The current row of the tree; -1 without tree or current row.
int GetFocusedNodeData(const VirtualTree *aTree);

} // namespace platform
