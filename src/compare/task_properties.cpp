#include "compare/task_properties.h"

#include "compare/call_arguments.h"
#include "foundation/text_helpers.h"
#include "foundation/version_rules.h"
#include "model/index_accessors.h"
#include "model/interned_texts.h"
#include "model/project_store.h"
#include "text/expression_text.h"
#include "text/object_names.h"
#include "text/property_decoders.h"
#include "text/property_texts.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"
#include "text/value_texts.h"

#include <algorithm>
#include <type_traits>

namespace compare {

namespace {

// A field stored as one character in one record and as text in the other reads as text.
QString asText(const QString &aText)
{
    return aText;
}
QString asText(QChar aChar)
{
    return foundation::CharText(aChar);
}

// Builds the rows of one list.
class PropertyRows
{
public:
    PropertyRows(const model::SideRef &aSide, int aProgram, int aTask)
        : m_side(aSide)
        , m_program(aProgram)
        , m_task(aTask)
    {
        m_rows.reserve(100);
    }

    void header(const char *aLabel) { add(0, aLabel, QString()); }
    // A row whose value is not shown.
    TCompareProperty &hidden(const char *aLabel, const QString &aValue)
    {
        return add(1, aLabel, aValue);
    }
    // A row shown as compared.
    TCompareProperty &shown(const char *aLabel, const QString &aValue)
    {
        TCompareProperty &row = add(1, aLabel, aValue);
        row.PropValue_toShow = aValue;
        return row;
    }
    // A row whose value may reference an expression by its ISN: shown as the expression's
    // number.
    TCompareProperty &expression(const char *aLabel, const QString &aValue)
    {
        TCompareProperty &row = add(1, aLabel, aValue);
        row.ExprID = text::TextToIntOrZero(aValue);
        row.PropValue_toShow = aValue;
        GetExpressionNumberText(m_side, m_program, m_task, row.PropValue_toShow, row.ExprID);
        return row;
    }

    std::vector<TCompareProperty> take() { return std::move(m_rows); }

private:
    TCompareProperty &add(int aLevel, const char *aLabel, const QString &aValue)
    {
        TCompareProperty row;
        row.Level = aLevel;
        row.PropName = QLatin1String(aLabel);
        row.PropValue = aValue;
        row.ProgramID = m_program;
        row.TaskID = m_task;
        m_rows.push_back(std::move(row));
        return m_rows.back();
    }

    model::SideRef m_side;
    int m_program;
    int m_task;
    std::vector<TCompareProperty> m_rows;
};

// The rows of a program (TProgram) or task (TTask) entry; a null entry gives empty values.
template<class Entry>
std::vector<TCompareProperty> propertyRows(const model::SideRef &aSide, int aProgram, int aTask,
                                           const Entry *aEntry, bool aVersion14OrLater)
{
    constexpr bool programLevel = std::is_same_v<Entry, records::TProgram>;
    const Entry emptyEntry {};
    const Entry &e = aEntry ? *aEntry : emptyEntry;
    const auto yn = [](const auto &value) { return text::YesNoOrText(asText(value)); };
    const auto number = [](int value) { return QString::number(value); };

    PropertyRows rows(aSide, aProgram, aTask);
    if constexpr (programLevel) {
        rows.hidden("Folder", e.Folder);
        rows.shown("Public name", e.Public_Name);
        rows.shown("External", foundation::CharText(e.External_Call));
        TCompareProperty &right = rows.hidden("Execution right", number(e.Right_Execute));
        right.PropValue_toShow
            = text::GetRightName(aSide, text::GetRightIDFromV10ID(aSide, e.Right_Execute), 0);
    }
    rows.shown("Comment", model::GetCommentText(aSide, e.Comment));
    rows.hidden("Last update", e.Update_Date + QLatin1Char(' ') + e.Update_Time);

    rows.header("General");
    rows.shown("Task name", e.Name);
    rows.shown("Task Type", text::DecodeTaskType(asText(e.Task_Type)));
    rows.shown("Interactive", text::YesOrNo(asText(e.Interactive)));
    rows.shown("Offline", yn(e.Offline));
    rows.expression("Initial Mode", text::GetTaskInitialModeText(aSide, aProgram, aTask));
    rows.expression("End Task Condition", yn(e.End_Task_Cnd));
    rows.shown("Evaluate Condition", text::DecodeEvaluateCondition(asText(e.Evaluate_Cnd)));
    rows.expression("Return value", number(e.Return_Value));
    rows.expression("Selection Table", yn(e.Selection_Table));
    rows.shown("Resident task", yn(e.Resident_Task));
    QString taskID;
    text::GetTaskPropertyValue(aSide, aProgram, aTask, taskID, QStringLiteral("TASK_ID"));
    rows.shown("Task ID", taskID);

    rows.header("Behavior");
    rows.expression("Cycle on record", yn(e.Cycle_Record_Main));
    rows.expression("Confirm update", yn(e.Confirm_Update));
    rows.expression("Confirm cancel", yn(e.Confirm_Cancel));
    rows.expression("Force record suffix", yn(e.Force_Record_Suffix));
    rows.expression("Force record delete", yn(e.Force_Record_Delete));
    rows.expression("Refresh task window", yn(e.Refresh_Task_Window));
    rows.expression("Allow events", yn(e.Allow_Events));
    rows.expression("Record event interval", e.Record_Event_Interval);
    rows.shown("Records per page", number(e.Form_Records));
    if (aVersion14OrLater) {
        rows.expression("Dataview result set limit", number(e.DataviewResultSetLimit))
            .SkipCoverting_PropValue_toShow
            = true;
    }

    rows.header("Interface");
    rows.expression("Open Task Windows", yn(e.Open_Task_Window));
    rows.expression("Close Task Window", yn(e.Close_Task_Window));
    rows.expression("Main Display", number(e.Main_display));
    rows.shown("Icon file name", e.IconFileName);
    rows.shown("Route name", e.RouteName);
    if constexpr (programLevel) {
        if (e.Main_Program) {
            TCompareProperty &close = rows.hidden(
                "Close tasks when activating a program from the menu", e.CloseOpenTasks);
            close.PropValue_toShow = e.CloseOpenTasks == QLatin1String("Y") ? QStringLiteral("Yes")
                                                                            : QStringLiteral("No");
            close.ExprID = text::TextToIntOrZero(e.CloseOpenTasks);
            rows.hidden("Run project as", e.RunProjectAs).PropValue_toShow
                = text::DecodeTaskType(e.RunProjectAs);
        }
    }

    rows.header("Data");
    rows.shown("Transaction mode",
               text::DecodeTransactionMode(asText(e.Transaction_Mode), asText(e.Task_Type)));
    rows.shown("Transaction Begin", text::DecodeTransactionBegin(asText(e.Transaction_Begin)));
    rows.shown("Allow empty dataview", yn(e.AllowEmptyDataview));
    rows.expression("Preload view", yn(e.PreloadView));
    rows.shown("Cache strategy", text::DecodeCacheStrategy(asText(e.Cache_strategy)));
    rows.shown("Locking strategy", text::DecodeLockingStrategy(asText(e.Locking_Strategy)));
    rows.shown("Error Behaviour Strategy",
               text::DecodeErrorBehaviour(asText(e.Error_Behavior_Strategy)));

    rows.header("Options");
    rows.expression("Allow options", yn(e.Allow_Options));
    rows.expression("Allow modify", yn(e.Allow_Modify));
    rows.expression("Allow create", yn(e.Allow_Create));
    rows.expression("Allow delete", yn(e.Allow_Delete));
    rows.expression("Allow query", yn(e.Allow_Query));
    rows.expression("Allow locate", yn(e.Allow_Locate));
    rows.expression("Allow range", yn(e.Allow_Range));
    rows.expression("Allow index change", yn(e.Allow_Index_Change));
    rows.expression("Allow sorting", yn(e.Allow_Sorting));
    rows.expression("Allow I/O files", yn(e.Allow_IOFiles));
    rows.expression("Allow index optimization", yn(e.Allow_Index_Optim));
    rows.expression("Allow locate in query", yn(e.Allow_Locate_In_Query));
    rows.expression("Allow Printing data", yn(e.Allow_Print_Data));

    rows.header("Advanced");
    rows.shown("Parallel execution", yn(e.ParallelExecution));
    rows.shown("Initiate main program", yn(e.InitiateMainProgram));
    rows.shown("Copy global parameters", yn(e.CopyGlobalParameters));
    rows.shown("Single instance", yn(e.SingleInstance));
    rows.shown("Headers",
               e.Headers_VariableISN > 0 ? text::GetFieldLetters(
                   aSide, aProgram, aTask, e.Headers_VariableISN, e.Headers_ParentISN)
                                         : QString());
    rows.expression("Keep created context", yn(e.KeepCreatedContext));
    rows.expression("Chunk size expression", number(e.ChunkSizeExpression));
    // The hyperlink settings are shown, not the stored exit address.
    rows.shown("Exit URL", BuildHyperlinkText(aSide, aProgram, aTask));
    return rows.take();
}

} // namespace

void GetExpressionNumberText(const model::SideRef &aSide, int aProgram, int aTask, QString &aText,
                             int aFlowISN)
{
    if (aFlowISN > 0)
        aText = QString::number(text::GetExpressionIDByFlowISN(aSide, aProgram, aTask, aFlowISN));
}

std::vector<TCompareProperty> TaskPropertyRows(const model::SideRef &aSide, int aProgram, int aTask,
                                               const QString &aSourceBranchVersion)
{
    const bool version14 = foundation::IsSourceVersion14OrLater(aSourceBranchVersion);
    const model::TComp_Data *side = aSide.data;
    std::vector<TCompareProperty> rows;
    if (aTask == 0) {
        const records::TProgram *program = nullptr;
        if (side && aProgram >= 0 && aProgram < static_cast<int>(side->Programs.size()))
            program = &side->Programs[static_cast<std::size_t>(aProgram)];
        rows = propertyRows(aSide, aProgram, aTask, program, version14);
    } else if (side && !side->Tasks.empty()) {
        const model::IndexRange range = model::GetTaskIndexRange_Comps(*side, aProgram, aTask);
        if (range.Stop >= range.Start) {
            const records::TTask *task = nullptr;
            const int last = std::min(range.Stop, static_cast<int>(side->Tasks.size()) - 1);
            for (int i = std::max(range.Start, 0); i <= last && !task; ++i) {
                const records::TTask &entry = side->Tasks[static_cast<std::size_t>(i)];
                if (entry.Program_ID == aProgram && entry.Task_ID == aTask)
                    task = &entry;
            }
            rows = propertyRows(aSide, aProgram, aTask, task, version14);
        }
    }
    return rows;
}

namespace {

bool compareTaskProperties(std::vector<TCompareProperty> &left,
                           std::vector<TCompareProperty> &right,
                           const foundation::CompareOptions &aOptions, ComparedSides aSides)
{
    if (left.empty() || right.empty())
        return false;
    const auto compared = [&](const TCompareProperty &row, const model::SideRef &side) {
        if (row.ExprID <= 0)
            return row.PropValue;
        if (aOptions.rbCompareUsedExpressionsByISN)
            return QString::number(row.ExprID);
        return text::GetExpressionText(side, row.ProgramID, row.TaskID, row.ExprID);
    };
    const model::SideRef leftSide = aSides.left;
    const model::SideRef rightSide = aSides.right;
    bool marked = false;
    const std::size_t count = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (left[i].PropName == kLastUpdateLabel && !aOptions.cbMarkChangedIfLastUpdateHasChanged)
            continue;
        if (compared(left[i], leftSide) != compared(right[i], rightSide)) {
            for (TCompareProperty *row : { &left[i], &right[i] }) {
                row->vMode = QStringLiteral("C");
                row->LineBGColor = static_cast<RgbColor>(aOptions.ChangedColor);
            }
            marked = true;
        }
    }
    return marked;
}

} // namespace

ComparedRows<TCompareProperty> CompareTaskPropertyRows(std::vector<TCompareProperty> aLeft,
                                                       std::vector<TCompareProperty> aRight,
                                                       const foundation::CompareOptions &aOptions,
                                                       ComparedSides aSides)
{
    ComparedRows<TCompareProperty> rows { std::move(aLeft), std::move(aRight) };
    rows.marked = compareTaskProperties(rows.left, rows.right, aOptions, aSides);
    return rows;
}

} // namespace compare
