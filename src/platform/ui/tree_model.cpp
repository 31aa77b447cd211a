/*
 * Turns a flat array of lines into a tree that Qt views can walk. A fill asks the parent rule for
 * one parent per row, corrects unusable answers, and derives depth, sibling position and a child
 * table from them; index(), parent() and rowCount() then answer by array lookups. Cell contents
 * are not stored: data() goes to the source on each request. Setting a source triggers a fill,
 * whereas a new rule or changed line arrays take effect only with the next rebuild().
 */
#include "platform/ui/tree_model.h"

#include <QBrush>
#include <QFont>
#include <QSize>

#include <algorithm>
#include <utility>

namespace platform {

// For levels 0, 2, 1, 1 the result is -1, 0, 0, 0: row 2 pops row 1 (level 2) and finds row 0, and
// row 3 pops its equal, row 2. Each row is pushed once and popped at most once, which keeps the
// work linear.
std::vector<int> NearestSmallerLevelParents(int aCount, const std::function<int(int)> &aLevelOf)
{
    std::vector<int> parents(std::max(aCount, 0), -1);
    // The open ancestors of the current line, levels strictly rising from bottom to top.
    std::vector<std::pair<int, int>> open;
    for (int row = 0; row < aCount; ++row) {
        const int level = aLevelOf(row);
        // Clearing the stack, rather than popping by level, keeps a level 0 line at the top even
        // after a line of negative level.
        if (level <= 0) {
            open.clear();
        } else {
            while (!open.empty() && open.back().second >= level)
                open.pop_back();
            parents[row] = open.empty() ? -1 : open.back().first;
        }
        // Top-level rows are pushed as well, since deeper lines below them need them as parents.
        open.emplace_back(row, level);
    }
    return parents;
}

ParentRule NearestSmallerLevelRule()
{
    return [](const TreeSource &aSource) {
        return NearestSmallerLevelParents(aSource.rowCount(),
                                          [&aSource](int aRow) { return aSource.level(aRow); });
    };
}

ParentRule FlatRule()
{
    return [](const TreeSource &aSource) {
        return std::vector<int>(std::max(aSource.rowCount(), 0), -1);
    };
}

// The two zeros in m_childStart make childCount(-1) valid and zero before the first fill.
TreeModel::TreeModel(QObject *aParent)
    : QAbstractItemModel(aParent)
    , m_rule(NearestSmallerLevelRule())
    , m_childStart { 0, 0 }
{ }

void TreeModel::setSource(TreeSource *aSource)
{
    m_source = aSource;
    rebuild();
}

// An empty function restores the level rule, so m_rule can always be called. The rows keep their
// present shape until the next rebuild().
void TreeModel::setParentRule(ParentRule aRule)
{
    m_rule = aRule ? std::move(aRule) : NearestSmallerLevelRule();
}

void TreeModel::setColumns(std::vector<TreeColumn> aColumns)
{
    beginResetModel();
    m_columns = std::move(aColumns);
    endResetModel();
}

// The pointer leads into m_columns and dangles once setColumns() replaces the vector. Changes made
// through it send no signal to the views.
TreeColumn *TreeModel::column(int aColumn)
{
    if (aColumn < 0 || aColumn >= int(m_columns.size()))
        return nullptr;
    return &m_columns[aColumn];
}

void TreeModel::setImages(QHash<int, QPixmap> aImages)
{
    m_images = std::move(aImages);
}

// The source and the rule are asked first, and only their results are then turned into the lookup
// tables. Indexes handed out before this call must not be used after it.
void TreeModel::rebuild()
{
    beginResetModel();
    int count = 0;
    std::vector<int> parents;
    // An exception escaping here would skip endResetModel() and leave the attached views in the
    // middle of a reset.
    try {
        if (m_source) {
            count = std::max(m_source->rowCount(), 0);
            parents = m_rule(*m_source);
        }
    } catch (...) {
        // A source that fails while it is read shows no rows rather than half a tree.
        count = 0;
        parents.clear();
    }
    // A rule may answer with too few or too many entries: missing ones become top-level rows and
    // surplus ones are dropped.
    parents.resize(count, -1);

    m_count = count;
    m_parent = std::move(parents);
    m_depth.assign(count, 0);
    m_position.assign(count, 0);
    // Child counts are first gathered two places up, at parent + 2, so that the running sum below
    // turns them into start offsets. Parents {-1, 0, 0, -1} give counts {0, 2, 2, 0, 0, 0} and
    // then starts {0, 2, 4, 4, 4, 4}: the top level owns slots 0 and 1, row 0 owns slots 2 and 3.
    m_childStart.assign(count + 2, 0);
    for (int row = 0; row < count; ++row) {
        int &parent = m_parent[row];
        if (parent == HiddenRow)
            continue;
        // Only a shown row above can hold a row: anything else would be a cycle or a dangling
        // parent.
        if (parent < -1 || parent >= row || (parent >= 0 && m_parent[parent] == HiddenRow))
            parent = -1;
        // The parent lies above this row, so its depth is already final and one pass is enough.
        m_depth[row] = parent < 0 ? 0 : m_depth[parent] + 1;
        ++m_childStart[parent + 2];
    }
    for (int i = 1; i < count + 2; ++i)
        m_childStart[i] += m_childStart[i - 1];
    m_children.assign(m_childStart[count + 1], 0);
    // A copy of the starts serves as write cursors, leaving m_childStart intact. In the example
    // above, m_children becomes {0, 3, 1, 2} and the positions {0, 0, 1, 1}.
    std::vector<int> next(m_childStart.begin(), m_childStart.end() - 1);
    for (int row = 0; row < count; ++row) {
        if (m_parent[row] == HiddenRow) {
            m_position[row] = -1;
            continue;
        }
        const int slot = next[m_parent[row] + 1]++;
        m_children[slot] = row;
        m_position[row] = slot - m_childStart[m_parent[row] + 1];
    }
    endResetModel();
}

void TreeModel::clearRows()
{
    beginResetModel();
    m_count = 0;
    m_parent.clear();
    m_position.clear();
    m_depth.clear();
    m_children.clear();
    m_childStart.assign(2, 0);
    endResetModel();
}

void TreeModel::refreshRow(int aRow)
{
    if (aRow < 0 || aRow >= m_count || m_columns.empty())
        return;
    emit dataChanged(indexOfRow(aRow, 0), indexOfRow(aRow, columnCount() - 1));
}

// Indexes of another model are refused because their internal id means something else. The upper
// bound catches an id left over from a longer fill.
int TreeModel::rowHandle(const QModelIndex &aIndex) const
{
    if (!aIndex.isValid() || aIndex.model() != this)
        return -1;
    const auto row = int(aIndex.internalId());
    return row < m_count && m_parent[row] != HiddenRow ? row : -1;
}

QModelIndex TreeModel::indexOfRow(int aRow, int aColumn) const
{
    if (aRow < 0 || aRow >= m_count || aColumn < 0 || aColumn >= columnCount()
        || m_parent[aRow] == HiddenRow)
        return {};
    return createIndex(m_position[aRow], aColumn, quintptr(aRow));
}

// A left-out row reports -1 just like a top-level one; isShown() tells them apart.
int TreeModel::parentRow(int aRow) const
{
    return aRow >= 0 && aRow < m_count ? std::max(m_parent[aRow], -1) : -1;
}

bool TreeModel::isShown(int aRow) const
{
    return aRow >= 0 && aRow < m_count && m_parent[aRow] != HiddenRow;
}

int TreeModel::depth(int aRow) const
{
    return aRow >= 0 && aRow < m_count ? m_depth[aRow] : 0;
}

// Here aRow is the position among siblings, not the caller's row index; the child table translates
// one into the other.
QModelIndex TreeModel::index(int aRow, int aColumn, const QModelIndex &aParent) const
{
    int parentRow = -1;
    if (aParent.isValid()) {
        if (aParent.column() != 0)
            return {};
        parentRow = rowHandle(aParent);
        // Without this return, an unusable parent would carry on as -1 and yield top-level rows.
        if (parentRow < 0)
            return {};
    }
    if (aRow < 0 || aRow >= childCount(parentRow) || aColumn < 0 || aColumn >= columnCount())
        return {};
    return createIndex(aRow, aColumn, quintptr(m_children[firstChild(parentRow) + aRow]));
}

QModelIndex TreeModel::parent(const QModelIndex &aChild) const
{
    const int row = rowHandle(aChild);
    if (row < 0)
        return {};
    const int parentRow = m_parent[row];
    if (parentRow < 0)
        return {};
    return createIndex(m_position[parentRow], 0, quintptr(parentRow));
}

int TreeModel::rowCount(const QModelIndex &aParent) const
{
    if (!aParent.isValid())
        return childCount(-1);
    // Children hang under column 0 only, as is usual for Qt models; index() and parent() keep to
    // the same rule.
    if (aParent.column() != 0)
        return 0;
    const int row = rowHandle(aParent);
    return row < 0 ? 0 : childCount(row);
}

int TreeModel::columnCount(const QModelIndex &) const
{
    return int(m_columns.size());
}

bool TreeModel::hasChildren(const QModelIndex &aParent) const
{
    return rowCount(aParent) > 0;
}

Qt::ItemFlags TreeModel::flags(const QModelIndex &aIndex) const
{
    const int row = rowHandle(aIndex);
    if (row < 0)
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Leaves say so, which spares the view asking every row for children while it lays out.
    if (childCount(row) == 0)
        result |= Qt::ItemNeverHasChildren;
    return result;
}

QVariant TreeModel::data(const QModelIndex &aIndex, int aRole) const
{
    const int row = rowHandle(aIndex);
    if (row < 0)
        return {};
    // The source is the caller's code and may throw, and an exception must not travel through Qt's
    // painting code.
    try {
        return cellData(row, aIndex.column(), aRole);
    } catch (...) {
        // A tree asks while it paints: a failing line leaves its cell as the tree offered it.
        return {};
    }
}

QVariant TreeModel::cellData(int aRow, int aColumn, int aRole) const
{
    // These roles are answered from the model's own arrays, so they work without a source and for
    // rows the source no longer has.
    switch (aRole) {
    case RowHandleRole:
        return aRow;
    case DepthRole:
        return m_depth[aRow];
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_columns[aColumn].alignment | Qt::AlignVCenter);
    default:
        break;
    }
    // The caller's arrays may have shrunk since the last fill: such a row reads as empty.
    if (!m_source || aRow >= m_source->rowCount())
        return {};
    switch (aRole) {
    case Qt::DisplayRole:
        return m_source->text(aRow, aColumn);
    case Qt::BackgroundRole: {
        // The cell's own colour wins over the column's; with neither, the empty answer leaves the
        // choice to the painter.
        QColor colour = m_source->background(aRow, aColumn);
        if (!colour.isValid())
            colour = m_columns[aColumn].background;
        return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor colour = m_source->textColor(aRow, aColumn);
        return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
    }
    case Qt::FontRole: {
        QFont font = m_source->font(aRow, aColumn);
        if (m_source->bold(aRow, aColumn))
            font.setBold(true);
        // A font with no property set is reported as none, so the tree's own font stays in force.
        if (font.resolveMask() == 0)
            return {};
        return font;
    }
    case BlankRole:
        return m_source->blankCell(aRow, aColumn);
    case BlankBrushRole:
        return m_source->blankBrush(aRow);
    case FrameStyleRole:
        return int(m_source->selectionFrameStyle(aRow));
    case ImageIndexRole:
        return m_source->imageIndex(aRow, aColumn);
    case Qt::DecorationRole: {
        const int image = m_source->imageIndex(aRow, aColumn);
        const auto found = image < 0 ? m_images.cend() : m_images.constFind(image);
        return found == m_images.cend() ? QVariant() : QVariant(found.value());
    }
    case Qt::ToolTipRole: {
        const QString hint = m_source->hint(aRow, aColumn);
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    case ButtonRole:
        return m_source->button(aRow, aColumn);
    case Qt::SizeHintRole: {
        // The source's height counts only when it declares variable heights and returns more than
        // 0. The width of -1 leaves the size invalid as a whole, so only its height carries
        // meaning.
        int height = m_source->variableRowHeights() ? m_source->rowHeight(aRow) : 0;
        return QSize(-1, height > 0 ? height : m_defaultRowHeight);
    }
    default:
        return {};
    }
}

QVariant TreeModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aSection < 0 || aSection >= columnCount())
        return {};
    if (aRole == Qt::DisplayRole)
        return m_columns[aSection].caption;
    if (aRole == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns[aSection].captionAlignment | Qt::AlignVCenter);
    return {};
}

// Both the edit and the display role are accepted, and the signal makes attached headers show the
// new caption.
bool TreeModel::setHeaderData(int aSection, Qt::Orientation aOrientation, const QVariant &aValue,
                              int aRole)
{
    if (aOrientation != Qt::Horizontal || aSection < 0 || aSection >= columnCount()
        || (aRole != Qt::EditRole && aRole != Qt::DisplayRole))
        return false;
    m_columns[aSection].caption = aValue.toString();
    emit headerDataChanged(Qt::Horizontal, aSection, aSection);
    return true;
}

} // namespace platform
