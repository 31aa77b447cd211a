/*
 * Feeds small programs, from a fixture file or from inline XML, to the program reader and checks
 * the rows and counters it leaves in the shared loading workspace. The base fixture starts at
 * program number 1 and task row -1, and a read then adds rows to the current data and moves both
 * counters on. Sections of a program's top level carry task 0, and its subtasks count from 1.
 * Version flags must be set before a read, because owner references are resolved while the rows
 * are built. Tests of subtask spans build the program index and the sub-task list after the read.
 */
#include "program_reader_fixture.h"
#include "record_fill.h"

#include "model/index_builders.h"
#include "model/interned_texts.h"
#include "model/loading/workspace.h"

#include <QFile>

using namespace model;

namespace model_test {
namespace {

class ProgramReaderTest : public ProgramReaderFixture
{
protected:
    // Reads one file of the programs fixture folder, applying the version its own header declares
    // before any row is built. A failed ASSERT returns from this helper only and the test goes on,
    // so callers assert the row count before they index into the rows.
    void readFixture(const char *aName)
    {
        const QString path
            = QStringLiteral(VELTRANE_FIXTURES_DIR "/programs/") + QLatin1String(aName);
        // Each document has its own heap allocation, so adding another to the vector does not move
        // one that rows already point into.
        auto &doc = *m_documents.emplace_back(std::make_unique<pugi::xml_document>());
        ASSERT_TRUE(doc.load_file(path.toUtf8().constData())) << path.toStdString();
        ApplySourceVersionOf(doc);
        ReadProgramsXML(doc.child("Application").child("ProgramsRepository").child("Programs"));
    }
    static void ApplySourceVersionOf(const pugi::xml_document &aDoc)
    {
        // pugixml answers a missing element or attribute with an empty value, so a file without a
        // Version passes an empty text here and does not fail.
        foundation::SetSourceVersionFlags(QString::fromUtf8(
            aDoc.child("Application").child("Header").child("Version").attribute("val").value()));
    }
};

TEST_F(ProgramReaderTest, NestedTasksAreNumberedInPreOrderWithParentsAndSiblingNumbers)
{
    // Set before the read and different from zero, so that the FormCountStart of 5 expected in
    // every task can only come from here.
    current().MAIN_PRG_DSPS = 5;
    readFixture("nested_tasks.xml");

    const std::vector<TTask> &tasks = current().Tasks;
    ASSERT_EQ(tasks.size(), 3u);
    struct Expected
    {
        const char *name;
        int taskID, upTask, taskNo, isn, ioStart;
        const char *icon;
    };
    // ioStart is the number of I/O devices on the levels above the task. The program has two, so A
    // starts at 2; A has one of its own, so A1 starts at 3; B is back under the program and starts
    // at 2 again.
    const Expected expected[] = {
        { "A", 1, 0, 1, 2, 2, "a.ico" },
        { "A1", 2, 1, 1, 3, 3, "" }, // no Icon of its own, though its parent has one
        { "B", 3, 0, 2, 4, 2, "" }, // starts from the program's count, not its sibling's
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(tasks[i].Name, QLatin1String(expected[i].name));
        EXPECT_EQ(tasks[i].Program_ID, 1);
        EXPECT_EQ(tasks[i].Task_ID, expected[i].taskID);
        EXPECT_EQ(tasks[i].UpTask_ID, expected[i].upTask);
        EXPECT_EQ(tasks[i].Task_No, expected[i].taskNo);
        EXPECT_EQ(tasks[i].v10_ID, expected[i].isn);
        EXPECT_EQ(tasks[i].Headers_ParentISN, expected[i].isn);
        EXPECT_EQ(tasks[i].IOFileCountStart, expected[i].ioStart);
        EXPECT_EQ(tasks[i].FormCountStart, 5);
        EXPECT_EQ(tasks[i].IconFileName, QLatin1String(expected[i].icon));
        EXPECT_EQ(tasks[i].AllowEmptyDataview, QLatin1String("N"));
        EXPECT_EQ(tasks[i].ParallelExecution, u'N');
        EXPECT_TRUE(tasks[i].XMLNode);
    }
    // The two counters read differently: the task row is the index of the last row written, the
    // program number is the one the next program will get.
    EXPECT_EQ(counters().CurrentTaskRow, 2);
    EXPECT_EQ(counters().CurrentProgramID, 2);

    BuildNewIndexPrograms();
    BuildSubTaskList();
    const std::vector<TSub_Task> &spans = current().SubTasks;
    ASSERT_EQ(spans.size(), 3u);
    // The last task number inside each task's subtree: A spans 1 to 2, while A1 and B have no
    // children and end at their own numbers.
    const int maxSub[] = { 2, 2, 3 };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(spans[i].Program_ID, 1);
        EXPECT_EQ(spans[i].Task_ID, int(i) + 1);
        EXPECT_EQ(spans[i].Max_Sub_Task_ID, maxSub[i]) << "task " << i + 1;
    }
}

TEST_F(ProgramReaderTest, ProgramRowTakesTheProgramLevel)
{
    readFixture("nested_tasks.xml");
    ASSERT_GE(current().Programs.size(), 2u);
    // Programs is indexed by program number, which starts at 1, so one program needs at least two
    // elements.
    const TProgram &program = current().Programs[1];
    EXPECT_EQ(program.Program_ID, 1);
    EXPECT_EQ(program.Name, QLatin1String("Orders"));
    EXPECT_EQ(program.ISN_2, 40);
    // At the program level v10_ID and Headers_ParentISN differ, 7 and 40 here; in the subtask rows
    // both hold the task's ISN.
    EXPECT_EQ(program.v10_ID, 7);
    EXPECT_EQ(program.Headers_ParentISN, 40);
    EXPECT_TRUE(program.Is_Empty_Program);
    EXPECT_FALSE(program.Main_Program);
    EXPECT_EQ(program.Task_Type, u'B');
    EXPECT_EQ(program.Public_Name, QLatin1String("OrdersPublic"));
    EXPECT_EQ(program.Right_Execute, 3);
    EXPECT_EQ(program.Right_Execute_Comp_ID, 0);
    EXPECT_EQ(program.Update_Date, QLatin1String("04/23/2026"));
    EXPECT_EQ(program.Update_Time, QLatin1String("08:41:04"));
    EXPECT_EQ(program.IconFileName, QLatin1String("orders.ico"));
    EXPECT_EQ(program.ParallelExecution, u'Y');
    EXPECT_EQ(program.InitiateMainProgram, u'Y');
    EXPECT_EQ(program.CopyGlobalParameters, u'N');
    EXPECT_EQ(program.SingleInstance, u'Y'); // from valUnicode
    EXPECT_EQ(program.AllowEmptyDataview, QLatin1String("N"));
    EXPECT_EQ(program.Sort_Type, u'A');
    EXPECT_EQ(program.Locate_Dir, u'A');
    EXPECT_EQ(program.Locate_Expr, 4);

    // Sections of the program level are task 0; I/O devices are owned by the program's ISN.
    ASSERT_EQ(current().IOFiles.size(), 3u);
    EXPECT_EQ(current().IOFiles[0].Task_ID, 0);
    EXPECT_EQ(current().IOFiles[0].IOFile_ID, 1);
    EXPECT_EQ(current().IOFiles[1].IOFile_ID, 2);
    EXPECT_EQ(current().IOFiles[0].v10_ParentID, 40);
    EXPECT_EQ(current().IOFiles[2].Task_ID, 1);
    EXPECT_EQ(current().IOFiles[2].IOFile_ID, 1);
    EXPECT_EQ(current().IOFiles[2].v10_ParentID, 2);

    ASSERT_EQ(current().Expressions.size(), 3u);
    EXPECT_EQ(current().Expressions[0].Exp_ID, 1);
    EXPECT_EQ(current().Expressions[0].Expression, QLatin1String("A+1"));
    EXPECT_EQ(current().Expressions[0].FlowISN, 100);
    // An expression without text still gets a row and uses up number 2, so the numbers of those
    // after it do not shift.
    EXPECT_EQ(current().Expressions[1].Exp_ID, 2);
    EXPECT_TRUE(current().Expressions[1].Expression.isEmpty()); // no ExpSyntax
    EXPECT_EQ(current().Expressions[2].Task_ID, 1);
    EXPECT_EQ(current().Expressions[2].Exp_ID, 1); // numbered per task
}

TEST_F(ProgramReaderTest, EventAfterSubtasksMovesToItsTaskWithItsParameters)
{
    readFixture("nested_tasks.xml");
    const std::vector<TEvent> &events = current().Events;
    ASSERT_EQ(events.size(), 4u);
    // Sorted by program, task and event number after the move.
    struct Expected
    {
        int task, event;
        const char *description;
    };
    // The late event continues the count of its own task. A had one event before its subtask, so
    // this one is number 2, even though A1 counted two events of its own in between.
    const Expected expected[] = {
        { 1, 1, "A event" }, { 1, 2, "A late event" }, { 2, 1, "A1 first" }, { 2, 2, "A1 second" }
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(events[i].Task_ID, expected[i].task) << i;
        EXPECT_EQ(events[i].Event_ID, expected[i].event) << i;
        EXPECT_EQ(events[i].Description, QLatin1String(expected[i].description)) << i;
    }
    EXPECT_TRUE(events[1].Expose);
    EXPECT_EQ(events[1].Trigger_Type, QLatin1String("U"));
    EXPECT_EQ(events[1].ParametersNo, 2);
    // The flag is down again after the read, although this program had an event out of order.
    EXPECT_FALSE(loadingWorkspace().reading.program.EventsAddedFlag);

    // The parameters are found by the event's final task and number, as their readers look
    // them up, and not by the subtask's running count that was current while they were read.
    const std::vector<TEventArgument> &parameters = current().EventArguments;
    ASSERT_EQ(parameters.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(parameters[i].Program_ID, 1);
        EXPECT_EQ(parameters[i].Task_ID, 1);
        // Had the parameters kept the count running when they were read, a lookup by task 1 and
        // event 2 would miss them.
        EXPECT_EQ(parameters[i].Event_ID, 2);
        EXPECT_EQ(parameters[i].ParamID, int(i) + 1);
    }
    EXPECT_EQ(parameters[0].Name, QLatin1String("p1"));
    EXPECT_EQ(parameters[0].ModelID, 5);
    EXPECT_EQ(parameters[0].Magic_Component_ID, 2);
    EXPECT_EQ(parameters[1].ModelID, 0);
}

TEST_F(ProgramReaderTest, EventsOfTwoProgramsEndSorted)
{
    readPrograms("<Task><Header ISN_2=\"1\"/><EVNT DESC=\"p1\"/>"
                 "<Task><Header ISN_2=\"2\"/><EVNT DESC=\"t1\"/></Task>"
                 "<EVNT DESC=\"p1 late\"/></Task>"
                 "<Task><Header ISN_2=\"9\"/><EVNT DESC=\"p2\"/></Task>");
    const std::vector<TEvent> &events = current().Events;
    ASSERT_EQ(events.size(), 4u);
    // In the file "t1" stands before "p1 late". By program, task and event the keys are (1,0,1),
    // (1,0,2), (1,1,1) and (2,0,1), which puts the late event of task 0 ahead of the subtask's.
    const char *order[] = { "p1", "p1 late", "t1", "p2" };
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(events[i].Description, QLatin1String(order[i])) << i;
    EXPECT_EQ(events[1].Task_ID, 0);
    EXPECT_EQ(events[1].Event_ID, 2);
    EXPECT_EQ(events[3].Program_ID, 2);
    EXPECT_EQ(counters().CurrentProgramID, 3);

    // Sorts hand-made rows directly to show the weight of the keys: (2,0,1), (1,3,1), (1,0,2) must
    // become (1,0,2), (1,3,1), (2,0,1). The row with the highest event number comes first, because
    // program and task are compared before it.
    std::vector<TEvent> unsorted(3);
    unsorted[0] = filled<records::TEvent>([&](records::TEvent &r) {
        r.Program_ID = 2;
        r.Task_ID = 0;
        r.Event_ID = 1;
    });
    unsorted[1] = filled<records::TEvent>([&](records::TEvent &r) {
        r.Program_ID = 1;
        r.Task_ID = 3;
        r.Event_ID = 1;
    });
    unsorted[2] = filled<records::TEvent>([&](records::TEvent &r) {
        r.Program_ID = 1;
        r.Task_ID = 0;
        r.Event_ID = 2;
    });
    SortEvents(unsorted);
    EXPECT_EQ(unsorted[0].Task_ID, 0);
    EXPECT_EQ(unsorted[1].Task_ID, 3);
    EXPECT_EQ(unsorted[2].Program_ID, 2);
}

TEST_F(ProgramReaderTest, DeepNestingGrowsTheLevelStacks)
{
    // Far deeper than the 501 levels the original's stacks held.
    constexpr int depth = 1200;
    // Opens 1200 tasks inside one another, puts one I/O device in the innermost, closes them all,
    // and then adds one more task directly under the program.
    std::string tasks;
    for (int i = 1; i <= depth; ++i)
        tasks += "<Task><Header ISN_2=\"" + std::to_string(1000 + i) + "\"/>";
    tasks += std::string("<Resource><IO/></Resource>");
    for (int i = 1; i <= depth; ++i)
        tasks += "</Task>";
    tasks += "<Task><Header ISN_2=\"5\"/></Task>";
    readProgram(tasks);

    const std::vector<TTask> &rows = current().Tasks;
    ASSERT_EQ(rows.size(), std::size_t(depth) + 1);
    // In a single chain each task is the first child of the one before it, so row i holds task i +
    // 1 with parent i and sibling number 1.
    for (int i = 0; i < depth; ++i) {
        ASSERT_EQ(rows[std::size_t(i)].Task_ID, i + 1);
        ASSERT_EQ(rows[std::size_t(i)].UpTask_ID, i);
        ASSERT_EQ(rows[std::size_t(i)].Task_No, 1);
    }
    // After coming back up, the next child of the program is its second.
    EXPECT_EQ(rows.back().Task_ID, depth + 1);
    EXPECT_EQ(rows.back().UpTask_ID, 0);
    EXPECT_EQ(rows.back().Task_No, 2);
    // The device of the deepest task must not leak into the program's own count on the way back
    // up.
    EXPECT_EQ(rows.back().IOFileCountStart, 0);
    // The I/O device of the deepest task was counted on its own level.
    ASSERT_EQ(current().IOFiles.size(), 1u);
    EXPECT_EQ(current().IOFiles[0].Task_ID, depth);
}

TEST_F(ProgramReaderTest, ParentRuleByVersion)
{
    // Task 1 holds task 2; the data sources of task 2 name their owners.
    const std::string program
        = "<Task><Header ISN_2=\"21\"/><Resource>"
          "<DB Parent=\"0\"/><DB Parent=\"1\"/><DB Parent=\"2\"/><DB Parent=\"32768\"/>"
          "<DB Parent=\"3\"/><DB Parent=\"12\"/><DB/></Resource></Task>";

    // The helper wraps the text in a subtask of its own, task 1 with ISN 2, which makes the task
    // written above task 2 with ISN 21.
    readSubtask(program);
    const std::vector<TDBTable> &old = current().DBTables;
    ASSERT_EQ(old.size(), 7u);
    // Levels: 0 the task itself (2), 1 its parent (1), 2 the program (0); beyond: none.
    const int expectedOld[] = { 2, 1, 0, 32768, 0, 0, 21 };
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(old[i].XMLVar_Parent, expectedOld[i]) << i;
    EXPECT_EQ(ResolveDefinitionTaskRef(7), 2); // the task read last

    // The first results must be checked before this point, since they are references into the
    // current data that is now cleared. SetUp puts the counters back to the first program, and the
    // flag has to be on before the second read.
    ResetModel();
    SetUp();
    setSourceV13Or14(true);
    readSubtask(program);
    const std::vector<TDBTable> &isn = current().DBTables;
    ASSERT_EQ(isn.size(), 7u);
    // By this rule Parent is taken as it stands, so 3 and 12 survive; only the missing one is
    // filled in, again with 21.
    const int expectedIsn[] = { 0, 1, 2, 32768, 3, 12, 21 };
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(isn[i].XMLVar_Parent, expectedIsn[i]) << i;
    // The same argument gave 2 under the older rule, which looked at the task being read and not
    // at the number.
    EXPECT_EQ(ResolveDefinitionTaskRef(7), 7);
    EXPECT_EQ(ApplyParentRule(32768), 32768);
}

TEST_F(ProgramReaderTest, TaskChildrenWithNumbersGoToTheirTaskOrProgram)
{
    // DISPLAY and RL_POS occur at both levels with different numbers, 3 and 7 against 8 and 9, so
    // a value stored in the wrong row would show.
    readProgram("<DISPLAY val=\"3\"/><ReturnValueExpression val=\"4\"/><CHUNK val=\"5\"/>"
                "<MAGIC_SQL val=\"6\"/><RL_POS><POS_EXP val=\"7\"/><USAGE val=\"R\"/></RL_POS>"
                "<Task><Header ISN_2=\"2\"><ReturnValue><ParametersAttributes/></ReturnValue>"
                "<SQL val=\"Y\"/><Resident val=\"\"/><Comment val=\"note\"/></Header>"
                "<DISPLAY val=\"8\"/><RL_POS><POS_EXP Exp=\"9\"/></RL_POS></Task>");
    const TProgram &program = current().Programs[1];
    EXPECT_EQ(program.Main_display, 3);
    EXPECT_EQ(program.Return_Value, 4);
    EXPECT_EQ(program.ChunkSizeExpression, 5);
    EXPECT_EQ(program.SqlWhereExpr, 6);
    EXPECT_EQ(program.Position_Expr, 7);
    EXPECT_EQ(program.Position_Usage, u'R');
    ASSERT_EQ(current().Tasks.size(), 1u);
    const TTask &task = current().Tasks[0];
    EXPECT_EQ(task.Main_display, 8);
    EXPECT_EQ(task.Position_Expr, 9); // the value falls back to "Exp"
    // Without a USAGE element the usage is a blank, not the R that the program level read just
    // before.
    EXPECT_EQ(task.Position_Usage, u' ');
    EXPECT_EQ(task.SQL, QLatin1String("Y"));
    EXPECT_EQ(task.Resident_Task, QLatin1String(" ")); // one blank for an empty value
    // The row refers to an interned text. It is looked up with -1 in place of a store slot, since
    // the rows are still in the current data.
    EXPECT_EQ(GetCommentText(-1, task.Comment), QLatin1String("note"));
    EXPECT_TRUE(loadingWorkspace().reading.program.ReturnValueAttributesNode);
}

TEST_F(ProgramReaderTest, TotalVariablesFlagIsClearedForEachProgram)
{
    // The logic reader sets it for one program; a later program counts its own variables.
    loadingWorkspace().reading.program.TotalVariablesGiven = true;
    // The empty body holds nothing that could touch the flag, so it is the program read itself
    // that clears it.
    readProgram("");
    EXPECT_FALSE(loadingWorkspace().reading.program.TotalVariablesGiven);
}

TEST_F(ProgramReaderTest, MaxSubTaskStopsAtTheNextProgram)
{
    // Program 1: tasks 1 (under 0), 2 (under 1); program 2: task 1.
    readPrograms("<Task><Header ISN_2=\"1\"/><Task><Header ISN_2=\"2\"/><Task><Header ISN_2=\"3\"/>"
                 "</Task></Task></Task><Task><Header ISN_2=\"4\"/><Task><Header "
                 "ISN_2=\"5\"/></Task></Task>");
    ASSERT_EQ(current().Tasks.size(), 3u);
    BuildNewIndexPrograms();
    BuildSubTaskList();
    ASSERT_EQ(current().SubTasks.size(), 3u);
    // Both tasks of program 1 end at 2. The walk must not run on into program 2, where task
    // numbers start again at 1.
    EXPECT_EQ(current().SubTasks[0].Max_Sub_Task_ID, 2);
    EXPECT_EQ(current().SubTasks[1].Max_Sub_Task_ID, 2);
    EXPECT_EQ(current().SubTasks[2].Program_ID, 2);
    EXPECT_EQ(current().SubTasks[2].Max_Sub_Task_ID, 1);
    int calls = 0;
    // Three tasks and three calls are a coincidence: the hook is not called once per task, and the
    // walk over these rows adds just one call.
    BuildSubTaskList([&] { ++calls; });
    EXPECT_EQ(calls, 3); // twice before the walk, then at row 0
}

} // namespace
} // namespace model_test
