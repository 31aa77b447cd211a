/*
 * Draws and measures the cells of an item view straight from the model's roles, without the base
 * class's painting. For each cell, paint first has look turn the roles, the selection and the hot
 * button into one CellLook, then lays down background, hatch, image, text and frames in that
 * order, so that the frames end on top. An empty cell may also show the tail of a text that starts
 * further left; paintSpannedText finds that text and draws it again, clipped to the empty cell.
 * contentLeft gives both the same starting point, which makes the pieces join.
 */
#include "platform/ui/tree_delegate.h"

#include "platform/ui/tree_source.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

namespace platform {

namespace {

// Space between a cell's image and its text.
constexpr int ImageTextGap = 2;

} // namespace

// The hatch for a blank row whose model gives no brush, or gives one without a pattern.
QBrush BlankRowBrush()
{
    return QBrush(QColor(BlankRowHatchColour), Qt::BDiagPattern);
}

TreeDelegate::TreeDelegate(QObject *aParent)
    : QStyledItemDelegate(aParent)
{ }

// Later steps override earlier ones: selection turns the text black whatever the foreground role
// says, and a hot button turns the background white. Selection leaves the background alone, so a
// selected row keeps its colour and is marked by its frame. Of the background brush only the
// colour counts.
CellLook TreeDelegate::look(const QModelIndex &aIndex, bool aSelected) const
{
    CellLook result;
    const QVariant background = aIndex.data(Qt::BackgroundRole);
    result.background
        = background.isValid() ? background.value<QBrush>().color() : QColor(Qt::white);
    result.hatched = aIndex.data(BlankRole).toBool();
    if (result.hatched) {
        const QVariant hatch = aIndex.data(BlankBrushRole);
        result.hatch = hatch.isValid() ? hatch.value<QBrush>() : QBrush();
        if (result.hatch.style() == Qt::NoBrush)
            result.hatch = BlankRowBrush();
    }
    const QVariant foreground = aIndex.data(Qt::ForegroundRole);
    result.textColour
        = foreground.isValid() ? foreground.value<QBrush>().color() : QColor(Qt::black);
    const QVariant font = aIndex.data(Qt::FontRole);
    result.bold = font.isValid() && font.value<QFont>().bold();
    if (aSelected) {
        result.selectedFrame = true;
        const QVariant style = aIndex.data(FrameStyleRole);
        if (style.isValid())
            result.frameStyle = Qt::PenStyle(style.toInt());
        result.textColour = Qt::black;
    }
    // The hot cell is kept by row handle and column, not by index; a negative m_hotRow means that
    // there is none.
    if (m_hotRow >= 0 && aIndex.column() == m_hotColumn
        && aIndex.data(RowHandleRole).toInt() == m_hotRow && aIndex.data(ButtonRole).toBool()) {
        result.hotButton = true;
        result.background = Qt::white;
    }
    return result;
}

// Only the main column is indented by depth. With a margin of 4, an indent of 16 and a cell
// starting at 100, depth 2 gives 136 there and 104 in other columns.
int TreeDelegate::contentLeft(const QModelIndex &aIndex, const QRect &aCell) const
{
    int left = aCell.left() + m_textMargin;
    if (aIndex.column() == m_mainColumn)
        left += aIndex.data(DepthRole).toInt() * m_levelIndent;
    return left;
}

void TreeDelegate::paint(QPainter *aPainter, const QStyleOptionViewItem &aOption,
                         const QModelIndex &aIndex) const
{
    const CellLook cell = look(aIndex, aOption.state.testFlag(QStyle::State_Selected));
    const QRect rect = aOption.rect;
    aPainter->save();
    // Text may be drawn wider than its cell below; the clip cuts it at the edge.
    aPainter->setClipRect(rect);
    aPainter->fillRect(rect, cell.background);
    if (cell.hatched)
        aPainter->fillRect(rect, cell.hatch);

    const QString text = aIndex.data(Qt::DisplayRole).toString();
    const auto alignment
        = Qt::Alignment(aIndex.data(Qt::TextAlignmentRole).toInt()) | Qt::AlignVCenter;
    int left = contentLeft(aIndex, rect);
    // QRect::right() is the last pixel inside the cell, hence the + 1 in the text's width. A cell
    // at 100, 50 wide, with a margin of 4 has text from 104 to 145, which is 42 pixels.
    const int right = rect.right() - m_textMargin;

    const QVariant decoration = aIndex.data(Qt::DecorationRole);
    const bool hasImage = decoration.isValid();
    if (hasImage) {
        const QPixmap image = decoration.value<QPixmap>();
        const QSize size = image.deviceIndependentSize().toSize();
        int x = left;
        // A lone image in a centred column (the take buttons) sits in the middle of the cell.
        if (text.isEmpty() && alignment.testFlag(Qt::AlignHCenter))
            x = rect.left() + (rect.width() - size.width()) / 2;
        aPainter->drawPixmap(x, rect.top() + (rect.height() - size.height()) / 2, image);
        left = x + size.width() + ImageTextGap;
    }

    if (!text.isEmpty() && right > left) {
        QFont font = aOption.font;
        const QVariant fontData = aIndex.data(Qt::FontRole);
        // What the cell's font leaves unset comes from the view's font.
        if (fontData.isValid())
            font = fontData.value<QFont>().resolve(font);
        font.setBold(cell.bold);
        aPainter->setFont(font);
        aPainter->setPen(cell.textColour);
        const QRect textRect(left, rect.top(), right - left + 1, rect.height());
        const QFontMetrics metrics(font);
        // With a font 16 high, rows from 32 up wrap. The vertical centring added above has to be
        // masked out before the top alignment goes in.
        if (rect.height() >= 2 * metrics.height()) {
            // A row given the height of several lines shows its text wrapped, from the top.
            const auto wrapped = (alignment & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
            aPainter->drawText(textRect, int(wrapped) | Qt::TextWordWrap, text);
        } else if (alignment.testFlag(Qt::AlignLeft) && spansIntoNext(aIndex)) {
            // The rest of the text shows in the empty cells that follow (see below).
            aPainter->drawText(
                QRect(left, rect.top(), metrics.horizontalAdvance(text) + 1, rect.height()),
                int(alignment) | Qt::TextSingleLine, text);
        } else {
            // A row of one line shows a text with line breaks (an expression written over
            // several lines) on that line, not its lines over each other.
            aPainter->drawText(textRect, int(alignment) | Qt::TextSingleLine,
                               metrics.elidedText(text, Qt::ElideRight, textRect.width()));
        }
    } else if (text.isEmpty() && !hasImage) {
        // Drawn after this cell's own background, which would otherwise cover the text.
        paintSpannedText(aPainter, aOption, aIndex);
    }

    aPainter->setBrush(Qt::NoBrush);
    if (cell.hotButton && hasImage) {
        aPainter->setPen(QPen(QColor(HotButtonFrameColour), 1));
        // A one-pixel outline covers one pixel more than the rectangle's size each way, so without
        // the shrink its right and bottom edges would be clipped off.
        aPainter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    if (cell.selectedFrame) {
        // One frame round the whole row: each cell draws its top and bottom edges, the first
        // and last cells the ends.
        aPainter->setPen(QPen(QColor(SelectedRowFrameColour), 1, cell.frameStyle));
        aPainter->drawLine(rect.topLeft(), rect.topRight());
        aPainter->drawLine(rect.bottomLeft(), rect.bottomRight());
        // Invalid means the view gave no position; the cell is then framed as if it stood alone,
        // with both ends.
        const auto position = aOption.viewItemPosition;
        if (position == QStyleOptionViewItem::Beginning || position == QStyleOptionViewItem::OnlyOne
            || position == QStyleOptionViewItem::Invalid)
            aPainter->drawLine(rect.topLeft(), rect.bottomLeft());
        if (position == QStyleOptionViewItem::End || position == QStyleOptionViewItem::OnlyOne
            || position == QStyleOptionViewItem::Invalid)
            aPainter->drawLine(rect.topRight(), rect.bottomRight());
    }
    aPainter->restore();
}

// Looks at the next column only. In the last column there is no sibling, so the text is elided
// there.
bool TreeDelegate::spansIntoNext(const QModelIndex &aIndex) const
{
    const QModelIndex next = aIndex.siblingAtColumn(aIndex.column() + 1);
    return next.isValid() && next.data(Qt::DisplayRole).toString().isEmpty()
        && !next.data(Qt::DecorationRole).isValid();
}

void TreeDelegate::paintSpannedText(QPainter *aPainter, const QStyleOptionViewItem &aOption,
                                    const QModelIndex &aIndex) const
{
    // A left-aligned text too long for its cell runs on through the empty cells after it, as a
    // logic unit's name does beside its narrow number column. The nearest cell on the left with
    // a text is the one that runs on here; a cell with a picture stops the search.
    const auto *view = qobject_cast<const QAbstractItemView *>(aOption.widget);
    // The view is needed for the place of the cell where the text starts.
    if (!view)
        return;
    for (int c = aIndex.column() - 1; c >= 0; --c) {
        const QModelIndex from = aIndex.siblingAtColumn(c);
        if (from.data(Qt::DecorationRole).isValid())
            return;
        const QString text = from.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        const auto alignment = Qt::Alignment(from.data(Qt::TextAlignmentRole).toInt());
        if (!(alignment & Qt::AlignHorizontal_Mask).testFlag(Qt::AlignLeft)
            && (alignment & Qt::AlignHorizontal_Mask) != Qt::Alignment())
            return;
        // Colour and weight are those of the cell the text belongs to, with this cell's selection
        // state, so the text does not change its look at the cell border.
        const CellLook cell = look(from, aOption.state.testFlag(QStyle::State_Selected));
        QFont font = aOption.font;
        const QVariant fontData = from.data(Qt::FontRole);
        if (fontData.isValid())
            font = fontData.value<QFont>().resolve(font);
        font.setBold(cell.bold);
        const QFontMetrics metrics(font);
        const QRect fromRect = view->visualRect(from);
        // The start may lie far left of this cell. A text from 104 and 90 wide ends at 194: a cell
        // starting at 150 draws it from 104 and shows its part, one starting at 200 draws nothing.
        const int left = contentLeft(from, fromRect);
        // Nothing reaches this cell.
        if (left + metrics.horizontalAdvance(text) <= aOption.rect.left())
            return;
        aPainter->save();
        aPainter->setClipRect(aOption.rect);
        aPainter->setFont(font);
        aPainter->setPen(cell.textColour);
        aPainter->drawText(QRect(left, aOption.rect.top(), metrics.horizontalAdvance(text) + 1,
                                 aOption.rect.height()),
                           int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), text);
        aPainter->restore();
        return;
    }
}

// The model's size hint counts for height alone, and only when positive; otherwise a font 16 high
// gives a row of 20, which paint treats as one line. For width, a margin of 4, a text of 50 and
// depth 2 at an indent of 16 make 8 + 50 + 32 = 90 in the main column.
QSize TreeDelegate::sizeHint(const QStyleOptionViewItem &aOption, const QModelIndex &aIndex) const
{
    const QSize hint = aIndex.data(Qt::SizeHintRole).toSize();
    const QString text = aIndex.data(Qt::DisplayRole).toString();
    int width = 2 * m_textMargin + aOption.fontMetrics.horizontalAdvance(text);
    if (aIndex.column() == m_mainColumn)
        width += aIndex.data(DepthRole).toInt() * m_levelIndent;
    return { width, hint.height() > 0 ? hint.height() : aOption.fontMetrics.height() + 4 };
}

} // namespace platform
