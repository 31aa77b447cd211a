// The merge issues check over task lists and section lines made by hand; the forms merge and
// the task-type lookup are played by the test.
#include "foundation/interned_names.h"
#include "foundation/messages.h"
#include "foundation/user_messages.h"
#include "fresh_state.h"
#include "merge/merge_store.h"
#include "output/merge_issues_check.h"
#include "output/output_state.h"

#include <gtest/gtest.h>

using namespace output;
using namespace records;

namespace {

// Returns a reference into the global merge state, not a copy, so a test that edits a row through
// it changes what the next check() hands to the output state.
std::vector<TMrgCommon> &taskList()
{
    return merge::mergeState().TaskList.rows();
}

// A data-view or logic line.
TMrgCommon variable(int aFlowIsn, int aFieldIsn, TVariableType aType = vtVirtual,
                    TOperationType aOp = otSelect, int aTableIsn = 0, int aFieldId = 0)
{
    TMrgCommon line;
    line.FlowISN = aFlowIsn;
    // Both parts get the same values, so a line made here can stand in a data-view section or a
    // logic section. A test that needs more detail edits only the part its section uses.
    for (TMrgDataView *part : { &line.DataView().edit(), &line.Logic().edit() }) {
        part->FieldISN = aFieldIsn;
        part->VariableType = aType;
        part->OpType = aOp;
        part->TableISN = aTableIsn;
        part->FieldID = aFieldId;
    }
    return line;
}

TMrgCommon opLine(TOperationType aOp)
{
    // Zero ISNs and vtNone leave the operation type as the one telling value, which suits lines
    // that only open or close a link.
    return variable(0, 0, vtNone, aOp);
}

MrgLines linesOf(std::initializer_list<TMrgCommon> aLines)
{
    MrgLines lines;
    lines.rows().assign(aLines);
    return lines;
}

class MergeIssuesTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        foundation::InitUserMessages();
        // Row 0 is the main task at level 0, rows 1 and 2 are its subtasks. Task ids run one above
        // the row index on all sides: row 1 has task id 2, and the tests below rely on this shift.
        for (int i = 0; i < 3; ++i) {
            TMrgCommon row;
            row.Level = i == 0 ? 0 : 1;
            row.Program_ID = 5;
            TMrgTask &task = row.Task().edit();
            task.TaskName = QStringLiteral("Task %1").arg(i);
            TMrgTaskSides &sides = row.TaskSides().edit();
            sides.Task_ID_Left = sides.Task_ID_Right = sides.Task_ID_Base = i + 1;
            taskList().push_back(row);
        }
        // The store runs parallel to the task list, one entry per task row, and each entry needs
        // its full set of sections before section() may index into it.
        merge::mergeState().MergeStore.resize(3);
        for (TMrgFullData &row : merge::mergeState().MergeStore)
            row.Sections.resize(SectionListLength);
        // Every slot and task gets the same type, so no type mismatch arises unless a test puts
        // its own lookup here.
        services.TaskTypeCode = [](int, int, int) { return QStringLiteral("O"); };
    }

    // The writer is handed the merge's task list before it checks.
    bool check()
    {
        // Assigned anew on each call, so rows edited between two checks of one test reach the
        // second check.
        outputState().TaskList = merge::mergeState().TaskList;
        return CheckMergeIssues(obProgram, services, messages);
    }
    TSectionData &section(int aRow, TSection aSection)
    {
        return merge::mergeState().MergeStore[std::size_t(aRow)].Sections[aSection];
    }

    TMergeCheckServices services;
    foundation::RecordingMessageService messages;
};

} // namespace

TEST_F(MergeIssuesTest, AProgramWithoutIssuesGivesFalseAndAnEmptyList)
{
    // The stale entry makes the empty list below meaningful: the check has to clear earlier
    // results even when it finds nothing.
    outputState().IssuesByTask.append(TIssuesByTask {}); // from an earlier check
    EXPECT_FALSE(check());
    EXPECT_TRUE(outputState().IssuesByTask.isEmpty());
    // Other sources are not checked at all.
    services.TaskTypeCode = [](int aSlot, int, int) { return QString::number(aSlot); };
    // The lookup now answers with the slot number, so the sides of each task would differ in type;
    // the false result therefore rests on the object kind being obModel.
    EXPECT_FALSE(CheckMergeIssues(obModel, services, messages));
    EXPECT_TRUE(outputState().IssuesByTask.isEmpty());
}

TEST_F(MergeIssuesTest, DifferentTaskTypesOfOneTaskAreAnIssue)
{
    // Row 1's source and target types differ; row 2 exists on the target only, with a type of
    // its own that nothing else has.
    services.TaskTypeCode = [](int aSlot, int, int aTask) {
        // Task id 2 is row 1, so one slot answers B where the others get O.
        if (aTask == 2 && aSlot == 301)
            return QStringLiteral("B");
        if (aTask == 9)
            return QStringLiteral("R");
        return QStringLiteral("O");
    };
    TMrgTaskSides &added = taskList()[2].TaskSides().edit();
    // A zero id means the task is absent from that side. Only the right side keeps an id, so the
    // type R has nothing to be compared with, and the single issue expected below is row 1's.
    added.Task_ID_Left = added.Task_ID_Base = 0;
    added.Task_ID_Right = 9;

    EXPECT_TRUE(check());
    ASSERT_EQ(outputState().IssuesByTask.size(), 1);
    const TIssuesByTask &issue = outputState().IssuesByTask[0];
    EXPECT_EQ(issue.TaskIdx, 1);
    EXPECT_EQ(issue.TaskName, QStringLiteral("Task 1"));
    EXPECT_EQ(issue.DisplayText, QStringLiteral("Merging different task types is not supported."));
    EXPECT_TRUE(issue.Str1.isEmpty() && issue.Str2.isEmpty());

    // The main task is looked up on every side even without ids.
    SetUp();
    TMrgTaskSides &main = taskList()[0].TaskSides().edit();
    // Zero ids would mean absence for a subtask, but not for row 0. The B comes only from a lookup
    // with task id 0 in slot 302, so the issue shows that this lookup was made.
    main.Task_ID_Left = main.Task_ID_Right = main.Task_ID_Base = 0;
    services.TaskTypeCode = [](int aSlot, int, int aTask) {
        return aTask == 0 && aSlot == 302 ? QStringLiteral("B") : QStringLiteral("O");
    };
    EXPECT_TRUE(check());
    ASSERT_EQ(outputState().IssuesByTask.size(), 1);
    EXPECT_EQ(outputState().IssuesByTask[0].TaskIdx, 0);
}

TEST_F(MergeIssuesTest, ATableControlOnOneBranchOnlyIsOneFormIssue)
{
    // The ids are fetched by control name, so the test does not depend on their numbers.
    const int table = foundation::GetDisplayItemModelID(QStringLiteral("CTRL_GUI0_TABLE"));
    const int edit = foundation::GetDisplayItemModelID(QStringLiteral("CTRL_GUI0_EDIT"));
    for (int row : { 1, 2 }) {
        taskList()[std::size_t(row)].setExtra(&records::TMrgLineExtras::NoOfChangesInTask, 1);
        TSectionData &forms = section(row, sForms);
        TMrgCommon form;
        form.Program_ID = 5;
        form.Task_ID = row + 1;
        form.Form().edit().Display_ID = 1;
        form.ChangeSide = csLeft;
        forms.DataLeft.rows().push_back(form);
        forms.DataRight.rows().push_back(form);
        forms.DataBase.rows().push_back(form);
        // The result pointers get a row for the same form, which keeps them as long as the three
        // sides.
        forms.DataResultPointers.rows().push_back(TMrgPointer {});
    }
    // The pointers of the tasks themselves sit in the first store entry, one per task row, so
    // index 1 below is task row 1.
    section(0, sTasks).DataResultPointers.rows().resize(3);
    // Row 1 is added by the source branch and taken from it: its forms are not examined.
    taskList()[1].vMode = QStringLiteral("A");
    section(0, sTasks).DataResultPointers[1].TakeLine = tlLeft;

    QList<int> merged;
    services.MergeTaskForms = [&](const TFormMergeArgs &a) {
        // Stands in for the forms merge: it records which task row was asked for and leaves a
        // table control on the left and an edit control on the right in the form items working
        // set, where the check finds the mismatch.
        merged.append(a.TaskRow);
        merge::SectionArrays *items = merge::WorkingSet(sFormItems);
        TMrgCommon left;
        left.FormItem().edit().ModelNameID = table;
        TMrgCommon right;
        right.FormItem().edit().ModelNameID = edit;
        items->Left = linesOf({ left });
        items->Right = linesOf({ right });
    };
    EXPECT_TRUE(check());
    // Row 1 is missing here, so it was passed over before its forms were merged, not merely left
    // out of the issues.
    EXPECT_EQ(merged, QList<int> { 2 });
    ASSERT_EQ(outputState().IssuesByTask.size(), 1);
    EXPECT_EQ(outputState().IssuesByTask[0].TaskIdx, 2);
    EXPECT_EQ(outputState().IssuesByTask[0].DisplayText,
              QStringLiteral("Some Forms are too different and too complex to merge."));

    // Two tasks with mismatching tables: only the first is reported.
    taskList()[1].vMode.clear();
    merged.clear();
    EXPECT_TRUE(check());
    // Row 1's pointer still takes the left line, so that alone does not exempt it; the mode A was
    // needed too. Row 2 still mismatches but is never merged, as the check stops at the first form
    // issue.
    EXPECT_EQ(merged, QList<int> { 1 });
    ASSERT_EQ(outputState().IssuesByTask.size(), 1);
    EXPECT_EQ(outputState().IssuesByTask[0].TaskIdx, 1);
}

TEST(DuplicateColumnInScope, AColumnCountsOncePerScope)
{
    struct Case
    {
        const char *name;
        std::vector<TMrgCommon> lines;
        bool duplicate;
    };
    // Table 7 and FlowISN 0 are the same for all columns, so the outcome turns on the field ISN
    // and the scope alone.
    const auto column = [](int aFieldIsn) { return variable(0, aFieldIsn, vtColumn, otSelect, 7); };
    // A link opens a scope of its own and its end returns to the main table's. In the third case
    // column 4 stands before and after the link, so the main scope must remember it across the
    // link.
    const Case cases[] = {
        { "once in the main table, once in a link",
          { column(3), opLine(otLink), column(3), opLine(otEndLink) },
          false },
        { "twice in one link",
          { column(3), opLine(otLink), column(4), column(4), opLine(otEndLink) },
          true },
        { "twice in the main table, around a link",
          { column(4), opLine(otLink), column(5), opLine(otEndLink), column(4) },
          true },
        { "once in each of two links",
          { opLine(otLink), column(4), opLine(otEndLink), opLine(otLink), column(4),
            opLine(otEndLink) },
          false },
        { "lines without a table take no part", { variable(0, 4), variable(0, 4) }, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MrgLines lines;
        lines.rows() = c.lines;
        EXPECT_EQ(HasDuplicateColumnInScope(lines), c.duplicate);
    }
}

TEST_F(MergeIssuesTest, AVariableDefinedTwiceIsAnIssueWithItsDetails)
{
    // Two virtuals of the data view with one FlowISN, different field ISNs: an issue without
    // details, as no logic line shares a field ISN.
    section(1, sDataView).DataResult = linesOf({ variable(8, 1), variable(8, 2) });
    EXPECT_TRUE(check());
    ASSERT_EQ(outputState().IssuesByTask.size(), 1);
    TIssuesByTask issue = outputState().IssuesByTask[0];
    EXPECT_EQ(issue.TaskIdx, 1);
    EXPECT_EQ(issue.DisplayText,
              QStringLiteral("Merged output would contain duplicates Variable ISNs."));
    EXPECT_TRUE(issue.Str1.isEmpty() && issue.Str2.isEmpty());

    // A data-view virtual and a logic virtual with one field ISN: both are named.
    SetUp();
    TMrgCommon dataView = variable(8, 6, vtVirtual, otSelect, 0, 2);
    dataView.DataView().edit().Operation_ID = 4;
    dataView.DataView().edit().Columns.Column5 = QStringLiteral("vTotal");
    // The FlowISNs 8 and 9 differ, so the clash comes from the shared field ISN 6 alone, across
    // two sections of one task.
    TMrgCommon logic = variable(9, 6, vtParameter, otSelect, 0, 3);
    logic.Logic().edit().Operation_ID = 12;
    logic.Logic().edit().Columns.Column5 = QStringLiteral("pTotal");
    section(2, sDataView).DataResult = linesOf({ dataView });
    section(2, sLogic).DataResult = linesOf({ logic });
    EXPECT_TRUE(check());
    ASSERT_EQ(outputState().IssuesByTask.size(), 1);
    issue = outputState().IssuesByTask[0];
    EXPECT_EQ(issue.TaskIdx, 2);
    // The number after the hash is the Operation_ID, the name is Column5, and FieldID 2 and
    // FlowISN 8 are the values given to variable() above.
    EXPECT_EQ(issue.Str1,
              QStringLiteral("Data view -- #4 Select: vTotal (FieldID: 2, FlowISN: 8, Column: 6)"));
    EXPECT_EQ(
        issue.Str2,
        QStringLiteral("Logic view -- #12 Variable: pTotal (FieldID: 3, FlowISN: 9, Column: 6)"));

    // Real columns selected once each are no issue.
    SetUp();
    section(1, sDataView).DataResult = linesOf(
        { variable(1, 3, vtColumn, otSelect, 7, 1), variable(2, 4, vtColumn, otSelect, 7, 2) });
    EXPECT_FALSE(check());
}

TEST(ComponentsLimit, AMergedRepositoryAboveTheLimitIsRefused)
{
    // This test has no fixture to give it fresh state, so it resets the global merge state itself,
    // here and again at the end.
    merge::mergeState().reset();
    foundation::InitUserMessages();
    merge::mergeState().MergeStore.resize(1);
    merge::mergeState().MergeStore[0].Sections.resize(SectionListLength);
    TSectionData &components = merge::mergeState().MergeStore[0].Sections[sCRR];
    foundation::RecordingMessageService messages;
    for (int i = 1; i <= MaxComponentsInRepository; ++i) {
        TMrgCommon line;
        line.Seq = i;
        components.DataResult.rows().push_back(line);
    }
    components.DataResult.rows().push_back(TMrgCommon {}); // a filler is no component
    // The section now holds one line more than the limit, yet passes because the filler was given
    // no Seq. The services are empty, so a component check has to manage without the task
    // callbacks.
    EXPECT_FALSE(CheckMergeIssues(obComponent, {}, messages));
    EXPECT_TRUE(messages.shown.isEmpty());

    TMrgCommon line;
    // The first real component past the limit; exactly the limit was still accepted above.
    line.Seq = MaxComponentsInRepository + 1;
    components.DataResult.rows().push_back(line);
    EXPECT_TRUE(CheckMergeIssues(obComponent, {}, messages));
    ASSERT_EQ(messages.shown.size(), 1);
    // The limit is reported as a message and adds nothing to the issues by task. The number is
    // written out in this text, so a change of the limit has to be weighed here too.
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Merge is not possible, for this reason:\r\n\r\nMagic XPA studio has "
                             "a limit of 128 Components in repository."));
    EXPECT_TRUE(outputState().IssuesByTask.isEmpty());
    merge::mergeState().reset();
    foundation::ResetUserMessages();
}
