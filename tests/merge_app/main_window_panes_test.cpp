// The main window shows the panes of the merged sections once a merge waits for the user: the
// repository's section after a repository merge, each with its take buttons, which resolve a
// conflict in the merge store, whatever switches started the run.
#include "run_tail.h"
#include "startup_fixture.h"

#include "merge_app/merge_session.h"
#include "merge_app/ui/main_window.h"

#include "merge/merge_store.h"
#include "merge_views/ui/section_panes.h"
#include "platform/ui/scroll_group.h"
#include "platform/ui/virtual_tree.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

using namespace merge_app;
using namespace merge_app::ui;
using namespace records;

namespace {

class PanesRunner : public MergeRunner
{
public:
    merge::MergeOutcome runOnStart(const MergeRequest &) override { return {}; }
    merge::MergeOutcome runMerge(TRepository, bool) override { return {}; }
};

TMrgCommon namedModel(int aId, const char *aName, TChangeSide aSide = csNone,
                      const char *aMode = "")
{
    TMrgCommon l;
    l.Model().edit().ID = aId;
    l.Model().edit().Name = QString::fromLatin1(aName);
    l.ChangeSide = aSide;
    l.vMode = QString::fromLatin1(aMode);
    l.vMode_toShow = l.vMode;
    return l;
}

MrgLines modelLines(std::vector<TMrgCommon> aRows)
{
    MrgLines lines;
    lines.rows() = std::move(aRows);
    return lines;
}

class MainWindowPanesTest : public StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        foundation::InitUserMessages();
        // Store row 0 after a models merge: one unchanged model and one conflict.
        merge::mergeState().MergeStore.resize(1);
        merge::mergeState().MergeStore[0].Sections.resize(SectionListLength);
        TSectionData &s = merge::mergeState().MergeStore[0].Sections[sModels];
        s.DataLeft = modelLines({ namedModel(1, "Kept"), namedModel(2, "Source", csNone, "CC") });
        s.DataRight = modelLines({ namedModel(1, "Kept"), namedModel(2, "Target", csNone, "CC") });
        s.DataBase = modelLines({ namedModel(1, "Kept"), namedModel(2, "Ancestor", csBoth) });
        s.DataResult
            = modelLines({ namedModel(1, "Kept"), namedModel(2, "Ancestor", csBoth, "CC") });
        s.DataResultPointers.rows().resize(2);
    }

    const MrgLines &storedResult() const
    {
        return merge::mergeState().MergeStore[0].Sections[sModels].DataResult;
    }

    PanesRunner runner;
};

} // namespace

TEST_F(MainWindowPanesTest, AWaitingRepositoryMergeShowsItsPanesAndTakesAConflict)
{
    TForm1 window(&runner);
    window.ShowsSectionPanes = true;
    // The run's own calls fill the window: its page and its commands are there before the
    // window is told that the merge waits.
    PlayRunTail(window, rpModels);
    ASSERT_EQ(window.SectionTabs->count(), 1);
    EXPECT_TRUE(window.RepositoriesMenuTab->isEnabled());
    EXPECT_EQ(window.GetActiveSection(), sModels);
    window.showMergeScreens(rpModels, 0);
    ASSERT_EQ(window.SectionTabs->count(), 1) << "only the merged repository has lines";
    merge_views::ui::SectionPanes *panes = window.sectionPanes(sModels);
    ASSERT_NE(panes, nullptr);
    EXPECT_EQ(window.SectionTabs->widget(0), panes);
    platform::VirtualTree *right = panes->paneTree(msRight);
    ASSERT_EQ(right->lineCount(), 2);
    EXPECT_EQ(right->treeModel()->data(right->indexOfRow(1, 1)).toString(),
              QStringLiteral("Target"));

    // The Right button beside the Result takes the target's model for the conflict only.
    EXPECT_TRUE(panes->clickTakeButton(msResult, 1, 2));
    EXPECT_EQ(storedResult()[1].Model()->Name, QStringLiteral("Target"));
    EXPECT_EQ(storedResult()[1].TakeLine, tlRight);
    EXPECT_EQ(storedResult()[0].Model()->Name, QStringLiteral("Kept"));
    EXPECT_EQ(storedResult()[0].TakeLine, tlNone);
    platform::VirtualTree *result = panes->paneTree(msResult);
    EXPECT_EQ(result->treeModel()->data(result->indexOfRow(1, 1)).toString(),
              QStringLiteral("Target"));

    window.clearAllTrees();
    EXPECT_EQ(panes->paneTree(msResult)->lineCount(), 0);
}

TEST_F(MainWindowPanesTest, ATakeRefreshesThePagesConflictCounter)
{
    merge::mergeState().Progress.TotalConflicts = 1;
    TForm1 window(&runner);
    window.ShowsSectionPanes = true;
    PlayRunTail(window, rpModels);
    window.showMergeScreens(rpModels, 0);
    merge_views::ui::SectionPanes *panes = window.sectionPanes(sModels);
    ASSERT_NE(panes, nullptr);
    QLabel *counter = panes->conflictsLabel();
    EXPECT_EQ(counter->objectName(), QStringLiteral("MrgModelsConflictsNo"));
    EXPECT_FALSE(counter->isHidden());
    const QString conflicts = foundation::TranslatePhrase(QStringLiteral("Conflicts"));
    EXPECT_EQ(counter->text(), conflicts + QStringLiteral(": 1"));

    // Taken: none of the one conflict is left open. The program's total shows it too.
    ASSERT_TRUE(panes->clickTakeButton(msResult, 1, 0));
    EXPECT_EQ(counter->text(), conflicts + QStringLiteral(": 0 (1)"));
    EXPECT_FALSE(window.MrgTotalConflictsNo->isHidden());
    EXPECT_TRUE(window.MrgTotalConflictsNo->text().endsWith(QStringLiteral(": 0 (1)")))
        << window.MrgTotalConflictsNo->text().toStdString();
    // The engine's navigation finds the Result line the window selects.
    window.mergeScreens().selectResultLine(sModels, 1);
    EXPECT_EQ(window.mergeScreens().selectedResultLine(sModels), 1);
    EXPECT_EQ(panes->paneTree(msLeft)->currentRow(), 1);
    EXPECT_EQ(window.mergeScreens().activeSection(), sModels);
}

TEST_F(MainWindowPanesTest, TheEnginesFillOfASectionShowsItsPage)
{
    TForm1 window(&runner);
    window.ShowsSectionPanes = true;
    // The engine leaves the merged section in its working set and asks the screens to fill it.
    TSectionData &s = merge::mergeState().MergeStore[0].Sections[sModels];
    merge::StoreSectionWorkingArrays(sModels, s.DataLeft, s.DataRight, s.DataResultPointers,
                                     s.DataResult, s.DataBase);
    window.mergeScreens().fillMrgSectionTVs(0, 0, sModels);
    // The page is built when the event loop runs again.
    EXPECT_EQ(window.SectionTabs->count(), 0);
    QApplication::processEvents();
    merge_views::ui::SectionPanes *panes = window.sectionPanes(sModels);
    ASSERT_NE(panes, nullptr);
    EXPECT_EQ(window.SectionTabs->indexOf(panes), 0);
    EXPECT_EQ(panes->paneTree(msResult)->lineCount(), 2);
    EXPECT_TRUE(panes->takeRows()[1].Conflict);
    // The headless record is kept too.
    EXPECT_TRUE(window.mergeScreens().calls.contains(
        QStringLiteral("fillMrgSectionTVs 0 0 %1").arg(int(sModels))));

    // Offscreen and unattended runs record only.
    TForm1 quiet(&runner);
    quiet.mergeScreens().fillMrgSectionTVs(0, 0, sModels);
    QApplication::processEvents();
    EXPECT_EQ(quiet.sectionPanes(sModels), nullptr);
    EXPECT_EQ(quiet.mergeScreens().calls.size(), 1);
}

TEST_F(MainWindowPanesTest, TheRibbonSwitchLetsEachPaneScrollAlone)
{
    TForm1 window(&runner);
    window.ShowsSectionPanes = true;
    PlayRunTail(window, rpModels);
    window.showMergeScreens(rpModels, 0);
    merge_views::ui::SectionPanes *panes = window.sectionPanes(sModels);
    ASSERT_NE(panes, nullptr);
    EXPECT_TRUE(window.MenuSynchronizedScrolling->isChecked());
    EXPECT_TRUE(panes->scrollGroup()->synchronised());
    window.MenuSynchronizedScrolling->click();
    EXPECT_FALSE(panes->scrollGroup()->synchronised());
    EXPECT_FALSE(mergeSession().Options.MenuSynchronizedScrolling);
    window.MenuSynchronizedScrolling->click();
    EXPECT_TRUE(panes->scrollGroup()->synchronised());
    EXPECT_TRUE(mergeSession().Options.MenuSynchronizedScrolling);
}

TEST_F(MainWindowPanesTest, ARunStartedToMergeWithoutWaitingShowsThePanesOnceItWaits)
{
    // A conflict left by a run started with -merge_changes waits for a person, who gets the
    // same screens as in any other run.
    TForm1 window(&runner);
    window.ShowsSectionPanes = true;
    foundation::AppCtrl().CLI.Switches.MergeChangesWithoutUI = true;
    PlayRunTail(window, rpModels);
    window.showMergeScreens(rpModels, 0);
    ASSERT_EQ(window.SectionTabs->count(), 1);
    merge_views::ui::SectionPanes *panes = window.sectionPanes(sModels);
    ASSERT_NE(panes, nullptr);
    EXPECT_TRUE(panes->clickTakeButton(msResult, 1, 2));
    EXPECT_EQ(storedResult()[1].TakeLine, tlRight);
}
