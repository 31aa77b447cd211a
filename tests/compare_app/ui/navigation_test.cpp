// The compare window's moves through a comparison of two corpus projects, driven as a person
// drives them: "Next" and "Prev" of the repository changes (buttons and Ctrl+A / Ctrl+B), the
// detail changes of a shown item, "Changes only", "Expand details", the legend, jump and
// search in the focused tree, and the detail panes' scrolling in step.

#include "compare_window_fixture.h"

#include "compare_app/app/file_comparison.h"
#include "compare_app/compare/change_records.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/repository_details.h"
#include "compare_app/compare/repository_lists.h"
#include "compare_app/compare/unresolved_calls.h"
#include "compare_app/model/project_store.h"
#include "compare_app/ui/main_window.h"
#include "compare_app/ui/search_windows.h"
#include "compare_app/views/ui/code_view.h"
#include "compare_app/views/ui/repository_tree_pair.h"
#include "platform/ui/virtual_tree.h"
#include "views/ui/about_page.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

#include <tuple>

namespace {

using compare_app::ui::TForm1;
using compare_app::views::ui::ComparedTree;
using compare_app::views::ui::ComparedTreePair;
using namespace records;

// The rows of a side's list that carry a change mark or stand in for the other side's row.
template<class Row> std::vector<int> navigationChangeRows(const std::vector<Row> &aRows)
{
    std::vector<int> rows;
    for (size_t i = 0; i < aRows.size(); ++i) {
        if (!aRows[i].vMode.isEmpty() || aRows[i].BlankLine)
            rows.push_back(int(i));
    }
    return rows;
}

class CompareNavigationTest : public CompareWindowTest
{
protected:
    // Loads and compares the corpus pair in a shown, active window; false when the corpus is
    // absent.
    bool loadPair(TForm1 &aWindow, const char *aLeft, const char *aRight)
    {
        const QString left = corpusProject(aLeft);
        const QString right = corpusProject(aRight);
        if (left.isEmpty() || right.isEmpty())
            return false;
        aWindow.show();
        aWindow.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&aWindow));
        EXPECT_TRUE(loadTwoProjectsNow(aWindow, left, right));
        activate(aWindow);
        return aWindow.state().ProjectsLoaded;
    }

    // The status window of the load took the keys meanwhile, and the offscreen screen does not
    // hand them back by itself.
    static void activate(TForm1 &aWindow)
    {
        aWindow.activateWindow();
        QApplication::setActiveWindow(&aWindow);
        QApplication::processEvents();
    }

    static void press(QAbstractButton *aButton) { QTest::mouseClick(aButton, Qt::LeftButton); }

    static std::vector<int> changeRowsOf(const TForm1 &window, int aRepository)
    {
        const compare_app::compare::RepositoryLists &l = window.comparedProjects().lists;
        switch (aRepository) {
        case rpModels:
            return navigationChangeRows(l.LeftModels);
        case rpDataSources:
            return navigationChangeRows(l.LeftDataSources);
        case rpHelps:
            return navigationChangeRows(l.LeftHelps);
        case rpRights:
            return navigationChangeRows(l.LeftRights);
        case rpMenus:
            return navigationChangeRows(l.LeftMenus);
        case rpCRR:
            return navigationChangeRows(l.LeftComponents);
        default:
            return {};
        }
    }

    // Presses aStep until the selection of the left tree stops moving; the rows it went to.
    static std::vector<int> walk(ComparedTreePair *aPair, const std::function<void()> &aStep)
    {
        std::vector<int> visited;
        for (int guard = 0; guard < 5000; ++guard) {
            const int before = aPair->left()->selectedRow();
            aStep();
            const int after = aPair->left()->selectedRow();
            if (after == before)
                break;
            visited.push_back(after);
        }
        return visited;
    }
};

TEST_F(CompareNavigationTest, NextVisitsEveryChangedItemOnceAndPrevWalksBack)
{
    TForm1 window;
    if (!loadPair(window, kUsersLeft, kUsersRight))
        GTEST_SKIP() << "the corpus is not here";

    int walked = 0;
    for (int repository : { rpModels, rpDataSources, rpHelps, rpRights, rpMenus, rpCRR }) {
        const std::vector<int> expected = changeRowsOf(window, repository);
        if (expected.size() < 2)
            continue;
        ++walked;
        SCOPED_TRACE(repository);
        window.showPage(window.repositoryPage(repository)->Tab);
        ComparedTreePair *pair = window.repositoryTrees().pair(repository);
        ASSERT_EQ(pair->left()->selectedRow(), -1);
        // "Prev" with nothing selected does nothing.
        press(window.menuPrevRepChangeBtn);
        EXPECT_EQ(pair->left()->selectedRow(), -1);

        const std::vector<int> forward = walk(pair, [&] { press(window.menuNextRepChangeBtn); });
        EXPECT_EQ(forward, expected);
        // The facing row of the right tree goes with it, and the tree has the keys.
        EXPECT_EQ(pair->right()->selectedRow(), expected.back());
        EXPECT_TRUE(pair->left()->hasFocus());

        std::vector<int> back = walk(pair, [&] { press(window.menuPrevRepChangeBtn); });
        std::vector<int> reversed(expected.rbegin() + 1, expected.rend());
        EXPECT_EQ(back, reversed);

        // The same with the keys: Ctrl+A forward, Ctrl+B back, from the first change.
        const std::vector<int> keysForward = walk(pair, [&] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        });
        EXPECT_EQ(keysForward, std::vector<int>(expected.begin() + 1, expected.end()));
        const std::vector<int> keysBack = walk(pair, [&] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::ControlModifier);
        });
        EXPECT_EQ(keysBack, reversed);
    }
    EXPECT_GT(walked, 0) << "no repository of the pair has two changes";
}

TEST_F(CompareNavigationTest, ChangesOnlyLeavesTheChangedRowsAndNavigationWalksThem)
{
    TForm1 window;
    if (!loadPair(window, kUsersLeft, kUsersRight))
        GTEST_SKIP() << "the corpus is not here";
    window.showPage(window.ModelsTab);
    ComparedTreePair *pair = window.repositoryTrees().pair(rpModels);
    const int all = int(compare_app::ui::RowsInTreeOrder(pair->left()).size());
    const std::vector<int> changes = changeRowsOf(window, rpModels);
    ASSERT_FALSE(changes.empty());
    ASSERT_GT(all, int(changes.size()));

    press(window.menuChangesOnly);
    EXPECT_TRUE(window.ChangesOnly);
    EXPECT_EQ(compare_app::ui::RowsInTreeOrder(pair->left()), changes);
    for (int row : changes)
        EXPECT_TRUE(pair->left()->rowShown(row)) << row;
    EXPECT_EQ(walk(pair, [&] { press(window.menuNextRepChangeBtn); }), changes);

    // The program clicked last is shown again after the option changed.
    std::vector<std::tuple<int, int, bool>> recalled;
    window.RecallProgramDetails = [&](int aSide, int aRow, bool aRelayout) {
        recalled.emplace_back(aSide, aRow, aRelayout);
    };
    window.LastSelectedItem
        = { rpPrograms, 0, window.repositoryTrees().pair(rpPrograms)->left(), 7 };
    press(window.menuChangesOnly);
    EXPECT_FALSE(window.ChangesOnly);
    EXPECT_EQ(int(compare_app::ui::RowsInTreeOrder(pair->left()).size()), all);
    EXPECT_EQ(int(compare_app::ui::RowsInTreeOrder(pair->right()).size()), all);
    ASSERT_EQ(recalled.size(), 1u);
    EXPECT_EQ(recalled.front(), std::make_tuple(0, 7, true));
    // "Compare by ISN" changes the matching and shows it again too.
    const bool byIsn = window.CompareByISNMenuBtn->isChecked();
    press(window.CompareByISNMenuBtn);
    EXPECT_EQ(compare_app::app::compareSettingsState().CompareByISN, !byIsn);
    EXPECT_EQ(recalled.size(), 2u);
    // Another repository's item is not shown again.
    window.LastSelectedItem = { rpModels, 0, pair->left(), 1 };
    press(window.menuChangesOnly);
    EXPECT_EQ(recalled.size(), 2u);
    // A new window starts with every row shown.
    TForm1 next;
    EXPECT_FALSE(next.ChangesOnly);
    EXPECT_FALSE(next.menuChangesOnly->isChecked());
    EXPECT_FALSE(next.treeLook().ShowChangesOnly);
}

// Folding a menu entry folds its partner in the other menus tree once the menus page has been
// shown, and not before (nor after a clear for new projects).
TEST_F(CompareNavigationTest, FoldingAMenuEntryFoldsItsPartnerOnceTheMenusPageWasShown)
{
    TForm1 window;
    if (!loadPair(window, kUsersLeft, kUsersRight))
        GTEST_SKIP() << "the corpus is not here";
    ComparedTreePair *pair = window.repositoryTrees().pair(rpMenus);
    ASSERT_TRUE(pair->bound());
    // An entry with entries below it, facing a row on the right.
    int parent = -1;
    for (int row = 1; row < pair->left()->lineCount() && parent < 0; ++row) {
        const int above = pair->left()->parentRow(row);
        if (above >= 0 && above < pair->right()->lineCount())
            parent = above;
    }
    ASSERT_GE(parent, 0);
    const auto expanded
        = [&](ComparedTree *aTree) { return aTree->isExpanded(aTree->indexOfRow(parent)); };
    const auto fold = [&](bool aOpen) {
        for (ComparedTree *tree : { pair->left(), pair->right() })
            compare_app::views::ui::FullExpandTrees({ tree });
        pair->left()->setExpanded(pair->left()->indexOfRow(parent), aOpen);
    };

    ASSERT_FALSE(window.treeLook().MenusTabShown);
    fold(false);
    EXPECT_FALSE(expanded(pair->left()));
    EXPECT_TRUE(expanded(pair->right())) << "mirrored before the menus page was shown";

    window.showPage(window.MenusTab);
    fold(false);
    EXPECT_FALSE(expanded(pair->left()));
    EXPECT_FALSE(expanded(pair->right()));

    window.ClearAndLoadNewMenuClick();
    EXPECT_FALSE(window.treeLook().MenusTabShown);
}

TEST_F(CompareNavigationTest, SearchFindsEveryRowHoldingTheTextAndNoneOther)
{
    TForm1 window;
    if (!loadPair(window, kUsersLeft, kUsersRight))
        GTEST_SKIP() << "the corpus is not here";
    window.showPage(window.MenusTab);
    ComparedTreePair *pair = window.repositoryTrees().pair(rpMenus);
    // The search works on the right tree, which has the focus: its rows are the right list's,
    // searched in their name, description, text and type.
    const std::vector<TCompareMenu> &menus = window.comparedProjects().lists.RightMenus;
    const auto joined = [&menus](size_t aRow) {
        const TCompareMenu &m = menus[aRow];
        return m.Name + m.Desc + m.Display_Text + m.MType_desc;
    };
    // A text several entries hold, but not half of them: three letters of an entry's text.
    QString text;
    std::vector<int> holding;
    for (size_t candidateRow = 0; candidateRow < menus.size() && text.isEmpty(); ++candidateRow) {
        const QString shown = menus[candidateRow].Display_Text.trimmed();
        if (shown.size() < 6)
            continue;
        const QString candidate = shown.mid(2, 3).toLower();
        std::vector<int> rows;
        for (size_t i = 0; i < menus.size(); ++i) {
            if (joined(i).contains(candidate, Qt::CaseInsensitive))
                rows.push_back(int(i));
        }
        if (rows.size() >= 3 && rows.size() < menus.size() / 4) {
            text = candidate;
            holding = rows;
        }
    }
    ASSERT_FALSE(text.isEmpty());

    pair->right()->setFocus();
    QTest::keyClick(pair->right(), Qt::Key_F, Qt::ControlModifier);
    compare_app::ui::TSearchRepositories_form *search = window.searchWindow();
    ASSERT_TRUE(search->isVisible());
    QTest::keyClicks(search->editSearchText, text.toUpper());
    std::vector<int> found;
    for (size_t i = 0; i <= holding.size(); ++i) {
        press(search->SearchBtn);
        found.push_back(pair->right()->selectedRow());
    }
    // Every holding row once, in order, then round again to the first.
    std::vector<int> expected = holding;
    expected.push_back(holding.front());
    EXPECT_EQ(found, expected);
    EXPECT_FALSE(search->lblTextNotFound->isVisible());
    // The facing row of the left tree follows the selection.
    EXPECT_EQ(pair->left()->selectedRow(), holding.front());

    // Ctrl+N in the main window goes on without the search window.
    search->close();
    pair->right()->setFocus();
    const int before = pair->right()->selectedRow();
    QTest::keyClick(pair->right(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_FALSE(search->isVisible());
    EXPECT_NE(pair->right()->selectedRow(), before);

    // A text no row holds: "Text not found." and the selection stays.
    QTest::keyClick(pair->right(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(search->isVisible());
    search->editSearchText->setText(QStringLiteral("#no such text anywhere#"));
    const int kept = pair->right()->selectedRow();
    press(search->SearchBtn);
    EXPECT_TRUE(search->lblTextNotFound->isVisible());
    EXPECT_EQ(pair->right()->selectedRow(), kept);
    QTest::keyClicks(search->editSearchText, QStringLiteral("x"));
    EXPECT_FALSE(search->lblTextNotFound->isVisible());
}

TEST_F(CompareNavigationTest, JumpSelectsTheEntryTypedAndOnlyDigitsGetIn)
{
    TForm1 window;
    if (!loadPair(window, kUsersLeft, kUsersRight))
        GTEST_SKIP() << "the corpus is not here";
    window.showPage(window.DataSourcesTab);
    ComparedTreePair *pair = window.repositoryTrees().pair(rpDataSources);
    const std::vector<TDataSource> &sources = window.comparedProjects().lists.LeftDataSources;
    // The row of an entry numbered 2 or more, not blank.
    int wantedRow = -1;
    for (size_t i = 0; i < sources.size(); ++i) {
        if (!sources[i].BlankLine && sources[i].DataSourceID >= 2) {
            wantedRow = int(i);
            break;
        }
    }
    if (wantedRow < 0)
        GTEST_SKIP() << "the pair has no such data source";
    pair->left()->setFocus();
    QTest::keyClick(pair->left(), Qt::Key_J, Qt::ControlModifier);
    compare_app::ui::TJumpTo_form *jump = window.jumpWindow();
    ASSERT_TRUE(jump->isVisible());
    QTest::keyClicks(jump->editJumpTo,
                     QStringLiteral("a") + QString::number(sources[size_t(wantedRow)].DataSourceID)
                         + QStringLiteral("-z"));
    EXPECT_EQ(jump->editJumpTo->text(), QString::number(sources[size_t(wantedRow)].DataSourceID));
    press(jump->btnOK);
    EXPECT_FALSE(jump->isVisible());
    EXPECT_EQ(pair->left()->selectedRow(), wantedRow);

    // Ctrl+Shift+J is no jump.
    QTest::keyClick(pair->left(), Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(jump->isVisible());
}

// The jump and search windows work on the tree the main window names: each repository page's
// right tree while it has the focus, else its left one; other pages name none, and Ctrl+J
// there opens nothing.
TEST_F(CompareNavigationTest, TheFocusedTreeIsTheShownRepositorysRightTreeOnlyWhileItHasTheFocus)
{
    TForm1 window;
    if (!loadPair(window, kUsersLeft, kUsersRight))
        GTEST_SKIP() << "the corpus is not here";
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    const struct
    {
        QWidget *TForm1::*page;
        int repository;
    } pages[] = { { &TForm1::ModelsTab, rpModels },
                  { &TForm1::DataSourcesTab, rpDataSources },
                  { &TForm1::ProgramsTab, rpPrograms },
                  { &TForm1::HelpsTab, rpHelps },
                  { &TForm1::RightsTab, rpRights },
                  { &TForm1::MenusTab, rpMenus },
                  { &TForm1::CRRTab, rpCRR } };
    for (const auto &p : pages) {
        window.showPage(window.*p.page);
        QApplication::processEvents();
        ComparedTreePair *pair = window.repositoryTrees().pair(p.repository);
        ASSERT_NE(pair, nullptr) << p.repository;
        for (ComparedTree *focused : { pair->right(), pair->left() }) {
            focused->setFocus();
            QApplication::processEvents();
            ASSERT_TRUE(focused->hasFocus()) << p.repository;
            int repository = 0;
            platform::VirtualTree *tree = nullptr;
            window.GetFocusedRepositoryTree(repository, tree);
            EXPECT_EQ(repository, p.repository);
            EXPECT_EQ(tree, focused) << p.repository;
        }
        // Anything else of the page focused: the left tree.
        window.MainPageControl->setFocus();
        int repository = 0;
        platform::VirtualTree *tree = nullptr;
        window.GetFocusedRepositoryTree(repository, tree);
        EXPECT_EQ(tree, pair->left()) << p.repository;
    }

    window.showPage(window.ComparisonOverviewTab);
    QApplication::processEvents();
    // What the caller held before stays.
    int repository = rpMenus;
    platform::VirtualTree *const held = window.repositoryTrees().pair(rpMenus)->right();
    platform::VirtualTree *tree = held;
    window.GetFocusedRepositoryTree(repository, tree);
    EXPECT_EQ(repository, rpMenus);
    EXPECT_EQ(tree, held);
    QTest::keyClick(&window, Qt::Key_J, Qt::ControlModifier);
    EXPECT_FALSE(window.jumpWindow()->isVisible());
}

TEST_F(CompareNavigationTest, DetailChangesStepThroughTheShownPairsChangedRows)
{
    TForm1 window;
    if (!loadPair(window, kUsersLeft, kUsersRight))
        GTEST_SKIP() << "the corpus is not here";
    window.showPage(window.ModelsTab);
    // A model changed on both sides whose comments are alike, shown in the page's detail panes:
    // Next and Previous then walk exactly the changed rows of its properties.
    const auto &models = window.comparedProjects().lists;
    ComparedTreePair *properties
        = window.detailTrees(rpModels, compare_app::compare::kPropertiesSection);
    ASSERT_NE(properties, nullptr);
    const auto commentText = [&](const char *aName) {
        const auto *pane = window.findChild<QPlainTextEdit *>(QLatin1String(aName));
        return pane ? pane->toPlainText() : QString();
    };
    std::vector<int> expected;
    for (int i = 0; i < int(models.LeftModels.size()) && expected.empty(); ++i) {
        if (models.LeftModels[i].vMode != QLatin1String("C") || models.LeftModels[i].BlankLine
            || models.RightModels[i].BlankLine)
            continue;
        // Pressed in the left tree as a user does.
        ComparedTree *tree = window.repositoryTrees().pair(rpModels)->left();
        const QModelIndex index = tree->indexOfRow(i, 1);
        ASSERT_TRUE(index.isValid()) << i;
        tree->scrollTo(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
        QApplication::processEvents();
        if (commentText("reComments_Models1") != commentText("reComments_Models2"))
            continue;
        const auto *rows = properties->left()->rows();
        for (int row = 0; rows && row < rows->listLength(); ++row) {
            if (!rows->markAt(row).isEmpty() || rows->blankAt(row))
                expected.push_back(row);
        }
    }
    ASSERT_FALSE(expected.empty()) << "no changed model with alike comments in the pair";

    EXPECT_TRUE(window.menuNextChangeBtn->isEnabled());
    EXPECT_FALSE(window.menuPrevChangeBtn->isEnabled());
    std::vector<int> visited;
    for (size_t i = 0; i < expected.size() + 2 && window.menuNextChangeBtn->isEnabled(); ++i) {
        press(window.menuNextChangeBtn);
        visited.push_back(properties->left()->selectedRow());
    }
    EXPECT_EQ(visited, expected);
    EXPECT_FALSE(window.menuNextChangeBtn->isEnabled());
    if (expected.size() >= 2) {
        EXPECT_TRUE(window.menuPrevChangeBtn->isEnabled());
        press(window.menuPrevChangeBtn);
        EXPECT_EQ(properties->left()->selectedRow(), expected[expected.size() - 2]);
    }
    // A row chosen in the right pane sets the buttons as for the same row on the left.
    properties->right()->setCurrentRow(expected.front());
    window.UpdateChangeButtonsForTree(properties->right());
    EXPECT_FALSE(window.menuPrevChangeBtn->isEnabled());
    EXPECT_EQ(window.menuNextChangeBtn->isEnabled(), expected.size() >= 2);

    // An added model shows only a text: nothing to step through.
    for (int i = 0; i < int(models.LeftModels.size()); ++i) {
        if (models.LeftModels[i].BlankLine) {
            ComparedTree *tree = window.repositoryTrees().pair(rpModels)->right();
            const QModelIndex index = tree->indexOfRow(i, 1);
            tree->scrollTo(index);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualRect(index).center());
            EXPECT_FALSE(window.menuNextChangeBtn->isEnabled());
            EXPECT_FALSE(window.menuPrevChangeBtn->isEnabled());
            break;
        }
    }
}

// A detail row stepped to comes to the middle of its box (its bottom) and into sight sideways:
// a row wider than the box from its left edge, a narrower one up to the box's right edge. A row
// above or left of the visible part is left to the step that brings it to the edge first.
TEST_F(CompareNavigationTest, ARowIsCentredInItsDetailBoxBothWays)
{
    TForm1 window;
    QScrollArea box(&window);
    box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    content->resize(600, 1000);
    box.setWidget(content);
    box.resize(200, 100);
    box.show();
    QApplication::processEvents();
    ASSERT_EQ(box.viewport()->size(), QSize(200, 100));
    const struct
    {
        const char *name;
        QPoint start;
        QRect row;
        QPoint expected;
    } cases[] = {
        { "wider than the box", { 0, 0 }, { 30, 60, 400, 20 }, { 30, 30 } },
        { "narrower, its right edge out of sight", { 0, 0 }, { 150, 20, 100, 20 }, { 50, 0 } },
        { "narrower and in sight", { 100, 100 }, { 10, 50, 100, 20 }, { 10, 120 } },
        { "below the visible part", { 0, 0 }, { 0, 300, 200, 20 }, { 0, 270 } },
        { "taller than the box", { 0, 0 }, { 0, 40, 200, 300 }, { 0, 90 } },
        { "above the visible part", { 100, 100 }, { 10, -10, 100, 20 }, { 100, 100 } },
        { "left of the visible part", { 100, 100 }, { -10, 10, 100, 20 }, { 100, 100 } },
    };
    for (const auto &c : cases) {
        box.horizontalScrollBar()->setValue(c.start.x());
        box.verticalScrollBar()->setValue(c.start.y());
        window.CenterRectInScrollBox(c.row, &box);
        EXPECT_EQ(QPoint(box.horizontalScrollBar()->value(), box.verticalScrollBar()->value()),
                  c.expected)
            << c.name;
    }
}

TEST_F(CompareNavigationTest, ExpandDetailsLegendAndTheDetailBoxesScrollingInStep)
{
    TForm1 window;
    if (!loadPair(window, kUsersLeft, kUsersRight))
        GTEST_SKIP() << "the corpus is not here";
    window.showPage(window.HelpsTab);
    const compare_app::ui::RepositoryPage *helps = window.repositoryPage(rpHelps);
    const int helpsIndex = window.MainPageControl->indexOf(helps->Tab);

    // F11 hides the item trees and remembers the page; again shows them.
    QTest::keyClick(&window, Qt::Key_F11);
    EXPECT_TRUE(window.menuExpandDetails->isChecked());
    EXPECT_FALSE(helps->TopPanel->isVisible());
    EXPECT_TRUE(window.ExpandedDetailsPages.contains(helpsIndex));
    // Another page's button brings its own state, and coming back by this page's button brings
    // this page's state back.
    press(window.CompareModelsMenu);
    EXPECT_FALSE(window.menuExpandDetails->isChecked());
    EXPECT_TRUE(window.repositoryPage(rpModels)->TopPanel->isVisible());
    press(window.CompareHelpsMenu);
    EXPECT_TRUE(window.menuExpandDetails->isChecked());
    press(window.menuExpandDetails);
    EXPECT_TRUE(helps->TopPanel->isVisible());
    EXPECT_FALSE(window.ExpandedDetailsPages.contains(helpsIndex));

    // "Legend" on a repository page shows and hides the legend; elsewhere it only says where
    // the legend is shown.
    if (!window.menuColorsLegendBtn->isChecked())
        press(window.menuColorsLegendBtn);
    EXPECT_TRUE(window.ColorsLegend_panel->isVisible());
    press(window.menuColorsLegendBtn);
    EXPECT_FALSE(window.ColorsLegend_panel->isVisible());
    EXPECT_TRUE(messages.shown.isEmpty());
    press(window.menuSettings);
    EXPECT_EQ(window.activePage(), window.LayoutTab);
    EXPECT_TRUE(window.menuSettings->isChecked());
    press(window.menuColorsLegendBtn);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.front().text,
              QStringLiteral("Colors legend is shown on Repository views."));
    EXPECT_FALSE(window.ColorsLegend_panel->isVisible());
    // F11 on the settings page toggles the button and remembers, but lays nothing out.
    const int settingsIndex = window.MainPageControl->indexOf(window.LayoutTab);
    QTest::keyClick(&window, Qt::Key_F11);
    EXPECT_TRUE(window.ExpandedDetailsPages.contains(settingsIndex));

    // Two detail boxes of the helps page, as the detail panes name them.
    window.showPage(window.ModelsTab);
    const auto box = [&](const char *aName) {
        auto *area = new QScrollArea(helps->BottomPanel);
        area->setObjectName(QLatin1String(aName));
        auto *content = new QWidget;
        content->setMinimumSize(2000, 3000);
        area->setWidget(content);
        area->resize(200, 200);
        helps->BottomPanel->layout()->addWidget(area);
        return area;
    };
    QScrollArea *leftBox = box("HelpLeftScrollBox");
    QScrollArea *rightBox = box("HelpRightScrollBox");
    helps->BottomPanel->show();
    window.showPage(helps->Tab);
    QApplication::processEvents();
    window.MenuSynchronizedScrolling->setChecked(true);
    rightBox->verticalScrollBar()->setValue(120);
    rightBox->horizontalScrollBar()->setValue(40);
    EXPECT_EQ(leftBox->verticalScrollBar()->value(), 120);
    EXPECT_EQ(leftBox->horizontalScrollBar()->value(), 40);
    leftBox->verticalScrollBar()->setValue(10);
    EXPECT_EQ(rightBox->verticalScrollBar()->value(), 10);
    // "Synchronize moves between projects" off: each box scrolls alone.
    window.cbSynchronizeMoves->setChecked(false);
    rightBox->verticalScrollBar()->setValue(200);
    EXPECT_EQ(leftBox->verticalScrollBar()->value(), 10);
    window.cbSynchronizeMoves->setChecked(true);
    window.MenuSynchronizedScrolling->setChecked(false);
    rightBox->verticalScrollBar()->setValue(220);
    EXPECT_EQ(leftBox->verticalScrollBar()->value(), 10);
}

} // namespace

namespace {

class CompareCommandLineRibbonTest : public CompareNavigationTest
{
};

TEST_F(CompareCommandLineRibbonTest, AComparisonOfTwoFilesShowsOnlyItsKindAndViewCommands)
{
    const QString left
        = corpusFile("cases/amitbermagic_Ogen-d7318776-Models/base.xml", "l/Models.xml");
    const QString right
        = corpusFile("cases/amitbermagic_Ogen-d7318776-Models/ours.xml", "r/Models.xml");
    if (left.isEmpty() || right.isEmpty())
        GTEST_SKIP() << "the corpus is not here";
    compare_app::app::StartupState &s = compare_app::app::startupState();
    s.CommandLineDiffMode = true;
    s.LeftFileName = left;
    s.RightFileName = right;
    s.kinds = compare_app::app::KindFlagsOf(records::obModel, records::obModel);
    compare_app::app::FileComparisonResult result
        = compare_app::app::CompareTwoFiles(left, right, s.kinds);
    ASSERT_TRUE(result.compared);

    TForm1 window;
    window.comparedProjects() = std::move(result.projects);
    window.show();
    EXPECT_EQ(window.dxRibbon1->tabText(window.dxRibbon1->indexOf(window.RepositoriesMenuTab)),
              QStringLiteral("View changes"));
    for (QToolButton *b :
         { window.CompareDataSourcesMenu, window.CompareProgramsMenu, window.CompareHelpsMenu,
           window.CompareRightsMenu, window.CompareMenusMenu, window.CompareCRRMenu,
           window.CompareSupportingXMLFilesMenu, window.LoadMenu, window.ClearAndLoadNewMenu,
           window.menuExpandDetails, window.menuSettings, window.menubtnExpandAll })
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    EXPECT_TRUE(window.CompareModelsMenu->isVisible());
    EXPECT_TRUE(window.menuNextRepChangeBtn->isVisible());
    EXPECT_TRUE(window.MenuSynchronizedScrolling->isChecked());
    // Showing the page again keeps the other kinds' buttons away.
    window.showPage(window.ModelsTab);
    EXPECT_FALSE(window.CompareMenusMenu->isVisible());
    EXPECT_TRUE(window.CompareModelsMenu->isVisible());
    // No jump in a command-line comparison.
    ComparedTreePair *pair = window.repositoryTrees().pair(rpModels);
    activate(window);
    pair->left()->setFocus();
    QTest::keyClick(pair->left(), Qt::Key_J, Qt::ControlModifier);
    EXPECT_FALSE(window.jumpWindow()->isVisible());
    // "Changes only" leaves the programs trees of a command-line comparison as they are.
    std::vector<TProgram_Array> programRows(3);
    programRows[1].vMode = QStringLiteral("C");
    ComparedTreePair *programs = window.repositoryTrees().pair(rpPrograms);
    programs->bind(&programRows, &programRows);
    programs->fill();
    press(window.menuChangesOnly);
    EXPECT_EQ(compare_app::ui::RowsInTreeOrder(programs->left()).size(), 3u);
    EXPECT_EQ(compare_app::ui::RowsInTreeOrder(pair->left()), changeRowsOf(window, rpModels));
    press(window.menuChangesOnly);
    // "Next" walks the compared files' changes.
    const std::vector<int> expected = changeRowsOf(window, rpModels);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(walk(pair, [&] { press(window.menuNextRepChangeBtn); }), expected);
    window.close();
    s.CommandLineDiffMode = false;
}

} // namespace

namespace {

class CompareProgramsNavigationTest : public CompareNavigationTest
{
protected:
    // The programs trees over the compared program rows, folded as the programs page shows
    // them.
    static ComparedTreePair *programsPair(TForm1 &aWindow)
    {
        ComparedTreePair *pair = aWindow.repositoryTrees().pair(rpPrograms);
        compare_app::compare::ProgramComparisonState &rows = aWindow.comparedProjects().programs;
        pair->bind(&rows.LeftProgramRows, &rows.RightProgramRows);
        pair->fill();
        compare_app::views::ui::FullCollapseTrees({ pair->left(), pair->right() });
        return pair;
    }
};

TEST_F(CompareProgramsNavigationTest, ProgramsWalkTheirChangeListOrTheTreeWhenComparedOnSelection)
{
    TForm1 window;
    if (!loadPair(window, kUsersLeft, kUsersRight))
        GTEST_SKIP() << "the corpus is not here";
    window.showPage(window.ProgramsTab);
    ComparedTreePair *pair = programsPair(window);
    const std::vector<TProgram_Array> &rows = window.comparedProjects().programs.LeftProgramRows;
    window.comparedProjects().changes.RepositoryChanges
        = compare_app::compare::BuildRepositoryChangeRecords(window.comparedProjects());
    const std::vector<int> changes = navigationChangeRows(rows);
    ASSERT_GE(changes.size(), 2u);

    // Compared at once: the change list.
    EXPECT_EQ(walk(pair, [&] { press(window.menuNextRepChangeBtn); }), changes);
    EXPECT_TRUE(pair->left()->rowShown(changes.back()));

    // Compared on selection: nothing selected, "Next" takes the first marked row, passing
    // blank rows; then the tree is walked in its order, blank rows counting.
    window.state().ProgramsOnDemand = true;
    pair->left()->selectionModel()->clear();
    int firstMarked = -1;
    for (size_t i = 0; i < rows.size() && firstMarked < 0; ++i) {
        if (!rows[i].vMode.isEmpty())
            firstMarked = int(i);
    }
    ASSERT_GE(firstMarked, 0);
    press(window.menuNextRepChangeBtn);
    EXPECT_EQ(pair->left()->selectedRow(), firstMarked);
    const std::vector<int> order = compare_app::ui::RowsInTreeOrder(pair->left());
    std::vector<int> expected;
    bool after = false;
    for (int row : order) {
        if (after && (!rows[size_t(row)].vMode.isEmpty() || rows[size_t(row)].BlankLine))
            expected.push_back(row);
        after = after || row == firstMarked;
    }
    EXPECT_EQ(walk(pair, [&] { press(window.menuNextRepChangeBtn); }), expected);
    window.state().ProgramsOnDemand = false;
}

TEST_F(CompareProgramsNavigationTest, ExpandAndCollapseAllWorkOnProgramsAndMenusOnly)
{
    TForm1 window;
    if (!loadPair(window, kUsersLeft, kUsersRight))
        GTEST_SKIP() << "the corpus is not here";
    window.showPage(window.ProgramsTab);
    // Two programs with tasks below them, the second task of the first one changed.
    std::vector<TProgram_Array> rows(5);
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].Level = i == 0 || i == 3 ? 0 : 1;
        rows[i].Program_ID = i < 3 ? 1 : 2;
        rows[i].Display_Text = QStringLiteral("row %1").arg(i);
    }
    rows[2].vMode = QStringLiteral("C");
    rows[0].vMode = QStringLiteral("C");
    window.comparedProjects().programs.LeftProgramRows = rows;
    window.comparedProjects().programs.RightProgramRows = rows;
    ComparedTreePair *programs = programsPair(window);
    const auto expandedRows = [](ComparedTreePair *aPair) {
        int n = 0;
        for (int row : compare_app::ui::RowsInTreeOrder(aPair->left()))
            n += aPair->left()->isExpanded(aPair->left()->indexOfRow(row));
        return n;
    };
    ASSERT_EQ(expandedRows(programs), 0);
    press(window.menubtnExpandAll);
    EXPECT_EQ(expandedRows(programs), 2);
    EXPECT_TRUE(programs->right()->isExpanded(programs->right()->indexOfRow(3)));
    press(window.menubtnCollapseAll);
    EXPECT_EQ(expandedRows(programs), 0);
    // "Next" into a folded program unfolds it to show the changed task.
    window.comparedProjects().changes.RepositoryChanges
        = compare_app::compare::BuildRepositoryChangeRecords(window.comparedProjects());
    programs->left()->selectionModel()->clear();
    press(window.menuNextRepChangeBtn);
    press(window.menuNextRepChangeBtn);
    EXPECT_EQ(programs->left()->selectedRow(), 2);
    EXPECT_TRUE(programs->left()->isExpanded(programs->left()->indexOfRow(0)));
    press(window.menubtnCollapseAll);

    // The menus, folded by the user, unfold again.
    window.showPage(window.MenusTab);
    ComparedTreePair *menus = window.repositoryTrees().pair(rpMenus);
    const int unfolded = expandedRows(menus);
    ASSERT_GT(unfolded, 0);
    press(window.menubtnCollapseAll);
    EXPECT_EQ(expandedRows(menus), 0);
    press(window.menubtnExpandAll);
    EXPECT_EQ(expandedRows(menus), unfolded);

    // On the models page neither changes anything, and the programs stay as they were.
    press(window.menubtnExpandAll);
    window.showPage(window.ModelsTab);
    press(window.menubtnCollapseAll);
    EXPECT_EQ(expandedRows(menus), unfolded);
}

} // namespace

namespace {

class CompareRibbonViewTest : public CompareWindowTest
{
};

TEST_F(CompareRibbonViewTest, BlankRowStyleButtonsKeepAtMostOneDownAndTheTreesFollow)
{
    TForm1 window;
    window.show();
    window.dxRibbon1->setCurrentWidget(window.LayoutMenuTab);
    EXPECT_EQ(window.dxRibbon1->tabText(window.dxRibbon1->indexOf(window.LayoutMenuTab)),
              QStringLiteral("Layout"));
    // The colour commands stand in their captioned group, in their order, all shown.
    const auto *colors
        = window.LayoutMenuTab->findChild<QWidget *>(QStringLiteral("dxBarManager1Bar4"));
    ASSERT_NE(colors, nullptr);
    QStringList captions;
    for (const QLabel *label : colors->findChildren<QLabel *>())
        captions << label->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("Color scheme")));
    QList<QToolButton *> inOrder;
    for (QToolButton *b : colors->findChildren<QToolButton *>())
        inOrder << b;
    std::sort(inOrder.begin(), inOrder.end(),
              [](const QToolButton *a, const QToolButton *b) { return a->x() < b->x(); });
    const QList<QToolButton *> expectedOrder = { window.menuSettings,
                                                 window.menuColorScheme1,
                                                 window.menuColorScheme2,
                                                 window.menuColorScheme3,
                                                 window.menuColorSchemeCustom,
                                                 window.menubtnNoOppositeColor,
                                                 window.menubtnOppositeVerticalLines,
                                                 window.menubtnOppositeFullColor,
                                                 window.menuColorsLegendBtn };
    EXPECT_EQ(inOrder, expectedOrder);
    for (const QToolButton *b : expectedOrder)
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
    const compare_app::views::ui::TreeViewState &view = window.treeLook();
    QToolButton *none = window.menubtnNoOppositeColor;
    QToolButton *lines = window.menubtnOppositeVerticalLines;
    QToolButton *full = window.menubtnOppositeFullColor;
    const struct
    {
        QToolButton *pressed;
        bool none, lines, full;
    } steps[] = {
        { full, false, false, true },
        { none, true, false, false },
        { none, false, false, false }, // the one down goes up: no style at all
        { lines, false, true, false },
    };
    for (const auto &step : steps) {
        QTest::mouseClick(step.pressed, Qt::LeftButton);
        const std::string name = step.pressed->objectName().toStdString();
        EXPECT_EQ(none->isChecked(), step.none) << name;
        EXPECT_EQ(lines->isChecked(), step.lines) << name;
        EXPECT_EQ(full->isChecked(), step.full) << name;
        EXPECT_EQ(view.menubtnNoOppositeColor, step.none) << name;
        EXPECT_EQ(view.menubtnOppositeVerticalLines, step.lines) << name;
        EXPECT_EQ(view.menubtnOppositeFullColor, step.full) << name;
    }
}

} // namespace

namespace {

// The pop-up menu of a programs tree asked for as a person asks for it (the context-menu key or
// button over the tree).
void openProgramsPopUp(platform::VirtualTree *aTree)
{
    const QPoint at(10, 5);
    QContextMenuEvent ask(QContextMenuEvent::Mouse, at, aTree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(aTree->viewport(), &ask);
    QApplication::processEvents();
}

TEST_F(CompareProgramsNavigationTest, ThePopUpMenuNamesTheChosenProgramsSourceFile)
{
    TForm1 window;
    if (!loadPair(window, kUsersLeft, kUsersRight))
        GTEST_SKIP() << "the corpus is not here";
    window.showPage(window.ProgramsTab);
    ComparedTreePair *pair = programsPair(window);
    QStringList located;
    window.LocateFileInFolder = [&located](const QString &aFile) { located << aFile; };
    const compare_app::compare::ProgramComparisonState &programs
        = window.comparedProjects().programs;
    const QString caption = window.LocateProgramFileItem->text();

    // Nothing chosen: no file, the caption as it was.
    openProgramsPopUp(pair->right());
    EXPECT_TRUE(window.FSelectedProgramFile.isEmpty());
    EXPECT_EQ(window.LocateProgramFileItem->text(), caption);
    window.PopupMenu1->close();

    // Each tree names its own project's source of the program chosen: the project files are
    // lowered-version copies whose source folder stays the corpus project's.
    const struct
    {
        ComparedTree *tree;
        const std::vector<TProgram_Array> *rows;
        const char *project;
        int side;
    } trees[] = { { pair->left(), &programs.LeftProgramRows, kUsersLeft, 0 },
                  { pair->right(), &programs.RightProgramRows, kUsersRight, 1 } };
    for (const auto &t : trees) {
        int row = -1;
        for (size_t i = 0; i < t.rows->size() && row < 0; ++i) {
            if ((*t.rows)[i].Program_ID > 0 && !(*t.rows)[i].BlankLine)
                row = int(i);
        }
        ASSERT_GE(row, 0);
        t.tree->setCurrentRow(row);
        openProgramsPopUp(t.tree);
        ASSERT_TRUE(window.PopupMenu1->isVisible()) << t.side;
        EXPECT_EQ(window.FSelectedProjectID, t.side);
        EXPECT_EQ(window.FSelectedProgramID, (*t.rows)[size_t(row)].Program_ID);
        const QString sources = QStringLiteral(VELTRANE_CORPUS_DIR "/compare/")
            + QFileInfo(QLatin1String(t.project)).path() + QStringLiteral("/Source");
        EXPECT_EQ(QFileInfo(window.FSelectedProgramFile).absolutePath(),
                  QFileInfo(sources).absoluteFilePath())
            << t.side;
        EXPECT_EQ(QFileInfo(window.FSelectedProgramFile).fileName(),
                  QStringLiteral("Prg_%1.xml").arg(window.FSelectedProgramISN));
        EXPECT_TRUE(QFileInfo(window.FSelectedProgramFile).isFile())
            << window.FSelectedProgramFile.toStdString();
        EXPECT_EQ(window.LocateProgramFileItem->text(),
                  QStringLiteral("Locate file: ") + window.FSelectedProgramFile);
        // Saved beside the test for a person to look at.
        saveGrab(window.PopupMenu1, QStringLiteral("programs_locate_file_menu_%1.png").arg(t.side));
        // Its click shows that file in its folder.
        located.clear();
        QTest::mouseClick(window.PopupMenu1, Qt::LeftButton, {},
                          window.PopupMenu1->actionGeometry(window.LocateProgramFileItem).center());
        EXPECT_EQ(located, QStringList { window.FSelectedProgramFile }) << t.side;
        window.PopupMenu1->close();
    }

    // A blank row (a program only the other side has) names no file and leaves the caption.
    const QString named = window.LocateProgramFileItem->text();
    for (size_t i = 0; i < programs.RightProgramRows.size(); ++i) {
        if (programs.RightProgramRows[i].BlankLine) {
            pair->right()->setCurrentRow(int(i));
            openProgramsPopUp(pair->right());
            EXPECT_TRUE(window.FSelectedProgramFile.isEmpty());
            EXPECT_EQ(window.LocateProgramFileItem->text(), named);
            located.clear();
            window.Caption1Click();
            EXPECT_TRUE(located.isEmpty());
            window.PopupMenu1->close();
            break;
        }
    }

    // A project whose source folder lacks the program's file: named, but nothing is opened.
    int row = -1;
    for (size_t i = 0; i < programs.LeftProgramRows.size() && row < 0; ++i) {
        if (programs.LeftProgramRows[i].Program_ID > 0 && !programs.LeftProgramRows[i].BlankLine)
            row = int(i);
    }
    QFile project(window.CompareProject1FileName->text());
    ASSERT_TRUE(project.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(project.readAll());
    text.replace(QRegularExpression(QStringLiteral("(<SourceDirectory val=\")[^\"]*(\")")),
                 QStringLiteral("\\1Source\\2"));
    QDir().mkpath(dir.filePath(QStringLiteral("moved/Source")));
    QFile moved(dir.filePath(QStringLiteral("moved/TwoUsers.edp")));
    ASSERT_TRUE(moved.open(QIODevice::WriteOnly));
    moved.write(text.toUtf8());
    moved.close();
    window.CompareProject1FileName->setText(moved.fileName());
    pair->left()->setCurrentRow(row);
    openProgramsPopUp(pair->left());
    EXPECT_EQ(QFileInfo(window.FSelectedProgramFile).absolutePath(),
              QFileInfo(dir.filePath(QStringLiteral("moved/Source"))).absoluteFilePath());
    EXPECT_FALSE(QFileInfo::exists(window.FSelectedProgramFile));
    located.clear();
    QTest::mouseClick(window.PopupMenu1, Qt::LeftButton, {},
                      window.PopupMenu1->actionGeometry(window.LocateProgramFileItem).center());
    EXPECT_TRUE(located.isEmpty());
    window.PopupMenu1->close();

    // Within one project both trees name that project's sources.
    window.rbCompareWithinSameProject->setChecked(true);
    window.CompareSingleProjectFileName->setText(corpusProject(kUsersRight));
    pair->left()->setCurrentRow(row);
    openProgramsPopUp(pair->left());
    EXPECT_EQ(window.FSelectedProjectID, 0);
    EXPECT_EQ(QFileInfo(window.FSelectedProgramFile).absolutePath(),
              QFileInfo(QStringLiteral(VELTRANE_CORPUS_DIR "/compare/")
                        + QFileInfo(QLatin1String(kUsersRight)).path() + QStringLiteral("/Source"))
                  .absoluteFilePath());
    window.PopupMenu1->close();
    window.rbCompare2Projects->setChecked(true);

    // A command-line comparison offers no menu, and the pop-up's handler leaves the caption.
    const QString before = window.LocateProgramFileItem->text();
    compare_app::app::startupState().CommandLineDiffMode = true;
    window.CompareProject1FileName->setText(corpusProject(kUsersLeft));
    openProgramsPopUp(pair->left());
    EXPECT_FALSE(window.PopupMenu1->isVisible());
    window.PopupMenu1Popup(pair->left());
    EXPECT_FALSE(window.FSelectedProgramFile.isEmpty());
    EXPECT_EQ(window.LocateProgramFileItem->text(), before);
}

} // namespace

namespace {

TEST_F(CompareNavigationTest, AShownPageBringsItsFirstChangeIntoTheMiddleOfItsTrees)
{
    TForm1 window;
    if (!loadPair(window, kUsersLeft, kUsersRight))
        GTEST_SKIP() << "the corpus is not here";
    const std::vector<int> changes = changeRowsOf(window, rpMenus);
    ASSERT_FALSE(changes.empty());
    ComparedTreePair *pair = window.repositoryTrees().pair(rpMenus);
    window.showPage(window.MenusTab);
    QTest::qWait(50);
    const QRect shown = pair->left()->viewport()->rect();
    const QRect first = pair->left()->visualRect(pair->left()->indexOfRow(changes.front()));
    ASSERT_TRUE(first.isValid());
    EXPECT_TRUE(shown.contains(first.center())) << first.top() << " of " << shown.height();
    // Not at the top: in the middle, as far as the rows above it allow.
    if (changes.front() > 40)
        EXPECT_GT(first.top(), shown.height() / 4);
    // The partner scrolls with it.
    EXPECT_EQ(pair->right()->verticalScrollBar()->value(),
              pair->left()->verticalScrollBar()->value());
}

} // namespace

namespace {

TEST_F(CompareRibbonViewTest, ArrowsNoControlUsesScrollTheProgramDetailsLeftBoxAlone)
{
    TForm1 window;
    window.show();
    window.showPage(window.ProgramsTab);
    const compare_app::ui::RepositoryPage *page = window.repositoryPage(rpPrograms);
    const auto box = [&](const char *aName) {
        auto *area = new QScrollArea(page->BottomPanel);
        area->setObjectName(QLatin1String(aName));
        auto *content = new QWidget;
        content->setMinimumSize(400, 3000);
        area->setWidget(content);
        page->BottomPanel->layout()->addWidget(area);
        return area;
    };
    QScrollArea *left = box("ProgramLeftScrollBox");
    QScrollArea *right = box("ProgramRightScrollBox");
    page->BottomPanel->show();
    window.showPage(window.ModelsTab);
    window.showPage(window.ProgramsTab);
    window.MenuSynchronizedScrolling->setChecked(true);
    QApplication::setActiveWindow(&window);
    // A control that has no use for the arrows holds the keys.
    auto *holder = new QWidget(page->BottomPanel);
    holder->setFocusPolicy(Qt::StrongFocus);
    page->BottomPanel->layout()->addWidget(holder);
    holder->setFocus();
    const int step = left->verticalScrollBar()->singleStep();
    ASSERT_GT(step, 0);
    QTest::keyClick(holder, Qt::Key_Down);
    QTest::keyClick(holder, Qt::Key_Down);
    EXPECT_EQ(left->verticalScrollBar()->value(), 2 * step);
    QTest::keyClick(holder, Qt::Key_Up);
    EXPECT_EQ(left->verticalScrollBar()->value(), step);
    EXPECT_EQ(right->verticalScrollBar()->value(), 0);
    // Scrolled by hand, the right box follows.
    left->verticalScrollBar()->setValue(5 * step);
    EXPECT_EQ(right->verticalScrollBar()->value(), 5 * step);
}

} // namespace

namespace {

TEST_F(CompareNavigationTest, TheDebugTabShowsMissingCallTargetsAndWritesASnapshot)
{
    TForm1 window;
    if (!loadPair(window, kUsersLeft, kUsersRight))
        GTEST_SKIP() << "the corpus is not here";
    EXPECT_LT(window.dxRibbon1->indexOf(window.DebugMenuTab), 0);
    QTest::keyClick(window.dxRibbon1, Qt::Key_F2, Qt::ControlModifier);
    ASSERT_GE(window.dxRibbon1->indexOf(window.DebugMenuTab), 0);
    window.dxRibbon1->setCurrentWidget(window.DebugMenuTab);

    press(window.dxBarLargeButton281);
    EXPECT_EQ(window.activePage(), window.DebugTab);
    const QStringList lines = window.DebugMemo->toPlainText().split(QLatin1Char('\n'));
    // Per side with missing targets its heading and one "n, " line per number; the command
    // line last.
    QStringList expected;
    const char *const heads[]
        = { "Left Project: Missing Program ISNs: ", "Right Project: Missing Program ISNs: " };
    for (int side = 0; side < 2; ++side) {
        const std::vector<int> missing = compare_app::compare::CollectUnresolvedCallTargets(
            compare_app::model::CompareSide(side));
        if (!missing.empty())
            expected << QLatin1String(heads[side]);
        for (int isn : missing)
            expected << QString::number(isn) + QStringLiteral(", ");
    }
    expected << QCoreApplication::arguments().join(QLatin1Char(' '));
    EXPECT_EQ(lines, expected);
    // The page's text goes to the clipboard whole, replacing what was there.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    press(window.SCButton14);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), window.DebugMemo->toPlainText());

    // The snapshot is written where it says, with each page's changes.
    window.SnapshotFolder = dir.filePath(QStringLiteral("snap"));
    press(window.dxBarLargeButton25);
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(
        messages.shown.back().text.startsWith(QStringLiteral("Snapshot could not be saved to: ")));
    QDir().mkpath(window.SnapshotFolder);
    press(window.dxBarLargeButton25);
    const QString path = QDir(window.SnapshotFolder).filePath(QStringLiteral("snapshot.txt"));
    EXPECT_EQ(messages.shown.back().text,
              QStringLiteral("Snapshot saved to: ") + QDir::toNativeSeparators(path));
    QFile snapshot(path);
    ASSERT_TRUE(snapshot.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(snapshot.readAll());
    EXPECT_TRUE(
        text.contains(QStringLiteral("MenusTab: %1").arg(window.repositoryChangeCount(rpMenus))));
}

} // namespace

namespace {

// Lines of text for a plain tree.
class SqlLinesSource : public platform::TreeSource
{
public:
    explicit SqlLinesSource(int aRows)
        : m_rows(aRows)
    { }
    int rowCount() const override { return m_rows; }
    QString text(int aRow, int) const override { return QStringLiteral("SELECT %1").arg(aRow); }

private:
    int m_rows;
};

TEST_F(CompareRibbonViewTest, TheSqlCommandTreesTakeTheirRowsHeightAndTheHigherOnesHeight)
{
    TForm1 window;
    window.show();
    window.showPage(window.ProgramsTab);
    const compare_app::ui::RepositoryPage *page = window.repositoryPage(rpPrograms);
    page->BottomPanel->show();
    // The code view's own SQL trees carry the names the routine looks for: this test measures
    // trees of its own, so the view goes.
    delete window.ProgramCodeView;
    window.ProgramCodeView = nullptr;
    const struct
    {
        int leftRows;
        int rightRows;
    } cases[] = { { 5, 2 }, { 1, 3 }, { 4, 4 } };
    for (const auto &c : cases) {
        SqlLinesSource leftLines(c.leftRows), rightLines(c.rightRows);
        auto *left = new platform::VirtualTree(page->BottomPanel);
        left->setObjectName(QStringLiteral("CodeView_SQLCommandTV"));
        auto *right = new platform::VirtualTree(page->BottomPanel);
        right->setObjectName(QStringLiteral("CodeView_SQLCommandTV2"));
        for (auto [tree, source] :
             { std::pair { left, &leftLines }, std::pair { right, &rightLines } }) {
            tree->setColumns({ platform::TreeColumn { QStringLiteral("SQL"), 200 } });
            tree->setSource(source);
            tree->refill();
            tree->resize(200, 50);
            page->BottomPanel->layout()->addWidget(tree);
        }
        QApplication::processEvents();
        const int row = left->visualRect(left->indexOfRow(0)).height();
        ASSERT_GT(row, 0);
        const int initialLeft = left->height();
        window.EqualizeSQLCommandTreeHeights();
        const auto expected = [&](int aRows, int aInitial) {
            return aRows >= 2 ? (aRows - 1) * row + 300 : aInitial;
        };
        const int higher = std::max(expected(c.leftRows, initialLeft), expected(c.rightRows, 0));
        EXPECT_EQ(left->height(), higher) << c.leftRows << "/" << c.rightRows;
        EXPECT_EQ(right->height(), higher) << c.leftRows << "/" << c.rightRows;
        delete left;
        delete right;
    }
}

} // namespace

namespace {

TEST_F(CompareNavigationTest, TheViewAndNavigationGroupsComeWithTheRepositoryPages)
{
    TForm1 window;
    window.show();
    for (QWidget *group : window.RepositoryMenuGroups)
        EXPECT_FALSE(group->isVisible()) << group->objectName().toStdString();
    EXPECT_FALSE(window.CompareByISNMenuBtn->isVisible());
    if (!loadPair(window, kUsersLeft, kUsersRight))
        GTEST_SKIP() << "the corpus is not here";
    window.showPage(window.ModelsTab);
    ASSERT_EQ(window.RepositoryMenuGroups.size(), 5);
    for (QWidget *group : window.RepositoryMenuGroups)
        EXPECT_TRUE(group->isVisible()) << group->objectName().toStdString();
    EXPECT_TRUE(window.CompareByISNMenuBtn->isVisible());
    EXPECT_TRUE(window.menuJumpTo->isVisible());
    // The repository steps are usable on a page with changes only.
    const struct
    {
        QWidget *page;
        bool usable;
    } pages[] = {
        { window.ModelsTab, window.repositoryChangeCount(rpModels) > 0 },
        { window.HelpsTab, window.repositoryChangeCount(rpHelps) > 0 },
        { window.MenusTab, window.repositoryChangeCount(rpMenus) > 0 },
        { window.ProjectsSettingsTab, false },
        { window.ModelsTab, true },
        // The overview and About pages list no items: nothing there to step through.
        { window.ComparisonOverviewTab, false },
        { window.ModelsTab, true },
        { window.AboutTab, false },
    };
    ASSERT_TRUE(pages[0].usable);
    ASSERT_FALSE(pages[1].usable);
    for (const auto &p : pages) {
        window.showPage(p.page);
        EXPECT_EQ(window.menuNextRepChangeBtn->isEnabled(), p.usable)
            << p.page->objectName().toStdString();
        EXPECT_EQ(window.menuPrevRepChangeBtn->isEnabled(), p.usable)
            << p.page->objectName().toStdString();
        if (p.page == window.ComparisonOverviewTab)
            saveGrab(&window, "overview_repository_steps.png");
    }
}

} // namespace
