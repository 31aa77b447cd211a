// Two small modal windows of the start-up: the unmergeable-input window, which says that the
// files handed over cannot be merged here and names them, and the command-line details window
// of the "show_cmd" switch.
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace merge_app::ui {

class TNoChanges_form : public QDialog
{
public:
    explicit TNoChanges_form(QWidget *aOwner = nullptr);

    // Fills the window for a showing: the message, the two branch files, and the third and
    // fourth arguments when ShowThirdAndFourthParameter says so.
    void prepareShow(const QString &aMessage);
    // prepareShow, then the window modally.
    int showModal(const QString &aMessage);

    void Image1Click(); // locate the source-branch file
    void Image2Click(); // locate the target-branch file
    void ReportIssuesClick();

    // Whether the option "show the 3rd and 4th parameter" of the main window is on; false while
    // there is no main window.
    std::function<bool()> ShowThirdAndFourthParameter;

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

// The report request of the unmergeable-input window; its second sentence names the maker's
// support address and is left out when there is none.
QString ReportIssuesText();

class TShowCMD_form : public QDialog
{
public:
    explicit TShowCMD_form(QWidget *aOwner = nullptr);

    int showModal(const QString &aMemoText);

    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *btnClose = nullptr;
};

} // namespace merge_app::ui
