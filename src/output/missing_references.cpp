#include "output/missing_references.h"

#include "foundation/data_unit.h"
#include "foundation/interned_names.h"
#include "foundation/messages.h"
#include "foundation/translation.h"
#include "foundation/user_messages.h"
#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "model/index_accessors.h"
#include "model/project_store.h"
#include "output/merged_source_writer.h"
#include "records/project_slots.h"
#include "text/expression_text.h"
#include "text/form_texts.h"
#include "text/object_names.h"
#include "text/property_captions.h"
#include "text/property_texts.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"
#include "text/value_texts.h"

#include <QHash>
#include <QSet>

#include <map>
#include <sstream>

namespace output {

using records::MrgLines;
using records::TMrgCommon;
using records::TSection;

namespace {

MissingReferencesState gMissingReferences;

constexpr int kSourceSlot = records::kSourceBranchSlot;
constexpr int kTargetSlot = records::kTargetBranchSlot;
constexpr int kAncestorSlot = records::kAncestorSlot;
// The missing expression's text is cut to this many characters in the tree.
constexpr int kExpressionTextLength = 100;

QString tr(const char *aText)
{
    return foundation::TranslateUIText(QString::fromLatin1(aText));
}

int currentProgram()
{
    return merge::mergeState().CurrentProgramIndex;
}

const model::TComp_Data *dataOf(int aSlot)
{
    return model::sideData(aSlot);
}

template<typename T> const T *rowOf(const std::vector<T> &aRows, int aIndex)
{
    return text::rowAt(aRows, aIndex);
}

const TMrgCommon *taskRow(int aRow)
{
    const MrgLines &list = merge::mergeState().TaskList;
    if (aRow < 0 || aRow >= int(list.size()))
        return nullptr;
    return &list[std::size_t(aRow)];
}

// The task of a task row in a side's data.
int taskIdOnSlot(int aRow, int aSlot)
{
    const TMrgCommon *row = taskRow(aRow);
    if (row == nullptr)
        return 0;
    switch (aSlot) {
    case kSourceSlot:
        return row->Task->Task_ID_Left;
    case kTargetSlot:
        return row->Task->Task_ID_Right;
    case kAncestorSlot:
        return row->Task->Task_ID_Base;
    default:
        return 0;
    }
}

int slotOfLine(const TMrgCommon &aLine)
{
    return merge::MrgSideToProjectIdx(aLine.TakeLine);
}

MrgLines resultLines(int aRow, TSection aSection)
{
    return merge::GetMrgSectionData(aRow, aSection, records::msResult, 0, records::sNA);
}

QString xmlText(pugi::xml_node aNode)
{
    std::ostringstream out;
    aNode.print(out, "", pugi::format_raw);
    return QString::fromStdString(out.str());
}

// ---- rows of one task that a line's record refers to ------------------------------------------
// Arguments, event handlers, control properties and controls by form, of one task of one side,
// indexed once so that each line finds its own in constant time.

qint64 pairKey(int aA, int aB)
{
    return (qint64(aA) << 32) | quint32(aB);
}

struct TaskRows
{
    QHash<qint64, QList<int>> callArgs; // by (unit, operation)
    QHash<qint64, QList<int>> raiseArgs;
    QHash<qint64, QList<int>> invokeArgs;
    QHash<int, QList<int>> handlers; // by unit
    QHash<qint64, QList<int>> itemProperties; // by (form, control)
    QHash<int, QList<int>> controls; // by form
};

class TaskRowsCache
{
public:
    const TaskRows &of(int aSlot, int aTask)
    {
        const qint64 key = pairKey(aSlot, aTask);
        auto it = m_rows.find(key);
        if (it == m_rows.end())
            it = m_rows.emplace(key, build(aSlot, aTask)).first;
        return it->second;
    }

private:
    template<typename T, typename Key>
    static void index(const std::vector<T> &aRows, model::IndexRange aRange, int aProgram,
                      int aTask, QHash<qint64, QList<int>> &aOut, Key aKey)
    {
        const int last = std::min<long long>(aRange.Stop, (long long)aRows.size() - 1);
        for (int i = std::max(aRange.Start, 0); i <= last; ++i) {
            const T &r = aRows[std::size_t(i)];
            if (r.Program_ID == aProgram && r.Task_ID == aTask)
                aOut[aKey(r)].append(i);
        }
    }

    static TaskRows build(int aSlot, int aTask)
    {
        TaskRows rows;
        const model::TComp_Data *data = dataOf(aSlot);
        if (data == nullptr)
            return rows;
        const int p = currentProgram();
        const auto unitOp = [](const auto &r) { return pairKey(r.Break_ID, r.Operation_ID); };
        index(data->Operations_Call_Task_Arguments,
              model::GetOperationsCallTaskArgumentsIndexRange_Comps(aSlot, p, aTask), p, aTask,
              rows.callArgs, unitOp);
        index(data->Operations_Raise_Event_Args,
              model::GetOperationsRaiseEventArgsIndexRange_Comps(aSlot, p, aTask), p, aTask,
              rows.raiseArgs, unitOp);
        index(data->Operations_Invoke_Arguments,
              model::GetOperationsInvokeArgumentsIndexRange_Comps(aSlot, p, aTask), p, aTask,
              rows.invokeArgs, unitOp);
        QHash<qint64, QList<int>> handlers;
        index(data->Event_Handlers, model::GetEventHandlersIndexRange_Comps(aSlot, p, aTask), p,
              aTask, handlers, [](const model::TEvent_Handler &h) { return qint64(h.Break_ID); });
        for (auto it = handlers.cbegin(); it != handlers.cend(); ++it)
            rows.handlers.insert(int(it.key()), it.value());
        index(data->Display_Item_Properties,
              model::GetDisplayItemPropertiesIndexRange_Comps(aSlot, p, aTask), p, aTask,
              rows.itemProperties, [](const model::TDisplay_Item_Property &r) {
                  return pairKey(r.Display_ID, r.Item_ID);
              });
        QHash<qint64, QList<int>> controls;
        index(data->Display_Items, model::GetDisplayItemsIndexRange_Comps(aSlot, p, aTask), p,
              aTask, controls, [](const model::TDisplay_Item &r) { return qint64(r.Display_ID); });
        for (auto it = controls.cbegin(); it != controls.cend(); ++it)
            rows.controls.insert(int(it.key()), it.value());
        return rows;
    }

    std::map<qint64, TaskRows> m_rows;
};

const QList<int> &listAt(const QHash<qint64, QList<int>> &aHash, qint64 aKey)
{
    static const QList<int> kNone;
    const auto it = aHash.constFind(aKey);
    return it == aHash.cend() ? kNone : it.value();
}

const QList<int> &listAt(const QHash<int, QList<int>> &aHash, int aKey)
{
    static const QList<int> kNone;
    const auto it = aHash.constFind(aKey);
    return it == aHash.cend() ? kNone : it.value();
}

// ---- groups of missing items ------------------------------------------------------------------
// Every missing item of a task row is a group; a use found in a line goes to the group of the
// item it names. The groups are then recorded in the order they were found, each with its uses
// in the order of the walk, as a search per item would have found them.

struct Group
{
    int isn = 0; // expression FlowISN, or the variable's field id
    int parent = 0; // the variable's task ISN
    int slot = 0; // the side the item was found on
    QList<TMissingReference> uses;
};

bool recordGroups(QList<Group> &aGroups, int &aCount)
{
    bool found = false;
    for (Group &g : aGroups) {
        bool added = false;
        for (const TMissingReference &use : g.uses)
            added = AddMissingReference(use) || added;
        if (added) {
            ++aCount;
            found = true;
        }
    }
    return found;
}

// ---- expression uses ----------------------------------------------------------------------------

class ExpressionSearch
{
public:
    ExpressionSearch(int aRow, QList<Group> &aGroups, TaskRowsCache &aCache)
        : m_row(aRow)
        , m_groups(aGroups)
        , m_cache(aCache)
    {
        for (int i = 0; i < m_groups.size(); ++i)
            m_byIsn[m_groups[i].isn].append(i);
    }

    void run()
    {
        searchLogic();
        searchTaskProperties();
        searchDataView();
        searchIODevices();
        searchDBTables();
        searchEvents();
        searchForms();
    }

private:
    static bool examined(const TMrgCommon &aLine)
    {
        return !aLine.BlankLine && (!aLine.Conflict || aLine.ResolvedConflict);
    }

    TMissingReference proto(int aSlot, TSection aSection) const
    {
        TMissingReference r;
        r.Project = aSlot;
        r.Section = aSection;
        r.TaskIdx = m_row;
        r.ScanTaskIdx = m_row;
        r.ReferencedTaskId = taskIdOnSlot(m_row, aSlot);
        return r;
    }

    // A use of expression aValue: recorded for every missing item with that ISN.
    void hit(int aValue, const TMissingReference &aUse)
    {
        if (aValue <= 0)
            return;
        const auto it = m_byIsn.constFind(aValue);
        if (it == m_byIsn.cend())
            return;
        for (int g : it.value()) {
            if (m_onlySlot != 0 && m_groups[g].slot != m_onlySlot)
                continue;
            TMissingReference use = aUse;
            use.ExprISN = aValue;
            m_groups[g].uses.append(use);
        }
    }

    void hitNamed(int aValue, TMissingReference aUse, const char *aName)
    {
        aUse.PropertyName = QString::fromLatin1(aName);
        hit(aValue, aUse);
    }

    template<typename Arg>
    void hitArguments(const std::vector<Arg> &aRows, const QList<int> &aIndexes,
                      const TMissingReference &aUse)
    {
        for (int i : aIndexes) {
            const Arg *arg = rowOf(aRows, i);
            if (arg == nullptr)
                continue;
            TMissingReference use = aUse;
            use.ArgId = arg->Arg_ID;
            use.Arguments = true;
            hit(arg->Expression, use);
        }
    }

    void searchLogic()
    {
        for (const TMrgCommon &line : resultLines(m_row, records::sLogic)) {
            if (!examined(line))
                continue;
            const int slot = slotOfLine(line);
            const model::TComp_Data *data = dataOf(slot);
            if (data == nullptr)
                continue;
            const records::TMrgDataView &lg = *line.Logic;
            TMissingReference use = proto(slot, records::sLogic);
            use.OperType = lg.OpType;
            use.OperID = lg.Operation_ID;
            use.BreakId = lg.Break_Level_Id;
            use.DataIdx = line.IndexToData;
            if (lg.LogicUnitHeader || lg.OpType == records::otNone) {
                searchUnit(line, slot, *data);
                continue;
            }
            const int idx = line.IndexToData;
            const TaskRows &rows = m_cache.of(slot, use.ReferencedTaskId);
            const qint64 unitOp = pairKey(lg.Break_Level_Id, lg.Operation_ID);
            switch (lg.OpType) {
            case records::otUpdate:
                if (const auto *op = rowOf(data->Operations_Update, idx)) {
                    hit(op->Expression, use);
                    hit(op->Flow_CND, use);
                }
                break;
            case records::otBlock:
                if (const auto *op = rowOf(data->Operations_Block, idx))
                    hit(op->Flow_CND, use);
                break;
            case records::otRaiseEvent:
                if (const auto *op = rowOf(data->Operations_Raise_Event, idx)) {
                    hit(op->Event_Expression, use);
                    hit(op->Flow_CND, use);
                    hitArguments(data->Operations_Raise_Event_Args, listAt(rows.raiseArgs, unitOp),
                                 use);
                }
                break;
            case records::otCallTask:
                if (const auto *op = rowOf(data->Operations_Call_Task, idx)) {
                    hit(op->Flow_CND, use);
                    hit(op->CabinetName_exp, use);
                    hit(op->ProgramName_exp, use);
                    if (op->Mode == QLatin1Char('E'))
                        hit(op->CallObject_v10ID, use);
                    hitArguments(data->Operations_Call_Task_Arguments,
                                 listAt(rows.callArgs, unitOp), use);
                }
                break;
            case records::otInvoke:
                if (const auto *op = rowOf(data->Operations_Invoke, idx)) {
                    hit(op->Command_expr, use);
                    hit(op->CabinetName_exp, use);
                    hit(op->ProgramName_exp, use);
                    hit(op->Flow_CND, use);
                    if (op->OperationType == QLatin1Char('U'))
                        hit(op->TaskID_Obj, use);
                    hitArguments(data->Operations_Invoke_Arguments, listAt(rows.invokeArgs, unitOp),
                                 use);
                }
                break;
            case records::otVerify:
                if (const auto *op = rowOf(data->Operations_Verify, idx)) {
                    hit(op->Expression, use);
                    hit(op->Flow_CND, use);
                }
                break;
            case records::otEvaluate:
                if (const auto *op = rowOf(data->Operations_Evaluate, idx)) {
                    hit(op->Expression, use);
                    hit(op->Flow_CND, use);
                }
                break;
            case records::otSelect:
                if (const auto *op = rowOf(data->Operations_Select, idx)) {
                    for (int v : { op->ASS, op->Locate_Min, op->Locate_Max, op->Range_Min,
                                   op->Range_Max, op->Flow_CND })
                        hit(v, use);
                }
                break;
            default:
                break;
            }
        }
    }

    // A logic-unit header: the unit's condition, propagation and return value, which hold an
    // expression as its negated ISN, then the user-event handlers of the unit.
    void searchUnit(const TMrgCommon &aLine, int aSlot, const model::TComp_Data &aData)
    {
        const model::TBreak_Level *unit = rowOf(aData.Break_Levels, aLine.Logic->Break_Level_index);
        if (unit == nullptr)
            return;
        TMissingReference use = proto(aSlot, records::sLogic);
        use.OperType = records::otNone;
        use.OperID = unit->Operation_ID;
        use.BreakId = unit->Break_Level_ID;
        use.DataIdx = aLine.IndexToData;
        const int prop = text::TextToIntOrZero(unit->Prop);
        if (unit->Enabled < 0)
            hit(-unit->Enabled, use);
        else if (prop < 0)
            hit(-prop, use);
        else if (unit->ReturnValueExpression < 0)
            hit(-unit->ReturnValueExpression, use);
        const TaskRows &rows = m_cache.of(aSlot, use.ReferencedTaskId);
        for (int i : listAt(rows.handlers, unit->Break_Level_ID)) {
            const model::TEvent_Handler *h = rowOf(aData.Event_Handlers, i);
            if (h != nullptr && h->Event_Type == QLatin1Char('E'))
                hit(h->Expression, use);
        }
    }

    void searchTaskProperties()
    {
        for (const TMrgCommon &line : resultLines(m_row, records::sTaskProps)) {
            if (!examined(line))
                continue;
            TMissingReference use = proto(slotOfLine(line), records::sTaskProps);
            use.PropertyName = line.TaskProp->PropName;
            hit(line.TaskProp->ExprISN, use);
            if (line.TaskProp->ExprID != line.TaskProp->ExprISN)
                hit(line.TaskProp->ExprID, use);
        }
    }

    void searchDataView()
    {
        const MrgLines lines = resultLines(m_row, records::sDataView);
        for (int i = 0; i < int(lines.size()); ++i) {
            const TMrgCommon &line = lines[std::size_t(i)];
            if (!examined(line))
                continue;
            const int slot = slotOfLine(line);
            const records::TMrgDataView &dv = *line.DataView;
            TMissingReference use = proto(slot, records::sDataView);
            use.OperType = dv.OpType;
            use.OperID = dv.Operation_ID;
            use.DataIdx = dv.Operation_index;
            if (i == 0 && dv.OpType == records::otNone) {
                // The main source's index: read from the side each missing item was found on.
                use.PropertyName = QStringLiteral("Main Source Index");
                for (Group &g : m_groups) {
                    const int task = taskIdOnSlot(m_row, g.slot);
                    if (text::GetMainKeyExpression(g.slot, currentProgram(), task) != g.isn)
                        continue;
                    TMissingReference u = use;
                    u.ReferencedTaskId = task;
                    u.ExprISN = g.isn;
                    g.uses.append(u);
                }
                continue;
            }
            const model::TComp_Data *data = dataOf(slot);
            if (data == nullptr)
                continue;
            if (dv.OpType == records::otSelect) {
                if (const auto *op = rowOf(data->Operations_Select, dv.Operation_index)) {
                    hitNamed(op->ASS, use, "Init");
                    hitNamed(op->Locate_Min, use, "Locate Min");
                    hitNamed(op->Locate_Max, use, "Locate Max");
                    hitNamed(op->Range_Min, use, "Range Min");
                    hitNamed(op->Range_Max, use, "Range Max");
                }
            } else if (dv.OpType == records::otLink) {
                if (const auto *op = rowOf(data->Operations_Link, dv.Operation_index))
                    hitNamed(op->Flow_CND, use, "Link - Condition");
            }
        }
    }

    void searchIODevices()
    {
        for (const TMrgCommon &line : resultLines(m_row, records::sIODevices)) {
            if (!examined(line))
                continue;
            const int slot = slotOfLine(line);
            TMissingReference use = proto(slot, records::sIODevices);
            use.DataIdx = line.IndexToData;
            use.PropertyName = QStringLiteral("IO Device");
            hit(text::TextToIntOrZero(line.IODevice->ExpVar), use);
            const model::TComp_Data *data = dataOf(slot);
            const model::TIOFile *io = data ? rowOf(data->IOFiles, line.IndexToData) : nullptr;
            if (io == nullptr)
                continue;
            hit(io->Copies_Expression, use);
            hit(io->IONameToUse, use);
            for (const QString &v : { io->PDialog, io->PDF, io->PrintPreview })
                hit(text::TextToIntOrZero(v), use);
        }
    }

    void searchDBTables()
    {
        for (const TMrgCommon &line : resultLines(m_row, records::sDBTables)) {
            if (!examined(line))
                continue;
            const int slot = slotOfLine(line);
            const model::TComp_Data *data = dataOf(slot);
            const model::TDBTable *table = data ? rowOf(data->DBTables, line.IndexToData) : nullptr;
            if (table == nullptr)
                continue;
            TMissingReference use = proto(slot, records::sDBTables);
            use.DataIdx = line.IndexToData;
            use.ArgId = table->DBTable_ID;
            hit(table->Expression, use);
        }
    }

    void searchEvents()
    {
        for (const TMrgCommon &line : resultLines(m_row, records::sEvents)) {
            if (!examined(line) || line.Event->TriggerType != QLatin1String("E"))
                continue;
            TMissingReference use = proto(slotOfLine(line), records::sEvents);
            use.DataIdx = line.IndexToData;
            use.PropertyName = QStringLiteral("User Event");
            hit(line.Event->Trigger, use);
        }
    }

    // The checks of one control; aOwnExpression is the item line's own expression (none for a
    // control read straight from a side's data, which also names its top "Top").
    void searchControl(const model::TComp_Data &aData, int aIndex, const TMissingReference &aUse,
                       const int *aOwnExpression, bool aFromSideData)
    {
        const model::TDisplay_Item *c = rowOf(aData.Display_Items, aIndex);
        if (c == nullptr)
            return;
        TMissingReference use = aUse;
        use.DataIdx = aIndex;
        use.FormID = c->Display_ID;
        use.ItemID = c->Item_ID;
        hitNamed(c->Data_Expr_ISN, use, "Data expression");
        if (aOwnExpression != nullptr)
            hitNamed(*aOwnExpression, use, "Expression");
        hitNamed(c->Format_Expr, use, "Format");
        hitNamed(c->ColorExpr, use, "Color");
        hitNamed(c->FontExpr, use, "Font");
        hitNamed(c->HeightExpr, use, "Height");
        hitNamed(c->WidthExpr, use, "Width");
        hitNamed(c->LeftExpr, use, "X");
        hitNamed(c->TopExpr, use, aFromSideData ? "Top" : "Y");
        hitNamed(c->Allow_Parking, use, "Allow parking");
        hitNamed(c->Modifiable, use, "Modifiable");
        const TaskRows &rows = m_cache.of(use.Project, c->Task_ID);
        for (int i : listAt(rows.itemProperties, pairKey(c->Display_ID, c->Item_ID))) {
            const model::TDisplay_Item_Property *p = rowOf(aData.Display_Item_Properties, i);
            if (p == nullptr)
                continue;
            TMissingReference u = use;
            u.PropertyName = foundation::GetDisplayItemPropertyName(p->PropertyNameID);
            hit(p->Expression, u);
        }
        for (const records::TArgument &arg : c->Arguments) {
            TMissingReference u = use;
            u.ArgId = arg.Arg_ID;
            hit(arg.Expression, u);
        }
    }

    void searchForms()
    {
        const MrgLines forms = resultLines(m_row, records::sForms);
        const MrgLines sourceForms
            = merge::GetMrgSectionData(m_row, records::sForms, records::msLeft, 0, records::sNA);
        const MrgLines targetForms
            = merge::GetMrgSectionData(m_row, records::sForms, records::msRight, 0, records::sNA);
        const MrgLines baseForms
            = merge::GetMrgSectionData(m_row, records::sForms, records::msBase, 0, records::sNA);
        for (int j = 0; j < int(forms.size()); ++j) {
            const TMrgCommon &form = forms[std::size_t(j)];
            if (!examined(form))
                continue;
            const int column = j + 1;
            for (const TMrgCommon &p : merge::GetMrgTaskSectionData(
                     m_row, column, records::sFormProperties, records::msResult)) {
                if (!examined(p))
                    continue;
                TMissingReference use = proto(slotOfLine(p), records::sFormProperties);
                use.DataIdx = p.IndexToData;
                use.FormID = p.FormProperty->Display_ID;
                use.PropertyName = p.FormProperty->PropName;
                hit(p.FormProperty->Expression, use);
            }
            searchFormItems(form, column, j, sourceForms, targetForms, baseForms);
        }
    }

    void searchFormItems(const TMrgCommon &aForm, int aColumn, int aFormRow,
                         const MrgLines &aSourceForms, const MrgLines &aTargetForms,
                         const MrgLines &aBaseForms)
    {
        MrgLines items
            = merge::GetMrgTaskSectionData(m_row, aColumn, records::sFormItems, records::msResult);
        int fixedSlot = 0; // the side lines' own slot; 0 for Result lines
        if (items.empty() && aForm.TakeLine != records::tlNone) {
            const records::TMrgSide side = merge::TakeLineToMrgSide(aForm.TakeLine);
            items = merge::GetMrgTaskSectionData(m_row, aColumn, records::sFormItems, side);
            fixedSlot = merge::MrgSideToProjectIdx(aForm.TakeLine);
        }
        if (!items.empty()) {
            for (const TMrgCommon &item : items) {
                if (!examined(item))
                    continue;
                const int slot = fixedSlot != 0 ? fixedSlot : slotOfLine(item);
                const model::TComp_Data *data = dataOf(slot);
                if (data == nullptr)
                    continue;
                const int own = item.FormItem->Expression;
                searchControl(*data, item.IndexToData, proto(slot, records::sFormItems), &own,
                              false);
            }
            return;
        }
        // No control lines at all: the controls of the form in each missing item's side.
        const auto formLineOf = [&](int aSlot) -> const TMrgCommon * {
            const MrgLines &lines = aSlot == kSourceSlot ? aSourceForms
                : aSlot == kTargetSlot                   ? aTargetForms
                                                         : aBaseForms;
            return aFormRow < int(lines.size()) ? &lines[std::size_t(aFormRow)] : nullptr;
        };
        QSet<int> slotsDone;
        for (const Group &g : m_groups) {
            if (slotsDone.contains(g.slot))
                continue;
            slotsDone.insert(g.slot);
            const TMrgCommon *formLine = formLineOf(g.slot);
            const model::TComp_Data *data = dataOf(g.slot);
            if (formLine == nullptr || formLine->BlankLine || data == nullptr)
                continue;
            const TaskRows &rows = m_cache.of(g.slot, taskIdOnSlot(m_row, g.slot));
            // Only the items found missing on this side take uses from its data.
            m_onlySlot = g.slot;
            for (int i : listAt(rows.controls, formLine->Form->Display_ID))
                searchControl(*data, i, proto(g.slot, records::sFormItems), nullptr, true);
            m_onlySlot = 0;
        }
    }

    int m_row;
    QList<Group> &m_groups;
    TaskRowsCache &m_cache;
    QHash<int, QList<int>> m_byIsn;
    int m_onlySlot = 0; // when set, uses go only to the items found missing on that side
};

// ---- variable uses ------------------------------------------------------------------------------

class VariableSearch
{
public:
    VariableSearch(int aRow, QList<Group> &aGroups, TaskRowsCache &aCache)
        : m_row(aRow)
        , m_groups(aGroups)
        , m_cache(aCache)
    {
        for (int i = 0; i < m_groups.size(); ++i) {
            m_byPair[pairKey(m_groups[i].parent, m_groups[i].isn)].append(i);
            m_byField[m_groups[i].isn].append(i);
        }
    }

    void run()
    {
        Pass main;
        main.row = m_row;
        main.parentInText = 0;
        searchRow(main, true);
        walkSubtree();
    }

private:
    // How one task row is read: the main pass over the scanned row, or a row of the walk over
    // its subtree.
    struct Pass
    {
        int row = 0;
        int parentInText = 0; // the task part of "{task,field}" in an expression's text
        bool walk = false;
    };

    TMissingReference proto(const Pass &aPass, int aSlot, TSection aSection) const
    {
        TMissingReference r;
        r.Project = aSlot;
        r.Section = aSection;
        r.TaskIdx = aPass.row;
        r.ScanTaskIdx = m_row;
        r.ReferencedTaskId = taskIdOnSlot(aPass.row, aSlot);
        return r;
    }

    void hit(int aParent, int aField, const TMissingReference &aUse)
    {
        if (aField <= 0)
            return;
        const auto it = m_byPair.constFind(pairKey(aParent, aField));
        if (it == m_byPair.cend())
            return;
        for (int g : it.value())
            add(g, aUse);
    }

    void hitField(int aField, const TMissingReference &aUse)
    {
        if (aField <= 0)
            return;
        const auto it = m_byField.constFind(aField);
        if (it == m_byField.cend())
            return;
        for (int g : it.value())
            add(g, aUse);
    }

    void add(int aGroup, TMissingReference aUse)
    {
        aUse.VarISN = m_groups[aGroup].isn;
        aUse.VarParentISN = m_groups[aGroup].parent;
        m_groups[aGroup].uses.append(aUse);
    }

    // The lines of a section of the pass's row: the Result's; in the walk, a section without
    // Result lines is read on the ancestor's side.
    MrgLines linesOf(const Pass &aPass, TSection aSection, bool &aSideLines) const
    {
        aSideLines = false;
        MrgLines lines = resultLines(aPass.row, aSection);
        if (aPass.walk && lines.empty()) {
            aSideLines = true;
            lines = merge::GetMrgSectionData(aPass.row, aSection, records::msBase, 0, records::sNA);
        }
        return lines;
    }

    int slotOf(const Pass &aPass, const TMrgCommon &aLine, bool aSideLines) const
    {
        if (aSideLines || (aPass.walk && aLine.TakeLine == records::tlNone))
            return kAncestorSlot;
        return slotOfLine(aLine);
    }

    void searchRow(const Pass &aPass, bool aWithSQL)
    {
        searchLogic(aPass);
        searchExpressions(aPass);
        searchForms(aPass);
        searchDBTables(aPass);
        searchIODevices(aPass);
        searchDataView(aPass);
        if (aWithSQL)
            searchSQL(aPass);
    }

    template<typename Arg>
    void hitArguments(const std::vector<Arg> &aRows, const QList<int> &aIndexes,
                      const TMissingReference &aUse, const char *aLog)
    {
        for (int i : aIndexes) {
            const Arg *arg = rowOf(aRows, i);
            if (arg == nullptr)
                continue;
            TMissingReference use = aUse;
            use.ArgId = arg->Arg_ID;
            use.Arguments = true;
            if (matches(arg->v10_ParentID, arg->v10_VariableID) && aLog != nullptr)
                foundation::AddLoadingLog(QString::fromLatin1(aLog)
                                          + QString::fromUtf8(arg->XMLNode.path().c_str())
                                          + QStringLiteral(" - ") + xmlText(arg->XMLNode));
            hit(arg->v10_ParentID, arg->v10_VariableID, use);
        }
    }

    bool matches(int aParent, int aField) const
    {
        return aField > 0 && m_byPair.contains(pairKey(aParent, aField));
    }

    void searchLogic(const Pass &aPass)
    {
        bool sideLines = false;
        for (const TMrgCommon &line : linesOf(aPass, records::sLogic, sideLines)) {
            if (line.BlankLine)
                continue;
            const int slot = slotOf(aPass, line, sideLines);
            const model::TComp_Data *data = dataOf(slot);
            if (data == nullptr)
                continue;
            const records::TMrgDataView &lg = *line.Logic;
            TMissingReference use = proto(aPass, slot, records::sLogic);
            use.OperType = lg.OpType;
            use.OperID = lg.Operation_ID;
            use.BreakId = lg.Break_Level_Id;
            use.DataIdx = line.IndexToData;
            const int idx = line.IndexToData;
            const TaskRows &rows = m_cache.of(slot, use.ReferencedTaskId);
            const qint64 unitOp = pairKey(lg.Break_Level_Id, lg.Operation_ID);
            if (lg.LogicUnitHeader || lg.OpType == records::otNone) {
                searchUnit(aPass, line, slot, *data);
                continue;
            }
            switch (lg.OpType) {
            case records::otUpdate:
                if (const auto *op = rowOf(data->Operations_Update, idx)) {
                    if (matches(op->v10_ParentID, op->v10_VariableID))
                        foundation::AddLoadingLog(QStringLiteral("UPDATE: ")
                                                  + QString::number(line.FlowISN)
                                                  + QStringLiteral(" - ") + xmlText(op->XMLNode));
                    use.ReferencedExprISN = op->Expression;
                    hit(op->v10_ParentID, op->v10_VariableID, use);
                }
                break;
            case records::otRaiseEvent:
                hitArguments(data->Operations_Raise_Event_Args, listAt(rows.raiseArgs, unitOp), use,
                             "Operations_Raise_Event_Args: ");
                break;
            case records::otCallTask:
                if (const auto *op = rowOf(data->Operations_Call_Task, idx)) {
                    TMissingReference result = use;
                    result.PropertyName = QStringLiteral("Result");
                    const std::pair<int, int> pairs[] = {
                        { op->v10_ReturnParentID, op->v10_ReturnVariableID },
                        { op->v10_Remote_RetCode_ParentID, op->v10_Remote_RetCode_ID },
                        { op->v10_Remote_Reason_Code_ParentID, op->v10_Remote_Reason_Code_Id },
                        { op->v10_Remote_Message_ParentID, op->v10_Remote_Message_ID },
                    };
                    for (const auto &[parent, field] : pairs) {
                        if (!matches(parent, field))
                            continue;
                        foundation::AddLoadingLog(QStringLiteral("CALL: ") + xmlText(op->XMLNode));
                        hit(parent, field, result);
                    }
                    hitArguments(data->Operations_Call_Task_Arguments,
                                 listAt(rows.callArgs, unitOp), use, "CALL ARGS: ");
                }
                break;
            case records::otInvoke:
                if (const auto *op = rowOf(data->Operations_Invoke, idx))
                    searchInvoke(*op, use, *data, listAt(rows.invokeArgs, unitOp));
                break;
            default:
                break;
            }
        }
    }

    void searchInvoke(const model::TOperation_Invoke &aOp, const TMissingReference &aUse,
                      const model::TComp_Data &aData, const QList<int> &aArgs)
    {
        // One pair naming a missing variable opens the check of every field by its id; the
        // object has no caption of its own.
        struct Field
        {
            int parent;
            int field;
            const char *caption;
        };
        const Field fields[] = {
            { aOp.v10_ReturnCodeParentID, aOp.v10_ReturnCodeVariableID, "Return code" },
            { aOp.v10_HeadersParentID, aOp.v10_HeadersVariableID, "Headers" },
            { aOp.v10_FaultParentID, aOp.v10_FaultVariableID, "Fault" },
            { aOp.v10_ReturnValueParentID, aOp.v10_ReturnValueVariableID, "Return value" },
            { aOp.v10_ResultParentID, aOp.v10_ResultVariableID, "Completed successfully" },
            { aOp.v10_ObjectParentID, aOp.v10_ObjectVariableID, nullptr },
        };
        for (const Group &g : m_groups) {
            const bool any = std::any_of(std::begin(fields), std::end(fields), [&](const Field &f) {
                return f.field > 0 && f.parent == g.parent && f.field == g.isn;
            });
            if (!any)
                continue;
            const int index = int(&g - m_groups.data());
            for (const Field &f : fields) {
                if (f.caption == nullptr || f.field != g.isn)
                    continue;
                TMissingReference use = aUse;
                use.PropertyName = QString::fromLatin1(f.caption);
                add(index, use);
            }
        }
        hitArguments(aData.Operations_Invoke_Arguments, aArgs, aUse, nullptr);
    }

    void searchUnit(const Pass &aPass, const TMrgCommon &aLine, int aSlot,
                    const model::TComp_Data &aData)
    {
        const model::TBreak_Level *unit = rowOf(aData.Break_Levels, aLine.Logic->Break_Level_index);
        if (unit == nullptr || unit->FieldID <= 0)
            return;
        const int task = taskIdOnSlot(aPass.row, aSlot);
        TMissingReference use = proto(aPass, aSlot, records::sLogic);
        use.OperType = records::otNone;
        use.OperID = unit->Operation_ID;
        use.BreakId = unit->Break_Level_ID;
        use.DataIdx = aLine.IndexToData;
        for (int g : listAt(m_byField, unit->FieldID)) {
            const int owner
                = text::GetTaskIDFromV10ID(aSlot, currentProgram(), task, m_groups[g].parent);
            if (unit->Task_ID == owner)
                add(g, use);
        }
    }

    // "{task,field}" references of an expression's text, each looked up as a whole.
    void searchExpressions(const Pass &aPass)
    {
        QHash<QString, QList<int>> needles;
        for (int g = 0; g < m_groups.size(); ++g) {
            const int task = aPass.row == m_row ? 0 : m_groups[g].parent;
            needles[QStringLiteral("{%1,%2}").arg(task).arg(m_groups[g].isn)].append(g);
        }
        bool sideLines = false;
        for (const TMrgCommon &line : linesOf(aPass, records::sExpressions, sideLines)) {
            if (line.BlankLine)
                continue;
            const int slot = slotOf(aPass, line, sideLines);
            const model::TComp_Data *data = dataOf(slot);
            const model::TExpression *e
                = data ? rowOf(data->Expressions, line.IndexToData) : nullptr;
            const QString textOfLine = e != nullptr ? e->Expression : line.Expr->Expression;
            TMissingReference use = proto(aPass, slot, records::sExpressions);
            use.ReferencedExprISN = line.FlowISN;
            use.DataIdx = line.IndexToData;
            QSet<int> hitGroups;
            for (int at = textOfLine.indexOf(QLatin1Char('{')); at >= 0;
                 at = textOfLine.indexOf(QLatin1Char('{'), at + 1)) {
                const int end = textOfLine.indexOf(QLatin1Char('}'), at);
                if (end < 0)
                    break;
                const auto it = needles.constFind(textOfLine.mid(at, end - at + 1));
                if (it == needles.cend())
                    continue;
                for (int g : it.value())
                    hitGroups.insert(g);
            }
            if (hitGroups.isEmpty())
                continue;
            foundation::AddLoadingLog(QStringLiteral("EXPR: ")
                                      + (e != nullptr ? xmlText(e->XMLNode) : textOfLine));
            for (int g = 0; g < m_groups.size(); ++g)
                if (hitGroups.contains(g))
                    add(g, use);
        }
    }

    void searchDBTables(const Pass &aPass)
    {
        bool sideLines = false;
        for (const TMrgCommon &line : linesOf(aPass, records::sDBTables, sideLines)) {
            if (line.BlankLine)
                continue;
            const int slot = slotOf(aPass, line, sideLines);
            const model::TComp_Data *data = dataOf(slot);
            const model::TDBTable *t = data ? rowOf(data->DBTables, line.IndexToData) : nullptr;
            if (t == nullptr)
                continue;
            TMissingReference use = proto(aPass, slot, records::sDBTables);
            use.DataIdx = line.IndexToData;
            use.ArgId = t->DBTable_ID;
            hit(t->XMLVar_Parent, t->XMLVar_eDevID, use);
        }
    }

    void searchIODevices(const Pass &aPass)
    {
        bool sideLines = false;
        for (const TMrgCommon &line : linesOf(aPass, records::sIODevices, sideLines)) {
            if (line.BlankLine)
                continue;
            const int slot = slotOf(aPass, line, sideLines);
            const model::TComp_Data *data = dataOf(slot);
            const model::TIOFile *io = data ? rowOf(data->IOFiles, line.IndexToData) : nullptr;
            if (io == nullptr)
                continue;
            TMissingReference use = proto(aPass, slot, records::sIODevices);
            use.DataIdx = line.IndexToData;
            use.PropertyName = QStringLiteral("IO Device");
            hit(io->v10_ParentID, io->v10_VariableID, use);
        }
    }

    void searchDataView(const Pass &aPass)
    {
        bool sideLines = false;
        for (const TMrgCommon &line : linesOf(aPass, records::sDataView, sideLines)) {
            if (line.BlankLine || line.DataView->OpType != records::otLink)
                continue;
            const int slot = slotOf(aPass, line, sideLines);
            const model::TComp_Data *data = dataOf(slot);
            const model::TOperation_Link *link
                = data ? rowOf(data->Operations_Link, line.DataView->Operation_index) : nullptr;
            if (link == nullptr)
                continue;
            TMissingReference use = proto(aPass, slot, records::sDataView);
            use.OperType = records::otLink;
            use.OperID = line.DataView->Operation_ID;
            use.DataIdx = line.DataView->Operation_index;
            use.PropertyName = QStringLiteral("Link success indicator");
            hit(link->v10_ReturnParentID, link->v10_ReturnVariableID, use);
        }
    }

    void searchSQL(const Pass &aPass)
    {
        for (const TMrgCommon &line : resultLines(aPass.row, records::sSQL)) {
            if (line.BlankLine)
                continue;
            const char *caption = nullptr;
            switch (line.SQL->ArgumentType) {
            case records::sqRetCode:
                caption = "SQL Return code";
                break;
            case records::sqInputArg:
                caption = "SQL Input argument";
                break;
            case records::sqOutputArg:
                caption = "SQL Output argument";
                break;
            default:
                continue;
            }
            TMissingReference use = proto(aPass, slotOfLine(line), records::sSQL);
            use.DataIdx = line.IndexToData;
            use.ArgId = line.SQL->Arg_ID;
            use.PropertyName = QString::fromLatin1(caption);
            hit(line.SQL->ParentISN, line.SQL->FieldISN, use);
        }
    }

    void searchForms(const Pass &aPass)
    {
        bool sideLines = false;
        const MrgLines forms = linesOf(aPass, records::sForms, sideLines);
        const MrgLines baseForms = merge::GetMrgSectionData(aPass.row, records::sForms,
                                                            records::msBase, 0, records::sNA);
        for (int j = 0; j < int(forms.size()); ++j) {
            const TMrgCommon &form = forms[std::size_t(j)];
            if (form.BlankLine)
                continue;
            const int column = j + 1;
            MrgLines items = merge::GetMrgTaskSectionData(aPass.row, column, records::sFormItems,
                                                          records::msResult);
            int fixedSlot = 0;
            if (items.empty() && form.TakeLine != records::tlNone) {
                items = merge::GetMrgTaskSectionData(aPass.row, column, records::sFormItems,
                                                     merge::TakeLineToMrgSide(form.TakeLine));
                fixedSlot = merge::MrgSideToProjectIdx(form.TakeLine);
            }
            if (!items.empty()) {
                for (const TMrgCommon &item : items) {
                    if (item.BlankLine)
                        continue;
                    const int slot = fixedSlot != 0 ? fixedSlot : slotOf(aPass, item, false);
                    const model::TComp_Data *data = dataOf(slot);
                    TMissingReference use = proto(aPass, slot, records::sFormItems);
                    use.DataIdx = item.IndexToData;
                    use.FormID = item.FormItem->Display_ID;
                    use.ItemID = item.FormItem->Item_Id;
                    TMissingReference data_ = use;
                    data_.PropertyName = QStringLiteral("Data");
                    hit(item.FormItem->Variable_Parent_ISN, item.FormItem->Variable_ISN, data_);
                    TMissingReference dotNet = use;
                    dotNet.PropertyName = QStringLiteral(".NET Object");
                    hit(item.FormItem->DotNetObject_ParentISN, item.FormItem->DotNetObject_ISN,
                        dotNet);
                    const model::TDisplay_Item *c
                        = data ? rowOf(data->Display_Items, item.IndexToData) : nullptr;
                    if (c != nullptr)
                        controlArguments(*c, use, false);
                }
                continue;
            }
            // No control lines: the form's controls in the ancestor's data.
            const TMrgCommon *baseForm
                = j < int(baseForms.size()) ? &baseForms[std::size_t(j)] : nullptr;
            const model::TComp_Data *data = dataOf(kAncestorSlot);
            if (baseForm == nullptr || data == nullptr || (!aPass.walk && baseForm->BlankLine))
                continue;
            const int task = taskIdOnSlot(aPass.row, kAncestorSlot);
            const TaskRows &rows = m_cache.of(kAncestorSlot, task);
            for (int i : listAt(rows.controls, baseForm->Form->Display_ID)) {
                const model::TDisplay_Item *c = rowOf(data->Display_Items, i);
                if (c == nullptr)
                    continue;
                TMissingReference use = proto(aPass, kAncestorSlot, records::sFormItems);
                use.DataIdx = i;
                use.FormID = c->Display_ID;
                use.ItemID = c->Item_ID;
                TMissingReference data_ = use;
                data_.PropertyName = QStringLiteral("Data");
                hit(c->Data_Parent_ID, c->Data_v10_ID, data_);
                TMissingReference dotNet = use;
                dotNet.PropertyName = QStringLiteral(".NET Object");
                hit(c->DotNetObject_v10_Parent_ID, c->DotNetObject_v10_ID, dotNet);
                controlArguments(*c, use, aPass.walk);
            }
        }
    }

    void controlArguments(const model::TDisplay_Item &aControl, const TMissingReference &aUse,
                          bool aFieldOnly)
    {
        for (const records::TArgument &arg : aControl.Arguments) {
            TMissingReference use = aUse;
            use.ArgId = arg.Arg_ID;
            if (aFieldOnly)
                hitField(arg.v10_VariableID, use);
            else
                hit(arg.v10_ParentID, arg.v10_VariableID, use);
        }
    }

    // The subtasks of the scanned row: rows after it, down to the first row that is neither
    // skipped nor deeper. A row is skipped when the Result drops it: a filler row of a task
    // the ancestor had that no branch keeps, a row taken from a branch over an ancestor task,
    // or a task a branch added.
    void walkSubtree()
    {
        const MrgLines &list = merge::mergeState().TaskList;
        const records::MrgPointers pointers = merge::GetMrgResultPointers(0, 0, records::sTasks);
        const TMrgCommon *top = taskRow(m_row);
        if (top == nullptr)
            return;
        for (int k = m_row; k < int(list.size()); ++k) {
            const TMrgCommon &row = list[std::size_t(k)];
            const records::TMrgTakeLine take
                = k < int(pointers.size()) ? pointers[std::size_t(k)].TakeLine : records::tlNone;
            const bool branchTake = take == records::tlLeft || take == records::tlRight;
            const bool skipped = (row.BlankLine && row.Task->Task_ID_Base != 0 && !branchTake)
                || (branchTake && !row.Task->Task_BlankLines_Base)
                || row.vMode == QLatin1String("A");
            if (skipped)
                continue;
            if (k > m_row && row.Level <= top->Level)
                break;
            Pass pass;
            pass.row = k;
            pass.walk = true;
            searchRow(pass, false);
        }
    }

    int m_row;
    QList<Group> &m_groups;
    TaskRowsCache &m_cache;
    QHash<qint64, QList<int>> m_byPair;
    QHash<int, QList<int>> m_byField;
};

// ---- the missing items of one task row --------------------------------------------------------

// The side a filler's lost item is read from: for a Result taking the source's filler, the
// target's line, and the other way round; the ancestor's for the ancestor's filler.
struct LostSide
{
    records::TMrgSide side = records::msNone;
    int slot = 0;
};

LostSide lostSideOf(records::TMrgTakeLine aTake)
{
    switch (aTake) {
    case records::tlLeft:
        return { records::msRight, kTargetSlot };
    case records::tlRight:
        return { records::msLeft, kSourceSlot };
    case records::tlBase:
        return { records::msBase, kAncestorSlot };
    default:
        return {};
    }
}

int taskIsnOnSide(const TMrgCommon &aRow, records::TMrgSide aSide)
{
    switch (aSide) {
    case records::msLeft:
        return aRow.Task->Task_ISN_Left;
    case records::msRight:
        return aRow.Task->Task_ISN_Right;
    case records::msBase:
        return aRow.Task->Task_ISN_Base;
    default:
        return 0;
    }
}

QList<Group> missingExpressionsOf(int aRow)
{
    const MrgLines result = resultLines(aRow, records::sExpressions);
    QSet<int> kept;
    for (const TMrgCommon &l : result)
        kept.insert(l.FlowISN);
    QList<Group> groups;
    QSet<qint64> seen;
    for (int i = 0; i < int(result.size()); ++i) {
        const TMrgCommon &line = result[std::size_t(i)];
        const LostSide lost = lostSideOf(line.TakeLine);
        if (!line.BlankLine || lost.slot == 0)
            continue;
        const MrgLines other
            = merge::GetMrgSectionData(aRow, records::sExpressions, lost.side, 0, records::sNA);
        if (i >= int(other.size()))
            continue;
        const int isn = other[std::size_t(i)].FlowISN;
        // A second filler losing the same item finds nothing new: it is searched once.
        if (isn <= 0 || kept.contains(isn) || seen.contains(pairKey(isn, lost.slot)))
            continue;
        seen.insert(pairKey(isn, lost.slot));
        Group g;
        g.isn = isn;
        g.slot = lost.slot;
        groups.append(g);
    }
    return groups;
}

QList<Group> missingVariablesOf(int aRow)
{
    const TMrgCommon *row = taskRow(aRow);
    if (row == nullptr)
        return {};
    const MrgLines result = resultLines(aRow, records::sDataView);
    QSet<int> kept;
    for (const TMrgCommon &l : result)
        kept.insert(l.DataView->FieldID);
    QList<Group> groups;
    QSet<qint64> seen;
    for (int i = 0; i < int(result.size()); ++i) {
        const TMrgCommon &line = result[std::size_t(i)];
        const LostSide lost = lostSideOf(line.TakeLine);
        if (!line.BlankLine || lost.slot == 0)
            continue;
        const MrgLines other
            = merge::GetMrgSectionData(aRow, records::sDataView, lost.side, 0, records::sNA);
        if (i >= int(other.size()) || other[std::size_t(i)].DataView->OpType != records::otSelect)
            continue;
        const int field = other[std::size_t(i)].DataView->FieldID;
        const int parent = taskIsnOnSide(*row, lost.side);
        if (field <= 0 || kept.contains(field) || seen.contains(pairKey(parent, field)))
            continue;
        seen.insert(pairKey(parent, field));
        Group g;
        g.isn = field;
        g.parent = parent;
        // Variables are always looked for in the ancestor's data where a side's data is read.
        g.slot = kAncestorSlot;
        groups.append(g);
    }
    return groups;
}

// ---- the duplicate test -------------------------------------------------------------------------

QString useKey(const TMissingReference &r)
{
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
    return gMissingReferences;
}

void ClearMissingReferences()
{
    gMissingReferences = MissingReferencesState();
}

void HeadlessMissingReferencesScreen::showMissingReferences(QList<TMissingReference> &aRows,
                                                            int aMissingExpressions,
                                                            int aMissingVariables)
{
    ++shown;
    lastTexts.clear();
    for (const TMissingReference &r : aRows)
        lastTexts << QStringLiteral("%1|%2").arg(r.Level).arg(r.DisplayText);
    lastExpressions = aMissingExpressions;
    lastVariables = aMissingVariables;
}

bool AddMissingReference(const TMissingReference &aCandidate)
{
    const TMissingReference &c = aCandidate;
    QStringList numbers;
    for (int v : { c.Project, int(c.Section), int(c.OperType), c.TaskIdx, c.DataIdx, c.ExprISN,
                   c.VarParentISN, c.VarISN, c.ReferencedExprISN, c.ReferencedTaskId, c.BreakId,
                   c.OperID, c.ArgId, c.FormID, c.ItemID })
        numbers << QString::number(v);
    foundation::AddLoadingLog(numbers.join(QLatin1Char(';')));

    const QString key = useKey(c);
    if (gMissingReferences.UseKeys.contains(key))
        return false;
    gMissingReferences.UseKeys.insert(key);

    TMissingReference row = c;
    const int program = currentProgram();
    row.TaskID = taskIdOnSlot(c.TaskIdx, c.Project);
    if (const TMrgCommon *task = taskRow(c.TaskIdx))
        row.TaskName = task->Task->TaskName;
    row.ReferencedTaskName = text::GetTaskName(c.Project, program, c.ReferencedTaskId);
    // The defining task: the one with the variable's parent ISN, else the scanned task itself.
    const int scannedTask = taskIdOnSlot(c.ScanTaskIdx, c.Project);
    row.VarTaskID = text::GetTaskIDFromV10ID(c.Project, program, scannedTask, c.VarParentISN);
    if (c.ExprISN > 0)
        row.Expression = text::GetExpressionNumberAndText(c.Project, program, row.TaskID, c.ExprISN)
                             .left(kExpressionTextLength);
    row.Side = merge::ProjectIdxToMrgSide(c.Project);
    row.DisplayText = BuildMissingReferenceText(row);
    gMissingReferences.List.append(row);
    return true;
}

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
        result = tr("Logic view") + QStringLiteral(" -- #") + QString::number(r.OperID)
            + QLatin1Char(' ') + name;
        if (r.Arguments)
            result += QStringLiteral(" -- ") + tr("Argument") + QStringLiteral(": #")
                + QString::number(r.ArgId);
        break;
    }
    case records::sExpressions:
        result = tr("Expression") + QStringLiteral(": #")
            + QString::number(text::GetExpressionIDByFlowISN(r.Project, program, r.ReferencedTaskId,
                                                             r.ReferencedExprISN));
        break;
    case records::sFormProperties: {
        int number = text::GetDisplayIDFromV10ID(r.Project, program, r.TaskID, r.FormID);
        if (number == 0)
            number = r.FormID;
        result = tr("Form #") + QString::number(number) + QLatin1Char(' ')
            + text::GetFormName(r.Project, program, r.TaskID, r.FormID) + QStringLiteral(" - ")
            + tr("Form property") + QStringLiteral(": ")
            + text::GetPropertyDisplayName(r.PropertyName, true);
        break;
    }
    case records::sFormItems: {
        QString control;
        text::GetDisplayItemDescription(r.Project, program, r.TaskID, control, r.ItemID, r.FormID);
        result = tr("Form #") + QString::number(r.FormID) + QLatin1Char(' ')
            + text::GetFormName(r.Project, program, r.TaskID, r.FormID) + QStringLiteral(" -- ")
            + tr("Control") + QStringLiteral(": ") + control + QStringLiteral(" -- ");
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
        const QString name = foundation::TranslateUIText(r.PropertyName);
        result = result.isEmpty() ? name : result + QStringLiteral(" -- ") + name;
    }
    if (r.Section == records::sDataView) {
        const QString name = foundation::TranslateUIText(r.PropertyName);
        if (r.OperType == records::otNone)
            result = name;
        else if (r.OperType == records::otSelect || r.OperType == records::otLink)
            result = tr("Data view") + QStringLiteral(" -- (#") + QString::number(r.OperID)
                + QStringLiteral(") ") + tr(r.OperType == records::otSelect ? "Select" : "Link")
                + QStringLiteral(" -- ") + name;
    } else if (r.Section == records::sDBTables) {
        result = tr("Data sources") + QStringLiteral(" -- (#") + QString::number(r.ArgId)
            + QStringLiteral(") -- ") + tr("Name");
    }
    return result;
}

void BuildMissingReferenceTree()
{
    const QList<TMissingReference> input = gMissingReferences.List;
    QList<TMissingReference> tree;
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
        if (first || in.ScanTaskIdx != lastScanRow) {
            first = false;
            lastScanRow = in.ScanTaskIdx;
            TMissingReference heading;
            heading.Level = 0;
            heading.TaskIdx = in.ScanTaskIdx;
            const TMrgCommon *row = taskRow(in.ScanTaskIdx);
            if (row == nullptr)
                row = taskRow(0);
            heading.TaskName = row != nullptr ? row->Task->TaskName : QString();
            heading.DisplayText = headingRowText("Task", heading.TaskName);
            tree.append(heading);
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
        lastExpr = in.ExprISN;
        if (in.VarISN > 0 && (in.VarISN != lastVar || in.VarParentISN != lastVarParent)) {
            if (!variablesHeading) {
                TMissingReference kind;
                kind.Level = 1;
                kind.DisplayText = tr("Variables");
                tree.append(kind);
                variablesHeading = true;
            }
            const QString letters
                = text::GetSelectVariableLetters(in.Project, program, in.VarTaskID, in.VarISN);
            TMissingReference item;
            item.Level = 2;
            item.Project = in.Project;
            item.TaskID = in.TaskID;
            item.TaskIdx = in.TaskIdx;
            item.VarISN = in.VarISN;
            item.VarParentISN = in.VarParentISN;
            item.DisplayText = tr("Variable") + QStringLiteral(": [") + letters
                + QStringLiteral("] ")
                + text::GetVariableNameByLetters(in.Project, program, in.VarTaskID, letters);
            tree.append(item);
            referencingTaskKnown = false;
        }
        lastVar = in.VarISN;
        lastVarParent = in.VarParentISN;
        if (in.VarISN > 0
            && (!referencingTaskKnown || in.ReferencedTaskId != lastReferencingTask)) {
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

bool FindExpressionUsages(int aSlot, int aTaskRow, int aExpressionISN)
{
    QList<Group> groups;
    Group g;
    g.isn = aExpressionISN;
    g.slot = aSlot;
    groups.append(g);
    TaskRowsCache cache;
    ExpressionSearch(aTaskRow, groups, cache).run();
    int count = 0;
    return recordGroups(groups, count);
}

bool FindVariableUsages(int aSlot, int aTaskRow, int aParentISN, int aFieldID)
{
    QList<Group> groups;
    Group g;
    g.isn = aFieldID;
    g.parent = aParentISN;
    g.slot = aSlot;
    groups.append(g);
    TaskRowsCache cache;
    VariableSearch(aTaskRow, groups, cache).run();
    int count = 0;
    return recordGroups(groups, count);
}

bool ScanMissingReferences()
{
    ClearMissingReferences();
    bool found = false;
    TaskRowsCache cache;
    const int rows = int(merge::mergeState().TaskList.size());
    for (int t = 0; t < rows; ++t) {
        QList<Group> expressions = missingExpressionsOf(t);
        if (!expressions.isEmpty()) {
            ExpressionSearch(t, expressions, cache).run();
            found = recordGroups(expressions, gMissingReferences.MissingReferencedExpressions)
                || found;
        }
        QList<Group> variables = missingVariablesOf(t);
        if (!variables.isEmpty()) {
            VariableSearch(t, variables, cache).run();
            found = recordGroups(variables, gMissingReferences.MissingReferencedVariables) || found;
        }
    }
    BuildMissingReferenceTree();
    return found;
}

bool ShowMissingReferences(bool aShowNothingFoundMessage, MissingReferencesScreen *aScreen)
{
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
    aRequest.Hooks.ShowMissingReferences
        = [aScreen] { return ShowMissingReferences(false, aScreen); };
}

} // namespace output
