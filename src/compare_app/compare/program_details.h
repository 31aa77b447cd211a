#pragma once
// The details of one program or task of each project, as the programs page shows them under its
// trees: per side the task list, the data view, the logic, the task properties, the expressions,
// I/O devices, data sources, events, sort, range variables, range and SQL-where settings, direct
// SQL command, forms and the comment. A side is filled from its loaded project, handed in;
// once both sides hold one, every section is compared, marked and aligned with
// blank rows, so that row N of a section names the same item on both sides. Nothing here
// touches a widget.
//
// Also the line pair that the comparison-lines panel shows for a selected row of a section, and
// the two argument lists of the operation on a selected logic row.

#include "compare_app/compare/comparison_lines.h"
#include "compare_app/compare/project_sides.h"
#include "foundation/compare_options.h"
#include "records/compare_records.h"
#include "records/merge_vocabulary.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

namespace compare_app::compare {

// The sections of the detail panes are the merge's section values, whose numbers are also the
// section codes of the change counts (sAll stands for every section of a side).
using records::sAll;
using records::sComments;
using records::sDataView;
using records::sDBTables;
using records::sEvents;
using records::sExpressions;
using records::sForms;
using records::sIODevices;
using records::sLogic;
using records::sRange;
using records::sRangeMainLabel;
using records::sRangeVars;
using records::sSort;
using records::sSQL;
using records::sTaskProps;
using records::sTasks;
using records::TSection;
inline constexpr int kSectionCodeCount = 22;

// The section lists of one side.
struct ProgramDetailSide
{
    bool Shown = false;
    int Program = 0;
    int Task = 0; // 0: the program's own level
    std::vector<records::TCompareTask> Tasks;
    std::vector<records::TCodeView_Logic> DataView;
    std::vector<records::TCodeView_Logic> Logic;
    std::vector<records::TCompareProperty> TaskProperties;
    std::vector<records::TPrgTaskExpressions_Array> Expressions;
    std::vector<records::TcodeView_PrgTaskIOFile_Array> IODevices;
    std::vector<records::TCodeView_PrgTaskDBTable_Array> DBTables;
    std::vector<records::TcodeView_PrgTaskEvent_Array> Events;
    std::vector<records::TcodeView_PrgTaskSort_Array> Sorts;
    std::vector<records::TCodeView_PrgTaskRangeVariable_Array> RangeVariables;
    std::vector<records::TCodeView_PrgTaskRange_Array> Ranges;
    std::vector<records::TSQLCommand_array> SQLCommands;
    std::vector<records::TForm_Array> Forms;
    QString Comment;
    QChar SortType;
    // The source version of the program shown: its data-sources section names the variable
    // column by it.
    QString SourceVersion;
    // Whether the task has range, locate or SQL-where settings, and whether it is an SQL task.
    bool HasRanges = false;
    bool SQLTask = false;
};

// What the programs page shows of one program or task pair: both sides' section lists and the
// sections the comparison found to differ. The main window keeps one and hands it to its code view.
struct ProgramDetailState
{
    ProgramDetailSide Left;
    ProgramDetailSide Right;
    // Set by CompareProgramDetails: the sections that differ (by section code).
    std::array<bool, kSectionCodeCount> Differs {};
    // Compare the task lists of a program pair too (both sides show a program's own level).
    bool CompareTaskListInDetails = true;

    ProgramDetailSide &side(ProjectSide aSide) { return pick(aSide, Left, Right); }
    const ProgramDetailSide &side(ProjectSide aSide) const { return pick(aSide, Left, Right); }
    // Shows aShown on side aSide; an earlier comparison's marks no longer hold.
    void show(ProjectSide aSide, ProgramDetailSide aShown)
    {
        side(aSide) = std::move(aShown);
        Differs = {};
    }
    // Empties both sides; the setting stays.
    void clearSides()
    {
        Left = ProgramDetailSide {};
        Right = ProgramDetailSide {};
        Differs = {};
    }
    void reset() { *this = ProgramDetailState {}; }
};

// Side aSide filled with program aProgram and task aTask (0 the program itself) of that side's
// project; a program the side does not have leaves its lists empty. The
// task list is filled for a program (task 0) only.
ProgramDetailSide ShowProgramDetails(const ProjectSideRef &aSide, int aProgram, int aTask,
                                     const foundation::CompareOptions &aOptions);

// Compares every section of the two sides (both must be shown), in place: marks, blank rows
// and colours. Returns the total of changes: the larger of the two sides' counts.
int CompareProgramDetails(ProgramDetailState &aDetails, const foundation::CompareOptions &aOptions,
                          const ::compare::ComparedSides &aSides);

// True when the two comments differ: not both blank after trimming, and not equal as they stand.
bool CompareTaskComments(const QString &aLeft, const QString &aRight);

// The changed rows of side aSide in one section (marked rows and blank rows; task properties
// count marked rows only); 1 for the comments when the two comments differ; a changed sort
// type adds one to the sort count. sAll sums every section, sRangeMainLabel and any other
// code give 0.
int CountProgramDetailChanges(const ProgramDetailState &aDetails, ProjectSide aSide, int aSection);

// "Changes only": every section whose left list has neither a marked nor a blank row is
// emptied on both sides. Task lists and comments stay.
void ClearUnchangedProgramSections(ProgramDetailState &aDetails);

// ---- The comparison-lines panel -------------------------------------------------------------

// What one side's row of a section names for the line comparison.
struct ComparisonLineSide
{
    bool present = false;
    records::TOperationType opType = records::otNone;
    QString section; // empty for the data view and the logic
    int itemIndex = -1;
    int breakLevelIndex = -1;
    QString text; // the row as the section's tree shows it, its cells joined
    QStringList cells; // the row's cells that show something, in order
};

struct ComparisonLinePair
{
    ComparisonLineSide left;
    ComparisonLineSide right;
    bool equal = true;
    // What the two line-detail panes show: each line's items (captions and values, the
    // properties of its operation) as the line comparison writes them, an item that differs
    // from the one facing it in red.
    DetailLinePanes panes;
};

// Row aIndex of the section named by aType ("D", "L", "IODEVICE", "SORT", "EXPRESSION",
// "EVENT", "RANGEVARS", "RANGE", "PROPERTIES", "SQL") on both sides, and whether the two lines
// are equal. A filler row, or a row beyond a side's list, makes that side absent (no section
// name, break-level index -1, operation type none). The panes are written only while the
// line-detail panes are ready.
// aPanesReady: a page of the window is up, so its line-detail panes may be written.
ComparisonLinePair GetIndexesForComparisonLines(const ProgramDetailState &aDetails,
                                                const QString &aType, int aIndex,
                                                const foundation::CompareOptions &aOptions,
                                                bool aPanesReady,
                                                const ::compare::ComparedSides &aSides);

// ---- The arguments window --------------------------------------------------------------------

// The argument kinds of the arguments window.
enum class ArgumentsKind {
    None,
    CallOp,
    CallRemote,
    RaiseEvent,
    UserEvent,
    InvokeCOM,
    InvokeOSCmd,
    InvokeWS,
    InvokeWSL,
    InvokeUDP,
    InvokeDotNet,
};

struct OperationArgumentLists
{
    ArgumentsKind kind = ArgumentsKind::None;
    std::vector<records::TCodeView_Argument> left;
    std::vector<records::TCodeView_Argument> right;
};

// The argument kind of a number of GetDetailsForArgumentsComparison (1, 2, 3, 5 to 10).
ArgumentsKind ArgumentsKindOf(int aKindNumber);

// The argument lists of the operations on logic row aIndex of both sides, each read in its
// side; a side with a filler row or no operation there has none.
OperationArgumentLists FillOperationArgumentLists(const ProgramDetailState &aDetails, int aIndex,
                                                  const ::compare::ComparedSides &aSides);
// The parameters of the events on event row aIndex of both sides (kind UserEvent); none when the
// left row has no parameters.
OperationArgumentLists FillEventParameterLists(const ProgramDetailState &aDetails, int aIndex,
                                               const ::compare::ComparedSides &aSides);

// Marks and aligns two argument lists (keyed by argument number; a pair differs by name,
// variable, expression, description or skip flag). True when any row is marked.
bool AlignArgumentLists(std::vector<records::TCodeView_Argument> &aLeft,
                        std::vector<records::TCodeView_Argument> &aRight,
                        const foundation::CompareOptions &aOptions);

// Whether the lists of a logic row differ (the check the "A" button's colour shows).
bool ArgumentListsDiffer(const OperationArgumentLists &aLists,
                         const foundation::CompareOptions &aOptions);

} // namespace compare_app::compare
