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

// The two files of the compare program's command-line comparison, left and right, and whether
// such a comparison runs (otherwise there are none to show).
struct TComparedFiles
{
    QString LeftFileName;
    QString RightFileName;
    bool CommandLineDiffMode = false;
};

// What the programs' versions of the window differ in. The default is the merge program's:
// three input files and a folder "Merge" under the documents folder.
struct TSendFilesOptions
{
    // The compare program's version: the panel "Compared files:" with the two compared files
    // (read through ComparedFiles), shown only while a command-line comparison runs.
    bool TwoComparedFiles = false;
    // The folder under the documents folder that the proposed archive and copy folder go to.
    QString ProgramFolder = QStringLiteral("Merge");
    // The name of the proposed archive before its time stamp.
    QString ZipFilePrefix = QStringLiteral("MrgSourceFiles_");
    // The proposed copy folder is named by the day ("ddMM"), so the copies of one day overwrite
    // each other, instead of by day and time.
    bool CopyFolderPerDay = false;
    // Why the files help, naming what the program does with them.
    QString WhyText = QStringLiteral("Having access to source files that are being merged, we "
                                     "can replicate and investigate issue right away.");
};

// The compare program's options.
TSendFilesOptions CompareProgramSendFilesOptions();

class TSendFiles_form : public QDialog
{
public:
    explicit TSendFiles_form(QWidget *aOwner = nullptr, TSendFilesOptions aOptions = {});

    // Fills the three rows and proposes an archive path and a folder under the documents folder.
    void prepareShow();
    int showModal();

    void btnSelectZipFileClick();
    void btnSelectFolderClick();
    // Both say what happened: where the files went, or what could not be written.
    void btnSaveAsZipClick();
    void btnCopyToFolderClick(bool aFromButton = true);

    // Answer hook of the data-exported window. Tests replace it; by default it shows the real
    // window. The file and folder choosers answer through the shared chooser hook.
    std::function<void(const QString &aCaption, const QString &aText, const QString &aPath,
                       TDataExportedMode aMode)>
        ShowDataExported;

    // The program's hooks: its input files, read at each showing and each click on a locate
    // button; and the writing of the archive (the archive's folder exists by then) and of the
    // folder copy (a blank folder asks for a new one; aCopyFolder receives the folder used).
    // Each is false, with aError where known, when the files could not be written; a window
    // without them writes nothing and says so.
    std::function<TSendFilesInputs()> Inputs;
    // The compare program's two files, read at each showing and each click on a locate picture.
    std::function<TComparedFiles()> ComparedFiles;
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
    // The "..." beside the archive path and beside the folder.
    QPushButton *btnSelectZipFile = nullptr;
    QPushButton *btnSelectFolder = nullptr;
    QPushButton *btnSaveAsZip = nullptr;
    QPushButton *btnCopyToFolder = nullptr;
    QPushButton *btnClose = nullptr;
    // The compare program's compared-files panel (null in the merge program's window).
    QWidget *pnlDiffToolDetails = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label15 = nullptr;
    QToolButton *picLocateFile1 = nullptr;
    QToolButton *picLocateFile2 = nullptr;

    const TSendFilesOptions &options() const { return m_options; }

private:
    TSendFilesInputs inputs() const;
    TComparedFiles comparedFiles() const;
    QString programFolder() const;

    TSendFilesOptions m_options;
};

} // namespace views::ui
