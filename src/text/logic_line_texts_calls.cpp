// Line texts of calls, invokes, raised events and form input and output, and the header of a
// logic unit.

#include "foundation/event_names.h"
#include "foundation/translation.h"
#include "model/store.h"
#include "text/expression_text.h"
#include "text/form_texts.h"
#include "text/logic_line_texts.h"
#include "text/logic_line_texts_support.h"
#include "text/object_names.h"
#include "text/property_texts.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"
#include "text/value_texts.h"

namespace text {

using namespace model;
using foundation::TranslatePhrase;

namespace {

// Yields nothing for zero or a negative count, so a line without arguments leaves its slot empty.
// A count of 3 gives "[3 Arguments]", with the word translated and the number not.
QString argumentsText(int n)
{
    if (n <= 0)
        return {};
    return QLatin1Char('[') + QString::number(n) + QLatin1Char(' ')
        + TranslatePhrase(QStringLiteral("Arguments")) + QLatin1Char(']');
}

// Service "." program, when the two joined are not blank.
QString remoteTarget(const QString &service, const QString &program)
{
    // The blank test below runs on the two names without the dot, because the dot alone would make
    // the joined text non-blank. "Srv" and "Prog" give "Srv.Prog", and "Srv" with no program still
    // gives "Srv.".
    const QString joined = service + QLatin1Char('.') + program;
    return (service + program).trimmed().isEmpty() ? QString() : joined;
}

// The number and the expression's text of an expression an operation names.
QString numberAndExpression(model::SideRef aSide, int prog, int task, int reference)
{
    // The number shown is the reference exactly as the operation stores it. The text is looked up
    // with that same reference, and its variable letters are then replaced for the given program
    // and task.
    return QString::number(reference) + QLatin1Char(' ')
        + ReplaceVariableLettersInExpression(
               aSide, prog, task, referencedExpressionText(aSide, prog, task, reference));
}

} // namespace

// Fills slot 1 with the call's kind, 2 with its target, 3 with a name or expression, 4 with
// arguments, 5 with the result variable, and 8 and 9 with the condition. Later steps overwrite
// slots 2 and 3 on purpose, so the order of the blocks matters.
void FormatCallLine(model::SideRef aSide, int index, LogicLineTexts &out)
{
    // Clearing comes before the lookup, so a missing side or row leaves an empty line instead of
    // the texts of the row formatted before it.
    out.clear();
    const TComp_Data *side = sideOf(aSide);
    const TOperation_Call_Task *c = side ? rowAt(side->Operations_Call_Task, index) : nullptr;
    if (!c)
        return;
    const int prog = c->Program_ID, task = c->Task_ID;
    QString word;
    // A mode letter outside these cases leaves the word empty. Slot 1 then stays empty too, while
    // the target, arguments and condition are still written.
    switch (c->Mode.unicode()) {
    case 'B':
        word = QStringLiteral("Call By Name:");
        break;
    case 'C':
        word = QStringLiteral("Call COM:");
        break;
    // In this mode Call_Object refers to an expression, whose text goes to slot 3. Its number
    // reaches slot 2 through the general rule below.
    case 'E':
        word = QStringLiteral("Call Exp:");
        out.t(3)
            = TranslateRightLiterals(referencedExpressionText(aSide, prog, task, c->Call_Object));
        break;
    case 'P':
        word = QStringLiteral("Call Program:");
        out.t(3) = GetProgramNameByISN(aSide, c->Call_Object);
        break;
    case 'R':
        word = QStringLiteral("Call Remote:");
        break;
    case 'T':
        word = QStringLiteral("Call SubTask:");
        // Call_Object is here the subtask's number under the calling task, not a task ID, so it is
        // resolved through the parent before the name can be read. Zero or less names no subtask
        // and leaves slot 3 empty.
        if (c->Call_Object > 0)
            out.t(3) = GetTaskName(aSide, prog,
                                   GetTaskIDByParentAndNumber(aSide, prog, task, c->Call_Object));
        break;
    case 'U':
        word = QStringLiteral("Call UDP:");
        break;
    case 'W':
        word = QStringLiteral("Call Web.S:");
        break;
    default:
        break;
    }
    if (!word.isEmpty())
        out.t(1) = TranslatePhrase(word) + QLatin1Char(' ');
    // A positive Call_Object is shown as a number, so 7 gives "7". Otherwise the target is the
    // service and program, as for a remote call, or nothing when both are blank.
    out.t(2) = c->Call_Object <= 0 ? remoteTarget(c->Remote_Service, c->Remote_Program)
                                   : QString::number(c->Call_Object);
    // A call by name has two expressions, one for the cabinet and one for the program. Their texts
    // joined by a dot replace whatever the general rule has just put into slot 2.
    if (c->Mode == QLatin1Char('B'))
        out.t(2) = referencedExpressionText(aSide, prog, task, c->CabinetName_exp)
            + QLatin1Char('.') + referencedExpressionText(aSide, prog, task, c->ProgramName_exp);
    // For a program of a component the name comes from the component's items. This must run after
    // the switch, because it replaces the name that the mode's case looked up on this side.
    if (c->Magic_Component_ID > 0)
        out.t(3) = GetComponentItemName(aSide, c->Magic_Component_ID, ciProgram, 0, false, false,
                                        c->Call_Object);
    out.t(4)
        = argumentsText(CountCallTaskArguments(aSide, prog, task, c->Operation_ID, c->Break_ID));
    if (c->v10_ReturnVariableID > 0)
        out.t(5) = TranslatePhrase(QStringLiteral("Result")) + QStringLiteral(": ")
            + GetVariableName(aSide, prog, task, c->v10_ReturnVariableID, c->v10_ReturnParentID);
    // Slot 8 stays empty when the condition's yn is "Y", so an unconditional call shows no
    // condition at all. Slot 9 is filled only when the condition is an expression.
    const ConditionTexts cond = conditionTexts(aSide, prog, task, c->Flow_CND);
    if (cond.yn != QLatin1String("Y"))
        out.t(8) = conditionWord() + QLatin1Char(' ') + cond.yn;
    if (cond.isExpression)
        out.t(9) = cond.expression;
}

// Fills slot 1 with the invoke word, 2 with the type, 3 with the target, 4 with arguments or the
// wait flag, 5 and 6 with the returned value, and 7 and 8 with the condition. kind is written only
// when the type letter is found in the table, so with a missing row or another letter the caller
// keeps the value it passed in.
void FormatInvokeLine(model::SideRef aSide, int index, LogicLineTexts &out, TOpInvokeType &kind)
{
    out.clear();
    const TComp_Data *side = sideOf(aSide);
    const TOperation_Invoke *i = side ? rowAt(side->Operations_Invoke, index) : nullptr;
    if (!i)
        return;
    const int prog = i->Program_ID, task = i->Task_ID;
    out.t(1) = TranslatePhrase(QStringLiteral("Invoke")) + QLatin1Char(' ');
    const QChar type = i->OperationType;
    static const std::tuple<char, const char *, TOpInvokeType> types[] = {
        { '.', ".NET", itDotNet },  { 'C', "COM", itCOM }, { 'L', "Web S Lite", itWebSLite },
        { 'O', "OS Cmd", itOSCmd }, { 'U', "UDP", itUPD }, { 'W', "Web S", itWebS },
    };
    // The letters in the table are distinct, so at most one entry matches and the loop needs no
    // early exit.
    for (const auto &[code, word, invokeKind] : types) {
        if (type == QLatin1Char(code)) {
            out.t(2) = TranslatePhrase(QString::fromLatin1(word));
            kind = invokeKind;
        }
    }
    // This is the default target. The branches below replace it for the types that have something
    // more specific, while type 'W' keeps it.
    out.t(3) = remoteTarget(i->Remote_Service, i->Remote_Program);
    // A COM invoke shows its action, object variable and member: option 'G' with variable Doc and
    // property Title gives "Get Doc.Title". Any option other than 'M', 'G' or 'S' keeps the
    // default target.
    if (type == QLatin1Char('C')) {
        const QChar option = i->Option;
        const char *action = option == QLatin1Char('M') ? "Method"
            : option == QLatin1Char('G')                ? "Get"
            : option == QLatin1Char('S')                ? "Set"
                                                        : nullptr;
        if (action)
            out.t(3) = TranslatePhrase(QString::fromLatin1(action)) + QLatin1Char(' ')
                + GetVariableName(aSide, prog, task, i->v10_ObjectVariableID, i->v10_ObjectParentID)
                + QLatin1Char('.') + i->PropertyName;
    } else if (type == QLatin1Char('U')) {
        // Without an expression the default target stays in slot 3. With one, the slot holds its
        // number followed by its text.
        if (i->TaskID_Obj > 0)
            out.t(3) = numberAndExpression(aSide, prog, task, i->TaskID_Obj);
    } else if (type == QLatin1Char('O')) {
        if (i->Command_expr > 0)
            out.t(3) = numberAndExpression(aSide, prog, task, i->Command_expr);
    } else if (type == QLatin1Char('.')) {
        // The snippet replaces the default target unconditionally, even when its text is empty.
        out.t(3) = GetSnippetText(i->SnippetCode, false);
    } else if (type == QLatin1Char('L')) {
        // Only the service is shown for this type, so the dot and the program from the default
        // target are dropped.
        out.t(3) = i->Remote_Service;
    }
    out.t(4) = argumentsText(CountInvokeArguments(aSide, prog, task, i->Operation_ID, i->Break_ID));
    // An operating system command shows whether it waits, in the slot that holds the argument
    // count for the other types. The count written just above is therefore replaced.
    if (type == QLatin1Char('O'))
        out.t(4) = TranslatePhrase(QStringLiteral("Wait:")) + QLatin1Char(' ')
            + YesOrNo(QString(i->Wait));
    // Only the COM and OS command types fill slots 5 and 6, each from its own pair of variable and
    // parent IDs. Without a positive variable ID both slots stay empty.
    if (type == QLatin1Char('C') && i->v10_ReturnValueVariableID > 0) {
        out.t(5) = TranslatePhrase(QStringLiteral("Return:"));
        out.t(6) = GetVariableName(aSide, prog, task, i->v10_ReturnValueVariableID,
                                   i->v10_ReturnValueParentID);
    } else if (type == QLatin1Char('O') && i->v10_ResultVariableID > 0) {
        out.t(5) = TranslatePhrase(QStringLiteral("Result:"));
        out.t(6)
            = GetVariableName(aSide, prog, task, i->v10_ResultVariableID, i->v10_ResultParentID);
    }
    // Unlike a call line, slot 7 is filled for an unconditional invoke too: it then holds the
    // yes/no word alone. For other conditions the condition word goes before it.
    const ConditionTexts cond = conditionTexts(aSide, prog, task, i->Flow_CND);
    out.t(7) = cond.yesNo;
    if (cond.yn != QLatin1String("Y"))
        out.t(7) = conditionWord() + QLatin1Char(' ') + cond.yesNo;
    if (cond.isExpression)
        out.t(8) = cond.expression;
}

namespace {

// The condition of a form line: "Yes" alone, else Cnd before it; an expression's text after.
void formCondition(model::SideRef aSide, int prog, int task, int flowCondition, LogicLineTexts &out)
{
    const ConditionTexts cond = conditionTexts(aSide, prog, task, flowCondition);
    out.t(8) = cond.yesNo;
    // Slot 7 is built from the yes/no word in slot 8, so this must happen before an expression's
    // text replaces that word.
    if (cond.yn != QLatin1String("Y"))
        out.t(7) = conditionWord() + QLatin1Char(' ') + out.t(8);
    if (cond.isExpression)
        out.t(8) = cond.expression;
}

// The number is the file's own number added to the start value of the task that defines it, which
// need not be the task of the operation. A start of 2 and file 1 give "I/O: 3".
QString ioDeviceText(model::SideRef aSide, int prog, int definitionTask, int ioFile)
{
    return TranslatePhrase(QStringLiteral("I/O:")) + QLatin1Char(' ')
        + QString::number(GetTaskIOFileCountStart(aSide, prog, definitionTask) + ioFile);
}

} // namespace

// Writes the heading, form number, form name, device and page mode to slots 1 to 5, and leaves
// slots 7 and 8 to formCondition. The form and the device each carry their own definition task,
// and the lookups use those instead of the operation's task.
void FormatOutputFormLine(model::SideRef aSide, int index, LogicLineTexts &out)
{
    out.clear();
    const TComp_Data *side = sideOf(aSide);
    const TOperation_Output_Form *o = side ? rowAt(side->Operations_Output_Form, index) : nullptr;
    if (!o)
        return;
    const int prog = o->Program_ID, task = o->Task_ID;
    out.t(1) = TranslatePhrase(QStringLiteral("Output Form:"));
    out.t(2) = QString::number(o->v10_ID);
    out.t(3) = GetFormName(aSide, prog, o->Form_Definition_Task, o->Form);
    out.t(4) = ioDeviceText(aSide, prog, o->IO_File_Definition_Task, o->IO_File);
    const QChar page = o->Page;
    // A page letter other than 'S', 'A' or 'T' leaves slot 5 empty.
    if (page == QLatin1Char('S'))
        out.t(5) = TranslatePhrase(QStringLiteral("Pag: Skip"));
    else if (page == QLatin1Char('A'))
        out.t(5) = TranslatePhrase(QStringLiteral("Pag: Auto"));
    else if (page == QLatin1Char('T'))
        out.t(5) = TranslatePhrase(QStringLiteral("Pag: Top"));
    formCondition(aSide, prog, task, o->Flow_CND, out);
}

// Uses the same slots as an output form line, so both kinds can be shown in the same columns. The
// form number is worked out differently, as explained below.
void FormatInputFormLine(model::SideRef aSide, int index, LogicLineTexts &out)
{
    out.clear();
    const TComp_Data *side = sideOf(aSide);
    const TOperation_Input_Form *f = side ? rowAt(side->Operations_Input_Form, index) : nullptr;
    if (!f)
        return;
    const int prog = f->Program_ID, task = f->Task_ID;
    out.t(1) = TranslatePhrase(QStringLiteral("Input Form:"));
    // The form's number is counted on from the start value of its definition task: a start of 4
    // and form 2 give "6". An output form line shows a stored ID here instead.
    out.t(2)
        = QString::number(GetTaskFormCountStart(aSide, prog, f->Form_Definition_Task) + f->Form);
    out.t(3) = GetFormName(aSide, prog, f->Form_Definition_Task, f->Form);
    out.t(4) = ioDeviceText(aSide, prog, f->IO_File_Definition_Task, f->IO_File);
    const QChar delimiter = f->Delimiter;
    if (delimiter == QLatin1Char('C'))
        out.t(5) = TranslatePhrase(QStringLiteral("Dlm: Skip"));
    else if (delimiter == QLatin1Char('S'))
        out.t(5) = TranslatePhrase(QStringLiteral("Dlm: Auto"));
    else if (delimiter == QLatin1Char('D'))
        out.t(5) = TranslatePhrase(QStringLiteral("Dlm: Top"));
    formCondition(aSide, prog, task, f->Flow_CND, out);
}

// Slot 2 holds the event's name, 3 the arguments, 4 the wait flag, and 7 and 8 the condition.
// Where the name comes from depends on the event type, and an unknown type leaves slot 2 empty.
void FormatRaiseEventLine(model::SideRef aSide, int index, LogicLineTexts &out)
{
    out.clear();
    const TComp_Data *side = sideOf(aSide);
    const TOperation_Raise_Event *r = side ? rowAt(side->Operations_Raise_Event, index) : nullptr;
    if (!r)
        return;
    const int prog = r->Program_ID, task = r->Task_ID;
    out.t(1) = TranslatePhrase(QStringLiteral("Raise Event:")) + QLatin1Char(' ');
    switch (r->Event_Type.unicode()) {
    case 'I':
        out.t(2) = foundation::TranslateUIText(foundation::GetInternalEventName(r->Event_Action));
        break;
    case 'S':
        out.t(2) = foundation::GetSystemEventName(r->Key_Action);
        break;
    case 'P':
        // Event_Expression is a flow ISN, while GetExpressionText expects an expression ID, so the
        // value is converted first.
        out.t(2) = GetExpressionText(
            aSide, prog, task, GetExpressionIDByFlowISN(aSide, prog, task, r->Event_Expression));
        break;
    case 'U':
        // Only events defined on this side are looked up by name. An event of a component leaves
        // slot 2 empty.
        if (r->Magic_Component_ID < 1) {
            // A definition task equal to kMainProgramTaskRef is a marker, not a task to search in
            // this program. The lookup then moves to the main program with task 0.
            out.t(2) = r->User_Event_Definition_Task == kMainProgramTaskRef
                ? GetEventNameByV10ID(aSide, MainProgramOf(aSide), 0, r->User_Event)
                : GetEventNameByV10ID(aSide, prog, r->User_Event_Definition_Task, r->User_Event);
        }
        break;
    default:
        break;
    }
    QString wait;
    // The two known values are written as whole phrases because the translation below is asked for
    // the complete text, label included. Another value is appended to the label as it is stored.
    if (r->Wait == QLatin1String("Y"))
        wait = QStringLiteral("Wait: Yes");
    else if (r->Wait == QLatin1String("N"))
        wait = QStringLiteral("Wait: No");
    else
        wait = QStringLiteral("Wait: ") + r->Wait;
    out.t(3)
        = argumentsText(CountRaiseEventArguments(aSide, prog, task, r->Operation_ID, r->Break_ID));
    out.t(4) = TranslatePhrase(wait);
    const ConditionTexts cond = conditionTexts(aSide, prog, task, r->Flow_CND);
    out.t(7) = cond.yesNo;
    // There are three outcomes: "N" gives the condition word with a fixed "No", an expression
    // gives the word with yn and its text in slot 8, and anything else keeps the plain yes/no word
    // set above.
    if (cond.yn == QLatin1String("N"))
        out.t(7) = conditionWord() + QStringLiteral(" No");
    else if (cond.isExpression) {
        out.t(7) = conditionWord() + QLatin1Char(' ') + cond.yn;
        out.t(8) = cond.expression;
    }
}

// Builds the header from two independent letters, the level and the type, then adds subject,
// scope, enabled state and error strategy. Kind stays in English until the last step because
// several steps in between compare it with English words.
void FormatHandlerLine(model::SideRef aSide, int index, HandlerLineTexts &out)
{
    out = {};
    const TComp_Data *side = sideOf(aSide);
    const TBreak_Level *b = side ? rowAt(side->Break_Levels, index) : nullptr;
    if (!b)
        return;
    const int prog = b->Program_ID, task = b->Task_ID;
    const QChar level = b->Level;
    switch (level.unicode()) {
    case 'C':
        out.Kind = QStringLiteral("Control");
        break;
    case 'H':
        out.Kind = QStringLiteral("Event");
        break;
    case 'R':
        out.Kind = QStringLiteral("Record");
        break;
    case 'T':
        out.Kind = QStringLiteral("Task");
        break;
    case 'G':
        out.Kind = QStringLiteral("Group");
        break;
    case 'V':
        out.Kind = QStringLiteral("Variable");
        break;
    case 'F':
        out.Kind = QStringLiteral("Function");
        break;
    // This level has no kind word. Its text becomes the subject directly, and since Kind stays
    // empty the steps that depend on it are passed over.
    case 'K':
        out.Subject = b->TXT;
        break;
    case 'M':
        out.Kind = QStringLiteral("RM Compatible");
        break;
    default:
        break;
    }
    switch (b->Typ.unicode()) {
    case 'C':
        out.Detail = TranslatePhrase(QStringLiteral("Change"));
        break;
    case 'M':
        out.Detail = TranslatePhrase(QStringLiteral("Main"));
        break;
    case 'P':
        out.Detail = TranslatePhrase(QStringLiteral("Prefix"));
        break;
    case 'S':
        out.Detail = TranslatePhrase(QStringLiteral("Suffix"));
        break;
    case 'V':
        out.Detail = TranslatePhrase(QStringLiteral("Verification"));
        break;
    case 'U':
        // The detail of this type is the text of the event itself, found through the ID of the
        // break level.
        out.Detail = handlerEventText(aSide, prog, task, b->Break_Level_ID);
        break;
    default:
        break;
    }
    // The subject depends on the kind. A control shows "of:" even with an empty text, an event
    // shows "on:" only when it has one, and a variable shows its reference, two spaces and its
    // name only for a change handler.
    if (out.Kind == QLatin1String("Control"))
        out.Subject = TranslatePhrase(QStringLiteral("of:")) + QLatin1Char(' ') + b->TXT;
    else if (out.Kind == QLatin1String("Event") && !b->TXT.isEmpty())
        out.Subject = TranslatePhrase(QStringLiteral("on:")) + QLatin1Char(' ') + b->TXT;
    else if (out.Kind == QLatin1String("Variable") && b->Typ == QLatin1Char('C'))
        out.Subject = b->reference + QStringLiteral("  ")
            + GetVariableName(aSide, prog, task, b->FieldID, GetTaskV10ID(aSide, prog, task));
    // A function's own text takes the place of any detail taken from the type letter, so this has
    // to follow the switch above.
    if (out.Kind == QLatin1String("Function"))
        out.Detail = b->TXT;

    // Scope is shown for event and function handlers only. Another scope letter leaves it empty.
    if (out.Kind == QLatin1String("Event") || out.Kind == QLatin1String("Function")) {
        const QChar scope = b->Scope;
        const char *word = scope == QLatin1Char('S') ? "SubTree"
            : scope == QLatin1Char('T')              ? "Task"
            : scope == QLatin1Char('G')              ? "Global"
                                                     : nullptr;
        if (word)
            out.Scope = TranslatePhrase(QStringLiteral("Scope")) + QStringLiteral(": ")
                + TranslatePhrase(QString::fromLatin1(word));
    }
    if (b->Prop == QLatin1String(kNoLetterCodeText))
        out.Prop = TranslatePhrase(QStringLiteral("No"));
    else if (b->Prop == QLatin1String(kYesLetterCodeText))
        out.Prop = TranslatePhrase(QStringLiteral("Yes"));

    // Enabled has two uses. For a function it carries the return expression, for example "Returns:
    // 4" followed by the expression's text, and the handler's enabled state is not shown.
    if (level == QLatin1Char('F'))
        out.Enabled
            = TranslatePhrase(QStringLiteral("Returns")) + QStringLiteral(": ")
            + QString::number(b->ReturnValueExpression) + QLatin1Char(' ')
            + TranslateExpressionLiterals(
                  aSide, referencedExpressionText(aSide, prog, task, b->ReturnValueExpression),
                  prog, task);
    else if (b->Enabled == kNoLetterCode)
        out.Enabled = TranslatePhrase(QStringLiteral("No"));
    else if (b->Enabled != kYesLetterCode)
        out.Enabled = TranslatePhrase(QString::number(std::abs(qint64(b->Enabled))));

    QString eventType, eventText;
    int eventID = 0, eventParent = 0;
    // The call fills all four variables by reference, but only the event type is used here, to
    // decide whether an error strategy applies.
    GetHandlerEventInfo(aSide, prog, task, eventType, eventID, eventParent, eventText,
                        b->Break_Level_ID);
    if (eventType == QLatin1String("R")) {
        static const std::pair<char, const char *> directions[] = {
            { 'A', "Abort task" }, { 'B', "Rollback and Restart" }, { 'I', "Ignore" },
            { 'R', "Auto retry" }, { 'S', "As strategy" },          { 'U', "User retry" },
        };
        // The label is written before the letter is looked up, so an unlisted Engine_dir still
        // shows the label with no strategy after it.
        out.ErrorStrategy = TranslatePhrase(QStringLiteral("Dir:")) + QStringLiteral("   ");
        for (const auto &[code, word] : directions) {
            if (b->Engine_dir == QLatin1Char(code))
                out.ErrorStrategy += TranslatePhrase(QString::fromLatin1(word));
        }
    }
    // Translation has to wait until here: translated any earlier, Kind would no longer equal
    // "Control", "Event", "Variable" or "Function" in the tests above.
    if (!out.Kind.isEmpty())
        out.Kind = TranslatePhrase(out.Kind);
}

} // namespace text
