// The options page: the user's settings of the merge program, each control bound to its value of
// the settings table through the options record, which the table loads at start and writes back
// when the main window closes. "Save" stores a few values at once and shows the file headers anew.
#pragma once

#include "merge_app/merge_settings.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace foundation {
struct MergeOptions;
}

namespace merge_app::ui {

// The main window's controls that show the branch projects beside the panes.
struct TBranchProjectDisplay
{
    QWidget *pnlNotifyProjectSourceNotSet = nullptr;
    QWidget *pnlProjectSourcePaths = nullptr;
    QLabel *lblSourceBranchProjectName = nullptr;
    QLabel *lblTargetBranchProjectName = nullptr;
};

class TOptionsPage : public QWidget
{
public:
    // The page keeps aOptions in step with its controls; aOptions outlives the page.
    explicit TOptionsPage(foundation::MergeOptions &aOptions, QWidget *aParent = nullptr);

    // Shows the options record's values in the controls (after the settings were loaded).
    void LoadFromOptions();

    void btnSaveSettingsClick();
    void btnCloseSettingsClick();
    // "Change" beside either branch: the project-information window, then both edits anew.
    void ChangeBranchProjectClick();
    // "..." beside the Magic.ini edit.
    void AdvGlowButton5Click();
    void SpeedButton4Click();

    foundation::MergeOptions &options() const { return m_options; }

    // Hooks set by the main window; tests set them to read what happened.
    // Shows the file headers of every pane with the current options; by default every file
    // header group of the program.
    std::function<void()> ShowFileHeaders;
    // Back to the merge page remembered when the page was opened ("Close").
    std::function<void()> RestoreMergeTab;
    // "Save": shows the remembered main page again with the "Merge" ribbon tab, when a page
    // was remembered.
    std::function<void()> RestoreRememberedMainPage;
    // The project-information window, shown modally; it stores the branch project files.
    std::function<void()> ShowProjectInformation;
    std::function<void(const QString &aTopic)> OpenHelp;
    // "Synchronize moves between projects" changed: whether a row chosen in one pane is chosen
    // in the other panes of its section too.
    std::function<void(bool aOn)> SynchronizeMovesChanged;
    // The main window's branch-project controls and the run's branch projects; without a
    // display (no main window) the branch-project refresh does nothing.
    TBranchProjectDisplay BranchDisplay;
    const TMergeSettings *MergeSettings = nullptr;

    QLabel *lblTitle = nullptr;
    QToolButton *SpeedButton4 = nullptr;
    QCheckBox *cbLoadSupportingFiles = nullptr;
    QCheckBox *cbSynchronizeMoves = nullptr;
    QLineEdit *edtCMDSourceFolder = nullptr;
    QPushButton *SCButton15 = nullptr;
    QLineEdit *edtCMDBranchFolder = nullptr;
    QPushButton *AdvGlowButton3 = nullptr;
    QLineEdit *edtINIFileName = nullptr;
    QPushButton *AdvGlowButton5 = nullptr;
    QCheckBox *chkShowSourceFileNames = nullptr;
    QCheckBox *chkShowSourceFileNameLabels = nullptr;
    QCheckBox *chkShowBranchProjectPathsOnMainScreen = nullptr;
    QCheckBox *chkNotifyOnMissingProjectSource = nullptr;
    QCheckBox *chkNotifyOnDifferentSourceVersions = nullptr;
    QCheckBox *chkAddSourceFilesToErrorReport = nullptr;
    QPushButton *btnCloseSettings = nullptr;
    QPushButton *btnSaveSettings = nullptr;

    // Bound and kept, but never shown by the merge program.
    QCheckBox *cbRunExternalTool = nullptr;
    QLineEdit *edtExternalToolCommand = nullptr;
    QLineEdit *edtExternalToolParameters = nullptr;
    QCheckBox *cbShowLastUpdateDateAndTime = nullptr;
    QCheckBox *cbMarkChangedIfLastUpdateHasChanged = nullptr;
    QRadioButton *rbCompareUsedExpressionsByISN = nullptr;
    QLineEdit *MergeFilesDestinationFolder = nullptr;

private:
    void bind();

    foundation::MergeOptions &m_options;
};

// "Save": the message about the next run, the file headers anew, the values stored at once,
// the remembered main page, the branch projects anew.
void SaveOptionsPage(TOptionsPage &aPage);

// Refreshes the branch-project display of the main window from the settings and the run's
// branch projects; nothing without the main window's display.
void RestoreBranchProjectFiles(TOptionsPage &aPage);

} // namespace merge_app::ui
