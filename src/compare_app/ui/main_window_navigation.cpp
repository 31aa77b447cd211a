// The main window's moves through a comparison and the commands that change how it is shown:
// the previous / next changed item of a repository and the previous / next change inside the
// shown item's detail panes, "Changes only", "Compare by ISN", expand and collapse, the
// expanded details layout, the legend, the settings page, the keys of the window, jump and
// search, the centring of a page's first change and the detail panes' scrolling in step.
#include "compare_app/ui/main_window.h"
#include "compare_app/ui/memo_window.h"
#include "compare_app/ui/window_helpers.h"

#include "compare_app/app/compare_settings.h"
#include "compare_app/app/shell_helpers.h"
#include "compare_app/app/startup.h"
#include "compare_app/compare/change_records.h"
#include "compare_app/compare/display_columns.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/unresolved_calls.h"
#include "compare_app/ui/search_windows.h"
#include "compare_app/views/ui/repository_tree_pair.h"

#include "compare_app/model/project_store.h"
#include "foundation/messages.h"
#include "foundation/translation.h"
#include "foundation/ui/window_support.h"
#include "platform/ui/ribbon_group.h"
#include "platform/ui/virtual_tree.h"
#include "text/side_addressing.h"
#include "views/ui/about_page.h"
#include "views/ui/ribbon_button.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace compare_app::ui {

using namespace records;
using compare_app::views::ui::ComparedTree;
using compare_app::views::ui::ComparedTreePair;
using platform::VirtualTree;

namespace {

// Helper for the navigation and debug groups. The object name is read as Latin-1 and the caption
// as UTF-8, and a checkable button stays down after a click, as "Changes only" and "Expand
// details" need.
QToolButton *navigationRibbonButton(QWidget *aTab, QHBoxLayout *aRow, const char *aName,
                                    const char *aCaption, bool aCheckable = false)
{
    QToolButton *b = ::views::ui::RibbonCommandButton(aTab, aRow, QLatin1String(aName),
                                                      QString::fromUtf8(aCaption));
    b->setCheckable(aCheckable);
    return b;
}

// The right pane of a left detail pane: "…TV1" becomes "…TV2", any other name gets a "2".
QString rightPaneName(const QString &aLeft)
{
    if (aLeft.endsWith(QLatin1String("TV1")) || aLeft.endsWith(QLatin1String("_Models1"))
        || aLeft.endsWith(QLatin1String("Source1")) || aLeft.endsWith(QLatin1String("Helps1"))
        || aLeft.endsWith(QLatin1String("Right1")) || aLeft.endsWith(QLatin1String("Menu1"))
        || aLeft.endsWith(QLatin1String("CRR1")))
        return aLeft.left(aLeft.size() - 1) + QLatin1Char('2');
    // A name without a side number lands here: "CodeView_SQLCommandTV" becomes
    // "CodeView_SQLCommandTV2", the pair that EqualizeSQLCommandTreeHeights looks up.
    return aLeft + QLatin1Char('2');
}

// Gives the text without its formatting, so two comment panes that differ in colour or font alone
// count as equal. QTextEdit and QPlainTextEdit do not derive from each other, hence a cast for
// each. Another kind of widget, or null, gives an empty string.
QString paneText(const QWidget *aPane)
{
    if (const auto *rich = qobject_cast<const QTextEdit *>(aPane))
        return rich->toPlainText();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(aPane))
        return plain->toPlainText();
    return QString();
}

// The partner of a detail scroll box: Left and Right swapped in the box's own part of the name
// (the rights' boxes are "RightLeftScrollBox" and "RightRightScrollBox").
QString partnerScrollBoxName(const QString &aName)
{
    static const QString left = QStringLiteral("LeftScrollBox");
    static const QString right = QStringLiteral("RightScrollBox");
    // Just the end of the name is tested and replaced: "RightLeftScrollBox" loses "LeftScrollBox",
    // keeps its leading "Right" and becomes "RightRightScrollBox". Replacing the first "Right" or
    // "Left" found would spoil the rights' names.
    if (aName.endsWith(left))
        return aName.left(aName.size() - left.size()) + right;
    if (aName.endsWith(right))
        return aName.left(aName.size() - right.size()) + left;
    // An empty name marks a box without a partner; HookDetailScrollBoxes and SyncScroll both leave
    // such a box alone.
    return QString();
}

// The window's child of that name and class. The trees carry no meta-object of their own, so a
// look-up by class alone would take any tree view of that name.
template<class T> T *namedChild(const QObject *aRoot, const QString &aName)
{
    // The search by QWidget covers all levels below the root, and dynamic_cast then tests the real
    // C++ class, which works for classes without Q_OBJECT. A widget of the right name but another
    // class is passed over.
    for (QWidget *w : aRoot->findChildren<QWidget *>(aName)) {
        if (auto *typed = dynamic_cast<T *>(w))
            return typed;
    }
    return nullptr;
}

// Chooses again, quietly, the rows a pair's trees had chosen before they were filled anew
// (-1 for a side without one): each is selected, made current, unfolded into view and scrolled
// to, and nothing is shown anew. False, with neither tree choosing anything, when a chosen row
// is no longer listed: the pair no longer shows the item.
bool ChooseRowsAgain(ComparedTreePair *aPair, int aLeftRow, int aRightRow)
{
    const int rows[] = { aLeftRow, aRightRow };
    for (int side : { 0, 1 }) {
        // Both sides are checked before either tree is touched, so a failure cannot leave one tree
        // with a row chosen and the other without.
        if (rows[side] >= 0 && !aPair->tree(PaneOfSide(side))->rowShown(rows[side])) {
            for (int each : { 0, 1 })
                aPair->tree(PaneOfSide(each))->selectionModel()->clear();
            return false;
        }
    }
    compare_app::views::ui::TreePressFlags &state = aPair->pressFlags();
    for (int side : { 0, 1 }) {
        ComparedTree *tree = aPair->tree(PaneOfSide(side));
        // A side given as -1 gets an invalid index and is skipped, which leaves that tree's
        // selection as the filling left it.
        const QModelIndex index = rows[side] >= 0 ? tree->indexOfRow(rows[side]) : QModelIndex();
        if (!index.isValid())
            continue;
        {
            // Unfolding the way to the row is no fold of the user's, which the facing tree
            // would copy.
            const bool busy = state.TreeExpandBusy;
            state.TreeExpandBusy = true;
            for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
                tree->expand(parent);
            // The earlier value is put back rather than false, so a caller that had already set
            // the flag keeps it set.
            state.TreeExpandBusy = busy;
        }
        {
            // Blocking the selection model silences the view that listens to it as well as the
            // handlers that would show details. The view therefore does not learn of the new row
            // by itself, which is why its viewport is told to update below.
            const QSignalBlocker quiet(tree->selectionModel());
            tree->selectionModel()->setCurrentIndex(
                index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        tree->scrollTo(index);
        tree->viewport()->update();
    }
    return true;
}

} // namespace

// Builds the ribbon groups, the debugging page, the pop-up menu and the jump and search windows,
// then connects them. It moves buttons that exist already, so the repository, exit, colour and
// scrolling buttons, the repository trees and the page stack must be made before it is called.
// Both ribbon tabs must have a box layout by then, as the casts' results are used directly.
void TForm1::createNavigationCommands()
{
    auto *ribbon = qobject_cast<QBoxLayout *>(RepositoriesMenuTab->layout());
    QWidget *tab = RepositoriesMenuTab;
    // The repository buttons, the debug mode's "Control" and "Compare by ISN" stand in the
    // "Comparison" group, which is shown while any of them is.
    int at = ribbon->indexOf(CompareModelsMenu);
    QHBoxLayout *comparison = RibbonGroupRow(tab, ribbon, at++, QStringLiteral("Comparison"));
    // The row returned by RibbonGroupRow sits inside a platform::RibbonGroup; the static cast
    // relies on that and checks nothing at run time.
    auto *comparisonGroup = static_cast<platform::RibbonGroup *>(comparison->parentWidget());
    comparisonGroup->setObjectName(QStringLiteral("ComparisonRepositoriesMenuBar"));
    for (QToolButton *b :
         { CompareModelsMenu, CompareDataSourcesMenu, CompareProgramsMenu, CompareHelpsMenu,
           CompareRightsMenu, CompareMenusMenu, CompareCRRMenu, CompareSupportingXMLFilesMenu }) {
        // The buttons are moved, not made anew, so pointers to them held elsewhere, such as those
        // in the page list, stay valid.
        ribbon->removeWidget(b);
        comparison->addWidget(b);
    }
    menuDebugMode = ::views::ui::RibbonCommandButton(
        tab, comparison, QStringLiteral("menuDebugMode"), QStringLiteral("Control"));
    // Stays hidden until Ctrl+F2, when FormKeyDown shows it together with the "Debug" tab.
    menuDebugMode->hide();
    CompareByISNMenuBtn->setParent(tab);
    comparison->addWidget(CompareByISNMenuBtn);
    comparisonGroup->setHiddenWhileEmpty(true);
    // The position is looked up again because taking the repository buttons out of the ribbon has
    // shifted everything after them. Each at++ then hands the next group the following place, so
    // the groups stand in the order they are made here, ahead of the exit button.
    at = ribbon->indexOf(ExitBtn);
    QHBoxLayout *view = RibbonGroupRow(tab, ribbon, at++, QStringLiteral("View"));
    view->parentWidget()->setObjectName(QStringLiteral("dxBarManager1Bar3"));
    menuChangesOnly = navigationRibbonButton(tab, view, "menuChangesOnly", "Changes only", true);
    QHBoxLayout *repository = RibbonGroupRow(tab, ribbon, at++, QStringLiteral("Rep. change"));
    repository->parentWidget()->setObjectName(QStringLiteral("RepositoryChangesMenuBar"));
    menuPrevRepChangeBtn = navigationRibbonButton(tab, repository, "menuPrevRepChangeBtn", "Prev");
    menuNextRepChangeBtn = navigationRibbonButton(tab, repository, "menuNextRepChangeBtn", "Next");
    QHBoxLayout *details = RibbonGroupRow(tab, ribbon, at++, QStringLiteral("Change"));
    details->parentWidget()->setObjectName(QStringLiteral("DetailsChangesMenuBar"));
    menuPrevChangeBtn = navigationRibbonButton(tab, details, "menuPrevChangeBtn", "Prev");
    menuNextChangeBtn = navigationRibbonButton(tab, details, "menuNextChangeBtn", "Next");
    QHBoxLayout *lines = RibbonGroupRow(tab, ribbon, at++, QStringLiteral("Lines"));
    // The "Lines" group is kept in a member of its own because ShowRepositoryMenuGroups leaves it
    // hidden in a command-line comparison while the other groups show.
    dxBarManager1Bar5 = lines->parentWidget();
    dxBarManager1Bar5->setObjectName(QStringLiteral("dxBarManager1Bar5"));
    menubtnExpandAll = navigationRibbonButton(tab, lines, "menubtnExpandAll", "Expand all");
    menubtnCollapseAll = navigationRibbonButton(tab, lines, "menubtnCollapseAll", "Collapse all");
    QHBoxLayout *more = RibbonGroupRow(tab, ribbon, at++, QStringLiteral("View"));
    more->parentWidget()->setObjectName(QStringLiteral("dxBarManager1Bar1"));
    RepositoryMenuGroups = { view->parentWidget(), repository->parentWidget(),
                             details->parentWidget(), lines->parentWidget(), more->parentWidget() };
    // The groups start hidden; ShowRepositoryMenuGroups shows them once projects are loaded or a
    // repository page is shown. A group left out of RepositoryMenuGroups would take no part in
    // that switching.
    for (QWidget *group : RepositoryMenuGroups)
        group->hide();
    CompareByISNMenuBtn->hide();
    dxBarButton1 = navigationRibbonButton(tab, more, "dxBarButton1", "&Search");
    menuJumpTo = navigationRibbonButton(tab, more, "menuJumpTo", "&Jump To");
    menuExpandDetails
        = navigationRibbonButton(tab, more, "menuExpandDetails", "Expand details", true);
    // Synchronized scrolling belongs to this group; the layout tab keeps the colour commands.
    MenuSynchronizedScrolling->setParent(tab);
    more->addWidget(MenuSynchronizedScrolling);
    // No detail is shown yet, so there is nothing to step through; UpdateDetailChangeButtons
    // enables these two once change records exist.
    menuPrevChangeBtn->setEnabled(false);
    menuNextChangeBtn->setEnabled(false);
    // Every start shows all rows: "Changes only" is not kept between runs.
    m_look.ShowChangesOnly = false;

    auto *layoutRibbon = qobject_cast<QBoxLayout *>(LayoutMenuTab->layout());
    menuSettings = ::views::ui::RibbonCommandButton(
        LayoutMenuTab, layoutRibbon, QStringLiteral("menuSettings"), QStringLiteral("Settings"));
    menuSettings->setCheckable(true);
    // The colour commands stand in one captioned group, in the order the studio's users know.
    QHBoxLayout *colors
        = RibbonGroupRow(LayoutMenuTab, layoutRibbon, 0, QStringLiteral("Color scheme"));
    colors->parentWidget()->setObjectName(QStringLiteral("dxBarManager1Bar4"));
    for (QToolButton *b :
         { menuSettings, menuColorScheme1, menuColorScheme2, menuColorScheme3,
           menuColorSchemeCustom, menubtnNoOppositeColor, menubtnOppositeVerticalLines,
           menubtnOppositeFullColor, menuColorsLegendBtn }) {
        // Taking each button out and adding it to the group in list order also sets the order on
        // screen, whatever order the buttons had in the ribbon before.
        layoutRibbon->removeWidget(b);
        colors->addWidget(b);
    }

    // These commands hang on clicked, which a setChecked call from the program does not emit. Code
    // may therefore set a button's state, as the page handler below does for "Settings", without
    // running its command.
    connect(menuChangesOnly, &QToolButton::clicked, this, [this] { menuChangesOnlyClick(); });
    connect(CompareByISNMenuBtn, &QToolButton::clicked, this,
            [this] { CompareByISNMenuBtnClick(); });
    // The active page is asked for at the moment of the click, so one pair of buttons serves all
    // repository pages. On a page without a repository the answer is rpNone and
    // GotoRepositoryChange does nothing.
    connect(menuPrevRepChangeBtn, &QToolButton::clicked, this,
            [this] { GotoRepositoryChange(GetActiveRepositoryTab(), false); });
    connect(menuNextRepChangeBtn, &QToolButton::clicked, this,
            [this] { GotoRepositoryChange(GetActiveRepositoryTab(), true); });
    connect(menuPrevChangeBtn, &QToolButton::clicked, this, [this] { GotoDetailChange(false); });
    connect(menuNextChangeBtn, &QToolButton::clicked, this, [this] { GotoDetailChange(true); });
    connect(menubtnExpandAll, &QToolButton::clicked, this, [this] { menubtnExpandAllClick(); });
    connect(menubtnCollapseAll, &QToolButton::clicked, this, [this] { menubtnCollapseAllClick(); });
    // The search and jump buttons go through FormKeyDown as their keys do, so the checks on the
    // focused tree and on command-line mode are written once.
    connect(dxBarButton1, &QToolButton::clicked, this,
            [this] { FormKeyDown(Qt::Key_F, Qt::ControlModifier); });
    connect(menuJumpTo, &QToolButton::clicked, this,
            [this] { FormKeyDown(Qt::Key_J, Qt::ControlModifier); });
    connect(menuExpandDetails, &QToolButton::clicked, this, [this] { menuExpandDetailsClick(); });
    connect(menuSettings, &QToolButton::clicked, this, [this] { menuSettingsClick(); });

    // The ribbon's shortcuts and the window's own keys. Each is exactly its combination:
    // Ctrl+Shift+J is no Ctrl+J.
    const struct
    {
        QKeyCombination key;
        std::function<void()> action;
    } keys[] = {
        { QKeyCombination(Qt::CTRL, Qt::Key_B),
          [this] { GotoRepositoryChange(GetActiveRepositoryTab(), false); } },
        { QKeyCombination(Qt::CTRL, Qt::Key_A),
          [this] { GotoRepositoryChange(GetActiveRepositoryTab(), true); } },
        { QKeyCombination(Qt::Key_F11), [this] { FormKeyDown(Qt::Key_F11, Qt::NoModifier); } },
        { QKeyCombination(Qt::CTRL, Qt::Key_F2),
          [this] { FormKeyDown(Qt::Key_F2, Qt::ControlModifier); } },
        { QKeyCombination(Qt::CTRL, Qt::Key_J),
          [this] { FormKeyDown(Qt::Key_J, Qt::ControlModifier); } },
        { QKeyCombination(Qt::CTRL, Qt::Key_F),
          [this] { FormKeyDown(Qt::Key_F, Qt::ControlModifier); } },
        { QKeyCombination(Qt::CTRL, Qt::Key_L),
          [this] { FormKeyDown(Qt::Key_L, Qt::ControlModifier); } },
        { QKeyCombination(Qt::CTRL, Qt::Key_N),
          [this] { FormKeyDown(Qt::Key_N, Qt::ControlModifier); } },
    };
    for (const auto &k : keys) {
        // The window owns the shortcut, and connect keeps its own copy of the action, so both
        // outlast the local array.
        auto *shortcut = new QShortcut(QKeySequence(k.key), this);
        // The key works from whichever child of this window has the focus, but not from another
        // window such as a search window.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, k.action);
    }
    menuPrevRepChangeBtn->setToolTip(QStringLiteral("Ctrl+B"));
    menuNextRepChangeBtn->setToolTip(QStringLiteral("Ctrl+A"));
    // Ctrl+L and Ctrl+F lead to the same branch of FormKeyDown, so either one opens the search.
    dxBarButton1->setToolTip(QStringLiteral("Ctrl+L"));
    menuJumpTo->setToolTip(QStringLiteral("Ctrl+J"));

    // Tells the jump and search windows which tree they work on: the tree is returned, and its
    // repository and side come back through the two references. The side is 1 just for a pair's
    // right tree; with no focused tree the result is null and the side 0, so the caller has to
    // test the tree first.
    const FocusedTreeFinder finder = [this](int &aRepository, int &aSide) {
        VirtualTree *tree = nullptr;
        GetFocusedRepositoryTree(aRepository, tree);
        ComparedTreePair *pair = tree ? repositoryTrees().pair(aRepository) : nullptr;
        aSide = pair && tree == pair->right() ? 1 : 0;
        return tree;
    };
    // The debugging tab, shown by Ctrl+F2, and its page.
    DebugMenuTab = new QWidget(dxRibbon1);
    DebugMenuTab->setObjectName(QStringLiteral("DebugMenuTab"));
    auto *debugRibbon = new QHBoxLayout(DebugMenuTab);
    QHBoxLayout *debug = RibbonGroupRow(DebugMenuTab, debugRibbon, 0, QStringLiteral("Debug info"));
    dxBarLargeButton25
        = navigationRibbonButton(DebugMenuTab, debug, "dxBarLargeButton25", "Save snapshot");
    dxBarLargeButton63
        = navigationRibbonButton(DebugMenuTab, debug, "dxBarLargeButton63", "Run all");
    dxBarLargeButton281
        = navigationRibbonButton(DebugMenuTab, debug, "dxBarLargeButton281", "Debug info");
    debugRibbon->addStretch(1);
    // The tab's widget is hidden and not yet part of the ribbon; FormKeyDown adds it on the first
    // Ctrl+F2.
    DebugMenuTab->hide();
    DebugTab = newPage("DebugTab");
    auto *debugPage = new QVBoxLayout(DebugTab);
    DebugMemo = new QPlainTextEdit(DebugTab);
    DebugMemo->setObjectName(QStringLiteral("DebugMemo"));
    debugPage->addWidget(DebugMemo);
    SCButton14 = new QPushButton(QStringLiteral("Copy to Clipboard"), DebugTab);
    SCButton14->setObjectName(QStringLiteral("SCButton14"));
    debugPage->addWidget(SCButton14, 0, Qt::AlignLeft);
    connect(SCButton14, &QPushButton::clicked, this, [this] { SCButton14Click(); });
    connect(dxBarLargeButton25, &QToolButton::clicked, this, [this] { SaveSnapshotClick(); });
    connect(dxBarLargeButton281, &QToolButton::clicked, this, [this] { DebugInfoClick(); });
    connect(menuDebugMode, &QToolButton::clicked, this, [this] { menuDebugModeClick(); });

    // The folder pictures say what they do.
    for (QToolButton *picture : GetFolderIconImages())
        picture->setToolTip(foundation::TranslatePhrase(QStringLiteral("Locate file in folder")));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // This plain caption is a start value: PopupMenu1Popup puts the file path of the chosen
    // program behind it each time it finds one.
    LocateProgramFileItem = PopupMenu1->addAction(QStringLiteral("Locate file"));
    connect(LocateProgramFileItem, &QAction::triggered, this, [this] { Caption1Click(); });
    if (ComparedTreePair *programs = repositoryTrees().pair(rpPrograms)) {
        for (VirtualTree *tree : { static_cast<VirtualTree *>(programs->left()),
                                   static_cast<VirtualTree *>(programs->right()) }) {
            // With this policy the tree sends a signal on a right click instead of handling the
            // menu itself, which lets the window find out the program first.
            tree->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(tree, &QWidget::customContextMenuRequested, this, [this, tree](QPoint aAt) {
                // A command-line comparison has no project folders to point into.
                if (compare_app::app::startupState().CommandLineDiffMode)
                    return;
                // The program is looked up before the menu opens, since this sets the item's
                // caption and the file that Caption1Click will show.
                PopupMenu1Popup(tree);
                // For a scroll area the signal's point is in viewport coordinates, so it is mapped
                // from the viewport; mapping it from the tree would be off by the height of the
                // header.
                PopupMenu1->popup(tree->viewport()->mapToGlobal(aAt));
            });
        }
    }

    m_jumpTo = new TJumpTo_form(m_projects, finder, this);
    m_search = new TSearchRepositories_form(m_projects, finder, this);
    // Jump and search choose their row by the same path as "Prev" and "Next", so a row they find
    // also brings up its details and its facing row.
    const RowChooser choose = [this](int aRepository, platform::VirtualTree *aTree, int aRow) {
        ChooseRepositoryRow(aRepository, aTree, aRow);
    };
    m_jumpTo->setRowChooser(choose);
    m_search->setRowChooser(choose);

    // The change lists follow the trees: rebuilt when a comparison fills them, emptied with
    // them.
    connect(this, &TForm1::comparisonShown, this, [this] {
        // The records are computed from m_projects, so the signal may be sent only after the new
        // projects are stored there. loadProjects keeps that order, and RunMainWindow hands over a
        // command-line comparison before it shows the window.
        m_projects.changes.RepositoryChanges
            = compare_app::compare::BuildRepositoryChangeRecords(m_projects);
    });
    connect(this, &TForm1::comparisonCleared, this, [this] {
        // The records, the last clicked item with its tree and row, and the button states all
        // refer to the comparison just cleared. Left standing, they would let a later "Prev",
        // "Next" or recall use rows that no longer exist.
        m_projects.changes.reset();
        LastSelectedItem = {};
        UpdateDetailChangeButtons(0);
    });
    connect(this, &TForm1::centerFirstChange, this, [this](int aRepository) {
        if (ComparedTreePair *pair = repositoryTrees().pair(aRepository))
            CenterTreeOnFirstChange(pair->left(), aRepository);
    });
    // Leaving the settings page lets its button up. The detail scroll boxes of a page scroll in
    // step once it is shown. "Expand details" is left alone here: only the repository buttons
    // bring back a page's own state (RestoreExpandDetailsState).
    connect(MainPageControl, &QStackedWidget::currentChanged, this, [this](int aIndex) {
        // The stack reports a change just when another page comes up. Showing the current page
        // once more runs CommonTabShow but not this handler, so whatever must happen on each
        // showing belongs there.
        QWidget *page = MainPageControl->widget(aIndex);
        menuSettings->setChecked(page == LayoutTab);
        // "Prev" and "Next" of the repository changes are usable where the page has changes.
        if (const int repository = GetActiveRepositoryTab(); repository != rpNone) {
            // On a page that has neither a repository nor a place in the list below, both buttons
            // keep the state they had.
            const bool changes = repositoryChangeCount(TRepository(repository)) > 0;
            menuPrevRepChangeBtn->setEnabled(changes);
            menuNextRepChangeBtn->setEnabled(changes);
        } else if (page == ProjectsSettingsTab || page == ComparisonOverviewTab
                   || page == AboutTab) {
            // These pages hold no item tree to walk.
            menuPrevRepChangeBtn->setEnabled(false);
            menuNextRepChangeBtn->setEnabled(false);
        }
        HookDetailScrollBoxes(page);
    });
}

// Connects each detail scroll box of the page to SyncScroll. It is called on each page change and
// again after details are built, because boxes can be made while the page is already up; a null
// page is accepted and ignored.
void TForm1::HookDetailScrollBoxes(QWidget *aPage)
{
    if (!aPage)
        return;
    for (QAbstractScrollArea *box : aPage->findChildren<QAbstractScrollArea *>()) {
        if (partnerScrollBoxName(box->objectName()).isEmpty()
            || box->property("syncScrollHooked").toBool())
            continue;
        // The mark keeps a box from being connected a second time. Without it each return to the
        // page would add one more connection, and a single scroll would run SyncScroll several
        // times.
        box->setProperty("syncScrollHooked", true);
        for (QScrollBar *bar : { box->horizontalScrollBar(), box->verticalScrollBar() })
            connect(bar, &QScrollBar::valueChanged, this, [this, box] { SyncScroll(box); });
    }
}

// Gives the repository of the page that is up, or rpNone when the page is not in the list. The
// navigation commands rely on rpNone to do nothing on such pages.
int TForm1::GetActiveRepositoryTab() const
{
    for (const RepositoryPage &p : m_pages) {
        if (p.Tab == activePage())
            return p.Repository;
    }
    return rpNone;
}

// ---- Previous / next change ------------------------------------------------------------------

void TForm1::GotoRepositoryChange(int aRepository, bool aForward)
{
    ComparedTreePair *pair = aRepository != rpNone ? repositoryTrees().pair(aRepository) : nullptr;
    if (!pair)
        return;
    // The focus change below shows the new row's details.
    pair->pressFlags().IgnoreTreeFocusChange = false;
    // The walk goes by the left tree. Outside the on-demand mode the two sides' rows are aligned,
    // so a row number found there serves for the right tree too.
    ComparedTree *tree = pair->left();
    const int current = tree->selectedRow();
    int target = -1;
    if (aRepository == rpPrograms && m_state.ProgramsOnDemand) {
        // The program rows change as programs are compared on selection: the tree is walked
        // itself, from the selection, in tree order.
        const std::vector<TProgram_Array> &rows = m_projects.programs.LeftProgramRows;
        // A row counts as changed when it carries a mark. A blank row, which has no mark of its
        // own, counts just when the caller asks: stepping on from a selection stops at blank rows,
        // while the first step without a selection looks for a marked one.
        const auto changed = [&rows](int aRow, bool aBlankCounts) {
            return aRow >= 0 && aRow < int(rows.size())
                && (!rows[size_t(aRow)].vMode.isEmpty()
                    || (aBlankCounts && rows[size_t(aRow)].BlankLine));
        };
        const std::vector<int> order = RowsInTreeOrder(tree);
        // With nothing chosen, "Next" takes the first marked row from the top and "Prev" has
        // nowhere to go, so the target stays -1.
        if (current < 0) {
            if (aForward) {
                for (int row : order) {
                    if (changed(row, false)) {
                        target = row;
                        break;
                    }
                }
            }
        } else {
            // A chosen row that is missing from the tree's order gives -1, and the loop below is
            // then not entered.
            const auto at = std::find(order.begin(), order.end(), current);
            int i = at == order.end() ? -1 : int(at - order.begin());
            // The step comes before the test, so the chosen row itself is not found again. With
            // the order 0, 3, 4, 1 and row 3 chosen, "Next" tests row 4, then row 1, and ends past
            // the last entry; there is no wrap to the start. A negative row in the order also ends
            // the walk.
            while (i >= 0) {
                i += aForward ? 1 : -1;
                if (i < 0 || i >= int(order.size()) || order[size_t(i)] < 0)
                    break;
                if (changed(order[size_t(i)], true)) {
                    target = order[size_t(i)];
                    break;
                }
            }
        }
    } else {
        // Outside the on-demand mode the changes are known in advance, so the target comes from
        // the records built when the comparison was shown, counted from the current row or from -1
        // when there is none.
        target = compare_app::compare::RepositoryChangeTarget(m_projects.changes, aRepository,
                                                              current, aForward);
        // A change the tree does not show (a task row under a program that "Changes only"
        // folds away) is passed over rather than ending the walk there.
        while (target >= 0 && !tree->rowShown(target))
            target = compare_app::compare::RepositoryChangeTarget(m_projects.changes, aRepository,
                                                                  target, aForward);
    }
    // With no further change, or a tree that cannot be used now, the present choice and its
    // details stay as they are.
    if (target < 0 || !tree->isVisible() || !tree->isEnabled())
        return;
    ChooseRepositoryRow(aRepository, tree, target);
}

// Chooses a row in one tree so that its details show as after a click. "Prev" and "Next" of the
// repositories and the jump and search windows all end here. The work is in the preparation: the
// facing tree gets its row and the press flags are set before the choice triggers the handlers.
void TForm1::ChooseRepositoryRow(int aRepository, platform::VirtualTree *aTree, int aRow)
{
    ComparedTreePair *pair = aRepository != rpNone ? repositoryTrees().pair(aRepository) : nullptr;
    // The side is 0 for the pair's left tree and 1 for its right one. A tree outside the pair
    // gives -1; it has no facing tree to prepare and is simply selected.
    const int side = !pair ? -1 : aTree == pair->left() ? 0 : aTree == pair->right() ? 1 : -1;
    if (side < 0) {
        SelectAndShowNode(aTree, aRow);
        return;
    }
    // The focus change below shows the new row's details.
    pair->pressFlags().IgnoreTreeFocusChange = false;
    // An item's details wait for a row chosen on both sides, and the facing tree follows the
    // choice only after them: on the first choice of a page it has none yet. It is given the
    // facing row beforehand, quietly, so that the choice shows the item it reached.
    ComparedTree *facing = pair->tree(PaneOfSide(1 - side));
    // The facing row has the same number, which must lie within the facing list. Programs are left
    // out, since in on-demand mode their two sides are not aligned. A facing tree that already has
    // a choice keeps it until the details are shown.
    if (aRepository != rpPrograms && facing->selectedRow() < 0 && facing->rows()
        && aRow < facing->rows()->listLength()) {
        const QModelIndex index = facing->indexOfRow(aRow);
        if (index.isValid()) {
            // With the selection model blocked, this choice does not set off the facing tree's own
            // handlers, which would otherwise run before the real choice. The blocked view also
            // misses the change, hence the update of its viewport.
            const QSignalBlocker quiet(facing->selectionModel());
            facing->selectionModel()->select(
                index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            facing->viewport()->update();
        }
    }
    // The choice lands on a row, as a press on it does: the models trees, which show details
    // only once a row was found under the mouse, show this one's on the first choice too.
    pair->pressFlags().RowUnderMouseResolved = true;
    platform::RunTreeHandler([&] { SelectAndShowNode(pair->tree(PaneOfSide(side)), aRow); });
}

// Rebuilds the list that "Prev" and "Next" inside an item step through, from what the panes show
// at this moment; it has to run after the panes are filled. The kind is numbered as in
// GotoDetailChange, the repository's number less 1. The two callbacks read the window's panes, so
// the building of the records needs no knowledge of widgets.
void TForm1::BuildDetailChangeRecords(int aKind)
{
    const compare_app::compare::DetailKindPanes panes
        = compare_app::compare::DetailPanesOfKind(aKind);
    compare_app::compare::DetailChangeReader reader;
    // The comments count as changed when both panes exist and their plain texts differ. A missing
    // pane on either side counts as no change.
    reader.commentsDiffer = [this, &panes] {
        const auto *left = findChild<QWidget *>(panes.CommentsPane);
        const auto *right = findChild<QWidget *>(rightPaneName(panes.CommentsPane));
        return left && right && paneText(left) != paneText(right);
    };
    reader.changedRows = [this](const QString &aPane) {
        std::vector<int> rows;
        auto *tree = namedChild<ComparedTree>(this, aPane);
        // A pane that is not a filled ComparedTree may still know its changed rows through
        // DetailPaneChangedRows; without that hook it reports none.
        if (!tree || !tree->rows()) {
            if (DetailPaneChangedRows)
                rows = DetailPaneChangedRows(aPane);
            return rows;
        }
        // Both marked and blank rows are changes. Rows the tree does not show are left out, so
        // that a step cannot lead to a row the user does not see.
        for (int row = 0; row < tree->rows()->listLength(); ++row) {
            if ((!tree->rows()->markAt(row).isEmpty() || tree->rows()->blankAt(row))
                && tree->rowShown(row))
                rows.push_back(row);
        }
        return rows;
    };
    m_projects.changes.DetailChanges
        = compare_app::compare::BuildDetailChangeRecords(aKind, reader);
    // Position 0 stands for "no detail row chosen yet", as in UpdateChangeButtonsForTree.
    UpdateDetailChangeButtons(0);
    // Boxes made since the page was shown scroll in step from now on.
    HookDetailScrollBoxes(activePage());
}

// Sets both buttons from a position within the whole item. A position is a row number plus its
// pane's offset, which puts the rows of several panes on one scale: were a pane's offset 1000, its
// row 5 would be position 1005.
void TForm1::UpdateDetailChangeButtons(int aPosition)
{
    const compare_app::compare::DetailChangeButtons buttons
        = compare_app::compare::DetailChangeButtonsFor(m_projects.changes, aPosition);
    menuNextChangeBtn->setEnabled(buttons.Next);
    menuPrevChangeBtn->setEnabled(buttons.Prev);
}

// Brings the buttons in line with the row chosen in a detail tree. A null tree, or one without a
// choice, counts as position 0.
void TForm1::UpdateChangeButtonsForTree(VirtualTree *aTree)
{
    int position = 0;
    if (aTree && aTree->selectedRow() >= 0)
        position
            = aTree->selectedRow() + compare_app::compare::DetailPaneOffset(aTree->objectName());
    UpdateDetailChangeButtons(position);
}

// Moves to the previous or next change inside the shown item. It reads the present position from
// the panes themselves, asks the records for the next one, and then selects that row or focuses
// the comments pane. No position is stored between calls, so the selections must be kept to one
// tree at a time.
void TForm1::GotoDetailChange(bool aForward)
{
    const int tab = GetActiveRepositoryTab();
    // The detail kinds are numbered one below the repositories. A page outside rpModels to rpCRR
    // gets -1, and its position comes from its own tree below instead.
    const int kind = tab >= rpModels && tab <= rpCRR ? tab - 1 : -1;
    const compare_app::compare::DetailKindPanes panes
        = compare_app::compare::DetailPanesOfKind(kind);
    // Every detail tree of both sides, to clear the selections of the ones not moved to.
    std::vector<VirtualTree *> detailTrees;
    VirtualTree *current = nullptr;
    for (const QString &name : panes.Panes) {
        // The position is read from the left trees alone, and the first one with a chosen row
        // wins, in the order in which the panes are listed.
        auto *left = namedChild<VirtualTree>(this, name);
        if (left && !current && left->selectedRow() >= 0)
            current = left;
        for (VirtualTree *t : { left, namedChild<VirtualTree>(this, rightPaneName(name)) }) {
            if (t)
                detailTrees.push_back(t);
        }
    }
    // These two pages have no detail panes beneath an item: the compared lines are in the page's
    // own trees, so the left one gives the position.
    if (tab == rpProgs || tab == rpProjProps)
        current = repositoryTrees().pair(tab)->left();
    // An empty name is not looked up, because findChild without a name would answer with any
    // widget of the window.
    QWidget *comments
        = panes.CommentsPane.isEmpty() ? nullptr : findChild<QWidget *>(panes.CommentsPane);
    int position = 0;
    if (current && current->selectedRow() >= 0)
        position = current->selectedRow()
            + compare_app::compare::DetailPaneOffset(current->objectName());
    else if (comments && comments->isVisible() && comments->hasFocus())
        position = compare_app::compare::CommentsChangePosition;

    // The index is negative when there is no change in that direction; selections and buttons then
    // stay untouched.
    const int index
        = compare_app::compare::DetailChangeTarget(m_projects.changes, position, aForward);
    if (index < 0)
        return;
    // Taken by value, so the record holds even if a handler set off by the selection below
    // replaces the list it came from.
    const compare_app::compare::TChangesRecord record
        = m_projects.changes.DetailChanges[size_t(index)];
    UpdateDetailChangeButtons(record.OperationID);
    // A selection left behind in another pane could be met first at the next call and taken for
    // the present position, which would send the walk back to an earlier place.
    const auto clearOthers = [&](const QWidget *aKeep) {
        for (VirtualTree *t : detailTrees) {
            if (t != aKeep)
                t->selectionModel()->clearSelection();
        }
    };
    if (!record.TV1.isEmpty()) {
        auto *tree = namedChild<VirtualTree>(this, record.TV1);
        if (!tree || !tree->isVisible() || !tree->isEnabled())
            return;
        // The other trees are cleared before the new row is chosen, and the centring comes last,
        // when the row is current and its place can be measured.
        platform::RunTreeHandler([&] {
            clearOthers(tree);
            tree->setCurrentRow(record.Row);
            tree->setFocus(Qt::OtherFocusReason);
            CenterNodeInScrollBox(record.Row, tree, findChild<QScrollArea *>(record.ScrollBox1));
        });
        return;
    }
    // Going forward, the pane is the one named in the record; going back, it is the comments pane
    // of the kind.
    QWidget *pane = aForward ? findChild<QWidget *>(record.reComment) : comments;
    if (pane && pane->isVisible()) {
        // All trees are cleared here, since the next call takes the comments position just when no
        // detail tree has a chosen row and the comments pane has the focus.
        clearOthers(nullptr);
        pane->setFocus(Qt::OtherFocusReason);
    }
}

// Brings a tree's row to the middle of the scroll box that holds the tree. Two scrollings are
// involved: the tree's own, done first, and the box's, worked out from where the row then lies.
void TForm1::CenterNodeInScrollBox(int aRow, VirtualTree *aTree, QScrollArea *aScrollBox)
{
    // The tree must lie inside the box's content, because mapTo below is defined only from a
    // widget to one of its ancestors.
    if (!aTree || !aScrollBox || !aScrollBox->widget()
        || !aScrollBox->widget()->isAncestorOf(aTree))
        return;
    const QModelIndex index = aTree->indexOfRow(aRow);
    if (!index.isValid())
        return;
    // The tree scrolls first: the row's rectangle depends on the tree's own scroll position.
    aTree->scrollTo(index);
    // The whole row, whatever column the index is in, in the box's visible coordinates.
    const QRect cell = aTree->visualRect(index);
    const QRect row(0, cell.top(), aTree->viewport()->width(), cell.height());
    // Written as a function because the result changes whenever the box scrolls; it is taken again
    // after the first correction.
    const auto visibleRect = [&] {
        return QRect(aTree->viewport()->mapTo(aScrollBox->viewport(), row.topLeft()), row.size());
    };
    QRect rect = visibleRect();
    // A row above or left of the visible part first comes to the box's edge.
    if (rect.top() < 0 || rect.left() < 0) {
        // A negative top is the distance to scroll back. With the bar at 200 and the row's top at
        // -50 the bar goes to 150, and the row then starts at 0. The centring that follows refuses
        // negative coordinates, so this step must come before it.
        if (rect.top() < 0)
            aScrollBox->verticalScrollBar()->setValue(aScrollBox->verticalScrollBar()->value()
                                                      + rect.top());
        if (rect.left() < 0)
            aScrollBox->horizontalScrollBar()->setValue(aScrollBox->horizontalScrollBar()->value()
                                                        + rect.left());
        rect = visibleRect();
    }
    CenterRectInScrollBox(rect, aScrollBox);
}

// Expects a rectangle in the box's visible coordinates and does nothing when its top or left is
// negative; CenterNodeInScrollBox corrects that beforehand.
void TForm1::CenterRectInScrollBox(QRect aRect, QScrollArea *aScrollBox)
{
    if (!aScrollBox || aRect.top() < 0 || aRect.left() < 0)
        return;
    const int clientWidth = aScrollBox->viewport()->width();
    const int clientHeight = aScrollBox->viewport()->height();
    // A row wider than the box shows from its left edge, one narrower ends at the box's right
    // edge; a row taller than the box counts with the box's height. (Cutting by where the row
    // ends instead would send a row below the visible part out of sight above it.)
    const int right = aRect.left() + qMin(aRect.width(), clientWidth);
    // With a box 400 high and a row at 350 that is 20 high, bottom is 370, and the bar moves on by
    // 370 - 200 = 170, which puts the row's bottom at 200. A row 900 high at top 0 counts as 400,
    // so the bar moves by 200 at most.
    const int bottom = aRect.top() + qMin(aRect.height(), clientHeight);
    QScrollBar *horizontal = aScrollBox->horizontalScrollBar();
    QScrollBar *vertical = aScrollBox->verticalScrollBar();
    // The row's bottom comes to the middle of the box; the scroll bars keep within range.
    horizontal->setValue(horizontal->value() + right - clientWidth);
    vertical->setValue(vertical->value() + bottom - clientHeight / 2);
    // Called directly as well as through the bars' signals, so the partner comes into line even
    // when neither bar's value changed.
    SyncScroll(aScrollBox);
}

// Scrolls the tree to its first changed row, by the same test as the detail rows: marked or blank,
// and shown. It selects nothing, so no details open. A tree that is not filled, has no changes or
// belongs to another repository stays where it is.
void TForm1::CenterTreeOnFirstChange(VirtualTree *aTree, int aRepository)
{
    if (aRepository < rpModels || aRepository > rpProgs || !aTree)
        return;
    const auto *compared = dynamic_cast<ComparedTree *>(aTree);
    if (!compared || !compared->rows())
        return;
    for (int row = 0; row < compared->rows()->listLength(); ++row) {
        if ((!compared->rows()->markAt(row).isEmpty() || compared->rows()->blankAt(row))
            && compared->rowShown(row)) {
            aTree->scrollTo(aTree->indexOfRow(row), QAbstractItemView::PositionAtCenter);
            return;
        }
    }
}

// Up and Down arrive here when the focused widget has not used them itself; trees and text panes
// normally do. Each press moves the programs' left box by one single step.
void TForm1::keyPressEvent(QKeyEvent *aEvent)
{
    if (aEvent->key() == Qt::Key_Up || aEvent->key() == Qt::Key_Down) {
        if (auto *box = findChild<QAbstractScrollArea *>(QStringLiteral("ProgramLeftScrollBox"))) {
            QScrollBar *bar = box->verticalScrollBar();
            // Moved by the keys the left box goes alone, as a scroll by the program does.
            m_scrollSyncBusy = true;
            bar->setValue(bar->value()
                          + (aEvent->key() == Qt::Key_Up ? -bar->singleStep() : bar->singleStep()));
            // Lowered again at once: left up, the flag would switch off synchronized scrolling for
            // the whole window.
            m_scrollSyncBusy = false;
            aEvent->accept();
            return;
        }
    }
    QMainWindow::keyPressEvent(aEvent);
}

// Copies the position of one detail scroll box to its partner on the other side. The menu's
// setting and the check box must both be on, and a box whose partner does not exist scrolls alone.
void TForm1::SyncScroll(QAbstractScrollArea *aSender)
{
    if (m_scrollSyncBusy || !aSender || !m_look.SynchronizedScrolling
        || !cbSynchronizeMoves->isChecked())
        return;
    const QString partnerName = partnerScrollBoxName(aSender->objectName());
    auto *partner = partnerName.isEmpty() ? nullptr : findChild<QAbstractScrollArea *>(partnerName);
    if (!partner)
        return;
    // Setting the partner's bars sends their own signal back to this method, and the flag stops
    // that second call. Without it a shorter partner would pull the sender back: a sender at 500
    // with a partner that ends at 300 would itself be set to 300.
    m_scrollSyncBusy = true;
    partner->horizontalScrollBar()->setValue(aSender->horizontalScrollBar()->value());
    partner->verticalScrollBar()->setValue(aSender->verticalScrollBar()->value());
    m_scrollSyncBusy = false;
}

// ---- The SQL command trees ------------------------------------------------------------------

void TForm1::EqualizeSQLCommandTreeHeights()
{
    // Gives the two SQL command trees a fixed height by their rows, then raises the lower one to
    // match the higher, so that the rows after them start level on both sides.
    platform::RunTreeHandler([this] {
        VirtualTree *trees[]
            = { namedChild<VirtualTree>(this, QStringLiteral("CodeView_SQLCommandTV")),
                namedChild<VirtualTree>(this, QStringLiteral("CodeView_SQLCommandTV2")) };
        for (VirtualTree *tree : trees) {
            if (!tree || !tree->isVisible())
                continue;
            const std::vector<int> rows = RowsInTreeOrder(tree);
            // A tree of one row keeps its height: there is no second row to measure.
            if (rows.size() < 2)
                continue;
            // The height starts at 300 and grows by each row after the first: four rows of 20
            // pixels give 300 + 3 * 20 = 360.
            int height = 300;
            for (size_t i = 1; i < rows.size(); ++i)
                height += tree->visualRect(tree->indexOfRow(rows[i])).height();
            tree->setFixedHeight(height);
        }
        // Both trees must exist for this step. A tree skipped above, hidden or with fewer than two
        // rows, is raised too; no tree is made lower. Heights of 360 and 420 both end as 420.
        if (trees[0] && trees[1]) {
            const int higher = std::max(trees[0]->height(), trees[1]->height());
            for (VirtualTree *tree : trees) {
                if (tree->height() < higher)
                    tree->setFixedHeight(higher);
            }
        }
    });
}

// ---- Debugging --------------------------------------------------------------------------------

void TForm1::menuDebugModeClick()
{
    // The form is filled before it is shown, and it lives on the stack because the modal call
    // returns only after the form is done with.
    TMemoForm form(this);
    form.fillFromShownDetails(comparedProjects(), m_programDetails);
    ShowModalOrAnswer(form, AnswerModal);
}

// Lists, for each side, the call targets that could not be resolved, then shows the page and adds
// the program's command line. The memo is not emptied first, so repeated clicks add to what it
// holds.
void TForm1::DebugInfoClick()
{
    const char *const heads[]
        = { "Left Project: Missing Program ISNs: ", "Right Project: Missing Program ISNs: " };
    for (int side = 0; side < 2; ++side) {
        const std::vector<int> missing
            = compare_app::compare::CollectUnresolvedCallTargets(m_look.side(PaneOfSide(side)));
        // A side without missing targets writes no heading either.
        if (missing.empty())
            continue;
        DebugMemo->appendPlainText(QLatin1String(heads[side]));
        for (int isn : missing)
            DebugMemo->appendPlainText(QString::number(isn) + QStringLiteral(", "));
    }
    showPage(DebugTab);
    DebugMemo->appendPlainText(QCoreApplication::arguments().join(QLatin1Char(' ')));
}

// Copies the whole memo, whatever part of it is selected. The clipboard pointer is tested before
// use, and the old contents are dropped before the new text is set.
void TForm1::SCButton14Click()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->clear();
    clipboard->setText(DebugMemo->toPlainText());
}

void TForm1::SaveSnapshotClick()
{
    // What the comparison shows, repository by repository: enough to tell two runs apart.
    const QString folder
        = SnapshotFolder.isEmpty() ? QCoreApplication::applicationDirPath() : SnapshotFolder;
    // The name is fixed and the file is opened with Truncate, so each snapshot replaces the one
    // before it in the same folder. To compare two runs, the first file has to be copied or
    // SnapshotFolder changed.
    const QString path = QDir(folder).filePath(QStringLiteral("snapshot.txt"));
    QString text = Project1FilenameInfo->text() + QLatin1Char('\n') + Project2FilenameInfo->text()
        + QLatin1Char('\n');
    for (const RepositoryPage &p : m_pages)
        text += p.Tab->objectName() + QStringLiteral(": ")
            + QString::number(repositoryChangeCount(p.Repository)) + QLatin1Char('\n');
    QFile file(path);
    // The flush belongs to the test: write may just fill QFile's buffer, and a full disk can show
    // up only when the buffer goes to the file.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(text.toUtf8()) >= 0 && file.flush();
    // A snapshot that could not be written is not reported as saved.
    foundation::ShowMessageOrConsole((written ? QStringLiteral("Snapshot saved to: ")
                                              : QStringLiteral("Snapshot could not be saved to: "))
                                         + QDir::toNativeSeparators(path),
                                     true);
}

// ---- The programs trees' pop-up menu ----------------------------------------------------------

void TForm1::PopupMenu1Popup(VirtualTree *aTree)
{
    // The file and the program number are cleared first, so each early return below leaves nothing
    // to locate, and Caption1Click then does nothing instead of showing the program of an earlier
    // pop-up.
    FSelectedProgramFile.clear();
    FSelectedProgramID = 0;
    ComparedTreePair *programs = repositoryTrees().pair(rpPrograms);
    if (!aTree || !programs || aTree->selectedRow() < 0)
        return;
    // The program is the tree's selected row, not the row under the mouse pointer.
    const int row = aTree->selectedRow();
    const compare_app::compare::ProgramComparisonState &rows = m_projects.programs;
    const bool right = aTree == programs->right();
    if (!right && aTree != programs->left())
        return;
    const std::vector<TProgram_Array> &list = right ? rows.RightProgramRows : rows.LeftProgramRows;
    // The tree's row number is used as an index into the side's program list, so it is checked
    // against the list's size first.
    if (row >= int(list.size()))
        return;
    FSelectedProgramID = list[size_t(row)].Program_ID;
    FSelectedProjectID = right ? 1 : 0;
    // A row whose number is 0 or less has no program on this side, so there is no file to look
    // for.
    if (FSelectedProgramID <= 0)
        return;
    FSelectedProgramISN = ::text::GetProgramV10ID(
        compare_app::model::CompareSide(FSelectedProjectID), FSelectedProgramID);
    // Within a single project both sides come from the one file. Otherwise the side chosen above,
    // 1 for the right tree and 0 for the left, decides which of the two project names is used.
    const QString project = rbCompareWithinSameProject->isChecked()
        ? CompareSingleProjectFileName->text()
        : (FSelectedProjectID == 1 ? CompareProject2FileName : CompareProject1FileName)->text();
    FSelectedProgramFile
        = compare_app::app::ProgramSourceFileOfProject(project, FSelectedProgramISN);
    if (!compare_app::app::startupState().CommandLineDiffMode)
        LocateProgramFileItem->setText(foundation::TranslateUIText(QStringLiteral("Locate file"))
                                       + QStringLiteral(": ") + FSelectedProgramFile);
}

// ---- The ribbon of a command-line comparison ------------------------------------------------

void TForm1::ShowRepositoryCompareButtons(bool aVisible)
{
    // The set remembers which buttons a command-line comparison may show; ShowRepositoryMenuGroups
    // asks it each time a repository page comes up. Calling this with false therefore both hides
    // the buttons and empties the set.
    CommandLineRepositoryButtons.clear();
    for (QToolButton *b :
         { CompareModelsMenu, CompareDataSourcesMenu, CompareProgramsMenu, CompareRightsMenu,
           CompareHelpsMenu, CompareMenusMenu, CompareCRRMenu, CompareSupportingXMLFilesMenu }) {
        b->setVisible(aVisible);
        if (aVisible)
            CommandLineRepositoryButtons.insert(b);
    }
}

// Shows the button of one compared kind and notes it in the set. A kind that was not compared
// returns at once and does not hide a button, so the kinds can be passed in any order.
void TForm1::ShowComparedRepositoryKind(int aKind, bool aCompared)
{
    if (!aCompared)
        return;
    QToolButton *button = nullptr;
    switch (aKind) {
    case rpModels:
        button = CompareModelsMenu;
        break;
    case rpDataSources:
        button = CompareDataSourcesMenu;
        break;
    case rpPrograms:
        button = CompareProgramsMenu;
        break;
    case rpHelps:
        button = CompareHelpsMenu;
        break;
    case rpRights:
        button = CompareRightsMenu;
        break;
    case rpMenus:
        button = CompareMenusMenu;
        break;
    case rpCRR:
        button = CompareCRRMenu;
        break;
    // These three kinds share the supporting files' button. Should more than one of them be
    // compared, the button is simply shown and noted again.
    case rpProgs:
    case rpProjProps:
    case rpOtherXML:
        button = CompareSupportingXMLFilesMenu;
        break;
    default:
        return;
    }
    button->setVisible(true);
    // Making the button visible is not enough: for the repositories up to rpCRR,
    // ShowRepositoryMenuGroups hides any button missing from this set when it next runs.
    CommandLineRepositoryButtons.insert(button);
    ShowComparedFileNamePanels(aKind);
}

void TForm1::SetupCommandLineViewRibbon(const compare_app::app::CompareKindFlags &aKinds)
{
    dxRibbon1->setTabText(dxRibbon1->indexOf(RepositoriesMenuTab),
                          foundation::TranslateUIText(QStringLiteral("View changes")));
    // This has to come before the loop over the kinds: it hides all repository buttons and empties
    // the set, and the loop then brings back the compared ones.
    ShowRepositoryCompareButtons(false);
    const std::pair<int, bool> kinds[] = {
        { rpModels, aKinds.FilesHoldModels },       { rpDataSources, aKinds.FilesHoldDataSources },
        { rpPrograms, aKinds.FilesHoldPrograms },   { rpHelps, aKinds.FilesHoldHelps },
        { rpRights, aKinds.FilesHoldRights },       { rpMenus, aKinds.FilesHoldMenus },
        { rpCRR, aKinds.FilesHoldComponents },      { rpProgs, aKinds.FilesHoldProgs },
        { rpProjProps, aKinds.FilesHoldProjProps }, { rpOtherXML, aKinds.FilesHoldSupportingFiles },
    };
    for (const auto &[kind, compared] : kinds)
        ShowComparedRepositoryKind(kind, compared);
    // Loading, clearing, the settings and the expanded layout have no use in a window that shows
    // one finished comparison.
    for (QWidget *w : std::initializer_list<QWidget *> {
             menuExpandDetails, ClearAndLoadNewMenu, LoadMenu, menuSettings, dxBarManager1Bar5 })
        w->hide();
    MenuSynchronizedScrolling->setChecked(true);
}

// ---- View commands ---------------------------------------------------------------------------

void TForm1::menuChangesOnlyClick()
{
    // The new state is stored before the trees are filled again, so that the filling below goes by
    // it.
    ChangesOnly = menuChangesOnly->isChecked();
    m_look.ShowChangesOnly = ChangesOnly;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool commandLine = compare_app::app::startupState().CommandLineDiffMode;
    for (int repository :
         { rpModels, rpDataSources, rpPrograms, rpHelps, rpRights, rpMenus, rpCRR }) {
        ComparedTreePair *pair = repositoryTrees().pair(repository);
        // Pairs not bound to data are passed over, and so are the program trees of a command-line
        // comparison, which keep their rows.
        if (!pair || !pair->bound() || (repository == rpPrograms && commandLine))
            continue;
        // Filling the trees again drops their choice, while the details under them still show
        // the item chosen: it is chosen again once the trees stand.
        const int chosen[] = { pair->left()->selectedRow(), pair->right()->selectedRow() };
        pair->fill();
        // Programs come back folded and menus fully open, as a page shows them on arrival. Both
        // happen before the old rows are chosen again, because ChooseRowsAgain unfolds the way to
        // a program row that folding has hidden.
        if (repository == rpPrograms)
            compare_app::views::ui::FullCollapseTrees({ pair->left(), pair->right() });
        if (repository == rpMenus) {
            pair->left()->scrollToTop();
            pair->right()->scrollToTop();
            compare_app::views::ui::FullExpandTrees({ pair->left(), pair->right() });
        }
        // For the programs a row no longer listed clears the choice but leaves the details alone;
        // for the other repositories the details are cleared with it.
        if (!ChooseRowsAgain(pair, chosen[0], chosen[1]) && repository != rpPrograms) {
            // Its details go with it, with the steps through them; "Align lines" no longer
            // shows it again.
            ClearRepositoryDetails(repository);
            // The step records belong to the item shown last. They are dropped just when that item
            // is of this repository, so the steps through another page's item survive.
            if (m_lastShownDetails.repository == repository) {
                m_lastShownDetails = {};
                m_projects.changes.DetailChanges.clear();
                UpdateDetailChangeButtons(0);
            }
        }
    }
    m_projects.changes.RepositoryChanges
        = compare_app::compare::BuildRepositoryChangeRecords(m_projects);
    RecallLastClickedTV();
    QApplication::restoreOverrideCursor();
}

void TForm1::CompareByISNMenuBtnClick()
{
    // The setting is stored first, because the recall that follows shows the last program again
    // and its comparison is to use the new value.
    compare_app::app::compareSettingsState().CompareByISN = CompareByISNMenuBtn->isChecked();
    RecallLastClickedTV();
}

// Shows the last clicked program again after a setting has changed. With nothing clicked, a
// command-line comparison of programs shows side 0, row 0, and otherwise the lists' texts are
// filled and drawn anew. A last item of another repository is left as it is: no branch reopens it.
void TForm1::RecallLastClickedTV()
{
    if (LastSelectedItem.Repository == rpNone) {
        if (compare_app::app::startupState().kinds.FilesHoldPrograms) {
            if (RecallProgramDetails)
                RecallProgramDetails(0, 0, true);
            return;
        }
        compare_app::compare::FillRepositoryDisplayColumns(m_projects.lists, m_look.sides());
        repositoryTrees().refreshAll();
        return;
    }
    if (LastSelectedItem.Repository == rpPrograms && LastSelectedItem.Tree && RecallProgramDetails)
        RecallProgramDetails(LastSelectedItem.Side, LastSelectedItem.Row, true);
}

// Works on the programs and menus pages, the same two for which CommonTabShow enables the button;
// the test here also covers a call from anywhere else.
void TForm1::menubtnExpandAllClick()
{
    const int tab = GetActiveRepositoryTab();
    if (tab != rpPrograms && tab != rpMenus)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ComparedTreePair *pair = repositoryTrees().pair(tab);
    compare_app::views::ui::FullExpandTrees({ pair->left(), pair->right() });
    QApplication::restoreOverrideCursor();
}

void TForm1::menubtnCollapseAllClick()
{
    const int tab = GetActiveRepositoryTab();
    if (tab != rpPrograms && tab != rpMenus)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ComparedTreePair *pair = repositoryTrees().pair(tab);
    // While the flag is up, a fold in one tree is not copied to the facing one. Both trees are
    // folded by the call itself, so the copying would be repeated work.
    pair->pressFlags().TreeExpandBusy = true;
    compare_app::views::ui::FullCollapseTrees({ pair->left(), pair->right() });
    pair->pressFlags().TreeExpandBusy = false;
    QApplication::restoreOverrideCursor();
}

// The click has already switched the button, so FormKeyDown is told that the call comes from the
// ribbon. Without that argument it would switch the button a second time, and the click would have
// no effect.
void TForm1::menuExpandDetailsClick()
{
    RememberExpandDetailsState();
    FormKeyDown(Qt::Key_F11, Qt::NoModifier, true);
}

void TForm1::RememberExpandDetailsState()
{
    const int page = MainPageControl->currentIndex();
    // The state is kept by page index, and indexes outside 0 to 103 are not remembered.
    // RestoreExpandDetailsState uses the same limits and shows such a page as not expanded.
    if (page < 0 || page > 103)
        return;
    if (menuExpandDetails->isChecked())
        ExpandedDetailsPages.insert(page);
    else
        ExpandedDetailsPages.remove(page);
}

void TForm1::RestoreExpandDetailsState()
{
    const int page = MainPageControl->currentIndex();
    // The button is set to the page's remembered state with its signals blocked, so restoring it
    // is not taken for a command.
    const QSignalBlocker blocker(menuExpandDetails);
    menuExpandDetails->setChecked(page >= 0 && page <= 103 && ExpandedDetailsPages.contains(page));
}

// Applies the button's state to the active page: expanded hides the upper panel, so the details
// take all the height. A page whose layout has no splitter just has its state remembered.
void TForm1::ExpandDetails()
{
    RememberExpandDetailsState();
    const RepositoryLayoutControls controls = GetRepositoryLayoutControls(GetActiveRepositoryTab());
    if (!controls.Splitter)
        return;
    const bool expanded = menuExpandDetails->isChecked();
    controls.TopPanel->setVisible(!expanded);
    // isVisibleTo asks whether the panel would show within the splitter, which holds even while
    // the splitter itself is not on screen; isVisible would then answer no. A hidden details panel
    // gets no space shared out.
    if (controls.BottomPanel->isVisibleTo(controls.Splitter) && !expanded) {
        // The upper part gets what the half leaves, so an odd height loses no pixel: 701 is
        // divided into 351 and 350.
        const int half = MainPageControl->height() / 2;
        controls.Splitter->setSizes({ MainPageControl->height() - half, half });
    }
}

void TForm1::menuSettingsClick()
{
    // Remembered just when coming from another page; a second click on "Settings" would otherwise
    // make the settings page its own return page.
    if (activePage() != LayoutTab)
        SettingsReturnPage = activePage();
    showPage(LayoutTab);
    // Needed when the settings page is already up: the click has let the button up, and without a
    // page change the handler that presses it does not run.
    menuSettings->setChecked(true);
}

// On the pages from rpModels to rpCRR the legend follows the button at once. Elsewhere the button
// keeps its state, which CommonTabShow reads when a two-sided page is shown next, and the message
// explains why nothing appears now. Switching the legend off there gives no message.
void TForm1::menuColorsLegendBtnClick()
{
    const int tab = GetActiveRepositoryTab();
    if (tab >= rpModels && tab <= rpCRR) {
        ColorsLegend_panel->setVisible(menuColorsLegendBtn->isChecked());
        return;
    }
    if (menuColorsLegendBtn->isChecked())
        foundation::ShowMessageOrConsole(foundation::TranslateUIText(QStringLiteral(
                                             "Colors legend is shown on Repository views.")),
                                         true);
}

// The meeting point of the shortcuts and the ribbon buttons that share a command. The order of the
// tests matters: F2 and F11 are dealt with before the test for Ctrl alone, which F11 without a
// modifier would not pass.
void TForm1::FormKeyDown(int aKey, Qt::KeyboardModifiers aShift, bool aFromRibbon)
{
    const bool onlyCtrl = aShift == Qt::ControlModifier;
    if (aKey == Qt::Key_F2 && aShift.testFlag(Qt::ControlModifier)) {
        // The tab is added once; a further Ctrl+F2 finds it in the ribbon.
        if (DebugMenuTab && dxRibbon1->indexOf(DebugMenuTab) < 0)
            dxRibbon1->addTab(DebugMenuTab, QStringLiteral("Debug"));
        // Debug mode: the debugging window's command comes with the tab.
        menuDebugMode->show();
        return;
    }
    if (aKey == Qt::Key_F11) {
        // A key press has to switch the button itself, while a click has done so already.
        // ExpandDetails reads the button, so the switch comes first.
        if (!aFromRibbon)
            menuExpandDetails->setChecked(!menuExpandDetails->isChecked());
        ExpandDetails();
        return;
    }
    if (!onlyCtrl)
        return;
    if (aKey == Qt::Key_J) {
        // The jump is not offered in a command-line comparison, where its button is hidden as
        // well; this test stops the key too.
        if (compare_app::app::startupState().CommandLineDiffMode)
            return;
        // The window takes the focused tree before it is asked whether it can show, since opening
        // it would move the focus away from that tree.
        m_jumpTo->SetFocusedTVForJumpTo();
        if (m_jumpTo->CanShow())
            m_jumpTo->showOverTree();
    } else if (aKey == Qt::Key_F || aKey == Qt::Key_L) {
        m_search->SetFocusedTVForSearch();
        if (m_search->CanShow()) {
            // The flag tells a fresh search from a repeated one. The window may still hold true
            // from an earlier Ctrl+N, so it is set back before each showing.
            m_search->fSearchNextAction = false;
            m_search->showOverTree();
        }
    } else if (aKey == Qt::Key_N) {
        m_search->SetFocusedTVForSearch();
        if (m_search->CanShow()) {
            // Ctrl+N runs the search step directly, without first opening the search window
            // through showOverTree.
            m_search->fSearchNextAction = true;
            m_search->SearchBtnClick();
        }
    }
}

} // namespace compare_app::ui
