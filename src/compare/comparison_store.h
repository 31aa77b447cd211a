#pragma once
// The compared lists: one left and one right list per compared section or repository. A fill
// replaces one side's list, a comparison rebuilds both aligned; the merge engine and the main
// window read them. They live for the whole run and are emptied only at the clear points below.

#include "records/compare_records.h"
#include "records/compare_repository_records.h"

#include <vector>

namespace compare {

using namespace records;

struct ComparisonStore
{
    std::vector<TCompareProperty> Left_TaskProps, Right_TaskProps;
    std::vector<TPrgTaskExpressions_Array> Left_Expressions, Right_Expressions;
    std::vector<TcodeView_PrgTaskIOFile_Array> Left_IODevices, Right_IODevices;
    std::vector<TCodeView_PrgTaskDBTable_Array> Left_DBTables, Right_DBTables;
    std::vector<TcodeView_PrgTaskEvent_Array> Left_Events, Right_Events;
    std::vector<TcodeView_PrgTaskSort_Array> Left_Sort, Right_Sort;
    std::vector<TCodeView_PrgTaskRangeVariable_Array> Left_RangeVariables, Right_RangeVariables;
    std::vector<TCodeView_PrgTaskRange_Array> Left_Range, Right_Range;
    std::vector<TSQLCommand_array> Left_SQL, Right_SQL;
    std::vector<TCodeView_Logic> Left_Logic, Right_Logic;
    std::vector<TCodeView_Logic> Left_DataView, Right_DataView;
    std::vector<TCompareTask> Left_Tasks, Right_Tasks;
    std::vector<TProgram_Array> Left_ProgramArray, Right_ProgramArray;
    std::vector<TProgram_Array> Left_ProgramLine, Right_ProgramLine;
    std::vector<TCodeView_Argument> Left_CallOpArguments, Right_CallOpArguments;
    std::vector<TForm_Array> Left_Forms, Right_Forms;
    std::vector<TFormProperty> Left_FormProperties, Right_FormProperties;
    std::vector<TCompareTag> Left_FormTags, Right_FormTags;
    std::vector<TCompareFormItem> Left_FormItems, Right_FormItems;
    std::vector<TDataSource> Left_DataSources, Right_DataSources;
    std::vector<TCompareProperty> Left_DataSourceProps, Right_DataSourceProps;
    std::vector<TCompareRelationship> Left_Relationships, Right_Relationships;
    std::vector<TCompareRelationshipField> Left_RelationshipFields, Right_RelationshipFields;
    std::vector<TColumn> Left_Columns, Right_Columns;
    std::vector<TCompareProperty> Left_ColumnProps, Right_ColumnProps;
    std::vector<TIndex> Left_Indexes, Right_Indexes;
    std::vector<TIndexSegment> Left_IndexSegments, Right_IndexSegments;
    std::vector<TForeignKey> Left_ForeignKeys, Right_ForeignKeys;
    std::vector<TForeignKeySegment> Left_ForeignKeySegments, Right_ForeignKeySegments;
    std::vector<TCompareHelp> Left_Helps, Right_Helps;
    std::vector<TCompareProperty> Left_HelpProps, Right_HelpProps;
    std::vector<TCompareRight> Left_Rights, Right_Rights;
    std::vector<TCompareCRR> Left_CRR, Right_CRR;
    std::vector<TCompareProperty> Left_MenuEntryProps, Right_MenuEntryProps;
    std::vector<TMenu_Argument> Left_MenuArguments, Right_MenuArguments;
    std::vector<TCompareModel> Left_Models, Right_Models;
    std::vector<TCompareProperty> Left_ModelProps, Right_ModelProps;
    std::vector<TCompareProg> Left_Progs, Right_Progs;
    std::vector<TCompareFolder> Left_Folders, Right_Folders;
    std::vector<TCompareProjectProperty> Left_ProjProps, Right_ProjProps;
    std::vector<TCompareAliases> Left_Aliases, Right_Aliases;
    std::vector<TCompareProperty> Left_VariableProps, Right_VariableProps;

    // Passed to the item test as the column texts of both lines by every section comparison;
    // nothing writes it.
    static inline const TLogicLineColumn EmptyLogicLineColumns {};

    // "Clear & compare new projects": every list but the form tags, tasks, relationships and
    // their fields, programs, folders, project properties, aliases and variable properties,
    // which keep their rows until their next fill.
    void ClearForNewImport();
    // The main window's clear-all when it closes: every list but the relationships and their
    // fields, programs, folders, project properties, aliases and variable properties.
    void ClearAllOnClose();
    // Program end, and every test: every list.
    void reset();
};

ComparisonStore &comparisonStore();

} // namespace compare
