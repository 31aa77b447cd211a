#pragma once
// The compared lists of the comparison screens: one left and one right list per compared task
// section. The merge program's shell keeps in them what its main window shows of the task row
// merged last; the form comparison leaves there the details of the last pair of forms it
// examined. They live for the whole
// run and are emptied only at the clear points below. The repository comparisons have no lists
// here: they take and return their lists as values.

#include "compare/compared_sides.h"
#include "records/compare_records.h"
#include "records/compare_repository_records.h"

#include <vector>

namespace compare {

using namespace records;

class SameContentMemo;

struct ComparisonStore
{
    std::vector<TCompareProperty> Left_TaskProps, Right_TaskProps;
    std::vector<TPrgTaskExpressions_Array> Left_Expressions, Right_Expressions;
    std::vector<TcodeView_PrgTaskIOFile_Array> Left_IODevices, Right_IODevices;
    std::vector<TCodeView_PrgTaskDBTable_Array> Left_DBTables, Right_DBTables;
    std::vector<TcodeView_PrgTaskEvent_Array> Left_Events, Right_Events;
    std::vector<TcodeView_PrgTaskSort_Array> Left_Sort, Right_Sort;
    std::vector<TCodeView_PrgTaskRangeVariable_Array> Left_RangeVariables, Right_RangeVariables;
    std::vector<TCodeView_PrgTaskRange_Array> Left_Range, Right_Range;
    std::vector<TSQLCommand_array> Left_SQL, Right_SQL;
    std::vector<TCodeView_Logic> Left_Logic, Right_Logic;
    std::vector<TCodeView_Logic> Left_DataView, Right_DataView;
    std::vector<TCompareTask> Left_Tasks, Right_Tasks;
    std::vector<TProgram_Array> Left_ProgramArray, Right_ProgramArray;
    std::vector<TProgram_Array> Left_ProgramLine, Right_ProgramLine;
    std::vector<TForm_Array> Left_Forms, Right_Forms;
    std::vector<TFormProperty> Left_FormProperties, Right_FormProperties;
    std::vector<TCompareTag> Left_FormTags, Right_FormTags;
    std::vector<TCompareFormItem> Left_FormItems, Right_FormItems;

    // Passed to the item test as the column texts of both lines by every section comparison;
    // nothing writes it.
    static inline const TLogicLineColumn EmptyLogicLineColumns {};

    // The memo of element comparisons of the merge step under way, set by
    // ScopedSameContentMemo; null outside such a step.
    SameContentMemo *SameContent = nullptr;

    // The main window's clear-all when it closes: every list.
    void ClearAllOnClose();
    // Program end, and every test: every list.
    void reset();
};

ComparisonStore &comparisonStore();

} // namespace compare
