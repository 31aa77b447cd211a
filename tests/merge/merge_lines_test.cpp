#include "merge/merge_lines.h"

#include <gtest/gtest.h>

using namespace merge;
using namespace records;

namespace {

MrgLines linesWithBlanks(std::initializer_list<bool> blanks)
{
    MrgLines lines;
    int isn = 1;
    for (bool blank : blanks) {
        TMrgCommon line;
        line.BlankLine = blank;
        line.FlowISN = isn++;
        lines.rows().push_back(line);
    }
    return lines;
}

} // namespace

TEST(MergeSideConversions, TakeChoicesAndSlots)
{
    EXPECT_EQ(MrgSideToProjectIdx(tlLeft), 300);
    EXPECT_EQ(MrgSideToProjectIdx(tlRight), 301);
    EXPECT_EQ(MrgSideToProjectIdx(tlBase), 302);
    // No take stands for the ancestor, not for "no slot".
    EXPECT_EQ(MrgSideToProjectIdx(tlNone), 302);
    EXPECT_EQ(MrgSideToProjectIdx(static_cast<TMrgTakeLine>(7)), 0);

    EXPECT_EQ(ProjectIdxToMrgSide(300), msLeft);
    EXPECT_EQ(ProjectIdxToMrgSide(301), msRight);
    EXPECT_EQ(ProjectIdxToMrgSide(302), msBase);
    EXPECT_EQ(ProjectIdxToMrgSide(305), msNone);
    EXPECT_EQ(ProjectIdxToMrgSide(-1), msNone);

    EXPECT_EQ(TakeLineToMrgSide(tlBase), msBase);
    EXPECT_EQ(TakeLineToMrgSide(tlNone), msNone);
}

TEST(MergeSideConversions, ChangeSidesAndTakesMapOneToOne)
{
    const struct
    {
        TMrgTakeLine take;
        TChangeSide change;
    } cases[]
        = { { tlNone, csNone }, { tlLeft, csLeft }, { tlRight, csRight }, { tlBase, csBoth } };
    for (const auto &c : cases) {
        EXPECT_EQ(TakeLineToChangeSide(c.take), c.change);
        EXPECT_EQ(ChangeSideToTakeLine(c.change), c.take);
    }
    EXPECT_EQ(TakeLineToChangeSide(static_cast<TMrgTakeLine>(9)), csNone);

    EXPECT_EQ(SwapSideValue(csLeft), csRight);
    EXPECT_EQ(SwapSideValue(csRight), csLeft);
    EXPECT_EQ(SwapSideValue(csBoth), csBoth);
    EXPECT_EQ(SwapSideValue(csNone), csNone);
}

TEST(MergeLinePredicates, IndexesOutsideTheArray)
{
    const MrgLines lines = linesWithBlanks({ false, true });
    EXPECT_FALSE(IsMrgBlankLine(lines, 0));
    EXPECT_TRUE(IsMrgBlankLine(lines, 1));
    EXPECT_FALSE(IsMrgBlankLine(lines, -1));
    EXPECT_FALSE(IsMrgBlankLine(lines, 2));

    EXPECT_EQ(GetMrgLineCopy(lines, 1).FlowISN, 2);
    for (int outside : { -1, 2 }) {
        const TMrgCommon empty = GetMrgLineCopy(lines, outside);
        EXPECT_EQ(empty.FlowISN, 0);
        EXPECT_EQ(empty.Program_ID, 0);
        EXPECT_EQ(empty.DataSource_id, 0);
        EXPECT_FALSE(empty.BlankLine);
    }
}

TEST(MergeLinePredicates, ChangedMarkedAndKeyedLines)
{
    MrgLines lines = linesWithBlanks({ false, false });
    EXPECT_FALSE(HasChangedLines(lines));
    EXPECT_FALSE(HasMarkedLines(lines));
    EXPECT_TRUE(HasLineWithFlowISN(2, lines));
    EXPECT_FALSE(HasLineWithFlowISN(3, lines));

    for (TChangeSide side : { csLeft, csRight, csBoth }) {
        MrgLines changed = lines.clone();
        changed[1].ChangeSide = side;
        EXPECT_TRUE(HasChangedLines(changed)) << int(side);
    }
    lines[0].vMode = QStringLiteral("A");
    EXPECT_TRUE(HasMarkedLines(lines));
}

TEST(MergeLineMarking, MarksAndForcedSides)
{
    TMrgCommon line;
    MarkMrgLineChanged(line, csRight);
    EXPECT_EQ(line.vMode, "C");
    EXPECT_EQ(line.vMode_toShow, "C");
    EXPECT_EQ(line.ChangeSide, csRight);

    MarkMrgLineConflict(line);
    EXPECT_EQ(line.vMode, "CC");
    EXPECT_EQ(line.ChangeSide, csBoth);

    ForceMrgLineSide(line, csLeft);
    EXPECT_EQ(line.vMode_toShow, "CC");
    EXPECT_EQ(line.ChangeSide, csLeft);
    EXPECT_EQ(line.TakeLine, tlLeft);
    EXPECT_TRUE(line.ResolvedConflict);

    FlipMrgLineSide(line);
    EXPECT_EQ(line.TakeLine, tlRight);
    EXPECT_EQ(line.ChangeSide, csRight);
    line.ChangeSide = csBoth;
    line.TakeLine = tlBase;
    FlipMrgLineSide(line);
    EXPECT_EQ(line.ChangeSide, csNone);
    EXPECT_EQ(line.TakeLine, tlNone);
}

TEST(MergeLineMarking, ClearConnectedStateKeepsTheDetailsResolution)
{
    TMrgCommon line;
    line.ConnectedLine = line.ConnectedConflict = line.ResolvedConflict = true;
    line.ConnectedConflictDtls = { 4, 5, 6, -1, true, true };
    ClearConnectedState(line);
    EXPECT_FALSE(line.ConnectedLine);
    EXPECT_FALSE(line.ConnectedConflict);
    EXPECT_FALSE(line.ResolvedConflict);
    EXPECT_EQ(line.ConnectedConflictDtls.ConnectedConflictID, 0);
    EXPECT_EQ(line.ConnectedConflictDtls.ConnectedConflictLeftIdx, 0);
    EXPECT_EQ(line.ConnectedConflictDtls.ConnectedConflictRightIdx, 0);
    EXPECT_EQ(line.ConnectedConflictDtls.ConnectedConflictBaseIdx, 0);
    EXPECT_FALSE(line.ConnectedConflictDtls.AcceptedConflict);
    EXPECT_TRUE(line.ConnectedConflictDtls.ResolvedConflict);
}

TEST(MergeLineMarking, ClearSectionSubRecordEmptiesOnlyTheSectionsPart)
{
    TMrgCommon line;
    line.Logic.edit().TXT = QStringLiteral("unit");
    line.Help.edit().Name = QStringLiteral("help");
    line.Relationship.edit().Name = QStringLiteral("rel");
    line.Task.edit().TaskName = QStringLiteral("task");

    ClearSectionSubRecord(sLogic, line, true);
    EXPECT_TRUE(line.Logic->TXT.isEmpty());
    EXPECT_EQ(line.Help->Name, "help");
    EXPECT_TRUE(line.BlankLine);

    ClearSectionSubRecord(sRelationships, line, false);
    EXPECT_TRUE(line.Relationship->Name.isEmpty());
    EXPECT_FALSE(line.BlankLine);

    // Task lines are not among the sections that have their part emptied.
    ClearSectionSubRecord(sTasks, line, true);
    EXPECT_EQ(line.Task->TaskName, "task");
    EXPECT_TRUE(line.BlankLine);
}

TEST(MergeLineRecord, PartsTakeNoMemoryUntilWrittenAndCopyDeeply)
{
    TMrgCommon line;
    EXPECT_FALSE(line.Task.isAllocated());
    // Reading an unwritten part gives defaults and allocates nothing.
    EXPECT_EQ(line.Task->Task_ID_Left, 0);
    EXPECT_TRUE(line.Logic->Break_Level.isEmpty());
    EXPECT_FALSE(line.Task.isAllocated());
    EXPECT_FALSE(line.Logic.isAllocated());

    line.Form.edit().FormModel = QStringLiteral("FORM_FRAMESET");
    EXPECT_TRUE(line.Form.isAllocated());
    TMrgCommon copy = line;
    copy.Form.edit().FormModel = QStringLiteral("FORM_GUI0");
    EXPECT_EQ(line.Form->FormModel, "FORM_FRAMESET");
    EXPECT_FALSE(copy.Task.isAllocated());

    copy.Form.clear();
    EXPECT_TRUE(copy.Form->FormModel.isEmpty());
    EXPECT_FALSE(copy.Form.isAllocated());
}
