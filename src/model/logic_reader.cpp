/*
 * Turns a task's logic units from the program XML into rows: one in Break_Levels for each unit,
 * and operation rows through the readers of the single line kinds. ReadTaskLogicXML walks the
 * units in document order and picks how their lines are read: as the data view's own lines, as
 * those same lines walked again for a unit of level "M", or as plain lines. readLines numbers a
 * line before its reader runs, and a line that is dropped gives the number back. Counters and open
 * blocks live in the shared workspace, where the current program and task must already be set.
 */
#include "model/logic_reader.h"
#include "model/loading/workspace.h"

#include "foundation/text_helpers.h"
#include "model/call_operation_reader.h"
#include "model/component_reader.h"
#include "model/dataview_operation_reader.h"
#include "model/interned_texts.h"
#include "model/loaded_lookups.h"
#include "model/store.h"
#include "model/xml_names.h"
#include "model/xml_read.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace model {

namespace {

using foundation::TPropertyClass;

// The program ID is used directly as the index into Programs, so it is checked against both ends
// first; an ID without a row gives false.
bool isMainProgramTopTask()
{
    const LoadingWorkspace &state = loadingWorkspace();
    const ProgramFillCounters &n = state.counters.programs;
    if (n.CurrentTaskID != 0 || n.CurrentProgramID < 0
        || std::size_t(n.CurrentProgramID) >= state.current.Programs.size())
        return false;
    return state.current.Programs[std::size_t(n.CurrentProgramID)].Main_Program;
}

// How the lines of a unit are read: the data view's own lines, the data view's lines walked
// again for a unit of level "M", or the lines of any other unit.
enum class LineMode { Normal, DataView, Rewalk };

// A remark's Type value: data-view remarks of type "2" belong to the units that walk the data
// view again, or to the data view itself in a task where no unit walks it again; remarks
// without a Type are never data-view lines.
enum class RemarkType { None, Two, Other };

RemarkType remarkType(const pugi::xml_node &aRemark)
{
    // Only a missing Type element gives None; an element with any value but "2" gives Other.
    const pugi::xml_node type = aRemark.child("Type");
    if (!type)
        return RemarkType::None;
    return AttrText(type, "val") == QLatin1String("2") ? RemarkType::Two : RemarkType::Other;
}

// The line gives its number back: it makes no row and does not count.
void takeBack(ProgramReadingState &r)
{
    // readLines has counted the line in both, so both go down together and the next line gets the
    // same number. For Select, Update, Select in a data view, the Update takes 2 and returns it,
    // and the second Select becomes 2.
    --r.CurrentLineNumber;
    --r.TaskLineCount;
}

// END_BLK: the innermost open If or Loop block of the unit ends here. An END_BLK with no open
// block closes nothing.
void closeBlock(const pugi::xml_node &aEndBlock)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramReadingState &r = state.reading.program;
    if (r.OpenBlockStack.empty())
        return;
    // Popped before the row is checked, so that a row outside the array still uses up its END_BLK
    // and the outer blocks keep matching theirs.
    const int blockRow = r.OpenBlockStack.back();
    r.OpenBlockStack.pop_back();
    std::vector<records::TOperation_Block> &blocks = state.current.Operations_Block;
    if (blockRow < 0 || std::size_t(blockRow) >= blocks.size())
        return;
    records::TOperation_Block &block = blocks[std::size_t(blockRow)];
    block.End_Block_Operation_ID = r.CurrentLineNumber;
    block.End_Block_FlowISN = AttrInt(aEndBlock, "FlowIsn");
    // The parent is the LogicLine around the END_BLK, so the node kept stands for the whole line.
    block.XMLNode_End_Block = aEndBlock.parent();
    const pugi::xml_node disabled = aEndBlock.child("Disabled");
    if (disabled)
        block.Disabled_End_Block
            = quint8(TPropertyClass::ByteValueOrZero(propertyNumber(disabled)));
}

// Whether a unit of level "M" follows the record-main unit: only such a unit walks the data
// view's lines again and takes its remarks of type "2".
bool rewalkedLater(const pugi::xml_node &aRecordMainUnit)
{
    // Only units after this one count, because ReadTaskLogicXML remembers the data view's lines
    // when it reaches them: an earlier unit of level "M" finds none to walk.
    for (pugi::xml_node unit = aRecordMainUnit.next_sibling(); unit; unit = unit.next_sibling()) {
        if (unit.type() != pugi::node_element || !NameIs(unit, "LogicUnit"))
            continue;
        for (pugi::xml_node child : unit.children()) {
            if (child.type() == pugi::node_element && NameOf(child) == XmlName::Level
                && propertyValue(child).startsWith(QLatin1Char('M')))
                return true;
        }
    }
    return false;
}

// Kinds without a case here, such as Update or END_BLK, give their number back. This differs from
// the other two modes, where a kind that makes no row can still keep its number.
void readDataViewLine(const pugi::xml_node &aLine, const pugi::xml_node &aElement, XmlName aName,
                      int aUnitRow, bool aRewalkedLater)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramReadingState &r = state.reading.program;
    switch (aName) {
    case XmlName::Select:
        ReadSelectOperationXML(aElement);
        break;
    case XmlName::LNK:
        ReadLinkOperationXML(aElement);
        break;
    case XmlName::END_LINK:
        CloseDataViewLinkXML(aElement);
        break;
    case XmlName::Remark: {
        // A remark of type "2" with no unit to walk it again would belong to no unit at all:
        // the data view holds it, or the merge could neither show nor write it.
        const RemarkType type = remarkType(aElement);
        // readRewalkLine makes the opposite choice, so a remark of type "2" is read here or in the
        // later walk, not in both. A remark without a Type gives its number back in both.
        if (type == RemarkType::Other || (type == RemarkType::Two && !aRewalkedLater))
            ReadRemarkOperationXML(aElement);
        else
            takeBack(r);
        break;
    }
    case XmlName::DATAVIEW_SRC:
        ReadDataViewSourceXML(aElement);
        // Only a data-view source that is the first counted line replaces the LogicUnit node in
        // the unit's row with its own LogicLine.
        if (r.CurrentLineNumber == 1)
            rowAt(state.current.Break_Levels, aUnitRow).XMLNode = aLine;
        break;
    default:
        takeBack(r);
        break;
    }
}

// The lines that any unit reads alike; false for a kind that makes no row there.
bool readFlowLine(const pugi::xml_node &aElement, XmlName aName)
{
    switch (aName) {
    case XmlName::Remark:
        ReadRemarkOperationXML(aElement);
        break;
    case XmlName::Update:
        ReadUpdateOperationXML(aElement);
        break;
    case XmlName::Evaluate:
        ReadEvaluateOperationXML(aElement);
        break;
    case XmlName::BLOCK:
        ReadBlockOperationXML(aElement);
        break;
    case XmlName::STP:
        ReadVerifyOperationXML(aElement);
        break;
    case XmlName::END_BLK:
        // Adds no row of its own but completes the row of the block it closes, so it still counts
        // as handled.
        closeBlock(aElement);
        break;
    case XmlName::CallTask:
        ReadCallOperationXML(aElement);
        break;
    case XmlName::Invoke:
        // An Invoke of kind "E", "B" or "R" calls a task or program.
        if (InvokeIsACall(aElement))
            ReadCallOperationXML(aElement);
        else
            ReadInvokeOperationXML(aElement);
        break;
    case XmlName::RaiseEvent:
        ReadRaiseEventOperationXML(aElement);
        break;
    case XmlName::FormIO:
        ReadFormIOOperationXML(aElement);
        break;
    default:
        return false;
    }
    return true;
}

// The first walk has already read the links, so they give their numbers back here. A Select keeps
// its number but goes to AddOperationReference instead of being read as a Select a second time.
void readRewalkLine(const pugi::xml_node &aElement, XmlName aName)
{
    ProgramReadingState &r = loadingWorkspace().reading.program;
    switch (aName) {
    case XmlName::Select:
        AddOperationReference();
        break;
    case XmlName::Remark:
        if (remarkType(aElement) == RemarkType::Two)
            ReadRemarkOperationXML(aElement);
        else
            takeBack(r);
        break;
    case XmlName::LNK:
    case XmlName::END_LINK:
        takeBack(r);
        break;
    default:
        readFlowLine(aElement, aName);
        break;
    }
}

void readNormalLine(const pugi::xml_node &aElement, XmlName aName)
{
    if (aName == XmlName::Select)
        ReadSelectOperationXML(aElement);
    else
        readFlowLine(aElement, aName); // any other kind keeps its number and makes no row
}

void readLines(const pugi::xml_node &aLines, LineMode aMode, int aUnitRow)
{
    ProgramReadingState &r = loadingWorkspace().reading.program;
    // Worked out once, since the answer holds for the whole unit and the search runs through the
    // units after it. aLines must be a direct child of its LogicUnit, because its parent is taken
    // as the unit.
    const bool dataViewRewalked = aMode == LineMode::DataView && rewalkedLater(aLines.parent());
    for (pugi::xml_node line : aLines.children()) {
        if (line.type() != pugi::node_element || !NameIs(line, "LogicLine"))
            continue;
        const pugi::xml_node element = FirstElementChild(line);
        const XmlName name = NameOf(element);
        // Counted before the line is read, because closeBlock and the DATAVIEW_SRC check use the
        // number of the current line.
        ++r.CurrentLineNumber;
        ++r.TaskLineCount;
        switch (aMode) {
        case LineMode::DataView:
            readDataViewLine(line, element, name, aUnitRow, dataViewRewalked);
            break;
        case LineMode::Rewalk:
            // Handled apart because readRewalkLine would pass this kind on to readFlowLine and let
            // it keep its number.
            if (name == XmlName::DATAVIEW_SRC)
                takeBack(r);
            else
                readRewalkLine(element, name);
            break;
        case LineMode::Normal:
            readNormalLine(element, name);
            break;
        }
    }
}

// What the unit's header has given so far: the first characters of its Level and Type.
struct UnitKind
{
    QString level;
    QString type;
    // Level comes first: "RM" is level "R" with type "M", which is not a unit of level "M". Until
    // both elements have been read, the code is shorter.
    QString code() const { return level + type; }
};

} // namespace

// A unit and its lines share one running number, and the unit takes the first: a unit numbered 1
// with three kept lines gives them 2 to 4, and the next unit gets 5. The data view is the
// exception, as its lines start again at 1 and so does the unit after it. CurrentLogicUnitID and
// TaskLineCount are not reset here, so they go on from the values the caller left.
void ReadTaskLogicXML(const pugi::xml_node &aTaskLogic)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramReadingState &r = state.reading.program;
    ProgramFillCounters &n = state.counters.programs;
    r.CurrentLineNumber = 0;
    r.rewalkingDataView = false;
    bool afterDataView = false;
    bool rewalk = false;
    pugi::xml_node dataViewLines;
    // Outside a link, columns belong to the task's main data source, so a link context left from
    // an earlier task must not remain.
    RestoreMainLinkContext();

    for (pugi::xml_node unit : aTaskLogic.children()) {
        if (unit.type() != pugi::node_element || !NameIs(unit, "LogicUnit"))
            continue;
        r.CurrentHandlerEventID = 0;
        if (afterDataView) {
            r.CurrentLineNumber = 0;
            afterDataView = false;
        }
        ++r.CurrentLineNumber;
        ++r.CurrentLogicUnitID;

        // The counter moves on only at the end of the unit, so both name the same row while the
        // children are read.
        const int unitRow = n.Break_Levels;
        {
            records::TBreak_Level &row = rowAt(state.current.Break_Levels, unitRow);
            // The array may still hold a row of an earlier load at this place, so it is blanked
            // before it is filled.
            row = records::TBreak_Level {};
            row.Program_ID = n.CurrentProgramID;
            row.Task_ID = n.CurrentTaskID;
            row.Break_Level_ID = r.CurrentLogicUnitID;
            row.Operation_ID = r.CurrentLineNumber;
            row.FlowISN = AttrInt(unit, "id");
            // A pugixml node is only a handle into the parsed document, so the document must stay
            // loaded for as long as the row's node is used.
            row.XMLNode = unit;
            row.Prop = AttrText(unit, "propagate");
        }
        // A block left open by the unit before must not be closed by an END_BLK of this one.
        r.OpenBlockStack.clear();

        UnitKind kind;
        for (pugi::xml_node child : unit.children()) {
            if (child.type() != pugi::node_element)
                continue;
            const XmlName name = NameOf(child);
            {
                // Fetched again for each child and let go before any lines are read, since a kept
                // reference would dangle if the array grew.
                records::TBreak_Level &row = rowAt(state.current.Break_Levels, unitRow);
                switch (name) {
                case XmlName::Level: {
                    const QString value = propertyValue(child);
                    kind.level = value.left(1);
                    row.Level = FirstCharOrBlank(value);
                    // The flag acts in this same pass of the loop: the data view is walked at the
                    // Level element, before the header children that follow it and before the
                    // unit's own LogicLines.
                    if (kind.level == QLatin1String("M"))
                        rewalk = true;
                    break;
                }
                case XmlName::Type: {
                    const QString value = propertyValue(child);
                    kind.type = value.left(1);
                    row.Typ = FirstCharOrBlank(value);
                    break;
                }
                case XmlName::Refernce:
                    row.reference = propertyValue(child);
                    break;
                case XmlName::Scope:
                    row.Scope = XMLPropertyFirstChar(child);
                    break;
                case XmlName::EngineDirective:
                    row.Engine_dir = XMLPropertyFirstChar(child);
                    break;
                case XmlName::Condition:
                    row.Enabled = propertyNumber(child);
                    break;
                case XmlName::Comment:
                    row.Comment = AddCommentRecord(propertyValue(child));
                    break;
                case XmlName::ReturnValueExpression:
                    row.ReturnValueExpression = BytesToIntOrZero(child.first_attribute().value());
                    break;
                case XmlName::TXT:
                    row.TXT = propertyValue(child);
                    break;
                case XmlName::FieldID:
                    row.FieldID = propertyNumber(child);
                    break;
                case XmlName::Disabled:
                    row.Disabled = quint8(TPropertyClass::ByteValueOrZero(propertyNumber(child)));
                    break;
                default:
                    break;
                }
            }
            if (name == XmlName::UnderscoreTotalVariabls) {
                // Set for whichever program is being read, while only the main program's top task
                // adds the number to MAIN_PRG_VARS.
                r.TotalVariablesGiven = true;
                // The total comes from the file: added wide and held within range.
                if (isMainProgramTopTask()) {
                    // With 2147483640 counted and 20 given, the sum 2147483660 is held at
                    // 2147483647 instead of overflowing.
                    const qint64 total = qint64(state.current.MAIN_PRG_VARS)
                        + BytesToIntOrZero(child.first_attribute().value());
                    state.current.MAIN_PRG_VARS = int(std::clamp<qint64>(
                        total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
                }
            } else if (name == XmlName::Event && kind.level == QLatin1String("H")
                       && kind.type == QLatin1String("U")) {
                // Level and Type must stand before Event in the unit; an Event met earlier finds
                // the kind incomplete and makes no row.
                ReadHandlerEventXML(child);
            }

            if (name != XmlName::LogicLines && !rewalk)
                continue;
            // Set before the lines are read, so that their readers see the current unit. When
            // Level "M" stands before Type, the code is just "M" during the second walk and has
            // its type only for the unit's own lines.
            r.CurrentLogicUnitKind = kind.code();
            if (rewalk) {
                // A unit of level "M" walks the data view's lines again; a task without a
                // data view has none to walk.
                r.rewalkingDataView = true;
                if (dataViewLines)
                    readLines(dataViewLines, LineMode::Rewalk, unitRow);
                r.rewalkingDataView = false;
                // Cleared so that the next children of the unit do not walk the data view again;
                // its own LogicLines are then read as plain lines, with the numbering going on.
                rewalk = false;
            } else if (kind.code() == QLatin1String("RM")) {
                // Drops the number the unit itself took, so that the data view's first line is 1,
                // as the DATAVIEW_SRC check expects.
                r.CurrentLineNumber = 0;
                dataViewLines = child;
                readLines(child, LineMode::DataView, unitRow);
            } else {
                readLines(child, LineMode::Normal, unitRow);
            }
        }

        // Tested after the children, so the numbering starts again for the next unit even when
        // this one has no LogicLines.
        if (kind.code() == QLatin1String("RM"))
            afterDataView = true;
        ++n.Break_Levels;
    }
}

// Break_ID ties the row to the Break_Level_ID of the unit being read, so ReadTaskLogicXML must
// have numbered that unit and reset CurrentHandlerEventID first. The events of one unit then get
// 1, 2, 3 in file order.
void ReadHandlerEventXML(const pugi::xml_node &aEvent)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramReadingState &r = state.reading.program;
    ProgramFillCounters &n = state.counters.programs;
    records::TEvent_Handler &row = rowAt(state.current.Event_Handlers, n.Event_Handlers);
    row = records::TEvent_Handler {};
    row.Program_ID = n.CurrentProgramID;
    row.Task_ID = n.CurrentTaskID;
    row.Break_ID = r.CurrentLogicUnitID;
    row.Event_Trigger_ID = ++r.CurrentHandlerEventID;
    row.v10_EventFieldID = AttrInt(aEvent, "FieldID");
    const int variableParent = AttrInt(aEvent, "EVNT_VAR_P");
    row.v10_EventFieldParentID = variableParent > 0 ? variableParent : 0;

    for (pugi::xml_node child : aEvent.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (NameIs(child, "EventType"))
            row.Event_Type = XMLPropertyFirstChar(child);
        else if (NameIs(child, "InternalEventID"))
            row.Event_Action = propertyNumber(child);
        else if (NameIs(child, "KeyCombinationID"))
            row.Key_Action = propertyNumber(child);
        else if (NameIs(child, "ErrorTrigger"))
            row.Error = propertyNumber(child);
        else if (NameIs(child, "Time"))
            row.Time = propertyNumber(child);
        else if (NameIs(child, "Exp"))
            row.Expression = propertyNumber(child);
        else if (NameIs(child, "EventText"))
            row.EventText = propertyValue(child);
        else if (NameIs(child, "Parent"))
            row.v10_UserEventParentID = propertyNumber(child);
        else if (NameIs(child, "PublicObject")) {
            const int comp = AttrInt(child, "comp");
            // A component that is not found gives -1 and is stored as 0, like a reference of 0;
            // the number as written stays in Magic_Component_v10_ID, where a positive one still
            // shows the difference.
            row.Magic_Component_ID = TPropertyClass::NonNegative(ResolveLoadedComponentID(comp, 1));
            row.Magic_Component_v10_ID = TPropertyClass::NonNegative(comp);
            row.v10_UserEventID = AttrInt(child, "obj");
        }
    }
    ++n.Event_Handlers;
}

} // namespace model
