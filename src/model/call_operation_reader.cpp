/*
 * Fills the store rows for calls, raised events, invokes and form input or output from their XML
 * elements. Each reader takes the row at its counter in the loading workspace, copies the current
 * program, task, logic unit and line into it, walks the child elements by name and advances the
 * counter last, so those current values must be set beforehand. Arguments go through one shared
 * parser into lists of their own. Children that the call, raise event and invoke readers do not
 * know go to the row's property list; the form reader passes them over.
 */
#include "model/call_operation_reader.h"

#include "foundation/text_helpers.h"
#include "foundation/version_rules.h"
#include "model/capacities.h"
#include "model/component_reader.h"
#include "model/interned_texts.h"
#include "model/loaded_lookups.h"
#include "model/loading/workspace.h"
#include "model/operation_rows.h"
#include "model/reading_conventions.h"
#include "model/store.h"
#include "model/task_context.h"
#include "model/xml_read.h"

#include <cstdlib>
#include <cstring>

namespace model {

namespace {

using foundation::TPropertyClass;

// Shared by the four line readers, so that Disabled is converted the same way for each kind of
// row.
quint8 disabledOf(const pugi::xml_node &aNode)
{
    return quint8(TPropertyClass::ByteValueOrZero(propertyNumber(aNode)));
}

// The value of the element's first attribute, as an integer.
int firstAttributeNumber(const pugi::xml_node &aNode)
{
    // The attribute's name does not matter here, just its place. An element without attributes
    // gives pugixml's null attribute, whose value is an empty string and not a null pointer.
    return BytesToIntOrZero(aNode.first_attribute().value());
}

// The owner of a reference when the line names none, already through the parent rule.
int defaultOwner()
{
    return ApplyParentRule(DefaultParentOwner());
}

// An owner taken from an attribute: the attribute's value by the parent rule when it is not
// empty, else the default owner.
int ownerFromAttribute(const pugi::xml_node &aNode, const char *aName)
{
    // The test is on the text and not on the number: an attribute written as "0" is not empty, so
    // it goes through the parent rule as 0 instead of falling back to the default owner.
    const QString text = AttrText(aNode, aName);
    return text.isEmpty() ? defaultOwner() : ApplyParentRule(TextToIntOrZero(text));
}

// The columns every line row has: its program, task, logic unit and line, the element's
// FlowIsn and the LogicLine it stands in.
template<typename Row> void fillCommon(Row &aRow, const pugi::xml_node &aElement)
{
    // The ids come from the workspace and not from the element, so the row belongs to whatever
    // program, task, logic unit and line are current at the time of the call. The row types need
    // no common base, they just have to share these field names.
    const LoadingWorkspace &state = loadingWorkspace();
    const ProgramReadingState &r = state.reading.program;
    aRow.Program_ID = state.counters.programs.CurrentProgramID;
    aRow.Task_ID = state.counters.programs.CurrentTaskID;
    aRow.Break_ID = r.CurrentLogicUnitID;
    aRow.Break_Level = r.CurrentLogicUnitKind;
    aRow.Operation_ID = r.CurrentLineNumber;
    aRow.FlowISN = AttrInt(aElement, "FlowIsn");
    aRow.XMLNode = aElement.parent();
}

// The identity columns of an argument row: those of the line it belongs to.
template<typename Row> void fillArgumentContext(Row &aRow)
{
    // Break_Level is left to the callers, because invoke arguments hold it as a number while call
    // and raise event arguments hold the logic unit's kind as text.
    const LoadingWorkspace &state = loadingWorkspace();
    const ProgramReadingState &r = state.reading.program;
    aRow.Program_ID = state.counters.programs.CurrentProgramID;
    aRow.Task_ID = state.counters.programs.CurrentTaskID;
    aRow.Break_ID = r.CurrentLogicUnitID;
    aRow.Operation_ID = r.CurrentLineNumber;
}

// The fields of one Argument element that the three argument kinds share.
struct ArgumentValues
{
    QString var;
    int expression = 0;
    QString skip;
    QString name;
    int parentAsRead = 0; // the Parent child, else the default owner
    int parent = 0; // parentAsRead through the parent rule
    int variable = 0;
    int id = 0;
    QString externalType;
    QString dotNetType;
    bool dotNetReference = false;
};

// Collects the children in whatever order they stand; of two children with the same name the later
// one wins. Fields whose child is absent keep the defaults of ArgumentValues, except the owner,
// which starts from the default owner.
ArgumentValues readArgument(const pugi::xml_node &aArgument)
{
    ArgumentValues values;
    values.parentAsRead = DefaultParentOwner();
    for (pugi::xml_node child : aArgument.children()) {
        // Comments and text between the elements are nodes too in pugixml and are skipped here.
        if (child.type() != pugi::node_element)
            continue;
        if (NameIs(child, "Var"))
            values.var = propertyValue(child);
        else if (NameIs(child, "Expression"))
            values.expression = propertyNumber(child);
        else if (NameIs(child, "Skip"))
            values.skip = propertyValue(child);
        else if (NameIs(child, "Name"))
            values.name = propertyValue(child);
        else if (NameIs(child, "Parent"))
            values.parentAsRead = propertyNumber(child);
        else if (NameIs(child, "Variable"))
            values.variable = propertyNumber(child);
        else if (NameIs(child, "id"))
            values.id = propertyNumber(child);
        else if (NameIs(child, "ENUMNAME"))
            values.externalType = propertyValue(child);
        else if (NameIs(child, "DotNetType"))
            values.dotNetType = propertyValue(child);
        else if (NameIs(child, "VT_Type"))
            values.dotNetReference = !propertyValue(child).isEmpty();
    }
    // Applied after the loop, so that the rule runs once on the final owner, whether it was read
    // or defaulted. The unconverted value stays beside it because the return value of an invoke
    // needs the owner as written.
    values.parent = ApplyParentRule(values.parentAsRead);
    return values;
}

// The FlowISN of an argument: its position where arguments are numbered in order, else its
// "id".
int argumentFlowISN(int aPosition, const ArgumentValues &aValues)
{
    // For example, the third argument with id 7 gets 3 where arguments are numbered in order and 7
    // otherwise.
    return ArgumentsNumberedInOrder() ? aPosition : aValues.id;
}

// The Wait of a raised event: the character codes of "N" and "Y" as those letters, any
// other non-zero number as its absolute value, anything else empty.
QString raiseEventWait(const QString &aValue)
{
    if (aValue == QLatin1String("78"))
        return QStringLiteral("N");
    if (aValue == QLatin1String("89"))
        return QStringLiteral("Y");
    // Widened to 64 bits before the absolute value is taken, since the smallest 32-bit integer has
    // no positive counterpart in 32 bits. So "-5" becomes "5", and "0" becomes an empty text.
    const qint64 magnitude = std::llabs(qint64(TextToIntOrZero(aValue)));
    return magnitude > 0 ? QString::number(magnitude) : QString();
}

// Fills the event columns of a raise event row from its Event element. The raisedEventAsWritten
// rule decides where the reference goes: with it, object and owner land in the v10 columns as they
// are written; without it, they land in User_Event and User_Event_Definition_Task, the owner
// through the parent rule.
void readRaisedEvent(TOperation_Raise_Event &aRow, const pugi::xml_node &aEvent)
{
    const bool asWritten = loadingWorkspace().load.rules.raisedEventAsWritten;
    int definitionTask = DefaultParentOwner();
    for (pugi::xml_node child : aEvent.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (NameIs(child, "EventType"))
            aRow.Event_Type = XMLPropertyFirstChar(child);
        else if (NameIs(child, "InternalEventID"))
            aRow.Event_Action = propertyNumber(child);
        else if (NameIs(child, "KeyCombinationID"))
            aRow.Key_Action = propertyNumber(child);
        else if (NameIs(child, "Exp"))
            aRow.Event_Expression = propertyNumber(child);
        else if (NameIs(child, "PublicObject")) {
            (asWritten ? aRow.Event_v10_ID : aRow.User_Event) = AttrInt(child, "obj");
            // The component is kept twice, once resolved to a loaded component and once as the
            // number from the XML, passed through NonNegative.
            const int component = AttrInt(child, "comp");
            aRow.Magic_Component_ID = ResolveLoadedComponentID(component, 1);
            aRow.Magic_Component_v10_ID = TPropertyClass::NonNegative(component);
        } else if (NameIs(child, "Parent")) {
            // Without the as-written rule the value just waits here until the loop is done. With
            // it, the column is set at once, so an event that has no Parent child leaves
            // EventParent_v10_ID untouched.
            definitionTask = propertyNumber(child);
            if (asWritten)
                aRow.EventParent_v10_ID = definitionTask;
        }
    }
    if (!asWritten)
        aRow.User_Event_Definition_Task = ApplyParentRule(definitionTask);
}

// Tells for which invoke kinds the first Argument element describes the return value and not an
// argument; ReadInvokeArgumentsXML relies on it.
bool isReturnValueInvokeKind(QChar aKind)
{
    return aKind == u'.' || aKind == u'C' || aKind == u'L' || aKind == u'W';
}

} // namespace

// Looks at the element alone and touches no loading state, so it can be asked before any row is
// taken. The whole value is compared, so a longer text that merely begins with one of these
// letters does not match.
bool InvokeIsACall(const pugi::xml_node &aInvoke)
{
    const QString kind = AttrText(aInvoke.child("OperationType"), "val");
    return kind == QLatin1String("E") || kind == QLatin1String("B") || kind == QLatin1String("R");
}

// Reads one call line into the next call row. The row is filled in place while its arguments are
// read, which works because they are appended to a separate list under a separate counter.
void ReadCallOperationXML(const pugi::xml_node &aCall)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    TOperation_Call_Task &row = rowAt(state.current.Operations_Call_Task, n.Operations_Call_Task);
    fillCommon(row, aCall);
    row.v10_Remote_RetCode_ID = AttrInt(aCall, "FieldID1");
    row.v10_Remote_Reason_Code_Id = AttrInt(aCall, "FieldID2");
    row.v10_Remote_Message_ID = AttrInt(aCall, "FieldID3");
    // The remote parents are kept as written, without the parent rule.
    const int owner = GetCurrentOwnerISN();
    // Falls back to the current owner for an empty attribute. This differs from
    // ownerFromAttribute, which sends both the written and the default owner through the parent
    // rule.
    const auto remoteParent = [&](const char *aName) {
        const QString text = AttrText(aCall, aName);
        return text.isEmpty() ? owner : TextToIntOrZero(text);
    };
    row.v10_Remote_RetCode_ParentID = remoteParent("REMOTE_RETCODE_PARENT");
    row.v10_Remote_Reason_Code_ParentID = remoteParent("REMOTE_REASON_PARENT");
    row.v10_Remote_Message_ParentID = remoteParent("REMOTE_MSGID_PARENT");
    // Cleared before the children are read, so that the mode and target of an earlier call cannot
    // linger when this one has no Arguments element.
    state.reading.program.CurrentCallContext = TCallContext {};

    // Holds the owner of the return value until the loop ends. The conversion is put off so that
    // the current owner, used when there is no RETDVAL_PARENT child, passes through the parent
    // rule as well.
    int returnParent = owner;
    // Takes the children that no branch below recognises, so a new branch also removes that
    // element from the row's properties.
    OperationPropertyList properties { otCallTask, row.Properties };
    for (pugi::xml_node child : aCall.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (NameIs(child, "OperationType"))
            row.Mode = XMLPropertyFirstChar(child);
        else if (NameIs(child, "TaskID")) {
            // The object number is stored in two columns, both with the value as written. The
            // Arguments branch below also reads it from the row to find the call's target.
            row.Call_Object = AttrInt(child, "obj");
            row.CallObject_v10ID = row.Call_Object;
            const int component = AttrInt(child, "comp");
            row.Magic_Component_ID = ResolveLoadedComponentID(component, 0);
            row.Magic_Component_v10_ID = TPropertyClass::NonNegative(component);
        } else if (NameIs(child, "Form"))
            row.Display = propertyNumber(child);
        else if (NameIs(child, "Lock"))
            row.Lock = propertyValue(child);
        else if (NameIs(child, "Wait"))
            row.Wait = XMLPropertyFirstChar(child);
        else if (NameIs(child, "SyncData"))
            row.Sync_Upade = propertyValue(child);
        else if (NameIs(child, "DestSubformName"))
            row.Destination = propertyValue(child);
        else if (NameIs(child, "RETDVAL_PARENT"))
            returnParent = propertyNumber(child);
        else if (NameIs(child, "ReturnValue"))
            row.v10_ReturnVariableID = propertyNumber(child);
        else if (NameIs(child, "RETDVAL"))
            row.Return = propertyValue(child);
        else if (NameIs(child, "Condition"))
            row.Flow_CND = ParseYNOrNumber(propertyValue(child));
        else if (NameIs(child, "Service"))
            row.Remote_Service = propertyValue(child);
        else if (NameIs(child, "Operation"))
            row.Remote_Program = propertyValue(child);
        else if (NameIs(child, "Disabled"))
            row.Disabled = disabledOf(child);
        else if (NameIs(child, "RetRefVar"))
            row.ReturnedContext_v10_ID = propertyNumber(child);
        else if (NameIs(child, "RetRefParent"))
            row.ReturnedContext_v10_ParentID = ApplyParentRule(propertyNumber(child));
        else if (NameIs(child, "REMOTE_FILE"))
            row.Remote_File = propertyValue(child);
        else if (NameIs(child, "REMOTE_PRIORITY"))
            row.Remote_Priority = propertyNumber(child);
        else if (NameIs(child, "CabinetName"))
            row.CabinetName_exp = propertyNumber(child);
        else if (NameIs(child, "ProgramName"))
            row.ProgramName_exp = propertyNumber(child);
        else if (NameIs(child, "Arguments")) {
            // The arguments carry the call's mode and, by it, the called program or task.
            TCallContext &call = state.reading.program.CurrentCallContext;
            // Mode and Call_Object are read from the row as it stands now, so OperationType and
            // TaskID have to come before Arguments in the XML. With mode P and object 12 the
            // context gets program 12 and task 0, with mode T program 0 and task 12, and with
            // another mode both are 0.
            call.Mode = QString(row.Mode);
            call.CalledProgram = row.Mode == u'P' ? row.Call_Object : 0;
            call.CalledTask = row.Mode == u'T' ? row.Call_Object : 0;
            ReadCallArgumentsXML(child);
            row.HasArguments = true;
        } else if (NameIs(child, "IsRoute"))
            row.IsRoute = propertyValue(child);
        else if (NameIs(child, "RoutePath"))
            row.RoutePath = propertyValue(child);
        else
            properties.add(child);
    }
    // Done once after the loop, on either the RETDVAL_PARENT value or the current owner.
    row.v10_ReturnParentID = ApplyParentRule(returnParent);
    // Advanced last: until here the counter is the index of the row being filled, and the next
    // call line takes the following one.
    ++n.Operations_Call_Task;
}

// Appends a row for each Argument child of a call. Mode, program and task are repeated on every
// argument row and come from CurrentCallContext, which ReadCallOperationXML must have filled just
// before.
void ReadCallArgumentsXML(const pugi::xml_node &aArguments)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    const ProgramReadingState &r = state.reading.program;
    const TCallContext &call = r.CurrentCallContext;
    const QChar mode = FirstCharOrBlank(call.Mode);
    // Positions start again at 1 for each call, while the row counter runs on through the whole
    // list. Two calls with two arguments each give Arg_ID 1, 2, 1, 2 in four consecutive rows.
    int position = 1;
    for (pugi::xml_node argument : aArguments.children("Argument")) {
        const ArgumentValues values = readArgument(argument);
        TOperation_Call_Task_Argument &row
            = rowAt(state.current.Operations_Call_Task_Arguments, n.Operations_Call_Task_Arguments);
        fillArgumentContext(row);
        row.Break_Level = r.CurrentLogicUnitKind;
        row.Arg_ID = position;
        row.Arg_Var = values.var;
        row.Expression = values.expression;
        row.Skip = values.skip;
        row.Arg_Name = values.name;
        row.Mode = mode;
        row.Program_No = call.CalledProgram;
        row.Task_No = call.CalledTask;
        row.v10_ParentID = values.parent;
        row.v10_VariableID = values.variable;
        // Chosen per argument by the numbering rule, so FlowISN equals Arg_ID where arguments are
        // numbered in order and otherwise is the element's own id.
        row.FlowISN = argumentFlowISN(position, values);
        // Points at the Argument element itself, whereas the row of the line keeps the parent of
        // its operation element.
        row.XMLNode = argument;
        ++n.Operations_Call_Task_Arguments;
        ++position;
    }
}

// Reads one raise event line into the next raise event row. The Event child is handled by
// readRaisedEvent and the arguments go to their own list; the counter moves on when the row is
// complete.
void ReadRaiseEventOperationXML(const pugi::xml_node &aRaiseEvent)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    TOperation_Raise_Event &row
        = rowAt(state.current.Operations_Raise_Event, n.Operations_Raise_Event);
    fillCommon(row, aRaiseEvent);
    // Set before the children are read, so that a line without an Event element still has an
    // owner. An Event element overwrites it in readRaisedEvent. Under the as-written rule this
    // column is not filled by either.
    if (!state.load.rules.raisedEventAsWritten)
        row.User_Event_Definition_Task = defaultOwner();

    OperationPropertyList properties { otRaiseEvent, row.Properties };
    for (pugi::xml_node child : aRaiseEvent.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (NameIs(child, "Event"))
            readRaisedEvent(row, child);
        else if (NameIs(child, "Wait"))
            row.Wait = raiseEventWait(propertyValue(child));
        else if (NameIs(child, "Condition"))
            row.Flow_CND = ParseYNOrNumber(propertyValue(child));
        else if (NameIs(child, "DestinationContext"))
            row.Destination_Context = firstAttributeNumber(child);
        else if (NameIs(child, "Disabled"))
            row.Disabled = disabledOf(child);
        else if (NameIs(child, "Arguments")) {
            // HasArguments below records that the element is there, even when it holds no Argument
            // child and so adds no row.
            ReadRaiseEventArgumentsXML(child);
            row.HasArguments = true;
        } else
            properties.add(child);
    }
    ++n.Operations_Raise_Event;
}

// Appends a row for each Argument child of a raise event. It works like the reader of call
// arguments but needs no call context, as these rows name no mode or target.
void ReadRaiseEventArgumentsXML(const pugi::xml_node &aArguments)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    const QString &unitKind = state.reading.program.CurrentLogicUnitKind;
    int position = 1;
    for (pugi::xml_node argument : aArguments.children("Argument")) {
        const ArgumentValues values = readArgument(argument);
        TOperation_Raise_Event_Argument &row
            = rowAt(state.current.Operations_Raise_Event_Args, n.Operations_Raise_Event_Args);
        fillArgumentContext(row);
        row.Break_Level = unitKind;
        row.Arg_ID = position;
        row.Arg_Var = values.var;
        row.Expression = values.expression;
        // Just the first character of Skip is kept here, while call arguments store the whole
        // text.
        row.Skip = FirstCharOrBlank(values.skip);
        row.v10_ParentID = values.parent;
        row.v10_VariableID = values.variable;
        row.FlowISN = argumentFlowISN(position, values);
        row.XMLNode = argument;
        ++n.Operations_Raise_Event_Args;
        ++position;
    }
}

// Reads one invoke line into the next invoke row. Several elements feed the same column, such as
// Service and ServiceName_LT, so the order of the children decides which value stays when both are
// present.
void ReadInvokeOperationXML(const pugi::xml_node &aInvoke)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    TOperation_Invoke &row = rowAt(state.current.Operations_Invoke, n.Operations_Invoke);
    fillCommon(row, aInvoke);

    // Attributes first; a child that fills the same field later wins.
    const int owner = defaultOwner();
    row.Object_AA = AttrText(aInvoke, "Object");
    row.Fault = AttrText(aInvoke, "MSGID");
    row.ReturnCode = AttrText(aInvoke, "REMOTE_RETCODE");
    row.v10_FaultParentID = ownerFromAttribute(aInvoke, "REMOTE_MSGID_PARENT");
    row.v10_FaultVariableID = AttrInt(aInvoke, "FieldID3");
    row.v10_ReturnCodeParentID = ownerFromAttribute(aInvoke, "REMOTE_RETCODE_PARENT");
    row.v10_ReturnCodeVariableID = AttrInt(aInvoke, "FieldID1");
    row.v10_ObjectParentID = ownerFromAttribute(aInvoke, "REMOTE_REASON_PARENT");
    row.v10_ObjectVariableID = AttrInt(aInvoke, "FieldID2");
    row.v10_HeadersVariableID = AttrInt(aInvoke, "HeadersVariable");
    row.v10_HeadersParentID = ownerFromAttribute(aInvoke, "HeadersVariableParent");
    // Result and return value have no owner attribute, so they start with the default owner, which
    // has already been through the parent rule; children may replace it.
    row.v10_ResultParentID = owner;
    row.v10_ReturnValueParentID = owner;

    // Switches part of the vocabulary. When set, OperationName_LT, WSDL_URL and ReturnValue fill
    // columns; when not set, Modifier and Direction do. An element that belongs to the other
    // setting falls through to the property list.
    const bool webService = state.load.rules.invokeWebServiceElements;
    OperationPropertyList properties { otInvoke, row.Properties };
    for (pugi::xml_node child : aInvoke.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (NameIs(child, "OperationType"))
            row.OperationType = XMLPropertyFirstChar(child);
        else if (NameIs(child, "Command"))
            row.Command_expr = propertyNumber(child);
        else if (NameIs(child, "TaskID"))
            row.TaskID_Obj = AttrInt(child, "obj");
        else if (NameIs(child, "Lock"))
            row.Lock = XMLPropertyFirstChar(child);
        else if (NameIs(child, "Wait"))
            row.Wait = XMLPropertyFirstChar(child);
        else if (NameIs(child, "SyncData"))
            row.Sync_Data = XMLPropertyFirstChar(child);
        else if (NameIs(child, "Convention"))
            row.Convention = XMLPropertyFirstChar(child);
        else if (NameIs(child, "Option"))
            row.Option = XMLPropertyFirstChar(child);
        else if (NameIs(child, "Form"))
            row.Form = propertyNumber(child);
        else if (NameIs(child, "Service") || NameIs(child, "ServiceName_LT"))
            row.Remote_Service = propertyValue(child);
        else if (NameIs(child, "Operation") || (webService && NameIs(child, "OperationName_LT")))
            row.Remote_Program = propertyValue(child);
        else if (webService && NameIs(child, "WSDL_URL"))
            row.WSDL_URL = propertyValue(child);
        else if (webService && NameIs(child, "ReturnValue"))
            row.v10_ReturnValueVariableID = propertyNumber(child);
        else if (NameIs(child, "PropertyName") || NameIs(child, "MethodName"))
            row.PropertyName = propertyValue(child);
        else if (NameIs(child, "CabinetName"))
            row.CabinetName_exp = AttrInt(child, "Exp");
        else if (NameIs(child, "ProgramName"))
            row.ProgramName_exp = AttrInt(child, "Exp");
        else if (NameIs(child, "Condition"))
            row.Flow_CND = ParseYNOrNumber(propertyValue(child));
        else if (!webService && NameIs(child, "Modifier"))
            row.Flow_MOD = propertyValue(child);
        else if (!webService && NameIs(child, "Direction"))
            row.Flow_DIR = propertyValue(child);
        else if (NameIs(child, "TXT"))
            row.TXT = propertyValue(child);
        else if (NameIs(child, "Parent") || NameIs(child, "StatusParent_LT"))
            row.v10_ResultParentID = ApplyParentRule(propertyNumber(child));
        else if (NameIs(child, "FieldID") || NameIs(child, "StatusCode_LT"))
            row.v10_ResultVariableID = propertyNumber(child);
        else if (NameIs(child, "FaultCodeParent_LT"))
            row.v10_FaultParentID = ApplyParentRule(propertyNumber(child));
        else if (NameIs(child, "FaultCode_LT"))
            row.v10_FaultVariableID = propertyNumber(child);
        else if (NameIs(child, "RETDVAL_PARENT") || NameIs(child, "ReturnCodeParent_LT"))
            row.v10_ReturnValueParentID = ApplyParentRule(propertyNumber(child));
        else if (NameIs(child, "ReturnCode_LT"))
            row.v10_ReturnValueVariableID = propertyNumber(child);
        else if (NameIs(child, "Disabled"))
            row.Disabled = disabledOf(child);
        else if (NameIs(child, "SnippetCode"))
            // Kept whole: the comparison of .NET invokes reads the whole code, so two
            // snippets that differ only after a fixed length must not compare equal.
            row.SnippetCode = propertyValue(child);
        else if (NameIs(child, "SnippetLanguage"))
            row.SnippetLanguage = XMLPropertyFirstChar(child);
        else if (NameIs(child, "CompileForMobile"))
            row.CompileForMobile = XMLPropertyFirstChar(child);
        else if (NameIs(child, "SoapAction_LT"))
            row.SoapAction = propertyValue(child);
        else if (NameIs(child, "OperationDirty"))
            row.OperationDirty = propertyValue(child);
        else if (NameIs(child, "FunctionName"))
            row.FunctionName = propertyValue(child);
        else if (NameIs(child, "Arguments")) {
            // The row itself is handed over because the first argument may be the return value and
            // is then written into it. OperationType must already have been read for that to be
            // recognised, and a return value child that follows Arguments overwrites what was set
            // there.
            ReadInvokeArgumentsXML(child, row);
            row.HasArguments = true;
        } else
            properties.add(child);
    }
    ++n.Operations_Invoke;
}

// Appends the arguments of an invoke. For the kinds that isReturnValueInvokeKind names, the first
// Argument element goes into the invoke row instead of getting a row of its own.
void ReadInvokeArgumentsXML(const pugi::xml_node &aArguments, TOperation_Invoke &aInvoke)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    // Converted once before the loop, since all arguments of the line stand in the same logic
    // unit.
    const quint8 breakLevel = quint8(GetBreakLevelID(state.reading.program.CurrentLogicUnitKind));
    bool returnValuePending = isReturnValueInvokeKind(aInvoke.OperationType);
    int position = 1;
    for (pugi::xml_node argument : aArguments.children("Argument")) {
        const ArgumentValues values = readArgument(argument);
        // Taken for the first Argument at most. Leaving by continue advances neither the position
        // nor the counter, so three Argument elements of an invoke of kind C give a return value
        // and two rows with Arg_ID 1 and 2.
        if (returnValuePending) {
            returnValuePending = false;
            // The return value's owner is kept as the argument names it, without the rule.
            aInvoke.v10_ReturnValueParentID = values.parentAsRead;
            aInvoke.v10_ReturnValueVariableID = values.variable;
            aInvoke.ReturnValueDotNetType = values.dotNetType;
            continue;
        }
        TOperation_Invoke_Argument &row
            = rowAt(state.current.Operations_Invoke_Arguments, n.Operations_Invoke_Arguments);
        fillArgumentContext(row);
        row.Break_Level = breakLevel;
        row.Arg_ID = position;
        row.Expression = values.expression;
        row.Arg_Name = values.name;
        row.v10_ParentID = values.parent;
        row.v10_VariableID = values.variable;
        row.Arg_ExternalType = values.externalType;
        row.DotNetType = values.dotNetType;
        // True when the argument has a VT_Type child with a non-empty value; what the value says
        // is not looked at.
        row.DotNetReference = values.dotNetReference;
        row.FlowISN = argumentFlowISN(position, values);
        row.XMLNode = argument;
        ++n.Operations_Invoke_Arguments;
        ++position;
    }
}

// Reads a form line into an output row for kind O or an input row for kind I. The two kinds
// convert owners differently, so those columns are written separately and the rest through one
// shared visitor.
void ReadFormIOOperationXML(const pugi::xml_node &aFormIO)
{
    const QString kind
        = QString::fromUtf8(aFormIO.child("OperationType").first_attribute().value());
    const bool output = kind == QLatin1String("O");
    // Leaves before any row is taken or counter moved, so a line of another kind, or one without
    // an OperationType element, leaves no trace in the store.
    if (!output && kind != QLatin1String("I"))
        return;

    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    const bool formIDs = foundation::SourceVersionFlags().SourceIsV1310OrLater;
    // Exactly one of the two pointers is set below, and the branches that concern a single kind
    // test it instead of the kind.
    TOperation_Output_Form *outputRow = nullptr;
    TOperation_Input_Form *inputRow = nullptr;
    if (output)
        outputRow = &rowAt(state.current.Operations_Output_Form, n.Operations_Output_Form);
    else
        inputRow = &rowAt(state.current.Operations_Input_Form, n.Operations_Input_Form);

    // The fields both kinds share are written through this one visitor.
    const auto write = [&](auto &&aFill) {
        if (outputRow)
            aFill(*outputRow);
        else
            aFill(*inputRow);
    };
    write([&](auto &row) { fillCommon(row, aFormIO); });

    // Declared outside the loop over the children, so it stays set for the rest of the line once
    // an owner has been met.
    bool formParentSeen = false;
    for (pugi::xml_node child : aFormIO.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (NameIs(child, "FormEntryInfo")) {
            for (pugi::xml_node entry : child.children()) {
                if (NameIs(entry, "FormEntryParent")) {
                    formParentSeen = true;
                    // An output row stores the owner through ResolveDefinitionTaskRef, an input
                    // row stores the number as it is read.
                    const int parent = firstAttributeNumber(entry);
                    if (outputRow)
                        outputRow->Form_Definition_Task = ResolveDefinitionTaskRef(parent);
                    else
                        inputRow->Form_Definition_Task = parent;
                } else if (NameIs(entry, "FormEntryIndex")) {
                    // FormEntryParent has to stand before FormEntryIndex to count here. In a
                    // source that does not number forms by id, index 4 after an owner goes to
                    // v10_ID, while index 4 without one goes to Form.
                    const int index = firstAttributeNumber(entry);
                    // A form named with its owner, or any form of a source that numbers
                    // forms by id, is an id; otherwise a position.
                    write([&](auto &row) {
                        if (formParentSeen || formIDs)
                            row.v10_ID = index;
                        else
                            row.Form = index;
                    });
                }
            }
        } else if (NameIs(child, "IODeviceInfo")) {
            for (pugi::xml_node device : child.children()) {
                if (NameIs(device, "IoDeviceParent")) {
                    // The other way round from the form's owner: here the output row keeps the
                    // number as read and the input row sends it through the parent rule.
                    const int parent = firstAttributeNumber(device);
                    if (outputRow)
                        outputRow->IO_File_Definition_Task = parent;
                    else
                        inputRow->IO_File_Definition_Task = ApplyParentRule(parent);
                } else if (NameIs(device, "IoDeviceIndex")) {
                    const int index = firstAttributeNumber(device);
                    write([&](auto &row) { row.IO_File = index; });
                }
            }
        } else if (NameIs(child, "Condition")) {
            // Parsed outside the visitor, which then just copies the number into whichever row is
            // being filled.
            const int condition = ParseYNOrNumber(propertyValue(child));
            write([&](auto &row) { row.Flow_CND = condition; });
        } else if (NameIs(child, "Disabled")) {
            // Output lines keep their Disabled too: the comparison tells a disabled output
            // line from an enabled one by it.
            const quint8 disabled = disabledOf(child);
            write([&](auto &row) { row.Disabled = disabled; });
        } else if (outputRow && NameIs(child, "Page")) {
            outputRow->Page = XMLPropertyFirstChar(child);
        } else if (inputRow && NameIs(child, "Delimiter")) {
            inputRow->Delimiter = XMLPropertyFirstChar(child);
        } else if (inputRow && NameIs(child, "DelimiterChar")) {
            inputRow->Character = propertyValue(child);
        }
    }
    // The counter that moves must be that of the list the row was taken from; otherwise the next
    // line of this kind would be written over this row.
    if (output)
        ++n.Operations_Output_Form;
    else
        ++n.Operations_Input_Form;
}

} // namespace model
