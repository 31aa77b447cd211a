/*
 * Merges what belongs to one component of the components list: first the properties from its own
 * record, then its items, one group per kind. The ids come from the row's lines in the sCRR
 * working set, which has to be filled beforehand. For each group, lines are built per side, marked
 * against the ancestor, aligned, checked for conflicts and combined into Result lines. The groups
 * are then appended one after another to the shared sCompItems working set, so the order of the
 * calls is the order of the groups.
 */
#include "merge/component_merge.h"

#include "compare/comparison_frame.h"
#include "compare/component_settings.h"
#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "merge/result_lines.h"
#include "merge/three_way_alignment.h"
#include "model/project_store.h"
#include "text/object_names.h"
#include "text/property_decoders.h"

namespace merge {

namespace {

using namespace records;

// Id 0 stands for no component and gives null, as does an empty slot. The pointer leads into the
// slot's own list, so it is good only while that list stays unchanged.
const TMagic_Component *componentOf(int aSlot, int aComponentID)
{
    const model::TComp_Data *data = model::sideData(aSlot);
    if (!data || aComponentID == 0)
        return nullptr;
    for (const TMagic_Component &component : data->Magic_Components)
        if (component.Component_ID == aComponentID)
            return &component;
    return nullptr;
}

// These kinds are identified by XML name and compared by value, the others by public name. The key
// and the difference test both ask here, which keeps them in agreement on how a kind is treated.
bool isPropertyKind(TCompItem aKind)
{
    return aKind == ciProperty || aKind == ciEnvSetting;
}

// One group of the three sides: aligned, decided and combined, then appended under its heading.
void mergeGroup(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase, TCompItem aKind, int aRow,
                SectionArrays &aItems)
{
    // Marking comes first because it also lines each branch up with the ancestor; the later steps
    // work on those marks and fillers.
    MarkCompItemsAgainstBase(aLeft, aRight, aBase);
    // The alignment pairs Base rows with branch rows in order: the fillers that the source
    // branch's additions left in Base would each take a branch line's place.
    aBase = NonBlankLines(aBase);
    AlignThreeSides(aLeft, aRight, aBase, false, sNA);
    SetParentBlankFlags(sCompItems, aRow, aLeft, aRight, aBase);
    // The same difference test as in the line diff, so conflicts and changes are judged by the
    // same fields.
    MarkConflicts(aLeft, aRight, aBase, sCompItems, [](const TMrgCommon &a, const TMrgCommon &b) {
        return CompItemLinesDiffer(*a.CompItem(), *b.CompItem());
    });
    // The pointers are derived from this group's Result before any heading is added; the heading's
    // own pointer is put in when the group is appended.
    MrgLines result = BuildResultLines(aLeft, aRight, aBase, sCompItems);
    MrgPointers pointers;
    BuildResultPointers(result, pointers);
    AppendCompItemGroup(aItems.Left, aLeft, aKind);
    AppendCompItemGroup(aItems.Right, aRight, aKind);
    AppendCompItemGroup(aItems.Base, aBase, aKind);
    AppendCompItemGroup(aItems.Result, result, aKind);
    AppendCompItemPointers(aItems.Pointers, pointers);
}

} // namespace

void AddCompPropertyLine(MrgLines &aLines, const QString &aCaption, bool aKeepWhenEmpty,
                         const QString &aShownValue, const QString &aXMLValue,
                         const QString &aXMLName)
{
    // Dropping the line has an effect on the marks: if a branch empties a value whose line is not
    // kept, the property is missing on that side and shows as deleted ("D") instead of changed
    // ("C").
    if (aXMLValue.isEmpty() && !aKeepWhenEmpty)
        return;
    TMrgCommon line;
    line.Level = 1;
    TCompItemRec &item = line.CompItem().edit();
    item.Item_Type = ciProperty;
    item.ItemName_toShow = aCaption;
    item.ItemXMLName = aXMLName;
    item.ItemXMLValue = aXMLValue;
    item.ItemValue_toShow = aShownValue;
    aLines.rows().push_back(std::move(line));
}

MrgLines BuildComponentPropertyLines(int aSlot, int aComponentID)
{
    MrgLines lines;
    const TMagic_Component *c = componentOf(aSlot, aComponentID);
    if (!c)
        return lines;
    lines.rows().reserve(20);
    const auto add = [&lines](const char *aCaption, bool aKeep, const QString &aShown,
                              const QString &aValue, const char *aXMLName) {
        AddCompPropertyLine(lines, QString::fromLatin1(aCaption), aKeep, aShown, aValue,
                            QString::fromLatin1(aXMLName));
    };
    std::optional<QString> folder;
    // Without a positive folder number the optional stays unset, which differs from a folder whose
    // name is empty.
    if (const int isn = c->Folder.toInt(); isn > 0)
        folder = text::GetFolderName(model::SideInSlot(aSlot), 7, isn);
    for (const compare::ComponentSetting &s :
         compare::ComponentSettings(*c, text::DecodeServiceType(c->ComponentType), folder, false))
        add(s.Caption, s.KeepWhenEmpty, s.Shown, s.Value, s.XMLName);
    return lines;
}

MrgLines BuildComponentItemLines(int aSlot, int aComponentID, TCompItem aKind)
{
    MrgLines lines;
    const model::TComp_Data *data = model::sideData(aSlot);
    if (!data || aComponentID == 0)
        return lines;
    // Scans the slot's whole item list and keeps its order, since the items of all components and
    // kinds are stored together.
    for (const TMagic_Component_Item &source : data->Magic_Component_Items) {
        if (source.Component_ID != aComponentID || source.Item_Type != aKind)
            continue;
        TMrgCommon line;
        line.Level = 1;
        line.FlowISN = source.Item_ISN_In_Project;
        line.XMLNode = source.XMLNode;
        TCompItemRec &item = line.CompItem().edit();
        item.Item_Type = aKind;
        item.ItemISN = source.v10_ID;
        item.ItemISNInProject = source.Item_ISN_In_Project;
        item.PublicName = source.Item_Public_Name;
        item.ItemName_toShow = source.ItemName;
        // Name and value fill both the shown and the XML fields, because environment settings are
        // matched and compared by the XML pair. The other item kinds use PublicName for that.
        item.ItemXMLName = source.ItemName;
        item.ItemValue_toShow = source.ItemValue;
        item.ItemXMLValue = source.ItemValue;
        item.XMLNode = source.XMLNode;
        lines.rows().push_back(std::move(line));
    }
    return lines;
}

void GetCompItemKindName(TCompItem aKind, QString &aText)
{
    // There is no default case: a kind added to the enumeration gets no heading text until it has
    // a case here.
    switch (aKind) {
    case ciNA:
        return;
    case ciProperty:
        aText = QStringLiteral("Properties");
        return;
    case ciModel:
        aText = QStringLiteral("Models");
        return;
    case ciDataSource:
        aText = QStringLiteral("Data Sources");
        return;
    case ciProgram:
        aText = QStringLiteral("Programs");
        return;
    case ciHelp:
        aText = QStringLiteral("Helps");
        return;
    case ciRight:
        aText = QStringLiteral("Rights");
        return;
    case ciEvent:
        aText = QStringLiteral("Events");
        return;
    case ciEnvSetting:
        aText = QStringLiteral("Environment Settings");
        return;
    case ciFunction:
        aText = QStringLiteral("Functions");
        return;
    }
}

// Three lines become four rows, the heading and the lines. A side with no lines gets no heading
// either.
void AppendCompItemGroup(MrgLines &aLines, const MrgLines &aGroup, TCompItem aKind)
{
    if (aGroup.empty())
        return;
    TMrgCommon heading;
    TCompItemRec &item = heading.CompItem().edit();
    GetCompItemKindName(aKind, item.Category);
    item.Header = true;
    aLines.rows().push_back(std::move(heading));
    aLines.rows().insert(aLines.rows().end(), aGroup.begin(), aGroup.end());
}

void AppendCompItemPointers(MrgPointers &aPointers, const MrgPointers &aGroup)
{
    // The default pointer stands for the heading row, so a group of three Result lines has four
    // pointers beside its four rows.
    aPointers.rows().push_back(TMrgPointer {});
    aPointers.rows().insert(aPointers.rows().end(), aGroup.begin(), aGroup.end());
}

bool CompItemLinesDiffer(const TCompItemRec &aFirst, const TCompItemRec &aSecond)
{
    // The first line's kind decides for both, so the two lines have to be of the same kind. The
    // callers here compare within one group, where that holds.
    if (isPropertyKind(aFirst.Item_Type))
        return aFirst.ItemXMLName != aSecond.ItemXMLName
            || aFirst.ItemXMLValue != aSecond.ItemXMLValue;
    return aFirst.PublicName != aSecond.PublicName;
}

QString GetCompItemKey(const TCompItemRec &aItem)
{
    return isPropertyKind(aItem.Item_Type) ? aItem.ItemXMLName : aItem.PublicName;
}

// Compares keys, then rebuilds both arrays row by row from the result. First A, B against second
// B, C gives A, B, filler on one side and filler, B, C on the other, with A marked "D" and C
// marked "A". The arrays come out equally long.
bool DiffCompItemLines(MrgLines &aFirst, MrgLines &aSecond, bool aCheckOnly)
{
    // The keys are collected in row order, so a position in the key diff is also the position of
    // the line in its array.
    QStringList firstKeys;
    QStringList secondKeys;
    for (const TMrgCommon &line : aFirst)
        firstKeys.append(GetCompItemKey(*line.CompItem()));
    for (const TMrgCommon &line : aSecond)
        secondKeys.append(GetCompItemKey(*line.CompItem()));
    const compare::KeyDiff diff = compare::DiffKeys(firstKeys, secondKeys);
    if (aCheckOnly)
        return diff.onlyLeft + diff.onlyRight > 0;
    MrgLines first;
    MrgLines second;
    first.rows().reserve(diff.lines.size());
    second.rows().reserve(diff.lines.size());
    for (const compare::KeyDiffLine &row : diff.lines) {
        if (row.mode == foundation::dmOnlyDoc1) {
            TMrgCommon line = aFirst[row.left];
            line.vMode = QStringLiteral("D");
            first.rows().push_back(std::move(line));
            second.rows().push_back(MakeFillerLine());
        } else if (row.mode == foundation::dmOnlyDoc2) {
            TMrgCommon line = aSecond[row.right];
            line.vMode = QStringLiteral("A");
            first.rows().push_back(MakeFillerLine());
            second.rows().push_back(std::move(line));
        } else {
            TMrgCommon a = aFirst[row.left];
            TMrgCommon b = aSecond[row.right];
            // Paired keys can still hide a change: names that differ only in case pair up here but
            // are unequal in the exact comparison, and so get "C", as does a property with a new
            // value.
            if (CompItemLinesDiffer(*a.CompItem(), *b.CompItem())) {
                a.vMode = QStringLiteral("C");
                b.vMode = QStringLiteral("C");
            }
            first.rows().push_back(std::move(a));
            second.rows().push_back(std::move(b));
        }
    }
    aFirst = first;
    aSecond = second;
    return false;
}

void MarkCompItemsAgainstBase(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase)
{
    // Taken before the first diff, which rebuilds aBase with marks and fillers. The right branch
    // has to be compared with the plain ancestor, or the left branch's marks would get into its
    // comparison.
    MrgLines ancestor = aBase.clone();
    DiffCompItemLines(aBase, aLeft, false);
    // At this point the marks in Base come from the left comparison, so they all name the left
    // branch.
    for (TMrgCommon &line : aBase)
        if (!line.vMode.isEmpty())
            line.ChangeSide = csLeft;
    // Only Right keeps the outcome of this comparison; the rebuilt ancestor copy is dropped.
    DiffCompItemLines(ancestor, aRight, false);
    for (MrgLines *lines : { &aLeft, &aRight, &aBase })
        SyncVModeToShow(*lines);
}

void ClearCompItemsData()
{
    if (SectionArrays *items = WorkingSet(sCompItems))
        *items = SectionArrays {};
}

void MergeComponentItems(int aRow)
{
    SectionArrays *items = WorkingSet(sCompItems);
    const SectionArrays *components = WorkingSet(sCRR);
    if (!items || !components)
        return;
    // Empties the set in place, so the pointer taken above still leads to the arrays being filled.
    ClearCompItemsData();
    // Gives 0 for a row outside a side's list, and for id 0 the builders return no lines. A side
    // that has no such row thus takes part with empty groups.
    const auto idOf = [aRow](const MrgLines &aLines) {
        return aRow >= 0 && aRow < length(aLines) ? aLines[aRow].Extras()->CRRID : 0;
    };
    const int leftID = idOf(components->Left);
    const int rightID = idOf(components->Right);
    const int baseID = idOf(components->Base);

    MrgLines left = BuildComponentPropertyLines(LeftProjectSlot, leftID);
    MrgLines right = BuildComponentPropertyLines(RightProjectSlot, rightID);
    MrgLines base = BuildComponentPropertyLines(BaseProjectSlot, baseID);
    mergeGroup(left, right, base, ciProperty, aRow, *items);

    // The order here is the order of the groups in the output. ciProperty appears again for items
    // stored under that kind, apart from the properties read from the component's own record.
    for (TCompItem kind : { ciProperty, ciModel, ciDataSource, ciProgram, ciHelp, ciRight, ciEvent,
                            ciEnvSetting, ciFunction }) {
        left = BuildComponentItemLines(LeftProjectSlot, leftID, kind);
        right = BuildComponentItemLines(RightProjectSlot, rightID, kind);
        base = BuildComponentItemLines(BaseProjectSlot, baseID, kind);
        // A kind that no side has is left out altogether, heading and pointer included.
        if (left.empty() && right.empty() && base.empty())
            continue;
        mergeGroup(left, right, base, kind, aRow, *items);
    }
}

} // namespace merge
