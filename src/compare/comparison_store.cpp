#include "compare/comparison_store.h"

namespace compare {

namespace {

ComparisonStore g_comparisonStore;
// Set once by the program; configuration rather than compared data, so no reset clears it.
WorkingSidesResolver g_workingSides = nullptr;

// Whether "Clear & compare new projects" leaves a pair of lists as it is.
struct KeptBy
{
    bool newImport = false;
};

constexpr KeptBy kEmptied {};
constexpr KeptBy kKeptOnNewImport { true };

// Calls f(left, right, kept) for every pair of lists of the store.
template<typename F> void forEachPair(ComparisonStore &s, F &&f)
{
    f(s.Left_TaskProps, s.Right_TaskProps, kEmptied);
    f(s.Left_Expressions, s.Right_Expressions, kEmptied);
    f(s.Left_IODevices, s.Right_IODevices, kEmptied);
    f(s.Left_DBTables, s.Right_DBTables, kEmptied);
    f(s.Left_Events, s.Right_Events, kEmptied);
    f(s.Left_Sort, s.Right_Sort, kEmptied);
    f(s.Left_RangeVariables, s.Right_RangeVariables, kEmptied);
    f(s.Left_Range, s.Right_Range, kEmptied);
    f(s.Left_SQL, s.Right_SQL, kEmptied);
    f(s.Left_Logic, s.Right_Logic, kEmptied);
    f(s.Left_DataView, s.Right_DataView, kEmptied);
    f(s.Left_Tasks, s.Right_Tasks, kKeptOnNewImport);
    f(s.Left_ProgramArray, s.Right_ProgramArray, kEmptied);
    f(s.Left_ProgramLine, s.Right_ProgramLine, kEmptied);
    f(s.Left_Forms, s.Right_Forms, kEmptied);
    f(s.Left_FormProperties, s.Right_FormProperties, kEmptied);
    f(s.Left_FormTags, s.Right_FormTags, kKeptOnNewImport);
    f(s.Left_FormItems, s.Right_FormItems, kEmptied);
}

// Emptying frees the rows' memory as well.
template<typename List> void empty(List &aList)
{
    List().swap(aList);
}

} // namespace

void ComparisonStore::ClearForNewImport()
{
    forEachPair(*this, [](auto &left, auto &right, KeptBy kept) {
        if (!kept.newImport) {
            empty(left);
            empty(right);
        }
    });
}

void ComparisonStore::ClearAllOnClose()
{
    reset();
}

void ComparisonStore::reset()
{
    forEachPair(*this, [](auto &left, auto &right, KeptBy) {
        empty(left);
        empty(right);
    });
}

ComparisonStore &comparisonStore()
{
    return g_comparisonStore;
}

void SetWorkingSidesResolver(WorkingSidesResolver aResolver)
{
    g_workingSides = aResolver;
}

ComparedSides WorkingSides()
{
    return g_workingSides ? g_workingSides() : ComparedSides {};
}

} // namespace compare
