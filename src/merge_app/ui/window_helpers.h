// Services every window of the merge program's shell uses: the shared window helpers and the
// message service that shows message boxes.
#pragma once

#include "foundation/messages.h"
#include "foundation/ui/window_support.h"
#include "foundation/ui/window_translation.h"

#include <QString>

namespace merge_app::ui {

// The window helpers both programs share.
using foundation::ui::CenterFormOnScreen;
using foundation::ui::LocateButton;
using foundation::ui::NoScreenToAnswer;
using foundation::ui::OpenUrl;
using foundation::ui::SelectFileInExplorer;
using foundation::ui::SetUrlOpener;
using foundation::ui::TranslateForm;
using foundation::ui::UrlOpener;
using foundation::ui::WindowsAvailable;

// Message boxes: the caption (the program's title when empty), the text and the buttons asked
// for; information carries no icon. Console output goes to the standard output.
class WidgetMessageService : public foundation::MessageService
{
public:
    foundation::MessageButton show(const foundation::Message &aMessage) override;
    void writeConsole(const QString &aText) override;
    void writeConsoleError(const QString &aText) override;
};

} // namespace merge_app::ui
