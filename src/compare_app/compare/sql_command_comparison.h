#pragma once
// The direct SQL section of a task pair as the compare program shows it. The lines of one side
// name each variable argument and the return code by the letter name that the load resolved
// for it and by the variable's name. The lines of both sides stand by position, not by a diff:
// the input and output argument groups are first padded to the same length, so that the n-th
// argument of one side faces the n-th of the other; a side without the section takes the
// other's lines with their values emptied; then each value line is compared with the line
// opposite (two argument or return-code lines that name a variable by their variable, every
// other pair by its text) and marked "C" when they differ.

#include "compare_app/compare/project_sides.h"
#include "foundation/compare_options.h"
#include "records/compare_records.h"

#include <QString>

#include <vector>

namespace compare_app::compare {

using SQLCommandLines = std::vector<records::TSQLCommand_array>;

// The direct SQL lines of a program (task 0) or task of a side of the compare store: the lines
// the comparison shares with the merge program, with each argument written as
// "#<n> Var:  [<letters>]  <name>" (or "#<n> Exp: <expression>") from the argument's own
// letter name, and the return code as "[<letters>]  <name>".
SQLCommandLines FillTaskSQLCommands(const ProjectSideRef &aSide, int aProgram, int aTask);

// The number of value lines (Level 2) in the groups under every caption line "Input Arguments"
// (resp. "Output Arguments"), each group ending at the next caption line.
int CountSQLInputArguments(const SQLCommandLines &aLines);
int CountSQLOutputArguments(const SQLCommandLines &aLines);

// Adds aCount empty value lines at the end of the group under the first caption line aCaption,
// before the next caption line; nothing when no caption line follows the group (or there is
// no such caption).
void InsertSQLArgumentLines(SQLCommandLines &aLines, const QString &aCaption, int aCount);

// Pads the input, then the output argument group of the side with fewer arguments with empty
// value lines, up to the other side's number.
void PadSQLArgumentGroups(SQLCommandLines &aLeft, SQLCommandLines &aRight);

// Compares the two lists in place (padding, copying and marking as above), sets the marks to
// show and the line colours, and answers whether any line of either list is marked.
bool CompareTaskSQLCommands(SQLCommandLines &aLeft, SQLCommandLines &aRight,
                            const foundation::CompareOptions &aOptions);

} // namespace compare_app::compare
