/*
 * Converts between take choices, pane sides, change sides and project slots, and tests or marks
 * merge lines in place. The conversions give a neutral value for a number they don't know, so
 * callers need no range check of their own. The predicates only read their arrays, while the
 * marking routines write the mode, side and take fields of the one line passed in. The routines
 * over whole arrays go row by row, since one row number stands for the same item on every side.
 * Nothing is kept between calls: all state is in the arguments.
 */
#include "merge/merge_lines.h"

#include "foundation/data_unit.h"

#include <algorithm>
#include <array>
#include <utility>

namespace merge {

using namespace records;

int MrgSideToProjectIdx(TMrgTakeLine aSide)
{
    switch (aSide) {
    case tlLeft:
        return LeftProjectSlot;
    case tlRight:
        return RightProjectSlot;
    case tlBase:
    case tlNone:
        return BaseProjectSlot;
    }
    return 0;
}

TMrgSide ProjectIdxToMrgSide(int aProjectIdx)
{
    switch (aProjectIdx) {
    case LeftProjectSlot:
        return msLeft;
    case RightProjectSlot:
        return msRight;
    case BaseProjectSlot:
        return msBase;
    default:
        return msNone;
    }
}

// Unlike MrgSideToProjectIdx, tlNone has no fallback to the ancestor here. Going through the slot
// turns tlNone into 302 and then msBase, while this gives msNone, so the two routes can't be
// exchanged.
TMrgSide TakeLineToMrgSide(TMrgTakeLine aTakeLine)
{
    switch (aTakeLine) {
    case tlLeft:
        return msLeft;
    case tlRight:
        return msRight;
    case tlBase:
        return msBase;
    default:
        return msNone;
    }
}

TChangeSide TakeLineToChangeSide(TMrgTakeLine aTakeLine)
{
    // The cast is valid only while both enumerations number their sides 1 to 3 alike; the range
    // test turns a 0 or a 4 into csNone.
    const int value = aTakeLine;
    return value >= 1 && value <= 3 ? static_cast<TChangeSide>(value) : csNone;
}

TMrgTakeLine ChangeSideToTakeLine(TChangeSide aChangeSide)
{
    const int value = aChangeSide;
    return value >= 1 && value <= 3 ? static_cast<TMrgTakeLine>(value) : tlNone;
}

TChangeSide SwapSideValue(TChangeSide aValue)
{
    if (aValue == csLeft)
        return csRight;
    if (aValue == csRight)
        return csLeft;
    return aValue;
}

bool IsMrgBlankLine(const MrgLines &aLines, int aIndex)
{
    // A row past the end answers false, so false alone does not prove that the row exists.
    return foundation::IsIndexInArray(aLines, aIndex) && aLines[aIndex].BlankLine;
}

TMrgCommon GetMrgLineCopy(const MrgLines &aLines, int aIndex)
{
    if (foundation::IsIndexInArray(aLines, aIndex))
        return aLines[aIndex];
    return TMrgCommon {};
}

bool HasChangedLines(const MrgLines &aLines)
{
    // Goes by ChangeSide alone, while HasMarkedLines goes by vMode, so the two can disagree on a
    // line whose mode and side were set separately.
    return std::any_of(aLines.begin(), aLines.end(), [](const TMrgCommon &line) {
        return line.ChangeSide == csLeft || line.ChangeSide == csRight || line.ChangeSide == csBoth;
    });
}

bool HasMarkedLines(const MrgLines &aLines)
{
    return std::any_of(aLines.begin(), aLines.end(),
                       [](const TMrgCommon &line) { return !line.vMode.isEmpty(); });
}

bool HasLineWithFlowISN(int aKey, const MrgLines &aLines)
{
    return std::any_of(aLines.begin(), aLines.end(),
                       [aKey](const TMrgCommon &line) { return line.FlowISN == aKey; });
}

void MarkMrgLineChanged(TMrgCommon &aLine, TChangeSide aSide)
{
    // Both modes are set together so that the pane can't show an older one. TakeLine stays as it
    // was: marking a line decides nothing.
    aLine.vMode = QStringLiteral("C");
    aLine.vMode_toShow = QStringLiteral("C");
    aLine.ChangeSide = aSide;
}

void MarkMrgLineConflict(TMrgCommon &aLine)
{
    aLine.vMode = QStringLiteral("CC");
    aLine.vMode_toShow = QStringLiteral("CC");
    aLine.ChangeSide = csBoth;
}

void ForceMrgLineSide(TMrgCommon &aLine, TChangeSide aSide)
{
    // The mode stays that of a conflict although one side is named, so the line still shows as
    // one. With csRight it ends as "CC", ChangeSide csRight, TakeLine tlRight and resolved.
    aLine.vMode = QStringLiteral("CC");
    aLine.vMode_toShow = QStringLiteral("CC");
    aLine.ChangeSide = aSide;
    aLine.TakeLine = ChangeSideToTakeLine(aSide);
    aLine.ResolvedConflict = true;
}

void SetTakeFullLine(TMrgCommon &aLine)
{
    aLine.TakeFullLine = true;
}

void FlipMrgLineSide(TMrgCommon &aLine)
{
    aLine.TakeLine = foundation::OppositeTakeLine(aLine.TakeLine);
    aLine.ChangeSide = foundation::OppositeChangeSide(aLine.ChangeSide);
}

void ClearConnectedState(TMrgCommon &aLine)
{
    aLine.ConnectedLine = false;
    aLine.ConnectedConflict = false;
    aLine.ResolvedConflict = false;
    // The details keep whether the conflict was resolved.
    TConnectedConflict cleared;
    // setExtra puts a whole new record in place of the old one, so the flag has to be copied over
    // first.
    cleared.ResolvedConflict = aLine.Extras()->ConnectedConflictDtls.ResolvedConflict;
    aLine.setExtra(&records::TMrgLineExtras::ConnectedConflictDtls, cleared);
}

namespace {

// The part that ClearSectionSubRecord empties for each section that has one.
constexpr std::array<std::pair<TSection, LinePartKind>, 18> kSectionParts { {
    { sLogic, LinePartKind::Logic },
    { sModels, LinePartKind::Model },
    { sDataSources, LinePartKind::DS },
    { sDataSourcesProperties, LinePartKind::DSProperty },
    { sDataSourcesColumns, LinePartKind::DSColumn },
    { sDataSourcesIndexes, LinePartKind::DSIndex },
    { sDataSourcesForeignKeys, LinePartKind::DSForeignKey },
    { sHelps, LinePartKind::Help },
    { sRights, LinePartKind::Right },
    { sMenus, LinePartKind::Menu },
    { sMenuProperties, LinePartKind::MenuProperty },
    { sCRR, LinePartKind::CRR },
    { sCompItems, LinePartKind::CompItem },
    { sProgs, LinePartKind::Prog },
    { sFolders, LinePartKind::Folder },
    { sProjProps, LinePartKind::ProjProps },
    { sAliases, LinePartKind::Alias },
    { sRelationships, LinePartKind::Relationship },
} };

} // namespace

void ClearSectionSubRecord(TSection aSection, TMrgCommon &aLine, bool aBlank)
{
    // A section without an entry, such as sArguments, runs through the whole table and gets only
    // its BlankLine set.
    for (const auto &[section, kind] : kSectionParts) {
        if (section == aSection) {
            aLine.clearPart(kind);
            break;
        }
    }
    aLine.BlankLine = aBlank;
}

void ShareEqualRowParts(MrgLines &aLeft, MrgLines &aRight, const MrgLines &aBase)
{
    // The arrays may differ in length. With 3, 2 and 3 lines, row 2 has no right line, and only
    // the left one is compared with the ancestor's.
    const std::size_t rows = std::max({ aLeft.size(), aRight.size(), aBase.size() });
    for (std::size_t i = 0; i < rows; ++i) {
        const bool base = i < aBase.size() && !aBase[i].BlankLine;
        const bool left = i < aLeft.size() && !aLeft[i].BlankLine;
        const bool right = i < aRight.size() && !aRight[i].BlankLine;
        if (base && left)
            aLeft[i].shareEqualParts(aBase[i]);
        if (base && right)
            aRight[i].shareEqualParts(aBase[i]);
        else if (left && right)
            aRight[i].shareEqualParts(aLeft[i]);
    }
}

void SyncVModeToShow(MrgLines &aLines)
{
    for (TMrgCommon &line : aLines)
        line.vMode_toShow = line.vMode;
}

MrgPointers TakePointersFromChangeSides(const MrgLines &aLines, bool aIndexToData)
{
    MrgPointers pointers;
    pointers.rows().reserve(aLines.size());
    for (const TMrgCommon &line : aLines) {
        TMrgPointer pointer;
        // Reads the change side and not the line's own TakeLine, so a take that differs from the
        // change side does not reach the pointer.
        if (line.ChangeSide == csLeft)
            pointer.TakeLine = tlLeft;
        else if (line.ChangeSide == csRight)
            pointer.TakeLine = tlRight;
        pointer.IndexToArray = aIndexToData ? line.IndexToData : 0;
        pointers.rows().push_back(pointer);
    }
    return pointers;
}

} // namespace merge
