/*
 * Draws classic-looking controls into a preview picture and reduces RTF to plain text. A drawer
 * first tests that its rectangle lies inside the picture, then works out the right and bottom
 * edges and lays down edge lines, face and text in painting order, so later steps cover earlier
 * ones. The canvas carries shared state between calls: the font, the focus flag that adds a
 * coloured frame, and the suppressed flag, which the edit box and the double frames do not
 * consult. The RTF reader stands apart from the canvas and walks its text once with a stack of
 * group states.
 */
#include "views/ui/control_drawing.h"

#include <QStringDecoder>

namespace views {

using namespace palette;

namespace {

// Sizes of the drawn controls, in pixels.
constexpr int kTextPixels = 10; // the font of edit-box texts
// An edit box no wider than this has its zoom button start at the box's own left edge.
constexpr int kZoomButtonWidth = 22;
constexpr int kCheckBoxLast = 15; // the check box spans offsets 0 to 15
constexpr int kCheckBoxTextOffset = 19;
constexpr int kComboButtonWidth = 17;
constexpr int kRadioSize = 11; // the circle's rows and columns
constexpr int kRadioTextOffset = 12;
constexpr int kTabHeight = 20;
constexpr int kTabPadding = 10; // added to a tab caption's width
constexpr int kGroupCaptionIndent = 10; // the frame's top line before the caption
constexpr int kGroupCaptionGap = 20; // the caption's width plus this is left open

// The sunken box of edit boxes, combo boxes and tables.
void drawSunkenBox(PreviewCanvas &c, int x, int y, int r, int b)
{
    // The shadow runs along the top and left and the light colour along the right and bottom,
    // which makes the box look sunken. The second, darker line inside the top and left edges
    // deepens the effect. The bottom edge lies at b - 1, not b.
    c.line(x, y, r, y, Shadow1);
    c.line(r, y, r, y + 1, Shadow1);
    c.line(r, y + 1, r, b - 1, Light);
    c.line(r, b - 1, x, b - 1, Light);
    c.line(x, b - 1, x, y, Shadow1);
    c.line(x + 1, y + 1, r, y + 1, DarkShadow1);
    c.line(x + 1, y + 1, x + 1, b - 1, DarkShadow1);
}

// Three nested rectangles, grown by 2, 3 and 4 pixels on each side, form one thick border that
// keeps clear of the control's own edge. The focus flag is left as it was, unlike in the
// inside-out frame below.
void drawTripleOutsideFrame(PreviewCanvas &c, int x, int y, int r, int b, int color)
{
    const Pixel value = ColorToPixel(color);
    for (int i = 2; i <= 4; ++i)
        c.frameRect(x - i, y - i, r + i, b + i, value);
}

// Drawn by tab controls and group boxes, which then clear the focus flag.
void drawTripleInsideOutFrame(PreviewCanvas &c, int x, int y, int r, int b, int color)
{
    // The rectangles are nested but shifted: the left and top edges lie at offsets 0 to 2 inside
    // the control, while the right and bottom edges lie at 0 to 2 beyond r and b.
    const Pixel value = ColorToPixel(color);
    c.frameRect(x + 2, y + 2, r, b, value);
    c.frameRect(x + 1, y + 1, r + 1, b + 1, value);
    c.frameRect(x, y, r + 2, b + 2, value);
    // Controls drawn later on this canvas get no focus frame until the flag is set again, so a
    // focused container must not be drawn before a child that should show the focus.
    c.focus = false;
}

// The shared precondition of the drawers that take a full rectangle. A null picture fails before
// its size is asked for.
bool fits(const PreviewCanvas &c, int x, int y, int w, int h)
{
    return !c.image.isNull() && IsControlInsideBitmap(x, y, w, h, c.width(), c.height());
}

// The text up to its first NUL character.
QString beforeNul(const QString &aText)
{
    const qsizetype nul = aText.indexOf(QChar(0));
    return nul < 0 ? aText : aText.left(nul);
}

} // namespace

// Width and height are treated differently: in a 100 x 100 picture a control at 0, 0 may be 100
// wide, but a height of 100 is refused and 99 is the largest that passes. Zero or negative sizes
// are refused too.
bool IsControlInsideBitmap(int aX, int aY, int aW, int aH, int aBitmapWidth, int aBitmapHeight)
{
    return aX >= 0 && aY >= 0 && aW > 0 && aH > 0 && aX < aBitmapWidth && aH < aBitmapHeight
        && aX + aW <= aBitmapWidth && aY + aH <= aBitmapHeight;
}

// The same test without the demand for a positive size, because the radio button passes 0 x 0.
// With those sizes only the anchor point is checked, not the extent of the circle or its text.
bool IsRadioInsideBitmap(int aX, int aY, int aW, int aH, int aBitmapWidth, int aBitmapHeight)
{
    return aX >= 0 && aY >= 0 && aX < aBitmapWidth && aH < aBitmapHeight && aX + aW <= aBitmapWidth
        && aY + aH <= aBitmapHeight;
}

void DrawEditBox(PreviewCanvas &aCanvas, int aX, int aY, int aW, int aH, const QString &aText,
                 bool aCenterText, bool aZoomButton)
{
    PreviewCanvas &c = aCanvas;
    if (!fits(c, aX, aY, aW, aH))
        return;
    // These are working copies, since the steps below may shorten or move the box. The zoom button
    // and the text are then placed from the adjusted values.
    int x = aX, y = aY, w = qMax(aW, 0), h = qMax(aH, 0);
    // A box touching the right or bottom edge is drawn two pixels short of it.
    if (x + w >= c.width())
        w = c.width() - x - 2;
    // For example, in a picture 50 high, a box at Y 30 with height 20 reaches the edge, so its
    // height becomes 18 and its bottom 48.
    if (y + h >= c.height())
        h = c.height() - y - 2;
    // Only a box starting in the last two rows gets here with a change. In a picture 50 high, Y 49
    // with height 1 first gets height -1, then Y moves to 48 and the height is raised to 0 below.
    if (y >= c.height() - 2)
        y = c.height() - 2;
    x = qMax(x, 0);
    h = qMax(h, 0);
    const int r = x + w;
    const int b = y + h;
    drawSunkenBox(c, x, y, r, b);

    // The text is cut at the first NUL, but the test below looks at the uncut text, so a text that
    // starts with NUL still switches the font.
    const QString text = beforeNul(aText);
    if (!aText.isEmpty()) {
        // The font change stays for every later text of the picture.
        c.textFont.setPixelSize(kTextPixels);
        if (aCenterText)
            c.textOut(x + w / 2 - c.textWidth(text) / 2, y + h / 2 - c.textHeight(text) / 2, text);
        else
            c.textOut(x + 4, y + 2, text);
    }
    if (aZoomButton) {
        // The button hugs the right edge. With r at 200 it starts at 178.
        const int left = w <= kZoomButtonWidth ? x : r - kZoomButtonWidth;
        c.fillRect(left, y + 2, r, b - 1, ZoomFace);
        c.frameRect(left - 1, y + 1, r + 1, b, ZoomFrame);
        // Three dots, each two pixels wide, measured from the right edge: with r at 200 they lie
        // at columns 185-186, 189-190 and 193-194.
        for (int column : { 6, 7, 10, 11, 14, 15 })
            c.setPixel(r - column, b - 4, 0);
    }
}

void DrawPushButton(PreviewCanvas &aCanvas, int aX, int aY, int aW, int aH, const QString &aText,
                    int aFrameColor)
{
    PreviewCanvas &c = aCanvas;
    if (c.suppressed || !fits(c, aX, aY, aW, aH))
        return;
    const int x = aX, y = aY, r = aX + aW, b = aY + aH;
    // Light on the top and left and shadow on the right and bottom make the button look raised.
    // The inner ring repeats this one pixel further in.
    c.line(x, y, r, y, White);
    c.line(r, y, r, b, DarkShadow1);
    c.line(r, b, x, b, DarkShadow2);
    c.line(x, b, x, y, OpaqueWhite);
    c.line(x + 1, y + 1, r - 1, y + 1, White);
    c.line(r - 1, y + 1, r - 1, b - 1, Shadow1);
    c.line(r - 1, b - 1, x + 1, b - 1, Shadow2);
    c.line(x + 1, b - 1, x + 1, y + 1, OpaqueWhite);
    // The face normally leaves the two edge rings uncovered. At a size of 3 or less that inset
    // would leave nothing to fill (with width 3, both x + 2 and r - 1 are x + 2), so the full
    // extent is filled in that direction instead.
    c.fillRect(aW > 3 ? x + 2 : x, aH > 3 ? y + 2 : y, aW > 3 ? r - 1 : r, aH > 3 ? b - 1 : b,
               Face);
    if (!aText.isEmpty())
        c.textOut(x + aW / 2 - c.textWidth(aText) / 2, y + aH / 2 - c.textHeight(aText) / 2, aText);
    if (c.focus)
        drawTripleOutsideFrame(c, x, y, r, b, aFrameColor);
}

void DrawCheckBox(PreviewCanvas &aCanvas, int aX, int aY, int aW, int aH, const QString &aText,
                  int aFrameColor)
{
    PreviewCanvas &c = aCanvas;
    if (c.suppressed || !fits(c, aX, aY, aW, aH))
        return;
    const int x = aX, y = aY;
    // The given width and height count only for the bounds test; from here on the box has its
    // fixed size. The focus frame goes around the box alone and leaves the text outside it.
    const int r = x + kCheckBoxLast, b = y + kCheckBoxLast;
    c.line(x, y, r, y, Shadow1);
    c.line(r, y, r, y + 1, Shadow1);
    c.line(r, y + 1, r, b, Light);
    c.line(r, b, x, b, Light);
    c.line(x, b, x, y, Shadow1);
    c.line(x + 1, y + 1, r, y + 1, DarkShadow1);
    c.line(x + 1, y + 1, x + 1, b, DarkShadow1);
    c.textOut(x + kCheckBoxTextOffset, y + 1, aText);
    if (c.focus)
        DrawDoubleFrame(c, x - 2, y - 2, r + 2, b + 2, aFrameColor);
}

void DrawComboBox(PreviewCanvas &aCanvas, int aX, int aY, int aW, int aH, const QString &aText,
                  int aFrameColor)
{
    PreviewCanvas &c = aCanvas;
    if (c.suppressed || !fits(c, aX, aY, aW, aH))
        return;
    const int x = aX, y = aY, r = aX + aW, b = aY + aH;
    drawSunkenBox(c, x, y, r, b);
    c.line(r - 1, y + 1, r - 1, b - 2, DarkShadow1);
    // The button is drawn inside the sunken box: light left and top lines, shadowed right and
    // bottom lines, then the face between them.
    const int bx = r - kComboButtonWidth; // the button's left edge
    c.line(r - 1, b - 2, bx, b - 2, DarkShadow1);
    c.line(bx, b - 2, bx, b - 3, DarkShadow1);
    c.line(bx, b - 3, bx, y + 2, Light);
    c.line(bx, y + 2, r - 2, y + 2, Light);
    c.line(r - 2, y + 2, r - 2, y + 3, Light);
    c.line(r - 2, y + 3, r - 2, b - 3, Shadow1);
    c.line(r - 2, b - 3, bx, b - 3, Shadow1);
    c.fillRect(bx + 2, y + 4, r - 2, b - 3, Face);
    // The arrow is four rows around the middle, each one pixel shorter at both ends. With r at 100
    // and m at 10, row 9 runs between columns 88 and 95 and row 12 between 91 and 92.
    const int m = y + aH / 2;
    c.line(r - 12, m - 1, r - 5, m - 1, Black);
    c.line(r - 11, m, r - 6, m, Black);
    c.line(r - 10, m + 1, r - 7, m + 1, Black);
    c.line(r - 9, m + 2, r - 8, m + 2, Black);
    c.textOut(x + 2, y + 2, aText);
    if (c.focus)
        DrawDoubleFrame(c, x - 2, y - 2, r + 2, b + 2, aFrameColor);
}

void DrawRadioButton(PreviewCanvas &aCanvas, int aX, int aY, const QString &aText)
{
    PreviewCanvas &c = aCanvas;
    if (c.suppressed || c.image.isNull()
        || !IsRadioInsideBitmap(aX, aY, 0, 0, c.width(), c.height()))
        return;
    // Rows of the circle from column X - 4: 1 dark shadow, 3 shadow, 6 light, . untouched.
    static constexpr const char *kCircle[kRadioSize]
        = { "....3333...", "..33111133.", ".311....11.", ".31......6.",
            "31........6", "31........6", "31........6", "31........6",
            ".31......6.", ".366....66.", "....6666..." };
    for (int row = 0; row < kRadioSize; ++row) {
        for (int column = 0; column < kRadioSize; ++column) {
            const char code = kCircle[row][column];
            // Skipped cells keep what the picture already shows, both around the circle and inside
            // it.
            if (code == '.')
                continue;
            const Pixel value = code == '1' ? DarkShadow1 : code == '3' ? Shadow1 : Light;
            // Column 4 of the pattern falls on aX. The first row, for example, colours aX to aX +
            // 3.
            c.setPixel(aX - 4 + column, aY + row, value);
        }
    }
    c.textOut(aX + kRadioTextOffset, aY - 1, aText);
}

void DrawLine(PreviewCanvas &aCanvas, int aX, int aY, int aW, int aH, int aFrameColor)
{
    PreviewCanvas &c = aCanvas;
    if (c.suppressed || !fits(c, aX, aY, aW, aH))
        return;
    // The bottom edge matters only to the focus frame, which surrounds the whole rectangle
    // although just its top line is drawn.
    const int r = aX + aW, b = aY + aH;
    c.line(aX, aY, r, aY, Shadow1);
    if (c.focus)
        DrawDoubleFrame(c, aX - 2, aY - 2, r + 2, b + 2, aFrameColor);
}

void DrawTable(PreviewCanvas &aCanvas, int aX, int aY, int aW, int aH, int aTitleHeight,
               const QList<int> &aColumnWidths, const QStringList &aColumnTitles)
{
    PreviewCanvas &c = aCanvas;
    if (c.suppressed || !fits(c, aX, aY, aW, aH))
        return;
    const int x = aX, y = aY, r = aX + aW, b = aY + aH, t = aTitleHeight;
    QList<int> widths = aColumnWidths;
    if (widths.size() >= 2) {
        int sum = 0;
        for (int w : widths)
            sum += w;
        // Widths 50 and 60 in a table 200 wide become 50 and 150. If the columns together are too
        // wide, the last one shrinks, and at zero or below it is left out by the loop below. A
        // single column keeps its given width.
        widths.last() += aW - sum;
    }
    drawSunkenBox(c, x, y, r, b);
    c.line(x + 1, y + t + 1, r, y + t + 1, DarkShadow1);

    // Calls draw with the column's index, its right edge and its width. With x at 10 and a first
    // width of 50, the first right edge is 61. A column without a positive width takes no room,
    // but its index is still used up, so the later titles stay with their columns.
    const auto eachColumn = [&](auto draw) {
        int column = x + 1;
        for (qsizetype i = 0; i < widths.size(); ++i) {
            const int w = widths[i];
            if (w <= 0)
                continue;
            column += w;
            draw(i, column, w);
        }
    };
    // Each kind of line gets its own pass over the columns, so the painting order holds across
    // neighbours: the light top lines, for instance, come after the dark ones that start at the
    // same points.
    eachColumn([&](qsizetype, int col, int) { c.line(col, y + 1, col, y + t + 1, DarkShadow1); });
    eachColumn([&](qsizetype, int col, int w) {
        c.line(col, y + 3, col - 1, y + 3, DarkShadow1);
        c.line(col - 1, y + 3, col - 1, y + t, Shadow1);
        c.line(col - 1, y + t, col - w + 1, y + t, Shadow1);
    });
    eachColumn([&](qsizetype, int col, int w) { c.line(col, y + 3, col - w + 1, y + 3, Light); });
    eachColumn([&](qsizetype, int col, int w) {
        c.fillRect(col - w + 2, y + 4, col - 1, y + t, HeaderFace);
    });
    eachColumn([&](qsizetype i, int col, int w) {
        const QString title = i < aColumnTitles.size() ? aColumnTitles[i] : QString();
        const int left = col - w + 2;
        // Half of the height left over by the text: a title height of 20 and a text height of 12
        // give 4, so the title starts at y + 6.
        const int d = (t - c.textHeight(title)) / 2;
        const int top = y + 2 + d;
        c.fillRect(left, top, left + c.textWidth(title), top + d, HeaderFace);
        c.textOut(left + 2, top, title);
    });
}

void DrawTabControl(PreviewCanvas &aCanvas, int aX, int aY, int aW, int aH,
                    const QString &aCaptions, int aFrameColor)
{
    PreviewCanvas &c = aCanvas;
    if (c.suppressed || !fits(c, aX, aY, aW, aH))
        return;
    const int x = aX, y = aY, r = aX + aW, b = aY + aH;
    const QStringList captions = SplitCommaTextKeepingBlanks(aCaptions);
    QList<int> widths;
    for (const QString &caption : captions)
        widths.append(c.textWidth(caption) + kTabPadding);
    // Without captions one blank tab spans the whole control. The list must not stay empty,
    // because its first width is used below.
    if (widths.isEmpty())
        widths.append(aW);
    // The left offset of the current tab. Widths of 40 and 50 put the tabs at offsets 0 and 40.
    int s = 0;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        const int n = widths[i];
        c.line(x + s, y, x + s + n, y, Shadow1);
        c.line(x + s + n, y, x + s + n, y + kTabHeight, Shadow1);
        c.line(x + s, y + kTabHeight, r, y + kTabHeight, Shadow1);
        if (i < captions.size())
            c.textOut(x + s + 3, y + 2, captions[i]);
        s += n;
    }
    c.line(r, y + kTabHeight, r, b - 1, Light);
    c.line(r, b - 1, x, b - 1, Light);
    c.line(x, b - 1, x, y, Shadow1);
    // The inner dark line starts to the right of the first tab, so it is missing beneath that tab
    // and sets it apart from the others.
    c.line(x + widths.first() + 1, y + kTabHeight + 1, r, y + kTabHeight + 1, DarkShadow1);
    c.line(x + 1, y + kTabHeight + 1, x + 1, b - 1, DarkShadow1);
    if (c.focus)
        drawTripleInsideOutFrame(c, x, y, r, b, aFrameColor);
}

void DrawGroupBox(PreviewCanvas &aCanvas, int aX, int aY, int aW, int aH, const QString &aCaption,
                  int aFrameColor)
{
    PreviewCanvas &c = aCanvas;
    if (c.suppressed || !fits(c, aX, aY, aW, aH))
        return;
    const int x = aX, y = aY, r = aX + aW, b = aY + aH;
    const int tw = c.textWidth(aCaption);
    // A caption of blanks alone counts as none: no text is drawn and the inner top line runs
    // through without a gap.
    const bool hasCaption = !aCaption.trimmed().isEmpty();
    if (hasCaption) {
        c.line(x, y, x + kGroupCaptionIndent, y, Shadow1);
        c.line(x + kGroupCaptionIndent, y, x + kGroupCaptionIndent, y + 1, Shadow1);
        // For a caption 40 wide, the top line stops at x + 10, the text covers x + 15 to x + 55
        // and the line resumes at x + 60. The text starts six pixels higher so that the line meets
        // it part of the way down.
        c.textOut(x + 15, y - 6, aCaption);
    }
    c.line(x + tw + kGroupCaptionGap, y, r, y, Shadow1);
    c.line(r, y, r, y + 1, Shadow1);
    c.line(r, y + 1, r, b - 1, Light);
    c.line(r, b - 1, x, b - 1, Light);
    c.line(x, b - 1, x, y, Shadow1);
    if (hasCaption) {
        c.line(x + 1, y + 1, x + kGroupCaptionIndent, y + 1, DarkShadow1);
        c.line(x + 1 + tw + kGroupCaptionGap, y + 1, r, y + 1, DarkShadow1);
    } else {
        c.line(x + 1, y + 1, r, y + 1, DarkShadow1);
    }
    c.line(x + 1, y + 1, x + 1, b - 1, DarkShadow1);
    if (c.focus)
        drawTripleInsideOutFrame(c, x, y, r, b, aFrameColor);
}

void DrawStaticFrame(PreviewCanvas &aCanvas, int aX, int aY, int aW, int aH, int aFrameColor)
{
    PreviewCanvas &c = aCanvas;
    if (c.suppressed || !fits(c, aX, aY, aW, aH))
        return;
    const Pixel value = ColorToPixel(aFrameColor);
    const int r = aX + aW, b = aY + aH;
    for (int i = 0; i <= 2; ++i)
        c.frameRect(aX - 2 - i, aY - 2 - i, r + 2 + i, b + 2 + i, value);
}

void DrawDoubleFrame(PreviewCanvas &aCanvas, int aLeft, int aTop, int aRight, int aBottom,
                     int aFrameColor)
{
    // With no bounds test here, only a null picture is refused; callers pass the rectangle already
    // widened.
    if (aCanvas.image.isNull())
        return;
    const Pixel value = ColorToPixel(aFrameColor);
    aCanvas.frameRect(aLeft, aTop, aRight, aBottom, value);
    aCanvas.frameRect(aLeft - 1, aTop - 1, aRight + 1, aBottom + 1, value);
}

void DrawControlFrame(PreviewCanvas &aCanvas, int aX, int aY, int aW, int aH, int aFrameColor)
{
    DrawDoubleFrame(aCanvas, aX - 2, aY - 2, aX + aW + 2, aY + aH + 2, aFrameColor);
}

QString RtfToPlainText(const QString &aRtf)
{
    // Groups whose text is not part of the document.
    static const QStringList kSkippedDestinations
        = { "fonttbl", "colortbl",  "stylesheet", "info",      "pict",
            "object",  "header",    "footer",     "listtable", "listoverridetable",
            "rsidtbl", "generator", "themedata",  "datastore", "latentstyles" };
    struct Group
    {
        bool skip = false;
        int unicodeSkip = 1;
    };
    // One state per open brace. The bottom entry is never removed, so a surplus closing brace
    // cannot leave the stack empty and the last entry can be read at every step.
    QList<Group> groups { Group {} };
    QString out;
    QByteArray pendingBytes; // \'hh bytes of the current run, decoded as Windows-1252
    // Bytes wait here until their run ends. They have to be flushed before later text is appended,
    // or they would land behind it.
    const auto flushBytes = [&]() {
        if (pendingBytes.isEmpty())
            return;
        QStringDecoder decoder("windows-1252");
        out += decoder.decode(pendingBytes);
        pendingBytes.clear();
    };
    int skipChars = 0; // characters still to skip after a \u value
    const qsizetype n = aRtf.size();
    qsizetype p = 0;
    while (p < n) {
        const QChar ch = aRtf[p];
        Group &group = groups.last();
        if (ch == u'{') {
            flushBytes();
            // The new group starts with a copy of the outer state, so a group within a skipped one
            // is skipped too. The closing brace brings back the outer values.
            groups.append(group);
            ++p;
            continue;
        }
        if (ch == u'}') {
            flushBytes();
            if (groups.size() > 1)
                groups.removeLast();
            ++p;
            continue;
        }
        // Line breaks in the RTF source are only layout; those of the document come from the par
        // and line words.
        if (ch == u'\r' || ch == u'\n') {
            ++p;
            continue;
        }
        if (ch != u'\\') {
            // Characters that stand in for a Unicode value are counted off first, even in a
            // skipped group.
            if (skipChars > 0) {
                --skipChars;
            } else if (!group.skip) {
                flushBytes();
                out += ch;
            }
            ++p;
            continue;
        }
        // A control word or symbol.
        ++p;
        if (p >= n)
            break;
        const QChar next = aRtf[p];
        if (next == u'\\' || next == u'{' || next == u'}') {
            if (skipChars > 0)
                --skipChars;
            else if (!group.skip) {
                flushBytes();
                out += next;
            }
            ++p;
            continue;
        }
        if (next == u'\'') {
            // Both hex digits must be present. Digits e9 give byte 233, which Windows-1252 decodes
            // as é; invalid digits add nothing.
            const bool ok = p + 2 < n;
            bool hexOk = false;
            const int value = ok ? aRtf.mid(p + 1, 2).toInt(&hexOk, 16) : 0;
            p += 3;
            if (skipChars > 0)
                --skipChars;
            else if (hexOk && !group.skip)
                pendingBytes.append(char(value));
            continue;
        }
        if (next == u'*') {
            // The rest of the group is dropped, whichever destination word follows.
            group.skip = true;
            ++p;
            continue;
        }
        if (!next.isLetter()) {
            // Other control symbols (\~ \- \_ ...): a non-breaking blank for \~, else nothing.
            if (next == u'~' && !group.skip)
                out += u' ';
            ++p;
            continue;
        }
        qsizetype start = p;
        while (p < n && aRtf[p].isLetter())
            ++p;
        const QString word = aRtf.mid(start, p - start);
        start = p;
        if (p < n && (aRtf[p] == u'-' || aRtf[p].isDigit())) {
            ++p;
            while (p < n && aRtf[p].isDigit())
                ++p;
        }
        const QString param = aRtf.mid(start, p - start);
        // One blank after a control word only ends it and is not text; a second blank would be
        // kept.
        if (p < n && aRtf[p] == u' ')
            ++p;
        if (kSkippedDestinations.contains(word)) {
            group.skip = true;
        } else if (word == u"uc") {
            group.unicodeSkip = param.toInt();
        } else if (word == u"u") {
            // Values are signed 16-bit numbers in RTF, so those above 32767 arrive negative: -3913
            // becomes 61623.
            int code = param.toInt();
            if (code < 0)
                code += 65536;
            if (!group.skip) {
                flushBytes();
                out += QChar(char16_t(code));
            }
            skipChars = group.unicodeSkip;
        } else if (!group.skip) {
            // Words not handled here, such as formatting ones, leave no trace in the output.
            if (word == u"par" || word == u"line") {
                flushBytes();
                out += u'\n';
            } else if (word == u"tab") {
                flushBytes();
                out += u'\t';
            }
        }
    }
    // A text that ends in hex bytes has no later step that would flush them.
    flushBytes();
    return out;
}

} // namespace views
