// The one painter of every line tree's cells: background, the hatching of filler rows, an image,
// the text in its colour and weight, the frame of the selected row and of the button under the
// mouse. It reads the cell through the model's data roles and does a fixed amount of work per
// cell, whatever the number of rows.
#pragma once

#include <QBrush>
#include <QColor>
#include <QStyledItemDelegate>

namespace platform {

// Fixed colours of the tree's look.
inline constexpr QRgb SelectedRowFrameColour = 0x808080;
inline constexpr QRgb HotButtonFrameColour = 0xA8A8A8;
inline constexpr QRgb BlankRowHatchColour = 0xC0C0C0;

// The brush laid over the background of a filler row.
QBrush BlankRowBrush();

// What the delegate paints for one cell, worked out apart from the painting so that it can be
// read without looking at pixels.
struct CellLook
{
    QColor background; // the fill of the cell (white when neither row nor column has a colour)
    bool hatched = false; // a filler row: the hatch brush over the background
    QBrush hatch; // BlankRowBrush unless the source gives the row a hatching of its own
    QColor textColour; // black on a selected row
    bool bold = false;
    bool selectedFrame = false; // framed in SelectedRowFrameColour, pen width 1
    Qt::PenStyle frameStyle = Qt::SolidLine; // of that frame
    bool hotButton = false; // the button cell under the mouse: white, framed when it shows an image
};

class TreeDelegate : public QStyledItemDelegate
{
public:
    explicit TreeDelegate(QObject *aParent = nullptr);

    // The column whose text is indented by depth, and the indent per depth in pixels.
    void setMainColumn(int aColumn) { m_mainColumn = aColumn; }
    int mainColumn() const { return m_mainColumn; }
    void setLevelIndent(int aPixels) { m_levelIndent = aPixels; }
    int levelIndent() const { return m_levelIndent; }
    // Blank space left and right of a cell's image and text.
    void setTextMargin(int aPixels) { m_textMargin = aPixels; }
    int textMargin() const { return m_textMargin; }
    // The cell under the mouse (row handle and column; -1 for none).
    void setHotCell(int aRow, int aColumn)
    {
        m_hotRow = aRow;
        m_hotColumn = aColumn;
    }
    int hotRow() const { return m_hotRow; }
    int hotColumn() const { return m_hotColumn; }

    CellLook look(const QModelIndex &aIndex, bool aSelected) const;
    // Where the text (or, with no text, the image) of a cell starts: margin and indentation.
    int contentLeft(const QModelIndex &aIndex, const QRect &aCell) const;
    // Whether the cell's text may run on into the next cell (an empty one without a picture).
    bool spansIntoNext(const QModelIndex &aIndex) const;
    // In an empty cell, the part of a longer text on its left that runs on into it.
    void paintSpannedText(QPainter *aPainter, const QStyleOptionViewItem &aOption,
                          const QModelIndex &aIndex) const;

    void paint(QPainter *aPainter, const QStyleOptionViewItem &aOption,
               const QModelIndex &aIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem &aOption, const QModelIndex &aIndex) const override;

private:
    int m_mainColumn = 0;
    int m_levelIndent = 0;
    int m_textMargin = 4;
    int m_hotRow = -1;
    int m_hotColumn = -1;
};

} // namespace platform
