#pragma once
// What the program screens need of a compared program besides its rows, without a window:
// which operation's arguments the arguments window shows for an aligned pair of logic rows, the
// first changed row of two aligned lists, the range lines of the compared tasks, the names of
// the programs that a program file given on the command line calls, and the two line-detail
// panes as text with the colour of each piece.

#include "compare_app/compare/project_sides.h"
#include "records/compare_records.h"

#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace compare_app::compare {

using records::RgbColor;

// ---- The arguments window ----------------------------------------------------------------

// The argument kinds the arguments window knows: 1 Call Task, 2 a remote Call Task (Mode "R"),
// 3 Raise Event, 5 to 10 the Invoke kinds by their type letter ("C", "O", "W", "L", "U", ".").
constexpr int kArgumentsCallTask = 1;
constexpr int kArgumentsRemoteCall = 2;
constexpr int kArgumentsRaiseEvent = 3;

// One side's operation whose arguments are shown.
struct ArgumentsOperation
{
    bool present = false; // the side has a row there and it is no filler
    int program = 0;
    int task = 0;
    int operationIndex = 0;
    int callOperation = 0; // Operation_ID of a Call Task, 0 for another kind
    int invokeOperation = 0;
    int raiseOperation = 0;
};

struct ArgumentsComparison
{
    int kind = 0; // the right row's kind when both rows have one
    ArgumentsOperation left;
    ArgumentsOperation right;
};

// The operations of logic row aIndex of both aligned lists (the left one read in the left side,
// the right one in the right side) whose argument lists the arguments window compares, and its
// kind.
ArgumentsComparison
GetDetailsForArgumentsComparison(const std::vector<records::TCodeView_Logic> &aLeftLogic,
                                 const std::vector<records::TCodeView_Logic> &aRightLogic,
                                 int aIndex, const ::compare::ComparedSides &aSides);

// ---- Aligned lists -----------------------------------------------------------------------

// The index of the first row of aFirst that carries a mark, and whether the other list has a
// row there; -1 when no row is marked. The programs tree opens that row on both sides, first
// for the left list's first change and then for the right list's.
template<class Row> int FirstChangedRowIndex(const std::vector<Row> &aFirst)
{
    for (std::size_t i = 0; i < aFirst.size(); ++i) {
        if (!aFirst[i].vMode.isEmpty())
            return int(i);
    }
    return -1;
}

// ---- Range lines of the compared tasks ----------------------------------------------------

struct ComparedTaskRanges
{
    std::vector<records::TCodeView_PrgTaskRange_Array> LeftTaskRanges;
    std::vector<records::TCodeView_PrgTaskRange_Array> RightTaskRanges;

    void reset() { *this = ComparedTaskRanges {}; }
};

// ---- Programs called from a program file of the command line ------------------------------

struct CalledProgramNames
{
    // Per side, the names of the called programs by their numbers.
    std::map<int, QString> Names[2];

    void reset() { *this = CalledProgramNames {}; }
};

// For every Call of a program (Mode "P") of the program or task of side aSide that calls a
// program of the project (not a component's) with a number above 0 whose name the side's list
// (in aNames) does not hold yet: reads the name from Prg_<number>.xml of aSourceFolder into the
// list. A missing file gives the empty name, which is kept, so the file is not looked for again.
void GetProgramFileName(CalledProgramNames &aNames, const ProjectSideRef &aSide, int aProgram,
                        int aTask, const QString &aSourceFolder);

// ---- The line-detail panes as text ----------------------------------------------------------

constexpr RgbColor kDetailDiffColor = 255; // red
constexpr RgbColor kDetailSameColor = 0; // black

struct DetailPiece
{
    QString text;
    RgbColor colour = kDetailSameColor;
};

// The two line-detail panes: the pieces of text each shows, in order, and the colour the next
// piece takes.
struct DetailLinePanes
{
    std::vector<DetailPiece> left;
    std::vector<DetailPiece> right;
    RgbColor leftColour = kDetailSameColor;
    RgbColor rightColour = kDetailSameColor;
};

// Which pane SetDetailPaneDiffColor colours.
enum class DetailPane { Both, Left, Right };

// The colour of the given pane (or of both) becomes red with aDiffers, else black; returns it.
RgbColor SetDetailPaneDiffColor(DetailLinePanes &aPanes, bool aDiffers,
                                DetailPane aPane = DetailPane::Both);

// Appends one pair of pieces, each followed by four blanks: nothing when both texts are empty;
// red on both sides when aColour is set and the two compare values differ, else black.
void WriteDetailLinePair(DetailLinePanes &aPanes, bool aColour, const QString &aRightText,
                         const QString &aLeftText, const QString &aRightValue,
                         const QString &aLeftValue);

} // namespace compare_app::compare
