// The form comparison window and the column, index, foreign-key and relationship windows over
// two compared corpus projects, driven as a person would: a control changed between the sides
// is outlined in the changed colour on both pictures and its changed properties are marked; a
// click on a control's place on a picture chooses it and its counterpart; each detail window
// shows both sides with the changed rows marked. Each window is grabbed beside the test
// (form_comparison.png, column_properties.png, index_details.png, foreign_key_details.png,
// relationship_segments.png) for a person to look at.
#include "compare/index_comparison.h"
#include "compare_app/app/project_comparison.h"
#include "compare_app/compare/data_source_details.h"
#include "compare_app/compare/detail_window_rows.h"
#include "compare_app/compare/form_pair_comparison.h"
#include "compare_app/compare/property_lists.h"
#include "compare_app/corpus_comparison.h"
#include "compare_app/model/project_store.h"
#include "compare_app/readable_project.h"
#include "compare_app/side_handles.h"
#include "compare_app/test_pictures.h"
#include "compare_app/views/ui/column_details_window.h"
#include "compare_app/views/ui/data_source_detail_windows.h"
#include "compare_app/views/ui/foreign_key_details_window.h"
#include "compare_app/views/ui/form_comparison_window.h"
#include "compare_app/views/ui/index_details_window.h"
#include "compare_app/views/ui/relationship_details_window.h"
#include "detail_window_state_test.h"
#include "foundation/interned_names.h"
#include "foundation/messages.h"
#include "fresh_state.h"
#include "store_look.h"
#include "views/form_rows.h"
#include "views/ui/form_painter.h"
#include "views/ui/preview_canvas.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace compare_app::views::ui;
using compare_app::compare::TDrawnForm;
using records::TCompareFormItem;

namespace {

// This fixture adds only the saving of pictures. The recorded messages, the scratch folder and the
// emptied lists come from its bases, and a test must call compareCorpusPair before it reads either
// side of the comparison.
class DetailWindowsCorpusTest : public CorpusDetailWindowTest
{
protected:
    void savePicture(QWidget &aWindow, const char *aName)
    {
        compare_test::SaveTestPicture(&aWindow, QLatin1String(aName));
    }
};

// Every form of the left project that the right project has too, with the same ids.
std::vector<TDrawnForm> formsOnBothSides()
{
    std::vector<TDrawnForm> forms;
    const model::SideRef left = compare_app::model::CompareSide(0);
    // With no left project there is nothing to walk, so the list stays empty and the callers'
    // loops run zero times.
    if (!left)
        return forms;
    // The walk goes over the left side's forms only, so a form that only the right project has is
    // never met and needs no check.
    for (const records::TDisplay &form : left.data->Displays) {
        if (compare_app::compare::FindFormIndex(compare_app::model::CompareSide(1), form.Program_ID,
                                                form.Task_ID, form.Display_ID)
            < 0)
            continue;
        // Just the three ids and the name are set, which is what the tests need to draw a form on
        // either side. The name is the left project's, so it may be compared only with what the
        // left side shows.
        TDrawnForm drawn;
        drawn.Program_ID = form.Program_ID;
        drawn.Task_ID = form.Task_ID;
        drawn.Display_ID = form.Display_ID;
        drawn.DisplayName = form.Name;
        forms.push_back(drawn);
    }
    return forms;
}

// Each pair goes with one project file, given in the call of compareCorpusPair: the forms pair
// with TwoUsers.edp, the columns pair with Biblioteca.edp (which also serves the foreign keys),
// and the indexes pair with CHIZAI.edp (which also serves the subforms).
const char *const kFormsPair = "SupriyaPitke_TwoUsers-3317274a-vs-900fa5dd";
const char *const kColumnsPair = "lucaskup_ESPROSIS-MAGIC-5d05c3d4-vs-659108b9";
const char *const kIndexesPair = "Kowa-magic_CHIZAI_411-8a4a0199-vs-80785798";

// A form of both sides with a changed control whose changed property rows follow it.
bool findChangedForm(TDrawnForm &aForm)
{
    foundation::CompareOptions options;
    const compare_app::views::ui::TreeViewState look = store_look::StoreLook();
    // The window serves as a mere painter here: it is never opened, only asked to draw, so no
    // modal answer is needed.
    TFormViews_form painter(look);
    for (const TDrawnForm &form : formsOnBothSides()) {
        // Both sides have to be drawn before the lists are filled, because FillFormPairLists takes
        // the painted items of each side.
        painter.DrawFormImage(side_handles::pane(0), form.Program_ID, form.Task_ID,
                              form.Display_ID);
        painter.DrawFormImage(side_handles::pane(1), form.Program_ID, form.Task_ID,
                              form.Display_ID);
        const auto lists = compare_app::compare::FillFormPairLists(
            form, form, options, painter.paintedItems(side_handles::pane(0)),
            painter.paintedItems(side_handles::pane(1)), side_handles::sides());
        // The rows are one flat list in which a control line (level 0) is followed by its property
        // rows, so the flag carries the control's mark to the rows below it and the next control
        // line sets it anew. Marks of C on a level 0 row and then on a level 1 row find the form;
        // a marked property under an unmarked control does not.
        bool changedControl = false;
        for (const TCompareFormItem &row : lists.LeftFormItems) {
            if (row.Level == 0)
                changedControl = row.vMode == QLatin1String("C");
            else if (changedControl && row.vMode == QLatin1String("C")) {
                // The first form that fits ends the search, and aForm is written only here, so the
                // caller's value is untouched when the answer is false.
                aForm = form;
                return true;
            }
        }
    }
    return false;
}

// Finds the box of a control by its index in the data, since the grid's order need not be that of
// the rows. The answer is null for a control that is listed but not drawn. The pointer leads into
// the window's own grid, so fetch it again after a form has been painted anew.
const records::TFormControlGrid *gridEntryOf(const TFormViews_form &aWindow, int aSide,
                                             int aIndexToData)
{
    for (const records::TFormControlGrid &entry : aWindow.hitGrid(side_handles::pane(aSide))) {
        if (entry.DisplayItemIndex == aIndexToData)
            return &entry;
    }
    return nullptr;
}

// How many pixels of the outline's top edge (two pixels above the control's box) have the
// colour.
int outlinePixels(const QImage &aPicture, const records::TFormControlGrid &aEntry, int aColour)
{
    // The stored colour number and the value that QImage::pixel returns are different forms of a
    // colour, so the wanted one is converted once before the comparison.
    const ::views::Pixel wanted = ::views::ColorToPixel(aColour);
    int count = 0;
    const int y = aEntry.Top - 2;
    // The walk takes in the two pixels that the outline stands out on either side. For a control
    // at Left 10 with Width 50, x runs from 8 to 61, which is 54 pixels, and the tests ask for
    // more than 50 / 2 = 25 of them in the colour.
    for (int x = aEntry.Left - 2; x < aEntry.Left + aEntry.Width + 2; ++x) {
        // The bounds are tested before the pixel is read, because reading outside a QImage is not
        // valid. A control at Top 0 has its outline edge at y = -2, so nothing is counted for it.
        if (x >= 0 && y >= 0 && x < aPicture.width() && y < aPicture.height()
            && aPicture.pixel(x, y) == wanted)
            ++count;
    }
    return count;
}

// The row of the control line of that ISN; -1 when none.
int rowOfISN(const std::vector<TCompareFormItem> &aRows, int aISN)
{
    // Property rows are passed over, so the index returned is that of a control line. If two
    // control lines carried the same ISN, the first would win.
    for (std::size_t i = 0; i < aRows.size(); ++i) {
        if (aRows[i].Level == 0 && aRows[i].FlowISN == aISN)
            return int(i);
    }
    return -1;
}

// The checks run inside the AnswerModal hook, while the window is open with its lists filled and
// its pictures painted. An ASSERT in there leaves only the hook, not the test body.
TEST_F(DetailWindowsCorpusTest, ChangedControlsAreOutlinedOnBothPicturesAndTheirPropertiesMarked)
{
    if (!compareCorpusPair(kFormsPair, "TwoUsers.edp"))
        GTEST_SKIP() << "the corpus is not present";
    TDrawnForm form;
    // Without a changed control the loops below would have nothing to check, so a pair that lacks
    // one fails here with a clear message.
    ASSERT_TRUE(findChangedForm(form)) << "no form of the pair has a changed control";
    TFormViews_form window(look);
    // Set by the hook and checked at the end: had the window not been shown, none of the checks
    // inside would have run and the test would otherwise pass.
    bool answered = false;
    window.AnswerModal = [&](QDialog &aShown) {
        answered = true;
        EXPECT_EQ(&aShown, &window);
        ASSERT_FALSE(window.picture(side_handles::pane(0)).isNull());
        ASSERT_FALSE(window.picture(side_handles::pane(1)).isNull());
        // The one stored colour is used for both kinds of check: as a pixel of the pictures'
        // outlines and as the row background in the control trees.
        const int changed = window.Options.ChangedColor;
        int outlined = 0;
        for (std::size_t i = 0; i < window.Lists.LeftFormItems.size(); ++i) {
            const TCompareFormItem &left = window.Lists.LeftFormItems[i];
            // Only changed control lines are followed; property rows have their turn in the loop
            // over both sides further down.
            if (left.Level != 0 || left.vMode != QLatin1String("C"))
                continue;
            // The counterpart is looked up by its ISN and not by row number, because a control can
            // have a different number of property rows on each side, which shifts the rows after
            // it.
            const int r = rowOfISN(window.Lists.RightFormItems, left.FlowISN);
            ASSERT_GE(r, 0);
            const TCompareFormItem &right = window.Lists.RightFormItems[std::size_t(r)];
            EXPECT_EQ(right.vMode, QLatin1String("C"));
            // Each side's IndexToData belongs to that side's own data, so the left index goes with
            // the left grid and the right index with the right one; mixing them would find another
            // control or none.
            const records::TFormControlGrid *leftBox = gridEntryOf(window, 0, left.IndexToData);
            const records::TFormControlGrid *rightBox = gridEntryOf(window, 1, right.IndexToData);
            if (!leftBox || !rightBox)
                continue; // a control that is listed but not drawn
            // Most of the outline's top edge is in the changed colour on both pictures.
            EXPECT_GT(outlinePixels(window.picture(side_handles::pane(0)), *leftBox, changed),
                      leftBox->Width / 2);
            EXPECT_GT(outlinePixels(window.picture(side_handles::pane(1)), *rightBox, changed),
                      rightBox->Width / 2);
            ++outlined;
        }
        // Controls that are not drawn were passed over above, so this makes sure that at least one
        // outline was really measured.
        EXPECT_GT(outlined, 0);
        // The changed property rows are painted in the changed colour in both control trees;
        // an unchanged one is not.
        for (int side = 0; side < 2; ++side) {
            const auto &rows = side == 0 ? window.Lists.LeftFormItems : window.Lists.RightFormItems;
            const platform::TreeSource *source
                = window.FormItemsTV(side_handles::pane(side))->source();
            ASSERT_NE(source, nullptr);
            int marked = 0;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                // Control lines stand at level 0 and are left out, as only the property rows below
                // them are compared with their marks here.
                if (rows[i].Level != 1)
                    continue;
                const bool isChanged = rows[i].vMode == QLatin1String("C");
                // Two truth values are compared, so the check works in both directions: a changed
                // row without the colour fails, and so does an unchanged row that has it.
                EXPECT_EQ(source->background(int(i), 3)
                              == ColorOfStored(records::RgbColor(changed)),
                          isChanged)
                    << "side " << side << " row " << i;
                // The truth value adds 1 for a changed row and 0 for any other, which gives the
                // number of marked property rows of this side.
                marked += isChanged;
            }
            EXPECT_GT(marked, 0) << "side " << side;
            EXPECT_TRUE(window.FormItemsTV(side_handles::pane(side))->isVisible());
        }
        // Only the left label is compared, because the name in the form record was read from the
        // left project.
        EXPECT_EQ(window.FormNameLabel(side_handles::pane(0))->text(), form.DisplayName);
        // The window opens with these boxes ticked, and a ticked box for changed controls outlines
        // all of them on its side. The outlines measured above depend on this starting state.
        EXPECT_TRUE(window.ShowChangedBox(side_handles::pane(0))->isChecked());
        EXPECT_TRUE(window.ShowOneSideBox(side_handles::pane(1))->isChecked());
        savePicture(window, "form_comparison.png");
        // The control trees below the pictures, scrolled to on both sides together.
        window.ScrollBox(side_handles::pane(0))
            ->ensureWidgetVisible(window.FormItemsTV(side_handles::pane(0)), 0, 0);
        // Only the left box was scrolled by the test, so equal bar values show that the right one
        // followed it.
        EXPECT_EQ(window.ScrollBox(side_handles::pane(1))->verticalScrollBar()->value(),
                  window.ScrollBox(side_handles::pane(0))->verticalScrollBar()->value());
        savePicture(window, "form_comparison_controls.png");
        // Rejecting the dialog ends its modal run, which lets OpenFormComparison return to the
        // test.
        aShown.reject();
    };
    // The same record serves for both sides, since the forms were picked for having equal ids in
    // both projects. The hook has to be in place before this call, because it runs during it.
    window.OpenFormComparison(form, form);
    EXPECT_TRUE(answered);
}

// The steps build on each other and keep their order: a click on the picture leaves one chosen
// control on each side, the ticked box then chooses all changed ones on the left, a property row
// must leave that number alone, and a control row on the right brings that side back to one.
TEST_F(DetailWindowsCorpusTest, AClickOnAPictureChoosesTheControlAndItsCounterpart)
{
    if (!compareCorpusPair(kFormsPair, "TwoUsers.edp"))
        GTEST_SKIP() << "the corpus is not present";
    TDrawnForm form;
    ASSERT_TRUE(findChangedForm(form));
    TFormViews_form window(look);
    bool clicked = false;
    window.AnswerModal = [&](QDialog &aShown) {
        // A changed control whose middle shows no other control over it.
        const auto &leftRows = window.Lists.LeftFormItems;
        // It stays -1 until a control that can be clicked is found; the loop condition tests it
        // too, so the first such control is taken.
        int row = -1;
        QPoint middle;
        for (std::size_t i = 0; i < leftRows.size() && row < 0; ++i) {
            if (leftRows[i].Level != 0 || leftRows[i].vMode != QLatin1String("C"))
                continue;
            const records::TFormControlGrid *box = gridEntryOf(window, 0, leftRows[i].IndexToData);
            if (!box)
                continue;
            // The middle is in the picture's own coordinates. A box at Left 10 and Top 20 with
            // Width 50 and Height 16 gives the point (35, 28).
            const QPoint centre(box->Left + box->Width / 2, box->Top + box->Height / 2);
            // Controls may overlap, so the window's own kind of lookup is asked which control owns
            // the point. If it names another one, a click there would choose that other control,
            // and this one is no use for the test.
            const records::TFormControlGrid *hit = ::views::FindFormControlAt(
                window.hitGrid(side_handles::pane(0)), centre.x(), centre.y());
            if (hit && hit->DisplayItemIndex == leftRows[i].IndexToData) {
                row = int(i);
                middle = centre;
            }
        }
        // An index of -1 must not reach the row lookup below, so a form whose changed controls are
        // all covered or not drawn stops the test here.
        ASSERT_GE(row, 0) << "no changed control can be reached on the picture";
        const TCompareFormItem &chosen = leftRows[std::size_t(row)];
        // The row expected to be selected on the right is worked out from the ISN before the
        // click, so the window's answer is compared with something it did not produce itself.
        const int facing = rowOfISN(window.Lists.RightFormItems, chosen.FlowISN);
        ASSERT_GE(facing, 0);
        const int facingIndex = window.Lists.RightFormItems[std::size_t(facing)].IndexToData;

        // The picture lies 2 pixels inside its frame.
        QTest::mouseClick(window.FormImage(side_handles::pane(0)), Qt::LeftButton, {},
                          middle + QPoint(2, 2));
        // The picture's middle was moved by two pixels in both directions for the click: (35, 28)
        // in the picture is (37, 30) in the framed widget.
        clicked = true;
        EXPECT_EQ(window.FormItemsTV(side_handles::pane(0))->selectedRow(), row);
        EXPECT_EQ(window.FormItemsTV(side_handles::pane(1))->selectedRow(), facing);
        // The size is asserted before the first entry is read, because an empty list has no entry
        // 0 to look at.
        ASSERT_EQ(window.LeftSelectedFormItems.size(), 1u);
        EXPECT_EQ(window.LeftSelectedFormItems[0].IndexToData, chosen.IndexToData);
        ASSERT_EQ(window.RightSelectedFormItems.size(), 1u);
        EXPECT_EQ(window.RightSelectedFormItems[0].IndexToData, facingIndex);
        // Choosing a single control clears both kinds of boxes on both sides, so the outlines show
        // that choice alone and no longer all changed or one-sided controls.
        for (int side = 0; side < 2; ++side) {
            EXPECT_FALSE(window.ShowChangedBox(side_handles::pane(side))->isChecked());
            EXPECT_FALSE(window.ShowOneSideBox(side_handles::pane(side))->isChecked());
        }
        // The counterpart is outlined on the right picture as painted again.
        const records::TFormControlGrid *rightBox = gridEntryOf(window, 1, facingIndex);
        // The box was looked up again after the click, because the right form has been painted
        // anew since and the grid belongs to the latest painting.
        ASSERT_NE(rightBox, nullptr);
        EXPECT_GT(outlinePixels(window.picture(side_handles::pane(1)), *rightBox,
                                window.Options.ChangedColor),
                  rightBox->Width / 2);
        savePicture(window, "form_comparison_clicked.png");

        // A click where no control lies changes nothing.
        EXPECT_FALSE(window.pictureClicked(side_handles::pane(0), QPoint(-5, -5)));
        // The point lies outside the picture, so it meets no control, and the choice made by the
        // earlier click has to survive it.
        EXPECT_EQ(window.LeftSelectedFormItems.size(), 1u);

        // "Show Changed" again outlines every changed control of its side.
        QTest::mouseClick(window.ShowChangedBox(side_handles::pane(0)), Qt::LeftButton, {},
                          QPoint(5, window.ShowChangedBox(side_handles::pane(0))->height() / 2));
        // The click was aimed at x = 5 near the left edge, where the tick mark is. A check box
        // reacts only over its mark and label, so the middle of a wide one could miss.
        EXPECT_TRUE(window.ShowChangedBox(side_handles::pane(0))->isChecked());
        std::size_t changedControls = 0;
        // Counted from the rows and not from the grid, so a changed control that is listed without
        // being drawn is expected among the chosen ones too.
        for (const TCompareFormItem &r : leftRows)
            changedControls += r.Level == 0 && r.vMode == QLatin1String("C");
        EXPECT_EQ(window.LeftSelectedFormItems.size(), changedControls);

        // A click on a property row changes nothing; on a control row it outlines that one.
        const int propertyRow = row + 1;
        // The row below a changed control is expected to be its first property; this guards
        // against a control line standing there, which would make the next click choose something.
        ASSERT_EQ(leftRows[std::size_t(propertyRow)].Level, 1);
        platform::VirtualTree *leftTree = window.FormItemsTV(side_handles::pane(0));
        // visualRect gives places in the viewport's coordinates, so the click is sent to the
        // viewport and not to the tree, whose header and frame would shift it.
        QTest::mouseClick(leftTree->viewport(), Qt::LeftButton, {},
                          leftTree->visualRect(leftTree->indexOfRow(propertyRow, 2)).center());
        EXPECT_EQ(window.LeftSelectedFormItems.size(), changedControls);
        const auto &rightRows = window.Lists.RightFormItems;
        // Any right control but the one already facing the choice will do, whatever its mark.
        // Taking the facing one again would not show that the click changed anything.
        int otherControl = -1;
        for (std::size_t i = 0; i < rightRows.size() && otherControl < 0; ++i) {
            if (rightRows[i].Level == 0 && int(i) != facing)
                otherControl = int(i);
        }
        ASSERT_GE(otherControl, 0);
        platform::VirtualTree *rightTree = window.FormItemsTV(side_handles::pane(1));
        QTest::mouseClick(rightTree->viewport(), Qt::LeftButton, {},
                          rightTree->visualRect(rightTree->indexOfRow(otherControl, 2)).center());
        // One entry, and that of the clicked row, shows that the new choice replaced the old one
        // and was not added to it.
        ASSERT_EQ(window.RightSelectedFormItems.size(), 1u);
        EXPECT_EQ(window.RightSelectedFormItems[0].IndexToData,
                  rightRows[std::size_t(otherControl)].IndexToData);
        aShown.reject();
    };
    window.OpenFormComparison(form, form);
    EXPECT_TRUE(clicked);
}

TEST_F(DetailWindowsCorpusTest, AFormWithoutControlsHasNoPicture)
{
    if (!compareCorpusPair(kFormsPair, "TwoUsers.edp"))
        GTEST_SKIP() << "the corpus is not present";
    // One window draws all the forms in turn, so a form without controls that follows a drawn one
    // must also clear the picture and the grid which that one left behind.
    TFormViews_form window(look);
    int checked = 0;
    for (const TDrawnForm &form : formsOnBothSides()) {
        const model::SideRef left = compare_app::model::CompareSide(0);
        // The control list of the data says what to expect, independently of the painter: a form
        // with at least one control has to be drawn, and one with none must report false.
        const bool empty
            = ::views::FormControls(left, form.Program_ID, form.Task_ID, form.Display_ID).empty();
        const bool drawn = window.DrawFormImage(side_handles::pane(0), form.Program_ID,
                                                form.Task_ID, form.Display_ID);
        EXPECT_EQ(drawn, !empty) << form.DisplayName.toStdString();
        // The checks below are for empty forms only; for the others the answer of DrawFormImage is
        // all that is looked at.
        if (!empty)
            continue;
        // A classic form keeps an empty 300 x 300 area; any other form none.
        const int index = compare_app::compare::FindFormIndex(
            compare_app::model::CompareSide(0), form.Program_ID, form.Task_ID, form.Display_ID);
        // The form was taken from the left project's own list, so it is found there again and its
        // index is not negative.
        const bool classic
            = left.data->Displays[std::size_t(index)].Model == QLatin1String("FORM_GUI0");
        EXPECT_EQ(window.FormImage(side_handles::pane(0))->size(),
                  classic ? QSize(300, 300) : QSize(0, 0));
        EXPECT_TRUE(window.picture(side_handles::pane(0)).isNull());
        EXPECT_TRUE(window.hitGrid(side_handles::pane(0)).empty());
        ++checked;
    }
    // If the pair had no empty form, the size and the emptiness were never looked at, so the test
    // reports itself as skipped and not as passed.
    if (checked == 0)
        GTEST_SKIP() << "no form of the pair is without controls";
}

// A subform control of the compare program's picture carries the word "SubForm" where it has
// a destination, not the destination the merge program's picture writes there.
TEST_F(DetailWindowsCorpusTest, ASubFormControlWithADestinationShowsTheWordSubForm)
{
    if (!compareCorpusPair(kIndexesPair, "CHIZAI.edp"))
        GTEST_SKIP() << "the corpus is not present";
    const model::SideRef left = compare_app::model::CompareSide(0);
    const std::vector<records::TDisplay_Item> &controls = left.data->Display_Items;
    // The kind of a control is told by the ending of its model name, so subforms of any model
    // family with that ending count.
    const auto isSubForm = [&](const records::TDisplay_Item &aItem) {
        return foundation::GetDisplayItemModelName(aItem.ModelNameID)
            .endsWith(QLatin1String("_SUBFORM"));
    };
    // A PrgTask_Num of 0 means that the subform has no destination. Such a control would look the
    // same in both paintings and prove nothing, so one with a destination is searched for.
    const auto subForm
        = std::find_if(controls.begin(), controls.end(), [&](const records::TDisplay_Item &aItem) {
              return isSubForm(aItem) && aItem.PrgTask_Num != 0;
          });
    ASSERT_NE(subForm, controls.end()) << "no subform control of the project has a destination";
    TFormViews_form window(look);
    ASSERT_TRUE(window.DrawFormImage(side_handles::pane(0), subForm->Program_ID, subForm->Task_ID,
                                     subForm->Display_ID));

    // The same form painted as the window paints it, once with the word on every subform
    // control that has a destination and once with the destinations.
    std::vector<records::TFormItem_Selected> noOutlines;
    ::views::FormPaintOptions options;
    // These settings have to match those the window paints with, because whole images are compared
    // below and one other difference would fail the test for the wrong reason. The empty outline
    // list is held by pointer and must live through both paintings.
    options.Outlines = &noOutlines;
    options.EditZoomButtons = true;
    options.ListGroupBoxes = true;
    records::TFormItems painted;
    // This painting has to come before SubFormText is set, since the same options object is used
    // for both and the callback would replace the destinations here as well.
    const std::optional<QImage> destinations = ::views::DrawFormBitmap(
        left, subForm->Program_ID, subForm->Task_ID, subForm->Display_ID, options, painted);
    // The index given is a position in the project's control list. A control with PrgTask_Num 5,
    // for example, gets the word SubForm, while one with 0 keeps the text the painter had.
    options.SubFormText = [&](int aIndex, const QString &aText) {
        return controls[std::size_t(aIndex)].PrgTask_Num != 0 ? QStringLiteral("SubForm") : aText;
    };
    const std::optional<QImage> words = ::views::DrawFormBitmap(
        left, subForm->Program_ID, subForm->Task_ID, subForm->Display_ID, options, painted);
    // Either painting can come back without an image, and both are dereferenced below.
    ASSERT_TRUE(destinations && words);
    const QImage &shown = window.picture(side_handles::pane(0));
    EXPECT_EQ(shown, *words);
    // This also shows that the two paintings differ at all; without it, the equality above would
    // hold even if the text made no difference to the picture.
    EXPECT_NE(shown, *destinations);
    // The window was never opened here, so nothing has laid out its widgets, and the image takes
    // the size of its content before it is grabbed.
    window.FormImage(side_handles::pane(0))->adjustSize();
    compare_test::SaveTestPicture(window.FormImage(side_handles::pane(0)),
                                  QStringLiteral("form_subform_word.png"));
}

// The first data source of both sides whose compared rows (of a detail pair's kind) carry the
// mark; -1 when none.
template<class Fill, class Row>
int findTable(Fill aFill, const QString &aMark, std::vector<Row> &aLeft, std::vector<Row> &aRight)
{
    // The number returned is a row within the found data source, not the data source itself; that
    // source's rows are handed back in aLeft and aRight, which stay as they were when nothing is
    // found.
    const model::SideRef left = compare_app::model::CompareSide(0);
    for (const records::TTable &table : left.data->Tables) {
        auto rows = aFill(table.ID);
        // A row is looked at only when both lists have it, so lists of unequal length are read no
        // further than the shorter one.
        for (std::size_t i = 0; i < rows.left.size() && i < rows.right.size(); ++i) {
            // The mark is read from the left row, and a blank row on either side is refused, so
            // the row found stands for something that both projects have. An empty mark therefore
            // finds an unchanged pair.
            if (rows.left[i].vMode == aMark && !rows.left[i].BlankLine
                && !rows.right[i].BlankLine) {
                // The lists are moved out of the local result just before the return, so nothing
                // reads them after they have been emptied.
                aLeft = std::move(rows.left);
                aRight = std::move(rows.right);
                return int(i);
            }
        }
    }
    return -1;
}

// Shows a detail tree pair over the two compared lists, as a data source's details show it.
template<class Row>
void showPairOver(ComparedTreePair &aPair, std::vector<Row> &aLeft, std::vector<Row> &aRight)
{
    // The pair gets the addresses of the lists, so the callers declare the lists before the pair
    // and they outlive it. An ASSERT leaves only this helper, which is why the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(aPair.bind(&aLeft, &aRight));
    aPair.resize(800, 400);
    aPair.show();
    // Filling comes after binding, since the rows come from the bound lists, and before any click,
    // since a row needs a place in the tree to be clicked.
    aPair.fill();
}

// Opens a detail window as a person does: a double-click on the row in the left tree.
void doubleClickRow(ComparedTreePair &aPair, int aRow)
{
    // Clicks in the left tree are enough, because each row there faces its counterpart and the
    // window opened from it shows both sides.
    ComparedTree *tree = aPair.left();
    const QRect rect = tree->visualRect(tree->indexOfRow(aRow, 1));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
}

// The window is reached by the whole path: compared columns are shown in a tree pair, the detail
// windows are attached to it, and a double-click opens the column window, whose checks run in the
// answer hook.
TEST_F(DetailWindowsCorpusTest, ColumnPropertiesOfAChangedColumn)
{
    if (!compareCorpusPair(kColumnsPair, "Biblioteca.edp"))
        GTEST_SKIP() << "the corpus is not present";
    foundation::CompareOptions options;
    std::vector<records::TColumn> left, right;
    // Each data source is compared afresh with the same id on both sides until one has a changed
    // column; the lists then hold that source's columns and the row is the changed one.
    const int row = findTable(
        [&](int aTable) {
            return compare_app::compare::CompareDataSourceColumns(
                compare_app::compare::FillDataSourceColumns(compare_app::model::CompareSide(0),
                                                            aTable),
                compare_app::compare::FillDataSourceColumns(compare_app::model::CompareSide(1),
                                                            aTable),
                options, false, side_handles::sides());
        },
        QStringLiteral("C"), left, right);
    ASSERT_GE(row, 0) << "no data source of the pair has a changed column";
    ComparedTreePair pair(TreeKind::DataSourceColumns, look);
    ASSERT_NO_FATAL_FAILURE(showPairOver(pair, left, right));
    DataSourceDetailWindows windows(look, answer);
    // The windows must be attached to the pair before the double-click, which would otherwise open
    // nothing.
    ASSERT_TRUE(windows.attach(pair));
    bool answered = false;
    // The hook is filled before the double-click, because the column window is modal and the click
    // does not return until the window has been closed.
    answer = [&](QDialog &aShown) {
        answered = true;
        TCompareColumnProperties_form &window = windows.columnWindow();
        EXPECT_EQ(&aShown, &window);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Column properties"));
        for (int side = 0; side < 2; ++side) {
            const auto &rows
                = side == 0 ? window.ColumnPropertiesLeft : window.ColumnPropertiesRight;
            platform::VirtualTree *tree
                = side == 0 ? window.ColumnPropertiesTV1() : window.ColumnPropertiesTV2();
            ASSERT_FALSE(rows.empty());
            EXPECT_EQ(tree->lineCount(), int(rows.size()));
            int marked = 0;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const bool isChanged = rows[i].vMode == QLatin1String("C");
                marked += isChanged;
                // The expected colour comes from the same options object that the columns were
                // compared with. As a comparison of truth values, it also fails for an unmarked
                // row in the changed colour.
                EXPECT_EQ(tree->source()->background(int(i), 1)
                              == ColorOfStored(records::RgbColor(options.ChangedColor)),
                          isChanged)
                    << "side " << side << " row " << i;
                // A blank row stands for a property that only the other side has, so a name is
                // asked only of the rows that are not blank.
                if (!rows[i].BlankLine)
                    EXPECT_FALSE(tree->source()->text(int(i), 0).isEmpty());
            }
            EXPECT_GT(marked, 0) << "side " << side;
        }
        // A press on a left row selects the row facing it.
        platform::VirtualTree *leftTree = window.ColumnPropertiesTV1();
        QTest::mouseClick(leftTree->viewport(), Qt::LeftButton, {},
                          leftTree->visualRect(leftTree->indexOfRow(0, 1)).center());
        EXPECT_EQ(window.ColumnPropertiesTV2()->selectedRow(), 0);
        savePicture(window, "column_properties.png");
        // Escape closes the window as a person would and ends its modal run, so that the
        // double-click can return.
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    };
    doubleClickRow(pair, row);
    EXPECT_TRUE(answered);
}

// A changed column whose two property lists do not name the same properties: the window faces
// each property with its namesake, a property one side lacks with a blank row, and a changed
// property shows the value each side has.
TEST_F(DetailWindowsCorpusTest, ColumnPropertiesFaceTheirNamesakes)
{
    if (!compareCorpusPair(kColumnsPair, "Biblioteca.edp"))
        GTEST_SKIP() << "the corpus is not present";
    foundation::CompareOptions options;
    // The names are kept in list order, so two lists count as different when a name is missing and
    // also when the order differs.
    const auto names = [](const std::vector<records::TCompareProperty> &aRows) {
        QStringList list;
        for (const records::TCompareProperty &r : aRows)
            list.append(r.PropName);
        return list;
    };
    std::vector<records::TColumn> left, right;
    int row = -1;
    const model::SideRef leftSide = compare_app::model::CompareSide(0);
    for (const records::TTable &table : leftSide.data->Tables) {
        auto rows = compare_app::compare::CompareDataSourceColumns(
            compare_app::compare::FillDataSourceColumns(compare_app::model::CompareSide(0),
                                                        table.ID),
            compare_app::compare::FillDataSourceColumns(compare_app::model::CompareSide(1),
                                                        table.ID),
            options, false, side_handles::sides());
        // The test of row comes first in the condition, because once a column is found the lists
        // have been moved away and their sizes mean nothing any more.
        for (std::size_t i = 0; row < 0 && i < rows.left.size() && i < rows.right.size(); ++i) {
            if (rows.left[i].vMode != QLatin1String("C") || rows.left[i].BlankLine
                || rows.right[i].BlankLine)
                continue;
            // The two columns are named by their own indexes into each side's data, which need not
            // be equal even though the rows face each other.
            const auto lists = compare_app::compare::FillColumnProperties(
                side_handles::sides(), rows.left[i].IndexToData, rows.right[i].IndexToData);
            if (names(lists.left) != names(lists.right)) {
                row = int(i);
                left = std::move(rows.left);
                right = std::move(rows.right);
            }
        }
        // The inner loop ends by its own condition; this ends the walk over the data sources, so
        // that a later one cannot replace the lists already taken.
        if (row >= 0)
            break;
    }
    ASSERT_GE(row, 0) << "no changed column of the pair names other properties on each side";
    // These lists are not aligned and hold no comparison with each other's rows, so they serve as
    // the measure for the values and the number of properties the window shows.
    const auto filled = compare_app::compare::FillColumnProperties(
        side_handles::sides(), left[std::size_t(row)].IndexToData,
        right[std::size_t(row)].IndexToData);
    // Gives the first value under that name, or an empty string when the name is missing, so a
    // property which the window invented with a value would not match.
    const auto valueIn
        = [](const std::vector<records::TCompareProperty> &aRows, const QString &aName) {
              for (const records::TCompareProperty &r : aRows) {
                  if (r.PropName == aName)
                      return r.PropValue;
              }
              return QString();
          };

    ComparedTreePair pair(TreeKind::DataSourceColumns, look);
    ASSERT_NO_FATAL_FAILURE(showPairOver(pair, left, right));
    DataSourceDetailWindows windows(look, answer);
    ASSERT_TRUE(windows.attach(pair));
    bool answered = false;
    answer = [&](QDialog &) {
        answered = true;
        TCompareColumnProperties_form &window = windows.columnWindow();
        const auto &l = window.ColumnPropertiesLeft;
        const auto &r = window.ColumnPropertiesRight;
        // The blank rows fill up whichever side lacks a property, so both lists have to come out
        // equally long; the loop below relies on that when it reads both by one index.
        ASSERT_EQ(l.size(), r.size());
        EXPECT_EQ(window.ColumnPropertiesTV1()->lineCount(),
                  window.ColumnPropertiesTV2()->lineCount());
        // Counts the blank rows of both sides so that they can be taken off again. With 6 rows on
        // each side and 2 blanks among them, 6 * 2 - 2 = 10 properties are shown, and the two
        // unaligned lists together must have 10.
        int blanks = 0;
        for (std::size_t i = 0; i < l.size(); ++i) {
            blanks += l[i].BlankLine + r[i].BlankLine;
            if (l[i].BlankLine || r[i].BlankLine) {
                // A one-sided property is marked on both rows.
                EXPECT_EQ(l[i].BlankLine ? r[i].vMode : l[i].vMode, QStringLiteral("C")) << i;
                // A blank row has no name or value to set against its neighbour, so the
                // comparisons below are for rows filled on both sides.
                continue;
            }
            EXPECT_EQ(l[i].PropName, r[i].PropName) << "row " << i;
            // Each side shows its own column's value: the old one on the left.
            EXPECT_EQ(window.ColumnPropertiesTV1()->source()->text(int(i), 1),
                      l[i].PropValue_toShow);
            EXPECT_EQ(l[i].PropValue, valueIn(filled.left, l[i].PropName)) << "row " << i;
            EXPECT_EQ(r[i].PropValue, valueIn(filled.right, r[i].PropName)) << "row " << i;
            if (l[i].vMode == QLatin1String("C")) {
                EXPECT_NE(l[i].PropValue, r[i].PropValue) << "row " << i;
            }
        }
        // The column was chosen for its differing names, so alignment must have put in at least
        // one blank row; none would mean that the case was not met.
        EXPECT_GT(blanks, 0);
        // Every property of both columns is shown once.
        EXPECT_EQ(int(l.size()) * 2 - blanks, int(filled.left.size() + filled.right.size()));
        savePicture(window, "column_properties_aligned.png");
        QTest::keyClick(&window, Qt::Key_Escape);
    };
    doubleClickRow(pair, row);
    EXPECT_TRUE(answered);
}

// Unlike the column window, this one does not hold up the double-click, so no answer hook is set
// and the checks follow it directly in the test body.
TEST_F(DetailWindowsCorpusTest, IndexOfChangedSegments)
{
    if (!compareCorpusPair(kIndexesPair, "CHIZAI.edp"))
        GTEST_SKIP() << "the corpus is not present";
    foundation::CompareOptions options;
    std::vector<records::TIndex> left, right;
    const int row = findTable(
        [&](int aTable) {
            return ::compare::CompareDataSourceIndexes(
                ::compare::FillDataSourceIndexes(compare_app::model::CompareSide(0), aTable),
                ::compare::FillDataSourceIndexes(compare_app::model::CompareSide(1), aTable),
                options, false, compare_app::compare::CompareStoreSides());
        },
        QStringLiteral("C"), left, right);
    ASSERT_GE(row, 0) << "no data source of the pair has a changed index";
    ComparedTreePair pair(TreeKind::DataSourceIndexes, look);
    ASSERT_NO_FATAL_FAILURE(showPairOver(pair, left, right));
    DataSourceDetailWindows windows(look, answer);
    // The index properties come from the detail pane; here the index's own fields stand for
    // them, marked where the two indexes differ.
    windows.IndexProperties = [](const records::TIndex &aLeft, const records::TIndex &aRight) {
        // The two lists are built in step, one row per field on each side, so the rows of a field
        // face each other by position.
        DataSourceDetailWindows::IndexPropertyLists lists;
        // Pointers to members let one loop read the same field from both indexes. The order
        // matters: the name comes first, and a check further down expects it in row 0 of the
        // property tree.
        const std::pair<const char *, QString records::TIndex::*> fields[]
            = { { "Name", &records::TIndex::Name },
                { "Type", &records::TIndex::IndexType },
                { "Primary", &records::TIndex::Primary } };
        for (const auto &[name, field] : fields) {
            records::TCompareProperty row;
            row.PropName = QString::fromLatin1(name);
            // The mark is worked out once and goes into both lists, so a differing field is marked
            // on both sides. Types of A and B, for instance, give two rows marked C, one with each
            // value.
            row.vMode = aLeft.*field == aRight.*field ? QString() : QStringLiteral("C");
            row.PropValue = aLeft.*field;
            lists.first.push_back(row);
            // The same row object is used again with the other side's value; the first list holds
            // its own copy and keeps the left value.
            row.PropValue = aRight.*field;
            lists.second.push_back(row);
        }
        return lists;
    };
    // The property callback is set before this point, so it is in place when the double-click
    // makes the window ask for the properties.
    ASSERT_TRUE(windows.attach(pair));
    doubleClickRow(pair, row);
    TIndexDetails_form &window = windows.indexWindow();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Compare indexes"));
    EXPECT_EQ(window.nameLabel(side_handles::pane(0))->text(), left[std::size_t(row)].Name);
    EXPECT_EQ(window.nameLabel(side_handles::pane(1))->text(), right[std::size_t(row)].Name);
    // Both sides show their segments aligned and their properties, each row painted exactly
    // when it is marked. (This corpus index differs in its key settings, not in its segments.)
    ASSERT_EQ(window.IndexSegmentsLeft.size(), window.IndexSegmentsRight.size());
    ASSERT_FALSE(window.IndexSegmentsLeft.empty());
    // Adds up the marked rows of segments and properties on both sides; the total is held against
    // the differences of the two indexes afterwards.
    int marked = 0;
    for (int side = 0; side < 2; ++side) {
        const auto &rows = side == 0 ? window.IndexSegmentsLeft : window.IndexSegmentsRight;
        const platform::TreeSource *source = window.SegmentsTV(side_handles::pane(side))->source();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Any mark counts here, not only that of a change, because a segment that one side
            // alone has is to be painted as well.
            const bool isMarked = !rows[i].vMode.isEmpty();
            marked += isMarked;
            // A blank row is painted even without a mark of its own, so a valid background is
            // expected for marked and for blank rows and for no others.
            EXPECT_EQ(source->background(int(i), 2).isValid(), isMarked || rows[i].BlankLine)
                << "side " << side << " row " << i;
            if (!rows[i].BlankLine)
                EXPECT_EQ(source->text(int(i), 2), rows[i].ColumnName);
        }
        const auto &properties
            = side == 0 ? window.IndexPropertiesLeft : window.IndexPropertiesRight;
        const platform::TreeSource *propertySource
            = window.IndexPropertiesTV(side_handles::pane(side))->source();
        // Row 0 is the name, as the callback above lists it first, and each side must show the
        // name of its own index.
        EXPECT_EQ(propertySource->text(0, 1), (side == 0 ? left : right)[std::size_t(row)].Name);
        for (std::size_t i = 0; i < properties.size(); ++i) {
            const bool isMarked = !properties[i].vMode.isEmpty();
            marked += isMarked;
            EXPECT_EQ(propertySource->background(int(i), 1)
                          == ColorOfStored(records::RgbColor(options.ChangedColor)),
                      isMarked);
        }
    }
    // Marks and differences have to agree in both directions: a difference in type, primary
    // setting or segments without a marked row fails, and so do marks where none of these differs.
    EXPECT_EQ(marked > 0,
              left[std::size_t(row)].IndexType != right[std::size_t(row)].IndexType
                  || left[std::size_t(row)].Primary != right[std::size_t(row)].Primary
                  || std::any_of(
                      window.IndexSegmentsLeft.begin(), window.IndexSegmentsLeft.end(),
                      [](const records::TIndexSegment &aRow) { return !aRow.vMode.isEmpty(); }));
    // Facing trees stand level: "Align lines" gives both the taller height.
    EXPECT_EQ(window.SegmentsTV(side_handles::pane(0))->height(),
              window.SegmentsTV(side_handles::pane(1))->height());
    savePicture(window, "index_details.png");
    window.close();
}

// This one also opens without holding up the double-click, so the window is examined in the test
// body and closed at its end.
TEST_F(DetailWindowsCorpusTest, ForeignKeySegmentsOfBothSides)
{
    if (!compareCorpusPair(kColumnsPair, "Biblioteca.edp"))
        GTEST_SKIP() << "the corpus is not present";
    foundation::CompareOptions options;
    std::vector<records::TForeignKey> left, right;
    // The empty mark given at the end looks for a foreign key that is unmarked, and findTable
    // refuses blank rows, so both projects have the key and its segments can be set side by side.
    const int row = findTable(
        [&](int aTable) {
            return ::compare::CompareDataSourceForeignKeys(
                ::compare::FillDataSourceForeignKeys(compare_app::model::CompareSide(0), aTable),
                ::compare::FillDataSourceForeignKeys(compare_app::model::CompareSide(1), aTable),
                options, false, compare_app::compare::CompareStoreSides());
        },
        QString(), left, right);
    ASSERT_GE(row, 0) << "no data source of the pair has a foreign key on both sides";
    ComparedTreePair pair(TreeKind::DataSourceForeignKeys, look);
    ASSERT_NO_FATAL_FAILURE(showPairOver(pair, left, right));
    DataSourceDetailWindows windows(look, answer);
    ASSERT_TRUE(windows.attach(pair));
    // The double-click needs a row with a place on screen and an attached pair, so it comes after
    // showPairOver and attach.
    doubleClickRow(pair, row);
    TForeignKeyDetails_form &window = windows.foreignKeyWindow();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Compare Foreign keys"));
    EXPECT_EQ(window.nameLabel(side_handles::pane(0))->text(), left[std::size_t(row)].Name);
    ASSERT_FALSE(window.ForeignKeySegmentsLeft.empty());
    // Equal lengths mean that each segment row has one facing it, which the click on row 0 at the
    // end of the test depends on.
    ASSERT_EQ(window.ForeignKeySegmentsLeft.size(), window.ForeignKeySegmentsRight.size());
    for (int side = 0; side < 2; ++side) {
        const auto &rows
            = side == 0 ? window.ForeignKeySegmentsLeft : window.ForeignKeySegmentsRight;
        const platform::TreeSource *source = window.SegmentsTV(side_handles::pane(side))->source();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The tree shows the segment's column as a plain decimal number, and an empty text
            // where this side has no segment.
            EXPECT_EQ(source->text(int(i), 1),
                      rows[i].BlankLine ? QString() : QString::number(rows[i].Column));
            // An unmarked, unchanged pair keeps the tree's own colour.
            EXPECT_EQ(source->background(int(i), 1).isValid(), !rows[i].vMode.isEmpty());
        }
    }
    // The box is wider than the tree's columns: label and tree stretch to its width.
    int columnsWidth = 0;
    // Adds up the set widths of the left tree's columns. A tree merely fitted to its columns would
    // be about this wide, so a greater width shows that it was stretched to the box.
    for (const platform::TreeColumn &column : window.SegmentsTV(side_handles::pane(0))->columns())
        columnsWidth += column.width;
    EXPECT_GT(window.SegmentsTV(side_handles::pane(0))->width(), columnsWidth);
    EXPECT_EQ(window.sectionLabel(0, side_handles::pane(0))->width(),
              window.SegmentsTV(side_handles::pane(0))->width());
    // A press on a right row selects the row facing it.
    platform::VirtualTree *rightTree = window.SegmentsTV(side_handles::pane(1));
    // The press goes to the right tree here, so the selection is seen to travel from right to left
    // as well.
    QTest::mouseClick(rightTree->viewport(), Qt::LeftButton, {},
                      rightTree->visualRect(rightTree->indexOfRow(0, 1)).center());
    EXPECT_EQ(window.SegmentsTV(side_handles::pane(0))->selectedRow(), 0);
    savePicture(window, "foreign_key_details.png");
    window.close();
}

} // namespace
