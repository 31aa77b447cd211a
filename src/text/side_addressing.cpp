/*
 * Finds rows of one loaded side and translates between the kinds of ids that references carry. A
 * lookup typically takes the side's rows from sideOf, narrows them to a program, task or table
 * with an index range, scans them with findInRange or findFirst, and returns one field of the
 * first match. Task references build on taskInProgram, which climbs the parent chain one UpTask_ID
 * at a time. Some lookups treat the current side apart: they answer 0 for it or pass the question
 * to the lookups of the project being loaded. Nothing here changes a side.
 */
#include "text/side_addressing.h"

#include "foundation/variable_letters.h"
#include "foundation/version_rules.h"
#include "model/loaded_lookups.h"
#include "model/project_store.h"

#include <algorithm>

namespace text {

using namespace model;

const TComp_Data *sideOf(model::SideRef aSide)
{
    return aSide.data;
}

bool componentDataLoaded()
{
    return projectStore().componentDataLoaded;
}

// The program number is itself the position in Programs, so no search is needed.
const TProgram *programRecord(model::SideRef aSide, int program)
{
    const TComp_Data *side = sideOf(aSide);
    return side ? rowAt(side->Programs, program) : nullptr;
}

// Both ids are tested again inside the range, so a range that is wider than the one task still
// gives the right row.
const TTask *taskRecord(model::SideRef aSide, int program, int task)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side || task == 0)
        return nullptr;
    const int row
        = findInRange(side->Tasks, GetTaskIndexRange_Comps(aSide, program, task),
                      [&](const TTask &t) { return t.Program_ID == program && t.Task_ID == task; });
    return row < 0 ? nullptr : &side->Tasks[std::size_t(row)];
}

// Only the task id is tested; the range must therefore hold rows of this program alone, since task
// ids can repeat between programs.
const TTask *taskInProgram(model::SideRef aSide, int program, int task)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return nullptr;
    const int row
        = findInRange(side->Tasks, GetTaskIndexRange_Comps(aSide, program, AllTasksOfProgram),
                      [&](const TTask &t) { return t.Task_ID == task; });
    return row < 0 ? nullptr : &side->Tasks[std::size_t(row)];
}

bool sideHasMainProgram(model::SideRef aSide)
{
    const TProgram *first = programRecord(aSide, 1);
    return first && first->Main_Program;
}

int MainProgramOf(model::SideRef aSide)
{
    // The condition groups as (side and not read), so a side that is not loaded answers 1, not 0.
    const TComp_Data *side = sideOf(aSide);
    return side && side->MainProgramNotRead ? 0 : 1;
}

bool isMainProgram(model::SideRef aSide, int program)
{
    const TProgram *p = programRecord(aSide, program);
    return p && p->Main_Program;
}

// ---- Task references and task sets ------------------------------------------------------------

int GetAncestorTaskID(model::SideRef aSide, int program, int task, int levels)
{
    if (!sideOf(aSide))
        return 0;
    // With task 7 under 3 and 3 under the top level, one level gives 3, two give 0, and five still
    // give 0. A count of 0 or less returns the task itself. If a row is missing, the walk ends
    // with the last id reached, which need not be 0.
    for (int i = 0; i < levels && task != 0; ++i) {
        const TTask *t = taskInProgram(aSide, program, task);
        if (!t)
            break;
        task = t->UpTask_ID;
    }
    return task;
}

int GetTaskIDFromV10ID(model::SideRef aSide, int program, int task, int reference)
{
    // The main-program reference is passed through unchanged, even for a side that is not loaded.
    // Callers have to recognise it before they use the result as a task id.
    if (reference == kMainProgramTaskRef)
        return reference;
    // Reference 0 means the task itself; searching for it could hit a row whose platform id is 0.
    if (reference == 0)
        return task;
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return 0;
    const int row
        = findInRange(side->Tasks, GetTaskIndexRange_Comps(aSide, program, AllTasksOfProgram),
                      [&](const TTask &t) { return t.v10_ID == reference; });
    return row < 0 ? 0 : side->Tasks[std::size_t(row)].Task_ID;
}

// The same number means different things by version: 2 is the grandparent in an older source, but
// the task with platform id 2 in a newer one. The choice rests on the global source version flags,
// not on the side, so these must be set for the source in question before the call.
int ResolveReferencedTaskID(model::SideRef aSide, int program, int task, int reference)
{
    // Sources of version 13 and 14 write a task's platform id; older ones a count of levels.
    if (!foundation::SourceVersionFlags().SourceIsV13Or14A)
        return GetAncestorTaskID(aSide, program, task, reference);
    if (reference == 0)
        return task;
    return GetTaskIDFromV10ID(aSide, program, task, reference);
}

// The starting task is not added, only what lies above it: for 7 under 3 under the top level the
// set gains 3 and 0. If a row is missing, the climb ends there and 0 is not added. A set that
// already holds a parent other than 0 also ends the climb, so higher ancestors are then not added
// by this call.
void MarkUpTasks(model::SideRef aSide, int program, int task, TaskSet &set)
{
    // The set also stops a malformed chain that loops back on itself.
    while (true) {
        const TTask *t = taskInProgram(aSide, program, task);
        if (!t)
            return;
        const int parent = t->UpTask_ID;
        if (set.contains(parent) && parent != 0)
            return;
        set.insert(parent);
        if (parent == 0)
            return;
        task = parent;
    }
}

TaskSet TaskAndAncestors(model::SideRef aSide, int program, int task)
{
    // The task goes in first, so a chain that leads back to it stops there.
    TaskSet set { task };
    MarkUpTasks(aSide, program, task, set);
    return set;
}

bool IsMainProgramVariable(model::SideRef aSide, const QString &letters)
{
    const TComp_Data *side = sideOf(aSide);
    // Empty text is decided before the side is checked, so the answer for it depends only on
    // whether this is the current side.
    if (letters.isEmpty())
        return model::IsCurrentSide(aSide);
    if (!side)
        return false;
    // Longer names are accepted without being converted to a number or compared with the count.
    if (letters.size() > 3)
        return true;
    return foundation::VariableLettersToNumber(letters) <= side->MAIN_PRG_VARS;
}

// ---- Id mappings --------------------------------------------------------------------------------

namespace {

// The v10_ID of rows[index] for 0 < index < length; 0 otherwise.
template<typename T> int ownerV10ID(const std::vector<T> &rows, int index)
{
    if (index <= 0)
        return 0;
    const T *row = rowAt(rows, index);
    return row ? row->v10_ID : 0;
}

} // namespace

int GetTaskV10ID(model::SideRef aSide, int program, int task)
{
    // Task 0 is the program's own level and has no subtask row; GetProgramV10ID gives the id for
    // that level.
    if (task == 0)
        return 0;
    const TTask *t = taskInProgram(aSide, program, task);
    return t ? t->v10_ID : 0;
}

int GetProgramV10ID(model::SideRef aSide, int program)
{
    const TComp_Data *side = sideOf(aSide);
    return side ? ownerV10ID(side->Programs, program) : 0;
}

int GetTableV10ID(model::SideRef aSide, int table)
{
    const TComp_Data *side = sideOf(aSide);
    return side ? ownerV10ID(side->Tables, table) : 0;
}

int GetHelpV10ID(model::SideRef aSide, int help)
{
    const TComp_Data *side = sideOf(aSide);
    return side ? ownerV10ID(side->Help, help) : 0;
}

// Components are searched by Component_ID, not read by position as programs, tables and helps are,
// so their order in the array does not matter.
int GetComponentV10ID(model::SideRef aSide, int component)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side || component <= 0)
        return 0;
    const int row = findFirst(side->Magic_Components, [&](const TMagic_Component &c) {
        return c.Component_ID == component;
    });
    return row < 0 ? 0 : side->Magic_Components[std::size_t(row)].v10_ID;
}

// Takes any id, including 0, which matches the first model whose platform id is 0. Use
// GetModelIDFromV10ID where 0 or less means that there is no reference.
int FindModelIndexByV10ID(model::SideRef aSide, int v10ID)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return 0;
    const int row = findFirst(side->Models, [&](const TModel &m) { return m.v10_ID == v10ID; });
    return row < 0 ? 0 : side->Models[std::size_t(row)].ID;
}

int GetModelIDFromV10ID(model::SideRef aSide, int v10ID)
{
    if (v10ID <= 0)
        return 0;
    return FindModelIndexByV10ID(aSide, v10ID);
}

int FindTableIndexByV10ID(model::SideRef aSide, int v10ID)
{
    const TComp_Data *side = sideOf(aSide);
    // Only 0 counts as no reference here; a negative id is still searched for, unlike in
    // FindHelpIndexByV10ID.
    if (!side || v10ID == 0)
        return 0;
    const int row = findFirst(side->Tables, [&](const TTable &t) { return t.v10_ID == v10ID; });
    return row < 0 ? 0 : side->Tables[std::size_t(row)].ID;
}

int FindHelpIndexByV10ID(model::SideRef aSide, int v10ID)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side || v10ID <= 0)
        return 0;
    const int row = findFirst(side->Help, [&](const THelp &h) { return h.v10_ID == v10ID; });
    return row < 0 ? 0 : side->Help[std::size_t(row)].Help_ID;
}

int FindRightIDByV10ID(model::SideRef aSide, int v10ID)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return 0;
    const int row = findFirst(side->Rights, [&](const TRight &r) { return r.v10_ID == v10ID; });
    return row < 0 ? 0 : side->Rights[std::size_t(row)].Right_ID;
}

int GetRightIDFromV10ID(model::SideRef aSide, int v10ID)
{
    return FindRightIDByV10ID(aSide, v10ID);
}

// Adds the check for 0 or less that GetComponentIDByV10ID leaves out; without it an empty
// reference could match a component whose platform id is 0.
int FindComponentIndexByV10ID(model::SideRef aSide, int v10ID)
{
    if (v10ID <= 0)
        return 0;
    return GetComponentIDByV10ID(aSide, v10ID);
}

int GetComponentIDByV10ID(model::SideRef aSide, int v10ID)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return 0;
    const int row = findFirst(side->Magic_Components,
                              [&](const TMagic_Component &c) { return c.v10_ID == v10ID; });
    return row < 0 ? 0 : side->Magic_Components[std::size_t(row)].Component_ID;
}

// Answers the task's number, not its Task_ID. The two are not interchangeable:
// GetTaskIDByParentAndNumber needs the parent as well to get from a number back to an id.
int GetTaskNumberByV10ID(model::SideRef aSide, int program, int v10ID)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return 0;
    const int row
        = findInRange(side->Tasks, GetTaskIndexRange_Comps(aSide, program, AllTasksOfProgram),
                      [&](const TTask &t) { return t.v10_ID == v10ID; });
    return row < 0 ? 0 : side->Tasks[std::size_t(row)].Task_No;
}

int GetTaskIDByParentAndNumber(model::SideRef aSide, int program, int parentTask, int taskNumber)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side || taskNumber == 0)
        return 0;
    // The number alone does not identify a task, so the parent has to match too; parent 0 selects
    // among the tasks directly below the program.
    const int row = findInRange(
        side->Tasks, GetTaskIndexRange_Comps(aSide, program, AllTasksOfProgram),
        [&](const TTask &t) { return t.UpTask_ID == parentTask && t.Task_No == taskNumber; });
    return row < 0 ? 0 : side->Tasks[std::size_t(row)].Task_ID;
}

int GetDisplayIDFromV10ID(model::SideRef aSide, int program, int task, int v10ID)
{
    const TComp_Data *side = sideOf(aSide);
    // The current side answers 0 before any row is looked at, so a caller cannot tell this from an
    // id without a match.
    if (model::IsCurrentSide(aSide) || !side || v10ID <= 0)
        return 0;
    const int row = findInRange(
        side->Displays, GetDisplaysIndexRange_Comps(aSide, program, task), [&](const TDisplay &d) {
            return d.Program_ID == program && d.Task_ID == task && d.v10_ID == v10ID;
        });
    return row < 0 ? 0 : side->Displays[std::size_t(row)].Display_ID;
}

int FindFormIDByV10ID(model::SideRef aSide, int program, int task, int v10ID)
{
    return GetDisplayIDFromV10ID(aSide, program, task, v10ID);
}

int GetVirtualFieldIDFromV10ID(model::SideRef aSide, int program, int task, int v10ID)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return 0;
    // The match tests only the device id and leaves program and task to the range.
    const int row = findInRange(side->Virtuals, GetVirtualsIndexRange_Comps(aSide, program, task),
                                [&](const TVirtual_Field &v) { return v.v10_eDevID == v10ID; });
    return row < 0 ? 0 : side->Virtuals[std::size_t(row)].Field_ID;
}

int GetVirtualFieldModelByISN(model::SideRef aSide, int program, int task, int isn)
{
    const int row = FindVirtualFieldIndexByISN(aSide, program, task, isn);
    // An index of 0 or more is found only on a loaded side, so sideOf needs no null check here.
    return row < 0 ? 0 : sideOf(aSide)->Virtuals[std::size_t(row)].Model;
}

int FindVirtualFieldIndexByISN(model::SideRef aSide, int program, int task, int isn)
{
    const TComp_Data *side = sideOf(aSide);
    // The failure value is -1 and not 0, because the result is a position in Virtuals and 0 is a
    // valid one.
    if (!side)
        return -1;
    return findInRange(side->Virtuals, GetVirtualsIndexRange_Comps(aSide, program, task),
                       [&](const TVirtual_Field &v) { return v.ISN == isn; });
}

int GetProgramIDByISN(model::SideRef aSide, int isn)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return 0;
    // Searches the program-header list and not Programs, so a program is found by its header
    // whether or not it has a row of its own.
    const int row = findFirst(side->ProgramHeaders,
                              [&](const TProgramNameLookup &h) { return h.ProgramISN == isn; });
    return row < 0 ? 0 : side->ProgramHeaders[std::size_t(row)].ProgramID;
}

int GetTableFieldIDByISN(model::SideRef aSide, int table, int isn)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return 0;
    // The ISN is compared only together with the table id, so an equal ISN in another table cannot
    // match even if the range reaches into it.
    const int row
        = findInRange(side->Table_Fields, GetTableFieldsIndexRange_Comps(aSide, table),
                      [&](const TTable_Field &f) { return f.Table_ID == table && f.ISN == isn; });
    return row < 0 ? 0 : side->Table_Fields[std::size_t(row)].Field_ID;
}

int GetTableKeyIDByISN(model::SideRef aSide, int table, int isn)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return 0;
    const int row
        = findInRange(side->Table_Keys, GetTableKeysIndexRange_Comps(aSide, table),
                      [&](const TTable_Key &k) { return k.Table_ID == table && k.ISN == isn; });
    return row < 0 ? 0 : side->Table_Keys[std::size_t(row)].Key_ID;
}

int GetExpressionIDByFlowISN(model::SideRef aSide, int program, int task, int flowISN)
{
    // While a source is read, its expressions are found as its readers find them: by the ids
    // the references already are, or in the project being loaded.
    if (model::IsCurrentSide(aSide))
        return model::GetLoadedExpressionIDByFlowISN(program, task, flowISN);
    const TComp_Data *side = sideOf(aSide);
    if (!side || flowISN <= 0)
        return 0;
    const int row = findInRange(
        side->Expressions, GetExpressionsIndexRange_Comps(aSide, program, task),
        [&](const TExpression &e) {
            return e.Program_ID == program && e.Task_ID == task && e.FlowISN == flowISN;
        });
    return row < 0 ? 0 : side->Expressions[std::size_t(row)].Exp_ID;
}

// The reverse of GetExpressionIDByFlowISN for sides other than the current one; for the current
// side it answers 0 instead of asking the loaded lookups.
int GetExpressionFlowISN(model::SideRef aSide, int program, int task, int expressionID)
{
    const TComp_Data *side = sideOf(aSide);
    if (model::IsCurrentSide(aSide) || !side || expressionID <= 0)
        return 0;
    const int row = findInRange(
        side->Expressions, GetExpressionsIndexRange_Comps(aSide, program, task),
        [&](const TExpression &e) {
            return e.Program_ID == program && e.Task_ID == task && e.Exp_ID == expressionID;
        });
    return row < 0 ? 0 : side->Expressions[std::size_t(row)].FlowISN;
}

int GetIOFileIDByFlowISN(model::SideRef aSide, int program, int task, int flowISN)
{
    const TComp_Data *side = sideOf(aSide);
    if (model::IsCurrentSide(aSide) || !side || flowISN <= 0)
        return 0;
    const int row = findInRange(
        side->IOFiles, GetIOFilesIndexRange_Comps(aSide, program, task), [&](const TIOFile &f) {
            return f.Program_ID == program && f.Task_ID == task && f.FlowISN == flowISN;
        });
    return row < 0 ? 0 : side->IOFiles[std::size_t(row)].IOFile_ID;
}

int FindMainMenuIndexByToolNumber(model::SideRef aSide, int toolNumber)
{
    const TComp_Data *side = sideOf(aSide);
    if (model::IsCurrentSide(aSide) || !side)
        return 0;
    const int row = findFirst(side->Main_Menus,
                              [&](const TMain_Menu &m) { return m.ToolNumber == toolNumber; });
    return row < 0 ? 0 : side->Main_Menus[std::size_t(row)].Main_Menu_ID;
}

namespace {

// The number in its component project of the first item of the side that matches.
template<typename Match> int componentItemISN(model::SideRef aSide, Match aMatch)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return 0;
    const int row = findFirst(side->Magic_Component_Items, aMatch);
    return row < 0 ? 0 : side->Magic_Component_Items[std::size_t(row)].Item_ISN_In_Project;
}

} // namespace

int GetComponentItemID(model::SideRef aSide, int component, int itemKind, int v10ID)
{
    return componentItemISN(aSide, [&](const TMagic_Component_Item &item) {
        return item.Component_ID == component && int(item.Item_Type) == itemKind
            && item.v10_ID == v10ID;
    });
}

int GetComponentItemID(model::SideRef aSide, int component, const QString &itemType, int v10ID)
{
    return componentItemISN(aSide, [&](const TMagic_Component_Item &item) {
        return item.Component_ID == component && item.Item_Type_Letter == itemType
            && item.v10_ID == v10ID;
    });
}

// ---- Counts and numbering -----------------------------------------------------------------------

int CountModels(model::SideRef aSide)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return 0;
    // Rows with an ID of 0 or less are placeholders for this purpose and do not count.
    return int(std::count_if(side->Models.begin(), side->Models.end(),
                             [](const TModel &m) { return m.ID > 0; }));
}

int CountPrograms(model::SideRef aSide)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return 0;
    return int(std::count_if(side->ProgramHeaders.begin(), side->ProgramHeaders.end(),
                             [](const TProgramNameLookup &h) { return h.ProgramID > 0; }));
}

// Counts the items of the kind up to and including the wanted one, then adds the side's own
// objects. If the wanted model is the second model item and Models has 11 rows, the result is 2 +
// 10 = 12.
int GetComponentItemNumber(model::SideRef aSide, int component, int itemKind, int id)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return 0;
    // A project-wide setting decides whether the id passed in is compared with the item's platform
    // id or its Item_ID, so callers must pass the kind that matches it.
    const bool byV10 = projectStore().matchComponentItemsByV10ID;
    // Without a match the count of all items of the kind stands.
    int count = 0;
    for (const TMagic_Component_Item &item : side->Magic_Component_Items) {
        if (int(item.Item_Type) != itemKind)
            continue;
        ++count;
        if (item.Component_ID == component && (byV10 ? item.v10_ID : item.Item_ID) == id)
            break;
    }
    // Row 0 is not an object of its own, so it is taken off; an empty array must give 0 and not
    // -1.
    const auto ownRows = [](std::size_t size) { return size == 0 ? 0 : int(size) - 1; };
    switch (itemKind) {
    case ciModel:
        return count + ownRows(side->Models.size());
    case ciDataSource:
        return count + ownRows(side->Tables.size());
    // Programs are counted from the header list, so this number does not depend on how many
    // program rows are present.
    case ciProgram:
        return count + CountPrograms(aSide);
    case ciRight:
        return count + ownRows(side->Rights.size());
    default:
        return count;
    }
}

int FindTaskOfVariableLetters(model::SideRef aSide, int program, int task, const QString &letters)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return -1;
    const int n = foundation::VariableLettersToNumber(letters);
    const std::vector<TNewIndex> &indexes = side->NewIndexes.rows();
    if (indexes.empty())
        return -1;
    // In program 1 the main-program reference means the top level, whose variables are in row 0 of
    // the task details.
    if (program == 1 && task == kMainProgramTaskRef)
        task = 0;
    // Program 0, which MainProgramOf can return, is turned away here, so that row 0 of the index
    // is never taken for a program.
    const TNewIndex *entry = program > 0 ? rowAt(indexes, program) : nullptr;
    if (!entry)
        return -1;
    // Both ends belong to the range, and the names are compared by their numbers, because text
    // order would put AA before B.
    const auto encloses = [&](const TNewTaskIndex &t) {
        return foundation::VariableLettersToNumber(t.Variable_AA_Start) <= n
            && foundation::VariableLettersToNumber(t.Variable_AA_Stop) >= n;
    };
    // The task's own range goes first, so it wins over an ancestor whose range also holds the
    // name.
    if (const TNewTaskIndex *own = rowAt(entry->Tasks_Details, task); own && encloses(*own))
        return task;
    TaskSet ancestors;
    MarkUpTasks(aSide, program, task, ancestors);
    // Rows are numbered by task id, and ancestors are tried in that order, not from the nearest
    // upwards. For task 7 under 3 under the top level, row 0 is tried before row 3, so the lower
    // id wins if both ranges hold the name.
    for (std::size_t i = 0; i < entry->Tasks_Details.size(); ++i) {
        if (ancestors.contains(int(i)) && encloses(entry->Tasks_Details[i]))
            return int(i);
    }
    // The failure value is -1 because 0 is a real answer, the program's top level.
    return -1;
}

} // namespace text
