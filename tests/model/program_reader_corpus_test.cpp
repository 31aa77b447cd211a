// Every program file of every corpus project is read into one current data per project; the
// rows read are checked against the elements of the files, counted with XPath.

#include "corpus_programs.h"
#include "model/capacities.h"
#include "model/index_builders.h"
#include "model/loading/workspace.h"
#include "model/program_reader.h"
#include "model/reading_conventions.h"
#include "model_fixture.h"

#include "foundation/version_rules.h"

#include <QDir>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>

using namespace model;

namespace model_test {
namespace {

// One project's expected row counts, summed over its files while they are read, because the reader
// adds the rows of all those files to one current data. The programs total is only printed; the
// number of programs is checked file by file through the counter.
struct ElementCounts
{
    std::size_t programs = 0, tasks = 0, expressions = 0, dbTables = 0, variables = 0, ioFiles = 0,
                events = 0, eventParameters = 0, sortSegments = 0, sqlForms = 0;
};

std::size_t xpathCount(const pugi::xml_node &aRoot, const char *aQuery)
{
    return aRoot.select_nodes(aQuery).size();
}

void addCounts(ElementCounts &aCounts, const pugi::xml_node &aPrograms)
{
    // The queries start at the Programs element, so "Task" matches its direct children, the
    // programs, and "Task//Task" matches tasks at any depth below them. A program holding A, with
    // A1 inside A, counts as one program and two tasks.
    aCounts.programs += xpathCount(aPrograms, "Task");
    aCounts.tasks += xpathCount(aPrograms, "Task//Task");
    // ".//Task" takes in the program's top task as well as its subtasks, because both put their
    // sections into the same arrays.
    aCounts.expressions += xpathCount(aPrograms, ".//Task/Expressions/Expression");
    aCounts.dbTables += xpathCount(aPrograms, ".//Task/Resource/DB");
    // Counts every child of Columns whatever its element name; each must give one row in Virtuals.
    aCounts.variables += xpathCount(aPrograms, ".//Task/Resource/Columns/*");
    aCounts.ioFiles += xpathCount(aPrograms, ".//Task/Resource/IO");
    aCounts.events += xpathCount(aPrograms, ".//Task/EVNT");
    aCounts.eventParameters += xpathCount(aPrograms, ".//Task/EVNT/EVENT_PARAMETER");
    aCounts.sortSegments += xpathCount(aPrograms, ".//Task/Information/Sort/Segment");
    aCounts.sqlForms += xpathCount(aPrograms, ".//Task/SQL_FORM");
}

class ProgramReaderCorpusTest : public ModelFixture
{
};

TEST_F(ProgramReaderCorpusTest, EveryProgramFileOfEveryProject)
{
    const QStringList names = model_test::CorpusProjectNames();
    if (names.isEmpty())
        GTEST_SKIP() << "no corpus projects under "
                     << model_test::CorpusProjectsDir().path().toStdString();

    QElapsedTimer timer;
    timer.start();
    std::size_t totalPrograms = 0, totalTasks = 0, totalExpressions = 0, totalFiles = 0;
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        ElementCounts expected;
        // A reference, so that both callbacks and the checks after the read see the live counter
        // values.
        const ProgramFillCounters &n = loadingWorkspace().counters.programs;
        int programBefore = 0;
        const model_test::CorpusPrograms read = model_test::ReadCorpusProjectPrograms(
            name,
            [&](const pugi::xml_node &programs) {
                addCounts(expected, programs);
                // CurrentProgramID is the number the next program will take, so its growth over
                // one file is the number of programs read from it: from 3 to 5 for a file with
                // two.
                programBefore = n.CurrentProgramID;
            },
            [&](const pugi::xml_node &programs) {
                EXPECT_EQ(std::size_t(n.CurrentProgramID - programBefore),
                          xpathCount(programs, "*"));
            });
        // Stops at a failed file, since the totals compared below would cover only part of the
        // project.
        ASSERT_TRUE(read.failedFile.isEmpty()) << read.failedFile.toStdString();
        if (read.files == 0)
            continue;
        totalFiles += read.files;

        const TComp_Data &cur = loadingWorkspace().current;
        // CurrentTaskRow is the index of the last row written and -1 before the first, so a
        // project without subtasks gives -1 + 1 = 0.
        EXPECT_EQ(std::size_t(n.CurrentTaskRow + 1), expected.tasks);
        EXPECT_EQ(cur.Tasks.size(), expected.tasks);
        EXPECT_EQ(cur.Expressions.size(), expected.expressions);
        EXPECT_EQ(cur.DBTables.size(), expected.dbTables);
        EXPECT_EQ(cur.Virtuals.size(), expected.variables);
        EXPECT_EQ(cur.IOFiles.size(), expected.ioFiles);
        EXPECT_EQ(cur.Events.size(), expected.events);
        EXPECT_EQ(cur.EventArguments.size(), expected.eventParameters);
        EXPECT_EQ(cur.Sort_Variables.size(), expected.sortSegments);
        EXPECT_EQ(cur.Direct_SQLs.size(), expected.sqlForms);

        // Every task row was written: numbered from 1 within its program, its parent read
        // before it, and its element kept.
        for (const TTask &task : cur.Tasks) {
            ASSERT_GE(task.Task_ID, 1);
            // Strictly less also rules out a task that is its own parent, and it admits 0, the
            // program level.
            ASSERT_LT(task.UpTask_ID, task.Task_ID);
            ASSERT_GE(task.Task_No, 1);
            ASSERT_TRUE(task.XMLNode);
        }
        // Every expression row points at its element and belongs to a program read.
        for (const TExpression &expression : cur.Expressions) {
            ASSERT_GE(expression.Exp_ID, 1);
            ASSERT_GE(expression.Program_ID, 1);
            ASSERT_TRUE(expression.XMLNode);
        }

        BuildNewIndexPrograms();
        BuildSubTaskList();
        // One span per task row. Max_Sub_Task_ID is the last task number in the task's subtree, so
        // a task without children has its own number there and no span can end before it starts.
        EXPECT_EQ(cur.SubTasks.size(), cur.Tasks.size());
        for (std::size_t i = 0; i < cur.SubTasks.size(); ++i)
            ASSERT_GE(cur.SubTasks[i].Max_Sub_Task_ID, cur.SubTasks[i].Task_ID) << i;

        totalPrograms += expected.programs;
        totalTasks += cur.Tasks.size();
        totalExpressions += cur.Expressions.size();
    }
    // Printed for information only; no check depends on the totals or the time.
    std::printf("program files read: %zu, programs: %zu, subtasks: %zu, expressions: %zu, "
                "time: %lld ms\n",
                totalFiles, totalPrograms, totalTasks, totalExpressions,
                static_cast<long long>(timer.elapsed()));
}

} // namespace
} // namespace model_test
