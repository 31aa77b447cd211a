#include "output/program_file_writer.h"

#include "foundation/app_control.h"
#include "foundation/command_line.h"
#include "foundation/exit_controller.h"
#include "foundation/messages.h"
#include "foundation/translation.h"
#include "merge/forms_merge.h"
#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "merge/task_header_merge.h"
#include "model/xml_read.h"
#include "output/child_order.h"
#include "output/merged_source_steps.h"
#include "output/output_preparation.h"
#include "output/output_state.h"
#include "output/task_rebuild.h"
#include "output/xml_access.h"
#include "output/xml_edits.h"
#include "records/xml_node_ref.h"
#include "text/property_decoders.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace output {

using records::MrgLines;
using records::MrgPointers;
using records::tlLeft;
using records::tlNone;
using records::tlRight;
using records::TMrgCommon;
using records::TMrgTakeLine;

namespace {

const QString kAdded = QStringLiteral("A");
const QString kDeleted = QStringLiteral("D");

bool isBranchTake(TMrgTakeLine aTake)
{
    return aTake == tlLeft || aTake == tlRight;
}

TMrgTakeLine pointerTake(const MrgPointers &aPointers, int aRow)
{
    return aRow >= 0 && aRow < int(aPointers.size()) ? aPointers[std::size_t(aRow)].TakeLine
                                                     : tlNone;
}

// A node that still belongs to its document: elements deleted by an earlier step stay held
// by the rows that read them and must not be used again.
pugi::xml_node alive(pugi::xml_node aNode)
{
    return records::IsXmlNodeRemoved(aNode) ? pugi::xml_node() : aNode;
}

pugi::xml_node nextElement(pugi::xml_node aNode)
{
    pugi::xml_node n = aNode.next_sibling();
    while (n && n.type() != pugi::node_element)
        n = n.next_sibling();
    return n;
}

bool named(pugi::xml_node aNode, const char *aName)
{
    return aNode && std::strcmp(aNode.name(), aName) == 0;
}

// Inserts a copy of aSource into aParent before aBefore when that is one of its children,
// else at its end; the copy belongs to aParent's document.
pugi::xml_node insertCopy(pugi::xml_node aParent, pugi::xml_node aSource, pugi::xml_node aBefore)
{
    if (aBefore && aBefore.parent() == aParent)
        return aParent.insert_copy_before(aSource, aBefore);
    return aParent.append_copy(aSource);
}

// The task element of the nearest earlier row above row aRow (smaller level) that has a task in
// the result and whose element was not deleted; null when there is none.
pugi::xml_node parentTaskNode(const MrgLines &aTaskList, int aRow, bool aSkipDeleted)
{
    const int level = aTaskList[std::size_t(aRow)].Level;
    for (int j = aRow - 1; j >= 0; --j) {
        const TMrgCommon &row = aTaskList[std::size_t(j)];
        if (row.Level >= level || row.BlankLine || (aSkipDeleted && row.TaskDeleted))
            continue;
        return row.TaskSides()->TaskXMLNode_Base;
    }
    return {};
}

// The ancestor element of the next sibling row of row aRow: the first later row at the same
// level that is neither added nor deleted and has a task in the result.
pugi::xml_node nextSiblingTaskNode(const MrgLines &aTaskList, int aRow)
{
    const int level = aTaskList[std::size_t(aRow)].Level;
    for (int j = aRow + 1; j < int(aTaskList.size()); ++j) {
        const TMrgCommon &row = aTaskList[std::size_t(j)];
        if (row.Level == level && row.vMode != kDeleted && row.vMode != kAdded && !row.BlankLine)
            return row.TaskSides()->TaskXMLNode_Base;
    }
    return {};
}

pugi::xml_node branchTaskNode(const TMrgCommon &aRow, TMrgTakeLine aTake)
{
    switch (aTake) {
    case tlLeft:
        return aRow.TaskSides()->TaskXMLNode_Left;
    case tlRight:
        return aRow.TaskSides()->TaskXMLNode_Right;
    default:
        return aRow.TaskSides()->TaskXMLNode_Base;
    }
}

// ---- 1. issues and whole-task takes ---------------------------------------------------------

// Copies whole the tasks the user chose in the issues report. True when the whole program was
// taken (nothing else is to be merged).
bool takeChosenTasksWhole(MrgLines &aTaskList, QList<TTakenTask> &aTakenTasks)
{
    const std::vector<TMrgCommon> &takes = outputState().TaskTakes;
    for (int i = 0; i < int(takes.size()) && i < int(aTaskList.size()); ++i) {
        const TMrgTakeLine take = takes[std::size_t(i)].TakeLine;
        if (take == tlNone)
            continue;
        TMrgCommon &row = aTaskList[std::size_t(i)];
        // A task inside a task already copied whole came with it, in the version of its
        // parent's take: the report's nested choices follow their parent's.
        if (row.TaskMerged)
            continue;
        const pugi::xml_node source = branchTaskNode(row, take);
        const pugi::xml_node ancestor = alive(row.TaskSides()->TaskXMLNode_Base);
        const pugi::xml_node parent = i == 0 ? (ancestor ? ancestor.parent() : pugi::xml_node())
                                             : alive(parentTaskNode(aTaskList, i, false));
        if (!parent || !source)
            continue;
        const QString description = GetXMLAttributeByPath(source, { QStringLiteral("Header") },
                                                          QStringLiteral("Description"));
        // The main task goes where the ancestor's was; a subtask before its next sibling.
        const pugi::xml_node before = i == 0 ? ancestor : nextSiblingTaskNode(aTaskList, i);
        const pugi::xml_node copy = insertCopy(parent, source, alive(before));
        DeleteXmlNode(ancestor);
        row.TaskMerged = true;
        row.Extras().edit().NewDstNode = copy;
        MarkSubtasksMerged(aTaskList.rows(), i);
        try {
            AddTakenTask(aTakenTasks, description, takes[std::size_t(i)].Display_Text,
                         TakenTaskBranchInfo(take));
        } catch (const std::exception &) {
            // The comment only records the take; the take itself stands.
        }
        if (i == 0)
            return true;
    }
    return false;
}

// ---- 3. forms of a task updated in place ----------------------------------------------------

void mergeFormAgain(const TProgramFileServices &aServices, int aRow, int aForm,
                    const TMrgCommon &aLeft, const TMrgCommon &aRight, const TMrgCommon &aBase)
{
    if (!aServices.Checks.MergeTaskForms)
        return;
    aServices.Checks.MergeTaskForms(FormMergeArgsOf(aLeft, aRight, aBase, aRow, aForm));
}

// The "FormEntry" of a form line: a form's node is its task's "TaskForms", which holds every
// form of the task, and the form is the entry of the line's id there.
pugi::xml_node formEntryOf(const TMrgCommon &aForm)
{
    const pugi::xml_node node = aForm.XMLNode;
    if (!node || std::strcmp(node.name(), "FormEntry") == 0 || aForm.FlowISN <= 0)
        return GetFormEntryNode(node);
    const pugi::xml_node forms
        = std::strcmp(node.name(), "TaskForms") == 0 ? node : node.child("TaskForms");
    return forms.find_child_by_attribute("FormEntry", "id", std::to_string(aForm.FlowISN).c_str());
}

// The form's first table control.
pugi::xml_node tableOf(pugi::xml_node aEntry)
{
    for (pugi::xml_node c = aEntry.child("Control"); c; c = c.next_sibling("Control"))
        if (IsTableControlModel(
                QString::fromUtf8(c.child("PropertyList").attribute("model").value())))
            return c;
    return {};
}

// The control of aHolder's children with aLike's id.
pugi::xml_node controlOf(const pugi::xml_node &aHolder, pugi::xml_node aLike)
{
    return aHolder.find_child_by_attribute("Control", "id", aLike.attribute("id").value());
}

void repairTables(int aRow, const TMrgCommon &aLeft, const TMrgCommon &aRight,
                  const TMrgCommon &aBase)
{
    const pugi::xml_node form = aBase.XMLNode;
    if (!foundation::AppCtrl().MergeConfig.TableIsSingleControl) {
        RepairMergedTableControl(form, aLeft.XMLNode, aRight.XMLNode);
        return;
    }
    const int column = aBase.Form()->Display_ID;
    const MrgPointers pointers = merge::GetMrgResultPointers(aRow, column, records::sFormItems);
    const MrgLines left
        = merge::GetMrgTaskSectionData(aRow, column, records::sFormItems, records::msLeft);
    const MrgLines right
        = merge::GetMrgTaskSectionData(aRow, column, records::sFormItems, records::msRight);
    int baseTable = 0;
    int side = 0;
    if (FindTakenTableControlSide(pointers.rows(), left.rows(), right.rows(), baseTable, aBase,
                                  side)) {
        const pugi::xml_node output = formEntryOf(aBase);
        const pugi::xml_node taken = formEntryOf(side == 1 ? aLeft : aRight);
        const pugi::xml_node other = formEntryOf(side == 1 ? aRight : aLeft);
        // A table both branches changed in different parts was no conflict: the taken
        // branch's children get the other branch's parts, measured against the ancestor's
        // children as they stand before they are replaced.
        pugi::xml_document ancestor;
        const bool apart
            = merge::TableChangesApart(tableOf(output), tableOf(taken), tableOf(other));
        if (apart)
            for (const pugi::xml_node c : merge::TableChildControls(tableOf(output)))
                ancestor.append_copy(c);
        CopyTableChildrenFromSide(output, taken, aBase.Extras()->TableControl.BaseFlowISN);
        if (apart) {
            for (const pugi::xml_node c : merge::TableChildControls(tableOf(output)))
                merge::MergeControlChanges(c, controlOf(ancestor, c), controlOf(other, c));
            // A child the other branch deleted, which the taken branch left as it was.
            const pugi::xml_node otherTable = tableOf(other);
            for (const pugi::xml_node c : merge::TableChildControls(tableOf(output)))
                if (controlOf(ancestor, c) && otherTable && !controlOf(otherTable.parent(), c))
                    DeleteXmlNode(c);
        }
    } else if (IsTableControlDroppedByTake(pointers.rows(), left.rows(), right.rows())) {
        RemoveOrphanControls(form);
    }
}

// ---- form property elements without a value

// A form property element that holds no value: no attribute but its id, nothing inside (a model
// reference left at its default, a mark such as "_Comment"). The form's property merge knows the
// properties by their values and has no line for such an element, so that its removal or addition
// by a branch would be lost; it is merged here by its presence alone.
bool isValuelessProperty(pugi::xml_node aNode)
{
    if (aNode.type() != pugi::node_element || aNode.first_child())
        return false;
    for (pugi::xml_attribute a = aNode.first_attribute(); a; a = a.next_attribute())
        if (std::strcmp(a.name(), "id") != 0)
            return false;
    return true;
}

pugi::xml_node formPropertyList(const TMrgCommon &aForm)
{
    return formEntryOf(aForm).child("PropertyList");
}

// The element of that name and id under aList.
pugi::xml_node propertyElement(pugi::xml_node aList, pugi::xml_node aLike)
{
    for (pugi::xml_node n = aList.child(aLike.name()); n; n = n.next_sibling(aLike.name()))
        if (std::strcmp(n.attribute("id").value(), aLike.attribute("id").value()) == 0)
            return n;
    return {};
}

struct ValuelessProperties
{
    pugi::xml_document Ancestor; // the ancestor's property list, before the lines are applied
};

// Taken of the output's form while it is still the ancestor's.
void keepAncestorProperties(const TMrgCommon &aOutputForm, ValuelessProperties &aKept)
{
    if (const pugi::xml_node list = formPropertyList(aOutputForm))
        aKept.Ancestor.append_copy(list);
}

// After the property lines: an ancestor's valueless element that a branch removed, while the
// other kept it as it was or removed it too, goes; a valueless element that a branch added, and
// that the other branch has not made otherwise, comes in that branch's place.
void mergeValuelessProperties(const TMrgCommon &aOutputForm, const TMrgCommon &aSourceForm,
                              const TMrgCommon &aTargetForm, const ValuelessProperties &aKept)
{
    const pugi::xml_node output = formPropertyList(aOutputForm);
    const pugi::xml_node ancestor = aKept.Ancestor.first_child();
    const pugi::xml_node source = formPropertyList(aSourceForm);
    const pugi::xml_node target = formPropertyList(aTargetForm);
    if (!output || !ancestor || !source || !target)
        return;
    for (pugi::xml_node a = ancestor.first_child(); a; a = a.next_sibling()) {
        if (!isValuelessProperty(a))
            continue;
        const pugi::xml_node s = propertyElement(source, a);
        const pugi::xml_node t = propertyElement(target, a);
        const bool sourceKeeps = s && isValuelessProperty(s);
        const bool targetKeeps = t && isValuelessProperty(t);
        const bool removed = (!s && (!t || targetKeeps)) || (!t && sourceKeeps);
        const pugi::xml_node o = propertyElement(output, a);
        if (removed && o && isValuelessProperty(o))
            DeleteXmlNode(o);
    }
    for (const pugi::xml_node branch : { source, target }) {
        const pugi::xml_node other = branch == source ? target : source;
        for (pugi::xml_node b = branch.first_child(); b; b = b.next_sibling()) {
            if (!isValuelessProperty(b) || propertyElement(ancestor, b)
                || propertyElement(output, b))
                continue;
            const pugi::xml_node o = propertyElement(other, b);
            if (!o || isValuelessProperty(o))
                InsertCopyInBranchOrder(output, b);
        }
    }
}

void writeOneForm(const TProgramFileServices &aServices, int aRow, int f, const MrgLines &aLeft,
                  const MrgLines &aRight, const MrgLines &aBase, const MrgPointers &aPointers,
                  pugi::xml_node aTask, pugi::xml_node aSourceTask, pugi::xml_node aTargetTask,
                  QList<TRowFailure> &aFailures)
{
    const TMrgCommon empty;
    const TMrgCommon &left = f < int(aLeft.size()) ? aLeft[std::size_t(f)] : empty;
    const TMrgCommon &right = f < int(aRight.size()) ? aRight[std::size_t(f)] : empty;
    const TMrgCommon &base = aBase[std::size_t(f)];
    const TMrgTakeLine pointer = pointerTake(aPointers, f);

    // The whole form from a branch: one the ancestor lacks, or one taken whole.
    if (base.BlankLine || (base.TakeFullLine && isBranchTake(base.TakeLine))) {
        const TMrgTakeLine side = base.BlankLine ? pointer : base.TakeLine;
        const pugi::xml_node source = side == tlLeft ? left.XMLNode : right.XMLNode;
        if (!source)
            return;
        pugi::xml_node before = FindNextLineNodeUnder(aBase.rows(), f, aTask);
        if (!before)
            before = GetPositionInTaskXMLNodeForInsertBefore(QStringLiteral("TaskForms"), aTask);
        insertCopy(aTask, source, before);
        DeleteXmlNode(base.XMLNode);
        return;
    }
    // The taken branch no longer has the form.
    if ((pointer == tlLeft && left.BlankLine) || (pointer == tlRight && right.BlankLine)) {
        DeleteXmlNode(base.XMLNode);
        return;
    }
    if (!isBranchTake(pointer) && base.ChangeSide == records::csNone)
        return;

    mergeFormAgain(aServices, aRow, f, left, right, base);
    const int column = base.Form()->Display_ID;
    ValuelessProperties valueless;
    keepAncestorProperties(base, valueless);
    aFailures += ApplyMergedSectionLines(aRow, records::sFormProperties, aTask, aSourceTask,
                                         aTargetTask, column);
    mergeValuelessProperties(base, left, right, valueless);
    const std::vector<std::string> ancestorControls = ChildKeys(formEntryOf(base), "Control", "id");
    aFailures += ApplyMergedSectionLines(aRow, records::sFormItems, base.XMLNode, left.XMLNode,
                                         right.XMLNode, column);
    repairTables(aRow, left, right, base);
    MergeChildOrder(formEntryOf(base), ancestorControls, formEntryOf(left), formEntryOf(right),
                    "Control", "id");
    try {
        // Tags only label the form; the form stands without them.
        (void)ApplyMergedSectionLines(aRow, records::sFormTags, base.XMLNode, left.XMLNode,
                                      right.XMLNode, column);
    } catch (const std::exception &) { }
    if (IsFirstTaskFormsNode(base.XMLNode))
        SetDitIndexForToolkit(base.XMLNode);
    const QStringList entry { QStringLiteral("FormEntry") };
    SetMaxAttributeOfSides(left.XMLNode, right.XMLNode, QStringLiteral("_last_isn"), entry,
                           base.XMLNode);
    SetMaxAttributeOfSides(left.XMLNode, right.XMLNode, QStringLiteral("_last_test_id"), entry,
                           base.XMLNode);
}

void writeForms(const TProgramFileServices &aServices, int aRow, pugi::xml_node aTask,
                pugi::xml_node aSourceTask, pugi::xml_node aTargetTask,
                QList<TRowFailure> &aFailures)
{
    const auto forms = [aRow](records::TMrgSide aSide) {
        return merge::GetMrgSectionData(aRow, records::sForms, aSide, 0, records::sNA);
    };
    const MrgLines left = forms(records::msLeft);
    const MrgLines right = forms(records::msRight);
    const MrgLines base = forms(records::msBase);
    const MrgPointers pointers = merge::GetMrgResultPointers(aRow, 0, records::sForms);
    for (int f = 0; f < int(base.size()); ++f) {
        // A form that cannot be written ends that form only; the user hears of it before the
        // save.
        try {
            writeOneForm(aServices, aRow, f, left, right, base, pointers, aTask, aSourceTask,
                         aTargetTask, aFailures);
        } catch (const std::exception &e) {
            aFailures.append({ records::sForms, aRow, f, QString::fromUtf8(e.what()) });
        }
    }
}

// ---- 2. changed tasks, in place -------------------------------------------------------------

// The valueless property elements of the task's own forms, each as form id, name and id.
std::vector<std::string> valuelessFormProperties(pugi::xml_node aTask)
{
    std::vector<std::string> out;
    for (const pugi::xml_node form : aTask.child("TaskForms").children("FormEntry"))
        for (const pugi::xml_node p : form.child("PropertyList").children())
            if (isValuelessProperty(p))
                out.push_back(std::string(form.attribute("id").value()) + '/' + p.name() + '/'
                              + p.attribute("id").value());
    std::sort(out.begin(), out.end());
    return out;
}

// Whether a branch changed what no section line stands for: it placed the task's columns in
// another order than the ancestor's, or added or removed a valueless property of one of the
// task's forms. The task is updated for such a change alone.
bool changedBeyondLinesByABranch(const TMrgCommon &aRow)
{
    const records::TMrgTaskSides &task = *aRow.TaskSides();
    const pugi::xml_node base = alive(task.TaskXMLNode_Base);
    const std::vector<std::string> ancestor = ChildKeys(GetTaskColumnsNode(base), "Column", "id");
    const std::vector<std::string> ancestorValueless = valuelessFormProperties(base);
    for (const pugi::xml_node branch : { task.TaskXMLNode_Left, task.TaskXMLNode_Right }) {
        if (!branch)
            continue;
        if (ChildrenMoved(ancestor, ChildKeys(GetTaskColumnsNode(branch), "Column", "id"))
            || valuelessFormProperties(branch) != ancestorValueless)
            return true;
    }
    return false;
}

bool updatedInPlace(const TMrgCommon &aRow, TMrgTakeLine aTake)
{
    bool kept = false;
    if (aTake == tlNone)
        kept = true;
    else if (aTake == tlLeft)
        kept = !aRow.TaskSides()->Task_BlankLines_Left && aRow.vMode != kAdded;
    else if (aTake == tlRight)
        kept = !aRow.TaskSides()->Task_BlankLines_Right && aRow.vMode != kAdded;
    return kept && !aRow.TaskMerged
        && (aRow.Extras()->NoOfChangesInTask + aRow.Extras()->NoOfConflictsInTasks > 0
            || changedBeyondLinesByABranch(aRow));
}

void markSQLTaskOfSource(pugi::xml_node aTask, pugi::xml_node aSourceTask)
{
    const QStringList sqlFlag { QStringLiteral("Header"), QStringLiteral("SQL") };
    if (GetXMLAttributeByPath(aSourceTask, sqlFlag, QStringLiteral("val")) != QLatin1String("Y"))
        return;
    if (pugi::xml_node flag = FindXMLNodeByPath(aTask, sqlFlag, false))
        flag.attribute("val") ? flag.attribute("val").set_value("Y")
                              : flag.append_attribute("val").set_value("Y");
    pugi::xml_node source = FindXMLNodeByPath(
        aTask,
        { QStringLiteral("TaskLogic"), QStringLiteral("LogicUnit"), QStringLiteral("LogicLines"),
          QStringLiteral("LogicLine"), QStringLiteral("DATAVIEW_SRC") },
        false);
    if (source) {
        pugi::xml_attribute type = source.attribute("Type");
        if (!type)
            type = source.append_attribute("Type");
        // The source branch's own main source type goes with its flag: "Q" made up over the
        // type it wrote was a value found in no input.
        const pugi::xml_attribute sourceType
            = FindXMLNodeByPath(aSourceTask,
                                { QStringLiteral("TaskLogic"), QStringLiteral("LogicUnit"),
                                  QStringLiteral("LogicLines"), QStringLiteral("LogicLine"),
                                  QStringLiteral("DATAVIEW_SRC") },
                                false)
                  .attribute("Type");
        type.set_value(sourceType ? sourceType.value() : "Q");
    }
}

// ---- the task's main data source element

// The task's main data source as its "Information" names it ("DB", and "Key", its index). The data
// view's main source line carries these where a branch changed that line; a change of the
// element alone (its component, say) stands on no line and was lost.
const char *const kMainSourceElements[] = { "DB", "Key" };

// Taken of the output's task while it is still the ancestor's.
void keepAncestorMainSource(pugi::xml_node aTask, pugi::xml_document &aKept)
{
    for (const char *name : kMainSourceElements)
        if (const pugi::xml_node n = aTask.child("Information").child(name))
            aKept.append_copy(n);
}

bool sameOrBothMissing(pugi::xml_node aOne, pugi::xml_node aOther)
{
    if (!aOne || !aOther)
        return !aOne && !aOther;
    return model::SameXmlContent(aOne, aOther);
}

// After the lines: an element the lines left as the ancestor's takes the change one branch made,
// or the change both made alike; a change made two ways is left for the write check to stop.
void mergeMainSource(pugi::xml_node aTask, pugi::xml_node aSource, pugi::xml_node aTarget,
                     const pugi::xml_document &aKept)
{
    pugi::xml_node information = aTask.child("Information");
    if (!information || !aSource || !aTarget)
        return;
    for (const char *name : kMainSourceElements) {
        const pugi::xml_node ancestor = aKept.child(name);
        const pugi::xml_node output = information.child(name);
        if (!sameOrBothMissing(output, ancestor))
            continue;
        const pugi::xml_node source = aSource.child("Information").child(name);
        const pugi::xml_node target = aTarget.child("Information").child(name);
        const bool sourceChanged = !sameOrBothMissing(source, ancestor);
        const bool targetChanged = !sameOrBothMissing(target, ancestor);
        pugi::xml_node taken;
        if (sourceChanged && (!targetChanged || sameOrBothMissing(source, target)))
            taken = source;
        else if (targetChanged && !sourceChanged)
            taken = target;
        else
            continue;
        if (!taken) {
            DeleteXmlNode(output);
        } else if (output) {
            information.insert_copy_after(taken, output);
            DeleteXmlNode(output);
        } else {
            InsertCopyInBranchOrder(information, taken);
        }
    }
}

void tidyTask(int aRow, const TMrgCommon &aLine, pugi::xml_node aTask)
{
    RebuildVarRangeInfo(aTask);
    RemoveUnusedColumns(aTask, aLine.TaskSides()->TaskXMLNode_Left,
                        aLine.TaskSides()->TaskXMLNode_Right);
    RebuildTaskParameters(aTask, aLine.Program_ID, aLine.TaskSides()->Task_ID_Left,
                          aLine.TaskSides()->Task_ID_Right, aLine.TaskSides()->Task_ID_Base);
    MarkSQLTaskHeader(aTask);
    RemoveDuplicateLogicUnits(aTask);
    ReorderLogicUnits(aRow, aTask);
    QString error;
    if (!RenumberLogicUnitIds(aTask, &error))
        throw WriteError(error.toStdString());
    PropagateDisabledLogicUnits(aTask);
    ReorderTaskEvents(aRow, aTask);
    const std::vector<pugi::xml_node> inputs { aLine.TaskSides()->TaskXMLNode_Base,
                                               aLine.TaskSides()->TaskXMLNode_Left,
                                               aLine.TaskSides()->TaskXMLNode_Right };
    SetLinkViewAttributes(aTask, inputs);
    SetEndBlockAttributes(aTask, inputs);
    RemoveLogicUnitMergeMarks(aTask);
}

void updateChangedTasks(MrgLines &aTaskList, const MrgPointers &aPointers,
                        const TProgramFileServices &aServices, QList<TRowFailure> &aFailures)
{
    static constexpr records::TSection kSections[]
        = { records::sTaskProps, records::sDataView,  records::sLogic, records::sExpressions,
            records::sEvents,    records::sIODevices, records::sSort,  records::sSQL,
            records::sDBTables,  records::sRange };
    for (int i = 0; i < int(aPointers.size()) && i < int(aTaskList.size()); ++i) {
        const TMrgCommon &row = aTaskList[std::size_t(i)];
        if (!updatedInPlace(row, pointerTake(aPointers, i)))
            continue;
        const pugi::xml_node task = alive(row.TaskSides()->TaskXMLNode_Base);
        // A task the ancestor does not have is not updated here but inserted whole.
        if (!task)
            continue;
        const pugi::xml_node source = row.TaskSides()->TaskXMLNode_Left;
        const pugi::xml_node target = row.TaskSides()->TaskXMLNode_Right;
        // First, while the output's header is still the ancestor's: most of a header is no
        // task property, and the properties applied next find their elements in place.
        merge::MergeTaskHeader(task, source, target);
        const std::vector<std::string> ancestorColumns
            = ChildKeys(GetTaskColumnsNode(task), "Column", "id");
        pugi::xml_document ancestorMainSource;
        keepAncestorMainSource(task, ancestorMainSource);
        for (records::TSection section : kSections) {
            if (section == records::sDBTables && !aServices.ApplyDBTables)
                continue;
            aFailures += ApplyMergedSectionLines(i, section, task, source, target, -1);
        }
        mergeMainSource(task, source, target, ancestorMainSource);
        MergeChildOrder(GetTaskColumnsNode(task), ancestorColumns, GetTaskColumnsNode(source),
                        GetTaskColumnsNode(target), "Column", "id");
        markSQLTaskOfSource(task, source);
        if (task.child("SQL_WHERE_U"))
            SetXMLAttributeByPath(task,
                                  { QStringLiteral("Header"), QStringLiteral("SqlWhereExist") },
                                  QStringLiteral("val"), QStringLiteral("Y"));
        writeForms(aServices, i, task, source, target, aFailures);
        tidyTask(i, row, task);
    }
}

// ---- 4. tasks removed -----------------------------------------------------------------------

void removeTasks(MrgLines &aTaskList, const MrgPointers &aPointers)
{
    for (int i = 0; i < int(aTaskList.size()); ++i) {
        TMrgCommon &row = aTaskList[std::size_t(i)];
        const TMrgTakeLine take = pointerTake(aPointers, i);
        const bool ancestorHasTask = !row.TaskSides()->Task_BlankLines_Base;
        if (row.BlankLine && row.TaskSides()->Task_ID_Base != 0
            && (!isBranchTake(take) || ancestorHasTask)) {
            DeleteXmlNode(row.TaskSides()->TaskXMLNode_Base);
            row.TaskDeleted = true;
        } else if (isBranchTake(take) && ancestorHasTask) {
            DeleteXmlNode(row.TaskSides()->TaskXMLNode_Base);
            row.TaskDeleted = true;
            // A copy made for the row before holds this task too: it goes from the copy.
            if (row.Level > 1 && i > 0 && aTaskList[std::size_t(i - 1)].TaskMerged) {
                TMrgCommon &before = aTaskList[std::size_t(i - 1)];
                const pugi::xml_node sub
                    = FindChildByAttribute(before.Extras()->NewDstNode,
                                           { QStringLiteral("Task"), QStringLiteral("Header") },
                                           QStringLiteral("ISN_2"), QString::number(row.FlowISN));
                const pugi::xml_node subTask = sub ? sub.parent() : pugi::xml_node();
                if (subTask && subTask == before.Extras()->NewDstNode.child("Task")
                    && subTask.parent()) {
                    DeleteXmlNode(subTask);
                    before.TaskDeleted = true;
                }
            }
        }
    }
}

// ---- 5. tasks inserted ----------------------------------------------------------------------

void insertTakenTasks(MrgLines &aTaskList, const MrgPointers &aPointers,
                      QList<TRowFailure> &aFailures)
{
    for (int i = 0; i < int(aTaskList.size()); ++i) {
        TMrgCommon &row = aTaskList[std::size_t(i)];
        const TMrgTakeLine take = pointerTake(aPointers, i);
        if (take == tlNone && !row.BlankLine && !row.TaskMerged
            && !alive(row.TaskSides()->TaskXMLNode_Base)) {
            // A task of the result that the ancestor lacks and that no branch is taken for
            // (both branches added it and nobody chose): the output cannot hold it, and the
            // user is told before anything is saved.
            aFailures.append(
                { records::sTasks, 0, i,
                  foundation::TranslateUIText(QStringLiteral("The task is taken from no branch:"))
                      + QLatin1Char(' ') + row.Task()->TaskName });
            continue;
        }
        const bool present = (take == tlLeft && !row.TaskSides()->Task_BlankLines_Left)
            || (take == tlRight && !row.TaskSides()->Task_BlankLines_Right);
        if (!present || row.TaskMerged)
            continue;
        const pugi::xml_node parent = alive(parentTaskNode(aTaskList, i, true));
        // Without a parent the task cannot be placed, and its ancestor element may already be
        // gone: writing on would lose the task without a word.
        if (!parent)
            throw WriteError(QStringLiteral("No parent task for the task \"%1\" (row %2).")
                                 .arg(row.Task()->TaskName)
                                 .arg(i)
                                 .toStdString());
        const pugi::xml_node copy = insertCopy(parent, branchTaskNode(row, take),
                                               alive(nextSiblingTaskNode(aTaskList, i)));
        row.TaskMerged = true;
        row.Extras().edit().NewDstNode = copy;
        MarkSubtasksMerged(aTaskList.rows(), i);
    }
}

// ---- 6, 7. SQL elements ---------------------------------------------------------------------

template<typename Step> void forEveryTask(pugi::xml_node aTask, const Step &aStep)
{
    if (!aTask)
        return;
    aStep(aTask);
    for (pugi::xml_node sub = aTask.child("Task"); sub; sub = sub.next_sibling("Task"))
        forEveryTask(sub, aStep);
}

void removeEmptyArgument(pugi::xml_node aSqlForm, const char *aName)
{
    const pugi::xml_node argument = aSqlForm.child(aName);
    if (!argument)
        return;
    const pugi::xml_node list = argument.child("Arguments");
    if (list && !list.first_child())
        DeleteXmlNode(list);
    if (!argument.first_child())
        DeleteXmlNode(argument);
}

void reorderSQLElementsOf(pugi::xml_node aTask)
{
    const pugi::xml_node magicSql = aTask.child("MAGIC_SQL");
    if (magicSql && !named(nextElement(magicSql), "ItemIsn")) {
        if (const pugi::xml_node itemIsn = aTask.child("ItemIsn"))
            aTask.insert_move_before(magicSql, itemIsn);
    }
    const pugi::xml_node position = aTask.child("RL_POS");
    if (!position || named(nextElement(position), "SQL_WHERE_U"))
        return;
    if (const pugi::xml_node where = aTask.child("SQL_WHERE_U")) {
        aTask.insert_move_before(position, where);
        return;
    }
    const pugi::xml_node next = nextElement(position);
    const pugi::xml_node logic = aTask.child("TaskLogic");
    if (next && !named(next, "TaskLogic") && logic)
        aTask.insert_move_before(position, logic);
}

} // namespace

namespace {

// With no one to answer the issues report, the run ends unwritten: without this text the user
// would get the exit code and no reason. The console gets what the report would list.
void tellIssuesWithoutAWindow(foundation::MessageService &aMessages)
{
    QStringList text { foundation::TranslatePhrase(
        QStringLiteral("Too complex to merge tasks found. Please review the details below and "
                       "merge Source or Target task.")) };
    for (const TIssuesByTask &issue : outputState().IssuesByTask) {
        text << QStringLiteral("  %1: %2").arg(issue.TaskName, issue.DisplayText);
        for (const QString &detail : { issue.Str1, issue.Str2 })
            if (!detail.isEmpty())
                text << QStringLiteral("    ") + detail;
    }
    text << foundation::TranslatePhrase(QStringLiteral("No merged output was written."));
    aMessages.writeConsole(text.join(QLatin1Char('\n')));
}

} // namespace

TProgramFileOutcome WriteProgramFile(pugi::xml_document &aOutput, QList<TTakenTask> &aTakenTasks,
                                     QList<TRowFailure> &aFailures,
                                     const TProgramFileServices &aServices,
                                     foundation::MessageService &aMessages)
{
    (void)aOutput;
    MrgLines taskList = outputState().TaskList;
    const MrgPointers pointers = merge::GetMrgResultPointers(0, 0, records::sTasks);

    OutputState &output = outputState();
    output.TaskTakes.assign(taskList.size(), TMrgCommon());
    output.IssuesReportOutcome = 0;

    if (!foundation::CommandLineContains(QStringLiteral("dbg_ignore_cmplx"))
        && CheckMergeIssues(records::obProgram, aServices.Checks, aMessages)) {
        if (aServices.ShowIssuesReport)
            aServices.ShowIssuesReport();
        else
            tellIssuesWithoutAWindow(aMessages);
        if (output.IssuesReportOutcome != 2)
            return { true,
                     foundation::exitController().exitCode() == foundation::MergeExit::Merged };
        const bool anyTake = std::any_of(output.TaskTakes.begin(), output.TaskTakes.end(),
                                         [](const TMrgCommon &l) { return l.TakeLine != tlNone; });
        if (!anyTake)
            return { true, false };
        if (takeChosenTasksWhole(taskList, aTakenTasks))
            return {};
    }

    updateChangedTasks(taskList, pointers, aServices, aFailures);
    removeTasks(taskList, pointers);
    insertTakenTasks(taskList, pointers, aFailures);
    return {};
}

void RemoveEmptySQLArguments(pugi::xml_document &aOutput)
{
    try {
        forEveryTask(GetFirstProgramTaskNode(aOutput.document_element()), [](pugi::xml_node t) {
            if (const pugi::xml_node sqlForm = t.child("SQL_FORM")) {
                removeEmptyArgument(sqlForm, "INARG");
                removeEmptyArgument(sqlForm, "OUTARG");
            }
        });
    } catch (const std::exception &) {
        // A tidy-up only: the program is valid with empty argument elements.
    }
}

void ReorderTaskSQLElements(pugi::xml_document &aOutput)
{
    forEveryTask(GetFirstProgramTaskNode(aOutput.document_element()), [](pugi::xml_node t) {
        try {
            reorderSQLElementsOf(t);
        } catch (const std::exception &) {
            // The order only follows the platform's habit; the task stands as it is.
        }
    });
}

void ProgramFileClosingSteps(pugi::xml_document &aOutput)
{
    RemoveEmptySQLArguments(aOutput);
    ReorderTaskSQLElements(aOutput);
}

void SetProgramFileWriter(TMergedWriteRequest &aRequest, TProgramFileServices aServices)
{
    foundation::MessageService *messages = aRequest.Messages;
    aRequest.Hooks.WriteProgramFile
        = [services = std::move(aServices), messages](pugi::xml_document &aOutput,
                                                      QList<TTakenTask> &aTakenTasks,
                                                      QList<TRowFailure> &aFailures) {
              return WriteProgramFile(aOutput, aTakenTasks, aFailures, services,
                                      messages ? *messages : foundation::messageService());
          };
    aRequest.Hooks.ProgramFileClosingSteps = ProgramFileClosingSteps;
}

// ---- task types -----------------------------------------------------------------------------

bool AreTaskTypesCompatible(const QString &aTop, const QString &aSub)
{
    const auto is
        = [](const QString &aType, const char *aLetter) { return aType == QLatin1String(aLetter); };
    if (is(aTop, "O") || is(aTop, "B"))
        return is(aSub, "O") || is(aSub, "B");
    for (const char *own : { "R", "C", "W" })
        if (is(aTop, own))
            return is(aSub, own) || is(aSub, "B");
    return false;
}

QString GetTaskTypeOfSide(int aRow, records::TMrgSide aSide)
{
    const MrgLines &list = outputState().TaskList;
    if (aRow < 0 || aRow >= int(list.size()))
        return {};
    const records::TMrgTask &task = *list[std::size_t(aRow)].Task();
    switch (aSide) {
    case records::msLeft:
        return task.Task_Type_Left;
    case records::msRight:
        return task.Task_Type_Right;
    case records::msBase:
        return task.Task_Type_Base;
    default:
        return {};
    }
}

QString GetTaskNameOfRow(int aRow)
{
    const MrgLines &list = outputState().TaskList;
    return aRow >= 0 && aRow < int(list.size()) ? list[std::size_t(aRow)].Task()->TaskName
                                                : QString();
}

bool CheckTakenTaskTypes(QString &aMessage)
{
    aMessage.clear();
    const MrgLines &list = outputState().TaskList;
    const std::vector<TMrgCommon> &takes = outputState().TaskTakes;
    QString top;
    for (int i = 0; i < int(list.size()); ++i) {
        TMrgTakeLine take = i < int(takes.size()) ? takes[std::size_t(i)].TakeLine : tlNone;
        if (take == tlNone)
            take = list[std::size_t(i)].TakeLine;
        if (take == tlNone)
            continue;
        const records::TMrgSide side = merge::TakeLineToMrgSide(take);
        if (top.isEmpty()) {
            top = GetTaskTypeOfSide(i, side);
            continue;
        }
        QString sub = GetTaskTypeOfSide(i, side);
        if (sub.isEmpty())
            sub = QStringLiteral("O");
        if (!AreTaskTypesCompatible(top, sub)) {
            aMessage = foundation::TranslateUIText(QStringLiteral("Top task type"))
                + QStringLiteral(" : ") + text::DecodeTaskType(top) + QStringLiteral("\r\n")
                + foundation::TranslateUIText(QStringLiteral("Subtask task type"))
                + QStringLiteral(" : ") + text::DecodeTaskType(sub) + QStringLiteral(" (")
                + GetTaskNameOfRow(i) + QStringLiteral(")");
            return false;
        }
    }
    return true;
}

} // namespace output
