/*
 * Decides whether two lines of program logic, one from each side of a comparison, count as equal.
 * CompareLogicLines turns the lines into ordered lists of texts and compares them position by
 * position. Header lines pass through headerTexts and headerKey, section items through
 * SectionItemKey or a direct field comparison, and operations through OperationKey, followed by
 * BuildChangedOperProps for kinds with generic properties. Rows are reached by index through
 * rowAt, so an index out of range ends as an absent row. Nothing is kept between calls.
 */
#include "compare/logic_line_comparison.h"

#include "compare/data_source_items.h"
#include "compare/item_equality.h"
#include "foundation/event_names.h"
#include "foundation/interned_names.h"
#include "foundation/translation.h"
#include "model/project_store.h"
#include "text/expression_text.h"
#include "text/form_texts.h"
#include "text/property_decoders.h"
#include "text/property_texts.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"
#include "text/value_texts.h"

#include <algorithm>

namespace compare {

using namespace records;
using model::TComp_Data;

namespace {

// The translated phrases become part of the keys, so two keys can be compared only when both were
// built under the same language. CompareLogicLines builds both within one call.
QString tr(const char *aPhrase)
{
    return foundation::TranslatePhrase(QString::fromUtf8(aPhrase));
}

// Plain decimal digits without grouping: equal numbers give equal texts and different numbers
// different ones, which lets the keys hold numbers as text.
QString num(qint64 aValue)
{
    return QString::number(aValue);
}

// A label, a separator and a value.
QString labelled(const char *aLabel, const char *aSeparator, const QString &aValue)
{
    return tr(aLabel) + QString::fromLatin1(aSeparator) + aValue;
}

// An untranslated "Name" with the value "Orders" gives "Name: Orders". An empty value still gives
// "Name: ", which keeps a present but empty field apart from a part that is left empty altogether.
QString labelled(const char *aLabel, const QString &aValue)
{
    return labelled(aLabel, ": ", aValue);
}

// The one place where a side's arrays are indexed. A null side, a negative index and an index past
// the end all give a null pointer, which callers must test. The pointer leads into the side's own
// vector, so it holds only as long as that vector is not changed.
template<class Row>
const Row *rowAt(const model::SideRef &aSide, const std::vector<Row> TComp_Data::*aArray,
                 int aIndex)
{
    const TComp_Data *side = aSide.data;
    if (side == nullptr)
        return nullptr;
    const std::vector<Row> &rows = side->*aArray;
    if (aIndex < 0 || aIndex >= static_cast<int>(rows.size()))
        return nullptr;
    return &rows[static_cast<std::size_t>(aIndex)];
}

// ---- Header lines ----------------------------------------------------------------------------

struct HeaderTexts
{
    QString TypeText;
    QString SubKindText;
    // Set only for a variable header of the change kind, together with OfText; zero for other
    // headers.
    int VariableFieldID = 0;
    QString OfText;
    QString ScopeText;
    QString PropText;
    QString ReturnText;
    QString ConditionText;
    // True only for a header of level 'R' and type 'M'. The three main table fields and the main
    // key below are filled in that case alone.
    bool MainSource = false;
    QString MainTableChangedName;
    int MainTableComponentID = 0;
    int MainTableV10ID = 0;
    int MainKeyISN = 0;
    // Part of the key only in the main source form, so headers compared in the general form may
    // differ in it and still be equal.
    int Comment = 0;
    // Not part of either key. CompareLogicLines compares it separately when the left header has a
    // main source.
    bool IsSQL = false;
};

// Collects the texts of one header. An absent header gives the default values, whose ConditionText
// is empty; a header that exists has at least the condition label there, so the two cannot compare
// equal, while two absent headers do.
HeaderTexts headerTexts(const model::SideRef &aSide, int aHeaderIndex, bool aByISN)
{
    HeaderTexts h;
    const TBreak_Level *found = rowAt(aSide, &TComp_Data::Break_Levels, aHeaderIndex);
    if (found == nullptr)
        return h;
    const TBreak_Level &b = *found;
    const int p = b.Program_ID;
    const int t = b.Task_ID;

    h.IsSQL = text::IsSQLTask(aSide, p, t);
    h.Comment = b.Comment;

    const char16_t level = b.Level.unicode();
    // The level words stay in English until the end of the function, because the tests on Control,
    // Event, Function and Variable further down compare against these literals. Translating them
    // here would make those tests fail in another language.
    switch (level) {
    case u'C':
        h.TypeText = QStringLiteral("Control");
        break;
    case u'H':
        h.TypeText = QStringLiteral("Event");
        break;
    case u'R':
        h.TypeText = QStringLiteral("Record");
        break;
    case u'T':
        h.TypeText = QStringLiteral("Task");
        break;
    case u'G':
        h.TypeText = QStringLiteral("Group");
        break;
    case u'V':
        h.TypeText = QStringLiteral("Variable");
        break;
    case u'F':
        h.TypeText = QStringLiteral("Function");
        break;
    case u'M':
        h.TypeText = QStringLiteral("RM Compatible");
        break;
    default:
        break;
    }
    // The letters have other meanings than in the level above: 'C' is Control there and Change
    // here, 'V' is Variable there and Verification here.
    switch (b.Typ.unicode()) {
    case u'P':
        h.SubKindText = tr("Prefix");
        break;
    case u'S':
        h.SubKindText = tr("Suffix");
        break;
    case u'M':
        h.SubKindText = tr("Main");
        break;
    case u'V':
        h.SubKindText = tr("Verification");
        break;
    case u'C':
        h.SubKindText = tr("Change");
        break;
    case u'U':
        // The helper writes its text straight into SubKindText, which is still empty at this
        // point.
        text::GetHandlerEventText(aSide, p, t, h.SubKindText, b.Break_Level_ID);
        break;
    default:
        break;
    }
    const bool isControl = h.TypeText == QLatin1String("Control");
    const bool isEvent = h.TypeText == QLatin1String("Event");
    const bool isFunction = h.TypeText == QLatin1String("Function");
    if (isControl)
        h.OfText = tr("of:") + QLatin1Char(' ') + b.TXT;
    if (isEvent && !b.TXT.isEmpty())
        h.OfText = tr("on:") + QLatin1Char(' ') + b.TXT;
    // Replaces whatever the type letter gave above, so this has to come after that switch.
    if (isFunction)
        h.SubKindText = b.TXT;
    // Level 'V' with type 'C' only. The variable is named through its letters, looked up in the
    // header's own program and task.
    if (h.TypeText == QLatin1String("Variable") && b.Typ == QLatin1Char('C')) {
        h.VariableFieldID = b.FieldID;
        h.OfText = text::GetVariableNameByLetters(aSide, p, t, b.reference);
    }
    QString scopeWord;
    // Other levels keep an empty scope word even when their row holds a scope letter, so that
    // letter cannot make them differ.
    if (isEvent || isFunction) {
        switch (b.Scope.unicode()) {
        case u'S':
            scopeWord = QStringLiteral("SubTree");
            break;
        case u'T':
            scopeWord = QStringLiteral("Task");
            break;
        case u'G':
            scopeWord = QStringLiteral("Global");
            break;
        default:
            break;
        }
    }
    // The main table and key belong to the task, not to the header row, which is why they are
    // looked up by program and task. Skipping this for other headers leaves the fields empty or
    // zero.
    if (level == u'R' && b.Typ == QLatin1Char('M')) {
        h.MainSource = true;
        h.MainTableComponentID = text::GetMainTableComponentID(aSide, p, t);
        h.MainTableV10ID = text::GetMainTableV10ID(aSide, p, t);
        h.MainTableChangedName = text::GetMainTableChangedName(aSide, p, t);
        h.MainKeyISN = text::GetMainKeyISN(aSide, p, t);
    }
    // Any code other than these two leaves PropText empty.
    if (b.Prop == QLatin1String(text::kNoLetterCodeText))
        h.PropText = QStringLiteral("No");
    else if (b.Prop == QLatin1String(text::kYesLetterCodeText))
        h.PropText = QStringLiteral("Yes");

    QString condition;
    // The two letter codes are tested first, since they would otherwise be printed as numbers. Any
    // other value loses its sign: 12 and -12 both end as "Cnd: 12" and compare equal. Widening
    // before qAbs keeps the lowest 32-bit value from overflowing.
    if (b.Enabled == text::kNoLetterCode)
        condition = QStringLiteral("No");
    else if (b.Enabled == text::kYesLetterCode)
        condition = QStringLiteral("Yes");
    else
        condition = num(qAbs(static_cast<qint64>(b.Enabled)));
    h.ConditionText = tr("Cnd:") + QLatin1Char(' ') + condition;

    if (isFunction) {
        const int expression = b.ReturnValueExpression;
        if (expression > 0) {
            h.ReturnText
                = aByISN ? num(expression) : text::GetExpressionText(aSide, p, t, expression);
        } else {
            h.ReturnText = tr("Returns") + QStringLiteral(": ") + num(expression) + QLatin1Char(' ')
                + text::ReplaceVariableLettersInExpression(
                               aSide, p, t, text::GetExpressionText(aSide, p, t, expression));
        }
    }

    // From here on TypeText may be in another language, so no test against an English word may
    // follow.
    h.TypeText = foundation::TranslatePhrase(h.TypeText);
    // Without a scope word the whole part stays empty, label included.
    h.ScopeText = scopeWord.trimmed().isEmpty()
        ? QString()
        : tr("Scope") + QStringLiteral(": ") + foundation::TranslatePhrase(scopeWord);
    h.PropText = foundation::TranslatePhrase(h.PropText);
    return h;
}

// Builds one of two layouts: seven parts for the main source form, eight for the general one. Keys
// are comparable only when both were built with the same aMainSourceForm, so the caller picks the
// form once, from the left header, and uses it for both sides.
ComparisonKey headerKey(const HeaderTexts &h, bool aMainSourceForm)
{
    if (aMainSourceForm) {
        if (!h.MainSource) {
            // A header of another type has no main source: an empty name and zeros.
            return { QString(),    num(0),          num(0),        num(0),
                     h.ReturnText, h.ConditionText, num(h.Comment) };
        }
        return { h.MainTableChangedName, num(h.MainTableComponentID),
                 num(h.MainTableV10ID),  num(h.MainKeyISN),
                 h.ReturnText,           h.ConditionText,
                 num(h.Comment) };
    }
    // Neither Comment nor the main table fields appear in this form.
    return { h.TypeText,  h.SubKindText, num(h.VariableFieldID), h.OfText,
             h.ScopeText, h.PropText,    h.ReturnText,           h.ConditionText };
}

// ---- Operation keys --------------------------------------------------------------------------

QString argumentsPart(int aCount)
{
    // Only the count enters the key: two calls with three arguments each both give "[3
    // Arguments]", whatever the arguments are.
    return QLatin1Char('[') + num(aCount) + QLatin1Char(' ') + tr("Arguments") + QLatin1Char(']');
}

ComparisonKey callKey(const model::SideRef &aSide, const TOperation_Call_Task &o)
{
    QString lock;
    // A positive number stands as it is; anything else becomes a labelled word. A lock of "4"
    // gives "4", while a letter code gives "Lock: " and its text.
    if (text::TextToIntOrZero(o.Lock) > 0)
        lock = o.Lock;
    else
        lock = tr("Lock:") + QLatin1Char(' ') + text::YesNoOrText(o.Lock);
    // Parts that do not apply are filled with zero or an empty text instead of being dropped, so
    // that each position means the same on both sides. The return variable counts only when Return
    // is filled, which keeps a leftover ID from making two calls differ. The wait flag counts only
    // in mode 'R'.
    return {
        num(o.Call_Object),
        num(o.Magic_Component_ID),
        argumentsPart(text::CountCallTaskArguments(aSide, o.Program_ID, o.Task_ID, o.Operation_ID,
                                                   o.Break_ID)),
        o.Return.isEmpty() ? num(0) : num(o.v10_ReturnVariableID),
        text::YNOrNumber(o.Flow_CND),
        num(o.Display),
        lock,
        num(o.ReturnedContext_v10_ID),
        num(o.ReturnedContext_v10_ParentID),
        o.Mode == QLatin1Char('R') ? labelled("Wait:", "  ", QString(o.Wait)) : QString(),
        num(o.v10_Remote_RetCode_ID),
        num(o.v10_Remote_Reason_Code_Id),
        num(o.v10_Remote_Message_ID),
        labelled("Destination:", "  ", o.Destination),
        labelled("Route name", ":  ", o.RoutePath),
    };
}

// The arguments are counted on the given side, so the row must come from that same side; its
// program, task, operation and break IDs would otherwise select the wrong rows.
ComparisonKey raiseEventKey(const model::SideRef &aSide, const TOperation_Raise_Event &o)
{
    return {
        argumentsPart(text::CountRaiseEventArguments(aSide, o.Program_ID, o.Task_ID, o.Operation_ID,
                                                     o.Break_ID)),
        o.Wait,
        num(o.Flow_CND),
        num(o.Destination_Context),
    };
}

// As for a call, an empty Return gives zero in place of the variable ID.
ComparisonKey evaluateKey(const TOperation_Evaluate &o)
{
    return { o.Return.isEmpty() ? num(0) : num(o.v10_ReturnVariableID), num(o.Flow_CND),
             num(o.Expression) };
}

ComparisonKey blockKey(const TOperation_Block &o)
{
    return { num(o.Flow_CND) };
}

ComparisonKey verifyKey(const TOperation_Verify &o)
{
    // Every display letter other than 'B' reads as Status. A nonzero Expression takes the place of
    // Text, so two operations with the same expression stay equal even when their unused texts
    // differ.
    return {
        o.Display == QLatin1Char('B') ? tr("Display in: Box") : tr("Display in: Status"),
        o.Expression != 0 ? num(o.Expression) : o.Text,
        num(o.Flow_CND),
        labelled("Buttons:", " ",
                 text::DecodeMessageBoxProperty(QStringLiteral("BUTTONS"), QString(o.Buttons))),
        num(o.TitleExpr),
        labelled("Default Button:", " ", o.DefaultButton),
        num(o.DefaultButtonExp),
        labelled("Image:", " ",
                 text::DecodeMessageBoxProperty(QStringLiteral("IMAGE"), QString(o.Image))),
        labelled("Append to error log:", " ", QString(o.AppendToErrorLog)),
        o.ReturnValue,
    };
}

// The character whose code the text holds; a text that is no number is a blank. A code beyond
// the characters stays as its text, so that it never runs into another code.
QString characterOfCode(const QString &aCode)
{
    bool ok = false;
    const int code = aCode.trimmed().toInt(&ok);
    // An empty text lands here as well, so "" and "32" both give a single blank and compare equal.
    if (!ok)
        return QStringLiteral(" ");
    // Casting such a code to 16 bits would wrap it: 65601 would become 65 and pass for "A".
    // Negative codes are kept as text for the same reason.
    if (code < 0 || code > 0xFFFF)
        return aCode;
    return QString(QChar(static_cast<char16_t>(code)));
}

ComparisonKey inputFormKey(const TOperation_Input_Form &o)
{
    // Stays empty for a letter outside the three below, but still takes its place in the key, so
    // the character after it keeps its position.
    QString delimiter;
    switch (o.Delimiter.unicode()) {
    case u'C':
        delimiter = labelled("Delimiter:", " ", tr("Column"));
        break;
    case u'S':
        delimiter = labelled("Delimiter:", " ", tr("Single"));
        break;
    case u'D':
        delimiter = labelled("Delimiter:", " ", tr("Double"));
        break;
    default:
        break;
    }
    return { num(o.v10_ID), num(o.IO_File), num(o.Flow_CND), delimiter,
             characterOfCode(o.Character) };
}

ComparisonKey outputFormKey(const TOperation_Output_Form &o)
{
    // Follows the same pattern as the delimiter of an input form: an unlisted letter leaves an
    // empty part rather than a shorter key.
    QString page;
    switch (o.Page.unicode()) {
    case u'S':
        page = labelled("Page:", " ", tr("Skip"));
        break;
    case u'A':
        page = labelled("Page:", " ", tr("Auto"));
        break;
    case u'T':
        page = labelled("Page:", " ", tr("Top"));
        break;
    default:
        break;
    }
    return { num(o.v10_ID), num(o.IO_File), num(o.Flow_CND), page };
}

ComparisonKey invokeKey(const model::SideRef &aSide, const TOperation_Invoke &o)
{
    // The kind decides which fields describe the called object, and only those enter the key;
    // fields that belong to another kind are ignored.
    const char16_t kind = o.OperationType.unicode();
    QString object;
    // The order of the branches matters. Kind 'O' without a positive command expression and kind
    // 'C' with an option other than 'M', 'G' or 'S' fall through to the remote service test. If
    // service and program are both blank there, the object stays empty.
    if (kind == u'U') {
        object = num(o.TaskID_Obj);
    } else if (kind == u'O' && o.Command_expr > 0) {
        object = num(o.Command_expr);
    } else if (kind == u'C' && o.Option == QLatin1Char('M')) {
        object = labelled("Method", " ",
                          text::GetVariableName(aSide, o.Program_ID, o.Task_ID,
                                                o.v10_ObjectVariableID, o.v10_ObjectParentID))
            + QLatin1Char('.') + o.PropertyName;
    } else if (kind == u'C' && (o.Option == QLatin1Char('G') || o.Option == QLatin1Char('S'))) {
        object = labelled(o.Option == QLatin1Char('G') ? "Get" : "Set", " ",
                          text::GetVariableNameByLetters(aSide, o.Program_ID, o.v10_ObjectParentID,
                                                         o.Object_AA))
            + QLatin1Char('.') + o.PropertyName;
    } else if (kind == u'.') {
        object = text::GetSnippetText(o.SnippetCode, false);
    } else if (!(o.Remote_Service + o.Remote_Program).trimmed().isEmpty()) {
        object = o.Remote_Service + QLatin1Char('.') + o.Remote_Program;
    }
    // A count of zero gives an empty part below, not "[0 Arguments]".
    const int arguments
        = text::CountInvokeArguments(aSide, o.Program_ID, o.Task_ID, o.Operation_ID, o.Break_ID);
    // The return value variable and its parent are compared for kind '.' only. For other kinds
    // both parts are zero on either side, so differences in those fields do not count.
    const bool dotNet = kind == u'.';
    return {
        object,
        labelled("Wait:", "  ", QString(o.Wait)),
        arguments > 0 ? argumentsPart(arguments) : QString(),
        dotNet ? num(o.v10_ReturnValueVariableID) : num(0),
        dotNet ? num(o.v10_ReturnValueParentID) : num(0),
        num(o.Flow_CND),
    };
}

ComparisonKey declareKey(const model::SideRef &aSide, const TOperation_Declare &o)
{
    // The key has seven parts in either case: six from the declared row and the table ID at the
    // end. An existing row gives no empty part among its six, so it cannot equal a missing one.
    ComparisonKey key;
    const TDBTable *row
        = rowAt(aSide, &TComp_Data::DBTables, o.Index_To_DBTables_Table_Declaration);
    if (row != nullptr) {
        // Binds the property name to the shared decoder, so the key below shows words instead of
        // stored codes.
        const auto word = [](const char *aName, const QString &aCode) {
            return text::DecodeDataSourceOpenProperty(QString::fromLatin1(aName), aCode);
        };
        key << labelled("Access", word("ACCESS", row->Access)) << num(row->Expression)
            << labelled("Share", word("SHARE", row->Share))
            << labelled("Open", word("OPEN", row->Open))
            << labelled("Cache", word("CACHE", row->Cache))
            << labelled("Identify modified row",
                        word("IDENTIFY", num(row->IdentifyRowModifications)));
    } else {
        // No declared row: its six parts are empty.
        for (int i = 0; i < 6; ++i)
            key << QString();
    }
    key << num(o.Table_v10ID);
    return key;
}

ComparisonKey linkKey(const TOperation_Link &o)
{
    // Direction 'A' reads as Default and any other letter as Reversed, so two different letters
    // other than 'A' compare equal.
    return {
        num(o.Key_ISN),
        labelled("Direction:", " ",
                 o.Direction == QLatin1Char('A') ? tr("Default") : tr("Reversed")),
        labelled("Cnd:", " ", text::YNOrNumber(o.Flow_CND)),
        num(o.v10_ReturnVariableID),
        labelled("Evaluate Link", QString(o.Evaluate_Condition)),
    };
}

// Joins the lookup of a row with the function that builds its key. Build runs only for a row that
// exists and takes it by reference; an absent row gives no key, which is not the same as an empty
// key.
template<class Row, class Build>
std::optional<ComparisonKey> keyOf(const model::SideRef &aSide,
                                   const std::vector<Row> TComp_Data::*aArray, int aIndex,
                                   Build build)
{
    const Row *row = rowAt(aSide, aArray, aIndex);
    if (row == nullptr)
        return std::nullopt;
    return build(*row);
}

// ---- Section item keys -----------------------------------------------------------------------

// A field that may name an expression of the item's program and task: that expression's FlowISN
// or text; otherwise the labelled text itself.
QString expressionReference(const model::SideRef &aSide, int aProgram, int aTask,
                            const QString &aField, const char *aLabel, bool aByISN)
{
    // A field holding "12" is followed to expression 12 of the same program and task, and the
    // number 12 itself does not enter the key. With "0" or a text that gives zero, the field is
    // kept behind its label, for instance "PDlg: 0".
    const int expression = text::TextToIntOrZero(aField);
    if (expression <= 0)
        return labelled(aLabel, aField);
    if (aByISN)
        return num(text::GetExpressionFlowISN(aSide, aProgram, aTask, expression));
    return text::GetExpressionText(aSide, aProgram, aTask, expression);
}

// The side is needed because Expression and PDialog may refer to expressions, which are looked up
// on the side the device came from. The other fields stand on their own.
ComparisonKey ioDeviceKey(const model::SideRef &aSide, const TIOFile &d, bool aByISN)
{
    const auto word = [](const char *aName, const QString &aCode) {
        return text::DecodeIODeviceProperty(QString::fromLatin1(aName), aCode);
    };
    return {
        labelled("Name", d.Name),
        labelled("Media", word("MEDIA", d.Media)),
        labelled("Printer", d.Printer),
        labelled("Access", word("ACCESS", d.Access)),
        labelled("Format", word("FORMAT", d.Format)),
        expressionReference(aSide, d.Program_ID, d.Task_ID, d.Expression, "Exp/Var", aByISN),
        expressionReference(aSide, d.Program_ID, d.Task_ID, d.PDialog, "PDlg", aByISN),
    };
}

ComparisonKey eventKey(const TEvent &e)
{
    const auto word = [](const char *aName, const QString &aCode) {
        return text::DecodeEventProperty(QString::fromLatin1(aName), aCode);
    };
    // The trigger type selects the one field that counts: an action for "I", a key for "S", an
    // expression for "E", a time for "T". With "T" and a time of 30 the part is "Trigger: 30".
    // Values left in the other trigger fields are ignored, and an unlisted type leaves the part
    // empty.
    QString trigger;
    if (e.Trigger_Type == QLatin1String("I"))
        trigger = labelled(
            "Trigger",
            foundation::TranslateUIText(foundation::GetInternalEventName(e.Trigger_Action)));
    else if (e.Trigger_Type == QLatin1String("S"))
        trigger = labelled("Trigger", foundation::GetSystemEventName(e.Trigger_Key));
    else if (e.Trigger_Type == QLatin1String("E"))
        trigger = labelled("Trigger", num(e.Trigger_Expression));
    else if (e.Trigger_Type == QLatin1String("T"))
        trigger = labelled("Trigger", num(e.Trigger_Time));
    return {
        labelled("Description", e.Description),
        labelled("Trigger type", word("TRIGGER_TYPE", e.Trigger_Type)),
        trigger,
        labelled("Parameters", num(e.ParametersNo)),
        labelled("Force Exit", word("FORCE_EXIT", e.Force_Exit)),
    };
}

// The variable is compared by ID, so its name plays no part; size and direction follow.
ComparisonKey sortKey(const TSort_Variable &s)
{
    return { num(s.Variable_ID), labelled("Size", num(s.Size)),
             labelled("Direction",
                      text::DecodeSortProperty(QStringLiteral("DIRECTION"), s.Direction)) };
}

ComparisonKey rangeVariableKey(const TRange_Field &r)
{
    return { num(r.Variable_ID), labelled("Mode", r.Mode), labelled("Exp", num(r.Exp)) };
}

// CompareLogicLines does not use this key: sameSectionItemKeys compares the same five fields
// directly. A field added or removed here has to be changed there too, or SectionItemKey and the
// comparison would give different answers.
ComparisonKey dataSourceKey(const TTable &t)
{
    return { labelled("Name", t.Desc), labelled("Data source name", t.Name),
             labelled("Database", t.DBName), labelled("Folder", t.Folder),
             labelled("Public name", t.Public_Name) };
}

// Mirrored by the list of TModel members in sameSectionItemKeys; the two must name the same
// fields.
ComparisonKey modelKey(const TModel &m)
{
    return { labelled("Name", m.Desc), labelled("Class", m.MClass),
             labelled("Attribute", m.Attribute), labelled("Folder", m.Folder),
             labelled("Public name", m.Pub_name) };
}

// Mirrored by the list of THelp members in sameSectionItemKeys; the two must name the same fields.
ComparisonKey helpKey(const THelp &h)
{
    return { labelled("Name", h.Desc), labelled("Type", h.HType), labelled("Folder", h.Folder),
             labelled("Public name", h.Public_Name) };
}

// Built for both sides in each comparison, with no direct field test beside it, so a field added
// here takes effect at once.
ComparisonKey rightKey(const TRight &r)
{
    return { labelled("Name", r.Name), labelled("Key", r.Key),
             labelled("Public", r.PublicRight ? tr("Yes") : tr("No")), labelled("Folder", r.Folder),
             labelled("Public name", r.Public_Name) };
}

// The type is reduced to two words: "U" gives one and every other value the other, so two
// different values that are not "U" count as the same type.
ComparisonKey componentKey(const TMagic_Component &c)
{
    return { labelled("Name", c.Component_Name), labelled("Description", c.Component_Description),
             labelled("Type", c.ComponentType == QLatin1String("U") ? tr("uniPaaS") : tr(".Net")),
             labelled("Folder", c.Folder) };
}

// Has to list the same sections as SectionItemKey. A section named here but not handled there
// would have no key on either side, and two missing keys are equal, so all of its items would
// compare as equal.
bool isKeyedSection(const QString &aSection)
{
    return aSection == kIODeviceSection || aSection == kEventSection || aSection == kSortSection
        || aSection == kRangeVariablesSection || aSection == kDataSourceSection
        || aSection == kModelsSection || aSection == kHelpsSection || aSection == kRightsSection
        || aSection == kComponentsSection;
}

// The test uses two ranges of the enumeration, so it depends on the order of TOperationType: a
// kind inserted between the bounds is taken in without any change here.
bool hasGenericProperties(TOperationType aKind)
{
    return (aKind >= otUpdate && aKind <= otBlock) || (aKind >= otOutputForm && aKind <= otBrowse);
}

// Returns the property list inside the side's own row, not a copy. Null means either that the row
// is absent or that the kind is not in the switch; CompareLogicLines treats both as an empty list.
const std::vector<TOperProp> *genericProperties(const model::SideRef &aSide, TOperationType aKind,
                                                int aIndex)
{
    // The parameter is generic because each operation array has its own row type; the lambda works
    // for any row that has a Properties member.
    const auto props = [&](auto array) -> const std::vector<TOperProp> * {
        const auto *row = rowAt(aSide, array, aIndex);
        return row == nullptr ? nullptr : &row->Properties;
    };
    switch (aKind) {
    case otUpdate:
        return props(&TComp_Data::Operations_Update);
    case otVerify:
        return props(&TComp_Data::Operations_Verify);
    case otCallTask:
        return props(&TComp_Data::Operations_Call_Task);
    case otInvoke:
        return props(&TComp_Data::Operations_Invoke);
    case otExit:
        return props(&TComp_Data::Operations_Exit);
    case otEvaluate:
        return props(&TComp_Data::Operations_Evaluate);
    case otBlock:
        return props(&TComp_Data::Operations_Block);
    case otOutputForm:
        return props(&TComp_Data::Operations_Output_Form);
    case otInputForm:
        return props(&TComp_Data::Operations_Input_Form);
    case otRaiseEvent:
        return props(&TComp_Data::Operations_Raise_Event);
    case otBrowse:
        return props(&TComp_Data::Operations_Browse);
    default:
        return nullptr;
    }
}

} // namespace

// aIndex counts within the array of the given kind, not over all operations, so the kind and the
// index belong together. There are two reasons for no key: the row is absent, or the kind has no
// key at all. A caller that must tell them apart has to check the kind itself, as
// CompareLogicLines does.
std::optional<ComparisonKey> OperationKey(TOperationType aKind, const model::SideRef &aSide,
                                          int aIndex)
{
    using D = TComp_Data;
    // Builders that look up arguments, variables or tables need the side and are wrapped in a
    // lambda; the others read only their row and are passed as they are.
    switch (aKind) {
    case otCallTask:
        return keyOf(aSide, &D::Operations_Call_Task, aIndex,
                     [&](const auto &o) { return callKey(aSide, o); });
    case otRaiseEvent:
        return keyOf(aSide, &D::Operations_Raise_Event, aIndex,
                     [&](const auto &o) { return raiseEventKey(aSide, o); });
    case otEvaluate:
        return keyOf(aSide, &D::Operations_Evaluate, aIndex, evaluateKey);
    case otBlock:
        return keyOf(aSide, &D::Operations_Block, aIndex, blockKey);
    case otVerify:
        return keyOf(aSide, &D::Operations_Verify, aIndex, verifyKey);
    case otInputForm:
        return keyOf(aSide, &D::Operations_Input_Form, aIndex, inputFormKey);
    case otOutputForm:
        return keyOf(aSide, &D::Operations_Output_Form, aIndex, outputFormKey);
    case otInvoke:
        return keyOf(aSide, &D::Operations_Invoke, aIndex,
                     [&](const auto &o) { return invokeKey(aSide, o); });
    case otDeclare:
        return keyOf(aSide, &D::Operations_Declare, aIndex,
                     [&](const auto &o) { return declareKey(aSide, o); });
    case otLink:
        return keyOf(aSide, &D::Operations_Link, aIndex, linkKey);
    default:
        return std::nullopt;
    }
}

// The options matter for the I/O devices alone, where they decide whether expressions are compared
// by FlowISN or by text. As with OperationKey, an absent row and an unknown section both give no
// key.
std::optional<ComparisonKey> SectionItemKey(const foundation::CompareOptions &aOptions,
                                            const QString &aSection, const model::SideRef &aSide,
                                            int aIndex)
{
    using D = TComp_Data;
    if (aSection == kIODeviceSection)
        return keyOf(aSide, &D::IOFiles, aIndex, [&](const auto &d) {
            return ioDeviceKey(aSide, d, aOptions.rbCompareUsedExpressionsByISN);
        });
    if (aSection == kEventSection)
        return keyOf(aSide, &D::Events, aIndex, eventKey);
    if (aSection == kSortSection)
        return keyOf(aSide, &D::Sort_Variables, aIndex, sortKey);
    if (aSection == kRangeVariablesSection)
        return keyOf(aSide, &D::Range_Fields, aIndex, rangeVariableKey);
    if (aSection == kDataSourceSection)
        return keyOf(aSide, &D::Tables, aIndex, dataSourceKey);
    if (aSection == kModelsSection)
        return keyOf(aSide, &D::Models, aIndex, modelKey);
    if (aSection == kHelpsSection)
        return keyOf(aSide, &D::Help, aIndex, helpKey);
    if (aSection == kRightsSection)
        return keyOf(aSide, &D::Rights, aIndex, rightKey);
    if (aSection == kComponentsSection)
        return keyOf(aSide, &D::Magic_Components, aIndex, componentKey);
    return std::nullopt;
}

namespace {

// Whether the rows of two sides hold equal fields; a row that is not found is equal only to
// another that is not found, as its key is.
template<class Row, class... Field>
bool sameRowFields(const model::SideRef &aLeftSide, const model::SideRef &aRightSide,
                   const std::vector<Row> TComp_Data::*aArray, int aLeftIndex, int aRightIndex,
                   Field Row::*...aFields)
{
    // Both rows are looked up before the null test, since the answer for an absent row depends on
    // whether the other is absent as well.
    const Row *left = rowAt(aLeftSide, aArray, aLeftIndex);
    const Row *right = rowAt(aRightSide, aArray, aRightIndex);
    if (left == nullptr || right == nullptr)
        return left == nullptr && right == nullptr;
    // Expands to one comparison per listed member, joined by &&, and stops at the first
    // difference.
    return ((left->*aFields == right->*aFields) && ...);
}

// Whether two items of a keyed section have equal keys. The keys of the data sources, models
// and helps are their fields as they stand, each behind the same label on both sides: they are
// equal exactly when the fields are, which is asked without building the labelled texts (most of
// a repository comparison's item test). The other sections' keys are built and compared.
bool sameSectionItemKeys(const foundation::CompareOptions &aOptions, const QString &aSection,
                         const model::SideRef &aLeftSide, int aLeftIndex,
                         const model::SideRef &aRightSide, int aRightIndex)
{
    using D = TComp_Data;
    if (aSection == kDataSourceSection)
        return sameRowFields(aLeftSide, aRightSide, &D::Tables, aLeftIndex, aRightIndex,
                             &TTable::Desc, &TTable::Name, &TTable::DBName, &TTable::Folder,
                             &TTable::Public_Name);
    if (aSection == kModelsSection)
        return sameRowFields(aLeftSide, aRightSide, &D::Models, aLeftIndex, aRightIndex,
                             &TModel::Desc, &TModel::MClass, &TModel::Attribute, &TModel::Folder,
                             &TModel::Pub_name);
    if (aSection == kHelpsSection)
        return sameRowFields(aLeftSide, aRightSide, &D::Help, aLeftIndex, aRightIndex, &THelp::Desc,
                             &THelp::HType, &THelp::Folder, &THelp::Public_Name);
    // Comparing optionals gives true for two missing keys, false when just one is missing, and
    // otherwise compares the parts. sameRowFields gives the same answers for absent rows.
    return SectionItemKey(aOptions, aSection, aLeftSide, aLeftIndex)
        == SectionItemKey(aOptions, aSection, aRightSide, aRightIndex);
}

} // namespace

// Works in three steps: headers, then section items, then operations. The indexes are positions in
// the arrays of their own side. A kind of otNone on the left means the line is no operation, and
// the function returns before the operation step.
bool CompareLogicLines(const foundation::CompareOptions &aOptions, TOperationType LeftKind,
                       TOperationType RightKind, const QString &LeftSection,
                       const QString &RightSection, int LeftIndex, int RightIndex,
                       int LeftHeaderIndex, int RightHeaderIndex, const model::SideRef &aLeftSide,
                       const model::SideRef &aRightSide)
{
    // Equality has to be shown by one of the steps below. Lines that no step covers, such as two
    // operations of different kinds, stay unequal.
    bool result = false;

    // Header lines. A keyed section item's own rule sets the result anew, so its header step
    // is skipped.
    const bool keyedItem = !LeftSection.isEmpty() && isKeyedSection(LeftSection);
    // A negative header index means there is no header to compare, so it must not reach
    // headerTexts, where two absent headers would give equal texts.
    if (LeftKind == otNone && RightKind == otNone && LeftHeaderIndex >= 0 && RightHeaderIndex >= 0
        && !keyedItem) {
        const HeaderTexts left
            = headerTexts(aLeftSide, LeftHeaderIndex, aOptions.rbCompareUsedExpressionsByISN);
        const HeaderTexts right
            = headerTexts(aRightSide, RightHeaderIndex, aOptions.rbCompareUsedExpressionsByISN);
        // The left header picks the form for both. If it has a main source and the right one does
        // not, the right key carries an empty name and zeros in those positions.
        if (left.MainSource)
            result = headerKey(left, true) == headerKey(right, true) && left.IsSQL == right.IsSQL;
        else
            result = headerKey(left, false) == headerKey(right, false);
    }

    // Only the left kind is tested, so an operation on the right against a non-operation on the
    // left also ends here.
    if (LeftKind == otNone) {
        // A section item of a keyed section: the keys decide; an item that is not found has no
        // key.
        if (!LeftSection.isEmpty() && LeftSection == RightSection && isKeyedSection(LeftSection))
            result = sameSectionItemKeys(aOptions, LeftSection, aLeftSide, LeftIndex, aRightSide,
                                         RightIndex);
        // Still false when the left section is keyed and the right one is another section: the
        // header step was skipped and the section names did not match.
        return result;
    }

    // Different kinds are not compared at all; their keys have other layouts, and equal texts in
    // them would mean nothing.
    if (LeftKind == RightKind) {
        const std::optional<ComparisonKey> left = OperationKey(LeftKind, aLeftSide, LeftIndex);
        const std::optional<ComparisonKey> right = OperationKey(RightKind, aRightSide, RightIndex);
        // Needed because a kind without a key gives no value on both sides, and two such results
        // compare as equal. Two otUpdate lines, for example, would count as equal without this
        // test; with it the result stays false. A kind given a key in OperationKey must be added
        // here to take effect.
        const bool keyed = LeftKind == otCallTask || LeftKind == otRaiseEvent
            || LeftKind == otEvaluate || LeftKind == otBlock || LeftKind == otVerify
            || LeftKind == otInputForm || LeftKind == otOutputForm || LeftKind == otInvoke
            || LeftKind == otDeclare || LeftKind == otLink;
        if (keyed)
            result = left == right;
    }

    // Can only turn an equal pair into an unequal one, so it is skipped once the keys differ.
    if (result && LeftKind == RightKind && hasGenericProperties(LeftKind)) {
        const std::vector<TOperProp> *left = genericProperties(aLeftSide, LeftKind, LeftIndex);
        const std::vector<TOperProp> *right = genericProperties(aRightSide, RightKind, RightIndex);
        std::vector<TChangedOperProp> changed;
        // Stands in for a null list and must outlive the call below, which takes the lists by
        // reference.
        const std::vector<TOperProp> none;
        BuildChangedOperProps(aLeftSide, aRightSide, LeftKind, left ? *left : none,
                              right ? *right : none, changed);
        if (!changed.empty())
            result = false;
    }
    return result;
}

// Lists the properties that differ between two operations. Properties are matched by
// PropertyNameID, not by position, so the same properties in another order give an empty list. The
// sides are not used; the kind matters only for the names left out of an invoke.
void BuildChangedOperProps(const model::SideRef &, const model::SideRef &, TOperationType aKind,
                           const std::vector<TOperProp> &aLeftProps,
                           const std::vector<TOperProp> &aRightProps,
                           std::vector<TChangedOperProp> &aChanged)
{
    // The caller's vector is filled anew, and earlier entries must go first because listed
    // searches it to avoid repeats.
    aChanged.clear();
    QList<int> skipped;
    // Two invokes that differ only in these two properties give no entry and so remain equal.
    // Other kinds skip nothing.
    if (aKind == otInvoke) {
        skipped << foundation::GetDisplayItemPropertyID(QStringLiteral("CompiledCode"))
                << foundation::GetDisplayItemPropertyID(QStringLiteral("CompileTime"));
    }
    const auto isSkipped = [&](const TOperProp &p) { return skipped.contains(p.PropertyNameID); };
    // When a name occurs more than once, the first entry stands for it. The pointer leads into the
    // caller's list, and null means the name is absent.
    const auto firstOfName
        = [](const std::vector<TOperProp> &aProps, int aNameID) -> const TOperProp * {
        const auto it = std::find_if(aProps.begin(), aProps.end(), [&](const TOperProp &p) {
            return p.PropertyNameID == aNameID;
        });
        return it == aProps.end() ? nullptr : &*it;
    };
    // Looks only at what has been added so far, so its answer changes while the loops run.
    const auto listed = [&](int aNameID) {
        return std::any_of(aChanged.begin(), aChanged.end(),
                           [&](const TChangedOperProp &c) { return c.PropertyNameID == aNameID; });
    };
    const auto add = [&](int aNameID, const QString &aFirst, const QString &aSecond) {
        TChangedOperProp entry;
        entry.PropertyNameID = aNameID;
        entry.PropertyValue1 = aFirst;
        entry.PropertyValue2 = aSecond;
        aChanged.push_back(entry);
    };

    // This pass finds names whose values differ and names missing on the right. With 5=a on the
    // left and 5=b on the right, it adds one entry for 5 holding a and b.
    for (const TOperProp &left : aLeftProps) {
        if (isSkipped(left))
            continue;
        const TOperProp *right = firstOfName(aRightProps, left.PropertyNameID);
        if (right != nullptr) {
            if (right->PropertyValue != left.PropertyValue)
                add(left.PropertyNameID, left.PropertyValue, right->PropertyValue);
        } else if (!listed(left.PropertyNameID)) {
            // Present on the left only: a branch removed it, which is a change.
            add(left.PropertyNameID, left.PropertyValue, QString());
        }
    }
    // This pass finds what the first could not see: names missing on the left, and a repeated name
    // on the right whose later value differs from the first one on the left.
    for (const TOperProp &right : aRightProps) {
        if (isSkipped(right))
            continue;
        const TOperProp *left = firstOfName(aLeftProps, right.PropertyNameID);
        if (left != nullptr && left->PropertyValue == right.PropertyValue)
            continue;
        // A changed value was already added by the first pass and is met again here. In the
        // example of 5=a and 5=b, the values differ once more, and this test keeps 5 from being
        // listed twice.
        if (listed(right.PropertyNameID))
            continue;
        add(right.PropertyNameID, right.PropertyValue,
            left ? left->PropertyValue.text() : QString());
    }
}

} // namespace compare
