/*
 * Checks the form painter and its helpers on small hand-built forms, by picture size, single
 * pixels and the list of painted items. A test adds the form, its controls and their properties to
 * a FormBuilder, then calls store(), which moves the rows into slot 300, where the painter reads
 * them; rows must be complete before that call. The references that form() and control() return
 * point at the last row of a growing list, so fields are set before the next row is added. In the
 * painted items entry 0 is a placeholder, and the listed controls follow from entry 1. Item_ID
 * counts from 1, control indexes from 0, and a child names its parent by v10_ID, which is ten
 * times the Item_ID.
 */
#include "form_fixture.h"
#include "pixel_grid.h"
#include "views/ui/form_painter.h"

#include <gtest/gtest.h>

namespace views {
namespace {

using testing::FormBuilder;
using testing::Grid;

// Both constants carry full alpha. The palette's white has none, so it is a different value and
// cannot stand in for kWhite in a comparison.
constexpr Pixel kWhite = 0xFFFFFFFFu;
constexpr Pixel kBlack = 0xFF000000u;

// Paints the builder's form from slot 300, the default of store(), which must have run before. The
// list is passed through by reference because some tests check that it is left alone when no
// picture results.
std::optional<QImage> paint(records::TFormItems &aItems, const FormPaintOptions &aOptions = {})
{
    return DrawFormBitmap(300, FormBuilder::kProgram, FormBuilder::kTask, FormBuilder::kDisplay,
                          aOptions, aItems);
}

// Wraps the picture in a canvas so that tests can read it with pixel() and Grid().
PreviewCanvas canvasOf(const QImage &aImage)
{
    PreviewCanvas canvas;
    canvas.image = aImage;
    return canvas;
}

TEST(FormUnits, ConversionTable)
{
    struct Case
    {
        const char *model;
        int units, hor, vert;
        double value, x, y;
    };
    // A factor is the number of form units that make up one base step. Dialog units: 8 / 4 * 5 =
    // 10 across and 8 / 8 * 13 = 13 down. Unit kind 2 has 36 pixels to the step (100 / 100 * 36),
    // kind 3 has 96 (50 / 100 * 96 = 48), and kind 4 divides alone (7 / 2 = 3.5). Text forms take
    // 10 pixels a column and 18 a row: 3 gives 30 and 54. Rows with factors 0 show the dialog
    // defaults, 4 and 8.
    const Case cases[] = {
        { "FORM_GUI0", 0, 0, 0, 8, 10, 13 }, // unit kind 0 counts as dialog units
        { "FORM_GUI0", 1, 4, 8, 8, 10, 13 },
        { "FORM_GUI0", 2, 100, 100, 100, 36, 36 },
        { "FORM_GUI0", 3, 100, 100, 50, 48, 48 },
        { "FORM_GUI0", 4, 1, 1, 7, 7, 7 },
        { "FORM_GUI0", 4, 2, 2, 7, 3.5, 3.5 },
        { "FORM_TEXT", 1, 0, 0, 3, 30, 54 }, // text-mode forms use columns and rows
        { "FORM_GUI0", 1, 4, 8, -8, 10, 13 }, // the absolute value
        { "FORM_GUI0", 7, 0, 0, 8, 10, 13 }, // an unknown unit kind scales as dialog units
    };
    for (const Case &c : cases) {
        const QString model = QString::fromLatin1(c.model);
        EXPECT_DOUBLE_EQ(FormUnitsToPixelsX(model, c.units, c.hor, c.value), c.x)
            << c.model << " " << c.units;
        EXPECT_DOUBLE_EQ(FormUnitsToPixelsY(model, c.units, c.vert, c.value), c.y)
            << c.model << " " << c.units;
    }
}

TEST(FormUnits, EachFactorBelowOneTakesItsOwnDefault)
{
    // A vertical factor of 0 beside a valid horizontal one: no division by zero.
    double left = 4, top = 8, width = 40, height = 80;
    // The four values are converted in place. Across, the given factor 4 is used: 40 / 4 * 5 = 50.
    // Down, 0 is replaced by 8: 80 / 8 * 13 = 130.
    FormRectToPixels(QStringLiteral("FORM_GUI0"), 1, 4, 0, left, top, width, height);
    EXPECT_DOUBLE_EQ(left, 5);
    EXPECT_DOUBLE_EQ(top, 13);
    EXPECT_DOUBLE_EQ(width, 50);
    EXPECT_DOUBLE_EQ(height, 130);

    double w = 16, h = 16;
    // The other way round: the missing horizontal factor becomes 4, so 16 / 4 * 5 = 20, while the
    // valid vertical 16 is kept, so 16 / 16 * 13 = 13. Replacing both factors together would give
    // 26.
    FormPointToPixels(QStringLiteral("FORM_GUI0"), 1, 0, 16, w, h);
    EXPECT_DOUBLE_EQ(w, 20);
    EXPECT_DOUBLE_EQ(h, 13);
}

// The form's model class names its area exactly as written: another letter case is no text
// form and no frameset.
TEST(FormUnits, PointsAndDefaultSizesByArea)
{
    const QString gui = QStringLiteral("FORM_GUI0");
    const QString text = QStringLiteral("FORM_TEXT");
    struct Case
    {
        const char *what;
        QString model;
        int unitKind;
        int hor;
        int vert;
        double x;
        double y;
        double px;
        double py;
    };
    // The default dialog form comes to 320 / 4 * 5 = 400 by 200 / 8 * 13 = 325 pixels, and 80
    // columns by 25 rows to 800 by 450 whatever the unit kind. The lower-case name is no text
    // form, so its unit kind 4 applies and 80 and 25 come back unchanged, the zero factors
    // counting as 1.
    for (const Case &c : std::vector<Case> {
             { "dialog units without factors", gui, 1, 0, 0, 320, 200, 400, 325 },
             { "unit kind 0 is dialog units", gui, 0, 0, 0, 320, 200, 400, 325 },
             { "a text form whatever its unit kind", text, 3, 0, 0, 80, 25, 800, 450 },
             { "a text form's name in other letters", QStringLiteral("form_text"), 4, 0, 0, 80, 25,
               80, 25 },
             { "inches", gui, 3, 100, 100, 250, 250, 240, 240 },
             { "centimetres", gui, 2, 100, 100, 250, 250, 90, 90 } }) {
        double x = c.x;
        double y = c.y;
        FormPointToPixels(c.model, c.unitKind, c.hor, c.vert, x, y);
        EXPECT_DOUBLE_EQ(x, c.px) << c.what;
        EXPECT_DOUBLE_EQ(y, c.py) << c.what;
    }
    // The sign is dropped and the fraction kept: 50 / 4 * 5 = 62.5. Rounding is a separate step,
    // tested below.
    EXPECT_DOUBLE_EQ(FormUnitsToPixelsX(gui, 1, 4, -50), 62.5);
    EXPECT_DOUBLE_EQ(FormUnitsToPixelsY(gui, 1, 0, 16), 26);

    // The sizes are in the form's own units, not pixels. The lower-case frameset name falls back
    // to the general width of 320 instead of 160.
    EXPECT_EQ(GetDefaultFormSize(QStringLiteral("FORM_FRAMESET")).width, 160);
    EXPECT_EQ(GetDefaultFormSize(QStringLiteral("form_frameset")).width, 320);
    EXPECT_EQ(GetDefaultFormSize(text).height, 18);
    EXPECT_EQ(GetDefaultFormSize(gui).width, 320);
    EXPECT_EQ(GetDefaultFormSize(QString()).height, 200);
}

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Adding 0.5 and cutting off
// would turn 2.5 into 3 and shift edges by a pixel.
TEST(FormUnits, RoundingIsToNearestWithHalvesToEven)
{
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(2.6), 3);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
}

TEST(EscapeHTMLText, EscapesAndUnescapes)
{
    struct Case
    {
        const char *text;
        bool unescape;
        const char *result;
    };
    // Escaping leaves an entity that is already there alone, so text escaped before does not
    // become &amp;amp;, yet a bare ampersand right after an entity is still escaped. Unescaping
    // works the other way and leaves plain angle brackets as they are.
    const Case cases[] = {
        { "a&b", false, "a&amp;b" },
        { "a&amp;b", false, "a&amp;b" },
        { "<x>", false, "&lt;x&gt;" },
        { "say \"a\"", false, "say &quot;a&quot;" },
        { "a&amp;&b", false, "a&amp;&amp;b" },
        { "a&amp;b", true, "a&b" }, // not "a&;b"
        { "<x>", true, "<x>" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(EscapeHTMLText(QString::fromLatin1(c.text), c.unescape),
                  QString::fromLatin1(c.result))
            << c.text;
}

TEST(FormPainter, PictureSize)
{
    struct Case
    {
        const char *model;
        int units, width, height;
        int controlWidth, controlHeight;
        int pictureWidth, pictureHeight;
    };
    // Each side is the form's size in pixels plus 5, so the default form gives 400 + 5 by 325 + 5.
    // The form is cut at 3000, hence 3005, and a 1 x 1 form gives 8 rather than 6 because of a
    // lower limit. In the last row the control's 120 replaces the form's 50 in width alone: 125 by
    // 55.
    const Case cases[] = {
        // No size: the default 320 x 200 dialog units, plus 5.
        { "FORM_GUI0", 1, 0, 0, 10, 10, 405, 330 },
        { "FORM_GUI0", 4, 10000, 10000, 1, 1, 3005, 3005 },
        { "FORM_GUI0", 4, 1, 1, 1, 1, 8, 8 },
        // 80 columns x 25 rows of a text-mode form.
        { "FORM_TEXT", 1, 80, 25, 1, 1, 805, 455 },
        // A control beyond the form's size widens the picture.
        { "FORM_GUI0", 4, 50, 50, 120, 10, 125, 55 },
    };
    for (const Case &c : cases) {
        // A new builder per case resets the store, so the rows of the case before are gone.
        FormBuilder b;
        b.form(c.model, c.units, 0, 0, c.width, c.height);
        b.control("CTRL_GUI0_EDIT", 0, 0, c.controlWidth, c.controlHeight);
        b.store();
        records::TFormItems items;
        const std::optional<QImage> picture = paint(items);
        ASSERT_TRUE(picture.has_value()) << c.model << " " << c.width;
        EXPECT_EQ(picture->width(), c.pictureWidth) << c.model << " " << c.width;
        EXPECT_EQ(picture->height(), c.pictureHeight) << c.model << " " << c.width;
        // The black frame around the whole picture.
        const PreviewCanvas canvas = canvasOf(*picture);
        EXPECT_EQ(canvas.pixel(0, 0), kBlack);
        EXPECT_EQ(canvas.pixel(c.pictureWidth - 1, c.pictureHeight - 1), kBlack);
        // The placeholder and the one edit control.
        EXPECT_EQ(items.size(), 2u);
    }
}

// A subform control shows the text the program's own routine gives it, asked with the
// control's index and the text it would show as any control (the compare program writes
// "SubForm" there); without that routine it shows its destination.
TEST(FormPainter, SubFormTextComesFromTheProgramsRoutine)
{
    FormBuilder b;
    b.form("FORM_GUI0", 4, 1, 1, 200, 60);
    // Comes first so that the subform has index 1 but Item_ID 2, which lets the check of asked
    // tell the two numberings apart.
    b.control("CTRL_GUI0_EDIT", 0, 0, 20, 10);
    records::TDisplay_Item &subForm = b.control("CTRL_GUI0_SUBFORM", 10, 20, 180, 30);
    subForm.PrgTask_Num = 2;
    subForm.SubForm_Type = QLatin1Char('P');
    b.store();

    std::vector<int> asked;
    FormPaintOptions word;
    word.SubFormText = [&](int aItemIndex, const QString &) {
        asked.push_back(aItemIndex);
        return QStringLiteral("SubForm");
    };
    FormPaintOptions nothing;
    nothing.SubFormText = [](int, const QString &) { return QString(); };
    records::TFormItems items;
    const std::optional<QImage> withWord = paint(items, word);
    const std::optional<QImage> withNothing = paint(items, nothing);
    const std::optional<QImage> withDestination = paint(items);
    ASSERT_TRUE(withWord && withNothing && withDestination);
    // One painting asks once, with the zero-based index 1, and the edit control does not ask at
    // all. The other two paintings do not add to this list.
    EXPECT_EQ(asked, std::vector<int> { 1 });
    // The word given is what is written, and not the destination.
    EXPECT_NE(*withWord, *withNothing);
    EXPECT_NE(*withWord, *withDestination);
}

TEST(FormPainter, VerticalFactorZeroStillPaintsAndLists)
{
    FormBuilder b;
    b.form("FORM_GUI0", 1, 4, 0, 40, 80);
    b.control("CTRL_GUI0_EDIT", 0, 0, 20, 16);
    b.store();
    records::TFormItems items;
    const std::optional<QImage> picture = paint(items);
    ASSERT_TRUE(picture.has_value());
    // The given horizontal factor counts across, 40 / 4 * 5 + 5 = 55, and the default 8 stands in
    // for the zero down, 80 / 8 * 13 + 5 = 135.
    EXPECT_EQ(picture->width(), 55);
    EXPECT_EQ(picture->height(), 135);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].ItemID, 1);
}

TEST(FormPainter, FormWithoutControlsKeepsThePaintedItems)
{
    FormBuilder b;
    b.form("FORM_GUI0", 4, 1, 1, 100, 100);
    b.store();
    // The list is filled beforehand so that clearing or rebuilding it would show. A caller that
    // reuses a list must not take its contents for the form just asked for when no picture comes
    // back.
    records::TFormItems items(3);
    items[2].Control_Name = QStringLiteral("kept");
    EXPECT_FALSE(paint(items).has_value());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].Control_Name, QStringLiteral("kept"));
    // Nor does a form that the side does not have change them.
    EXPECT_FALSE(DrawFormBitmap(300, 1, 1, 7, {}, items).has_value());
    EXPECT_EQ(items.size(), 3u);
}

// Here a missing picture does not mean a missing list: the controls are listed as usual, unlike
// for a form without controls.
TEST(FormPainter, SuppressedPaintingListsWithoutAPicture)
{
    FormBuilder b;
    b.form("FORM_GUI0", 4, 1, 1, 100, 100);
    b.control("CTRL_GUI0_EDIT", 5, 5, 20, 10).Name = QStringLiteral("Edit1");
    b.control("CTRL_GUI0_PUSH_BUTTON", 5, 30, 20, 10);
    b.store();
    records::TFormItems items;
    FormPaintOptions options;
    options.SuppressFormPreviews = true;
    EXPECT_FALSE(paint(items, options).has_value());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Control_Name, QString()); // the placeholder
    EXPECT_EQ(items[1].Control_Name, QStringLiteral("Edit1"));
    // IndexToData is the control's zero-based index, one less than its place in this list, which
    // starts with the placeholder.
    EXPECT_EQ(items[2].IndexToData, 1);
}

TEST(FormPainter, LayersAndGroupBoxes)
{
    FormBuilder b;
    b.form("FORM_GUI0", 4, 1, 1, 200, 200);
    b.control("CTRL_GUI0_TAB", 10, 10, 150, 150); // item 1, v10 10
    auto &page1 = b.control("CTRL_GUI0_EDIT", 20, 40, 30, 12); // item 2
    // The parent is named by the tab's v10_ID, 10, and not by its Item_ID, 1.
    page1.ISN_Father = 10;
    page1.Layer = 1;
    auto &page2 = b.control("CTRL_GUI0_EDIT", 20, 70, 30, 12); // item 3
    page2.ISN_Father = 10;
    page2.Layer = 2;
    // Comes back as the listed item's Variable_ISN, checked below.
    page2.Data_v10_ID = 33;
    b.control("GROUP", 60, 100, 80, 40).Text = QStringLiteral("G"); // item 4
    auto &frame = b.control("CTRL_GUI0_STATIC", 60, 150, 80, 30); // item 5
    frame.Static_Type = 128;
    b.store();

    records::TFormItems items;
    const std::optional<QImage> picture = paint(items);
    ASSERT_TRUE(picture.has_value());
    const PreviewCanvas canvas = canvasOf(*picture);
    EXPECT_EQ(canvas.pixel(20, 40), palette::Shadow1); // first page: drawn
    EXPECT_EQ(canvas.pixel(20, 70), kWhite); // second page: not drawn
    // The far corner of the group box: 60 + 80 - 1 = 139 and 100 + 40 - 1 = 139. The static frame
    // is tested at its lower left corner, 150 + 30 - 1 = 179.
    EXPECT_EQ(canvas.pixel(139, 139), palette::Light); // the group box is drawn
    EXPECT_EQ(canvas.pixel(60, 179), palette::Shadow1); // so is the static frame

    // Listed: the tab, both edits and the static frame; not the group box.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[1].ItemID, 1);
    EXPECT_EQ(items[2].ItemID, 2);
    // Listing does not depend on the layer: the edit on the second page is an entry although it
    // was not drawn, so controls on hidden pages can still be found in the list.
    EXPECT_EQ(items[3].ItemID, 3);
    EXPECT_EQ(items[3].Variable_ISN, 33);
    EXPECT_EQ(items[3].ParentISN, 10);
    // The parent is known but is a tab control, so the table flag stays off.
    EXPECT_FALSE(items[3].ParentIsTable);
    // The group box, item 4, takes no entry, so from here on an item's place no longer equals its
    // Item_ID.
    EXPECT_EQ(items[4].ItemID, 5);
}

TEST(FormPainter, TheSelectedControlIsFramed)
{
    FormBuilder b;
    b.form("FORM_GUI0", 4, 1, 1, 100, 100);
    b.control("CTRL_GUI0_PUSH_BUTTON", 10, 10, 20, 10);
    b.control("CTRL_GUI0_PUSH_BUTTON", 10, 50, 20, 10);
    b.store();
    records::TFormItems items;
    FormPaintOptions options;
    // An Item_ID, not an index: 2 is the lower button. Its frame is looked for 2 and 4 pixels
    // outside the box, at 10 - 2 = 8, 50 - 2 = 48 and at 6, 46, while the same spot at the first
    // button stays white.
    options.SelectedItemID = 2;
    const std::optional<QImage> picture = paint(items, options);
    ASSERT_TRUE(picture.has_value());
    const PreviewCanvas canvas = canvasOf(*picture);
    EXPECT_EQ(canvas.pixel(8, 8), kWhite);
    EXPECT_EQ(canvas.pixel(8, 48), kBlack);
    EXPECT_EQ(canvas.pixel(6, 46), kBlack);
}

TEST(FormPainter, LinesOfHeightZero)
{
    FormBuilder b;
    b.form("FORM_GUI0", 4, 1, 1, 100, 100);
    b.control("CTRL_GUI0_LINE", 10, 10, 30, 0);
    b.control("CTRL_GUI1_LINE", 10, 50, 30, 0);
    b.store();
    records::TFormItems items;
    const std::optional<QImage> picture = paint(items);
    ASSERT_TRUE(picture.has_value());
    const PreviewCanvas canvas = canvasOf(*picture);
    // A line of height 0 still covers its full width, from 10 to 10 + 30 - 1 = 39. The GUI1 line
    // of the same height leaves its starting pixel white, yet both lines are listed.
    EXPECT_EQ(canvas.pixel(10, 10), palette::Shadow1);
    EXPECT_EQ(canvas.pixel(39, 10), palette::Shadow1);
    EXPECT_EQ(canvas.pixel(10, 50), kWhite);
    EXPECT_EQ(items.size(), 3u);
}

TEST(FormPainter, TableWithItsColumns)
{
    FormBuilder b;
    b.form("FORM_GUI0", 4, 1, 1, 150, 100);
    b.control("CTRL_GUI0_TABLE", 0, 0, 100, 60); // v10 10
    // Properties find their control by Item_ID, here 1, while the columns below refer to the same
    // table by its v10_ID, 10.
    b.property(1, "TitleHeight", QStringLiteral("20"));
    b.control("CTRL_GUI0_COLUMN", 0, 0, 40, 60).ISN_Father = 10;
    b.control("CTRL_GUI0_COLUMN", 40, 0, 40, 60).ISN_Father = 10;
    b.store();
    records::TFormItems items;
    const std::optional<QImage> picture = paint(items);
    ASSERT_TRUE(picture.has_value());
    const PreviewCanvas canvas = canvasOf(*picture);
    // Columns of 40 units are 39 pixels; the last absorbs the rest: 39 + 22 = 61.
    EXPECT_EQ(canvas.pixel(40, 10), palette::DarkShadow1);
    // The right edge of the last column: 40 + 61 = 101.
    EXPECT_EQ(canvas.pixel(101, 10), palette::DarkShadow1);
    EXPECT_EQ(canvas.pixel(50, 21), palette::DarkShadow1); // below the 20-pixel titles
    ASSERT_EQ(items.size(), 4u);
    // Both columns name the table as their father, which sets the flag that stays off for children
    // of a tab control.
    EXPECT_TRUE(items[2].ParentIsTable);
    EXPECT_TRUE(items[3].ParentIsTable);
}

TEST(FormPainter, RadioOptionsWithoutColumnsStayAtTheCorner)
{
    FormBuilder b;
    b.form("FORM_GUI0", 4, 1, 1, 100, 100);
    b.control("CTRL_GUI0_RADIO", 20, 20, 60, 40);
    b.store();
    records::TFormItems items;
    const std::optional<QImage> picture = paint(items);
    ASSERT_TRUE(picture.has_value());
    const PreviewCanvas canvas = canvasOf(*picture);
    // With neither a choice list nor a column count, one circle is drawn at the control's corner.
    // The grid starts at x 16, so the top arc begins at 16 + 4 = 20, the control's left edge, and
    // the third row reaches out to 17, left of the box.
    EXPECT_EQ(Grid(canvas, 16, 20, 11, 3),
              testing::Rows({ "....SSSS...", "..SSDDDDSS.", ".SDD....DD." }));
}

TEST(FormPainter, RadioOptionsSpreadOverColumns)
{
    FormBuilder b;
    b.form("FORM_GUI0", 4, 1, 1, 400, 200);
    b.control("CTRL_GUI0_RADIO", 0, 0, 300, 120);
    // Five options leave the sixth cell of the 2 by 3 layout empty. That cell is at 2 * 100 - 9 =
    // 191, 3 * 30 - 11 = 79, the pixel that must stay white at the end.
    b.property(1, "DisplayList", QStringLiteral("a,b,c,d,e"));
    b.property(1, "ChoiceColumns", QStringLiteral("2"));
    b.store();
    records::TFormItems items;
    const std::optional<QImage> picture = paint(items);
    ASSERT_TRUE(picture.has_value());
    const PreviewCanvas canvas = canvasOf(*picture);
    // 5 options in 2 columns: 3 rows; x = i * (300 div 3) - 9, y = k * (120 div 4) - 11.
    for (const QPoint p :
         { QPoint(91, 19), QPoint(91, 49), QPoint(91, 79), QPoint(191, 19), QPoint(191, 49) })
        EXPECT_EQ(canvas.pixel(p.x(), p.y()), palette::Shadow1) << p.x() << "," << p.y();
    EXPECT_EQ(canvas.pixel(191, 79), kWhite);
}

TEST(FormPainter, BorderedStaticTextGetsABlackDoubleFrame)
{
    FormBuilder b;
    b.form("FORM_GUI0", 4, 1, 1, 100, 100);
    auto &text = b.control("CTRL_GUI0_STATIC", 20, 20, 40, 15);
    text.Text = QStringLiteral("{\\rtf1 Hello}");
    text.Style = 2;
    auto &plain = b.control("CTRL_GUI0_STATIC", 20, 60, 40, 15);
    plain.Text = QStringLiteral("x");
    b.store();
    records::TFormItems items;
    const std::optional<QImage> picture = paint(items);
    ASSERT_TRUE(picture.has_value());
    const PreviewCanvas canvas = canvasOf(*picture);
    // The frame lies outside the box, which covers 20 to 59 across and 20 to 34 down: 19 is one
    // pixel before it and 60 one pixel after.
    EXPECT_EQ(canvas.pixel(19, 19), kBlack);
    EXPECT_EQ(canvas.pixel(60, 34), kBlack);
    EXPECT_EQ(canvas.pixel(19, 59), kWhite); // no border
}

TEST(FormPainter, StaticTextFormatAndBorderCodes)
{
    FormBuilder b;
    b.form("FORM_GUI0", 4, 1, 1, 100, 100);
    // Six controls with Item_ID 1 to 6; the first gets no property and so shows the defaults.
    for (int i = 0; i < 6; ++i)
        b.control("CTRL_GUI0_STATIC", 0, i * 10, 10, 10);
    b.property(2, "HorizontalAlignment", QStringLiteral("2"));
    b.property(2, "VerticalAlignment", QStringLiteral("1"));
    b.property(3, "HorizontalAlignment", QStringLiteral("3"));
    b.property(3, "VerticalAlignment", QStringLiteral("3"));
    b.property(4, "VerticalAlignment", QStringLiteral("9"));
    b.property(5, "EnableRTF", QStringLiteral("Y"));
    b.property(5, "Border", QStringLiteral("Y"));
    b.property(6, "MultiLine", QStringLiteral("Y"));
    b.store();
    // The item comes before the display in these helpers, whereas DrawFormBitmap takes the display
    // right after the task.
    const auto format = [](int item) { return GetStaticTextFormat(300, 1, 1, item, 1); };
    EXPECT_EQ(format(1), DT_SINGLELINE | DT_VCENTER);
    // Windows honours DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE, so the centred
    // and bottom cases carry both. Top alignment needs no flag, as DT_TOP is 0.
    EXPECT_EQ(format(2), DT_CENTER);
    EXPECT_EQ(format(3), DT_RIGHT | DT_SINGLELINE | DT_BOTTOM);
    // DT_LEFT is 0, so an unknown vertical code must leave no flag set; it does not fall back to
    // the centred default of item 1.
    EXPECT_EQ(format(4), DT_LEFT);
    // The Border property alone gives code 2, the value that the test above sets through Style.
    EXPECT_EQ(GetStaticBorderCode(300, 1, 1, 5, 1), 2);
    EXPECT_EQ(GetStaticBorderCode(300, 1, 1, 1, 1), 0); // style 0
    // Item 1 has no properties and passes. Item 5, with EnableRTF and Border, and item 6, with
    // MultiLine, are refused.
    EXPECT_TRUE(IsSingleLinePlainEdit(300, 1, 1, 1, 1));
    EXPECT_FALSE(IsSingleLinePlainEdit(300, 1, 1, 5, 1));
    EXPECT_FALSE(IsSingleLinePlainEdit(300, 1, 1, 6, 1));
}

TEST(FormPainter, ExtentAndEmptiness)
{
    FormBuilder b;
    b.form("FORM_GUI0", 4, 1, 1, 10, 10);
    // A second form of the task that holds no control.
    b.form("FORM_GUI0", 4, 1, 1, 10, 10).Display_ID = 2;
    b.control("CTRL_GUI0_EDIT", 5, 7, 20, 3);
    b.control("CTRL_GUI0_EDIT", 1, 30, 2, 4);
    b.store();
    // The extent is the furthest right and bottom edge, and the two may come from different
    // controls: 5 + 20 = 25 from the first, 30 + 4 = 34 from the second.
    const SizePair extent = GetFormItemsExtent(300, 1, 1, 1);
    EXPECT_EQ(extent.width, 25);
    EXPECT_EQ(extent.height, 34);
    // A form without controls is skipped: no picture, as for a task without the form.
    records::TFormItems painted;
    EXPECT_TRUE(DrawFormBitmap(300, 1, 1, 1, FormPaintOptions(), painted).has_value());
    EXPECT_FALSE(DrawFormBitmap(300, 1, 1, 2, FormPaintOptions(), painted).has_value());
    EXPECT_FALSE(DrawFormBitmap(300, 1, 5, 1, FormPaintOptions(), painted).has_value());
}

} // namespace
} // namespace views

namespace views {
namespace {

// The compare program's pictures: each listed control is outlined in its own colour, whatever
// its kind; unlisted controls are not; and every shown control but a plain static text leaves
// its box in the hit grid, which finds the control drawn last under a point.
TEST(FormPainter, OutlinesInTheirOwnColourAndTheHitGrid)
{
    FormBuilder b;
    b.form("FORM_GUI0", 4, 1, 1, 200, 120);
    b.control("CTRL_GUI0_PUSH_BUTTON", 10, 10, 20, 10); // index 0
    b.control("CTRL_GUI0_PUSH_BUTTON", 10, 50, 20, 10); // index 1, not outlined
    b.control("CTRL_GUI0_TAB", 60, 10, 100, 60); // index 2
    b.control("CTRL_GUI0_STATIC", 60, 90, 40, 10).Text = QStringLiteral("x"); // plain text
    b.control("CTRL_GUI0_EDIT", 70, 40, 30, 12); // index 4, drawn over the tab
    b.store();
    constexpr int kRed = 0x0000FF; // Windows colour values: blue-green-red
    constexpr int kGreen = 0x00FF00;
    constexpr int kBlue = 0xFF0000;
    // Entries refer to controls by zero-based index, not Item_ID. Index 1 is left out on purpose,
    // as the button that must stay without an outline.
    std::vector<TFormItem_Selected> outlines(3);
    outlines[0].IndexToData = 0;
    outlines[0].BorderColor = kRed;
    outlines[1].IndexToData = 2;
    outlines[1].BorderColor = kGreen;
    outlines[2].IndexToData = 4;
    outlines[2].BorderColor = kBlue;
    FormPaintOptions options;
    options.Outlines = &outlines;
    records::TFormItems items;
    std::vector<TFormControlGrid> grid = { TFormControlGrid {} }; // emptied by the painting
    // This overload takes the side itself instead of a slot number and also fills the hit grid.
    const std::optional<QImage> picture
        = DrawFormBitmap(model::SideInSlot(300), FormBuilder::kProgram, FormBuilder::kTask,
                         FormBuilder::kDisplay, options, items, &grid);
    ASSERT_TRUE(picture.has_value());
    const PreviewCanvas canvas = canvasOf(*picture);
    struct PixelCase
    {
        int x, y;
        Pixel expected;
        const char *what;
    };
    // Outlines lie 2 and 3 pixels outside the box: 10 - 2 = 8 and 10 - 3 = 7 for the button, 70 -
    // 2 = 68 and 40 - 2 = 38 for the edit box. The tab control's colour is on its own corner
    // instead.
    const PixelCase pixels[] = {
        { 8, 8, ColorToPixel(kRed), "listed button: outline 2 pixels outside" },
        { 7, 7, ColorToPixel(kRed), "listed button: second outline" },
        { 8, 48, kWhite, "unlisted button: no outline" },
        { 60, 10, ColorToPixel(kGreen), "listed tab control: its frame on its own box" },
        { 68, 38, ColorToPixel(kBlue), "listed edit box, drawn over the tab" },
        { 67, 37, ColorToPixel(kBlue), "listed edit box: second outline" },
    };
    for (const PixelCase &c : pixels)
        EXPECT_EQ(canvas.pixel(c.x, c.y), c.expected) << c.what;

    // Four boxes: the plain static text is not in the grid.
    ASSERT_EQ(grid.size(), 4u);
    struct HitCase
    {
        int x, y;
        int index; // -1: nothing there
    };
    // Far edges are inclusive: the first button ends at 10 + 20 = 30 and 10 + 10 = 20. The point
    // 75, 45 lies in both the tab's and the edit's box, and the later one wins. The static text
    // has index 3 but no box, so its point finds nothing.
    const HitCase hits[] = {
        { 15, 15, 0 },  { 30, 20, 0 }, // the right and bottom edges belong to the box
        { 15, 55, 1 },  { 65, 20, 2 },
        { 75, 45, 4 }, // inside the tab and the edit: the edit was drawn last
        { 65, 95, -1 }, // the static text
        { 5, 5, -1 },
    };
    for (const HitCase &c : hits) {
        const TFormControlGrid *hit = FindFormControlAt(grid, c.x, c.y);
        // A miss is a null pointer, turned into -1 here so that both outcomes compare as numbers.
        EXPECT_EQ(hit ? hit->DisplayItemIndex : -1, c.index) << c.x << "," << c.y;
    }
}

TEST(FormPainter, BorderColourOfTheFirstEntry)
{
    std::vector<TFormItem_Selected> selection(3);
    selection[0].IndexToData = 4;
    selection[0].BorderColor = 7;
    selection[1].IndexToData = 9;
    selection[1].BorderColor = 0; // black is a colour, not "none"
    selection[2].IndexToData = 4;
    selection[2].BorderColor = 8;
    // Index 4 is entered twice and the first entry wins, 7 over 8. Since 0 is a real colour, a
    // missing entry is reported as -1, and callers must test for that value rather than for zero.
    EXPECT_EQ(GetFormItemBorderColor(selection, 4), 7);
    EXPECT_EQ(GetFormItemBorderColor(selection, 9), 0);
    EXPECT_EQ(GetFormItemBorderColor(selection, 5), -1);
    EXPECT_EQ(GetFormItemBorderColor({}, 4), -1);
}

} // namespace
} // namespace views
