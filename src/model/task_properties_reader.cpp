#include "model/task_properties_reader.h"
#include "model/loading/workspace.h"

#include "foundation/text_helpers.h"
#include "model/capacities.h"
#include "model/component_reader.h"
#include "model/data_source_reader.h"
#include "model/loaded_lookups.h"
#include "model/task_context.h"
#include "model/xml_read.h"

#include <cstring>

namespace model {

namespace {

// The value, or the named attribute of the element when the value is empty.
QString valueOrAttribute(const pugi::xml_node &aNode, const char *aAttribute)
{
    const QString value = propertyValue(aNode);
    return value.isEmpty() ? AttrText(aNode, aAttribute) : value;
}

void appendSortSegments(const pugi::xml_node &aSort)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    int segment = 1;
    for (pugi::xml_node child : aSort.children()) {
        if (!NameIs(child, "Segment"))
            continue;
        TSort_Variable &row = rowAt(state.current.Sort_Variables, n.Sort_Variables);
        row.Program_ID = n.CurrentProgramID;
        row.Task_ID = n.CurrentTaskID;
        row.Segment_ID = segment++;
        row.XMLNode = child;
        for (pugi::xml_node field : child.children()) {
            if (NameIs(field, "Field"))
                row.Variable_ID = XMLPropertyNumber(field);
            else if (NameIs(field, "Size"))
                row.Size = XMLPropertyNumber(field);
            else if (NameIs(field, "Direction"))
                setOneChar(row.Direction, propertyValue(field));
        }
        ++n.Sort_Variables;
    }
}

template<typename Row> void readMainSource(Row &aRow, const pugi::xml_node &aDB)
{
    const int comp = AttrInt(aDB, "comp");
    aRow.Main_Table_Magic_Component_ID = ResolveLoadedComponentID(comp, 0);
    aRow.Main_Table_v10_ID = AttrInt(aDB, "obj");
    aRow.Main_Table
        = ResolveLoadedTableID(aRow.Main_Table_v10_ID, aRow.Main_Table_Magic_Component_ID);
    aRow.MainTable_ChangedName = AttrText(aDB, "DBNAME");

    TMainSourceContext &context = loadingWorkspace().reading.program.MainSourceContext;
    context.Table_ID = aRow.Main_Table;
    context.Table_v10_ID = aRow.Main_Table_v10_ID;
    context.Magic_Component_ID = aRow.Main_Table_Magic_Component_ID;
    context.Magic_Component_v10_ID = foundation::TPropertyClass::NonNegative(comp);
}

template<typename Row> void readTaskProperties(Row &aRow, const pugi::xml_node &aGroup)
{
    for (pugi::xml_node child : aGroup.children()) {
        if (NameIs(child, "SelectionTable"))
            aRow.Selection_Table = propertyValue(child);
        else if (NameIs(child, "ConfirmUpdate"))
            aRow.Confirm_Update = valueOrAttribute(child, "CNFU");
        else if (NameIs(child, "ConfirmCancel"))
            aRow.Confirm_Cancel = propertyValue(child);
        else if (NameIs(child, "ErrorStrategy"))
            setOneChar(aRow.Error_Behavior_Strategy, propertyValue(child));
        else if (NameIs(child, "LockingStrategy"))
            setOneChar(aRow.Locking_Strategy, propertyValue(child));
        else if (NameIs(child, "CacheStrategy"))
            setOneChar(aRow.Cache_strategy, propertyValue(child));
        else if (NameIs(child, "ForceRecordSuffix"))
            aRow.Force_Record_Suffix = propertyValue(child);
        else if (NameIs(child, "TransactionMode"))
            setOneChar(aRow.Transaction_Mode, propertyValue(child));
        else if (NameIs(child, "TransactionBegin"))
            setOneChar(aRow.Transaction_Begin, propertyValue(child));
        else if (NameIs(child, "AllowEmptyDataview"))
            aRow.AllowEmptyDataview = propertyValue(child);
        else if (NameIs(child, "PreloadView"))
            aRow.PreloadView = propertyValue(child);
        else if (NameIs(child, "KeepCreatedContext"))
            aRow.KeepCreatedContext = propertyValue(child);
    }
}

template<typename Row> void readSideWindow(Row &aRow, const pugi::xml_node &aGroup)
{
    for (pugi::xml_node child : aGroup.children()) {
        if (NameIs(child, "AllowOptions"))
            aRow.Allow_Options = propertyValue(child);
        else if (NameIs(child, "AllowQuery"))
            aRow.Allow_Query = propertyValue(child);
        else if (NameIs(child, "AllowModify"))
            aRow.Allow_Modify = propertyValue(child);
        else if (NameIs(child, "AllowCreate"))
            aRow.Allow_Create = propertyValue(child);
        else if (NameIs(child, "AllowDelete"))
            aRow.Allow_Delete = propertyValue(child);
        else if (NameIs(child, "AllowLocate"))
            aRow.Allow_Locate = propertyValue(child);
        else if (NameIs(child, "AllowRange"))
            aRow.Allow_Range = propertyValue(child);
        else if (NameIs(child, "AllowIndexChange"))
            aRow.Allow_Index_Change = propertyValue(child);
        else if (NameIs(child, "AllowSorting"))
            aRow.Allow_Sorting = propertyValue(child);
        else if (NameIs(child, "AllowIOFiles"))
            aRow.Allow_IOFiles = propertyValue(child);
        else if (NameIs(child, "RecordCycle") || NameIs(child, "TabbingCycle"))
            aRow.Cycle_Record_Main = propertyValue(child);
        else if (NameIs(child, "AllowEvents"))
            aRow.Allow_Events = propertyValue(child);
        else if (NameIs(child, "AllowIndexOptimization"))
            aRow.Allow_Index_Optim = propertyValue(child);
        else if (NameIs(child, "AllowLocationInQuery"))
            aRow.Allow_Locate_In_Query = propertyValue(child);
        else if (NameIs(child, "AllowPrintingData"))
            aRow.Allow_Print_Data = propertyValue(child);
    }
}

template<typename Row> void readWindow(Row &aRow, const pugi::xml_node &aGroup)
{
    for (pugi::xml_node child : aGroup.children()) {
        if (NameIs(child, "OpenTaskWindow"))
            aRow.Open_Task_Window = propertyValue(child);
        else if (NameIs(child, "CloseTaskWindow"))
            aRow.Close_Task_Window = propertyValue(child);
        else if (NameIs(child, "ForegroundWindow"))
            aRow.Foreground_Window = propertyValue(child);
        else if (NameIs(child, "RefreshTaskWindow"))
            aRow.Refresh_Task_Window = valueOrAttribute(child, "ReturnValue");
    }
}

template<typename Row> void readInformation(Row &aRow, const pugi::xml_node &aInformation)
{
    aRow.RangeWindowComment = AttrText(aInformation, "Comment");
    for (pugi::xml_node child : aInformation.children()) {
        if (NameIs(child, "Key")) {
            if (const pugi::xml_node column = child.child("Column"))
                aRow.Key_ISN = AttrInt(column, "val");
            if (const pugi::xml_node exp = child.child("Exp"))
                aRow.Key_Expression = AttrInt(exp, "val");
        } else if (NameIs(child, "DB")) {
            readMainSource(aRow, child);
        } else if (NameIs(child, "Sort")) {
            for (pugi::xml_node cls : child.children("CLS"))
                setOneChar(aRow.Sort_Type, AttrText(cls, "val"));
            appendSortSegments(child);
        } else if (NameIs(child, "ForceRecordDelete")) {
            aRow.Force_Record_Delete = valueOrAttribute(child, "DEL");
        } else if (NameIs(child, "EndTaskCondition")) {
            aRow.End_Task_Cnd = propertyValue(child);
        } else if (NameIs(child, "EvaluateEndCondition")) {
            setOneChar(aRow.Evaluate_Cnd, propertyValue(child));
        } else if (NameIs(child, "DATAVIEW_RSLT_LIMIT")) {
            aRow.DataviewResultSetLimit = XMLPropertyNumber(child);
        } else if (NameIs(child, "REC_EVT_I")) {
            aRow.Record_Event_Interval = propertyValue(child);
        } else if (NameIs(child, "InitialMode")) {
            aRow.Initial_Mode = propertyValue(child);
        } else if (NameIs(child, "Locate")) {
            setOneChar(aRow.Locate_Dir, AttrText(child, "Direction"));
            aRow.Locate_Expr = AttrInt(child, "Exp");
        } else if (NameIs(child, "Range")) {
            setOneChar(aRow.Range_Dir, AttrText(child, "Direction"));
            aRow.Range_Expr = AttrInt(child, "Exp");
        } else if (NameIs(child, "TaskProperties")) {
            readTaskProperties(aRow, child);
        } else if (NameIs(child, "SIDE_WIN")) {
            readSideWindow(aRow, child);
        } else if (NameIs(child, "WIN")) {
            readWindow(aRow, child);
        } else if (NameIs(child, "BOX")) {
            // Its "Direction" child is read by the platform but carries nothing kept here.
            if (const pugi::xml_node format = child.child("Format"))
                aRow.Form_Records = TextToIntOrZero(propertyValue(format));
        } else if (NameIs(child, "HeadersVariableParent")) {
            aRow.Headers_ParentISN = XMLPropertyNumber(child);
        } else if (NameIs(child, "HeadersVariable")) {
            aRow.Headers_VariableISN = XMLPropertyNumber(child);
        }
    }
}

} // namespace

void ReadTaskInformationXML(const pugi::xml_node &aInformation)
{
    withCurrentTaskOrProgramRow([&](auto &row) { readInformation(row, aInformation); });
}

} // namespace model
