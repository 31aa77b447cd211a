// The logic of one task realigned three ways through the comparison layer itself: the
// ancestor and both branches are loaded into their project slots, their logic lines built,
// and the default comparer runs the logic comparison against each branch and joins the two.

#include "../compare/task_logic_fixture.h"
#include "compare/task_logic_text.h"
#include "merge/merge_lines.h"
#include "merge/realignment.h"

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
        lines.rows()
            = toMergeLines(compare::CollectTaskLogicLines(aSlot, kProgram, 0, options).Logic);
        return lines;
    }
};

TEST_F(LogicRealignment, UnitsAndTheirOperationsAlignThroughTheComparisonLayer)
{
    // Ancestor: a task prefix with two updates, a task suffix with two. The source branch
    // changes the prefix's first update; the target deletes the suffix's second update and
    // adds a record prefix with one update.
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

} // namespace
} // namespace compare_test
