/*
 * Decides where take buttons stand beside the merge lines, how they look and which side a click
 * takes. BuildTakeButtonRows turns the Result lines into row flags, and TakeButtonsSource reads
 * those flags through a pointer to answer the tree's questions about text, colour, picture, hint
 * and button. TakeOfClick turns a click on such a row into a side. Clicks and hints share one
 * mapping from tree and column to side, so a change of the column order must also reach the column
 * numbers used for pictures and buttons.
 */
#include "merge_views/ui/take_buttons.h"

#include "foundation/user_messages.h"
#include "platform/ui/virtual_tree.h"
#include "views/ui/check_window_support.h"

#include <QPainter>
#include <QPolygon>

namespace merge_views::ui {

using views::ui::ToQColor;

using namespace records;

namespace {

// The two arrows mirror each other about x = 8: the tip lies at 13 or at 3, the back edge at 4 or
// at 12. Both outline and filling derive from aFill, the outline being the darker.
QPixmap arrowButton(bool aPointsRight, RgbColor aFill)
{
    QPixmap picture(16, 16);
    // A new pixmap has undefined content, so it is cleared before anything is drawn.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = ToQColor(aFill);
    painter.setBrush(fill.darker(130));
    painter.setPen(fill.darker(220));
    const QPolygon arrow = aPointsRight ? QPolygon({ QPoint(13, 8), QPoint(4, 2), QPoint(4, 14) })
                                        : QPolygon({ QPoint(3, 8), QPoint(12, 2), QPoint(12, 14) });
    painter.drawPolygon(arrow);
    return picture;
}

QPixmap baseButton()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0xE0, 0xE0, 0xE0));
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.drawEllipse(QRect(2, 2, 12, 12));
    painter.drawLine(5, 8, 11, 8);
    return picture;
}

// Which positions a connected conflict's row answers: the Left line's row takes Left, the
// Right line's row takes Right (both when the two are one row).
bool isLeftHalf(const TakeButtonRow &r, int aRow)
{
    return r.ConnectedConflictDtls.ConnectedConflictLeftIdx == aRow;
}
bool isRightHalf(const TakeButtonRow &r, int aRow)
{
    return r.ConnectedConflictDtls.ConnectedConflictRightIdx == aRow;
}

// Taking the ancestor does not count here: tlBase gives false.
bool isBranchTake(TMrgTakeLine aTake)
{
    return aTake == tlLeft || aTake == tlRight;
}

// The side a position of a tree stands for: the side trees their own, the Result tree's
// columns Left, Base, Right.
TMrgTakeLine sideOfPosition(TMrgSide aTree, int aColumn)
{
    switch (aTree) {
    case msLeft:
        return aColumn == 0 ? tlLeft : tlNone;
    case msRight:
        return aColumn == 0 ? tlRight : tlNone;
    case msBase:
        return aColumn == 0 ? tlBase : tlNone;
    case msResult:
        return aColumn == 0 ? tlLeft : aColumn == 1 ? tlBase : aColumn == 2 ? tlRight : tlNone;
    default:
        return tlNone;
    }
}

} // namespace

// Sets up one column for a side tree and three for the Result tree. The fixed width is the number
// of columns times the column width, and both scroll bars are off, so nothing but the buttons
// takes up room.
void PrepareTakeButtonsTree(platform::VirtualTree *aTree, bool aResult, bool aHeaderShown)
{
    std::vector<platform::TreeColumn> columns(aResult ? 3 : 1);
    for (platform::TreeColumn &c : columns) {
        c.width = TakeButtonColumnWidth;
        c.captionAlignment = Qt::AlignLeft;
    }
    if (aResult)
        columns[1].alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    aTree->setColumns(columns);
    aTree->setAutoSizeLastColumn(false);
    aTree->setHeaderShown(aHeaderShown);
    aTree->setTextMargin(0);
    aTree->setLevelIndent(0);
    aTree->setParentRule(platform::FlatRule());
    aTree->setImages(TakeButtonImages());
    aTree->setFrameShape(QFrame::NoFrame);
    aTree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    aTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    aTree->setFixedWidth(int(columns.size()) * TakeButtonColumnWidth);
}

// The keys are the numbers that imageIndex returns; a picture added here needs its own number
// there.
QHash<int, QPixmap> TakeButtonImages()
{
    return { { TakeLeftImage, arrowButton(true, 0x00F0B060) },
             { TakeRightImage, arrowButton(false, 0x0060C060) },
             { TakeBaseImage, baseButton() } };
}

// Row i describes Result line i, so the rows must be built again when the lines change. Forms
// follow a rule of their own and return early; for other sections a conflict or two-sided change
// is looked at first and a one-sided change after it.
std::vector<TakeButtonRow> BuildTakeButtonRows(TSection aSection, const MrgLines &aResult)
{
    std::vector<TakeButtonRow> rows;
    // One row more than there are lines: 5 lines give 6 rows, and the last one stays as created.
    rows.resize(aResult.size() + 1);
    if (aSection == sForms) {
        // A form is merged in its own window; a form in conflict (its name set two ways, say)
        // can also be taken from its row, every conflict inside it from that branch. A form
        // that only changed has nothing to take there.
        for (std::size_t i = 0; i < aResult.size(); ++i) {
            const TMrgCommon &l = aResult[i];
            // A form already taken from a branch still qualifies through its TakeLine, so its
            // buttons remain after the choice.
            if (l.vMode == QLatin1String("CC")
                && (l.ChangeSide == csBoth || l.ResolvedConflict || isBranchTake(l.TakeLine))) {
                rows[i].Conflict = true;
                rows[i].ChangeSide = l.ChangeSide;
            }
        }
        return rows;
    }
    for (std::size_t i = 0; i < aResult.size(); ++i) {
        const TMrgCommon &l = aResult[i];
        TakeButtonRow &row = rows[i];
        // Form properties need a conflict or a connected conflict to be marked; in the other
        // sections a line with any mode, or a blank line, is enough.
        const bool marked = aSection == sFormProperties
            ? l.vMode == QLatin1String("CC") || l.ConnectedConflict
            : !l.vMode.isEmpty() || l.BlankLine || l.ConnectedConflict;
        if (marked && (l.ChangeSide == csBoth || l.ResolvedConflict || l.ConnectedConflict)) {
            row.ChangeSide = l.ChangeSide;
            row.SubConnectedConflict = l.SubConnectedConflict;
            // Connected conflicts are tested first, because such a line is a conflict whatever its
            // mode. A line with this flag must have its extras, as the numbers of its two rows are
            // read from them.
            if (l.ConnectedConflict) {
                row.Conflict = true;
                row.ConnectedConflict = true;
                row.ConnectedConflictDtls = l.Extras()->ConnectedConflictDtls;
                row.ConnectedLine = l.ConnectedLine;
            } else if (l.vMode == QLatin1String("CC")) {
                row.Conflict = true;
            } else {
                row.Change = true;
            }
        }
        // Independent of the marking above and able to add to it: a resolved "CC" line whose
        // ChangeSide is csLeft ends with both Conflict and Change set. Readers therefore test
        // Conflict first where the two differ.
        if (l.ChangeSide == csLeft || l.ChangeSide == csRight) {
            row.Change = true;
            row.ChangeSide = l.ChangeSide;
            row.SubConnectedConflict = l.SubConnectedConflict;
        }
    }
    return rows;
}

// Gives tlNone wherever a click has no effect. Take a connected conflict with its Left line in row
// 4 and its Right line in row 7: a Right take is refused in row 4 and a Left take in row 7, while
// the ancestor can be taken from either. If both lines are in row 4, that row accepts both sides.
TMrgTakeLine TakeOfClick(const TakeButtonRow &aRow, int aRowIndex, TMrgSide aTree, int aColumn)
{
    if (!aRow.Conflict && !aRow.Change)
        return tlNone;
    const TMrgTakeLine take = sideOfPosition(aTree, aColumn);
    if (aRow.ConnectedConflict) {
        // The Left line's row offers no Right take and the Right line's row no Left take: the
        // two rows are one conflict and are taken together.
        if (take == tlRight && isLeftHalf(aRow, aRowIndex) && !isRightHalf(aRow, aRowIndex))
            return tlNone;
        if (take == tlLeft && isRightHalf(aRow, aRowIndex) && !isLeftHalf(aRow, aRowIndex))
            return tlNone;
    }
    // The Base column of the Result tree takes the ancestor only for a conflict.
    if (aTree == msResult && take == tlBase && !aRow.Conflict)
        return tlNone;
    return take;
}

TakeButtonsSource::TakeButtonsSource(TSection aSection, TMrgSide aTree,
                                     const std::vector<TakeButtonRow> *aRows)
    : m_section(aSection)
    , m_tree(aTree)
    , m_rows(aRows)
{ }

// The one place where a row number is checked. Null stands for no list or a row outside it, and
// the callers answer that with an empty value.
const TakeButtonRow *TakeButtonsSource::row(int aRow) const
{
    if (!m_rows || aRow < 0 || aRow >= int(m_rows->size()))
        return nullptr;
    return &(*m_rows)[std::size_t(aRow)];
}

int TakeButtonsSource::rowCount() const
{
    return m_rows ? int(m_rows->size()) : 0;
}

QString TakeButtonsSource::text(int aRow, int aColumn) const
{
    const TakeButtonRow *r = row(aRow);
    // Only the logic section numbers its connected conflicts, in the Result tree's middle.
    if (!r || m_tree != msResult || m_section != sLogic || aColumn != 1 || !r->ConnectedConflict)
        return {};
    // A connected conflict can have flagged rows besides its Left and Right line; those stay
    // without a number.
    if (isLeftHalf(*r, aRow) || isRightHalf(*r, aRow))
        return QString::number(r->ConnectedConflictDtls.ConnectedConflictID);
    return {};
}

QColor TakeButtonsSource::textColor(int aRow, int) const
{
    const TakeButtonRow *r = row(aRow);
    const bool numbered = m_section == sLogic || m_section == sDataSources || m_section == sModels
        || m_section == sAliases;
    if (r && r->ConnectedConflict && m_tree == msResult && numbered)
        return ToQColor(ConnectedConflictNumberColour);
    return {};
}

// Returns -1 for no picture. The side trees have a single column, and the Result tree has its
// arrows in columns 0 and 2.
int TakeButtonsSource::imageIndex(int aRow, int aColumn) const
{
    const TakeButtonRow *r = row(aRow);
    if (!r || (!r->Conflict && !r->Change))
        return -1;
    // The Base column of the Result tree is a button without a picture.
    if (m_tree == msResult && aColumn == 1)
        return -1;
    // The pictures depend on the row here: the Left line's row gets the left picture and the Right
    // line's row the right one, in the positions that match. In the ancestor's tree both tests can
    // hold for one row, and then the right picture wins because it is set last.
    if (r->ConnectedConflict) {
        int image = -1;
        const bool leftPosition
            = m_tree == msLeft || m_tree == msBase || (m_tree == msResult && aColumn == 0);
        const bool rightPosition
            = m_tree == msRight || m_tree == msBase || (m_tree == msResult && aColumn == 2);
        if (isLeftHalf(*r, aRow) && leftPosition)
            image = TakeLeftImage;
        if (isRightHalf(*r, aRow) && rightPosition)
            image = TakeRightImage;
        return image;
    }
    if (m_tree == msResult) {
        // A conflict or a one-sided change shows both arrows, since either branch can be taken
        // whichever one changed.
        if (r->Conflict || r->ChangeSide == csLeft || r->ChangeSide == csRight)
            return aColumn == 0 ? TakeLeftImage : aColumn == 2 ? TakeRightImage : -1;
        return -1;
    }
    if (aColumn != 0)
        return -1;
    return m_tree == msLeft ? TakeLeftImage : m_tree == msRight ? TakeRightImage : TakeBaseImage;
}

QString TakeButtonsSource::hint(int aRow, int aColumn) const
{
    const TakeButtonRow *r = row(aRow);
    if (!r)
        return {};
    const foundation::TUserMessages &m = foundation::UserMessages();
    // Tested before the side hints, because column 1 would otherwise get the hint for taking the
    // ancestor. With the columns set up above, just the Result tree has a column 1.
    if (r->ConnectedConflict && aColumn == 1 && (isLeftHalf(*r, aRow) || isRightHalf(*r, aRow)))
        return m.HintConnectedConflict;
    if (!r->Conflict && !r->Change)
        return {};
    switch (sideOfPosition(m_tree, aColumn)) {
    case tlLeft:
        return m.HintTakeLeft;
    case tlRight:
        return m.HintTakeRight;
    case tlBase:
        // In the Result tree the ancestor is offered for conflicts alone, the same condition that
        // TakeOfClick applies.
        return m_tree != msResult || r->Conflict ? m.HintTakeBase : QString();
    default:
        return {};
    }
}

// In the Result tree a conflict has buttons in columns 0 to 2. A mere change leaves out column 1,
// where TakeOfClick would refuse the take.
bool TakeButtonsSource::button(int aRow, int aColumn) const
{
    const TakeButtonRow *r = row(aRow);
    if (!r)
        return false;
    if (m_tree != msResult)
        return aColumn == 0 && (r->Conflict || r->Change);
    if (r->Conflict)
        return aColumn >= 0 && aColumn <= 2;
    return r->Change && (aColumn == 0 || aColumn == 2);
}

} // namespace merge_views::ui
