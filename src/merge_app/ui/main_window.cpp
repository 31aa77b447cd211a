#include "merge_app/ui/main_window.h"

#include "merge_app/engine_run.h"
#include "merge_app/shell_state.h"
#include "merge_app/ui/merge_summary.h"
#include "merge_app/ui/send_files.h"
#include "merge_app/ui/window_helpers.h"

#include "merge/merge_store.h"
#include "merge_views/ui/branch_windows.h"
#include "merge_views/ui/issues_report_window.h"
#include "merge_views/ui/missing_references_window.h"
#include "merge_views/ui/section_panes.h"
#include "output/issues_report.h"

#include "foundation/app_control.h"
#include "foundation/exit_controller.h"
#include "foundation/translation.h"
#include "foundation/user_messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <span>

namespace merge_app::ui {

using foundation::TranslatePhrase;

namespace {

QToolButton *ribbonButton(QWidget *aParent, QLayout *aLayout, const QString &aObjectName,
                          const QString &aCaption, const QString &aHint = QString())
{
    auto *b = new QToolButton(aParent);
    b->setObjectName(aObjectName);
    b->setText(aCaption);
    b->setToolTip(aHint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumSize(72, 48);
    aLayout->addWidget(b);
    return b;
}

} // namespace

TForm1::TForm1(MergeRunner *aRunner, QWidget *aParent)
    : QMainWindow(aParent)
{
    createCheckWindows();
    if (!aRunner) {
        m_ownRunner = std::make_unique<EngineMergeRunner>(*this, &m_paneScreens);
        aRunner = m_ownRunner.get();
    }
    m_runner = aRunner;
    setWindowTitle(QStringLiteral("Veltrane"));
    setObjectName(QStringLiteral("Form1"));
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);

    dxRibbon1 = new QTabWidget(central);
    dxRibbon1->setMaximumHeight(90);
    RepositoriesMenuTab = new QWidget(dxRibbon1);
    auto *mergeGroup = new QHBoxLayout(RepositoriesMenuTab);
    MergeSourcesBtn = ribbonButton(RepositoriesMenuTab, mergeGroup,
                                   QStringLiteral("MergeSourcesBtn"), QStringLiteral("Merge"));
    TakeSourceBranchBtn
        = ribbonButton(RepositoriesMenuTab, mergeGroup, QStringLiteral("TakeSourceBranchBtn"),
                       QStringLiteral("Take Source Branch"),
                       QStringLiteral("This option will accept the Source Branch version."));
    KeepTargetBranchBtn
        = ribbonButton(RepositoriesMenuTab, mergeGroup, QStringLiteral("KeepTargetBranchBtn"),
                       QStringLiteral("Keep Target Branch"),
                       QStringLiteral("This option will keep the Target Branch version."));
    CancelMergeBtn = ribbonButton(RepositoriesMenuTab, mergeGroup, QStringLiteral("CancelMergeBtn"),
                                  QStringLiteral("Cancel"));
    ReloadMenuBtn = ribbonButton(RepositoriesMenuTab, mergeGroup, QStringLiteral("ReloadMenuBtn"),
                                 QStringLiteral("Reload"),
                                 QStringLiteral("Discard changes and reload sources"));
    ExitBtnMenu_DiffTool
        = ribbonButton(RepositoriesMenuTab, mergeGroup, QStringLiteral("ExitBtnMenu_DiffTool"),
                       QStringLiteral("E&xit"));
    mergeGroup->addStretch(1);
    dxRibbon1->addTab(RepositoriesMenuTab, QStringLiteral("Merge"));
    LayoutMenuTab = new QWidget(dxRibbon1);
    dxRibbon1->addTab(LayoutMenuTab, QStringLiteral("Settings"));
    HelpMenuTab = new QWidget(dxRibbon1);
    dxRibbon1->addTab(HelpMenuTab, QStringLiteral("Help"));
    layout->addWidget(dxRibbon1);

    MainPageControl = new QTabWidget(central);
    MainPageControl->tabBar()->setVisible(false);
    MergeTab = new QWidget(MainPageControl);
    auto *mergeLayout = new QVBoxLayout(MergeTab);
    SummaryLabel = new QLabel(MergeTab);
    mergeLayout->addWidget(SummaryLabel);
    MrgTaskStructureTV = new QTreeWidget(MergeTab);
    MrgTaskStructureTV->setHeaderLabels({ QStringLiteral("Program name") });
    mergeLayout->addWidget(MrgTaskStructureTV, 1);
    SectionTabs = new QTabWidget(MergeTab);
    SectionTabs->setObjectName(QStringLiteral("SectionTabs"));
    SectionTabs->setVisible(false);
    mergeLayout->addWidget(SectionTabs, 4);
    ShowsSectionPanes = QGuiApplication::platformName() != QLatin1String("offscreen")
        && QGuiApplication::platformName() != QLatin1String("minimal");
    connect(MrgTaskStructureTV, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *aItem) {
                if (aItem && ShowsSectionPanes && activeMergeRepository() == records::rpPrograms)
                    showSectionPanes(aItem->data(0, Qt::UserRole).toInt());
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
    SetMergeWriterWindows({});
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
        TSendFiles_form window(this);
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
    StartDiffTool(*this, *m_runner);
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

void TForm1::showMergeScreens(TRepository aLoaded, int aSummaryResult)
{
    Q_UNUSED(aSummaryResult);
    m_loaded = aLoaded;
    const merge::MergeProgress &progress = merge::mergeState().Progress;
    SummaryLabel->setText(foundation::UserMessages().No_of_Changes + QStringLiteral(": ")
                          + QString::number(progress.TotalChanges) + QStringLiteral("    ")
                          + foundation::UserMessages().No_of_Conflicts + QStringLiteral(": ")
                          + QString::number(progress.TotalConflicts));
    MrgTaskStructureTV->clear();
    for (const merge::TChangeByTask &task : progress.ChangeByTask) {
        auto *item = new QTreeWidgetItem(MrgTaskStructureTV, { task.TaskName });
        item->setData(0, Qt::UserRole, task.TaskIdx);
    }
    if (ShowsSectionPanes && !foundation::AppCtrl().CLI.Switches.MergeChangesWithoutUI) {
        const bool program = activeMergeRepository() == records::rpPrograms;
        showSectionPanes(
            program ? (progress.ChangeByTask.empty() ? 1 : progress.ChangeByTask.front().TaskIdx)
                    : 0);
    }
    RepositoriesMenuTab->setEnabled(true);
    dxRibbon1->setCurrentWidget(RepositoriesMenuTab);
}

TRepository TForm1::activeMergeRepository() const
{
    return Shell().MergePrograms ? records::rpPrograms : m_loaded;
}

namespace {

struct ShownSection
{
    records::TSection section;
    const char *caption;
};

constexpr ShownSection RepositorySections[] = { { records::sModels, "Models" },
                                                { records::sDataSources, "Data Sources" },
                                                { records::sHelps, "Helps" },
                                                { records::sRights, "Rights" },
                                                { records::sMenus, "Menus" },
                                                { records::sCRR, "Components" },
                                                { records::sProgs, "Programs" },
                                                { records::sFolders, "Folders" },
                                                { records::sProjProps, "Project Properties" },
                                                { records::sAliases, "Aliases" } };
constexpr ShownSection TaskSections[] = { { records::sLogic, "Logic" },
                                          { records::sDataView, "Data View" },
                                          { records::sExpressions, "Expressions" },
                                          { records::sTaskProps, "Task Properties" } };

} // namespace

merge_views::ui::SectionPanes *TForm1::sectionPanes(records::TSection aSection) const
{
    const auto found = m_sectionPanes.find(int(aSection));
    return found == m_sectionPanes.end() ? nullptr : found->second;
}

void TForm1::showSectionPanes(int aRow)
{
    const bool repositories = aRow == 0 && activeMergeRepository() != records::rpPrograms;
    const auto sections = repositories ? std::span<const ShownSection>(RepositorySections)
                                       : std::span<const ShownSection>(TaskSections);
    while (SectionTabs->count() > 0)
        SectionTabs->removeTab(0);
    for (const ShownSection &shown : sections) {
        merge::SectionArrays arrays
            = merge::FetchMrgSectionArrays(shown.section, records::sNA, 0, 0, aRow);
        if (arrays.Result.empty())
            continue;
        merge::StoreSectionWorkingArrays(shown.section, arrays.Left, arrays.Right, arrays.Pointers,
                                         arrays.Result, arrays.Base);
        merge_views::ui::SectionPanes *panes = sectionPanes(shown.section);
        if (!panes) {
            panes = new merge_views::ui::SectionPanes(shown.section, SectionTabs);
            m_sectionPanes[int(shown.section)] = panes;
        }
        panes->fill(aRow, 0);
        SectionTabs->addTab(panes, foundation::TranslatePhrase(QString::fromLatin1(shown.caption)));
    }
    SectionTabs->setVisible(SectionTabs->count() > 0);
}

void TForm1::clearAllTrees()
{
    const auto trees = findChildren<QTreeWidget *>();
    for (QTreeWidget *tree : trees)
        tree->clear();
    for (const auto &[section, panes] : m_sectionPanes)
        panes->clear();
    SectionTabs->setVisible(false);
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
