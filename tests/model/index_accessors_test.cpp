/*
 * Checks the accessors that return the first and last row of a child array for a program, task,
 * table or column. SetUp fills the current data and builds its index lists; storeToSlot then hands
 * them to a slot of the project store, which leaves the current lists empty. Tests of slot
 * accessors therefore store first, and tests of current accessors read before storing. For the
 * program child arrays, a pair's name leads to its position in the builders' table, and that
 * position gives the row layout from which the expected ranges are computed.
 */
#include "foundation/text_helpers.h"
#include "index_fixture.h"
#include "model/index_accessors.h"
#include "model/index_builders.h"
#include "model/loading/workspace.h"
#include "model/store.h"
#include "model_fixture.h"
#include "record_fill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

using namespace model;
using foundation::IsIndexRangeValid;
using model_test::ChildLayout;

namespace model {
// The operator stands in the namespace of IndexRange so that GoogleTest finds it by
// argument-dependent lookup and prints readable ranges when a comparison fails.
std::ostream &operator<<(std::ostream &os, const IndexRange &r)
{
    return os << "(" << r.Start << ", " << r.Stop << ")";
}
} // namespace model

namespace {

// The slot has to be below the size that SetUp gives Comp_Data, which is 310.
constexpr int sourceSlot = 300;
// Both ends of a range are inclusive, so { 0, 0 } is one row and only a Stop below Start can
// express no rows.
const IndexRange none { 0, -1 };

struct SlotAccessor
{
    // The name must match one in ProgramChildArrays exactly, because pairPosition searches for it.
    const char *pair;
    IndexRange (*read)(int slot, int program, int task);
};

struct CurrentAccessor
{
    const char *pair;
    IndexRange (*read)(int program, int task);
};

// Each entry is checked against the layout of the pair it names, so a name joined to the accessor
// of another pair is compared with the wrong position's layout. Literals_VAR is left out because
// it bounds no array, and ExpectedRanges would compute rows for it.
const SlotAccessor slotAccessors[] = {
    { "Virtuals", GetVirtualsIndexRange_Comps },
    { "Virtual_Props", GetVirtualPropsIndexRange_Comps },
    { "Break_Levels", GetBreakLevelsIndexRange_Comps },
    { "DBTables", GetDBTablesIndexRange_Comps },
    { "IOFiles", GetIOFilesIndexRange_Comps },
    { "Sort_Variables", GetSortVariablesIndexRange_Comps },
    { "Expressions", GetExpressionsIndexRange_Comps },
    { "Operations_Update", GetOperationsUpdateIndexRange_Comps },
    { "Operations_Select", GetOperationsSelectIndexRange_Comps },
    { "Operations_Call_Task", GetOperationsCallTaskIndexRange_Comps },
    { "Operations_Call_Task_Arguments", GetOperationsCallTaskArgumentsIndexRange_Comps },
    { "Operations_Invoke", GetOperationsInvokeIndexRange_Comps },
    { "Operations_Invoke_Arguments", GetOperationsInvokeArgumentsIndexRange_Comps },
    { "Operations_Link", GetOperationsLinkIndexRange_Comps },
    { "Operations_Raise_Event", GetOperationsRaiseEventIndexRange_Comps },
    { "Operations_Raise_Event_Args", GetOperationsRaiseEventArgsIndexRange_Comps },
    { "Operations_Evaluate", GetOperationsEvaluateIndexRange_Comps },
    { "Operations_Exit", GetOperationsExitIndexRange_Comps },
    { "Operations_Remark", GetOperationsRemarkIndexRange_Comps },
    { "Operations_Input_Form", GetOperationsInputFormIndexRange_Comps },
    { "Operations_Output_Form", GetOperationsOutputFormIndexRange_Comps },
    { "Operations_Verify", GetOperationsVerifyIndexRange_Comps },
    { "Operations_Block", GetOperationsBlockIndexRange_Comps },
    { "Operations_Declare", GetOperationsDeclareIndexRange_Comps },
    { "Operations_Reference", GetOperationsReferenceIndexRange_Comps },
    { "Tags_Table", GetTagsTableIndexRange_Comps },
    { "Displays", GetDisplaysIndexRange_Comps },
    { "Display_Properties", GetDisplayPropertiesIndexRange_Comps },
    { "Display_Items", GetDisplayItemsIndexRange_Comps },
    { "Display_Item_Properties", GetDisplayItemPropertiesIndexRange_Comps },
    { "Display_Item_Triggers", GetDisplayItemTriggersIndexRange_Comps },
    { "Event_Handlers", GetEventHandlersIndexRange_Comps },
    { "SQL_Input_Arguments", GetSQLInputArgumentsIndexRange_Comps },
    { "SQL_Output_Arguments", GetSQLOutputArgumentsIndexRange_Comps },
    { "DBSQLWhere_Variables", GetDBSQLWhereVariablesIndexRange_Comps },
    // The task record places this pair after Display_SubForms_Args, the program record not.
    { "Direct_SQLs", GetDirectSQLsIndexRange_Comps },
    { "Events", GetEventsIndexRange_Comps },
    { "Range_Fields", GetRangeFieldsIndexRange_Comps },
};

// These accessors take no slot and read the lists of the data being loaded. A further accessor
// needs only an entry here to go through the same checks.
const CurrentAccessor currentAccessors[] = {
    { "Virtuals", GetNewVirtualsIndexRange },
    { "DBTables", GetNewDBTablesIndexRange },
    { "IOFiles", GetNewIOFilesIndexRange },
    { "Expressions", GetNewExpressionsIndexRange },
    { "Operations_Update", GetNewOperationsUpdateIndexRange },
    { "Operations_Select", GetNewOperationsSelectIndexRange },
    { "Operations_Call_Task", GetNewOperationsCallTaskIndexRange },
    { "Operations_Link", GetNewOperationsLinkIndexRange },
    { "Operations_Raise_Event", GetNewOperationsRaiseEventIndexRange },
    { "Operations_Evaluate", GetNewOperationsEvaluateIndexRange },
    { "Operations_Exit", GetNewOperationsExitIndexRange },
    { "Operations_Input_Form", GetNewOperationsInputFormIndexRange },
    { "Operations_Output_Form", GetNewOperationsOutputFormIndexRange },
    { "Operations_Browse", GetNewOperationsBrowseIndexRange },
    { "Operations_Verify", GetNewOperationsVerifyIndexRange },
    { "Operations_Block", GetNewOperationsBlockIndexRange },
    { "Displays", GetNewDisplaysIndexRange },
    { "Display_Items", GetNewDisplayItemsIndexRange },
    { "Events", GetNewEventsIndexRange },
};

// The position of a pair in the builders' table, which decides its row layout.
std::size_t pairPosition(const char *name)
{
    const auto pairs = ProgramChildArrays();
    for (std::size_t k = 0; k < pairs.size(); ++k)
        if (std::strcmp(pairs[k].name, name) == 0)
            return k;
    // ADD_FAILURE marks the test as failed but does not leave it, so the caller goes on with the
    // layout of position 0 and may report further mismatches that stem from the unknown name.
    ADD_FAILURE() << "no pair " << name;
    return 0;
}

// What a reader of (program, task) must give for the layout of the pair at position k.
struct ExpectedRanges
{
    // The first digit is the program and the second the task, so task10 is task 0 of program 1 and
    // task11 is its task 1.
    IndexRange program1, task10, task11, program2, task20;

    // The rows lie in the order program 1 task 0, program 1 task 1, program 2 task 0. With 2, 3
    // and 1 rows, p2 is 5 and the ranges are { 0, 4 } for program 1, { 0, 1 } and { 2, 4 } for its
    // tasks, and { 5, 5 } for program 2.
    explicit ExpectedRanges(std::size_t k)
    {
        const ChildLayout l(k);
        const int p2 = l.p1t0 + l.p1t1;
        program1 = { 0, p2 - 1 };
        task10 = { 0, l.p1t0 - 1 };
        task11 = { l.p1t0, p2 - 1 };
        program2 = { p2, p2 + l.p2t0 - 1 };
        // Program 2 has task 0 only, so the task's range and the program's range are the same.
        task20 = program2;
    }
};

// Arguments outside the lists: programs 0, -1 and 3 (the length of NewIndexes), tasks -1,
// 11 (the length of program 1's Tasks_Details) and 999998.
const std::pair<int, int> invalidArguments[] = {
    { 0, 0 },
    { 0, AllTasksOfProgram },
    { -1, AllTasksOfProgram },
    { 3, AllTasksOfProgram },
    { 3, 0 },
    { 1, -1 },
    { 1, 11 },
    { 2, 1 },
    { 1, 999998 },
};

class IndexAccessorsTest : public model_test::ModelFixture
{
protected:
    // The order matters: the index lists are derived from the rows, so a row added after
    // BuildNewIndexes would be missing from them.
    void SetUp() override
    {
        ModelFixture::SetUp();
        TComp_Data &d = loadingWorkspace().current;
        model_test::addTwoProgramsWithTasks(d);
        model_test::fillEveryChildArray(d);
        // Three entries stand for tables 1 and 2, since entry 0 belongs to no table. Table 3 is
        // thus the first id past the end.
        d.Tables.resize(3);
        // Rows 0 and 1 are columns 1 and 2 of table 1, and row 2 is the only column of table 2.
        d.Table_Fields = { filled<records::TTable_Field>([&](records::TTable_Field &r) {
                               r.Table_ID = 1;
                               r.Field_ID = 1;
                           }),
                           filled<records::TTable_Field>([&](records::TTable_Field &r) {
                               r.Table_ID = 1;
                               r.Field_ID = 2;
                           }),
                           filled<records::TTable_Field>([&](records::TTable_Field &r) {
                               r.Table_ID = 2;
                               r.Field_ID = 1;
                           }) };
        // Both rows belong to column 2, which leaves column 1 as a valid column without
        // properties.
        d.Table_Fields_Props = { TTable_Field_Property { .Table_ID = 1, .Field_ID = 2 },
                                 TTable_Field_Property { .Table_ID = 1, .Field_ID = 2 } };
        // One row for each column, so the two columns must give different ranges, { 0, 0 } and {
        // 1, 1 }.
        d.Table_Fields_Sub_Props = { TTable_Field_Sub_Property { .Table_ID = 1, .Field_ID = 1 },
                                     TTable_Field_Sub_Property { .Table_ID = 1, .Field_ID = 2 } };
        // Only table 2 gets a key and key segments, which leaves table 1 as a valid table whose
        // key range is empty.
        d.Table_Keys = { filled<records::TTable_Key>([&](records::TTable_Key &r) {
            r.Table_ID = 2;
            r.Key_ID = 1;
        }) };
        d.Table_Key_Segments = { TTable_Key_Segment { .Table_ID = 2, .Key_ID = 1 },
                                 TTable_Key_Segment { .Table_ID = 2, .Key_ID = 1 } };
        BuildNewIndexes();
        // With 310 entries, slots 300 and 301 exist and slot 5000 does not, which gives the tests
        // a filled, an empty and an absent slot.
        projectStore().Comp_Data.resize(310);
    }

    // After this call the current lists are empty, so expectations on the GetNew accessors have to
    // come before it.
    static void storeToSlot() { StoreParsedSourcesToSide("", "", sourceSlot); }
};

TEST_F(IndexAccessorsTest, SlotAccessorsReadTheirOwnPairAtProgramAndTaskLevel)
{
    storeToSlot();
    for (const SlotAccessor &a : slotAccessors) {
        SCOPED_TRACE(a.pair);
        const ExpectedRanges e(pairPosition(a.pair));
        EXPECT_EQ(a.read(sourceSlot, 1, AllTasksOfProgram), e.program1);
        EXPECT_EQ(a.read(sourceSlot, 1, 0), e.task10);
        EXPECT_EQ(a.read(sourceSlot, 1, 1), e.task11);
        EXPECT_EQ(a.read(sourceSlot, 2, AllTasksOfProgram), e.program2);
        EXPECT_EQ(a.read(sourceSlot, 2, 0), e.task20);
        // This guards the expectation itself: if task 1 had no rows in this pair, the comparison
        // above would hold for an accessor that finds nothing.
        EXPECT_TRUE(IsIndexRangeValid(e.task11.Start, e.task11.Stop));
        // An entry of a task id that no task has.
        EXPECT_EQ(a.read(sourceSlot, 1, 5), none);
        for (auto [program, task] : invalidArguments)
            EXPECT_EQ(a.read(sourceSlot, program, task), none) << program << "/" << task;
        // Other slots hold nothing; a slot beyond the store reads nothing.
        EXPECT_EQ(a.read(301, 1, AllTasksOfProgram), none);
        EXPECT_EQ(a.read(5000, 1, AllTasksOfProgram), none);
    }
}

TEST_F(IndexAccessorsTest, CurrentDataAccessorsReadTheCurrentLists)
{
    for (const CurrentAccessor &a : currentAccessors) {
        SCOPED_TRACE(a.pair);
        const ExpectedRanges e(pairPosition(a.pair));
        // The data has not been stored yet, so the layout expected of a slot applies unchanged to
        // the current lists.
        EXPECT_EQ(a.read(1, AllTasksOfProgram), e.program1);
        EXPECT_EQ(a.read(1, 0), e.task10);
        EXPECT_EQ(a.read(1, 1), e.task11);
        EXPECT_EQ(a.read(2, AllTasksOfProgram), e.program2);
        for (auto [program, task] : invalidArguments)
            EXPECT_EQ(a.read(program, task), none) << program << "/" << task;
    }
    // A negative slot reads the current data as well.
    EXPECT_EQ(GetExpressionsIndexRange_Comps(-1, 1, 1), GetNewExpressionsIndexRange(1, 1));
    // Once stored, the current lists are empty.
    storeToSlot();
    // An emptied list must give the empty range even for program 1, which had rows a moment ago.
    EXPECT_EQ(GetNewExpressionsIndexRange(1, AllTasksOfProgram), none);
}

TEST_F(IndexAccessorsTest, TaskRowsOfAProgramAndOfOneTask)
{
    storeToSlot();
    // Tasks rows: 0 = program 1 task 0, 1 = program 1 task 1, 2 = program 2 task 0.
    EXPECT_EQ(GetTaskIndexRange_Comps(sourceSlot, 1, AllTasksOfProgram), (IndexRange { 0, 1 }));
    // Task 0 stands for the program's whole task tree here: it gives both rows of program 1, the
    // same as AllTasksOfProgram, and not just its own row 0.
    EXPECT_EQ(GetTaskIndexRange_Comps(sourceSlot, 1, 0), (IndexRange { 0, 1 }));
    // A task other than 0 gives its single row, so Start and Stop are equal.
    EXPECT_EQ(GetTaskIndexRange_Comps(sourceSlot, 1, 1), (IndexRange { 1, 1 }));
    EXPECT_EQ(GetTaskIndexRange_Comps(sourceSlot, 2, 0), (IndexRange { 2, 2 }));
    for (auto [program, task] : invalidArguments)
        EXPECT_EQ(GetTaskIndexRange_Comps(sourceSlot, program, task), none)
            << program << "/" << task;
}

TEST_F(IndexAccessorsTest, CurrentTaskRowsOfAProgramAndOfOneTask)
{
    EXPECT_EQ(GetNewTaskIndexRange(2, AllTasksOfProgram), (IndexRange { 2, 2 }));
    EXPECT_EQ(GetNewTaskIndexRange(1, 0), (IndexRange { 0, 1 }));
    EXPECT_EQ(GetNewTaskIndexRange(1, 1), (IndexRange { 1, 1 }));
    EXPECT_EQ(GetNewTaskIndexRange(3, 0), none);
    // A negative task is not taken as a request for the whole program; only AllTasksOfProgram and
    // task 0 give that range.
    EXPECT_EQ(GetNewTaskIndexRange(1, -2), none);
}

TEST_F(IndexAccessorsTest, WholeProgramPairOfAProgramWithoutTasks)
{
    // This drops what SetUp filled in, because the case needs a program that has child rows but no
    // task rows.
    ResetModel();
    TComp_Data &d = loadingWorkspace().current;
    d.Programs.resize(2);
    d.Expressions = { TExpression { .Program_ID = 1, .Task_ID = 0 },
                      TExpression { .Program_ID = 1, .Task_ID = 0 } };
    BuildNewIndexPrograms();
    // Slot 300 must exist again before the data is stored into it, so the size is set once more
    // after the reset.
    projectStore().Comp_Data.resize(310);
    storeToSlot();
    // The program's own pair is taken from the owners of the expression rows, so it is { 0, 1 }
    // even though no task row exists, while the task range below stays empty.
    EXPECT_EQ(GetExpressionsIndexRange_Comps(sourceSlot, 1, AllTasksOfProgram),
              (IndexRange { 0, 1 }));
    EXPECT_EQ(GetTaskIndexRange_Comps(sourceSlot, 1, AllTasksOfProgram), none);
}

TEST_F(IndexAccessorsTest, TableAccessors)
{
    storeToSlot();
    EXPECT_EQ(GetTableFieldsIndexRange_Comps(sourceSlot, 1), (IndexRange { 0, 1 }));
    EXPECT_EQ(GetTableFieldsIndexRange_Comps(sourceSlot, 2), (IndexRange { 2, 2 }));
    EXPECT_EQ(GetTableKeysIndexRange_Comps(sourceSlot, 2), (IndexRange { 0, 0 }));
    // Table 1 exists but owns no key row, so this is the empty result of a valid id rather than of
    // a rejected one.
    EXPECT_EQ(GetTableKeysIndexRange_Comps(sourceSlot, 1), none);
    EXPECT_EQ(GetTableKeySegmentsIndexRange_Comps(sourceSlot, 2), (IndexRange { 0, 1 }));
    EXPECT_EQ(GetTableFieldsPropsIndexRange_Comps(sourceSlot, 1, 2), (IndexRange { 0, 1 }));
    // Column 1 has an entry in the column list, but both property rows belong to column 2.
    EXPECT_EQ(GetTableFieldsPropsIndexRange_Comps(sourceSlot, 1, 1), none);
    EXPECT_EQ(GetTableFieldsSubPropsIndexRange_Comps(sourceSlot, 1, 1), (IndexRange { 0, 0 }));
    EXPECT_EQ(GetTableFieldsSubPropsIndexRange_Comps(sourceSlot, 1, 2), (IndexRange { 1, 1 }));

    // Entry 0 exists but is never assigned, -1 lies before the list, and 3 equals its length, the
    // first index that must not be read.
    for (int table : { 0, -1, 3 }) {
        SCOPED_TRACE(table);
        EXPECT_EQ(GetTableFieldsIndexRange_Comps(sourceSlot, table), none);
        EXPECT_EQ(GetTableKeysIndexRange_Comps(sourceSlot, table), none);
        EXPECT_EQ(GetTableKeySegmentsIndexRange_Comps(sourceSlot, table), none);
        EXPECT_EQ(GetTableFieldsPropsIndexRange_Comps(sourceSlot, table, 1), none);
        EXPECT_EQ(GetTableFieldsSubPropsIndexRange_Comps(sourceSlot, table, 1), none);
    }
    // Field 0 of a valid table, a negative field, the field after the table's last column (the
    // end of its column list) and one further on.
    for (int field : { 0, -1, 3, 11 }) {
        SCOPED_TRACE(field);
        EXPECT_EQ(GetTableFieldsPropsIndexRange_Comps(sourceSlot, 1, field), none);
        EXPECT_EQ(GetTableFieldsSubPropsIndexRange_Comps(sourceSlot, 1, field), none);
    }
}

TEST_F(IndexAccessorsTest, CurrentTableAccessors)
{
    // Read before any storing, while the lists built in SetUp are still the current ones.
    EXPECT_EQ(GetNewTableFieldsIndexRange(1), (IndexRange { 0, 1 }));
    for (int table : { 0, -1, 3 }) {
        EXPECT_EQ(GetNewTableFieldsIndexRange(table), none) << table;
    }
}

} // namespace
