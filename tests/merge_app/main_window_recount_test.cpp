// What is left of a real merge stays in sight while a person works through it, offscreen: after
// every take the program's totals, the "Conflicts:" labels, the page buttons' colours, the task
// list's colours and the taken row's colour equal what a count of the merge store gives, and
// "Next" conflict walks every open conflict once, across pages and tasks, then stays.
//
// The corpus sources were exported by a newer platform version than the merge accepts; the
// inputs are copies with the version lowered to the newest accepted one.
#include "main_window_run.h"
#include "side_loading.h"

#include "merge_app/merge_session.h"
#include "merge_app/ui/main_window.h"
#include "merge_app/ui/options_page.h"
#include "merge_app/ui/section_pages.h"

#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "merge_views/ui/section_pane_source.h"
#include "merge_views/ui/section_panes.h"
#include "platform/ui/tree_source.h"
#include "platform/ui/virtual_tree.h"

#include "foundation/user_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <set>
#include <tuple>

using namespace merge_app;
using namespace merge_app::ui;
using namespace records;

namespace {

const QString kRecountCases = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/");

// A conflict no take has decided, read off the line as the test understands it.
bool isOpenConflict(const TMrgCommon &aLine)
{
    if (aLine.SubConnectedConflict)
        return false;
    if (aLine.ConnectedConflict)
        return !aLine.Extras()->ConnectedConflictDtls.ResolvedConflict;
    return aLine.ChangeSide == csBoth && aLine.TakeLine != tlLeft && aLine.TakeLine != tlRight
        && !aLine.ResolvedConflict;
}

// Open conflicts of a Base array: two lines of a connected conflict are one.
int openConflictsIn(const MrgLines &aBase)
{
    int plain = 0;
    int connected = 0;
    for (const TMrgCommon &l : aBase) {
        if (!isOpenConflict(l))
            continue;
        (l.ConnectedConflict ? connected : plain) += 1;
    }
    return plain + connected / 2;
}

// Open conflicts of every section of a store entry, the forms' and data sources' details
// counted in place of their own lines.
int openConflictsInEntry(const TMrgFullData &aEntry)
{
    int count = 0;
    for (std::size_t k = 0; k < aEntry.Sections.size(); ++k) {
        if (k == sForms || k == sDataSources)
            continue;
        count += openConflictsIn(aEntry.Sections[k].DataBase);
    }
    for (const auto *lists : { &aEntry.Form, &aEntry.DS })
        for (const TSectionArr &object : *lists)
            for (const TSectionData &section : object.Sections)
                count += openConflictsIn(section.DataBase);
    // A data source whose conflict is its own row (both branches added it, or one deleted what
    // the other changed) has no conflicting detail.
    if (aEntry.Sections.size() > std::size_t(sDataSources)) {
        const MrgLines &rows = aEntry.Sections[sDataSources].DataBase;
        for (int i = 0; i < int(rows.size()); ++i) {
            if (!isOpenConflict(rows[std::size_t(i)]))
                continue;
            bool details = false;
            if (i < int(aEntry.DS.size()))
                for (const TSectionData &section : aEntry.DS[std::size_t(i)].Sections)
                    for (const TMrgCommon &l : section.DataBase)
                        details = details || l.ChangeSide == csBoth;
            count += details ? 0 : 1;
        }
    }
    return count;
}

// The page scheme the merge's lines give a task page (the task properties page also stands
// for the argument lists, the forms page for the forms' details; both are left out here).
PageScheme schemeOfLines(const MrgLines &aBase)
{
    bool changed = false;
    for (const TMrgCommon &l : aBase) {
        if (isOpenConflict(l))
            return PageScheme::Conflicts;
        changed = changed || l.ChangeSide != csNone || l.ConnectedConflict;
    }
    return changed ? PageScheme::Changes : PageScheme::NothingToMerge;
}

QString openOfAllText(int aOpen, int aAll)
{
    return aOpen == aAll ? QString::number(aAll) : QStringLiteral("%1 (%2)").arg(aOpen).arg(aAll);
}

QColor colourOfBgr(RgbColor aBgr)
{
    return QColor(int(aBgr & 0xFF), int((aBgr >> 8) & 0xFF), int((aBgr >> 16) & 0xFF));
}

int selectedResultRow(platform::VirtualTree *aTree)
{
    const QModelIndexList rows = aTree->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : aTree->rowHandle(rows.front());
}

class MainWindowRecountTest : public MainWindowRunFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        foundation::InitUserMessages();
    }

    std::unique_ptr<TForm1> openCase(const char *aCase)
    {
        return openCorpusCase(kRecountCases + QLatin1String(aCase), QSize(1600, 1000));
    }

    // A real program of three tasks whose branches both changed a logic line and an expression
    // of the first two tasks, each in its own way, and one branch a third task's name: conflicts
    // in several tasks and pages, and a change beside them.
    std::unique_ptr<TForm1> openProgramWithConflictsInSeveralTasks()
    {
        const QString program = QStringLiteral(
            VELTRANE_CORPUS_DIR "/projects/g64z5qthvz-beep_MagicXPA-08b38618/Source/Prg_559.xml");
        if (!QFile::exists(program))
            return nullptr;
        folder = temp(QStringLiteral("several_tasks"));
        QDir().mkpath(folder);
        const QString copy = side_loading::CopyWithSupportedVersion(program, folder);
        QFile file(copy);
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        const QByteArray text = file.readAll();
        file.close();
        struct Edit
        {
            const char *from;
            const char *ours;
            const char *theirs;
        };
        const Edit edits[] = {
            { "\"Create the table\"", "\"Create the table first\"", "\"Create the table again\"" },
            { "<ExpSyntax val=\"LoopCounter()\"/>", "<ExpSyntax val=\"LoopCounter()+1\"/>",
              "<ExpSyntax val=\"LoopCounter()+2\"/>" },
            { "is actually a standalone program because", "is a standalone program as",
              "is often a standalone program since" },
            { "<ExpSyntax val=\"{0,2}\"/>", "<ExpSyntax val=\"Trim({0,2})\"/>",
              "<ExpSyntax val=\"Upper({0,2})\"/>" },
            { "Description=\"Show Table\"", "Description=\"Show Table\"",
              "Description=\"Show the Table\"" },
        };
        QByteArray oursText = text;
        QByteArray theirsText = text;
        for (const Edit &e : edits) {
            EXPECT_EQ(text.count(e.from), 1) << e.from;
            oursText.replace(e.from, e.ours);
            theirsText.replace(e.from, e.theirs);
        }
        const auto write = [&](const char *aName, const QByteArray &aText) {
            const QString path = QDir(folder).filePath(QString::fromLatin1(aName));
            QFile out(path);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(aText);
            return path;
        };
        base = write("base.xml", text);
        ours = write("ours.xml", oursText);
        theirs = write("theirs.xml", theirsText);
        return openCopiedInputs({}, QSize(1600, 1000));
    }

    static void key(TForm1 &aWindow, int aKey, Qt::KeyboardModifiers aModifiers = {})
    {
        QWidget *target = QApplication::focusWidget();
        QTest::keyClick(target ? target : static_cast<QWidget *>(&aWindow), Qt::Key(aKey),
                        aModifiers);
        QApplication::processEvents();
    }

    // The program's totals and labels, the page buttons of the task shown, and the task list's
    // colours as the store gives them now.
    static void expectShownStateIsTheStoresState(TForm1 &aWindow, bool aProgram)
    {
        const merge::MergeProgress &p = merge::mergeState().Progress;
        int open = 0;
        for (const TMrgFullData &entry : merge::mergeState().MergeStore)
            open += openConflictsInEntry(entry);
        if (aProgram) {
            // Deleted tasks' conflicts and the task headers' ones live outside the store.
            int outside = 0;
            for (const merge::TChangeByTask &t : p.ChangeByTask)
                outside += t.OpenConflictsNo
                    - openConflictsInEntry(merge::mergeState().MergeStore[std::size_t(t.TaskIdx)]);
            open += std::max(outside, 0);
        }
        EXPECT_EQ(p.OpenConflicts, open);
        EXPECT_EQ(aWindow.SummaryLabel->text(),
                  foundation::UserMessages().No_of_Changes + QStringLiteral(": ")
                      + QString::number(p.TotalChanges) + QStringLiteral("    ")
                      + foundation::UserMessages().No_of_Conflicts + QStringLiteral(": ")
                      + openOfAllText(open, p.TotalConflicts));
        EXPECT_EQ(aWindow.MrgTotalConflictsNo->text(),
                  QStringLiteral("Conflicts in Program: ") + openOfAllText(open, p.TotalConflicts));
        // Each task page of the shown row by its own lines.
        for (int i = 0; i < aWindow.SectionTabs->count(); ++i) {
            auto *panes
                = dynamic_cast<merge_views::ui::SectionPanes *>(aWindow.SectionTabs->widget(i));
            if (!panes)
                continue;
            const TSection s = panes->section();
            if (s == sTaskProps || s == sForms || s == sDataSources)
                continue;
            const MrgLines base = merge::GetMrgSectionData(aWindow.shownRow(), s, msBase, 0, sNA);
            EXPECT_EQ(aWindow.MrgPageButtons->scheme(s), schemeOfLines(base)) << int(s);
            // The page's own label: its open conflicts, then all of them.
            const int all = merge::CountConflictsInLines(base, false);
            EXPECT_EQ(panes->conflictsLabel()->isVisibleTo(panes), all > 0) << int(s);
            if (all > 0)
                EXPECT_EQ(panes->conflictsLabel()->text(),
                          QStringLiteral("Conflicts: ") + openOfAllText(openConflictsIn(base), all))
                    << int(s);
        }
        if (!aProgram)
            return;
        // The task list: red while a task holds an open conflict.
        platform::TreeSource *tasks = aWindow.MrgTaskStructureTV->source();
        for (const merge::TChangeByTask &t : p.ChangeByTask) {
            const int stored
                = openConflictsInEntry(merge::mergeState().MergeStore[std::size_t(t.TaskIdx)]);
            if (stored > 0)
                EXPECT_EQ(tasks->background(t.TaskIdx, 0),
                          colourOfBgr(merge::TaskWithConflictsColor))
                    << t.TaskIdx;
            else if (t.OpenConflictsNo == 0)
                EXPECT_EQ(tasks->background(t.TaskIdx, 0), colourOfBgr(merge::TaskWithChangesColor))
                    << t.TaskIdx;
        }
    }

    // Every open conflict of the program as "Next" must visit them: task by task, page by page
    // in the order of the page buttons, line by line.
    static std::vector<std::tuple<int, TSection, int>> openConflictStops()
    {
        std::vector<std::tuple<int, TSection, int>> stops;
        const int rows = int(merge::mergeState().TaskList.size());
        for (int row = 0; row < rows; ++row) {
            for (const SectionPage &page : TaskSectionPages()) {
                const MrgLines result
                    = merge::GetMrgSectionData(row, page.section, msResult, 0, sNA);
                for (int i = 0; i < int(result.size()); ++i)
                    if ((result[std::size_t(i)].ChangeSide == csBoth
                         || result[std::size_t(i)].ConnectedConflict)
                        && isOpenConflict(result[std::size_t(i)]))
                        stops.emplace_back(row, page.section, i);
            }
        }
        return stops;
    }
};

} // namespace

TEST_F(MainWindowRecountTest, NextConflictVisitsEveryOpenConflictOnceAcrossPagesAndTasks)
{
    if (!QDir(kRecountCases).exists())
        GTEST_SKIP() << "corpus not found at " << kRecountCases.toStdString();
    std::unique_ptr<TForm1> window = openProgramWithConflictsInSeveralTasks();
    ASSERT_TRUE(window);
    const auto expected = openConflictStops();
    ASSERT_FALSE(expected.empty());
    std::set<int> tasks;
    std::set<TSection> pages;
    for (const auto &[row, section, line] : expected) {
        tasks.insert(row);
        pages.insert(section);
    }
    // The case is one whose conflicts lie in several tasks and pages.
    ASSERT_GT(tasks.size(), 1u);
    ASSERT_GT(pages.size(), 1u);
    // The program opens on the first task with an open conflict, on its first conflicting page.
    EXPECT_EQ(window->shownRow(), std::get<0>(expected.front()));
    EXPECT_EQ(window->GetActiveSection(), std::get<1>(expected.front()));
    EXPECT_EQ(window->MrgTaskStructureTV->currentRow(), window->shownRow());

    std::vector<std::tuple<int, TSection, int>> visited;
    for (std::size_t step = 0; step < expected.size() + 2; ++step) {
        key(*window, Qt::Key_F8);
        const TSection s = window->GetActiveSection();
        merge_views::ui::SectionPanes *panes = window->sectionPanes(s);
        ASSERT_NE(panes, nullptr);
        const auto at
            = std::make_tuple(window->shownRow(), s, selectedResultRow(panes->paneTree(msResult)));
        if (!visited.empty() && visited.back() == at)
            break;
        visited.push_back(at);
        // The task shown is the task highlighted.
        EXPECT_EQ(window->MrgTaskStructureTV->currentRow(), window->shownRow());
    }
    EXPECT_EQ(visited, expected);
    // Past the last one "Next" stays; "Prev" goes back through the same stops.
    window->menuPrevConflictBtnClick();
    QApplication::processEvents();
    if (expected.size() > 1) {
        const TSection s = window->GetActiveSection();
        EXPECT_EQ(std::make_tuple(window->shownRow(), s,
                                  selectedResultRow(window->sectionPanes(s)->paneTree(msResult))),
                  expected[expected.size() - 2]);
    }
    const QPixmap grab = window->grab();
    EXPECT_TRUE(grab.save(QDir(QCoreApplication::applicationDirPath())
                              .filePath(QStringLiteral("window_program_recount.png"))));
    window->close();
}

TEST_F(MainWindowRecountTest, EveryTakeShowsWhatIsLeftOfAProgramMerge)
{
    if (!QDir(kRecountCases).exists())
        GTEST_SKIP() << "corpus not found at " << kRecountCases.toStdString();
    std::unique_ptr<TForm1> window = openProgramWithConflictsInSeveralTasks();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->MrgDockPanel->isVisible());
    EXPECT_FALSE(window->MrgDockPanel->windowTitle().isEmpty());
    EXPECT_NE(window->MrgDockPanel->windowTitle(), QStringLiteral("Program name"));
    expectShownStateIsTheStoresState(*window, true);
    const int conflicts = merge::mergeState().Progress.OpenConflicts;
    ASSERT_GT(conflicts, 1);
    // Every conflict taken in turn: the source branch's, the target branch's, by the keys.
    int taken = 0;
    for (int guard = 0; guard < 200 && merge::mergeState().Progress.OpenConflicts > 0; ++guard) {
        const int before = merge::mergeState().Progress.OpenConflicts;
        window->menuNextConflictBtnClick();
        QApplication::processEvents();
        const TSection s = window->GetActiveSection();
        merge_views::ui::SectionPanes *panes = window->sectionPanes(s);
        ASSERT_NE(panes, nullptr);
        platform::VirtualTree *result = panes->paneTree(msResult);
        const int row = selectedResultRow(result);
        ASSERT_GE(row, 0) << "an open conflict is left that Next does not reach";
        const TMrgCommon *line
            = merge::WorkingSet(s) && row < int(merge::WorkingSet(s)->Result.size())
            ? &merge::WorkingSet(s)->Result[std::size_t(row)]
            : nullptr;
        ASSERT_TRUE(line && isOpenConflict(*line));
        const bool connected = line->ConnectedConflict;
        const bool left = taken % 2 == 0;
        result->setFocus();
        QTest::keyClick(result, left ? Qt::Key_Left : Qt::Key_Right, Qt::ControlModifier);
        QApplication::processEvents();
        ++taken;
        SCOPED_TRACE(QStringLiteral("take %1 on page %2 row %3")
                         .arg(taken)
                         .arg(int(s))
                         .arg(row)
                         .toStdString());
        expectShownStateIsTheStoresState(*window, true);
        EXPECT_LT(merge::mergeState().Progress.OpenConflicts, before);
        if (!connected)
            EXPECT_EQ(merge::mergeState().Progress.OpenConflicts, before - 1);
        // The taken row shows the side taken.
        EXPECT_EQ(panes->paneTree(msResult)->source()->background(row, 2),
                  colourOfBgr(left ? merge_views::ui::SourceSideColour
                                   : merge_views::ui::TargetSideColour));
    }
    EXPECT_EQ(merge::mergeState().Progress.OpenConflicts, 0);
    EXPECT_GE(taken, 1);
    // Nothing is left: "Next" conflict selects nothing new.
    const TSection s = window->GetActiveSection();
    const int row = selectedResultRow(window->sectionPanes(s)->paneTree(msResult));
    const int task = window->shownRow();
    window->menuNextConflictBtnClick();
    EXPECT_EQ(window->shownRow(), task);
    EXPECT_EQ(window->GetActiveSection(), s);
    EXPECT_EQ(selectedResultRow(window->sectionPanes(s)->paneTree(msResult)), row);
    // Reloading discards the takes: the count is back and the task shown is highlighted.
    window->ReloadMenuBtnClick();
    QApplication::processEvents();
    EXPECT_EQ(merge::mergeState().Progress.OpenConflicts, conflicts);
    EXPECT_EQ(window->MrgTaskStructureTV->currentRow(), window->shownRow());
    expectShownStateIsTheStoresState(*window, true);

    // "Synchronize moves between projects" off: a row chosen in one pane stays there alone.
    window->menuSettingsClick();
    ASSERT_NE(window->OptionsPage, nullptr);
    ASSERT_TRUE(window->OptionsPage->cbSynchronizeMoves->isChecked());
    window->OptionsPage->cbSynchronizeMoves->click();
    window->RestoreRememberedMainPage();
    QApplication::processEvents();
    const TSection shown = window->GetActiveSection();
    merge_views::ui::SectionPanes *panes = window->sectionPanes(shown);
    ASSERT_NE(panes, nullptr);
    panes->paneTree(msLeft)->setCurrentRow(0);
    panes->paneTree(msBase)->setCurrentRow(1);
    EXPECT_EQ(panes->paneTree(msLeft)->currentRow(), 0);
    EXPECT_EQ(panes->paneTree(msBase)->currentRow(), 1);
    EXPECT_NE(panes->paneTree(msRight)->currentRow(), 1);
    window->OptionsPage->cbSynchronizeMoves->click();
    panes->paneTree(msLeft)->setCurrentRow(2);
    EXPECT_EQ(panes->paneTree(msRight)->currentRow(), 2);
    window->close();
}

TEST_F(MainWindowRecountTest, EveryTakeShowsWhatIsLeftOfARepositoryMerge)
{
    if (!QDir(kRecountCases).exists())
        GTEST_SKIP() << "corpus not found at " << kRecountCases.toStdString();
    struct Case
    {
        const char *corpusCase;
        TSection section;
        bool conflicts;
    };
    // A data-source merge with conflicts, and a models merge of changes only.
    const Case cases[] = {
        { "bkdeveloper21_newRepoC-982a5733-DataSources", sDataSources, true },
        { "amitbermagic_Ogen-d7318776-Models", sModels, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.corpusCase);
        resetAll();
        // A merge without conflicts is viewed; one with conflicts resolved.
        std::unique_ptr<TForm1> window = openCorpusCase(
            kRecountCases + QLatin1String(c.corpusCase), QSize(1600, 1000), {},
            c.conflicts ? SummaryButton::ResolveConflicts : SummaryButton::ViewChanges);
        ASSERT_TRUE(window);
        EXPECT_FALSE(window->MrgDockPanel->isVisible());
        expectShownStateIsTheStoresState(*window, false);

        // "Next" change walks every change of every repository page, then stays.
        std::vector<std::pair<TSection, int>> changes;
        for (int i = 0; i < window->SectionTabs->count(); ++i) {
            auto *panes
                = dynamic_cast<merge_views::ui::SectionPanes *>(window->SectionTabs->widget(i));
            if (!panes)
                continue;
            const merge::SectionArrays *set = merge::WorkingSet(panes->section());
            for (int k = 0; set && k < int(set->Result.size()); ++k) {
                const TMrgCommon &l = set->Result[std::size_t(k)];
                if ((l.ChangeSide == csLeft || l.ChangeSide == csRight) && !l.ConnectedConflict)
                    changes.emplace_back(panes->section(), k);
            }
        }
        ASSERT_FALSE(changes.empty());
        window->SectionTabs->setCurrentIndex(0);
        std::vector<std::pair<TSection, int>> walked;
        for (std::size_t step = 0; step < changes.size() + 2; ++step) {
            key(*window, Qt::Key_F7);
            const TSection s = window->GetActiveSection();
            const auto at
                = std::make_pair(s, selectedResultRow(window->sectionPanes(s)->paneTree(msResult)));
            if (!walked.empty() && walked.back() == at)
                break;
            walked.push_back(at);
        }
        EXPECT_EQ(walked, changes);

        const int conflicts = merge::mergeState().Progress.OpenConflicts;
        EXPECT_EQ(conflicts > 0, c.conflicts);
        int taken = 0;
        for (int guard = 0; guard < 100 && merge::mergeState().Progress.OpenConflicts > 0;
             ++guard) {
            window->menuNextConflictBtnClick();
            QApplication::processEvents();
            const TSection s = window->GetActiveSection();
            merge_views::ui::SectionPanes *panes = window->sectionPanes(s);
            ASSERT_NE(panes, nullptr);
            const int row = selectedResultRow(panes->paneTree(msResult));
            ASSERT_GE(row, 0) << "an open conflict is left that Next does not reach";
            platform::TreeSource *result = panes->paneTree(msResult)->source();
            // A data source in conflict shows the conflict picture beside its Result line.
            const merge::SectionArrays &set = *merge::WorkingSet(s);
            const bool detailsIcon = s == sDataSources && !set.Result[std::size_t(row)].BlankLine
                && set.Result[std::size_t(row)].ChangeSide == csBoth;
            if (detailsIcon)
                EXPECT_EQ(result->imageIndex(row, 1), merge_views::ui::DetailsConflictImage);
            // Each branch's in turn, where both have a line; else the one that has it.
            const bool leftHas = !set.Left[std::size_t(row)].BlankLine;
            const bool rightHas = !set.Right[std::size_t(row)].BlankLine;
            const bool left = leftHas && (!rightHas || taken % 2 == 1);
            const int before = merge::mergeState().Progress.OpenConflicts;
            ASSERT_TRUE(panes->clickTakeButton(msResult, row, left ? 0 : 2));
            QApplication::processEvents();
            ++taken;
            expectShownStateIsTheStoresState(*window, false);
            ASSERT_LT(merge::mergeState().Progress.OpenConflicts, before);
            EXPECT_EQ(result->background(row, 2),
                      colourOfBgr(left ? merge_views::ui::SourceSideColour
                                       : merge_views::ui::TargetSideColour));
            // The conflict picture goes with the conflict.
            if (detailsIcon)
                EXPECT_NE(result->imageIndex(row, 1), merge_views::ui::DetailsConflictImage);
        }
        EXPECT_EQ(merge::mergeState().Progress.OpenConflicts, 0);
        EXPECT_EQ(taken > 0, c.conflicts);
        const QPixmap grab = window->grab();
        EXPECT_TRUE(
            grab.save(QDir(QCoreApplication::applicationDirPath())
                          .filePath(QStringLiteral("window_recount_%1.png").arg(int(c.section)))));
        window->close();
    }
}
