// The main window's loads and life cycle: "Load && Compare  >>" with its checks, progress,
// cancel and status window; the clear-all before new projects and at close; the page-show
// handler; the first showing, which runs or shows a command-line comparison; and the exit code
// the window leaves when it closes.
#include "compare_app/ui/main_window.h"
#include "compare_app/ui/window_helpers.h"

#include "compare_app/app/compare_settings.h"
#include "compare_app/app/file_comparison.h"
#include "compare_app/app/on_demand_load.h"
#include "compare_app/app/project_comparison.h"
#include "compare_app/app/startup.h"
#include "compare_app/compare/change_counts.h"
#include "compare_app/compare/display_columns.h"
#include "compare_app/compare/logic_line_details.h"
#include "compare_app/files/supporting_xml_lines.h"
#include "compare_app/files/ui/supporting_files_view.h"
#include "compare_app/readers/repository_readers.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/ui/form_translation.h"
#include "compare_app/views/ui/code_view.h"
#include "compare_app/views/ui/compared_tree.h"
#include "compare_app/views/ui/repository_tree_pair.h"
#include "compare_app/views/ui/tree_look.h"

#include "foundation/exit_controller.h"
#include "foundation/file_utils.h"
#include "foundation/messages.h"
#include "foundation/registry.h"
#include "foundation/translation.h"
#include "foundation/ui/window_support.h"
#include "foundation/user_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

namespace compare_app::ui {

using namespace records;
using compare_app::app::startupState;
using compare_app::app::CompareExit::Changes;
using compare_app::app::CompareExit::NoChanges;
using foundation::TranslatePhrase;

namespace {

// Image numbers of the overview's pictures: the first of a pair for a count that is not 0.
struct OverviewPicture
{
    TRepository repository;
    int changedImage;
    int unchangedImage;
};
constexpr OverviewPicture kOverviewPictures[] = {
    { rpModels, 73, 72 }, { rpDataSources, 76, 75 }, { rpPrograms, 79, 78 }, { rpHelps, 82, 81 },
    { rpRights, 85, 84 }, { rpMenus, 88, 87 },       { rpCRR, 91, 90 },
};

bool isProjectFile(const QString &aFile)
{
    return !aFile.isEmpty() && foundation::FileNameExists(aFile)
        && compare_app::readers::XMLSourceContentType(aFile) == obProjectEDPFile;
}

bool versionSupported(const QString &aFile)
{
    return compare_app::readers::IsSourceVersionSupported(
        compare_app::readers::GetVersionFromXMLSource(aFile));
}

void setCountLabel(QLabel *aLabel, int aCount)
{
    aLabel->setText(aCount < 1 ? TranslatePhrase(QStringLiteral("No changes found"))
                               : QString::number(aCount));
    QFont font = aLabel->font();
    font.setBold(aCount >= 1);
    aLabel->setFont(font);
    aLabel->setStyleSheet(aCount != 0 ? QStringLiteral("color: black;")
                                      : QStringLiteral("color: rgb(128, 128, 128);"));
}

} // namespace

int TForm1::repositoryChangeCount(TRepository aRepository) const
{
    return compare_app::app::ChangesOfRepository(m_projects.counts, aRepository);
}

void TForm1::setModeButtonsEnabled(bool aEnabled)
{
    for (QWidget *w : std::initializer_list<QWidget *> {
             rbCompare2Projects, rbCompareWithinSameProject, rbLoadCompareImmediately,
             rbCompareOnDemand, rbLoadCompleteProjects, rbLoadRepositoriesOnly })
        w->setEnabled(aEnabled);
    if (aEnabled)
        SetSelectedOptionView();
}

void TForm1::EnableRepositoryButtons(bool aEnabled)
{
    for (const RepositoryPage &p : m_pages) {
        if (p.Repository <= rpCRR)
            p.Button->setEnabled(aEnabled);
    }
}

void TForm1::HideRepositoryDetailPanels()
{
    for (const RepositoryPage &p : m_pages)
        p.BottomPanel->hide();
}

void TForm1::ShowRepositoryMenuGroups(bool aShow)
{
    const bool commandLine = startupState().CommandLineDiffMode;
    for (const RepositoryPage &p : m_pages) {
        if (p.Repository <= rpCRR)
            p.Button->setVisible(
                aShow && (!commandLine || CommandLineRepositoryButtons.contains(p.Button)));
    }
    // The view and navigation groups go with them; a command-line comparison keeps "Lines"
    // and the jump away.
    CompareByISNMenuBtn->setVisible(aShow);
    for (QWidget *group : RepositoryMenuGroups)
        group->setVisible(aShow && !(commandLine && group == dxBarManager1Bar5));
    if (aShow)
        menuJumpTo->setVisible(!commandLine);
}

void TForm1::showStatus(const QString &aText)
{
    m_statusForm->showStatus(aText);
}

void TForm1::closeStatus()
{
    m_statusForm->hide();
}

void TForm1::CancelLoadingClick()
{
    m_state.StopLoading = true;
}

bool TForm1::progressStep(int aPosition, int aMaximum)
{
    if (aMaximum > 0) {
        Progress->setMaximum(aMaximum);
        Progress->setValue(qMin(aPosition, aMaximum));
    }
    if (LoadProgressObserver)
        LoadProgressObserver(aPosition, aMaximum);
    // The cancel button and the repainting of the bars run between the steps.
    QApplication::processEvents();
    return !m_state.StopLoading;
}

bool TForm1::validateSelection()
{
    const auto invalid = [](const QString &aText) {
        foundation::messageService().inform(aText, QStringLiteral("Corbisant"));
        return false;
    };
    if (m_state.SingleProjectMode) {
        if (!isProjectFile(CompareSingleProjectFileName->text()))
            return invalid(foundation::UserMessages().Please_select_valid_project_to_load);
        return true;
    }
    if (!isProjectFile(CompareProject1FileName->text())
        || !isProjectFile(CompareProject2FileName->text()))
        return invalid(foundation::UserMessages().Please_select_valid_projects_to_compare);
    return true;
}

void TForm1::LoadCompareBtnClick()
{
    saveSettings();
    setModeButtonsEnabled(false);
    for (QLineEdit *e :
         { CompareProject1FileName, CompareProject2FileName, CompareSingleProjectFileName })
        e->setText(e->text().trimmed());
    m_state.ProgramsOnDemand = false;
    m_state.CompareOnDemand = false;
    m_state.SingleProjectMode = rbCompareWithinSameProject->isChecked();
    m_state.SecondProjectLoaded = false;
    m_state.StopLoading = false;
    m_look.MenusTabShown = false;
    Progress->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: #A6CAF0; }"));

    if (validateSelection()) {
        const QString left = m_state.SingleProjectMode ? CompareSingleProjectFileName->text()
                                                       : CompareProject1FileName->text();
        const QString right = m_state.SingleProjectMode ? CompareSingleProjectFileName->text()
                                                        : CompareProject2FileName->text();
        if (!versionSupported(left)) {
            compare_app::readers::ShowIncompatibleVersionWarning(left);
            setModeButtonsEnabled(true);
            return;
        }
        const bool repositoriesOnly = m_state.SingleProjectMode
            ? rbLoadRepositoriesOnly->isChecked()
            : rbCompareOnDemand->isChecked();
        m_state.CompareOnDemand = repositoriesOnly;
        loadProjects(left, right, repositoriesOnly);
    }

    if (m_state.ProjectsLoaded) {
        ShowRepositoryMenuGroups(true);
        EnableRepositoryButtons(true);
        LoadMenu->setEnabled(false);
        ClearAndLoadNewMenu->setEnabled(true);
        Project1FilenameInfo->setText(m_state.SingleProjectMode
                                          ? CompareSingleProjectFileName->text()
                                          : CompareProject1FileName->text());
        Project2FilenameInfo->setText(m_state.SingleProjectMode
                                          ? CompareSingleProjectFileName->text()
                                          : CompareProject2FileName->text());
        showPage(ComparisonOverviewTab);
    } else {
        LoadMenu->setEnabled(true);
        ClearAndLoadNewMenu->setEnabled(false);
    }
    setModeButtonsEnabled(true);
    closeStatus();
}

bool TForm1::loadProjects(const QString &aLeft, const QString &aRight, bool aRepositoriesOnly)
{
    m_state.ProjectsLoaded = false;
    // Nothing else may start while the projects load.
    dxRibbon1->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *> {
             CompareProject1FileName, CompareProject2FileName, CompareSingleProjectFileName,
             picSelectProjectFile1, picSelectProjectFile2, picSelectSingleProjectFile,
             LoadCompareBtn })
        w->setEnabled(false);
    btnCancelLoading->setEnabled(true);
    Progress->setValue(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    compare_app::app::ProjectComparisonHooks hooks;
    hooks.progress
        = [this](int aPosition, int aMaximum) { return progressStep(aPosition, aMaximum); };
    hooks.comparison.status = [this](const QString &aText) { showStatus(aText); };
    hooks.loadStarted = [this](int aSide) { placeLoadProgress(aSide); };
    // Comparing the programs is the longest phase: the status names the program compared, and
    // the window stays responsive between programs.
    hooks.programs.status = [this](const QString &aText) { m_statusForm->showStepText(aText); };
    hooks.programs.processEvents = [] { QApplication::processEvents(); };
    if (aRepositoriesOnly)
        showStatus(TranslatePhrase(QStringLiteral("Importing...")));
    const bool compare = !m_state.SingleProjectMode;
    compare_app::app::ProjectComparisonResult result;
    if (aRepositoriesOnly)
        result = compare_app::app::LoadRepositoriesForOnDemand(aLeft, aRight, hooks, compare,
                                                               currentCompareOptions());
    else
        result = compare_app::app::LoadAndCompareProjects(aLeft, aRight, hooks, compare,
                                                          currentCompareOptions());

    // The trees and panes show the new comparison (or, after a failed load, nothing).
    m_projects = std::move(result.projects);
    // The load began with a clear-all: nothing is written to the line-detail panes until a
    // page shows.
    m_state.DetailPanesReady = false;
    QApplication::restoreOverrideCursor();
    btnCancelLoading->setEnabled(false);
    dxRibbon1->setEnabled(true);
    placeLoadProgress(2);
    const bool compared = result.outcome == compare_app::app::ProjectComparisonOutcome::Compared;
    if (!compared) {
        // A failed or cancelled load leaves the choice open for another try.
        for (QWidget *w : std::initializer_list<QWidget *> {
                 CompareProject1FileName, CompareProject2FileName, CompareSingleProjectFileName,
                 picSelectProjectFile1, picSelectProjectFile2, picSelectSingleProjectFile,
                 LoadCompareBtn })
            w->setEnabled(true);
        Progress->hide();
        if (result.outcome == compare_app::app::ProjectComparisonOutcome::Failed
            && !result.failureReason.isEmpty())
            foundation::messageService().inform(result.failureReason, QStringLiteral("Corbisant"));
        return false;
    }
    m_state.FirstProjectLoaded = true;
    m_state.SecondProjectLoaded = true;
    Progress->setValue(Progress->maximum());
    LoadCompareBtn->setEnabled(false);
    rbCompareWithinSameProject->setEnabled(true);
    CompareProject2FileName->setEnabled(true);
    m_state.ProjectsLoaded = true;
    // The trees read the mode as they fill: the two sides' rows are not aligned.
    m_state.ProgramsOnDemand = aRepositoriesOnly;
    Q_EMIT comparisonShown();
    if (aRepositoriesOnly) {
        showFirstOnDemandPair();
        ShowSelectBothSidesHint();
    }
    return true;
}

void TForm1::showFirstOnDemandPair()
{
    compare_app::views::ui::ComparedTreePair *pair = m_trees->pair(rpPrograms);
    if (!pair || pair->left()->lineCount() == 0 || pair->right()->lineCount() == 0)
        return;
    // Each tree's first program is chosen, then shown against the other tree's choice.
    compare_app::views::ui::TreePressFlags &view = pair->pressFlags();
    for (int side : { 0, 1 }) {
        view.IgnoreTreeFocusChange = true;
        pair->tree(PaneOfSide(side))->setCurrentRow(0);
        view.IgnoreTreeFocusChange = false;
    }
    for (int side : { 0, 1 }) {
        m_state.PairFromSelections = true;
        ShowSelectedProgramDetails(side, 0);
    }
    m_state.PairFromSelections = false;
}

void TForm1::ClearLoadForNewImport()
{
    compare_app::app::ClearAllCompareData();
    m_projects.reset();
    m_state.DetailPanesReady = false;
    m_state.ProgramsOnDemand = false;
    m_look.MenusTabShown = false;
    for (QWidget *w : std::initializer_list<QWidget *> {
             CompareProject1FileName, rbCompareWithinSameProject, CompareProject2FileName,
             CompareSingleProjectFileName, picSelectProjectFile1, picSelectProjectFile2,
             picSelectSingleProjectFile, LoadCompareBtn })
        w->setEnabled(true);
    for (QProgressBar *b : { Progress, SCProgress1, SCProgress2 })
        b->hide();
    for (const RepositoryPage &p : m_pages)
        p.ChangesLabel->clear();
    Q_EMIT comparisonCleared();
}

void TForm1::ClearAndLoadNewMenuClick()
{
    m_state.ProjectsLoaded = false;
    saveSettings();
    ClearLoadForNewImport();
    HideRepositoryDetailPanels();
    EnableRepositoryButtons(false);
    ShowRepositoryMenuGroups(false);
    rbCompare2Projects->setChecked(true);
    LoadMenu->setEnabled(true);
    ClearAndLoadNewMenu->setEnabled(false);
    SetOnStartup();
    SetSelectedOptionView();
    showPage(ProjectsSettingsTab);
}

void TForm1::ExitBtnClick()
{
    close();
}

void TForm1::showPage(QWidget *aPage)
{
    TopPageControl->setCurrentWidget(MainPage);
    MainPageControl->setCurrentWidget(aPage);
    CommonTabShow(aPage);
}

void TForm1::showOverviewCounts()
{
    const compare_app::compare::RepositoryChangeCounts &counts = m_projects.counts;
    const bool shown = rbCompare2Projects->isChecked() && rbLoadCompareImmediately->isChecked();
    QLabel *const labels[]
        = { lblModelsChangesNo, lblDataSourcesChangesNo, lblProgramsChangesNo, lblHelpsChangesNo,
            lblRightsChangesNo, lblMenusChangesNo,       lblCRRChangesNo };
    QLabel *const pictures[]
        = { imgModels, imgDataSources, imgPrograms, imgHelps, imgRights, imgMenus, imgCRR };
    lblTotalChanges->setVisible(shown);
    lblTotalChanges->setText(TranslatePhrase(QStringLiteral("Total changes")) + QStringLiteral(": ")
                             + QString::number(counts.NoOfChangesTotal));
    for (int i = 0; i < 7; ++i) {
        const OverviewPicture &p = kOverviewPictures[i];
        const int count = repositoryChangeCount(p.repository);
        labels[i]->setVisible(shown);
        setCountLabel(labels[i], count);
        const int image = count != 0 ? p.changedImage : p.unchangedImage;
        pictures[i]->setProperty("imageIndex", image);
        pictures[i]->setStyleSheet(count != 0 ? QStringLiteral("background: #D1D1FF;")
                                              : QStringLiteral("background: #E8E8E8;"));
    }
}

void TForm1::CommonTabShow(QWidget *aPage)
{
    // A page of the window is up, so its detail panes exist: the line comparison may write
    // them from now until the next clear-all or new import.
    m_state.DetailPanesReady = true;
    const RepositoryPage *repository = nullptr;
    for (const RepositoryPage &p : m_pages) {
        if (p.Tab == aPage)
            repository = &p;
    }
    const bool commandLine = startupState().CommandLineDiffMode;
    // Only the shown page's button is down.
    for (const RepositoryPage &p : m_pages)
        p.Button->setChecked(repository && p.Button == repository->Button);
    if (aPage == LayoutTab) {
        cbShowOnEveryRun->setChecked(
            foundation::ReadRegistryString(QStringLiteral("ShowOnEveryRun")) == QLatin1String("1"));
        const QString supporting
            = foundation::ReadRegistryString(QStringLiteral("LoadSupportingFiles"));
        if (supporting == QLatin1String("0"))
            cbLoadSupportingFiles->setChecked(false);
        else if (supporting == QLatin1String("1"))
            cbLoadSupportingFiles->setChecked(true);
    }
    // The legend and the file names belong to the two-sided pages only.
    const bool twoSided = repository || aPage == SupportingFilesTab;
    ColorsLegend_panel->setVisible(twoSided && menuColorsLegendBtn->isChecked());
    ProjectFilenamesPanel->setVisible(twoSided && !commandLine);
    ShowHideMenutBtnForProgramsTab(aPage == ProgramsTab || aPage == MenusTab);
    // Whatever detail the page showed before, none is chosen on it now; reopening the last
    // clicked item below may give the buttons back.
    EnablePrevNextChange(false);
    if (aPage == ProjectsSettingsTab)
        SetSelectedOptionView();
    if (aPage == ComparisonOverviewTab) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        showOverviewCounts();
        QApplication::restoreOverrideCursor();
    }
    if (!repository)
        return;
    // From the first showing of the menus page on, folding a menu entry folds its partner.
    if (repository->Repository == rpMenus)
        m_look.MenusTabShown = true;

    ShowRepositoryMenuGroups(true);
    const int count = repositoryChangeCount(repository->Repository);
    if (!m_state.ProgramsOnDemand && !m_state.SingleProjectMode)
        repository->ChangesLabel->setText(TranslatePhrase(QStringLiteral("Changes"))
                                          + QStringLiteral(": ") + QString::number(count));
    if (repository->Repository <= rpCRR && repository->Repository != rpPrograms) {
        // The item trees take the upper half, the details the lower.
        const int half = MainPageControl->height() / 2;
        repository->Splitter->setSizes({ MainPageControl->height() - half, half });
    }
    if (repository->Repository == rpMenus) {
        // Menus are read as a whole: both trees open fully, from their first entry.
        if (compare_app::views::ui::ComparedTreePair *pair = repositoryTrees().pair(rpMenus)) {
            compare_app::views::ui::FullExpandTrees({ pair->left(), pair->right() });
            pair->left()->scrollToTop();
        }
    }
    if (repository->Repository == rpPrograms) {
        if ((!m_state.ProgramsOnDemand && !m_state.SingleProjectMode) || commandLine)
            ShowProgramChangesCount();
        // The lines of a row chosen before belong to a detail no longer chosen.
        ProgramCodeView->linesPanel()->hide();
    }
    if (m_state.ProjectsLoaded) {
        // Coming back to a page shows the item clicked last again, with the options as they
        // are now; with none clicked, the lists' texts are filled again. The item is reopened
        // on its own page only: reopened under another page, its detail changes would give
        // that page's "Prev" and "Next" steps through details it does not show.
        if (LastSelectedItem.Repository == rpNone) {
            compare_app::compare::FillRepositoryDisplayColumns(m_projects.lists, m_look.sides());
            repositoryTrees().refreshAll();
        } else if (LastSelectedItem.Repository == repository->Repository) {
            RecallLastClickedTV();
        }
    }
    if (repository->Repository != rpProjProps)
        timerCenterAChange->start();
}

void TForm1::ShowHideMenutBtnForProgramsTab(bool aShow)
{
    menubtnExpandAll->setEnabled(aShow);
    menubtnCollapseAll->setEnabled(aShow);
}

void TForm1::EnablePrevNextChange(bool aEnabled)
{
    menuPrevChangeBtn->setEnabled(aEnabled);
    menuNextChangeBtn->setEnabled(aEnabled);
}

void TForm1::showEvent(QShowEvent *aEvent)
{
    QMainWindow::showEvent(aEvent);
    if (!m_onFirstShow) {
        m_onFirstShow = true;
        FormShow();
    }
}

void TForm1::FormShow()
{
    TranslateAllForms(TranslatedForms(*this));
    if (startupState().CommandLineDiffMode)
        startCommandLineComparison();
    else
        showPage(ProjectsSettingsTab);
    if (CloseSplashWindow)
        CloseSplashWindow();
}

void TForm1::startCommandLineComparison()
{
    // The two files were compared before the window was made: it shows their kind's page.
    const TRepository repository = compare_app::app::ComparedRepository(startupState().kinds);
    m_state.ShownProgramChanges = repositoryChangeCount(repository);
    m_exitCode = compare_app::app::CompareExit::Success;
    m_state.ProjectsLoaded = false;
    LoadMenu->setEnabled(false);
    ClearAndLoadNewMenu->setEnabled(false);
    SetupCommandLineViewRibbon(startupState().kinds);
    ShowComparedFileNames(startupState().kinds);
    if (startupState().kinds.FilesHoldSupportingFiles) {
        // Two exports of no known kind: the comparison left their lines; they show as text.
        m_state.ShownProgramChanges
            = compare_app::files::CountSupportingXmlLines(m_supportingFiles);
        SupportingFilesView->ShowComparedSupportingFiles(
            m_supportingFiles, startupState().LeftFileName, startupState().RightFileName,
            colors().ChangedColor, cbShowLastUpdateDateAndTime->isChecked());
        CompareSupportingXMLFilesMenu->setEnabled(true);
        showPage(SupportingFilesTab);
        Q_EMIT comparisonShown();
        return;
    }
    const RepositoryPage *page = repositoryPage(repository);
    if (page) {
        if (repository <= rpCRR)
            page->Button->setEnabled(true);
        else
            CompareSupportingXMLFilesMenu->setEnabled(true);
        showPage(page->Tab);
    }
    // Project property names and values run long: their columns take their contents' width
    // once the page is laid out.
    if (startupState().kinds.FilesHoldProjProps)
        repositoryTrees().pair(rpProjProps)->fitColumnsWhenShown();
    Q_EMIT comparisonShown();
}

int TForm1::closingExitCode() const
{
    if (!startupState().CommandLineDiffMode)
        return compare_app::app::CompareExit::NotCompared;
    if (startupState().CompareResultSwitch) {
        if (m_state.ShownProgramChanges == 0)
            return NoChanges;
        if (m_state.ShownProgramChanges > 0)
            return Changes;
    }
    return m_exitCode;
}

void TForm1::FormClose()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    saveSettings();
    // The close keeps the exit code's count: it was read when the comparison was shown.
    compare_app::app::ClearAllCompareData();
    m_projects.reset();
    m_state.DetailPanesReady = false;
    Q_EMIT comparisonCleared();
    foundation::exitController().setExitCode(closingExitCode());
    QApplication::restoreOverrideCursor();
}

void TForm1::closeEvent(QCloseEvent *aEvent)
{
    if (!m_closed) {
        m_closed = true;
        FormClose();
    }
    aEvent->accept();
    if (Closed)
        Closed();
}

int RunMainWindow(const std::function<void()> &aCloseSplash,
                  compare_app::app::FileComparisonResult aComparison,
                  const std::function<void(TForm1 &)> &aShown)
{
    TForm1 window;
    window.comparedProjects() = std::move(aComparison.projects);
    window.supportingFiles() = std::move(aComparison.supportingFiles);
    window.CloseSplashWindow = aCloseSplash;
    QEventLoop loop;
    window.Closed = [&loop] { loop.quit(); };
    // The window opens over the whole screen, where the ribbon shows every command side by
    // side; restored, it keeps the designed size it was given, centred.
    window.showMaximized();
    if (aShown)
        aShown(window);
    if (!window.isClosed())
        loop.exec();
    return window.closingExitCode();
}

int RunTwoFilesComparison(WidgetStartupScreens &aScreens, const std::function<void()> &aCloseSplash)
{
    // The comparison runs where the main window exists: the "Message" window follows the
    // window's check box, which the stored setting sets (a setting never stored leaves it off).
    aScreens.ShowThirdAndFourthParameter = [] {
        return foundation::ReadRegistryString(QStringLiteral("Show3rdAnd4thParameter"))
            == QLatin1String("1");
    };
    return compare_app::app::RunWindowlessComparison(
        aScreens, [&](const compare_app::app::FileComparisonResult &aResult) {
            return RunMainWindow(aCloseSplash, aResult);
        });
}

} // namespace compare_app::ui
