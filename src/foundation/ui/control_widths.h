// Widths of controls from the texts they show: one place measures a text, gives several controls
// one width, fits controls to their own texts and keeps a width within the screen.
#pragma once

#include <QList>
#include <QString>

#include <functional>

class QFont;
class QWidget;

namespace foundation::ui {

// The width of the text drawn with the canvas's font: its widest line. 0 without a canvas or
// for an empty text.
int GetCanvasTextWidth(const QFont *aCanvas, const QString &aText);

// Gives every control the width; their heights stay.
void SetControlsWidth(const QList<QWidget *> &aControls, int aWidth);

// How wide a control's own text is on the canvas. By default the control's text (a label's,
// an edit's, a button's) measured with GetCanvasTextWidth.
using ControlTextWidth = std::function<int(const QWidget *aControl, const QFont &aCanvas)>;

// Each control first to width 0 and then to the width of its own text on the canvas.
void FitControlsWidthToText(const QFont &aCanvas, const QList<QWidget *> &aControls,
                            const ControlTextWidth &aWidthOf = {});

// The width when it is not 0 and not wider than the screen; otherwise the screen's width. A run
// without a screen keeps the width.
int ClampToScreenWidth(int aWidth);

// The width of the primary screen's desktop; 0 without a screen.
int ScreenWidth();

} // namespace foundation::ui
