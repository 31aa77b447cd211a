/*
 * Builds the settings page in code and keeps its controls, the options record and the registry in
 * step. The constructor creates the controls, wires the buttons, binds the check boxes, the radio
 * button and the line edits to the record by object name, and then loads the record's values into
 * them. From then on an edit goes from the control's signal straight into the record, while saving
 * writes a handful of values to the registry under their own keys. Work that belongs to the main
 * window goes through optional hooks, tested before they are called, and its branch-project
 * controls are reached through pointers that may be null.
 */
#include "merge_app/ui/options_page.h"

#include "foundation/merge_options.h"
#include "foundation/messages.h"
#include "foundation/registry.h"
#include "foundation/text_helpers.h"
#include "foundation/ui/file_dialogs.h"
#include "foundation/user_messages.h"
#include "merge_app/ui/window_helpers.h"
#include "merge_views/ui/file_header_group.h"
#include "views/ui/first_run.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace merge_app::ui {

namespace {

// Names the control and hands it back, so that creating, naming and assigning fit in one
// statement. The name is also the key under which bind() and LoadFromOptions() find the control's
// value in the options record, so a changed name no longer reaches the value stored under the old
// one.
template<class T> T *named(T *aControl, const char *aName)
{
    aControl->setObjectName(QLatin1String(aName));
    return aControl;
}

} // namespace

// A control that holds a setting must be created and named before bind() runs near the end,
// because bind() connects only the children that exist at that moment.
TOptionsPage::TOptionsPage(foundation::MergeOptions &aOptions, QWidget *aParent)
    : QWidget(aParent)
    , m_options(aOptions)
{
    setObjectName(QStringLiteral("LayoutTab"));
    auto *page = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    lblTitle = named(new QLabel(QStringLiteral("Settings"), this), "lblTitle");
    SpeedButton4 = named(new QToolButton(this), "SpeedButton4");
    SpeedButton4->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    SpeedButton4->setToolTip(QStringLiteral("Help"));
    top->addWidget(lblTitle);
    top->addStretch(1);
    top->addWidget(SpeedButton4);
    page->addLayout(top);

    cbLoadSupportingFiles
        = named(new QCheckBox(QStringLiteral("Load supporting XML files when comparing for correct "
                                             "reference of all objects"),
                              this),
                "cbLoadSupportingFiles");
    page->addWidget(cbLoadSupportingFiles);

    auto *paths = new QGridLayout;
    auto addPathRow
        = [&](int aRow, const QString &aCaption, QLineEdit *aEdit, QPushButton *aButton) {
              paths->addWidget(new QLabel(aCaption, this), aRow, 0);
              paths->addWidget(aEdit, aRow, 1);
              paths->addWidget(aButton, aRow, 2);
          };
    edtCMDSourceFolder = named(new QLineEdit(this), "edtCMDSourceFolder");
    // The user cannot type into the two branch edits; their text is read from the registry after
    // the project-information window has run. setText() still works on a read-only edit and still
    // emits textChanged, so the record follows it.
    edtCMDSourceFolder->setReadOnly(true);
    SCButton15 = named(new QPushButton(QStringLiteral("Change"), this), "SCButton15");
    edtCMDBranchFolder = named(new QLineEdit(this), "edtCMDBranchFolder");
    edtCMDBranchFolder->setReadOnly(true);
    AdvGlowButton3 = named(new QPushButton(QStringLiteral("Change"), this), "AdvGlowButton3");
    edtINIFileName = named(new QLineEdit(this), "edtINIFileName");
    AdvGlowButton5 = named(new QPushButton(QStringLiteral("..."), this), "AdvGlowButton5");
    addPathRow(0, QStringLiteral("Source branch:"), edtCMDSourceFolder, SCButton15);
    addPathRow(1, QStringLiteral("Target branch:"), edtCMDBranchFolder, AdvGlowButton3);
    addPathRow(2, QStringLiteral("Magic .INI file:"), edtINIFileName, AdvGlowButton5);
    // The edits in the middle column take all spare width; captions and buttons keep their own
    // size.
    paths->setColumnStretch(1, 1);
    page->addLayout(paths);

    // Each call appends its box to the page at once, so the order of the calls below is the order
    // on the screen.
    auto check = [this, page](const char *aName, const char *aCaption) {
        auto *c = named(new QCheckBox(QString::fromUtf8(aCaption), this), aName);
        page->addWidget(c);
        return c;
    };
    chkShowSourceFileNames = check("chkShowSourceFileNames", "Show Source filenames");
    chkShowSourceFileNameLabels
        = check("chkShowSourceFileNameLabels",
                "Show Source filename labels ( set Merge arguments as: %1 %2 %3 %4 %6 %7 %8 %9 )");
    chkShowBranchProjectPathsOnMainScreen = check("chkShowBranchProjectPathsOnMainScreen",
                                                  "Show Branch Project paths on Main screen");
    chkNotifyOnMissingProjectSource
        = check("chkNotifyOnMissingProjectSource", "Notify on Project source not set");
    chkNotifyOnDifferentSourceVersions = check("chkNotifyOnDifferentSourceVersions",
                                               "Notify on merging different source versions");
    chkAddSourceFilesToErrorReport
        = check("chkAddSourceFilesToErrorReport", "Add source xml files to error report");
    // Not kept in the settings: every run starts with the rows moving together.
    cbSynchronizeMoves = check("cbSynchronizeMoves", "Synchronize moves between projects");
    cbSynchronizeMoves->setToolTip(
        QStringLiteral("Syncronize scrolling and selecting moves between "
                       "compared objects - press F1 for more details"));
    // Checked before the connection below is made, so the starting state is not reported through
    // the hook. Whoever sets the hook has to begin with the moves synchronized.
    cbSynchronizeMoves->setChecked(true);
    // The hook is looked up at each toggle, not now, so it can be set or replaced after the page
    // is built.
    connect(cbSynchronizeMoves, &QCheckBox::toggled, this, [this](bool aOn) {
        if (SynchronizeMovesChanged)
            SynchronizeMovesChanged(aOn);
    });

    // Kept for the settings that the start-up and the comparisons read; the merge program
    // offers no way to change them.
    cbRunExternalTool = named(new QCheckBox(this), "cbRunExternalTool");
    edtExternalToolCommand = named(new QLineEdit(this), "edtExternalToolCommand");
    edtExternalToolParameters = named(new QLineEdit(this), "edtExternalToolParameters");
    cbShowLastUpdateDateAndTime = named(new QCheckBox(this), "cbShowLastUpdateDateAndTime");
    cbMarkChangedIfLastUpdateHasChanged
        = named(new QCheckBox(this), "cbMarkChangedIfLastUpdateHasChanged");
    rbCompareUsedExpressionsByISN = named(new QRadioButton(this), "rbCompareUsedExpressionsByISN");
    // Alone in its group: it must be able to go off as the stored value says.
    rbCompareUsedExpressionsByISN->setAutoExclusive(false);
    MergeFilesDestinationFolder = named(new QLineEdit(this), "MergeFilesDestinationFolder");
    // These controls are in no layout, so without hide() they would appear on top of the others in
    // the page's corner. Being hidden does not stop findChildren() from finding them or their
    // signals from firing, so they take part in binding and loading like the visible ones.
    for (QWidget *hidden : std::initializer_list<QWidget *> {
             cbRunExternalTool, edtExternalToolCommand, edtExternalToolParameters,
             cbShowLastUpdateDateAndTime, cbMarkChangedIfLastUpdateHasChanged,
             rbCompareUsedExpressionsByISN, MergeFilesDestinationFolder })
        hidden->hide();

    page->addStretch(1);
    auto *buttons = new QHBoxLayout;
    btnCloseSettings = named(new QPushButton(QStringLiteral("Close"), this), "btnCloseSettings");
    btnSaveSettings = named(new QPushButton(QStringLiteral("Save"), this), "btnSaveSettings");
    buttons->addStretch(1);
    buttons->addWidget(btnCloseSettings);
    buttons->addWidget(btnSaveSettings);
    page->addLayout(buttons);

    connect(btnSaveSettings, &QPushButton::clicked, this, [this] { btnSaveSettingsClick(); });
    connect(btnCloseSettings, &QPushButton::clicked, this, [this] { btnCloseSettingsClick(); });
    connect(SCButton15, &QPushButton::clicked, this, [this] { ChangeBranchProjectClick(); });
    // Both "Change" buttons share one handler, which reads both branch files anew whichever button
    // was pressed.
    connect(AdvGlowButton3, &QPushButton::clicked, this, [this] { ChangeBranchProjectClick(); });
    connect(AdvGlowButton5, &QPushButton::clicked, this, [this] { AdvGlowButton5Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });

    // The default for a page whose owner sets no hook of its own. It holds a pointer to this page,
    // so a copy of it must not be called once the page is gone.
    ShowFileHeaders = [this] { merge_views::ui::ShowSourceFileNameLabels(m_options); };
    // Binding comes before loading, so a loaded value that changes a control passes through the
    // handlers and is written back to the record under the same name.
    bind();
    LoadFromOptions();
    TranslateForm(this);
    // The page's title stands out above the interface font that the translation gave it.
    QFont titleFont = lblTitle->font();
    // Relative to the font in use: a 9 point interface font gives a bold 15 point title.
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
}

// Finds the controls by type instead of listing them, so a new check box or line edit needs only
// an object name to be bound. Call it once for a page: a second call would connect every handler
// twice.
void TOptionsPage::bind()
{
    // Every control writes its value into the options record as it changes, so that the
    // settings table stores what the page shows.
    for (QAbstractButton *b : findChildren<QAbstractButton *>()) {
        // The push buttons and the help button hold no value and are passed over.
        if (!b->isCheckable())
            continue;
        const QString name = b->objectName();
        connect(b, &QAbstractButton::toggled, this,
                [this, name](bool on) { m_options.setChecked(name, on); });
    }
    for (QLineEdit *e : findChildren<QLineEdit *>()) {
        const QString name = e->objectName();
        // textChanged, unlike textEdited, also fires for text set by the program. The branch files
        // read from the registry and the file picked in the dialog reach the record only because
        // of this.
        connect(e, &QLineEdit::textChanged, this,
                [this, name](const QString &text) { m_options.setControlText(name, text); });
    }
}

// A control that the record has no entry for keeps the state it already has. The method can be
// called again at any time to show the record anew.
void TOptionsPage::LoadFromOptions()
{
    for (QAbstractButton *b : findChildren<QAbstractButton *>()) {
        if (b->isCheckable() && m_options.hasControl(b->objectName()))
            b->setChecked(m_options.isChecked(b->objectName()));
    }
    for (QLineEdit *e : findChildren<QLineEdit *>()) {
        if (m_options.hasControl(e->objectName()))
            e->setText(m_options.controlText(e->objectName()));
    }
}

void TOptionsPage::btnSaveSettingsClick()
{
    SaveOptionsPage(*this);
}

// Neither stores nor undoes anything: what the user changed is already in the options record by
// now.
void TOptionsPage::btnCloseSettingsClick()
{
    if (RestoreMergeTab)
        RestoreMergeTab();
}

// The hook, when set, takes the place of the page's own project window. Without a hook that window
// opens only if NoScreenToAnswer() is false, so that a run nobody attends does not wait in a modal
// window.
void TOptionsPage::ChangeBranchProjectClick()
{
    if (ShowProjectInformation) {
        ShowProjectInformation();
    } else if (!NoScreenToAnswer()) {
        views::ui::TDiffFirstRun_form form({}, this);
        form.showModal();
    }
    // Read again however the window was closed, even when none was opened, so the edits show what
    // is stored and not what was typed and dropped.
    edtCMDSourceFolder->setText(
        foundation::ReadRegistryString(QStringLiteral("SourceBranchProjectFile")));
    edtCMDBranchFolder->setText(
        foundation::ReadRegistryString(QStringLiteral("TargetBranchProjectFile")));
}

void TOptionsPage::AdvGlowButton5Click()
{
    // Starts in the program's folder, or beside the file already named.
    QString startFolder = QCoreApplication::applicationDirPath();
    QString fileName;
    const QString current = edtINIFileName->text();
    // With "C:/Magic/magic.ini" in the edit, the dialog starts in "C:/Magic" with "magic.ini" as
    // the file name. A relative name is resolved against the current working directory.
    if (!current.isEmpty()) {
        const QFileInfo info(current);
        startFolder = info.absolutePath();
        fileName = info.fileName();
    }
    foundation::ui::FileDialogRequest request;
    request.StartFolder = startFolder;
    request.FileName = fileName;
    request.DefaultExt = QStringLiteral("*.*");
    const QString chosen = foundation::ui::RunFileDialog(this, request);
    // An empty answer means that no file was chosen, and the edit keeps its text. Otherwise
    // setText() also puts the path into the options record through the handler from bind().
    if (!chosen.isEmpty())
        edtINIFileName->setText(QFileInfo(chosen).absoluteFilePath());
}

void TOptionsPage::SpeedButton4Click()
{
    if (OpenHelp)
        OpenHelp(QStringLiteral("Settings2"));
}

// Reads the values from the controls and not from the options record. Only the keys named here are
// written at once; a new setting that must be in the registry right after "Save" has to be added
// here as well as to the page.
void SaveOptionsPage(TOptionsPage &aPage)
{
    foundation::ShowMessageOrConsole(
        foundation::UserMessages().Some_changes_will_take_effect_at_next_run_of_Veltrane, true);
    if (aPage.ShowFileHeaders)
        aPage.ShowFileHeaders();
    // The registry keys differ from the controls' object names, so each pair is spelled out:
    // cbShowLastUpdateDateAndTime, for one, is stored as SHOWLASTUPDATE.
    const struct
    {
        const char *name;
        bool on;
    } flags[] = {
        { "SHOWLASTUPDATE", aPage.cbShowLastUpdateDateAndTime->isChecked() },
        { "COMPARELASTUPDATE", aPage.cbMarkChangedIfLastUpdateHasChanged->isChecked() },
        { "EXPRESSIONSBYISN", aPage.rbCompareUsedExpressionsByISN->isChecked() },
        { "LoadSupportingFiles", aPage.cbLoadSupportingFiles->isChecked() },
        { "AddSourceFilesToErrorReport", aPage.chkAddSourceFilesToErrorReport->isChecked() },
        { "RunExternalTool", aPage.cbRunExternalTool->isChecked() },
    };
    for (const auto &f : flags)
        foundation::WriteRegistryString(QLatin1String(f.name), foundation::BoolTo10(f.on));
    foundation::WriteRegistryString(QStringLiteral("ExternalToolCommand"),
                                    aPage.edtExternalToolCommand->text());
    foundation::WriteRegistryString(QStringLiteral("ExternalToolParameters"),
                                    aPage.edtExternalToolParameters->text());
    if (aPage.RestoreRememberedMainPage)
        aPage.RestoreRememberedMainPage();
    RestoreBranchProjectFiles(aPage);
}

// Both panels must be given or nothing is refreshed, not even the page's own edits. The two name
// labels are optional and are tested one by one further down.
void RestoreBranchProjectFiles(TOptionsPage &aPage)
{
    const TBranchProjectDisplay &d = aPage.BranchDisplay;
    if (d.pnlNotifyProjectSourceNotSet == nullptr || d.pnlProjectSourcePaths == nullptr)
        return;
    // With the box checked, the notice shows exactly when the branch supporting files are not
    // enabled. With the box unchecked, the panel's visibility is not touched here.
    if (aPage.chkNotifyOnMissingProjectSource->isChecked())
        d.pnlNotifyProjectSourceNotSet->setVisible(!foundation::IsBranchSupportingFilesEnabled());
    aPage.edtCMDSourceFolder->setText(
        foundation::ReadRegistryString(QStringLiteral("SourceBranchProjectFile")));
    aPage.edtCMDBranchFolder->setText(
        foundation::ReadRegistryString(QStringLiteral("TargetBranchProjectFile")));
    // Hidden first and shown again only at the end, so the early return leaves the panel hidden
    // and its labels are filled while it is out of sight.
    d.pnlProjectSourcePaths->hide();
    if (!aPage.chkShowBranchProjectPathsOnMainScreen->isChecked())
        return;
    if (aPage.MergeSettings != nullptr) {
        const TMergeSettings &s = *aPage.MergeSettings;
        // The path decides whether the label is written, but the text comes from the file and the
        // name: "Source.edp" and "Orders" give "Source.edp -- Orders". With an empty path the
        // label keeps its earlier text.
        if (!s.SourceBranchProjectPath.isEmpty() && d.lblSourceBranchProjectName != nullptr)
            d.lblSourceBranchProjectName->setText(s.SourceBranchProjectFile + QStringLiteral(" -- ")
                                                  + s.SourceBranchProjectName);
        if (!s.TargetBranchProjectPath.isEmpty() && d.lblTargetBranchProjectName != nullptr)
            d.lblTargetBranchProjectName->setText(s.TargetBranchProjectFile + QStringLiteral(" -- ")
                                                  + s.TargetBranchProjectName);
    }
    // Reached without merge settings too; the panel then appears with the labels as they were.
    d.pnlProjectSourcePaths->show();
}

} // namespace merge_app::ui
