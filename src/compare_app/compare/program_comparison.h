#pragma once
// The comparison of the programs of the two loaded projects (left slot 0, right slot 1) and,
// inside every pair of programs, of their task trees. Its result is the two program lists that
// the programs trees show: each program row followed by its task rows, nested by level, marked
// "D", "A" or "C" and coloured, with blank rows so that row N of the left list and row N of
// the right list stand for the same program or task. A program whose own sections are equal
// but whose tasks differ is marked "C" as a header of changed tasks.
//
// Also the program repository of one project as its tree shows it before any comparison, and
// the rule of which task properties apply to a task.

#include "compare_app/compare/project_sides.h"
#include "foundation/compare_options.h"
#include "records/compare_records.h"

#include <QString>

#include <functional>
#include <vector>

namespace compare_app::compare {

using records::RgbColor;
using records::TProgram_Array;

// The program and task rows of both sides.
struct ProgramComparisonState
{
    // Before CompareProgramsAndTasks, one row per program; after it, every program row
    // followed by its task rows, both lists of one length.
    std::vector<TProgram_Array> LeftProgramRows;
    std::vector<TProgram_Array> RightProgramRows;
    // The task rows of the program pair compared last.
    std::vector<TProgram_Array> LeftTaskRows;
    std::vector<TProgram_Array> RightTaskRows;

    void reset() { *this = ProgramComparisonState {}; }
};

// What the caller shows while the programs are compared: the status text, set before each
// program ("Comparing Programs: #12"), and a chance to process pending window events, given
// at every 19th program. Neither is called in a command-line comparison. Either may be empty.
struct ProgramComparisonHooks
{
    std::function<void(const QString &aStatus)> status;
    std::function<void()> processEvents;
};

// The program rows alone, as CompareProgramsAndTasks expects them before it runs.
std::vector<TProgram_Array> BuildProgramRows(::model::SideRef aSide);

// The task rows of program aProgram of a side, nested: a task's level is 1 + its depth below
// the program, by the chain of parent task ids. Program 0 (a blank row) has none.
std::vector<TProgram_Array> BuildTaskRows(::model::SideRef aSide, int aProgram);

// Diffs, marks, compares and aligns LeftProgramRows and RightProgramRows, keyed by ISN with
// "Compare by ISN" (cbCompareWithISN), else by their display text (blanks and letter case
// ignored). With "Changed" shown, matched programs are compared section by section at their
// own level. A blank row takes the colour and the shown mark of the row opposite. True when
// any row is marked.
bool CompareProgramList(ProgramComparisonState &aPrograms,
                        const foundation::CompareOptions &aOptions,
                        const ::compare::ComparedSides &aSides,
                        const ProgramComparisonHooks &aHooks = {});

// The same for LeftTaskRows and RightTaskRows, keyed by ISN or task name; a blank row takes the
// level of the row above it (1 at the top) and the colour of the row opposite.
bool CompareTaskLists(ProgramComparisonState &aPrograms, const foundation::CompareOptions &aOptions,
                      const ::compare::ComparedSides &aSides);

// The whole comparison: with aCompare, the program list is compared; then, per program row
// pair, the task rows of both are built and (with aCompare, when either has any) compared,
// an unmarked program row whose tasks differ becoming "C" with HeaderMarkedForChangedSubs;
// finally each list becomes its program rows each followed by its task rows. Without
// aCompare the two program lists must already be of one length.
void CompareProgramsAndTasks(ProgramComparisonState &aPrograms, bool aCompare,
                             const foundation::CompareOptions &aOptions,
                             const ::compare::ComparedSides &aSides,
                             const ProgramComparisonHooks &aHooks = {});

// Whether a task property applies to a task of that type ("O", "B", "C", "R", any other) and
// number (0 the program's own level); names are matched exactly.
bool IsPropertyApplicableToTask(const QString &aPropName, const QString &aTaskType, int aTaskID);

// The rows that count as changes in the programs repository: marked rows and blank rows.
int CountProgramRowChanges(const ProgramComparisonState &aPrograms, ProjectSide aSide);

} // namespace compare_app::compare
