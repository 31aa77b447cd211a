/*
 * Reads single facts of one side's program, task, data source or logic line and gives them back as
 * text or number. Task facts go through findProgramOrTask, which settles whether a program row or
 * a subtask row answers; programOrTaskValue then applies one reader to either kind of row.
 * Properties asked for by code or name are found in two constant tables that pair each key with
 * its field readers. The only state kept here is the set of replaceable lookups, shared by whoever
 * calls VariableAndExpressionLookups.
 */
#include "text/property_texts.h"

#include "text/expression_text.h"
#include "text/model_types.h"
#include "text/task_variables.h"

#include "foundation/translation.h"
#include "model/index_accessors.h"
#include "model/interned_texts.h"
#include "model/project_store.h"
#include "text/object_names.h"
#include "text/property_decoders.h"
#include "text/side_addressing.h"
#include "text/value_texts.h"

#include <QLatin1StringView>

namespace text {

using model::IndexRange;
using model::TComp_Data;
using model::TProgram;
using model::TTable;
using model::TTask;

namespace {

QString valueText(const QString &aValue)
{
    return aValue;
}

// A one-character value that was never read holds the null character: no text.
QString valueText(QChar aValue)
{
    return aValue.isNull() ? QString() : QString(aValue);
}

// A number is written out even when it is 0, so a stored zero gives "0" and stays distinct from
// the empty text of a row that was not found.
QString valueText(int aValue)
{
    return QString::number(aValue);
}

// Has no body because it is used only inside decltype: it names the class a member pointer belongs
// to, so fieldText needs the member alone as its template argument.
template<class Row, class Value> Row rowTypeOf(Value Row::*);

// The text of one field of a row.
template<auto Member> QString fieldText(const decltype(rowTypeOf(Member)) &aRow)
{
    return valueText(aRow.*Member);
}

// The program level or the subtask that a program and task number name; both null when none
// (a negative task names nothing).
struct ProgramOrTask
{
    const TProgram *program = nullptr;
    const TTask *task = nullptr;
};

ProgramOrTask findProgramOrTask(model::SideRef aSide, int aProgram, int aTask)
{
    if (aTask < 0)
        return {};
    // Task 0 asks only for the program row and a higher number only for the task row; a subtask
    // that is not found does not fall back to its program's value.
    if (aTask == 0)
        return { programRecord(aSide, aProgram), nullptr };
    return { nullptr, taskRecord(aSide, aProgram, aTask) };
}

// One field read the same way from a program level and from a subtask; the value type's
// default when neither is found.
template<class Get> auto programOrTaskValue(model::SideRef aSide, int aProgram, int aTask, Get aGet)
{
    using Result = decltype(aGet(std::declval<const TProgram &>()));
    const ProgramOrTask row = findProgramOrTask(aSide, aProgram, aTask);
    if (row.program != nullptr)
        return aGet(*row.program);
    // The explicit conversion keeps the deduced return type the same when the subtask's field has
    // a different but convertible type.
    if (row.task != nullptr)
        return Result(aGet(*row.task));
    return Result {};
}

struct TaskPropertyField
{
    const char *code;
    QString (*fromProgram)(const TProgram &);
    QString (*fromTask)(const TTask &);
};

// The compiler does not check that the two members mean the same, so a new entry must pair
// matching fields of TProgram and TTask by hand.
template<auto ProgramMember, auto TaskMember>
constexpr TaskPropertyField taskField(const char *aCode)
{
    return { aCode, &fieldText<ProgramMember>, &fieldText<TaskMember> };
}

// GetTaskPropertyValue searches from the top and stops at the first equal code, so a code entered
// twice would answer from its first entry alone. A new property needs one line here and no change
// to the search.
const TaskPropertyField taskPropertyFields[] = {
    taskField<&TProgram::End_Task_Cnd, &TTask::End_Task_Cnd>("END_TASK"),
    taskField<&TProgram::Evaluate_Cnd, &TTask::Evaluate_Cnd>("EVAL_CND"),
    taskField<&TProgram::Selection_Table, &TTask::Selection_Table>("SELECTION"),
    taskField<&TProgram::Resident_Task, &TTask::Resident_Task>("RESIDENT"),
    taskField<&TProgram::Return_Value, &TTask::Return_Value>("RET_VALUE"),
    taskField<&TProgram::Cycle_Record_Main, &TTask::Cycle_Record_Main>("CYCLE"),
    taskField<&TProgram::Confirm_Update, &TTask::Confirm_Update>("CONF_UPDATE"),
    taskField<&TProgram::Confirm_Cancel, &TTask::Confirm_Cancel>("CONF_CANCEL"),
    taskField<&TProgram::Force_Record_Suffix, &TTask::Force_Record_Suffix>("FORCE_SUFFIX"),
    taskField<&TProgram::Force_Record_Delete, &TTask::Force_Record_Delete>("FORCE_DELETE"),
    taskField<&TProgram::Refresh_Task_Window, &TTask::Refresh_Task_Window>("REFRESH_TASK"),
    taskField<&TProgram::Allow_Events, &TTask::Allow_Events>("ALLOW_EVENTS"),
    taskField<&TProgram::Record_Event_Interval, &TTask::Record_Event_Interval>("RECORD_INTERVAL"),
    taskField<&TProgram::Form_Records, &TTask::Form_Records>("RCORDS"),
    taskField<&TProgram::Open_Task_Window, &TTask::Open_Task_Window>("OPEN_WINDOW"),
    taskField<&TProgram::Close_Task_Window, &TTask::Close_Task_Window>("CLOSE_WINDOW"),
    taskField<&TProgram::Main_display, &TTask::Main_display>("MAIN_DISPAY"),
    taskField<&TProgram::IconFileName, &TTask::IconFileName>("ICON"),
    taskField<&TProgram::Transaction_Mode, &TTask::Transaction_Mode>("TRANS_MODE"),
    taskField<&TProgram::Transaction_Begin, &TTask::Transaction_Begin>("TRANS_BEGIN"),
    taskField<&TProgram::AllowEmptyDataview, &TTask::AllowEmptyDataview>("ALLOW_EMPTY"),
    taskField<&TProgram::PreloadView, &TTask::PreloadView>("PRELOAD"),
    taskField<&TProgram::Cache_strategy, &TTask::Cache_strategy>("CACHE_STRAT"),
    taskField<&TProgram::Locking_Strategy, &TTask::Locking_Strategy>("LOCK_STRAT"),
    taskField<&TProgram::Error_Behavior_Strategy, &TTask::Error_Behavior_Strategy>("ERROR"),
    taskField<&TProgram::Allow_Options, &TTask::Allow_Options>("OPTIONS"),
    taskField<&TProgram::Allow_Modify, &TTask::Allow_Modify>("MODIFY"),
    taskField<&TProgram::Allow_Create, &TTask::Allow_Create>("CREATE"),
    taskField<&TProgram::Allow_Delete, &TTask::Allow_Delete>("DELETE"),
    taskField<&TProgram::Allow_Query, &TTask::Allow_Query>("QUERY"),
    taskField<&TProgram::Allow_Locate, &TTask::Allow_Locate>("LOCATE"),
    taskField<&TProgram::Allow_Range, &TTask::Allow_Range>("RANGE"),
    taskField<&TProgram::Allow_Index_Change, &TTask::Allow_Index_Change>("INDEX_CHANGE"),
    taskField<&TProgram::Allow_Sorting, &TTask::Allow_Sorting>("SORTING"),
    taskField<&TProgram::Allow_IOFiles, &TTask::Allow_IOFiles>("IO_REDIRECT"),
    taskField<&TProgram::Allow_Index_Optim, &TTask::Allow_Index_Optim>("INDEX_OPT"),
    taskField<&TProgram::Allow_Locate_In_Query, &TTask::Allow_Locate_In_Query>("LOCATE_QUERY"),
    taskField<&TProgram::Allow_Print_Data, &TTask::Allow_Print_Data>("PRINT"),
    taskField<&TProgram::ParallelExecution, &TTask::ParallelExecution>("PARALLEL"),
    taskField<&TProgram::InitiateMainProgram, &TTask::InitiateMainProgram>("INITIATE_MAIN"),
    taskField<&TProgram::CopyGlobalParameters, &TTask::CopyGlobalParameters>("COPY_PARAMS"),
    taskField<&TProgram::SingleInstance, &TTask::SingleInstance>("SINGLE_INST"),
    taskField<&TProgram::KeepCreatedContext, &TTask::KeepCreatedContext>("CONTEXT"),
    taskField<&TProgram::TaskID_Property, &TTask::TaskID_Property>("TASK_ID"),
};

struct DataSourceField
{
    const char *name;
    QString (*read)(const TTable &);
};

// The key may differ from the field it reads: "PositionIndex" reads Default_Position while
// "Position" reads Position, and "ObjectType" reads Table_Type.
const DataSourceField dataSourceFields[] = {
    { "Encrypt", &fieldText<&TTable::Encrypt_table> },
    { "Cache", &fieldText<&TTable::Cache_strategy> },
    { "Resident", &fieldText<&TTable::Resident> },
    { "IdentifyRowModifications", &fieldText<&TTable::Identify_modified_row> },
    { "SQL", &fieldText<&TTable::SQL_Details> },
    { "Owner", &fieldText<&TTable::Owner> },
    { "Position", &fieldText<&TTable::Position> },
    { "Index", &fieldText<&TTable::Index> },
    { "PositionIndex", &fieldText<&TTable::Default_Position> },
    { "CheckExistence", &fieldText<&TTable::Check_Existence> },
    { "ObjectType", &fieldText<&TTable::Table_Type> },
    { "Hint", &fieldText<&TTable::Hint> },
    { "HasHint", &fieldText<&TTable::Has_Hint> },
    { "Cursor", &fieldText<&TTable::Cursor> },
    { "ArraySize", &fieldText<&TTable::Array_size> },
    { "SchemaDoc", &fieldText<&TTable::SchemaDoc> },
    { "SchemaLocation", &fieldText<&TTable::SchemaLocation> },
    { "RootName", &fieldText<&TTable::RootName> },
    { "CompoundInViewIsn", &fieldText<&TTable::CompoundInViewIsn> },
    { "MetaTreeRTIndex", &fieldText<&TTable::MetaTreeRTIndex> },
    { "MetaTreeBuffer", &fieldText<&TTable::MetaTreeBuffer> },
};

// Rows of a whole argument array that belong to one logic line.
template<class Row>
int countLineRows(const std::vector<Row> &aRows, int aProgram, int aTask, int aOperationID,
                  int aBreakID)
{
    // All four ids must agree, so a row with the same operation id under another break id is not
    // counted. The whole array is visited, so its rows need no particular order.
    int count = 0;
    for (const Row &r : aRows) {
        if (r.Program_ID == aProgram && r.Task_ID == aTask && r.Break_ID == aBreakID
            && r.Operation_ID == aOperationID)
            ++count;
    }
    return count;
}

// The text layer's own lookups; a test may put others in their place.
TVariableAndExpressionLookups defaultLookups()
{
    // Both the initial set and the reset come from here, so a lookup added to the struct needs its
    // default set here too, or it stays empty.
    TVariableAndExpressionLookups lookups;
    lookups.VariableName = GetVariableName;
    lookups.SelectVariableLetters = GetSelectVariableLetters;
    lookups.LegacyVariableNameByLetters = GetLegacyVariableNameByLetters;
    lookups.TranslatedExpressionText
        = [](model::SideRef aSide, int aProgram, int aTask, int aFlowISN) {
              return GetExpressionTextByFlowISN(aSide, aProgram, aTask, true, aFlowISN);
          };
    lookups.ModelPropertyValue = GetModelPropertyValue;
    return lookups;
}

// One set for the whole process. Replace a lookup only while no other thread is calling one.
TVariableAndExpressionLookups variableAndExpressionLookups = defaultLookups();

} // namespace

// Gives a reference, not a copy: assigning a member through it changes what every later caller
// gets until ResetVariableAndExpressionLookups runs.
TVariableAndExpressionLookups &VariableAndExpressionLookups()
{
    return variableAndExpressionLookups;
}

void ResetVariableAndExpressionLookups()
{
    variableAndExpressionLookups = defaultLookups();
}

// aValue is cleared before aCode is compared, so the two must not be the same string object. An
// unknown code or a missing row then leaves the empty text. For example, "END_TASK" with task 0
// reads End_Task_Cnd of the program, and with task 3 that of subtask 3.
void GetTaskPropertyValue(model::SideRef aSide, int aProgram, int aTask, QString &aValue,
                          const QString &aCode)
{
    aValue.clear();
    for (const TaskPropertyField &field : taskPropertyFields) {
        if (aCode != QLatin1StringView(field.code))
            continue;
        const ProgramOrTask row = findProgramOrTask(aSide, aProgram, aTask);
        if (row.program != nullptr)
            aValue = field.fromProgram(*row.program);
        else if (row.task != nullptr)
            aValue = field.fromTask(*row.task);
        return;
    }
}

// The generic lambda is compiled once for TProgram and once for TTask, which works because both
// name the field alike; the other getters built on programOrTaskValue depend on this too.
int GetMainTableID(model::SideRef aSide, int aProgram, int aTask)
{
    return programOrTaskValue(aSide, aProgram, aTask, [](const auto &r) { return r.Main_Table; });
}

int GetMainTableV10ID(model::SideRef aSide, int aProgram, int aTask)
{
    return programOrTaskValue(aSide, aProgram, aTask,
                              [](const auto &r) { return r.Main_Table_v10_ID; });
}

int GetMainTableComponentID(model::SideRef aSide, int aProgram, int aTask)
{
    return programOrTaskValue(aSide, aProgram, aTask,
                              [](const auto &r) { return r.Main_Table_Magic_Component_ID; });
}

QString GetMainTableChangedName(model::SideRef aSide, int aProgram, int aTask)
{
    return programOrTaskValue(aSide, aProgram, aTask,
                              [](const auto &r) { return r.MainTable_ChangedName; });
}

// With no program or task found, the changed name is empty and the id handed to GetTableName is 0.
QString GetMainTableName(model::SideRef aSide, int aProgram, int aTask)
{
    const QString changedName = GetMainTableChangedName(aSide, aProgram, aTask);
    if (!changedName.isEmpty())
        return changedName;
    return GetTableName(aSide, GetMainTableID(aSide, aProgram, aTask));
}

// The stored Key_ISN is turned into a number by looking it up together with the main source's id,
// so both must come from the same side, program and task.
int GetMainKeyIndex(model::SideRef aSide, int aProgram, int aTask)
{
    return GetTableKeyIDByISN(aSide, GetMainTableID(aSide, aProgram, aTask),
                              GetMainKeyISN(aSide, aProgram, aTask));
}

int GetMainKeyISN(model::SideRef aSide, int aProgram, int aTask)
{
    return programOrTaskValue(aSide, aProgram, aTask, [](const auto &r) { return r.Key_ISN; });
}

int GetMainKeyExpression(model::SideRef aSide, int aProgram, int aTask)
{
    return programOrTaskValue(aSide, aProgram, aTask,
                              [](const auto &r) { return r.Key_Expression; });
}

QString GetTaskTypeCode(model::SideRef aSide, int aProgram, int aTask)
{
    return programOrTaskValue(aSide, aProgram, aTask,
                              [](const auto &r) { return valueText(r.Task_Type); });
}

int GetTaskIOFileCountStart(model::SideRef aSide, int aProgram, int aTask)
{
    const TTask *task = findProgramOrTask(aSide, aProgram, aTask).task;
    return task != nullptr ? task->IOFileCountStart : 0;
}

bool IsSQLTask(model::SideRef aSide, int aProgram, int aTask)
{
    // A missing row gives the empty text here, which is not "Y", so an unknown task counts as not
    // SQL.
    const QString sql = programOrTaskValue(aSide, aProgram, aTask,
                                           [](const auto &r) { return valueText(r.SQL); });
    return sql.toUpper() == QLatin1String("Y");
}

QString GetTaskCommentText(model::SideRef aSide, int aProgram, int aTask)
{
    // Answered before the lookup, so whatever comment number the row of program 0 holds is
    // ignored.
    if (aProgram == 0)
        return {};
    const int comment
        = programOrTaskValue(aSide, aProgram, aTask, [](const auto &r) { return r.Comment; });
    return model::GetCommentText(aSide, comment);
}

QString GetTaskInitialModeText(model::SideRef aSide, int aProgram, int aTask)
{
    const QString mode
        = programOrTaskValue(aSide, aProgram, aTask, [](const auto &r) { return r.Initial_Mode; });
    // An expression number such as "12" converts to a non-zero integer and is kept, while "M"
    // converts to 0 and is decoded; "0" therefore goes to the decoder as well. Translation follows
    // as a separate step because DecodeInitialMode gives an untranslated word.
    const QString word = TextToIntOrZero(mode) != 0 ? mode : DecodeInitialMode(mode);
    return foundation::TranslatePhrase(word);
}

QString GetDirectSQLText(model::SideRef aSide, int aProgram, int aTask)
{
    const TComp_Data *side = aSide.data;
    if (side == nullptr)
        return {};
    for (const model::TDirect_SQL &sql : side->Direct_SQLs) {
        if (sql.Program_ID == aProgram && sql.Task_ID == aTask)
            return sql.SQL_Statement;
    }
    return {};
}

// aTable is a position in Tables, not an id to search for. Negative values are ruled out before
// the cast to std::size_t, which would turn them into huge positions.
QString GetDataSourcePropertyValue(model::SideRef aSide, int aTable, const QString &aName)
{
    const TComp_Data *side = aSide.data;
    if (side == nullptr || aTable < 0 || std::size_t(aTable) >= side->Tables.size())
        return {};
    for (const DataSourceField &field : dataSourceFields) {
        if (aName == QLatin1StringView(field.name))
            return field.read(side->Tables[std::size_t(aTable)]);
    }
    return {};
}

bool IsJSONDataSource(model::SideRef aSide, int aTable)
{
    // Only a stored side is asked; the current data is never a JSON source's side.
    if (model::IsCurrentSide(aSide))
        return false;
    const TComp_Data *side = aSide.data;
    if (side == nullptr || aTable < 0 || std::size_t(aTable) >= side->Tables.size())
        return false;
    return side->Tables[std::size_t(aTable)].IsJSON;
}

// The search covers only the break levels in the index range of the program and task. findInRange
// gives a position, negative when nothing matches, and aCode then stays empty.
void GetLogicUnitCode(model::SideRef aSide, int aProgram, int aTask, QString &aCode,
                      int aBreakLevelID)
{
    aCode.clear();
    const TComp_Data *side = aSide.data;
    if (side == nullptr)
        return;
    const int row = findInRange(
        side->Break_Levels, model::GetBreakLevelsIndexRange_Comps(aSide, aProgram, aTask),
        [&](const model::TBreak_Level &u) { return u.Break_Level_ID == aBreakLevelID; });
    // Level comes before Typ, so "R" and "P" would make "RP"; a part without text adds nothing and
    // the code is shorter.
    if (row >= 0)
        aCode = valueText(side->Break_Levels[std::size_t(row)].Level)
            + valueText(side->Break_Levels[std::size_t(row)].Typ);
}

// The operation id comes before the break id in the parameters. Both are int, so swapped arguments
// would compile and count other rows; the two counters below use the same order.
int CountRaiseEventArguments(model::SideRef aSide, int aProgram, int aTask, int aOperationID,
                             int aBreakID)
{
    const TComp_Data *side = aSide.data;
    if (side == nullptr)
        return 0;
    return countLineRows(side->Operations_Raise_Event_Args, aProgram, aTask, aOperationID,
                         aBreakID);
}

int CountInvokeArguments(model::SideRef aSide, int aProgram, int aTask, int aOperationID,
                         int aBreakID)
{
    const TComp_Data *side = aSide.data;
    if (side == nullptr)
        return 0;
    return countLineRows(side->Operations_Invoke_Arguments, aProgram, aTask, aOperationID,
                         aBreakID);
}

// Unlike the other two counters, this one walks only the index range of the program and task, so
// the range must match the current array for the count to be right.
int CountCallTaskArguments(model::SideRef aSide, int aProgram, int aTask, int aOperationID,
                           int aBreakID)
{
    const TComp_Data *side = aSide.data;
    if (side == nullptr)
        return 0;
    const IndexRange range
        = model::GetOperationsCallTaskArgumentsIndexRange_Comps(aSide, aProgram, aTask);
    int count = 0;
    // A start below 0 is lifted to 0; with a range of -1 to -1 the loop then does not run, since 0
    // is already past the stop.
    for (int i = std::max(range.Start, 0); i <= range.Stop; ++i) {
        // A stop beyond the array ends the count instead of reading past the last row.
        if (std::size_t(i) >= side->Operations_Call_Task_Arguments.size())
            break;
        const model::TOperation_Call_Task_Argument &a
            = side->Operations_Call_Task_Arguments[std::size_t(i)];
        if (a.Program_ID == aProgram && a.Task_ID == aTask && a.Break_ID == aBreakID
            && a.Operation_ID == aOperationID)
            ++count;
    }
    return count;
}

} // namespace text
