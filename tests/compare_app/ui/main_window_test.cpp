// The compare program's main window driven as a person drives it: two corpus projects chosen
// and "Load && Compare  >>" pressed, the refused choices, a cancelled load, clear-all and a
// second comparison, the page of a command-line comparison and the exit code its close leaves.

#include "compare_window_fixture.h"

#include "compare_app/app/file_comparison.h"
#include "compare_app/compare/change_counts.h"
#include "compare_app/compare/repository_lists.h"
#include "compare_app/model/project_store.h"
#include "compare_app/ui/compare_windows.h"
#include "compare_app/ui/main_window.h"
#include "compare_app/views/ui/repository_tree_pair.h"

#include "foundation/exit_controller.h"
#include "foundation/translation.h"
#include "platform/ui/virtual_tree.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using compare_app::ui::TForm1;
using records::TRepository;

namespace {

// Every node of a tree, nested ones included.
int mainWindowTreeNodes(const QAbstractItemModel *aModel, const QModelIndex &aParent = {})
{
    // Counts depth first: a row gives one for itself plus whatever its own subtree returns, and a
    // model without rows gives 0. Two top rows, the first with three leaves under it, give (1 + 3)
    // + (1 + 0) = 5. Children are asked for under column 0, where Qt tree models hang them.
    int n = 0;
    for (int row = 0; row < aModel->rowCount(aParent); ++row)
        n += 1 + mainWindowTreeNodes(aModel, aModel->index(row, 0, aParent));
    return n;
}

} // namespace

// Adds a person's gestures to the window fixture. Buttons are reached through mouse events and not
// by calling their slots, so a disabled button stays without effect here just as it does for a
// person.
class CompareMainWindowTest : public CompareWindowTest
{
protected:
    // The mode is picked before the names are set, because the single-project mode disables the
    // first two-project field. The names go in by setText, which also works on a disabled field
    // and sends no key events.
    void choose(TForm1 &aWindow, const QString &aLeft, const QString &aRight)
    {
        pick(aWindow.rbCompare2Projects);
        aWindow.rbLoadCompareImmediately->setChecked(true);
        aWindow.CompareProject1FileName->setText(aLeft);
        aWindow.CompareProject2FileName->setText(aRight);
    }

    void press(QAbstractButton *aButton) { QTest::mouseClick(aButton, Qt::LeftButton); }
    // A radio button is pressed on its mark, at its left.
    void pick(QRadioButton *aButton)
    {
        // QTest::mouseClick without a position hits the middle of the widget. A radio button
        // accepts clicks on its mark and text alone, so in one stretched wider than its text the
        // middle can miss. Eight pixels in, at half the height, lands on the mark.
        QTest::mouseClick(aButton, Qt::LeftButton, {}, QPoint(8, aButton->height() / 2));
    }

    // Asks the store itself and not the window, so a test can tell whether a load left anything
    // behind: 2 after a comparison of two projects, 0 after a clear, a refusal or a cancel.
    static int storedSides() { return int(compare_app::model::compareStore().CompData.size()); }

    // What a comparison left in the lists, to tell one comparison from another.
    static std::vector<size_t> listSizes(const compare_app::compare::ComparedProjects &aProjects)
    {
        const compare_app::compare::RepositoryLists &l = aProjects.lists;
        // The order is fixed, so two results can be compared as plain vectors, position by
        // position. Equal sizes do not prove equal contents: a test that relies on this must first
        // make sure that its two comparisons differ in size.
        return { l.LeftModels.size(),       l.RightModels.size(), l.LeftDataSources.size(),
                 l.RightDataSources.size(), l.LeftHelps.size(),   l.LeftRights.size(),
                 l.LeftMenus.size(),        l.RightMenus.size(),  l.LeftComponents.size(),
                 l.LeftProgs.size(),        l.RightProgs.size() };
    }
};

// Follows one comparison from the choice through the load and the overview to the repository pages
// and their trees. The stages build on one another, so the order of the steps matters.
TEST_F(CompareMainWindowTest, LoadAndCompareShowsTheOverviewOfTwoCorpusProjects)
{
    const QString left = corpusProject(kUsersLeft);
    const QString right = corpusProject(kUsersRight);
    // An empty path means that the project is not available. GTEST_SKIP returns from the test
    // body, so nothing below runs with an empty name.
    if (left.isEmpty() || right.isEmpty())
        GTEST_SKIP() << "the corpus is not here";

    TForm1 window;
    window.show();
    // The starting state: loading is open and clearing is closed. After the comparison the same
    // two buttons are expected the other way round.
    ASSERT_EQ(window.activePage(), window.ProjectsSettingsTab);
    EXPECT_TRUE(window.LoadMenu->isEnabled());
    EXPECT_FALSE(window.ClearAndLoadNewMenu->isEnabled());
    // A spy records from its construction on, so it has to exist before the press that emits the
    // signal.
    QSignalSpy shown(&window, &TForm1::comparisonShown);
    int steps = 0;
    bool statusShownWhileLoading = false;
    // Called from inside the press below, while the load is still running. It captures the locals
    // by reference, so they must outlive the last call.
    window.LoadProgressObserver = [&](int, int) {
        ++steps;
        statusShownWhileLoading = statusShownWhileLoading || window.statusForm()->isVisible();
    };

    choose(window, left, right);
    // The press returns when the load and the comparison are over, so the expectations below need
    // no waiting.
    press(window.LoadCompareBtn);

    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(window.state().ProjectsLoaded);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_GT(steps, 0);
    // One entry for each side, left and right.
    EXPECT_EQ(storedSides(), 2);
    EXPECT_FALSE(window.comparedProjects().lists.LeftModels.empty());
    EXPECT_FALSE(window.comparedProjects().lists.RightDataSources.empty());
    // The status window said what was compared and went when the comparison ended.
    EXPECT_FALSE(window.statusForm()->isVisible());
    EXPECT_EQ(window.activePage(), window.ComparisonOverviewTab);
    EXPECT_FALSE(window.LoadMenu->isEnabled());
    EXPECT_TRUE(window.ClearAndLoadNewMenu->isEnabled());
    EXPECT_FALSE(window.LoadCompareBtn->isEnabled());
    EXPECT_EQ(window.Project1FilenameInfo->text(), left);
    EXPECT_EQ(window.Project2FilenameInfo->text(), right);

    // A reference into the window's own result, read again further down for the models page.
    // Clearing the window changes what it shows, so the checks that use it have to come before the
    // next clear.
    const compare_app::compare::RepositoryChangeCounts &counts = window.comparedProjects().counts;
    // The pair has to differ somewhere, or the rows below would be tested in their unchanged form
    // alone.
    ASSERT_GT(counts.NoOfChangesTotal, 0);
    EXPECT_EQ(window.lblTotalChanges->text(),
              QStringLiteral("Total changes: %1").arg(counts.NoOfChangesTotal));
    // The last field is the picture number of a repository with changes; the unchanged picture is
    // the number before it. For the models that is 73 with changes and 72 without.
    const struct
    {
        TRepository repository;
        QLabel *count;
        QLabel *picture;
        int changedImage;
    } rows[] = {
        { records::rpModels, window.lblModelsChangesNo, window.imgModels, 73 },
        { records::rpDataSources, window.lblDataSourcesChangesNo, window.imgDataSources, 76 },
        { records::rpPrograms, window.lblProgramsChangesNo, window.imgPrograms, 79 },
        { records::rpHelps, window.lblHelpsChangesNo, window.imgHelps, 82 },
        { records::rpRights, window.lblRightsChangesNo, window.imgRights, 85 },
        { records::rpMenus, window.lblMenusChangesNo, window.imgMenus, 88 },
        { records::rpCRR, window.lblCRRChangesNo, window.imgCRR, 91 },
    };
    int changedRepositories = 0;
    for (const auto &r : rows) {
        const int n
            = compare_app::app::ChangesOfRepository(window.comparedProjects().counts, r.repository);
        // Counts the repositories with changes, so that the check after the loop proves the
        // changed form was met at least once.
        changedRepositories += n > 0 ? 1 : 0;
        EXPECT_FALSE(r.count->isHidden()) << int(r.repository);
        // Text, weight, style and picture must agree on one count. For the data sources a count of
        // 4 means the text "4", bold, no 128 in the style sheet and picture 76; a count of 0 means
        // "No changes found", not bold, 128 in the style sheet and picture 75. The differing tests
        // (below 1, equal to 0, not 0) coincide as long as a count is not negative.
        EXPECT_EQ(r.count->text(), n < 1 ? QStringLiteral("No changes found") : QString::number(n))
            << int(r.repository);
        EXPECT_EQ(r.count->font().bold(), n >= 1) << int(r.repository);
        EXPECT_EQ(r.count->styleSheet().contains(QStringLiteral("128")), n == 0)
            << int(r.repository);
        EXPECT_EQ(r.picture->property("imageIndex").toInt(),
                  n != 0 ? r.changedImage : r.changedImage - 1)
            << int(r.repository);
    }
    EXPECT_GT(changedRepositories, 0);

    // A repository button shows its page with its count.
    EXPECT_FALSE(window.CompareModelsMenu->isChecked());
    press(window.CompareModelsMenu);
    ASSERT_EQ(window.activePage(), window.ModelsTab);
    EXPECT_TRUE(window.CompareModelsMenu->isChecked());
    // Going from one page to another shows that the buttons exclude each other: the menus button
    // becomes checked and the models button loses its mark.
    press(window.CompareMenusMenu);
    EXPECT_EQ(window.activePage(), window.MenusTab);
    EXPECT_FALSE(window.CompareModelsMenu->isChecked());
    EXPECT_TRUE(window.CompareMenusMenu->isChecked());
    press(window.CompareModelsMenu);
    EXPECT_EQ(window.repositoryPage(records::rpModels)->ChangesLabel->text(),
              QStringLiteral("Changes: %1").arg(counts.NoOfChangesModels));
    EXPECT_FALSE(window.ProjectFilenamesPanel->isHidden());

    // Each repository page holds its pair of item trees, filled from the compared lists: every
    // row of either side has its node, and a changed row's mark is the list's.
    const compare_app::compare::RepositoryLists &lists = window.comparedProjects().lists;
    // The sizes are copied into the table here, so it describes the lists as they stand now and
    // must be built after the load.
    const struct
    {
        TRepository repository;
        size_t leftRows;
        size_t rightRows;
    } filled[] = {
        { records::rpModels, lists.LeftModels.size(), lists.RightModels.size() },
        { records::rpDataSources, lists.LeftDataSources.size(), lists.RightDataSources.size() },
        { records::rpMenus, lists.LeftMenus.size(), lists.RightMenus.size() },
    };
    for (const auto &f : filled) {
        compare_app::views::ui::ComparedTreePair *pair
            = window.repositoryTrees().pair(f.repository);
        // Must stop the test on failure, since the pair is dereferenced from here on.
        ASSERT_NE(pair, nullptr) << int(f.repository);
        EXPECT_EQ(pair->parentWidget(), window.repositoryTopPanel(f.repository))
            << int(f.repository);
        // With no rows the node counts would agree at 0 and the row loop below would check
        // nothing.
        ASSERT_GT(f.leftRows, 0u) << int(f.repository);
        // Equal lengths allow one row number to address both sides, which the loop below does with
        // the left size alone.
        EXPECT_EQ(f.leftRows, f.rightRows) << "the two sides are aligned row by row";
        // The list is flat while the tree may nest its rows, so the nodes of all levels are
        // counted. The model's top-level rowCount alone would fall short wherever a row has
        // children.
        EXPECT_EQ(mainWindowTreeNodes(pair->left()->model()), int(f.leftRows)) << int(f.repository);
        EXPECT_EQ(mainWindowTreeNodes(pair->right()->model()), int(f.rightRows))
            << int(f.repository);
        for (size_t row = 0; row < f.leftRows; ++row) {
            EXPECT_TRUE(pair->left()->rowShown(int(row))) << int(f.repository) << " " << row;
            EXPECT_TRUE(pair->right()->rowShown(int(row))) << int(f.repository) << " " << row;
        }
    }

    // A second load for its pictures costs time: only where pictures were asked for.
    if (!compare_test::AskedPictureFolder().isEmpty()) {
        // A loaded window has its compare button disabled, so it must be cleared before the same
        // pair can be chosen and compared again. The references taken above no longer describe the
        // first comparison after this.
        press(window.ClearAndLoadNewMenu);
        choose(window, left, right);
        window.resize(1100, 700);
        saveGrab(&window, "selection.png");
        press(window.LoadCompareBtn);
        window.resize(1100, 700);
        // Lets pending layout and paint events run, so that the grab shows the finished page.
        QApplication::processEvents();
        saveGrab(&window, "overview.png");
        press(window.CompareDataSourcesMenu);
        QApplication::processEvents();
        saveGrab(&window, "datasources.png");
        press(window.CompareModelsMenu);
        saveGrab(&window, "models.png");
        press(window.CompareMenusMenu);
        saveGrab(&window, "menus.png");
    }
}

// The overview's total is what its rows add up to: a project comparison counts the
// repositories it shows and nothing besides.
TEST_F(CompareMainWindowTest, TheOverviewTotalIsTheSumOfItsRows)
{
    // A pair that is not available is passed over by itself; the test is skipped as a whole only
    // when none of them could be compared.
    const std::pair<const char *, const char *> pairs[] = {
        { kUsersLeft, kUsersRight },
        { kMasterLeft, kMasterRight },
        { "lucaskup_ESPROSIS-MAGIC-5d05c3d4-vs-659108b9/left/Biblioteca.edp",
          "lucaskup_ESPROSIS-MAGIC-5d05c3d4-vs-659108b9/right/Biblioteca.edp" },
    };
    int compared = 0;
    for (const auto &[leftPath, rightPath] : pairs) {
        const QString left = corpusProject(leftPath);
        const QString right = corpusProject(rightPath);
        if (left.isEmpty() || right.isEmpty())
            continue;
        // Adds the pair's path to any failure reported until the end of this pass, since the
        // checks below do not name it themselves.
        SCOPED_TRACE(leftPath);
        TForm1 window;
        window.show();
        ASSERT_TRUE(loadTwoProjectsNow(window, left, right));
        ASSERT_EQ(window.activePage(), window.ComparisonOverviewTab);
        // The sum is taken from the texts on the labels and not from the counts behind them, so
        // the total is held against what a person reads. Rows of "3", "No changes found" and "2"
        // add up to 5, and the total must then read "Total changes: 5".
        int sum = 0;
        for (QLabel *row :
             { window.lblModelsChangesNo, window.lblDataSourcesChangesNo,
               window.lblProgramsChangesNo, window.lblHelpsChangesNo, window.lblRightsChangesNo,
               window.lblMenusChangesNo, window.lblCRRChangesNo }) {
            ASSERT_TRUE(row->isVisible());
            if (row->text() != QLatin1String("No changes found"))
                sum += row->text().toInt();
        }
        EXPECT_GT(sum, 0);
        EXPECT_EQ(window.lblTotalChanges->text(), QStringLiteral("Total changes: %1").arg(sum));
        // The counter goes up for every compared pair, but its old value is 0 for the first one
        // alone, so a single picture is saved.
        if (compared++ == 0) {
            QApplication::processEvents();
            saveGrab(window.ComparisonOverviewTab, "overview_total.png");
        }
        window.close();
        resetCompareProgram();
    }
    if (compared == 0)
        GTEST_SKIP() << "the corpus is not here";
}

// The second comparison in a used window is measured against the same pair compared without any
// window. Whatever the first comparison left behind would show as a difference.
TEST_F(CompareMainWindowTest, ClearAllThenASecondComparisonShowsOnlyTheSecond)
{
    const QString usersLeft = corpusProject(kUsersLeft);
    const QString usersRight = corpusProject(kUsersRight);
    const QString masterLeft = corpusProject(kMasterLeft);
    const QString masterRight = corpusProject(kMasterRight);
    if (usersLeft.isEmpty() || usersRight.isEmpty() || masterLeft.isEmpty()
        || masterRight.isEmpty())
        GTEST_SKIP() << "the corpus is not here";

    // The second pair as a fresh run compares it.
    const compare_app::app::ProjectComparisonResult freshRun
        = compare_app::app::LoadAndCompareProjects(masterLeft, masterRight);
    // Stops here on failure, because the sizes and counts taken next would be no measure of
    // anything.
    ASSERT_EQ(freshRun.outcome, compare_app::app::ProjectComparisonOutcome::Compared);
    // The sizes and the counts are both copies, so they keep their values through the clear that
    // follows.
    const std::vector<size_t> freshSizes = listSizes(freshRun.projects);
    const compare_app::compare::RepositoryChangeCounts fresh = freshRun.projects.counts;
    // Empties the shared store, so that the window starts without the projects of the run above.
    compare_app::app::ClearAllCompareData();

    TForm1 window;
    window.show();
    QSignalSpy cleared(&window, &TForm1::comparisonCleared);
    choose(window, usersLeft, usersRight);
    press(window.LoadCompareBtn);
    ASSERT_TRUE(window.state().ProjectsLoaded);
    // The two pairs must differ in their sizes. If they did not, the equality expected after the
    // second comparison would also hold with the first one still in place.
    ASSERT_NE(listSizes(window.comparedProjects()), freshSizes);

    // The pointer is kept through the clear and the second load, so the window has to empty and
    // refill this same pair of trees and must not replace it.
    compare_app::views::ui::ComparedTreePair *models
        = window.repositoryTrees().pair(records::rpModels);
    // The tree has rows before the clear, so finding 0 afterwards means that they were removed.
    ASSERT_GT(models->left()->model()->rowCount(), 0);

    press(window.ClearAndLoadNewMenu);
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(models->left()->model()->rowCount(), 0);
    EXPECT_EQ(models->right()->model()->rowCount(), 0);
    EXPECT_FALSE(window.state().ProjectsLoaded);
    EXPECT_EQ(storedSides(), 0);
    EXPECT_TRUE(window.comparedProjects().lists.LeftModels.empty());
    const compare_app::compare::RepositoryChangeCounts &afterClear
        = window.comparedProjects().counts;
    // The total and its parts are checked apart, because a total of 0 could stand beside a
    // repository that kept its old count.
    EXPECT_EQ(afterClear.NoOfChangesTotal, 0);
    EXPECT_EQ(afterClear.NoOfChangesModels + afterClear.NoOfChangesDataSources
                  + afterClear.NoOfChangesPrograms + afterClear.NoOfChangesHelps
                  + afterClear.NoOfChangesRights + afterClear.NoOfChangesMenus
                  + afterClear.NoOfChangesCRR,
              0);
    EXPECT_EQ(window.activePage(), window.ProjectsSettingsTab);
    EXPECT_TRUE(window.LoadMenu->isEnabled());
    EXPECT_FALSE(window.ClearAndLoadNewMenu->isEnabled());
    EXPECT_TRUE(window.LoadCompareBtn->isEnabled());
    EXPECT_TRUE(window.rbCompare2Projects->isChecked());
    // The chosen files stay for the next choice.
    EXPECT_EQ(window.CompareProject1FileName->text(), usersLeft);

    choose(window, masterLeft, masterRight);
    press(window.LoadCompareBtn);
    ASSERT_TRUE(window.state().ProjectsLoaded);
    // Lists that had been added to instead of replaced would be longer than those of the fresh
    // run.
    EXPECT_EQ(listSizes(window.comparedProjects()), freshSizes);
    EXPECT_EQ(window.comparedProjects().counts.NoOfChangesTotal, fresh.NoOfChangesTotal);
    EXPECT_EQ(window.lblTotalChanges->text(),
              QStringLiteral("Total changes: %1").arg(fresh.NoOfChangesTotal));
    EXPECT_EQ(window.Project1FilenameInfo->text(), masterLeft);
    // The models trees hold the second comparison's rows and nothing of the first.
    EXPECT_EQ(mainWindowTreeNodes(models->left()->model()),
              int(window.comparedProjects().lists.LeftModels.size()));
    EXPECT_EQ(mainWindowTreeNodes(models->right()->model()),
              int(window.comparedProjects().lists.RightModels.size()));
}

TEST_F(CompareMainWindowTest, AnInvalidChoiceIsRefusedWithItsMessage)
{
    // Serves twice: as the good partner of a bad name in the two-project cases, and as the way to
    // a repository file, found by dropping the file name from its path and adding
    // "/Source/Models.xml".
    const QString project = corpusProject(kMasterLeft);
    if (project.isEmpty())
        GTEST_SKIP() << "the corpus is not here";
    // A repository file is a source, but no project.
    const QString models
        = QFileInfo(QStringLiteral(VELTRANE_CORPUS_DIR "/compare/") + kMasterLeft).absolutePath()
        + QStringLiteral("/Source/Models.xml");
    const QString twoText = QStringLiteral("Please select valid projects to compare.");
    const QString oneText = QStringLiteral("Please select valid project to load.");
    // In the two-project cases one name is a good project, so the refusal can be put down to the
    // other. With single set, first goes into the single-project field and second is not used.
    const struct
    {
        const char *name;
        bool single;
        QString first;
        QString second;
        QString message;
    } cases[] = {
        { "the second project not named", false, project, QString(), twoText },
        { "blanks only", false, QStringLiteral("   "), project, twoText },
        { "a missing file", false, project, dir.filePath(QStringLiteral("gone.edp")), twoText },
        { "a repository file", false, models, project, twoText },
        { "no single project", true, QString(), QString(), oneText },
        { "a repository file as the single project", true, models, QString(), oneText },
    };
    for (const auto &c : cases) {
        // The recorded messages outlast the window of one pass. Without this the second case would
        // find two messages where one is expected.
        messages.shown.clear();
        TForm1 window;
        window.show();
        if (c.single) {
            pick(window.rbCompareWithinSameProject);
            window.CompareSingleProjectFileName->setText(c.first);
        } else {
            choose(window, c.first, c.second);
        }
        press(window.LoadCompareBtn);
        // Exactly one message: a refusal is told once, however many names are wrong. The assertion
        // also guards the call of first() on the list below.
        ASSERT_EQ(messages.shown.size(), 1) << c.name;
        EXPECT_EQ(messages.shown.first().text, c.message) << c.name;
        EXPECT_FALSE(window.state().ProjectsLoaded) << c.name;
        // A good project named beside a bad one must not stay in the store either.
        EXPECT_EQ(storedSides(), 0) << c.name;
        EXPECT_TRUE(window.LoadMenu->isEnabled()) << c.name;
        EXPECT_FALSE(window.ClearAndLoadNewMenu->isEnabled()) << c.name;
        EXPECT_TRUE(window.rbCompare2Projects->isEnabled()) << c.name;
        EXPECT_EQ(window.activePage(), window.ProjectsSettingsTab) << c.name;
        // The names are kept as chosen, without their surrounding blanks.
        EXPECT_EQ(window.CompareProject1FileName->text(),
                  c.single ? window.CompareProject1FileName->text() : c.first.trimmed())
            << c.name;
    }
}

TEST_F(CompareMainWindowTest, ACancelledLoadLeavesNothingLoadedAndTheChoiceOpen)
{
    const QString left = corpusProject(kMasterLeft);
    const QString right = corpusProject(kMasterRight);
    if (left.isEmpty() || right.isEmpty())
        GTEST_SKIP() << "the corpus is not here";
    TForm1 window;
    window.show();
    QSignalSpy shown(&window, &TForm1::comparisonShown);
    bool cancelOffered = false;
    // Runs inside the press that loads, so the click on the cancel button is handled while the
    // load is still on the call stack. The value is set anew on each call; what remains is whether
    // the button was enabled at the last one.
    window.LoadProgressObserver = [&](int, int) {
        cancelOffered = window.btnCancelLoading->isEnabled();
        if (cancelOffered)
            QTest::mouseClick(window.btnCancelLoading, Qt::LeftButton);
    };
    choose(window, left, right);
    press(window.LoadCompareBtn);

    EXPECT_TRUE(cancelOffered);
    // The flag is still set when the press returns, and yet the second press below must succeed. A
    // new load may therefore not be stopped by the mark of the cancelled one.
    EXPECT_TRUE(window.state().StopLoading);
    EXPECT_FALSE(window.state().ProjectsLoaded);
    EXPECT_EQ(shown.count(), 0);
    // Neither side may remain, not even one that had been read before the cancel took effect.
    EXPECT_EQ(storedSides(), 0);
    EXPECT_TRUE(window.comparedProjects().lists.LeftModels.empty());
    // A cancel is the person's own wish, so unlike a refused choice it brings up no message.
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(window.activePage(), window.ProjectsSettingsTab);
    EXPECT_TRUE(window.LoadCompareBtn->isEnabled());
    EXPECT_TRUE(window.CompareProject1FileName->isEnabled());
    EXPECT_FALSE(window.btnCancelLoading->isEnabled());
    EXPECT_TRUE(window.LoadMenu->isEnabled());

    // The next press loads and compares as usual.
    window.LoadProgressObserver = {};
    // The observer had to be emptied first, or it would cancel this load as well. The spy covers
    // both presses, so a count of 1 means that only this one showed a comparison.
    press(window.LoadCompareBtn);
    EXPECT_TRUE(window.state().ProjectsLoaded);
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(CompareMainWindowTest, TheStatusNamesTheProgramComparedWhileTheWindowKeepsResponding)
{
    const QString left = corpusProject(kMasterLeft);
    const QString right = corpusProject(kMasterRight);
    if (left.isEmpty() || right.isEmpty())
        GTEST_SKIP() << "the corpus is not here";
    TForm1 window;
    window.show();
    choose(window, left, right);
    // Whatever the status says each time the window processes its events.
    QStringList seen;
    // A timer with interval 0 fires whenever events are processed. The press blocks this function,
    // so the watcher sees a text only if the running load or comparison lets events through. It is
    // declared after the window and the list its handler uses, and so is destroyed before them.
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        const QString text = window.statusForm()->DorvalinStatusLabel->text();
        // Drops repeats that follow directly on one another: the texts A, A, B, A are kept as A,
        // B, A.
        if (seen.isEmpty() || seen.last() != text)
            seen << text;
    });
    watcher.start();
    press(window.LoadCompareBtn);
    watcher.stop();

    // The check that follows looks for a whole entry of the list and not for a part of one, so the
    // status text must match exactly.
    ASSERT_TRUE(window.state().ProjectsLoaded);
    // The first program pair is compared with events processed: its number was on show then.
    EXPECT_TRUE(seen.contains(QStringLiteral("Comparing Programs: #1")))
        << seen.join(" | ").toStdString();
}

TEST_F(CompareMainWindowTest, OneProjectIsShownOnBothSidesWithoutChanges)
{
    const QString project = corpusProject(kMasterLeft);
    if (project.isEmpty())
        GTEST_SKIP() << "the corpus is not here";
    TForm1 window;
    window.show();
    // The mode decides which fields can be used, so it is picked before the name is set.
    pick(window.rbCompareWithinSameProject);
    EXPECT_FALSE(window.CompareProject1FileName->isEnabled());
    EXPECT_TRUE(window.CompareSingleProjectFileName->isEnabled());
    window.CompareSingleProjectFileName->setText(project);
    press(window.LoadCompareBtn);

    ASSERT_TRUE(window.state().ProjectsLoaded);
    EXPECT_TRUE(window.state().SingleProjectMode);
    // The project is read once: the right side shares the left side's record.
    EXPECT_TRUE(compare_app::model::compareStore().CompData.shared(0, 1));
    const compare_app::compare::RepositoryLists &lists = window.comparedProjects().lists;
    EXPECT_FALSE(lists.LeftModels.empty());
    EXPECT_EQ(lists.LeftModels.size(), lists.RightModels.size());
    EXPECT_EQ(window.comparedProjects().counts.NoOfChangesTotal, 0);
    EXPECT_EQ(window.Project1FilenameInfo->text(), project);
    EXPECT_EQ(window.Project2FilenameInfo->text(), project);
    // Nothing was compared: the overview shows no counts, but its pictures.
    EXPECT_TRUE(window.lblTotalChanges->isHidden());
    EXPECT_TRUE(window.lblModelsChangesNo->isHidden());
    // The picture of a repository without changes, one before the 73 that stands for changed
    // models.
    EXPECT_EQ(window.imgModels->property("imageIndex").toInt(), 72);
}

// The window is not shown here: panels, splitters and trees have to be in place once it is
// constructed.
TEST_F(CompareMainWindowTest, EveryRepositoryPageHasItsPanelsForTheTrees)
{
    TForm1 window;
    // The object names follow no common pattern, as "CenterPanel" and "ProgramsRepPanel" show, so
    // they are written out and not built from the repository's name.
    const struct
    {
        TRepository repository;
        const char *splitter;
        const char *bottom;
        const char *top;
    } table[] = {
        { records::rpModels, "ModelsRepSplitter", "ModelsBottomPanel", "ModelsTopPanel" },
        { records::rpDataSources, "DataSourcesRepSplitter", "BottomPanel_DataSources",
          "TopPanel_DataSources" },
        { records::rpPrograms, "ProgramsRepSplitter", "CenterPanel", "ProgramsRepPanel" },
        { records::rpHelps, "HelpsRepSplitter", "HelpsBottomPanel", "HelpsTopPanel" },
        { records::rpRights, "RightsRepSplitter", "RightsBottomPanel", "RightsTopPanel" },
        { records::rpMenus, "MenusRepSplitter", "MenusBottomPanel", "MenusTopPanel" },
        { records::rpCRR, "CRRRepSplitter", "CRRBottomPanel", "CRRTopPanel" },
    };
    for (const auto &t : table) {
        const compare_app::ui::RepositoryLayoutControls c
            = window.GetRepositoryLayoutControls(t.repository);
        // Guards the reads through the controls below, as other numbers do get a null panel.
        ASSERT_NE(c.Splitter, nullptr) << t.top;
        EXPECT_EQ(c.Splitter->objectName(), QLatin1String(t.splitter));
        EXPECT_EQ(c.BottomPanel->objectName(), QLatin1String(t.bottom));
        EXPECT_EQ(c.TopPanel->objectName(), QLatin1String(t.top));
        EXPECT_EQ(window.repositoryTopPanel(t.repository), c.TopPanel);
        // The container that holds the repository's pair of trees, and nothing else.
        ASSERT_NE(c.TopPanel->layout(), nullptr) << t.top;
        EXPECT_EQ(c.TopPanel->layout()->count(), 1) << t.top;
        EXPECT_EQ(c.TopPanel->layout()->itemAt(0)->widget(),
                  window.repositoryTrees().pair(t.repository))
            << t.top;
        // The panel may lie at any depth inside the page's tab; it need not be a direct child.
        EXPECT_TRUE(window.repositoryPage(t.repository)->Tab->isAncestorOf(c.TopPanel));
    }
    // Numbers without such a layout must be answered with a null panel, which a caller has to
    // check for before using it.
    for (const int other : { 0, 8, 10, 11 })
        EXPECT_EQ(window.GetRepositoryLayoutControls(other).TopPanel, nullptr) << other;
    // The two pages of a command-line comparison of a programs list or project properties.
    EXPECT_NE(window.repositoryTopPanel(records::rpProgs), nullptr);
    EXPECT_NE(window.repositoryTopPanel(records::rpProjProps), nullptr);
    const QList<QToolButton *> icons = window.GetFolderIconImages();
    // Two icons for each of nine repositories make 18. Counted with left before right, the
    // programs as third repository have their right icon at 2 * 2 + 1 = 5. Callers that go by
    // position depend on this order.
    ASSERT_EQ(icons.size(), 18);
    EXPECT_EQ(icons.first()->objectName(), QStringLiteral("ModelsFileNameLeftFolder"));
    EXPECT_EQ(icons.at(5)->objectName(), QStringLiteral("ProgramsFileNameRightFolder"));
}

// Every tree of the window, repository trees and detail panes alike, says when it has nothing
// to show, in the interface's language.
TEST_F(CompareMainWindowTest, EveryTreeOfTheWindowSaysWhenItIsEmpty)
{
    // The language has to be set before the window is built, since the trees are expected to hold
    // their text from then on. The array gives the source text first and its translation second.
    foundation::TSoftwareSettings &settings = foundation::SoftwareSettings();
    settings.UILanguage = foundation::laJAPANESE;
    settings.LangTransText_array
        = { QStringLiteral("No data found"), QStringLiteral("Nothing here") };
    settings.LangTransConfig = {};
    TForm1 window;
    // Reset before the first check, so that a failing assertion cannot leave the changed language
    // to later tests. The trees must keep the translated text in spite of the reset.
    foundation::ResetSoftwareSettings();
    const QList<platform::VirtualTree *> trees = window.findChildren<platform::VirtualTree *>();
    // Two trees for each of the nine repositories at least.
    ASSERT_GE(trees.size(), 18);
    for (const platform::VirtualTree *tree : trees)
        EXPECT_EQ(tree->emptyListMessage(), QStringLiteral("Nothing here"))
            << tree->objectName().toStdString();
}

// Adds the start of a command-line run. The comparison is made before any window exists, and the
// window is then given its result.
class CommandLineWindowTest : public CompareMainWindowTest
{
protected:
    // Compares the two files as the start-up of a command-line run does.
    compare_app::app::FileComparisonResult compareFiles(const QString &aLeft, const QString &aRight,
                                                        bool aCompareResult)
    {
        // This state is shared by the whole program: the window reads it later for its mode and
        // for the exit code of its close. It must be filled before the window is opened.
        compare_app::app::StartupState &s = compare_app::app::startupState();
        s.CommandLineDiffMode = true;
        s.LeftFileName = aLeft;
        s.RightFileName = aRight;
        s.kinds = compare_app::app::KindFlagsOf(records::obModel, records::obModel);
        s.CompareResultSwitch = aCompareResult;
        return compare_app::app::CompareTwoFiles(aLeft, aRight, s.kinds);
    }
};

TEST_F(CommandLineWindowTest, TheWindowOpensOnTheKindsPageAndItsCloseGivesTheExitCode)
{
    const QString left
        = corpusFile("cases/amitbermagic_Ogen-d7318776-Models/base.xml", "l/Models.xml");
    const QString right
        = corpusFile("cases/amitbermagic_Ogen-d7318776-Models/ours.xml", "r/Models.xml");
    if (left.isEmpty() || right.isEmpty())
        GTEST_SKIP() << "the corpus is not here";
    // The same two files are compared both times, so the switch alone accounts for the different
    // exit codes.
    const struct
    {
        const char *name;
        bool cmpResult;
        int code;
    } cases[] = {
        { "changes without cmp_result", false, 0 },
        { "changes with cmp_result", true, 101 },
    };
    for (const auto &c : cases) {
        const compare_app::app::FileComparisonResult result
            = compareFiles(left, right, c.cmpResult);
        ASSERT_TRUE(result.compared) << c.name;
        // Without changes the second case would have to end with 100 instead of 101.
        ASSERT_GT(result.changes, 0) << c.name;
        TForm1 window;
        // The result must be in place before show(), because showing the window is what opens the
        // page and emits comparisonShown. The spies are set up before it for the same reason.
        window.comparedProjects() = result.projects;
        QSignalSpy shown(&window, &TForm1::comparisonShown);
        QSignalSpy cleared(&window, &TForm1::comparisonCleared);
        window.show();
        EXPECT_EQ(window.activePage(), window.ModelsTab) << c.name;
        EXPECT_EQ(shown.count(), 1) << c.name;
        // The number that the exit code is later taken from, so it has to equal the changes of the
        // comparison itself.
        EXPECT_EQ(window.state().ShownProgramChanges, result.changes) << c.name;
        EXPECT_EQ(window.repositoryPage(records::rpModels)->ChangesLabel->text(),
                  QStringLiteral("Changes: %1").arg(result.changes))
            << c.name;
        // A command-line comparison names its files elsewhere, and loads no projects.
        EXPECT_TRUE(window.ProjectFilenamesPanel->isHidden()) << c.name;
        EXPECT_FALSE(window.LoadMenu->isEnabled()) << c.name;
        EXPECT_FALSE(window.comparedProjects().lists.LeftModels.empty()) << c.name;

        window.close();
        EXPECT_EQ(cleared.count(), 1) << c.name;
        // The close empties the lists, yet the exit code below still tells of the changes. It
        // therefore cannot be worked out from the lists after they are cleared.
        EXPECT_TRUE(window.comparedProjects().lists.LeftModels.empty()) << c.name;
        EXPECT_EQ(window.closingExitCode(), c.code) << c.name;
        // The window's own answer and the code handed to the exit controller must be the same.
        EXPECT_EQ(foundation::exitController().exitCode(), c.code) << c.name;
    }
}

TEST_F(CommandLineWindowTest, CmpResultReadsTheChangesOfTheShownComparison)
{
    compare_app::app::startupState().CommandLineDiffMode = true;
    // With the switch on, 0 changes give 100, 3 changes give 101, and -1, where no comparison was
    // shown, gives 0. With the switch off the code is 0 whatever the count.
    const struct
    {
        bool cmpResult;
        int shownChanges;
        int code;
    } cases[] = {
        { true, 0, 100 }, { true, 3, 101 }, { true, -1, 0 }, { false, 3, 0 }, { false, 0, 0 },
    };
    for (const auto &c : cases) {
        compare_app::app::startupState().CompareResultSwitch = c.cmpResult;
        TForm1 window;
        window.show();
        // Set after show(), so that opening the window cannot overwrite it, and before close(),
        // which reads it.
        window.state().ShownProgramChanges = c.shownChanges;
        window.close();
        EXPECT_EQ(window.closingExitCode(), c.code) << c.cmpResult << " " << c.shownChanges;
    }
    // An interactive run always ends as not compared.
    compare_app::app::startupState().CommandLineDiffMode = false;
    // The switch is left on deliberately: outside the command-line mode it must have no effect on
    // the code.
    compare_app::app::startupState().CompareResultSwitch = true;
    TForm1 window;
    window.show();
    window.close();
    EXPECT_EQ(window.closingExitCode(), compare_app::app::CompareExit::NotCompared);
}

} // namespace

// The two project fields say which side each project goes to, and start at one place.
TEST_F(CompareMainWindowTest, TheTwoProjectFieldsSayWhichSideTheyFill)
{
    const QString left = corpusProject(kUsersLeft);
    const QString right = corpusProject(kUsersRight);
    if (left.isEmpty() || right.isEmpty())
        GTEST_SKIP() << "the corpus is not here";
    TForm1 window;
    window.show();
    window.rbCompare2Projects->setChecked(true);
    window.CompareProject1FileName->setText(left);
    window.CompareProject2FileName->setText(right);
    // Positions and widths are measured below, so the layout has to be settled first.
    QApplication::processEvents();
    const struct
    {
        QLineEdit *edit;
        const char *caption;
    } fields[] = { { window.CompareProject1FileName, "Project 1 (left):" },
                   { window.CompareProject2FileName, "Project 2 (right):" } };
    for (const auto &f : fields) {
        // The caption is tied to its field by name alone: a field named X needs a label named
        // XCaption. Renaming one without the other ends in the assertion below.
        auto *caption = window.findChild<QLabel *>(f.edit->objectName() + "Caption");
        ASSERT_NE(caption, nullptr) << f.caption;
        EXPECT_TRUE(caption->isVisible()) << f.caption;
        EXPECT_EQ(caption->text(), QLatin1String(f.caption));
        // The caption stands before its field, whole.
        EXPECT_LE(caption->mapTo(&window, QPoint(caption->width(), 0)).x(),
                  f.edit->mapTo(&window, QPoint()).x());
        // A label narrower than its text would be cut off, even though its text() still returned
        // the whole caption.
        EXPECT_GE(caption->width(), caption->fontMetrics().horizontalAdvance(caption->text()));
    }
    // Both positions are mapped to the window, so they can be compared even if the fields have
    // different parents. Captions of unequal length must not shift one field against the other.
    EXPECT_EQ(fields[0].edit->mapTo(&window, QPoint()).x(),
              fields[1].edit->mapTo(&window, QPoint()).x());
    saveGrab(&window, QStringLiteral("project_fields.png"));
}
