// Kinds of source files and of property data shared by the readers, the comparison and the
// merged-source writer.
#pragma once

#include <cstdint>

namespace records {

// The kind of a Magic xpa source file, as the sniffer of a file's content tells it.
enum TObjectType : std::uint8_t {
    obNone,
    obModel,
    obDataSource,
    obProgram,
    obHelp,
    obRight,
    obMenu,
    obComponent,
    obSupportingFile,
    obProgs,
    obProjProps,
    obDataSourcesIndex,
    obProgramHeaders,
    // A project file (.edp): only the compare program, which loads whole projects, tells it.
    obProjectEDPFile
};

// Kinds of property data of range and direct-SQL lines.
enum TDataType : std::uint8_t {
    dtUndefined,
    dtSQLInputArgHeader,
    dtSQLInputArg,
    dtRangeFieldHeader,
    dtRangeField,
    dtRangeMagicSQLExpr,
    dtRangeDBSQLWhere,
    dtRangeRangeExpr,
    dtRangeRangeOrder,
    dtRangeLocateExpr,
    dtRangeLocateOrder,
    dtRangePositionExpr,
    dtRangePositionUsage
};

} // namespace records
