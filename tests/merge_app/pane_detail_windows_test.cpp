// Which window a double click on a pane line opens, and what its answer does to the line: the
// arguments of an event or a logic operation (an event line saved with its argument conflicts
// taken is marked taken from the source branch; a logic line is not), the arguments button
// against a double click where the source branch's line has no arguments, the form handed to the
// opener the main window gives, an XML data source refused with its message.
#include "foundation/app_control.h"
#include "foundation/user_messages.h"
#include "fresh_state.h"
#include "merge/manual_resolution.h"
#include "merge/merge_store.h"
#include "merge_app/ui/pane_detail_windows.h"
#include "merge_views/ui/arguments_window.h"
#include "merge_views/ui/data_source_details_window.h"
#include "merge_views/ui/menu_entry_window.h"
#include "merge_views/ui/section_panes.h"
#include "platform/ui/virtual_tree.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace merge_app::ui;
using namespace merge_views::ui;
using namespace records;

namespace {

// The rows are taken by value and moved in, so a braced list of lines can be passed straight to an
// assignment such as owner.DataLeft = linesOf({ ... }).
MrgLines linesOf(std::vector<TMrgCommon> aRows)
{
    MrgLines lines;
    lines.rows() = std::move(aRows);
    return lines;
}

// Each argument built here has ID 1, so the lines of the branches stand for the same argument and
// differ in name, side and mode. aMode goes unchanged into vMode, where "CC" is the mode of a
// conflict.
TMrgCommon argumentLine(const char *aName, TChangeSide aSide, const char *aMode)
{
    TMrgCommon l;
    l.ArgumentType = atUserEvent;
    l.Argument().edit().ID = 1;
    l.Argument().edit().Name = QString::fromLatin1(aName);
    l.ChangeSide = aSide;
    l.vMode = QString::fromLatin1(aMode);
    return l;
}

// SetUp connects the windows, the screens and the message sink, but leaves Menus and OpenForm
// unset. A test that needs one of those two supplies it itself, and the form test also checks the
// outcome while OpenForm is unset.
class PaneDetailWindowsTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        foundation::InitUserMessages();
        // This switch sits in the application-wide configuration, so the fixture states the value
        // that the argument tests depend on.
        foundation::AppCtrl().MergeConfig.DisableMergingArguments = false;
        windows.Arguments = &arguments;
        windows.DataSources = &dataSources;
        windows.Screens = &screens;
        // Messages are collected instead of shown, which lets a test compare the exact list of
        // texts.
        windows.ShowMessage = [this](const QString &aText) { messages << aText; };
    }

    void TearDown() override
    {
        // The hooks are static, and the lambdas set by the tests capture locals by reference. Left
        // in place, a hook would be called in a later test with references to variables that no
        // longer exist.
        ArgumentsWindow::setAnswerHook({});
        DataSourceDetailsWindow::setAnswerHook({});
        FreshStateTest::TearDown();
    }

    // Task row 1 of the store with two lines of aOwner; line 1 owns an argument list whose one
    // argument both branches changed (the source branch's list empty with aNoSourceArguments).
    static void storeOwnerWithArguments(TSection aOwner, bool aNoSourceArguments = false)
    {
        std::vector<TMrgFullData> &store = merge::mergeState().MergeStore;
        // Task rows index the store directly: the tests pass 1, so two entries are needed and
        // entry 0 stays at its defaults.
        store.resize(2);
        // Sections is indexed by the TSection value, so it must have its full length before aOwner
        // picks an element.
        store[1].Sections.resize(SectionListLength);
        TSectionData &owner = store[1].Sections[aOwner];
        // The sides and the pointers below get two rows each, because one line index addresses the
        // same line in all of these arrays.
        owner.DataLeft = linesOf({ TMrgCommon {}, TMrgCommon {} });
        owner.DataRight = linesOf({ TMrgCommon {}, TMrgCommon {} });
        owner.DataBase = linesOf({ TMrgCommon {}, TMrgCommon {} });
        owner.DataResult = linesOf({ TMrgCommon {}, TMrgCommon {} });
        owner.DataResultPointers.rows().resize(2);
        // Arguments runs parallel to the lines. Entry 0 stays empty, which gives the tests a line
        // without arguments, and entry 1 receives the list.
        owner.Arguments.resize(2);
        TMrgArgumentLine &list = owner.Arguments[1];
        if (!aNoSourceArguments)
            list.DataLeft = linesOf({ argumentLine("Source", csNone, "CC") });
        list.DataRight = linesOf({ argumentLine("Target", csNone, "CC") });
        list.DataBase = linesOf({ argumentLine("Ancestor", csBoth, "CC") });
        // The result starts out as the ancestor's argument, so finding "Source" there later proves
        // that the source branch's argument was taken.
        list.DataResult = linesOf({ argumentLine("Ancestor", csBoth, "CC") });
        list.DataResultPointers.rows().resize(1);
        // This comes last, once the section's arrays are filled. The tests then read the lines
        // back through merge::WorkingSet(aOwner).
        merge::StoreSectionWorkingArrays(aOwner, owner.DataLeft, owner.DataRight,
                                         owner.DataResultPointers, owner.DataResult,
                                         owner.DataBase);
    }

    // ASSERT_TRUE needs a function that returns void, and its failure leaves this helper but not
    // the caller, which carries on with its next statement.
    static void clickTake(merge_views::ui::SectionPanes *aPanes, TMrgSide aTree, int aRow,
                          int aColumn)
    {
        platform::VirtualTree *buttons = aPanes->buttonsTree(aTree);
        // Pending show and layout events have to run first, otherwise the cell may not have a
        // valid rectangle yet.
        QApplication::processEvents();
        const QRect cell = buttons->visualRect(buttons->indexOfRow(aRow, aColumn));
        ASSERT_TRUE(cell.isValid())
            << buttons->lineCount() << " " << buttons->isVisible() << " " << buttons->width() << "x"
            << buttons->height() << " " << buttons->columns().size() << " "
            << aPanes->window()->width();
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // tree widget itself.
        QTest::mouseClick(buttons->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // PaneDetailWindows is given the addresses of these objects. They are declared before it and
    // are therefore destroyed after it.
    ArgumentsWindow arguments;
    DataSourceDetailsWindow dataSources;
    merge::HeadlessResolutionScreens screens;
    PaneDetailWindows windows;
    QStringList messages;
};

TEST_F(PaneDetailWindowsTest, SavedArgumentsMarkAnEventLineTakenButNotALogicLine)
{
    for (TSection owner : { sEvents, sLogic }) {
        SCOPED_TRACE(int(owner));
        // Without the reset the second pass would start from the store and working arrays that the
        // first pass has already changed.
        merge::mergeState().reset();
        storeOwnerWithArguments(owner);
        QString shownName;
        // The hook stands in for the user: it reads the name shown on the left side, takes the one
        // argument from that side and saves, which leaves no conflict open.
        ArgumentsWindow::setAnswerHook([&](ArgumentsWindow &w) {
            shownName = w.panes()
                            ->paneTree(msLeft)
                            ->treeModel()
                            ->data(w.panes()->paneTree(msLeft)->indexOfRow(0, 1))
                            .toString();
            clickTake(w.panes(), msResult, 0, 0);
            QTest::mouseClick(w.saveButton(), Qt::LeftButton);
            return 0;
        });
        EXPECT_EQ(OpenLineDetails(owner, 1, 1, windows), PaneDetailOutcome::Resolved);
        EXPECT_EQ(shownName, QStringLiteral("Source"));
        const TSectionData &stored = merge::mergeState().MergeStore[1].Sections[owner];
        EXPECT_EQ(stored.Arguments[1].DataResult[0].Argument()->Name, QStringLiteral("Source"));
        EXPECT_EQ(stored.Arguments[1].DataResult[0].TakeLine, tlLeft);
        const merge::SectionArrays *lines = merge::WorkingSet(owner);
        // Both sections store the taken argument, but the owning line is marked for sEvents and
        // stays at tlNone for sLogic.
        const bool marked = owner == sEvents;
        EXPECT_EQ(lines->Result[1].TakeLine, marked ? tlLeft : tlNone);
        EXPECT_EQ(lines->Result[1].ChangeSide, marked ? csLeft : csNone);
        EXPECT_EQ(lines->Pointers[1].TakeLine, marked ? tlLeft : tlNone);
        // The mark is checked in three places: the working result, the working pointers and, here,
        // the base lines held in the store.
        EXPECT_EQ(stored.DataBase[1].TakeLine, marked ? tlLeft : tlNone);
        // The other line stays as it was.
        EXPECT_EQ(lines->Result[0].TakeLine, tlNone);
    }
}

TEST_F(PaneDetailWindowsTest, ArgumentsSavedWithAConflictLeftOrCancelledLeaveTheLine)
{
    storeOwnerWithArguments(sEvents);
    // Both hooks return 0, so the differing outcomes come from the button clicked: saving with the
    // conflict unresolved gives Open, cancelling gives Cancelled.
    const struct
    {
        bool save;
        PaneDetailOutcome outcome;
    } cases[] = { { true, PaneDetailOutcome::Open }, { false, PaneDetailOutcome::Cancelled } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.save);
        ArgumentsWindow::setAnswerHook([&](ArgumentsWindow &w) {
            QTest::mouseClick(c.save ? w.saveButton() : w.cancelButton(), Qt::LeftButton);
            return 0;
        });
        EXPECT_EQ(OpenLineDetails(sEvents, 1, 1, windows), c.outcome);
        EXPECT_EQ(merge::WorkingSet(sEvents)->Result[1].TakeLine, tlNone);
        EXPECT_EQ(
            merge::mergeState().MergeStore[1].Sections[sEvents].Arguments[1].DataResult[0].TakeLine,
            tlNone);
    }
}

TEST_F(PaneDetailWindowsTest, WhereNobodyCanAnswerAWindowItClosesAsCancelled)
{
    // The offscreen platform of the tests has nobody to answer: without a hook the windows
    // close at once instead of waiting.
    storeOwnerWithArguments(sEvents);
    EXPECT_EQ(OpenLineDetails(sEvents, 1, 1, windows), PaneDetailOutcome::Cancelled);
    EXPECT_FALSE(arguments.isVisible());
    EXPECT_EQ(merge::WorkingSet(sEvents)->Result[1].TakeLine, tlNone);

    TMrgCommon entry;
    entry.setExtra(&records::TMrgLineExtras::MainMenuID, 1);
    // The menu lines are put straight into the working set. No section of the store is filled for
    // them.
    merge::SectionArrays &menuLines = *merge::WorkingSet(sMenus);
    menuLines.Left = linesOf({ entry });
    menuLines.Right = linesOf({ entry });
    menuLines.Base = linesOf({ entry });
    menuLines.Result = linesOf({ entry });
    MenuEntryWindow menus;
    windows.Menus = &menus;
    EXPECT_EQ(OpenLineDetails(sMenus, 0, 0, windows), PaneDetailOutcome::Cancelled);
    EXPECT_FALSE(menus.isVisible());
    EXPECT_EQ(menuLines.Result[0].TakeLine, tlNone);
}

TEST_F(PaneDetailWindowsTest, ADoubleClickNeedsTheSourceBranchsArgumentsTheButtonDoesNot)
{
    // With true the source branch's list stays empty while target, ancestor and result keep their
    // argument. That is the case in which double click and button differ.
    storeOwnerWithArguments(sLogic, true);
    int opened = 0;
    ArgumentsWindow::setAnswerHook([&](ArgumentsWindow &) {
        ++opened;
        return 0;
    });
    EXPECT_EQ(OpenLineDetails(sLogic, 1, 1, windows), PaneDetailOutcome::Nothing);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(OpenLineArguments(sLogic, 1, 1, windows), PaneDetailOutcome::Cancelled);
    EXPECT_EQ(opened, 1);
    // A line without arguments on any side, and sections without an arguments window.
    EXPECT_EQ(OpenLineArguments(sLogic, 1, 0, windows), PaneDetailOutcome::Nothing);
    EXPECT_EQ(OpenLineArguments(sDataView, 1, 1, windows), PaneDetailOutcome::Nothing);
    EXPECT_EQ(OpenLineDetails(sModels, 0, 1, windows), PaneDetailOutcome::Nothing);
    // A negative line index is answered with Nothing before any line is looked up.
    EXPECT_EQ(OpenLineDetails(sLogic, 1, -1, windows), PaneDetailOutcome::Nothing);
    EXPECT_EQ(opened, 1);
}

TEST_F(PaneDetailWindowsTest, TheArgumentsButtonIsOfferedOnlyForArgumentsThatHoldAChange)
{
    // The ancestor's argument lines decide: an added, deleted, changed or conflicting argument,
    // or a filler where a branch has an argument the ancestor lacks.
    struct Case
    {
        const char *name;
        std::vector<const char *> modes; // "_" a filler line
        bool offered;
    };
    const Case cases[] = {
        { "no arguments", {}, false },        { "unchanged", { "", "" }, false },
        { "moved only", { "", "M" }, false }, { "changed", { "", "C" }, true },
        { "conflict", { "CC" }, true },       { "added", { "A" }, true },
        { "deleted", { "", "D" }, true },     { "filler", { "", "_" }, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TMrgCommon> rows;
        for (const char *mode : c.modes) {
            // The underscore is a marker of this table alone. Such a row gets an empty mode and
            // BlankLine set, so { "", "_" } is offered because of the filler and not because of a
            // mode.
            TMrgCommon line = argumentLine("A", csNone, mode[0] == '_' ? "" : mode);
            line.BlankLine = mode[0] == '_';
            rows.push_back(line);
        }
        EXPECT_EQ(ArgumentLinesHoldChanges(linesOf(rows)), c.offered);
    }

    // A click on a logic line prepares the line's list, which holds a conflict; a line without
    // arguments, another section or no window offer nothing.
    storeOwnerWithArguments(sLogic);
    EXPECT_TRUE(PrepareLineArguments(sLogic, 1, 1, windows));
    const merge::SectionArrays *prepared = merge::WorkingSet(sArguments);
    ASSERT_NE(prepared, nullptr);
    ASSERT_EQ(prepared->Base.size(), 1U);
    EXPECT_EQ(prepared->Base[0].Argument()->Name, QStringLiteral("Ancestor"));
    EXPECT_FALSE(PrepareLineArguments(sLogic, 1, 0, windows));
    EXPECT_FALSE(PrepareLineArguments(sDataView, 1, 1, windows));
    PaneDetailWindows none;
    EXPECT_FALSE(PrepareLineArguments(sLogic, 1, 1, none));
}

TEST_F(PaneDetailWindowsTest, AFormLineGoesToTheFormOpenerOfTheMainWindow)
{
    // No opener is set yet, so a form line gives Nothing.
    EXPECT_EQ(OpenLineDetails(sForms, 4, 2, windows), PaneDetailOutcome::Nothing);
    std::vector<std::pair<int, int>> asked;
    windows.OpenForm = [&](int aTaskRow, int aLine) {
        asked.emplace_back(aTaskRow, aLine);
        return PaneDetailOutcome::Resolved;
    };
    EXPECT_EQ(OpenLineDetails(sForms, 4, 2, windows), PaneDetailOutcome::Resolved);
    // The opener ran once, with task row and line passed on unchanged, and its own outcome was
    // returned.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>> { { 4, 2 } }));
}

TEST_F(PaneDetailWindowsTest, AnXmlDataSourceOnAnySideIsRefusedWithItsMessage)
{
    for (TMrgSide xmlSide : { msLeft, msRight, msBase }) {
        SCOPED_TRACE(int(xmlSide));
        messages.clear();
        merge::SectionArrays &set = *merge::WorkingSet(sDataSources);
        TMrgCommon line;
        // The sides share the same data source id, so the XML flag on one of them is the sole
        // difference.
        line.DataSource_id = 5;
        TMrgCommon xml = line;
        xml.DataSource_IsXML = true;
        set.Left = linesOf({ xmlSide == msLeft ? xml : line });
        set.Right = linesOf({ xmlSide == msRight ? xml : line });
        set.Base = linesOf({ xmlSide == msBase ? xml : line });
        // The result line stays plain in each pass, so the refusal has to come from one of the
        // three input sides.
        set.Result = linesOf({ line });
        int opened = 0;
        DataSourceDetailsWindow::setAnswerHook([&](DataSourceDetailsWindow &) {
            ++opened;
            return 0;
        });
        EXPECT_EQ(OpenLineDetails(sDataSources, 0, 0, windows), PaneDetailOutcome::Refused);
        EXPECT_EQ(opened, 0);
        // Comparing the whole list also proves that the message appears once per refusal, since
        // the list is cleared at the start of each pass.
        EXPECT_EQ(
            messages,
            QStringList { QStringLiteral("XML type of Data Source has to be merged in full.") });
    }
}

} // namespace
