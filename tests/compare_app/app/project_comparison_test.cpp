// Loading and comparing two corpus projects without a window, cancelling a load, and the
// clear-all between two comparisons.

#include "compare_app/side_handles.h"
#include "compared_files_test.h"

#include "compare_app/app/project_comparison.h"
#include "compare_app/compare/change_counts.h"
#include "compare_app/compare/repository_lists.h"
#include "compare_app/model/loading_arrays.h"
#include "compare_app/model/project_store.h"
#include "compare_app/readable_project.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/source_versions.h"
#include "foundation/messages.h"
#include "fresh_state.h"
#include "model/loading/workspace.h"
#include "model/project_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace compare_app::app;

class ProjectComparisonTest : public ComparedFilesTest
{
protected:
    // The project file as the program reads it: a copy with a version it reads, naming the
    // corpus source folder, when the corpus file's version is newer.
    QString readableProject(const char *aCorpusProject)
    {
        return compare_test::ReadableProjectFile(QStringLiteral(VELTRANE_CORPUS_DIR "/compare/")
                                                     + QLatin1String(aCorpusProject),
                                                 scratch.filePath(QString::number(++copies)));
    }

    static int storedSides() { return int(compare_app::model::compareStore().CompData.size()); }
};

const char *const leftProject = "SupriyaPitke_TwoUsers-3317274a-vs-900fa5dd/left/TwoUsers.edp";
const char *const rightProject = "SupriyaPitke_TwoUsers-3317274a-vs-900fa5dd/right/TwoUsers.edp";

TEST_F(ProjectComparisonTest, ASecondComparisonAfterTheClearShowsOnlyItsOwnChanges)
{
    const QString left = readableProject(leftProject);
    const QString right = readableProject(rightProject);
    ASSERT_FALSE(left.isEmpty());
    ASSERT_FALSE(right.isEmpty());

    QStringList repositoriesReady;
    ProjectComparisonHooks hooks;
    hooks.comparison.listsReady = [&](const QString &aName) { repositoriesReady.append(aName); };
    const ProjectComparisonResult first = LoadAndCompareProjects(left, right, hooks);
    ASSERT_EQ(first.outcome, ProjectComparisonOutcome::Compared) << first.failedFile.toStdString();
    EXPECT_GT(first.totalChanges, 0);
    EXPECT_FALSE(repositoriesReady.isEmpty());
    EXPECT_FALSE(first.projects.lists.LeftModels.empty());

    // The same project on both sides: nothing of the first comparison may be counted again.
    const ProjectComparisonResult same = LoadAndCompareProjects(left, left);
    ASSERT_EQ(same.outcome, ProjectComparisonOutcome::Compared);
    EXPECT_EQ(same.totalChanges, 0);
    EXPECT_EQ(compare_app::compare::CountRepositoryChanges(same.projects, side_handles::pane(0),
                                                           QString()),
              0);
    EXPECT_EQ(compare_app::compare::CountRepositoryChanges(same.projects, side_handles::pane(1),
                                                           QString()),
              0);

    // And the first pair again counts as it did in a fresh run.
    const ProjectComparisonResult again = LoadAndCompareProjects(left, right);
    EXPECT_EQ(again.totalChanges, first.totalChanges);
}

// Two projects compared: the second is read with the program arrays sized to what the first
// filled. One project read alone, or a clear, leaves the start-up sizes in force.
TEST_F(ProjectComparisonTest, TheSecondProjectIsReadWithTheFirstProjectsSizes)
{
    const QString left = readableProject(leftProject);
    const QString right = readableProject(rightProject);
    ASSERT_FALSE(left.isEmpty());
    ASSERT_FALSE(right.isEmpty());
    const compare_app::model::LoadingArraysState &arrays
        = compare_app::model::compareStore().Arrays;

    ASSERT_EQ(LoadAndCompareProjects(left, right).outcome, ProjectComparisonOutcome::Compared);
    EXPECT_TRUE(arrays.CapacitiesRaised);
    int leftPrograms = 0;
    for (const records::TProgram &p : compare_app::model::compareStore().CompData.find(0)->Programs)
        leftPrograms += p.Program_ID > 0 ? 1 : 0;
    ASSERT_GT(leftPrograms, 0);
    EXPECT_EQ(::model::loadingWorkspace().capacities.Programs, leftPrograms + 1);

    ASSERT_EQ(LoadAndCompareProjects(left, left, {}, false).outcome,
              ProjectComparisonOutcome::Compared);
    EXPECT_FALSE(arrays.CapacitiesRaised);

    ASSERT_EQ(LoadAndCompareProjects(left, right).outcome, ProjectComparisonOutcome::Compared);
    ClearAllCompareData();
    EXPECT_FALSE(arrays.CapacitiesRaised);
}

TEST_F(ProjectComparisonTest, AFailedOrCancelledLoadLeavesNothingCompared)
{
    const QString left = readableProject(leftProject);
    ASSERT_FALSE(left.isEmpty());
    ASSERT_EQ(LoadAndCompareProjects(left, readableProject(rightProject)).outcome,
              ProjectComparisonOutcome::Compared);

    const ProjectComparisonResult failed
        = LoadAndCompareProjects(left, scratch.filePath(QStringLiteral("missing.edp")));
    EXPECT_EQ(failed.outcome, ProjectComparisonOutcome::Failed);
    EXPECT_EQ(failed.side, 1);
    EXPECT_EQ(storedSides(), 0);
    EXPECT_TRUE(failed.projects.lists.LeftModels.empty());
    EXPECT_EQ(failed.projects.counts.NoOfChangesTotal, 0);

    ProjectComparisonHooks cancelRight;
    int calls = 0;
    bool rightStarted = false;
    cancelRight.progress = [&](int aPosition, int) {
        ++calls;
        // The right side's load starts again from its first position.
        if (calls > 1 && aPosition == 0)
            rightStarted = true;
        return !rightStarted;
    };
    const ProjectComparisonResult cancelled = LoadAndCompareProjects(left, left, cancelRight);
    EXPECT_EQ(cancelled.outcome, ProjectComparisonOutcome::Cancelled);
    EXPECT_EQ(cancelled.side, 1);
    EXPECT_EQ(storedSides(), 0);
    EXPECT_EQ(cancelled.projects.counts.NoOfChangesTotal, 0);
}

// A comparison of two projects holds no program file's document once its rows are read: no
// side keeps one, the store holds none, and no row points into one (a handle into a freed
// document would read freed memory, or an element of a later file parsed into it). The
// documents of the repositories and the project files are held as before.
TEST_F(ProjectComparisonTest, NoProgramDocumentIsHeldOnceItsRowsAreRead)
{
    const QString left = readableProject(leftProject);
    const QString right = readableProject(rightProject);
    ASSERT_FALSE(left.isEmpty());
    ASSERT_FALSE(right.isEmpty());
    const ProjectComparisonResult compared = LoadAndCompareProjects(left, right);
    ASSERT_EQ(compared.outcome, ProjectComparisonOutcome::Compared);
    EXPECT_GT(compared.totalChanges, 0);

    for (const auto &[slot, documents] : compare_app::readers::readersState().programs.documents)
        EXPECT_TRUE(documents.empty()) << "slot " << slot;
    EXPECT_FALSE(::model::projectStore().readDocuments.empty());
    for (const std::shared_ptr<pugi::xml_document> &document :
         ::model::projectStore().readDocuments)
        EXPECT_FALSE(bool(document->document_element().child("ProgramsRepository")));

    for (const int side : { 0, 1 }) {
        SCOPED_TRACE(side);
        const ::model::TComp_Data &data = *compare_app::model::compareStore().CompData.find(side);
        ASSERT_FALSE(data.Expressions.empty());
        ASSERT_FALSE(data.Operations_Select.empty());
        for (const records::TTask &task : data.Tasks)
            EXPECT_FALSE(bool(task.XMLNode));
        for (const records::TExpression &expression : data.Expressions)
            EXPECT_FALSE(bool(expression.XMLNode));
        for (const records::TOperation_Select &select : data.Operations_Select) {
            EXPECT_FALSE(bool(select.XMLNode));
            for (const records::TRecompileReference &reference : select.INT_RCMP_INFO)
                EXPECT_FALSE(bool(reference.XMLNode));
        }
        for (const records::TOperation_Block &block : data.Operations_Block)
            EXPECT_FALSE(bool(block.XMLNode) || bool(block.XMLNode_End_Block));
        for (const records::TDisplay_Item &control : data.Display_Items) {
            EXPECT_FALSE(bool(control.XMLNode));
            for (const records::TArgument &argument : control.Arguments)
                EXPECT_FALSE(bool(argument.XMLNode));
        }
    }
}

TEST_F(ProjectComparisonTest, ClearingTwiceOrBeforeAnyLoadIsHarmless)
{
    ClearAllCompareData();
    ClearAllCompareData();
    EXPECT_EQ(storedSides(), 0);
    const QString left = readableProject(leftProject);
    const ProjectComparisonResult loaded = LoadAndCompareProjects(left, left);
    ASSERT_EQ(loaded.outcome, ProjectComparisonOutcome::Compared);
    EXPECT_EQ(storedSides(), 2);
    ClearAllCompareData();
    ClearAllCompareData();
    EXPECT_EQ(storedSides(), 0);
    // A project comparison has no programs list or project properties of its own to show.
    EXPECT_TRUE(loaded.projects.lists.LeftProgs.empty());
    EXPECT_TRUE(loaded.projects.lists.LeftProjectProperties.empty());
}

} // namespace
