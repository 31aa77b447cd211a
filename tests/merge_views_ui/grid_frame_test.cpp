// The three-way grid frame over the relationships of a data repository, stored as the merge
// engine stores them: the cardinality texts, the cells of every side (table names read on the
// side the pane shows, fillers blank, rows the array no longer holds blank), a take by a click
// on a button that changes the store and the conflict count, and the detail strip with its
// Result described on the side of the stored take and its colours against the ancestor.
#include "fresh_state.h"
#include "merge/merge_store.h"
#include "merge_views/ui/detail_strip.h"
#include "merge_views/ui/grid_frame.h"
#include "merge_views/ui/section_panes.h"
#include "model/project_store.h"
#include "platform/ui/virtual_tree.h"
#include "record_fill.h"
#include "views/ui/check_window_support.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace merge;
using namespace merge_views::ui;
using views::ui::ToQColor;
using namespace records;

namespace {

MrgLines gridLines(std::vector<TMrgCommon> aRows)
{
    MrgLines lines;
    lines.rows() = std::move(aRows);
    return lines;
}

TMrgCommon gridFiller()
{
    TMrgCommon l;
    l.BlankLine = true;
    return l;
}

TMrgCommon relationshipLine(int aId, const char *aName, int aType, int aSourceIsn, int aRefIsn,
                            const char *aMode = "")
{
    TMrgCommon l;
    TDataRepositoryRelationship &r = l.Relationship().edit();
    r.ID = aId;
    r.ISN = aId;
    r.Name = QString::fromLatin1(aName);
    r.RelType = aType;
    r.SourceTable_ISN = aSourceIsn;
    r.ReferencesTable_ISN = aRefIsn;
    r.Comment = r.Name + QStringLiteral(" note");
    l.vMode = QString::fromLatin1(aMode);
    l.vMode_toShow = l.vMode;
    return l;
}

// A side's tables: table ISN 7 is "Orders" on the source branch and "Orders target" on the
// target branch, ISN 8 is "Lines" everywhere.
void loadTables()
{
    model::projectStore().Comp_Data.resize(303);
    for (int slot : { 300, 301, 302 }) {
        std::vector<TTable> &tables = model::projectStore().Comp_Data[std::size_t(slot)].Tables;
        tables.push_back(TTable {});
        tables.push_back(filled<TTable>([&](TTable &t) {
            t.ID = 1;
            t.v10_ID = 7;
            t.Desc = slot == 301 ? QStringLiteral("Orders target") : QStringLiteral("Orders");
        }));
        tables.push_back(filled<TTable>([&](TTable &t) {
            t.ID = 2;
            t.v10_ID = 8;
            t.Desc = QStringLiteral("Lines");
        }));
    }
}

// Row 0 unchanged (N:N), row 1 renamed on both branches (a conflict, type 0), row 2 added on
// the source branch (fillers on the other sides).
void storeRelationships()
{
    std::vector<TMrgCommon> left { relationshipLine(1, "Keep", 3, 7, 8),
                                   relationshipLine(2, "Name src", 0, 7, 8, "CC"),
                                   relationshipLine(3, "Added", 1, 8, 7, "A") };
    std::vector<TMrgCommon> right { relationshipLine(1, "Keep", 3, 7, 8),
                                    relationshipLine(2, "Name tgt", 0, 7, 8, "CC"), gridFiller() };
    std::vector<TMrgCommon> base { relationshipLine(1, "Keep", 3, 7, 8),
                                   relationshipLine(2, "Name", 0, 7, 8), gridFiller() };
    base[1].ChangeSide = csBoth;
    std::vector<TMrgCommon> result { relationshipLine(1, "Keep", 3, 7, 8),
                                     relationshipLine(2, "Name", 0, 7, 8, "CC"),
                                     relationshipLine(3, "Added", 1, 8, 7, "A") };
    for (int i = 0; i < 3; ++i)
        result[std::size_t(i)].Seq = 11 + i;
    result[1].ChangeSide = csBoth;
    result[2].ChangeSide = csLeft;
    result[2].TakeLine = tlLeft;
    MrgPointers pointers;
    pointers.rows().resize(3);
    pointers[0].TakeLine = tlRight;
    pointers[2].TakeLine = tlLeft;

    MergeState &state = mergeState();
    state.MergeStore.resize(1);
    state.MergeStore[0].Sections.resize(SectionListLength);
    TSectionData &stored = state.MergeStore[0].Sections[sRelationships];
    stored.DataLeft = gridLines(left);
    stored.DataRight = gridLines(right);
    stored.DataBase = gridLines(base);
    stored.DataResult = gridLines(result);
    stored.DataResultPointers = pointers;
    StoreSectionWorkingArrays(sRelationships, stored.DataLeft, stored.DataRight,
                              stored.DataResultPointers, stored.DataResult, stored.DataBase);
}

QString gridCell(platform::VirtualTree *aTree, int aRow, int aColumn)
{
    return aTree->treeModel()->data(aTree->indexOfRow(aRow, aColumn)).toString();
}

class GridFrameTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        loadTables();
        storeRelationships();
        frame.initialize(sRelationships);
        frame.resize(1600, 400);
        frame.prepareData();
        frame.refresh();
        frame.show();
        QApplication::processEvents();
    }
    platform::VirtualTree *pane(TMrgSide aSide) { return frame.panes()->paneTree(aSide); }

    GridFrame frame;
};

TEST(GridFrameCardinality, TypesReadAsTheirCardinality)
{
    const struct
    {
        int type;
        bool reversed;
        const char *text;
    } cases[] = { { 1, false, "1:N" }, { 1, true, "N:1" },  { 2, false, "1:1" }, { 2, true, "1:1" },
                  { 3, false, "N:N" }, { 4, false, "N:1" }, { 4, true, "1:N" },  { 0, false, "" },
                  { 5, false, "" },    { -1, true, "" } };
    for (const auto &c : cases)
        EXPECT_EQ(GetRelationshipCardinalityText(c.type, c.reversed), QString::fromLatin1(c.text))
            << c.type << " " << c.reversed;
}

TEST_F(GridFrameTest, CellsShowEachSideWithItsOwnTableNames)
{
    // Column 0: the Result's sequence, the relationship id elsewhere.
    EXPECT_EQ(gridCell(pane(msResult), 0, 0), QStringLiteral("11"));
    EXPECT_EQ(gridCell(pane(msLeft), 0, 0), QStringLiteral("1"));
    EXPECT_EQ(gridCell(pane(msLeft), 0, 3), QStringLiteral("N:N"));
    EXPECT_EQ(gridCell(pane(msLeft), 1, 3), QString()) << "type 0 has no cardinality";
    // The target branch names table 7 its own way; the source branch and ancestor another.
    EXPECT_EQ(gridCell(pane(msLeft), 0, 2), QStringLiteral("1  Orders"));
    EXPECT_EQ(gridCell(pane(msBase), 0, 2), QStringLiteral("1  Orders"));
    EXPECT_EQ(gridCell(pane(msRight), 0, 2), QStringLiteral("1  Orders target"));
    EXPECT_EQ(gridCell(pane(msRight), 0, 4), QStringLiteral("2  Lines"));
    // A filler shows a single blank in every column.
    for (int column = 0; column < 6; ++column) {
        EXPECT_EQ(gridCell(pane(msBase), 2, column), QStringLiteral(" ")) << column;
        EXPECT_EQ(gridCell(pane(msRight), 2, column), QStringLiteral(" ")) << column;
    }
    EXPECT_EQ(gridCell(pane(msLeft), 2, 1), QStringLiteral("Added"));
}

TEST_F(GridFrameTest, TheMainPanesShowTheFramesColumnsAndCells)
{
    merge_views::ui::SectionPanes main(sRelationships);
    main.fill(0, 0);
    // The main panes read table names on the side they show too.
    EXPECT_EQ(gridCell(main.paneTree(msRight), 0, 2), QStringLiteral("1  Orders target"));
    EXPECT_EQ(gridCell(main.paneTree(msLeft), 0, 2), QStringLiteral("1  Orders"));
    for (TMrgSide side : { msLeft, msRight, msBase, msResult }) {
        platform::VirtualTree *mainTree = main.paneTree(side);
        ASSERT_EQ(mainTree->lineCount(), pane(side)->lineCount()) << int(side);
        ASSERT_EQ(mainTree->treeModel()->columnCount(), 6);
        ASSERT_EQ(pane(side)->treeModel()->columnCount(), 6);
        for (int column = 0; column < 6; ++column) {
            EXPECT_EQ(mainTree->treeModel()->headerData(column, Qt::Horizontal),
                      pane(side)->treeModel()->headerData(column, Qt::Horizontal))
                << column;
            for (int row = 0; row < mainTree->lineCount(); ++row)
                EXPECT_EQ(gridCell(mainTree, row, column), gridCell(pane(side), row, column))
                    << int(side) << " row " << row << " column " << column;
        }
    }
}

TEST_F(GridFrameTest, ARowTheArrayNoLongerHoldsShowsBlank)
{
    // The working Right lines shrink behind the tree's back (rebinding without refilling).
    SectionArrays *set = WorkingSet(sRelationships);
    MrgLines shorter;
    shorter.rows().push_back(set->Right[0]);
    set->Right = shorter;
    frame.resetData();
    DetailLinesSource *source = frame.panes()->paneSource(msRight);
    EXPECT_EQ(source->text(1, 1), QStringLiteral(" "));
    EXPECT_EQ(source->text(5, 2), QStringLiteral(" "));
    EXPECT_FALSE(source->background(2, 1).isValid());
    EXPECT_EQ(source->text(0, 1), QStringLiteral("Keep"));
    // Painting the frame after the change reads no line beyond the array.
    frame.repaint();
    QApplication::processEvents();
}

TEST_F(GridFrameTest, ATakeChangesTheStoreAndTheConflictCount)
{
    EXPECT_EQ(frame.conflictsLabel()->text(), QStringLiteral("Conflicts: 1"));
    EXPECT_TRUE(frame.conflictsLabel()->isVisible());
    platform::VirtualTree *buttons = frame.panes()->buttonsTree(msResult);
    const QRect cell = buttons->visualRect(buttons->indexOfRow(1, 2));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(buttons->viewport(), Qt::LeftButton, {}, cell.center());

    const TSectionData &stored = mergeState().MergeStore[0].Sections[sRelationships];
    EXPECT_EQ(stored.DataResult[1].Relationship()->Name, QStringLiteral("Name tgt"));
    EXPECT_EQ(stored.DataResult[1].TakeLine, tlRight);
    EXPECT_EQ(stored.DataBase[1].TakeLine, tlRight);
    EXPECT_EQ(stored.DataResult[0].Relationship()->Name, QStringLiteral("Keep"));
    EXPECT_EQ(stored.DataResult[2].Relationship()->Name, QStringLiteral("Added"));
    EXPECT_EQ(gridCell(pane(msResult), 1, 1), QStringLiteral("Name tgt"));
    EXPECT_EQ(frame.conflictsLabel()->text(), QStringLiteral("Conflicts: 0 (1)"));
    // The frame after the take, saved for a person to look at.
    pane(msLeft)->setCurrentRow(1);
    QApplication::processEvents();
    EXPECT_TRUE(frame.grab().save(
        QDir(QCoreApplication::applicationDirPath()).filePath("grid_frame_relationships.png")));
}

TEST_F(GridFrameTest, DetailsDescribeEverySideAndTheResultOnItsTakenSide)
{
    pane(msLeft)->setCurrentRow(0);
    QApplication::processEvents();
    DetailStrips *strips = frame.detailStrips();
    // The first Result pointer takes the target branch: the Result reads its table names.
    EXPECT_TRUE(strips->strip(msResult)->text().contains(QStringLiteral("Orders target")))
        << strips->strip(msResult)->text().toStdString();
    EXPECT_TRUE(strips->strip(msLeft)->text().startsWith(QStringLiteral("Name: Keep      ")));
    EXPECT_TRUE(strips->strip(msLeft)->text().contains(QStringLiteral("Type: N:N")));
    // The source table's ISN is the same on every side: nothing is red.
    for (int i = 0; i < strips->strip(msRight)->runs().size(); ++i)
        EXPECT_EQ(strips->strip(msRight)->runColour(i), kDetailUnchangedColour) << i;
}

TEST_F(GridFrameTest, ALineTheAncestorLacksIsRedInEveryEntry)
{
    pane(msLeft)->setCurrentRow(2);
    QApplication::processEvents();
    const DetailStrip *left = frame.detailStrips()->strip(msLeft);
    ASSERT_EQ(left->runs().size(), 7);
    for (int i = 0; i < left->runs().size(); ++i)
        EXPECT_EQ(left->runColour(i), kDetailChangedColour) << i;
    EXPECT_TRUE(frame.detailStrips()->strip(msBase)->runs().isEmpty());
    EXPECT_TRUE(frame.detailStrips()->strip(msRight)->runs().isEmpty());
}

TEST_F(GridFrameTest, AClickThatMovesTheRowReportsItOnce)
{
    // The panes on their own, with a handler that counts what they report.
    DetailSectionPanes panes(sRelationships, false);
    panes.resize(1600, 300);
    panes.fill(0);
    panes.show();
    QApplication::processEvents();
    std::vector<int> reported;
    panes.setRowHandler([&](int aRow) { reported.push_back(aRow); });
    platform::VirtualTree *left = panes.paneTree(msLeft);
    const QPoint rowOne = left->visualRect(left->indexOfRow(1, 1)).center();
    QTest::mouseClick(left->viewport(), Qt::LeftButton, {}, rowOne);
    EXPECT_EQ(reported, std::vector<int>({ 1 }));
    // Every other tree of the row moved with it.
    EXPECT_EQ(panes.paneTree(msResult)->currentRow(), 1);
    // A second click on the row that is already current reports it again.
    QTest::mouseClick(left->viewport(), Qt::LeftButton, {}, rowOne);
    EXPECT_EQ(reported, std::vector<int>({ 1, 1 }));
    platform::VirtualTree *base = panes.paneTree(msBase);
    QTest::mouseClick(base->viewport(), Qt::LeftButton, {},
                      base->visualRect(base->indexOfRow(0, 1)).center());
    EXPECT_EQ(reported, std::vector<int>({ 1, 1, 0 }));
}

TEST_F(GridFrameTest, NoConflictHidesTheCount)
{
    TSectionData &stored = mergeState().MergeStore[0].Sections[sRelationships];
    stored.DataBase[1].ChangeSide = csNone;
    frame.refresh();
    EXPECT_FALSE(frame.conflictsLabel()->isVisible());
}

TMrgCommon childControl(const char *aType, const char *aText, const char *aName,
                        std::vector<std::pair<const char *, const char *>> aProperties,
                        const char *aMode = "")
{
    TMrgCommon l;
    TMrgFormItem &f = l.FormItem().edit();
    f.Control_Type = QString::fromLatin1(aType);
    f.Display_Text = QString::fromLatin1(aText);
    f.Control_Name = QString::fromLatin1(aName);
    for (const auto &[name, value] : aProperties) {
        TMrgFormItemProperty p;
        p.PropName = QString::fromLatin1(name);
        p.PropValue = QString::fromLatin1(value);
        f.Properties.push_back(p);
    }
    l.vMode = QString::fromLatin1(aMode);
    l.vMode_toShow = l.vMode;
    return l;
}

// The child controls of a table control: an edit whose width both branches changed (a conflict
// taken from the target branch), and a column the source branch added (fillers elsewhere).
struct ChildControls
{
    MrgLines left, right, base, result;
};

ChildControls childControls()
{
    ChildControls c;
    c.left = gridLines({ childControl("Edit", "Amount", "edAmount",
                                      { { "Width", "10" }, { "Visible", "Y" } }, "CC"),
                         childControl("Column", "", "colNew", { { "Width", "4" } }, "A") });
    c.right = gridLines({ childControl("Edit", "Amount", "edAmount",
                                       { { "Width", "12" }, { "Visible", "Y" } }, "CC"),
                          gridFiller() });
    c.base = gridLines(
        { childControl("Edit", "Amount", "edAmount", { { "Width", "8" }, { "Visible", "Y" } }),
          gridFiller() });
    c.base[0].ChangeSide = csBoth;
    c.result = gridLines({ childControl("Edit", "Amount", "edAmount",
                                        { { "Width", "12" }, { "Visible", "Y" } }, "CC"),
                           childControl("Column", "", "colNew", { { "Width", "4" } }, "A") });
    c.result[0].ChangeSide = csBoth;
    c.result[0].TakeLine = tlRight;
    c.result[1].ChangeSide = csLeft;
    c.result[1].TakeLine = tlLeft;
    return c;
}

TEST(ChildControlsWindowTest, ShowsTheControlsWithoutButtonsAndDescribesThem)
{
    ResetAllState();
    const ChildControls c = childControls();
    ChildControlsWindow window;
    GridFrame *frame = window.frame();
    bool checked = false;
    ChildControlsWindow::setAnswerHook([&](ChildControlsWindow &w) {
        checked = true;
        DetailSectionPanes *panes = frame->panes();
        EXPECT_FALSE(frame->conflictsLabel()->isVisible());
        EXPECT_EQ(gridCell(panes->paneTree(msLeft), 0, 0), QStringLiteral("Edit"));
        EXPECT_EQ(gridCell(panes->paneTree(msLeft), 0, 1), QStringLiteral("Amount"));
        EXPECT_EQ(gridCell(panes->paneTree(msLeft), 0, 2), QStringLiteral("edAmount"));
        EXPECT_EQ(gridCell(panes->paneTree(msRight), 1, 2), QStringLiteral(" "));
        // Nothing can be taken: the button columns stay empty.
        for (TMrgSide side : { msLeft, msRight, msBase, msResult })
            EXPECT_EQ(panes->buttonsTree(side)->lineCount(), 0);
        // A filler that is no conflict is hatched; the conflict is painted in the taken side.
        EXPECT_TRUE(panes->paneSource(msRight)->blank(1));
        EXPECT_FALSE(panes->paneSource(msBase)->blank(0));
        EXPECT_EQ(panes->paneSource(msResult)->background(0, 0), ToQColor(TargetSideColour));
        EXPECT_EQ(panes->paneSource(msLeft)->background(0, 2), ToQColor(ConflictColour));
        EXPECT_EQ(panes->paneSource(msResult)->background(1, 1), ToQColor(SourceSideColour));

        panes->paneTree(msLeft)->setCurrentRow(0);
        QApplication::processEvents();
        const DetailStrips *strips = frame->detailStrips();
        // Width differs on every side: red on both branches and on the ancestor; "Visible"
        // is the same everywhere and reads "Yes".
        for (TMrgSide side : { msLeft, msBase, msRight }) {
            const DetailStrip *strip = strips->strip(side);
            EXPECT_EQ(strip->runs().size(), 2) << side;
            EXPECT_EQ(strip->runColour(0), kDetailChangedColour) << side;
            EXPECT_EQ(strip->runColour(1), kDetailUnchangedColour) << side;
            EXPECT_TRUE(strip->runs()[1].text.contains(QStringLiteral("Yes"))) << side;
        }
        // The Result line takes the target branch: it is described as that side.
        EXPECT_EQ(strips->strip(msResult)->text(), strips->strip(msRight)->text());
        // The window and its columns are named for the user, not by their design-time names.
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Child controls"));
        for (TMrgSide side : { msLeft, msBase, msRight, msResult }) {
            const platform::VirtualTree *tree = panes->paneTree(side);
            EXPECT_FALSE(tree->isHeaderHidden()) << side;
            EXPECT_EQ(tree->model()->headerData(0, Qt::Horizontal).toString(), "Control") << side;
            EXPECT_EQ(tree->model()->headerData(2, Qt::Horizontal).toString(), "Control name")
                << side;
        }
        w.resize(1200, 500);
        w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("child_controls.png"));
        QTest::mouseClick(w.closeButton(), Qt::LeftButton);
        return 1;
    });
    EXPECT_EQ(window.showControls(c.left, c.right, c.base, c.result), QDialog::Rejected);
    ChildControlsWindow::setAnswerHook({});
    EXPECT_TRUE(checked);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
