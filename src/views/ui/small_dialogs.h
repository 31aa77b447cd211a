// Three small dialogs both programs use: a text for the user to copy, the question what to do
// about a locked file, and the choice of one file.
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace views::ui {

// A text for the user to copy, shown whole and selected.
class TCopyTextForma : public QDialog
{
public:
    explicit TCopyTextForma(QWidget *aOwner = nullptr);

    void setText(const QString &aText);
    QString text() const;
    // The edit gets the focus and its whole text is selected.
    void prepareShow();
    int showModal(const QString &aText);
    void btnSelectAllClick();

    QPlainTextEdit *edtText = nullptr;
    QPushButton *btnSelectAll = nullptr;
};

// What the user wants done about a file that another program holds.
enum TFileLockedAnswer : quint8 {
    flaNone = 0,
    flaAbort = 1,
    flaRetry = 2,
};

class TFileIsLockedForm : public QDialog
{
public:
    explicit TFileIsLockedForm(QWidget *aOwner = nullptr);

    // Shows the window modally; the answer, also left in FileLockedAnswer.
    TFileLockedAnswer showModal();
    void btnAbortClick();
    void btnRetryClick();

    // Kept from the last answer; a window closed without a button leaves it as it was.
    TFileLockedAnswer FileLockedAnswer = flaNone;

    QLabel *lblMessage = nullptr;
    QPushButton *btnAbort = nullptr;
    QPushButton *btnRetry = nullptr;
};

class TSelectFileForm : public QDialog
{
public:
    explicit TSelectFileForm(QWidget *aOwner = nullptr);

    // Empties SelectedFile.
    void prepareShow();
    int showModal();

    // The file dialog, started in the folder of the edit's file with its name filled in.
    void btnBrowseClick();
    // Stores the edit's text in SelectedFile; the window stays open.
    void btnOKClick();

    QString SelectedFile;

    QLineEdit *SelectedFileName = nullptr;
    QPushButton *btnBrowse = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};

} // namespace views::ui
