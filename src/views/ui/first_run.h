// The project-information window, where the user says where the projects of the two branches
// live, and the source-check window that tests whether a project's repository files can be
// found. Both programs use them; each chooses which parts it shows.
#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimer;
class QToolButton;

namespace views::ui {

class TfrmComponents;

class TVerifyProjectSsourceFiles_form;

// How the source-check window presents its check.
struct TSourceCheckOptions
{
    // The compare program's form of the window: the folder is captioned "Project Source
    // folder:" under a "Project source files:" heading, the program list is checked right after
    // the main program as "Programs:", and the check starts by itself a moment after the window
    // is shown, since the user opened it to see that result.
    bool CurrentProjectLayout = false;
};

struct TFirstRunOptions
{
    // The choice between a single project and multiple projects, and its second page.
    bool ShowProjectChoice = false;
    // "Set Components..." (the component projects window).
    bool ShowComponentsButton = false;
    // The window names one current project instead of the two branches' projects: the first
    // page's project is stored as "CurrentProjectFile_single", the second page's as
    // "CurrentProjectFile_multiple", and the stored choice between them ("MultipleProjectsSVN")
    // chooses the page shown.
    bool CurrentProjectSettings = false;
};

class TDiffFirstRun_form : public QDialog
{
public:
    explicit TDiffFirstRun_form(const TFirstRunOptions &aOptions = {}, QWidget *aOwner = nullptr);
    ~TDiffFirstRun_form() override;

    // What every showing does first: notes that the window was shown and refills the list of
    // last used projects.
    void prepareShow();
    int showModal();

    void imgSourceBranchClick();
    void imgTargetBranchClick();
    void imgProjectRootFolderClick();
    void imgCurrentProjectClick();
    void lstLastUsedProjectsDblClick();
    // The three verify buttons: 0 source branch, 1 target branch, 2 current project.
    void VerifyClick(int aWhich);
    void btnSaveClick();

    // Answer hooks. VerifySources checks a project file or folder and tells whether all files
    // were found (by default through the source-check window). OnSaveLoadSupportingFiles passes
    // the check box on to the main window's options when one exists. The file and folder
    // choosers answer through the shared chooser hook.
    std::function<bool(const QString &aProjectFileName)> VerifySources;
    std::function<void(bool aChecked)> OnSaveLoadSupportingFiles;
    std::function<void(const QString &aTopic)> OpenHelp;
    // By default the component projects window, made on first use and kept.
    std::function<void()> ShowComponents;

    QString ProjectFileName;
    bool XMLFilesStatus = false;

    QWidget *ProjectChoicePanel = nullptr;
    QRadioButton *rbSingleProject = nullptr;
    QRadioButton *rbMultipleProjects = nullptr;
    QStackedWidget *Pages = nullptr;
    QLineEdit *edtSourceBranch = nullptr;
    QLineEdit *edtTargetBranch = nullptr;
    QToolButton *imgSourceBranch = nullptr;
    QToolButton *imgTargetBranch = nullptr;
    QPushButton *btnVerifySource = nullptr;
    QPushButton *btnVerifyTarget = nullptr;
    QLabel *lblWhy = nullptr; // why the projects are asked for
    QLabel *lblSourceStatus = nullptr;
    QLabel *lblTargetStatus = nullptr;
    QLineEdit *edtProjectRootFolder = nullptr;
    QToolButton *imgProjectRootFolder = nullptr;
    QLineEdit *edtCurrentProject = nullptr;
    QToolButton *imgCurrentProject = nullptr;
    QListWidget *lstLastUsedProjects = nullptr;
    QPushButton *btnVerifyCurrent = nullptr;
    QLabel *lblMultipleStatus = nullptr;
    QCheckBox *cbLoadSupportingFiles = nullptr;
    QCheckBox *cbShowOnEveryRun = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnHelp = nullptr;
    QPushButton *btnSetComponents = nullptr;

private:
    void selectSingleProject();
    QString projectFileFromDialog(const QString &aCurrent, bool aWithAllFiles);
    // The project-file chooser: project files, and every file where aWithAllFiles.
    QString chooseProjectFile(const QString &aStartFolder, const QString &aFile,
                              bool aWithAllFiles);
    TFirstRunOptions m_options;
    TVerifyProjectSsourceFiles_form *m_verifyForm = nullptr;
    TfrmComponents *m_componentsForm = nullptr;
};

class TVerifyProjectSsourceFiles_form : public QDialog
{
public:
    explicit TVerifyProjectSsourceFiles_form(QWidget *aOwner = nullptr,
                                             const TSourceCheckOptions &aOptions = {});
    ~TVerifyProjectSsourceFiles_form() override;

    void SetProjectFileName(const QString &aProjectFileName);
    // Resolves the source folder and empties the result rows; with the current-project layout
    // it also starts timerCheckSourceFilesAccess, which runs the check once it fires.
    void prepareShow();
    int showModal();

    // Checks the eight repository files of the source folder, row by row. With a pause
    // between rows the check goes on from window timers, so the window stays responsive;
    // fXMLFilesStatus is known when CheckRunning turns false. A click while a check runs does
    // nothing.
    void btnCheckClick();
    bool CheckRunning() const { return FCheckRow >= 0; }

    // The pause after each row, so the user sees the check progress.
    int RowDelayMilliseconds = 100;
    // One-shot, 100 ms: the check that starts by itself after showing (current-project layout).
    QTimer *timerCheckSourceFilesAccess = nullptr;

    QString FProjectFileName;
    QString FProjectSourceFolder;
    bool fXMLFilesStatus = false;

    QLabel *lblProjectFile = nullptr;
    QLabel *lblSourceFolder = nullptr;
    QLabel *lblSourceFolderCaption = nullptr;
    // "Project source files:" above the rows; only in the current-project layout.
    QLabel *lblSourceFilesHeading = nullptr;
    // One row per checked file: its full path and "OK" or "MISSING".
    QList<QLabel *> PathLabels;
    QList<QLabel *> StatusLabels;
    QPushButton *btnCheck = nullptr;
    QPushButton *btnClose = nullptr;

private:
    void checkNextRows();

    TSourceCheckOptions m_options;
    bool FTranslated = false;
    // The row the running check tests next; -1 when no check runs.
    int FCheckRow = -1;
    bool FAllFound = true;
};

// The repository files the source check looks for, in order, with the caption of each row.
struct TCheckedSourceFile
{
    const char *FileName;
    const char *Caption;
};
const QList<TCheckedSourceFile> &CheckedSourceFiles(const TSourceCheckOptions &aOptions = {});

} // namespace views::ui
