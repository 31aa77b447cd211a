/*
 * Checks how two keyed lists are lined up row by row, with a blank row opposite each one-sided one
 * and marks such as A, D and C. The fixture's compare sends small device rows through the
 * I/O-device comparison or, for check-only runs, straight through CompareKeyedLists, and keeps
 * both lists in members that the tests read back as short texts. Options must be set before
 * compare is called, as each run takes them as they are then. Separate tests cover option
 * defaults, mark colours, the rules a KeyedComparison can carry and the emptying of the comparison
 * store.
 */
#include "compare/comparison_frame.h"
#include "compare/comparison_store.h"
#include "compare/io_device_comparison.h"
#include "foundation/merge_options.h"
#include "fresh_state.h"

#include <gtest/gtest.h>

using namespace compare;

namespace {

using Row = TcodeView_PrgTaskIOFile_Array;

// The ISN is also stored as IndexToData, so in these tests a row with IndexToData 0 can only be
// one the comparison made.
Row device(const char *text, int isn, const char *media = "")
{
    Row row;
    row.Display_text = QString::fromLatin1(text);
    row.FlowISN = isn;
    row.Media = QString::fromLatin1(media);
    row.IndexToData = isn;
    return row;
}

// Two devices are equal when their texts and media are.
bool sameDevice(const Row &left, const Row &right)
{
    // An exact comparison of texts, unlike the keys: Printer and printer with outer blanks share a
    // key but are not equal, which makes them a changed pair.
    return left.Display_text == right.Display_text && left.Media == right.Media;
}

// One row as "<mark>|<text>" or "-" for a blank row.
std::vector<std::string> shape(const std::vector<Row> &rows)
{
    std::vector<std::string> out;
    // A blank row prints as - even when it carries a mark, so tests on the marks of blank rows
    // read vMode directly.
    for (const Row &row : rows)
        out.push_back(row.BlankLine ? "-" : (row.vMode + "|" + row.Display_text).toStdString());
    return out;
}

class ComparisonFrameTest : public FreshStateTest
{
protected:
    // The I/O-device comparison over the two lists; asked only whether anything differs, the
    // frame itself with the devices' keys.
    bool compare(std::vector<Row> left, std::vector<Row> right, bool checkOnly = false)
    {
        if (!checkOnly) {
            ComparedRows<Row> rows
                = CompareIODeviceRows(std::move(left), std::move(right), options, sameDevice);
            m_left = std::move(rows.left);
            m_right = std::move(rows.right);
            return rows.marked;
        }
        KeyedComparison<Row> how;
        // The option that is passed on to the full comparison also picks the key here: the ISN
        // when set, else the display text.
        const bool byIsn = options.cbCompareWithISN;
        how.key
            = [byIsn](const Row &row) { return byIsn ? IsnKey(row.FlowISN) : row.Display_text; };
        how.itemsEqual = sameDevice;
        // CompareKeyedLists works on the two lists in place, so they move into the members first
        // and the tests can read what it did to them.
        m_left = std::move(left);
        m_right = std::move(right);
        return CompareKeyedLists(m_left, m_right, how, options, true);
    }
    std::vector<Row> &left() { return m_left; }
    std::vector<Row> &right() { return m_right; }
    std::vector<Row> m_left;
    std::vector<Row> m_right;

    foundation::MergeOptions options;
};

} // namespace

TEST(ComparisonOptions, MergeDefaultsShowEveryMarkAndKeyByIsn)
{
    const foundation::MergeOptions options;
    EXPECT_TRUE(options.cbCompareWithISN);
    for (bool shown : { options.cbShowDeleted, options.cbShowAdded, options.cbShowChanged,
                        options.cbShowMoved, options.cbShowMovedAndChanged })
        EXPECT_TRUE(shown);
    EXPECT_FALSE(options.cbMarkChangedWhenChangedPropertyIsSameAsDefaultValue);
    // The window binding reaches the new options by their control names.
    foundation::MergeOptions bound;
    bound.setChecked(QStringLiteral("cbShowChanged"), false);
    EXPECT_FALSE(bound.cbShowChanged);
    EXPECT_TRUE(bound.hasControl(QStringLiteral("cbApplicationMenuDetails")));
}

TEST(MarkColours, OnlyTheFiveMarksExactlyGiveAColour)
{
    foundation::MergeOptions options;
    options.ChangedColor = 1;
    options.MovedColor = 2;
    options.DeletedColor = 3;
    options.AddedColor = 4;
    options.MovedChangedColor = 5;
    const struct
    {
        const char *mark;
        RgbColor colour;
    } cases[] = { { "C", 1 },  { "M", 2 },   { "D", 3 }, { "A", 4 },  { "MC", 5 },
                  { "c", 99 }, { " C", 99 }, { "", 99 }, { "CC", 99 } };
    for (const auto &c : cases) {
        // 99 is none of the colours set above, so finding it afterwards proves that the call left
        // the variable alone for an unknown mark.
        RgbColor colour = 99;
        GetMarkColor(QString::fromLatin1(c.mark), colour, options);
        EXPECT_EQ(colour, c.colour) << c.mark;
    }
}

TEST_F(ComparisonFrameTest, TwoEmptyListsDifferInNothing)
{
    EXPECT_FALSE(compare({}, {}));
    EXPECT_TRUE(left().empty());
    EXPECT_TRUE(right().empty());
}

TEST_F(ComparisonFrameTest, EverythingAddedInFullAndCheckOnlyModes)
{
    const std::vector<Row> three = { device("a", 1), device("b", 2), device("c", 3) };
    // With a one-sided row present the answer is known at once: the lists come back without marks
    // and without a blank row opposite.
    EXPECT_TRUE(compare({}, three, true));
    EXPECT_TRUE(left().empty());
    EXPECT_EQ(shape(right()), (std::vector<std::string> { "|a", "|b", "|c" }));

    EXPECT_TRUE(compare({}, three));
    EXPECT_EQ(shape(left()), (std::vector<std::string> { "-", "-", "-" }));
    EXPECT_EQ(shape(right()), (std::vector<std::string> { "A|a", "A|b", "A|c" }));
    // The blank row opposite takes the colour of the added row but not its mark, and its
    // IndexToData stays 0.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(right()[i].vMode_toShow, "A");
        EXPECT_EQ(right()[i].LineBGColor, RgbColor(options.AddedColor));
        EXPECT_EQ(left()[i].LineBGColor, RgbColor(options.AddedColor));
        EXPECT_EQ(left()[i].IndexToData, 0);
        EXPECT_TRUE(left()[i].vMode.isEmpty());
    }
}

TEST_F(ComparisonFrameTest, CheckOnlyWithoutOneSidedRowsRunsToTheEnd)
{
    // Both items exist on both sides, so there is no early answer; P against S changes the first
    // pair, and the marks are set even in this mode.
    EXPECT_TRUE(compare({ device("a", 1, "P"), device("b", 2) },
                        { device("a", 1, "S"), device("b", 2) }, true));
    EXPECT_EQ(shape(left()), (std::vector<std::string> { "C|a", "|b" }));
    EXPECT_EQ(shape(right()), (std::vector<std::string> { "C|a", "|b" }));
    EXPECT_EQ(left()[0].LineBGColor, RgbColor(options.ChangedColor));
    EXPECT_EQ(left()[1].LineBGColor, 0u);
}

TEST_F(ComparisonFrameTest, ChangedOffNeverMarksChanged)
{
    options.cbShowChanged = false;
    // With the mark switched off, a pair that differs only in its media counts as no difference at
    // all.
    EXPECT_FALSE(compare({ device("a", 1, "P") }, { device("a", 1, "S") }));
    EXPECT_TRUE(left()[0].vMode.isEmpty());
    EXPECT_TRUE(right()[0].vMode.isEmpty());

    // Nor pairs a renamed item: it stays deleted and added.
    options.cbCompareWithISN = false;
    EXPECT_TRUE(compare({ device("old", 4) }, { device("new", 4) }));
    EXPECT_EQ(shape(left()), (std::vector<std::string> { "-", "D|old" }));
    EXPECT_EQ(shape(right()), (std::vector<std::string> { "A|new", "-" }));
}

TEST_F(ComparisonFrameTest, RenamedItemsArePairedByIsnWhenKeyedByText)
{
    options.cbCompareWithISN = false;
    // The texts differ, so the rows start as one deleted and one added; their common ISN 3 turns
    // both marks into C, but the two rows are not merged into one.
    EXPECT_TRUE(compare({ device("old", 3) }, { device("renamed", 3) }));
    // The added row comes first in a gap, so the right "C" row stands above the left one.
    EXPECT_EQ(shape(left()), (std::vector<std::string> { "-", "C|old" }));
    EXPECT_EQ(shape(right()), (std::vector<std::string> { "C|renamed", "-" }));
    const RgbColor changed = options.ChangedColor;
    for (const auto *rows : { &left(), &right() }) {
        EXPECT_EQ((*rows)[0].LineBGColor, changed);
        EXPECT_EQ((*rows)[1].LineBGColor, changed);
    }

    // With ISN keys the same two rows are one matched, changed pair.
    options.cbCompareWithISN = true;
    EXPECT_TRUE(compare({ device("old", 3) }, { device("renamed", 3) }));
    EXPECT_EQ(shape(left()), (std::vector<std::string> { "C|old" }));
    EXPECT_EQ(shape(right()), (std::vector<std::string> { "C|renamed" }));
}

TEST_F(ComparisonFrameTest, DeletedRowsPairWithTheAddedRowAtTheirPlace)
{
    options.cbCompareWithISN = false;
    // A deleted row is tried only against the right row at its own place. In the second case a,
    // with ISN 5, stands first, where the right list has b, a common row; c has ISN 5 too but
    // stands one place later, so a stays D and c stays A.
    const struct
    {
        const char *name;
        std::vector<Row> left, right;
        std::vector<std::string> leftShape, rightShape;
    } cases[] = {
        { "two renames around a common row",
          { device("a1", 1), device("x", 2), device("b1", 3) },
          { device("a2", 1), device("x", 2), device("b2", 3) },
          { "-", "C|a1", "|x", "-", "C|b1" },
          { "C|a2", "-", "|x", "C|b2", "-" } },
        { "candidate is a common row: the later added row of the same ISN is not paired",
          { device("a", 5), device("b", 6) },
          { device("b", 6), device("c", 5) },
          { "D|a", "|b", "-" },
          { "-", "|b", "A|c" } },
        { "different ISN at the candidate place",
          { device("old", 8) },
          { device("new", 9) },
          { "-", "D|old" },
          { "A|new", "-" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        compare(c.left, c.right);
        EXPECT_EQ(shape(left()), c.leftShape);
        EXPECT_EQ(shape(right()), c.rightShape);
    }
}

TEST_F(ComparisonFrameTest, KeysMatchAcrossCaseAndOuterBlanks)
{
    options.cbCompareWithISN = false;
    // A check-only run that found no one-sided row goes on to mark the matched pair.
    EXPECT_TRUE(compare({ device("Printer", 1) }, { device("  printer ", 2) }, true));
    EXPECT_EQ(shape(left()), (std::vector<std::string> { "C|Printer" }));
    EXPECT_EQ(shape(right()), (std::vector<std::string> { "C|  printer " }));
}

TEST_F(ComparisonFrameTest, AnUnshownMarkIsKeptButNeitherShownNorColoured)
{
    options.cbShowDeleted = false;
    // Hiding this mark affects display only: the result is still true and vMode still holds D.
    EXPECT_TRUE(compare({ device("a", 1), device("b", 2) }, { device("a", 1) }));
    ASSERT_EQ(left().size(), 2u);
    EXPECT_EQ(left()[1].vMode, "D");
    EXPECT_TRUE(left()[1].vMode_toShow.isEmpty());
    EXPECT_EQ(left()[1].LineBGColor, 0u);
    EXPECT_TRUE(right()[1].BlankLine);
    EXPECT_EQ(right()[1].LineBGColor, 0u);
}

TEST_F(ComparisonFrameTest, BlankLineRoutineTouchesOnlyBlankRowsInRange)
{
    // Leaves one deleted row on the left and one blank row opposite, both in the deleted colour,
    // as the start for the calls below.
    compare({ device("a", 1) }, {});
    ASSERT_EQ(right().size(), 1u);
    // Places 1 and -1 lie outside the one-row list and must be ignored without a change.
    SetBlankLineColor(right(), 1, 77);
    SetBlankLineColor(right(), -1, 77);
    SetBlankLineColor(left(), 0, 77); // the left row is not blank
    EXPECT_EQ(right()[0].LineBGColor, RgbColor(options.DeletedColor));
    EXPECT_EQ(left()[0].LineBGColor, RgbColor(options.DeletedColor));
    SetBlankLineColor(right(), 0, 77);
    EXPECT_EQ(right()[0].LineBGColor, 77u);
}

// Section rules the frame takes from its members.
TEST(KeyedComparisonRules, ChangedWhateverShownAndMarkingBlankRows)
{
    foundation::MergeOptions options;
    options.cbShowChanged = false;
    KeyedComparison<Row> how;
    how.key = [](const Row &row) { return IsnKey(row.FlowISN); };
    how.itemsEqual = sameDevice;
    // With this rule the C is stored although the option is off; only the shown mark and the
    // colour stay empty. Without it, the same pair counts as equal.
    how.changedWhateverShown = true;
    how.blankRowsTakeMark = true;

    std::vector<Row> left = { device("a", 1, "P"), device("b", 2) };
    std::vector<Row> right = { device("a", 1, "S") };
    EXPECT_TRUE(CompareKeyedLists(left, right, how, options, false));
    EXPECT_EQ(left[0].vMode, "C");
    EXPECT_TRUE(left[0].vMode_toShow.isEmpty());
    EXPECT_EQ(left[0].LineBGColor, 0u);
    // The blank row opposite the deleted row takes its mark and colour.
    ASSERT_TRUE(right[1].BlankLine);
    EXPECT_EQ(right[1].vMode, "D");
    EXPECT_EQ(right[1].vMode_toShow, "D");
    EXPECT_EQ(right[1].LineBGColor, RgbColor(options.DeletedColor));

    // Nested lists are compared only for pairs the item test found equal, and a difference
    // there marks the pair; colouring can be left out.
    std::vector<int> nestedAsked;
    // Records which pairs reach the nested test: x and z are equal items and are asked, y differs
    // in its media and is already changed, so the list ends as 1, 3. Only z reports a difference
    // and gets its mark that way.
    how.nestedDiffer = [&](Row &left, Row &) {
        nestedAsked.push_back(left.FlowISN);
        return left.FlowISN == 3;
    };
    how.colour = false;
    std::vector<Row> l2 = { device("x", 1), device("y", 2, "P"), device("z", 3) };
    std::vector<Row> r2 = { device("x", 1), device("y", 2, "S"), device("z", 3) };
    EXPECT_TRUE(CompareKeyedLists(l2, r2, how, options, false));
    EXPECT_EQ(nestedAsked, (std::vector<int> { 1, 3 }));
    EXPECT_TRUE(l2[0].vMode.isEmpty());
    EXPECT_EQ(l2[1].vMode, "C");
    EXPECT_EQ(r2[2].vMode, "C");
    EXPECT_EQ(l2[1].LineBGColor, 0u);
}

TEST(ComparisonStoreLifecycle, ClearPointsEmptyEveryList)
{
    ComparisonStore &store = comparisonStore();
    // The reference is to a store this test does not own, so it is reset before the first fill.
    store.reset();
    auto fill = [&] {
        store.Left_IODevices.resize(1);
        store.Right_IODevices.resize(2);
        store.Left_FormTags.resize(1);
        store.Right_Tasks.resize(1);
        store.Left_ProgramLine.resize(1);
    };
    fill();
    store.ClearAllOnClose();
    EXPECT_TRUE(store.Right_IODevices.empty());
    EXPECT_TRUE(store.Left_IODevices.empty());
    EXPECT_TRUE(store.Left_FormTags.empty());
    EXPECT_TRUE(store.Right_Tasks.empty());
    EXPECT_TRUE(store.Left_ProgramLine.empty());

    // Filled anew, because ClearAllOnClose has just emptied the lists and reset must be seen to do
    // so by itself.
    fill();
    store.reset();
    EXPECT_TRUE(store.Left_FormTags.empty());
    EXPECT_TRUE(store.Right_Tasks.empty());
    EXPECT_TRUE(ComparisonStore::EmptyLogicLineColumns.Column1.isEmpty());
}
