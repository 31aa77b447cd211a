// Translating windows: when a window is created its caption and the texts of its controls pass
// once through the phrase translator, and its controls take the interface font. Texts that code
// sets later are translated where they are set.
#pragma once

#include "foundation/translation.h"

#include <QFont>
#include <QString>

class QAction;
class QMenu;
class QObject;
class QWidget;

namespace foundation::ui {

// The interface font lives with the translation state, so that the start-up, which needs no
// windows, sets the one record the windows read.
using foundation::kDefaultCharset;
using foundation::kShiftJisCharset;
using foundation::ResetUserInterface;
using foundation::TUserInterface;
using foundation::UserInterface;

// The font with the interface font's name and size; with the Shift-JIS character set the
// families that carry Japanese glyphs follow the name, so Japanese texts never show as boxes.
QFont ApplyUIFont(const QFont &aFont);

// One control by its kind: buttons, labels, check boxes and tabs have their text translated,
// group boxes and radio buttons their trimmed text, combo and list boxes every item, trees and
// tables their header captions; hints and the control's own actions follow. Most kinds also take
// the interface font. Always translates, also when the control was translated before.
void TranslateComponent(QWidget *aComponent);

// Every top item of the menu and every item of the sub-menus those items open.
void TranslatePopupMenu(QMenu *aMenu);

// Text and hint of one menu, tool bar or ribbon item; an item reached twice (a tool bar and a
// menu share it) is translated once.
void TranslateAction(QAction *aAction);

// A menu goes to TranslatePopupMenu, anything else to TranslateComponent; a control already
// translated as part of its window is left alone.
void TranslateAnyComponent(QWidget *aComponent);

// Every control inside the frame, in order, except those of windows of their own.
void TranslateFrameComponents(QWidget *aFrame);

// The window's caption and every control inside it, once per window: a second call does
// nothing. Windows of their own inside it (dialogs it owns) translate themselves.
void TranslateForm(QWidget *aForm);

// Whether TranslateForm has run for the window.
bool IsTranslated(const QObject *aForm);

} // namespace foundation::ui
