// The relationship window over small hand-made field-pair lists (the corpus holds no
// relationships), driven as a person would: the cells seen from the viewed data source, the
// colour of a blank row under each blank-row style, the press that selects the facing row,
// scrolling in step only while scrolling is synchronised, and the column window closed by Esc.
// A grab is saved beside the test (relationship_segments.png).
#include "blank_row_style.h"
#include "compare_app/compare/detail_window_rows.h"
#include "compare_app/side_handles.h"
#include "compare_app/test_pictures.h"
#include "compare_app/views/ui/column_details_window.h"
#include "compare_app/views/ui/relationship_details_window.h"
#include "fresh_state.h"
#include "store_look.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace compare_app::views::ui;
using records::TCompareRelationshipField;

namespace {

TCompareRelationshipField fieldPair(int aSourceTable, int aReferencesTable, const char *aMark)
{
    TCompareRelationshipField row;
    row.SourceTable_ID = aSourceTable;
    row.ReferencesTable_ID = aReferencesTable;
    row.vMode = QString::fromLatin1(aMark);
    row.vMode_toShow = row.vMode;
    return row;
}

TCompareRelationshipField blankPair()
{
    TCompareRelationshipField row;
    row.BlankLine = true;
    return row;
}

class DetailWindowsTest : public FreshStateTest
{
protected:
    // The look the views paint in, as the window owns and hands it.
    compare_app::views::ui::TreeViewState look = store_look::StoreLook();
};

TEST_F(DetailWindowsTest, RelationshipWindowCellsColoursPressAndScrolling)
{
    TfrmRelationshipSegments window(look);
    // Viewed from data source 3; nothing is loaded, so the lists the window fills are empty.
    window.openRelationshipISNs(11, 12, 3, 1);
    EXPECT_TRUE(window.RelationshipSegmentsLeft.empty());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("frmRelationshipSegments"));

    // Row 0 a pair of both sides, row 1 added on the right, then enough pairs to scroll.
    window.RelationshipSegmentsLeft = { fieldPair(3, 5, ""), blankPair() };
    window.RelationshipSegmentsRight = { fieldPair(3, 5, ""), fieldPair(5, 3, "A") };
    for (int i = 0; i < 60; ++i) {
        window.RelationshipSegmentsLeft.push_back(fieldPair(3, 5, ""));
        window.RelationshipSegmentsRight.push_back(fieldPair(3, 5, ""));
    }
    window.resize(890, 300);
    window.refill();
    const platform::TreeSource *left = window.Segments1TV()->source();
    const platform::TreeSource *right = window.Segments2TV()->source();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const TCompareRelationshipField &added = window.RelationshipSegmentsRight[1];
    EXPECT_EQ(left->text(0, 0), QStringLiteral("1"));
    EXPECT_EQ(right->text(1, 0), QStringLiteral("2"));
    // The right pair 2 has the viewed data source as its referenced side.
    EXPECT_EQ(right->text(1, 1),
              compare_app::compare::RelationshipReferencesText(side_handles::side(1), added));
    EXPECT_EQ(right->text(1, 2),
              compare_app::compare::RelationshipSourceText(side_handles::side(1), added));
    EXPECT_EQ(left->text(1, 1), QString()); // a blank row shows nothing

    // The blank row facing the added pair takes the added colour under the blank-row style.
    const QColor addedColour = ColorOfStored(look.colors.AddedColor);
    EXPECT_EQ(right->background(1, 1), addedColour);
    struct StyleCase
    {
        const char *button;
        bool filled, hatched;
    };
    const StyleCase styles[] = {
        { "menubtnOppositeFullColor", true, false },
        { "menubtnOppositeVerticalLines", false, true },
        { "menubtnNoOppositeColor", false, false },
    };
    for (const StyleCase &c : styles) {
        PressBlankRowStyle(look, QString::fromLatin1(c.button));
        EXPECT_EQ(left->background(1, 1) == addedColour, c.filled) << c.button;
        EXPECT_EQ(left->blank(1), c.hatched) << c.button;
        if (c.hatched)
            EXPECT_EQ(left->blankBrush(1).color(), addedColour) << c.button;
    }
    // An unmarked pair keeps the tree's own look.
    EXPECT_FALSE(left->background(0, 1).isValid());

    // A press on a left row selects the facing right row.
    platform::VirtualTree *leftTree = window.Segments1TV();
    QTest::mouseClick(leftTree->viewport(), Qt::LeftButton, {},
                      leftTree->visualRect(leftTree->indexOfRow(2, 1)).center());
    EXPECT_EQ(window.Segments2TV()->selectedRow(), 2);
    compare_test::SaveTestPicture(&window, QStringLiteral("relationship_segments.png"));

    // The trees scroll together only while scrolling is synchronised.
    QScrollBar *leftBar = leftTree->verticalScrollBar();
    QScrollBar *rightBar = window.Segments2TV()->verticalScrollBar();
    ASSERT_GT(leftBar->maximum(), 5);
    look.SynchronizedScrolling = false;
    leftBar->setValue(5);
    EXPECT_EQ(rightBar->value(), 0);
    look.SynchronizedScrolling = true;
    leftBar->setValue(3);
    EXPECT_EQ(rightBar->value(), 3);
}

TEST_F(DetailWindowsTest, ColumnWindowOpensThroughItsAnswerHookAndEscCloses)
{
    TCompareColumnProperties_form window(look);
    int answered = 0;
    window.AnswerModal = [&](QDialog &aShown) {
        ++answered;
        EXPECT_TRUE(aShown.isVisible());
        // Nothing is loaded: both lists are empty and the window keeps its height.
        EXPECT_TRUE(window.ColumnPropertiesLeft.empty());
        EXPECT_EQ(window.height(), 276);
        QTest::keyClick(&aShown, Qt::Key_A);
        EXPECT_TRUE(aShown.isVisible());
        QTest::keyClick(&aShown, Qt::Key_Escape);
        EXPECT_FALSE(aShown.isVisible());
    };
    EXPECT_EQ(window.openColumns(-1, -1), int(QDialog::Rejected));
    EXPECT_EQ(answered, 1);
}

} // namespace

namespace {

// One notch of the wheel over aBox's viewport, down or up.
void turnWheelOver(QScrollArea *aBox, bool aDown)
{
    const QPointF centre = QRectF(aBox->viewport()->rect()).center();
    QWheelEvent wheel(centre, aBox->viewport()->mapToGlobal(centre), QPoint(),
                      QPoint(0, aDown ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(aBox->viewport(), &wheel);
}

TEST_F(DetailWindowsTest, TheWheelOverEitherScrollBoxMovesBothBoxesInSteps)
{
    std::vector<TCompareRelationshipField> left(60, fieldPair(1, 2, ""));
    std::vector<TCompareRelationshipField> right(60, fieldPair(1, 2, ""));
    const auto text
        = [](const TCompareRelationshipField &, int aRow, int) { return QString::number(aRow); };
    DetailPairWindow window(QStringLiteral("Rows"), DetailPairWindow::Layout::ScrollBoxes, look);
    const int section = window.addSection(
        QStringLiteral("Rows"), { QStringLiteral("#"), QStringLiteral("Name") }, { 40, 200 });
    window.setSources(section, MakeDetailRows<TCompareRelationshipField>(&left, text),
                      MakeDetailRows<TCompareRelationshipField>(&right, text));
    window.resize(500, 250);
    window.show();
    window.refill();
    QApplication::processEvents();
    QScrollArea *boxes[2]
        = { window.scrollBox(side_handles::pane(0)), window.scrollBox(side_handles::pane(1)) };
    ASSERT_NE(boxes[0], nullptr);
    ASSERT_NE(boxes[1], nullptr);
    for (QScrollArea *box : boxes)
        ASSERT_GT(box->verticalScrollBar()->maximum(), 2 * DetailWheelStep);
    const auto positions = [&boxes] {
        return std::pair { boxes[0]->verticalScrollBar()->value(),
                           boxes[1]->verticalScrollBar()->value() };
    };

    // Down over the left box: both go down one step.
    turnWheelOver(boxes[0], true);
    EXPECT_EQ(positions(), std::pair(DetailWheelStep, DetailWheelStep));
    // Down again, then up over the right box: the left box follows it.
    turnWheelOver(boxes[0], true);
    EXPECT_EQ(positions(), std::pair(2 * DetailWheelStep, 2 * DetailWheelStep));
    turnWheelOver(boxes[1], false);
    EXPECT_EQ(positions(), std::pair(DetailWheelStep, DetailWheelStep));
    turnWheelOver(boxes[1], false);
    EXPECT_EQ(positions(), std::pair(0, 0));
}

} // namespace
