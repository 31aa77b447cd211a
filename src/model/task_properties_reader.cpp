#include "model/task_properties_reader.h"

#include "foundation/text_helpers.h"
#include "model/capacities.h"
#include "model/component_reader.h"
#include "model/data_source_reader.h"
#include "model/program_reader.h"
#include "model/reading_conventions.h"
#include "model/xml_read.h"

#include <cstring>

namespace model {

namespace {

bool isNamed(const pugi::xml_node &aNode, const char *aName)
{
    return std::strcmp(aNode.name(), aName) == 0;
}

QString propertyValue(const pugi::xml_node &aNode)
{
    return GetXMLPropertyValue(aNode, false);
}

// The value, or the named attribute of the element when the value is empty.
QString valueOrAttribute(const pugi::xml_node &aNode, const char *aAttribute)
{
    const QString value = propertyValue(aNode);
    return value.isEmpty() ? AttrText(aNode, aAttribute) : value;
}

void appendSortSegments(const pugi::xml_node &aSort)
{
    ModelState &state = modelState();
    ProgramFillCounters &n = state.counters.programs;
    int segment = 1;
    for (pugi::xml_node child : aSort.children()) {
        if (!isNamed(child, "Segment"))
            continue;
        TSort_Variable &row = rowAt(state.current.Sort_Variables, n.Sort_Variables);
        row.Program_ID = n.CurrentProgramID;
        row.Task_ID = n.CurrentTaskID;
        row.Segment_ID = segment++;
        row.XMLNode = child;
        for (pugi::xml_node field : child.children()) {
            const QString value = propertyValue(field);
            if (isNamed(field, "Field"))
                row.Variable_ID = TextToIntOrZero(value);
            else if (isNamed(field, "Size"))
                row.Size = TextToIntOrZero(value);
            else if (isNamed(field, "Direction"))
                setOneChar(row.Direction, value);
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

    TMainSourceContext &context = modelState().reading.program.MainSourceContext;
    context.Table_ID = aRow.Main_Table;
    context.Table_v10_ID = aRow.Main_Table_v10_ID;
    context.Magic_Component_ID = aRow.Main_Table_Magic_Component_ID;
    context.Magic_Component_v10_ID = foundation::TPropertyClass::NonNegative(comp);
}

template<typename Row> void readTaskProperties(Row &aRow, const pugi::xml_node &aGroup)
{
    for (pugi::xml_node child : aGroup.children()) {
        const QString value = propertyValue(child);
        if (isNamed(child, "SelectionTable"))
            aRow.Selection_Table = value;
        else if (isNamed(child, "ConfirmUpdate"))
            aRow.Confirm_Update = valueOrAttribute(child, "CNFU");
        else if (isNamed(child, "ConfirmCancel"))
            aRow.Confirm_Cancel = value;
        else if (isNamed(child, "ErrorStrategy"))
            setOneChar(aRow.Error_Behavior_Strategy, value);
        else if (isNamed(child, "LockingStrategy"))
            setOneChar(aRow.Locking_Strategy, value);
        else if (isNamed(child, "CacheStrategy"))
            setOneChar(aRow.Cache_strategy, value);
        else if (isNamed(child, "ForceRecordSuffix"))
            aRow.Force_Record_Suffix = value;
        else if (isNamed(child, "TransactionMode"))
            setOneChar(aRow.Transaction_Mode, value);
        else if (isNamed(child, "TransactionBegin"))
            setOneChar(aRow.Transaction_Begin, value);
        else if (isNamed(child, "AllowEmptyDataview"))
            aRow.AllowEmptyDataview = value;
        else if (isNamed(child, "PreloadView"))
            aRow.PreloadView = value;
        else if (isNamed(child, "KeepCreatedContext"))
            aRow.KeepCreatedContext = value;
    }
}

template<typename Row> void readSideWindow(Row &aRow, const pugi::xml_node &aGroup)
{
    for (pugi::xml_node child : aGroup.children()) {
        const QString value = propertyValue(child);
        if (isNamed(child, "AllowOptions"))
            aRow.Allow_Options = value;
        else if (isNamed(child, "AllowQuery"))
            aRow.Allow_Query = value;
        else if (isNamed(child, "AllowModify"))
            aRow.Allow_Modify = value;
        else if (isNamed(child, "AllowCreate"))
            aRow.Allow_Create = value;
        else if (isNamed(child, "AllowDelete"))
            aRow.Allow_Delete = value;
        else if (isNamed(child, "AllowLocate"))
            aRow.Allow_Locate = value;
        else if (isNamed(child, "AllowRange"))
            aRow.Allow_Range = value;
        else if (isNamed(child, "AllowIndexChange"))
            aRow.Allow_Index_Change = value;
        else if (isNamed(child, "AllowSorting"))
            aRow.Allow_Sorting = value;
        else if (isNamed(child, "AllowIOFiles"))
            aRow.Allow_IOFiles = value;
        else if (isNamed(child, "RecordCycle") || isNamed(child, "TabbingCycle"))
            aRow.Cycle_Record_Main = value;
        else if (isNamed(child, "AllowEvents"))
            aRow.Allow_Events = value;
        else if (isNamed(child, "AllowIndexOptimization"))
            aRow.Allow_Index_Optim = value;
        else if (isNamed(child, "AllowLocationInQuery"))
            aRow.Allow_Locate_In_Query = value;
        else if (isNamed(child, "AllowPrintingData"))
            aRow.Allow_Print_Data = value;
    }
}

template<typename Row> void readWindow(Row &aRow, const pugi::xml_node &aGroup)
{
    for (pugi::xml_node child : aGroup.children()) {
        if (isNamed(child, "OpenTaskWindow"))
            aRow.Open_Task_Window = propertyValue(child);
        else if (isNamed(child, "CloseTaskWindow"))
            aRow.Close_Task_Window = propertyValue(child);
        else if (isNamed(child, "ForegroundWindow"))
            aRow.Foreground_Window = propertyValue(child);
        else if (isNamed(child, "RefreshTaskWindow"))
            aRow.Refresh_Task_Window = valueOrAttribute(child, "ReturnValue");
    }
}

template<typename Row> void readInformation(Row &aRow, const pugi::xml_node &aInformation)
{
    aRow.RangeWindowComment = AttrText(aInformation, "Comment");
    for (pugi::xml_node child : aInformation.children()) {
        const QString value = propertyValue(child);
        if (isNamed(child, "Key")) {
            if (const pugi::xml_node column = child.child("Column"))
                aRow.Key_ISN = AttrInt(column, "val");
            if (const pugi::xml_node exp = child.child("Exp"))
                aRow.Key_Expression = AttrInt(exp, "val");
        } else if (isNamed(child, "DB")) {
            readMainSource(aRow, child);
        } else if (isNamed(child, "Sort")) {
            for (pugi::xml_node cls : child.children("CLS"))
                setOneChar(aRow.Sort_Type, AttrText(cls, "val"));
            appendSortSegments(child);
        } else if (isNamed(child, "ForceRecordDelete")) {
            aRow.Force_Record_Delete = valueOrAttribute(child, "DEL");
        } else if (isNamed(child, "EndTaskCondition")) {
            aRow.End_Task_Cnd = value;
        } else if (isNamed(child, "EvaluateEndCondition")) {
            setOneChar(aRow.Evaluate_Cnd, value);
        } else if (isNamed(child, "DATAVIEW_RSLT_LIMIT")) {
            aRow.DataviewResultSetLimit = TextToIntOrZero(value);
        } else if (isNamed(child, "REC_EVT_I")) {
            aRow.Record_Event_Interval = value;
        } else if (isNamed(child, "InitialMode")) {
            aRow.Initial_Mode = value;
        } else if (isNamed(child, "Locate")) {
            setOneChar(aRow.Locate_Dir, AttrText(child, "Direction"));
            aRow.Locate_Expr = AttrInt(child, "Exp");
        } else if (isNamed(child, "Range")) {
            setOneChar(aRow.Range_Dir, AttrText(child, "Direction"));
            aRow.Range_Expr = AttrInt(child, "Exp");
        } else if (isNamed(child, "TaskProperties")) {
            readTaskProperties(aRow, child);
        } else if (isNamed(child, "SIDE_WIN")) {
            readSideWindow(aRow, child);
        } else if (isNamed(child, "WIN")) {
            readWindow(aRow, child);
        } else if (isNamed(child, "BOX")) {
            // Its "Direction" child is read by the platform but carries nothing kept here.
            if (const pugi::xml_node format = child.child("Format"))
                aRow.Form_Records = TextToIntOrZero(propertyValue(format));
        } else if (isNamed(child, "HeadersVariableParent")) {
            aRow.Headers_ParentISN = TextToIntOrZero(value);
        } else if (isNamed(child, "HeadersVariable")) {
            aRow.Headers_VariableISN = TextToIntOrZero(value);
        }
    }
}

} // namespace

void ReadTaskInformationXML(const pugi::xml_node &aInformation)
{
    withCurrentTaskOrProgramRow([&](auto &row) { readInformation(row, aInformation); });
}

} // namespace model
