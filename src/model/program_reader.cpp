#include "model/program_reader.h"
#include "model/loading/workspace.h"

#include "foundation/text_helpers.h"
#include "foundation/version_rules.h"
#include "model/capacities.h"
#include "model/dataview_reader.h"
#include "model/direct_sql_reader.h"
#include "model/expression_reader.h"
#include "model/form_reader.h"
#include "model/index_accessors.h"
#include "model/interned_texts.h"
#include "model/loaded_lookups.h"
#include "model/logic_reader.h"
#include "model/task_properties_reader.h"
#include "model/xml_names.h"
#include "model/xml_read.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace model {

namespace {

void ensureLevel(ProgramReadingState &r, int aLevel)
{
    const std::size_t size = std::size_t(aLevel) + 1;
    if (r.TaskLevelStack.size() < size) {
        r.TaskLevelStack.resize(size);
        r.SiblingCounterStack.resize(size);
        r.FormCountStack.resize(size);
        r.IOFileCountStack.resize(size);
        r.VariableCountStack.resize(size);
    }
}

// The program level: one entry on every stack.
void startProgramLevel(ProgramReadingState &r, const TComp_Data &aCurrent)
{
    r.TaskLevelStack.assign(1, 0);
    r.SiblingCounterStack.assign(1, 1);
    r.FormCountStack.assign(1, aCurrent.MAIN_PRG_DSPS);
    r.IOFileCountStack.assign(1, 0);
    r.VariableCountStack.assign(1,
                                TVariableCount { aCurrent.MAIN_PRG_VARS, aCurrent.MAIN_PRG_VARS });
    r.levelTop = 0;
}

// Moves the top of the level stacks to the level of a subtask at depth aDepth.
void enterSubtaskLevel(ProgramReadingState &r, int aDepth)
{
    if (aDepth > r.lastTaskDepth) {
        ++r.levelTop;
        ensureLevel(r, r.levelTop);
        r.SiblingCounterStack[std::size_t(r.levelTop)] = 1;
    } else if (aDepth < r.lastTaskDepth) {
        r.levelTop -= r.lastTaskDepth - aDepth;
    }
    // A subtask always has its parent's level below it, whatever the document's shape.
    r.levelTop = std::max(r.levelTop, 1);
    ensureLevel(r, r.levelTop);
}

void resetTaskNumbering(LoadingWorkspace &aState)
{
    ProgramReadingState &r = aState.reading.program;
    const ProgramFillCounters &n = aState.counters.programs;
    r.expressionNumber = 0;
    r.eventNumber = 0;
    r.eventParameterNumber = 1;
    r.rangeFieldNumber = 1;
    r.varRangeNumber = 1;
    r.variableNumber = 1;
    r.ioFileNumber = 1;
    r.dbNumber = 1;
    r.propertyNumber = 1;
    r.subPropertyNumber = 1;
    r.CurrentLogicUnitID = 0;
    r.CurrentLineNumber = 0;
    r.TaskLineCount = 0;
    r.CurrentHandlerEventID = 0;
    r.formNumber = 0;
    r.controlNumber = 0;
    r.controlPropertyNumber = 0;
    r.MainSourceContext = TMainSourceContext {};
    r.taskSelectCount = 0;
    r.taskParameterCount = 0;
    r.referenceNumber = 0;
    r.OpenBlockStack.clear();
    r.CurrentLinkContext = TLinkContext {};
    r.CurrentCallContext = TCallContext {};
    r.firstSortVariableRow = n.Sort_Variables;
    r.firstVirtualRow = n.Virtuals;
}

// Header children that programs and subtasks store alike; the child's name is looked up once.
template<typename Row>
bool readCommonHeaderChild(Row &aRow, const pugi::xml_node &aChild, XmlName aName)
{
    switch (aName) {
    case XmlName::SQL:
        setOneChar(aRow.SQL, XMLPropertyValueBytes(aChild, false));
        break;
    case XmlName::Comment:
    case XmlName::UnderscoreComment:
        aRow.Comment = AddCommentRecord(propertyValue(aChild));
        break;
    case XmlName::Resident:
        setOneChar(aRow.Resident_Task, XMLPropertyValueBytes(aChild, false));
        break;
    case XmlName::SqlWhereExist:
        setOneChar(aRow.SQL_WHERE_EXIST, XMLPropertyValueBytes(aChild, false));
        break;
    case XmlName::TaskType:
        setOneChar(aRow.Task_Type, XMLPropertyValueBytes(aChild, false));
        break;
    case XmlName::TaskID:
        aRow.TaskID_Property = propertyValue(aChild);
        break;
    case XmlName::LastModified:
        aRow.Update_Date = AttrText(aChild, "date");
        aRow.Update_Time = AttrText(aChild, "time");
        break;
    case XmlName::Interactive:
        if constexpr (std::is_same_v<Row, TProgram>)
            setOneChar(aRow.Interactive, XMLPropertyValueBytes(aChild, false));
        else if (loadingWorkspace().load.rules.programHeaderForWriting)
            setOneChar(aRow.Interactive, XMLPropertyValueBytes(aChild, false));
        else
            return false;
        break;
    case XmlName::RoutePath:
        aRow.RouteName = propertyValue(aChild);
        break;
    case XmlName::RouteParameters:
        aRow.RouteParameters = propertyValue(aChild);
        break;
    case XmlName::ReturnValue:
        // Kept only for the merged file, which writes the return value's attributes back.
        if (!loadingWorkspace().load.rules.programHeaderForWriting)
            return false;
        loadingWorkspace().reading.program.ReturnValueAttributesNode
            = aChild.child("ParametersAttributes");
        break;
    default:
        return false;
    }
    return true;
}

// The first character of "val", else of "valUnicode"; a blank when both are empty.
QChar valOrUnicodeChar(const pugi::xml_node &aNode)
{
    QString value = AttrText(aNode, "val");
    if (value.isEmpty())
        value = AttrText(aNode, "valUnicode");
    QChar result;
    setOneChar(result, value);
    return result;
}

void readParallelExecution(TProgram &aRow, const pugi::xml_node &aNode)
{
    if (aNode.first_child())
        aRow.ParallelExecution = u'Y';
    for (pugi::xml_node child : aNode.children()) {
        if (NameIs(child, "INITIATE_MAIN_PROG"))
            aRow.InitiateMainProgram = valOrUnicodeChar(child);
        else if (NameIs(child, "COPY_GLOBAL_PARAMS"))
            aRow.CopyGlobalParameters = valOrUnicodeChar(child);
        else if (NameIs(child, "SingleInstance"))
            aRow.SingleInstance = valOrUnicodeChar(child);
    }
}

void readProgramHeader(const pugi::xml_node &aHeader)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramReadingState &r = state.reading.program;
    TProgram &row = currentProgramRow();
    row.Program_ID = state.counters.programs.CurrentProgramID;
    row.Name = AttrText(aHeader, "Description");
    row.Main_Program = r.taskMainProgram;
    row.v10_ID = AttrInt(aHeader, "id");
    const bool forWriting = state.load.rules.programHeaderForWriting;
    if (forWriting)
        row.ISN_2 = AttrInt(aHeader, "ISN_2");
    row.IconFileName = r.taskIcon;
    row.AllowEmptyDataview = QStringLiteral("N");
    row.ParallelExecution = row.InitiateMainProgram = u'N';
    row.CopyGlobalParameters = row.SingleInstance = u'N';
    row.Headers_ParentISN = GetCurrentOwnerISN();
    row.Is_Empty_Program = AttrText(aHeader, "ISEMPTY_TSK") == QLatin1String("1");

    for (pugi::xml_node child : aHeader.children()) {
        const XmlName name = NameOf(child);
        if (readCommonHeaderChild(row, child, name))
            continue;
        switch (name) {
        case XmlName::Public:
            row.Public_Name = propertyValue(child);
            break;
        case XmlName::PARALLEL_EXECUTION:
            readParallelExecution(row, child);
            break;
        case XmlName::ExecutionRight:
            row.Right_Execute = AttrInt(child, "obj");
            // The merged file writes the component back as the source has it; a comparison
            // needs the loaded component's number, -1 when it is not among those read.
            row.Right_Execute_Comp_ID = forWriting
                ? foundation::TPropertyClass::NonNegative(AttrInt(child, "comp"))
                : ResolveLoadedComponentID(
                    foundation::TPropertyClass::NonNegative(AttrInt(child, "comp")), 0);
            break;
        case XmlName::External:
            setOneChar(row.External_Call, XMLPropertyValueBytes(child, false));
            break;
        case XmlName::Offline:
            setOneChar(row.Offline, XMLPropertyValueBytes(child, false));
            break;
        case XmlName::Closeopentasks:
            setOneChar(row.CloseOpenTasks, XMLPropertyValueBytes(child, false));
            break;
        case XmlName::RunProjectAs:
            setOneChar(row.RunProjectAs, XMLPropertyValueBytes(child, false));
            break;
        default:
            break;
        }
    }
    r.CurrentTaskTypeText = QString(row.Task_Type);
}

void readSubtaskHeader(const pugi::xml_node &aHeader)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramReadingState &r = state.reading.program;
    const ProgramFillCounters &n = state.counters.programs;
    const std::size_t top = std::size_t(r.levelTop);
    TTask &row = currentTaskRow();
    row.Program_ID = n.CurrentProgramID;
    row.Task_ID = n.CurrentTaskID;
    row.Task_No = r.SiblingCounterStack[top];
    row.Name = AttrText(aHeader, "Description");
    row.v10_ID = AttrInt(aHeader, "ISN_2");
    row.IconFileName = r.taskIcon;
    row.AllowEmptyDataview = QStringLiteral("N");
    row.ParallelExecution = row.InitiateMainProgram = u'N';
    row.CopyGlobalParameters = row.SingleInstance = u'N';
    row.Headers_ParentISN = GetCurrentOwnerISN();
    row.FormCountStart = r.FormCountStack[top - 1];
    row.IOFileCountStart = r.IOFileCountStack[top];
    row.XMLNode = aHeader.parent();

    for (pugi::xml_node child : aHeader.children())
        readCommonHeaderChild(row, child, NameOf(child));

    ++r.SiblingCounterStack[top];
    row.UpTask_ID = r.TaskLevelStack[top - 1];
    r.CurrentTaskTypeText = QString(row.Task_Type);
}

// A numbered task child: DISPLAY, ReturnValueExpression, CHUNK or MAGIC_SQL.
template<typename Row> void readTaskNumberChild(Row &aRow, const pugi::xml_node &aChild)
{
    const int value = propertyNumber(aChild);
    if (NameIs(aChild, "DISPLAY"))
        aRow.Main_display = value;
    else if (NameIs(aChild, "ReturnValueExpression"))
        aRow.Return_Value = value;
    else if (NameIs(aChild, "CHUNK"))
        aRow.ChunkSizeExpression = value;
    else if (NameIs(aChild, "MAGIC_SQL"))
        aRow.SqlWhereExpr = value;
}

template<typename Row> void readPosition(Row &aRow, const pugi::xml_node &aPosition)
{
    aRow.Position_Expr = propertyNumber(aPosition.child("POS_EXP"));
    setOneChar(aRow.Position_Usage, XMLPropertyValueBytes(aPosition.child("USAGE"), false));
}

} // namespace

namespace {

// The form controls of a task and its subtasks, each counted where the form reader reads it
// (Task, TaskForms, FormEntry, Control). A loop with its own stack: a file nested deep must not
// take the call stack with it.
std::size_t countFormControls(const pugi::xml_node &aTask)
{
    std::size_t controls = 0;
    std::vector<pugi::xml_node> tasks { aTask };
    while (!tasks.empty()) {
        const pugi::xml_node task = tasks.back();
        tasks.pop_back();
        for (pugi::xml_node child = task.first_child(); child; child = child.next_sibling()) {
            if (NameIs(child, "Task")) {
                tasks.push_back(child);
            } else if (NameIs(child, "TaskForms")) {
                for (pugi::xml_node entry : child.children("FormEntry"))
                    for (pugi::xml_node control = entry.child("Control"); control;
                         control = control.next_sibling("Control"))
                        ++controls;
            }
        }
    }
    return controls;
}

// A form control's row is large: grown a row at a time, the array moved every row read so far
// at each doubling, a large part of reading a program with many forms. Room for every control of
// the file is set aside at once; across many files it still at least doubles, so that reading a
// project moves each row a bounded number of times.
void reserveFormControls(const pugi::xml_node &aPrograms, int aRowsSoFar)
{
    std::vector<TDisplay_Item> &rows = loadingWorkspace().current.Display_Items;
    std::size_t controls = 0;
    for (pugi::xml_node task : aPrograms.children("Task"))
        controls += countFormControls(task);
    const std::size_t needed = std::size_t(std::max(aRowsSoFar, 0)) + controls + 1;
    if (needed > rows.capacity())
        rows.reserve(std::max(needed, rows.capacity() * 2));
}

} // namespace

void ReadProgramsXML(const pugi::xml_node &aPrograms)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramReadingState &r = state.reading.program;
    ProgramFillCounters &n = state.counters.programs;
    r.EventsAddedFlag = false;
    r.ProgramFirstSelectRow = n.Operations_Select;
    // The Selects may have been replaced since they were last indexed. The index starts at
    // this file's first row, so that a project of many files is not indexed again for each.
    r.selectLookup.clear();
    r.selectLookup.rows = &state.current.Operations_Select;
    r.selectLookup.base = r.selectLookup.indexed = std::size_t(std::max(n.Operations_Select, 0));
    r.sideSelectLookup.clear();
    r.ProgramFirstTaskRow = std::max(n.CurrentTaskRow, 0);
    reserveFormControls(aPrograms, n.Display_Items);

    for (pugi::xml_node child : aPrograms.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (NameIs(child, "Task")) {
            n.CurrentTaskID = -1;
            ReadTaskXML(child);
        }
        ++n.CurrentProgramID;
    }

    if (r.EventsAddedFlag) {
        state.current.Events.resize(std::size_t(std::max(n.Events, 0)));
        SortEvents(state.current.Events);
        r.EventsAddedFlag = false;
    }
}

namespace {

// Reads one task at its nesting depth (ancestors less 3) and, through itself, its subtasks,
// each one level deeper: the depth is handed down rather than counted again from the root
// for every task. The loaders refuse files nested deeper than kMaxSourceNesting, which bounds
// this recursion.
void readTask(const pugi::xml_node &aTask, int aDepth)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramReadingState &r = state.reading.program;
    ProgramFillCounters &n = state.counters.programs;

    resetTaskNumbering(state);
    ++n.CurrentTaskID;

    const int depth = aDepth;
    if (n.CurrentTaskID > 0) {
        enterSubtaskLevel(r, depth);
        const std::size_t top = std::size_t(r.levelTop);
        r.TaskLevelStack[top] = n.CurrentTaskID;
        ++n.CurrentTaskRow;
        r.FormCountStack[top] = r.FormCountStack[top - 1];
        r.IOFileCountStack[top] = r.IOFileCountStack[top - 1];
        const int running = r.VariableCountStack[top - 1].running;
        r.VariableCountStack[top] = TVariableCount { running, running };
    } else {
        startProgramLevel(r, state.current);
        r.TotalVariablesGiven = false;
    }
    r.lastTaskDepth = depth;
    r.taskMainProgram = AttrText(aTask, "MainProgram") == QLatin1String("Y");
    r.taskIcon = AttrText(aTask, "Icon");

    for (pugi::xml_node child : aTask.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (NameIs(child, "Header"))
            ReadTaskHeaderXML(child);
        else if (NameIs(child, "Resource"))
            ReadTaskResourcesXML(child);
        else if (NameIs(child, "Information"))
            ReadTaskInformationXML(child);
        else if (NameIs(child, "SQL_FORM"))
            ReadTaskDirectSQLXML(child);
        else if (NameIs(child, "SQL_WHERE_U"))
            ReadSQLWhereTokensXML(child);
        else if (NameIs(child, "TaskLogic"))
            ReadTaskLogicXML(child);
        else if (NameIs(child, "TaskForms")) {
            ReadTaskFormsXML(child);
        } else if (NameIs(child, "Expressions"))
            ReadExpressionsXML(child);
        else if (NameIs(child, "EVNT"))
            ReadUserEventXML(child);
        else if (NameIs(child, "FLD_RNG"))
            ReadSourceTableRangeFieldXML(child);
        else if (NameIs(child, "VarRangeInfo"))
            ReadVarRangeInfoXML(child);
        else if (NameIs(child, "Task"))
            readTask(child, depth + 1);
        else if (NameIs(child, "RL_POS")) {
            if (n.CurrentTaskID != 0) {
                TTask &row = currentTaskRow();
                readPosition(row, child);
                row.XMLNode = aTask;
            } else {
                readPosition(currentProgramRow(), child);
            }
        } else {
            withCurrentTaskOrProgramRow([&](auto &row) { readTaskNumberChild(row, child); });
        }
        // After a subtask the counters stay at its own last task. The sources write every
        // section before the subtasks; a user event that stands after them finds its owning
        // task from the document.
    }
}

} // namespace

void ReadTaskXML(const pugi::xml_node &aTask)
{
    readTask(aTask, AncestorCount(aTask) - 3);
}

void ReadTaskHeaderXML(const pugi::xml_node &aHeader)
{
    if (loadingWorkspace().counters.programs.CurrentTaskID == 0)
        readProgramHeader(aHeader);
    else
        readSubtaskHeader(aHeader);
}

void SortEvents(std::vector<TEvent> &aEvents)
{
    std::stable_sort(aEvents.begin(), aEvents.end(), [](const TEvent &a, const TEvent &b) {
        return std::tie(a.Program_ID, a.Task_ID, a.Event_ID)
            < std::tie(b.Program_ID, b.Task_ID, b.Event_ID);
    });
}

} // namespace model

namespace model {

int GetMaxSubTaskID(int aProgram, int aParentTask, int aTask)
{
    const std::vector<TTask> &tasks = loadingWorkspace().current.Tasks;
    const IndexRange range = GetNewTaskIndexRange(aProgram, AllTasksOfProgram);
    bool found = false;
    // One row past the program's last: the next program's first row ends the last sub-tree.
    for (int i = range.Start; i <= range.Stop + 1; ++i) {
        if (i < 0 || std::size_t(i) >= tasks.size())
            continue;
        const TTask &row = tasks[std::size_t(i)];
        if (row.Program_ID == aProgram && row.Task_ID >= aTask) {
            if (found && row.UpTask_ID <= aParentTask)
                return row.Task_ID - 1;
            if (row.UpTask_ID == aParentTask)
                found = true;
        } else if (found && row.Program_ID > aProgram && i > 0) {
            return tasks[std::size_t(i - 1)].Task_ID;
        }
    }
    return tasks.empty() ? 0 : tasks.back().Task_ID;
}

namespace {

// The last task number of the sub-tree of every row of one program, as GetMaxSubTaskID gives
// it, for all rows of the program at once. It needs the program's rows as the reader writes
// them: one run [Start, Stop] holding that program only, task numbers ascending. A task's
// sub-tree then ends before the first later row whose parent is numbered no higher than the
// task's own parent; one pass with a stack of the rows still open finds that row for each.
// False, with nothing written, when the rows are not in that shape.
bool subTreeEndsOfProgram(const std::vector<TTask> &aTasks, int aProgram, std::vector<int> &aEnds,
                          std::vector<char> &aKnown)
{
    const IndexRange range = GetNewTaskIndexRange(aProgram, AllTasksOfProgram);
    const int size = int(aTasks.size());
    if (range.Start < 0 || range.Stop < range.Start || range.Stop >= size)
        return false;
    for (int i = range.Start; i <= range.Stop; ++i) {
        const TTask &row = aTasks[std::size_t(i)];
        if (row.Program_ID != aProgram
            || (i > range.Start && row.Task_ID <= aTasks[std::size_t(i - 1)].Task_ID))
            return false;
    }
    // Where the rows still open at the end of the run end: the next program's first row
    // closes them at the run's last task; no later row, or a later row of an earlier program,
    // leaves them at the last task of all.
    int openEnd = aTasks.back().Task_ID;
    if (range.Stop + 1 < size) {
        const TTask &next = aTasks[std::size_t(range.Stop + 1)];
        if (next.Program_ID == aProgram)
            return false;
        if (next.Program_ID > aProgram)
            openEnd = aTasks[std::size_t(range.Stop)].Task_ID;
    }
    std::vector<int> open;
    for (int i = range.Start; i <= range.Stop; ++i) {
        const TTask &row = aTasks[std::size_t(i)];
        while (!open.empty() && row.UpTask_ID <= aTasks[std::size_t(open.back())].UpTask_ID) {
            aEnds[std::size_t(open.back())] = row.Task_ID - 1;
            open.pop_back();
        }
        open.push_back(i);
    }
    for (const int i : open)
        aEnds[std::size_t(i)] = openEnd;
    for (int i = range.Start; i <= range.Stop; ++i)
        aKnown[std::size_t(i)] = 1;
    return true;
}

} // namespace

void BuildSubTaskList(const std::function<void()> &aProcessMessages)
{
    const auto processMessages = [&] {
        if (aProcessMessages)
            aProcessMessages();
    };
    processMessages();
    processMessages();
    TComp_Data &current = loadingWorkspace().current;
    const std::vector<TTask> &tasks = current.Tasks;
    std::vector<int> ends(tasks.size(), 0);
    std::vector<char> known(tasks.size(), 0);
    std::unordered_set<int> programsTried;
    std::vector<TSub_Task> spans;
    spans.reserve(tasks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (i % 100 == 0)
            processMessages();
        const TTask &row = tasks[i];
        // Each program is worked out whole at its first row; rows in another shape than the
        // reader writes are searched one by one.
        if (!known[i] && programsTried.insert(row.Program_ID).second)
            subTreeEndsOfProgram(tasks, row.Program_ID, ends, known);
        const int last
            = known[i] ? ends[i] : GetMaxSubTaskID(row.Program_ID, row.UpTask_ID, row.Task_ID);
        spans.push_back(TSub_Task { row.Program_ID, row.Task_ID, last });
    }
    current.SubTasks = std::move(spans);
}

} // namespace model
