/*
 * Checks how the program reader numbers range fields, variable ranges and user events, and how the
 * lookups over loaded rows find tasks, events and expressions again. Each test first reads a small
 * program, usually with one subtask, so that rows of task 0 (the program) and task 1 (the subtask)
 * stand side by side in current(). The expression lookup also depends on the loading workspace,
 * whose load slot, flags and current program number decide which store answers.
 */
#include "program_reader_fixture.h"

#include "model/expression_reader.h"
#include "model/index_builders.h"
#include "model/loaded_lookups.h"
#include "model/loading/workspace.h"

using namespace model;

namespace model_test {
namespace {

using ExpressionReaderTest = ProgramReaderFixture;

TEST_F(ExpressionReaderTest, RangeFieldsAndVariableRangesAreNumberedPerTask)
{
    readProgram(R"(<FLD_RNG><_Column obj="12"/><MIN val="3"/><MAX val="4"/></FLD_RNG>
        <FLD_RNG/>
        <VarRangeInfo VarRangeVeeIsn="9" Mode="R"/><VarRangeInfo/>
        <Task><Header ISN_2="2"/><FLD_RNG/><VarRangeInfo/></Task>)");
    const std::vector<TSource_Table_Range_Fields> &fields = current().Source_Table_Range_Fields;
    ASSERT_EQ(fields.size(), 3u);
    // Sequence numbers count from 1 within a task and restart in the next one: the program's two
    // FLD_RNG elements get 1 and 2, the subtask's gets 1. An element without children still takes
    // a row and a number.
    EXPECT_EQ(fields[0].Range_Field_Seq_No, 1);
    EXPECT_EQ(fields[0].Field_ISN, 12);
    EXPECT_EQ(fields[0].Min_Expression, 3);
    EXPECT_EQ(fields[0].Max_Expression, 4);
    EXPECT_EQ(fields[1].Range_Field_Seq_No, 2);
    EXPECT_EQ(fields[2].Task_ID, 1);
    EXPECT_EQ(fields[2].Range_Field_Seq_No, 1);

    const std::vector<TRange_Field> &ranges = current().Range_Fields;
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].Segment_ID, 1);
    EXPECT_EQ(ranges[0].Variable_ID, 9);
    EXPECT_EQ(ranges[0].Mode, QLatin1String("R"));
    EXPECT_EQ(ranges[1].Segment_ID, 2);
    EXPECT_EQ(ranges[1].Variable_ID, 0);
    EXPECT_EQ(ranges[2].Segment_ID, 1);
}

TEST_F(ExpressionReaderTest, UserEventFields)
{
    readProgram(R"(<EVNT DESC="Go" FORCE_EXIT="R" Public="go" EXPOSE="Y" Comment="c" id="8">
        <Event><EventType val="S"/><KeyCombinationID val="129"/><InternalEventID val="14"/>
          <Time val="3600"/><Exp val="5"/></Event></EVNT>
        <EVNT id="9" EXPOSE="1"/>)");
    const std::vector<TEvent> &events = current().Events;
    ASSERT_EQ(events.size(), 2u);
    const TEvent &event = events[0];
    EXPECT_EQ(event.Event_ID, 1);
    EXPECT_EQ(event.Description, QLatin1String("Go"));
    EXPECT_EQ(event.Force_Exit, QLatin1String("R"));
    EXPECT_EQ(event.Public_Name, QLatin1String("go"));
    EXPECT_FALSE(event.Expose); // only "1" exposes
    EXPECT_EQ(event.Comment, QLatin1String("c"));
    EXPECT_EQ(event.v10_ID, 8);
    // The "id" attribute fills both ISN fields, while Event_ID above is the position of the event,
    // 1, and not 8.
    EXPECT_EQ(event.FlowISN, 8);
    EXPECT_EQ(event.Trigger_Type, QLatin1String("S"));
    EXPECT_EQ(event.Trigger_Key, 129);
    EXPECT_EQ(event.Trigger_Action, 14);
    EXPECT_EQ(event.Trigger_Time, 3600);
    EXPECT_EQ(event.Trigger_Expression, 5);
    EXPECT_EQ(event.ParametersNo, 0);
    EXPECT_EQ(events[1].Event_ID, 2);
    EXPECT_TRUE(events[1].Expose);
}

TEST_F(ExpressionReaderTest, LoadedTaskAndEventLookups)
{
    readProgram(R"(<EVNT/><Task><Header ISN_2="2"/><EVNT/><EVNT/></Task>)");
    // The program itself has no row in Tasks; it is task 0, so the single row here is the subtask,
    // numbered 1. The parent of its node is the program's element, which is why that lookup gives
    // 0.
    ASSERT_EQ(current().Tasks.size(), 1u);
    EXPECT_EQ(FindLoadedTaskIDByNode(current().Tasks[0].XMLNode), 1);
    EXPECT_EQ(FindLoadedTaskIDByNode(current().Tasks[0].XMLNode.parent()), 0);
    EXPECT_EQ(CountLoadedEvents(1, 1), 2);
    EXPECT_EQ(CountLoadedEvents(1, 0), 1);
    EXPECT_EQ(CountLoadedEvents(2, 0), 0);
}

TEST_F(ExpressionReaderTest, ExpressionByFlowISN)
{
    readProgram(R"(<Expressions><Expression id="70"/><Expression id="71"/></Expressions>
        <Task><Header ISN_2="2"/><Expressions><Expression id="71"/></Expressions></Task>)");
    // The index is built after reading, when the expressions of both tasks are in the store.
    BuildNewIndexPrograms();
    // The result is the position of the expression within its task, so ISN 71 is 2 in the program
    // but 1 in the subtask. A task is not searched through its parent: ISN 70 exists in task 0
    // alone and gives 0 for task 1.
    EXPECT_EQ(GetLoadedExpressionIDByFlowISN(1, 0, 71), 2);
    EXPECT_EQ(GetLoadedExpressionIDByFlowISN(1, 1, 71), 1);
    EXPECT_EQ(GetLoadedExpressionIDByFlowISN(1, 1, 70), 0);
    EXPECT_EQ(GetLoadedExpressionIDByFlowISN(1, 0, 0), 0);

    // While repositories are read, the main program's expressions come from the load slot,
    // except while program 2 is being read.
    LoadingWorkspace &state = loadingWorkspace();
    projectStore().Comp_Data.resize(3);
    TExpression stored;
    stored.Program_ID = 1;
    stored.Task_ID = 0;
    stored.FlowISN = 71;
    // The number 9 differs from the 2 that the current store gives for the same ISN, so each
    // result below shows which store answered.
    stored.Exp_ID = 9;
    projectStore().Comp_Data[2].Expressions.push_back(stored);
    state.load.loadSlot = 2;
    state.load.repositoryContext = true;
    state.counters.programs.CurrentProgramID = 3;
    EXPECT_EQ(GetLoadedExpressionIDByFlowISN(1, 0, 71), 9);
    state.counters.programs.CurrentProgramID = 2;
    EXPECT_EQ(GetLoadedExpressionIDByFlowISN(1, 0, 71), 2);
    state.counters.programs.CurrentProgramID = 3;
    state.load.loadSlot = 7; // beyond the store
    EXPECT_EQ(GetLoadedExpressionIDByFlowISN(1, 0, 71), 0);

    // With this flag the given number comes back unchanged, even though the load slot still lies
    // beyond the store.
    state.load.referencesAreIds = true;
    EXPECT_EQ(GetLoadedExpressionIDByFlowISN(1, 0, 71), 71);
}

} // namespace
} // namespace model_test
