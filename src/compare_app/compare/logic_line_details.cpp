/*
 * Compares one left and one right logic line or section item, either to say whether they are equal
 * or to fill the two detail panes with coloured text. CompareLogicLines builds one Frame and hands
 * it to the header block, the operation blocks, the section blocks and last the generic
 * properties. They share the frame's Equal flag, which starts false, and the writer's current
 * colour, which a text takes at the moment it is put. The formatters give an Item with separate
 * Show and Compare texts, so that the number a reader sees need not be the value compared. The
 * generic properties must come last, because that step can only take equality away.
 */
#include "compare_app/compare/logic_line_details.h"

#include "compare_app/compare/changed_operation_properties.h"
#include "compare_app/compare/logic_line_items.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/reading_lookups.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/text/event_texts.h"
#include "compare_app/text/property_display_texts.h"
#include "compare_app/text/references.h"
#include "compare_app/text/side_names.h"
#include "foundation/app_control.h"
#include "foundation/interned_names.h"
#include "foundation/translation.h"
#include "model/project_store.h"
#include "text/expression_text.h"
#include "text/property_captions.h"
#include "text/property_texts.h"
#include "text/side_addressing.h"
#include "text/value_texts.h"

namespace compare_app::compare {

using namespace logic_lines;
using records::TOperationType;

// Takes a snapshot of the options and of the reader and project stores. The switches are plain
// values, so a comparison keeps the state of this moment even if the stores change afterwards.
LogicLineSwitches CurrentLogicLineSwitches(const foundation::CompareOptions &aOptions,
                                           bool aDetailPanesReady)
{
    LogicLineSwitches s;
    s.Options = aOptions;
    s.CompareByISN = aOptions.cbCompareWithISN;
    // One flag serves both sides. When it is set, the formatters take a stored expression
    // reference as a FlowISN and look up the expression's ID for display; when it is not, the
    // reference is itself the expression number.
    s.CurrentSourceHasUniqueISN
        = compare_app::readers::readersState().versions.flags.IsSource1310OrLater;
    s.ComponentDataLoaded = ::model::projectStore().componentDataLoaded;
    const compare_app::readers::TCompareVersionFlags &flags
        = compare_app::readers::readersState().versions.flags;
    s.LaterSourceVersion
        = flags.IsSource1310 || flags.IsSource1320OrLater || flags.IsSource1321OrLater;
    s.WholeProjectLoaded = compare_app::readers::readersState().lookups.WholeProjectsRead;
    s.DetailPanesReady = aDetailPanesReady;
    return s;
}

namespace logic_lines {

void PaneWriter::clear(ProjectSide aSide)
{
    if (panes_ != nullptr)
        (aSide == ProjectSide::Left ? panes_->left : panes_->right).clear();
}

// The piece keeps the side's colour as it stands now, so colour() has to be called before put(),
// not after. An empty text is not skipped: with the gap it still adds a piece of four blanks.
void PaneWriter::put(ProjectSide aSide, const QString &aText, bool aGap)
{
    // A writer without panes ignores the call, which lets the same blocks run in compare-only
    // mode.
    if (panes_ == nullptr)
        return;
    const QString text = aGap ? aText + kGap : aText;
    if (aSide == ProjectSide::Left)
        panes_->left.push_back(DetailPiece { text, panes_->leftColour });
    else
        panes_->right.push_back(DetailPiece { text, panes_->rightColour });
}

// The colour set here stays in force after the call, so a plain put() that follows a differing
// pair is written in red unless the colour is reset.
void PaneWriter::pair(const QString &aLeft, const QString &aRight, bool aDiffers, bool aGap)
{
    colour(aDiffers);
    put(ProjectSide::Left, aLeft, aGap);
    put(ProjectSide::Right, aRight, aGap);
}

// The caption is the English text and is looked up in its UTF-8 form. Code that tests such words
// must do so before they are translated.
QString tr(const char *aCaption)
{
    return foundation::TranslateUIText(QString::fromUtf8(aCaption));
}

QString num(qint64 aValue)
{
    return QString::number(aValue);
}

// One leading minus is allowed and a plus is not: "12" and "-12" pass, while "+12", "1.5" and the
// empty text fail.
bool IsIntegerText(const QString &aText)
{
    if (aText.isEmpty())
        return false;
    const int start = aText.at(0) == QLatin1Char('-') ? 1 : 0;
    for (int i = start; i < aText.size(); ++i) {
        if (!aText.at(i).isDigit())
            return false;
    }
    // A lone minus sign is no number.
    return aText.size() > start;
}

// Works in two passes: the expression's text is fetched and its literals translated, then the
// variable letters in that result are replaced by names. The expression is given by its number, so
// a caller holding a FlowISN must convert it first, as FormatExpressionItem does.
QString ExpressionTextWithNames(const Owner &aOwner, int aExpression)
{
    const QString literal = compare_app::text::TranslateExpressionLiterals(
        aOwner.Side.lookupSlot(),
        compare_app::text::GetExpressionText(aOwner.Side.lookupSlot(), aOwner.Program, aOwner.Task,
                                             aExpression),
        aOwner.Program, aOwner.Task);
    return ::text::ReplaceVariableLettersInExpression(aOwner.Side.Rows, aOwner.Program, aOwner.Task,
                                                      literal);
}

Item FormatConditionItem(const Frame &aFrame, const Owner &aOwner, int aCondition)
{
    const QString word = ::text::YesNoOrNumber(aCondition);
    // Show carries the caption and Compare only the bare word, so the translated caption stays out
    // of the comparison.
    Item item { tr("Cnd:") + QLatin1Char(' ') + word, word };
    // Only a positive condition is treated as an expression reference; zero and negative values
    // keep the word for both texts. With unique ISNs only Show changes, to the expression's ID,
    // since the stored value is already the FlowISN. Otherwise only Compare may change, to the
    // FlowISN, and without CompareByISN the conditions are compared by the plain word.
    if (aCondition > 0) {
        const ::model::SideRef side = aOwner.Side.Rows;
        if (aFrame.Switches.CurrentSourceHasUniqueISN)
            item.Show = tr("Cnd:") + QLatin1Char(' ')
                + num(::text::GetExpressionIDByFlowISN(side, aOwner.Program, aOwner.Task,
                                                       aCondition));
        else if (aFrame.Switches.CompareByISN)
            item.Compare
                = num(::text::GetExpressionFlowISN(side, aOwner.Program, aOwner.Task, aCondition));
    }
    return item;
}

Item FormatExpressionItem(const Frame &aFrame, const Owner &aOwner, int aReference,
                          const QString &aCaption, bool aWithText)
{
    const ::model::SideRef side = aOwner.Side.Rows;
    const bool unique = aFrame.Switches.CurrentSourceHasUniqueISN;
    // The expression number is needed for both the caption and the text lookup below, so a FlowISN
    // is turned into it once here. Zero and negative references pass through unchanged.
    const int number = unique && aReference > 0
        ? ::text::GetExpressionIDByFlowISN(side, aOwner.Program, aOwner.Task, aReference)
        : aReference;
    Item item;
    item.Show = aCaption + QLatin1Char(' ') + num(number);
    if (aWithText)
        item.Show += QLatin1Char(' ') + ExpressionTextWithNames(aOwner, number);
    // The stored reference is the value compared when it is a FlowISN, and also when it is zero or
    // negative and so names no expression.
    item.Compare = num(aReference);
    // Expression numbers of two projects need not match, so the FlowISN or the text is compared in
    // their place. For example, expression 3 on the left and 5 on the right compare equal by text
    // when both read the same, although the panes show 3 and 5.
    if (!unique && aReference > 0)
        item.Compare = aFrame.Switches.CompareByISN
            ? num(::text::GetExpressionFlowISN(side, aOwner.Program, aOwner.Task, aReference))
            : compare_app::text::GetExpressionText(aOwner.Side.lookupSlot(), aOwner.Program,
                                                   aOwner.Task, aReference);
    return item;
}

// The value arrives as text and may be a yes/no code or a reference. Only a text that
// IsIntegerText accepts is looked up as an expression; any other is shown through YesNoOrText and
// compared exactly as stored.
Item FormatYesNoOrExpressionItem(const Frame &aFrame, const Owner &aOwner, const QString &aValue,
                                 const QString &aCaption)
{
    const ::model::SideRef side = aOwner.Side.Rows;
    const bool unique = aFrame.Switches.CurrentSourceHasUniqueISN;
    const bool whole = IsIntegerText(aValue);
    Item item;
    item.Show = aCaption + QLatin1Char(' ')
        + (unique && whole ? num(
               ::text::GetExpressionIDByFlowISN(side, aOwner.Program, aOwner.Task, aValue.toInt()))
                           : ::text::YesNoOrText(aValue));
    item.Compare = aValue;
    // As in FormatExpressionItem, a reference that is not a FlowISN is replaced for comparison by
    // the expression's FlowISN or its text.
    if (!unique && whole)
        item.Compare = aFrame.Switches.CompareByISN
            ? num(::text::GetExpressionFlowISN(side, aOwner.Program, aOwner.Task, aValue.toInt()))
            : compare_app::text::GetExpressionText(aOwner.Side.lookupSlot(), aOwner.Program,
                                                   aOwner.Task, aValue.toInt());
    return item;
}

// Show and Compare are the same text, so two calls differ here only by their number of arguments,
// not by what the arguments are. A kind other than the three tested gives a count of 0.
Item FormatArgumentCountItem(TOperationType aKind, const Owner &aOwner, int aOperationID,
                             int aBreakID)
{
    const ::model::SideRef side = aOwner.Side.Rows;
    int count = 0;
    if (aKind == records::otCallTask)
        count = ::text::CountCallTaskArguments(side, aOwner.Program, aOwner.Task, aOperationID,
                                               aBreakID);
    else if (aKind == records::otInvoke)
        count = ::text::CountInvokeArguments(side, aOwner.Program, aOwner.Task, aOperationID,
                                             aBreakID);
    else if (aKind == records::otRaiseEvent)
        count = ::text::CountRaiseEventArguments(side, aOwner.Program, aOwner.Task, aOperationID,
                                                 aBreakID);
    return shown(QLatin1Char('[') + num(count) + QLatin1Char(' ') + tr("Arguments")
                 + QLatin1Char(']'));
}

} // namespace logic_lines

namespace {

// ---- Logic-unit header lines -------------------------------------------------------------------

struct HeaderItems
{
    // Stays false when the unit's row is not found, and compareHeaderLines then treats that side
    // as having no header.
    bool Present = false;
    // Set for the main unit of a record level. It switches the key, the pane layout and the
    // colouring over to the table and index fields.
    bool MainSource = false;
    QString Kind;
    QString Type;
    QString Of;
    QString Scope;
    QString Propagate;
    Item Returns;
    Item Condition;
    // Holds a field id only for a variable-change header and is 0 otherwise, which is why the
    // display tests it for at least 1 before comparing by it.
    int VariableKey = 0;
    int TableKey = 0;
    int MainKeyISN = 0;
    QString MainText;
    QString IndexText;
};

} // namespace

// The number is a position among the task's Select rows, in the order of the array. The counter
// moves only on rows of this program and task: with rows of tasks 1, 2, 1 in one program, number 2
// of task 1 is the third row.
int logic_lines::VariableV10FieldIDByNumber(::model::SideRef aSide, int aProgram, int aTask,
                                            int aNumber)
{
    const ::model::TComp_Data *data = aSide.data;
    if (data == nullptr || aNumber <= 0)
        return 0;
    int seen = 0;
    for (const records::TOperation_Select &s : data->Operations_Select) {
        if (s.Program_ID == aProgram && s.Task_ID == aTask && ++seen == aNumber)
            return s.v10_Field_ID;
    }
    return 0;
}

namespace {

// Returns untranslated English words, because headerItems tests the result against "Control",
// "Event", "Function" and "Variable". An unknown level gives an empty kind.
QString kindWordOf(QChar aLevel)
{
    switch (aLevel.unicode()) {
    case u'C':
        return QStringLiteral("Control");
    case u'H':
        return QStringLiteral("Event");
    case u'R':
        return QStringLiteral("Record");
    case u'T':
        return QStringLiteral("Task");
    case u'G':
        return QStringLiteral("Group");
    case u'V':
        return QStringLiteral("Variable");
    case u'F':
        return QStringLiteral("Function");
    case u'M':
        return QStringLiteral("RM Compatible");
    default:
        return QString();
    }
}

// Collects everything one header line shows or is compared by from its Break_Levels row. The kind,
// scope and condition stay in English while the cases are decided and are translated at the end.
HeaderItems headerItems(const Frame &aFrame, const ProjectSideRef &aSide, int aUnit)
{
    HeaderItems h;
    const records::TBreak_Level *unit = rowOf(aSide, &::model::TComp_Data::Break_Levels, aUnit);
    if (unit == nullptr)
        return h;
    h.Present = true;
    const records::TBreak_Level &b = *unit;
    const Owner owner { aSide, b.Program_ID, b.Task_ID };
    const ::model::SideRef side = aSide.Rows;
    const bool unique = aFrame.Switches.CurrentSourceHasUniqueISN;
    // A unit of this level carries only its text; kind, scope, condition and the keys stay empty,
    // so two such units are compared by that text alone.
    if (b.Level == QLatin1Char('K')) {
        h.Of = b.TXT;
        return h;
    }
    h.Kind = kindWordOf(b.Level);
    switch (b.Typ.unicode()) {
    case u'P':
        h.Type = tr("Prefix");
        break;
    case u'S':
        h.Type = tr("Suffix");
        break;
    case u'M':
        h.Type = tr("Main");
        break;
    case u'V':
        h.Type = tr("Verification");
        break;
    case u'C':
        h.Type = tr("Change");
        break;
    case u'U':
        h.Type = compare_app::text::GetHandlerEventText(aSide.lookupSlot(), b.Program_ID, b.Task_ID,
                                                        b.Break_Level_ID);
        break;
    default:
        break;
    }
    const bool control = h.Kind == QLatin1String("Control");
    const bool event = h.Kind == QLatin1String("Event");
    const bool function = h.Kind == QLatin1String("Function");
    if (control)
        h.Of = tr("of:") + QLatin1Char(' ') + b.TXT;
    if (event && !b.TXT.isEmpty())
        h.Of = tr("on:") + QLatin1Char(' ') + b.TXT;
    // A function shows its own text as the type, replacing whatever the type letter gave above.
    if (function)
        h.Type = b.TXT;

    QString scope;
    if (!control) {
        if (b.Scope == QLatin1Char('S'))
            scope = QStringLiteral("SubTree");
        else if (b.Scope == QLatin1Char('T'))
            scope = QStringLiteral("Task");
    }
    // With whole projects loaded the scope worked out above is dropped and set again for events
    // and functions only. Only here does the letter G give a scope.
    if (aFrame.Switches.WholeProjectLoaded) {
        scope.clear();
        if (event || function) {
            if (b.Scope == QLatin1Char('S'))
                scope = QStringLiteral("SubTree");
            else if (b.Scope == QLatin1Char('T'))
                scope = QStringLiteral("Task");
            else if (b.Scope == QLatin1Char('G'))
                scope = QStringLiteral("Global");
        }
    }
    if (h.Kind == QLatin1String("Variable") && b.Typ == QLatin1Char('C')) {
        // With unique ISNs FieldID is used as it is. Otherwise it is the variable's position in
        // the task and is translated to the v10 field id, so that a variable moved within its task
        // still matches.
        h.VariableKey = unique
            ? b.FieldID
            : VariableV10FieldIDByNumber(aSide, b.Program_ID, b.Task_ID, b.FieldID);
        // The name is for display: once VariableKey is at least 1, the pane's colour follows that
        // key and not this text.
        h.Of = compare_app::text::GetVariableNameByLetters(aSide.lookupSlot(), b.Program_ID,
                                                           b.Task_ID, b.reference);
    }
    if (b.Level == QLatin1Char('R') && b.Typ == QLatin1Char('M')) {
        h.MainSource = true;
        int table = ::text::GetMainTableID(side, b.Program_ID, b.Task_ID);
        // The table number shown falls back to the v10 id when the main table has no other id.
        // TableKey, the value compared, is the v10 id in either case.
        if (table == 0)
            table = ::text::GetMainTableV10ID(side, b.Program_ID, b.Task_ID);
        h.TableKey = ::text::GetMainTableV10ID(side, b.Program_ID, b.Task_ID);
        const int component = ::text::GetMainTableComponentID(side, b.Program_ID, b.Task_ID);
        // A table that belongs to a component is named through the component; with component data
        // loaded the lookup uses the v10 id, without it the table number found above.
        if (component > 0)
            h.MainText = aFrame.Switches.ComponentDataLoaded
                ? compare_app::text::GetComponentTableName(aSide.lookupSlot(), component,
                                                           h.TableKey, true)
                : compare_app::text::GetComponentItemName(
                    aSide.lookupSlot(), component, QStringLiteral("T"), table, false, false, table);
        else
            h.MainText = num(table) + QLatin1Char(' ')
                + ::text::GetMainTableName(side, b.Program_ID, b.Task_ID);
        const QString changed = ::text::GetMainTableChangedName(side, b.Program_ID, b.Task_ID);
        // A changed name, where there is one, replaces the whole text built above, the table
        // number included.
        if (!changed.isEmpty())
            h.MainText = changed;
        h.MainKeyISN = ::text::GetMainKeyISN(side, b.Program_ID, b.Task_ID);
        // The number shown is the key's ISN for a component table and the key's index otherwise,
        // but MainKeyISN is what gets compared in both cases.
        h.IndexText = tr("Index:") + QLatin1Char(' ')
            + num(component > 0 ? h.MainKeyISN
                                : ::text::GetMainKeyIndex(side, b.Program_ID, b.Task_ID));
    }
    if (b.Prop == QLatin1String(::text::kYesLetterCodeText))
        h.Propagate = tr("Propagate") + QStringLiteral(": ") + tr("Yes");
    else if (b.Prop == QLatin1String(::text::kNoLetterCodeText))
        h.Propagate = tr("Propagate") + QStringLiteral(": ") + tr("No");

    QString condition;
    if (b.Enabled == ::text::kNoLetterCode)
        condition = QStringLiteral("No");
    else if (b.Enabled == ::text::kYesLetterCode)
        condition = QStringLiteral("Yes");
    else
        condition = num(qAbs(static_cast<qint64>(b.Enabled)));
    h.Condition.Show = QStringLiteral("Cnd:") + QLatin1Char(' ') + condition;
    // Copied before Show is given the expression's ID and translated, so the key holds the stored
    // number and not the display form.
    h.Condition.Compare = h.Condition.Show;
    // Enabled holds either one of the two letter codes or an expression reference, and 0 means no
    // expression.
    const bool expression = b.Enabled != ::text::kNoLetterCode
        && b.Enabled != ::text::kYesLetterCode && b.Enabled != 0;
    // The sign is dropped for display and lookup. Without unique ISNs, an Enabled of -5 that is no
    // letter code shows "Cnd: 5" and is compared by the FlowISN or text of expression 5, while a
    // positive 5 is compared as "Cnd: 5".
    const int reference = qAbs(b.Enabled);
    if (unique && expression)
        h.Condition.Show = QStringLiteral("Cnd:") + QLatin1Char(' ')
            + num(::text::GetExpressionIDByFlowISN(side, b.Program_ID, b.Task_ID, reference));
    else if (!unique && b.Enabled < 0)
        h.Condition.Compare = aFrame.Switches.CompareByISN
            ? num(::text::GetExpressionFlowISN(side, b.Program_ID, b.Task_ID, reference))
            : compare_app::text::GetExpressionText(aSide.lookupSlot(), b.Program_ID, b.Task_ID,
                                                   reference);

    // Translation has to wait until here, because the tests above compare the kind with its
    // English word.
    h.Kind = foundation::TranslateUIText(h.Kind);
    if (!scope.trimmed().isEmpty())
        h.Scope = tr("Scope") + QStringLiteral(": ") + foundation::TranslateUIText(scope);
    h.Condition.Show = foundation::TranslateUIText(h.Condition.Show);
    if (function)
        h.Returns
            = FormatExpressionItem(aFrame, owner, b.ReturnValueExpression, tr("Returns:"), true);
    return h;
}

// Nothing is compared here, so no colour is set and the text keeps the one in force, which is the
// "same" colour set at the start of CompareLogicLines.
void writeHeaderAlone(Frame &aFrame, ProjectSide aSide, const HeaderItems &h)
{
    PaneWriter &w = aFrame.Writer;
    if (h.MainSource) {
        w.put(aSide, QStringLiteral("Main Source"));
        w.put(aSide, h.MainText + QLatin1Char(' ') + h.IndexText);
    } else {
        w.put(aSide, h.Kind + QLatin1Char(' ') + h.Type);
    }
    w.put(aSide, h.Of);
    w.put(aSide, h.Scope);
    w.put(aSide, h.Returns.Show);
    if (!h.MainSource)
        w.put(aSide, h.Condition.Show);
}

QStringList headerKey(const HeaderItems &h)
{
    // A main source is identified by the ids of its table and key, so a different table name alone
    // does not make the lines unequal. Its condition counts here although the panes do not show
    // it.
    if (h.MainSource)
        return { num(h.TableKey), num(h.MainKeyISN), h.Returns.Compare, h.Condition.Compare };
    return { h.Kind,  h.Type,      num(h.VariableKey), h.Of,
             h.Scope, h.Propagate, h.Returns.Compare,  h.Condition.Compare };
}

void compareHeaderLines(Frame &aFrame)
{
    const LogicLineRequest &r = aFrame.Request;
    // An item of a named section is no header, whatever unit index its caller passes.
    const bool leftHeader
        = r.LeftKind == records::otNone && r.LeftSection.isEmpty() && r.LeftUnitIndex >= 0;
    const bool rightHeader
        = r.RightKind == records::otNone && r.RightSection.isEmpty() && r.RightUnitIndex >= 0;
    if (!leftHeader && !rightHeader)
        return;
    HeaderItems left = leftHeader
        ? headerItems(aFrame, aFrame.side(ProjectSide::Left), r.LeftUnitIndex)
        : HeaderItems {};
    HeaderItems right = rightHeader
        ? headerItems(aFrame, aFrame.side(ProjectSide::Right), r.RightUnitIndex)
        : HeaderItems {};
    // Equal is left at its initial false, so a header facing no header is never reported as equal.
    if (!(left.Present && right.Present)) {
        // A header stands alone when the other side has none (or its unit is not found).
        if (aFrame.display()) {
            if (left.Present)
                writeHeaderAlone(aFrame, ProjectSide::Left, left);
            if (right.Present)
                writeHeaderAlone(aFrame, ProjectSide::Right, right);
        }
        return;
    }
    // Must come before the rewriting of main sources below, since the key is built from the fields
    // as headerItems filled them.
    if (aFrame.CompareOnly) {
        aFrame.decide(headerKey(left), headerKey(right));
        return;
    }
    if (!aFrame.display())
        return;
    // Moves the main source's table and index into the fields of an ordinary header, so that one
    // sequence of pairs can write both sorts, even when they face each other.
    for (HeaderItems *h : { &left, &right }) {
        if (h->MainSource) {
            h->Kind = tr("Main Source");
            h->Type.clear();
            h->Of = h->MainText;
            h->Scope = h->IndexText;
            h->Condition.Show.clear();
        }
    }
    PaneWriter &w = aFrame.Writer;
    w.clearBoth();
    w.pair(left.Kind + QLatin1Char(' ') + left.Type, right.Kind + QLatin1Char(' ') + right.Type,
           left.Kind + left.Type != right.Kind + right.Type);
    bool ofDiffers = false;
    // The left side chooses what is compared: variables by field id, main sources by table id,
    // anything else by the text shown. A left VariableKey of 12 facing a right header without a
    // variable compares 12 with 0 and is written in red.
    if (left.VariableKey >= 1)
        ofDiffers = left.VariableKey != right.VariableKey;
    else if (left.MainSource)
        ofDiffers = left.TableKey != right.TableKey;
    else
        ofDiffers = left.Of != right.Of;
    w.pair(left.Of, right.Of, ofDiffers);
    // For a main source this pair holds the index text, so its colour follows the key's ISN and
    // not the text.
    w.pair(left.Scope, right.Scope,
           left.MainSource ? left.MainKeyISN != right.MainKeyISN : left.Scope != right.Scope);
    w.pair(left.Propagate, right.Propagate, left.Propagate != right.Propagate);
    w.pair(left.Returns, right.Returns);
    w.pair(left.Condition, right.Condition);
}

// ---- Generic operation properties -----------------------------------------------------------

bool carriesGenericProperties(TOperationType aKind)
{
    switch (aKind) {
    case records::otSelect:
    case records::otUpdate:
    case records::otVerify:
    case records::otCallTask:
    case records::otInvoke:
    case records::otExit:
    case records::otEvaluate:
    case records::otBlock:
    case records::otLink:
    case records::otOutputForm:
    case records::otInputForm:
    case records::otRaiseEvent:
    case records::otBrowse:
        return true;
    default:
        return false;
    }
}

const std::vector<records::TOperProp> *operationProperties(const ProjectSideRef &aSide,
                                                           TOperationType aKind, int aIndex)
{
    using D = ::model::TComp_Data;
    // The arrays have different row types, so a generic lambda takes the member pointer and
    // returns the address of the row's list. That address points into the side's own data and is
    // valid only while the array is left unchanged.
    const auto of = [&](auto aArray) -> const std::vector<records::TOperProp> * {
        const auto *row = rowOf(aSide, aArray, aIndex);
        return row == nullptr ? nullptr : &row->Properties;
    };
    switch (aKind) {
    case records::otSelect:
        return of(&D::Operations_Select);
    case records::otUpdate:
        return of(&D::Operations_Update);
    case records::otVerify:
        return of(&D::Operations_Verify);
    case records::otCallTask:
        return of(&D::Operations_Call_Task);
    case records::otInvoke:
        return of(&D::Operations_Invoke);
    case records::otExit:
        return of(&D::Operations_Exit);
    case records::otEvaluate:
        return of(&D::Operations_Evaluate);
    case records::otBlock:
        return of(&D::Operations_Block);
    case records::otOutputForm:
        return of(&D::Operations_Output_Form);
    case records::otInputForm:
        return of(&D::Operations_Input_Form);
    case records::otRaiseEvent:
        return of(&D::Operations_Raise_Event);
    case records::otBrowse:
        return of(&D::Operations_Browse);
    // Kinds without a list here, Link among them, give null, which the caller reads as an empty
    // list.
    default:
        return nullptr;
    }
}

QString propertyText(int aNameID, const QString &aValue)
{
    const bool translate = foundation::AppCtrl().Japanese_version;
    const QString name = foundation::GetDisplayItemPropertyName(aNameID);
    return ::text::GetPropertyDisplayName(name, translate) + QStringLiteral(": ")
        + ::text::GetPropertyValueDisplayText(name, aValue, translate);
}

// The value of the property of that display name in the list; empty when the list lacks it.
QString valueByName(const std::vector<records::TOperProp> &aList, int aNameID)
{
    const QString name = foundation::GetDisplayItemPropertyName(aNameID);
    for (const records::TOperProp &p : aList) {
        // Properties are matched by display name and not by id, so two ids that share a name count
        // as one property. The first match in the list wins.
        if (foundation::GetDisplayItemPropertyName(p.PropertyNameID) == name)
            return p.PropertyValue;
    }
    return QString();
}

void compareGenericProperties(Frame &aFrame)
{
    const LogicLineRequest &r = aFrame.Request;
    // This step never sets Equal to true, so once an earlier block has found a difference there is
    // nothing left to learn in compare-only mode.
    if (aFrame.CompareOnly && !aFrame.Equal)
        return;
    if (!carriesGenericProperties(r.LeftKind) && !carriesGenericProperties(r.RightKind))
        return;
    // An empty list to refer to when a side has none. It is static because the references bound to
    // it below need an object that outlives the expression.
    static const std::vector<records::TOperProp> none;
    const std::vector<records::TOperProp> *leftList
        = operationProperties(aFrame.side(ProjectSide::Left), r.LeftKind, r.LeftIndex);
    const std::vector<records::TOperProp> *rightList
        = operationProperties(aFrame.side(ProjectSide::Right), r.RightKind, r.RightIndex);
    const std::vector<records::TOperProp> &left = leftList ? *leftList : none;
    const std::vector<records::TOperProp> &right = rightList ? *rightList : none;
    PaneWriter &w = aFrame.Writer;
    if (r.LeftKind == r.RightKind) {
        // With equal kinds only the properties that changed are listed, and a single one is enough
        // to make the lines unequal.
        const std::vector<TChangedOperProp> changed = BuildChangedOperProps(left, right);
        if (!changed.empty())
            aFrame.Equal = false;
        if (!aFrame.display())
            return;
        w.colour(true);
        // Each side shows its own value: a property only on the right is listed with an empty
        // value on the left, not with the right's value on the wrong side.
        for (const TChangedOperProp &c : changed) {
            w.put(ProjectSide::Left,
                  propertyText(c.PropertyNameID, valueByName(left, c.PropertyNameID)));
            w.put(ProjectSide::Right,
                  propertyText(c.PropertyNameID, valueByName(right, c.PropertyNameID)));
        }
        // Puts the colour back so that later text is not written in red by accident.
        w.colour(false);
        return;
    }
    if (!aFrame.display())
        return;
    // Operations of different kinds have no properties to pair, so each side lists all of its own.
    for (const records::TOperProp &p : left)
        w.put(ProjectSide::Left, propertyText(p.PropertyNameID, p.PropertyValue));
    for (const records::TOperProp &p : right)
        w.put(ProjectSide::Right, propertyText(p.PropertyNameID, p.PropertyValue));
}

} // namespace

namespace logic_lines {

const QStringList &SectionWords()
{
    static const QStringList words {
        QStringLiteral("IODEVICE"),   QStringLiteral("EVENT"),      QStringLiteral("SORT"),
        QStringLiteral("RANGEVARS"),  QStringLiteral("EXPRESSION"), QStringLiteral("RANGE"),
        QStringLiteral("PROPERTIES"), QStringLiteral("SQL"),        QStringLiteral("DATASOURCE"),
        QStringLiteral("MODELS"),     QStringLiteral("HELPS"),      QStringLiteral("RIGHTS"),
        QStringLiteral("MENUS"),      QStringLiteral("CRR"),
    };
    return words;
}

} // namespace logic_lines

bool CompareLogicLines(bool aCompareOnly, const LogicLineRequest &aRequest,
                       const LogicLineSwitches &aSwitches, const ::compare::ComparedSides &aSides,
                       DetailLinePanes *aPanes, const LogicLineSectionLists &aLists)
{
    // Panes are written only if the caller wants display, the window is ready and panes were
    // given. In any other case the writer gets null, and aPanes is not even emptied.
    const bool write = !aCompareOnly && aSwitches.DetailPanesReady && aPanes != nullptr;
    PaneWriter writer(write ? aPanes : nullptr);
    // The last value is Equal: a pair that no block decides on counts as different.
    Frame frame { aRequest, aSwitches, aLists, writer, aSides, aCompareOnly, false };
    writer.clearBoth();
    writer.colour(false);

    compareHeaderLines(frame);

    using records::TOperationType;
    // The kinds are not tested here; each block is called for every request and has to pick out
    // its own from the frame.
    CompareCallLines(frame);
    CompareUpdateLines(frame);
    CompareRaiseEventLines(frame);
    CompareEvaluateLines(frame);
    CompareBlockLines(frame);
    CompareVerifyLines(frame);
    CompareFormLines(frame, records::otInputForm);
    CompareFormLines(frame, records::otOutputForm);
    CompareEndBlockLines(frame);
    CompareRemarkLines(frame);
    CompareInvokeLines(frame);
    CompareDeclareLines(frame);
    CompareLinkLines(frame);
    CompareSelectLines(frame);

    // Section items carry no operation kind, so the sections are tried only when the left kind is
    // otNone. Each word is offered in turn together with the frame.
    if (aRequest.LeftKind == records::otNone) {
        for (const QString &section : SectionWords())
            CompareSectionItems(frame, section);
    }

    // Has to follow the blocks, because it reads the Equal they decided and may only withdraw it.
    compareGenericProperties(frame);
    // Display mode returns false whatever was found, so its result says nothing about equality.
    return aCompareOnly && frame.Equal;
}

} // namespace compare_app::compare
