/*
 * Sets up a Qt tree view that takes its lines from a caller's source through one model and leaves
 * the cells to one delegate. A new source or column set goes to the model first; then the rows are
 * expanded again and widths applied as needed. Widths pass from the stored column records to the
 * header, the last column being fitted after the others, and m_fitting marks the tree's own
 * resizing so that the header's signal is not answered. The cell under the pointer lives in the
 * delegate as a row and column, and is dropped when the rows change.
 */
#include "platform/ui/virtual_tree.h"

#include <QEvent>
#include <QHeaderView>
#include <QHoverEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

namespace platform {

namespace {

// The width of the frame a tree with the keyboard shows, in pixels.
constexpr int kFocusFrameWidth = 2;
// Space between the edge of an empty tree and its empty-list message.
constexpr int kEmptyMessageMargin = 4;
// Room beside a caption shown whole, for the header's frame lines.
constexpr int kCaptionSpare = 4;

} // namespace

// An empty handler counts as success. Handlers run inside Qt signals and event functions, and Qt
// does not support an exception passing through its event loop, so everything is caught here.
bool RunTreeHandler(const std::function<void()> &aHandler)
{
    if (!aHandler)
        return true;
    try {
        aHandler();
        return true;
    } catch (...) {
        return false;
    }
}

VirtualTree::VirtualTree(QWidget *aParent)
    : QTreeView(aParent)
    , m_model(new TreeModel(this))
    , m_delegate(new TreeDelegate(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    // The delegate draws the indentation in the main column; the view draws no branches and
    // lets nobody fold a line away.
    setIndentation(0);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setUniformRowHeights(true);
    setMouseTracking(true);
    // With hover on, the viewport receives the HoverEnter, HoverMove and HoverLeave events from
    // which viewportEvent keeps the hot cell.
    viewport()->setAttribute(Qt::WA_Hover, true);
    setFocusPolicy(Qt::StrongFocus);

    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    setPalette(colours);

    QHeaderView *columnsHeader = header();
    columnsHeader->setStretchLastSection(false);
    columnsHeader->setSectionsMovable(false);
    // The header's own minimum is taken away so that each column's minWidth is the limit, enforced
    // in the handler below.
    columnsHeader->setMinimumSectionSize(0);
    columnsHeader->setSectionResizeMode(QHeaderView::Interactive);
    // resizeSection emits this signal before it returns, so without m_fitting the correction would
    // call itself. With a minWidth of 40, a drag to 25 is put back to 40. A dragged width is not
    // stored in the column, so the next applyColumnWidths returns to the stored one.
    connect(columnsHeader, &QHeaderView::sectionResized, this,
            [this](int aColumn, int, int aNewSize) {
                if (m_fitting)
                    return;
                const TreeColumn *column = m_model->column(aColumn);
                if (column && aNewSize < column->minWidth) {
                    m_fitting = true;
                    header()->resizeSection(aColumn, column->minWidth);
                    m_fitting = false;
                }
                if (aColumn != m_model->columnCount() - 1)
                    fitLastColumn();
            });

    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &aIndex) {
        // The lambda given to RunTreeHandler is never empty, so its own check cannot see a missing
        // m_onClick; testing here avoids throwing and swallowing an exception on every click.
        if (m_onClick)
            RunTreeHandler([&] { m_onClick(rowHandle(aIndex), aIndex.column()); });
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &aIndex) {
        if (m_onDoubleClick)
            RunTreeHandler([&] { m_onDoubleClick(rowHandle(aIndex), aIndex.column()); });
    });
}

void VirtualTree::keyPressEvent(QKeyEvent *aEvent)
{
    const bool enter = aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter;
    if (enter && aEvent->modifiers() == Qt::NoModifier && m_onDoubleClick
        && currentIndex().isValid()) {
        const QModelIndex at = currentIndex();
        RunTreeHandler([&] { m_onDoubleClick(rowHandle(at), at.column()); });
        // The key stops here: the base class does not act on it as well, and it does not travel on
        // to a parent such as a dialog with a default button.
        aEvent->accept();
        return;
    }
    QTreeView::keyPressEvent(aEvent);
}

void VirtualTree::setSource(TreeSource *aSource)
{
    m_model->setSource(aSource);
    refill();
}

void VirtualTree::setColumns(std::vector<TreeColumn> aColumns)
{
    // The remembered width was measured on the old columns' texts and would hold the new last
    // column too wide.
    m_lastContentWidth = 0;
    m_model->setColumns(std::move(aColumns));
    // New columns reset the model, which folds the view: the lines stay shown in full.
    if (lineCount() > 0)
        fullExpandMarked();
    applyColumnWidths();
}

void VirtualTree::setImages(QHash<int, QPixmap> aImages)
{
    m_model->setImages(std::move(aImages));
    viewport()->update();
}

// Takes the largest of the stored width, the minimum and, if captions are shown whole, the
// caption's room. Width 50, minimum 30, a caption 70 wide and a header margin of 4 give max(50, 70
// + 8 + 4) = 82.
void VirtualTree::applyColumnWidths()
{
    m_fitting = true;
    const auto &all = m_model->columns();
    for (int i = 0; i < int(all.size()); ++i) {
        int width = std::max(all[i].width, all[i].minWidth);
        if (m_wholeCaptions && !all[i].caption.isEmpty()) {
            const int margin
                = header()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header());
            width = std::max(width,
                             header()->fontMetrics().horizontalAdvance(all[i].caption) + 2 * margin
                                 + kCaptionSpare);
        }
        header()->resizeSection(i, width);
    }
    // Must be cleared before fitLastColumn, which does nothing while the flag is set.
    m_fitting = false;
    fitLastColumn();
}

void VirtualTree::fitColumnToContents(int aColumn)
{
    const auto &all = m_model->columns();
    if (aColumn < 0 || aColumn >= int(all.size()))
        return;
    const int hint = sizeHintForColumn(aColumn);
    if (hint < 0)
        return;
    const int width = std::max(hint, all[std::size_t(aColumn)].minWidth);
    if (m_autoSizeLast && aColumn == int(all.size()) - 1) {
        // The last column is not resized here: the width is only remembered, and fitLastColumn
        // weighs it against the space left over.
        m_lastContentWidth = width;
    } else {
        m_fitting = true;
        header()->resizeSection(aColumn, width);
        m_fitting = false;
    }
    fitLastColumn();
}

void VirtualTree::setCaptionsShownWhole(bool aWhole)
{
    m_wholeCaptions = aWhole;
    applyColumnWidths();
}

// Hides the QTreeView function of the same name, which is not virtual: a call through a QTreeView
// pointer would resize the header without storing the width. An unknown column is ignored.
void VirtualTree::setColumnWidth(int aColumn, int aWidth)
{
    if (TreeColumn *column = m_model->column(aColumn)) {
        column->width = aWidth;
        applyColumnWidths();
    }
}

void VirtualTree::setColumnMinWidth(int aColumn, int aWidth)
{
    if (TreeColumn *column = m_model->column(aColumn)) {
        column->minWidth = aWidth;
        applyColumnWidths();
    }
}

void VirtualTree::setColumnAlignment(int aColumn, Qt::Alignment aAlignment, Qt::Alignment aCaption)
{
    if (TreeColumn *column = m_model->column(aColumn)) {
        column->alignment = aAlignment;
        column->captionAlignment = aCaption;
        header()->viewport()->update();
        viewport()->update();
    }
}

void VirtualTree::setColumnBackground(int aColumn, const QColor &aColour)
{
    if (TreeColumn *column = m_model->column(aColumn)) {
        column->background = aColour;
        viewport()->update();
    }
}

void VirtualTree::setAutoSizeLastColumn(bool aOn)
{
    m_autoSizeLast = aOn;
    // When fitting is switched off, this gives the last column its stored width back, since
    // fitLastColumn then returns at once.
    applyColumnWidths();
}

void VirtualTree::setHeaderShown(bool aShown)
{
    setHeaderHidden(!aShown);
}

bool VirtualTree::headerShown() const
{
    return !isHeaderHidden();
}

void VirtualTree::setMainColumn(int aColumn)
{
    m_delegate->setMainColumn(aColumn);
    viewport()->update();
}

void VirtualTree::setLevelIndent(int aPixels)
{
    m_delegate->setLevelIndent(aPixels);
    viewport()->update();
}

void VirtualTree::setTextMargin(int aPixels)
{
    m_delegate->setTextMargin(aPixels);
    viewport()->update();
}

void VirtualTree::setDefaultRowHeight(int aPixels)
{
    m_model->setDefaultRowHeight(aPixels);
    // The view keeps the height of the first row it measured while rows are uniform.
    setUniformRowHeights(false);
    setUniformRowHeights(!(source() && source()->variableRowHeights()));
    doItemsLayout();
}

// The order matters: the height mode is set before the rebuild, so that the new rows are laid out
// with it, and expanding comes last, as a rebuilt model starts folded.
void VirtualTree::refill()
{
    m_lastContentWidth = 0;
    // The hot cell is a plain row number, which after the rebuild could name a different line.
    m_delegate->setHotCell(-1, -1);
    bool variable = false;
    // If the source throws here, variable stays false and the rows are treated as uniform.
    RunTreeHandler([&] { variable = source() && source()->variableRowHeights(); });
    setUniformRowHeights(!variable);
    m_model->rebuild();
    fullExpandMarked();
}

void VirtualTree::clearRows()
{
    m_lastContentWidth = 0;
    m_delegate->setHotCell(-1, -1);
    m_model->clearRows();
}

void VirtualTree::refreshAll()
{
    viewport()->update();
}

// A change of current row made here reaches currentChanged, so the current-row handler runs just
// as it does for the user's own choice. An invalid row clears both the selection and the current
// row.
void VirtualTree::setCurrentRow(int aRow)
{
    const QModelIndex index = indexOfRow(aRow);
    if (!index.isValid()) {
        selectionModel()->clear();
        return;
    }
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Works on a tree that is not foldable too, because setItemsExpandable limits only the user. The
// flag is simply cleared at the end, so these calls are not meant to nest.
void VirtualTree::fullExpandMarked()
{
    m_expanding = true;
    expandAll();
    m_expanding = false;
}

void VirtualTree::fullCollapseMarked()
{
    m_expanding = true;
    collapseAll();
    m_expanding = false;
}

// Changes only what the user may do from now on: switching folding off does not unfold rows that
// are already collapsed.
void VirtualTree::setFoldable(bool aOn, int aIndent)
{
    m_foldable = aOn;
    setItemsExpandable(aOn);
    setRootIsDecorated(aOn);
    setIndentation(aOn ? aIndent : 0);
    viewport()->update();
}

int VirtualTree::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rowHandle(rows.front());
}

void VirtualTree::currentChanged(const QModelIndex &aCurrent, const QModelIndex &aPrevious)
{
    // The base class goes first, so the view has finished its own update when the handler runs.
    QTreeView::currentChanged(aCurrent, aPrevious);
    if (m_onCurrentRow)
        RunTreeHandler([&] { m_onCurrentRow(rowHandle(aCurrent)); });
}

void VirtualTree::focusInEvent(QFocusEvent *aEvent)
{
    // The focus frame runs round the whole viewport, so all of it is repainted, not just the
    // current row.
    viewport()->update();
    if (currentIndex().isValid()) {
        QTreeView::focusInEvent(aEvent);
        return;
    }
    // The view would make its first row current; trees that follow this one would select it.
    const QSignalBlocker blocker(selectionModel());
    QTreeView::focusInEvent(aEvent);
    // Still under the blocker, so undoing the row the base class made current is as silent as
    // making it was.
    if (currentIndex().isValid() && !selectionModel()->hasSelection())
        selectionModel()->clearCurrentIndex();
}

void VirtualTree::focusOutEvent(QFocusEvent *aEvent)
{
    viewport()->update();
    QTreeView::focusOutEvent(aEvent);
}

void VirtualTree::setEmptyListMessage(const QString &aText)
{
    m_emptyListMessage = aText;
    viewport()->update();
}

void VirtualTree::paintEvent(QPaintEvent *aEvent)
{
    QTreeView::paintEvent(aEvent);
    if (!m_emptyListMessage.isEmpty() && m_model->rowCount() == 0) {
        // This painter must end with its block: only one painter may be active on the viewport,
        // and the frame opens another.
        QPainter painter(viewport());
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(viewport()->rect().adjusted(kEmptyMessageMargin, kEmptyMessageMargin,
                                                     -kEmptyMessageMargin, -kEmptyMessageMargin),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_emptyListMessage);
    }
    if (!hasFocus())
        return;
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Highlight), kFocusFrameWidth));
    painter.setBrush(Qt::NoBrush);
    // The pen straddles the outline, hence an inset of half its width, 2 / 2 = 1. In a viewport
    // 100 wide the rectangle is 97 wide and 99 with its stroke, so the frame is not cut off.
    const int inset = kFocusFrameWidth / 2;
    painter.drawRect(viewport()->rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

bool VirtualTree::viewportEvent(QEvent *aEvent)
{
    switch (aEvent->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        setHotCell(indexAt(static_cast<QHoverEvent *>(aEvent)->position().toPoint()));
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        setHotCell({});
        break;
    default:
        break;
    }
    return QTreeView::viewportEvent(aEvent);
}

// Returns early while the pointer stays in one cell, so moves within it cost no repaint. Otherwise
// the old cell is looked up before the delegate forgets it, and only the two cells concerned are
// repainted.
void VirtualTree::setHotCell(const QModelIndex &aIndex)
{
    const int row = rowHandle(aIndex);
    const int column = row < 0 ? -1 : aIndex.column();
    if (row == m_delegate->hotRow() && column == m_delegate->hotColumn())
        return;
    const QModelIndex previous = indexOfRow(m_delegate->hotRow(), m_delegate->hotColumn());
    m_delegate->setHotCell(row, column);
    if (previous.isValid())
        viewport()->update(visualRect(previous));
    if (row >= 0)
        viewport()->update(visualRect(aIndex));
}

void VirtualTree::resizeEvent(QResizeEvent *aEvent)
{
    // The base class goes first, so that the fit measures the view after its own resize work.
    QTreeView::resizeEvent(aEvent);
    fitLastColumn();
}

// With a viewport of 300, other columns of 80 and 60 and a minimum of 50, the last column gets
// 160. A remembered content width of 200 wins over that, and the total of 340 makes the view
// scroll sideways.
void VirtualTree::fitLastColumn()
{
    const auto &all = m_model->columns();
    if (!m_autoSizeLast || all.empty() || m_fitting)
        return;
    const int last = int(all.size()) - 1;
    int taken = 0;
    for (int i = 0; i < last; ++i)
        taken += header()->sectionSize(i);
    const int width
        = std::max({ viewport()->width() - taken, all[last].minWidth, m_lastContentWidth });
    m_fitting = true;
    header()->resizeSection(last, width);
    m_fitting = false;
}

} // namespace platform
