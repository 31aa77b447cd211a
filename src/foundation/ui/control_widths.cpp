/*
 * Measures texts in a font and sizes controls to them. FitControlsWidthToText takes its widths
 * from the caller's function or, without one, from GetCanvasTextWidth and the control's own text;
 * ClampToScreenWidth compares a width with ScreenWidth. Null controls in a list are skipped.
 */
#include "foundation/ui/control_widths.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace foundation::ui {

namespace {

// Labels, edits and buttons carry their text in the "text" property, text boxes in
// "plainText".
QString controlText(const QWidget *aControl)
{
    // property() gives an invalid value where the control has no such property. With neither
    // property the text is empty and the measured width 0.
    const QVariant text = aControl->property("text");
    if (text.isValid())
        return text.toString();
    return aControl->property("plainText").toString();
}

} // namespace

int GetCanvasTextWidth(const QFont *aCanvas, const QString &aText)
{
    if (aCanvas == nullptr || aText.isEmpty())
        return 0;
    const QFontMetrics metrics(*aCanvas);
    int widest = 0;
    for (const QStringView line : QStringView(aText).split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line.toString()));
    return widest;
}

void SetControlsWidth(const QList<QWidget *> &aControls, int aWidth)
{
    for (QWidget *control : aControls)
        if (control != nullptr)
            control->resize(aWidth, control->height());
}

void FitControlsWidthToText(const QFont &aCanvas, const QList<QWidget *> &aControls,
                            const ControlTextWidth &aWidthOf)
{
    for (QWidget *control : aControls) {
        if (control == nullptr)
            continue;
        // The measuring function runs after this, so it cannot rely on the control's old width.
        control->resize(0, control->height());
        const int width = aWidthOf ? aWidthOf(control, aCanvas)
                                   : GetCanvasTextWidth(&aCanvas, controlText(control));
        control->resize(width, control->height());
    }
}

int ClampToScreenWidth(int aWidth)
{
    const int screen = ScreenWidth();
    if (screen <= 0)
        return aWidth;
    // With a screen 1920 wide, 800 stays 800, while 0 and 2500 both become 1920.
    return aWidth != 0 && aWidth <= screen ? aWidth : screen;
}

int ScreenWidth()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() : 0;
}

} // namespace foundation::ui
