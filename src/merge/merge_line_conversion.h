#pragma once
// Turns the display rows of one comparison against the ancestor into merge lines, row for row.
// A converter compares nothing and changes nothing: the comparison already aligned its two sides
// (blank fillers opposite added or deleted rows) and marked them, and the lines carry that over.
//
// Every converter copies the same frame (level, display text, program and task ids, filler
// flag, tree node, colour, FlowISN, marks, data index and XML node, where the row has them) and
// fills the sub-record of its section from the row's fields of the same names; the exceptions
// are written beside each converter in the source. A new line starts all zero.

#include "records/compare_records.h"
#include "records/compare_repository_records.h"
#include "records/merge_records.h"

#include <QString>

#include <functional>
#include <vector>

namespace foundation {
struct MergeOptions;
}

namespace merge {

using records::MrgLines;
using records::TMrgSide;

// Task sections.
// One header line for the program being merged in front (read from the side's slot), then one
// line per task; each line carries the task's id and ISN in the side's own Task fields.
MrgLines ConvertTasksToMrgLines(const std::vector<records::TCompareTask> &aRecords, TMrgSide aSide);
MrgLines ConvertTaskPropertiesToMrgLines(const std::vector<records::TCompareProperty> &aRecords);
MrgLines ConvertDataViewToMrgLines(const std::vector<records::TCodeView_Logic> &aRecords);
MrgLines ConvertLogicToMrgLines(const std::vector<records::TCodeView_Logic> &aRecords);
MrgLines
ConvertExpressionsToMrgLines(const std::vector<records::TPrgTaskExpressions_Array> &aRecords);
MrgLines
ConvertEventsToMrgLines(const std::vector<records::TcodeView_PrgTaskEvent_Array> &aRecords);
MrgLines
ConvertIODevicesToMrgLines(const std::vector<records::TcodeView_PrgTaskIOFile_Array> &aRecords);
MrgLines
ConvertDBTablesToMrgLines(const std::vector<records::TCodeView_PrgTaskDBTable_Array> &aRecords);
MrgLines ConvertSortsToMrgLines(const std::vector<records::TcodeView_PrgTaskSort_Array> &aRecords);
MrgLines ConvertSQLCommandsToMrgLines(const std::vector<records::TSQLCommand_array> &aRecords);
// Exactly one line per range row.
MrgLines
ConvertRangesToMrgLines(const std::vector<records::TCodeView_PrgTaskRange_Array> &aRecords);
MrgLines ConvertFormsToMrgLines(const std::vector<records::TForm_Array> &aRecords);
MrgLines ConvertFormPropertiesToMrgLines(const std::vector<records::TFormProperty> &aRecords);
MrgLines ConvertFormTagsToMrgLines(const std::vector<records::TCompareTag> &aRecords);
// aSlot gives the variable names and expression texts of the descriptions (the callers copy
// the side into slot 0 first).
MrgLines ConvertArgumentsToMrgLines(const std::vector<records::TCodeView_Argument> &aRecords,
                                    records::TArgumentType aArgumentType, int aSlot);

// Repository sections and their details.
MrgLines ConvertModelsToMrgLines(const std::vector<records::TCompareModel> &aRecords);
MrgLines ConvertDataSourcesToMrgLines(const std::vector<records::TDataSource> &aRecords);
// Every line gets aDataSourceID as its data-source id.
MrgLines
ConvertDataSourcePropertiesToMrgLines(const std::vector<records::TCompareProperty> &aRecords,
                                      int aDataSourceID);
MrgLines ConvertColumnsToMrgLines(const std::vector<records::TColumn> &aRecords);
MrgLines ConvertIndexesToMrgLines(const std::vector<records::TIndex> &aRecords);
MrgLines ConvertForeignKeysToMrgLines(const std::vector<records::TForeignKey> &aRecords);
MrgLines ConvertHelpsToMrgLines(const std::vector<records::TCompareHelp> &aRecords);
MrgLines ConvertRightsToMrgLines(const std::vector<records::TCompareRight> &aRecords);
MrgLines ConvertMenusToMrgLines(const std::vector<records::TCompareMenu> &aRecords);
MrgLines ConvertCRRToMrgLines(const std::vector<records::TCompareCRR> &aRecords);
MrgLines ConvertProgsToMrgLines(const std::vector<records::TCompareProg> &aRecords);
MrgLines ConvertFoldersToMrgLines(const std::vector<records::TCompareFolder> &aRecords);
MrgLines
ConvertProjectPropertiesToMrgLines(const std::vector<records::TCompareProjectProperty> &aRecords);
MrgLines ConvertAliasesToMrgLines(const std::vector<records::TCompareAliases> &aRecords);
// A non-blank line takes a copy of the relationship its row points at in the header's slot.
MrgLines ConvertRelationshipsToMrgLines(const records::TCompareHeader &aHeader);

// The program being merged (entry CurrentProgramIndex of the Programs of the side's slot):
// its name, its task type as a one-character text and its ISN; empty or 0 for a side other
// than Left, Right or Base, or when the slot has no such program.
QString GetSideProgramName(TMrgSide aSide);
QString GetSideProgramTaskType(TMrgSide aSide);
int GetSideProgramISN(TMrgSide aSide);

// The first program task element of each side's program document; an empty node when that
// side's document is not loaded. Supplied by the caller, since the document readers live above
// the merge engine.
using SideFirstTaskNodeFn = std::function<pugi::xml_node(TMrgSide)>;

// Gives an empty task list its one line: the program's main level, named from the source
// branch. A list that has lines stays as it is.
void BuildOneLineTaskList(const SideFirstTaskNodeFn &aFirstTaskNode);

// Compares the folders of the repository (and, for data sources, the relationships) of the
// ancestor against each branch and fills the Left, Right and Base working arrays of sFolders
// (and of sRelationships).
void BuildFolderAndRelationshipMrgLines(records::TRepository aRepository,
                                        const foundation::MergeOptions &aOptions);

// The number of the program with that ISN in the source side's single-program list; 0 when
// none matches.
int FindProgramIDByISN(int aISN);

// The web-service argument's parts that its name carries: direction ("In", "InOut", "Out"),
// header flag, remote name and namespace.
struct WebServiceArgumentName
{
    QString Mode;
    bool Header = false;
    QString RemoteName;
    QString NameSpace;
};
WebServiceArgumentName ParseWebServiceArgumentName(const QString &aName);

} // namespace merge
