#pragma once
// Whether a program or task of the left project differs from one of the right project: section by
// section, in the order the program detail shows them (task properties, expressions, I/O devices,
// data sources, events, sorts, range variables, ranges and locates, direct SQL, the comment, the
// data view then the logic, the forms). Each section is filled for both sides and compared only
// when every section before it was equal: the first section that differs decides.

#include "compare/compared_sides.h"
#include "foundation/compare_options.h"

namespace compare_app::compare {

// The sections in the order they are compared; the answer names the first that differed.
enum class TaskPairSection {
    None,
    Properties,
    Expressions,
    IODevices,
    DataSources,
    Events,
    Sorts,
    RangeVariables,
    Ranges,
    SQLCommands,
    Comment,
    DataView,
    Logic,
    Forms,
};

// The first section in which task aLeftTask of program aLeftProgram (left) and task
// aRightTask of aRightProgram (right) differ; None when they are equal. Task 0 is the
// program's own level.
TaskPairSection FirstDifferingSection(const ::compare::ComparedSides &aSides, int aLeftProgram,
                                      int aLeftTask, int aRightProgram, int aRightTask,
                                      const foundation::CompareOptions &aOptions);

// True when the pair differs in any section.
bool IsTaskPairChanged(const ::compare::ComparedSides &aSides, int aLeftProgram, int aLeftTask,
                       int aRightProgram, int aRightTask,
                       const foundation::CompareOptions &aOptions);

} // namespace compare_app::compare
