// What the tree layer gives a caller that leaves rows out, hatches filler rows in a brush of its
// own or lets the user fold the tree: left-out rows have no place but the shown ones keep their
// own indexes, a filler row's brush reaches the painter, and a foldable tree folds and unfolds
// while the program's own folding stays marked as the program's.
#include "test_lines.h"

#include "platform/ui/tree_delegate.h"
#include "platform/ui/tree_model.h"
#include "platform/ui/virtual_tree.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace platform;

namespace {

std::vector<TreeColumn> oneColumnOf(int aWidth)
{
    TreeColumn column;
    column.caption = QStringLiteral("Name");
    column.width = aWidth;
    return { column };
}

// The row handles shown in display order.
std::vector<int> shownRows(const TreeModel &aModel, const QModelIndex &aParent = {})
{
    std::vector<int> result;
    for (int i = 0; i < aModel.rowCount(aParent); ++i) {
        const QModelIndex child = aModel.index(i, 0, aParent);
        result.push_back(aModel.rowHandle(child));
        // The children go in right after their parent and before its next sibling, which is the
        // order on screen with every row open.
        for (int row : shownRows(aModel, child))
            result.push_back(row);
    }
    return result;
}

} // namespace

TEST(TreeLeftOutRows, ShownRowsKeepTheirIndexesAndLeftOutOnesHaveNoPlace)
{
    TestLines lines = TestLines::withLevels({ 0, 1, 1, 0, 1 });
    TreeModel model;
    model.setColumns(oneColumnOf(100));
    struct Case
    {
        const char *name;
        std::vector<int> parents;
        std::vector<int> shown;
        std::vector<int> parentOf;
    };
    // The parents hold one entry per row: -1 for the top level, HiddenRow for a left-out row. In
    // the second case row 4 still names row 3, which is left out, so its expected parent is -1. A
    // left-out row reports -1 as well, so parentRow alone does not tell it from a top-level row;
    // isShown does.
    const Case cases[] = {
        { "a child left out", { -1, HiddenRow, 0, -1, 3 }, { 0, 2, 3, 4 }, { -1, -1, 0, -1, 3 } },
        { "a parent left out: its child goes to the top",
          { -1, 0, 0, HiddenRow, 3 },
          { 0, 1, 2, 4 },
          { -1, 0, 0, -1, -1 } },
        { "every row left out", std::vector<int>(5, HiddenRow), {}, { -1, -1, -1, -1, -1 } },
    };
    for (const Case &c : cases) {
        // The rule goes in before the source is set, since the checks expect the new arrangement
        // right after that call, although the source is the same in each pass. The lambda may hold
        // c by reference because c refers to an element of cases, which outlives the pass.
        model.setParentRule([&c](const TreeSource &) { return c.parents; });
        model.setSource(&lines);
        EXPECT_EQ(shownRows(model), c.shown) << c.name;
        // This counts the source's lines, not the rows shown: 5 even where every row is left out.
        EXPECT_EQ(model.lineCount(), 5) << c.name;
        for (int row = 0; row < 5; ++row) {
            const bool shown = std::find(c.shown.begin(), c.shown.end(), row) != c.shown.end();
            EXPECT_EQ(model.isShown(row), shown) << c.name << " row " << row;
            EXPECT_EQ(model.indexOfRow(row).isValid(), shown) << c.name << " row " << row;
            EXPECT_EQ(model.parentRow(row), c.parentOf[row]) << c.name << " row " << row;
            if (shown)
                EXPECT_EQ(model.rowHandle(model.indexOfRow(row)), row) << c.name;
        }
    }
}

// A source with one brush for whatever row is asked. Until the test sets it, the brush has the
// style Qt::NoBrush, for which the default hatching is expected.
class BrushLines : public TestLines
{
public:
    QBrush brush;
    QBrush blankBrush(int) const override { return brush; }
};

TEST(TreeFillerRows, AFillerRowIsHatchedInTheSourcesBrushOrTheDefaultOne)
{
    BrushLines lines;
    // withLevels returns a TestLines, so only the base part is assigned and the brush stays as it
    // was.
    static_cast<TestLines &>(lines) = TestLines::withLevels({ 0, 0 });
    lines.lines[1].blank = true;
    VirtualTree tree;
    tree.setColumns(oneColumnOf(100));
    tree.setSource(&lines);
    const TreeDelegate &delegate = *tree.treeDelegate();

    EXPECT_FALSE(delegate.look(tree.indexOfRow(0), false).hatched);
    const CellLook plain = delegate.look(tree.indexOfRow(1), false);
    EXPECT_TRUE(plain.hatched);
    EXPECT_EQ(plain.hatch.style(), BlankRowBrush().style());
    EXPECT_EQ(plain.hatch.color(), BlankRowBrush().color());

    // The brush changes without a refill or a new setSource, so the next look has to reflect what
    // the source answers now.
    lines.brush = QBrush(QColor(10, 20, 30), Qt::VerPattern);
    const CellLook own = delegate.look(tree.indexOfRow(1), false);
    EXPECT_TRUE(own.hatched);
    EXPECT_EQ(own.hatch.style(), Qt::VerPattern);
    EXPECT_EQ(own.hatch.color(), QColor(10, 20, 30));
}

TEST(TreeFolding, AFoldableTreeFoldsAndTheProgramsFoldingIsMarked)
{
    // Row 2 lies under row 1 and row 1 under row 0; row 3 stands alone at the top level.
    TestLines lines = TestLines::withLevels({ 0, 1, 2, 0 });
    VirtualTree tree;
    tree.setColumns(oneColumnOf(200));
    tree.setSource(&lines);
    EXPECT_FALSE(tree.foldable());
    EXPECT_FALSE(tree.itemsExpandable());

    tree.setFoldable(true, 16);
    EXPECT_TRUE(tree.itemsExpandable());
    EXPECT_EQ(tree.indentation(), 16);
    tree.refill();
    EXPECT_TRUE(tree.isExpanded(tree.indexOfRow(1)));

    bool markedWhileFolding = false;
    // The lambda runs inside the collapse call, so it reads the mark as it stands during the
    // folding, not afterwards. A plain collapse has to leave it off.
    QObject::connect(&tree, &QTreeView::collapsed, &tree,
                     [&] { markedWhileFolding = tree.isBeingExpanded(); });
    tree.collapse(tree.indexOfRow(0));
    EXPECT_FALSE(markedWhileFolding);
    EXPECT_FALSE(tree.isExpanded(tree.indexOfRow(0)));

    tree.fullExpandMarked();
    EXPECT_TRUE(tree.isExpanded(tree.indexOfRow(0)));
    // This folds the inner row 1 as well as row 0, and the mark must be off again once the call
    // has returned.
    tree.fullCollapseMarked();
    EXPECT_FALSE(tree.isExpanded(tree.indexOfRow(0)));
    EXPECT_FALSE(tree.isExpanded(tree.indexOfRow(1)));
    EXPECT_FALSE(tree.isBeingExpanded());

    // The row chosen by a selection alone, the current row staying where it was.
    tree.setCurrentRow(3);
    // ClearAndSelect replaces the old selection and Rows takes in the whole row, but select does
    // not touch the current index, so the two answers differ: 3 and 0.
    tree.selectionModel()->select(tree.indexOfRow(0),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(tree.currentRow(), 3);
    EXPECT_EQ(tree.selectedRow(), 0);

    tree.setFoldable(false);
    EXPECT_EQ(tree.indentation(), 0);
    EXPECT_FALSE(tree.rootIsDecorated());
}
