/*
 * Checks a three-way merge from row alignment to the decided Result, treating Left, Right and Base
 * as parallel arrays in which a filler stands for a line that a side lacks. Small builders make
 * lines with only the fields a case reads, the merge functions rewrite the arrays in place, and
 * the outcome is compared as short texts of identities and side numbers. Alignment, result
 * building, realignment and conflict marking are called directly, with a scripted comparison where
 * one has to be injected. The MergeSection tests instead go through the shared merge state, so
 * their arrays must be stored and saved for the task row before the merge runs.
 */
#include "fresh_state.h"
#include "merge/merge_screens.h"
#include "merge/merge_store.h"
#include "merge/realignment.h"
#include "merge/result_lines.h"
#include "merge/section_merge.h"
#include "merge/section_table.h"
#include "merge/three_way_alignment.h"
#include "print_qt.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <map>

using namespace merge;
using namespace records;

namespace {

// A line with an identity and a mark; "-" makes a filler.
TMrgCommon ln(int isn, const char *mode = "", int component = 0)
{
    // The filler mode wins over the other arguments: an identity or component passed with it is
    // dropped, which is why calls write ln(0, "-").
    if (QLatin1String(mode) == QLatin1String("-"))
        return MakeFillerLine();
    TMrgCommon line;
    line.FlowISN = isn;
    line.MagicComponentID = component;
    line.vMode = QString::fromLatin1(mode);
    // Both mark fields start with the same text, so a difference between them after a merge comes
    // from the merge.
    line.vMode_toShow = line.vMode;
    return line;
}

MrgLines arr(std::initializer_list<TMrgCommon> rows)
{
    MrgLines result;
    // List position becomes row index. The tests depend on this, since lines of different sides
    // belong together only by standing at the same index.
    for (const TMrgCommon &r : rows)
        result.rows().push_back(r);
    return result;
}

// One text per row: "isn" or "_" for a filler.
QString show(const MrgLines &lines)
{
    // A filler is recognised by its BlankLine flag and not by a zero identity, so a real line with
    // FlowISN 0 prints as "0" and stays distinguishable from "_".
    QStringList parts;
    for (const TMrgCommon &l : lines)
        parts << (l.BlankLine ? QStringLiteral("_") : QString::number(l.FlowISN));
    return parts.join(' ');
}

// Renders the change sides as numbers: 1 is csLeft, 2 is csRight, 3 is csBoth, and 0 is a row with
// no side marked. Most callers pass Base, because the row's decision is kept there.
QString sides(const MrgLines &lines)
{
    QStringList parts;
    for (const TMrgCommon &l : lines)
        parts << QString::number(l.ChangeSide);
    return parts.join(' ');
}

// Adds nothing to its base fixture; the separate type gives these tests a suite name of their own.
class ThreeWayMerge : public FreshStateTest
{
};

// One input triple with the layout it must end in. The three texts must have equally many entries,
// since alignment leaves the sides parallel, and wantSides is read from Base alone.
struct AlignCase
{
    const char *name;
    MrgLines left, right, base;
    bool positional;
    TSection section;
    QString wantLeft, wantRight, wantBase, wantSides;
};

TEST_F(ThreeWayMerge, AlignThreeSidesRows)
{
    // In "different additions", Left has 5, Right has 6 and Base is empty. Row 0 becomes filler,
    // 6, filler with side 2, and row 1 becomes 5, filler, filler with side 1, so Base grows from
    // no rows to two. An item added by both as the same line needs one row only and is marked 1,
    // not 3.
    const AlignCase cases[] = {
        { "both added same item", arr({ ln(5, "A", 1) }), arr({ ln(5, "A", 1) }), arr({}), false,
          sNA, "5", "5", "_", "1" },
        { "form tags never join additions", arr({ ln(5, "A", 1) }), arr({ ln(5, "A", 1) }), arr({}),
          false, sFormTags, "_ 5", "5 _", "_ _", "2 1" },
        { "different additions: Right first", arr({ ln(5, "A") }), arr({ ln(6, "A") }), arr({}),
          false, sNA, "_ 5", "6 _", "_ _", "2 1" },
        { "both deleted: Right wins", arr({ ln(0, "-") }), arr({ ln(0, "-") }), arr({ ln(9) }),
          false, sNA, "_", "_", "9", "2" },
        { "positional pads the short side", arr({ ln(1), ln(2) }), arr({ ln(3) }), arr({}), true,
          sNA, "1 2", "3 _", "_ _", "0 0" },
        { "unchanged rows in Base order", arr({ ln(1), ln(2, "C") }), arr({ ln(1), ln(2) }),
          arr({ ln(1), ln(2) }), false, sNA, "1 2", "1 2", "1 2", "0 0" },
    };
    for (const AlignCase &c : cases) {
        // Alignment rewrites the arrays it is given, so each case works on clones and the table
        // keeps its inputs as written.
        MrgLines l = c.left.clone(), r = c.right.clone(), b = c.base.clone();
        AlignThreeSides(l, r, b, c.positional, c.section);
        EXPECT_EQ(show(l), c.wantLeft) << c.name;
        EXPECT_EQ(show(r), c.wantRight) << c.name;
        EXPECT_EQ(show(b), c.wantBase) << c.name;
        EXPECT_EQ(sides(b), c.wantSides) << c.name;
    }
    // Same input as the "different additions" case, now for the colours. Left ends as "_ 5" and
    // Right as "6 _", so l[0] and r[1] are the two fillers being looked at.
    MrgLines l = arr({ ln(5, "A") }), r = arr({ ln(6, "A") }), b = arr({});
    AlignThreeSides(l, r, b, false, sNA);
    EXPECT_EQ(l[0].LineBGColor, 0u) << "the Left filler of a Right addition keeps colour 0";
    EXPECT_EQ(r[1].LineBGColor, AddedOnLeftFillerColor);

    // With nothing on any side, alignment must not invent a row.
    MrgLines e1, e2, e3;
    AlignThreeSides(e1, e2, e3, false, sNA);
    EXPECT_TRUE(e1.empty() && e2.empty() && e3.empty());
}

TEST_F(ThreeWayMerge, AlignThreeSidesStopsAtBaseFiller)
{
    // Settled: a filler left in Base ends the walk like a Left or Right filler; the driver
    // filters Base first, so only direct callers meet it.
    MrgLines l = arr({ ln(1) }), r = arr({ ln(1) }), b = arr({ ln(1), ln(0, "-"), ln(2) });
    AlignThreeSides(l, r, b, false, sNA);
    EXPECT_EQ(show(b), "1");
    MrgLines l2 = arr({ ln(1) }), r2 = arr({ ln(1) }),
             b2 = NonBlankLines(arr({ ln(1), ln(0, "-"), ln(2) }));
    AlignThreeSides(l2, r2, b2, false, sNA);
    EXPECT_EQ(show(b2), "1 2");
}

// One row is given to both builders: Left changed the line, Right has a filler, and Base is marked
// csRight. The builders must not be exchanged for one another, because they decide this row in
// opposite ways.
TEST_F(ThreeWayMerge, ResultBuildersDifferOnChangedLineDeletedByRight)
{
    TMrgCommon base = ln(4);
    base.ChangeSide = csRight;
    const MrgLines l = arr({ ln(4, "C") }), r = arr({ ln(0, "-") }), b = arr({ base });
    // The generic builder keeps Left's changed line in spite of the csRight mark, and as the first
    // line that is no filler it gets number 1.
    const MrgLines generic = BuildResultLines(l, r, b, sExpressions);
    ASSERT_EQ(generic.size(), 1u);
    EXPECT_FALSE(generic[0].BlankLine);
    EXPECT_EQ(generic[0].TakeLine, tlLeft);
    EXPECT_EQ(generic[0].Seq, 1);
    // The side comparison builder ends with Right's filler here, so the line is gone from the
    // Result and TakeLine names Right.
    const MrgLines bySide = BuildResultLinesBySideCompare(l, r, b, sLogic);
    EXPECT_TRUE(bySide[0].BlankLine);
    EXPECT_EQ(bySide[0].TakeLine, tlRight);
}

TEST_F(ThreeWayMerge, TheResultBuiltBySideComparisonNumbersItsOwnLines)
{
    // The logic's Result numbers every line that is not a filler, whatever the sides' numbers;
    // data sources number real data sources only.
    const MrgLines l = arr({ ln(4), ln(5), ln(6) }), r = arr({ ln(4), ln(5), ln(6) }),
                   b = arr({ ln(4), ln(5), ln(6) });
    // None of the inputs has a Seq set, so the numbers 1, 2 and 3 can only come from the builder.
    const MrgLines logic = BuildResultLinesBySideCompare(l, r, b, sLogic);
    EXPECT_EQ(show(logic), "4 5 6");
    ASSERT_EQ(logic.size(), 3u);
    EXPECT_EQ(logic[0].Seq, 1);
    EXPECT_EQ(logic[1].Seq, 2);
    EXPECT_EQ(logic[2].Seq, 3);
    // The same input under another section: these lines carry no data source part, so none of them
    // is counted.
    const MrgLines sources = BuildResultLinesBySideCompare(l, r, b, sDataSources);
    for (const TMrgCommon &line : sources)
        EXPECT_EQ(line.Seq, 0) << "a line without a data source keeps its number";
}

// Each Result line notes its row's task type on each side (the writer refuses to merge tasks of
// different types): a type the decided line carried over from elsewhere is replaced by the
// side's, even by an empty one, and a row without types leaves the line without a task part.
TEST_F(ThreeWayMerge, TheResultBuiltBySideComparisonNotesEachSidesTaskType)
{
    // The task part is created only for a non-empty type. Calling edit() for an empty one would
    // allocate the part, and the last row could then no longer show that a line without types
    // stays without it.
    const auto typed = [](int aIsn, const char *aType) {
        TMrgCommon line = ln(aIsn);
        if (*aType)
            line.Task().edit().TaskType = QString::fromLatin1(aType);
        return line;
    };
    // Row 1's lines carry a source type that is not the source line's own.
    const auto stale = [&typed](const char *aType) {
        // Plants "R" as the Left type, a value that no expected result contains, so a leftover
        // that was not replaced shows up at once.
        TMrgCommon line = typed(3, aType);
        line.Task().edit().Task_Type_Left = QStringLiteral("R");
        return line;
    };
    const MrgLines l = arr({ typed(2, "O"), stale(""), ln(4) });
    const MrgLines r = arr({ typed(2, "B"), stale("O"), ln(4) });
    const MrgLines b = arr({ typed(2, "O"), stale("B"), ln(4) });
    const MrgLines res = BuildResultLinesBySideCompare(l, r, b, sTasks);
    ASSERT_EQ(res.size(), 3u);
    // Row 1 is the telling one: its Left type is empty, so the expected "" proves that the planted
    // "R" was overwritten and not merely kept for want of a better value.
    const struct
    {
        int row;
        const char *left, *right, *base;
    } cases[] = { { 0, "O", "B", "O" }, { 1, "", "O", "B" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        const TMrgTask &task = *res[std::size_t(c.row)].Task();
        EXPECT_EQ(task.Task_Type_Left, QLatin1String(c.left));
        EXPECT_EQ(task.Task_Type_Right, QLatin1String(c.right));
        EXPECT_EQ(task.Task_Type_Base, QLatin1String(c.base));
        // The rows were built with identities 2 and 3, so the expected identity is 2 plus the row
        // index.
        EXPECT_EQ(res[std::size_t(c.row)].TaskSides()->Task_ISN_Right, 2 + c.row);
    }
    EXPECT_FALSE(res[2].Task().isAllocated()) << "a row without task types holds no task part";
    EXPECT_EQ(res[2].TaskSides()->Task_ISN_Base, 4);
}

TEST_F(ThreeWayMerge, ResultLinesOfUnchangedRowsAndSideIds)
{
    TMrgCommon parentGone = ln(0, "-");
    parentGone.ParentBlankLine = true;
    TMrgCommon leftLine = ln(3);
    leftLine.Task_ID = 12;
    const MrgLines l = arr({ parentGone, leftLine, ln(0, "-") });
    const MrgLines r = arr({ ln(2), ln(3), ln(8) });
    const MrgLines b = arr({ ln(2), ln(3), ln(8) });
    const MrgLines res = BuildResultLines(l, r, b, sExpressions);
    EXPECT_EQ(show(res), "2 3 _") << "a parent-missing filler is no deletion";
    EXPECT_EQ(res[2].TakeLine, tlLeft);
    EXPECT_EQ(res[1].Seq, 2);
    EXPECT_EQ(res[1].TaskSides()->Task_ID_Left, 12);
    EXPECT_EQ(res[1].TaskSides()->Task_ISN_Right, 3);
    EXPECT_TRUE(res[0].TaskSides()->Task_BlankLines_Left);
}

TEST_F(ThreeWayMerge, ResultPointersAndRenumbering)
{
    // Three rows for the choice of pointer. A change by one side points at that side, but a row in
    // a connected conflict points nowhere even when marked csLeft, and neither does a row marked
    // csBoth.
    TMrgCommon connected = ln(1);
    connected.ChangeSide = csLeft;
    connected.ConnectedConflict = true;
    TMrgCommon left = ln(2);
    left.ChangeSide = csLeft;
    TMrgCommon both = ln(3);
    both.ChangeSide = csBoth;
    MrgLines res = arr({ connected, left, both });
    MrgPointers p;
    TMrgPointer kept;
    kept.IndexToArray = 42;
    kept.Processed = true;
    // Four old pointers meet three Result rows, so the surplus one must go. The remaining ones get
    // a new TakeLine while IndexToArray stays at 42.
    p.rows() = { kept, kept, kept, kept };
    BuildResultPointers(res, p);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].TakeLine, tlNone);
    EXPECT_EQ(p[1].TakeLine, tlLeft);
    EXPECT_EQ(p[2].TakeLine, tlNone);
    EXPECT_EQ(p[1].IndexToArray, 42) << "existing pointers keep their other fields";

    // A heading is neither counted nor renumbered, so its 77 must come through unchanged.
    TMrgCommon heading = ln(9);
    heading.Seq = 77;
    heading.DS().edit().HeaderLine = true;
    // A line without an identity is treated the same way and keeps its 5.
    TMrgCommon noIdentity = ln(0);
    noIdentity.Seq = 5;
    // Still flagged as a connected conflict, but resolved and accepted, so it counts as a normal
    // line again. The unresolved one before it does not.
    TMrgCommon accepted = ln(4);
    accepted.ConnectedConflict = true;
    accepted.Extras().edit().ConnectedConflictDtls.ResolvedConflict = true;
    accepted.Extras().edit().ConnectedConflictDtls.AcceptedConflict = true;
    MrgLines numbered = arr({ ln(0, "-"), ln(6), heading, noIdentity, connected, accepted });
    RenumberResultLines(numbered);
    std::vector<int> seqs;
    for (const TMrgCommon &l : numbered)
        seqs.push_back(l.Seq);
    EXPECT_EQ(seqs, (std::vector<int> { 0, 1, 77, 5, 0, 2 }));
}

// A logic-unit header of break level "R" with its key, or an operation under it.
TMrgCommon header(int isn)
{
    TMrgCommon l = ln(isn);
    // Break_Level is what makes the line a unit header. Tests that need another kind of header
    // overwrite this value afterwards.
    l.Logic().edit().Break_Level = "R";
    return l;
}

TMrgCommon op(int isn, const char *text = "")
{
    TMrgCommon l = ln(isn);
    // The level places the line inside the unit whose header precedes it; the text is what the
    // fake comparison looks at to tell a changed operation from an unchanged one.
    l.Level = 1;
    l.Display_Text = QString::fromLatin1(text);
    return l;
}

// A comparison standing in for the item comparison: lines match by FlowISN, a matched pair with
// different texts is "C", a Base line without partner "D", a branch line without one "A".
ThreeWayComparer fakeComparer()
{
    // Both callbacks are scripted, so the realignment tests depend on simple matching rules that
    // can be followed by hand. The first compares one branch with Base, and the second joins the
    // two resulting row lists.
    ThreeWayComparer c;
    c.compareHandlers = [](TSection, MrgLines &base, MrgLines &branch, bool, int side,
                           const foundation::CompareOptions &) {
        std::vector<ThreeWayRow> rows;
        // Each branch line can be paired once only, so repeated identities pair up in order of
        // appearance and do not all claim the first match.
        std::vector<bool> used(branch.size(), false);
        for (int b = 0; b < static_cast<int>(base.size()); ++b) {
            // One row is made for every Base line. If no partner turns up, the branch index stays
            // at its default, and that is how the caller learns that the branch has no such line.
            ThreeWayRow row;
            row.BaseLineIdx = b;
            for (int x = 0; x < static_cast<int>(branch.size()); ++x) {
                if (!used[x] && !branch[x].BlankLine && branch[x].FlowISN == base[b].FlowISN) {
                    used[x] = true;
                    (side == 1 ? row.SourceLineIdx : row.TargetLineIdx) = x;
                    // Marks are written to the lines themselves, on both sides of the pair,
                    // because the returned rows carry only indexes.
                    if (branch[x].Display_Text != base[b].Display_Text) {
                        branch[x].vMode = "C";
                        base[b].vMode = "C";
                    }
                    break;
                }
            }
            rows.push_back(row);
        }
        // Whatever is still unused is an addition. These rows go behind all Base rows, whatever
        // their position in the branch, so the row order is not the branch's order when an
        // addition stands in the middle.
        for (int x = 0; x < static_cast<int>(branch.size()); ++x) {
            if (used[x] || branch[x].BlankLine)
                continue;
            branch[x].vMode = "A";
            ThreeWayRow row;
            (side == 1 ? row.SourceLineIdx : row.TargetLineIdx) = x;
            rows.push_back(row);
        }
        return rows;
    };
    c.diffItemLists = [](const std::vector<ThreeWayRow> &pl, const std::vector<ThreeWayRow> &pr) {
        std::vector<ThreeWayRow> rows;
        // Base index to Target index, so that the Source list can be completed row by row.
        std::map<int, int> rightOfBase;
        for (const ThreeWayRow &r : pr)
            if (r.BaseLineIdx >= 0)
                rightOfBase[r.BaseLineIdx] = r.TargetLineIdx;
        for (const ThreeWayRow &l : pl)
            if (l.BaseLineIdx >= 0) {
                ThreeWayRow row = l;
                // Relies on both lists coming from the same Base, where each has a row for every
                // Base line. For a Base index absent from the map, operator[] would insert 0,
                // which means the first Target line and not a missing one.
                row.TargetLineIdx = rightOfBase[l.BaseLineIdx];
                rows.push_back(row);
            }
        // Additions follow the Base rows, Source's first and then Target's. They are not joined
        // even when both have the same identity.
        for (const ThreeWayRow &l : pl)
            if (l.BaseLineIdx < 0)
                rows.push_back(l);
        for (const ThreeWayRow &r : pr)
            if (r.BaseLineIdx < 0)
                rows.push_back(r);
        return rows;
    };
    return c;
}

TEST_F(ThreeWayMerge, RealignThreeWaySideMarks)
{
    const ThreeWayComparer c = fakeComparer();
    MrgLines l = arr({ op(1), op(2) }), r = arr({ op(1), op(2) }), b = arr({ op(1), op(2) });
    // When the three sides are equal, no row is marked and no filler is inserted.
    EXPECT_FALSE(RealignThreeWay(c, sLogic, l, r, false, b).Marked);
    EXPECT_EQ(show(b), "1 2");

    // Right lacks the line: Base notes "D" for the Right side, and the empty Right array grows by
    // a filler so that the mark has a line to stand on.
    MrgLines l2 = arr({ op(1) }), r2 = arr({}), b2 = arr({ op(1) });
    ASSERT_TRUE(RealignThreeWay(c, sLogic, l2, r2, false, b2).Marked);
    EXPECT_EQ(b2[0].RightSideCompare.vMode, "D");
    EXPECT_EQ(r2[0].RightSideCompare.vMode, "D") << "the mark is copied to the side line";
    EXPECT_TRUE(r2[0].BlankLine);

    // Base has an empty text, Left "x" and Right "y", so each branch differs from Base on its own.
    MrgLines l3 = arr({ op(1, "x") }), r3 = arr({ op(1, "y") }), b3 = arr({ op(1) });
    RealignThreeWay(c, sLogic, l3, r3, false, b3);
    EXPECT_EQ(b3[0].vMode, "CC");
    // ChangeSide alone does not show the conflict at this stage; the two side marks and "CC" do.
    // In the logic unit test further down, csBoth is expected only after
    // MarkConflictsBySideCompare.
    EXPECT_EQ(b3[0].ChangeSide, csRight);
    EXPECT_EQ(b3[0].LeftSideCompare.vMode, "C");
    EXPECT_EQ(b3[0].RightSideCompare.vMode, "C");

    // Only the first callback is taken away. The call must report failure and must not pad r4,
    // which would otherwise get a filler as in the deletion case above.
    ThreeWayComparer broken = c;
    broken.compareHandlers = nullptr;
    MrgLines l4 = arr({ op(1) }), r4 = arr({}), b4 = arr({ op(1) });
    EXPECT_TRUE(RealignThreeWay(broken, sLogic, l4, r4, false, b4).Failed);
    EXPECT_EQ(r4.size(), 0u) << "a failed comparison leaves the arrays alone";
}

// The two comparisons against the ancestor joined into rows: every ancestor line stays on one
// row; only additions between the same two ancestor lines are joined by key.
TEST(JoinAncestorComparisons, AncestorLinesStayOneRowEach)
{
    // Builds one comparison row for either branch; the source flag chooses which branch's index
    // and text are filled, and the other branch keeps its defaults.
    const auto row = [](foundation::TDiffLineMode mode, int branch, int base, const char *key,
                        bool source) {
        ThreeWayRow r;
        r.Mode = mode;
        r.BaseLineIdx = base;
        // A negative index goes with an empty text, so an addition has no ancestor key and a
        // deletion has no branch key.
        r.BaseLine = base < 0 ? QString() : QString::fromLatin1(key);
        (source ? r.SourceLineIdx : r.TargetLineIdx) = branch;
        (source ? r.SourceLine : r.TargetLine) = branch < 0 ? QString() : QString::fromLatin1(key);
        return r;
    };
    const auto kept = [&](int branch, int base, const char *key, bool source) {
        return row(foundation::dmBothDocuments, branch, base, key, source);
    };
    const auto added = [&](int branch, const char *key, bool source) {
        return row(foundation::dmOnlyDoc2, branch, -1, key, source);
    };
    const auto dropped = [&](int base, const char *key, bool source) {
        return row(foundation::dmOnlyDoc1, -1, base, key, source);
    };
    // Hides the outer function of the same name and prints each row as source/ancestor/target,
    // with "_" for an index below zero.
    const auto show = [](const std::vector<ThreeWayRow> &rows) {
        const auto idx = [](int i) { return i < 0 ? QStringLiteral("_") : QString::number(i); };
        QStringList out;
        for (const ThreeWayRow &r : rows)
            out << idx(r.SourceLineIdx) + '/' + idx(r.BaseLineIdx) + '/' + idx(r.TargetLineIdx);
        return out.join(' ').toStdString();
    };
    struct Case
    {
        const char *name;
        std::vector<ThreeWayRow> left;
        std::vector<ThreeWayRow> right;
        const char *expected;
    };
    const Case cases[] = {
        // A diff over all keys pairs the two "22" and puts the ancestor's "13" on two rows,
        // one deleted by each branch.
        { "one key added on each side of an ancestor line",
          { kept(0, 0, "12", true), added(1, "22", true), kept(2, 1, "13", true) },
          { kept(0, 0, "12", false), kept(1, 1, "13", false), added(2, "22", false) },
          "0/0/0 1/_/_ 2/1/1 _/_/2" },
        { "one key added between the same ancestor lines",
          { kept(0, 0, "12", true), added(1, "22", true), kept(2, 1, "13", true) },
          { kept(0, 0, "12", false), added(1, "22", false), kept(2, 1, "13", false) },
          "0/0/0 1/_/1 2/1/2" },
        { "deleted by one branch, additions before and after the ancestor lines",
          { added(0, "5", true), dropped(0, "12", true), kept(1, 1, "13", true) },
          { kept(0, 0, "12", false), kept(1, 1, "13", false), added(2, "30", false) },
          "0/_/_ _/0/0 1/1/1 _/_/2" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(show(JoinAncestorComparisons(c.left, c.right)), c.expected) << c.name;
}

TEST_F(ThreeWayMerge, LogicUnitDeletedByTargetButChangedBySourceBecomesConflict)
{
    MrgLines left = arr({ header(10), op(11, "changed") });
    MrgLines right = arr({});
    MrgLines base = arr({ header(10), op(11, "original") });
    // The realignment takes a second Base array besides the one it lines up; here it starts as a
    // clone with the same content.
    MrgLines base2 = base.clone();
    // Right has nothing at all, while Left changed the text of operation 11. The header is equal
    // in Left and Base, so its "C" reflects the change within the unit.
    ASSERT_TRUE(RealignLogicUnits(fakeComparer(), left, right, base, base2));
    ASSERT_EQ(base.size(), 2u);
    EXPECT_EQ(base[0].vMode, "C");
    EXPECT_EQ(base[0].LeftSideCompare.vMode, "C");
    // The Right side reads "C" and not "D". With a change noted on both sides, the next step sees
    // a conflict and does not let the deletion win.
    EXPECT_EQ(base[0].RightSideCompare.vMode, "C");
    // Must run after the realignment, since it works from the side marks set there and turns the
    // two "C" marks into csBoth.
    MarkConflictsBySideCompare(left, right, base, sLogic);
    EXPECT_EQ(base[0].ChangeSide, csBoth);
}

TEST_F(ThreeWayMerge, LogicUnitAddedBySourceOnly)
{
    // Unit 20 with its two operations exists in Left only, so Base and Right each need three
    // fillers, one for every line of the unit and not just for its header.
    MrgLines left = arr({ header(10), op(11), header(20), op(21), op(22) });
    MrgLines right = arr({ header(10), op(11) });
    MrgLines base = arr({ header(10), op(11) });
    MrgLines base2 = base.clone();
    ASSERT_TRUE(RealignLogicUnits(fakeComparer(), left, right, base, base2));
    EXPECT_EQ(show(left), "10 11 20 21 22");
    EXPECT_EQ(show(base), "10 11 _ _ _");
    EXPECT_EQ(show(right), "10 11 _ _ _");
    // Index 3 is the Base filler opposite operation 21: the addition is noted on the operation
    // rows too.
    EXPECT_EQ(base[3].LeftSideCompare.vMode, "A");
}

TEST_F(ThreeWayMerge, SQLArgumentsAlignPerBlock)
{
    // The argument type tells the SQL line, the heading of a block and the arguments of that block
    // apart, so it decides where a block begins.
    const auto sql = [](int isn, TDirectSQLItem kind) {
        TMrgCommon l = ln(isn);
        l.SQL().edit().ArgumentType = kind;
        return l;
    };
    // Left and Base hold one input argument and Right holds a second one marked as added, so
    // exactly one filler is needed at the end of the block on the other two sides.
    MrgLines left = arr({ sql(1, sqSQL), sql(2, sqInputArgHeader), sql(3, sqInputArg) });
    MrgLines base = arr({ sql(1, sqSQL), sql(2, sqInputArgHeader), sql(3, sqInputArg) });
    MrgLines right = arr({ sql(1, sqSQL), sql(2, sqInputArgHeader), sql(3, sqInputArg), [&] {
                              TMrgCommon a = sql(4, sqInputArg);
                              a.vMode = "A";
                              return a;
                          }() });
    // Base is the second argument here, unlike in AlignThreeSides, where it comes last. All three
    // have the same type, so the compiler would not notice a swap.
    AlignSQLArguments(left, base, right);
    // Settled: the heading stays in front of the aligned arguments.
    EXPECT_EQ(show(left), "1 2 3 _");
    EXPECT_EQ(show(right), "1 2 3 4");
    EXPECT_EQ(show(base), "1 2 3 _");

    MrgLines noArgs = arr({ sql(1, sqSQL) });
    ReplaceSQLArgumentBlock(sqInputArg, arr({ MakeFillerLine() }), noArgs);
    EXPECT_EQ(show(noArgs), "1 _") << "without a heading the arguments go after all lines";
    // An empty replacement for a block that does not exist must change nothing, not even add a
    // filler.
    MrgLines untouched = arr({ sql(1, sqSQL) });
    ReplaceSQLArgumentBlock(sqInputArg, arr({}), untouched);
    EXPECT_EQ(show(untouched), "1");
}

TEST_F(ThreeWayMerge, ConnectedConflictInLogic)
{
    MrgLines left, right, base, result;
    // Distinct identities at each row make sure that only the headers set below can be joined.
    for (int i = 0; i < 9; ++i) {
        for (MrgLines *a : { &left, &right, &base, &result })
            a->rows().push_back(op(100 + i));
    }
    // Left holds unit 50 at row 3 and Right holds the same unit at row 7, while Right has a
    // different unit at row 3. The same unit at two different rows is what must be joined.
    left[3] = header(50);
    left[3].Logic().edit().TXT = "unit";
    right[7] = left[3];
    right[3] = header(60);
    base[3] = header(50);
    base[7] = header(50);
    result[3] = header(50);
    result[7] = header(50);
    result[8] = header(70); // ends the body of row 7
    right[8] = header(70);
    base[8] = header(70);
    left[8] = header(70);
    MarkConnectedConflicts(sLogic, left, right, base, result);
    // Both rows of the join are emptied in the Result, take no side and share ID 1, so neither
    // copy gets in until a choice is made.
    for (int row : { 3, 7 }) {
        EXPECT_TRUE(result[row].BlankLine) << row;
        EXPECT_EQ(result[row].TakeLine, tlNone) << row;
        EXPECT_EQ(result[row].Extras()->ConnectedConflictDtls.ConnectedConflictID, 1) << row;
    }
    EXPECT_TRUE(result[3].Logic()->Break_Level.isEmpty()) << "row i's unit is emptied";
    // The Left line remembers the row of its Right partner, which is how the two halves find each
    // other across rows.
    EXPECT_EQ(left[3].Extras()->ConnectedConflictDtls.ConnectedConflictRightIdx, 7);
    EXPECT_EQ(left[3].Extras()->ConnectedConflictDtls.ConnectedConflictBaseIdx, -1);
    // Row 4 belongs to the body of the Left unit at row 3, so the marking covers the operations as
    // well as the header. Right's row 4 lies under unit 60 and must stay clear.
    EXPECT_EQ(left[4].vMode, "CC");
    EXPECT_EQ(left[4].ChangeSide, csLeft);
    EXPECT_EQ(right[4].vMode, "") << "only the Right unit at row 7 is marked";
    EXPECT_EQ(right[8].vMode, "") << "row 8 is the next unit";
    // Base is connected at the row of the Right unit and not at that of the Left one, even though
    // both Base rows hold header 50.
    EXPECT_TRUE(base[7].ConnectedLine);
    EXPECT_FALSE(base[3].ConnectedLine);

    // The same rows with the Right header of break level "K": no join.
    for (MrgLines *a : { &left, &right, &base, &result })
        ClearConnectedStates(*a, *a, *a);
    right[7].Logic().edit().Break_Level = "K";
    // Reset by hand so that the check after the second run cannot be met by a flag left from the
    // first.
    left[3].ConnectedLine = false;
    MarkConnectedConflicts(sLogic, left, right, base, result);
    EXPECT_FALSE(left[3].ConnectedLine) << "a Right header of break level K never joins";
}

// A handler whose event one branch pointed at another task reads as before: the branch's unit is
// new at one row and the ancestor's is gone at another. The other branch's unit there is the
// ancestor's, untouched: no conflict joins the two, or a one-branch change would wait for a
// person. Either branch may be the one that changed it.
TEST_F(ThreeWayMerge, AUnitTheOtherBranchLeftAsTheAncestorsJoinsNoConflict)
{
    // Owns all unit elements below. The nodes stored in the lines are mere handles into it, so it
    // has to outlive every array that uses them.
    pugi::xml_document documents;
    pugi::xml_node ancestorUnit = documents.append_child("LogicUnit");
    ancestorUnit.append_child("Event").append_child("Parent").append_attribute("val") = "1";
    pugi::xml_node changedUnit = documents.append_copy(ancestorUnit);
    // This value is the only difference between the units. Their headers have the same identity
    // and text, so only a comparison of the elements can tell the changed unit from the
    // ancestor's.
    changedUnit.child("Event").child("Parent").attribute("val") = "32768";
    pugi::xml_node otherUnit = documents.append_copy(ancestorUnit);
    for (const bool changedOnLeft : { true, false }) {
        SCOPED_TRACE(changedOnLeft ? "changed on the source" : "changed on the target");
        MrgLines left, right, base, result;
        for (int i = 0; i < 4; ++i)
            for (MrgLines *a : { &left, &right, &base, &result })
                a->rows().push_back(op(100 + i));
        // The references let one set of assignments serve both directions; the marking itself
        // still receives Left and Right in fixed order.
        MrgLines &changed = changedOnLeft ? left : right;
        MrgLines &other = changedOnLeft ? right : left;
        TMrgCommon unit = header(50);
        unit.Logic().edit().TXT = "Event Start on: Subtract";
        // Row 1: the branch's new unit; row 3: the ancestor's, gone on that branch.
        changed[1] = unit;
        changed[1].XMLNode = changedUnit;
        other[1] = MakeFillerLine();
        base[1] = MakeFillerLine();
        changed[3] = MakeFillerLine();
        other[3] = unit;
        other[3].XMLNode = otherUnit;
        base[3] = unit;
        base[3].XMLNode = ancestorUnit;
        MarkConnectedConflicts(sLogic, left, right, base, result);
        // All four arrays are checked at every row, since a join would leave its flag on more than
        // one side.
        for (const MrgLines *a : { &left, &right, &base, &result })
            for (int row = 0; row < 4; ++row)
                EXPECT_FALSE((*a)[row].ConnectedConflict) << "row " << row;

        // The same unit added by the other branch too (not the ancestor's): a conflict.
        other[3].XMLNode = changedUnit;
        // At row 3 the other branch now differs from Base, so its unit is no longer one left
        // untouched and the join takes place.
        MarkConnectedConflicts(sLogic, left, right, base, result);
        // Left holds its unit at row 1 when it is the changed branch and at row 3 when it is the
        // other one.
        EXPECT_TRUE(left[changedOnLeft ? 1 : 3].ConnectedConflict);
    }
}

// One Left unit joins every Right unit that holds it, by the same item (flow id, break level and
// field) or, in the logic, by the same unit under another flow id; the joins are numbered in
// the Right's row order whichever way they were found, and the Left line keeps the last.
TEST_F(ThreeWayMerge, AConnectedConflictJoinsEveryRightUnitInRowOrder)
{
    struct Case
    {
        const char *name;
        TSection section;
        std::vector<int> joined; // Right rows joined to Left row 1, in ID order
    };
    // In the logic, row 2 matches by its text and row 5 by its identity, so they get IDs 1 and 2,
    // and Left row 1 ends with ID 2 and Right index 5. In the models the equal text at row 2 does
    // not count, so row 5 alone is joined and gets ID 1.
    const Case cases[] = {
        { "logic: the same unit at row 2, the same item at row 5", sLogic, { 2, 5 } },
        { "models: the same item only", sModels, { 5 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MrgLines left, right, base, result;
        // Units of their own at every row, alike on both sides.
        for (int i = 0; i < 7; ++i) {
            // A different identity and text per row rules out accidental joins, and equal units
            // facing each other at the same row are expected to get no ID.
            TMrgCommon unit = header(100 + i);
            unit.Logic().edit().TXT = QStringLiteral("unit %1").arg(i);
            for (MrgLines *a : { &left, &right, &base, &result })
                a->rows().push_back(unit);
        }
        left[1] = header(50);
        left[1].Logic().edit().TXT = "unit";
        right[2] = header(60); // another flow id, the same unit
        right[2].Logic().edit().TXT = "unit";
        right[5] = header(50); // the same item, another text
        right[5].Logic().edit().TXT = "changed";
        MarkConnectedConflicts(c.section, left, right, base, result);
        for (int j = 0; j < 7; ++j) {
            const auto found = std::find(c.joined.begin(), c.joined.end(), j);
            // The expected ID is the position in the joined list plus one; 0 stands for a Right
            // row that is not joined.
            const int expected = found == c.joined.end() ? 0 : int(found - c.joined.begin()) + 1;
            EXPECT_EQ(right[j].Extras()->ConnectedConflictDtls.ConnectedConflictID, expected)
                << "Right row " << j;
            EXPECT_EQ(right[j].ConnectedLine, expected > 0) << "Right row " << j;
        }
        EXPECT_EQ(left[1].Extras()->ConnectedConflictDtls.ConnectedConflictID,
                  int(c.joined.size()));
        EXPECT_EQ(left[1].Extras()->ConnectedConflictDtls.ConnectedConflictRightIdx,
                  c.joined.back());
    }
}

// Stores the arrays of one section of task row 1 as the task merge would.
void storeSection(TSection s, const MrgLines &l, const MrgLines &r, const MrgLines &b)
{
    // Pointers and Result are stored empty, so whatever a test finds there afterwards was made by
    // the merge. Base is the last argument, behind the Result.
    StoreSectionWorkingArrays(s, l, r, MrgPointers {}, MrgLines {}, b);
    SaveTaskRowToStore(1);
}

TEST_F(ThreeWayMerge, MergeSectionLeavesTheSameStoreWithPanesSuppressed)
{
    const auto run = [](bool suppress, HeadlessMergeScreens &screens) {
        // Each run starts from a reset state; otherwise the second would merge what the first left
        // behind and the comparison would prove nothing.
        mergeState().reset();
        storeSection(sExpressions, arr({ ln(1), ln(2, "C"), ln(3, "A") }),
                     arr({ ln(1, "C"), ln(2, "C") }), arr({ ln(1), ln(2) }));
        SectionMergeContext ctx;
        ctx.Screens = &screens;
        ctx.SuppressPaneFilling = suppress;
        MergeSection(ctx, 1, sExpressions, false, sNA, 0);
        // Returned by value, because the next run resets the state that WorkingSet points into.
        return *WorkingSet(sExpressions);
    };
    HeadlessMergeScreens quiet, shown;
    const SectionArrays a = run(true, quiet);
    const SectionArrays b = run(false, shown);
    // Suppressing the panes must silence the screens completely, while the stored outcome stays
    // equal to that of the run with four screen calls.
    EXPECT_TRUE(quiet.calls.isEmpty());
    EXPECT_EQ(shown.calls.size(), 4);
    EXPECT_EQ(show(a.Result), show(b.Result));
    EXPECT_EQ(sides(a.Base), sides(b.Base));

    EXPECT_EQ(show(a.Base), "1 2 _");
    EXPECT_EQ(sides(a.Base), "2 3 1");
    EXPECT_EQ(a.Base[1].vMode, "CC");
    EXPECT_EQ(show(a.Result), "1 2 3");
    ASSERT_EQ(a.Pointers.size(), 3u);
    EXPECT_EQ(a.Pointers[0].TakeLine, tlRight);
    EXPECT_EQ(a.Pointers[1].TakeLine, tlNone);
    EXPECT_EQ(a.Pointers[2].TakeLine, tlLeft);
}

// Where a branch left an item as it was, its line and the ancestor's hold one record between
// them after the merge; a changed item keeps its own, and every side still reads its own text.
TEST_F(ThreeWayMerge, MergeSectionKeepsOneRecordForSidesThatAgree)
{
    const auto expr = [](int isn, const char *mode, const char *text) {
        TMrgCommon line = ln(isn, mode);
        line.Expr().edit().Expression = QString::fromLatin1(text);
        return line;
    };
    // Item 1 is the same everywhere and item 2 was changed by Left alone, so one row has all sides
    // agreeing and the other has Right and Base agreeing against Left.
    storeSection(sExpressions, arr({ expr(1, "", "a"), expr(2, "C", "b2") }),
                 arr({ expr(1, "", "a"), expr(2, "", "b") }),
                 arr({ expr(1, "", "a"), expr(2, "", "b") }));
    HeadlessMergeScreens screens;
    SectionMergeContext ctx;
    ctx.Screens = &screens;
    ctx.SuppressPaneFilling = true;
    MergeSection(ctx, 1, sExpressions, false, sNA, 0);
    const SectionArrays &w = *WorkingSet(sExpressions);
    ASSERT_EQ(w.Base.size(), 2u);
    ASSERT_EQ(w.Result.size(), 2u);
    // Addresses are compared, not contents: equal text in two separate records would fail here.
    EXPECT_EQ(&*w.Left[0].Expr(), &*w.Base[0].Expr());
    EXPECT_EQ(&*w.Right[0].Expr(), &*w.Base[0].Expr());
    // The changed line must not share Base's record, or "b2" and "b" could not both be read back.
    EXPECT_NE(&*w.Left[1].Expr(), &*w.Base[1].Expr());
    EXPECT_EQ(&*w.Right[1].Expr(), &*w.Base[1].Expr());
    EXPECT_EQ(w.Left[1].Expr()->Expression, "b2");
    EXPECT_EQ(w.Base[1].Expr()->Expression, "b");
    EXPECT_EQ(w.Result[0].Expr()->Expression, "a");
    EXPECT_EQ(w.Result[1].Expr()->Expression, "b2");
}

TEST_F(ThreeWayMerge, MergeSectionOfAddedTaskKeepsStoredResult)
{
    HeadlessMergeScreens screens;
    TMrgCommon added = ln(1);
    added.vMode = "A";
    // The task list marks row 1 itself as added. The plain line before it only fills index 0, so
    // that the added task stands at the row being merged.
    mergeState().TaskList.rows() = { ln(0), added };
    TMrgCommon stored = ln(9);
    StoreSectionWorkingArrays(sExpressions, arr({ ln(1, "A") }), arr({}), MrgPointers {},
                              arr({ stored }), arr({}));
    SaveTaskRowToStore(1);
    SectionMergeContext ctx;
    ctx.Screens = &screens;
    ctx.SuppressPaneFilling = true;
    MergeSection(ctx, 1, sExpressions, false, sNA, 0);
    const SectionArrays &w = *WorkingSet(sExpressions);
    EXPECT_EQ(show(w.Result), "9");
    EXPECT_EQ(sides(w.Base), "1") << "aligned, but not conflict-marked beyond the alignment";
}

TEST_F(ThreeWayMerge, TakeOneSidedUnitHeadersSkipsRecordMain)
{
    for (const char *level : { "R", "M" }) {
        TMrgCommon h = header(10);
        h.Logic().edit().Break_Level = QString::fromLatin1(level);
        TMrgCommon changedOp = op(11);
        changedOp.ChangeSide = csLeft;
        // The whole unit exists in Left only. The operation carries the change mark and the header
        // carries none, so the header has to be taken along separately.
        MrgLines l = arr({ h, changedOp }), r = arr({ ln(0, "-"), ln(0, "-") });
        MrgLines b = arr({ ln(0, "-"), ln(0, "-") }), res = arr({ ln(0, "-"), ln(0, "-") });
        TakeOneSidedUnitHeaders(l, r, b, res);
        // Of the two levels tried, "R" is taken: the Result gets the header, TakeLine names Left
        // and the header is marked "A". For "M" all three must stay as they were.
        const bool taken = QLatin1String(level) != QLatin1String("M");
        EXPECT_EQ(!res[0].BlankLine, taken) << level;
        EXPECT_EQ(res[0].TakeLine == tlLeft, taken) << level;
        EXPECT_EQ(l[0].vMode == "A", taken) << level;
    }
}

// Both branches added an item under key 3, each at a row of its own: the source branch's at row
// 1, the target branch's at row 0, as the conflict marking leaves them.
struct AdditionsOnTwoRows
{
    explicit AdditionsOnTwoRows(const char *aLeftElement, const char *aRightElement)
    {
        document.load_string(aLeftElement);
        pugi::xml_document other;
        other.load_string(aRightElement);
        // A deep copy into the member document, needed because the local one and its nodes are
        // gone when the constructor ends.
        document.append_copy(other.document_element());
        TMrgCommon l = ln(3, "A");
        l.XMLNode = document.first_child();
        TMrgCommon r = ln(3, "A");
        // The copy was appended last, so the last child is Right's element and the first is
        // Left's.
        r.XMLNode = document.last_child();
        left = arr({ ln(0, "-"), l });
        right = arr({ r, ln(0, "-") });
        base = arr({ ln(0, "-"), ln(0, "-") });
        base[0].ChangeSide = csRight;
        base[1].ChangeSide = csLeft;
    }
    // Declared here so that it lives as long as the lines, whose XMLNode handles point into it.
    pugi::xml_document document;
    MrgLines left, right, base;
};

TEST_F(ThreeWayMerge, MarkMovedLinesTakesTwoDifferentAdditionsOfOneKeyForAConflict)
{
    // Same key, different names: these are two separate additions, and taking either one alone
    // would lose the other.
    AdditionsOnTwoRows rows("<Item id=\"3\" name=\"DB3\"/>", "<Item id=\"3\" name=\"DB1\"/>");
    MarkMovedLines(rows.left, rows.right, rows.base);
    EXPECT_EQ(sides(rows.base), "3 3") << "both rows wait for the user, none drops its addition";
    EXPECT_TRUE(rows.base[0].Conflict);
    EXPECT_TRUE(rows.base[1].Conflict);
    EXPECT_EQ(rows.left[1].vMode, "CC");
    EXPECT_EQ(rows.right[0].vMode, "CC");
    const MrgLines result = BuildResultLines(rows.left, rows.right, rows.base, sNA, {});
    EXPECT_EQ(result[0].vMode, "CC");
    EXPECT_EQ(result[1].vMode, "CC");
}

TEST_F(ThreeWayMerge, MarkMovedLinesKeepsTheSameAdditionOfBothOnce)
{
    // The two texts differ only in spaces between and after the attributes. Parsing drops those,
    // so the elements have equal content and count as one addition.
    AdditionsOnTwoRows rows("<Item id=\"3\" name=\"DB3\"/>", "<Item id=\"3\"  name=\"DB3\" />");
    MarkMovedLines(rows.left, rows.right, rows.base);
    // Row 0 goes from 2 to 1 and so takes Left's filler in place of Right's copy. Row 1 stays 1
    // and supplies the one line that is kept.
    EXPECT_EQ(sides(rows.base), "1 1") << "the target's row takes the source's filler";
    EXPECT_FALSE(rows.base[0].Conflict);
    const MrgLines result = BuildResultLines(rows.left, rows.right, rows.base, sNA, {});
    EXPECT_EQ(show(result), "_ 3") << "one line, at the source branch's row";
}

TEST_F(ThreeWayMerge, MarkMovedLinesStillSwapsTheSidesOfAMovedItem)
{
    // Not two additions (the target changed the item the source added elsewhere): a real move.
    MrgLines left = arr({ ln(0, "-"), ln(3, "A") });
    MrgLines right = arr({ ln(3, "C"), ln(0, "-") });
    MrgLines base = arr({ ln(3), ln(0, "-") });
    base[0].ChangeSide = csRight;
    base[1].ChangeSide = csLeft;
    MarkMovedLines(left, right, base);
    // The marks start as "2 1" and come back exchanged, and both Base rows are linked as the two
    // ends of one move.
    EXPECT_EQ(sides(base), "1 2");
    EXPECT_TRUE(base[0].ConnectedLine);
    EXPECT_TRUE(base[1].ConnectedLine);
}

// The item sections of the repositories, and only they, have a Result's duplicate items
// resolved after their merge.
TEST(ThreeWayMergeSectionRows, OnlyRepositoryItemSectionsResolveDuplicateItems)
{
    const std::vector<TSection> items {
        sModels, sDataSources, sHelps, sRights, sMenus, sCRR, sProgs
    };
    // Walks the enumeration from sNA to sRelationshipFields inclusive, so a section in that range
    // that gains or loses the property without a change to the list above makes this fail.
    for (int s = sNA; s <= sRelationshipFields; ++s) {
        const bool item = std::find(items.begin(), items.end(), TSection(s)) != items.end();
        EXPECT_EQ(SectionRowOf(TSection(s)).Has(DuplicateRepositoryItems), item) << s;
    }
    EXPECT_FALSE(SectionRowOf(sFolders).Has(DuplicateRepositoryItems));
}

TEST_F(ThreeWayMerge, DuplicateRepositoryItemsKeepTheChangedOne)
{
    TMrgCommon first = ln(5, "C");
    first.ChangeSide = csLeft;
    TMrgCommon second = ln(5);
    second.ChangeSide = csLeft;
    second.TakeLine = tlLeft;
    MrgLines res = arr({ first, second });
    // Both rows hold item 5 on the Left side. The changed row 0 survives, while row 1 becomes a
    // filler and its TakeLine turns from Left to Right.
    ResolveDuplicateResultItems(res, arr({}), arr({}), arr({}), sModels);
    EXPECT_FALSE(res[0].BlankLine);
    EXPECT_TRUE(res[1].BlankLine);
    EXPECT_EQ(res[1].TakeLine, tlRight);
    EXPECT_FALSE(FindDuplicateResultItems(arr({ ln(5) })).has_value());

    // Every pair of rows of one item, by the first row and then the second; rows without an
    // item (FlowISN 0) pair with nothing.
    const auto found
        = FindDuplicateResultItems(arr({ ln(5), ln(7), ln(5), ln(0), ln(7), ln(5), ln(0) }));
    ASSERT_TRUE(found.has_value());
    // Item 5 stands at rows 0, 2 and 5 and item 7 at rows 1 and 4. Three rows of one item give
    // three pairs, so 0-2, 0-5 and 2-5 are all listed, with 1-4 sorted in between by its first
    // row.
    std::string pairs;
    for (const TDuplicateItem &p : *found)
        pairs += std::to_string(p.Idx1) + "-" + std::to_string(p.Idx2) + " ";
    EXPECT_EQ(pairs, "0-2 0-5 1-4 2-5 ");
    // Without a pair the result is an empty optional, not an optional holding an empty list.
    EXPECT_FALSE(FindDuplicateResultItems(arr({ ln(0), ln(0) })).has_value());
}

} // namespace
