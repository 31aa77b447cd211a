// The merge's enumerations of sections, change sides and take sides. Every value is stored as
// one byte and its ordinal matters: sides 1 to 3 of the change-side and take enumerations
// coincide.
#pragma once

#include <cstdint>

namespace records {

enum TSection : std::uint8_t {
    sNA,
    sAll,
    sAny,
    sArguments,
    sComments,
    sDataView,
    sDBTables,
    sEvents,
    sExpressions,
    sForms,
    sFormItems,
    sFormProperties,
    sFormTags,
    sIODevices,
    sLogic,
    sRange,
    sRangeMainLabel,
    sRangeVars,
    sSort,
    sSQL,
    sTasks,
    sTaskProps,
    sTaskStructure,
    sModels,
    sDataSources,
    sDataSourcesProperties,
    sDataSourcesColumns,
    sDataSourcesIndexes,
    sDataSourcesForeignKeys,
    sHelps,
    sRights,
    sMenus,
    sMenuProperties,
    sCRR,
    sCompItems,
    sProgs,
    sFolders,
    sProjProps,
    sAliases,
    sRelationships,
    sRelationshipFields
};

// Which side changed a line; a line changed on both sides is a conflict.
enum TChangeSide : std::uint8_t { csNone, csLeft, csRight, csBoth };

// The side whose line the result takes.
enum TMrgTakeLine : std::uint8_t { tlNone, tlLeft, tlRight, tlBase };

// The four line arrays of a section are addressed by side 1 to 4; msAll stands for every side.
enum TMrgSide : std::uint8_t { msNone, msLeft, msRight, msBase, msResult, msAll };

// The number of TSection values; section lists hold one entry more, indexed by TSection.
constexpr int GetSectionCount()
{
    return 41;
}
constexpr int SectionListLength = GetSectionCount() + 1;

// The merge's behaviour flags, fixed at start.
struct TMergeConfig
{
    // A table control and its columns are merged as one control.
    bool TableIsSingleControl = true;
    bool TabIsSingleControl = false;
    // A frameset form changed on both sides is a conflict of the whole form.
    bool FrameFormsMergeSingleSide = true;
    // A task newly made a parent task in a branch stops the merge as too complex.
    bool NewParentTaskIsTooComplexToMerge = true;
    bool ShowChangedNames = true;
    bool DisableMergingArguments = true;
    bool DetectFormsAPG = true;
};

} // namespace records
