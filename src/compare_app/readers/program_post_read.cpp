/*
 * Works on the current data in place, after a load's programs are read and before the side is
 * stored. AfterPrograms gives the range fields their data sources and counts the main program's
 * events straight from the rows. MarkEmptyPrograms instead asks the index-range getters about each
 * program, so it depends on indexes built from the same rows. FillAllSubTasks hands over to the
 * shared sub-task builder.
 */
#include "compare_app/readers/program_post_read.h"

#include "model/index_accessors.h"
#include "model/program_reader.h"
#include "model/project_store.h"

#include <algorithm>

namespace compare_app::readers {

namespace {

::model::TComp_Data &postReadData()
{
    return *::model::sideData(-1);
}

bool rangeIsEmpty(const ::model::IndexRange &aRange)
{
    // Stop is inclusive: (5, 5) holds one row, while the empty answer (0, -1) is caught because -1
    // is below 0.
    return aRange.Stop < aRange.Start;
}

bool programHoldsNothing(const records::TProgram &aProgram)
{
    const int p = aProgram.Program_ID;
    if (aProgram.SQL != QLatin1Char('N') || aProgram.Return_Value != 0 || aProgram.Main_Table != 0)
        return false;
    if (!rangeIsEmpty(::model::GetNewExpressionsIndexRange(p, 0)))
        return false;
    // A program shows its one form even when it does nothing.
    const ::model::IndexRange forms = ::model::GetNewDisplaysIndexRange(p, 0);
    // The difference is one less than the count: forms 4 to 5 give 1 and the program is not empty,
    // a single form 4 to 4 gives 0 and passes.
    if (!rangeIsEmpty(forms) && forms.Stop - forms.Start >= 1)
        return false;
    using Range = ::model::IndexRange (*)(int, int);
    static constexpr Range taskLevel[] = {
        ::model::GetNewDBTablesIndexRange,
        ::model::GetNewIOFilesIndexRange,
        ::model::GetNewEventsIndexRange,
        ::model::GetNewVirtualsIndexRange,
        ::model::GetNewOperationsUpdateIndexRange,
        ::model::GetNewOperationsRaiseEventIndexRange,
        ::model::GetNewOperationsInputFormIndexRange,
        ::model::GetNewOperationsOutputFormIndexRange,
        ::model::GetNewOperationsCallTaskIndexRange,
        ::model::GetNewOperationsEvaluateIndexRange,
        ::model::GetNewOperationsExitIndexRange,
        ::model::GetNewOperationsBrowseIndexRange,
        ::model::GetNewOperationsVerifyIndexRange,
        ::model::GetNewOperationsLinkIndexRange,
        ::model::GetNewOperationsBlockIndexRange,
    };
    for (const Range range : taskLevel) {
        if (!rangeIsEmpty(range(p, 0)))
            return false;
    }
    // Asked for the whole program, unlike the task 0 queries above, so a subtask at any depth
    // keeps the program from being empty.
    return rangeIsEmpty(::model::GetNewTaskIndexRange(p, ::model::AllTasksOfProgram));
}

} // namespace

void AfterPrograms()
{
    UpdateSourceTableRangeFieldsWithAppropriateTableID();
    ::model::TComp_Data &data = postReadData();
    data.Main_Prg_Events = 0;
    if (data.Programs.size() > 1 && data.Programs[1].Main_Program)
        data.Main_Prg_Events = int(
            std::count_if(data.Events.begin(), data.Events.end(), [](const records::TEvent &e) {
                return e.Program_ID == 1 && e.Task_ID == 0;
            }));
}

void UpdateSourceTableRangeFieldsWithAppropriateTableID()
{
    ::model::TComp_Data &data = postReadData();
    // Counted in 64 bits: positions written near the limit must not wrap.
    qint64 position = 0;
    for (const records::TSource_Table_Ranges &range : data.Source_Table_Ranges) {
        // The position runs on through all ranges without restarting for a new task, so their
        // order counts. Positions 1 and 4 with counts 3 and 2 give the windows 1 to 3 and 5 to 6.
        position += range.Field_Range_Position;
        const qint64 end = position + range.Field_Range_Count;
        for (records::TSource_Table_Range_Fields &field : data.Source_Table_Range_Fields) {
            if (field.Program_ID == range.Program_ID && field.Task_ID == range.Task_ID
                && field.Range_Field_Seq_No >= position && field.Range_Field_Seq_No < end)
                field.Table_ID = range.Table_ID;
        }
    }
}

void MarkEmptyPrograms()
{
    std::vector<records::TProgram> &programs = postReadData().Programs;
    // Row 0 is passed over, as rows are indexed by program number from 1.
    for (std::size_t i = 1; i < programs.size(); ++i) {
        records::TProgram &program = programs[i];
        if (program.Main_Program)
            continue;
        program.Is_Empty_Program = programHoldsNothing(program);
    }
}

void FillAllSubTasks()
{
    ::model::BuildSubTaskList();
}

} // namespace compare_app::readers
