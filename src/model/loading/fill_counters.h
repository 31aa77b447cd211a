#pragma once
// The capacities of the current-data arrays and the readers' fill counters: part of the loading
// workspace, seen only by the readers and loaders.

#include <vector>

namespace model {

// The start size of each current array.
struct DataCapacities
{
    int Magic_Components = 0;
    int Magic_Component_Items = 0;
    int Models = 0;
    int Model_Properties = 0;
    int SubModel_Properties = 0;
    int Model_Triggers = 0;
    int Help_Properties = 0;
    int Tables = 0;
    int Table_Fields = 0;
    int Table_Fields_Props = 0;
    int Table_Fields_Sub_Props = 0;
    int Table_Field_Sub_Property_Triggers = 0;
    int Table_Keys = 0;
    int Table_Key_Segments = 0;
    int Table_Foreign_Keys = 0;
    int Table_Foreign_Key_Segments = 0;
    int Programs = 0;
    int Sort_Variables = 0;
    int Virtual_Triggers = 0;
    int Operations_Raise_Event = 0;
    int Operations_Raise_Event_Args = 0;
    int Direct_SQLs = 0;
    int Source_Table_Ranges = 0;
    int Source_Table_Range_Fields = 0;
    int Range_Fields = 0;
    int Tasks = 0;
    int DBTables = 0;
    int IOFiles = 0;
    int SQL_Input_Arguments = 0;
    int SQL_Output_Arguments = 0;
    int DBSQLWhere_Variables = 0;
    int Expressions = 0;
    int Break_Levels = 0;
    int Operations_Update = 0;
    int Operations_Remark = 0;
    int Operations_Call_Task = 0;
    int Operations_Call_Task_Arguments = 0;
    int Virtuals = 0;
    int Operations_Select = 0;
    int Display_Items = 0;
    int Event_Handlers = 0;
    int Displays = 0;
    int Tags_Table = 0;
    int Events = 0;
    int EventArguments = 0;
    int Virtual_Props = 0;
    int Virtual_SubProps = 0;
    int Operations_Verify = 0;
    int Operations_Evaluate = 0;
    int Operations_Exit = 0;
    int Operations_Block = 0;
    int Operations_Link = 0;
    int Operations_Output_Form = 0;
    int Operations_Input_Form = 0;
    int Operations_Browse = 0;
    int Operations_Invoke = 0;
    int Operations_Invoke_Arguments = 0;
    int Operations_Declare = 0;
    int Operations_Reference = 0;
    int Display_Properties = 0;
    int Display_Item_Properties = 0;
    int Display_Item_Sub_Properties = 0;
    int Display_Item_Triggers = 0;
    int Main_Menus = 0;
    int Menu_Arguments = 0;
    int Menu_Entries = 0;
    int Menu_Event_Triggers = 0;
    int Menu_Tools = 0;
    int Menu_Level_Stack = 0;
};

// The program readers' position and fill counters, which preparing the program arrays
// sets back to 0.
struct ProgramFillCounters
{
    int CurrentProgramID = 0;
    int CurrentTaskID = 0;
    int CurrentTaskRow = 0;
    int Sort_Variables = 0;
    int DBTables = 0;
    int IOFiles = 0;
    int Expressions = 0;
    int Virtuals = 0;
    int Virtual_Props = 0;
    int Virtual_SubProps = 0;
    int Virtual_Triggers = 0;
    int Break_Levels = 0;
    int Event_Handlers = 0;
    int Operations_Raise_Event = 0;
    int Operations_Raise_Event_Args = 0;
    int Operations_Select = 0;
    int Operations_Update = 0;
    int Operations_Remark = 0;
    int Operations_Verify = 0;
    int Operations_Evaluate = 0;
    int Operations_Exit = 0;
    int Operations_Block = 0;
    int Operations_Link = 0;
    int Operations_Call_Task = 0;
    int Operations_Call_Task_Arguments = 0;
    int Operations_Output_Form = 0;
    int Operations_Input_Form = 0;
    int Operations_Browse = 0;
    int Operations_Invoke = 0;
    int Operations_Invoke_Arguments = 0;
    int Operations_Declare = 0;
    int Operations_Reference = 0;
    int Displays = 0;
    int Display_Properties = 0;
    int Display_Items = 0;
    int Display_Item_Sub_Properties = 0;
    int Display_Item_Properties = 0;
    int Display_Item_Triggers = 0;
    int Tags_Table = 0;
    int Direct_SQLs = 0;
    int SQL_Input_Arguments = 0;
    int SQL_Output_Arguments = 0;
    int DBSQLWhere_Variables = 0;
    int Events = 0;
    int EventArguments = 0;
    int Range_Fields = 0;
    int Source_Table_Ranges = 0;
    int Source_Table_Range_Fields = 0;
};

// The readers' fill counter of each current array and the reading state that preparing the
// arrays resets. Whether a counter counts rows or holds the last row written is the
// reader's; cutting uses it as the cutting table says.
struct FillCounters
{
    // components and models
    int Magic_Components = 0;
    int Magic_Component_Items = 0;
    int Models = 0;
    int Model_Properties = 0;
    int SubModel_Properties = 0;
    int Model_Triggers = 0;
    int modelPropertyNumber = 0;
    int modelSubPropertyNumber = 0;
    // data sources
    int Tables = 0;
    int Table_Fields = 0;
    int Table_Fields_Props = 0;
    int Table_Fields_Sub_Props = 0;
    int Table_Field_Sub_Property_Triggers = 0;
    int Table_Keys = 0;
    int Table_Key_Segments = 0;
    int Table_Foreign_Keys = 0;
    int Table_Foreign_Key_Segments = 0;
    // help screens
    int Help = 0;
    int Help_Properties = 0;
    // rights
    int Rights = 0;
    // menus
    int Main_Menus = 0;
    int Menu_Entries = 0;
    int Menu_Arguments = 0;
    int Menu_Event_Triggers = 0;
    int Menu_Tools = 0;
    int menuLevel = 0;
    int menuPreviousDepth = 0; // document depth of the entry read before, less 4
    std::vector<int> menuLevelStack;
    ProgramFillCounters programs;
};

// The row at a reader's counter, created (with blank rows before it) when the array is
// shorter.
template<typename T> T &rowAt(std::vector<T> &rows, int row)
{
    const std::size_t at = std::size_t(row);
    if (row < int(rows.size()))
        return rows[at];
    // Readers mostly write the row just after the last: one row is added in place.
    if (at == rows.size())
        return rows.emplace_back();
    rows.resize(at + 1);
    return rows[at];
}

} // namespace model
