// The main window's repositories-only loads driven as a person drives them: two corpus projects
// loaded with "Load repositories && compare on select", their repository trees filled and their
// programs listed unread, then a program pressed on each side, read, shown in the code view and
// marked when it changed; and one project loaded with "Load repositories only". The corpus
// projects are read through copies whose version is lowered to one the program reads. A grab of
// the programs page is saved beside the test (programs_on_demand.png) for a person to look at.

#include "compare_app/side_handles.h"
#include "compare_window_fixture.h"

#include "compare_app/app/on_demand_load.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/program_details.h"
#include "compare_app/compare/repository_lists.h"
#include "compare_app/loading/project_loading.h"
#include "compare_app/model/project_store.h"
#include "compare_app/ui/main_window.h"
#include "compare_app/views/ui/repository_tree_pair.h"
#include "compare_app/views/ui/tree_look.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using compare_app::ui::TForm1;
using compare_app::views::ui::ComparedTreePair;
using records::TProgram_Array;

class OnDemandWindowTest : public CompareWindowTest
{
protected:
    static void pressButton(QAbstractButton *aButton)
    {
        QTest::mouseClick(aButton, Qt::LeftButton);
    }
    static void pickRadio(QRadioButton *aButton)
    {
        QTest::mouseClick(aButton, Qt::LeftButton, {}, QPoint(8, aButton->height() / 2));
    }

    // Chooses two projects with "Load repositories && compare on select" and loads them, as a
    // person does in a shown window.
    static void loadTwoProjectsOnDemand(TForm1 &aWindow, const QString &aLeft,
                                        const QString &aRight)
    {
        aWindow.resize(1400, 1000);
        aWindow.show();
        pickRadio(aWindow.rbCompare2Projects);
        pickRadio(aWindow.rbCompareOnDemand);
        aWindow.CompareProject1FileName->setText(aLeft);
        aWindow.CompareProject2FileName->setText(aRight);
        pressButton(aWindow.LoadCompareBtn);
    }

    static const std::vector<TProgram_Array> &programRows(const TForm1 &window, int aSide)
    {
        const compare_app::compare::ProgramComparisonState &p = window.comparedProjects().programs;
        return aSide == 0 ? p.LeftProgramRows : p.RightProgramRows;
    }

    static int rowOfProgram(const TForm1 &window, int aSide, int aFlowISN)
    {
        const std::vector<TProgram_Array> &rows = programRows(window, aSide);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].Task_ID == 0 && rows[i].FlowISN == aFlowISN)
                return int(i);
        }
        return -1;
    }

    // Presses a row of a programs tree in its viewport, scrolled into view.
    static void pressRow(ComparedTreePair *aPair, int aSide, int aRow)
    {
        platform::VirtualTree *tree = aPair->tree(side_handles::pane(aSide));
        tree->scrollTo(tree->indexOfRow(aRow));
        QApplication::processEvents();
        const QRect rect = tree->visualRect(tree->indexOfRow(aRow));
        ASSERT_TRUE(rect.isValid()) << "row " << aRow;
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
        QApplication::processEvents();
    }
};

TEST_F(OnDemandWindowTest, TwoProjectsCompareTheirProgramsWhenPressed)
{
    const QString left = corpusProject(kUsersLeft);
    const QString right = corpusProject(kUsersRight);
    if (left.isEmpty() || right.isEmpty())
        GTEST_SKIP() << "the corpus is not here";
    TForm1 window;
    loadTwoProjectsOnDemand(window, left, right);

    EXPECT_TRUE(messages.shown.isEmpty());
    ASSERT_TRUE(window.state().ProjectsLoaded);
    EXPECT_TRUE(window.state().CompareOnDemand);
    EXPECT_TRUE(window.state().ProgramsOnDemand);
    EXPECT_EQ(window.activePage(), window.ComparisonOverviewTab);
    // The repositories were compared: their trees hold rows, some of them marked.
    const compare_app::compare::RepositoryLists &lists = window.comparedProjects().lists;
    ComparedTreePair *models = window.repositoryTrees().pair(records::rpModels);
    EXPECT_EQ(models->left()->lineCount(), int(lists.LeftModels.size()));
    EXPECT_GT(models->left()->lineCount(), 0);
    EXPECT_GT(window.repositoryTrees().pair(records::rpDataSources)->right()->lineCount(), 0);
    EXPECT_TRUE(std::any_of(lists.LeftModels.begin(), lists.LeftModels.end(),
                            [](const auto &aRow) { return !aRow.vMode.isEmpty(); }));

    // The programs trees list every program; only the first pair was read, to be shown.
    ComparedTreePair *programs = window.repositoryTrees().pair(records::rpPrograms);
    ASSERT_FALSE(programRows(window, 0).empty());
    EXPECT_EQ(programs->left()->lineCount(), int(programRows(window, 0).size()));
    EXPECT_EQ(programs->right()->lineCount(), int(programRows(window, 1).size()));
    EXPECT_TRUE(programRows(window, 0)[0].AlreadyLoaded);
    EXPECT_TRUE(programRows(window, 1)[0].AlreadyLoaded);
    const int unread
        = int(std::count_if(programRows(window, 0).begin(), programRows(window, 0).end(),
                            [](const TProgram_Array &r) { return !r.AlreadyLoaded; }));
    EXPECT_GT(unread, 0);
    EXPECT_EQ(window.repositoryPage(records::rpPrograms)->ChangesLabel->text(),
              QStringLiteral("Select both sides to compare"));

    window.showPage(window.ProgramsTab);
    QApplication::processEvents();
    // Each program of the left project that the right one holds too: its right row, then its
    // left row, until one is found changed.
    const QColor changedColour
        = compare_app::views::ui::ColorOfStored(window.treeLook().colors.ChangedColor);
    int changedRow = -1;
    for (std::size_t i = 0; i < programRows(window, 0).size() && changedRow < 0; ++i) {
        const TProgram_Array program = programRows(window, 0)[i];
        if (program.Task_ID != 0 || program.AlreadyLoaded)
            continue;
        const int rightRow = rowOfProgram(window, 1, program.FlowISN);
        if (rightRow < 0)
            continue;
        SCOPED_TRACE(program.Display_Text.toStdString());
        pressRow(programs, 1, rightRow);
        const int leftRow = rowOfProgram(window, 0, program.FlowISN);
        pressRow(programs, 0, leftRow);
        // Both were read, their tasks are below them in both trees, and both are shown.
        EXPECT_TRUE(programRows(window, 0)[std::size_t(leftRow)].AlreadyLoaded);
        EXPECT_TRUE(programRows(window, 1)[std::size_t(rowOfProgram(window, 1, program.FlowISN))]
                        .AlreadyLoaded);
        EXPECT_EQ(programs->left()->lineCount(), int(programRows(window, 0).size()));
        EXPECT_EQ(programs->left()->selectedRow(), leftRow);
        const compare_app::compare::ProgramDetailState &details = window.programDetails();
        EXPECT_TRUE(details.Left.Shown);
        EXPECT_TRUE(details.Right.Shown);
        EXPECT_FALSE(details.Left.Logic.empty() && details.Left.DataView.empty());
        if (programRows(window, 0)[std::size_t(leftRow)].vMode == QLatin1String("C"))
            changedRow = leftRow;
    }
    ASSERT_GE(changedRow, 0) << "no program of the pair was found changed";
    const int rightChanged
        = rowOfProgram(window, 1, programRows(window, 0)[std::size_t(changedRow)].FlowISN);
    EXPECT_EQ(programRows(window, 1)[std::size_t(rightChanged)].vMode, QStringLiteral("C"));
    EXPECT_EQ(programs->left()->source()->background(changedRow, 0), changedColour);
    // The changes of the program shown are there to be walked.
    EXPECT_TRUE(window.menuNextChangeBtn->isEnabled());
    EXPECT_EQ(window.repositoryPage(records::rpPrograms)->ChangesLabel->text(),
              QStringLiteral("Changes: %1  (Select program to compare on demand)")
                  .arg(compare_app::app::CountOnDemandChangedPrograms(
                      window.comparedProjects().programs)));
    EXPECT_TRUE(messages.shown.isEmpty());
    saveGrab(window.ProgramsTab, "programs_on_demand.png");
}

// A program with subtasks, pressed on both sides: its tasks appear under its row in both trees.
TEST_F(OnDemandWindowTest, APressedProgramShowsItsTasksUnderItsRow)
{
    const QString left
        = corpusProject("Kowa-magic_CHIZAI_411-8a4a0199-vs-80785798/left/CHIZAI.edp");
    const QString right
        = corpusProject("Kowa-magic_CHIZAI_411-8a4a0199-vs-80785798/right/CHIZAI.edp");
    if (left.isEmpty() || right.isEmpty())
        GTEST_SKIP() << "the corpus is not here";
    TForm1 window;
    loadTwoProjectsOnDemand(window, left, right);
    ASSERT_TRUE(window.state().ProgramsOnDemand);
    window.showPage(window.ProgramsTab);
    QApplication::processEvents();

    // Program file 6 holds subtasks on both sides.
    ComparedTreePair *programs = window.repositoryTrees().pair(records::rpPrograms);
    const int rightRow = rowOfProgram(window, 1, 6);
    const int leftRow = rowOfProgram(window, 0, 6);
    ASSERT_GE(leftRow, 0);
    ASSERT_GE(rightRow, 0);
    ASSERT_FALSE(programRows(window, 0)[std::size_t(leftRow)].AlreadyLoaded);
    pressRow(programs, 1, rightRow);
    pressRow(programs, 0, leftRow);
    for (int side : { 0, 1 }) {
        SCOPED_TRACE(side);
        const int row = side == 0 ? leftRow : rightRow;
        const std::vector<TProgram_Array> &rows = programRows(window, side);
        ASSERT_LT(std::size_t(row) + 1, rows.size());
        ASSERT_GT(rows[std::size_t(row) + 1].Task_ID, 0);
        // Read, the program shows its task type's picture.
        EXPECT_GE(programs->tree(side_handles::pane(side))->source()->imageIndex(row, 0), 0);
        platform::VirtualTree *tree = programs->tree(side_handles::pane(side));
        EXPECT_EQ(tree->lineCount(), int(rows.size()));
        for (std::size_t task = std::size_t(row) + 1; task < rows.size() && rows[task].Task_ID > 0;
             ++task) {
            // Each task hangs under its program, a deeper one under the task above it.
            int parent = tree->parentRow(int(task));
            while (parent > row)
                parent = tree->parentRow(parent);
            EXPECT_EQ(parent, row) << task;
            EXPECT_EQ(tree->source()->text(int(task), 0), rows[task].Display_Text);
        }
    }
    EXPECT_EQ(programs->left()->selectedRow(), leftRow);
    EXPECT_TRUE(window.programDetails().Left.Shown);
    EXPECT_TRUE(window.programDetails().Right.Shown);
    for (platform::VirtualTree *tree : { static_cast<platform::VirtualTree *>(programs->left()),
                                         static_cast<platform::VirtualTree *>(programs->right()) })
        tree->setExpanded(tree->indexOfRow(tree == programs->left() ? leftRow : rightRow), true);
    QApplication::processEvents();
    EXPECT_TRUE(messages.shown.isEmpty());
    saveGrab(window.ProgramsTab, "programs_on_demand_tasks.png");
}

TEST_F(OnDemandWindowTest, OneProjectIsShownOnBothSidesWithItsProgramsUnread)
{
    const QString project = corpusProject(kUsersLeft);
    if (project.isEmpty())
        GTEST_SKIP() << "the corpus is not here";
    TForm1 window;
    window.resize(1400, 1000);
    window.show();
    pickRadio(window.rbCompareWithinSameProject);
    pickRadio(window.rbLoadRepositoriesOnly);
    window.CompareSingleProjectFileName->setText(project);
    pressButton(window.LoadCompareBtn);

    EXPECT_TRUE(messages.shown.isEmpty());
    ASSERT_TRUE(window.state().ProjectsLoaded);
    EXPECT_TRUE(window.state().SingleProjectMode);
    EXPECT_TRUE(window.state().ProgramsOnDemand);
    const compare_app::loading::ProjectLoadingState &loading
        = compare_app::loading::projectLoadingState();
    EXPECT_FALSE(loading.ProjectInfo[0].SourceFolder.isEmpty());
    EXPECT_EQ(loading.ProjectInfo[1].SourceFolder, loading.ProjectInfo[0].SourceFolder);
    // One project on both sides: the same rows, none marked.
    const compare_app::compare::RepositoryLists &lists = window.comparedProjects().lists;
    ASSERT_FALSE(lists.LeftModels.empty());
    EXPECT_EQ(lists.RightModels.size(), lists.LeftModels.size());
    EXPECT_TRUE(std::all_of(lists.LeftModels.begin(), lists.LeftModels.end(),
                            [](const auto &aRow) { return aRow.vMode.isEmpty(); }));
    ComparedTreePair *programs = window.repositoryTrees().pair(records::rpPrograms);
    EXPECT_EQ(programs->left()->lineCount(), programs->right()->lineCount());
    EXPECT_GT(programs->left()->lineCount(), 1);
    // The first pair was shown from the two trees' choices.
    EXPECT_EQ(programs->left()->selectedRow(), 0);
    EXPECT_EQ(programs->right()->selectedRow(), 0);
    EXPECT_TRUE(programRows(window, 0)[0].AlreadyLoaded);
    EXPECT_TRUE(programRows(window, 1)[0].AlreadyLoaded);
    EXPECT_FALSE(programRows(window, 0)[1].AlreadyLoaded);
    EXPECT_EQ(window.Project1FilenameInfo->text(), project);
    EXPECT_EQ(window.Project2FilenameInfo->text(), project);
    EXPECT_EQ(window.repositoryPage(records::rpModels)->ChangesLabel->text(),
              QStringLiteral("Select both sides to compare"));
}

} // namespace
