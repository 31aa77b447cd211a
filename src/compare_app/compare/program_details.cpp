/*
 * Fills, compares and reads the detail sections of one program or task for a left and a right
 * side. ShowProgramDetails reads one side's lists from the loaded project and turns stored
 * references into the numbers and names to show. CompareProgramDetails then needs both sides
 * shown: it lines the paired lists up in place, sets a flag per section in Differs and returns a
 * change count taken from the marked and blank rows. After that ClearUnchangedProgramSections can
 * empty the section pairs without changes. The line panel and the arguments window take one row
 * index for both sides, so they depend on the paired lists staying aligned row for row.
 */
#include "compare_app/compare/program_details.h"

#include "compare_app/compare/operation_argument_lists.h"

#include "compare/call_arguments.h"
#include "compare/comparison_frame.h"
#include "compare/form_comparison.h"
#include "compare/io_device_comparison.h"
#include "compare/logic_line_comparison.h"
#include "compare/task_logic_text.h"
#include "compare/task_properties.h"
#include "compare/task_section_comparison.h"
#include "compare/task_section_lines.h"
#include "compare_app/compare/logic_line_details.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/property_filters.h"
#include "compare_app/compare/sql_command_comparison.h"
#include "compare_app/compare/task_logic_comparison.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/text/code_texts.h"
#include "compare_app/text/property_display_texts.h"
#include "compare_app/text/references.h"
#include "compare_app/text/resolved_references.h"
#include "compare_app/text/side_names.h"
#include "foundation/translation.h"
#include "model/comp_data.h"
#include "text/expression_text.h"
#include "text/property_decoders.h"
#include "text/property_texts.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"
#include "text/value_texts.h"

#include <QStringList>

namespace compare_app::compare {

namespace program_details_detail {

using ::compare::ComparedRows;

// A program without a record on this side gives an empty string, so callers need no null test of
// their own.
QString sourceVersionOf(const ::model::SideRef &aSide, int aProgram)
{
    const records::TProgram *program = ::text::programRecord(aSide, aProgram);
    return program ? program->SourceVersion : QString();
}

// Whether a task has any range, locate, position or SQL-where setting of its own.
bool anyRangeSetting(const std::vector<records::TCodeView_PrgTaskRange_Array> &aLines)
{
    for (const records::TCodeView_PrgTaskRange_Array &line : aLines) {
        // Rows of level 0 are passed over whatever value they carry, so they cannot make the task
        // count as having a range setting.
        if (line.Level == 0)
            continue;
        switch (line.DataType) {
        case records::dtRangeDBSQLWhere:
            // The SQL text counts as a setting once it holds something other than blanks, so a
            // value of three spaces leaves the search running.
            if (!line.PropValue.trimmed().isEmpty())
                return true;
            break;
        case records::dtRangeMagicSQLExpr:
        case records::dtRangeRangeExpr:
        case records::dtRangeLocateExpr:
        case records::dtRangePositionExpr:
            // These values are tested as text, and both an empty value and "0" mean that nothing
            // is set. A value of "12" ends the search with true, while "0" lets it go on to the
            // next row.
            if (!line.PropValue.isEmpty() && line.PropValue != QLatin1String("0"))
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

// Hands a comparison's result back to the section it came from. aLeft and aRight may be the same
// vectors that were moved into the comparison: the comparison has finished by the time this body
// runs, and the two assignments give the moved-from vectors defined contents again. The flag is
// overwritten, not combined, so anything to be added to it must come after this call.
template<class Row>
void takeCompared(ComparedRows<Row> aRows, std::vector<Row> &aLeft, std::vector<Row> &aRight,
                  bool &aDiffers)
{
    aLeft = std::move(aRows.left);
    aRight = std::move(aRows.right);
    aDiffers = aRows.marked;
}

// Rows that count as changes: marked rows and blank rows.
template<class Row> int changedRows(const std::vector<Row> &aRows)
{
    int count = 0;
    for (const Row &row : aRows) {
        // A row that is both marked and blank adds one, not two. A list of a row marked "C", an
        // unmarked row and a blank row therefore counts 2.
        if (!row.vMode.isEmpty() || row.BlankLine)
            ++count;
    }
    return count;
}

// Looking at the left list is enough as long as the two lists are aligned: a row that exists only
// on the right faces a blank row on the left, and changedRows counts that blank row.
template<class Row> bool keepsSection(const std::vector<Row> &aLeft)
{
    return changedRows(aLeft) > 0;
}

// Both lists are emptied together or both are kept, so a section does not end up with rows on one
// side facing an empty list on the other.
template<class Row> void clearUnlessChanged(std::vector<Row> &aLeft, std::vector<Row> &aRight)
{
    if (keepsSection(aLeft))
        return;
    aLeft.clear();
    aRight.clear();
}

// Empty columns are left out, so a position in the result is not a column number. With "Call" in
// column 1, "12" in column 4 and the rest blank, the result is two cells, "Call" and "12".
QStringList logicCells(const records::TLogicLineColumn &aColumns)
{
    const QString *parts[]
        = { &aColumns.Column1, &aColumns.Column2,  &aColumns.Column3,  &aColumns.Column4,
            &aColumns.Column5, &aColumns.Column6,  &aColumns.Column7,  &aColumns.Column8,
            &aColumns.Column9, &aColumns.Column10, &aColumns.Column11, &aColumns.Column12,
            &aColumns.Column13 };
    QStringList texts;
    for (const QString *part : parts) {
        if (!part->trimmed().isEmpty())
            texts << part->trimmed();
    }
    return texts;
}

// The argument-window kind of a side's operation, the window's own kind for the invokes.
records::TArgumentType argumentTypeOf(ArgumentsKind aKind)
{
    // The switch has no default label, which lets a compiler warn when a new kind is added without
    // a case here. None leaves the switch and ends at atNA.
    switch (aKind) {
    case ArgumentsKind::CallOp:
        return records::atCallOp;
    case ArgumentsKind::CallRemote:
        return records::atCallRemote;
    case ArgumentsKind::RaiseEvent:
        return records::atRaiseEventOp;
    case ArgumentsKind::UserEvent:
        return records::atUserEvent;
    case ArgumentsKind::InvokeCOM:
        return records::atInvokeCOM;
    case ArgumentsKind::InvokeOSCmd:
        return records::atInvokeOSCmd;
    case ArgumentsKind::InvokeWS:
        return records::atInvokeWS;
    case ArgumentsKind::InvokeWSL:
        return records::atInvokeWSL;
    case ArgumentsKind::InvokeUDP:
        return records::atInvokeUDP;
    case ArgumentsKind::InvokeDotNet:
        return records::atInvokeDotNet;
    case ArgumentsKind::None:
        break;
    }
    return records::atNA;
}

// Finds the arguments of one side's operation. The first positive index decides, tried in the
// order call, invoke, raise, and a side with no operation or with no positive index gives an empty
// list. aKind describes the whole window, not this side alone, so it may not fit the operation
// found here; each branch therefore settles on a type that suits its own operation.
std::vector<records::TCodeView_Argument> operationArguments(const ProjectSideRef &aSide,
                                                            const ArgumentsOperation &aOperation,
                                                            ArgumentsKind aKind)
{
    if (!aOperation.present)
        return {};
    const ::model::SideRef side = aSide.Rows;
    if (aOperation.callOperation > 0) {
        // A call on this side may face another kind of operation. Unless the window's kind is
        // CallRemote, it is read as an ordinary CallOp, so a window kind of RaiseEvent still reads
        // this side's call as a call.
        const ArgumentsKind call = aKind == ArgumentsKind::CallRemote ? ArgumentsKind::CallRemote
                                                                      : ArgumentsKind::CallOp;
        return ::compare::FillCallArguments(argumentTypeOf(call), side, aOperation.program,
                                            aOperation.task, aOperation.callOperation, 0, 0);
    }
    if (aOperation.invokeOperation > 0) {
        // This test rests on the declaration order of ArgumentsKind: kinds declared from InvokeCOM
        // onwards pass through unchanged, and earlier ones fall back to InvokeOSCmd. A kind added
        // to the enum after InvokeCOM that is not an invoke would be passed through here as well.
        const ArgumentsKind invoke
            = aKind >= ArgumentsKind::InvokeCOM ? aKind : ArgumentsKind::InvokeOSCmd;
        // The invoke branch also hands over operationIndex as the last argument, where the call
        // and raise branches pass 0.
        return ::compare::FillCallArguments(argumentTypeOf(invoke), side, aOperation.program,
                                            aOperation.task, aOperation.invokeOperation, 0,
                                            aOperation.operationIndex);
    }
    if (aOperation.raiseOperation > 0)
        return ::compare::FillCallArguments(records::atRaiseEventOp, side, aOperation.program,
                                            aOperation.task, aOperation.raiseOperation, 0, 0);
    return {};
}

// The expressions show their texts with the literals they name (programs, tasks, variables)
// written out.
void writeExpressionTexts(const ProjectSideRef &aSide,
                          std::vector<records::TPrgTaskExpressions_Array> &aLines)
{
    // Only Display_Expression is written. Expression remains the source, so running this again
    // starts from the same text.
    for (records::TPrgTaskExpressions_Array &line : aLines)
        line.Display_Expression = compare_app::text::TranslateExpressionLiterals(
            aSide.lookupSlot(), line.Expression, line.Program_ID, line.Task_ID);
}

// The I/O devices name what the studio shows: in a program of unique ISNs the expressions by
// their numbers, the page header and footer forms by the task's form numbers and the PDF
// permissions by "Yes", "No" or their expression's text; elsewhere the reading already turned
// the forms into their numbers.
void writeIODeviceTexts(const ProjectSideRef &aSide,
                        std::vector<records::TcodeView_PrgTaskIOFile_Array> &aLines)
{
    // Rewrites the device rows in place. For a program of unique ISNs this must happen once per
    // freshly built list, because the fields that held an ISN afterwards hold an expression
    // number, and a second pass would look that number up as if it were an ISN.
    const ::model::SideRef side = aSide.Rows;
    const ::model::TComp_Data *data = aSide.data();
    for (records::TcodeView_PrgTaskIOFile_Array &line : aLines) {
        if (line.BlankLine)
            continue;
        const int program = line.Program_ID;
        const int task = line.Task_ID;
        // A device bound to a variable names it by its letters (the load wrote them), else
        // its expression.
        if (data && line.IndexToData >= 0 && line.IndexToData < int(data->IOFiles.size())) {
            // The variable is put into ExpVar before the ISN lookups further down. Letters do not
            // parse as a number, so the later loop leaves them as they are.
            const QString &variable = data->IOFiles[std::size_t(line.IndexToData)].Field;
            if (!variable.isEmpty())
                line.ExpVar = variable;
        }
        // Turns a form reference into the text of its number. A form of 0 or less gives an empty
        // text, so a device without a header or footer form shows nothing instead of "0".
        const auto formNumber = [&](int aDefinitionTask, int aForm) {
            if (aForm <= 0)
                return QString();
            // A form of the device's own task names no defining task.
            const int definition = aDefinitionTask == 0 ? task : aDefinitionTask;
            return QString::number(compare_app::text::GetGlobalFormNumber(
                aSide.lookupSlot(), program, definition, aForm));
        };
        // Without unique ISNs the form fields already hold the numbers to show and are just
        // written as text. The continue also keeps these rows away from the ISN lookups below,
        // which would misread their plain expression numbers.
        if (!compare_app::readers::ProgramHasUniqueISN(aSide.lookupSlot(), program)) {
            if (line.PageHeaderForm > 0)
                line.PageHeaderForm_toShow = QString::number(line.PageHeaderForm);
            if (line.PageFooterForm > 0)
                line.PageFooterForm_toShow = QString::number(line.PageFooterForm);
            continue;
        }
        const auto expressionNumber = [&](int aFlowISN) {
            return ::text::GetExpressionIDByFlowISN(side, program, task, aFlowISN);
        };
        // These fields are texts that may hold an ISN. A text that parses as a positive number is
        // replaced by the expression's number, and other text stays. If ISN 57 belongs to
        // expression 3, "57" becomes "3", while "BC" or "0" is unchanged.
        for (QString *text : { &line.ExpVar, &line.PDlg, &line.PDF, &line.PrintPreview }) {
            bool isNumber = false;
            const int flowISN = text->trimmed().toInt(&isNumber);
            if (isNumber && flowISN > 0)
                *text = QString::number(expressionNumber(flowISN));
        }
        // The same replacement for fields stored as integers. Zero and negative values stay as
        // they are and are not looked up.
        for (int *number : { &line.Copies_Expression, &line.IONameToUse }) {
            if (*number > 0)
                *number = expressionNumber(*number);
        }
        line.PageHeaderForm_toShow
            = formNumber(line.PageHeaderFormDefinitionTask, line.PageHeaderForm);
        line.PageFooterForm_toShow
            = formNumber(line.PageFooterFormDefinitionTask, line.PageFooterForm);
        for (QString *permission :
             { &line.DocumentOpenPassword, &line.ChangePermissionPassword, &line.Printing,
               &line.ContentCopying, &line.Changes, &line.PageLayout }) {
            // An empty permission stays empty and is not sent through the decoder.
            if (permission->isEmpty())
                continue;
            // An expression is named by its ISN here; its text is found by its number.
            bool isNumber = false;
            const int flowISN = permission->trimmed().toInt(&isNumber);
            // YesNoOrExpressionText receives an expression by number, so a positive ISN is
            // converted first. Other values, such as a letter code or "0", are passed on as they
            // were stored.
            const QString value = isNumber && flowISN > 0
                ? QString::number(expressionNumber(flowISN))
                : *permission;
            *permission = ::text::YesNoOrExpressionText(side, program, task, false, value);
        }
    }
}

// The full text of expression aID of the program or task as a line shows it: its literals
// written out, on one line.
QString expressionLineText(const ProjectSideRef &aSide, int aProgram, int aTask, int aID)
{
    // Works from the inside out: the expression's text is fetched by its number, its literals are
    // written out, and then the variable letters are replaced. Line breaks are removed last, so
    // that breaks brought in by any earlier step go too. aID must be the expression's number, not
    // its ISN.
    QString text = ::text::ReplaceVariableLettersInExpression(
        aSide.Rows, aProgram, aTask,
        compare_app::text::TranslateExpressionLiterals(
            aSide.lookupSlot(),
            compare_app::text::GetExpressionText(aSide.lookupSlot(), aProgram, aTask, aID),
            aProgram, aTask));
    ::text::RemoveLineBreaks(text);
    return text;
}

// A program of unique ISNs refers to the expression and the variable of a data source it uses
// by their ISNs: the line shows the expression by its number with its text, and the variable
// by its letters (or ids) with its name.
void writeDataSourceTexts(const ProjectSideRef &aSide,
                          std::vector<records::TCodeView_PrgTaskDBTable_Array> &aLines)
{
    const ::model::SideRef side = aSide.Rows;
    const ::model::TComp_Data *data = aSide.data();
    for (records::TCodeView_PrgTaskDBTable_Array &line : aLines) {
        if (line.BlankLine)
            continue;
        // The letters of the XML variable, as the load wrote them.
        const records::TDBTable *used
            = data && line.IndexToData >= 0 && line.IndexToData < int(data->DBTables.size())
            ? &data->DBTables[std::size_t(line.IndexToData)]
            : nullptr;
        // This copy comes before the unique-ISN test, so the letters are refreshed for programs of
        // either kind. Without a matching data record the row keeps what it had.
        if (used)
            line.XMLVar_AA = used->XMLVar_AA;
        if (!compare_app::readers::ProgramHasUniqueISN(aSide.lookupSlot(), line.Program_ID))
            continue;
        const int program = line.Program_ID;
        const int task = line.Task_ID;
        // The order of the two assignments matters. Expr is first turned from an ISN into a
        // number, and expressionLineText then uses that number to find the text.
        if (line.Expr > 0) {
            line.Expr = ::text::GetExpressionIDByFlowISN(side, program, task, line.Expr);
            line.Expr_details = expressionLineText(aSide, program, task, line.Expr);
        }
        // Letters are followed by two spaces and the variable's name, so "BC" with a variable
        // named Total reads "BC  Total". Without letters the name is looked up by the stored field
        // id and parent, provided the record has a positive id.
        if (!line.XMLVar_AA.isEmpty()) {
            line.XMLVar_AA += QStringLiteral("  ")
                + compare_app::text::GetVariableNameByLetters(aSide.lookupSlot(), program, task,
                                                              line.XMLVar_AA);
        } else if (used && used->XMLVar_eDevID > 0) {
            line.XMLVar_AA = ::text::GetVariableName(side, program, task, used->XMLVar_eDevID,
                                                     used->XMLVar_Parent);
        }
    }
}

// A range variable of a program of unique ISNs names its expression by its ISN; the line shows
// its number.
void writeRangeVariableTexts(const ProjectSideRef &aSide,
                             std::vector<records::TCodeView_PrgTaskRangeVariable_Array> &aLines)
{
    // The number replaces the ISN in the same field, so this too must run once per freshly built
    // list. Rows with no expression, where Range_Exp is 0 or less, are not looked up.
    for (records::TCodeView_PrgTaskRangeVariable_Array &line : aLines) {
        if (!line.BlankLine && line.Range_Exp > 0
            && compare_app::readers::ProgramHasUniqueISN(aSide.lookupSlot(), line.Program_ID))
            line.Range_Exp = ::text::GetExpressionIDByFlowISN(aSide.Rows, line.Program_ID,
                                                              line.Task_ID, line.Range_Exp);
    }
}

// An event of a program of unique ISNs that an expression raises names the expression by its
// ISN; the section shows its number. The event lists are keyed by the stored reference, so the
// comparison puts it back first (aAsNumber false) and shows the number again after.
void writeEventTriggerTexts(const ProjectSideRef &aSide,
                            std::vector<records::TcodeView_PrgTaskEvent_Array> &aLines,
                            bool aAsNumber)
{
    // Trigger keeps the stored reference and only Display_text changes, which is why this can be
    // switched back and forth. With Trigger 57 naming expression 3, aAsNumber true writes "3" and
    // false writes "57" again. Blank rows and events raised by something other than an expression
    // are left alone.
    for (records::TcodeView_PrgTaskEvent_Array &line : aLines) {
        if (line.BlankLine || line.Trigger <= 0 || line.TriggerType != QLatin1String("Expression")
            || !compare_app::readers::ProgramHasUniqueISN(aSide.lookupSlot(), line.Program_ID))
            continue;
        line.Display_text
            = QString::number(aAsNumber ? ::text::GetExpressionIDByFlowISN(
                                  aSide.Rows, line.Program_ID, line.Task_ID, line.Trigger)
                                        : line.Trigger);
    }
}

// A sort segment names its variable and its direction in words. The segment keeps the
// variable's field id, which belongs to the segment's own task.
void writeSortTexts(const ProjectSideRef &aSide,
                    std::vector<records::TcodeView_PrgTaskSort_Array> &aLines)
{
    const ::model::SideRef side = aSide.Rows;
    for (records::TcodeView_PrgTaskSort_Array &line : aLines) {
        if (line.BlankLine)
            continue;
        // The stored Direction code stays in its own field beside the words. The text that
        // lineSide builds for a sort row reads that code, not Direction_toShow.
        line.Direction_toShow
            = ::text::DecodeSortProperty(QStringLiteral("DIRECTION"), line.Direction);
        line.VariableName_toShow
            = ::text::GetVariableName(side, line.Program_ID, line.Task_ID, line.Variable_ID,
                                      ::text::GetTaskV10ID(side, line.Program_ID, line.Task_ID));
    }
}

// A Call of a program names it as the programs list numbers it: by its entry and its name
// (the stored reference of a program with unique ISNs is its ISN). A destination subform is
// shown too, so that a Call that changed only there shows the change.
void writeCallTargets(const ProjectSideRef &aSide, std::vector<records::TCodeView_Logic> &aLines)
{
    // Without loaded data there are no call records to consult, and the lines keep the columns
    // they were collected with.
    const ::model::TComp_Data *data = aSide.data();
    if (data == nullptr)
        return;
    for (records::TCodeView_Logic &line : aLines) {
        // Operation_Index points into the list of call operations only for lines of type
        // otCallTask, so the type is tested together with the bounds before the index is used.
        if (line.OpType != records::otCallTask || line.Operation_Index < 0
            || line.Operation_Index >= int(data->Operations_Call_Task.size()))
            continue;
        const records::TOperation_Call_Task &call
            = data->Operations_Call_Task[std::size_t(line.Operation_Index)];
        const bool uniqueISN
            = compare_app::readers::ProgramHasUniqueISN(aSide.lookupSlot(), call.Program_ID);
        records::TLogicLineColumn &c = line.Columns;
        // Limited to calls of mode 'P' that name no component and have a positive target. Other
        // calls keep their columns 4 and 5.
        if (call.Magic_Component_ID == 0 && call.Mode == QLatin1Char('P') && call.Call_Object > 0) {
            // With unique ISNs the list number has to be found through CallObject_v10ID, whereas
            // otherwise Call_Object is already that number. Column 4 takes the number and column 5
            // the name.
            const int program = uniqueISN
                ? compare_app::text::GetProgramIDByISN(aSide.lookupSlot(), call.CallObject_v10ID)
                : call.Call_Object;
            c.Column4 = QString::number(program);
            c.Column5 = compare_app::text::GetCalledProgramName(aSide.lookupSlot(), program,
                                                                call.CallObject_v10ID);
        }
        // This stands outside the test for program calls, so a call of another mode shows its
        // destination as well. A destination made of blanks leaves column 8 untouched.
        if (!call.Destination.trimmed().isEmpty())
            c.Column8 = foundation::TranslatePhrase(QStringLiteral("Destination:"))
                + QStringLiteral("  ") + call.Destination;
    }
}

} // namespace program_details_detail

// Builds one side from scratch, without reference to the other side. Task 0 stands for the
// program's own level. The write... helpers follow directly after the list they work on, once
// each, because several of them replace an ISN with a number in the same field. They must also run
// before CompareProgramDetails, which compares and lines up these very rows.
ProgramDetailSide ShowProgramDetails(const ProjectSideRef &aSide, int aProgram, int aTask,
                                     const foundation::CompareOptions &aOptions)
{
    using namespace ::compare;
    ProgramDetailSide s;
    s.Shown = true;
    s.Program = aProgram;
    s.Task = aTask;
    const ::model::SideRef side = aSide.Rows;
    s.SourceVersion = program_details_detail::sourceVersionOf(side, aProgram);
    // The list of tasks belongs to the program's own level, so for a real task it stays empty.
    if (aTask == 0)
        s.Tasks = CompareTaskListRows(BuildTaskRows(aSide, aProgram), side);
    // One pass collects both the data view and the logic lines, and the two lists are then moved
    // out of the result.
    TaskLogicLines logic = CollectTaskLogicLines(side, aProgram, aTask, aOptions,
                                                 ::compare::ComponentCallNumber::ShownWhileNamed,
                                                 ::compare::DataViewLinkColumns::IndexWithItsNumber,
                                                 ::compare::ComponentMainSource::NamedByComponent);
    s.DataView = std::move(logic.DataView);
    s.Logic = std::move(logic.Logic);
    program_details_detail::writeCallTargets(aSide, s.Logic);
    s.TaskProperties = TaskPropertyRows(side, aProgram, aTask,
                                        program_details_detail::sourceVersionOf(side, aProgram));
    if (aTask == 0)
        compare_app::text::NameProgramExecutionRight(aSide.lookupSlot(), aProgram,
                                                     s.TaskProperties);
    const QString taskType = ::text::GetTaskTypeCode(side, aProgram, aTask);
    for (records::TCompareProperty &property : s.TaskProperties) {
        // Applicability is decided by the stored property name, before the renaming below.
        // IsPropertyApplicableToTask matches names exactly, so asking after "Cycle on record" has
        // become "Tabbing Cycle" would be asking about a different name.
        property.ApplicableInThisTask
            = IsPropertyApplicableToTask(property.PropName, taskType, aTask);
        // An online task cycles through its fields: the record cycle is its tabbing cycle,
        // its code shown in words unless an expression gives it.
        if (taskType == QLatin1String("C")
            && property.PropName == QLatin1String("Cycle on record")) {
            property.PropName = QStringLiteral("Tabbing Cycle");
            // ExprID below 1 means that no expression gives the value, so the code can be put into
            // words. Otherwise the value is left as it is and just the name changes.
            if (property.ExprID < 1) {
                property.PropValue
                    = compare_app::text::DecodeTabbingCycleText(property.PropValue, taskType);
                // The value and its shown form get the same words, so from here on the row no
                // longer carries the raw code.
                property.PropValue_toShow = property.PropValue;
            }
        }
    }
    s.Expressions = TaskExpressionLines(side, aProgram, aTask);
    program_details_detail::writeExpressionTexts(aSide, s.Expressions);
    s.IODevices = TaskIODeviceLines(side, aProgram, aTask, ::text::PaperSizeNames::All);
    program_details_detail::writeIODeviceTexts(aSide, s.IODevices);
    s.DBTables = TaskDBTableLines(side, aSide.lookupSlot(), aProgram, aTask, aOptions);
    program_details_detail::writeDataSourceTexts(aSide, s.DBTables);
    s.Events = TaskEventLines(side, aProgram, aTask);
    program_details_detail::writeEventTriggerTexts(aSide, s.Events, true);
    s.Sorts = TaskSortLines(side, aProgram, aTask);
    program_details_detail::writeSortTexts(aSide, s.Sorts);
    s.RangeVariables = TaskRangeVariableLines(side, aProgram, aTask);
    program_details_detail::writeRangeVariableTexts(aSide, s.RangeVariables);
    s.Ranges = TaskRangeLines(side, aProgram, aTask);
    // Taken from the rows just read, before any comparison can add blank rows or drop some.
    s.HasRanges = program_details_detail::anyRangeSetting(s.Ranges);
    s.SQLTask = ::text::IsSQLTask(side, aProgram, aTask);
    // For a task that is not an SQL task the command list stays empty, and the comparison then
    // gets an empty list from this side.
    if (s.SQLTask)
        s.SQLCommands = FillTaskSQLCommands(aSide, aProgram, aTask);
    s.Comment = ::text::GetTaskCommentText(side, aProgram, aTask);
    // The lambda takes its record as auto so that the same field can be read from a program record
    // or from a task record, whichever aTask selects.
    s.SortType = ::text::programOrTaskField<QChar>(
        side, aProgram, aTask, [](const auto &aRecord) { return aRecord.Sort_Type; });
    s.Forms = TaskFormLines(side, aProgram, aTask);
    return s;
}

// Compares the two shown sides and replaces their lists with the aligned, marked ones. The result
// is the larger of the two sides' counts, not their sum, since a changed pair of rows appears on
// both sides: 4 changes on the left and 6 on the right give 6. Both sides must have been filled by
// ShowProgramDetails. If either is not shown, the result is 0 and the lists stay as they are.
int CompareProgramDetails(ProgramDetailState &aDetails, const foundation::CompareOptions &aOptions,
                          const ::compare::ComparedSides &aSides)
{
    using namespace ::compare;
    using program_details_detail::takeCompared;
    ProgramDetailState &d = aDetails;
    ProgramDetailSide &l = d.Left;
    ProgramDetailSide &r = d.Right;
    // Cleared before the early return, so that flags of an earlier pair do not remain when one
    // side is not shown.
    d.Differs = {};
    if (!l.Shown || !r.Shown)
        return 0;
    const ComparedSides &sides = aSides;
    auto &differs = d.Differs;

    // The task lists of a program pair, each pair of tasks compared section by section.
    if (d.CompareTaskListInDetails && l.Task == 0 && r.Task == 0) {
        // The task rows are compared on their own, apart from the programs tree's rows.
        ProgramComparisonState programs;
        programs.LeftTaskRows = BuildTaskRows(sides.left, l.Program);
        programs.RightTaskRows = BuildTaskRows(sides.right, r.Program);
        // The flag for tasks is set only in this branch. When the option is off or one side shows
        // a task below the program, it keeps its cleared value and the task lists from
        // ShowProgramDetails stay in place.
        differs[sTasks] = CompareTaskLists(programs, aOptions, sides);
        l.Tasks = CompareTaskListRows(programs.LeftTaskRows, sides.left);
        r.Tasks = CompareTaskListRows(programs.RightTaskRows, sides.right);
    }
    differs[sDataView] = CompareTaskDataView(l.DataView, r.DataView, aOptions, false, sides);
    differs[sLogic] = CompareTaskLogic(l.Logic, r.Logic, aOptions, false, sides);
    takeCompared(CompareTaskPropertyRows(std::move(l.TaskProperties), std::move(r.TaskProperties),
                                         aOptions, sides),
                 l.TaskProperties, r.TaskProperties, differs[sTaskProps]);
    // The properties section shows what changed, among the properties that apply to either
    // task: the rows that apply to neither go on both sides at once, so the two lists stay
    // facing each other, then each side keeps its changed rows and the groups that hold them.
    KeepApplicableTaskProperties(l.TaskProperties, r.TaskProperties);
    // Both filters come after the comparison because they need its marks. The flag in differs was
    // set from the full comparison, while the count at the end is taken from the rows that remain.
    KeepChangedTaskProperties(l.TaskProperties);
    KeepChangedTaskProperties(r.TaskProperties);
    takeCompared(
        CompareExpressionRows(std::move(l.Expressions), std::move(r.Expressions), aOptions),
        l.Expressions, r.Expressions, differs[sExpressions]);
    takeCompared(CompareIODeviceRows(std::move(l.IODevices), std::move(r.IODevices), aOptions,
                                     IODeviceItemTestIn(aOptions, sides)),
                 l.IODevices, r.IODevices, differs[sIODevices]);
    takeCompared(CompareDBTableRows(std::move(l.DBTables), std::move(r.DBTables), aOptions, sides),
                 l.DBTables, r.DBTables, differs[sDBTables]);
    const ProjectSideRef leftSide = sideOf(sides, ProjectSide::Left);
    const ProjectSideRef rightSide = sideOf(sides, ProjectSide::Right);
    program_details_detail::writeEventTriggerTexts(leftSide, l.Events, false);
    program_details_detail::writeEventTriggerTexts(rightSide, r.Events, false);
    takeCompared(CompareEventRows(std::move(l.Events), std::move(r.Events), aOptions, sides),
                 l.Events, r.Events, differs[sEvents]);
    // The lists may hold blank filler rows by now, which writeEventTriggerTexts skips. Without
    // this second pair of calls the section would go on showing the ISNs that were put back for
    // the comparison.
    program_details_detail::writeEventTriggerTexts(leftSide, l.Events, true);
    program_details_detail::writeEventTriggerTexts(rightSide, r.Events, true);
    differs[sSQL] = CompareTaskSQLCommands(l.SQLCommands, r.SQLCommands, aOptions);
    differs[sComments] = CompareTaskComments(l.Comment, r.Comment);
    takeCompared(CompareSortRows(std::move(l.Sorts), std::move(r.Sorts), aOptions, sides), l.Sorts,
                 r.Sorts, differs[sSort]);
    // The sort type has no row of its own, so a change in it is added to the flag here. It must
    // follow takeCompared, which overwrites the flag: equal segments with different sort types
    // still end up as a difference.
    differs[sSort] = differs[sSort] || l.SortType != r.SortType;
    takeCompared(CompareRangeVariableRows(std::move(l.RangeVariables), std::move(r.RangeVariables),
                                          aOptions, sides),
                 l.RangeVariables, r.RangeVariables, differs[sRangeVars]);
    takeCompared(CompareRangeRows(std::move(l.Ranges), std::move(r.Ranges), aOptions), l.Ranges,
                 r.Ranges, differs[sRange]);
    // Derived from the two range sections, so it has to come after both of them have been
    // compared.
    differs[sRangeMainLabel] = differs[sRangeVars] || differs[sRange];
    takeCompared(CompareFormRows(std::move(l.Forms), std::move(r.Forms), aOptions, sides), l.Forms,
                 r.Forms, differs[sForms]);
    return std::max(CountProgramDetailChanges(d, ProjectSide::Left, sAll),
                    CountProgramDetailChanges(d, ProjectSide::Right, sAll));
}

// Two comments without visible text are equal, so "" and three spaces do not differ. Once either
// has text the match is exact, blanks and letter case included: "Total" and "Total " differ.
bool CompareTaskComments(const QString &aLeft, const QString &aRight)
{
    if (aLeft.trimmed().isEmpty() && aRight.trimmed().isEmpty())
        return false;
    return aLeft != aRight;
}

// Counts from the rows as they stand now, not from Differs, so filtering or clearing a list
// changes the result. A section code without a case, such as sRangeMainLabel, gives 0.
int CountProgramDetailChanges(const ProgramDetailState &aDetails, ProjectSide aSide, int aSection)
{
    using program_details_detail::changedRows;
    const ProgramDetailSide &s = aDetails.side(aSide);
    switch (aSection) {
    case sAll: {
        int total = 0;
        // The sum calls this function again for each code listed, so sAll itself must not be in
        // the list or the recursion would not end. The main range label is left out because its
        // two parts, sRange and sRangeVars, are already counted.
        for (const int code :
             { sComments, sDataView, sDBTables, sEvents, sExpressions, sForms, sIODevices, sLogic,
               sRange, sRangeVars, sSort, sSQL, sTasks, sTaskProps })
            total += CountProgramDetailChanges(aDetails, aSide, code);
        return total;
    }
    case sComments:
        // A comment is one text and not a list of rows, so a difference counts as 1, the same for
        // either side.
        return CompareTaskComments(aDetails.Left.Comment, aDetails.Right.Comment) ? 1 : 0;
    case sDataView:
        return changedRows(s.DataView);
    case sDBTables:
        return changedRows(s.DBTables);
    case sEvents:
        return changedRows(s.Events);
    case sExpressions:
        return changedRows(s.Expressions);
    case sForms:
        return changedRows(s.Forms);
    case sIODevices:
        return changedRows(s.IODevices);
    case sLogic:
        return changedRows(s.Logic);
    case sRange:
        return changedRows(s.Ranges);
    case sRangeVars:
        return changedRows(s.RangeVariables);
    case sSort: {
        // A changed sort type is a change of its own, counted once both sides are shown.
        const bool typeChanged = aDetails.Left.Shown && aDetails.Right.Shown
            && aDetails.Left.SortType != aDetails.Right.SortType;
        // Two changed segments together with a changed sort type give 3.
        return changedRows(s.Sorts) + (typeChanged ? 1 : 0);
    }
    case sSQL:
        return changedRows(s.SQLCommands);
    case sTasks:
        return changedRows(s.Tasks);
    // Here marked rows count and blank rows without a mark do not, unlike in the sections that go
    // through changedRows.
    case sTaskProps: {
        int count = 0;
        for (const records::TCompareProperty &row : s.TaskProperties) {
            if (!row.vMode.isEmpty())
                ++count;
        }
        return count;
    }
    default:
        return 0;
    }
}

// Belongs after CompareProgramDetails, because a section is kept for the marks and blank rows that
// the comparison leaves in it. The task list, the comment, the sort type and the flags in Differs
// are not touched.
void ClearUnchangedProgramSections(ProgramDetailState &aDetails)
{
    using program_details_detail::clearUnlessChanged;
    ProgramDetailSide &l = aDetails.Left;
    ProgramDetailSide &r = aDetails.Right;
    clearUnlessChanged(l.DataView, r.DataView);
    clearUnlessChanged(l.Logic, r.Logic);
    clearUnlessChanged(l.TaskProperties, r.TaskProperties);
    clearUnlessChanged(l.Expressions, r.Expressions);
    clearUnlessChanged(l.IODevices, r.IODevices);
    clearUnlessChanged(l.DBTables, r.DBTables);
    clearUnlessChanged(l.Events, r.Events);
    clearUnlessChanged(l.Sorts, r.Sorts);
    clearUnlessChanged(l.RangeVariables, r.RangeVariables);
    clearUnlessChanged(l.Ranges, r.Ranges);
    clearUnlessChanged(l.SQLCommands, r.SQLCommands);
    clearUnlessChanged(l.Forms, r.Forms);
}

// ---- The comparison-lines panel -------------------------------------------------------------

namespace program_details_detail {

// Gives null for an index outside the list and, while aFillerCounts is true, for a blank row too.
// The pointer leads into the caller's vector, so it holds only until that vector changes.
template<class Row>
const Row *lineAt(const std::vector<Row> &aRows, int aIndex, bool aFillerCounts = true)
{
    if (aIndex < 0 || aIndex >= int(aRows.size()))
        return nullptr;
    const Row &row = aRows[std::size_t(aIndex)];
    if (aFillerCounts && row.BlankLine)
        return nullptr;
    return &row;
}

// Describes the row at aIndex of the section named by aType. Types "D" and "L" yield an operation
// type with its indexes and cells, and the others yield a section name with an item index. When
// the type is unknown or lineAt finds no row, aOut is not written, so its present member keeps the
// value the caller gave it.
void lineSide(const ProgramDetailSide &aSide, const QString &aType, int aIndex,
              ComparisonLineSide &aOut)
{
    const auto logic = [&](const std::vector<records::TCodeView_Logic> &aLines) {
        if (const records::TCodeView_Logic *line = lineAt(aLines, aIndex)) {
            aOut.present = true;
            aOut.opType = line->OpType;
            aOut.itemIndex = line->Operation_Index;
            aOut.breakLevelIndex = line->Break_Level_index;
            aOut.cells = logicCells(line->Columns);
            aOut.text = aOut.cells.join(QLatin1Char(' '));
        }
    };
    const auto item
        = [&](const auto &aLines, const QString &aSection, bool aByRow, const auto &aText) {
              // In the properties section a blank row still counts as present; in the other
              // sections it is treated as no line at all.
              const bool fillerTest = aSection != QLatin1String("PROPERTIES");
              if (const auto *line = lineAt(aLines, aIndex, fillerTest)) {
                  aOut.present = true;
                  aOut.section = aSection;
                  // The row types differ in whether they have IndexToData, so the choice is made
                  // at compile time. Where the member exists, aByRow picks between the row's
                  // position and its index into the loaded data; where it does not, the position
                  // is the one index available.
                  if constexpr (requires { line->IndexToData; })
                      aOut.itemIndex = aByRow ? aIndex : line->IndexToData;
                  else
                      aOut.itemIndex = aIndex;
                  aOut.text = aText(*line);
              }
          };
    if (aType == QLatin1String("D"))
        logic(aSide.DataView);
    else if (aType == QLatin1String("L"))
        logic(aSide.Logic);
    else if (aType == QLatin1String("IODEVICE"))
        item(aSide.IODevices, aType, false, [](const auto &l) {
            return QString::number(l.IOFileID) + QLatin1Char(' ') + l.IOFileName + QLatin1Char(' ')
                + l.Media + QLatin1Char(' ') + l.Access + QLatin1Char(' ') + l.ExpVar;
        });
    else if (aType == QLatin1String("SORT"))
        item(aSide.Sorts, aType, false, [](const auto &l) {
            return QString::number(l.SegmentID) + QLatin1Char(' ') + l.Variable_AA
                + QLatin1Char(' ') + l.Display_text + QLatin1Char(' ') + l.Direction;
        });
    else if (aType == QLatin1String("EXPRESSION"))
        item(aSide.Expressions, aType, false, [](const auto &l) {
            return QString::number(l.ExprID) + QLatin1Char(' ') + l.Display_Expression;
        });
    else if (aType == QLatin1String("EVENT"))
        item(aSide.Events, aType, false, [](const auto &l) {
            return QString::number(l.EventID) + QLatin1Char(' ') + l.EventDescription
                + QLatin1Char(' ') + l.TriggerType_toShow + QLatin1Char(' ') + l.Display_text;
        });
    else if (aType == QLatin1String("RANGEVARS"))
        item(aSide.RangeVariables, aType, false, [](const auto &l) {
            return QString::number(l.SegmentID) + QLatin1Char(' ') + l.Variable_AA
                + QLatin1Char(' ') + l.Variable_Name + QLatin1Char(' ') + l.Range_Exp_details;
        });
    else if (aType == QLatin1String("RANGE"))
        item(aSide.Ranges, aType, true,
             [](const auto &l) { return l.PropName + QLatin1Char(' ') + l.PropValue; });
    else if (aType == QLatin1String("PROPERTIES"))
        item(aSide.TaskProperties, aType, true, [](const auto &l) {
            // The shown forms win over the stored ones, each on its own. A property named Sort
            // with no shown name, the value "1" and the shown value "Yes" reads "Sort: Yes".
            return (l.PropName_toShow.isEmpty() ? l.PropName : l.PropName_toShow)
                + QStringLiteral(": ")
                + (l.PropValue_toShow.isEmpty() ? l.PropValue : l.PropValue_toShow);
        });
    else if (aType == QLatin1String("SQL"))
        item(aSide.SQLCommands, aType, true, [](const auto &l) { return l.Display_text; });
}

// The range rows as the line comparison reads them: a name and a value each.
std::vector<records::TCompareProperty>
rangeProperties(const std::vector<records::TCodeView_PrgTaskRange_Array> &aRows)
{
    // Rows are copied one for one and in order, blank ones included. That is needed because a
    // range item is identified by its row position, so dropping a row would shift the ones after
    // it.
    std::vector<records::TCompareProperty> rows;
    rows.reserve(aRows.size());
    for (const records::TCodeView_PrgTaskRange_Array &range : aRows) {
        records::TCompareProperty row;
        row.Level = range.Level;
        row.PropName = range.PropName;
        row.PropValue = range.PropValue;
        row.vMode = range.vMode;
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace program_details_detail

// Finds what stands at row aIndex on both sides, fills the two panes and says whether the lines
// are equal. The same index serves both sides, which works because the compared lists are aligned.
ComparisonLinePair GetIndexesForComparisonLines(const ProgramDetailState &aDetails,
                                                const QString &aType, int aIndex,
                                                const foundation::CompareOptions &aOptions,
                                                bool aPanesReady,
                                                const ::compare::ComparedSides &aSides)
{
    ComparisonLinePair pair;
    const ProgramDetailSide &l = aDetails.Left;
    const ProgramDetailSide &r = aDetails.Right;
    program_details_detail::lineSide(l, aType, aIndex, pair.left);
    program_details_detail::lineSide(r, aType, aIndex, pair.right);

    LogicLineRequest request;
    request.LeftKind = pair.left.opType;
    request.RightKind = pair.right.opType;
    request.LeftSection = pair.left.section;
    request.RightSection = pair.right.section;
    request.LeftIndex = pair.left.itemIndex;
    request.RightIndex = pair.right.itemIndex;
    request.LeftUnitIndex = pair.left.breakLevelIndex;
    request.RightUnitIndex = pair.right.breakLevelIndex;
    request.ConditionKeyByValue = true;
    // The range, task-property and SQL items are rows of the lists the panes show.
    const std::vector<records::TCompareProperty> leftRanges
        = program_details_detail::rangeProperties(l.Ranges);
    const std::vector<records::TCompareProperty> rightRanges
        = program_details_detail::rangeProperties(r.Ranges);
    LogicLineSectionLists lists;
    lists.LeftRanges = &leftRanges;
    lists.RightRanges = &rightRanges;
    lists.LeftTaskProperties = &l.TaskProperties;
    lists.RightTaskProperties = &r.TaskProperties;
    // One text is added per row, blank rows included, so the position in the text list matches the
    // row index used for an SQL item.
    for (const records::TSQLCommand_array &line : l.SQLCommands)
        lists.LeftSQLLines << line.Display_text;
    for (const records::TSQLCommand_array &line : r.SQLCommands)
        lists.RightSQLLines << line.Display_text;

    const LogicLineSwitches switches = CurrentLogicLineSwitches(aOptions, aPanesReady);
    // The panes are filled before the presence test, so a line that exists on one side alone is
    // shown too. This call's result is not used; equality comes from the second call below, which
    // passes no panes.
    CompareLogicLines(false, request, switches, aSides, &pair.panes, lists);
    if (!pair.left.present || !pair.right.present) {
        // Two missing lines count as equal, and one missing line as different.
        pair.equal = !pair.left.present && !pair.right.present;
        return pair;
    }
    pair.equal = CompareLogicLines(true, request, switches, aSides, nullptr, lists);
    return pair;
}

// ---- The arguments window --------------------------------------------------------------------

ArgumentsKind ArgumentsKindOf(int aKindNumber)
{
    // A number without a case gives None. The plain numbers 5 to 10 cover the invoke kinds, so 7
    // yields InvokeWS; they have to agree with the numbers that GetDetailsForArgumentsComparison
    // returns.
    switch (aKindNumber) {
    case kArgumentsCallTask:
        return ArgumentsKind::CallOp;
    case kArgumentsRemoteCall:
        return ArgumentsKind::CallRemote;
    case kArgumentsRaiseEvent:
        return ArgumentsKind::RaiseEvent;
    case 5:
        return ArgumentsKind::InvokeCOM;
    case 6:
        return ArgumentsKind::InvokeOSCmd;
    case 7:
        return ArgumentsKind::InvokeWS;
    case 8:
        return ArgumentsKind::InvokeWSL;
    case 9:
        return ArgumentsKind::InvokeUDP;
    case 10:
        return ArgumentsKind::InvokeDotNet;
    default:
        return ArgumentsKind::None;
    }
}

OperationArgumentLists FillOperationArgumentLists(const ProgramDetailState &aDetails, int aIndex,
                                                  const ::compare::ComparedSides &aSides)
{
    // The row index is resolved to one operation per side and a single kind for the pair.
    // operationArguments then receives that shared kind for both sides and adapts it where a side
    // holds another sort of operation.
    const ArgumentsComparison operations = GetDetailsForArgumentsComparison(
        aDetails.Left.Logic, aDetails.Right.Logic, aIndex, aSides);
    OperationArgumentLists lists;
    lists.kind = ArgumentsKindOf(operations.kind);
    lists.left = program_details_detail::operationArguments(sideOf(aSides, ProjectSide::Left),
                                                            operations.left, lists.kind);
    lists.right = program_details_detail::operationArguments(sideOf(aSides, ProjectSide::Right),
                                                             operations.right, lists.kind);
    return lists;
}

OperationArgumentLists FillEventParameterLists(const ProgramDetailState &aDetails, int aIndex,
                                               const ::compare::ComparedSides &aSides)
{
    OperationArgumentLists lists;
    const auto &leftEvents = aDetails.Left.Events;
    const auto &rightEvents = aDetails.Right.Events;
    // Stands in for the event when the index lies outside a list, so the tests below need no
    // separate bounds check. It is a named local because the references left and right may be
    // bound to it until the function returns.
    const records::TcodeView_PrgTaskEvent_Array none;
    const auto &left
        = aIndex >= 0 && aIndex < int(leftEvents.size()) ? leftEvents[std::size_t(aIndex)] : none;
    const auto &right
        = aIndex >= 0 && aIndex < int(rightEvents.size()) ? rightEvents[std::size_t(aIndex)] : none;
    if (left.ArgsNo == 0)
        return lists;
    lists.kind = ArgumentsKind::UserEvent;
    // A side whose event has no positive id keeps an empty list, while the other side can still be
    // filled.
    if (left.EventID > 0)
        lists.left = ::compare::FillCallArguments(
            records::atUserEvent, aSides.left, left.Program_ID, left.Task_ID, left.EventID, 0, 0);
    if (right.EventID > 0)
        lists.right
            = ::compare::FillCallArguments(records::atUserEvent, aSides.right, right.Program_ID,
                                           right.Task_ID, right.EventID, 0, 0);
    return lists;
}

// The window's lists and the button's colour follow the operation arguments' own comparison.
bool AlignArgumentLists(std::vector<records::TCodeView_Argument> &aLeft,
                        std::vector<records::TCodeView_Argument> &aRight,
                        const foundation::CompareOptions &aOptions)
{
    // The caller's own lists are passed on, so the alignment shows in them directly.
    // ArgumentListsDiffer uses the same comparison but gives it copies.
    return CompareOperationArguments(aLeft, aRight, false, aOptions);
}

bool ArgumentListsDiffer(const OperationArgumentLists &aLists,
                         const foundation::CompareOptions &aOptions)
{
    // CompareOperationArguments takes lists it may change, and aLists is const. Working on copies
    // lets the difference be asked for without disturbing the lists of the window.
    std::vector<records::TCodeView_Argument> left = aLists.left;
    std::vector<records::TCodeView_Argument> right = aLists.right;
    return CompareOperationArguments(left, right, true, aOptions);
}

} // namespace compare_app::compare
