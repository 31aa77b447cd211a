/*
 * Keeps one store of left and right row lists for the whole program and empties it on request.
 * Closing and resetting take the same path: every listed pair is emptied, then SameContent is set
 * to null.
 */
#include "compare/comparison_store.h"

namespace compare {

namespace {

ComparisonStore g_comparisonStore;

// Calls f(left, right) for every pair of lists of the store.
template<typename F> void forEachPair(ComparisonStore &s, F &&f)
{
    // A pair without a line here would keep its rows through a reset.
    f(s.Left_TaskProps, s.Right_TaskProps);
    f(s.Left_Expressions, s.Right_Expressions);
    f(s.Left_IODevices, s.Right_IODevices);
    f(s.Left_DBTables, s.Right_DBTables);
    f(s.Left_Events, s.Right_Events);
    f(s.Left_Sort, s.Right_Sort);
    f(s.Left_RangeVariables, s.Right_RangeVariables);
    f(s.Left_Range, s.Right_Range);
    f(s.Left_SQL, s.Right_SQL);
    f(s.Left_Logic, s.Right_Logic);
    f(s.Left_DataView, s.Right_DataView);
    f(s.Left_Tasks, s.Right_Tasks);
    f(s.Left_ProgramArray, s.Right_ProgramArray);
    f(s.Left_ProgramLine, s.Right_ProgramLine);
    f(s.Left_Forms, s.Right_Forms);
    f(s.Left_FormProperties, s.Right_FormProperties);
    f(s.Left_FormTags, s.Right_FormTags);
    f(s.Left_FormItems, s.Right_FormItems);
}

// Emptying frees the rows' memory as well.
template<typename List> void empty(List &aList)
{
    // The temporary takes over the old buffer and frees it at the end of the statement; clear()
    // could keep the capacity.
    List().swap(aList);
}

} // namespace

void ComparisonStore::ClearAllOnClose()
{
    reset();
}

void ComparisonStore::reset()
{
    forEachPair(*this, [](auto &left, auto &right) {
        empty(left);
        empty(right);
    });
    SameContent = nullptr;
}

ComparisonStore &comparisonStore()
{
    return g_comparisonStore;
}

} // namespace compare
