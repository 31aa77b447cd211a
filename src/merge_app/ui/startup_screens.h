// The start-up's windows on screen: the splash window with its log, the command-line details
// window, the unmergeable-input window and the project-information window of the first run.
#pragma once

#include "merge_app/startup.h"

#include "views/ui/start_windows.h"

#include <memory>

namespace merge_app::ui {

class TfrmSplashScreen;

class WidgetStartupScreens : public StartupScreens
{
public:
    WidgetStartupScreens();
    ~WidgetStartupScreens() override;

    void showSplash(bool aLogMode) override;
    void hideSplash() override;
    void restoreSplash() override;
    void setBusyCursor(bool aBusy) override;
    void showCommandLineDetails(const QString &aMemoText) override;
    void showUnmergeableInput(const QString &aText) override;
    void showFirstRun() override;

    // The splash window while it exists; the main window's start takes it down.
    TfrmSplashScreen *splash() const;
    void closeSplash();

private:
    views::ui::StartupSplash m_splash;
    bool m_busy = false;
};

} // namespace merge_app::ui
