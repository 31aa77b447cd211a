// The main window as a person uses it, offscreen: the program is started on three program files
// of the corpus whose branches conflict, the merge summary is answered "Resolve conflicts", the
// window shows the four panes of each merged section, every conflict is resolved with the take
// buttons (mouse clicks on the button columns, and the keys), "Merge" is pressed, and the file
// written must hold exactly the choices made: it is compared with the independent three-way
// merge's result, in which every conflict takes the target branch, changed where the user took
// the source branch instead.
//
// The corpus sources were exported by a newer platform version than the merge accepts; the
// inputs are copies with the version lowered to the newest accepted one.
#include "merge_judgement.h"
#include "side_loading.h"
#include "startup_fixture.h"

#include "merge_app/merge_session.h"
#include "merge_app/ui/main_window.h"
#include "merge_app/ui/merge_summary.h"

#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "merge_views/ui/section_panes.h"
#include "platform/ui/scroll_group.h"
#include "platform/ui/virtual_tree.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>

using namespace merge_app;
using namespace merge_app::ui;
using namespace records;

namespace {

const QString kRunCases = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/");

// How the user takes a conflict.
enum class Gesture {
    ResultColumn, // a click on the Result's button column of the side
    SideColumn, // a click on the button beside the side's own pane
    Key, // Ctrl+Left or Ctrl+Right in the Result pane, the row current
};

struct Choice
{
    // The conflict whose source-branch row shows this text is taken from the source branch;
    // every other conflict from the target branch. Empty: all from the target branch.
    QString sourceWhereLeftShows;
    // In the expected file (the target branch's choice everywhere), this text becomes that.
    QByteArray expectedFrom;
    QByteArray expectedTo;
    // Every conflict from the source branch: the independent merge is asked with the branches
    // swapped.
    bool everyFromSource = false;
};

struct RunCase
{
    const char *name;
    const char *corpusCase;
    int conflicts; // the conflicts the user resolves
    Choice choice;
    // The gestures, taken in turn for the conflicts met.
    std::vector<Gesture> gestures;
    // The section whose panes are grabbed after the takes (sNA: none).
    TSection grab = sNA;
};

QString rowText(platform::VirtualTree *aTree, int aRow)
{
    QString text;
    for (int c = 0; c < aTree->treeModel()->columnCount(); ++c)
        text += aTree->treeModel()->data(aTree->indexOfRow(aRow, c)).toString() + QLatin1Char('|');
    return text;
}

// A press and a release of the left mouse button at a point of a widget, as the window system
// delivers them.
void mouseClick(QWidget *aWidget, const QPoint &aAt)
{
    const QPointF local(aAt);
    const QPointF global(aWidget->mapToGlobal(aAt));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(aWidget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(aWidget, &release);
    QApplication::processEvents();
}

void keyClick(QWidget *aWidget, int aKey, Qt::KeyboardModifiers aModifiers)
{
    QKeyEvent press(QEvent::KeyPress, aKey, aModifiers);
    QApplication::sendEvent(aWidget, &press);
    QKeyEvent release(QEvent::KeyRelease, aKey, aModifiers);
    QApplication::sendEvent(aWidget, &release);
    QApplication::processEvents();
}

void click(platform::VirtualTree *aTree, int aRow, int aColumn)
{
    aTree->scrollTo(aTree->indexOfRow(aRow, aColumn));
    QApplication::processEvents();
    const QRect cell = aTree->visualRect(aTree->indexOfRow(aRow, aColumn));
    ASSERT_TRUE(cell.isValid()) << "row " << aRow << " column " << aColumn << " is not shown";
    mouseClick(aTree->viewport(), cell.center());
}

// Takes the side of a conflict row by the gesture.
void take(merge_views::ui::SectionPanes *aPanes, int aRow, TMrgTakeLine aSide, Gesture aGesture)
{
    switch (aGesture) {
    case Gesture::ResultColumn:
        click(aPanes->buttonsTree(msResult), aRow, aSide == tlLeft ? 0 : 2);
        break;
    case Gesture::SideColumn:
        click(aPanes->buttonsTree(aSide == tlLeft ? msLeft : msRight), aRow, 0);
        break;
    case Gesture::Key: {
        platform::VirtualTree *result = aPanes->paneTree(msResult);
        aPanes->scrollGroup()->setCurrentRow(aRow);
        QApplication::processEvents();
        keyClick(result, aSide == tlLeft ? Qt::Key_Left : Qt::Key_Right, Qt::ControlModifier);
        break;
    }
    }
}

class MainWindowRunTest : public StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        foundation::InitUserMessages();
    }
};

} // namespace

TEST_F(MainWindowRunTest, EveryConflictResolvedWithTakeButtonsIsWrittenAsChosen)
{
    QString why;
    if (!QDir(kRunCases).exists())
        GTEST_SKIP() << "corpus not found at " << kRunCases.toStdString();
    if (!merge_judgement::Xml3WayAvailable(why))
        GTEST_SKIP() << why.toStdString();

    const RunCase cases[] = {
        { "both conflicts to the target branch, by the Result's column and by the key",
          "douglasmagic_TesteVM-18873ae7-Prg_2097155",
          2,
          {},
          { Gesture::ResultColumn, Gesture::Key } },
        { "one conflict to each branch, by the side's own button and by the key",
          "douglasmagic_TesteVM-18873ae7-Prg_2097155",
          2,
          { QStringLiteral("Variavel12"), R"(name="Variavel1898")", R"(name="Variavel12")" },
          { Gesture::SideColumn, Gesture::Key } },
        { "a logic line both branches added, to the target branch by the key",
          "sheetalmadre_MovieTicketSystem-9164bbe7-Prg_41",
          1,
          {},
          { Gesture::Key },
          sLogic },
        { "a logic line both branches added, to the source branch by the Result's column",
          "sheetalmadre_MovieTicketSystem-9164bbe7-Prg_41",
          1,
          { QStringLiteral(""), {}, {}, true },
          { Gesture::ResultColumn } },
    };
    for (const RunCase &c : cases) {
        SCOPED_TRACE(c.name);
        resetAll();
        terminatedWith = -1;
        messages.shown.clear();
        const QString folder
            = temp(QString::fromLatin1(c.corpusCase) + QString::number(&c - cases));
        QDir().mkpath(folder);
        const QString caseDir = kRunCases + QLatin1String(c.corpusCase);
        const QString base = side_loading::CopyWithSupportedVersion(caseDir + "/base.xml", folder);
        const QString ours = side_loading::CopyWithSupportedVersion(caseDir + "/ours.xml", folder);
        const QString theirs
            = side_loading::CopyWithSupportedVersion(caseDir + "/theirs.xml", folder);
        ASSERT_FALSE(base.isEmpty() || ours.isEmpty() || theirs.isEmpty());
        const QString output = QDir(folder).filePath(QStringLiteral("merged.xml"));

        // The version-control client's command line: the branch merged in (theirs) is the source
        // branch, the current one (ours) the target branch.
        ASSERT_TRUE(run({ theirs, ours, base, output }).proceed) << lastMessage().toStdString();
        TForm1 window;
        window.ShowsSectionPanes = true;
        window.MergeResultsForm()->Answer = SummaryButton::ResolveConflicts;
        window.resize(1600, 900);
        window.show();
        for (int i = 0; i < 500 && !mergeSession().MergeScreensReady; ++i) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
        ASSERT_TRUE(mergeSession().MergeScreensReady) << lastMessage().toStdString();
        ASSERT_GT(window.SectionTabs->count(), 0) << "no panes shown";
        ASSERT_TRUE(window.MergeSourcesBtn->isEnabled());

        // Every task of the list with its pages, every conflict of each page.
        std::vector<int> tasks;
        for (const merge::TChangeByTask &t : merge::mergeState().Progress.ChangeByTask)
            tasks.push_back(t.TaskIdx);
        if (tasks.empty())
            tasks.push_back(-1);
        int met = 0;
        for (int task : tasks) {
            if (task >= 0) {
                platform::VirtualTree *list = window.MrgTaskStructureTV;
                list->scrollTo(list->indexOfRow(task));
                mouseClick(list->viewport(), list->visualRect(list->indexOfRow(task)).center());
            }
            for (int page = 0; page < window.SectionTabs->count(); ++page) {
                window.SectionTabs->setCurrentIndex(page);
                QApplication::processEvents();
                auto *panes = dynamic_cast<merge_views::ui::SectionPanes *>(
                    window.SectionTabs->widget(page));
                ASSERT_NE(panes, nullptr);
                int taken = 0;
                for (int row = 0; row < int(panes->takeRows().size()); ++row) {
                    if (!panes->takeRows()[std::size_t(row)].Conflict)
                        continue;
                    const bool fromSource = c.choice.everyFromSource
                        || (!c.choice.sourceWhereLeftShows.isEmpty()
                            && rowText(panes->paneTree(msLeft), row)
                                   .contains(c.choice.sourceWhereLeftShows));
                    ASSERT_LT(std::size_t(met), c.gestures.size()) << "more conflicts than planned";
                    take(panes, row, fromSource ? tlLeft : tlRight, c.gestures[std::size_t(met)]);
                    ++met;
                    ++taken;
                    const TMrgCommon &taken
                        = merge::WorkingSet(panes->section())->Result[std::size_t(row)];
                    EXPECT_EQ(taken.TakeLine, fromSource ? tlLeft : tlRight) << "row " << row;
                    // The Result pane shows the taken side's line.
                    EXPECT_EQ(rowText(panes->paneTree(msResult), row).section('|', 1),
                              rowText(panes->paneTree(fromSource ? msLeft : msRight), row)
                                  .section('|', 1))
                        << "row " << row;
                }
                // The page's counter says that none of its conflicts is left open.
                if (taken > 0) {
                    EXPECT_FALSE(panes->conflictsLabel()->isHidden());
                    EXPECT_EQ(panes->conflictsLabel()->text(),
                              foundation::TranslatePhrase(QStringLiteral("Conflicts"))
                                  + QStringLiteral(": 0 (%1)").arg(taken));
                }
                if (panes->section() == c.grab && taken > 0) {
                    const QPixmap grab = panes->grab();
                    EXPECT_TRUE(grab.save(QDir(QCoreApplication::applicationDirPath())
                                              .filePath(QStringLiteral("window_run_logic.png"))));
                }
            }
        }
        EXPECT_EQ(met, c.conflicts);

        // The ribbon's "Merge".
        mouseClick(window.MergeSourcesBtn, window.MergeSourcesBtn->rect().center());
        ASSERT_TRUE(QFileInfo::exists(output)) << "not written: " << lastMessage().toStdString();
        EXPECT_EQ(foundation::exitController().exitCode(), foundation::MergeExit::Merged);
        EXPECT_TRUE(window.isClosed());

        // The independent merge with every conflict taken from the target branch (ours), then
        // the user's source-branch choices put in.
        const merge_judgement::ChoiceVerdict choice = c.choice.everyFromSource
            ? merge_judgement::Xml3WayChoice(base, theirs, ours, c.choice.expectedFrom,
                                             c.choice.expectedTo, folder)
            : merge_judgement::Xml3WayChoice(base, ours, theirs, c.choice.expectedFrom,
                                             c.choice.expectedTo, folder);
        ASSERT_TRUE(choice.exitCode == 0 || choice.exitCode == 1) << choice.output.toStdString();
        if (!c.choice.expectedFrom.isEmpty())
            ASSERT_EQ(choice.replaced, 1);
        ASSERT_TRUE(choice.verdict.ran) << "the expected merge was not written";
        // Judged as the corpus merges are: the writer's deliberate differences (the logic units'
        // numbers among them) are allowed, nothing else.
        const merge_judgement::Judgement judged
            = merge_judgement::JudgeWrittenMerge(output, choice.verdict, base, ours, theirs);
        EXPECT_TRUE(judged.right()) << judged.error.toStdString() << "\n"
                                    << judged.describeFaults(12).toStdString();
    }
}
