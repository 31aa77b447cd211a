/*
 * Compares the sections of two tasks: expressions, tables, events, sorts, ranges, range variables
 * and the direct SQL command. Keyed sections fill a KeyedComparison with a key that pairs rows and
 * a test for equal pairs, then leave the work to CompareKeyedLists; ranges and the frame of the
 * SQL list are compared by position here and finish in showAndColour. The row functions take their
 * lists by value and return them marked, while CompareSQLArguments works on its caller's lists.
 * The SQL list also has its arguments read afresh from the sides, compared by key and put back
 * between its fixed rows.
 */
#include "compare/task_section_comparison.h"

#include "compare/item_equality.h"
#include "compare/task_logic_comparison.h"
#include "compare/task_section_lines.h"
#include "model/index_accessors.h"
#include "model/project_store.h"

#include <algorithm>

namespace compare {

namespace {

// The item test of a section that names its items by section: the loaded items behind the two
// rows (IndexToData) compared in the sides given.
template<class Row>
typename KeyedComparison<Row>::PairTest sectionItemTest(const foundation::CompareOptions &aOptions,
                                                        const QString &aSection,
                                                        ComparedSides aSides)
{
    // Options, section and sides are captured by value because the test outlives this call: it is
    // stored in a KeyedComparison or returned to a caller. The data the sides refer to must still
    // be there when the test runs.
    return [aOptions, aSection, aSides](const Row &aLeft, const Row &aRight) {
        // Each IndexToData is an index into its own side's data, so the left row must come from
        // the left side and the right row from the right one. Swapped sides would compare
        // unrelated items.
        return AreSectionItemsEqual(aOptions, aSides, otNone, otNone, aSection, aSection,
                                    ComparisonStore::EmptyLogicLineColumns,
                                    ComparisonStore::EmptyLogicLineColumns, aLeft.IndexToData,
                                    aRight.IndexToData, 0, 0);
    };
}

// Two lists compared by aCompare (over the lists in place) and returned.
template<class Row, class Compare>
ComparedRows<Row> comparedRows(std::vector<Row> aLeft, std::vector<Row> aRight, Compare aCompare)
{
    // The lists are moved into the result before aCompare runs, so the rows it marks, inserts or
    // replaces are the ones returned.
    ComparedRows<Row> rows { std::move(aLeft), std::move(aRight) };
    rows.marked = aCompare(rows.left, rows.right);
    return rows;
}

// Marks to show and colours of two lists compared by position (the last two steps of the
// frame): a shown mark colours its row, and a blank row opposite takes that colour.
template<class Row>
void showAndColour(std::vector<Row> &aLeft, std::vector<Row> &aRight,
                   const foundation::CompareOptions &aOptions, bool aShowEveryMark)
{
    for (std::vector<Row> *rows : { &aLeft, &aRight }) {
        for (Row &row : *rows) {
            // A mark that the options hide stays in vMode alone: the pair still counts as
            // different, but the row shows no mark.
            if (aShowEveryMark || IsMarkShown(row.vMode, aOptions))
                row.vMode_toShow = row.vMode;
        }
    }
    const auto colourSide = [&](std::vector<Row> &rows, std::vector<Row> &opposite) {
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            // The colour follows the shown mark, not vMode, so a hidden mark does not colour its
            // row.
            GetMarkColor(rows[std::size_t(i)].vMode_toShow, LineColor(rows[std::size_t(i)]),
                         aOptions);
            SetBlankLineColor(opposite, i, LineColor(rows[std::size_t(i)]));
        }
    };
    // Both directions are needed, since the blank row of a pair can stand in either list.
    colourSide(aLeft, aRight);
    colourSide(aRight, aLeft);
}

// Reads vMode and not the shown mark, so it reports a difference whether or not the mark is
// displayed.
template<class Row> bool anyMarked(const std::vector<Row> &aRows)
{
    return std::any_of(aRows.begin(), aRows.end(),
                       [](const Row &row) { return !row.vMode.isEmpty(); });
}

// The SQL argument rows of one kind of a program and task, in array order.
template<class Argument>
std::vector<TSQLArgument> sqlArgumentLines(const model::SideRef &aSide, int aProgram, int aTask,
                                           const std::vector<Argument> &aArray,
                                           model::IndexRange aRange, bool aShowExpressions)
{
    std::vector<TSQLArgument> lines;
    // The clamp also covers an empty array: last becomes -1 and the loop does not run.
    const int last = std::min(aRange.Stop, static_cast<int>(aArray.size()) - 1);
    for (int i = std::max(aRange.Start, 0); i <= last; ++i) {
        const Argument &a = aArray[std::size_t(i)];
        // Entries of other tasks inside the range are skipped, so the result does not depend on
        // the range being exact.
        if (a.Program_ID != aProgram || a.Task_ID != aTask)
            continue;
        TSQLArgument line;
        line.Arg_ID = a.Arg_ID;
        line.Arg_Var = a.Arg_Var;
        line.Arg_Expr_ID = a.Expression;
        line.ArgVar_v10ID = a.v10_VariableID;
        line.ArgVar_v10ParentID = a.v10_ParentID;
        line.XMLNode = a.XMLNode;
        // Passing 0 leaves the expression out of the text only. Arg_Expr_ID above keeps the real
        // id, so arguments can still be paired and compared by expression.
        line.Display_text
            = SQLArgumentText(aSide, aProgram, aTask, a.Arg_ID, aShowExpressions ? a.Expression : 0,
                              QStringLiteral(" "), a.Arg_Var, a.Program_ID, a.Task_ID, a.Arg_Var);
        lines.push_back(std::move(line));
    }
    return lines;
}

// A rebuilt direct SQL row of a compared argument.
TSQLCommand_array sqlArgumentRow(const TSQLArgument &aArgument, TDirectSQLItem aType)
{
    // The compared arguments are temporary, so their mark, colour and blank flag have to be
    // carried over here or the outcome of the argument comparison would be lost. The variable's id
    // becomes FieldISN and the expression's id ExprISN.
    TSQLCommand_array row;
    row.Level = 2;
    row.ArgumentType = aType;
    row.Display_text = aArgument.Display_text;
    row.Arg_ID = aArgument.Arg_ID;
    row.IndexToData = aArgument.IndexToData;
    row.NodePointer = aArgument.NodePointer;
    row.vMode_toShow = aArgument.vMode_toShow;
    row.vMode = aArgument.vMode;
    row.LineBGColor = aArgument.LineBGColor;
    row.BlankLine = aArgument.BlankLine;
    row.FlowISN = aArgument.FlowISN;
    row.XMLNode = aArgument.XMLNode;
    row.FieldISN = aArgument.ArgVar_v10ID;
    row.ParentISN = aArgument.ArgVar_v10ParentID;
    row.ExprISN = aArgument.Arg_Expr_ID;
    return row;
}

// Level 1 makes the row a heading. Values are at level 2, and the steps that compare or clear
// values go by that level.
TSQLCommand_array sqlHeaderRow(const char *aText, TDirectSQLItem aType)
{
    TSQLCommand_array row;
    row.Level = 1;
    row.ArgumentType = aType;
    row.Display_text = QLatin1String(aText);
    return row;
}

// The head of the old list (with its marks), the compared arguments between their headers and
// the old return-code row.
std::vector<TSQLCommand_array> rebuiltSQLList(const std::vector<TSQLCommand_array> &aOld,
                                              const std::vector<TSQLArgument> &aInput,
                                              const std::vector<TSQLArgument> &aOutput)
{
    // The head always fills indexes 0 to 6, with default rows standing in where the old list is
    // shorter. The input header is therefore at index 7 in both lists, which the colouring by
    // position relies on.
    constexpr std::size_t headRows = 7;
    std::vector<TSQLCommand_array> rows;
    rows.reserve(std::size_t(kSQLFixedLineCount) + aInput.size() + aOutput.size());
    for (std::size_t i = 0; i < headRows; ++i)
        rows.push_back(i < aOld.size() ? aOld[i] : TSQLCommand_array {});
    rows.push_back(sqlHeaderRow("Input Arguments", sqInputArgHeader));
    for (const TSQLArgument &a : aInput)
        rows.push_back(sqlArgumentRow(a, sqInputArg));
    rows.push_back(sqlHeaderRow("Output Arguments", sqOutputArgHeader));
    for (const TSQLArgument &a : aOutput)
        rows.push_back(sqlArgumentRow(a, sqOutputArg));
    rows.push_back(sqlHeaderRow("Return Code", sqRetCodeHeader));
    // The return code is searched by type because its position in the old list depends on how many
    // arguments came before it.
    const auto code = std::find_if(aOld.begin(), aOld.end(), [](const TSQLCommand_array &row) {
        return row.ArgumentType == sqRetCode;
    });
    // Without an old return-code row a default one is added, so both rebuilt lists still end with
    // a row under this header.
    TSQLCommand_array codeRow = code != aOld.end() ? *code : TSQLCommand_array {};
    codeRow.Arg_ID = 1;
    rows.push_back(std::move(codeRow));
    return rows;
}

} // namespace

// ---- Keyed sections -------------------------------------------------------------------------

std::function<bool(const TcodeView_PrgTaskIOFile_Array &, const TcodeView_PrgTaskIOFile_Array &)>
IODeviceItemTestIn(const foundation::CompareOptions &aOptions, ComparedSides aSides)
{
    return sectionItemTest<TcodeView_PrgTaskIOFile_Array>(aOptions, kIODeviceSection, aSides);
}

namespace {

bool compareExpressions(std::vector<TPrgTaskExpressions_Array> &aLeft,
                        std::vector<TPrgTaskExpressions_Array> &aRight,
                        const foundation::CompareOptions &aOptions)
{
    KeyedComparison<TPrgTaskExpressions_Array> how;
    // By ISN, an edited expression keeps its partner and can be reported as changed. By text, two
    // rows pair only if they differ in letter case at most, so a rewritten expression finds no
    // partner.
    const bool byIsn = aOptions.cbCompareWithISN;
    how.key = [byIsn](const TPrgTaskExpressions_Array &row) {
        return byIsn ? IsnKey(row.FlowISN) : row.Expression;
    };
    // The key diff ignores letter case; the texts themselves do not.
    how.itemsEqual = [](const TPrgTaskExpressions_Array &l, const TPrgTaskExpressions_Array &r) {
        return l.Expression == r.Expression;
    };
    return CompareKeyedLists(aLeft, aRight, how, aOptions, false);
}

bool compareDBTables(std::vector<TCodeView_PrgTaskDBTable_Array> &aLeft,
                     std::vector<TCodeView_PrgTaskDBTable_Array> &aRight,
                     const foundation::CompareOptions &aOptions, ComparedSides aSides)
{
    KeyedComparison<TCodeView_PrgTaskDBTable_Array> how;
    const bool byIsn = aOptions.cbCompareWithISN;
    // The hyphen keeps the two numbers apart: component 1 with ISN 23 gives "1-23" and component
    // 12 with ISN 3 gives "12-3", where plain joining would give "123" for both.
    how.key = [byIsn](const TCodeView_PrgTaskDBTable_Array &row) {
        return byIsn ? QString::number(row.Table_Magic_Component_v10_ID) + QLatin1Char('-')
                + QString::number(row.FlowISN)
                     : row.Display_text;
    };
    // The key only pairs the rows. Whether the two tables are equal is decided on the loaded
    // items, since rows with the same shown name can differ in their other settings.
    how.itemsEqual
        = sectionItemTest<TCodeView_PrgTaskDBTable_Array>(aOptions, kDBTableSection, aSides);
    return CompareKeyedLists(aLeft, aRight, how, aOptions, false);
}

bool compareEvents(std::vector<TcodeView_PrgTaskEvent_Array> &left,
                   std::vector<TcodeView_PrgTaskEvent_Array> &right,
                   const foundation::CompareOptions &aOptions, ComparedSides aSides)
{
    using Row = TcodeView_PrgTaskEvent_Array;
    KeyedComparison<Row> how;
    const bool byIsn = aOptions.cbCompareWithISN;
    how.key = [byIsn](const Row &row) { return byIsn ? IsnKey(row.FlowISN) : row.Display_text; };
    how.itemsEqual = sectionItemTest<Row>(aOptions, kEventSection, aSides);
    // Events equal item by item may still take other parameters.
    how.nestedDiffer = [&aOptions, aSides](Row &aLeft, Row &aRight) {
        return AreOperationArgumentsDifferent(otNone, aLeft.IndexToData, aRight.IndexToData, 1,
                                              aOptions, aSides);
    };
    return CompareKeyedLists(left, right, how, aOptions, false);
}

bool compareSorts(std::vector<TcodeView_PrgTaskSort_Array> &aLeft,
                  std::vector<TcodeView_PrgTaskSort_Array> &aRight,
                  const foundation::CompareOptions &aOptions, ComparedSides aSides)
{
    KeyedComparison<TcodeView_PrgTaskSort_Array> how;
    // Sorts are paired by segment id whatever the ISN option says, so a segment that now sorts by
    // something else is still compared with its counterpart.
    how.key = [](const TcodeView_PrgTaskSort_Array &row) { return IsnKey(row.SegmentID); };
    how.itemsEqual = sectionItemTest<TcodeView_PrgTaskSort_Array>(aOptions, kSortSection, aSides);
    return CompareKeyedLists(aLeft, aRight, how, aOptions, false);
}

bool compareRangeVariables(std::vector<TCodeView_PrgTaskRangeVariable_Array> &aLeft,
                           std::vector<TCodeView_PrgTaskRangeVariable_Array> &aRight,
                           const foundation::CompareOptions &aOptions, ComparedSides aSides)
{
    KeyedComparison<TCodeView_PrgTaskRangeVariable_Array> how;
    const bool byIsn = aOptions.cbCompareWithISN;
    // In text mode the whole shown line is the key, so a line whose text has changed no longer
    // pairs with its old form. In ISN mode it does, and the item test then finds the change.
    how.key = [byIsn](const TCodeView_PrgTaskRangeVariable_Array &row) {
        return byIsn ? IsnKey(row.FlowISN) : row.Display_text;
    };
    how.itemsEqual = sectionItemTest<TCodeView_PrgTaskRangeVariable_Array>(
        aOptions, kRangeVariablesSection, aSides);
    return CompareKeyedLists(aLeft, aRight, how, aOptions, false);
}

void removeBlankRows(std::vector<TCodeView_PrgTaskRangeVariable_Array> &aRows)
{
    // Removing keeps the order of the remaining rows, together with their marks and colours.
    aRows.erase(std::remove_if(
                    aRows.begin(), aRows.end(),
                    [](const TCodeView_PrgTaskRangeVariable_Array &row) { return row.BlankLine; }),
                aRows.end());
}

bool compareRanges(std::vector<TCodeView_PrgTaskRange_Array> &left,
                   std::vector<TCodeView_PrgTaskRange_Array> &right,
                   const foundation::CompareOptions &aOptions)
{
    bool marked = false;
    const std::size_t count = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Only the left row's level decides whether a pair is compared, so headers on the left are
        // passed over. Rows past the end of the shorter list are not compared.
        if (left[i].Level != 1 || left[i].PropValue == right[i].PropValue)
            continue;
        left[i].vMode = QStringLiteral("C");
        // The right row can be a header when the two lists are built differently; it then stays
        // unmarked and only the left row carries the change.
        if (right[i].Level == 1)
            right[i].vMode = QStringLiteral("C");
        // Set even if the options hide the mark, so the section reports a difference that its rows
        // may not display.
        marked = true;
    }
    showAndColour(left, right, aOptions, false);
    return marked;
}

} // namespace

// ---- Compared rows --------------------------------------------------------------------------

ComparedRows<TPrgTaskExpressions_Array>
CompareExpressionRows(std::vector<TPrgTaskExpressions_Array> aLeft,
                      std::vector<TPrgTaskExpressions_Array> aRight,
                      const foundation::CompareOptions &aOptions)
{
    return comparedRows(std::move(aLeft), std::move(aRight),
                        [&](auto &l, auto &r) { return compareExpressions(l, r, aOptions); });
}

ComparedRows<TCodeView_PrgTaskDBTable_Array>
CompareDBTableRows(std::vector<TCodeView_PrgTaskDBTable_Array> aLeft,
                   std::vector<TCodeView_PrgTaskDBTable_Array> aRight,
                   const foundation::CompareOptions &aOptions, ComparedSides aSides)
{
    return comparedRows(std::move(aLeft), std::move(aRight),
                        [&](auto &l, auto &r) { return compareDBTables(l, r, aOptions, aSides); });
}

ComparedRows<TcodeView_PrgTaskEvent_Array>
CompareEventRows(std::vector<TcodeView_PrgTaskEvent_Array> aLeft,
                 std::vector<TcodeView_PrgTaskEvent_Array> aRight,
                 const foundation::CompareOptions &aOptions, ComparedSides aSides)
{
    return comparedRows(std::move(aLeft), std::move(aRight),
                        [&](auto &l, auto &r) { return compareEvents(l, r, aOptions, aSides); });
}

ComparedRows<TcodeView_PrgTaskSort_Array>
CompareSortRows(std::vector<TcodeView_PrgTaskSort_Array> aLeft,
                std::vector<TcodeView_PrgTaskSort_Array> aRight,
                const foundation::CompareOptions &aOptions, ComparedSides aSides)
{
    return comparedRows(std::move(aLeft), std::move(aRight),
                        [&](auto &l, auto &r) { return compareSorts(l, r, aOptions, aSides); });
}

ComparedRows<TCodeView_PrgTaskRangeVariable_Array>
CompareRangeVariableRows(std::vector<TCodeView_PrgTaskRangeVariable_Array> aLeft,
                         std::vector<TCodeView_PrgTaskRangeVariable_Array> aRight,
                         const foundation::CompareOptions &aOptions, ComparedSides aSides)
{
    ComparedRows<TCodeView_PrgTaskRangeVariable_Array> rows
        = comparedRows(std::move(aLeft), std::move(aRight), [&](auto &l, auto &r) {
              return compareRangeVariables(l, r, aOptions, aSides);
          });
    // Blank rows go only after the comparison has finished with both lists. From here on, equal
    // indexes in the two lists no longer mean a pair, so nothing that works by position may
    // follow.
    removeBlankRows(rows.left);
    removeBlankRows(rows.right);
    return rows;
}

ComparedRows<TCodeView_PrgTaskRange_Array>
CompareRangeRows(std::vector<TCodeView_PrgTaskRange_Array> aLeft,
                 std::vector<TCodeView_PrgTaskRange_Array> aRight,
                 const foundation::CompareOptions &aOptions)
{
    return comparedRows(std::move(aLeft), std::move(aRight),
                        [&](auto &l, auto &r) { return compareRanges(l, r, aOptions); });
}

std::vector<TSQLArgument> BuildSQLInputArgumentLines(const model::SideRef &aSide, int aProgram,
                                                     int aTask)
{
    const model::TComp_Data *side = aSide.data;
    // A side without data gives an empty list, not an error, so the other side's arguments are
    // compared against nothing.
    if (!side)
        return {};
    // Input arguments include their expression in the shown text; the output builder passes false
    // and leaves it out.
    return sqlArgumentLines(aSide, aProgram, aTask, side->SQL_Input_Arguments,
                            model::GetSQLInputArgumentsIndexRange_Comps(*side, aProgram, aTask),
                            true);
}

std::vector<TSQLArgument> BuildSQLOutputArgumentLines(const model::SideRef &aSide, int aProgram,
                                                      int aTask)
{
    const model::TComp_Data *side = aSide.data;
    if (!side)
        return {};
    return sqlArgumentLines(aSide, aProgram, aTask, side->SQL_Output_Arguments,
                            model::GetSQLOutputArgumentsIndexRange_Comps(*side, aProgram, aTask),
                            false);
}

bool CompareSQLArguments(std::vector<TSQLArgument> &aLeft, std::vector<TSQLArgument> &aRight,
                         const foundation::CompareOptions &aOptions)
{
    KeyedComparison<TSQLArgument> how;
    // The variable takes precedence over the expression: variable 12 with expression 7 gives "12",
    // expression 7 alone gives "7". Arguments with neither share the key "0".
    how.key = [](const TSQLArgument &row) {
        if (row.ArgVar_v10ID > 0)
            return QString::number(row.ArgVar_v10ID);
        if (row.Arg_Expr_ID > 0)
            return QString::number(row.Arg_Expr_ID);
        return QStringLiteral("0");
    };
    // The key can mix the two kinds, since variable 7 and expression 7 both give "7". This test
    // separates them: the left id of 7 is compared with the right side's id of the same kind,
    // which is 0.
    how.itemsEqual = [](const TSQLArgument &l, const TSQLArgument &r) {
        return !((l.ArgVar_v10ID > 0 && l.ArgVar_v10ID != r.ArgVar_v10ID)
                 || (l.Arg_Expr_ID > 0 && l.Arg_Expr_ID != r.Arg_Expr_ID));
    };
    return CompareKeyedLists(aLeft, aRight, how, aOptions, false);
}

namespace {

bool compareSQLCommands(std::vector<TSQLCommand_array> &left, std::vector<TSQLCommand_array> &right,
                        int aLeftProgram, int aLeftTask, int aRightProgram, int aRightTask,
                        const foundation::CompareOptions &aOptions, ComparedSides aSides)
{
    // With no list on either side there is nothing to rebuild, and both stay empty instead of
    // gaining a frame of headers.
    if (left.empty() && right.empty())
        return false;
    // A side without a list shows the other's structure without its values.
    const auto structureOf = [](std::vector<TSQLCommand_array> rows) {
        // The rows are a copy, so the side that has the list keeps its texts. With the copy's
        // texts cleared, a filled value in the head meets an empty one and is marked.
        for (TSQLCommand_array &row : rows) {
            if (row.Level == 2)
                row.Display_text.clear();
        }
        return rows;
    };
    if (left.empty())
        left = structureOf(right);
    else if (right.empty())
        right = structureOf(left);

    // The database, result database and statement values, by position.
    int values = 0;
    // Counts value rows, not indexes, and stops after the third. Arguments must not be compared
    // this way, because one added argument would shift all those after it.
    for (std::size_t l = 0; l < left.size() && l < right.size() && values < 3; ++l) {
        if (left[l].Level <= 1)
            continue;
        ++values;
        // The mark is assigned in both cases, so an equal pair also loses a mark it had from an
        // earlier comparison.
        const QString mark
            = left[l].Display_text != right[l].Display_text ? QStringLiteral("C") : QString();
        left[l].vMode = mark;
        if (right[l].Level > 1)
            right[l].vMode = mark;
    }
    // The return code, by its variable.
    for (TSQLCommand_array &l : left) {
        if (l.ArgumentType != sqRetCode)
            continue;
        // The two return codes can sit at different indexes when the argument counts differ, so
        // they are matched by type. They are compared by field id, not by shown text.
        for (TSQLCommand_array &r : right) {
            if (r.ArgumentType != sqRetCode)
                continue;
            const QString mark = l.FieldISN != r.FieldISN ? QStringLiteral("C") : QString();
            l.vMode = mark;
            if (r.Level > 1)
                r.vMode = mark;
        }
    }

    // The arguments come from the side's data and not from the rows passed in; the old argument
    // rows are dropped when the list is rebuilt. Each side is read with its own program and task
    // numbers.
    std::vector<TSQLArgument> leftInput
        = BuildSQLInputArgumentLines(aSides.left, aLeftProgram, aLeftTask);
    std::vector<TSQLArgument> rightInput
        = BuildSQLInputArgumentLines(aSides.right, aRightProgram, aRightTask);
    // The result can be ignored, because the marks travel with the arguments into the rebuilt rows
    // and are counted at the end.
    CompareSQLArguments(leftInput, rightInput, aOptions);
    std::vector<TSQLArgument> leftOutput
        = BuildSQLOutputArgumentLines(aSides.left, aLeftProgram, aLeftTask);
    std::vector<TSQLArgument> rightOutput
        = BuildSQLOutputArgumentLines(aSides.right, aRightProgram, aRightTask);
    CompareSQLArguments(leftOutput, rightOutput, aOptions);

    // This has to follow the marking above: the rebuilt list copies the head and return-code rows
    // together with their marks.
    left = rebuiltSQLList(left, leftInput, leftOutput);
    right = rebuiltSQLList(right, rightInput, rightOutput);
    // Both lists belong to the left task from here on.
    for (std::vector<TSQLCommand_array> *rows : { &left, &right }) {
        for (TSQLCommand_array &row : *rows) {
            row.Program_ID = aLeftProgram;
            row.Task_ID = aLeftTask;
        }
    }
    // Unlike for ranges, each mark is shown here regardless of the options.
    showAndColour(left, right, aOptions, true);
    // Checked on the rebuilt lists, so head values, arguments and return code all count towards
    // the result.
    return anyMarked(left) || anyMarked(right);
}

} // namespace

// The two program and task pairs are separate because the same task can have different numbers on
// each side. The returned rows on both sides carry the left pair, so the right task's own numbers
// cannot be read back from them.
ComparedRows<TSQLCommand_array>
CompareSQLCommandRows(std::vector<TSQLCommand_array> aLeft, std::vector<TSQLCommand_array> aRight,
                      int aLeftProgram, int aLeftTask, int aRightProgram, int aRightTask,
                      const foundation::CompareOptions &aOptions, ComparedSides aSides)
{
    return comparedRows(std::move(aLeft), std::move(aRight), [&](auto &l, auto &r) {
        return compareSQLCommands(l, r, aLeftProgram, aLeftTask, aRightProgram, aRightTask,
                                  aOptions, aSides);
    });
}

} // namespace compare
