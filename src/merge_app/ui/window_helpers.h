// Services every window of the merge program's shell uses: the shared window helpers and the
// message service that shows message boxes.
#pragma once

#include "foundation/messages.h"
#include "foundation/ui/widget_messages.h"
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

// Message boxes captioned with the merge program's title where a message names none.
class WidgetMessageService : public foundation::ui::WidgetMessageService
{
public:
    WidgetMessageService();
};

} // namespace merge_app::ui
