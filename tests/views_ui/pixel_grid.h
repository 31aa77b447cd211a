// Pictures as character grids, so that a drawing is compared with a small hand-made golden
// grid and a failure prints both.
#pragma once

#include "views/ui/control_drawing.h"

#include <QString>
#include <QStringList>
#include <map>
#include <string>

namespace views::testing {

// '.' opaque white (the empty picture), 'W' white without alpha, 'S' shadow, 'D' dark shadow,
// 'L' light, 'F' face, 'H' header face, 'Z' zoom face, 'z' zoom frame, 'k' 0, 'K' opaque
// black; any other value '?'.
inline char PixelChar(Pixel aValue)
{
    static const std::map<Pixel, char> kChars
        = { { 0xFFFFFFFFu, '.' },         { palette::White, 'W' },
            { palette::Shadow1, 'S' },    { palette::DarkShadow1, 'D' },
            { palette::Light, 'L' },      { palette::Face, 'F' },
            { palette::HeaderFace, 'H' }, { palette::ZoomFace, 'Z' },
            { palette::ZoomFrame, 'z' },  { 0u, 'k' },
            { 0xFF000000u, 'K' } };
    const auto found = kChars.find(aValue);
    return found == kChars.end() ? '?' : found->second;
}

// The rows of the region, one string per row, joined by line breaks.
inline std::string Grid(const PreviewCanvas &aCanvas, int aX, int aY, int aW, int aH)
{
    QStringList rows;
    for (int y = aY; y < aY + aH; ++y) {
        QString row;
        for (int x = aX; x < aX + aW; ++x)
            row += QLatin1Char(PixelChar(aCanvas.pixel(x, y)));
        rows.append(row);
    }
    return rows.join(u'\n').toStdString();
}

inline std::string Rows(std::initializer_list<const char *> aRows)
{
    QStringList rows;
    for (const char *row : aRows)
        rows.append(QString::fromLatin1(row));
    return rows.join(u'\n').toStdString();
}

inline PreviewCanvas Blank(int aWidth, int aHeight)
{
    PreviewCanvas canvas;
    canvas.create(aWidth, aHeight);
    return canvas;
}

// Every pixel of the picture still opaque white.
inline bool IsUntouched(const PreviewCanvas &aCanvas)
{
    for (int y = 0; y < aCanvas.height(); ++y)
        for (int x = 0; x < aCanvas.width(); ++x)
            if (aCanvas.pixel(x, y) != 0xFFFFFFFFu)
                return false;
    return true;
}

} // namespace views::testing
