// "Load repositories && compare on select" on two versions of a real project whose programs
// stand in another order on each side: a program pressed on one side is compared with its own
// other version (the program with its ISN), which is chosen in the other tree, wherever the
// other tree's selection was; a Ctrl press still pairs two rows picked apart; a program of one
// side only is shown alone. A grab (programs_on_demand_pairing.png) is kept for a person.

#include "compare_app/side_handles.h"
#include "compare_window_fixture.h"

#include "compare_app/app/on_demand_load.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/program_details.h"
#include "compare_app/ui/main_window.h"
#include "compare_app/views/ui/code_view.h"
#include "compare_app/views/ui/repository_tree_pair.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using compare_app::ui::TForm1;
using compare_app::views::ui::ComparedTreePair;
using records::TProgram_Array;

constexpr const char *kReorderedLeft
    = "lucaskup_ESPROSIS-MAGIC-5d05c3d4-vs-659108b9/left/Biblioteca.edp";
constexpr const char *kReorderedRight
    = "lucaskup_ESPROSIS-MAGIC-5d05c3d4-vs-659108b9/right/Biblioteca.edp";

class OnDemandPairingTest : public CompareWindowTest
{
protected:
    bool loadReorderedPairOnDemand(TForm1 &aWindow)
    {
        const QString left = corpusProject(kReorderedLeft);
        const QString right = corpusProject(kReorderedRight);
        if (left.isEmpty() || right.isEmpty())
            return false;
        aWindow.resize(1400, 1000);
        aWindow.show();
        QTest::mouseClick(aWindow.rbCompare2Projects, Qt::LeftButton, {},
                          QPoint(8, aWindow.rbCompare2Projects->height() / 2));
        QTest::mouseClick(aWindow.rbCompareOnDemand, Qt::LeftButton, {},
                          QPoint(8, aWindow.rbCompareOnDemand->height() / 2));
        aWindow.CompareProject1FileName->setText(left);
        aWindow.CompareProject2FileName->setText(right);
        QTest::mouseClick(aWindow.LoadCompareBtn, Qt::LeftButton);
        EXPECT_TRUE(aWindow.state().ProgramsOnDemand);
        aWindow.showPage(aWindow.ProgramsTab);
        QApplication::processEvents();
        return aWindow.state().ProgramsOnDemand;
    }

    static const std::vector<TProgram_Array> &sideRows(const TForm1 &window, int aSide)
    {
        const compare_app::compare::ProgramComparisonState &p = window.comparedProjects().programs;
        return aSide == 0 ? p.LeftProgramRows : p.RightProgramRows;
    }

    static int programRowByISN(const TForm1 &window, int aSide, int aISN)
    {
        const std::vector<TProgram_Array> &rows = sideRows(window, aSide);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].Task_ID == 0 && rows[i].FlowISN == aISN && !rows[i].BlankLine)
                return int(i);
        }
        return -1;
    }

    // The ISN of the program a side's details show; 0 when that side shows nothing.
    static int shownProgramISN(const TForm1 &window, int aSide)
    {
        const compare_app::compare::ProgramDetailSide &shown
            = aSide == 0 ? window.programDetails().Left : window.programDetails().Right;
        if (!shown.Shown)
            return 0;
        for (const TProgram_Array &row : sideRows(window, aSide)) {
            if (row.Task_ID == 0 && row.Program_ID == shown.Program && !row.BlankLine)
                return row.FlowISN;
        }
        return -1;
    }

    static void pressSideRow(ComparedTreePair *aPair, int aSide, int aRow,
                             Qt::KeyboardModifiers aKeys = {})
    {
        platform::VirtualTree *tree = aPair->tree(side_handles::pane(aSide));
        tree->scrollTo(tree->indexOfRow(aRow));
        QApplication::processEvents();
        const QRect rect = tree->visualRect(tree->indexOfRow(aRow));
        ASSERT_TRUE(rect.isValid()) << "row " << aRow;
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, aKeys, rect.center());
        QApplication::processEvents();
        // The trees are filled again after a read, once the press is over.
        QApplication::processEvents();
    }
};

// Programs standing at other rows on the two sides, each pressed on one side with something
// else chosen on the other: the pressed program is compared with the program of its ISN, which
// the other tree now shows chosen.
TEST_F(OnDemandPairingTest, APressedProgramIsComparedWithItsOwnOtherVersion)
{
    TForm1 window;
    if (!loadReorderedPairOnDemand(window))
        GTEST_SKIP() << "the corpus is not here";
    ComparedTreePair *programs = window.repositoryTrees().pair(records::rpPrograms);
    struct Press
    {
        int side;
        int isn;
    };
    // ISNs of programs on both sides, whose rows differ between the sides.
    const Press presses[] = { { 0, 3 }, { 1, 18 }, { 0, 20 }, { 1, 4 }, { 0, 3 } };
    int rowsApart = 0;
    for (const Press &press : presses) {
        SCOPED_TRACE(testing::Message() << "side " << press.side << " ISN " << press.isn);
        const int row = programRowByISN(window, press.side, press.isn);
        const int other = programRowByISN(window, 1 - press.side, press.isn);
        ASSERT_GE(row, 0);
        ASSERT_GE(other, 0);
        rowsApart += row != other ? 1 : 0;
        // Something else is chosen on the other side first.
        const int elsewhere = other == 0 ? 1 : 0;
        programs->tree(side_handles::pane(1 - press.side))->setCurrentRow(elsewhere);
        QApplication::processEvents();
        pressSideRow(programs, press.side, programRowByISN(window, press.side, press.isn));
        EXPECT_EQ(shownProgramISN(window, 0), press.isn);
        EXPECT_EQ(shownProgramISN(window, 1), press.isn);
        EXPECT_EQ(programs->tree(side_handles::pane(1 - press.side))->selectedRow(),
                  programRowByISN(window, 1 - press.side, press.isn));
    }
    EXPECT_GT(rowsApart, 2);
    saveGrab(window.ProgramsTab, QStringLiteral("programs_on_demand_pairing.png"));
}

// A Ctrl press picks one row per side freely: the two rows chosen are compared, whatever their
// programs; a program that only the right side has is shown alone.
TEST_F(OnDemandPairingTest, ACtrlPressPairsFreelyAndAProgramOfOneSideStandsAlone)
{
    TForm1 window;
    if (!loadReorderedPairOnDemand(window))
        GTEST_SKIP() << "the corpus is not here";
    ComparedTreePair *programs = window.repositoryTrees().pair(records::rpPrograms);
    pressSideRow(programs, 0, programRowByISN(window, 0, 3));
    ASSERT_EQ(shownProgramISN(window, 1), 3);
    pressSideRow(programs, 1, programRowByISN(window, 1, 4), Qt::ControlModifier);
    EXPECT_EQ(shownProgramISN(window, 0), 3);
    EXPECT_EQ(shownProgramISN(window, 1), 4);

    // ISN 41 was added on the right.
    ASSERT_LT(programRowByISN(window, 0, 41), 0);
    pressSideRow(programs, 1, programRowByISN(window, 1, 41));
    EXPECT_EQ(shownProgramISN(window, 1), 41);
    EXPECT_EQ(shownProgramISN(window, 0), 0);
    EXPECT_LT(programs->left()->selectedRow(), 0);
}

} // namespace
