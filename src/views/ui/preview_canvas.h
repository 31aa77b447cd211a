// The picture a form preview is painted into, with the few raw pixel operations the control
// primitives are built from. Pixels are written as they stand (no blending, no antialiasing)
// and every write is clipped to the picture.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>

namespace views {

// A 32-bit pixel: alpha in the top byte, then red, green, blue (QImage::Format_ARGB32).
using Pixel = quint32;

// A Windows colour value (0x00BBGGRR) as an opaque pixel. A negative value is a system
// colour looked up by its low byte; -1 is opaque black.
Pixel ColorToPixel(int aColor);

struct PreviewCanvas
{
    // Null until a picture is created; the primitives draw nothing into a null picture.
    QImage image;
    // The font of the primitives' texts; DrawEditBox changes it and the change stays for
    // every later text on the picture.
    QFont textFont;
    // The font of the static texts drawn into rectangles; the painters set it per form.
    QFont canvasFont;
    // Set by the painter before each control: the primitives that have a focus frame draw it.
    bool focus = false;
    // While set the primitives (all but the edit box and the plain frames) draw nothing.
    bool suppressed = false;

    // Creates a picture of the size, every pixel opaque white.
    void create(int aWidth, int aHeight);
    int width() const { return image.width(); }
    int height() const { return image.height(); }

    Pixel pixel(int aX, int aY) const;
    // The raw operations; each writes only the pixels that lie inside the picture.
    void setPixel(int aX, int aY, Pixel aValue);
    // From (x1, y1) towards (x2, y2), the end point left out.
    void line(int aX1, int aY1, int aX2, int aY2, Pixel aValue);
    // The pixels x1 <= x < x2, y1 <= y < y2.
    void fillRect(int aX1, int aY1, int aX2, int aY2, Pixel aValue);
    // The outline of the half-open rectangle: rows y1 and y2 - 1, columns x1 and x2 - 1.
    void frameRect(int aX1, int aY1, int aX2, int aY2, Pixel aValue);

    // Texts in the text font, black, top-left at (x, y). Without a font system (no GUI
    // application) texts measure 0 and are not drawn.
    void textOut(int aX, int aY, const QString &aText);
    int textWidth(const QString &aText) const;
    int textHeight(const QString &aText) const;
    // A text in the canvas font into a rectangle, with DrawText-style format flags.
    void drawTextInRect(int aLeft, int aTop, int aRight, int aBottom, const QString &aText,
                        int aFormat);
};

// The DrawText flags the static texts use.
enum TextFormatFlag {
    DT_LEFT = 0,
    DT_CENTER = 1,
    DT_RIGHT = 2,
    DT_VCENTER = 4,
    DT_BOTTOM = 8,
    DT_WORDBREAK = 16,
    DT_SINGLELINE = 32
};

// Whether fonts can be measured and drawn in this process.
bool FontsAvailable();

} // namespace views
