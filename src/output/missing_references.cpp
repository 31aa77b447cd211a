/*
 * Finds expressions and variables that the merged result lost but still uses, and turns the uses
 * into a tree for a window or the console. ScanMissingReferences goes through the task list row by
 * row, has the searches fill one group per missing item and hands the groups to recordGroups.
 * AddMissingReference drops a repeated use, completes a new one with names and a display text and
 * appends it. BuildMissingReferenceTree then replaces the flat list by tree rows, so uses must be
 * added before it runs. The list, the two counts and the duplicate keys share one state, which a
 * scan clears first.
 */
#include "output/missing_references.h"

#include "foundation/data_unit.h"
#include "foundation/messages.h"
#include "foundation/translation.h"
#include "foundation/user_messages.h"
#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "output/merged_source_writer.h"
#include "output/missing_reference_search.h"
#include "output/output_state.h"
#include "text/expression_text.h"
#include "text/form_texts.h"
#include "text/object_names.h"
#include "text/property_captions.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"
#include "text/value_texts.h"

#include <algorithm>

namespace output {

using records::TMrgCommon;

namespace {

using missing_reference_search::currentProgram;
using missing_reference_search::Group;
using missing_reference_search::missingExpressionsOf;
using missing_reference_search::missingVariablesOf;
using missing_reference_search::recordGroups;
using missing_reference_search::searchExpressionUses;
using missing_reference_search::searchVariableUses;
using missing_reference_search::taskIdOnSlot;
using missing_reference_search::taskRow;
using missing_reference_search::TaskRowsCache;

// During a scan List holds bare uses; once the tree is built, the same List holds heading rows and
// uses together.
MissingReferencesState gMissingReferences;

// The missing expression's text is cut to this many characters in the tree.
constexpr int kExpressionTextLength = 100;

QString tr(const char *aText)
{
    return foundation::TranslateUIText(QString::fromLatin1(aText));
}

// ---- the duplicate test -------------------------------------------------------------------------

QString useKey(const TMissingReference &r)
{
    // Names, texts and ScanTaskIdx stay out of the key, so a use met again while another task row
    // is scanned is the same use and keeps its place under the first row's heading. PropertyName
    // comes last because it is the one free text: a bar inside it cannot shift the numbers before
    // it.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
               .arg(r.Project)
               .arg(int(r.Section))
               .arg(int(r.OperType))
               .arg(r.BreakId)
               .arg(r.OperID)
               .arg(r.DataIdx)
               .arg(int(r.Arguments))
               .arg(r.ArgId)
               .arg(r.TaskIdx)
        + QStringLiteral("|%1|%2|%3|%4|%5|%6|%7|")
              .arg(r.ReferencedExprISN)
              .arg(r.ReferencedTaskId)
              .arg(r.ExprISN)
              .arg(r.VarISN)
              .arg(r.VarParentISN)
              .arg(r.FormID)
              .arg(r.ItemID)
        + r.PropertyName;
}

QString headingRowText(const char *aCaption, const QString &aValue)
{
    return tr(aCaption) + QStringLiteral(": ") + aValue;
}

} // namespace

MissingReferencesState &missingReferences()
{
    // The caller gets the live state, so a later clear or scan changes what an earlier reference
    // shows.
    return gMissingReferences;
}

void ClearMissingReferences()
{
    // A fresh state also empties UseKeys. If the keys stayed, the next scan would take the uses of
    // the last one for duplicates and not list them again.
    gMissingReferences = MissingReferencesState();
}

void HeadlessMissingReferencesScreen::showMissingReferences(QList<TMissingReference> &aRows,
                                                            int aMissingExpressions,
                                                            int aMissingVariables)
{
    ++shown;
    // The texts and counts are those of the last call, while shown adds up over the calls.
    lastTexts.clear();
    for (const TMissingReference &r : aRows)
        lastTexts << QStringLiteral("%1|%2").arg(r.Level).arg(r.DisplayText);
    lastExpressions = aMissingExpressions;
    lastVariables = aMissingVariables;
    // Without a window the refusal would end the run with no reason given: the console gets
    // what the window would show, the two counts and the tree, a level to two spaces.
    QStringList text {
        QStringLiteral("Missing references"),
        QStringLiteral("Missing referenced expressions: %1").arg(aMissingExpressions),
        QStringLiteral("Missing referenced variables: %1").arg(aMissingVariables)
    };
    // The max keeps a negative level from giving a negative length. A use at level 4 is indented
    // by eight spaces.
    for (const TMissingReference &r : aRows)
        text << QString(2 * std::max(0, r.Level), QLatin1Char(' ')) + r.DisplayText;
    foundation::messageService().writeConsole(text.join(QLatin1Char('\n')));
}

bool AddMissingReference(const TMissingReference &aCandidate)
{
    const TMissingReference &c = aCandidate;
    // The log line is written before the duplicate test, so a use that is then dropped leaves its
    // numbers there too.
    QStringList numbers;
    for (int v : { c.Project, int(c.Section), int(c.OperType), c.TaskIdx, c.DataIdx, c.ExprISN,
                   c.VarParentISN, c.VarISN, c.ReferencedExprISN, c.ReferencedTaskId, c.BreakId,
                   c.OperID, c.ArgId, c.FormID, c.ItemID })
        numbers << QString::number(v);
    foundation::AddLoadingLog(numbers.join(QLatin1Char(';')));

    // The key is taken from the candidate as the search filled it, before the names and texts
    // below are added.
    const QString key = useKey(c);
    if (gMissingReferences.UseKeys.contains(key))
        return false;
    gMissingReferences.UseKeys.insert(key);

    TMissingReference row = c;
    const int program = currentProgram();
    // TaskIdx is a row of the task list, common to the sides, while the text lookups need the task
    // id of one side. TaskID has to be set before the expression lookup and the display text,
    // which both read it.
    row.TaskID = taskIdOnSlot(c.TaskIdx, c.Project);
    if (const TMrgCommon *task = taskRow(c.TaskIdx))
        row.TaskName = task->Task()->TaskName;
    row.ReferencedTaskName
        = text::GetTaskName(model::SideInSlot(c.Project), program, c.ReferencedTaskId);
    // The defining task: the one with the variable's parent ISN, else the scanned task itself.
    const int scannedTask = taskIdOnSlot(c.ScanTaskIdx, c.Project);
    row.VarTaskID = text::GetTaskIDFromV10ID(model::SideInSlot(c.Project), program, scannedTask,
                                             c.VarParentISN);
    // A variable use has ExprISN 0 and keeps an empty Expression.
    if (c.ExprISN > 0)
        row.Expression = text::GetExpressionNumberAndText(model::SideInSlot(c.Project), program,
                                                          row.TaskID, c.ExprISN)
                             .left(kExpressionTextLength);
    row.Side = merge::ProjectIdxToMrgSide(c.Project);
    // This comes last because the text is built from the completed row. Level stays 0 until the
    // tree is built.
    row.DisplayText = BuildMissingReferenceText(row);
    gMissingReferences.List.append(row);
    return true;
}

// The section picks the main text, and two later steps extend or replace it. Sections without a
// case, such as sIODevices and sSQL, leave it empty in the switch and end up as the bare property
// name, for example "IO Device".
QString BuildMissingReferenceText(const TMissingReference &r)
{
    const int program = currentProgram();
    QString result;
    switch (r.Section) {
    case records::sTaskProps:
        result = headingRowText("Task property", r.PropertyName_toShow);
        break;
    case records::sLogic: {
        QString name;
        if (r.OperType == records::otNone)
            name = tr("Handler");
        else
            text::GetOperationName(qint32(r.OperType), name);
        // OperType otNone marks a use in the logic unit itself, so a unit with operation id 5
        // reads "Logic view -- #5 Handler". The third argument of an operation, if its id is 3,
        // adds " -- Argument: #3".
        result = tr("Logic view") + QStringLiteral(" -- #") + QString::number(r.OperID)
            + QLatin1Char(' ') + name;
        if (r.Arguments)
            result += QStringLiteral(" -- ") + tr("Argument") + QStringLiteral(": #")
                + QString::number(r.ArgId);
        break;
    }
    case records::sExpressions:
        // This is the number of the using expression, found by its FlowISN in the task that holds
        // it. The missing item is named by the tree row above the use.
        result = tr("Expression") + QStringLiteral(": #")
            + QString::number(text::GetExpressionIDByFlowISN(
                model::SideInSlot(r.Project), program, r.ReferencedTaskId, r.ReferencedExprISN));
        break;
    case records::sFormProperties: {
        int number = text::GetDisplayIDFromV10ID(model::SideInSlot(r.Project), program, r.TaskID,
                                                 r.FormID);
        // Zero stands for no display number, and the form's own id is shown instead.
        if (number == 0)
            number = r.FormID;
        result = tr("Form #") + QString::number(number) + QLatin1Char(' ')
            + text::GetFormName(model::SideInSlot(r.Project), program, r.TaskID, r.FormID)
            + QStringLiteral(" - ") + tr("Form property") + QStringLiteral(": ")
            + text::GetPropertyDisplayName(r.PropertyName, true);
        break;
    }
    case records::sFormItems: {
        QString control;
        text::GetDisplayItemDescription(model::SideInSlot(r.Project), program, r.TaskID, control,
                                        r.ItemID, r.FormID);
        result = tr("Form #") + QString::number(r.FormID) + QLatin1Char(' ')
            + text::GetFormName(model::SideInSlot(r.Project), program, r.TaskID, r.FormID)
            + QStringLiteral(" -- ") + tr("Control") + QStringLiteral(": ") + control
            + QStringLiteral(" -- ");
        // A nonzero ArgId marks a use in an argument of the control; otherwise PropertyName says
        // which property holds the reference.
        if (r.ArgId != 0)
            result += tr("Argument") + QStringLiteral(" (#") + QString::number(r.ArgId)
                + QLatin1Char(')');
        else
            result += tr("Property") + QStringLiteral(": ")
                + text::GetPropertyDisplayName(r.PropertyName, true);
        break;
    }
    default:
        break;
    }
    if (!r.PropertyName.isEmpty() && r.FormID == 0) {
        // Uses with a FormID are left out here because the form cases deal with their property
        // themselves. The return variable of a called task gains " -- Result" in this step.
        const QString name = foundation::TranslateUIText(r.PropertyName);
        result = result.isEmpty() ? name : result + QStringLiteral(" -- ") + name;
    }
    if (r.Section == records::sDataView) {
        // Select and link uses discard the text made so far and build their own, as in "Data view
        // -- (#4) Link -- Link success indicator". Other operation types keep the property name.
        const QString name = foundation::TranslateUIText(r.PropertyName);
        if (r.OperType == records::otNone)
            result = name;
        else if (r.OperType == records::otSelect || r.OperType == records::otLink)
            result = tr("Data view") + QStringLiteral(" -- (#") + QString::number(r.OperID)
                + QStringLiteral(") ") + tr(r.OperType == records::otSelect ? "Select" : "Link")
                + QStringLiteral(" -- ") + name;
    } else if (r.Section == records::sDBTables) {
        // For a data source ArgId carries the id of the source, not that of an argument.
        result = tr("Data sources") + QStringLiteral(" -- (#") + QString::number(r.ArgId)
            + QStringLiteral(") -- ") + tr("Name");
    }
    return result;
}

// Expects the flat list of one scan; heading rows fed in a second time would be treated as uses.
// The uses of one item must stand together, since a new item row starts whenever the item differs
// from that of the use before.
void BuildMissingReferenceTree()
{
    const QList<TMissingReference> input = gMissingReferences.List;
    QList<TMissingReference> tree;
    // The doubled size is only an estimate for the headings; the list grows if more are needed.
    tree.reserve(input.size() * 2);
    const int program = currentProgram();

    // A task row's missing items share one "Task" heading, whatever kind they are: the key is
    // the task row in which the items went missing.
    bool first = true;
    int lastScanRow = 0;
    bool expressionsHeading = false;
    bool variablesHeading = false;
    int lastExpr = 0;
    int lastVar = 0;
    int lastVarParent = 0;
    int lastReferencingTask = 0;
    bool referencingTaskKnown = false;
    for (const TMissingReference &in : input) {
        // The flag gives task row 0 its heading: lastScanRow starts at 0 as well, so the
        // comparison alone would miss it.
        if (first || in.ScanTaskIdx != lastScanRow) {
            first = false;
            lastScanRow = in.ScanTaskIdx;
            TMissingReference heading;
            heading.Level = 0;
            heading.TaskIdx = in.ScanTaskIdx;
            const TMrgCommon *row = taskRow(in.ScanTaskIdx);
            // A row outside the task list borrows the name of row 0. With an empty list the name
            // stays empty.
            if (row == nullptr)
                row = taskRow(0);
            heading.TaskName = row != nullptr ? row->Task()->TaskName : QString();
            heading.DisplayText = headingRowText("Task", heading.TaskName);
            tree.append(heading);
            // ISNs can repeat from one task row to the next. Without this reset, an item with the
            // same ISN as the last one of the previous row would get no item row of its own.
            expressionsHeading = variablesHeading = false;
            lastExpr = lastVar = lastVarParent = 0;
            referencingTaskKnown = false;
        }
        if (in.ExprISN > 0 && in.ExprISN != lastExpr) {
            if (!expressionsHeading) {
                TMissingReference kind;
                kind.Level = 1;
                kind.DisplayText = tr("Expressions");
                tree.append(kind);
                expressionsHeading = true;
            }
            TMissingReference item;
            item.Level = 2;
            item.Project = in.Project;
            item.TaskID = in.TaskID;
            item.TaskIdx = in.TaskIdx;
            item.ExprISN = in.ExprISN;
            item.DisplayText = tr("Expression") + QStringLiteral(": #") + in.Expression;
            tree.append(item);
        }
        // A variable use sets this to 0, and an expression use does the same to the variable
        // fields below, so a change of kind also starts a new item row.
        lastExpr = in.ExprISN;
        if (in.VarISN > 0 && (in.VarISN != lastVar || in.VarParentISN != lastVarParent)) {
            if (!variablesHeading) {
                TMissingReference kind;
                kind.Level = 1;
                kind.DisplayText = tr("Variables");
                tree.append(kind);
                variablesHeading = true;
            }
            // The name is reached in two steps, from field id to letters and from letters to name,
            // both in the task that defines the variable.
            const QString letters = text::GetSelectVariableLetters(
                model::SideInSlot(in.Project), program, in.VarTaskID, in.VarISN);
            TMissingReference item;
            item.Level = 2;
            item.Project = in.Project;
            item.TaskID = in.TaskID;
            item.TaskIdx = in.TaskIdx;
            item.VarISN = in.VarISN;
            item.VarParentISN = in.VarParentISN;
            item.DisplayText = tr("Variable") + QStringLiteral(": [") + letters
                + QStringLiteral("] ")
                + text::GetVariableNameByLetters(model::SideInSlot(in.Project), program,
                                                 in.VarTaskID, letters);
            tree.append(item);
            // The next item needs its own task heading even when its first use is in the same task
            // as the last use of the item before.
            referencingTaskKnown = false;
        }
        lastVar = in.VarISN;
        lastVarParent = in.VarParentISN;
        if (in.VarISN > 0
            && (!referencingTaskKnown || in.ReferencedTaskId != lastReferencingTask)) {
            // Only variables get this extra level, as they can be used in subtasks of the scanned
            // row. Expression uses hang directly below their item, hence level 3 for them and 4
            // for variables.
            TMissingReference task;
            task.Level = 3;
            task.Project = in.Project;
            task.TaskIdx = in.TaskIdx;
            task.DisplayText = headingRowText("Task", in.ReferencedTaskName);
            tree.append(task);
            lastReferencingTask = in.ReferencedTaskId;
            referencingTaskKnown = true;
        }
        TMissingReference use = in;
        use.Level = in.VarISN > 0 ? 4 : 3;
        tree.append(use);
    }
    gMissingReferences.List = tree;
}

bool ScanMissingReferences()
{
    ClearMissingReferences();
    bool found = false;
    // One cache serves the whole scan, so a task's rows are indexed once per side. It holds
    // positions in the loaded arrays, which therefore must not change while the scan runs.
    TaskRowsCache cache;
    const int rows = int(outputState().TaskList.size());
    for (int t = 0; t < rows; ++t) {
        QList<Group> expressions = missingExpressionsOf(t);
        if (!expressions.isEmpty()) {
            searchExpressionUses(t, expressions, cache);
            // The call stands left of the "or" on purpose: with found first, a true value would
            // skip it, and neither the uses nor the count of this row would be recorded.
            found = recordGroups(expressions, gMissingReferences.MissingReferencedExpressions)
                || found;
        }
        QList<Group> variables = missingVariablesOf(t);
        if (!variables.isEmpty()) {
            searchVariableUses(t, variables, cache);
            found = recordGroups(variables, gMissingReferences.MissingReferencedVariables) || found;
        }
    }
    // The uses of all rows must be in the list by now. With nothing found this turns an empty list
    // into an empty tree.
    BuildMissingReferenceTree();
    return found;
}

bool ShowMissingReferences(bool aShowNothingFoundMessage, MissingReferencesScreen *aScreen)
{
    // The scan fills the state that the screen gets below, so it has to run first even when there
    // is no screen.
    if (!ScanMissingReferences()) {
        if (aShowNothingFoundMessage)
            foundation::ShowMessageOrConsole(foundation::UserMessages().No_Missing_References_Found,
                                             true);
        return false;
    }
    if (aScreen != nullptr)
        aScreen->showMissingReferences(gMissingReferences.List,
                                       gMissingReferences.MissingReferencedExpressions,
                                       gMissingReferences.MissingReferencedVariables);
    return true;
}

void SetMissingReferencesCheck(TMergedWriteRequest &aRequest, MissingReferencesScreen *aScreen)
{
    // The lambda keeps the bare pointer. It passes false, so a write with nothing missing goes on
    // without a message.
    aRequest.Hooks.ShowMissingReferences
        = [aScreen] { return ShowMissingReferences(false, aScreen); };
}

} // namespace output
