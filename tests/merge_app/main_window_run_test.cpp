// The main window as a person uses it, offscreen: the program is started on program files and a
// data-sources file of the corpus whose branches conflict (also with the README's git mergetool
// line, which merges without waiting when nothing is left to resolve), the merge summary is
// answered "Resolve conflicts", the window shows the four panes of each merged section, every
// conflict is resolved with the take buttons (mouse clicks on the button columns, and the keys),
// "Merge" is pressed, and the file written must hold exactly the choices made: it is compared with
// the independent three-way merge's result, in which every conflict takes the target branch,
// changed where the user took the source branch instead.
//
// The corpus sources were exported by a newer platform version than the merge accepts; the
// inputs are copies with the version lowered to the newest accepted one.
#include "edit_generator.h"
#include "main_window_run.h"
#include "merge_judgement.h"
#include "side_loading.h"
#include "startup_fixture.h"

#include "merge_app/merge_session.h"
#include "merge_app/ui/main_window.h"
#include "merge_app/ui/merge_summary.h"
#include "merge_app/ui/section_pages.h"

#include "main_window_run.h"
#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "merge_views/ui/detail_section_panes.h"
#include "merge_views/ui/form_details_window.h"
#include "merge_views/ui/section_panes.h"
#include "platform/ui/scroll_group.h"
#include "platform/ui/virtual_tree.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <iostream>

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
    // Started with the README's git mergetool line instead of the four files alone.
    bool readmeLine = false;
    // When set, the inputs are made from the case's target-branch file: the ancestor as it is,
    // and this text replaced by each branch's own.
    const char *renamed = nullptr;
    const char *targetRename = nullptr;
    const char *sourceRename = nullptr;
};

// The arguments of the README's git mergetool line for the four files, as git's shell passes
// them: the program's path dropped, the quoted variables replaced.
QStringList readmeMergetoolArguments(const QString &aRemote, const QString &aLocal,
                                     const QString &aBase, const QString &aMerged)
{
    QFile file(QStringLiteral(VELTRANE_FIXTURES_DIR "/../../README.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString readme = QString::fromUtf8(file.readAll());
    static const QRegularExpression line(
        QStringLiteral(R"(git config mergetool\.veltrane\.cmd '(\S+) ([^']*)')"));
    const QRegularExpressionMatch found = line.match(readme);
    if (!found.hasMatch())
        return {};
    QStringList arguments;
    for (QString word : found.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        word.replace(QStringLiteral("\"$REMOTE\""), aRemote)
            .replace(QStringLiteral("\"$LOCAL\""), aLocal)
            .replace(QStringLiteral("\"$BASE\""), aBase)
            .replace(QStringLiteral("\"$MERGED\""), aMerged);
        arguments << word;
    }
    return arguments;
}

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
        // A git user's run: the mergetool line of the README, which merges without waiting when
        // nothing is left, shows the same screens as any run once a conflict waits.
        { "the README's mergetool line, a program's conflicts",
          "douglasmagic_TesteVM-18873ae7-Prg_2097155",
          2,
          { QStringLiteral("Variavel12"), R"(name="Variavel1898")", R"(name="Variavel12")" },
          { Gesture::ResultColumn, Gesture::SideColumn },
          sNA,
          true },
        { "the README's mergetool line, a data source renamed by both branches",
          "bkdeveloper21_newRepoC-982a5733-DataSources",
          1,
          {},
          { Gesture::ResultColumn },
          sDataSources,
          true,
          R"( id="4" name="1">)",
          R"( id="4" name="Customers">)",
          R"( id="4" name="Clients">)" },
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
        const QString base = side_loading::CopyWithSupportedVersion(
            caseDir + (c.renamed ? "/ours.xml" : "/base.xml"), folder);
        QString ours = side_loading::CopyWithSupportedVersion(caseDir + "/ours.xml", folder);
        QString theirs = side_loading::CopyWithSupportedVersion(caseDir + "/theirs.xml", folder);
        ASSERT_FALSE(base.isEmpty() || ours.isEmpty() || theirs.isEmpty());
        if (c.renamed) {
            const QByteArray ancestor = merge_judgement::ReadAll(base);
            ASSERT_EQ(ancestor.count(c.renamed), 1);
            ours = QDir(folder).filePath(QStringLiteral("LOCAL.xml"));
            theirs = QDir(folder).filePath(QStringLiteral("REMOTE.xml"));
            ASSERT_TRUE(merge_judgement::WriteAll(
                ours, QByteArray(ancestor).replace(c.renamed, c.targetRename)));
            ASSERT_TRUE(merge_judgement::WriteAll(
                theirs, QByteArray(ancestor).replace(c.renamed, c.sourceRename)));
        }
        const QString output = QDir(folder).filePath(QStringLiteral("merged.xml"));

        // The version-control client's command line: the branch merged in (theirs) is the source
        // branch, the current one (ours) the target branch.
        const QStringList arguments = c.readmeLine
            ? readmeMergetoolArguments(theirs, ours, base, output)
            : QStringList { theirs, ours, base, output };
        if (c.readmeLine) {
            ASSERT_TRUE(arguments.contains(QStringLiteral("-merge_changes")))
                << arguments.join(' ').toStdString();
        }
        ASSERT_TRUE(run(arguments).proceed) << lastMessage().toStdString();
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
                if (panes->section() == c.grab && taken > 0)
                    GrabForALook(*panes, QStringLiteral("window_run_%1").arg(int(&c - cases)));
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

namespace {

QByteArray readWindowRunFile(const QString &aPath)
{
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool replaceInWindowRunFile(const QString &aPath, const QByteArray &aFrom, const QByteArray &aTo)
{
    QByteArray bytes = readWindowRunFile(aPath);
    if (!bytes.contains(aFrom))
        return false;
    bytes.replace(aFrom, aTo);
    QFile f(aPath);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

// "Merge" in the window writes only what the last check vouches for. The merge is made wrong
// on purpose: the target branch's file changes on disk after the merge read it, so the merge
// misses that change. Nothing is written, the message names the element, the branch and what
// to do, the window stays open and the exit code says "not merged"; put back, the same click
// writes a right merge; and a window closed after a refused write leaves the code at "not
// merged".
TEST_F(MainWindowRunTest, AMergeTheCheckRejectsIsNeverWrittenFromTheWindow)
{
    const QString fixtures = QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_run/");
    constexpr char kPrevious[] = "the output as it was before the merge\n";
    for (const bool putBack : { true, false }) {
        SCOPED_TRACE(putBack ? "put back, then merged" : "closed after the refusal");
        resetAll();
        terminatedWith = -1;
        messages.shown.clear();
        const QString folder
            = temp(putBack ? QStringLiteral("put_back") : QStringLiteral("closed"));
        QDir().mkpath(folder);
        const QString base = QDir(folder).filePath(QStringLiteral("program_base.xml"));
        const QString ours = QDir(folder).filePath(QStringLiteral("program_target.xml"));
        const QString theirs = QDir(folder).filePath(QStringLiteral("program_source.xml"));
        const QString output = QDir(folder).filePath(QStringLiteral("merged.xml"));
        for (const QString &file : { base, ours, theirs })
            ASSERT_TRUE(QFile::copy(fixtures + QFileInfo(file).fileName(), file));
        {
            QFile previous(output);
            ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
            previous.write(kPrevious);
        }

        ASSERT_TRUE(run({ theirs, ours, base, output }).proceed) << lastMessage().toStdString();
        TForm1 window;
        window.ShowsSectionPanes = true;
        // Nothing to resolve: the summary is closed to see the changes.
        window.MergeResultsForm()->Answer = SummaryButton::ViewChanges;
        window.resize(1400, 900);
        window.show();
        for (int i = 0; i < 500 && !mergeSession().MergeScreensReady && terminatedWith == -1; ++i) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
        ASSERT_TRUE(mergeSession().MergeScreensReady)
            << terminatedWith << " " << lastMessage().toStdString();

        ASSERT_TRUE(replaceInWindowRunFile(ours, "<Resident val=\"N\"/>", "<Resident val=\"Y\"/>"));
        mouseClick(window.MergeSourcesBtn, window.MergeSourcesBtn->rect().center());
        EXPECT_EQ(readWindowRunFile(output), QByteArray(kPrevious)) << "output touched";
        EXPECT_FALSE(window.isClosed());
        EXPECT_EQ(terminatedWith, -1);
        EXPECT_FALSE(foundation::exitController().outputWritten());
        EXPECT_EQ(foundation::exitController().exitCode(), foundation::MergeExit::NotMerged);
        const QString said = lastMessage();
        EXPECT_TRUE(said.contains(QFileInfo(output).absoluteFilePath())) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("Resident@val: change of the target branch lost")))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("press \"Merge\" again"))) << said.toStdString();

        if (!putBack) {
            window.close();
            QApplication::processEvents();
            EXPECT_TRUE(window.isClosed());
            EXPECT_EQ(foundation::exitController().exitCode(), foundation::MergeExit::NotMerged);
            EXPECT_EQ(readWindowRunFile(output), QByteArray(kPrevious));
            continue;
        }
        ASSERT_TRUE(replaceInWindowRunFile(ours, "<Resident val=\"Y\"/>", "<Resident val=\"N\"/>"));
        mouseClick(window.MergeSourcesBtn, window.MergeSourcesBtn->rect().center());
        EXPECT_TRUE(window.isClosed()) << lastMessage().toStdString();
        EXPECT_EQ(foundation::exitController().exitCode(), foundation::MergeExit::Merged);
        const QByteArray written = readWindowRunFile(output);
        EXPECT_TRUE(written.contains("'Open orders'"));
        EXPECT_TRUE(written.contains("1+2"));
        EXPECT_EQ(written.count("<Expression id=\"2\">"), 1);
    }
}

// The summary's "Merge" whose write the last check stops: the merge stays shown to go on with,
// as "View changes" shows it: the pages of the merged file or of the program's task with the
// changes, and the ribbon's commands usable, so that "Merge" can be pressed again. Before, the
// run went no further than the write: the pages stayed empty and "Merge" disabled. The target
// branch's file changes on disk while the summary shows, after the merge read it.
TEST_F(MainWindowRunTest, AWriteTheCheckStopsFromTheSummaryLeavesTheMergeToGoOnWith)
{
    const QString fixtures = QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_run/");
    constexpr char kPrevious[] = "the output as it was before the merge\n";
    const struct
    {
        const char *name;
        bool corpus; // a corpus case folder, else the stem of bundled inputs
        bool program;
    } cases[] = {
        { "models", false, false },
        { "program", false, true },
        { "douglasmagic_TestGit-fe4fd747-Prg_1048578", true, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetAll();
        terminatedWith = -1;
        messages.shown.clear();
        const QString folder = temp(QStringLiteral("stopped_") + QLatin1String(c.name));
        QDir().mkpath(folder);
        QString base;
        QString ours;
        QString theirs;
        if (c.corpus) {
            const QString caseDir = kRunCases + QLatin1String(c.name);
            if (!QDir(caseDir).exists()) {
                std::cout << "[  SKIPPED ] corpus case not found: " << caseDir.toStdString()
                          << "\n";
                continue;
            }
            base = side_loading::CopyWithSupportedVersion(caseDir + "/base.xml", folder);
            ours = side_loading::CopyWithSupportedVersion(caseDir + "/ours.xml", folder);
            theirs = side_loading::CopyWithSupportedVersion(caseDir + "/theirs.xml", folder);
        } else {
            const auto copied = [&](const char *aSuffix) {
                const QString name = QLatin1String(c.name) + QLatin1String(aSuffix);
                const QString to = QDir(folder).filePath(name);
                return QFile::copy(fixtures + name, to) ? to : QString();
            };
            base = copied("_base.xml");
            ours = copied("_target.xml");
            theirs = copied("_source.xml");
        }
        ASSERT_FALSE(base.isEmpty() || ours.isEmpty() || theirs.isEmpty());
        const QString output = QDir(folder).filePath(QStringLiteral("merged.xml"));
        {
            QFile previous(output);
            ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
            previous.write(kPrevious);
        }
        const QByteArray target = readWindowRunFile(ours);
        ASSERT_TRUE(target.contains("<Application"));

        ASSERT_TRUE(run({ theirs, ours, base, output }).proceed) << lastMessage().toStdString();
        TForm1 window;
        window.ShowsSectionPanes = true;
        TMergeResults_form *summary = window.MergeResultsForm();
        summary->Answer.reset();
        bool answered = false;
        QTimer click;
        click.setInterval(20);
        QObject::connect(&click, &QTimer::timeout, [&] {
            if (!summary->isVisible() || answered)
                return;
            answered = true;
            EXPECT_TRUE(merge_judgement::WriteAll(
                ours, QByteArray(target).replace("<Application", "<Application Planted=\"1\"")));
            if (summary->MergeBtn->isEnabled() && summary->MergeBtn->isVisible())
                QTest::mouseClick(summary->MergeBtn, Qt::LeftButton);
            else
                summary->reject(); // conflicts to resolve first: the test fails below
        });
        click.start();
        window.resize(1400, 900);
        window.show();
        for (int i = 0; i < 1000 && !mergeSession().MergeScreensReady && terminatedWith == -1;
             ++i) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
        click.stop();
        ASSERT_TRUE(answered);
        ASSERT_TRUE(mergeSession().MergeScreensReady)
            << terminatedWith << " " << lastMessage().toStdString();
        QApplication::processEvents();
        EXPECT_EQ(terminatedWith, -1);
        EXPECT_EQ(readWindowRunFile(output), QByteArray(kPrevious)) << "output touched";
        EXPECT_TRUE(lastMessage().contains(QStringLiteral("Planted")))
            << lastMessage().toStdString();
        EXPECT_TRUE(lastMessage().contains(QStringLiteral("press \"Merge\" again")));
        GrabForALook(window, QStringLiteral("stopped_write_") + QLatin1String(c.name));

        EXPECT_TRUE(window.MergeSourcesBtn->isEnabled());
        EXPECT_TRUE(window.ReloadMenuBtn->isEnabled());
        EXPECT_GT(window.SectionTabs->count(), 0) << "no pages shown";
        EXPECT_FALSE(window.MrgPageButtons->isHidden());
        const merge_views::ui::TakePanes *panes = window.pageTrees(window.GetActiveSection());
        ASSERT_NE(panes, nullptr) << int(window.GetActiveSection());
        EXPECT_GT(panes->paneTree(msResult)->model()->rowCount(), 0);
        if (c.program)
            EXPECT_GT(window.MrgTaskStructureTV->model()->rowCount(), 0) << "no task list";

        ASSERT_TRUE(merge_judgement::WriteAll(ours, target));
        mouseClick(window.MergeSourcesBtn, window.MergeSourcesBtn->rect().center());
        EXPECT_TRUE(window.isClosed()) << lastMessage().toStdString();
        EXPECT_EQ(foundation::exitController().exitCode(), foundation::MergeExit::Merged);
        EXPECT_NE(readWindowRunFile(output), QByteArray(kPrevious));
    }
}

namespace {

// Opens every form of the Forms page that is in conflict, as a double click on its row does,
// takes aSide of every conflict of its properties, controls and tags by the Result's button
// column, and saves; gives the conflicts taken.
int takeEveryFormConflict(merge_views::ui::SectionPanes &aPanes, TMrgTakeLine aSide)
{
    int met = 0;
    const merge::SectionArrays *forms = merge::WorkingSet(sForms);
    const int rows = forms ? int(forms->Base.size()) : 0;
    for (int form = 0; form < rows; ++form) {
        if (merge::WorkingSet(sForms)->Base[std::size_t(form)].vMode != QLatin1String("CC"))
            continue;
        int taken = 0;
        merge_views::ui::FormDetailsWindow::setAnswerHook(
            [&](merge_views::ui::FormDetailsWindow &w) {
                for (const TSection s : { sFormProperties, sFormItems, sFormTags }) {
                    merge_views::ui::DetailSectionPanes *panes = w.panes(s);
                    if (!panes || !w.groupShown(s))
                        continue;
                    for (int row = 0; row < int(panes->takeRows().size()); ++row) {
                        if (!panes->takeRows()[std::size_t(row)].Conflict)
                            continue;
                        platform::VirtualTree *buttons = panes->buttonsTree(msResult);
                        w.scrollArea()->ensureWidgetVisible(buttons);
                        QApplication::processEvents();
                        click(buttons, row, aSide == tlLeft ? 0 : 2);
                        ++taken;
                    }
                }
                mouseClick(w.saveButton(), w.saveButton()->rect().center());
                return w.result();
            });
        // The double click of the form's row in the pane the layout shows.
        platform::VirtualTree *tree = aPanes.paneTree(msLeft);
        for (const TMrgSide s : { msLeft, msBase, msRight, msResult })
            if (aPanes.paneTree(s)->isVisible()) {
                tree = aPanes.paneTree(s);
                break;
            }
        emit tree->doubleClicked(tree->indexOfRow(form, 1));
        QApplication::processEvents();
        merge_views::ui::FormDetailsWindow::setAnswerHook({});
        EXPECT_GE(taken, 1) << "form row " << form << " in conflict, with nothing to take";
        met += taken;
    }
    return met;
}

// Clicks every task of the task list and takes aSide of every conflict of every page shown, by
// the Result's button column (a form's in its own window); gives the conflicts taken.
int takeEveryConflictShown(TForm1 &aWindow, TMrgTakeLine aSide)
{
    // The task list's rows are the tasks' indexes; the tasks with something to merge are enough.
    std::vector<int> tasks;
    for (const merge::TChangeByTask &t : merge::mergeState().Progress.ChangeByTask)
        tasks.push_back(t.TaskIdx);
    if (tasks.empty())
        tasks.push_back(-1);
    int met = 0;
    platform::VirtualTree *list = aWindow.MrgTaskStructureTV;
    for (int task : tasks) {
        if (task >= 0) {
            list->scrollTo(list->indexOfRow(task));
            mouseClick(list->viewport(), list->visualRect(list->indexOfRow(task)).center());
        }
        for (int page = 0; page < aWindow.SectionTabs->count(); ++page) {
            aWindow.SectionTabs->setCurrentIndex(page);
            QApplication::processEvents();
            auto *panes
                = dynamic_cast<merge_views::ui::SectionPanes *>(aWindow.SectionTabs->widget(page));
            if (!panes)
                continue;
            if (panes->section() == sForms) {
                met += takeEveryFormConflict(*panes, aSide);
                continue;
            }
            for (int row = 0; row < int(panes->takeRows().size()); ++row) {
                if (!panes->takeRows()[std::size_t(row)].Conflict)
                    continue;
                take(panes, row, aSide, Gesture::ResultColumn);
                ++met;
            }
        }
    }
    return met;
}

// The inputs of a three-way case written into a folder of the test.
struct WrittenCase
{
    QString base;
    QString ours;
    QString theirs;
    QString output;
};

WrittenCase writeCase(const QString &aFolder, const QByteArray &aBase, const QByteArray &aOurs,
                      const QByteArray &aTheirs)
{
    QDir().mkpath(aFolder);
    WrittenCase c { QDir(aFolder).filePath(QStringLiteral("base.xml")),
                    QDir(aFolder).filePath(QStringLiteral("ours.xml")),
                    QDir(aFolder).filePath(QStringLiteral("theirs.xml")),
                    QDir(aFolder).filePath(QStringLiteral("merged.xml")) };
    EXPECT_TRUE(merge_judgement::WriteAll(c.base, aBase));
    EXPECT_TRUE(merge_judgement::WriteAll(c.ours, aOurs));
    EXPECT_TRUE(merge_judgement::WriteAll(c.theirs, aTheirs));
    return c;
}

// Presses "Merge" after aSide of every conflict was taken: the window writes the output, closes and
// ends as merged (aLastMessage says why not), and the written file is the independent merge's with
// aSide chosen.
void mergeAndJudgeAgainstChoice(TForm1 &aWindow, const WrittenCase &c, TMrgTakeLine aSide,
                                const std::function<QString()> &aLastMessage)
{
    mouseClick(aWindow.MergeSourcesBtn, aWindow.MergeSourcesBtn->rect().center());
    ASSERT_TRUE(QFileInfo::exists(c.output)) << "not written: " << aLastMessage().toStdString();
    EXPECT_TRUE(aWindow.isClosed());
    EXPECT_EQ(foundation::exitController().exitCode(), foundation::MergeExit::Merged);

    const QString folder = QFileInfo(c.base).path();
    const merge_judgement::ChoiceVerdict choice = aSide == tlRight
        ? merge_judgement::Xml3WayChoice(c.base, c.ours, c.theirs, {}, {}, folder)
        : merge_judgement::Xml3WayChoice(c.base, c.theirs, c.ours, {}, {}, folder);
    ASSERT_EQ(choice.exitCode, 1) << "the independent merge finds no conflict: "
                                  << choice.output.toStdString();
    const merge_judgement::Judgement judged
        = merge_judgement::JudgeWrittenMerge(c.output, choice.verdict, c.base, c.ours, c.theirs);
    EXPECT_TRUE(judged.right()) << judged.error.toStdString() << "\n"
                                << judged.describeFaults(12).toStdString();
}

// A handler unit of two remarks, put after the first unit of a program's first task.
QByteArray withClosingUnit(QByteArray aProgram, const QByteArray &aRemark)
{
    const QByteArray unit = R"(
          <LogicUnit id="2" propagate="78">
            <Level val="T"/>
            <Type val="S"/>
            <Scope val="S"/>
            <EngineDirective val="S"/>
            <ShowMessage val="Y"/>
            <Condition val="89"/>
            <Event>
              <EventType val="S"/>
            </Event>
            <LogicLines>
              <LogicLine>
                <Remark FlowIsn="2">
                  <Type val="0"/>
                  <Text val=")"
        + aRemark + R"("/>
                </Remark>
              </LogicLine>
              <LogicLine>
                <Remark FlowIsn="3">
                  <Type val="0"/>
                  <Text val="the orders are closed"/>
                </Remark>
              </LogicLine>
            </LogicLines>
          </LogicUnit>)";
    const QByteArray end = "</LogicUnit>";
    aProgram.insert(aProgram.indexOf(end) + end.size(), unit);
    aProgram.replace("LastIsn=\"1\"", "LastIsn=\"3\"");
    return aProgram;
}

// The corpus program with one subtask that nothing calls, its version lowered, as the ancestor;
// the target branch (ours) deletes the subtask, the source branch (theirs) renames it.
bool subtaskDeletedAndChanged(const QString &aFolder, QByteArray &aBase, QByteArray &aOurs,
                              QByteArray &aTheirs)
{
    const QString file = QStringLiteral(
        VELTRANE_CORPUS_DIR "/projects/g64z5qthvz-beep_MagicXPA-08b38618/Source/Prg_9.xml");
    if (!QFileInfo::exists(file))
        return false;
    QDir().mkpath(aFolder);
    aBase = readWindowRunFile(side_loading::CopyWithSupportedVersion(file, aFolder));
    const QByteArray open = "<Task MainProgram=\"N\">";
    const qsizetype from = aBase.indexOf(open, aBase.indexOf(open) + 1);
    const QByteArray close = "</Task>";
    const qsizetype to = aBase.indexOf(close, from) + close.size();
    if (from < 0 || to < from)
        return false;
    aOurs = aBase;
    aOurs.remove(from, to - from);
    aTheirs = aBase;
    aTheirs.replace("Description=\"Subtask\"", "Description=\"Subtask of the events\"");
    return aTheirs != aBase;
}

} // namespace

// An element one branch deleted and the other changed inside is a conflict in the window: a
// logic unit (one of its lines changed), a subtask (renamed). It is counted, "Merge" refuses
// while it is open, and it is resolved by a take; the file written is the independent merge's
// with the same choice (the deletion, or the changed element whole).
TEST_F(MainWindowRunTest, ADeletedElementTheOtherBranchChangedIsAConflictTakenInTheWindow)
{
    QString why;
    if (!merge_judgement::Xml3WayAvailable(why))
        GTEST_SKIP() << why.toStdString();
    // The task is not marked empty: it holds logic.
    const QByteArray program
        = readWindowRunFile(QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_run/program_base.xml"))
              .replace("ISEMPTY_TSK=\"1\" ", "");
    ASSERT_FALSE(program.isEmpty());

    struct DeletionCase
    {
        const char *name;
        QByteArray base, ours, theirs;
        // The element is a task: selected in the task list, its pages show the branch that kept
        // it alone, and the program's Tasks page, where it is taken, stands beside them.
        bool task = false;
    };
    std::vector<DeletionCase> cases;
    {
        QByteArray ours = program;
        ours.replace("LastIsn=\"1\"", "LastIsn=\"3\"");
        cases.push_back({ "a logic unit", withClosingUnit(program, "closing the orders"), ours,
                          withClosingUnit(program, "closing the open orders") });
    }
    DeletionCase subtask { "a subtask", {}, {}, {}, true };
    if (subtaskDeletedAndChanged(temp(QStringLiteral("subtask_inputs")), subtask.base, subtask.ours,
                                 subtask.theirs))
        cases.push_back(subtask);

    for (const DeletionCase &d : cases) {
        for (const TMrgTakeLine side : { tlRight, tlLeft }) {
            SCOPED_TRACE(std::string(d.name)
                         + (side == tlRight ? ", the deletion taken" : ", the change taken"));
            resetAll();
            terminatedWith = -1;
            messages.shown.clear();
            const WrittenCase c = writeCase(
                temp(QString::fromLatin1(d.name).replace(' ', '_')
                     + (side == tlRight ? QStringLiteral("_deleted") : QStringLiteral("_kept"))),
                d.base, d.ours, d.theirs);
            ASSERT_TRUE(run({ c.theirs, c.ours, c.base, c.output }).proceed)
                << lastMessage().toStdString();
            TForm1 window;
            window.ShowsSectionPanes = true;
            window.MergeResultsForm()->Answer = SummaryButton::ResolveConflicts;
            window.resize(1400, 900);
            window.show();
            for (int i = 0; i < 500 && !mergeSession().MergeScreensReady && terminatedWith == -1;
                 ++i) {
                QApplication::processEvents();
                QThread::msleep(10);
            }
            ASSERT_TRUE(mergeSession().MergeScreensReady) << lastMessage().toStdString();
            EXPECT_GE(merge::mergeState().Progress.TotalConflicts, 1);

            // Open, the conflict stops "Merge", also while the program level is shown and not
            // the task that holds it.
            platform::VirtualTree *list = window.MrgTaskStructureTV;
            mouseClick(list->viewport(), list->visualRect(list->indexOfRow(0)).center());
            mouseClick(window.MergeSourcesBtn, window.MergeSourcesBtn->rect().center());
            EXPECT_FALSE(QFileInfo::exists(c.output));
            EXPECT_FALSE(window.isClosed());

            if (d.task) {
                // The deleted task, selected: its pages show the source branch's task alone (the
                // branch that kept and changed it), and the program's Tasks page holds its line
                // as a conflict with the take buttons.
                int row = -1;
                for (const merge::TChangeByTask &t : merge::mergeState().Progress.ChangeByTask)
                    if (t.DeletedTask)
                        row = t.TaskIdx;
                ASSERT_GT(row, 0) << "no deleted task on the list";
                list->scrollTo(list->indexOfRow(row));
                mouseClick(list->viewport(), list->visualRect(list->indexOfRow(row)).center());
                ASSERT_GT(window.SectionTabs->count(), 1) << "the deleted task shows no pages";
                auto *tasks = window.sectionPanes(sTasks);
                ASSERT_NE(tasks, nullptr);
                EXPECT_EQ(window.GetActiveSection(), sTasks);
                EXPECT_NE(window.SectionTabs->indexOf(tasks), -1);
                ASSERT_LT(row, int(tasks->takeRows().size()));
                EXPECT_TRUE(tasks->takeRows()[std::size_t(row)].Conflict);
                window.SelectSectionPage(sLogic);
                QApplication::processEvents();
                auto *logic = window.sectionPanes(sLogic);
                ASSERT_NE(logic, nullptr);
                EXPECT_TRUE(logic->paneTree(msLeft)->isVisible());
                EXPECT_FALSE(logic->paneTree(msRight)->isVisible());
                EXPECT_FALSE(logic->paneTree(msResult)->isVisible());
                EXPECT_GT(logic->paneTree(msLeft)->lineCount(), 0);
                if (side == tlRight) {
                    GrabForALook(window, QStringLiteral("window_deleted_task_logic"));
                    window.SelectSectionPage(sTasks);
                    QApplication::processEvents();
                    GrabForALook(window, QStringLiteral("window_deleted_task_tasks"));
                }
            } else if (side == tlRight) {
                // The picture of the conflict as the user meets it, for a look.
                window.SelectSectionPage(sLogic);
                QApplication::processEvents();
                GrabForALook(window,
                             QStringLiteral("window_deleted_%1")
                                 .arg(QString::fromLatin1(d.name).replace(' ', '_')));
            }
            EXPECT_GE(takeEveryConflictShown(window, side), 1);
            ASSERT_NO_FATAL_FAILURE(
                mergeAndJudgeAgainstChoice(window, c, side, [this] { return lastMessage(); }));
        }
    }
}

// The program cases of the corpus, and a data-sources one, in the window: every conflict taken
// from the target branch, and in a second run from the source branch, by the take buttons (a
// form's in the form's own window, opened from its row), then "Merge". The written file is the
// independent merge's with the same choices, but for the writer's deliberate differences; a merge
// the last check stops would leave no file and fail here. Among them: a program's name changed both
// ways (the task name on the properties page and the form's name in the form's window), and a task
// one branch deleted while the other only moved its counter on, which is no conflict.
TEST_F(MainWindowRunTest, CorpusCasesWithEveryConflictTakenFromOneSideAreWrittenAsChosen)
{
    QString why;
    if (!QDir(kRunCases).exists())
        GTEST_SKIP() << "corpus not found at " << kRunCases.toStdString();
    if (!merge_judgement::Xml3WayAvailable(why))
        GTEST_SKIP() << why.toStdString();
    const QStringList programCases = {
        QStringLiteral("SupriyaPitke_Master1303-afd20571-Prg_3145730"),
        QStringLiteral("douglasmagic_TesteVM-1f609b23-Prg_2097154"),
        QStringLiteral("douglasmagic_TesteVM-3188a543-Prg_2097155"),
        QStringLiteral("douglasmagic_TesteVM-79574097-Prg_2097155"),
        QStringLiteral("douglasmagic_TesteVM-9f03da1d-Prg_2097154"),
        QStringLiteral("douglasmagic_TesteVM-ed3f3e37-Prg_2097155"),
        QStringLiteral("g64z5qthvz-beep_MagicXPA-tips-Feature-vs-main-Prg_3"),
        QStringLiteral("douglasmagic_TesteVM-8f0fba52-Prg_2097155"),
        QStringLiteral("g64z5qthvz-beep_MagicXPA-tips-Feature-vs-main-Prg_1"),
        QStringLiteral("nitinburande_merge-0e4d2a5b-Prg_4"),
        QStringLiteral("nitinburande_merge-ba776d37-Prg_4"),
        QStringLiteral("nitinburande_merge-e713a594-Prg_4"),
        QStringLiteral("sheetalmadre_MovieTicketSystem-719e1e56-Prg_41"),
        // Both branches add one logic line with different texts; the target also adds a
        // virtual column in the middle of the data view and a line defining it.
        QStringLiteral("nitinburande_merge-15e1777f-Prg_4"),
        // A data source both branches renamed: its indexes' counter, which one branch moved on
        // with an index it deleted, follows the data source the user takes.
        QStringLiteral("bkdeveloper21_newRepoC-982a5733-DataSources"),
    };
    for (const QString &name : programCases) {
        for (const TMrgTakeLine side : { tlRight, tlLeft }) {
            SCOPED_TRACE(
                name.toStdString()
                + (side == tlRight ? ", the target's side taken" : ", the source's side taken"));
            resetAll();
            terminatedWith = -1;
            messages.shown.clear();
            const QString folder = temp(name + (side == tlRight ? "_t" : "_s"));
            QDir().mkpath(folder);
            // The cases the merge did not yet merge right stand apart from the others.
            const QString caseDir = QDir(kRunCases + name).exists()
                ? kRunCases + name
                : QStringLiteral(VELTRANE_CORPUS_DIR "/open-cases/") + name;
            const QString base
                = side_loading::CopyWithSupportedVersion(caseDir + "/base.xml", folder);
            const QString ours
                = side_loading::CopyWithSupportedVersion(caseDir + "/ours.xml", folder);
            const QString theirs
                = side_loading::CopyWithSupportedVersion(caseDir + "/theirs.xml", folder);
            ASSERT_FALSE(base.isEmpty() || ours.isEmpty() || theirs.isEmpty());
            const QString output = QDir(folder).filePath(QStringLiteral("merged.xml"));

            ASSERT_TRUE(run({ theirs, ours, base, output }).proceed) << lastMessage().toStdString();
            TForm1 window;
            window.ShowsSectionPanes = true;
            window.MergeResultsForm()->Answer = SummaryButton::ResolveConflicts;
            window.resize(1600, 900);
            window.show();
            for (int i = 0; i < 1000 && !mergeSession().MergeScreensReady && terminatedWith == -1;
                 ++i) {
                QApplication::processEvents();
                QThread::msleep(10);
            }
            if (terminatedWith != -1) {
                // A merge too complex for the window ends the run before its screens show.
                EXPECT_EQ(terminatedWith, foundation::MergeExit::NotMerged);
                EXPECT_FALSE(QFileInfo::exists(output));
                continue;
            }
            ASSERT_TRUE(mergeSession().MergeScreensReady) << lastMessage().toStdString();
            takeEveryConflictShown(window, side);
            // The data view as merged, for a person to look at.
            for (int page = 0; page < window.SectionTabs->count(); ++page) {
                const auto *panes = dynamic_cast<merge_views::ui::SectionPanes *>(
                    window.SectionTabs->widget(page));
                if (panes && panes->section() == sDataView)
                    window.SectionTabs->setCurrentIndex(page);
            }
            GrabForALook(window, name + (side == tlRight ? "_target" : "_source"));
            mouseClick(window.MergeSourcesBtn, window.MergeSourcesBtn->rect().center());
            if (!QFileInfo::exists(output)) {
                ADD_FAILURE() << "not written: " << lastMessage().toStdString();
                continue;
            }
            EXPECT_TRUE(window.isClosed());
            EXPECT_EQ(foundation::exitController().exitCode(), foundation::MergeExit::Merged);

            const merge_judgement::ChoiceVerdict choice = side == tlRight
                ? merge_judgement::Xml3WayChoice(base, ours, theirs, {}, {}, folder)
                : merge_judgement::Xml3WayChoice(base, theirs, ours, {}, {}, folder);
            ASSERT_TRUE(choice.verdict.ran) << choice.output.toStdString();
            const merge_judgement::Judgement judged
                = merge_judgement::JudgeWrittenMerge(output, choice.verdict, base, ours, theirs);
            EXPECT_TRUE(judged.right()) << judged.error.toStdString() << "\n"
                                        << judged.describeFaults(12).toStdString();
        }
    }
}

// "Merge" refused once by the last check (here: the target branch's file changed on the disk
// while the window was open, which the check reads), then pressed again once the file is as it
// was: the second write starts from the merge the user resolved, not from what the refused one
// had already edited, and the file is the independent merge's with the user's takes. Cases
// whose write adds elements (logic lines, a column) and counters that each write stamps.
TEST_F(MainWindowRunTest, AMergeRefusedOnceIsWrittenRightWhenPressedAgain)
{
    QString why;
    if (!merge_judgement::Xml3WayAvailable(why))
        GTEST_SKIP() << why.toStdString();
    const QStringList cases = {
        QStringLiteral("nitinburande_merge-15e1777f-Prg_4"),
        QStringLiteral("bkdeveloper21_newRepoC-982a5733-DataSources"),
    };
    for (const QString &name : cases) {
        SCOPED_TRACE(name.toStdString());
        const QString caseDir = QDir(kRunCases + name).exists()
            ? kRunCases + name
            : QStringLiteral(VELTRANE_CORPUS_DIR "/open-cases/") + name;
        if (!QDir(caseDir).exists()) {
            std::cout << "[  SKIPPED ] corpus case not found: " << caseDir.toStdString() << "\n";
            continue;
        }
        resetAll();
        terminatedWith = -1;
        messages.shown.clear();
        const QString folder = temp(name + QStringLiteral("_again"));
        QDir().mkpath(folder);
        const QString base = side_loading::CopyWithSupportedVersion(caseDir + "/base.xml", folder);
        const QString ours = side_loading::CopyWithSupportedVersion(caseDir + "/ours.xml", folder);
        const QString theirs
            = side_loading::CopyWithSupportedVersion(caseDir + "/theirs.xml", folder);
        ASSERT_FALSE(base.isEmpty() || ours.isEmpty() || theirs.isEmpty());
        const QString output = QDir(folder).filePath(QStringLiteral("merged.xml"));

        ASSERT_TRUE(run({ theirs, ours, base, output }).proceed) << lastMessage().toStdString();
        TForm1 window;
        window.ShowsSectionPanes = true;
        window.MergeResultsForm()->Answer = SummaryButton::ResolveConflicts;
        window.resize(1600, 900);
        window.show();
        for (int i = 0; i < 1000 && !mergeSession().MergeScreensReady && terminatedWith == -1;
             ++i) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
        ASSERT_TRUE(mergeSession().MergeScreensReady) << lastMessage().toStdString();
        EXPECT_GE(takeEveryConflictShown(window, tlRight), 1);

        const QByteArray target = readWindowRunFile(ours);
        ASSERT_TRUE(target.contains("<Application"));
        ASSERT_TRUE(merge_judgement::WriteAll(
            ours, QByteArray(target).replace("<Application", "<Application Planted=\"1\"")));
        mouseClick(window.MergeSourcesBtn, window.MergeSourcesBtn->rect().center());
        EXPECT_FALSE(QFileInfo::exists(output));
        ASSERT_FALSE(window.isClosed());
        EXPECT_TRUE(lastMessage().contains(QStringLiteral("Planted")))
            << lastMessage().toStdString();
        // The window after the refusal, the user's takes still shown, for a person to look at.
        GrabForALook(window, name + QStringLiteral("_after_a_refusal"));

        ASSERT_TRUE(merge_judgement::WriteAll(ours, target));
        mouseClick(window.MergeSourcesBtn, window.MergeSourcesBtn->rect().center());
        ASSERT_TRUE(QFileInfo::exists(output)) << "not written: " << lastMessage().toStdString();
        EXPECT_TRUE(window.isClosed());
        EXPECT_EQ(foundation::exitController().exitCode(), foundation::MergeExit::Merged);
        const merge_judgement::ChoiceVerdict choice
            = merge_judgement::Xml3WayChoice(base, ours, theirs, {}, {}, folder);
        ASSERT_TRUE(choice.verdict.ran) << choice.output.toStdString();
        const merge_judgement::Judgement judged
            = merge_judgement::JudgeWrittenMerge(output, choice.verdict, base, ours, theirs);
        EXPECT_TRUE(judged.right()) << judged.error.toStdString() << "\n"
                                    << judged.describeFaults(12).toStdString();
    }
}

// A take made in a form's window and then cancelled is no choice of the user's: the window puts
// the store back, and the last check before the write must not hold the merge to it. A form
// whose name only the target branch changed: the source's name is taken in the form's window,
// which is then cancelled; the task's name, changed both ways, is taken from the target branch;
// "Merge" writes the independent merge's file, the target's form name in it.
TEST_F(MainWindowRunTest, ATakeOfACancelledFormWindowIsNoChoiceAtTheWrite)
{
    QString why;
    const QString caseDir = kRunCases + QStringLiteral("douglasmagic_TesteVM-79574097-Prg_2097155");
    if (!QDir(caseDir).exists())
        GTEST_SKIP() << "corpus not found at " << caseDir.toStdString();
    if (!merge_judgement::Xml3WayAvailable(why))
        GTEST_SKIP() << why.toStdString();
    const QString folder = temp(QStringLiteral("cancelled_form_take"));
    QDir().mkpath(folder);
    const QString base = side_loading::CopyWithSupportedVersion(caseDir + "/base.xml", folder);
    const QString ours = side_loading::CopyWithSupportedVersion(caseDir + "/ours.xml", folder);
    const QString theirs = QDir(folder).filePath(QStringLiteral("REMOTE.xml"));
    ASSERT_FALSE(base.isEmpty() || ours.isEmpty());
    {
        QByteArray text = merge_judgement::ReadAll(
            side_loading::CopyWithSupportedVersion(caseDir + "/theirs.xml", folder));
        const QByteArray renamed = R"(<FormName id="311" valUnicode="NovoProgramaapenas"/>)";
        ASSERT_EQ(text.count(renamed), 1);
        text.replace(renamed, R"(<FormName id="311" valUnicode="NovoPrograma2Note"/>)");
        ASSERT_TRUE(merge_judgement::WriteAll(theirs, text));
    }
    const QString output = QDir(folder).filePath(QStringLiteral("merged.xml"));

    ASSERT_TRUE(run({ theirs, ours, base, output }).proceed) << lastMessage().toStdString();
    TForm1 window;
    window.ShowsSectionPanes = true;
    window.MergeResultsForm()->Answer = SummaryButton::ResolveConflicts;
    window.resize(1600, 900);
    window.show();
    for (int i = 0; i < 500 && !mergeSession().MergeScreensReady && terminatedWith == -1; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    ASSERT_TRUE(mergeSession().MergeScreensReady) << lastMessage().toStdString();
    merge_views::ui::SectionPanes *forms = window.sectionPanes(sForms);
    ASSERT_NE(forms, nullptr);
    window.SelectSectionPage(sForms);
    QApplication::processEvents();

    int taken = 0;
    merge_views::ui::FormDetailsWindow::setAnswerHook([&](merge_views::ui::FormDetailsWindow &w) {
        merge_views::ui::DetailSectionPanes *properties = w.panes(sFormProperties);
        const merge::SectionArrays *lines = merge::WorkingSet(sFormProperties);
        for (int row = 0; properties && lines && row < int(lines->Right.size()); ++row) {
            if (lines->Right[std::size_t(row)].FormProperty()->PropValue
                    != QLatin1String("NewProgram")
                || row >= int(properties->takeRows().size())
                || !properties->takeRows()[std::size_t(row)].Change)
                continue;
            w.scrollArea()->ensureWidgetVisible(properties->buttonsTree(msResult));
            QApplication::processEvents();
            click(properties->buttonsTree(msResult), row, 0);
            ++taken;
        }
        mouseClick(w.cancelButton(), w.cancelButton()->rect().center());
        return w.result();
    });
    platform::VirtualTree *tree = forms->paneTree(msLeft);
    for (const TMrgSide s : { msLeft, msBase, msRight, msResult })
        if (forms->paneTree(s)->isVisible()) {
            tree = forms->paneTree(s);
            break;
        }
    emit tree->doubleClicked(tree->indexOfRow(0, 1));
    QApplication::processEvents();
    merge_views::ui::FormDetailsWindow::setAnswerHook({});
    ASSERT_EQ(taken, 1) << "the form's name shows no change of the target branch in its window";

    EXPECT_GE(takeEveryConflictShown(window, tlRight), 1);
    mouseClick(window.MergeSourcesBtn, window.MergeSourcesBtn->rect().center());
    ASSERT_TRUE(QFileInfo::exists(output)) << "not written: " << lastMessage().toStdString();
    EXPECT_TRUE(merge_judgement::ReadAll(output).contains(R"(valUnicode="NewProgram")"));
    const merge_judgement::ChoiceVerdict choice
        = merge_judgement::Xml3WayChoice(base, ours, theirs, {}, {}, folder);
    ASSERT_TRUE(choice.verdict.ran) << choice.output.toStdString();
    const merge_judgement::Judgement judged
        = merge_judgement::JudgeWrittenMerge(output, choice.verdict, base, ours, theirs);
    EXPECT_TRUE(judged.right()) << judged.error.toStdString() << "\n"
                                << judged.describeFaults(12).toStdString();
}

// The shape of a real merge whose subtask form controls were once written twice from the window:
// in a subtask's form both branches remove one property, and each renames the same child control
// of the form's table its own way (a conflict). A generated case of a corpus program: the
// conflict taken as the target, and in a second run as the source, by the take buttons; "Merge"
// writes the independent merge with the same choice, every control of the form once.
TEST_F(MainWindowRunTest, ASubtaskFormEditedOnBothBranchesIsWrittenOnceAsChosen)
{
    QString why;
    if (!QDir(kRunCases).exists())
        GTEST_SKIP() << "corpus not found at " << kRunCases.toStdString();
    if (!merge_judgement::Xml3WayAvailable(why))
        GTEST_SKIP() << why.toStdString();
    const QString scratch = temp(QStringLiteral("lowered"));
    QDir().mkpath(scratch);
    const std::optional<edit_generator::GeneratedCase> made = edit_generator::GenerateCase(
        QStringLiteral("subtask_form_property_removed_control_renamed"), 1, 0,
        QStringLiteral(VELTRANE_CORPUS_DIR), QStringLiteral(VELTRANE_FIXTURES_DIR),
        [&](const QString &aFile) {
            return readWindowRunFile(side_loading::CopyWithSupportedVersion(aFile, scratch));
        },
        why);
    ASSERT_TRUE(made.has_value()) << why.toStdString();
    // The source renames the control the target renamed, its own way.
    edit_generator::SourceText base;
    edit_generator::SourceText ours;
    edit_generator::SourceText theirs;
    ASSERT_TRUE(base.load(made->base) && ours.load(made->ours) && theirs.load(made->theirs));
    const pugi::xpath_node_set baseNames = base.root().select_nodes("//Control/*/ControlName");
    const pugi::xpath_node_set oursNames = ours.root().select_nodes("//Control/*/ControlName");
    const pugi::xpath_node_set theirsNames = theirs.root().select_nodes("//Control/*/ControlName");
    ASSERT_EQ(baseNames.size(), oursNames.size());
    ASSERT_EQ(baseNames.size(), theirsNames.size());
    QString renamed;
    for (std::size_t i = 0; i < baseNames.size() && renamed.isEmpty(); ++i) {
        const QByteArray was = baseNames[i].node().attribute("val").value();
        if (was == oursNames[i].node().attribute("val").value())
            continue;
        const QByteArray source = was + " (source)";
        theirsNames[i].node().attribute("val").set_value(source.constData());
        renamed = QString::fromUtf8(oursNames[i].node().attribute("val").value());
    }
    ASSERT_FALSE(renamed.isEmpty())
        << "the target renamed no control: " << made->oursEdit.toStdString();
    const QByteArray theirsText = theirs.save();

    for (const TMrgTakeLine side : { tlRight, tlLeft }) {
        SCOPED_TRACE(side == tlRight ? "the target's name taken" : "the source's name taken");
        resetAll();
        terminatedWith = -1;
        messages.shown.clear();
        const WrittenCase c
            = writeCase(temp(side == tlRight ? QStringLiteral("subtask_form_target")
                                             : QStringLiteral("subtask_form_source")),
                        made->base, made->ours, theirsText);
        ASSERT_TRUE(run({ c.theirs, c.ours, c.base, c.output }).proceed)
            << lastMessage().toStdString();
        TForm1 window;
        window.ShowsSectionPanes = true;
        window.MergeResultsForm()->Answer = SummaryButton::ResolveConflicts;
        window.resize(1400, 900);
        window.show();
        for (int i = 0; i < 500 && !mergeSession().MergeScreensReady && terminatedWith == -1; ++i) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
        ASSERT_TRUE(mergeSession().MergeScreensReady) << lastMessage().toStdString();
        EXPECT_GE(merge::mergeState().Progress.TotalConflicts, 1);
        EXPECT_GE(takeEveryConflictShown(window, side), 1);
        ASSERT_NO_FATAL_FAILURE(
            mergeAndJudgeAgainstChoice(window, c, side, [this] { return lastMessage(); }));
        const QByteArray written = readWindowRunFile(c.output);
        const QByteArray taken = side == tlRight
            ? renamed.toUtf8()
            : renamed.toUtf8().replace(" (target)", " (source)");
        EXPECT_EQ(written.count("val=\"" + taken + "\""), 1) << taken.toStdString();
    }
}

namespace {

// The project properties of a corpus case with their "WebClientData" group cut out (aCut) or
// kept with two of its values replaced.
QByteArray projectPropertiesWithWebGroup(const QByteArray &aProperties, bool aCut,
                                         const QByteArray &aTheme, const QByteArray &aStartup)
{
    QByteArray text = aProperties;
    const qsizetype start = text.indexOf("    <WebClientData>");
    const QByteArray end = "</WebClientData>\n";
    const qsizetype stop = text.indexOf(end, start);
    if (start < 0 || stop < 0)
        return {};
    if (aCut)
        return text.remove(start, stop + end.size() - start);
    return text.replace("Material Design Exposed Functionality", aTheme)
        .replace("<StartupProgramISN val=\"41\"/>",
                 "<StartupProgramISN val=\"" + aStartup + "\"/>");
}

} // namespace

// Both branches add the project's web settings, with two values set two ways: the group's row
// (its heading) is one row both added, no conflict; the two values are the conflicts, counted
// as two, and once both are taken the merge is written as chosen.
TEST_F(MainWindowRunTest, AGroupBothBranchesAddIsNoConflictBesideTheValuesUnderIt)
{
    QString why;
    const QString caseFolder
        = kRunCases + QStringLiteral("sheetalmadre_MovieTicketSystem-164b8817-ProjProps");
    if (!QDir(caseFolder).exists())
        GTEST_SKIP() << "corpus case not found at " << caseFolder.toStdString();
    if (!merge_judgement::Xml3WayAvailable(why))
        GTEST_SKIP() << why.toStdString();
    QDir().mkpath(temp(QStringLiteral("project_properties")));
    const QByteArray properties = readWindowRunFile(side_loading::CopyWithSupportedVersion(
        caseFolder + QStringLiteral("/base.xml"), temp(QStringLiteral("project_properties"))));
    const QByteArray base = projectPropertiesWithWebGroup(properties, true, {}, {});
    const QByteArray ours = projectPropertiesWithWebGroup(properties, false, "Theme A", "43");
    const QByteArray theirs = projectPropertiesWithWebGroup(properties, false, "Theme B", "44");
    ASSERT_FALSE(base.isEmpty());
    for (const TMrgTakeLine side : { tlRight, tlLeft }) {
        SCOPED_TRACE(side == tlRight ? "the target's values taken" : "the source's values taken");
        resetAll();
        terminatedWith = -1;
        messages.shown.clear();
        const QString caseDir = temp(side == tlRight ? QStringLiteral("web_group_target")
                                                     : QStringLiteral("web_group_source"));
        const WrittenCase c = writeCase(caseDir, base, ours, theirs);
        // The program tells the kind of a repository file by its name.
        for (const QString *file : { &c.base, &c.ours, &c.theirs })
            QDir().mkpath(*file + QStringLiteral(".d"));
        WrittenCase named { caseDir + QStringLiteral("/base.xml.d/ProjProps.xml"),
                            caseDir + QStringLiteral("/ours.xml.d/ProjProps.xml"),
                            caseDir + QStringLiteral("/theirs.xml.d/ProjProps.xml"), c.output };
        ASSERT_TRUE(QFile::copy(c.base, named.base) && QFile::copy(c.ours, named.ours)
                    && QFile::copy(c.theirs, named.theirs));
        ASSERT_TRUE(run({ named.theirs, named.ours, named.base, named.output }).proceed)
            << lastMessage().toStdString();
        TForm1 window;
        window.ShowsSectionPanes = true;
        window.MergeResultsForm()->Answer = SummaryButton::ResolveConflicts;
        window.resize(1400, 900);
        window.show();
        for (int i = 0; i < 500 && !mergeSession().MergeScreensReady && terminatedWith == -1; ++i) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
        ASSERT_TRUE(mergeSession().MergeScreensReady) << lastMessage().toStdString();
        EXPECT_EQ(merge::CountStoreConflicts(-1), 2);
        auto *panes = window.sectionPanes(sProjProps);
        ASSERT_NE(panes, nullptr);
        int conflicts = 0;
        for (const auto &row : panes->takeRows())
            conflicts += row.Conflict ? 1 : 0;
        EXPECT_EQ(conflicts, 2);
        if (side == tlRight)
            GrabForALook(window, QStringLiteral("window_project_properties_web_group"));
        EXPECT_EQ(takeEveryConflictShown(window, side), 2);
        ASSERT_NO_FATAL_FAILURE(
            mergeAndJudgeAgainstChoice(window, named, side, [this] { return lastMessage(); }));
    }
}

namespace {

// Takes aSide of every conflict of every page but the Forms page, for every task with
// something to merge; gives the conflicts taken.
int takeEveryConflictButTheForms(TForm1 &aWindow, TMrgTakeLine aSide)
{
    std::vector<int> tasks;
    for (const merge::TChangeByTask &t : merge::mergeState().Progress.ChangeByTask)
        tasks.push_back(t.TaskIdx);
    int met = 0;
    platform::VirtualTree *list = aWindow.MrgTaskStructureTV;
    for (const int task : tasks) {
        list->scrollTo(list->indexOfRow(task));
        mouseClick(list->viewport(), list->visualRect(list->indexOfRow(task)).center());
        for (int page = 0; page < aWindow.SectionTabs->count(); ++page) {
            aWindow.SectionTabs->setCurrentIndex(page);
            QApplication::processEvents();
            auto *panes
                = dynamic_cast<merge_views::ui::SectionPanes *>(aWindow.SectionTabs->widget(page));
            if (!panes || panes->section() == sForms)
                continue;
            for (int row = 0; row < int(panes->takeRows().size()); ++row) {
                if (!panes->takeRows()[std::size_t(row)].Conflict)
                    continue;
                take(panes, row, aSide, Gesture::ResultColumn);
                ++met;
            }
        }
    }
    return met;
}

} // namespace

// A form whose name both branches changed, each its own way, on the Forms page: its row has take
// buttons, and a click on one or Ctrl+Left/Right takes that branch's form (every conflict inside
// it); taken there or in the form's own window, the row shows the name taken, and "Merge" writes
// the independent merge with that choice.
TEST_F(MainWindowRunTest, AFormNameInConflictIsTakenOnTheFormsPageAndShownAsTaken)
{
    QString why;
    const QString name = QStringLiteral("douglasmagic_TesteVM-9f03da1d-Prg_2097154");
    if (!QDir(kRunCases + name).exists())
        GTEST_SKIP() << "corpus case not found at " << (kRunCases + name).toStdString();
    if (!merge_judgement::Xml3WayAvailable(why))
        GTEST_SKIP() << why.toStdString();
    enum class Way { Button, Key, Window };
    const struct
    {
        const char *name;
        Way way;
        TMrgTakeLine side;
    } rows[] = {
        { "the target's take button", Way::Button, tlRight },
        { "Ctrl+Left", Way::Key, tlLeft },
        { "the source's take in the form's window", Way::Window, tlLeft },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        resetAll();
        terminatedWith = -1;
        messages.shown.clear();
        const QString folder
            = temp(QStringLiteral("form_name_%1").arg(int(row.way) * 2 + int(row.side)));
        QDir().mkpath(folder);
        const QString base
            = side_loading::CopyWithSupportedVersion(kRunCases + name + "/base.xml", folder);
        const QString ours
            = side_loading::CopyWithSupportedVersion(kRunCases + name + "/ours.xml", folder);
        const QString theirs
            = side_loading::CopyWithSupportedVersion(kRunCases + name + "/theirs.xml", folder);
        const WrittenCase c { base, ours, theirs, QDir(folder).filePath("merged.xml") };
        ASSERT_TRUE(run({ theirs, ours, base, c.output }).proceed) << lastMessage().toStdString();
        TForm1 window;
        window.ShowsSectionPanes = true;
        window.MergeResultsForm()->Answer = SummaryButton::ResolveConflicts;
        window.resize(1600, 900);
        window.show();
        for (int i = 0; i < 1000 && !mergeSession().MergeScreensReady && terminatedWith == -1;
             ++i) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
        ASSERT_TRUE(mergeSession().MergeScreensReady) << lastMessage().toStdString();

        // The task whose Forms page holds the form in conflict, as the user finds it.
        merge_views::ui::SectionPanes *forms = nullptr;
        int form = -1;
        platform::VirtualTree *list = window.MrgTaskStructureTV;
        for (const merge::TChangeByTask &t : merge::mergeState().Progress.ChangeByTask) {
            list->scrollTo(list->indexOfRow(t.TaskIdx));
            mouseClick(list->viewport(), list->visualRect(list->indexOfRow(t.TaskIdx)).center());
            window.SelectSectionPage(sForms);
            QApplication::processEvents();
            forms = window.sectionPanes(sForms);
            if (!forms || window.SectionTabs->currentWidget() != forms)
                continue;
            for (int r = 0; r < int(forms->takeRows().size()) && form < 0; ++r)
                if (forms->takeRows()[std::size_t(r)].Conflict)
                    form = r;
            if (form >= 0)
                break;
        }
        ASSERT_GE(form, 0) << "no form row in conflict with take buttons";
        const merge::SectionArrays *set = merge::WorkingSet(sForms);
        ASSERT_NE(set, nullptr);
        const MrgLines &takenLines = row.side == tlLeft ? set->Left : set->Right;
        const QString takenName = takenLines[std::size_t(form)].Form()->FormName;
        const QString ancestorName = set->Base[std::size_t(form)].Form()->FormName;
        ASSERT_NE(takenName, ancestorName);
        EXPECT_TRUE(rowText(forms->paneTree(msResult), form).contains(ancestorName));
        const int openBefore = merge::CountStoreConflicts(-1, true);

        switch (row.way) {
        case Way::Button:
            take(forms, form, row.side, Gesture::ResultColumn);
            break;
        case Way::Key:
            take(forms, form, row.side, Gesture::Key);
            break;
        case Way::Window:
            EXPECT_GE(takeEveryFormConflict(*forms, row.side), 1);
            break;
        }
        QApplication::processEvents();
        set = merge::WorkingSet(sForms);
        EXPECT_EQ(set->Result[std::size_t(form)].Form()->FormName, takenName);
        EXPECT_TRUE(rowText(forms->paneTree(msResult), form).contains(takenName))
            << rowText(forms->paneTree(msResult), form).toStdString();
        EXPECT_FALSE(merge::IsOpenConflictLine(set->Base[std::size_t(form)]));
        EXPECT_LT(merge::CountStoreConflicts(-1, true), openBefore);
        if (row.way == Way::Button)
            GrabForALook(window, QStringLiteral("window_form_name_taken_on_forms_page"));

        takeEveryConflictButTheForms(window, row.side);
        ASSERT_NO_FATAL_FAILURE(
            mergeAndJudgeAgainstChoice(window, c, row.side, [this] { return lastMessage(); }));
    }
}
