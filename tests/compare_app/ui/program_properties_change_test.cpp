// The properties section of the programs page over two compared corpus projects: the count in
// its caption is the number of rows the section paints in the changed colour, and "Next" brings
// each of them into the visible part of its scroll box, however far down the list it stands.
// The page is grabbed beside the test (programs_properties_change.png) once the changed
// property is shown.
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/program_details.h"
#include "compare_app/side_handles.h"
#include "compare_app/ui/main_window.h"
#include "compare_app/views/ui/code_view.h"
#include "compare_app/views/ui/repository_tree_pair.h"
#include "compare_app/views/ui/tree_look.h"
#include "compare_window_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using compare_app::ui::TForm1;
using compare_app::views::ui::CodeViewTree;

class ProgramPropertiesChangeTest : public CompareWindowTest
{
};

TEST_F(ProgramPropertiesChangeTest, TheCountedChangedPropertyIsPaintedAndBroughtIntoViewByNext)
{
    const QString left = corpusProject(kUsersLeft);
    const QString right = corpusProject(kUsersRight);
    if (left.isEmpty() || right.isEmpty())
        GTEST_SKIP() << "the corpus is not here";
    TForm1 window;
    window.resize(1400, 1000);
    window.show();
    ASSERT_TRUE(loadTwoProjectsNow(window, left, right));
    QTest::mouseClick(window.CompareProgramsMenu, Qt::LeftButton);
    QApplication::processEvents();

    // The main program: its task properties differ in one row far down the list, below what
    // the scroll box first shows (the two versions open the task window differently).
    platform::VirtualTree *programs = window.repositoryTrees().pair(records::rpPrograms)->left();
    const auto &rows = window.comparedProjects().programs.LeftProgramRows;
    int mainRow = -1;
    for (std::size_t i = 0; i < rows.size() && mainRow < 0; ++i) {
        if (rows[i].Program_ID == 1 && rows[i].Task_ID == 0 && !rows[i].BlankLine)
            mainRow = int(i);
    }
    ASSERT_GE(mainRow, 0);
    programs->scrollTo(programs->indexOfRow(mainRow));
    QApplication::processEvents();
    QTest::mouseClick(programs->viewport(), Qt::LeftButton, {},
                      programs->visualRect(programs->indexOfRow(mainRow)).center());
    QApplication::processEvents();

    compare_app::views::ui::ProgramCodeView *view = window.ProgramCodeView;
    ASSERT_TRUE(view->isVisible());
    const QColor changed
        = compare_app::views::ui::ColorOfStored(window.treeLook().colors.ChangedColor);
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        CodeViewTree *tree = view->tree(records::sTaskProps, side_handles::pane(side));
        ASSERT_NE(tree->source(), nullptr);
        std::vector<int> painted;
        for (int row = 0; row < tree->source()->rowCount(); ++row) {
            if (tree->source()->background(row, 1) == changed)
                painted.push_back(row);
        }
        const int counted = compare_app::compare::CountProgramDetailChanges(
            window.programDetails(), side_handles::pane(side), records::sTaskProps);
        EXPECT_EQ(int(painted.size()), counted);
        EXPECT_TRUE(view->caption(records::sTaskProps, side_handles::pane(side))
                        ->text()
                        .contains(QStringLiteral("(%1)").arg(counted)))
            << view->caption(records::sTaskProps, side_handles::pane(side))->text().toStdString();
        ASSERT_EQ(counted, 1);
        EXPECT_EQ(tree->source()->text(painted.front(), 0), QStringLiteral("Open Task Windows"));
    }

    // "Next" walks to the property row and scrolls it into the visible part of the box.
    CodeViewTree *leftTree = view->tree(records::sTaskProps, side_handles::pane(0));
    for (int press = 0; press < 20 && leftTree->selectedRow() < 0; ++press) {
        ASSERT_TRUE(window.menuNextChangeBtn->isEnabled());
        QTest::mouseClick(window.menuNextChangeBtn, Qt::LeftButton);
        QApplication::processEvents();
    }
    ASSERT_GE(leftTree->selectedRow(), 0);
    EXPECT_EQ(leftTree->source()->text(leftTree->selectedRow(), 0),
              QStringLiteral("Open Task Windows"));
    QScrollArea *box = view->scrollBox(side_handles::pane(0));
    const int top
        = view->rowTopInPane(records::sTaskProps, side_handles::pane(0), leftTree->selectedRow())
        - box->verticalScrollBar()->value();
    EXPECT_GE(top, 0);
    EXPECT_LE(top, box->viewport()->height() - 18);
    saveGrab(window.ProgramsTab, "programs_properties_change.png");
}

} // namespace
