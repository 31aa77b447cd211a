#pragma once
// The comparisons of a task's sections other than its logic and forms, each over the two
// lists of a section: expressions, the data sources the task opens, events, sort segments, range
// variables, the range settings and the direct SQL command with its arguments. Most follow the
// keyed-list frame; the range and direct SQL comparisons pair rows by position. The Compare...Rows
// functions take the two lists and return them compared, reading the items behind the rows in the
// sides given, with whether any row carries a mark.
//
// The item tests read the comparison options that the caller passes.

#include "compare/compared_sides.h"
#include "compare/comparison_frame.h"
#include "compare/comparison_store.h"
#include "model/sides.h"

#include <functional>
#include <vector>

namespace compare {

// The item test of the I/O devices for CompareIODeviceRows, reading the devices in the sides
// given.
std::function<bool(const TcodeView_PrgTaskIOFile_Array &, const TcodeView_PrgTaskIOFile_Array &)>
IODeviceItemTestIn(const foundation::CompareOptions &aOptions, ComparedSides aSides);

// Two argument lists keyed by their variable's platform id, else their expression, else "0";
// a pair differs by its variable or its expression.
bool CompareSQLArguments(std::vector<TSQLArgument> &aLeft, std::vector<TSQLArgument> &aRight,
                         const foundation::CompareOptions &aOptions);
std::vector<TSQLArgument> BuildSQLInputArgumentLines(const model::SideRef &aSide, int aProgram,
                                                     int aTask);
// Output arguments always show their variable, even when they name an expression.
std::vector<TSQLArgument> BuildSQLOutputArgumentLines(const model::SideRef &aSide, int aProgram,
                                                      int aTask);

// ---- Compared rows --------------------------------------------------------------------------

// Keyed by ISN or by the expression text; a pair differs when its texts differ, letter case
// included.
ComparedRows<TPrgTaskExpressions_Array>
CompareExpressionRows(std::vector<TPrgTaskExpressions_Array> aLeft,
                      std::vector<TPrgTaskExpressions_Array> aRight,
                      const foundation::CompareOptions &aOptions);
// Keyed by the component's platform id and the ISN, or by the row's text (empty: rows are
// paired by position).
ComparedRows<TCodeView_PrgTaskDBTable_Array>
CompareDBTableRows(std::vector<TCodeView_PrgTaskDBTable_Array> aLeft,
                   std::vector<TCodeView_PrgTaskDBTable_Array> aRight,
                   const foundation::CompareOptions &aOptions, ComparedSides aSides);
// Events that are equal item by item are compared again by their parameters.
ComparedRows<TcodeView_PrgTaskEvent_Array>
CompareEventRows(std::vector<TcodeView_PrgTaskEvent_Array> aLeft,
                 std::vector<TcodeView_PrgTaskEvent_Array> aRight,
                 const foundation::CompareOptions &aOptions, ComparedSides aSides);
// Keyed by segment number whatever "Compare with ISNs" says.
ComparedRows<TcodeView_PrgTaskSort_Array>
CompareSortRows(std::vector<TcodeView_PrgTaskSort_Array> aLeft,
                std::vector<TcodeView_PrgTaskSort_Array> aRight,
                const foundation::CompareOptions &aOptions, ComparedSides aSides);
// Keyed by ISN or by the row's text (empty: rows are paired by position); returned without
// blank rows, so the two lists are no longer aligned.
ComparedRows<TCodeView_PrgTaskRangeVariable_Array>
CompareRangeVariableRows(std::vector<TCodeView_PrgTaskRangeVariable_Array> aLeft,
                         std::vector<TCodeView_PrgTaskRangeVariable_Array> aRight,
                         const foundation::CompareOptions &aOptions, ComparedSides aSides);
// Values of the range list compared line by line: a differing value line is marked "C"
// whatever "Changed" says (the mark is shown only when it is checked).
ComparedRows<TCodeView_PrgTaskRange_Array>
CompareRangeRows(std::vector<TCodeView_PrgTaskRange_Array> aLeft,
                 std::vector<TCodeView_PrgTaskRange_Array> aRight,
                 const foundation::CompareOptions &aOptions);
// The direct SQL lists: the database, result database and statement by position, the return
// code by its variable, and the input and output arguments each through CompareSQLArguments;
// both lists are then rebuilt with the aligned arguments. Every mark is shown.
ComparedRows<TSQLCommand_array>
CompareSQLCommandRows(std::vector<TSQLCommand_array> aLeft, std::vector<TSQLCommand_array> aRight,
                      int aLeftProgram, int aLeftTask, int aRightProgram, int aRightTask,
                      const foundation::CompareOptions &aOptions, ComparedSides aSides);

} // namespace compare
