// What a tree of lines shows, asked of the caller's own line arrays while the tree paints: the
// rows are never copied into the tree. A row is an index into the caller's array and stays the
// same index in every tree that shows an aligned array, so one number addresses one line on
// every side.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QString>
#include <Qt>

#include <functional>
#include <vector>

namespace platform {

// The lines behind one tree. Only the row count and the cell text are required; everything else
// has the plain look by default. Every call is for one row and must not walk the array: the
// tree asks while it paints, and a painted cell costs the same whatever the array's length.
class TreeSource
{
public:
    virtual ~TreeSource() = default;

    virtual int rowCount() const = 0;
    // Depth of the line as the caller's arrays give it (0 = top). Read only by the parent rule,
    // once per fill.
    virtual int level(int) const { return 0; }
    virtual QString text(int aRow, int aColumn) const = 0;
    // Cell colours; an invalid colour leaves the column's background or the black text.
    virtual QColor background(int, int) const { return {}; }
    virtual QColor textColor(int, int) const { return {}; }
    virtual bool bold(int, int) const { return false; }
    // A filler line that stands for a line the side does not have: painted hatched.
    virtual bool blank(int) const { return false; }
    // The hatching of a filler line; a brush without a style hatches in BlankRowBrush.
    virtual QBrush blankBrush(int) const { return {}; }
    // Whether one cell of a filler row is hatched: by default every cell of the row. A row whose
    // line-number column stays plain says so here.
    virtual bool blankCell(int aRow, int) const { return blank(aRow); }
    // A cell's own font (size, pixel height, weight) over the tree's; a default-constructed font
    // sets nothing. bold() still decides the weight.
    virtual QFont font(int, int) const { return {}; }
    // The line style of the frame round the row when it is selected.
    virtual Qt::PenStyle selectionFrameStyle(int) const { return Qt::SolidLine; }
    // Index into the tree's image list; -1 for none.
    virtual int imageIndex(int, int) const { return -1; }
    virtual QString hint(int, int) const { return {}; }
    // A cell that acts as a button: framed and lit while the mouse is over it.
    virtual bool button(int, int) const { return false; }
    // Rows of their own height: only when this says so does the tree ask rowHeight per row
    // (otherwise every row has the tree's default height and scrolling needs no row sizes).
    virtual bool variableRowHeights() const { return false; }
    virtual int rowHeight(int) const { return 0; }
};

// One header column of a tree.
struct TreeColumn
{
    QString caption;
    int width = 100;
    int minWidth = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    Qt::Alignment captionAlignment = Qt::AlignLeft;
    // Painted under every cell of the column that has no colour of its own (invalid: white).
    QColor background;
};

// The parent row of every row (-1 for a top-level row, HiddenRow for a row the tree leaves out),
// computed once per fill. A rule must name only shown rows before the row itself; any other
// answer places the row at the top level. A left-out row keeps its index: the rows shown still
// carry their own indexes into the caller's array.
inline constexpr int HiddenRow = -2;
using ParentRule = std::function<std::vector<int>(const TreeSource &aSource)>;

// The level rule of the line trees: a line's parent is the nearest line above it whose level is
// smaller. A line that jumps several levels deeper thus still goes one step down, and a line
// that climbs back (level 1 after level 2) goes under the nearest level-0 line above it, not to
// the top. Lines of level 0 or less, and lines with no smaller level above, are top-level. O(n)
// with a stack of open ancestors.
std::vector<int> NearestSmallerLevelParents(int aCount, const std::function<int(int)> &aLevelOf);
ParentRule NearestSmallerLevelRule();
// Every row at the top level (the take-button trees: one row per line, no nesting).
ParentRule FlatRule();

// Data roles of the tree model beyond Qt's own (text, colours, font, image, hint, size hint).
enum TreeRole : int {
    RowHandleRole = Qt::UserRole + 1, // int: the row index in the caller's array
    BlankRole, // bool: a filler row
    ImageIndexRole, // int: index in the image list, -1 for none
    ButtonRole, // bool: the cell acts as a button
    DepthRole, // int: depth in the tree (0 = top)
    BlankBrushRole, // QBrush: the hatching of a filler row (no style: the default hatching)
    FrameStyleRole, // int (Qt::PenStyle): the selected row's frame
};

} // namespace platform
