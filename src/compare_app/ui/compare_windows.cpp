/*
 * Builds the compare program's small windows and puts the start-up ones on screen.
 * WidgetStartupScreens keeps one splash window in m_splash and makes each modal window on the
 * stack for a single showing: prepareShow fills it, then ShowModalOrAnswer runs it with the
 * AnswerModal hook. The message and first-run windows take the splash off the screen first, the
 * command-line details leave it. The status window stands apart: its two show methods bring it up
 * when needed and differ in how they get it painted.
 */
#include "compare_app/ui/compare_windows.h"

#include "foundation/data_unit.h"
#include "foundation/translation.h"
#include "foundation/ui/window_support.h"
#include "foundation/ui/window_translation.h"
#include "views/ui/first_run.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace compare_app::ui {

using compare_app::app::startupState;

TfrmSplashScreen::TfrmSplashScreen(QWidget *aOwner, bool aLogMode)
    : ::views::ui::SplashWindow(aOwner, aLogMode, QStringLiteral("Compare tool loading..."),
                                QStringLiteral("コンペアツールの起動中..."), 10)
{ }

TNoChanges_form::TNoChanges_form(QWidget *aOwner)
    : ::views::ui::ResultMessageWindow(aOwner)
{
    // The designed text stays where the command line gives no fourth parameter.
    Param3->setText(QStringLiteral("..."));
    Param4->setText(QStringLiteral("..."));
    ReportText = [] { return CompareReportIssuesText(); };
}

// Both file names are read from the start-up state at this call, so the command line must have
// been taken in before.
void TNoChanges_form::prepareShow(const QString &aMessage)
{
    ResultMessageWindow::prepareShow(aMessage, startupState().LeftFileName,
                                     startupState().RightFileName);
}

QString CompareReportIssuesText()
{
    return ::views::ui::ReportIssuesTextFor(QStringLiteral("Corbisant"));
}

TDorvalinStatusForm::TDorvalinStatusForm(QWidget *aOwner)
    : QDialog(aOwner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Processing ..."));
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    DorvalinStatusLabel = new QLabel(this);
    DorvalinStatusLabel->setObjectName(QStringLiteral("DorvalinStatusLabel"));
    DorvalinStatusLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(DorvalinStatusLabel);
    resize(461, 72);
    foundation::ui::TranslateForm(this);
    if (aOwner)
        setWindowIcon(aOwner->windowIcon());
    foundation::ui::CenterFormOnScreen(this);
}

void TDorvalinStatusForm::showEvent(QShowEvent *aEvent)
{
    // Every showing starts without the text of the step before.
    DorvalinStatusLabel->clear();
    QDialog::showEvent(aEvent);
}

void TDorvalinStatusForm::showStatus(const QString &aText)
{
    // The window is shown before the text is set, because showEvent clears the label and would
    // wipe a text set first.
    if (!isVisible())
        show();
    DorvalinStatusLabel->setText(foundation::TranslatePhrase(aText));
    // Lets the window paint while a load holds the thread. Other waiting events run here too, a
    // click on Cancel for one, so callers must expect to be re-entered.
    QApplication::processEvents();
}

void TDorvalinStatusForm::showStepText(const QString &aText)
{
    if (!isVisible())
        show();
    DorvalinStatusLabel->setText(aText);
    // Paints the label at once without running the event loop, so no click or timer is handled in
    // between.
    DorvalinStatusLabel->repaint();
}

WidgetStartupScreens::WidgetStartupScreens() = default;

WidgetStartupScreens::~WidgetStartupScreens()
{
    closeSplash();
}

void WidgetStartupScreens::showSplash(bool aLogMode)
{
    m_splash.show(std::make_unique<TfrmSplashScreen>(nullptr, aLogMode));
}

void WidgetStartupScreens::hideSplash()
{
    m_splash.hide();
}

TfrmSplashScreen *WidgetStartupScreens::splash() const
{
    // The cast holds because showSplash alone fills the private m_splash, with this very type.
    return static_cast<TfrmSplashScreen *>(m_splash.window());
}

void WidgetStartupScreens::showCommandLineDetails(const QString &aMemoText)
{
    ::views::ui::TShowCMD_form form;
    form.prepareShow(aMemoText);
    ShowModalOrAnswer(form, AnswerModal);
}

void WidgetStartupScreens::showMessageWindow(const QString &aText)
{
    hideSplash();
    TNoChanges_form form;
    form.ShowThirdAndFourthParameter = ShowThirdAndFourthParameter;
    form.prepareShow(aText);
    ShowModalOrAnswer(form, AnswerModal);
}

::views::ui::TFirstRunOptions CompareFirstRunOptions()
{
    ::views::ui::TFirstRunOptions options;
    options.ShowProjectChoice = true;
    options.ShowComponentsButton = true;
    options.CurrentProjectSettings = true;
    return options;
}

void WidgetStartupScreens::showFirstRun()
{
    hideSplash();
    ::views::ui::TDiffFirstRun_form form(CompareFirstRunOptions());
    form.prepareShow();
    ShowModalOrAnswer(form, AnswerModal);
}

void WidgetStartupScreens::closeSplash()
{
    m_splash.close();
}

} // namespace compare_app::ui
