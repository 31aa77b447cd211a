/*
 * Replaces the raw references that merge lines carry with the texts one pane shows: expression,
 * variable, form, event, program and folder references become numbers or names looked up in a
 * project slot, and fixed words are translated. FillMrgLineTexts goes through the sections in
 * turn; each fill gets its lines from paneLines and decides per line which slot to read, since a
 * Result line can come from either branch. A Where joins that slot with the line's program and
 * task for the lookups. Many steps write the resolved number into the field that held the
 * reference, so a second pass over the same values would take it for a reference.
 */
#include "merge/merge_line_texts.h"

#include "foundation/event_names.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "foundation/version_rules.h"
#include "merge/merge_lines.h"
#include "merge/merge_screens.h"
#include "merge/merge_store.h"
#include "merge/program_names.h"
#include "records/compare_records.h"
#include "records/project_slots.h"
#include "text/expression_text.h"
#include "text/logic_line_texts.h"
#include "text/object_names.h"
#include "text/property_captions.h"
#include "text/property_decoders.h"
#include "text/property_texts.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"
#include "text/value_texts.h"

namespace merge {

using namespace records;
using foundation::TranslatePhrase;

namespace {

// Shared by the whole program through mergeLineTextHooks(). fillProjProps reads it and falls back
// to the raw property name while the hook is empty.
MergeLineTextHooks gHooks;

// The phrase in the user's language.
QString translated(const QString &aText)
{
    return TranslatePhrase(aText);
}

// For the literals in this file. They are read as Latin-1, so a literal with other characters
// would reach the phrase lookup garbled.
QString translated(const char *aText)
{
    return TranslatePhrase(QString::fromLatin1(aText));
}

// The integer of the trimmed text; 0 when it is not one.
int number(const QString &aText)
{
    // Text too large for an int also clears ok and gives 0. Callers test the result with "> 0", so
    // a name, an empty column and a 0 all count as "no reference" and leave the field as it is.
    bool ok = false;
    const int value = aText.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// The integer after the first ":" of the trimmed text, else of the whole trimmed text.
int numberAfterColon(const QString &aText)
{
    // "Cnd: 57" and plain "57" both give 57. "Cnd: 57: 2" gives 0, because the rest after the
    // first colon, "57: 2", is no integer.
    const QString trimmed = aText.trimmed();
    const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
    return number(colon < 0 ? trimmed : trimmed.mid(colon + 1));
}

bool isBlank(const QString &aText)
{
    return aText.trimmed().isEmpty();
}

// What a line's lookups address: a project slot and the line's program and task.
struct Where
{
    int slot = 0;
    int program = 0;
    int task = 0;

    model::SideRef side() const { return model::SideInSlot(slot); }

    // The expression number of a FlowISN.
    int exprID(int aFlowISN) const
    {
        // Two kinds of number are in play: the FlowISN that rows store and the expression number
        // that users see. The methods taking aFlowISN expect the first and those taking aExprID
        // the second, so a FlowISN has to pass through here before it goes to exprText.
        return text::GetExpressionIDByFlowISN(side(), program, task, aFlowISN);
    }
    // The same as text.
    QString exprNumber(int aFlowISN) const { return QString::number(exprID(aFlowISN)); }
    // "<id>  <text>" of the expression with that FlowISN.
    QString exprNumberAndText(int aFlowISN) const
    {
        return text::GetExpressionNumberAndText(side(), program, task, aFlowISN);
    }
    // The text of the expression with that number, literals translated.
    QString exprTextWithLiterals(int aExprID) const
    {
        // The program and task are passed on to the translation as well, so this Where must be
        // that of the line that owns the expression.
        return text::TranslateExpressionLiterals(
            side(), text::GetExpressionText(side(), program, task, aExprID), program, task);
    }
    // The same with variable letters replaced by names.
    QString exprText(int aExprID) const
    {
        return text::ReplaceVariableLettersInExpression(side(), program, task,
                                                        exprTextWithLiterals(aExprID));
    }
    // The text of the expression with that FlowISN, literals translated.
    QString textByFlowISN(int aFlowISN) const
    {
        // Literals are translated here through the true argument, so no
        // TranslateExpressionLiterals call follows. The Init text of a logic Select passes false
        // and makes that call itself.
        return text::ReplaceVariableLettersInExpression(
            side(), program, task,
            text::GetExpressionTextByFlowISN(side(), program, task, true, aFlowISN));
    }
};

// Program and task come from the line. A line that has none gives 0 for them; fillLogic puts in
// the values of the matching side line in that case.
Where whereOf(const TMrgCommon &aLine, int aSlot)
{
    return { aSlot, aLine.Program_ID, aLine.Task_ID };
}

// The slot of a Result line under the Result rule: the side it takes; a line that takes no
// side stands for the ancestor's line it starts from.
int takenSlot(const TMrgCommon &aLine)
{
    return MrgSideToProjectIdx(aLine.TakeLine);
}

// Left, Right and Base panes read one slot for the whole pane. In the Result pane the slot changes
// from line to line with TakeLine, and aSlot is ignored.
int resultRuleSlot(TMrgSide aPane, const TMrgCommon &aLine, int aSlot)
{
    return aPane == msResult ? takenSlot(aLine) : aSlot;
}

// A section without a working set and a pane outside the four give an empty list, so the fill
// loops then have nothing to do.
MrgLines paneLines(TSection aSection, TMrgSide aPane)
{
    const SectionArrays *set = WorkingSet(aSection);
    if (!set)
        return MrgLines();
    switch (aPane) {
    case msLeft:
        return set->Left;
    case msRight:
        return set->Right;
    case msBase:
        return set->Base;
    case msResult:
        return set->Result;
    default:
        return MrgLines();
    }
}

// aArray names the table of one operation kind, and aIndex is a line's IndexToData, which fits
// that table only when the line's OpType is of the same kind. The result is null when the slot has
// no data or the row is not found, so callers must test it.
template<typename T>
const T *opAt(int aSlot, const std::vector<T> model::TComp_Data::*aArray, int aIndex)
{
    const model::TComp_Data *side = text::sideOf(model::SideInSlot(aSlot));
    return side ? text::rowAt(side->*aArray, aIndex) : nullptr;
}

// "Yes"/"Y" and "No"/"N" in the user's language.
void translateYesNo(QString &aValue)
{
    // The comparison is exact: "Y" becomes the translated "Yes", while "yes" or any other value
    // stays as it is.
    if (aValue == QLatin1String("Yes") || aValue == QLatin1String("Y"))
        aValue = translated("Yes");
    else if (aValue == QLatin1String("No") || aValue == QLatin1String("N"))
        aValue = translated("No");
}

// ---- task sections --------------------------------------------------------------------------

void fillTaskProps(MrgLines &aLines)
{
    for (TMrgCommon &line : aLines) {
        TMrgTaskProp &p = line.TaskProp().edit();
        p.PropName_toShow = translated(p.PropName);
        // Starts from the text to show that the line already has; apart from the yes and no forms
        // it is kept untranslated.
        QString value = p.PropValue_toShow;
        translateYesNo(value);
        p.PropValue_toShow = value;
    }
}

void fillSQL(MrgLines &aLines, TMrgSide aPane, int aSlot)
{
    // These are compared with Display_Text in English, so they must match the texts the lines were
    // built with. The break stops the search once a heading is translated, so that its new text is
    // not compared again.
    static const char *const kHeadings[] = { "SQL Command",     "Database",    "Result Database",
                                             "Input Arguments", "Return Code", "Output Arguments" };
    // SQL lines are resolved in the program being merged, not in the program id of the line; just
    // the task comes from the line.
    const int program = mergeState().CurrentProgramIndex;
    for (TMrgCommon &line : aLines) {
        for (const char *heading : kHeadings) {
            if (line.Display_Text == QLatin1String(heading)) {
                line.Display_Text = translated(heading);
                break;
            }
        }
        const TMrgSQL &sql = *line.SQL();
        if (sql.ArgumentType != sqInputArg && sql.ArgumentType != sqOutputArg
            && sql.ArgumentType != sqRetCode)
            continue;
        const Where w { resultRuleSlot(aPane, line, aSlot), program, line.Task_ID };
        // A field reference wins over an expression. With letters B and name Total the text is
        // "Var: [B]  Total", with two spaces after the bracket. An argument with neither reference
        // keeps its text.
        if (sql.FieldISN > 0) {
            line.Display_Text = translated("Var") + QStringLiteral(": [")
                + text::GetFieldLetters(w.side(), w.program, w.task, sql.FieldISN, sql.ParentISN)
                + QStringLiteral("] ") + QLatin1Char(' ')
                + text::GetVariableName(w.side(), w.program, w.task, sql.FieldISN, sql.ParentISN);
        } else if (sql.ExprISN > 0) {
            line.Display_Text
                = translated("Exp") + QStringLiteral(": ") + w.exprNumberAndText(sql.ExprISN);
        }
    }
}

// A line's columns edited as plain texts; the line keeps them again when the edit ends.
class ColumnsEdit
{
public:
    // Works on a copy of the columns and writes it back in the destructor, so every way out of a
    // fill (continue, return, break) stores the edits. Until then the line's own Columns are out
    // of date: read and write through columns() only.
    explicit ColumnsEdit(TMrgDataView &aLine)
        : m_line(aLine)
        , m_columns(aLine.Columns)
    { }
    // A copied edit would write its own columns back too, and the one destroyed last would
    // overwrite the other's changes.
    ColumnsEdit(const ColumnsEdit &) = delete;
    ColumnsEdit &operator=(const ColumnsEdit &) = delete;
    ~ColumnsEdit() { m_line.Columns = m_columns; }
    TLogicLineColumn &columns() { return m_columns; }

private:
    // Held by reference, so the line must outlive the edit. The fills declare the edit after the
    // line reference, inside the same scope.
    TMrgDataView &m_line;
    TLogicLineColumn m_columns;
};

// The texts of a Select line shared by the data view and the logic.
void fillSelectColumns(TLogicLineColumn &aColumns, const text::RangeLocateLine &aSelect)
{
    aColumns.Column3 = translated(aSelect.kindWord);
    aColumns.Column5 = aSelect.name;
    // The number text "3" is shown as "[3]"; an empty text or "0" means no number and leaves the
    // column empty rather than showing "[0]".
    const bool reference
        = !aSelect.numberText.isEmpty() && aSelect.numberText != QLatin1String("0");
    aColumns.Column6
        = reference ? QLatin1Char('[') + aSelect.numberText + QLatin1Char(']') : QString();
    aColumns.Column7 = aSelect.typeText;
    aColumns.Column8 = aSelect.picture;
}

void fillDataView(MrgLines &aLines, int aSlot)
{
    for (TMrgCommon &line : aLines) {
        // Unlike the other task sections, the choice depends on the line and not on the pane: a
        // line with a change side reads the slot of the side it takes, the rest read aSlot.
        const int slot = line.ChangeSide != csNone ? takenSlot(line) : aSlot;
        const model::SideRef sideRef = model::SideInSlot(slot);
        const Where w = whereOf(line, slot);
        TMrgDataView &dv = line.DataView().edit();
        ColumnsEdit edit(dv);
        TLogicLineColumn &c = edit.columns();
        // The main table row has no operation and is known by its break level "RM".
        if (dv.OpType == otNone && dv.Break_Level == QLatin1String("RM")) {
            c.Column5 = text::GetMainTableChangedName(sideRef, w.program, w.task);
            // A changed name takes precedence over the table's own name. The continue still stores
            // it, because the edit writes back when it goes out of scope.
            if (!c.Column5.isEmpty())
                continue;
            // The line only tells that the table belongs to a component; the component id used for
            // the lookups is read again from the slot. The name comes from the component's table
            // list when component data is loaded, otherwise from the component's item list.
            if (dv.TableComponentID != 0) {
                const int component = text::GetMainTableComponentID(sideRef, w.program, w.task);
                c.Column5 = text::componentDataLoaded()
                    ? text::GetComponentTableName(sideRef, component, dv.TableISN, true)
                    : text::GetComponentItemName(sideRef, component, ciDataSource, dv.TableISN,
                                                 true, false, 0);
                c.Column8 = text::GetComponentTableKeyName(
                    sideRef, component, text::GetMainTableV10ID(sideRef, w.program, w.task), true,
                    text::GetMainKeyISN(sideRef, w.program, w.task));
            } else {
                // The table is found in two steps: the line's TableISN is looked up as a V10 id,
                // which gives an index into the slot's tables, and that index gives the name.
                c.Column5 = text::GetTableName(sideRef,
                                               text::FindTableIndexByV10ID(sideRef, dv.TableISN));
            }
        } else if (dv.OpType == otSelect) {
            const text::RangeLocateLine select
                = text::FormatRangeLocateLine(sideRef, line.IndexToData, false);
            fillSelectColumns(c, select);
            // An empty range text does not clear the column; what the line was built with stays.
            if (!select.rangeFrom.isEmpty())
                c.Column9 = select.rangeFrom;
            if (!select.rangeTo.isEmpty())
                c.Column10 = select.rangeTo;
            const TOperation_Select *op
                = opAt(slot, &model::TComp_Data::Operations_Select, line.IndexToData);
            // On a Select with a link type the locate texts take the place of the range texts in
            // the same two columns. This has to come after the range step, and an empty locate
            // text leaves the range text standing.
            if (op && !op->Link_Type.isNull() && !op->Link_Type.isSpace()) {
                if (!select.locateFrom.isEmpty())
                    c.Column9 = select.locateFrom;
                if (!select.locateTo.isEmpty())
                    c.Column10 = select.locateTo;
            }
            // The Init columns are filled only for a real expression number, so "0" or an empty
            // text adds no "Init:" caption.
            if (number(select.initExpressionNumber) > 0) {
                c.Column11 = translated("Init:");
                c.Column12 = select.initExpressionNumber;
                c.Column13 = select.initText;
            }
        } else if (dv.OpType == otLink) {
            if (dv.TableComponentID > 0) {
                c.Column8 = text::GetComponentTableKeyName(sideRef, dv.TableComponentID,
                                                           dv.TableISN, true, dv.Key_ISN);
                c.Column7 = translated("Index") + QLatin1Char(':');
            }
            const TOperation_Link *op
                = opAt(slot, &model::TComp_Data::Operations_Link, line.IndexToData);
            if (op && op->Flow_CND != 0) {
                // In sources under this flag Flow_CND is a FlowISN and must be turned into the
                // expression number; in the others it is used as that number directly.
                const int condition = foundation::SourceVersionFlags().SourceIsV13Or14A
                    ? w.exprID(op->Flow_CND)
                    : op->Flow_CND;
                // From 1 upwards the condition is an expression and its number is shown. A
                // negative value is a coded answer that YesNoOrNumber puts into words; 0 never
                // gets here.
                c.Column11 = translated("Cnd:") + QLatin1Char(' ')
                    + (op->Flow_CND >= 1 ? QString::number(condition)
                                         : translated(text::YesNoOrNumber(op->Flow_CND)));
                c.Column12 = w.exprText(condition);
                text::RemoveLineBreaks(c.Column11);
            }
        }
    }
}

// The task that a definition reference of an operation names: the main program for 32768.
void definitionTask(int aSlot, int aProgram, int aTask, int aReference, int &aOutProgram,
                    int &aOutTask)
{
    // The main program's definitions are addressed as program 1, task 0, whichever program the
    // operation itself belongs to.
    if (aReference == text::kMainProgramTaskRef) {
        aOutProgram = 1;
        aOutTask = 0;
        return;
    }
    // Any other reference stays within the operation's program; the task is resolved relative to
    // the operation's own task.
    aOutProgram = aProgram;
    aOutTask = text::ResolveReferencedTaskID(model::SideInSlot(aSlot), aProgram, aTask, aReference);
}

void fillLogicCondition(TLogicLineColumn &c, const TMrgDataView &dv, const Where &w)
{
    // Select lines are left out because their Column9 holds the Init expression. The Select case
    // of fillLogicLine resolves it and needs the FlowISN still in place.
    if (!foundation::SourceVersionFlags().SourceIsV13Or14A || dv.OpType == otSelect
        || isBlank(c.Column9))
        return;
    // With a colon the text is a caption and a FlowISN: if FlowISN 57 is expression 4, "Cnd: 57"
    // becomes "Cnd: 4" and its text goes to Column10. A caption without a number stays unchanged.
    if (c.Column9.contains(QLatin1Char(':'))) {
        const int n = numberAfterColon(c.Column9);
        if (n > 0) {
            const int id = w.exprID(n);
            c.Column9 = translated("Cnd:") + QLatin1Char(' ') + QString::number(id);
            c.Column10 = w.exprText(id);
        }
        return;
    }
    // A condition that always holds says nothing worth a column.
    const QString trimmed = c.Column9.trimmed();
    // Both forms are tested because the word may be in English or already in the user's language.
    if (trimmed == QLatin1String("Yes") || trimmed == translated("Yes"))
        c.Column9.clear();
}

void fillLogicLine(TMrgCommon &aLine, TMrgSide aPane, const Where &w)
{
    TMrgDataView &dv = aLine.Logic().edit();
    ColumnsEdit edit(dv);
    TLogicLineColumn &c = edit.columns();
    const int slot = w.slot;
    const model::SideRef sideRef = model::SideInSlot(slot);
    // Must run before the header step below. Both work on Column9 but do not convert it twice: a
    // text with a colon is handled here and the resulting "Cnd: 4" is no plain integer, while a
    // bare "57" is left here for the header step.
    fillLogicCondition(c, dv, w);

    if (dv.LogicUnitHeader) {
        if (number(c.Column9) > 0)
            c.Column9 = w.exprNumber(number(c.Column9));
        // For break level "F" Column8 carries a caption and a FlowISN, which becomes "Returns: "
        // and the expression number. Without a number the column stays.
        if (dv.Break_Level == QLatin1String("F")) {
            const int n = numberAfterColon(c.Column8);
            if (n > 0)
                c.Column8 = translated("Returns") + QStringLiteral(": ") + w.exprNumber(n);
        } else if (dv.Break_Level == QLatin1String("VC") && dv.FieldID > 0) {
            // The variable of a "VC" header is shown as its letters in brackets, such as "[AB]",
            // with its name in the next column.
            c.Column4 = QLatin1Char('[')
                + text::GetSelectVariableLetters(sideRef, w.program, w.task, dv.FieldID)
                + QLatin1Char(']');
            c.Column5 = text::GetVariableName(sideRef, w.program, w.task, dv.FieldID,
                                              text::GetTaskV10ID(sideRef, w.program, w.task));
        }
        // Header lines end here, so none of the operation cases below looks up a row with their
        // IndexToData.
        return;
    }

    switch (dv.OpType) {
    case otUpdate: {
        const TOperation_Update *op
            = opAt(slot, &model::TComp_Data::Operations_Update, aLine.IndexToData);
        // Without the operation row the columns keep the texts they were built with. The form
        // cases below do the same.
        if (!op)
            break;
        // The updated variable may be defined in another task or in the main program, so its
        // letters are looked up where v10_ParentID points and not in the line's own task.
        if (op->v10_VariableID > 0) {
            int program = 0, task = 0;
            definitionTask(slot, w.program, w.task, op->v10_ParentID, program, task);
            c.Column4
                = text::GetSelectVariableLettersInRange(sideRef, program, task, op->v10_VariableID);
        }
        // A blank Column6 means the line was built without a "With" part, and none is added then.
        // Expression is a FlowISN: the number goes to Column6 and the text to Column7.
        if (!isBlank(c.Column6) && op->Expression > 0) {
            c.Column6 = translated("With:") + QLatin1Char(' ') + w.exprNumber(op->Expression);
            c.Column7 = w.textByFlowISN(op->Expression);
        }
        break;
    }
    case otSelect: {
        // A Select without a variable kind has no variable to describe and keeps its columns.
        if (dv.VariableType == vtNone)
            break;
        fillSelectColumns(c, text::FormatRangeLocateLine(sideRef, aLine.IndexToData, false));
        // The Result pane shows the bare name: "[AB] Total" becomes "Total". The startsWith test
        // protects names that have a bracket further on, which StripBracketPrefix would cut.
        if (aPane == msResult && c.Column5.startsWith(QLatin1Char('[')))
            c.Column5 = StripBracketPrefix(c.Column5);
        if (!isBlank(c.Column9)) {
            // Column9 still holds the FlowISN because fillLogicCondition skips Select lines. Here
            // the variable letters do not go through ReplaceVariableLettersInExpression, as they
            // do in exprText.
            const int n = numberAfterColon(c.Column9);
            if (n > 0) {
                c.Column9 = translated("Init:") + QLatin1Char(' ') + w.exprNumber(n);
                c.Column10 = text::TranslateExpressionLiterals(
                    sideRef, text::GetExpressionTextByFlowISN(sideRef, w.program, w.task, false, n),
                    w.program, w.task);
            }
        }
        break;
    }
    case otCallTask: {
        const TOperation_Call_Task *op
            = opAt(slot, &model::TComp_Data::Operations_Call_Task, aLine.IndexToData);
        if (!isBlank(c.Column4) && op) {
            // Read before Column4 is overwritten, since the mode decides what it is: a task's V10
            // id for T, a program ISN for P, the FlowISN of an expression for E.
            const int k = number(c.Column4);
            // A mode B call without a number takes its target from two expressions, shown as
            // cabinet text, dot, program text.
            if (k < 1 && op->Mode == QLatin1Char('B')) {
                c.Column4 = w.exprText(w.exprID(op->CabinetName_exp)) + QLatin1Char('.')
                    + w.exprText(w.exprID(op->ProgramName_exp));
            } else if (op->Mode == QLatin1Char('T')) {
                c.Column4 = QString::number(text::GetTaskNumberByV10ID(sideRef, w.program, k));
                c.Column5 = text::GetTaskNameByV10ID(sideRef, w.program, w.task, k);
            } else if (op->Mode == QLatin1Char('P')) {
                // Without the project's program list the called program's number is not known:
                // the reference is shown as written, as the line details show it, never a 0
                // that hides which program is called.
                const int program = text::GetProgramIDByISN(sideRef, k);
                c.Column4 = QString::number(program > 0 ? program : k);
                c.Column5 = text::GetProgramNameByISN(sideRef, k);
            } else if (op->Mode == QLatin1Char('E')) {
                c.Column4 = w.exprNumber(k);
                c.Column5 = w.exprTextWithLiterals(w.exprID(k));
            }
        }
        // When only the name is known it moves into the number's column, so the line shows no gap.
        if (isBlank(c.Column4) && !isBlank(c.Column5)) {
            c.Column4 = c.Column5;
            c.Column5.clear();
        }
        break;
    }
    case otOutputForm:
    case otInputForm: {
        int opProgram = 0, opTask = 0, formTask = 0, ioTask = 0, form = 0, ioFile = 0;
        if (dv.OpType == otOutputForm) {
            const TOperation_Output_Form *op
                = opAt(slot, &model::TComp_Data::Operations_Output_Form, aLine.IndexToData);
            if (!op)
                break;
            // The form and the I/O file are resolved from the program and task stored in the
            // operation row, not from those of the line.
            opProgram = op->Program_ID, opTask = op->Task_ID, formTask = op->Form_Definition_Task;
            ioTask = op->IO_File_Definition_Task, form = op->v10_ID, ioFile = op->IO_File;
        } else {
            const TOperation_Input_Form *op
                = opAt(slot, &model::TComp_Data::Operations_Input_Form, aLine.IndexToData);
            if (!op)
                break;
            opProgram = op->Program_ID, opTask = op->Task_ID, formTask = op->Form_Definition_Task;
            ioTask = op->IO_File_Definition_Task, form = op->v10_ID, ioFile = op->IO_File;
        }
        int fp = 0, ft = 0;
        // Form and I/O file have separate definition references and can live in different tasks,
        // so each gets its own definitionTask call.
        definitionTask(slot, opProgram, opTask, formTask, fp, ft);
        const int formID = text::FindFormIDByV10ID(sideRef, fp, ft, form);
        // Form numbers run on across tasks: with a count start of 5 for the defining task, its
        // form 2 is shown as 7. The name lookup still needs the number within the task. I/O files
        // below are counted the same way.
        c.Column4 = QString::number(formID + text::GetTaskFormCountStart(sideRef, fp, ft));
        c.Column5 = text::GetFormName(sideRef, fp, ft, formID);
        int ip = 0, it = 0;
        definitionTask(slot, opProgram, opTask, ioTask, ip, it);
        const int file = text::GetIOFileIDByFlowISN(sideRef, ip, it, ioFile);
        c.Column6 = translated("I/O:") + QLatin1Char(' ')
            + QString::number(text::GetTaskIOFileCountStart(sideRef, ip, it) + file);
        c.Column7 = text::GetIOFileName(sideRef, ip, it, file);
        break;
    }
    case otEvaluate: {
        const int n = number(c.Column4);
        if (n > 0) {
            QString id;
            // One lookup gives both parts: the text is returned and the expression number comes
            // back through id, which then replaces the FlowISN in Column4.
            c.Column5 = text::GetExpressionIDAndTextByFlowISN(sideRef, w.program, w.task, n, id);
            c.Column4 = id;
        }
        break;
    }
    case otInvoke: {
        // Only these two kinds have their Column5 read as an expression. It must be resolved
        // before the shift below moves it into Column4.
        if (dv.OpInvokeType == itOSCmd || dv.OpInvokeType == itUPD) {
            const int n = number(c.Column5);
            if (n > 0)
                c.Column5 = w.exprNumberAndText(n);
        }
        // Invoke lines show their kind and target together, the rest one column to the left.
        c.Column3 = c.Column3 + QLatin1Char(' ') + c.Column4;
        c.Column4 = c.Column5;
        c.Column5.clear();
        break;
    }
    case otRaiseEvent: {
        const TOperation_Raise_Event *op
            = opAt(slot, &model::TComp_Data::Operations_Raise_Event, aLine.IndexToData);
        // Only user events are looked up by name; events of other types keep the text they were
        // built with.
        if (op && op->Event_Type == QLatin1Char('U')) {
            int ep = 0, et = 0;
            definitionTask(slot, op->Program_ID, op->Task_ID, op->User_Event_Definition_Task, ep,
                           et);
            // An event counts as a component's only if that component is found in this slot. A
            // component id the slot does not know falls back to the event lookup in the defining
            // task.
            const bool fromComponent = op->Magic_Component_v10_ID > 0
                && text::FindComponentIndexByV10ID(sideRef, op->Magic_Component_v10_ID) >= 0;
            c.Column4 = fromComponent
                ? text::GetComponentItemName(
                    sideRef, text::GetComponentIDByV10ID(sideRef, op->Magic_Component_v10_ID),
                    ciEvent, op->User_Event, true, false, 0)
                : text::GetEventNameByV10ID(sideRef, ep, et, op->User_Event);
            c.Column5.clear();
        }
        // Applies to events of every type: the FlowISN after the colon becomes the expression
        // number behind "Wait:".
        const int n = numberAfterColon(c.Column7);
        if (n > 0)
            c.Column7 = translated("Wait:") + QLatin1Char(' ') + w.exprNumber(n);
        break;
    }
    case otBlock: {
        const int n = number(c.Column4);
        if (n > 0)
            c.Column4 = w.exprNumber(n);
        break;
    }
    case otVerify: {
        const int n = number(c.Column4);
        if (n > 0) {
            const int id = w.exprID(n);
            c.Column4 = QString::number(id);
            // A Column5 that is already blank stays blank, so the expression text appears only on
            // lines built to show one; Column4 gets the number either way.
            if (!isBlank(c.Column5))
                c.Column5 = w.exprText(id);
        }
        break;
    }
    default:
        break;
    }
}

void fillLogic(MrgLines &aLines, TMrgSide aPane, int aSlot)
{
    const SectionArrays *set = WorkingSet(sLogic);
    for (std::size_t i = 0; i < aLines.size(); ++i) {
        TMrgCommon &line = aLines[i];
        Where w = whereOf(line, resultRuleSlot(aPane, line, aSlot));
        // A Result filler, or a line without its program, reads the program and task of the
        // side line it stands for.
        if (aPane == msResult && set && (line.BlankLine || line.Program_ID == 0)) {
            const MrgLines &side = line.TakeLine == tlLeft ? set->Left : set->Right;
            // Result and side lists run row for row, so the same index finds the line a filler
            // stands for. The bound check covers a side list that is shorter; the line then keeps
            // its own program and task.
            if (i < side.size()) {
                w.program = side[i].Program_ID;
                w.task = side[i].Task_ID;
            }
        }
        fillLogicLine(line, aPane, w);
    }
}

void fillIODevices(MrgLines &aLines, TMrgSide aPane, int aSlot)
{
    for (TMrgCommon &line : aLines) {
        const Where w = whereOf(line, resultRuleSlot(aPane, line, aSlot));
        TMrgIODevice &io = line.IODevice().edit();
        // Both fields are texts that may hold a FlowISN; one that is not a positive number stays
        // as written.
        if (number(io.ExpVar) > 0)
            io.ExpVar = w.exprNumber(number(io.ExpVar));
        if (number(io.PDlg) > 0)
            io.PDlg = w.exprNumber(number(io.PDlg));
    }
}

void fillEvents(MrgLines &aLines, TMrgSide aPane, int aSlot)
{
    for (TMrgCommon &line : aLines) {
        const TMrgEvent &event = *line.Event();
        // The trigger type is compared in English, so it must not be translated beforehand. Only
        // the expression number is shown, without its text.
        if (event.TriggerType == QLatin1String("Expression") && event.Trigger > 0)
            line.Display_Text
                = whereOf(line, resultRuleSlot(aPane, line, aSlot)).exprNumber(event.Trigger);
    }
}

void fillDBTables(MrgLines &aLines, TMrgSide aPane, int aSlot)
{
    for (TMrgCommon &line : aLines) {
        const Where w = whereOf(line, resultRuleSlot(aPane, line, aSlot));
        TMrgDBTable &table = line.DBTable().edit();
        if (table.Expr > 0)
            table.Expr_details = w.exprNumberAndText(table.Expr);
        const model::TComp_Data *side = text::sideOf(w.side());
        // The ids of the XML variable are not on the line; they come from the table row it was
        // built from, which must be read from the same slot as the names.
        const TDBTable *loaded = side ? text::rowAt(side->DBTables, line.IndexToData) : nullptr;
        if (loaded && loaded->XMLVar_eDevID > 0)
            table.XMLVar_AA = text::GetVariableName(w.side(), w.program, w.task,
                                                    loaded->XMLVar_eDevID, loaded->XMLVar_Parent);
    }
}

void resolveFormItemProgramNumbers(MrgLines &aLines, int aSlot)
{
    for (TMrgCommon &line : aLines) {
        // Lines without a form item record are passed over before edit() is called on them.
        if (!line.FormItem().isAllocated())
            continue;
        for (TMrgFormItemProperty &p : line.FormItem().edit().Properties) {
            if (p.PropName != QLatin1String("PRG/TSK num"))
                continue;
            // The ISN is replaced in place by the program number. A value that has been replaced
            // would be read as an ISN if it came through here again.
            const int isn = number(p.PropValue);
            if (isn > 0)
                p.PropValue
                    = QString::number(text::GetProgramIDByISN(model::SideInSlot(aSlot), isn));
        }
    }
}

void fillRange(MrgLines &aLines, TMrgSide aPane, int aSlot)
{
    // The row's position decides how it is treated, so the range lines must keep their fixed order
    // and number; an inserted or dropped row would shift every case below.
    for (std::size_t r = 0; r < aLines.size(); ++r) {
        TMrgCommon &line = aLines[r];
        const Where w = whereOf(line, resultRuleSlot(aPane, line, aSlot));
        TMrgRange &range = line.Range().edit();
        const int value = number(range.PropValue);
        const bool expression = value > 0 || range.Range_Exp > 0;
        // These rows show number and text of an expression. A number in PropValue goes before
        // Range_Exp: with PropValue "57" FlowISN 57 is looked up even if Range_Exp is set as well.
        if (r == 1 || r == 5 || r == 8 || r == 11) {
            range.PropValue_toShow = expression
                ? w.exprNumberAndText(value > 0 ? value : range.Range_Exp)
                : range.PropValue;
        } else if (r >= 14) {
            // The FlowISN becomes the expression number in place: these lines are filled once.
            if (expression)
                range.Range_Exp = w.exprID(range.Range_Exp);
            else
                range.PropValue_toShow = range.PropValue;
        } else {
            range.PropValue_toShow = range.PropValue;
        }
        range.PropName_toShow = translated(range.PropName);
        // Comes last on purpose: whatever the position rules above put into the value of this row
        // is replaced by the WHERE text of the task.
        if (range.DataType == dtRangeDBSQLWhere)
            range.PropValue_toShow
                = text::GetSQLWhereTexts(w.side(), w.program, w.task, true).whereText;
    }
}

void fillSort(MrgLines &aLines, TMrgSide aPane, int aSlot)
{
    for (TMrgCommon &line : aLines) {
        // A row without variable letters, such as a filler, has no name to look up and is not
        // edited.
        if (line.Sort()->Variable_AA.isEmpty())
            continue;
        const Where w = whereOf(line, resultRuleSlot(aPane, line, aSlot));
        TMrgSort &sort = line.Sort().edit();
        sort.VariableName = text::GetVariableName(w.side(), w.program, w.task, sort.Variable_ID,
                                                  text::GetTaskV10ID(w.side(), w.program, w.task));
    }
}

// ---- repository sections --------------------------------------------------------------------

void folderName(QString &aFolder, int aSlot, int aKind)
{
    // The field holds the folder's ISN as text and is overwritten with the name; text that is not
    // a positive number stays. The callers pass kind 1 for models, 2 for data sources, 4 for
    // helps, 5 for rights and 7 for CRR; programs use 8 directly.
    const int isn = number(aFolder);
    if (isn > 0)
        aFolder = text::GetFolderName(model::SideInSlot(aSlot), aKind, isn);
}

void fillFolders(TMrgSide aPane, int aSlot)
{
    // Folder names are read from aSlot for every line, in the Result pane too; the side a line
    // takes is not looked at here.
    for (TMrgCommon &line : paneLines(sModels, aPane)) {
        if (line.Model().isAllocated())
            folderName(line.Model().edit().Folder, aSlot, 1);
    }
    for (TMrgCommon &line : paneLines(sDataSources, aPane)) {
        if (line.DS().isAllocated())
            folderName(line.DS().edit().Folder, aSlot, 2);
    }
    for (TMrgCommon &line : paneLines(sHelps, aPane)) {
        if (line.Help().isAllocated())
            folderName(line.Help().edit().Folder, aSlot, 4);
    }
    for (TMrgCommon &line : paneLines(sRights, aPane)) {
        if (line.Right().isAllocated())
            folderName(line.Right().edit().Folder, aSlot, 5);
    }
    for (TMrgCommon &line : paneLines(sCRR, aPane)) {
        TMrgCRR &crr = line.CRR().edit();
        crr.ComponentType_toShow = text::DecodeServiceType(crr.ComponentType);
        folderName(crr.Folder, aSlot, 7);
    }
    for (TMrgCommon &line : paneLines(sProgs, aPane)) {
        // Programs keep the ISN in a field of its own, so writing the name does not destroy the
        // reference as it does in the sections above.
        if (line.Prog()->FolderISN > 0) {
            TMrgProg &prog = line.Prog().edit();
            prog.Folder = text::GetFolderName(model::SideInSlot(aSlot), 8, prog.FolderISN);
        }
    }
}

void fillExpressions(MrgLines &aLines, TMrgSide aPane, int aSlot)
{
    for (TMrgCommon &line : aLines) {
        const TMrgExpr &expr = *line.Expr();
        // Fillers and other lines without an expression number keep their display text.
        if (expr.ExprID <= 0)
            continue;
        const Where w = whereOf(line, resultRuleSlot(aPane, line, aSlot));
        // The expression comes from the line itself, and only its literals are translated through
        // the slot; variable letters stay letters.
        line.Display_Text
            = text::TranslateExpressionLiterals(w.side(), expr.Expression, w.program, w.task);
    }
}

void fillProjProps(MrgLines &aLines, TMrgSide aPane, int aSlot)
{
    for (TMrgCommon &line : aLines) {
        const int slot = resultRuleSlot(aPane, line, aSlot);
        const model::SideRef sideRef = model::SideInSlot(slot);
        TMrgProjProps &p = line.ProjProps().edit();
        const QString display = gHooks.ProjectPropertyDisplayName
            ? gHooks.ProjectPropertyDisplayName(p.PropertyName)
            : p.PropertyName;
        p.PropName_toShow = translated(display);
        // 0 when the property refers to no object. The two properties below that name a right or a
        // menu then show an empty value.
        const int object = number(p.Arg_Obj);
        if (p.PropertyName == QLatin1String("NulArithmetic")
            || p.PropertyName == QLatin1String("WindowSortBy")) {
            p.PropValue_toShow = text::GetPropertyValueDisplayText(p.PropertyName, p.Arg_Val, true);
        } else if (p.PropertyName == QLatin1String("RemoteFlowMonitorRight")) {
            p.PropValue_toShow
                = object > 0 ? text::GetRightNumberAndName(sideRef, object) : QString();
        } else if (p.PropertyName == QLatin1String("_SystemContextMenu")) {
            // Arg_Obj is a tool number here: it is first turned into the index of a main menu, and
            // the index gives the name.
            p.PropValue_toShow = object > 0 ? text::GetMainMenuName(
                                     sideRef, text::FindMainMenuIndexByToolNumber(sideRef, object))
                                            : QString();
        } else {
            p.PropValue_toShow = p.Arg_Val;
        }
        // Placed after all branches so that values decoded above are covered as well as plain
        // ones.
        translateYesNo(p.PropValue_toShow);
    }
}

void fillMenus(MrgLines &aLines, TMrgSide aPane, int aSlot)
{
    for (TMrgCommon &line : aLines) {
        if (!line.Menu().isAllocated())
            continue;
        const int slot = resultRuleSlot(aPane, line, aSlot);
        const model::SideRef sideRef = model::SideInSlot(slot);
        TMrgMenu &m = line.Menu().edit();
        m.AccessKeyName = foundation::GetSystemEventName(m.AccessKey);
        QString entry = translated(foundation::GetMenuEntryTypeAndSourceName(m.MType, QString()));
        // Type "2" calls a program. A component id below 1 means one of the project's own
        // programs, shown with "#" and its number; otherwise the name comes from the component's
        // items.
        if (m.MType == QLatin1String("2")) {
            entry += m.Prg_Magic_Component_ID < 1
                ? QStringLiteral(": #") + text::GetProgramNumberAndName(sideRef, m.Call_Program)
                : QStringLiteral(": ")
                    + text::GetComponentItemName(sideRef, m.Prg_Magic_Component_ID, ciProgram,
                                                 m.Call_Program, true, false, 0);
        } else if (m.MType == QLatin1String("3")) {
            // Type "3" raises an event, whose details are in a separate trigger list. Both the
            // main menu id and the entry id have to match; without a match the entry keeps its
            // plain type name.
            const model::TComp_Data *side = text::sideOf(sideRef);
            const int row = side ? text::findFirst(side->Menu_Event_Triggers,
                                                   [&m](const TMenu_Event_Trigger &t) {
                                                       return t.Main_Menu_ID == m.Main_Menu_ID
                                                           && t.Menu_Entry_ID == m.Menu_Entry_ID;
                                                   })
                                 : -1;
            if (row >= 0) {
                const TMenu_Event_Trigger &t = side->Menu_Event_Triggers[std::size_t(row)];
                // The text is built anew instead of extended, because the caption also depends on
                // the event type. Internal (I), system (S) and user (U) events then add their
                // name; a user event of the project itself is looked up in the main program,
                // addressed as program 1, task 0.
                entry = translated(foundation::GetMenuEntryTypeAndSourceName(m.MType, t.Event_Type))
                    + QStringLiteral(": ");
                if (t.Event_Type == QLatin1String("I"))
                    entry += foundation::TranslateUIText(
                        foundation::GetInternalEventName(t.Event_Action));
                else if (t.Event_Type == QLatin1String("S"))
                    entry += foundation::GetSystemEventName(t.Key_Action);
                else if (t.Event_Type == QLatin1String("U"))
                    entry += t.Magic_Component_ID < 1
                        ? text::GetEventNameByV10ID(sideRef, 1, 0, t.User_Event)
                        : text::GetComponentItemName(sideRef, t.Magic_Component_ID, ciEvent,
                                                     t.User_Event, true, false, 0);
            }
        } else if (m.MType == QLatin1String("4")) {
            entry += QStringLiteral(": ") + m.Ext;
        }
        m.Display_Text = translated(entry);
        if (!m.MType.isEmpty())
            m.MType_desc = translated(foundation::GetMenuEntryTypeName(m.MType));
    }
}

} // namespace

// Returns the shared object itself, so a hook must be set before FillMrgLineTexts runs to have an
// effect on the property names.
MergeLineTextHooks &mergeLineTextHooks()
{
    return gHooks;
}

QString StripBracketPrefix(const QString &aText)
{
    // "[AB] Total" gives "Total". Text lacking either bracket comes back unchanged. The bracket
    // need not be at the start: "Sum [x] net" gives "net", so callers that want only a prefix
    // removed must check for it first.
    const qsizetype close = aText.indexOf(QLatin1Char(']'));
    if (!aText.contains(QLatin1Char('[')) || close < 0)
        return aText;
    return aText.mid(close + 1).trimmed();
}

void ResolveFormItemProgramNumbers(TMrgSide aPane, int aSlot)
{
    // Does the form item step of FillMrgLineTexts alone. Since that step replaces ISNs in place,
    // the same lines should go through only one of the two.
    MrgLines lines = paneLines(sFormItems, aPane);
    resolveFormItemProgramNumbers(lines, aSlot);
}

void FillMrgLineTexts(TMrgSide aPane, int aSlot, MergeScreens *aScreens)
{
    ProgramNamesState &names = programNamesState();
    // The names of all three slots are loaded on the first call, whichever pane it is for. Later
    // calls reuse them for as long as the flag stays set.
    if (!names.ProgramNamesFilled) {
        for (int slot :
             { records::kSourceBranchSlot, records::kTargetBranchSlot, records::kAncestorSlot })
            LoadProgramNames(slot);
        names.ProgramNamesFilled = true;
    }
    // The screens are optional; with a null pointer only the line texts are filled.
    if (aScreens)
        aScreens->showBaseProgramNameInDockPanel();

    const auto lines = [aPane](TSection section) { return paneLines(section, aPane); };
    {
        MrgLines l = lines(sTaskProps);
        fillTaskProps(l);
    }
    {
        MrgLines l = lines(sSQL);
        fillSQL(l, aPane, aSlot);
    }
    {
        MrgLines l = lines(sDataView);
        fillDataView(l, aSlot);
    }
    {
        MrgLines l = lines(sLogic);
        fillLogic(l, aPane, aSlot);
    }
    {
        MrgLines l = lines(sIODevices);
        fillIODevices(l, aPane, aSlot);
    }
    {
        MrgLines l = lines(sEvents);
        fillEvents(l, aPane, aSlot);
    }
    {
        MrgLines l = lines(sDBTables);
        fillDBTables(l, aPane, aSlot);
    }
    {
        MrgLines l = lines(sFormItems);
        resolveFormItemProgramNumbers(l, aSlot);
    }
    {
        MrgLines l = lines(sRange);
        fillRange(l, aPane, aSlot);
    }
    {
        MrgLines l = lines(sSort);
        fillSort(l, aPane, aSlot);
    }
    // This is a different version flag from the one that decides how conditions are read. Without
    // it the folder fields keep what they hold, and the decoded component type of CRR lines is not
    // filled either.
    if (foundation::SourceVersionFlags().SourceIsV13Or14B)
        fillFolders(aPane, aSlot);
    {
        MrgLines l = lines(sExpressions);
        fillExpressions(l, aPane, aSlot);
    }
    {
        MrgLines l = lines(sProjProps);
        fillProjProps(l, aPane, aSlot);
    }
    {
        MrgLines l = lines(sMenus);
        fillMenus(l, aPane, aSlot);
    }
}

} // namespace merge
