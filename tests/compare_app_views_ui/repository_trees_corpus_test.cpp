// Every repository's tree pair over two compared corpus projects: the rows and marks the trees
// show are those of the compared lists, a press selects the facing row, a clear-all empties
// them, and a grab of the filled models pair is saved beside the test for a person to look at
// (repository_trees.png).
#include "compare_app/app/project_comparison.h"
#include "compare_app/compare/data_source_details.h"
#include "compare_app/compare/display_columns.h"
#include "compare_app/compare/repository_lists.h"
#include "compare_app/corpus_comparison.h"
#include "compare_app/model/project_store.h"
#include "compare_app/readable_project.h"
#include "compare_app/side_handles.h"
#include "compare_app/test_pictures.h"
#include "compare_app/views/ui/repository_tree_pair.h"
#include "foundation/messages.h"
#include "fresh_state.h"
#include "store_look.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace compare_app::views::ui;
using platform::CellLook;

namespace {

// Three of the tests run on this pair and repeat its name in their skip message, so a run without
// the corpus says which pair it looked for.
const char *const kTwoUsers = "SupriyaPitke_TwoUsers-3317274a-vs-900fa5dd";

// The compare data cleared here lives outside the fixture, reached through a free function, so it
// would survive from one test to the next. The members below need no clearing, because the test
// framework builds a new fixture object for each test.
class RepositoryTreesCorpusTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        compare_app::app::ClearAllCompareData();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the compare data goes first, while what the base class set up is
        // still in place.
        compare_app::app::ClearAllCompareData();
        FreshStateTest::TearDown();
    }

    // The look the views paint in, as the window owns and hands it.
    compare_app::views::ui::TreeViewState look = store_look::StoreLook();

    // Loads and compares the two projects of a corpus pair; false without the corpus.
    bool compareCorpusPair(const char *aPair, const char *aProject = "TwoUsers.edp")
    {
        // The comparison writes its result into projects. On false the display columns below are
        // not filled, so a caller must skip its test and not read the lists.
        if (!compare_test::CompareCorpusPair(aPair, aProject, scratch.path(), projects))
            return false;
        // The texts the trees show (menu entry types, component types, folder names) are
        // written into the compared lists once they are compared, as the window does.
        compare_app::compare::FillRepositoryDisplayColumns(projects.lists, side_handles::sides());
        return true;
    }

    // visualRect answers in viewport coordinates, so a click at this point must be sent to the
    // tree's viewport() and not to the tree itself. For a row scrolled out of sight the point lies
    // outside the viewport; scroll to the row first.
    static QPoint centreOf(const ComparedTree *aTree, int aRow, int aColumn)
    {
        return aTree->visualRect(aTree->indexOfRow(aRow, aColumn)).center();
    }

    // The trees are built over this object and over look. They are locals of the test bodies, so
    // they are gone before the fixture's members are destroyed.
    compare_app::compare::ComparedProjects projects;
    foundation::RecordingMessageService messages;
    // Declared after messages because it is constructed from it. Members are destroyed in reverse
    // order, so the scope ends while the message service still exists; swapping the two lines
    // would break both ends.
    foundation::ScopedMessageService scoped { messages };
    // The folder and whatever the comparison wrote into it are deleted with the fixture.
    QTemporaryDir scratch;
};

// What a side's list holds, for comparing with its tree.
template<class Row> int ListSize(const std::vector<Row> &aRows)
{
    // The cast is needed by the table of expected sizes: its int members are filled in braces,
    // where a std::size_t would be refused as a narrowing conversion.
    return int(aRows.size());
}

// Runs with "Changes only" off, so list row and shown row agree. It first checks the line counts
// of the pairs in the table, then the models pair cell by cell against the very lists the trees
// were filled from, and last that clearing leaves no rows.
TEST_F(RepositoryTreesCorpusTest, EveryPairShowsItsComparedListsRowForRow)
{
    if (!compareCorpusPair(kTwoUsers))
        GTEST_SKIP() << "corpus pair " << kTwoUsers << " not found";
    const auto &lists = projects.lists;
    RepositoryTrees trees(projects, look);
    trees.fillAll();

    struct Expected
    {
        int repository;
        int left;
        int right;
    };
    // Each entry ties a repository constant to its two lists. The names do not always match: rpCRR
    // belongs to the component lists. A repository that gains a tree pair needs an entry here to
    // be checked.
    const Expected sizes[] = {
        { records::rpModels, ListSize(lists.LeftModels), ListSize(lists.RightModels) },
        { records::rpDataSources, ListSize(lists.LeftDataSources),
          ListSize(lists.RightDataSources) },
        { records::rpHelps, ListSize(lists.LeftHelps), ListSize(lists.RightHelps) },
        { records::rpRights, ListSize(lists.LeftRights), ListSize(lists.RightRights) },
        { records::rpMenus, ListSize(lists.LeftMenus), ListSize(lists.RightMenus) },
        { records::rpCRR, ListSize(lists.LeftComponents), ListSize(lists.RightComponents) },
        { records::rpProgs, ListSize(lists.LeftProgs), ListSize(lists.RightProgs) },
        { records::rpProjProps, ListSize(lists.LeftProjectProperties),
          ListSize(lists.RightProjectProperties) },
    };
    for (const Expected &e : sizes) {
        ComparedTreePair *pair = trees.pair(e.repository);
        // An assertion that ends the test, since the pointer is used on the next lines. pair()
        // does answer null for a repository without trees, as the check on rpFolders below shows.
        ASSERT_NE(pair, nullptr) << e.repository;
        EXPECT_EQ(pair->left()->lineCount(), e.left) << e.repository;
        EXPECT_EQ(pair->right()->lineCount(), e.right) << e.repository;
        // Every row has its node: nothing is filtered while "Changes only" is off.
        for (int row = 0; row < e.left; ++row)
            ASSERT_TRUE(pair->left()->rowShown(row)) << e.repository << " row " << row;
    }
    EXPECT_EQ(trees.pair(records::rpFolders), nullptr);
    ASSERT_FALSE(lists.LeftModels.empty());
    // The loop below reads facing[row] with a row number of the other side, which is only valid
    // while both lists have the same length.
    ASSERT_EQ(lists.LeftModels.size(), lists.RightModels.size());

    // The texts are the lists' fields, blank rows show nothing, and every row takes the colour
    // of its mark, a blank model row that of the facing row's mark.
    const ComparedTree *left = trees.pair(records::rpModels)->left();
    const ComparedTree *right = trees.pair(records::rpModels)->right();
    // The expected colours are looked up in this scheme, so the checks hold only while the
    // fixture's look paints with the same one.
    const ChangeColors colors = ColorScheme(1);
    int marked = 0;
    int blanks = 0;
    for (int side = 0; side < 2; ++side) {
        const auto &rows = side == 0 ? lists.LeftModels : lists.RightModels;
        const auto &facing = side == 0 ? lists.RightModels : lists.LeftModels;
        const ComparedTree *tree = side == 0 ? left : right;
        for (int row = 0; row < int(rows.size()); ++row) {
            const auto &model = rows[row];
            // A blank row is a filler with no mark of its own, so its colour is looked up by the
            // vMode of the row facing it. The assertion on MarkColor also demands that this facing
            // row has a mark the scheme knows.
            if (model.BlankLine) {
                ++blanks;
                EXPECT_TRUE(tree->rows()->text(row, 1).isEmpty());
                RgbColor expected = 0;
                ASSERT_TRUE(MarkColor(colors, facing[row].vMode, expected)) << row;
                // Vertical lines: white, striped in the facing row's colour.
                const CellLook look = tree->treeDelegate()->look(tree->indexOfRow(row, 1), false);
                EXPECT_TRUE(look.hatched) << row;
                EXPECT_EQ(look.hatch.color(), ColorOfStored(expected)) << row;
                continue;
            }
            EXPECT_EQ(tree->rows()->text(row, 0), QString::number(model.ID));
            EXPECT_EQ(tree->rows()->text(row, 1), model.Name);
            EXPECT_EQ(tree->rows()->text(row, 2), model.MClass_toShow);
            // The mark made for display wins where it is filled; vMode is only the fallback. The
            // expected colour has to follow the same choice as the tree.
            const QString mark = model.vMode_toShow.isEmpty() ? model.vMode : model.vMode_toShow;
            // Starts from the row's own background, which stays the expectation when MarkColor
            // finds no colour for the mark. A stored 0 then counts as white: an unmarked row with
            // LineBgColor 0 must be painted white, not black.
            RgbColor expected = model.LineBgColor;
            if (MarkColor(colors, mark, expected))
                ++marked;
            const CellLook look = tree->treeDelegate()->look(tree->indexOfRow(row, 3), false);
            EXPECT_EQ(look.background, expected == 0 ? QColor(Qt::white) : ColorOfStored(expected))
                << side << " row " << row << " mark " << mark.toStdString();
        }
    }
    // The pair differs in its models: marks and fillers are there to be seen.
    EXPECT_GT(marked, 0);
    // Without these two counts the loop would also pass on lists that hold no marked or blank row,
    // and the colour checks would have proved nothing.
    EXPECT_GT(blanks, 0);

    trees.clearAll();
    for (ComparedTreePair *pair : trees.pairs()) {
        EXPECT_EQ(pair->left()->model()->rowCount(), 0);
        EXPECT_EQ(pair->right()->model()->rowCount(), 0);
    }
}

TEST_F(RepositoryTreesCorpusTest, APressOnARealPairSelectsAndShowsTheFacingRow)
{
    if (!compareCorpusPair(kTwoUsers))
        GTEST_SKIP() << "corpus pair " << kTwoUsers << " not found";
    const auto &lists = projects.lists;
    RepositoryTrees trees(projects, look);
    // One entry for each call of the handler: repository, side index and row, with the left side
    // as 0.
    std::vector<std::tuple<int, int, int>> shown;
    trees.setItemHandler([&](int aRepository, compare_app::compare::ProjectSide aSide, int aRow) {
        shown.emplace_back(aRepository, int(compare_app::compare::sideIndex(aSide)), aRow);
    });
    trees.fillAll();
    ComparedTreePair *pair = trees.pair(records::rpModels);
    pair->resize(1400, 300);
    pair->show();
    // Lets Qt show and lay out the widgets; the scrolling and the click position below depend on
    // their real geometry.
    QApplication::processEvents();

    // The last changed model: far enough down that the facing tree must scroll to it.
    int row = int(lists.LeftModels.size()) - 1;
    // Walks up from the end to the first row that has a mark or is blank. With ten rows of which 8
    // and 9 are unchanged and 7 is marked, row goes 9, 8, 7 and stops. The test on row > 0 comes
    // first and ends the walk at row 0, changed or not.
    while (row > 0 && lists.LeftModels[row].vMode.isEmpty() && !lists.LeftModels[row].BlankLine)
        --row;
    // Brings the row into view, as otherwise the click would land outside the viewport and reach
    // no row.
    pair->left()->scrollTo(pair->left()->indexOfRow(row));
    QApplication::processEvents();
    QTest::mouseClick(pair->left()->viewport(), Qt::LeftButton, {}, centreOf(pair->left(), row, 1));
    EXPECT_EQ(pair->left()->currentRow(), row);
    EXPECT_EQ(pair->right()->selectedRow(), row);
    // Intersecting is enough: the facing row may be cut off at the edge of the viewport, but some
    // of it must be visible.
    EXPECT_TRUE(pair->right()->viewport()->rect().intersects(
        pair->right()->visualRect(pair->right()->indexOfRow(row, 1))));
    // One press must report exactly once. Selecting the facing row in the right tree must not call
    // the handler a second time for that side.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::make_tuple(int(records::rpModels), 0, row));

    // The filled pairs as a person sees them.
    const std::pair<int, const char *> grabs[]
        = { { records::rpModels, "repository_trees.png" },
            { records::rpDataSources, "repository_trees_data_sources.png" },
            { records::rpMenus, "repository_trees_menus.png" } };
    for (const auto &[repository, file] : grabs) {
        ComparedTreePair *shownPair = trees.pair(repository);
        shownPair->resize(1400, 400);
        shownPair->show();
        // The press above left the models pair scrolled down; the picture is to start at the first
        // row.
        shownPair->left()->scrollToTop();
        QApplication::processEvents();
        compare_test::SaveTestPicture(shownPair, QLatin1String(file));
    }
}

TEST_F(RepositoryTreesCorpusTest, ChangesOnlyShowsTheChangedModelsOfARealPair)
{
    if (!compareCorpusPair(kTwoUsers))
        GTEST_SKIP() << "corpus pair " << kTwoUsers << " not found";
    const auto &lists = projects.lists;
    RepositoryTrees trees(projects, look);
    // Set after the trees were built and before they are filled, so the test also relies on the
    // trees reading the fixture's look and not a copy taken at construction.
    look.ShowChangesOnly = true;
    trees.fillAll();
    for (int side = 0; side < 2; ++side) {
        const auto &rows = side == 0 ? lists.LeftModels : lists.RightModels;
        const ComparedTree *tree = trees.pair(records::rpModels)->tree(side_handles::pane(side));
        int changed = 0;
        for (int row = 0; row < int(rows.size()); ++row) {
            // A blank row counts as a change, because it stands opposite a row that only the other
            // side has. Both sides therefore keep their fillers when unchanged rows are hidden.
            const bool change = !rows[row].vMode.isEmpty() || rows[row].BlankLine;
            changed += change ? 1 : 0;
            EXPECT_EQ(tree->rowShown(row), change) << side << " row " << row;
        }
        // rowShown takes the row's place in the list, while rowCount counts what is left after
        // filtering. With five rows and changes at 1 and 3, rowShown is true for 1 and 3 and
        // rowCount is 2.
        EXPECT_EQ(tree->model()->rowCount(), changed);
    }
}

TEST_F(RepositoryTreesCorpusTest, ADataSourcesColumnsShowInTheirDetailPair)
{
    const char *pairName = "lucaskup_ESPROSIS-MAGIC-5d05c3d4-vs-659108b9";
    if (!compareCorpusPair(pairName, "Biblioteca.edp"))
        GTEST_SKIP() << "corpus pair " << pairName << " not found";
    const auto &lists = projects.lists;
    // The first data source with columns that both sides hold, by its place in each side.
    int leftTable = -1;
    int rightTable = -1;
    for (std::size_t row = 0; row < lists.LeftDataSources.size() && leftTable < 0; ++row) {
        const auto &left = lists.LeftDataSources[row];
        // The bounds test must stay before the access to the right list, which need not be as long
        // as the left one.
        if (left.BlankLine || left.HeaderLine || row >= lists.RightDataSources.size()
            || lists.RightDataSources[row].BlankLine)
            continue;
        // The left table must have columns; the right one only has to stand in the facing row.
        // IndexToData, not the row number, finds the table, since blank and header rows shift the
        // rows of the list.
        if (!compare_app::compare::FillDataSourceColumns(compare_app::model::CompareSide(0),
                                                         left.IndexToData)
                 .empty()) {
            leftTable = left.IndexToData;
            rightTable = lists.RightDataSources[row].IndexToData;
        }
    }
    // Checking the left index is enough: both are set together, so rightTable is valid whenever
    // leftTable is.
    ASSERT_GE(leftTable, 0);
    foundation::CompareOptions options;
    const auto columns = compare_app::compare::CompareDataSourceColumns(
        compare_app::compare::FillDataSourceColumns(compare_app::model::CompareSide(0), leftTable),
        compare_app::compare::FillDataSourceColumns(compare_app::model::CompareSide(1), rightTable),
        options, false, side_handles::sides());
    ASSERT_FALSE(columns.left.empty());
    ComparedTreePair pair(TreeKind::DataSourceColumns, look);
    // The pair is given pointers to these two vectors. columns is declared before pair and so
    // outlives it, and binding has to come before fill().
    ASSERT_TRUE(pair.bind(&columns.left, &columns.right));
    pair.resize(1400, 250);
    pair.fill();
    pair.show();
    QApplication::processEvents();
    EXPECT_EQ(pair.left()->objectName(), QStringLiteral("DataSourceColumnsTV1"));
    for (int side = 0; side < 2; ++side) {
        const auto &rows = side == 0 ? columns.left : columns.right;
        const ComparedTree *tree = pair.tree(side_handles::pane(side));
        ASSERT_EQ(tree->lineCount(), int(rows.size()));
        for (int row = 0; row < int(rows.size()); ++row) {
            if (rows[row].BlankLine)
                continue;
            // The ids, names and attributes sit in columns 0, 2 and 4. Column 1 is left to the
            // changed-details picture and column 3 has no text.
            EXPECT_EQ(tree->rows()->text(row, 0), QString::number(rows[row].ColumnID));
            EXPECT_EQ(tree->rows()->text(row, 2), rows[row].Name);
            EXPECT_EQ(tree->rows()->text(row, 4), rows[row].Attribute);
        }
    }
    compare_test::SaveTestPicture(&pair, QStringLiteral("data_source_columns.png"));
}

} // namespace
