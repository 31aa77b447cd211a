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

bool isMainRecord(const TBreak_Level &b)
{
    return levelIs(b, 'R') && b.Typ == QLatin1Char('M');
}

const CodeWord headerLevelWords[] = {
    { 'C', "Control" }, { 'F', "Function" }, { 'G', "Group" },    { 'H', "Event" },
    { 'R', "Record" },  { 'T', "Task" },     { 'V', "Variable" }, { 'M', "RM Compatible" },
};

const CodeWord headerTypeWords[] = {
    { 'C', "Change" }, { 'M', "Main" },         { 'P', "Prefix" },
    { 'S', "Suffix" }, { 'V', "Verification" },
};

const CodeWord scopeWords[] = { { 'S', "SubTree" }, { 'T', "Task" }, { 'G', "Global" } };

QString headerLevelText(int slot, const TBreak_Level &b)
{
    const QString level
        = isMainRecord(b) ? phrase("Main Source") : codeWord(headerLevelWords, b.Level);
    QString type;
    if (levelIs(b, 'F'))
        type = b.TXT; // a function is named by its own name
    else if (b.Typ == QLatin1Char('U'))
        GetHandlerEventText(slot, b.Program_ID, b.Task_ID, type, b.Break_Level_ID);
    else
        type = codeWord(headerTypeWords, b.Typ);
    return level + QLatin1Char(' ') + type;
}

QString headerDetailsText(int slot, const TBreak_Level &b)
{
    const int prog = b.Program_ID, task = b.Task_ID;
    if (levelIs(b, 'C'))
        return phrase("of:") + QLatin1Char(' ') + b.TXT;
    if (levelIs(b, 'H'))
        return phrase("on:") + QLatin1Char(' ') + b.TXT;
    if (b.FieldID <= 0)
        return b.reference + QStringLiteral("  ")
            + GetVariableNameByLetters(slot, prog, task, b.reference);
    return GetSelectVariableLetters(slot, prog, task, b.FieldID) + QStringLiteral("  ")
        + GetVariableName(slot, prog, task, b.FieldID, GetTaskV10ID(slot, prog, task));
}

QString headerEnabledText(int slot, const TBreak_Level &b)
{
    if (b.Enabled == kYesLetterCode)
        return QStringLiteral("Yes");
    if (b.Enabled == kNoLetterCode)
        return QStringLiteral("No");
    return expressionNumber(slot, b.Program_ID, b.Task_ID, std::abs(b.Enabled));
}

QString mainSourceText(int slot, int prog, int task)
{
    const QString changed = GetMainTableChangedName(slot, prog, task);
    if (!changed.isEmpty())
        return changed;
    const int component = GetMainTableComponentID(slot, prog, task);
    const int table = GetMainTableID(slot, prog, task);
    if (component <= 0)
        return number(table) + QLatin1Char(' ') + GetMainTableName(slot, prog, task);
    if (componentDataLoaded())
        return GetComponentTableName(slot, component, GetMainTableV10ID(slot, prog, task), true);
    return GetComponentItemName(slot, component, records::ciDataSource, 0, false, false, table);
}

QString mainKeyText(int slot, int prog, int task)
{
    const int component = GetMainTableComponentID(slot, prog, task);
    if (component > 0)
        return GetComponentTableKeyName(slot, component, GetMainTableV10ID(slot, prog, task), true,
                                        GetMainKeyISN(slot, prog, task));
    return number(GetMainKeyIndex(slot, prog, task));
}

const PropertyRow<TBreak_Level> headerRows[] = {
    { "Level", nullptr,
      [](int slot, const TBreak_Level &b) { return same(headerLevelText(slot, b)); } },
    { "Details",
      [](const TBreak_Level &b) {
          return levelIs(b, 'C') || levelIs(b, 'H')
              || (levelIs(b, 'V') && b.Typ == QLatin1Char('C'));
      },
      [](int slot, const TBreak_Level &b) { return same(headerDetailsText(slot, b)); } },
    { "Scope", [](const TBreak_Level &b) { return levelIs(b, 'H') || levelIs(b, 'F'); },
      [](int, const TBreak_Level &b) {
          return labelledWhole("Scope", codeWord(scopeWords, b.Scope));
      } },
    { "Propagate", [](const TBreak_Level &b) { return levelIs(b, 'H') || levelIs(b, 'F'); },
      [](int, const TBreak_Level &b) {
          QString value;
          if (b.Prop == QLatin1String(kYesLetterCodeText))
              value = QStringLiteral("Yes");
          else if (b.Prop == QLatin1String(kNoLetterCodeText))
              value = QStringLiteral("No");
          return labelledWhole("Propagate", value);
      } },
    { "Cnd", [](const TBreak_Level &b) { return levelIs(b, 'H') || levelIs(b, 'C'); },
      [](int slot, const TBreak_Level &b) {
          return labelledWhole("Cnd", headerEnabledText(slot, b));
      } },
    { "Main Source", isMainRecord,
      [](int slot, const TBreak_Level &b) {
          const int prog = b.Program_ID, task = b.Task_ID;
          return labelled("Main Source", mainSourceText(slot, prog, task),
                          number(GetMainTableV10ID(slot, prog, task))
                              + GetMainTableChangedName(slot, prog, task));
      } },
    { "Index", isMainRecord,
      [](int slot, const TBreak_Level &b) {
          const int prog = b.Program_ID, task = b.Task_ID;
          return labelled("Index", mainKeyText(slot, prog, task),
                          number(GetMainKeyISN(slot, prog, task)));
      } },
    { "Direct SQL", isMainRecord,
      [](int slot, const TBreak_Level &b) -> DetailPropertyTexts {
          if (!IsSQLTask(slot, b.Program_ID, b.Task_ID))
              return {};
          return same(GetDirectSQLText(slot, b.Program_ID, b.Task_ID));
      } },
    { "Text", [](const TBreak_Level &b) { return levelIs(b, 'K'); },
      [](int, const TBreak_Level &b) { return same(b.TXT); } },
    { "Comment", [](const TBreak_Level &b) { return b.Comment > 0; },
      [](int slot, const TBreak_Level &b) {
          return labelledWhole("Comment", model::GetCommentText(slot, b.Comment));
      } },
};

// ---- Call ------------------------------------------------------------------------------------

// The text of the expression with that FlowISN, literals rewritten for display.
QString referencedExpression(int slot, int prog, int task, int flowISN)
{
    return ReplaceVariableLettersInExpression(
        slot, prog, task, GetExpressionTextByFlowISN(slot, prog, task, true, flowISN));
}

QString callModeText(int slot, const TOperation_Call_Task &c)
{
    const int prog = c.Program_ID, task = c.Task_ID;
    switch (c.Mode.unicode()) {
    case 'B':
        return phrase("Call By Name:") + QLatin1Char(' ')
            + referencedExpression(slot, prog, task, c.CabinetName_exp) + QLatin1Char('.')
            + referencedExpression(slot, prog, task, c.ProgramName_exp);
    case 'E':
        return phrase("Call Exp:") + QStringLiteral("  ")
            + expressionNumber(slot, prog, task, c.Call_Object);
    case 'P': {
        if (c.Magic_Component_ID != 0)
            return phrase("Call Program:") + QLatin1Char(' ')
                + GetComponentItemName(slot, c.Magic_Component_ID, records::ciProgram, 0, false,
                                       false, c.Call_Object);
        // Without the project's program headers the program's number is not known: the strip
        // then names the called object as the logic pane does, never a 0 that hides the change.
        const int program = GetProgramIDByISN(slot, c.Call_Object);
        return phrase("Call Program:") + QLatin1Char(' ')
            + number(program > 0 ? program : c.Call_Object);
    }
    case 'R':
        return phrase("Call Remote:") + QLatin1Char(' ') + c.Remote_Service + QLatin1Char('.')
            + c.Remote_Program;
    case 'T':
        return phrase("Call SubTask:") + QLatin1Char(' ')
            + number(GetTaskNumberByV10ID(slot, prog, c.Call_Object));
    default:
        return {};
    }
}

// The count of a line's arguments, shown after "Arguments:" and compared as the number.
DetailPropertyTexts argumentCount(int count)
{
    return prefixed(labelPrefix("Arguments:", " "), number(count), number(count));
}

const PropertyRow<TOperation_Call_Task> callRows[] = {
    { "Mode", nullptr,
      [](int slot, const TOperation_Call_Task &c) -> DetailPropertyTexts {
          return { callModeText(slot, c), number(c.Call_Object) };
      } },
    { "Arguments", nullptr,
      [](int slot, const TOperation_Call_Task &c) {
          return argumentCount(
              CountCallTaskArguments(slot, c.Program_ID, c.Task_ID, c.Operation_ID, c.Break_ID));
      } },
    { "Result", [](const TOperation_Call_Task &c) { return c.v10_ReturnVariableID > 0; },
      [](int slot, const TOperation_Call_Task &c) {
          return itemVariable(slot, c, c.v10_ReturnVariableID, c.v10_ReturnParentID,
                              labelPrefix("Result:", " "));
      } },
    { "Form", nullptr,
      [](int slot, const TOperation_Call_Task &c) {
          return prefixed(labelPrefix("Form:", " "),
                          number(GetDisplayIDFromV10ID(slot, c.Program_ID, c.Task_ID, c.Display)),
                          number(c.Display));
      } },
    { "Destination", nullptr,
      [](int, const TOperation_Call_Task &c) {
          return prefixed(labelPrefix("Destination:", "  "), c.Destination, c.Destination);
      } },
    { "RemoteFile", [](const TOperation_Call_Task &c) { return !c.Remote_File.isEmpty(); },
      [](int, const TOperation_Call_Task &c) {
          return labelled("Remote file", YesNoOrText(c.Remote_File), c.Remote_File);
      } },
    { "Lock", nullptr,
      [](int, const TOperation_Call_Task &c) {
          return prefixed(labelPrefix("Lock:", " "), YesNoOrText(c.Lock), c.Lock);
      } },
    { "Returned Context Id",
      [](const TOperation_Call_Task &c) { return c.ReturnedContext_v10_ID > 0; },
      [](int slot, const TOperation_Call_Task &c) {
          return itemVariable(slot, c, c.ReturnedContext_v10_ID, c.ReturnedContext_v10_ParentID,
                              labelPrefix("Returned Context Id", ":  "));
      } },
    { "Wait", [](const TOperation_Call_Task &c) { return isSet(c.Wait); },
      [](int, const TOperation_Call_Task &c) {
          return prefixedLetter(labelPrefix("Wait:", "  "), c.Wait);
      } },
    { "Return code", [](const TOperation_Call_Task &c) { return c.v10_Remote_RetCode_ID > 0; },
      [](int slot, const TOperation_Call_Task &c) {
          return itemVariable(slot, c, c.v10_Remote_RetCode_ID, c.v10_Remote_RetCode_ParentID,
                              labelPrefix("Return code:", "  "));
      } },
    { "Reason code", [](const TOperation_Call_Task &c) { return c.v10_Remote_Reason_Code_Id > 0; },
      [](int slot, const TOperation_Call_Task &c) {
          return itemVariable(slot, c, c.v10_Remote_Reason_Code_Id,
                              c.v10_Remote_Reason_Code_ParentID, labelPrefix("Reason code:", "  "));
      } },
    { "Message ID", [](const TOperation_Call_Task &c) { return c.v10_Remote_Message_ID > 0; },
      [](int slot, const TOperation_Call_Task &c) {
          return itemVariable(slot, c, c.v10_Remote_Message_ID, c.v10_Remote_Message_ParentID,
                              labelPrefix("Message ID:", "  "));
      } },
    { "Route name", [](const TOperation_Call_Task &c) { return !c.RoutePath.isEmpty(); },
      [](int, const TOperation_Call_Task &c) {
          return prefixed(labelPrefix("Route name", ":  "), c.RoutePath, c.RoutePath);
      } },
    { "Priority", [](const TOperation_Call_Task &c) { return c.Remote_Priority > 0; },
      [](int slot, const TOperation_Call_Task &c) {
          return itemExpression(slot, c, labelPrefix("Priority", ": "), c.Remote_Priority);
      } },
    { "Cnd", nullptr, operationCondition<TOperation_Call_Task> },
};

// ---- Update ----------------------------------------------------------------------------------

const PropertyRow<TOperation_Update> updateRows[] = {
    { "Type", nullptr,
      [](int slot, const TOperation_Update &u) {
          const int prog = u.Program_ID, task = u.Task_ID;
          return itemVariable(
              slot, u, u.v10_VariableID, u.v10_ParentID,
              labelPrefix("Update:", " ")
                  + GetFieldLetters(slot, prog, task, u.v10_VariableID, u.v10_ParentID)
                  + QStringLiteral("   "));
      } },
    { "With", nullptr,
      [](int slot, const TOperation_Update &u) {
          return itemExpression(slot, u, labelPrefix("With:", " "), u.Expression);
      } },
    { "Incremental", nullptr,
      [](int, const TOperation_Update &u) {
          return prefixed(labelPrefix("Incremental:", " "), DecodeIncrementalFlag(u.Incremental),
                          u.Incremental);
      } },
    { "Force update", nullptr,
      [](int, const TOperation_Update &u) {
          return prefixed(labelPrefix("Force update:", " "), DecodeForceUpdateFlag(u.ForcedUpdate),
                          u.ForcedUpdate);
      } },
    { "Cnd", nullptr, operationCondition<TOperation_Update> },
};

// ---- Verify ----------------------------------------------------------------------------------

const PropertyRow<TOperation_Verify> verifyRows[] = {
    { "Mode", nullptr,
      [](int, const TOperation_Verify &v) -> DetailPropertyTexts {
          // The decoder translates its words.
          return { DecodeVerifyMode(letter(v.Mode), true), letter(v.Mode) };
      } },
    { "Expression", nullptr,
      [](int slot, const TOperation_Verify &v) -> DetailPropertyTexts {
          if (v.Expression <= 0)
              return same(v.Text);
          const int prog = v.Program_ID, task = v.Task_ID;
          const int id = GetExpressionIDByFlowISN(slot, prog, task, v.Expression);
          return { number(id) + QLatin1Char(' ') + GetExpressionText(slot, prog, task, id),
                   number(v.Expression) };
      } },
    { "Display", nullptr,
      [](int, const TOperation_Verify &v) -> DetailPropertyTexts {
          return { v.Display == QLatin1Char('B') ? phrase("Display in: Box")
                                                 : phrase("Display in: Status"),
                   letter(v.Display) };
      } },
    { "Buttons", nullptr,
      [](int, const TOperation_Verify &v) {
          return prefixed(labelPrefix("Buttons:", " "),
                          DecodeMessageBoxProperty(QStringLiteral("BUTTONS"), letter(v.Buttons)),
                          letter(v.Buttons));
      } },
    { "Title", nullptr,
      [](int, const TOperation_Verify &v) {
          return prefixed(labelPrefix("Title:", " "), v.TitleTxt, v.TitleTxt);
      } },
    { "Title Exp", nullptr,
      [](int slot, const TOperation_Verify &v) {
          return itemExpression(slot, v, labelPrefix("Title Exp:", " "), v.TitleExpr);
      } },
    { "Default Button", nullptr,
      [](int, const TOperation_Verify &v) {
          return labelledText("Default Button", v.DefaultButton);
      } },
    { "Default Button Exp", nullptr,
      [](int slot, const TOperation_Verify &v) {
          return itemExpression(slot, v, labelPrefix("Default Button Exp", ": "),
                                v.DefaultButtonExp);
      } },
    { "Image", nullptr,
      [](int, const TOperation_Verify &v) {
          return prefixed(labelPrefix("Image:", " "),
                          DecodeMessageBoxProperty(QStringLiteral("IMAGE"), letter(v.Image)),
                          letter(v.Image));
      } },
    { "Append to error log", nullptr,
      [](int, const TOperation_Verify &v) {
          return prefixedLetter(labelPrefix("Append to error log", ": "), v.AppendToErrorLog);
      } },
    { "Return Value", [](const TOperation_Verify &v) { return v.v10_ReturnVariableID > 0; },
      [](int slot, const TOperation_Verify &v) {
          return itemVariable(slot, v, v.v10_ReturnVariableID, v.v10_ReturnParentID,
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

const PropertyRow<TOperation_Invoke> invokeRows[] = {
    { "Type", nullptr,
      [](int, const TOperation_Invoke &i) -> DetailPropertyTexts {
          return { codeWord(invokeTypeWords, i.OperationType), letter(i.OperationType) };
      } },
    { "Method", nullptr,
      [](int slot, const TOperation_Invoke &i) -> DetailPropertyTexts {
          const QString word = codeWord(invokeOptionWords, i.Option);
          QString shown;
          if (!word.isEmpty())
              shown = word + QLatin1Char(' ')
                  + GetVariableName(slot, i.Program_ID, i.Task_ID, i.v10_ObjectVariableID,
                                    i.v10_ObjectParentID)
                  + QLatin1Char('.') + i.PropertyName;
          return { shown,
                   number(i.v10_ObjectParentID) + number(i.v10_ObjectVariableID) + i.PropertyName };
      } },
    { "Arguments", nullptr,
      [](int slot, const TOperation_Invoke &i) {
          return argumentCount(
              CountInvokeArguments(slot, i.Program_ID, i.Task_ID, i.Operation_ID, i.Break_ID));
      } },
    { "Expression", [](const TOperation_Invoke &i) { return i.Command_expr > 0; },
      [](int slot, const TOperation_Invoke &i) -> DetailPropertyTexts {
          return { expressionNumber(slot, i.Program_ID, i.Task_ID, i.Command_expr),
                   number(i.Command_expr) };
      } },
    { "Service", [](const TOperation_Invoke &i) { return !i.Remote_Service.isEmpty(); },
      [](int, const TOperation_Invoke &i) {
          return prefixed(labelPrefix("Service", ":  "), i.Remote_Service, i.Remote_Service);
      } },
    { "Wait", [](const TOperation_Invoke &i) { return isSet(i.Wait); },
      [](int, const TOperation_Invoke &i) {
          return prefixedLetter(labelPrefix("Wait:", "  "), i.Wait);
      } },
    { "ReturnCode", [](const TOperation_Invoke &i) { return i.v10_ReturnCodeVariableID > 0; },
      [](int slot, const TOperation_Invoke &i) {
          return itemVariable(slot, i, i.v10_ReturnCodeVariableID, i.v10_ReturnCodeParentID,
                              labelPrefix("Return code", ":  "));
      } },
    { "ReturnValue", [](const TOperation_Invoke &i) { return i.v10_ReturnValueVariableID > 0; },
      [](int slot, const TOperation_Invoke &i) {
          return itemVariable(slot, i, i.v10_ReturnValueVariableID, i.v10_ReturnValueParentID,
                              labelPrefix("Return value", ":  "));
      } },
    { "Result", [](const TOperation_Invoke &i) { return i.v10_ResultVariableID > 0; },
      [](int slot, const TOperation_Invoke &i) {
          return itemVariable(slot, i, i.v10_ResultVariableID, i.v10_ResultParentID,
                              labelPrefix("Result", ":  "));
      } },
    { "Headers", [](const TOperation_Invoke &i) { return i.v10_HeadersVariableID > 0; },
      [](int slot, const TOperation_Invoke &i) {
          return itemVariable(slot, i, i.v10_HeadersVariableID, i.v10_HeadersParentID,
                              labelPrefix("Headers", ":  "));
      } },
    { "Fault", [](const TOperation_Invoke &i) { return i.v10_FaultVariableID > 0; },
      [](int slot, const TOperation_Invoke &i) {
          return itemVariable(slot, i, i.v10_FaultVariableID, i.v10_FaultParentID,
                              labelPrefix("Fault", ":  "));
      } },
    { "Cnd", nullptr, operationCondition<TOperation_Invoke> },
    { "Snippet", [](const TOperation_Invoke &i) { return !i.SnippetCode.isEmpty(); },
      [](int, const TOperation_Invoke &i) {
          return prefixed(labelPrefix("Snippet:", "  "), GetSnippetText(i.SnippetCode, false),
                          i.SnippetCode);
      } },
};

// ---- Evaluate, Block, Remark -----------------------------------------------------------------

const PropertyRow<TOperation_Evaluate> evaluateRows[] = {
    { "Type", nullptr,
      [](int slot, const TOperation_Evaluate &e) {
          const QString n = e.Expression <= 0
              ? QStringLiteral("0")
              : expressionNumber(slot, e.Program_ID, e.Task_ID, e.Expression);
          return labelled("Evaluate Expression", n, number(e.Expression));
      } },
    { "Result", [](const TOperation_Evaluate &e) { return e.v10_ReturnVariableID > 0; },
      [](int slot, const TOperation_Evaluate &e) {
          return itemVariable(slot, e, e.v10_ReturnVariableID, e.v10_ReturnParentID,
                              labelPrefix("Result", ":  "));
      } },
    { "Cnd", nullptr, operationCondition<TOperation_Evaluate> },
};

const CodeWord blockModeWords[]
    = { { 'I', "Block If" }, { 'E', "Block Else" }, { 'L', "Block While" } };

const PropertyRow<TOperation_Block> blockRows[] = {
    { "Type", nullptr,
      [](int slot, const TOperation_Block &b) -> DetailPropertyTexts {
          const DetailPropertyTexts cnd = operationCondition(slot, b);
          return { codeWord(blockModeWords, b.Mode) + QLatin1Char(' ') + cnd.ToShow,
                   cnd.ToCompare };
      } },
};

const PropertyRow<TOperation_Remark> remarkRows[] = {
    { "Type", nullptr, [](int, const TOperation_Remark &r) { return same(r.Remark); } },
};

// ---- Link ------------------------------------------------------------------------------------

const CodeWord linkModeWords[] = {
    { 'A', "Link Create:" }, { 'J', "Link I.Join:" }, { 'O', "Link L.O.Join:" },
    { 'R', "Link Query:" },  { 'W', "Link Write:" },
};

bool linkFromComponent(const TOperation_Link &l)
{
    return l.Magic_Component_ID > 0;
}

QString linkTableText(int slot, const TOperation_Link &l)
{
    if (!linkFromComponent(l))
        return number(l.Table_ID) + QLatin1Char(' ')
            + (l.Table_Changed_Name.isEmpty() ? GetTableName(slot, l.Table_ID)
                                              : l.Table_Changed_Name);
    if (componentDataLoaded())
        return GetComponentTableName(slot, l.Magic_Component_v10_ID, l.Table_v10ID, false);
    // The table is an item of the link's own component: the component of the task's main
    // source has nothing to do with the data source this line links.
    return GetComponentItemName(slot, l.Magic_Component_ID, records::ciDataSource, l.Table_v10ID,
                                true, false, 0);
}

const PropertyRow<TOperation_Link> linkRows[] = {
    { "Type", nullptr,
      [](int, const TOperation_Link &l) -> DetailPropertyTexts {
          const QString word = codeWord(linkModeWords, l.Mode);
          return { word.isEmpty() ? word : word + QLatin1Char(' '), letter(l.Mode) };
      } },
    { "Table", nullptr,
      [](int slot, const TOperation_Link &l) -> DetailPropertyTexts {
          QString compared = number(linkFromComponent(l) ? l.Table_v10ID : l.Table_ID);
          if (!l.Table_Changed_Name.isEmpty())
              compared += QLatin1Char(' ') + l.Table_Changed_Name;
          return { linkTableText(slot, l), compared };
      } },
    { "Index", nullptr,
      [](int slot, const TOperation_Link &l) -> DetailPropertyTexts {
          const QString key = linkFromComponent(l)
              ? GetComponentTableKeyName(slot, l.Magic_Component_v10_ID, l.Table_v10ID, false,
                                         l.Key_ISN)
              : number(GetTableKeyIDByISN(slot, l.Table_ID, l.Key_ISN));
          return labelled("Index", key, number(l.Key_ISN));
      } },
    { "Direction", nullptr,
      [](int, const TOperation_Link &l) {
          return prefixed(labelPrefix("Direction:", " "),
                          l.Direction == QLatin1Char('A') ? phrase("Default") : phrase("Reversed"),
                          letter(l.Direction));
      } },
    { "Success indication", nullptr,
      [](int slot, const TOperation_Link &l) {
          return itemVariable(slot, l, l.v10_ReturnVariableID, l.v10_ReturnParentID,
                              labelPrefix("Success indication", ": "));
      } },
    { "Evaluate Link", nullptr,
      [](int, const TOperation_Link &l) {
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
    int program;
    int task;
};

// The task a form or an I/O device of the line is defined in.
ProgramTask definitionTask(int slot, int prog, int task, int reference)
{
    if (reference == kMainProgramTaskRef)
        return { 1, 0 };
    return { prog, ResolveReferencedTaskID(slot, prog, task, reference) };
}

template<typename FormLine> DetailPropertyTexts formTexts(int slot, const FormLine &f)
{
    const ProgramTask at = definitionTask(slot, f.Program_ID, f.Task_ID, f.Form_Definition_Task);
    const int form = FindFormIDByV10ID(slot, at.program, at.task, f.v10_ID);
    return { number(form + GetTaskFormCountStart(slot, at.program, at.task)) + QLatin1Char(' ')
                 + GetFormName(slot, at.program, at.task, form),
             number(f.Form_Definition_Task) + QLatin1Char(' ') + number(f.Form) };
}

template<typename FormLine> DetailPropertyTexts ioTexts(int slot, const FormLine &f)
{
    const ProgramTask at = definitionTask(slot, f.Program_ID, f.Task_ID, f.IO_File_Definition_Task);
    const int file = GetIOFileIDByFlowISN(slot, at.program, at.task, f.IO_File);
    return { phrase("I/O:") + QLatin1Char(' ')
                 + number(GetTaskIOFileCountStart(slot, at.program, at.task) + file)
                 + QLatin1Char(' ') + GetIOFileName(slot, at.program, at.task, file),
             number(f.IO_File_Definition_Task) + QLatin1Char(' ') + number(f.IO_File) };
}

const CodeWord pageWords[] = { { 'S', "Skip" }, { 'A', "Auto" }, { 'T', "Top" } };
const CodeWord delimiterWords[] = { { 'C', "Column" }, { 'S', "Single" }, { 'D', "Double" } };

// The character whose code the text holds; a blank when it holds no character code.
QString characterOfCode(const QString &code)
{
    bool ok = false;
    const int value = code.toInt(&ok);
    if (!ok || value < 0 || value > 0xFFFF)
        return QStringLiteral(" ");
    return QString(QChar(char16_t(value)));
}

const PropertyRow<TOperation_Output_Form> outputFormRows[] = {
    { "Type", nullptr,
      [](int, const TOperation_Output_Form &) {
          return same(phrase("Form Output") + QLatin1Char(':'));
      } },
    { "Form", nullptr, formTexts<TOperation_Output_Form> },
    { "IO", nullptr, ioTexts<TOperation_Output_Form> },
    { "Page", nullptr,
      [](int, const TOperation_Output_Form &f) {
          return prefixed(labelPrefix("Page:", " "), codeWord(pageWords, f.Page), letter(f.Page));
      } },
    { "Cnd", nullptr, operationCondition<TOperation_Output_Form> },
};

const PropertyRow<TOperation_Input_Form> inputFormRows[] = {
    { "Type", nullptr,
      [](int, const TOperation_Input_Form &) {
          return same(phrase("Form Input") + QLatin1Char(':'));
      } },
    { "Form", nullptr, formTexts<TOperation_Input_Form> },
    { "IO", nullptr, ioTexts<TOperation_Input_Form> },
    { "Delimiter", nullptr,
      [](int, const TOperation_Input_Form &f) {
          return prefixed(labelPrefix("Delimiter:", " "), codeWord(delimiterWords, f.Delimiter),
                          letter(f.Delimiter));
      } },
    { "Chr", nullptr,
      [](int, const TOperation_Input_Form &f) -> DetailPropertyTexts {
          return { QStringLiteral("Chr: ") + characterOfCode(f.Character), f.Character };
      } },
    { "Cnd", nullptr, operationCondition<TOperation_Input_Form> },
};

// ---- Raise Event -----------------------------------------------------------------------------

QString raisedEventText(int slot, const TOperation_Raise_Event &r)
{
    const int prog = r.Program_ID, task = r.Task_ID;
    switch (r.Event_Type.unicode()) {
    case 'U':
        if (r.Magic_Component_ID > 0)
            return GetComponentItemName(slot, r.Magic_Component_ID, records::ciEvent, 0, false,
                                        false, r.User_Event);
        if (r.User_Event_Definition_Task == kMainProgramTaskRef)
            return GetEventNameByV10ID(slot, 1, 0, r.User_Event);
        return GetEventNameByV10ID(
            slot, prog, GetTaskIDFromV10ID(slot, prog, task, r.User_Event_Definition_Task),
            r.User_Event);
    case 'I':
        return foundation::TranslateUIText(foundation::GetInternalEventName(r.Event_Action));
    case 'S':
        return foundation::GetSystemEventName(r.Key_Action);
    case 'P':
        return GetExpressionText(slot, prog, task,
                                 GetExpressionIDByFlowISN(slot, prog, task, r.Event_Expression));
    default:
        return {};
    }
}

const PropertyRow<TOperation_Raise_Event> raiseEventRows[] = {
    { "Type", nullptr,
      [](int slot, const TOperation_Raise_Event &r) {
          return same(phrase("Raise Event:") + QLatin1Char(' ') + raisedEventText(slot, r));
      } },
    { "Arguments", nullptr,
      [](int slot, const TOperation_Raise_Event &r) {
          return labelledNumber(
              "Arguments",
              CountRaiseEventArguments(slot, r.Program_ID, r.Task_ID, r.Operation_ID, r.Break_ID));
      } },
    { "Wait", [](const TOperation_Raise_Event &r) { return !r.Wait.isEmpty(); },
      [](int slot, const TOperation_Raise_Event &r) {
          return prefixed(labelPrefix("Wait:", "  "),
                          YesNoOrExpressionText(slot, r.Program_ID, r.Task_ID, true, r.Wait),
                          r.Wait);
      } },
    { "Destination context name",
      [](const TOperation_Raise_Event &r) { return r.Destination_Context > 0; },
      [](int, const TOperation_Raise_Event &r) {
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

DetailPropertyTexts DescribeHeaderProperty(int slot, const QString &name, const TBreak_Level &item)
{
    return lp::describeByTable(lp::headerRows, slot, name, item);
}

DetailPropertyTexts DescribeCallProperty(int slot, const QString &name,
                                         const TOperation_Call_Task &item)
{
    return lp::describeByTable(lp::callRows, slot, name, item);
}

DetailPropertyTexts DescribeUpdateProperty(int slot, const QString &name,
                                           const TOperation_Update &item)
{
    return lp::describeByTable(lp::updateRows, slot, name, item);
}

DetailPropertyTexts DescribeVerifyProperty(int slot, const QString &name,
                                           const TOperation_Verify &item)
{
    return lp::describeByTable(lp::verifyRows, slot, name, item);
}

DetailPropertyTexts DescribeInvokeProperty(int slot, const QString &name,
                                           const TOperation_Invoke &item)
{
    return lp::describeByTable(lp::invokeRows, slot, name, item);
}

DetailPropertyTexts DescribeEvaluateProperty(int slot, const QString &name,
                                             const TOperation_Evaluate &item)
{
    return lp::describeByTable(lp::evaluateRows, slot, name, item);
}

DetailPropertyTexts DescribeBlockProperty(int slot, const QString &name,
                                          const TOperation_Block &item)
{
    return lp::describeByTable(lp::blockRows, slot, name, item);
}

DetailPropertyTexts DescribeRemarkProperty(int slot, const QString &name,
                                           const TOperation_Remark &item)
{
    return lp::describeByTable(lp::remarkRows, slot, name, item);
}

DetailPropertyTexts DescribeLinkProperty(int slot, const QString &name, const TOperation_Link &item)
{
    return lp::describeByTable(lp::linkRows, slot, name, item);
}

DetailPropertyTexts DescribeOutputFormProperty(int slot, const QString &name,
                                               const TOperation_Output_Form &item)
{
    return lp::describeByTable(lp::outputFormRows, slot, name, item);
}

DetailPropertyTexts DescribeInputFormProperty(int slot, const QString &name,
                                              const TOperation_Input_Form &item)
{
    return lp::describeByTable(lp::inputFormRows, slot, name, item);
}

DetailPropertyTexts DescribeRaiseEventProperty(int slot, const QString &name,
                                               const TOperation_Raise_Event &item)
{
    return lp::describeByTable(lp::raiseEventRows, slot, name, item);
}

QString OperPropValueToShow(int slot, const records::TOperProp &prop)
{
    if (foundation::GetDisplayItemPropertyName(prop.PropertyNameID) != QLatin1String("Expanded"))
        return prop.PropertyValue;
    return lp::number(GetExpressionIDByFlowISN(slot, prop.Program_ID, prop.Task_ID,
                                               TextToIntOrZero(prop.PropertyValue)));
}

DetailPropertyTexts DescribeExitProperty(int, const QString &, const TOperation_Exit &)
{
    return {};
}

DetailPropertyTexts DescribeBrowseProperty(int, const QString &, const TOperation_Browse &)
{
    return {};
}

} // namespace text
