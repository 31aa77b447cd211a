#pragma once
// The comparisons of a task's sections other than its logic and forms, each over the two
// lists of a section: expressions, the
// data sources the task opens, events, sort segments, range variables, the range settings and
// the direct SQL command with its arguments. Most follow the keyed-list frame; the range and
// direct SQL comparisons pair rows by position. The Compare...Rows functions take the two lists
// and return them compared, reading the items behind the rows in the sides given; the
// CompareTask... routines compare the comparison store's lists in place against the working
// sides (WorkingSides) and return whether any row carries a mark.
//
// The item tests read the comparison options that the caller passes.

#include "compare/compared_sides.h"
#include "compare/comparison_frame.h"
#include "compare/comparison_store.h"
#include "model/sides.h"

#include <functional>
#include <vector>

namespace compare {

// ---- Keyed sections -------------------------------------------------------------------------

// Keyed by ISN or by the expression text; a pair differs when its texts differ, letter case
// included.
bool CompareTaskExpressions(bool aCheckOnly, const foundation::CompareOptions &aOptions);
// Keyed by the component's platform id and the ISN, or by the row's text (empty: rows are
// paired by position).
bool CompareTaskDBTables(bool aCheckOnly, const foundation::CompareOptions &aOptions);
// Events that are equal item by item are compared again by their parameters. With aCheckOnly
// true, the first pair whose parameters differ answers true at once.
bool CompareTaskEvents(bool aCheckOnly, const foundation::CompareOptions &aOptions);
// Keyed by segment number whatever "Compare with ISNs" says.
bool CompareTaskSorts(bool aCheckOnly, const foundation::CompareOptions &aOptions);
// Keyed by ISN or by the row's text (empty: rows are paired by position).
bool CompareTaskRangeVariables(bool aCheckOnly, const foundation::CompareOptions &aOptions);
// Drops the blank rows of both range-variable lists; the lists are no longer aligned.
void RemoveRangeVariableBlankLines();

// The item test of the I/O devices for CompareTaskIODevices, reading the devices in the sides
// given.
std::function<bool(const TcodeView_PrgTaskIOFile_Array &, const TcodeView_PrgTaskIOFile_Array &)>
IODeviceItemTestIn(const foundation::CompareOptions &aOptions, ComparedSides aSides);

// ---- Sections compared by position ----------------------------------------------------------

// Values of the range list compared line by line: a differing value line is marked "C"
// whatever "Changed" says (the mark is shown only when it is checked).
bool CompareTaskRanges(const foundation::CompareOptions &aOptions);

// The direct SQL lists: the database, result database and statement by position, the return
// code by its variable, and the input and output arguments each through CompareSQLArguments;
// both lists are then rebuilt with the aligned arguments. Every mark is shown.
bool CompareTaskSQLCommands(int aLeftProgram, int aLeftTask, int aRightProgram, int aRightTask,
                            const foundation::CompareOptions &aOptions);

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

ComparedRows<TPrgTaskExpressions_Array>
CompareExpressionRows(std::vector<TPrgTaskExpressions_Array> aLeft,
                      std::vector<TPrgTaskExpressions_Array> aRight,
                      const foundation::CompareOptions &aOptions);
ComparedRows<TCodeView_PrgTaskDBTable_Array>
CompareDBTableRows(std::vector<TCodeView_PrgTaskDBTable_Array> aLeft,
                   std::vector<TCodeView_PrgTaskDBTable_Array> aRight,
                   const foundation::CompareOptions &aOptions, ComparedSides aSides);
ComparedRows<TcodeView_PrgTaskEvent_Array>
CompareEventRows(std::vector<TcodeView_PrgTaskEvent_Array> aLeft,
                 std::vector<TcodeView_PrgTaskEvent_Array> aRight,
                 const foundation::CompareOptions &aOptions, ComparedSides aSides);
ComparedRows<TcodeView_PrgTaskSort_Array>
CompareSortRows(std::vector<TcodeView_PrgTaskSort_Array> aLeft,
                std::vector<TcodeView_PrgTaskSort_Array> aRight,
                const foundation::CompareOptions &aOptions, ComparedSides aSides);
// Returned without blank rows, as RemoveRangeVariableBlankLines leaves them.
ComparedRows<TCodeView_PrgTaskRangeVariable_Array>
CompareRangeVariableRows(std::vector<TCodeView_PrgTaskRangeVariable_Array> aLeft,
                         std::vector<TCodeView_PrgTaskRangeVariable_Array> aRight,
                         const foundation::CompareOptions &aOptions, ComparedSides aSides);
ComparedRows<TCodeView_PrgTaskRange_Array>
CompareRangeRows(std::vector<TCodeView_PrgTaskRange_Array> aLeft,
                 std::vector<TCodeView_PrgTaskRange_Array> aRight,
                 const foundation::CompareOptions &aOptions);
ComparedRows<TSQLCommand_array>
CompareSQLCommandRows(std::vector<TSQLCommand_array> aLeft, std::vector<TSQLCommand_array> aRight,
                      int aLeftProgram, int aLeftTask, int aRightProgram, int aRightTask,
                      const foundation::CompareOptions &aOptions, ComparedSides aSides);

// ---- Blank rows -----------------------------------------------------------------------------

// Side 1 the left list, 2 the right list: a blank row at aIndex takes aColour; any other side
// or index changes nothing.
void SetExpressionBlankLineColor(int aSide, int aIndex, RgbColor aColour);
void SetDBTableBlankLineColor(int aSide, int aIndex, RgbColor aColour);
void SetEventBlankLineColor(int aSide, int aIndex, RgbColor aColour);
void SetSortBlankLineColor(int aSide, int aIndex, RgbColor aColour);
void SetRangeVariableBlankLineColor(int aSide, int aIndex, RgbColor aColour);
void SetRangeBlankLineColor(int aSide, int aIndex, RgbColor aColour);
void SetSQLBlankLineColor(int aSide, int aIndex, RgbColor aColour);
void SetSQLArgumentBlankLineColor(std::vector<TSQLArgument> &aLeft,
                                  std::vector<TSQLArgument> &aRight, int aSide, int aIndex,
                                  RgbColor aColour);

} // namespace compare
