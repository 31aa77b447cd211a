// The compare program's main window. Started without files it opens on the project-selection
// page, where "Load && Compare  >>" loads and compares two projects (or shows one project on
// both sides) with progress, a cancel and the status window; after a command-line comparison it
// opens on the page of the files' kind. Its pages carry no tabs: the ribbon's buttons switch
// them, and one page-show handler brings the ribbon and the labels in line with the page shown.
// Every repository page has a top panel for its pair of item trees and a bottom panel for the
// details; the window says when a comparison is shown and when it was cleared, so that the
// trees are filled or emptied.
#pragma once

#include "compare_app/ui/compare_windows.h"
#include "compare_app/views/ui/tree_look.h"

#include "foundation/settings_table.h"
#include "records/record_enums.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolButton;

namespace compare_app::views::ui {
class RepositoryTrees;
}
namespace compare_app::files::ui {
class TMagicFilesFrames;
class TSupportingFilesView;
}
namespace views::ui {
class TAboutPage;
}

namespace compare_app::ui {

using compare_app::views::ui::ChangeColors;

// What GetRepositoryLayoutControls gives for a repository; all null for other numbers.
struct RepositoryLayoutControls
{
    QSplitter *Splitter = nullptr;
    QWidget *BottomPanel = nullptr;
    QWidget *TopPanel = nullptr;
};

// One page of a compared repository.
struct RepositoryPage
{
    records::TRepository Repository = records::rpNone;
    QWidget *Tab = nullptr;
    QSplitter *Splitter = nullptr;
    QWidget *TopPanel = nullptr;
    QWidget *BottomPanel = nullptr;
    // "Changes: n" of the page.
    QLabel *ChangesLabel = nullptr;
    // The ribbon button that shows the page.
    QToolButton *Button = nullptr;
    // The folder icons of the two sides' files.
    QToolButton *LeftFolder = nullptr;
    QToolButton *RightFolder = nullptr;
};

// Mode and progress state of the window's loads.
struct MainWindowState
{
    bool SingleProjectMode = false;
    bool CompareOnDemand = false;
    bool ProgramsOnDemand = false;
    bool ProjectsLoaded = false;
    bool StopLoading = false;
    bool FirstProjectLoaded = false;
    bool SecondProjectLoaded = false;
    bool PairFromSelections = false;
    // The changes of the program or repository a command-line comparison shows; -1 when none
    // was shown. "cmp_result" reads it at close.
    int ShownProgramChanges = -1;
};

class TForm1 : public QMainWindow, private foundation::TRegBindings
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *aParent = nullptr);
    ~TForm1() override;

    // The defaults of the options, then the stored settings over them.
    void SetOnStartup();
    // Runs once, from the first showing: the command-line comparison when the start-up chose
    // one, else the project-selection page.
    void FormShow();

    // The load command of the project-selection page.
    void LoadCompareBtnClick();
    // "Clear && compare new projects".
    void ClearAndLoadNewMenuClick();
    // Drops every loaded and compared thing and makes the selection page usable again.
    void ClearLoadForNewImport();
    // A cancel button of the loads: the running load stops at its next step.
    void CancelLoadingClick();
    void ExitBtnClick();

    // Shows a page of MainPageControl and runs the page-show handler for it.
    void showPage(QWidget *aPage);
    void CommonTabShow(QWidget *aPage);
    QWidget *activePage() const;

    // The page, top panel and layout controls of a repository (rpModels to rpCRR, rpProgs,
    // rpProjProps); null for others.
    const RepositoryPage *repositoryPage(int aRepositoryNumber) const;
    QWidget *repositoryTopPanel(int aRepositoryNumber) const;
    RepositoryLayoutControls GetRepositoryLayoutControls(int aRepositoryNumber) const;
    // The change count of a repository's page, as the comparison counted it.
    static int repositoryChangeCount(records::TRepository aRepository);

    // The 18 folder icons of the repository pages, left and right of each in page order.
    QList<QToolButton *> GetFolderIconImages() const;
    // The repository of the page shown and whether its right side has the focus; false on
    // pages of no repository.
    bool GetFocusedRepositoryTree(records::TRepository &aRepository, int &aSide) const;

    // The exit code the window leaves when it closes (after "cmp_result").
    int closingExitCode() const;

    MainWindowState &state() { return m_state; }
    // The change colours the trees paint with (the trees' one view state).
    ChangeColors &colors();
    const ChangeColors &colors() const;
    // The pair of item trees of every repository page.
    compare_app::views::ui::RepositoryTrees &repositoryTrees() const { return *m_trees; }
    TDorvalinStatusForm *statusForm() const { return m_statusForm; }

    // Answer hooks: the window's modal windows are handed to AnswerModal when set. Tests watch
    // each step of a load through LoadProgressObserver (position and maximum of the running
    // load); clicking the cancel button there stops it.
    ModalAnswer AnswerModal;
    std::function<void(int aPosition, int aMaximum)> LoadProgressObserver;
    // Chooses a project file for the selection page: given the current text, gives the chosen
    // file or an empty text for a cancel. By default a file dialog.
    std::function<QString(const QString &aCurrent)> ChooseProjectFile;
    // Called when the splash window is to go; set by the program's entry.
    std::function<void()> CloseSplashWindow;
    // Called once the window has closed (ends the run's event loop).
    std::function<void()> Closed;
    bool isClosed() const { return m_closed; }

    // The ribbon.
    QTabWidget *dxRibbon1 = nullptr;
    QWidget *RepositoriesMenuTab = nullptr;
    QWidget *LayoutMenuTab = nullptr;
    QToolButton *LoadMenu = nullptr;
    QToolButton *ClearAndLoadNewMenu = nullptr;
    QToolButton *CompareModelsMenu = nullptr;
    QToolButton *CompareDataSourcesMenu = nullptr;
    QToolButton *CompareProgramsMenu = nullptr;
    QToolButton *CompareHelpsMenu = nullptr;
    QToolButton *CompareRightsMenu = nullptr;
    QToolButton *CompareMenusMenu = nullptr;
    QToolButton *CompareCRRMenu = nullptr;
    QToolButton *CompareSupportingXMLFilesMenu = nullptr;
    QToolButton *ExitBtn = nullptr;
    QToolButton *MenuSynchronizedScrolling = nullptr;
    QToolButton *menuColorScheme1 = nullptr;
    QToolButton *menuColorScheme2 = nullptr;
    QToolButton *menuColorScheme3 = nullptr;
    QToolButton *menuColorSchemeCustom = nullptr;
    QToolButton *menuColorsLegendBtn = nullptr;
    QToolButton *menubtnNoOppositeColor = nullptr;
    QToolButton *menubtnOppositeVerticalLines = nullptr;
    QToolButton *menubtnOppositeFullColor = nullptr;
    QToolButton *CompareByISNMenuBtn = nullptr;

    // The file names of the two compared projects, above the repository pages.
    QWidget *ProjectFilenamesPanel = nullptr;
    QLabel *Project1FilenameInfo = nullptr;
    QLabel *Project2FilenameInfo = nullptr;
    // The colours legend of the repository pages.
    QWidget *ColorsLegend_panel = nullptr;
    QLabel *panelColorLegend_Deleted = nullptr;
    QLabel *panelColorLegend_Added = nullptr;
    QLabel *panelColorLegend_Changed = nullptr;

    QStackedWidget *MainPageControl = nullptr;

    // The project-selection page.
    QWidget *ProjectsSettingsTab = nullptr;
    QRadioButton *rbCompare2Projects = nullptr;
    QRadioButton *rbCompareWithinSameProject = nullptr;
    QLineEdit *CompareProject1FileName = nullptr;
    QLineEdit *CompareProject2FileName = nullptr;
    QLineEdit *CompareSingleProjectFileName = nullptr;
    QToolButton *picSelectProjectFile1 = nullptr;
    QToolButton *picSelectProjectFile2 = nullptr;
    QToolButton *picSelectSingleProjectFile = nullptr;
    QWidget *CompareProject1Panel = nullptr;
    QWidget *CompareProject2Panel = nullptr;
    QRadioButton *rbLoadCompareImmediately = nullptr;
    QRadioButton *rbCompareOnDemand = nullptr;
    QRadioButton *rbLoadCompleteProjects = nullptr;
    QRadioButton *rbLoadRepositoriesOnly = nullptr;
    QPushButton *LoadCompareBtn = nullptr;
    QPushButton *btnCancelLoading = nullptr;
    QProgressBar *Progress = nullptr;
    QProgressBar *SCProgress1 = nullptr;
    QProgressBar *SCProgress2 = nullptr;

    // The comparison overview.
    QWidget *ComparisonOverviewTab = nullptr;
    QLabel *lblTotalChanges = nullptr;
    QLabel *lblModelsChangesNo = nullptr;
    QLabel *lblDataSourcesChangesNo = nullptr;
    QLabel *lblProgramsChangesNo = nullptr;
    QLabel *lblHelpsChangesNo = nullptr;
    QLabel *lblRightsChangesNo = nullptr;
    QLabel *lblMenusChangesNo = nullptr;
    QLabel *lblCRRChangesNo = nullptr;
    // The picture of each repository's count: the image of its pair for a count that is not
    // 0, the other for 0 (its number in the property "imageIndex").
    QLabel *imgModels = nullptr;
    QLabel *imgDataSources = nullptr;
    QLabel *imgPrograms = nullptr;
    QLabel *imgHelps = nullptr;
    QLabel *imgRights = nullptr;
    QLabel *imgMenus = nullptr;
    QLabel *imgCRR = nullptr;

    // The repository pages.
    QWidget *ModelsTab = nullptr;
    QWidget *DataSourcesTab = nullptr;
    QWidget *ProgramsTab = nullptr;
    QWidget *HelpsTab = nullptr;
    QWidget *RightsTab = nullptr;
    QWidget *MenusTab = nullptr;
    QWidget *CRRTab = nullptr;
    QWidget *ProgsTab = nullptr;
    QWidget *ProjPropsTab = nullptr;

    // The settings bound to the settings table.
    QWidget *LayoutTab = nullptr;
    QCheckBox *cbLoadSupportingFiles = nullptr;
    QCheckBox *cbShowLastUpdateDateAndTime = nullptr;
    QCheckBox *cbMarkChangedIfLastUpdateHasChanged = nullptr;
    QCheckBox *cbShow3rdAnd4thParameter = nullptr;
    QCheckBox *cbRunExternalTool = nullptr;
    QCheckBox *cbShowOnEveryRun = nullptr;
    QLineEdit *edtExternalToolCommand = nullptr;
    QLineEdit *edtExternalToolParameters = nullptr;
    QLineEdit *edtINIFileName = nullptr;
    QRadioButton *rbCompareByISN = nullptr;
    QRadioButton *rbCompareByContent = nullptr;

    // One-shot timer that centres the first change of a repository page shown.
    QTimer *timerCenterAChange = nullptr;

    // The pages beside the repository pages, and the commands that show them
    // (main_window_files.cpp): the INI, colour and font file comparisons on the pages of
    // TopPageControl with the "Magic files" ribbon tab and the start page's buttons; the
    // supporting-files page; the About page; "Report issues".
    QStackedWidget *TopPageControl = nullptr;
    QWidget *MainPage = nullptr;
    QWidget *MagicINITab = nullptr;
    QWidget *ColorsTab = nullptr;
    QWidget *FontsTab = nullptr;
    QWidget *MagicFilesTab = nullptr;
    QToolButton *menubtnMagicINIFiles = nullptr;
    QToolButton *menubtnMagicColorsFiles = nullptr;
    QToolButton *menubtnMagicFontFiles = nullptr;
    QToolButton *menubtnPrevSection = nullptr;
    QToolButton *menubtnNextSection = nullptr;
    QToolButton *menubtnShowAll = nullptr;
    QToolButton *menubtnShowDifferences = nullptr;
    QToolButton *menubtnShowSame = nullptr;
    QToolButton *menubtnPrevDifference = nullptr;
    QToolButton *menubtnNextDifference = nullptr;
    QToolButton *menubtnBoldKeys = nullptr;
    QToolButton *menubtnHideComments = nullptr;
    QToolButton *menubtnSortByKeys = nullptr;
    QPushButton *btnCompareINIFiles = nullptr;
    QPushButton *btnCompareColorFiles = nullptr;
    QPushButton *btnCompareFontFiles = nullptr;
    compare_app::files::ui::TMagicFilesFrames *MagicFilesFrameActions = nullptr;
    QWidget *SupportingFilesTab = nullptr;
    compare_app::files::ui::TSupportingFilesView *SupportingFilesView = nullptr;
    ::views::ui::TAboutPage *AboutTab = nullptr;
    QWidget *HelpMenuTab = nullptr;
    QToolButton *AboutMenu = nullptr;
    QToolButton *dxBarLargeButton39 = nullptr;
    void btnCompareINIFilesClick(QObject *aSender = nullptr);
    void btnCompareColorFilesClick(QObject *aSender = nullptr);
    void btnCompareFontFilesClick(QObject *aSender = nullptr);
    void PrepareMagicFilesView();
    void MakeSureMenuButtonStaysDown(QObject *aSender);
    void About1Click(QObject *aSender = nullptr);
    // Shows the "Reporting issues" window (through AnswerModal when set).
    void ReportIssuesClick();
    // "XML files": the programs-list, project-properties or supporting-files page by the kind
    // of the command line's files.
    void CompareSupportingXMLFilesMenuClick();
    // Compares two supporting XML files as text lines and shows them on SupportingFilesTab;
    // false when a file cannot be read.
    bool ShowSupportingFilesComparison(const QString &aLeftFile, const QString &aRightFile);
    // Where and in which colours the load bars stand for the project being loaded (0 the first
    // or single project, 1 the second).
    void placeLoadProgress(int aProject);

Q_SIGNALS:
    // A comparison filled the repository lists (a load of two projects or a command-line
    // comparison): the trees are to be filled from them.
    void comparisonShown();
    // The lists were emptied: the trees are to be emptied.
    void comparisonCleared();
    // The first change of the shown repository page is to be centred in its trees.
    void centerFirstChange(int aRepositoryNumber);

protected:
    void showEvent(QShowEvent *aEvent) override;
    void closeEvent(QCloseEvent *aEvent) override;

private:
    // TRegBindings over the window's controls by their names.
    bool hasControl(const QString &aControlName) const override;
    bool isChecked(const QString &aControlName) const override;
    void setChecked(const QString &aControlName, bool aChecked) override;
    QString controlText(const QString &aControlName) const override;
    void setControlText(const QString &aControlName, const QString &aText) override;
    int colorSetting(const QString &aColorName) const override;
    void setColorSetting(const QString &aColorName, int aValue) override;

    void createRibbon();
    void createSelectionPage();
    void createOverviewPage();
    void createRepositoryPages();
    void createLayoutPage();
    void createFilesPages();
    void openMagicFilesPage(int aKind, QWidget *aPage, QToolButton *aKindButton,
                            QObject *aSender);
    QWidget *newPage(const char *aName);
    void SetSelectedOptionView();
    void setModeButtonsEnabled(bool aEnabled);
    void EnableRepositoryButtons(bool aEnabled);
    void HideRepositoryDetailPanels();
    void ShowRepositoryMenuGroups(bool aShow);
    void showOverviewCounts();
    void applyLegendColors();
    void createRepositoryTrees();
    void applyTreeView();
    void pickProjectFile(QLineEdit *aEdit);
    bool validateSelection();
    bool loadComplete(const QString &aLeft, const QString &aRight);
    bool progressStep(int aPosition, int aMaximum);
    void showStatus(const QString &aText);
    void closeStatus();
    void startCommandLineComparison();
    void FormClose();
    void saveSettings();

    MainWindowState m_state;
    std::unique_ptr<compare_app::views::ui::RepositoryTrees> m_trees;
    std::vector<RepositoryPage> m_pages;
    TDorvalinStatusForm *m_statusForm = nullptr;
    QButtonGroup *m_projectMode = nullptr;
    bool m_onFirstShow = false;
    bool m_closed = false;
    // The exit code a command-line comparison left when the window was shown.
    int m_exitCode = 0;
};

// Shows the main window until it closes and gives the exit code the run ends with; runs the
// command-line comparison when the start-up chose one. aCloseSplash takes the splash down when
// the window shows.
int RunMainWindow(const std::function<void()> &aCloseSplash,
                  const std::function<void(TForm1 &)> &aShown = {});

} // namespace compare_app::ui
