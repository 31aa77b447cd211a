// A tree of the caller's lines: a QTreeView over a TreeModel, painted by one TreeDelegate. The
// tree is fully expanded and the user cannot fold it, unless it is made foldable; indentation is
// drawn by the delegate in the main column, so a line-number column can stay first (a foldable
// tree indents its first column with the fold buttons instead). Row handles (the index of a line
// in the caller's array) replace node pointers: rowHandle and indexOfRow go both ways in O(1).
#pragma once

#include "platform/ui/tree_delegate.h"
#include "platform/ui/tree_model.h"
#include "platform/ui/tree_source.h"

#include <QTreeView>

#include <functional>

namespace platform {

class VirtualTree : public QTreeView
{
public:
    explicit VirtualTree(QWidget *aParent = nullptr);

    TreeModel *treeModel() const { return m_model; }
    TreeDelegate *treeDelegate() const { return m_delegate; }

    // The lines shown; not owned. refill() reads them.
    void setSource(TreeSource *aSource);
    TreeSource *source() const { return m_model->source(); }
    void setParentRule(ParentRule aRule) { m_model->setParentRule(std::move(aRule)); }

    // Header columns. The last column takes the width that is left, never less than its
    // minimum width, when autoSizeLastColumn is on (the default).
    void setColumns(std::vector<TreeColumn> aColumns);
    const std::vector<TreeColumn> &columns() const { return m_model->columns(); }
    void setColumnWidth(int aColumn, int aWidth);
    void setColumnMinWidth(int aColumn, int aWidth);
    // With aWhole, no column is narrower than its header caption (with the header's margins):
    // a column the caller made too narrow for its caption shows the caption whole all the same.
    void setCaptionsShownWhole(bool aWhole);
    void setColumnAlignment(int aColumn, Qt::Alignment aAlignment, Qt::Alignment aCaption);
    void setColumnBackground(int aColumn, const QColor &aColour);
    void setAutoSizeLastColumn(bool aOn);
    // Fits a column to the widest of its texts as drawn, never below its minimum width; nothing
    // without rows. The last column, which takes what the others leave, is kept at least that
    // wide, so that a long text can be scrolled to, until the rows are filled again.
    void fitColumnToContents(int aColumn);
    void setHeaderShown(bool aShown);
    bool headerShown() const;

    // A text the tree shows in its empty area while it holds no row (none by default), so that
    // an empty pane reads as empty rather than as not yet drawn.
    void setEmptyListMessage(const QString &aText);
    QString emptyListMessage() const { return m_emptyListMessage; }

    void setMainColumn(int aColumn);
    void setLevelIndent(int aPixels);
    void setTextMargin(int aPixels);
    void setDefaultRowHeight(int aPixels);
    void setImages(QHash<int, QPixmap> aImages);

    // Shows the source's lines again after its arrays changed, fully expanded.
    void refill();
    // No rows; the columns and header stay.
    void clearRows();
    void refreshAll();

    int lineCount() const { return m_model->lineCount(); }
    int rowHandle(const QModelIndex &aIndex) const { return m_model->rowHandle(aIndex); }
    QModelIndex indexOfRow(int aRow, int aColumn = 0) const
    {
        return m_model->indexOfRow(aRow, aColumn);
    }
    int parentRow(int aRow) const { return m_model->parentRow(aRow); }
    // The row under a point of the viewport; -1 for none.
    int rowAt(const QPoint &aPoint) const { return rowHandle(indexAt(aPoint)); }
    int firstVisibleRow() const { return rowAt(QPoint(1, 1)); }
    // The current row (focus) and making a row current and selected; -1 for none.
    int currentRow() const { return rowHandle(currentIndex()); }
    void setCurrentRow(int aRow);

    // The user may fold and unfold rows with children; the first column shows the fold buttons
    // and indents by aIndent pixels per depth. Off at start.
    void setFoldable(bool aOn, int aIndent = 16);
    bool foldable() const { return m_foldable; }

    // Expands, or collapses, every row while marked as done by the program (see
    // isBeingExpanded).
    void fullExpandMarked();
    void fullCollapseMarked();
    bool isBeingExpanded() const { return m_expanding; }
    // The first selected row, which need not be the current one; -1 for none.
    int selectedRow() const;

    // Handlers of the tree's events, each given the row handle and column. Every handler runs
    // guarded: an exception ends the handler's work and goes no further than the tree.
    using CellHandler = std::function<void(int aRow, int aColumn)>;
    void setClickHandler(CellHandler aHandler) { m_onClick = std::move(aHandler); }
    void setDoubleClickHandler(CellHandler aHandler) { m_onDoubleClick = std::move(aHandler); }
    void setCurrentRowHandler(std::function<void(int aRow)> aHandler)
    {
        m_onCurrentRow = std::move(aHandler);
    }

protected:
    void currentChanged(const QModelIndex &aCurrent, const QModelIndex &aPrevious) override;
    // The focus coming in makes no row current: a row is current only when someone chose it.
    void focusInEvent(QFocusEvent *aEvent) override;
    void focusOutEvent(QFocusEvent *aEvent) override;
    // A tree with the keyboard is framed in the highlight colour, whether or not a row is current
    // and however the focus came, so that the user sees where the keys go.
    void paintEvent(QPaintEvent *aEvent) override;
    bool viewportEvent(QEvent *aEvent) override;
    void resizeEvent(QResizeEvent *aEvent) override;
    // Return or Enter on the current row does what a double click on it does.
    void keyPressEvent(QKeyEvent *aEvent) override;

private:
    void fitLastColumn();
    void applyColumnWidths();
    void setHotCell(const QModelIndex &aIndex);

    TreeModel *m_model;
    TreeDelegate *m_delegate;
    bool m_autoSizeLast = true;
    // The width the last column's texts asked for when it was last fitted to them.
    int m_lastContentWidth = 0;
    bool m_fitting = false;
    bool m_wholeCaptions = false;
    bool m_expanding = false;
    bool m_foldable = false;
    QString m_emptyListMessage;
    CellHandler m_onClick;
    CellHandler m_onDoubleClick;
    std::function<void(int)> m_onCurrentRow;
};

// Runs one handler of a tree event: an exception it throws is swallowed (the cell keeps what
// the tree offered, a command leaves its data as it was). False when one was.
bool RunTreeHandler(const std::function<void()> &aHandler);

} // namespace platform
