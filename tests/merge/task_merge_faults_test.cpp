// Faults of the task merge that once lost a branch's work without a word: a logic line one
// branch changed and the other deleted, the header items of a task that no task property shows,
// and the target branch's element of a task row.

#include "../compare/task_logic_fixture.h"
#include "compare/task_logic_text.h"
#include "foundation/merge_options.h"
#include "merge/merge_lines.h"
#include "merge/realignment.h"
#include "merge/result_lines.h"
#include "merge/task_header_merge.h"
#include "merge/three_way_alignment.h"

#include <pugixml.hpp>

#include <sstream>

namespace compare_test {
namespace {

using merge::BaseProjectSlot;
using merge::LeftProjectSlot;
using merge::RightProjectSlot;
using records::MrgLines;
using records::TMrgCommon;

// Turns the program a test has stored in a slot into merge lines, so that the realignment and the
// conflict marking can run on logic built in code rather than on a loaded program file.
class DeletedAgainstChangedLine : public TaskLogicFixture
{
protected:
    // Collects the logic with default options and keeps the Logic part alone. The slot must have
    // been filled by storeInto first, since the lines are read from there and not from the program
    // being built.
    MrgLines logicLinesOf(int aSlot)
    {
        MrgLines lines;
        foundation::MergeOptions options;
        lines.rows() = toMergeLines(
            compare::CollectTaskLogicLines(model::SideInSlot(aSlot), kProgram, 0, options).Logic);
        return lines;
    }
};

// One unit of updates 11, 12, 13 in the ancestor. One branch changes update 12, the other
// deletes it: neither the change nor the deletion may win alone.
TEST_F(DeletedAgainstChangedLine, IsAConflictWhicheverBranchDeleted)
{
    // The two slots name the branch that gives update 12 a new expression and the branch that
    // leaves the update out.
    struct Case
    {
        const char *name;
        int changedIn;
        int deletedIn;
    };
    // Mirror images of each other: the expected marks are the same for both, so a rule that
    // favours one side fails in one of the two cases.
    const Case cases[] = {
        { "source changes, target deletes", LeftProjectSlot, RightProjectSlot },
        { "target changes, source deletes", RightProjectSlot, LeftProjectSlot },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest runs SetUp once before the body. Calling it again here lets the second case
        // start over instead of building on what the first one stored.
        SetUp();
        // The three sides come from one recipe and differ in update 12 alone. In the first case
        // the ancestor holds it with expression 5, the source with 7, and the target goes straight
        // from 11 to 13.
        for (int slot : { BaseProjectSlot, LeftProjectSlot, RightProjectSlot }) {
            addProgram();
            unit(1, 'T', 'P', 100);
            update(1, 1, 11);
            // The deleting branch skips the line but update 13 keeps its position argument 3, so
            // the other lines are built identically on the three sides.
            if (slot != c.deletedIn)
                update(1, 2, 12).Expression = slot == c.changedIn ? 7 : 5;
            update(1, 3, 13);
            // Comes last for each side: the unit and its updates have to be complete before the
            // program goes into its slot.
            storeInto(slot);
        }
        MrgLines left = logicLinesOf(LeftProjectSlot);
        MrgLines right = logicLinesOf(RightProjectSlot);
        MrgLines base = logicLinesOf(BaseProjectSlot);
        // The realignment takes a second ancestor list beside the first. It starts as a clone with
        // the same lines; the marking and the checks below use base alone.
        MrgLines base2 = base.clone();
        // Must run before the marking, which works row by row: the deleting branch is one line
        // shorter, so without the realignment its update 13 would stand opposite the ancestor's
        // update 12.
        ASSERT_TRUE(merge::RealignLogicUnits(merge::ThreeWayComparer {}, left, right, base, base2));
        merge::MarkConflictsBySideCompare(left, right, base, records::sLogic);

        // The row is looked up by ISN because the unit's header and any fillers shift the
        // positions. If update 12 were lost from the ancestor's list, row would stay -1 and the
        // assertion below would stop the test.
        int row = -1;
        for (int i = 0; i < int(base.size()); ++i)
            if (base[i].FlowISN == 12)
                row = i;
        ASSERT_GE(row, 0);
        // A change taken from one branch would show csLeft or csRight here. csBoth together with
        // "CC" means that neither the new expression nor the deletion was chosen.
        EXPECT_EQ(base[row].ChangeSide, records::csBoth);
        EXPECT_EQ(base[row].vMode, "CC");
        // The lines around it are no one's change.
        for (int i = 0; i < int(base.size()); ++i)
            if (base[i].FlowISN == 11 || base[i].FlowISN == 13)
                EXPECT_EQ(base[i].ChangeSide, records::csNone) << "row " << i;
    }
}

// ---- task headers ---------------------------------------------------------------------------

const char *const kAncestorTask = R"(<Task MainProgram="N">
<Header Description="HomePage" ISN_2="1" LastIsn="1" id="41">
<Public val="S1"/>
<Resident val="N"/>
<TaskType val="W"/>
<External val="Y"/>
<Offline val="N"/>
<FormType val="N"/>
<LastModified date="03/07/2018" time="15:49:29"/>
</Header>
<ItemIsn val="6"/>
</Task>)";

// Owns the parsed trees of one case. The pugixml nodes passed to the merge are mere handles into
// them, so the documents have to outlive every use of those nodes.
struct Documents
{
    pugi::xml_document base;
    pugi::xml_document source;
    pugi::xml_document target;
};

// Replaces the first occurrence only, and returns the text unchanged when aFrom is not found. An
// edit must therefore match kAncestorTask character for character, above all in a case that
// expects no changes, where a missed edit would go unnoticed.
std::string replaced(std::string aText, const std::string &aFrom, const std::string &aTo)
{
    const std::size_t at = aText.find(aFrom);
    if (at != std::string::npos)
        aText.replace(at, aFrom.size(), aTo);
    return aText;
}

// The header's counter and children as one line: "@LastIsn=9 Public=S1 ...".
std::string headerText(pugi::xml_node aTask)
{
    std::ostringstream out;
    // A task without a Header gives a null node, which pugixml reads as empty: the result is then
    // just "@LastIsn= ".
    const pugi::xml_node header = aTask.child("Header");
    out << "@LastIsn=" << header.attribute("LastIsn").value() << ' ';
    // Children are written in document order, so comparing the text also checks where an added
    // child was placed. A child without a val attribute prints an empty value, which is why
    // LastModified appears as "LastModified= " and its date and time are not compared.
    for (pugi::xml_node c = header.first_child(); c; c = c.next_sibling())
        out << c.name() << '=' << c.attribute("val").value() << ' ';
    return out.str();
}

TEST(TaskHeaderMerge, TakesWhatEachBranchChangedAndCountsWhatBothChanged)
{
    // Applied in list order, each edit to the text the previous one left.
    struct Edit
    {
        std::string from;
        std::string to;
    };
    struct Case
    {
        const char *name;
        std::vector<Edit> source;
        std::vector<Edit> target;
        // Counts items rather than edits per branch: the counter, RoutePath and FormType make 3,
        // while the same Offline value set by both branches makes 1. An item in conflict is not
        // included, so the FormType case has 0 changes and 1 conflict.
        int changes;
        int conflicts;
        // Must have the form headerText produces, including the blank after the last item.
        const char *merged; // the output header, when it is written
    };
    // The third case shows placement without the neighbour: the target writes Interactive after
    // Public, but the source removed Public, so Interactive ends up first. In the conflict case
    // FormType stays N, neither Y nor A.
    const Case cases[] = {
        { "a value one branch changed",
          {},
          { { "<External val=\"Y\"/>", "<External val=\"N\"/>" } },
          1,
          0,
          "@LastIsn=1 Public=S1 Resident=N TaskType=W External=N Offline=N FormType=N "
          "LastModified= " },
        { "the counter attribute and an added child, placed where the branch has it",
          { { "LastIsn=\"1\"", "LastIsn=\"9\"" },
            { "<External val=\"Y\"/>", "<RoutePath val=\"Demo\"/><External val=\"Y\"/>" } },
          { { "<FormType val=\"N\"/>", "<FormType val=\"Y\"/>" } },
          3,
          0,
          "@LastIsn=9 Public=S1 Resident=N TaskType=W RoutePath=Demo External=Y Offline=N "
          "FormType=Y LastModified= " },
        { "a child one branch removed and one another added first",
          { { "<Public val=\"S1\"/>", "" } },
          { { "<Public val=\"S1\"/>", "<Public val=\"S1\"/><Interactive val=\"Y\"/>" } },
          2,
          0,
          "@LastIsn=1 Interactive=Y Resident=N TaskType=W External=Y Offline=N FormType=N "
          "LastModified= " },
        { "the same change on both branches",
          { { "<Offline val=\"N\"/>", "<Offline val=\"Y\"/>" } },
          { { "<Offline val=\"N\"/>", "<Offline val=\"Y\"/>" } },
          1,
          0,
          "@LastIsn=1 Public=S1 Resident=N TaskType=W External=Y Offline=Y FormType=N "
          "LastModified= " },
        { "one value changed by both, each its own way, keeps the ancestor's",
          { { "<FormType val=\"N\"/>", "<FormType val=\"Y\"/>" } },
          { { "<FormType val=\"N\"/>", "<FormType val=\"A\"/>" } },
          0,
          1,
          "@LastIsn=1 Public=S1 Resident=N TaskType=W External=Y Offline=N FormType=N "
          "LastModified= " },
        { "the modification stamp is no change",
          { { "time=\"15:49:29\"", "time=\"16:00:00\"" } },
          {},
          0,
          0,
          "@LastIsn=1 Public=S1 Resident=N TaskType=W External=Y Offline=N FormType=N "
          "LastModified= " },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string source = kAncestorTask;
        for (const Edit &e : c.source)
            source = replaced(source, e.from, e.to);
        std::string target = kAncestorTask;
        for (const Edit &e : c.target)
            target = replaced(target, e.from, e.to);
        // Parsed anew for each case because the merge writes into the ancestor's document.
        Documents d;
        ASSERT_TRUE(d.base.load_string(kAncestorTask));
        ASSERT_TRUE(d.source.load_string(source.c_str()));
        ASSERT_TRUE(d.target.load_string(target.c_str()));

        // The comparison has to come before the merge: afterwards the ancestor's tree holds the
        // merged header and no longer tells what the branches changed.
        const merge::TaskHeaderComparison compared = merge::CompareTaskHeaders(
            d.base.document_element(), d.source.document_element(), d.target.document_element());
        EXPECT_EQ(compared.Changes, c.changes);
        EXPECT_EQ(compared.Conflicts, c.conflicts);

        merge::MergeTaskHeader(d.base.document_element(), d.source.document_element(),
                               d.target.document_element());
        // Read from the ancestor's document, where the merge leaves its outcome. Description and
        // id are checked separately because headerText does not print them; no edit touches them,
        // so they must survive.
        const pugi::xml_node header = d.base.document_element().child("Header");
        EXPECT_STREQ(header.attribute("Description").value(), "HomePage");
        EXPECT_STREQ(header.attribute("id").value(), "41");
        const std::string expected = c.merged;
        EXPECT_EQ(headerText(d.base.document_element()), expected);
    }
}

// An attribute a branch added stands where that branch writes it, so that the header's line can
// be the branch's line; one the branch writes last is appended.
TEST(TaskHeaderMerge, AnAddedAttributeStandsWhereTheBranchWritesIt)
{
    // The order text lists attribute names with a blank after each one. In the first case Folder
    // is written between Description and ISN_2, in the second after id, the last attribute.
    const struct
    {
        const char *from;
        const char *to;
        const char *order;
    } cases[] = {
        { "Description=\"HomePage\" ISN_2", "Description=\"HomePage\" Folder=\"2\" ISN_2",
          "Description Folder ISN_2 LastIsn id " },
        { "id=\"41\">", "id=\"41\" Folder=\"2\">", "Description ISN_2 LastIsn id Folder " },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.order);
        pugi::xml_document base;
        pugi::xml_document source;
        pugi::xml_document target;
        ASSERT_TRUE(base.load_string(kAncestorTask));
        // The target equals the ancestor, so the added attribute can come from the source alone.
        ASSERT_TRUE(target.load_string(kAncestorTask));
        ASSERT_TRUE(source.load_string(replaced(kAncestorTask, c.from, c.to).c_str()));
        merge::MergeTaskHeader(base.document_element(), source.document_element(),
                               target.document_element());
        // Names are collected in document order and values left out, as position is what is tested
        // here.
        std::string order;
        for (const pugi::xml_attribute a : base.document_element().child("Header").attributes())
            order += std::string(a.name()) + ' ';
        EXPECT_EQ(order, c.order);
    }
}

TEST(TaskHeaderMerge, ABranchWithoutTheTaskChangedNothingInIt)
{
    pugi::xml_document base;
    pugi::xml_document kept;
    ASSERT_TRUE(base.load_string(kAncestorTask));
    ASSERT_TRUE(kept.load_string(
        replaced(kAncestorTask, "<Offline val=\"N\"/>", "<Offline val=\"Y\"/>").c_str()));
    // An empty node stands for a side without the task. With both branches missing the count is 0:
    // the absent header items are not taken as removals.
    EXPECT_EQ(merge::CompareTaskHeaders(base.document_element(), {}, {}).Changes, 0);
    // The source's Offline change counts as 1, and the missing target does not turn it into a
    // conflict.
    const merge::TaskHeaderComparison compared
        = merge::CompareTaskHeaders(base.document_element(), kept.document_element(), {});
    EXPECT_EQ(compared.Changes, 1);
    EXPECT_EQ(compared.Conflicts, 0);
}

// ---- the target branch's element of a task row -----------------------------------------------

TEST(TaskResultLines, KeepEachBranchsElementOfATaskItAdded)
{
    // Each branch adds its own subtask, id 2 in the source and id 3 in the target, so a mixed-up
    // element can be told apart.
    pugi::xml_document source;
    pugi::xml_document target;
    ASSERT_TRUE(source.load_string("<Task id='1'><Task id='2'/></Task>"));
    ASSERT_TRUE(target.load_string("<Task id='1'><Task id='3'/></Task>"));
    const pugi::xml_node sourceSubtask = source.document_element().first_child();
    const pugi::xml_node targetSubtask = target.document_element().first_child();

    // Row 0 the main level on every side; row 1 a subtask the target branch added; row 2 one
    // the source branch added.
    MrgLines left, right, base;
    // Sets just the ids and the element; row 0 gets an empty node because the checks concern the
    // added rows.
    const auto line = [](int aTaskID, int aISN, pugi::xml_node aNode) {
        TMrgCommon l;
        l.Task_ID = aTaskID;
        l.FlowISN = aISN;
        l.XMLNode = aNode;
        return l;
    };
    const auto filler = [] { return merge::MakeFillerLine(); };
    // The lists must have equal length, one row per task: a side without the task has a filler
    // there, and the ancestor has fillers in both added rows.
    left.rows() = { line(0, 1, {}), filler(), line(2, 2, sourceSubtask) };
    right.rows() = { line(0, 1, {}), line(3, 3, targetSubtask), filler() };
    base.rows() = { line(0, 1, {}), filler(), filler() };
    // Put in by hand in place of a comparison with each branch: row 1 is an addition on the right,
    // row 2 on the left. The marking runs on these before the Result is built.
    base[1].RightSideCompare.vMode = QStringLiteral("A");
    base[2].LeftSideCompare.vMode = QStringLiteral("A");
    merge::MarkConflictsBySideCompare(left, right, base, records::sTasks);
    const MrgLines result
        = merge::BuildResultLinesBySideCompare(left, right, base, records::sTasks, {});
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[1].ChangeSide, records::csRight);
    // pugixml nodes compare by identity, so this demands the very element of the target's
    // document, not one with equal content.
    EXPECT_EQ(result[1].TaskSides()->TaskXMLNode_Right, targetSubtask);
    EXPECT_EQ(result[2].ChangeSide, records::csLeft);
    EXPECT_EQ(result[2].TaskSides()->TaskXMLNode_Left, sourceSubtask);
    // A side without the task has no element for it.
    EXPECT_FALSE(result[2].TaskSides()->TaskXMLNode_Right);
    EXPECT_FALSE(result[1].TaskSides()->TaskXMLNode_Left);
}

// ---- a logic unit on one branch only ----------------------------------------------------------

// A unit header that one branch has and the other lacks (a filler on its row), whose body holds
// a change: the Result row holds that branch's unit, taken from it, whichever branch it is.
TEST(OneSidedUnitHeader, TheResultRowHoldsTheBranchsUnit)
{
    for (const records::TChangeSide side : { records::csLeft, records::csRight }) {
        SCOPED_TRACE(side == records::csLeft ? "source branch" : "target branch");
        // The header carries no mark of its own; the change lies in the body line below it. The
        // fields set here are those the Result row must show afterwards.
        TMrgCommon header;
        header.FlowISN = 40;
        header.Logic().edit().LogicUnitHeader = true;
        header.Logic().edit().Break_Level = QStringLiteral("TS");
        header.Logic().edit().Break_Level_level = QStringLiteral("T");
        header.Logic().edit().Break_Level_typ = QStringLiteral("S");
        header.Logic().edit().FieldID = 7;
        header.Logic().edit().EventHandler.Event_Action = 3;
        header.Logic().edit().ParametersInfo = QStringLiteral("cond 12");
        TMrgCommon added;
        added.FlowISN = 41;
        added.Level = 1;
        added.vMode = QStringLiteral("A");
        const TMrgCommon filler = merge::MakeFillerLine();
        MrgLines one, other, base, result;
        one.rows() = { header, added };
        other.rows() = { filler, filler };
        base.rows() = { filler, filler };
        result.rows() = { filler, filler };
        // References, not copies: whichever side has the unit, what the call writes into left or
        // right can be read back through one.
        MrgLines &left = side == records::csLeft ? one : other;
        MrgLines &right = side == records::csLeft ? other : one;
        merge::TakeOneSidedUnitHeaders(left, right, base, result);

        const TMrgCommon &row = result[0];
        EXPECT_FALSE(row.BlankLine);
        EXPECT_EQ(row.ChangeSide, side);
        EXPECT_EQ(row.TakeLine, side == records::csLeft ? records::tlLeft : records::tlRight);
        EXPECT_EQ(row.Logic()->Break_Level, "TS");
        EXPECT_EQ(row.Logic()->Break_Level_level, "T");
        EXPECT_EQ(row.Logic()->Break_Level_typ, "S");
        EXPECT_EQ(row.Logic()->FieldID, 7);
        EXPECT_EQ(row.Logic()->EventHandler.Event_Action, 3);
        EXPECT_EQ(row.Logic()->ParametersInfo, "cond 12");
        // The ancestor's filler row gets the side as well, and the header, unmarked before the
        // call, now counts as added.
        EXPECT_EQ(base[0].ChangeSide, side);
        EXPECT_EQ(one[0].vMode, "A");
    }
}

// The same header where the ancestor holds the unit: the other branch deleted it. Keeping the
// branch's changed unit would undo the deletion, dropping it would lose the change: the header
// row is a conflict, nothing is taken.
TEST(OneSidedUnitHeader, AUnitTheOtherBranchDeletedIsAConflict)
{
    for (const records::TChangeSide side : { records::csLeft, records::csRight }) {
        SCOPED_TRACE(side == records::csLeft ? "kept by the source branch"
                                             : "kept by the target branch");
        TMrgCommon header;
        header.FlowISN = 40;
        header.Logic().edit().LogicUnitHeader = true;
        header.Logic().edit().Break_Level = QStringLiteral("TS");
        // The kept branch's body line is already marked as changed by that side, which is what
        // makes the deletion collide with work.
        TMrgCommon changed;
        changed.FlowISN = 41;
        changed.Level = 1;
        changed.vMode = QStringLiteral("C");
        changed.ChangeSide = side;
        // The same line, ISN 41, as the ancestor has it, without the mark and the side.
        TMrgCommon ancestorLine = changed;
        ancestorLine.vMode.clear();
        ancestorLine.ChangeSide = records::csNone;
        const TMrgCommon filler = merge::MakeFillerLine();
        MrgLines one, other, base, result;
        one.rows() = { header, changed };
        other.rows() = { filler, filler };
        // Here the ancestor holds the header and its line where the test above has fillers, so the
        // unit is one the other branch deleted, not one this branch added.
        base.rows() = { header, ancestorLine };
        result.rows() = { filler, filler };
        MrgLines &left = side == records::csLeft ? one : other;
        MrgLines &right = side == records::csLeft ? other : one;
        merge::TakeOneSidedUnitHeaders(left, right, base, result);

        EXPECT_EQ(base[0].ChangeSide, records::csBoth);
        EXPECT_TRUE(base[0].Conflict);
        // The Result row carries the conflict too, and tlNone leaves the choice of branch open.
        EXPECT_EQ(result[0].ChangeSide, records::csBoth);
        EXPECT_EQ(result[0].TakeLine, records::tlNone);
        EXPECT_EQ(one[0].vMode, "CC");
    }
}

} // namespace
} // namespace compare_test
