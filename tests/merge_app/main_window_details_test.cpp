// The main window's line details as a person meets them in a real merge, offscreen: a click on a
// line of a section's panes fills the four strips under the panes (a branch's property red where
// it differs from the ancestor's), a take shows the side taken on the Result strip, each page
// keeps its strips, another task empties them; a double click on a data source opens its
// window, whose "Save" or "Cancel" reaches the line.
//
// The corpus sources were exported by a newer platform version than the merge accepts; the
// inputs are copies with the version lowered to the newest accepted one.
#include "edited_input_copy.h"
#include "main_window_run.h"
#include "side_loading.h"

#include "merge_app/merge_session.h"
#include "merge_app/ui/main_window.h"
#include "merge_app/ui/merge_summary.h"
#include "merge_app/ui/section_pages.h"

#include "foundation/app_control.h"
#include "merge/merge_store.h"
#include "merge_views/ui/arguments_window.h"
#include "merge_views/ui/data_source_details_window.h"
#include "merge_views/ui/detail_strip.h"
#include "merge_views/ui/menu_entry_window.h"
#include "merge_views/ui/section_panes.h"
#include "platform/ui/virtual_tree.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>

#include <array>
#include <memory>

using namespace merge_app;
using namespace merge_app::ui;
using namespace records;
using merge_views::ui::DetailStrips;

namespace {

const QString kDetailsCases = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/");
const QString kMenusFile = QStringLiteral(
    VELTRANE_CORPUS_DIR "/projects/jayveevilladelrey_test-xpa-merge-4d4bc390/Source/Menus.xml");
const QString kCallProgram = QStringLiteral(
    VELTRANE_CORPUS_DIR "/projects/Kowa-magic_CHIZAI_411-b10e18e6/Source/Prg_5.xml");

class MainWindowDetailsTest : public MainWindowRunFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        foundation::InitUserMessages();
    }

    void TearDown() override
    {
        merge_views::ui::DataSourceDetailsWindow::setAnswerHook({});
        merge_views::ui::ArgumentsWindow::setAnswerHook({});
        merge_views::ui::MenuEntryWindow::setAnswerHook({});
        StartupFixture::TearDown();
    }

    // Starts the program on a corpus case as the version-control client does and answers the
    // summary "Resolve conflicts"; null (with the test failed) when that fails.
    std::unique_ptr<TForm1> openCase(const char *aCase)
    {
        return openCorpusCase(kDetailsCases + QLatin1String(aCase));
    }

    // The same with the three inputs given (copies the program accepts).
    std::unique_ptr<TForm1> openInputs(const QString &folder, const QString &base,
                                       const QString &ours, const QString &theirs)
    {
        if (base.isEmpty() || ours.isEmpty() || theirs.isEmpty()) {
            ADD_FAILURE() << "inputs not copied";
            return nullptr;
        }
        return openMainWindow(
            { theirs, ours, base, QDir(folder).filePath(QStringLiteral("merged.xml")) });
    }

    // Clicks the line's row in a pane as the user does.
    static void clickLine(merge_views::ui::SectionPanes &aPanes, TMrgSide aSide, int aLine)
    {
        platform::VirtualTree *tree = aPanes.paneTree(aSide);
        tree->scrollTo(tree->indexOfRow(aLine, 1));
        QApplication::processEvents();
        const QRect cell = tree->visualRect(tree->indexOfRow(aLine, 1));
        ASSERT_TRUE(cell.isValid()) << "line " << aLine << " not on screen";
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QApplication::processEvents();
    }

    // The double click of a pane tree on the line, in whichever pane the layout shows (a
    // synthesised double click does not reach the main window's trees offscreen: the tree's own
    // signal goes through the same wiring).
    static void doubleClickLine(merge_views::ui::SectionPanes &aPanes, int aLine)
    {
        TMrgSide side = msLeft;
        for (TMrgSide s : { msLeft, msBase, msRight, msResult })
            if (aPanes.paneTree(s)->isVisible()) {
                side = s;
                break;
            }
        platform::VirtualTree *tree = aPanes.paneTree(side);
        emit tree->doubleClicked(tree->indexOfRow(aLine, 1));
        QApplication::processEvents();
    }

    static void press(QToolButton *aButton)
    {
        QTest::mouseClick(aButton, Qt::LeftButton, Qt::NoModifier, aButton->rect().center());
        QApplication::processEvents();
    }

    // The four strips' texts: source branch, ancestor, target branch, Result.
    static std::array<QString, 4> texts(const DetailStrips &aStrips)
    {
        return { aStrips.strip(msLeft)->text(), aStrips.strip(msBase)->text(),
                 aStrips.strip(msRight)->text(), aStrips.strip(msResult)->text() };
    }

    static bool hasChangedRun(const merge_views::ui::DetailStrip &aStrip)
    {
        for (int i = 0; i < aStrip.runs().size(); ++i)
            if (aStrip.runColour(i) == merge_views::ui::kDetailChangedColour)
                return true;
        return false;
    }
};

} // namespace

TEST_F(MainWindowDetailsTest, AClickedLogicLineFillsTheStripsAndTheyFollowTakesPagesAndTasks)
{
    if (!QDir(kDetailsCases).exists())
        GTEST_SKIP() << "corpus not found at " << kDetailsCases.toStdString();
    // The branches' alike remark changes made two-way, so that line 1 is a conflict.
    std::unique_ptr<TForm1> window = openEditedCorpusCase(
        kDetailsCases + "g64z5qthvz-beep_MagicXPA-tips-Feature-vs-main-Prg_1", {},
        TipsRemarksChangedTwoWays());
    ASSERT_TRUE(window);
    ASSERT_EQ(window->GetActiveSection(), sLogic);
    merge_views::ui::SectionPanes *logic = window->sectionPanes(sLogic);
    ASSERT_NE(logic, nullptr);
    DetailStrips *strips = window->LineDetails;
    ASSERT_NE(strips, nullptr);
    EXPECT_TRUE(strips->isVisible());
    for (const QString &text : texts(*strips))
        EXPECT_TRUE(text.isEmpty()) << "nothing selected yet: " << text.toStdString();
    // Beside the strips, the side captions of the run (the usual ones: none on the command line),
    // level with their strips.
    const foundation::TFileCaptions captions = foundation::DefaultFileCaptions();
    const std::pair<const char *, QString> sideLabels[] = {
        { "MrgDetailsServerLbl", captions.LeftFileCaption },
        { "MrgDetailsBaseLbl", captions.BaseFileCaption },
        { "MrgDetailsLocalLbl", captions.RightFileCaption },
        { "MrgDetailsMergedLbl", captions.MergedFileCaption },
    };
    int previousTop = -1;
    for (const auto &[name, caption] : sideLabels) {
        const auto *label = window->MrgDetailsPanel->findChild<QLabel *>(QLatin1String(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_TRUE(label->isVisible()) << name;
        EXPECT_EQ(label->text(), caption + QLatin1Char(':'));
        const int top = label->mapTo(window.get(), QPoint()).y();
        EXPECT_GT(top, previousTop) << name;
        previousTop = top;
    }

    // Line 1 of the logic is a conflict: both branches changed it.
    clickLine(*logic, msResult, 1);
    const std::array<QString, 4> clicked = texts(*strips);
    for (const QString &text : clicked)
        EXPECT_FALSE(text.trimmed().isEmpty());
    EXPECT_TRUE(hasChangedRun(*strips->strip(msLeft)) || hasChangedRun(*strips->strip(msRight)))
        << "no property of either branch is red: " << clicked[0].toStdString() << " / "
        << clicked[2].toStdString();
    EXPECT_FALSE(hasChangedRun(*strips->strip(msBase)));
    {
        const QPixmap grab = window->grab();
        EXPECT_TRUE(grab.save(QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral("window_line_details.png"))));
    }

    // A take of the target branch: the Result strip describes the target's line.
    ASSERT_TRUE(logic->clickTakeButton(msResult, 1, 2));
    QApplication::processEvents();
    const std::array<QString, 4> taken = texts(*strips);
    EXPECT_EQ(taken[3], taken[2]);
    EXPECT_NE(taken[3], clicked[3]);
    EXPECT_EQ(taken[0], clicked[0]);

    // Another page starts empty; coming back shows the logic's strips again.
    QToolButton *dataView = window->MrgPageButtons->button(sDataView);
    ASSERT_TRUE(dataView && dataView->isVisible());
    press(dataView);
    ASSERT_EQ(window->GetActiveSection(), sDataView);
    // The data view's page shows its own line, if any (a page's tree takes a current row when
    // it gets the focus), never the logic's.
    EXPECT_NE(texts(*strips), taken);
    EXPECT_NE(strips->strip(msLeft)->text(), taken[0]);
    press(window->MrgPageButtons->button(sLogic));
    ASSERT_EQ(window->GetActiveSection(), sLogic);
    EXPECT_EQ(texts(*strips), taken);

    // Another task empties the strips, and its pages keep nothing of the task before.
    int other = 0;
    for (const merge::TChangeByTask &task : merge::mergeState().Progress.ChangeByTask)
        if (task.TaskIdx != window->shownRow())
            other = task.TaskIdx;
    if (other == 0)
        other = window->shownRow() == 1 ? 2 : 1;
    window->showTask(other);
    QApplication::processEvents();
    EXPECT_EQ(window->shownRow(), other);
    EXPECT_NE(strips->strip(msLeft)->text(), taken[0]);
    EXPECT_NE(strips->strip(msResult)->text(), taken[3]);
    if (window->sectionPanes(sLogic) && window->MrgPageButtons->button(sLogic)->isVisible()) {
        press(window->MrgPageButtons->button(sLogic));
        EXPECT_NE(strips->strip(msLeft)->text(), taken[0]);
        EXPECT_NE(strips->strip(msResult)->text(), taken[3]);
    }
    window->close();
}

TEST_F(MainWindowDetailsTest, ADoubleClickedDataSourceOpensItsWindowAndItsAnswerReachesTheLine)
{
    if (!QDir(kDetailsCases).exists())
        GTEST_SKIP() << "corpus not found at " << kDetailsCases.toStdString();
    // The case merges without a person; each branch gives the first XML data source another
    // root name, so that the summary offers "Resolve conflicts" (copies with the version
    // lowered).
    const QString caseDir = kDetailsCases + "SupriyaPitke_TestBranching-face3fd1-DataSources";
    const QString folder = temp(QStringLiteral("data_source_window"));
    const QByteArray rootName = R"(<RootName val="AddressBook"/>)";
    std::unique_ptr<TForm1> window
        = openInputs(folder, EditedSupportedCopy(caseDir + "/base.xml", folder + "/base"),
                     EditedSupportedCopy(caseDir + "/ours.xml", folder + "/ours",
                                         { { rootName, R"(<RootName val="TargetBook"/>)" } }),
                     EditedSupportedCopy(caseDir + "/theirs.xml", folder + "/theirs",
                                         { { rootName, R"(<RootName val="SourceBook"/>)" } }));
    ASSERT_TRUE(window);
    merge_views::ui::SectionPanes *panes = window->sectionPanes(sDataSources);
    ASSERT_NE(panes, nullptr);
    ASSERT_EQ(window->GetActiveSection(), sDataSources);
    // A data source of the source branch that the window can show (not an XML one).
    const merge::SectionArrays *set = merge::WorkingSet(sDataSources);
    ASSERT_NE(set, nullptr);
    int line = -1;
    for (std::size_t i = 0; i < set->Left.size() && line < 0; ++i)
        if (set->Left[i].DataSource_id != 0 && !set->Left[i].DataSource_IsXML)
            line = int(i);
    ASSERT_GE(line, 0);

    struct Case
    {
        const char *name;
        bool save;
        PaneDetailOutcome outcome;
    };
    const Case cases[] = {
        { "Cancel leaves the line as it was", false, PaneDetailOutcome::Cancelled },
        { "Save without a conflict left marks the line taken from the source branch", true,
          PaneDetailOutcome::Resolved },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TMrgTakeLine before
            = merge::WorkingSet(sDataSources)->Pointers[std::size_t(line)].TakeLine;
        int opened = -1;
        merge_views::ui::DataSourceDetailsWindow::setAnswerHook(
            [&](merge_views::ui::DataSourceDetailsWindow &w) {
                opened = w.dataSourceRow();
                QPushButton *answer = c.save ? w.saveButton() : w.cancelButton();
                QTest::mouseClick(answer, Qt::LeftButton);
                return w.result();
            });
        window->LastPaneDetailOutcome = PaneDetailOutcome::Nothing;
        doubleClickLine(*panes, line);
        EXPECT_EQ(opened, line);
        ASSERT_EQ(window->LastPaneDetailOutcome, c.outcome);
        const TMrgTakeLine after
            = merge::WorkingSet(sDataSources)->Pointers[std::size_t(line)].TakeLine;
        EXPECT_EQ(after, c.save ? tlLeft : before);
    }
    window->close();
}

TEST_F(MainWindowDetailsTest, TheArgumentsButtonOffersTheArgumentsOfAClickedCallThatChanged)
{
    if (!QFileInfo::exists(kCallProgram))
        GTEST_SKIP() << "corpus not found at " << kCallProgram.toStdString();
    // The corpus has no three-way case with changed call arguments: a program of it, with the
    // call of program 6 passing variable 1 instead of expression 1 on one branch and skipping
    // that argument on the other (copies with the version lowered).
    const QByteArray callStart = "<TaskID comp=\"-1\" obj=\"6\"/>\n"
                                 "                  <Lock val=\"N\"/>\n"
                                 "                  <Arguments>\n"
                                 "                    <Argument>\n";
    const QString folder = temp(QStringLiteral("arguments_button"));
    const QString base = EditedSupportedCopy(kCallProgram, folder + QStringLiteral("/base"));
    const QString theirs
        = EditedSupportedCopy(kCallProgram, folder + QStringLiteral("/theirs"),
                              { { callStart + "                      <Expression val=\"1\"/>",
                                  callStart + "                      <Variable val=\"1\"/>" } });
    const QString ours
        = EditedSupportedCopy(kCallProgram, folder + QStringLiteral("/ours"),
                              { { callStart
                                      + "                      <Expression val=\"1\"/>\n"
                                        "                      <Skip val=\"N\"/>",
                                  callStart
                                      + "                      <Expression val=\"1\"/>\n"
                                        "                      <Skip val=\"Y\"/>" } });
    std::unique_ptr<TForm1> window = openInputs(folder, base, ours, theirs);
    ASSERT_TRUE(window);
    QPushButton *button = window->btnMrgArguments;
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("A"));
    EXPECT_FALSE(button->isEnabled()) << "nothing clicked yet";

    // The call is the one line both branches changed: the only edit of the program.
    const auto callLine = [] {
        const merge::SectionArrays *logic = merge::WorkingSet(sLogic);
        for (std::size_t i = 0; logic && i < logic->Base.size(); ++i)
            if (logic->Base[i].vMode == QLatin1String("CC"))
                return int(i);
        return -1;
    };
    if (window->GetActiveSection() != sLogic || callLine() < 0)
        for (const merge::TChangeByTask &task : merge::mergeState().Progress.ChangeByTask) {
            window->showTask(task.TaskIdx);
            QApplication::processEvents();
            if (callLine() >= 0)
                break;
        }
    const int call = callLine();
    ASSERT_GE(call, 0) << "no task shows the changed call";
    if (window->GetActiveSection() != sLogic)
        press(window->MrgPageButtons->button(sLogic));
    merge_views::ui::SectionPanes *logic = window->sectionPanes(sLogic);
    ASSERT_NE(logic, nullptr);

    // A line whose operation has no changed arguments leaves the button unusable; the call
    // makes it usable.
    const int other = call > 0 ? call - 1 : call + 1;
    clickLine(*logic, msLeft, other);
    EXPECT_FALSE(button->isEnabled());
    int opened = 0;
    merge_views::ui::ArgumentsWindow::setAnswerHook([&](merge_views::ui::ArgumentsWindow &) {
        ++opened;
        return 0;
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(opened, 0);

    clickLine(*logic, msLeft, call);
    ASSERT_TRUE(button->isEnabled());
    {
        const QPixmap grab = window->grab();
        EXPECT_TRUE(grab.save(QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral("window_arguments_button.png"))));
    }
    // The button opens the call's arguments, with the argument both branches changed.
    bool conflictShown = false;
    TArgumentType type = atNA;
    merge_views::ui::ArgumentsWindow::setAnswerHook([&](merge_views::ui::ArgumentsWindow &w) {
        ++opened;
        type = w.argumentType();
        const merge::SectionArrays *arguments = merge::WorkingSet(sArguments);
        for (std::size_t i = 0; arguments && i < arguments->Base.size(); ++i)
            conflictShown = conflictShown || arguments->Base[i].vMode == QLatin1String("CC");
        return 0;
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(type, atCallOp);
    EXPECT_TRUE(conflictShown);
    EXPECT_EQ(window->LastPaneDetailOutcome, PaneDetailOutcome::Cancelled);

    // Another task makes it unusable again.
    for (const merge::TChangeByTask &task : merge::mergeState().Progress.ChangeByTask)
        if (task.TaskIdx != window->shownRow()) {
            window->showTask(task.TaskIdx);
            QApplication::processEvents();
            EXPECT_FALSE(button->isEnabled());
            break;
        }
    window->close();
}

TEST_F(MainWindowDetailsTest, AMenuEntryChangedOnBothBranchesIsResolvedInItsWindowAndWritten)
{
    if (!QFileInfo::exists(kMenusFile))
        GTEST_SKIP() << "corpus not found at " << kMenusFile.toStdString();
    // The corpus has no three-way menus case: a menus file of it with one entry's text changed
    // differently on each branch (copies with the version lowered).
    const QString folder = temp(QStringLiteral("menus_window"));
    const QString base = EditedSupportedCopy(kMenusFile, folder + QStringLiteral("/base"));
    // The version-control client names "theirs" first: the source branch.
    const QString theirs
        = EditedSupportedCopy(kMenusFile, folder + QStringLiteral("/theirs"),
                              { { "&amp;Open Application", "&amp;Open From Source" } });
    const QString ours
        = EditedSupportedCopy(kMenusFile, folder + QStringLiteral("/ours"),
                              { { "&amp;Open Application", "&amp;Open From Target" } });
    std::unique_ptr<TForm1> window = openInputs(folder, base, ours, theirs);
    ASSERT_TRUE(window);
    ASSERT_EQ(window->GetActiveSection(), sMenus);
    merge_views::ui::SectionPanes *panes = window->sectionPanes(sMenus);
    ASSERT_NE(panes, nullptr);
    // The menu whose entry both branches changed.
    int row = -1;
    const std::size_t menuRows = merge::mergeState().MergeStore.at(0).Menus.size();
    for (int i = 0; i < int(menuRows) && row < 0; ++i)
        if (const TSectionData *entry = merge_views::ui::StoredMenuSection(i, sMenuProperties))
            for (const TMrgCommon &line : entry->DataBase)
                if (line.vMode == QLatin1String("CC"))
                    row = i;
    ASSERT_GE(row, 0) << "no menu is in conflict";

    // The entry's window: the source branch's text taken, then "Save".
    QString sourceText;
    merge_views::ui::MenuEntryWindow::setAnswerHook([&](merge_views::ui::MenuEntryWindow &w) {
        const merge::SectionArrays *entry = merge::WorkingSet(sMenuProperties);
        for (std::size_t i = 0; entry && i < entry->Base.size(); ++i)
            if (entry->Base[i].vMode == QLatin1String("CC")) {
                sourceText = entry->Left[i].MenuProperty()->PropValue;
                EXPECT_TRUE(w.panes()->clickTakeButton(msResult, int(i), 0));
            }
        QTest::mouseClick(w.saveButton(), Qt::LeftButton);
        return w.result();
    });
    doubleClickLine(*panes, row);
    EXPECT_EQ(sourceText, QStringLiteral("&Open From Source"));
    ASSERT_EQ(window->LastPaneDetailOutcome, PaneDetailOutcome::Resolved);
    EXPECT_EQ(merge::WorkingSet(sMenus)->Result[std::size_t(row)].TakeLine, tlLeft);

    // The ribbon's "Merge" writes the source branch's text.
    QTest::mouseClick(window->MergeSourcesBtn, Qt::LeftButton);
    QFile written(QDir(folder).filePath(QStringLiteral("merged.xml")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << lastMessage().toStdString();
    const QByteArray text = written.readAll();
    EXPECT_TRUE(text.contains("&amp;Open From Source"));
    EXPECT_FALSE(text.contains("Open From Target"));
    EXPECT_FALSE(text.contains("&amp;Open Application"));
}
