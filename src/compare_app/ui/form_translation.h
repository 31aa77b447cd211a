// Translating the compare program's windows once the main window shows: each listed window's
// caption and controls, except the controls the exclusion list names (the character-set
// choosers and the maker's addresses, which are shown as they are), and the ribbon's tabs.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QWidget;

namespace compare_app::ui {

class TForm1;

// Controls left as designed, by the object name of their window.
const QMap<QString, QStringList> &TranslationExclusions();

// Translates every window of aForms in order (a null entry is skipped): its caption, then each
// control inside it that the exclusion list does not name.
void TranslateAllForms(const QList<QWidget *> &aForms);

// The main window's windows in the order they are translated: the main window, the status
// window, then the jump and search windows.
QList<QWidget *> TranslatedForms(TForm1 &aMainWindow);

} // namespace compare_app::ui
