// The merge program's main window: its first showing runs the load and the merge of the three
// inputs (queued after the window shows, while the splash still updates), its ribbon holds the
// commands that end the run (Merge, Take Source Branch, Keep Target Branch, Cancel, Reload,
// Exit), and closing it saves the settings and empties the loaded data.
#pragma once

#include "merge_app/merge_session.h"

#include "merge/merge_screens.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>

class QLabel;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace merge_views::ui {
class TfrmIssuesReport;
class TfrmMissingReferences;
class TfrmTooComplexOnStartMsg;
class SectionPanes;
} // namespace merge_views::ui

namespace merge_app::ui {

class TMergeResults_form;

// The merge screens as the engine reaches them from the main window: the panes are recorded
// (they come with the merge screens' own windows), the too-complex window is shown when a
// screen can answer it.
class WindowMergeScreens : public merge::HeadlessMergeScreens
{
public:
    void showTooComplexOnStart(const QString &aTitle, const QString &aMessage) override;
    merge_views::ui::TfrmTooComplexOnStartMsg *Window = nullptr;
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
    QTreeWidget *MrgTaskStructureTV = nullptr;
    // The four panes of each shown section, one page per section.
    QTabWidget *SectionTabs = nullptr;
    // Whether a merge that waits for the user shows its sections' panes (a window run on a
    // display); the unattended run and the offscreen runs keep to the summary.
    bool ShowsSectionPanes = false;
    // Shows the panes of the sections of a store row: row 0 the repositories of a repository
    // merge, else that task row's sections of the merged program. Each shown section's working
    // set is taken from the store first.
    void showSectionPanes(int aRow);
    merge_views::ui::SectionPanes *sectionPanes(records::TSection aSection) const;

protected:
    void showEvent(QShowEvent *aEvent) override;
    void closeEvent(QCloseEvent *aEvent) override;

private:
    void createCheckWindows();

    WindowMergeScreens m_paneScreens;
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
};

// The main window's run: creates the window, runs the load (straight away, without showing the
// window, with "merge_changes"; else from its first showing) and the event loop until the
// window closes; gives the exit code.
int RunMainWindow(std::function<void()> aCloseSplash);

} // namespace merge_app::ui
