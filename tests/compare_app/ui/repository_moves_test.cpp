// What the repository pages show after the ribbon's moves and view commands, driven as a person
// drives them over the TwoUsers corpus pair (read through lowered-version copies, since its
// exports are newer than the versions the program reads): "Next", a jump and a search on the
// models page show the details of each model they reach, "Changes only" keeps the shown item chosen
// in both trees, and the repository "Prev"/"Next" are usable only on the pages they walk.

#include "compare_app/side_handles.h"
#include "compare_window_fixture.h"

#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/program_details.h"
#include "compare_app/compare/repository_details.h"
#include "compare_app/compare/repository_lists.h"
#include "compare_app/compare/repository_search.h"
#include "compare_app/ui/main_window.h"
#include "compare_app/ui/search_windows.h"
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
        aWindow.resize(1400, 1000);
        return loadPairActive(aWindow, kUsersLeft, kUsersRight);
    }

    static void press(QAbstractButton *aButton)
    {
        QTest::mouseClick(aButton, Qt::LeftButton);
        QApplication::processEvents();
    }

    static void pressRow(ComparedTree *aTree, int aRow)
    {
        // Away from the first column, where a folding tree keeps its fold buttons, where there
        // is another.
        QModelIndex index = aTree->indexOfRow(aRow, 1);
        if (!index.isValid())
            index = aTree->indexOfRow(aRow, 0);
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
            if (!panes->contentShown(side_handles::pane(side))) {
                s.lines << prefix + QStringLiteral("text: ")
                        + panes->panelBG(side_handles::pane(side))->text();
                continue;
            }
            if (panes->commentPane(side_handles::pane(side)))
                s.lines << prefix + QStringLiteral("comment: ")
                        + panes->commentPane(side_handles::pane(side))->comment();
            const ComparedTree *tree
                = properties ? properties->tree(side_handles::pane(side)) : nullptr;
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
    const std::vector<int> changes = changeRows(window.comparedProjects().lists.LeftModels);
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

// Ctrl+J on the models page, before any row was pressed, shows the details of the model it
// reaches, as a press on its row does.
TEST_F(RepositoryMovesTest, JumpOnTheModelsPageShowsTheModelItReaches)
{
    TForm1 window;
    if (!loadUsers(window))
        GTEST_SKIP() << "the corpus is not here";
    const std::vector<TCompareModel> &models = window.comparedProjects().lists.LeftModels;
    const std::vector<int> changes = changeRows(models);
    ASSERT_GE(changes.size(), 2u);
    window.showPage(window.ModelsTab);
    ComparedTreePair *pair = window.repositoryTrees().pair(rpModels);
    const ShownDetails empty = shown(window, rpModels);

    // A changed model past the first row, present on the left, with a name no earlier row
    // holds: both the number and the name lead to it alone.
    int wanted = -1;
    for (int row : changes) {
        const TCompareModel &m = models[size_t(row)];
        if (row == 0 || m.BlankLine || m.ID < 1 || m.Name.trimmed().isEmpty())
            continue;
        bool earlier = false;
        for (int before = 0; before < row && !earlier; ++before)
            earlier = compare_app::compare::RowMatchesSearch(window.comparedProjects(), rpModels,
                                                             side_handles::pane(0), before,
                                                             m.Name.trimmed());
        if (!earlier) {
            wanted = row;
            break;
        }
    }
    if (wanted < 0)
        GTEST_SKIP() << "the pair has no such model";
    const TCompareModel &model = models[size_t(wanted)];

    // The jump, typed into its window as a person does.
    pair->left()->setFocus();
    QTest::keyClick(pair->left(), Qt::Key_J, Qt::ControlModifier);
    compare_app::ui::TJumpTo_form *jump = window.jumpWindow();
    ASSERT_TRUE(jump->isVisible());
    QTest::keyClicks(jump->editJumpTo, QString::number(model.ID));
    press(jump->btnOK);
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    ASSERT_EQ(pair->left()->selectedRow(), wanted);
    const ShownDetails jumped = shown(window, rpModels);
    EXPECT_NE(jumped, empty);
    saveGrab(&window, "moves_models_first_jump.png");
    pressRow(pair->left(), wanted);
    EXPECT_EQ(shown(window, rpModels), jumped);
}

// Ctrl+F likewise: the model found shows its details as a press on its row does.
TEST_F(RepositoryMovesTest, SearchOnTheModelsPageShowsTheModelItFinds)
{
    TForm1 window;
    if (!loadUsers(window))
        GTEST_SKIP() << "the corpus is not here";
    const std::vector<TCompareModel> &models = window.comparedProjects().lists.LeftModels;
    window.showPage(window.ModelsTab);
    ComparedTreePair *pair = window.repositoryTrees().pair(rpModels);
    const ShownDetails empty = shown(window, rpModels);

    // A changed model past the first row whose name no earlier row holds.
    int wanted = -1;
    for (int row : changeRows(models)) {
        const QString name = models[size_t(row)].Name.trimmed();
        if (row == 0 || models[size_t(row)].BlankLine || name.isEmpty())
            continue;
        bool earlier = false;
        for (int before = 0; before < row && !earlier; ++before)
            earlier = compare_app::compare::RowMatchesSearch(window.comparedProjects(), rpModels,
                                                             side_handles::pane(0), before, name);
        if (!earlier) {
            wanted = row;
            break;
        }
    }
    if (wanted < 0)
        GTEST_SKIP() << "the pair has no such model";

    pair->left()->setFocus();
    QTest::keyClick(pair->left(), Qt::Key_F, Qt::ControlModifier);
    compare_app::ui::TSearchRepositories_form *search = window.searchWindow();
    ASSERT_TRUE(search->isVisible());
    QTest::keyClicks(search->editSearchText, models[size_t(wanted)].Name.trimmed());
    press(search->SearchBtn);
    search->close();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    ASSERT_EQ(pair->left()->selectedRow(), wanted);
    const ShownDetails found = shown(window, rpModels);
    EXPECT_NE(found, empty);
    saveGrab(&window, "moves_models_first_search.png");
    pressRow(pair->left(), wanted);
    EXPECT_EQ(shown(window, rpModels), found);
}

// Each page's item chosen with the mouse, then "Changes only" pressed: an item still listed
// stays chosen in both trees with its details shown; an item the option leaves out is no longer
// chosen and its details go. Pressed again, the option keeps the chosen item too.
TEST_F(RepositoryMovesTest, ChangesOnlyKeepsTheShownItemChosenOrEmptiesItsDetails)
{
    TForm1 window;
    if (!loadUsers(window))
        GTEST_SKIP() << "the corpus is not here";
    // changed: a row that counts as a change (a mark on either side, or a blank filler
    // row facing an added item); else a row both sides hold alike.
    const struct
    {
        int repository;
        bool changed;
    } cases[] = {
        { rpModels, true }, { rpModels, false }, { rpDataSources, true }, { rpDataSources, false },
        { rpMenus, true },  { rpMenus, false },  { rpCRR, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "repository " << c.repository << " changed " << c.changed);
        window.showPage(window.repositoryPage(c.repository)->Tab);
        QApplication::processEvents();
        ComparedTreePair *pair = window.repositoryTrees().pair(c.repository);
        ComparedTree *left = pair->left();
        ComparedTree *right = pair->right();
        const compare_app::views::ui::ComparedRowsSourceBase *rows = left->rows();
        const compare_app::views::ui::ComparedRowsSourceBase *facing = right->rows();
        window.ClearRepositoryDetails(c.repository);
        const ShownDetails empty = shown(window, c.repository);
        // The first row, changed or not as the case asks, whose press shows details.
        int row = -1;
        ShownDetails pressed;
        for (int i = 0; i < rows->listLength() && row < 0; ++i) {
            const bool change = rows->blankAt(i) || facing->blankAt(i) || !rows->markAt(i).isEmpty()
                || !facing->markAt(i).isEmpty();
            if (change != c.changed)
                continue;
            pressRow(left, i);
            pressed = shown(window, c.repository);
            if (pressed != empty)
                row = i;
        }
        ASSERT_GE(row, 0) << "no such item in the pair";
        // The press chose the row whose details it showed, on both sides, also where showing
        // them first moved the rows under the mouse.
        ASSERT_EQ(left->selectedRow(), row);
        ASSERT_EQ(right->selectedRow(), row);

        press(window.menuChangesOnly);
        ASSERT_TRUE(window.ChangesOnly);
        saveGrab(&window,
                 QStringLiteral("moves_changes_only_%1_%2.png").arg(c.repository).arg(c.changed));
        if (c.changed) {
            EXPECT_TRUE(left->rowShown(row));
            EXPECT_EQ(left->selectedRow(), row);
            EXPECT_EQ(right->selectedRow(), row);
            EXPECT_EQ(left->currentRow(), row);
            EXPECT_TRUE(left->visualRect(left->indexOfRow(row)).isValid());
            EXPECT_EQ(shown(window, c.repository), pressed);
        } else {
            EXPECT_FALSE(left->rowShown(row));
            EXPECT_EQ(left->selectedRow(), -1);
            EXPECT_EQ(right->selectedRow(), -1);
            EXPECT_EQ(shown(window, c.repository), empty);
        }

        press(window.menuChangesOnly);
        ASSERT_FALSE(window.ChangesOnly);
        EXPECT_EQ(left->selectedRow(), c.changed ? row : -1);
        EXPECT_EQ(right->selectedRow(), c.changed ? row : -1);
        EXPECT_EQ(shown(window, c.repository), c.changed ? pressed : empty);
    }
}

// The programs trees fold up when "Changes only" fills them again: the program shown stays
// chosen on both sides, in view, and is compared again from those rows.
TEST_F(RepositoryMovesTest, ChangesOnlyKeepsTheShownProgramChosenInBothProgramsTrees)
{
    TForm1 window;
    if (!loadUsers(window))
        GTEST_SKIP() << "the corpus is not here";
    window.showPage(window.ProgramsTab);
    QApplication::processEvents();
    ComparedTreePair *pair = window.repositoryTrees().pair(rpPrograms);
    const compare_app::compare::ProgramComparisonState &programs
        = window.comparedProjects().programs;
    // The last changed program both sides hold, low in the tree.
    int row = -1;
    for (int i = 0; i < int(programs.LeftProgramRows.size()); ++i) {
        const records::TProgram_Array &l = programs.LeftProgramRows[size_t(i)];
        const records::TProgram_Array &r = programs.RightProgramRows[size_t(i)];
        if (l.Level == 0 && !l.BlankLine && !r.BlankLine && l.vMode == QLatin1String("C"))
            row = i;
    }
    ASSERT_GE(row, 0);
    pressRow(pair->left(), row);
    ASSERT_EQ(pair->left()->selectedRow(), row);
    ASSERT_EQ(pair->right()->selectedRow(), row);
    for (bool on : { true, false }) {
        SCOPED_TRACE(on);
        press(window.menuChangesOnly);
        ASSERT_EQ(window.ChangesOnly, on);
        for (int side : { 0, 1 }) {
            ComparedTree *tree = pair->tree(side_handles::pane(side));
            EXPECT_EQ(tree->selectedRow(), row) << side;
            EXPECT_EQ(tree->currentRow(), row) << side;
            EXPECT_TRUE(
                tree->viewport()->rect().intersects(tree->visualRect(tree->indexOfRow(row))))
                << side;
        }
        EXPECT_EQ(window.LastSelectedItem.Row, row);
        EXPECT_TRUE(window.programDetails().Left.Shown);
        EXPECT_TRUE(window.programDetails().Right.Shown);
        if (on)
            saveGrab(&window, "moves_changes_only_programs.png");
    }
}

} // namespace
