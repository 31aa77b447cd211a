#include "merge/merge_lines.h"

#include <gtest/gtest.h>

#include <functional>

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
    line.Extras().edit().ConnectedConflictDtls = { 4, 5, 6, -1, true, true };
    ClearConnectedState(line);
    EXPECT_FALSE(line.ConnectedLine);
    EXPECT_FALSE(line.ConnectedConflict);
    EXPECT_FALSE(line.ResolvedConflict);
    EXPECT_EQ(line.Extras()->ConnectedConflictDtls.ConnectedConflictID, 0);
    EXPECT_EQ(line.Extras()->ConnectedConflictDtls.ConnectedConflictLeftIdx, 0);
    EXPECT_EQ(line.Extras()->ConnectedConflictDtls.ConnectedConflictRightIdx, 0);
    EXPECT_EQ(line.Extras()->ConnectedConflictDtls.ConnectedConflictBaseIdx, 0);
    EXPECT_FALSE(line.Extras()->ConnectedConflictDtls.AcceptedConflict);
    EXPECT_TRUE(line.Extras()->ConnectedConflictDtls.ResolvedConflict);

    // Clearing is run over every line of a section: a line that never had details gets none.
    TMrgCommon plain;
    plain.ConnectedLine = true;
    ClearConnectedState(plain);
    EXPECT_FALSE(plain.ConnectedLine);
    EXPECT_FALSE(plain.Extras().isAllocated());
}

TEST(MergeLineMarking, ClearSectionSubRecordEmptiesOnlyTheSectionsPart)
{
    TMrgCommon line;
    line.Logic().edit().TXT = QStringLiteral("unit");
    line.Help().edit().Name = QStringLiteral("help");
    line.Relationship().edit().Name = QStringLiteral("rel");
    line.Task().edit().TaskName = QStringLiteral("task");

    ClearSectionSubRecord(sLogic, line, true);
    EXPECT_TRUE(line.Logic()->TXT.isEmpty());
    EXPECT_EQ(line.Help()->Name, "help");
    EXPECT_TRUE(line.BlankLine);

    ClearSectionSubRecord(sRelationships, line, false);
    EXPECT_TRUE(line.Relationship()->Name.isEmpty());
    EXPECT_FALSE(line.BlankLine);

    // Task lines are not among the sections that have their part emptied.
    ClearSectionSubRecord(sTasks, line, true);
    EXPECT_EQ(line.Task()->TaskName, "task");
    EXPECT_TRUE(line.BlankLine);
}

TEST(MergeLineRecord, PartsTakeNoMemoryUntilWrittenAndCopyDeeply)
{
    TMrgCommon line;
    EXPECT_FALSE(line.TaskSides().isAllocated());
    // Reading an unwritten part gives defaults and allocates nothing.
    EXPECT_EQ(line.TaskSides()->Task_ID_Left, 0);
    EXPECT_TRUE(line.Logic()->Break_Level.isEmpty());
    EXPECT_FALSE(line.TaskSides().isAllocated());
    EXPECT_FALSE(line.Logic().isAllocated());

    line.Form().edit().FormModel = QStringLiteral("FORM_FRAMESET");
    EXPECT_TRUE(line.Form().isAllocated());
    TMrgCommon copy = line;
    copy.Form().edit().FormModel = QStringLiteral("FORM_GUI0");
    EXPECT_EQ(line.Form()->FormModel, "FORM_FRAMESET");
    EXPECT_FALSE(copy.Task().isAllocated());

    copy.Form().clear();
    EXPECT_TRUE(copy.Form()->FormModel.isEmpty());
    EXPECT_FALSE(copy.Form().isAllocated());
}

// A copied line shares its parts with the original until one of them writes a part: then only
// that line's part changes, whichever way it is written.
TEST(MergeLineRecord, CopiesShareAPartUntilOneOfThemWritesIt)
{
    const struct
    {
        const char *name;
        std::function<void(TMrgCommon &)> write;
        QString expected; // the writer's FormModel afterwards
    } writes[] = {
        { "edit", [](TMrgCommon &l) { l.Form().edit().FormModel = QStringLiteral("W"); }, "W" },
        { "assign a record",
          [](TMrgCommon &l) {
              TMrgForm form;
              form.FormModel = QStringLiteral("R");
              l.Form() = form;
          },
          "R" },
        { "assign its own record", [](TMrgCommon &l) { l.Form() = *l.Form(); }, "FRAME" },
        { "clear", [](TMrgCommon &l) { l.Form().clear(); }, "" },
        { "assign another line",
          [](TMrgCommon &l) {
              TMrgCommon other;
              other.Form().edit().FormModel = QStringLiteral("O");
              l = other;
          },
          "O" },
    };
    for (const auto &w : writes) {
        SCOPED_TRACE(w.name);
        TMrgCommon original;
        original.Form().edit().FormModel = QStringLiteral("FRAME");
        TMrgCommon first = original;
        TMrgCommon second = first;
        // Unwritten copies hold one part between them.
        EXPECT_EQ(&*first.Form(), &*original.Form());
        EXPECT_EQ(&*second.Form(), &*original.Form());

        w.write(first);
        EXPECT_EQ(first.Form()->FormModel, w.expected);
        EXPECT_EQ(original.Form()->FormModel, "FRAME");
        EXPECT_EQ(second.Form()->FormModel, "FRAME");
        // The lines that did not write still share theirs.
        EXPECT_EQ(&*second.Form(), &*original.Form());

        // A write to a part no other line holds changes it in place.
        second.Form().edit().FormModel = QStringLiteral("S");
        TMrgForm &own = second.Form().edit();
        own.FormModel += QStringLiteral("2");
        EXPECT_EQ(&*second.Form(), &own);
        EXPECT_EQ(second.Form()->FormModel, "S2");
        EXPECT_EQ(original.Form()->FormModel, "FRAME");
    }
}

// Parts outlive the line they were copied from, and a moved-from line reads as empty.
TEST(MergeLineRecord, SharedPartsOutliveTheirFirstLine)
{
    MrgLines lines;
    {
        TMrgCommon line;
        line.Logic().edit().TXT = QStringLiteral("unit");
        lines.rows().push_back(line);
        lines.rows().push_back(line);
        TMrgCommon moved = std::move(line);
        EXPECT_FALSE(line.Logic().isAllocated()); // NOLINT(bugprone-use-after-move)
        EXPECT_EQ(moved.Logic()->TXT, "unit");
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Logic()->TXT, "unit");
    lines[1].Logic().edit().TXT = QStringLiteral("changed");
    EXPECT_EQ(lines[0].Logic()->TXT, "unit");
    EXPECT_EQ(lines[1].Logic()->TXT, "changed");
    const MrgLines copy = lines.clone();
    lines.rows().clear();
    EXPECT_EQ(copy[0].Logic()->TXT, "unit");
    EXPECT_EQ(copy[1].Logic()->TXT, "changed");
}

// A line keeps its parts in one block that its copies share: a write to one part gives the
// writer a block of its own and a copy of that part only, leaves the other parts shared, and
// leaves the other lines as they were.
TEST(MergeLineRecord, AWriteCopiesOnlyThePartWritten)
{
    TMrgCommon line;
    EXPECT_EQ(line.parts().sharedBy(), 0);
    line.TaskSides().edit().Task_ID_Left = 7;
    line.Logic().edit().TXT = QStringLiteral("unit");
    line.DataView().edit().TXT = QStringLiteral("view"); // a second part of the same type
    line.Relationship().edit().Name = QStringLiteral("rel");
    EXPECT_EQ(line.parts().sharedBy(), 1);
    EXPECT_EQ(line.parts().partHeldBy(LinePartKind::Logic), 1);

    TMrgCommon copy = line;
    EXPECT_EQ(line.parts().sharedBy(), 2);
    copy.Logic().edit().TXT = QStringLiteral("changed");
    EXPECT_EQ(line.parts().sharedBy(), 1);
    EXPECT_EQ(copy.parts().sharedBy(), 1);
    EXPECT_NE(&*copy.Logic(), &*line.Logic());
    EXPECT_EQ(&*copy.TaskSides(), &*line.TaskSides());
    EXPECT_EQ(copy.parts().partHeldBy(LinePartKind::TaskSides), 2);
    EXPECT_EQ(copy.parts().partHeldBy(LinePartKind::Logic), 1);
    EXPECT_EQ(copy.TaskSides()->Task_ID_Left, 7);
    EXPECT_EQ(copy.DataView()->TXT, "view");
    EXPECT_EQ(copy.Relationship()->Name, "rel");
    EXPECT_EQ(copy.Logic()->TXT, "changed");
    EXPECT_EQ(line.Logic()->TXT, "unit");

    // A write to a part still shared copies it then.
    copy.TaskSides().edit().Task_ID_Left = 8;
    EXPECT_EQ(line.TaskSides()->Task_ID_Left, 7);
    EXPECT_EQ(line.parts().partHeldBy(LinePartKind::TaskSides), 1);

    // Clearing takes out only that part; the last one cleared gives the block back. A part
    // the other line still holds outlives the clear.
    copy.Logic().clear();
    EXPECT_FALSE(copy.Logic().isAllocated());
    EXPECT_EQ(copy.DataView()->TXT, "view");
    copy.TaskSides().clear();
    copy.DataView().clear();
    EXPECT_EQ(copy.Relationship()->Name, "rel");
    copy.clearPart(LinePartKind::Relationship);
    EXPECT_EQ(copy.parts().sharedBy(), 0);
    EXPECT_EQ(line.Relationship()->Name, "rel");
    EXPECT_EQ(line.DataView()->TXT, "view");
    EXPECT_EQ(line.parts().partHeldBy(LinePartKind::Relationship), 1);
    EXPECT_EQ(line.TaskSides()->Task_ID_Left, 7);

    // A block whose last line goes lets go of its parts; the parts the other block holds stay.
    {
        TMrgCommon third = line;
        third.Help().edit().ID = 3;
        EXPECT_EQ(line.parts().partHeldBy(LinePartKind::Logic), 2);
    }
    EXPECT_EQ(line.parts().partHeldBy(LinePartKind::Logic), 1);
    EXPECT_EQ(line.Logic()->TXT, "unit");
}

// Lines whose records of a kind are equal come to hold one record; unequal records, and kinds
// only one line has, stay apart, and a later write separates a shared record again.
TEST(MergeLineRecord, EqualPartsAreHeldOnce)
{
    TMrgCommon base;
    base.Logic().edit().TXT = QStringLiteral("unit");
    base.TaskSides().edit().Task_ID_Left = 1;
    TMrgCommon side;
    side.Logic().edit().TXT = QStringLiteral("unit");
    side.TaskSides().edit().Task_ID_Left = 2;
    side.Expr().edit().Expression = QStringLiteral("A+1");
    const TMrgCommon sideBefore = side; // a copy that shares the side's block
    side.shareEqualParts(base);
    EXPECT_EQ(&*side.Logic(), &*base.Logic());
    EXPECT_EQ(base.parts().partHeldBy(LinePartKind::Logic), 2);
    EXPECT_NE(&*side.TaskSides(), &*base.TaskSides());
    EXPECT_EQ(side.TaskSides()->Task_ID_Left, 2);
    EXPECT_EQ(side.Expr()->Expression, "A+1");
    EXPECT_FALSE(base.Expr().isAllocated());
    EXPECT_EQ(sideBefore.Logic()->TXT, "unit") << "the earlier copy keeps its own record";
    EXPECT_NE(&*sideBefore.Logic(), &*side.Logic());

    side.Logic().edit().TXT = QStringLiteral("changed");
    EXPECT_EQ(base.Logic()->TXT, "unit");
    EXPECT_EQ(base.parts().partHeldBy(LinePartKind::Logic), 1);

    // Lines without parts, and a line with itself, are left as they are.
    TMrgCommon empty;
    empty.shareEqualParts(base);
    EXPECT_EQ(empty.parts().sharedBy(), 0);
    base.shareEqualParts(base);
    EXPECT_EQ(base.Logic()->TXT, "unit");
}

// The fields few lines set are written through setExtra: a default value on a line without
// them makes no record, any other value does, and a later default is written like any value.
TEST(MergeLineRecord, ExtrasAreMadeOnlyForValuesOtherThanTheDefault)
{
    TMrgCommon line;
    line.setExtra(&TMrgLineExtras::MenuEntryID, 0);
    EXPECT_FALSE(line.Extras().isAllocated());
    EXPECT_EQ(line.Extras()->MenuEntryID, 0);

    line.setExtra(&TMrgLineExtras::MenuEntryID, 7);
    ASSERT_TRUE(line.Extras().isAllocated());
    const TMrgCommon copy = line;
    line.setExtra(&TMrgLineExtras::MenuEntryID, 7); // the value it reads: nothing is copied
    EXPECT_EQ(line.parts().sharedBy(), 2);
    line.setExtra(&TMrgLineExtras::MenuEntryID, 0);
    EXPECT_EQ(line.Extras()->MenuEntryID, 0);
    EXPECT_EQ(copy.Extras()->MenuEntryID, 7) << "a copy keeps its own value";
}

// Assigning one line's part handle to another's assigns the record (or its absence), never the
// handle; a part of the same type but another kind is a separate record.
TEST(MergeLineRecord, AssigningAPartHandleCopiesTheRecord)
{
    TMrgCommon from;
    from.Logic().edit().TXT = QStringLiteral("unit");
    TMrgCommon to;
    to.Logic() = from.Logic();
    to.Logic().edit().TXT += QStringLiteral("!");
    EXPECT_EQ(from.Logic()->TXT, "unit");
    EXPECT_EQ(to.Logic()->TXT, "unit!");

    const TMrgCommon &constFrom = from;
    TMrgCommon third;
    third.Logic() = constFrom.Logic();
    EXPECT_EQ(third.Logic()->TXT, "unit");
    to.DataView() = *constFrom.Logic();
    EXPECT_EQ(to.DataView()->TXT, "unit");
    to.Logic() = *to.DataView();
    EXPECT_EQ(to.Logic()->TXT, "unit");
    EXPECT_NE(&*to.Logic(), &*to.DataView());

    // An absent part assigned clears the target.
    to.Logic() = TMrgCommon().Logic();
    EXPECT_FALSE(to.Logic().isAllocated());
    EXPECT_EQ(to.DataView()->TXT, "unit");
}
