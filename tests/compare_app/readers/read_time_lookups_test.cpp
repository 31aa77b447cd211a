// The lookups the compare program makes while it reads a program: an object's id as the file
// writes it turned into the number it is loaded under, in the current data or, while one program
// of a stored side is read on its own, in that side's slot; and a stored side's controls by id.

#include "compare_app/model/project_store.h"
#include "compare_app/readers/reading_lookups.h"
#include "fresh_state.h"
#include "model/loaded_lookups.h"
#include "model/loading/workspace.h"
#include "model/program_loader.h"
#include "model/project_store.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace compare_app::readers;
using compare_app::model::compareStore;
using compare_app::model::TComp_Data;
using namespace records;

TComp_Data &loadingData()
{
    return ::model::loadingWorkspace().current;
}

TMagic_Component_Item item(int aComponent, const char *aLetter, int aID, int aItemID)
{
    TMagic_Component_Item i;
    i.Component_ID = aComponent;
    i.Item_Type_Letter = QString::fromLatin1(aLetter);
    i.v10_ID = aID;
    i.Item_ID = aItemID;
    return i;
}

// The same rows, numbered apart, in the current data (numbers from 1) and in slot 0 (from 101):
// a result tells where it was found.
void fillSide(TComp_Data &aData, int aBase)
{
    aData.Help.resize(2);
    aData.Help[0].v10_ID = aData.Help[1].v10_ID = 9;
    aData.Help[0].Help_ID = aBase + 0;
    aData.Help[1].Help_ID = aBase + 1;
    aData.Rights.resize(1);
    aData.Rights[0].v10_ID = 5;
    aData.Rights[0].Right_ID = aBase + 2;
    aData.Programs.resize(3);
    aData.Programs[1].Program_ID = 1;
    aData.Programs[2].Program_ID = 2;
    TTask task;
    task.Program_ID = 1;
    task.Task_ID = 1;
    task.Task_No = aBase + 3;
    task.v10_ID = 20;
    aData.Tasks = { task };
    TEvent event;
    event.Program_ID = 1;
    event.Task_ID = 0;
    event.Event_ID = aBase + 4;
    event.v10_ID = 40;
    aData.Events = { event };
    TDisplay form;
    form.Program_ID = 1;
    form.Display_ID = aBase + 5;
    form.v10_ID = 50;
    aData.Displays = { form };
    TExpression expression;
    expression.Program_ID = 1;
    expression.Exp_ID = 6;
    expression.FlowISN = aBase + 60;
    aData.Expressions = { expression };
    TDisplay_Item control;
    control.Program_ID = 1;
    control.Display_ID = 1;
    control.Item_ID = aBase + 7;
    control.v10_ID = 70;
    aData.Display_Items = { control };
    aData.Magic_Component_Items
        = { item(3, "H", 9, aBase + 10), item(3, "R", 5, aBase + 11), item(3, "E", 40, aBase + 12),
            item(3, "M", 8, aBase + 13), item(3, "M", 8, aBase + 14) };
}

class ReadTimeLookupsTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        compareStore().reset();
        readingLookupsState().reset();
        // Slot 0 holds a stored side, with its index ranges.
        fillSide(loadingData(), 100);
        compare_app::model::BuildNewIndexes();
        compareStore().CompData.resize(1);
        compare_app::model::StoreLoadedProjectIntoCompData(QStringLiteral("stored"), QString(), 0);
        // The program being read, in the current data.
        fillSide(loadingData(), 0);
        compare_app::model::BuildNewIndexes();
        ::model::SetReadingProgram(3);
    }
    void TearDown() override
    {
        ::model::SetReadingAgainstLoadSlot(-1);
        compareStore().reset();
        readingLookupsState().reset();
        FreshStateTest::TearDown();
    }
};

TEST_F(ReadTimeLookupsTest, IdsTurnIntoLoadedNumbers)
{
    enum Where { Reading, OnDemand, OnDemandProgram2, KeysKept };
    struct Case
    {
        const char *what;
        Where where;
        std::function<int()> lookup;
        int expected;
    };
    const Case cases[] = {
        { "help: row 0 never searched", Reading, [] { return GetLoadedHelpNumberByV10ID(9, 0); },
          1 },
        { "help of a component", Reading, [] { return GetLoadedHelpNumberByV10ID(9, 3); }, 10 },
        { "help id 0", KeysKept, [] { return GetLoadedHelpNumberByV10ID(0, 0); }, 0 },
        { "help key kept", KeysKept, [] { return GetLoadedHelpNumberByV10ID(9, 0); }, 9 },
        { "help in the stored side", OnDemand, [] { return GetLoadedHelpNumberByV10ID(9, 0); },
          101 },
        { "right: row 0 searched", Reading, [] { return GetLoadedRightNumberByV10ID(5, 0); }, 2 },
        { "right of a component, stored", OnDemand,
          [] { return GetLoadedRightNumberByV10ID(5, 3); }, 111 },
        { "task by ISN", Reading, [] { return GetLoadedTaskNumberByV10ID(1, 20); }, 3 },
        { "task of another program", Reading, [] { return GetLoadedTaskNumberByV10ID(2, 20); }, 0 },
        { "task key kept", KeysKept, [] { return GetLoadedTaskNumberByV10ID(1, 77); }, 77 },
        { "main program's event, stored", OnDemand,
          [] { return GetLoadedEventNumberByV10ID(1, 0, 40, 0); }, 104 },
        { "main program's event while program 2 is read", OnDemandProgram2,
          [] { return GetLoadedEventNumberByV10ID(1, 0, 40, 0); }, 4 },
        { "event of a component", Reading, [] { return GetLoadedEventNumberByV10ID(1, 0, 40, 3); },
          12 },
        { "event of another task", Reading, [] { return GetLoadedEventNumberByV10ID(1, 1, 40, 0); },
          0 },
        { "form", Reading, [] { return GetLoadedFormNumberByV10ID(1, 0, 50); }, 5 },
        { "main program's form, stored", OnDemand,
          [] { return GetLoadedFormNumberByV10ID(1, 0, 50); }, 105 },
        { "form id 0", Reading, [] { return GetLoadedFormNumberByV10ID(1, 0, 0); }, 0 },
        { "expression's FlowISN", Reading,
          [] { return GetLoadedExpressionFlowISNByNumber(1, 0, 6); }, 60 },
        { "expression by FlowISN", Reading, [] { return GetLoadedExpressionIDByFlowISN(1, 0, 60); },
          6 },
        { "main program's expression, stored", OnDemand,
          [] { return GetLoadedExpressionIDByFlowISN(1, 0, 160); }, 6 },
        { "component item: the last current match", Reading,
          [] { return GetLoadedComponentItemIDByV10ID(3, 8, QStringLiteral("M")); }, 14 },
        { "component item: the first stored match", OnDemand,
          [] { return GetLoadedComponentItemIDByV10ID(3, 8, QStringLiteral("M")); }, 113 },
        { "component item of another letter", Reading,
          [] { return GetLoadedComponentItemIDByV10ID(3, 8, QStringLiteral("T")); }, 0 },
        { "control of a stored side's form", Reading,
          [] { return GetDisplayItemIDByV10ID(0, 1, 0, 1, 70); }, 107 },
        { "control of another form", Reading,
          [] { return GetDisplayItemIDByV10ID(0, 1, 0, 2, 70); }, 0 },
        { "control of a side outside the store", Reading,
          [] { return GetDisplayItemIDByV10ID(4, 1, 0, 1, 70); }, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ::model::loadingWorkspace().load.referencesAreIds = c.where == KeysKept;
        ::model::SetReadingAgainstLoadSlot(c.where == OnDemand || c.where == OnDemandProgram2 ? 0
                                                                                              : -1);
        ::model::SetReadingProgram(c.where == OnDemandProgram2 ? 2 : 3);
        EXPECT_EQ(c.lookup(), c.expected);
    }
}

// A help list of one row is never searched.
TEST_F(ReadTimeLookupsTest, AHelpListOfOneRowFindsNothing)
{
    loadingData().Help.resize(1);
    loadingData().Help[0].v10_ID = 9;
    EXPECT_EQ(GetLoadedHelpNumberByV10ID(9, 0), 0);
}

} // namespace
