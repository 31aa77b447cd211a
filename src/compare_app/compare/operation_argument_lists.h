#pragma once
// Whether the argument lists of two operations that stand opposite each other in the logic of
// two tasks differ: Call Task, Invoke and Raise Event carry arguments. The left operation is
// read in the left side (slot 0) and the right one in the right side (slot 1); nothing is
// marked and no list is kept.

#include "foundation/compare_options.h"
#include "records/record_enums.h"

namespace compare_app::compare {

// Kinds by their numbers in the operation codes: 5 Call Task, 6 Invoke, 15 Raise Event.
constexpr int kArgumentsOfCallTask = 5;
constexpr int kArgumentsOfInvoke = 6;
constexpr int kArgumentsOfRaiseEvent = 15;

// The argument-list kind of an operation kind: 5, 6 or 15, and 0 for a kind without arguments.
int ArgumentListKind(records::TOperationType aKind);

// True when the arguments of operation aLeftOperationIndex (a row of the left side's array of
// that kind) and of aRightOperationIndex (the right side's) differ: in number, or pair by pair
// in position by name, variable, skip flag or expression. Pairs are compared by the variables'
// ISNs when the left operation's program names objects by unique ISNs, else by the variables'
// names; expressions by their ISNs with "Compare by ISN" (cbCompareWithISN), else by their
// texts. Kind 0, or any kind without arguments, gives false.
bool CompareOperationArgumentLists(int aKind, int aLeftOperationIndex, int aRightOperationIndex,
                                   const foundation::CompareOptions &aOptions);

} // namespace compare_app::compare
