// The main window's moves through a merge: choosing a task of the task list, the section pages
// and their buttons, the pane layouts, the rows selected across the four panes, and the
// previous / next change and conflict of the section on screen.
#include "merge_app/ui/main_window.h"

#include "merge_app/engine_run.h"
#include "merge_app/ui/relationships_page.h"
#include "merge_app/ui/section_pages.h"

#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "merge/repository_merge.h"
#include "merge/task_merge_driver.h"
#include "merge_views/ui/file_header_group.h"
#include "merge_views/ui/grid_frame.h"
#include "merge_views/ui/pane_layouts.h"
#include "merge_views/ui/section_panes.h"

#include "foundation/app_control.h"
#include "platform/ui/tree_helpers.h"
#include "platform/ui/virtual_tree.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace merge_app::ui {

using namespace records;
using merge_views::ui::PaneLayout;
using merge_views::ui::SectionPanes;

namespace {

// A small ribbon group: its caption above its buttons.
QHBoxLayout *navigationGroup(QWidget *aParent, QLayout *aRibbon, const QString &aCaption)
{
    // Builds the caption and an empty row below it, adds the group to the ribbon and returns the
    // row for the caller to fill. The widgets belong to aParent through the group; the row is made
    // without a parent and belongs to the column once it is added.
    auto *group = new QWidget(aParent);
    auto *column = new QVBoxLayout(group);
    column->setContentsMargins(4, 0, 4, 0);
    column->setSpacing(1);
    auto *caption = new QLabel(aCaption, group);
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    column->addLayout(row);
    aRibbon->addWidget(group);
    return row;
}

QToolButton *navigationButton(QWidget *aParent, QHBoxLayout *aRow, const char *aName,
                              const QString &aCaption, const QString &aHint, bool aCheckable)
{
    QToolButton *b = TForm1::newRibbonButton(aParent);
    b->setObjectName(QString::fromLatin1(aName));
    b->setText(aCaption);
    b->setToolTip(aHint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumHeight(30);
    b->setCheckable(aCheckable);
    aRow->addWidget(b);
    return b;
}

} // namespace

// Creates three groups, the layout button group and the keys, then connects the clicks. The keys
// and the buttons of the change and conflict groups end in the same handlers, so a change in a
// handler applies to both.
void TForm1::createNavigationCommands(QLayout *aMergeGroup)
{
    QWidget *tab = RepositoriesMenuTab;
    QHBoxLayout *changes = navigationGroup(tab, aMergeGroup, QStringLiteral("Change"));
    menuPrevChangeBtn = navigationButton(tab, changes, "menuPrevChangeBtn", QStringLiteral("Prev"),
                                         QStringLiteral("Previous change"), false);
    menuNextChangeBtn = navigationButton(tab, changes, "menuNextChangeBtn", QStringLiteral("Next"),
                                         QStringLiteral("Next change"), false);
    QHBoxLayout *conflicts = navigationGroup(tab, aMergeGroup, QStringLiteral("Conflict"));
    menuPrevConflictBtn
        = navigationButton(tab, conflicts, "menuPrevConflictBtn", QStringLiteral("Prev"),
                           QStringLiteral("Previous conflict"), false);
    menuNextConflictBtn
        = navigationButton(tab, conflicts, "menuNextConflictBtn", QStringLiteral("Next"),
                           QStringLiteral("Next conflict"), false);
    QHBoxLayout *layouts = navigationGroup(tab, aMergeGroup, QStringLiteral("Layout"));
    menuMergeSplitLayout = navigationButton(tab, layouts, "menuMergeSplitLayout",
                                            QStringLiteral("Split layout"), QString(), true);
    menuMergeVerticalLayout = navigationButton(tab, layouts, "menuMergeVerticalLayout",
                                               QStringLiteral("Vertical layout"), QString(), true);
    menuMergeSplitWicthAncLayout
        = navigationButton(tab, layouts, "menuMergeSplitWicthAncLayout",
                           QStringLiteral("Split with common ancestor"), QString(), true);
    m_layoutButtons = new QButtonGroup(this);
    m_layoutButtons->setExclusive(true);
    // The ids 1, 2 and 3 are the layout numbers: GetMrgLayout returns them, ApplyMrgLayout finds
    // the button by them, and they are cast to PaneLayout. The three places must be changed
    // together.
    m_layoutButtons->addButton(menuMergeSplitLayout, 1);
    m_layoutButtons->addButton(menuMergeVerticalLayout, 2);
    m_layoutButtons->addButton(menuMergeSplitWicthAncLayout, 3);
    // The vertical layout is the one a merge starts with.
    menuMergeVerticalLayout->setChecked(true);

    // The keys of the four: F7 and F8 go to the next change and conflict, with Shift to the
    // previous ones.
    const struct
    {
        QKeyCombination key;
        void (TForm1::*handler)();
        QToolButton *button;
    } keys[] = {
        { QKeyCombination(Qt::Key_F7), &TForm1::menuNextChangeBtnClick, menuNextChangeBtn },
        { QKeyCombination(Qt::SHIFT, Qt::Key_F7), &TForm1::menuPrevChangeBtnClick,
          menuPrevChangeBtn },
        { QKeyCombination(Qt::Key_F8), &TForm1::menuNextConflictBtnClick, menuNextConflictBtn },
        { QKeyCombination(Qt::SHIFT, Qt::Key_F8), &TForm1::menuPrevConflictBtnClick,
          menuPrevConflictBtn },
    };
    for (const auto &k : keys) {
        auto *shortcut = new QShortcut(QKeySequence(k.key), this);
        shortcut->setContext(Qt::WindowShortcut);
        // The member pointer is copied out of the table, which is local to this method, so the
        // shortcut still has it when the key is pressed. The lambda must not capture k.
        const auto handler = k.handler;
        connect(shortcut, &QShortcut::activated, this, [this, handler] { (this->*handler)(); });
        // Adds the key to the hint already set, giving for example "Next change (F7)", with the
        // key written the way the platform writes it.
        k.button->setToolTip(k.button->toolTip() + QStringLiteral(" (")
                             + QKeySequence(k.key).toString(QKeySequence::NativeText)
                             + QStringLiteral(")"));
    }
    connect(menuPrevChangeBtn, &QToolButton::clicked, this, [this] { menuPrevChangeBtnClick(); });
    connect(menuNextChangeBtn, &QToolButton::clicked, this, [this] { menuNextChangeBtnClick(); });
    connect(menuPrevConflictBtn, &QToolButton::clicked, this,
            [this] { menuPrevConflictBtnClick(); });
    connect(menuNextConflictBtn, &QToolButton::clicked, this,
            [this] { menuNextConflictBtnClick(); });
    connect(menuMergeSplitLayout, &QToolButton::clicked, this,
            [this] { menuMergeSplitLayoutClick(); });
    connect(menuMergeVerticalLayout, &QToolButton::clicked, this,
            [this] { menuMergeVerticalLayoutClick(); });
    connect(menuMergeSplitWicthAncLayout, &QToolButton::clicked, this,
            [this] { menuMergeSplitWicthAncLayoutClick(); });
}

// ---- Navigation -----------------------------------------------------------------------------

void TForm1::menuPrevChangeBtnClick()
{
    // The first argument is the kind of stop: 0 for changes, 1 for conflicts. The second is the
    // direction, true for forward.
    GoToChangeOrConflict(0, false);
}

void TForm1::menuNextChangeBtnClick()
{
    GoToChangeOrConflict(0, true);
}

void TForm1::menuPrevConflictBtnClick()
{
    GoToChangeOrConflict(1, false);
}

void TForm1::menuNextConflictBtnClick()
{
    GoToChangeOrConflict(1, true);
}

namespace {

// The pages that navigation walks, in the order of their buttons.
std::vector<TSection> walkedPages(const QTabWidget *aTabs)
{
    // Takes the pages in tab order and leaves out those that stand for no section, so a position
    // in the result need not be the tab's index.
    std::vector<TSection> pages;
    for (int i = 0; i < aTabs->count(); ++i) {
        const TSection section = SectionOfPage(aTabs->widget(i));
        if (section != sNA)
            pages.push_back(section);
    }
    return pages;
}

} // namespace

// Searches in three widening steps: the page on screen, the other pages in the given direction,
// then, in a program merge only, the other tasks. The first stop found ends the search and its
// line is returned; -1 means that nothing was selected. The search does not wrap round at either
// end.
int TForm1::GoToChangeOrConflict(int aKind, bool aForward)
{
    if (!RepositoriesMenuTab->isEnabled() || SectionTabs->count() == 0)
        return -1;
    // On the page on screen first.
    const TSection active = GetActiveSection();
    // This call both looks for a stop and moves the selection through m_paneScreens, so a line of
    // 0 or more means the work is done.
    const int onPage = merge::GoToChangeOrConflict(aKind, aForward, m_paneScreens);
    if (onPage >= 0)
        return onPage;
    // Coming from outside, a forward move enters a page at its first stop and a backward move at
    // its last. With stops 3, 9 and 14 that is 3 forward and 14 backward; no stops give -1.
    const auto stopOf = [&](const std::vector<int> &aStops) {
        return aStops.empty() ? -1 : aForward ? aStops.front() : aStops.back();
    };
    // The page is brought up first and the line selected in it afterwards; the line is returned as
    // the result of the whole search.
    const auto goTo = [&](TSection aSection, int aLine) {
        SelectSectionPage(aSection);
        m_paneScreens.selectResultLine(aSection, aLine);
        return aLine;
    };
    // Then on the pages after (before) it.
    const std::vector<TSection> pages = walkedPages(SectionTabs);
    const auto at = std::find(pages.begin(), pages.end(), active);
    // If the active page is not in the list, the start lies just outside it: -1 forward, so the
    // walk begins at 0, or the size backward, so it begins at the last page. With four pages and
    // the second one active, from is 1: forward tries 2 and 3, backward only 0.
    const int from = at != pages.end() ? int(at - pages.begin())
        : aForward                     ? -1
                                       : int(pages.size());
    for (int i = from + (aForward ? 1 : -1); i >= 0 && i < int(pages.size());
         i += aForward ? 1 : -1) {
        // A section may have no working set. It then counts as having no stops and the walk goes
        // on.
        const merge::SectionArrays *set = merge::WorkingSet(pages[std::size_t(i)]);
        const int line = set ? stopOf(merge::NavigationStops(set->Result, set->Base, aKind)) : -1;
        if (line >= 0)
            return goTo(pages[std::size_t(i)], line);
    }
    // Then in the tasks after (before) the one shown, on their pages in the same order.
    if (activeMergeRepository() != rpPrograms)
        return -1;
    const int tasks = int(merge::mergeState().TaskList.size());
    // The task shown is left out, its pages having been searched above. With row 4 of 10 shown,
    // forward tries 5 to 9 and backward 3 to 0.
    for (int row = m_shownRow + (aForward ? 1 : -1); row >= 0 && row < tasks;
         row += aForward ? 1 : -1) {
        const auto sections = TaskSectionPages();
        for (int k = 0; k < int(sections.size()); ++k) {
            // Going backward the pages are taken from the end: with six of them, k = 0 gives index
            // 5 and k = 5 gives index 0.
            const TSection section
                = sections[std::size_t(aForward ? k : int(sections.size()) - 1 - k)].section;
            // The stops are worked out from the merge data of the row, without showing it. Tasks
            // that have none are passed over unseen, and the screen changes once, for the task
            // that has one.
            const int line = stopOf(merge::NavigationStops(
                merge::GetMrgSectionData(row, section, msResult, 0, sNA),
                merge::GetMrgSectionData(row, section, msBase, 0, sNA), aKind));
            if (line < 0)
                continue;
            showTask(row);
            // showTask reports no failure: the click handler it uses can return early, and it
            // swallows exceptions. Before a line is selected, the row must really be the one shown
            // and its page must be among the tabs.
            if (m_shownRow != row || !sectionPage(section)
                || SectionTabs->indexOf(sectionPage(section)) < 0)
                return -1;
            // Showing the task has already opened a page of its own choice; this replaces it with
            // the page where the stop was found.
            return goTo(section, line);
        }
    }
    return -1;
}

// ---- Layouts --------------------------------------------------------------------------------

int TForm1::GetMrgLayout() const
{
    // The group is exclusive, so one button at most is checked. 0 stands for none and is not the
    // id of a button.
    if (menuMergeSplitLayout->isChecked())
        return 1;
    if (menuMergeVerticalLayout->isChecked())
        return 2;
    if (menuMergeSplitWicthAncLayout->isChecked())
        return 3;
    return 0;
}

// Checks the button of the layout and arranges the pages by it. A number without a button, such as
// 0, leaves the checked button as it is, and the pages are arranged by that one, because the
// arranging asks GetMrgLayout and not aLayout.
void TForm1::ApplyMrgLayout(int aLayout)
{
    if (QAbstractButton *b = m_layoutButtons->button(aLayout))
        b->setChecked(true);
    // Rearranged without painting, so that no step of it is drawn.
    SectionTabs->setUpdatesEnabled(false);
    arrangeEveryPage();
    SectionTabs->setUpdatesEnabled(true);
    // The file headers above the panes follow the options and the run's files.
    merge_views::ui::ShowSourceFileNameLabels(mergeSession().Options);
}

void TForm1::menuMergeSplitLayoutClick()
{
    ApplyMrgLayout(1);
}

void TForm1::menuMergeVerticalLayoutClick()
{
    ApplyMrgLayout(2);
}

void TForm1::menuMergeSplitWicthAncLayoutClick()
{
    ApplyMrgLayout(3);
}

void TForm1::ArrangeMrgLayoutControls(TSection aSection)
{
    // Relationships have their panes inside RelationshipsFrame, so a missing entry in the section
    // panes is accepted for that section if the frame exists. For another section without panes
    // there is nothing to arrange.
    SectionPanes *panes = sectionPanes(aSection);
    if (!panes && !(aSection == sRelationships && RelationshipsFrame))
        return;
    const merge::MergeProgress &progress = merge::mergeState().Progress;
    // The program's Tasks page shown beside a deleted task is where that task is decided: it
    // keeps every pane.
    const TMrgSide single = aSection == sTasks && showsProgramTasks(m_shownRow)
        ? records::msNone
        : merge_views::ui::SinglePaneSideOf(aSection, m_shownRow, progress.SectionsWithConflicts,
                                            progress.SectionsWithChanges);
    if (panes)
        panes->arrange(PaneLayout(GetMrgLayout()), single);
    else
        RelationshipsFrame->panes()->arrange(PaneLayout(GetMrgLayout()), single);
}

void TForm1::arrangeEveryPage()
{
    // The relationships are arranged separately because their panes belong to the grid frame.
    // Pages that are not on screen are arranged too, so they already have the right layout when
    // opened.
    for (const auto &[section, panes] : m_sectionPanes)
        ArrangeMrgLayoutControls(panes->section());
    ArrangeMrgLayoutControls(sRelationships);
}

// ---- Tasks ----------------------------------------------------------------------------------

void WindowTaskScreens::fillTaskSectionTrees(int aRow)
{
    // Whether panes are shown at the moment is asked before they are filled. Several of the run's
    // calls below make the same test and otherwise do nothing.
    if (m_window.showsPanesNow())
        m_window.showSectionPanes(aRow);
}

void WindowTaskScreens::showBaseProgramNameInDockPanel()
{
    m_window.ShowBaseProgramNameInDockPanel();
}

// ---- The merge run's refresh ----------------------------------------------------------------

int WindowRunScreens::showMergeResults(TRepository aRepository)
{
    return ShowRunMergeSummary(m_window, aRepository);
}

void WindowRunScreens::clearSectionTrees(TSection aSection)
{
    // A section without panes gives null, and there is nothing to clear.
    if (SectionPanes *panes = m_window.sectionPanes(aSection))
        panes->clear();
}

// Of the calls for the single sections, only the one for the loaded repository section does
// anything. It fills the panes with row 0, as a repository merge has no list of tasks.
void WindowRunScreens::showRepositorySection(TSection aSection)
{
    // The repository's pages are filled together, with the merged section's: its folders,
    // aliases and relationships are among them.
    if (m_window.showsPanesNow() && aSection == merge::GetLoadedRepositorySection())
        m_window.showSectionPanes(0);
}

void WindowRunScreens::pressVerticalLayout()
{
    if (m_window.GetMrgLayout() == int(PaneLayout::Vertical))
        return;
    // setChecked does not emit clicked, the signal the button is connected to, so the handler has
    // to be called as well or the panes would keep their old arrangement.
    m_window.menuMergeVerticalLayout->setChecked(true);
    m_window.menuMergeVerticalLayoutClick();
}

void WindowRunScreens::initMrgScreenLayout()
{
    // The panes start in the vertical layout, every page arranged by it, in the trees' own look.
    pressVerticalLayout();
    // pressVerticalLayout returns without arranging when the vertical button is already checked,
    // as it is from the start. This call makes sure that the pages are arranged in that case too.
    m_window.ApplyMrgLayout(m_window.GetMrgLayout());
    merge_views::ui::ApplyMainTreesLook(&m_window);
    // Every task of the program, the unchanged ones too; a repository merge lists none. The
    // task the run has shown stays the one highlighted.
    m_window.MrgTaskStructureTV->refill();
    m_window.highlightShownTask();
}

void WindowRunScreens::refreshPageButtons()
{
    if (m_window.showsPanesNow())
        m_window.RefreshPageButtons();
}

void WindowRunScreens::enableRepositoryButtons(bool aEnabled)
{
    // Turns off more than the buttons: GoToChangeOrConflict tests whether this tab is enabled, so
    // F7 and F8 do nothing either while it is disabled.
    m_window.RepositoriesMenuTab->setEnabled(aEnabled);
}

void WindowRunScreens::setMergeToolMenus()
{
    // When this changes the ribbon's tab, ribbonTabChanged runs as well and may move the main
    // page.
    m_window.dxRibbon1->setCurrentWidget(m_window.RepositoriesMenuTab);
}

void WindowRunScreens::refreshChangesNavigation()
{
    if (m_window.showsPanesNow())
        m_window.RefreshMergeState();
}

void WindowRunScreens::showLoadedRepositoryTab()
{
    // A program opens its pages with the task the run selects.
    if (m_window.showsPanesNow() && m_window.activeMergeRepository() != rpPrograms)
        m_window.SelectTaskSectionPage();
}

void WindowRunScreens::setTasksPageBtnLook(bool aUsable)
{
    m_window.MrgPageButtons->setTasksUsable(aUsable);
}

void WindowRunScreens::showFirstConflictSectionPage()
{
    if (!m_window.showsPanesNow())
        return;
    // Finding the page already makes it the current tab. SelectSectionPage is still needed to
    // press its button and arrange its panes; with sNA the page on screen stays.
    if (const TSection section = m_window.ActivateFirstConflictPage(); section != sNA)
        m_window.SelectSectionPage(section);
}

void WindowRunScreens::showFirstChangedSectionPage()
{
    if (!m_window.showsPanesNow())
        return;
    if (const TSection section = m_window.ShowFirstChangedSectionPage(); section != sNA)
        m_window.SelectSectionPage(section);
}

void WindowRunScreens::selectTask(int aRow)
{
    if (m_window.showsPanesNow() && aRow >= 0)
        m_window.showTask(aRow);
}

// Shows the focused task of the list from the merge store: fills its panes, refreshes the state of
// the merge, opens the page to begin with and sets whether the Tasks page can be used. Calls
// without a row, without panes on screen or outside a program merge are ignored.
void TForm1::MrgTaskStructureTVClick()
{
    const int row = platform::GetFocusedNodeData(MrgTaskStructureTV);
    if (row < 0 || !showsPanesNow() || activeMergeRepository() != rpPrograms)
        return;
    const MrgLines &tasks = merge::mergeState().TaskList;
    // The flag stops a second run while a task is being filled in, and highlightShownTask sets it
    // to move the row without showing the task. An empty store has no task to show.
    if (m_showingTask || merge::mergeState().MergeStore.empty())
        return;
    m_showingTask = true;
    setBusyCursor(true);
    // The pages are out of sight while the task is filled in.
    SectionTabs->setUpdatesEnabled(false);
    try {
        // The ids stay 0 for the first row, and for a row beyond the end of the list. The merge is
        // then called with zeros instead of reading a line that holds no task.
        int program = 0;
        int left = 0;
        int right = 0;
        int base = 0;
        if (row > 0 && row < int(tasks.size())) {
            const TMrgCommon &line = tasks[row];
            program = line.Program_ID;
            left = line.TaskSides()->Task_ID_Left;
            right = line.TaskSides()->Task_ID_Right;
            base = line.TaskSides()->Task_ID_Base;
        }
        merge::SetCurrentTaskIds(row, left, right, base);
        // The store holds every task of the merged program: the task is shown from it.
        merge::MergeAndShowTask(merge::TaskMergeContext(), &m_taskScreens, &m_paneScreens, program,
                                left, program, right, program, base, row, true);
        RefreshMergeState();
        SelectTaskSectionPage();
        // The Tasks page can be used when all three ids are 0, as on the first row. A row with ids
        // 12, 0 and 12 gives 24, so there the answer of showsProgramTasks decides.
        MrgPageButtons->setTasksUsable(left + right + base == 0 || showsProgramTasks(row));
    } catch (...) {
        // The task list stays usable; the pages show what was filled.
    }
    // These three lines undo what was set before the try. Since the catch takes every exception,
    // they are reached after a failure too; without them the pages would stay unpainted, the
    // cursor busy and later clicks ignored.
    SectionTabs->setUpdatesEnabled(true);
    setBusyCursor(false);
    m_showingTask = false;
}

void TForm1::highlightShownTask()
{
    // Rows that are not in the list, as in a repository merge, cannot be highlighted.
    if (!showsPanesNow() || !MrgTaskStructureTV->indexOfRow(m_shownRow).isValid())
        return;
    // The task is on screen already: highlighting it must not show it again.
    const bool showing = std::exchange(m_showingTask, true);
    MrgTaskStructureTV->setCurrentRow(m_shownRow);
    // Puts back the value found, not simply false, because this may be called while a task is
    // being shown and must not end that state early.
    m_showingTask = showing;
}

// Shows a task by way of the list, so that the highlight and the panes agree. A row that the list
// does not hold is filled in directly by the steps at the end.
void TForm1::showTask(int aRow)
{
    // The task shown is the task highlighted in the list.
    if (MrgTaskStructureTV->indexOfRow(aRow).isValid()) {
        // Setting a row that is already current would be no change and would not show the task
        // again, so the click handler is called directly.
        if (MrgTaskStructureTV->currentRow() == aRow)
            MrgTaskStructureTVClick();
        else
            MrgTaskStructureTV->setCurrentRow(aRow);
        MrgTaskStructureTV->scrollTo(MrgTaskStructureTV->indexOfRow(aRow));
        return;
    }
    // The same three steps as in the click handler, but without its guard flag, busy cursor or
    // exception handling: an error raised here reaches the caller.
    showSectionPanes(aRow);
    RefreshMergeState();
    SelectTaskSectionPage();
}

// ---- Section pages --------------------------------------------------------------------------

TSection TForm1::GetActiveSection() const
{
    // Gives sNA when the current tab stands for no section.
    return SectionOfPage(SectionTabs->currentWidget());
}

// Matches the row of buttons to the tabs now present, in their order, and presses that of the
// current page. With no section page the whole row is hidden.
void TForm1::updatePageButtons()
{
    std::vector<TSection> shown;
    for (int i = 0; i < SectionTabs->count(); ++i) {
        if (const TSection section = SectionOfPage(SectionTabs->widget(i)); section != sNA)
            shown.push_back(section);
    }
    MrgPageButtons->showPages(shown);
    MrgPageButtons->setVisible(!shown.empty());
    MrgPageButtons->press(GetActiveSection());
}

void TForm1::RefreshPageButtons()
{
    const merge::MergeProgress &progress = merge::mergeState().Progress;
    updatePageButtons();
    // The buttons of both kinds of merge get their look, whether or not their page is shown now,
    // so none keeps the look of an earlier state.
    for (const auto &list : { TaskSectionPages(), RepositorySectionPages() }) {
        for (const SectionPage &page : list) {
            MrgPageButtons->setScheme(page.section,
                                      PageButtonScheme(page.section, progress.SectionsWithConflicts,
                                                       progress.SectionsWithChanges));
        }
    }
    // Which panes a page shows also depends on the sets of conflicts and changes, so the pages are
    // arranged again along with the buttons.
    arrangeEveryPage();
}

// Opens a page, presses its button and arranges its panes. A section whose page is not among the
// tabs leaves the current page open.
void TForm1::SelectSectionPage(TSection aSection)
{
    QWidget *page = sectionPage(aSection);
    if (page && SectionTabs->indexOf(page) >= 0)
        SectionTabs->setCurrentWidget(page);
    // Asks for the page really on screen instead of using aSection. If the request could not be
    // met, the button pressed still matches what the user sees.
    MrgPageButtons->press(GetActiveSection());
    // The grid frame counts its conflicts again before and after it is laid out.
    merge_views::ui::GridFrame *frame
        = GetActiveSection() == sRelationships ? RelationshipsFrame : nullptr;
    if (frame)
        frame->refresh();
    // The other arranging calls use the same method, so a page opened here looks no different from
    // one arranged by a change of layout.
    ArrangeMrgLayoutControls(GetActiveSection());
    if (frame)
        frame->refresh();
}

// Makes the first page with conflicts the current tab and returns its section, or sNA, with the
// tab unchanged, when there is none. It neither presses the button nor arranges the panes; callers
// pass the result on to SelectSectionPage.
TSection TForm1::ActivateFirstConflictPage()
{
    const merge::SectionSet &conflicts = merge::mergeState().Progress.SectionsWithConflicts;
    if (conflicts.none())
        return sNA;
    for (int i = 0; i < SectionTabs->count(); ++i) {
        const TSection section = SectionOfPage(SectionTabs->widget(i));
        // An empty set of changes is passed, so the answer rests on the conflicts alone.
        if (section != sNA && PageButtonScheme(section, conflicts, {}) == PageScheme::Conflicts) {
            SectionTabs->setCurrentIndex(i);
            return section;
        }
    }
    return sNA;
}

TSection TForm1::ShowFirstChangedSectionPage()
{
    const merge::MergeProgress &progress = merge::mergeState().Progress;
    if (progress.SectionsWithConflicts.none() && progress.SectionsWithChanges.none())
        return sNA;
    for (int i = 0; i < SectionTabs->count(); ++i) {
        const TSection section = SectionOfPage(SectionTabs->widget(i));
        // The conflicts are passed as an empty set, so a page that has both conflicts and changes
        // is still judged by its changes.
        if (section != sNA
            && PageButtonScheme(section, {}, progress.SectionsWithChanges) == PageScheme::Changes) {
            SectionTabs->setCurrentIndex(i);
            return section;
        }
    }
    return sNA;
}

void TForm1::SelectTaskSectionPage()
{
    // A task one branch deleted and the other changed opens where that is decided.
    if (showsProgramTasks(m_shownRow) && merge_views::ui::IsTaskRowDeletionConflictOpen(m_shownRow)
        && sectionPage(sTasks) && SectionTabs->indexOf(sectionPage(sTasks)) >= 0) {
        // This comes before the search for conflicts: otherwise the first page with a conflict
        // could be opened instead of the one where the deletion is decided.
        SelectSectionPage(sTasks);
        return;
    }
    // The choice falls from the first page with conflicts to the first with changes, and then to
    // the page already open. The last case still goes through SelectSectionPage, so its button and
    // panes are brought up to date.
    TSection section = ActivateFirstConflictPage();
    if (section == sNA)
        section = ShowFirstChangedSectionPage();
    if (section == sNA)
        section = GetActiveSection();
    SelectSectionPage(section);
}

void TForm1::MrgPgBtn_OnClick(TSection aSection)
{
    // The Tasks page belongs to the program level; below it the click does nothing.
    if (aSection == sTasks && !MrgPageButtons->tasksUsable())
        return;
    SelectSectionPage(aSection);
}

// ---- Rows selected across the panes ---------------------------------------------------------

void TForm1::connectPanes(SectionPanes *aPanes)
{
    // The section is read once and copied into the handlers, so they do not need the panes to know
    // where a row belongs.
    const TSection section = aPanes->section();
    aPanes->RowSelected = [this, section](TMrgSide aSide, int aLine) {
        // The handler is looked up at the moment of the selection, so it may be set after the
        // panes are connected, and a selection without one is simply not described.
        if (LineSelected)
            LineSelected(section, int(aSide), aLine);
    };
    // Every take shows what is left of the merge at once.
    aPanes->Taken = [this](int) { RefreshMergeState(); };
    // A form's row is taken through the form's details.
    if (section == sForms)
        aPanes->TakeInstead
            = [this](int aLine, TMrgTakeLine aSide) { return TakeFormRow(aLine, aSide); };
    aPanes->RowDoubleClicked = [this, section](TMrgSide, int aLine) {
        // m_shownRow is read when the double click comes, not when the panes are connected,
        // because the same panes serve one task after another.
        if (LineDoubleClicked)
            LineDoubleClicked(section, m_shownRow, aLine);
    };
}

} // namespace merge_app::ui
