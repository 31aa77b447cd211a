/*
 * Lines up the left branch, the right branch and the common ancestor so that row i of each array
 * speaks of the same line, with fillers where a side has none. Each branch is first compared with
 * the ancestor, the two pair lists are joined over the ancestor's lines, and RealignThreeWay turns
 * the joined rows into three equally long arrays with marks for added, deleted, changed and
 * conflicting lines. Logic units take two passes: their headers are realigned first, then the body
 * of each unit on its own, and the results are strung together at shared start rows. SQL arguments
 * are lifted out of their block, aligned by kind and put back behind their heading. The marks
 * travel in the line records themselves, so the order of the comparisons and of the marking steps
 * matters.
 */
#include "merge/realignment.h"

#include "compare/item_list_diff.h"
#include "compare/task_logic_comparison.h"
#include "merge/merge_lines.h"
#include "merge/three_way_alignment.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <unordered_map>
#include <vector>

namespace merge {

namespace {

using records::TDirectSQLItem;

// A joined row names a line index for each side, and the index of a side without that line fails
// the exists test; the filler keeps the row present on that side.
TMrgCommon lineOrFiller(const MrgLines &aLines, int aIndex)
{
    return exists(aLines, aIndex) ? aLines[aIndex] : MakeFillerLine();
}

// Meant for the two argument kinds alone: whatever is not sqInputArg is answered with the output
// heading.
TDirectSQLItem headerKindOf(TDirectSQLItem aKind)
{
    return aKind == records::sqInputArg ? records::sqInputArgHeader : records::sqOutputArgHeader;
}

// Every line replaced by a new filler; aMark sets the marks the rule asks for on it.
template<typename Mark> void turnIntoFillers(MrgLines &aLines, Mark aMark)
{
    // The mark is set after the replacement, since assigning the filler wipes what the line
    // carried before. The array keeps its length, so callers pad first and fill afterwards.
    for (TMrgCommon &line : aLines) {
        line = MakeFillerLine();
        aMark(line);
    }
}

} // namespace

// Compares one branch with the ancestor and returns the pairs, the ancestor in the Base column and
// the branch in the Source column (side 1) or the Target column (any other side). Both arrays are
// passed as modifiable rows because the comparison leaves its marks on the lines; RealignThreeWay
// reads those marks later, so the arrays must not be swapped for copies here.
std::vector<ThreeWayRow> CompareWithAncestor(TSection aSection, MrgLines &aBase, MrgLines &aBranch,
                                             bool aLogicHeaders, int aBranchSide,
                                             const foundation::CompareOptions &aOptions)
{
    foundation::TComparedLines pairs;
    // The ancestor's and the branch's items are read where they are loaded.
    compare::CompareHandlers(
        aSection, aBase.rows(), aBranch.rows(), pairs, foundation::ComparedColumnBase,
        aBranchSide == 1 ? foundation::ComparedColumnSource : foundation::ComparedColumnTarget,
        aLogicHeaders, aOptions,
        { model::SideInSlot(BaseProjectSlot),
          model::SideInSlot(aBranchSide == 1 ? LeftProjectSlot : RightProjectSlot) });
    return { pairs.begin(), pairs.end() };
}

namespace {

// Joins two pair lists by a key diff alone. JoinAncestorComparisons uses it for the additions
// between two ancestor lines, and for the whole lists only when the two disagree about the
// ancestor lines.
std::vector<ThreeWayRow> joinByKeys(const std::vector<ThreeWayRow> &aPairsLeft,
                                    const std::vector<ThreeWayRow> &aPairsRight)
{
    const foundation::TComparedLines first(aPairsLeft.begin(), aPairsLeft.end());
    const foundation::TComparedLines second(aPairsRight.begin(), aPairsRight.end());
    foundation::TComparedLines rows;
    compare::DiffItemLists(first, second, rows, foundation::ComparedColumnBase,
                           foundation::ComparedColumnSource, foundation::ComparedColumnBase,
                           foundation::ComparedColumnTarget);
    return { rows.begin(), rows.end() };
}

// A pair list cut at its ancestor lines: Additions[k] holds the branch's additions before the
// k-th ancestor line, the last run those after the last ancestor line.
struct AncestorRuns
{
    std::vector<ThreeWayRow> Ancestors;
    std::vector<std::vector<ThreeWayRow>> Additions { 1 };
};

// Additions starts with one empty run and gains another after each ancestor line, so it is always
// one longer than Ancestors. For the pairs added, common, deleted, added the result is two
// ancestor lines and the runs of 1, 0 and 1 additions. A line the branch deleted still counts as
// an ancestor line, because it holds a place in the ancestor's order.
AncestorRuns cutAtAncestorLines(const std::vector<ThreeWayRow> &aPairs)
{
    AncestorRuns runs;
    for (const ThreeWayRow &row : aPairs) {
        if (row.Mode == foundation::dmOnlyDoc2) {
            runs.Additions.back().push_back(row);
        } else if (row.Mode == foundation::dmOnlyDoc1 || row.Mode == foundation::dmBothDocuments) {
            runs.Ancestors.push_back(row);
            runs.Additions.emplace_back();
        }
    }
    return runs;
}

// Checks that both cuts have the same ancestor lines in the same order, by index and by line
// value. Only then do the two cuts have equally many runs, and only then may one k index both of
// them.
bool sameAncestorLines(const AncestorRuns &aLeft, const AncestorRuns &aRight)
{
    return std::equal(aLeft.Ancestors.begin(), aLeft.Ancestors.end(), aRight.Ancestors.begin(),
                      aRight.Ancestors.end(), [](const ThreeWayRow &a, const ThreeWayRow &b) {
                          return a.BaseLineIdx == b.BaseLineIdx && a.BaseLine == b.BaseLine;
                      });
}

} // namespace

// Joins the two ancestor comparisons into rows that name a line of all three sides. The ancestor
// lines act as fixed posts, and key matching happens only within the gap between two posts.
std::vector<ThreeWayRow> JoinAncestorComparisons(const std::vector<ThreeWayRow> &aPairsLeft,
                                                 const std::vector<ThreeWayRow> &aPairsRight)
{
    // Both comparisons hold every ancestor line once, in the ancestor's order. A diff over all
    // keys at once may pair two additions that share a key (both branches gave a new line the
    // same ISN) across an ancestor line, and so put that ancestor line on two rows, each
    // deleted by one branch. The ancestor lines are therefore fixed rows, and only the
    // additions between the same two of them are joined by their keys.
    const AncestorRuns left = cutAtAncestorLines(aPairsLeft);
    const AncestorRuns right = cutAtAncestorLines(aPairsRight);
    if (!sameAncestorLines(left, right))
        return joinByKeys(aPairsLeft, aPairsRight);
    std::vector<ThreeWayRow> rows;
    rows.reserve(aPairsLeft.size() + aPairsRight.size());
    // With two ancestor lines k runs over 0, 1 and 2: run 0, ancestor 0, run 1, ancestor 1, run 2.
    // The last run has no ancestor line behind it, hence the break before the ancestor is read.
    for (std::size_t k = 0; k < left.Additions.size(); ++k) {
        if (!left.Additions[k].empty() || !right.Additions[k].empty()) {
            const std::vector<ThreeWayRow> joined
                = joinByKeys(left.Additions[k], right.Additions[k]);
            rows.insert(rows.end(), joined.begin(), joined.end());
        }
        if (k == left.Ancestors.size())
            break;
        // The ancestor's columns come from the second list, as in a joined common line.
        ThreeWayRow row = right.Ancestors[k];
        // The mode is set to common even where a branch deleted the line. RealignThreeWay does not
        // read it: it decides presence from the line indexes, which are kept as each comparison
        // gave them.
        row.Mode = foundation::dmBothDocuments;
        row.SourceLineIdx = left.Ancestors[k].SourceLineIdx;
        row.SourceLine = left.Ancestors[k].SourceLine;
        rows.push_back(row);
    }
    return rows;
}

// Tells whether two lines that both branches added differ, by running the ordinary comparison on
// one line against one line and looking for a mark on either.
bool AddedLinesDiffer(TSection aSection, const TMrgCommon &aLeft, const TMrgCommon &aRight,
                      const foundation::CompareOptions &aOptions)
{
    // Copies, because the comparison writes marks into the lines it is given and the caller's
    // lines must keep theirs.
    std::vector<TMrgCommon> left { aLeft };
    std::vector<TMrgCommon> right { aRight };
    // The marks of the comparisons against the ancestor ("A") must not count as a difference.
    left[0].vMode.clear();
    right[0].vMode.clear();
    foundation::TComparedLines pairs;
    compare::CompareHandlers(
        aSection, left, right, pairs, foundation::ComparedColumnSource,
        foundation::ComparedColumnTarget, true, aOptions,
        { model::SideInSlot(LeftProjectSlot), model::SideInSlot(RightProjectSlot) });
    return !left[0].vMode.isEmpty() || !right[0].vMode.isEmpty();
}

namespace {

// Lines both branches added to a unit's body under one key (the line's ISN). Two of them on one
// row are one line only when they are alike; a key each branch added at another place would
// stand twice in the task. Taking one branch's line, or both under one key, would lose or
// double a line without telling: such rows are marked "CC" on the Base line, which the conflict
// marking turns into conflicts for the user to decide.
void markAdditionsUnderOneKey(const ThreeWayComparer &aComparer,
                              const std::vector<ThreeWayRow> &aRows, const MrgLines &aLeft,
                              const MrgLines &aRight, const MrgLines &aBase, MrgLines &aOutBase)
{
    // The mark must differ from the plain "C": the change pass in RealignThreeWay handles "C" rows
    // and passes over these, so the conflict set here survives it.
    const QString conflict = QStringLiteral("CC");
    std::vector<int> sameRow;
    std::map<int, std::vector<int>> leftOnly;
    std::map<int, std::vector<int>> rightOnly;
    for (int i = 0; i < static_cast<int>(aRows.size()); ++i) {
        const ThreeWayRow &row = aRows[std::size_t(i)];
        const bool l = exists(aLeft, row.SourceLineIdx);
        const bool r = exists(aRight, row.TargetLineIdx);
        if (exists(aBase, row.BaseLineIdx))
            continue;
        // Rows with an ancestor line were skipped above, so what remains are additions. Those
        // sharing a row are checked for equality further down; those standing alone are collected
        // by FlowISN, and a FlowISN of 0 or less is no key and is left out.
        if (l && r)
            sameRow.push_back(i);
        else if (l && aLeft[row.SourceLineIdx].FlowISN > 0)
            leftOnly[aLeft[row.SourceLineIdx].FlowISN].push_back(i);
        else if (r && aRight[row.TargetLineIdx].FlowISN > 0)
            rightOnly[aRight[row.TargetLineIdx].FlowISN].push_back(i);
    }
    // Finds keys that each branch added on a row of its own. If the left branch added key 7 on row
    // 2 and the right branch added key 7 on row 5, both rows 2 and 5 are marked, so neither is
    // taken over silently.
    for (const auto &[key, rowsLeft] : leftOnly) {
        const auto other = rightOnly.find(key);
        if (other == rightOnly.end())
            continue;
        for (int i : rowsLeft)
            aOutBase[i].vMode = conflict;
        for (int i : other->second)
            aOutBase[i].vMode = conflict;
    }
    for (int i : sameRow) {
        const ThreeWayRow &row = aRows[std::size_t(i)];
        // Without a comparison function for added lines, likeness cannot be shown, so every shared
        // row counts as a conflict.
        if (!aComparer.addedLinesDiffer
            || aComparer.addedLinesDiffer(records::sLogic, aLeft[row.SourceLineIdx],
                                          aRight[row.TargetLineIdx], aComparer.Options))
            aOutBase[i].vMode = conflict;
    }
}

} // namespace

// Realigns the three arrays in place and reports whether any mark was set. The input arrays are
// compared and marked, then copied row by row into new arrays, on which the remaining marks are
// worked out.
RealignOutcome RealignThreeWay(const ThreeWayComparer &aComparer, TSection aSection,
                               MrgLines &aLeft, MrgLines &aRight, bool aLogicHeaders,
                               MrgLines &aBase)
{
    // Reports failure before anything is touched; both functions are needed for a result. The
    // function for added lines is optional.
    if (!aComparer.compareHandlers || !aComparer.diffItemLists)
        return { false, true };
    const auto pairsLeft
        = aComparer.compareHandlers(aSection, aBase, aLeft, aLogicHeaders, 1, aComparer.Options);
    // The comparison against the target branch marks the ancestor's lines anew: an ancestor line
    // the source branch changed and the target branch deleted would lose its "changed" mark, and
    // with it the source branch's change. What the first comparison marked is kept here.
    std::vector<bool> changedBySource(aBase.size());
    // Must run between the two comparisons: it reads the marks of the first, which the second
    // replaces. It is indexed by the ancestor's lines as passed in, not by the aligned rows.
    for (std::size_t k = 0; k < aBase.size(); ++k)
        changedBySource[k] = aBase[k].vMode == QLatin1String("C");
    const auto pairsRight
        = aComparer.compareHandlers(aSection, aBase, aRight, aLogicHeaders, 2, aComparer.Options);
    const std::vector<ThreeWayRow> rows = aComparer.diffItemLists(pairsLeft, pairsRight);

    MrgLines left, right, base;
    left.rows().reserve(rows.size());
    right.rows().reserve(rows.size());
    base.rows().reserve(rows.size());
    // One line goes to each side per row, so the three arrays come out equally long whatever was
    // added or deleted.
    for (const ThreeWayRow &row : rows) {
        left.rows().push_back(lineOrFiller(aLeft, row.SourceLineIdx));
        base.rows().push_back(lineOrFiller(aBase, row.BaseLineIdx));
        right.rows().push_back(lineOrFiller(aRight, row.TargetLineIdx));
    }
    const QString added = QStringLiteral("A");
    const QString changed = QStringLiteral("C");
    const QString deleted = QStringLiteral("D");
    // Marks each row by which sides have a line. Ancestor present and left missing gives "D" on
    // the left relation; ancestor missing and right present gives "A" on the right one; a line all
    // three have gets nothing here. Presence is tested on the input arrays, since the aligned ones
    // hold a filler in the empty places.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const bool l = exists(aLeft, rows[i].SourceLineIdx);
        const bool b = exists(aBase, rows[i].BaseLineIdx);
        const bool r = exists(aRight, rows[i].TargetLineIdx);
        TMrgCommon &bl = base[i];
        if (!l && b)
            bl.LeftSideCompare.vMode = deleted;
        if (!r && b)
            bl.RightSideCompare.vMode = deleted;
        if (!l && !b && r)
            bl.RightSideCompare.vMode = added;
        if (l && !b && !r)
            bl.LeftSideCompare.vMode = added;
        if (l && !b && r) {
            bl.LeftSideCompare.vMode = added;
            bl.RightSideCompare.vMode = added;
        }
    }
    // Applies to unit bodies only. It needs the input arrays for the row indexes and writes to the
    // aligned Base, so it must come before the inputs are replaced at the end.
    if (aSection == records::sLogic && !aLogicHeaders)
        markAdditionsUnderOneKey(aComparer, rows, aLeft, aRight, aBase, base);
    const int n = length(base);
    if (aLogicHeaders && aSection == records::sLogic) {
        // A header the comparison left unmarked still counts as changed when its Comment differs
        // from the ancestor's.
        for (int i = 0; i < n; ++i) {
            if (exists(left, i) && left[i].vMode.isEmpty()
                && left[i].Logic()->Comment != base[i].Logic()->Comment) {
                left[i].vMode = changed;
                base[i].vMode = changed;
                base[i].ChangeSide = records::csLeft;
            }
            if (exists(right, i) && right[i].vMode.isEmpty()
                && right[i].Logic()->Comment != base[i].Logic()->Comment) {
                right[i].vMode = changed;
                base[i].vMode = changed;
                base[i].ChangeSide = records::csRight;
            }
        }
        // Carries the "C" marks that the comparisons left on the branch headers over to the Base
        // line, so that Base alone tells of every changed header.
        for (int j = 0; j < n; ++j) {
            if (exists(left, j) && left[j].vMode == changed) {
                base[j].vMode = changed;
                base[j].ChangeSide = records::csLeft;
            }
            if (exists(right, j) && right[j].vMode == changed) {
                base[j].vMode = changed;
                base[j].ChangeSide = records::csRight;
            }
        }
    }
    if (!aLogicHeaders && aSection != records::sTasks) {
        for (int i = 0; i < n; ++i) {
            const int k = rows[std::size_t(i)].BaseLineIdx;
            const bool changedInSource = exists(aBase, k) && changedBySource[std::size_t(k)];
            if (base[i].vMode != changed && !changedInSource)
                continue;
            const bool lc = exists(left, i) && left[i].vMode == changed;
            const bool rc = exists(right, i) && right[i].vMode == changed;
            if (lc && rc) {
                base[i].vMode = QStringLiteral("CC");
                base[i].ChangeSide = records::csBoth;
            }
            if (lc) {
                base[i].LeftSideCompare.vMode = changed;
                base[i].ChangeSide = records::csLeft;
            }
            if (rc) {
                base[i].RightSideCompare.vMode = changed;
                base[i].ChangeSide = records::csRight;
            }
        }
    }
    // Each branch line gets its own relation from Base, so a pane can read it without the Base
    // line. Empty marks are not copied, which leaves alone what the branch line brought along.
    for (int i = 0; i < n; ++i) {
        if (!base[i].LeftSideCompare.vMode.isEmpty())
            left[i].LeftSideCompare.vMode = base[i].LeftSideCompare.vMode;
        if (!base[i].RightSideCompare.vMode.isEmpty())
            right[i].RightSideCompare.vMode = base[i].RightSideCompare.vMode;
    }
    // For task rows an addition or deletion is also written as the line's own mark, since the
    // change pass above leaves this section out.
    if (aSection == records::sTasks) {
        for (int i = 0; i < n; ++i) {
            const QString &lm = base[i].LeftSideCompare.vMode;
            const QString &rm = base[i].RightSideCompare.vMode;
            if (lm == added || lm == deleted)
                left[i].vMode = lm;
            if (rm == added || rm == deleted)
                right[i].vMode = rm;
        }
    }
    // Only Base is searched, because every relation mark set above is there as well. The logic
    // unit pass uses the answer to tell a body with differences from one without.
    bool marked = false;
    for (const TMrgCommon &line : base) {
        if (!line.LeftSideCompare.vMode.isEmpty() || !line.RightSideCompare.vMode.isEmpty()
            || !line.vMode.isEmpty() || line.ChangeSide != records::csNone) {
            marked = true;
            break;
        }
    }
    // The inputs are replaced last: until here the row indexes still point into them.
    aLeft = std::move(left);
    aRight = std::move(right);
    aBase = std::move(base);
    return { marked, false };
}

// A header is a line of Level 0 that is not blank. The result is a copy, so realigning the headers
// leaves the full array, from which the bodies are read later, as it was.
MrgLines CollectLogicUnitHeaders(const MrgLines &aLines)
{
    MrgLines headers;
    for (const TMrgCommon &line : aLines)
        if (line.Level == 0 && !line.BlankLine)
            headers.rows().push_back(line);
    return headers;
}

// Returns the rows of a unit's body as first and one past last, without its header. A header on
// row 4 with the next header on row 7 gives 5 and 7.
std::pair<int, int> LogicUnitBodies::bodyRows(const TMrgCommon &aHeader) const
{
    // A header without a FlowISN names no unit, so it has an empty body.
    if (aHeader.FlowISN == 0 || m_lines.empty())
        return { 0, 0 };
    int start = 0;
    const auto found = m_rows.find(aHeader.FlowISN);
    if (found != m_rows.end()) {
        // FlowISN alone may fit several headers; the first one with the same Break_Level is taken.
        for (const int row : found->second) {
            if (m_lines[row].Logic()->Break_Level == aHeader.Logic()->Break_Level) {
                start = row;
                break;
            }
        }
    }
    int end = start + 1;
    // A blank line of Level 0 does not end the body, only a real header or the end of the array
    // does.
    while (end < length(m_lines) && !(m_lines[end].Level == 0 && !m_lines[end].BlankLine))
        ++end;
    return { start + 1, end };
}

// Indexes the Level 0 rows by FlowISN once, so that each body lookup need not search the whole
// array. The rows of one key stay in ascending order, which is what makes the first match in
// bodyRows the topmost.
LogicUnitBodies::LogicUnitBodies(const MrgLines &aLines)
    : m_lines(aLines)
{
    for (int i = 0; i < length(aLines); ++i) {
        if (aLines[i].Level == 0 && aLines[i].FlowISN != 0)
            m_rows[aLines[i].FlowISN].push_back(i);
    }
}

MrgLines LogicUnitBodies::CollectLogicUnitBody(const TMrgCommon &aHeader) const
{
    MrgLines body;
    const auto [first, end] = bodyRows(aHeader);
    for (int k = first; k < end; ++k)
        body.rows().push_back(m_lines[k]);
    return body;
}

// Gives the length without copying the lines, for the caller that needs only the room a Base2 body
// takes.
std::size_t LogicUnitBodies::bodyLength(const TMrgCommon &aHeader) const
{
    const auto [first, end] = bodyRows(aHeader);
    return static_cast<std::size_t>(end - first);
}

// Lengthens the shorter array to the longer one and cuts neither: lengths 3 and 5 both become 5.
// The new lines are default records, not the fillers of MakeFillerLine.
void PadPairToSameLength(MrgLines &aA, MrgLines &aB)
{
    const std::size_t longest = std::max(aA.size(), aB.size());
    aA.rows().resize(longest);
    aB.rows().resize(longest);
}

// An empty array answers false, so a body without lines never counts as wholly marked; callers
// that want it otherwise test for empty themselves.
bool AllLinesHaveMode(const MrgLines &aLines, const QString &aMark)
{
    return !aLines.empty()
        && std::all_of(aLines.begin(), aLines.end(),
                       [&aMark](const TMrgCommon &l) { return l.vMode == aMark; });
}

// False for an empty array too: a unit with no body rows does not pass for one whose rows are all
// fillers.
bool AllLinesBlank(const MrgLines &aLines)
{
    return !aLines.empty() && std::all_of(aLines.begin(), aLines.end(), [](const TMrgCommon &l) {
        return l.BlankLine;
    });
}

// Gives a Base filler for a line both branches added a change side, unless it already has one.
void MarkBothAddedBaseFillers(MrgLines &aBase)
{
    for (TMrgCommon &line : aBase) {
        if (line.BlankLine && line.ChangeSide == records::csNone
            && line.LeftSideCompare.vMode == QLatin1String("A")
            && line.RightSideCompare.vMode == QLatin1String("A"))
            line.ChangeSide = records::csLeft;
    }
}

namespace {

// The realignment of the logic units; Base2 is read for the rows its units take, and realigned
// too only where aBase2Out is given.
bool realignLogicUnits(const ThreeWayComparer &aComparer, MrgLines &aLeft, MrgLines &aRight,
                       MrgLines &aBase, const MrgLines &aBase2, MrgLines *aBase2Out)
{
    // Headers are aligned apart from the bodies, so that a whole unit is matched, added or deleted
    // as one before its lines are compared. A failure here or in a body returns before the
    // caller's arrays are assigned, so they keep their old content.
    MrgLines headersLeft = CollectLogicUnitHeaders(aLeft);
    MrgLines headersRight = CollectLogicUnitHeaders(aRight);
    MrgLines headersBase = CollectLogicUnitHeaders(aBase);
    if (RealignThreeWay(aComparer, records::sLogic, headersLeft, headersRight, true, headersBase)
            .Failed)
        return false;
    MarkBothAddedBaseFillers(headersBase);

    const QString deleted = QStringLiteral("D");
    const QString added = QStringLiteral("A");
    const QString changed = QStringLiteral("C");
    MrgLines outLeft, outRight, outBase, outBase2;
    // Each unit starts at row k of all four arrays: an array whose body was shorter is padded
    // with empty lines up to there. The units' lines are moved in, not copied.
    const auto startUnit = [](MrgLines &aOut, int aAt, const TMrgCommon &aHeader) {
        aOut.rows().resize(static_cast<std::size_t>(aAt));
        aOut.rows().push_back(aHeader);
    };
    const auto appendBody = [](MrgLines &aOut, MrgLines &aBody) {
        std::vector<TMrgCommon> &out = aOut.rows();
        out.insert(out.end(), std::make_move_iterator(aBody.begin()),
                   std::make_move_iterator(aBody.end()));
    };
    const LogicUnitBodies unitsLeft(aLeft);
    const LogicUnitBodies unitsRight(aRight);
    const LogicUnitBodies unitsBase(aBase);
    const LogicUnitBodies unitsBase2(aBase2);
    // The row at which the next unit starts, the same in every output array.
    int k = 0;
    for (int i = 0; i < length(headersBase); ++i) {
        const TMrgCommon headerLeft = lineOrFiller(headersLeft, i);
        const TMrgCommon headerRight = lineOrFiller(headersRight, i);
        const TMrgCommon &headerBase = headersBase[i];
        startUnit(outLeft, k, headerLeft);
        startUnit(outRight, k, headerRight);
        startUnit(outBase, k, headerBase);
        if (aBase2Out)
            startUnit(outBase2, k, headerBase);

        MrgLines bodyLeft = unitsLeft.CollectLogicUnitBody(headerLeft);
        MrgLines bodyRight = unitsRight.CollectLogicUnitBody(headerRight);
        MrgLines bodyBase = unitsBase.CollectLogicUnitBody(headerBase);
        MrgLines bodyBase2 = aBase2Out ? unitsBase2.CollectLogicUnitBody(headerBase) : MrgLines();
        // The length of the Base2 body counts even when Base2 is not realigned, so both public
        // variants give the other three arrays the same rows.
        const std::size_t base2Length
            = aBase2Out ? bodyBase2.size() : unitsBase2.bodyLength(headerBase);

        // These refer to the aligned headers, not to the copies in outBase. Clearing or changing a
        // mark on outBase[k] below therefore does not alter the case being handled.
        const QString &lm = headerBase.LeftSideCompare.vMode;
        const QString &rm = headerBase.RightSideCompare.vMode;
        // Both branches deleted the unit. The bodies are brought to one length in pairs; the third
        // check is needed because lengths 1, 0 and 4 become 1, 1, 4, then 4, 1, 4, and only then
        // 4, 4, 4.
        if (rm == deleted && lm == deleted) {
            if (bodyLeft.size() != bodyRight.size())
                PadPairToSameLength(bodyLeft, bodyRight);
            if (bodyLeft.size() != bodyBase.size())
                PadPairToSameLength(bodyLeft, bodyBase);
            if (bodyRight.size() != bodyBase.size())
                PadPairToSameLength(bodyRight, bodyBase);
            turnIntoFillers(bodyLeft, [&](TMrgCommon &l) {
                l.vMode = deleted;
                l.LeftSideCompare.vMode_To_Base = deleted;
            });
            outBase[k].LeftSideCompare.vMode.clear();
        } else if (lm == added && rm != added) {
            // Only the left branch added the unit: the other two sides get as many fillers as it
            // has lines, and no line comparison is needed. A unit added by the right branch alone,
            // or by both, goes through the realignment below, which marks its lines itself.
            PadPairToSameLength(bodyBase, bodyLeft);
            PadPairToSameLength(bodyRight, bodyLeft);
            turnIntoFillers(bodyBase, [&](TMrgCommon &l) {
                l.LeftSideCompare.vMode = added;
                l.LeftSideCompare.vMode_To_Base = added;
            });
            turnIntoFillers(bodyRight, [](TMrgCommon &) {});
        } else {
            const RealignOutcome body
                = RealignThreeWay(aComparer, records::sLogic, bodyLeft, bodyRight, false, bodyBase);
            if (body.Failed)
                return false;
            if (body.Marked) {
                // One branch deleted the unit while the other changed its body: the header
                // becomes changed on both sides, which the conflict marking turns into a
                // conflict.
                if ((rm == deleted || lm == deleted)
                    && (bodyBase.empty() || !AllLinesHaveMode(bodyBase, deleted))
                    && ((rm != deleted && AllLinesBlank(bodyLeft))
                        || (lm != deleted && AllLinesBlank(bodyRight)))) {
                    // Both relations are set, which also replaces the "D" of the branch that
                    // deleted the unit. Left as a deletion, the header would hide the other
                    // branch's work on the body.
                    outBase[k].vMode = changed;
                    outBase[k].RightSideCompare.vMode = changed;
                    outBase[k].LeftSideCompare.vMode = changed;
                }
            } else if (rm == deleted && lm.isEmpty()) {
                PadPairToSameLength(bodyLeft, bodyRight);
                turnIntoFillers(bodyRight, [&](TMrgCommon &l) {
                    l.vMode = deleted;
                    l.RightSideCompare.vMode_To_Base = deleted;
                });
                outBase[k].RightSideCompare.vMode.clear();
                if (aBase2Out)
                    outBase2[k].RightSideCompare.vMode.clear();
            }
        }
        // With body lengths of 2, 3 and 1 and a Base2 body of 5, the unit takes the header row and
        // 5 more, so k moves on by 6. The shorter bodies are filled up when the next unit starts.
        const std::size_t longest
            = std::max({ bodyLeft.size(), bodyRight.size(), bodyBase.size(), base2Length });
        appendBody(outLeft, bodyLeft);
        appendBody(outRight, bodyRight);
        appendBody(outBase, bodyBase);
        if (aBase2Out)
            appendBody(outBase2, bodyBase2);
        k += 1 + static_cast<int>(longest);
    }
    // No further unit follows to pad the last one, so the arrays are brought to the full length
    // here. Base2 stays empty where it is not asked for.
    for (MrgLines *out : { &outLeft, &outRight, &outBase, &outBase2 })
        out->rows().resize(static_cast<std::size_t>(aBase2Out || out != &outBase2 ? k : 0));
    aLeft = std::move(outLeft);
    aRight = std::move(outRight);
    aBase = std::move(outBase);
    if (aBase2Out)
        *aBase2Out = std::move(outBase2);
    return true;
}

} // namespace

// aBase2 is both source and result here; it is assigned only after the last body was read from it.
bool RealignLogicUnits(const ThreeWayComparer &aComparer, MrgLines &aLeft, MrgLines &aRight,
                       MrgLines &aBase, MrgLines &aBase2)
{
    return realignLogicUnits(aComparer, aLeft, aRight, aBase, aBase2, &aBase2);
}

// For callers that need the rows Base2 would take but not the realigned Base2 itself; aBase2 stays
// unchanged.
bool RealignLogicUnitsKeepingNoBase2(const ThreeWayComparer &aComparer, MrgLines &aLeft,
                                     MrgLines &aRight, MrgLines &aBase, const MrgLines &aBase2)
{
    return realignLogicUnits(aComparer, aLeft, aRight, aBase, aBase2, nullptr);
}

// Copies the lines of exactly one kind in their order. Headings have a kind of their own and are
// not among them.
MrgLines CollectSQLItemLines(const MrgLines &aLines, TDirectSQLItem aKind)
{
    MrgLines result;
    for (const TMrgCommon &line : aLines)
        if (line.SQL()->ArgumentType == aKind)
            result.rows().push_back(line);
    return result;
}

namespace {

bool inBlock(const TMrgCommon &aLine, TDirectSQLItem aKind)
{
    const TDirectSQLItem k = aLine.SQL()->ArgumentType;
    return k <= records::sqRetCodeHeader && (k == aKind || k == headerKindOf(aKind));
}

// Without a block of the kind this is the array's length, so the block is then empty and stands at
// the end.
int blockStart(const MrgLines &aLines, TDirectSQLItem aKind)
{
    for (int i = 0; i < length(aLines); ++i)
        if (inBlock(aLines[i], aKind))
            return i;
    return length(aLines);
}

} // namespace

// One past the block that starts at the first argument or heading of the kind. The block ends at
// the first line of another kind, and later lines of the same kind do not belong to it.
int FindSQLArgumentBlockEnd(const MrgLines &aLines, TDirectSQLItem aKind)
{
    int i = blockStart(aLines, aKind);
    while (i < length(aLines) && inBlock(aLines[i], aKind))
        ++i;
    return i;
}

// Rebuilds the array as the lines before the block, its heading, the aligned arguments and the
// lines after it. A heading with 2 arguments and 3 aligned lines grows by one row. An array
// without the block gets the aligned lines at its end, and an empty aligned list changes nothing.
void ReplaceSQLArgumentBlock(TDirectSQLItem aKind, const MrgLines &aAligned, MrgLines &aLines)
{
    if (aAligned.empty())
        return;
    // The block runs from its first argument or heading line to FindSQLArgumentBlockEnd. The
    // heading stays in front of the aligned arguments, so the argument kinds and levels can be
    // restored from it afterwards and the writer still finds the heading it applies.
    const int start = blockStart(aLines, aKind);
    const int end = FindSQLArgumentBlockEnd(aLines, aKind);
    MrgLines result;
    result.rows().reserve(aLines.size() + aAligned.size());
    for (int i = 0; i < start; ++i)
        result.rows().push_back(aLines[i]);
    for (int i = start; i < end; ++i)
        if (aLines[i].SQL()->ArgumentType == headerKindOf(aKind))
            result.rows().push_back(aLines[i]);
    for (const TMrgCommon &line : aAligned)
        result.rows().push_back(line);
    for (int i = end; i < length(aLines); ++i)
        result.rows().push_back(aLines[i]);
    aLines = result;
}

// Aligns input and output arguments in separate rounds, so that an input argument is never set
// against an output one. Mind the parameter order: Base comes second here but third in
// AlignThreeSides.
void AlignSQLArguments(MrgLines &aLeft, MrgLines &aBase, MrgLines &aRight)
{
    for (TDirectSQLItem kind : { records::sqInputArg, records::sqOutputArg }) {
        MrgLines alignedLeft = CollectSQLItemLines(aLeft, kind);
        MrgLines alignedRight = CollectSQLItemLines(aRight, kind);
        MrgLines alignedBase = CollectSQLItemLines(aBase, kind);
        AlignThreeSides(alignedLeft, alignedRight, alignedBase, false, records::sNA);
        ReplaceSQLArgumentBlock(kind, alignedLeft, aLeft);
        ReplaceSQLArgumentBlock(kind, alignedRight, aRight);
        ReplaceSQLArgumentBlock(kind, alignedBase, aBase);
    }
}

} // namespace merge
