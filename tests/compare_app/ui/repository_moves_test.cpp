// What the repository pages show after the ribbon's moves and view commands, driven as a person
// drives them over the TwoUsers corpus pair (read through lowered-version copies, since its
// exports are newer than the versions the program reads): "Next" on the models page shows the
// details of each model it moves to, "Changes only" keeps the shown item chosen in both trees,
// and the repository "Prev"/"Next" are usable only on the pages they walk.

#include "compare_window_fixture.h"

#include "compare_app/compare/repository_details.h"
#include "compare_app/compare/repository_lists.h"
#include "compare_app/ui/main_window.h"
#include "compare_app/views/ui/detail_panes.h"
#include "compare_app/views/ui/repository_tree_pair.h"

#include <QApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using compare_app::ui::TForm1;
using compare_app::views::ui::ComparedTree;
using compare_app::views::ui::ComparedTreePair;
using compare_app::views::ui::DetailPanePair;
using namespace records;

// Everything the details of a page show, side by side: each side's text or content, its
// comment, and its property rows.
struct ShownDetails
{
    QStringList lines;
    bool operator==(const ShownDetails &) const = default;
};

std::ostream &operator<<(std::ostream &aOut, const ShownDetails &aShown)
{
    return aOut << aShown.lines.join(QLatin1Char('\n')).toStdString();
}

class RepositoryMovesTest : public CompareWindowTest
{
protected:
    bool loadUsers(TForm1 &aWindow)
    {
        const QString left = corpusProject(kUsersLeft);
        const QString right = corpusProject(kUsersRight);
        if (left.isEmpty() || right.isEmpty())
            return false;
        aWindow.resize(1400, 1000);
        aWindow.show();
        EXPECT_TRUE(loadTwoProjectsNow(aWindow, left, right));
        // The moves show their row's details through the tree's focus, which only an active
        // window gives; the load's status window took the activation.
        aWindow.activateWindow();
        QApplication::setActiveWindow(&aWindow);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&aWindow));
        QApplication::processEvents();
        return aWindow.state().ProjectsLoaded;
    }

    static void press(QAbstractButton *aButton)
    {
        QTest::mouseClick(aButton, Qt::LeftButton);
        QApplication::processEvents();
    }

    static void pressRow(ComparedTree *aTree, int aRow)
    {
        const QModelIndex index = aTree->indexOfRow(aRow, 1);
        ASSERT_TRUE(index.isValid()) << aRow;
        aTree->scrollTo(index);
        QApplication::processEvents();
        QTest::mouseClick(aTree->viewport(), Qt::LeftButton, {}, aTree->visualRect(index).center());
        QApplication::processEvents();
    }

    static ShownDetails shown(const TForm1 &aWindow, int aRepository)
    {
        ShownDetails s;
        DetailPanePair *panes = aWindow.detailPanes(aRepository);
        ComparedTreePair *properties
            = aWindow.detailTrees(aRepository, compare_app::compare::kPropertiesSection);
        for (int side = 0; side < 2; ++side) {
            const QString prefix = QString::number(side) + QLatin1Char(' ');
            if (!panes->contentShown(side)) {
                s.lines << prefix + QStringLiteral("text: ") + panes->panelBG(side)->text();
                continue;
            }
            if (panes->commentPane(side))
                s.lines << prefix + QStringLiteral("comment: ")
                        + panes->commentPane(side)->comment();
            const ComparedTree *tree = properties ? properties->tree(side) : nullptr;
            for (int row = 0; tree && tree->rows() && row < tree->rows()->listLength(); ++row)
                s.lines << prefix + tree->rows()->text(row, 0) + QStringLiteral(" = ")
                        + tree->rows()->text(row, 1);
        }
        return s;
    }

    // The rows of a left list that count as a change (a mark, or a blank filler row).
    template<class Row> static std::vector<int> changeRows(const std::vector<Row> &aRows)
    {
        std::vector<int> rows;
        for (size_t i = 0; i < aRows.size(); ++i) {
            if (!aRows[i].vMode.isEmpty() || aRows[i].BlankLine)
                rows.push_back(int(i));
        }
        return rows;
    }
};

TEST_F(RepositoryMovesTest, NextOnTheModelsPageShowsEachChangedModelAsAPressOnItsRowDoes)
{
    TForm1 window;
    if (!loadUsers(window))
        GTEST_SKIP() << "the corpus is not here";
    const std::vector<int> changes = changeRows(compare_app::compare::repositoryLists().LeftModels);
    ASSERT_GE(changes.size(), 2u);
    window.showPage(window.ModelsTab);
    ComparedTreePair *pair = window.repositoryTrees().pair(rpModels);
    const ShownDetails empty = shown(window, rpModels);

    // Each move, the first one too, shows what a press on the row it reached shows.
    std::vector<ShownDetails> moved;
    for (int row : changes) {
        SCOPED_TRACE(row);
        press(window.menuNextRepChangeBtn);
        ASSERT_EQ(pair->left()->selectedRow(), row);
        EXPECT_EQ(pair->right()->selectedRow(), row);
        moved.push_back(shown(window, rpModels));
        EXPECT_NE(moved.back(), empty);
        if (moved.size() == 1)
            saveGrab(&window, "moves_models_first_next.png");
    }
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(changes[i]);
        pressRow(pair->left(), changes[i]);
        EXPECT_EQ(shown(window, rpModels), moved[i]);
    }
    // Back again with "Prev" from the last change: the one before it.
    press(window.menuPrevRepChangeBtn);
    EXPECT_EQ(pair->left()->selectedRow(), changes[changes.size() - 2]);
    EXPECT_EQ(shown(window, rpModels), moved[changes.size() - 2]);
}

} // namespace
