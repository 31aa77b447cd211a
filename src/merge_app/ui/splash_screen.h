// The splash window of the merge program's start-up: "Merge tool loading..." and a progress bar,
// or, in log mode ("dbg_splash"), the start-up log with its stopwatch times.
#pragma once

#include "views/ui/start_windows.h"

namespace merge_app::ui {

class TfrmSplashScreen : public views::ui::SplashWindow
{
public:
    TfrmSplashScreen(QWidget *aOwner, bool aLogMode);
};

} // namespace merge_app::ui
