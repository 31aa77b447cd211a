// Comparing two versions of a task's logic: the data views, the merge lines of the logic and of the
// task list, argument lists, and the header alignment of data-source and project-property regions.

#include "compare/task_logic_comparison.h"
#include "compare/task_logic_text.h"
#include "first_slots.h"
#include "record_fill.h"
#include "task_logic_fixture.h"

#include <QStringList>

#include <algorithm>
#include <functional>

namespace compare_test {
namespace {

using foundation::ComparedColumnBase;
using foundation::ComparedColumnSource;
using records::TMrgCommon;

template<typename Line> std::string marks(const std::vector<Line> &aLines)
{
    QStringList out;
    for (const Line &line : aLines)
        out << (line.BlankLine ? QStringLiteral("_")
                               : QString::number(line.FlowISN) + QLatin1Char(':') + line.vMode);
    return out.join(QLatin1Char(' ')).toStdString();
}

// The tests describe a program once and let the flag vary what differs between the sides. The
// comparisons then read the stored slots 0 and 1, so buildSides has to run before lines are
// collected.
class TaskLogicComparison : public TaskLogicFixture
{
protected:
    // Builds the same program twice, into slot 0 and slot 1; aBuild learns which side it fills.
    void buildSides(const std::function<void(bool aRight)> &aBuild)
    {
        // The callback works on the program just added, and the result is stored before the next
        // round begins, so slot 0 holds the left version and slot 1 the right one.
        for (int slot : { 0, 1 }) {
            addProgram();
            aBuild(slot == 1);
            storeInto(slot);
        }
    }

    // Collects the lines afresh from the slot. CompareHandlers writes marks into the lists it is
    // given, so a test that compares twice calls this again instead of reusing a marked list.
    std::vector<TMrgCommon> logicLines(int aSlot)
    {
        return toMergeLines(
            compare::CollectTaskLogicLines(model::SideInSlot(aSlot), kProgram, 0, options).Logic);
    }

    // The data views of the program level of both slots, compared.
    compare::ComparedRows<records::TCodeView_Logic> comparedDataViews()
    {
        // The sides are passed along with the collected lines, and both must name the slots the
        // lines came from.
        const model::SideRef left = model::SideInSlot(0);
        const model::SideRef right = model::SideInSlot(1);
        return compare::CompareDataViewRows(
            compare::CollectTaskLogicLines(left, kProgram, 0, options).DataView,
            compare::CollectTaskLogicLines(right, kProgram, 0, options).DataView, options,
            { left, right });
    }

    // Used for collecting as well as comparing, so a test changes it before it calls the helpers.
    // Being a fixture member, it starts from the defaults in every test.
    foundation::CompareOptions options;
};

TEST_F(TaskLogicComparison, DataViewLinesArePairedByIsnWhateverChangedSays)
{
    buildSides([this](bool aRight) {
        unit(1, 'R', 'M', 100);
        select(1, 1, 11, 'V').Range_Min = aRight ? 5 : 0;
        select(1, 2, 12, 'V');
        select(1, 3, aRight ? 14 : 13, 'V');
    });
    options.cbShowChanged = false;
    const auto rows = comparedDataViews();
    ASSERT_TRUE(rows.marked);
    const auto &left = rows.left;
    const auto &right = rows.right;
    // The union of both sides: the unit's header, 11, 12, 13 and 14. Each side has four lines of
    // its own and gets one blank where the other has 13 or 14.
    ASSERT_EQ(left.size(), 5u);
    ASSERT_EQ(right.size(), 5u);
    const std::string l = marks(left), r = marks(right);
    EXPECT_NE(l.find("11:C"), std::string::npos) << l;
    EXPECT_NE(r.find("11:C"), std::string::npos) << r;
    EXPECT_NE(l.find("12: "), std::string::npos) << l;
    EXPECT_NE(l.find("13:D"), std::string::npos) << l;
    EXPECT_NE(r.find("14:A"), std::string::npos) << r;
    const auto changed = std::find_if(left.begin(), left.end(),
                                      [](const auto &line) { return line.vMode == "C"; });
    EXPECT_TRUE(changed->vMode_toShow.isEmpty()) << "\"Changed\" unchecked: set but not shown";
    EXPECT_EQ(changed->LineBGColor, 0u) << "the data view is not coloured here";
}

TEST_F(TaskLogicComparison, IdenticalDataViewsGiveNoMark)
{
    // The link puts a line on either side of the select: 11 before it and 13 after it, as the
    // expected text shows. Both sides are built alike, so no line may carry a mark.
    buildSides([this](bool) {
        unit(1, 'R', 'M', 100);
        link(1, 1, 11, 3, 13);
        select(1, 2, 12, 'V', true);
    });
    const auto rows = comparedDataViews();
    EXPECT_FALSE(rows.marked);
    EXPECT_EQ(marks(rows.left), "1: 11: 12: 13:");
}

TEST_F(TaskLogicComparison, LogicLinesOfAncestorAndBranch)
{
    // The sides share the first update, with another expression, and the whole second unit. The
    // second update is 12 in the ancestor and 13 in the branch, which must give a deletion and an
    // addition, not a change.
    buildSides([this](bool aRight) {
        unit(1, 'T', 'P', 100);
        update(1, 1, 11).Expression = aRight ? 6 : 5;
        update(1, 2, aRight ? 13 : 12);
        unit(2, 'T', 'S', 200);
        update(2, 1, 21);
    });
    std::vector<TMrgCommon> base = logicLines(0);
    std::vector<TMrgCommon> branch = logicLines(1);
    foundation::TComparedLines pairs;
    EXPECT_TRUE(compare::CompareHandlers(sLogic, base, branch, pairs, ComparedColumnBase,
                                         ComparedColumnSource, false, options,
                                         compare_test::FirstTwoSlots()));
    // No "_" appears in either text: unlike the data view comparison, this one leaves the lists at
    // their five lines and puts the alignment into the pairs.
    EXPECT_EQ(marks(base), "1: 11:C 12:D 200: 21:");
    EXPECT_EQ(marks(branch), "1: 11:C 13:A 200: 21:");
    // Six pairs from two lists of five: 1, 11, 200 and 21 are matched, while 12 and 13 take a pair
    // each.
    ASSERT_EQ(pairs.size(), 6);
    const auto changed = std::find_if(pairs.begin(), pairs.end(),
                                      [](const auto &p) { return p.BaseLine == "11"; });
    ASSERT_NE(changed, pairs.end());
    EXPECT_EQ(changed->Mode, foundation::dmBothDocuments);
    EXPECT_EQ(changed->BaseLineIdx, 1);
    EXPECT_EQ(changed->SourceLineIdx, 1);
    EXPECT_EQ(changed->SourceLine, "11");
    EXPECT_EQ(changed->TargetLineIdx, -1);
    // A line of the base alone has no partner, which shows as -1 for the source index.
    const auto deleted = std::find_if(pairs.begin(), pairs.end(),
                                      [](const auto &p) { return p.BaseLine == "12"; });
    ASSERT_NE(deleted, pairs.end());
    EXPECT_EQ(deleted->Mode, foundation::dmOnlyDoc1);
    EXPECT_EQ(deleted->SourceLineIdx, -1);

    // Marks only: the same marks, no colours, and no result.
    std::vector<TMrgCommon> base2 = logicLines(0);
    std::vector<TMrgCommon> branch2 = logicLines(1);
    base2[2].vMode_toShow = QStringLiteral("D");
    // The result is false although marks are set, so in this mode the caller has to look at the
    // lines themselves.
    EXPECT_FALSE(compare::CompareHandlers(sLogic, base2, branch2, pairs, ComparedColumnBase,
                                          ComparedColumnSource, true, options,
                                          compare_test::FirstTwoSlots()));
    EXPECT_EQ(marks(base2), "1: 11:C 12:D 200: 21:");
    EXPECT_EQ(base2[2].LineBGColor, 0u);
}

TEST_F(TaskLogicComparison, CallPassingOneMoreArgumentIsChanged)
{
    buildSides([this](bool aRight) {
        unit(1, 'T', 'P', 100);
        call(1, 1, 11).HasArguments = true;
        callArgument(1, 1, "a", 0);
        if (aRight)
            callArgument(1, 1, "b", 0);
    });
    std::vector<TMrgCommon> base = logicLines(0);
    std::vector<TMrgCommon> branch = logicLines(1);
    foundation::TComparedLines pairs;
    compare::CompareHandlers(sLogic, base, branch, pairs, ComparedColumnBase, ComparedColumnSource,
                             false, options, compare_test::FirstTwoSlots());
    EXPECT_EQ(marks(base), "1: 11:C");
    EXPECT_EQ(marks(branch), "1: 11:C");
}

TEST_F(TaskLogicComparison, ArgumentListsOfOperations)
{
    // Calls 0 to 4 on each side; call 1 is another unit's line with the same line number as
    // call 0, which starts numbering again after the data view.
    buildSides([this](bool aRight) {
        unit(1, 'T', 'P', 100);
        unit(2, 'R', 'S', 200);
        // The same text X+1 is expression 5 on the left and 7 on the right. Call 3 passes 5 and 7
        // accordingly, so its two sides differ by number but agree by content.
        current().Expressions.push_back(
            { kProgram, 0, 1, QStringLiteral("X+1"), aRight ? 7 : 5, {} });
        call(1, 1, 11);
        callArgument(1, 1, "a", 5);
        // Added second, so it is call 1 although its line number is 1 again. Its argument z exists
        // on the left only; if arguments were gathered by line number alone, it would be counted
        // for call 0 and make that differ.
        call(2, 1, 21);
        if (!aRight)
            callArgument(2, 1, "z", 0);
        call(1, 2, 12);
        callArgument(1, 2, "a", 5);
        if (!aRight)
            callArgument(1, 2, "b", 5);
        call(1, 3, 13);
        callArgument(1, 3, "a", aRight ? 7 : 5);
        call(1, 4, 14);
        callArgument(1, 4, aRight ? "B" : "b", 5);
    });
    // The index is that of the operation in the order it was added, and is used for both sides.
    struct Case
    {
        const char *name;
        int index;
        bool byISN;
        bool differ;
    };
    const Case cases[] = {
        { "same arguments; the other unit's argument of the same line number is not counted", 0,
          true, false },
        { "one argument fewer", 2, true, true },
        { "another expression of the same text, compared by ISN", 3, true, true },
        { "another expression of the same text, compared by content", 3, false, false },
        { "names compared exactly", 4, false, true },
    };
    for (const Case &c : cases) {
        // Set for each row because the options outlive the loop turn. The last row leaves it
        // false, so the two checks after the loop run by content.
        options.rbCompareUsedExpressionsByISN = c.byISN;
        EXPECT_EQ(compare::AreOperationArgumentsDifferent(otCallTask, c.index, c.index, 0, options,
                                                          compare_test::FirstTwoSlots()),
                  c.differ)
            << c.name;
    }
    // Call 1 has z on the left and nothing on the right, so an empty list against a filled one
    // counts as a difference.
    EXPECT_TRUE(compare::AreOperationArgumentsDifferent(otCallTask, 1, 1, 0, options,
                                                        compare_test::FirstTwoSlots()))
        << "one argument against none";
    // The operations end at index 4, so 9 names none on either side. Two empty lists are equal.
    EXPECT_FALSE(compare::AreOperationArgumentsDifferent(otCallTask, 9, 9, 0, options,
                                                         compare_test::FirstTwoSlots()))
        << "no operation on either side: no arguments";
}

TEST_F(TaskLogicComparison, EventArgumentsByTheirFields)
{
    // Both sides have one event, number 3, with one argument qty. Only the picture differs, N6 on
    // the left and N5 on the right, so a comparison of names alone would find nothing.
    buildSides([this](bool aRight) {
        current().Events.push_back(filled<records::TEvent>([&](records::TEvent &r) {
            r.Program_ID = kProgram;
            r.Task_ID = 0;
            r.Event_ID = 3;
        }));
        TEventArgument a;
        a.Program_ID = kProgram;
        a.Event_ID = 3;
        a.Name = QStringLiteral("qty");
        a.Picture = aRight ? QStringLiteral("N5") : QStringLiteral("N6");
        current().EventArguments.push_back(a);
    });
    // There is no operation here, hence otNone; the 1 asks for the arguments of the events at
    // index 0. With 0 in its place, the next check, the same data count as equal.
    EXPECT_TRUE(compare::AreOperationArgumentsDifferent(otNone, 0, 0, 1, options,
                                                        compare_test::FirstTwoSlots()));
    EXPECT_FALSE(compare::AreOperationArgumentsDifferent(otNone, 0, 0, 0, options,
                                                         compare_test::FirstTwoSlots()))
        << "without the event flag nothing is collected";
}

TEST(HandlerLineKey, KeysOfUnitHeadersAndLines)
{
    // Every line gets ISN 77 and field 3, numbers that occur in no other input, so a key
    // containing one of them shows that it was taken from there.
    auto header = [](const char *aCode, const char *aText, const char *aParameters) {
        TMrgCommon line;
        line.FlowISN = 77;
        TMrgDataView &d = line.Logic().edit();
        d.Break_Level = QString::fromLatin1(aCode);
        d.TXT = QString::fromLatin1(aText);
        d.ParametersInfo = QString::fromLatin1(aParameters);
        d.FieldID = 3;
        return line;
    };
    // The numbers 7, 8 and 9 are distinct so that their places in the key can be told. Expression
    // and field stand together without a blank, as 78, and the user event follows as 9; the text
    // and the parameters come last.
    TMrgCommon handler = header("HU", "on", "12");
    records::TLogicUnitEvent &h = handler.Logic().edit().EventHandler;
    h.Event_Type = QLatin1Char('U');
    h.Expression = 7;
    h.v10_EventFieldID = 8;
    h.v10_UserEventID = 9;
    TMrgCommon operation = header("TP", "", "");
    // Level 1 makes this an operation inside a unit, not a unit's header. Despite its code TP it
    // is known by its ISN, 77.
    operation.Level = 1;
    struct Case
    {
        records::TSection section;
        TMrgCommon line;
        const char *key;
    };
    // What enters the key depends on the code: TP and RS stand alone, RM adds its text but drops
    // the parameters, F takes both, and VC adds the field, too. The blank at the end of the VC key
    // is there because its parameters are empty. Task lines go by ISN even with a header's code.
    const Case cases[] = {
        { sLogic, header("TP", "any text", "1"), "TP" },
        { sLogic, header("RS", "", ""), "RS" },
        { sLogic, header("F", "Sum", "12"), "F Sum 12" },
        { sLogic, header("VC", "Qty", ""), "VC Qty 3 " },
        { sLogic, header("RM", "main", "5"), "RM main" },
        { sLogic, handler, "HU U 0 0 0 0 78 9 0 0 0 on 12" },
        { sLogic, operation, "77" },
        { sTasks, header("TP", "", ""), "77" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(compare::HandlerLineKey(c.section, c.line).toStdString(), c.key);
}

TEST_F(TaskLogicComparison, HandlersOfOneEventWithOtherParametersAreDeletedAndAdded)
{
    // Both handlers have ISN 300, so pairing by ISN would make them one changed line. Their
    // parameters, 12 and 123, are part of the key and keep them apart.
    auto handler = [](const char *aParameters) {
        TMrgCommon line;
        line.FlowISN = 300;
        TMrgDataView &d = line.Logic().edit();
        d.Break_Level = QStringLiteral("HU");
        d.EventHandler.Event_Type = QLatin1Char('U');
        d.ParametersInfo = QString::fromLatin1(aParameters);
        return line;
    };
    std::vector<TMrgCommon> base { handler("12") };
    std::vector<TMrgCommon> branch { handler("123") };
    foundation::TComparedLines pairs;
    EXPECT_TRUE(compare::CompareHandlers(sLogic, base, branch, pairs, ComparedColumnBase,
                                         ComparedColumnSource, false, options,
                                         compare_test::FirstTwoSlots()));
    // A deletion and an addition, not C on both sides, show that the key and not the ISN decided.
    EXPECT_EQ(marks(base), "300:D");
    EXPECT_EQ(marks(branch), "300:A");
}

TEST_F(TaskLogicComparison, TaskLinesAreMatchedByIsnOnly)
{
    // The first logic unit of each side differs; task lines hold no logic item and must not
    // be judged by it.
    buildSides([this](bool aRight) { unit(1, aRight ? 'R' : 'T', 'P', 100); });
    TMrgCommon task;
    task.FlowISN = 5;
    TMrgCommon only = task;
    only.FlowISN = 6;
    // Set by hand, as the comparison is expected to take the mark to show from the line and carry
    // it over to the blank opposite.
    only.vMode_toShow = QStringLiteral("D");
    std::vector<TMrgCommon> base { task, only };
    TMrgCommon blank;
    blank.BlankLine = true;
    std::vector<TMrgCommon> branch { task, blank };
    foundation::TComparedLines pairs;
    compare::CompareHandlers(sTasks, base, branch, pairs, ComparedColumnBase, ComparedColumnSource,
                             false, options, compare_test::FirstTwoSlots());
    EXPECT_TRUE(base[0].vMode.isEmpty());
    EXPECT_TRUE(base[1].vMode.isEmpty()) << "only the logic marks lines of one side";
    EXPECT_EQ(base[1].LineBGColor, records::RgbColor(options.DeletedColor));
    EXPECT_EQ(branch[1].vMode, "D") << "a blank line takes the mark shown opposite";
    EXPECT_EQ(branch[1].LineBGColor, records::RgbColor(options.DeletedColor));
    // ASSERT, because the next check reads the first pair.
    ASSERT_FALSE(pairs.isEmpty());
    EXPECT_EQ(pairs[0].BaseLine, "5");
}

TEST(CompareHandlerHeaders, ProjectPropertiesByNameAndArguments)
{
    auto property = [](const char *aName, const char *aValue) {
        TMrgCommon line;
        records::TMrgProjProps &p = line.ProjProps().edit();
        p.PropertyName = QString::fromLatin1(aName);
        p.Arg_Val = QString::fromLatin1(aValue);
        return line;
    };
    std::vector<TMrgCommon> left { property("Color", "1"), property("Size", "2"),
                                   property("Old", "") };
    std::vector<TMrgCommon> right { property("color", "1"), property("Size", "2"),
                                    property("New", "") };
    // Only PropertyValue differs for Size; name and argument stay equal, so the row must remain
    // unmarked.
    right[1].ProjProps().edit().PropertyValue = QStringLiteral("other");
    // The mark is set before the alignment and travels with its row, whose place may change once
    // blanks are put in.
    left[2].vMode_toShow = QStringLiteral("D");
    foundation::CompareOptions options;
    EXPECT_TRUE(compare::CompareHandlerHeaders(sProjProps, left, right, options));
    // Color and Size pair up, while Old and New find no partner: two shared rows and two with a
    // blank on one side make four.
    ASSERT_EQ(left.size(), 4u);
    ASSERT_EQ(right.size(), 4u);
    EXPECT_EQ(left[0].vMode, "C") << "matched ignoring case, then the names differ exactly";
    EXPECT_TRUE(left[1].vMode.isEmpty()) << "the value alone is not compared";
    int blanks = 0;
    for (std::size_t i = 0; i < left.size(); ++i) {
        // For the first two rows the right operand is true, so the left line must not be blank.
        // From row 2 on, exactly one of the two lines must be blank.
        EXPECT_NE(left[i].BlankLine, right[i].BlankLine || i < 2) << i;
        blanks += left[i].BlankLine + right[i].BlankLine;
        // Finds the row by name, so the test does not depend on whether Old or New comes first.
        if (left[i].ProjProps()->PropertyName == "Old") {
            EXPECT_EQ(right[i].vMode, "D") << "the blank opposite takes the shown mark";
            EXPECT_EQ(right[i].LineBGColor, records::RgbColor(options.DeletedColor));
        }
    }
    // Rows 2 and 3 account for one blank each, so a total of 2 also rules out a blank on the right
    // in the first two rows.
    EXPECT_EQ(blanks, 2);
}

TEST(CompareHandlerHeaders, DataSourcesAreOnlyAligned)
{
    auto source = [](int aISN, const char *aMark) {
        TMrgCommon line;
        line.FlowISN = aISN;
        line.vMode = QString::fromLatin1(aMark);
        return line;
    };
    foundation::CompareOptions options;
    // ISNs 1 and 2 against 2 and 3: only 2 is shared, so the aligned lists have three rows. Lines
    // without a partner get no mark that would count, hence the false result.
    std::vector<TMrgCommon> left { source(1, ""), source(2, "") };
    std::vector<TMrgCommon> right { source(2, ""), source(3, "") };
    EXPECT_FALSE(compare::CompareHandlerHeaders(sDataSources, left, right, options));
    EXPECT_EQ(left.size(), 3u);
    // The same ISN on both sides, but one line already carries the mark A. The result is then
    // true, so it reflects marks the rows bring with them.
    std::vector<TMrgCommon> marked { source(2, "A") };
    std::vector<TMrgCommon> none { source(2, "") };
    EXPECT_TRUE(compare::CompareHandlerHeaders(sDataSources, none, marked, options));
}

} // namespace
} // namespace compare_test
