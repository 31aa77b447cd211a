/*
 * Builds the list of components that the rows of a side refer to, with a flag for each repository
 * kind needed from them. CollectComponentUsage walks the side's row tables and passes each
 * reference to AddComponentUsage, which resolves the component's two ids through Magic_Components,
 * finds or appends the entry and sets the flag. Entries are keyed by project number and component
 * id, so repeated references gather their flags in one entry. The side is only read and the
 * caller's list is what changes, so several sides can be collected into one list under different
 * project numbers.
 */
#include "text/component_usage.h"

#include "foundation/interned_names.h"

namespace text {

using namespace records;
using model::TComp_Data;

namespace {

// The first matching row wins, and null means that the side lists no such component. The result
// points into the side's own rows, so it must not be kept across a change of them.
const TMagic_Component *componentByID(const TComp_Data &aSide, int aComponentID)
{
    for (const TMagic_Component &c : aSide.Magic_Components) {
        if (c.Component_ID == aComponentID)
            return &c;
    }
    return nullptr;
}

const TMagic_Component *componentByV10ID(const TComp_Data &aSide, int aV10ID)
{
    for (const TMagic_Component &c : aSide.Magic_Components) {
        if (c.v10_ID == aV10ID)
            return &c;
    }
    return nullptr;
}

} // namespace

// Gives a position rather than a pointer because appending to the list can move its entries.
int FindComponentUsage(const std::vector<TComponentUsage> &aList, int aProjectID, int aComponentID)
{
    const std::vector<TComponentUsage> &usage = aList;
    for (std::size_t i = 0; i < usage.size(); ++i) {
        if (usage[i].ProjectID == aProjectID && usage[i].CompID == aComponentID)
            return int(i);
    }
    return -1;
}

void AddComponentUsage(std::vector<TComponentUsage> &aList, model::SideRef aSide, int aProjectID,
                       int aID, int aValue, bool aByComponentID, TRepository aKind)
{
    const TComp_Data *side = aSide.data;
    // The id that the caller did not give stays 0 when the side has no data or lists no matching
    // component.
    int componentID = 0;
    int v10ID = 0;
    if (aByComponentID) {
        componentID = aID;
        const TMagic_Component *c = side ? componentByID(*side, aID) : nullptr;
        v10ID = c ? c->v10_ID : 0;
    } else {
        // When no component has this v10 id, the component id is 0, so such references of one
        // project number meet in a single entry.
        v10ID = aID;
        const TMagic_Component *c = side ? componentByV10ID(*side, aID) : nullptr;
        componentID = c ? c->Component_ID : 0;
    }
    int index = FindComponentUsage(aList, aProjectID, componentID);
    if (index < 0) {
        // The ids and the name are set once, by the first reference; later calls for the same
        // component touch only the flags and the list of used programs.
        TComponentUsage entry;
        entry.ProjectID = aProjectID;
        entry.CompID = componentID;
        entry.CompISN = v10ID;
        // Both modes look the name up by the v10 id, the same id that is stored as CompISN.
        const TMagic_Component *c = side ? componentByV10ID(*side, v10ID) : nullptr;
        entry.CompName = c ? c->Component_Name : QString();
        aList.push_back(entry);
        index = int(aList.size()) - 1;
    }
    // Taken only after the append: push_back can reallocate the list, and a reference taken
    // earlier would then dangle.
    TComponentUsage &entry = aList[std::size_t(index)];
    switch (aKind) {
    case rpModels:
        entry.LoadModels = true;
        break;
    case rpDataSources:
        entry.LoadDataSources = true;
        break;
    case rpPrograms:
        entry.LoadPrograms = true;
        // Appended on every call, with no check for duplicates.
        entry.ListOfUsedProgramsISNs.push_back(aValue);
        break;
    case rpHelps:
        entry.LoadHelps = true;
        break;
    case rpRights:
        entry.LoadRights = true;
        break;
    // A kind without a flag, such as rpNone, still leaves the entry in the list.
    default:
        break;
    }
}

// The comparison is exact and case-sensitive; a new property that refers to a repository has to be
// added here to be counted under its kind.
TRepository GetReferencedRepositoryOfProperty(const QString &aName)
{
    if (aName == QLatin1String("HelpScreen") || aName == QLatin1String("Tooltip")
        || aName == QLatin1String("HelpPrompt"))
        return rpHelps;
    if (aName == QLatin1String("SelectProgram"))
        return rpPrograms;
    if (aName == QLatin1String("SourceTable"))
        return rpDataSources;
    return rpNone;
}

TRepository GetReferencedRepositoryOfPropertyId(int aPropertyID)
{
    return GetReferencedRepositoryOfProperty(foundation::GetDisplayItemPropertyName(aPropertyID));
}

void CollectComponentUsage(std::vector<TComponentUsage> &aList, model::SideRef aSide,
                           int aProjectID, bool aEveryComponent)
{
    const TComp_Data *side = aSide.data;
    if (!side)
        return;
    // An id of 0 or less means that the row names no component, and nothing is registered. A table
    // field with component 7 and kinds 1, 4 and 3 makes three calls but leaves one entry for 7,
    // with models, helps and programs set. The value passed on is 0, so a program reference adds a
    // 0 to the used programs.
    const auto addKinds = [&](int id, bool byComponentID, std::initializer_list<int> kinds) {
        if (id <= 0)
            return;
        for (int kind : kinds)
            AddComponentUsage(aList, aSide, aProjectID, id, 0, byComponentID, TRepository(kind));
    };
    const auto byName
        = [](const QString &name) { return int(GetReferencedRepositoryOfProperty(name)); };
    // Display rows carry an interned property id where the model rows carry the name itself.
    const auto byProperty = [](int id) { return int(GetReferencedRepositoryOfPropertyId(id)); };

    for (const TModel &m : side->Models)
        addKinds(m.Cell_Model_Magic_Component_ID, true, { 1 });
    for (const TModel_Property &p : side->Model_Properties) {
        if (p.Magic_Component_ID <= 0 && p.SubModel_Magic_Component_ID <= 0)
            continue;
        // A name that refers to no repository counts as models here, whereas the property rows
        // handled through addKinds set no flag in that case.
        const int kind = byName(p.Name);
        // The row's own component is registered even when only its sub-model names one.
        AddComponentUsage(aList, aSide, aProjectID, p.Magic_Component_ID, 0, true,
                          TRepository(kind ? kind : 1));
    }
    for (const TSubModel_Property &p : side->SubModel_Properties)
        addKinds(p.Magic_Component_ID, true, { byName(p.Name) });
    for (const TTable_Field &f : side->Table_Fields)
        addKinds(f.Magic_Component_ID, true, { 1, 4, 3 });
    for (const TTable_Field_Property &p : side->Table_Fields_Props)
        addKinds(p.Magic_Component_ID, true, { byName(p.Name) });
    for (const TProgram &p : side->Programs) {
        addKinds(p.Main_Table_Magic_Component_ID, true, { 2 });
        addKinds(p.Right_Query_Comp_ID, true, { 5 });
        addKinds(p.Right_Modify_Comp_ID, true, { 5 });
        addKinds(p.Right_Delete_Comp_ID, true, { 5 });
        addKinds(p.Right_Execute_Comp_ID, true, { 5 });
    }
    for (const TTask &t : side->Tasks)
        addKinds(t.Main_Table_Magic_Component_ID, true, { 2 });
    for (const TDBTable &t : side->DBTables)
        addKinds(t.Magic_Component_ID, true, { 2 });
    // Links hold the component's v10 id, unlike the other rows read here. Passing true would
    // compare it with Component_ID and could register a different component.
    for (const TOperation_Link &l : side->Operations_Link)
        addKinds(l.Magic_Component_ID, false, { 2 });
    for (const TOperation_Call_Task &c : side->Operations_Call_Task)
        addKinds(c.Magic_Component_ID, true, { 3 });
    for (const TOperation_Raise_Event &r : side->Operations_Raise_Event)
        addKinds(r.Magic_Component_ID, true, { 3 });
    for (const TDisplay &d : side->Displays)
        addKinds(d.Magic_Component_ID, true, { 1 });
    for (const TDisplay_Property &p : side->Display_Properties)
        addKinds(p.Magic_Component_ID, true, { byProperty(p.PropertyNameID) });
    for (const TDisplay_Item &i : side->Display_Items)
        addKinds(i.Magic_Component_ID, true, { 1, 4, 3, 2 });
    for (const TDisplay_Item_Property &p : side->Display_Item_Properties)
        addKinds(p.Magic_Component_ID, true, { byProperty(p.PropertyNameID) });
    for (const TVirtual_Field &v : side->Virtuals)
        addKinds(v.Magic_Component_ID, true, { 1, 4, 3, 2 });
    for (const TVirtual_Field_Property &p : side->Virtual_Props)
        addKinds(p.Magic_Component_ID, true, { 1, 4, 3, 2 });
    for (const TVirtual_Field_Sub_Property &p : side->Virtual_SubProps)
        addKinds(p.Magic_Component_ID, true, { 1, 4, 3, 2 });
    for (const THelp &h : side->Help)
        addKinds(h.Magic_Component_ID, true, { 1 });
    for (const TMenu_Entry &e : side->Menu_Entries) {
        addKinds(e.Prg_Magic_Component_ID, true, { 3 });
        addKinds(e.Rights_Magic_Component_ID, true, { 5 });
        addKinds(e.Help_Magic_Component_ID, true, { 4 });
        addKinds(e.Prompt_Magic_Component_ID, true, { 4 });
    }
    // Gives an entry even to components that no row refers to; those already entered just gain the
    // flags they lack.
    if (aEveryComponent) {
        for (const TMagic_Component &c : side->Magic_Components)
            addKinds(c.Component_ID, true, { 1, 2, 3, 4, 5 });
    }
}

} // namespace text
