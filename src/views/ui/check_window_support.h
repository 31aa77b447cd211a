// What the merge-check windows share: placing a window in the middle of its screen, passing
// its texts through the phrase translator, the branch colours as Qt colours, and the message
// service the windows speak through.
#pragma once

#include "records/record_enums.h"

#include <QColor>

#include <functional>
#include <optional>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace foundation {
class MessageService;
}

namespace views::ui {

void CenterOnScreen(QWidget *aWindow);

// A detail window's modal run. Without an answer hook it runs as usual, or, where nobody can
// answer it, closes as cancelled at once; with one it shows, takes the hook's answer and, when the
// hook left it open, closes saved (aSaved, where saving is allowed) or cancelled.
int ExecAnswered(QDialog &aWindow, std::optional<int> aSaved, const std::function<int()> &aHook);

// A detail window's row of "Save" and "Cancel" at its right: "Save" closes the window with
// aSavedResult, "Cancel" rejects it; neither is a default button, so Return in a pane takes
// nothing by surprise. The buttons are given back through aSave and aCancel.
QHBoxLayout *SaveCancelRow(QDialog &aWindow, int aSavedResult, QPushButton *&aSave,
                           QPushButton *&aCancel);

// The caption and every control's texts pass once through the phrase translator.
void TranslateWindow(QWidget *aWindow);

// A colour written with blue in the high byte and red in the low byte.
QColor ToQColor(records::RgbColor aColor);

// The service a window speaks through: its own when set, else the program's.
foundation::MessageService &MessagesOr(foundation::MessageService *aOwn);

} // namespace views::ui
