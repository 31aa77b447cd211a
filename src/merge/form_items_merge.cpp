// The controls of a form, merged three ways: listed from the loaded data (or the painter),
// turned into form-item lines, marked against the ancestor and aligned into rows.
//
// Controls are matched through an index by key (ISN, variable) built once per array, never by
// comparing every control with every control: the control comparison itself reads the loaded
// data and is the costly step.

#include "merge/forms_merge.h"
#include "records/xml_node_ref.h"

#include "compare/form_control_comparison.h"
#include "foundation/control_type_names.h"
#include "foundation/interned_names.h"
#include "foundation/translation.h"
#include "merge/merge_lines.h"
#include "model/index_accessors.h"
#include "model/project_store.h"
#include "model/xml_read.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace merge {

namespace {

using namespace records;

const QString kAdded = QStringLiteral("A");
const QString kChanged = QStringLiteral("C");
const QString kDeleted = QStringLiteral("D");
const QString kConflict = QStringLiteral("CC");

bool isTableModel(const QString &aModel)
{
    return aModel == QLatin1String("CTRL_GUI0_TABLE") || aModel == QLatin1String("CTRL_GUI1_TABLE")
        || aModel == QLatin1String("CTRL_RICH_CLIENT_TABLE")
        || aModel == QLatin1String("CTRL_WEB_CLIENT_TABLE");
}

bool isGroupBoxModel(const QString &aModel)
{
    return aModel == QLatin1String("GROUP") || aModel == QLatin1String("CTRL_RICH_CLIENT_GROUP")
        || aModel == QLatin1String("CTRL_WEB_CLIENT_GROUP");
}

// The first line of each key, for keys above 0.
class FirstLineIndex
{
public:
    template<typename KeyFn> void build(const MrgLines &aLines, KeyFn aKey)
    {
        m_first.clear();
        for (int i = length(aLines) - 1; i >= 0; --i) {
            const int key = aKey(aLines[i]);
            if (key > 0)
                m_first.insert(key, i);
        }
    }
    int find(int aKey) const { return aKey > 0 ? m_first.value(aKey, -1) : -1; }

private:
    QHash<int, int> m_first;
};

int flowKey(const TMrgCommon &aLine)
{
    return aLine.FlowISN;
}

int variableKey(const TMrgCommon &aLine)
{
    return aLine.FormItem()->Variable_ISN;
}

struct SideIndex
{
    FirstLineIndex byISN;
    FirstLineIndex byVariable;
    void build(const MrgLines &aLines)
    {
        byISN.build(aLines, flowKey);
        byVariable.build(aLines, variableKey);
    }
};

// The first line bound to the variable and marked added.
int findAddedByVariable(const MrgLines &aLines, int aVariableISN)
{
    if (aVariableISN <= 0)
        return -1;
    for (int i = 0; i < length(aLines); ++i)
        if (aLines[i].FormItem()->Variable_ISN == aVariableISN && aLines[i].vMode == kAdded)
            return i;
    return -1;
}

bool controlsDiffer(int aSlot1, const TMrgCommon &aLine1, int aSlot2, const TMrgCommon &aLine2,
                    const TMergeConfig &aConfig)
{
    return compare::CompareFormControls(
        model::SideInSlot(aSlot1), aLine1.Program_ID, aLine1.Task_ID, aLine1.FormItem()->Display_ID,
        aLine1.FlowISN, model::SideInSlot(aSlot2), aLine2.Program_ID, aLine2.Task_ID,
        aLine2.FormItem()->Display_ID, aLine2.FlowISN, aConfig);
}

void markLine(TMrgCommon &aLine, const QString &aMark, TChangeSide aSide)
{
    aLine.vMode = aMark;
    aLine.ChangeSide = aSide;
}

// A Base line that stands for a conflict no single Base control holds.
void makeBlankConflict(TMrgCommon &aLine)
{
    aLine.BlankLine = true;
    markLine(aLine, kConflict, csBoth);
    aLine.LeftSideCompare.vMode = kConflict;
    aLine.RightSideCompare.vMode = kConflict;
}

TMrgCommon blankLine()
{
    TMrgCommon line;
    line.BlankLine = true;
    return line;
}

// The parts of a control that two branches may change apart, each by a key: "@name" an attribute
// of the control, "PropertyList@name" one of its property list, "P:name#id" a property, "C:name#n"
// another child (the n-th of its name). The value is the part as written.
using ControlParts = std::map<std::string, std::string>;

std::string written(pugi::xml_node aNode)
{
    std::ostringstream out;
    aNode.print(out, "", pugi::format_raw);
    return out.str();
}

std::string propertyKey(pugi::xml_node aProperty)
{
    return std::string("P:") + aProperty.name() + "#" + aProperty.attribute("id").value();
}

ControlParts controlParts(pugi::xml_node aControl)
{
    ControlParts parts;
    for (const pugi::xml_attribute a : aControl.attributes())
        parts[std::string("@") + a.name()] = a.value();
    std::map<std::string, int> seen;
    for (const pugi::xml_node child : aControl.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (std::strcmp(child.name(), "PropertyList") != 0) {
            parts["C:" + std::string(child.name()) + "#" + std::to_string(seen[child.name()]++)]
                = written(child);
            continue;
        }
        for (const pugi::xml_attribute a : child.attributes())
            parts[std::string("PropertyList@") + a.name()] = a.value();
        for (const pugi::xml_node p : child.children())
            if (p.type() == pugi::node_element)
                parts[propertyKey(p)] = written(p);
    }
    return parts;
}

const std::string *partOf(const ControlParts &aParts, const std::string &aKey)
{
    const auto at = aParts.find(aKey);
    return at == aParts.end() ? nullptr : &at->second;
}

bool samePart(const std::string *aOne, const std::string *aOther)
{
    return aOne && aOther ? *aOne == *aOther : !aOne && !aOther;
}

} // namespace

bool ControlChangesApart(pugi::xml_node aBase, pugi::xml_node aLeft, pugi::xml_node aRight)
{
    if (!aBase || !aLeft || !aRight)
        return false;
    const ControlParts base = controlParts(aBase);
    const ControlParts left = controlParts(aLeft);
    const ControlParts right = controlParts(aRight);
    std::set<std::string> keys;
    for (const ControlParts *parts : { &base, &left, &right })
        for (const auto &part : *parts)
            keys.insert(part.first);
    for (const std::string &key : keys) {
        const std::string *b = partOf(base, key);
        const std::string *l = partOf(left, key);
        const std::string *r = partOf(right, key);
        if (!samePart(l, b) && !samePart(r, b) && !samePart(l, r))
            return false;
        // A child other than the property list is kept whole from the branch taken.
        if (key.rfind("C:", 0) == 0 && (!samePart(l, b) || !samePart(r, b)))
            return false;
    }
    return true;
}

std::vector<pugi::xml_node> TableChildControls(pugi::xml_node aTable)
{
    std::vector<pugi::xml_node> children;
    const char *id = aTable.attribute("id").value();
    if (!aTable || !*id)
        return children;
    for (pugi::xml_node c = aTable.parent().child("Control"); c; c = c.next_sibling("Control"))
        if (std::strcmp(c.attribute("ISN_FATHER").value(), id) == 0)
            children.push_back(c);
    return children;
}

bool TableChangesApart(pugi::xml_node aBase, pugi::xml_node aLeft, pugi::xml_node aRight)
{
    if (!ControlChangesApart(aBase, aLeft, aRight))
        return false;
    const auto byId = [](pugi::xml_node aTable) {
        std::map<std::string, pugi::xml_node> children;
        for (const pugi::xml_node c : TableChildControls(aTable))
            children.emplace(c.attribute("id").value(), c);
        return children;
    };
    const std::map<std::string, pugi::xml_node> base = byId(aBase);
    const std::map<std::string, pugi::xml_node> left = byId(aLeft);
    const std::map<std::string, pugi::xml_node> right = byId(aRight);
    // A child a branch added is taken only with that branch's table.
    for (const auto *side : { &left, &right })
        for (const auto &child : *side)
            if (!base.count(child.first))
                return false;
    for (const auto &child : base) {
        const auto l = left.find(child.first);
        const auto r = right.find(child.first);
        const bool inLeft = l != left.end();
        const bool inRight = r != right.end();
        if (inLeft && inRight) {
            if (!ControlChangesApart(child.second, l->second, r->second))
                return false;
            continue;
        }
        // A child one branch deleted is apart unless the other branch changed it.
        if (inLeft && !model::SameXmlContent(l->second, child.second))
            return false;
        if (inRight && !model::SameXmlContent(r->second, child.second))
            return false;
    }
    return true;
}

void MergeControlChanges(pugi::xml_node aOutput, pugi::xml_node aBase, pugi::xml_node aOther)
{
    if (!aOutput || !aBase || !aOther)
        return;
    const ControlParts base = controlParts(aBase);
    const ControlParts other = controlParts(aOther);
    const ControlParts output = controlParts(aOutput);
    std::set<std::string> keys;
    for (const auto &part : base)
        keys.insert(part.first);
    for (const auto &part : other)
        keys.insert(part.first);
    pugi::xml_node list = aOutput.child("PropertyList");
    const pugi::xml_node otherList = aOther.child("PropertyList");
    for (const std::string &key : keys) {
        const std::string *b = partOf(base, key);
        const std::string *o = partOf(other, key);
        if (samePart(o, b) || !samePart(partOf(output, key), b))
            continue;
        if (key.rfind("@", 0) == 0 || key.rfind("PropertyList@", 0) == 0) {
            const bool own = key[0] == '@';
            pugi::xml_node holder = own ? aOutput : list;
            const char *name = key.c_str() + (own ? 1 : std::strlen("PropertyList@"));
            if (!holder)
                continue;
            if (!o)
                holder.remove_attribute(name);
            else if (pugi::xml_attribute a = holder.attribute(name))
                a.set_value(o->c_str());
            else
                holder.append_attribute(name).set_value(o->c_str());
            continue;
        }
        if (key.rfind("P:", 0) != 0 || !list)
            continue; // ControlChangesApart leaves no change of another child to carry
        pugi::xml_node mine;
        for (const pugi::xml_node p : list.children())
            if (p.type() == pugi::node_element && propertyKey(p) == key)
                mine = p;
        pugi::xml_node theirs;
        for (const pugi::xml_node p : otherList.children())
            if (p.type() == pugi::node_element && propertyKey(p) == key)
                theirs = p;
        if (!theirs) {
            records::RemoveXmlNode(mine);
            continue;
        }
        if (mine) {
            list.insert_copy_after(theirs, mine);
            records::RemoveXmlNode(mine);
            continue;
        }
        // A new property goes after the one the other branch has before it, as there.
        pugi::xml_node after;
        for (pugi::xml_node p = theirs.previous_sibling(); p && !after; p = p.previous_sibling())
            if (p.type() == pugi::node_element)
                for (const pugi::xml_node q : list.children())
                    if (q.type() == pugi::node_element && propertyKey(q) == propertyKey(p))
                        after = q;
        if (after)
            list.insert_copy_after(theirs, after);
        else
            list.prepend_copy(theirs);
    }
}

bool IsTableControlLine(const TMrgCommon &aLine)
{
    const int id = aLine.FormItem()->ModelNameID;
    return id != 0 && isTableModel(foundation::GetDisplayItemModelName(id));
}

records::TFormItems ListFormControls(int aSlot, int aProgram, int aTask, int aDisplayID)
{
    records::TFormItems items;
    const model::TComp_Data *side = model::sideData(aSlot);
    if (!side)
        return items;
    bool formFound = false;
    const model::IndexRange forms = model::GetDisplaysIndexRange_Comps(aSlot, aProgram, aTask);
    for (int f = std::max(forms.Start, 0);
         f <= forms.Stop && f < static_cast<int>(side->Displays.size()); ++f) {
        const TDisplay &form = side->Displays[f];
        if (form.Program_ID == aProgram && form.Task_ID == aTask && form.Display_ID == aDisplayID) {
            formFound = true;
            break;
        }
    }
    if (!formFound)
        return items;

    const model::IndexRange range = model::GetDisplayItemsIndexRange_Comps(aSlot, aProgram, aTask);
    std::vector<int> controls;
    QHash<int, int> byISN;
    for (int i = std::max(range.Start, 0);
         i <= range.Stop && i < static_cast<int>(side->Display_Items.size()); ++i) {
        const TDisplay_Item &item = side->Display_Items[i];
        if (item.Display_ID != aDisplayID)
            continue;
        controls.push_back(i);
        if (item.v10_ID > 0 && !byISN.contains(item.v10_ID))
            byISN.insert(item.v10_ID, i);
    }
    if (controls.empty())
        return items;

    items.reserve(controls.size() + 1);
    items.emplace_back();
    for (int i : controls) {
        const TDisplay_Item &item = side->Display_Items[i];
        const QString model = foundation::GetDisplayItemModelName(item.ModelNameID);
        // Group boxes are drawn around other controls and never listed.
        if (isGroupBoxModel(model))
            continue;
        TFormItem entry;
        entry.Control_Type = foundation::GetMagicNameShortTranslation(model);
        entry.Control_Name = item.Name;
        entry.Display_Text = item.Text;
        entry.Variable_ISN = item.Data_v10_ID;
        entry.Variable_Parent_ISN = item.Data_Parent_ID;
        entry.DataExprISN = item.Data_Expr_ISN;
        entry.DotNetObject_ISN = item.DotNetObject_v10_ID;
        entry.DotNetObject_ParentISN = item.DotNetObject_v10_Parent_ID;
        entry.IndexToData = i;
        entry.Program_ID = item.Program_ID;
        entry.Task_ID = item.Task_ID;
        entry.DisplayID = item.Display_ID;
        entry.ItemID = item.Item_ID;
        entry.v10_ID = item.v10_ID;
        entry.XMLNode = item.XMLNode;
        entry.ModelNameID = item.ModelNameID;
        entry.ParentISN = item.ISN_Father;
        if (item.ISN_Father > 0) {
            const int parent = byISN.value(item.ISN_Father, -1);
            entry.ParentIsTable = parent >= 0
                && isTableModel(foundation::GetDisplayItemModelName(
                    side->Display_Items[parent].ModelNameID));
        }
        items.push_back(std::move(entry));
    }
    return items;
}

MrgLines ConvertFormItemsToMrgLines(const records::TFormItems &aPaintedItems)
{
    MrgLines lines;
    if (aPaintedItems.size() <= 1)
        return lines;
    lines.rows().reserve(aPaintedItems.size() - 1);
    for (std::size_t p = 1; p < aPaintedItems.size(); ++p) {
        const TFormItem &c = aPaintedItems[p];
        TMrgCommon line;
        line.Seq = static_cast<int>(p);
        line.Level = 0;
        line.Program_ID = c.Program_ID;
        line.Task_ID = c.Task_ID;
        line.FlowISN = c.v10_ID;
        line.IndexToData = c.IndexToData;
        line.XMLNode = c.XMLNode;
        TMrgFormItem &f = line.FormItem().edit();
        f.Display_ID = c.DisplayID;
        f.Item_Id = c.ItemID;
        f.Index = static_cast<int>(p);
        f.Control_Type = c.Control_Type;
        f.Control_Name = c.Control_Name;
        f.Name = c.Name;
        f.Typ = c.Typ;
        f.Picture = c.Picture;
        f.Display_Text = c.Display_Text;
        f.On_Form = c.On_Form;
        f.Table_ID = c.Table_ID;
        f.Table_Name = c.Table_Name;
        f.Column_ID = c.Column_ID;
        f.Column_Name = c.Column_Name;
        f.Virtual_Type = c.Virtual_Type;
        f.Variable_AA = c.Variable_AA;
        f.Variable_ISN = c.Variable_ISN;
        f.Variable_Parent_ISN = c.Variable_Parent_ISN;
        f.DataExprISN = c.DataExprISN;
        f.DataExprID = c.DataExprID;
        f.DotNetObject_ISN = c.DotNetObject_ISN;
        f.DotNetObject_ParentISN = c.DotNetObject_ParentISN;
        if (c.Table_ID > 0)
            f.DataSource = QStringLiteral("#") + QString::number(c.Table_ID) + QLatin1Char(' ')
                + c.Table_Name;
        else if (c.Virtual_Type == QLatin1String("P"))
            f.DataSource = foundation::TranslatePhrase(QStringLiteral("Parameter"));
        else if (c.Virtual_Type == QLatin1String("V"))
            f.DataSource = foundation::TranslatePhrase(QStringLiteral("Virtual"));
        f.Column = c.Column_ID > 0
            ? QStringLiteral("#") + QString::number(c.Column_ID) + QLatin1Char(' ') + c.Column_Name
            : c.Name;
        f.ModelNameID = c.ModelNameID;
        f.FlowISN = c.v10_ID;
        f.ParentIsTable = c.ParentIsTable;
        f.ParentISN = c.ParentISN;
        lines.rows().push_back(std::move(line));
    }
    return lines;
}

void CompareFormItemsWithBase(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase,
                              const TMergeConfig &aConfig)
{
    SideIndex left, right, base;
    left.build(aLeft);
    right.build(aRight);
    base.build(aBase);

    // 1, 2: each branch's controls against the ancestor's by ISN.
    const auto markBranch = [&](MrgLines &aSide, int aSlot, TChangeSide aChangeSide) {
        for (TMrgCommon &line : aSide) {
            const int b = base.byISN.find(line.FlowISN);
            if (b < 0) {
                line.vMode = kAdded;
                continue;
            }
            // A control whose element differs from the ancestor's in what the comparison does
            // not look at is changed too: without this, such a change of a branch was lost.
            if (!controlsDiffer(aSlot, line, BaseSideSlot, aBase[b], aConfig)
                && (!line.XMLNode || !aBase[b].XMLNode
                    || model::SameXmlContent(line.XMLNode, aBase[b].XMLNode)))
                continue;
            line.vMode = kChanged;
            aBase[b].ChangeSide = aChangeSide;
            (aChangeSide == csLeft ? aBase[b].LeftSideMode : aBase[b].RightSideMode) = kChanged;
        }
    };
    markBranch(aLeft, LeftSideSlot, csLeft);
    markBranch(aRight, RightSideSlot, csRight);

    // The same control (its id and all it holds) added on both branches is one addition, taken
    // from the source branch: two of them were written.
    for (const TMrgCommon &line : aLeft) {
        if (line.vMode != kAdded || !line.XMLNode)
            continue;
        const int r = right.byISN.find(line.FlowISN);
        if (r >= 0 && aRight[r].vMode == kAdded && aRight[r].XMLNode
            && model::SameXmlContent(line.XMLNode, aRight[r].XMLNode))
            aRight[r].vMode.clear();
    }

    // 3: both branches changed the control, or a branch deleted it.
    for (TMrgCommon &b : aBase) {
        const int a = left.byISN.find(b.FlowISN);
        const int r = right.byISN.find(b.FlowISN);
        if (a >= 0 && r >= 0) {
            if (!aLeft[a].vMode.isEmpty() && !aRight[r].vMode.isEmpty()
                && controlsDiffer(LeftSideSlot, aLeft[a], RightSideSlot, aRight[r], aConfig)
                && !(aConfig.TableIsSingleControl && IsTableControlLine(b)
                         ? TableChangesApart(b.XMLNode, aLeft[a].XMLNode, aRight[r].XMLNode)
                         : ControlChangesApart(b.XMLNode, aLeft[a].XMLNode, aRight[r].XMLNode))) {
                markLine(b, kConflict, csBoth);
                markLine(aLeft[a], kConflict, csBoth);
                markLine(aRight[r], kConflict, csBoth);
            }
        } else if (a < 0) {
            // Also a control that both branches deleted: the alignment marks the Right side
            // when both rows come out empty.
            b.ChangeSide = csLeft;
            b.LeftSideCompare.vMode = kDeleted;
            b.LeftSideCompare.BlankLine = true;
        } else {
            b.ChangeSide = csRight;
            b.RightSideCompare.vMode = kDeleted;
            b.RightSideCompare.BlankLine = true;
        }
    }

    // 4: a deleted control whose variable a branch now shows through a new control. Another
    // control that the ancestor already had on that variable is no such move: a form that a
    // branch deleted with two controls on one variable is a plain deletion.
    for (TMrgCommon &b : aBase) {
        const int variable = b.FormItem()->Variable_ISN;
        if (variable <= 0
            || (b.LeftSideCompare.vMode != kDeleted && b.RightSideCompare.vMode != kDeleted))
            continue;
        if (findAddedByVariable(aLeft, variable) >= 0
            || findAddedByVariable(aRight, variable) >= 0) {
            markLine(b, kConflict, csBoth);
            b.LeftSideCompare.vMode = kConflict;
            b.RightSideCompare.vMode = kConflict;
        }
    }

    // 5, 6: both branches added a control on one variable. Only two new controls pair up: a
    // new control beside a control the other branch already had on that variable is a plain
    // addition, kept on its own row.
    const auto pairNewControls = [&](MrgLines &aFirst, MrgLines &aSecond) {
        for (TMrgCommon &line : aFirst) {
            const int variable = line.FormItem()->Variable_ISN;
            if (line.vMode != kAdded || variable <= 0)
                continue;
            const int other = findAddedByVariable(aSecond, variable);
            if (other < 0)
                continue;
            markLine(line, kConflict, csBoth);
            markLine(aSecond[other], kConflict, csBoth);
            // The ancestor's control on that variable, when a branch deleted it, is the row of
            // the conflict; otherwise a new row at the top holds it.
            int b = base.byVariable.find(variable);
            if (b >= 0 && aBase[b].LeftSideCompare.vMode.isEmpty()
                && aBase[b].RightSideCompare.vMode.isEmpty())
                b = -1;
            if (b < 0) {
                aBase.rows().insert(aBase.rows().begin(), TMrgCommon());
                b = 0;
                aBase[0].FlowISN = line.FlowISN;
                aBase[0].FormItem().edit().Variable_ISN = variable;
                base.build(aBase);
            }
            makeBlankConflict(aBase[b]);
        }
    };
    pairNewControls(aLeft, aRight);
    pairNewControls(aRight, aLeft);

    // 7: a table added on a branch while the other branch has a table: a form holds one table
    // in this merge, so the two tables are one conflict row.
    const int lt = FindTableControlLine(aLeft);
    const int rt = FindTableControlLine(aRight);
    if (lt >= 0 && rt >= 0 && (aLeft[lt].vMode == kAdded || aRight[rt].vMode == kAdded)) {
        markLine(aLeft[lt], kConflict, csBoth);
        markLine(aRight[rt], kConflict, csBoth);
        int bt = FindTableControlLine(aBase);
        if (bt < 0) {
            aBase.rows().insert(aBase.rows().begin(), TMrgCommon());
            bt = 0;
        }
        TMrgCommon &b = aBase[bt];
        makeBlankConflict(b);
        TTableControl &control = b.Extras().edit().TableControl;
        control.IsTableControl = true;
        control.LeftFlowISN = aLeft[lt].FlowISN;
        control.RightFlowISN = aRight[rt].FlowISN;
        control.BaseFlowISN = b.FlowISN;
        b.FlowISN = aLeft[lt].FlowISN;
    }
}

namespace {

// A side's lines while AlignFormItemArrays places them row by row: the lines of the rows placed
// so far, then the lines still to place in their order. A line to place is found by its ISN (or
// its variable's) through lists of positions and taken out by a mark: moving lines within the one
// array made aligning a form grow with the square of its controls.
class RowPlacement
{
public:
    explicit RowPlacement(MrgLines &aLines)
        : m_lines(aLines)
        , m_pending(std::move(aLines.rows()))
        , m_taken(m_pending.size(), false)
    {
        aLines.rows().clear();
        for (int k = 0; k < static_cast<int>(m_pending.size()); ++k) {
            const TMrgCommon &line = m_pending[std::size_t(k)];
            m_byIsn[line.FlowISN].positions.push_back(k);
            if (const int variable = line.FormItem()->Variable_ISN; variable > 0)
                m_byVariable[variable].positions.push_back(k);
        }
    }

    // The first line still to place with that ISN (or, with none, with that variable) to the
    // row; a blank filler there when none matches. Nothing for ISN 0.
    void place(int aISN, int aRow, int aVariableISN)
    {
        if (aISN == 0)
            return;
        settle(aRow);
        int found = firstOf(m_byIsn, aISN);
        if (found < 0 && aVariableISN > 0)
            found = firstOf(m_byVariable, aVariableISN);
        if (found >= 0)
            take(found);
        else
            insertBlank(aRow);
    }

    // A blank line inserted at aRow, the array lengthened with blanks up to it first.
    void insertBlank(int aRow)
    {
        settle(aRow);
        while (static_cast<int>(m_placed.size()) < aRow)
            m_placed.push_back(blankLine());
        m_placed.push_back(blankLine());
    }

    // The line at aRow, once the rows before it are placed; null past the end.
    TMrgCommon *lineAt(int aRow)
    {
        settle(aRow + 1);
        return aRow < static_cast<int>(m_placed.size()) ? &m_placed[std::size_t(aRow)] : nullptr;
    }

    // Each line still to place, in order, from aRow on: aTake(line) says whether it is moved to
    // the next row.
    template<typename Take> void takeEachFrom(int aRow, const Take &aTake)
    {
        settle(aRow);
        for (int k = m_head; k < static_cast<int>(m_pending.size()); ++k)
            if (!m_taken[std::size_t(k)] && aTake(m_pending[std::size_t(k)]))
                take(k);
    }

    // The array as placed: the placed rows, then the lines left in their order.
    void finish()
    {
        std::vector<TMrgCommon> &rows = m_lines.rows();
        rows = std::move(m_placed);
        for (int k = m_head; k < static_cast<int>(m_pending.size()); ++k)
            if (!m_taken[std::size_t(k)])
                rows.push_back(std::move(m_pending[std::size_t(k)]));
    }

private:
    struct Positions
    {
        std::vector<int> positions; // ascending
        std::size_t next = 0; // those before it are taken
    };

    int firstOf(QHash<int, Positions> &aIndex, int aKey)
    {
        const auto found = aIndex.find(aKey);
        if (found == aIndex.end())
            return -1;
        Positions &p = *found;
        while (p.next < p.positions.size() && m_taken[std::size_t(p.positions[p.next])])
            ++p.next;
        return p.next < p.positions.size() ? p.positions[p.next] : -1;
    }

    void take(int aPosition)
    {
        m_placed.push_back(std::move(m_pending[std::size_t(aPosition)]));
        m_taken[std::size_t(aPosition)] = true;
        while (m_head < static_cast<int>(m_pending.size()) && m_taken[std::size_t(m_head)])
            ++m_head;
    }

    // Rows before aRow are placed: lines still to place move up into the rows nothing was put
    // on.
    void settle(int aRow)
    {
        while (static_cast<int>(m_placed.size()) < aRow
               && m_head < static_cast<int>(m_pending.size()))
            take(m_head);
    }

    MrgLines &m_lines;
    std::vector<TMrgCommon> m_placed;
    std::vector<TMrgCommon> m_pending;
    std::vector<bool> m_taken;
    int m_head = 0;
    QHash<int, Positions> m_byIsn;
    QHash<int, Positions> m_byVariable;
};

} // namespace

void AlignFormItemArrays(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase)
{
    MrgLines rows;
    int i = 0;
    const auto newRow = [&rows](TMrgCommon aLine) { rows.rows().push_back(std::move(aLine)); };
    RowPlacement left(aLeft);
    RowPlacement right(aRight);
    const auto markProcessedAt = [](RowPlacement &aSide, int aRow) {
        if (TMrgCommon *line = aSide.lineAt(aRow))
            line->tmpProcessed = true;
    };

    // 1: conflicts first, each with its two branch lines.
    for (TMrgCommon &b : aBase) {
        if (b.ChangeSide != csBoth)
            continue;
        b.tmpProcessed = true;
        newRow(b);
        const bool table = b.Extras()->TableControl.IsTableControl;
        const int leftKey = table ? b.Extras()->TableControl.LeftFlowISN : b.FlowISN;
        const int rightKey = table ? b.Extras()->TableControl.RightFlowISN : b.FlowISN;
        left.place(leftKey, i, b.FormItem()->Variable_ISN);
        right.place(rightKey, i, b.FormItem()->Variable_ISN);
        markProcessedAt(left, i);
        markProcessedAt(right, i);
        ++i;
    }

    // 2, 3: additions of the target branch, then of the source branch, each on a row of its
    // own facing a filler. Lines before row i are placed; the others keep their order.
    const auto placeAdditions
        = [&](RowPlacement &aSide, RowPlacement &aOther, TChangeSide aChangeSide) {
              aSide.takeEachFrom(i, [&](TMrgCommon &aLine) {
                  if (aLine.tmpProcessed || aLine.vMode != kAdded)
                      return false;
                  TMrgCommon b = blankLine();
                  b.ChangeSide = aChangeSide;
                  (aChangeSide == csRight ? b.RightSideCompare : b.LeftSideCompare).vMode = kAdded;
                  newRow(std::move(b));
                  aLine.tmpProcessed = true;
                  aOther.insertBlank(i);
                  ++i;
                  return true;
              });
          };
    placeAdditions(right, left, csRight);
    placeAdditions(left, right, csLeft);

    // 4, 5: the ancestor's controls, the one-sided changes first. Every new control stands on
    // a row by now, so a line still to place is one of the ancestor's controls with a row of its
    // own: a control is found by its ISN alone, never by a variable another control shares.
    const auto placeBaseLines = [&](bool aChangedOnly) {
        for (TMrgCommon &b : aBase) {
            if (b.tmpProcessed)
                continue;
            const bool oneSided = b.ChangeSide == csLeft || b.ChangeSide == csRight;
            if (aChangedOnly && !oneSided)
                continue;
            b.tmpProcessed = true;
            newRow(b);
            left.place(b.FlowISN, i, 0);
            right.place(b.FlowISN, i, 0);
            if (aChangedOnly) {
                const TMrgCommon *l = left.lineAt(i);
                const TMrgCommon *r = right.lineAt(i);
                if (l && r && l->BlankLine && r->BlankLine) {
                    rows[i].LeftSideCompare.vMode = kDeleted;
                    rows[i].RightSideCompare.vMode = kDeleted;
                }
            }
            ++i;
        }
    };
    placeBaseLines(true);
    placeBaseLines(false);

    left.finish();
    right.finish();
    aBase = rows;
}

} // namespace merge
