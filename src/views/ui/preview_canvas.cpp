/*
 * Implements the pixel, line, rectangle and text operations of a form preview on one 32-bit image.
 * A picture has to be created first; after that the outlines and lines go through setPixel, which
 * does the clipping, while filled rectangles clip once and write whole rows. Texts go through a
 * QPainter opened for the one call, and only when a GUI application exists, since Qt has no fonts
 * without one.
 */
#include "views/ui/preview_canvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <array>
#include <cstdlib>

namespace views {

namespace {

constexpr int kNewPictureTextPixels = 11;

// The classic Windows system colours (0x00BBGGRR), by system colour index.
constexpr std::array<int, 31> kSystemColors
    = { 0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
        0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
        0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000,
        0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xFF6633, 0xC8D0D4 };

// Red is the lowest byte of a Windows colour but the third byte of a pixel, so red and blue change
// places: 0x6A240A becomes 0xFF0A246A.
Pixel bgrToPixel(int aColor)
{
    const Pixel red = aColor & 0xFF;
    const Pixel green = (aColor >> 8) & 0xFF;
    const Pixel blue = (aColor >> 16) & 0xFF;
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

} // namespace

Pixel ColorToPixel(int aColor)
{
    if (aColor == -1)
        return 0xFF000000u;
    // System colours have the top bit set, which makes them negative as an int. 0x80000005 has the
    // low byte 5 and gives white; an index past the table's end gives black.
    if (aColor < 0) {
        const int index = aColor & 0xFF;
        return bgrToPixel(index < int(kSystemColors.size()) ? kSystemColors[index] : 0);
    }
    return bgrToPixel(aColor);
}

bool FontsAvailable()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

void PreviewCanvas::create(int aWidth, int aHeight)
{
    // A negative size counts as 0, and a size of 0 either way leaves the image null.
    image = QImage(qMax(aWidth, 0), qMax(aHeight, 0), QImage::Format_ARGB32);
    image.fill(0xFFFFFFFFu);
    // A new picture's texts start in the size a new bitmap's font has on the platform the
    // forms are designed on (8 points, 11 pixels), not in the desktop's font size: button
    // captions laid out for the one would not fit their boxes in a larger other.
    textFont = QFont();
    textFont.setPixelSize(kNewPictureTextPixels);
}

Pixel PreviewCanvas::pixel(int aX, int aY) const
{
    // Outside the picture the answer is 0, a fully transparent pixel, which neither create nor
    // ColorToPixel produces.
    if (aX < 0 || aY < 0 || aX >= width() || aY >= height())
        return 0;
    return reinterpret_cast<const Pixel *>(image.constScanLine(aY))[aX];
}

void PreviewCanvas::setPixel(int aX, int aY, Pixel aValue)
{
    if (aX < 0 || aY < 0 || aX >= width() || aY >= height())
        return;
    reinterpret_cast<Pixel *>(image.scanLine(aY))[aX] = aValue;
}

void PreviewCanvas::line(int aX1, int aY1, int aX2, int aY2, Pixel aValue)
{
    // Bresenham's walk from the start towards the end point, which is not set.
    const int dx = std::abs(aX2 - aX1);
    const int dy = std::abs(aY2 - aY1);
    const int sx = aX1 < aX2 ? 1 : -1;
    const int sy = aY1 < aY2 ? 1 : -1;
    // The error term decides which axis moves next. From (0, 0) to (3, 1) it starts at 3 - 1 = 2
    // and the walk sets (0, 0), (1, 0) and (2, 1). Equal end points set nothing.
    int error = dx - dy;
    int x = aX1;
    int y = aY1;
    while (x != aX2 || y != aY2) {
        setPixel(x, y, aValue);
        const int twice = 2 * error;
        if (twice > -dy) {
            error -= dy;
            x += sx;
        }
        if (twice < dx) {
            error += dx;
            y += sy;
        }
    }
}

void PreviewCanvas::fillRect(int aX1, int aY1, int aX2, int aY2, Pixel aValue)
{
    const int left = qMax(aX1, 0);
    const int top = qMax(aY1, 0);
    const int right = qMin(aX2, width());
    const int bottom = qMin(aY2, height());
    // The bounds are already cut to the picture, so the rows can be written without a test per
    // pixel; a reversed rectangle runs no loop.
    for (int y = top; y < bottom; ++y) {
        Pixel *row = reinterpret_cast<Pixel *>(image.scanLine(y));
        for (int x = left; x < right; ++x)
            row[x] = aValue;
    }
}

void PreviewCanvas::frameRect(int aX1, int aY1, int aX2, int aY2, Pixel aValue)
{
    // Without this test a rectangle with no height would still get its two rows, one of them above
    // its top.
    if (aX2 <= aX1 || aY2 <= aY1)
        return;
    for (int x = aX1; x < aX2; ++x) {
        setPixel(x, aY1, aValue);
        setPixel(x, aY2 - 1, aValue);
    }
    for (int y = aY1; y < aY2; ++y) {
        setPixel(aX1, y, aValue);
        setPixel(aX2 - 1, y, aValue);
    }
}

void PreviewCanvas::textOut(int aX, int aY, const QString &aText)
{
    if (image.isNull() || aText.isEmpty() || !FontsAvailable())
        return;
    QPainter painter(&image);
    QFont font = textFont;
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText takes the baseline, so the ascent is added to make aY the top of the text.
    painter.drawText(aX, aY + QFontMetrics(font).ascent(), aText);
}

int PreviewCanvas::textWidth(const QString &aText) const
{
    if (aText.isEmpty() || !FontsAvailable())
        return 0;
    return QFontMetrics(textFont).horizontalAdvance(aText);
}

int PreviewCanvas::textHeight(const QString &aText) const
{
    if (aText.isEmpty() || !FontsAvailable())
        return 0;
    // The height of one line of the font, whatever the text holds.
    return QFontMetrics(textFont).height();
}

void PreviewCanvas::drawTextInRect(int aLeft, int aTop, int aRight, int aBottom,
                                   const QString &aText, int aFormat)
{
    if (image.isNull() || aText.isEmpty() || !FontsAvailable() || aRight <= aLeft
        || aBottom <= aTop)
        return;
    // Centring wins over right alignment when both are set. For example 37 (1 + 4 + 32) is one
    // line centred both ways, while 20 (4 + 16) wraps and stays at the top.
    int flags = 0;
    if (aFormat & DT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (aFormat & DT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    // Vertical centring and bottom alignment apply to single-line texts only.
    if ((aFormat & DT_SINGLELINE) && (aFormat & DT_VCENTER))
        flags |= Qt::AlignVCenter;
    else if ((aFormat & DT_SINGLELINE) && (aFormat & DT_BOTTOM))
        flags |= Qt::AlignBottom;
    else
        flags |= Qt::AlignTop;
    if (aFormat & DT_SINGLELINE)
        flags |= Qt::TextSingleLine;
    else if (aFormat & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    const QRect rect(aLeft, aTop, aRight - aLeft, aBottom - aTop);
    QPainter painter(&image);
    QFont font = canvasFont;
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setClipRect(rect);
    painter.drawText(rect, flags, aText);
}

} // namespace views
