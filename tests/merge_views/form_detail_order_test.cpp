/*
 * Checks how the property lines of a form are put in order of change and how take pointers are
 * built from lines. The order comes from the Result's vMode: two letters such as "CC" first, then
 * one letter such as "C" or "A", then lines without a mode. The sides have no say in it: their
 * lines are matched to the Result's by property name. Sorting works either on arrays passed in or
 * on the stored working set.
 */
#include "fresh_state.h"
#include "merge_views/form_detail_order.h"

#include <gtest/gtest.h>

namespace merge_views {
namespace {

using records::MrgLines;
using records::TMrgCommon;

// An empty mode, the default, stands for an unchanged line.
TMrgCommon property(const char *aName, const char *aMode = "")
{
    TMrgCommon line;
    line.FormProperty().edit().PropName = QString::fromLatin1(aName);
    line.vMode = QString::fromLatin1(aMode);
    return line;
}

MrgLines lines(std::initializer_list<TMrgCommon> aLines)
{
    MrgLines result;
    result.rows().assign(aLines);
    return result;
}

// The property names of the lines, "-" for a blank filler.
std::vector<std::string> names(const MrgLines &aLines)
{
    std::vector<std::string> names;
    for (const TMrgCommon &line : aLines)
        names.push_back(line.BlankLine ? "-" : line.FormProperty()->PropName.toStdString());
    return names;
}

// The fresh state matters because one test stores its lines in the working set, which lives
// outside the test.
class FormDetailOrderTest : public FreshStateTest
{
};

TEST_F(FormDetailOrderTest, ResultListsConflictsThenChangesThenTheRest)
{
    merge::SectionArrays arrays;
    // Within a group the original order is kept: Height stays before Title although their modes
    // differ, and Width stays before Font.
    arrays.Result = lines({ property("Width"), property("Height", "C"), property("Color", "CC"),
                            property("Font"), property("Title", "A") });
    arrays.Left
        = lines({ property("Width"), property("Height"), property("Color"), property("Font") });
    // Copies of MrgLines share their rows, so each side needs a clone; otherwise sorting one side
    // would also move the rows of the others.
    arrays.Right = arrays.Left.clone();
    arrays.Base = arrays.Left.clone();
    SortFormDetailLinesByChange(arrays);
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(arrays.Result), (Names { "Color", "Height", "Title", "Width", "Font" }));
    // Title is missing on the sides: a filler on its row.
    EXPECT_EQ(names(arrays.Left), (Names { "Color", "Height", "-", "Width", "Font" }));
    EXPECT_EQ(names(arrays.Base), names(arrays.Left));
}

TEST_F(FormDetailOrderTest, SidePropertiesTheResultLacksComeLast)
{
    merge::SectionArrays arrays;
    arrays.Result = lines({ property("B", "C"), property("A") });
    // B and A are pulled to the rows they have in the Result; X and Y have no partner there and
    // follow in their own order.
    arrays.Left = lines({ property("X"), property("A"), property("B"), property("Y") });
    SortFormDetailLinesByChange(arrays);
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(arrays.Left), (Names { "B", "A", "X", "Y" }));
    // An empty side gets a filler on every Result row.
    EXPECT_EQ(names(arrays.Right), (Names { "-", "-" }));
}

TEST_F(FormDetailOrderTest, WorkingSetIsReorderedInPlace)
{
    const MrgLines result = lines({ property("P"), property("Q", "C") });
    const MrgLines left = lines({ property("P"), property("Q") });
    // Only result and left are passed as they are, since these two are checked afterwards; the
    // other sides get rows of their own.
    merge::StoreSectionWorkingArrays(records::sFormProperties, left, left.clone(), {}, result,
                                     left.clone());
    SortFormDetailLinesByChange();
    // The holders given to the working set see the new order.
    EXPECT_EQ(names(result), (std::vector<std::string> { "Q", "P" }));
    EXPECT_EQ(names(left), (std::vector<std::string> { "Q", "P" }));
}

// Only a change on exactly one side gives a take: csBoth ends up as tlNone, just like a line whose
// side was never set.
TEST_F(FormDetailOrderTest, PointersTakeTheChangedSide)
{
    TMrgCommon left = property("a");
    left.ChangeSide = records::csLeft;
    // The data indexes 7, 3, 9 and 5 all differ from the positions 0 to 3, so a builder that used
    // the wrong one would be noticed.
    left.IndexToData = 7;
    TMrgCommon right = property("b");
    right.ChangeSide = records::csRight;
    right.IndexToData = 3;
    TMrgCommon both = property("c");
    both.ChangeSide = records::csBoth;
    both.IndexToData = 9;
    TMrgCommon none = property("d");
    none.IndexToData = 5;
    const MrgLines source = lines({ left, right, both, none });

    // Both builders choose the same take but differ in IndexToArray: this one stores the line's
    // position, the next one its IndexToData. For the first line that is 0 against 7.
    const records::MrgPointers byPosition = BuildLinePointers(source);
    const records::MrgPointers byData = BuildTakeLinePointers(source);
    ASSERT_EQ(byPosition.size(), 4u);
    ASSERT_EQ(byData.size(), 4u);
    const records::TMrgTakeLine takes[]
        = { records::tlLeft, records::tlRight, records::tlNone, records::tlNone };
    const int data[] = { 7, 3, 9, 5 };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(byPosition[i].TakeLine, takes[i]) << i;
        EXPECT_EQ(byPosition[i].IndexToArray, i) << i;
        EXPECT_EQ(byData[i].TakeLine, takes[i]) << i;
        EXPECT_EQ(byData[i].IndexToArray, data[i]) << i;
        EXPECT_FALSE(byData[i].TakeLine_Force);
        EXPECT_FALSE(byData[i].Processed);
    }
    // No lines give no pointers, not a default one.
    EXPECT_TRUE(BuildLinePointers(MrgLines {}).empty());
}

} // namespace
} // namespace merge_views
