#include "model/store.h"

#include <new>
#include <utility>

namespace model {

namespace {

ModelState g_modelState;

// Calls f(a.X, b.X) for every array of the moved set, in field order: every array field
// from Models to gFolders except the control model names and the operation property names,
// which are never stored per slot.
template<typename A, typename B, typename F> void forEachMovedArray(A &a, B &b, F &&f)
{
    f(a.Models, b.Models);
    f(a.Model_Properties, b.Model_Properties);
    f(a.SubModel_Properties, b.SubModel_Properties);
    f(a.Model_Triggers, b.Model_Triggers);
    f(a.Help, b.Help);
    f(a.Help_Properties, b.Help_Properties);
    f(a.Tables, b.Tables);
    f(a.Table_Fields, b.Table_Fields);
    f(a.Table_Fields_Props, b.Table_Fields_Props);
    f(a.Table_Fields_Sub_Props, b.Table_Fields_Sub_Props);
    f(a.Table_Field_Sub_Property_Triggers, b.Table_Field_Sub_Property_Triggers);
    f(a.Table_Keys, b.Table_Keys);
    f(a.Table_Key_Segments, b.Table_Key_Segments);
    f(a.Table_Foreign_Keys, b.Table_Foreign_Keys);
    f(a.Table_Foreign_Key_Segments, b.Table_Foreign_Key_Segments);
    f(a.DataRelationships, b.DataRelationships);
    f(a.DataRelationshipFields, b.DataRelationshipFields);
    f(a.Programs, b.Programs);
    f(a.Tasks, b.Tasks);
    f(a.Expressions, b.Expressions);
    f(a.Sort_Variables, b.Sort_Variables);
    f(a.DBTables, b.DBTables);
    f(a.IOFiles, b.IOFiles);
    f(a.Virtuals, b.Virtuals);
    f(a.Virtual_Props, b.Virtual_Props);
    f(a.Virtual_SubProps, b.Virtual_SubProps);
    f(a.Virtual_Triggers, b.Virtual_Triggers);
    f(a.Break_Levels, b.Break_Levels);
    f(a.Event_Handlers, b.Event_Handlers);
    f(a.Operations_Raise_Event, b.Operations_Raise_Event);
    f(a.Operations_Raise_Event_Args, b.Operations_Raise_Event_Args);
    f(a.Events, b.Events);
    f(a.EventArguments, b.EventArguments);
    f(a.Main_Menus, b.Main_Menus);
    f(a.Menu_Entries, b.Menu_Entries);
    f(a.Menu_Arguments, b.Menu_Arguments);
    f(a.Menu_Event_Triggers, b.Menu_Event_Triggers);
    f(a.Menu_Tools, b.Menu_Tools);
    f(a.Handler_Flows, b.Handler_Flows);
    f(a.Operations_Select, b.Operations_Select);
    f(a.Operations_Update, b.Operations_Update);
    f(a.Operations_Remark, b.Operations_Remark);
    f(a.Operations_Verify, b.Operations_Verify);
    f(a.Operations_Evaluate, b.Operations_Evaluate);
    f(a.Operations_Exit, b.Operations_Exit);
    f(a.Operations_Block, b.Operations_Block);
    f(a.Operations_Link, b.Operations_Link);
    f(a.Operations_Call_Task, b.Operations_Call_Task);
    f(a.Operations_Call_Task_Arguments, b.Operations_Call_Task_Arguments);
    f(a.Operations_Output_Form, b.Operations_Output_Form);
    f(a.Operations_Input_Form, b.Operations_Input_Form);
    f(a.Operations_Browse, b.Operations_Browse);
    f(a.Operations_Invoke, b.Operations_Invoke);
    f(a.Operations_Invoke_Arguments, b.Operations_Invoke_Arguments);
    f(a.Displays, b.Displays);
    f(a.Display_Properties, b.Display_Properties);
    f(a.Display_Items, b.Display_Items);
    f(a.Display_Item_Properties, b.Display_Item_Properties);
    f(a.Display_Item_Sub_Properties, b.Display_Item_Sub_Properties);
    f(a.Display_Item_Triggers, b.Display_Item_Triggers);
    f(a.Tags_Table, b.Tags_Table);
    f(a.Direct_SQLs, b.Direct_SQLs);
    f(a.SQL_Input_Arguments, b.SQL_Input_Arguments);
    f(a.SQL_Output_Arguments, b.SQL_Output_Arguments);
    f(a.DBSQLWhere_Variables, b.DBSQLWhere_Variables);
    f(a.Magic_Components, b.Magic_Components);
    f(a.Magic_Component_Items, b.Magic_Component_Items);
    f(a.Select_Programs, b.Select_Programs);
    f(a.Source_Tables, b.Source_Tables);
    f(a.Source_Table_Ranges, b.Source_Table_Ranges);
    f(a.Source_Table_Range_Fields, b.Source_Table_Range_Fields);
    f(a.SubTasks, b.SubTasks);
    f(a.Rights, b.Rights);
    f(a.Menu_Rights, b.Menu_Rights);
    f(a.Model_Rights, b.Model_Rights);
    f(a.Table_Rights, b.Table_Rights);
    f(a.PrograM_Rights, b.PrograM_Rights);
    f(a.Help_Rights, b.Help_Rights);
    f(a.Component_Rights, b.Component_Rights);
    f(a.Operations_Declare, b.Operations_Declare);
    f(a.Operations_Reference, b.Operations_Reference);
    f(a.ProgIDX_Values, b.ProgIDX_Values);
    f(a.Range_Fields, b.Range_Fields);
    f(a.Display_Items_Tree_Controls, b.Display_Items_Tree_Controls);
    f(a.gVirtualAttributesList, b.gVirtualAttributesList);
    f(a.gVirtualFieldTypeList, b.gVirtualFieldTypeList);
    f(a.gCommentsList, b.gCommentsList);
    f(a.gChangedNamesList, b.gChangedNamesList);
    f(a.gBreakLevelList, b.gBreakLevelList);
    f(a.Progs, b.Progs);
    f(a.ProjectProperties, b.ProjectProperties);
    f(a.Aliases, b.Aliases);
    f(a.gFolders_Models, b.gFolders_Models);
    f(a.gFolders_Tables, b.gFolders_Tables);
    f(a.gFolders_Programs, b.gFolders_Programs);
    f(a.gFolders_Helps, b.gFolders_Helps);
    f(a.gFolders_Rights, b.gFolders_Rights);
    f(a.gFolders_CRRs, b.gFolders_CRRs);
    f(a.gFolders_Progs, b.gFolders_Progs);
    f(a.gFolders, b.gFolders);
}

template<typename T> void takeArray(std::vector<T> &to, std::vector<T> &from)
{
    to = std::exchange(from, std::vector<T> {});
}

template<typename T> void takeArray(ArrayHandle<T> &to, ArrayHandle<T> &from)
{
    to = std::exchange(from, ArrayHandle<T> {});
}

template<typename T> void copyArray(std::vector<T> &to, const std::vector<T> &from)
{
    to = from;
}

template<typename T> void copyArray(ArrayHandle<T> &to, const ArrayHandle<T> &from)
{
    to = from.clone();
}

template<typename T> void emptyArray(std::vector<T> &rows)
{
    std::vector<T>().swap(rows);
}

template<typename T> void emptyArray(ArrayHandle<T> &rows)
{
    rows.release();
}

// Moves the rows of one child array of a program into a slot, replacing the slot's rows.
template<typename T> void replaceRows(std::vector<T> &slotRows, std::vector<T> &currentRows)
{
    takeArray(slotRows, currentRows);
}

// Appends the rows of one child array of a program to the slot's rows.
template<typename T> void appendRows(std::vector<T> &slotRows, std::vector<T> &currentRows)
{
    slotRows.insert(slotRows.end(), std::make_move_iterator(currentRows.begin()),
                    std::make_move_iterator(currentRows.end()));
    emptyArray(currentRows);
}

void copyStoredScalars(TComp_Data &to, const TComp_Data &from)
{
    to.StartIndexLength = from.StartIndexLength;
    to.GlobalIndex = from.GlobalIndex;
    to.MAIN_PRG_DSPS = from.MAIN_PRG_DSPS;
    to.MAIN_PRG_VARS = from.MAIN_PRG_VARS;
    to.Main_Prg_Events = from.Main_Prg_Events;
    to.ProjectName = from.ProjectName;
    to.UpTasks_Set = from.UpTasks_Set;
    to.UniPaaS2 = from.UniPaaS2;
    to.SelectVirtualTotal = from.SelectVirtualTotal;
    to.SelectRealTotal = from.SelectRealTotal;
}

} // namespace

void ModelState::reset()
{
    *this = ModelState {};
}

ModelState &modelState()
{
    return g_modelState;
}

TComp_Data *sideData(int slot)
{
    ModelState &state = modelState();
    if (slot < 0)
        return &state.current;
    if (std::size_t(slot) >= state.store.Comp_Data.size())
        return nullptr;
    return &state.store.Comp_Data[std::size_t(slot)];
}

void StoreParsedSourcesToSide(const QString &projectName, const QString &projectFile, int slot)
{
    ModelState &state = modelState();
    std::vector<TComp_Data> &store = state.store.Comp_Data;
    if (slot < -1)
        return;
    if (slot == -1) {
        store.emplace_back();
        slot = int(store.size()) - 1;
        store.back().App_ID = int(store.size());
        store.back().ProjectName = projectName;
        store.back().ProjectFile = projectFile;
    }
    if (std::size_t(slot) >= store.size())
        store.resize(std::size_t(slot) + 10);

    TComp_Data &side = store[std::size_t(slot)];
    TComp_Data &current = state.current;
    if (!projectFile.isEmpty())
        side.ProjectFile = projectFile;
    forEachMovedArray(side, current, [](auto &to, auto &from) { takeArray(to, from); });
    takeArray(side.NewIndexes, current.NewIndexes);
    takeArray(side.NewIndexes_Tables, current.NewIndexes_Tables);
    takeArray(side.NewIndexes_Models, current.NewIndexes_Models);
    copyStoredScalars(side, current);
}

bool CopySideData(int sourceSlot, int targetSlot)
{
    return CopySideDataChecked(sourceSlot, targetSlot, {});
}

bool CopySideDataChecked(int sourceSlot, int targetSlot,
                         const std::function<void()> &afterEachArray)
{
    std::vector<TComp_Data> &store = modelState().store.Comp_Data;
    if (store.size() == 1)
        store.resize(2);
    const auto inStore = [&](int slot) { return slot >= 0 && std::size_t(slot) < store.size(); };
    if (!inStore(sourceSlot) || !inStore(targetSlot))
        return false;
    if (sourceSlot == targetSlot)
        return true; // clearing the target first would lose the very rows to copy

    const TComp_Data &source = store[std::size_t(sourceSlot)];
    TComp_Data staged;
    try {
        forEachMovedArray(staged, source, [&](auto &to, const auto &from) {
            copyArray(to, from);
            if (afterEachArray)
                afterEachArray();
        });
    } catch (const std::bad_alloc &) {
        return false;
    }

    // From here on nothing allocates: the staged rows are moved into the cleared target.
    ClearSideData(targetSlot);
    TComp_Data &target = store[std::size_t(targetSlot)];
    forEachMovedArray(target, staged, [](auto &to, auto &from) { takeArray(to, from); });
    // Shared, not copied: both slots hold the same index-range arrays.
    target.NewIndexes = source.NewIndexes.share();
    target.NewIndexes_Tables = source.NewIndexes_Tables.share();
    target.NewIndexes_Models = source.NewIndexes_Models.share();
    copyStoredScalars(target, source);
    return true;
}

void ClearSideData(int slot)
{
    TComp_Data *side = sideData(slot);
    if (side == nullptr)
        return;
    forEachMovedArray(*side, *side, [](auto &rows, auto &) { emptyArray(rows); });
    side->MAIN_PRG_DSPS = 0;
    side->MAIN_PRG_VARS = 0;
    side->Main_Prg_Events = 0;
    side->UpTasks_Set.reset();
}

void StoreLoadedProgramToSide(int slot, bool commandLineRun)
{
    ModelState &state = modelState();
    std::vector<TComp_Data> &store = state.store.Comp_Data;
    if (slot < 0)
        return;
    if (std::size_t(slot) >= store.size())
        store.resize(std::size_t(slot) + 10);
    TComp_Data &side = store[std::size_t(slot)];
    TComp_Data &current = state.current;

    // The program row is the last one read; element 0 of the slot's programs stays empty.
    // With no program read there is no row to add.
    if (!current.Programs.empty()) {
        side.Programs.resize(side.Programs.empty() ? 2 : side.Programs.size() + 1);
        side.Programs.back() = std::move(current.Programs.back());
        emptyArray(current.Programs);
    }

    replaceRows(side.Tasks, current.Tasks);
    replaceRows(side.Expressions, current.Expressions);
    replaceRows(side.Sort_Variables, current.Sort_Variables);
    replaceRows(side.DBTables, current.DBTables);
    replaceRows(side.IOFiles, current.IOFiles);
    replaceRows(side.Virtuals, current.Virtuals);
    replaceRows(side.Virtual_Props, current.Virtual_Props);
    replaceRows(side.Virtual_SubProps, current.Virtual_SubProps);
    replaceRows(side.Virtual_Triggers, current.Virtual_Triggers);
    replaceRows(side.Break_Levels, current.Break_Levels);
    replaceRows(side.Event_Handlers, current.Event_Handlers);
    replaceRows(side.Operations_Raise_Event, current.Operations_Raise_Event);
    replaceRows(side.Operations_Raise_Event_Args, current.Operations_Raise_Event_Args);

    // User events of every program stored into the slot stay, in the order stored.
    appendRows(side.Events, current.Events);
    appendRows(side.EventArguments, current.EventArguments);

    replaceRows(side.Handler_Flows, current.Handler_Flows);
    replaceRows(side.Operations_Link, current.Operations_Link);
    replaceRows(side.Operations_Select, current.Operations_Select);
    replaceRows(side.Operations_Update, current.Operations_Update);
    replaceRows(side.Operations_Remark, current.Operations_Remark);
    replaceRows(side.Operations_Verify, current.Operations_Verify);
    replaceRows(side.Operations_Evaluate, current.Operations_Evaluate);
    replaceRows(side.Operations_Exit, current.Operations_Exit);
    replaceRows(side.Operations_Block, current.Operations_Block);
    replaceRows(side.Operations_Call_Task, current.Operations_Call_Task);
    replaceRows(side.Operations_Call_Task_Arguments, current.Operations_Call_Task_Arguments);
    replaceRows(side.Operations_Output_Form, current.Operations_Output_Form);
    replaceRows(side.Operations_Input_Form, current.Operations_Input_Form);
    replaceRows(side.Operations_Browse, current.Operations_Browse);
    replaceRows(side.Operations_Invoke, current.Operations_Invoke);
    replaceRows(side.Operations_Invoke_Arguments, current.Operations_Invoke_Arguments);
    replaceRows(side.Displays, current.Displays);
    replaceRows(side.Display_Properties, current.Display_Properties);
    replaceRows(side.Display_Items, current.Display_Items);
    replaceRows(side.Display_Item_Properties, current.Display_Item_Properties);
    replaceRows(side.Display_Item_Sub_Properties, current.Display_Item_Sub_Properties);
    replaceRows(side.Display_Item_Triggers, current.Display_Item_Triggers);
    replaceRows(side.Tags_Table, current.Tags_Table);
    replaceRows(side.Direct_SQLs, current.Direct_SQLs);
    replaceRows(side.SQL_Input_Arguments, current.SQL_Input_Arguments);
    replaceRows(side.SQL_Output_Arguments, current.SQL_Output_Arguments);
    replaceRows(side.DBSQLWhere_Variables, current.DBSQLWhere_Variables);
    replaceRows(side.Select_Programs, current.Select_Programs);
    replaceRows(side.Source_Tables, current.Source_Tables);
    replaceRows(side.Source_Table_Ranges, current.Source_Table_Ranges);
    replaceRows(side.Source_Table_Range_Fields, current.Source_Table_Range_Fields);
    replaceRows(side.SubTasks, current.SubTasks);

    emptyArray(current.Table_Rights); // not stored

    replaceRows(side.PrograM_Rights, current.PrograM_Rights);
    replaceRows(side.Operations_Declare, current.Operations_Declare);
    replaceRows(side.Operations_Reference, current.Operations_Reference);
    replaceRows(side.ProgIDX_Values, current.ProgIDX_Values);
    replaceRows(side.Range_Fields, current.Range_Fields);

    // Shared, not copied: the slot and the current data hold the same lookup lists.
    side.Display_Items_Tree_Controls = current.Display_Items_Tree_Controls.share();
    side.gVirtualAttributesList = current.gVirtualAttributesList.share();
    side.gVirtualFieldTypeList = current.gVirtualFieldTypeList.share();
    side.gCommentsList = current.gCommentsList.share();
    side.gChangedNamesList = current.gChangedNamesList.share();
    side.gBreakLevelList = current.gBreakLevelList.share();

    if (commandLineRun) {
        takeArray(side.NewIndexes, current.NewIndexes);
        takeArray(side.NewIndexes_Tables, current.NewIndexes_Tables);
        takeArray(side.NewIndexes_Models, current.NewIndexes_Models);
    }

    side.StartIndexLength = current.StartIndexLength;
    side.GlobalIndex = current.GlobalIndex;
    side.MAIN_PRG_DSPS = current.MAIN_PRG_DSPS;
    side.MAIN_PRG_VARS = current.MAIN_PRG_VARS;
    side.Main_Prg_Events = current.Main_Prg_Events;
}

} // namespace model
