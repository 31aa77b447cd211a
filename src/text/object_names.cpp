/*
 * Turns the numbers and ids that address an object on one side into the name to show for it. A
 * lookup asks sideOf for that side's records, which may be absent, finds the row by position, by
 * scanning a list or by scanning inside an index range, and returns the name, an empty text or
 * "Unknown". The number-and-name functions translate an ISN or platform id into the object's
 * number and pair it with the name. The component functions, apart from the one for programs,
 * translate component and item first and then run the same lookups on the component project's
 * side. The wording for items that cannot be named is the one piece of shared state, and is set
 * before names are built so that they agree.
 */
#include "text/object_names.h"

#include "model/project_store.h"
#include "text/side_addressing.h"

namespace text {

using namespace model;

namespace {

// A visible answer for a missing object, which a caller can tell from the empty text that other
// lookups give.
const QString kUnknownName = QStringLiteral("Unknown");

// The run's own wording of kInComponentText; null while the run keeps the default.
QString inComponentWording;

// 12 and "Orders" give "12  Orders". An empty name still leaves the number and both blanks, so a
// missing object shows as "0  " when its number is 0.
QString numberAndName(int number, const QString &name)
{
    return QString::number(number) + QStringLiteral("  ") + name;
}

// Task 32768 addresses the main program's top level.
void redirectMainProgram(model::SideRef aSide, int &program, int &task)
{
    // Both arguments are references because the program changes along with the task: program 7,
    // task 32768 becomes the side's main program, task 0. Other tasks pass through untouched.
    if (task == kMainProgramTaskRef) {
        program = MainProgramOf(aSide);
        task = 0;
    }
}

} // namespace

const QString &InComponentText()
{
    // The test is for null, not for empty, since null is what marks the default. The result refers
    // to the shared text itself, so a caller that must keep the wording across a later change
    // needs its own copy.
    return inComponentWording.isNull() ? kInComponentText : inComponentWording;
}

// Trimming serves only the test for a blank text; a wording that passes is stored with its outer
// spaces intact.
void SetInComponentText(const QString &aText)
{
    // An empty wording would leave such an item with no name at all.
    inComponentWording = aText.trimmed().isEmpty() ? kInComponentText : aText;
}

void ResetInComponentText()
{
    // Storing null rather than a copy of the default lets InComponentText fall back to
    // kInComponentText by itself.
    inComponentWording = QString();
}

QString GetTaskName(model::SideRef aSide, int program, int task)
{
    // Task 0 is the program's top level, whose name is held in the program record and not in a
    // task record.
    if (task == 0) {
        const TProgram *p = programRecord(aSide, program);
        return p ? p->Name : QString();
    }
    const TTask *t = taskRecord(aSide, program, task);
    return t ? t->Name.text() : QString();
}

QString GetTaskNameByV10ID(model::SideRef aSide, int program, int task, int taskV10ID)
{
    // The task number is used on this path alone; on other sides the platform id decides.
    if (model::IsCurrentSide(aSide))
        return GetTaskName(aSide, program, task);
    if (taskV10ID == 0)
        return GetTaskName(aSide, program, 0);
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return {};
    // The range spans all tasks of the program because the task number is not used to narrow it.
    // The row that comes back is an index into the whole Tasks list, not an offset within the
    // range, and is negative when nothing matched.
    const int row
        = findInRange(side->Tasks, GetTaskIndexRange_Comps(aSide, program, AllTasksOfProgram),
                      [&](const TTask &t) { return t.v10_ID == taskV10ID; });
    return row < 0 ? QString() : side->Tasks[std::size_t(row)].Name.text();
}

QString GetLegacyProgramName(int program)
{
    // Numbers of 0 and below skip the record lookup and go straight to "Unknown".
    const TProgram *p = program > 0 ? programRecord(model::CurrentSide(), program) : nullptr;
    return p ? p->Name : kUnknownName;
}

QString GetProgramNameByISN(model::SideRef aSide, int programISN)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return {};
    const int row = findFirst(side->ProgramHeaders, [&](const TProgramNameLookup &h) {
        return h.ProgramISN == programISN;
    });
    return row < 0 ? QString() : side->ProgramHeaders[std::size_t(row)].ProgramName;
}

QString GetTableName(model::SideRef aSide, int table)
{
    // 0 means that no table is given, so it must be caught before the row lookup, which would
    // otherwise turn it into a name or "Unknown". A side without data also answers "Unknown" for
    // any other number.
    if (table == 0)
        return {};
    const TComp_Data *side = sideOf(aSide);
    const TTable *t = side ? rowAt(side->Tables, table) : nullptr;
    return t ? t->Desc : kUnknownName;
}

namespace {

// Finds the first column of the table that satisfies match. The pointer leads into the side's own
// Table_Fields list, so it must not be kept once that list may change.
const TTable_Field *columnWhere(model::SideRef aSide, int table, auto match)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return nullptr;
    // The table is compared again inside the range, so a row of a neighbouring table can never be
    // taken for a match, even if the range is wider than the table.
    const int row
        = findInRange(side->Table_Fields, GetTableFieldsIndexRange_Comps(aSide, table),
                      [&](const TTable_Field &f) { return f.Table_ID == table && match(f); });
    return row < 0 ? nullptr : &side->Table_Fields[std::size_t(row)];
}

// Unlike columns, keys are searched through the whole list with no index range, so the Table_ID
// comparison is what confines the search to one table. The first match wins.
QString keyNameWhere(model::SideRef aSide, int table, auto match)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return {};
    const int row = findFirst(side->Table_Keys,
                              [&](const TTable_Key &k) { return k.Table_ID == table && match(k); });
    return row < 0 ? QString() : side->Table_Keys[std::size_t(row)].Name;
}

} // namespace

QString GetTableFieldName(model::SideRef aSide, int table, int fieldID)
{
    const TTable_Field *f
        = columnWhere(aSide, table, [&](const TTable_Field &c) { return c.Field_ID == fieldID; });
    return f ? f->Field_Name : QString();
}

QString GetTableFieldNameByISN(model::SideRef aSide, int table, int columnISN)
{
    return GetTableFieldNameAndIDByISN(aSide, table, columnISN);
}

QString GetTableFieldNameAndIDByISN(model::SideRef aSide, int table, int columnISN, int *fieldID)
{
    const TTable_Field *f
        = columnWhere(aSide, table, [&](const TTable_Field &c) { return c.ISN == columnISN; });
    // The id is written on failure too, so the caller never reads a stale value, and 0 separates a
    // missing column from one whose name is empty.
    if (fieldID)
        *fieldID = f ? f->Field_ID : 0;
    return f ? f->Field_Name : QString();
}

QString GetTableKeyName(model::SideRef aSide, int table, int keyID)
{
    return keyNameWhere(aSide, table, [&](const TTable_Key &k) { return k.Key_ID == keyID; });
}

QString GetTableKeyNameByISN(model::SideRef aSide, int table, int keyISN)
{
    return keyNameWhere(aSide, table, [&](const TTable_Key &k) { return k.ISN == keyISN; });
}

QString GetModelName(model::SideRef aSide, int model)
{
    const TComp_Data *side = sideOf(aSide);
    const TModel *m = side && model > 0 ? rowAt(side->Models, model) : nullptr;
    if (m)
        return m->Desc;
    // The parameter called model does not hide the namespace here, because a name in front of ::
    // is looked up among namespaces and types, not variables.
    return model::IsCurrentSide(aSide) ? kUnknownName : QString();
}

QString GetHelpName(model::SideRef aSide, int help)
{
    const TComp_Data *side = sideOf(aSide);
    const THelp *h = side && help > 0 ? rowAt(side->Help, help) : nullptr;
    return h ? h->Desc : kUnknownName;
}

QString GetRightName(model::SideRef aSide, int rightNumber, int component)
{
    // The current data finds a right by its Right_ID, whereas the other sides below take the
    // number as a position in the list.
    if (model::IsCurrentSide(aSide))
        return GetLegacyRightName(rightNumber, 0);
    // Passing false for byV10ID makes the item id, here the right number, the value that is
    // matched; the key of 0 is not read.
    if (component > 0)
        return GetComponentItemName(aSide, component, ciRight, 0, false, false, rightNumber);
    const TComp_Data *side = sideOf(aSide);
    // Rights are counted from 1 but stored from row 0, so right 3 is asked for as row 2. Tables,
    // models and helps hand their number to rowAt unchanged.
    const TRight *r = side && rightNumber > 0 ? rowAt(side->Rights, rightNumber - 1) : nullptr;
    return r ? r->Name : QString();
}

QString GetLegacyRightName(int rightNumber, int component)
{
    if (component > 0)
        return GetLegacyComponentItemName(component, ciRight, rightNumber, false);
    const TComp_Data *current = sideOf(model::CurrentSide());
    if (rightNumber == 0 || current->Rights.empty())
        return kUnknownName;
    const int row
        = findFirst(current->Rights, [&](const TRight &r) { return r.Right_ID == rightNumber; });
    return row < 0 ? kUnknownName : current->Rights[std::size_t(row)].Name;
}

QString GetMainMenuName(model::SideRef aSide, int menuID)
{
    const TComp_Data *side = sideOf(aSide);
    if (model::IsCurrentSide(aSide) || !side)
        return {};
    const int row = findFirst(side->Main_Menus,
                              [&](const TMain_Menu &m) { return m.Main_Menu_ID == menuID; });
    return row < 0 ? QString() : side->Main_Menus[std::size_t(row)].Name;
}

QString GetFormName(model::SideRef aSide, int program, int task, int formID)
{
    // This has to come before the index range and the match, since both read the redirected
    // program and task.
    redirectMainProgram(aSide, program, task);
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return {};
    const int row = findInRange(
        side->Displays, GetDisplaysIndexRange_Comps(aSide, program, task), [&](const TDisplay &d) {
            return d.Program_ID == program && d.Task_ID == task && d.Display_ID == formID;
        });
    return row < 0 ? QString() : side->Displays[std::size_t(row)].Name;
}

namespace {

// Shared by the lookups by event id and by platform id, which differ only in match. The event's
// Description serves as its name.
QString eventDescriptionWhere(model::SideRef aSide, int program, int task, auto match)
{
    redirectMainProgram(aSide, program, task);
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return {};
    const int row = findInRange(
        side->Events, GetEventsIndexRange_Comps(aSide, program, task),
        [&](const TEvent &e) { return e.Program_ID == program && e.Task_ID == task && match(e); });
    return row < 0 ? QString() : side->Events[std::size_t(row)].Description;
}

} // namespace

QString GetEventName(model::SideRef aSide, int program, int task, int eventID)
{
    return eventDescriptionWhere(aSide, program, task,
                                 [&](const TEvent &e) { return e.Event_ID == eventID; });
}

QString GetEventNameByV10ID(model::SideRef aSide, int program, int task, int eventV10ID)
{
    // Platform ids of events are not searched in the current data, which gives an empty name here.
    if (model::IsCurrentSide(aSide))
        return {};
    return eventDescriptionWhere(aSide, program, task,
                                 [&](const TEvent &e) { return e.v10_ID == eventV10ID; });
}

QString GetIOFileName(model::SideRef aSide, int program, int task, int ioFileID)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return {};
    // The match compares the file's id alone and relies on the index range to keep the search
    // within the program and task.
    const int row = findInRange(side->IOFiles, GetIOFilesIndexRange_Comps(aSide, program, task),
                                [&](const TIOFile &f) { return f.IOFile_ID == ioFileID; });
    return row < 0 ? QString() : side->IOFiles[std::size_t(row)].Name;
}

QString GetFolderName(model::SideRef aSide, int objectKind, int folderISN)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return {};
    // The switch either picks a list or leaves the function, so the pointer is set by the time the
    // search uses it. Kind 6, for instance, returns an empty name from the default branch.
    const std::vector<TFolderRec> *folders = nullptr;
    switch (objectKind) {
    case 1:
        folders = &side->gFolders_Models;
        break;
    case 2:
        folders = &side->gFolders_Tables;
        break;
    case 3:
        folders = &side->gFolders_Programs;
        break;
    case 4:
        folders = &side->gFolders_Helps;
        break;
    case 5:
        folders = &side->gFolders_Rights;
        break;
    case 7:
        folders = &side->gFolders_CRRs;
        break;
    case 8:
        folders = &side->gFolders_Progs;
        break;
    default:
        return {};
    }
    const int row
        = findFirst(*folders, [&](const TFolderRec &f) { return f.FolderIsn == folderISN; });
    return row < 0 ? QString() : (*folders)[std::size_t(row)].FolderName;
}

QString GetComponentName(model::SideRef aSide, int componentID)
{
    const TComp_Data *side = sideOf(aSide);
    // Ids below 1 are turned away first, so a record whose id is 0 cannot be matched by a
    // reference that names no component.
    if (!side || componentID < 1)
        return {};
    const int row = findFirst(side->Magic_Components, [&](const TMagic_Component &c) {
        return c.Component_ID == componentID;
    });
    return row < 0 ? QString() : side->Magic_Components[std::size_t(row)].Component_Name;
}

QString GetComponentNameByV10ID(model::SideRef aSide, int componentV10ID)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side || componentV10ID < 1)
        return {};
    const int row = findFirst(side->Magic_Components, [&](const TMagic_Component &c) {
        return c.v10_ID == componentV10ID;
    });
    return row < 0 ? QString() : side->Magic_Components[std::size_t(row)].Component_Name;
}

namespace {

// Finds an item by component, kind and the caller's match, then builds its name. Component "Sales"
// with item "Orders" gives "Sales.Orders", or "Orders" alone when publicOnly is set.
QString componentItemName(const TComp_Data &side, int component, int itemKind, bool publicOnly,
                          auto match)
{
    const int row = findFirst(side.Magic_Component_Items, [&](const TMagic_Component_Item &i) {
        return i.Component_ID == component && int(i.Item_Type) == itemKind && match(i);
    });
    if (row < 0)
        return {};
    const QString &name = side.Magic_Component_Items[std::size_t(row)].Item_Public_Name;
    if (publicOnly)
        return name;
    // The component number is used as a position here, while the items above are matched on it as
    // Component_ID, so both numberings have to agree. If there is no such row, the name begins
    // with the full stop.
    const TMagic_Component *c = rowAt(side.Magic_Components, component);
    return (c ? c->Component_Name : QString()) + QLatin1Char('.') + name;
}

} // namespace

QString GetComponentItemName(model::SideRef aSide, int component, int itemKind, int key,
                             bool byV10ID, bool publicOnly, int itemID)
{
    if (model::IsCurrentSide(aSide))
        return GetLegacyComponentItemName(component, itemKind, itemID, publicOnly);
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return {};
    return componentItemName(*side, component, itemKind, publicOnly,
                             [&](const TMagic_Component_Item &i) {
                                 // One of the two ids is compared and the other ignored, so
                                 // callers pass 0 for the one that does not apply.
                                 return byV10ID ? i.v10_ID == key : i.Item_ID == itemID;
                             });
}

QString GetLegacyComponentItemName(int component, int itemKind, int itemID, bool publicOnly)
{
    return componentItemName(*sideOf(model::CurrentSide()), component, itemKind, publicOnly,
                             [&](const TMagic_Component_Item &i) { return i.Item_ID == itemID; });
}

// ---- Number and name ------------------------------------------------------------------------

QString GetProgramNumberAndName(model::SideRef aSide, int programISN)
{
    return numberAndName(GetProgramIDByISN(aSide, programISN),
                         GetProgramNameByISN(aSide, programISN));
}

QString GetTableNumberAndName(model::SideRef aSide, int tableV10ID)
{
    // The platform id is first turned into the table's number on this side, because GetTableName
    // works by number. If that number is 0, the result is "0  " with no name.
    const int table = FindTableIndexByV10ID(aSide, tableV10ID);
    return numberAndName(table, GetTableName(aSide, table));
}

QString GetTableFieldNumberAndName(model::SideRef aSide, int tableV10ID, int columnISN)
{
    const int table = FindTableIndexByV10ID(aSide, tableV10ID);
    // The column is resolved within the table just found, so the table must be translated first.
    // The name is then read by the field number that is shown, which keeps number and name on the
    // same column.
    const int field = GetTableFieldIDByISN(aSide, table, columnISN);
    return numberAndName(field, GetTableFieldName(aSide, table, field));
}

QString GetTableKeyNumberAndName(model::SideRef aSide, int tableV10ID, int keyISN)
{
    const int table = FindTableIndexByV10ID(aSide, tableV10ID);
    const int key = GetTableKeyIDByISN(aSide, table, keyISN);
    return numberAndName(key, GetTableKeyName(aSide, table, key));
}

QString GetModelNumberAndName(model::SideRef aSide, int modelV10ID)
{
    const int model = FindModelIndexByV10ID(aSide, modelV10ID);
    return numberAndName(model, GetModelName(aSide, model));
}

QString GetHelpNumberAndName(model::SideRef aSide, int helpV10ID)
{
    const int help = FindHelpIndexByV10ID(aSide, helpV10ID);
    return numberAndName(help, GetHelpName(aSide, help));
}

QString GetRightNumberAndName(model::SideRef aSide, int rightV10ID)
{
    const int right = FindRightIDByV10ID(aSide, rightV10ID);
    // Component 0 keeps the lookup among the side's own rights.
    return numberAndName(right, GetRightName(aSide, right, 0));
}

QString GetMainMenuNumberAndName(model::SideRef aSide, int toolNumber)
{
    const int menu = FindMainMenuIndexByToolNumber(aSide, toolNumber);
    return numberAndName(menu, GetMainMenuName(aSide, menu));
}

// ---- Component-qualified names -------------------------------------------------------------

namespace {

// An item together with the side it must be read on; the number means nothing on the project that
// refers to it.
struct ComponentItem
{
    model::SideRef side; // the component project
    int item = 0; // the item's ISN in the component project
};

ComponentItem componentItem(model::SideRef aSide, int component, int item, bool byComponentID,
                            int kind)
{
    // Settles the two ways of naming a component into one component id, which both the side and
    // the item lookup below need.
    const int id = byComponentID ? component : FindComponentIndexByV10ID(aSide, component);
    // The item is translated with the referring side's data, but the result belongs to the
    // component project, so callers go on with the returned side and not with aSide.
    return { aSide.component(id), GetComponentItemID(aSide, id, kind, item) };
}

} // namespace

QString GetComponentTableName(model::SideRef aSide, int component, int item, bool byComponentID)
{
    if (!componentDataLoaded())
        return InComponentText();
    const ComponentItem c = componentItem(aSide, component, item, byComponentID, ciDataSource);
    // The item is not yet a table number: it is looked up as a platform id on the component's
    // side, and the position found there gives the name.
    return GetTableName(c.side, FindTableIndexByV10ID(c.side, c.item));
}

QString GetComponentTableFieldName(model::SideRef aSide, int component, int item,
                                   bool byComponentID, int columnISN)
{
    if (!componentDataLoaded())
        return InComponentText();
    const ComponentItem c = componentItem(aSide, component, item, byComponentID, ciDataSource);
    return GetTableFieldNameByISN(c.side, FindTableIndexByV10ID(c.side, c.item), columnISN);
}

QString GetComponentTableKeyName(model::SideRef aSide, int component, int item, bool byComponentID,
                                 int keyISN)
{
    if (!componentDataLoaded())
        return InComponentText();
    const ComponentItem c = componentItem(aSide, component, item, byComponentID, ciDataSource);
    return GetTableKeyNameByISN(c.side, FindTableIndexByV10ID(c.side, c.item), keyISN);
}

QString GetComponentModelName(model::SideRef aSide, int component, int item, bool byComponentID)
{
    if (!componentDataLoaded())
        return InComponentText();
    const ComponentItem c = componentItem(aSide, component, item, byComponentID, ciModel);
    return GetModelName(c.side, GetModelIDFromV10ID(c.side, c.item));
}

QString GetComponentHelpName(model::SideRef aSide, int component, int item, bool byComponentID)
{
    if (!componentDataLoaded())
        return InComponentText();
    const ComponentItem c = componentItem(aSide, component, item, byComponentID, ciHelp);
    return GetHelpName(c.side, FindHelpIndexByV10ID(c.side, c.item));
}

QString GetComponentRightName(model::SideRef aSide, int component, int item, bool byComponentID)
{
    if (!componentDataLoaded())
        return InComponentText();
    const ComponentItem c = componentItem(aSide, component, item, byComponentID, ciRight);
    // Component 0 matters here: the side is already the component project, so the right is to be
    // found among its own rights and not through a further component.
    return GetRightName(c.side, FindRightIDByV10ID(c.side, c.item), 0);
}

QString GetComponentEventName(model::SideRef aSide, int component, int item, bool byComponentID)
{
    if (!componentDataLoaded())
        return InComponentText();
    const ComponentItem c = componentItem(aSide, component, item, byComponentID, ciEvent);
    // Component events are looked for at the top level of program 1 in the component project, by
    // platform id.
    return GetEventNameByV10ID(c.side, 1, 0, c.item);
}

QString GetComponentProgramName(model::SideRef aSide, int component, int item, bool byComponentID)
{
    if (!componentDataLoaded())
        return InComponentText();
    const int id = byComponentID ? component : FindComponentIndexByV10ID(aSide, component);
    // Program names come from the referring side's own list of component items, not from the
    // component project, so the result has the form "Component.PublicName". The item is passed as
    // the platform id, which leaves the final 0 unread.
    return GetComponentItemName(aSide, id, ciProgram, item, true, false, 0);
}

// ---- Task numbers -----------------------------------------------------------------------------

void BuildTaskNumberPath(model::SideRef aSide, int program, int task, QString &path)
{
    const TComp_Data *side = sideOf(aSide);
    // A chain can be no longer than the side has tasks; a longer one loops and is cut there.
    std::size_t steps = side ? side->Tasks.size() : 0;
    // The walk goes from the task up to its parents and ends at task 0, the program's top level.
    // With no side data the step limit is 0 and nothing is added.
    while (task != 0 && steps-- > 0) {
        const TTask *t = taskRecord(aSide, program, task);
        // A parent without a record ends the walk, and the numbers gathered so far stay in the
        // path.
        if (!t)
            break;
        // Each parent goes in front of what is there. For task 3 under 2 under 1 the path grows as
        // "3.", "2.3.", "1.2.3.".
        path.prepend(QString::number(t->Task_No) + QLatin1Char('.'));
        task = t->UpTask_ID;
    }
    if (path.endsWith(QLatin1Char('.')))
        path.chop(1);
}

QString GetTaskNumberText(model::SideRef aSide, int program, int task)
{
    QString path;
    BuildTaskNumberPath(aSide, program, task, path);
    // The path is empty for task 0 and also for a task that has no record, so both show the
    // program number without a trailing full stop.
    if (path.isEmpty())
        return QString::number(program);
    return QString::number(program) + QLatin1Char('.') + path;
}

} // namespace text
