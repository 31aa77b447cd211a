/*
 * Builds two modal dialogs: one collects the project paths of the merge and stores them in the
 * registry, the other tests whether a source folder holds a fixed set of repository files. The
 * first dialog reads its stored settings once in the constructor, refreshes its project list
 * before each modal run and writes back when Save is pressed. A verify button hands the typed path
 * to a replaceable hook, whose default opens the second dialog and reads its result field after
 * that dialog closes. The second dialog works through the files row by row from a timer chain,
 * with a row counter that also tells whether a check is under way.
 */
#include "views/ui/first_run.h"

#include "views/ui/manual.h"
#include "views/ui/send_files.h"

#include "foundation/file_utils.h"
#include "foundation/first_run_rule.h"
#include "foundation/merge_shell_utils.h"
#include "foundation/messages.h"
#include "foundation/registry.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "foundation/ui/file_dialogs.h"
#include "foundation/ui/window_support.h"
#include "foundation/ui/window_translation.h"
#include "foundation/user_messages.h"
#include "model/project_file.h"
#include "views/ui/component_projects_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace views::ui {

using foundation::ReadRegistryString;
using foundation::TranslatePhrase;
using foundation::WriteRegistryString;
using foundation::ui::CenterFormOnScreen;
using foundation::ui::LocateButton;
using foundation::ui::TranslateForm;

namespace {

// Valid numbers run from 0 to 99. The same bound drives reading, deleting and limiting the list,
// so raising or lowering it changes all three together.
constexpr int lastUsedProjectCount = 100;
// How long a project picked from the list stays highlighted in the edit box.
constexpr int pickedProjectHighlightMs = 300;

// The number is not padded: 7 gives "LastUsedProject_7". Reading, deleting and writing all build
// the name here, so they agree on the spelling.
QString lastUsedName(int aNumber)
{
    return QStringLiteral("LastUsedProject_") + QString::number(aNumber);
}

// Replaces the label's whole style sheet, so any other style set on the label is lost. The colour
// may be a name such as "red" or a code such as "#008000".
void setLabelColor(QLabel *aLabel, const char *aColor)
{
    aLabel->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(aColor)));
}

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

} // namespace

// The order matters: widgets first, then translation, then the stored values, and the signal
// connections last. Values set from the registry therefore trigger none of the handlers connected
// below.
TDiffFirstRun_form::TDiffFirstRun_form(const TFirstRunOptions &aOptions, QWidget *aOwner)
    : QDialog(aOwner)
    , m_options(aOptions)
{
    const bool currentProject = aOptions.CurrentProjectSettings;
    setWindowTitle(QStringLiteral("Project information"));
    auto *layout = new QVBoxLayout(this);

    // Why the window asks at all: a user merging a file from one working tree would not guess.
    lblWhy = currentProject
        ? new QLabel(
            QStringLiteral("Set project source information to load all supporting XML files"), this)
        : new QLabel(
            QStringLiteral(
                "A program file names models, data sources, helps and other objects kept in its "
                "project's repository files. To show and check those names while merging, the "
                "merge "
                "reads the repository files of each branch's project. Give the project (its .edp "
                "file or source folder) as each branch has it; with one working tree, as in a git "
                "checkout, give that project for both branches. Without them a program file is "
                "merged all the same, without the names its repository files would give."),
            this);
    lblWhy->setObjectName(QStringLiteral("lblWhy"));
    lblWhy->setWordWrap(true);
    layout->addWidget(lblWhy);

    ProjectChoicePanel = new QWidget(this);
    auto *choice = new QHBoxLayout(ProjectChoicePanel);
    choice->addWidget(new QLabel(QStringLiteral("Projects in SCM:"), ProjectChoicePanel));
    rbSingleProject = new QRadioButton(QStringLiteral("Single project"), ProjectChoicePanel);
    rbMultipleProjects = new QRadioButton(QStringLiteral("Multiple projects"), ProjectChoicePanel);
    choice->addWidget(rbSingleProject);
    choice->addWidget(rbMultipleProjects);
    choice->addStretch();
    // Hiding the panel does not remove the radio buttons. Verifying and saving still read their
    // state, which stays on the single project unless something checks the other button.
    ProjectChoicePanel->setVisible(aOptions.ShowProjectChoice);
    layout->addWidget(ProjectChoicePanel);

    Pages = new QStackedWidget(this);
    auto *single = new QWidget(Pages);
    auto *singleLayout = new QGridLayout(single);
    // Fills the member pointers through its reference parameters and uses three grid rows per
    // branch: starting at 0 it takes rows 0 to 2, so the next branch starts at 3. The caption is
    // returned because no member holds it, yet the current-project layout has to hide it.
    const auto branchRow = [&](int aRow, const QString &aCaption, QLineEdit *&aEdit,
                               QToolButton *&aImage, QPushButton *&aVerify, QLabel *&aStatus) {
        auto *caption = new QLabel(aCaption, single);
        aEdit = new QLineEdit(single);
        aImage = LocateButton(single);
        aVerify
            = new QPushButton(QStringLiteral("Verify access to Project's source files"), single);
        aStatus = new QLabel(QStringLiteral("Waiting for files status to be checked."), single);
        singleLayout->addWidget(caption, aRow, 0);
        singleLayout->addWidget(aEdit, aRow, 1);
        singleLayout->addWidget(aImage, aRow, 2);
        singleLayout->addWidget(aVerify, aRow + 1, 1, Qt::AlignLeft);
        singleLayout->addWidget(aStatus, aRow + 2, 1);
        return caption;
    };
    branchRow(
        0, currentProject ? QStringLiteral("Current project:") : QStringLiteral("Source branch:"),
        edtSourceBranch, imgSourceBranch, btnVerifySource, lblSourceStatus);
    QLabel *targetCaption = branchRow(3, QStringLiteral("Target branch:"), edtTargetBranch,
                                      imgTargetBranch, btnVerifyTarget, lblTargetStatus);
    if (currentProject) {
        // One project on this page: the second row is not part of the window.
        for (QWidget *w :
             std::initializer_list<QWidget *> { targetCaption, edtTargetBranch, imgTargetBranch,
                                                btnVerifyTarget, lblTargetStatus })
            w->setVisible(false);
    }
    // Becomes page 0. The page numbers used with setCurrentIndex depend on this page being added
    // before the multiple-projects page, which becomes page 1.
    Pages->addWidget(single);

    auto *multiple = new QWidget(Pages);
    auto *multipleLayout = new QGridLayout(multiple);
    edtProjectRootFolder = new QLineEdit(multiple);
    imgProjectRootFolder = LocateButton(multiple);
    edtCurrentProject = new QLineEdit(multiple);
    imgCurrentProject = LocateButton(multiple);
    lstLastUsedProjects = new QListWidget(multiple);
    btnVerifyCurrent
        = new QPushButton(QStringLiteral("Verify access to Project's source files"), multiple);
    lblMultipleStatus
        = new QLabel(QStringLiteral("Waiting for files status to be checked."), multiple);
    multipleLayout->addWidget(new QLabel(QStringLiteral("Projects root folder:"), multiple), 0, 0);
    multipleLayout->addWidget(edtProjectRootFolder, 0, 1);
    multipleLayout->addWidget(imgProjectRootFolder, 0, 2);
    multipleLayout->addWidget(new QLabel(QStringLiteral("Current project:"), multiple), 1, 0);
    multipleLayout->addWidget(edtCurrentProject, 1, 1);
    multipleLayout->addWidget(imgCurrentProject, 1, 2);
    multipleLayout->addWidget(new QLabel(QStringLiteral("Last used projects:"), multiple), 2, 0);
    multipleLayout->addWidget(lstLastUsedProjects, 2, 1);
    multipleLayout->addWidget(btnVerifyCurrent, 3, 1, Qt::AlignLeft);
    multipleLayout->addWidget(lblMultipleStatus, 4, 1);
    Pages->addWidget(multiple);
    layout->addWidget(Pages);

    cbLoadSupportingFiles = new QCheckBox(
        QStringLiteral(
            "Load supporting XML files when comparing for correct reference of all objects"),
        this);
    // This is the value kept when the registry holds neither "0" nor "1" for the setting.
    cbLoadSupportingFiles->setChecked(true);
    cbShowOnEveryRun = new QCheckBox(QStringLiteral("Always show this screen"), this);
    layout->addWidget(cbLoadSupportingFiles);
    layout->addWidget(cbShowOnEveryRun);

    auto *buttons = new QHBoxLayout;
    btnHelp = new QPushButton(QStringLiteral("Help"), this);
    btnSetComponents = new QPushButton(QStringLiteral("Set Components..."), this);
    btnSetComponents->setVisible(aOptions.ShowComponentsButton);
    btnSave = new QPushButton(QStringLiteral("Save"), this);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    buttons->addWidget(btnHelp);
    buttons->addWidget(btnSetComponents);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    resize(620, sizeHint().height());

    CenterFormOnScreen(this);
    TranslateForm(this);
    for (QToolButton *image :
         { imgSourceBranch, imgTargetBranch, imgProjectRootFolder, imgCurrentProject })
        image->setToolTip(TranslatePhrase(QStringLiteral("Locate file in folder")));
    // The waiting text stands in the labels while the window is sized and translated, and is
    // emptied only afterwards.
    for (QLabel *status : { lblSourceStatus, lblTargetStatus, lblMultipleStatus })
        status->clear();

    // Reading the settings must not keep the window from opening.
    const QString loadSupporting = ReadRegistryString(QStringLiteral("LoadSupportingFiles"));
    // Two explicit tests rather than one comparison, so a missing or unknown value leaves the box
    // at its checked default.
    if (loadSupporting == QLatin1String("0"))
        cbLoadSupportingFiles->setChecked(false);
    else if (loadSupporting == QLatin1String("1"))
        cbLoadSupportingFiles->setChecked(true);
    // Here the default is the opposite: anything but "1", a missing value included, leaves the box
    // unchecked.
    cbShowOnEveryRun->setChecked(ReadRegistryString(foundation::kFirstRunEveryRunSetting)
                                 == QLatin1String("1"));
    // Sets a definite starting state that the stored choice may then override, and only in the
    // current-project layout.
    selectSingleProject();
    edtProjectRootFolder->setText(ReadRegistryString(QStringLiteral("ProjectRootFolder")));
    if (currentProject) {
        if (ReadRegistryString(QStringLiteral("MultipleProjectsSVN")) == QLatin1String("1")) {
            // The two radio buttons share a parent and exclude each other, so this also unchecks
            // the single one. The page is switched by hand on the next line because the toggled
            // signal is not connected yet.
            rbMultipleProjects->setChecked(true);
            Pages->setCurrentIndex(1);
        }
        // Each page has a registry value of its own, so switching between single and multiple
        // projects does not overwrite the project kept for the other page.
        edtSourceBranch->setText(ReadRegistryString(QStringLiteral("CurrentProjectFile_single")));
        edtCurrentProject->setText(
            ReadRegistryString(QStringLiteral("CurrentProjectFile_multiple")));
    } else {
        edtSourceBranch->setText(ReadRegistryString(QStringLiteral("SourceBranchProjectFile")));
        edtTargetBranch->setText(ReadRegistryString(QStringLiteral("TargetBranchProjectFile")));
    }

    // The source-check window is made at the first call and reused, with this dialog as its owner,
    // which also deletes it.
    VerifySources = [this](const QString &aProjectFileName) {
        if (!m_verifyForm)
            m_verifyForm = new TVerifyProjectSsourceFiles_form(
                this, TSourceCheckOptions { m_options.CurrentProjectSettings });
        // Must come before showModal, which works out the source folder from this name while
        // preparing the window.
        m_verifyForm->SetProjectFileName(aProjectFileName);
        m_verifyForm->showModal();
        return m_verifyForm->fXMLFilesStatus;
    };
    // The default ignores the topic it is given and passes only the program folder on. A
    // replacement hook can use the topic.
    OpenHelp = [](const QString &) { OpenManual(programFolder()); };
    ShowComponents = [this] {
        if (!m_componentsForm) {
            m_componentsForm = new TfrmComponents(this);
            // Set once, when the window is made. The export dialog lives on the stack and is
            // modal, so it is gone when the hook returns.
            m_componentsForm->ShowDataExported
                = [this](const QString &aCaption, const QString &aText, const QString &aFolder) {
                      TDataExported_form form(m_componentsForm);
                      form.showModal(aCaption, aText, aFolder, demOpenFileLocation);
                  };
        }
        m_componentsForm->showModal();
    };

    // Listening to one button is enough: choosing multiple projects switches this one off, which
    // arrives here as false and selects page 1.
    connect(rbSingleProject, &QRadioButton::toggled, this,
            [this](bool aOn) { Pages->setCurrentIndex(aOn ? 0 : 1); });
    connect(imgSourceBranch, &QToolButton::clicked, this, [this] { imgSourceBranchClick(); });
    connect(imgTargetBranch, &QToolButton::clicked, this, [this] { imgTargetBranchClick(); });
    connect(imgProjectRootFolder, &QToolButton::clicked, this,
            [this] { imgProjectRootFolderClick(); });
    connect(imgCurrentProject, &QToolButton::clicked, this, [this] { imgCurrentProjectClick(); });
    connect(lstLastUsedProjects, &QListWidget::itemDoubleClicked, this,
            [this] { lstLastUsedProjectsDblClick(); });
    connect(btnVerifySource, &QPushButton::clicked, this, [this] { VerifyClick(0); });
    connect(btnVerifyTarget, &QPushButton::clicked, this, [this] { VerifyClick(1); });
    connect(btnVerifyCurrent, &QPushButton::clicked, this, [this] { VerifyClick(2); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    // Closing takes the reject path, so edits in the window are not written to the registry.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [this] {
        // The hook is a public member that may be set to nothing; calling an empty std::function
        // would throw, so the button then does nothing.
        if (OpenHelp)
            OpenHelp(QStringLiteral("SetCurrentProject"));
    });
    connect(btnSetComponents, &QPushButton::clicked, this, [this] {
        if (ShowComponents)
            ShowComponents();
    });
}

TDiffFirstRun_form::~TDiffFirstRun_form() = default;

// Sets the page itself instead of relying on the toggled signal, which is not connected during
// construction and is not sent when the button is already checked.
void TDiffFirstRun_form::selectSingleProject()
{
    rbSingleProject->setChecked(true);
    Pages->setCurrentIndex(0);
}

void TDiffFirstRun_form::prepareShow()
{
    WriteRegistryString(foundation::kFirstRunShownSetting, QStringLiteral("1"));
    // Counts down so that the highest number comes first. With A stored under 0 and B under 1, the
    // list shows B above A. Saving appends a new project at the end, under the highest number, so
    // it stands on top when a new window reads the values.
    for (int n = lastUsedProjectCount - 1; n >= 0; --n) {
        const QString value = ReadRegistryString(lastUsedName(n));
        // The list is not emptied before this loop, so the search keeps a second showing of the
        // same window from adding its entries again. Empty values, as from unused numbers, are
        // skipped.
        if (!value.isEmpty() && lstLastUsedProjects->findItems(value, Qt::MatchExactly).isEmpty())
            lstLastUsedProjects->addItem(value);
    }
    // Results of an earlier showing should not look current; VerifyClick shows the labels again
    // once it has a result.
    for (QLabel *status : { lblSourceStatus, lblTargetStatus, lblMultipleStatus })
        status->hide();
    // The current-project layout keeps the user's choice between showings, while the branch layout
    // goes back to the single page each time.
    if (m_options.CurrentProjectSettings)
        Pages->setCurrentIndex(rbSingleProject->isChecked() ? 0 : 1);
    else
        selectSingleProject();
}

// Returns QDialog::Accepted after a save and QDialog::Rejected after Close, as exec reports them.
int TDiffFirstRun_form::showModal()
{
    prepareShow();
    return exec();
}

// The filter is a chain of caption and pattern pairs joined by '|'. With aWithAllFiles a second
// pair follows the first, giving four parts. Only the captions are translated; the patterns stay
// as they are.
QString TDiffFirstRun_form::chooseProjectFile(const QString &aStartFolder, const QString &aFile,
                                              bool aWithAllFiles)
{
    foundation::ui::FileDialogRequest request;
    request.StartFolder = aStartFolder;
    request.FileName = aFile;
    request.DefaultExt = QStringLiteral("edp");
    request.Filter = TranslatePhrase(QStringLiteral("Magic xpa project files"))
        + QStringLiteral(" (*.edp)|*.edp");
    if (aWithAllFiles)
        request.Filter += QLatin1Char('|') + TranslatePhrase(QStringLiteral("All files"))
            + QStringLiteral(" (*.*)|*.*");
    return foundation::ui::RunFileDialog(this, request);
}

// Opens the chooser where the current entry points. "C:/work/app.edp" starts in "C:/work" with
// "app.edp" as the file name; an empty or blank entry starts in the program folder with no name. A
// folder written with a closing slash, "C:/work/src/", starts inside that folder.
QString TDiffFirstRun_form::projectFileFromDialog(const QString &aCurrent, bool aWithAllFiles)
{
    const QString current = aCurrent.trimmed();
    const QString start = current.isEmpty() ? programFolder() : QFileInfo(current).absolutePath();
    const QString file = current.isEmpty() ? QString() : QFileInfo(current).fileName();
    return chooseProjectFile(start, file, aWithAllFiles);
}

// An empty answer from the chooser leaves the entry untouched, so giving up the choice does not
// erase a path. The target branch and current project choosers follow the same rule.
void TDiffFirstRun_form::imgSourceBranchClick()
{
    const QString chosen = projectFileFromDialog(edtSourceBranch->text(), true);
    if (!chosen.isEmpty())
        edtSourceBranch->setText(chosen);
}

void TDiffFirstRun_form::imgTargetBranchClick()
{
    const QString chosen = projectFileFromDialog(edtTargetBranch->text(), true);
    if (!chosen.isEmpty())
        edtTargetBranch->setText(chosen);
}

void TDiffFirstRun_form::imgProjectRootFolderClick()
{
    (void)foundation::ChDirToExeFolder();
    const QString current = edtProjectRootFolder->text().trimmed();
    // The typed folder is used as the starting point only if it exists; otherwise the start is
    // passed empty.
    const QString start = QFileInfo(current).isDir() ? current : QString();
    QString chosen;
    // The stored root ends in one slash: "D:/projects" becomes "D:/projects/", and a root that
    // already ends in '/' stays as chosen.
    if (foundation::ui::mySelectDirectory(chosen, start, this))
        edtProjectRootFolder->setText(
            chosen.endsWith(QLatin1Char('/')) ? chosen : chosen + QLatin1Char('/'));
}

// Differs from the branch choosers in two ways: with no current project it starts in the projects
// root folder, and it offers project files alone, without the all-files filter.
void TDiffFirstRun_form::imgCurrentProjectClick()
{
    const QString current = edtCurrentProject->text().trimmed();
    const QString start = !current.isEmpty() ? QFileInfo(current).absolutePath()
                                             : edtProjectRootFolder->text().trimmed();
    const QString file = current.isEmpty() ? QString() : QFileInfo(current).fileName();
    const QString chosen = chooseProjectFile(start, file, false);
    if (!chosen.isEmpty())
        edtCurrentProject->setText(chosen);
}

void TDiffFirstRun_form::lstLastUsedProjectsDblClick()
{
    // May be null when the list has no current row, for instance when this method is called
    // directly on an empty list.
    const QListWidgetItem *item = lstLastUsedProjects->currentItem();
    if (!item)
        return;
    edtCurrentProject->setText(item->text());
    edtCurrentProject->setStyleSheet(QStringLiteral("background-color: #7F9EB9;"));
    // The edit box is the timer's context object, so the callback is dropped if the box is
    // destroyed within the 300 ms. Clearing the style sheet brings back the normal look.
    QTimer::singleShot(pickedProjectHighlightMs, edtCurrentProject,
                       [edit = edtCurrentProject] { edit->setStyleSheet(QString()); });
}

// Checks one path and shows the outcome beside it. The path and the result are also kept in
// ProjectFileName and XMLFilesStatus, where callers can read them after the click.
void TDiffFirstRun_form::VerifyClick(int aWhich)
{
    const bool multiple = rbMultipleProjects->isChecked();
    QLabel *status = aWhich == 1 ? lblTargetStatus : lblSourceStatus;
    // The chosen page outranks aWhich: with multiple projects selected, the current project is
    // checked whatever number was passed.
    if (multiple)
        ProjectFileName = edtCurrentProject->text();
    else
        ProjectFileName = aWhich == 1 ? edtTargetBranch->text() : edtSourceBranch->text();
    ProjectFileName = ProjectFileName.trimmed();

    // Stops with a message before any label or XMLFilesStatus changes. ProjectFileName already
    // holds the new text by then.
    if (!foundation::PathExists(ProjectFileName)) {
        foundation::messageService().inform(foundation::UserMessages().Select_valid_project_file);
        return;
    }
    // Accepts both forms the entry may have: a project file is read for its source folder, a
    // folder stands for itself. The result serves only as a test that there is a folder to check;
    // the hook below gets the path as entered.
    const QString folder = QFileInfo(ProjectFileName).isFile()
        ? model::ReadProjectFile(ProjectFileName).sourceFolder
        : ProjectFileName;
    // An unusable project file has said so itself.
    if (folder.trimmed().isEmpty())
        return;

    // With no hook set the result is false, so the outcome is reported as not OK.
    XMLFilesStatus = VerifySources && VerifySources(ProjectFileName);
    const char *color = XMLFilesStatus ? "black" : "red";
    setLabelColor(status, color);
    setLabelColor(lblMultipleStatus, color);
    const QString text = XMLFilesStatus ? foundation::UserMessages().Access_to_XML_files_is_OK
                                        : foundation::UserMessages().Access_to_XML_files_is_NOT_OK;
    (multiple ? lblMultipleStatus : status)->setText(text);
    // Both labels can be shown without harm to the layout the user sees, because they lie on
    // different pages of the stack and only one page is visible.
    status->show();
    lblMultipleStatus->show();
}

// Stores everything and then closes the window as accepted. The registry names must match the ones
// the constructor and prepareShow read, or a setting would be saved and not found again.
void TDiffFirstRun_form::btnSaveClick()
{
    // Lets a running main window take over the setting at once; the registry value below serves
    // later starts.
    if (OnSaveLoadSupportingFiles)
        OnSaveLoadSupportingFiles(cbLoadSupportingFiles->isChecked());
    WriteRegistryString(QStringLiteral("LoadSupportingFiles"),
                        foundation::BoolTo10(cbLoadSupportingFiles->isChecked()));
    WriteRegistryString(foundation::kFirstRunEveryRunSetting,
                        foundation::BoolTo10(cbShowOnEveryRun->isChecked()));
    // Written in both layouts, but the constructor reads it back only in the current-project
    // layout.
    WriteRegistryString(QStringLiteral("MultipleProjectsSVN"),
                        rbSingleProject->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    // An existing folder gets a closing slash: "D:/src" becomes "D:/src/". Project files, empty
    // entries and paths that do not exist stay as typed. This has to run before the entries are
    // written below.
    for (QLineEdit *edit : { edtSourceBranch, edtTargetBranch }) {
        const QString text = edit->text();
        if (!text.isEmpty() && QFileInfo(text).isDir() && !text.endsWith(QLatin1Char('/'))
            && !text.endsWith(QDir::separator()))
            edit->setText(text + QLatin1Char('/'));
    }
    WriteRegistryString(QStringLiteral("ProjectRootFolder"), edtProjectRootFolder->text());
    // Each layout writes its own pair of values and leaves the other pair alone, so the two can be
    // used side by side without overwriting each other's projects.
    if (m_options.CurrentProjectSettings) {
        WriteRegistryString(QStringLiteral("CurrentProjectFile_single"), edtSourceBranch->text());
        WriteRegistryString(QStringLiteral("CurrentProjectFile_multiple"),
                            edtCurrentProject->text());
    } else {
        WriteRegistryString(QStringLiteral("SourceBranchProjectFile"), edtSourceBranch->text());
        WriteRegistryString(QStringLiteral("TargetBranchProjectFile"), edtTargetBranch->text());
    }

    // All numbers are removed before the list is written again. Going from five entries to three
    // would otherwise leave the old values 3 and 4 to reappear at the next reading.
    for (int n = lastUsedProjectCount - 1; n >= 0; --n)
        foundation::DeleteRegistryValue(lastUsedName(n));
    const QString current = edtCurrentProject->text().trimmed();
    if (!current.isEmpty()) {
        // Compares without regard to letter case or outer blanks, so "C:/App/app.edp" is not added
        // when "c:/app/APP.edp" is listed.
        bool listed = false;
        for (int i = 0; i < lstLastUsedProjects->count() && !listed; ++i)
            listed = lstLastUsedProjects->item(i)->text().trimmed().compare(current,
                                                                            Qt::CaseInsensitive)
                == 0;
        if (!listed)
            lstLastUsedProjects->addItem(edtCurrentProject->text());
    }
    // The current-project window writes every listed project; a list grown past the numbers
    // read back loses its last entry at the next showing.
    const int written = m_options.CurrentProjectSettings
        ? lstLastUsedProjects->count()
        : qMin(lstLastUsedProjects->count(), lastUsedProjectCount);
    // The list position becomes the number, so a blank entry leaves a gap. That does no harm,
    // since prepareShow skips empty values.
    for (int i = 0; i < written; ++i) {
        const QString entry = lstLastUsedProjects->item(i)->text();
        if (!entry.trimmed().isEmpty())
            WriteRegistryString(lastUsedName(i), entry);
    }
    // Comes last, because it ends the modal loop and callers may read the registry as soon as
    // showModal returns.
    accept();
}

// Returns a reference to one of two static lists, built at first use and valid until the program
// ends. Both hold the same eight files; they differ in the place and caption of Progs.xml. The
// position in the list is also the row number in the window, so a new file brings its own row.
const QList<TCheckedSourceFile> &CheckedSourceFiles(const TSourceCheckOptions &aOptions)
{
    static const QList<TCheckedSourceFile> files = {
        { "Models.xml", "Models:" },      { "DataSources.xml", "Data Sources:" },
        { "Prg_1.xml", "Main Program:" }, { "Helps.xml", "Helps:" },
        { "Rights.xml", "Rights:" },      { "Menus.xml", "Menus:" },
        { "Comps.xml", "CRR:" },          { "Progs.xml", "Progs.xml:" },
    };
    static const QList<TCheckedSourceFile> currentProjectFiles = {
        { "Models.xml", "Models:" },      { "DataSources.xml", "Data Sources:" },
        { "Prg_1.xml", "Main Program:" }, { "Progs.xml", "Programs:" },
        { "Helps.xml", "Helps:" },        { "Rights.xml", "Rights:" },
        { "Menus.xml", "Menus:" },        { "Comps.xml", "CRR:" },
    };
    return aOptions.CurrentProjectLayout ? currentProjectFiles : files;
}

TVerifyProjectSsourceFiles_form::TVerifyProjectSsourceFiles_form(
    QWidget *aOwner, const TSourceCheckOptions &aOptions)
    : QDialog(aOwner)
    , m_options(aOptions)
{
    setWindowTitle(QStringLiteral("Verify access to Project's source files"));
    auto *layout = new QVBoxLayout(this);
    auto *head = new QGridLayout;
    lblProjectFile = new QLabel(this);
    lblSourceFolder = new QLabel(this);
    lblSourceFolderCaption
        = new QLabel(aOptions.CurrentProjectLayout ? QStringLiteral("Project Source folder:")
                                                   : QStringLiteral("Source folder:"),
                     this);
    head->addWidget(new QLabel(QStringLiteral("Project file:"), this), 0, 0);
    head->addWidget(lblProjectFile, 0, 1);
    head->addWidget(lblSourceFolderCaption, 1, 0);
    head->addWidget(lblSourceFolder, 1, 1);
    layout->addLayout(head);
    if (aOptions.CurrentProjectLayout) {
        lblSourceFilesHeading = new QLabel(QStringLiteral("Project source files:"), this);
        layout->addWidget(lblSourceFilesHeading);
    }

    const QList<TCheckedSourceFile> &checked = CheckedSourceFiles(m_options);
    auto *rows = new QGridLayout;
    // Rows are made from the same list and options that checkNextRows walks through, and the
    // labels are appended in that order. PathLabels.at(i) and StatusLabels.at(i) thus belong to
    // file i; changing the options after construction would break this match.
    for (int i = 0; i < checked.size(); ++i) {
        auto *path = new QLabel(this);
        auto *status = new QLabel(this);
        rows->addWidget(new QLabel(QLatin1String(checked.at(i).Caption), this), i, 0);
        rows->addWidget(path, i, 1);
        rows->addWidget(status, i, 2);
        PathLabels.append(path);
        StatusLabels.append(status);
    }
    // Gives spare width to the path column, as the paths are the longest texts.
    rows->setColumnStretch(1, 1);
    layout->addLayout(rows);

    auto *buttons = new QHBoxLayout;
    btnCheck = new QPushButton(QStringLiteral("Check access to source files"), this);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    buttons->addWidget(btnCheck);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    resize(620, sizeHint().height());

    CenterFormOnScreen(this);
    if (!FTranslated) {
        TranslateForm(this);
        FTranslated = true;
    }
    timerCheckSourceFilesAccess = new QTimer(this);
    timerCheckSourceFilesAccess->setObjectName(QStringLiteral("timerCheckSourceFilesAccess"));
    // Single shot, so one showing asks for at most one automatic check.
    timerCheckSourceFilesAccess->setSingleShot(true);
    timerCheckSourceFilesAccess->setInterval(100);
    // A window closed before the moment came asks for no check any more.
    connect(timerCheckSourceFilesAccess, &QTimer::timeout, this, [this] {
        if (isVisible())
            btnCheckClick();
    });
    connect(btnCheck, &QPushButton::clicked, this, [this] { btnCheckClick(); });
    // Close accepts whatever the check found, so the dialog's return code says nothing about the
    // files; the outcome is in fXMLFilesStatus.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

// Only stores the name. The labels and the source folder follow at the next prepareShow, so call
// this before showing the window.
void TVerifyProjectSsourceFiles_form::SetProjectFileName(const QString &aProjectFileName)
{
    FProjectFileName = aProjectFileName;
}

void TVerifyProjectSsourceFiles_form::prepareShow()
{
    lblProjectFile->clear();
    lblSourceFolder->clear();
    // Kind 1 is handled as a project file that names its source folder. Any other path is taken as
    // the source folder itself, and the project file label then stays empty.
    if (foundation::GetPathKind(FProjectFileName) == 1) {
        FProjectSourceFolder = model::ReadProjectFile(FProjectFileName).sourceFolder;
        lblProjectFile->setText(FProjectFileName);
    } else {
        FProjectSourceFolder = FProjectFileName;
    }
    lblSourceFolder->setText(FProjectSourceFolder);
    // The window is reused for several projects, so rows left from the previous one must go.
    for (QLabel *l : PathLabels)
        l->clear();
    for (QLabel *l : StatusLabels)
        l->clear();
    // Started before exec, but it can fire only once an event loop runs, by which time the window
    // is normally visible and the visibility test in the handler passes.
    if (m_options.CurrentProjectLayout)
        timerCheckSourceFilesAccess->start();
}

int TVerifyProjectSsourceFiles_form::showModal()
{
    prepareShow();
    return exec();
}

// Override cursors form a stack in QApplication, so each one set must be taken off once. A
// finished check has already done so, which is why this depends on CheckRunning.
TVerifyProjectSsourceFiles_form::~TVerifyProjectSsourceFiles_form()
{
    // A check cut short by the window's end gives the cursor back.
    if (CheckRunning())
        QApplication::restoreOverrideCursor();
}

void TVerifyProjectSsourceFiles_form::btnCheckClick()
{
    // A second start would put another wait cursor on the stack and send the row counter back to 0
    // while a timer for the first check is still pending.
    if (CheckRunning())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Reset at the start, so a check that has not reached its end reads as failed rather than
    // showing an earlier success.
    fXMLFilesStatus = false;
    FAllFound = true;
    for (QLabel *l : PathLabels)
        l->clear();
    for (QLabel *l : StatusLabels)
        l->clear();
    // Moving the counter from -1 to 0 is what makes CheckRunning true, so it has to happen before
    // the first row is tested.
    FCheckRow = 0;
    checkNextRows();
}

// Tests one row per call while a pause is set, and all rows in one call when the pause is 0. With
// eight rows and 100 ms, row 0 is tested at once, row 7 after about 700 ms, and the closing lines
// run after about 800 ms, since a pause follows the last row too.
void TVerifyProjectSsourceFiles_form::checkNextRows()
{
    QString folder = FProjectSourceFolder;
    // An empty folder gets no slash, as "/Models.xml" would point at the root of the drive. The
    // rows then show bare file names and all count as missing.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))
        && !folder.endsWith(QDir::separator()))
        folder += QLatin1Char('/');
    const QList<TCheckedSourceFile> &checked = CheckedSourceFiles(m_options);
    while (FCheckRow < checked.size()) {
        // The counter moves on before the row is tested, so the call made by the timer continues
        // with the next row.
        const int i = FCheckRow++;
        const QString path = folder + QLatin1String(checked.at(i).FileName);
        PathLabels.at(i)->setText(path);
        PathLabels.at(i)->setToolTip(path);
        // A failed test counts as a missing file. Exports made on Windows do not keep one
        // spelling of a name, so the letter case does not count.
        const bool found = !FProjectSourceFolder.isEmpty()
            && (QFileInfo(path).isFile()
                || !QDir(folder)
                        .entryList({ QLatin1String(checked.at(i).FileName) }, QDir::Files)
                        .isEmpty());
        // One missing file keeps this false for the rest of the check, yet the remaining rows are
        // still tested so that the user sees each result.
        FAllFound = FAllFound && found;
        StatusLabels.at(i)->setText(
            TranslatePhrase(found ? QStringLiteral("OK") : QStringLiteral("MISSING")));
        setLabelColor(StatusLabels.at(i), found ? "#008000" : "red");
        // Paints the path at once instead of waiting for the event loop, which matters when the
        // pause is 0 and the loop does not return between rows.
        PathLabels.at(i)->repaint();
        // The pause lets the user follow the rows; it waits on a timer, never in a sleep, so
        // the window keeps painting and answering meanwhile.
        if (RowDelayMilliseconds > 0) {
            // With this window as context, the pending call is dropped if the window is destroyed
            // during the pause.
            QTimer::singleShot(RowDelayMilliseconds, this, [this] { checkNextRows(); });
            return;
        }
    }
    // The result is published before the counter returns to -1, so whoever sees CheckRunning turn
    // false finds the final value. Restoring the cursor here matches the one set in btnCheckClick.
    fXMLFilesStatus = FAllFound;
    FCheckRow = -1;
    QApplication::restoreOverrideCursor();
}

} // namespace views::ui
