// What a side's programs give once all are read: range fields' data sources, the main
// program's event count and the empty-program mark.

#include "compare_app/model/project_store.h"
#include "compare_app/readers/program_post_read.h"
#include "fresh_state.h"
#include "model/project_store.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace compare_app::readers;
using compare_app::model::TComp_Data;
using namespace records;

// The tests fill the current data with hand-made rows, run one of the passes that follow the
// reading of a side's programs, and check what the pass wrote back into those rows. No program
// file is read: postReadCurrent hands out the side kept under index -1, and rows belong together
// through Program_ID and Task_ID alone. The table of empty-program cases resets all state before
// each case, so rows added for one case cannot decide the next.
TComp_Data &postReadCurrent()
{
    return *::model::sideData(-1);
}

using ProgramPostReadTest = FreshStateTest;

// A field's table is found by its sequence number within its own task. The ranges are walked in
// order and their positions add up, so the order of the range rows decides the result.
TEST_F(ProgramPostReadTest, RangeFieldsTakeTheTableOfTheirWindow)
{
    TComp_Data &data = postReadCurrent();
    const auto range = [](int aTable, int aPosition, int aCount) {
        TSource_Table_Ranges r;
        r.Program_ID = 1;
        r.Task_ID = 1;
        r.Table_ID = aTable;
        r.Field_Range_Position = aPosition;
        r.Field_Range_Count = aCount;
        return r;
    };
    // Windows [1, 3) and then, one place on from 1, [1, 2): each starts its position past the
    // windows before.
    data.Source_Table_Ranges = { range(7, 1, 2), range(8, 0, 1) };
    // Sequence 0 lies before both windows and 3 past them, so these keep table 0. Sequence 2 lies
    // in the first window alone and takes table 7.
    for (int seq : { 0, 1, 2, 3 }) {
        TSource_Table_Range_Fields f;
        f.Program_ID = 1;
        f.Task_ID = 1;
        f.Range_Field_Seq_No = seq;
        data.Source_Table_Range_Fields.push_back(f);
    }
    // Sequence 1 would give table 8 in task 1; in task 2, which has no ranges, it must stay 0.
    TSource_Table_Range_Fields otherTask;
    otherTask.Program_ID = 1;
    otherTask.Task_ID = 2;
    otherTask.Range_Field_Seq_No = 1;
    data.Source_Table_Range_Fields.push_back(otherTask);

    UpdateSourceTableRangeFieldsWithAppropriateTableID();
    std::vector<int> tables;
    for (const TSource_Table_Range_Fields &f : data.Source_Table_Range_Fields)
        tables.push_back(f.Table_ID);
    // Sequence 1 lies in both windows: the later range's table wins.
    EXPECT_EQ(tables, (std::vector<int> { 0, 8, 7, 0, 0 }));
}

// An event counts when it belongs to the main program and to task 0, the program itself, not to a
// subtask.
TEST_F(ProgramPostReadTest, TheMainProgramsEventsAreCounted)
{
    TComp_Data &data = postReadCurrent();
    data.Programs.resize(2);
    data.Programs[1].Program_ID = 1;
    const auto event = [](int aProgram, int aTask) {
        TEvent e;
        e.Program_ID = aProgram;
        e.Task_ID = aTask;
        return e;
    };
    // The third row falls out by its task and the fourth by its program, which leaves two.
    data.Events = { event(1, 0), event(1, 0), event(1, 1), event(2, 0) };
    // A stale 9 shows that the count is written even when no main program is found: it must drop
    // to 0, not stay.
    data.Main_Prg_Events = 9;
    AfterPrograms();
    EXPECT_EQ(data.Main_Prg_Events, 0); // program 1 is not the main program
    data.Programs[1].Main_Program = true;
    AfterPrograms();
    EXPECT_EQ(data.Main_Prg_Events, 2);
}

TEST_F(ProgramPostReadTest, ProgramsThatHoldNothingAreMarkedEmpty)
{
    struct Case
    {
        const char *what;
        std::function<void(TComp_Data &, TProgram &)> fill;
        bool empty;
    };
    // Each case adds one kind of content to a bare program, so a failure points at one condition.
    // A single form still leaves the program empty; a second one does not.
    const Case cases[] = {
        { "nothing", [](TComp_Data &, TProgram &) {}, true },
        { "SQL", [](TComp_Data &, TProgram &p) { p.SQL = u'Y'; }, false },
        { "a return value", [](TComp_Data &, TProgram &p) { p.Return_Value = 3; }, false },
        { "a main table", [](TComp_Data &, TProgram &p) { p.Main_Table = 2; }, false },
        { "one form",
          [](TComp_Data &d, TProgram &p) {
              TDisplay form;
              form.Program_ID = p.Program_ID;
              form.Display_ID = 1;
              d.Displays.push_back(form);
          },
          true },
        { "two forms",
          [](TComp_Data &d, TProgram &p) {
              for (int id : { 1, 2 }) {
                  TDisplay form;
                  form.Program_ID = p.Program_ID;
                  form.Display_ID = id;
                  d.Displays.push_back(form);
              }
          },
          false },
        { "an expression",
          [](TComp_Data &d, TProgram &p) {
              TExpression e;
              e.Program_ID = p.Program_ID;
              e.Exp_ID = 1;
              d.Expressions.push_back(e);
          },
          false },
        { "a call",
          [](TComp_Data &d, TProgram &p) {
              TOperation_Call_Task c;
              c.Program_ID = p.Program_ID;
              d.Operations_Call_Task.push_back(c);
          },
          false },
        { "a subtask",
          [](TComp_Data &d, TProgram &p) {
              TTask t;
              t.Program_ID = p.Program_ID;
              t.Task_ID = 1;
              d.Tasks.push_back(t);
          },
          false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ResetAllState();
        TComp_Data &data = postReadCurrent();
        // Program 1, the main program, keeps its mark; program 2 is the one judged.
        data.Programs.resize(3);
        data.Programs[1].Program_ID = 1;
        data.Programs[1].Main_Program = true;
        data.Programs[1].Is_Empty_Program = true;
        data.Programs[2].Program_ID = 2;
        // N stands for no SQL here: the case that adds nothing expects an empty program with this
        // value in place.
        data.Programs[2].SQL = u'N';
        c.fill(data, data.Programs[2]);
        // The indexes are built after the fill so that they cover the rows it added.
        compare_app::model::BuildNewIndexes();
        MarkEmptyPrograms();
        EXPECT_EQ(data.Programs[2].Is_Empty_Program, c.empty);
        EXPECT_TRUE(data.Programs[1].Is_Empty_Program);
    }
}

} // namespace
