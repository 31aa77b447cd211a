#include "compare/comparison_store.h"

namespace compare {

namespace {

ComparisonStore g_comparisonStore;

// Which clears leave a pair of lists as it is.
struct KeptBy
{
    bool newImport = false;
    bool closing = false;
};

constexpr KeptBy kEmptied {};
constexpr KeptBy kKeptOnNewImport { true, false };
constexpr KeptBy kKeptByBoth { true, true };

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
    f(s.Left_CallOpArguments, s.Right_CallOpArguments, kEmptied);
    f(s.Left_Forms, s.Right_Forms, kEmptied);
    f(s.Left_FormProperties, s.Right_FormProperties, kEmptied);
    f(s.Left_FormTags, s.Right_FormTags, kKeptOnNewImport);
    f(s.Left_FormItems, s.Right_FormItems, kEmptied);
    f(s.Left_DataSources, s.Right_DataSources, kEmptied);
    f(s.Left_DataSourceProps, s.Right_DataSourceProps, kEmptied);
    f(s.Left_Relationships, s.Right_Relationships, kKeptByBoth);
    f(s.Left_RelationshipFields, s.Right_RelationshipFields, kKeptByBoth);
    f(s.Left_Columns, s.Right_Columns, kEmptied);
    f(s.Left_ColumnProps, s.Right_ColumnProps, kEmptied);
    f(s.Left_Indexes, s.Right_Indexes, kEmptied);
    f(s.Left_IndexSegments, s.Right_IndexSegments, kEmptied);
    f(s.Left_ForeignKeys, s.Right_ForeignKeys, kEmptied);
    f(s.Left_ForeignKeySegments, s.Right_ForeignKeySegments, kEmptied);
    f(s.Left_Helps, s.Right_Helps, kEmptied);
    f(s.Left_HelpProps, s.Right_HelpProps, kEmptied);
    f(s.Left_Rights, s.Right_Rights, kEmptied);
    f(s.Left_CRR, s.Right_CRR, kEmptied);
    f(s.Left_MenuEntryProps, s.Right_MenuEntryProps, kEmptied);
    f(s.Left_MenuArguments, s.Right_MenuArguments, kEmptied);
    f(s.Left_Models, s.Right_Models, kEmptied);
    f(s.Left_ModelProps, s.Right_ModelProps, kEmptied);
    f(s.Left_Progs, s.Right_Progs, kKeptByBoth);
    f(s.Left_Folders, s.Right_Folders, kKeptByBoth);
    f(s.Left_ProjProps, s.Right_ProjProps, kKeptByBoth);
    f(s.Left_Aliases, s.Right_Aliases, kKeptByBoth);
    f(s.Left_VariableProps, s.Right_VariableProps, kKeptByBoth);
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
    forEachPair(*this, [](auto &left, auto &right, KeptBy kept) {
        if (!kept.closing) {
            empty(left);
            empty(right);
        }
    });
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

} // namespace compare
