// Trees of one section move together: scrolling, the current row and the arrow keys.
#include "test_lines.h"

#include "platform/ui/scroll_group.h"
#include "platform/ui/virtual_tree.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

// Two trees of the same shape in one group, each a window of its own. A test moves one tree and
// reads the result from the other.
class ScrollGroupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<int> levels;
        // Every fifth row is a top-level one with four children: 0 with 1 to 4, 5 with 6 to 9, up
        // to 195 with 196 to 199.
        for (int i = 0; i < 200; ++i)
            levels.push_back(i % 5 == 0 ? 0 : 1);
        left = TestLines::withLevels(levels);
        right = TestLines::withLevels(levels);
        const auto make = [this](TestLines &aLines) {
            auto tree = std::make_unique<VirtualTree>();
            TreeColumn number;
            number.caption = QStringLiteral("#");
            number.width = 40;
            TreeColumn text;
            text.caption = QStringLiteral("Text");
            tree->setColumns({ number, text });
            tree->setSource(&aLines);
            tree->resize(300, 200);
            tree->show();
            // The group gets a plain pointer; the test keeps the ownership through leftTree and
            // rightTree.
            group.add(tree.get());
            return tree;
        };
        leftTree = make(left);
        rightTree = make(right);
        // The pending show and layout events must run first, or the scroll bars might not have
        // their range yet.
        QApplication::processEvents();
    }

    int position(const VirtualTree &aTree) const { return aTree.verticalScrollBar()->value(); }

    // Members are destroyed in reverse order: the group first, then the trees, then the lines they
    // read. Keep the lines above the trees, as the trees hold pointers to them.
    TestLines left;
    TestLines right;
    std::unique_ptr<VirtualTree> leftTree;
    std::unique_ptr<VirtualTree> rightTree;
    ScrollGroup group;
};

} // namespace

TEST_F(ScrollGroupTest, ScrollingOneTreeScrollsTheOther)
{
    // A scroll bar cuts a value down to its maximum, so the positions up to 77 used below need
    // this range.
    ASSERT_GT(leftTree->verticalScrollBar()->maximum(), 100);
    leftTree->verticalScrollBar()->setValue(50);
    EXPECT_EQ(position(*rightTree), 50);
    rightTree->verticalScrollBar()->setValue(10);
    EXPECT_EQ(position(*leftTree), 10);
    EXPECT_EQ(leftTree->firstVisibleRow(), rightTree->firstVisibleRow());

    leftTree->verticalScrollBar()->setValue(77);
    EXPECT_EQ(position(*rightTree), 77);

    // Out of the group, a tree scrolls alone.
    group.remove(rightTree.get());
    // The right tree has to stay at 77, where the group last brought it.
    leftTree->verticalScrollBar()->setValue(20);
    EXPECT_EQ(position(*rightTree), 77);
    EXPECT_EQ(group.trees().size(), 1u);
}

TEST_F(ScrollGroupTest, TheCurrentRowMovesInEveryTreeAndBringsTheSamePosition)
{
    leftTree->setCurrentRow(150);
    EXPECT_EQ(rightTree->currentRow(), 150);
    EXPECT_GT(position(*leftTree), 0);
    EXPECT_EQ(position(*rightTree), position(*leftTree));

    rightTree->setCurrentRow(3);
    EXPECT_EQ(leftTree->currentRow(), 3);
    EXPECT_EQ(position(*rightTree), position(*leftTree));

    group.setCurrentRow(42);
    EXPECT_EQ(leftTree->currentRow(), 42);
    EXPECT_EQ(rightTree->currentRow(), 42);
    // isRowSelected wants the place under the parent, not the row handle: row 42 is the second
    // child of row 40, so it is asked for as 1 under that parent.
    EXPECT_TRUE(rightTree->selectionModel()->isRowSelected(rightTree->indexOfRow(42).row(),
                                                           rightTree->indexOfRow(42).parent()));
}

TEST_F(ScrollGroupTest, UnsynchronisedTreesKeepTheirRowsAndPositionsButPairsMoveTogether)
{
    // A third tree paired with the left one, as a pane's take buttons are.
    TestLines buttons = TestLines::withLevels(std::vector<int>(200, 0));
    // Its rows are all top-level ones while the left tree's are nested, so the pair must match by
    // row handle, not by place under a parent. It is declared after its lines and so goes before
    // them.
    VirtualTree buttonsTree;
    buttonsTree.setColumns({ TreeColumn {} });
    buttonsTree.setSource(&buttons);
    buttonsTree.resize(60, 200);
    buttonsTree.show();
    group.add(&buttonsTree);
    group.pair(leftTree.get(), &buttonsTree);
    // A taller tree shows a row at a position of its own when it scrolls alone.
    rightTree->resize(300, 320);
    QApplication::processEvents();
    struct Case
    {
        const char *name;
        bool mirror;
        bool scroll;
        bool rightFollowsRow;
        bool rightFollowsPosition;
    };
    // Each switch decides one thing alone: mirroring the right tree's row, scrolling its position.
    const Case cases[] = {
        { "both on", true, true, true, true },
        { "rows not mirrored, scrolling on", false, true, false, true },
        { "rows mirrored, scrolling off", true, false, true, false },
        { "both off", false, false, false, false },
    };
    int row = 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        group.setMirrorCurrent(c.mirror);
        group.setSynchronised(c.scroll);
        // Both trees are put back to the top by hand, since with scrolling off neither brings the
        // other along.
        rightTree->setCurrentRow(0);
        rightTree->verticalScrollBar()->setValue(0);
        leftTree->verticalScrollBar()->setValue(0);
        // The rows are 60, 100, 140 and 180, a new one in each pass, so a row left from the pass
        // before cannot pass for a followed one.
        row += 40;
        leftTree->setCurrentRow(row);
        // At position 0 the left tree would equal an unmoved right tree, and the comparison below
        // would prove nothing.
        ASSERT_GT(position(*leftTree), 0);
        EXPECT_EQ(rightTree->currentRow() == row, c.rightFollowsRow);
        EXPECT_EQ(position(*rightTree) == position(*leftTree), c.rightFollowsPosition);
        // The paired tree follows its partner in every case.
        EXPECT_EQ(buttonsTree.currentRow(), row);
        EXPECT_EQ(position(buttonsTree), position(*leftTree));
    }
    // The group outlives this local tree, so the tree is taken out before it is destroyed.
    group.remove(&buttonsTree);
}

TEST_F(ScrollGroupTest, ArrowKeysMoveTheCurrentRowThroughNestedRowsInBothTrees)
{
    leftTree->setFocus();
    leftTree->setCurrentRow(0);
    // Rows 1 to 4 are children of row 0, row 5 the next top-level line: Down walks the lines
    // in array order.
    for (int expected = 1; expected <= 6; ++expected) {
        // The fifth press steps from the last child, 4, out to row 5, and the sixth goes in to its
        // first child, 6.
        QTest::keyClick(leftTree.get(), Qt::Key_Down);
        EXPECT_EQ(leftTree->currentRow(), expected);
        EXPECT_EQ(rightTree->currentRow(), expected);
    }
    // The key goes straight to the right tree, which never got the focus; it starts from the
    // mirrored row 6.
    QTest::keyClick(rightTree.get(), Qt::Key_Up);
    EXPECT_EQ(leftTree->currentRow(), 5);
    EXPECT_EQ(rightTree->currentRow(), 5);

    // Page and End keys scroll both trees to the same place.
    QTest::keyClick(leftTree.get(), Qt::Key_End);
    EXPECT_EQ(leftTree->currentRow(), 199);
    EXPECT_EQ(rightTree->currentRow(), 199);
    EXPECT_EQ(position(*leftTree), leftTree->verticalScrollBar()->maximum());
    EXPECT_EQ(position(*rightTree), position(*leftTree));
    QTest::keyClick(rightTree.get(), Qt::Key_PageUp);
    // How far a page reaches depends on the row height, so only the direction is checked.
    EXPECT_LT(rightTree->currentRow(), 199);
    EXPECT_EQ(leftTree->currentRow(), rightTree->currentRow());
    EXPECT_EQ(position(*rightTree), position(*leftTree));
}

TEST_F(ScrollGroupTest, ATreeDestroyedFirstLeavesTheGroup)
{
    // The tree goes without a call to remove, so the group has to drop it by itself; the scrolling
    // and the row change below must then reach the left tree alone.
    rightTree.reset();
    EXPECT_EQ(group.trees().size(), 1u);
    leftTree->verticalScrollBar()->setValue(30);
    leftTree->setCurrentRow(8);
    EXPECT_EQ(leftTree->currentRow(), 8);
}
