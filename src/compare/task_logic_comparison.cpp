/*
 * Pairs the lines of two logic lists, marks what differs and decides whether the arguments of two
 * paired operations are the same. Lines are first turned into text keys, and a diff of the keys
 * tells which lines belong together; only paired lines then go on to a test of their contents.
 * Data-view rows leave the pairing to the keyed comparison, while merge lines and header lines use
 * the diff document directly. Marks are "D" for left only, "A" for right only and "C" for changed,
 * and the colours are set last.
 */
#include "compare/task_logic_comparison.h"

#include "compare/comparison_frame.h"
#include "compare/comparison_store.h"
#include "compare/decimal_text.h"
#include "compare/item_equality.h"
#include "foundation/diff_document.h"
#include "foundation/diff_engine.h"
#include "foundation/text_hash.h"
#include "foundation/text_helpers.h"
#include "model/index_accessors.h"
#include "model/project_store.h"
#include "text/expression_text.h"

namespace compare {

using foundation::CompareOptions;
using model::IndexRange;
using model::TComp_Data;
using namespace records;

namespace {

QString number(int aValue)
{
    return DecimalText(aValue);
}

// The data-view key: the CRC of the line's decimal ISN, as an unsigned number.
QString dataViewKey(const TCodeView_Logic &aLine)
{
    // Equal ISNs give equal keys, but two different ISNs could share a CRC. The pairing test in
    // compareDataViews therefore compares FlowISN itself.
    const QString isn = DecimalText(aLine.FlowISN);
    return QString::number(foundation::CalcTextCRC32(isn.constData(), isn.size()));
}

// Runs a diff of two key lists and keeps the document for the compared lines.
struct KeyDocument
{
    // The document is given the addresses of both key lists, so the lists must live, unchanged, as
    // long as this object is used. The engine's options and both texts have to be set before the
    // two rebuild calls, which work from them.
    KeyDocument(const QStringList &aLeft, const QStringList &aRight, bool aIgnoreBlanksAndCase)
    {
        engine.SetIgnoreBlanks(aIgnoreBlanksAndCase);
        engine.SetIgnoreCase(aIgnoreBlanksAndCase);
        document.SetRawDoc1(&aLeft);
        document.SetRawDoc2(&aRight);
        document.SetDiffEngine(&engine);
        document.RebuildAll();
        document.RebuildDiff();
    }

    // Declared before the document, which is given its address: members are destroyed in reverse
    // order, so the engine outlives the document.
    foundation::TDiffEngine engine;
    foundation::TDiffDocument document;
};

// Looks at vMode, the mark the comparisons set, and not at vMode_toShow, from which the colours
// are taken. An empty list counts as unmarked.
bool anyMarked(const std::vector<TMrgCommon> &aLines)
{
    for (const TMrgCommon &line : aLines) {
        if (!line.vMode.isEmpty())
            return true;
    }
    return false;
}

// Colours each line by its shown mark and passes colour and mark to a blank line opposite.
void colourMergeLines(std::vector<TMrgCommon> &aLeft, std::vector<TMrgCommon> &aRight,
                      const CompareOptions &aOptions)
{
    // The line with the same index in the other list is taken as the opposite one. The call for
    // the opposite line is made for each line without a check here, so the test for a blank line
    // is left to it.
    auto colourSide = [&](std::vector<TMrgCommon> &aLines, std::vector<TMrgCommon> &aOpposite) {
        for (int i = 0; i < static_cast<int>(aLines.size()); ++i) {
            TMrgCommon &line = aLines[std::size_t(i)];
            GetMarkColor(line.vMode_toShow, line.LineBGColor, aOptions);
            MarkMergeBlankLine(aOpposite, i, line.LineBGColor, line.vMode_toShow);
        }
    };
    // The left pass may already hand its mark to a blank line on the right; the right pass then
    // colours that line from the mark it was given.
    colourSide(aLeft, aRight);
    colourSide(aRight, aLeft);
}

// ---- Arguments --------------------------------------------------------------------------------

// One argument as compared: its fields in order, then its expression when it has one.
struct ArgumentView
{
    // Compared as one list, value by value, so each kind of argument must put its fields in the
    // same order for both sides.
    QStringList fields;
    // When false, the three numbers below stay 0 and are not read.
    bool hasExpression = false;
    int program = 0;
    int task = 0;
    int expression = 0;
};

// The arguments of one operation, in the order of the store's array: those of the operation's
// program and task range that belong to the same line (program, task, unit and line number).
// Line numbers start again after the data view, so the unit is what tells apart two lines of
// one number.
template<typename Op, typename Arg, typename View>
std::vector<ArgumentView>
operationArguments(const std::vector<Op> &aOperations, const std::vector<Arg> &aArguments,
                   const TComp_Data &aSide, int aIndex,
                   IndexRange (*aRange)(const TComp_Data &, int, int), View aView)
{
    std::vector<ArgumentView> result;
    // An index outside the operations gives no arguments, the same result as an operation that has
    // none.
    if (aIndex < 0 || aIndex >= static_cast<int>(aOperations.size()))
        return result;
    const Op &op = aOperations[std::size_t(aIndex)];
    const IndexRange range = aRange(aSide, op.Program_ID, op.Task_ID);
    // Stop is the last index included, and it is cut to the array. With Start 3, Stop 9 and 8
    // arguments the loop visits 3 to 7; with Start and Stop both -1 it runs from 0 to -1, so not
    // at all.
    const int last = std::min<int>(range.Stop, static_cast<int>(aArguments.size()) - 1);
    for (int i = std::max(0, range.Start); i <= last; ++i) {
        const Arg &arg = aArguments[std::size_t(i)];
        if (arg.Program_ID == op.Program_ID && arg.Task_ID == op.Task_ID
            && arg.Operation_ID == op.Operation_ID && arg.Break_ID == op.Break_ID)
            result.push_back(aView(arg));
    }
    return result;
}

// aIndex counts in a different array for each kind: the call task, invoke or raise event
// operations, or the events for any other kind. aEventArguments matters only in that last case.
std::vector<ArgumentView> argumentsOf(const TComp_Data &aSide, TOperationType aKind, int aIndex,
                                      int aEventArguments, bool aByISN)
{
    switch (aKind) {
    case otCallTask:
        return operationArguments(aSide.Operations_Call_Task, aSide.Operations_Call_Task_Arguments,
                                  aSide, aIndex,
                                  &model::GetOperationsCallTaskArgumentsIndexRange_Comps,
                                  [](const TOperation_Call_Task_Argument &a) {
                                      return ArgumentView { { a.Arg_Name, number(a.v10_ParentID),
                                                              number(a.v10_VariableID), a.Skip },
                                                            true,
                                                            a.Program_ID,
                                                            a.Task_ID,
                                                            a.Expression };
                                  });
    case otInvoke:
        return operationArguments(
            aSide.Operations_Invoke, aSide.Operations_Invoke_Arguments, aSide, aIndex,
            &model::GetOperationsInvokeArgumentsIndexRange_Comps,
            [aByISN](const TOperation_Invoke_Argument &a) {
                QStringList fields { a.Arg_Name };
                // The variable is named either by its two v10 numbers or by Arg_Var_AA_ID, giving
                // five or four fields in all. Both sides must be read with the same flag,
                // otherwise the lists differ in length and each pair would count as different.
                if (aByISN)
                    fields << number(a.v10_ParentID) << number(a.v10_VariableID);
                else
                    fields << number(a.Arg_Var_AA_ID);
                fields << foundation::CharText(a.Skip) << a.Arg_ExternalType;
                return ArgumentView { fields, true, a.Program_ID, a.Task_ID, a.Expression };
            });
    case otRaiseEvent:
        return operationArguments(
            aSide.Operations_Raise_Event, aSide.Operations_Raise_Event_Args, aSide, aIndex,
            &model::GetOperationsRaiseEventArgsIndexRange_Comps,
            [](const TOperation_Raise_Event_Argument &a) {
                return ArgumentView { { number(a.v10_ParentID), number(a.v10_VariableID),
                                        a.Arg_Name, foundation::CharText(a.Skip) },
                                      true,
                                      a.Program_ID,
                                      a.Task_ID,
                                      a.Expression };
            });
    default:
        break;
    }
    std::vector<ArgumentView> result;
    // Other kinds have arguments only when the caller asks for those of an event. With 0, as
    // CompareHandlers passes, the result is empty.
    if (aEventArguments <= 0 || aIndex < 0 || aIndex >= static_cast<int>(aSide.Events.size()))
        return result;
    const TEvent &event = aSide.Events[std::size_t(aIndex)];
    // No index range is used here: the whole array is searched for the event's program, task and
    // number, and the matches keep the array's order.
    for (const TEventArgument &a : aSide.EventArguments) {
        if (a.Program_ID == event.Program_ID && a.Task_ID == event.Task_ID
            && a.Event_ID == event.Event_ID)
            result.push_back({ { a.Name, number(a.ModelID), number(a.Magic_Component_ID),
                                 a.Attribute, a.Picture, a.Comment },
                               false,
                               0,
                               0,
                               0 });
    }
    return result;
}

bool expressionsDiffer(const ArgumentView &aLeft, const ArgumentView &aRight, bool aByISN,
                       ComparedSides aSides)
{
    if (aLeft.expression == aRight.expression)
        return false;
    // By ISN, differing expression numbers are already a difference. Otherwise their texts decide,
    // each read in its own side, program and task: expression 3 on the left and 7 on the right are
    // equal when they read the same.
    if (aByISN)
        return true;
    return text::GetExpressionTextByFlowISN(aSides.left, aLeft.program, aLeft.task, true,
                                            aLeft.expression)
        != text::GetExpressionTextByFlowISN(aSides.right, aRight.program, aRight.task, true,
                                            aRight.expression);
}

// The item test of two paired logic lines, as the logic comparisons call it.
template<typename Line>
bool logicLinesEqual(const CompareOptions &aOptions, const Line &aLeft, const Line &aRight,
                     const ComparedSides &aSides, bool aDecideByFields)
{
    return AreSectionItemsEqual(aOptions, aSides, aLeft.OpType, aRight.OpType, QString(), QString(),
                                aLeft.Columns, aRight.Columns, aLeft.Operation_Index,
                                aRight.Operation_Index, aLeft.Break_Level_index,
                                aRight.Break_Level_index, QStringLiteral("C"), aDecideByFields);
}

} // namespace

// ---- Data view ----------------------------------------------------------------------------------

namespace {

// Describes to the keyed comparison how data-view lines are matched and tested. The two tests hold
// aOptions by reference, so they must not be kept beyond this call. Inside them aLeft and aRight
// are single lines, not the lists of the same name.
bool compareDataViews(std::vector<TCodeView_Logic> &aLeft, std::vector<TCodeView_Logic> &aRight,
                      const CompareOptions &aOptions, ComparedSides aSides)
{
    KeyedComparison<TCodeView_Logic> how;
    how.key = dataViewKey;
    const bool byFields = aOptions.cbCompareWithISN;
    how.itemsEqual = [&aOptions, byFields, aSides](const TCodeView_Logic &aLeft,
                                                   const TCodeView_Logic &aRight) {
        return logicLinesEqual(aOptions, aLeft, aRight, aSides, byFields);
    };
    how.pairAsChanged
        = [&aOptions, aSides](const TCodeView_Logic &aLeft, const TCodeView_Logic &aRight) {
              // Two lines of one ISN whose contents differ are the same line, changed, rather than
              // one deleted and one added. This test passes false for the decision by fields
              // whatever cbCompareWithISN says, unlike itemsEqual above.
              return aLeft.FlowISN == aRight.FlowISN
                  && !logicLinesEqual(aOptions, aLeft, aRight, aSides, false);
          };
    how.changedWhateverShown = true;
    how.colour = false;
    return CompareKeyedLists(aLeft, aRight, how, aOptions, false);
}

} // namespace

ComparedRows<TCodeView_Logic> CompareDataViewRows(std::vector<TCodeView_Logic> aLeft,
                                                  std::vector<TCodeView_Logic> aRight,
                                                  const CompareOptions &aOptions,
                                                  ComparedSides aSides)
{
    // The lists are moved into the result first and compared there, so the caller's aligned rows
    // and the marked flag come back together.
    ComparedRows<TCodeView_Logic> rows { std::move(aLeft), std::move(aRight) };
    rows.marked = compareDataViews(rows.left, rows.right, aOptions, aSides);
    return rows;
}

// ---- Merge lines
// ----------------------------------------------------------------------------------

QString HandlerLineKey(TSection aSection, const TMrgCommon &aLine)
{
    // Lines below a unit's header, and all task lines, are known by their ISN alone. A header line
    // at level 0 is known by its content instead, so the same unit is found again even under
    // another ISN.
    if (aSection == sTasks || aLine.Level != 0)
        return QString::number(aLine.FlowISN);
    // Dereferenced without a check: a line at level 0 outside the task section must carry a logic
    // item. Task lines carry none, and have returned above.
    const TMrgDataView &unit = *aLine.Logic();
    const QString &code = unit.Break_Level;
    QStringList parts { code };
    // A handler is told apart by its whole event: type, action, key, error, time, expression and
    // the numbers of the fields and events it refers to. Changing one of these makes another key,
    // so the handler is no longer paired by it.
    if (code == QLatin1String("HU")) {
        const records::TLogicUnitEvent &h = unit.EventHandler;
        parts << foundation::CharText(h.Event_Type) << number(h.Event_Action)
              << number(h.Key_Action) << number(h.Error) << number(h.Time)
              << number(h.Expression) + number(h.v10_EventFieldID) << number(h.v10_UserEventID)
              << number(h.v10_UserEventParentID) << number(h.v10_EventFieldParentID)
              << number(h.Magic_Component_v10_ID) << unit.TXT << unit.ParametersInfo;
    } else if (code == QLatin1String("TP") || code == QLatin1String("TS")
               || code == QLatin1String("RP") || code == QLatin1String("RS")) {
        // A task or record prefix or suffix is one per task: matched whatever its text.
    } else if (code == QLatin1String("F")) {
        // A unit "F" with the text "Calc" and the parameter info "A" gets the key "F Calc A", so a
        // change in its parameters gives it a new key.
        parts << unit.TXT << unit.ParametersInfo;
    } else if (code == QLatin1String("VC")) {
        parts << unit.TXT << number(unit.FieldID) << unit.ParametersInfo;
    } else {
        parts << unit.TXT;
    }
    return parts.join(QLatin1Char(' '));
}

bool CompareHandlers(TSection aSection, std::vector<TMrgCommon> &aLeftLines,
                     std::vector<TMrgCommon> &aRightLines, TComparedLines &aComparedLines,
                     int aLeftColumn, int aRightColumn, bool aMarksOnly,
                     const CompareOptions &aOptions, ComparedSides aSides)
{
    QStringList leftKeys;
    QStringList rightKeys;
    // For any other section the key lists stay empty, and the diff and the compared lines are
    // built from nothing.
    if (aSection == sLogic || aSection == sTasks) {
        leftKeys.reserve(static_cast<qsizetype>(aLeftLines.size()));
        rightKeys.reserve(static_cast<qsizetype>(aRightLines.size()));
        for (const TMrgCommon &line : aLeftLines)
            leftKeys.append(HandlerLineKey(aSection, line));
        for (const TMrgCommon &line : aRightLines)
            rightKeys.append(HandlerLineKey(aSection, line));
    }
    const KeyDocument diff(leftKeys, rightKeys, true);
    const foundation::TDiffDocument &document = diff.document;
    // Key i was made from line i, so the line numbers of the diff also index the line lists. This
    // alignment is all that task lines get; the marks below are for logic lines. The line lists
    // themselves keep their length and order, as the alignment goes into aComparedLines.
    foundation::BuildComparedLines(document, leftKeys, rightKeys, aComparedLines, aLeftColumn,
                                   aRightColumn);

    if (aSection == sLogic) {
        for (int i = 0; i < document.Count(); ++i) {
            const foundation::TDiffLine *line = document.Line(i);
            // Each line number is read only in the mode where that side has a line.
            if (line->Mode() == foundation::dmOnlyDoc1)
                aLeftLines[std::size_t(line->LineNo1())].vMode = QStringLiteral("D");
            else if (line->Mode() == foundation::dmOnlyDoc2)
                aRightLines[std::size_t(line->LineNo2())].vMode = QStringLiteral("A");
        }
        // Task lines carry no logic item: only logic lines go to the item test.
        for (int i = 0; i < document.Count(); ++i) {
            const foundation::TDiffLine *line = document.Line(i);
            if (line->Mode() != foundation::dmBothDocuments)
                continue;
            TMrgCommon &left = aLeftLines[std::size_t(line->LineNo1())];
            TMrgCommon &right = aRightLines[std::size_t(line->LineNo2())];
            const TMrgDataView &l = *left.Logic();
            const TMrgDataView &r = *right.Logic();
            // The test reads the columns of remarks only: the lines keep them pooled, and no
            // other pair has them made into texts.
            const bool remarks = l.OpType == otRemark;
            // Equal keys only say that two lines belong together; this test decides whether their
            // contents differ. IndexToData is each line's place in its own side's data, so left
            // and right must not be swapped.
            bool changed = !AreSectionItemsEqual(
                aOptions, aSides, l.OpType, r.OpType, QString(), QString(),
                remarks ? TLogicLineColumn(l.Columns) : kNoLogicLineColumns,
                remarks ? TLogicLineColumn(r.Columns) : kNoLogicLineColumns, left.IndexToData,
                right.IndexToData, l.Break_Level_index, r.Break_Level_index, QStringLiteral("C"),
                aOptions.cbCompareWithISN);
            // Arguments are looked at only when the item test found no difference. The types must
            // agree because the type selects the array both indexes point into.
            if (!changed && l.OpType == r.OpType
                && (l.OpType == otCallTask || l.OpType == otInvoke || l.OpType == otRaiseEvent))
                changed = AreOperationArgumentsDifferent(l.OpType, left.IndexToData,
                                                         right.IndexToData, 0, aOptions, aSides);
            if (changed) {
                left.vMode = QStringLiteral("C");
                right.vMode = QStringLiteral("C");
            }
        }
    }

    // The marks are already set at this point, but the result is false even when there are some. A
    // caller asking for marks only must read the lines, not the result.
    if (aMarksOnly)
        return false;
    colourMergeLines(aLeftLines, aRightLines, aOptions);
    // Marks are not cleared in this function, so lines that came in with one count as well.
    return anyMarked(aLeftLines) || anyMarked(aRightLines);
}

bool CompareHandlerHeaders(TSection aSection, std::vector<TMrgCommon> &aLeftLines,
                           std::vector<TMrgCommon> &aRightLines, const CompareOptions &aOptions)
{
    // The section decides what identifies a header: the ISN for data sources, the property's name
    // for project properties. ProjProps() is dereferenced, so each line of that section must carry
    // such an item.
    auto keyOf = [aSection](const TMrgCommon &aLine) {
        if (aSection == sDataSources)
            return QString::number(aLine.FlowISN);
        if (aSection == sProjProps)
            return aLine.ProjProps()->PropertyName;
        return QString();
    };
    QStringList leftKeys;
    QStringList rightKeys;
    for (const TMrgCommon &line : aLeftLines)
        leftKeys.append(keyOf(line));
    for (const TMrgCommon &line : aRightLines)
        rightKeys.append(keyOf(line));
    const KeyDocument diff(leftKeys, rightKeys, true);
    const foundation::TDiffDocument &document = diff.document;

    // Marks have to be set before the lists are rebuilt below, because the diff's line numbers
    // refer to the lists as they came in. Lines found on one side only keep the mark they arrived
    // with.
    if (aSection == sProjProps) {
        for (int i = 0; i < document.Count(); ++i) {
            const foundation::TDiffLine *line = document.Line(i);
            if (line->Mode() != foundation::dmBothDocuments)
                continue;
            TMrgCommon &left = aLeftLines[std::size_t(line->LineNo1())];
            TMrgCommon &right = aRightLines[std::size_t(line->LineNo2())];
            const TMrgProjProps &l = *left.ProjProps();
            const TMrgProjProps &r = *right.ProjProps();
            // The name is compared again although it was the key: the diff ignores case, so
            // "Title" and "TITLE" are paired, and are marked as changed here.
            if (l.PropertyName != r.PropertyName || l.Arg_Val != r.Arg_Val || l.Arg_Obj != r.Arg_Obj
                || l.Arg_Comp != r.Arg_Comp) {
                left.vMode = QStringLiteral("C");
                right.vMode = QStringLiteral("C");
            }
        }
    }

    // Both new lists get one row for each line of the diff, so row i on the left faces row i on
    // the right. Left keys 1, 2 and right keys 2, 3 with 2 paired give three rows, each side
    // having one blank.
    std::vector<TMrgCommon> left;
    std::vector<TMrgCommon> right;
    left.reserve(std::size_t(document.Count()));
    right.reserve(std::size_t(document.Count()));
    TMrgCommon blank;
    blank.BlankLine = true;
    for (int i = 0; i < document.Count(); ++i) {
        const foundation::TDiffLine *line = document.Line(i);
        const bool hasLeft
            = line->Mode() == foundation::dmBothDocuments || line->Mode() == foundation::dmOnlyDoc1;
        const bool hasRight
            = line->Mode() == foundation::dmBothDocuments || line->Mode() == foundation::dmOnlyDoc2;
        left.push_back(hasLeft ? aLeftLines[std::size_t(line->LineNo1())] : blank);
        right.push_back(hasRight ? aRightLines[std::size_t(line->LineNo2())] : blank);
    }
    // From here on the diff's line numbers no longer fit the lists. Colouring comes after this
    // step because it finds the opposite line by its index.
    aLeftLines = std::move(left);
    aRightLines = std::move(right);

    colourMergeLines(aLeftLines, aRightLines, aOptions);
    return anyMarked(aLeftLines) || anyMarked(aRightLines);
}

void MarkMergeBlankLine(std::vector<TMrgCommon> &aLines, int aIndex, RgbColor aColour,
                        const QString &aMark)
{
    MarkBlankLine(aLines, aIndex, aColour, aMark);
}

// ---- Arguments and parameters
// ---------------------------------------------------------------------

bool AreOperationArgumentsDifferent(TOperationType aKind, int aLeftIndex, int aRightIndex,
                                    int aEventArguments, const CompareOptions &aOptions,
                                    ComparedSides aSides)
{
    const TComp_Data *leftSide = aSides.left.data;
    const TComp_Data *rightSide = aSides.right.data;
    // With either side not loaded nothing can be compared, and the answer is "not different".
    if (!leftSide || !rightSide)
        return false;
    const bool byISN = aOptions.rbCompareUsedExpressionsByISN;
    const std::vector<ArgumentView> left
        = argumentsOf(*leftSide, aKind, aLeftIndex, aEventArguments, byISN);
    const std::vector<ArgumentView> right
        = argumentsOf(*rightSide, aKind, aRightIndex, aEventArguments, byISN);
    // Checked first, so that the loop may use one index for both lists.
    if (left.size() != right.size())
        return true;
    // Arguments are compared by position: the same two arguments in another order count as
    // different.
    for (std::size_t k = 0; k < left.size(); ++k) {
        if (left[k].fields != right[k].fields)
            return true;
        // Asking the left argument is enough, since both lists were built for the same kind and
        // agree on whether there is an expression.
        if (left[k].hasExpression && expressionsDiffer(left[k], right[k], byISN, aSides))
            return true;
    }
    return false;
}

} // namespace compare
