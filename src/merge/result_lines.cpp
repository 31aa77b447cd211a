/*
 * Builds the lines of the merge result from the source branch (Left), target branch (Right) and
 * ancestor (Base) lists, and settles what a row-by-row choice leaves open. The builders walk the
 * Base, whose ChangeSide decides which list a row is copied from. Apart from form properties,
 * which are matched by name, one index means the same row in the three lists. Other functions edit
 * lists in place for duplicated items, one-sided logic units, table controls and conflict marks.
 * They read marks and sides that earlier steps set, so a change that moves or removes rows has to
 * keep the lists aligned.
 */
#include "merge/result_lines.h"

#include "foundation/interned_names.h"
#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "merge/three_way_alignment.h"
#include "model/xml_read.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace merge {

namespace {

using records::TChangeSide;

// A copy of the side line (or of the fallback when the side has none) taking side aSide.
TMrgCommon taken(const MrgLines &aLines, int aIndex, const TMrgCommon &aFallback, TChangeSide aSide)
{
    // The copy takes the side and the matching take whatever the source line held. The
    // form-properties builder passes -1 for a property the side lacks, which counts as no such
    // line and gives the fallback.
    TMrgCommon line = exists(aLines, aIndex) ? aLines[aIndex] : aFallback;
    line.ChangeSide = aSide;
    line.TakeLine = ChangeSideToTakeLine(aSide);
    return line;
}

// A filler that still names a side: the row is blank in the Result, yet its take points to the
// branch whose deletion emptied it.
void makeFillerTaking(TMrgCommon &aLine, TChangeSide aSide)
{
    aLine.BlankLine = true;
    aLine.ChangeSide = aSide;
    aLine.TakeLine = ChangeSideToTakeLine(aSide);
}

// A row beyond the end of the side's list counts as deleted there. A blank row with
// ParentBlankLine set does not, so it leaves the Result line as it was.
bool isDeletionFiller(const MrgLines &aLines, int aIndex)
{
    return !exists(aLines, aIndex) || (aLines[aIndex].BlankLine && !aLines[aIndex].ParentBlankLine);
}

// The callback is optional; without one the caller stores a null node.
pugi::xml_node firstTaskNode(const FirstTaskNodeFn &aFn, TMrgSide aSide)
{
    return aFn ? aFn(aSide) : pugi::xml_node();
}

// The decision shared by both builders; aRightAlwaysWins drops the exception that keeps a
// changed Left line deleted by the Right.
TMrgCommon decideRow(const MrgLines &aLeft, const MrgLines &aRight, const MrgLines &aBase, int i,
                     bool aRightAlwaysWins)
{
    // The Base line's side decides. Only rows the Base marks as csNone are examined for fillers,
    // and only a csRight row can be turned back to the Left.
    const TMrgCommon &base = aBase[i];
    switch (base.ChangeSide) {
    case records::csLeft:
        return taken(aLeft, i, base, records::csLeft);
    case records::csRight:
        // The Right's row is a filler and the Left's is changed ("C"): the Left line is kept, so
        // the change is not lost to the deletion. The builder by side compare switches this off.
        if (!aRightAlwaysWins && exists(aRight, i) && aRight[i].BlankLine && exists(aLeft, i)
            && aLeft[i].vMode == QLatin1String("C"))
            return taken(aLeft, i, base, records::csLeft);
        return taken(aRight, i, base, records::csRight);
    // A row both branches changed stays the ancestor's line with its marks. The one-row list is
    // there because RestoreVModeFromShown works on a list and an index.
    case records::csBoth: {
        MrgLines one;
        one.rows().push_back(base);
        RestoreVModeFromShown(one, 0);
        return one[0];
    }
    case records::csNone:
    default: {
        TMrgCommon line = base;
        // Both tests run, the Right last. A row that is a deletion filler on both sides therefore
        // ends as a filler taking the Right, while one blank in the Left alone takes the Left.
        if (isDeletionFiller(aLeft, i))
            makeFillerTaking(line, records::csLeft);
        if (isDeletionFiller(aRight, i))
            makeFillerTaking(line, records::csRight);
        return line;
    }
    }
}

} // namespace

// Fills an empty vMode from the mark kept for display. A mark already present stays, and an index
// outside the list does nothing.
void RestoreVModeFromShown(MrgLines &aLines, int aIndex)
{
    if (exists(aLines, aIndex) && aLines[aIndex].vMode.isEmpty())
        aLines[aIndex].vMode = aLines[aIndex].vMode_toShow;
}

// Gives one Result row for each Base row, so the Base must be at least as long as the branches:
// rows they hold past its end are not visited. Each row also records the ids and elements of the
// three sides, whichever side it was copied from.
MrgLines BuildResultLines(const MrgLines &aLeft, const MrgLines &aRight, const MrgLines &aBase,
                          TSection aSection, const FirstTaskNodeFn &aFirstTaskNode)
{
    MrgLines result;
    result.rows().reserve(aBase.size());
    int seq = 0;
    for (int i = 0; i < length(aBase); ++i) {
        TMrgCommon line = decideRow(aLeft, aRight, aBase, i, false);
        // Only real lines advance the number: real, filler, real become 1, unchanged, 2. The
        // filler keeps the Seq of the line it was copied from.
        if (!line.BlankLine)
            line.Seq = ++seq;
        auto &task = line.TaskSides().edit();
        // Pairs each list with its own fields through member pointers, so one loop fills the three
        // sides alike. A new per-side field needs a member here and an entry in each of the three
        // rows below.
        const struct
        {
            const MrgLines &lines;
            TMrgSide side;
            int records::TMrgTaskSides::*id;
            int records::TMrgTaskSides::*isn;
            pugi::xml_node records::TMrgTaskSides::*node;
            bool records::TMrgTaskSides::*blank;
        } sides[] = {
            { aLeft, records::msLeft, &records::TMrgTaskSides::Task_ID_Left,
              &records::TMrgTaskSides::Task_ISN_Left, &records::TMrgTaskSides::TaskXMLNode_Left,
              &records::TMrgTaskSides::Task_BlankLines_Left },
            { aRight, records::msRight, &records::TMrgTaskSides::Task_ID_Right,
              &records::TMrgTaskSides::Task_ISN_Right, &records::TMrgTaskSides::TaskXMLNode_Right,
              &records::TMrgTaskSides::Task_BlankLines_Right },
            { aBase, records::msBase, &records::TMrgTaskSides::Task_ID_Base,
              &records::TMrgTaskSides::Task_ISN_Base, &records::TMrgTaskSides::TaskXMLNode_Base,
              &records::TMrgTaskSides::Task_BlankLines_Base },
        };
        for (const auto &s : sides) {
            if (!exists(s.lines, i))
                continue;
            const TMrgCommon &sideLine = s.lines[i];
            task.*s.id = sideLine.Task_ID;
            task.*s.isn = sideLine.FlowISN;
            // Data sources record just the id and the ISN; the node and blank fields keep what the
            // copied line held.
            if (aSection == records::sDataSources)
                continue;
            // Task id 0 without an element of its own falls back to the element the caller names
            // for that side. Other lines without an element store a null node.
            pugi::xml_node node = sideLine.XMLNode;
            if (!node && sideLine.Task_ID == 0)
                node = firstTaskNode(aFirstTaskNode, s.side);
            task.*s.node = node;
            task.*s.blank = sideLine.BlankLine;
        }
        result.rows().push_back(std::move(line));
    }
    return result;
}

// The variant for sections merged by side compare. It differs from BuildResultLines in that the
// Right's deletion wins over a line the Left changed, headings and padding get no new number, and
// the task type of each side is recorded.
MrgLines BuildResultLinesBySideCompare(const MrgLines &aLeft, const MrgLines &aRight,
                                       const MrgLines &aBase, TSection aSection,
                                       const FirstTaskNodeFn &aFirstTaskNode)
{
    MrgLines result;
    result.rows().reserve(aBase.size());
    int seq = 0;
    for (int i = 0; i < length(aBase); ++i) {
        TMrgCommon line = decideRow(aLeft, aRight, aBase, i, true);
        // The Result numbers its own real lines. Data sources number only real data sources
        // (their headings and empty ones keep the number they came with); the other sections
        // merged this way (the logic) number every line that is not a filler, as the Result of
        // any other section does.
        const bool dataSource = aSection == records::sDataSources;
        if (!line.BlankLine && !line.DS()->HeaderLine && !line.PaddingLine
            && (!dataSource || line.DS()->DataSourceID > 0))
            line.Seq = ++seq;
        // As in the other builder, the ids come from the side lists and not from the chosen line,
        // so a row taken from the Left still knows its Right and Base counterparts.
        auto &task = line.TaskSides().edit();
        if (exists(aLeft, i)) {
            const TMrgCommon &l = aLeft[i];
            task.Task_ID_Left = l.Task_ID;
            task.Task_ISN_Left = l.FlowISN;
            if (aSection != records::sDataSources) {
                pugi::xml_node node = l.XMLNode;
                // The fallback element is for real lines: a filler with task id 0 keeps a null
                // node here, so it does not pass for the first task.
                if (!node && l.Task_ID == 0 && !l.BlankLine)
                    node = firstTaskNode(aFirstTaskNode, records::msLeft);
                task.TaskXMLNode_Left = node;
            }
        }
        if (exists(aRight, i)) {
            const TMrgCommon &r = aRight[i];
            task.Task_ID_Right = r.Task_ID;
            task.Task_ISN_Right = r.FlowISN;
            if (aSection != records::sDataSources) {
                // The target branch's element is found as the source branch's is: the writer
                // inserts a task the target branch added, and takes the target branch's task
                // properties, from it.
                pugi::xml_node node = r.XMLNode;
                if (!node && r.Task_ID == 0 && !r.BlankLine)
                    node = firstTaskNode(aFirstTaskNode, records::msRight);
                task.TaskXMLNode_Right = node;
            }
        }
        {
            // No existence test is needed, since i runs over the Base itself.
            const TMrgCommon &b = aBase[i];
            task.Task_ID_Base = b.Task_ID;
            task.Task_ISN_Base = b.FlowISN;
            if (aSection != records::sDataSources) {
                pugi::xml_node node = b.XMLNode;
                if (!node && b.Task_ID == 0 && !b.BlankLine)
                    node = firstTaskNode(aFirstTaskNode, records::msBase);
                task.TaskXMLNode_Base = node;
            }
        }
        // The side lines' task types go into the task part; a row whose lines have no type, as
        // a logic row's, gets no task part for them.
        const auto noteType
            = [&line](QString records::TMrgTask::*aType, const MrgLines &aSide, int aRow) {
                  if (!exists(aSide, aRow))
                      return;
                  const QString &type = aSide[aRow].Task()->TaskType;
                  // Reads first and calls edit() only on a difference, because edit() is what
                  // would give the line a task part of its own.
                  if ((*line.Task()).*aType != type)
                      line.Task().edit().*aType = type;
              };
        noteType(&records::TMrgTask::Task_Type_Left, aLeft, i);
        noteType(&records::TMrgTask::Task_Type_Right, aRight, i);
        noteType(&records::TMrgTask::Task_Type_Base, aBase, i);
        result.rows().push_back(std::move(line));
    }
    return result;
}

// Makes one pointer per Result line and overwrites whatever take a pointer held before. Conflicts
// (csBoth), unchanged rows and connected conflicts get no take, which leaves the choice open.
void BuildResultPointers(const MrgLines &aResult, MrgPointers &aPointers)
{
    aPointers.rows().resize(aResult.size());
    for (int i = 0; i < length(aResult); ++i) {
        const TMrgCommon &line = aResult[i];
        records::TMrgTakeLine take = records::tlNone;
        if (!line.ConnectedConflict) {
            if (line.ChangeSide == records::csLeft)
                take = records::tlLeft;
            else if (line.ChangeSide == records::csRight)
                take = records::tlRight;
        }
        aPointers[i].TakeLine = take;
    }
}

// Looks at the lines below a unit's header up to the next line of Level 0, which begins another
// unit. With headers at rows 4 and 7, a call for row 4 examines rows 5 and 6. The header's own
// marks do not count, and a filler does, as the trace of a line the other branch has.
bool LogicUnitHasChangedLines(const MrgLines &aLines, int aIndex)
{
    for (int k = aIndex + 1; k < length(aLines) && aLines[k].Level != 0; ++k) {
        const TMrgCommon &line = aLines[k];
        if (line.BlankLine || line.ChangeSide != records::csNone
            || line.vMode == QLatin1String("A"))
            return true;
    }
    return false;
}

// Handles a logic unit whose header stands in one branch while the other has a filler there, and
// whose lines hold changes. If the ancestor has the header as well, the row becomes a conflict; if
// not, the Result takes the header from the branch that has it. The lists must still be aligned by
// row.
void TakeOneSidedUnitHeaders(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase, MrgLines &aResult)
{
    MrgLines &left = aLeft;
    MrgLines &right = aRight;
    bool tookAny = false;
    const QString changed = QStringLiteral("C");
    // The same steps run twice with the roles swapped: a is the list whose headers are examined, o
    // the opposite branch. The references let the loop change the callers' lists directly.
    const struct
    {
        MrgLines &a;
        const MrgLines &o;
        TChangeSide side;
        records::RgbColor colour;
    } passes[] = { { left, right, records::csLeft, SourceBranchColor },
                   { right, left, records::csRight, TargetBranchColor } };
    for (const auto &pass : passes) {
        for (int j = 0; j < length(pass.a); ++j) {
            TMrgCommon &header = pass.a[j];
            const QString &breakLevel = header.Logic()->Break_Level;
            // Only lines that carry a break level other than "M" and have no operation are treated
            // as unit headers here.
            if (breakLevel.isEmpty() || breakLevel == QLatin1String("M")
                || header.Logic()->OpType != records::otNone)
                continue;
            // The opposite row has to be present and blank. A missing row is passed over, unlike
            // in isDeletionFiller, where it counts as a deletion.
            if (!exists(pass.o, j) || !pass.o[j].BlankLine || !LogicUnitHasChangedLines(pass.a, j))
                continue;
            if (exists(aBase, j) && !aBase[j].BlankLine) {
                // The other branch deleted the unit this one changed: neither branch's to take
                // alone. The header is the conflict, and its take takes the unit whole.
                const QString conflict = QStringLiteral("CC");
                for (TMrgCommon *line : { &header, &aBase[j] }) {
                    line->vMode = conflict;
                    line->vMode_toShow = conflict;
                    line->Conflict = true;
                }
                // Base and Result get csBoth with no take, while the header in the branch's own
                // list keeps its side. No renumbering follows from this case, as no line turns
                // from blank to real.
                aBase[j].ChangeSide = records::csBoth;
                aBase[j].TakeLine = records::tlNone;
                if (exists(aResult, j)) {
                    TMrgCommon &r = aResult[j];
                    r.vMode = conflict;
                    r.vMode_toShow = conflict;
                    r.Conflict = true;
                    r.ChangeSide = records::csBoth;
                    r.TakeLine = records::tlNone;
                }
                continue;
            }
            // Only the logic part is copied, so the Result row keeps the task ids and elements
            // recorded for the three sides when it was built.
            if (exists(aResult, j)) {
                TMrgCommon &r = aResult[j];
                r.Logic() = *header.Logic();
                r.LineBGColor = pass.colour;
                r.BlankLine = false;
                r.ChangeSide = pass.side;
                r.TakeLine = ChangeSideToTakeLine(pass.side);
                r.vMode = changed;
                r.vMode_toShow = changed;
                if (exists(aBase, j)) {
                    aBase[j].vMode = changed;
                    aBase[j].vMode_toShow = changed;
                    aBase[j].ChangeSide = pass.side;
                }
            }
            // The Result now carries the side and the "C" mark. The branch's own header is marked
            // as added and names no side.
            header.ChangeSide = records::csNone;
            header.vMode = QStringLiteral("A");
            header.vMode_toShow = QStringLiteral("A");
            header.LineBGColor = pass.colour;
            tookAny = true;
        }
    }
    // Headers that were fillers in the Result have become real lines, so the numbers after them
    // have shifted.
    if (tookAny)
        RenumberResultLines(aResult);
}

// Numbers the Result again from 1. For a heading, a line with FlowISN 7, a filler and a line with
// FlowISN 9 the outcome is: number kept, 1, 0, 2. A line with neither an element nor a positive
// FlowISN also keeps its old number.
void RenumberResultLines(MrgLines &aResult)
{
    int counter = 0;
    for (TMrgCommon &line : aResult) {
        // A connected conflict counts as a line of the Result only once it is both resolved and
        // accepted. Until then its number is reset to 0.
        const bool candidate = (!line.ConnectedConflict && !line.BlankLine)
            || (line.ConnectedConflict && line.Extras()->ConnectedConflictDtls.ResolvedConflict
                && line.Extras()->ConnectedConflictDtls.AcceptedConflict);
        if (!candidate) {
            line.Seq = 0;
            continue;
        }
        if (line.DS()->HeaderLine || line.PaddingLine)
            continue;
        if (line.XMLNode || line.FlowISN > 0)
            line.Seq = ++counter;
    }
}

// Lists the row pairs that share a positive FlowISN, with Idx1 before Idx2. FlowISN 5 on rows 1, 4
// and 6 gives (1,4), (1,6) and (4,6). Blank rows are included, so callers test for them. A
// returned list is not empty; nullopt stands for no pairs.
std::optional<std::vector<TDuplicateItem>> FindDuplicateResultItems(const MrgLines &aResult)
{
    if (aResult.size() < 2)
        return std::nullopt;
    // The rows of each FlowISN, in row order, instead of a walk of the rows after every row.
    std::unordered_map<int, std::vector<int>> rowsOf;
    // Rows with a FlowISN of 0 or less have no identity to compare and would otherwise all pair
    // with each other.
    for (int i = 0; i < length(aResult); ++i)
        if (aResult[i].FlowISN > 0)
            rowsOf[aResult[i].FlowISN].push_back(i);
    std::vector<TDuplicateItem> pairs;
    std::unordered_map<int, std::size_t> passed; // rows of the FlowISN already taken as i
    for (int i = 0; i < length(aResult); ++i) {
        if (aResult[i].FlowISN <= 0)
            continue;
        const std::vector<int> &rows = rowsOf[aResult[i].FlowISN];
        // The counter is raised before use, so k starts just past row i. In the example, row 4 is
        // the second row of its FlowISN: the counter becomes 2 and rows[2] is row 6.
        for (std::size_t k = ++passed[aResult[i].FlowISN]; k < rows.size(); ++k)
            pairs.push_back({ i, rows[k] });
    }
    if (pairs.empty())
        return std::nullopt;
    return pairs;
}

namespace {

// Whether the nearest written row before or after aRow is another addition taken from the same
// branch as aRow's line.
bool besideOwnAddition(const MrgLines &aResult, const MrgLines &aBase, int aRow)
{
    const TChangeSide side = aResult[aRow].ChangeSide;
    const auto ownAddition = [&](int i) {
        // An addition is a row for which the Base has no written line, either because its list
        // ends earlier or because it holds a filler there.
        const TMrgCommon &line = aResult[i];
        return line.ChangeSide == side && (!exists(aBase, i) || aBase[i].BlankLine);
    };
    // Each direction skips blank rows and stops at the first written one, so an addition further
    // away, behind a line of another kind, does not count.
    for (int step : { -1, 1 }) {
        for (int i = aRow + step; exists(aResult, i); i += step) {
            if (aResult[i].BlankLine)
                continue;
            if (ownAddition(i))
                return true;
            break;
        }
    }
    return false;
}

// Where both branches added a program beside additions of their own, neither branch's place
// for it keeps the other's order: the rows of the stretch both added (no ancestor row) are put
// in the one order that keeps both, each branch's programs before the shared one first, then
// the shared one, then each branch's programs after it. The target's copy is left just after
// the source's, to be blanked: its row is returned; -1 where the stretch is not such a pair of
// additions.
int OrderBothBranchesAroundSharedProgram(MrgLines &aResult, MrgLines &aLeft, MrgLines &aRight,
                                         MrgLines &aBase, int aSourceRow, int aTargetRow)
{
    // The stretch grows from the two copies in both directions while the ancestor has no written
    // line.
    const auto newPlace = [&](int i) { return !exists(aBase, i) || aBase[i].BlankLine; };
    int first = std::min(aSourceRow, aTargetRow);
    int last = std::max(aSourceRow, aTargetRow);
    while (exists(aResult, first - 1) && newPlace(first - 1))
        --first;
    while (exists(aResult, last + 1) && newPlace(last + 1))
        ++last;
    // The growth covers only the outside. An ancestor line between the two copies splits the
    // stretch, and moving rows across it would change the ancestor's order.
    for (int i = first; i <= last; ++i)
        if (!newPlace(i))
            return -1;
    std::vector<int> sourceBefore, targetBefore, sourceAfter, targetAfter, rest;
    for (int i = first; i <= last; ++i) {
        if (i == aSourceRow || i == aTargetRow)
            continue;
        // Rows are sorted relative to their own branch's copy, which keeps each branch's order.
        // Fillers go to the end of the stretch. A written row of neither side stops the attempt,
        // and nothing has been moved by then.
        const TMrgCommon &line = aResult[i];
        if (line.BlankLine)
            rest.push_back(i);
        else if (line.ChangeSide == records::csLeft)
            (i < aSourceRow ? sourceBefore : sourceAfter).push_back(i);
        else if (line.ChangeSide == records::csRight)
            (i < aTargetRow ? targetBefore : targetAfter).push_back(i);
        else
            return -1;
    }
    // Example: the source gives A, P, B on rows 0 to 2 and the target X, P, Y on rows 3 to 5. The
    // order becomes 0, 3, 1, 4, 2, 5, which reads A, X, P, P, B, Y.
    std::vector<int> order;
    for (const std::vector<int> *part : { &sourceBefore, &targetBefore })
        order.insert(order.end(), part->begin(), part->end());
    order.push_back(aSourceRow);
    order.push_back(aTargetRow);
    for (const std::vector<int> *part : { &sourceAfter, &targetAfter, &rest })
        order.insert(order.end(), part->begin(), part->end());
    // The four row lists are aligned by row: each is reordered alike, once (lists may be held
    // by one array).
    std::vector<MrgLines *> lists;
    for (MrgLines *lines : { &aResult, &aLeft, &aRight, &aBase }) {
        // A list that ends before the stretch does is left as it is, since the order names rows it
        // does not have.
        if (lines->size() <= std::size_t(last))
            continue;
        if (std::none_of(lists.begin(), lists.end(),
                         [&](MrgLines *seen) { return seen->sharesWith(*lines); }))
            lists.push_back(lines);
    }
    for (MrgLines *lines : lists) {
        // The rows are copied out first: writing them straight into their new places would
        // overwrite rows still to be read.
        std::vector<TMrgCommon> rows;
        rows.reserve(order.size());
        for (const int i : order)
            rows.push_back((*lines)[i]);
        for (std::size_t k = 0; k < rows.size(); ++k)
            (*lines)[std::size_t(first) + k] = std::move(rows[k]);
    }
    // The target's copy follows the rows before the shared program and the source's copy. In the
    // example that is 0 + (1 + 1) + 1 = 3.
    return first + int(sourceBefore.size() + targetBefore.size()) + 1;
}

} // namespace

// Deals with a program that the two branches put on different new rows. If the ancestor lacks it
// and both chose the same folder, one copy is blanked; otherwise both rows become conflicts in the
// four lists. The Result must already have its sides, and the lists must be aligned.
void DecideProgramsPlacedByBothBranches(MrgLines &aResult, MrgLines &aLeft, MrgLines &aRight,
                                        MrgLines &aBase)
{
    const auto pairs = FindDuplicateResultItems(aResult);
    if (!pairs)
        return;
    const auto takesSide = [](const TMrgCommon &l) {
        return !l.BlankLine
            && (l.ChangeSide == records::csLeft || l.ChangeSide == records::csRight);
    };
    const auto newPlace = [&](int i) { return !exists(aBase, i) || aBase[i].BlankLine; };
    const QString conflict = QStringLiteral("CC");
    for (const TDuplicateItem &p : *pairs) {
        TMrgCommon &a = aResult[p.Idx1];
        TMrgCommon &b = aResult[p.Idx2];
        // The test reads the rows as they are now, not as they were when the pairs were found. A
        // copy blanked for an earlier pair drops out of the later ones here.
        if (!takesSide(a) || !takesSide(b) || a.ChangeSide == b.ChangeSide || !newPlace(p.Idx1)
            || !newPlace(p.Idx2))
            continue;
        // Searches the whole ancestor, not just the two rows: both rows are new places, so a hit
        // means the program existed before and each branch moved it.
        const bool inAncestor = std::any_of(aBase.begin(), aBase.end(), [&](const TMrgCommon &l) {
            return !l.BlankLine && l.FlowISN == a.FlowISN;
        });
        if (!inAncestor && a.Prog()->FolderISN == b.Prog()->FolderISN) {
            // The source branch's place, unless only the target added programs right beside its
            // copy: those stand after or before it in the target's list, and would lose that
            // order if the shared program moved away from them.
            const bool sourceFirst = a.ChangeSide == records::csLeft;
            const int sourceRow = sourceFirst ? p.Idx1 : p.Idx2;
            const int targetRow = sourceFirst ? p.Idx2 : p.Idx1;
            // Additions beside the target's copy alone keep the target's place. Additions beside
            // both call for the reordering. In the other cases the source's place is kept.
            const bool targetBeside = besideOwnAddition(aResult, aBase, targetRow);
            const bool sourceBeside = besideOwnAddition(aResult, aBase, sourceRow);
            if (targetBeside && sourceBeside) {
                const int moved = OrderBothBranchesAroundSharedProgram(aResult, aLeft, aRight,
                                                                       aBase, sourceRow, targetRow);
                // With -1 nothing was moved, and the code below goes on to keep the source's
                // place, because sourceBeside is true.
                if (moved >= 0) {
                    // a and b may name other programs after the move, so the row is addressed by
                    // the returned index. Blanking it takes its pair out of the next search, so
                    // each nested call has one written copy fewer and the recursion ends.
                    TMrgCommon &dropped = aResult[moved];
                    dropped.BlankLine = true;
                    FlipMrgLineSide(dropped);
                    // The other pairs name rows that may have moved: they are found again.
                    DecideProgramsPlacedByBothBranches(aResult, aLeft, aRight, aBase);
                    return;
                }
            }
            const bool keepTarget = targetBeside && !sourceBeside;
            TMrgCommon &dropped = aResult[keepTarget ? sourceRow : targetRow];
            dropped.BlankLine = true;
            FlipMrgLineSide(dropped);
            continue;
        }
        // Neither place is chosen: both rows are marked, so the conflict shows at the source's
        // place and at the target's.
        for (int row : { p.Idx1, p.Idx2 }) {
            for (MrgLines *lines : { &aBase, &aResult, &aLeft, &aRight }) {
                if (!exists(*lines, row))
                    continue;
                TMrgCommon &line = (*lines)[row];
                line.vMode = conflict;
                line.vMode_toShow = conflict;
                // The branch lists get the marks alone and keep their own sides. The undecided
                // side and the empty take belong to the Base and the Result.
                if (lines == &aBase || lines == &aResult) {
                    line.Conflict = true;
                    line.ChangeSide = records::csBoth;
                    line.TakeLine = records::tlNone;
                }
            }
        }
    }
}

// Drops one of two Result rows with the same FlowISN when both are taken from a branch. The
// changed copy stays. In the programs section, if neither is changed, the copy whose folder
// differs from the ancestor's stays. Pairs that meet none of these tests keep both rows.
void ResolveDuplicateResultItems(MrgLines &aResult, const MrgLines &aLeft, const MrgLines &aRight,
                                 const MrgLines &aBase, TSection aSection)
{
    const auto pairs = FindDuplicateResultItems(aResult);
    if (!pairs)
        return;
    const auto takesSide = [](const TMrgCommon &l) {
        return l.ChangeSide == records::csLeft || l.ChangeSide == records::csRight;
    };
    const auto drop = [](TMrgCommon &l) {
        l.BlankLine = true;
        FlipMrgLineSide(l);
    };
    // A missing row counts as folder 0, so a line in folder 12 with no ancestor row beside it is
    // seen as moved.
    const auto folder = [](const MrgLines &lines, int i) {
        return exists(lines, i) ? lines[i].Prog()->FolderISN : 0;
    };
    // Compares the folder with the Base line on the same row, so it depends on the lists still
    // being aligned.
    const auto moved = [&](TChangeSide side, int i) {
        if (side == records::csLeft)
            return folder(aLeft, i) != folder(aBase, i);
        if (side == records::csRight)
            return folder(aRight, i) != folder(aBase, i);
        return false;
    };
    for (const TDuplicateItem &p : *pairs) {
        TMrgCommon &a = aResult[p.Idx1];
        TMrgCommon &b = aResult[p.Idx2];
        // Copies dropped for an earlier pair are skipped. With three copies of one item, a later
        // pair therefore cannot drop the last one standing against a blank row.
        if (a.BlankLine || b.BlankLine || !takesSide(a) || !takesSide(b))
            continue;
        // The earlier row is tested first, so it stays when both copies are marked "C". The folder
        // test below has the same preference.
        if (a.vMode == QLatin1String("C"))
            drop(b);
        else if (b.vMode == QLatin1String("C"))
            drop(a);
        else if (aSection == records::sProgs) {
            if (moved(a.ChangeSide, p.Idx1))
                drop(b);
            else if (moved(b.ChangeSide, p.Idx2))
                drop(a);
        }
    }
}

// Finds the first line whose control model is one of the four table models, or -1. Callers use the
// index directly and depend on -1 being treated as a line that does not exist.
int FindTableControlLine(const MrgLines &aLines)
{
    constexpr const char *kTableModels[] = { "CTRL_GUI0_TABLE", "CTRL_GUI1_TABLE",
                                             "CTRL_RICH_CLIENT_TABLE", "CTRL_WEB_CLIENT_TABLE" };
    for (int i = 0; i < length(aLines); ++i) {
        const int id = aLines[i].FormItem()->ModelNameID;
        if (id == 0)
            continue;
        const QString name = foundation::GetDisplayItemModelName(id);
        for (const char *model : kTableModels)
            if (name == QLatin1String(model))
                return i;
    }
    return -1;
}

// Any mark on a direct child counts, whatever its kind. Controls nested deeper have another
// ParentISN and are not seen.
bool HasChangedChildOf(const MrgLines &aLines, int aKey)
{
    return std::any_of(aLines.begin(), aLines.end(), [aKey](const TMrgCommon &l) {
        return l.FormItem()->ParentISN == aKey && !l.vMode.isEmpty();
    });
}

// Removing lines shifts the indexes behind them, so indexes found earlier in the list should not
// be used after this call.
void RemoveChildLinesOf(MrgLines &aLines, int aKey)
{
    // Key 0 would match the lines whose ParentISN is 0 and delete controls that belong to no
    // table.
    if (aKey == 0)
        return;
    auto &rows = aLines.rows();
    rows.erase(
        std::remove_if(rows.begin(), rows.end(),
                       [aKey](const TMrgCommon &l) { return l.FormItem()->ParentISN == aKey; }),
        rows.end());
}

// The counterpart of MergeTableControlAsSingleLine: reduces each list to the table's direct
// controls so that they can be merged by themselves. The table's own line goes too, and a list
// without a table stays whole. The key is looked up per list, as the table may have a different
// FlowISN in each.
void KeepTableControlChildren(MrgLines &aA, MrgLines &aB, MrgLines &aC)
{
    for (MrgLines *lines : { &aA, &aB, &aC }) {
        const int t = FindTableControlLine(*lines);
        if (t < 0)
            continue;
        const int key = (*lines)[t].FormItem()->FlowISN;
        MrgLines kept;
        for (const TMrgCommon &l : *lines)
            if (l.FormItem()->ParentISN == key)
                kept.rows().push_back(l);
        *lines = kept;
    }
}

namespace {

// Whether a control of the table on one branch differs from the ancestor's control of its id
// in what the comparisons do not show (a combo box's display field): the table, merged as one
// line with its controls, is then changed on that branch.
bool hasChildChangedUnseen(const MrgLines &aLines, const MrgLines &aBase, int aKey)
{
    // Pairs a control with the ancestor's by FlowISN under the same table key, so the caller has
    // to check that both tables have that key. A control without an element, or without an
    // ancestor counterpart, is not reported here.
    for (const TMrgCommon &l : aLines) {
        if (l.FormItem()->ParentISN != aKey || l.BlankLine || !l.XMLNode)
            continue;
        for (const TMrgCommon &b : aBase)
            if (!b.BlankLine && b.XMLNode && b.FlowISN == l.FlowISN
                && b.FormItem()->ParentISN == aKey && !model::SameXmlContent(b.XMLNode, l.XMLNode))
                return true;
    }
    return false;
}

} // namespace

// Folds a table and its direct controls into the table's line: changes among the controls become a
// mark on the table, the Base gets the combined verdict, and the control lines are removed. A
// control marked "C" in the Left alone gives "C" on the Left's table, and "C" with csLeft on the
// Base's.
void MergeTableControlAsSingleLine(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase)
{
    const int a = FindTableControlLine(aLeft);
    const int b = FindTableControlLine(aRight);
    const int c = FindTableControlLine(aBase);
    const QString changed = QStringLiteral("C");
    // 0 stands for no table in the ancestor and switches off the search for unseen changes, which
    // needs an ancestor control to compare with.
    const int baseKey = exists(aBase, c) ? aBase[c].FormItem()->FlowISN : 0;
    // Open means that the table is there and has no mark of its own yet. A mark from the
    // comparison is kept and still counts for the Base below.
    const bool leftOpen = exists(aLeft, a) && aLeft[a].vMode.isEmpty();
    const bool rightOpen = exists(aRight, b) && aRight[b].vMode.isEmpty();
    const bool leftSeen = leftOpen && HasChangedChildOf(aLeft, aLeft[a].FormItem()->FlowISN);
    const bool rightSeen = rightOpen && HasChangedChildOf(aRight, aRight[b].FormItem()->FlowISN);
    // The element contents are compared only when the marks show nothing and the branch's table
    // has the ancestor's key.
    const bool leftUnseen = leftOpen && !leftSeen && baseKey != 0
        && baseKey == aLeft[a].FormItem()->FlowISN && hasChildChangedUnseen(aLeft, aBase, baseKey);
    const bool rightUnseen = rightOpen && !rightSeen && baseKey != 0
        && baseKey == aRight[b].FormItem()->FlowISN
        && hasChildChangedUnseen(aRight, aBase, baseKey);
    // A change the comparisons do not show makes the table that branch's only where the other
    // branch changed none of its controls: changes on both are left to the merge of the
    // table's controls, which weighs them one by one instead of calling the table a conflict.
    if (leftSeen || (leftUnseen && !rightSeen && !rightUnseen))
        aLeft[a].vMode = changed;
    if (rightSeen || (rightUnseen && !leftSeen && !leftUnseen))
        aRight[b].vMode = changed;
    // The Base's verdict needs the table in all three lists. Where one lacks it, the Base line
    // keeps the marks the comparison gave it.
    if (c >= 0 && exists(aLeft, a) && exists(aRight, b)) {
        const bool left = !aLeft[a].vMode.isEmpty();
        const bool right = !aRight[b].vMode.isEmpty();
        if (left && right) {
            aBase[c].vMode = QStringLiteral("CC");
            aBase[c].ChangeSide = records::csBoth;
        } else if (left) {
            aBase[c].vMode = changed;
            aBase[c].ChangeSide = records::csLeft;
        } else if (right) {
            aBase[c].vMode = changed;
            aBase[c].ChangeSide = records::csRight;
        }
    }
    // The removal comes last because the steps above read the controls' marks and elements.
    if (exists(aLeft, a))
        RemoveChildLinesOf(aLeft, aLeft[a].FormItem()->FlowISN);
    if (exists(aRight, b))
        RemoveChildLinesOf(aRight, aRight[b].FormItem()->FlowISN);
    if (exists(aBase, c))
        RemoveChildLinesOf(aBase, aBase[c].FormItem()->FlowISN);
}

// Tells whether both branches have marks in the details of a frameset form. The form model is read
// from the source branch's row. The detail sections are read without aFormRow, so their working
// sets must hold this form's details at the time of the call.
bool IsFramesetFormChangedOnBothSides(int aFormRow)
{
    const SectionArrays *forms = WorkingSet(records::sForms);
    if (!forms || !exists(forms->Left, aFormRow))
        return false;
    const QString &model = forms->Left[aFormRow].Form()->FormModel;
    if (model != QLatin1String("FORM_GUI0_FRAMESET") && model != QLatin1String("FORM_FRAMESET")
        && model != QLatin1String("FORM_RC_FRAMESET"))
        return false;
    // One marked line in the properties, items or tags is enough for a branch. The two branches
    // need not have changed the same section.
    const auto marked = [](bool aLeft) {
        for (TSection s : { records::sFormProperties, records::sFormItems, records::sFormTags }) {
            const SectionArrays *set = WorkingSet(s);
            if (set && HasMarkedLines(aLeft ? set->Left : set->Right))
                return true;
        }
        return false;
    };
    return marked(true) && marked(false);
}

// Turns conflicts into plain changes of the source branch; lines with other marks stay as they
// are. Null entries are allowed, so callers can pass lists that may be absent. The mark kept for
// display is not touched.
void DowngradeConflictMarks(const std::vector<MrgLines *> &aArrays)
{
    for (MrgLines *lines : aArrays) {
        if (!lines)
            continue;
        for (TMrgCommon &l : *lines) {
            if (l.vMode == QLatin1String("CC")) {
                l.vMode = QStringLiteral("C");
                l.ChangeSide = records::csLeft;
            }
        }
    }
}

// Puts a conflict on the first line of each list. An empty first list cancels the whole call,
// while an empty list among the others is just skipped. The two branch-side entries get opposite
// sides, the last two csBoth.
void MarkFirstLinesConflict(MrgLines &aA, MrgLines &aB, MrgLines &aC, MrgLines &aD)
{
    if (aA.empty())
        return;
    const struct
    {
        MrgLines &lines;
        TChangeSide side;
    } marks[] = { { aA, records::csRight },
                  { aB, records::csLeft },
                  { aC, records::csBoth },
                  { aD, records::csBoth } };
    for (const auto &m : marks) {
        if (m.lines.empty())
            continue;
        m.lines[0].vMode = QStringLiteral("CC");
        m.lines[0].ChangeSide = m.side;
    }
}

// The Base lines carry the outcome of both comparisons, and the first matching case decides:
// conflict, the Left's change, the Right's change, no change, both. The source line's Seq is
// stored as DataLeftID, DataRightID or DataBaseID, because Seq itself is renumbered for the
// Result.
MrgLines BuildFormItemsResultLines(const MrgLines &aLeft, const MrgLines &aRight,
                                   const MrgLines &aBase)
{
    const QString deleted = QStringLiteral("D");
    MrgLines result;
    result.rows().reserve(aBase.size());
    int counter = 1;
    for (int i = 0; i < length(aBase); ++i) {
        const TMrgCommon &b = aBase[i];
        const bool hasL = exists(aLeft, i);
        const bool hasR = exists(aRight, i);
        TMrgCommon r = b;
        // A conflict keeps the ancestor's line. This test has to come first, since such a line may
        // also carry a mode for the Left and would then be taken from there.
        if (b.vMode == QLatin1String("CC")) {
            r.setExtra(&records::TMrgLineExtras::DataBaseID, b.Seq);
        } else if ((!b.LeftSideMode.isEmpty() || b.ChangeSide == records::csLeft)
                   && b.LeftSideCompare.vMode != deleted) {
            // Reached when the Left changed the item without deleting it; a "D" in its comparison
            // moves on to the Right's case. If the Left has no such row, the Base copy stays.
            if (hasL) {
                r = taken(aLeft, i, b, records::csLeft);
                r.setExtra(&records::TMrgLineExtras::DataLeftID, aLeft[i].Seq);
            }
        } else if ((!b.RightSideMode.isEmpty() || b.ChangeSide == records::csRight)
                   && b.RightSideCompare.vMode != deleted) {
            if (hasR) {
                r = taken(aRight, i, b, records::csRight);
                r.setExtra(&records::TMrgLineExtras::DataRightID, aRight[i].Seq);
            }
        } else if (b.ChangeSide == records::csNone) {
            // When both branches hold a filler, the Right's call comes second and its side
            // replaces the Left's; the adjustments below then decide the final side.
            r.setExtra(&records::TMrgLineExtras::DataBaseID, b.Seq);
            if (hasL && aLeft[i].BlankLine) {
                makeFillerTaking(r, records::csLeft);
                r.setExtra(&records::TMrgLineExtras::DataLeftID, aLeft[i].Seq);
            }
            if (hasR && aRight[i].BlankLine) {
                makeFillerTaking(r, records::csRight);
                r.setExtra(&records::TMrgLineExtras::DataRightID, aRight[i].Seq);
            }
        } else if (b.ChangeSide == records::csBoth) {
            r.setExtra(&records::TMrgLineExtras::DataBaseID, b.Seq);
        }
        // A deletion blanks the row only when the mark and the filler in that branch's list agree.
        if ((b.RightSideCompare.vMode == deleted && hasR && aRight[i].BlankLine)
            || (b.LeftSideCompare.vMode == deleted && hasL && aLeft[i].BlankLine))
            r.BlankLine = true;
        // An added item gets a number even if its Result line is a filler. Other fillers keep the
        // Seq they were copied with.
        const bool sideAdded = (hasL && aLeft[i].vMode == QLatin1String("A"))
            || (hasR && aRight[i].vMode == QLatin1String("A"));
        if (!r.BlankLine || sideAdded)
            r.Seq = counter++;
        // Blank on both sides means there is no branch to take the row from.
        if (r.BlankLine && hasL && aLeft[i].BlankLine && hasR && aRight[i].BlankLine)
            r.ChangeSide = records::csNone;
        // This runs after the reset above and overrides it: a row marked as deleted by both
        // branches ends as a filler with csLeft, not csNone.
        const bool rightDeleted = b.RightSideMode == deleted || b.RightSideCompare.vMode == deleted;
        const bool leftDeleted = b.LeftSideMode == deleted || b.LeftSideCompare.vMode == deleted;
        if (rightDeleted && leftDeleted) {
            r.BlankLine = true;
            r.ChangeSide = records::csLeft;
        }
        // The ids and elements are taken from the lists even for a row that was blanked, so the
        // item can still be found on each side.
        auto &task = r.TaskSides().edit();
        if (hasL) {
            task.Task_ID_Left = aLeft[i].Task_ID;
            task.TaskXMLNode_Left = aLeft[i].XMLNode;
        }
        if (hasR) {
            task.Task_ID_Right = aRight[i].Task_ID;
            task.TaskXMLNode_Right = aRight[i].XMLNode;
        }
        task.Task_ID_Base = b.Task_ID;
        task.TaskXMLNode_Base = b.XMLNode;
        result.rows().push_back(std::move(r));
    }
    return result;
}

// Merges form properties by name, so the three lists need not be aligned. The Base's properties
// come first in their order, followed by those found only in the Left and then those found only in
// the Right.
MrgLines BuildFormPropertiesResultLines(const MrgLines &aLeft, const MrgLines &aRight,
                                        const MrgLines &aBase)
{
    // Gives the first line with the name, or -1. The calls below turn -1 into a null pointer or
    // let taken() use its fallback.
    const auto findByName = [](const MrgLines &lines, const QString &name) {
        for (int i = 0; i < length(lines); ++i)
            if (lines[i].FormProperty()->PropName == name)
                return i;
        return -1;
    };
    MrgLines result;
    int seq = 0;
    const auto setIds
        = [](TMrgCommon &r, const TMrgCommon *lf, const TMrgCommon *rf, const TMrgCommon *bf) {
              // A null pointer means that the side lacks the property; its fields then keep what
              // the copied line held.
              auto &task = r.TaskSides().edit();
              if (lf) {
                  task.Task_ID_Left = lf->Task_ID;
                  task.TaskXMLNode_Left = lf->XMLNode;
              }
              if (rf) {
                  task.Task_ID_Right = rf->Task_ID;
                  task.TaskXMLNode_Right = rf->XMLNode;
              }
              if (bf) {
                  task.Task_ID_Base = bf->Task_ID;
                  task.TaskXMLNode_Base = bf->XMLNode;
              }
          };
    for (const TMrgCommon &b : aBase) {
        const int lf = findByName(aLeft, b.FormProperty()->PropName);
        const int rf = findByName(aRight, b.FormProperty()->PropName);
        TMrgCommon r = b;
        if (b.ChangeSide == records::csLeft) {
            r = taken(aLeft, lf, b, records::csLeft);
        } else if (b.ChangeSide == records::csRight) {
            r = taken(aRight, rf, b, records::csRight);
        } else if (b.ChangeSide == records::csNone) {
            // A property missing from a branch's list is not taken as deleted here; only a blank
            // line with its name is. This differs from isDeletionFiller.
            if (lf >= 0 && aLeft[lf].BlankLine)
                makeFillerTaking(r, records::csLeft);
            if (rf >= 0 && aRight[rf].BlankLine)
                makeFillerTaking(r, records::csRight);
        }
        if (!r.BlankLine)
            r.Seq = ++seq;
        setIds(r, lf >= 0 ? &aLeft[lf] : nullptr, rf >= 0 ? &aRight[rf] : nullptr, &b);
        result.rows().push_back(std::move(r));
    }
    // Searches the Result as it grows, so a name is added once. If both branches added the same
    // property, the Left's line goes in first and the Right's is skipped.
    const auto appendMissing = [&](const MrgLines &side, TChangeSide s) {
        for (int i = 0; i < length(side); ++i) {
            if (findByName(result, side[i].FormProperty()->PropName) >= 0)
                continue;
            TMrgCommon r = taken(side, i, side[i], s);
            // The numbering continues after the Base's properties: if those ended at 4, the first
            // one added here is 5.
            r.Seq = ++seq;
            setIds(r, s == records::csLeft ? &side[i] : nullptr,
                   s == records::csRight ? &side[i] : nullptr, nullptr);
            result.rows().push_back(std::move(r));
        }
    };
    // The order of these two calls gives the source branch precedence for a property that both
    // branches have and the ancestor lacks.
    appendMissing(aLeft, records::csLeft);
    appendMissing(aRight, records::csRight);
    return result;
}

} // namespace merge
