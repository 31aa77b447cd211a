// A stored side's controls by id. (The ids a program file writes become loaded numbers in the
// reference passes after a load; their tests are the loading folder's.)

#include "compare_app/model/project_store.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/reading_lookups.h"
#include "fresh_state.h"
#include "model/loaded_lookups.h"
#include "model/loading/workspace.h"
#include "model/program_loader.h"
#include "model/project_store.h"

#include <gtest/gtest.h>

namespace {

using namespace compare_app::readers;
using compare_app::model::compareStore;
using compare_app::model::TComp_Data;
using namespace records;

TComp_Data &loadingData()
{
    // Both calls of fillSide below write into this one object, so the second replaces the lists of
    // the first.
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
    // Both help rows share key 9 and differ only in Help_ID: 0 and 1 in the current data, 100 and
    // 101 in slot 0.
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
    // Slot 0 gets 107 and the current data 7, so an answer of 7 would mean that the wrong side was
    // searched.
    control.Item_ID = aBase + 7;
    control.v10_ID = 70;
    aData.Display_Items = { control };
    // The two M items share component 3 and key 8, so that key has two candidates, the one
    // numbered aBase + 13 standing first.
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
        readersState().lookups.reset();
        // Slot 0 holds a stored side, with its index ranges.
        fillSide(loadingData(), 100);
        // The ranges are built from the rows just filled, and before the store, which takes rows
        // and ranges together into slot 0.
        compare_app::model::BuildNewIndexes();
        compareStore().CompData.resize(1);
        compare_app::model::StoreLoadedProjectIntoCompData(QStringLiteral("stored"), QString(), 0);
        // The program being read, in the current data.
        fillSide(loadingData(), 0);
        // The rows were replaced since the last build, so the current data needs ranges of its
        // own.
        compare_app::model::BuildNewIndexes();
        ::model::SetReadingProgram(3);
    }
    // Puts the slot that is read against back to -1 and drops the stored side, so that the next
    // test does not start with either.
    void TearDown() override
    {
        ::model::SetReadingAgainstLoadSlot(-1);
        compareStore().reset();
        readersState().lookups.reset();
        FreshStateTest::TearDown();
    }
};

TEST_F(ReadTimeLookupsTest, ControlsOfAStoredSideByTheirIds)
{
    // Control key 70 lies on form 1 of program 1, task 0, and slot 0 answers 107. Form 2 and key 0
    // match no control, and side 4 lies past the store's single slot, so these three give 0.
    const struct
    {
        const char *what;
        int side;
        int form;
        int id;
        int expected;
    } cases[] = {
        { "control of a stored side's form", 0, 1, 70, 107 },
        { "control of another form", 0, 2, 70, 0 },
        { "control id 0", 0, 1, 0, 0 },
        { "control of a side outside the store", 4, 1, 70, 0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetDisplayItemIDByV10ID(c.side, 1, 0, c.form, c.id), c.expected) << c.what;
}

} // namespace
