/*
 * Feeds XML fragments of programs and tasks to the readers and checks the rows they leave in the
 * current data. The same Information element is read once directly under a program and once inside
 * a nested task, and expectInformation compares the fields both row types share, so the two ways
 * of reading cannot drift apart unnoticed. Other tests cover which attribute wins when an element
 * carries two, and how a task's main data source is looked up among the tables already loaded.
 * Those tables must therefore be in place before the fragment is read.
 */
#include "model/loading/workspace.h"
#include "program_reader_fixture.h"

using namespace model;

namespace model_test {
namespace {

using TaskPropertiesReaderTest = ProgramReaderFixture;

// Mixes the ways a value can be written: most elements use val, while ForceRecordDelete,
// ConfirmUpdate and RefreshTaskWindow carry just their fallback attribute, and Locate has no
// attributes at all.
const char *const kInformation = R"(
<Information Comment="range note">
  <Key><Column val="3"/><Exp val="8"/></Key>
  <ForceRecordDelete DEL="Y"/>
  <EndTaskCondition val="5"/>
  <EvaluateEndCondition val="Before"/>
  <DATAVIEW_RSLT_LIMIT val="250"/>
  <REC_EVT_I val="30"/>
  <InitialMode val="M"/>
  <Locate/>
  <Range Direction="D" Exp="6"/>
  <TaskProperties>
    <SelectionTable val="Y"/>
    <ConfirmUpdate CNFU="Q"/>
    <ConfirmCancel val="N"/>
    <ErrorStrategy val="Recover"/>
    <LockingStrategy val="O"/>
    <CacheStrategy val="P"/>
    <ForceRecordSuffix val="Y"/>
    <TransactionMode val="D"/>
    <TransactionBegin val="T"/>
    <AllowEmptyDataview val="Y"/>
    <PreloadView val="Y"/>
    <KeepCreatedContext val="Y"/>
  </TaskProperties>
  <SIDE_WIN>
    <AllowQuery val="Y"/>
    <RecordCycle val="R"/>
    <TabbingCycle val="T"/>
    <AllowPrintingData val="N"/>
  </SIDE_WIN>
  <WIN>
    <OpenTaskWindow val="Y"/>
    <RefreshTaskWindow ReturnValue="7"/>
  </WIN>
  <BOX><Direction val="V"/><Format val="12"/></BOX>
  <HeadersVariableParent val="44"/>
  <HeadersVariable val="45"/>
  <Sort>
    <CLS val="Descending"/>
    <Segment><Field val="3"/><Size val="10"/><Direction val="D"/></Segment>
    <Segment><Field val="1"/></Segment>
  </Sort>
</Information>)";

// The fields that programs and tasks share, whichever row type holds them.
template<typename Row> void expectInformation(const Row &aRow)
{
    // A template is needed because TProgram and TTask are separate types. Fields they store
    // differently, such as Locking_Strategy, are left to the calling test.
    EXPECT_EQ(aRow.RangeWindowComment, QLatin1String("range note"));
    EXPECT_EQ(aRow.Key_ISN, 3);
    EXPECT_EQ(aRow.Key_Expression, 8);
    EXPECT_EQ(aRow.Force_Record_Delete, QLatin1String("Y")); // from "DEL"
    EXPECT_EQ(aRow.End_Task_Cnd, QLatin1String("5"));
    // A word is cut to its first character here: "Before" gives B, as "Recover" gives R for the
    // error strategy and "Descending" gives D for the sort type.
    EXPECT_EQ(aRow.Evaluate_Cnd, u'B');
    EXPECT_EQ(aRow.DataviewResultSetLimit, 250);
    EXPECT_EQ(aRow.Record_Event_Interval, QLatin1String("30"));
    EXPECT_EQ(aRow.Initial_Mode, QLatin1String("M"));
    EXPECT_EQ(aRow.Locate_Dir, u' '); // no attributes: a blank and 0
    EXPECT_EQ(aRow.Locate_Expr, 0);
    EXPECT_EQ(aRow.Range_Dir, u'D');
    EXPECT_EQ(aRow.Range_Expr, 6);
    EXPECT_EQ(aRow.Selection_Table, QLatin1String("Y"));
    EXPECT_EQ(aRow.Confirm_Update, QLatin1String("Q")); // from "CNFU"
    EXPECT_EQ(aRow.Error_Behavior_Strategy, u'R');
    EXPECT_EQ(aRow.Force_Record_Suffix, QLatin1String("Y"));
    EXPECT_EQ(aRow.AllowEmptyDataview, QLatin1String("Y"));
    EXPECT_EQ(aRow.PreloadView, QLatin1String("Y"));
    EXPECT_EQ(aRow.KeepCreatedContext, QLatin1String("Y"));
    EXPECT_EQ(aRow.Allow_Query, QLatin1String("Y"));
    EXPECT_EQ(aRow.Cycle_Record_Main, QLatin1String("T")); // the later of the two
    EXPECT_EQ(aRow.Allow_Print_Data, QLatin1String("N"));
    EXPECT_EQ(aRow.Open_Task_Window, QLatin1String("Y"));
    EXPECT_EQ(aRow.Refresh_Task_Window, QLatin1String("7")); // from "ReturnValue"
    EXPECT_EQ(aRow.Form_Records, 12);
    EXPECT_EQ(aRow.Headers_ParentISN, 44);
    EXPECT_EQ(aRow.Headers_VariableISN, 45);
    EXPECT_EQ(aRow.Sort_Type, u'D');
}

TEST_F(TaskPropertiesReaderTest, ProgramAndTaskStoreTheSameProperties)
{
    readProgram(kInformation + std::string("<Task><Header ISN_2=\"2\"/>") + kInformation
                + "</Task>");

    // The program that was read is found at index 1 of Programs, not at 0.
    const TProgram &program = current().Programs[1];
    expectInformation(program);
    EXPECT_EQ(program.Locking_Strategy, u'O');
    EXPECT_EQ(program.Transaction_Mode, u'D');

    // Only the nested task makes a row in Tasks; the program's own properties go to its TProgram
    // row.
    ASSERT_EQ(current().Tasks.size(), 1u);
    const TTask &task = current().Tasks[0];
    expectInformation(task);
    // The task row keeps these as one-character texts.
    EXPECT_EQ(task.Locking_Strategy, QLatin1String("O"));
    EXPECT_EQ(task.Cache_strategy, QLatin1String("P"));
    EXPECT_EQ(task.Transaction_Mode, QLatin1String("D"));
    EXPECT_EQ(task.Transaction_Begin, QLatin1String("T"));

    const std::vector<TSort_Variable> &sort = current().Sort_Variables;
    // Both Information elements hold two segments, and all four land in one shared list, the
    // program's first.
    ASSERT_EQ(sort.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Rows 0 and 1 belong to the program (Task_ID 0), rows 2 and 3 to the task. Task_ID is 1
        // although the task's header says ISN_2 is 2, so it is not that number. Segment_ID starts
        // again at 1 for each owner, giving 1, 2, 1, 2, and the fields run 3, 1, 3, 1.
        EXPECT_EQ(sort[i].Task_ID, i < 2 ? 0 : 1);
        EXPECT_EQ(sort[i].Segment_ID, int(i % 2) + 1);
        EXPECT_EQ(sort[i].Variable_ID, i % 2 ? 1 : 3);
        EXPECT_TRUE(sort[i].XMLNode);
    }
    EXPECT_EQ(sort[0].Size, 10);
    EXPECT_EQ(sort[0].Direction, QLatin1String("D"));
    // The second segment has no Direction element. QString compares null and empty as equal, so
    // this accepts either.
    EXPECT_EQ(sort[1].Direction, QString());
}

TEST_F(TaskPropertiesReaderTest, ValuesWinOverTheirFallbackAttributes)
{
    // Three elements carry both attributes with different values, so each result shows which one
    // was taken: N over Y, E over Q, R over 7.
    readProgram(R"(<Information><ForceRecordDelete val="N" DEL="Y"/><TaskProperties>
                   <ConfirmUpdate val="E" CNFU="Q"/></TaskProperties>
                   <WIN><RefreshTaskWindow val="R" ReturnValue="7"/></WIN>
                   <Key><Mode val="N"/></Key></Information>)");
    const TProgram &program = current().Programs[1];
    EXPECT_EQ(program.Force_Record_Delete, QLatin1String("N"));
    EXPECT_EQ(program.Confirm_Update, QLatin1String("E"));
    EXPECT_EQ(program.Refresh_Task_Window, QLatin1String("R"));
    // A key without Column or Exp leaves both as they were.
    EXPECT_EQ(program.Key_ISN, 0);
    EXPECT_EQ(program.Key_Expression, 0);
    // Without Information the row keeps the header's defaults.
    EXPECT_EQ(program.AllowEmptyDataview, QLatin1String("N"));
}

TEST_F(TaskPropertiesReaderTest, MainSourceSetsTheTaskContext)
{
    // Data source 3 of the current data has ISN 7.
    current().Tables.resize(4);
    // The row's index equals its ID, hence the resize to 4 to make index 3 exist. ID and v10_ID
    // differ on purpose, so the checks below can tell which of them was stored.
    current().Tables[3].ID = 3;
    current().Tables[3].v10_ID = 7;
    readSubtask(R"(<Information><DB obj="7" DBNAME="Orders2"/></Information>)");
    const TTask &task = current().Tasks[0];
    // obj="7" is kept as written in the v10 field and also resolved through the table row whose
    // v10_ID is 7, which gives ID 3. The DB element names no component, and the component ID is 0.
    EXPECT_EQ(task.Main_Table_v10_ID, 7);
    EXPECT_EQ(task.Main_Table, 3);
    EXPECT_EQ(task.Main_Table_Magic_Component_ID, 0);
    EXPECT_EQ(task.MainTable_ChangedName, QLatin1String("Orders2"));
    // The reader leaves the same result in the workspace's reading state as well, so the row and
    // the context have to agree.
    const TMainSourceContext &context = loadingWorkspace().reading.program.MainSourceContext;
    EXPECT_EQ(context.Table_v10_ID, 7);
    EXPECT_EQ(context.Table_ID, task.Main_Table);
    EXPECT_EQ(context.Magic_Component_v10_ID, 0);
}

} // namespace
} // namespace model_test
