/*
 * Keeps the program reader's position in the shared loading workspace and turns task references
 * into owners from it. EnterTaskContext sets counters, row identities and the level stack
 * together; the lookups below read them at the moment of the call, so the position must be set
 * before a reference is resolved. Reading rules and source version flags decide whether a value is
 * kept as written or looked up.
 */
#include "model/task_context.h"

#include "foundation/version_rules.h"

#include <algorithm>

namespace model {

TTask &currentTaskRow()
{
    LoadingWorkspace &state = loadingWorkspace();
    return rowAt(state.current.Tasks, std::max(state.counters.programs.CurrentTaskRow, 0));
}

TProgram &currentProgramRow()
{
    LoadingWorkspace &state = loadingWorkspace();
    return rowAt(state.current.Programs, std::max(state.counters.programs.CurrentProgramID, 0));
}

void EnterTaskContext(const TaskContext &aContext)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    n.CurrentProgramID = aContext.program;
    n.CurrentTaskID = aContext.task;
    n.CurrentTaskRow = aContext.taskRow;
    rowAt(state.current.Programs, aContext.program).ISN_2 = aContext.programISN;
    if (aContext.task != 0 && aContext.taskISN != 0)
        rowAt(state.current.Tasks, aContext.taskRow).v10_ID = aContext.taskISN;
    ProgramReadingState &r = state.reading.program;
    r.TaskLevelStack = aContext.levels;
    // Index of the innermost level: levels {0, 3, 7} give 2; an empty list gives -1, for which the
    // level lookups below answer 0.
    r.levelTop = int(aContext.levels.size()) - 1;
    r.CurrentTaskTypeText = aContext.taskType;
    r.CurrentLogicUnitID = aContext.logicUnit;
    r.CurrentLogicUnitKind = aContext.logicUnitKind;
    r.CurrentLineNumber = aContext.line;
}

int GetCurrentOwnerISN()
{
    const LoadingWorkspace &state = loadingWorkspace();
    const ProgramFillCounters &n = state.counters.programs;
    // Unlike currentTaskRow, this only looks: a row outside the array gives 0 and is not created.
    if (n.CurrentTaskID != 0) {
        const int row = n.CurrentTaskRow;
        return row >= 0 && std::size_t(row) < state.current.Tasks.size()
            ? state.current.Tasks[std::size_t(row)].v10_ID
            : 0;
    }
    const int row = n.CurrentProgramID;
    return row >= 0 && std::size_t(row) < state.current.Programs.size()
        ? state.current.Programs[std::size_t(row)].ISN_2
        : 0;
}

int DefaultParentOwner()
{
    return loadingWorkspace().load.rules.parentsResolvedWhileReading ? GetCurrentOwnerISN() : 0;
}

bool ArgumentsNumberedInOrder()
{
    // A function set in the rules wins; the version flags are asked only without one.
    bool (*const inOrder)() = loadingWorkspace().load.rules.argumentsNumberedInOrder;
    return inOrder ? inOrder() : foundation::SourceVersionFlags().SourceIsV13Or14A;
}

bool ProgramFileHasUniqueISNs(bool aVariables)
{
    const ReadingRules &rules = loadingWorkspace().load.rules;
    return rules.uniqueISNsInProgramFile ? rules.uniqueISNsInProgramFile(aVariables)
                                         : foundation::SourceVersionFlags().SourceIsV1310OrLater;
}

int ApplyParentRule(int aParent)
{
    if (!loadingWorkspace().load.rules.parentsResolvedWhileReading)
        return aParent;
    // Tested before the level check, which would take 32768 for a level count too deep and give 0.
    if (aParent == kMainProgramTaskRef)
        return kMainProgramTaskRef;
    if (foundation::SourceVersionFlags().SourceIsV13Or14A)
        return aParent;
    const ProgramReadingState &r = loadingWorkspace().reading.program;
    // The sign is tested before the subtraction, which a value near the lower limit would
    // make overflow.
    if (aParent < 0 || aParent > r.levelTop)
        return 0;
    // With levels {0, 3, 7} and levelTop 2, parent 0 gives 7, 1 gives 3 and 2 gives 0, the program
    // itself; 3 was refused above.
    const int level = r.levelTop - aParent;
    if (std::size_t(level) >= r.TaskLevelStack.size())
        return 0;
    return r.TaskLevelStack[std::size_t(level)];
}

int ResolveDefinitionTaskRef(int aValue)
{
    if (foundation::SourceVersionFlags().SourceIsV13Or14A)
        return aValue;
    // From here the result is that of ApplyParentRule for parent 0, but
    // parentsResolvedWhileReading is not asked.
    const ProgramReadingState &r = loadingWorkspace().reading.program;
    if (r.levelTop < 0 || std::size_t(r.levelTop) >= r.TaskLevelStack.size())
        return 0;
    return r.TaskLevelStack[std::size_t(r.levelTop)];
}

} // namespace model
