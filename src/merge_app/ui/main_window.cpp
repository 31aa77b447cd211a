#include "merge_app/ui/main_window.h"

#include "merge_app/crash_report.h"
#include "merge_app/engine_run.h"
#include "merge_app/shell_state.h"
#include "merge_app/ui/merge_summary.h"
#include "merge_app/ui/relationships_page.h"
#include "merge_app/ui/reporting_issues.h"
#include "merge_app/ui/section_pages.h"
#include "merge_app/ui/task_structure.h"
#include "merge_app/ui/window_helpers.h"

#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "merge/program_names.h"
#include "merge/repository_merge.h"
#include "merge/section_table.h"
#include "merge/task_merge.h"
#include "merge_views/form_detail_order.h"
#include "merge_views/ui/branch_windows.h"
#include "merge_views/ui/file_header_group.h"
#include "merge_views/ui/grid_frame.h"
#include "merge_views/ui/issues_report_window.h"
#include "merge_views/ui/missing_references_window.h"
#include "merge_views/ui/pane_layouts.h"
#include "merge_views/ui/section_panes.h"
#include "output/issues_report.h"

#include "foundation/app_control.h"
#include "foundation/exit_controller.h"
#include "foundation/merge_options.h"
#include "foundation/messages.h"
#include "foundation/proper_names.h"
#include "foundation/translation.h"
#include "foundation/user_messages.h"
#include "foundation/version_rules.h"
#include "platform/ui/scroll_group.h"
#include "platform/ui/virtual_tree.h"

#include "views/ui/ribbon_button.h"
#include <QApplication>
#include <QCloseEvent>

#include <QDockWidget>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace merge_app::ui {

using foundation::TranslatePhrase;

QToolButton *TForm1::newRibbonButton(QWidget *aParent)
{
    return views::ui::NewRibbonButton(aParent);
}

QToolButton *TForm1::ribbonCommandButton(QWidget *aParent, QLayout *aLayout,
                                         const QString &aObjectName, const QString &aCaption,
                                         const QString &aHint)
{
    return views::ui::RibbonCommandButton(aParent, aLayout, aObjectName, aCaption, aHint);
}

TForm1::TForm1(MergeRunner *aRunner, QWidget *aParent)
    : QMainWindow(aParent)
    , m_paneScreens(*this)
    , m_taskScreens(*this)
    , m_runScreens(*this)
{
    createCheckWindows();
    if (!aRunner) {
        auto engine = std::make_unique<EngineMergeRunner>(*this, &m_paneScreens, &m_paneScreens,
                                                          &m_runScreens, &m_taskScreens);
        // The form details list a form's properties conflicts first, then changes, then the
        // rest.
        engine->SortFormDetailLines = [] { merge_views::SortFormDetailLinesByChange(); };
        m_ownRunner = std::move(engine);
        aRunner = m_ownRunner.get();
    }
    m_runner = aRunner;
    // A report of an error that nothing caught takes the inputs along only while the window's
    // option "Add source xml files to error report" is on.
    SetCrashReportSourcesAllowed(
        [] { return mergeSession().Options.chkAddSourceFilesToErrorReport; });
    setWindowTitle(QStringLiteral("Veltrane"));
    setObjectName(QStringLiteral("Form1"));
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);

    dxRibbon1 = new QTabWidget(central);
    dxRibbon1->setMaximumHeight(90);
    RepositoriesMenuTab = new QWidget(dxRibbon1);
    auto *mergeGroup = new QHBoxLayout(RepositoriesMenuTab);
    MergeSourcesBtn
        = ribbonCommandButton(RepositoriesMenuTab, mergeGroup, QStringLiteral("MergeSourcesBtn"),
                              QStringLiteral("Merge"));
    TakeSourceBranchBtn = ribbonCommandButton(
        RepositoriesMenuTab, mergeGroup, QStringLiteral("TakeSourceBranchBtn"),
        QStringLiteral("Take Source Branch"),
        QStringLiteral("This option will accept the Source Branch version."));
    KeepTargetBranchBtn = ribbonCommandButton(
        RepositoriesMenuTab, mergeGroup, QStringLiteral("KeepTargetBranchBtn"),
        QStringLiteral("Keep Target Branch"),
        QStringLiteral("This option will keep the Target Branch version."));
    CancelMergeBtn
        = ribbonCommandButton(RepositoriesMenuTab, mergeGroup, QStringLiteral("CancelMergeBtn"),
                              QStringLiteral("Cancel"));
    ReloadMenuBtn = ribbonCommandButton(RepositoriesMenuTab, mergeGroup,
                                        QStringLiteral("ReloadMenuBtn"), QStringLiteral("Reload"),
                                        QStringLiteral("Discard changes and reload sources"));
    ExitBtnMenu_DiffTool
        = ribbonCommandButton(RepositoriesMenuTab, mergeGroup,
                              QStringLiteral("ExitBtnMenu_DiffTool"), QStringLiteral("E&xit"));
    createNavigationCommands(mergeGroup);
    mergeGroup->addStretch(1);
    dxRibbon1->addTab(RepositoriesMenuTab, QStringLiteral("Merge"));
    LayoutMenuTab = new QWidget(dxRibbon1);
    auto *layoutGroup = new QHBoxLayout(LayoutMenuTab);
    MenuSynchronizedScrolling = ribbonCommandButton(LayoutMenuTab, layoutGroup,
                                                    QStringLiteral("MenuSynchronizedScrolling"),
                                                    QStringLiteral("Synchronized scrolling"));
    MenuSynchronizedScrolling->setCheckable(true);
    MenuSynchronizedScrolling->setChecked(true);
    layoutGroup->addStretch(1);
    dxRibbon1->addTab(LayoutMenuTab, QStringLiteral("Settings"));
    HelpMenuTab = new QWidget(dxRibbon1);
    dxRibbon1->addTab(HelpMenuTab, QStringLiteral("Help"));
    createRibbonCommands(mergeGroup, layoutGroup);
    layout->addWidget(dxRibbon1);

    MainPageControl = new QTabWidget(central);
    MainPageControl->tabBar()->setVisible(false);
    MergeTab = new QWidget(MainPageControl);
    auto *mergeLayout = new QVBoxLayout(MergeTab);
    // Translated with the window.
    auto *notice = new QLabel(QStringLiteral("Project source not set: names of programs and "
                                             "folders of the project cannot be shown. Set the "
                                             "branch projects under Settings."),
                              MergeTab);
    notice->setObjectName(QStringLiteral("pnlNotifyProjectSourceNotSet"));
    notice->setWordWrap(true);
    notice->setStyleSheet(QStringLiteral("background: #FFF4CE; padding: 3px;"));
    notice->setVisible(false);
    pnlNotifyProjectSourceNotSet = notice;
    mergeLayout->addWidget(notice);
    pnlProjectSourcePaths = new QWidget(MergeTab);
    pnlProjectSourcePaths->setObjectName(QStringLiteral("pnlProjectSourcePaths"));
    auto *paths = new QVBoxLayout(pnlProjectSourcePaths);
    paths->setContentsMargins(0, 0, 0, 0);
    lblSourceBranchProjectName = new QLabel(pnlProjectSourcePaths);
    lblSourceBranchProjectName->setObjectName(QStringLiteral("lblSourceBranchProjectName"));
    lblTargetBranchProjectName = new QLabel(pnlProjectSourcePaths);
    lblTargetBranchProjectName->setObjectName(QStringLiteral("lblTargetBranchProjectName"));
    paths->addWidget(lblSourceBranchProjectName);
    paths->addWidget(lblTargetBranchProjectName);
    pnlProjectSourcePaths->setVisible(false);
    mergeLayout->addWidget(pnlProjectSourcePaths);
    auto *totals = new QHBoxLayout;
    SummaryLabel = new QLabel(MergeTab);
    totals->addWidget(SummaryLabel);
    totals->addSpacing(24);
    MrgTotalConflictsNo = new QLabel(MergeTab);
    MrgTotalConflictsNo->setObjectName(QStringLiteral("MrgTotalConflictsNo"));
    MrgTotalConflictsNo->setVisible(false);
    totals->addWidget(MrgTotalConflictsNo);
    totals->addStretch(1);
    mergeLayout->addLayout(totals);
    // The task list stands beside the section pages, in a panel captioned with the program's
    // name; a repository merge has none.
    auto *beside = new QSplitter(Qt::Horizontal, MergeTab);
    beside->setChildrenCollapsible(false);
    MrgDockPanel = new QDockWidget(QStringLiteral("Program name"), beside);
    MrgDockPanel->setObjectName(QStringLiteral("MrgDockPanel"));
    MrgDockPanel->setFeatures(QDockWidget::NoDockWidgetFeatures);
    MrgTaskStructureTV = new platform::VirtualTree(MrgDockPanel);
    MrgTaskStructureTV->setObjectName(QStringLiteral("MrgTaskStructureTV"));
    m_taskSource = std::make_unique<TaskStructureSource>();
    platform::TreeColumn taskColumn;
    taskColumn.width = 300;
    taskColumn.minWidth = 300;
    MrgTaskStructureTV->setColumns({ taskColumn });
    MrgTaskStructureTV->setHeaderShown(false);
    MrgTaskStructureTV->setLevelIndent(12);
    MrgTaskStructureTV->setImages(TaskTypeImages());
    MrgTaskStructureTV->setParentRule(platform::NearestSmallerLevelRule());
    MrgTaskStructureTV->setSource(m_taskSource.get());
    MrgDockPanel->setWidget(MrgTaskStructureTV);
    MrgDockPanel->setMinimumWidth(160);
    MrgDockPanel->setVisible(false);
    auto *pages = new QWidget(beside);
    auto *pagesLayout = new QVBoxLayout(pages);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    MrgPageButtons = new SectionPageButtons(pages);
    MrgPageButtons->setVisible(false);
    MrgPageButtons->Clicked = [this](TSection aSection) { MrgPgBtn_OnClick(aSection); };
    pagesLayout->addWidget(MrgPageButtons);
    SectionTabs = new QTabWidget(pages);
    SectionTabs->setObjectName(QStringLiteral("SectionTabs"));
    // The page buttons choose the page.
    SectionTabs->tabBar()->setVisible(false);
    SectionTabs->setVisible(false);
    pagesLayout->addWidget(SectionTabs, 4);
    createLineDetails(pagesLayout);
    beside->addWidget(MrgDockPanel);
    beside->addWidget(pages);
    beside->setStretchFactor(1, 1);
    beside->setSizes({ 240, 1000 });
    mergeLayout->addWidget(beside, 1);
    ShowsSectionPanes = QGuiApplication::platformName() != QLatin1String("offscreen")
        && QGuiApplication::platformName() != QLatin1String("minimal");
    // A click and a keyboard move change the current task once each; a click on the task
    // already shown shows it again.
    MrgTaskStructureTV->setCurrentRowHandler([this](int) {
        m_taskChangedByPress = QGuiApplication::mouseButtons() != Qt::NoButton;
        MrgTaskStructureTVClick();
    });
    MrgTaskStructureTV->setClickHandler([this](int, int) {
        if (!std::exchange(m_taskChangedByPress, false))
            MrgTaskStructureTVClick();
    });
    MainPageControl->addTab(MergeTab, QStringLiteral("Merge"));
    layout->addWidget(MainPageControl, 1);
    setCentralWidget(central);

    connect(MergeSourcesBtn, &QToolButton::clicked, this, [this] { MergeSourcesBtnClick(); });
    connect(TakeSourceBranchBtn, &QToolButton::clicked, this,
            [this] { TakeSourceBranchBtnClick(); });
    connect(KeepTargetBranchBtn, &QToolButton::clicked, this,
            [this] { KeepTargetBranchBtnClick(); });
    connect(CancelMergeBtn, &QToolButton::clicked, this, [this] { CancelMergeBtnClick(); });
    connect(ReloadMenuBtn, &QToolButton::clicked, this, [this] { ReloadMenuBtnClick(); });
    connect(ExitBtnMenu_DiffTool, &QToolButton::clicked, this, [this] { ExitBtnClick(); });
    connect(MenuSynchronizedScrolling, &QToolButton::clicked, this,
            [this] { MenuSynchronizedScrollingClick(); });

    // The merge commands wait for a merge.
    RepositoriesMenuTab->setEnabled(false);
    move(0, 0);
    resize(1020, 900);
    TranslateForm(this);

    m_summary = std::make_unique<TMergeResults_form>(this);
    m_summary->Answer = SummaryAnswerFromEnvironment();
    // Without a screen nobody can answer the summary; waiting for a click would never end, so
    // such a run leaves without merging unless an answer was given.
    if (!m_summary->Answer && NoScreenToAnswer())
        m_summary->Answer = SummaryButton::CancelMerge;
}

TForm1::~TForm1()
{
    // The tree goes with the window's children, after the lines it reads.
    MrgTaskStructureTV->setSource(nullptr);
    SetMergeWriterWindows({});
    SetCrashReportSourcesAllowed({});
    setBusyCursor(false);
}

void TForm1::createCheckWindows()
{
    // Without a screen the checks stay headless: a finding still stops the write, and no
    // window waits for a click that cannot come.
    if (NoScreenToAnswer())
        return;
    const ShellState &s = Shell();
    const output::TBranchFiles files { s.SourceBranchFile, s.TargetBranchFile, s.MergedOutputFile };
    const auto reportIssues = [this] {
        views::ui::TSendFiles_form window(this);
        ConnectSendFilesToShell(window);
        window.showModal();
    };
    m_missingReferences = std::make_unique<merge_views::ui::TfrmMissingReferences>(this);
    m_issuesReport = std::make_unique<merge_views::ui::TfrmIssuesReport>(this);
    m_issuesReport->Files = files;
    m_issuesReport->CloseCallerForm = [this] { closeMainWindow(); };
    m_issuesReport->ShowReportingIssues = reportIssues;
    m_tooComplex = std::make_unique<merge_views::ui::TfrmTooComplexOnStartMsg>(this);
    m_tooComplex->Files = files;
    m_tooComplex->CloseMainWindow = [this] { closeMainWindow(); };
    m_tooComplex->ShowReportingIssues = reportIssues;
    m_paneScreens.Window = m_tooComplex.get();

    MergeWriterWindows windows;
    windows.MissingReferences = m_missingReferences.get();
    windows.InstallIssuesReport = [this](output::TProgramFileServices &aServices) {
        merge_views::ui::SetIssuesReportWindow(aServices, m_issuesReport.get());
    };
    windows.ShowReportingIssues = reportIssues;
    SetMergeWriterWindows(std::move(windows));
}

void WindowMergeScreens::showTooComplexOnStart(const QString &aTitle, const QString &aMessage)
{
    if (!Window) {
        HeadlessMergeScreens::showTooComplexOnStart(aTitle, aMessage);
        return;
    }
    calls.append(QStringLiteral("showTooComplexOnStart ") + aTitle);
    Window->showTooComplexOnStart(aTitle, aMessage);
}

void WindowMergeScreens::fillMrgSectionTVs(int aRow, int aFormCol, TSection aSection)
{
    HeadlessMergeScreens::fillMrgSectionTVs(aRow, aFormCol, aSection);
    if (m_window.showsPanesNow())
        m_window.queueMergedSection(aRow, aSection);
}

bool WindowMergeScreens::hasLabel(const QString &aName) const
{
    return m_window.findChild<QLabel *>(aName) != nullptr;
}

void WindowMergeScreens::setLabel(const QString &aName, bool aShown, const QString &aCaption)
{
    QLabel *label = m_window.findChild<QLabel *>(aName);
    if (!label)
        return;
    label->setText(aCaption);
    label->setVisible(aShown);
}

TSection WindowMergeScreens::activeSection() const
{
    return m_window.GetActiveSection();
}

int WindowMergeScreens::selectedTaskRow() const
{
    return m_window.shownRow();
}

bool WindowMergeScreens::hasResultTree(TSection aSection) const
{
    return m_window.pageTrees(aSection) != nullptr;
}

int WindowMergeScreens::selectedResultLine(TSection aSection) const
{
    const merge_views::ui::TakePanes *panes = m_window.pageTrees(aSection);
    if (!panes)
        return -1;
    // The selected row: a tree can hold a current row that nobody selected.
    const platform::VirtualTree *result = panes->paneTree(records::msResult);
    const QModelIndexList selected = result->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : result->rowHandle(selected.front());
}

void WindowMergeScreens::selectResultLine(TSection aSection, int aLine)
{
    merge_views::ui::TakePanes *panes = m_window.pageTrees(aSection);
    if (!panes)
        return;
    // The Result pane moves first; its partners follow it.
    platform::VirtualTree *result = panes->paneTree(records::msResult);
    result->setCurrentRow(aLine);
    result->scrollTo(result->indexOfRow(aLine), QAbstractItemView::PositionAtCenter);
    if (result->isVisible())
        result->setFocus(Qt::OtherFocusReason);
}

void WindowMergeScreens::repaintSectionTrees(TSection aSection)
{
    if (merge_views::ui::TakePanes *panes = m_window.pageTrees(aSection))
        panes->refresh();
}

void WindowMergeScreens::refreshTaskStructureTree()
{
    m_window.MrgTaskStructureTV->refreshAll();
}

void WindowMergeScreens::showMessage(const QString &aText)
{
    foundation::messageService().inform(aText);
}

void TForm1::showEvent(QShowEvent *aEvent)
{
    QMainWindow::showEvent(aEvent);
    if (m_shown)
        return;
    m_shown = true;
    // The load runs once the window is on screen, so that it paints and the splash keeps
    // updating between the loading steps.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TForm1::FormShow()
{
    if (mergeSession().Started)
        return;
    SetOnStartup();
    RestoreBranchProjectFiles();
    StartDiffTool(*this, *m_runner);
    // The form and control property names, as every showing of the window fills them.
    foundation::InitProperNames();
}

void TForm1::closeEvent(QCloseEvent *aEvent)
{
    if (!m_closing) {
        m_closing = true;
        FormClose(*this);
    }
    aEvent->accept();
    m_closed = true;
    if (Closed)
        Closed();
}

void TForm1::MergeSourcesBtnClick()
{
    merge_app::MergeSourcesBtnClick(*this);
}

void TForm1::TakeSourceBranchBtnClick()
{
    merge_app::TakeSourceBranchBtnClick(*this);
}

void TForm1::KeepTargetBranchBtnClick()
{
    merge_app::KeepTargetBranchBtnClick(*this);
}

void TForm1::CancelMergeBtnClick()
{
    merge_app::CancelMergeBtnClick(*this);
}

void TForm1::ReloadMenuBtnClick()
{
    // The run refreshes the screens it merged again itself (the task list, the pages, the
    // task shown).
    merge_app::ReloadMenuBtnClick(*this, *m_runner);
}

void TForm1::ExitBtnClick()
{
    merge_app::ExitBtnClick(*this);
}

void TForm1::setBusyCursor(bool aBusy)
{
    if (aBusy == m_busy)
        return;
    m_busy = aBusy;
    if (aBusy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TForm1::closeSplash()
{
    if (CloseSplashWindow)
        CloseSplashWindow();
}

int TForm1::showMergeSummary(const MergeSummaryRequest &aRequest)
{
    closeSplash();
    setBusyCursor(false);
    m_summary->SetRepository(aRequest.Repository);
    return m_summary->showModal(aRequest);
}

void TForm1::showTotals()
{
    const merge::MergeProgress &progress = merge::mergeState().Progress;
    // The conflicts still open, followed by all of them while some are decided.
    const QString conflicts = progress.OpenConflicts == progress.TotalConflicts
        ? QString::number(progress.TotalConflicts)
        : QStringLiteral("%1 (%2)").arg(progress.OpenConflicts).arg(progress.TotalConflicts);
    SummaryLabel->setText(foundation::UserMessages().No_of_Changes + QStringLiteral(": ")
                          + QString::number(progress.TotalChanges) + QStringLiteral("    ")
                          + foundation::UserMessages().No_of_Conflicts + QStringLiteral(": ")
                          + conflicts);
}

void TForm1::RefreshMergeState()
{
    merge::RecountScope scope;
    scope.Program = activeMergeRepository() == records::rpPrograms;
    scope.ShownRow = m_shownRow;
    scope.Active = GetActiveSection();
    scope.ShownTaskOnOneSideOnly = scope.Program && merge::IsTaskOnOneSideOnly(m_shownRow);
    merge::RecountMerge(scope, &m_paneScreens);
    showTotals();
    RefreshPageButtons();
    for (const auto &[section, panes] : m_sectionPanes)
        panes->refresh();
    if (RelationshipsFrame)
        RelationshipsFrame->panes()->refresh();
    MrgTaskStructureTV->refreshAll();
}

void TForm1::showMergeScreens(TRepository aLoaded, int aSummaryResult)
{
    Q_UNUSED(aSummaryResult);
    // The run has filled the screens already (runScreens()); what is left is the window's own.
    m_loaded = aLoaded;
    // Unless the run's answer was to write and its last check stopped the write: the run went
    // no further than the write, and fills the screens now as it does for an answer that goes
    // on to them (the pages, the page buttons, the ribbon's commands), for the user to set
    // right what the message named and press "Merge" again.
    if (mergeSession().Outcome.next == merge::MergeOutcome::Next::Write)
        m_runner->showUnwrittenRunScreens();
    showTotals();
    const bool program = activeMergeRepository() == records::rpPrograms;
    MrgDockPanel->setVisible(program);
    if (program)
        ShowBaseProgramNameInDockPanel();
    // The file headers of the panes show the file names and labels as the options say.
    if (ShowsSectionPanes)
        merge_views::ui::ShowSourceFileNameLabels(mergeSession().Options);
    focusMergeScreens(program);
}

void TForm1::focusMergeScreens(bool aProgram)
{
    // The keyboard starts where the merge is read: on the task list of a program, else on the
    // Result pane of the page shown (the ribbon's tab would hold it out of sight). The merge
    // summary that closed just before was the active window: without the window active again,
    // the keys (F7, F8 among them) reach nothing until a pane is clicked.
    if (isVisible())
        activateWindow();
    if (aProgram && MrgTaskStructureTV->isVisible()) {
        MrgTaskStructureTV->setFocus(Qt::OtherFocusReason);
        return;
    }
    merge_views::ui::SectionPanes *panes = sectionPanes(GetActiveSection());
    if (!panes)
        return;
    for (records::TMrgSide side :
         { records::msResult, records::msLeft, records::msRight, records::msBase })
        if (panes->paneTree(side)->isVisible()) {
            panes->paneTree(side)->setFocus(Qt::OtherFocusReason);
            return;
        }
}

TRepository TForm1::activeMergeRepository() const
{
    if (Shell().MergePrograms)
        return records::rpPrograms;
    // The repository page on screen, the programs list's among them.
    switch (GetActiveSection()) {
    case records::sModels:
        return records::rpModels;
    case records::sDataSources:
        return records::rpDataSources;
    case records::sHelps:
        return records::rpHelps;
    case records::sRights:
        return records::rpRights;
    case records::sMenus:
        return records::rpMenus;
    case records::sCRR:
        return records::rpCRR;
    case records::sProgs:
        return records::rpProgs;
    case records::sProjProps:
        return records::rpProjProps;
    default:
        return m_loaded;
    }
}

namespace {

bool hasShownLines(records::TSection aSection)
{
    const merge::SectionArrays *set = merge::WorkingSet(aSection);
    return set && !set->Result.empty();
}

} // namespace

merge_views::ui::SectionPanes *TForm1::sectionPanes(records::TSection aSection) const
{
    const auto found = m_sectionPanes.find(int(aSection));
    return found == m_sectionPanes.end() ? nullptr : found->second;
}

bool TForm1::showsPanesNow() const
{
    return ShowsSectionPanes;
}

merge_views::ui::SectionPanes *TForm1::panesOf(records::TSection aSection)
{
    merge_views::ui::SectionPanes *panes = sectionPanes(aSection);
    if (panes)
        return panes;
    const bool version14 = foundation::IsSourceVersion14OrLater(Shell().SourceBranchVersion);
    panes = new merge_views::ui::SectionPanes(aSection, SectionTabs, records::atNA, version14);
    panes->setResolutionScreens(&m_paneScreens);
    panes->setSynchronisedScrolling(m_synchronisedScrolling);
    panes->scrollGroup()->setMirrorCurrent(m_synchronizeMoves);
    connectPanes(panes);
    placeDetailsLabels(panes);
    if (const char *label = merge::SectionRowOf(aSection).ConflictLabel)
        panes->conflictsLabel()->setObjectName(QString::fromLatin1(label));
    // Out of sight until its page is placed.
    panes->hide();
    m_sectionPanes[int(aSection)] = panes;
    return panes;
}

void TForm1::placeSectionPage(records::TSection aSection, const char *aCaption, bool aShown)
{
    QWidget *panes = pageOf(aSection);
    const int current = SectionTabs->indexOf(panes);
    if (!aShown) {
        if (current >= 0)
            SectionTabs->removeTab(current);
        return;
    }
    if (current >= 0)
        return;
    // After the pages of the sections listed before it.
    const SectionPage *page = SectionPageOf(aSection);
    int at = 0;
    for (int i = 0; i < SectionTabs->count(); ++i) {
        const SectionPage *otherPage = SectionPageOf(SectionOfPage(SectionTabs->widget(i)));
        if (otherPage && page && otherPage < page)
            at = i + 1;
    }
    SectionTabs->insertTab(at, panes, foundation::TranslatePhrase(QString::fromLatin1(aCaption)));
}

void TForm1::queueMergedSection(int aRow, records::TSection aSection)
{
    // A program's merge fills every task's sections in turn; only the last task's are still in
    // the working sets when the window next paints, so the fills wait for the event loop and
    // the pages are built once.
    if (aRow != m_queuedRow)
        m_queuedSections.clear();
    m_queuedRow = aRow;
    if (std::find(m_queuedSections.begin(), m_queuedSections.end(), aSection)
        == m_queuedSections.end())
        m_queuedSections.push_back(aSection);
    if (m_fillQueued)
        return;
    m_fillQueued = true;
    QTimer::singleShot(0, this, [this] { showQueuedSections(); });
}

void TForm1::showQueuedSections()
{
    m_fillQueued = false;
    const std::vector<records::TSection> sections = std::move(m_queuedSections);
    m_queuedSections.clear();
    for (records::TSection section : sections)
        showMergedSection(m_queuedRow, section);
}

void TForm1::showMergedSection(int aRow, records::TSection aSection)
{
    const SectionPage *shown = SectionPageOf(aSection);
    // The detail sections have windows of their own.
    if (!shown)
        return;
    if (aRow != m_shownRow) {
        // Another task's sections: the pages of the one shown before go.
        while (SectionTabs->count() > 0)
            SectionTabs->removeTab(0);
        m_shownRow = aRow;
    }
    fillSectionPage(aRow, aSection);
    placeSectionPage(aSection, shown->caption, hasShownLines(aSection));
    SectionTabs->setVisible(SectionTabs->count() > 0);
    updatePageButtons();
    ArrangeMrgLayoutControls(aSection);
}

namespace {

// The programs list names its programs from the program files of the branch projects; without
// them the page says so, so that bare numbers are not taken for a fault.
QString programNamesNotice()
{
    const merge::SectionArrays *set = merge::WorkingSet(records::sProgs);
    if (!set)
        return {};
    bool lines = false;
    for (const records::MrgLines *side : { &set->Left, &set->Right, &set->Base }) {
        for (const records::TMrgCommon &line : *side) {
            if (line.BlankLine)
                continue;
            if (!line.Prog()->ProgramName.isEmpty())
                return {};
            lines = true;
        }
    }
    if (!lines)
        return {};
    return foundation::TranslatePhrase(QStringLiteral(
        "Program names and folders are read from the program files of the branch projects, "
        "which were not loaded: set the branch projects under Settings and load supporting "
        "files to see them."));
}

} // namespace

void TForm1::showSectionPanes(int aRow)
{
    const bool repositories = aRow == 0 && activeMergeRepository() != records::rpPrograms;
    const auto sections = repositories ? RepositorySectionPages() : TaskSectionPages();
    // The page on screen stays on screen when the row has it.
    const records::TSection active = GetActiveSection();
    while (SectionTabs->count() > 0)
        SectionTabs->removeTab(0);
    m_shownRow = aRow;
    // The row's sections come from the store now; a fill the engine asked for earlier is older.
    m_queuedSections.clear();
    // A task on one side, or taken whole from one, has no Result of its own where a branch
    // deleted it: its pages show the side it is shown from.
    const bool wholeSide = !repositories && merge_views::ui::IsTaskRowWholeSide(aRow);
    // A task one branch deleted and the other changed is decided on the program's Tasks page:
    // that page stands beside the task's own, its row taken there.
    const bool programTasks = showsProgramTasks(aRow);
    std::vector<const SectionPage *> filled;
    for (const SectionPage &shown : sections) {
        const int row = programTasks && shown.section == records::sTasks ? 0 : aRow;
        merge::SectionArrays arrays
            = merge::FetchMrgSectionArrays(shown.section, records::sNA, 0, 0, row);
        // A section the row lacks must not keep another row's lines in its working set: the
        // texts below are filled over every working set.
        merge::StoreSectionWorkingArrays(shown.section, arrays.Left, arrays.Right, arrays.Pointers,
                                         arrays.Result, arrays.Base);
        const bool anySide = !arrays.Left.empty() || !arrays.Right.empty() || !arrays.Base.empty();
        if (!arrays.Result.empty() || (wholeSide && anySide))
            filled.push_back(&shown);
    }
    // The panes' texts (property names, expression texts, names of folders, variables and
    // programs) are read from the side each line comes from, once per task row.
    merge::ProgramLoadContext load;
    load.LoadedSection = repositories ? merge::GetLoadedRepositorySection() : records::sNA;
    load.ComponentsInput = merge::mergeState().Run.Loaded.ComponentsFileLoaded;
    load.Screens = &m_paneScreens;
    merge::LoadProgramForMerge(aRow, load);
    for (const SectionPage *page : filled) {
        const SectionPage &shown = *page;
        const int row = programTasks && shown.section == records::sTasks ? 0 : aRow;
        fillSectionPage(row, shown.section);
        if (shown.section == records::sProgs)
            panesOf(shown.section)->setNotice(programNamesNotice());
        placeSectionPage(shown.section, shown.caption, true);
        // The page's "Conflicts:" label counts the section's conflicts of this row.
        merge::UpdateConflictsCounters(row, 0, shown.section, m_paneScreens);
    }
    if (programTasks) {
        // The task's own line of the program's tasks is the one to decide.
        if (merge_views::ui::SectionPanes *tasks = sectionPanes(records::sTasks)) {
            tasks->scrollGroup()->setCurrentRow(aRow);
            tasks->paneTree(records::msResult)
                ->scrollTo(tasks->paneTree(records::msResult)->indexOfRow(aRow));
        }
    }
    if (QWidget *page = sectionPage(active); page && SectionTabs->indexOf(page) >= 0)
        SectionTabs->setCurrentWidget(page);
    SectionTabs->setVisible(SectionTabs->count() > 0);
    RefreshPageButtons();
}

bool TForm1::showsProgramTasks(int aRow) const
{
    return aRow > 0 && activeMergeRepository() == records::rpPrograms
        && merge_views::ui::IsTaskRowDeletionConflict(aRow);
}

void TForm1::MenuSynchronizedScrollingClick()
{
    m_synchronisedScrolling = MenuSynchronizedScrolling->isChecked();
    mergeSession().Options.MenuSynchronizedScrolling = m_synchronisedScrolling;
    for (const auto &[section, panes] : m_sectionPanes)
        panes->setSynchronisedScrolling(m_synchronisedScrolling);
    if (RelationshipsFrame)
        RelationshipsFrame->panes()->scrollGroup()->setSynchronised(m_synchronisedScrolling);
}

void TForm1::SetSynchronizeMoves(bool aOn)
{
    m_synchronizeMoves = aOn;
    for (const auto &[section, panes] : m_sectionPanes)
        panes->scrollGroup()->setMirrorCurrent(aOn);
    if (RelationshipsFrame)
        RelationshipsFrame->panes()->scrollGroup()->setMirrorCurrent(aOn);
}

void TForm1::ShowBaseProgramNameInDockPanel()
{
    MrgDockPanel->setWindowTitle(BaseProgramName());
}

void TForm1::clearAllTrees()
{
    const auto trees = findChildren<QTreeWidget *>();
    for (QTreeWidget *tree : trees)
        tree->clear();
    MrgTaskStructureTV->clearRows();
    for (const auto &[section, panes] : m_sectionPanes)
        panes->clear();
    if (RelationshipsFrame)
        RelationshipsFrame->clear();
    SectionTabs->setVisible(false);
    MrgPageButtons->setVisible(false);
}

void TForm1::closeMainWindow()
{
    close();
}

int RunMainWindow(std::function<void()> aCloseSplash)
{
    TForm1 window;
    window.CloseSplashWindow = std::move(aCloseSplash);
    if (foundation::AppCtrl().CLI.Switches.MergeChangesWithoutUI) {
        // An unattended run that finds nothing to resolve ends inside the load, before the
        // window would show anything.
        window.FormShow();
        if (foundation::exitController().terminated())
            return foundation::exitController().exitCode();
    }
    QEventLoop loop;
    window.Closed = [&loop] { loop.quit(); };
    window.showMaximized();
    if (!window.isClosed())
        loop.exec();
    return foundation::exitController().exitCode();
}

} // namespace merge_app::ui
