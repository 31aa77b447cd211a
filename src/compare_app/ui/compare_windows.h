// The compare program's small windows: the splash window of its start-up, the "Message" window
// that tells the result or refusal of a command-line run, the status window in which loading
// and comparing say what they do, and the start-up's windows on screen.
#pragma once

#include "compare_app/app/startup.h"
#include "compare_app/views/ui/modal_answer.h"

#include "views/ui/first_run.h"
#include "views/ui/start_windows.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;

namespace compare_app::ui {

class TfrmSplashScreen : public ::views::ui::SplashWindow
{
public:
    TfrmSplashScreen(QWidget *aOwner, bool aLogMode);
};

class TNoChanges_form : public ::views::ui::ResultMessageWindow
{
public:
    explicit TNoChanges_form(QWidget *aOwner = nullptr);

    // Fills the window for a showing: the message and the two files of the command line.
    void prepareShow(const QString &aMessage);
};

// The request "Report issues" shows; its second sentence names the maker's support address and
// is left out when there is none.
QString CompareReportIssuesText();

// "Project information" as the compare program shows it, from the start-up and from the
// settings pane's "Change" alike: one current project, single or among several, with its
// component projects.
::views::ui::TFirstRunOptions CompareFirstRunOptions();

// "Processing ...": one label with the step that runs. Not modal; the loads show it while they
// work and close it when done.
class TDorvalinStatusForm : public QDialog
{
public:
    explicit TDorvalinStatusForm(QWidget *aOwner = nullptr);

    // Shows the window with the translated text and lets it paint.
    void showStatus(const QString &aText);
    // Shows the window with a text already translated and repaints the label only: a caller
    // that steps through many items decides itself how often events are processed.
    void showStepText(const QString &aText);

    QLabel *DorvalinStatusLabel = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;
};

using compare_app::views::ui::ModalAnswer;
using compare_app::views::ui::ShowModalOrAnswer;

class WidgetStartupScreens : public compare_app::app::StartupScreens
{
public:
    WidgetStartupScreens();
    ~WidgetStartupScreens() override;

    void showSplash(bool aLogMode) override;
    void hideSplash() override;
    void showCommandLineDetails(const QString &aMemoText) override;
    void showMessageWindow(const QString &aText) override;
    void showFirstRun() override;

    TfrmSplashScreen *splash() const;
    // Takes the splash window down for good; the main window does when it is first shown.
    void closeSplash();

    // The answer hook of every modal start-up window.
    ModalAnswer AnswerModal;
    // Whether the main window's "Show 3rd and 4th parameter, when applicable" is on.
    std::function<bool()> ShowThirdAndFourthParameter;

private:
    ::views::ui::StartupSplash m_splash;
};

} // namespace compare_app::ui
