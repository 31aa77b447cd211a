/*
 * Forwards centring and translation to the foundation helpers, unpacks packed colours and picks a
 * message service.
 */
#include "merge_views/ui/check_window_support.h"

#include "foundation/messages.h"
#include "foundation/ui/window_support.h"
#include "foundation/ui/window_translation.h"

namespace merge_views::ui {

void CenterOnScreen(QWidget *aWindow)
{
    foundation::ui::CenterFormOnScreen(aWindow);
}

void TranslateWindow(QWidget *aWindow)
{
    foundation::ui::TranslateForm(aWindow);
}

// Bits above the low 24 are ignored: 0x00FF8040 gives red 64, green 128 and blue 255.
QColor ToQColor(records::RgbColor aColor)
{
    return QColor(int(aColor & 0xFF), int((aColor >> 8) & 0xFF), int((aColor >> 16) & 0xFF));
}

foundation::MessageService &MessagesOr(foundation::MessageService *aOwn)
{
    return aOwn != nullptr ? *aOwn : foundation::messageService();
}

} // namespace merge_views::ui
