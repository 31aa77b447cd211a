// The logic of one task realigned three ways through the comparison layer itself: the
// ancestor and both branches are loaded into their project slots, their logic lines built,
// and the default comparer runs the logic comparison against each branch and joins the two.

#include "../compare/task_logic_fixture.h"
#include "compare/task_logic_text.h"
#include "foundation/merge_options.h"
#include "merge/merge_lines.h"
#include "merge/realignment.h"
#include "merge/three_way_alignment.h"

#include <algorithm>

namespace compare_test {
namespace {

using merge::BaseProjectSlot;
using merge::LeftProjectSlot;
using merge::RightProjectSlot;
using records::MrgLines;
using records::TMrgCommon;

std::string show(const MrgLines &aLines)
{
    QStringList parts;
    for (const TMrgCommon &l : aLines)
        parts << (l.BlankLine ? QStringLiteral("_") : QString::number(l.FlowISN));
    return parts.join(QLatin1Char(' ')).toStdString();
}

class LogicRealignment : public TaskLogicFixture
{
protected:
    MrgLines logicLinesOf(int aSlot)
    {
        MrgLines lines;
        foundation::MergeOptions options;
        lines.rows() = toMergeLines(
            compare::CollectTaskLogicLines(model::SideInSlot(aSlot), kProgram, 0, options).Logic);
        return lines;
    }

    // Ancestor: a task prefix with two updates, a task suffix with two. The source branch
    // changes the prefix's first update; the target deletes the suffix's second update and
    // adds a record prefix with one update.
    void storeThreeUnitVersions()
    {
        for (int slot : { BaseProjectSlot, LeftProjectSlot, RightProjectSlot }) {
            addProgram();
            unit(1, 'T', 'P', 100);
            update(1, 1, 11).Expression = slot == LeftProjectSlot ? 6 : 5;
            update(1, 2, 12);
            unit(2, 'T', 'S', 200);
            update(2, 1, 21);
            if (slot != RightProjectSlot)
                update(2, 2, 22);
            if (slot == RightProjectSlot) {
                unit(3, 'R', 'P', 300);
                update(3, 1, 31);
            }
            storeInto(slot);
        }
    }
};

TEST_F(LogicRealignment, UnitsAndTheirOperationsAlignThroughTheComparisonLayer)
{
    storeThreeUnitVersions();
    MrgLines left = logicLinesOf(LeftProjectSlot);
    MrgLines right = logicLinesOf(RightProjectSlot);
    MrgLines base = logicLinesOf(BaseProjectSlot);
    MrgLines base2 = base.clone();

    ASSERT_TRUE(merge::RealignLogicUnits(merge::ThreeWayComparer {}, left, right, base, base2));
    EXPECT_EQ(show(left), "1 11 12 200 21 22 _ _");
    EXPECT_EQ(show(base), "1 11 12 200 21 22 _ _");
    EXPECT_EQ(show(right), "1 11 12 200 21 _ 300 31");
    // Base2 has no body for the added unit: its row there is an empty line, not a filler.
    EXPECT_EQ(show(base2), "1 11 12 200 21 22 _ 0");

    EXPECT_EQ(left[1].vMode, "C");
    EXPECT_EQ(base[1].LeftSideCompare.vMode, "C");
    EXPECT_EQ(base[1].ChangeSide, records::csLeft);
    EXPECT_TRUE(base[2].LeftSideCompare.vMode.isEmpty());
    EXPECT_EQ(base[5].RightSideCompare.vMode, "D");
    EXPECT_EQ(right[5].RightSideCompare.vMode, "D");
    EXPECT_EQ(base[6].RightSideCompare.vMode, "A");
    EXPECT_EQ(base[7].RightSideCompare.vMode, "A");
    EXPECT_TRUE(base[7].LeftSideCompare.vMode.isEmpty());
}

// A caller that does not keep Base2 gets the same three arrays, and Base2 still places the
// units: here its first unit's body is one filler longer than the others', which pads that
// unit in all three with an empty line.
TEST_F(LogicRealignment, WithoutKeepingBase2TheUnitsStandWhereBase2PlacesThem)
{
    storeThreeUnitVersions();
    const MrgLines left = logicLinesOf(LeftProjectSlot);
    const MrgLines right = logicLinesOf(RightProjectSlot);
    const MrgLines base = logicLinesOf(BaseProjectSlot);
    MrgLines base2 = base.clone();
    TMrgCommon filler;
    filler.BlankLine = true;
    filler.Level = 1;
    base2.rows().insert(base2.rows().begin() + 3, filler);
    const MrgLines base2Before = base2.clone();

    MrgLines keptLeft = left.clone(), keptRight = right.clone(), keptBase = base.clone();
    MrgLines keptBase2 = base2.clone();
    ASSERT_TRUE(merge::RealignLogicUnits(merge::ThreeWayComparer {}, keptLeft, keptRight, keptBase,
                                         keptBase2));
    MrgLines ownLeft = left.clone(), ownRight = right.clone(), ownBase = base.clone();
    ASSERT_TRUE(merge::RealignLogicUnitsKeepingNoBase2(merge::ThreeWayComparer {}, ownLeft,
                                                       ownRight, ownBase, base2));

    EXPECT_EQ(show(ownLeft), "1 11 12 0 200 21 22 _ _");
    EXPECT_EQ(show(ownRight), show(keptRight));
    EXPECT_EQ(show(ownLeft), show(keptLeft));
    EXPECT_EQ(show(ownBase), show(keptBase));
    for (std::size_t row = 0; row < ownBase.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(ownLeft[row].vMode, keptLeft[row].vMode);
        EXPECT_EQ(ownRight[row].vMode, keptRight[row].vMode);
        EXPECT_EQ(ownBase[row].vMode, keptBase[row].vMode);
        EXPECT_EQ(ownBase[row].LeftSideCompare.vMode, keptBase[row].LeftSideCompare.vMode);
        EXPECT_EQ(ownBase[row].RightSideCompare.vMode, keptBase[row].RightSideCompare.vMode);
        EXPECT_EQ(ownBase[row].ChangeSide, keptBase[row].ChangeSide);
    }
    EXPECT_EQ(show(base2), show(base2Before));
}

// Both branches add a line to the one unit of the ancestor (a task prefix with updates 11, 12,
// 13), each giving it ISN 50: the ISNs of a task's lines are handed out per branch, so two
// branches' new lines can share one.
TEST_F(LogicRealignment, LinesBothBranchesAddUnderOneKeyAreOneLineOnlyWhenAlike)
{
    struct Addition
    {
        int after; // the ancestor's line the new one follows
        int expression;
    };
    struct Case
    {
        const char *name;
        Addition left;
        Addition right;
        const char *rowsLeft;
        const char *rowsRight;
        const char *rowsBase;
        std::vector<int> conflictRows; // rows of line 50 that must be left to the user
        int takenRow; // or the one row taken from the source branch without a conflict
    };
    const Case cases[] = {
        { "the same line at the same place: one line, no conflict",
          { 12, 6 },
          { 12, 6 },
          "1 11 12 50 13",
          "1 11 12 50 13",
          "1 11 12 _ 13",
          {},
          3 },
        { "different lines at the same place: a conflict on their one row",
          { 12, 6 },
          { 12, 7 },
          "1 11 12 50 13",
          "1 11 12 50 13",
          "1 11 12 _ 13",
          { 3 },
          -1 },
        // The ancestor's line 13 stands between them: it stays one row, kept by both, and
        // neither new line is dropped for the other.
        { "one key added at two places: a conflict on each row",
          { 12, 6 },
          { 13, 6 },
          "1 11 12 50 13 _",
          "1 11 12 _ 13 50",
          "1 11 12 _ 13 _",
          { 3, 5 },
          -1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (int slot : { BaseProjectSlot, LeftProjectSlot, RightProjectSlot }) {
            const Addition *added = slot == LeftProjectSlot ? &c.left
                : slot == RightProjectSlot                  ? &c.right
                                                            : nullptr;
            addProgram();
            unit(1, 'T', 'P', 100);
            int operation = 0;
            for (int isn : { 11, 12, 13 }) {
                update(1, ++operation, isn).Expression = 5;
                if (added && added->after == isn)
                    update(1, ++operation, 50).Expression = added->expression;
            }
            storeInto(slot);
        }
        MrgLines left = logicLinesOf(LeftProjectSlot);
        MrgLines right = logicLinesOf(RightProjectSlot);
        MrgLines base = logicLinesOf(BaseProjectSlot);
        MrgLines base2 = base.clone();

        ASSERT_TRUE(merge::RealignLogicUnits(merge::ThreeWayComparer {}, left, right, base, base2));
        EXPECT_EQ(show(left), c.rowsLeft);
        EXPECT_EQ(show(right), c.rowsRight);
        EXPECT_EQ(show(base), c.rowsBase);
        merge::MarkConflictsBySideCompare(left, right, base, records::sLogic);
        for (int row = 0; row < static_cast<int>(base.size()); ++row) {
            SCOPED_TRACE(row);
            const bool conflict = std::find(c.conflictRows.begin(), c.conflictRows.end(), row)
                != c.conflictRows.end();
            if (conflict) {
                EXPECT_EQ(base[row].ChangeSide, records::csBoth);
                EXPECT_EQ(base[row].vMode, "CC");
            } else if (row == c.takenRow) {
                EXPECT_EQ(base[row].ChangeSide, records::csLeft);
                EXPECT_EQ(base[row].vMode, "C");
            } else {
                // The ancestor's own lines are unchanged on both branches.
                EXPECT_EQ(base[row].ChangeSide, records::csNone);
                EXPECT_NE(base[row].vMode, "CC");
            }
        }
    }
}

// A unit's body is found by its header's FlowISN and break level, wherever the header stands:
// the same FlowISN may head two units of different levels, fillers between units belong to the
// body, and a header not in the array reads from the array's first row on.
TEST(LogicUnitBody, IsTheLinesAfterItsHeaderUpToTheNextHeader)
{
    const auto line = [](int aLevel, int aFlowISN, const char *aBreak, bool aBlank = false) {
        TMrgCommon l;
        l.Level = aLevel;
        l.FlowISN = aFlowISN;
        l.Logic().edit().Break_Level = QString::fromLatin1(aBreak);
        l.BlankLine = aBlank;
        return l;
    };
    MrgLines lines;
    lines.rows() = { line(0, 10, "T"), line(1, 1, ""),   line(1, 2, ""),
                     line(0, 20, "R"), line(1, 3, ""),   line(0, 0, "", true),
                     line(1, 4, ""),   line(0, 10, "R"), line(1, 5, "") };
    const struct
    {
        int flowISN;
        const char *breakLevel;
        const char *body;
    } cases[] = {
        { 10, "T", "1 2" }, { 20, "R", "3 _ 4" }, { 10, "R", "5" },
        { 30, "T", "1 2" }, { 10, "X", "1 2" },   { 0, "T", "" },
    };
    for (const auto &c : cases) {
        const MrgLines body
            = merge::LogicUnitBodies(lines).CollectLogicUnitBody(line(0, c.flowISN, c.breakLevel));
        EXPECT_EQ(show(body), c.body) << c.flowISN << " " << c.breakLevel;
    }
    EXPECT_TRUE(merge::LogicUnitBodies(MrgLines {}).CollectLogicUnitBody(line(0, 10, "T")).empty());
}

} // namespace
} // namespace compare_test
