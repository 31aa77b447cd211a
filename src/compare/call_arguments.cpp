/*
 * Turns the stored argument records of one side into uniform TCodeView_Argument lines, and
 * composes the display text of hyperlink settings. FillCallArguments answers for a side without
 * data itself and leaves the rest to argumentLines, which picks the record array by kind, filters
 * it by ids and maps each match to a line. The operation kinds share one filter and one base
 * mapping, while user events and menu entries have their own keys and are mapped field by field.
 * BuildHyperlinkText is a separate path: it looks up the settings of the program or task, then
 * replaces parts given by expressions with the text of those expressions.
 */
#include "compare/call_arguments.h"

#include "foundation/text_helpers.h"
#include "foundation/variable_letters.h"
#include "model/index_accessors.h"
#include "model/project_store.h"
#include "text/expression_text.h"

#include <algorithm>

namespace compare {

namespace {

// The main program's task reference of a menu argument's variable.
constexpr int kMainProgramParent = 0x8000;

// Works on any record type with these three id fields. All three must match, so equal operation
// numbers in other tasks or programs are left out.
template<class Argument>
bool ofOperation(const Argument &aArgument, int aProgramID, int aTaskID, int aOperationID)
{
    return aArgument.Program_ID == aProgramID && aArgument.Task_ID == aTaskID
        && aArgument.Operation_ID == aOperationID;
}

// The fields that the Call Task, Invoke and Raise Event arguments share.
template<class Argument>
TCodeView_Argument operationArgumentLine(const Argument &aArgument, const char *aOperationType)
{
    // Arg_Var and Arg_Skip are left for the caller to fill, because the record types store them
    // differently: Invoke holds a variable id that has to become letters, and some skip values
    // need CharText.
    TCodeView_Argument line;
    line.Operation_Type = QLatin1String(aOperationType);
    line.Program_ID = aArgument.Program_ID;
    line.Task_ID = aArgument.Task_ID;
    line.Break_Level_ID = aArgument.Break_ID;
    line.Operation_ID = aArgument.Operation_ID;
    line.Arg_ID = aArgument.Arg_ID;
    line.Arg_Name = aArgument.Arg_Name;
    line.Arg_Expr_ID = aArgument.Expression;
    line.ArgVar_v10ID = aArgument.v10_VariableID;
    line.ArgVar_v10ParentID = aArgument.v10_ParentID;
    line.FlowISN = aArgument.FlowISN;
    line.XMLNode = aArgument.XMLNode;
    return line;
}

// Each case scans its whole array without stopping at the first match, so the records of one
// operation need not lie next to each other.
std::vector<TCodeView_Argument> argumentLines(const model::TComp_Data &aSide, TArgumentType aKind,
                                              int aProgramID, int aTaskID, int aOperationID,
                                              int aMenuEntryID, int aInvokeIndex)
{
    std::vector<TCodeView_Argument> lines;
    switch (aKind) {
    // Both kinds read the same array and get the type "CALL", so the resulting lines do not tell a
    // remote call from a task call.
    case atCallOp:
    case atCallRemote:
        // Arguments of every unit with that operation number are taken.
        for (const records::TOperation_Call_Task_Argument &a :
             aSide.Operations_Call_Task_Arguments) {
            if (!ofOperation(a, aProgramID, aTaskID, aOperationID))
                continue;
            TCodeView_Argument line = operationArgumentLine(a, "CALL");
            line.Arg_Var = a.Arg_Var;
            line.Arg_Skip = a.Skip;
            lines.push_back(std::move(line));
        }
        break;
    case atInvokeCOM:
    case atInvokeOSCmd:
    case atInvokeWS:
    case atInvokeWSL:
    case atInvokeUDP:
    case atInvokeDotNet: {
        // The subtype comes from the Invoke operation at aInvokeIndex, not from a search by
        // operation id, so the caller must pass the index that belongs to aOperationID. With three
        // Invoke operations, an index of -1 or 3 leaves the subtype empty, and the argument lines
        // are still returned.
        QString subType;
        if (aInvokeIndex >= 0 && aInvokeIndex < static_cast<int>(aSide.Operations_Invoke.size()))
            subType = foundation::CharText(
                aSide.Operations_Invoke[std::size_t(aInvokeIndex)].OperationType);
        for (const records::TOperation_Invoke_Argument &a : aSide.Operations_Invoke_Arguments) {
            if (!ofOperation(a, aProgramID, aTaskID, aOperationID))
                continue;
            TCodeView_Argument line = operationArgumentLine(a, "INVOKE");
            line.Operation_SubType = subType;
            line.Arg_Var = foundation::GetVariableLetters(a.Arg_Var_AA_ID);
            line.Arg_Skip = foundation::CharText(a.Skip);
            line.Arg_ExternalType = a.Arg_ExternalType;
            line.DotNetType = a.DotNetType;
            line.DotNetReference = a.DotNetReference;
            lines.push_back(std::move(line));
        }
        break;
    }
    case atRaiseEventOp:
        for (const records::TOperation_Raise_Event_Argument &a :
             aSide.Operations_Raise_Event_Args) {
            if (!ofOperation(a, aProgramID, aTaskID, aOperationID))
                continue;
            TCodeView_Argument line = operationArgumentLine(a, "RAISE");
            line.Arg_Var = a.Arg_Var;
            line.Arg_Skip = foundation::CharText(a.Skip);
            lines.push_back(std::move(line));
        }
        break;
    case atUserEvent:
        for (const records::TEventArgument &a : aSide.EventArguments) {
            if (a.Program_ID != aProgramID || a.Task_ID != aTaskID || a.Event_ID != aOperationID)
                continue;
            // Starts from an empty line rather than operationArgumentLine: the event id goes to
            // EventID, and Operation_Type and Operation_ID are not assigned.
            TCodeView_Argument line;
            line.Program_ID = a.Program_ID;
            line.Task_ID = a.Task_ID;
            line.EventID = a.Event_ID;
            line.Arg_ID = a.ParamID;
            line.Arg_Name = a.Name;
            line.Arg_Picture = a.Picture;
            line.Arg_Attribute = a.Attribute;
            line.Arg_ModelISN = a.ModelID;
            line.Arg_ModelCompISN = a.Magic_Component_ID;
            line.Comment = a.Comment;
            // The parameter's id serves twice, as the variable id and as the FlowISN.
            line.ArgVar_v10ID = a.id;
            line.FlowISN = a.id;
            line.XMLNode = a.XMLNode;
            lines.push_back(std::move(line));
        }
        break;
    case atMenuArg:
        for (const records::TMenu_Arguments &a : aSide.Menu_Arguments) {
            // The program and task ids play no part here; the menu and its entry identify the
            // arguments.
            if (a.Main_Menu_ID != aOperationID || a.Menu_Entry_ID != aMenuEntryID)
                continue;
            TCodeView_Argument line;
            line.Operation_Type = QStringLiteral("MENUARG");
            line.MainMenuID = a.Main_Menu_ID;
            line.MenuEntryID = a.Menu_Entry_ID;
            line.Arg_ID = a.Arg_ID;
            line.Arg_Var = a.Arg_Var;
            line.Arg_Skip = a.Skip;
            line.ArgVar_v10ID = a.ArgVar_v10ID;
            line.ArgVar_v10ParentID = kMainProgramParent;
            line.FlowISN = a.FlowISN;
            line.XMLNode = a.XMLNode;
            lines.push_back(std::move(line));
        }
        break;
    // Named instead of a default label, which lets compilers warn when a new kind is added without
    // a case.
    case atNA:
    case atSubForm:
        break;
    }
    return lines;
}

// Three parts, each with its stored text and an expression number that replaces the text when it
// is above 0. A default value gives empty parts, hence the text " []".
struct HyperlinkSettings
{
    int type = 0;
    QString app;
    int appExpr = 0;
    QString name;
    int nameExpr = 0;
    QString frame;
    int frameExpr = 0;
};

template<class Entry> HyperlinkSettings hyperlinkOf(const Entry &aEntry)
{
    // The values are matched to the fields of HyperlinkSettings by position, so both orders must
    // change together; two swapped strings would still compile.
    return { aEntry.HyperlinkType,           aEntry.HyperlinkApp,
             aEntry.HyperlinkAppExpr,        aEntry.HyperlinkPublicName,
             aEntry.HyperlinkPublicNameExpr, aEntry.HyperlinkDestFrame,
             aEntry.HyperlinkDestFramExpr };
}

HyperlinkSettings hyperlinkSettings(const model::SideRef &aSide, int aProgramID, int aTaskID)
{
    const model::TComp_Data *side = aSide.data;
    if (!side)
        return {};
    // The program id is used directly as the index into Programs, which is why it is checked
    // against both ends first.
    if (aTaskID == 0) {
        // A program outside the side's list has no settings: its text is " []".
        if (aProgramID >= 0 && aProgramID < static_cast<int>(side->Programs.size()))
            return hyperlinkOf(side->Programs[std::size_t(aProgramID)]);
        return {};
    }
    // Narrows the search to the program's own tasks, which are then searched one by one for the
    // task id.
    const model::IndexRange range
        = model::GetTaskIndexRange_Comps(*side, aProgramID, model::AllTasksOfProgram);
    // Both ends are clamped to the array: with five tasks and a Stop of 9 the last index is 4, and
    // with no tasks it is -1, so the loop does not run.
    const int last = std::min(range.Stop, static_cast<int>(side->Tasks.size()) - 1);
    for (int i = std::max(range.Start, 0); i <= last; ++i) {
        const records::TTask &task = side->Tasks[std::size_t(i)];
        if (task.Task_ID == aTaskID)
            return hyperlinkOf(task);
    }
    return {};
}

} // namespace

std::vector<TCodeView_Argument> FillCallArguments(TArgumentType aArgumentType,
                                                  const model::SideRef &aSide, int aProgramID,
                                                  int aTaskID, int aOperationID, int aMenuEntryID,
                                                  int aInvokeIndex)
{
    // argumentLines takes a reference, so this test has to come before the pointer is
    // dereferenced.
    if (!aSide)
        return {};
    return argumentLines(*aSide.data, aArgumentType, aProgramID, aTaskID, aOperationID,
                         aMenuEntryID, aInvokeIndex);
}

QString BuildHyperlinkText(const model::SideRef &aSide, int aProgramID, int aTaskID)
{
    const HyperlinkSettings h = hyperlinkSettings(aSide, aProgramID, aTaskID);
    // The stored expression with its literal references rewritten for display.
    const auto expressionText = [&](int expression) {
        // Runs from the inside out: the expression's text is fetched, its literals are translated,
        // and the variable letters are replaced last, in the already translated text.
        return text::ReplaceVariableLettersInExpression(
            aSide, aProgramID, aTaskID,
            text::TranslateExpressionLiterals(
                aSide, text::GetExpressionText(aSide, aProgramID, aTaskID, expression), aProgramID,
                aTaskID));
    };
    // An expression number of 0 or less means that the part has none, and the stored text is used.
    const auto part = [&](const QString &stored, int expression) {
        return expression <= 0 ? stored : expressionText(expression);
    };
    // Built before the type is tested because both forms end with it.
    const QString frame = QStringLiteral(" [") + part(h.frame, h.frameExpr) + QLatin1Char(']');
    // With app "Shop", name "Cart", frame "main" and no expressions, type 1 gives "Shop.Cart
    // [main]" and any other type gives "Shop [main]".
    if (h.type != 1)
        return h.app + frame;
    return part(h.app, h.appExpr) + QLatin1Char('.') + part(h.name, h.nameExpr) + frame;
}

} // namespace compare
