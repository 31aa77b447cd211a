// The small windows of both programs' start-up: the splash window (a caption and a progress bar,
// or the start-up log with its stopwatch times), the result window that names the two files a
// command-line run was given, and the command-line details window of the "show_cmd" switch.
// Each program gives them its own texts and file names.
#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace views::ui {

class SplashWindow : public QDialog
{
public:
    // aCaption is shown under the picture, or aJapaneseCaption with the Japanese interface; the
    // progress bar starts at aStartPosition of 100.
    SplashWindow(QWidget *aOwner, bool aLogMode, const QString &aCaption,
                 const QString &aJapaneseCaption, int aStartPosition);

    // Refreshes the window from the whole log: the memo in log mode, else the progress bar
    // advances by a fiftieth of its range; pending events are processed while it shows.
    void UpdateSplashScreen(const QStringList &aLog);

    QLabel *Label1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPlainTextEdit *LogMemo = nullptr;
    QWidget *SplashPanel = nullptr;
    QWidget *LogPanel = nullptr;
};

// The splash window of a start-up while it lives: shown with the loading log so far and
// refreshed by every later log line, hidden while another start-up window shows and shown again
// after it, closed for good when the main window shows (or the holder goes).
class StartupSplash
{
public:
    StartupSplash() = default;
    StartupSplash(const StartupSplash &) = delete;
    StartupSplash &operator=(const StartupSplash &) = delete;
    ~StartupSplash();

    void show(std::unique_ptr<SplashWindow> aWindow);
    void hide();
    // Shows it again and repaints it at once.
    void restore();
    void close();
    SplashWindow *window() const { return m_window.get(); }

private:
    std::unique_ptr<SplashWindow> m_window;
};

// The "Message" window: a result or refusal text and the two files it is about, with buttons
// that open each file's folder, the third and fourth arguments when asked for, "Report issues"
// and "Close".
class ResultMessageWindow : public QDialog
{
public:
    explicit ResultMessageWindow(QWidget *aOwner = nullptr);

    // Fills the window for a showing: the message, the two files, and the third and fourth
    // arguments when ShowThirdAndFourthParameter says so.
    void prepareShow(const QString &aMessage, const QString &aLeftFile, const QString &aRightFile);

    void Image1Click(); // locate the left file
    void Image2Click(); // locate the right file
    void ReportIssuesClick();

    // Whether the option "show the 3rd and 4th parameter" of the main window is on; false while
    // there is no main window.
    std::function<bool()> ShowThirdAndFourthParameter;
    // The request "Report issues" shows.
    std::function<QString()> ReportText;

    QLabel *Label3 = nullptr;
    QLabel *FileLabel1 = nullptr;
    QLabel *FileLabel2 = nullptr;
    QToolButton *Image1 = nullptr;
    QToolButton *Image2 = nullptr;
    QWidget *AdditionalParametersPanel = nullptr;
    QLabel *Param3 = nullptr;
    QLabel *Param4 = nullptr;
    QPushButton *btnReportIssues = nullptr;
    QPushButton *btnClose = nullptr;
};

// The report request of the result window for the named program; its second sentence names the
// maker's support address and is left out when there is none.
QString ReportIssuesTextFor(const QString &aProductName);

class TShowCMD_form : public QDialog
{
public:
    explicit TShowCMD_form(QWidget *aOwner = nullptr);

    // Fills the memo and centres the window.
    void prepareShow(const QString &aMemoText);
    int showModal(const QString &aMemoText);

    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *btnClose = nullptr;
};

} // namespace views::ui
