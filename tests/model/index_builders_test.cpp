/*
 * Checks the builders that turn flat child rows, each naming its owner, into first and last row
 * numbers per program, task, table, column and model. A test fills the current data, runs one
 * builder or BuildNewIndexes, and then reads the resulting lists; rows have to be in place before
 * the build. The lists are indexed by id, so entry 0 belongs to no owner and three entries serve
 * ids 1 and 2. Neighbouring rows of one owner form a run. When an owner has several runs, some
 * ranges span them all and others keep the last, and the tests pin down which does what.
 */
#include "foundation/text_helpers.h"
#include "index_fixture.h"
#include "model/index_builders.h"
#include "model/loading/workspace.h"
#include "model/store.h"
#include "model_fixture.h"
#include "record_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace model;
using foundation::IsIndexRangeValid;
using model_test::ChildLayout;

namespace {

// The helpers fetch the lists from the loading workspace at each call, so a call after a rebuild
// sees the new lists. References taken from them earlier should not be used across a build.
class IndexBuildersTest : public model_test::ModelFixture
{
protected:
    static TComp_Data &data() { return loadingWorkspace().current; }
    static std::vector<TNewIndex> &programs() { return data().NewIndexes.rows(); }
    static std::vector<TNewIndex_Tables> &tables() { return data().NewIndexes_Tables.rows(); }
    static std::vector<TNewIndex_Model> &models() { return data().NewIndexes_Models.rows(); }
};

// Both ends are inclusive. Comparing a pair as one value makes a failure show start and stop
// together.
struct Range
{
    int start;
    int stop;
    bool operator==(const Range &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Range &r)
{
    return os << "(" << r.start << ", " << r.stop << ")";
}

// The pair holds pointers to members, so a loop over ProgramChildArrays can read the start and
// stop of every pair without naming the fields.
Range programPair(const TNewIndex &p, const ProgramChildArray &pair)
{
    return { p.*pair.programStart, p.*pair.programStop };
}

// The same pair also carries the member pointers of the task record, which has its own start and
// stop fields.
Range taskPair(const TNewTaskIndex &t, const ProgramChildArray &pair)
{
    return { t.*pair.taskStart, t.*pair.taskStop };
}

// The stop of -1 is what tells an entry without rows from { 0, 0 }, which is the single row 0.
const Range unassigned { 0, -1 };

TEST_F(IndexBuildersTest, EveryPairBoundsTheRowsOfItsOwnArray)
{
    model_test::addTwoProgramsWithTasks(data());
    model_test::fillEveryChildArray(data());
    BuildNewIndexPrograms();

    // An assertion that ends the test is needed here, since the entries are indexed directly
    // below.
    ASSERT_EQ(programs().size(), 3u);
    const TNewIndex &p1 = programs()[1];
    const TNewIndex &p2 = programs()[2];
    ASSERT_EQ(p1.Tasks_Details.size(), 11u); // 1, grown to 11 for task id 1
    ASSERT_EQ(p2.Tasks_Details.size(), 1u);

    const auto pairs = ProgramChildArrays();
    // The count includes Literals_VAR. Together with the first and last names it pins the table's
    // order, on which the row layout of each pair depends.
    ASSERT_EQ(pairs.size(), 43u);
    EXPECT_EQ(std::string(pairs.front().name), "Operations_Select");
    EXPECT_EQ(std::string(pairs.back().name), "Range_Fields");
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const ProgramChildArray &pair = pairs[k];
        SCOPED_TRACE(pair.name);
        if (!pair.rowCount) {
            // Literals_VAR bounds no array: unassigned everywhere, rows or not.
            EXPECT_EQ(std::string(pair.name), "Literals_VAR");
            EXPECT_EQ(programPair(p1, pair), unassigned);
            EXPECT_EQ(taskPair(p1.Tasks_Details[0], pair), unassigned);
            continue;
        }
        // The layout depends on the position k. With 2 rows for task 0, 3 for task 1 and 1 for
        // program 2, program 1 gets { 0, 4 }, its tasks { 0, 1 } and { 2, 4 }, and program 2 gets
        // { 5, 5 }.
        const ChildLayout l(k);
        EXPECT_EQ(programPair(p1, pair), (Range { 0, l.p1t0 + l.p1t1 - 1 }));
        EXPECT_EQ(taskPair(p1.Tasks_Details[0], pair), (Range { 0, l.p1t0 - 1 }));
        EXPECT_EQ(taskPair(p1.Tasks_Details[1], pair), (Range { l.p1t0, l.p1t0 + l.p1t1 - 1 }));
        // Entry 2 exists only because the list grew to 11 for task 1; no task has that id, so it
        // must keep its initial values.
        EXPECT_EQ(taskPair(p1.Tasks_Details[2], pair), unassigned);
        const int p2first = l.p1t0 + l.p1t1;
        EXPECT_EQ(programPair(p2, pair), (Range { p2first, p2first + l.p2t0 - 1 }));
        EXPECT_EQ(taskPair(p2.Tasks_Details[0], pair), (Range { p2first, p2first + l.p2t0 - 1 }));
        // Entry 0 of the list belongs to no program.
        EXPECT_EQ(programPair(programs()[0], pair), unassigned);
    }
    // Never filled.
    for (const TNewTaskIndex &t : p1.Tasks_Details)
        EXPECT_EQ(
            (Range { t.Display_SubForms_Args_Index_Start, t.Display_SubForms_Args_Index_Stop }),
            unassigned);
}

TEST_F(IndexBuildersTest, TaskRowsAndTheGrowthOfTheTaskList)
{
    // For the ids 0, 3, 12 and 15 the list starts with 1 entry, grows to 13 at id 3, stays there
    // at id 12, which is below 13, and grows to 25 at id 15.
    struct Case
    {
        std::vector<int> taskIds;
        std::size_t listLength;
    };
    // 1 entry to begin with, grown to id + 10 whenever an id is not below the length.
    const Case cases[] = {
        { { 0 }, 1 },  { { 0, 3 }, 13 }, { { 0, 3, 12 }, 13 }, { { 0, 3, 12, 15 }, 25 },
        { { 1 }, 11 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.taskIds));
        // The cases append to the task rows, so without a reset each would also see the rows of
        // those before it.
        ResetModel();
        data().Programs.resize(3);
        // Because this row takes index 0, the rows of program 2 begin at 1, and a Task_Index of 0
        // in its list can only mean that no task has the id.
        data().Tasks.push_back(filled<records::TTask>([&](records::TTask &r) {
            r.Program_ID = 1;
            r.Task_ID = 0;
        })); // row 0: another program
        for (int id : c.taskIds)
            data().Tasks.push_back(filled<records::TTask>([&](records::TTask &r) {
                r.Program_ID = 2;
                r.Task_ID = id;
            }));
        BuildNewIndexPrograms();

        const TNewIndex &p = programs()[2];
        EXPECT_EQ(p.Task_Index_Start, 1);
        // The rows start at 1, so the last row number equals the number of tasks: two ids occupy
        // rows 1 and 2.
        EXPECT_EQ(p.Task_Index_Stop, int(c.taskIds.size()));
        ASSERT_EQ(p.Tasks_Details.size(), c.listLength);
        for (std::size_t id = 0; id < p.Tasks_Details.size(); ++id) {
            const auto at = std::find(c.taskIds.begin(), c.taskIds.end(), int(id));
            // The position in taskIds is shifted by the one row of program 1. With ids 0 and 3,
            // task 3 is at position 1 and therefore in row 2; ids that are not listed expect 0.
            const int expectedRow = at == c.taskIds.end() ? 0 : int(at - c.taskIds.begin()) + 1;
            EXPECT_EQ(p.Tasks_Details[id].Task_Index, expectedRow) << "task " << id;
            // This test adds no child rows, so growing the list must give new entries the same
            // unassigned ranges as the first one.
            for (const ProgramChildArray &pair : ProgramChildArrays())
                EXPECT_EQ(taskPair(p.Tasks_Details[id], pair), unassigned) << pair.name;
        }
        // Program 1 owns exactly row 0, which gives { 0, 0 } and not the unassigned { 0, -1 }.
        EXPECT_EQ(programs()[1].Task_Index_Start, 0);
        EXPECT_EQ(programs()[1].Task_Index_Stop, 0);
    }
}

TEST_F(IndexBuildersTest, ProgramWithoutTasksKeepsUnassignedRanges)
{
    data().Programs.resize(3);
    data().Tasks.push_back(filled<records::TTask>([&](records::TTask &r) {
        r.Program_ID = 1;
        r.Task_ID = 0;
    }));
    // Only program 1 gets a child row, so the check at the end shows that the build ran and that
    // program 2 is unassigned for lack of rows.
    data().Expressions.push_back(TExpression { .Program_ID = 1, .Task_ID = 0 });
    BuildNewIndexPrograms();

    const TNewIndex &p2 = programs()[2];
    EXPECT_FALSE(IsIndexRangeValid(p2.Task_Index_Start, p2.Task_Index_Stop));
    EXPECT_EQ((Range { p2.Task_Index_Start, p2.Task_Index_Stop }), unassigned);
    // Even a program without tasks gets a list with one entry, so task 0 can be looked up without
    // a size of zero to deal with.
    ASSERT_EQ(p2.Tasks_Details.size(), 1u);
    for (const ProgramChildArray &pair : ProgramChildArrays()) {
        EXPECT_EQ(programPair(p2, pair), unassigned) << pair.name;
        EXPECT_EQ(taskPair(p2.Tasks_Details[0], pair), unassigned) << pair.name;
    }
    EXPECT_TRUE(IsIndexRangeValid(programs()[1].Expressions_Index_Start,
                                  programs()[1].Expressions_Index_Stop));
}

// One array (Expressions) walked with rows of the given owners; the expected pairs are read
// with task -1 standing for the program's own pair.
TEST_F(IndexBuildersTest, RunWalkCases)
{
    // One expectation: the owner to look up and the range its Expressions pair must have after the
    // build.
    struct Expect
    {
        int program;
        int task;
        Range range;
    };
    struct Case
    {
        const char *name;
        std::vector<RowOwner> rows;
        std::vector<Expect> expected;
    };
    // In the case of two runs, task 1 first gets { 0, 0 } and later { 2, 2 }, which replaces it,
    // while program 1 stays the owner throughout and gets { 0, 2 }. Rows owned by program 0 and
    // task 0 count as blank: at the end they close the run before them, so two rows and a blank
    // one give { 0, 1 }.
    const Case cases[] = {
        { "empty array",
          {},
          { { 1, -1, unassigned }, { 1, 0, unassigned }, { 2, -1, unassigned } } },
        { "a task in two runs keeps its last run; the program spans them",
          { { 1, 1 }, { 1, 2 }, { 1, 1 } },
          { { 1, -1, { 0, 2 } }, { 1, 1, { 2, 2 } }, { 1, 2, { 1, 1 } }, { 1, 0, unassigned } } },
        { "two programs",
          { { 1, 0 }, { 2, 0 }, { 2, 1 } },
          { { 1, -1, { 0, 0 } }, { 2, -1, { 1, 2 } }, { 2, 0, { 1, 1 } }, { 2, 1, { 2, 2 } } } },
        { "a trailing blank row is not the last row",
          { { 1, 0 }, { 1, 0 }, { 0, 0 } },
          { { 1, -1, { 0, 1 } }, { 1, 0, { 0, 1 } } } },
        { "one blank row sets no final stop",
          { { 0, 0 } },
          { { 0, -1, unassigned }, { 0, 0, unassigned }, { 1, -1, unassigned } } },
        { "leading blank rows open no run",
          { { 0, 0 }, { 0, 0 }, { 1, 0 }, { 1, 1 } },
          { { 1, -1, { 2, 3 } }, { 1, 0, { 2, 2 } }, { 1, 1, { 3, 3 } } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ResetModel();
        data().Programs.resize(3);
        // The tasks named by the cases need entries of their own, because a child row does not
        // create one. Task 0 of program 1 also serves as an entry that stays unassigned when no
        // row names it.
        for (int t : { 0, 1, 2 })
            data().Tasks.push_back(filled<records::TTask>([&](records::TTask &r) {
                r.Program_ID = 1;
                r.Task_ID = t;
            }));
        for (int t : { 0, 1 })
            data().Tasks.push_back(filled<records::TTask>([&](records::TTask &r) {
                r.Program_ID = 2;
                r.Task_ID = t;
            }));
        for (RowOwner o : c.rows)
            data().Expressions.push_back(
                TExpression { .Program_ID = o.Program_ID, .Task_ID = o.Task_ID });
        BuildNewIndexPrograms();
        for (const Expect &e : c.expected) {
            const TNewIndex &p = programs()[std::size_t(e.program)];
            // A negative task selects the program's own pair; it must not reach the index into
            // Tasks_Details.
            const Range got = e.task < 0
                ? Range { p.Expressions_Index_Start, p.Expressions_Index_Stop }
                : Range { p.Tasks_Details[std::size_t(e.task)].Expressions_Index_Start,
                          p.Tasks_Details[std::size_t(e.task)].Expressions_Index_Stop };
            EXPECT_EQ(got, e.range) << "program " << e.program << " task " << e.task;
        }
    }
}

TEST_F(IndexBuildersTest, OwnersBeyondTheListsAreRecordedNowhere)
{
    data().Programs.resize(3);
    // The last two rows have owners that cannot be indexed: program 9 lies past the three entries,
    // and task -4 is negative. Neither may enlarge a list or be written anywhere.
    data().Tasks = {
        filled<records::TTask>([&](records::TTask &r) {
            r.Program_ID = 1;
            r.Task_ID = 0;
        }),
        filled<records::TTask>([&](records::TTask &r) {
            r.Program_ID = 2;
            r.Task_ID = 0;
        }),
        filled<records::TTask>([&](records::TTask &r) {
            r.Program_ID = 9;
            r.Task_ID = 0;
        }), // no such program
        filled<records::TTask>([&](records::TTask &r) {
            r.Program_ID = 2;
            r.Task_ID = -4;
        }),
    };
    // The owners change from program 1 (rows 0 and 1) over programs 7 and -1 (rows 2 and 3) to
    // program 2 (rows 4 and 5). The unknown programs still end program 1's run, although nothing
    // is recorded for them.
    data().Expressions = {
        TExpression { .Program_ID = 1, .Task_ID = 0 },
        TExpression { .Program_ID = 1, .Task_ID = 50 }, // no such task
        TExpression { .Program_ID = 7, .Task_ID = 0 }, // no such program
        TExpression { .Program_ID = -1, .Task_ID = 0 },
        TExpression { .Program_ID = 2, .Task_ID = 0 },
        TExpression { .Program_ID = 2, .Task_ID = 0 },
    };
    BuildNewIndexPrograms();

    ASSERT_EQ(programs().size(), 3u);
    const TNewIndex &p1 = programs()[1];
    const TNewIndex &p2 = programs()[2];
    // Lists are not grown for a child row whose task has no entry.
    EXPECT_EQ(p1.Tasks_Details.size(), 1u);
    EXPECT_EQ(p2.Tasks_Details.size(), 1u);
    // Row 1 names a task without an entry but still belongs to program 1, so the program's range
    // reaches it while the range of task 0 ends at row 0.
    EXPECT_EQ((Range { p1.Expressions_Index_Start, p1.Expressions_Index_Stop }), (Range { 0, 1 }));
    EXPECT_EQ((Range { p1.Tasks_Details[0].Expressions_Index_Start,
                       p1.Tasks_Details[0].Expressions_Index_Stop }),
              (Range { 0, 0 }));
    // The skipped rows still count as positions, so program 2 starts at 4 and not at 2.
    EXPECT_EQ((Range { p2.Expressions_Index_Start, p2.Expressions_Index_Stop }), (Range { 4, 5 }));
    EXPECT_EQ((Range { p2.Tasks_Details[0].Expressions_Index_Start,
                       p2.Tasks_Details[0].Expressions_Index_Stop }),
              (Range { 4, 5 }));
    // The row of task -4 comes later but does not disturb the entry of task 0, which keeps row 1.
    EXPECT_EQ(p2.Tasks_Details[0].Task_Index, 1);
}

TEST_F(IndexBuildersTest, SelectRunsCarryTheLetterNamesOfTheirFirstAndLastVariable)
{
    model_test::addTwoProgramsWithTasks(data());
    // Task 0 of program 1 owns rows 0 and 1, its task 1 rows 2 and 3, and program 2 the last row.
    // The expected names are A for id 1, C for 3, Z for 26 and BB for 28.
    data().Operations_Select = {
        filled<records::TOperation_Select>([&](records::TOperation_Select &r) {
            r.Program_ID = 1;
            r.Task_ID = 0;
            r.Variable_AA_ID = 1;
        }),
        filled<records::TOperation_Select>([&](records::TOperation_Select &r) {
            r.Program_ID = 1;
            r.Task_ID = 0;
            r.Variable_AA_ID = 3;
        }),
        filled<records::TOperation_Select>([&](records::TOperation_Select &r) {
            r.Program_ID = 1;
            r.Task_ID = 1;
            r.Variable_AA_ID = 28;
        }),
        filled<records::TOperation_Select>([&](records::TOperation_Select &r) {
            r.Program_ID = 1;
            r.Task_ID = 1;
            r.Variable_AA_ID = 0;
        }),
        filled<records::TOperation_Select>([&](records::TOperation_Select &r) {
            r.Program_ID = 2;
            r.Task_ID = 0;
            r.Variable_AA_ID = 26;
        }),
    };
    BuildNewIndexPrograms();

    const auto &t1 = programs()[1].Tasks_Details;
    EXPECT_EQ(t1[0].Variable_AA_Start, "A");
    EXPECT_EQ(t1[0].Variable_AA_Stop, "C");
    // Start and stop follow row order, not the size of the ids: 28 comes first and gives the
    // start, and 0 comes last and gives an empty stop.
    EXPECT_EQ(t1[1].Variable_AA_Start, "BB");
    EXPECT_EQ(t1[1].Variable_AA_Stop, ""); // variable id 0
    // The last run gets its stop name in the final step.
    EXPECT_EQ(programs()[2].Tasks_Details[0].Variable_AA_Start, "Z");
    // This run has a single row, so both names come from the same variable.
    EXPECT_EQ(programs()[2].Tasks_Details[0].Variable_AA_Stop, "Z");
    EXPECT_EQ(t1[2].Variable_AA_Start, ""); // no Select row
}

TEST_F(IndexBuildersTest, BuildsStartFromNewListsAndLeaveASlotsListsAlone)
{
    model_test::addTwoProgramsWithTasks(data());
    data().Tables.resize(3);
    data().Models.resize(3);
    // This first build gives three entries in each list, and its tables and models have no child
    // rows yet.
    BuildNewIndexes();
    projectStore().Comp_Data.resize(310);
    TComp_Data &slot = projectStore().Comp_Data[300];
    // The slot receives its lists through share() while the current data still holds them, so the
    // checks at the end can tell whether the second build altered what the slot holds.
    slot.NewIndexes = data().NewIndexes.share();
    slot.NewIndexes_Tables = data().NewIndexes_Tables.share();
    slot.NewIndexes_Models = data().NewIndexes_Models.share();

    // A smaller project read next, its lists built without storing in between.
    data().Programs.resize(2);
    data().Tasks.resize(1);
    data().Tables.resize(2);
    data().Models.resize(2);
    // The first build had no column rows, so table 1 has a stop of -1 there and 0 after the second
    // build. That difference makes the old and new lists distinguishable.
    data().Table_Fields.push_back(filled<records::TTable_Field>([&](records::TTable_Field &r) {
        r.Table_ID = 1;
        r.Field_ID = 1;
    }));
    data().Model_Properties.push_back(TModel_Property { .Model_ID = 1 });
    BuildNewIndexes();

    // The sizes must shrink to 2; building on top of the earlier lists would leave the third
    // entries behind.
    EXPECT_EQ(programs().size(), 2u);
    EXPECT_EQ(tables().size(), 2u);
    EXPECT_EQ(models().size(), 2u);
    EXPECT_EQ(tables()[1].Table_Fields_Index_Stop, 0);
    EXPECT_EQ(models()[1].Model_Properties_Stop, 0);
    EXPECT_EQ(slot.NewIndexes.size(), 3u);
    EXPECT_EQ(slot.NewIndexes_Tables.size(), 3u);
    EXPECT_EQ(slot.NewIndexes_Models.size(), 3u);
    // The slot still shows the result of the first build, while the current list has 0 at the same
    // place.
    EXPECT_EQ(slot.NewIndexes_Tables[1].Table_Fields_Index_Stop, -1);
    // Program 1 owns task rows 0 and 1, so program 2 started at row 2 in the first build, and the
    // slot must still say so.
    EXPECT_EQ(slot.NewIndexes[2].Task_Index_Start, 2);
}

// ---- Tables -------------------------------------------------------------------------------

Range fieldsOf(const TNewIndex_Tables &t)
{
    return { t.Table_Fields_Index_Start, t.Table_Fields_Index_Stop };
}
Range propsOf(const TNewIndex_Tables &t)
{
    return { t.Table_Fields_Props_Index_Start, t.Table_Fields_Props_Index_Stop };
}
Range subPropsOf(const TNewIndex_Tables &t)
{
    return { t.Table_Fields_Sub_Props_Index_Start, t.Table_Fields_Sub_Props_Index_Stop };
}
Range keysOf(const TNewIndex_Tables &t)
{
    return { t.Table_Keys_Index_Start, t.Table_Keys_Index_Stop };
}
Range segmentsOf(const TNewIndex_Tables &t)
{
    return { t.Table_Key_Segments_Index_Start, t.Table_Key_Segments_Index_Stop };
}
// This overload and the two after it read a single column's entry, so a test can use the same name
// for a table and for one of its columns. Keys and segments are compared per table only.
Range fieldsOf(const TNewTableFieldIndex &f)
{
    return { f.Table_Fields_Index_Start, f.Table_Fields_Index_Stop };
}
Range propsOf(const TNewTableFieldIndex &f)
{
    return { f.Table_Fields_Props_Index_Start, f.Table_Fields_Props_Index_Stop };
}
Range subPropsOf(const TNewTableFieldIndex &f)
{
    return { f.Table_Fields_Sub_Props_Index_Start, f.Table_Fields_Sub_Props_Index_Stop };
}

// Each pair is a table id and a second id, and the member pointer says which field takes the
// latter: Field_ID for columns and their properties, Key_ID for keys and segments. The rows are
// appended in the given order, which matters because the ranges are row numbers.
template<typename Row>
void addRows(std::vector<Row> &rows, std::initializer_list<std::pair<int, int>> ids,
             int Row::*second)
{
    for (auto [table, id] : ids) {
        // The braces set the remaining fields to their defaults, so no row carries indeterminate
        // values into the build.
        Row r {};
        r.Table_ID = table;
        r.*second = id;
        rows.push_back(r);
    }
}

TEST_F(IndexBuildersTest, TableColumnKeyAndPropertyRanges)
{
    TComp_Data &d = data();
    d.Tables.resize(3);
    addRows(d.Table_Fields, { { 1, 1 }, { 1, 2 }, { 2, 1 } }, &TTable_Field::Field_ID);
    // Rows 0 and 1 belong to column 1 and row 2 to column 2, so table 1 gets { 0, 2 }. Row 3
    // belongs to column 1 of table 2; the column id is the same as before, but the table differs
    // and a separate range results.
    addRows(d.Table_Fields_Props, { { 1, 1 }, { 1, 1 }, { 1, 2 }, { 2, 1 } },
            &TTable_Field_Property::Field_ID);
    addRows(d.Table_Fields_Sub_Props, { { 1, 2 }, { 1, 2 }, { 2, 1 }, { 0, 0 } },
            &TTable_Field_Sub_Property::Field_ID);
    addRows(d.Table_Keys, { { 1, 1 }, { 1, 2 }, { 2, 1 } }, &TTable_Key::Key_ID);
    addRows(d.Table_Key_Segments, { { 1, 1 }, { 1, 1 }, { 1, 2 }, { 2, 1 } },
            &TTable_Key_Segment::Key_ID);
    BuildNewIndexTables();

    ASSERT_EQ(tables().size(), 3u);
    const TNewIndex_Tables &t1 = tables()[1];
    const TNewIndex_Tables &t2 = tables()[2];
    // A column list ends at its data source's last column id.
    ASSERT_EQ(t1.Table_Fields.size(), 3u);
    // The highest column id of table 2 is 1, so its list has an entry 0 and an entry 1.
    ASSERT_EQ(t2.Table_Fields.size(), 2u);

    EXPECT_EQ(fieldsOf(t1), (Range { 0, 1 }));
    EXPECT_EQ(fieldsOf(t2), (Range { 2, 2 }));
    EXPECT_EQ(fieldsOf(t1.Table_Fields[1]), (Range { 0, 0 }));
    EXPECT_EQ(fieldsOf(t1.Table_Fields[2]), (Range { 1, 1 }));
    EXPECT_EQ(fieldsOf(t2.Table_Fields[1]), (Range { 2, 2 }));

    EXPECT_EQ(propsOf(t1), (Range { 0, 2 }));
    EXPECT_EQ(propsOf(t1.Table_Fields[1]), (Range { 0, 1 }));
    EXPECT_EQ(propsOf(t1.Table_Fields[2]), (Range { 2, 2 }));
    EXPECT_EQ(propsOf(t2), (Range { 3, 3 }));
    EXPECT_EQ(propsOf(t2.Table_Fields[1]), (Range { 3, 3 }));

    // The trailing blank row closes table 2's run and is no part of it.
    EXPECT_EQ(subPropsOf(t1), (Range { 0, 1 }));
    // Column 1 has properties but no sub-properties; the run of table 1 starts directly with
    // column 2.
    EXPECT_EQ(subPropsOf(t1.Table_Fields[1]), unassigned);
    EXPECT_EQ(subPropsOf(t1.Table_Fields[2]), (Range { 0, 1 }));
    EXPECT_EQ(subPropsOf(t2), (Range { 2, 2 }));
    EXPECT_EQ(subPropsOf(t2.Table_Fields[1]), (Range { 2, 2 }));

    EXPECT_EQ(keysOf(t1), (Range { 0, 1 }));
    EXPECT_EQ(keysOf(t2), (Range { 2, 2 }));

    // The segment range covers the segments of all keys of the table: two of key 1 and one of key
    // 2 give rows 0 to 2.
    EXPECT_EQ(segmentsOf(t1), (Range { 0, 2 }));
    EXPECT_EQ(segmentsOf(t2), (Range { 3, 3 }));

    // Entry 0 belongs to no table, nor entry 0 of a column list to a column.
    EXPECT_EQ(fieldsOf(tables()[0]), unassigned);
    EXPECT_EQ(fieldsOf(t1.Table_Fields[0]), unassigned);
    EXPECT_EQ(propsOf(t1.Table_Fields[0]), unassigned);
}

TEST_F(IndexBuildersTest, AColumnsRowsSpanEveryRowOfItsIdWhileItsPropertiesKeepTheLastRun)
{
    TComp_Data &d = data();
    d.Tables.resize(2);
    // Column 3 appears in rows 0, 2 and 3 and gets { 0, 3 }, which also encloses row 1 of column
    // 5. Code that walks such a range must still compare the column id of each row.
    addRows(d.Table_Fields, { { 1, 3 }, { 1, 5 }, { 1, 3 }, { 1, 3 }, { 1, 6 } },
            &TTable_Field::Field_ID);
    // Column 3 has two separate runs here, row 0 and row 2, and unlike the column rows above only
    // the later one is kept.
    addRows(d.Table_Fields_Props, { { 1, 3 }, { 1, 5 }, { 1, 3 } },
            &TTable_Field_Property::Field_ID);
    BuildNewIndexTables();
    const TNewIndex_Tables &t1 = tables()[1];
    EXPECT_EQ(fieldsOf(t1), (Range { 0, 4 }));
    EXPECT_EQ(fieldsOf(t1.Table_Fields[3]), (Range { 0, 3 })) << "from its first row to its last";
    EXPECT_EQ(fieldsOf(t1.Table_Fields[5]), (Range { 1, 1 }));
    EXPECT_EQ(fieldsOf(t1.Table_Fields[6]), (Range { 4, 4 }));
    EXPECT_EQ(propsOf(t1.Table_Fields[3]), (Range { 2, 2 })) << "the last run, as before";
}

TEST_F(IndexBuildersTest, ATablesKeyBoundsSpanItsKeyRowsApartWhileItsSegmentBoundsKeepTheLastRun)
{
    TComp_Data &d = data();
    d.Tables.resize(4);
    // The key rows of table 1 are 0 and 2, so its range { 0, 2 } also encloses row 1, which
    // belongs to table 2.
    addRows(d.Table_Keys, { { 1, 1 }, { 2, 99 }, { 1, 150 } }, &TTable_Key::Key_ID);
    // Table 1 has segments in row 0 and in rows 2 and 3. Only the second run is kept, so row 0
    // lies outside the recorded range.
    addRows(d.Table_Key_Segments, { { 1, 1 }, { 2, 99 }, { 1, 150 }, { 1, 400 } },
            &TTable_Key_Segment::Key_ID);
    BuildNewIndexTables();

    EXPECT_EQ(keysOf(tables()[1]), (Range { 0, 2 })) << "from its first key row to its last";
    EXPECT_EQ(keysOf(tables()[2]), (Range { 1, 1 }));
    EXPECT_EQ(keysOf(tables()[3]), unassigned); // no key rows
    EXPECT_EQ(segmentsOf(tables()[1]), (Range { 2, 3 })) << "the last run";
    EXPECT_EQ(segmentsOf(tables()[2]), (Range { 1, 1 }));
    EXPECT_EQ(segmentsOf(tables()[3]), unassigned);
}

TEST_F(IndexBuildersTest, SubPropertiesNeedPropertyRows)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<int, int>> props;
        std::vector<std::pair<int, int>> subProps;
        Range tableRange;
        Range columnRange;
    };
    // The first two cases show that the sub-property rows are not walked at all when there are no
    // property rows or just one blank one. In the last case the row has a table but column 0, so
    // no stop is set at the end and the table keeps { 0, -1 }.
    const Case cases[] = {
        { "no property rows", {}, { { 1, 1 } }, unassigned, unassigned },
        { "a single blank property row", { { 0, 0 } }, { { 1, 1 } }, unassigned, unassigned },
        { "property rows", { { 1, 1 } }, { { 1, 1 }, { 1, 1 } }, { 0, 1 }, { 0, 1 } },
        { "leading blank rows open no run",
          { { 1, 1 } },
          { { 0, 0 }, { 1, 1 } },
          { 1, 1 },
          { 1, 1 } },
        { "a last row of column 0 sets no final stop",
          { { 1, 1 } },
          { { 1, 0 } },
          { 0, -1 },
          unassigned },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ResetModel();
        TComp_Data &d = data();
        d.Tables.resize(2);
        // The length of the column list comes from the column rows, so without this one there
        // would be no entry 1 to read below.
        d.Table_Fields.push_back(filled<records::TTable_Field>([&](records::TTable_Field &r) {
            r.Table_ID = 1;
            r.Field_ID = 1;
        }));
        for (auto [t, f] : c.props)
            d.Table_Fields_Props.push_back(TTable_Field_Property { .Table_ID = t, .Field_ID = f });
        for (auto [t, f] : c.subProps)
            d.Table_Fields_Sub_Props.push_back(
                TTable_Field_Sub_Property { .Table_ID = t, .Field_ID = f });
        BuildNewIndexTables();
        EXPECT_EQ(subPropsOf(tables()[1]), c.tableRange);
        EXPECT_EQ(subPropsOf(tables()[1].Table_Fields[1]), c.columnRange);
    }
}

TEST_F(IndexBuildersTest, TableRowsOfUnknownTablesOrColumnsAreRecordedNowhere)
{
    TComp_Data &d = data();
    d.Tables.resize(2);
    // Only the first row can be recorded: table 5 is past the list, and column -3 is negative and
    // must not affect the list's length.
    addRows(d.Table_Fields, { { 1, 1 }, { 5, 1 }, { 1, -3 } }, &TTable_Field::Field_ID);
    addRows(d.Table_Fields_Props, { { 1, 1 }, { 1, 40 }, { 9, 1 } },
            &TTable_Field_Property::Field_ID);
    BuildNewIndexTables();
    ASSERT_EQ(tables().size(), 2u);
    // The list ends at the last column id: a property of a column id past it has no entry.
    EXPECT_EQ(tables()[1].Table_Fields.size(), 2u);
    EXPECT_EQ(fieldsOf(tables()[1].Table_Fields[1]), (Range { 0, 0 }));
    EXPECT_EQ(propsOf(tables()[1].Table_Fields[1]), (Range { 0, 0 }));
    // The property of column 40 still belongs to table 1, so the table's range covers rows 0 and 1
    // although that column has no entry. The row of table 9 ends the run.
    EXPECT_EQ(propsOf(tables()[1]), (Range { 0, 1 }));
}

// ---- Models -------------------------------------------------------------------------------

TEST_F(IndexBuildersTest, NoModelGivesOneUnassignedEntry)
{
    // The property names model 1, but no model exists, so there is no entry in which its row could
    // be recorded.
    data().Model_Properties.push_back(TModel_Property { .Model_ID = 1 });
    BuildNewIndexModels();
    ASSERT_EQ(models().size(), 1u);
    EXPECT_EQ(models()[0].Model_Properties_Start, 0);
    EXPECT_EQ(models()[0].Model_Properties_Stop, -1);
}

TEST_F(IndexBuildersTest, ModelRanges)
{
    TComp_Data &d = data();
    d.Models.resize(4);
    // Model 1 owns rows 0 and 1 and model 2 row 2. The blank row at index 3 ends that run, and
    // model 3 is left without properties.
    d.Model_Properties = { TModel_Property { .Model_ID = 1 }, TModel_Property { .Model_ID = 1 },
                           TModel_Property { .Model_ID = 2 }, TModel_Property { .Model_ID = 0 } };
    d.SubModel_Properties
        = { TSubModel_Property { .Model_ID = 2 }, TSubModel_Property { .Model_ID = 2 },
            TSubModel_Property { .Model_ID = 3 } };
    // The blank row comes first here, so the only trigger sits in row 1 and its range must be { 1,
    // 1 }, not { 0, 1 }.
    d.Model_Triggers = { TModel_Trigger { .Model_ID = 0 }, TModel_Trigger { .Model_ID = 3 } };
    // The combined build is used on purpose with no programs or tables, so the model lists must
    // not depend on either being filled.
    BuildNewIndexes();

    ASSERT_EQ(models().size(), 4u);
    auto props = [](const TNewIndex_Model &m) {
        return Range { m.Model_Properties_Start, m.Model_Properties_Stop };
    };
    auto subs = [](const TNewIndex_Model &m) {
        return Range { m.Model_SubProperties_Start, m.Model_SubProperties_Stop };
    };
    auto triggers = [](const TNewIndex_Model &m) {
        return Range { m.Model_Triggers_Start, m.Model_Triggers_Stop };
    };
    EXPECT_EQ(props(models()[1]), (Range { 0, 1 }));
    EXPECT_EQ(props(models()[2]), (Range { 2, 2 })); // the trailing blank row is not counted
    EXPECT_EQ(props(models()[3]), unassigned);
    // Each of the three arrays has its own pair in the model entry, so a model may have properties
    // and yet no sub-properties.
    EXPECT_EQ(subs(models()[1]), unassigned);
    EXPECT_EQ(subs(models()[2]), (Range { 0, 1 }));
    EXPECT_EQ(subs(models()[3]), (Range { 2, 2 }));
    EXPECT_EQ(triggers(models()[3]), (Range { 1, 1 })); // a leading blank row is skipped
    EXPECT_EQ(triggers(models()[1]), unassigned);
}

} // namespace
