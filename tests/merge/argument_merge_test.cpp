/*
 * Checks the merge of argument lists at three levels: comparing two arguments, marking three ready
 * lists against the ancestor, and the full run that fetches the lists for an owning line. The
 * fixture resets the program state and gives the left, right and base slots one call operation,
 * which the source lookup finds by data index. For a full run a test first fills the lists by
 * slot, then passes the fixture's builder to the merge and reads the outcome from the sArguments
 * working set. The builder also logs its requests, so a test can check what was asked for and in
 * which order.
 */
#include "fresh_state.h"
#include "merge/argument_merge.h"
#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "model/project_store.h"

#include <gtest/gtest.h>

#include <map>

using namespace merge;
using namespace records;

namespace {

// Fields not set here keep their defaults, so two calls with equal values give arguments that
// count as unchanged.
TMrgCommon argumentLine(int aISN, const QString &aName, int aExpression)
{
    TMrgCommon line;
    // The reference from edit() points into line, so the writes below reach the line that is
    // returned.
    TMrgArgument &arg = line.Argument().edit();
    arg.ISN = aISN;
    arg.Name = aName;
    arg.Expression = aExpression;
    return line;
}

// The order given is the row order, and the rows of the three sides are compared by position.
MrgLines arguments(std::initializer_list<TMrgCommon> aLines)
{
    MrgLines result;
    for (const TMrgCommon &line : aLines)
        result.rows().push_back(line);
    return result;
}

// One owning logic line per side: a call operation with arguments, or a filler.
MrgLines callOwner(bool aBlank)
{
    MrgLines result;
    TMrgCommon line;
    line.BlankLine = aBlank;
    line.HasArguments = !aBlank;
    line.Program_ID = 1;
    line.Task_ID = 4;
    // Position 0 is the call operation that the fixture's SetUp adds to each slot.
    line.IndexToData = 0;
    line.Logic().edit().OpType = otCallTask;
    // This number comes back as Key1 of the list source, which is why the tests expect 12.
    line.Logic().edit().Operation_ID = 12;
    result.rows().push_back(line);
    return result;
}

class ArgumentMergeTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        // The reset has to run first, because it puts the model back to its start state and the
        // operations added below must survive it.
        FreshStateTest::SetUp();
        // The slots must exist before the pointers from sideData are dereferenced in the loop.
        model::projectStore().Comp_Data.resize(303);
        for (int slot : { LeftProjectSlot, RightProjectSlot, BaseProjectSlot }) {
            TOperation_Call_Task call;
            // With mode T the source lookup gives atCallOp; a test below changes it to R and gets
            // atCallRemote.
            call.Mode = QLatin1Char('T');
            model::sideData(slot)->Operations_Call_Task.push_back(call);
        }
    }

    // The argument lists each slot gives, and what the builder was asked.
    ArgumentListBuilder builder()
    {
        // The function captures the fixture itself, so lists set after builder() is called are
        // still seen, but it must not outlive the test.
        return [this](int aSlot, const ArgumentListSource &aSource, int aProgram, int aDataIndex,
                      int aTask) {
            asked.push_back({ aSlot, aSource.Kind, aSource.Key1, aProgram, aDataIndex, aTask });
            const auto it = lists.find(aSlot);
            // A slot without an entry yields an empty list, which stands for a side without
            // arguments. The clone gives the merge a list of its own to mark and lengthen, so the
            // entry stays as the test set it.
            return it == lists.end() ? MrgLines() : it->second.clone();
        };
    }

    // One record per call of the builder; of the source's keys only Key1 is kept.
    struct Ask
    {
        int slot;
        TArgumentType kind;
        int key;
        int program;
        int dataIndex;
        int task;
    };
    std::map<int, MrgLines> lists;
    std::vector<Ask> asked;
};

} // namespace

// The four fields that must not count are changed together in one copy. The fields that must count
// are changed one per copy, so a failure points to its field.
TEST_F(ArgumentMergeTest, OnlyOutputFieldsMakeArgumentsDiffer)
{
    const TMrgArgument base = *argumentLine(5, QStringLiteral("A"), 3).Argument();
    TMrgArgument shownOnly = base;
    shownOnly.Description = QStringLiteral("another description");
    shownOnly.Variable = QStringLiteral("B");
    shownOnly.ID = 9;
    shownOnly.Expression_toShow = 7;
    EXPECT_FALSE(ArgumentsDiffer(base, shownOnly));

    TMrgArgument renamed = base;
    renamed.Name = QStringLiteral("a"); // texts compare case-sensitively
    EXPECT_TRUE(ArgumentsDiffer(base, renamed));
    TMrgArgument skipped = base;
    skipped.Skip = QStringLiteral("Y");
    EXPECT_TRUE(ArgumentsDiffer(base, skipped));
    TMrgArgument dotNet = base;
    dotNet.DotNetReference = true;
    EXPECT_TRUE(ArgumentsDiffer(base, dotNet));
}

TEST_F(ArgumentMergeTest, AnArgumentChangedDifferentlyOnBothBranchesIsAConflictOnThreeLines)
{
    // Expressions as base, left, right: row 0 has 1, 1, 5, so one branch moved away from the
    // ancestor; row 1 has 2, 8, 9, so both did, to different values.
    MrgLines base = arguments({ argumentLine(1, "A", 1), argumentLine(2, "B", 2) });
    MrgLines left = arguments({ argumentLine(1, "A", 1), argumentLine(2, "B", 8) });
    MrgLines right = arguments({ argumentLine(1, "A", 5), argumentLine(2, "B", 9) });
    MarkArgumentChanges(left, right, base);

    // Row 0: only Right changed it.
    EXPECT_TRUE(left[0].vMode.isEmpty());
    EXPECT_EQ(right[0].vMode, QStringLiteral("C"));
    EXPECT_EQ(base[0].vMode, QStringLiteral("C"));
    EXPECT_EQ(base[0].ChangeSide, csRight);
    EXPECT_EQ(base[0].RightSideMode, QStringLiteral("C"));
    EXPECT_TRUE(base[0].LeftSideMode.isEmpty());
    // Row 1: both changed it.
    for (const MrgLines *lines : { &left, &right, &base }) {
        EXPECT_EQ((*lines)[1].vMode, QStringLiteral("CC"));
        EXPECT_EQ((*lines)[1].vMode_toShow, QStringLiteral("CC"));
        EXPECT_EQ((*lines)[1].ChangeSide, csBoth);
    }
    // The Base line's own mark is CC, while its two side modes still tell what each branch did.
    EXPECT_EQ(base[1].LeftSideMode, QStringLiteral("C"));
    EXPECT_EQ(base[1].RightSideMode, QStringLiteral("C"));
}

TEST_F(ArgumentMergeTest, ShorterListsAreLengthenedAndAnExtraArgumentIsAChange)
{
    MrgLines base = arguments({ argumentLine(1, "A", 1) });
    MrgLines left = arguments({ argumentLine(1, "A", 1), argumentLine(2, "N", 4) });
    MrgLines right = arguments({ argumentLine(1, "A", 1) });
    MarkArgumentChanges(left, right, base);
    // Row 1 is indexed below, so the test stops here if the lists were not lengthened.
    ASSERT_EQ(base.size(), 2u);
    ASSERT_EQ(right.size(), 2u);
    // The ancestor has no argument in this row, yet the mark is C, the same as for a changed
    // argument.
    EXPECT_EQ(left[1].vMode, QStringLiteral("C"));
    EXPECT_EQ(base[1].ChangeSide, csLeft);
    EXPECT_TRUE(left[0].vMode.isEmpty());
}

TEST_F(ArgumentMergeTest, ListKindsAndKeysFollowTheOwningSection)
{
    MrgLines owner = callOwner(false);
    ArgumentListSource call = GetArgumentListSource(sLogic, LeftProjectSlot, 0, owner, 0);
    EXPECT_EQ(call.Kind, atCallOp);
    EXPECT_EQ(call.Key1, 12);
    // The owning line stays as it was; the kind changes because the mode is read from the slot's
    // stored operation.
    model::sideData(LeftProjectSlot)->Operations_Call_Task[0].Mode = QLatin1Char('R');
    EXPECT_EQ(GetArgumentListSource(sLogic, LeftProjectSlot, 0, owner, 0).Kind, atCallRemote);
    // A data index beyond the slot's call operations: no list.
    EXPECT_EQ(GetArgumentListSource(sLogic, LeftProjectSlot, 3, owner, 0).Kind, atNA);

    owner[0].Logic().edit().OpType = otInvoke;
    TOperation_Invoke invoke;
    invoke.OperationType = QLatin1Char('W');
    model::sideData(RightProjectSlot)->Operations_Invoke.push_back(invoke);
    EXPECT_EQ(GetArgumentListSource(sLogic, RightProjectSlot, 0, owner, 0).Kind, atInvokeWS);
    // No raise-event record was added to the slot, so this kind follows from the operation type on
    // the line.
    owner[0].Logic().edit().OpType = otRaiseEvent;
    EXPECT_EQ(GetArgumentListSource(sLogic, RightProjectSlot, 0, owner, 0).Kind, atRaiseEventOp);
    owner[0].Logic().edit().OpType = otUpdate;
    EXPECT_EQ(GetArgumentListSource(sLogic, RightProjectSlot, 0, owner, 0).Kind, atNA);

    MrgLines menu = callOwner(false);
    // A menu argument list needs two keys, the menu (3) and the entry in it (17), which arrive as
    // Key1 and Key2.
    menu[0].setExtra(&records::TMrgLineExtras::MainMenuID, 3);
    menu[0].setExtra(&records::TMrgLineExtras::MenuEntryID, 17);
    const ArgumentListSource menuSource
        = GetArgumentListSource(sMenus, BaseProjectSlot, 0, menu, 0);
    EXPECT_EQ(menuSource.Kind, atMenuArg);
    EXPECT_EQ(menuSource.Key1, 3);
    EXPECT_EQ(menuSource.Key2, 17);

    MrgLines form = callOwner(false);
    EXPECT_EQ(GetArgumentListSource(sForms, BaseProjectSlot, 0, form, 0).Kind, atNA);
    // The display number turns the same line from having no list into a subform with one.
    form[0].FormItem().edit().Display_ID = 6;
    EXPECT_EQ(GetArgumentListSource(sForms, BaseProjectSlot, 0, form, 0).Kind, atSubForm);
    EXPECT_EQ(GetArgumentListSource(sEvents, BaseProjectSlot, 0, form, 0).Kind, atUserEvent);
    // Beyond the owning array: no list.
    EXPECT_EQ(GetArgumentListSource(sEvents, BaseProjectSlot, 0, form, 4).Kind, atNA);
}

TEST_F(ArgumentMergeTest, ALogicLineWithoutArgumentsBuildsNothing)
{
    MrgLines owners = callOwner(false);
    owners[0].HasArguments = false;
    // A list is ready to be fetched, so the empty log below shows that the line's flag stops the
    // merge before the builder is called.
    lists[LeftProjectSlot] = arguments({ argumentLine(1, "A", 1) });
    MergeOperationArguments(builder(), sLogic, owners, owners, owners, 0);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(WorkingSet(sArguments)->Left.empty());
    EXPECT_TRUE(WorkingSet(sArguments)->Base.empty());
}

TEST_F(ArgumentMergeTest, AListOnlyTheTargetHasIsMarkedAgainstBaseFillers)
{
    MrgLines present = callOwner(false);
    lists[RightProjectSlot] = arguments({ argumentLine(1, "A", 1), argumentLine(2, "B", 2) });
    MergeOperationArguments(builder(), sLogic, present, present, present, 0);

    // All three slots are asked, although two of them have no list to give.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].slot, LeftProjectSlot);
    EXPECT_EQ(asked[1].slot, RightProjectSlot);
    EXPECT_EQ(asked[1].kind, atCallOp);
    EXPECT_EQ(asked[1].key, 12);
    EXPECT_EQ(asked[1].program, 1);
    EXPECT_EQ(asked[1].task, 4);

    const SectionArrays &set = *WorkingSet(sArguments);
    // The empty Left and Base lists were lengthened to Right's two rows.
    ASSERT_EQ(set.Base.size(), 2u);
    ASSERT_EQ(set.Left.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(set.Base[k].BlankLine);
        EXPECT_EQ(set.Base[k].ChangeSide, csRight) << k;
        EXPECT_EQ(set.Right[k].vMode, QStringLiteral("C")) << k;
        EXPECT_TRUE(set.Left[k].vMode.isEmpty()) << k;
    }
}

TEST_F(ArgumentMergeTest, AnOperationOnOneSideOnlyGetsItsArgumentsUnmarked)
{
    const MrgLines present = callOwner(false);
    const MrgLines filler = callOwner(true);
    lists[LeftProjectSlot] = arguments({ argumentLine(1, "A", 1) });
    // Left added the call; Right and Base have fillers at its row.
    MergeOperationArguments(builder(), sLogic, present, filler, filler, 0);
    const SectionArrays &set = *WorkingSet(sArguments);
    ASSERT_EQ(set.Left.size(), 1u);
    ASSERT_EQ(set.Base.size(), 1u);
    EXPECT_TRUE(set.Base[0].BlankLine);
    EXPECT_TRUE(set.Left[0].vMode.isEmpty());
    // The Base row is a filler as in the test before, but there the call stood on all three sides
    // and the row was marked csRight. Here the call itself is missing on Right and Base, so its
    // argument carries no mark.
    EXPECT_EQ(set.Base[0].ChangeSide, csNone);
}
