// The merge program's main window: its first showing runs the load and the merge of the three
// inputs (queued after the window shows, while the splash still updates), its ribbon holds the
// commands that end the run (Merge, Take Source Branch, Keep Target Branch, Cancel, Reload,
// Exit), and closing it saves the settings and empties the loaded data.
#pragma once

#include "merge_app/merge_session.h"
#include "merge_app/merge_settings.h"
#include "merge_app/ui/pane_detail_windows.h"

#include "merge/manual_resolution.h"
#include "merge/merge_screens.h"
#include "merge/task_merge_driver.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QDialog;
class QDockWidget;
class QLabel;
class QLayout;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace platform {
class VirtualTree;
}

namespace merge_views::ui {
class DetailStrips;
class FormDetailsWindow;
class GridFrame;
class TakePanes;
class TfrmIssuesReport;
class TfrmMissingReferences;
class TfrmTooComplexOnStartMsg;
class SectionPanes;
} // namespace merge_views::ui

namespace views::ui {
class TDiffFirstRun_form;
class TAboutPage;
} // namespace views::ui

namespace merge_app::ui {

class TMergeResults_form;
class SectionPageButtons;
using views::ui::TAboutPage;
class TDebugPage;
class TOptionsPage;
class TaskStructureSource;

class TForm1;

using records::TSection;

// The merge screens as the engine reaches them from the main window. Where the window shows the
// sections' panes (a window run on a display), the engine's fill of a section fills its panes,
// a take refreshes them, and the "Conflicts:" labels, the selected task and the Result lines
// selected are the window's own; elsewhere (the unattended and the offscreen runs) the calls
// are recorded as the headless screens record them. The too-complex window is shown when a
// screen can answer it.
class WindowMergeScreens : public merge::HeadlessMergeScreens, public merge::ResolutionScreens
{
public:
    explicit WindowMergeScreens(TForm1 &aWindow)
        : m_window(aWindow)
    { }

    // MergeScreens: the panes build their take buttons from the Result lines when the section's
    // trees are filled.
    void fillMrgSectionTVs(int aRow, int aFormCol, TSection aSection) override;
    void showTooComplexOnStart(const QString &aTitle, const QString &aMessage) override;

    // ProgressScreens: labels are the window's labels of that object name.
    bool hasLabel(const QString &aName) const override;
    void setLabel(const QString &aName, bool aShown, const QString &aCaption) override;
    void setConflictCounter(int aConflicts) override { ConflictCounter = aConflicts; }
    // The section of the page on screen.
    TSection activeSection() const override;
    int selectedTaskRow() const override;
    bool hasResultTree(TSection aSection) const override;
    int selectedResultLine(TSection aSection) const override;
    void selectResultLine(TSection aSection, int aLine) override;

    // ResolutionScreens
    TSection argumentSection() const override { return records::sNA; }
    int argumentOperIdx() const override { return 0; }
    void resetRelationshipsFrame() override;
    void repaintSectionTrees(TSection aSection) override;
    // A take or a saved detail window describes the selected line again.
    void clickResultTree(TSection aSection) override;
    void refreshTaskStructureTree() override;
    void showMessage(const QString &aText) override;

    merge_views::ui::TfrmTooComplexOnStartMsg *Window = nullptr;
    int ConflictCounter = -1;

private:
    TForm1 &m_window;
};

// What showing a stored task asks of the main window: its sections' pages are filled from the
// working sets the engine has just loaded (where the window shows panes).
class WindowTaskScreens : public merge::TaskScreens
{
public:
    explicit WindowTaskScreens(TForm1 &aWindow)
        : m_window(aWindow)
    { }
    void fillTaskSectionTrees(int aRow) override;
    void showBaseProgramNameInDockPanel() override;
    // The pane trees show every row expanded.
    void expandAllPaneTrees() override { }
    // The merge run builds the writer's tables (EngineMergeRunner's task screens).
    void initTaskOutputElements() override { }

private:
    TForm1 &m_window;
};

// The merge run's refresh of the main window, as the engine asks for it at the end of each run
// (start-up and "Reload"): the summary, the task list, the repository's pages or the task
// shown, the page buttons and the first page to read. The panes are filled only where the
// window shows them.
class WindowRunScreens : public merge::MergeRunScreens
{
public:
    explicit WindowRunScreens(TForm1 &aWindow)
        : m_window(aWindow)
    { }
    int showMergeResults(TRepository aRepository) override;
    void clearSectionTrees(TSection aSection) override;
    void showRepositorySection(TSection aSection) override;
    // The panes fit their line-number column to the lines they are filled with.
    void adjustLineNumberColumnWidth(TSection) override { }
    void pressVerticalLayout() override;
    void initMrgScreenLayout() override;
    void refreshPageButtons() override;
    void enableRepositoryButtons(bool aEnabled) override;
    void setMergeToolMenus() override;
    // The texts of a row's lines are read when its panes are filled (showSectionPanes).
    void loadProgramForMerge(int) override { }
    // This window has no menus that only a comparison uses.
    void hideComparisonOnlyMenus() override { }
    void refreshChangesNavigation() override;
    void showLoadedRepositoryTab() override;
    // A page button shows only for a page with lines, the SQL page's among them.
    void updateSQLCommandPageBtn(int) override { }
    // The task list's one column fills its panel.
    void fitTaskTreeColumns() override { }
    // The pages are placed as their sections are filled.
    void showMergePages() override { }
    void setTasksPageBtnLook(bool aUsable) override;
    void showFirstConflictSectionPage() override;
    void showFirstChangedSectionPage() override;
    void selectTask(int aRow) override;
    // The relationships page is filled with the repository's other pages.
    void fillRelationshipsFrame() override { }
    // The pane trees show every row expanded.
    void expandSectionTrees(TSection) override { }

private:
    TForm1 &m_window;
};

class TForm1 : public QMainWindow, public MainWindowScreens
{
public:
    // The merge engine's run by default; a given runner (tests) must outlive the window.
    explicit TForm1(MergeRunner *aRunner = nullptr, QWidget *aParent = nullptr);
    ~TForm1() override;

    // Runs once, from the first showing: the start values and stored settings, then the load
    // and the merge.
    void FormShow();

    void MergeSourcesBtnClick();
    void TakeSourceBranchBtnClick();
    void KeepTargetBranchBtnClick();
    void CancelMergeBtnClick();
    void ReloadMenuBtnClick();
    void ExitBtnClick();

    // MainWindowScreens
    void setBusyCursor(bool aBusy) override;
    void closeSplash() override;
    int showMergeSummary(const MergeSummaryRequest &aRequest) override;
    void showMergeScreens(TRepository aLoaded, int aSummaryResult) override;
    TRepository activeMergeRepository() const override;
    void clearAllTrees() override;
    void closeMainWindow() override;

    // The screens the merge engine fills from this window (its too-complex window among them).
    merge::MergeScreens &paneScreens() { return m_paneScreens; }
    // The screens the merge run refreshes at its end, and those of the task it shows.
    WindowRunScreens &runScreens() { return m_runScreens; }
    WindowTaskScreens &taskScreens() { return m_taskScreens; }
    // The summary window, created with the main window and kept.
    TMergeResults_form *MergeResultsForm() const { return m_summary.get(); }
    // Called to take the splash window down; set by the program's entry.
    std::function<void()> CloseSplashWindow;
    // Called once the window has closed (ends the run's event loop).
    std::function<void()> Closed;
    bool isClosed() const { return m_closed; }

    // The ribbon.
    QTabWidget *dxRibbon1 = nullptr;
    QWidget *RepositoriesMenuTab = nullptr;
    QWidget *LayoutMenuTab = nullptr;
    QWidget *HelpMenuTab = nullptr;
    QToolButton *MergeSourcesBtn = nullptr;
    QToolButton *TakeSourceBranchBtn = nullptr;
    QToolButton *KeepTargetBranchBtn = nullptr;
    QToolButton *CancelMergeBtn = nullptr;
    QToolButton *ReloadMenuBtn = nullptr;
    QToolButton *ExitBtnMenu_DiffTool = nullptr;
    // One page per merged repository; the page of the loaded kind shows after the merge.
    QTabWidget *MainPageControl = nullptr;
    QWidget *MergeTab = nullptr;
    QLabel *SummaryLabel = nullptr;
    // The task list of a program merge, in the dock panel captioned with the program's name as
    // the ancestor has it.
    QDockWidget *MrgDockPanel = nullptr;
    platform::VirtualTree *MrgTaskStructureTV = nullptr;
    void ShowBaseProgramNameInDockPanel();
    // The four panes of each shown section, one page per section.
    QTabWidget *SectionTabs = nullptr;
    // Whether a merge that waits for the user shows its sections' panes (a window run on a
    // display); the unattended run and the offscreen runs keep to the summary.
    bool ShowsSectionPanes = false;
    // Shows the panes of the sections of a store row: row 0 the repositories of a repository
    // merge, else that task row's sections of the merged program. Each shown section's working
    // set is taken from the store first.
    void showSectionPanes(int aRow);
    // The task row is one a branch deleted and the other changed: the program's Tasks page,
    // where it is decided, is shown with its pages.
    bool showsProgramTasks(int aRow) const;
    merge_views::ui::SectionPanes *sectionPanes(records::TSection aSection) const;
    // The relationships page: the three-way grid frame with its own strip of line details,
    // made when the page is first placed.
    merge_views::ui::GridFrame *RelationshipsFrame = nullptr;
    // The page of a section, whichever kind it is (null before it is made), and the pane and
    // take-button trees it shows, which the navigation and the takes work on.
    QWidget *sectionPage(records::TSection aSection) const;
    merge_views::ui::TakePanes *pageTrees(records::TSection aSection) const;
    // Whether a merge that waits for the user shows its panes in this run.
    bool showsPanesNow() const;
    // The store row whose sections are shown.
    int shownRow() const { return m_shownRow; }
    // Shows the section as the engine left it in its working set after merging it for the row.
    void showMergedSection(int aRow, records::TSection aSection);
    // The same once the event loop runs again, for the last row queued.
    void queueMergedSection(int aRow, records::TSection aSection);
    // The screens the engine and the take buttons report to.
    WindowMergeScreens &mergeScreens() { return m_paneScreens; }
    // The "Conflicts in Program:" label.
    QLabel *MrgTotalConflictsNo = nullptr;
    // Counts what is left of the merge again (after a take, a saved or cancelled detail window,
    // a reload) and shows it everywhere it is shown: the program's totals, the "Conflicts:"
    // labels, the page buttons' colours, the task list's colours, the rows' colours and
    // pictures, and the navigation's stops.
    void RefreshMergeState();
    // "Synchronized scrolling": scrolling one pane scrolls the other three.
    QToolButton *MenuSynchronizedScrolling = nullptr;
    void MenuSynchronizedScrollingClick();
    // "Synchronize moves between projects" of the options page: a row chosen in one pane is
    // chosen in the other panes of its section (on at start).
    void SetSynchronizeMoves(bool aOn);

    // The page buttons above the panes (the tab bar of SectionTabs stays hidden).
    SectionPageButtons *MrgPageButtons = nullptr;
    // Previous / next change and conflict of the section on screen.
    QToolButton *menuPrevChangeBtn = nullptr;
    QToolButton *menuNextChangeBtn = nullptr;
    QToolButton *menuPrevConflictBtn = nullptr;
    QToolButton *menuNextConflictBtn = nullptr;
    void menuPrevChangeBtnClick();
    void menuNextChangeBtnClick();
    void menuPrevConflictBtnClick();
    void menuNextConflictBtnClick();
    // Selects the next (aForward) or previous change (aKind 0) or open conflict (any other
    // kind): on the page on screen, else on the pages after (before) it, else, in a program
    // merge, in the tasks after (before) the one shown; nothing past the last one. Returns the
    // Result line selected, -1 for none.
    int GoToChangeOrConflict(int aKind, bool aForward);
    // The pane layouts; the one pressed is in force.
    QToolButton *menuMergeSplitLayout = nullptr;
    QToolButton *menuMergeVerticalLayout = nullptr;
    QToolButton *menuMergeSplitWicthAncLayout = nullptr;
    void menuMergeSplitLayoutClick();
    void menuMergeVerticalLayoutClick();
    void menuMergeSplitWicthAncLayoutClick();
    // 1 split, 2 vertical, 3 split with the common ancestor, 0 none pressed.
    int GetMrgLayout() const;
    // Arranges the panes of every shown section by the layout.
    void ApplyMrgLayout(int aLayout);
    // Arranges one section's panes: the layout, or the single pane of a section with nothing
    // to merge or of a task that comes whole from one side.
    void ArrangeMrgLayoutControls(records::TSection aSection);

    // A click (or a keyboard move) on a task of the task list: the task is merged, or shown
    // again from the merge store, its page buttons coloured and its first conflicting page
    // opened.
    void MrgTaskStructureTVClick();
    // Shows the task of the row as a click on it does (the row's item when the list has one).
    void showTask(int aRow);
    // Highlights the task shown in the task list, without showing it again.
    void highlightShownTask();
    // Colours the page buttons by the sections with conflicts and with changes, and arranges
    // every shown section.
    void RefreshPageButtons();
    // After a task is shown: the first page with a conflict, else the first with a change, else
    // the page on screen.
    void SelectTaskSectionPage();
    TSection ActivateFirstConflictPage();
    TSection ShowFirstChangedSectionPage();
    // Shows the section's page and presses its button.
    void SelectSectionPage(records::TSection aSection);
    // A page button's click.
    void MrgPgBtn_OnClick(records::TSection aSection);
    // The section of the page on screen; sNA when none is shown.
    records::TSection GetActiveSection() const;

    // Called once per change of the row selected in a section's panes (a click, a key, the
    // navigation), with the side whose pane started it; and for a double click on a pane row
    // with the task row shown and the line.
    std::function<void(records::TSection, int aSide, int aLine)> LineSelected;
    std::function<void(records::TSection, int aRow, int aLine)> LineDoubleClicked;

    // The line-detail strips under the panes: the line selected in a section's panes, side by
    // side, a branch's property red where it differs from the ancestor's.
    merge_views::ui::DetailStrips *LineDetails = nullptr;
    // The strips with their side names and the arguments button "A" beside them.
    QWidget *MrgDetailsPanel = nullptr;
    QPushButton *btnMrgArguments = nullptr;
    // Describes line aLine of the section's panes of the row shown (LineSelected's default).
    void ShowSelectedLineDetails(records::TSection aSection, int aLine);
    // Describes the line last described again, when it is of the section.
    void RefreshLineDetails(records::TSection aSection);
    // The detail window of a line (LineDoubleClicked's default) and the arguments button "A":
    // the window opens modally; after a save the panes and the strips show the line anew.
    PaneDetailOutcome OpenPaneLineDetails(records::TSection aSection, int aRow, int aLine);
    PaneDetailOutcome OpenPaneLineArguments(records::TSection aSection, int aRow, int aLine);
    // A take of a form's row on the Forms page: every conflict inside the form of row aLine
    // taken from the branch, as the form's window takes them; false when one is left.
    bool TakeFormRow(int aLine, records::TMrgTakeLine aSide);
    // The arguments button: the arguments of the logic or event line last described, when a
    // click on it found a change in them (the button is usable only then).
    PaneDetailOutcome btnMrgArgumentsClick();
    // What the last double click or arguments button did.
    PaneDetailOutcome LastPaneDetailOutcome = PaneDetailOutcome::Nothing;
    // The windows of the double clicks, made at the first double click.
    PaneDetailWindowSet &paneDetailWindows();
    merge_views::ui::FormDetailsWindow &formDetailsWindow();

    // The ribbon commands beside the merge: the missing-reference check, the settings, the
    // help and the hidden "Debug" tab (Ctrl+F2 shows it; F1 opens the manual).
    QToolButton *dxBarLargeButton55 = nullptr;
    QToolButton *menuSettings = nullptr;
    QToolButton *menuSetSourceFolder = nullptr;
    QToolButton *AboutMenu = nullptr;
    QToolButton *ManualMenu = nullptr;
    QToolButton *dxBarLargeButton39 = nullptr;
    QToolButton *dxBarLargeButton53 = nullptr;
    QToolButton *IHaveASuggestionMenu = nullptr;
    QToolButton *FeedbackMenu = nullptr;
    QToolButton *FreeSupportMenu = nullptr;
    // The maker's pages ("Visit our website", "Video tutorials", "Follow us"): made only for
    // the addresses the build names.
    QToolButton *OurWebsiteMenu = nullptr;
    QToolButton *VideoTutorialsMenu = nullptr;
    QToolButton *dxBarLargeButton13 = nullptr;
    QWidget *DebugMenuTab = nullptr;
    QToolButton *dxBarLargeButton56 = nullptr;
    // The main pages the commands show, made when first shown.
    TOptionsPage *OptionsPage = nullptr;
    // Above the task list: the notice that the source branch has no usable project, and the
    // two branch projects, as the options "Notify on Project source not set" and "Show Branch
    // Project paths on Main screen" ask.
    QWidget *pnlNotifyProjectSourceNotSet = nullptr;
    QWidget *pnlProjectSourcePaths = nullptr;
    QLabel *lblSourceBranchProjectName = nullptr;
    QLabel *lblTargetBranchProjectName = nullptr;
    // Shows the two panels as the options say (at start-up and after the options are saved).
    void RestoreBranchProjectFiles();
    // The options page, made when first asked for.
    TOptionsPage &optionsPage();
    TAboutPage *AboutPage = nullptr;
    TDebugPage *DebugPage = nullptr;
    void dxBarLargeButton55Click();
    void menuSettingsClick();
    void menuSetSourceFolderClick();
    void AboutMenuClick();
    void ManualMenuClick();
    void dxBarLargeButton39Click();
    void dxBarLargeButton53Click();
    void dxBarLargeButton56Click();
    void ShowDebugTab();
    // Back to the main page on screen before the options or the About page was opened.
    void RestoreRememberedMainPage();
    // Each modal window the window opens is handed to this hook once it is on screen, inside
    // its own event loop; the hook answers it (tests). Without the hook the user does.
    std::function<void(QDialog &)> ModalWindowShown;
    // The folder the manual is looked for in; the program's folder when empty.
    QString ManualFolder;

protected:
    void showEvent(QShowEvent *aEvent) override;
    void closeEvent(QCloseEvent *aEvent) override;

private:
    // The branch projects the settings name, as the main screen shows them.
    TMergeSettings m_branchProjects;
    void createCheckWindows();
    merge_views::ui::SectionPanes *panesOf(records::TSection aSection);
    // The page of a section, made when first asked for.
    QWidget *pageOf(records::TSection aSection);
    merge_views::ui::GridFrame *relationshipsFrame();
    // Shows the section's working set on its page, for the store row.
    void fillSectionPage(int aRow, records::TSection aSection);
    // Every made page arranged by the layout in force.
    void arrangeEveryPage();
    // Adds or removes the section's page as its working set holds lines or not, in the order of
    // the sections.
    void placeSectionPage(records::TSection aSection, const char *aCaption, bool aShown);
    void showQueuedSections();
    void createNavigationCommands(QLayout *aMergeGroup);
    // The task sections' pages of the row from their working sets.
    void fillTaskPages(int aRow);
    void updatePageButtons();
    // "No of Changes" and "No of Conflicts" above the task list.
    void showTotals();
    // Gives the keyboard to the screens of the merge once they are shown.
    void focusMergeScreens(bool aProgram);
    void connectPanes(merge_views::ui::SectionPanes *aPanes);

    WindowMergeScreens m_paneScreens;
    WindowTaskScreens m_taskScreens;
    WindowRunScreens m_runScreens;
    std::unique_ptr<TaskStructureSource> m_taskSource;
    QButtonGroup *m_layoutButtons = nullptr;
    std::unique_ptr<merge_views::ui::TfrmMissingReferences> m_missingReferences;
    std::unique_ptr<merge_views::ui::TfrmIssuesReport> m_issuesReport;
    std::unique_ptr<merge_views::ui::TfrmTooComplexOnStartMsg> m_tooComplex;
    std::unique_ptr<MergeRunner> m_ownRunner;
    MergeRunner *m_runner = nullptr;
    std::unique_ptr<TMergeResults_form> m_summary;
    bool m_shown = false;
    bool m_busy = false;
    bool m_closing = false;
    bool m_closed = false;
    TRepository m_loaded = records::rpNone;
    std::map<int, merge_views::ui::SectionPanes *> m_sectionPanes;
    int m_shownRow = 0;
    bool m_synchronisedScrolling = true;
    bool m_synchronizeMoves = true;
    int m_queuedRow = 0;
    std::vector<records::TSection> m_queuedSections;
    bool m_fillQueued = false;
    bool m_showingTask = false;
    // The current task changed under a mouse press; the click that ends it shows nothing more.
    bool m_taskChangedByPress = false;

    // Line details, detail windows and the ribbon commands beside the merge.
    void createLineDetails(QBoxLayout *aMergeLayout);
    void createRibbonCommands(QBoxLayout *aMergeGroup, QBoxLayout *aSettingsGroup);
    // A large text-only button of the ribbon, added to aLayout when one is given.
public:
    // A text-only ribbon button whose long caption takes two lines, as large ribbon buttons
    // show theirs; it is never made narrower than its caption.
    static QToolButton *newRibbonButton(QWidget *aParent);

private:
    static QToolButton *ribbonCommandButton(QWidget *aParent, QLayout *aLayout,
                                            const QString &aObjectName, const QString &aCaption,
                                            const QString &aHint = QString());
    void detailsPageChanged();
    // A section page shown: the tasks' first column and the expressions' texts are fitted to
    // what the panes hold.
    void sectionPageShown();
    void placeDetailsLabels(merge_views::ui::SectionPanes *aPanes);
    bool m_detailsLabelsPlaced = false;
    void ribbonTabChanged(int aIndex);
    void showMainPage(QWidget *aPage);
    int runModal(QDialog &aWindow, const std::function<int()> &aShow);
    PaneDetailOutcome afterDetailWindow(records::TSection aSection, PaneDetailOutcome aOutcome,
                                        QWidget *aKeyboard);
    // Activates the window again after a window of its own closed, the keyboard on aHeldBefore
    // (the widget that held it when that window opened) or on the page's Result pane.
    void returnKeyboard(records::TSection aSection, QWidget *aHeldBefore);
    records::TSection m_detailsSection = records::sNA;
    int m_detailsLine = -1;
    int m_detailsRow = -1;
    std::unique_ptr<PaneDetailWindowSet> m_detailWindows;
    // Made when first used, owned as the window's children.
    merge_views::ui::FormDetailsWindow *m_formDetails = nullptr;
    merge_views::ui::TfrmMissingReferences *m_missingReferencesCommand = nullptr;
    views::ui::TDiffFirstRun_form *m_projectInformation = nullptr;
    QWidget *m_rememberedPage = nullptr;
};

// The main window's run: creates the window, runs the load (straight away, without showing the
// window, with "merge_changes"; else from its first showing) and the event loop until the
// window closes; gives the exit code.
int RunMainWindow(std::function<void()> aCloseSplash);

} // namespace merge_app::ui
