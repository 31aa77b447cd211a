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

// The only mutable state here, shared by every caller in the process. The "XML Var" row reads
// SourceVersion from it on each call, so a change shows in the next text that is built and nothing
// has to be rebuilt. It is reached from outside through LinePropertyTextOptions and
// ResetLinePropertyTextOptions below.
TLinePropertyTextOptions linePropertyTextOptions;

// ---- Data sources as a task opens them -------------------------------------------------------

// "<label>: <decoded code>" of one of the open properties, compared by its stored code.
DetailPropertyTexts openPropertyTexts(const char *label, const char *codeName, const QString &code)
{
    // codeName picks the property whose codes are decoded and code is the stored value. The
    // decoded word is what the reader sees, while the raw code goes along as the third argument,
    // so a change in the wording of a decoded text does not by itself make two sides differ.
    return labelled(label, DecodeDataSourceOpenProperty(QString::fromLatin1(codeName), code), code);
}

// The properties a data-view declaration and a task's data source share; "Name" and the
// source's own identity differ between the two and are rows of their own tables.
const PropertyRow<TDBTable> openedSourceRows[] = {
    { "Access", nullptr,
      [](model::SideRef, const TDBTable &t) {
          return openPropertyTexts("Access", "ACCESS", t.Access);
      } },
    { "Share", nullptr,
      [](model::SideRef, const TDBTable &t) {
          return openPropertyTexts("Share", "SHARE", t.Share);
      } },
    { "Open", nullptr,
      [](model::SideRef, const TDBTable &t) { return openPropertyTexts("Open", "OPEN", t.Open); } },
    { "Cache", nullptr,
      [](model::SideRef, const TDBTable &t) {
          return openPropertyTexts("Cache", "CACHE", t.Cache);
      } },
    { "Identify modified row", nullptr,
      [](model::SideRef, const TDBTable &t) {
          // This property is stored as a number, so it is turned into text first. That text serves
          // both as the code to decode and as the value to compare.
          return openPropertyTexts("Identify modified row", "IDENTIFY",
                                   number(t.IdentifyRowModifications));
      } },
    { "XML Var", nullptr,
      [](model::SideRef aSide, const TDBTable &t) {
          // The version is asked for when the text is built, not when the table is initialised,
          // because the options can change while the program runs.
          const bool version14
              = foundation::IsSourceVersion14OrLater(linePropertyTextOptions.SourceVersion);
          // Only the visible label depends on the version. The row keeps the name "XML Var" in
          // both cases, so callers look it up by that name even when the label reads "XML/JSON
          // Var". Each variant is translated as a whole phrase, before the colon is added.
          const QString label = foundation::TranslateUIText(
              version14 ? QStringLiteral("XML/JSON Var") : QStringLiteral("XML Var"));
          return itemVariable(aSide, t, t.XMLVar_eDevID, t.XMLVar_Parent,
                              label + QStringLiteral(": "));
      } },
};

// The name expression of a data source, under the label its section gives it.
DetailPropertyTexts sourceNameTexts(model::SideRef aSide, const TDBTable &t, const char *label)
{
    // The name is held as an expression of the data source, not as plain text, so it is resolved
    // for the given side. The label is a parameter because a Declare line calls it "Data source
    // name" and a task's data source calls it "Name".
    return itemExpression(aSide, t, phrase(label) + QStringLiteral(": "), t.Expression);
}

// Number, one blank, name of a data source of the side or of one of its components.
QString sourceNumberAndName(model::SideRef aSide, int component, int table)
{
    // A component of 0 means the side's own data source. With component 2 and table 5, both the
    // number and the name are looked up among the items of component 2, so the number shown comes
    // from that lookup and need not be 5.
    if (component != 0)
        return number(GetComponentItemNumber(aSide, component, records::ciDataSource, table))
            + QLatin1Char(' ')
            + GetComponentItemName(aSide, component, records::ciDataSource, 0, false, false, table);
    // For the side's own sources the table number is shown as it stands: table 5 gives "5 "
    // followed by its name.
    return number(table) + QLatin1Char(' ') + GetTableName(aSide, table);
}

// These rows hold what is particular to a task's data source. DescribeTaskDataSourceProperty tries
// them first and turns to openedSourceRows for the other names, so a name added here takes
// precedence over a row of the same name there.
const PropertyRow<TDBTable> taskDataSourceRows[] = {
    { "Data Source", nullptr,
      [](model::SideRef aSide, const TDBTable &t) {
          // Component values below 1 are passed as 0, so that -1 is treated as the side's own
          // source and not as a component. The shown text is built from DBTable_ID, but the value
          // handed over for comparison is DBTable_v10ID, so the two must not be swapped.
          return labelled("Data Source",
                          sourceNumberAndName(aSide,
                                              t.Magic_Component_ID > 0 ? t.Magic_Component_ID : 0,
                                              t.DBTable_ID),
                          number(t.DBTable_v10ID));
      } },
    { "Name", nullptr,
      [](model::SideRef aSide, const TDBTable &t) { return sourceNameTexts(aSide, t, "Name"); } },
};

// The declared data-view table of a Declare line; null when the index leaves the array.
const TDBTable *declaredTable(model::SideRef aSide, const TOperation_Declare &d)
{
    // A side that cannot be found gives null just as a bad index does, so callers need a single
    // null test for both cases.
    const model::TComp_Data *side = sideOf(aSide);
    // The index is a position in the side's DBTables array. It is not the Table_ID that the "Type"
    // text of the same line shows.
    return side ? rowAt(side->DBTables, d.Index_To_DBTables_Table_Declaration) : nullptr;
}

// ---- I/O devices -----------------------------------------------------------------------------

DetailPropertyTexts ioDecoded(const char *label, const char *codeName, const QString &code)
{
    // I/O devices have a decoder of their own. A name such as "ACCESS" is also used for data
    // sources, so an I/O code must come through here and not through openPropertyTexts.
    return labelled(label, DecodeIODeviceProperty(QString::fromLatin1(codeName), code), code);
}

// For properties that hold either a yes/no value or an expression. The device's own program and
// task are passed along because an expression number has a meaning only within its task. The
// stored value, not the resolved text, is the one to compare.
DetailPropertyTexts ioYesNoOrExpression(model::SideRef aSide, const TIOFile &f, const char *label,
                                        const QString &value)
{
    return labelled(label, YesNoOrExpressionText(aSide, f.Program_ID, f.Task_ID, true, value),
                    value);
}

const PropertyRow<TIOFile> ioDeviceRows[] = {
    { "Name", nullptr,
      [](model::SideRef, const TIOFile &f) { return labelledText("Name", f.Name); } },
    { "Media", nullptr,
      [](model::SideRef, const TIOFile &f) { return ioDecoded("Media", "MEDIA", f.Media); } },
    { "Printer", nullptr,
      [](model::SideRef, const TIOFile &f) { return labelledText("Printer", f.Printer); } },
    { "Access", nullptr,
      [](model::SideRef, const TIOFile &f) { return ioDecoded("Access", "ACCESS", f.Access); } },
    { "Format", nullptr,
      [](model::SideRef, const TIOFile &f) { return ioDecoded("Format", "FORMAT", f.Format); } },
    { "Exp/Var", nullptr,
      [](model::SideRef aSide, const TIOFile &f) {
          // Expression is stored as text, so it is read as a number before the choice between
          // expression and variable is made.
          const int expression = TextToIntOrZero(f.Expression);
          // An expression takes precedence over a variable. With Expression "12" the row shows the
          // number of expression 12 and Field is ignored; with "0" the row falls through to Field.
          if (expression > 0)
              return labelled("Exp/Var",
                              expressionNumber(aSide, f.Program_ID, f.Task_ID, expression),
                              f.Expression);
          return labelledText("Exp/Var", f.Field);
      } },
    { "PDlg", nullptr,
      [](model::SideRef aSide, const TIOFile &f) {
          return ioYesNoOrExpression(aSide, f, "PDlg", f.PDialog);
      } },
    { "Rows", nullptr,
      [](model::SideRef, const TIOFile &f) { return labelledNumber("Rows", f.Rows); } },
    { "Paper size", nullptr,
      [](model::SideRef, const TIOFile &f) {
          return ioDecoded("Paper size", "PAPERSIZE", number(f.PaperSize));
      } },
    { "Page header form", nullptr,
      [](model::SideRef, const TIOFile &f) {
          return labelledNumber("Page header form", f.PageHeaderForm);
      } },
    { "Page footer form", nullptr,
      [](model::SideRef, const TIOFile &f) {
          return labelledNumber("Page footer form", f.PageFooterForm);
      } },
    { "Copies", nullptr,
      [](model::SideRef, const TIOFile &f) { return labelledNumber("Copies", f.Copies); } },
    { "Orientation", nullptr,
      [](model::SideRef, const TIOFile &f) {
          return ioDecoded("Orientation", "ORIENTATION", f.Orientation);
      } },
    { "PDF", nullptr,
      [](model::SideRef aSide, const TIOFile &f) {
          return ioYesNoOrExpression(aSide, f, "PDF", f.PDF);
      } },
    { "Preview", nullptr,
      [](model::SideRef aSide, const TIOFile &f) {
          return ioYesNoOrExpression(aSide, f, "Preview", f.PrintPreview);
      } },
    { "I/O name to use", nullptr,
      [](model::SideRef aSide, const TIOFile &f) {
          // Values of 0 and below mean that there is no expression to look up and are shown as
          // "0". The comparison value keeps the stored number, so -1 is shown as "0" but still
          // handed over as -1.
          return labelled("I/O name to use",
                          f.IONameToUse <= 0
                              ? QStringLiteral("0")
                              : expressionNumber(aSide, f.Program_ID, f.Task_ID, f.IONameToUse),
                          number(f.IONameToUse));
      } },
    { "Character Set to use", nullptr,
      [](model::SideRef, const TIOFile &f) {
          return ioDecoded("Character Set to use", "CHARSET", number(f.CharacterSetToUse));
      } },
};

// ---- User events -----------------------------------------------------------------------------

QString eventTriggerText(model::SideRef aSide, const TEvent &e)
{
    // Trigger_Type decides which single field of the event is read: Trigger_Action for I,
    // Trigger_Key for S, Trigger_Expression for E and Trigger_Time for T. The others may hold
    // anything, since they are not looked at. Internal event names are also translated for the
    // user interface.
    if (e.Trigger_Type == QLatin1String("I"))
        return foundation::TranslateUIText(foundation::GetInternalEventName(e.Trigger_Action));
    // Unlike the internal names above, a system event name is returned without a translation step
    // here.
    if (e.Trigger_Type == QLatin1String("S"))
        return foundation::GetSystemEventName(e.Trigger_Key);
    if (e.Trigger_Type == QLatin1String("E"))
        return expressionNumber(aSide, e.Program_ID, e.Task_ID, e.Trigger_Expression);
    if (e.Trigger_Type == QLatin1String("T"))
        return SecondsToTimeText(e.Trigger_Time);
    // Any other trigger type has no detail to show; its code is still given by the separate
    // "Trigger type" row.
    return {};
}

const PropertyRow<TEvent> eventRows[] = {
    { "Description", nullptr,
      [](model::SideRef, const TEvent &e) { return labelledText("Description", e.Description); } },
    { "Trigger type", nullptr,
      [](model::SideRef, const TEvent &e) {
          return labelled("Trigger type",
                          DecodeEventProperty(QStringLiteral("TRIGGER_TYPE"), e.Trigger_Type),
                          e.Trigger_Type);
      } },
    { "Trigger", nullptr,
      [](model::SideRef aSide, const TEvent &e) {
          // Only the finished text is passed, because the stored value sits in a different field
          // for each trigger type.
          return labelledWhole("Trigger", eventTriggerText(aSide, e));
      } },
    { "Parameters", nullptr,
      [](model::SideRef, const TEvent &e) {
          return labelledNumber("Parameters", e.ParametersNo);
      } },
    { "Force Exit", nullptr,
      [](model::SideRef, const TEvent &e) {
          return labelled("Force Exit",
                          DecodeEventProperty(QStringLiteral("FORCE_EXIT"), e.Force_Exit),
                          e.Force_Exit);
      } },
    { "Public Name", nullptr,
      [](model::SideRef, const TEvent &e) { return labelledText("Public Name", e.Public_Name); } },
    { "Expose", nullptr,
      [](model::SideRef, const TEvent &e) {
          // The flag is turned into Y or N first, so the row goes through the same text helper as
          // the plain text fields.
          const QString flag = e.Expose ? QStringLiteral("Y") : QStringLiteral("N");
          return labelledText("Expose", flag);
      } },
    { "Comments", nullptr,
      [](model::SideRef, const TEvent &e) { return labelledText("Comments", e.Comment); } },
};

// ---- Expressions and sort lines --------------------------------------------------------------

const PropertyRow<TExpression> expressionRows[] = {
    { "Expression", nullptr,
      [](model::SideRef aSide, const TExpression &x) {
          const int prog = x.Program_ID, task = x.Task_ID;
          // The text is built in two steps: the expression is fetched by its Exp_ID, then its
          // literals are translated within the same program and task. The stored expression is
          // passed for comparison, so the translation affects only what is shown.
          return labelled("Expression",
                          TranslateExpressionLiterals(
                              aSide, GetExpressionText(aSide, prog, task, x.Exp_ID), prog, task),
                          x.Expression);
      } },
};

const PropertyRow<TSort_Variable> sortRows[] = {
    { "Variable", nullptr,
      [](model::SideRef aSide, const TSort_Variable &s) {
          const int prog = s.Program_ID, task = s.Task_ID;
          // The reader sees the variable's letters and name, but the comparison value is
          // Variable_ID. GetVariableName also needs the task's V10 id, which is looked up from the
          // same program and task.
          return labelled("Variable",
                          s.Variable_AA + QLatin1Char(' ')
                              + GetVariableName(aSide, prog, task, s.Variable_ID,
                                                GetTaskV10ID(aSide, prog, task)),
                          number(s.Variable_ID));
      } },
    { "Size", nullptr,
      [](model::SideRef, const TSort_Variable &s) { return labelledNumber("Size", s.Size); } },
    { "Direction", nullptr,
      [](model::SideRef, const TSort_Variable &s) {
          return labelled("Direction", DecodeSortProperty(QStringLiteral("DIRECTION"), s.Direction),
                          s.Direction);
      } },
};

// ---- Lines built as merge lines ----------------------------------------------------------------

bool isSQLArgumentLine(const TMrgCommon &line)
{
    // SQL() is dereferenced without a test, so the line must be one that carries direct SQL data.
    // The three kinds accepted here are those whose field, parent and expression numbers identify
    // the argument.
    const records::TDirectSQLItem kind = line.SQL()->ArgumentType;
    return kind == records::sqInputArg || kind == records::sqOutputArg
        || kind == records::sqRetCode;
}

const PropertyRow<TMrgCommon> sqlLineRows[] = {
    { "Details", nullptr,
      [](model::SideRef, const TMrgCommon &line) -> DetailPropertyTexts {
          // Lines of other kinds have nothing but their display text, which then serves for both
          // showing and comparing. The lambda names its return type because the braced pair below
          // cannot be deduced.
          if (!isSQLArgumentLine(line))
              return same(line.Display_Text);
          // An argument is shown by its display text but compared by the numbers of its field,
          // parent and expression, so a renamed variable alone does not count as a change.
          return { line.Display_Text,
                   number(line.SQL()->FieldISN) + number(line.SQL()->ParentISN)
                       + number(line.SQL()->ExprISN) };
      } },
};

const PropertyRow<TMrgCommon> taskPropLineRows[] = {
    { "Details", nullptr,
      [](model::SideRef, const TMrgCommon &line) {
          // The property name is translated for the user interface, but the value is taken as
          // already prepared in PropValue_toShow. The joined text is used for both showing and
          // comparing.
          return same(foundation::TranslatePhrase(line.TaskProp()->PropName) + QStringLiteral(": ")
                      + line.TaskProp()->PropValue_toShow);
      } },
};

bool isRangeExpressionType(records::TDataType type)
{
    // For these types PropValue holds the number of an expression, so rangeLineRows replaces it
    // with that expression's number and text. A new type that stores an expression number has to
    // be added here, or its bare number will be shown.
    return type == records::dtRangeMagicSQLExpr || type == records::dtRangeRangeExpr
        || type == records::dtRangeLocateExpr || type == records::dtRangePositionExpr;
}

const PropertyRow<TMrgCommon> rangeLineRows[] = {
    { "Details", nullptr,
      [](model::SideRef aSide, const TMrgCommon &line) -> DetailPropertyTexts {
          // Range() is dereferenced at once, so only lines that carry range data may reach this
          // row.
          const records::TMrgRange &range = *line.Range();
          const int prog = line.Program_ID, task = line.Task_ID;
          // A line at level 0 is a heading: it has a name but no value, so it must return before
          // PropValue is read as a number.
          if (line.Level == 0)
              return same(foundation::TranslatePhrase(range.PropName));
          // The SQL where clause is fetched twice with a different flag, once for the text to show
          // and once for the text to compare. This test comes before the number check because the
          // clause does not come from PropValue, and that check could otherwise drop the line.
          if (range.DataType == records::dtRangeDBSQLWhere)
              return { GetSQLWhereTexts(aSide, prog, task, true).whereText,
                       GetSQLWhereTexts(aSide, prog, task, false).whereText };
          const int value = TextToIntOrZero(range.PropValue);
          // A value of 0 or below means the property is not set, and the line gets empty texts
          // instead of a label without a value.
          if (value <= 0)
              return {};
          // The colon is added only if the translated name lacks one, so "Rows" and "Rows:" both
          // lead to "Rows: 7" for a PropValue of "7". Outside the expression types the stored text
          // is shown, not the parsed number, so "007" would stay "007".
          return same(
              EnsureEndsWith(foundation::TranslatePhrase(range.PropName), QStringLiteral(":"))
              + QLatin1Char(' ')
              + (isRangeExpressionType(range.DataType)
                     ? GetExpressionNumberAndText(aSide, prog, task, value)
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

// Returns the live object, not a copy. Whoever sets SourceVersion through it affects the "XML Var"
// texts of both Declare lines and task data sources from the next call on.
TLinePropertyTextOptions &LinePropertyTextOptions()
{
    return lp::linePropertyTextOptions;
}

void ResetLinePropertyTextOptions()
{
    // Assigns default values to the same object, so references obtained earlier stay valid and see
    // the reset values.
    lp::linePropertyTextOptions = {};
}

DetailPropertyTexts DescribeDeclareProperty(model::SideRef aSide, const QString &name,
                                            const TOperation_Declare &item)
{
    // Answered from the line itself, before the declared table is looked up, so a Declare line
    // whose index points outside the array still has its "Type" text. It is shown with number and
    // name and compared by Table_ID alone.
    if (name == QLatin1String("Type"))
        return { lp::phrase("Declare") + QLatin1Char(' ')
                     + lp::sourceNumberAndName(aSide, item.Magic_Component_ID, item.Table_ID),
                 lp::number(item.Table_ID) };
    const TDBTable *table = lp::declaredTable(aSide, item);
    if (table == nullptr)
        return {};
    // The name is handled here because openedSourceRows leaves it out: its label differs between a
    // Declare line and a task's data source.
    if (name == QLatin1String("Name"))
        return lp::sourceNameTexts(aSide, *table, "Data source name");
    return lp::describeByTable(lp::openedSourceRows, aSide, name, *table);
}

DetailPropertyTexts DescribeTaskDataSourceProperty(model::SideRef aSide, const QString &name,
                                                   const TDBTable &item)
{
    // The name is checked against the task's own rows first, since describeByTable works on one
    // table at a time. "Data Source" and "Name" are answered here, and a name such as "Access" or
    // "Cache" goes on to the shared rows.
    if (lp::listsName(lp::taskDataSourceRows, name))
        return lp::describeByTable(lp::taskDataSourceRows, aSide, name, item);
    return lp::describeByTable(lp::openedSourceRows, aSide, name, item);
}

DetailPropertyTexts DescribeIODeviceProperty(model::SideRef aSide, const QString &name,
                                             const TIOFile &item)
{
    return lp::describeByTable(lp::ioDeviceRows, aSide, name, item);
}

DetailPropertyTexts DescribeEventProperty(model::SideRef aSide, const QString &name,
                                          const TEvent &item)
{
    return lp::describeByTable(lp::eventRows, aSide, name, item);
}

DetailPropertyTexts DescribeExpressionProperty(model::SideRef aSide, const QString &name,
                                               const TExpression &item)
{
    return lp::describeByTable(lp::expressionRows, aSide, name, item);
}

DetailPropertyTexts DescribeSortProperty(model::SideRef aSide, const QString &name,
                                         const TSort_Variable &item)
{
    return lp::describeByTable(lp::sortRows, aSide, name, item);
}

DetailPropertyTexts DescribeSQLLineProperty(model::SideRef aSide, const QString &name,
                                            const TMrgCommon &item)
{
    // The item must be a line with direct SQL data, because the "Details" row reads SQL() without
    // testing it. "Details" is the only name in this table.
    return lp::describeByTable(lp::sqlLineRows, aSide, name, item);
}

DetailPropertyTexts DescribeTaskPropLineProperty(model::SideRef aSide, const QString &name,
                                                 const TMrgCommon &item)
{
    // The item must carry task property data, because the row dereferences TaskProp() directly.
    return lp::describeByTable(lp::taskPropLineRows, aSide, name, item);
}

DetailPropertyTexts DescribeRangeLineProperty(model::SideRef aSide, const QString &name,
                                              const TMrgCommon &item)
{
    // The item must carry range data. Even for the known name "Details" the result can be empty,
    // namely when a line below the top level has no positive value.
    return lp::describeByTable(lp::rangeLineRows, aSide, name, item);
}

} // namespace text
