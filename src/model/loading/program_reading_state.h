#pragma once
// What the readers of a program file keep while one program is read: the path of nesting
// levels from the program to the task being read, the per-task numbering of the section
// readers, and the few values that cross tasks of one program. The position of the program
// reader (CurrentProgramID, CurrentTaskID, CurrentTaskRow) and the row counters are the
// program fill counters of model/capacities.h.

#include <QString>

#include <cstdint>
#include <pugixml.hpp>
#include <unordered_map>
#include <vector>

namespace model {

// The variable counts of one nesting level: where the level started and how far the
// variables read on the path so far have taken it.
struct TVariableCount
{
    int first = 0;
    int running = 0;
};

// The main data source of the task being read, as its Information element names it; the
// logic reader takes data-view columns outside a link from it.
struct TMainSourceContext
{
    int Table_ID = 0; // as stored in Main_Table
    int Table_v10_ID = 0; // the table's ISN (Main_Table_v10_ID)
    int Magic_Component_ID = 0;
    int Magic_Component_v10_ID = 0; // "comp" as written, negative as 0
};

// The data-view link whose columns are being read: outside a link it holds the task's main
// data source (with an empty mode and row 0), inside one the link's table, key and component.
struct TLinkContext
{
    int Table_ID = 0;
    int Table_v10_ID = 0; // the table id as written in the source
    int Key_ISN = 0;
    int Magic_Component_ID = 0;
    int Magic_Component_v10_ID = 0; // "comp" as written, negative as 0
    QString Mode; // the link's Mode text; empty outside a link
    int LinkRow = 0; // the link's row in Operations_Link; 0 outside a link
};

// The call whose arguments are being read: its mode as text and the program or task it calls.
struct TCallContext
{
    QString Mode;
    int CalledProgram = 0;
    int CalledTask = 0;
};

// Where each (program, task, variable id) first appears among the Select rows indexed so far,
// so that every control or menu argument naming a variable finds it without scanning all
// Select rows again. Rows are indexed once they are complete (below the fill counter of the
// current data, or all rows of a stored side); the readers empty it when a file starts.
struct SelectKey
{
    int program = 0;
    int task = 0;
    int field = 0; // the variable's platform id
    bool operator==(const SelectKey &) const = default;
};

struct SelectKeyHash
{
    std::size_t operator()(const SelectKey &aKey) const noexcept
    {
        constexpr std::uint64_t mix = 0x9E3779B97F4A7C15ull;
        std::uint64_t h = std::uint32_t(aKey.program);
        h = (h * mix) ^ std::uint32_t(aKey.task);
        h = (h * mix) ^ std::uint32_t(aKey.field);
        return std::size_t(h ^ (h >> 29));
    }
};

struct SelectLookup
{
    const void *rows = nullptr; // the array indexed
    std::size_t base = 0; // the first row indexed; rows before it are searched directly
    std::size_t indexed = 0; // rows [base, indexed) are in byKey
    std::unordered_map<SelectKey, std::vector<int>, SelectKeyHash> byKey; // rows ascending
    void clear()
    {
        rows = nullptr;
        base = 0;
        indexed = 0;
        byKey.clear();
    }
};

struct ProgramReadingState
{
    // One entry per nesting level, index 0 the program, levelTop the task being read. The
    // stacks grow with the nesting, so that any depth of subtasks is read without writing
    // past their end; they always have the same length.
    std::vector<int> TaskLevelStack; // task number of the task at each level
    std::vector<int> SiblingCounterStack; // Task_No for the next task of each level
    std::vector<int> FormCountStack; // forms read on the path so far
    std::vector<int> IOFileCountStack; // I/O devices read on the path so far
    std::vector<TVariableCount> VariableCountStack;
    int levelTop = 0;
    // Nesting depth of the Task element read last.
    int lastTaskDepth = 0;

    // The task or program being read.
    QString CurrentTaskTypeText; // Task_Type as a one-character text
    QString taskIcon; // "Icon" of the Task element, empty when absent
    bool taskMainProgram = false; // "MainProgram" of the Task element equals "Y"
    pugi::xml_node ReturnValueAttributesNode; // Header/ReturnValue/ParametersAttributes
    TMainSourceContext MainSourceContext;

    // Rows where the program being read starts.
    int ProgramFirstSelectRow = 0;
    int ProgramFirstTaskRow = 0;
    // Set when a user event was moved to an earlier task: the events are sorted after the
    // program is read.
    bool EventsAddedFlag = false;

    // Per-task numbering of the section readers; the task reader resets them at each task.
    int expressionNumber = 0; // last Exp_ID given
    int eventNumber = 0; // last Event_ID given by the running count
    int eventParameterNumber = 1;
    int rangeFieldNumber = 1; // next Range_Field_Seq_No
    int varRangeNumber = 1; // next Segment_ID of a variable range
    int variableNumber = 1; // next Field_ID of a variable
    int ioFileNumber = 1; // next IOFile_ID
    int dbNumber = 1; // next Declaration_Index
    int propertyNumber = 1; // next Property_ID of the variable being read
    int subPropertyNumber = 1; // next Sub_Property_ID of the property being read
    int firstSortVariableRow = 0;
    int firstVirtualRow = 0;
    // Numbering of the logic and form readers, reset with the others at each task.
    int CurrentLogicUnitID = 0;
    // The logic unit being read: its Level character followed by its Type character.
    QString CurrentLogicUnitKind;
    int CurrentLineNumber = 0;
    int TaskLineCount = 0;
    int CurrentHandlerEventID = 0;
    int formNumber = 0;
    int controlNumber = 0;
    int controlPropertyNumber = 0;
    // Selects read in the task so far, the parameters among them (in its first logic unit)
    // and the data-view references made by re-walking units; reset at each task.
    int taskSelectCount = 0;
    int taskParameterCount = 0;
    int referenceNumber = 0;

    // Logic reading context that crosses lines of one task.
    // Rows in Operations_Block of the If and Loop blocks still open in the logic unit being
    // read, innermost last. Emptied at each unit; it grows with the nesting, so any number of
    // open blocks is held.
    std::vector<int> OpenBlockStack;
    // The link of the data view being read (the task's main data source outside a link).
    TLinkContext CurrentLinkContext;
    // On while a logic unit of level "M" walks the task's data-view lines again.
    bool rewalkingDataView = false;
    // The call operation whose argument list is being read.
    TCallContext CurrentCallContext;
    // The count of the main program's variables at its top task is the current data's
    // MAIN_PRG_VARS (MainProgramVariableCount): the logic reader raises it while the main
    // program is read, and later programs number their variables after it.

    // Set by the logic reader when a logic unit gives the program's total of variables;
    // the Select lines of the main program are then not counted. Cleared when a program
    // starts, so that one program's total never stops the counting in the next.
    bool TotalVariablesGiven = false;

    // One index of the current data's Selects, from the first row of the program being read
    // (earlier programs' rows are searched directly, as the main program's variables are),
    // and one of a stored side's.
    SelectLookup selectLookup;
    SelectLookup sideSelectLookup;
};

} // namespace model
