// Whether a logic unit is taken whole from one side.
#include "output/merge_line_checks.h"

#include <gtest/gtest.h>

using namespace output;
using namespace records;

namespace {

// One row of the three sides: 'H' a header of break level n, 'o' an operation, '-' a blank.
struct Side
{
    char kind;
    int level;
};

TMrgCommon line(Side aSide)
{
    TMrgCommon l;
    l.BlankLine = aSide.kind == '-';
    if (aSide.kind == 'o')
        l.Logic().edit().OpType = otSelect;
    if (aSide.kind == 'H')
        l.Logic().edit().Break_Level_index = aSide.level;
    return l;
}

struct Row
{
    Side base;
    Side left;
    Side right;
    TMrgTakeLine take;
};

bool takenFromOneSide(const std::vector<Row> &aRows, int aHeader = 0)
{
    std::vector<TMrgCommon> base, left, right;
    std::vector<TMrgPointer> pointers;
    for (const Row &row : aRows) {
        base.push_back(line(row.base));
        left.push_back(line(row.left));
        right.push_back(line(row.right));
        TMrgPointer pointer;
        pointer.TakeLine = row.take;
        pointers.push_back(pointer);
    }
    return IsLogicUnitTakenFromOneSide(base, left, right, pointers, aHeader);
}

constexpr Side H1 { 'H', 1 };
constexpr Side H2 { 'H', 2 };
constexpr Side Op { 'o', 0 };
constexpr Side Blank { '-', 0 };

} // namespace

TEST(LogicUnitTakes, EveryLineTakingTheHeadersSideUpToTheNextUnitIsOneSide)
{
    EXPECT_TRUE(takenFromOneSide({ { H1, H1, H1, tlLeft },
                                   { Op, Op, Op, tlLeft },
                                   { Blank, Op, Blank, tlLeft },
                                   { H2, H2, H2, tlRight }, // the next unit: its takes don't count
                                   { Op, Op, Op, tlRight } }));
    // Reaching the end of the task.
    EXPECT_TRUE(takenFromOneSide({ { H1, H1, H1, tlRight }, { Op, Op, Op, tlRight } }));
}

TEST(LogicUnitTakes, ALineInsideTheUnitTakenFromTheOtherSideIsNotOneSide)
{
    EXPECT_FALSE(takenFromOneSide({ { H1, H1, H1, tlLeft },
                                    { Op, Op, Op, tlLeft },
                                    { Op, Op, Op, tlRight },
                                    { H2, H2, H2, tlLeft } }));
    EXPECT_FALSE(takenFromOneSide({ { H1, H1, H1, tlLeft }, { Op, Op, Op, tlNone } }));
}

TEST(LogicUnitTakes, TheNextUnitMayBeginOnTheTakenSideOnly)
{
    // The Base has no next header at this row, but the taken side's line is a header: the unit
    // ended there.
    EXPECT_TRUE(takenFromOneSide(
        { { H1, H1, H1, tlLeft }, { Blank, Blank, H2, tlRight }, { Op, Op, Op, tlRight } }));
    EXPECT_TRUE(takenFromOneSide({ { H1, H1, H1, tlRight }, { Blank, H2, Blank, tlLeft } }));
    // A header on the side not taken does not end the unit.
    EXPECT_FALSE(takenFromOneSide({ { H1, H1, H1, tlRight }, { Blank, Op, H2, tlLeft } }));
    // A Base header of the same break level does not end it either.
    EXPECT_FALSE(takenFromOneSide({ { H1, H1, H1, tlLeft }, { H1, Op, Op, tlRight } }));
}

TEST(LogicUnitTakes, AHeaderRowOutsideThePointersIsNoUnit)
{
    EXPECT_FALSE(takenFromOneSide({ { H1, H1, H1, tlLeft } }, 1));
    EXPECT_FALSE(takenFromOneSide({ { H1, H1, H1, tlLeft } }, -1));
}
