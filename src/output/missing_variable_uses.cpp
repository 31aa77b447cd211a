// The search for the uses of missing variables in one task row and, through the walk, the
// subtasks the Result keeps: every line is walked once, each variable it refers to looked up
// among the row's missing items.
#include "foundation/data_unit.h"
#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "output/missing_reference_search.h"
#include "output/output_state.h"

#include <QSet>

#include <algorithm>
#include <iterator>
#include <utility>

namespace output::missing_reference_search {

using records::MrgLines;
using records::TMrgCommon;
using records::TSection;

// Looks up the variable references of one task row and its kept subtasks among the row's missing
// variables. The constructor indexes the groups, run reads the scanned row and then the subtree,
// and each section search builds a use with proto, adds its own ids and passes it to hit. A hit
// appends the use to the matching groups, so the result is left in the caller's list and nothing
// is returned.
class VariableSearch
{
public:
    // The indexes store positions in aGroups, so groups must not be added, removed or reordered
    // while the object lives. A position list is kept per key because several groups can share a
    // field id, for example field 7 of task 3 and field 7 of task 9.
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

    // The scanned row is read twice, since the walk starts at it again under its own rules. A use
    // can therefore enter a group twice; AddMissingReference lists a key only once.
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
        // Set for rows of the walk. It lets a section without Result lines fall back to the
        // ancestor, puts lines without a take on the ancestor's slot, and matches the arguments of
        // ancestor controls by field id alone.
        bool walk = false;
    };

    // Fills what the uses of a section have in common; the caller adds the ids of the line. For
    // scanned row 4 and a use in subtask row 6, TaskIdx is 6 and ScanTaskIdx is 4, so the use
    // appears below the heading of row 4.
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
        // Ids of 0 or less name no variable, so empty references end here and callers need not
        // test them.
        if (aField <= 0)
            return;
        const auto it = m_byPair.constFind(pairKey(aParent, aField));
        if (it == m_byPair.cend())
            return;
        for (int g : it.value())
            add(g, aUse);
    }

    // Compares the field id only, so a reference to field 7 goes to the groups of field 7 whatever
    // their parent. controlArguments uses it for ancestor controls met in the walk.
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

    // Takes the use by value, because one use can go to several groups and each copy is stamped
    // with its own item. The tree tells items apart by these two ids.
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
        // The flag tells the caller that the lines come from the ancestor and not from the Result.
        // slotOf needs it, as the lines are then read in the ancestor's data whatever their
        // TakeLine says.
        aSideLines = false;
        MrgLines lines = resultLines(aPass.row, aSection);
        if (aPass.walk && lines.empty()) {
            aSideLines = true;
            lines = merge::GetMrgSectionData(aPass.row, aSection, records::msBase, 0, records::sNA);
        }
        return lines;
    }

    // Picks the side whose arrays the line's IndexToData points into; with the wrong slot the
    // index would reach an unrelated record. In the main pass slotOfLine decides, even for a line
    // without a take.
    int slotOf(const Pass &aPass, const TMrgCommon &aLine, bool aSideLines) const
    {
        if (aSideLines || (aPass.walk && aLine.TakeLine == records::tlNone))
            return kAncestorSlot;
        return slotOfLine(aLine);
    }

    // The order of the calls is the order of the uses within a group, and so of the rows in the
    // tree. SQL is read for the main pass only.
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
        // The indexes come from the cache and belong to one operation, so arguments of other
        // operations are not visited. The use is copied per argument, which keeps ArgId and
        // Arguments out of the caller's use.
        for (int i : aIndexes) {
            const Arg *arg = rowOf(aRows, i);
            if (arg == nullptr)
                continue;
            TMissingReference use = aUse;
            use.ArgId = arg->Arg_ID;
            use.Arguments = true;
            // The extra lookup serves the log alone, so that only arguments naming a missing
            // variable are written there. A null aLog turns the log off; hit does its own lookup
            // either way.
            if (matches(arg->v10_ParentID, arg->v10_VariableID) && aLog != nullptr)
                foundation::AddLoadingLog(QString::fromLatin1(aLog)
                                          + QString::fromUtf8(arg->XMLNode.path().c_str())
                                          + QStringLiteral(" - ") + xmlText(arg->XMLNode));
            hit(arg->v10_ParentID, arg->v10_VariableID, use);
        }
    }

    // The same test as in hit, but without adding a use. Callers use it to log a record before its
    // hit.
    bool matches(int aParent, int aField) const
    {
        return aField > 0 && m_byPair.contains(pairKey(aParent, aField));
    }

    void searchLogic(const Pass &aPass)
    {
        bool sideLines = false;
        for (const TMrgCommon &line : linesOf(aPass, records::sLogic, sideLines)) {
            // A filler line has no record behind it, so it is passed over before its data is
            // looked up.
            if (line.BlankLine)
                continue;
            const int slot = slotOf(aPass, line, sideLines);
            const model::TComp_Data *data = dataOf(slot);
            if (data == nullptr)
                continue;
            const records::TMrgDataView &lg = *line.Logic();
            TMissingReference use = proto(aPass, slot, records::sLogic);
            use.OperType = lg.OpType;
            use.OperID = lg.Operation_ID;
            use.BreakId = lg.Break_Level_Id;
            use.DataIdx = line.IndexToData;
            const int idx = line.IndexToData;
            // The cache is asked for the task in the line's own slot, as unit and operation ids
            // belong to that side's data.
            const TaskRows &rows = m_cache.of(slot, use.ReferencedTaskId);
            // Must be built in the same order, unit before operation, as the keys of the cache.
            // Unit 2 and operation 5 give 2 * 4294967296 + 5 = 8589934597, which no other pair of
            // ids shares.
            const qint64 unitOp = pairKey(lg.Break_Level_Id, lg.Operation_ID);
            // Lines of a logic unit leave before the switch, because their variable is held by the
            // unit's record and not by an operation array.
            if (lg.LogicUnitHeader || lg.OpType == records::otNone) {
                searchUnit(aPass, line, slot, *data);
                continue;
            }
            // IndexToData counts within the array of the line's own operation type, so the array
            // must be chosen by OpType before the index is used. Types not listed add no use.
            switch (lg.OpType) {
            case records::otUpdate:
                if (const auto *op = rowOf(data->Operations_Update, idx)) {
                    if (matches(op->v10_ParentID, op->v10_VariableID))
                        foundation::AddLoadingLog(QStringLiteral("UPDATE: ")
                                                  + QString::number(line.FlowISN)
                                                  + QStringLiteral(" - ") + xmlText(op->XMLNode));
                    // The update's expression goes into the use and by that into its duplicate
                    // key.
                    use.ReferencedExprISN = op->Expression;
                    hit(op->v10_ParentID, op->v10_VariableID, use);
                }
                break;
            case records::otRaiseEvent:
                // Only the arguments are searched here; the operation's own record is not needed
                // to find them.
                hitArguments(data->Operations_Raise_Event_Args, listAt(rows.raiseArgs, unitOp), use,
                             "Operations_Raise_Event_Args: ");
                break;
            case records::otCallTask:
                if (const auto *op = rowOf(data->Operations_Call_Task, idx)) {
                    TMissingReference result = use;
                    result.PropertyName = QStringLiteral("Result");
                    // The four places in which a call can return a value share the property name
                    // "Result". If two of them name the same missing variable, both uses have the
                    // same key and the list shows one.
                    const std::pair<int, int> pairs[] = {
                        { op->v10_ReturnParentID, op->v10_ReturnVariableID },
                        { op->v10_Remote_RetCode_ParentID, op->v10_Remote_RetCode_ID },
                        { op->v10_Remote_Reason_Code_ParentID, op->v10_Remote_Reason_Code_Id },
                        { op->v10_Remote_Message_ParentID, op->v10_Remote_Message_ID },
                    };
                    for (const auto &[parent, field] : pairs) {
                        // Without this test the call would be logged for pairs that name no
                        // missing variable.
                        if (!matches(parent, field))
                            continue;
                        foundation::AddLoadingLog(QStringLiteral("CALL: ") + xmlText(op->XMLNode));
                        hit(parent, field, result);
                    }
                    // The plain use is passed on, not the copy named "Result", so an argument is
                    // described by its id alone.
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

    // Works per group instead of through hit, because a field's match depends on the other fields
    // of the same operation. Take a missing variable with parent 3 and field 7, Headers set to
    // (3,7) and Fault to (9,7): Headers opens the check, and both Headers and Fault are then
    // listed.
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
            // The object's pair counts here as well. It can open the check, but adds no use itself
            // since the loop below passes over a null caption.
            const bool any = std::any_of(std::begin(fields), std::end(fields), [&](const Field &f) {
                return f.field > 0 && f.parent == g.parent && f.field == g.isn;
            });
            if (!any)
                continue;
            // The position follows from the address, which works because g refers into m_groups
            // itself. The add below appends to the group's uses and not to m_groups, so the
            // addresses stay valid during the loop.
            const int index = int(&g - m_groups.data());
            for (const Field &f : fields) {
                if (f.caption == nullptr || f.field != g.isn)
                    continue;
                TMissingReference use = aUse;
                use.PropertyName = QString::fromLatin1(f.caption);
                add(index, use);
            }
        }
        // Arguments are looked up by their full pair, independent of the check above, and are not
        // logged.
        hitArguments(aData.Operations_Invoke_Arguments, aArgs, aUse, nullptr);
    }

    // A logic unit names its variable by field id and task id, whereas a group holds the ISN of
    // the defining task. Groups are therefore found by field first, and the ISN of each is then
    // turned into a task id of this side. A unit with field 7 and task 12 hits group (3,7) only if
    // ISN 3 resolves to task 12.
    void searchUnit(const Pass &aPass, const TMrgCommon &aLine, int aSlot,
                    const model::TComp_Data &aData)
    {
        const model::TBreak_Level *unit
            = rowOf(aData.Break_Levels, aLine.Logic()->Break_Level_index);
        // A unit without a field id does not refer to a variable.
        if (unit == nullptr || unit->FieldID <= 0)
            return;
        const int task = taskIdOnSlot(aPass.row, aSlot);
        TMissingReference use = proto(aPass, aSlot, records::sLogic);
        // BuildMissingReferenceText writes "Handler" for this type, so the row names the unit and
        // not an operation.
        use.OperType = records::otNone;
        use.OperID = unit->Operation_ID;
        use.BreakId = unit->Break_Level_ID;
        use.DataIdx = aLine.IndexToData;
        for (int g : listAt(m_byField, unit->FieldID)) {
            const int owner = text::GetTaskIDFromV10ID(model::SideInSlot(aSlot), currentProgram(),
                                                       task, m_groups[g].parent);
            if (unit->Task_ID == owner)
                add(g, use);
        }
    }

    // "{task,field}" references of an expression's text, each looked up as a whole.
    void searchExpressions(const Pass &aPass)
    {
        // Maps the written form of a reference to its groups, so the text is scanned once however
        // many items are missing.
        QHash<QString, QList<int>> needles;
        for (int g = 0; g < m_groups.size(); ++g) {
            // An expression writes a variable of its own task with task part 0 and that of another
            // task with its ISN. Field 7 of task 3 is searched as "{0,7}" in the scanned row and
            // as "{3,7}" in a subtask.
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
            // The loaded record's text is preferred; the merged line's own text stands in when the
            // side or the record is not there.
            const QString textOfLine = e != nullptr ? e->Expression : line.Expr()->Expression;
            TMissingReference use = proto(aPass, slot, records::sExpressions);
            use.ReferencedExprISN = line.FlowISN;
            use.DataIdx = line.IndexToData;
            // A set, so that an expression naming the same variable several times counts as one
            // use.
            QSet<int> hitGroups;
            // In "{0,7}+{0,12}" the first round finds braces at 0 and 4 and looks up "{0,7}", the
            // second finds 6 and 11 and looks up "{0,12}". Since the closing brace is included,
            // "{0,1}" does not match the start of "{0,12}".
            for (int at = textOfLine.indexOf(QLatin1Char('{')); at >= 0;
                 at = textOfLine.indexOf(QLatin1Char('{'), at + 1)) {
                const int end = textOfLine.indexOf(QLatin1Char('}'), at);
                // No closing brace after this point means none for any later opening brace either,
                // so the scan can end.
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
            // Reached once per line with a hit, so the log shows an expression once even if it
            // uses several missing variables.
            foundation::AddLoadingLog(QStringLiteral("EXPR: ")
                                      + (e != nullptr ? xmlText(e->XMLNode) : textOfLine));
            for (int g = 0; g < m_groups.size(); ++g)
                if (hitGroups.contains(g))
                    add(g, use);
        }
    }

    // A data source can take its name from a variable, and that pair is looked up. The use has no
    // property name; the source's id in ArgId tells the rows apart.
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
            // The display text of this section consists of the property name alone, so it must be
            // set. Two devices using one variable remain separate uses through DataIdx.
            use.PropertyName = QStringLiteral("IO Device");
            hit(io->v10_ParentID, io->v10_VariableID, use);
        }
    }

    void searchDataView(const Pass &aPass)
    {
        bool sideLines = false;
        for (const TMrgCommon &line : linesOf(aPass, records::sDataView, sideLines)) {
            // IndexToData is used as a position in Operations_Link below, which holds for link
            // lines only. The blank test comes first so that a filler's record is not read.
            if (line.BlankLine || line.DataView()->OpType != records::otLink)
                continue;
            const int slot = slotOf(aPass, line, sideLines);
            const model::TComp_Data *data = dataOf(slot);
            const model::TOperation_Link *link
                = data ? rowOf(data->Operations_Link, line.IndexToData) : nullptr;
            if (link == nullptr)
                continue;
            TMissingReference use = proto(aPass, slot, records::sDataView);
            use.OperType = records::otLink;
            use.OperID = line.DataView()->Operation_ID;
            use.DataIdx = line.IndexToData;
            use.PropertyName = QStringLiteral("Link success indicator");
            hit(link->v10_ReturnParentID, link->v10_ReturnVariableID, use);
        }
    }

    // Reads the variable from the merged line itself, so no loaded side is needed and there is no
    // fallback to the ancestor.
    void searchSQL(const Pass &aPass)
    {
        for (const TMrgCommon &line : resultLines(aPass.row, records::sSQL)) {
            if (line.BlankLine)
                continue;
            const char *caption = nullptr;
            switch (line.SQL()->ArgumentType) {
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
                // Inside the switch this continues the loop over the lines, so argument types
                // without a caption are left out and caption is not null below.
                continue;
            }
            TMissingReference use = proto(aPass, slotOfLine(line), records::sSQL);
            use.DataIdx = line.IndexToData;
            use.ArgId = line.SQL()->Arg_ID;
            use.PropertyName = QString::fromLatin1(caption);
            hit(line.SQL()->ParentISN, line.SQL()->FieldISN, use);
        }
    }

    // Looks for a form's controls in three places and stops at the first that has lines: the
    // Result's control lines, those of the side the form was taken from, and the controls in the
    // ancestor's data. The last is keyed by the ancestor form at the same position in the form
    // list.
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
            // Control lines are asked for by the form's position counted from 1, so the first
            // form, j = 0, is column 1.
            const int column = j + 1;
            MrgLines items = merge::GetMrgTaskSectionData(aPass.row, column, records::sFormItems,
                                                          records::msResult);
            // Stays 0 while the lines are the Result's, where each control has its own side. Slots
            // start at 300, so 0 cannot be mistaken for one.
            int fixedSlot = 0;
            if (items.empty() && form.TakeLine != records::tlNone) {
                items = merge::GetMrgTaskSectionData(aPass.row, column, records::sFormItems,
                                                     merge::TakeLineToMrgSide(form.TakeLine));
                // These lines all come from the one side the form was taken from, so that slot
                // holds for every control and their own TakeLine is not asked.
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
                    use.FormID = item.FormItem()->Display_ID;
                    use.ItemID = item.FormItem()->Item_Id;
                    // The two references of a control get separate copies, as the property name is
                    // part of both the text and the duplicate key. The plain use stays without a
                    // name for the arguments.
                    TMissingReference data_ = use;
                    data_.PropertyName = QStringLiteral("Data");
                    hit(item.FormItem()->Variable_Parent_ISN, item.FormItem()->Variable_ISN, data_);
                    TMissingReference dotNet = use;
                    dotNet.PropertyName = QStringLiteral(".NET Object");
                    hit(item.FormItem()->DotNetObject_ParentISN, item.FormItem()->DotNetObject_ISN,
                        dotNet);
                    // The two pairs above are in the merged line, but the arguments are only in
                    // the loaded control. If that is not found, just the arguments are skipped.
                    const model::TDisplay_Item *c
                        = data ? rowOf(data->Display_Items, item.IndexToData) : nullptr;
                    if (c != nullptr)
                        controlArguments(*c, use, false);
                }
                // Having control lines settles the form, even if they were all blank; the ancestor
                // is not read in addition.
                continue;
            }
            // No control lines: the form's controls in the ancestor's data.
            const TMrgCommon *baseForm
                = j < int(baseForms.size()) ? &baseForms[std::size_t(j)] : nullptr;
            // Forms are paired by position, so a form beyond the end of the ancestor's list has
            // nothing to read. A blank ancestor form is skipped in the main pass but not in the
            // walk.
            const model::TComp_Data *data = dataOf(kAncestorSlot);
            if (baseForm == nullptr || data == nullptr || (!aPass.walk && baseForm->BlankLine))
                continue;
            const int task = taskIdOnSlot(aPass.row, kAncestorSlot);
            const TaskRows &rows = m_cache.of(kAncestorSlot, task);
            for (int i : listAt(rows.controls, baseForm->Form()->Display_ID)) {
                const model::TDisplay_Item *c = rowOf(data->Display_Items, i);
                if (c == nullptr)
                    continue;
                TMissingReference use = proto(aPass, kAncestorSlot, records::sFormItems);
                // Here the position comes from the cache's index, as there is no merged line with
                // an IndexToData.
                use.DataIdx = i;
                use.FormID = c->Display_ID;
                use.ItemID = c->Item_ID;
                TMissingReference data_ = use;
                data_.PropertyName = QStringLiteral("Data");
                hit(c->Data_Parent_ID, c->Data_v10_ID, data_);
                TMissingReference dotNet = use;
                dotNet.PropertyName = QStringLiteral(".NET Object");
                hit(c->DotNetObject_v10_Parent_ID, c->DotNetObject_v10_ID, dotNet);
                // In the walk this passes true, and an argument then matches by its field id even
                // if its parent differs from the group's.
                controlArguments(*c, use, aPass.walk);
            }
        }
    }

    void controlArguments(const model::TDisplay_Item &aControl, const TMissingReference &aUse,
                          bool aFieldOnly)
    {
        // A control carries its arguments within its own record, so neither a separate array nor
        // the cache is needed.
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
        const MrgLines &list = outputState().TaskList;
        // Read as parallel to the task list: entry k tells from which side the Result takes row k.
        // A row past its end counts as having no take.
        const records::MrgPointers pointers = merge::GetMrgResultPointers(0, 0, records::sTasks);
        const TMrgCommon *top = taskRow(m_row);
        if (top == nullptr)
            return;
        // Starting at the scanned row and not after it gives that row a second reading with the
        // ancestor fallback of the walk.
        for (int k = m_row; k < int(list.size()); ++k) {
            const TMrgCommon &row = list[std::size_t(k)];
            const records::TMrgTakeLine take
                = k < int(pointers.size()) ? pointers[std::size_t(k)].TakeLine : records::tlNone;
            const bool branchTake = take == records::tlLeft || take == records::tlRight;
            const bool skipped
                = (row.BlankLine && row.TaskSides()->Task_ID_Base != 0 && !branchTake)
                || (branchTake && !row.TaskSides()->Task_BlankLines_Base)
                || row.vMode == QLatin1String("A");
            // Tested before the level, so a dropped row does not end the walk whatever its level
            // is.
            if (skipped)
                continue;
            // The scanned row has the same level as top, so without k > m_row the walk would end
            // at once. With row 4 at level 2 and rows 5, 6 and 7 at levels 3, 4 and 2, rows 4 to 6
            // are read and row 7 ends it.
            if (k > m_row && row.Level <= top->Level)
                break;
            Pass pass;
            pass.row = k;
            pass.walk = true;
            searchRow(pass, false);
        }
    }

    int m_row;
    // The caller's list, filled in place; add writes to it by position.
    QList<Group> &m_groups;
    TaskRowsCache &m_cache;
    // Positions in m_groups by (defining task's ISN, field id), the exact match used by hit and
    // matches.
    QHash<qint64, QList<int>> m_byPair;
    // Positions by field id alone, for references whose task is compared in another way or not at
    // all.
    QHash<int, QList<int>> m_byField;
};

// The search object lives for this call only, as its indexes fit just this row's groups. The cache
// is the caller's and carries over to the next row.
void searchVariableUses(int aRow, QList<Group> &aGroups, TaskRowsCache &aCache)
{
    VariableSearch(aRow, aGroups, aCache).run();
}

} // namespace output::missing_reference_search
