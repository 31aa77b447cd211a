#include "model/capacities.h"

#include "foundation/control_type_names.h"

#include "model/loading/workspace.h"
#include "model/store.h"

#include <algorithm>

namespace model {

namespace {

// Empties an array and gives back its memory.
template<typename T> void emptyRows(std::vector<T> &rows)
{
    std::vector<T>().swap(rows);
}

// Prepares an array for a capacity without emptying it: rows beyond the capacity are cut,
// the rest kept, and room is reserved (never rows created).
template<typename T> void sizeToCapacity(std::vector<T> &rows, int capacity)
{
    const std::size_t cap = std::size_t(std::max(capacity, 0));
    if (rows.size() > cap)
        rows.resize(cap);
    rows.reserve(std::min(cap, std::size_t(kReserveCeiling)));
}

// Cuts (or pads with blank rows) an array to a length.
template<typename T> void cutTo(std::vector<T> &rows, int length)
{
    rows.resize(std::size_t(std::max(length, 0)));
}

TPropertyTypes propertyGroup(const char *name, std::initializer_list<const char *> typeNames)
{
    TPropertyTypes group;
    group.PropertyName = QString::fromLatin1(name);
    int typeID = 0;
    for (const char *typeName : typeNames)
        group.PropertyTypes.push_back({ ++typeID, QString::fromLatin1(typeName) });
    return group;
}

void buildPropertyTypes(std::vector<TPropertyTypes> &groups)
{
    groups.assign(8, TPropertyTypes {});
    groups[0] = propertyGroup(
        "MODEL_BROWSER",
        { "FORM_BROWSER", "CTRL_BROWSER_EDIT", "CTRL_BROWSER_PUSH_BUTTON", "CTRL_BROWSER_RADIO",
          "CTRL_BROWSER_LISTBOX", "CTRL_BROWSER_COMBOBOX", "CTRL_BROWSER_CHECKBOX",
          "CTRL_BROWSER_IMAGE", "CTRL_BROWSER_HYPER_TEXT", "CTRL_BROWSER_TABLE",
          "CTRL_BROWSER_SUBFORM", "CTRL_BROWSER_IFRAME", "CTRL_BROWSER_OPAQUE" });
    groups[1] = propertyGroup(
        "MODEL_GUI_INT",
        { "FORM_GUI0", "CTRL_GUI0_EDIT", "CTRL_GUI0_EDIT", "CTRL_GUI0_PUSH_BUTTON",
          "CTRL_GUI0_RADIO", "CTRL_GUI0_TAB", "CTRL_GUI0_LISTBOX", "CTRL_GUI0_COMBOBOX",
          "CTRL_GUI0_CHECKBOX", "CTRL_GUI0_IMAGE", "CTRL_GUI0_RICH_EDIT", "CTRL_GUI0_STATIC",
          "CTRL_GUI0_LINE", "CTRL_GUI0_SLIDER", "CTRL_GUI0_TABLE", "CTRL_GUI0_COLUMN",
          "CTRL_GUI0_OLE2", "CTRL_GUI0_TREE", "CTRL_GUI0_ACTIVEX" });
    groups[2] = propertyGroup("MODEL_GUI_NI",
                              { "FORM_GUI1", "CTRL_GUI1_EDIT", "CTRL_GUI1_IMAGE",
                                "CTRL_GUI1_STATIC", "CTRL_GUI1_LINE", "CTRL_GUI1_RICH_EDIT",
                                "CTRL_GUI1_TABLE", "CTRL_GUI1_COLUMN" });
    groups[3] = propertyGroup(
        "MODEL_TEXTBASE", { "FORM_TEXT", "CTRL_TEXT_EDIT", "CTRL_TEXT_STATIC", "CTRL_TEXT_LINE" });
    groups[4] = propertyGroup(
        "MODEL_HTML",
        { "FORM_HTML", "CTRL_HTML_EDIT", "CTRL_HTML_STATIC", "CTRL_HTML_PUSH_BUTTON",
          "CTRL_HTML_CHECKBOX", "CTRL_HTML_RADIO", "CTRL_HTML_LISTBOX", "CTRL_HTML_COMBOBOX",
          "CTRL_HTML_LINE", "CTRL_HTML_TABLE", "CTRL_HTML_COLUMN", "CTRL_HTML_IMAGE",
          "CTRL_HTML_RICH_EDIT", "CTRL_HTML_HOTSPOT", "CTRL_HTML_STATIC_TABLE", "CTRL_HTML_JAVA",
          "CTRL_HTML_ACTIVEX", "CTRL_HTML_HTML", "CTRL_HTML_SOUND" });
    groups[5] = propertyGroup(
        "RichClient",
        { "FORM_RICH_CLIENT", "CTRL_RICH_CLIENT_EDIT", "CTRL_RICH_CLIENT_PUSH_BUTTON",
          "CTRL_RICH_CLIENT_RADIO", "CTRL_RICH_CLIENT_COMBOBOX", "CTRL_RICH_CLIENT_TAB",
          "CTRL_RICH_CLIENT_IMAGE", "CTRL_RICH_CLIENT_LISTBOX", "CTRL_RICH_CLIENT_BROWSER" });
}

// The property-type group of a display-style number; -1 for none.
int propertyGroupOfStyle(quint8 styleNumber)
{
    switch (styleNumber) {
    case 1:
    case 2:
        return 0;
    case 3:
    case 4:
        return 1;
    case 5:
    case 6:
        return 2;
    case 7:
        return 3;
    case 8:
        return 4;
    case 9:
    case 10:
        return 5;
    default:
        return -1;
    }
}

} // namespace

void InitGlobalTables()
{
    DataCapacities &c = loadingWorkspace().capacities;
    c.Magic_Components = 10000;
    c.Magic_Component_Items = 100000;
    c.Models = 100;
    c.Model_Properties = 1000;
    c.SubModel_Properties = 500;
    c.Model_Triggers = 1000;
    c.Help_Properties = 100;
    c.Tables = 1000;
    c.Table_Fields = 5000;
    c.Table_Fields_Props = c.Table_Fields_Sub_Props = 10000;
    c.Table_Field_Sub_Property_Triggers = 500;
    c.Table_Keys = c.Table_Key_Segments = c.Table_Foreign_Keys = c.Table_Foreign_Key_Segments
        = 5000;
    c.Programs = c.Sort_Variables = c.Virtual_Triggers = c.Operations_Raise_Event
        = c.Operations_Raise_Event_Args = c.Direct_SQLs = c.Source_Table_Ranges
        = c.Source_Table_Range_Fields = c.Range_Fields = 1000;
    c.Tasks = c.DBTables = c.IOFiles = c.SQL_Input_Arguments = c.SQL_Output_Arguments
        = c.DBSQLWhere_Variables = 10000;
    c.Expressions = c.Break_Levels = c.Operations_Update = c.Operations_Remark
        = c.Operations_Call_Task = c.Operations_Call_Task_Arguments = 50000;
    c.Virtuals = 500000;
    c.Operations_Select = 1432000;
    c.Display_Items = 1475800;
    c.Event_Handlers = 2000;
    c.Displays = c.Tags_Table = 500;
    c.Events = 100;
    c.Virtual_Props = c.Virtual_SubProps = c.Operations_Verify = c.Operations_Evaluate
        = c.Operations_Exit = c.Operations_Block = c.Operations_Link = c.Operations_Output_Form
        = c.Operations_Input_Form = c.Operations_Browse = c.Operations_Invoke
        = c.Operations_Invoke_Arguments = c.Operations_Declare = c.Operations_Reference
        = c.Display_Properties = c.Display_Item_Properties = c.Display_Item_Sub_Properties
        = c.Display_Item_Triggers = 5000;
    c.Main_Menus = c.Menu_Arguments = c.Menu_Entries = c.Menu_Event_Triggers = c.Menu_Tools
        = c.Menu_Level_Stack = 100;

    foundation::InitNamesTranslation();
    buildPropertyTypes(loadingWorkspace().propertyTypes);
}

int GetPropertyTypeID(quint8 styleNumber, const QString &typeName)
{
    const std::vector<TPropertyTypes> &groups = loadingWorkspace().propertyTypes;
    const int group = propertyGroupOfStyle(styleNumber);
    if (group < 0 || std::size_t(group) >= groups.size())
        return 0;
    for (const TPropertyType &type : groups[std::size_t(group)].PropertyTypes) {
        if (type.TypeName == typeName)
            return type.TypeID;
    }
    return 0;
}

void ResetComponentArrays()
{
    LoadingWorkspace &state = loadingWorkspace();
    TComp_Data &cur = state.current;
    emptyRows(cur.Magic_Components);
    emptyRows(cur.Magic_Component_Items);
    emptyRows(cur.Aliases);
    state.counters.Magic_Components = 0;
    state.counters.Magic_Component_Items = 0;
    sizeToCapacity(cur.Magic_Components, state.capacities.Magic_Components);
    sizeToCapacity(cur.Magic_Component_Items, state.capacities.Magic_Component_Items);
}

void ResetModelArrays()
{
    LoadingWorkspace &state = loadingWorkspace();
    TComp_Data &cur = state.current;
    FillCounters &n = state.counters;
    emptyRows(cur.Models);
    emptyRows(cur.Model_Properties);
    emptyRows(cur.SubModel_Properties);
    emptyRows(cur.Model_Triggers);
    n.Models = n.Model_Properties = n.SubModel_Properties = n.Model_Triggers = 0;
    n.modelPropertyNumber = n.modelSubPropertyNumber = 0;
    sizeToCapacity(cur.Models, state.capacities.Models);
    sizeToCapacity(cur.Model_Properties, state.capacities.Model_Properties);
    sizeToCapacity(cur.SubModel_Properties, state.capacities.SubModel_Properties);
    sizeToCapacity(cur.Model_Triggers, state.capacities.Model_Triggers);
}

void ResetTableArrays()
{
    LoadingWorkspace &state = loadingWorkspace();
    TComp_Data &cur = state.current;
    const DataCapacities &c = state.capacities;
    FillCounters &n = state.counters;
    emptyRows(cur.Tables);
    emptyRows(cur.Table_Fields);
    emptyRows(cur.Table_Fields_Props);
    emptyRows(cur.Table_Fields_Sub_Props);
    emptyRows(cur.Table_Field_Sub_Property_Triggers);
    n.Tables = n.Table_Fields_Props = n.Table_Fields_Sub_Props = 0;
    n.Table_Field_Sub_Property_Triggers = n.Table_Keys = n.Table_Key_Segments = 0;
    n.Table_Foreign_Keys = n.Table_Foreign_Key_Segments = 0;
    n.Table_Fields = -1;
    sizeToCapacity(cur.Tables, c.Tables);
    sizeToCapacity(cur.Table_Fields, c.Table_Fields);
    sizeToCapacity(cur.Table_Fields_Props, c.Table_Fields_Props);
    sizeToCapacity(cur.Table_Fields_Sub_Props, c.Table_Fields_Sub_Props);
    sizeToCapacity(cur.Table_Field_Sub_Property_Triggers, c.Table_Field_Sub_Property_Triggers);
    // Not emptied first: rows of an earlier load are kept up to the capacity and overwritten
    // by the readers from row 0 on.
    sizeToCapacity(cur.Table_Keys, c.Table_Keys);
    sizeToCapacity(cur.Table_Key_Segments, c.Table_Key_Segments);
    sizeToCapacity(cur.Table_Foreign_Keys, c.Table_Foreign_Keys);
    sizeToCapacity(cur.Table_Foreign_Key_Segments, c.Table_Foreign_Key_Segments);
}

void ResetHelpArrays()
{
    // Help screens are given a fixed 1000 rows rather than a capacity.
    constexpr int kHelpRows = 1000;
    LoadingWorkspace &state = loadingWorkspace();
    sizeToCapacity(state.current.Help, kHelpRows);
    sizeToCapacity(state.current.Help_Properties, state.capacities.Help_Properties);
    state.counters.Help = 0;
    state.counters.Help_Properties = 0;
}

void ResetMenuArrays()
{
    LoadingWorkspace &state = loadingWorkspace();
    TComp_Data &cur = state.current;
    const DataCapacities &c = state.capacities;
    FillCounters &n = state.counters;
    sizeToCapacity(cur.Main_Menus, c.Main_Menus);
    sizeToCapacity(cur.Menu_Arguments, c.Menu_Arguments);
    sizeToCapacity(cur.Menu_Entries, c.Menu_Entries);
    sizeToCapacity(cur.Menu_Event_Triggers, c.Menu_Event_Triggers);
    sizeToCapacity(cur.Menu_Tools, c.Menu_Tools);
    sizeToCapacity(n.menuLevelStack, c.Menu_Level_Stack);
    n.Main_Menus = n.Menu_Entries = n.Menu_Arguments = n.Menu_Event_Triggers = n.Menu_Tools = 0;
    n.menuLevel = 0;
}

void TrimMenuArrays()
{
    LoadingWorkspace &state = loadingWorkspace();
    TComp_Data &cur = state.current;
    const FillCounters &n = state.counters;
    cutTo(cur.Main_Menus, n.Main_Menus + 1);
    cutTo(cur.Menu_Entries, n.Menu_Entries + 1);
    cutTo(cur.Menu_Arguments, n.Menu_Arguments + 1);
    cutTo(cur.Menu_Tools, n.Menu_Tools + 1);
    cutTo(cur.Menu_Event_Triggers, n.Menu_Event_Triggers + 1);
}

void PresizeProgramArrays()
{
    LoadingWorkspace &state = loadingWorkspace();
    TComp_Data &cur = state.current;
    const DataCapacities &c = state.capacities;
    FillCounters &n = state.counters;

    emptyRows(cur.Source_Table_Ranges);
    emptyRows(cur.Source_Table_Range_Fields);
    sizeToCapacity(cur.Programs, c.Programs);
    sizeToCapacity(cur.Tasks, c.Tasks);
    sizeToCapacity(cur.Sort_Variables, c.Sort_Variables);
    sizeToCapacity(cur.DBTables, c.DBTables);
    sizeToCapacity(cur.IOFiles, c.IOFiles);
    sizeToCapacity(cur.Expressions, c.Expressions);
    sizeToCapacity(cur.Virtual_Props, c.Virtual_Props);
    sizeToCapacity(cur.Break_Levels, c.Break_Levels);
    sizeToCapacity(cur.Event_Handlers, c.Event_Handlers);
    sizeToCapacity(cur.Operations_Raise_Event, c.Operations_Raise_Event);
    sizeToCapacity(cur.Operations_Raise_Event_Args, c.Operations_Raise_Event_Args);
    sizeToCapacity(cur.Operations_Select, c.Operations_Select);
    sizeToCapacity(cur.Operations_Update, c.Operations_Update);
    sizeToCapacity(cur.Operations_Remark, c.Operations_Remark);
    sizeToCapacity(cur.Operations_Verify, c.Operations_Verify);
    sizeToCapacity(cur.Operations_Evaluate, c.Operations_Evaluate);
    sizeToCapacity(cur.Operations_Exit, c.Operations_Exit);
    sizeToCapacity(cur.Operations_Block, c.Operations_Block);
    sizeToCapacity(cur.Operations_Link, c.Operations_Link);
    sizeToCapacity(cur.Operations_Call_Task, c.Operations_Call_Task);
    sizeToCapacity(cur.Operations_Call_Task_Arguments, c.Operations_Call_Task_Arguments);
    sizeToCapacity(cur.Operations_Output_Form, c.Operations_Output_Form);
    sizeToCapacity(cur.Operations_Input_Form, c.Operations_Input_Form);
    sizeToCapacity(cur.Operations_Browse, c.Operations_Browse);
    sizeToCapacity(cur.Operations_Invoke, c.Operations_Invoke);
    sizeToCapacity(cur.Operations_Invoke_Arguments, c.Operations_Invoke_Arguments);
    sizeToCapacity(cur.Operations_Declare, c.Operations_Declare);
    sizeToCapacity(cur.Operations_Reference, c.Operations_Reference);
    sizeToCapacity(cur.Displays, c.Displays);
    sizeToCapacity(cur.Display_Properties, c.Display_Properties);
    sizeToCapacity(cur.Display_Item_Properties, c.Display_Item_Properties);
    sizeToCapacity(cur.Direct_SQLs, c.Direct_SQLs);
    sizeToCapacity(cur.SQL_Input_Arguments, c.SQL_Input_Arguments);
    sizeToCapacity(cur.SQL_Output_Arguments, c.SQL_Output_Arguments);
    sizeToCapacity(cur.DBSQLWhere_Variables, c.DBSQLWhere_Variables);
    sizeToCapacity(cur.Events, c.Events);
    sizeToCapacity(cur.EventArguments, c.EventArguments);
    sizeToCapacity(cur.Range_Fields, c.Range_Fields);
    sizeToCapacity(cur.Virtuals, c.Virtuals);
    sizeToCapacity(cur.Virtual_SubProps, c.Virtual_SubProps);
    sizeToCapacity(cur.Virtual_Triggers, c.Virtual_Triggers);
    sizeToCapacity(cur.Display_Items, c.Display_Items);
    sizeToCapacity(cur.Display_Item_Sub_Properties, c.Display_Item_Sub_Properties);
    sizeToCapacity(cur.Display_Item_Triggers, c.Display_Item_Triggers);
    sizeToCapacity(cur.Tags_Table, c.Tags_Table);
    sizeToCapacity(cur.Source_Table_Ranges, c.Source_Table_Ranges);
    sizeToCapacity(cur.Source_Table_Range_Fields, c.Source_Table_Range_Fields);

    // The program readers start again; the other readers' counters belong to their own
    // preparation routines.
    n.programs = ProgramFillCounters {};
    state.reading.program = ProgramReadingState {};
    cur.SelectVirtualTotal = 0;
    cur.SelectRealTotal = 0;

    cur.UpTasks_Set.reset();
}

void TrimProgramArrays()
{
    LoadingWorkspace &state = loadingWorkspace();
    TComp_Data &cur = state.current;
    const ProgramFillCounters &n = state.counters.programs;

    cutTo(cur.Tasks, n.CurrentTaskRow + 1);

    cutTo(cur.Sort_Variables, n.Sort_Variables);
    cutTo(cur.DBTables, n.DBTables);
    cutTo(cur.IOFiles, n.IOFiles);
    cutTo(cur.Expressions, n.Expressions);
    cutTo(cur.Virtual_Props, n.Virtual_Props);
    cutTo(cur.Break_Levels, n.Break_Levels);
    cutTo(cur.Event_Handlers, n.Event_Handlers);
    cutTo(cur.Operations_Raise_Event, n.Operations_Raise_Event);
    cutTo(cur.Operations_Raise_Event_Args, n.Operations_Raise_Event_Args);
    cutTo(cur.Operations_Select, n.Operations_Select);
    cutTo(cur.Operations_Update, n.Operations_Update);
    cutTo(cur.Operations_Remark, n.Operations_Remark);
    cutTo(cur.Operations_Verify, n.Operations_Verify);
    cutTo(cur.Operations_Evaluate, n.Operations_Evaluate);
    cutTo(cur.Operations_Exit, n.Operations_Exit);
    cutTo(cur.Operations_Block, n.Operations_Block);
    cutTo(cur.Operations_Link, n.Operations_Link);
    cutTo(cur.Operations_Call_Task, n.Operations_Call_Task);
    cutTo(cur.Operations_Call_Task_Arguments, n.Operations_Call_Task_Arguments);
    cutTo(cur.Operations_Output_Form, n.Operations_Output_Form);
    cutTo(cur.Operations_Input_Form, n.Operations_Input_Form);
    cutTo(cur.Operations_Browse, n.Operations_Browse);
    cutTo(cur.Operations_Invoke, n.Operations_Invoke);
    cutTo(cur.Operations_Invoke_Arguments, n.Operations_Invoke_Arguments);
    cutTo(cur.Operations_Declare, n.Operations_Declare);
    cutTo(cur.Operations_Reference, n.Operations_Reference);
    cutTo(cur.Displays, n.Displays);
    cutTo(cur.Display_Properties, n.Display_Properties);
    cutTo(cur.Display_Item_Properties, n.Display_Item_Properties);
    cutTo(cur.Direct_SQLs, n.Direct_SQLs);
    cutTo(cur.SQL_Input_Arguments, n.SQL_Input_Arguments);
    cutTo(cur.SQL_Output_Arguments, n.SQL_Output_Arguments);
    cutTo(cur.DBSQLWhere_Variables, n.DBSQLWhere_Variables);
    cutTo(cur.Events, n.Events);
    cutTo(cur.EventArguments, n.EventArguments);
    cutTo(cur.Range_Fields, n.Range_Fields);

    // These readers' counters hold the last row written.
    cutTo(cur.Virtuals, n.Virtuals + 1);
    cutTo(cur.Virtual_SubProps, n.Virtual_SubProps + 1);
    cutTo(cur.Virtual_Triggers, n.Virtual_Triggers + 1);
    cutTo(cur.Display_Items, n.Display_Items + 1);
    cutTo(cur.Display_Item_Sub_Properties, n.Display_Item_Sub_Properties + 1);
    cutTo(cur.Display_Item_Triggers, n.Display_Item_Triggers + 1);
    cutTo(cur.Tags_Table, n.Tags_Table + 1);
    cutTo(cur.Source_Table_Ranges, n.Source_Table_Ranges + 1);
    cutTo(cur.Source_Table_Range_Fields, n.Source_Table_Range_Fields + 1);
}

} // namespace model
