/*
 * Draws small synthetic forms through DrawMergedFormBitmap and checks both of its results: the
 * pixels of the returned picture and the item list it fills. A test first stores the form under
 * the project slots it needs, then builds parallel result, left, right and base lines with one
 * pointer per row, and paints from slot 302. The form must be stored before painting, because the
 * painter finds it by slot, program, task and display number. In a filled list, entry 0 belongs to
 * no row, so controls are read from index 1 and a list without controls has size 1.
 */
#include "foundation/event_names.h"
#include "foundation/translation.h"
#include "merge_views/merged_form_painter.h"
#include "views_ui/form_binding_fixture.h"
#include "views_ui/form_fixture.h"
#include "views_ui/pixel_grid.h"

#include <gtest/gtest.h>

namespace merge_views {
namespace {

using namespace views;
using records::tlBase;
using records::tlLeft;
using records::tlNone;
using records::tlRight;
using views::testing::FormBinding;
using views::testing::FormBuilder;

// Pixels hold alpha, red, green and blue from the top byte down, so both constants need the
// leading FF to equal an opaque pixel.
constexpr Pixel kMergedWhite = 0xFFFFFFFFu;
constexpr Pixel kMergedBlack = 0xFF000000u;

// The same form in the three sides: a push button (v10 10) at 20, 20, an edit box (v10 20)
// at 20, 60, a table (v10 30) with two columns (v10 40, 50) at 100, 20, in pixels.
void storeThreeSides()
{
    // The sides get identical forms, so a difference in a picture can come only from the merge
    // lines and options a test passes.
    for (int slot : { 300, 301, 302 }) {
        FormBuilder b(slot == 300);
        b.form("FORM_GUI0", 4, 1, 1, 200, 120);
        b.control("CTRL_GUI0_PUSH_BUTTON", 20, 20, 30, 15);
        b.control("CTRL_GUI0_EDIT", 20, 60, 30, 12);
        b.control("CTRL_GUI0_TABLE", 100, 20, 80, 60);
        // Controls are numbered from 1 in the order they are added: the button is 1, the edit box
        // 2 and the table 3. Inserting a control before the table would give the title height to
        // another control.
        b.property(3, "TitleHeight", QStringLiteral("20"));
        // The father is named by the table's v10 id, 30, and not by its number 3. This link is
        // what makes the two columns belong to the table.
        b.control("CTRL_GUI0_COLUMN", 100, 20, 40, 60).ISN_Father = 30;
        b.control("CTRL_GUI0_COLUMN", 140, 20, 40, 60).ISN_Father = 30;
        b.store(slot);
    }
}

// Builds a line that names its control through FlowISN, which carries the v10 id (10 for the
// button), not the control's number in the form.
MergedFormLine lineOf(int aControlV10, const char *aMode = "")
{
    MergedFormLine line;
    line.Program_ID = FormBuilder::kProgram;
    line.Task_ID = FormBuilder::kTask;
    line.FlowISN = aControlV10;
    line.vMode = QString::fromLatin1(aMode);
    return line;
}

// One row per control id, all sides alike, the Result pointers taking aTake.
MergedFormLines rows(std::initializer_list<int> aControls, records::TMrgTakeLine aTake)
{
    MergedFormLines lines;
    int n = 0;
    for (int control : aControls) {
        // The second value is the line's index in the side being taken. For controls 10 and 20
        // taken from the left, the pointers are { tlLeft, 0 } and { tlLeft, 1 }, so row and line
        // numbers agree.
        lines.pointers.push_back({ aTake, n++ });
        // Each side receives its own copy of the line, so a test can change the mode or blank flag
        // of one side without touching the others.
        for (auto *side : { &lines.result, &lines.left, &lines.right, &lines.base })
            side->push_back(lineOf(control));
    }
    return lines;
}

// Paints at 200 by 120 from slot 302. An empty return value is a legitimate outcome, so callers
// check it before they read pixels.
std::optional<QImage> paint(const MergedFormLines &aLines, records::TFormItems &aItems,
                            FormPaintOptions aOptions = {})
{
    return DrawMergedFormBitmap(302, FormBuilder::kProgram, FormBuilder::kTask,
                                FormBuilder::kDisplay, aOptions, aLines, { 200, 120 }, aItems);
}

// Wraps the picture only to gain the pixel() accessor that the checks use; nothing else of the
// canvas is set.
PreviewCanvas mergedCanvasOf(const QImage &aImage)
{
    PreviewCanvas canvas;
    canvas.image = aImage;
    return canvas;
}

TEST(MergedFormPainter, RowsAreFramedInTheColourOfTheirSide)
{
    storeThreeSides();
    struct Case
    {
        records::TMrgTakeLine take;
        const char *resultMode;
        Pixel frame;
    };
    const Case cases[] = {
        { tlLeft, "", 0xFF88CEFCu }, // FCCE88: red 88, green CE, blue FC
        { tlRight, "", 0xFF83F2B7u },   { tlNone, "", kMergedWhite }, { tlBase, "C", kMergedWhite },
        { tlLeft, "CC", 0xFFFF8A8Au }, // a conflict, whatever the row takes
        { tlRight, "CC", 0xFFFF8A8Au },
    };
    for (const Case &c : cases) {
        // The lines are rebuilt for each case so that the mode set on the Result below does not
        // carry over. Only the Result line gets it: "CC" there outranks the take colour, while a
        // single "C" on a row taken from the base gives no frame.
        MergedFormLines lines = rows({ 10 }, c.take);
        lines.result[0].vMode = QString::fromLatin1(c.resultMode);
        records::TFormItems items;
        const std::optional<QImage> picture = paint(lines, items);
        ASSERT_TRUE(picture.has_value());
        const PreviewCanvas canvas = mergedCanvasOf(*picture);
        // The button starts at (20, 20), so (18, 18) lies two pixels outside it, where the frame
        // runs. White there means that no frame was drawn.
        EXPECT_EQ(canvas.pixel(18, 18), c.frame) << c.take << " " << c.resultMode;
        EXPECT_EQ(canvas.pixel(25, 20), palette::White); // the button itself
    }
}

// A form whose vertical factor is 0 (beside a valid horizontal one) is scaled with the default
// of that direction alone: every row's control is drawn and listed, none is lost to a division
// by zero, so the forms merge that reads the list sees all of them.
TEST(MergedFormPainter, AVerticalFactorOfZeroKeepsEveryRowsControl)
{
    for (int slot : { 300, 301, 302 }) {
        FormBuilder b(slot == 300);
        b.form("FORM_GUI0", 1, 4, 0, 160, 96);
        b.control("CTRL_GUI0_PUSH_BUTTON", 20, 16, 24, 16);
        b.control("CTRL_GUI0_EDIT", 20, 48, 24, 16);
        b.store(slot);
    }
    records::TFormItems items;
    const std::optional<QImage> picture = paint(rows({ 10, 20 }, tlLeft), items);
    ASSERT_TRUE(picture.has_value());
    // One leading entry plus the two controls. A control dropped because of the zero factor would
    // make the list shorter.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].ItemID, 1);
    EXPECT_EQ(items[2].ItemID, 2);
    // Dialog units: 4 across and 8 down to 5 and 13 pixels; the button's frame stands left of
    // and above (25, 26).
    const PreviewCanvas canvas = mergedCanvasOf(*picture);
    // The button's corner is 20 * 5 / 4 = 25 across and 16 * 13 / 8 = 26 down, the 8 being the
    // default that replaces the zero factor. The point read is again two pixels outside that
    // corner.
    EXPECT_EQ(canvas.pixel(23, 24), 0xFF88CEFCu);
}

TEST(MergedFormPainter, EditBoxesAreNeverFramed)
{
    storeThreeSides();
    records::TFormItems items;
    const std::optional<QImage> picture = paint(rows({ 20 }, tlRight), items);
    ASSERT_TRUE(picture.has_value());
    const PreviewCanvas canvas = mergedCanvasOf(*picture);
    EXPECT_EQ(canvas.pixel(20, 60), palette::Shadow1);
    // A button taken from the right would show that side's colour at this distance. Both pixels
    // diagonally outside the edit box are read, so a thinner frame would be noticed too.
    EXPECT_EQ(canvas.pixel(18, 58), kMergedWhite);
    EXPECT_EQ(canvas.pixel(19, 59), kMergedWhite);
}

TEST(MergedFormPainter, RowsDeletedInTheMergeAreNotDrawn)
{
    storeThreeSides();
    // The "D" stands on the base line alone, yet it removes the row whichever side the pointer
    // takes: nothing is drawn and only the leading list entry remains.
    for (records::TMrgTakeLine take : { tlNone, tlBase, tlLeft, tlRight }) {
        MergedFormLines lines = rows({ 10 }, take);
        lines.base[0].vMode = QStringLiteral("D");
        records::TFormItems items;
        const std::optional<QImage> picture = paint(lines, items);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(mergedCanvasOf(*picture).pixel(20, 20), kMergedWhite) << take;
        EXPECT_EQ(items.size(), 1u) << take;
    }
}

TEST(MergedFormPainter, WithoutDrawableRowsAnEmptyFramedPicture)
{
    storeThreeSides();
    // Each row drops out for a different reason, so the rows must stay independent: all take the
    // left side, and each gets just one obstacle below, with control 99 having two.
    MergedFormLines lines = rows({ 10, 20, 99 }, tlLeft);
    lines.result[0].BlankLine = true; // a filler row of the Result
    lines.left[1].BlankLine = true; // the source has no line there
    lines.left[2].Level = 1; // not a control line (99 is no control anyway)
    lines.pointers.push_back({ tlBase, 7 }); // beyond the ancestor's lines
    // Gives the Result a fourth line to match the fourth pointer, so that row drops out because
    // index 7 exceeds the three base lines and not because its Result line is absent.
    lines.result.push_back(lineOf(10));
    records::TFormItems items;
    const std::optional<QImage> picture
        = DrawMergedFormBitmap(302, 1, 1, 1, {}, lines, { 150, 90 }, items);
    ASSERT_TRUE(picture.has_value());
    // The picture is five pixels larger each way than the requested 150 by 90, which puts its last
    // pixel, part of the black border, at (154, 94).
    EXPECT_EQ(picture->width(), 155);
    EXPECT_EQ(picture->height(), 95);
    const PreviewCanvas canvas = mergedCanvasOf(*picture);
    EXPECT_EQ(canvas.pixel(0, 0), kMergedBlack);
    EXPECT_EQ(canvas.pixel(154, 94), kMergedBlack);
    EXPECT_EQ(canvas.pixel(20, 20), kMergedWhite);
    EXPECT_EQ(canvas.pixel(20, 60), kMergedWhite);
    EXPECT_EQ(items.size(), 1u);
}

TEST(MergedFormPainter, ARowWhoseControlIsGoneAddsNothing)
{
    storeThreeSides();
    records::TFormItems items;
    paint(rows({ 99, 20 }, tlBase), items);
    // The row for 99 leaves no placeholder, so control 20 directly follows the leading entry
    // although it comes from the second row.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].v10_ID, 20);
    EXPECT_TRUE(items[1].On_Form);
    EXPECT_EQ(items[1].IndexToData, 1);
    EXPECT_EQ(items[1].DataExprISN, 0);
}

TEST(MergedFormPainter, TableAsOneControlDrawsItsColumnsWithEveryRow)
{
    storeThreeSides();
    const auto v10s = [](const records::TFormItems &aItems) {
        std::vector<int> ids;
        for (std::size_t i = 1; i < aItems.size(); ++i)
            ids.push_back(aItems[i].v10_ID);
        return ids;
    };
    records::TFormItems single;
    FormPaintOptions options;
    options.TableIsSingleControl = true;
    paint(rows({ 30, 20 }, tlBase), single, options);
    // Row 30 lists the table and its columns 40 and 50; row 20 lists the edit box and then the
    // same columns again. Ids may therefore repeat in this mode, and an id does not identify a
    // single entry.
    EXPECT_EQ(v10s(single), (std::vector<int> { 30, 40, 50, 20, 40, 50 }));

    records::TFormItems separate;
    const std::optional<QImage> picture = paint(rows({ 30, 20 }, tlBase), separate);
    EXPECT_EQ(v10s(separate), (std::vector<int> { 30, 20 }));
    // The table is drawn with its columns' dividers all the same.
    ASSERT_TRUE(picture.has_value());
    // This is x = 140, where the first 40 pixel wide column of the table at 100 ends, and y = 30,
    // ten pixels below the table's top edge.
    EXPECT_EQ(mergedCanvasOf(*picture).pixel(100 + 1 + 39, 10 + 20), palette::DarkShadow1);
}

TEST(MergedFormPainter, TableAsOneControlWithoutATableCollectsOnlyTheRowsControl)
{
    // No table control: no parent id names one, so parentless controls are not its columns.
    for (int slot : { 300, 301, 302 }) {
        FormBuilder b(slot == 300);
        b.form("FORM_GUI0", 4, 1, 1, 200, 120);
        b.control("CTRL_GUI0_PUSH_BUTTON", 20, 20, 30, 15);
        b.control("CTRL_GUI0_EDIT", 20, 60, 30, 12);
        b.store(slot);
    }
    records::TFormItems items;
    FormPaintOptions options;
    options.TableIsSingleControl = true;
    const std::optional<QImage> picture = paint(rows({ 20 }, tlBase), items, options);
    // If the parentless button were mistaken for a column, it would follow the edit box as a third
    // entry.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].v10_ID, 20);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(mergedCanvasOf(*picture).pixel(25, 20), kMergedWhite); // the button is not drawn
}

TEST(MergedFormPainter, SuppressedPaintingListsWithoutAPicture)
{
    storeThreeSides();
    records::TFormItems items;
    FormPaintOptions options;
    options.SuppressFormPreviews = true;
    // The return value is empty although the list is filled, so an empty picture alone does not
    // tell a caller that the form was not found.
    EXPECT_FALSE(paint(rows({ 10, 20 }, tlRight), items, options).has_value());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].v10_ID, 10);
}

TEST(MergedFormPainter, AFormTheSideLacksLeavesTheItems)
{
    storeThreeSides();
    // Two entries beforehand make the outcome clear: a cleared list would have size 0 and a
    // freshly started one size 1, so size 2 proves it was left alone.
    records::TFormItems items(2);
    EXPECT_FALSE(DrawMergedFormBitmap(302, 1, 1, 9, {}, rows({ 10 }, tlBase), { 100, 100 }, items)
                     .has_value());
    EXPECT_EQ(items.size(), 2u);
}

TEST(MergedFormPainter, ReadsTheFormItemsWorkingSet)
{
    storeThreeSides();
    // The merge state is global and shared between tests, so it is reset before this test fills
    // the working set and again at the end.
    merge::mergeState().reset();
    records::MrgLines result, left, right, base;
    for (records::MrgLines *side : { &result, &left, &right, &base }) {
        records::TMrgCommon line;
        line.Program_ID = FormBuilder::kProgram;
        line.Task_ID = FormBuilder::kTask;
        line.FlowISN = 10;
        side->rows().push_back(line);
    }
    records::MrgPointers pointers;
    pointers.rows().push_back({ tlRight, false, 0, false });
    merge::StoreSectionWorkingArrays(records::sFormItems, left, right, pointers, result, base);
    records::TFormItems items;
    // This overload takes no lines; it reads those just stored for sFormItems. The pointer takes
    // the right side, hence the target's colour in the frame.
    const std::optional<QImage> picture
        = DrawMergedFormBitmap(302, 1, 1, 1, {}, { 200, 120 }, items);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(mergedCanvasOf(*picture).pixel(18, 18), ColorToPixel(kTakenFromTargetColor));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].v10_ID, 10);
    merge::mergeState().reset();
}

TEST_F(FormBinding, MergedItemsNameTheEventTheControlRaises)
{
    FormBuilder b;
    b.form("FORM_GUI0", 4, 1, 1, 200, 120);
    declareVariables(b);
    b.control("CTRL_GUI0_PUSH_BUTTON", 5, 5, 40, 10).Data = QStringLiteral("A");
    records::TDisplay_Item_Trigger trigger;
    trigger.Program_ID = FormBuilder::kProgram;
    trigger.Task_ID = FormBuilder::kTask;
    trigger.Display_ID = FormBuilder::kDisplay;
    // The trigger refers to the button by its number in the form, 1, whereas the merge line below
    // uses its v10 id, 10.
    trigger.Item_ID = 1;
    trigger.Trigger_Type = QLatin1Char('I');
    trigger.Trigger = QStringLiteral("3");
    data().Display_Item_Triggers.push_back(trigger);
    b.store(302);

    const QString eventName = foundation::TranslateUIText(foundation::GetInternalEventName(3));
    // With an empty event name, the comparison below would also hold for an item that was given no
    // name at all.
    ASSERT_FALSE(eventName.isEmpty());
    MergedFormLines lines;
    lines.pointers.push_back({ records::tlBase, 0 });
    MergedFormLine line;
    line.Program_ID = FormBuilder::kProgram;
    line.Task_ID = FormBuilder::kTask;
    line.FlowISN = 10; // the button's v10_ID
    for (auto *side : { &lines.result, &lines.left, &lines.right, &lines.base })
        side->push_back(line);
    records::TFormItems merged;
    DrawMergedFormBitmap(302, FormBuilder::kProgram, FormBuilder::kTask, FormBuilder::kDisplay, {},
                         lines, { 200, 120 }, merged);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[1].Name, eventName);
    EXPECT_EQ(merged[1].Table_Name, "Customers") << "the variable is still bound";

    records::TFormItems plain;
    // The same stored form goes through the plain painter as a contrast: there the item is named
    // after its variable, so the event name comes from the merged painter alone.
    DrawFormBitmap(302, FormBuilder::kProgram, FormBuilder::kTask, FormBuilder::kDisplay, {},
                   plain);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[1].Name, "Name") << "the plain painter names the variable";
}

} // namespace
} // namespace merge_views
