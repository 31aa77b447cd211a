// The arguments, menu-entry properties and component items windows over small stores: the
// width an argument list opens with and the kind its lines name; the texts of a menu entry's
// properties read in the project of the side that holds each line (a Result line in that of the
// side it takes), the entry's parameters of a program or event entry read as the program or
// the event, the picture of the arguments line; the "Conflicts:" label; the names of a
// component's items looked up in the component project of each side.
#include "foundation/app_control.h"
#include "foundation/translation.h"
#include "foundation/ui/control_widths.h"
#include "fresh_state.h"
#include "merge/merge_store.h"
#include "merge_views/ui/arguments_window.h"
#include "merge_views/ui/component_items_window.h"
#include "merge_views/ui/menu_entry_window.h"
#include "merge_views/ui/section_pane_source.h"
#include "merge_views/ui/section_panes.h"
#include "model/project_store.h"
#include "model/store.h"
#include "platform/ui/virtual_tree.h"
#include "record_fill.h"
#include "records/project_slots.h"
#include "text/property_value_texts.h"

#include <QApplication>
#include <QTest>

#include <QLabel>

#include <gtest/gtest.h>

using namespace merge_views::ui;
using namespace records;

namespace {

// The rows come in by value and are moved on, so a caller can pass a braced list or a filled
// vector alike.
MrgLines linesOf(std::vector<TMrgCommon> aRows)
{
    MrgLines lines;
    lines.rows() = std::move(aRows);
    return lines;
}

// The text is read from the tree's model rather than from the screen, so a window can be checked
// without being shown.
QString cellOf(platform::VirtualTree *aTree, int aRow, int aColumn)
{
    return aTree->treeModel()->data(aTree->indexOfRow(aRow, aColumn)).toString();
}

// Only the name, value, type and mode are set. TakeLine and ChangeSide keep their defaults, and a
// test that depends on them sets them on the returned line.
TMrgCommon menuProperty(const char *aName, const char *aValue, int aType = 0,
                        const char *aMode = "")
{
    TMrgCommon l;
    l.MenuProperty().edit().PropName = QString::fromLatin1(aName);
    l.MenuProperty().edit().PropValue = QString::fromLatin1(aValue);
    l.MenuProperty().edit().MType = aType;
    l.vMode = QString::fromLatin1(aMode);
    return l;
}

// Entry 0 of the menus in the store with the given four property arrays.
void storeMenuEntry(MrgLines aLeft, MrgLines aRight, MrgLines aBase, MrgLines aResult)
{
    std::vector<TMrgFullData> &store = merge::mergeState().MergeStore;
    store.resize(1);
    store[0].Menus.resize(1);
    // One element per section, so that indexing with sMenuProperties below is in range.
    store[0].Menus[0].Sections.resize(SectionListLength);
    TSectionData &s = store[0].Menus[0].Sections[sMenuProperties];
    // One pointer row per result line. This has to come before the moves below, since aResult is
    // not to be asked for its size once it has been moved from.
    s.DataResultPointers.rows().resize(aResult.size());
    s.DataLeft = std::move(aLeft);
    s.DataRight = std::move(aRight);
    s.DataBase = std::move(aBase);
    s.DataResult = std::move(aResult);
}

// A side whose help list names help 1.
void giveHelp(int aSlot, const char *aName)
{
    model::SideSlots &sides = model::projectStore().Comp_Data;
    // The slots only ever grow here, so calls may come in any slot order without dropping the help
    // given to another side.
    if (int(sides.size()) <= aSlot)
        sides.resize(std::size_t(aSlot) + 1);
    // Element 0 is a filler, which puts the help pushed next at index 1, the same number as its
    // ids. Any help the slot held beyond element 0 is dropped.
    sides[std::size_t(aSlot)].Help.resize(1);
    sides[std::size_t(aSlot)].Help.push_back(filled<THelp>([&](THelp &h) {
        h.Help_ID = 1;
        h.v10_ID = 1;
        h.Desc = QString::fromLatin1(aName);
    }));
}

// Adds nothing to its base. It is the common parent of the arguments and component items fixtures
// below, whose SetUp runs this one first and then fills the global stores.
class DetailWindowsTest : public FreshStateTest
{
};

// Checks two free functions without opening a window: the width chosen for each argument type, and
// the type worked out from three lists of lines.
TEST_F(DetailWindowsTest, AnArgumentListOpensAsWideAsItsKindAndTakesTheKindItsLinesName)
{
    const struct
    {
        TArgumentType type;
        int width;
    } widths[] = { { atCallOp, 1200 },       { atRaiseEventOp, 1200 }, { atUserEvent, 1600 },
                   { atInvokeDotNet, 1600 }, { atInvokeWS, 1200 },     { atNA, 1200 } };
    for (const auto &w : widths)
        EXPECT_EQ(ArgumentsWindowWidth(w.type), w.width) << int(w.type);

    // A line that carries nothing but its argument type, which is all the search for the kind
    // needs.
    const auto typed = [](TArgumentType aType) {
        TMrgCommon l;
        l.ArgumentType = aType;
        return l;
    };
    // A list whose only line is atNA and a list without lines are both tried, as neither names a
    // kind and the search has to go on to the next list.
    const MrgLines none = linesOf({ typed(atNA) });
    const MrgLines call = linesOf({ typed(atNA), typed(atCallOp) });
    const MrgLines event = linesOf({ typed(atUserEvent) });
    const MrgLines empty;
    // The first list that names a kind decides, in the order of the parameters. In "call" the
    // leading atNA line is passed over and atCallOp found behind it, before either event list
    // counts. Without a kind in any of the three the answer is atNA.
    EXPECT_EQ(GetArgumentTypeOfLines(call, event, event), atCallOp);
    EXPECT_EQ(GetArgumentTypeOfLines(none, event, call), atUserEvent);
    EXPECT_EQ(GetArgumentTypeOfLines(empty, none, call), atCallOp);
    EXPECT_EQ(GetArgumentTypeOfLines(none, empty, none), atNA);
}

// Name and type decide together: "Menu Params" becomes "Program" for type 2 and "RaiseEvent" for
// type 3, but keeps its name for types 1 and 4, and "Help" of type 2 stays "Help".
TEST_F(DetailWindowsTest,
       AMenuEntrysParametersAreReadAsItsProgramOrEventOtherPropertiesAsThemselves)
{
    const struct
    {
        const char *name;
        int type;
        const char *readAs;
    } cases[] = { { "Menu Params", 2, "Program" },
                  { "Menu Params", 3, "RaiseEvent" },
                  { "Menu Params", 1, "Menu Params" },
                  { "Menu Params", 4, "Menu Params" },
                  { "Help", 2, "Help" },
                  { "Rights", 3, "Rights" },
                  { "Entry Text", 2, "Entry Text" } };
    for (const auto &c : cases) {
        TMrgMenuProperty p;
        p.PropName = QString::fromLatin1(c.name);
        p.MType = c.type;
        EXPECT_EQ(MenuPropertyValueName(p), QString::fromLatin1(c.readAs))
            << c.name << " " << c.type;
    }
}

TEST_F(DetailWindowsTest, AMenuPropertyIsReadInTheProjectOfItsSideAResultLineInTheTakenSide)
{
    // The same help number has a different name in each project, so the text of a line tells which
    // project it was read in.
    giveHelp(kSourceBranchSlot, "Source help");
    giveHelp(kTargetBranchSlot, "Target help");
    giveHelp(kAncestorSlot, "Ancestor help");
    const text::TReferenceContext context;
    // The expected texts come from the formatter itself, so the test depends on the slot the
    // window picks and not on how a help reference is worded.
    const QString inSource = text::FormatPropertyValue(model::SideInSlot(kSourceBranchSlot),
                                                       QStringLiteral("Help"), "1", "1", context);
    const QString inAncestor = text::FormatPropertyValue(model::SideInSlot(kAncestorSlot),
                                                         QStringLiteral("Help"), "1", "1", context);
    // If both texts were equal, the comparisons below would hold whichever project was used, so
    // the test stops here in that case.
    ASSERT_NE(inSource, inAncestor) << "the help reference is not read from the side's project";

    TMrgCommon takesSource = menuProperty("Help", "1");
    takesSource.TakeLine = tlLeft;
    // TakeLine keeps its default here. Such a Result line is expected to be read in the ancestor's
    // project.
    TMrgCommon takesNone = menuProperty("Help", "1");
    storeMenuEntry(linesOf({ menuProperty("Help", "1"), menuProperty("Help", "1") }),
                   linesOf({ menuProperty("Help", "1"), menuProperty("Help", "1") }),
                   linesOf({ menuProperty("Help", "1"), menuProperty("Help", "1") }),
                   linesOf({ takesSource, takesNone }));
    MenuEntryWindow window;
    window.load(0);
    // Loading the window puts the entry's lines into the working set and fills their _toShow
    // texts, so the set is looked at only after load.
    const merge::SectionArrays *set = merge::WorkingSet(sMenuProperties);
    EXPECT_EQ(set->Left[0].MenuProperty()->PropValue_toShow, inSource);
    EXPECT_EQ(set->Base[0].MenuProperty()->PropValue_toShow, inAncestor);
    EXPECT_EQ(set->Result[0].MenuProperty()->PropValue_toShow, inSource);
    EXPECT_EQ(set->Result[1].MenuProperty()->PropValue_toShow, inAncestor);
    // Column 1 is the value column. The pane has to show the prepared text and not the raw "1".
    EXPECT_EQ(cellOf(window.panes()->paneTree(msResult), 0, 1), inSource);
    EXPECT_EQ(set->Result[0].MenuProperty()->PropName_toShow,
              foundation::TranslatePhrase(QStringLiteral("Help")));
}

TEST_F(DetailWindowsTest, TheMenuEntryLabelCountsTheConflictLinesAndHidesWithoutOne)
{
    for (const int conflicts : { 0, 2 }) {
        SCOPED_TRACE(conflicts);
        // Both rounds run inside one test, so SetUp does not run between them and the merge state
        // has to be emptied by hand.
        merge::mergeState().reset();
        std::vector<TMrgCommon> result;
        for (int i = 0; i < 3; ++i)
            result.push_back(menuProperty("Entry Text", "x", 0, i < conflicts ? "CC" : "C"));
        const MrgLines three
            = linesOf({ menuProperty("Entry Text", "x"), menuProperty("Entry Text", "x"),
                        menuProperty("Entry Text", "x") });
        // Each side gets a clone of its own, because the same three lines serve as Left, Right and
        // Base.
        storeMenuEntry(three.clone(), three.clone(), three.clone(), linesOf(result));
        MenuEntryWindow window;
        window.load(0);
        // The window is never shown, so isVisible() would be false in both rounds. isHidden()
        // reports whether the label itself was hidden.
        EXPECT_EQ(window.conflictsLabel()->isHidden(), conflicts == 0);
        if (conflicts > 0)
            EXPECT_EQ(window.conflictsLabel()->text(), QStringLiteral("Conflicts: 2"));
    }
}

// The first case is the full match: an "Arguments" line with value "2", changed on both sides, in
// column 1 of the Result pane. Each later case alters one condition: a change on the left alone
// gives the plain picture, while a value of "0", the Left pane, column 0 or another property gives
// none.
TEST_F(DetailWindowsTest, TheArgumentsLineOfAMenuEntryShowsWhetherItHasArgumentsInConflict)
{
    const struct
    {
        const char *name;
        const char *value;
        TChangeSide side;
        TMrgSide pane;
        int column;
        // The expected picture, where -1 stands for no picture.
        int image;
    } cases[] = {
        { "Arguments", "2", csBoth, msResult, 1, DetailsConflictImage },
        { "Arguments", "2", csLeft, msResult, 1, DetailsImage },
        { "Arguments", "0", csBoth, msResult, 1, -1 },
        { "Arguments", "2", csBoth, msLeft, 1, -1 },
        { "Arguments", "2", csBoth, msResult, 0, -1 },
        { "Help", "2", csBoth, msResult, 1, -1 },
    };
    for (const auto &c : cases) {
        TMrgCommon line = menuProperty(c.name, c.value);
        line.ChangeSide = c.side;
        // The working set is filled directly, without a window or the merge store, since the line
        // source reads its lines from there. Left and Result are enough, as the cases ask for no
        // other pane.
        merge::SectionArrays &set = *merge::WorkingSet(sMenuProperties);
        set.Left = linesOf({ line });
        set.Result = linesOf({ line });
        SectionLinesSource source(sMenuProperties, c.pane);
        EXPECT_EQ(source.imageIndex(0, c.column), c.image)
            << c.name << " " << c.value << " " << int(c.side) << " " << int(c.pane) << " "
            << c.column;
    }
}

// The arguments of event line 1 of task row 0: a user event's three arguments on every side,
// the first of a project model, the second of a component's model, the third without a model.
class ArgumentsWindowTest : public DetailWindowsTest
{
protected:
    void SetUp() override
    {
        DetailWindowsTest::SetUp();
        model::SideSlots &sides = model::projectStore().Comp_Data;
        // The three side slots indexed below have to lie under this size.
        sides.resize(303);
        for (int slot : { kSourceBranchSlot, kTargetBranchSlot, kAncestorSlot }) {
            // Element 0 is a filler, so the model stands at index 1.
            sides[std::size_t(slot)].Models.resize(1);
            sides[std::size_t(slot)].Models.push_back(filled<TModel>([&](TModel &m) {
                // The two numbers differ on purpose: the arguments refer to the model by 7, its
                // v10_ID, while the window shows it as 1, its ID. The expected text is therefore
                // "1  Customer".
                m.ID = 1;
                m.v10_ID = 7;
                m.Desc = QStringLiteral("Customer");
            }));
        }
        // Builds a user event argument from its number, the component its model belongs to (0 for
        // the project itself) and the model's number (0 for no model).
        const auto argument = [](int aId, int aComponent, int aModel) {
            TMrgCommon l;
            l.ArgumentType = atUserEvent;
            TMrgArgument &a = l.Argument().edit();
            a.ID = aId;
            a.Name = QStringLiteral("arg%1").arg(aId);
            a.Model = aModel;
            a.Magic_Component_ID = aComponent;
            a.Attribute = QStringLiteral("N");
            return l;
        };
        const MrgLines lines = linesOf({ argument(1, 0, 7), argument(2, 2, 7), argument(3, 0, 0) });
        std::vector<TMrgFullData> &store = merge::mergeState().MergeStore;
        store.resize(1);
        store[0].Sections.resize(SectionListLength);
        store[0].Sections[sEvents].Arguments.resize(2);
        TMrgArgumentLine &list = store[0].Sections[sEvents].Arguments[1];
        // The sides get separate clones because later tests change the mode of a line on the Right
        // alone.
        list.DataLeft = lines.clone();
        list.DataRight = lines.clone();
        list.DataBase = lines.clone();
        list.DataResult = lines.clone();
        list.DataResultPointers.rows().resize(3);
    }
};

// The three lines trace the three outcomes: model 7 of the project gives its number and name,
// model 7 of component 2 gives the number alone, and model 0 gives an empty text. The attribute
// "N" is shown as the translated "Numeric".
TEST_F(ArgumentsWindowTest, AModelIsNamedUnlessAComponentsAndTheAttributeIsAWord)
{
    ArgumentsWindow window;
    ShowArgumentDetails(sEvents, 0, 1, window);
    EXPECT_EQ(window.argumentType(), atUserEvent);
    // ShowArgumentDetails settles the argument type and brings in the lines; the display texts are
    // checked only after prepare.
    window.prepare();
    const merge::SectionArrays *set = merge::WorkingSet(sArguments);
    for (const MrgLines *lines : { &set->Left, &set->Right, &set->Base, &set->Result }) {
        ASSERT_EQ(lines->size(), 3u);
        EXPECT_EQ((*lines)[0].Argument()->ModelName_toShow, QStringLiteral("1  Customer"));
        EXPECT_EQ((*lines)[1].Argument()->ModelName_toShow, QStringLiteral("1"));
        EXPECT_EQ((*lines)[2].Argument()->ModelName_toShow, QString());
        EXPECT_EQ((*lines)[0].Argument()->Attribute_toShow,
                  foundation::TranslatePhrase(QStringLiteral("Numeric")));
    }
    // "Model" is the user event's second column after the number.
    EXPECT_EQ(cellOf(window.panes()->paneTree(msLeft), 0, 2), QStringLiteral("1  Customer"));
}

// A list alike on every side, whose ancestor and source lines hold no element, is the target
// branch's pane alone in a narrow window; a change brings the chosen layout's panes back.
TEST_F(ArgumentsWindowTest, AListWithNothingToMergeIsOneNarrowPane)
{
    // Set explicitly, because the pane layout expected below is that of arguments that may be
    // merged.
    foundation::AppCtrl().MergeConfig.DisableMergingArguments = false;
    ArgumentsWindow window;
    window.setLayoutSource([] { return PaneLayout::Vertical; });
    ShowArgumentDetails(sEvents, 0, 1, window);
    window.prepare();
    // isVisible() is true only for a widget whose parents are shown too, so the window has to be
    // up before the panels are asked.
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.panes()->singleSide(), msRight);
    // The single pane overrides the width of 1600 that a user event's list otherwise opens with.
    EXPECT_EQ(window.width(), 450);
    for (TMrgSide side : { msLeft, msBase, msResult })
        EXPECT_FALSE(window.panes()->panel(side)->isVisible()) << int(side);
    EXPECT_TRUE(window.panes()->panel(msRight)->isVisible());
    window.reject();

    TMrgArgumentLine &list = merge::mergeState().MergeStore[0].Sections[sEvents].Arguments[1];
    // One changed line on the Right is enough to give the list something to merge. The store is
    // changed, not the working set, so the details have to be shown again for the window to see
    // it.
    list.DataRight.rows()[1].vMode = QStringLiteral("C");
    ShowArgumentDetails(sEvents, 0, 1, window);
    window.prepare();
    window.show();
    QApplication::processEvents();
    // The same window object is used again, so this also checks that the single pane of the first
    // opening does not linger.
    EXPECT_EQ(window.panes()->singleSide(), msNone);
    EXPECT_EQ(window.panes()->paneLayout(), PaneLayout::Vertical);
    for (TMrgSide side : { msLeft, msResult, msRight })
        EXPECT_TRUE(window.panes()->panel(side)->isVisible()) << int(side);
    window.reject();
}

TEST_F(ArgumentsWindowTest, ClickingARowOfOnePaneSelectsItOnEveryPane)
{
    // A list the target branch changed, merged with the ancestor shown: all four panes stand.
    TMrgArgumentLine &list = merge::mergeState().MergeStore[0].Sections[sEvents].Arguments[1];
    list.DataRight.rows()[1].vMode = QStringLiteral("C");
    foundation::AppCtrl().MergeConfig.DisableMergingArguments = false;
    ArgumentsWindow window;
    // This layout shows the ancestor, whose pane receives the first click below.
    window.setLayoutSource([] { return PaneLayout::SplitWithAncestor; });
    ShowArgumentDetails(sEvents, 0, 1, window);
    window.prepare();
    // A user event's list is 1600 wide, cut to the screen, so a narrower desktop is filled.
    const int desktop = foundation::ui::ScreenWidth();
    // A desktop of 1280 gives 1280 and one of 1920 gives 1600. A reported width of 0 sets no
    // limit, so 1600 is expected there as well.
    EXPECT_EQ(window.width(), desktop > 0 && desktop < 1600 ? desktop : 1600);
    // The rows have a place on screen only once the window is shown and its events are handled;
    // the click positions below are taken from them.
    window.show();
    QApplication::processEvents();
    platform::VirtualTree *base = window.panes()->paneTree(msBase);
    const QRect second = base->visualRect(base->indexOfRow(1, 1));
    ASSERT_TRUE(second.isValid());
    // The click goes to the viewport, as an item view takes its mouse events there and visualRect
    // is given in the viewport's coordinates.
    QTest::mouseClick(base->viewport(), Qt::LeftButton, {}, second.center());
    for (TMrgSide side : { msLeft, msRight, msResult })
        EXPECT_EQ(window.panes()->paneTree(side)->currentRow(), 1) << int(side);
    // A click below the last row selects nothing new; the next click mirrors its row as usual.
    platform::VirtualTree *left = window.panes()->paneTree(msLeft);
    // Three pixels above the lower edge, which is meant to lie below the three rows. Row 1 has to
    // stay current on all four panes afterwards.
    QTest::mouseClick(left->viewport(), Qt::LeftButton, {},
                      QPoint(5, left->viewport()->height() - 3));
    for (TMrgSide side : { msLeft, msRight, msBase, msResult })
        EXPECT_EQ(window.panes()->paneTree(side)->currentRow(), 1) << int(side);
    const QRect third = left->visualRect(left->indexOfRow(2, 1));
    // This click starts from the Left where the first started from the Base, so the mirroring is
    // seen to work from more than one pane.
    QTest::mouseClick(left->viewport(), Qt::LeftButton, {}, third.center());
    for (TMrgSide side : { msRight, msBase, msResult })
        EXPECT_EQ(window.panes()->paneTree(side)->currentRow(), 2) << int(side);
    window.reject();
}

// Component 3 on the source branch and the ancestor, 4 on the target branch; each component
// project names its model 7 differently.
class ComponentItemsWindowTest : public DetailWindowsTest
{
protected:
    void SetUp() override
    {
        DetailWindowsTest::SetUp();
        model::SideSlots &sides = model::projectStore().Comp_Data;
        // Makes room up to slot 314, the higher of the two component projects used here: component
        // 3 is looked up in slot 313 and component 4 in slot 314.
        sides.resize(315);
        for (const auto &[slot, name] :
             { std::pair { 313, "Model of 3" }, { 314, "Model of 4" } }) {
            sides[std::size_t(slot)].Models.resize(1);
            sides[std::size_t(slot)].Models.push_back(filled<TModel>([&](TModel &m) {
                m.ID = 1;
                // The item below refers to the model by this number through its ItemISNInProject,
                // not by the ID of 1.
                m.v10_ID = 7;
                m.Desc = QString::fromLatin1(name);
            }));
        }
        const auto component = [](int aId) {
            TMrgCommon l;
            l.setExtra(&records::TMrgLineExtras::CRRID, aId);
            return l;
        };
        // These lines say which component each side holds. The items window is loaded with the
        // same index 0, so every pane finds its component project through its own side's line; the
        // Result holds 4 and is expected to read like the Right.
        merge::SectionArrays &components = *merge::WorkingSet(sCRR);
        components.Left = linesOf({ component(3) });
        components.Right = linesOf({ component(4) });
        components.Base = linesOf({ component(3) });
        components.Result = linesOf({ component(4) });

        TMrgCommon header;
        header.CompItem().edit().Header = true;
        header.CompItem().edit().Category = QStringLiteral("Models");
        header.CompItem().edit().Item_Type = ciModel;
        // The heading carries a public name although its category is what should appear, so a
        // mix-up of the two would show in the cell.
        header.CompItem().edit().PublicName = QStringLiteral("heading");
        TMrgCommon model;
        model.CompItem().edit().Item_Type = ciModel;
        model.CompItem().edit().ItemISNInProject = 7;
        // The stored name, the public name and the name in the component project all differ, so
        // the text of a cell tells where it was taken from.
        model.CompItem().edit().ObjectNameInComponent = QStringLiteral("Stored name");
        model.CompItem().edit().PublicName = QStringLiteral("PublicModel");
        TMrgCommon function;
        function.CompItem().edit().Item_Type = ciFunction;
        function.CompItem().edit().ObjectNameInComponent = QStringLiteral("Stored function");
        function.CompItem().edit().PublicName = QStringLiteral("PublicFunction");
        // The order fixes the rows the tests ask for: 0 is the heading, 1 the model and 2 the
        // function.
        const MrgLines items = linesOf({ header, model, function });
        std::vector<TMrgFullData> &store = merge::mergeState().MergeStore;
        store.resize(1);
        store[0].Comps.resize(1);
        store[0].Comps[0].Sections.resize(SectionListLength);
        TSectionData &s = store[0].Comps[0].Sections[sCompItems];
        s.DataLeft = items.clone();
        s.DataRight = items.clone();
        s.DataBase = items.clone();
        s.DataResult = items.clone();
        s.DataResultPointers.rows().resize(3);
    }
};

TEST_F(ComponentItemsWindowTest, EachSideNamesItsItemsFromItsOwnComponentProject)
{
    // The flag has to be on before load, since the names are looked up in the component projects
    // only when it is set.
    model::projectStore().componentDataLoaded = true;
    ComponentItemsWindow window;
    window.load(0);
    auto *panes = window.panes();
    EXPECT_EQ(cellOf(panes->paneTree(msLeft), 1, 0), QStringLiteral("Model of 3"));
    EXPECT_EQ(cellOf(panes->paneTree(msBase), 1, 0), QStringLiteral("Model of 3"));
    EXPECT_EQ(cellOf(panes->paneTree(msRight), 1, 0), QStringLiteral("Model of 4"));
    EXPECT_EQ(cellOf(panes->paneTree(msResult), 1, 0), QStringLiteral("Model of 4"));
    EXPECT_EQ(cellOf(panes->paneTree(msLeft), 1, 1), QStringLiteral("PublicModel"));
    // A function is named by its public name in both columns.
    EXPECT_EQ(cellOf(panes->paneTree(msLeft), 2, 0), QStringLiteral("PublicFunction"));
    EXPECT_EQ(cellOf(panes->paneTree(msLeft), 2, 1), QStringLiteral("PublicFunction"));
    // The heading shows its translated category; the last column one blank on every line.
    EXPECT_EQ(cellOf(panes->paneTree(msRight), 0, 0),
              foundation::TranslateUIText(QStringLiteral("Models")));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(cellOf(panes->paneTree(msBase), row, 2), QStringLiteral(" ")) << row;
    // No conflict: the label stays hidden.
    EXPECT_TRUE(window.conflictsLabel()->isHidden());
}

TEST_F(ComponentItemsWindowTest, WithoutTheComponentProjectsTheStoredNamesStay)
{
    // The models put in by SetUp are still in their slots, so it is the flag alone that stops the
    // lookup.
    model::projectStore().componentDataLoaded = false;
    ComponentItemsWindow window;
    window.load(0);
    for (TMrgSide side : { msLeft, msRight, msBase, msResult }) {
        EXPECT_EQ(cellOf(window.panes()->paneTree(side), 1, 0), QStringLiteral("Stored name"));
        // The function shows its stored name here, while with the component data loaded the same
        // cell shows its public name.
        EXPECT_EQ(cellOf(window.panes()->paneTree(side), 2, 0), QStringLiteral("Stored function"));
    }
}

} // namespace
