/*
 * Turns one stored program or task entry into a flat list of header and value rows, and compares
 * two such lists. TaskPropertyRows finds the entry, task 0 standing for the program itself, and
 * the propertyRows template writes its fields through a PropertyRows builder in a fixed order.
 * That order matters to the comparison, which pairs rows by position and not by label, so both
 * lists have to be built with the same shape. A row keeps its compared value apart from its shown
 * text, and a positive ExprID moves the comparison from the value to the expression it refers to.
 */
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
// The field's declared type selects the overload, which lets one template read both entry types
// without knowing how each stores a flag.
QString asText(QChar aChar)
{
    return foundation::CharText(aChar);
}

// Builds the rows of one list.
class PropertyRows
{
public:
    // The program and task given here are stamped on each row by add(); the comparison later reads
    // expression texts with these ids, so a builder serves one list only.
    PropertyRows(const model::SideRef &aSide, int aProgram, int aTask)
        : m_side(aSide)
        , m_program(aProgram)
        , m_task(aTask)
    {
        // A full list stays below 100 rows, so the vector does not have to grow while the rows are
        // added.
        m_rows.reserve(100);
    }

    // The labels are written as UTF-16 literals (u"..."): every task of every side has a row
    // for each, and a label over the literal's own data allocates nothing.
    template<std::size_t N> void header(const char16_t (&aLabel)[N])
    {
        // Headers carry an empty value and no ExprID, so two headers at the same position compare
        // as equal.
        add(0, label(aLabel), QString());
    }
    // A row whose value is not shown.
    template<std::size_t N>
    TCompareProperty &hidden(const char16_t (&aLabel)[N], const QString &aValue)
    {
        // The shown text is left unset; a caller that has a readable form sets it through the
        // returned reference, and the comparison still uses the value given here.
        return add(1, label(aLabel), aValue);
    }
    // A row shown as compared.
    template<std::size_t N>
    TCompareProperty &shown(const char16_t (&aLabel)[N], const QString &aValue)
    {
        TCompareProperty &row = add(1, label(aLabel), aValue);
        row.PropValue_toShow = aValue;
        return row;
    }
    // A row whose value may reference an expression by its ISN: shown as the expression's
    // number.
    template<std::size_t N>
    TCompareProperty &expression(const char16_t (&aLabel)[N], const QString &aValue)
    {
        // PropValue keeps the ISN while the shown text turns into the expression's number. Without
        // a positive ExprID, both hold the same text.
        TCompareProperty &row = add(1, label(aLabel), aValue);
        row.ExprID = text::TextToIntOrZero(aValue);
        row.PropValue_toShow = aValue;
        GetExpressionNumberText(m_side, m_program, m_task, row.PropValue_toShow, row.ExprID);
        return row;
    }

    // Moves the rows out of the builder, so this has to be the last call on it.
    std::vector<TCompareProperty> take() { return std::move(m_rows); }

private:
    // A literal's text without a copy: the literal outlives every row.
    template<std::size_t N> static QString label(const char16_t (&aLabel)[N])
    {
        // N counts the terminating zero, which must not become part of the text: u"Data" has N = 5
        // and gives a length of 4. The string does not own its characters, so pass literals only,
        // not a local buffer.
        return QString::fromRawData(reinterpret_cast<const QChar *>(aLabel), qsizetype(N - 1));
    }

    // The returned reference points into the vector. Use it before the next row is added, because
    // growth would invalidate it.
    TCompareProperty &add(int aLevel, const QString &aLabel, const QString &aValue)
    {
        TCompareProperty row;
        row.Level = aLevel;
        row.PropName = aLabel;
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
    // The program-only rows sit behind if constexpr on this flag, so TTask does not need the
    // fields they read.
    constexpr bool programLevel = std::is_same_v<Entry, records::TProgram>;
    // Standing in for a null entry, this keeps the list at its full length, so its rows still line
    // up with those of the other side.
    const Entry emptyEntry {};
    const Entry &e = aEntry ? *aEntry : emptyEntry;
    const auto yn = [](const auto &value) { return text::YesNoOrText(asText(value)); };
    const auto number = [](int value) { return QString::number(value); };

    PropertyRows rows(aSide, aProgram, aTask);
    // These rows come first and shift the ones after them, so a program's list can only be paired
    // with another program's list. Against a task's list, Folder would meet Comment.
    if constexpr (programLevel) {
        rows.hidden(u"Folder", e.Folder);
        rows.shown(u"Public name", e.Public_Name);
        rows.shown(u"External", foundation::CharText(e.External_Call));
        // The right's number is what gets compared; its name is only for display. Two different
        // numbers therefore count as a change even if both resolve to the same name.
        TCompareProperty &right = rows.hidden(u"Execution right", number(e.Right_Execute));
        right.PropValue_toShow
            = text::GetRightName(aSide, text::GetRightIDFromV10ID(aSide, e.Right_Execute), 0);
    }
    rows.shown(u"Comment", model::GetCommentText(aSide, e.Comment));
    // The comparison recognises this row by kLastUpdateLabel, so the label here and that constant
    // have to stay identical, or the option would no longer govern the row.
    rows.hidden(u"Last update", e.Update_Date + QLatin1Char(' ') + e.Update_Time);

    rows.header(u"General");
    rows.shown(u"Task name", e.Name);
    rows.shown(u"Task Type", text::DecodeTaskType(asText(e.Task_Type)));
    rows.shown(u"Interactive", text::YesOrNo(asText(e.Interactive)));
    rows.shown(u"Offline", yn(e.Offline));
    rows.expression(u"Initial Mode", text::GetTaskInitialModeText(aSide, aProgram, aTask));
    rows.expression(u"End Task Condition", yn(e.End_Task_Cnd));
    rows.shown(u"Evaluate Condition", text::DecodeEvaluateCondition(asText(e.Evaluate_Cnd)));
    rows.expression(u"Return value", number(e.Return_Value));
    rows.expression(u"Selection Table", yn(e.Selection_Table));
    rows.shown(u"Resident task", yn(e.Resident_Task));
    QString taskID;
    text::GetTaskPropertyValue(aSide, aProgram, aTask, taskID, QStringLiteral("TASK_ID"));
    rows.shown(u"Task ID", taskID);

    rows.header(u"Behavior");
    rows.expression(u"Cycle on record", yn(e.Cycle_Record_Main));
    rows.expression(u"Confirm update", yn(e.Confirm_Update));
    rows.expression(u"Confirm cancel", yn(e.Confirm_Cancel));
    rows.expression(u"Force record suffix", yn(e.Force_Record_Suffix));
    rows.expression(u"Force record delete", yn(e.Force_Record_Delete));
    rows.expression(u"Refresh task window", yn(e.Refresh_Task_Window));
    rows.expression(u"Allow events", yn(e.Allow_Events));
    rows.expression(u"Record event interval", e.Record_Event_Interval);
    rows.shown(u"Records per page", number(e.Form_Records));
    // Both lists of a comparison need the same version flag. With the row in one list only, each
    // later row would meet its neighbour instead of its counterpart.
    if (aVersion14OrLater) {
        rows.expression(u"Dataview result set limit", number(e.DataviewResultSetLimit))
            .SkipCoverting_PropValue_toShow
            = true;
    }

    rows.header(u"Interface");
    rows.expression(u"Open Task Windows", yn(e.Open_Task_Window));
    rows.expression(u"Close Task Window", yn(e.Close_Task_Window));
    rows.expression(u"Main Display", number(e.Main_display));
    rows.shown(u"Icon file name", e.IconFileName);
    rows.shown(u"Route name", e.RouteName);
    if constexpr (programLevel) {
        // A main program's list is two rows longer from here on, so it lines up only with the list
        // of another main program.
        if (e.Main_Program) {
            TCompareProperty &close = rows.hidden(
                u"Close tasks when activating a program from the menu", e.CloseOpenTasks);
            // Only the exact text "Y" shows as Yes; other text, empty included, shows as No.
            // PropValue keeps the stored text.
            close.PropValue_toShow = e.CloseOpenTasks == QLatin1String("Y") ? QStringLiteral("Yes")
                                                                            : QStringLiteral("No");
            close.ExprID = text::TextToIntOrZero(e.CloseOpenTasks);
            rows.hidden(u"Run project as", e.RunProjectAs).PropValue_toShow
                = text::DecodeTaskType(e.RunProjectAs);
        }
    }

    rows.header(u"Data");
    rows.shown(u"Transaction mode",
               text::DecodeTransactionMode(asText(e.Transaction_Mode), asText(e.Task_Type)));
    rows.shown(u"Transaction Begin", text::DecodeTransactionBegin(asText(e.Transaction_Begin)));
    rows.shown(u"Allow empty dataview", yn(e.AllowEmptyDataview));
    rows.expression(u"Preload view", yn(e.PreloadView));
    rows.shown(u"Cache strategy", text::DecodeCacheStrategy(asText(e.Cache_strategy)));
    rows.shown(u"Locking strategy", text::DecodeLockingStrategy(asText(e.Locking_Strategy)));
    rows.shown(u"Error Behaviour Strategy",
               text::DecodeErrorBehaviour(asText(e.Error_Behavior_Strategy)));

    rows.header(u"Options");
    rows.expression(u"Allow options", yn(e.Allow_Options));
    rows.expression(u"Allow modify", yn(e.Allow_Modify));
    rows.expression(u"Allow create", yn(e.Allow_Create));
    rows.expression(u"Allow delete", yn(e.Allow_Delete));
    rows.expression(u"Allow query", yn(e.Allow_Query));
    rows.expression(u"Allow locate", yn(e.Allow_Locate));
    rows.expression(u"Allow range", yn(e.Allow_Range));
    rows.expression(u"Allow index change", yn(e.Allow_Index_Change));
    rows.expression(u"Allow sorting", yn(e.Allow_Sorting));
    rows.expression(u"Allow I/O files", yn(e.Allow_IOFiles));
    rows.expression(u"Allow index optimization", yn(e.Allow_Index_Optim));
    rows.expression(u"Allow locate in query", yn(e.Allow_Locate_In_Query));
    rows.expression(u"Allow Printing data", yn(e.Allow_Print_Data));

    rows.header(u"Advanced");
    rows.shown(u"Parallel execution", yn(e.ParallelExecution));
    rows.shown(u"Initiate main program", yn(e.InitiateMainProgram));
    rows.shown(u"Copy global parameters", yn(e.CopyGlobalParameters));
    rows.shown(u"Single instance", yn(e.SingleInstance));
    // A variable ISN of 0 or below means no variable and gives an empty value. Otherwise the row
    // holds the field's letters, and those are compared rather than the ISN.
    rows.shown(u"Headers",
               e.Headers_VariableISN > 0 ? text::GetFieldLetters(
                   aSide, aProgram, aTask, e.Headers_VariableISN, e.Headers_ParentISN)
                                         : QString());
    rows.expression(u"Keep created context", yn(e.KeepCreatedContext));
    rows.expression(u"Chunk size expression", number(e.ChunkSizeExpression));
    // The hyperlink settings are shown, not the stored exit address.
    rows.shown(u"Exit URL", BuildHyperlinkText(aSide, aProgram, aTask));
    return rows.take();
}

} // namespace

void GetExpressionNumberText(const model::SideRef &aSide, int aProgram, int aTask, QString &aText,
                             int aFlowISN)
{
    // If ISN 57 belongs to expression 3, the text "57" becomes "3". With an ISN of 0, a plain
    // value such as "Yes" passes through untouched.
    if (aFlowISN > 0)
        aText = QString::number(text::GetExpressionIDByFlowISN(aSide, aProgram, aTask, aFlowISN));
}

std::vector<TCompareProperty> TaskPropertyRows(const model::SideRef &aSide, int aProgram, int aTask,
                                               const QString &aSourceBranchVersion)
{
    const bool version14 = foundation::IsSourceVersion14OrLater(aSourceBranchVersion);
    const model::TComp_Data *side = aSide.data;
    std::vector<TCompareProperty> rows;
    // The program number is used directly as an index into Programs, hence the bounds check. A
    // side without data leaves the pointer null here and still gives the full list of empty
    // values, whereas for a task it gives no rows.
    if (aTask == 0) {
        const records::TProgram *program = nullptr;
        if (side && aProgram >= 0 && aProgram < static_cast<int>(side->Programs.size()))
            program = &side->Programs[static_cast<std::size_t>(aProgram)];
        rows = propertyRows(aSide, aProgram, aTask, program, version14);
    } else if (side && !side->Tasks.empty()) {
        const model::IndexRange range = model::GetTaskIndexRange_Comps(*side, aProgram, aTask);
        // A Stop below Start is the empty range. The difference from a range without a match
        // matters later: an empty list stops the comparison, a list of empty values is compared
        // row by row.
        if (range.Stop >= range.Start) {
            const records::TTask *task = nullptr;
            // The range is clamped to the array before use: Start -1 and Stop 12 over 10 tasks
            // visits indexes 0 to 9. The ids are tested as well, and the first entry that matches
            // ends the loop.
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
    // Gives the text that stands for a row in the comparison. If the same expression has ISN 5 on
    // the left and 9 on the right, the rows differ by ISN but are equal by text. Each text is
    // looked up with the row's own ids in the row's own side, so the sides must come in the same
    // order as the lists.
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
    // Rows beyond the end of the shorter list have no partner and are left as they are.
    const std::size_t count = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Testing the left label is enough, because lists of the same shape have the same label at
        // the same position.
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
    // The lists are moved into the result first, so the marks are set on the rows that are
    // returned.
    ComparedRows<TCompareProperty> rows { std::move(aLeft), std::move(aRight) };
    rows.marked = compareTaskProperties(rows.left, rows.right, aOptions, aSides);
    return rows;
}

} // namespace compare
