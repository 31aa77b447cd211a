/*
 * Captions messages by default with the shell's title, read at each call.
 */
#include "merge_app/ui/window_helpers.h"

#include "merge_app/shell_state.h"

namespace merge_app::ui {

WidgetMessageService::WidgetMessageService()
{
    DefaultCaption = [] { return Shell().Title; };
}

} // namespace merge_app::ui
