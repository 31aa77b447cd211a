// The property texts of logic unit headers and logic operations.

#include "foundation/event_names.h"
#include "foundation/interned_names.h"
#include "model/interned_texts.h"
#include "text/expression_text.h"
#include "text/form_texts.h"
#include "text/line_property_rows.h"
#include "text/line_property_texts.h"
#include "text/object_names.h"
#include "text/property_decoders.h"
#include "text/property_texts.h"

namespace text::line_property_rows {
using records::TBreak_Level;
using records::TOperation_Block;
using records::TOperation_Browse;
using records::TOperation_Call_Task;
using records::TOperation_Evaluate;
using records::TOperation_Exit;
using records::TOperation_Input_Form;
using records::TOperation_Invoke;
using records::TOperation_Link;
using records::TOperation_Output_Form;
using records::TOperation_Raise_Event;
using records::TOperation_Remark;
using records::TOperation_Update;
using records::TOperation_Verify;

namespace {

// ---- Logic unit headers ----------------------------------------------------------------------

bool levelIs(const TBreak_Level &b, char level)
{
    return b.Level == QLatin1Char(level);
}

// Both letters must match. An 'R' header with type 'P' or 'S' is a record level too, but the Main
// Source, Index and Direct SQL rows stay empty for it, and headerLevelText calls it a record
// instead of a main source.
bool isMainRecord(const TBreak_Level &b)
{
    return levelIs(b, 'R') && b.Typ == QLatin1Char('M');
}

// An 'R' is looked up here just for headers that isMainRecord turns down; for the others
// headerLevelText has already chosen "Main Source".
const CodeWord headerLevelWords[] = {
    { 'C', "Control" }, { 'F', "Function" }, { 'G', "Group" },    { 'H', "Event" },
    { 'R', "Record" },  { 'T', "Task" },     { 'V', "Variable" }, { 'M', "RM Compatible" },
};

// There is no entry for 'U': headerLevelText asks for the event text of such a header instead. For
// an 'F' level the type letter is not looked up at all.
const CodeWord headerTypeWords[] = {
    { 'C', "Change" }, { 'M', "Main" },         { 'P', "Prefix" },
    { 'S', "Suffix" }, { 'V', "Verification" },
};

// These are letters of b.Scope, not of b.Level. 'G' is Global here but Group in headerLevelWords,
// so the two tables must stay apart.
const CodeWord scopeWords[] = { { 'S', "SubTree" }, { 'T', "Task" }, { 'G', "Global" } };

// Level word and type word joined by one blank: level 'T' with type 'P' gives "Task Prefix", and
// level 'F' with TXT "Calc" gives "Function Calc", before translation of the table words.
QString headerLevelText(model::SideRef aSide, const TBreak_Level &b)
{
    const QString level
        = isMainRecord(b) ? phrase("Main Source") : codeWord(headerLevelWords, b.Level);
    // Filled by one of the three branches below. GetHandlerEventText writes its result into this
    // argument instead of returning it, so the variable has to exist before the call.
    QString type;
    // The function test comes before the 'U' test, so a function header shows its own name
    // whatever its type letter is.
    if (levelIs(b, 'F'))
        type = b.TXT; // a function is named by its own name
    else if (b.Typ == QLatin1Char('U'))
        GetHandlerEventText(aSide, b.Program_ID, b.Task_ID, type, b.Break_Level_ID);
    else
        type = codeWord(headerTypeWords, b.Typ);
    return level + QLatin1Char(' ') + type;
}

// The source of the text depends on the level: 'C' and 'H' headers carry it in TXT, and whatever
// is left is taken to be a variable header. The condition of the "Details" row keeps other levels
// out, so the two have to be changed together.
QString headerDetailsText(model::SideRef aSide, const TBreak_Level &b)
{
    const int prog = b.Program_ID, task = b.Task_ID;
    if (levelIs(b, 'C'))
        return phrase("of:") + QLatin1Char(' ') + b.TXT;
    if (levelIs(b, 'H'))
        return phrase("on:") + QLatin1Char(' ') + b.TXT;
    // Without a positive FieldID the stored letters are all there is to go by: they are shown as
    // they stand and also serve as the key for finding the variable's name.
    if (b.FieldID <= 0)
        return b.reference + QStringLiteral("  ")
            + GetVariableNameByLetters(aSide, prog, task, b.reference);
    // With a FieldID the letters are worked out anew from the side's data and b.reference is not
    // used. The last argument of the name lookup is the place where other rows pass a variable's
    // parent ID; here it is the V10 ID of the header's own task.
    return GetSelectVariableLetters(aSide, prog, task, b.FieldID) + QStringLiteral("  ")
        + GetVariableName(aSide, prog, task, b.FieldID, GetTaskV10ID(aSide, prog, task));
}

// Enabled is one field with two meanings: one of two fixed codes for Yes and No, or a reference to
// an expression. Both codes must be tested first, because whatever gets past them is looked up as
// an expression.
QString headerEnabledText(model::SideRef aSide, const TBreak_Level &b)
{
    if (b.Enabled == kYesLetterCode)
        return QStringLiteral("Yes");
    if (b.Enabled == kNoLetterCode)
        return QStringLiteral("No");
    // The sign is dropped before the lookup, so -12 and 12 lead to the same expression number.
    return expressionNumber(aSide, b.Program_ID, b.Task_ID, std::abs(b.Enabled));
}

// The order of the tests sets the priority: a changed name wins over everything and stands alone
// without a number, then comes a table of the side itself, then a table of a component.
QString mainSourceText(model::SideRef aSide, int prog, int task)
{
    const QString changed = GetMainTableChangedName(aSide, prog, task);
    if (!changed.isEmpty())
        return changed;
    const int component = GetMainTableComponentID(aSide, prog, task);
    const int table = GetMainTableID(aSide, prog, task);
    // No component means a table of the side itself, shown with its number: table 7 named "Orders"
    // gives "7 Orders".
    if (component <= 0)
        return number(table) + QLatin1Char(' ') + GetMainTableName(aSide, prog, task);
    // The two ways to a component table's name use different keys: the loaded component data is
    // asked with the table's V10 ID, the component item list below with the table ID. The keys
    // must not be swapped.
    if (componentDataLoaded())
        return GetComponentTableName(aSide, component, GetMainTableV10ID(aSide, prog, task), true);
    return GetComponentItemName(aSide, component, records::ciDataSource, 0, false, false, table);
}

// A component's key is shown by name, found through the table's V10 ID and the key's ISN. A key of
// the side's own table is shown as its index number.
QString mainKeyText(model::SideRef aSide, int prog, int task)
{
    const int component = GetMainTableComponentID(aSide, prog, task);
    if (component > 0)
        return GetComponentTableKeyName(aSide, component, GetMainTableV10ID(aSide, prog, task),
                                        true, GetMainKeyISN(aSide, prog, task));
    return number(GetMainKeyIndex(aSide, prog, task));
}

// A row is a property name, a condition and the function that makes the texts; nullptr stands
// where the row sets no condition. The name is the key callers ask with, so renaming it here makes
// their request come back with two empty texts.
const PropertyRow<TBreak_Level> headerRows[] = {
    { "Level", nullptr,
      [](model::SideRef aSide, const TBreak_Level &b) { return same(headerLevelText(aSide, b)); } },
    { "Details",
      [](const TBreak_Level &b) {
          // A variable header has details just for type 'C'. This test also protects the last part
          // of headerDetailsText, which treats each level other than 'C' and 'H' as a variable.
          return levelIs(b, 'C') || levelIs(b, 'H')
              || (levelIs(b, 'V') && b.Typ == QLatin1Char('C'));
      },
      [](model::SideRef aSide, const TBreak_Level &b) {
          return same(headerDetailsText(aSide, b));
      } },
    { "Scope", [](const TBreak_Level &b) { return levelIs(b, 'H') || levelIs(b, 'F'); },
      [](model::SideRef, const TBreak_Level &b) {
          return labelledWhole("Scope", codeWord(scopeWords, b.Scope));
      } },
    { "Propagate", [](const TBreak_Level &b) { return levelIs(b, 'H') || levelIs(b, 'F'); },
      [](model::SideRef, const TBreak_Level &b) {
          // Stays empty when Prop holds neither of the two codes, so an unknown code is not passed
          // off as "No".
          QString value;
          if (b.Prop == QLatin1String(kYesLetterCodeText))
              value = QStringLiteral("Yes");
          else if (b.Prop == QLatin1String(kNoLetterCodeText))
              value = QStringLiteral("No");
          return labelledWhole("Propagate", value);
      } },
    { "Cnd", [](const TBreak_Level &b) { return levelIs(b, 'H') || levelIs(b, 'C'); },
      [](model::SideRef aSide, const TBreak_Level &b) {
          return labelledWhole("Cnd", headerEnabledText(aSide, b));
      } },
    { "Main Source", isMainRecord,
      [](model::SideRef aSide, const TBreak_Level &b) {
          const int prog = b.Program_ID, task = b.Task_ID;
          // Shown and compared values differ on purpose: the table number a reader sees may differ
          // between sides, while the comparison rests on the V10 ID followed by the changed name.
          // V10 ID 41 without a changed name compares as "41", whatever number is shown.
          return labelled("Main Source", mainSourceText(aSide, prog, task),
                          number(GetMainTableV10ID(aSide, prog, task))
                              + GetMainTableChangedName(aSide, prog, task));
      } },
    { "Index", isMainRecord,
      [](model::SideRef aSide, const TBreak_Level &b) {
          const int prog = b.Program_ID, task = b.Task_ID;
          // The key's ISN is compared, not its index number, so a key that merely sits at another
          // position in one side still compares equal.
          return labelled("Index", mainKeyText(aSide, prog, task),
                          number(GetMainKeyISN(aSide, prog, task)));
      } },
    { "Direct SQL", isMainRecord,
      [](model::SideRef aSide, const TBreak_Level &b) -> DetailPropertyTexts {
          // This test is made here and not in the row's condition because it needs the side, and a
          // condition receives the item alone. The empty result equals the answer for a property
          // that does not apply.
          if (!IsSQLTask(aSide, b.Program_ID, b.Task_ID))
              return {};
          return same(GetDirectSQLText(aSide, b.Program_ID, b.Task_ID));
      } },
    { "Text", [](const TBreak_Level &b) { return levelIs(b, 'K'); },
      [](model::SideRef, const TBreak_Level &b) { return same(b.TXT); } },
    { "Comment", [](const TBreak_Level &b) { return b.Comment > 0; },
      [](model::SideRef aSide, const TBreak_Level &b) {
          // The item holds a number that refers to the side's comments, and the text behind it has
          // to be fetched from the same side the item comes from.
          return labelledWhole("Comment", model::GetCommentText(aSide, b.Comment));
      } },
};

// ---- Call ------------------------------------------------------------------------------------

// The text of the expression with that FlowISN, literals rewritten for display.
QString referencedExpression(model::SideRef aSide, int prog, int task, int flowISN)
{
    // The expression is fetched first and its variable letters are replaced afterwards. Both steps
    // get the same program and task, because the FlowISN and the letters are resolved in the task
    // of the calling line.
    return ReplaceVariableLettersInExpression(
        aSide, prog, task, GetExpressionTextByFlowISN(aSide, prog, task, true, flowISN));
}

// The mode letter decides what Call_Object means: for 'E' the FlowISN of an expression, for 'P' a
// program, for 'T' the V10 ID of a task. Modes 'B' and 'R' do not read it and take the target from
// their own name fields. Reading it under the wrong mode would look up an unrelated object.
QString callModeText(model::SideRef aSide, const TOperation_Call_Task &c)
{
    const int prog = c.Program_ID, task = c.Task_ID;
    // The switch works on the character's numeric value because a QChar itself cannot be switched
    // on.
    switch (c.Mode.unicode()) {
    case 'B':
        // Cabinet and program are both given by expressions, so the strip shows the two expression
        // texts joined by a dot, cabinet first.
        return phrase("Call By Name:") + QLatin1Char(' ')
            + referencedExpression(aSide, prog, task, c.CabinetName_exp) + QLatin1Char('.')
            + referencedExpression(aSide, prog, task, c.ProgramName_exp);
    case 'E':
        return phrase("Call Exp:") + QStringLiteral("  ")
            + expressionNumber(aSide, prog, task, c.Call_Object);
    // The braces give the constant below its own scope. Without them the later case labels would
    // jump over its initialisation, which C++ does not allow.
    case 'P': {
        // A program of a component is found among that component's items, with Call_Object as its
        // number. The lookup by ISN further down is for the side's own programs, so this branch
        // has to return first.
        if (c.Magic_Component_ID != 0)
            return phrase("Call Program:") + QLatin1Char(' ')
                + GetComponentItemName(aSide, c.Magic_Component_ID, records::ciProgram, 0, false,
                                       false, c.Call_Object);
        // Without the project's program headers the program's number is not known: the strip
        // then names the called object as the logic pane does, never a 0 that hides the change.
        const int program = GetProgramIDByISN(aSide, c.Call_Object);
        // If Call_Object 530 resolves to program 12, the strip shows "Call Program: 12"; if the
        // lookup yields 0, it shows "Call Program: 530".
        return phrase("Call Program:") + QLatin1Char(' ')
            + number(program > 0 ? program : c.Call_Object);
    }
    // Service and program are stored as names in the line itself, so nothing has to be looked up.
    case 'R':
        return phrase("Call Remote:") + QLatin1Char(' ') + c.Remote_Service + QLatin1Char('.')
            + c.Remote_Program;
    case 'T':
        // The stored V10 ID is turned into the number the subtask has within the caller's program.
        return phrase("Call SubTask:") + QLatin1Char(' ')
            + number(GetTaskNumberByV10ID(aSide, prog, c.Call_Object));
    default:
        // An unknown mode shows nothing, yet the "Mode" row still supplies Call_Object as its
        // compared value.
        return {};
    }
}

// The count of a line's arguments, shown after "Arguments:" and compared as the number.
DetailPropertyTexts argumentCount(int count)
{
    return prefixed(labelPrefix("Arguments:", " "), number(count), number(count));
}

// Rows whose condition tests an ID for > 0 treat 0 and negative values as "no variable or
// expression chosen". They then give two empty texts instead of a label with nothing behind it.
const PropertyRow<TOperation_Call_Task> callRows[] = {
    { "Mode", nullptr,
      [](model::SideRef aSide, const TOperation_Call_Task &c) -> DetailPropertyTexts {
          return { callModeText(aSide, c), number(c.Call_Object) };
      } },
    { "Arguments", nullptr,
      [](model::SideRef aSide, const TOperation_Call_Task &c) {
          // The arguments are counted in the side's data, not read from the item. Program, task,
          // operation and break ID are passed together to single out this line.
          return argumentCount(
              CountCallTaskArguments(aSide, c.Program_ID, c.Task_ID, c.Operation_ID, c.Break_ID));
      } },
    { "Result", [](const TOperation_Call_Task &c) { return c.v10_ReturnVariableID > 0; },
      [](model::SideRef aSide, const TOperation_Call_Task &c) {
          // A variable is passed as a pair, its ID and its parent ID. The two must come from the
          // same pair of fields: mixing in the parent of another pair would name a different
          // variable.
          return itemVariable(aSide, c, c.v10_ReturnVariableID, c.v10_ReturnParentID,
                              labelPrefix("Result:", " "));
      } },
    { "Form", nullptr,
      [](model::SideRef aSide, const TOperation_Call_Task &c) {
          // The reader sees the form's number within the task, while the stored V10 ID is
          // compared. A form that has been renumbered in one side therefore does not count as
          // changed.
          return prefixed(labelPrefix("Form:", " "),
                          number(GetDisplayIDFromV10ID(aSide, c.Program_ID, c.Task_ID, c.Display)),
                          number(c.Display));
      } },
    { "Destination", nullptr,
      [](model::SideRef, const TOperation_Call_Task &c) {
          return prefixed(labelPrefix("Destination:", "  "), c.Destination, c.Destination);
      } },
    { "RemoteFile", [](const TOperation_Call_Task &c) { return !c.Remote_File.isEmpty(); },
      [](model::SideRef, const TOperation_Call_Task &c) {
          // The value is made readable for the strip, but the stored text is what gets compared,
          // so wording and translation have no influence on the result.
          return labelled("Remote file", YesNoOrText(c.Remote_File), c.Remote_File);
      } },
    { "Lock", nullptr,
      [](model::SideRef, const TOperation_Call_Task &c) {
          return prefixed(labelPrefix("Lock:", " "), YesNoOrText(c.Lock), c.Lock);
      } },
    { "Returned Context Id",
      [](const TOperation_Call_Task &c) { return c.ReturnedContext_v10_ID > 0; },
      [](model::SideRef aSide, const TOperation_Call_Task &c) {
          // The first argument is the phrase to be translated and the second a literal separator.
          // Some labels contain their colon ("Result:") and others get it from the separator, as
          // here; moving the colon changes the phrase that is looked up.
          return itemVariable(aSide, c, c.ReturnedContext_v10_ID, c.ReturnedContext_v10_ParentID,
                              labelPrefix("Returned Context Id", ":  "));
      } },
    { "Wait", [](const TOperation_Call_Task &c) { return isSet(c.Wait); },
      [](model::SideRef, const TOperation_Call_Task &c) {
          return prefixedLetter(labelPrefix("Wait:", "  "), c.Wait);
      } },
    { "Return code", [](const TOperation_Call_Task &c) { return c.v10_Remote_RetCode_ID > 0; },
      [](model::SideRef aSide, const TOperation_Call_Task &c) {
          return itemVariable(aSide, c, c.v10_Remote_RetCode_ID, c.v10_Remote_RetCode_ParentID,
                              labelPrefix("Return code:", "  "));
      } },
    { "Reason code", [](const TOperation_Call_Task &c) { return c.v10_Remote_Reason_Code_Id > 0; },
      [](model::SideRef aSide, const TOperation_Call_Task &c) {
          return itemVariable(aSide, c, c.v10_Remote_Reason_Code_Id,
                              c.v10_Remote_Reason_Code_ParentID, labelPrefix("Reason code:", "  "));
      } },
    { "Message ID", [](const TOperation_Call_Task &c) { return c.v10_Remote_Message_ID > 0; },
      [](model::SideRef aSide, const TOperation_Call_Task &c) {
          return itemVariable(aSide, c, c.v10_Remote_Message_ID, c.v10_Remote_Message_ParentID,
                              labelPrefix("Message ID:", "  "));
      } },
    { "Route name", [](const TOperation_Call_Task &c) { return !c.RoutePath.isEmpty(); },
      [](model::SideRef, const TOperation_Call_Task &c) {
          return prefixed(labelPrefix("Route name", ":  "), c.RoutePath, c.RoutePath);
      } },
    { "Priority", [](const TOperation_Call_Task &c) { return c.Remote_Priority > 0; },
      [](model::SideRef aSide, const TOperation_Call_Task &c) {
          // Remote_Priority refers to an expression and is not the priority itself, so it goes
          // through the expression lookup.
          return itemExpression(aSide, c, labelPrefix("Priority", ": "), c.Remote_Priority);
      } },
    { "Cnd", nullptr, operationCondition<TOperation_Call_Task> },
};

// ---- Update ----------------------------------------------------------------------------------

const PropertyRow<TOperation_Update> updateRows[] = {
    { "Type", nullptr,
      [](model::SideRef aSide, const TOperation_Update &u) {
          const int prog = u.Program_ID, task = u.Task_ID;
          // The variable's letters are made part of the prefix, so for a variable with the letters
          // BC the shown text starts with "Update: BC" and three blanks, and the variable itself
          // follows.
          return itemVariable(
              aSide, u, u.v10_VariableID, u.v10_ParentID,
              labelPrefix("Update:", " ")
                  + GetFieldLetters(aSide, prog, task, u.v10_VariableID, u.v10_ParentID)
                  + QStringLiteral("   "));
      } },
    { "With", nullptr,
      [](model::SideRef aSide, const TOperation_Update &u) {
          return itemExpression(aSide, u, labelPrefix("With:", " "), u.Expression);
      } },
    { "Incremental", nullptr,
      [](model::SideRef, const TOperation_Update &u) {
          // The flag is decoded for the reader and compared as stored, so two different codes
          // count as a difference even if the decoder were to give them the same word.
          return prefixed(labelPrefix("Incremental:", " "), DecodeIncrementalFlag(u.Incremental),
                          u.Incremental);
      } },
    { "Force update", nullptr,
      [](model::SideRef, const TOperation_Update &u) {
          return prefixed(labelPrefix("Force update:", " "), DecodeForceUpdateFlag(u.ForcedUpdate),
                          u.ForcedUpdate);
      } },
    { "Cnd", nullptr, operationCondition<TOperation_Update> },
};

// ---- Verify ----------------------------------------------------------------------------------

const PropertyRow<TOperation_Verify> verifyRows[] = {
    { "Mode", nullptr,
      [](model::SideRef, const TOperation_Verify &v) -> DetailPropertyTexts {
          // The decoder translates its words.
          return { DecodeVerifyMode(letter(v.Mode), true), letter(v.Mode) };
      } },
    { "Expression", nullptr,
      [](model::SideRef aSide, const TOperation_Verify &v) -> DetailPropertyTexts {
          // Without an expression the message is the fixed text of the line, which is then used
          // both for showing and for comparing.
          if (v.Expression <= 0)
              return same(v.Text);
          const int prog = v.Program_ID, task = v.Task_ID;
          // The stored reference is a FlowISN, while the text lookup wants the expression's number
          // in this side. With FlowISN 88 standing at number 5, the strip shows "5" and the
          // expression's text, and "88" is compared; the expression's text is not part of the
          // compared value.
          const int id = GetExpressionIDByFlowISN(aSide, prog, task, v.Expression);
          return { number(id) + QLatin1Char(' ') + GetExpressionText(aSide, prog, task, id),
                   number(v.Expression) };
      } },
    { "Display", nullptr,
      [](model::SideRef, const TOperation_Verify &v) -> DetailPropertyTexts {
          // Whatever is not 'B' is shown as the status line. The compared value keeps the letter
          // itself, so two different letters shown with the same words still count as different.
          return { v.Display == QLatin1Char('B') ? phrase("Display in: Box")
                                                 : phrase("Display in: Status"),
                   letter(v.Display) };
      } },
    { "Buttons", nullptr,
      [](model::SideRef, const TOperation_Verify &v) {
          // The first argument tells the decoder which property the letter belongs to. The "Image"
          // row uses the same decoder with another name, so the name and the field must match.
          return prefixed(labelPrefix("Buttons:", " "),
                          DecodeMessageBoxProperty(QStringLiteral("BUTTONS"), letter(v.Buttons)),
                          letter(v.Buttons));
      } },
    { "Title", nullptr,
      [](model::SideRef, const TOperation_Verify &v) {
          return prefixed(labelPrefix("Title:", " "), v.TitleTxt, v.TitleTxt);
      } },
    { "Title Exp", nullptr,
      [](model::SideRef aSide, const TOperation_Verify &v) {
          // The literal title and the title expression have a row each. Neither hides the other,
          // so a line that holds both shows both.
          return itemExpression(aSide, v, labelPrefix("Title Exp:", " "), v.TitleExpr);
      } },
    { "Default Button", nullptr,
      [](model::SideRef, const TOperation_Verify &v) {
          return labelledText("Default Button", v.DefaultButton);
      } },
    { "Default Button Exp", nullptr,
      [](model::SideRef aSide, const TOperation_Verify &v) {
          // As with the title, the button given by an expression is kept apart from the button
          // stored in DefaultButton, which has its own row above.
          return itemExpression(aSide, v, labelPrefix("Default Button Exp", ": "),
                                v.DefaultButtonExp);
      } },
    { "Image", nullptr,
      [](model::SideRef, const TOperation_Verify &v) {
          return prefixed(labelPrefix("Image:", " "),
                          DecodeMessageBoxProperty(QStringLiteral("IMAGE"), letter(v.Image)),
                          letter(v.Image));
      } },
    { "Append to error log", nullptr,
      [](model::SideRef, const TOperation_Verify &v) {
          return prefixedLetter(labelPrefix("Append to error log", ": "), v.AppendToErrorLog);
      } },
    { "Return Value", [](const TOperation_Verify &v) { return v.v10_ReturnVariableID > 0; },
      [](model::SideRef aSide, const TOperation_Verify &v) {
          return itemVariable(aSide, v, v.v10_ReturnVariableID, v.v10_ReturnParentID,
                              labelPrefix("Return Value", ":  "));
      } },
    { "Cnd", nullptr, operationCondition<TOperation_Verify> },
};

// ---- Invoke ----------------------------------------------------------------------------------

const CodeWord invokeTypeWords[] = {
    { '.', "Invoke .NET" },   { 'C', "Invoke COM" }, { 'L', "Invoke Web S Lite" },
    { 'O', "Invoke OS Cmd" }, { 'U', "Invoke UDP" }, { 'W', "Invoke Web S" },
};

const CodeWord invokeOptionWords[] = { { 'M', "Method" }, { 'G', "Get" }, { 'S', "Set" } };

// One table serves all kinds of invoke. No condition looks at OperationType; the optional rows
// appear as soon as their own field is filled, so a new kind needs a word in invokeTypeWords and
// rows just for fields not yet covered.
const PropertyRow<TOperation_Invoke> invokeRows[] = {
    { "Type", nullptr,
      [](model::SideRef, const TOperation_Invoke &i) -> DetailPropertyTexts {
          return { codeWord(invokeTypeWords, i.OperationType), letter(i.OperationType) };
      } },
    { "Method", nullptr,
      [](model::SideRef aSide, const TOperation_Invoke &i) -> DetailPropertyTexts {
          // An option without a word leaves the shown text empty, because object and property
          // would mean little without the verb. Option 'G' on the variable "Doc" with property
          // "Title" gives "Get Doc.Title".
          const QString word = codeWord(invokeOptionWords, i.Option);
          QString shown;
          if (!word.isEmpty())
              shown = word + QLatin1Char(' ')
                  + GetVariableName(aSide, i.Program_ID, i.Task_ID, i.v10_ObjectVariableID,
                                    i.v10_ObjectParentID)
                  + QLatin1Char('.') + i.PropertyName;
          // The compared value uses the variable's IDs instead of its name, so renaming the object
          // variable is not reported here. It is built even when the shown text is empty.
          return { shown,
                   number(i.v10_ObjectParentID) + number(i.v10_ObjectVariableID) + i.PropertyName };
      } },
    { "Arguments", nullptr,
      [](model::SideRef aSide, const TOperation_Invoke &i) {
          return argumentCount(
              CountInvokeArguments(aSide, i.Program_ID, i.Task_ID, i.Operation_ID, i.Break_ID));
      } },
    { "Expression", [](const TOperation_Invoke &i) { return i.Command_expr > 0; },
      [](model::SideRef aSide, const TOperation_Invoke &i) -> DetailPropertyTexts {
          // Command_expr holds a FlowISN: the strip shows the number the expression has in this
          // side, and the FlowISN is compared.
          return { expressionNumber(aSide, i.Program_ID, i.Task_ID, i.Command_expr),
                   number(i.Command_expr) };
      } },
    { "Service", [](const TOperation_Invoke &i) { return !i.Remote_Service.isEmpty(); },
      [](model::SideRef, const TOperation_Invoke &i) {
          return prefixed(labelPrefix("Service", ":  "), i.Remote_Service, i.Remote_Service);
      } },
    { "Wait", [](const TOperation_Invoke &i) { return isSet(i.Wait); },
      [](model::SideRef, const TOperation_Invoke &i) {
          return prefixedLetter(labelPrefix("Wait:", "  "), i.Wait);
      } },
    { "ReturnCode", [](const TOperation_Invoke &i) { return i.v10_ReturnCodeVariableID > 0; },
      [](model::SideRef aSide, const TOperation_Invoke &i) {
          return itemVariable(aSide, i, i.v10_ReturnCodeVariableID, i.v10_ReturnCodeParentID,
                              labelPrefix("Return code", ":  "));
      } },
    { "ReturnValue", [](const TOperation_Invoke &i) { return i.v10_ReturnValueVariableID > 0; },
      [](model::SideRef aSide, const TOperation_Invoke &i) {
          return itemVariable(aSide, i, i.v10_ReturnValueVariableID, i.v10_ReturnValueParentID,
                              labelPrefix("Return value", ":  "));
      } },
    { "Result", [](const TOperation_Invoke &i) { return i.v10_ResultVariableID > 0; },
      [](model::SideRef aSide, const TOperation_Invoke &i) {
          return itemVariable(aSide, i, i.v10_ResultVariableID, i.v10_ResultParentID,
                              labelPrefix("Result", ":  "));
      } },
    { "Headers", [](const TOperation_Invoke &i) { return i.v10_HeadersVariableID > 0; },
      [](model::SideRef aSide, const TOperation_Invoke &i) {
          return itemVariable(aSide, i, i.v10_HeadersVariableID, i.v10_HeadersParentID,
                              labelPrefix("Headers", ":  "));
      } },
    { "Fault", [](const TOperation_Invoke &i) { return i.v10_FaultVariableID > 0; },
      [](model::SideRef aSide, const TOperation_Invoke &i) {
          return itemVariable(aSide, i, i.v10_FaultVariableID, i.v10_FaultParentID,
                              labelPrefix("Fault", ":  "));
      } },
    { "Cnd", nullptr, operationCondition<TOperation_Invoke> },
    { "Snippet", [](const TOperation_Invoke &i) { return !i.SnippetCode.isEmpty(); },
      [](model::SideRef, const TOperation_Invoke &i) {
          // The readable snippet is for the strip alone. The code is compared as stored, so a
          // difference that the readable form does not reveal still counts.
          return prefixed(labelPrefix("Snippet:", "  "), GetSnippetText(i.SnippetCode, false),
                          i.SnippetCode);
      } },
};

// ---- Evaluate, Block, Remark -----------------------------------------------------------------

const PropertyRow<TOperation_Evaluate> evaluateRows[] = {
    { "Type", nullptr,
      [](model::SideRef aSide, const TOperation_Evaluate &e) {
          // A missing expression is shown as a plain "0" without a lookup. The compared value is
          // the stored number in both cases: FlowISN 88 at number 5 shows 5 and compares as "88".
          const QString n = e.Expression <= 0
              ? QStringLiteral("0")
              : expressionNumber(aSide, e.Program_ID, e.Task_ID, e.Expression);
          return labelled("Evaluate Expression", n, number(e.Expression));
      } },
    { "Result", [](const TOperation_Evaluate &e) { return e.v10_ReturnVariableID > 0; },
      [](model::SideRef aSide, const TOperation_Evaluate &e) {
          return itemVariable(aSide, e, e.v10_ReturnVariableID, e.v10_ReturnParentID,
                              labelPrefix("Result", ":  "));
      } },
    { "Cnd", nullptr, operationCondition<TOperation_Evaluate> },
};

const CodeWord blockModeWords[]
    = { { 'I', "Block If" }, { 'E', "Block Else" }, { 'L', "Block While" } };

// The condition is part of the "Type" text, so this table has no "Cnd" row, and asking a block for
// "Cnd" gives two empty texts.
const PropertyRow<TOperation_Block> blockRows[] = {
    { "Type", nullptr,
      [](model::SideRef aSide, const TOperation_Block &b) -> DetailPropertyTexts {
          // Called directly instead of being entered as a row, because its shown text has to
          // follow the block word on the same line.
          const DetailPropertyTexts cnd = operationCondition(aSide, b);
          return { codeWord(blockModeWords, b.Mode) + QLatin1Char(' ') + cnd.ToShow,
                   cnd.ToCompare };
      } },
};

// The remark is its own text: it gets no label and no translation, and the same string is shown
// and compared.
const PropertyRow<TOperation_Remark> remarkRows[] = {
    { "Type", nullptr, [](model::SideRef, const TOperation_Remark &r) { return same(r.Remark); } },
};

// ---- Link ------------------------------------------------------------------------------------

const CodeWord linkModeWords[] = {
    { 'A', "Link Create:" }, { 'J', "Link I.Join:" }, { 'O', "Link L.O.Join:" },
    { 'R', "Link Query:" },  { 'W', "Link Write:" },
};

// Decides which of the link's table IDs counts: Table_v10ID for a component's table, Table_ID for
// one of the side itself. The shown table, the compared table and the index all use this one test,
// so they cannot disagree about where the table comes from.
bool linkFromComponent(const TOperation_Link &l)
{
    return l.Magic_Component_ID > 0;
}

QString linkTableText(model::SideRef aSide, const TOperation_Link &l)
{
    // Here a changed name replaces just the table's name and the number stays: table 7 with the
    // changed name "ORD2" gives "7 ORD2". In mainSourceText the changed name stands alone.
    if (!linkFromComponent(l))
        return number(l.Table_ID) + QLatin1Char(' ')
            + (l.Table_Changed_Name.isEmpty() ? GetTableName(aSide, l.Table_ID)
                                              : l.Table_Changed_Name);
    // The component has two IDs and each lookup takes its own: the loaded component data is asked
    // with Magic_Component_v10_ID, the item list below with Magic_Component_ID. In both cases the
    // table is found by its V10 ID.
    if (componentDataLoaded())
        return GetComponentTableName(aSide, l.Magic_Component_v10_ID, l.Table_v10ID, false);
    // The table is an item of the link's own component: the component of the task's main
    // source has nothing to do with the data source this line links.
    return GetComponentItemName(aSide, l.Magic_Component_ID, records::ciDataSource, l.Table_v10ID,
                                true, false, 0);
}

const PropertyRow<TOperation_Link> linkRows[] = {
    { "Type", nullptr,
      [](model::SideRef, const TOperation_Link &l) -> DetailPropertyTexts {
          // The trailing blank is added just when there is a word, so an unknown mode gives a
          // truly empty shown text. The letter is compared in either case.
          const QString word = codeWord(linkModeWords, l.Mode);
          return { word.isEmpty() ? word : word + QLatin1Char(' '), letter(l.Mode) };
      } },
    { "Table", nullptr,
      [](model::SideRef aSide, const TOperation_Link &l) -> DetailPropertyTexts {
          // The number is the one that is valid for the table's origin, and a changed name is
          // appended because the same table under another name is a different link. Table 7
          // compares as "7", or as "7 ORD2" with the changed name "ORD2".
          QString compared = number(linkFromComponent(l) ? l.Table_v10ID : l.Table_ID);
          if (!l.Table_Changed_Name.isEmpty())
              compared += QLatin1Char(' ') + l.Table_Changed_Name;
          return { linkTableText(aSide, l), compared };
      } },
    { "Index", nullptr,
      [](model::SideRef aSide, const TOperation_Link &l) -> DetailPropertyTexts {
          // A component's key is shown by name, and a key of the side's own table by the number
          // that its ISN resolves to. The comparison below uses the ISN for both, so a key that
          // got another number still matches.
          const QString key = linkFromComponent(l)
              ? GetComponentTableKeyName(aSide, l.Magic_Component_v10_ID, l.Table_v10ID, false,
                                         l.Key_ISN)
              : number(GetTableKeyIDByISN(aSide, l.Table_ID, l.Key_ISN));
          return labelled("Index", key, number(l.Key_ISN));
      } },
    { "Direction", nullptr,
      [](model::SideRef, const TOperation_Link &l) {
          // Just 'A' is the default direction; each other letter is shown as reversed. The letter
          // itself is compared, so the two-way wording hides no difference from the comparison.
          return prefixed(labelPrefix("Direction:", " "),
                          l.Direction == QLatin1Char('A') ? phrase("Default") : phrase("Reversed"),
                          letter(l.Direction));
      } },
    { "Success indication", nullptr,
      [](model::SideRef aSide, const TOperation_Link &l) {
          // This row has no condition, unlike the "Result" row of a call, so itemVariable is also
          // asked when the line names no variable.
          return itemVariable(aSide, l, l.v10_ReturnVariableID, l.v10_ReturnParentID,
                              labelPrefix("Success indication", ": "));
      } },
    { "Evaluate Link", nullptr,
      [](model::SideRef, const TOperation_Link &l) {
          // The same pattern as for the direction: 'R' means per record, whatever else is stored
          // is shown as per task, and the letter decides the comparison.
          return labelled("Evaluate Link",
                          l.Evaluate_Condition == QLatin1Char('R') ? phrase("Record")
                                                                   : phrase("Task"),
                          letter(l.Evaluate_Condition));
      } },
    { "Cnd", nullptr, operationCondition<TOperation_Link> },
};

// ---- Output and Input forms --------------------------------------------------------------------

struct ProgramTask
{
    // Program and task are handed on as a pair because the definition may lie in another program
    // than the line. Combining the line's own program with the resolved task could then hit a
    // wrong task.
    int program;
    int task;
};

// The task a form or an I/O device of the line is defined in.
ProgramTask definitionTask(model::SideRef aSide, int prog, int task, int reference)
{
    // This reference is a marker for the main program and not a task to be resolved, so it has to
    // be caught before the lookup below. The definition then belongs to task 0 of the side's main
    // program.
    if (reference == kMainProgramTaskRef)
        return { MainProgramOf(aSide), 0 };
    // Other references stay within the line's program and are resolved as seen from the line's own
    // task.
    return { prog, ResolveReferencedTaskID(aSide, prog, task, reference) };
}

// Shared by output and input lines; a line type fits if it has the few fields read here. Lookups
// run in the task that defines the form, which need not be the task of the line.
template<typename FormLine> DetailPropertyTexts formTexts(model::SideRef aSide, const FormLine &f)
{
    const ProgramTask at = definitionTask(aSide, f.Program_ID, f.Task_ID, f.Form_Definition_Task);
    // This is the form's number within its defining task. The shown number adds the task's count
    // start, so form 3 with a start of 4 appears as 7, while the name lookup needs the plain 3.
    // What is compared are the stored references, not these derived numbers.
    const int form = FindFormIDByV10ID(aSide, at.program, at.task, f.v10_ID);
    return { number(form + GetTaskFormCountStart(aSide, at.program, at.task)) + QLatin1Char(' ')
                 + GetFormName(aSide, at.program, at.task, form),
             number(f.Form_Definition_Task) + QLatin1Char(' ') + number(f.Form) };
}

template<typename FormLine> DetailPropertyTexts ioTexts(model::SideRef aSide, const FormLine &f)
{
    // The device has a definition task of its own. Form and device of one line may come from
    // different tasks, so the result worked out for the form cannot be reused.
    const ProgramTask at
        = definitionTask(aSide, f.Program_ID, f.Task_ID, f.IO_File_Definition_Task);
    // Found by FlowISN, where forms are found by V10 ID. As with forms, the count start is added
    // just for showing: file 1 with a start of 2 appears as "I/O: 3" and the name.
    const int file = GetIOFileIDByFlowISN(aSide, at.program, at.task, f.IO_File);
    return { phrase("I/O:") + QLatin1Char(' ')
                 + number(GetTaskIOFileCountStart(aSide, at.program, at.task) + file)
                 + QLatin1Char(' ') + GetIOFileName(aSide, at.program, at.task, file),
             number(f.IO_File_Definition_Task) + QLatin1Char(' ') + number(f.IO_File) };
}

const CodeWord pageWords[] = { { 'S', "Skip" }, { 'A', "Auto" }, { 'T', "Top" } };
// Letters are tied to their field: 'S' is Single for a delimiter but Skip in pageWords.
const CodeWord delimiterWords[] = { { 'C', "Column" }, { 'S', "Single" }, { 'D', "Double" } };

// The character whose code the text holds; a blank when it holds no character code.
QString characterOfCode(const QString &code)
{
    // toInt returns 0 when the text is no number, so the flag is needed to tell such a text from a
    // real code 0.
    bool ok = false;
    const int value = code.toInt(&ok);
    // The upper limit is what one QChar can hold. "65" gives "A"; "65536", "-1" and "abc" each
    // give a blank.
    if (!ok || value < 0 || value > 0xFFFF)
        return QStringLiteral(" ");
    return QString(QChar(char16_t(value)));
}

const PropertyRow<TOperation_Output_Form> outputFormRows[] = {
    { "Type", nullptr,
      [](model::SideRef, const TOperation_Output_Form &) {
          // A fixed heading that does not read the item, so two output lines agree on this row.
          // The colon is added after the translation and is not part of the phrase.
          return same(phrase("Form Output") + QLatin1Char(':'));
      } },
    { "Form", nullptr, formTexts<TOperation_Output_Form> },
    { "IO", nullptr, ioTexts<TOperation_Output_Form> },
    { "Page", nullptr,
      [](model::SideRef, const TOperation_Output_Form &f) {
          return prefixed(labelPrefix("Page:", " "), codeWord(pageWords, f.Page), letter(f.Page));
      } },
    { "Cnd", nullptr, operationCondition<TOperation_Output_Form> },
};

const PropertyRow<TOperation_Input_Form> inputFormRows[] = {
    { "Type", nullptr,
      [](model::SideRef, const TOperation_Input_Form &) {
          return same(phrase("Form Input") + QLatin1Char(':'));
      } },
    { "Form", nullptr, formTexts<TOperation_Input_Form> },
    { "IO", nullptr, ioTexts<TOperation_Input_Form> },
    { "Delimiter", nullptr,
      [](model::SideRef, const TOperation_Input_Form &f) {
          return prefixed(labelPrefix("Delimiter:", " "), codeWord(delimiterWords, f.Delimiter),
                          letter(f.Delimiter));
      } },
    { "Chr", nullptr,
      [](model::SideRef, const TOperation_Input_Form &f) -> DetailPropertyTexts {
          // The code is compared as the stored text, not as the character: "65" and "065" both
          // show "A" but count as different. The label is written literally and does not go
          // through the translation.
          return { QStringLiteral("Chr: ") + characterOfCode(f.Character), f.Character };
      } },
    { "Cnd", nullptr, operationCondition<TOperation_Input_Form> },
};

// ---- Raise Event -----------------------------------------------------------------------------

QString raisedEventText(model::SideRef aSide, const TOperation_Raise_Event &r)
{
    const int prog = r.Program_ID, task = r.Task_ID;
    // The event type decides which field names the event: the user event with its component or
    // defining task, the internal action, the key action, or an expression. The other fields are
    // not looked at.
    switch (r.Event_Type.unicode()) {
    case 'U':
        // A component's event comes first, because User_Event is then a number within that
        // component and the defining task is not read.
        if (r.Magic_Component_ID > 0)
            return GetComponentItemName(aSide, r.Magic_Component_ID, records::ciEvent, 0, false,
                                        false, r.User_Event);
        // The same marker for the main program as in definitionTask. That helper is not used
        // because the other references are resolved differently here: the defining task is given
        // by its V10 ID.
        if (r.User_Event_Definition_Task == kMainProgramTaskRef)
            return GetEventNameByV10ID(aSide, MainProgramOf(aSide), 0, r.User_Event);
        return GetEventNameByV10ID(
            aSide, prog, GetTaskIDFromV10ID(aSide, prog, task, r.User_Event_Definition_Task),
            r.User_Event);
    case 'I':
        // Internal event names go through the translation of interface texts, while the system
        // event name below is shown just as the lookup returns it.
        return foundation::TranslateUIText(foundation::GetInternalEventName(r.Event_Action));
    case 'S':
        return foundation::GetSystemEventName(r.Key_Action);
    case 'P':
        // The FlowISN is first turned into the expression's number, since the text lookup works by
        // number. Unlike in the "Expression" row of a verify line, that number is not shown.
        return GetExpressionText(aSide, prog, task,
                                 GetExpressionIDByFlowISN(aSide, prog, task, r.Event_Expression));
    default:
        // An unknown event type yields no name, and the "Type" row then consists of its heading
        // alone.
        return {};
    }
}

const PropertyRow<TOperation_Raise_Event> raiseEventRows[] = {
    { "Type", nullptr,
      [](model::SideRef aSide, const TOperation_Raise_Event &r) {
          // The shown text is also the compared one, so events are compared by name here: a
          // renamed event counts as a difference even if its ID is the same.
          return same(phrase("Raise Event:") + QLatin1Char(' ') + raisedEventText(aSide, r));
      } },
    { "Arguments", nullptr,
      [](model::SideRef aSide, const TOperation_Raise_Event &r) {
          return labelledNumber(
              "Arguments",
              CountRaiseEventArguments(aSide, r.Program_ID, r.Task_ID, r.Operation_ID, r.Break_ID));
      } },
    { "Wait", [](const TOperation_Raise_Event &r) { return !r.Wait.isEmpty(); },
      [](model::SideRef aSide, const TOperation_Raise_Event &r) {
          // Wait is a text in this operation, which may stand for yes, no or an expression. That
          // is why the row tests isEmpty and resolves the value with the program and task, where
          // call and invoke lines decode a single letter.
          return prefixed(labelPrefix("Wait:", "  "),
                          YesNoOrExpressionText(aSide, r.Program_ID, r.Task_ID, true, r.Wait),
                          r.Wait);
      } },
    { "Destination context name",
      [](const TOperation_Raise_Event &r) { return r.Destination_Context > 0; },
      [](model::SideRef, const TOperation_Raise_Event &r) {
          return prefixed(labelPrefix("Destination context name:", "  "),
                          number(r.Destination_Context), number(r.Destination_Context));
      } },
    { "Cnd", nullptr, operationCondition<TOperation_Raise_Event> },
};

} // namespace
} // namespace text::line_property_rows

namespace text {

namespace lp = line_property_rows;
using records::TBreak_Level;
using records::TOperation_Block;
using records::TOperation_Browse;
using records::TOperation_Call_Task;
using records::TOperation_Evaluate;
using records::TOperation_Exit;
using records::TOperation_Input_Form;
using records::TOperation_Invoke;
using records::TOperation_Link;
using records::TOperation_Output_Form;
using records::TOperation_Raise_Event;
using records::TOperation_Remark;
using records::TOperation_Update;
using records::TOperation_Verify;

// Links the public function to the file-local table for this item type. The describers below do
// the same for their operations, so a new property needs a row in the table and no change here.
DetailPropertyTexts DescribeHeaderProperty(model::SideRef aSide, const QString &name,
                                           const TBreak_Level &item)
{
    return lp::describeByTable(lp::headerRows, aSide, name, item);
}

DetailPropertyTexts DescribeCallProperty(model::SideRef aSide, const QString &name,
                                         const TOperation_Call_Task &item)
{
    return lp::describeByTable(lp::callRows, aSide, name, item);
}

DetailPropertyTexts DescribeUpdateProperty(model::SideRef aSide, const QString &name,
                                           const TOperation_Update &item)
{
    return lp::describeByTable(lp::updateRows, aSide, name, item);
}

DetailPropertyTexts DescribeVerifyProperty(model::SideRef aSide, const QString &name,
                                           const TOperation_Verify &item)
{
    return lp::describeByTable(lp::verifyRows, aSide, name, item);
}

DetailPropertyTexts DescribeInvokeProperty(model::SideRef aSide, const QString &name,
                                           const TOperation_Invoke &item)
{
    return lp::describeByTable(lp::invokeRows, aSide, name, item);
}

DetailPropertyTexts DescribeEvaluateProperty(model::SideRef aSide, const QString &name,
                                             const TOperation_Evaluate &item)
{
    return lp::describeByTable(lp::evaluateRows, aSide, name, item);
}

// "Type" is the one name this describer answers, since the block's condition is part of that text.
DetailPropertyTexts DescribeBlockProperty(model::SideRef aSide, const QString &name,
                                          const TOperation_Block &item)
{
    return lp::describeByTable(lp::blockRows, aSide, name, item);
}

DetailPropertyTexts DescribeRemarkProperty(model::SideRef aSide, const QString &name,
                                           const TOperation_Remark &item)
{
    return lp::describeByTable(lp::remarkRows, aSide, name, item);
}

DetailPropertyTexts DescribeLinkProperty(model::SideRef aSide, const QString &name,
                                         const TOperation_Link &item)
{
    return lp::describeByTable(lp::linkRows, aSide, name, item);
}

DetailPropertyTexts DescribeOutputFormProperty(model::SideRef aSide, const QString &name,
                                               const TOperation_Output_Form &item)
{
    return lp::describeByTable(lp::outputFormRows, aSide, name, item);
}

DetailPropertyTexts DescribeInputFormProperty(model::SideRef aSide, const QString &name,
                                              const TOperation_Input_Form &item)
{
    return lp::describeByTable(lp::inputFormRows, aSide, name, item);
}

DetailPropertyTexts DescribeRaiseEventProperty(model::SideRef aSide, const QString &name,
                                               const TOperation_Raise_Event &item)
{
    return lp::describeByTable(lp::raiseEventRows, aSide, name, item);
}

// The program and task are parameters because they come from the operation that owns the property,
// and the expression number can be resolved just in that context.
QString OperPropValueToShow(model::SideRef aSide, int aProgramID, int aTaskID,
                            const records::TOperProp &prop)
{
    // The property is recognised by the name its ID stands for, not by the ID. Properties with
    // another name return their stored value untouched.
    if (foundation::GetDisplayItemPropertyName(prop.PropertyNameID) != QLatin1String("Expanded"))
        return prop.PropertyValue;
    // The stored text goes through three steps: "88" becomes the FlowISN 88, that resolves to,
    // say, expression 5, and the result is "5". A text that is no number enters the lookup as 0.
    return lp::number(
        GetExpressionIDByFlowISN(aSide, aProgramID, aTaskID, TextToIntOrZero(prop.PropertyValue)));
}

// Kept in the common form, though it reads none of its arguments, so that callers can handle an
// exit line like the other operations.
DetailPropertyTexts DescribeExitProperty(model::SideRef, const QString &, const TOperation_Exit &)
{
    return {};
}

// Like the exit describer it has no table behind it; giving browse lines a property would mean
// adding one and calling describeByTable as the others do.
DetailPropertyTexts DescribeBrowseProperty(model::SideRef, const QString &,
                                           const TOperation_Browse &)
{
    return {};
}

} // namespace text
