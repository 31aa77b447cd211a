#include "merge_app/ui/startup_screens.h"

#include "merge_app/ui/splash_screen.h"
#include "merge_app/ui/start_windows.h"
#include "merge_app/ui/window_helpers.h"

#include "foundation/data_unit.h"
#include "views/ui/first_run.h"

#include <QApplication>

namespace merge_app::ui {

WidgetStartupScreens::WidgetStartupScreens() = default;

WidgetStartupScreens::~WidgetStartupScreens()
{
    closeSplash();
    if (m_busy)
        QApplication::restoreOverrideCursor();
}

void WidgetStartupScreens::showSplash(bool aLogMode)
{
    m_splash = std::make_unique<TfrmSplashScreen>(nullptr, aLogMode);
    m_splash->show();
    m_splash->UpdateSplashScreen(foundation::GetLoadingLog());
    foundation::LoadingLogState().UpdateSplashScreen = [this](const QStringList &aLog) {
        if (m_splash)
            m_splash->UpdateSplashScreen(aLog);
    };
}

void WidgetStartupScreens::hideSplash()
{
    if (m_splash)
        m_splash->hide();
}

void WidgetStartupScreens::restoreSplash()
{
    if (!m_splash)
        return;
    m_splash->show();
    m_splash->repaint();
}

void WidgetStartupScreens::setBusyCursor(bool aBusy)
{
    // Without windows there is no cursor of the program's to change.
    if (aBusy == m_busy || !WindowsAvailable())
        return;
    m_busy = aBusy;
    if (aBusy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void WidgetStartupScreens::showCommandLineDetails(const QString &aMemoText)
{
    if (NoScreenToAnswer())
        return;
    TShowCMD_form form;
    form.showModal(aMemoText);
}

void WidgetStartupScreens::showUnmergeableInput(const QString &aText)
{
    // Modal windows need the normal cursor.
    setBusyCursor(false);
    if (NoScreenToAnswer())
        return;
    TNoChanges_form form;
    form.showModal(aText);
}

void WidgetStartupScreens::showFirstRun()
{
    if (NoScreenToAnswer())
        return;
    const bool wasBusy = m_busy;
    setBusyCursor(false);
    views::ui::TDiffFirstRun_form form;
    form.showModal();
    setBusyCursor(wasBusy);
}

void WidgetStartupScreens::closeSplash()
{
    foundation::LoadingLogState().UpdateSplashScreen = nullptr;
    m_splash.reset();
}

} // namespace merge_app::ui
