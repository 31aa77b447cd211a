// Look-alikes of classic Windows controls drawn pixel by pixel into a preview picture: sunken
// edit boxes, push buttons, check boxes, radio buttons, combo boxes, tab controls, group
// boxes, tables and lines. Rectangles are X, Y (top-left), W, H in pixels; below R = X + W and
// B = Y + H. A frame colour is a Windows colour value (ColorToPixel).
#pragma once

#include "views/ui/preview_canvas.h"

#include "foundation/text_helpers.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace views {

// The fixed palette, written as it stands (alpha byte 0).
namespace palette {
constexpr Pixel DarkShadow1 = 0x646F71;
constexpr Pixel DarkShadow2 = 0x646F71;
constexpr Pixel Shadow1 = 0x99A8AC;
constexpr Pixel Shadow2 = 0x99A8AC;
constexpr Pixel Face = 0xD8E9EC;
constexpr Pixel Light = 0xE2EFF1;
constexpr Pixel Black = 0x000000;
constexpr Pixel HeaderFace = 0xD0DDE2;
constexpr Pixel ZoomFace = 0xE1E1E1;
constexpr Pixel White = 0x00FFFFFF;
constexpr Pixel OpaqueWhite = 0xFFFFFFFF;
constexpr Pixel ZoomFrame = 0xADADAD;
} // namespace palette

// A control is drawn only when it lies wholly inside the picture (its height below the
// picture's height).
bool IsControlInsideBitmap(int aX, int aY, int aW, int aH, int aBitmapWidth, int aBitmapHeight);
bool IsRadioInsideBitmap(int aX, int aY, int aW, int aH, int aBitmapWidth, int aBitmapHeight);

void DrawEditBox(PreviewCanvas &aCanvas, int aX, int aY, int aW, int aH, const QString &aText,
                 bool aCenterText, bool aZoomButton);
void DrawPushButton(PreviewCanvas &aCanvas, int aX, int aY, int aW, int aH, const QString &aText,
                    int aFrameColor);
// The box is 15 x 15 whatever the size given.
void DrawCheckBox(PreviewCanvas &aCanvas, int aX, int aY, int aW, int aH, const QString &aText,
                  int aFrameColor);
void DrawComboBox(PreviewCanvas &aCanvas, int aX, int aY, int aW, int aH, const QString &aText,
                  int aFrameColor);
// An 11 x 11 circle over the columns X - 4 to X + 6 and the rows Y to Y + 10.
void DrawRadioButton(PreviewCanvas &aCanvas, int aX, int aY, const QString &aText);
// One line along the top edge, whatever the height.
void DrawLine(PreviewCanvas &aCanvas, int aX, int aY, int aW, int aH, int aFrameColor);
// The title row of a table; the last of two or more columns absorbs the rest of the width.
void DrawTable(PreviewCanvas &aCanvas, int aX, int aY, int aW, int aH, int aTitleHeight,
               const QList<int> &aColumnWidths, const QStringList &aColumnTitles);
// One tab per caption of the comma-separated captions text, the first looking selected.
void DrawTabControl(PreviewCanvas &aCanvas, int aX, int aY, int aW, int aH,
                    const QString &aCaptions, int aFrameColor);
void DrawGroupBox(PreviewCanvas &aCanvas, int aX, int aY, int aW, int aH, const QString &aCaption,
                  int aFrameColor);
// Three frames around the rectangle, drawn whatever the focus flag.
void DrawStaticFrame(PreviewCanvas &aCanvas, int aX, int aY, int aW, int aH, int aFrameColor);
// Frames (L, T, R, B) and the rectangle one pixel larger; no bounds test.
void DrawDoubleFrame(PreviewCanvas &aCanvas, int aLeft, int aTop, int aRight, int aBottom,
                     int aFrameColor);
// The double frame two pixels outside the control; no bounds test.
void DrawControlFrame(PreviewCanvas &aCanvas, int aX, int aY, int aW, int aH, int aFrameColor);

// The plain text of an RTF text (paragraphs become line breaks).
QString RtfToPlainText(const QString &aRtf);

// The comma-text split (also the component projects list's).
using foundation::SplitCommaText;
using foundation::SplitCommaTextKeepingBlanks;

} // namespace views
