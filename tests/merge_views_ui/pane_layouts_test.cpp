// How a section's four panes share their page and how a row selected in one pane is selected in
// the others: the panel sizes of the three layouts for a page size, the single pane of a
// section with nothing to merge and of a task that comes whole from one side, and the rows the
// partner panes select after clicks, keys and a click below the rows.
#include "fresh_state.h"
#include "merge/merge_store.h"
#include "merge_views/ui/pane_layouts.h"
#include "merge_views/ui/section_panes.h"
#include "platform/ui/virtual_tree.h"

#include <QApplication>
#include <QSplitter>
#include <QTest>

#include <pugixml.hpp>

#include <gtest/gtest.h>

using namespace merge;
using namespace merge_views::ui;
using namespace records;

namespace {

MrgLines layoutLinesOf(std::vector<TMrgCommon> aRows)
{
    MrgLines result;
    result.rows() = std::move(aRows);
    return result;
}

TMrgCommon namedModel(int aId, const QString &aName, TChangeSide aSide = csNone)
{
    TMrgCommon l;
    l.Model().edit().ID = aId;
    l.Model().edit().Name = aName;
    l.ChangeSide = aSide;
    return l;
}

std::vector<TMrgCommon> models(int aCount)
{
    std::vector<TMrgCommon> rows;
    for (int i = 0; i < aCount; ++i)
        rows.push_back(namedModel(i + 1, QStringLiteral("Model %1").arg(i + 1)));
    return rows;
}

// The models section in the working set: aCount rows on every side but the source branch,
// which has aLeftCount.
void workingModels(int aCount, int aLeftCount)
{
    MrgPointers pointers;
    pointers.rows().resize(std::size_t(aCount));
    StoreSectionWorkingArrays(sModels, layoutLinesOf(models(aLeftCount)),
                              layoutLinesOf(models(aCount)), pointers,
                              layoutLinesOf(models(aCount)), layoutLinesOf(models(aCount)));
}

merge::SectionSet setOf(std::initializer_list<TSection> aSections)
{
    merge::SectionSet set;
    for (TSection s : aSections)
        set.set(std::size_t(s));
    return set;
}

TMrgCommon taskLine(int aLeftISN, int aRightISN, int aBaseISN, TMrgTakeLine aTake = tlNone,
                    bool aLeftBlank = false)
{
    TMrgCommon l;
    l.TaskSides().edit().Task_ISN_Left = aLeftISN;
    l.TaskSides().edit().Task_ISN_Right = aRightISN;
    l.TaskSides().edit().Task_ISN_Base = aBaseISN;
    l.TaskSides().edit().Task_BlankLines_Left = aLeftBlank;
    l.TakeLine = aTake;
    return l;
}

void clickRow(platform::VirtualTree *aTree, int aRow)
{
    const QRect cell = aTree->visualRect(aTree->indexOfRow(aRow, 1));
    ASSERT_TRUE(cell.isValid()) << "row " << aRow << " is not shown";
    QTest::mouseClick(aTree->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QApplication::processEvents();
}

int selectedRow(platform::VirtualTree *aTree)
{
    const QModelIndexList rows = aTree->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : aTree->rowHandle(rows.front());
}

class PaneLayoutsTest : public FreshStateTest
{
};

} // namespace

TEST_F(PaneLayoutsTest, LayoutsGiveThePanelSizesOfThePage)
{
    struct Case
    {
        PaneLayout layout;
        int width, height;
        PanelSizes expected;
    };
    const Case cases[] = {
        // Halves and thirds round toward zero.
        { PaneLayout::Split, 1001, 601, { 500, 0, 0, 300 } },
        { PaneLayout::Vertical, 1001, 601, { 333, 0, 333, 0 } },
        { PaneLayout::SplitWithAncestor, 1001, 601, { 333, 333, 0, 300 } },
        { PaneLayout::Split, 1, 1, { 0, 0, 0, 0 } },
        { PaneLayout::None, 1001, 601, { 0, 0, 0, 0 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.layout));
        SCOPED_TRACE(c.width);
        const PanelSizes s = LayoutPanelSizes(c.layout, c.width, c.height);
        EXPECT_EQ(s.leftWidth, c.expected.leftWidth);
        EXPECT_EQ(s.baseWidth, c.expected.baseWidth);
        EXPECT_EQ(s.resultWidth, c.expected.resultWidth);
        EXPECT_EQ(s.resultHeight, c.expected.resultHeight);
    }
}

TEST_F(PaneLayoutsTest, ThePanesTakeTheSizesOfTheirLayoutAndKeepThemOnResize)
{
    workingModels(4, 4);
    merge_views::ui::SectionPanes panes(sModels);
    panes.fill(0, 0);
    panes.resize(1001, 601);
    panes.show();
    QApplication::processEvents();
    // Until the window arranges the panes, a resize leaves them as the page made them.
    const int before = panes.panel(msLeft)->width();
    panes.resize(1201, 601);
    QApplication::processEvents();
    EXPECT_EQ(panes.paneLayout(), PaneLayout::None);
    EXPECT_TRUE(panes.panel(msBase)->isVisible());
    EXPECT_NE(panes.panel(msLeft)->width(), before) << "the page's own layout follows the width";
    panes.resize(1001, 601);
    QApplication::processEvents();
    const int pageWidth = panes.resultSplitter()->width();
    const int pageHeight = panes.resultSplitter()->height();
    ASSERT_EQ(pageWidth, 1001);

    struct Case
    {
        PaneLayout layout;
        bool baseShown;
        // The Result in the top row (vertical) or below it.
        bool resultInRow;
    };
    const Case cases[] = {
        { PaneLayout::Split, false, false },
        { PaneLayout::Vertical, false, true },
        { PaneLayout::SplitWithAncestor, true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.layout));
        panes.arrange(c.layout);
        QApplication::processEvents();
        const PanelSizes sizes = LayoutPanelSizes(c.layout, pageWidth, pageHeight);
        EXPECT_EQ(panes.panel(msLeft)->width(), sizes.leftWidth);
        EXPECT_EQ(panes.panel(msBase)->isVisible(), c.baseShown);
        EXPECT_TRUE(panes.panel(msRight)->isVisible());
        EXPECT_TRUE(panes.panel(msResult)->isVisible());
        QWidget *left = panes.panel(msLeft);
        QWidget *right = panes.panel(msRight);
        QWidget *result = panes.panel(msResult);
        if (c.resultInRow) {
            // Source, Result, target from left to right, on one line.
            EXPECT_EQ(result->width(), sizes.resultWidth);
            EXPECT_LT(left->x(), result->x());
            EXPECT_LT(result->x(), right->x());
            EXPECT_EQ(result->mapTo(&panes, QPoint()).y(), left->mapTo(&panes, QPoint()).y());
        } else {
            EXPECT_EQ(result->height(), sizes.resultHeight);
            EXPECT_GT(result->mapTo(&panes, QPoint()).y(), left->mapTo(&panes, QPoint()).y());
            // A splitter 3 pixels high between the row and the Result.
            EXPECT_EQ(panes.resultSplitter()->handleWidth(), ResultSplitterHeight);
            EXPECT_EQ(result->mapTo(&panes, QPoint()).y()
                          - (left->mapTo(&panes, QPoint()).y() + left->height()),
                      ResultSplitterHeight);
        }
        if (c.baseShown) {
            QWidget *base = panes.panel(msBase);
            EXPECT_EQ(base->width(), sizes.baseWidth);
            EXPECT_LT(left->x(), base->x());
            EXPECT_LT(base->x(), right->x());
        }
        // The row ends with the target branch's panel at the page's right edge.
        EXPECT_EQ(right->mapTo(&panes, QPoint()).x() + right->width(), pageWidth);

        // A resize gives the sizes of the new width (a drag of a splitter lasts until then).
        panes.resize(700, 500);
        QApplication::processEvents();
        EXPECT_EQ(panes.panel(msLeft)->width(),
                  LayoutPanelSizes(c.layout, 700, panes.resultSplitter()->height()).leftWidth);
        panes.resize(1001, 601);
        QApplication::processEvents();
    }

    // One pane fills the page; going back to a layout shows them all again.
    panes.arrange(PaneLayout::Vertical, msRight);
    QApplication::processEvents();
    EXPECT_TRUE(panes.panel(msRight)->isVisible());
    EXPECT_FALSE(panes.panel(msLeft)->isVisible());
    EXPECT_FALSE(panes.panel(msBase)->isVisible());
    EXPECT_FALSE(panes.panel(msResult)->isVisible());
    EXPECT_EQ(panes.panel(msRight)->width(), pageWidth);
    EXPECT_EQ(panes.panel(msRight)->height(), pageHeight);
    panes.arrange(PaneLayout::Split);
    QApplication::processEvents();
    EXPECT_TRUE(panes.panel(msLeft)->isVisible());
    EXPECT_TRUE(panes.panel(msResult)->isVisible());
    EXPECT_EQ(panes.panel(msLeft)->width(), 500);
}

TEST_F(PaneLayoutsTest, ASectionWithNothingToMergeShowsOnePane)
{
    struct Case
    {
        const char *name;
        TSection section;
        merge::SectionSet conflicts;
        merge::SectionSet changes;
        bool wholeSide;
        bool single;
    };
    const Case cases[] = {
        { "logic unchanged", sLogic, {}, setOf({ sForms }), false, true },
        { "logic with a conflict", sLogic, setOf({ sLogic }), {}, false, false },
        { "logic with a change", sLogic, {}, setOf({ sLogic }), false, false },
        { "a task taken whole from one side", sLogic, setOf({ sLogic }), {}, true, true },
        { "the data sources, unchanged", sDataSources, {}, {}, false, false },
        { "forms, a form's items changed", sForms, {}, setOf({ sFormItems }), false, false },
        // A conflict in the forms list must not hide behind the ancestor's pane.
        { "forms, the forms list in conflict", sForms, setOf({ sForms }), {}, false, false },
        { "form items, another form detail changed",
          sFormItems,
          {},
          setOf({ sFormTags }),
          false,
          false },
        { "a data source's columns, its indexes changed",
          sDataSourcesColumns,
          {},
          setOf({ sDataSourcesIndexes }),
          false,
          false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShowSinglePane(c.section, c.wholeSide, c.conflicts, c.changes), c.single);
    }
    // Whatever is left to merge, these never show one pane.
    for (TSection s : { sMenuProperties, sCompItems, sDataSourcesColumns })
        EXPECT_EQ(SinglePaneSideOf(s, 0, {}, {}), msNone) << int(s);
    EXPECT_EQ(SinglePaneSideOf(sLogic, 0, {}, {}), msBase);
    EXPECT_EQ(SinglePaneSideOf(sLogic, 0, setOf({ sLogic }), {}), msNone);
}

TEST_F(PaneLayoutsTest, ATaskOnOneSideOrTakenWholeShowsThatSidesPane)
{
    struct Case
    {
        const char *name;
        TMrgCommon line;
        TMrgSide side;
    };
    const Case cases[] = {
        { "only on the target branch", taskLine(0, 7, 0), msRight },
        { "only on the source branch", taskLine(7, 0, 0), msLeft },
        { "only in the ancestor", taskLine(0, 0, 7), msBase },
        { "taken from the source branch", taskLine(7, 7, 7, tlLeft), msLeft },
        { "taken from the source branch's filler", taskLine(0, 7, 7, tlLeft, true), msBase },
        { "on every side", taskLine(7, 7, 7), msNone },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mergeState().TaskList = layoutLinesOf({ taskLine(0, 0, 0), c.line });
        // Conflicts or not, every section of such a task shows the one pane.
        EXPECT_EQ(SinglePaneSideOf(sLogic, 1, setOf({ sLogic }), {}), c.side);
        EXPECT_EQ(IsTaskRowWholeSide(1), c.side != msNone);
    }
    // The program level is never a whole-side task; a row beyond the list neither.
    mergeState().TaskList = layoutLinesOf({ taskLine(0, 0, 0) });
    EXPECT_FALSE(IsTaskRowWholeSide(0));
    EXPECT_FALSE(IsTaskRowWholeSide(5));
    EXPECT_EQ(TaskRowSourceSide(5), msNone);
}

TEST_F(PaneLayoutsTest, AnArgumentListWithNothingToMergeShowsTheSideThatHasIt)
{
    pugi::xml_document doc;
    const pugi::xml_node node = doc.append_child("Argument");
    TMrgCommon withNode;
    withNode.XMLNode = node;
    const TMrgCommon without;
    struct Case
    {
        const char *name;
        bool left, right, base;
        TMrgSide side;
    };
    const Case cases[] = {
        { "only the target's lines hold nodes", false, true, false, msRight },
        { "only the source's lines hold nodes", true, false, false, msLeft },
        { "the ancestor's lines hold nodes", true, true, true, msBase },
        { "no side holds a node", false, false, false, msRight },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MrgPointers pointers;
        pointers.rows().resize(1);
        StoreSectionWorkingArrays(sArguments, layoutLinesOf({ c.left ? withNode : without }),
                                  layoutLinesOf({ c.right ? withNode : without }), pointers,
                                  layoutLinesOf({ without }),
                                  layoutLinesOf({ c.base ? withNode : without }));
        EXPECT_EQ(ArgumentsSingleSide(), c.side);
        EXPECT_EQ(SinglePaneSideOf(sArguments, 0, {}, {}), c.side);
    }
}

TEST_F(PaneLayoutsTest, ARowSelectedInOnePaneIsSelectedInItsPartners)
{
    workingModels(8, 8);
    merge_views::ui::SectionPanes panes(sModels);
    panes.fill(0, 0);
    panes.resize(1200, 500);
    panes.arrange(PaneLayout::SplitWithAncestor);
    panes.show();
    QApplication::processEvents();
    std::vector<std::pair<TMrgSide, int>> reported;
    panes.RowSelected = [&](TMrgSide aSide, int aLine) { reported.emplace_back(aSide, aLine); };

    clickRow(panes.paneTree(msBase), 5);
    for (TMrgSide side : { msLeft, msRight, msBase, msResult })
        EXPECT_EQ(selectedRow(panes.paneTree(side)), 5) << int(side);
    // One click, one report, from the pane clicked.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], std::make_pair(msBase, 5));
    // The same row again is no new selection.
    clickRow(panes.paneTree(msBase), 5);
    EXPECT_EQ(reported.size(), 1u);

    // A key moves the selection of every pane and reports once.
    QTest::keyClick(panes.paneTree(msBase), Qt::Key_Down);
    QApplication::processEvents();
    for (TMrgSide side : { msLeft, msRight, msBase, msResult })
        EXPECT_EQ(selectedRow(panes.paneTree(side)), 6) << int(side);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[1], std::make_pair(msBase, 6));

    // A click below the last row selects nothing new and reports nothing ...
    platform::VirtualTree *right = panes.paneTree(msRight);
    const QRect last = right->visualRect(right->indexOfRow(7, 1));
    ASSERT_LT(last.bottom() + 20, right->viewport()->height());
    QTest::mouseClick(right->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(last.center().x(), last.bottom() + 20));
    QApplication::processEvents();
    EXPECT_EQ(reported.size(), 2u);
    for (TMrgSide side : { msLeft, msBase, msResult })
        EXPECT_EQ(selectedRow(panes.paneTree(side)), 6) << int(side);
    // ... and leaves nothing held: the next click in another pane moves every pane.
    clickRow(panes.paneTree(msResult), 2);
    for (TMrgSide side : { msLeft, msRight, msBase, msResult })
        EXPECT_EQ(selectedRow(panes.paneTree(side)), 2) << int(side);
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_EQ(reported[2], std::make_pair(msResult, 2));
}

TEST_F(PaneLayoutsTest, APartnerWithoutTheRowKeepsItsSelection)
{
    // The source branch's pane has three rows, the others eight.
    workingModels(8, 3);
    merge_views::ui::SectionPanes panes(sModels);
    panes.fill(0, 0);
    panes.resize(1200, 500);
    panes.arrange(PaneLayout::SplitWithAncestor);
    panes.show();
    QApplication::processEvents();
    clickRow(panes.paneTree(msBase), 1);
    EXPECT_EQ(selectedRow(panes.paneTree(msLeft)), 1);
    clickRow(panes.paneTree(msBase), 5);
    EXPECT_EQ(selectedRow(panes.paneTree(msLeft)), 1);
    EXPECT_EQ(selectedRow(panes.paneTree(msRight)), 5);
    EXPECT_EQ(selectedRow(panes.paneTree(msResult)), 5);
}

TEST_F(PaneLayoutsTest, ADoubleClickOnAPaneRowNamesTheLine)
{
    workingModels(4, 4);
    merge_views::ui::SectionPanes panes(sModels);
    panes.fill(0, 0);
    panes.resize(1000, 400);
    panes.show();
    QApplication::processEvents();
    std::vector<std::pair<TMrgSide, int>> opened;
    panes.RowDoubleClicked = [&](TMrgSide aSide, int aLine) { opened.emplace_back(aSide, aLine); };
    platform::VirtualTree *result = panes.paneTree(msResult);
    const QPoint at = result->visualRect(result->indexOfRow(3, 1)).center();
    // As the window system delivers a double click: a click, then the second press.
    QTest::mouseClick(result->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(result->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_pair(msResult, 3));
}
