// The splash window of the start-up: a picture, "Merge tool loading..." and a progress bar, or,
// in log mode ("dbg_splash"), the start-up log with its stopwatch times.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QProgressBar;

namespace merge_app::ui {

class TfrmSplashScreen : public QDialog
{
public:
    TfrmSplashScreen(QWidget *aOwner, bool aLogMode);

    // Refreshes the window from the whole log: the memo in log mode, else the progress bar
    // advances by a fiftieth of its range; pending events are processed while it shows.
    void UpdateSplashScreen(const QStringList &aLog);

    QLabel *Label1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPlainTextEdit *LogMemo = nullptr;
    QWidget *SplashPanel = nullptr;
    QWidget *LogPanel = nullptr;
};

} // namespace merge_app::ui
