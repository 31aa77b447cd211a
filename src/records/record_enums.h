#pragma once

#include "records/merge_vocabulary.h"
#include "records/source_kinds.h"
// Enumerations and small value types shared by the row records of a loaded project, the
// comparison rows and the merge.

#include <QtGlobal>

namespace records {

// Which repository a load, view, search or merge works on.
enum TRepository : quint8 {
    rpNone = 0,
    rpModels = 1,
    rpDataSources = 2,
    rpPrograms = 3,
    rpHelps = 4,
    rpRights = 5,
    rpMenus = 6,
    rpCRR = 7,
    rpProgs = 8,
    rpFolders = 9,
    rpProjProps = 10,
    rpOtherXML = 11,
    rpAliases = 12,
    rpRelationships = 13,
};

// Kind of an item that a component exports.
enum TCompItem : quint8 {
    ciNA,
    ciProperty,
    ciModel,
    ciDataSource,
    ciProgram,
    ciHelp,
    ciRight,
    ciEvent,
    ciEnvSetting,
    ciFunction,
};

// Kind of a logic operation; otNone marks a logic-unit header line.
enum TOperationType : quint8 {
    otNone,
    otSelect,
    otRemark,
    otUpdate,
    otVerify,
    otCallTask,
    otInvoke,
    otExit,
    otEvaluate,
    otBlock,
    otEndBlock,
    otLink,
    otEndLink,
    otOutputForm,
    otInputForm,
    otRaiseEvent,
    otBrowse,
    otDeclare,
    otReference,
};

// Units in which a form's dimensions are given.
enum TFormUnit : quint8 {
    fuUndefined = 0,
    fuDialogUnits = 1,
    fuCentimeters = 2,
    fuInches = 3,
    fuPixels = 4,
};

// Whether one side of a relationship field pair is given by a column or by a variable.
enum TDataSourceRelationshipFieldCriteria : quint8 {
    fcNA = 0,
    fcColumn = 1,
    fcVariable = 2,
};

// Group of a project-property line.
enum TProjectPropertyHeader : quint8 {
    ppNA = 0,
    ppProjectData = 1,
    ppWebClientData = 2,
};

// Kind of the variable of a Select line.
enum TVariableType : quint8 {
    vtNone,
    vtVirtual,
    vtParameter,
    vtColumn,
};

// Kind of an Invoke line.
enum TOpInvokeType : quint8 {
    itNone,
    itCOM,
    itOSCmd,
    itUPD,
    itWebS,
    itWebSLite,
    itDotNet,
};

// Kind of a direct-SQL display line.
enum TDirectSQLItem : quint8 {
    sqNone,
    sqSQL,
    sqInputArg,
    sqOutputArg,
    sqRetCode,
    sqInputArgHeader,
    sqOutputArgHeader,
    sqRetCodeHeader,
};

// Kind of an argument list.
enum TArgumentType : quint8 {
    atNA,
    atCallOp,
    atCallRemote,
    atRaiseEventOp,
    atUserEvent,
    atInvokeCOM,
    atInvokeOSCmd,
    atInvokeWS,
    atInvokeWSL,
    atInvokeUDP,
    atInvokeDotNet,
    atSubForm,
    atMenuArg,
};

// State of a line's arguments as the screens show it.
enum TArgStatus : quint8 {
    asNone,
    asChangesOnly,
    asConflicts,
    asResolvedConflicts,
};

// A 32-bit colour with red in the low byte, as the settings store colours.
using RgbColor = quint32;

// A node of a pane tree, set by the screens and carried along unchanged by the engine. The
// engine never dereferences it.
using TreeNodeRef = void *;

} // namespace records
