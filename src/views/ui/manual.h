// The program's manual, opened from the Help tab and from the windows that offer help.
#pragma once

#include <QString>

namespace views::ui {

// "manual.chm" in the given folder, handed to the system's handler; a missing file gives a
// message that names where it was looked for. False when nothing was opened.
bool OpenManual(const QString &aProgramFolder);

} // namespace views::ui
