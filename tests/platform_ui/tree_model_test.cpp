// The tree model over the caller's lines: the level rule, row handles in both directions,
// cells read through the data roles where the lines are, and sources that fail.
#include "test_lines.h"

#include "platform/ui/tree_model.h"

#include <QBrush>
#include <QFont>
#include <QPixmap>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <set>

using namespace platform;

namespace {

// Every model index of the tree in display order (parents before their children).
void collectIndexes(const TreeModel &aModel, const QModelIndex &aParent, QModelIndexList &aOut)
{
    // Each child is appended before its own children are walked, so the list comes out in the
    // order a fully expanded tree shows it. Only column 0 indexes are passed down as parents.
    for (int i = 0; i < aModel.rowCount(aParent); ++i) {
        const QModelIndex child = aModel.index(i, 0, aParent);
        aOut.append(child);
        collectIndexes(aModel, child, aOut);
    }
}

// Goes through the indexes and back to row handles: a top line has an invalid parent index, whose
// handle is -1, so the result can be compared directly with what a parent rule returns.
std::vector<int> parentsInModel(const TreeModel &aModel)
{
    std::vector<int> result;
    for (int row = 0; row < aModel.lineCount(); ++row)
        result.push_back(aModel.rowHandle(aModel.parent(aModel.indexOfRow(row))));
    return result;
}

TreeColumn column(const QString &aCaption, int aWidth)
{
    TreeColumn result;
    result.caption = aCaption;
    result.width = aWidth;
    return result;
}

} // namespace

TEST(TreeLevelRule, ParentIsTheNearestLineAboveWithASmallerLevel)
{
    // levels[i] and parents[i] describe line i, and a parent of -1 means the line is at the top.
    struct Case
    {
        const char *name;
        std::vector<int> levels;
        std::vector<int> parents;
    };
    // Worked example, "siblings under siblings": row 5 has level 2, and the nearest line above it
    // with a smaller level is row 4 (level 1), so its parent is 4 and not row 1. In "first line
    // deeper than 0" rows 0 and 4 both have level 1 and no smaller level above them, so both are
    // top lines.
    const std::vector<Case> cases = {
        { "empty", {}, {} },
        { "flat", { 0, 0, 0 }, { -1, -1, -1 } },
        { "down and back", { 0, 1, 2, 1, 0 }, { -1, 0, 1, 0, -1 } },
        // A jump of two levels still goes one step down; the level-1 line after it goes under
        // the level-0 line above, not to the top.
        { "jump then level 1", { 0, 2, 1 }, { -1, 0, 0 } },
        // Level 2 after level 3 stays under the level-1 line, not under the level-0 one.
        { "climb to its own parent", { 0, 1, 3, 2 }, { -1, 0, 1, 1 } },
        { "first line deeper than 0", { 1, 2, 3, 2, 1 }, { -1, 0, 1, 0, -1 } },
        { "siblings under siblings", { 0, 1, 2, 2, 1, 2 }, { -1, 0, 1, 1, 0, 4 } },
        { "negative level is top", { 0, -1, 1 }, { -1, -1, 1 } },
        { "new top line ends every branch", { 0, 1, 0, 2 }, { -1, 0, -1, 2 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> levels = c.levels;
        // The rule is checked alone first, so a failure here points at the rule, while a failure
        // only in the model check below points at how the model applies it.
        EXPECT_EQ(
            NearestSmallerLevelParents(int(levels.size()), [&](int aRow) { return levels[aRow]; }),
            c.parents);

        // The model builds the same shape from a source of those levels.
        TestLines lines = TestLines::withLevels(c.levels);
        // A new model for each case keeps one shape from leaking into the next. It is declared
        // after the lines it points to, so it is destroyed before them.
        TreeModel model;
        model.setColumns({ column("#", 40) });
        model.setSource(&lines);
        EXPECT_EQ(parentsInModel(model), c.parents);
    }
}

TEST(TreeLevelRule, DisplayOrderIsArrayOrderAndDepthFollowsParents)
{
    // The parents by the level rule are -1, 0, 1, 1, 0, -1, 5, 5: rows 0 and 5 are the two top
    // lines counted below.
    TestLines lines = TestLines::withLevels({ 0, 1, 3, 2, 1, 0, 2, 2 });
    TreeModel model;
    model.setColumns({ column("#", 40) });
    model.setSource(&lines);

    // The position in the walk must equal the row handle, which holds because a parent stands
    // above its children in the array.
    QModelIndexList all;
    collectIndexes(model, {}, all);
    ASSERT_EQ(all.size(), 8);
    for (int i = 0; i < all.size(); ++i)
        EXPECT_EQ(model.rowHandle(all[i]), i);
    EXPECT_EQ(model.depth(0), 0);
    EXPECT_EQ(model.depth(2), 2); // level 3 under level 1: one step down from it
    EXPECT_EQ(model.depth(3), 2);
    EXPECT_EQ(model.depth(6), 1); // level 2 directly under a level-0 line
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.rowCount(model.indexOfRow(1)), 2); // rows 2 and 3; row 4 is row 0's
}

TEST(TreeLevelRule, ARuleNamingALaterRowOrItselfPutsTheRowAtTheTop)
{
    TestLines lines = TestLines::withLevels({ 0, 0, 0, 0 });
    TreeModel model;
    model.setColumns({ column("#", 40) });
    // Row 0 names a later row, row 2 names itself and row 3 names row 7 of a four-line array; only
    // row 1, naming row 0, is accepted. Taken literally, rows 0 and 1 would be each other's
    // parent.
    model.setParentRule([](const TreeSource &) { return std::vector<int> { 1, 0, 2, 7 }; });
    model.setSource(&lines);
    EXPECT_EQ(parentsInModel(model), (std::vector<int> { -1, 0, -1, -1 }));
    QModelIndexList all;
    // The walk starts at the top, so rows caught in a parent loop would never be reached; finding
    // all four shows that none is lost.
    collectIndexes(model, {}, all);
    EXPECT_EQ(all.size(), 4);
}

TEST(TreeRowHandles, RoundTripBeforeAndAfterARefill)
{
    TestLines lines;
    for (int i = 0; i < 60; ++i) {
        TestLine line;
        // Column 1 holds ten times the original number, so after lines are removed the text still
        // tells which line a row reads: row 5 then shows "250", not "50".
        line.level = i % 4; // 0,1,2,3,0,1,...
        line.cells = { QString::number(i), QString::number(i * 10), QString() };
        lines.lines.push_back(line);
    }
    TreeModel model;
    model.setColumns({ column("#", 40), column("a", 80), column("b", 80) });
    model.setSource(&lines);

    // A failed ASSERT inside the lambda leaves only the lambda, so the test goes on with the steps
    // after the call.
    const auto checkAll = [&](int aCount) {
        ASSERT_EQ(model.lineCount(), aCount);
        QModelIndexList all;
        collectIndexes(model, {}, all);
        ASSERT_EQ(all.size(), aCount);
        // As many distinct handles as there are lines means that no line is shown twice in place
        // of another.
        std::set<int> seen;
        for (const QModelIndex &index : all) {
            const int row = model.rowHandle(index);
            ASSERT_GE(row, 0);
            EXPECT_TRUE(seen.insert(row).second) << "row " << row << " shown twice";
            EXPECT_EQ(model.indexOfRow(row), index);
            // A cell in another column must give the same row handle and the same parent as the
            // column 0 index of its row.
            const QModelIndex cell = model.indexOfRow(row, 2);
            EXPECT_EQ(cell.column(), 2);
            EXPECT_EQ(model.rowHandle(cell), row);
            EXPECT_EQ(cell.parent(), index.parent());
            EXPECT_EQ(model.data(model.indexOfRow(row, 1)).toString(), lines.lines[row].cells[1]);
        }
    };
    checkAll(60);

    // The caller removes lines and re-levels the rest, then asks for a refill.
    lines.lines.erase(lines.lines.begin() + 5, lines.lines.begin() + 25);
    for (int i = 0; i < int(lines.lines.size()); ++i)
        lines.lines[i].level = i % 3;
    // The model keeps the shape it built earlier, so new levels and a new line count need this
    // call; 60 lines less the 20 erased leave 40.
    model.rebuild();
    checkAll(40);

    // Valid rows are now 0 to 39 and valid columns 0 to 2; one step outside gives an invalid
    // index, not a failure.
    EXPECT_FALSE(model.indexOfRow(-1).isValid());
    EXPECT_FALSE(model.indexOfRow(40).isValid());
    EXPECT_FALSE(model.indexOfRow(0, 3).isValid());
    EXPECT_EQ(model.rowHandle(QModelIndex()), -1);
    // An index of another model is refused even though both models show the same lines and row 3
    // exists in each.
    TreeModel other;
    other.setColumns({ column("#", 40) });
    other.setSource(&lines);
    EXPECT_EQ(model.rowHandle(other.indexOfRow(3)), -1);
}

TEST(TreeCells, DataRolesReadTheLinesWhereTheyAre)
{
    TestLines lines = TestLines::withLevels({ 0, 1, 1 });
    lines.lines[0].background = QColor(0xCA, 0xE8, 0xFC);
    lines.lines[0].textColour = QColor(Qt::red);
    lines.lines[0].bold = true;
    lines.lines[0].hint = QStringLiteral("take this");
    lines.lines[0].image = 61;
    lines.lines[1].blank = true;
    lines.lines[2].image = 99; // not in the image list

    TreeModel model;
    TreeColumn number = column("#", 40);
    number.alignment = Qt::AlignRight;
    // Only column 0 gets a colour of its own, so the checks below can tell a row's colour, a
    // column's colour and no colour apart.
    number.background = QColor(0xF0, 0xF0, 0xF0);
    model.setColumns({ number, column("Name", 100) });
    QPixmap takeLeft(16, 16);
    takeLeft.fill(Qt::blue);
    model.setImages({ { 61, takeLeft } });
    model.setSource(&lines);

    const QModelIndex coloured = model.indexOfRow(0, 1);
    EXPECT_EQ(model.data(coloured).toString(), QStringLiteral("line 0"));
    EXPECT_EQ(model.data(coloured, Qt::BackgroundRole).value<QBrush>().color(),
              QColor(0xCA, 0xE8, 0xFC));
    EXPECT_EQ(model.data(coloured, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_TRUE(model.data(coloured, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(model.data(coloured, Qt::ToolTipRole).toString(), QStringLiteral("take this"));
    // This role gives the number from the line, while the decoration role gives the picture found
    // under that number.
    EXPECT_EQ(model.data(coloured, ImageIndexRole).toInt(), 61);
    EXPECT_EQ(model.data(coloured, Qt::DecorationRole).value<QPixmap>().size(), QSize(16, 16));
    EXPECT_FALSE(model.data(coloured, BlankRole).toBool());
    // The row's own colour wins over the column's.
    EXPECT_EQ(model.data(model.indexOfRow(0, 0), Qt::BackgroundRole).value<QBrush>().color(),
              QColor(0xCA, 0xE8, 0xFC));

    const QModelIndex filler = model.indexOfRow(1, 0);
    EXPECT_TRUE(model.data(filler, BlankRole).toBool());
    EXPECT_EQ(model.data(filler, Qt::BackgroundRole).value<QBrush>().color(),
              QColor(0xF0, 0xF0, 0xF0)); // the column's colour under a row without its own
    // With neither a row nor a column colour the role stays invalid instead of returning a default
    // brush. The text colour, font and hint roles below behave the same way.
    EXPECT_FALSE(model.data(model.indexOfRow(1, 1), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model.data(filler, Qt::ForegroundRole).isValid());
    EXPECT_FALSE(model.data(filler, Qt::FontRole).isValid());
    EXPECT_FALSE(model.data(filler, Qt::ToolTipRole).isValid());
    // The column names only the horizontal alignment; the model adds the vertical centring.
    EXPECT_EQ(model.data(filler, Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(model.data(model.indexOfRow(1, 1), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_FALSE(model.data(model.indexOfRow(2, 1), Qt::DecorationRole).isValid());
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(model.data(model.indexOfRow(2, 1), DepthRole).toInt(), 1);

    // No copy: a changed line reads changed at once, and refreshRow tells the views about
    // exactly that row.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    lines.lines[2].cells[1] = QStringLiteral("edited");
    lines.lines[2].background = QColor(0xDA, 0xF2, 0xE5);
    model.refreshRow(2);
    EXPECT_EQ(model.data(model.indexOfRow(2, 1)).toString(), QStringLiteral("edited"));
    EXPECT_EQ(model.data(model.indexOfRow(2, 1), Qt::BackgroundRole).value<QBrush>().color(),
              QColor(0xDA, 0xF2, 0xE5));
    // One signal covers the whole row, from its first column to its last.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>(), model.indexOfRow(2, 0));
    EXPECT_EQ(changed[0][1].value<QModelIndex>(), model.indexOfRow(2, 1));
    // The rows are 0 to 2, so refreshing row 3 is ignored and sends no signal.
    model.refreshRow(3);
    EXPECT_EQ(changed.count(), 1);
}

TEST(TreeCells, RowHeightsOnlyWhenTheSourceHasThem)
{
    TestLines lines = TestLines::withLevels({ 0, 0 });
    lines.lines[1].height = 40;
    TreeModel model;
    model.setColumns({ column("#", 40) });
    model.setDefaultRowHeight(18);
    model.setSource(&lines);
    // The line has a height of 40, but the source does not yet report variable heights, so the
    // default applies.
    EXPECT_EQ(model.data(model.indexOfRow(1), Qt::SizeHintRole).toSize().height(), 18);
    // No rebuild follows: the flag and the height are read again each time the size is asked for.
    lines.variableHeights = true;
    EXPECT_EQ(model.data(model.indexOfRow(1), Qt::SizeHintRole).toSize().height(), 40);
    // Row 0 has height 0, which falls back to the default of 18 even with variable heights on.
    EXPECT_EQ(model.data(model.indexOfRow(0), Qt::SizeHintRole).toSize().height(), 18);
}

TEST(TreeCells, FailingOrShrunkenLinesReadEmptyWithoutStoppingTheTree)
{
    TestLines lines = TestLines::withLevels({ 0, 1, 1, 0 });
    TreeModel model;
    model.setColumns({ column("#", 40), column("Name", 100) });
    model.setSource(&lines);

    // The exception thrown by text() must end inside data(), which returns an invalid value for
    // that cell and leaves the other rows readable.
    lines.throwingRow = 2;
    EXPECT_FALSE(model.data(model.indexOfRow(2, 1)).isValid());
    EXPECT_EQ(model.data(model.indexOfRow(1, 1)).toString(), QStringLiteral("line 1"));

    // The caller dropped lines without a refill yet: the rows past the end read empty.
    lines.throwingRow = -1;
    lines.lines.resize(2);
    // The model still counts the four lines it was built with, though the array now has two;
    // reading row 3 makes the source's at() throw, which must also stay inside data().
    EXPECT_EQ(model.lineCount(), 4);
    EXPECT_FALSE(model.data(model.indexOfRow(3, 1)).isValid());
    EXPECT_FALSE(model.data(model.indexOfRow(3, 1), BlankRole).isValid());
    EXPECT_EQ(model.data(model.indexOfRow(1, 1)).toString(), QStringLiteral("line 1"));

    // A source that cannot even count shows no rows; its columns stay.
    lines.throwOnCount = true;
    // The failed count must not escape from rebuild(), and the four rows built before must go
    // rather than stay on as stale ones.
    model.rebuild();
    EXPECT_EQ(model.lineCount(), 0);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 2);
}
