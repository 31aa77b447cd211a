// The programs page of a two-file command-line run read inside the current project: the
// compared program stands alone in each tree, and a click on it shows its lines with the main
// program's events named. A grab (program_files_in_project.png) is saved for a person to look at.

#include "compare_window_fixture.h"

#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/program_details.h"
#include "compare_app/loading/project_loading.h"
#include "compare_app/views/ui/repository_tree_pair.h"

#include "side_loading.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using compare_app::ui::TForm1;
using namespace compare_app::compare;

const char kProjectOfProgram[]
    = VELTRANE_CORPUS_DIR "/projects/Kowa-magic_CHIZAI_411-b10e18e6/CHIZAI.edp";
const char kProgramInProject[]
    = VELTRANE_CORPUS_DIR "/projects/Kowa-magic_CHIZAI_411-b10e18e6/Source/Prg_7.xml";

class ProgramFilesInProjectPageTest : public CompareWindowTest
{
protected:
    void TearDown() override
    {
        compare_app::app::startupState().reset();
        compare_app::compare::repositoriesLoadedState().reset();
        CompareWindowTest::TearDown();
    }
};

TEST_F(ProgramFilesInProjectPageTest, TheComparedProgramShowsTheProjectsNames)
{
    if (!QFile::exists(QString::fromLatin1(kProjectOfProgram))
        || !QFile::exists(QString::fromLatin1(kProgramInProject)))
        GTEST_SKIP() << "the corpus is not here";
    // The window reads its settings when it is made: the option set below is the run's.
    TForm1 window;
    // The project and the program are exported after 4.8.1, which the version rule refuses:
    // both are read through copies with the version lowered, the content as it is.
    const QString project = compare_test::ReadableProjectFile(
        QString::fromLatin1(kProjectOfProgram), dir.filePath(QStringLiteral("project")));
    ASSERT_FALSE(project.isEmpty());
    compare_app::app::startupState().ReferenceSourceFolder
        = compare_app::loading::ReadProjectFile(project);
    compare_app::compare::repositoriesLoadedState().CommandLineMode = true;
    compare_app::compare::repositoriesLoadedState().SupportingFilesOption = true;
    ASSERT_TRUE(compare_app::app::ReferenceRepositoriesLoaded());
    QDir().mkpath(dir.filePath(QStringLiteral("l")));
    QDir().mkpath(dir.filePath(QStringLiteral("r")));
    const QString left = side_loading::CopyWithSupportedVersion(
        QString::fromLatin1(kProgramInProject), dir.filePath(QStringLiteral("l")));
    const QString right = side_loading::CopyWithSupportedVersion(
        QString::fromLatin1(kProgramInProject), dir.filePath(QStringLiteral("r")));
    // The right-hand version has a renamed column, so the page has a change to show.
    QFile file(right);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    ASSERT_TRUE(text.contains("name=\"V_FREEWORD\""));
    text.replace("name=\"V_FREEWORD\"", "name=\"V_FREEWORD_NEW\"");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();

    ASSERT_TRUE(compareProgramFilesInWindow(window, left, right));
    ASSERT_EQ(window.activePage(), window.ProgramsTab);
    compare_app::views::ui::ComparedTreePair *pair = window.repositoryTrees().pair(records::rpPrograms);
    ASSERT_NE(pair, nullptr);
    const ProgramComparisonState &programs = programComparison();
    ASSERT_FALSE(programs.LeftProgramRows.empty());
    const records::TProgram_Array &head = programs.LeftProgramRows.front();
    EXPECT_EQ(head.Program_ID, 2);
    EXPECT_TRUE(head.Display_Text.contains(QStringLiteral("R_CHIZAILIST")))
        << head.Display_Text.toStdString();
    EXPECT_EQ(pair->left()->source()->text(0, 0), head.Display_Text);
    EXPECT_EQ(head.vMode, QStringLiteral("C"));

    platform::VirtualTree *tree = pair->left();
    tree->scrollTo(tree->indexOfRow(0, 0));
    QApplication::processEvents();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualRect(tree->indexOfRow(0, 0)).center());
    QApplication::processEvents();
    const ProgramDetailState &details = programDetails();
    ASSERT_TRUE(details.Left.Shown);
    // Handlers of the main program's user events carry the event's name.
    int namedHandlers = 0;
    for (const records::TCodeView_Logic &line : details.Left.Logic) {
        if (line.EventHandler.Event_Type == QLatin1Char('U')
            && line.EventHandler.v10_UserEventParentID == 32768
            && line.Columns.Column2.trimmed().size() > QStringLiteral("Event").size())
            ++namedHandlers;
    }
    EXPECT_GT(namedHandlers, 0);
    saveGrab(&window, QStringLiteral("program_files_in_project.png"));
}

} // namespace
