// The property texts of data-view declarations and of the items of the other task sections:
// data sources, I/O devices, user events, expressions, sort lines, direct SQL, task properties
// and range lines.

#include "foundation/event_names.h"
#include "foundation/version_rules.h"
#include "text/expression_text.h"
#include "text/line_property_rows.h"
#include "text/line_property_texts.h"
#include "text/object_names.h"
#include "text/property_decoders.h"

namespace text::line_property_rows {
using records::TDBTable;
using records::TEvent;
using records::TExpression;
using records::TIOFile;
using records::TMrgCommon;
using records::TOperation_Declare;
using records::TSort_Variable;

namespace {

TLinePropertyTextOptions linePropertyTextOptions;

// ---- Data sources as a task opens them -------------------------------------------------------

// "<label>: <decoded code>" of one of the open properties, compared by its stored code.
DetailPropertyTexts openPropertyTexts(const char *label, const char *codeName, const QString &code)
{
    return labelled(label, DecodeDataSourceOpenProperty(QString::fromLatin1(codeName), code), code);
}

// The properties a data-view declaration and a task's data source share; "Name" and the
// source's own identity differ between the two and are rows of their own tables.
const PropertyRow<TDBTable> openedSourceRows[] = {
    { "Access", nullptr,
      [](int, const TDBTable &t) { return openPropertyTexts("Access", "ACCESS", t.Access); } },
    { "Share", nullptr,
      [](int, const TDBTable &t) { return openPropertyTexts("Share", "SHARE", t.Share); } },
    { "Open", nullptr,
      [](int, const TDBTable &t) { return openPropertyTexts("Open", "OPEN", t.Open); } },
    { "Cache", nullptr,
      [](int, const TDBTable &t) { return openPropertyTexts("Cache", "CACHE", t.Cache); } },
    { "Identify modified row", nullptr,
      [](int, const TDBTable &t) {
          return openPropertyTexts("Identify modified row", "IDENTIFY",
                                   number(t.IdentifyRowModifications));
      } },
    { "XML Var", nullptr,
      [](int slot, const TDBTable &t) {
          const bool version14
              = foundation::IsSourceVersion14OrLater(linePropertyTextOptions.SourceVersion);
          const QString label = foundation::TranslateUIText(
              version14 ? QStringLiteral("XML/JSON Var") : QStringLiteral("XML Var"));
          return itemVariable(slot, t, t.XMLVar_eDevID, t.XMLVar_Parent,
                              label + QStringLiteral(": "));
      } },
};

// The name expression of a data source, under the label its section gives it.
DetailPropertyTexts sourceNameTexts(int slot, const TDBTable &t, const char *label)
{
    return itemExpression(slot, t, phrase(label) + QStringLiteral(": "), t.Expression);
}

// Number, one blank, name of a data source of the side or of one of its components.
QString sourceNumberAndName(int slot, int component, int table)
{
    if (component != 0)
        return number(GetComponentItemNumber(slot, component, records::ciDataSource, table))
            + QLatin1Char(' ')
            + GetComponentItemName(slot, component, records::ciDataSource, 0, false, false, table);
    return number(table) + QLatin1Char(' ') + GetTableName(slot, table);
}

const PropertyRow<TDBTable> taskDataSourceRows[] = {
    { "Data Source", nullptr,
      [](int slot, const TDBTable &t) {
          return labelled("Data Source",
                          sourceNumberAndName(slot,
                                              t.Magic_Component_ID > 0 ? t.Magic_Component_ID : 0,
                                              t.DBTable_ID),
                          number(t.DBTable_v10ID));
      } },
    { "Name", nullptr,
      [](int slot, const TDBTable &t) { return sourceNameTexts(slot, t, "Name"); } },
};

// The declared data-view table of a Declare line; null when the index leaves the array.
const TDBTable *declaredTable(int slot, const TOperation_Declare &d)
{
    const model::TComp_Data *side = sideOf(slot);
    return side ? rowAt(side->DBTables, d.Index_To_DBTables_Table_Declaration) : nullptr;
}

// ---- I/O devices -----------------------------------------------------------------------------

DetailPropertyTexts ioDecoded(const char *label, const char *codeName, const QString &code)
{
    return labelled(label, DecodeIODeviceProperty(QString::fromLatin1(codeName), code), code);
}

DetailPropertyTexts ioYesNoOrExpression(int slot, const TIOFile &f, const char *label,
                                        const QString &value)
{
    return labelled(label, YesNoOrExpressionText(slot, f.Program_ID, f.Task_ID, true, value),
                    value);
}

const PropertyRow<TIOFile> ioDeviceRows[] = {
    { "Name", nullptr, [](int, const TIOFile &f) { return labelledText("Name", f.Name); } },
    { "Media", nullptr,
      [](int, const TIOFile &f) { return ioDecoded("Media", "MEDIA", f.Media); } },
    { "Printer", nullptr,
      [](int, const TIOFile &f) { return labelledText("Printer", f.Printer); } },
    { "Access", nullptr,
      [](int, const TIOFile &f) { return ioDecoded("Access", "ACCESS", f.Access); } },
    { "Format", nullptr,
      [](int, const TIOFile &f) { return ioDecoded("Format", "FORMAT", f.Format); } },
    { "Exp/Var", nullptr,
      [](int slot, const TIOFile &f) {
          const int expression = TextToIntOrZero(f.Expression);
          if (expression > 0)
              return labelled("Exp/Var",
                              expressionNumber(slot, f.Program_ID, f.Task_ID, expression),
                              f.Expression);
          return labelledText("Exp/Var", f.Field);
      } },
    { "PDlg", nullptr,
      [](int slot, const TIOFile &f) { return ioYesNoOrExpression(slot, f, "PDlg", f.PDialog); } },
    { "Rows", nullptr, [](int, const TIOFile &f) { return labelledNumber("Rows", f.Rows); } },
    { "Paper size", nullptr,
      [](int, const TIOFile &f) {
          return ioDecoded("Paper size", "PAPERSIZE", number(f.PaperSize));
      } },
    { "Page header form", nullptr,
      [](int, const TIOFile &f) { return labelledNumber("Page header form", f.PageHeaderForm); } },
    { "Page footer form", nullptr,
      [](int, const TIOFile &f) { return labelledNumber("Page footer form", f.PageFooterForm); } },
    { "Copies", nullptr, [](int, const TIOFile &f) { return labelledNumber("Copies", f.Copies); } },
    { "Orientation", nullptr,
      [](int, const TIOFile &f) {
          return ioDecoded("Orientation", "ORIENTATION", f.Orientation);
      } },
    { "PDF", nullptr,
      [](int slot, const TIOFile &f) { return ioYesNoOrExpression(slot, f, "PDF", f.PDF); } },
    { "Preview", nullptr,
      [](int slot, const TIOFile &f) {
          return ioYesNoOrExpression(slot, f, "Preview", f.PrintPreview);
      } },
    { "I/O name to use", nullptr,
      [](int slot, const TIOFile &f) {
          return labelled("I/O name to use",
                          f.IONameToUse <= 0
                              ? QStringLiteral("0")
                              : expressionNumber(slot, f.Program_ID, f.Task_ID, f.IONameToUse),
                          number(f.IONameToUse));
      } },
    { "Character Set to use", nullptr,
      [](int, const TIOFile &f) {
          return ioDecoded("Character Set to use", "CHARSET", number(f.CharacterSetToUse));
      } },
};

// ---- User events -----------------------------------------------------------------------------

QString eventTriggerText(int slot, const TEvent &e)
{
    if (e.Trigger_Type == QLatin1String("I"))
        return foundation::TranslateUIText(foundation::GetInternalEventName(e.Trigger_Action));
    if (e.Trigger_Type == QLatin1String("S"))
        return foundation::GetSystemEventName(e.Trigger_Key);
    if (e.Trigger_Type == QLatin1String("E"))
        return expressionNumber(slot, e.Program_ID, e.Task_ID, e.Trigger_Expression);
    if (e.Trigger_Type == QLatin1String("T"))
        return SecondsToTimeText(e.Trigger_Time);
    return {};
}

const PropertyRow<TEvent> eventRows[] = {
    { "Description", nullptr,
      [](int, const TEvent &e) { return labelledText("Description", e.Description); } },
    { "Trigger type", nullptr,
      [](int, const TEvent &e) {
          return labelled("Trigger type",
                          DecodeEventProperty(QStringLiteral("TRIGGER_TYPE"), e.Trigger_Type),
                          e.Trigger_Type);
      } },
    { "Trigger", nullptr,
      [](int slot, const TEvent &e) {
          return labelledWhole("Trigger", eventTriggerText(slot, e));
      } },
    { "Parameters", nullptr,
      [](int, const TEvent &e) { return labelledNumber("Parameters", e.ParametersNo); } },
    { "Force Exit", nullptr,
      [](int, const TEvent &e) {
          return labelled("Force Exit",
                          DecodeEventProperty(QStringLiteral("FORCE_EXIT"), e.Force_Exit),
                          e.Force_Exit);
      } },
    { "Public Name", nullptr,
      [](int, const TEvent &e) { return labelledText("Public Name", e.Public_Name); } },
    { "Expose", nullptr,
      [](int, const TEvent &e) {
          const QString flag = e.Expose ? QStringLiteral("Y") : QStringLiteral("N");
          return labelledText("Expose", flag);
      } },
    { "Comments", nullptr,
      [](int, const TEvent &e) { return labelledText("Comments", e.Comment); } },
};

// ---- Expressions and sort lines --------------------------------------------------------------

const PropertyRow<TExpression> expressionRows[] = {
    { "Expression", nullptr,
      [](int slot, const TExpression &x) {
          const int prog = x.Program_ID, task = x.Task_ID;
          return labelled("Expression",
                          TranslateExpressionLiterals(
                              slot, GetExpressionText(slot, prog, task, x.Exp_ID), prog, task),
                          x.Expression);
      } },
};

const PropertyRow<TSort_Variable> sortRows[] = {
    { "Variable", nullptr,
      [](int slot, const TSort_Variable &s) {
          const int prog = s.Program_ID, task = s.Task_ID;
          return labelled("Variable",
                          s.Variable_AA + QLatin1Char(' ')
                              + GetVariableName(slot, prog, task, s.Variable_ID,
                                                GetTaskV10ID(slot, prog, task)),
                          number(s.Variable_ID));
      } },
    { "Size", nullptr,
      [](int, const TSort_Variable &s) { return labelledNumber("Size", s.Size); } },
    { "Direction", nullptr,
      [](int, const TSort_Variable &s) {
          return labelled("Direction", DecodeSortProperty(QStringLiteral("DIRECTION"), s.Direction),
                          s.Direction);
      } },
};

// ---- Lines built as merge lines ----------------------------------------------------------------

bool isSQLArgumentLine(const TMrgCommon &line)
{
    const records::TDirectSQLItem kind = line.SQL()->ArgumentType;
    return kind == records::sqInputArg || kind == records::sqOutputArg
        || kind == records::sqRetCode;
}

const PropertyRow<TMrgCommon> sqlLineRows[] = {
    { "Details", nullptr,
      [](int, const TMrgCommon &line) -> DetailPropertyTexts {
          if (!isSQLArgumentLine(line))
              return same(line.Display_Text);
          return { line.Display_Text,
                   number(line.SQL()->FieldISN) + number(line.SQL()->ParentISN)
                       + number(line.SQL()->ExprISN) };
      } },
};

const PropertyRow<TMrgCommon> taskPropLineRows[] = {
    { "Details", nullptr,
      [](int, const TMrgCommon &line) {
          return same(foundation::TranslatePhrase(line.TaskProp()->PropName) + QStringLiteral(": ")
                      + line.TaskProp()->PropValue_toShow);
      } },
};

bool isRangeExpressionType(records::TDataType type)
{
    return type == records::dtRangeMagicSQLExpr || type == records::dtRangeRangeExpr
        || type == records::dtRangeLocateExpr || type == records::dtRangePositionExpr;
}

const PropertyRow<TMrgCommon> rangeLineRows[] = {
    { "Details", nullptr,
      [](int slot, const TMrgCommon &line) -> DetailPropertyTexts {
          const records::TMrgRange &range = *line.Range();
          const int prog = line.Program_ID, task = line.Task_ID;
          if (line.Level == 0)
              return same(foundation::TranslatePhrase(range.PropName));
          if (range.DataType == records::dtRangeDBSQLWhere)
              return { GetSQLWhereTexts(slot, prog, task, true).whereText,
                       GetSQLWhereTexts(slot, prog, task, false).whereText };
          const int value = TextToIntOrZero(range.PropValue);
          if (value <= 0)
              return {};
          return same(
              EnsureEndsWith(foundation::TranslatePhrase(range.PropName), QStringLiteral(":"))
              + QLatin1Char(' ')
              + (isRangeExpressionType(range.DataType)
                     ? GetExpressionNumberAndText(slot, prog, task, value)
                     : range.PropValue));
      } },
};

} // namespace
} // namespace text::line_property_rows

namespace text {

namespace lp = line_property_rows;
using records::TDBTable;
using records::TEvent;
using records::TExpression;
using records::TIOFile;
using records::TMrgCommon;
using records::TOperation_Declare;
using records::TSort_Variable;

TLinePropertyTextOptions &LinePropertyTextOptions()
{
    return lp::linePropertyTextOptions;
}

void ResetLinePropertyTextOptions()
{
    lp::linePropertyTextOptions = {};
}

DetailPropertyTexts DescribeDeclareProperty(int slot, const QString &name,
                                            const TOperation_Declare &item)
{
    if (name == QLatin1String("Type"))
        return { lp::phrase("Declare") + QLatin1Char(' ')
                     + lp::sourceNumberAndName(slot, item.Magic_Component_ID, item.Table_ID),
                 lp::number(item.Table_ID) };
    const TDBTable *table = lp::declaredTable(slot, item);
    if (table == nullptr)
        return {};
    if (name == QLatin1String("Name"))
        return lp::sourceNameTexts(slot, *table, "Data source name");
    return lp::describeByTable(lp::openedSourceRows, slot, name, *table);
}

DetailPropertyTexts DescribeTaskDataSourceProperty(int slot, const QString &name,
                                                   const TDBTable &item)
{
    if (lp::listsName(lp::taskDataSourceRows, name))
        return lp::describeByTable(lp::taskDataSourceRows, slot, name, item);
    return lp::describeByTable(lp::openedSourceRows, slot, name, item);
}

DetailPropertyTexts DescribeIODeviceProperty(int slot, const QString &name, const TIOFile &item)
{
    return lp::describeByTable(lp::ioDeviceRows, slot, name, item);
}

DetailPropertyTexts DescribeEventProperty(int slot, const QString &name, const TEvent &item)
{
    return lp::describeByTable(lp::eventRows, slot, name, item);
}

DetailPropertyTexts DescribeExpressionProperty(int slot, const QString &name,
                                               const TExpression &item)
{
    return lp::describeByTable(lp::expressionRows, slot, name, item);
}

DetailPropertyTexts DescribeSortProperty(int slot, const QString &name, const TSort_Variable &item)
{
    return lp::describeByTable(lp::sortRows, slot, name, item);
}

DetailPropertyTexts DescribeSQLLineProperty(int slot, const QString &name, const TMrgCommon &item)
{
    return lp::describeByTable(lp::sqlLineRows, slot, name, item);
}

DetailPropertyTexts DescribeTaskPropLineProperty(int slot, const QString &name,
                                                 const TMrgCommon &item)
{
    return lp::describeByTable(lp::taskPropLineRows, slot, name, item);
}

DetailPropertyTexts DescribeRangeLineProperty(int slot, const QString &name, const TMrgCommon &item)
{
    return lp::describeByTable(lp::rangeLineRows, slot, name, item);
}

} // namespace text
