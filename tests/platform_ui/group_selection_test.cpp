// The rows a group of trees selects together: a tree that lacks the row another tree moved to
// keeps its own, and the focus coming into a tree makes no row current (the trees that follow
// it would otherwise select its first row although nobody chose one).
#include "test_lines.h"

#include "platform/ui/scroll_group.h"
#include "platform/ui/virtual_tree.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

int selectedRowOf(const VirtualTree &aTree)
{
    const QModelIndexList rows = aTree.selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : aTree.rowHandle(rows.front());
}

class GroupSelectionTest : public ::testing::Test
{
protected:
    std::unique_ptr<VirtualTree> make(TestLines &aLines)
    {
        auto tree = std::make_unique<VirtualTree>(&host);
        TreeColumn text;
        text.caption = QStringLiteral("Text");
        tree->setColumns({ text });
        tree->setSource(&aLines);
        tree->refill();
        tree->setGeometry(0, 210 * int(group.trees().size()), 300, 200);
        group.add(tree.get());
        return tree;
    }

    // One window holds the trees, so that the focus can move between them.
    QWidget host;
    ScrollGroup group;
};

} // namespace

TEST_F(GroupSelectionTest, ATreeWithoutTheRowKeepsItsSelection)
{
    TestLines longLines = TestLines::withLevels(std::vector<int>(8, 0));
    TestLines shortLines = TestLines::withLevels(std::vector<int>(3, 0));
    const auto longTree = make(longLines);
    const auto shortTree = make(shortLines);
    host.show();
    QApplication::processEvents();

    longTree->setCurrentRow(1);
    EXPECT_EQ(selectedRowOf(*shortTree), 1);
    longTree->setCurrentRow(6);
    EXPECT_EQ(selectedRowOf(*longTree), 6);
    EXPECT_EQ(selectedRowOf(*shortTree), 1);
    EXPECT_EQ(shortTree->currentRow(), 1);
    // A row both have moves both again; no row at all clears both.
    longTree->setCurrentRow(2);
    EXPECT_EQ(selectedRowOf(*shortTree), 2);
    longTree->setCurrentRow(-1);
    EXPECT_EQ(selectedRowOf(*shortTree), -1);
    EXPECT_EQ(selectedRowOf(*longTree), -1);
}

TEST_F(GroupSelectionTest, TheFocusComingInSelectsNoRow)
{
    TestLines first = TestLines::withLevels(std::vector<int>(5, 0));
    TestLines second = TestLines::withLevels(std::vector<int>(5, 0));
    const auto firstTree = make(first);
    const auto secondTree = make(second);
    host.resize(300, 420);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    std::vector<int> moves;
    firstTree->setCurrentRowHandler([&](int aRow) { moves.push_back(aRow); });

    firstTree->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(firstTree->hasFocus());
    EXPECT_EQ(firstTree->currentRow(), -1);
    EXPECT_EQ(selectedRowOf(*secondTree), -1);
    EXPECT_TRUE(moves.empty());

    // A key then chooses the first row, and the group follows.
    QTest::keyClick(firstTree.get(), Qt::Key_Down);
    EXPECT_EQ(firstTree->currentRow(), 0);
    EXPECT_EQ(selectedRowOf(*secondTree), 0);

    // A tree with a current row keeps it when the focus comes back.
    secondTree->setCurrentRow(3);
    secondTree->setFocus(Qt::TabFocusReason);
    firstTree->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(firstTree->currentRow(), 3);
    EXPECT_EQ(selectedRowOf(*secondTree), 3);
}
