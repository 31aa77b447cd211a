/*
 * Plain records that map an id to runs of rows, so one owner's entries can be reached in a flat
 * array without scanning it. Programs and data sources are two-level: the outer record holds
 * ranges for the whole owner plus a vector of inner records, one per task or column, that repeat
 * pairs of the same names at the finer level. Models have one level. Nothing here fills, checks or
 * synchronises the pairs: the code that writes a record must keep Start, Stop and both levels in
 * step, and must renew them when rows are inserted, removed or reordered.
 */
#pragma once
// Index ranges: for each program, task, data source and model, the first and last row of its
// entries in each flat array of the same side. A Stop of -1 marks an unassigned pair, so a
// fresh record reads (0, -1) for every pair; a range is valid when Stop is not -1, Start is at
// least 0 and Stop is at least Start.

#include <QString>
#include <vector>

namespace records {

// Ranges of one task; element of a program's Tasks_Details, indexed by task id.
struct TNewTaskIndex
{
    // A single row number, not a range, so the -1 rule does not apply: the default 0 is also a
    // possible row and cannot by itself show that the task was filled in.
    int Task_Index = 0; // the task's own row in Tasks
    // Stop is inclusive, so a pair covers Stop - Start + 1 rows: (4, 6) means rows 4, 5 and 6, and
    // (4, 4) means one row. The fresh (0, -1) gives 0, so a loop running while row <= Stop does
    // nothing on an unassigned pair. A loop that used row < Stop would drop the last row.
    int Operations_Select_Index_Start = 0;
    int Operations_Select_Index_Stop = -1;
    // These two hold text, not row numbers, and start as null strings. Test them with isEmpty();
    // comparisons with -1 and row arithmetic do not apply, and the program record has no
    // counterpart for them.
    QString Variable_AA_Start;
    QString Variable_AA_Stop;
    int Displays_Index_Start = 0;
    int Displays_Index_Stop = -1;
    // One pair spans the items of all the task's displays together. There is no range per display
    // here, so picking out the items of one display needs more than this record.
    int Display_Items_Index_Start = 0;
    int Display_Items_Index_Stop = -1;
    int Display_Item_Properties_Index_Start = 0;
    int Display_Item_Properties_Index_Stop = -1;
    int Display_Item_Triggers_Index_Start = 0;
    int Display_Item_Triggers_Index_Stop = -1;
    int Expressions_Index_Start = 0;
    int Expressions_Index_Stop = -1;
    int Virtuals_Index_Start = 0;
    int Virtuals_Index_Stop = -1;
    // Each nesting depth has a pair of its own because its rows are numbered in a different array.
    // An offset found in the Virtuals range must not be reused as an offset into this one, as one
    // virtual may own several rows here or none.
    int Virtual_Props_Index_Start = 0;
    int Virtual_Props_Index_Stop = -1;
    int Virtual_SubProps_Index_Start = 0;
    int Virtual_SubProps_Index_Stop = -1;
    int Virtual_Triggers_Index_Start = 0;
    int Virtual_Triggers_Index_Stop = -1;
    int Break_Levels_Index_Start = 0;
    int Break_Levels_Index_Stop = -1;
    int DBTables_Index_Start = 0;
    int DBTables_Index_Stop = -1;
    int IOFiles_Index_Start = 0;
    int IOFiles_Index_Stop = -1;
    int Sort_Variables_Index_Start = 0;
    int Sort_Variables_Index_Stop = -1;
    int Handler_Flows_Index_Start = 0;
    int Handler_Flows_Index_Stop = -1;
    // Each kind of operation has a separate pair, and each is assigned independently. A task with
    // updates but no links has a valid pair here while its link pair stays at (0, -1), so test the
    // pair about to be used, not a neighbour.
    int Operations_Update_Index_Start = 0;
    int Operations_Update_Index_Stop = -1;
    int Operations_Call_Task_Index_Start = 0;
    int Operations_Call_Task_Index_Stop = -1;
    // Covers the arguments of all the task's calls as one run, not those of a single call. A valid
    // call range does not imply a valid range here, since calls may carry no arguments.
    int Operations_Call_Task_Arguments_Index_Start = 0;
    int Operations_Call_Task_Arguments_Index_Stop = -1;
    int Operations_Invoke_Index_Start = 0;
    int Operations_Invoke_Index_Stop = -1;
    int Operations_Invoke_Arguments_Index_Start = 0;
    int Operations_Invoke_Arguments_Index_Stop = -1;
    int Operations_Link_Index_Start = 0;
    int Operations_Link_Index_Stop = -1;
    int Operations_Raise_Event_Index_Start = 0;
    int Operations_Raise_Event_Index_Stop = -1;
    int Operations_Raise_Event_Args_Index_Start = 0;
    int Operations_Raise_Event_Args_Index_Stop = -1;
    int Operations_Evaluate_Index_Start = 0;
    int Operations_Evaluate_Index_Stop = -1;
    int Operations_Exit_Index_Start = 0;
    int Operations_Exit_Index_Stop = -1;
    int Operations_Remark_Index_Start = 0;
    int Operations_Remark_Index_Stop = -1;
    int Operations_Input_Form_Index_Start = 0;
    int Operations_Input_Form_Index_Stop = -1;
    int Operations_Output_Form_Index_Start = 0;
    int Operations_Output_Form_Index_Stop = -1;
    int Operations_Browse_Index_Start = 0;
    int Operations_Browse_Index_Stop = -1;
    int Operations_Verify_Index_Start = 0;
    int Operations_Verify_Index_Stop = -1;
    int Operations_Block_Index_Start = 0;
    int Operations_Block_Index_Stop = -1;
    int Operations_Declare_Index_Start = 0;
    int Operations_Declare_Index_Stop = -1;
    int Operations_Reference_Index_Start = 0;
    int Operations_Reference_Index_Stop = -1;
    int Tags_Table_Index_Start = 0;
    int Tags_Table_Index_Stop = -1;
    int Literals_VAR_Index_Start = 0;
    int Literals_VAR_Index_Stop = -1;
    int Display_Properties_Index_Start = 0;
    int Display_Properties_Index_Stop = -1;
    int Event_Handlers_Index_Start = 0;
    int Event_Handlers_Index_Stop = -1;
    int Events_Index_Start = 0;
    int Events_Index_Stop = -1;
    int SQL_Input_Arguments_Index_Start = 0;
    int SQL_Input_Arguments_Index_Stop = -1;
    int SQL_Output_Arguments_Index_Start = 0;
    int SQL_Output_Arguments_Index_Stop = -1;
    int DBSQLWhere_Variables_Index_Start = 0;
    int DBSQLWhere_Variables_Index_Stop = -1;
    int Display_SubForms_Args_Index_Start = 0;
    int Display_SubForms_Args_Index_Stop = -1;
    int Direct_SQLs_Index_Start = 0;
    int Direct_SQLs_Index_Stop = -1;
    int Range_Fields_Index_Start = 0;
    int Range_Fields_Index_Stop = -1;
};

// Ranges of one program; element of NewIndexes, indexed by program id (entry 0 is unused).
struct TNewIndex
{
    // Rows of the program's tasks in Tasks, the array that Task_Index of each task record points
    // into. This range counts rows, while Tasks_Details is addressed by task id, so the two
    // numbers are not interchangeable.
    int Task_Index_Start = 0;
    int Task_Index_Stop = -1;
    // Empty in a fresh program record, so it must be sized past the highest task id before it is
    // indexed; operator[] does not check. Elements added by resize() start with their pairs
    // unassigned. Growing the vector may move its elements, so do not keep a reference to one
    // across a resize. Copying the program record copies this whole vector.
    std::vector<TNewTaskIndex> Tasks_Details;
    // From here on the pairs repeat those of TNewTaskIndex, name for name, for the program as a
    // whole. They are stored, not computed from Tasks_Details, so a change at one level leaves the
    // other as it was. A new per-task pair normally needs its twin here.
    int Operations_Select_Index_Start = 0;
    int Operations_Select_Index_Stop = -1;
    int Displays_Index_Start = 0;
    int Displays_Index_Stop = -1;
    int Display_Items_Index_Start = 0;
    int Display_Items_Index_Stop = -1;
    int Display_Item_Properties_Index_Start = 0;
    int Display_Item_Properties_Index_Stop = -1;
    int Display_Item_Triggers_Index_Start = 0;
    int Display_Item_Triggers_Index_Stop = -1;
    int Expressions_Index_Start = 0;
    int Expressions_Index_Stop = -1;
    int Virtuals_Index_Start = 0;
    int Virtuals_Index_Stop = -1;
    int Virtual_Props_Index_Start = 0;
    int Virtual_Props_Index_Stop = -1;
    int Virtual_SubProps_Index_Start = 0;
    int Virtual_SubProps_Index_Stop = -1;
    int Virtual_Triggers_Index_Start = 0;
    int Virtual_Triggers_Index_Stop = -1;
    int Break_Levels_Index_Start = 0;
    int Break_Levels_Index_Stop = -1;
    int DBTables_Index_Start = 0;
    int DBTables_Index_Stop = -1;
    int IOFiles_Index_Start = 0;
    int IOFiles_Index_Stop = -1;
    int Sort_Variables_Index_Start = 0;
    int Sort_Variables_Index_Stop = -1;
    int Handler_Flows_Index_Start = 0;
    int Handler_Flows_Index_Stop = -1;
    int Operations_Update_Index_Start = 0;
    int Operations_Update_Index_Stop = -1;
    int Operations_Call_Task_Index_Start = 0;
    int Operations_Call_Task_Index_Stop = -1;
    int Operations_Call_Task_Arguments_Index_Start = 0;
    int Operations_Call_Task_Arguments_Index_Stop = -1;
    int Operations_Invoke_Index_Start = 0;
    int Operations_Invoke_Index_Stop = -1;
    int Operations_Invoke_Arguments_Index_Start = 0;
    int Operations_Invoke_Arguments_Index_Stop = -1;
    int Operations_Link_Index_Start = 0;
    int Operations_Link_Index_Stop = -1;
    int Operations_Raise_Event_Index_Start = 0;
    int Operations_Raise_Event_Index_Stop = -1;
    int Operations_Raise_Event_Args_Index_Start = 0;
    int Operations_Raise_Event_Args_Index_Stop = -1;
    int Operations_Evaluate_Index_Start = 0;
    int Operations_Evaluate_Index_Stop = -1;
    int Operations_Exit_Index_Start = 0;
    int Operations_Exit_Index_Stop = -1;
    int Operations_Remark_Index_Start = 0;
    int Operations_Remark_Index_Stop = -1;
    int Operations_Input_Form_Index_Start = 0;
    int Operations_Input_Form_Index_Stop = -1;
    int Operations_Output_Form_Index_Start = 0;
    int Operations_Output_Form_Index_Stop = -1;
    int Operations_Browse_Index_Start = 0;
    int Operations_Browse_Index_Stop = -1;
    int Operations_Verify_Index_Start = 0;
    int Operations_Verify_Index_Stop = -1;
    int Operations_Block_Index_Start = 0;
    int Operations_Block_Index_Stop = -1;
    int Operations_Declare_Index_Start = 0;
    int Operations_Declare_Index_Stop = -1;
    int Operations_Reference_Index_Start = 0;
    int Operations_Reference_Index_Stop = -1;
    int Tags_Table_Index_Start = 0;
    int Tags_Table_Index_Stop = -1;
    int Literals_VAR_Index_Start = 0;
    int Literals_VAR_Index_Stop = -1;
    int Display_Properties_Index_Start = 0;
    int Display_Properties_Index_Stop = -1;
    int Event_Handlers_Index_Start = 0;
    int Event_Handlers_Index_Stop = -1;
    int Events_Index_Start = 0;
    int Events_Index_Stop = -1;
    int SQL_Input_Arguments_Index_Start = 0;
    int SQL_Input_Arguments_Index_Stop = -1;
    int SQL_Output_Arguments_Index_Start = 0;
    int SQL_Output_Arguments_Index_Stop = -1;
    int DBSQLWhere_Variables_Index_Start = 0;
    int DBSQLWhere_Variables_Index_Stop = -1;
    int Display_SubForms_Args_Index_Start = 0;
    int Display_SubForms_Args_Index_Stop = -1;
    int Direct_SQLs_Index_Start = 0;
    int Direct_SQLs_Index_Stop = -1;
    int Range_Fields_Index_Start = 0;
    int Range_Fields_Index_Stop = -1;
};

// Ranges of one column of a data source, indexed by column id.
struct TNewTableFieldIndex
{
    // Even at the level of one column this is a pair, read with the same inclusive rule as the
    // others: a column with a single row at 12 is (12, 12), not (12, 13).
    int Table_Fields_Index_Start = 0;
    int Table_Fields_Index_Stop = -1;
    int Table_Fields_Props_Index_Start = 0;
    int Table_Fields_Props_Index_Stop = -1;
    int Table_Fields_Sub_Props_Index_Start = 0;
    int Table_Fields_Sub_Props_Index_Stop = -1;
    int Table_Field_Sub_Property_Triggers_Index_Start = 0;
    int Table_Field_Sub_Property_Triggers_Index_Stop = -1;
};

// Ranges of one data source; element of NewIndexes_Tables, indexed by table id.
struct TNewIndex_Tables
{
    // Addressed by column id, not by row number, and empty until it is sized. As with
    // Tasks_Details, resizing it may invalidate references to its elements.
    std::vector<TNewTableFieldIndex> Table_Fields;
    // This pair and the three after it are the table-wide versions of the pairs in
    // TNewTableFieldIndex, kept separately from them.
    int Table_Fields_Index_Start = 0;
    int Table_Fields_Index_Stop = -1;
    int Table_Fields_Props_Index_Start = 0;
    int Table_Fields_Props_Index_Stop = -1;
    int Table_Fields_Sub_Props_Index_Start = 0;
    int Table_Fields_Sub_Props_Index_Stop = -1;
    int Table_Field_Sub_Property_Triggers_Index_Start = 0;
    int Table_Field_Sub_Property_Triggers_Index_Stop = -1;
    // Keys and foreign keys are ranged for the table only; the column records have no such pairs.
    int Table_Keys_Index_Start = 0;
    int Table_Keys_Index_Stop = -1;
    // Spans the segments of all the table's keys together, so the segments of one key cannot be
    // told from this pair alone.
    int Table_Key_Segments_Index_Start = 0;
    int Table_Key_Segments_Index_Stop = -1;
    int Table_Foreign_Keys_Index_Start = 0;
    int Table_Foreign_Keys_Index_Stop = -1;
    int Table_Foreign_Key_Segments_Index_Start = 0;
    int Table_Foreign_Key_Segments_Index_Stop = -1;
};

// Ranges of one model; element of NewIndexes_Models, indexed by model id.
struct TNewIndex_Model
{
    // The names here lack the "_Index" of the other records, but the pairs follow the same
    // convention, (0, -1) included.
    int Model_Properties_Start = 0;
    int Model_Properties_Stop = -1;
    // Covers the subproperties of the whole model, with no separate range for each property.
    int Model_SubProperties_Start = 0;
    int Model_SubProperties_Stop = -1;
    int Model_Triggers_Start = 0;
    int Model_Triggers_Stop = -1;
};

} // namespace records
