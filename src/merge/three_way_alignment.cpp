/*
 * Puts the lines of two branches and their ancestor on shared rows and decides for each row which
 * side changed it. AlignThreeSides inserts fillers until an index means the same row in all three
 * arrays; the two marking functions then store their verdict in the ancestor line's ChangeSide and
 * in the mode marks. MarkMovedLines and ResolveExpressionMoveConflicts correct rows where one
 * FlowISN stands at different indexes. The arrays are edited in place, so later steps depend on
 * the marks and row order left by earlier ones. The last functions prepare form property, data
 * source and SQL argument lines.
 */
#include "merge/three_way_alignment.h"

#include "merge/merge_lines.h"
#include "merge/merge_store.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>
#include <unordered_map>
#include <vector>

namespace merge {

namespace {

bool atEndOrFiller(const MrgLines &aLines, int aIndex)
{
    return !exists(aLines, aIndex) || aLines[aIndex].BlankLine;
}

TMrgCommon fillerWithSide(TChangeSide aSide)
{
    TMrgCommon line = MakeFillerLine();
    line.ChangeSide = aSide;
    return line;
}

// The mark and its displayed copy are set together so that they cannot drift apart.
void setBothMarks(TMrgCommon &aLine, const QString &aMark)
{
    aLine.vMode = aMark;
    aLine.vMode_toShow = aMark;
}

} // namespace

TMrgCommon MakeFillerLine()
{
    TMrgCommon line;
    line.BlankLine = true;
    return line;
}

// Keeps the order of the real lines. Fillers matter to AlignThreeSides, whose walk can end on one,
// so a list that already holds some can be stripped here first.
MrgLines NonBlankLines(const MrgLines &aLines)
{
    MrgLines result;
    result.rows().reserve(aLines.size());
    for (const TMrgCommon &line : aLines)
        if (!line.BlankLine)
            result.rows().push_back(line);
    return result;
}

// Lengths 2, 5 and 3 all become 5. The lines added are default-constructed ones, not the result of
// MakeFillerLine.
void PadToSameLength(MrgLines &aA, MrgLines &aB, MrgLines &aC)
{
    const std::size_t longest = std::max({ aA.size(), aB.size(), aC.size() });
    aA.rows().resize(longest);
    aB.rows().resize(longest);
    aC.rows().resize(longest);
}

// Additions get rows of their own and the remaining lines are paired in order. Example: Left is p,
// q (A), Right is p, r (A), Base is p. Row 0 matches p on all sides, row 1 holds r with fillers on
// Left and Base, and row 2 holds q with fillers on Right and Base. With aPositional the marks are
// ignored and each row takes the next line of every side.
void AlignThreeSides(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase, bool aPositional,
                     TSection aSection)
{
    // The loops below produce at least one row, so three empty lists would otherwise come back
    // with a row of fillers.
    if (aLeft.empty() && aRight.empty() && aBase.empty())
        return;
    const QString added = QStringLiteral("A");
    enum class Row { BothAdded, RightAdded, LeftAdded, Matched };
    // Which row the walk writes at these read positions.
    const auto rowAt = [&](int i, int j) {
        const bool hasLeft = exists(aLeft, i);
        const bool hasRight = exists(aRight, j);
        // Must be tested before the single additions, which would split an item added by both
        // branches over two rows. Form tags are excluded, so there two additions with the same key
        // do get separate rows.
        if (!aPositional && hasLeft && hasRight && aLeft[i].vMode == added
            && aRight[j].vMode == added && aLeft[i].FlowISN == aRight[j].FlowISN
            && aLeft[i].MagicComponentID == aRight[j].MagicComponentID
            && aSection != records::sFormTags)
            return Row::BothAdded;
        if (!aPositional && hasRight && aRight[j].vMode == added)
            return Row::RightAdded;
        if (!aPositional && hasLeft && aLeft[i].vMode == added)
            return Row::LeftAdded;
        return Row::Matched;
    };
    // Base moves on only for a matched row, because an added line has no ancestor line to use up.
    // Positions may run past the end of a shorter list; the exists checks turn that into fillers.
    const auto advance = [](Row aRow, int &i, int &j, int &k) {
        if (aRow != Row::RightAdded)
            ++i;
        if (aRow != Row::LeftAdded)
            ++j;
        if (aRow == Row::Matched)
            ++k;
    };
    // The walk ends once every array is past its end or stands on a filler. Base keeps fillers
    // only when a caller passes it unfiltered (the section driver filters it): a Base filler
    // then ends the walk like a Left or Right one, and the lines after it are not aligned.
    const auto walked = [&](int i, int j, int k) {
        return atEndOrFiller(aLeft, i) && atEndOrFiller(aRight, j) && atEndOrFiller(aBase, k);
    };
    // The rows are counted first and the three arrays made at that length: room for every
    // side's lines in each of them, cut to size afterwards, held three to nine times the lines
    // at the merge's busiest moment.
    std::size_t rows = 0;
    // Takes the same steps as the writing loop below, with the end tested after the first row, so
    // the count equals the rows written. A change to one loop belongs in the other too.
    for (int i = 0, j = 0, k = 0;;) {
        advance(rowAt(i, j), i, j, k);
        ++rows;
        if (walked(i, j, k))
            break;
    }
    MrgLines outLeft, outRight, outBase;
    outLeft.rows().reserve(rows);
    outRight.rows().reserve(rows);
    outBase.rows().reserve(rows);
    int i = 0, j = 0, k = 0;
    do {
        const Row row = rowAt(i, j);
        switch (row) {
        case Row::BothAdded:
            outLeft.rows().push_back(aLeft[i]);
            outRight.rows().push_back(aRight[j]);
            outBase.rows().push_back(fillerWithSide(records::csLeft));
            break;
        case Row::RightAdded:
            outLeft.rows().push_back(MakeFillerLine());
            outRight.rows().push_back(aRight[j]);
            outBase.rows().push_back(fillerWithSide(records::csRight));
            break;
        case Row::LeftAdded: {
            outLeft.rows().push_back(aLeft[i]);
            TMrgCommon filler = MakeFillerLine();
            filler.LineBGColor = AddedOnLeftFillerColor;
            outRight.rows().push_back(filler);
            outBase.rows().push_back(fillerWithSide(records::csLeft));
            break;
        }
        case Row::Matched: {
            const bool hasLeft = exists(aLeft, i);
            const bool hasRight = exists(aRight, j);
            outLeft.rows().push_back(hasLeft ? aLeft[i] : MakeFillerLine());
            outRight.rows().push_back(hasRight ? aRight[j] : MakeFillerLine());
            TMrgCommon base = exists(aBase, k) ? aBase[k] : MakeFillerLine();
            // A filler already present in a branch's list marks the row as that branch's change; a
            // line missing past the end does not. The target is tested second, so csRight stands
            // when both are fillers.
            if (hasLeft && aLeft[i].BlankLine)
                base.ChangeSide = records::csLeft;
            if (hasRight && aRight[j].BlankLine)
                base.ChangeSide = records::csRight;
            outBase.rows().push_back(std::move(base));
            break;
        }
        }
        advance(row, i, j, k);
    } while (!walked(i, j, k));
    aLeft = std::move(outLeft);
    aRight = std::move(outRight);
    aBase = std::move(outBase);
}

// The answer depends on the parent row and the side, not on the single line, so it is looked up
// once per side and stamped on all of that side's lines.
void SetParentBlankFlags(TSection aSection, int aRow, MrgLines &aLeft, MrgLines &aRight,
                         MrgLines &aBase)
{
    const bool left = IsParentDataSourceLineBlank(aRow, aSection, records::msLeft);
    const bool right = IsParentDataSourceLineBlank(aRow, aSection, records::msRight);
    const bool base = IsParentDataSourceLineBlank(aRow, aSection, records::msBase);
    for (TMrgCommon &line : aLeft)
        line.ParentBlankLine = left;
    for (TMrgCommon &line : aRight)
        line.ParentBlankLine = right;
    for (TMrgCommon &line : aBase)
        line.ParentBlankLine = base;
}

void ClearConnectedStates(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase)
{
    for (MrgLines *lines : { &aBase, &aLeft, &aRight })
        for (TMrgCommon &line : *lines)
            ClearConnectedState(line);
}

// Returns true when any row has a change side, not just when there is a conflict. A conflict
// writes to all three lines at the index without a further check, so the arrays must have been
// brought to one length beforehand.
bool MarkConflicts(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase, TSection aSection,
                   const CompItemDiffer &aCompItemsDiffer)
{
    // The section's own rule, read from the marks of the lines on each row.
    SectionRow section = SectionRowOf(aSection);
    section.Marks = BranchMarks::SideLines;
    const QString conflict = QStringLiteral("CC");
    bool any = false;
    for (int i = 0; i < length(aBase); ++i) {
        if (!exists(aLeft, i) && !exists(aRight, i))
            continue;
        const ThreeWayCase decided
            = DecideThreeWayCase(section, aLeft, aRight, aBase, i, aCompItemsDiffer);
        const TChangeSide side = ChangeSideOf(decided);
        // Written even when it is csNone, so a side left by AlignThreeSides does not outlive the
        // decision made here.
        aBase[i].ChangeSide = side;
        if (IsConflictCase(decided)) {
            setBothMarks(aLeft[i], conflict);
            setBothMarks(aRight[i], conflict);
            setBothMarks(aBase[i], conflict);
        }
        if (side != records::csNone)
            any = true;
    }
    return any;
}

// Unlike MarkConflicts, a row on which nothing was decided keeps its earlier ChangeSide and marks,
// and branch arrays shorter than Base are tolerated.
bool MarkConflictsBySideCompare(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase,
                                TSection aSection)
{
    // The section's own rule, read from the ancestor lines' comparison marks.
    SectionRow section = SectionRowOf(aSection);
    section.Marks = BranchMarks::SideCompare;
    const QString changed = QStringLiteral("C");
    const QString conflict = QStringLiteral("CC");
    // The ancestor line is always marked C, while the branch's line takes its own comparison mark.
    // A line the source added thus shows A on Left and C on Base.
    const auto takeSide = [&](int i, TChangeSide aSide) {
        TMrgCommon &base = aBase[i];
        base.ChangeSide = aSide;
        setBothMarks(base, changed);
        MrgLines &side = aSide == records::csLeft ? aLeft : aRight;
        if (exists(side, i)) {
            const QString mark = aSide == records::csLeft ? side[i].LeftSideCompare.vMode
                                                          : side[i].RightSideCompare.vMode;
            setBothMarks(side[i], mark);
        }
    };
    const auto markConflict = [&](int i) {
        TMrgCommon &base = aBase[i];
        base.Conflict = true;
        base.ChangeSide = records::csBoth;
        setBothMarks(base, conflict);
        // Normally a conflict row stops being a filler on the ancestor side; sections whose rule
        // keeps the filler leave BlankLine as it was.
        if (!section.ConflictKeepsFillerBase)
            base.BlankLine = false;
        for (MrgLines *side : { &aLeft, &aRight }) {
            if (exists(*side, i)) {
                (*side)[i].Conflict = true;
                setBothMarks((*side)[i], conflict);
            }
        }
    };
    bool any = false;
    for (int i = 0; i < length(aBase); ++i) {
        const ThreeWayCase decided = DecideThreeWayCase(section, aLeft, aRight, aBase, i);
        const TChangeSide side = ChangeSideOf(decided);
        if (IsConflictCase(decided))
            markConflict(i);
        else if (side == records::csLeft || side == records::csRight)
            takeSide(i, side);
        else
            continue;
        any = true;
    }
    return any;
}

// Compares the serialized elements, since comparing the node handles would not compare content.
// The same attributes in another order count as different, and a line without a node never equals
// another.
bool SameElementText(const TMrgCommon &aA, const TMrgCommon &aB)
{
    if (!aA.XMLNode || !aB.XMLNode)
        return false;
    std::ostringstream a;
    std::ostringstream b;
    aA.XMLNode.print(a, "", pugi::format_raw);
    aB.XMLNode.print(b, "", pugi::format_raw);
    return a.str() == b.str();
}

namespace {

// Both branches added an item under one key, each at its own row (row i the source branch's,
// row j the target branch's). Not a moved item: swapping the two rows' sides would make each
// row take the other branch's filler and drop both additions. The same element twice stays
// once, at the source branch's row; two different ones are a conflict on both rows.
void decideAdditionsOnTwoRows(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase, int i, int j)
{
    const QString conflict = QStringLiteral("CC");
    // The flag on the target's line also keeps MarkMovedLines from pairing that line again with a
    // later source row.
    aLeft[i].ConnectedLine = true;
    aRight[j].ConnectedLine = true;
    // Dropping the duplicate is possible only if the source has no real line at row j; otherwise
    // the pair goes on to the conflict below.
    if (SameElementText(aLeft[i], aRight[j]) && atEndOrFiller(aLeft, j)) {
        // Row j now takes the source side, which is a filler there, so the target's copy is not
        // added a second time. Row i still brings in the source's copy.
        if (exists(aBase, j) && aBase[j].ChangeSide == records::csRight)
            aBase[j].ChangeSide = records::csLeft;
        return;
    }
    // BlankLine stays untouched on the ancestor lines, and IsContestedAddition relies on that to
    // recognize these rows.
    for (int b : { i, j }) {
        if (!exists(aBase, b))
            continue;
        TMrgCommon &base = aBase[b];
        base.Conflict = true;
        base.ChangeSide = records::csBoth;
        setBothMarks(base, conflict);
    }
    for (TMrgCommon *side : { &aLeft[i], &aRight[j] }) {
        side->Conflict = true;
        setBothMarks(*side, conflict);
    }
}

} // namespace

// Recognizes a conflict row where exactly one branch has a line and the ancestor has none, as
// decideAdditionsOnTwoRows leaves them. Rows of moved items do not qualify, because MarkMovedLines
// clears the ancestor's BlankLine.
bool IsContestedAddition(const MrgLines &aLeft, const MrgLines &aRight, const MrgLines &aBase,
                         int aRow)
{
    return exists(aBase, aRow) && aBase[aRow].BlankLine && aBase[aRow].Conflict
        && aBase[aRow].ChangeSide == records::csBoth && exists(aLeft, aRow) && exists(aRight, aRow)
        && aLeft[aRow].BlankLine != aRight[aRow].BlankLine;
}

namespace {

// The rows of aLines under each item key (in row order). The keys do not change while the
// moved lines are marked, so looking a key up replaces a scan of every row per row.
std::unordered_map<int, std::vector<int>> rowsByFlowIsn(const MrgLines &aLines)
{
    // Lines without a positive FlowISN are left out, so they are never paired by key. Row numbers
    // are ascending under each key, which makes the first entry the topmost row.
    std::unordered_map<int, std::vector<int>> rows;
    for (int j = 0; j < length(aLines); ++j)
        if (aLines[j].FlowISN > 0)
            rows[aLines[j].FlowISN].push_back(j);
    return rows;
}

} // namespace

// Pairs marked lines with one key on different rows. Example: item 7 is at row 2 on Left and row 5
// on Right. Both lines become connected, and the ancestor lines at rows 2 and 5 lose their mark
// and filler state and have their sides swapped. Since ChangeSide is swapped, it must already be
// set when this runs.
void MarkMovedLines(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase)
{
    const QString added = QStringLiteral("A");
    const std::unordered_map<int, std::vector<int>> rightRows = rowsByFlowIsn(aRight);
    for (int i = 0; i < length(aLeft); ++i) {
        if (aLeft[i].FlowISN <= 0)
            continue;
        const auto same = rightRows.find(aLeft[i].FlowISN);
        if (same == rightRows.end())
            continue;
        for (const int j : same->second) {
            // Equal indexes mean the item did not move, an empty mark means the line did not
            // change, and a connected target line already belongs to an earlier pair.
            if (j == i || aLeft[i].vMode.isEmpty() || aRight[j].vMode.isEmpty()
                || aRight[j].ConnectedLine)
                continue;
            if (aLeft[i].vMode == added && aRight[j].vMode == added) {
                decideAdditionsOnTwoRows(aLeft, aRight, aBase, i, j);
                continue;
            }
            aLeft[i].ConnectedLine = true;
            aRight[j].ConnectedLine = true;
            for (int b : { i, j }) {
                if (!exists(aBase, b))
                    continue;
                TMrgCommon &base = aBase[b];
                base.ConnectedLine = true;
                base.vMode.clear();
                base.BlankLine = false;
                if (base.ChangeSide != records::csNone)
                    base.ChangeSide = SwapSideValue(base.ChangeSide);
            }
        }
    }
}

// Reduces one conflict shown on two rows to one. Example: item 4 is in conflict at Left row 1 and
// Right row 3. The ancestor line at row 3 becomes a filler that takes the source side, and the
// target line there loses its marks, while row 1 is untouched and stays the conflict to be
// decided.
void ResolveExpressionMoveConflicts(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase)
{
    const QString conflict = QStringLiteral("CC");
    const std::unordered_map<int, std::vector<int>> rightRows = rowsByFlowIsn(aRight);
    for (int i = 0; i < length(aLeft); ++i) {
        if (aLeft[i].FlowISN <= 0 || aLeft[i].vMode != conflict)
            continue;
        const auto same = rightRows.find(aLeft[i].FlowISN);
        // Only the topmost target row with the key is considered. If that is the row itself,
        // nothing is changed, even when the key occurs again further down.
        const int x = same == rightRows.end() ? -1 : same->second.front();
        if (x < 0 || x == i || aRight[x].vMode != conflict)
            continue;
        if (exists(aBase, x)) {
            aBase[x].BlankLine = true;
            aBase[x].ChangeSide = records::csLeft;
        }
        aRight[x].vMode.clear();
        aRight[x].vMode_toShow.clear();
    }
}

// A positive number, -1 or any text that is not an integer counts, and so does a positive
// Expression whatever the value. Without an expression "12", "-1" and "abc" give true, while "0",
// "-2" and an empty value give false. A number too large for int fails to convert and is treated
// as text.
bool IsMeaningfulFormProperty(const TMrgCommon &aLine)
{
    const QString &value = aLine.FormProperty()->PropValue;
    bool ok = false;
    const int number = value.toInt(&ok);
    if ((ok ? number : 0) > 0)
        return true;
    if (aLine.FormProperty()->Expression > 0)
        return true;
    return !value.isEmpty() && (!ok || number == -1);
}

// Without a heading the result is the length, one past the last line, so it must not be used as an
// index unchecked.
int FirstHeaderLineIndex(const MrgLines &aLines)
{
    for (int i = 0; i < length(aLines); ++i)
        if (aLines[i].DS()->HeaderLine)
            return i;
    return length(aLines);
}

// Moves the headings down to the lowest heading row of the three sides. With headings at 2, 4 and
// 3, the shared row is 4: Left copies its heading from 2 to 4 and Base from 3 to 4, while Right
// stays. A side without a heading counts with its length and can therefore set the shared row.
void AlignDataSourceHeaderLines(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase)
{
    const int t = std::max(
        { FirstHeaderLineIndex(aLeft), FirstHeaderLineIndex(aRight), FirstHeaderLineIndex(aBase) });
    for (MrgLines *lines : { &aLeft, &aRight, &aBase }) {
        const int h = FirstHeaderLineIndex(*lines);
        if (h >= t)
            continue;
        // An array shorter than the heading row is lengthened to reach it, so the heading still
        // lands on the shared row instead of being dropped.
        if (length(*lines) <= t)
            lines->rows().resize(t + 1);
        (*lines)[t] = (*lines)[h];
        // Starts at the old heading itself, because the copy above left it in place and the array
        // would otherwise have two. The rows passed over become ordinary lines without text.
        for (int r = h; r < t; ++r) {
            TMrgCommon &line = (*lines)[r];
            line.Display_Text.clear();
            line.BlankLine = false;
            if (line.DS().isAllocated())
                line.DS().edit().HeaderLine = false;
        }
    }
}

// Remembers the last header seen and gives the untyped lines after it that header's kind. Input
// header, none, none, output header, none becomes input header, two input arguments, output
// header, one output argument. A return code line ends the run, so untyped lines after it stay as
// they are.
void NormalizeSQLArgumentLines(MrgLines &aLines, int aLevel)
{
    using namespace records;
    TDirectSQLItem current = sqNone;
    for (TMrgCommon &line : aLines) {
        const TDirectSQLItem k = line.SQL()->ArgumentType;
        if (k == sqRetCode || k == sqInputArgHeader || k == sqOutputArgHeader)
            current = k;
        if (current == sqInputArgHeader && k == sqNone)
            line.SQL().edit().ArgumentType = sqInputArg;
        else if (current == sqOutputArgHeader && k == sqNone)
            line.SQL().edit().ArgumentType = sqOutputArg;
        // Read again because the type may just have been set; k still holds the old value. Header
        // lines keep their own level.
        const TDirectSQLItem now = line.SQL()->ArgumentType;
        if (now == sqInputArg || now == sqOutputArg || now == sqRetCode)
            line.Level = aLevel;
    }
}

} // namespace merge
