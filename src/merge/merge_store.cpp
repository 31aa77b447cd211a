/*
 * Keeps the state of the merge in one object and moves section arrays between its two halves: the
 * working sets, where a section is being merged, and MergeStore, where finished rows stay. Savers
 * lengthen the store's nested lists and then copy the working arrays or hand them over; getters
 * and setters find a section through one place lookup and do nothing, or answer empty, when the
 * place is absent. A handed-over array is the same lines in both halves, so the working set must
 * be emptied or separated before it is changed again. Takes made by the user are recorded beside
 * the store.
 */
#include "merge/merge_store.h"

#include "foundation/app_control.h"
#include "foundation/data_unit.h"
#include "merge/forms_merge.h"
#include "model/project_store.h"
#include "records/project_slots.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace merge {

using namespace records;

namespace {

// The functions below work on this one object without locking. Pointers into its lists last only
// until the list grows or the state is reset.
MergeState g_mergeState;

constexpr int kSectionListLength = SectionListLength;

// A section list too short to hold section aSection: such a list is lengthened to the full
// length before the section is copied in.
bool lacksSection(const TSectionArr &aArr, TSection aSection)
{
    // A list of 5 entries holds sections 0 to 4, so a size equal to the section's number still
    // lacks it.
    return aArr.Sections.size() <= static_cast<std::size_t>(aSection);
}

// Where a section's arrays live in the store.
enum class Place {
    Row, // MergeStore[row].Sections[s]
    Entry0, // MergeStore[0].Sections[s]
    Form, // MergeStore[row].Form[formCol].Sections[s]
    DS, // MergeStore[0].DS[row].Sections[s]
    Menus, // MergeStore[0].Menus[row].Sections[s]
    Comps, // MergeStore[0].Comps[row].Sections[s]
};

bool isFormDetail(TSection s)
{
    return s == sFormItems || s == sFormProperties || s == sFormTags;
}

bool isDataSourceDetail(TSection s)
{
    // Relies on the enum order: a section placed between these two becomes a data-source detail.
    // It then needs its own row in kDataSourceChangedFields, because the field found there is used
    // without a null test.
    return s >= sDataSourcesProperties && s <= sDataSourcesForeignKeys;
}

// The repository sections kept in entry 0's own section list.
bool isEntry0Repository(TSection s)
{
    return s == sModels || s == sDataSources || s == sHelps || s == sRights || s == sMenus
        || s == sCRR;
}

// The places that the task-section getter and the section-result setter use.
Place taskSectionPlace(TSection s)
{
    if (isDataSourceDetail(s))
        return Place::DS;
    if (s == sMenuProperties)
        return Place::Menus;
    if (s == sCompItems)
        return Place::Comps;
    if (isEntry0Repository(s))
        return Place::Entry0;
    if (isFormDetail(s))
        return Place::Form;
    // What no test above names lives in the task row's own list. That includes sProgs, sFolders
    // and sProjProps, which their savers put in entry 0, so a caller finds them by passing row 0.
    return Place::Row;
}

template<typename T> T *at(std::vector<T> &items, long long index)
{
    // The index is taken as a long long so that a caller's int reaches the range check with its
    // sign. The pointer is good until the list is next resized.
    return foundation::IsIndexInArray(items, index) ? &items[index] : nullptr;
}

TSectionData *sectionIn(std::vector<TSectionData> &sections, TSection s)
{
    // A section's number is its index in the list, so a list shortened to save room must still
    // start at section 0.
    return at(sections, s);
}

TSectionData *sectionInArr(std::vector<TSectionArr> &arrs, int index, TSection s)
{
    TSectionArr *arr = at(arrs, index);
    return arr ? sectionIn(arr->Sections, s) : nullptr;
}

// The section at a place, or null when the store has no such place.
TSectionData *resolve(Place place, int row, int formCol, TSection s)
{
    // What row means depends on the place: a task row for Row and Form, the index of a data
    // source, menu or component for DS, Menus and Comps, and nothing for Entry0. Nothing is
    // created here; a saver has to have lengthened the lists first.
    std::vector<TMrgFullData> &store = g_mergeState.MergeStore;
    switch (place) {
    case Place::Row: {
        TMrgFullData *entry = at(store, row);
        return entry ? sectionIn(entry->Sections, s) : nullptr;
    }
    case Place::Entry0: {
        TMrgFullData *entry = at(store, 0);
        return entry ? sectionIn(entry->Sections, s) : nullptr;
    }
    case Place::Form: {
        TMrgFullData *entry = at(store, row);
        return entry ? sectionInArr(entry->Form, formCol, s) : nullptr;
    }
    // Details of data sources hang under entry 0 whatever the task row, so with row 7 this reads
    // MergeStore[0].DS[7], not MergeStore[7].
    case Place::DS: {
        TMrgFullData *entry = at(store, 0);
        return entry ? sectionInArr(entry->DS, row, s) : nullptr;
    }
    case Place::Menus: {
        TMrgFullData *entry = at(store, 0);
        return entry ? sectionInArr(entry->Menus, row, s) : nullptr;
    }
    case Place::Comps: {
        TMrgFullData *entry = at(store, 0);
        return entry ? sectionInArr(entry->Comps, row, s) : nullptr;
    }
    }
    return nullptr;
}

MrgLines sideOf(const TSectionData *section, TMrgSide side)
{
    // A missing place and a stored but empty section give the same answer, so callers cannot tell
    // them apart by the lines.
    return section ? section->GetData(side) : MrgLines {};
}

MrgPointers pointersOf(const TSectionData *section)
{
    return section ? section->GetResultPointers() : MrgPointers {};
}

TMrgArgumentLine *argumentLine(int row, TSection parentSection, int argIdx)
{
    // sNA stands for "no parent section" and is refused before it can be used as an index.
    if (parentSection == sNA)
        return nullptr;
    // Looks where SaveArgumentLineToStore writes: in the row's own list under the parent section,
    // even for a parent whose own lines taskSectionPlace finds elsewhere.
    TSectionData *owner = resolve(Place::Row, row, 0, parentSection);
    return owner ? at(owner->Arguments, argIdx) : nullptr;
}

MrgLines argumentSide(const TMrgArgumentLine &line, TMrgSide side)
{
    switch (side) {
    case msLeft:
        // The caller gets a share of the stored array, not a copy; CopyMrgCommonArray gives one
        // with lines of its own.
        return line.DataLeft.share();
    case msRight:
        return line.DataRight.share();
    case msBase:
        return line.DataBase.share();
    case msResult:
        return line.DataResult.share();
    default:
        return {};
    }
}

// Grows a list to at least n entries; present entries keep their contents.
template<typename T> void lengthenTo(std::vector<T> &items, long long n)
{
    // The size is compared as a signed number, so a zero or negative n leaves the list alone
    // instead of turning into a huge size. Growth may move the entries: take references to them
    // after this call, not before.
    if (n > static_cast<long long>(items.size()))
        items.resize(static_cast<std::size_t>(n));
}

// Copies a working set into a stored section: the five arrays only, so argument lines saved
// under the section stay. Each stored array is let go before its copy is made: a section saved
// again after its merge would otherwise hold its lines as compared, as merged and as copied at
// once.
void copyInto(TSectionData &target, const SectionArrays &working)
{
    const auto copy = [](MrgLines &aStored, const MrgLines &aWorking) {
        // Releasing drops only the store's hold. If the stored array was shared with this working
        // set, the working set still holds the lines and the copy below finds them.
        aStored.release();
        aStored = CopyMrgCommonArray(aWorking);
    };
    copy(target.DataLeft, working.Left);
    copy(target.DataRight, working.Right);
    copy(target.DataBase, working.Base);
    copy(target.DataResult, working.Result);
    target.DataResultPointers = CopyMrgPointerArray(working.Pointers);
}

void copyWorkingInto(std::vector<TSectionData> &sections, TSection s)
{
    // A list too short for the section is skipped without a sign, and the working lines are then
    // not stored. Savers therefore lengthen the list before they call this.
    if (TSectionData *target = sectionIn(sections, s))
        copyInto(*target, g_mergeState.WorkingSets[s]);
}

// A working array handed to the store: the room its building left over (arrays are built with
// room for every side's lines, or grown by doubling) is given back, as a copy would have done.
MrgLines fitted(const MrgLines &aLines)
{
    MrgLines kept = aLines.share();
    std::vector<TMrgCommon> &rows = kept.rows();
    // Room is given back only when more than an eighth of the row count is spare. With 800 rows
    // the limit is 100: a capacity of 1000 is trimmed, one of 850 is left, which spares moving the
    // rows for little gain. The array is shared, so trimming also moves the rows for the working
    // set, and references to them taken earlier no longer hold.
    if (rows.capacity() - rows.size() > rows.size() / 8)
        rows.shrink_to_fit();
    return kept;
}

// As copyInto, except that the stored section takes the working line arrays themselves.
void keepInto(TSectionData &target, const SectionArrays &working)
{
    // From here the store and the working set hold the same lines. The caller must empty the
    // working set, or give it copies, before the next section is merged in it. The pointers below
    // are copied and may go their own way at once.
    target.DataLeft = fitted(working.Left);
    target.DataRight = fitted(working.Right);
    target.DataBase = fitted(working.Base);
    target.DataResult = fitted(working.Result);
    target.DataResultPointers = CopyMrgPointerArray(working.Pointers);
}

// The sections that a saved task row takes from the working sets.
constexpr TSection kTaskRowSections[]
    = { sDataView, sDBTables, sEvents, sExpressions, sForms,     sIODevices, sLogic,
        sRange,    sSort,     sSQL,    sTasks,       sTaskProps, sModels,    sDataSources,
        sHelps,    sRights,   sMenus,  sCRR,         sFolders,   sAliases,   sRelationships };

// The working sets that ClearTaskWorkingArrays empties with their pointers, and those of which
// it empties only the lines.
constexpr TSection kTaskWorkingSections[]
    = { sTasks,    sTaskProps, sDataView, sLogic, sExpressions, sEvents, sIODevices,
        sDBTables, sSort,      sSQL,      sRange, sArguments,   sMenus,  sFormItems };
// These three keep their result pointers when the task's working arrays are cleared, so pointers
// can be present here while the lines are gone.
constexpr TSection kFormWorkingSections[] = { sForms, sFormProperties, sFormTags };

using ChangedField = MrgPointers TMrgChangedResultPointer::*;

// The field of a task row's changed-take record that holds each section's pointers.
constexpr std::pair<TSection, ChangedField> kChangedFields[] = {
    { sArguments, &TMrgChangedResultPointer::ArgumentsResultPointers },
    { sDataView, &TMrgChangedResultPointer::DataViewResultPointers },
    { sDBTables, &TMrgChangedResultPointer::DBTablesResultPointers },
    { sEvents, &TMrgChangedResultPointer::EventsResultPointers },
    { sExpressions, &TMrgChangedResultPointer::ExpressionsResultPointers },
    { sIODevices, &TMrgChangedResultPointer::IODevicesResultPointers },
    { sLogic, &TMrgChangedResultPointer::LogicResultPointers },
    { sRange, &TMrgChangedResultPointer::RangeResultPointers },
    { sSort, &TMrgChangedResultPointer::SortResultPointers },
    { sSQL, &TMrgChangedResultPointer::SQLResultPointers },
    { sTasks, &TMrgChangedResultPointer::TasksResultPointers },
    { sTaskProps, &TMrgChangedResultPointer::TaskPropsResultPointers },
    { sModels, &TMrgChangedResultPointer::ModelsResultPointers },
    { sHelps, &TMrgChangedResultPointer::HelpsResultPointers },
    { sRights, &TMrgChangedResultPointer::RightsResultPointers },
    { sMenus, &TMrgChangedResultPointer::MenusResultPointers },
    { sCRR, &TMrgChangedResultPointer::CRRResultPointers },
    { sProgs, &TMrgChangedResultPointer::ProgsResultPointers },
    { sFolders, &TMrgChangedResultPointer::FoldersResultPointers },
    { sProjProps, &TMrgChangedResultPointer::ProjPropsResultPointers },
    { sAliases, &TMrgChangedResultPointer::AliasesResultPointers },
    { sRelationships, &TMrgChangedResultPointer::RelationshipsResultPointers },
};

using FormField = MrgPointers TMrgFormsDetailsPointer::*;
// Each section that isFormDetail accepts needs a row here: the readers and writers of form takes
// use the found field without testing it for null.
constexpr std::pair<TSection, FormField> kFormChangedFields[] = {
    { sFormItems, &TMrgFormsDetailsPointer::FormItemsResultPointers },
    { sFormProperties, &TMrgFormsDetailsPointer::FormPropertiesResultPointers },
    { sFormTags, &TMrgFormsDetailsPointer::FormTagsResultPointers },
};

using DataSourceField = MrgPointers TMrgDataSourcesDetailsPointer::*;
// Must cover the whole range that isDataSourceDetail accepts, for the same reason as the form
// fields.
constexpr std::pair<TSection, DataSourceField> kDataSourceChangedFields[] = {
    { sDataSourcesProperties, &TMrgDataSourcesDetailsPointer::PropertiesPointers },
    { sDataSourcesColumns, &TMrgDataSourcesDetailsPointer::ColumnsPointers },
    { sDataSourcesIndexes, &TMrgDataSourcesDetailsPointer::IndexesPointers },
    { sDataSourcesForeignKeys, &TMrgDataSourcesDetailsPointer::ForeignKeysPointer },
};

template<typename Field, std::size_t N>
Field fieldOf(const std::pair<TSection, Field> (&table)[N], TSection s)
{
    for (const auto &[section, field] : table) {
        if (section == s)
            return field;
    }
    // A null field means that the table has no place for the section. kChangedFields has none for
    // sForms or sDataSources, for example, and its callers test for that and record nothing.
    return nullptr;
}

// The data source whose detail takes are recorded: that of the first Left column line of the
// working set, else (where allowed) that of the first Left property line, else the row.
int dataSourceKey(int row, bool propertiesFallback)
{
    // The key comes from the working sets, not from the row asked for. With row 4 and a first Left
    // column line of DataSource_id 17 the key is 17. The data source's details must therefore
    // still be in the working sets when its takes are recorded or read; with them empty the row
    // itself is the key.
    const MrgLines &columns = g_mergeState.WorkingSets[sDataSourcesColumns].Left;
    if (!columns.empty())
        return columns[0].DataSource_id;
    const MrgLines &properties = g_mergeState.WorkingSets[sDataSourcesProperties].Left;
    if (propertiesFallback && !properties.empty())
        return properties[0].DataSource_id;
    return row;
}

// The children of a table control in its form, by their ids.
std::vector<std::pair<QByteArray, pugi::xml_node>> tableChildren(const pugi::xml_node &aTable)
{
    std::vector<std::pair<QByteArray, pugi::xml_node>> children;
    const char *id = aTable.attribute("id").value();
    // A control without an id can have no children. Without this test its empty id would equal the
    // empty ISN_FATHER of controls that have no father, and those would pass as its children.
    if (!aTable || !*id)
        return children;
    // Children are not nested in the table's element: they are its sibling controls, tied to it by
    // ISN_FATHER. Children of a table's child are not followed.
    for (pugi::xml_node c = aTable.parent().child("Control"); c; c = c.next_sibling("Control"))
        if (std::strcmp(c.attribute("ISN_FATHER").value(), id) == 0)
            children.emplace_back(QByteArray(c.attribute("id").value()), c);
    return children;
}

// One take per child of the taken table, paired across the inputs by id.
void recordTableChildTakes(const UserTake &aTable)
{
    // The order Base, Left, Right is used again below, where children[0], [1] and [2] are read by
    // number.
    const pugi::xml_node tables[3] = { aTable.Base, aTable.Left, aTable.Right };
    std::vector<QByteArray> ids;
    std::vector<std::pair<QByteArray, pugi::xml_node>> children[3];
    for (int v = 0; v < 3; ++v) {
        children[v] = tableChildren(tables[v]);
        // Collects the ids of the three inputs once each, in the order first met. With children 1
        // and 2 in Base, 2 and 3 in Left and 1 in Right the ids are 1, 2, 3, and child 3 gets a
        // take whose Base and Right are null.
        for (const auto &child : children[v])
            if (std::find(ids.begin(), ids.end(), child.first) == ids.end())
                ids.push_back(child.first);
    }
    const auto childOf = [](const std::vector<std::pair<QByteArray, pugi::xml_node>> &aChildren,
                            const QByteArray &aId) {
        for (const auto &child : aChildren)
            if (child.first == aId)
                return child.second;
        // A null element tells that this input's table has no such child.
        return pugi::xml_node();
    };
    for (const QByteArray &id : ids) {
        // The copy carries the table's section and chosen side over to the child; just the three
        // elements are replaced.
        UserTake take = aTable;
        take.Base = childOf(children[0], id);
        take.Left = childOf(children[1], id);
        take.Right = childOf(children[2], id);
        g_mergeState.UserTakes.push_back(take);
    }
}

} // namespace

void RecordUserTake(TSection aSection, TMrgTakeLine aTake, const records::TMrgCommon &aLeft,
                    const records::TMrgCommon &aRight, const records::TMrgCommon &aBase, int aRow,
                    int aColumn)
{
    // Clearing a choice records nothing and also removes nothing: takes recorded earlier for the
    // line stay in the list.
    if (aTake == records::tlNone)
        return;
    const auto nodeOf = [aSection](const records::TMrgCommon &aLine) {
        if (aLine.BlankLine || !aLine.XMLNode)
            return pugi::xml_node();
        // A form's line holds its task's forms: the form is the entry of its number.
        if (aSection == records::sForms && std::strcmp(aLine.XMLNode.name(), "TaskForms") == 0) {
            // Entries are counted from 1 in document order and the count is matched with the
            // line's Display_ID: a Display_ID of 3 gives the third FormEntry. With fewer entries
            // the side has no element.
            int number = 1;
            for (pugi::xml_node entry = aLine.XMLNode.child("FormEntry"); entry;
                 entry = entry.next_sibling("FormEntry"), ++number)
                if (number == aLine.Form()->Display_ID)
                    return entry;
            return pugi::xml_node();
        }
        return aLine.XMLNode;
    };
    UserTake take;
    take.Section = aSection;
    take.Take = aTake;
    take.Left = nodeOf(aLeft);
    take.Right = nodeOf(aRight);
    take.Base = nodeOf(aBase);
    if (aSection == records::sMenuProperties) {
        // The property lines are made from the entry's elements and hold none of their own: the
        // take names the entry of each side, and the property by its caption.
        const auto entryOf = [](int aSlot, const records::TMrgCommon &aLine) {
            // The entry is looked up in the loaded data of the side's own slot, by main menu and
            // menu entry id together. A blank line, an unloaded side or ids that match no entry
            // leave that side null.
            const model::TComp_Data *data = model::sideData(aSlot);
            if (aLine.BlankLine || !data)
                return pugi::xml_node();
            for (const records::TMenu_Entry &entry : data->Menu_Entries)
                if (entry.Main_Menu_ID == aLine.Extras()->MainMenuID
                    && entry.Menu_Entry_ID == aLine.Extras()->MenuEntryID)
                    return entry.XMLNode;
            return pugi::xml_node();
        };
        take.Left = entryOf(records::kSourceBranchSlot, aLeft);
        take.Right = entryOf(records::kTargetBranchSlot, aRight);
        take.Base = entryOf(records::kAncestorSlot, aBase);
        // The caption is read from a line that is really there, the first of Left, Right and Base
        // that is not blank.
        const records::TMrgCommon &named = !aLeft.BlankLine ? aLeft
            : !aRight.BlankLine                             ? aRight
                                                            : aBase;
        take.Property = named.MenuProperty()->PropName;
    }
    // A task both branches hold stands on the task list for its header: what else the branches
    // changed in it is merged, and taken, on its own pages.
    if (aSection == records::sTasks && take.Left && take.Right) {
        // Asking a null element for a child gives a null element, so an absent Base, for a task
        // added on both branches, needs no test. A task that just one branch holds skips this
        // block and keeps its whole element in the take.
        take.Left = take.Left.child("Header");
        take.Right = take.Right.child("Header");
        take.Base = take.Base.child("Header");
    }
    // A task's or a form's property line has no element: the property lives in the task's or
    // the form's element of each side that has the line.
    const bool property = aSection == records::sTaskProps || aSection == records::sFormProperties;
    // Runs only when no side gave an element of its own. If one did, the take names elements and
    // Property stays empty.
    if (property && !take.Left && !take.Right && !take.Base && aRow >= 0) {
        const records::TMrgCommon &named = !aBase.BlankLine ? aBase
            : !aLeft.BlankLine                              ? aLeft
                                                            : aRight;
        if (aSection == records::sTaskProps) {
            take.Property = named.TaskProp()->PropName;
            // A row beyond the task list leaves the three elements null, and the take is then
            // dropped by the last element test below.
            if (aRow < static_cast<int>(g_mergeState.TaskList.size())) {
                const records::TMrgTaskSides &task
                    = *g_mergeState.TaskList[std::size_t(aRow)].TaskSides();
                // The task's element is set only for sides whose property line is not blank, so a
                // null side tells that this input lacks the property, even though it may have the
                // task.
                take.Left = aLeft.BlankLine ? pugi::xml_node() : task.TaskXMLNode_Left;
                take.Right = aRight.BlankLine ? pugi::xml_node() : task.TaskXMLNode_Right;
                take.Base = aBase.BlankLine ? pugi::xml_node() : task.TaskXMLNode_Base;
            }
        } else {
            take.Property = named.FormProperty()->PropName;
            // The task's forms stand in the forms' working set; the form is its column's.
            const SectionArrays &forms = g_mergeState.WorkingSets[records::sForms];
            const auto formOf = [&](const MrgLines &aForms, const records::TMrgCommon &aLine) {
                const std::size_t at = std::size_t(aColumn - 1);
                if (aLine.BlankLine || aColumn < 1 || at >= aForms.size())
                    return pugi::xml_node();
                const records::TMrgCommon &form = aForms[at];
                if (form.BlankLine || !form.XMLNode)
                    return pugi::xml_node();
                // The line's element is either the form itself, returned as it is, or the task's
                // TaskForms, in which the form has to be counted out.
                if (std::strcmp(form.XMLNode.name(), "TaskForms") != 0)
                    return form.XMLNode;
                int number = 1;
                for (pugi::xml_node entry = form.XMLNode.child("FormEntry"); entry;
                     entry = entry.next_sibling("FormEntry"), ++number)
                    if (number == form.Form()->Display_ID)
                        return entry;
                return pugi::xml_node();
            };
            take.Left = formOf(forms.Left, aLeft);
            take.Right = formOf(forms.Right, aRight);
            take.Base = formOf(forms.Base, aBase);
        }
        // The elements found above belong to a whole task or form. Without a property name the
        // take would not say which part of it was meant.
        if (take.Property.isEmpty())
            return;
    }
    // A take that names no element on any side is not recorded. Records are appended and earlier
    // ones for the same line stay, so a line taken twice stands twice, the later choice last.
    if (take.Left || take.Right || take.Base)
        g_mergeState.UserTakes.push_back(take);
    // A table merged as one control brings its children with it: the writer puts the taken
    // branch's children in place of the ancestor's, so each child is that branch's, or none
    // where that branch has none.
    if (aSection == records::sFormItems && foundation::AppCtrl().MergeConfig.TableIsSingleControl
        && (IsTableControlLine(aLeft) || IsTableControlLine(aRight) || IsTableControlLine(aBase)))
        recordTableChildTakes(take);
}

// Assigns over the object in place, so a reference from mergeState() stays good, while pointers
// and references to entries of its lists do not. Arrays that someone outside still shares keep
// their lines.
void MergeState::reset()
{
    *this = MergeState {};
}

MergeState &mergeState()
{
    return g_mergeState;
}

bool HasWorkingSet(TSection aSection)
{
    // The ranges follow the enum order. A section inserted inside one of them gets a working set
    // without a change here; one placed outside them does not, and StoreSectionWorkingArrays then
    // ignores it.
    const int s = aSection;
    return s == sArguments || (s >= sDataView && s <= sRange) || (s >= sSort && s <= sTaskProps)
        || (s >= sModels && s <= sRelationships);
}

SectionArrays *WorkingSet(TSection aSection)
{
    // Null for a section without a working set, so callers must test it. Code in this file that
    // indexes WorkingSets directly does so with sections from fixed lists.
    return HasWorkingSet(aSection) ? &g_mergeState.WorkingSets[aSection] : nullptr;
}

MrgLines CopyMrgCommonArray(const MrgLines &aLines)
{
    // Gives lines of its own, which share() does not: changes made to the copy leave the source as
    // it was. Costs a full second set of lines, which the Keep savers avoid.
    return aLines.clone();
}

MrgPointers CopyMrgPointerArray(const MrgPointers &aPointers)
{
    return aPointers.clone();
}

MrgLines GetMrgTaskSectionData(int aRow, int aFormCol, TSection aSection, TMrgSide aSide)
{
    // The form column matters for form details alone. For data-source, menu and component details
    // aRow is the index of the parent entry, and for repository sections in entry 0 it is ignored.
    return sideOf(resolve(taskSectionPlace(aSection), aRow, aFormCol, aSection), aSide);
}

MrgLines GetMrgSectionData(int aRow, TSection aSection, TMrgSide aSide, int aArgIdx,
                           TSection aParentSection)
{
    // Arguments have no section list of their own; they are found through the parent section and
    // the argument's index, which other sections ignore.
    if (aSection == sArguments)
        return GetMrgArgumentLineData(aRow, aParentSection, aSide, aArgIdx);
    // Without a form column the form details are looked for in the task row's own list,
    // which never holds them.
    const Place place = isFormDetail(aSection) ? Place::Row : taskSectionPlace(aSection);
    return sideOf(resolve(place, aRow, 0, aSection), aSide);
}

MrgLines GetMrgArgumentLineData(int aRow, TSection aParentSection, TMrgSide aSide, int aArgIdx)
{
    const TMrgArgumentLine *line = argumentLine(aRow, aParentSection, aArgIdx);
    return line ? argumentSide(*line, aSide) : MrgLines {};
}

MrgPointers GetMrgResultPointers(int aRow, int aFormCol, TSection aSection)
{
    // Pointers of arguments are kept per argument line and need a parent section, which this call
    // does not have; GetArgumentLineResultPointers reads them.
    if (aSection == sArguments)
        return {};
    Place place = taskSectionPlace(aSection);
    if (isFormDetail(aSection)) {
        if (aFormCol < 1)
            place = Place::Row;
    } else if (place == Place::Row && aFormCol >= 1) {
        // A form column makes no sense for a section of the task row itself, so sLogic with column
        // 2 answers empty rather than the row's pointers. Sections kept under entry 0 do not look
        // at the column.
        return {};
    }
    return pointersOf(resolve(place, aRow, aFormCol, aSection));
}

MrgPointers GetArgumentLineResultPointers(int aRow, int aArgIdx, TSection aParentSection)
{
    // Pointers are given for indexes from 1 on. Index 0 answers empty even when a line is stored
    // there.
    if (aArgIdx <= 0)
        return {};
    const TMrgArgumentLine *line = argumentLine(aRow, aParentSection, aArgIdx);
    return line ? line->DataResultPointers.share() : MrgPointers {};
}

int GetLastFormIndexOfRow(int aRow)
{
    const TMrgFullData *entry = at(g_mergeState.MergeStore, aRow);
    // Columns count from 1, so a list of 4 entries has its last form at 3. A row without forms
    // gives -1 and a missing row 0; a loop from 1 up to the answer makes no pass in either case.
    return entry ? static_cast<int>(entry->Form.size()) - 1 : 0;
}

bool IsParentDataSourceLineBlank(int aLineIdx, TSection aSection, TMrgSide aSide)
{
    if (!isDataSourceDetail(aSection))
        return false;
    // A data source's details share the line index of their parent in entry 0's sDataSources. An
    // index beyond the parent's lines answers false, the same as a parent that is present.
    const MrgLines parents = sideOf(resolve(Place::Entry0, 0, 0, sDataSources), aSide);
    return foundation::IsIndexInArray(parents, aLineIdx) && parents[aLineIdx].BlankLine;
}

void SetBaseLineTakeLine(TSection aSection, int aRow, int aFormCol, const MrgLines & /*aLines*/,
                         TMrgTakeLine aTake, int aLineIdx)
{
    TSectionData *section = resolve(taskSectionPlace(aSection), aRow, aFormCol, aSection);
    if (!section || !foundation::IsIndexInArray(section->DataBase, aLineIdx))
        return;
    // Works on the stored Base line; the lines passed in are not looked at.
    TMrgCommon &line = section->DataBase[aLineIdx];
    line.TakeLine = aTake;
    // Just Left and Right settle a conflict. Any other value, tlNone included, marks the line as
    // unresolved again.
    line.ResolvedConflict = aTake == tlLeft || aTake == tlRight;
}

void SetMrgSectionResult(TSection aSection, int aRow, int aFormCol, const MrgLines &aLines)
{
    // Form columns count from 1.
    const int formCol = isFormDetail(aSection) && aFormCol == 0 ? 1 : aFormCol;
    // Sets the result of a section that has been saved already; a missing place is not created,
    // and the result is then dropped. The store shares the caller's array, so the caller should
    // not go on changing it.
    if (TSectionData *section = resolve(taskSectionPlace(aSection), aRow, formCol, aSection))
        section->DataResult = aLines.share();
}

void SetMrgResultPointers(TSection aSection, int aRow, int aFormCol, const MrgLines &aLines,
                          const MrgPointers &aPointers, int aLineIdx)
{
    Place place = taskSectionPlace(aSection);
    int row = aRow;
    if (place == Place::Entry0) {
        // Repository sections are stored under the task id of the given line.
        if (!foundation::IsIndexInArray(aLines, aLineIdx))
            return;
        // For these sections aRow is not used: a line whose Task_ID is 0 sends the pointers to
        // entry 0. Without a valid line there is no row to store under, and nothing is set.
        row = aLines[aLineIdx].Task_ID;
        place = Place::Row;
    }
    if (TSectionData *section = resolve(place, row, aFormCol, aSection))
        section->DataResultPointers = aPointers.share();
}

void StoreSectionWorkingArrays(TSection aSection, const MrgLines &aLeft, const MrgLines &aRight,
                               const MrgPointers &aPointers, const MrgLines &aResult,
                               const MrgLines &aBase)
{
    SectionArrays *working = WorkingSet(aSection);
    if (!working)
        return;
    // Shares the caller's arrays instead of copying them, so the caller and the working set hold
    // the same lines afterwards. Mind the parameter order: the pointers come before the result,
    // and Base is last.
    working->Left = aLeft.share();
    working->Right = aRight.share();
    working->Base = aBase.share();
    working->Result = aResult.share();
    // Empty pointers leave the earlier ones standing. A caller that wants them gone has to empty
    // the working set's pointers itself.
    if (!aPointers.empty())
        working->Pointers = aPointers.share();
}

SectionArrays FetchMrgSectionArrays(TSection aSection, TSection aParentSection, int aArgIdx,
                                    int aFormCol, int aRow)
{
    SectionArrays arrays;
    // Arguments are found by parent section and argument index and ignore the form column; the
    // other sections do the reverse.
    if (aSection == sArguments) {
        arrays.Left = GetMrgArgumentLineData(aRow, aParentSection, msLeft, aArgIdx);
        arrays.Right = GetMrgArgumentLineData(aRow, aParentSection, msRight, aArgIdx);
        arrays.Base = GetMrgArgumentLineData(aRow, aParentSection, msBase, aArgIdx);
        arrays.Result = GetMrgArgumentLineData(aRow, aParentSection, msResult, aArgIdx);
        arrays.Pointers = GetArgumentLineResultPointers(aRow, aArgIdx, aParentSection);
        return arrays;
    }
    arrays.Left = GetMrgTaskSectionData(aRow, aFormCol, aSection, msLeft);
    arrays.Right = GetMrgTaskSectionData(aRow, aFormCol, aSection, msRight);
    arrays.Base = GetMrgTaskSectionData(aRow, aFormCol, aSection, msBase);
    arrays.Result = GetMrgTaskSectionData(aRow, aFormCol, aSection, msResult);
    arrays.Pointers = GetMrgResultPointers(aRow, aFormCol, aSection);
    return arrays;
}

SectionArrays TakeKeptRepositorySectionArrays(TSection aSection)
{
    // The arrays are fetched before the two holders let go. In the other order the lines would be
    // gone before anyone else held them.
    SectionArrays arrays = FetchMrgSectionArrays(aSection, sNA, 0, 0, 0);
    const auto letGo = [](MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase, MrgLines &aResult) {
        aLeft.release();
        aRight.release();
        aBase.release();
        aResult.release();
    };
    // Only lines are let go: the result pointers stay in the store and in the working set. A later
    // getter for this section finds no lines until it is stored again.
    if (TSectionData *section = resolve(taskSectionPlace(aSection), 0, 0, aSection))
        letGo(section->DataLeft, section->DataRight, section->DataBase, section->DataResult);
    if (SectionArrays *working = WorkingSet(aSection))
        letGo(working->Left, working->Right, working->Base, working->Result);
    return arrays;
}

void ClearTaskWorkingArrays()
{
    // Emptying drops this holder's array: a stored array shared with a working set keeps its
    // lines.
    for (TSection s : kTaskWorkingSections)
        g_mergeState.WorkingSets[s] = SectionArrays {};
    // Once the sForms lines are gone, RecordUserTake can no longer find the form of a property
    // line and records no such take until forms are in the working set again.
    for (TSection s : kFormWorkingSections) {
        SectionArrays &working = g_mergeState.WorkingSets[s];
        working.Left.release();
        working.Right.release();
        working.Base.release();
        working.Result.release();
    }
}

namespace {

// Whether the working set of a task-row section is emptied with the task's working arrays: the
// sections whose line arrays a kept row may share.
bool isEmptiedWithTask(TSection s)
{
    const auto in = [s](const auto &aList) {
        return std::find(std::begin(aList), std::end(aList), s) != std::end(aList);
    };
    // Among the task-row sections this holds for the likes of sLogic and sForms, and not for
    // sModels, sDataSources or sAliases. The working sets of those outlast a task, so a row that
    // shared their lines would change along with them.
    return in(kTaskWorkingSections) || in(kFormWorkingSections);
}

// What a saver hands the store: copies of the working line arrays, the task sections' arrays
// themselves, or the arrays of every section themselves.
enum class RowKeeping { Copies, TaskLines, AllLines };

bool keepsLines(RowKeeping aKeeping, TSection s)
{
    // With TaskLines, sLogic hands over its lines and sModels is copied; with AllLines both are
    // handed over; with Copies neither is.
    return aKeeping == RowKeeping::AllLines
        || (aKeeping == RowKeeping::TaskLines && isEmptiedWithTask(s));
}

void saveTaskRow(int aRow, RowKeeping aKeeping)
{
    if (aRow < 0)
        return;
    std::vector<TMrgFullData> &store = g_mergeState.MergeStore;
    // The first save makes an entry for every row of the task list at once, so later rows need no
    // growth. With an empty task list this makes none, and the next test adds the entry asked for.
    if (store.empty()) {
        store.resize(g_mergeState.TaskList.size());
        for (TMrgFullData &entry : store)
            entry.Sections.resize(kSectionListLength);
    }
    if (!foundation::IsIndexInArray(store, aRow)) {
        store.resize(static_cast<std::size_t>(aRow) + 1);
        store[aRow].Sections.resize(kSectionListLength);
    }
    // Taken after the last resize of the store; a reference from before it could point to freed
    // entries.
    TMrgFullData &entry = store[aRow];
    // An entry made by another saver may have a short list: SaveFormDetailsToStore adds rows
    // without sections, and SaveProgsAndFoldersToStore stops at sFolders.
    if (static_cast<int>(entry.Sections.size()) < kSectionListLength - 1)
        entry.Sections.resize(kSectionListLength);
    entry.TaskID = aRow;

    // A task that a side does not have keeps no forms of that side.
    if (foundation::IsIndexInArray(g_mergeState.TaskList, aRow)) {
        // Must come before the loop, which stores the forms like any other section. The release
        // acts on the working set itself, so that side's forms are gone from there too, not just
        // from the stored row.
        const TMrgTaskSides &task = *g_mergeState.TaskList[aRow].TaskSides();
        SectionArrays &forms = g_mergeState.WorkingSets[sForms];
        if (task.Task_BlankLines_Left)
            forms.Left.release();
        if (task.Task_BlankLines_Right)
            forms.Right.release();
        if (task.Task_BlankLines_Base)
            forms.Base.release();
    }
    for (TSection s : kTaskRowSections) {
        if (keepsLines(aKeeping, s)) {
            if (TSectionData *target = sectionIn(entry.Sections, s))
                keepInto(*target, g_mergeState.WorkingSets[s]);
        } else {
            // Copied with new lines, so the working set can be used again for the next row without
            // touching this one.
            copyWorkingInto(entry.Sections, s);
        }
    }
}

} // namespace

void SaveTaskRowToStore(int aRow)
{
    // For a working set that is still being changed after the save: the stored row has its own
    // lines.
    saveTaskRow(aRow, RowKeeping::Copies);
}

void KeepTaskRowInStore(int aRow)
{
    // Saves the copy of the task's lines but leaves the store tied to the working sets.
    // ClearTaskWorkingArrays must follow before the next task is merged; it drops the working hold
    // and the stored lines remain.
    saveTaskRow(aRow, RowKeeping::TaskLines);
}

void KeepRepositoryRowInStore()
{
    // Repository sections are stored in row 0. No section is copied, so the working sets must be
    // given new arrays, not changed in place, if the stored row is to stay as it is.
    saveTaskRow(0, RowKeeping::AllLines);
}

void KeepDataSourceDetailsInStore(int aRow, int aIdLeft, int aIdRight, int aIdBase)
{
    std::vector<TMrgFullData> &store = g_mergeState.MergeStore;
    if (store.empty())
        store.resize(1);
    std::vector<TSectionArr> &details = store[0].DS;
    // The list must reach the highest of the row and the three ids. Row 2 with ids 2, 5 and 3
    // gives 5, so at least 6 entries are needed.
    const int m = std::max({ aRow, aIdLeft, aIdRight, aIdBase });
    if (m < 0)
        return;
    if (!foundation::IsIndexInArray(details, m)) {
        const long long baseLines = g_mergeState.WorkingSets[sDataSources].Base.size();
        // Room is made at once for all Base data sources, so a pass over them does not grow the
        // list at each one. With 10 Base lines and a highest index of 5 the list gets 11 entries.
        lengthenTo(details, std::max(baseLines + 1, static_cast<long long>(m) + 1));
    }
    // A data source's entry is indexed by section but holds only the detail sections, the last
    // of which ends it: sized for every section, it would take kilobytes per data source.
    constexpr std::size_t kDetailListLength = std::size_t(sDataSourcesForeignKeys) + 1;
    // Only the entries named by the row and ids get a section list; those between stay empty, and
    // the getters answer empty for them.
    for (int index : { m, aIdLeft, aIdRight, aIdBase, aRow }) {
        if (TSectionArr *arr = at(details, index);
            arr && lacksSection(*arr, sDataSourcesForeignKeys))
            arr->Sections.resize(kDetailListLength);
    }
    TSectionArr *target = at(details, aRow);
    if (!target)
        return;
    // The details are written under aRow alone; the ids served just to size the lists. The lines
    // are shared with the working sets until those are replaced or separated.
    for (TSection s : kDataSourceDetailSections) {
        if (TSectionData *section = sectionIn(target->Sections, s))
            keepInto(*section, g_mergeState.WorkingSets[s]);
    }
}

void SeparateDataSourceDetailWorkingSets()
{
    for (TSection s : kDataSourceDetailSections) {
        SectionArrays &working = g_mergeState.WorkingSets[s];
        // After KeepDataSourceDetailsInStore the store holds these very lines. Copying them back
        // into the working sets lets the user's further changes leave the kept details alone until
        // they are saved again.
        working.Left = CopyMrgCommonArray(working.Left);
        working.Right = CopyMrgCommonArray(working.Right);
        working.Base = CopyMrgCommonArray(working.Base);
        working.Result = CopyMrgCommonArray(working.Result);
        working.Pointers = CopyMrgPointerArray(working.Pointers);
    }
}

void SaveArgumentLineToStore(int aRow, int aArgIdx, TSection aParentSection)
{
    // A parent section beyond the list is refused, because the list below is lengthened to a fixed
    // length and would still not hold it.
    if (aRow < 0 || aArgIdx < 0 || aParentSection >= kSectionListLength)
        return;
    std::vector<TMrgFullData> &store = g_mergeState.MergeStore;
    lengthenTo(store, static_cast<long long>(aRow) + 1);
    std::vector<TSectionData> &sections = store[aRow].Sections;
    if (!foundation::IsIndexInArray(sections, aParentSection))
        sections.resize(kSectionListLength);
    // The references are taken from the outer list inwards, each after its list has been
    // lengthened, since a resize would leave an earlier one dangling.
    std::vector<TMrgArgumentLine> &arguments = sections[aParentSection].Arguments;
    lengthenTo(arguments, static_cast<long long>(aArgIdx) + 1);

    const SectionArrays &working = g_mergeState.WorkingSets[sArguments];
    TMrgArgumentLine &line = arguments[aArgIdx];
    // There is one working set for arguments, whichever line they belong to, so each stored line
    // gets copies: the next argument line merged must not show in this one.
    line.DataLeft = CopyMrgCommonArray(working.Left);
    line.DataRight = CopyMrgCommonArray(working.Right);
    line.DataBase = CopyMrgCommonArray(working.Base);
    line.DataResult = CopyMrgCommonArray(working.Result);
    line.DataResultPointers = CopyMrgPointerArray(working.Pointers);
}

void SaveMenuPropertiesToStore(int aRow, int aIdLeft, int aIdRight, int aIdBase)
{
    std::vector<TMrgFullData> &store = g_mergeState.MergeStore;
    if (store.empty())
        store.resize(1);
    std::vector<TSectionArr> &menus = store[0].Menus;
    // The ids only decide how long the list becomes. Row 1 with ids 4, 4 and 0 makes at least 5
    // entries, and the properties go to entry 1.
    const int m = std::max({ aRow, aIdLeft, aIdRight, aIdBase });
    if (m < 0)
        return;
    lengthenTo(menus, static_cast<long long>(m) + 1);
    for (int index : { m, aRow }) {
        if (TSectionArr *arr = at(menus, index); arr && lacksSection(*arr, sMenuProperties))
            arr->Sections.resize(kSectionListLength);
    }
    // A negative row with a valid id lengthens the list but stores nothing.
    if (TSectionArr *target = at(menus, aRow))
        copyWorkingInto(target->Sections, sMenuProperties);
}

void SaveCompItemsToStore(int aRow)
{
    if (aRow < 0)
        return;
    std::vector<TMrgFullData> &store = g_mergeState.MergeStore;
    if (store.empty())
        store.resize(1);
    std::vector<TSectionArr> &comps = store[0].Comps;
    lengthenTo(comps, static_cast<long long>(aRow) + 1);
    // aRow was checked above and the list now reaches it, so the entry can be indexed directly. An
    // entry that holds sCompItems already keeps its length.
    if (lacksSection(comps[aRow], sCompItems))
        comps[aRow].Sections.resize(kSectionListLength);
    copyWorkingInto(comps[aRow].Sections, sCompItems);
}

void SaveProgsAndFoldersToStore()
{
    std::vector<TMrgFullData> &store = g_mergeState.MergeStore;
    if (store.empty())
        store.resize(1);
    std::vector<TSectionData> &sections = store[0].Sections;
    // Lengthened no further than sFolders. sProgs must stay before sFolders in the enum, else its
    // copy could find no entry and be skipped without a sign.
    lengthenTo(sections, sFolders + 1);
    copyWorkingInto(sections, sProgs);
    copyWorkingInto(sections, sFolders);
}

void SaveProjPropsToStore()
{
    std::vector<TMrgFullData> &store = g_mergeState.MergeStore;
    if (store.empty())
        store.resize(1);
    std::vector<TSectionData> &sections = store[0].Sections;
    // Sections before sProjProps that were not saved yet come to exist here as empty entries;
    // those already saved keep their contents.
    lengthenTo(sections, sProjProps + 1);
    copyWorkingInto(sections, sProjProps);
}

void SaveFormDetailsToStore(int aRow, int aFormCol)
{
    if (aRow < 0 || aFormCol < 0)
        return;
    std::vector<TMrgFullData> &store = g_mergeState.MergeStore;
    lengthenTo(store, static_cast<long long>(aRow) + 1);
    std::vector<TSectionArr> &forms = store[aRow].Form;
    if (!foundation::IsIndexInArray(forms, aFormCol)) {
        const long long baseLines = g_mergeState.WorkingSets[sForms].Base.size();
        // Entry 0 is counted in because columns start at 1. Column 2 with 4 Base forms gives 1 + 4
        // = 5 entries, so the last column is 4, which is what GetLastFormIndexOfRow then answers.
        lengthenTo(forms, 1 + std::max(static_cast<long long>(aFormCol), baseLines));
    }
    std::vector<TSectionData> &sections = forms[aFormCol].Sections;
    // A list that reaches sFormTags is taken to hold the three form details; a shorter one gets
    // the full length.
    if (!foundation::IsIndexInArray(sections, sFormTags))
        sections.resize(kSectionListLength);
    for (TSection s : { sFormProperties, sFormItems, sFormTags })
        copyWorkingInto(sections, s);
}

void SetChangedResultPointers(int aRow, int aFormCol, TSection aSection,
                              const MrgPointers &aPointers)
{
    if (aRow < 0)
        return;
    if (isDataSourceDetail(aSection)) {
        // The takes go under the data source now in the working sets, not under aRow. The property
        // lines are asked for an id only when the properties themselves are recorded.
        const int key = dataSourceKey(aRow, aSection == sDataSourcesProperties);
        if (key < 0)
            return;
        std::vector<TMrgDataSourcesDetailsPointer> &records
            = g_mergeState.DataSourcesDetailsPointers;
        lengthenTo(records, static_cast<long long>(key) + 1);
        records[key].*fieldOf(kDataSourceChangedFields, aSection) = aPointers.share();
        return;
    }
    std::vector<TMrgChangedResultPointer> &records = g_mergeState.ChangedResultPointers;
    lengthenTo(records, static_cast<long long>(aRow) + 1);
    if (isFormDetail(aSection)) {
        // Column 0 or below stands for the form column now shown. The getter has no such rule: it
        // takes 0 as it is and refuses negatives, so a reader must pass the real column.
        const int formCol = aFormCol <= 0 ? g_mergeState.CurrentFormColumn : aFormCol;
        if (formCol < 0)
            return;
        std::vector<TMrgFormsDetailsPointer> &forms = records[aRow].Forms;
        lengthenTo(forms, static_cast<long long>(formCol) + 1);
        forms[formCol].*fieldOf(kFormChangedFields, aSection) = aPointers.share();
        return;
    }
    // Sections without a field are passed over in silence; the record list has been lengthened to
    // the row by then all the same.
    if (const ChangedField field = fieldOf(kChangedFields, aSection))
        records[aRow].*field = aPointers.share();
}

MrgPointers GetChangedResultPointers(int aRow, int aFormCol, TSection aSection)
{
    if (aRow < 0 || aFormCol < 0)
        return {};
    if (isDataSourceDetail(aSection)) {
        std::vector<TMrgDataSourcesDetailsPointer> &records
            = g_mergeState.DataSourcesDetailsPointers;
        if (!foundation::IsIndexInArray(records, aRow))
            return {};
        // Depends on which data source is in the working sets at the time, as the recording did.
        // Asking for another data source's takes needs its details there first.
        TMrgDataSourcesDetailsPointer *record = at(records, dataSourceKey(aRow, true));
        return record ? (record->*fieldOf(kDataSourceChangedFields, aSection)).share()
                      : MrgPointers {};
    }
    TMrgChangedResultPointer *record = at(g_mergeState.ChangedResultPointers, aRow);
    if (!record)
        return {};
    if (isFormDetail(aSection)) {
        TMrgFormsDetailsPointer *form = at(record->Forms, aFormCol);
        return form ? (form->*fieldOf(kFormChangedFields, aSection)).share() : MrgPointers {};
    }
    // Reached with a record present but perhaps a section without a field, which answers empty
    // just as a missing record does.
    if (const ChangedField field = fieldOf(kChangedFields, aSection))
        return (record->*field).share();
    return {};
}

bool HasChangedResult(int aRow, int aFormCol, TSection aSection)
{
    // A recorded set of zero pointers cannot be told from no record, so it counts as unchanged.
    return !GetChangedResultPointers(aRow, aFormCol, aSection).empty();
}

void SetConnectedConflictTakeLines(TSection aSection, int aRow, int aFormCol)
{
    const MrgLines left = GetMrgTaskSectionData(aRow, aFormCol, aSection, msLeft);
    const MrgLines base = GetMrgTaskSectionData(aRow, aFormCol, aSection, msBase);
    const MrgLines result = GetMrgTaskSectionData(aRow, aFormCol, aSection, msResult);
    MrgPointers pointers = GetMrgResultPointers(aRow, aFormCol, aSection);
    // The loop stops at the shortest of the three lists, so a row without a pointer or a Left line
    // is left as it was. Base has no say in the count.
    const std::size_t rows = std::min({ result.size(), left.size(), pointers.size() });
    for (std::size_t i = 0; i < rows; ++i) {
        const TMrgCommon &line = result[i];
        // A connected conflict not yet accepted gets a side by itself: Left where the Left line is
        // blank, Right otherwise. Accepted ones keep the take they have.
        if (line.ConnectedConflict && !line.Extras()->ConnectedConflictDtls.AcceptedConflict)
            pointers[i].TakeLine = left[i].BlankLine ? tlLeft : tlRight;
    }
    // Base and index 0 serve only repository sections, whose row is read from the first Base
    // line's Task_ID. For those an empty Base means that the takes are not written back.
    SetMrgResultPointers(aSection, aRow, aFormCol, base, pointers, 0);
}

} // namespace merge
