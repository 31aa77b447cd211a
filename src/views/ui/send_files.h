// The "Reporting issues" window, from which the user saves the three input files as one ZIP
// archive or copies them to a folder for the maker's support, and the small window that says
// where an export went.
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace views::ui {

// What the data-exported window's action button does.
enum TDataExportedMode : quint8 {
    demNone = 0, // no action button
    demOpenFile = 1,
    demBrowseFolder = 2,
    demOpenFileLocation = 3,
};

class TDataExported_form : public QDialog
{
public:
    explicit TDataExported_form(QWidget *aOwner = nullptr);

    // Fills the window for a showing; an empty caption or text keeps the previous one.
    void prepareShow(const QString &aCaption, const QString &aText, const QString &aPath,
                     TDataExportedMode aMode);
    int showModal(const QString &aCaption, const QString &aText, const QString &aPath,
                  TDataExportedMode aMode);

    // Opens the file, or the folder part of the path, and closes the window.
    void SCButton2Click();

    QLabel *lblMessage = nullptr;
    QPushButton *SCButton2 = nullptr;
    QPushButton *btnClose = nullptr;

private:
    QString m_path;
    TDataExportedMode m_mode = demNone;
};

// The three files the window offers to send.
struct TSendFilesInputs
{
    QString SourceBranchFile;
    QString BaseFile;
    QString TargetBranchFile;
};

class TSendFiles_form : public QDialog
{
public:
    explicit TSendFiles_form(QWidget *aOwner = nullptr);

    // Fills the three rows and proposes an archive path and a folder under the documents folder.
    void prepareShow();
    int showModal();

    void btnSelectZipFileClick();
    void btnSelectFolderClick();
    // Both say what happened: where the files went, or what could not be written.
    void btnSaveAsZipClick();
    void btnCopyToFolderClick(bool aFromButton = true);

    // Answer hooks: the file and folder dialogs, given where they start (empty: cancelled), and
    // the data-exported window. Tests replace them; by default they show the real windows.
    std::function<QString(const QString &aStartFolder)> ChooseZipFile;
    std::function<QString(const QString &aStartFolder)> ChooseFolder;
    std::function<void(const QString &aCaption, const QString &aText, const QString &aPath,
                       TDataExportedMode aMode)>
        ShowDataExported;

    // The program's hooks: its input files, read at each showing and each click on a locate
    // button; and the writing of the archive (the archive's folder exists by then) and of the
    // folder copy (a blank folder asks for a new one; aCopyFolder receives the folder used).
    // Each is false, with aError where known, when the files could not be written; a window
    // without them writes nothing and says so.
    std::function<TSendFilesInputs()> Inputs;
    std::function<bool(const QString &aArchive, QString *aError)> SaveFilesAsZip;
    std::function<bool(const QString &aFolder, QString &aCopyFolder, QString *aError)>
        CopyFilesToFolder;

    QLabel *lblSourceBranch = nullptr;
    QLabel *lblOriginalVersion = nullptr;
    QLabel *lblTargetBranch = nullptr;
    QToolButton *imgSourceBranch = nullptr;
    QToolButton *imgOriginalVersion = nullptr;
    QToolButton *imgTargetBranch = nullptr;
    QLineEdit *edtZipFile = nullptr;
    QLineEdit *edtDestinationFolder = nullptr;
    QPushButton *btnSaveAsZip = nullptr;
    QPushButton *btnCopyToFolder = nullptr;
    QPushButton *btnClose = nullptr;

private:
    TSendFilesInputs inputs() const;
};

} // namespace views::ui
