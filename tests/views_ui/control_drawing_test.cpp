/*
 * Paints single controls onto small white canvases and compares the result pixel by pixel, pinning
 * edges, rings and dividers to exact columns and rows. The Draw functions write to a Blank canvas,
 * and Grid reads a rectangle back as one letter per pixel for comparison with Rows. The canvas
 * carries state into the calls: focus asks for a frame and suppressed turns previews off. The last
 * tests cover the helpers that split comma text and reduce RTF to plain text.
 */
#include "pixel_grid.h"
#include "views/ui/control_drawing.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace views {
namespace {

using testing::Blank;
using testing::Grid;
using testing::IsUntouched;
using testing::Rows;

TEST(PreviewCanvas, LinesLeaveOutTheirEndPointAndWritesAreClipped)
{
    PreviewCanvas c = Blank(6, 3);
    c.line(4, 1, 0, 1, palette::Shadow1); // backwards: 4..1
    c.line(2, 2, 2, 2, palette::Light); // zero length: nothing
    c.line(-3, 0, 9, 0, palette::DarkShadow1); // clipped at both ends
    c.fillRect(5, 2, 20, 20, palette::Face); // only (5, 2) lies inside
    // D is DarkShadow1, S Shadow1, F Face and L Light; a dot is white. The backwards line stops
    // before column 0, so row 1 begins with a dot.
    EXPECT_EQ(Grid(c, 0, 0, 6, 3), Rows({ "DDDDDD", ".SSSS.", ".....F" }));

    PreviewCanvas f = Blank(5, 4);
    // Right and bottom are exclusive: 1 to 4 colours columns and rows 1 to 3.
    f.frameRect(1, 1, 4, 4, palette::Light);
    f.frameRect(3, 0, 3, 2, palette::Face); // empty: nothing
    EXPECT_EQ(Grid(f, 0, 0, 5, 4), Rows({ ".....", ".LLL.", ".L.L.", ".LLL." }));
}

// A Windows colour has red in its lowest byte, a pixel has blue there, so the two change places
// behind an alpha of FF: 0xFCCE88 gives 0xFF88CEFC. -1 is a case of its own, since swapping its
// bytes would give white.
TEST(PreviewCanvas, WindowsColoursBecomeOpaquePixels)
{
    EXPECT_EQ(ColorToPixel(0xFCCE88), 0xFF88CEFCu);
    EXPECT_EQ(ColorToPixel(0xB7F283), 0xFF83F2B7u);
    EXPECT_EQ(ColorToPixel(0x8A8AFF), 0xFFFF8A8Au);
    EXPECT_EQ(ColorToPixel(-1), 0xFF000000u);
    EXPECT_EQ(ColorToPixel(0), 0xFF000000u);
}

// Right and bottom edges may touch the picture's, as 19 + 1 = 20 and 9 + 1 = 10 show. The height
// must also be less than the picture's, a limit the width lacks: 20 by 9 passes, 20 by 10 fails.
TEST(ControlBounds, AControlMustLieWhollyInsideThePicture)
{
    struct Case
    {
        int x, y, w, h;
        bool inside;
    };
    // Picture 20 x 10.
    const Case cases[] = {
        { 0, 0, 20, 9, true },  { 0, 0, 20, 10, false }, // height equal to the picture's
        { 0, 0, 21, 5, false }, { -1, 0, 5, 5, false },  { 0, -1, 5, 5, false },
        { 0, 0, 0, 5, false },  { 0, 0, 5, 0, false },   { 19, 9, 1, 1, true },
        { 20, 0, 0, 5, false }, { 5, 6, 5, 5, false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsControlInsideBitmap(c.x, c.y, c.w, c.h, 20, 10), c.inside)
            << c.x << "," << c.y << "," << c.w << "," << c.h;
    // Size 0 passes here, and y may equal the picture's height while x must stay below its width.
    EXPECT_TRUE(IsRadioInsideBitmap(19, 10, 0, 0, 20, 10));
    EXPECT_FALSE(IsRadioInsideBitmap(20, 0, 0, 0, 20, 10));
}

// The right edge lies on column X + W but the bottom edge on row Y + H - 1, so this box covers
// columns 1 to 7 and rows 1 to 5.
TEST(ControlDrawing, EditBoxIsASunkenBox)
{
    PreviewCanvas c = Blank(10, 8);
    DrawEditBox(c, 1, 1, 6, 5, QString(), false, false);
    EXPECT_EQ(Grid(c, 0, 0, 10, 8),
              Rows({ "..........", ".SSSSSSS..", ".SDDDDDL..", ".SD....L..", ".SD....L..",
                     ".SLLLLLL..", "..........", ".........." }));
}

TEST(ControlDrawing, EditBoxTouchingThePictureEdgeIsTwoPixelsShort)
{
    // R may equal the picture's width, but the edge column X + W would then be 8, one past the
    // last. Two pixels less put it on 2 + 4 = 6.
    PreviewCanvas c = Blank(8, 8);
    DrawEditBox(c, 2, 1, 6, 5, QString(), false, false); // R = 8 = picture width
    // Drawn as 4 wide: its right edge is column 6, column 7 stays white.
    EXPECT_EQ(Grid(c, 0, 1, 8, 5),
              Rows({ "..SSSSS.", "..SDDDL.", "..SD..L.", "..SD..L.", "..SLLLL." }));
}

TEST(ControlDrawing, EditBoxZoomButton)
{
    // Wide box: the button spans the last 22 pixels, framed one pixel larger, three dots.
    PreviewCanvas c = Blank(40, 12);
    DrawEditBox(c, 2, 1, 30, 10, QString(), false, true); // R = 32, B = 11
    // The face runs from R - 22 = 10 to R - 1 = 31, with its frame on columns 9 and 32 and rows 2
    // and 10.
    EXPECT_EQ(c.pixel(10, 3), palette::ZoomFace);
    EXPECT_EQ(c.pixel(31, 9), palette::ZoomFace);
    EXPECT_EQ(c.pixel(9, 3), palette::ZoomFrame);
    EXPECT_EQ(c.pixel(32, 10), palette::ZoomFrame);
    EXPECT_EQ(c.pixel(20, 2), palette::ZoomFrame);
    EXPECT_EQ(c.pixel(8, 3), 0xFFFFFFFFu);
    EXPECT_EQ(Grid(c, 16, 7, 12, 1), "ZkkZZkkZZkkZ");

    // A box of 22 or less has the button across its whole width.
    PreviewCanvas n = Blank(30, 12);
    DrawEditBox(n, 4, 1, 20, 10, QString(), false, true);
    // R - 22 would be 2, left of the box, so the face starts at X = 4 and the frame one pixel
    // outside it.
    EXPECT_EQ(n.pixel(4, 3), palette::ZoomFace);
    EXPECT_EQ(n.pixel(3, 3), palette::ZoomFrame);
}

// Unlike an edit box, the button also paints row Y + H: it fills columns 1 to 6 and rows 1 to 5.
TEST(ControlDrawing, PushButtonRaisedEdgesAndFace)
{
    PreviewCanvas c = Blank(9, 8);
    DrawPushButton(c, 1, 1, 5, 4, QString(), -1);
    // The outer and inner left edges are opaque white, like the empty picture.
    EXPECT_EQ(Grid(c, 0, 0, 9, 8),
              Rows({ ".........", ".WWWWWD..", "..WWWSD..", "...FFSD..", "...SSSD..", "..DDDDD..",
                     ".........", "........." }));
}

TEST(ControlDrawing, PushButtonFocusFrameInTheFrameColour)
{
    PreviewCanvas c = Blank(20, 20);
    c.focus = true;
    DrawPushButton(c, 5, 5, 6, 6, QString(), 0xFCCE88);
    const Pixel frame = ColorToPixel(0xFCCE88);
    // Ring n starts at X - n and ends at R + n - 1. With X = 5 and R = 11 the corners are 3 and
    // 12, 2 and 13, 1 and 14, which leaves (4, 4) and (0, 0) white.
    for (int ring = 2; ring <= 4; ++ring) {
        EXPECT_EQ(c.pixel(5 - ring, 5 - ring), frame) << ring;
        EXPECT_EQ(c.pixel(11 + ring - 1, 11 + ring - 1), frame) << ring;
    }
    EXPECT_EQ(c.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(c.pixel(4, 4), 0xFFFFFFFFu);

    // The focus frame is clipped at the picture's edge; the button itself fits.
    PreviewCanvas edge = Blank(8, 8);
    edge.focus = true;
    DrawPushButton(edge, 0, 0, 5, 5, QString(), -1);
    // R is 5, so ring 3 ends at 5 + 3 - 1 = 7, the last pixel, and ring 4 falls outside.
    EXPECT_EQ(edge.pixel(7, 7), 0xFF000000u);
}

// A caption the form's designer fitted into its button stays inside it, however large the
// desktop's own font is.
TEST(ControlDrawing, PushButtonCaptionStaysInsideItsBoxWhateverTheDesktopFont)
{
    const QFont desktop = QGuiApplication::font();
    QFont large = desktop;
    large.setPixelSize(24);
    QGuiApplication::setFont(large);
    PreviewCanvas c = Blank(120, 50);
    DrawPushButton(c, 10, 10, 81, 22, QStringLiteral("Dashboard"), -1);
    // The font is global to the application, so it is put back before any check for the sake of
    // later tests.
    QGuiApplication::setFont(desktop);

    int outside = 0;
    int caption = 0;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const bool inBox = x >= 10 && x <= 91 && y >= 10 && y <= 32;
            if (!inBox && c.pixel(x, y) != 0xFFFFFFFFu)
                ++outside;
            if (inBox && c.pixel(x, y) == 0xFF000000u)
                ++caption;
        }
    }
    EXPECT_EQ(outside, 0);
    // The check before this one would also pass if no text were painted at all.
    EXPECT_GT(caption, 0) << "the caption is drawn";
}

// The given 5 by 5 is ignored. The edges sit at X and X + 15, so columns and rows 2 to 17 are
// used.
TEST(ControlDrawing, CheckBoxIsFifteenByFifteenWhateverItsSize)
{
    PreviewCanvas c = Blank(20, 20);
    DrawCheckBox(c, 2, 2, 5, 5, QString(), -1);
    const char *inner = "..SD.............L..";
    EXPECT_EQ(Grid(c, 0, 0, 20, 20),
              Rows({ "....................",
                     "....................",
                     "..SSSSSSSSSSSSSSSS..",
                     "..SDDDDDDDDDDDDDDL..",
                     inner,
                     inner,
                     inner,
                     inner,
                     inner,
                     inner,
                     inner,
                     inner,
                     inner,
                     inner,
                     inner,
                     inner,
                     inner,
                     "..SLLLLLLLLLLLLLLL..",
                     "....................",
                     "...................." }));
}

// X is not the circle's left edge: the circle covers columns X - 4 to X + 6 and rows Y to Y + 10.
TEST(ControlDrawing, RadioButtonCircle)
{
    PreviewCanvas c = Blank(11, 11);
    DrawRadioButton(c, 4, 0, QString());
    EXPECT_EQ(Grid(c, 0, 0, 11, 11),
              Rows({ "....SSSS...", "..SSDDDDSS.", ".SDD....DD.", ".SD......L.", "SD........L",
                     "SD........L", "SD........L", "SD........L", ".SD......L.", ".SLL....LL.",
                     "....LLLL..." }));

    // Near the left and bottom edges the circle is cut, never written outside.
    PreviewCanvas edge = Blank(6, 5);
    DrawRadioButton(edge, 0, 0, QString());
    // These are the first two rows of the circle above without their first four letters, which
    // would fall on columns -4 to -1.
    EXPECT_EQ(Grid(edge, 0, 0, 6, 2), Rows({ "SSSS..", "DDDDSS" }));
}

TEST(ControlDrawing, ComboBoxButtonAndArrow)
{
    PreviewCanvas c = Blank(40, 20);
    DrawComboBox(c, 0, 0, 30, 12, QString(), -1);
    // The rectangle read is columns 13 to 29 of rows 1 to 11. The arrow loses one pixel on each
    // side per row, 7, 5, 3 and 1 wide on rows 5 to 8, centred on column 21.
    EXPECT_EQ(
        Grid(c, 13, 1, 17, 11),
        Rows({ "DDDDDDDDDDDDDDDDD", "LLLLLLLLLLLLLLLLD", "L..............SD", "L.FFFFFFFFFFFFFSD",
               "L.FFFkkkkkkkFFFSD", "L.FFFFkkkkkFFFFSD", "L.FFFFFkkkFFFFFSD", "L.FFFFFFkFFFFFFSD",
               "LSSSSSSSSSSSSSSSD", "DDDDDDDDDDDDDDDDD", "LLLLLLLLLLLLLLLLL" }));
}

TEST(ControlDrawing, LineIsOneRowAlongTheTop)
{
    PreviewCanvas c = Blank(6, 60);
    DrawLine(c, 2, 3, 1, 50, -1); // a vertical line control: one pixel
    EXPECT_EQ(c.pixel(2, 3), palette::Shadow1);
    // With the one expected pixel white again, IsUntouched shows that the other 49 rows of the
    // control got nothing.
    c.image.setPixel(2, 3, 0xFFFFFFFFu);
    EXPECT_TRUE(IsUntouched(c));
}

TEST(ControlDrawing, TableLastColumnAbsorbsTheRest)
{
    PreviewCanvas two = Blank(110, 40);
    // The last column grows from 40 to 100 - 40 = 60. A divider sits one past the running sum of
    // the widths, so nothing is drawn at 81.
    DrawTable(two, 0, 0, 100, 30, 20, { 40, 40 }, { QString(), QString() });
    // Dividers after 40 and after the widened 60: columns 41 and 101.
    EXPECT_EQ(two.pixel(41, 10), palette::DarkShadow1);
    EXPECT_EQ(two.pixel(101, 10), palette::DarkShadow1);
    EXPECT_NE(two.pixel(81, 10), palette::DarkShadow1);
    // Cell face of the first column, inside its edges.
    EXPECT_EQ(two.pixel(3, 4), palette::HeaderFace);
    EXPECT_EQ(two.pixel(39, 19), palette::HeaderFace);
    EXPECT_EQ(two.pixel(40, 19), palette::Shadow1);
    EXPECT_EQ(two.pixel(41, 3), palette::Light); // the highlight pass comes last
    // The title separator and nothing below it.
    EXPECT_EQ(two.pixel(50, 21), palette::DarkShadow1);
    EXPECT_EQ(two.pixel(50, 25), 0xFFFFFFFFu);

    PreviewCanvas one = Blank(110, 40);
    // A lone column is not widened and keeps its divider at 41.
    DrawTable(one, 0, 0, 100, 30, 20, { 40 }, { QString() });
    EXPECT_EQ(one.pixel(41, 10), palette::DarkShadow1);
    EXPECT_NE(one.pixel(99, 10), palette::DarkShadow1);

    // Columns of width 0 or less are skipped.
    PreviewCanvas skipped = Blank(110, 40);
    // The 0 adds nothing to the running sum, so the dividers follow 30 and 30 + 70. The caption
    // list may be shorter than the widths.
    DrawTable(skipped, 0, 0, 100, 30, 20, { 0, 30, 70 }, {});
    EXPECT_EQ(skipped.pixel(31, 10), palette::DarkShadow1);
    EXPECT_EQ(skipped.pixel(101, 10), palette::DarkShadow1);
}

TEST(ControlDrawing, TabWidthsFollowTheirCaptions)
{
    PreviewCanvas c = Blank(120, 50);
    DrawTabControl(c, 0, 0, 100, 40, QStringLiteral("A,B"), -1);
    // A tab is as wide as its caption plus 10. The text is measured, not given as a number,
    // because its width depends on the font.
    const int a = c.textWidth(QStringLiteral("A")) + 10;
    const int b = c.textWidth(QStringLiteral("B")) + 10;
    EXPECT_EQ(c.pixel(a, 10), palette::Shadow1);
    EXPECT_EQ(c.pixel(a + b, 10), palette::Shadow1);
    // The first tab looks selected: the body's inner top line starts after it.
    EXPECT_EQ(c.pixel(a + 1, 21), palette::DarkShadow1);
    EXPECT_EQ(c.pixel(a, 21), 0xFFFFFFFFu);

    // No caption: one tab across the whole control.
    PreviewCanvas none = Blank(120, 50);
    DrawTabControl(none, 0, 0, 100, 40, QString(), -1);
    EXPECT_EQ(none.pixel(100, 10), palette::Shadow1);
    EXPECT_EQ(none.pixel(50, 21), 0xFFFFFFFFu);
}

TEST(ControlDrawing, TabAndGroupFocusFramesClearTheFlag)
{
    PreviewCanvas c = Blank(60, 60);
    c.focus = true;
    DrawGroupBox(c, 10, 10, 20, 20, QString(), 0xB7F283);
    // Drawing the frame uses up the flag, so it must be set again before the tab control.
    EXPECT_FALSE(c.focus);
    EXPECT_EQ(c.pixel(31, 31), ColorToPixel(0xB7F283)); // (X, Y, R + 2, B + 2)
    c.focus = true;
    DrawTabControl(c, 5, 35, 40, 22, QString(), -1);
    EXPECT_FALSE(c.focus);
}

TEST(ControlDrawing, StaticAndDoubleFrames)
{
    // Three rings 2 to 4 pixels outside the control, whatever the focus flag.
    PreviewCanvas c = Blank(16, 16);
    DrawStaticFrame(c, 5, 5, 5, 5, 0x8A8AFF);
    // With X = 5 and R = 10 the rings take columns 1 to 3 and 11 to 13. Grid shows this colour as
    // '?', so the next check compares the colour itself.
    EXPECT_EQ(Grid(c, 0, 7, 16, 1), ".???.......???..");
    EXPECT_EQ(c.pixel(1, 7), ColorToPixel(0x8A8AFF));
    EXPECT_EQ(
        Grid(c, 7, 0, 1, 16),
        Rows({ ".", "?", "?", "?", ".", ".", ".", ".", ".", ".", ".", "?", "?", "?", ".", "." }));

    // The double frame has no bounds test and is clipped.
    PreviewCanvas d = Blank(5, 5);
    DrawDoubleFrame(d, -1, -1, 3, 3, -1);
    // R and B are 2 and the edges two pixels thick, on 2 and 3. The left and top edges fall
    // outside the picture.
    EXPECT_EQ(Grid(d, 0, 0, 5, 5), Rows({ "..KK.", "..KK.", "KKKK.", "KKKK.", "....." }));
}

// These controls all fit the picture, so only the flag keeps them away. The edit box ignores it
// and comes last because it marks the shared canvas.
TEST(ControlDrawing, SuppressedPreviewsDrawNothingButEditBoxes)
{
    PreviewCanvas c = Blank(40, 40);
    c.suppressed = true;
    c.focus = true;
    DrawPushButton(c, 1, 1, 10, 10, QString(), -1);
    DrawCheckBox(c, 1, 1, 10, 10, QString(), -1);
    DrawComboBox(c, 1, 1, 30, 10, QString(), -1);
    DrawRadioButton(c, 10, 10, QString());
    DrawLine(c, 1, 1, 10, 10, -1);
    DrawTable(c, 1, 1, 30, 30, 10, { 10 }, {});
    DrawTabControl(c, 1, 1, 30, 30, QString(), -1);
    DrawGroupBox(c, 1, 1, 30, 30, QString(), -1);
    DrawStaticFrame(c, 5, 5, 10, 10, -1);
    EXPECT_TRUE(IsUntouched(c));
    DrawEditBox(c, 1, 1, 10, 10, QString(), false, false);
    EXPECT_FALSE(IsUntouched(c));
}

// Each call breaks a different bounds rule: the height limit, a right edge at 15 + 10 = 25, and a
// negative x.
TEST(ControlDrawing, ControlsOutsideThePictureAreNotDrawn)
{
    PreviewCanvas c = Blank(20, 10);
    DrawEditBox(c, 0, 0, 10, 10, QString(), false, false); // height = picture height
    DrawPushButton(c, 15, 0, 10, 5, QString(), -1);
    DrawTable(c, -1, 0, 10, 5, 2, { 5 }, {});
    EXPECT_TRUE(IsUntouched(c));
}

// Outside quotes the plain split also breaks at blanks, so two options become four items; the
// other breaks at commas only. Both read a doubled quote inside quotes as one and keep empty
// items, even after a trailing comma.
TEST(CommaText, QuotesGroupAndBlanksAreKeptWhenAsked)
{
    struct Case
    {
        const char *text;
        QStringList plain;
        QStringList keepingBlanks;
    };
    const Case cases[] = {
        { "", {}, {} },
        { "A,B", { "A", "B" }, { "A", "B" } },
        { "a,,b", { "a", "", "b" }, { "a", "", "b" } },
        { "a,", { "a", "" }, { "a", "" } },
        { "\"a b\",c", { "a b", "c" }, { "a b", "c" } },
        { "Option 1,Option 2", { "Option", "1", "Option", "2" }, { "Option 1", "Option 2" } },
        { "\"say \"\"hi\"\"\"", { "say \"hi\"" }, { "say \"hi\"" } },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SplitCommaText(QString::fromLatin1(c.text)), c.plain) << c.text;
        EXPECT_EQ(SplitCommaTextKeepingBlanks(QString::fromLatin1(c.text)), c.keepingBlanks)
            << c.text;
    }
}

TEST(RtfText, PlainTextOfAnRtfText)
{
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
        "\\pard\\f0\\fs20 Hello \\b world\\b0\\par Caf\\'e9 \\{x\\} \\u8364?}");
    EXPECT_EQ(RtfToPlainText(rtf), QStringLiteral("Hello world\nCaf\u00e9 {x} \u20ac"));
    EXPECT_EQ(RtfToPlainText(QStringLiteral("{\\rtf1{\\*\\generator Riched20;}abc}")),
              QStringLiteral("abc"));
}

} // namespace
} // namespace views
