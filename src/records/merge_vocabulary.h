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

} // namespace records
