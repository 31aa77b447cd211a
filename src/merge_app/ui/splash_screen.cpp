/*
 * Supplies the merge program's English and Japanese loading texts to the shared splash window.
 */
#include "merge_app/ui/splash_screen.h"

namespace merge_app::ui {

TfrmSplashScreen::TfrmSplashScreen(QWidget *aOwner, bool aLogMode)
    : views::ui::SplashWindow(aOwner, aLogMode, QStringLiteral("Merge tool loading..."),
                              QStringLiteral("マージツールの起動中"), 0)
{ }

} // namespace merge_app::ui
