/*
 * Shows the start-up windows and keeps the busy cursor in step with them. The splash calls pass
 * straight to m_splash, while the modal windows are skipped when there is no screen to answer
 * them. showFirstRun drops the busy cursor and brings it back afterwards; showUnmergeableInput
 * leaves it off.
 */
#include "merge_app/ui/startup_screens.h"

#include "merge_app/ui/splash_screen.h"
#include "merge_app/ui/start_windows.h"
#include "merge_app/ui/window_helpers.h"

#include "foundation/data_unit.h"
#include "views/ui/first_run.h"

#include <QApplication>

namespace merge_app::ui {

WidgetStartupScreens::WidgetStartupScreens() = default;

// An override cursor belongs to the application and would outlast this object, so it is taken back
// here.
WidgetStartupScreens::~WidgetStartupScreens()
{
    closeSplash();
    if (m_busy)
        QApplication::restoreOverrideCursor();
}

void WidgetStartupScreens::showSplash(bool aLogMode)
{
    m_splash.show(std::make_unique<TfrmSplashScreen>(nullptr, aLogMode));
}

void WidgetStartupScreens::hideSplash()
{
    m_splash.hide();
}

void WidgetStartupScreens::restoreSplash()
{
    m_splash.restore();
}

TfrmSplashScreen *WidgetStartupScreens::splash() const
{
    // The cast holds because showSplash gives m_splash a TfrmSplashScreen.
    return static_cast<TfrmSplashScreen *>(m_splash.window());
}

// Qt stacks override cursors, so m_busy lets only one be pushed: a repeated true returns early,
// and a single false undoes it.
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
    // Saved first, since setBusyCursor(false) clears m_busy.
    const bool wasBusy = m_busy;
    setBusyCursor(false);
    views::ui::TDiffFirstRun_form form;
    form.showModal();
    setBusyCursor(wasBusy);
}

void WidgetStartupScreens::closeSplash()
{
    m_splash.close();
}

} // namespace merge_app::ui
