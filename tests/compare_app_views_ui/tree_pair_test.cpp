// The tree pairs over small hand-made compared lists, driven as a person would: the colours a
// cell takes by mark and blank-row style, the press that selects the facing row (and Ctrl that
// does not), scrolling in step, "Changes only", nesting by level and the mirrored folding of
// the menus trees.
#include "blank_row_style.h"
#include "compare_app/side_handles.h"
#include "compare_app/views/ui/repository_tree_pair.h"
#include "fresh_state.h"
#include "store_look.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace compare_app::views::ui;
using platform::CellLook;
using records::RgbColor;

namespace {

// One helper fills rows of several record types. The requires checks depend on Row, so a type
// without Level, ID or Name still compiles and the matching argument is dropped silently; vMode
// and vMode_toShow have no such check and must exist. No colour is set here, so a test that needs
// a line colour writes it afterwards.
template<class Row> Row markedRow(int aID, const char *aName, const char *aMark, int aLevel = 0)
{
    Row row;
    if constexpr (requires { row.Level; })
        row.Level = aLevel;
    if constexpr (requires { row.ID; })
        row.ID = aID;
    if constexpr (requires { row.Name; })
        row.Name = QString::fromUtf8(aName);
    row.vMode = QString::fromUtf8(aMark);
    row.vMode_toShow = row.vMode;
    return row;
}

// A blank filler row of the colour the comparison gives it (that of the row it faces).
template<class Row> Row fillerRow(RgbColor aColor, int aLevel = 0)
{
    Row row;
    if constexpr (requires { row.Level; })
        row.Level = aLevel;
    row.BlankLine = true;
    if constexpr (requires { row.LineBGColor; })
        row.LineBGColor = aColor;
    else
        row.LineBgColor = aColor;
    return row;
}

// A person's double click as the window system delivers it: press, release, double click,
// release at one place.
void doubleClickAt(QWidget *aViewport, QPoint aPoint)
{
    QTest::mousePress(aViewport, Qt::LeftButton, {}, aPoint);
    QTest::mouseRelease(aViewport, Qt::LeftButton, {}, aPoint);
    // The event is built by hand so that it falls between the first release and the second one. It
    // carries both the viewport point and the global point; sendEvent delivers it before returning
    // and takes no ownership, so a stack object is enough.
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(aPoint),
                      aViewport->mapToGlobal(QPointF(aPoint)), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(aViewport, &twice);
    QTest::mouseRelease(aViewport, Qt::LeftButton, {}, aPoint);
}

// The tests bind small lists to a pair, then read its trees or send mouse events to their
// viewports. The pairs are handed the one look held here, and tests change its switches after a
// pair exists; as a fixture member it outlives the pairs local to a test body.
class TreePairTest : public FreshStateTest
{
protected:
    // The look the views paint in, as the window owns and hands it.
    compare_app::views::ui::TreeViewState look = store_look::StoreLook();

    // The pair shown, filled from its bound lists.
    static void show(ComparedTreePair &aPair, QSize aSize = QSize(900, 240))
    {
        // The lists must be bound before this, as fill reads them. The size is set first and
        // pending events are handled last, so that cell rectangles and scroll ranges are settled
        // before a test clicks or scrolls.
        aPair.resize(aSize);
        aPair.fill();
        aPair.show();
        QApplication::processEvents();
    }

    static QPoint cellCentre(const ComparedTree *aTree, int aRow, int aColumn)
    {
        // The point is in viewport coordinates, so clicks must go to the tree's viewport, not to
        // the tree. aRow is an index in the bound list; the row has to be shown and not inside a
        // folded parent, since otherwise it has no rectangle to click.
        return aTree->visualRect(aTree->indexOfRow(aRow, aColumn)).center();
    }

    static CellLook lookOf(const ComparedTree *aTree, int aRow, int aColumn)
    {
        return aTree->treeDelegate()->look(aTree->indexOfRow(aRow, aColumn), false);
    }

    const ChangeColors scheme1 = ColorScheme(1);
};

// Models left: a kept model, a changed one, a filler facing a model added on the right, a model
// deleted on the right; right the mirror image.
struct ModelLists
{
    // The pair reads these vectors through the pointers given to bind, so they must stay alive and
    // in place while the trees use them.
    std::vector<records::TCompareModel> left, right;
    explicit ModelLists(const ChangeColors &aColors)
    {
        using records::TCompareModel;
        // Rows face each other by index, so both lists have four rows: index 2 is a filler against
        // New, index 3 is Old against a filler. A filler gets the colour of the row it faces,
        // added for the left one and deleted for the right one.
        left = { markedRow<TCompareModel>(1, "Kept", ""), markedRow<TCompareModel>(2, "Code", "C"),
                 fillerRow<TCompareModel>(aColors.AddedColor),
                 markedRow<TCompareModel>(4, "Old", "D") };
        right = { markedRow<TCompareModel>(1, "Kept", ""), markedRow<TCompareModel>(2, "Code", "C"),
                  markedRow<TCompareModel>(3, "New", "A"),
                  fillerRow<TCompareModel>(aColors.DeletedColor) };
        left[1].LineBgColor = right[1].LineBgColor = aColors.ChangedColor;
        left[3].LineBgColor = aColors.DeletedColor;
        right[2].LineBgColor = aColors.AddedColor;
    }
};

TEST_F(TreePairTest, RowsShowTheirListsTextsAndBlankRowsShowNothing)
{
    ModelLists lists(scheme1);
    ComparedTreePair pair(TreeKind::Models, look);
    ASSERT_TRUE(pair.bind(&lists.left, &lists.right));
    // A pair shows only the row type of its kind.
    std::vector<records::TCompareHelp> helps;
    EXPECT_FALSE(pair.bind(&helps, &helps));
    show(pair);

    EXPECT_EQ(pair.left()->objectName(), QStringLiteral("ModelsTV1"));
    EXPECT_EQ(pair.right()->objectName(), QStringLiteral("ModelsTV2"));
    ASSERT_EQ(pair.left()->model()->rowCount(), 4);
    ASSERT_EQ(pair.right()->model()->rowCount(), 4);
    const QStringList captions { "#",       "Name",   "Class",      "Attribute",
                                 "Picture", "Folder", "Public Name" };
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_EQ(pair.left()->model()->headerData(i, Qt::Horizontal).toString(), captions[i]);
    EXPECT_EQ(pair.left()->rows()->text(3, 0), QStringLiteral("4"));
    EXPECT_EQ(pair.left()->rows()->text(3, 1), QStringLiteral("Old"));
    EXPECT_EQ(pair.right()->rows()->text(2, 1), QStringLiteral("New"));
    for (int column = 0; column < 7; ++column)
        EXPECT_TRUE(pair.left()->rows()->text(2, column).isEmpty()) << column;
    // The number column is light grey, numbers to the right, as wide as four rows need.
    EXPECT_EQ(pair.left()->columns()[0].background, QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(pair.left()->columns()[0].alignment, Qt::AlignRight);
    EXPECT_EQ(pair.left()->header()->sectionSize(0), 18 + 20);
}

TEST_F(TreePairTest, CellsTakeTheColourOfTheirMarkAndBlankRowsTheStyleChosen)
{
    const QColor grey(0xF0, 0xF0, 0xF0);
    const QColor white(Qt::white);
    const QColor added = ColorOfStored(scheme1.AddedColor);
    ModelLists models(scheme1);
    ComparedTreePair modelPair(TreeKind::Models, look);
    modelPair.bind(&models.left, &models.right);
    show(modelPair);

    // Helps take no mark from the facing row: their filler keeps its own colour.
    const RgbColor ownColour = 0x336699;
    std::vector<records::TCompareHelp> helpsLeft { fillerRow<records::TCompareHelp>(ownColour) };
    std::vector<records::TCompareHelp> helpsRight { markedRow<records::TCompareHelp>(1, "New",
                                                                                     "A") };
    ComparedTreePair helpPair(TreeKind::Helps, look);
    helpPair.bind(&helpsLeft, &helpsRight);
    show(helpPair);

    struct Case
    {
        const char *name;
        const ComparedTree *tree;
        int row;
        int column;
        const char *style; // the blank-row button down; empty: none
        QColor background;
        bool hatched;
    };
    // Row 2 of the left models tree is the filler facing New, marked A, so its base colour is the
    // added one. The style decides what happens to it: full colour covers column 0 as well, no
    // colour leaves grey in column 0 and white elsewhere, vertical lines give white with stripes,
    // and no style colours the other cells but leaves column 0 grey. A real changed row differs:
    // with no style down its number cell is coloured too.
    const Case cases[] = {
        { "full colour paints the number cell too", modelPair.left(), 2, 0,
          "menubtnOppositeFullColor", added, false },
        { "full colour", modelPair.left(), 2, 1, "menubtnOppositeFullColor", added, false },
        { "no colour leaves the number cell", modelPair.left(), 2, 0, "menubtnNoOppositeColor",
          grey, false },
        { "no colour paints white", modelPair.left(), 2, 3, "menubtnNoOppositeColor", white,
          false },
        { "vertical lines stripe every cell", modelPair.left(), 2, 0,
          "menubtnOppositeVerticalLines", white, true },
        { "no style: filled twice in the colour", modelPair.left(), 2, 1, "", added, false },
        { "no style leaves the number cell", modelPair.left(), 2, 0, "", grey, false },
        { "a changed row", modelPair.right(), 1, 4, "", ColorOfStored(scheme1.ChangedColor),
          false },
        { "a changed row's number cell", modelPair.right(), 1, 0, "",
          ColorOfStored(scheme1.ChangedColor), false },
        { "an unmarked row without colour is not filled", modelPair.left(), 0, 1, "", white,
          false },
        { "an unmarked row's number cell keeps its grey", modelPair.left(), 0, 0, "", grey, false },
        { "a help filler keeps its own colour", helpPair.left(), 0, 1, "menubtnOppositeFullColor",
          ColorOfStored(ownColour), false },
        { "a help filler's number cell with no colour style", helpPair.left(), 0, 0,
          "menubtnNoOppositeColor", grey, false },
    };
    for (const Case &c : cases) {
        // The look named here is the fixture's; the local CellLook of the same name hides it from
        // the next line on. Pressing a style replaces the one of the case before, and an empty
        // name leaves no style down, so the cases don't depend on their order.
        PressBlankRowStyle(look, QString::fromLatin1(c.style));
        const CellLook look = lookOf(c.tree, c.row, c.column);
        EXPECT_EQ(look.background, c.background) << c.name;
        EXPECT_EQ(look.hatched, c.hatched) << c.name;
        if (c.hatched) {
            EXPECT_EQ(look.hatch.style(), Qt::VerPattern) << c.name;
            EXPECT_EQ(look.hatch.color(), added) << c.name;
        }
    }
}

TEST_F(TreePairTest, MovedAndChangedRowsAndSchemesTakeTheirOwnColours)
{
    using records::TCompareRight;
    // Neither row is given a line colour, so what the cells show comes from the marks alone: MC
    // has a colour of its own, not that of M or C.
    std::vector<TCompareRight> left { markedRow<TCompareRight>(1, "a", "MC"),
                                      markedRow<TCompareRight>(2, "b", "M") };
    std::vector<TCompareRight> right = left;
    ComparedTreePair pair(TreeKind::Rights, look);
    pair.bind(&left, &right);
    show(pair);
    EXPECT_EQ(lookOf(pair.left(), 0, 1).background, ColorOfStored(scheme1.MovedChangedColor));
    EXPECT_EQ(lookOf(pair.left(), 1, 1).background, ColorOfStored(scheme1.MovedColor));

    // A scheme changes every open tree at its next paint.
    look.applyColorScheme(2);
    EXPECT_EQ(look.colorScheme, 2);
    EXPECT_EQ(lookOf(pair.left(), 0, 1).background, QColor(255, 166, 175));
    EXPECT_EQ(lookOf(pair.left(), 1, 1).background, QColor(156, 240, 0));
}

TEST_F(TreePairTest, ABlankProgramRowIsStripedInEveryCell)
{
    using records::TProgram_Array;
    std::vector<TProgram_Array> left { fillerRow<TProgram_Array>(0) };
    std::vector<TProgram_Array> right { markedRow<TProgram_Array>(0, "", "A") };
    right[0].Display_Text = QStringLiteral("1 New program");
    ComparedTreePair pair(TreeKind::Programs, look);
    pair.bind(&left, &right);
    show(pair);
    // Programs take no mark from the facing row and this filler has no colour of its own:
    // there is nothing to stripe with.
    EXPECT_FALSE(lookOf(pair.left(), 0, 0).hatched);
    // The colour is written straight into the bound vector and is seen without another fill, since
    // the delegate reads the list row at the time of the call.
    left[0].LineBgColor = scheme1.AddedColor;
    const CellLook look = lookOf(pair.left(), 0, 0);
    EXPECT_TRUE(look.hatched);
    EXPECT_EQ(look.hatch.color(), ColorOfStored(scheme1.AddedColor));
    EXPECT_EQ(pair.right()->rows()->text(0, 0), QStringLiteral("1 New program"));
}

TEST_F(TreePairTest, APressSelectsTheFacingRowAndAsksForTheItemOnce)
{
    ModelLists lists(scheme1);
    ComparedTreePair pair(TreeKind::Models, look);
    pair.bind(&lists.left, &lists.right);
    std::vector<std::pair<int, int>> shown;
    pair.setItemHandler([&](compare_app::compare::ProjectSide aSide, int aRow) {
        shown.emplace_back(int(compare_app::compare::sideIndex(aSide)), aRow);
    });
    show(pair);

    // One press has two effects: the pressed tree makes row 3 its current row, and the partner
    // merely selects row 3, keeping its current row at -1. That is why the checks tell currentRow
    // from selectedRow.
    QTest::mouseClick(pair.left()->viewport(), Qt::LeftButton, {}, cellCentre(pair.left(), 3, 1));
    EXPECT_EQ(pair.left()->currentRow(), 3);
    EXPECT_EQ(pair.right()->selectedRow(), 3);
    // The partner's focus does not move.
    EXPECT_EQ(pair.right()->currentRow(), -1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::make_pair(0, 3));

    QTest::mouseClick(pair.right()->viewport(), Qt::LeftButton, {}, cellCentre(pair.right(), 1, 2));
    EXPECT_EQ(pair.left()->selectedRow(), 1);
    // The left tree was pressed on row 3 earlier, yet its chosen row is now 1: chosenRow follows
    // the selection the partner's press made, not the row pressed last in that tree.
    EXPECT_EQ(pair.chosenRow(side_handles::pane(0)), 1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], std::make_pair(1, 1));

    // With "Synchronize moves between projects" off a press changes the pressed tree only.
    look.cbSynchronizeMoves = false;
    // The switch is read at the press, so the open pair obeys it at once. The left tree moves to
    // row 0 while the right one stays on row 1, its own last press.
    QTest::mouseClick(pair.left()->viewport(), Qt::LeftButton, {}, cellCentre(pair.left(), 0, 1));
    EXPECT_EQ(pair.left()->currentRow(), 0);
    EXPECT_EQ(pair.right()->selectedRow(), 1);
}

TEST_F(TreePairTest, CtrlPicksAFreePairOfRows)
{
    using records::TCompareHelp;
    std::vector<TCompareHelp> left, right;
    for (int i = 1; i <= 6; ++i) {
        left.push_back(markedRow<TCompareHelp>(i, "help", ""));
        right.push_back(markedRow<TCompareHelp>(i, "help", ""));
    }
    ComparedTreePair pair(TreeKind::Helps, look);
    pair.bind(&left, &right);
    std::vector<std::pair<int, int>> shown;
    pair.setItemHandler([&](compare_app::compare::ProjectSide aSide, int aRow) {
        shown.emplace_back(int(compare_app::compare::sideIndex(aSide)), aRow);
    });
    show(pair);

    // A plain press first brings both sides to row 1. Then Ctrl moves the left tree alone to row 4
    // and sets PairFromSelections, leaving the free pair 4 and 1.
    QTest::mouseClick(pair.right()->viewport(), Qt::LeftButton, {}, cellCentre(pair.right(), 1, 1));
    ASSERT_EQ(pair.left()->selectedRow(), 1);
    QTest::mouseClick(pair.left()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      cellCentre(pair.left(), 4, 1));
    EXPECT_TRUE(pair.pressFlags().PairFromSelections);
    EXPECT_EQ(pair.left()->currentRow(), 4);
    EXPECT_EQ(pair.right()->selectedRow(), 1);
    // The focus change skipped the details; the click still asks for them.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), std::make_pair(0, 4));

    // The following plain press on the other side leaves the free pair as the user chose it.
    QTest::mouseClick(pair.right()->viewport(), Qt::LeftButton, {}, cellCentre(pair.right(), 2, 1));
    EXPECT_EQ(pair.right()->currentRow(), 2);
    EXPECT_EQ(pair.left()->selectedRow(), 4);
    EXPECT_EQ(pair.chosenRow(side_handles::pane(0)), 4);
    EXPECT_EQ(pair.chosenRow(side_handles::pane(1)), 2);
}

TEST_F(TreePairTest, ACtrlPressOnAModelsTreeShowsNoDetails)
{
    ModelLists lists(scheme1);
    ComparedTreePair pair(TreeKind::Models, look);
    pair.bind(&lists.left, &lists.right);
    int shown = 0;
    pair.setItemHandler([&](compare_app::compare::ProjectSide, int) { ++shown; });
    show(pair);
    // The same Ctrl click on a helps tree does ask for the item, so this rule belongs to the kind
    // of tree. No plain press came before, so the partner has no selected row and stays at -1.
    QTest::mouseClick(pair.left()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      cellCentre(pair.left(), 1, 1));
    EXPECT_EQ(pair.left()->currentRow(), 1);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(pair.right()->selectedRow(), -1);
}

TEST_F(TreePairTest, RightsPropertiesNeverMoveTheirPartner)
{
    std::vector<records::TCompareProperty> left(3), right(3);
    for (int i = 0; i < 3; ++i)
        left[i].PropName_toShow = right[i].PropName_toShow = QStringLiteral("p%1").arg(i);
    // Both pairs in this test are bound to the same lists of the same row type. What differs is
    // the TreeKind alone, so the different answers, -1 here and 2 for ModelProperties, come from
    // the kind's rules.
    ComparedTreePair rights(TreeKind::RightProperties, look);
    rights.bind(&left, &right);
    show(rights);
    QTest::mouseClick(rights.left()->viewport(), Qt::LeftButton, {},
                      cellCentre(rights.left(), 2, 0));
    EXPECT_EQ(rights.left()->currentRow(), 2);
    EXPECT_EQ(rights.right()->selectedRow(), -1);

    ComparedTreePair models(TreeKind::ModelProperties, look);
    models.bind(&left, &right);
    show(models);
    QTest::mouseClick(models.left()->viewport(), Qt::LeftButton, {},
                      cellCentre(models.left(), 2, 0));
    EXPECT_EQ(models.right()->selectedRow(), 2);
}

TEST_F(TreePairTest, RepositoryTreesScrollTogetherOnlyWhileSynchronised)
{
    using records::TCompareRight;
    std::vector<TCompareRight> left, right;
    for (int i = 1; i <= 300; ++i) {
        left.push_back(markedRow<TCompareRight>(i, "right", ""));
        right.push_back(markedRow<TCompareRight>(i, "right", ""));
    }
    ComparedTreePair pair(TreeKind::Rights, look);
    pair.bind(&left, &right);
    show(pair, QSize(500, 150));
    // The scroll values used below must lie inside the range, as a scroll bar clamps a value
    // beyond its maximum; 300 rows in a pair 150 pixels high leave room for 80.
    ASSERT_GT(pair.left()->verticalScrollBar()->maximum(), 100);

    pair.left()->verticalScrollBar()->setValue(80);
    EXPECT_EQ(pair.right()->verticalScrollBar()->value(), 80);
    pair.right()->horizontalScrollBar()->setValue(pair.right()->horizontalScrollBar()->maximum());
    EXPECT_EQ(pair.left()->horizontalScrollBar()->value(),
              pair.right()->horizontalScrollBar()->maximum());
    EXPECT_FALSE(pair.pressFlags().TreeScrollSyncBusy);

    look.SynchronizedScrolling = false;
    pair.left()->verticalScrollBar()->setValue(20);
    EXPECT_EQ(pair.right()->verticalScrollBar()->value(), 80);

    // Property trees never scroll together.
    look.SynchronizedScrolling = true;
    std::vector<records::TCompareProperty> properties(300);
    ComparedTreePair details(TreeKind::ModelProperties, look);
    details.bind(&properties, &properties);
    show(details, QSize(500, 150));
    details.left()->verticalScrollBar()->setValue(60);
    EXPECT_EQ(details.right()->verticalScrollBar()->value(), 0);
}

TEST_F(TreePairTest, ChangesOnlyKeepsMarkedAndBlankRowsWithTheirOwnIndexes)
{
    ModelLists lists(scheme1);
    ComparedTreePair pair(TreeKind::Models, look);
    pair.bind(&lists.left, &lists.right);
    // The filter must be set before show, because fill decides which rows enter the model; later
    // changes of it need another fill, as below.
    look.ShowChangesOnly = true;
    show(pair);
    ComparedTree *left = pair.left();
    // Kept has no mark and is dropped, which leaves list rows 1, 2 and 3. indexOfRow and rowHandle
    // translate between list rows and model positions: list row 0 has no index, model row 0 is
    // list row 1 and model row 1 is the filler at 2.
    ASSERT_EQ(left->model()->rowCount(), 3);
    EXPECT_FALSE(left->indexOfRow(0).isValid());
    EXPECT_EQ(left->rowHandle(left->model()->index(0, 0)), 1);
    EXPECT_EQ(left->rowHandle(left->model()->index(1, 0)), 2);
    // The number column is sized for the whole list.
    EXPECT_EQ(left->header()->sectionSize(0), 18 + 20);

    // A press on a kept row still names its own row on both sides.
    QTest::mouseClick(left->viewport(), Qt::LeftButton, {}, cellCentre(left, 3, 1));
    EXPECT_EQ(left->currentRow(), 3);
    EXPECT_EQ(pair.right()->selectedRow(), 3);

    // Nothing changed: an empty tree with all its columns.
    std::vector<records::TCompareModel> same { markedRow<records::TCompareModel>(1, "a", "") };
    pair.bind(&same, &same);
    pair.fill();
    EXPECT_EQ(left->model()->rowCount(), 0);
    EXPECT_EQ(left->model()->columnCount(), 7);

    look.ShowChangesOnly = false;
    pair.fill();
    EXPECT_EQ(left->model()->rowCount(), 1);
}

TEST_F(TreePairTest, RowsNestByTheLevelsTheyClimb)
{
    using records::TCompareHelp;
    // Levels 0, 1, 3, 2, 1: a row climbs as many steps from the row above as the levels it
    // climbs, whatever the levels of the rows it passes: level 2 after the level-3 row goes to
    // its parent's parent (not under the nearest shallower row), and level 1 after that one
    // climbs past the top.
    std::vector<TCompareHelp> rows {
        markedRow<TCompareHelp>(1, "a", "", 0),  markedRow<TCompareHelp>(2, "b", "", 1),
        markedRow<TCompareHelp>(3, "c", "C", 3), markedRow<TCompareHelp>(4, "d", "", 2),
        markedRow<TCompareHelp>(5, "e", "C", 1), markedRow<TCompareHelp>(6, "f", "", 0)
    };
    ComparedTreePair pair(TreeKind::Helps, look);
    pair.bind(&rows, &rows);
    show(pair);
    ComparedTree *tree = pair.left();
    // Traced: row 1 goes under row 0, and row 2 under row 1 though it jumps two levels. Row 3
    // drops from level 3 to 2, one step up from parent 1, so its parent is 0. Row 4 climbs one
    // more step, from 0 to the top, and row 5 stays there.
    const int expected[] = { -1, 0, 1, 0, -1, -1 };
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(tree->parentRow(row), expected[row]) << row;

    // Filtered, the kept rows nest among themselves; the menus trees list them flat.
    look.ShowChangesOnly = true;
    pair.fill();
    // Just the two rows marked C remain. Row 2 is now first and so stands at the top; row 4 goes
    // from level 3 to 1, two steps up, which also ends at the top.
    EXPECT_EQ(tree->parentRow(4), -1);
    EXPECT_EQ(tree->parentRow(2), -1);

    std::vector<records::TCompareMenu> menus(4);
    const int levels[] = { 0, 1, 2, 1 };
    const char *marks[] = { "", "C", "C", "" };
    for (int i = 0; i < 4; ++i) {
        menus[i].Level = levels[i];
        // The mark is written to vMode and not to vMode_toShow, so it is vMode that the filter
        // goes by.
        menus[i].vMode = QString::fromLatin1(marks[i]);
    }
    ComparedTreePair menuPair(TreeKind::Menus, look);
    menuPair.bind(&menus, &menus);
    show(menuPair);
    EXPECT_EQ(menuPair.left()->model()->rowCount(), 2);
    // Row 2 is deeper than the kept row 1 above it and would nest there in a helps tree; filtered
    // menus stay flat, so its parent is -1. With the filter off the same row goes under row 1, and
    // row 3, one level up again, under row 0.
    EXPECT_EQ(menuPair.left()->parentRow(2), -1);
    look.ShowChangesOnly = false;
    menuPair.fill();
    EXPECT_EQ(menuPair.left()->parentRow(2), 1);
    EXPECT_EQ(menuPair.left()->parentRow(3), 0);
}

TEST_F(TreePairTest, ProgramRowsArePicturedByTaskTypeAndHowTheProjectWasRead)
{
    using records::TProgram_Array;
    struct Case
    {
        const char *taskType;
        int plain; // sources read without their project file
        int imported; // read through the project file
    };
    // For O, B and R the imported picture is the plain number plus 3; C and W have one picture for
    // both readings, and an unknown or empty type has none, shown as -1.
    const Case cases[] = { { "O", 0, 3 }, { "B", 1, 4 },   { "R", 2, 5 }, { "C", 6, 6 },
                           { "W", 7, 7 }, { "X", -1, -1 }, { "", -1, -1 } };
    std::vector<TProgram_Array> left;
    for (const Case &c : cases) {
        left.push_back(markedRow<TProgram_Array>(0, "", ""));
        left.back().TaskType = QLatin1String(c.taskType);
        left.back().Display_Text = QStringLiteral("1 Program");
    }
    // A filler row shows no picture whatever its type says.
    left.push_back(fillerRow<TProgram_Array>(0));
    left.back().TaskType = QStringLiteral("O");
    std::vector<TProgram_Array> right = left;
    ComparedTreePair pair(TreeKind::Programs, look);
    pair.bind(&left, &right);
    show(pair);
    for (const bool imported : { false, true }) {
        look.ProjectFileImport = imported;
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const int expected = imported ? cases[i].imported : cases[i].plain;
            EXPECT_EQ(pair.left()->rows()->imageIndex(int(i), 0), expected)
                << cases[i].taskType << " " << imported;
            EXPECT_EQ(pair.right()->rows()->imageIndex(int(i), 0), expected)
                << cases[i].taskType << " " << imported;
            // Only the name column carries it.
            EXPECT_EQ(pair.left()->rows()->imageIndex(int(i), 1), -1) << cases[i].taskType;
        }
        // The filler was appended after the cases, so its row is the number of cases, 7. Its type
        // O would give 0 or 3 if it were a real row.
        EXPECT_EQ(pair.left()->rows()->imageIndex(int(std::size(cases)), 0), -1);
    }
    // The tree holds a picture for each number it may be asked for.
    const QHash<int, QPixmap> images = ComparedTreeImages();
    for (int image = 0; image <= 7; ++image)
        EXPECT_FALSE(images.value(image).isNull()) << image;
    // and an imported project's task type is told apart from the same type read otherwise.
    for (int image = 0; image <= 2; ++image)
        EXPECT_NE(images.value(image).toImage(), images.value(image + 3).toImage()) << image;
}

TEST_F(TreePairTest, AProgramDecidesForItsTasksUnlessOnTheCommandLine)
{
    using records::TProgram_Array;
    // An unchanged program with a changed task, a changed program, a filler program.
    std::vector<TProgram_Array> rows {
        markedRow<TProgram_Array>(0, "", "", 0),  markedRow<TProgram_Array>(0, "", "C", 1),
        markedRow<TProgram_Array>(0, "", "C", 0), markedRow<TProgram_Array>(0, "", "", 1),
        fillerRow<TProgram_Array>(0, 0),          markedRow<TProgram_Array>(0, "", "", 1)
    };
    ComparedTreePair pair(TreeKind::Programs, look);
    pair.bind(&rows, &rows);
    look.ShowChangesOnly = true;
    show(pair);
    // Rows 0, 2 and 4 are programs, the others their tasks. Program 0 is unmarked, so it hides
    // along with its changed task 1; program 2 is changed and keeps its unmarked task 3; the
    // filler 4 counts as a change and keeps task 5.
    const bool shown[] = { false, false, true, true, true, true };
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(pair.left()->rowShown(row), shown[row]) << row;
    EXPECT_EQ(pair.left()->parentRow(3), 2);

    look.CommandLineDiffMode = true;
    // The filter is still on, yet in command-line mode all six rows come back, including program 0
    // and its task. The new fill applies the mode to the open pair.
    pair.fill();
    for (int row = 0; row < 6; ++row)
        EXPECT_TRUE(pair.left()->rowShown(row)) << row;
}

TEST_F(TreePairTest, FilteredProjectPropertiesKeepTheirHeaders)
{
    using records::TCompareProjectProperty;
    std::vector<TCompareProjectProperty> rows(4);
    // A header, two properties under it of which just the second is marked, and a second header
    // with nothing below. The unmarked property is hidden; headers are kept without a mark, even
    // one with no property under it, as the check on row 3 shows.
    rows[0].IsHeaderLine = true;
    rows[0].PropertyName = QStringLiteral("General");
    rows[1].Level = rows[2].Level = 1;
    rows[2].vMode = QStringLiteral("C");
    rows[2].PropertyName = QStringLiteral("Name");
    rows[2].PropertyValue = QStringLiteral("Two");
    rows[3].IsHeaderLine = true;
    ComparedTreePair pair(TreeKind::ProjProps, look);
    pair.bind(&rows, &rows);
    look.ShowChangesOnly = true;
    show(pair);
    EXPECT_FALSE(pair.left()->rowShown(1));
    EXPECT_EQ(pair.left()->parentRow(2), 0);
    EXPECT_TRUE(pair.left()->rowShown(3));
    EXPECT_TRUE(pair.left()->rows()->bold(0, 0));
    EXPECT_EQ(pair.left()->rows()->text(2, 1), QStringLiteral("Two"));
    EXPECT_TRUE(pair.left()->isExpanded(pair.left()->indexOfRow(0)));
}

TEST_F(TreePairTest, MenusFoldTogetherOnceTheirTabWasShown)
{
    std::vector<records::TCompareMenu> menus(5);
    const int levels[] = { 0, 1, 2, 1, 0 };
    for (int i = 0; i < 5; ++i)
        menus[i].Level = levels[i];
    ComparedTreePair pair(TreeKind::Menus, look);
    pair.bind(&menus, &menus);
    show(pair);
    ComparedTree *left = pair.left();
    ComparedTree *right = pair.right();
    ASSERT_TRUE(right->isExpanded(right->indexOfRow(0)));

    // Before the tab was shown only the press is marked as handled.
    left->collapse(left->indexOfRow(1));
    EXPECT_TRUE(pair.pressFlags().SkipNextTreeClick);
    EXPECT_TRUE(right->isExpanded(right->indexOfRow(1)));

    look.MenusTabShown = true;
    left->collapse(left->indexOfRow(0));
    EXPECT_FALSE(right->isExpanded(right->indexOfRow(0)));
    right->expand(right->indexOfRow(0));
    EXPECT_TRUE(left->isExpanded(left->indexOfRow(0)));

    // Not while expand-all or collapse-all runs.
    pair.pressFlags().TreeExpandBusy = true;
    // TreeExpandBusy is set by hand to stand for a running expand-all. The left row folds while
    // the right one stays open, so the two trees are out of step when the flag is cleared; the
    // calls below bring them together again.
    left->collapse(left->indexOfRow(0));
    EXPECT_TRUE(right->isExpanded(right->indexOfRow(0)));
    pair.pressFlags().TreeExpandBusy = false;

    // The program's own folding is told apart and reaches every shown tree: it marks no press
    // as handled, so the click that follows still opens its row.
    pair.pressFlags().SkipNextTreeClick = false;
    // SkipNextTreeClick was cleared just before because the folds above had set it; otherwise the
    // check after this call could not show whether the program's own folding sets it.
    FullCollapseTrees({ left, right });
    EXPECT_FALSE(right->isExpanded(right->indexOfRow(0)));
    EXPECT_FALSE(pair.pressFlags().SkipNextTreeClick);
    FullExpandTrees({ left, right });
    EXPECT_TRUE(left->isExpanded(left->indexOfRow(0)));
    // Row 1 is checked to see that nested rows open too, not just the top ones. The busy flag must
    // be off again afterwards, or later folds by the user would not be mirrored.
    EXPECT_TRUE(right->isExpanded(right->indexOfRow(1)));
    EXPECT_FALSE(IsTreeExpandedByProgram(left));
    EXPECT_FALSE(pair.pressFlags().SkipNextTreeClick);
    EXPECT_FALSE(pair.pressFlags().TreeExpandBusy);
}

TEST_F(TreePairTest, ADetailElementOpensOnlyWhenBothSidesHoldIt)
{
    using records::TColumn;
    std::vector<TColumn> left(3), right(3);
    for (int i = 0; i < 3; ++i) {
        left[i].ColumnID = right[i].ColumnID = i + 1;
        left[i].IndexToData = right[i].IndexToData = i;
    }
    // Row 0 is whole on both sides. Row 1 faces a blank row on the right, and row 2 has no data
    // behind it on the left, marked by the index -1. Just row 0 may open, whichever side the
    // element is missing from.
    right[1].BlankLine = true;
    left[2].IndexToData = -1;
    left[0].HasChangedProperties = true;
    ComparedTreePair pair(TreeKind::DataSourceColumns, look);
    pair.bind(&left, &right);
    std::vector<int> opened;
    pair.setOpenHandler([&](int aRow) { opened.push_back(aRow); });
    show(pair);
    for (int row = 0; row < 3; ++row)
        doubleClickAt(pair.left()->viewport(), cellCentre(pair.left(), row, 2));
    EXPECT_EQ(opened, std::vector<int> { 0 });
    // The changed-details picture stands in column 1 only.
    EXPECT_EQ(pair.left()->rows()->imageIndex(0, 1), ChangedDetailsImage);
    EXPECT_EQ(pair.left()->rows()->imageIndex(0, 2), -1);
    EXPECT_EQ(pair.right()->rows()->imageIndex(0, 1), -1);
}

TEST_F(TreePairTest, RelationshipsAreSeenFromTheDataSourceShown)
{
    using records::TCompareRelationship;
    std::vector<TCompareRelationship> rows(3);
    rows[2].ID = 40;
    rows[2].TableID = 5;
    rows[2].SourceTableID = 7;
    rows[2].ReferencedTableID = 5;
    rows[2].RelType = 1;
    rows[0].TableID = rows[0].SourceTableID = 5;
    rows[0].RelType = 1;
    ComparedTreePair pair(TreeKind::DataSourceRelationships, look);
    pair.bind(&rows, &rows);
    show(pair);
    EXPECT_EQ(pair.left()->rows()->text(2, 0), QStringLiteral("3"));
    // Both rows are type 1 seen from table 5. In row 0 table 5 is the source, giving 1:N; in row 2
    // the source is 7 and table 5 is the referenced one, so the text is turned round to N:1.
    EXPECT_EQ(pair.left()->rows()->text(2, 3), QStringLiteral("N:1"));
    EXPECT_EQ(pair.left()->rows()->text(0, 3), QStringLiteral("1:N"));

    struct TypeCase
    {
        int type;
        const char *direction0;
        const char *direction1;
    };
    // The second argument is 0 for the relation as stored and 1 when it is seen from the other
    // end. Types 1 and 4 swap their text, 2 and 3 read the same both ways, and numbers outside 1
    // to 4, such as 0 and 5, give an empty text.
    const TypeCase types[] = { { 1, "1:N", "N:1" }, { 2, "1:1", "1:1" }, { 3, "N:N", "N:N" },
                               { 4, "N:1", "1:N" }, { 0, "", "" },       { 5, "", "" } };
    for (const TypeCase &t : types) {
        EXPECT_EQ(RelationshipTypeText(t.type, 0), QLatin1String(t.direction0)) << t.type;
        EXPECT_EQ(RelationshipTypeText(t.type, 1), QLatin1String(t.direction1)) << t.type;
    }
}

TEST_F(TreePairTest, AHelpWithoutNumberShowsAnEmptyNumberCell)
{
    using records::TCompareHelp;
    using records::TCompareModel;
    std::vector<TCompareHelp> helps { markedRow<TCompareHelp>(0, "h", "") };
    std::vector<TCompareModel> models { markedRow<TCompareModel>(0, "m", "") };
    ComparedTreePair helpPair(TreeKind::Helps, look);
    helpPair.bind(&helps, &helps);
    ComparedTreePair modelPair(TreeKind::Models, look);
    modelPair.bind(&models, &models);
    // The text is read from the bound lists directly, so neither pair is filled or shown. Helps
    // treat ID 0 as no number, while models print it.
    EXPECT_TRUE(helpPair.left()->rows()->text(0, 0).isEmpty());
    EXPECT_EQ(modelPair.left()->rows()->text(0, 0), QStringLiteral("0"));
}

} // namespace
