#pragma once
// Whether the argument lists of two operations that stand opposite each other in the logic of
// two tasks differ: Call Task, Invoke and Raise Event carry arguments. The left operation is
// read in the left side (slot 0) and the right one in the right side (slot 1); nothing is
// marked and no list is kept.

#include "compare/compared_sides.h"
#include "foundation/compare_options.h"
#include "records/compare_records.h"
#include "records/record_enums.h"

#include <vector>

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
bool CompareOperationArgumentLists(const ::compare::ComparedSides &aSides, int aKind,
                                   int aLeftOperationIndex, int aRightOperationIndex,
                                   const foundation::CompareOptions &aOptions);

// Compares two argument lists row by row with the line diff. Rows are keyed by number when the
// left list has rows and its first row's program names objects by unique ISNs (a variable by
// its ArgVar_v10ID, anything else by its Arg_Expr_ID, "0" below 1), else by text (a variable by
// its Arg_Description, anything else as by number); the right list is keyed the same way.
// Rows of one side only are "D" or "A"; with "Changed" shown, a deleted row and the added row
// at its place with the same FlowISN, and every matched pair, are "C" when their skip flag,
// model, model component, attribute, picture or comment differ. In marking mode both lists are
// marked, aligned and coloured; check-only mode answers as soon as a row stands on one side
// only and may leave the lists as they were. True when the lists differ; two empty lists do not.
bool CompareOperationArguments(std::vector<records::TCodeView_Argument> &aLeft,
                               std::vector<records::TCodeView_Argument> &aRight, bool aCheckOnly,
                               const foundation::CompareOptions &aOptions);

} // namespace compare_app::compare
