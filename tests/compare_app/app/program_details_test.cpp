// The details of a program or task of each side, as the programs page shows them: filled from
// two compared program files, compared section by section against the program comparison's own
// verdict on each row, aligned row for row, counted, emptied by "Changes only"; and the line pair
// and argument lists of a selected row.

#include "compare_app/detail_pane_text.h"
#include "compare_app/side_handles.h"
#include "compared_files_test.h"

#include "compare_app/app/file_comparison.h"
#include "compare_app/app/project_comparison.h"
#include "compare_app/compare/logic_line_details.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/program_details.h"
#include "foundation/messages.h"
#include "fresh_state.h"
#include "side_loading.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using namespace compare_app::compare;

class ProgramDetailsTest : public ComparedFilesTest
{
protected:
    // The program or task pair shown, as the window keeps it.
    compare_app::compare::ProgramDetailState shownProgram;
    // Whether a page of the window is up, so the line-detail panes may be written.
    bool linePanesReady = false;
    // Compares readable copies of two corpus program files; true when they were compared.
    bool compareProgramCopies(const QString &aLeft, const QString &aRight)
    {
        return compareProgramFiles(readable(aLeft), readable(aRight)).compared;
    }

    // Shows row aRow of the program lists on both sides and compares it; -1 when a side has
    // a blank row there.
    int showAndCompareRow(int aRow)
    {
        const ProgramComparisonState &programs = projects.programs;
        const records::TProgram_Array &l = programs.LeftProgramRows[std::size_t(aRow)];
        const records::TProgram_Array &r = programs.RightProgramRows[std::size_t(aRow)];
        if (l.BlankLine || r.BlankLine)
            return -1;
        shownProgram.show(
            side_handles::pane(0),
            ShowProgramDetails(side_handles::side(0), l.Program_ID, l.Task_ID, options));
        shownProgram.show(
            side_handles::pane(1),
            ShowProgramDetails(side_handles::side(1), r.Program_ID, r.Task_ID, options));
        return CompareProgramDetails(shownProgram, options, side_handles::sides());
    }

    foundation::CompareOptions options;
};

const char *const kDetailCases[] = {
    "g64z5qthvz-beep_MagicXPA-tips-Feature-vs-main-Prg_3",
    "g64z5qthvz-beep_MagicXPA-tips-Feature-vs-main-Prg_1",
    "nitinburande_merge-0e4d2a5b-Prg_4",
    "sheetalmadre_MovieTicketSystem-719e1e56-Prg_41",
    "douglasmagic_TesteVM-18873ae7-Prg_2097155",
};

QString caseFile(const char *aCase, const char *aFile)
{
    return QStringLiteral(VELTRANE_CORPUS_DIR "/cases/") + QLatin1String(aCase) + QLatin1Char('/')
        + QLatin1String(aFile);
}

// Whether every row of the two lists faces a row of the other side, and a blank row faces a
// marked row.
template<class Row>
void ExpectAlignedSection(const std::vector<Row> &aLeft, const std::vector<Row> &aRight,
                          const char *aSection, int aRow)
{
    ASSERT_EQ(aLeft.size(), aRight.size()) << aSection << " at program row " << aRow;
    for (std::size_t i = 0; i < aLeft.size(); ++i) {
        EXPECT_FALSE(aLeft[i].BlankLine && aRight[i].BlankLine) << aSection << " row " << i;
        if (aLeft[i].BlankLine)
            EXPECT_FALSE(aRight[i].vMode.isEmpty()) << aSection << " row " << i;
        if (aRight[i].BlankLine)
            EXPECT_FALSE(aLeft[i].vMode.isEmpty()) << aSection << " row " << i;
    }
}

// Every row both sides hold: the detail comparison finds a change exactly where the program
// comparison marked the row changed, and leaves every section aligned.
TEST_F(ProgramDetailsTest, DetailsDifferExactlyWhereTheProgramComparisonMarkedTheRow)
{
    int checked = 0;
    int changed = 0;
    for (const char *name : kDetailCases) {
        const QString base = caseFile(name, "base.xml");
        const QString ours = caseFile(name, "ours.xml");
        if (!QFileInfo::exists(base) || !QFileInfo::exists(ours))
            continue;
        SCOPED_TRACE(name);
        compare_app::app::ClearAllCompareData();
        ASSERT_TRUE(compareProgramCopies(base, ours));
        const ProgramComparisonState &programs = projects.programs;
        ASSERT_EQ(programs.LeftProgramRows.size(), programs.RightProgramRows.size());
        const auto rows = programs.LeftProgramRows;
        const auto rightRows = programs.RightProgramRows;
        for (int row = 0; row < int(rows.size()); ++row) {
            if (rows[std::size_t(row)].BlankLine || rightRows[std::size_t(row)].BlankLine)
                continue;
            const bool marked = !rows[std::size_t(row)].vMode.isEmpty();
            const int total = showAndCompareRow(row);
            SCOPED_TRACE(rows[std::size_t(row)].Display_Text.toStdString());
            EXPECT_EQ(total > 0, marked) << "row " << row;
            ++checked;
            changed += marked ? 1 : 0;
            const ProgramDetailState &d = shownProgram;
            ExpectAlignedSection(d.Left.DataView, d.Right.DataView, "data view", row);
            ExpectAlignedSection(d.Left.Logic, d.Right.Logic, "logic", row);
            ExpectAlignedSection(d.Left.Expressions, d.Right.Expressions, "expressions", row);
            ExpectAlignedSection(d.Left.Events, d.Right.Events, "events", row);
            ExpectAlignedSection(d.Left.DBTables, d.Right.DBTables, "data sources", row);
            ExpectAlignedSection(d.Left.Forms, d.Right.Forms, "forms", row);
            ExpectAlignedSection(d.Left.Tasks, d.Right.Tasks, "tasks", row);
        }
    }
    if (checked == 0)
        GTEST_SKIP() << "no corpus program cases at " VELTRANE_CORPUS_DIR;
    // The cases hold changed tasks: a test that met none would prove little.
    EXPECT_GT(changed, 0);
}

TEST_F(ProgramDetailsTest, AProgramComparedWithItselfShowsNoChangeInAnySection)
{
    const QString base = caseFile(kDetailCases[0], "base.xml");
    if (!QFileInfo::exists(base))
        GTEST_SKIP() << "corpus case " << kDetailCases[0] << " not found";
    ASSERT_TRUE(compareProgramCopies(base, base));
    const int rows = int(projects.programs.LeftProgramRows.size());
    ASSERT_GT(rows, 1);
    for (int row = 0; row < rows; ++row) {
        EXPECT_EQ(showAndCompareRow(row), 0) << "row " << row;
        for (int code = 0; code < kSectionCodeCount; ++code)
            EXPECT_FALSE(shownProgram.Differs[std::size_t(code)]) << row << " " << code;
        // Something was shown: the rows hold their task's logic.
        EXPECT_EQ(shownProgram.Left.Logic.size(), shownProgram.Right.Logic.size());
    }
    // The program's own level lists its tasks on both sides.
    showAndCompareRow(0);
    EXPECT_EQ(int(shownProgram.Left.Tasks.size()), rows - 1);
}

// ---- Counts and "Changes only" over small lists -----------------------------------------------

records::TCodeView_Logic LogicRow(const char *aMark, bool aBlank = false)
{
    records::TCodeView_Logic row;
    row.vMode = QLatin1String(aMark);
    row.BlankLine = aBlank;
    return row;
}

TEST_F(ProgramDetailsTest, CountsTakeMarkedAndBlankRowsSectionBySection)
{
    ProgramDetailState &d = shownProgram;
    d.Left.Shown = d.Right.Shown = true;
    // A line deleted on the left: "D" there, a blank row facing it on the right.
    d.Left.Logic = { LogicRow(""), LogicRow("D"), LogicRow("C") };
    d.Right.Logic = { LogicRow(""), LogicRow("", true), LogicRow("C") };
    // Task properties count marks only: a blank row there is no change.
    records::TCompareProperty changedProperty;
    changedProperty.vMode = QStringLiteral("C");
    records::TCompareProperty blankProperty;
    blankProperty.BlankLine = true;
    d.Left.TaskProperties = { changedProperty, blankProperty };
    d.Right.TaskProperties = { changedProperty, records::TCompareProperty {} };
    d.Left.SortType = QLatin1Char('U');
    d.Right.SortType = QLatin1Char('N');

    struct Case
    {
        int side;
        int section;
        int expected;
    };
    const Case cases[] = {
        { 0, sLogic, 2 }, { 1, sLogic, 2 }, { 0, sTaskProps, 1 }, { 1, sTaskProps, 1 },
        { 0, sSort, 1 },  { 1, sSort, 1 },  { 0, sComments, 0 },  { 0, sRangeMainLabel, 0 },
        { 0, 2, 0 },      { 0, sAll, 4 },   { 1, sAll, 4 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(CountProgramDetailChanges(shownProgram, side_handles::pane(c.side), c.section),
                  c.expected)
            << "side " << c.side << " section " << c.section;

    d.Left.Comment = QStringLiteral("old note");
    d.Right.Comment = QStringLiteral("new note");
    EXPECT_EQ(CountProgramDetailChanges(shownProgram, side_handles::pane(0), sComments), 1);
    EXPECT_EQ(CountProgramDetailChanges(shownProgram, side_handles::pane(1), sComments), 1);
}

TEST_F(ProgramDetailsTest, CommentsDifferOnlyWhenNotBothBlankAndNotEqual)
{
    struct Case
    {
        const char *left;
        const char *right;
        bool differ;
    };
    const Case cases[] = {
        { "", "", false },         { "  ", "", false },  { "note", "note", false },
        { "note", "note ", true }, { "", "note", true }, { "a", "b", true },
    };
    for (const Case &c : cases)
        EXPECT_EQ(CompareTaskComments(QLatin1String(c.left), QLatin1String(c.right)), c.differ)
            << '"' << c.left << "\" / \"" << c.right << '"';
}

TEST_F(ProgramDetailsTest, ChangesOnlyEmptiesTheSectionsWhoseLeftListHoldsNoChange)
{
    ProgramDetailState &d = shownProgram;
    d.Left.Logic = { LogicRow(""), LogicRow("") };
    d.Right.Logic = { LogicRow(""), LogicRow("") };
    // A line added on the right: a blank row on the left keeps the section.
    d.Left.DataView = { LogicRow(""), LogicRow("A", true) };
    d.Right.DataView = { LogicRow(""), LogicRow("A") };
    d.Left.Tasks.resize(2);
    d.Right.Tasks.resize(2);
    d.Left.Comment = d.Right.Comment = QStringLiteral("same");
    ClearUnchangedProgramSections(shownProgram);
    EXPECT_TRUE(d.Left.Logic.empty());
    EXPECT_TRUE(d.Right.Logic.empty());
    EXPECT_EQ(d.Left.DataView.size(), 2u);
    EXPECT_EQ(d.Right.DataView.size(), 2u);
    // Task lists and comments are not the changes-only view's to empty.
    EXPECT_EQ(d.Left.Tasks.size(), 2u);
    EXPECT_EQ(d.Left.Comment, QStringLiteral("same"));
}

TEST_F(ProgramDetailsTest, AFillerRowMakesItsSideAbsentFromTheLinePair)
{
    ProgramDetailState &d = shownProgram;
    records::TCodeView_Logic call = LogicRow("D");
    call.OpType = records::otCallTask;
    call.Operation_Index = 3;
    call.Break_Level_index = 2;
    call.Columns.Column1 = QStringLiteral("Call");
    call.Columns.Column2 = QStringLiteral("Program 12");
    d.Left.Logic = { call };
    d.Right.Logic = { LogicRow("", true) };
    linePanesReady = true;
    const ComparisonLinePair pair = GetIndexesForComparisonLines(
        shownProgram, QStringLiteral("L"), 0, options, linePanesReady, side_handles::sides());
    EXPECT_TRUE(pair.left.present);
    EXPECT_EQ(pair.left.opType, records::otCallTask);
    EXPECT_EQ(pair.left.itemIndex, 3);
    EXPECT_EQ(pair.left.breakLevelIndex, 2);
    EXPECT_EQ(pair.left.text, QStringLiteral("Call Program 12"));
    EXPECT_FALSE(pair.right.present);
    EXPECT_TRUE(pair.right.section.isEmpty());
    EXPECT_EQ(pair.right.breakLevelIndex, -1);
    EXPECT_EQ(pair.right.opType, records::otNone);
    EXPECT_FALSE(pair.equal);
    // The filler side has no line to show.
    EXPECT_TRUE(pair.panes.right.empty());
    // A row beyond both lists is absent on both sides and so nothing to tell apart.
    const ComparisonLinePair beyond = GetIndexesForComparisonLines(
        shownProgram, QStringLiteral("L"), 5, options, linePanesReady, side_handles::sides());
    EXPECT_FALSE(beyond.left.present);
    EXPECT_FALSE(beyond.right.present);
    EXPECT_TRUE(beyond.equal);
    EXPECT_TRUE(beyond.panes.left.empty());
    EXPECT_TRUE(beyond.panes.right.empty());
}

bool anyPieceRed(const std::vector<DetailPiece> &aPieces)
{
    for (const DetailPiece &piece : aPieces) {
        if (piece.colour == kDetailDiffColor)
            return true;
    }
    return false;
}

// The logic, data-view and expression lines of every compared task pair of real programs: the
// two panes show each line's own items as the line comparison writes them, not the cells of the
// trees, and they are red exactly where the comparison found the lines to differ.
TEST_F(ProgramDetailsTest, TheLinePairShowsBothLinesItemsRedWhereTheyDiffer)
{
    std::vector<std::pair<QString, QString>> pairs;
    for (const char *name : kDetailCases)
        pairs.emplace_back(caseFile(name, "base.xml"), caseFile(name, "ours.xml"));
    // The corpus changes lines as whole lines (deleted and added): one Update that assigns
    // another expression makes a line changed in place.
    const QString base = caseFile(kDetailCases[0], "base.xml");
    pugi::xml_document document;
    if (document.load_file(base.toUtf8().constData())) {
        const pugi::xpath_node_set values = document.select_nodes("//LogicLine/Update/WithValue");
        ASSERT_GE(values.size(), 2u);
        pugi::xml_attribute first = values[0].node().attribute("val");
        const std::string other = values[1].node().attribute("val").value();
        ASSERT_NE(std::string(first.value()), other);
        first.set_value(other.c_str());
        const QString edited = scratch.filePath(QStringLiteral("edited_update.xml"));
        ASSERT_TRUE(document.save_file(edited.toUtf8().constData(), "  "));
        pairs.emplace_back(base, edited);
    }
    int lines = 0;
    int changedLines = 0;
    for (const auto &[left, right] : pairs) {
        if (!QFileInfo::exists(left) || !QFileInfo::exists(right))
            continue;
        SCOPED_TRACE(right.toStdString());
        compare_app::app::ClearAllCompareData();
        ASSERT_TRUE(compareProgramCopies(left, right));
        linePanesReady = true;
        const std::size_t rows = projects.programs.LeftProgramRows.size();
        for (int row = 0; row < int(rows); ++row) {
            if (showAndCompareRow(row) < 0)
                continue;
            const ProgramDetailState &d = shownProgram;
            const auto check = [&](const QString &aType, const auto &aLeft, const auto &aRight) {
                for (int i = 0; i < int(aLeft.size()); ++i) {
                    const auto &left = aLeft[std::size_t(i)];
                    const auto &right = aRight[std::size_t(i)];
                    if (left.BlankLine || right.BlankLine)
                        continue;
                    // Select, Remark, End Block, Exit and Browse lines are shown but not
                    // compared by key: they are never equal.
                    bool keyed = true;
                    if constexpr (requires { left.OpType; }) {
                        if (left.OpType != right.OpType)
                            continue;
                        keyed = left.OpType != records::otSelect && left.OpType != records::otRemark
                            && left.OpType != records::otEndBlock && left.OpType != records::otExit
                            && left.OpType != records::otBrowse;
                    }
                    SCOPED_TRACE(aType.toStdString() + " " + std::to_string(i));
                    const ComparisonLinePair pair = GetIndexesForComparisonLines(
                        shownProgram, aType, i, options, linePanesReady, side_handles::sides());
                    const QString leftText = DetailPaneText(pair.panes.left);
                    const bool marked = left.vMode == QLatin1String("C");
                    // Lines of the kinds the comparison has no items for (the ends of links,
                    // references, an empty remark) show nothing; a changed line of a keyed kind
                    // always shows its items.
                    if (leftText.trimmed().isEmpty() && !(marked && keyed))
                        continue;
                    ASSERT_FALSE(leftText.trimmed().isEmpty()) << pair.left.text.toStdString();
                    EXPECT_FALSE(DetailPaneText(pair.panes.right).trimmed().isEmpty());
                    if (aType != QLatin1String("EXPRESSION")) {
                        // The panes are not the tree's cells joined.
                        EXPECT_NE(leftText.simplified(), pair.left.text.simplified());
                    }
                    // Red items face red items; lines compared by key are red exactly when
                    // they were found to differ.
                    EXPECT_EQ(anyPieceRed(pair.panes.left), anyPieceRed(pair.panes.right));
                    if (keyed) {
                        EXPECT_EQ(pair.equal, !marked) << leftText.toStdString();
                        EXPECT_EQ(anyPieceRed(pair.panes.left), marked) << leftText.toStdString();
                        changedLines += marked ? 1 : 0;
                    }
                    ++lines;
                }
            };
            check(QStringLiteral("L"), d.Left.Logic, d.Right.Logic);
            check(QStringLiteral("D"), d.Left.DataView, d.Right.DataView);
            check(QStringLiteral("EXPRESSION"), d.Left.Expressions, d.Right.Expressions);
        }
    }
    if (lines == 0)
        GTEST_SKIP() << "no corpus program cases at " VELTRANE_CORPUS_DIR;
    EXPECT_GT(changedLines, 0);
}

// While no page of the window is up the panes are not written, but the lines are compared.
TEST_F(ProgramDetailsTest, TheLinePairWritesNoPaneBeforeThePanesAreReady)
{
    const QString base = caseFile(kDetailCases[0], "base.xml");
    if (!QFileInfo::exists(base))
        GTEST_SKIP() << "corpus case " << kDetailCases[0] << " not found";
    ASSERT_TRUE(compareProgramCopies(base, base));
    ASSERT_GE(showAndCompareRow(0), 0);
    ASSERT_FALSE(shownProgram.Left.Logic.empty());
    linePanesReady = false;
    const ComparisonLinePair pair = GetIndexesForComparisonLines(
        shownProgram, QStringLiteral("L"), 0, options, linePanesReady, side_handles::sides());
    EXPECT_TRUE(pair.left.present);
    EXPECT_TRUE(pair.panes.left.empty());
    EXPECT_TRUE(pair.panes.right.empty());
}

// ---- Argument lists ---------------------------------------------------------------------------

records::TCodeView_Argument Argument(int aID, const char *aName, int aExpression = 0)
{
    records::TCodeView_Argument row;
    row.Arg_ID = aID;
    row.Arg_Name = QLatin1String(aName);
    row.Arg_Expr_ID = aExpression;
    return row;
}

TEST_F(ProgramDetailsTest, ArgumentKindNumbersNameTheWindowKinds)
{
    const std::pair<int, ArgumentsKind> cases[] = {
        { 1, ArgumentsKind::CallOp },     { 2, ArgumentsKind::CallRemote },
        { 3, ArgumentsKind::RaiseEvent }, { 5, ArgumentsKind::InvokeCOM },
        { 7, ArgumentsKind::InvokeWS },   { 10, ArgumentsKind::InvokeDotNet },
        { 4, ArgumentsKind::None },       { 11, ArgumentsKind::None },
    };
    for (const auto &[number, kind] : cases)
        EXPECT_EQ(ArgumentsKindOf(number), kind) << number;
}

// A user event whose left row has no parameters opens nothing, even when the right one has.
TEST_F(ProgramDetailsTest, EventParametersNeedParametersOnTheLeftRow)
{
    ProgramDetailState &d = shownProgram;
    records::TcodeView_PrgTaskEvent_Array right;
    right.EventID = 2;
    right.ArgsNo = 3;
    d.Left.Events = { records::TcodeView_PrgTaskEvent_Array {} };
    d.Left.Events[0].BlankLine = true;
    d.Right.Events = { right };
    const OperationArgumentLists lists
        = FillEventParameterLists(shownProgram, 0, side_handles::sides());
    EXPECT_EQ(lists.kind, ArgumentsKind::None);
    EXPECT_TRUE(lists.left.empty());
    EXPECT_TRUE(lists.right.empty());
}

} // namespace
