// The search for the uses of missing expressions in the Result lines of one task row: every
// line is walked once, each expression it refers to looked up among the row's missing items.
#include "foundation/interned_names.h"
#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "output/missing_reference_search.h"
#include "text/property_texts.h"
#include "text/value_texts.h"

#include <QSet>

namespace output::missing_reference_search {

using records::MrgLines;
using records::TMrgCommon;
using records::TSection;

// Finds the uses by running one fixed list of section searches over a single task row. The
// constructor indexes the groups by ISN; each search then builds a use record with proto, fills in
// where it stands, and passes the referenced number to hit, which appends a copy to the matching
// groups. The main source index in searchDataView is the exception: it appends to the groups
// directly. Nothing is returned, so the result is what the caller's groups hold after run.
class ExpressionSearch
{
public:
    // The object keeps references to aGroups and aCache, so both must outlive it.
    ExpressionSearch(int aRow, QList<Group> &aGroups, TaskRowsCache &aCache)
        : m_row(aRow)
        , m_groups(aGroups)
        , m_cache(aCache)
    {
        // Positions are stored, not pointers, so the group list must not be reordered or shortened
        // while the search lives. One ISN may lead to several groups: ISN 7 lost on both source
        // and target is two groups with the same key.
        for (int i = 0; i < m_groups.size(); ++i)
            m_byIsn[m_groups[i].isn].append(i);
    }

    // The order here decides the order of the uses inside each group.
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
    // Blank lines carry nothing to look up, and a conflict counts only once it is resolved, since
    // until then the line does not say what the Result holds.
    static bool examined(const TMrgCommon &aLine)
    {
        return !aLine.BlankLine && (!aLine.Conflict || aLine.ResolvedConflict);
    }

    // Fills what the uses of one section share. ReferencedTaskId becomes 0 when the slot is none
    // of the three sides, and the callers use it as the task key for the cache. The operation,
    // control and property fields are left to the caller.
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
        // Zero or a negative number is no expression reference here, which lets callers pass raw
        // fields without testing them first. Fields that store a negated ISN must be turned
        // positive before the call, or they are dropped at this point.
        if (aValue <= 0)
            return;
        const auto it = m_byIsn.constFind(aValue);
        if (it == m_byIsn.cend())
            return;
        for (int g : it.value()) {
            // While the controls of one side are being read, a group lost on another side is
            // passed over even if its ISN is the same. With m_onlySlot at 0 there is no such
            // limit.
            if (m_onlySlot != 0 && m_groups[g].slot != m_onlySlot)
                continue;
            // Each group gets its own copy, so the caller can go on using one record for many
            // fields.
            TMissingReference use = aUse;
            use.ExprISN = aValue;
            m_groups[g].uses.append(use);
        }
    }

    void hitNamed(int aValue, TMissingReference aUse, const char *aName)
    {
        // aUse came in by value, so the name stays on this copy and the caller's record remains
        // unnamed for its next field.
        aUse.PropertyName = QString::fromLatin1(aName);
        hit(aValue, aUse);
    }

    template<typename Arg>
    void hitArguments(const std::vector<Arg> &aRows, const QList<int> &aIndexes,
                      const TMissingReference &aUse)
    {
        // aIndexes holds positions in aRows, taken from the per-task index, so only the arguments
        // of one operation are visited and not the whole table.
        for (int i : aIndexes) {
            const Arg *arg = rowOf(aRows, i);
            if (arg == nullptr)
                continue;
            TMissingReference use = aUse;
            // Arg_ID tells the arguments of one operation apart, since they share the operation's
            // other fields.
            use.ArgId = arg->Arg_ID;
            use.Arguments = true;
            hit(arg->Expression, use);
        }
    }

    // A logic line says only what kind of operation it is and where its row stands. The
    // expressions are read from the matching operation table, in the data of the side the line was
    // taken from.
    void searchLogic()
    {
        for (const TMrgCommon &line : resultLines(m_row, records::sLogic)) {
            if (!examined(line))
                continue;
            const int slot = slotOfLine(line);
            const model::TComp_Data *data = dataOf(slot);
            if (data == nullptr)
                continue;
            const records::TMrgDataView &lg = *line.Logic();
            TMissingReference use = proto(slot, records::sLogic);
            use.OperType = lg.OpType;
            use.OperID = lg.Operation_ID;
            use.BreakId = lg.Break_Level_Id;
            use.DataIdx = line.IndexToData;
            // Headers go to searchUnit before the switch because their row is found through
            // Break_Level_index, not through IndexToData.
            if (lg.LogicUnitHeader || lg.OpType == records::otNone) {
                searchUnit(line, slot, *data);
                continue;
            }
            const int idx = line.IndexToData;
            const TaskRows &rows = m_cache.of(slot, use.ReferencedTaskId);
            // The key must be built in the same order, unit then operation, as in
            // TaskRowsCache::build. Swapped parts would find no arguments, or those of another
            // operation.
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
                    // CallObject_v10ID is taken as an expression only in mode E. In another mode a
                    // number that happens to equal a missing ISN would be reported as a use.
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
                    // As with the call mode above, TaskID_Obj is looked up only for operation type
                    // U.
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
                    // The fields are looked up one by one without a property name, so an
                    // expression standing in both Range_Min and Range_Max appends two uses to its
                    // group.
                    for (int v : { op->ASS, op->Locate_Min, op->Locate_Max, op->Range_Min,
                                   op->Range_Max, op->Flow_CND })
                        hit(v, use);
                }
                break;
            // Other operation types add no use here; the condition of a link is looked up by
            // searchDataView.
            default:
                break;
            }
        }
    }

    // A logic-unit header: the unit's condition, propagation and return value, which hold an
    // expression as its negated ISN, then the user-event handlers of the unit.
    void searchUnit(const TMrgCommon &aLine, int aSlot, const model::TComp_Data &aData)
    {
        const model::TBreak_Level *unit
            = rowOf(aData.Break_Levels, aLine.Logic()->Break_Level_index);
        if (unit == nullptr)
            return;
        // A fresh record is built for the unit: its operation number comes from the break level
        // row, while DataIdx still points to the line's own data.
        TMissingReference use = proto(aSlot, records::sLogic);
        use.OperType = records::otNone;
        use.OperID = unit->Operation_ID;
        use.BreakId = unit->Break_Level_ID;
        use.DataIdx = aLine.IndexToData;
        // Prop is stored as text and has to become a number before its sign can be tested.
        const int prop = text::TextToIntOrZero(unit->Prop);
        // The minus sign marks the value as an expression: Enabled of -12 is looked up as ISN 12.
        // Passing -12 unchanged would find nothing, as hit ignores negative numbers.
        if (unit->Enabled < 0)
            hit(-unit->Enabled, use);
        else if (prop < 0)
            hit(-prop, use);
        else if (unit->ReturnValueExpression < 0)
            hit(-unit->ReturnValueExpression, use);
        const TaskRows &rows = m_cache.of(aSlot, use.ReferencedTaskId);
        for (int i : listAt(rows.handlers, unit->Break_Level_ID)) {
            const model::TEvent_Handler *h = rowOf(aData.Event_Handlers, i);
            // The Expression of a handler is looked up only when its event type is E.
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
            use.PropertyName = line.TaskProp()->PropName;
            hit(line.TaskProp()->ExprISN, use);
            // When both numbers are the same, a second lookup would append the same use twice.
            // With ExprISN 5 and ExprID 5 there is one lookup; with 5 and 9 both are looked up.
            if (line.TaskProp()->ExprID != line.TaskProp()->ExprISN)
                hit(line.TaskProp()->ExprID, use);
        }
    }

    void searchDataView()
    {
        const MrgLines lines = resultLines(m_row, records::sDataView);
        // The loop counts lines because the first one needs its own treatment.
        for (int i = 0; i < int(lines.size()); ++i) {
            const TMrgCommon &line = lines[std::size_t(i)];
            if (!examined(line))
                continue;
            const int slot = slotOfLine(line);
            const records::TMrgDataView &dv = *line.DataView();
            TMissingReference use = proto(slot, records::sDataView);
            use.OperType = dv.OpType;
            use.OperID = dv.Operation_ID;
            use.DataIdx = line.IndexToData;
            if (i == 0 && dv.OpType == records::otNone) {
                // The main source's index: read from the side each missing item was found on.
                use.PropertyName = QStringLiteral("Main Source Index");
                for (Group &g : m_groups) {
                    const int task = taskIdOnSlot(m_row, g.slot);
                    // This bypasses hit on purpose: the key expression is read for each group's
                    // own side and compared with that group alone. If ISN 4 was lost on both
                    // source and target, but only the source's index uses it, only the source's
                    // group gets the use.
                    if (text::GetMainKeyExpression(model::SideInSlot(g.slot), currentProgram(),
                                                   task)
                        != g.isn)
                        continue;
                    TMissingReference u = use;
                    // proto set the task of the line's side; here it must be the task on the side
                    // the item was lost from, which may have another ID.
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
                if (const auto *op = rowOf(data->Operations_Select, line.IndexToData)) {
                    // The five fields share one data row, so the property name is what tells their
                    // uses apart.
                    hitNamed(op->ASS, use, "Init");
                    hitNamed(op->Locate_Min, use, "Locate Min");
                    hitNamed(op->Locate_Max, use, "Locate Max");
                    hitNamed(op->Range_Min, use, "Range Min");
                    hitNamed(op->Range_Max, use, "Range Max");
                }
            } else if (dv.OpType == records::otLink) {
                if (const auto *op = rowOf(data->Operations_Link, line.IndexToData))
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
            // ExpVar stands on the merge line itself, so it is looked up even when the side's data
            // or its IOFiles row cannot be found. The remaining fields need that row.
            hit(text::TextToIntOrZero(line.IODevice()->ExpVar), use);
            const model::TComp_Data *data = dataOf(slot);
            const model::TIOFile *io = data ? rowOf(data->IOFiles, line.IndexToData) : nullptr;
            if (io == nullptr)
                continue;
            hit(io->Copies_Expression, use);
            hit(io->IONameToUse, use);
            // These three hold their expression number as text, so they are converted before the
            // lookup.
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
            // The null test on data comes first because rowOf needs a table to look in; either
            // miss leads to the same skip below.
            const model::TDBTable *table = data ? rowOf(data->DBTables, line.IndexToData) : nullptr;
            if (table == nullptr)
                continue;
            TMissingReference use = proto(slot, records::sDBTables);
            use.DataIdx = line.IndexToData;
            // The table's own ID travels in ArgId, as there is no property name to identify it by.
            use.ArgId = table->DBTable_ID;
            hit(table->Expression, use);
        }
    }

    void searchEvents()
    {
        for (const TMrgCommon &line : resultLines(m_row, records::sEvents)) {
            // Trigger is an expression number only for trigger type E. For the other types the
            // line is skipped, so their numbers are not mistaken for ISNs.
            if (!examined(line) || line.Event()->TriggerType != QLatin1String("E"))
                continue;
            TMissingReference use = proto(slotOfLine(line), records::sEvents);
            use.DataIdx = line.IndexToData;
            use.PropertyName = QStringLiteral("User Event");
            hit(line.Event()->Trigger, use);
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
        // aIndex is the control's position in Display_Items of aData, so aUse.Project must name
        // the same side as aData.
        use.DataIdx = aIndex;
        use.FormID = c->Display_ID;
        use.ItemID = c->Item_ID;
        hitNamed(c->Data_Expr_ISN, use, "Data expression");
        // The pointer is null when no item line exists, as in the fallback of searchFormItems, and
        // the lookup is then left out.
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
        // Properties are fetched by the control's own Task_ID and by the pair form and item, the
        // same order of parts as in TaskRowsCache::build.
        const TaskRows &rows = m_cache.of(use.Project, c->Task_ID);
        for (int i : listAt(rows.itemProperties, pairKey(c->Display_ID, c->Item_ID))) {
            const model::TDisplay_Item_Property *p = rowOf(aData.Display_Item_Properties, i);
            if (p == nullptr)
                continue;
            TMissingReference u = use;
            // The name comes from the property's ID, so a use found here reads like the named ones
            // above.
            u.PropertyName = foundation::GetDisplayItemPropertyName(p->PropertyNameID);
            hit(p->Expression, u);
        }
        for (const records::TArgument &arg : c->Arguments) {
            // use still has no property name at this point, because hitNamed changed only copies;
            // the argument is known by its ArgId.
            TMissingReference u = use;
            u.ArgId = arg.Arg_ID;
            hit(arg.Expression, u);
        }
    }

    void searchForms()
    {
        const MrgLines forms = resultLines(m_row, records::sForms);
        // The forms of the three sides are fetched once, before the loop. They serve only the
        // fallback in searchFormItems, where a side's form is found by its row number.
        const MrgLines sourceForms
            = merge::GetMrgSectionData(m_row, records::sForms, records::msLeft, 0, records::sNA);
        const MrgLines targetForms
            = merge::GetMrgSectionData(m_row, records::sForms, records::msRight, 0, records::sNA);
        const MrgLines baseForms
            = merge::GetMrgSectionData(m_row, records::sForms, records::msBase, 0, records::sNA);
        for (int j = 0; j < int(forms.size()); ++j) {
            const TMrgCommon &form = forms[std::size_t(j)];
            // Skipping a form here skips its properties and its controls too.
            if (!examined(form))
                continue;
            // Form sections are asked for by a column counted from 1, while form lists are indexed
            // from 0: the form in row 0 has column 1. Both numbers are passed on to
            // searchFormItems and must not be mixed.
            const int column = j + 1;
            for (const TMrgCommon &p : merge::GetMrgTaskSectionData(
                     m_row, column, records::sFormProperties, records::msResult)) {
                if (!examined(p))
                    continue;
                TMissingReference use = proto(slotOfLine(p), records::sFormProperties);
                use.DataIdx = p.IndexToData;
                use.FormID = p.FormProperty()->Display_ID;
                use.PropertyName = p.FormProperty()->PropName;
                hit(p.FormProperty()->Expression, use);
            }
            searchFormItems(form, column, j, sourceForms, targetForms, baseForms);
        }
    }

    void searchFormItems(const TMrgCommon &aForm, int aColumn, int aFormRow,
                         const MrgLines &aSourceForms, const MrgLines &aTargetForms,
                         const MrgLines &aBaseForms)
    {
        // Three sources are tried in turn: the control lines of the Result, then those of the side
        // the form was taken from, and last the controls in the data of the sides with missing
        // items.
        MrgLines items
            = merge::GetMrgTaskSectionData(m_row, aColumn, records::sFormItems, records::msResult);
        int fixedSlot = 0; // the side lines' own slot; 0 for Result lines
        // A form that takes no side has no second source, so items stays empty and the data is
        // read instead.
        if (items.empty() && aForm.TakeLine != records::tlNone) {
            const records::TMrgSide side = merge::TakeLineToMrgSide(aForm.TakeLine);
            items = merge::GetMrgTaskSectionData(m_row, aColumn, records::sFormItems, side);
            // For lines fetched from a side, the slot follows from the form's choice and not from
            // the TakeLine of the single item.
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
                const int own = item.FormItem()->Expression;
                // Both kinds of item line pass their own expression and false, so the top is named
                // Y here; true is kept for controls read from data.
                searchControl(*data, item.IndexToData, proto(slot, records::sFormItems), &own,
                              false);
            }
            // Once item lines exist, the fallback must not run, or the same controls would be
            // searched again from the data.
            return;
        }
        // No control lines at all: the controls of the form in each missing item's side.
        const auto formLineOf = [&](int aSlot) -> const TMrgCommon * {
            // A slot that is neither source nor target gets the ancestor's forms.
            const MrgLines &lines = aSlot == kSourceSlot ? aSourceForms
                : aSlot == kTargetSlot                   ? aTargetForms
                                                         : aBaseForms;
            // The lists of the sides may be shorter than the Result's, so a row past the end gives
            // null and that side is skipped.
            return aFormRow < int(lines.size()) ? &lines[std::size_t(aFormRow)] : nullptr;
        };
        QSet<int> slotsDone;
        for (const Group &g : m_groups) {
            if (slotsDone.contains(g.slot))
                continue;
            // Several missing items often share a slot. One pass serves them all, since hit goes
            // to every group of that slot; a second pass would append the same uses again.
            slotsDone.insert(g.slot);
            const TMrgCommon *formLine = formLineOf(g.slot);
            const model::TComp_Data *data = dataOf(g.slot);
            if (formLine == nullptr || formLine->BlankLine || data == nullptr)
                continue;
            const TaskRows &rows = m_cache.of(g.slot, taskIdOnSlot(m_row, g.slot));
            // Only the items found missing on this side take uses from its data.
            m_onlySlot = g.slot;
            for (int i : listAt(rows.controls, formLine->Form()->Display_ID))
                searchControl(*data, i, proto(g.slot, records::sFormItems), nullptr, true);
            // The limit has to be lifted here. Left set, it would make the lines of the next forms
            // count for one side only.
            m_onlySlot = 0;
        }
    }

    int m_row;
    // Owned by the caller; the search appends to the uses but never adds or removes a group.
    QList<Group> &m_groups;
    TaskRowsCache &m_cache;
    // From an expression's ISN to the positions in m_groups that miss it, built once in the
    // constructor.
    QHash<int, QList<int>> m_byIsn;
    int m_onlySlot = 0; // when set, uses go only to the items found missing on that side
};

void searchExpressionUses(int aRow, QList<Group> &aGroups, TaskRowsCache &aCache)
{
    // The search object lives only for this statement. The uses remain in aGroups, from where
    // recordGroups can record them.
    ExpressionSearch(aRow, aGroups, aCache).run();
}

} // namespace output::missing_reference_search
