// The item model of a line tree: it reads the caller's lines through a TreeSource on demand and
// keeps only the shape of the tree (parent, position among siblings, depth, children), built
// once per fill in O(n). The row index of the caller's array travels in every model index's
// internal id, so going from a line to its index and back is O(1) and stays valid until the
// next fill.
#pragma once

#include "platform/ui/tree_source.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QPixmap>

#include <vector>

namespace platform {

class TreeModel : public QAbstractItemModel
{
public:
    explicit TreeModel(QObject *aParent = nullptr);

    // The source is not owned; it must outlive the model or be replaced first.
    void setSource(TreeSource *aSource);
    TreeSource *source() const { return m_source; }
    void setParentRule(ParentRule aRule);
    void setColumns(std::vector<TreeColumn> aColumns);
    const std::vector<TreeColumn> &columns() const { return m_columns; }
    TreeColumn *column(int aColumn);
    // The pictures behind the sources' image indexes; the views repaint to show them.
    void setImages(QHash<int, QPixmap> aImages);
    const QHash<int, QPixmap> &images() const { return m_images; }
    void setDefaultRowHeight(int aHeight) { m_defaultRowHeight = aHeight; }
    int defaultRowHeight() const { return m_defaultRowHeight; }

    // Reads the row count and the parents again after the caller's arrays changed.
    void rebuild();
    // No rows; the columns stay.
    void clearRows();
    // Tells the views that one row's cells changed (its text, colours, take...).
    void refreshRow(int aRow);

    int lineCount() const { return m_count; }
    // The row index behind a model index; -1 for an invalid one.
    int rowHandle(const QModelIndex &aIndex) const;
    QModelIndex indexOfRow(int aRow, int aColumn = 0) const;
    int parentRow(int aRow) const;
    // Whether the row has a place in the tree (the parent rule did not leave it out).
    bool isShown(int aRow) const;
    int depth(int aRow) const;

    QModelIndex index(int aRow, int aColumn, const QModelIndex &aParent = {}) const override;
    QModelIndex parent(const QModelIndex &aChild) const override;
    int rowCount(const QModelIndex &aParent = {}) const override;
    int columnCount(const QModelIndex &aParent = {}) const override;
    bool hasChildren(const QModelIndex &aParent = {}) const override;
    QVariant data(const QModelIndex &aIndex, int aRole = Qt::DisplayRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation,
                        int aRole = Qt::DisplayRole) const override;
    // A new caption for a column (window translation renames the header).
    bool setHeaderData(int aSection, Qt::Orientation aOrientation, const QVariant &aValue,
                       int aRole = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &aIndex) const override;

private:
    QVariant cellData(int aRow, int aColumn, int aRole) const;
    // Children of a row (-1: the top level) as a range of m_children.
    int firstChild(int aParentRow) const { return m_childStart[aParentRow + 1]; }
    int childCount(int aParentRow) const
    {
        return m_childStart[aParentRow + 2] - m_childStart[aParentRow + 1];
    }

    TreeSource *m_source = nullptr;
    ParentRule m_rule;
    std::vector<TreeColumn> m_columns;
    QHash<int, QPixmap> m_images;
    int m_defaultRowHeight = 18;
    int m_count = 0;
    std::vector<int> m_parent;
    std::vector<int> m_position;
    std::vector<int> m_depth;
    // Children grouped by parent, each group in row order: the children of parent p (-1 for the
    // top level) are m_children[m_childStart[p + 1] .. m_childStart[p + 2]).
    std::vector<int> m_childStart;
    std::vector<int> m_children;
};

} // namespace platform
