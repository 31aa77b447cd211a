// The detail windows opened from the panes, over real sources of the corpus with an edit made on
// each branch: the menus of a project (both branches give one entry another text), the
// components list of a project (both branches give one model of a component another public
// name) and a program (both branches change one argument of a call). A double click on the
// object's line opens its window; a take in the window reaches the merge store and the written
// file, "Save" marks the line, "Cancel" leaves store and file as they were. Each window is
// grabbed beside the test executable (menu_entry_window.png, component_items_window.png,
// arguments_window.png) for a person to look at.
//
// The corpus sources were exported by a newer platform version than the merge accepts; they are
// merged from copies with the version lowered to the newest accepted one.
#include "foundation/app_control.h"
#include "foundation/user_messages.h"
#include "headless_merge_run.h"
#include "merge/forms_merge.h"
#include "merge/manual_resolution.h"
#include "merge/merge_counts.h"
#include "merge/merge_run.h"
#include "merge/merge_store.h"
#include "merge_app/ui/pane_detail_windows.h"
#include "merge_views/ui/arguments_window.h"
#include "merge_views/ui/component_items_window.h"
#include "merge_views/ui/menu_entry_window.h"
#include "merge_views/ui/section_panes.h"
#include "model/project_store.h"
#include "model/repository_loader.h"
#include "model/store.h"
#include "output/merge_run_writer.h"
#include "output/merged_source_writer.h"
#include "platform/ui/virtual_tree.h"
#include "program_merge_run.h"
#include "side_loading.h"
#include "written_output.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPoint>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace merge;
using namespace merge_app::ui;
using namespace merge_views::ui;
using namespace records;

namespace {

// The macro must expand to a string literal, since it is joined to "/projects/" at compile time.
// The closing slash lets the paths below be appended directly. They are built from this constant
// at start-up in the order of definition, so it has to stay above them.
const QString kProjects = QStringLiteral(VELTRANE_CORPUS_DIR "/projects/");
const QString kMenusFile
    = kProjects + QStringLiteral("jayveevilladelrey_test-xpa-merge-4d4bc390/Source/Menus.xml");
const QString kCompsFile
    = kProjects + QStringLiteral("Kowa-magic_CHIZAI_411-b10e18e6/Source/Comps.xml");
const QString kProgramFile
    = kProjects + QStringLiteral("Kowa-magic_CHIZAI_411-b10e18e6/Source/Prg_5.xml");

// A text edit of one input: the one occurrence of from becomes to.
struct InputEdit
{
    // Raw bytes as they stand in the XML file, so an ampersand is written &amp; here.
    // prepareInputs expects exactly one match: none would leave the input unedited, and several
    // would all be replaced.
    QByteArray from;
    QByteArray to;
};

// Both branches give the "Open Application" entry another text.
const InputEdit kMenuSource { "&amp;Open Application", "&amp;Open From Source" };
// The file holds &amp; while a cell of the window shows the parsed text, so the tests look for
// "&Open From Source" in the pane.
const InputEdit kMenuTarget { "&amp;Open Application", "&amp;Open From Target" };
// Both branches rename the "Width" model of the MainControl component.
const InputEdit kCompSource { R"(<PublicName val="Width"/>)",
                              R"(<PublicName val="WidthSource"/>)" };
const InputEdit kCompTarget { R"(<PublicName val="Width"/>)",
                              R"(<PublicName val="WidthTarget"/>)" };
// The call of program 6 passes expression 1 as its first argument: the source branch skips
// that argument, the target branch passes variable 1 instead.
const QByteArray kCallStart = "<TaskID comp=\"-1\" obj=\"6\"/>\n"
                              "                  <Lock val=\"N\"/>\n"
                              "                  <Arguments>\n"
                              "                    <Argument>\n";
// The edit starts at the call's TaskID line so that it matches this one argument and not a like
// pair of Expression and Skip lines elsewhere. Indentation and line ends must agree with the file
// byte for byte, because the file is read without text conversion.
const InputEdit kCallSource { kCallStart
                                  + "                      <Expression val=\"1\"/>\n"
                                    "                      <Skip val=\"N\"/>",
                              kCallStart
                                  + "                      <Expression val=\"1\"/>\n"
                                    "                      <Skip val=\"Y\"/>" };
// This edit leaves the Skip line at "N" and changes the element above it, while the source edit
// keeps Expression and changes Skip. The two touch different elements of one argument, and the
// argument as a whole becomes the conflict.
const InputEdit kCallTarget { kCallStart + "                      <Expression val=\"1\"/>",
                              kCallStart + "                      <Variable val=\"1\"/>" };

// An unreadable file gives an empty array, the same as an empty file. In prepareInputs this shows
// up as zero matches of the edit's text.
QByteArray readFile(const QString &aPath)
{
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the text the model gives for a cell, so it works for rows scrolled out of view too. Row
// and column are positions in the tree.
QString cellText(platform::VirtualTree *aTree, int aRow, int aColumn)
{
    return aTree->treeModel()->data(aTree->indexOfRow(aRow, aColumn)).toString();
}

// Per line of stored arrays: take of the Result and Base lines, resolution and the pointers.
QStringList arraysState(const StoredArrays &aArrays)
{
    // The snapshot covers value, take and resolution. ChangeSide and the lines of the two branches
    // are not in it, so a test that cares about them has to compare them itself.
    QStringList state;
    // Absent arrays give an empty list, which equals the snapshot of arrays that are present but
    // have no lines.
    if (!aArrays.present())
        return state;
    for (std::size_t i = 0; i < aArrays.Result->size(); ++i) {
        const TMrgCommon &r = (*aArrays.Result)[i];
        // Base may be shorter than Result, and so may Pointers below. A missing line is written as
        // -1, so a line that appears or disappears changes the snapshot.
        const TMrgCommon *b = i < aArrays.Base->size() ? &(*aArrays.Base)[i] : nullptr;
        // The value fields of menu properties, component items and arguments are joined into one
        // text, so the same snapshot serves the lists of all three windows.
        state << QStringLiteral("%1: %2 %3 %4|%5 %6 %7")
                     .arg(i)
                     .arg(r.MenuProperty()->PropValue + r.CompItem()->PublicName
                          + r.Argument()->Variable + r.Argument()->Skip
                          + QString::number(r.Argument()->Expression))
                     .arg(int(r.TakeLine))
                     .arg(r.ResolvedConflict)
                     .arg(b ? int(b->TakeLine) : -1)
                     .arg(b ? b->ResolvedConflict : false)
                     .arg(i < aArrays.Pointers->size() ? int((*aArrays.Pointers)[i].TakeLine) : -1);
    }
    return state;
}

// The first line of stored arrays that both branches changed; -1 for none.
int firstConflict(const StoredArrays &aArrays)
{
    // Absent arrays and arrays without a conflict both answer -1, so callers can test for a line
    // of 0 or more without asking first whether the arrays exist.
    if (!aArrays.present())
        return -1;
    // The search goes by the ChangeSide of the Base lines and does not look at ResolvedConflict.
    for (std::size_t i = 0; i < aArrays.Base->size(); ++i)
        if ((*aArrays.Base)[i].ChangeSide == csBoth)
            return int(i);
    return -1;
}

// A written program without the time of its writing.
QByteArray withoutWriteTime(QByteArray aText)
{
    // Cuts the first LastModified element up to and including its "/>", which is what the + 2 is
    // for. With the element at 100 and its "/>" at 140, 42 bytes go, from 100 to 141. Without
    // this, two writes of the same merge could differ by their time alone.
    const int start = aText.indexOf("<LastModified ");
    if (start >= 0)
        aText.remove(start, aText.indexOf("/>", start) + 2 - start);
    return aText;
}

// Takes a line as a user does, by a left click in the buttons tree beside the pane aTree. Column 0
// takes the source branch, which the tests check as tlLeft; column 2 is the other take they use.
void clickTake(merge_views::ui::SectionPanes *aPanes, TMrgSide aTree, int aRow, int aColumn)
{
    platform::VirtualTree *buttons = aPanes->buttonsTree(aTree);
    // Pending layout and show events are handled first, because the cell's rectangle is read from
    // the laid-out tree. A line below the visible area is then scrolled into view so that its
    // rectangle can be clicked.
    QApplication::processEvents();
    buttons->scrollTo(buttons->indexOfRow(aRow, aColumn));
    const QRect cell = buttons->visualRect(buttons->indexOfRow(aRow, aColumn));
    // A failed ASSERT leaves only this helper, not the calling test or hook. The test runs on with
    // the failure recorded and without the click.
    ASSERT_TRUE(cell.isValid()) << "no button cell at row " << aRow;
    // visualRect is given in viewport coordinates, so the click goes to the viewport and not to
    // the tree widget itself.
    QTest::mouseClick(buttons->viewport(), Qt::LeftButton, {}, cell.center());
}

// Events are processed first so that a click made just before is already drawn. A failed save is
// recorded without stopping the test.
void grab(QWidget &aWindow, const char *aFile)
{
    QApplication::processEvents();
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(aFile);
    EXPECT_TRUE(aWindow.grab().save(file)) << aFile;
}

// Each test merges inputs into the global merge state, finds the conflict there and calls
// OpenLineDetails. A hook set beforehand then drives the open window with clicks and notes what it
// shows. Expectations are mostly checked after the window has closed, on the store, the working
// arrays and the written file.
class PaneDetailWindowsCorpusTest : public HeadlessMergeRunTest
{
protected:
    void SetUp() override
    {
        HeadlessMergeRunTest::SetUp();
        // The bundle holds plain pointers to members of this fixture, so the windows must outlive
        // every call that is given it.
        windows.Arguments = &arguments;
        windows.Menus = &menus;
        windows.Components = &components;
        windows.Screens = &screens;
        windows.ShowMessage = [this](const QString &aText) { messages << aText; };
    }

    void TearDown() override
    {
        // The hooks are static and outlive a test, while the lambdas in them refer to the test's
        // local variables. Left in place, a later opening would call into variables that no longer
        // exist.
        ArgumentsWindow::setAnswerHook({});
        MenuEntryWindow::setAnswerHook({});
        ComponentItemsWindow::setAnswerHook({});
        HeadlessMergeRunTest::TearDown();
    }

    // The three inputs of a merge: the corpus file as the ancestor, a branch copy with each edit.
    bool prepareInputs(const QString &aFile, const InputEdit &aSource, const InputEdit &aTarget,
                       QString (&aCopies)[3])
    {
        // Tested before any state is touched. The tests turn this false into a skip, so a machine
        // without the corpus reports no failure.
        if (!QFileInfo::exists(aFile))
            return false;
        // A test may merge several times, so each merge starts from reset state and carries over
        // no takes from the one before.
        ResetAllState();
        foundation::InitUserMessages();
        model::projectStore().Comp_Data.resize(303);
        // Index 0 is the source branch, 1 the target branch and 2 the ancestor, which has no edit.
        // The slot and side arrays of the callers follow the same order and must be changed
        // together with this one.
        const InputEdit *edits[3] = { &aSource, &aTarget, nullptr };
        for (int i = 0; i < 3; ++i) {
            // The counter makes each folder new, also across merges of one test. The first merge
            // uses in0_1, in1_2 and in2_3; a write after it takes merged4.xml, and the next merge
            // starts at in0_5.
            const QString folder = dir.filePath(QStringLiteral("in%1_%2").arg(i).arg(++runs));
            QDir().mkpath(folder);
            aCopies[i] = side_loading::CopyWithSupportedVersion(aFile, folder);
            EXPECT_FALSE(aCopies[i].isEmpty());
            if (!edits[i])
                continue;
            QByteArray text = readFile(aCopies[i]);
            // Guards the test's own premise: if the corpus text has changed, the failure is
            // reported here and not later as a missing conflict.
            EXPECT_EQ(text.count(edits[i]->from), 1) << edits[i]->from.toStdString();
            text.replace(edits[i]->from, edits[i]->to);
            // The file object goes out of scope at the end of each pass, which flushes and closes
            // the copy before a caller loads it.
            QFile out(aCopies[i]);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(text);
        }
        // HasFailure counts every failure of the running test so far, not just those above. A
        // caller may then reach its skip, but the recorded failure still decides the test's
        // result.
        return !::testing::Test::HasFailure();
    }

    // Merges a repository file with the edits, as the start-up reads the inputs, and shows the
    // repository's section as the main window does.
    bool mergeRepository(TRepository aKind, TSection aSection, const QString &aFile,
                         const InputEdit &aSource, const InputEdit &aTarget)
    {
        QString copies[3];
        if (!prepareInputs(aFile, aSource, aTarget, copies))
            return false;
        // The three arrays run in parallel: copy 0 goes to the left slot as Source, copy 1 to the
        // right slot as Target and copy 2 to the base slot as Ancestor.
        const int sideSlots[3] = { LeftProjectSlot, RightProjectSlot, BaseProjectSlot };
        const model::SourceSide sides[3]
            = { model::SourceSide::Source, model::SourceSide::Target, model::SourceSide::Ancestor };
        for (int i = 0; i < 3; ++i) {
            // The three loads share the global tables. Each input therefore starts from fresh
            // tables and is stored to its side before the next one is read.
            model::InitGlobalTables();
            EXPECT_TRUE(model::LoadRepository(aKind, sideSlots[i], copies[i], sides[i]).loaded());
            model::StoreParsedSourcesToSide(QFileInfo(copies[i]).completeBaseName(), QString(),
                                            sideSlots[i]);
        }
        // All kinds are cleared before one is set, because write() later passes these flags on to
        // complete the write request.
        mergeState().Run.Loaded = TInputKindFlags {};
        if (aKind == rpMenus)
            mergeState().Run.Loaded.MenusFileLoaded = true;
        else
            mergeState().Run.Loaded.ComponentsFileLoaded = true;
        RunMerge(context, aKind, false);
        if (mergeState().MergeStore.empty())
            return false;
        // The windows and the tests also read the section's working arrays, which are filled here
        // from store entry 0. Mind the order of the arguments: the pointers come before the
        // Result, and the Base is last.
        TSectionData &stored = mergeState().MergeStore[0].Sections.at(aSection);
        StoreSectionWorkingArrays(aSection, stored.DataLeft, stored.DataRight,
                                  stored.DataResultPointers, stored.DataResult, stored.DataBase);
        return true;
    }

    // Unlike mergeRepository, this goes through the start-up run with its screens and fills no
    // working arrays itself. The test on the logic therefore checks whether a working set exists
    // before reading it.
    bool mergeProgram()
    {
        QString copies[3];
        if (!prepareInputs(kProgramFile, kCallSource, kCallTarget, copies))
            return false;
        const int sideSlots[3] = { LeftProjectSlot, RightProjectSlot, BaseProjectSlot };
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(side_loading::LoadProgramFileIntoSlot(copies[i], sideSlots[i]).ok);
        mergeState().Run.Loaded = TInputKindFlags {};
        mergeState().Run.Loaded.ProgramFileLoaded = true;
        SetUpProgramTaskMerge(context, paneScreens, progressScreens);
        // The start-up run takes its answer from this screen object, so the answer has to be set
        // before RunMergeOnStart is called.
        runScreens.mergeResultsAnswer = MergeResults::ResolveConflicts;
        RunMergeOnStart(context);
        return !mergeState().MergeStore.empty();
    }

    // Writes the merge as it stands and returns the file's bytes. Writing can change the merge
    // state, so tests that compare an untouched write with a later one mostly merge again in
    // between.
    QByteArray write()
    {
        output::TMergedWriteRequest request = output::DefaultMergedWriteRequest(mergeState());
        request.OutputFile = dir.filePath(QStringLiteral("merged%1.xml").arg(++runs));
        EXPECT_TRUE(
            output::SaveMergedXMLToFile(CompleteRunWriteRequest(request, mergeState().Run.Loaded)));
        return readFile(request.OutputFile);
    }

    // The menu row and property line of the first menu-entry property conflict.
    static std::optional<std::pair<int, int>> firstListConflict(TSection aSection)
    {
        // Menus and components are both kept in store entry 0, and at() throws when the store is
        // empty. Any section other than sMenuProperties is searched as a component list.
        const TMrgFullData &entry = mergeState().MergeStore.at(0);
        const std::vector<TSectionArr> &list
            = aSection == sMenuProperties ? entry.Menus : entry.Comps;
        for (int row = 0; row < int(list.size()); ++row) {
            TSectionData *stored = aSection == sMenuProperties
                ? StoredMenuSection(row, aSection)
                : StoredComponentSection(row, aSection);
            // The row found is also the line number in sMenus or sCRR, which is why the tests can
            // pass it straight to OpenLineDetails.
            if (const int line = firstConflict(StoredArraysOf(stored)); line >= 0)
                return std::make_pair(row, line);
        }
        return std::nullopt;
    }

    // The task row, owning section and line of the first argument list with a conflict.
    struct ArgumentConflict
    {
        // row is an index into the merge store, line a line of the owning section, and argument a
        // position in that line's argument list. The starting values mean that nothing is set.
        int row = -1;
        TSection owner = sNA;
        int line = -1;
        int argument = -1;
    };
    static std::optional<ArgumentConflict> firstArgumentConflict()
    {
        const std::vector<TMrgFullData> &store = mergeState().MergeStore;
        for (int row = 0; row < int(store.size()); ++row)
            for (TSection owner : { sLogic, sEvents }) {
                // A row without this section gives a null pointer and is passed over. Within a row
                // the logic is searched before the events, so a conflict in the logic wins.
                const TSectionData *section = StoredRowSection(row, owner);
                if (!section)
                    continue;
                // There is one argument list for each line of the owning section, so the index
                // here is the line to open later.
                for (int line = 0; line < int(section->Arguments.size()); ++line) {
                    const int argument
                        = firstConflict(StoredArraysOf(StoredArgumentList(row, owner, line)));
                    if (argument >= 0)
                        return ArgumentConflict { row, owner, line, argument };
                }
            }
        return std::nullopt;
    }

    ArgumentsWindow arguments;
    MenuEntryWindow menus;
    ComponentItemsWindow components;
    PaneDetailWindows windows;
    HeadlessResolutionScreens screens;
    QStringList messages;
    // Holds the edited copies and the written files, and is deleted with the fixture. The grabbed
    // pictures go beside the executable and stay.
    QTemporaryDir dir;
    int runs = 0;
};

TEST_F(PaneDetailWindowsCorpusTest, AMenuEntryTakeReachesStoreAndFileAndSaveMarksTheRow)
{
    if (!mergeRepository(rpMenus, sMenus, kMenusFile, kMenuSource, kMenuTarget))
        GTEST_SKIP() << "corpus not found at " << kProjects.toStdString();
    const std::optional<std::pair<int, int>> conflict = firstListConflict(sMenuProperties);
    ASSERT_TRUE(conflict) << "the two texts of one entry are no conflict";
    const auto [row, line] = *conflict;
    // Written before any take, as the text to compare with. The merge is then run again so that
    // the window works on fresh state; the row and line found above still hold because the inputs
    // are the same.
    const QByteArray untouched = write();
    ASSERT_TRUE(mergeRepository(rpMenus, sMenus, kMenusFile, kMenuSource, kMenuTarget));

    QString labelBefore;
    QString leftValue;
    bool resultPaneShown = false;
    MenuEntryWindow::setAnswerHook([&](MenuEntryWindow &w) {
        labelBefore = w.conflictsLabel()->isVisible() ? w.conflictsLabel()->text() : QString();
        leftValue = cellText(w.panes()->paneTree(msLeft), line, 1);
        // The conflicting line must exist in the Result pane, or the take below has no button to
        // click.
        resultPaneShown = w.panes()->paneTree(msResult)->lineCount() > line;
        clickTake(w.panes(), msResult, line, 0);
        grab(w, "menu_entry_window.png");
        QTest::mouseClick(w.saveButton(), Qt::LeftButton);
        // The hooks return 0 after "Save" and after "Cancel" alike, yet the outcomes differ: the
        // clicked button decides.
        return 0;
    });
    EXPECT_EQ(OpenLineDetails(sMenus, 0, row, windows), PaneDetailOutcome::Resolved);
    EXPECT_EQ(labelBefore, QStringLiteral("Conflicts: 1"));
    EXPECT_TRUE(resultPaneShown);
    EXPECT_EQ(leftValue, QStringLiteral("&Open From Source"));
    const StoredArrays stored = StoredArraysOf(StoredMenuSection(row, sMenuProperties));
    // A take leaves its mark in two places: the chosen side on the Result line and the resolved
    // flag on the Base line.
    EXPECT_EQ((*stored.Result)[std::size_t(line)].TakeLine, tlLeft);
    EXPECT_TRUE((*stored.Base)[std::size_t(line)].ResolvedConflict);
    // The menu's line is marked taken from the source branch.
    const SectionArrays *menuLines = WorkingSet(sMenus);
    EXPECT_EQ(menuLines->Result[std::size_t(row)].TakeLine, tlLeft);
    EXPECT_EQ(menuLines->Result[std::size_t(row)].ChangeSide, csLeft);
    EXPECT_EQ(mergeState().MergeStore[0].Sections[sMenus].DataBase[std::size_t(row)].TakeLine,
              tlLeft);

    const QByteArray taken = write();
    EXPECT_TRUE(taken.contains("Open From Source"));
    EXPECT_FALSE(taken.contains("Open From Target"));
    EXPECT_NE(taken, untouched);
}

TEST_F(PaneDetailWindowsCorpusTest, CancellingTheMenuEntryWindowLeavesStoreAndFileAsBefore)
{
    if (!mergeRepository(rpMenus, sMenus, kMenusFile, kMenuSource, kMenuTarget))
        GTEST_SKIP() << "corpus not found at " << kProjects.toStdString();
    const QByteArray untouched = write();
    ASSERT_TRUE(mergeRepository(rpMenus, sMenus, kMenusFile, kMenuSource, kMenuTarget));
    const std::optional<std::pair<int, int>> conflict = firstListConflict(sMenuProperties);
    ASSERT_TRUE(conflict);
    const auto [row, line] = *conflict;
    // The stored section is looked up anew on each call, so the same lambda gives the state
    // before, during and after the window.
    const auto state = [row = row] {
        return arraysState(StoredArraysOf(StoredMenuSection(row, sMenuProperties)));
    };
    const QStringList before = state();
    // A copy and not a reference, since the window could change the line in place.
    const TMrgCommon menuLineBefore = WorkingSet(sMenus)->Result[std::size_t(row)];

    QStringList duringTakes;
    MenuEntryWindow::setAnswerHook([&](MenuEntryWindow &w) {
        // Two different takes in a row, so "Cancel" has to go back to the state at opening and not
        // just undo the last step.
        clickTake(w.panes(), msResult, line, 2);
        clickTake(w.panes(), msResult, line, 0);
        // Read while the window is still open. It shows that takes go to the store at once, and so
        // that the equality after "Cancel" comes from a real restore.
        duringTakes = state();
        QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
        return 0;
    });
    EXPECT_EQ(OpenLineDetails(sMenus, 0, row, windows), PaneDetailOutcome::Cancelled);
    EXPECT_NE(duringTakes, before) << "the takes did not reach the store";
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(IsMergeChangedByUser());
    EXPECT_EQ(WorkingSet(sMenus)->Result[std::size_t(row)].TakeLine, menuLineBefore.TakeLine);
    EXPECT_EQ(WorkingSet(sMenus)->Result[std::size_t(row)].ChangeSide, menuLineBefore.ChangeSide);
    // The window's working lines are those of the store again.
    EXPECT_EQ(
        arraysState({ &WorkingSet(sMenuProperties)->Left, &WorkingSet(sMenuProperties)->Right,
                      &WorkingSet(sMenuProperties)->Base, &WorkingSet(sMenuProperties)->Result,
                      &WorkingSet(sMenuProperties)->Pointers }),
        before);
    EXPECT_EQ(write(), untouched);
}

TEST_F(PaneDetailWindowsCorpusTest, SavingWithAConflictLeftOrOnARowWithoutEntryChangesNothing)
{
    if (!mergeRepository(rpMenus, sMenus, kMenusFile, kMenuSource, kMenuTarget))
        GTEST_SKIP() << "corpus not found at " << kProjects.toStdString();
    const std::optional<std::pair<int, int>> conflict = firstListConflict(sMenuProperties);
    ASSERT_TRUE(conflict);
    const int row = conflict->first;
    const TMrgCommon before = WorkingSet(sMenus)->Result[std::size_t(row)];
    int shown = 0;
    MenuEntryWindow::setAnswerHook([&](MenuEntryWindow &w) {
        ++shown;
        // "Save" is clicked without a take. The conflict is still there, so the outcome is Open
        // and the menu's line keeps its marks.
        QTest::mouseClick(w.saveButton(), Qt::LeftButton);
        return 0;
    });
    EXPECT_EQ(OpenLineDetails(sMenus, 0, row, windows), PaneDetailOutcome::Open);
    EXPECT_EQ(WorkingSet(sMenus)->Result[std::size_t(row)].TakeLine, before.TakeLine);
    EXPECT_EQ(WorkingSet(sMenus)->Result[std::size_t(row)].ChangeSide, before.ChangeSide);
    // A row beyond the menus has an entry on no side: nothing opens.
    const int beyond = int(WorkingSet(sMenus)->Base.size()) + 3;
    EXPECT_EQ(OpenLineDetails(sMenus, 0, beyond, windows), PaneDetailOutcome::Nothing);
    // Still 1 after the second call, which shows that no window was opened for the row beyond the
    // end.
    EXPECT_EQ(shown, 1);
}

TEST_F(PaneDetailWindowsCorpusTest, ADoubleClickInTheMenuEntryWindowOpensTheEntrysArguments)
{
    if (!mergeRepository(rpMenus, sMenus, kMenusFile, kMenuSource, kMenuTarget))
        GTEST_SKIP() << "corpus not found at " << kProjects.toStdString();
    const std::optional<std::pair<int, int>> conflict = firstListConflict(sMenuProperties);
    ASSERT_TRUE(conflict);
    const int row = conflict->first;
    std::vector<std::pair<int, int>> opened;
    // This hook runs inside the other one, while the menu entry window is open. It notes which
    // owner the arguments were opened for.
    ArgumentsWindow::setAnswerHook([&](ArgumentsWindow &a) {
        opened.emplace_back(int(a.GetArgumentSection()), a.GetArgumentOperIdx());
        return 0;
    });
    MenuEntryWindow::setAnswerHook([&](MenuEntryWindow &w) {
        // On the third row of the ancestor's pane, and on the empty area below the rows.
        platform::VirtualTree *base = w.panes()->paneTree(msBase);
        const QRect third = base->visualRect(base->indexOfRow(2, 0));
        EXPECT_TRUE(third.isValid());
        QTest::mouseDClick(base->viewport(), Qt::LeftButton, {}, third.center());
        // The point lies 3 pixels above the lower edge of the viewport. It counts as empty area as
        // long as the rows do not fill the pane.
        QTest::mouseDClick(w.panes()->paneTree(msRight)->viewport(), Qt::LeftButton, {},
                           QPoint(5, w.panes()->paneTree(msRight)->viewport()->height() - 3));
        QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
        return 0;
    });
    EXPECT_EQ(OpenLineDetails(sMenus, 0, row, windows), PaneDetailOutcome::Cancelled);
    // Two equal pairs, one for each double click: the place clicked makes no difference, since the
    // arguments belong to the menu entry as a whole.
    const std::vector<std::pair<int, int>> expected(2, { int(sMenus), row });
    EXPECT_EQ(opened, expected);
}

TEST_F(PaneDetailWindowsCorpusTest, AComponentItemTakeReachesStoreAndFileAndCancelRestores)
{
    if (!mergeRepository(rpCRR, sCRR, kCompsFile, kCompSource, kCompTarget))
        GTEST_SKIP() << "corpus not found at " << kProjects.toStdString();
    const std::optional<std::pair<int, int>> conflict = firstListConflict(sCompItems);
    ASSERT_TRUE(conflict) << "the two names of one model are no conflict";
    const auto [row, line] = *conflict;
    const QByteArray untouched = write();

    // Cancel after two takes: store and file as before.
    ASSERT_TRUE(mergeRepository(rpCRR, sCRR, kCompsFile, kCompSource, kCompTarget));
    const auto state = [row = row] {
        return arraysState(StoredArraysOf(StoredComponentSection(row, sCompItems)));
    };
    const QStringList before = state();
    QStringList duringTakes;
    QString label;
    bool headerBold = false;
    QString headerText;
    ComponentItemsWindow::setAnswerHook([&](ComponentItemsWindow &w) {
        label = w.conflictsLabel()->isVisible() ? w.conflictsLabel()->text() : QString();
        // The first line is the heading of a category: bold, its category in column 0.
        platform::VirtualTree *result = w.panes()->paneTree(msResult);
        // Row 0 is a heading and not an item, so the conflict's line number counts headings as
        // well.
        headerText = cellText(result, 0, 0);
        headerBold = result->treeModel()
                         ->data(result->indexOfRow(0, 0), Qt::FontRole)
                         .value<QFont>()
                         .bold();
        clickTake(w.panes(), msResult, line, 2);
        duringTakes = state();
        QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
        return 0;
    });
    EXPECT_EQ(OpenLineDetails(sCRR, 0, row, windows), PaneDetailOutcome::Cancelled);
    EXPECT_EQ(label, QStringLiteral("Conflicts: 1"));
    EXPECT_TRUE(headerBold);
    EXPECT_FALSE(headerText.trimmed().isEmpty());
    EXPECT_NE(duringTakes, before);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(write(), untouched);

    // The source branch's name taken and saved.
    ComponentItemsWindow::setAnswerHook([&](ComponentItemsWindow &w) {
        // Opened on the same merge that was cancelled above, so this also shows that a restored
        // list can be taken from again.
        clickTake(w.panes(), msResult, line, 0);
        grab(w, "component_items_window.png");
        QTest::mouseClick(w.saveButton(), Qt::LeftButton);
        return 0;
    });
    EXPECT_EQ(OpenLineDetails(sCRR, 0, row, windows), PaneDetailOutcome::Resolved);
    EXPECT_EQ(WorkingSet(sCRR)->Result[std::size_t(row)].TakeLine, tlLeft);
    const QByteArray taken = write();
    EXPECT_TRUE(taken.contains(R"(<PublicName val="WidthSource"/>)"));
    EXPECT_FALSE(taken.contains("WidthTarget"));
    // The unresolved merge does not contain the source name, so its presence in the later file
    // comes from the take.
    EXPECT_FALSE(untouched.contains("WidthSource"));
}

TEST_F(PaneDetailWindowsCorpusTest, ACallsArgumentsOpenFromTheLogicAndTheirTakeIsKeptOrCancelled)
{
    if (!mergeProgram())
        GTEST_SKIP() << "corpus not found at " << kProjects.toStdString();
    // The same merge written without the window (each write follows its own merge: a write
    // moves the program's next item number on).
    const QByteArray untouched = write();
    ASSERT_TRUE(mergeProgram());
    // Takes in the arguments window need this switch off. It is set here explicitly because the
    // next test turns it on and shows the window without takes.
    foundation::AppCtrl().MergeConfig.DisableMergingArguments = false;
    const std::optional<ArgumentConflict> conflict = firstArgumentConflict();
    ASSERT_TRUE(conflict) << "the call's changed argument is no conflict";
    const auto state = [c = *conflict] {
        return arraysState(StoredArraysOf(StoredArgumentList(c.row, c.owner, c.line)));
    };
    const QStringList before = state();
    const SectionArrays *owners = WorkingSet(conflict->owner);
    // The owner's working set may be missing or shorter than the line, so its marks are compared
    // at the end only when the line could be read here.
    const bool ownerLineKnown = owners && conflict->line < int(owners->Result.size());
    const TMrgCommon ownerBefore
        = ownerLineKnown ? owners->Result[std::size_t(conflict->line)] : TMrgCommon {};

    // Cancel after a take: the argument list is as before.
    QStringList duringTakes;
    QString rightVariable, rightDescription, label;
    // Starts at a value the test does not expect, so a hook that never ran fails the check below.
    TArgumentType type = atNA;
    ArgumentsWindow::setAnswerHook([&](ArgumentsWindow &w) {
        type = w.argumentType();
        label = w.conflictsLabel()->text();
        // The target branch passes variable 1: its letters and name are shown.
        rightVariable = cellText(w.panes()->paneTree(msRight), conflict->argument, 1);
        rightDescription = cellText(w.panes()->paneTree(msRight), conflict->argument, 3);
        clickTake(w.panes(), msResult, conflict->argument, 2);
        duringTakes = state();
        QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
        return 0;
    });
    EXPECT_EQ(OpenLineDetails(conflict->owner, conflict->row, conflict->line, windows),
              PaneDetailOutcome::Cancelled);
    EXPECT_EQ(type, atCallOp);
    EXPECT_EQ(label, QStringLiteral("Conflicts: 1"));
    EXPECT_FALSE(rightVariable.trimmed().isEmpty());
    EXPECT_FALSE(rightDescription.trimmed().isEmpty());
    EXPECT_NE(duringTakes, before);
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(IsMergeChangedByUser());
    EXPECT_EQ(withoutWriteTime(write()), withoutWriteTime(untouched));

    // Saved with the source branch's argument taken: the list keeps the take; a logic line
    // itself is not changed by it.
    // The panes as the ribbon's layout places them: the source branch, the Result and the
    // target branch side by side, with both buttons.
    std::vector<TMrgSide> shownOrder;
    // Both flags start opposite to what is expected, so they pass only when the hook has really
    // set them.
    bool baseShown = true, bothButtons = false;
    ArgumentsWindow::setAnswerHook([&](ArgumentsWindow &w) {
        // Positions are mapped to the window because each panel's own x is relative to its parent.
        // Sorting the pairs by x gives the order from left to right: x values of 0 for msLeft, 600
        // for msRight and 300 for msResult give msLeft, msResult, msRight.
        std::vector<std::pair<int, TMrgSide>> placed;
        for (TMrgSide side : { msLeft, msBase, msRight, msResult })
            if (w.panes()->panel(side)->isVisible())
                placed.emplace_back(w.panes()->panel(side)->mapTo(&w, QPoint(0, 0)).x(), side);
        std::sort(placed.begin(), placed.end());
        for (const auto &p : placed)
            shownOrder.push_back(p.second);
        baseShown = w.panes()->panel(msBase)->isVisible();
        bothButtons = w.saveButton()->isVisible() && w.cancelButton()->isVisible();
        clickTake(w.panes(), msResult, conflict->argument, 0);
        grab(w, "arguments_window.png");
        QTest::mouseClick(w.saveButton(), Qt::LeftButton);
        return 0;
    });
    EXPECT_EQ(OpenLineDetails(conflict->owner, conflict->row, conflict->line, windows),
              PaneDetailOutcome::Resolved);
    EXPECT_EQ(shownOrder, (std::vector<TMrgSide> { msLeft, msResult, msRight }));
    EXPECT_FALSE(baseShown);
    EXPECT_TRUE(bothButtons);
    const StoredArrays stored
        = StoredArraysOf(StoredArgumentList(conflict->row, conflict->owner, conflict->line));
    ASSERT_TRUE(stored.present());
    EXPECT_EQ((*stored.Result)[std::size_t(conflict->argument)].TakeLine, tlLeft);
    // "Y" exists in the source branch alone; the ancestor and the target branch have "N". The
    // check proves that the argument's content was taken along with the mark.
    EXPECT_EQ((*stored.Result)[std::size_t(conflict->argument)].Argument()->Skip,
              QStringLiteral("Y"));
    // The pointer was fetched before the window opened, but it reads the working lines as they are
    // now. Events are left out, as the unchanged marks are expected of logic lines.
    if (conflict->owner == sLogic && ownerLineKnown) {
        EXPECT_EQ(owners->Result[std::size_t(conflict->line)].TakeLine, ownerBefore.TakeLine);
        EXPECT_EQ(owners->Result[std::size_t(conflict->line)].ChangeSide, ownerBefore.ChangeSide);
    }
}

TEST_F(PaneDetailWindowsCorpusTest, WithoutArgumentMergingTheWindowShowsTheChangesOnly)
{
    if (!mergeProgram())
        GTEST_SKIP() << "corpus not found at " << kProjects.toStdString();
    // Set after the merge and before the window opens, so the conflict is still found in the store
    // and only the window behaves differently.
    foundation::AppCtrl().MergeConfig.DisableMergingArguments = true;
    const std::optional<ArgumentConflict> conflict = firstArgumentConflict();
    ASSERT_TRUE(conflict);
    // Each flag starts at the opposite of its expected value, so a window that never opened cannot
    // pass.
    bool resultShown = true, saveShown = true, buttonsShown = true;
    bool branchesShown = false, baseShown = true;
    QString cancelText, label;
    QString labelStyle;
    ArgumentsWindow::setAnswerHook([&](ArgumentsWindow &w) {
        resultShown = w.panes()->paneTree(msResult)->isVisible();
        // The split layout: the two branches side by side, the ancestor out of sight.
        branchesShown
            = w.panes()->paneTree(msLeft)->isVisible() && w.panes()->paneTree(msRight)->isVisible();
        baseShown = w.panes()->paneTree(msBase)->isVisible();
        grab(w, "arguments_window_changes_only.png");
        // The buttons beside the left pane are hidden too, so this layout offers no take from a
        // branch.
        buttonsShown = w.panes()->buttonsTree(msLeft)->isVisible();
        saveShown = w.saveButton()->isVisible();
        cancelText = w.cancelButton()->text();
        label = w.conflictsLabel()->isVisible() ? w.conflictsLabel()->text() : QString();
        labelStyle = w.conflictsLabel()->styleSheet();
        // Even an answer of "Save" ends as a cancel.
        return ArgumentsSaved;
    });
    EXPECT_EQ(OpenLineDetails(conflict->owner, conflict->row, conflict->line, windows),
              PaneDetailOutcome::Cancelled);
    EXPECT_FALSE(resultShown);
    EXPECT_TRUE(branchesShown);
    EXPECT_FALSE(baseShown);
    EXPECT_FALSE(buttonsShown);
    EXPECT_FALSE(saveShown);
    EXPECT_EQ(cancelText, QStringLiteral("Close"));
    EXPECT_EQ(label, QStringLiteral("Arguments are not mergeable, this view shows changes only."));
    EXPECT_TRUE(labelStyle.contains(QStringLiteral("black"))) << labelStyle.toStdString();
}

} // namespace
