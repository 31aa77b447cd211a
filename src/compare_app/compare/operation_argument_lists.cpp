/*
 * Decides whether two operations pass the same arguments and, separately, diffs two lists of
 * argument rows. For the first, CompareOperationArgumentLists has gather find the operation on
 * each side and collect its arguments in one common form, whichever record type they come from; if
 * the counts agree, pairDiffers checks the positions until one differs. The left program alone
 * decides whether variables are matched by number or by name, and that choice holds for both
 * sides. The row diff takes another path: it hands a key and an equality to the shared list
 * comparison, which does the rest.
 */
#include "compare_app/compare/operation_argument_lists.h"

#include "compare/comparison_frame.h"

#include "compare_app/compare/project_sides.h"
#include "compare_app/model/side_index_ranges.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/text/side_names.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <vector>

namespace compare_app::compare {

namespace argument_lists_detail {

// One argument as the equality reads it, whatever its operation kind.
struct OperationArgument
{
    QString name;
    int parentISN = 0;
    int variableISN = 0;
    // Filled from Invoke arguments only. The other two kinds put 0 here, so a comparison of this
    // field says nothing about their variables.
    int variableAA = 0;
    QString skip;
    QString externalType;
    int expression = 0;
};

// The operation whose arguments are gathered: where it lies and which line it is.
struct ArgumentOwner
{
    int program = 0;
    int task = 0;
    int operation = 0;
    int unit = 0;
};

// An index outside the array gives no owner instead of a bad read, so a caller may pass -1 for an
// operation that is not there. Any operation record with the four ID fields read here fits.
template<class Operation>
std::optional<ArgumentOwner> ownerAt(const std::vector<Operation> &aOperations, int aIndex)
{
    if (aIndex < 0 || aIndex >= static_cast<int>(aOperations.size()))
        return std::nullopt;
    const Operation &op = aOperations[std::size_t(aIndex)];
    return ArgumentOwner { op.Program_ID, op.Task_ID, op.Operation_ID, op.Break_ID };
}

// The arguments of the owner, in stored order. An argument belongs to the operation of its
// program, task and line number; line numbers start again in every logic unit, so the unit is
// matched too, or two lines of one number in two units would share their arguments.
template<class Argument, class View>
std::vector<OperationArgument> argumentsOf(const std::vector<Argument> &aArguments,
                                           ::model::IndexRange aRange, const ArgumentOwner &aOwner,
                                           View aView)
{
    std::vector<OperationArgument> result;
    // Stop is the last index inside the range and is cut to the end of the array: a range of 4 to
    // 9 over 7 arguments gives last = 6, so 4, 5 and 6 are read. An empty array gives -1 and the
    // loop does not run.
    const int last = std::min<int>(aRange.Stop, static_cast<int>(aArguments.size()) - 1);
    for (int i = std::max(0, aRange.Start); i <= last; ++i) {
        const Argument &a = aArguments[std::size_t(i)];
        // The range was looked up by program and task alone, so it can hold arguments of other
        // operations of that task; this test picks out the owner's.
        if (a.Program_ID == aOwner.program && a.Task_ID == aOwner.task
            && a.Operation_ID == aOwner.operation && a.Break_ID == aOwner.unit)
            result.push_back(aView(a));
    }
    return result;
}

// The side and the owner stay with the arguments because pairDiffers may need variable names and
// expression texts, and those lookups take the slot, program and task from which the ISNs came.
struct GatheredArguments
{
    ProjectSideRef side;
    ArgumentOwner owner;
    std::vector<OperationArgument> arguments;
};

// Gives nothing when the side has no data, the index is out of range or the kind carries no
// arguments. An operation that exists without arguments comes back with an empty list; the caller
// counts both results as zero arguments.
std::optional<GatheredArguments> gather(const ProjectSideRef &aSide, int aKind, int aIndex)
{
    const ::model::TComp_Data *side = aSide.data();
    if (side == nullptr)
        return std::nullopt;
    std::optional<ArgumentOwner> owner;
    GatheredArguments gathered;
    gathered.side = aSide;
    switch (aKind) {
    case kArgumentsOfCallTask:
        // Each case must keep its three parts together: the operation array, the argument array
        // and the range lookup made for that argument array. The owner is tested first because its
        // program and task are inputs of the lookup.
        owner = ownerAt(side->Operations_Call_Task, aIndex);
        if (owner)
            gathered.arguments = argumentsOf(
                side->Operations_Call_Task_Arguments,
                compare_app::model::GetOperationsCallTaskArgumentsIndexRange_Comps(
                    aSide.lookupSlot(), owner->program, owner->task),
                *owner, [](const records::TOperation_Call_Task_Argument &a) {
                    // The initialiser is positional, so its values must follow the field order of
                    // OperationArgument; a field added in the middle there shifts the values in
                    // all three cases here.
                    return OperationArgument { a.Arg_Name, a.v10_ParentID, a.v10_VariableID, 0,
                                               a.Skip,     QString(),      a.Expression };
                });
        break;
    case kArgumentsOfInvoke:
        owner = ownerAt(side->Operations_Invoke, aIndex);
        if (owner)
            gathered.arguments = argumentsOf(
                side->Operations_Invoke_Arguments,
                compare_app::model::GetOperationsInvokeArgumentsIndexRange_Comps(
                    aSide.lookupSlot(), owner->program, owner->task),
                *owner, [](const records::TOperation_Invoke_Argument &a) {
                    // Invoke is the one kind that fills all seven fields. Skip is turned into a
                    // QString so that a single test in pairDiffers serves every kind.
                    return OperationArgument { a.Arg_Name,      a.v10_ParentID,  a.v10_VariableID,
                                               a.Arg_Var_AA_ID, QString(a.Skip), a.Arg_ExternalType,
                                               a.Expression };
                });
        break;
    case kArgumentsOfRaiseEvent:
        owner = ownerAt(side->Operations_Raise_Event, aIndex);
        if (owner)
            gathered.arguments = argumentsOf(
                side->Operations_Raise_Event_Args,
                compare_app::model::GetOperationsRaiseEventArgsIndexRange_Comps(
                    aSide.lookupSlot(), owner->program, owner->task),
                *owner, [](const records::TOperation_Raise_Event_Argument &a) {
                    return OperationArgument { a.Arg_Name,      a.v10_ParentID, a.v10_VariableID, 0,
                                               QString(a.Skip), QString(),      a.Expression };
                });
        break;
    default:
        return std::nullopt;
    }
    if (!owner)
        return std::nullopt;
    gathered.owner = *owner;
    return gathered;
}

// Resolves the ISNs in the argument's own project, program and task. Left variable 7 and right
// variable 9 thus count as the same variable when both lead to the same name.
QString variableName(const ProjectSideRef &aSide, const ArgumentOwner &aOwner,
                     const OperationArgument &aArgument)
{
    return compare_app::text::GetVariableName(aSide.lookupSlot(), aOwner.program, aOwner.task, true,
                                              aArgument.variableISN, aArgument.parentISN);
}

// Both lists must have an argument at aPosition, which the caller ensures by comparing the counts
// first. Position is the only pairing: arguments A, B against B, A differ at position 0, although
// the same two are passed.
bool pairDiffers(int aKind, const GatheredArguments &aLeft, const GatheredArguments &aRight,
                 std::size_t aPosition, bool aUniqueISN, bool aByISN)
{
    const OperationArgument &l = aLeft.arguments[aPosition];
    const OperationArgument &r = aRight.arguments[aPosition];
    // It takes both numbers to identify a variable: variable 5 of parent 1 is not variable 5 of
    // parent 2.
    const bool variablesDiffer = l.parentISN != r.parentISN || l.variableISN != r.variableISN;
    switch (aKind) {
    case kArgumentsOfCallTask:
        if (l.name != r.name || (aUniqueISN && variablesDiffer))
            return true;
        break;
    case kArgumentsOfInvoke:
        if (l.name != r.name)
            return true;
        // Unique ISNs alone do not make Invoke compare them; that also takes "Compare by ISN".
        // Otherwise the AA numbers decide, so AA 3 on both sides passes even with variable ISNs 14
        // and 22.
        if (aUniqueISN && (aByISN ? variablesDiffer : l.variableAA != r.variableAA))
            return true;
        break;
    default:
        // Raise Event is the kind that arrives here, since gather returns no arguments for unknown
        // kinds. Its name is tested further down.
        if (aUniqueISN && variablesDiffer)
            return true;
        break;
    }
    // Without unique ISNs the switch above has left the variables untested for every kind, so
    // their names must decide here.
    if (!aUniqueISN
        && variableName(aLeft.side, aLeft.owner, l) != variableName(aRight.side, aRight.owner, r))
        return true;
    if (l.skip != r.skip)
        return true;
    if (aKind == kArgumentsOfInvoke && l.externalType != r.externalType)
        return true;
    if (aKind == kArgumentsOfRaiseEvent && l.name != r.name)
        return true;
    // Equal ISNs end the comparison before any text is looked up. Expressions 12 and 15 differ at
    // once with "Compare by ISN"; without it they are the same if both yield the same text, each
    // read in its own program.
    if (l.expression == r.expression)
        return false;
    if (aByISN)
        return true;
    return compare_app::text::GetExpressionTextByFlowISN(
               aLeft.side.lookupSlot(), aLeft.owner.program, aLeft.owner.task, true, l.expression)
        != compare_app::text::GetExpressionTextByFlowISN(aRight.side.lookupSlot(),
                                                         aRight.owner.program, aRight.owner.task,
                                                         true, r.expression);
}

} // namespace argument_lists_detail

int ArgumentListKind(records::TOperationType aKind)
{
    switch (aKind) {
    case records::otCallTask:
        return kArgumentsOfCallTask;
    case records::otInvoke:
        return kArgumentsOfInvoke;
    case records::otRaiseEvent:
        return kArgumentsOfRaiseEvent;
    default:
        return 0;
    }
}

bool CompareOperationArgumentLists(const ::compare::ComparedSides &aSides, int aKind,
                                   int aLeftOperationIndex, int aRightOperationIndex,
                                   const foundation::CompareOptions &aOptions)
{
    if (aKind == 0)
        return false;
    const std::optional<argument_lists_detail::GatheredArguments> left
        = argument_lists_detail::gather(sideOf(aSides, ProjectSide::Left), aKind,
                                        aLeftOperationIndex);
    const std::optional<argument_lists_detail::GatheredArguments> right
        = argument_lists_detail::gather(sideOf(aSides, ProjectSide::Right), aKind,
                                        aRightOperationIndex);
    // An operation that could not be gathered counts as one without arguments: it equals an
    // operation with an empty list and differs from one that has at least one argument.
    const std::size_t leftCount = left ? left->arguments.size() : 0;
    const std::size_t rightCount = right ? right->arguments.size() : 0;
    if (leftCount != rightCount)
        return true;
    // This also protects the code below: past this point both counts are equal and above zero, so
    // left and right both hold a value and may be dereferenced.
    if (leftCount == 0)
        return false;
    const bool uniqueISN
        = compare_app::readers::ProgramHasUniqueISN(left->side.lookupSlot(), left->owner.program);
    for (std::size_t i = 0; i < leftCount; ++i) {
        if (argument_lists_detail::pairDiffers(aKind, *left, *right, i, uniqueISN,
                                               aOptions.cbCompareWithISN))
            return true;
    }
    return false;
}

bool CompareOperationArguments(std::vector<records::TCodeView_Argument> &aLeft,
                               std::vector<records::TCodeView_Argument> &aRight, bool aCheckOnly,
                               const foundation::CompareOptions &aOptions)
{
    using Row = records::TCodeView_Argument;
    // One key mode for both lists, taken from the left one: an empty left list keys by text.
    const bool byNumber
        = !aLeft.empty() && compare_app::readers::ProgramHasUniqueISN(0, aLeft.front().Program_ID);
    ::compare::KeyedComparison<Row> how;
    // By number, variable 25 gets the key "25"; by text it gets its description. A row without a
    // variable uses its expression number in both modes, and values below 1 fold into "0", so -1
    // and 0 match each other.
    how.key = [byNumber](const Row &aRow) {
        if (aRow.ArgVar_v10ID > 0)
            return byNumber ? QString::number(aRow.ArgVar_v10ID) : aRow.Arg_Description;
        return aRow.Arg_Expr_ID < 1 ? QStringLiteral("0") : QString::number(aRow.Arg_Expr_ID);
    };
    // The fields behind the key are not looked at again. When keyed by text, two variables with
    // the same description but different ArgVar_v10ID therefore stay equal as long as these six
    // fields agree.
    how.itemsEqual = [](const Row &aLeftRow, const Row &aRightRow) {
        return aLeftRow.Arg_Skip == aRightRow.Arg_Skip
            && aLeftRow.Arg_ModelISN == aRightRow.Arg_ModelISN
            && aLeftRow.Arg_ModelCompISN == aRightRow.Arg_ModelCompISN
            && aLeftRow.Arg_Attribute == aRightRow.Arg_Attribute
            && aLeftRow.Arg_Picture == aRightRow.Arg_Picture
            && aLeftRow.Comment == aRightRow.Comment;
    };
    return ::compare::CompareKeyedLists(aLeft, aRight, how, aOptions, aCheckOnly);
}

} // namespace compare_app::compare
