// The four panes of a merge section with their take buttons, over a section stored as the merge
// engine stores it: cell texts, colours, filler hatching and bold per section and side through
// the model's data roles; which rows carry which buttons; and takes by mouse and keyboard that
// change the clicked line in the merge store and no other line.
#include "fresh_state.h"
#include "merge/merge_store.h"
#include "merge_views/ui/section_panes.h"
#include "platform/ui/scroll_group.h"
#include "platform/ui/virtual_tree.h"
#include "views/ui/check_window_support.h"

#include <QApplication>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

using namespace merge;
using namespace merge_views::ui;
using views::ui::ToQColor;
using namespace records;

namespace {

MrgLines toLines(std::vector<TMrgCommon> aRows)
{
    MrgLines result;
    result.rows() = std::move(aRows);
    return result;
}

MrgPointers pointersOf(std::size_t aCount)
{
    MrgPointers p;
    p.rows().resize(aCount);
    return p;
}

TMrgCommon filler()
{
    TMrgCommon l;
    l.BlankLine = true;
    return l;
}

TMrgCommon model(int aId, const char *aName, const char *aMode = "")
{
    TMrgCommon l;
    l.Model().edit().ID = aId;
    l.Model().edit().Name = QString::fromLatin1(aName);
    l.Model().edit().MClass = QStringLiteral("Field");
    l.vMode = QString::fromLatin1(aMode);
    l.vMode_toShow = l.vMode;
    return l;
}

TMrgCommon result(TMrgCommon aLine, int aSeq, TChangeSide aSide, TMrgTakeLine aTake)
{
    aLine.Seq = aSeq;
    aLine.ChangeSide = aSide;
    aLine.TakeLine = aTake;
    return aLine;
}

// The repository section as the engine leaves it in store row 0 and in the working set.
// Row 0 unchanged, row 1 renamed on the source branch, row 2 renamed on both branches (a
// conflict), row 3 added on the target branch.
void storeModels()
{
    std::vector<TMrgCommon> left { model(1, "Customer"), model(2, "Amount src", "C"),
                                   model(3, "Name src", "CC"), filler() };
    std::vector<TMrgCommon> right { model(1, "Customer"), model(2, "Amount"),
                                    model(3, "Name tgt", "CC"), model(4, "Added", "A") };
    std::vector<TMrgCommon> base { model(1, "Customer"), model(2, "Amount"), model(3, "Name"),
                                   filler() };
    base[2].ChangeSide = csBoth;
    std::vector<TMrgCommon> res { result(model(1, "Customer"), 1, csNone, tlNone),
                                  result(model(2, "Amount src", "C"), 2, csLeft, tlLeft),
                                  result(model(3, "Name", "CC"), 3, csBoth, tlNone),
                                  result(model(4, "Added", "A"), 4, csRight, tlRight) };
    mergeState().MergeStore.resize(1);
    TSectionData &s = mergeState().MergeStore[0].Sections.at(sModels);
    s.DataLeft = toLines(left);
    s.DataRight = toLines(right);
    s.DataBase = toLines(base);
    s.DataResult = toLines(res);
    s.DataResultPointers = pointersOf(res.size());
    StoreSectionWorkingArrays(sModels, s.DataLeft, s.DataRight, s.DataResultPointers, s.DataResult,
                              s.DataBase);
}

struct ShownModel
{
    QString name;
    TMrgTakeLine take;
};

std::vector<ShownModel> storedResult()
{
    std::vector<ShownModel> shown;
    for (const TMrgCommon &l : mergeState().MergeStore[0].Sections.at(sModels).DataResult)
        shown.push_back({ l.Model()->Name, l.TakeLine });
    return shown;
}

class SectionPanesTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        mergeState().MergeStore.resize(1);
        mergeState().MergeStore[0].Sections.resize(SectionListLength);
    }

    static QVariant cell(platform::VirtualTree *aTree, int aRow, int aColumn, int aRole)
    {
        return aTree->treeModel()->data(aTree->indexOfRow(aRow, aColumn), aRole);
    }
    static QColor background(platform::VirtualTree *aTree, int aRow, int aColumn)
    {
        const QVariant v = cell(aTree, aRow, aColumn, Qt::BackgroundRole);
        return v.isValid() ? v.value<QBrush>().color() : QColor(Qt::white);
    }
};

TEST_F(SectionPanesTest, RepositoryCellsShowTextsAndColoursBySide)
{
    storeModels();
    merge_views::ui::SectionPanes panes(sModels);
    panes.fill(0, 0);
    const QColor source = ToQColor(SourceSideColour);
    const QColor target = ToQColor(TargetSideColour);
    const QColor conflict = ToQColor(ConflictColour);
    const QColor white(Qt::white);
    const QColor numberColumn = ToQColor(LineNumberColumnColour);
    struct Case
    {
        TMrgSide side;
        int row;
        int column;
        const char *text;
        QColor colour;
        bool hatched;
    };
    const Case cases[] = {
        // The "#" column: the item's own number on the sides, the Result's number in the
        // Result, and the column's grey under it on every side.
        { msLeft, 1, 0, "2", numberColumn, false },
        { msResult, 3, 0, "4", numberColumn, false },
        // A change made on the source branch: source colour on its side and in the Result.
        { msLeft, 1, 1, "Amount src", source, false },
        { msRight, 1, 1, "Amount", white, false },
        { msBase, 1, 1, "Amount", white, false },
        { msResult, 1, 1, "Amount src", source, false },
        // A conflict: conflict colour on both branches, in the ancestor and in the Result.
        { msLeft, 2, 1, "Name src", conflict, false },
        { msRight, 2, 1, "Name tgt", conflict, false },
        { msBase, 2, 1, "Name", conflict, false },
        { msResult, 2, 2, "Field", conflict, false },
        // Added on the target branch: the source side holds a hatched filler showing a blank.
        { msLeft, 3, 1, " ", white, true },
        { msLeft, 3, 0, " ", numberColumn, true },
        { msRight, 3, 1, "Added", target, false },
        { msResult, 3, 1, "Added", target, false },
        // Unchanged.
        { msResult, 0, 1, "Customer", white, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "side " << int(c.side) << " row " << c.row << " column " << c.column);
        platform::VirtualTree *tree = panes.paneTree(c.side);
        ASSERT_EQ(tree->lineCount(), 4);
        EXPECT_EQ(cell(tree, c.row, c.column, Qt::DisplayRole).toString(),
                  QString::fromLatin1(c.text));
        EXPECT_EQ(background(tree, c.row, c.column), c.colour);
        EXPECT_EQ(cell(tree, c.row, c.column, platform::BlankRole).toBool(), c.hatched);
    }
    // The line numbers are grey, the names black.
    EXPECT_EQ(cell(panes.paneTree(msLeft), 0, 0, Qt::ForegroundRole).value<QBrush>().color(),
              ToQColor(LineNumberTextColour));
    EXPECT_FALSE(cell(panes.paneTree(msLeft), 0, 1, Qt::ForegroundRole).isValid());
}

TEST_F(SectionPanesTest, TakeButtonsSitOnChangesAndConflictsOnly)
{
    storeModels();
    merge_views::ui::SectionPanes panes(sModels);
    panes.fill(0, 0);
    platform::VirtualTree *resultButtons = panes.buttonsTree(msResult);
    // One row per line and one empty row after them.
    ASSERT_EQ(resultButtons->lineCount(), 5);
    struct Case
    {
        TMrgSide tree;
        int row;
        int column;
        int image;
        bool button;
    };
    const Case cases[] = {
        { msResult, 0, 0, -1, false }, // unchanged
        { msResult, 1, 0, TakeLeftImage, true }, // source change: Left and Right buttons
        { msResult, 1, 1, -1, false },
        { msResult, 1, 2, TakeRightImage, true },
        { msResult, 2, 0, TakeLeftImage, true }, // conflict: Left, Base (no picture), Right
        { msResult, 2, 1, -1, true },
        { msResult, 2, 2, TakeRightImage, true },
        { msResult, 3, 2, TakeRightImage, true },
        { msResult, 4, 0, -1, false }, // the closing empty row
        { msLeft, 2, 0, TakeLeftImage, true },
        { msRight, 1, 0, TakeRightImage, true },
        { msBase, 1, 0, TakeBaseImage, true },
        { msBase, 0, 0, -1, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "tree " << int(c.tree) << " row " << c.row << " column " << c.column);
        platform::VirtualTree *tree = panes.buttonsTree(c.tree);
        EXPECT_EQ(cell(tree, c.row, c.column, platform::ImageIndexRole).toInt(), c.image);
        EXPECT_EQ(cell(tree, c.row, c.column, platform::ButtonRole).toBool(), c.button);
    }
}

TEST_F(SectionPanesTest, AMouseClickTakesTheClickedLineAndNoOther)
{
    storeModels();
    merge_views::ui::SectionPanes panes(sModels);
    panes.resize(1400, 300);
    panes.fill(0, 0);
    panes.show();
    QApplication::processEvents();
    const std::vector<ShownModel> before = storedResult();

    // Right button of the conflict row in the Result button column.
    platform::VirtualTree *buttons = panes.buttonsTree(msResult);
    QTest::mouseClick(buttons->viewport(), Qt::LeftButton, {},
                      buttons->visualRect(buttons->indexOfRow(2, 2)).center());
    QApplication::processEvents();

    const std::vector<ShownModel> after = storedResult();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[2].name, QStringLiteral("Name tgt"));
    EXPECT_EQ(after[2].take, tlRight);
    for (std::size_t i : { 0u, 1u, 3u }) {
        EXPECT_EQ(after[i].name, before[i].name) << i;
        EXPECT_EQ(after[i].take, before[i].take) << i;
    }
    // The ancestor records the choice; the pane shows it in the target colour.
    EXPECT_EQ(mergeState().MergeStore[0].Sections.at(sModels).DataBase[2].TakeLine, tlRight);
    platform::VirtualTree *resultPane = panes.paneTree(msResult);
    EXPECT_EQ(cell(resultPane, 2, 1, Qt::DisplayRole).toString(), QStringLiteral("Name tgt"));
    EXPECT_EQ(background(resultPane, 2, 1), ToQColor(TargetSideColour));
    // A resolved conflict keeps its buttons, so the choice can be changed again.
    EXPECT_TRUE(cell(buttons, 2, 0, platform::ButtonRole).toBool());

    // A click where there is no button (Base column of a one-sided change) takes nothing.
    QTest::mouseClick(buttons->viewport(), Qt::LeftButton, {},
                      buttons->visualRect(buttons->indexOfRow(1, 1)).center());
    QApplication::processEvents();
    EXPECT_EQ(storedResult()[1].name, QStringLiteral("Amount src"));
    EXPECT_EQ(storedResult()[1].take, tlLeft);
}

TEST_F(SectionPanesTest, KeysTakeTheSidesOfTheCurrentRow)
{
    storeModels();
    merge_views::ui::SectionPanes panes(sModels);
    panes.resize(1400, 300);
    panes.fill(0, 0);
    panes.show();
    QApplication::processEvents();

    platform::VirtualTree *leftPane = panes.paneTree(msLeft);
    panes.scrollGroup()->setCurrentRow(2);
    // The current row moved in every tree of the group.
    EXPECT_EQ(panes.paneTree(msResult)->currentRow(), 2);
    EXPECT_EQ(panes.buttonsTree(msBase)->currentRow(), 2);
    QTest::keyClick(leftPane, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(storedResult()[2].name, QStringLiteral("Name src"));
    EXPECT_EQ(storedResult()[2].take, tlLeft);
    QTest::keyClick(leftPane, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(storedResult()[2].name, QStringLiteral("Name"));
    EXPECT_EQ(storedResult()[2].take, tlBase);
    EXPECT_EQ(storedResult()[1].name, QStringLiteral("Amount src"));
    EXPECT_EQ(storedResult()[3].name, QStringLiteral("Added"));

    // On an unchanged row the keys take nothing.
    panes.scrollGroup()->setCurrentRow(0);
    QTest::keyClick(leftPane, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(storedResult()[0].take, tlNone);
}

TEST_F(SectionPanesTest, ConnectedConflictRowsOfferOnlyTheirOwnHalf)
{
    TakeButtonRow row;
    row.Conflict = true;
    row.ConnectedConflict = true;
    row.ConnectedConflictDtls.ConnectedConflictID = 7;
    row.ConnectedConflictDtls.ConnectedConflictLeftIdx = 5;
    row.ConnectedConflictDtls.ConnectedConflictRightIdx = 9;
    std::vector<TakeButtonRow> rows(10);
    rows[5] = row;
    rows[9] = row;
    TakeButtonsSource resultTree(sLogic, msResult, &rows);
    TakeButtonsSource baseTree(sLogic, msBase, &rows);
    EXPECT_EQ(resultTree.imageIndex(5, 0), TakeLeftImage);
    EXPECT_EQ(resultTree.imageIndex(5, 2), -1);
    EXPECT_EQ(resultTree.imageIndex(9, 2), TakeRightImage);
    EXPECT_EQ(resultTree.imageIndex(9, 0), -1);
    EXPECT_EQ(baseTree.imageIndex(5, 0), TakeLeftImage);
    EXPECT_EQ(baseTree.imageIndex(9, 0), TakeRightImage);
    // The number of the conflict, in red, on both of its rows.
    EXPECT_EQ(resultTree.text(5, 1), QStringLiteral("7"));
    EXPECT_EQ(resultTree.text(9, 1), QStringLiteral("7"));
    EXPECT_EQ(resultTree.textColor(9, 1), QColor(Qt::red));
    EXPECT_TRUE(resultTree.text(5, 0).isEmpty());
    // The Left line's row takes no Right, the Right line's row no Left.
    EXPECT_EQ(TakeOfClick(rows[5], 5, msResult, 2), tlNone);
    EXPECT_EQ(TakeOfClick(rows[5], 5, msRight, 0), tlNone);
    EXPECT_EQ(TakeOfClick(rows[5], 5, msResult, 0), tlLeft);
    EXPECT_EQ(TakeOfClick(rows[9], 9, msLeft, 0), tlNone);
    EXPECT_EQ(TakeOfClick(rows[9], 9, msResult, 2), tlRight);
    // Rows built from Result lines: a one-sided change and a conflict, a closing empty row.
    TMrgCommon change;
    change.vMode = QStringLiteral("C");
    change.ChangeSide = csLeft;
    TMrgCommon clash;
    clash.vMode = QStringLiteral("CC");
    clash.ChangeSide = csBoth;
    const std::vector<TakeButtonRow> built
        = BuildTakeButtonRows(sLogic, toLines({ TMrgCommon {}, change, clash }));
    ASSERT_EQ(built.size(), 4u);
    EXPECT_FALSE(built[0].Change || built[0].Conflict);
    EXPECT_TRUE(built[1].Change);
    EXPECT_FALSE(built[1].Conflict);
    EXPECT_TRUE(built[2].Conflict);
    EXPECT_FALSE(built[3].Change || built[3].Conflict);
    EXPECT_EQ(TakeOfClick(built[1], 1, msResult, 1), tlNone);
    EXPECT_EQ(TakeOfClick(built[2], 2, msResult, 1), tlBase);
    EXPECT_EQ(TakeOfClick(built[1], 1, msBase, 0), tlBase);
}

TEST_F(SectionPanesTest, LogicLinesNestByLevelAndHeadersAreBold)
{
    // A unit header, an operation two levels deeper, then one climbing back to level 1: it goes
    // under the header, not to the top.
    auto logic = [](int aLevel, int aOperation, TOperationType aType, const char *aText) {
        TMrgCommon l;
        l.Level = aLevel;
        l.Logic().edit().Operation_ID = aOperation;
        l.Logic().edit().OpType = aType;
        l.Logic().edit().Columns.Column1 = QString::number(aLevel);
        l.Logic().edit().Columns.Column3 = QString::fromLatin1(aText);
        return l;
    };
    std::vector<TMrgCommon> lines { logic(0, 0, otNone, "Record Main"),
                                    logic(2, 1, otRemark, "note"), logic(1, 2, otVerify, "check") };
    MrgLines side = toLines(lines);
    StoreSectionWorkingArrays(sLogic, side, side.clone(), pointersOf(3), side.clone(),
                              side.clone());
    merge_views::ui::SectionPanes panes(sLogic);
    panes.fill(1, 0);
    platform::VirtualTree *left = panes.paneTree(msLeft);
    ASSERT_EQ(left->lineCount(), 3);
    EXPECT_EQ(left->parentRow(1), 0);
    EXPECT_EQ(left->parentRow(2), 0);
    EXPECT_TRUE(cell(left, 0, 2, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(cell(left, 0, 0, Qt::FontRole).isValid());
    EXPECT_FALSE(cell(left, 1, 2, Qt::FontRole).isValid());
    // Operation colours from the third column on: remark green, verify red.
    EXPECT_EQ(cell(left, 1, 2, Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0x80, 0));
    EXPECT_EQ(cell(left, 2, 2, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_EQ(cell(left, 2, 2, Qt::DisplayRole).toString(), QStringLiteral("check"));
    EXPECT_TRUE(left->headerShown() == false);
}

TEST_F(SectionPanesTest, TheResultLettersItsOwnVariablesAfterThoseOfTheTasksAbove)
{
    // Each side's variable lines carry that side's letters; "-" is a filler, "h" a unit header.
    // The Result's lines carry the letters of the side each came from.
    struct LettersCase
    {
        const char *why;
        std::vector<const char *> left, right, base, result;
        const char *shown; // the Result's variable rows, in order
    };
    const LettersCase cases[] = {
        { "each branch adds one: the copied letters would show B twice",
          { "h", "A", "B", "C", "-" },
          { "h", "A", "-", "B", "C" },
          { "h", "A", "-", "B", "-" },
          { "h", "A", "B", "B", "C" },
          "[A] [B] [C] [D]" },
        { "a line deleted in the Result counts no more",
          { "A", "-", "B" },
          { "A", "B", "C" },
          { "A", "B", "C" },
          { "A", "-", "C" },
          "[A] [B]" },
        { "the target branch adds a variable to a task above",
          { "C", "D" },
          { "D", "E" },
          { "C", "D" },
          { "C", "D" },
          "[D] [E]" },
        { "each branch adds one above",
          { "D", "E" },
          { "E", "F" },
          { "C", "D" },
          { "D", "E" },
          "[F] [G]" },
        { "both branches add the same one above", { "D" }, { "D" }, { "C" }, { "C" }, "[D]" },
        { "a task only the source branch has",
          { "B", "C" },
          { "-", "-" },
          { "-", "-" },
          { "B", "C" },
          "[B] [C]" },
    };
    const auto lines = [](const std::vector<const char *> &aRows) {
        std::vector<TMrgCommon> rows;
        for (const char *row : aRows) {
            TMrgCommon l;
            const QLatin1String text(row);
            if (text == QLatin1String("-")) {
                l.BlankLine = true;
            } else if (text == QLatin1String("h")) {
                l.DataView().edit().Columns.Column5 = QStringLiteral("Record Main");
            } else {
                l.DataView().edit().OpType = otSelect;
                l.DataView().edit().Columns.Column2 = QLatin1Char('[') + text + QLatin1Char(']');
            }
            rows.push_back(l);
        }
        return toLines(rows);
    };
    for (const LettersCase &c : cases) {
        SCOPED_TRACE(c.why);
        StoreSectionWorkingArrays(sDataView, lines(c.left), lines(c.right),
                                  pointersOf(c.result.size()), lines(c.result), lines(c.base));
        SectionLinesSource source(sDataView, msResult);
        QStringList shown;
        for (int r = 0; r < source.rowCount(); ++r)
            if (QLatin1String(c.result[std::size_t(r)]) != QLatin1String("-")
                && QLatin1String(c.result[std::size_t(r)]) != QLatin1String("h"))
                shown << source.text(r, 1);
        EXPECT_EQ(shown.join(QLatin1Char(' ')), QLatin1String(c.shown));
        // A side shows its own letters.
        SectionLinesSource left(sDataView, msLeft);
        if (QLatin1String(c.left[0]) != QLatin1String("-")
            && QLatin1String(c.left[0]) != QLatin1String("h"))
            EXPECT_EQ(left.text(0, 1),
                      QLatin1Char('[') + QLatin1String(c.left[0]) + QLatin1Char(']'));
    }
}

TEST_F(SectionPanesTest, TheResultCountsItsOwnVirtualsParametersAndLogicSelects)
{
    // The Result's lines, each with the number it carries from the side it was taken from:
    // "V3" a virtual and "P3" a parameter numbered 3, "R12" a column of field 12, "S3" a logic
    // Select numbered 3, "x3" one of a connected conflict resolved for the other side, "c66" a
    // call, "-" a filler. The number column of the Result counts the Result's own lines.
    struct NumbersCase
    {
        const char *why;
        TSection section;
        std::vector<const char *> result;
        const char *shown; // the number column of every Result row, "|" between rows
    };
    const NumbersCase cases[] = {
        { "each branch adds a virtual: the copied numbers would show 2 twice",
          sDataView,
          { "V1", "V2", "V2", "V3" },
          "1|2|3|4" },
        { "parameters and virtuals are counted apart; a column keeps its field",
          sDataView,
          { "P1", "V1", "R12", "P1", "-", "V2" },
          "1|1|12|2||2" },
        { "a line deleted in the Result counts no more", sDataView, { "V1", "-", "V3" }, "1||2" },
        { "a handler's Selects among other lines",
          sLogic,
          { "S1", "c66", "S1", "-", "S2" },
          "1|66|2||3" },
        { "a line resolved for the other side is not in the Result",
          sLogic,
          { "S1", "x2", "S2" },
          "1||2" },
    };
    const auto lines = [](TSection aSection, const std::vector<const char *> &aRows) {
        std::vector<TMrgCommon> rows;
        for (const char *row : aRows) {
            TMrgCommon l;
            const QLatin1String text(row);
            if (text == QLatin1String("-")) {
                l.BlankLine = true;
                rows.push_back(l);
                continue;
            }
            TMrgDataView &op = aSection == sLogic ? l.Logic().edit() : l.DataView().edit();
            const QChar kind = text.at(0);
            op.Operation_ID = int(rows.size()) + 1;
            op.OpType = kind == QLatin1Char('c') ? otCallTask : otSelect;
            op.Select_Mode = kind == QLatin1Char('R') ? QLatin1Char('R') : QLatin1Char('V');
            op.isVirtualAParameter = kind == QLatin1Char('P');
            op.Columns.Column4 = text.mid(1);
            if (aSection == sDataView && op.OpType == otSelect)
                op.Columns.Column2 = QStringLiteral("[A]");
            if (kind == QLatin1Char('x')) {
                l.ConnectedConflict = true;
                l.Extras().edit().ConnectedConflictDtls.ResolvedConflict = true;
            }
            rows.push_back(l);
        }
        return toLines(rows);
    };
    for (const NumbersCase &c : cases) {
        SCOPED_TRACE(c.why);
        const MrgLines rows = lines(c.section, c.result);
        StoreSectionWorkingArrays(c.section, rows, rows, pointersOf(c.result.size()), rows, rows);
        SectionLinesSource result(c.section, msResult);
        QStringList shown;
        for (int r = 0; r < result.rowCount(); ++r)
            shown << result.text(r, 3).trimmed();
        EXPECT_EQ(shown.join(QLatin1Char('|')), QLatin1String(c.shown));
        // A side shows the numbers it was given.
        SectionLinesSource left(c.section, msLeft);
        EXPECT_EQ(left.text(0, 3), QLatin1String(c.result[0]).mid(1));
    }
}

} // namespace

namespace {

// One line of a section with the fields its panes read, and what a cell shows.
struct TextCase
{
    TSection section;
    std::function<void(TMrgCommon &)> fill;
    TMrgSide side;
    int column;
    const char *text;
};

} // namespace

TEST_F(SectionPanesTest, EverySectionShowsItsOwnFieldsInItsColumns)
{
    const TextCase cases[] = {
        { sExpressions, [](TMrgCommon &l) { l.Expr().edit().ExprID = 12; }, msLeft, 0, "12" },
        { sExpressions, [](TMrgCommon &l) { l.Seq = 3; }, msResult, 0, "3" },
        { sExpressions, [](TMrgCommon &) {}, msLeft, 0, " " }, // number 0 shows blank
        { sExpressions, [](TMrgCommon &l) { l.Display_Text = QStringLiteral("A+1"); }, msBase, 1,
          "A+1" },
        { sExpressions, [](TMrgCommon &) {}, msBase, 1, " " },
        { sTaskProps,
          [](TMrgCommon &l) { l.TaskProp().edit().PropName_toShow = QStringLiteral("Mode"); },
          msResult, 0, "Mode" },
        { sTaskProps,
          [](TMrgCommon &l) { l.TaskProp().edit().PropValue_toShow = QStringLiteral("Online"); },
          msLeft, 1, "Online" },
        { sDataView,
          [](TMrgCommon &l) { l.DataView().edit().Columns.Column5 = QStringLiteral("V"); }, msRight,
          4, "V" },
        { sDataView, [](TMrgCommon &l) { l.Seq = 9; }, msResult, 0, "9" },
        { sLogic, [](TMrgCommon &l) { l.Logic().edit().Columns.Column1 = QStringLiteral("4"); },
          msBase, 0, "4" },
        { sDataSources,
          [](TMrgCommon &l) {
              l.DS().edit().DataSourceID = 5;
              l.DS().edit().Name = QStringLiteral("CUST");
          },
          msLeft, 2, "CUST" },
        { sDataSources,
          [](TMrgCommon &l) {
              l.BlankLine = true;
              l.DS().edit().HeaderLine = true;
              l.DS().edit().Display_Text = QStringLiteral("Folder A");
          },
          msLeft, 1, "Folder A" },
        { sHelps, [](TMrgCommon &l) { l.Help().edit().HType = QStringLiteral("Internal"); },
          msRight, 2, "Internal" },
        { sRights, [](TMrgCommon &l) { l.Right().edit().Right_ID = 7; }, msRight, 0, "7" },
        { sRights, [](TMrgCommon &l) { l.Right().edit().Comment = QStringLiteral("c"); }, msLeft, 6,
          "c" },
        { sMenus, [](TMrgCommon &l) { l.Menu().edit().MType_desc = QStringLiteral("Program"); },
          msResult, 0, "Program" },
        { sMenus, [](TMrgCommon &l) { l.Menu().edit().AccessKeyName = QStringLiteral("F5"); },
          msLeft, 4, "F5" },
        { sCRR, [](TMrgCommon &l) { l.CRR().edit().ComponentType_toShow = QStringLiteral("DLL"); },
          msLeft, 3, "DLL" },
        { sProgs, [](TMrgCommon &l) { l.Prog().edit().ProgramName = QStringLiteral("Main"); },
          msLeft, 1, "Main" },
        { sProgs, [](TMrgCommon &) {}, msLeft, 1, " " },
        { sProjProps,
          [](TMrgCommon &l) { l.ProjProps().edit().PropValue_toShow = QStringLiteral("Yes"); },
          msLeft, 1, "Yes" },
        { sModels,
          [](TMrgCommon &l) {
              l.ConnectedConflict = true;
              l.Extras().edit().ConnectedConflictDtls.ResolvedConflict = true;
              l.Model().edit().Name = QStringLiteral("gone");
          },
          msResult, 1, " " }, // the rejected half of a connected conflict
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "section " << int(c.section) << " side " << int(c.side)
                                        << " column " << c.column);
        TMrgCommon line;
        c.fill(line);
        MrgLines side = toLines({ line });
        StoreSectionWorkingArrays(c.section, side, side.clone(), pointersOf(1), side.clone(),
                                  side.clone());
        SectionLinesSource source(c.section, c.side);
        ASSERT_EQ(source.rowCount(), 1);
        EXPECT_EQ(source.text(0, c.column), QString::fromLatin1(c.text));
    }
    // A section this layer does not show has no rows.
    SectionLinesSource forms(sForms, msLeft);
    EXPECT_EQ(forms.rowCount(), 0);
}
