/*
 * Prepares what the program screens show beside the rows. For an aligned pair of logic rows it
 * notes each side's operation and settles one kind for the arguments window. It also collects
 * names of called programs from their files, once per number and side. The detail pane functions
 * append coloured text pieces, with the current colour of each pane carried in DetailLinePanes
 * between calls.
 */
#include "compare_app/compare/comparison_lines.h"

#include "compare/task_section_lines.h"
#include "model/program_lists.h"
#include "text/property_decoders.h"

#include <QDir>

namespace compare_app::compare {

namespace comparison_lines_detail {

// The window's number of an Invoke kind by the operation's type letter.
int invokeKind(QChar aType)
{
    // The order of the letters fixes the kind, as the position plus 5 is returned: "C" at 0 gives
    // 5, "W" at 2 gives 7 and "." at 5 gives 10. A letter not in the string gives 0.
    const QString letters = QStringLiteral("COWLU.");
    const qsizetype at = letters.indexOf(aType);
    return at < 0 ? 0 : int(at) + 5;
}

// The operation of one side's row, and the kind it gives; 0 when the row gives none.
int noteOperation(::model::SideRef aSide, const std::vector<records::TCodeView_Logic> &aLines,
                  int aIndex, ArgumentsOperation &aOperation)
{
    // An index outside the list or a filler row leaves aOperation untouched, so present stays
    // false.
    if (aIndex < 0 || aIndex >= int(aLines.size()) || aLines[std::size_t(aIndex)].BlankLine)
        return 0;
    const records::TCodeView_Logic &line = aLines[std::size_t(aIndex)];
    const ::model::TComp_Data *data = aSide.data;
    // Set before the type is examined, so a row of another operation type still counts as present
    // although its kind is 0.
    aOperation.present = true;
    aOperation.program = line.Program_ID;
    aOperation.task = line.Task_ID;
    aOperation.operationIndex = line.Operation_Index;
    const std::size_t at = std::size_t(std::max(0, line.Operation_Index));
    switch (line.OpType) {
    case records::otCallTask: {
        aOperation.callOperation = line.Operation_ID;
        // Without data, or with an index beyond the list, the call is treated as an ordinary Call
        // Task.
        const bool remote = data != nullptr && at < data->Operations_Call_Task.size()
            && data->Operations_Call_Task[at].Mode == QLatin1Char('R');
        return remote ? kArgumentsRemoteCall : kArgumentsCallTask;
    }
    case records::otInvoke:
        aOperation.invokeOperation = line.Operation_ID;
        return data != nullptr && at < data->Operations_Invoke.size()
            ? invokeKind(data->Operations_Invoke[at].OperationType)
            : 0;
    case records::otRaiseEvent:
        aOperation.raiseOperation = line.Operation_ID;
        return kArgumentsRaiseEvent;
    default:
        return 0;
    }
}

} // namespace comparison_lines_detail

ArgumentsComparison
GetDetailsForArgumentsComparison(const std::vector<records::TCodeView_Logic> &aLeftLogic,
                                 const std::vector<records::TCodeView_Logic> &aRightLogic,
                                 int aIndex, const ::compare::ComparedSides &aSides)
{
    ArgumentsComparison comparison;
    // Both sides are read whatever the first one gives, so that left and right are each filled in.
    // A Call Task opposite a filler thus gives kind 1 with present false on the filler's side.
    const int left
        = comparison_lines_detail::noteOperation(aSides.left, aLeftLogic, aIndex, comparison.left);
    const int right = comparison_lines_detail::noteOperation(aSides.right, aRightLogic, aIndex,
                                                             comparison.right);
    // The right row is looked at after the left one: its kind wins.
    comparison.kind = right != 0 ? right : left;
    return comparison;
}

void GetProgramFileName(CalledProgramNames &aNames, const ProjectSideRef &aSide, int aProgram,
                        int aTask, const QString &aSourceFolder)
{
    const ::model::TComp_Data *data = aSide.data();
    if (data == nullptr)
        return;
    std::map<int, QString> &names = aNames.Names[sideIndex(aSide.Side)];
    for (const records::TOperation_Call_Task &call : data->Operations_Call_Task) {
        // The last test covers names stored earlier in this same loop too, so two calls to one
        // program read its file once.
        if (call.Program_ID != aProgram || call.Task_ID != aTask || call.Mode != QLatin1Char('P')
            || call.Call_Object <= 0 || call.Magic_Component_ID > 0
            || names.count(call.Call_Object) > 0)
            continue;
        QString name;
        // The reader requires a place for the ISN; only the name is kept.
        int isn = 0;
        ::model::ReadProgramsDetailsFromXMLFile(
            QDir(aSourceFolder).filePath(QStringLiteral("Prg_%1.xml").arg(call.Call_Object)), name,
            isn);
        names[call.Call_Object] = name;
    }
}

RgbColor SetDetailPaneDiffColor(DetailLinePanes &aPanes, bool aDiffers, DetailPane aPane)
{
    const RgbColor colour = aDiffers ? kDetailDiffColor : kDetailSameColor;
    // Each test excludes the opposite pane, so Both passes the two of them. The colour stays set
    // for later pieces until the next call.
    if (aPane != DetailPane::Right)
        aPanes.leftColour = colour;
    if (aPane != DetailPane::Left)
        aPanes.rightColour = colour;
    return colour;
}

void WriteDetailLinePair(DetailLinePanes &aPanes, bool aColour, const QString &aRightText,
                         const QString &aLeftText, const QString &aRightValue,
                         const QString &aLeftValue)
{
    // Returning before the colour is set means a skipped pair leaves both pane colours as they
    // were.
    if (aLeftText.isEmpty() && aRightText.isEmpty())
        return;
    // The compare values decide, not the shown texts, so two pieces with the same text can still
    // be red.
    SetDetailPaneDiffColor(aPanes, aColour && aLeftValue != aRightValue);
    const QString gap = QStringLiteral("    ");
    aPanes.left.push_back({ aLeftText + gap, aPanes.leftColour });
    aPanes.right.push_back({ aRightText + gap, aPanes.rightColour });
}

} // namespace compare_app::compare
