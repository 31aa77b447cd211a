/*
 * Pairs the lines of two tasks' data views or logic and finds where they differ. Each public
 * comparison builds one key text per line for either side, and compareHashed passes hashes of
 * those texts to the shared keyed-list frame, together with the callbacks that lineComparison sets
 * up. Keys serve to bring lines opposite each other, while linesEqual judges a pair by its items.
 * The logic comparison adds a nested test of argument lists and, once the frame is done, evens out
 * the levels of fillers. Keys belong to lines by position, so they have to be built from the same
 * vectors that are then compared.
 */
#include "compare_app/compare/task_logic_comparison.h"

#include "compare/comparison_frame.h"
#include "compare_app/compare/item_equality.h"
#include "compare_app/compare/operation_argument_lists.h"
#include "compare_app/text/references.h"
#include "foundation/text_hash.h"

namespace compare_app::compare {

using records::TCodeView_Logic;
using records::TLogicLineColumn;

namespace logic_keys_detail {

QString isnText(int aValue)
{
    return QString::number(aValue);
}

// A line without an operation type is a header only when it carries a break level; dataViewKey
// sends other untyped lines to its default case.
bool isUnitHeader(const TCodeView_Logic &aLine)
{
    return aLine.OpType == records::otNone && !aLine.Break_Level.isEmpty();
}

// The field ISN of the Select behind a data-view line; the line's own when the side has no such
// Select row.
int selectFieldISN(const ProjectSideRef &aSide, const TCodeView_Logic &aLine)
{
    const ::model::TComp_Data *data = aSide.data();
    // Index 0 is a valid row. A negative index, or one past the end of the table, falls through to
    // the line's own field ISN.
    if (data != nullptr && aLine.Operation_Index >= 0
        && aLine.Operation_Index < static_cast<int>(data->Operations_Select.size()))
        return data->Operations_Select[std::size_t(aLine.Operation_Index)].Field_ISN;
    return aLine.FieldISN;
}

// By ISN, a Select is keyed by its field, an End Link still by its column 2, and the other lines
// by their FlowISN. By text, the columns are joined without a separator, so "AB" and "C" give
// "ABC".
QString dataViewKey(const ProjectSideRef &aSide, const TCodeView_Logic &aLine, bool aByISN)
{
    const TLogicLineColumn &c = aLine.Columns;
    if (isUnitHeader(aLine))
        return aByISN ? isnText(aLine.FlowISN) : c.Column2 + c.Column3;
    switch (aLine.OpType) {
    case records::otSelect:
        // Keyed by the field and not by the line, so two Selects of one field get the same key
        // even when their FlowISN differ.
        if (aByISN)
            return isnText(selectFieldISN(aSide, aLine));
        if (aLine.Select_Mode == QLatin1Char('V'))
            return c.Column3 + c.Column5;
        if (aLine.Select_Mode == QLatin1Char('R'))
            return c.Column3 + c.Column4;
        // Another kind of Select: its kind label and what it shows.
        return c.Column3 + c.Column4 + c.Column5;
    case records::otEndLink:
        return c.Column2;
    case records::otLink:
    case records::otDeclare:
        return aByISN ? isnText(aLine.FlowISN) : c.Column2;
    case records::otRemark:
        // By text all remarks share one key, so editing a remark does not change its key and the
        // two versions can still be paired.
        return aByISN ? isnText(aLine.FlowISN) : QStringLiteral("REMARK");
    default:
        // Any other line pairs by its kind label and its first column of text.
        return aByISN ? isnText(aLine.FlowISN) : c.Column2 + c.Column3;
    }
}

QString logicKey(const ProjectSideRef &aSide, const TCodeView_Logic &aLine, bool aByISN)
{
    // Unlike the data view, the ISN mode makes no exception here: unit headers, Selects and
    // remarks are keyed by FlowISN as well.
    if (aByISN)
        return isnText(aLine.FlowISN);
    const TLogicLineColumn &c = aLine.Columns;
    if (aLine.OpType == records::otNone)
        return c.Column2 + c.Column3;
    switch (aLine.OpType) {
    case records::otRemark:
        return QStringLiteral("REMARK");
    case records::otUpdate: {
        // Stays 0 when the side has no data or no such Update row; the lookup below is then made
        // with 0.
        int variable = 0;
        const ::model::TComp_Data *data = aSide.data();
        if (data != nullptr && aLine.Operation_Index >= 0
            && aLine.Operation_Index < static_cast<int>(data->Operations_Update.size()))
            variable = data->Operations_Update[std::size_t(aLine.Operation_Index)].v10_VariableID;
        // The key names the updated field as well as the kind: "Update " with field ISN 12 gives
        // "Update12". Updates of different fields therefore get different keys, and padding around
        // the label does not matter.
        return c.Column3.trimmed()
            + isnText(compare_app::text::GetSelectFieldISNByV10ID(
                aSide.lookupSlot(), aLine.Program_ID, aLine.Task_ID, variable));
    }
    case records::otRaiseEvent:
        return c.Column3.trimmed() + c.Column5.trimmed();
    default:
        // Lines of one kind pair in their order and are then tested item by item; the kinds
        // without a rule of their own (Select, Exit, Link, Browse, Declare) do the same.
        return c.Column3;
    }
}

QString hashed(const QString &aKey)
{
    // The length is counted in UTF-16 code units, not bytes. The CRC is returned as decimal text
    // because keys are strings.
    return QString::number(foundation::CalcTextCRC32(aKey.constData(), aKey.size()));
}

// The mode is a parameter and is not read from the options, because pairAsChanged asks for the
// comparison without ISNs whatever the option says.
bool linesEqual(const foundation::CompareOptions &aOptions, const ::compare::ComparedSides &aSides,
                const TCodeView_Logic &aLeft, const TCodeView_Logic &aRight, bool aByISN)
{
    return compare_app::compare::AreSectionItemsEqual(
        aOptions, aSides, aLeft.OpType, aRight.OpType, QString(), QString(), aLeft.Columns,
        aRight.Columns, aLeft.Operation_Index, aRight.Operation_Index, aLeft.Break_Level_index,
        aRight.Break_Level_index, QStringLiteral("C"), aByISN);
}

// The keyed comparison of both lists, with the keys hashed once up front: the frame asks a
// key per row, and rows are looked up by their position.
::compare::KeyedComparison<TCodeView_Logic>
lineComparison(const foundation::CompareOptions &aOptions, const ::compare::ComparedSides &aSides,
               bool aSameKindToPair)
{
    ::compare::KeyedComparison<TCodeView_Logic> how;
    how.changedWhateverShown = true;
    // The options are captured by reference, so they must outlive the returned object; the sides
    // are copied into it.
    how.itemsEqual
        = [&aOptions, aSides](const TCodeView_Logic &aLeft, const TCodeView_Logic &aRight) {
              return linesEqual(aOptions, aSides, aLeft, aRight, aOptions.cbCompareWithISN);
          };
    // Accepts two lines with the same FlowISN whose items differ. If both carry 40 and one was
    // edited, the answer is true; if their items are equal, it is false. With aSameKindToPair, a
    // Select and a Link that share 40 are refused.
    how.pairAsChanged = [&aOptions, aSides, aSameKindToPair](const TCodeView_Logic &aLeft,
                                                             const TCodeView_Logic &aRight) {
        if (aLeft.FlowISN != aRight.FlowISN)
            return false;
        if (aSameKindToPair && aLeft.OpType != aRight.OpType)
            return false;
        return !linesEqual(aOptions, aSides, aLeft, aRight, false);
    };
    return how;
}

// The frame keys a row by a function of the row alone; the keys here also need the side, so
// each row's hashed key is computed first and handed over by the row's address.
bool compareHashed(std::vector<TCodeView_Logic> &aLeft, std::vector<TCodeView_Logic> &aRight,
                   const QStringList &aLeftKeys, const QStringList &aRightKeys,
                   ::compare::KeyedComparison<TCodeView_Logic> aHow,
                   const foundation::CompareOptions &aOptions, bool aCheckOnly)
{
    // A row's position is its distance from these addresses, so keys can be asked for only while
    // the rows sit in their original storage. A copied row or a reallocated vector would break the
    // lookup.
    const TCodeView_Logic *leftBase = aLeft.data();
    const TCodeView_Logic *rightBase = aRight.data();
    const std::size_t leftCount = aLeft.size();
    aHow.key = [&](const TCodeView_Logic &aRow) {
        // The row at leftBase + 3 gets aLeftKeys[3]. A row outside the left range is taken to be a
        // right one, and the count test skips the range check for an empty left list.
        if (leftCount > 0 && &aRow >= leftBase && &aRow < leftBase + leftCount)
            return hashed(aLeftKeys.at(qsizetype(&aRow - leftBase)));
        return hashed(aRightKeys.at(qsizetype(&aRow - rightBase)));
    };
    return ::compare::CompareKeyedLists(aLeft, aRight, aHow, aOptions, aCheckOnly);
}

} // namespace logic_keys_detail

// Key i belongs to line i; compareHashed depends on this when it turns a row's address into an
// index.
QStringList BuildDataViewCompareKeys(const ProjectSideRef &aSide,
                                     const std::vector<TCodeView_Logic> &aLines, bool aByISN)
{
    QStringList keys;
    keys.reserve(qsizetype(aLines.size()));
    for (const TCodeView_Logic &line : aLines)
        keys.append(logic_keys_detail::dataViewKey(aSide, line, aByISN));
    return keys;
}

QStringList BuildLogicCompareKeys(const ProjectSideRef &aSide,
                                  const std::vector<TCodeView_Logic> &aLines, bool aByISN)
{
    QStringList keys;
    keys.reserve(qsizetype(aLines.size()));
    for (const TCodeView_Logic &line : aLines)
        keys.append(logic_keys_detail::logicKey(aSide, line, aByISN));
    return keys;
}

bool CompareTaskDataView(std::vector<TCodeView_Logic> &aLeft, std::vector<TCodeView_Logic> &aRight,
                         const foundation::CompareOptions &aOptions, bool aCheckOnly,
                         const ::compare::ComparedSides &aSides)
{
    const ::compare::ComparedSides &sides = aSides;
    const ProjectSideRef left = sideOf(aSides, ProjectSide::Left);
    const ProjectSideRef right = sideOf(aSides, ProjectSide::Right);
    // Both key lists are complete before compareHashed starts, so later realignment of the rows
    // cannot affect them. The true flag keeps lines of different kinds from being paired by
    // FlowISN alone.
    return logic_keys_detail::compareHashed(
        aLeft, aRight, BuildDataViewCompareKeys(left, aLeft, aOptions.cbCompareWithISN),
        BuildDataViewCompareKeys(right, aRight, aOptions.cbCompareWithISN),
        logic_keys_detail::lineComparison(aOptions, sides, true), aOptions, aCheckOnly);
}

bool CompareTaskLogic(std::vector<TCodeView_Logic> &aLeft, std::vector<TCodeView_Logic> &aRight,
                      const foundation::CompareOptions &aOptions, bool aCheckOnly,
                      const ::compare::ComparedSides &aSides)
{
    if (aLeft.empty() && aRight.empty())
        return false;
    const ::compare::ComparedSides &sides = aSides;
    const ProjectSideRef left = sideOf(aSides, ProjectSide::Left);
    const ProjectSideRef right = sideOf(aSides, ProjectSide::Right);
    ::compare::KeyedComparison<TCodeView_Logic> how
        = logic_keys_detail::lineComparison(aOptions, sides, false);
    // Compares the argument lists of two lines of the same kind. Kind 0 means the operation type
    // has no argument list to compare, so the lines do not differ on that account.
    how.nestedDiffer
        = [&aOptions, &aSides](TCodeView_Logic &aLeftLine, TCodeView_Logic &aRightLine) {
              if (aLeftLine.OpType != aRightLine.OpType)
                  return false;
              const int kind = ArgumentListKind(aLeftLine.OpType);
              return kind != 0
                  && CompareOperationArgumentLists(aSides, kind, aLeftLine.Operation_Index,
                                                   aRightLine.Operation_Index, aOptions);
          };
    // The result is held back because the level pass below needs the lists as the frame leaves
    // them.
    const bool differ = logic_keys_detail::compareHashed(
        aLeft, aRight, BuildLogicCompareKeys(left, aLeft, aOptions.cbCompareWithISN),
        BuildLogicCompareKeys(right, aRight, aOptions.cbCompareWithISN), how, aOptions, aCheckOnly);
    // Both trees indent alike: a filler takes the level of the line it stands opposite.
    if (aLeft.size() == aRight.size()) {
        // The size test above guards the shared index: a check-only run may stop before alignment
        // and leave lists of different lengths. A filler opposite a line of level 3 gets level 3.
        for (std::size_t i = 0; i < aLeft.size(); ++i) {
            if (aLeft[i].BlankLine)
                aLeft[i].Level = aRight[i].Level;
            else if (aRight[i].BlankLine)
                aRight[i].Level = aLeft[i].Level;
        }
    }
    return differ;
}

} // namespace compare_app::compare
