/*
 * Copies one Information element into the row of the current program or subtask. The entry
 * function at the end lends the row to readInformation, whose template parameter lets the same
 * readers fill either row type. It walks the direct children, dispatches on their names and hands
 * nested groups to the section readers, which write into the same row. Two results also go to the
 * shared loading workspace: sort segments become rows of their own table, and the main data source
 * is noted in the reading context. The current program and task numbers must be set beforehand,
 * because the segments are stamped with them.
 */
#include "model/task_properties_reader.h"
#include "model/loading/workspace.h"

#include "foundation/text_helpers.h"
#include "model/capacities.h"
#include "model/component_reader.h"
#include "model/data_source_reader.h"
#include "model/loaded_lookups.h"
#include "model/reading_rules.h"
#include "model/task_context.h"
#include "model/xml_names.h"
#include "model/xml_read.h"

#include <cstring>
#include <type_traits>

namespace model {

namespace {

// The value, or the named attribute of the element when the value is empty.
QString valueOrAttribute(const pugi::xml_node &aNode, const char *aAttribute)
{
    // The property value wins and the attribute is only looked at when that value is empty. With
    // neither present the result is a null QString, which also counts as empty.
    const QString value = propertyValue(aNode);
    return value.isEmpty() ? AttrText(aNode, aAttribute) : value;
}

// Adds one row for each Segment child to the table shared by the whole load; other children, such
// as CLS, are passed over.
void appendSortSegments(const pugi::xml_node &aSort)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    // Numbers start at 1 for each Sort element and count only segments: the children CLS, Segment,
    // Segment give Segment_ID 1 and 2.
    int segment = 1;
    for (pugi::xml_node child : aSort.children()) {
        if (!NameIs(child, "Segment"))
            continue;
        // The running count doubles as the index of the next row, so it must not change until this
        // row has been filled.
        TSort_Variable &row = rowAt(state.current.Sort_Variables, n.Sort_Variables);
        row.Program_ID = n.CurrentProgramID;
        row.Task_ID = n.CurrentTaskID;
        row.Segment_ID = segment++;
        // A pugixml node is a handle that does not own its element, so the parsed document has to
        // stay alive for as long as this handle is used.
        row.XMLNode = child;
        for (pugi::xml_node field : child.children()) {
            if (NameIs(field, "Field"))
                row.Variable_ID = XMLPropertyNumber(field);
            else if (NameIs(field, "Size"))
                row.Size = XMLPropertyNumber(field);
            else if (NameIs(field, "Direction"))
                setOneChar(row.Direction, XMLPropertyValueBytes(field, false));
        }
        // Since n refers to the workspace's counters, the next Sort element, of this task or
        // another, continues behind this row. A segment with none of the three fields still takes
        // a row.
        ++n.Sort_Variables;
    }
}

template<typename Row> void readMainSource(Row &aRow, const pugi::xml_node &aDB)
{
    // The number as written is kept in a local because it is needed twice: resolved for the row,
    // and in its original numbering for the context below. A missing attribute reads as 0.
    const int comp = AttrInt(aDB, "comp");
    aRow.Main_Table_Magic_Component_ID = ResolveLoadedComponentID(comp, 0);
    aRow.Main_Table_v10_ID = AttrInt(aDB, "obj");
    // Both arguments are fields assigned just above, so this step has to come after them: the
    // table number is looked up within the already resolved component.
    aRow.Main_Table
        = ResolveLoadedTableID(aRow.Main_Table_v10_ID, aRow.Main_Table_Magic_Component_ID);
    aRow.MainTable_ChangedName = AttrText(aDB, "DBNAME");

    // The context lives in the workspace and outlasts this call. It takes the resolved numbers
    // from the row, so it can only be filled once the row's fields are set.
    TMainSourceContext &context = loadingWorkspace().reading.program.MainSourceContext;
    context.Table_ID = aRow.Main_Table;
    context.Table_v10_ID = aRow.Main_Table_v10_ID;
    context.Magic_Component_ID = aRow.Main_Table_Magic_Component_ID;
    context.Magic_Component_v10_ID = foundation::TPropertyClass::NonNegative(comp);
}

// The section readers below dispatch on the element's name, looked up once per element.

template<typename Row> void readTaskProperties(Row &aRow, const pugi::xml_node &aGroup)
{
    // Text and comment nodes are among the children too, but pugixml gives them an empty name,
    // which NameOf maps to Other, so they end in the default branch. A field whose element is
    // absent is not touched here.
    for (pugi::xml_node child : aGroup.children()) {
        switch (NameOf(child)) {
        case XmlName::SelectionTable:
            aRow.Selection_Table = propertyValue(child);
            break;
        case XmlName::ConfirmUpdate:
            aRow.Confirm_Update = valueOrAttribute(child, "CNFU");
            break;
        case XmlName::ConfirmCancel:
            aRow.Confirm_Cancel = propertyValue(child);
            break;
        case XmlName::ErrorStrategy:
            // One-character fields take the raw bytes, which avoids making a QString first. The
            // false argument lets the lookup fall back to the "Exp" attribute when "val",
            // "valUnicode" and "obj" are all empty or missing. If that is missing too, an empty
            // string is passed, not a null pointer.
            setOneChar(aRow.Error_Behavior_Strategy, XMLPropertyValueBytes(child, false));
            break;
        case XmlName::LockingStrategy:
            setOneChar(aRow.Locking_Strategy, XMLPropertyValueBytes(child, false));
            break;
        case XmlName::CacheStrategy:
            setOneChar(aRow.Cache_strategy, XMLPropertyValueBytes(child, false));
            break;
        case XmlName::ForceRecordSuffix:
            aRow.Force_Record_Suffix = propertyValue(child);
            break;
        case XmlName::TransactionMode:
            setOneChar(aRow.Transaction_Mode, XMLPropertyValueBytes(child, false));
            break;
        case XmlName::TransactionBegin:
            setOneChar(aRow.Transaction_Begin, XMLPropertyValueBytes(child, false));
            break;
        case XmlName::AllowEmptyDataview:
            aRow.AllowEmptyDataview = propertyValue(child);
            break;
        case XmlName::PreloadView:
            aRow.PreloadView = propertyValue(child);
            break;
        case XmlName::KeepCreatedContext:
            aRow.KeepCreatedContext = propertyValue(child);
            break;
        default:
            break;
        }
    }
}

template<typename Row> void readSideWindow(Row &aRow, const pugi::xml_node &aGroup)
{
    for (pugi::xml_node child : aGroup.children()) {
        switch (NameOf(child)) {
        case XmlName::AllowOptions:
            aRow.Allow_Options = propertyValue(child);
            break;
        case XmlName::AllowQuery:
            aRow.Allow_Query = propertyValue(child);
            break;
        case XmlName::AllowModify:
            aRow.Allow_Modify = propertyValue(child);
            break;
        case XmlName::AllowCreate:
            aRow.Allow_Create = propertyValue(child);
            break;
        case XmlName::AllowDelete:
            aRow.Allow_Delete = propertyValue(child);
            break;
        case XmlName::AllowLocate:
            aRow.Allow_Locate = propertyValue(child);
            break;
        case XmlName::AllowRange:
            aRow.Allow_Range = propertyValue(child);
            break;
        case XmlName::AllowIndexChange:
            aRow.Allow_Index_Change = propertyValue(child);
            break;
        case XmlName::AllowSorting:
            aRow.Allow_Sorting = propertyValue(child);
            break;
        case XmlName::AllowIOFiles:
            aRow.Allow_IOFiles = propertyValue(child);
            break;
        // Two element names feed one field. If both occur, the later one in document order
        // decides: RecordCycle followed by TabbingCycle leaves the value of TabbingCycle.
        case XmlName::RecordCycle:
        case XmlName::TabbingCycle:
            aRow.Cycle_Record_Main = propertyValue(child);
            break;
        case XmlName::AllowEvents:
            aRow.Allow_Events = propertyValue(child);
            break;
        case XmlName::AllowIndexOptimization:
            aRow.Allow_Index_Optim = propertyValue(child);
            break;
        case XmlName::AllowLocationInQuery:
            aRow.Allow_Locate_In_Query = propertyValue(child);
            break;
        case XmlName::AllowPrintingData:
            aRow.Allow_Print_Data = propertyValue(child);
            break;
        default:
            break;
        }
    }
}

template<typename Row> void readWindow(Row &aRow, const pugi::xml_node &aGroup)
{
    for (pugi::xml_node child : aGroup.children()) {
        switch (NameOf(child)) {
        case XmlName::OpenTaskWindow:
            aRow.Open_Task_Window = propertyValue(child);
            break;
        case XmlName::CloseTaskWindow:
            aRow.Close_Task_Window = propertyValue(child);
            break;
        case XmlName::ForegroundWindow:
            aRow.Foreground_Window = propertyValue(child);
            break;
        case XmlName::RefreshTaskWindow:
            aRow.Refresh_Task_Window = valueOrAttribute(child, "ReturnValue");
            break;
        default:
            break;
        }
    }
}

// A program's headers variable is read by both programs; a subtask's only where the rules ask.
template<typename Row> bool headersVariableRead()
{
    // The type test comes first, so the reading rules are not consulted for a program row.
    return std::is_same_v<Row, TProgram> || CurrentReadingRules().headersVariableOnTasks;
}

template<typename Row> void readInformation(Row &aRow, const pugi::xml_node &aInformation)
{
    // Unlike the fields filled from child elements, this one is assigned on every call, so a
    // missing attribute clears it.
    aRow.RangeWindowComment = AttrText(aInformation, "Comment");
    for (pugi::xml_node child : aInformation.children()) {
        switch (NameOf(child)) {
        case XmlName::Key:
            // A missing child gives a null node, which tests false and leaves the field alone. A
            // Key holding only a Column with val="2" sets Key_ISN to 2 and does not touch
            // Key_Expression.
            if (const pugi::xml_node column = child.child("Column"))
                aRow.Key_ISN = AttrInt(column, "val");
            if (const pugi::xml_node exp = child.child("Exp"))
                aRow.Key_Expression = AttrInt(exp, "val");
            break;
        case XmlName::DB:
            readMainSource(aRow, child);
            break;
        case XmlName::Sort:
            for (pugi::xml_node cls : child.children("CLS"))
                setOneChar(aRow.Sort_Type, AttrBytes(cls, "val"));
            // The sort type above belongs to the task's row, while the segments go to the
            // workspace table and are tied to the task by its program and task numbers.
            appendSortSegments(child);
            break;
        case XmlName::ForceRecordDelete:
            aRow.Force_Record_Delete = valueOrAttribute(child, "DEL");
            break;
        case XmlName::EndTaskCondition:
            aRow.End_Task_Cnd = propertyValue(child);
            break;
        case XmlName::EvaluateEndCondition:
            setOneChar(aRow.Evaluate_Cnd, XMLPropertyValueBytes(child, false));
            break;
        case XmlName::DATAVIEW_RSLT_LIMIT:
            // Text that is no number reads as 0, and so does one beyond 32 bits: "3000000000" has
            // ten digits, fails the short path, then fails the conversion, and is noted for the
            // loader's report if there is room.
            aRow.DataviewResultSetLimit = XMLPropertyNumber(child);
            break;
        case XmlName::REC_EVT_I:
            aRow.Record_Event_Interval = propertyValue(child);
            break;
        case XmlName::InitialMode:
            aRow.Initial_Mode = propertyValue(child);
            break;
        case XmlName::Locate:
            // Locate and Range keep their data in attributes of the element itself, not in
            // children. A missing "Exp" gives 0.
            setOneChar(aRow.Locate_Dir, AttrBytes(child, "Direction"));
            aRow.Locate_Expr = AttrInt(child, "Exp");
            break;
        case XmlName::Range:
            setOneChar(aRow.Range_Dir, AttrBytes(child, "Direction"));
            aRow.Range_Expr = AttrInt(child, "Exp");
            break;
        case XmlName::TaskProperties:
            readTaskProperties(aRow, child);
            break;
        case XmlName::SIDE_WIN:
            readSideWindow(aRow, child);
            break;
        case XmlName::WIN:
            readWindow(aRow, child);
            break;
        case XmlName::BOX:
            // Its "Direction" child is read by the platform but carries nothing kept here.
            if (const pugi::xml_node format = child.child("Format"))
                aRow.Form_Records = XMLPropertyNumber(format);
            break;
        case XmlName::HeadersVariableParent:
            // This is an ordinary run-time condition, so the assignment is compiled for every row
            // type: each needs the two header fields even where the rules leave them unread.
            if (headersVariableRead<Row>())
                aRow.Headers_ParentISN = XMLPropertyNumber(child);
            break;
        case XmlName::HeadersVariable:
            if (headersVariableRead<Row>())
                aRow.Headers_VariableISN = XMLPropertyNumber(child);
            break;
        default:
            break;
        }
    }
}

} // namespace

void ReadTaskInformationXML(const pugi::xml_node &aInformation)
{
    // The generic lambda takes whichever row type it is handed, and readInformation is
    // instantiated to match. It captures by reference, so it must not be kept beyond this call.
    withCurrentTaskOrProgramRow([&](auto &row) { readInformation(row, aInformation); });
}

} // namespace model
