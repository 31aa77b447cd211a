// What the merge-check windows share: placing a window in the middle of its screen, passing
// its texts through the phrase translator, the branch colours as Qt colours, and the message
// service the windows speak through.
#pragma once

#include "records/record_enums.h"

#include <QColor>

class QWidget;

namespace foundation {
class MessageService;
}

namespace merge_views::ui {

void CenterOnScreen(QWidget *aWindow);

// The caption and every control's texts pass once through the phrase translator.
void TranslateWindow(QWidget *aWindow);

// A colour written with blue in the high byte and red in the low byte.
QColor ToQColor(records::RgbColor aColor);

// The service a window speaks through: its own when set, else the program's.
foundation::MessageService &MessagesOr(foundation::MessageService *aOwn);

} // namespace merge_views::ui
