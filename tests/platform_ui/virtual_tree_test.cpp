// The tree widget driven as a person would, offscreen: its columns and header, the look the
// delegate gives each cell, clicks and keys, scrolling in step, and a grab of a filled tree
// saved beside the test for a person to look at.
#include "test_lines.h"

#include "foundation/translation.h"
#include "platform/ui/scroll_group.h"
#include "platform/ui/tree_helpers.h"
#include "platform/ui/virtual_tree.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace platform;

namespace {

std::vector<TreeColumn> columnsOf(std::initializer_list<std::pair<const char *, int>> aColumns)
{
    std::vector<TreeColumn> result;
    for (const auto &[caption, width] : aColumns) {
        TreeColumn column;
        column.caption = QString::fromUtf8(caption);
        column.width = width;
        result.push_back(column);
    }
    return result;
}

// A shown tree of the given lines and columns.
std::unique_ptr<VirtualTree> shownTree(TestLines &aLines, std::vector<TreeColumn> aColumns,
                                       QSize aSize = QSize(400, 200))
{
    auto tree = std::make_unique<VirtualTree>();
    tree->setColumns(std::move(aColumns));
    tree->setSource(&aLines);
    tree->resize(aSize);
    tree->show();
    QApplication::processEvents();
    return tree;
}

QPoint cellCentre(const VirtualTree &aTree, int aRow, int aColumn)
{
    return aTree.visualRect(aTree.indexOfRow(aRow, aColumn)).center();
}

// A person's double click as the window system delivers it: press, release, double click,
// release at one place.
void doubleClick(VirtualTree &aTree, QPoint aPoint)
{
    QWidget *viewport = aTree.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, aPoint);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, aPoint);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(aPoint),
                      viewport->mapToGlobal(QPointF(aPoint)), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &twice);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, aPoint);
}

TestLines numberedLines(int aCount)
{
    std::vector<int> levels(aCount, 0);
    return TestLines::withLevels(levels);
}

} // namespace

TEST(VirtualTreeLook, DelegateLookOfColouredBlankSelectedAndHotCells)
{
    TestLines lines = TestLines::withLevels({ 0, 0, 0, 0 });
    lines.lines[0].background = QColor(0xCA, 0xE8, 0xFC);
    lines.lines[0].textColour = QColor(Qt::red);
    lines.lines[0].bold = true;
    lines.lines[1].blank = true;
    lines.lines[1].background = QColor(Qt::white);
    lines.lines[2].button = true;
    lines.lines[2].image = 61;
    auto tree = shownTree(lines, columnsOf({ { "#", 40 }, { "Name", 100 } }));
    const TreeDelegate &delegate = *tree->treeDelegate();

    const CellLook coloured = delegate.look(tree->indexOfRow(0, 1), false);
    EXPECT_EQ(coloured.background, QColor(0xCA, 0xE8, 0xFC));
    EXPECT_EQ(coloured.textColour, QColor(Qt::red));
    EXPECT_TRUE(coloured.bold);
    EXPECT_FALSE(coloured.hatched);
    EXPECT_FALSE(coloured.selectedFrame);

    // Selected: the row keeps its colour and weight, framed, with black text.
    const CellLook selected = delegate.look(tree->indexOfRow(0, 1), true);
    EXPECT_EQ(selected.background, QColor(0xCA, 0xE8, 0xFC));
    EXPECT_EQ(selected.textColour, QColor(Qt::black));
    EXPECT_TRUE(selected.bold);
    EXPECT_TRUE(selected.selectedFrame);

    const CellLook filler = delegate.look(tree->indexOfRow(1, 0), false);
    EXPECT_TRUE(filler.hatched);
    EXPECT_EQ(filler.background, QColor(Qt::white));
    EXPECT_EQ(BlankRowBrush().style(), Qt::BDiagPattern);

    const CellLook plain = delegate.look(tree->indexOfRow(3, 1), false);
    EXPECT_EQ(plain.background, QColor(Qt::white));
    EXPECT_EQ(plain.textColour, QColor(Qt::black));
    EXPECT_FALSE(plain.bold || plain.hatched || plain.hotButton);

    // The mouse over a button cell lights that cell only; over a plain cell nothing.
    QTest::mouseMove(tree->viewport(), cellCentre(*tree, 2, 1));
    QApplication::processEvents();
    EXPECT_EQ(delegate.hotRow(), 2);
    EXPECT_EQ(delegate.hotColumn(), 1);
    EXPECT_TRUE(delegate.look(tree->indexOfRow(2, 1), false).hotButton);
    EXPECT_FALSE(delegate.look(tree->indexOfRow(2, 0), false).hotButton);
    QTest::mouseMove(tree->viewport(), cellCentre(*tree, 3, 1));
    QApplication::processEvents();
    EXPECT_EQ(delegate.hotRow(), 3);
    EXPECT_FALSE(delegate.look(tree->indexOfRow(3, 1), false).hotButton);
    EXPECT_FALSE(delegate.look(tree->indexOfRow(2, 1), false).hotButton);
}

TEST(VirtualTreeLook, MainColumnIsIndentedByDepth)
{
    TestLines lines = TestLines::withLevels({ 0, 1, 3 });
    auto tree = shownTree(lines, columnsOf({ { "#", 40 }, { "Text", 200 } }));
    tree->setMainColumn(1);
    tree->setLevelIndent(10);
    tree->setTextMargin(4);
    const TreeDelegate &delegate = *tree->treeDelegate();
    const QRect cell(100, 0, 200, 18);
    EXPECT_EQ(delegate.contentLeft(tree->indexOfRow(0, 1), cell), 104);
    EXPECT_EQ(delegate.contentLeft(tree->indexOfRow(1, 1), cell), 114);
    EXPECT_EQ(delegate.contentLeft(tree->indexOfRow(2, 1), cell), 124); // depth 2, not level 3
    EXPECT_EQ(delegate.contentLeft(tree->indexOfRow(2, 0), cell), 104); // line numbers unindented
}

TEST(VirtualTreeHeader, CaptionsWidthsAlignmentsAndTheAutoSizedLastColumn)
{
    TestLines lines = numberedLines(3);
    auto columns = columnsOf({ { "#", 40 }, { "Name", 150 }, { "Comment", 100 } });
    columns[0].alignment = Qt::AlignRight;
    columns[2].minWidth = 200;
    auto tree = shownTree(lines, columns, QSize(600, 200));
    QHeaderView *header = tree->header();

    EXPECT_EQ(tree->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Comment"));
    EXPECT_EQ(header->sectionSize(0), 40);
    EXPECT_EQ(header->sectionSize(1), 150);
    // The last column takes what is left of the viewport ...
    EXPECT_EQ(header->sectionSize(2), tree->viewport()->width() - 190);
    // ... and keeps its minimum width when little is left.
    tree->resize(250, 200);
    QApplication::processEvents();
    EXPECT_EQ(header->sectionSize(2), 200);
    tree->resize(600, 200);
    QApplication::processEvents();
    EXPECT_EQ(header->sectionSize(2), tree->viewport()->width() - 190);
    // The user widens a column: the last one gives the room back.
    header->resizeSection(1, 200);
    EXPECT_EQ(header->sectionSize(2), tree->viewport()->width() - 240);
    // A refill of the lines keeps the columns as they are.
    tree->refill();
    EXPECT_EQ(header->sectionSize(0), 40);
    EXPECT_EQ(header->sectionSize(1), 200);
    EXPECT_EQ(header->sectionSize(2), tree->viewport()->width() - 240);

    tree->setHeaderShown(false);
    EXPECT_TRUE(tree->isHeaderHidden());
    EXPECT_FALSE(tree->headerShown());

    // Clearing the rows leaves the columns.
    tree->clearRows();
    EXPECT_EQ(tree->lineCount(), 0);
    EXPECT_EQ(tree->model()->columnCount(), 3);
}

TEST(VirtualTreeHeader, SetupAndAlignmentHelpers)
{
    TestLines lines = numberedLines(2);
    auto tree = shownTree(lines, {});
    tree->setAutoSizeLastColumn(false);

    SetupTreeColumns(tree.get(), { "#", "Name", "Folder" }, false, true, { 40, 300 });
    ASSERT_EQ(tree->columns().size(), 3u);
    EXPECT_EQ(tree->columns()[1].caption, QStringLiteral("Name"));
    EXPECT_EQ(tree->header()->sectionSize(1), 300);
    EXPECT_EQ(tree->columns()[1].minWidth, 300);
    EXPECT_EQ(tree->columns()[2].minWidth, 0); // no width given: the default, no minimum
    EXPECT_EQ(tree->header()->sectionSize(2), TreeColumn().width);

    // Two lists of different lengths change nothing.
    SetColumnAlignments(tree.get(), { 0, 1, 2 }, { Qt::AlignRight, Qt::AlignHCenter });
    for (const TreeColumn &column : tree->columns())
        EXPECT_EQ(column.alignment, Qt::AlignLeft);
    SetColumnAlignments(
        tree.get(), { 0, 2, 7 },
        { Qt::AlignRight, Qt::AlignHCenter, Qt::AlignRight }); // column 7 does not exist
    EXPECT_EQ(tree->columns()[0].alignment, Qt::AlignRight);
    EXPECT_EQ(tree->columns()[2].alignment, Qt::AlignHCenter);
    EXPECT_EQ(tree->columns()[2].captionAlignment, Qt::AlignLeft);
    SetColumnAlignments(tree.get(), { 1, 2 }, { Qt::AlignRight, Qt::AlignRight });
    EXPECT_EQ(tree->columns()[1].alignment, Qt::AlignRight);
    EXPECT_EQ(tree->columns()[2].alignment, Qt::AlignRight);
    EXPECT_EQ(tree->model()->data(tree->indexOfRow(0, 1), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));

    // Translated captions with the Japanese interface.
    foundation::SoftwareSettings().UILanguage = foundation::laJAPANESE;
    foundation::SoftwareSettings().LangTransText_array
        = { QStringLiteral("Name"), QStringLiteral("名前") };
    SetupTreeColumns(tree.get(), { "#", "Name" }, true, false, { 40, 100 });
    foundation::ResetSoftwareSettings();
    EXPECT_EQ(tree->columns()[1].caption, QStringLiteral("名前"));
    EXPECT_EQ(tree->columns()[1].minWidth, 0);
}

TEST(VirtualTreeRows, AlwaysFullyExpandedAndNotFoldableByTheUser)
{
    TestLines lines = TestLines::withLevels({ 0, 1, 2, 1, 0, 1 });
    auto tree = shownTree(lines, columnsOf({ { "#", 40 }, { "Text", 200 } }));
    int shown = 0;
    for (QModelIndex index = tree->indexOfRow(0); index.isValid(); index = tree->indexBelow(index))
        EXPECT_EQ(tree->rowHandle(index), shown++);
    EXPECT_EQ(shown, 6);

    tree->setCurrentRow(0);
    QTest::keyClick(tree.get(), Qt::Key_Left);
    QTest::keyClick(tree.get(), Qt::Key_Minus);
    doubleClick(*tree, cellCentre(*tree, 1, 0));
    EXPECT_TRUE(tree->isExpanded(tree->indexOfRow(0)));
    EXPECT_TRUE(tree->isExpanded(tree->indexOfRow(1)));
    EXPECT_FALSE(tree->isBeingExpanded());

    // New columns over the same lines leave them shown in full.
    tree->setColumns(columnsOf({ { "#", 40 }, { "Text", 200 }, { "More", 50 } }));
    EXPECT_TRUE(tree->isExpanded(tree->indexOfRow(0)));
    EXPECT_TRUE(tree->isExpanded(tree->indexOfRow(4)));

    // A refill after the arrays changed shows them expanded again.
    lines.lines.push_back(lines.lines.front());
    lines.lines.back().level = 2;
    tree->refill();
    EXPECT_EQ(tree->lineCount(), 7);
    EXPECT_TRUE(tree->isExpanded(tree->indexOfRow(5)));
    EXPECT_EQ(tree->parentRow(6), 5);
}

// An empty tree shows its empty-list message; once it holds rows it looks exactly as a tree
// without a message, and it says so again when its rows are gone.
TEST(VirtualTreeRows, AnEmptyTreeShowsItsMessageOnlyWhileItHoldsNoRow)
{
    TestLines lines;
    auto plain = shownTree(lines, columnsOf({ { "#", 40 }, { "Text", 200 } }));
    auto withMessage = shownTree(lines, columnsOf({ { "#", 40 }, { "Text", 200 } }));
    withMessage->setEmptyListMessage(QStringLiteral("No data found"));
    const auto look = [](VirtualTree &aTree) {
        QApplication::processEvents();
        return aTree.viewport()->grab().toImage();
    };
    EXPECT_NE(look(*plain), look(*withMessage));

    lines = numberedLines(3);
    plain->refill();
    withMessage->refill();
    EXPECT_EQ(look(*plain), look(*withMessage));

    lines.lines.clear();
    plain->refill();
    withMessage->refill();
    EXPECT_NE(look(*plain), look(*withMessage));
    // Without a message it is blank, as any empty tree.
    withMessage->setEmptyListMessage(QString());
    EXPECT_EQ(look(*plain), look(*withMessage));
}

TEST(VirtualTreeRows, VariableRowHeightsComeFromTheSource)
{
    TestLines lines = numberedLines(3);
    lines.lines[1].height = 40;
    auto tree = shownTree(lines, columnsOf({ { "#", 40 } }));
    EXPECT_EQ(tree->visualRect(tree->indexOfRow(1)).height(), 18);
    lines.variableHeights = true;
    tree->refill();
    QApplication::processEvents();
    EXPECT_EQ(tree->visualRect(tree->indexOfRow(1)).height(), 40);
    EXPECT_EQ(tree->visualRect(tree->indexOfRow(2)).height(), 18);
}

TEST(VirtualTreeEvents, ClicksReachTheHandlerWithRowAndColumnAndFailuresStayInside)
{
    TestLines lines = TestLines::withLevels({ 0, 1, 1, 0 });
    auto tree = shownTree(lines, columnsOf({ { "#", 40 }, { "Text", 100 }, { "More", 100 } }));
    int clickedRow = -1;
    int clickedColumn = -1;
    int doubleRow = -1;
    tree->setClickHandler([&](int aRow, int aColumn) {
        clickedRow = aRow;
        clickedColumn = aColumn;
        if (aRow == 3)
            throw std::runtime_error("handler failed");
    });
    tree->setDoubleClickHandler([&](int aRow, int) { doubleRow = aRow; });

    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, cellCentre(*tree, 2, 1));
    EXPECT_EQ(clickedRow, 2);
    EXPECT_EQ(clickedColumn, 1);
    EXPECT_EQ(tree->currentRow(), 2);
    const QPoint onRowOne = cellCentre(*tree, 1, 0);
    EXPECT_EQ(tree->rowAt(onRowOne), 1);

    // The handler throws: the tree goes on and the next click is handled.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, cellCentre(*tree, 3, 0));
    EXPECT_EQ(clickedRow, 3);
    doubleClick(*tree, cellCentre(*tree, 0, 2));
    EXPECT_EQ(doubleRow, 0);
    // From the keyboard: Return and Enter on the current row do what a double click does.
    for (Qt::Key key : { Qt::Key_Return, Qt::Key_Enter }) {
        doubleRow = -1;
        QTest::keyClick(tree.get(), Qt::Key_Down);
        const int current = tree->currentRow();
        ASSERT_GE(current, 0);
        QTest::keyClick(tree.get(), key);
        EXPECT_EQ(doubleRow, current) << int(key);
    }
    EXPECT_FALSE(RunTreeHandler([] { throw 1; }));
    EXPECT_TRUE(RunTreeHandler([] {}));
}

TEST(VirtualTreeEvents, SelectionQueries)
{
    TestLines lines = numberedLines(3);
    auto tree = shownTree(lines, columnsOf({ { "#", 40 } }));
    // A view given the focus makes its first row current; no row at all is asked for here.
    tree->setCurrentRow(-1);
    EXPECT_EQ(GetFocusedNodeData(tree.get()), -1);
    tree->setCurrentRow(1);
    EXPECT_EQ(GetFocusedNodeData(tree.get()), 1);
    EXPECT_EQ(GetFocusedNodeData(nullptr), -1);
}
