// The detail panes' widgets: sections stacked without gaps for hidden ones, the hidden mark of
// showing and hiding, levelled heights, the left half of a split, and the comment panes that
// fit their text and light up as a pair while one of them has the focus.

#include "compare_app/side_handles.h"
#include "compare_app/views/ui/detail_panes.h"
#include "compare_app/views/ui/repository_tree_pair.h"
#include "fresh_state.h"
#include "store_look.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace compare_app::views::ui;

// A pair with a comments section and a section of two plain widgets of given heights.
struct PaneFixture
{
    DetailPanePair panes { QStringLiteral("Model") };
    QWidget *left = new QWidget;
    QWidget *right = new QWidget;

    PaneFixture(int aLeftHeight, int aRightHeight)
    {
        panes.addCommentSection(QStringLiteral("COMMENTS"), QStringLiteral("Comments"),
                                QStringLiteral("reComments_Models1"),
                                QStringLiteral("reComments_Models2"));
        panes.addSection(QStringLiteral("PROPERTIES"), QStringLiteral("Properties"), left, right);
        left->setFixedHeight(aLeftHeight);
        right->setFixedHeight(aRightHeight);
        panes.resize(800, 400);
    }
};

class DetailPaneWidgetsTest : public FreshStateTest
{
protected:
    // The look the tree pairs paint in, as the window owns and hands it.
    compare_app::views::ui::TreeViewState look = store_look::StoreLook();
};

TEST_F(DetailPaneWidgetsTest, HiddenSectionsLeaveNoGapInTheStack)
{
    PaneFixture f(40, 40);
    DetailSidePane *side = f.panes.side(side_handles::pane(0));
    side->SetSectionVisible(QString(), false, false);
    side->SetSectionVisible(QStringLiteral("PROPERTIES"), false, true);
    side->StackPanes();
    QLabel *caption = side->captionOf(QStringLiteral("PROPERTIES"));
    EXPECT_EQ(caption->y(), 0);
    EXPECT_EQ(f.left->y(), caption->height() + kStackGap);
    EXPECT_TRUE(side->marked(side->captionOf(QStringLiteral("COMMENTS"))));
    EXPECT_FALSE(side->sectionShown(QStringLiteral("COMMENTS")));

    // Showing all shows only what carries no mark; with the marks cleared first, everything.
    side->SetSectionVisible(QString(), false, true);
    EXPECT_FALSE(side->sectionShown(QStringLiteral("COMMENTS")));
    side->SetSectionVisible(QString(), true, true);
    EXPECT_TRUE(side->sectionShown(QStringLiteral("COMMENTS")));
    side->StackPanes();
    EXPECT_EQ(side->captionOf(QStringLiteral("COMMENTS"))->y(), 0);
    EXPECT_GT(caption->y(), 0);
    // An unknown name changes nothing.
    side->SetSectionVisible(QStringLiteral("properties"), false, false);
    EXPECT_TRUE(side->sectionShown(QStringLiteral("PROPERTIES")));
}

TEST_F(DetailPaneWidgetsTest, LayoutLevelsSectionsAndShowsOnlyTheChangedOnes)
{
    PaneFixture f(30, 90);
    compare_app::compare::DetailSectionLayout properties;
    properties.section = QStringLiteral("PROPERTIES");
    properties.visible = { true, true };
    properties.equalHeights = true;
    compare_app::compare::DetailSectionLayout comments;
    comments.section = QStringLiteral("COMMENTS");
    f.panes.applyLayout({ comments, properties });
    EXPECT_EQ(f.left->height(), 90);
    EXPECT_EQ(f.right->height(), 90);
    EXPECT_FALSE(f.panes.side(side_handles::pane(0))->sectionShown(QStringLiteral("COMMENTS")));
    EXPECT_FALSE(f.panes.side(side_handles::pane(1))->sectionShown(QStringLiteral("COMMENTS")));

    // Not levelled: each keeps its own height.
    PaneFixture g(30, 90);
    properties.equalHeights = false;
    g.panes.applyLayout({ properties });
    EXPECT_EQ(g.left->height(), 30);

    g.panes.ShowOnlySections({ QStringLiteral("COMMENTS") });
    for (int side = 0; side < 2; ++side) {
        EXPECT_TRUE(
            g.panes.side(side_handles::pane(side))->sectionShown(QStringLiteral("COMMENTS")));
        EXPECT_FALSE(
            g.panes.side(side_handles::pane(side))->sectionShown(QStringLiteral("PROPERTIES")));
    }
}

TEST_F(DetailPaneWidgetsTest, TheLeftSideGetsExactlyHalfAndTextsReplaceTheContent)
{
    PaneFixture f(20, 20);
    f.panes.resize(801, 300);
    f.panes.show();
    EXPECT_EQ(f.panes.panelBG(side_handles::pane(0))->parentWidget()->width(), 400);
    EXPECT_EQ(f.panes.panelBG(side_handles::pane(1))->parentWidget()->width(), 401);
    f.panes.showContent();
    EXPECT_TRUE(f.panes.contentShown(side_handles::pane(0))
                && f.panes.contentShown(side_handles::pane(1)));
    f.panes.showTexts(QString(), QStringLiteral("Added"));
    EXPECT_FALSE(f.panes.contentShown(side_handles::pane(0))
                 || f.panes.contentShown(side_handles::pane(1)));
    EXPECT_EQ(f.panes.panelBG(side_handles::pane(1))->text(), QStringLiteral("Added"));
    EXPECT_TRUE(f.panes.panelBG(side_handles::pane(1))->isVisible());
}

TEST_F(DetailPaneWidgetsTest, AWiderPairRefitsItsPanesUnlessItsLayoutIsHeld)
{
    PaneFixture f(20, 20);
    f.panes.show();
    f.panes.showContent();
    f.panes.resize(400, 300);
    QApplication::processEvents();
    f.panes.fitWidths();
    const int narrow = f.panes.side(side_handles::pane(0))->contentWidth();
    f.panes.setLayoutHeld(true);
    f.panes.resize(1000, 300);
    QApplication::processEvents();
    EXPECT_EQ(f.panes.side(side_handles::pane(0))->contentWidth(), narrow);
    f.panes.setLayoutHeld(false);
    f.panes.resize(1002, 300);
    QApplication::processEvents();
    EXPECT_GT(f.panes.side(side_handles::pane(0))->contentWidth(), narrow);
    EXPECT_EQ(f.left->width(), f.panes.side(side_handles::pane(0))->contentWidth());
}

TEST_F(DetailPaneWidgetsTest, ACommentPaneFitsItsTextAndAnEmptyOneIsFlat)
{
    PaneFixture f(20, 20);
    CommentPane *pane = f.panes.commentPane(side_handles::pane(0));
    EXPECT_EQ(pane->objectName(), QStringLiteral("reComments_Models1"));
    pane->setComment(QStringLiteral("   "));
    pane->measureAt(300);
    pane->applyRequestedHeight();
    EXPECT_EQ(pane->height(), 0);
    pane->setComment(QStringLiteral("one line"));
    pane->measureAt(300);
    pane->applyRequestedHeight();
    const int oneLine = pane->height();
    EXPECT_GT(oneLine, 0);
    pane->setComment(QStringLiteral("first\nsecond\nthird\nfourth"));
    pane->measureAt(300);
    pane->applyRequestedHeight();
    EXPECT_GT(pane->height(), oneLine);
    EXPECT_EQ(pane->CommentRequestedRect().height(), pane->height());
    EXPECT_EQ(pane->comment(), QStringLiteral("first\nsecond\nthird\nfourth"));
}

TEST_F(DetailPaneWidgetsTest, BothCommentPanesLightUpWhileOneHasTheFocus)
{
    PaneFixture f(20, 20);
    QWidget outside;
    auto *elsewhere = new QWidget(&outside);
    elsewhere->setFocusPolicy(Qt::StrongFocus);
    outside.show();
    f.panes.show();
    f.panes.showContent();
    CommentPane *left = f.panes.commentPane(side_handles::pane(0));
    CommentPane *right = f.panes.commentPane(side_handles::pane(1));
    for (CommentPane *pane : { left, right }) {
        pane->setComment(QStringLiteral("text"));
        pane->setFixedHeight(40);
        pane->setPaneColor(QColor(0x12, 0x34, 0x56));
    }
    f.panes.StackPanes();
    QApplication::setActiveWindow(&f.panes);

    right->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(left->paneColor(), CommentFocusColor);
    EXPECT_EQ(right->paneColor(), CommentFocusColor);
    // Straight to the other pane of the pair: both stay lit, and leaving gives back the colour
    // they had before either was entered.
    left->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(left->paneColor(), CommentFocusColor);
    EXPECT_EQ(right->paneColor(), CommentFocusColor);
    QApplication::setActiveWindow(&outside);
    elsewhere->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(left->paneColor(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(right->paneColor(), QColor(0x12, 0x34, 0x56));
}

TEST_F(DetailPaneWidgetsTest, ATreeIsAsHighAsItsRowsAndEmptyTreesAreFlat)
{
    ComparedTreePair pair(TreeKind::HelpProperties, look);
    std::vector<records::TCompareProperty> left(2), right(5);
    pair.bind(&left, &right);
    pair.fill();
    const int two = FitTreeHeight(pair.left(), 2);
    const int five = FitTreeHeight(pair.right(), 5);
    EXPECT_GT(five, two);
    EXPECT_EQ(FitTreeHeight(pair.left(), 0), 1);
    EXPECT_GT(TotalColumnsWidth(pair.left()), 0);
}

// A resized detail box sizes its stacked controls by its rule: not below the widest tree's
// columns, stretched to a wider box, untouched at exactly that width or while a display routine
// holds the layout; the shown-only rule leaves hidden controls alone; the following rule takes
// the box's width at every resize, but not below the widest tree.
TEST_F(DetailPaneWidgetsTest, AResizedBoxSizesItsControlsByItsRule)
{
    DetailPanePair panes(QStringLiteral("Model"));
    auto *trees = new ComparedTreePair(TreeKind::HelpProperties, look);
    std::vector<records::TCompareProperty> left(2), right(3);
    trees->bind(&left, &right);
    trees->fill();
    panes.addTreeSection(QStringLiteral("PROPERTIES"), QStringLiteral("Properties"), trees);
    QWidget *other = new QWidget;
    other->setFixedHeight(10);
    panes.addSection(QStringLiteral("OTHER"), QStringLiteral("Other"), other, new QWidget);
    panes.resize(200, 300);
    panes.show();
    panes.showContent();
    QApplication::processEvents();
    panes.fitWidths();
    const int minimum = panes.DetailMinContentWidth();
    ASSERT_EQ(minimum, TotalColumnsWidth(trees->left()));
    ASSERT_GT(minimum, 150);
    DetailSidePane *box = panes.side(side_handles::pane(0));
    QWidget *tree = trees->left();

    const struct
    {
        const char *what;
        DetailBoxResize rule;
        int boxWidth; // minus the minimum
        bool held;
        bool otherHidden;
        int treeWidth; // -1 the box's usable width, 0 the minimum, else as set before
        int otherWidth;
    } cases[] = {
        { "wider box", DetailBoxResize::KeepMinimum, 120, false, false, -1, -1 },
        { "narrower box", DetailBoxResize::KeepMinimum, -90, false, false, 0, 0 },
        { "exactly the minimum", DetailBoxResize::KeepMinimum, 0, false, false, 77, 77 },
        { "held layout", DetailBoxResize::KeepMinimum, 120, true, false, 77, 77 },
        { "hidden section, all sized", DetailBoxResize::KeepMinimum, 60, false, true, -1, -1 },
        { "hidden section, shown only", DetailBoxResize::KeepMinimumShown, 60, false, true, -1,
          77 },
        { "following, wider and held", DetailBoxResize::FollowBox, 40, true, false, -1, -1 },
        { "following, exactly the minimum", DetailBoxResize::FollowBox, 0, false, false, 0, 0 },
        // Narrower controls would cut off tree columns that nothing scrolls to.
        { "following, narrower", DetailBoxResize::FollowBox, -90, false, false, 0, 0 },
    };
    for (const auto &c : cases) {
        panes.setBoxResizeRule(side_handles::pane(0), DetailBoxResize::GrowWithBox);
        panes.resize(2 * 300 + 2 * minimum, 300);
        QApplication::processEvents();
        box->SetSectionVisible(QStringLiteral("OTHER"), false, !c.otherHidden);
        box->setContentWidth(77);
        panes.setBoxResizeRule(side_handles::pane(0), c.rule);
        panes.setLayoutHeld(c.held);
        panes.resize(2 * (minimum + c.boxWidth), 300);
        QApplication::processEvents();
        panes.setLayoutHeld(false);
        ASSERT_EQ(box->width(), minimum + c.boxWidth) << c.what;
        const auto expected = [&](int aWidth) {
            return aWidth < 0 ? box->viewport()->width() : aWidth == 0 ? minimum : aWidth;
        };
        EXPECT_EQ(tree->width(), expected(c.treeWidth)) << c.what;
        EXPECT_EQ(other->width(), expected(c.otherWidth)) << c.what;
    }
}

} // namespace
