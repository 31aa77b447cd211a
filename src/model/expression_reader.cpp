/*
 * Fills the current load data with a task's expressions, range fields, variable ranges and user
 * events, and looks up tasks and events already loaded. The readers share the fill counters, which
 * tell where the next row goes and which program and task own it, and the reading state, which
 * holds the running numbers. ReadUserEventXML settles an event's task and number before it calls
 * ReadEventParameterXML, which copies them from the event row; the event counter therefore moves
 * on last.
 */
#include "model/expression_reader.h"

#include "foundation/text_helpers.h"
#include "model/capacities.h"
#include "model/index_accessors.h"
#include "model/loading/workspace.h"
#include "model/task_context.h"
#include "model/xml_read.h"

#include <algorithm>
#include <cstring>

namespace model {

namespace {

// Steps over text and other nodes that are not elements, so that they cannot hide a Task standing
// before an event. The result is an empty node, which tests false, when no element precedes.
pugi::xml_node previousElementSibling(const pugi::xml_node &aNode)
{
    for (pugi::xml_node node = aNode.previous_sibling(); node; node = node.previous_sibling()) {
        if (node.type() == pugi::node_element)
            return node;
    }
    return {};
}

void readEventTrigger(TEvent &aRow, const pugi::xml_node &aTrigger)
{
    for (pugi::xml_node child : aTrigger.children()) {
        if (NameIs(child, "EventType"))
            aRow.Trigger_Type = GetXMLPropertyValue(child, false);
        else if (NameIs(child, "KeyCombinationID"))
            aRow.Trigger_Key = propertyNumber(child);
        else if (NameIs(child, "InternalEventID"))
            aRow.Trigger_Action = propertyNumber(child);
        else if (NameIs(child, "Time"))
            aRow.Trigger_Time = propertyNumber(child);
        else if (NameIs(child, "Exp"))
            aRow.Trigger_Expression = propertyNumber(child);
    }
}

} // namespace

void ReadExpressionsXML(const pugi::xml_node &aExpressions)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    ProgramReadingState &r = state.reading.program;
    for (pugi::xml_node expression : aExpressions.children("Expression")) {
        // Raised before use and not reset here: numbering from 1 in each task needs the state to
        // stand at 0 when the task's first expression is read.
        ++r.expressionNumber;
        TExpression &row = rowAt(state.current.Expressions, n.Expressions);
        row.Program_ID = n.CurrentProgramID;
        row.Task_ID = n.CurrentTaskID;
        row.Exp_ID = r.expressionNumber;
        row.FlowISN = AttrInt(expression, "id");
        row.XMLNode = expression;
        for (pugi::xml_node syntax : expression.children("ExpSyntax"))
            row.Expression = GetXMLPropertyValue(syntax, false);
        ++n.Expressions;
    }
}

void ReadSourceTableRangeFieldXML(const pugi::xml_node &aRangeField)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    TSource_Table_Range_Fields &row
        = rowAt(state.current.Source_Table_Range_Fields, n.Source_Table_Range_Fields);
    row.Program_ID = n.CurrentProgramID;
    row.Task_ID = n.CurrentTaskID;
    // Stored first and raised afterwards, unlike the expression number, so the first row takes the
    // value the state held on entry.
    row.Range_Field_Seq_No = state.reading.program.rangeFieldNumber++;
    row.Field_ISN = AttrInt(aRangeField.child("_Column"), "obj");
    row.Min_Expression = propertyNumber(aRangeField.child("MIN"));
    row.Max_Expression = propertyNumber(aRangeField.child("MAX"));
    ++n.Source_Table_Range_Fields;
}

void ReadVarRangeInfoXML(const pugi::xml_node &aVarRange)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    TRange_Field &row = rowAt(state.current.Range_Fields, n.Range_Fields);
    row.Program_ID = n.CurrentProgramID;
    row.Task_ID = n.CurrentTaskID;
    row.Segment_ID = state.reading.program.varRangeNumber++;
    row.Variable_ID = AttrInt(aVarRange, "VarRangeVeeIsn");
    row.Mode = AttrText(aVarRange, "Mode");
    ++n.Range_Fields;
}

void ReadUserEventXML(const pugi::xml_node &aEvent)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    ProgramReadingState &r = state.reading.program;
    ++r.eventNumber;
    // Parameters are numbered from 1 within each event; without this reset they would go on from
    // the previous event's last number.
    r.eventParameterNumber = 1;

    TEvent &row = rowAt(state.current.Events, n.Events);
    row.Program_ID = n.CurrentProgramID;
    row.Task_ID = n.CurrentTaskID;
    row.Event_ID = r.eventNumber;
    row.Description = AttrText(aEvent, "DESC");
    row.Force_Exit = AttrText(aEvent, "FORCE_EXIT");
    row.Public_Name = AttrText(aEvent, "Public");
    row.Expose = AttrText(aEvent, "EXPOSE") == QLatin1String("1");
    row.Comment = AttrText(aEvent, "Comment");
    row.v10_ID = AttrInt(aEvent, "id");
    row.FlowISN = row.v10_ID;
    row.XMLNode = aEvent;

    // After its task's subtasks the counters are those of the last subtask read: the event
    // belongs to the task whose element holds it and comes after that task's events.
    const pugi::xml_node previous = previousElementSibling(aEvent);
    if (previous && NameIs(previous, "Task")) {
        // The parent element is matched against the loaded task rows. A parent without a task row
        // gives 0, the number that stands for the program itself.
        row.Task_ID = FindLoadedTaskIDByNode(aEvent.parent());
        // Task_ID must be set before this count, which includes the row being written: with two
        // earlier events of that task the new one gets number 3.
        row.Event_ID = CountLoadedEvents(n.CurrentProgramID, row.Task_ID);
        r.EventsAddedFlag = true;
    }

    for (pugi::xml_node child : aEvent.children()) {
        if (NameIs(child, "Event")) {
            readEventTrigger(row, child);
        } else if (NameIs(child, "EVENT_PARAMETER")) {
            ReadEventParameterXML(child);
            ++row.ParametersNo;
        }
    }
    ++n.Events;
}

void ReadEventParameterXML(const pugi::xml_node &aParameter)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    ProgramReadingState &r = state.reading.program;
    // The parameter belongs to the event being written: its final task and number, so that
    // the parameters are found by the event's program, task and event number.
    const TEvent &event = rowAt(state.current.Events, n.Events);
    TEventArgument &row = rowAt(state.current.EventArguments, n.EventArguments);
    row.Program_ID = event.Program_ID;
    row.Task_ID = event.Task_ID;
    row.Event_ID = event.Event_ID;
    row.ParamID = r.eventParameterNumber++;
    row.Name = AttrText(aParameter, "NAME");
    // A missing child at either level gives an empty node, and the test below then leaves the
    // model fields alone.
    const pugi::xml_node model = aParameter.first_child().first_child();
    if (model && NameIs(model, "PublicObject")) {
        row.ModelID = AttrInt(model, "obj");
        row.Magic_Component_ID = foundation::TPropertyClass::NonNegative(AttrInt(model, "comp"));
    }
    row.Attribute = AttrText(aParameter, "ATTR");
    row.Picture = AttrText(aParameter, "PICT_U");
    row.Comment = AttrText(aParameter, "Comment");
    row.id = AttrInt(aParameter, "id");
    row.XMLNode = aParameter;
    ++n.EventArguments;
}

int FindLoadedTaskIDByNode(const pugi::xml_node &aTask)
{
    const LoadingWorkspace &state = loadingWorkspace();
    const std::vector<TTask> &tasks = state.current.Tasks;
    // Rows past CurrentTaskRow may be left from an earlier load and must not match. The size is
    // made an int before 1 is taken off, so an empty list gives -1 and the loop does not run.
    const int last = std::min(state.counters.programs.CurrentTaskRow, int(tasks.size()) - 1);
    for (int row = 0; row <= last; ++row) {
        if (tasks[std::size_t(row)].XMLNode == aTask)
            return tasks[std::size_t(row)].Task_ID;
    }
    return 0;
}

int CountLoadedEvents(int aProgram, int aTask)
{
    const LoadingWorkspace &state = loadingWorkspace();
    const std::vector<TEvent> &events = state.current.Events;
    // The counter still points at the event being written, so the inclusive bound counts that
    // event too. ReadUserEventXML relies on this for its numbering.
    const int last = std::min(state.counters.programs.Events, int(events.size()) - 1);
    int count = 0;
    for (int row = 0; row <= last; ++row) {
        const TEvent &event = events[std::size_t(row)];
        count += event.Program_ID == aProgram && event.Task_ID == aTask;
    }
    return count;
}

} // namespace model
