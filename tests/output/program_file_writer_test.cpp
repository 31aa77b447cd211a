// Writing a merged program file. The three inputs are one small program written here, edited
// per test; the task list, the task pointers and the section lines of the store are filled by
// hand, each row pointing at the task elements of the three documents as the task merge leaves
// them.
#include "foundation/command_line.h"
#include "foundation/exit_controller.h"
#include "foundation/messages.h"
#include "foundation/user_messages.h"
#include "foundation/version_rules.h"
#include "fresh_state.h"
#include "merge/merge_store.h"
#include "model/project_store.h"
#include "output/merge_issues_check.h"
#include "output/merged_source_writer.h"
#include "output/output_state.h"
#include "output/program_file_writer.h"
#include "output/source_format.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace output;
using namespace records;
using model::SourceSide;

namespace {

// Puts a carriage return before each line feed and changes nothing else, so "a\nb" of three bytes
// becomes four. The input must have bare line feeds: text that already has CRLF would come out
// with two carriage returns per line.
std::string writerCrlf(const std::string &aText)
{
    std::string out;
    for (char c : aText) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// A program: main task 1 with subtasks 2 (which has subtask 3) and 4. Each task's description
// names the version it comes from.
std::string program(const char *aSide)
{
    // The copy makes the concatenations below std::string operations; two plain literals or
    // pointers could not be joined with +. The parenthesis in "Main )" belongs to the raw string's
    // closing mark and is not part of the XML, so aSide "S" gives Description="Main S" with the
    // blank kept.
    const std::string s = aSide;
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="no" ?>
<Application>
  <Header>
    <Version val="14111.00"/>
  </Header>
  <ProgramsRepository>
    <Programs>
      <Task MainProgram="N">
        <Header Description="Main )"
        + s + R"(" ISN_2="1" id="5"/>
        <TaskLogic/>
        <Task MainProgram="N">
          <Header Description="Two )"
        + s + R"(" ISN_2="2" id="5"/>
          <TaskLogic/>
          <Task MainProgram="N">
            <Header Description="Three )"
        + s + R"(" ISN_2="3" id="5"/>
            <TaskLogic/>
          </Task>
        </Task>
        <Task MainProgram="N">
          <Header Description="Four )"
        + s + R"(" ISN_2="4" id="5"/>
          <TaskLogic/>
        </Task>
      </Task>
    </Programs>
  </ProgramsRepository>
</Application>
)";
}

// Returns the live store by reference, so what a test changes here is what the writer reads. The
// fixture uses slot n for task row n: slot 3 holds the sections of task 4. Slot 0 holds the task
// pointers as well.
std::vector<TMrgFullData> &writerStore()
{
    return merge::mergeState().MergeStore;
}

// Rows are in program order and counted from 0, while the ISNs start at 1, so the row of ISN 4 is
// writerTaskList()[3].
std::vector<TMrgCommon> &writerTaskList()
{
    return merge::mergeState().TaskList.rows();
}

// The task element with that ISN below aRoot, or null.
pugi::xml_node taskWithIsn(const pugi::xml_node &aRoot, int aIsn)
{
    // A path starting with // searches from the root of the document that holds aRoot, so aRoot in
    // effect selects the document, not a subtree. The depth of the task does not matter: ISN 3 is
    // found although it lies inside task 2.
    const std::string path = "//Task[Header/@ISN_2='" + std::to_string(aIsn) + "']";
    return aRoot.select_node(path.c_str()).node();
}

// The descriptions of the children "Task" of a task, in order.
std::string subtasks(pugi::xml_node aTask)
{
    std::string text;
    // Walks direct children only. For the unchanged ancestor program this gives "Two B, Four B";
    // task 3 shows up when the function is called on task 2. A task without subtasks, or a null
    // node, gives an empty text.
    for (pugi::xml_node t = aTask.child("Task"); t; t = t.next_sibling("Task"))
        text += (text.empty() ? "" : ", ")
            + std::string(t.child("Header").attribute("Description").value());
    return text;
}

// Builds a complete merge state for each test: three parsed documents in the project store, four
// store slots, and a task list whose rows point into those documents. A test changes rows,
// pointers or services, then writeAndRead runs the writer and parses its file into a tree the test
// can query. With nothing taken, the output keeps the ancestor's tasks, which is why untouched
// tasks are expected with the suffix B.
class ProgramFileTest : public FreshStateTest
{
protected:
    // The order matters. The documents must be kept before addRow looks up their task elements,
    // and the store slots and their sections must exist before addRow appends a pointer to slot 0.
    // Some tests call this again by hand; since addRow appends, that relies on the state having
    // been cleared, or the list would grow to eight rows.
    void SetUp() override
    {
        FreshStateTest::SetUp();
        foundation::InitUserMessages();
        ASSERT_TRUE(dir.isValid());
        outputFile = dir.filePath(QStringLiteral("Prg_5.xml"));
        keep(SourceSide::Source, program("S"));
        keep(SourceSide::Target, program("T"));
        keep(SourceSide::Ancestor, program("B"));
        writerStore().resize(4);
        for (TMrgFullData &row : writerStore())
            row.Sections.resize(SectionListLength);
        // One row per task, every task on every side, nothing taken.
        for (int isn : { 1, 2, 3, 4 })
            addRow(isn, isn == 1 ? 0 : isn == 3 ? 2 : 1);
        // Every task has the same type in every slot, so the issues check sees no type difference
        // unless a test installs another function.
        services.Checks.TaskTypeCode = [](int, int, int) { return QStringLiteral("O"); };
    }

    // Parses the text the way a source file is parsed, with CRLF line ends and the shared parse
    // options, and stores it under its side. pugixml works on its own copy of the buffer, so the
    // local text may go when this returns, while the document lives on in the project store.
    void keep(SourceSide aSide, const std::string &aText)
    {
        auto document = std::make_shared<pugi::xml_document>();
        const std::string text = writerCrlf(aText);
        ASSERT_TRUE(document->load_buffer(text.data(), text.size(), SourceParseOptions));
        model::KeptDocument &kept = model::projectStore().keptDocuments[std::size_t(aSide)];
        kept.document = document;
        kept.version = QStringLiteral("14111.00");
    }
    // Returns a light handle into the kept document: changes made through it change the stored
    // tree itself. It must not be used after keep has replaced the document of that side.
    static pugi::xml_node root(SourceSide aSide)
    {
        return model::projectStore().keptDocuments[std::size_t(aSide)].document->document_element();
    }

    // Appends the task row and its pointer row together, so that both have the same index;
    // pointer(3) therefore decides about the row of task 4. aLevel is the nesting depth: 0 for the
    // main task, 1 for tasks 2 and 4, and 2 for task 3.
    void addRow(int aIsn, int aLevel)
    {
        TMrgCommon row;
        row.Level = aLevel;
        row.FlowISN = aIsn;
        row.Program_ID = 5;
        TMrgTask &task = row.Task().edit();
        task.TaskName = QStringLiteral("Task %1").arg(aIsn);
        TMrgTaskSides &sides = row.TaskSides().edit();
        // The three versions number their tasks alike, so one ISN finds the matching element on
        // each side.
        sides.Task_ID_Left = sides.Task_ID_Right = sides.Task_ID_Base = aIsn;
        sides.TaskXMLNode_Left = taskWithIsn(root(SourceSide::Source), aIsn);
        sides.TaskXMLNode_Right = taskWithIsn(root(SourceSide::Target), aIsn);
        sides.TaskXMLNode_Base = taskWithIsn(root(SourceSide::Ancestor), aIsn);
        writerTaskList().push_back(row);
        TSectionData &tasks = writerStore()[0].Sections[sTasks];
        tasks.DataResultPointers.rows().push_back(TMrgPointer {});
    }
    // aRow is the row in the task list, counted from 0, not the ISN. Setting TakeLine here makes
    // the choice for a task in the result, separately from what the issues report chooses in
    // TaskTakes.
    TMrgPointer &pointer(int aRow)
    {
        return writerStore()[0].Sections[sTasks].DataResultPointers[std::size_t(aRow)];
    }

    // Builds a new request for each write. The services are handed over here, so a test sets its
    // callbacks first; hooks of the request itself are set on the returned value.
    TMergedWriteRequest request()
    {
        TMergedWriteRequest r;
        r.Result = &merge::mergeState();
        r.Kind = TMergedFileKind::ProgramFile;
        r.OutputFile = outputFile;
        // The request points at the fixture's recorder, so a test can queue answers before the
        // write and read the shown messages and console lines afterwards.
        r.Messages = &messages;
        SetProgramFileWriter(r, services);
        return r;
    }
    // Writes and reads the output back; false when nothing was written.
    bool writeAndRead()
    {
        // A failed save ends here, so that a file left by an earlier write in the same test is not
        // read as this one's result.
        if (!SaveMergedXMLToFile(request()))
            return false;
        QFile file(outputFile);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = file.readAll();
        // Loading replaces the former content of written, so node handles from an earlier call
        // must not be used after this one. A file that does not parse gives false too.
        return written.load_buffer(bytes.constData(), std::size_t(bytes.size()),
                                   SourceParseOptions);
    }
    // Gives the first program task of the output, or a null node when there is none. pugixml
    // answers queries on a null node with empty values, so a missing task shows as a failed
    // comparison instead of a crash.
    pugi::xml_node writtenMain()
    {
        return written.select_node("/Application/ProgramsRepository/Programs/Task").node();
    }

    // The issues check finds a task-type issue on the row; the report then takes the versions
    // given and continues.
    void reportTakes(int aIssueRow, std::vector<std::pair<int, TMrgTakeLine>> aTakes)
    {
        // The function is asked with the task's ISN, while aIssueRow is a row index, hence the +
        // 1: for row 1, task 2 answers "B" in slot 301 and "O" in the other slots. That single
        // difference is the issue which brings up the report.
        services.Checks.TaskTypeCode = [aIssueRow](int aSlot, int, int aTask) {
            return aTask == aIssueRow + 1 && aSlot == 301 ? QStringLiteral("B")
                                                          : QStringLiteral("O");
        };
        // The takes are captured by value because the callback runs later, inside
        // SaveMergedXMLToFile, when the parameter of reportTakes no longer exists.
        services.ShowIssuesReport = [aTakes] {
            for (const auto &[row, take] : aTakes) {
                // TaskTakes is indexed like the task list, so the entry { 2, tlRight } chooses the
                // target's version of task 3. Display_Text is the reason that appears in the
                // header comment of a task taken whole.
                TMrgCommon &line = outputState().TaskTakes[std::size_t(row)];
                line.TakeLine = take;
                line.Display_Text = QStringLiteral("Too different");
            }
            // Outcome 2 means continue. It needs at least one take to lead to a write: without
            // any, the save returns false, as the case "continue without any take" shows.
            outputState().IssuesReportOutcome = 2;
        };
    }

    QTemporaryDir dir;
    QString outputFile;
    foundation::RecordingMessageService messages;
    TProgramFileServices services;
    // Owns the tree that writtenMain and the node handles in the tests point into, so it has to
    // outlive them.
    pugi::xml_document written;
};

} // namespace

// ---- whole-task takes of the issues report --------------------------------------------------

TEST_F(ProgramFileTest, TheMainTaskTakenWholeFromTheTargetReplacesTheProgram)
{
    reportTakes(0, { { 0, tlRight } });
    // Would delete task 4 if the later steps ran after a whole-program take.
    writerTaskList()[3].BlankLine = true;

    ASSERT_TRUE(writeAndRead());
    const pugi::xml_node main = writtenMain();
    EXPECT_STREQ(main.child("Header").attribute("Description").value(), "Main T");
    EXPECT_EQ(subtasks(main), "Two T, Four T");
    EXPECT_EQ(subtasks(main.child("Task")), "Three T");
    // A sibling here would mean that the copy was inserted next to the ancestor's main task
    // instead of replacing it.
    EXPECT_FALSE(main.next_sibling("Task")) << "the ancestor's program task is gone";
    const std::string comment = main.child("Header").child("Comment").attribute("val").value();
    EXPECT_NE(comment.find("Too different: Main T - Target branch task merged"), std::string::npos)
        << comment;
}

TEST_F(ProgramFileTest, ASubtaskTakenWholeTakesItsSubtasksAndANestedChoiceFollowsIt)
{
    // Task 2 from the source branch, and its subtask 3 chosen from the target: the subtask
    // comes with its parent's copy, in the parent's version, and is recorded once.
    reportTakes(1, { { 1, tlLeft }, { 2, tlRight } });
    writerTaskList()[1].setExtra(&records::TMrgLineExtras::NoOfChangesInTask,
                                 1); // copied whole, so not updated in place either

    ASSERT_TRUE(writeAndRead());
    const pugi::xml_node main = writtenMain();
    EXPECT_EQ(subtasks(main), "Two S, Four B") << "in the place of the ancestor's task";
    EXPECT_EQ(subtasks(main.child("Task")), "Three S");
    const std::string comment = main.child("Header").child("Comment").attribute("val").value();
    EXPECT_NE(comment.find("Two S - Source branch task merged"), std::string::npos) << comment;
    // Task 3 was chosen from the target but came with task 2 from the source, so the comment must
    // not report a target task that is not in the output.
    EXPECT_EQ(comment.find("Target branch"), std::string::npos) << comment;
    // The row is marked as merged although it had no copy of its own, which keeps a later step
    // from inserting task 3 a second time.
    EXPECT_TRUE(writerTaskList()[2].TaskMerged);
}

TEST_F(ProgramFileTest, TheIssuesReportLeftWithoutTakesWritesNothing)
{
    struct Case
    {
        const char *name;
        quint8 outcome;
        bool take;
        int exitCode;
        bool result;
    };
    // The first two cases have the same outcome 0 and differ in the exit code alone: NotMerged
    // makes the save return false, Merged makes it return true because the output has been dealt
    // with elsewhere.
    const Case cases[] = {
        { "cancel merge", 0, false, foundation::MergeExit::NotMerged, false },
        { "a branch file copied over the output", 0, false, foundation::MergeExit::Merged, true },
        { "continue without any take", 2, false, foundation::MergeExit::NotMerged, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        foundation::exitController().setExitCode(c.exitCode);
        // Slot 300 answers "O" and the other slots "B", whichever task is asked for, so every task
        // has a type issue and the report is reached in each case.
        services.Checks.TaskTypeCode = [](int aSlot, int, int) {
            return aSlot == 300 ? QStringLiteral("O") : QStringLiteral("B");
        };
        // Capturing c by reference works because the callback runs within the same pass of the
        // loop, and it is replaced before the next save.
        services.ShowIssuesReport = [&c] { outputState().IssuesReportOutcome = c.outcome; };
        EXPECT_EQ(SaveMergedXMLToFile(request()), c.result);
        // Holds for the case with result true as well: success there means that the writer had
        // nothing left to do, and the callback in this test copies no file.
        EXPECT_FALSE(QFile::exists(outputFile));
    }
    // No one to answer the report counts as cancel, and the console says why: each task and
    // its issue, and that nothing was written.
    services.ShowIssuesReport = nullptr;
    // Set again so that the expected false does not depend on which case the loop ran last.
    foundation::exitController().setExitCode(foundation::MergeExit::NotMerged);
    // Drops what the loop recorded; otherwise console lines from those saves could satisfy the
    // checks below.
    messages = {};
    EXPECT_FALSE(SaveMergedXMLToFile(request()));
    EXPECT_FALSE(QFile::exists(outputFile));
    // Without this the loop below would pass on an empty list without checking anything.
    ASSERT_FALSE(outputState().IssuesByTask.isEmpty());
    const QString told = messages.consoleLines.join(QLatin1Char('\n'));
    for (const TIssuesByTask &issue : outputState().IssuesByTask)
        EXPECT_TRUE(told.contains(issue.TaskName + QStringLiteral(": ") + issue.DisplayText))
            << told.toStdString();
    EXPECT_TRUE(told.contains(foundation::UserMessages().Merge_issue_Different_Task_Types))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("No merged output was written.")))
        << told.toStdString();
}

// ---- removals and insertions ----------------------------------------------------------------

TEST_F(ProgramFileTest, ATaskTakenFromTheTargetReplacesTheAncestorsAtItsSibling)
{
    struct Case
    {
        const char *name;
        bool siblingDeleted;
        const char *expected;
    };
    for (const Case &c : { Case { "before its next sibling", false, "Two T, Four B" },
                           Case { "last when the sibling went too", true, "Two T, Four T" } }) {
        SCOPED_TRACE(c.name);
        // Each pass needs untouched documents and rows, because the test changes the pointers and
        // the save marks rows as merged or deleted. The temporary directory and the output path
        // are fixture members and stay the same, so the second pass writes over the first file.
        TearDown();
        SetUp();
        // Row 1 is task 2. The choice is made in the result pointers, not in the issues report, so
        // the ancestor's element is removed first and the target's copy inserted afterwards.
        pointer(1).TakeLine = tlRight;
        if (c.siblingDeleted) {
            // Task 4 is taken from the target as well: its element is gone when task 2 is
            // inserted, so task 2 goes last, and task 4 after it.
            pointer(3).TakeLine = tlRight;
        }
        ASSERT_TRUE(writeAndRead());
        const pugi::xml_node main = writtenMain();
        EXPECT_EQ(subtasks(main), c.expected);
        EXPECT_EQ(subtasks(main.child("Task")), "Three T") << "the branch's subtasks come along";
        // Both marks follow from the one take: row 1 is deleted because the ancestor's task 2
        // went, and row 2 is merged because task 3 came inside the target's copy.
        EXPECT_TRUE(writerTaskList()[1].TaskDeleted);
        EXPECT_TRUE(writerTaskList()[2].TaskMerged);
    }
}

TEST_F(ProgramFileTest, ATaskTheResultRemovesIsDeleted)
{
    // A blank row in the result means that the task is not wanted there, so the ancestor's task 4
    // has to leave the output tree.
    writerTaskList()[3].BlankLine = true;
    ASSERT_TRUE(writeAndRead());
    EXPECT_EQ(subtasks(writtenMain()), "Two B");
    EXPECT_TRUE(writerTaskList()[3].TaskDeleted);
}

TEST_F(ProgramFileTest, AnInsertedTaskWithoutParentFailsTheWrite)
{
    // The main task is taken from the source branch: its ancestor element is deleted, and no
    // row above it can hold the copy. Writing on would leave a program without tasks.
    pointer(0).TakeLine = tlLeft;
    int reports = 0;
    TMergedWriteRequest r = request();
    // The hook is set on the request returned by request(). It counts the calls, since a failed
    // write must report its issues exactly once.
    r.Hooks.ShowReportingIssues = [&] { ++reports; };
    EXPECT_FALSE(SaveMergedXMLToFile(r));
    EXPECT_FALSE(QFile::exists(outputFile));
    EXPECT_EQ(reports, 1);
    // Stops the test here if there is no message, as the next line reads the first one.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, MergeFailureText());
}

TEST_F(ProgramFileTest, ATaskAddedOnBothBranchesThatNoOneTookIsToldBeforeTheSave)
{
    // Makes row 3 look like a task that both branches added: source and target still have their
    // elements, the ancestor has none. The row's base node is cleared before the element is
    // removed, because removal destroys the element and the old handle would point at freed
    // memory.
    TMrgTaskSides &task = writerTaskList()[3].TaskSides().edit();
    task.TaskXMLNode_Base = {};
    task.Task_BlankLines_Base = true;
    taskWithIsn(root(SourceSide::Ancestor), 4)
        .parent()
        .remove_child(taskWithIsn(root(SourceSide::Ancestor), 4));

    // The question comes before the save, so the answer No must leave no file behind.
    messages.answers = { foundation::MessageButton::No };
    EXPECT_FALSE(SaveMergedXMLToFile(request()));
    EXPECT_FALSE(QFile::exists(outputFile));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("Task 4")))
        << messages.shown[0].text.toStdString();

    // Clears the first question and its answer, so that the second save starts with its own.
    messages = {};
    messages.answers = { foundation::MessageButton::Yes };
    ASSERT_TRUE(writeAndRead());
    // After Yes the file is written without task 4: the output grows from the ancestor's tree,
    // which lacks it, and no pointer takes it from a branch.
    EXPECT_EQ(subtasks(writtenMain()), "Two B");
}

// ---- tasks updated in place -----------------------------------------------------------------

TEST_F(ProgramFileTest, ASourceBranchSQLTaskMakesTheOutputTaskSQL)
{
    // The source branch's task reads its main source as a query; the others' as a data source.
    const auto logic = [](SourceSide aSide) {
        // The first raw string ends right after Type=" and the next one starts with the closing
        // quote, so the source side gets Type="Q" and the other two Type="M".
        return std::string(R"(<TaskLogic><LogicUnit id="1"><LogicLines><LogicLine>
        <DATAVIEW_SRC Type=")")
            + (aSide == SourceSide::Source ? "Q" : "M")
            + R"("/></LogicLine></LogicLines></LogicUnit></TaskLogic>)";
    };
    for (SourceSide side : { SourceSide::Source, SourceSide::Target, SourceSide::Ancestor }) {
        pugi::xml_node task = taskWithIsn(root(side), 4);
        // The program already has an empty TaskLogic in each task; left in place, it would be
        // found before the one appended here.
        task.remove_child("TaskLogic");
        pugi::xml_document fragment;
        ASSERT_TRUE(fragment.load_string(logic(side).c_str()));
        // append_copy makes a deep copy in the side's document, so the fragment may be destroyed
        // at the end of the pass.
        task.append_copy(fragment.first_child());
        task.child("Header").append_child("SQL").append_attribute("val")
            = side == SourceSide::Ancestor ? "N" : "Y";
    }
    // Only the ancestor's task gets this element. None of the inputs contains SqlWhereExist, so
    // the "Y" expected below has to be added by the writer.
    taskWithIsn(root(SourceSide::Ancestor), 4).append_child("SQL_WHERE_U");
    // A change count above 0 together with no whole-task take is what sends a task through the
    // update in place.
    writerTaskList()[3].setExtra(&records::TMrgLineExtras::NoOfChangesInTask, 1);

    ASSERT_TRUE(writeAndRead());
    const pugi::xml_node task = taskWithIsn(written.document_element(), 4);
    EXPECT_STREQ(task.child("Header").child("SQL").attribute("val").value(), "Y");
    EXPECT_STREQ(task.select_node(".//DATAVIEW_SRC").node().attribute("Type").value(), "Q");
    EXPECT_STREQ(task.child("Header").child("SqlWhereExist").attribute("val").value(), "Y");

    // The target branch's flag alone changes nothing.
    TearDown();
    // Starts again from fresh documents. This time the source has no SQL element, the target says
    // "Y" and the ancestor "N", so an "N" in the output shows that the target's flag was not
    // followed.
    SetUp();
    taskWithIsn(root(SourceSide::Target), 2)
        .child("Header")
        .append_child("SQL")
        .append_attribute("val")
        = "Y";
    taskWithIsn(root(SourceSide::Ancestor), 2)
        .child("Header")
        .append_child("SQL")
        .append_attribute("val")
        = "N";
    writerTaskList()[1].setExtra(&records::TMrgLineExtras::NoOfChangesInTask, 1);
    ASSERT_TRUE(writeAndRead());
    EXPECT_STREQ(taskWithIsn(written.document_element(), 2)
                     .child("Header")
                     .child("SQL")
                     .attribute("val")
                     .value(),
                 "N");
}

TEST_F(ProgramFileTest, AFormIsMergedAgainWithTheAncestorsOwnIdsAndItsPropertiesApplied)
{
    // Task 4 has one form whose width the source branch changed; the target branch's form line
    // is a filler, whose ids are 0. The ancestor numbers the task 2: its row is still 3.
    for (SourceSide side : { SourceSide::Source, SourceSide::Target, SourceSide::Ancestor }) {
        pugi::xml_document form;
        // The form has a Height but no Width in any version. A Width in the output can therefore
        // come only from the property rows below, while Height must pass through unchanged.
        ASSERT_TRUE(form.load_string(
            "<TaskForms><FormEntry id=\"1\"><PropertyList><Height id=\"24\" val=\"9\"/>"
            "</PropertyList></FormEntry></TaskForms>"));
        taskWithIsn(root(side), 4).append_copy(form.first_child());
    }
    writerTaskList()[3].setExtra(&records::TMrgLineExtras::NoOfChangesInTask, 1);
    // Slot 3 belongs to task row 3, which is task 4. The reference stays valid because the store
    // itself is not resized afterwards; the resize below affects the Form list inside the slot.
    TSectionData &forms = writerStore()[3].Sections[sForms];
    TMrgCommon left;
    left.Program_ID = 5;
    left.Task_ID = 4;
    left.Form().edit().Display_ID = 1;
    left.XMLNode = taskWithIsn(root(SourceSide::Source), 4).child("TaskForms");
    // A filler row keeps its default ids, which is why the merge arguments are expected to have
    // RightProgramId 0 and RightMissing set.
    TMrgCommon right;
    right.BlankLine = true;
    TMrgCommon base = left;
    // The base row starts as a copy of the left one, with ids 5 and 4, and gets 7 and 2 instead.
    // If the writer passed the branch's ids for the ancestor, the checks on BaseProgramId and
    // BaseTaskId would fail.
    base.Program_ID = 7; // the ancestor's own program id
    base.Task_ID = 2;
    base.ChangeSide = csLeft;
    base.XMLNode = taskWithIsn(root(SourceSide::Ancestor), 4).child("TaskForms");
    forms.DataLeft.rows().push_back(left);
    forms.DataRight.rows().push_back(right);
    forms.DataBase.rows().push_back(base);
    forms.DataResult.rows().push_back(left);
    forms.DataResultPointers.rows().push_back(TMrgPointer { tlLeft });

    // The form is looked up by its Display_ID 1, so two entries are needed to reach Form[1]; entry
    // 0 stays empty.
    writerStore()[3].Form.resize(2);
    writerStore()[3].Form[1].Sections.resize(SectionListLength);
    TSectionData &properties = writerStore()[3].Form[1].Sections[sFormProperties];
    TMrgCommon width;
    width.FormProperty().edit().PropName = QStringLiteral("Width");
    width.FormProperty().edit().PropValue = QStringLiteral("40");
    width.FormProperty().edit().Display_ID = 1;
    TMrgCommon none;
    none.BlankLine = true;
    properties.DataLeft.rows().push_back(width);
    properties.DataRight.rows().push_back(none);
    properties.DataBase.rows().push_back(none);
    properties.DataResult.rows().push_back(width);
    // Takes the left row, so the source's Width 40 is applied, although the target and the
    // ancestor have fillers in its place.
    properties.DataResultPointers.rows().push_back(TMrgPointer { tlLeft });

    QList<TFormMergeArgs> merged;
    // Records the arguments and merges nothing, so the form in the output is the ancestor's own
    // with the property rows applied to it.
    services.Checks.MergeTaskForms = [&](const TFormMergeArgs &a) { merged.append(a); };
    ASSERT_TRUE(writeAndRead());
    // Once by the issues check, once by the writer.
    ASSERT_EQ(merged.size(), 2);
    for (const TFormMergeArgs &a : merged) {
        EXPECT_EQ(a.BaseProgramId, 7);
        EXPECT_EQ(a.BaseTaskId, 2);
        EXPECT_EQ(a.RightProgramId, 0);
        EXPECT_TRUE(a.RightMissing);
        EXPECT_FALSE(a.Silent);
        // The row in the task list, which is neither the ancestor's task id 2 nor the branch's id
        // 4. The three numbers differ so that a mix-up shows.
        EXPECT_EQ(a.TaskRow, 3);
    }
    const pugi::xml_node list = taskWithIsn(written.document_element(), 4)
                                    .select_node("TaskForms/FormEntry/PropertyList")
                                    .node();
    EXPECT_STREQ(list.child("Width").attribute("val").value(), "40")
        << "the form's properties are those of its task row";
    EXPECT_STREQ(list.child("Height").attribute("val").value(), "9");
}

// ---- closing steps --------------------------------------------------------------------------

TEST(ProgramFileClosing, EmptySQLArgumentsGoAndSQLElementsTakeThePlatformsOrder)
{
    pugi::xml_document document;
    // The three tasks differ in which elements they have and in their order. The two SQL_FORM
    // elements cover an argument list that is empty, one that is filled, one with a neighbour, and
    // an OUTARG without content.
    ASSERT_TRUE(document.load_string(R"(<Application><ProgramsRepository><Programs>
      <Task>
        <MAGIC_SQL/><Header/><ItemIsn/>
        <SQL_FORM><INARG><Arguments/></INARG><OUTARG><Arguments><Arg/></Arguments></OUTARG></SQL_FORM>
        <Task>
          <RL_POS/><Header/><SQL_WHERE_U/>
          <SQL_FORM><INARG><Arguments/><Other/></INARG><OUTARG/></SQL_FORM>
        </Task>
        <Task><RL_POS/><Resource/><TaskLogic/></Task>
      </Task>
    </Programs></ProgramsRepository></Application>)"));
    // Works directly on the given document, including nested tasks, and needs neither the store
    // nor the fixture.
    ProgramFileClosingSteps(document);

    const auto names = [](pugi::xml_node aNode) {
        std::string text;
        for (pugi::xml_node c = aNode.first_child(); c; c = c.next_sibling())
            text += (text.empty() ? "" : " ") + std::string(c.name());
        return text;
    };
    const pugi::xml_node main = document.select_node("//Programs/Task").node();
    // Removal goes from the inside out: the empty Arguments goes first, which leaves INARG empty,
    // so it goes too. OUTARG stays because its Arguments still holds an Arg.
    EXPECT_EQ(names(main.child("SQL_FORM")), "OUTARG") << "an empty INARG goes with its list";
    EXPECT_EQ(names(main.child("SQL_FORM").child("OUTARG")), "Arguments");
    EXPECT_EQ(names(main), "Header MAGIC_SQL ItemIsn SQL_FORM Task Task");
    const pugi::xml_node first = main.child("Task");
    EXPECT_EQ(names(first.child("SQL_FORM")), "INARG") << "an empty OUTARG goes";
    // The empty Arguments is removed here as well, but Other keeps INARG from being empty.
    EXPECT_EQ(names(first.child("SQL_FORM").child("INARG")), "Other");
    EXPECT_EQ(names(first), "Header RL_POS SQL_WHERE_U SQL_FORM");
    // This task has no Header; RL_POS still moves behind Resource and stays ahead of TaskLogic.
    EXPECT_EQ(names(first.next_sibling("Task")), "Resource RL_POS TaskLogic");
}

// ---- task types -----------------------------------------------------------------------------

TEST(TakenTaskTypes, EveryTakenTaskMustSuitTheTopTasksType)
{
    struct Case
    {
        const char *name;
        std::vector<const char *> types; // the taken side's type of rows 0, 1, 2
        std::vector<TMrgTakeLine> reportTakes; // the issues report's take of each row
        bool result;
        const char *message;
    };
    // Row 0 gives the top type, and the taken rows after it are checked in order. In the rich
    // client case top "R" accepts the "B" of row 1 and fails at the "O" of row 2, so the message
    // names Task 2. With top "X" even an equal "X" in row 1 fails, and both type names in the
    // message are empty.
    const Case cases[] = {
        { "online with batch subtasks", { "O", "B", "B" }, { tlLeft, tlLeft, tlLeft }, true, "" },
        { "rich client with an online subtask",
          { "R", "B", "O" },
          { tlLeft, tlRight, tlRight },
          false,
          "Top task type : Browser\r\nSubtask task type : Online (Task 2)" },
        { "a subtask without type counts as online",
          { "O", "", "" },
          { tlLeft, tlLeft, tlNone },
          true,
          "" },
        { "an unknown top type fails at its first subtask",
          { "X", "X", "O" },
          { tlRight, tlRight, tlNone },
          false,
          "Top task type : \r\nSubtask task type :  (Task 1)" },
        { "rows taken by nobody are passed over",
          { "R", "O", "O" },
          { tlLeft, tlNone, tlNone },
          true,
          "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // This test has no fixture, so rows left by the previous case have to be cleared here
        // before new ones are appended.
        ResetAllState();
        for (int i = 0; i < 3; ++i) {
            TMrgCommon row;
            TMrgTask &task = row.Task().edit();
            task.TaskName = QStringLiteral("Task %1").arg(i);
            // Left and right get the same type, so a case may use tlLeft or tlRight freely. The
            // base gets "?", a type that no case uses, so that reading the wrong side would not go
            // unnoticed.
            task.Task_Type_Left = task.Task_Type_Right
                = QString::fromLatin1(c.types[std::size_t(i)]);
            task.Task_Type_Base = QStringLiteral("?");
            writerTaskList().push_back(row);
            TMrgCommon take;
            take.TakeLine = c.reportTakes[std::size_t(i)];
            outputState().TaskTakes.push_back(take);
        }
        QString message;
        // Assigned after the loop, when the three rows are complete; the check is given no list
        // and works from the output state.
        outputState().TaskList = merge::mergeState().TaskList;
        EXPECT_EQ(CheckTakenTaskTypes(message), c.result);
        EXPECT_EQ(message.toStdString(), c.message);
    }
    // The task list's own take counts where the report chose nothing.
    ResetAllState();
    // No rows are added to TaskTakes here, so the takes come from the rows' own tlBase, and the
    // types from the base side: an online subtask under a top task of type "C" must be refused.
    for (const char *type : { "C", "O" }) {
        TMrgCommon row;
        row.TakeLine = tlBase;
        row.Task().edit().Task_Type_Base = QString::fromLatin1(type);
        writerTaskList().push_back(row);
    }
    QString message;
    outputState().TaskList = merge::mergeState().TaskList;
    EXPECT_FALSE(CheckTakenTaskTypes(message));
    // Leaves no rows behind for tests that run later in the same process.
    ResetAllState();
}
