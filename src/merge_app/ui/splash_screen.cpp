#include "merge_app/ui/splash_screen.h"

#include "merge_app/ui/window_helpers.h"

#include "foundation/translation.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace merge_app::ui {

TfrmSplashScreen::TfrmSplashScreen(QWidget *aOwner, bool aLogMode)
    : QDialog(aOwner, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    SplashPanel = new QWidget(this);
    auto *splashLayout = new QVBoxLayout(SplashPanel);
    Label1 = new QLabel(SplashPanel);
    if (foundation::SoftwareSettings().UILanguage == foundation::laJAPANESE)
        Label1->setText(QStringLiteral("マージツールの起動中"));
    else
        Label1->setText(QStringLiteral("Merge tool loading..."));
    Label1->setAlignment(Qt::AlignCenter);
    ProgressBar1 = new QProgressBar(SplashPanel);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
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
        move(screen() ? screen()->availableGeometry().topLeft() : QPoint(0, 0));
    } else {
        LogPanel->hide();
        resize(302, 152);
        CenterFormOnScreen(this);
    }
}

void TfrmSplashScreen::UpdateSplashScreen(const QStringList &aLog)
{
    if (!LogPanel->isHidden()) {
        LogMemo->setUpdatesEnabled(false);
        LogMemo->setPlainText(aLog.join(QLatin1Char('\n')));
        LogMemo->setUpdatesEnabled(true);
        LogMemo->verticalScrollBar()->setValue(LogMemo->verticalScrollBar()->maximum());
    }
    if (!SplashPanel->isHidden()) {
        const int step = qRound(ProgressBar1->maximum() * 2 / 100.0);
        ProgressBar1->setValue(qMin(ProgressBar1->maximum(), ProgressBar1->value() + step));
    }
    if (isVisible())
        QApplication::processEvents();
}

} // namespace merge_app::ui
