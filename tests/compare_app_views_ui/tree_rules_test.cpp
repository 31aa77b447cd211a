// The fixed rules the comparison trees follow: the colours of the built-in schemes, the table of
// tree kinds, the number column's width, the text colour and weight of data-source rows, the
// programs tree's expand margin and the detail trees' keyboard.
#include "compare_app/compare/repository_lists.h"
#include "compare_app/side_handles.h"
#include "compare_app/views/ui/repository_tree_pair.h"
#include "fresh_state.h"
#include "store_look.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

using namespace compare_app::views::ui;

namespace {

class TreeRulesTest : public FreshStateTest
{
protected:
    // The look the views paint in, as the window owns and hands it.
    compare_app::views::ui::TreeViewState look = store_look::StoreLook();

    compare_app::compare::ComparedProjects projects;

    static void showFilled(ComparedTreePair &aPair)
    {
        aPair.resize(800, 200);
        aPair.fill();
        aPair.show();
        QApplication::processEvents();
    }
};

TEST_F(TreeRulesTest, BuiltInSchemesGiveTheirColours)
{
    struct Scheme
    {
        int number;
        // Red, green and blue of added, deleted, changed, moved, moved and changed.
        int rgb[5][3];
    };
    const Scheme schemes[] = {
        { 1,
          { { 209, 237, 255 },
            { 221, 221, 221 },
            { 255, 209, 209 },
            { 201, 226, 201 },
            { 250, 194, 163 } } },
        { 2,
          { { 255, 228, 166 },
            { 166, 228, 255 },
            { 252, 164, 238 },
            { 156, 240, 0 },
            { 255, 166, 175 } } },
        { 3,
          { { 255, 217, 128 },
            { 128, 217, 255 },
            { 252, 126, 231 },
            { 120, 240, 192 },
            { 255, 128, 140 } } },
        // Any other number is scheme 1.
        { 7,
          { { 209, 237, 255 },
            { 221, 221, 221 },
            { 255, 209, 209 },
            { 201, 226, 201 },
            { 250, 194, 163 } } },
    };
    // The marks stand in the order of the five colours in the table's rows, so i picks both; MC is
    // moved and changed.
    const char *marks[] = { "A", "D", "C", "M", "MC" };
    for (const Scheme &s : schemes) {
        const ChangeColors colors = ColorScheme(s.number);
        for (int i = 0; i < 5; ++i) {
            RgbColor stored = 0;
            ASSERT_TRUE(MarkColor(colors, QLatin1String(marks[i]), stored));
            EXPECT_EQ(ColorOfStored(stored), QColor(s.rgb[i][0], s.rgb[i][1], s.rgb[i][2]))
                << "scheme " << s.number << " mark " << marks[i];
        }
    }
    // Marks are matched exactly.
    RgbColor untouched = 7;
    // A refused mark returns false and leaves the output alone, which the start value 7 shows.
    // Case, doubling and a trailing space each make a different mark.
    for (const char *other : { "", "a", "CC", "c", "A " })
        EXPECT_FALSE(MarkColor(ColorScheme(1), QLatin1String(other), untouched)) << other;
    EXPECT_EQ(untouched, 7u);

    // The scheme's colours are the comparisons' colour settings and back.
    foundation::CompareOptions options;
    // Freshly built options already hold scheme 1, so nothing needs to be stored before the first
    // check; the second writes scheme 3 and reads the same colours back.
    EXPECT_EQ(ChangeColors::of(options), ColorScheme(1));
    ColorScheme(3).storeIn(options);
    EXPECT_EQ(ChangeColors::of(options), ColorScheme(3));
}

TEST_F(TreeRulesTest, EveryKindHasItsOwnRowInTheTableAndItsNames)
{
    // The loop runs from 0 up to this kind, so it must name the last one of TreeKind: a kind added
    // behind it would go unchecked. The first check in the loop ties a rule's place in the table
    // to its kind, as RulesOf must return the row that belongs to the kind asked for.
    const TreeKind last = TreeKind::DataSourceRelationships;
    for (int i = 0; i <= int(last); ++i) {
        const TreeKindRules &rules = RulesOf(TreeKind(i));
        EXPECT_EQ(int(rules.kind), i);
        EXPECT_EQ(rules.captions.size(), rules.widths.size()) << rules.leftName;
        // numberColumn has to be true exactly where the first caption is #, with MenuArguments as
        // the one exception: there it must be false whatever the caption says.
        EXPECT_EQ(rules.numberColumn,
                  rules.captions.value(0) == QLatin1String("#")
                      && rules.kind != TreeKind::MenuArguments)
            << rules.leftName;
    }
    ComparedTreePair components(TreeKind::Components, look);
    EXPECT_EQ(components.left()->objectName(), QStringLiteral("CRRTV1"));
    EXPECT_EQ(components.right()->objectName(), QStringLiteral("CRRTV2"));
    ComparedTreePair sources(TreeKind::DataSources, look);
    EXPECT_EQ(sources.left()->objectName(), QStringLiteral("DataSourcesTV"));
}

TEST_F(TreeRulesTest, TheNumberColumnWidensWithTheCount)
{
    struct Width
    {
        int indent;
        int count;
        int width;
    };
    // With an indent of 18 the count adds 20 up to 99 rows, 30 from 100, 35 from 1000 and 40 from
    // 10000, so 100 rows take 18 + 30 = 48. Without an indent the column is 5 wider than that
    // share: 20 + 5 = 25 and 40 + 5 = 45.
    const Width widths[]
        = { { 18, 0, 38 },    { 18, 99, 38 },    { 18, 100, 48 }, { 18, 999, 48 }, { 18, 1000, 53 },
            { 18, 9999, 53 }, { 18, 10000, 58 }, { 0, 99, 25 },   { 0, 10000, 45 } };
    for (const Width &w : widths)
        EXPECT_EQ(NumberColumnWidth(w.indent, w.count), w.width) << w.indent << "/" << w.count;

    std::vector<records::TCompareRight> rights(150);
    ComparedTreePair pair(TreeKind::Rights, look);
    pair.bind(&rights, &rights);
    showFilled(pair);
    EXPECT_EQ(pair.left()->header()->sectionSize(0), 48);
    // A negative count keeps the width.
    SetNumberColumnWidth(pair.left(), -1);
    EXPECT_EQ(pair.left()->header()->sectionSize(0), 48);
}

TEST_F(TreeRulesTest, DataSourceHeadersAreBoldAndInnerDataSourcesGrey)
{
    std::vector<records::TDataSource> rows(3);
    // The header's Display_Text fills column 1 in place of Desc, and its number cell is blank. Row
    // 1 is an inner data source and so gets the grey text; row 2 is a plain one, whose invalid
    // colour means that it has no text colour of its own.
    rows[0].HeaderLine = true;
    rows[0].Display_Text = QStringLiteral("Private data sources");
    rows[0].Desc = QStringLiteral("not shown");
    rows[1].DataSourceID = 12;
    rows[1].Desc = QStringLiteral("Orders");
    rows[1].Name = QStringLiteral("orders_tbl");
    rows[1].IsInnerDataSource = true;
    rows[2].DataSourceID = 13;
    ComparedTreePair pair(TreeKind::DataSources, look);
    pair.bind(&rows, &rows);
    showFilled(pair);
    const ComparedRowsSourceBase *source = pair.left()->rows();
    EXPECT_EQ(source->text(0, 1), QStringLiteral("Private data sources"));
    EXPECT_TRUE(source->text(0, 0).isEmpty());
    EXPECT_TRUE(source->bold(0, 1));
    EXPECT_FALSE(source->bold(1, 1));
    EXPECT_EQ(source->text(1, 0), QStringLiteral("12"));
    EXPECT_EQ(source->text(1, 2), QStringLiteral("orders_tbl"));
    EXPECT_EQ(source->textColor(1, 1), QColor(128, 128, 128));
    EXPECT_FALSE(source->textColor(2, 1).isValid());
    // A selected row's text is black whatever its colour.
    const platform::CellLook selected
        = pair.left()->treeDelegate()->look(pair.left()->indexOfRow(1, 1), true);
    EXPECT_EQ(selected.textColour, QColor(Qt::black));
}

TEST_F(TreeRulesTest, APressInTheProgramsExpandMarginLeavesThePartner)
{
    std::vector<records::TProgram_Array> rows(4);
    for (int i = 0; i < 4; ++i) {
        rows[i].Level = i % 2;
        rows[i].Display_Text = QStringLiteral("program line %1").arg(i);
    }
    ComparedTreePair pair(TreeKind::Programs, look);
    pair.bind(&rows, &rows);
    showFilled(pair);
    ComparedTree *left = pair.left();
    const QRect row2 = left->visualRect(left->indexOfRow(2, 0));
    // Row 2 is at level 0, so x = 10 falls in the expand margin to the left of its text and x = 80
    // beyond that margin. The same row is pressed twice, and just the second press selects it in
    // the partner.
    QTest::mouseClick(left->viewport(), Qt::LeftButton, {}, QPoint(10, row2.center().y()));
    EXPECT_EQ(pair.right()->selectedRow(), -1);
    QTest::mouseClick(left->viewport(), Qt::LeftButton, {}, QPoint(80, row2.center().y()));
    EXPECT_EQ(pair.right()->selectedRow(), 2);
    // The programs tree has no header; with the last-update option it gets a second column.
    EXPECT_FALSE(left->headerShown());
    EXPECT_EQ(left->model()->columnCount(), 1);
    look.cbShowLastUpdateDateAndTime = true;
    rows[0].LastUpdate = QStringLiteral("01/02/2024 10:00");
    // Filling again rebuilds the columns from the look's options, so the open tree goes from one
    // column to two.
    pair.fill();
    EXPECT_EQ(left->model()->columnCount(), 2);
    EXPECT_EQ(left->rows()->text(0, 1), QStringLiteral("01/02/2024 10:00"));
}

TEST_F(TreeRulesTest, ArrowKeysInADetailTreeKeepThePartnerOnTheSameRow)
{
    std::vector<records::TIndex> left(4), right(4);
    for (int i = 0; i < 4; ++i)
        left[i].IndexID = right[i].IndexID = i + 1;
    ComparedTreePair pair(TreeKind::DataSourceIndexes, look);
    pair.bind(&left, &right);
    showFilled(pair);
    pair.left()->setFocus();
    // Setting the current row from code selects the partner's row too, with no mouse press. Two
    // Down keys then go from 0 to 2, and the right tree must follow the change of current row, as
    // no click reaches either tree.
    pair.left()->setCurrentRow(0);
    EXPECT_EQ(pair.right()->selectedRow(), 0);
    QTest::keyClick(pair.left(), Qt::Key_Down);
    QTest::keyClick(pair.left(), Qt::Key_Down);
    EXPECT_EQ(pair.left()->currentRow(), 2);
    EXPECT_EQ(pair.right()->selectedRow(), 2);
}

TEST_F(TreeRulesTest, TheChosenModelOfASideGivesItsFlowISN)
{
    auto &lists = projects.lists;
    lists.LeftModels.resize(3);
    lists.RightModels.resize(3);
    for (int i = 0; i < 3; ++i) {
        lists.LeftModels[i].FlowISN = 100 + i;
        lists.RightModels[i].FlowISN = 200 + i;
    }
    RepositoryTrees trees(projects, look);
    trees.fillAll();
    // Nothing is chosen yet after fillAll, and the answer for that is 0.
    EXPECT_EQ(trees.GetSelectedModelFlowISN(side_handles::pane(0)), 0);
    ComparedTreePair *models = trees.pair(records::rpModels);
    models->left()->setCurrentRow(2);
    EXPECT_EQ(trees.GetSelectedModelFlowISN(side_handles::pane(0)), 102);
    // The right tree's row was selected by the press on the left, without its focus.
    EXPECT_EQ(trees.GetSelectedModelFlowISN(side_handles::pane(1)), 202);
    // Pane 5 is answered like pane 1, the right side.
    EXPECT_EQ(trees.GetSelectedModelFlowISN(side_handles::pane(5)), 202);
}

TEST_F(TreeRulesTest, ProjectPropertiesFitTheirColumnsOnceShown)
{
    std::vector<records::TCompareProjectProperty> rows(2);
    rows[0].IsHeaderLine = true;
    rows[0].PropertyName = QStringLiteral("General");
    rows[1].Level = 1;
    // Eighty letters need more room than 250, the column's starting width, so the fit has to widen
    // the column and the result can be told from the start.
    rows[1].PropertyName = QString(80, QLatin1Char('n'));
    rows[1].PropertyValue = QStringLiteral("v");
    ComparedTreePair pair(TreeKind::ProjProps, look);
    pair.bind(&rows, &rows);
    showFilled(pair);
    QHeaderView *header = pair.left()->header();
    ASSERT_EQ(header->sectionSize(0), 250);
    pair.fitColumnsWhenShown();
    // The call merely schedules the fit, so the width is still 250 right after it. That is why the
    // loop below lets events run, in steps of 20 milliseconds and for about two seconds at most,
    // before the new width is checked.
    EXPECT_EQ(header->sectionSize(0), 250);
    // The fit runs on a later turn of the event loop; a loaded machine may take a while to get
    // there.
    for (int waited = 0; waited < 2000 && header->sectionSize(0) <= 250; waited += 20)
        QTest::qWait(20);
    EXPECT_GT(header->sectionSize(0), 250);
    EXPECT_GT(pair.right()->header()->sectionSize(0), 250);
}

} // namespace
