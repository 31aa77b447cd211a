#pragma once
// The display lines of a task's sections other than its logic and forms: expressions, I/O
// devices, the data sources it opens, events, sort segments, range variables, the range,
// locate, position and SQL-where settings, and its direct SQL command. Each section's lines are
// read from one loaded side and returned. Only the fields named by each section are set; everything
// else stays at its zero value, so a comparison starts from unmarked lines.
//
// A program or task that the side does not have gives an empty list; the range and direct
// SQL lists keep their fixed lines with empty values. Unresolved references show as an empty
// text, "0", "Unknown" or "in Comp".

#include "compare/comparison_store.h"
#include "foundation/compare_options.h"
#include "model/sides.h"
#include "text/property_decoders.h"

#include <QString>

namespace compare {

// The fixed lines of the direct SQL list: seven head lines, the input, output and return-code
// headers and the return-code line.
constexpr int kSQLFixedLineCount = 11;
// The range list always has thirteen lines.
constexpr int kRangeLineCount = 13;

// The lines of one side's task; task 0 is the program level.
std::vector<TPrgTaskExpressions_Array> TaskExpressionLines(const model::SideRef &aSide,
                                                           int aProgram, int aTask);
// The compare program names every paper size (text::PaperSizeNames::All).
std::vector<TcodeView_PrgTaskIOFile_Array>
TaskIODeviceLines(const model::SideRef &aSide, int aProgram, int aTask,
                  text::PaperSizeNames aPaperSizes = text::PaperSizeNames::Common);
// Reads "Load supporting XML files" (a component's data source is named only while it is on)
// and "Compare referenced Expressions by: ISN" (the line's ISN is the data source's platform
// id, else its number). aListSide is the list the lines are for (0 left, 1 right): a data source
// of a component is looked up in the side's component numbered aListSide, as the comparison
// screens number their sides.
std::vector<TCodeView_PrgTaskDBTable_Array>
TaskDBTableLines(const model::SideRef &aSide, int aListSide, int aProgram, int aTask,
                 const foundation::CompareOptions &aOptions);
std::vector<TcodeView_PrgTaskEvent_Array> TaskEventLines(const model::SideRef &aSide, int aProgram,
                                                         int aTask);
std::vector<TcodeView_PrgTaskSort_Array> TaskSortLines(const model::SideRef &aSide, int aProgram,
                                                       int aTask);
std::vector<TCodeView_PrgTaskRangeVariable_Array>
TaskRangeVariableLines(const model::SideRef &aSide, int aProgram, int aTask);
std::vector<TCodeView_PrgTaskRange_Array> TaskRangeLines(const model::SideRef &aSide, int aProgram,
                                                         int aTask);
// aMergedProgramNumber is the number under which the merge run loaded the program file; the
// variables of input arguments are looked up in it.
std::vector<TSQLCommand_array> TaskSQLCommandLines(const model::SideRef &aSide, int aProgram,
                                                   int aTask, int aMergedProgramNumber);

// The text of one direct SQL argument: "#<id> Exp:<separator><expression text>" for an
// expression argument, "#<id> Var:  [<letters>]  <variable name>" for a variable argument.
QString SQLArgumentText(const model::SideRef &aSide, int aProgram, int aTask, int aArgID,
                        int aExpression, const QString &aExpressionSeparator,
                        const QString &aLetters, int aOwnerProgram, int aOwnerTask,
                        const QString &aArgVar);

} // namespace compare
