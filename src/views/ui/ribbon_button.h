// The ribbon's buttons of both programs' main windows: a tool button whose long caption takes
// two lines, broken at the blank nearest its middle.
#pragma once

#include <QString>

class QLayout;
class QToolButton;
class QWidget;

namespace views::ui {

QToolButton *NewRibbonButton(QWidget *aParent);

// A text-only ribbon command with its object name, caption and hint, added to aLayout when one
// is given.
QToolButton *RibbonCommandButton(QWidget *aParent, QLayout *aLayout, const QString &aObjectName,
                                 const QString &aCaption, const QString &aHint = QString());

} // namespace views::ui
