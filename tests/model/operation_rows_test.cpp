/*
 * Checks which operation properties become rows, how the row list grows, and how tree control
 * nodes are stored. What AddOperationProperty keeps depends on the operation type, the property
 * name and the task context entered beforehand, so a test enters its context before adding
 * anything. The caller owns both the list and the count: the count says how many rows are filled,
 * while the list may be longer.
 */
#include "foundation/default_property_names.h"
#include "foundation/interned_names.h"
#include "foundation/vocabulary_state.h"
#include "model/loading/workspace.h"
#include "model/operation_rows.h"
#include "model/store.h"
#include "model/task_context.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

using namespace model;

namespace {

class OperationRows : public model_test::ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // The rows hold property IDs, not names, and the tests look those IDs up by name.
        foundation::InitDefaultPropertyNames();
    }

    // Puts the readers in a task of that type, in a logic unit of that kind, at the rest of the
    // position that aContext gives.
    static void inTask(const char *taskType, const char *unitKind, TaskContext aContext = {})
    {
        aContext.taskType = QString::fromLatin1(taskType);
        aContext.logicUnitKind = QString::fromLatin1(unitKind);
        EnterTaskContext(aContext);
    }
};

} // namespace

TEST_F(OperationRows, SkippedNamesAndTheListGrowingByNine)
{
    TaskContext line7;
    line7.program = 4;
    line7.task = 2;
    line7.logicUnit = 3;
    line7.line = 7;
    inTask("O", "RM", line7);
    std::vector<TOperProp> list;
    int count = 0;
    // These names leave no row and, as the checks below show, don't even make the list allocate
    // its first block.
    for (const char *name : { "Expanded", "_Expanded", "DitIndexForToolkit", "IsRoute" })
        AddOperationProperty(otUpdate, list, count, "x", name);
    AddOperationProperty(otCallTask, list, count, "1", "Event");
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(list.empty());

    // The same name and value were dropped for otCallTask just above, so the operation type
    // decides here.
    AddOperationProperty(otRaiseEvent, list, count, "1", "Event");
    ASSERT_EQ(count, 1);
    EXPECT_EQ(list.size(), 9u);
    const TOperProp &first = list[0];
    EXPECT_EQ(first.PropertyNameID, foundation::GetDisplayItemPropertyID("Event"));
    EXPECT_EQ(first.PropertyValue, "1");

    // An empty value for this property is stored as "N", while a given value is kept as it is.
    AddOperationProperty(otUpdate, list, count, "", "ExposedToRoute");
    EXPECT_EQ(list[1].PropertyValue, "N");
    AddOperationProperty(otUpdate, list, count, "Y", "ExposedToRoute");
    EXPECT_EQ(list[2].PropertyValue, "Y");

    // Three rows are filled already, so P3 to P9 bring the count to 10. The first nine fit the
    // first block; P9 goes to index 9 and makes the list grow from 9 to 18.
    for (int i = 3; i < 10; ++i)
        AddOperationProperty(otUpdate, list, count, "v", QStringLiteral("P%1").arg(i));
    EXPECT_EQ(count, 10);
    EXPECT_EQ(list.size(), 18u);
    EXPECT_EQ(list[9].PropertyNameID, foundation::GetDisplayItemPropertyID("P9"));
}

TEST_F(OperationRows, ModifierAndDirectionByTaskTypeAndUnitKind)
{
    struct Case
    {
        const char *taskType;
        const char *unitKind;
        bool modifierKept;
        bool directionKept;
    } cases[] = {
        { "B", "HU", true, false },  { "B", "RP", false, false }, { "R", "HU", true, false },
        { "O", "HU", true, true },   { "O", "CV", true, true },   { "O", "M", true, true },
        { "O", "CP", false, true },  { "O", "CS", false, true },  { "O", "RM", false, false },
        { "C", "CV", true, true },   { "C", "CP", false, true },  { "C", "TP", false, false },
        { "W", "HU", false, false }, { "E", "RM", true, true },   { "E", "HU", true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.taskType << "/" << c.unitKind);
        inTask(c.taskType, c.unitKind);
        std::vector<TOperProp> list;
        int count = 0;
        AddOperationProperty(otUpdate, list, count, "1", "Modifier");
        EXPECT_EQ(count, c.modifierKept ? 1 : 0);
        // Both have to be reset, because the count and the list describe the same rows.
        count = 0;
        list.clear();
        AddOperationProperty(otUpdate, list, count, "1", "Direction");
        EXPECT_EQ(count, c.directionKept ? 1 : 0);
    }
    // W/HU drops both Modifier and Direction, yet another property is not excluded there: the rule
    // covers those two names only.
    const int other = foundation::GetDisplayItemPropertyID("Other");
    EXPECT_FALSE(IsModifierDirectionExcluded("W", "HU", other));
}

TEST_F(OperationRows, TreeControlNodesStartAtRowOne)
{
    TaskContext program5;
    program5.program = 5;
    EnterTaskContext(program5);
    loadingWorkspace().reading.program.formNumber = 2;
    loadingWorkspace().reading.program.controlNumber = 8;
    // The returned number is the node's index in the rows. Row 0 is a blank entry, so the first
    // node gets 1 and three rows exist after two calls.
    EXPECT_EQ(AddTreeControl(40, "n1", ""), 1);
    EXPECT_EQ(AddTreeControl(40, "n2", "n1"), 2);
    const auto &rows = loadingWorkspace().current.Display_Items_Tree_Controls.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Node_ID, "");
    EXPECT_EQ(rows[2].Program_ID, 5);
    // The display and item numbers come from formNumber and controlNumber in the reading state,
    // not from the arguments.
    EXPECT_EQ(rows[2].Display_ID, 2);
    EXPECT_EQ(rows[2].Item_ID, 8);
    EXPECT_EQ(rows[2].Node_Parent_ID, "n1");
    EXPECT_EQ(rows[2].Index_to_Display_Item, 40);
}
