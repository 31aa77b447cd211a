#pragma once
// Index ranges of one side of the compare store: the rows Start to Stop (inclusive) of a
// program's or task's entries in one flat array, of a data source's columns and keys and of a
// model's properties. Every query that an accessor rejects (program, data source, column or
// model 0, a number at or past the end of its list, a negative number, a slot outside the store)
// answers the empty range (0, -1). Task AllTasksOfProgram (999999) asks for the whole program.
// A negative side reads the current data.
//
// Beside them: the getters of the same ranges over the current data, the comment and
// logic-unit level texts, and the variable letter names that the index records.

#include "foundation/variable_letters.h"
#include "model/index_accessors.h"
#include "model/interned_texts.h"

#include <QString>

namespace compare_app::model {

using ::model::AllTasksOfProgram;
using ::model::IndexRange;

#define COMPARE_SIDE_RANGE(Name) IndexRange Name(int aSide, int aProgram, int aTask);
COMPARE_SIDE_RANGE(GetTaskIndexRange_Comps)
COMPARE_SIDE_RANGE(GetVirtualsIndexRange_Comps)
COMPARE_SIDE_RANGE(GetVirtualPropsIndexRange_Comps)
COMPARE_SIDE_RANGE(GetVirtualSubPropsIndexRange_Comps)
COMPARE_SIDE_RANGE(GetVirtualTriggersIndexRange_Comps)
COMPARE_SIDE_RANGE(GetBreakLevelsIndexRange_Comps)
COMPARE_SIDE_RANGE(GetDBTablesIndexRange_Comps)
COMPARE_SIDE_RANGE(GetIOFilesIndexRange_Comps)
COMPARE_SIDE_RANGE(GetSortVariablesIndexRange_Comps)
COMPARE_SIDE_RANGE(GetExpressionsIndexRange_Comps)
COMPARE_SIDE_RANGE(GetOperationsUpdateIndexRange_Comps)
COMPARE_SIDE_RANGE(GetOperationsSelectIndexRange_Comps)
COMPARE_SIDE_RANGE(GetOperationsCallTaskIndexRange_Comps)
COMPARE_SIDE_RANGE(GetOperationsCallTaskArgumentsIndexRange_Comps)
COMPARE_SIDE_RANGE(GetOperationsInvokeIndexRange_Comps)
COMPARE_SIDE_RANGE(GetOperationsInvokeArgumentsIndexRange_Comps)
COMPARE_SIDE_RANGE(GetOperationsLinkIndexRange_Comps)
COMPARE_SIDE_RANGE(GetOperationsRaiseEventIndexRange_Comps)
COMPARE_SIDE_RANGE(GetOperationsRaiseEventArgsIndexRange_Comps)
COMPARE_SIDE_RANGE(GetOperationsEvaluateIndexRange_Comps)
COMPARE_SIDE_RANGE(GetOperationsExitIndexRange_Comps)
COMPARE_SIDE_RANGE(GetOperationsRemarkIndexRange_Comps)
COMPARE_SIDE_RANGE(GetOperationsInputFormIndexRange_Comps)
COMPARE_SIDE_RANGE(GetOperationsOutputFormIndexRange_Comps)
COMPARE_SIDE_RANGE(GetOperationsVerifyIndexRange_Comps)
COMPARE_SIDE_RANGE(GetOperationsBlockIndexRange_Comps)
COMPARE_SIDE_RANGE(GetOperationsDeclareIndexRange_Comps)
COMPARE_SIDE_RANGE(GetOperationsReferenceIndexRange_Comps)
COMPARE_SIDE_RANGE(GetTagsTableIndexRange_Comps)
COMPARE_SIDE_RANGE(GetDisplaysIndexRange_Comps)
COMPARE_SIDE_RANGE(GetDisplayPropertiesIndexRange_Comps)
COMPARE_SIDE_RANGE(GetDisplayItemsIndexRange_Comps)
COMPARE_SIDE_RANGE(GetDisplayItemPropertiesIndexRange_Comps)
COMPARE_SIDE_RANGE(GetDisplayItemTriggersIndexRange_Comps)
COMPARE_SIDE_RANGE(GetEventHandlersIndexRange_Comps)
COMPARE_SIDE_RANGE(GetSQLInputArgumentsIndexRange_Comps)
COMPARE_SIDE_RANGE(GetSQLOutputArgumentsIndexRange_Comps)
COMPARE_SIDE_RANGE(GetDBSQLWhereVariablesIndexRange_Comps)
COMPARE_SIDE_RANGE(GetDirectSQLsIndexRange_Comps)
COMPARE_SIDE_RANGE(GetDisplaySubFormsArgsIndexRange_Comps)
COMPARE_SIDE_RANGE(GetEventsIndexRange_Comps)
COMPARE_SIDE_RANGE(GetRangeFieldsIndexRange_Comps)
#undef COMPARE_SIDE_RANGE

// A data source's columns in Table_Fields and keys in Table_Keys.
IndexRange GetTableFieldsIndexRange_Comps(int aSide, int aTable);
IndexRange GetTableKeysIndexRange_Comps(int aSide, int aTable);
// One column's properties and sub-properties.
IndexRange GetTableFieldsPropsIndexRange_Comps(int aSide, int aTable, int aField);
IndexRange GetTableFieldsSubPropsIndexRange_Comps(int aSide, int aTable, int aField);

// Adds the ancestor tasks of a task (not the task itself) to the side's UpTasks_Set; parent
// numbers above 255 are walked through but not added.
void MarkUpTasks(int aSide, int aProgram, int aTask);

// ---- The current data ------------------------------------------------------------------------

using ::model::GetNewDBTablesIndexRange;
using ::model::GetNewDisplayItemsIndexRange;
using ::model::GetNewDisplaysIndexRange;
using ::model::GetNewEventsIndexRange;
using ::model::GetNewExpressionsIndexRange;
using ::model::GetNewIOFilesIndexRange;
using ::model::GetNewOperationsBlockIndexRange;
using ::model::GetNewOperationsBrowseIndexRange;
using ::model::GetNewOperationsCallTaskIndexRange;
using ::model::GetNewOperationsEvaluateIndexRange;
using ::model::GetNewOperationsExitIndexRange;
using ::model::GetNewOperationsInputFormIndexRange;
using ::model::GetNewOperationsLinkIndexRange;
using ::model::GetNewOperationsOutputFormIndexRange;
using ::model::GetNewOperationsRaiseEventIndexRange;
using ::model::GetNewOperationsSelectIndexRange;
using ::model::GetNewOperationsUpdateIndexRange;
using ::model::GetNewOperationsVerifyIndexRange;
using ::model::GetNewTaskIndexRange;
using ::model::GetNewVirtualsIndexRange;

// ---- Comments and logic-unit levels ------------------------------------------------------------

using ::model::AddCommentRecord;
using ::model::GetBreakLevelID;
// The comment of that number in the side's list (the current one for a negative side); empty
// for 0 and for a number outside the list.
QString GetCommentText(int aSide, int aNumber);

// ---- Variable letter names ---------------------------------------------------------------------

using foundation::GetVariableLetters;
using foundation::VariableLettersToNumber;

} // namespace compare_app::model
