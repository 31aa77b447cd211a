// The programs page of a two-file command-line run read inside the current project: the
// compared program stands alone in each tree, and a click on it shows its lines with the main
// program's events named. A grab (program_files_in_project.png) is saved for a person to look at.
// The menus page of two menu files run with a current project: each entry that runs a program
// names it as the project's menus page does (menu_files_in_project.png).

#include "compare_app/side_handles.h"
#include "compare_window_fixture.h"

#include "compare_app/app/startup.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/program_details.h"
#include "compare_app/compare/repository_details.h"
#include "compare_app/compare/repository_lists.h"
#include "compare_app/loading/project_loading.h"
#include "compare_app/ui/compare_windows.h"
#include "compare_app/views/ui/detail_panes.h"
#include "compare_app/views/ui/repository_tree_pair.h"

#include "foundation/translation.h"
#include "side_loading.h"
#include "text/object_names.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using compare_app::ui::TForm1;
using namespace compare_app::compare;

const char kProjectOfProgram[]
    = VELTRANE_CORPUS_DIR "/projects/Kowa-magic_CHIZAI_411-b10e18e6/CHIZAI.edp";
const char kProgramInProject[]
    = VELTRANE_CORPUS_DIR "/projects/Kowa-magic_CHIZAI_411-b10e18e6/Source/Prg_7.xml";
const char kProgramWithComponentSource[]
    = VELTRANE_CORPUS_DIR "/projects/Kowa-magic_CHIZAI_411-b10e18e6/Source/Prg_33554446.xml";
const char kProjectOfMenus[]
    = VELTRANE_CORPUS_DIR "/projects/g64z5qthvz-beep_MagicXPA-08b38618/MagicXPA.edp";
const char kMenusInProject[]
    = VELTRANE_CORPUS_DIR "/projects/g64z5qthvz-beep_MagicXPA-08b38618/Source/Menus.xml";

class ProgramFilesInProjectPageTest : public CompareWindowTest
{
protected:
    void TearDown() override
    {
        compare_app::app::startupState().reset();
        compare_app::app::startupState().RepositoriesLoaded.reset();
        CompareWindowTest::TearDown();
    }

    // The project and the compared files are exported after 4.8.1, which the version rule
    // refuses: all are read through copies with the version lowered, the content as it is.
    void setCurrentProject(const char *aProjectFile, bool aSupportingFiles)
    {
        const QString project = compare_test::ReadableProjectFile(
            QString::fromLatin1(aProjectFile), dir.filePath(QStringLiteral("project")));
        ASSERT_FALSE(project.isEmpty());
        compare_app::app::startupState().ReferenceSourceFolder
            = compare_app::loading::ReadProjectFile(project);
        compare_app::app::startupState().RepositoriesLoaded.CommandLineMode = true;
        compare_app::app::startupState().RepositoriesLoaded.SupportingFilesOption
            = aSupportingFiles;
    }
    // Two readable copies of the file, the right-hand one with aFrom replaced by aTo so that the
    // page has a change to show.
    void editedPair(const char *aFile, const QByteArray &aFrom, const QByteArray &aTo,
                    QString &aLeft, QString &aRight)
    {
        QDir().mkpath(dir.filePath(QStringLiteral("l")));
        QDir().mkpath(dir.filePath(QStringLiteral("r")));
        aLeft = side_loading::CopyWithSupportedVersion(QString::fromLatin1(aFile),
                                                       dir.filePath(QStringLiteral("l")));
        aRight = side_loading::CopyWithSupportedVersion(QString::fromLatin1(aFile),
                                                        dir.filePath(QStringLiteral("r")));
        ASSERT_TRUE(compare_test::ReplaceInFile(aRight, aFrom, aTo));
    }
};

TEST_F(ProgramFilesInProjectPageTest, TheComparedProgramShowsTheProjectsNames)
{
    if (!QFile::exists(QString::fromLatin1(kProjectOfProgram))
        || !QFile::exists(QString::fromLatin1(kProgramInProject)))
        GTEST_SKIP() << "the corpus is not here";
    // The window reads its settings when it is made: the option set below is the run's.
    TForm1 window;
    ASSERT_NO_FATAL_FAILURE(setCurrentProject(kProjectOfProgram, true));
    ASSERT_TRUE(compare_app::app::ReferenceRepositoriesLoaded());
    // The right-hand version has a renamed column.
    QString left;
    QString right;
    ASSERT_NO_FATAL_FAILURE(editedPair(kProgramInProject, "name=\"V_FREEWORD\"",
                                       "name=\"V_FREEWORD_NEW\"", left, right));

    ASSERT_TRUE(compareFilesInWindow(window, left, right));
    ASSERT_EQ(window.activePage(), window.ProgramsTab);
    compare_app::views::ui::ComparedTreePair *pair
        = window.repositoryTrees().pair(records::rpPrograms);
    ASSERT_NE(pair, nullptr);
    const ProgramComparisonState &programs = window.comparedProjects().programs;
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
    const ProgramDetailState &details = window.programDetails();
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
    // The program is an online task: its record cycle is its tabbing cycle, "R" in words. The
    // page hides the unchanged properties; the details it shows them from hold them.
    const ProgramDetailSide shown = ShowProgramDetails(side_handles::side(0), head.Program_ID, 0,
                                                       compare_app::app::WithRepositoriesLoaded());
    const auto tabbing = std::find_if(
        shown.TaskProperties.begin(), shown.TaskProperties.end(),
        [](const auto &aRow) { return aRow.PropName == QLatin1String("Tabbing Cycle"); });
    ASSERT_NE(tabbing, shown.TaskProperties.end());
    EXPECT_EQ(tabbing->PropValue, QStringLiteral("Remain in current record"));
    EXPECT_TRUE(std::none_of(
        shown.TaskProperties.begin(), shown.TaskProperties.end(),
        [](const auto &aRow) { return aRow.PropName == QLatin1String("Cycle on record"); }));
    saveGrab(&window, QStringLiteral("program_files_in_project.png"));
}

// A main source taken from a component has no number in the project: it is named from the
// project's list of the component's items where the current project was read, "in Comp" where
// the two files were read alone, and by the name the task gives it wherever it gives one. A
// Declare of a component's data object is named the same way. A grab
// (component_main_source.png) is saved for a person to look at.
TEST_F(ProgramFilesInProjectPageTest, AComponentsMainSourceIsNamedFromTheComponent)
{
    if (!QFile::exists(QString::fromLatin1(kProjectOfProgram))
        || !QFile::exists(QString::fromLatin1(kProgramWithComponentSource)))
        GTEST_SKIP() << "the corpus is not here";
    struct Run
    {
        const char *name;
        bool currentProject;
        const char *leftName;
    };
    const Run runs[] = {
        // Data object 641 of component 3 ("MainControl") is its item "MASTANTOU".
        { "current project", true, "MainControl.MASTANTOU" },
        { "files alone", false, "in Comp" },
    };
    for (const Run &run : runs) {
        SCOPED_TRACE(run.name);
        resetCompareProgram();
        TForm1 window;
        if (run.currentProject) {
            ASSERT_NO_FATAL_FAILURE(setCurrentProject(kProjectOfProgram, true));
        } else {
            compare_app::app::startupState().RepositoriesLoaded.CommandLineMode = true;
        }
        // The program's tasks read the component's data object as their main source; the
        // right-hand version gives it a name of its own (no change by itself: the source is
        // the same) and renames a column, so that the page shows the two programs' lines.
        QString left;
        QString right;
        ASSERT_NO_FATAL_FAILURE(editedPair(kProgramWithComponentSource, "<DB comp=\"-1\"/>",
                                           "<DB DBNAME=\"TANTOU_VIEW\" comp=\"3\" obj=\"641\"/>",
                                           left, right));
        ASSERT_TRUE(
            compare_test::ReplaceInFile(left, "<DB comp=\"-1\"/>", "<DB comp=\"3\" obj=\"641\"/>"));
        ASSERT_TRUE(compare_test::ReplaceInFile(right, "name=\"V_USERCD\"", "name=\"V_USERCODE\""));
        ASSERT_TRUE(compareFilesInWindow(window, left, right));
        ASSERT_EQ(window.activePage(), window.ProgramsTab);
        platform::VirtualTree *tree = window.repositoryTrees().pair(records::rpPrograms)->left();
        tree->scrollTo(tree->indexOfRow(0, 0));
        QApplication::processEvents();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualRect(tree->indexOfRow(0, 0)).center());
        QApplication::processEvents();

        const ProgramDetailState &details = window.programDetails();
        ASSERT_TRUE(details.Left.Shown);
        ASSERT_FALSE(details.Left.DataView.empty());
        ASSERT_FALSE(details.Right.DataView.empty());
        const records::TLogicLineColumn &l = details.Left.DataView.front().Columns;
        const records::TLogicLineColumn &r = details.Right.DataView.front().Columns;
        EXPECT_EQ(l.Column2, QStringLiteral("Main Source"));
        EXPECT_EQ(l.Column5, QLatin1String(run.leftName));
        EXPECT_EQ(r.Column5, QStringLiteral("TANTOU_VIEW"));
        EXPECT_EQ(l.Column4, QString()) << "a component's source has no number here";
        EXPECT_EQ(r.Column4, QString());
        // The task also declares that data object: named alike, "in Comp" alike.
        const auto declare
            = std::find_if(details.Left.DataView.begin(), details.Left.DataView.end(),
                           [](const records::TCodeView_Logic &aLine) {
                               return aLine.OpType == records::otDeclare;
                           });
        ASSERT_NE(declare, details.Left.DataView.end());
        EXPECT_EQ(declare->Columns.Column5, QLatin1String(run.leftName));
        EXPECT_EQ(declare->Columns.Column4.trimmed(), QString());
        if (run.currentProject)
            saveGrab(&window, QStringLiteral("component_main_source.png"));
    }
}

// A run in Japanese whose translation has the placeholder of a component's unnamed items shows
// it in that language on the main source and on the Declare of the component's data object, on
// both sides alike: the two programs' lines still pair and those lines show no change. The run
// goes as the program goes, from the start-up to the window it shows. A grab
// (component_placeholder_translated.png) is saved for a person to look at.
TEST_F(ProgramFilesInProjectPageTest, ATranslatedRunNamesAComponentsUnnamedItemsInItsLanguage)
{
    if (!QFile::exists(QString::fromLatin1(kProgramWithComponentSource)))
        GTEST_SKIP() << "the corpus is not here";
    // A wording in letters the offscreen fonts have, so that the grab shows it.
    const QString translated = QStringLiteral("(komponento)");
    // The lines the start-up reads from the translation file beside the program; the test
    // program's folder has none, so these are the phrases the run translates with.
    foundation::SoftwareSettings().UILanguageText = { QStringLiteral("in Comp"), translated };
    ASSERT_TRUE(foundation::WriteRegistryString(QStringLiteral("Language"), QStringLiteral("JA")));

    // Both versions read the component's data object; the right-hand one renames a column.
    QString left;
    QString right;
    ASSERT_NO_FATAL_FAILURE(editedPair(kProgramWithComponentSource, "name=\"V_USERCD\"",
                                       "name=\"V_USERCODE\"", left, right));
    for (const QString &file : { left, right })
        ASSERT_TRUE(
            compare_test::ReplaceInFile(file, "<DB comp=\"-1\"/>", "<DB comp=\"3\" obj=\"641\"/>"));

    compare_app::ui::WidgetStartupScreens screens;
    screens.AnswerModal = [](QDialog &aWindow) { aWindow.reject(); };
    const compare_app::app::StartupResult startup
        = compare_app::app::RunStartup({ QStringLiteral("corbisant"), left, right }, screens);
    ASSERT_TRUE(startup.proceed);
    EXPECT_EQ(text::InComponentText(), translated);

    bool shown = false;
    compare_app::app::RunWindowlessComparison(
        screens, [&](const compare_app::app::FileComparisonResult &aResult) {
            return compare_app::ui::RunMainWindow({}, aResult, [&](TForm1 &aWindow) {
                QApplication::processEvents();
                EXPECT_EQ(aWindow.activePage(), aWindow.ProgramsTab);
                platform::VirtualTree *tree
                    = aWindow.repositoryTrees().pair(records::rpPrograms)->left();
                tree->scrollTo(tree->indexOfRow(0, 0));
                QApplication::processEvents();
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                                  tree->visualRect(tree->indexOfRow(0, 0)).center());
                QApplication::processEvents();
                const ProgramDetailState &details = aWindow.programDetails();
                shown = details.Left.Shown && details.Right.Shown;
                for (int side = 0; side < 2 && shown; ++side) {
                    SCOPED_TRACE(side);
                    const std::vector<records::TCodeView_Logic> &lines
                        = side == 0 ? details.Left.DataView : details.Right.DataView;
                    ASSERT_FALSE(lines.empty());
                    EXPECT_EQ(lines.front().Columns.Column5, translated);
                    EXPECT_EQ(lines.front().vMode, QString());
                    const auto declare = std::find_if(lines.begin(), lines.end(),
                                                      [](const records::TCodeView_Logic &aLine) {
                                                          return aLine.OpType == records::otDeclare;
                                                      });
                    ASSERT_NE(declare, lines.end());
                    EXPECT_EQ(declare->Columns.Column5, translated);
                    EXPECT_EQ(declare->vMode, QString()) << "the same Declare on both sides";
                    EXPECT_FALSE(declare->BlankLine);
                }
                saveGrab(&aWindow, QStringLiteral("component_placeholder_translated.png"));
                aWindow.close();
            });
        });
    EXPECT_TRUE(shown);
}

TEST_F(ProgramFilesInProjectPageTest, MenuEntriesNameTheProgramsTheyRun)
{
    if (!QFile::exists(QString::fromLatin1(kProjectOfMenus))
        || !QFile::exists(QString::fromLatin1(kMenusInProject)))
        GTEST_SKIP() << "the corpus is not here";
    TForm1 window;
    // The supporting-files option is off: the programs are named from the current project's
    // program files all the same.
    ASSERT_NO_FATAL_FAILURE(setCurrentProject(kProjectOfMenus, false));
    // The right-hand version renames the entry that runs program 340.
    QString left;
    QString right;
    ASSERT_NO_FATAL_FAILURE(editedPair(kMenusInProject, "<Description_U val=\"Menu Accelerator\"/>",
                                       "<Description_U val=\"Menu Accelerators\"/>", left, right));
    ASSERT_TRUE(compareFilesInWindow(window, left, right, records::obMenu));
    ASSERT_EQ(window.activePage(), window.MenusTab);

    // Each entry that runs a program shows the program's number and the name its file gives.
    const std::vector<records::TCompareMenu> &menus = window.comparedProjects().lists.LeftMenus;
    int programEntries = 0;
    for (const records::TCompareMenu &row : menus) {
        if (row.BlankLine || row.MType != QLatin1String("2"))
            continue;
        ++programEntries;
        EXPECT_FALSE(row.Display_Text.contains(QStringLiteral("Unknown")))
            << row.Display_Text.toStdString();
        EXPECT_TRUE(row.Display_Text.contains(QStringLiteral("#%1  ").arg(row.Call_Program)))
            << row.Display_Text.toStdString();
    }
    EXPECT_GT(programEntries, 0);
    const auto renamed = std::find_if(menus.begin(), menus.end(), [](const auto &aRow) {
        return aRow.Call_Program == 340 && aRow.MType == QLatin1String("2");
    });
    ASSERT_NE(renamed, menus.end());
    EXPECT_TRUE(renamed->Display_Text.endsWith(QStringLiteral("#340  MN01_Menu Accelerator")))
        << renamed->Display_Text.toStdString();

    // "Next" goes to the menu that holds the renamed entry, then to the entry; the grab shows
    // the page there.
    for (int press = 0; press < 3; ++press) {
        QTest::mouseClick(window.menuNextRepChangeBtn, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Both sides' details fill their half alike: each control as wide as its box's usable
    // width, the "Properties" caption included.
    const compare_app::views::ui::DetailPanePair *panes = window.detailPanes(records::rpMenus);
    ASSERT_NE(panes, nullptr);
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        const compare_app::views::ui::DetailSidePane *box = panes->side(side_handles::pane(side));
        ASSERT_TRUE(box->isVisible());
        EXPECT_EQ(box->contentWidth(), box->viewport()->width());
        const QLabel *caption = box->captionOf(compare_app::compare::kPropertiesSection);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->width(), box->viewport()->width());
    }
    EXPECT_EQ(panes->side(side_handles::pane(0))->contentWidth(),
              panes->side(side_handles::pane(1))->contentWidth());
    saveGrab(&window, QStringLiteral("menu_files_in_project.png"));
}

} // namespace
