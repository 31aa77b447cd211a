// The compare program's main window. Started without files it opens on the project-selection
// page, where "Load && Compare  >>" loads and compares two projects (or shows one project on
// both sides) with progress, a cancel and the status window; after a command-line comparison it
// opens on the page of the files' kind. Its pages carry no tabs: the ribbon's buttons switch
// them, and one page-show handler brings the ribbon and the labels in line with the page shown.
// Every repository page has a top panel for its pair of item trees and a bottom panel for the
// details; the window says when a comparison is shown and when it was cleared, so that the
// trees are filled or emptied.
#pragma once

#include "compare_app/app/file_comparison.h"
#include "compare_app/app/startup.h"
#include "compare_app/compare/compared_projects.h"
#include "compare_app/compare/program_details.h"
#include "compare_app/files/supporting_xml_lines.h"
#include "compare_app/ui/compare_windows.h"
#include "compare_app/views/ui/tree_look.h"

#include "foundation/compare_options.h"
#include "foundation/settings_table.h"
#include "records/record_enums.h"

#include <QMainWindow>
#include <QRect>
#include <QSet>

#include <functional>
#include <memory>
#include <vector>

class QAbstractScrollArea;
class QPlainTextEdit;
class QScrollArea;
class QAction;
class QMenu;
class QButtonGroup;
class QCheckBox;
class QHBoxLayout;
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
class ComparedTreePair;
class DataSourceDetailWindows;
class DetailPanePair;
class TFormViews_form;
class ProgramCodeView;
class RepositoryTrees;
} // namespace compare_app::views::ui
namespace platform {
class VirtualTree;
}
namespace compare_app::files::ui {
class TMagicFilesFrames;
class TSupportingFilesView;
} // namespace compare_app::files::ui
namespace views::ui {
class TAboutPage;
class TCustomColors_form;
} // namespace views::ui

namespace compare_app::ui {

using compare_app::views::ui::ChangeColors;
class TJumpTo_form;
class TSearchRepositories_form;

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
    // The two compared files' names of a command-line comparison: a panel per side with the
    // folder icon and the read-only name; hidden unless the comparison is of this page's kind.
    QWidget *FileNamePanelLeft = nullptr;
    QWidget *FileNamePanelRight = nullptr;
    QLineEdit *FileNameLeft = nullptr;
    QLineEdit *FileNameRight = nullptr;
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
    // A page of the window is up, so its line-detail panes exist: the line comparison may write
    // them from then until the next load, clear-all or new import.
    bool DetailPanesReady = false;
    // The changes of the program or repository a command-line comparison shows; -1 when none
    // was shown. "cmp_result" reads it at close.
    int ShownProgramChanges = -1;
};

// The detail panes under a repository page's trees and the pairs of trees in them, by section.
struct RepositoryDetailPanes
{
    records::TRepository Repository = records::rpNone;
    compare_app::views::ui::DetailPanePair *Panes = nullptr;
    std::vector<std::pair<QString, compare_app::views::ui::ComparedTreePair *>> Trees;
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
    int repositoryChangeCount(records::TRepository aRepository) const;

    // The 18 folder icons of the repository pages, left and right of each in page order.
    QList<QToolButton *> GetFolderIconImages() const;
    // The repository of the page shown and its tree the jump and search windows work on: the
    // right one when it has the focus, else the left one. Pages of no repository leave both as
    // they are.
    void GetFocusedRepositoryTree(int &aRepository, platform::VirtualTree *&aTree) const;

    // The exit code the window leaves when it closes (after "cmp_result").
    int closingExitCode() const;

    MainWindowState &state() { return m_state; }
    // What the comparison shown found. The window owns it and its trees and panes show it; a
    // load replaces it, the clear-all empties it. A command-line comparison is handed in before
    // the window shows.
    compare_app::compare::ComparedProjects &comparedProjects() { return m_projects; }
    const compare_app::compare::ComparedProjects &comparedProjects() const { return m_projects; }
    // The lines a command-line comparison of two supporting files found, handed in before the
    // window shows; the supporting-files page shows them.
    compare_app::files::SupportingFilesState &supportingFiles() { return m_supportingFiles; }
    // The program or task pair the programs page shows in its code view.
    compare_app::compare::ProgramDetailState &programDetails() { return m_programDetails; }
    const compare_app::compare::ProgramDetailState &programDetails() const
    {
        return m_programDetails;
    }
    // The look every tree, detail and form window of this window paints in: the window owns it,
    // keeps it in step with its ribbon and settings, and hands it to the views it makes.
    compare_app::views::ui::TreeViewState &treeLook() { return m_look; }
    const compare_app::views::ui::TreeViewState &treeLook() const { return m_look; }
    // The change colours the trees paint with (the look's).
    ChangeColors &colors() { return m_look.colors; }
    const ChangeColors &colors() const { return m_look.colors; }
    // The pair of item trees of every repository page.
    compare_app::views::ui::RepositoryTrees &repositoryTrees() const { return *m_trees; }
    TDorvalinStatusForm *statusForm() const { return m_statusForm; }

    // Answer hooks: the window's modal windows are handed to AnswerModal when set. Tests watch
    // each step of a load through LoadProgressObserver (position and maximum of the running
    // load); clicking the cancel button there stops it.
    ModalAnswer AnswerModal;
    // The same for the detail windows a double-click opens (the column and form comparisons).
    ModalAnswer AnswerDetailWindow;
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
    // "Control": the debugging window of the shown task's lines; shown in debug mode only.
    QToolButton *menuDebugMode = nullptr;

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

    // Detail panes of the repository pages (main_window_details.cpp). A chosen row of a page's
    // trees shows the pair's details under them: both sides filled and compared, the sections
    // laid out, or a short text where a side has no item or nothing changed.
    compare_app::views::ui::DetailPanePair *detailPanes(int aRepositoryNumber) const;
    // The pair of trees of a section of a page's details ("PROPERTIES", "ARGUMENTS",
    // "COLUMNS", ...); null when the page has no such section.
    compare_app::views::ui::ComparedTreePair *detailTrees(int aRepositoryNumber,
                                                          const QString &aSection) const;
    // Shows the details of row aRow of a side's item tree of a repository (models to
    // components) and of the row facing it.
    void ShowSelectedRepositoryDetails(int aRepository, int aSide, int aRow);
    // The repository's details emptied and its panes back to their empty texts.
    void ClearRepositoryDetails(int aRepositoryNumber);
    void ShowSelectBothSidesHint();
    // "Align lines": the two sides' sections are levelled.
    QCheckBox *cbALignLines = nullptr;
    // Set while a display routine rearranges the panes.
    bool DetailsBusy = false;
    // ---- The programs page (main_window_programs.cpp): the code view under the programs
    // trees and the routines that open a program or task in it.
    compare_app::views::ui::ProgramCodeView *ProgramCodeView = nullptr;
    // Shows the program or task of row aRow of the programs lists on both sides (the rows
    // chosen in each tree when pairing from selections), compared when both sides have one.
    void ShowSelectedProgramDetails(int aSide, int aRow);
    // Opens, in both programs trees, the first row marked on the left and the first marked on
    // the right.
    void ExpandFirstChangedProgram();
    // The overview labels of the programs page back to 0, and nothing shown.
    void ReSetProgramsCompareInfo();
    // "Changes: n" of the programs page; while programs are compared on selection, n counts
    // the programs found changed so far, followed by how to compare the others.
    void ShowProgramChangesCount();
    // In place of the program panes, the texts of a pair with nothing to compare: an item on
    // one side only, or two that do not differ.
    void showProgramPairTexts(int aLeftRow, int aRightRow, int aChanges);
    void createProgramsPage();
    // Declared before every view that reads it, so that it outlives them.
    compare_app::views::ui::TreeViewState m_look;
    // The column, index, foreign-key and relationship windows a double-click on the data-source
    // details opens, and the form comparison a double-click on a form row opens.
    std::unique_ptr<compare_app::views::ui::DataSourceDetailWindows> m_dataSourceWindows;
    compare_app::views::ui::TFormViews_form *m_formWindow = nullptr;
    // ---- Change navigation, view commands, jump and search, settings pane ----------------
    // (bodies in main_window_navigation.cpp and settings_pane.cpp)
    // The item whose details were shown last, which an option change shows again; repository
    // 0 when none. The programs page records its rows here.
    struct TLastSelectedItem
    {
        int Repository = 0;
        int Side = 0;
        platform::VirtualTree *Tree = nullptr;
        int Row = -1;
    };
    TLastSelectedItem LastSelectedItem;
    // The repository (TRepository number) of the page shown: models 1 to components 7,
    // programs list 8, project properties 10; 0 on any other page.
    int GetActiveRepositoryTab() const;
    // Selects the previous or next changed row of a repository's left tree.
    void GotoRepositoryChange(int aRepository, bool aForward);
    // Chooses a row of one of a repository page's trees as a press on it would (the moves, the
    // jump and the search use it): its details are shown, on the first choice of a page too.
    void ChooseRepositoryRow(int aRepository, platform::VirtualTree *aTree, int aRow);
    // Rebuilds the detail change list of a tab's kind (0 models to 6 components) from its
    // panes, found by their object names; the detail panes call it once they are filled.
    void BuildDetailChangeRecords(int aKind);
    void GotoDetailChange(bool aForward);
    void UpdateDetailChangeButtons(int aPosition);
    void UpdateChangeButtonsForTree(platform::VirtualTree *aTree);
    // Brings a detail row's bottom to the middle of its side's scroll box (the tree lies in the
    // box) and lets the other side's box follow.
    void CenterNodeInScrollBox(int aRow, platform::VirtualTree *aTree, QScrollArea *aScrollBox);
    // Scrolls a box so that a rectangle of its visible area (a row at or below its top edge
    // and at or right of its left edge) has its bottom in the middle and its left edge in
    // sight, and lets the other side's box follow.
    void CenterRectInScrollBox(QRect aRect, QScrollArea *aScrollBox);
    // Scrolls the first change of a repository's left list into the middle of the tree.
    void CenterTreeOnFirstChange(platform::VirtualTree *aTree, int aRepository);
    // A detail pane's changed rows where the pane is no compared tree (the code view, for
    // one): the panes' owners may answer here; by default no rows.
    std::function<std::vector<int>(const QString &aPaneName)> DetailPaneChangedRows;
    // Shows a program's details again (side, row, re-layout); the programs page sets it to
    // ShowSelectedProgramDetails.
    std::function<void(int aSide, int aRow, bool aRelayout)> RecallProgramDetails;
    // What resetting the program view does beyond dropping the change lists and hiding the
    // program details; the programs page sets it to ReSetProgramsCompareInfo.
    std::function<void()> ResetProgramsCompareInfo;

    void menuChangesOnlyClick();
    void CompareByISNMenuBtnClick();
    void menubtnExpandAllClick();
    void menubtnCollapseAllClick();
    void menuExpandDetailsClick();
    void RememberExpandDetailsState();
    // The repository buttons but "CRR" set "Expand details" to the shown page's remembered
    // state; other ways to a page (the overview pictures, "CRR", moves between changes) leave
    // the button as it was.
    void RestoreExpandDetailsState();
    void ExpandDetails();
    void menuSettingsClick();
    void menuColorsLegendBtnClick();
    // "Custom": the colours window, shown without waiting for it; its "Apply" recolours every
    // tree and the legend.
    void menuColorSchemeCustomClick();
    ::views::ui::TCustomColors_form *customColorsWindow() const { return m_customColors; }
    // The window's keys: F11, Ctrl+F2, Ctrl+J, Ctrl+F, Ctrl+L and Ctrl+N (exactly Ctrl).
    // aFromRibbon: F11 from "Expand details", whose button is already toggled.
    void FormKeyDown(int aKey, Qt::KeyboardModifiers aShift, bool aFromRibbon = false);
    void RecallLastClickedTV();
    // Gives the partner of a detail scroll box ("…LeftScrollBox" / "…RightScrollBox") the
    // sender's positions while "Synchronized scrolling" and "Synchronize moves between
    // projects" are on. Each page's boxes are hooked up when the page is first shown.
    void SyncScroll(QAbstractScrollArea *aSender);
    // Connects the detail scroll boxes of a page to SyncScroll, each once.
    void HookDetailScrollBoxes(QWidget *aPage);
    TJumpTo_form *jumpWindow() const { return m_jumpTo; }
    TSearchRepositories_form *searchWindow() const { return m_search; }

    bool ChangesOnly = false;
    QSet<int> ExpandedDetailsPages;
    QToolButton *menuChangesOnly = nullptr;
    QToolButton *menuPrevRepChangeBtn = nullptr;
    QToolButton *menuNextRepChangeBtn = nullptr;
    QToolButton *menuPrevChangeBtn = nullptr;
    QToolButton *menuNextChangeBtn = nullptr;
    QToolButton *menubtnExpandAll = nullptr;
    QToolButton *menubtnCollapseAll = nullptr;
    QToolButton *dxBarButton1 = nullptr;
    QToolButton *menuJumpTo = nullptr;
    QToolButton *menuExpandDetails = nullptr;
    QToolButton *menuSettings = nullptr;
    // The debugging tab (Ctrl+F2) and its page.
    QWidget *DebugMenuTab = nullptr;
    QToolButton *dxBarLargeButton25 = nullptr;
    QToolButton *dxBarLargeButton63 = nullptr;
    QToolButton *dxBarLargeButton281 = nullptr;
    QWidget *DebugTab = nullptr;
    QPlainTextEdit *DebugMemo = nullptr;
    QPushButton *SCButton14 = nullptr; // "Copy to Clipboard"
    // Where "Save snapshot" writes snapshot.txt: the program's folder unless set.
    QString SnapshotFolder;
    void SaveSnapshotClick();
    void DebugInfoClick();
    // The debug page's text to the clipboard, to pass on with a report.
    void SCButton14Click();
    // Opens the debugging window "MemoForm" over the shown details (through AnswerModal).
    void menuDebugModeClick();
    // The pop-up menu of the two programs trees: its one item names the chosen program's
    // source file and opens its folder.
    void PopupMenu1Popup(platform::VirtualTree *aTree);
    // The item's command: an existing recorded file is shown in its folder, through
    // LocateFileInFolder when set (tests), else the desktop's file manager; a failure to open it
    // is ignored.
    void Caption1Click();
    std::function<void(const QString &aFile)> LocateFileInFolder;
    QMenu *PopupMenu1 = nullptr;
    QAction *LocateProgramFileItem = nullptr;
    int FSelectedProgramID = 0;
    int FSelectedProjectID = 0;
    int FSelectedProgramISN = 0;
    QString FSelectedProgramFile;
    // The two SQL command trees of a program's details: each shown tree of two rows or more
    // as high as its rows from the second on plus 300 pixels, then the lower one as high as
    // the higher.
    void EqualizeSQLCommandTreeHeights();
    // The "Lines" group (expand all, collapse all).
    QWidget *dxBarManager1Bar5 = nullptr;
    // The Repositories tab's groups after the repository commands: "View" (changes only),
    // "Rep. change", "Change", "Lines" and "View" (search, jump, expand details, scrolling);
    // shown with the repository pages.
    QList<QWidget *> RepositoryMenuGroups;
    // The ribbon of a command-line comparison: "View changes" with the buttons of the compared
    // kinds only, no loading, settings or expanding of details.
    void SetupCommandLineViewRibbon(const compare_app::app::CompareKindFlags &aKinds);
    void ShowRepositoryCompareButtons(bool aVisible);
    void ShowComparedRepositoryKind(int aKind, bool aCompared);
    // The repository buttons a command-line comparison keeps; the page-show handler shows no
    // other.
    QSet<QToolButton *> CommandLineRepositoryButtons;

    // The settings pane (LayoutTab).
    void btnSaveSettingsClick();
    void btnSetProjectSourceClick();
    void AdvGlowButton2Click();
    // The current project named in the settings: "CurrentProjectFile_single" when
    // "MultipleProjectsSVN" is exactly "0", else "CurrentProjectFile_multiple".
    static QString GetCurrentProjectFile();
    // The comparison options as the pane's controls set them now.
    foundation::CompareOptions currentCompareOptions() const;
    // Answer hooks of the pane: the Magic.ini file dialog (given the field's text; an empty
    // answer is a cancel) and the project information window (shown modally by default).
    std::function<QString(const QString &aCurrent)> ChooseIniFile;
    std::function<void()> ShowProjectInformation;
    QLineEdit *edtCMDSourceFolder = nullptr;
    QPushButton *btnSetProjectSource = nullptr;
    QPushButton *btnSaveSettings = nullptr;
    QToolButton *AdvGlowButton2 = nullptr;
    QCheckBox *cbSynchronizeMoves = nullptr;
    // The page shown before "Settings" was pressed; Save returns to it.
    QWidget *SettingsReturnPage = nullptr;
    // ---- end of change navigation, view commands, jump and search, settings pane ---------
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
    // Where and in which colours the load bars stand for the project being loaded (0 the first
    // or single project, 1 the second).
    void placeLoadProgress(int aProject);

    // ---- File names of a command-line comparison (main_window_file_names.cpp) -----------
    // The page of each compared kind names the two files above its trees; the programs page
    // adds the third and fourth command-line arguments under them ("p. #3:", "p. #4:").
    QWidget *Parameter3Panel = nullptr;
    QWidget *Parameter4Panel = nullptr;
    QLineEdit *Parameter3 = nullptr;
    QLineEdit *Parameter4 = nullptr;
    // Puts LeftFileName and RightFileName into the name fields of every compared kind; for
    // programs also the third and fourth arguments, when "Show 3rd and 4th parameter, when
    // applicable" is on and the command line holds them.
    void ShowComparedFileNames(const compare_app::app::CompareKindFlags &aKinds);
    // Shows the two file-name panels of a compared kind's page (none for supporting files,
    // whose page names its files always).
    void ShowComparedFileNamePanels(int aKind);
    // A folder icon of a repository page: the folder of the file named in its field, nothing
    // for an empty field.
    void FileFolder_CommonClick(QObject *aSender);
    // The argument lines of the programs page follow the check box.
    void cbShow3rdAnd4thParameterClick();
    // ---- end of file names of a command-line comparison ----------------------------------

    // ---- Manual and pane sizing (main_window_panes.cpp) ---------------------------------
    // "&Manual" on the Help tab and F1: manual.chm of ManualFolder (the program's folder when
    // empty), or a message saying none is installed.
    QToolButton *ManualMenu = nullptr;
    QString ManualFolder;
    void ManualMenuClick();
    // The project file edits without leading and trailing blanks: at once for texts set by the
    // program, when the editing ends for texts being typed.
    void CompareProject1FileNameChange();
    void CompareProject2FileNameChange();
    void CompareSingleProjectFileNameChange();
    static void TrimProjectFileName(QLineEdit *aEdit, bool aEditingFinished);
    // The project 1 file name gets half the panel's width less its padding (the smaller half of
    // an odd width).
    void ProjectFilenamesPanelResize();
    // A wheel notch over a detail box of a repository page moves it DetailWheelStep pixels
    // down or up; the opposite box follows when synchronized scrolling is on.
    static constexpr int DetailWheelStep = 70;
    void ProgramLeftScrollBoxMouseWheelDown(QAbstractScrollArea *aBox);
    void ProgramLeftScrollBoxMouseWheelUp(QAbstractScrollArea *aBox);
    // The overview page's pictures ("Click to show differences") show their repository's page.
    void imgModelsClick(QObject *aSender);
    void imgCRRClick();
    // The repository buttons' large pictures after a comparison: the changed picture of its
    // pair for a repository with changes, the unchanged one otherwise (the picture's number in
    // the button's property "imageIndex").
    void SetMenuPictures();
    // A two-sided panel was resized: its project 1 side takes half its width (the smaller half
    // of an odd width), project 2 the rest. The panels: each repository page's item trees, the
    // programs page's code view and the supporting-files page; the detail panes halve
    // themselves.
    void SplitPanelResize(QSplitter *aSides, QWidget *aPanel);
    // The menus boxes, project 1 and 2: every control takes the box's usable width, whatever
    // else.
    void MenuLeftScrollBoxResize();
    void MenuRightScrollBoxResize();
    // The help buttons (the settings pane's): the "SETTINGS" topic of the help.
    QToolButton *SpeedButton2 = nullptr;
    void SpeedButton2Click();
    // Opens a help topic; by default the manual.
    std::function<void(const QString &aTopic)> OpenHelpTopic;
    void createPaneCommands();
    // ---- end of manual and pane sizing ---------------------------------------------------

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
    // Up and down arrows that no control used scroll the program details' left box.
    void keyPressEvent(QKeyEvent *aEvent) override;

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
    // The head row of a repository page: the two file-name panels around its changes label.
    void createFileNamePanels(RepositoryPage &aPage, const QString &aPrefix, QHBoxLayout *aHead);
    void createFilesPages();
    void openMagicFilesPage(int aKind, QWidget *aPage, QToolButton *aKindButton, QObject *aSender);
    QWidget *newPage(const char *aName);
    void SetSelectedOptionView();
    void setModeButtonsEnabled(bool aEnabled);
    void EnableRepositoryButtons(bool aEnabled);
    void HideRepositoryDetailPanels();
    void ShowRepositoryMenuGroups(bool aShow);
    // "Expand all" and "Collapse all" fold trees: only the programs and menus pages have them.
    void ShowHideMenutBtnForProgramsTab(bool aShow);
    // The detail "Prev" and "Next": a page shown has no detail chosen yet.
    void EnablePrevNextChange(bool aEnabled);
    void showOverviewCounts();
    void applyLegendColors();
    void createRepositoryTrees();
    void applyTreeView();
    void pickProjectFile(QLineEdit *aEdit);
    bool validateSelection();
    // Loads and compares the two projects whole, or, with aRepositoriesOnly, their repositories
    // with the programs listed to be read when chosen.
    bool loadProjects(const QString &aLeft, const QString &aRight, bool aRepositoriesOnly);
    void showFirstOnDemandPair();
    bool progressStep(int aPosition, int aMaximum);
    void showStatus(const QString &aText);
    void closeStatus();
    void startCommandLineComparison();
    void FormClose();
    void saveSettings();
    // Detail panes of the repository pages (main_window_details.cpp).
    void createDetailPanes();
    const RepositoryDetailPanes *repositoryDetailPanes(int aRepositoryNumber) const;
    std::vector<RepositoryDetailPanes> m_detailPanes;
    // The pair shown last, which "Align lines" shows again.
    struct
    {
        int repository = 0;
        int side = 0;
        int row = -1;
    } m_lastShownDetails;
    void createNavigationCommands();
    void createSettingsPane();
    TJumpTo_form *m_jumpTo = nullptr;
    TSearchRepositories_form *m_search = nullptr;

    MainWindowState m_state;
    // Guards the scrolling in step against the partner's own scroll signal.
    bool m_scrollSyncBusy = false;
    compare_app::compare::ComparedProjects m_projects;
    compare_app::files::SupportingFilesState m_supportingFiles;
    // Read by the code view as it paints: the view goes before it (see the destructor).
    compare_app::compare::ProgramDetailState m_programDetails;
    std::unique_ptr<compare_app::views::ui::RepositoryTrees> m_trees;
    std::vector<RepositoryPage> m_pages;
    TDorvalinStatusForm *m_statusForm = nullptr;
    ::views::ui::TCustomColors_form *m_customColors = nullptr;
    // The colours the colours window reads and writes; the trees take them on "Apply".
    foundation::CompareOptions m_customColorOptions;
    QButtonGroup *m_projectMode = nullptr;
    bool m_onFirstShow = false;
    bool m_closed = false;
    // The exit code a command-line comparison left when the window was shown.
    int m_exitCode = 0;
};

// Shows the main window until it closes and gives the exit code the run ends with; shows the
// command-line comparison aComparison when the start-up chose one. aCloseSplash takes the splash
// down when the window shows.
int RunMainWindow(const std::function<void()> &aCloseSplash,
                  compare_app::app::FileComparisonResult aComparison = {},
                  const std::function<void(TForm1 &)> &aShown = {});

// The command-line comparison of two files: their changes are shown in the main window; where
// there are none, the "Message" window says so and shows the command line's third and fourth
// parameters as the main window's "Show 3rd and 4th parameter, when applicable" is stored.
int RunTwoFilesComparison(WidgetStartupScreens &aScreens,
                          const std::function<void()> &aCloseSplash);

} // namespace compare_app::ui
