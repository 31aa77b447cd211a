#include "merge/section_merge.h"

#include "merge/merge_lines.h"
#include "merge/merge_screens.h"
#include "merge/merge_store.h"
#include "merge/realignment.h"
#include "merge/same_content.h"
#include "merge/task_merge.h"
#include "model/xml_read.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace merge {

namespace {

using namespace records;

// What a connected conflict compares of two lines holding the same item.
struct ItemKey
{
    int flowISN = 0;
    QString breakLevel;
    int fieldID = 0;
    bool operator==(const ItemKey &) const = default;
};

struct ItemKeyHash
{
    std::size_t operator()(const ItemKey &aKey) const
    {
        return qHashMulti(0, aKey.flowISN, aKey.breakLevel, aKey.fieldID);
    }
};

ItemKey itemKey(const TMrgCommon &aLine)
{
    return { aLine.FlowISN, aLine.Logic()->Break_Level, aLine.Logic()->FieldID };
}

// The first fields SameLogicUnit compares of two logic-unit headers.
struct UnitKey
{
    QString breakLevel;
    QString text;
    int fieldID = 0;
    bool operator==(const UnitKey &) const = default;
};

struct UnitKeyHash
{
    std::size_t operator()(const UnitKey &aKey) const
    {
        return qHashMulti(0, aKey.breakLevel, aKey.text, aKey.fieldID);
    }
};

UnitKey unitKey(const TMrgCommon &aLine)
{
    return { aLine.Logic()->Break_Level, aLine.Logic()->TXT, aLine.Logic()->FieldID };
}

} // namespace

bool IsTaskAddedOrDeleted(const SectionMergeContext &, int aRow)
{
    // Answered from the task list alone: a merge without a main window (the automatic run)
    // must treat added and deleted task rows as the windowed merge does.
    return merge::IsTaskAddedOrDeleted(aRow);
}

bool SameLogicUnit(const TMrgDataView &aA, const TMrgDataView &aB)
{
    const records::TLogicUnitEvent &a = aA.EventHandler;
    const records::TLogicUnitEvent &b = aB.EventHandler;
    if (aA.Break_Level != aB.Break_Level || aA.TXT != aB.TXT || aA.FieldID != aB.FieldID
        || a.Event_Action != b.Event_Action || a.Key_Action != b.Key_Action || a.Error != b.Error
        || a.Time != b.Time || a.Expression != b.Expression
        || a.Magic_Component_v10_ID != b.Magic_Component_v10_ID
        || a.v10_EventFieldID != b.v10_EventFieldID
        || a.v10_EventFieldParentID != b.v10_EventFieldParentID
        || a.v10_UserEventParentID != b.v10_UserEventParentID
        || a.v10_UserEventID != b.v10_UserEventID)
        return false;
    const QString &level = aA.Break_Level;
    if (level == QLatin1String("HU") || level == QLatin1String("F") || level == QLatin1String("VC"))
        return aA.ParametersInfo == aB.ParametersInfo;
    return true;
}

void MarkUnitBodyLines(MrgLines &aLines, int aStart, TChangeSide aSide, bool aClear,
                       const QString &aMark)
{
    for (int k = aStart + 1; exists(aLines, k) && aLines[k].Level != 0; ++k) {
        TMrgCommon &line = aLines[k];
        if (aClear)
            ClearSectionSubRecord(sLogic, line, false);
        line.vMode = aMark;
        line.vMode_toShow = aMark;
        line.ChangeSide = aSide;
        line.TakeLine = tlNone;
        line.BlankLine = false;
        line.SubConnectedConflict = true;
    }
}

void MarkConnectedConflicts(TSection aSection, MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase,
                            MrgLines &aResult)
{
    const bool logic = aSection == sLogic;
    const QString mark = QStringLiteral("CC");
    int counter = 0;
    // The Right lines a Left line may join are looked up by what a join compares, instead of a
    // walk over every Right line for every Left line: the same item (FlowISN, break level and
    // field), and in the logic the same unit, whose break level, text and field SameLogicUnit
    // compares first. Nothing a join changes is part of either key, and each list is in row
    // order, the order the joins are found and numbered in.
    std::unordered_map<ItemKey, std::vector<int>, ItemKeyHash> byItem;
    std::unordered_map<UnitKey, std::vector<int>, UnitKeyHash> byUnit;
    for (int j = 0; j < static_cast<int>(aRight.size()); ++j) {
        const TMrgCommon &r = aRight[j];
        if (r.FlowISN <= 0 || r.Logic()->Break_Level == QLatin1String("K")
            || (logic && r.Level != 0))
            continue;
        byItem[itemKey(r)].push_back(j);
        if (logic)
            byUnit[unitKey(r)].push_back(j);
    }
    // A line that stands as the ancestor's on its row is no branch's addition: the other branch
    // moved the item or changed what the join does not compare (a handler's event's task), a
    // one-branch change that is no conflict.
    const auto standsAsAncestor = [&aBase](const MrgLines &aSide, int aRow) {
        if (!exists(aBase, aRow) || !exists(aSide, aRow))
            return false;
        const TMrgCommon &base = aBase[aRow];
        const TMrgCommon &side = aSide[aRow];
        return !base.BlankLine && !side.BlankLine && base.XMLNode && side.XMLNode
            && SameInputContent(base.XMLNode, side.XMLNode);
    };
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(aLeft.size()); ++i) {
        TMrgCommon &l = aLeft[i];
        if (l.FlowISN <= 0 || l.ConnectedLine || (logic && l.Level != 0))
            continue;
        if (standsAsAncestor(aLeft, i))
            continue;
        // Both sides hold the same unit at row i: the Left line joins nothing.
        if (exists(aRight, i) && SameLogicUnit(*aRight[i].Logic(), *l.Logic()))
            continue;
        candidates.clear();
        if (const auto found = byItem.find(itemKey(l)); found != byItem.end())
            candidates = found->second;
        if (logic) {
            if (const auto found = byUnit.find(unitKey(l)); found != byUnit.end()) {
                for (const int j : found->second)
                    if (SameLogicUnit(*aRight[j].Logic(), *l.Logic()))
                        candidates.push_back(j);
                std::sort(candidates.begin(), candidates.end());
                candidates.erase(std::unique(candidates.begin(), candidates.end()),
                                 candidates.end());
            }
        }
        // The search goes on after a join: one Left line may join several Right lines, each
        // join with its own ID.
        for (const int j : candidates) {
            TMrgCommon &r = aRight[j];
            if (j == i || r.ConnectedLine || standsAsAncestor(aRight, j))
                continue;
            ++counter;
            const TConnectedConflict details { counter, i, j, -1, false, false };
            for (TMrgCommon *side : { &l, &r }) {
                side->ConnectedLine = true;
                side->ConnectedConflict = true;
                side->Extras().edit().ConnectedConflictDtls = details;
            }
            if (exists(aBase, i)) {
                aBase[i].ConnectedConflict = true;
                aBase[i].Extras().edit().ConnectedConflictDtls = details;
            }
            if (exists(aBase, j)) {
                aBase[j].ConnectedLine = true;
                aBase[j].ConnectedConflict = true;
                aBase[j].Extras().edit().ConnectedConflictDtls = details;
            }
            for (int row : { i, j }) {
                if (!exists(aResult, row))
                    continue;
                TMrgCommon &res = aResult[row];
                if (row == i)
                    ClearSectionSubRecord(aSection, res, true);
                res.ConnectedLine = true;
                res.ConnectedConflict = true;
                res.Extras().edit().ConnectedConflictDtls = details;
                res.TakeLine = tlNone;
                res.ChangeSide = csNone;
                res.BlankLine = true;
            }
            MarkUnitBodyLines(aLeft, i, csLeft, false, mark);
            MarkUnitBodyLines(aBase, i, csBoth, false, mark);
            MarkUnitBodyLines(aResult, i, csBoth, true, mark);
            MarkUnitBodyLines(aRight, j, csRight, false, mark);
            MarkUnitBodyLines(aBase, j, csBoth, false, mark);
            MarkUnitBodyLines(aResult, j, csBoth, true, mark);
        }
    }
}

namespace {

void alignSection(const SectionRow &aTableRow, MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase,
                  bool aPositional)
{
    switch (aTableRow.Alignment) {
    case SectionAlignment::Keyed:
        aBase = NonBlankLines(aBase);
        AlignThreeSides(aLeft, aRight, aBase, aPositional, sNA);
        break;
    case SectionAlignment::Padded:
        PadToSameLength(aLeft, aRight, aBase);
        break;
    case SectionAlignment::SQLArguments:
        AlignSQLArguments(aLeft, aBase, aRight);
        PadToSameLength(aLeft, aRight, aBase);
        break;
    case SectionAlignment::ByComparison:
    case SectionAlignment::NotAligned:
        break;
    }
}

void fillPanes(const SectionRow &aTableRow, MergeScreens &aScreens, int aRow,
               TSection aParentSection, int aArgIdx)
{
    const TSection s = aTableRow.Section;
    if (aTableRow.SavesTaskRowBeforePanes)
        SaveTaskRowToStore(0);
    switch (aTableRow.Panes) {
    case SectionPanes::Full:
        aScreens.fillMrgSectionTVs(aRow, 0, s);
        aScreens.fillMrgResultTV(s, false);
        aScreens.setResultBtnsTreeHeight(aRow, s);
        aScreens.fillMrgTakeBtnsTVs(aRow, 0, s, sNA, 0);
        break;
    case SectionPanes::Details:
    case SectionPanes::FlatDetails:
        aScreens.fillMrgSectionTVs(aRow, 0, s);
        aScreens.fillMrgResultTV(s, aTableRow.Panes == SectionPanes::FlatDetails);
        aScreens.fillMrgTakeBtnsTVs(aRow, 0, s, sNA, 0);
        break;
    case SectionPanes::SidesOnly:
        aScreens.fillMrgSectionTVs(aRow, 0, s);
        aScreens.fillMrgTakeBtnsTVs(aRow, 0, s, sNA, 0);
        break;
    case SectionPanes::None:
        break;
    case SectionPanes::Arguments:
        SaveArgumentLineToStore(aRow, aArgIdx, aParentSection);
        // Without a parent section there is no Result tree to prepare.
        if (aParentSection != sNA)
            aScreens.fillMrgResultTV(s, false);
        aScreens.setResultBtnsTreeHeight(aRow, s);
        aScreens.fillMrgTakeBtnsTVs(aRow, 0, s, aParentSection, aArgIdx);
        break;
    }
}

} // namespace

void MergeSection(const SectionMergeContext &aContext, int aRow, TSection aSection,
                  bool aPositional, TSection aParentSection, int aArgIdx)
{
    const SectionRow &section = SectionRowOf(aSection);
    SectionArrays arrays = aContext.TakesKeptRepositoryLines && aRow == 0 && aParentSection == sNA
        ? TakeKeptRepositorySectionArrays(aSection)
        : FetchMrgSectionArrays(aSection, aParentSection, aArgIdx, 0, aRow);
    MrgLines &left = arrays.Left;
    MrgLines &right = arrays.Right;
    MrgLines &base = arrays.Base;
    MrgLines &result = arrays.Result;
    MrgPointers &pointers = arrays.Pointers;
    MergeScreens *screens = aContext.SuppressPaneFilling ? nullptr : aContext.Screens;
    const auto store
        = [&] { StoreSectionWorkingArrays(aSection, left, right, pointers, result, base); };
    if (left.empty() && right.empty()) {
        store();
        return;
    }
    if (section.Alignment == SectionAlignment::NotAligned) {
        // A per-kind merge built the arrays: they are only shown.
        if (screens)
            fillPanes(section, *screens, aRow, aParentSection, aArgIdx);
        store();
        return;
    }

    // In a repository section the rules below ask twice whether a branch's item on a row is
    // written as the ancestor's (the unseen-change rule, then the connected conflicts); no input
    // document changes meanwhile. The logic's two rules ask about different elements (a unit's
    // header, the whole unit), where a memo would only cost. A memo already kept by a larger
    // step is taken on.
    std::optional<ScopedSameContentMemo> sameContent;
    if (section.Has(ConnectedConflicts) && aSection != sLogic && !compare::SameContentRemembered())
        sameContent.emplace();

    // Of a task one branch added or deleted, the lines keep their marks and no Result is built.
    const bool decide
        = !(section.WholeWhenTaskAddedOrDeleted && IsTaskAddedOrDeleted(aContext, aRow));
    alignSection(section, left, right, base, aPositional);
    ShareEqualRowParts(left, right, base);
    if (section.MarksMissingParents)
        SetParentBlankFlags(aSection, aRow, left, right, base);
    if (section.ClearsConnectedStates)
        ClearConnectedStates(left, right, base);
    if (decide) {
        if (section.Marks == BranchMarks::SideCompare)
            MarkConflictsBySideCompare(left, right, base, aSection);
        else if (section.Marks == BranchMarks::SideLines)
            MarkConflicts(left, right, base, aSection, aContext.CompItemsDiffer);
    }
    if (section.Has(MovedLines))
        MarkMovedLines(left, right, base);
    else if (section.Has(ExpressionMoves))
        ResolveExpressionMoveConflicts(left, right, base);
    if (section.Marks != BranchMarks::None)
        store();
    if (section.Has(DataSourceHeadings))
        AlignDataSourceHeaderLines(left, right, base);
    if (decide) {
        result = section.Marks == BranchMarks::SideCompare
            ? BuildResultLinesBySideCompare(left, right, base, aSection, aContext.FirstTaskNode)
            : BuildResultLines(left, right, base, aSection, aContext.FirstTaskNode);
    }
    if (section.Has(ProgramsPlacedByBoth))
        DecideProgramsPlacedByBothBranches(result, left, right, base);
    if (section.Has(DuplicateRepositoryItems))
        ResolveDuplicateResultItems(result, left, right, base, aSection);
    if (section.Has(SQLArgumentLevels)) {
        for (MrgLines *lines : { &left, &right, &base, &result })
            NormalizeSQLArgumentLines(*lines, 2);
    }
    if (section.Has(OneSidedUnitHeaders))
        TakeOneSidedUnitHeaders(left, right, base, result);
    if (section.ClearsConnectedStates)
        ClearConnectedStates(left, right, base);
    if (section.Has(ConnectedConflicts))
        MarkConnectedConflicts(aSection, left, right, base, result);
    BuildResultPointers(result, pointers);
    store();
    if (section.SavesTaskRow)
        SaveTaskRowToStore(0);
    if (screens)
        fillPanes(section, *screens, aRow, aParentSection, aArgIdx);
    store();
}

} // namespace merge
