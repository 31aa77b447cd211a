/*
 * Builds the flat display lists of a task's sections, such as its expressions, data sources,
 * events and direct SQL command, from the records of one side. The list builders, except the one
 * for the range settings, pass an index range to scanRange, which hands the matching records to a
 * lambda that turns them into lines. Lines built from section records carry IndexToData and
 * XMLNode, so a later step can get back to the source record. With no data behind the side, the
 * record lists come back empty, while the range and direct SQL lists keep their fixed lines.
 * Nothing is shared between calls, and the side is read without being changed.
 */
#include "compare/task_section_lines.h"

#include "foundation/event_names.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "model/index_accessors.h"
#include "model/project_store.h"
#include "text/expression_text.h"
#include "text/object_names.h"
#include "text/property_decoders.h"
#include "text/property_texts.h"
#include "text/task_variables.h"
#include "text/value_texts.h"

#include <algorithm>
#include <functional>

namespace compare {

namespace {

using model::IndexRange;

// Walks Start..Stop of the side's array and calls aTake for every entry of the program and
// task, with its index. Bounds beyond the array are cut to it.
template<class Entry>
void scanRange(const std::vector<Entry> &aArray, IndexRange aRange, int aProgram, int aTask,
               const std::function<void(const Entry &, int)> &aTake)
{
    // Stop is inclusive, hence the size minus one. With 10 entries, a range of 7..12 visits 7, 8
    // and 9; an empty array gives last = -1 and the loop never starts. The cast to int comes
    // before the subtraction, as an unsigned zero minus one would wrap round to a huge number.
    const int last = std::min(aRange.Stop, static_cast<int>(aArray.size()) - 1);
    // Start is raised to 0 because a negative index would turn into a huge one in the cast to
    // size_t below. A range of -1..-1 therefore visits nothing.
    for (int i = std::max(aRange.Start, 0); i <= last; ++i) {
        const Entry &entry = aArray[static_cast<std::size_t>(i)];
        // The index range narrows the search, but the two ids decide: an entry of another task
        // that lies inside the range is passed over.
        if (entry.Program_ID == aProgram && entry.Task_ID == aTask)
            aTake(entry, i);
    }
}

} // namespace

// Gives the text of one direct SQL argument, by expression when it has one and by variable
// otherwise. The expression is read in aProgram and aTask, but the variable's name in the owner
// program and task, which may differ. aLetters is what is shown in the brackets, while aArgVar is
// what the name is looked up by, so a caller can show letters worked out elsewhere.
QString SQLArgumentText(const model::SideRef &aSide, int aProgram, int aTask, int aArgID,
                        int aExpression, const QString &aExpressionSeparator,
                        const QString &aLetters, int aOwnerProgram, int aOwnerTask,
                        const QString &aArgVar)
{
    const QString head = QLatin1Char('#') + QString::number(aArgID) + QLatin1Char(' ');
    // Expression number 0 means that the argument has no expression. With the phrases left
    // untranslated, argument 3 with expression 5 and a one-space separator gives "#3 Exp: " and
    // the text of expression 5.
    if (aExpression != 0) {
        return head + foundation::TranslatePhrase(QStringLiteral("Exp:")) + aExpressionSeparator
            + text::GetExpressionText(aSide, aProgram, aTask, aExpression);
    }
    // Argument 3 on a variable with the letters B gives "#3 Var:  [B]  " and the variable's name.
    // The separator parameter plays no part in this form.
    return head + foundation::TranslatePhrase(QStringLiteral("Var")) + QStringLiteral(":  [")
        + aLetters + QStringLiteral("]  ")
        + text::GetVariableNameByLetters(aSide, aOwnerProgram, aOwnerTask, aArgVar);
}

// Lists the task's expressions in the order of the side's array, without sorting them or dropping
// duplicates.
std::vector<TPrgTaskExpressions_Array> TaskExpressionLines(const model::SideRef &aSide,
                                                           int aProgram, int aTask)
{
    std::vector<TPrgTaskExpressions_Array> lines;
    if (const model::TComp_Data *side = aSide.data) {
        // The reserved size saves reallocations and is no limit: a longer list simply grows.
        lines.reserve(100);
        // The entry type has to be spelled out here and in the other calls: a lambda is not a
        // std::function, so the compiler could not deduce the template argument from it.
        scanRange<records::TExpression>(
            side->Expressions, model::GetExpressionsIndexRange_Comps(*side, aProgram, aTask),
            aProgram, aTask, [&](const records::TExpression &e, int index) {
                TPrgTaskExpressions_Array line;
                line.Expression = e.Expression;
                line.Program_ID = e.Program_ID;
                line.Task_ID = e.Task_ID;
                line.ExprID = e.Exp_ID;
                line.FlowISN = e.FlowISN;
                // The position in the side's whole Expressions array, not in this list. It stays
                // valid as long as that array is neither reordered nor resized.
                line.IndexToData = index;
                line.XMLNode = e.XMLNode;
                lines.push_back(std::move(line));
            });
    }
    return lines;
}

// Lists the task's I/O devices. Coded properties such as media, access and format go through
// DecodeIODeviceProperty with the property's name as the selector; the other values are copied as
// stored.
std::vector<TcodeView_PrgTaskIOFile_Array> TaskIODeviceLines(const model::SideRef &aSide,
                                                             int aProgram, int aTask,
                                                             text::PaperSizeNames aPaperSizes)
{
    std::vector<TcodeView_PrgTaskIOFile_Array> lines;
    if (const model::TComp_Data *side = aSide.data) {
        lines.reserve(50);
        scanRange<records::TIOFile>(
            side->IOFiles, model::GetIOFilesIndexRange_Comps(*side, aProgram, aTask), aProgram,
            aTask, [&](const records::TIOFile &f, int index) {
                TcodeView_PrgTaskIOFile_Array line;
                line.Display_text = f.Expression; // the key of the line
                line.Program_ID = f.Program_ID;
                line.Task_ID = f.Task_ID;
                line.IOFileID = f.IOFile_ID;
                line.IOFileName = f.Name;
                line.Media = text::DecodeIODeviceProperty(QStringLiteral("MEDIA"), f.Media);
                line.Printer = f.Printer;
                line.Access = text::DecodeIODeviceProperty(QStringLiteral("ACCESS"), f.Access);
                line.Format = text::DecodeIODeviceProperty(QStringLiteral("FORMAT"), f.Format);
                line.ExpVar = f.Expression;
                line.PDlg = text::DecodeIODeviceProperty(QStringLiteral("PDLG"), f.PDialog);
                line.Rows = f.Rows;
                // The stored paper size is a number and the decoder takes text, so it is converted
                // first. aPaperSizes comes from the caller and is passed for this property alone.
                line.PaperSize = text::DecodeIODeviceProperty(
                    QStringLiteral("PAPERSIZE"), QString::number(f.PaperSize), aPaperSizes);
                line.PageHeaderFormDefinitionTask = f.PageHeaderFormDefinitionTask;
                line.PageHeaderForm = f.PageHeaderForm;
                line.PageFooterFormDefinitionTask = f.PageFooterFormDefinitionTask;
                line.PageFooterForm = f.PageFooterForm;
                line.Copies = f.Copies;
                line.Copies_Expression = f.Copies_Expression;
                line.Orientation
                    = text::DecodeIODeviceProperty(QStringLiteral("ORIENTATION"), f.Orientation);
                line.PDF = f.PDF;
                line.PrintPreview = f.PrintPreview;
                line.IONameToUse = f.IONameToUse;
                line.CharacterSetToUse = f.CharacterSetToUse;
                line.VisualToLogicalTranslation = f.VisualToLogicalTranslation;
                line.FlipLines = f.FlipLines;
                line.DocumentOpenPassword = f.DocumentOpenPassword;
                line.ChangePermissionPassword = f.ChangePermissionPassword;
                line.Printing = f.Printing;
                line.ContentCopying = f.ContentCopying;
                line.Changes = f.Changes;
                line.PageLayout = f.PageLayout;
                line.FlowISN = f.FlowISN;
                line.IndexToData = index;
                line.XMLNode = f.XMLNode;
                lines.push_back(std::move(line));
            });
    }
    return lines;
}

// Lists the data sources that the task opens. Two options shape the lines: cbLoadSupportingFiles
// decides how a component's data source is named, and rbCompareUsedExpressionsByISN which id goes
// into FlowISN. Lists meant to be compared with each other should therefore be built with the same
// options.
std::vector<TCodeView_PrgTaskDBTable_Array>
TaskDBTableLines(const model::SideRef &aSide, int aListSide, int aProgram, int aTask,
                 const foundation::CompareOptions &aOptions)
{
    std::vector<TCodeView_PrgTaskDBTable_Array> lines;
    if (const model::TComp_Data *side = aSide.data) {
        lines.reserve(100);
        // Counts the lines taken, not the array positions. If entries 40 and 42 belong to the task
        // and 41 does not, the lines get SeqNo 1 and 2 with IndexToData 40 and 42. Capturing the
        // counter by reference is sound because scanRange makes its calls before it returns.
        int seqNo = 0;
        scanRange<records::TDBTable>(
            side->DBTables, model::GetDBTablesIndexRange_Comps(*side, aProgram, aTask), aProgram,
            aTask, [&](const records::TDBTable &t, int index) {
                TCodeView_PrgTaskDBTable_Array line;
                line.Program_ID = t.Program_ID;
                line.Task_ID = t.Task_ID;
                line.SeqNo = ++seqNo;
                // A data source of a component shows table number 0, as its own number counts
                // within the component and not in this project. Its name is looked up when
                // supporting files are loaded; otherwise a general text stands in for it. The JSON
                // test further down goes by Magic_Component_ID instead.
                if (t.Magic_Component_v10_ID > 0) {
                    line.TableID = 0;
                    line.TableName = aOptions.cbLoadSupportingFiles
                        ? text::GetComponentItemName(aSide, t.Magic_Component_ID, ciDataSource,
                                                     t.DBTable_ID, false, false, t.DBTable_ID)
                        : text::InComponentText();
                } else {
                    line.TableID = t.DBTable_ID;
                    line.TableName = text::GetTableName(aSide, t.DBTable_ID);
                }
                line.Access
                    = text::DecodeDataSourceOpenProperty(QStringLiteral("ACCESS"), t.Access);
                line.Share = text::DecodeDataSourceOpenProperty(QStringLiteral("SHARE"), t.Share);
                line.Open = text::DecodeDataSourceOpenProperty(QStringLiteral("OPEN"), t.Open);
                line.Expr = t.Expression;
                line.Cache = text::DecodeDataSourceOpenProperty(QStringLiteral("CACHE"), t.Cache);
                // A component's data source is read in a component project: the one numbered
                // as the list's side, as the comparison screens number their sides.
                line.IsJSON = t.Magic_Component_ID == 0
                    ? text::IsJSONDataSource(aSide, t.DBTable_ID)
                    : text::IsJSONDataSource(aSide.component(aListSide), t.DBTable_ID);
                // With DBTable_v10ID 57 and DBTable_ID 12, the line gets 57 when the option is on
                // and 12 when it is off. Both ids also stay reachable: Table_v10ID holds the
                // first, and IndexToData leads to the record with the second.
                line.FlowISN
                    = aOptions.rbCompareUsedExpressionsByISN ? t.DBTable_v10ID : t.DBTable_ID;
                line.IndexToData = index;
                line.Table_v10ID = t.DBTable_v10ID;
                line.Table_Magic_Component_ID = t.Magic_Component_ID;
                line.Table_Magic_Component_v10_ID = t.Magic_Component_v10_ID;
                line.XMLNode = t.XMLNode;
                lines.push_back(std::move(line));
            });
    }
    return lines;
}

// Lists the task's events. The one-letter trigger type selects which stored field becomes Trigger
// and how it is worded for display; the remaining fields do not depend on it.
std::vector<TcodeView_PrgTaskEvent_Array> TaskEventLines(const model::SideRef &aSide, int aProgram,
                                                         int aTask)
{
    std::vector<TcodeView_PrgTaskEvent_Array> lines;
    if (const model::TComp_Data *side = aSide.data) {
        lines.reserve(100);
        scanRange<records::TEvent>(
            side->Events, model::GetEventsIndexRange_Comps(*side, aProgram, aTask), aProgram, aTask,
            [&](const records::TEvent &e, int index) {
                TcodeView_PrgTaskEvent_Array line;
                line.Program_ID = e.Program_ID;
                line.Task_ID = e.Task_ID;
                line.EventID = e.Event_ID;
                line.EventDescription = e.Description;
                // Trigger keeps the raw stored value and Display_text the readable one. A letter
                // that none of the branches knows leaves TriggerType, Trigger and Display_text at
                // their defaults, and the event is still listed.
                if (e.Trigger_Type == QLatin1String("I")) {
                    line.TriggerType = QStringLiteral("Internal");
                    line.Trigger = e.Trigger_Action;
                    line.Display_text = foundation::TranslateUIText(
                        foundation::GetInternalEventName(e.Trigger_Action));
                } else if (e.Trigger_Type == QLatin1String("S")) {
                    line.TriggerType = QStringLiteral("System");
                    line.Trigger = e.Trigger_Key;
                    line.Display_text = foundation::GetSystemEventName(e.Trigger_Key);
                } else if (e.Trigger_Type == QLatin1String("T")) {
                    line.TriggerType = QStringLiteral("Timer");
                    line.Trigger = e.Trigger_Time;
                    line.Display_text = text::SecondsToTimeText(e.Trigger_Time);
                } else if (e.Trigger_Type == QLatin1String("E")) {
                    line.TriggerType = QStringLiteral("Expression");
                    line.Trigger = e.Trigger_Expression;
                    // An expression trigger shows the expression's number, not its text.
                    line.Display_text = QString::number(e.Trigger_Expression);
                } else if (e.Trigger_Type == QLatin1String("N")) {
                    // There is no trigger to show, so Trigger and Display_text stay at their
                    // defaults.
                    line.TriggerType = QStringLiteral("None");
                }
                // TriggerType keeps the fixed English word whatever the interface language is;
                // only this second field is translated. Code that tests the type should use the
                // former.
                line.TriggerType_toShow = foundation::TranslateUIText(line.TriggerType);
                line.ForceExit = e.Force_Exit;
                line.ArgsNo = e.ParametersNo;
                line.PublicName = e.Public_Name;
                line.Expose = e.Expose ? QStringLiteral("Y") : QString();
                line.Comment = e.Comment;
                // A fixed text and not the number of parameters, which is in ArgsNo.
                line.Parameters = QStringLiteral("0");
                line.FlowISN = e.FlowISN;
                line.IndexToData = index;
                line.XMLNode = e.XMLNode;
                lines.push_back(std::move(line));
            });
    }
    return lines;
}

// Lists the task's sort segments in array order, which is not checked against the segment numbers.
std::vector<TcodeView_PrgTaskSort_Array> TaskSortLines(const model::SideRef &aSide, int aProgram,
                                                       int aTask)
{
    std::vector<TcodeView_PrgTaskSort_Array> lines;
    const model::TComp_Data *side = aSide.data;
    if (!side)
        return lines;
    scanRange<records::TSort_Variable>(
        side->Sort_Variables, model::GetSortVariablesIndexRange_Comps(*side, aProgram, aTask),
        aProgram, aTask, [&](const records::TSort_Variable &s, int index) {
            TcodeView_PrgTaskSort_Array line;
            line.Program_ID = s.Program_ID;
            line.Task_ID = s.Task_ID;
            line.SegmentID = s.Segment_ID;
            line.Variable_ID = s.Variable_ID;
            line.Var_Real = s.Var_Real;
            line.Variable_AA = s.Variable_AA;
            line.Size = s.Size;
            line.Direction = s.Direction;
            // This is the variable's id, not the segment's number. Two segments on the same
            // variable would get the same FlowISN, so it does not identify a line by itself; the
            // segment's number is in SegmentID.
            line.FlowISN = s.Variable_ID;
            line.IndexToData = index;
            line.XMLNode = s.XMLNode;
            lines.push_back(std::move(line));
        });
    return lines;
}

// Lists the task's range variables. Name and range expressions are not in the range record: both
// are looked up in the side by the variable's letters, in the record's own program and task.
std::vector<TCodeView_PrgTaskRangeVariable_Array>
TaskRangeVariableLines(const model::SideRef &aSide, int aProgram, int aTask)
{
    std::vector<TCodeView_PrgTaskRangeVariable_Array> lines;
    if (const model::TComp_Data *side = aSide.data) {
        lines.reserve(100);
        scanRange<records::TRange_Field>(
            side->Range_Fields, model::GetRangeFieldsIndexRange_Comps(*side, aProgram, aTask),
            aProgram, aTask, [&](const records::TRange_Field &r, int index) {
                TCodeView_PrgTaskRangeVariable_Array line;
                line.DataType = dtRangeField;
                line.Program_ID = r.Program_ID;
                line.Task_ID = r.Task_ID;
                line.SegmentID = r.Segment_ID;
                line.Variable_ID = r.Variable_ID;
                line.Variable_AA = r.Variable_AA;
                line.Variable_Name
                    = text::GetVariableNameByLetters(aSide, r.Program_ID, r.Task_ID, r.Variable_AA);
                line.Mode = r.Mode;
                // "From" and "Equal" take the minimum of the defining Select, "To" its maximum.
                const text::RangeExpressions range = text::GetVariableRangeExpressions(
                    aSide, r.Program_ID, r.Task_ID, r.Variable_AA);
                // With a minimum of 4 and a maximum of 9, modes F and E show 4 and mode T shows 9.
                // Another mode leaves Range_Exp at its default.
                if (r.Mode == QLatin1String("F") || r.Mode == QLatin1String("E"))
                    line.Range_Exp = range.rangeMin;
                else if (r.Mode == QLatin1String("T"))
                    line.Range_Exp = range.rangeMax;
                line.FlowISN = r.Variable_ID;
                line.IndexToData = index;
                line.XMLNode = r.XMLNode;
                lines.push_back(std::move(line));
            });
    }
    return lines;
}

// Builds the range settings as a fixed outline: headings at level 0, values at level 1. The same
// lines come out in the same order whatever the task holds, so that two such lists can be compared
// by position.
std::vector<TCodeView_PrgTaskRange_Array> TaskRangeLines(const model::SideRef &aSide, int aProgram,
                                                         int aTask)
{
    // Without a side the texts keep their default values, and the full outline is still built from
    // them.
    text::SQLWhereTexts where;
    if (aSide)
        where = text::GetSQLWhereTexts(aSide, aProgram, aTask, false);
    // The direction is held as a single character, but the decoder takes text, hence the
    // conversion.
    const auto order = [](QChar code) {
        return text::DecodeRangeUsageProperty(QStringLiteral("ORDER"), foundation::CharText(code));
    };
    struct RangeLine
    {
        int level;
        TDataType type;
        const char *name;
        QString value;
        bool multiLine = false;
    };
    // The array's size is tied to kRangeLineCount, so a row and the constant must change together.
    // Too many rows would not compile; too few would compile and leave blank rows at the end of
    // the list. An expression number of 0 is shown as "0", not left empty. Inserting or moving a
    // row shifts the positions by which lists are paired.
    const RangeLine rows[kRangeLineCount] = {
        { 0, dtUndefined, "Magic SQL", {} },
        { 1, dtRangeMagicSQLExpr, "Expression:", QString::number(where.sqlWhereExpression) },
        { 0, dtUndefined, "DB SQL", {} },
        { 1, dtRangeDBSQLWhere, "SQL Expression:", where.whereText, true },
        { 0, dtUndefined, "Range", {} },
        { 1, dtRangeRangeExpr, "Range expression:", QString::number(where.rangeExpression) },
        { 1, dtRangeRangeOrder, "Range order:", order(where.rangeDirection) },
        { 0, dtUndefined, "Locate", {} },
        { 1, dtRangeLocateExpr, "Locate expression:", QString::number(where.locateExpression) },
        { 1, dtRangeLocateOrder, "Locate order:", order(where.locateDirection) },
        { 0, dtUndefined, "Position", {} },
        { 1, dtRangePositionExpr, "Position:", QString::number(where.positionExpression) },
        { 1, dtRangePositionUsage, "Usage:",
          text::DecodeRangeUsageProperty(QStringLiteral("USAGE"),
                                         foundation::CharText(where.positionUsage)) },
    };
    std::vector<TCodeView_PrgTaskRange_Array> lines;
    lines.reserve(kRangeLineCount);
    // These lines stand for settings and not for records of an array, so IndexToData and XMLNode
    // are not set.
    for (const RangeLine &row : rows) {
        TCodeView_PrgTaskRange_Array line;
        line.Level = row.level;
        line.DataType = row.type;
        line.Program_ID = aProgram;
        line.Task_ID = aTask;
        line.PropName = QLatin1String(row.name);
        line.PropValue = row.value;
        line.MultiLine = row.multiLine;
        lines.push_back(std::move(line));
    }
    return lines;
}

// Builds the direct SQL command as an outline of three levels: title, headings and values. Eleven
// lines are present even with no side or record; arguments are added under their headings. Two
// input arguments and one output argument make 14 lines, with the inputs at positions 8 and 9
// counted from 0 and the output at 11. aMergedProgramNumber serves the input arguments alone; the
// other lookups use aProgram or the record's own program.
std::vector<TSQLCommand_array> TaskSQLCommandLines(const model::SideRef &aSide, int aProgram,
                                                   int aTask, int aMergedProgramNumber)
{
    const model::TComp_Data *side = aSide.data;
    // Stays at its defaults when the task has no direct SQL record, and the value lines below are
    // then built from those defaults.
    records::TDirect_SQL sql;
    if (side) {
        bool found = false;
        scanRange<records::TDirect_SQL>(
            side->Direct_SQLs, model::GetDirectSQLsIndexRange_Comps(*side, aProgram, aTask),
            aProgram, aTask, [&](const records::TDirect_SQL &entry, int) {
                // The first matching record wins. scanRange cannot be stopped early, so the flag
                // keeps later matches from overwriting it.
                if (!found)
                    sql = entry;
                found = true;
            });
    }

    std::vector<TSQLCommand_array> lines;
    lines.reserve(50);
    // Appends a line and returns a pointer to it for filling in the rest. The pointer is good only
    // until the next add: push_back may reallocate once the reserved 50 lines are used up, and
    // arguments can take the list past that.
    const auto add = [&](int level, TDirectSQLItem type, const QString &display) {
        TSQLCommand_array line;
        line.Level = level;
        line.ArgumentType = type;
        line.Display_text = display;
        lines.push_back(std::move(line));
        return &lines.back();
    };
    // Reads the node from sql by reference, so the record must have been found before the first
    // call. The value goes into both Display_text and PropValue.
    const auto addValue = [&](const QString &name, const QString &value) {
        TSQLCommand_array *line = add(2, sqNone, value);
        line->PropName = name;
        line->PropValue = value;
        line->XMLNode = sql.XMLNode;
        line->BoldFont = 1;
    };
    add(0, sqNone, QStringLiteral("SQL Command"));
    add(1, sqNone, QStringLiteral("Database"));
    addValue(QStringLiteral("Database"), sql.Database);
    add(1, sqNone, QStringLiteral("Result Database"));
    addValue(QStringLiteral("Result Database"), sql.Result_Database);
    add(1, sqNone, QStringLiteral("SQL Command"))->XMLNode = sql.XMLNode;
    addValue(QStringLiteral("SQL Command"), sql.SQL_Statement);

    // Adds an argument line with the ids and the array index of its record. CompareISNs is
    // switched on here and for the return code, the lines that carry a variable's id; the others
    // keep the default.
    const auto addArgument = [&](TDirectSQLItem type, const QString &display, int variable,
                                 int parent, int index, const pugi::xml_node &node) {
        TSQLCommand_array *line = add(2, type, display);
        // A pugixml node is a light handle into its document. It does not keep the document alive,
        // so the line must not be used for its XML after the document is gone.
        line->XMLNode = node;
        line->BoldFont = 1;
        line->CompareISNs = true;
        line->FieldISN = variable;
        line->ParentISN = parent;
        line->IndexToData = index;
    };
    // The headings are added outside the test for a side, so a missing side or a task without
    // arguments still shows them.
    add(1, sqInputArgHeader, QStringLiteral("Input Arguments"));
    if (side) {
        scanRange<records::TSQL_Input_Argument>(
            side->SQL_Input_Arguments,
            model::GetSQLInputArgumentsIndexRange_Comps(*side, aProgram, aTask), aProgram, aTask,
            [&](const records::TSQL_Input_Argument &a, int index) {
                // The input variable is found by its platform ids in the merged program.
                const QString letters = text::GetSelectVariableLetters(
                    aSide, aMergedProgramNumber, a.v10_ParentID, a.v10_VariableID);
                // The letters in the brackets come from the lookup above, while the name is found
                // by the argument's own Arg_Var in the program and task of its record.
                addArgument(sqInputArg,
                            SQLArgumentText(aSide, aProgram, aTask, a.Arg_ID, a.Expression,
                                            QStringLiteral(" "), letters, a.Program_ID, a.Task_ID,
                                            a.Arg_Var),
                            a.v10_VariableID, a.v10_ParentID, index, a.XMLNode);
            });
    }
    add(1, sqOutputArgHeader, QStringLiteral("Output Arguments"));
    if (side) {
        scanRange<records::TSQL_Output_Argument>(
            side->SQL_Output_Arguments,
            model::GetSQLOutputArgumentsIndexRange_Comps(*side, aProgram, aTask), aProgram, aTask,
            [&](const records::TSQL_Output_Argument &a, int index) {
                // Output arguments need no lookup: Arg_Var gives both the letters shown and the
                // key for the name. Their separator is two spaces where the inputs have one, so
                // argument 2 with expression 7 starts with "#2 Exp:  ".
                addArgument(sqOutputArg,
                            SQLArgumentText(aSide, aProgram, aTask, a.Arg_ID, a.Expression,
                                            QStringLiteral("  "), a.Arg_Var, a.Program_ID,
                                            a.Task_ID, a.Arg_Var),
                            a.v10_VariableID, a.v10_ParentID, index, a.XMLNode);
            });
    }
    // The value line under this heading is added even without a return variable: an id of 0 or
    // less gives an empty text. With a variable whose letters are C, it reads "[C]  ", without the
    // variable's name.
    add(1, sqRetCodeHeader, QStringLiteral("Return Code"));
    // The stored return-code text is not shown: the variable's letters are.
    TSQLCommand_array *code = add(
        2, sqRetCode,
        sql.v10_ReturnVariableID > 0 ? QLatin1Char('[')
                + text::GetSelectVariableLetters(aSide, aProgram, aTask, sql.v10_ReturnVariableID)
                + QStringLiteral("]  ")
                                     : QString());
    code->PropName = QStringLiteral("Return Code");
    code->XMLNode = sql.XMLNode;
    code->BoldFont = 1;
    code->CompareISNs = true;
    // The ids are stored even when the text is empty, so the line can be compared by variable and
    // not by its wording.
    code->FieldISN = sql.v10_ReturnVariableID;
    code->ParentISN = sql.v10_ReturnParentID;

    return lines;
}

} // namespace compare
