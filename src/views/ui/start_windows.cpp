/*
 * Shows progress while a program starts, and the small windows that report on a command-line run.
 * StartupSplash owns the splash window and registers a hook in the shared loading-log state;
 * through it each new log state reaches UpdateSplashScreen, which redraws the memo or moves the
 * bar. The hook refers to the holder, so it is removed when the holder closes or is destroyed. The
 * result and command-line windows are filled by prepareShow before they are shown, and the result
 * window gets its option and its report text through callbacks.
 */
#include "views/ui/start_windows.h"

#include "foundation/command_line.h"
#include "foundation/data_unit.h"
#include "foundation/messages.h"
#include "foundation/product_info.h"
#include "foundation/translation.h"
#include "foundation/ui/window_support.h"
#include "foundation/ui/window_translation.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace views::ui {

using foundation::TranslatePhrase;
using foundation::ui::CenterFormOnScreen;

// Both panels are built in either mode and one is then hidden, so the public widget pointers are
// valid whichever mode was asked for. That hidden state is also the only record of the mode:
// UpdateSplashScreen reads it instead of a flag.
SplashWindow::SplashWindow(QWidget *aOwner, bool aLogMode, const QString &aCaption,
                           const QString &aJapaneseCaption, int aStartPosition)
    : QDialog(aOwner, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    SplashPanel = new QWidget(this);
    auto *splashLayout = new QVBoxLayout(SplashPanel);
    Label1 = new QLabel(SplashPanel);
    Label1->setText(foundation::SoftwareSettings().UILanguage == foundation::laJAPANESE
                        ? aJapaneseCaption
                        : aCaption);
    Label1->setAlignment(Qt::AlignCenter);
    ProgressBar1 = new QProgressBar(SplashPanel);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(aStartPosition);
    ProgressBar1->setTextVisible(false);
    splashLayout->addStretch();
    splashLayout->addWidget(Label1);
    splashLayout->addWidget(ProgressBar1);

    LogPanel = new QWidget(this);
    auto *logLayout = new QVBoxLayout(LogPanel);
    LogMemo = new QPlainTextEdit(LogPanel);
    LogMemo->setReadOnly(true);
    LogMemo->clear();
    logLayout->addWidget(LogMemo);

    layout->addWidget(SplashPanel);
    layout->addWidget(LogPanel);

    if (aLogMode) {
        SplashPanel->hide();
        resize(600, 400);
        // The log window goes to the top left of the screen area that task bars leave free, or to
        // the origin if Qt reports no screen.
        move(screen() ? screen()->availableGeometry().topLeft() : QPoint(0, 0));
    } else {
        LogPanel->hide();
        resize(302, 152);
        CenterFormOnScreen(this);
    }
}

void SplashWindow::UpdateSplashScreen(const QStringList &aLog)
{
    // isHidden() tells whether the panel itself was hidden, not whether it can be seen now. With
    // isVisible() the refresh would be skipped while the whole window is hidden, and the log or
    // bar would be out of date when it returns.
    if (!LogPanel->isHidden()) {
        LogMemo->setUpdatesEnabled(false);
        LogMemo->setPlainText(aLog.join(QLatin1Char('\n')));
        LogMemo->setUpdatesEnabled(true);
        // Replacing the text puts the view back at the top, so it is scrolled down to keep the
        // newest line in sight.
        LogMemo->verticalScrollBar()->setValue(LogMemo->verticalScrollBar()->maximum());
    }
    if (!SplashPanel->isHidden()) {
        // With the range of 0 to 100 the step is qRound(100 * 2 / 100.0) = 2, so a bar that starts
        // at 10 reaches 12 after one update. The qMin below holds it at the maximum however many
        // log lines follow.
        const int step = qRound(ProgressBar1->maximum() * 2 / 100.0);
        ProgressBar1->setValue(qMin(ProgressBar1->maximum(), ProgressBar1->value() + step));
    }
    // Start-up work blocks the event loop, so the window would not repaint without this call.
    // Other pending events run here too, which means that writing a log line can re-enter program
    // code.
    if (isVisible())
        QApplication::processEvents();
}

StartupSplash::~StartupSplash()
{
    close();
}

// Takes ownership of the window, and a window held before is destroyed by the assignment. The
// first update is made by hand, because the hook only brings later log changes; it also moves the
// bar by one step.
void StartupSplash::show(std::unique_ptr<SplashWindow> aWindow)
{
    m_window = std::move(aWindow);
    m_window->show();
    m_window->UpdateSplashScreen(foundation::GetLoadingLog());
    // The lambda captures this object's address, so the holder must outlive the hook; close(),
    // which the destructor also calls, removes it.
    foundation::LoadingLogState().UpdateSplashScreen = [this](const QStringList &aLog) {
        if (m_window)
            m_window->UpdateSplashScreen(aLog);
    };
}

// The hook stays in place, so log updates still reach the hidden window and restore() shows the
// current state.
void StartupSplash::hide()
{
    if (m_window)
        m_window->hide();
}

void StartupSplash::restore()
{
    if (!m_window)
        return;
    m_window->show();
    // show() only schedules painting, whereas repaint() draws at once, without waiting for the
    // event loop.
    m_window->repaint();
}

// The hook is cleared before the window is destroyed, so no log update can arrive in between. A
// repeated call does no harm to the holder, as resetting an empty pointer does nothing.
void StartupSplash::close()
{
    foundation::LoadingLogState().UpdateSplashScreen = nullptr;
    m_window.reset();
}

ResultMessageWindow::ResultMessageWindow(QWidget *aOwner)
    : QDialog(aOwner)
{
    setWindowTitle(QStringLiteral("Message"));
    auto *layout = new QVBoxLayout(this);
    Label3 = new QLabel(QStringLiteral("No changes found."), this);
    Label3->setWordWrap(true);
    layout->addWidget(Label3);
    layout->addWidget(new QLabel(QStringLiteral("Compared files:"), this));

    auto *files = new QGridLayout;
    FileLabel1 = new QLabel(this);
    FileLabel2 = new QLabel(this);
    Image1 = foundation::ui::LocateButton(this);
    Image2 = foundation::ui::LocateButton(this);
    files->addWidget(Image1, 0, 0);
    files->addWidget(FileLabel1, 0, 1);
    files->addWidget(Image2, 1, 0);
    files->addWidget(FileLabel2, 1, 1);
    layout->addLayout(files);

    AdditionalParametersPanel = new QWidget(this);
    auto *params = new QGridLayout(AdditionalParametersPanel);
    Param3 = new QLabel(AdditionalParametersPanel);
    Param4 = new QLabel(AdditionalParametersPanel);
    params->addWidget(new QLabel(QStringLiteral("p. #3:"), AdditionalParametersPanel), 0, 0);
    params->addWidget(Param3, 0, 1);
    params->addWidget(new QLabel(QStringLiteral("p. #4:"), AdditionalParametersPanel), 1, 0);
    params->addWidget(Param4, 1, 1);
    AdditionalParametersPanel->hide();
    layout->addWidget(AdditionalParametersPanel);

    auto *buttons = new QHBoxLayout;
    btnReportIssues = new QPushButton(QStringLiteral("Report issues"), this);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    buttons->addWidget(btnReportIssues);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);

    foundation::ui::TranslateForm(this);
    // The tooltips are set after TranslateForm and translated one by one.
    Image1->setToolTip(TranslatePhrase(QStringLiteral("Locate file in folder")));
    Image2->setToolTip(TranslatePhrase(QStringLiteral("Locate file in folder")));

    connect(Image1, &QToolButton::clicked, this, [this] { Image1Click(); });
    connect(Image2, &QToolButton::clicked, this, [this] { Image2Click(); });
    connect(btnReportIssues, &QPushButton::clicked, this, [this] { ReportIssuesClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void ResultMessageWindow::prepareShow(const QString &aMessage, const QString &aLeftFile,
                                      const QString &aRightFile)
{
    // Removes one level of a wait cursor that may still be set from the run, so the user gets the
    // normal pointer; without an override cursor it does nothing.
    QApplication::restoreOverrideCursor();
    Label3->setText(aMessage);
    FileLabel1->setText(aLeftFile);
    FileLabel2->setText(aRightFile);
    AdditionalParametersPanel->hide();
    // The callback may be unset, and then the panel stays hidden. Two parameters also leave it
    // hidden, three fill "p. #3:", and four or more fill both rows.
    if (ShowThirdAndFourthParameter && ShowThirdAndFourthParameter()) {
        const int count = foundation::CommandLine().NoOfParameters;
        if (count > 2) {
            AdditionalParametersPanel->show();
            Param3->setText(foundation::GetCommandLineParameter(3));
            if (count > 3)
                Param4->setText(foundation::GetCommandLineParameter(4));
        }
    }
    // The size is fitted after the texts and the panel's visibility are settled, and before
    // centring, which depends on the final size.
    adjustSize();
    CenterFormOnScreen(this);
}

void ResultMessageWindow::Image1Click()
{
    foundation::ui::SelectFileInExplorer(FileLabel1->text());
}

void ResultMessageWindow::Image2Click()
{
    foundation::ui::SelectFileInExplorer(FileLabel2->text());
}

void ResultMessageWindow::ReportIssuesClick()
{
    if (ReportText)
        foundation::ShowMessageOrConsole(ReportText(), true);
}

// The product name is joined in before the translation, so the phrase looked up is the whole
// sentence including the name. The support address is added outside TranslatePhrase and appears
// unchanged.
QString ReportIssuesTextFor(const QString &aProductName)
{
    QString text = TranslatePhrase(QStringLiteral("If you think ") + aProductName
                                   + QStringLiteral(" has not properly identified changes, please "
                                                    "send us the files so we can improve "
                                                    "comparison algorithms."));
    const QString support = foundation::ProductSupportAddress();
    if (!support.isEmpty())
        text += QStringLiteral("\r\n")
            + TranslatePhrase(QStringLiteral("Please send the files to:")) + QLatin1Char(' ')
            + support;
    return text;
}

TShowCMD_form::TShowCMD_form(QWidget *aOwner)
    : QDialog(aOwner)
{
    setWindowTitle(QStringLiteral("Command line details"));
    auto *layout = new QVBoxLayout(this);
    auto *found = new QHBoxLayout;
    found->addWidget(new QLabel(QStringLiteral("Switch found:"), this));
    found->addWidget(new QLabel(QStringLiteral("/show_cmd"), this));
    found->addStretch();
    layout->addLayout(found);
    layout->addWidget(new QLabel(QStringLiteral("Command line:"), this));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    layout->addWidget(Memo1);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    layout->addWidget(btnClose, 0, Qt::AlignRight);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    resize(560, 320);
    foundation::ui::TranslateForm(this);
}

void TShowCMD_form::prepareShow(const QString &aMemoText)
{
    Memo1->setPlainText(aMemoText);
    CenterFormOnScreen(this);
}

int TShowCMD_form::showModal(const QString &aMemoText)
{
    prepareShow(aMemoText);
    return exec();
}

} // namespace views::ui
