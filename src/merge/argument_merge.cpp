/*
 * Merges the argument lists that belong to one owning line. For each side the code reads the
 * owner's program, task and data index, works out the kind and keys of its list, and hands these
 * to a builder that returns argument lines. The three lists go into the shared sArguments working
 * set, where they are paired by position and marked against Base. The owning arrays are read at
 * one common index, so they have to be aligned with one another beforehand.
 */
#include "merge/argument_merge.h"

#include "compare/call_arguments.h"
#include "compare/comparison_store.h"
#include "merge/merge_line_conversion.h"
#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "merge/task_merge.h"
#include "model/project_store.h"
#include "text/property_decoders.h"

#include <algorithm>

namespace merge {

namespace {

using namespace records;

void markChanged(TMrgCommon &aLine)
{
    aLine.vMode = QStringLiteral("C");
}

} // namespace

MrgLines SlotArgumentListBuilder(int aSlot, const ArgumentListSource &aSource, int aProgram,
                                 int aDataIndex, int aTask)
{
    // A line without a list gives an empty array before the project slot is looked at.
    if (aSource.Kind == atNA)
        return MrgLines();
    return ConvertArgumentsToMrgLines(
        compare::FillCallArguments(aSource.Kind, model::SideInSlot(aSlot), aProgram, aTask,
                                   aSource.Key1, aSource.Key2, aDataIndex),
        aSource.Kind, aSlot);
}

bool LineHasArguments(TSection aSection, const MrgLines &aLeft, const MrgLines &aRight,
                      const MrgLines &aBase, int aIndex)
{
    if (aSection != sLogic)
        return false;
    // One side with the flag is enough, because a list that a branch removed or added still has to
    // be merged.
    for (const MrgLines *lines : { &aLeft, &aRight, &aBase }) {
        if (exists(*lines, aIndex) && (*lines)[aIndex].HasArguments)
            return true;
    }
    return false;
}

void GetLineProgramAndTask(const MrgLines &aLines, int aIndex, int &aProgram, int &aTask)
{
    aProgram = 0;
    aTask = 0;
    if (!exists(aLines, aIndex))
        return;
    aProgram = aLines[aIndex].Program_ID;
    aTask = aLines[aIndex].Task_ID;
}

ArgumentListSource GetArgumentListSource(TSection aSection, int aSlot, int aDataIndex,
                                         const MrgLines &aLines, int aIndex)
{
    ArgumentListSource source;
    if (!exists(aLines, aIndex))
        return source;
    const TMrgCommon &line = aLines[aIndex];
    // May be null, which is why the call and invoke cases test it before they index into the
    // operations.
    const model::TComp_Data *data = model::sideData(aSlot);
    switch (aSection) {
    case sLogic: {
        const TMrgDataView &logic = *line.Logic();
        // Set before the kind is known; the end of the function clears it again when the operation
        // turns out to have no list.
        source.Key1 = logic.Operation_ID;
        if (logic.OpType == otCallTask) {
            // An index outside the loaded operations leaves the kind at atNA, so the line counts
            // as having no arguments.
            if (data && aDataIndex >= 0
                && aDataIndex < static_cast<int>(data->Operations_Call_Task.size()))
                source.Kind = data->Operations_Call_Task[aDataIndex].Mode == QLatin1Char('R')
                    ? atCallRemote
                    : atCallOp;
        } else if (logic.OpType == otInvoke) {
            if (data && aDataIndex >= 0
                && aDataIndex < static_cast<int>(data->Operations_Invoke.size()))
                source.Kind = text::GetInvokeKind(
                    QString(data->Operations_Invoke[aDataIndex].OperationType));
        } else if (logic.OpType == otRaiseEvent) {
            source.Kind = atRaiseEventOp;
        }
        break;
    }
    case sForms:
        // A control without a positive Display_ID keeps atNA and therefore both keys at 0.
        if (line.FormItem()->Display_ID > 0) {
            source.Kind = atSubForm;
            source.Key1 = line.FormItem()->Display_ID;
            source.Key2 = line.FlowISN;
        }
        break;
    case sEvents:
        source.Kind = atUserEvent;
        source.Key1 = line.Event()->EventID;
        break;
    case sMenus:
    case sMenuProperties:
        source.Kind = atMenuArg;
        source.Key1 = line.Extras()->MainMenuID;
        source.Key2 = line.Extras()->MenuEntryID;
        break;
    default:
        break;
    }
    // Keeps the rule that a source without a kind has no keys. A logic line of another operation
    // type, for instance, arrives here with its Operation_ID in Key1.
    if (source.Kind == atNA)
        source.Key1 = source.Key2 = 0;
    return source;
}

bool IsExactlyTwoBlank(bool aA, bool aB, bool aC)
{
    // Blank, blank, filled adds up to 2 and gives true; three blanks add up to 3 and give false.
    return int(aA) + int(aB) + int(aC) == 2;
}

bool ArgumentsDiffer(const TMrgArgument &aA, const TMrgArgument &aB)
{
    // A field added to the argument record has to be added here too if a change of it should be
    // marked.
    return aA.ISN != aB.ISN || aA.Name != aB.Name || aA.Expression != aB.Expression
        || aA.VarISN != aB.VarISN || aA.VarParentISN != aB.VarParentISN || aA.Skip != aB.Skip
        || aA.Model != aB.Model || aA.Picture != aB.Picture || aA.RemoteName != aB.RemoteName
        || aA.NameSpace != aB.NameSpace || aA.Xsdtype != aB.Xsdtype || aA.Mode != aB.Mode
        || aA.Header != aB.Header || aA.DotNetType != aB.DotNetType
        || aA.DotNetReference != aB.DotNetReference || aA.Attribute != aB.Attribute
        || aA.Magic_Component_ID != aB.Magic_Component_ID || aA.Comment != aB.Comment;
}

// Pairs arguments by position, not by name. With two arguments in Base and three in Left, the
// third Left argument is compared with a default row that the resize added to Base. An argument
// inserted at the front therefore shifts the pairs, and the rows after it are marked wherever the
// shifted neighbours differ.
void MarkArgumentChanges(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase)
{
    const std::size_t n = std::max({ aLeft.size(), aRight.size(), aBase.size() });
    aLeft.rows().resize(n);
    aRight.rows().resize(n);
    aBase.rows().resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        TMrgCommon &l = aLeft[k];
        TMrgCommon &r = aRight[k];
        TMrgCommon &b = aBase[k];
        if (ArgumentsDiffer(*l.Argument(), *b.Argument())) {
            markChanged(l);
            markChanged(b);
            b.LeftSideMode = QStringLiteral("C");
            b.ChangeSide = csLeft;
        }
        if (ArgumentsDiffer(*r.Argument(), *b.Argument())) {
            // Given lists that arrive unmarked, a mark on Base here was set by the Left test just
            // above, so both branches changed this argument. The two branches are not compared
            // with each other: the same new value on both also gives "CC".
            if (!b.vMode.isEmpty()) {
                for (TMrgCommon *line : { &l, &r, &b }) {
                    line->vMode = QStringLiteral("CC");
                    line->ChangeSide = csBoth;
                }
            } else {
                markChanged(r);
                markChanged(b);
                b.ChangeSide = csRight;
            }
            b.RightSideMode = QStringLiteral("C");
        }
    }
    // Copied after the loop above has finished, because a row's "C" can still turn into "CC"
    // there.
    for (MrgLines *lines : { &aLeft, &aRight, &aBase }) {
        for (TMrgCommon &line : *lines)
            line.vMode_toShow = line.vMode;
    }
}

void MergeOperationArguments(const ArgumentListBuilder &aBuilder, TSection aSection,
                             const MrgLines &aLeft, const MrgLines &aRight, const MrgLines &aBase,
                             int aIndex)
{
    SectionArrays *set = WorkingSet(sArguments);
    if (!set)
        return;
    // Logic lines carry a flag that saves building the lists; lines of other sections go on and
    // are decided by their source kind. Returning here leaves the working arrays as they were.
    if (aSection == sLogic && !LineHasArguments(aSection, aLeft, aRight, aBase, aIndex))
        return;

    // Each side is asked with its own line's program, task and data index, as the same operation
    // can stand elsewhere in another project. An index beyond the owners gives atNA and so an
    // empty list.
    const auto build = [&](const MrgLines &aOwners, int aSlot) {
        int program = 0;
        int task = 0;
        GetLineProgramAndTask(aOwners, aIndex, program, task);
        const int dataIndex = exists(aOwners, aIndex) ? aOwners[aIndex].IndexToData : 0;
        const ArgumentListSource source
            = GetArgumentListSource(aSection, aSlot, dataIndex, aOwners, aIndex);
        if (source.Kind == atNA || !aBuilder)
            return MrgLines();
        return aBuilder(aSlot, source, program, dataIndex, task);
    };
    set->Left = build(aLeft, LeftProjectSlot);
    set->Right = build(aRight, RightProjectSlot);
    set->Base = build(aBase, BaseProjectSlot);

    if (set->Left.empty() && set->Right.empty() && set->Base.empty())
        return;

    // An argument list the ancestor lacks: Base gets a filler opposite every branch argument.
    if (IsSectionEmpty(sArguments, set->Base)) {
        // With two arguments in Left and three in Right, Base becomes three fillers.
        set->Base.rows().resize(std::max(set->Left.size(), set->Right.size()));
        for (TMrgCommon &line : set->Base)
            line.BlankLine = true;
    }

    // With two of the owning lines blank, the owner exists on one side alone, for example an
    // operation that one branch added. Its arguments have no counterpart and stay unmarked.
    if (!IsExactlyTwoBlank(IsMrgBlankLine(aLeft, aIndex), IsMrgBlankLine(aRight, aIndex),
                           IsMrgBlankLine(aBase, aIndex)))
        MarkArgumentChanges(set->Left, set->Right, set->Base);
}

} // namespace merge
