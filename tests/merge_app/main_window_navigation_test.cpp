// The main window as a person moves through a real merge, offscreen: a click on a task of the
// task list shows it and opens its first conflicting page, the page buttons carry the colours
// of what is left to merge, "Next" and "Prev" walk the changes and conflicts of the page on
// screen, and the layout buttons rearrange the panes.
//
// The corpus sources were exported by a newer platform version than the merge accepts; the
// inputs are copies with the version lowered to the newest accepted one.
#include "main_window_run.h"
#include "run_tail.h"
#include "side_loading.h"

#include "merge_app/merge_session.h"
#include "merge_app/ui/main_window.h"
#include "merge_app/ui/merge_summary.h"
#include "merge_app/ui/section_pages.h"

#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "merge_views/ui/file_header_group.h"
#include "merge_views/ui/pane_layouts.h"
#include "merge_views/ui/section_panes.h"
#include "platform/ui/virtual_tree.h"
#include "views/ui/check_window_support.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>
#include <tuple>

using namespace merge_app;
using namespace merge_app::ui;
using namespace records;

namespace {

const QString kNavigationCases = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/");

int selectedRow(platform::VirtualTree *aTree)
{
    const QModelIndexList rows = aTree->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : aTree->rowHandle(rows.front());
}

std::vector<int> stops(TSection aSection, bool aConflicts)
{
    std::vector<int> lines;
    const merge::TMrgChangeDetails details = merge::GetNavigationDetails(aSection);
    for (const merge::TMrgChangeIndexDetail &d :
         aConflicts ? details.ListOfConflicts : details.ListOfChanges)
        lines.push_back(d.IdxToData);
    return lines;
}

class MainWindowNavigationTest : public MainWindowRunFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        foundation::InitUserMessages();
    }

    // Starts the program on a corpus case as the version-control client does and answers the
    // summary "Resolve conflicts"; null (with the test skipped or failed) when that fails.
    std::unique_ptr<TForm1> openCase(const char *aCase)
    {
        return openCorpusCase(kNavigationCases + QLatin1String(aCase), QSize(1600, 900));
    }

    static void clickTask(TForm1 &aWindow, int aRow)
    {
        platform::VirtualTree *tasks = aWindow.MrgTaskStructureTV;
        if (tasks->indexOfRow(aRow).isValid()) {
            tasks->scrollTo(tasks->indexOfRow(aRow));
            // A press and a release as the window system delivers them (two clicks in a row
            // stay two clicks).
            const QPointF at(tasks->visualRect(tasks->indexOfRow(aRow)).center());
            const QPointF global(tasks->viewport()->mapToGlobal(at));
            QMouseEvent pressed(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(tasks->viewport(), &pressed);
            QMouseEvent released(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                 Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(tasks->viewport(), &released);
            QApplication::processEvents();
            return;
        }
        ADD_FAILURE() << "task row " << aRow << " not in the list";
    }

    static void press(QToolButton *aButton)
    {
        QTest::mouseClick(aButton, Qt::LeftButton, Qt::NoModifier, aButton->rect().center());
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(MainWindowNavigationTest, AShownTaskOpensOnItsFirstConflictingPage)
{
    if (!QDir(kNavigationCases).exists())
        GTEST_SKIP() << "corpus not found at " << kNavigationCases.toStdString();
    struct Case
    {
        const char *corpusCase;
        // The page that opens: the first with a conflict in the order of the buttons.
        TSection opens;
        // Buttons and the scheme each must show.
        std::vector<std::pair<TSection, PageScheme>> schemes;
    };
    const Case cases[] = {
        // Its variables and its task's name were changed alike on both branches: one change
        // each; the source's copy gives the task another name, a conflict of the properties.
        { "douglasmagic_TestGit-fe4fd747-Prg_1048578",
          sTaskProps,
          { { sTaskProps, PageScheme::Conflicts },
            { sDataView, PageScheme::Changes },
            { sForms, PageScheme::Changes },
            { sLogic, PageScheme::NothingToMerge } } },
        { "douglasmagic_TesteVM-3188a543-Prg_2097155",
          sDataView,
          { { sDataView, PageScheme::Conflicts },
            { sTaskProps, PageScheme::Changes },
            { sForms, PageScheme::Changes },
            { sLogic, PageScheme::NothingToMerge } } },
        // The logic page holds a conflict and a one-sided change: the conflict shows.
        { "sheetalmadre_MovieTicketSystem-9164bbe7-Prg_41",
          sLogic,
          { { sLogic, PageScheme::Conflicts },
            { sExpressions, PageScheme::Changes },
            { sForms, PageScheme::Changes },
            { sDataView, PageScheme::NothingToMerge } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.corpusCase);
        resetAll();
        std::unique_ptr<TForm1> window = c.opens == sTaskProps
            ? openEditedCorpusCase(
                kNavigationCases + QLatin1String(c.corpusCase), {},
                { { "Description=\"NovoPrograma\"", "Description=\"NovoPrograma (theirs)\"" } },
                QSize(1600, 900))
            : openCase(c.corpusCase);
        ASSERT_TRUE(window);
        // Shown again as a click on the task list shows it.
        ASSERT_GT(window->MrgTaskStructureTV->lineCount(), 0);
        EXPECT_EQ(window->MrgTaskStructureTV->currentRow(), window->shownRow());
        clickTask(*window, window->shownRow());
        EXPECT_EQ(window->GetActiveSection(), c.opens);
        EXPECT_EQ(window->MrgPageButtons->pressed(), c.opens);
        ASSERT_FALSE(stops(c.opens, true).empty());
        for (const auto &[section, scheme] : c.schemes)
            EXPECT_EQ(window->MrgPageButtons->scheme(section), scheme) << int(section);
        // Every shown page: the panes of the layout where something is left to merge, the
        // ancestor's pane alone elsewhere.
        for (int i = 0; i < window->SectionTabs->count(); ++i) {
            auto *panes
                = dynamic_cast<merge_views::ui::SectionPanes *>(window->SectionTabs->widget(i));
            ASSERT_NE(panes, nullptr);
            EXPECT_TRUE(window->MrgPageButtons->button(panes->section())->isVisible());
            const bool nothing
                = window->MrgPageButtons->scheme(panes->section()) == PageScheme::NothingToMerge;
            EXPECT_EQ(panes->singleSide(), nothing ? msBase : msNone) << int(panes->section());
        }

        // A page button shows its page.
        const TSection other = c.schemes[2].first;
        QToolButton *button = window->MrgPageButtons->button(other);
        if (button->isVisible()) {
            press(button);
            EXPECT_EQ(window->GetActiveSection(), other);
            EXPECT_EQ(window->MrgPageButtons->pressed(), other);
        }
        window->close();
    }
}

TEST_F(MainWindowNavigationTest, NextAndPrevWalkTheChangesAndConflictsOfThePageOnScreen)
{
    if (!QDir(kNavigationCases).exists())
        GTEST_SKIP() << "corpus not found at " << kNavigationCases.toStdString();
    // The branches' alike remark changes made two-way: seven logic lines in conflict.
    std::unique_ptr<TForm1> window = openEditedCorpusCase(
        kNavigationCases + "g64z5qthvz-beep_MagicXPA-tips-Feature-vs-main-Prg_1", {},
        TipsRemarksChangedTwoWays(), QSize(1600, 900));
    ASSERT_TRUE(window);
    ASSERT_EQ(window->GetActiveSection(), sLogic);
    merge_views::ui::SectionPanes *logic = window->sectionPanes(sLogic);
    ASSERT_NE(logic, nullptr);
    const std::vector<int> conflicts = stops(sLogic, true);
    ASSERT_EQ(conflicts, (std::vector<int> { 1, 7, 12, 13, 17, 18, 19 }));
    ASSERT_TRUE(stops(sLogic, false).empty());
    platform::VirtualTree *result = logic->paneTree(msResult);
    ASSERT_EQ(selectedRow(result), -1) << "a task opens with no Result row selected";

    std::vector<std::tuple<TSection, int, int>> selections;
    window->LineSelected = [&](TSection aSection, int aSide, int aLine) {
        selections.emplace_back(aSection, aSide, aLine);
    };
    enum Step { PrevConflict, NextConflict, PrevChange, NextChange, ClickResultRow };
    struct Case
    {
        const char *name;
        Step step;
        int clickedRow; // for ClickResultRow
        int expected; // the Result row selected afterwards, -1 none
    };
    const Case cases[] = {
        { "Prev with nothing selected does nothing", PrevConflict, 0, -1 },
        { "Next with nothing selected takes the first", NextConflict, 0, 1 },
        { "Next", NextConflict, 0, 7 },
        { "Next", NextConflict, 0, 12 },
        { "Prev", PrevConflict, 0, 7 },
        { "Prev", PrevConflict, 0, 1 },
        { "Prev on the first stays", PrevConflict, 0, 1 },
        { "a row between two conflicts", ClickResultRow, 15, 15 },
        { "Next from between", NextConflict, 0, 17 },
        { "back between", ClickResultRow, 15, 15 },
        { "Prev from between", PrevConflict, 0, 13 },
        { "the last conflict", ClickResultRow, 19, 19 },
        { "Next on the program's last conflict stays", NextConflict, 0, 19 },
        { "Prev from the last", PrevConflict, 0, 18 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = selections.size();
        const int was = selectedRow(result);
        switch (c.step) {
        case PrevConflict:
            press(window->menuPrevConflictBtn);
            break;
        case NextConflict:
            press(window->menuNextConflictBtn);
            break;
        case PrevChange:
            press(window->menuPrevChangeBtn);
            break;
        case NextChange:
            press(window->menuNextChangeBtn);
            break;
        case ClickResultRow: {
            result->scrollTo(result->indexOfRow(c.clickedRow, 1));
            QApplication::processEvents();
            const QRect cell = result->visualRect(result->indexOfRow(c.clickedRow, 1));
            ASSERT_TRUE(cell.isValid());
            QTest::mouseClick(result->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            QApplication::processEvents();
            break;
        }
        }
        EXPECT_EQ(window->GetActiveSection(), sLogic);
        EXPECT_EQ(selectedRow(result), c.expected);
        // The partner panes select the same row; the line details hear of a move once.
        if (c.expected >= 0) {
            for (TMrgSide side : { msLeft, msRight, msBase })
                EXPECT_EQ(selectedRow(logic->paneTree(side)), c.expected) << int(side);
        }
        if (c.expected != was) {
            ASSERT_EQ(selections.size(), before + 1);
            EXPECT_EQ(selections.back(), std::make_tuple(sLogic, int(msResult), c.expected));
        } else {
            EXPECT_EQ(selections.size(), before);
        }
        if (c.step == NextConflict && c.expected == 7) {
            // What a person sees after "Next" conflict.
            const QPixmap grab = window->grab();
            EXPECT_TRUE(grab.save(QDir(QCoreApplication::applicationDirPath())
                                      .filePath(QStringLiteral("window_next_conflict.png"))));
        }
    }

    // The logic page has no change: "Prev" change goes on to the page before it with one, the
    // data view, onto its last change.
    ASSERT_TRUE(window->MrgPageButtons->button(sDataView)->isVisible());
    platform::VirtualTree *dataView = window->sectionPanes(sDataView)->paneTree(msResult);
    ASSERT_EQ(selectedRow(dataView), -1);
    press(window->menuPrevChangeBtn);
    ASSERT_EQ(window->GetActiveSection(), sDataView);
    EXPECT_EQ(window->MrgPageButtons->pressed(), sDataView);
    const int firstChange = stops(sDataView, false).front();
    EXPECT_EQ(selectedRow(dataView), stops(sDataView, false).back());
    // Nothing before the data view's first change in the program: "Prev" stays there.
    dataView->setCurrentRow(firstChange);
    press(window->menuPrevChangeBtn);
    EXPECT_EQ(window->GetActiveSection(), sDataView);
    EXPECT_EQ(selectedRow(dataView), firstChange);
    EXPECT_EQ(std::get<2>(selections.back()), firstChange);
    // The logic page keeps its selection.
    EXPECT_EQ(selectedRow(result), 18);
    window->close();
}

TEST_F(MainWindowNavigationTest, TheLayoutButtonsRearrangeThePanesOfEveryPage)
{
    if (!QDir(kNavigationCases).exists())
        GTEST_SKIP() << "corpus not found at " << kNavigationCases.toStdString();
    std::unique_ptr<TForm1> window = openCase("sheetalmadre_MovieTicketSystem-9164bbe7-Prg_41");
    ASSERT_TRUE(window);
    merge_views::ui::SectionPanes *logic = window->sectionPanes(sLogic);
    merge_views::ui::SectionPanes *expressions = window->sectionPanes(sExpressions);
    ASSERT_TRUE(logic && expressions);
    // The merge starts in the vertical layout.
    EXPECT_EQ(window->GetMrgLayout(), 2);
    EXPECT_TRUE(window->menuMergeVerticalLayout->isChecked());
    EXPECT_EQ(logic->paneLayout(), merge_views::ui::PaneLayout::Vertical);
    struct Case
    {
        QToolButton *button;
        int layout;
        bool baseShown;
    };
    const Case cases[] = {
        { window->menuMergeSplitLayout, 1, false },
        { window->menuMergeSplitWicthAncLayout, 3, true },
        { window->menuMergeVerticalLayout, 2, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        press(c.button);
        EXPECT_EQ(window->GetMrgLayout(), c.layout);
        EXPECT_TRUE(c.button->isChecked());
        for (merge_views::ui::SectionPanes *panes : { logic, expressions }) {
            EXPECT_EQ(int(panes->paneLayout()), c.layout);
            EXPECT_EQ(panes->singleSide(), msNone);
        }
        EXPECT_EQ(logic->panel(msBase)->isVisible(), c.baseShown);
        EXPECT_TRUE(logic->panel(msResult)->isVisible());
        const int width = logic->resultSplitter()->width();
        EXPECT_EQ(logic->panel(msLeft)->width(),
                  merge_views::ui::LayoutPanelSizes(merge_views::ui::PaneLayout(c.layout), width,
                                                    logic->resultSplitter()->height())
                      .leftWidth);
    }
    window->close();
}

// Shown, the expressions page fits its texts: an expression longer than its pane is scrolled to
// whole rather than cut at the pane's edge; the tasks page fits its first column to the task
// numbers.
TEST_F(MainWindowNavigationTest, ShownPagesFitTheirColumnsToWhatThePanesHold)
{
    if (!QDir(kNavigationCases).exists())
        GTEST_SKIP() << "corpus not found at " << kNavigationCases.toStdString();
    // Its program shows a date and time expression of 155 characters. The remarks changed two
    // ways give the merge its conflicts; an expression the target branch changed shows the
    // expressions page's panes side by side, each narrower than the longest expression.
    std::unique_ptr<TForm1> window = openEditedCorpusCase(
        kNavigationCases + "g64z5qthvz-beep_MagicXPA-tips-Feature-vs-main-Prg_1",
        { { "<ExpSyntax val=\"'Test'\"", "<ExpSyntax val=\"'Test, as the target branch says'\"" } },
        TipsRemarksChangedTwoWays(), QSize(1600, 900));
    ASSERT_TRUE(window);
    const auto widestText = [](platform::VirtualTree *aPane, int aColumn) {
        int widest = 0;
        QAbstractItemModel *rows = aPane->model();
        for (int r = 0; r < rows->rowCount(); ++r)
            widest = std::max(
                widest,
                aPane->fontMetrics().horizontalAdvance(rows->index(r, aColumn).data().toString()));
        return widest;
    };
    const auto showPage = [&window](TSection aSection) {
        QToolButton *button = window->MrgPageButtons->button(aSection);
        ASSERT_TRUE(button && button->isVisible()) << int(aSection);
        press(button);
        ASSERT_EQ(window->SectionTabs->currentWidget(), window->sectionPanes(aSection));
    };

    // From another page, so that the page is shown anew.
    showPage(sLogic);
    showPage(sExpressions);
    merge_views::ui::SectionPanes *expressions = window->sectionPanes(sExpressions);
    int panesWithLines = 0;
    bool scrolledTo = false;
    for (TMrgSide side : { msLeft, msRight, msBase, msResult }) {
        SCOPED_TRACE(int(side));
        platform::VirtualTree *pane = expressions->paneTree(side);
        if (!pane->isVisible() || pane->model()->rowCount() == 0)
            continue;
        ++panesWithLines;
        const int widest = widestText(pane, 1);
        // Every expression whole: its column at least as wide as its widest text.
        EXPECT_GE(pane->header()->sectionSize(1), widest);
        if (pane->header()->sectionPosition(1) + widest > pane->viewport()->width()) {
            scrolledTo = true;
            EXPECT_GT(pane->horizontalScrollBar()->maximum(), 0);
        }
    }
    EXPECT_GT(panesWithLines, 0);
    EXPECT_TRUE(scrolledTo) << "no expression reaches past its pane";

    // The tasks page: the first column no wider than its numbers need, and as wide.
    window->SelectSectionPage(sLogic);
    window->SelectSectionPage(sTasks);
    ASSERT_EQ(window->SectionTabs->currentWidget(), window->sectionPanes(sTasks));
    platform::VirtualTree *tasks = window->sectionPanes(sTasks)->paneTree(msBase);
    ASSERT_GT(tasks->model()->rowCount(), 0);
    EXPECT_GE(tasks->header()->sectionSize(0), widestText(tasks, 0));
    // Narrower than the column's first width, which the fit replaced.
    EXPECT_LT(tasks->header()->sectionSize(0), tasks->columns().front().width);
    window->close();
}

namespace {

class PanesRecorder : public MergeRunner
{
public:
    merge::MergeOutcome runOnStart(const MergeRequest &) override { return {}; }
    merge::MergeOutcome runMerge(TRepository, bool) override { return {}; }
};

// Records the repositories the window asks to merge again.
class ReloadRecorder : public MergeRunner
{
public:
    merge::MergeOutcome runOnStart(const MergeRequest &) override { return {}; }
    merge::MergeOutcome runMerge(TRepository aRepository, bool aReload) override
    {
        reloads.emplace_back(aRepository, aReload);
        return {};
    }
    std::vector<std::pair<TRepository, bool>> reloads;
};

TMrgCommon program(int aId, TChangeSide aSide)
{
    TMrgCommon l;
    l.Prog().edit().ID = aId;
    l.Prog().edit().ProgramName = QStringLiteral("Program %1").arg(aId);
    l.ChangeSide = aSide;
    return l;
}

} // namespace

TEST_F(MainWindowNavigationTest, ReloadOnTheProgramsListPageMergesTheProgramsListAgain)
{
    // Store row 0 after a programs-list merge: one program changed on the source branch.
    merge::mergeState().MergeStore.resize(1);
    merge::mergeState().MergeStore[0].Sections.resize(SectionListLength);
    TSectionData &s = merge::mergeState().MergeStore[0].Sections[sProgs];
    for (MrgLines *lines : { &s.DataLeft, &s.DataRight, &s.DataBase, &s.DataResult })
        lines->rows() = { program(1, csNone), program(2, csLeft) };
    s.DataResultPointers.rows().resize(2);
    merge::mergeState().Progress.SectionsWithChanges.set(sProgs);

    ReloadRecorder runner;
    TForm1 window(&runner);
    window.ShowsSectionPanes = true;
    // The run left nothing that names the loaded kind: the page on screen decides.
    PlayRunTail(window, rpProgs);
    window.showMergeScreens(rpNone, 0);
    ASSERT_EQ(window.GetActiveSection(), sProgs);
    EXPECT_EQ(window.MrgPageButtons->pressed(), sProgs);
    EXPECT_EQ(window.MrgPageButtons->scheme(sProgs), PageScheme::Changes);
    EXPECT_EQ(window.activeMergeRepository(), rpProgs);
    press(window.ReloadMenuBtn);
    ASSERT_EQ(runner.reloads.size(), 1u);
    EXPECT_EQ(runner.reloads[0], std::make_pair(rpProgs, true));
}

namespace {

TMrgCommon logicLine(TChangeSide aSide)
{
    TMrgCommon l;
    l.ChangeSide = aSide;
    l.vMode = aSide == csBoth ? QStringLiteral("CC") : QString();
    l.vMode_toShow = l.vMode;
    return l;
}

TMrgCommon taskListLine(int aLeft, int aRight, int aBase)
{
    TMrgCommon l;
    l.Program_ID = 1;
    l.TaskSides().edit().Task_ID_Left = aLeft;
    l.TaskSides().edit().Task_ID_Right = aRight;
    l.TaskSides().edit().Task_ID_Base = aBase;
    l.TaskSides().edit().Task_ISN_Left = aLeft;
    l.TaskSides().edit().Task_ISN_Right = aRight;
    l.TaskSides().edit().Task_ISN_Base = aBase;
    return l;
}

// A stored section of a task row: the same lines on every side, the Base marked as given.
void storeSection(int aRow, TSection aSection, std::vector<TChangeSide> aBase)
{
    TSectionData &s = merge::mergeState().MergeStore[std::size_t(aRow)].Sections[aSection];
    for (MrgLines *lines : { &s.DataLeft, &s.DataRight, &s.DataBase, &s.DataResult }) {
        lines->rows().clear();
        for (TChangeSide side : aBase)
            lines->rows().push_back(
                logicLine(lines == &s.DataBase || lines == &s.DataResult ? side : csNone));
    }
    s.DataResultPointers.rows().resize(aBase.size());
}

} // namespace

TEST_F(MainWindowNavigationTest, TasksOfTheListShowTheirPagesFromTheStore)
{
    // A program of four task rows: the program level, a task with a logic conflict and an
    // expressions change, a task only on the target branch, a task nobody changed.
    Shell().MergePrograms = true;
    merge::MergeState &state = merge::mergeState();
    state.TaskList.rows() = { taskListLine(0, 0, 0), taskListLine(5, 5, 5), taskListLine(0, 7, 0),
                              taskListLine(9, 9, 9) };
    state.MergeStore.resize(4);
    for (int row = 0; row < 4; ++row) {
        state.MergeStore[std::size_t(row)].TaskID = row;
        state.MergeStore[std::size_t(row)].Sections.resize(SectionListLength);
        storeSection(row, sTasks, { csNone });
        storeSection(row, sLogic, { csNone, csNone });
        storeSection(row, sExpressions, { csNone });
    }
    storeSection(1, sLogic, { csNone, csBoth });
    storeSection(1, sExpressions, { csLeft });
    storeSection(2, sLogic, { csNone, csRight });
    // The list as the summary orders it; the program level last.
    for (int row : { 1, 2, 3, 0 }) {
        merge::TChangeByTask entry;
        entry.TaskIdx = row;
        entry.TaskName = QStringLiteral("Task %1").arg(row);
        state.Progress.ChangeByTask.push_back(entry);
    }

    PanesRecorder runner;
    TForm1 window(&runner);
    window.ShowsSectionPanes = true;
    window.resize(1400, 900);
    window.show();
    PlayRunTail(window, rpPrograms);
    window.showMergeScreens(rpPrograms, 0);
    QApplication::processEvents();
    SectionPageButtons *buttons = window.MrgPageButtons;

    // The first task opens on its conflict; the change's page is coloured too.
    EXPECT_EQ(window.shownRow(), 1);
    EXPECT_EQ(window.GetActiveSection(), sLogic);
    EXPECT_EQ(buttons->scheme(sLogic), PageScheme::Conflicts);
    EXPECT_EQ(buttons->scheme(sExpressions), PageScheme::Changes);
    EXPECT_EQ(buttons->scheme(sTasks), PageScheme::NothingToMerge);
    // The window's own page map gives each section's four pane trees and their take-button
    // trees, in panes whose splitters cannot snap a pane away; a section without panes of the
    // main window (the task structure, the arguments of their own window) gives none.
    for (TSection s : { sLogic, sExpressions, sTasks }) {
        const merge_views::ui::TakePanes *trees = window.pageTrees(s);
        ASSERT_NE(trees, nullptr) << int(s);
        EXPECT_EQ(trees->section(), s);
        for (TMrgSide side : { msLeft, msRight, msBase, msResult }) {
            EXPECT_NE(trees->paneTree(side), nullptr) << int(s) << ' ' << int(side);
            EXPECT_NE(trees->buttonsTree(side), nullptr) << int(s) << ' ' << int(side);
        }
        EXPECT_FALSE(window.sectionPanes(s)->resultSplitter()->childrenCollapsible()) << int(s);
    }
    EXPECT_EQ(window.pageTrees(sTaskStructure), nullptr);
    EXPECT_EQ(window.pageTrees(sArguments), nullptr);
    // The pressed page is marked under its button in its checked colour.
    const QWidget *marked = buttons->setStrip(false);
    EXPECT_FALSE(marked->isHidden());
    EXPECT_EQ(marked->x(), buttons->button(sLogic)->x());
    EXPECT_EQ(marked->width(), buttons->button(sLogic)->width());
    EXPECT_EQ(marked->palette().color(QPalette::Window),
              ColoursOfPageScheme(PageScheme::Conflicts).checked);
    // A picture for a person to look at, only where VELTRANE_GRAB_DIR asks for one.
    if (const QString folder = qEnvironmentVariable("VELTRANE_GRAB_DIR"); !folder.isEmpty())
        window.grab().save(QDir(folder).filePath(QStringLiteral("page_button_strips.png")));
    EXPECT_EQ(window.sectionPanes(sLogic)->singleSide(), msNone);
    EXPECT_EQ(window.sectionPanes(sTasks)->singleSide(), msBase);
    // A double click on a line names the section, the task row and the line.
    std::vector<std::tuple<TSection, int, int>> opened;
    window.LineDoubleClicked = [&](TSection aSection, int aRow, int aLine) {
        opened.emplace_back(aSection, aRow, aLine);
    };
    platform::VirtualTree *logicResult = window.sectionPanes(sLogic)->paneTree(msResult);
    const QPoint line = logicResult->visualRect(logicResult->indexOfRow(1, 0)).center();
    QTest::mouseClick(logicResult->viewport(), Qt::LeftButton, Qt::NoModifier, line);
    QTest::mouseDClick(logicResult->viewport(), Qt::LeftButton, Qt::NoModifier, line);
    EXPECT_EQ(opened, (std::vector<std::tuple<TSection, int, int>> { { sLogic, 1, 1 } }));

    // Below the program level the Tasks page does not open.
    EXPECT_FALSE(buttons->tasksUsable());
    press(buttons->button(sTasks));
    EXPECT_EQ(window.GetActiveSection(), sLogic);
    EXPECT_FALSE(buttons->button(sTasks)->isChecked());
    EXPECT_EQ(buttons->pressed(), sLogic);

    // A task only on the target branch: every page shows the target's pane alone.
    clickTask(window, 2);
    EXPECT_EQ(window.shownRow(), 2);
    for (TSection s : { sTasks, sLogic, sExpressions }) {
        merge_views::ui::SectionPanes *panes = window.sectionPanes(s);
        ASSERT_NE(panes, nullptr);
        EXPECT_EQ(panes->singleSide(), msRight) << int(s);
    }
    merge_views::ui::SectionPanes *logic = window.sectionPanes(sLogic);
    EXPECT_TRUE(logic->panel(msRight)->isVisible());
    EXPECT_FALSE(logic->panel(msLeft)->isVisible());
    EXPECT_FALSE(logic->panel(msResult)->isVisible());

    // A task with nothing to merge keeps the page on screen.
    press(buttons->button(sExpressions));
    ASSERT_EQ(window.GetActiveSection(), sExpressions);
    clickTask(window, 3);
    EXPECT_EQ(window.shownRow(), 3);
    EXPECT_EQ(window.GetActiveSection(), sExpressions);
    EXPECT_EQ(buttons->pressed(), sExpressions);
    EXPECT_EQ(buttons->scheme(sLogic), PageScheme::NothingToMerge);
    EXPECT_EQ(window.sectionPanes(sExpressions)->singleSide(), msBase);

    // The same task clicked again is shown again from the store.
    // The working set loses its lines (a new, empty array: the stored one stays).
    merge::WorkingSet(sLogic)->Result = MrgLines();
    clickTask(window, 3);
    EXPECT_EQ(merge::WorkingSet(sLogic)->Result.size(), 2);
    EXPECT_EQ(logic->paneTree(msResult)->lineCount(), 2);

    // The program level: its Tasks page opens.
    clickTask(window, 0);
    EXPECT_TRUE(buttons->tasksUsable());
    press(buttons->button(sTasks));
    EXPECT_EQ(window.GetActiveSection(), sTasks);
    EXPECT_EQ(buttons->pressed(), sTasks);
}

// With the ancestor shown, one row index stands for one item on all four panes: each pane shows
// line r of its side at the same height, also after the ancestor pane is scrolled, and a row of
// a conflict carries the conflict's colour on the ancestor and the Result too, where the
// ancestor has nothing (both branches added) as where it has the item.
TEST_F(MainWindowNavigationTest, WithTheAncestorShownTheRowsOfOneItemShareARowOnEveryPane)
{
    if (!QDir(kNavigationCases).exists())
        GTEST_SKIP() << "corpus not found at " << kNavigationCases.toStdString();
    const QColor conflict = views::ui::ToQColor(merge_views::ui::ConflictColour);
    struct Case
    {
        const char *name;
        TSection section;
        // A row whose conflict the ancestor lacks (a filler there).
        bool conflictOnAFiller;
        // Edits of theirs: both branches of the first case added the same variable, which is
        // one change; theirs is given another picture and size, so that it is a conflict.
        std::vector<InputTextEdit> theirs;
    };
    const Case cases[] = {
        { "douglasmagic_TestGit-fe4fd747-Prg_1048578",
          sDataView,
          true,
          { { R"(<Picture id="157" valUnicode="30"/>)", R"(<Picture id="157" valUnicode="20"/>)" },
            { R"(<Size id="174" val="30"/>)", R"(<Size id="174" val="20"/>)" } } },
        { "sheetalmadre_MovieTicketSystem-9164bbe7-Prg_41", sLogic, false, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetAll();
        terminatedWith = -1;
        std::unique_ptr<TForm1> window
            = openEditedCorpusCase(kNavigationCases + c.name, {}, c.theirs, QSize(1600, 900));
        ASSERT_TRUE(window);
        press(window->menuMergeSplitWicthAncLayout);
        window->SelectSectionPage(c.section);
        QApplication::processEvents();
        merge_views::ui::SectionPanes *panes = window->sectionPanes(c.section);
        ASSERT_TRUE(panes);
        ASSERT_EQ(panes->paneLayout(), merge_views::ui::PaneLayout::SplitWithAncestor);
        const merge::SectionArrays *set = merge::WorkingSet(c.section);
        ASSERT_TRUE(set);
        const TMrgSide sides[] = { msLeft, msBase, msRight, msResult };
        for (TMrgSide side : sides)
            ASSERT_TRUE(panes->paneTree(side)->isVisible()) << int(side);
        const int rows = int(set->Base.size());
        ASSERT_GT(rows, 0);
        // The ancestor pane scrolled to its last row: the others follow it.
        platform::VirtualTree *base = panes->paneTree(msBase);
        base->scrollTo(base->indexOfRow(rows - 1), QAbstractItemView::PositionAtBottom);
        QApplication::processEvents();
        int conflictRows = 0;
        bool fillerConflict = false;
        for (int r = 0; r < rows; ++r) {
            SCOPED_TRACE(r);
            const int top = base->visualRect(base->indexOfRow(r)).top();
            bool conflictRow = false;
            for (TMrgSide side : sides) {
                platform::VirtualTree *tree = panes->paneTree(side);
                const QModelIndex at = tree->indexOfRow(r);
                ASSERT_TRUE(at.isValid()) << int(side);
                EXPECT_EQ(tree->rowHandle(at), r);
                EXPECT_EQ(tree->visualRect(at).top(), top) << int(side);
                if (side == msLeft || side == msRight)
                    conflictRow = conflictRow || tree->source()->background(r, 1) == conflict;
            }
            if (!conflictRow)
                continue;
            ++conflictRows;
            fillerConflict = fillerConflict || set->Base[std::size_t(r)].BlankLine;
            EXPECT_EQ(panes->paneTree(msBase)->source()->background(r, 1), conflict);
            EXPECT_EQ(panes->paneTree(msResult)->source()->background(r, 1), conflict);
        }
        EXPECT_GT(conflictRows, 0);
        EXPECT_EQ(fillerConflict, c.conflictOnAFiller);
        // The details strip below names the sides as the headers above the panes do, also in a
        // program without a logic page (whose headers carry the strip's labels otherwise).
        QStringList stripNames;
        for (const QLabel *l : window->MrgDetailsPanel->findChildren<QLabel *>())
            stripNames << l->text();
        for (TMrgSide side : sides) {
            const QString caption = merge_views::ui::SideCaptionText(side);
            EXPECT_FALSE(caption.isEmpty());
            EXPECT_TRUE(stripNames.contains(caption))
                << caption.toStdString() << " not in " << stripNames.join('|').toStdString();
        }
        QTest::qWait(0);
        EXPECT_TRUE(window->grab().save(
            QDir(QCoreApplication::applicationDirPath())
                .filePath(QStringLiteral("window_with_ancestor_%1.png").arg(int(c.section)))));
        window->close();
    }
}
