#pragma once
// One task compared with another, section by section, as values: each side's section lists are
// read from the loaded side where it is, and the comparison aligns and marks them in place. A
// program's shell fills the comparison store from these values where its screens show them.

#include "compare/compared_sides.h"
#include "foundation/compare_options.h"
#include "model/sides.h"
#include "records/compare_records.h"

#include <QString>

#include <vector>

namespace compare {

using namespace records;

// The lists of one side's task, by section.
struct TaskSectionLists
{
    std::vector<TCompareProperty> TaskProps;
    std::vector<TPrgTaskExpressions_Array> Expressions;
    std::vector<TcodeView_PrgTaskIOFile_Array> IODevices;
    std::vector<TCodeView_PrgTaskDBTable_Array> DBTables;
    std::vector<TcodeView_PrgTaskEvent_Array> Events;
    std::vector<TcodeView_PrgTaskSort_Array> Sort;
    std::vector<TCodeView_PrgTaskRangeVariable_Array> RangeVariables;
    std::vector<TCodeView_PrgTaskRange_Array> Range;
    std::vector<TSQLCommand_array> SQL;
    std::vector<TCodeView_Logic> DataView;
    std::vector<TCodeView_Logic> Logic;
    std::vector<TForm_Array> Forms;
    // The program's task rows and the task list: read only with WithTaskLists.
    std::vector<TProgram_Array> ProgramArray;
    std::vector<TCompareTask> Tasks;
};

// What the section fills read besides the side.
struct TaskFillOptions
{
    foundation::CompareOptions Options;
    // The platform version of the source-branch input (the task properties depend on it).
    QString SourceBranchVersion;
    // The number under which the merge run loaded the program file (the direct SQL arguments).
    int MergedProgramNumber = 0;
    // Whether the program's task rows and task list are read too.
    bool WithTaskLists = false;
};

// The lists of task aTask of program aProgram of a side. aListSide is the list they are for
// (0 left, 1 right), which only the data sources read (TaskDBTableLines).
TaskSectionLists FillTaskSectionLists(const model::SideRef &aSide, int aListSide, int aProgram,
                                      int aTask, const TaskFillOptions &aOptions);

// Compares two tasks' lists section by section, aligning and marking both in place; the items
// behind the rows are read in the sides given. The task lists are not compared.
void CompareTaskSectionLists(TaskSectionLists &aLeft, TaskSectionLists &aRight, int aLeftProgram,
                             int aLeftTask, int aRightProgram, int aRightTask,
                             const foundation::CompareOptions &aOptions, ComparedSides aSides);

// Puts both sides' lists into the comparison store's left and right lists, for a shell's
// screens; the task lists only with aWithTaskLists (otherwise the store keeps its own).
void ShowTaskSectionLists(const TaskSectionLists &aLeft, const TaskSectionLists &aRight,
                          bool aWithTaskLists);

} // namespace compare
