/*
 * Turns the merged lines of one section into what a tree pane draws: layout, cell text, pictures,
 * colours, bold type and row heights. A source object stands for one section and one side, and
 * holds no lines: each query finds its row again in the section's working arrays, which the four
 * sides share by row index. The static looks come from the section's look table, while the Result
 * side adds its own numbering and colours from the takes. Row heights need two calls first: one
 * that hands over the font and width, and prepareRows, which must run again when the lines change.
 */
#include "merge_views/ui/section_pane_source.h"

#include "foundation/translation.h"
#include "foundation/variable_letters.h"
#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "merge_views/ui/section_pane_looks.h"
#include "views/ui/check_window_support.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace merge_views::ui {

using views::ui::ToQColor;

using namespace records;

namespace {

// Relies on the order of the enumerators: a section placed between sModels and sAliases counts as
// a repository, both ends included.
bool isRepository(TSection aSection)
{
    return aSection >= sModels && aSection <= sAliases;
}

// A line of a connected conflict that was resolved for the other side: the Result shows it as
// a filler.
bool rejectedConnected(const TMrgCommon &l)
{
    // The connected-conflict flag is tested first, so the extras are read only for a line that has
    // such a conflict.
    return l.ConnectedConflict && l.Extras()->ConnectedConflictDtls.ResolvedConflict
        && !l.Extras()->ConnectedConflictDtls.AcceptedConflict;
}

// An invalid colour means the operation type has none of its own; textColor tests for that and
// keeps the colour it has so far.
QColor operationColour(const TMrgDataView &aOp)
{
    switch (aOp.OpType) {
    case otRemark:
        return ToQColor(0x00008000);
    case otVerify:
        return ToQColor(0x000000FF);
    case otCallTask:
    case otInvoke:
        return ToQColor(0x00FF0000);
    case otRaiseEvent:
        return ToQColor(0x00000080);
    case otReference:
        return ToQColor(0x00808080);
    case otSelect:
        if (aOp.Select_Mode == QLatin1Char('V'))
            return ToQColor(aOp.isVirtualAParameter ? 0x00808000 : 0x00FF5D5A);
        // Black is a valid colour, so it replaces an earlier one in textColor, unlike the empty
        // result of the default case.
        return Qt::black;
    default:
        return {};
    }
}

// A data-view variable line: a Select that shows its letters.
bool isVariableLine(const TMrgCommon &aLine)
{
    // The filler test comes first, so the data-view record of a filler is not consulted.
    return !aLine.BlankLine && aLine.DataView()->OpType == otSelect
        && !aLine.DataView()->Columns.Column2.isEmpty();
}

// A data-view virtual or parameter: its number counts the task's variables of its kind.
bool isVirtualLine(const TMrgCommon &aLine)
{
    return !aLine.BlankLine && aLine.DataView()->OpType == otSelect
        && aLine.DataView()->Select_Mode == QLatin1Char('V');
}

// A logic Select (a handler's variable): its number counts the Selects of the task's logic.
bool isLogicSelect(const TMrgCommon &aLine)
{
    return !aLine.BlankLine && aLine.Logic()->OpType == otSelect;
}

// The number of the variables before a side's first one in its data view (those of the tasks
// above it); -1 for a side that shows no variable.
int variablesBefore(const MrgLines *aLines)
{
    // Only the first variable line is read, since the later ones follow it in number. If its
    // letters stand for 5, the result is 4; letters that give no positive number yield -1, as if
    // the side had no variable.
    if (!aLines)
        return -1;
    for (const TMrgCommon &line : *aLines) {
        if (!isVariableLine(line))
            continue;
        // A copy, so that stripping the brackets leaves the line's own text alone.
        QString letters = line.DataView()->Columns.Column2;
        letters.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        const int number = foundation::VariableLettersToNumber(letters.trimmed());
        return number > 0 ? number - 1 : -1;
    }
    return -1;
}

} // namespace

// The keys are the values that SectionLinesSource::imageIndex returns, so a picture added there
// needs an entry here. Pixmaps need a running QGuiApplication, so this cannot be called before one
// exists.
QHash<int, QPixmap> PaneImages()
{
    const auto picture = [](const QColor &aFill, const QColor &aLine) {
        QPixmap p(14, 14);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(aLine);
        painter.setBrush(aFill);
        // The half-pixel offset puts the one-pixel outline on pixel centres, which keeps it sharp
        // under antialiasing.
        painter.drawRoundedRect(QRectF(1.5, 1.5, 11, 11), 2, 2);
        for (int y : { 5, 8 })
            painter.drawLine(4, y, 10, y);
        return p;
    };
    return { { DetailsImage, picture(QColor(0xF4, 0xF4, 0xF4), QColor(0x60, 0x60, 0x60)) },
             { DetailsConflictImage,
               picture(QColor(0xFF, 0xC8, 0xC8), QColor(0xC0, 0x20, 0x20)) } };
}

// Copies the section's look into tree columns and then adjusts the first and last one. A section
// without columns gives an empty layout, and that early return is what makes front() and back()
// below valid.
SectionPaneLayout PaneLayoutOf(TSection aSection, TArgumentType aArguments, bool aVersion14)
{
    SectionPaneLayout layout;
    const PaneLook *look = PaneLookOf(aSection, aArguments, aVersion14);
    if (!look || look->columns.empty())
        return layout;
    layout.headerHidden = look->headerHidden;
    layout.mainColumn = look->mainColumn;
    layout.indent = look->indent;
    layout.margin = look->margin;
    for (std::size_t i = 0; i < look->columns.size(); ++i) {
        const PaneColumnLook &c = look->columns[i];
        platform::TreeColumn column;
        column.caption = foundation::TranslatePhrase(QString::fromUtf8(c.caption));
        column.width = c.width;
        column.minWidth = c.minWidth;
        // An alignment of 0 leaves both the cell and the caption alignment at the tree column's
        // defaults.
        if (c.alignment) {
            column.alignment = c.alignment;
            column.captionAlignment = c.captionLeft ? Qt::AlignLeft : c.alignment;
        }
        layout.columns.push_back(column);
    }
    platform::TreeColumn &first = layout.columns.front();
    first.background = ToQColor(look->whiteFirstColumn ? 0x00FFFFFF : LineNumberColumnColour);
    // Set after the loop, so it wins over an alignment from the table for column 0; the caption's
    // alignment is not touched.
    if (look->rightAlignedFirstColumn)
        first.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The last column takes what is left of the pane, never less than 200 pixels.
    platform::TreeColumn &last = layout.columns.back();
    // The larger value wins: a minimum of 0 becomes 200, while one of 250 stays 250. In a
    // one-column look this is the same column as the first.
    if (!look->noLastColumnMinimum)
        last.minWidth = std::max(last.minWidth, 200);
    return layout;
}

// Must agree with PaneLayoutOf and rowCount, which also treat a look without columns as no look.
bool HasSectionPanes(TSection aSection, TArgumentType aArguments)
{
    const PaneLook *look = PaneLookOf(aSection, aArguments);
    return look && !look->columns.empty();
}

// The steps lie at four and five digits: 999 gives 0, 1000 and 9999 give 40, and 10000 gives 50.
int LineNumberColumnWidth(int aHighestIndex)
{
    if (aHighestIndex < 1000)
        return 0;
    return aHighestIndex <= 9999 ? 40 : 50;
}

// The look is fetched once and kept as a pointer, so it must outlive this object. It may be null,
// in which case rowCount reports 0 and text returns nothing.
SectionLinesSource::SectionLinesSource(TSection aSection, TMrgSide aSide, TArgumentType aArguments,
                                       bool aVersion14)
    : m_section(aSection)
    , m_side(aSide)
    , m_look(PaneLookOf(aSection, aArguments, aVersion14))
{ }

// The result points into the working set and is not owned by the caller. It is null when the
// section has no set or the side is not one of the four panes.
MrgLines *WorkingLines(TSection aSection, TMrgSide aSide)
{
    merge::SectionArrays *set = merge::WorkingSet(aSection);
    if (!set)
        return nullptr;
    switch (aSide) {
    case msLeft:
        return &set->Left;
    case msRight:
        return &set->Right;
    case msBase:
        return &set->Base;
    case msResult:
        return &set->Result;
    default:
        return nullptr;
    }
}

const MrgLines *SectionLinesSource::sideLines(TMrgSide aSide) const
{
    // Looked up on each call instead of being stored, so a working set that was replaced in the
    // meantime is picked up.
    return WorkingLines(m_section, aSide);
}

const MrgLines *SectionLinesSource::lines() const
{
    return sideLines(m_side);
}

// The checked way to a row of this pane: a missing array or an index outside it gives null, which
// callers must test. The pointer refers to an element of the array, so it must not be kept across
// a change of the lines.
const TMrgCommon *SectionLinesSource::line(int aRow) const
{
    const MrgLines *l = lines();
    if (!l || aRow < 0 || aRow >= int(l->size()))
        return nullptr;
    return &(*l)[std::size_t(aRow)];
}

int SectionLinesSource::rowCount() const
{
    const MrgLines *l = lines();
    // Lines without columns to show them count as no rows.
    return l && m_look && !m_look->columns.empty() ? int(l->size()) : 0;
}

int SectionLinesSource::level(int aRow) const
{
    const TMrgCommon *l = line(aRow);
    return l ? l->Level : 0;
}

// Picks the text in three steps: the filler text, then the Result's own numbering, then the look
// table's function. Moving the filler step down would give the Result's rejected connected lines
// the text of a real line.
QString SectionLinesSource::text(int aRow, int aColumn) const
{
    const TMrgCommon *l = line(aRow);
    if (!l || !m_look || !m_look->text)
        return {};
    // The argument lists show a filler's own (empty) fields.
    if (shownBlank(*l) && m_look->blankText) {
        // A filler opposite a data-source header still shows the caption in column 1, so the
        // heading can be read in this pane too.
        if (m_section == sDataSources && l->DS()->HeaderLine && aColumn == 1)
            return l->DS()->Display_Text;
        return QString::fromLatin1(m_look->blankText);
    }
    if (m_side == msResult && !shownBlank(*l)) {
        // A null string, not an empty one, means that the Result has no text of its own for the
        // cell.
        if (QString own = resultOwnText(aRow, aColumn, *l); !own.isNull())
            return own;
    }
    CellPlace place;
    place.side = m_side;
    place.row = aRow;
    place.column = aColumn;
    return m_look->text(*l, place);
}

// Wider than BlankLine: in the Result, a real line of a connected conflict resolved for the other
// side also counts as a filler, but only in the sections named here. Texts and counts follow this
// test, so such a line takes no number.
bool SectionLinesSource::shownBlank(const TMrgCommon &aLine) const
{
    return aLine.BlankLine
        || (m_side == msResult && rejectedConnected(aLine)
            && (isRepository(m_section) || m_section == sLogic || m_section == sRelationships));
}

// Counts the matching shown rows from 0 up to and including aRow, so a matching row gets its own
// one-based number. With matches at rows 2, 5 and 6, row 5 gets 2. It walks from the top for each
// cell, so the cost grows with the row.
template<typename Counts> int SectionLinesSource::shownUpTo(int aRow, Counts aCounts) const
{
    int count = 0;
    for (int r = 0; r <= aRow; ++r)
        if (const TMrgCommon *l = line(r); l && !shownBlank(*l) && !blank(r) && aCounts(*l))
            ++count;
    return count;
}

// Called only for Result lines that are not shown as fillers. Returns a null string for cells that
// keep the text of the side they were taken from.
QString SectionLinesSource::resultOwnText(int aRow, int aColumn, const TMrgCommon &aLine) const
{
    // Each Result line keeps the texts of the side it was taken from, numbers included: two
    // branches that each added a variable would show the same letter or number twice. The
    // numbers that count lines of the task are counted again over the Result's own lines.
    if (m_section == sDataView && aColumn == 1 && isVariableLine(aLine))
        return QLatin1Char('[') + foundation::GetVariableLetters(resultVariableNumber(aRow))
            + QLatin1Char(']');
    // Virtuals and parameters are counted apart: a virtual, a parameter and another virtual get 1,
    // 1 and 2.
    if (m_section == sDataView && aColumn == 3 && isVirtualLine(aLine)) {
        const bool parameter = aLine.DataView()->isVirtualAParameter;
        return QString::number(shownUpTo(aRow, [parameter](const TMrgCommon &aOther) {
            return isVirtualLine(aOther) && aOther.DataView()->isVirtualAParameter == parameter;
        }));
    }
    if (m_section == sLogic && aColumn == 3 && isLogicSelect(aLine))
        return QString::number(shownUpTo(aRow, isLogicSelect));
    return {};
}

int SectionLinesSource::resultVariableNumber(int aRow) const
{
    // The Result's lines keep the letters of the side each was taken from: two branches that
    // each added a variable would show the same letter twice. The Result numbers its own
    // variables in its order, after those of the tasks above, which each branch may have
    // changed: their count is merged as the lines are, one branch's change taken over the
    // ancestor's.
    const int left = variablesBefore(sideLines(msLeft));
    const int right = variablesBefore(sideLines(msRight));
    const int base = variablesBefore(sideLines(msBase));
    // A side without variables (-1) counts as unchanged. With 5 in the ancestor, 5 and 6 in the
    // branches give 6; 7 and 7 give 7, as an equal change is taken once; 7 and 6 give 7 + 6 - 5 =
    // 8. Without an ancestor value the larger branch count is used, or 0 if neither has one.
    int before = 0;
    if (base < 0)
        before = std::max({ left, right, 0 });
    else if (left < 0 || left == base)
        before = right < 0 ? base : right;
    else if (right < 0 || right == base || right == left)
        before = left;
    else
        before = left + right - base;
    // shownUpTo includes the row itself, so with 8 variables before, the first one here gets
    // number 9.
    return before + shownUpTo(aRow, isVariableLine);
}

// Marks the rows whose text may wrap, for wrappedRowHeight. The flags are stored by row index, so
// they are stale once lines are added, removed or given other levels.
void SectionLinesSource::prepareRows()
{
    m_wraps.clear();
    // The flags were cleared above, so sections with fixed heights end up with none and
    // wrappedRowHeight returns 0 for them.
    if (!variableRowHeights())
        return;
    const int count = rowCount();
    // The range's properties wrap under its second top-level line, the SQL statement's under its
    // third.
    const int wrappingTop = m_section == sRange ? 1 : 2;
    const std::vector<int> parents
        = platform::NearestSmallerLevelParents(count, [this](int aRow) { return level(aRow); });
    m_wraps.assign(std::size_t(count), false);
    int tops = -1;
    int wrappingParent = -1;
    for (int i = 0; i < count; ++i) {
        const int parent = parents[std::size_t(i)];
        // The counter moves only on rows without a parent, as the second operand is skipped
        // otherwise. It starts at -1, so the first top-level row is number 0 and a wrappingTop of
        // 1 means the second one.
        if (parent < 0 && ++tops == wrappingTop)
            wrappingParent = i;
        // Only direct children wrap. In the range section, levels 0, 0, 1, 2, 0, 1 mark row 2
        // alone: row 3 hangs under row 2, and row 5 under a later top-level row.
        m_wraps[std::size_t(i)] = wrappingParent >= 0 && parent == wrappingParent;
    }
}

// Only stores the measures; the heights are worked out on request in wrappedRowHeight. A width of
// 0 or less switches wrapping off.
void SectionLinesSource::setWrapping(const QFont &aFont, int aWidth, int aDefaultHeight)
{
    m_font = aFont;
    m_wrapWidth = aWidth;
    m_defaultHeight = aDefaultHeight;
}

bool SectionLinesSource::variableRowHeights() const
{
    return m_section == sRange || m_section == sSQL;
}

// Returns 0 for a row without a height of its own. Otherwise the tallest text of the four sides
// decides, so that the same row is equally high in each pane and the panes stay in step.
int SectionLinesSource::wrappedRowHeight(int aRow) const
{
    // The size test also covers a call before prepareRows, when the flags are empty.
    if (aRow < 0 || aRow >= int(m_wraps.size()) || !m_wraps[std::size_t(aRow)] || m_wrapWidth <= 0)
        return 0;
    const QFontMetrics metrics(m_font);
    int height = m_defaultHeight;
    for (TMrgSide side : { msLeft, msRight, msBase, msResult }) {
        const MrgLines *l = sideLines(side);
        if (!l || aRow >= int(l->size()))
            continue;
        const TMrgCommon &line = (*l)[std::size_t(aRow)];
        const QString text = m_section == sRange ? line.Range()->PropValue : line.Display_Text;
        if (text.isEmpty())
            continue;
        // The rectangle has a height of 0 because only its width limits the text; the returned
        // rectangle grows downwards as lines wrap.
        const QRect needed = metrics.boundingRect(QRect(0, 0, m_wrapWidth, 0),
                                                  Qt::TextWordWrap | Qt::AlignLeft, text);
        // Room above and below the text as in a one-line row.
        height
            = std::max(height, needed.height() + std::max(0, m_defaultHeight - metrics.height()));
    }
    // With a default height of 20 and a font height of 14, a text that needs 42 gives 42 + 6 = 48.
    // A one-line text gives 14 + 6 = 20, the default, below which the height cannot fall.
    return height;
}

// Returns a key of PaneImages, or -1 for no picture. Fillers get none, even in a conflict's row.
int SectionLinesSource::imageIndex(int aRow, int aColumn) const
{
    const TMrgCommon *l = line(aRow);
    if (!l || l->BlankLine)
        return -1;
    switch (m_section) {
    case sLogic:
    case sEvents:
        // The arguments' picture appears in the panes of all sides, unlike those of the cases
        // below, which belong to the Result.
        if (aColumn != 1 || !l->HasArguments)
            return -1;
        return l->ArgumentsStatus == asConflicts ? DetailsConflictImage : DetailsImage;
    case sDataSources:
    case sForms:
    case sCRR:
        if (m_side != msResult || aColumn != 1)
            return -1;
        // The conflict picture while the object's conflict is open.
        if (l->ChangeSide == csBoth && merge::IsOpenConflictLine(*l))
            return DetailsConflictImage;
        // Without an open conflict, a data source gets the picture only if it is no header and its
        // DataSourceID is -1; forms and the CRR section get it on each line.
        if (m_section == sDataSources)
            return !l->DS()->HeaderLine && l->DS()->DataSourceID == -1 ? DetailsImage : -1;
        return DetailsImage;
    case sMenus:
        return m_side == msResult && aColumn == 0 && l->ChangeSide == csBoth
                && merge::IsOpenConflictLine(*l)
            ? DetailsConflictImage
            : -1;
    case sMenuProperties:
        // The entry's arguments line says whether the entry has arguments and whether both
        // branches changed them.
        if (m_side != msResult || aColumn != 1
            || l->MenuProperty()->PropName != QLatin1String("Arguments")
            || l->MenuProperty()->PropValue == QLatin1String("0"))
            return -1;
        return l->ChangeSide == csBoth ? DetailsConflictImage : DetailsImage;
    default:
        return -1;
    }
}

// Works as a chain in which a later rule overrides an earlier one, so the order of the tests is
// their priority. The other sides' lines come through a callback, so the rules do not depend on a
// SectionLinesSource. An invalid colour means the row is not coloured.
QColor MergeRowColour(const TMrgCommon &l, TMrgSide aSide, int aRow,
                      const std::function<const MrgLines *(TMrgSide)> &aSideLines,
                      const MergeRowColourRules &aRules)
{
    std::optional<RgbColor> colour;
    // A stored background of 0 means none, so black cannot be set this way.
    if (l.LineBGColor != 0)
        colour = l.LineBGColor;
    // The branch panes are coloured from the line's change marks; the ancestor and Result panes
    // below go by the change side and the take.
    if (aSide == msLeft || aSide == msRight) {
        const RgbColor side = aSide == msLeft ? SourceSideColour : TargetSideColour;
        if (l.vMode_toShow == QLatin1String("D") || l.vMode == QLatin1String("A")
            || l.vMode_toShow == QLatin1String("A") || l.vMode == QLatin1String("C"))
            colour = side;
        if (l.vMode_toShow == QLatin1String("CC"))
            colour = ConflictColour;
        // Comes last here, so a filler in a branch pane drops the change or conflict colour.
        if (l.BlankLine)
            colour = BlankLineColour;
    } else {
        if (!aRules.KeepLineColour)
            colour.reset();
        if (l.ChangeSide == csBoth)
            colour = ConflictColour;
        else if (l.BlankLine)
            colour = BlankLineColour;
        if (aSide == msResult && !l.BlankLine) {
            if (l.ChangeSide == csLeft)
                colour = SourceSideColour;
            else if (l.ChangeSide == csRight)
                colour = TargetSideColour;
            if (l.TakeLine == tlBase)
                colour = 0x00FFFFFF;
            // With this rule on, the take replaces the change side: a change on the left that is
            // resolved by taking the right gets the target colour, unless the test for an
            // unchanged side below turns it white.
            if (aRules.TakeColoursOneSidedChange
                && (l.ChangeSide == csLeft || l.ChangeSide == csRight)) {
                if (l.TakeLine == tlLeft)
                    colour = SourceSideColour;
                else if (l.TakeLine == tlRight)
                    colour = TargetSideColour;
            }
        }
        // For a change on both sides the take decides, and the conflict colour stays as long as
        // neither branch is taken.
        if (l.ChangeSide == csBoth) {
            colour = l.TakeLine == tlLeft ? SourceSideColour
                : l.TakeLine == tlRight   ? TargetSideColour
                                          : ConflictColour;
        } else if (aSide == msResult) {
            // A Result line that takes a side which did not change there shows no change.
            const auto unchangedOn = [&](TMrgSide aOther) {
                const MrgLines *other = aSideLines(aOther);
                // An empty vMode at the same row means that side did not change the line. A row
                // missing there does not count as unchanged, so the colour found so far is kept.
                return other && aRow < int(other->size())
                    && (*other)[std::size_t(aRow)].vMode.isEmpty();
            };
            if (l.TakeLine == tlNone || l.TakeLine == tlBase
                || (l.TakeLine == tlLeft && unchangedOn(msLeft))
                || (l.TakeLine == tlRight && unchangedOn(msRight)))
                colour = 0x00FFFFFF;
        }
    }
    // Overrides the rules above in all panes. In the Result, an accepted conflict shows the side
    // taken, where any take other than tlLeft counts as the target.
    if (l.ConnectedConflict) {
        colour = ConflictColour;
        if (aSide == msResult && l.Extras()->ConnectedConflictDtls.AcceptedConflict)
            colour = l.TakeLine == tlLeft ? SourceSideColour : TargetSideColour;
    }
    // The last colour rule, so a linked conflict that is not accepted wins over the connected
    // conflict's colour as well.
    if (l.SubConnectedConflict && !l.Extras()->ConnectedConflictDtls.AcceptedConflict)
        colour = LinkedConflictColour;
    // The ancestor's and the Result's filler in a conflict's row carries the conflict's colour,
    // so that every pane shows which rows the conflict takes; other fillers stay plain.
    const bool conflictFiller = l.BlankLine && (aSide == msBase || aSide == msResult)
        && (l.ChangeSide == csBoth || l.ConnectedConflict || l.SubConnectedConflict);
    if (!colour || (l.BlankLine && !aRules.ColourBlankLines && !conflictFiller))
        return {};
    return ToQColor(*colour);
}

QColor SectionLinesSource::rowColour(int aRow, const TMrgCommon &l) const
{
    // A line whose object was merged in its detail window shows the side the window's takes
    // chose for the object's conflicts.
    if (m_side == msResult && !l.BlankLine) {
        // Asked before the general rules, because the takes made in the detail window outrank the
        // line's own take. Any other answer falls through to them.
        const TMrgTakeLine details = merge::ShownDetailsTake(m_section, aRow);
        if (details == tlLeft)
            return ToQColor(SourceSideColour);
        if (details == tlRight)
            return ToQColor(TargetSideColour);
    }
    MergeRowColourRules rules;
    // Matters for the ancestor and Result panes only: there the data view keeps a line's stored
    // background where no later rule sets a colour.
    rules.KeepLineColour = m_section == sDataView;
    return MergeRowColour(
        l, m_side, aRow, [this](TMrgSide aSide) { return sideLines(aSide); }, rules);
}

QColor SectionLinesSource::background(int aRow, int aColumn) const
{
    const TMrgCommon *l = line(aRow);
    // A first coloured column of -1 lets each column through, since column indexes start at 0.
    if (!l || aColumn < FirstColouredColumn(m_section, m_side, l->BlankLine))
        return {};
    return rowColour(aRow, *l);
}

// Narrower than shownBlank for fillers: one in a conflict's row is not blank here, because it
// still carries the conflict. The exception is a linked conflict resolved for the other side,
// which is blank again.
bool SectionLinesSource::blank(int aRow) const
{
    const TMrgCommon *l = line(aRow);
    if (!l)
        return false;
    if (l->BlankLine && l->ChangeSide != csBoth && !l->ConnectedConflict
        && !l->SubConnectedConflict)
        return true;
    if (m_side == msResult && (m_section == sModels || m_section == sLogic)
        && rejectedConnected(*l))
        return true;
    return l->BlankLine && l->SubConnectedConflict
        && l->Extras()->ConnectedConflictDtls.ResolvedConflict
        && !l->Extras()->ConnectedConflictDtls.AcceptedConflict;
}

// Starts from an invalid colour and lets later rules overwrite earlier ones, so the order sets the
// priority. The colour returned is still invalid if no rule applied.
QColor SectionLinesSource::textColor(int aRow, int aColumn) const
{
    const TMrgCommon *l = line(aRow);
    if (!l)
        return {};
    const bool greyNumbers = m_look && m_look->greyFirstColumnText;
    QColor colour;
    if (aColumn == 0 && greyNumbers)
        colour = ToQColor(LineNumberTextColour);
    // The range's and SQL statement's texts, and a component item header, are black throughout.
    if (m_section == sRange || m_section == sSQL)
        colour = Qt::black;
    if (m_section == sCompItems && compItemHeader(aRow))
        colour = Qt::black;
    if (m_section == sLogic && !l->BlankLine) {
        const TMrgDataView &op = *l->Logic();
        // The operation's colour starts at column 2, so columns 0 and 1 keep theirs. The green for
        // a break level of K has no such limit and also replaces the grey of column 0.
        if (op.OpType != otNone && aColumn >= 2) {
            if (QColor c = operationColour(op); c.isValid())
                colour = c;
        } else if (op.OpType == otNone && op.Break_Level == QLatin1String("K")) {
            colour = ToQColor(0x00008000);
        }
        // Tested after the operation colours, so a disabled operation is grey in each column
        // whatever its type.
        if (op.DisabledOperation)
            colour = ToQColor(0x00808080);
    } else if (m_section == sDataView && !l->BlankLine && aColumn >= 1) {
        // Link and declare lines are black. References are left out of the operation colours here,
        // although the logic section uses theirs.
        const TMrgDataView &op = *l->DataView();
        if (op.OpType == otLink || op.OpType == otEndLink || op.OpType == otDeclare)
            colour = Qt::black;
        else if (QColor c = operationColour(op); c.isValid() && op.OpType != otReference)
            colour = c;
        // Must follow the operation colours: it turns column 1 of a Select, where the variable
        // letters stand, grey again.
        if (aColumn == 1 && op.OpType == otSelect)
            colour = ToQColor(0x00808080);
    } else if (m_section == sDataSources && l->DS()->IsInnerDataSource) {
        colour = ToQColor(0x00808080);
    }
    return colour;
}

bool SectionLinesSource::compItemHeader(int aRow) const
{
    // The source branch's line decides for all four panes.
    const MrgLines *left = sideLines(msLeft);
    // Rows are paired by index, so the left line at this index speaks for the row in each pane.
    // Without such a line the row is no header.
    return left && aRow >= 0 && aRow < int(left->size())
        && (*left)[std::size_t(aRow)].CompItem()->Header;
}

bool SectionLinesSource::bold(int aRow, int aColumn) const
{
    // Answered before the filler test, so a header row is bold even in a pane where its line is a
    // filler.
    if (m_section == sCompItems)
        return compItemHeader(aRow);
    const TMrgCommon *l = line(aRow);
    if (!l || l->BlankLine)
        return false;
    switch (m_section) {
    case sLogic:
        // A logic-unit header (no operation) stands out from its operations.
        return aColumn != 0 && l->Logic()->Operation_ID == 0;
    // Bold from column 1 on for lines without an operation and for link, end-link and declare
    // lines; column 0 stays normal.
    case sDataView: {
        const TMrgDataView &op = *l->DataView();
        return (aColumn != 0 && op.Operation_ID == 0)
            || (aColumn >= 1
                && (op.OpType == otLink || op.OpType == otEndLink || op.OpType == otDeclare));
    }
    case sDataSources:
        return l->DS()->HeaderLine;
    case sRange:
        return aColumn == 0 && l->Level == 0;
    case sSQL:
        // The two upper levels, 0 and 1, are bold; the lines below them are normal.
        return l->Level < 2;
    case sCompItems:
        return compItemHeader(aRow);
    case sProjProps:
        return l->ProjProps()->IsHeaderLine;
    default:
        return false;
    }
}

} // namespace merge_views::ui
