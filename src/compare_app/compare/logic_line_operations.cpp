// The blocks of the logic-line comparison for the operations that call something (Call, Invoke,
// Raise Event) and for the plain operations (Update, Evaluate, Block, End Block, Remark, Verify,
// the two form operations, Declare and Link).

#include "compare_app/compare/logic_line_items.h"
#include "compare_app/readers/reading_lookups.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/text/event_texts.h"
#include "compare_app/text/property_display_texts.h"
#include "compare_app/text/references.h"
#include "compare_app/text/repository_getters.h"
#include "compare_app/text/side_names.h"
#include "foundation/event_names.h"
#include "foundation/translation.h"
#include "text/expression_text.h"
#include "text/object_names.h"
#include "text/property_decoders.h"
#include "text/property_texts.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"
#include "text/value_texts.h"

#include <array>

namespace compare_app::compare::logic_lines {

using D = ::model::TComp_Data;
using records::TOperationType;

namespace {

// The rows of both sides for a kind: present where the side's line is of that kind and its row
// exists.
template<class Row> struct KindRows
{
    // A null pointer has two causes: the side's line is of another kind, or it is of this kind but
    // its row was not found. The two flags below tell these cases apart, so test the pointer
    // before reading a row and the flag before reasoning about the kind.
    const Row *Left = nullptr;
    const Row *Right = nullptr;
    bool LeftOfKind = false;
    bool RightOfKind = false;

    // True as soon as one side's line is of the kind, even when that side's row could not be
    // found.
    bool any() const { return LeftOfKind || RightOfKind; }
    // Looks at the kinds alone. Both pointers still have to be tested before the rows are read, as
    // runKind and CompareRemarkLines do.
    bool paired() const { return LeftOfKind && RightOfKind; }
    const Row *at(ProjectSide aSide) const { return aSide == ProjectSide::Left ? Left : Right; }
};

// The row is fetched only after the kind has matched. The frame gives one index per side without
// naming a kind, so using it on the array of another kind would pick an unrelated row.
template<class Row>
KindRows<Row> kindRows(const Frame &aFrame, TOperationType aKind, std::vector<Row> D::*aArray)
{
    KindRows<Row> rows;
    rows.LeftOfKind = aFrame.kind(ProjectSide::Left) == aKind;
    rows.RightOfKind = aFrame.kind(ProjectSide::Right) == aKind;
    if (rows.LeftOfKind)
        rows.Left = rowOf(aFrame.side(ProjectSide::Left), aArray, aFrame.index(ProjectSide::Left));
    if (rows.RightOfKind)
        rows.Right
            = rowOf(aFrame.side(ProjectSide::Right), aArray, aFrame.index(ProjectSide::Right));
    return rows;
}

// Runs a kind's block: a side whose row is missing gives no items; a side alone (the other not
// of the kind, or without its row) is listed one-sided; two rows are compared or paired.
template<class Row, class Items, class Build, class Alone, class Key, class Paired>
void runKind(Frame &aFrame, const KindRows<Row> &aRows, Build aBuild, Alone aAlone, Key aKey,
             Paired aPaired)
{
    // Lets a caller run the block for a pair of lines of other kinds: nothing is built, decided or
    // written.
    if (!aRows.any())
        return;
    // Items are built before it is known whether the frame compares or displays, because the keys
    // and the shown texts both come from them. A side without a row keeps a default-constructed
    // value, which is not read below since each use is guarded by the row pointer.
    std::array<Items, 2> items;
    for (const ProjectSide side : kBothSides) {
        if (aRows.at(side) != nullptr)
            sideOf(items, side) = aBuild(aFrame.side(side), *aRows.at(side));
    }
    // The kinds matching is not enough here, as a line may be of the kind without having a row.
    // Such a pair falls through to the one-sided listing, where the side that does have a row is
    // still shown.
    if (aRows.paired() && aRows.Left != nullptr && aRows.Right != nullptr) {
        if (aFrame.CompareOnly) {
            // Both keys come from the same function, so their entries must line up by position. A
            // key function that adds an entry under a condition has to take that condition from
            // both rows together, not from the row it was handed.
            aFrame.decide(aKey(items[0], *aRows.Left), aKey(items[1], *aRows.Right));
        } else if (aFrame.display()) {
            // Clearing happens here once for both sides, so the paired functions below start
            // writing without clearing anything themselves.
            aFrame.Writer.clearBoth();
            aPaired(items[0], items[1], *aRows.Left, *aRows.Right);
        }
        return;
    }
    // Reached when fewer than two rows exist. No decision is given to the frame in this case; the
    // block either lists what it has or leaves without effect.
    if (!aFrame.display())
        return;
    // When the two lines are of different kinds, this writes just the side that belongs to this
    // kind. The other side is left to the block of its own kind.
    for (const ProjectSide side : kBothSides) {
        if (aRows.at(side) != nullptr)
            aAlone(aFrame.side(side), sideOf(items, side), *aRows.at(side));
    }
}

// Answers for one program on one side. It is separate from the frame-wide switch
// CurrentSourceHasUniqueISN, and some blocks consult both, so the two must not be swapped.
bool programHasUniqueISN(const ProjectSideRef &aSide, int aProgram)
{
    return compare_app::readers::ProgramHasUniqueISN(aSide.lookupSlot(), aProgram);
}

// Works for a row type that has Program_ID and Task_ID. The result is what the shared formatting
// functions take to find expressions and arguments of the right task.
template<class Op> Owner ownerOf(const ProjectSideRef &aSide, const Op &aOp)
{
    return Owner { aSide, aOp.Program_ID, aOp.Task_ID };
}

// A mode letter and the caption it stands for.
struct CodeWord
{
    // Stored as a UTF-16 unit so that it can be compared directly with QChar::unicode().
    char16_t Code;
    const char *Word;
};

// The translated caption of the letter; empty for a letter the table does not know.
QString codeWord(QChar aCode, std::initializer_list<CodeWord> aWords)
{
    // The match is exact and case-sensitive: with the table of callPrefix, 'P' gives the caption
    // for a program, while 'p' gives an empty string. The words are translated at the moment of
    // the match, so the tables hold the untranslated captions.
    for (const CodeWord &word : aWords) {
        if (aCode.unicode() == word.Code)
            return tr(word.Word);
    }
    return QString();
}

// aCaption + " " + aText, or nothing when aText is empty.
QString captionedWord(const char *aCaption, const QString &aText)
{
    return aText.isEmpty() ? QString() : tr(aCaption) + QLatin1Char(' ') + aText;
}

// The variable that receives an operation's result: shown by its letters ("?" when none),
// compared by its variable id.
Item resultItem(const QString &aReturn, int aVariableID)
{
    // With "B" and id 7 the item shows "Result: B" and compares by 7. With an empty return text it
    // shows "Result: ?" and compares by 0 whatever the id is, so two lines without a shown result
    // variable match even if their stored ids differ.
    return Item { aReturn.isEmpty() ? tr("Result:") + QStringLiteral(" ?")
                                    : tr("Result:") + QLatin1Char(' ') + aReturn,
                  num(aReturn.isEmpty() ? 0 : aVariableID) };
}

// ---- Call ---------------------------------------------------------------------------------

struct CallItems
{
    // The fields hold finished, captioned texts. Those of type Item carry a second value for
    // comparing, because the shown text can differ between sides while the thing it refers to is
    // the same. A field that does not apply to the call's mode stays empty, which also makes it an
    // equal entry in both keys.
    QString Prefix;
    Item Target;
    QString Arguments;
    Item Result;
    Item Condition;
    Item Form;
    // Compare holds the raw text when it is a positive number, otherwise the shown text.
    Item Lock;
    // Filled for the modes B, E and P.
    QString ReturnedContext;
    // This and the next three fields are filled for mode R alone.
    QString Wait;
    QString ReturnCode;
    QString ReasonCode;
    QString MessageID;
    QString Destination;
    // This field, RemoteFile and Priority appear in the paired display but not in the one-sided
    // listing.
    QString Route;
    QString RemoteFile;
    QString Priority;
    // The expression number of the condition, used in the key in place of Condition.Compare unless
    // the request asks for conditions to be compared by value.
    QString ConditionNumber;
};

// The trailing blank is added only to a known word, so an unknown mode gives a truly empty prefix
// instead of a lone blank.
QString callPrefix(QChar aMode)
{
    const QString word = codeWord(aMode,
                                  { { u'T', "Call SubTask:" },
                                    { u'P', "Call Program:" },
                                    { u'E', "Call Exp:" },
                                    { u'B', "Call By Name:" },
                                    { u'U', "Call UDP:" },
                                    { u'C', "Call COM:" },
                                    { u'R', "Call Remote:" },
                                    { u'W', "Call Web.S:" } });
    return word.isEmpty() ? word : word + QLatin1Char(' ');
}

// Builds the items of one call row. The target is put together in steps where later ones overwrite
// earlier ones: first by mode, then by remote service and program, then again for the modes B and
// E. The order of these steps decides which text wins, so keep it when adding a mode.
CallItems callItems(const Frame &aFrame, const ProjectSideRef &aSide,
                    const records::TOperation_Call_Task &o)
{
    const Owner owner = ownerOf(aSide, o);
    const ::model::SideRef side = aSide.Rows;
    const int p = o.Program_ID;
    const int t = o.Task_ID;
    // Decides whether the stored references of this program are ISNs that have to be looked up or
    // numbers that can be used directly. The mode branches for T, P and E rely on it.
    const bool uniqueProgram = programHasUniqueISN(aSide, p);
    const QChar mode = o.Mode;
    CallItems c;
    c.Prefix = callPrefix(mode);

    QString number;
    QString name;
    if (mode == QLatin1Char('T')) {
        number = num(uniqueProgram ? compare_app::readers::GetTaskNumberByISN(aSide.lookupSlot(), p,
                                                                              o.Call_Object)
                                   : o.Call_Object);
        // Without a target no name is looked up, yet the number is still shown. The number and the
        // name need different lookups: one gives the task's number for display, the other the task
        // id that GetTaskName expects.
        if (o.Call_Object > 0) {
            const int task = uniqueProgram
                ? ::text::GetTaskIDFromV10ID(side, p, t, o.Call_Object)
                : ::text::GetTaskIDByParentAndNumber(side, p, t, o.Call_Object);
            name = ::text::GetTaskName(side, p, task);
        }
    } else if (mode == QLatin1Char('P')) {
        // A target in a component is shown by name alone. The number stays empty because it is
        // never set in this branch, so the target text then starts with the separating blank.
        if (o.Magic_Component_ID > 0) {
            name = compare_app::text::GetComponentItemName(aSide.lookupSlot(), o.Magic_Component_ID,
                                                           QStringLiteral("P"), o.CallObject_v10ID,
                                                           true, false, 0);
        } else {
            const int program = uniqueProgram
                ? compare_app::text::GetProgramIDByISN(aSide.lookupSlot(), o.CallObject_v10ID)
                : o.Call_Object;
            number = num(program);
            name = compare_app::text::GetCalledProgramName(aSide.lookupSlot(), program,
                                                           o.CallObject_v10ID);
        }
    }
    // Stays 0 outside mode E. It is kept past this branch because the number shown for that mode
    // is set further down.
    int expression = 0;
    if (mode == QLatin1Char('E')) {
        expression = uniqueProgram ? ::text::GetExpressionIDByFlowISN(side, p, t, o.Call_Object)
                                   : o.Call_Object;
        name = compare_app::text::TranslateExpressionLiterals(
            aSide.lookupSlot(),
            compare_app::text::GetExpressionText(aSide.lookupSlot(), p, t, expression), p, t);
    }
    // The two parts are joined before trimming, so one non-blank part is enough to replace the
    // number: "Pay" and "Run" give "Pay.Run", and "Pay" alone gives "Pay.". A name found above is
    // kept and follows it.
    if (!(o.Remote_Service + o.Remote_Program).trimmed().isEmpty())
        number = o.Remote_Service + QLatin1Char('.') + o.Remote_Program;
    if (mode == QLatin1Char('B')) {
        // Cabinet and program are both expressions, joined by a dot. With unique ISNs the stored
        // references are first turned into expression ids, and literals and variable letters are
        // replaced once on the joined text. Otherwise the stored values already are expression
        // numbers, and each is formatted by itself.
        if (aFrame.Switches.CurrentSourceHasUniqueISN) {
            const QString joined
                = compare_app::text::GetExpressionText(
                      aSide.lookupSlot(), p, t,
                      ::text::GetExpressionIDByFlowISN(side, p, t, o.CabinetName_exp))
                + QLatin1Char('.')
                + compare_app::text::GetExpressionText(
                      aSide.lookupSlot(), p, t,
                      ::text::GetExpressionIDByFlowISN(side, p, t, o.ProgramName_exp));
            number = ::text::ReplaceVariableLettersInExpression(
                side, p, t,
                compare_app::text::TranslateExpressionLiterals(aSide.lookupSlot(), joined, p, t));
        } else {
            number = ExpressionTextWithNames(owner, o.CabinetName_exp) + QLatin1Char('.')
                + ExpressionTextWithNames(owner, o.ProgramName_exp);
        }
    }
    // Has to come after the remote step, so that a call by expression shows its expression number
    // even when service or program are filled.
    if (mode == QLatin1Char('E'))
        number = num(expression);
    // Shown by the resolved number and name but compared by the stored reference, so a target that
    // was merely renamed is not marked as a difference.
    c.Target = Item { number + QLatin1Char(' ') + name, num(o.Call_Object) };
    c.Arguments
        = FormatArgumentCountItem(records::otCallTask, owner, o.Operation_ID, o.Break_ID).Show;
    c.Result = resultItem(o.Return, o.v10_ReturnVariableID);
    // Hides the text for a subtask call but leaves Compare as it is, so the return variable still
    // counts in the key.
    if (mode == QLatin1Char('T'))
        c.Result.Show.clear();
    c.Condition = FormatConditionItem(aFrame, owner, o.Flow_CND);
    c.ConditionNumber = num(::text::GetExpressionIDByFlowISN(side, p, t, o.Flow_CND));
    const int formStart = compare_app::text::GetTaskFormCountStart(aSide.lookupSlot(), p, t);
    // Turns the stored value into the form's number within the task. Adding the start count below
    // gives the number shown: a start of 10 and form 2 show "Form: 12". The comparison keeps the
    // stored value, so it does not react when forms of other tasks shift the count.
    const int form = aFrame.Switches.CurrentSourceHasUniqueISN
        ? ::text::GetDisplayIDFromV10ID(side, p, t, o.Display)
        : o.Display;
    c.Form = Item { tr("Form:") + QLatin1Char(' ') + num(formStart + form), num(o.Display) };
    c.Lock.Show = tr("Lock:") + QLatin1Char(' ') + ::text::YesNoOrText(o.Lock);
    // A positive number is compared as stored: "5" stays "5". Other content, such as a letter, is
    // compared by its caption and decoded text.
    c.Lock.Compare = ::text::TextToIntOrZero(o.Lock) > 0 ? o.Lock : c.Lock.Show;
    // An id below 1 means that no variable is chosen and is shown as "?", as resultItem does for
    // an empty result.
    if (mode == QLatin1Char('B') || mode == QLatin1Char('E') || mode == QLatin1Char('P'))
        c.ReturnedContext = o.ReturnedContext_v10_ID < 1
            ? tr("Returned Context Id:") + QStringLiteral(" ?")
            : tr("Returned Context Id:") + QLatin1Char(' ')
                + ::text::GetSelectVariableLettersInRange(side, p, t, o.ReturnedContext_v10_ID);
    if (mode == QLatin1Char('R')) {
        c.Wait = tr("Wait:") + QStringLiteral("  ") + QString(o.Wait);
        c.ReturnCode = tr("Return code:") + QStringLiteral("  ") + o.Remote_RetCode;
        c.ReasonCode = tr("Reason code:") + QStringLiteral("  ") + o.Remote_Reason_Code;
        c.MessageID = tr("Message ID:") + QStringLiteral("  ") + o.Remote_Message_ID;
    }
    // The caption is added even when the destination is empty, so this item is never empty itself.
    // Code that needs to know whether a destination was given has to test the row, as the paired
    // display does.
    c.Destination = tr("Destination:") + QStringLiteral("  ") + o.Destination;
    if (!o.RoutePath.isEmpty())
        c.Route = tr("Route name") + QStringLiteral(":  ") + o.RoutePath;
    c.RemoteFile = tr("Remote file") + QStringLiteral(": ") + o.Remote_File;
    c.Priority = tr("Priority") + QStringLiteral(":  ")
        + num(::text::GetExpressionIDByFlowISN(side, p, t, o.Remote_Priority));
    return c;
}

} // namespace

// Compares or shows a pair of call lines. The key leans on stored ids, while the display shows
// resolved names and numbers and takes its difference marks from the ids.
void CompareCallLines(Frame &aFrame)
{
    using Op = records::TOperation_Call_Task;
    const KindRows<Op> rows = kindRows(aFrame, records::otCallTask, &D::Operations_Call_Task);
    // Taken from both rows before runKind starts, and null-checked because either row may be
    // missing. If one side has arguments, the lock counts for both, which keeps the two keys the
    // same length.
    const bool hasArguments
        = (rows.Left && rows.Left->HasArguments) || (rows.Right && rows.Right->HasArguments);
    PaneWriter &w = aFrame.Writer;
    runKind<Op, CallItems>(
        aFrame, rows,
        [&](const ProjectSideRef &aSide, const Op &o) { return callItems(aFrame, aSide, o); },
        [&](const ProjectSideRef &aSide, const CallItems &c, const Op &) {
            // runKind clears the panes only for a paired display, so the one-sided listing of a
            // call clears its own side first.
            w.clear(aSide);
            w.put(aSide, c.Prefix, false);
            for (const QString &text :
                 { c.Target.Show, c.Arguments, c.Result.Show, c.Condition.Show, c.Form.Show,
                   c.Lock.Show, c.ReturnedContext, c.Wait, c.ReturnCode, c.ReasonCode, c.MessageID,
                   c.Destination })
                w.put(aSide, text);
        },
        [&](const CallItems &c, const Op &o) {
            // The condition enters either by its comparable value or by its expression number, as
            // the request demands. Both keys read the same request flag, so the two forms are
            // never set against each other.
            QStringList key { num(o.Call_Object),
                              num(o.Magic_Component_ID),
                              c.Arguments,
                              c.Result.Compare,
                              aFrame.Request.ConditionKeyByValue ? c.Condition.Compare
                                                                 : c.ConditionNumber,
                              num(o.Display) };
            if (hasArguments)
                key << c.Lock.Compare;
            // The result variables of a remote call enter by id rather than by their texts, so a
            // changed variable name alone does not make the lines unequal. For modes other than R,
            // the wait text is empty on that side.
            key << num(o.ReturnedContext_v10_ID) << num(o.ReturnedContext_v10_ParentID) << c.Wait
                << num(o.v10_Remote_RetCode_ID) << num(o.v10_Remote_Reason_Code_Id)
                << num(o.v10_Remote_Message_ID) << c.Destination << c.Route
                << num(o.Remote_Priority) << o.Remote_File;
            return key;
        },
        [&](const CallItems &l, const CallItems &r, const Op &lo, const Op &ro) {
            w.pairByText(l.Prefix, r.Prefix, false);
            w.pair(l.Target, r.Target);
            w.pairByText(l.Arguments, r.Arguments);
            w.pair(l.Result, r.Result);
            w.pair(l.Condition, r.Condition);
            w.pair(l.Form, r.Form);
            // Follows the same rule as the key: without arguments on either side, a different lock
            // is shown but not marked.
            w.pair(l.Lock.Show, r.Lock.Show, hasArguments && l.Lock.Compare != r.Lock.Compare);
            w.pair(l.ReturnedContext, r.ReturnedContext,
                   lo.ReturnedContext_v10_ID + lo.ReturnedContext_v10_ParentID
                       != ro.ReturnedContext_v10_ID + ro.ReturnedContext_v10_ParentID);
            w.pairByText(l.Wait, r.Wait);
            // The texts are shown, but the mark depends on the variable ids. This and the next two
            // items can therefore read differently without being marked.
            w.pair(l.ReturnCode, r.ReturnCode,
                   lo.v10_Remote_RetCode_ID != ro.v10_Remote_RetCode_ID);
            w.pair(l.ReasonCode, r.ReasonCode,
                   lo.v10_Remote_Reason_Code_Id != ro.v10_Remote_Reason_Code_Id);
            w.pair(l.MessageID, r.MessageID, lo.v10_Remote_Message_ID != ro.v10_Remote_Message_ID);
            // Tests the row fields, since the item always holds at least its caption. The pair is
            // skipped when both sides are empty and written when at least one has a value.
            if (!(lo.Destination + ro.Destination).isEmpty())
                w.pairByText(l.Destination, r.Destination);
            if (!(lo.RoutePath + ro.RoutePath).isEmpty())
                w.pairByText(l.Route, r.Route);
            if (!(lo.Remote_File + ro.Remote_File).isEmpty())
                w.pair(l.RemoteFile, r.RemoteFile, lo.Remote_File != ro.Remote_File);
            // The priority is written just when the stored references differ, and is then marked
            // without comparing the shown expression numbers.
            if (lo.Remote_Priority != ro.Remote_Priority)
                w.pair(l.Priority, r.Priority, true);
        });
}

// ---- Invoke ---------------------------------------------------------------------------------

namespace {

struct InvokeItems
{
    // Command is the one field whose meaning changes with the type of the invoke: a COM member, an
    // expression, a snippet or a remote service and program.
    QString Kind;
    Item Command;
    QString Wait;
    QString Arguments;
    Item Condition;
};

// An unknown type gives an empty word, so the line is still shown, with the general caption alone.
QString invokeTypeWord(QChar aType)
{
    return codeWord(aType,
                    { { u'C', "COM" },
                      { u'U', "UDP" },
                      { u'W', "Web S" },
                      { u'L', "Web S Lite" },
                      { u'O', "OS Cmd" },
                      { u'.', ".NET" } });
}

// Builds the items of one invoke row. The remote service and program serve as the default command,
// and the branch for the row's type replaces them when it has something more specific to show.
InvokeItems invokeItems(const Frame &aFrame, const ProjectSideRef &aSide,
                        const records::TOperation_Invoke &o)
{
    const Owner owner = ownerOf(aSide, o);
    InvokeItems v;
    v.Kind = tr("Invoke") + QLatin1Char(' ') + invokeTypeWord(o.OperationType);
    // Set when FormatExpressionItem supplied the command, because that item brings its own compare
    // value.
    bool byExpression = false;
    if (!(o.Remote_Service + o.Remote_Program).trimmed().isEmpty())
        v.Command.Show = o.Remote_Service + QLatin1Char('.') + o.Remote_Program;
    const QChar type = o.OperationType;
    if (type == QLatin1Char('C')) {
        // The option selects the word in front of the member, for example "Get" followed by the
        // object's variable name, a dot and the property name. With an unknown option the command
        // set above is kept.
        const QString word
            = codeWord(o.Option, { { u'M', "Method" }, { u'G', "Get" }, { u'S', "Set" } });
        if (!word.isEmpty())
            v.Command.Show = word + QLatin1Char(' ')
                + compare_app::text::GetVariableNameByLetters(aSide.lookupSlot(), o.Program_ID,
                                                              o.v10_ObjectParentID, o.Object_AA)
                + QLatin1Char('.') + o.PropertyName;
    } else if (type == QLatin1Char('O') && o.Command_expr > 0) {
        // Needs a positive expression number. An OS command without one falls through the
        // remaining branches and keeps the default command, which may be empty.
        v.Command = FormatExpressionItem(aFrame, owner, o.Command_expr, QString(), true);
        byExpression = true;
    } else if (type == QLatin1Char('.')) {
        v.Command.Show = ::text::GetSnippetText(o.SnippetCode, false);
    } else if (type == QLatin1Char('U') && o.TaskID_Obj > 0) {
        v.Command = FormatExpressionItem(aFrame, owner, o.TaskID_Obj, QString(), true);
        byExpression = true;
    }
    // For commands made of plain text the shown text is also the value to compare. Copying it
    // after an expression command would overwrite the compare value that the formatter chose.
    if (!byExpression)
        v.Command.Compare = v.Command.Show;
    v.Wait = tr("Wait:") + QStringLiteral("  ") + QString(o.Wait);
    v.Arguments
        = FormatArgumentCountItem(records::otInvoke, owner, o.Operation_ID, o.Break_ID).Show;
    v.Condition = FormatConditionItem(aFrame, owner, o.Flow_CND);
    return v;
}

} // namespace

// Compares or shows a pair of invoke lines. The paired display writes five items in any case and
// adds further properties only where the two rows differ, so unchanged details do not fill the
// panes.
void CompareInvokeLines(Frame &aFrame)
{
    using Op = records::TOperation_Invoke;
    PaneWriter &w = aFrame.Writer;
    runKind<Op, InvokeItems>(
        aFrame, kindRows(aFrame, records::otInvoke, &D::Operations_Invoke),
        [&](const ProjectSideRef &aSide, const Op &o) { return invokeItems(aFrame, aSide, o); },
        [&](const ProjectSideRef &aSide, const InvokeItems &v, const Op &) {
            for (const QString &text :
                 { v.Kind, v.Command.Show, v.Wait, v.Arguments, v.Condition.Show })
                w.put(aSide, text);
        },
        [&](const InvokeItems &v, const Op &o) {
            // Without comparison by ISN the key consists of texts alone. The variable ids are left
            // out, because they are only given a part when the frame asks for them.
            if (!aFrame.Switches.CompareByISN)
                return QStringList { v.Command.Compare, v.Wait, v.Arguments, v.Condition.Compare };
            // The first operand is widened to 64 bits, which makes the whole chain of additions
            // run in 64 bits and not overflow int. The return value's ids are not in this sum;
            // they have entries of their own in the key.
            const qint64 ids = qint64(o.v10_ReturnCodeVariableID) + o.v10_ReturnCodeParentID
                + o.v10_ResultVariableID + o.v10_ResultParentID + o.v10_FaultVariableID
                + o.v10_FaultParentID + o.v10_HeadersVariableID + o.v10_HeadersParentID;
            return QStringList { v.Command.Compare,
                                 v.Wait,
                                 v.Arguments,
                                 num(o.v10_ReturnValueVariableID),
                                 num(o.v10_ReturnValueParentID),
                                 v.Condition.Compare,
                                 num(ids) };
        },
        [&](const InvokeItems &l, const InvokeItems &r, const Op &lo, const Op &ro) {
            w.pairByText(l.Kind, r.Kind);
            w.pair(l.Command, r.Command);
            w.pairByText(l.Wait, r.Wait);
            w.pairByText(l.Arguments, r.Arguments);
            w.pair(l.Condition, r.Condition);
            const QString sep = QStringLiteral(":  ");
            // The caller decides whether the values differ. The texts are then always marked, so
            // two raw values that happen to decode to the same text still show up as a difference.
            const auto onlyWhen = [&](bool aDiffers, const QString &aLeft, const QString &aRight) {
                if (aDiffers)
                    w.pair(aLeft, aRight, true);
            };
            // One caption on both sides, followed by each side's value.
            const auto captionedWhen = [&](bool aDiffers, const char *aCaption,
                                           const QString &aLeft, const QString &aRight) {
                onlyWhen(aDiffers, tr(aCaption) + sep + aLeft, tr(aCaption) + sep + aRight);
            };
            // A variable the line names is compared by its id added to its parent's.
            const auto variableWhen = [&](const char *aCaption, int Op::*aVariable,
                                          int Op::*aParent, QString Op::*aText) {
                // Widening the first operand keeps the addition out of int range trouble. The ids
                // decide whether the pair is written at all; the text passed along is only what
                // the reader sees.
                const qint64 left = qint64(lo.*aVariable) + lo.*aParent;
                const qint64 right = qint64(ro.*aVariable) + ro.*aParent;
                captionedWhen(left != right, aCaption, lo.*aText, ro.*aText);
            };
            // The properties from here to the return value type are compared by their stored
            // values and serve the display alone; the key above does not contain them.
            captionedWhen(lo.SoapAction != ro.SoapAction, "Soap action", lo.SoapAction,
                          ro.SoapAction);
            // The studio names this property differently on its two sides; both names are kept.
            onlyWhen(lo.WSDL_URL != ro.WSDL_URL, tr("WSDL_URL") + sep + lo.WSDL_URL,
                     tr("WSDL URL") + sep + ro.WSDL_URL);
            // The stored letter is compared and its decoded name is shown.
            captionedWhen(lo.SnippetLanguage != ro.SnippetLanguage, ".NET Language",
                          ::text::DecodeDotNetLanguage(QString(lo.SnippetLanguage)),
                          ::text::DecodeDotNetLanguage(QString(ro.SnippetLanguage)));
            captionedWhen(lo.FunctionName != ro.FunctionName, "Method name", lo.FunctionName,
                          ro.FunctionName);
            captionedWhen(lo.ReturnValueDotNetType != ro.ReturnValueDotNetType, "Return value type",
                          lo.ReturnValueDotNetType, ro.ReturnValueDotNetType);
            variableWhen("Return value", &Op::v10_ReturnValueVariableID,
                         &Op::v10_ReturnValueParentID, &Op::ReturnValue);
            variableWhen("Return code", &Op::v10_ReturnCodeVariableID, &Op::v10_ReturnCodeParentID,
                         &Op::ReturnCode);
            variableWhen("Result", &Op::v10_ResultVariableID, &Op::v10_ResultParentID, &Op::Result);
            variableWhen("Fault", &Op::v10_FaultVariableID, &Op::v10_FaultParentID, &Op::Fault);
            variableWhen("Headers", &Op::v10_HeadersVariableID, &Op::v10_HeadersParentID,
                         &Op::Headers);
        });
}

// ---- Raise Event -------------------------------------------------------------------------

namespace {

struct RaiseEventItems
{
    QString Prefix;
    // Left empty when the row's event type is not one of the four that raiseEventItems handles.
    Item Event;
    QString Arguments;
    Item Wait;
    Item Condition;
    Item Destination;
};

// Builds the items of one raise-event row. The event type selects which of the row's fields names
// the event; the arguments, wait, condition and destination are formatted the same way for all
// types.
RaiseEventItems raiseEventItems(const Frame &aFrame, const ProjectSideRef &aSide,
                                const records::TOperation_Raise_Event &o)
{
    const Owner owner = ownerOf(aSide, o);
    const ::model::SideRef side = aSide.Rows;
    RaiseEventItems e;
    e.Prefix = tr("Raise Event:") + QLatin1Char(' ');
    switch (o.Event_Type.unicode()) {
    case u'U':
        e.Event = shown(compare_app::text::GetEventOrComponentEventName(
            aSide.lookupSlot(), o.Program_ID, o.Task_ID, o.Event_v10_ID, o.EventParent_v10_ID,
            o.Magic_Component_v10_ID));
        break;
    case u'I':
        // The internal name is passed through the translation of interface texts, whereas the name
        // of a system event below is taken as it comes.
        e.Event
            = shown(foundation::TranslateUIText(foundation::GetInternalEventName(o.Event_Action)));
        break;
    case u'S':
        e.Event = shown(foundation::GetSystemEventName(o.Key_Action));
        break;
    case u'P': {
        // The stored value is an ISN when the program has unique ones and must then be turned into
        // an expression id, since GetExpressionText looks the text up by id.
        const int n = programHasUniqueISN(aSide, o.Program_ID)
            ? ::text::GetExpressionIDByFlowISN(side, o.Program_ID, o.Task_ID, o.Event_Expression)
            : o.Event_Expression;
        e.Event = shown(
            compare_app::text::GetExpressionText(aSide.lookupSlot(), o.Program_ID, o.Task_ID, n));
        // Replaces the compare value with the expression's flow ISN. The text is still what is
        // shown, but it no longer decides whether the events count as different.
        if (aFrame.Switches.CompareByISN)
            e.Event.Compare = num(
                ::text::GetExpressionFlowISN(side, o.Program_ID, o.Task_ID, o.Event_Expression));
        break;
    }
    // An unknown type is not an error: the event stays empty and the remaining items are still
    // built and shown.
    default:
        break;
    }
    e.Arguments
        = FormatArgumentCountItem(records::otRaiseEvent, owner, o.Operation_ID, o.Break_ID).Show;
    e.Wait = FormatYesNoOrExpressionItem(aFrame, owner, o.Wait, tr("Wait:"));
    e.Condition = FormatConditionItem(aFrame, owner, o.Flow_CND);
    e.Destination = FormatExpressionItem(aFrame, owner, o.Destination_Context,
                                         tr("Destination context name:"), false);
    return e;
}

} // namespace

// Compares or shows a pair of raise-event lines. A changed event is visible through its own pair
// in the display, since the key covers only what accompanies the event.
void CompareRaiseEventLines(Frame &aFrame)
{
    using Op = records::TOperation_Raise_Event;
    PaneWriter &w = aFrame.Writer;
    runKind<Op, RaiseEventItems>(
        aFrame, kindRows(aFrame, records::otRaiseEvent, &D::Operations_Raise_Event),
        [&](const ProjectSideRef &aSide, const Op &o) { return raiseEventItems(aFrame, aSide, o); },
        [&](const ProjectSideRef &aSide, const RaiseEventItems &e, const Op &) {
            w.put(aSide, e.Prefix, false);
            for (const QString &text :
                 { e.Event.Show, e.Arguments, e.Wait.Show, e.Condition.Show, e.Destination.Show })
                w.put(aSide, text);
        },
        [&](const RaiseEventItems &e, const Op &) {
            // The event itself is not part of the key.
            return QStringList { e.Arguments, e.Wait.Compare, e.Condition.Compare,
                                 e.Destination.Compare };
        },
        [&](const RaiseEventItems &l, const RaiseEventItems &r, const Op &, const Op &) {
            w.pairByText(l.Prefix, r.Prefix, false);
            w.pair(l.Event, r.Event);
            w.pairByText(l.Arguments, r.Arguments);
            w.pair(l.Wait, r.Wait);
            w.pair(l.Condition, r.Condition);
            w.pair(l.Destination, r.Destination);
        });
}

// ---- Update ----------------------------------------------------------------------------------

namespace {

struct UpdateItems
{
    QString Prefix;
    // A plain text without a compare value: the paired display decides on the difference from the
    // row's ids.
    QString Variable;
    Item With;
    Item Condition;
    QString Incremental;
    QString ForceUpdate;
};

// Builds the items of one update row. The expression and the condition get their compare values
// from the shared formatters, while the two flags are compared by their decoded texts.
UpdateItems updateItems(const Frame &aFrame, const ProjectSideRef &aSide,
                        const records::TOperation_Update &o)
{
    const Owner owner = ownerOf(aSide, o);
    const ::model::SideRef side = aSide.Rows;
    UpdateItems u;
    u.Prefix = tr("Update:") + QLatin1Char(' ');
    // Gives the id, the letters, three blanks and the name, such as "7 B   Amount" for variable 7
    // with the letters B. The parent id goes into both lookups, because the variable is identified
    // by the two ids together.
    u.Variable = num(o.v10_VariableID) + QLatin1Char(' ')
        + ::text::GetFieldLetters(side, o.Program_ID, o.Task_ID, o.v10_VariableID, o.v10_ParentID)
        + QStringLiteral("   ")
        + ::text::GetVariableName(side, o.Program_ID, o.Task_ID, o.v10_VariableID, o.v10_ParentID);
    u.With = FormatExpressionItem(aFrame, owner, o.Expression, tr("With:"), false);
    u.Condition = FormatConditionItem(aFrame, owner, o.Flow_CND);
    u.Incremental
        = tr("Incremental:") + QLatin1Char(' ') + ::text::DecodeIncrementalFlag(o.Incremental);
    u.ForceUpdate
        = tr("Force update:") + QLatin1Char(' ') + ::text::DecodeForceUpdateFlag(o.ForcedUpdate);
    return u;
}

} // namespace

void CompareUpdateLines(Frame &aFrame)
{
    using Op = records::TOperation_Update;
    PaneWriter &w = aFrame.Writer;
    runKind<Op, UpdateItems>(
        aFrame, kindRows(aFrame, records::otUpdate, &D::Operations_Update),
        [&](const ProjectSideRef &aSide, const Op &o) { return updateItems(aFrame, aSide, o); },
        [&](const ProjectSideRef &aSide, const UpdateItems &u, const Op &) {
            w.put(aSide, u.Prefix, false);
            for (const QString &text :
                 { u.Variable, u.With.Show, u.Condition.Show, u.Incremental, u.ForceUpdate })
                w.put(aSide, text);
        },
        [&](const UpdateItems &u, const Op &) {
            // Which variable is updated is not part of the key.
            return QStringList { u.With.Compare, u.Condition.Compare, u.Incremental,
                                 u.ForceUpdate };
        },
        [&](const UpdateItems &l, const UpdateItems &r, const Op &lo, const Op &ro) {
            w.pairByText(l.Prefix, r.Prefix, false);
            // The mark depends on the ids, so a variable that was renamed or whose letters moved
            // is shown with its new text but not marked. The sums are made in 64 bits to keep them
            // from overflowing.
            w.pair(l.Variable, r.Variable,
                   qint64(lo.v10_VariableID) + lo.v10_ParentID
                       != qint64(ro.v10_VariableID) + ro.v10_ParentID);
            w.pair(l.With, r.With);
            w.pair(l.Condition, r.Condition);
            w.pairByText(l.Incremental, r.Incremental);
            w.pairByText(l.ForceUpdate, r.ForceUpdate);
        });
}

// ---- Evaluate ----------------------------------------------------------------------------

namespace {

struct EvaluateItems
{
    QString Prefix;
    Item Expression;
    Item Result;
    Item Condition;
};

// Builds the items of one evaluate row; its result follows the same "?" and 0 rule as the result
// of a call.
EvaluateItems evaluateItems(const Frame &aFrame, const ProjectSideRef &aSide,
                            const records::TOperation_Evaluate &o)
{
    const Owner owner = ownerOf(aSide, o);
    EvaluateItems e;
    e.Prefix = tr("Evaluate:");
    e.Expression = FormatExpressionItem(aFrame, owner, o.Expression, QString(), true);
    // Separates the expression from what follows on the pane. It touches the shown text alone, so
    // the comparison is not affected.
    e.Expression.Show += QLatin1Char(' ');
    e.Result = resultItem(o.Return, o.v10_ReturnVariableID);
    e.Condition = FormatConditionItem(aFrame, owner, o.Flow_CND);
    return e;
}

} // namespace

void CompareEvaluateLines(Frame &aFrame)
{
    using Op = records::TOperation_Evaluate;
    PaneWriter &w = aFrame.Writer;
    runKind<Op, EvaluateItems>(
        aFrame, kindRows(aFrame, records::otEvaluate, &D::Operations_Evaluate),
        [&](const ProjectSideRef &aSide, const Op &o) { return evaluateItems(aFrame, aSide, o); },
        [&](const ProjectSideRef &aSide, const EvaluateItems &e, const Op &) {
            w.put(aSide, e.Prefix, false);
            for (const QString &text : { e.Expression.Show, e.Result.Show, e.Condition.Show })
                w.put(aSide, text);
        },
        [&](const EvaluateItems &e, const Op &) {
            // The order of the entries differs from the order on the pane. This does no harm as
            // long as both sides use the same function.
            return QStringList { e.Result.Compare, e.Condition.Compare, e.Expression.Compare };
        },
        [&](const EvaluateItems &l, const EvaluateItems &r, const Op &, const Op &) {
            w.pairByText(l.Prefix, r.Prefix, false);
            w.pair(l.Expression, r.Expression);
            w.pair(l.Result, r.Result);
            w.pair(l.Condition, r.Condition);
        });
}

// ---- Block, End Block, Remark -------------------------------------------------------------

void CompareBlockLines(Frame &aFrame)
{
    using Op = records::TOperation_Block;
    // Small enough to live inside the function: the lambdas below are its only users.
    struct BlockItems
    {
        QString Prefix;
        Item Condition;
    };
    PaneWriter &w = aFrame.Writer;
    runKind<Op, BlockItems>(
        aFrame, kindRows(aFrame, records::otBlock, &D::Operations_Block),
        [&](const ProjectSideRef &aSide, const Op &o) {
            BlockItems b;
            // An unknown mode gives an empty prefix; the condition is still formatted and shown.
            b.Prefix = codeWord(
                o.Mode, { { u'I', "Block If" }, { u'E', "Block Else" }, { u'L', "Block While" } });
            b.Condition = FormatConditionItem(aFrame, ownerOf(aSide, o), o.Flow_CND);
            return b;
        },
        [&](const ProjectSideRef &aSide, const BlockItems &b, const Op &) {
            w.put(aSide, b.Prefix);
            w.put(aSide, b.Condition.Show);
        },
        [&](const BlockItems &b, const Op &) { return QStringList { b.Condition.Compare }; },
        [&](const BlockItems &l, const BlockItems &r, const Op &, const Op &) {
            // The kind of block is compared here by its caption. The key holds the condition
            // alone, so a change from "Block If" to "Block While" becomes visible through this
            // pair.
            w.pairByText(l.Prefix, r.Prefix);
            w.pair(l.Condition, r.Condition);
        });
}

// Works from the kinds of the lines without fetching rows, as there is nothing in an End Block to
// show beyond its fixed caption. This is why it does not go through runKind.
void CompareEndBlockLines(Frame &aFrame)
{
    const bool left = aFrame.kind(ProjectSide::Left) == records::otEndBlock;
    const bool right = aFrame.kind(ProjectSide::Right) == records::otEndBlock;
    if (!aFrame.display() || !(left || right))
        return;
    // End Block lines have no key: they are shown, never found equal.
    PaneWriter &w = aFrame.Writer;
    if (left && right) {
        w.clearBoth();
        // Both texts are the same constant, so the pair is passed as not different.
        w.pair(tr("Block End"), tr("Block End"), false, false);
        return;
    }
    // Exactly one of the two flags is set at this point, so testing the left one is enough to find
    // the side.
    w.put(left ? ProjectSide::Left : ProjectSide::Right, tr("Block End"), false);
}

void CompareRemarkLines(Frame &aFrame)
{
    // Remarks have no key: they are shown, never found equal (the item test compares remark
    // lines by their columns itself).
    const KindRows<records::TOperation_Remark> rows
        = kindRows(aFrame, records::otRemark, &D::Operations_Remark);
    // Leaves before writing when the frame only compares, which means that no decision is given
    // for remarks here.
    if (!rows.any() || !aFrame.display())
        return;
    PaneWriter &w = aFrame.Writer;
    if (rows.paired() && rows.Left != nullptr && rows.Right != nullptr) {
        w.clearBoth();
        // The texts are compared exactly, so a difference in case or blanks is marked.
        w.pair(rows.Left->Remark, rows.Right->Remark, rows.Left->Remark != rows.Right->Remark,
               false);
        return;
    }
    // Also covers two remark lines of which one has no row: the remark that was found is listed on
    // its own side.
    for (const ProjectSide side : kBothSides) {
        if (rows.at(side) != nullptr)
            w.put(side, rows.at(side)->Remark, false);
    }
}

// ---- Verify ------------------------------------------------------------------------------

namespace {

struct VerifyItems
{
    // The whole first part of the line as shown: mode word, expression number and text. ModeWord,
    // HeadText and HeadExpression keep its parts separately, because the mark in the paired
    // display is worked out from them and not from this text.
    QString Head;
    QString ModeWord;
    QString HeadText;
    QString HeadExpression; // the expression compare value
    QString DisplayIn;
    Item Condition;
    QString Buttons;
    QString Title;
    // Empty when the title does not come from an expression.
    QString TitleExpression;
    QString DefaultButton;
    QString DefaultButtonExpression;
    QString Image;
    QString AppendToErrorLog;
    QString ReturnValue;
    // Stays 0 when the source has no unique ISNs. Both sides then carry the same value in the key,
    // and the return variable is compared by its text alone.
    qint64 ReturnIDs = 0;
};

// Builds the items of one verify row. The message is either a fixed text or an expression, and the
// title and default button can refer to expressions too, so several items exist once as text and
// once as an expression number.
VerifyItems verifyItems(const Frame &aFrame, const ProjectSideRef &aSide,
                        const records::TOperation_Verify &o)
{
    const Owner owner = ownerOf(aSide, o);
    const ::model::SideRef side = aSide.Rows;
    const int p = o.Program_ID;
    const int t = o.Task_ID;
    const bool unique = aFrame.Switches.CurrentSourceHasUniqueISN;
    VerifyItems v;
    v.ModeWord = foundation::TranslateUIText(::text::DecodeVerifyMode(QString(o.Mode), true));
    // A message given as fixed text is shown with the number 0, which keeps the layout of the head
    // the same for both forms.
    QString number = QStringLiteral("0");
    v.HeadText = o.Text;
    // The expression takes the place of the fixed text. Its id is resolved first; then the
    // variable letters in its text are replaced, and the literals are translated last, on the
    // result of that step.
    if (o.Expression != 0) {
        const int id
            = unique ? ::text::GetExpressionIDByFlowISN(side, p, t, o.Expression) : o.Expression;
        number = num(id);
        // The literals are translated without the program's own names.
        v.HeadText = compare_app::text::TranslateExpressionLiterals(
            aSide.lookupSlot(),
            ::text::ReplaceVariableLettersInExpression(
                side, p, t, compare_app::text::GetExpressionText(aSide.lookupSlot(), p, t, id)),
            0, 0);
    }
    v.Head = tr("Verify:") + QLatin1Char(' ') + v.ModeWord + QLatin1Char(' ') + number
        + QLatin1Char(' ') + v.HeadText;
    // By ISN the stored reference is compared; otherwise the text stands in for it. The display
    // adds HeadText to its test as well, so a changed text is marked in both cases.
    v.HeadExpression = aFrame.Switches.CompareByISN ? num(o.Expression) : v.HeadText;
    // Any code other than B is shown as the status line.
    v.DisplayIn = o.Display == QLatin1Char('B') ? tr("Display in: Box") : tr("Display in: Status");
    v.Condition = FormatConditionItem(aFrame, owner, o.Flow_CND);
    v.Buttons = tr("Buttons:") + QLatin1Char(' ')
        + ::text::DecodeMessageBoxProperty(QStringLiteral("BUTTONS"), QString(o.Buttons));
    v.Title = tr("Title:") + QLatin1Char(' ') + o.TitleTxt;
    // With unique ISNs a title expression replaces the fixed title by the expression's number.
    // Without them the fixed title stays, and the expression appears in TitleExpression alone.
    if (o.TitleExpr > 0 && unique)
        v.Title = tr("Title:") + QLatin1Char(' ')
            + num(::text::GetExpressionIDByFlowISN(side, p, t, o.TitleExpr));
    if (o.TitleExpr > 0)
        v.TitleExpression = tr("Title expr:") + QLatin1Char(' ')
            + num(::text::GetExpressionIDByFlowISN(side, p, t, o.TitleExpr));
    v.DefaultButton = tr("Default Button:") + QLatin1Char(' ') + o.DefaultButton;
    v.DefaultButtonExpression = tr("Default Button Exp:") + QLatin1Char(' ')
        + num(::text::GetExpressionIDByFlowISN(side, p, t, o.DefaultButtonExp));
    v.Image = tr("Image:") + QLatin1Char(' ')
        + ::text::DecodeMessageBoxProperty(QStringLiteral("IMAGE"), QString(o.Image));
    v.AppendToErrorLog
        = tr("Append to error log:") + QLatin1Char(' ') + QString(o.AppendToErrorLog);
    if (!o.ReturnValue.isEmpty())
        v.ReturnValue = tr("Return Value:") + QLatin1Char(' ') + o.ReturnValue;
    if (unique)
        v.ReturnIDs = qint64(o.v10_ReturnVariableID) + o.v10_ReturnParentID;
    return v;
}

} // namespace

void CompareVerifyLines(Frame &aFrame)
{
    using Op = records::TOperation_Verify;
    PaneWriter &w = aFrame.Writer;
    runKind<Op, VerifyItems>(
        aFrame, kindRows(aFrame, records::otVerify, &D::Operations_Verify),
        [&](const ProjectSideRef &aSide, const Op &o) { return verifyItems(aFrame, aSide, o); },
        [&](const ProjectSideRef &aSide, const VerifyItems &v, const Op &o) {
            w.put(aSide, v.Head);
            w.put(aSide, v.DisplayIn);
            w.put(aSide, v.Title);
            w.put(aSide, v.TitleExpression);
            w.put(aSide, v.Image);
            w.put(aSide, v.Buttons);
            w.put(aSide, v.DefaultButton);
            // The item is empty without a return variable, so it is left out of the listing and no
            // bare line is written for it.
            if (!o.ReturnValue.isEmpty())
                w.put(aSide, v.ReturnValue);
            w.put(aSide, v.AppendToErrorLog);
            w.put(aSide, v.Condition.Show);
        },
        [&](const VerifyItems &v, const Op &o) {
            // The mode word and the title are not part of the key.
            return QStringList {
                v.DisplayIn,        v.HeadText,      v.Condition.Compare,       v.Buttons,
                num(o.TitleExpr),   v.DefaultButton, v.DefaultButtonExpression, v.Image,
                v.AppendToErrorLog, o.ReturnValue,   num(v.ReturnIDs)
            };
        },
        [&](const VerifyItems &l, const VerifyItems &r, const Op &lo, const Op &ro) {
            const QString prefix = tr("Verify:");
            // Leaves the shown expression number out of the test. An expression that moved from
            // number 3 to number 4 with the same text, mode and reference is shown differently but
            // not marked.
            w.pair(l.Head, r.Head,
                   prefix + l.HeadExpression + l.HeadText + l.ModeWord
                       != prefix + r.HeadExpression + r.HeadText + r.ModeWord);
            w.pairByText(l.DisplayIn, r.DisplayIn);
            w.pair(l.Condition, r.Condition);
            // Unchanged properties are left out of the paired display, although the one-sided
            // listing shows them all. The pairs above are written in any case, so an unchanged
            // line still shows its main parts.
            const auto whenDiffer = [&](const QString &aLeft, const QString &aRight) {
                if (aLeft != aRight)
                    w.pair(aLeft, aRight, true);
            };
            whenDiffer(l.Buttons, r.Buttons);
            whenDiffer(l.Title, r.Title);
            if (lo.TitleExpr != ro.TitleExpr)
                w.pair(l.TitleExpression, r.TitleExpression,
                       l.TitleExpression != r.TitleExpression);
            whenDiffer(l.DefaultButton, r.DefaultButton);
            whenDiffer(l.DefaultButtonExpression, r.DefaultButtonExpression);
            whenDiffer(l.Image, r.Image);
            whenDiffer(l.AppendToErrorLog, r.AppendToErrorLog);
            // Reads the ids from the rows rather than ReturnIDs, which stays 0 for some sources.
            // The caption is put together again here because ReturnValue is empty for a side
            // without a variable, and that side should still show its caption.
            if (qint64(lo.v10_ReturnVariableID) + lo.v10_ReturnParentID
                != qint64(ro.v10_ReturnVariableID) + ro.v10_ReturnParentID)
                w.pair(tr("Return Value:") + QLatin1Char(' ') + lo.ReturnValue,
                       tr("Return Value:") + QLatin1Char(' ') + ro.ReturnValue, true);
        });
}

// ---- Input Form and Output Form -------------------------------------------------------------

namespace {

struct FormItems
{
    // Form and I/O file exist in two versions, since the one-sided and the paired display get
    // their numbers from different lookups. Delimiter and Character belong to the input form, Page
    // to the output form; the fields of the other operation stay empty.
    QString Prefix;
    QString FormAlone;
    QString FormPaired;
    QString IOAlone;
    QString IOPaired;
    Item Condition;
    QString Delimiter;
    QString Character;
    QString Page;
};

// Fills what the two form operations have in common. The fields that exist in just one of the row
// types are added by compareForms, which knows the type.
template<class Op>
FormItems formItems(const Frame &aFrame, const ProjectSideRef &aSide, const Op &o, bool aInput)
{
    const ::model::SideRef side = aSide.Rows;
    const int p = o.Program_ID;
    const bool unique = aFrame.Switches.CurrentSourceHasUniqueISN;
    FormItems f;
    f.Prefix = aInput ? tr("Form Input:") : tr("Form Output:");
    const int n = unique ? compare_app::text::GetGlobalFormNumber(aSide.lookupSlot(), p,
                                                                  o.Form_Definition_Task, o.v10_ID)
                         : o.Form;
    // The number counts across the program's forms: if the forms of the defining task start after
    // 4 others, form 2 is shown as 6. The name is looked up with the number within the task,
    // without the start added.
    f.FormAlone = num(compare_app::text::GetTaskFormCountStart(aSide.lookupSlot(), p,
                                                               o.Form_Definition_Task)
                      + n)
        + QLatin1Char(' ')
        + compare_app::text::GetFormName(aSide.lookupSlot(), p, o.Form_Definition_Task, n);
    const compare_app::text::ItemNumbers form = compare_app::text::GetFormNumbers(
        aSide.lookupSlot(), p, o.Task_ID, o.Form_Definition_Task, o.v10_ID);
    f.FormPaired = num(form.Global) + QLatin1Char(' ') + form.Name;
    const int ioTask = o.IO_File_Definition_Task;
    int io = ::text::GetTaskIOFileCountStart(side, p, ioTask) + o.IO_File;
    if (unique)
        io = ::text::GetIOFileIDByFlowISN(side, p, ioTask, io);
    f.IOAlone = tr("I/O:") + QLatin1Char(' ') + num(io);
    f.IOPaired = tr("I/O:") + QLatin1Char(' ')
        + num(compare_app::text::GetIOFileNumbers(aSide.lookupSlot(), p, o.Task_ID, ioTask,
                                                  o.IO_File)
                  .Global);
    f.Condition = FormatConditionItem(aFrame, Owner { aSide, p, ioTask }, o.Flow_CND);
    return f;
}

// An unknown letter gives an empty item without a caption, because captionedWord drops the caption
// when there is no word.
QString delimiterItem(QChar aCode)
{
    return captionedWord(
        "Delimiter:",
        codeWord(aCode, { { u'C', "Column" }, { u'S', "Single" }, { u'D', "Double" } }));
}

QString pageItem(QChar aCode)
{
    return captionedWord("Page:",
                         codeWord(aCode, { { u'S', "Skip" }, { u'A', "Auto" }, { u'T', "Top" } }));
}

// Shared block of both form operations. aInput has to agree with the row type: the type decides
// which fields are filled, and the flag decides which of them enter the key and the panes.
template<class Op>
void compareForms(Frame &aFrame, TOperationType aKind, std::vector<Op> D::*aArray, bool aInput)
{
    PaneWriter &w = aFrame.Writer;
    runKind<Op, FormItems>(
        aFrame, kindRows(aFrame, aKind, aArray),
        [&](const ProjectSideRef &aSide, const Op &o) {
            FormItems f = formItems(aFrame, aSide, o, aInput);
            // Resolved while compiling, because the code for one row type uses members that the
            // other may not have. An ordinary condition would have to compile both branches for
            // both types.
            if constexpr (std::is_same_v<Op, records::TOperation_Input_Form>) {
                f.Delimiter = delimiterItem(o.Delimiter);
                // The character is stored as the text of its code: "65" gives "A". Text that is
                // not a number, including empty text, counts as 32, a blank. A code outside 0 to
                // 65535, such as "70000", does not fit into one QChar and gives an empty string.
                bool ok = false;
                int code = o.Character.trimmed().toInt(&ok);
                if (!ok)
                    code = 32;
                f.Character = code >= 0 && code <= 0xFFFF ? QString(QChar(code)) : QString();
            } else {
                f.Page = pageItem(o.Page);
            }
            return f;
        },
        [&](const ProjectSideRef &aSide, const FormItems &f, const Op &) {
            w.put(aSide, f.Prefix, false);
            w.put(aSide, f.FormAlone);
            w.put(aSide, f.IOAlone);
            w.put(aSide, f.Condition.Show);
            if (aInput) {
                w.put(aSide, f.Delimiter);
                w.put(aSide, f.Character);
            } else {
                w.put(aSide, f.Page);
            }
        },
        [&](const FormItems &f, const Op &o) {
            // The form and the I/O file enter by their stored ids, so the numbers shown for them
            // may shift without making the lines unequal.
            QStringList key { num(o.v10_ID), num(o.IO_File), f.Condition.Compare };
            if (aInput)
                key << f.Delimiter << f.Character;
            else
                key << f.Page;
            return key;
        },
        [&](const FormItems &l, const FormItems &r, const Op &lo, const Op &ro) {
            w.pairByText(l.Prefix, r.Prefix, false);
            // The mark for the form and for the I/O file uses the same ids as the key, which keeps
            // the display in step with the decision.
            w.pair(l.FormPaired, r.FormPaired, lo.v10_ID != ro.v10_ID);
            w.pair(l.IOPaired, r.IOPaired, lo.IO_File != ro.IO_File);
            w.pair(l.Condition, r.Condition);
            if (aInput) {
                w.pairByText(l.Delimiter, r.Delimiter);
                w.pairByText(l.Character, r.Character);
            } else {
                w.pairByText(l.Page, r.Page);
            }
        });
}

} // namespace

// The member pointer passed here fixes the row type of the template, and the last argument must
// match it. Any kind other than the input form is treated as the output form.
void CompareFormLines(Frame &aFrame, TOperationType aKind)
{
    if (aKind == records::otInputForm)
        compareForms(aFrame, aKind, &D::Operations_Input_Form, true);
    else
        compareForms(aFrame, aKind, &D::Operations_Output_Form, false);
}

// ---- Declare ---------------------------------------------------------------------------------

namespace {

struct DeclareItems
{
    QString Prefix;
    Item Table;
    // This field and those after it come from the table's declaration row. They all stay empty
    // when that row is missing or belongs to another task.
    QString Access;
    Item DataSourceName;
    QString Share;
    QString Open;
    QString Cache;
    QString Identify;
};

// Builds the items of one declare row from two sources: the table's number and name from the row
// itself, and the access properties from the declaration row it points to.
DeclareItems declareItems(const ProjectSideRef &aSide, const records::TOperation_Declare &o)
{
    const ::model::SideRef side = aSide.Rows;
    DeclareItems d;
    d.Prefix = tr("Declare");
    QString number;
    QString name;
    // A table in a component has to be named through that component. The id goes into the last
    // argument, with 0 in the place where calls pass the object's id.
    if (o.Magic_Component_ID > 0) {
        number = num(compare_app::text::GetComponentItemNumber(
            aSide.lookupSlot(), o.Magic_Component_ID, QStringLiteral("T"), o.Table_ID));
        name = compare_app::text::GetComponentItemName(aSide.lookupSlot(), o.Magic_Component_ID,
                                                       QStringLiteral("T"), 0, false, false,
                                                       o.Table_ID);
    } else {
        number = num(o.Table_ID);
        name = ::text::GetTableName(side, o.Table_ID);
    }
    // Compared by the id and the name together, so a table whose id is unchanged but whose name
    // differs is marked in the display. The key of the line takes the id alone.
    d.Table = Item { number + QLatin1Char(' ') + name, num(o.Table_v10ID) + name };
    const records::TDBTable *table
        = rowOf(aSide, &D::DBTables, o.Index_To_DBTables_Table_Declaration);
    // A row of another task says nothing of this line: data not read through the program
    // reader (a snapshot, an older store) may still point a line that names no data source of
    // its task at the first row.
    if (table != nullptr && (table->Program_ID != o.Program_ID || table->Task_ID != o.Task_ID))
        table = nullptr;
    // Without a usable declaration row the texts stay empty, captions included. They then add
    // empty entries to the key, which equal those of another line without such a row.
    if (table != nullptr) {
        const auto decoded = [](const char *aName, const QString &aCode) {
            return ::text::DecodeDataSourceOpenProperty(QString::fromLatin1(aName), aCode);
        };
        const QString sep = QStringLiteral(": ");
        d.Access = tr("Access") + sep + decoded("ACCESS", table->Access);
        // Shows the resolved expression number but compares the stored reference, so renumbered
        // expressions do not count as a difference.
        d.DataSourceName = Item { tr("Data source name") + sep
                                      + num(::text::GetExpressionIDByFlowISN(
                                          side, o.Program_ID, o.Task_ID, table->Expression)),
                                  num(table->Expression) };
        d.Share = tr("Share") + sep + decoded("SHARE", table->Share);
        d.Open = tr("Open") + sep + decoded("OPEN", table->Open);
        d.Cache = tr("Cache") + sep + decoded("CACHE", table->Cache);
        // This property is stored as a number, so it is turned into text to fit the decoder that
        // the other properties share.
        d.Identify = tr("Identify modified row") + sep
            + decoded("IDENTIFY", num(table->IdentifyRowModifications));
    }
    return d;
}

} // namespace

void CompareDeclareLines(Frame &aFrame)
{
    using Op = records::TOperation_Declare;
    PaneWriter &w = aFrame.Writer;
    runKind<Op, DeclareItems>(
        aFrame, kindRows(aFrame, records::otDeclare, &D::Operations_Declare),
        [&](const ProjectSideRef &aSide, const Op &o) { return declareItems(aSide, o); },
        [&](const ProjectSideRef &aSide, const DeclareItems &d, const Op &) {
            for (const QString &text : { d.Prefix, d.Table.Show, d.Access, d.DataSourceName.Show,
                                         d.Share, d.Open, d.Cache, d.Identify })
                w.put(aSide, text);
        },
        [&](const DeclareItems &d, const Op &o) {
            return QStringList { d.Access,   d.DataSourceName.Compare, d.Share, d.Open, d.Cache,
                                 d.Identify, num(o.Table_v10ID) };
        },
        [&](const DeclareItems &l, const DeclareItems &r, const Op &, const Op &) {
            w.pairByText(l.Prefix, r.Prefix);
            w.pair(l.Table, r.Table);
            w.pairByText(l.Access, r.Access);
            w.pair(l.DataSourceName, r.DataSourceName);
            w.pairByText(l.Share, r.Share);
            w.pairByText(l.Open, r.Open);
            w.pairByText(l.Cache, r.Cache);
            w.pairByText(l.Identify, r.Identify);
        });
}

// ---- Link ----------------------------------------------------------------------------------

namespace {

struct LinkItems
{
    QString Prefix;
    QString Table;
    // Identifies the table when the paired display decides on the mark; the shown number and name
    // do not take part in that decision.
    int TableKey = 0;
    QString Index;
    QString Direction;
    Item Condition;
    QString Success;
    QString Evaluate;
};

QString linkPrefix(QChar aMode)
{
    const QString word = codeWord(aMode,
                                  { { u'A', "Link Create:" },
                                    { u'R', "Link Query:" },
                                    { u'W', "Link Write:" },
                                    { u'J', "Link I.Join:" },
                                    { u'O', "Link L.O.Join:" } });
    return word.isEmpty() ? word : word + QLatin1Char(' ');
}

// Builds the items of one link row. The table's name can come from the side's own tables, from a
// component or from a name given in the link itself, with the later source overriding the earlier
// one.
LinkItems linkItems(const Frame &aFrame, const ProjectSideRef &aSide,
                    const records::TOperation_Link &o)
{
    const ::model::SideRef side = aSide.Rows;
    LinkItems k;
    k.Prefix = linkPrefix(o.Mode);
    QString number = num(o.Table_ID);
    QString name = ::text::GetTableName(side, o.Table_ID);
    const bool component = o.Magic_Component_ID > 0;
    if (component) {
        number = num(compare_app::text::GetComponentItemNumber(
            aSide.lookupSlot(), o.Magic_Component_ID, QStringLiteral("T"), o.Table_ID));
        // With component data loaded the name is found by the table's own id; otherwise it is
        // taken from the component's item list by the stored table number.
        name = aFrame.Switches.ComponentDataLoaded
            ? compare_app::text::GetComponentTableName(aSide.lookupSlot(), o.Magic_Component_ID,
                                                       o.Table_v10ID, true)
            : compare_app::text::GetComponentItemName(aSide.lookupSlot(), o.Magic_Component_ID,
                                                      QStringLiteral("T"), 0, false, false,
                                                      o.Table_ID);
    }
    // A name given in the link wins over the looked-up one, also for a component's table. A name
    // of blanks alone counts as not given.
    if (!o.Table_Changed_Name.trimmed().isEmpty())
        name = o.Table_Changed_Name.trimmed();
    k.Table = number + QLatin1Char(' ') + name;
    k.TableKey = aFrame.Switches.CurrentSourceHasUniqueISN ? ::text::GetTableV10ID(side, o.Table_ID)
                                                           : o.Table_ID;
    // A program file read without its project's data sources keeps the number its file writes
    // for the data source, which names none of the side's: that number tells the two apart.
    if (k.TableKey == 0 && !component)
        k.TableKey = o.Table_ID;
    // The key of a component's table is shown by its ISN as stored, while for the side's own
    // tables it is turned into the number of the index. The comparison uses the stored ISN in both
    // cases.
    k.Index = component ? tr("Index") + QStringLiteral(": ") + num(o.Key_ISN)
                        : tr("Index") + QLatin1Char(':')
            + num(::text::GetTableKeyIDByISN(side, o.Table_ID, o.Key_ISN));
    // Any code other than A is shown as reversed.
    k.Direction = tr("Direction:") + QLatin1Char(' ')
        + (o.Direction == QLatin1Char('A') ? tr("Default") : tr("Reversed"));
    k.Condition = FormatConditionItem(aFrame, ownerOf(aSide, o), o.Flow_CND);
    // Used in the paired display but not in the one-sided listing. Its variable enters the key by
    // id.
    k.Success = tr("Success indication") + QStringLiteral(": ") + o.Return_Value;
    k.Evaluate = tr("Evaluate Link") + QStringLiteral(": ") + QString(o.Evaluate_Condition);
    return k;
}

} // namespace

void CompareLinkLines(Frame &aFrame)
{
    using Op = records::TOperation_Link;
    PaneWriter &w = aFrame.Writer;
    runKind<Op, LinkItems>(
        aFrame, kindRows(aFrame, records::otLink, &D::Operations_Link),
        [&](const ProjectSideRef &aSide, const Op &o) { return linkItems(aFrame, aSide, o); },
        [&](const ProjectSideRef &aSide, const LinkItems &k, const Op &) {
            for (const QString &text :
                 { k.Prefix, k.Table, k.Index, k.Direction, k.Condition.Show, k.Evaluate })
                w.put(aSide, text);
        },
        [&](const LinkItems &k, const Op &o) {
            // The table is not part of the key.
            return QStringList { num(o.Key_ISN), k.Direction, k.Condition.Compare,
                                 num(o.v10_ReturnVariableID), k.Evaluate };
        },
        [&](const LinkItems &l, const LinkItems &r, const Op &lo, const Op &ro) {
            w.pairByText(l.Prefix, r.Prefix);
            // A name given on one side is enough to bring the names into the test.
            const bool renamed = !(lo.Table_Changed_Name + ro.Table_Changed_Name).isEmpty();
            // With the name in play, key 5 renamed to "CUST" against a plain key 5 compares
            // "5CUST" with "5" and is marked. Without a name on either side the table keys decide,
            // so a table with a new looked-up name but the same key is not marked.
            w.pair(l.Table, r.Table,
                   renamed ? num(l.TableKey) + lo.Table_Changed_Name
                           != num(r.TableKey) + ro.Table_Changed_Name
                           : l.TableKey != r.TableKey);
            w.pair(l.Index, r.Index, lo.Key_ISN != ro.Key_ISN);
            w.pairByText(l.Direction, r.Direction);
            w.pair(l.Condition, r.Condition);
            // Marked by the id of the return variable, in line with the key; a changed text alone
            // is shown without a mark.
            w.pair(l.Success, r.Success, lo.v10_ReturnVariableID != ro.v10_ReturnVariableID);
            w.pairByText(l.Evaluate, r.Evaluate);
        });
}

} // namespace compare_app::compare::logic_lines
