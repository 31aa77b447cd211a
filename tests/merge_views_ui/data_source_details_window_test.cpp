// The data-source details window over one data source stored as the merge engine stores it:
// three column conflicts counted as they are taken, the Result's numbering against the
// branches' ids, the line-details items of a column and of an index with segments, the groups
// without lines taking no room, a side without the data source, the wheel step, and the opener
// marking the data-source row by what is left unresolved.
#include "foundation/user_messages.h"
#include "fresh_state.h"
#include "merge/manual_resolution.h"
#include "merge/merge_store.h"
#include "merge_views/ui/data_source_details_window.h"
#include "merge_views/ui/detail_strip.h"
#include "model/project_store.h"
#include "platform/ui/virtual_tree.h"
#include "record_fill.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace merge;
using namespace merge_views::ui;
using namespace records;

namespace {

// Takes the vector by value, so a temporary is moved in while a named vector such as left stays
// intact with its caller.
MrgLines dsLines(std::vector<TMrgCommon> aRows)
{
    MrgLines lines;
    lines.rows() = std::move(aRows);
    return lines;
}

// A filler holds a row open on a side that lacks the line, so that one row number means the same
// line in every array of a section.
TMrgCommon dsFiller()
{
    TMrgCommon l;
    l.BlankLine = true;
    return l;
}

// The id serves as both IndexToData and ColumnID, so column 1 goes with the table data that
// loadTableData puts under field 1. Attribute is the same on every side, which leaves the picture
// as the only field that can differ between two lines of the same id and name.
TMrgCommon dsColumn(int aId, const char *aName, const char *aPicture, const char *aMode = "")
{
    TMrgCommon l;
    l.DataSource_id = 1;
    l.IndexToData = aId;
    TMrgDataSourcesColumn &c = l.DSColumn().edit();
    c.ColumnID = aId;
    c.Name = QString::fromLatin1(aName);
    c.Picture = QString::fromLatin1(aPicture);
    c.Attribute = QStringLiteral("Alpha");
    l.vMode = QString::fromLatin1(aMode);
    l.vMode_toShow = l.vMode;
    return l;
}

// IndexToData is fixed at 1 whatever the id, pointing at the single key that loadTableData stores
// at position 1.
TMrgCommon dsIndex(int aId, const char *aName)
{
    TMrgCommon l;
    l.DataSource_id = 1;
    l.IndexToData = 1;
    l.DSIndex().edit().IndexID = aId;
    l.DSIndex().edit().Name = QString::fromLatin1(aName);
    return l;
}

// A blank line also drops its data source id to 0, which is how a branch without the data source
// is stored.
TMrgCommon dataSourceLine(bool aBlank)
{
    TMrgCommon l;
    l.DataSource_id = aBlank ? 0 : 1;
    l.BlankLine = aBlank;
    return l;
}

// Every slot has fields 1 to 5 (ISNs 101 to 105) and key 1 with two segments on fields 1 and 2.
void loadTableData()
{
    // 303 elements make 302 the last valid slot. The tests read the left lines with slot 300 and
    // the right ones with 301.
    model::projectStore().Comp_Data.resize(303);
    for (int slot : { 300, 301, 302 }) {
        model::TComp_Data &side = model::projectStore().Comp_Data[std::size_t(slot)];
        // Six elements for five fields: element 0 stays unused so that a field's position equals
        // its id.
        side.Table_Fields.resize(6);
        for (int i = 1; i < 6; ++i) {
            TTable_Field &field = side.Table_Fields[std::size_t(i)];
            field.Table_ID = 1;
            field.Field_ID = i;
            field.ISN = 100 + i;
            field.DB_Name = QStringLiteral("COL%1").arg(i);
        }
        // The field index of table 1: its fields are rows 1 to 5.
        side.NewIndexes_Tables.rows().resize(2);
        side.NewIndexes_Tables[1].Table_Fields_Index_Start = 1;
        side.NewIndexes_Tables[1].Table_Fields_Index_Stop = 5;
        // Column 1 has a default value and a range, the range holding an event it raises.
        side.Table_Fields_Props.push_back(
            filled<TTable_Field_Property>([&](TTable_Field_Property &p) {
                p.Table_ID = 1;
                p.Field_ID = 1;
                p.Property_ID = 1;
                p.Name = QStringLiteral("Range");
                // Only slot 301 gets A-Z. Slots 300 and 302 share A-M, so the range shows as
                // changed on the right side alone.
                p.Value = slot == 301 ? QStringLiteral("A-Z") : QStringLiteral("A-M");
            }));
        // The value is two blanks, not an empty string: column 2 tests that a property with
        // nothing but blanks gives no detail item.
        side.Table_Fields_Props.push_back(
            filled<TTable_Field_Property>([&](TTable_Field_Property &p) {
                p.Table_ID = 1;
                p.Field_ID = 2;
                p.Property_ID = 1;
                p.Name = QStringLiteral("Range");
                p.Value = QStringLiteral("  ");
            }));
        side.Table_Keys.resize(2);
        side.Table_Keys[1].Table_ID = 1;
        side.Table_Keys[1].Key_ID = 1;
        // The segments point at their fields by ISN, not by field id: segment 1 has Size 10 and
        // Column 101, segment 2 has Size 20 and Column 102. The details turn 101 back into field
        // 1. These rows and the properties are appended, so a second call on state that was not
        // reset would double them.
        for (int s = 1; s <= 2; ++s)
            side.Table_Key_Segments.push_back(
                filled<TTable_Key_Segment>([&](TTable_Key_Segment &k) {
                    k.Table_ID = 1;
                    k.Key_ID = 1;
                    k.Segment_ID = s;
                    k.Size = 10 * s;
                    k.Column = 100 + s;
                }));
    }
}

// Data source row 0: five columns, of which 1, 2 and 4 are conflicts (pictures changed on both
// branches), column 5 added on the source branch; one index; no properties, no foreign keys.
// aLeftBlank: the source branch does not have the data source.
void storeDataSource(bool aLeftBlank)
{
    MergeState &state = mergeState();
    state.MergeStore.resize(1);
    state.MergeStore[0].Sections.resize(SectionListLength);
    state.MergeStore[0].DS.resize(1);
    // This reference points into MergeStore[0].DS[0]. Neither vector may be resized further down,
    // or it would dangle.
    std::vector<TSectionData> &sections = state.MergeStore[0].DS[0].Sections;
    sections.resize(SectionListLength);

    std::vector<TMrgCommon> left, right, base, result;
    // Ids run from 1 while rows run from 0: the conflicts with ids 1, 2 and 4 are rows 0, 1 and 3,
    // and row 2 is the unchanged column 3.
    for (int i = 1; i <= 4; ++i) {
        const bool conflict = i != 3;
        left.push_back(dsColumn(i, "Name", conflict ? "L" : "X", conflict ? "CC" : ""));
        right.push_back(dsColumn(i, "Name", conflict ? "R" : "X", conflict ? "CC" : ""));
        base.push_back(dsColumn(i, "Name", "X"));
        result.push_back(dsColumn(i, "Name", "X", conflict ? "CC" : ""));
        // csBoth marks the row as a conflict, and it is set on the ancestor as well as on the
        // Result. The count depends on the ancestor's mark: clearing that one alone brings it to
        // zero in WithoutConflictsTheCountStillShows.
        if (conflict) {
            base.back().ChangeSide = csBoth;
            result.back().ChangeSide = csBoth;
        }
    }
    // Column 5 exists on the left and in the Result only. The fillers on the right and in the
    // ancestor keep all four arrays at five rows.
    left.push_back(dsColumn(5, "Added", "A", "A"));
    right.push_back(dsFiller());
    base.push_back(dsFiller());
    result.push_back(dsColumn(5, "Added", "A", "A"));
    // The added column is no conflict: it is already taken from the left, and its pointer below
    // says the same.
    result.back().ChangeSide = csLeft;
    result.back().TakeLine = tlLeft;
    // Seq runs from 21 to 25, far from the ids 1 to 5, so a test can tell which of the two numbers
    // a pane shows. Row 2 has Seq 23 and id 3.
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i].Seq = int(i) + 21;
    MrgPointers pointers;
    pointers.rows().resize(result.size());
    pointers[4].TakeLine = tlLeft;
    TSectionData &columns = sections[sDataSourcesColumns];
    columns.DataLeft = dsLines(left);
    columns.DataRight = dsLines(right);
    columns.DataBase = dsLines(base);
    columns.DataResult = dsLines(result);
    columns.DataResultPointers = pointers;

    // The index is the same on every side, so it adds a visible group without adding to the
    // conflict count.
    TSectionData &indexes = sections[sDataSourcesIndexes];
    indexes.DataLeft = dsLines({ dsIndex(1, "Primary") });
    indexes.DataRight = dsLines({ dsIndex(1, "Primary") });
    indexes.DataBase = dsLines({ dsIndex(1, "Primary") });
    indexes.DataResult = dsLines({ dsIndex(1, "Primary") });
    MrgPointers indexPointers;
    indexPointers.rows().resize(1);
    indexes.DataResultPointers = indexPointers;

    // This is the outer row for the data source as a whole, kept in the section list of the merge
    // store and not in that of DS[0]. It is a conflict of its own, which the opener marks from
    // what was settled inside.
    TSectionData &dsSection = state.MergeStore[0].Sections[sDataSources];
    dsSection.DataLeft = dsLines({ dataSourceLine(aLeftBlank) });
    dsSection.DataRight = dsLines({ dataSourceLine(false) });
    dsSection.DataBase = dsLines({ dataSourceLine(false) });
    dsSection.DataResult = dsLines({ dataSourceLine(false) });
    dsSection.DataBase[0].ChangeSide = csBoth;
    dsSection.DataResult[0].ChangeSide = csBoth;
    MrgPointers dsPointers;
    dsPointers.rows().resize(1);
    dsSection.DataResultPointers = dsPointers;
    // The opener's tests look at this row through WorkingSet, so the working arrays are filled as
    // well. The call comes last because it is handed the finished arrays.
    StoreSectionWorkingArrays(sDataSources, dsSection.DataLeft, dsSection.DataRight,
                              dsSection.DataResultPointers, dsSection.DataResult,
                              dsSection.DataBase);
}

// Asks the model without a role, so it returns the display text. Row and column count from 0.
QString dsCell(platform::VirtualTree *aTree, int aRow, int aColumn)
{
    return aTree->treeModel()->data(aTree->indexOfRow(aRow, aColumn)).toString();
}

// The window and its screens are members, so each test starts with new ones. Tests that set up the
// store in their own way call storeDataSource themselves, and the others go through open().
class DataSourceDetailsWindowTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        foundation::InitUserMessages();
        loadTableData();
    }
    void TearDown() override
    {
        // The hook is static and outlives the test, while the hooks set here capture local
        // variables by reference. Left in place, it could be called by a later test after those
        // variables are gone.
        DataSourceDetailsWindow::setAnswerHook({});
        FreshStateTest::TearDown();
    }
    // Shows the window without exec(), so the test goes on running and can click in it. The store
    // has to be filled before load() reads it, and the events are processed so that the layout is
    // done before anything asks for positions.
    void open(bool aLeftBlank = false)
    {
        storeDataSource(aLeftBlank);
        window.setResolutionScreens(&screens);
        window.resize(1500, 420);
        window.load(0);
        window.show();
        QApplication::processEvents();
    }
    // Takes a line as a user would, by clicking a cell of the Result's buttons. Column 0 takes the
    // left side and column 2 the right one. Returns false when the cell has no place on screen, so
    // callers have to check the result.
    bool take(TSection aSection, int aRow, int aColumn)
    {
        platform::VirtualTree *buttons = window.panes(aSection)->buttonsTree(msResult);
        // The buttons may lie outside the visible part of the stack. The scrolling has to take
        // effect before the cell's rectangle is read and clicked.
        window.scrollArea()->ensureWidgetVisible(buttons);
        QApplication::processEvents();
        const QRect cell = buttons->visualRect(buttons->indexOfRow(aRow, aColumn));
        // An invalid rectangle has no meaningful centre, and a click there could hit another row.
        if (!cell.isValid())
            return false;
        QTest::mouseClick(buttons->viewport(), Qt::LeftButton, {}, cell.center());
        return true;
    }
    // Refers to the live store, not to a copy, so reading it again after a click shows what the
    // click changed.
    TSectionData &storedColumns()
    {
        return mergeState().MergeStore[0].DS[0].Sections[sDataSourcesColumns];
    }

    // Declared before the window because the window is given a pointer to it: members are
    // destroyed in reverse order, so the screens outlive the window.
    HeadlessResolutionScreens screens;
    DataSourceDetailsWindow window;
};

// Offscreen nobody can answer a modal window: without an answer hook it closes as cancelled at
// once instead of waiting for a click, and a take made before stays out of the store.
TEST_F(DataSourceDetailsWindowTest, WithNobodyToAnswerTheWindowClosesCancelled)
{
    open();
    // A separate copy made before the take, since the stored pointers are what the take changes.
    const MrgPointers opening = storedColumns().DataResultPointers.clone();
    ASSERT_TRUE(take(sDataSourcesColumns, 0, 0));
    ASSERT_EQ(storedColumns().DataResultPointers[0].TakeLine, tlLeft);
    DataSourceDetailsWindow::setAnswerHook({});
    EXPECT_EQ(window.exec(), QDialog::Rejected);
    EXPECT_FALSE(window.isVisible());
    const MrgPointers &after = storedColumns().DataResultPointers;
    // Stops the test here if the sizes differ, as the loop indexes both arrays by the same number.
    // Row 4 was taken from the left before the opening and has to stay so.
    ASSERT_EQ(after.size(), opening.size());
    for (std::size_t i = 0; i < opening.size(); ++i)
        EXPECT_EQ(after[i].TakeLine, opening[i].TakeLine) << "line " << i;
}

// The label shows the total alone until something is taken, then the number left with the total in
// brackets: taking rows 0 and 3 out of three conflicts gives 1 (3).
TEST_F(DataSourceDetailsWindowTest, ConflictsAreCountedAsTheyAreTaken)
{
    open();
    EXPECT_EQ(window.conflictsLabel()->text(), QStringLiteral("Conflicts: 3"));
    ASSERT_TRUE(take(sDataSourcesColumns, 0, 0));
    ASSERT_TRUE(take(sDataSourcesColumns, 3, 2));
    EXPECT_EQ(window.conflictsLabel()->text(), QStringLiteral("Conflicts: 1 (3)"));
    EXPECT_EQ(storedColumns().DataResult[0].DSColumn()->Picture, QStringLiteral("L"));
    EXPECT_EQ(storedColumns().DataResult[3].DSColumn()->Picture, QStringLiteral("R"));
    // Row 1 has not been taken yet, so the Result still holds the ancestor's picture.
    EXPECT_EQ(storedColumns().DataResult[1].DSColumn()->Picture, QStringLiteral("X"));
    ASSERT_TRUE(take(sDataSourcesColumns, 1, 0));
    EXPECT_EQ(window.conflictsLabel()->text(), QStringLiteral("Conflicts: 0 (3)"));
    EXPECT_TRUE(window.conflictsLabel()->isVisible());
}

TEST_F(DataSourceDetailsWindowTest, KeysTakeTheCurrentRow)
{
    open();
    // Each case gives the row, the key pressed with Ctrl, and the picture and the take expected in
    // the Result. For row 3 the picture is X before and after, so only the take shows that the key
    // worked.
    const struct
    {
        int row;
        Qt::Key key;
        const char *picture;
        TMrgTakeLine take;
    } cases[] = { { 0, Qt::Key_Left, "L", tlLeft },
                  { 1, Qt::Key_Right, "R", tlRight },
                  { 3, Qt::Key_Down, "X", tlBase },
                  // Column 3 is no conflict: Ctrl+Down takes nothing.
                  { 2, Qt::Key_Down, "X", tlNone } };
    // All keys go to the left pane, also those that take the right side or the ancestor: the key
    // decides the side, not the pane that has the focus.
    platform::VirtualTree *left = window.panes(sDataSourcesColumns)->paneTree(msLeft);
    for (const auto &c : cases) {
        left->setFocus();
        left->setCurrentRow(c.row);
        QTest::keyClick(left, c.key, Qt::ControlModifier);
        EXPECT_EQ(storedColumns().DataResult[std::size_t(c.row)].DSColumn()->Picture,
                  QString::fromLatin1(c.picture))
            << c.row;
        EXPECT_EQ(storedColumns().DataResult[std::size_t(c.row)].TakeLine, c.take) << c.row;
    }
    EXPECT_EQ(window.conflictsLabel()->text(), QStringLiteral("Conflicts: 1 (3)"));
}

TEST_F(DataSourceDetailsWindowTest, WithoutConflictsTheCountStillShows)
{
    // Does not use open(), because the marks have to be cleared between filling the store and
    // loading the window.
    storeDataSource(false);
    for (TMrgCommon &l : storedColumns().DataBase)
        l.ChangeSide = csNone;
    window.load(0);
    window.show();
    EXPECT_EQ(window.conflictsLabel()->text(), QStringLiteral("Conflicts: 0"));
    EXPECT_TRUE(window.conflictsLabel()->isVisible());
}

// Column 0 holds Seq in the Result and the column id in a branch: the same row 2 reads 23 in one
// and 3 in the other.
TEST_F(DataSourceDetailsWindowTest, TheResultNumbersItsLinesWhereTheBranchesShowIds)
{
    open();
    DetailSectionPanes *columns = window.panes(sDataSourcesColumns);
    EXPECT_EQ(dsCell(columns->paneTree(msResult), 2, 0), QStringLiteral("23"));
    EXPECT_EQ(dsCell(columns->paneTree(msLeft), 2, 0), QStringLiteral("3"));
    EXPECT_EQ(dsCell(columns->paneTree(msLeft), 0, 5), QStringLiteral("L"));
    // Row 4 is a filler on the right, and its cell gives a single blank rather than an empty text.
    EXPECT_EQ(dsCell(columns->paneTree(msRight), 4, 2), QStringLiteral(" "));
}

TEST_F(DataSourceDetailsWindowTest, GroupsWithoutLinesTakeNoRoom)
{
    open();
    EXPECT_FALSE(window.groupShown(sDataSourcesProperties));
    EXPECT_TRUE(window.groupShown(sDataSourcesColumns));
    EXPECT_TRUE(window.groupShown(sDataSourcesIndexes));
    EXPECT_FALSE(window.groupShown(sDataSourcesForeignKeys));
    // The indexes end the stack: the columns are above them.
    QWidget *columns = window.panes(sDataSourcesColumns);
    QWidget *indexes = window.panes(sDataSourcesIndexes);
    const QWidget *content = window.scrollArea()->widget();
    // Both positions are mapped to the scrolled content, not to the viewport, so the comparison
    // holds wherever the stack is scrolled to.
    EXPECT_LT(columns->mapTo(content, QPoint(0, 0)).y(), indexes->mapTo(content, QPoint(0, 0)).y());
    EXPECT_FALSE(window.panes(sDataSourcesForeignKeys)->isVisibleTo(&window));
}

TEST_F(DataSourceDetailsWindowTest, ColumnDetailsAreRedWhereTheBranchDiffersFromTheAncestor)
{
    open();
    // Choosing a row in one pane fills the strips of all four sides, which is why the right, the
    // ancestor's and the Result's strips can be read below.
    window.panes(sDataSourcesColumns)->paneTree(msLeft)->setCurrentRow(0);
    QApplication::processEvents();
    const DetailStrip *left = window.detailStrips()->strip(msLeft);
    // Six runs are four fixed items, the range and an empty closing item. The check is an ASSERT
    // because the lines after it index the runs.
    ASSERT_EQ(left->runs().size(), 6);
    EXPECT_EQ(left->runs()[0].text, QStringLiteral("Name: Name      "));
    EXPECT_EQ(left->runColour(0), kDetailUnchangedColour);
    EXPECT_EQ(left->runs()[2].text, QStringLiteral("Picture: L      "));
    // The left picture is L against the ancestor's X, while the name is the same on both.
    EXPECT_EQ(left->runColour(2), kDetailChangedColour);
    EXPECT_EQ(left->runs()[3].text, QStringLiteral("DB Column name: COL1      "));
    // The range: the same as the ancestor's on the source branch, another on the target branch.
    EXPECT_EQ(left->runColour(4), kDetailUnchangedColour);
    EXPECT_EQ(window.detailStrips()->strip(msRight)->runColour(4), kDetailChangedColour);
    // Nothing taken yet: the Result shows the ancestor's items.
    EXPECT_EQ(window.detailStrips()->strip(msResult)->text(),
              window.detailStrips()->strip(msBase)->text());
}

TEST_F(DataSourceDetailsWindowTest, AColumnsPropertiesFollowItsFixedItems)
{
    // The items are built straight from the stored lines, so no window is opened. The last
    // argument of each call is the slot holding that side's table data.
    storeDataSource(false);
    const TSectionData &columns = mergeState().MergeStore[0].DS[0].Sections[sDataSourcesColumns];
    // Column 1: its property with a value, then an empty item.
    const std::vector<DataSourceDetailItem> left
        = DataSourceDetailItems(sDataSourcesColumns, columns.DataLeft[0], 300);
    ASSERT_EQ(left.size(), 6u);
    // The comparison uses the bare value, while the shown text has a label in front of it.
    EXPECT_EQ(left[4].ToCompare, QStringLiteral("A-M"));
    EXPECT_TRUE(left[4].ToShow.endsWith(QStringLiteral(": A-M"))) << left[4].ToShow.toStdString();
    EXPECT_TRUE(left[5].ToShow.isEmpty());
    EXPECT_EQ(DataSourceDetailItems(sDataSourcesColumns, columns.DataRight[0], 301)[4].ToCompare,
              QStringLiteral("A-Z"));
    // Column 2: a blank value is no property.
    EXPECT_EQ(DataSourceDetailItems(sDataSourcesColumns, columns.DataLeft[1], 300).size(), 4u);
    // A filler has no items.
    EXPECT_TRUE(DataSourceDetailItems(sDataSourcesColumns, columns.DataRight[4], 301).empty());
}

// The shown and the compared text are separate. A property shows its readable value but compares
// the stored one, here D. A foreign key shows id and name, as in 4 Orders, but compares the id 4
// alone, so a referenced table with another name does not count as a change.
TEST_F(DataSourceDetailsWindowTest, PropertyAndForeignKeyItems)
{
    TMrgCommon property;
    property.DSProperty().edit().PropName = QStringLiteral("Cache");
    property.DSProperty().edit().PropValue = QStringLiteral("D");
    property.DSProperty().edit().PropValue_toShow = QStringLiteral("Position and Data");
    const std::vector<DataSourceDetailItem> p
        = DataSourceDetailItems(sDataSourcesProperties, property, 300);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].ToShow, QStringLiteral("Cache: Position and Data"));
    EXPECT_EQ(p[0].ToCompare, QStringLiteral("D"));

    TMrgCommon key;
    TMrgDataSourcesForeignKey &k = key.DSForeignKey().edit();
    k.Name = QStringLiteral("FK_Orders");
    k.Referenced_Table_ID = 4;
    k.Referenced_Table_Name = QStringLiteral("Orders");
    k.Referenced_Key_ID = 2;
    k.Referenced_Key_Name = QStringLiteral("ById");
    k.CreateInDB = QLatin1Char('Y');
    const std::vector<DataSourceDetailItem> f
        = DataSourceDetailItems(sDataSourcesForeignKeys, key, 300);
    ASSERT_EQ(f.size(), 4u);
    const QString shown[]
        = { "Name: FK_Orders", "Referenced Table: 4 Orders", "Primary: 2 ById", "Create in DB: Y" };
    const QString compared[] = { "FK_Orders", "4", "2", "Y" };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(f[i].ToShow, shown[i]) << i;
        EXPECT_EQ(f[i].ToCompare, compared[i]) << i;
    }
    // The record is still filled in: the blank mark alone is enough to give no items.
    key.BlankLine = true;
    EXPECT_TRUE(DataSourceDetailItems(sDataSourcesForeignKeys, key, 300).empty());
}

TEST_F(DataSourceDetailsWindowTest, AnIndexWithTwoSegmentsGivesNineSegmentItems)
{
    storeDataSource(false);
    const TMrgCommon line
        = mergeState().MergeStore[0].DS[0].Sections[sDataSourcesIndexes].DataLeft[0];
    const std::vector<DataSourceDetailItem> items
        = DataSourceDetailItems(sDataSourcesIndexes, line, 300);
    // Five items describe the index itself. The nine after them are one header and four for each
    // of the two segments: number, column, size and order. Segment 1 takes items 6 to 9 and
    // segment 2 starts at item 10.
    ASSERT_EQ(items.size(), 5u + 9u);
    EXPECT_TRUE(items[5].IndexSegmentsHeader);
    for (std::size_t i = 5; i < items.size(); ++i)
        EXPECT_TRUE(items[i].IndexSegment) << i;
    EXPECT_TRUE(items[6].IndexSegmentID);
    EXPECT_EQ(items[8].ToShow, QStringLiteral("Size: 10,"));
    EXPECT_TRUE(items[9].IndexSegmentLastValue);
    EXPECT_EQ(items[10].ToShow, QStringLiteral("#2 - "));

    open();
    // The row is chosen in the ancestor's pane and read from the left strip, so this also covers
    // the choice passing from one side to the others.
    window.panes(sDataSourcesIndexes)->paneTree(msBase)->setCurrentRow(0);
    QApplication::processEvents();
    // Segment items are separated by single blanks.
    EXPECT_TRUE(window.detailStrips()->strip(msLeft)->text().contains(
        QStringLiteral("#1 -  Column: 1, Size: 10, Order: ")))
        << window.detailStrips()->strip(msLeft)->text().toStdString();
}

TEST_F(DataSourceDetailsWindowTest, ASideWithoutTheDataSourceShowsNothing)
{
    // The left column and index lines are still in the store. Only the outer data source row is
    // blank on the left, and that alone has to empty the left panes.
    open(true);
    for (TSection s : { sDataSourcesColumns, sDataSourcesIndexes }) {
        EXPECT_EQ(window.panes(s)->paneTree(msLeft)->lineCount(), 0);
        EXPECT_GT(window.panes(s)->paneTree(msRight)->lineCount(), 0);
    }
    // Runs downwards so that row 0 comes last. Row 4 is a filler in the ancestor, so ending there
    // would leave its strip empty and the last check would fail.
    for (int row = 4; row >= 0; --row) {
        window.panes(sDataSourcesColumns)->paneTree(msRight)->setCurrentRow(row);
        QApplication::processEvents();
        EXPECT_TRUE(window.detailStrips()->strip(msLeft)->runs().isEmpty()) << row;
    }
    // Row 0 was chosen last: the ancestor has it.
    EXPECT_FALSE(window.detailStrips()->strip(msBase)->runs().isEmpty());
}

TEST_F(DataSourceDetailsWindowTest, TheWheelMovesEverySideBySeventyPixels)
{
    open();
    // A lower window makes the stack taller than the viewport. The scroll range must exceed 70, or
    // the bar would stop at its end before a full step.
    window.resize(1500, 260);
    QApplication::processEvents();
    QScrollBar *bar = window.scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 70) << "the stack fits: nothing to scroll";
    DetailSectionPanes *columns = window.panes(sDataSourcesColumns);
    const QWidget *viewport = window.scrollArea()->viewport();
    // The positions before scrolling, in the side order that the loop below repeats, since it
    // matches them by a running index.
    std::vector<int> tops;
    for (TMrgSide side : { msLeft, msBase, msRight, msResult })
        tops.push_back(columns->paneTree(side)->mapTo(viewport, QPoint(0, 0)).y());

    QWidget *baseViewport = columns->paneTree(msBase)->viewport();
    const QPoint at(10, 10);
    // An angle of 120 is one notch of a common mouse wheel, and a negative one scrolls down. The
    // event goes to the viewport of a tree inside the stack, so it has to move the whole stack and
    // not just that tree.
    QWheelEvent down(at, baseViewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(baseViewport, &down);
    EXPECT_EQ(bar->value(), 70);
    int i = 0;
    for (TMrgSide side : { msLeft, msBase, msRight, msResult })
        EXPECT_EQ(columns->paneTree(side)->mapTo(viewport, QPoint(0, 0)).y(),
                  tops[std::size_t(i++)] - 70);
    QWheelEvent up(at, baseViewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(baseViewport, &up);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(DataSourceDetailsWindowTest, CancelAfterTwoTakesPutsTheOpeningStateBack)
{
    // The window is not opened here: OpenDataSourceDetails loads and runs it, and the snapshot
    // below has to be older than that.
    storeDataSource(false);
    const MrgPointers opening = storedColumns().DataResultPointers.clone();
    // The main window's page state before the opening: a conflict in the logic only.
    MergeProgress &progress = mergeState().Progress;
    progress.SectionsWithConflicts.reset();
    progress.SectionsWithConflicts.set(sLogic);
    bool columnsMarked = false;
    // The hook acts as the user while the window is open. Its return value does not decide the
    // outcome: this hook and the saving one in the next test both return 0, and the button clicked
    // makes the difference.
    DataSourceDetailsWindow::setAnswerHook([&](DataSourceDetailsWindow &) {
        // Read into a local variable because the mark exists only while the window is open and is
        // checked after it has closed.
        columnsMarked = progress.SectionsWithConflicts.test(sDataSourcesColumns);
        EXPECT_TRUE(take(sDataSourcesColumns, 0, 0));
        EXPECT_TRUE(take(sDataSourcesColumns, 1, 2));
        EXPECT_EQ(storedColumns().DataResultPointers[0].TakeLine, tlLeft);
        QTest::mouseClick(window.cancelButton(), Qt::LeftButton);
        return 0;
    });
    EXPECT_EQ(OpenDataSourceDetails(0, window, screens), DataSourceDetailsOutcome::Cancelled);
    const TSectionData &columns = storedColumns();
    ASSERT_EQ(columns.DataResultPointers.size(), opening.size());
    for (std::size_t i = 0; i < opening.size(); ++i)
        EXPECT_EQ(columns.DataResultPointers[i].TakeLine, opening[i].TakeLine) << i;
    EXPECT_EQ(columns.DataResult[0].DSColumn()->Picture, QStringLiteral("X"));
    EXPECT_EQ(columns.DataResult[1].DSColumn()->Picture, QStringLiteral("X"));
    // Besides the pointers and the Result, the mark of a settled conflict on the ancestor's line
    // has to be off as well.
    EXPECT_FALSE(columns.DataBase[0].ResolvedConflict);
    // While open the window marked its own sections; closed, the main window's are back.
    EXPECT_TRUE(columnsMarked);
    EXPECT_TRUE(progress.SectionsWithConflicts.test(sLogic));
    EXPECT_FALSE(progress.SectionsWithConflicts.test(sDataSourcesColumns));
    // The opener did not apply the window.
    EXPECT_EQ(WorkingSet(sDataSources)->Pointers[0].TakeLine, tlNone);
    EXPECT_FALSE(WorkingSet(sDataSources)->Result[0].SubConflictsResolved);
}

TEST_F(DataSourceDetailsWindowTest, SaveMarksTheRowByWhatIsLeftOpen)
{
    // Rows 0, 1 and 3 are all the conflicts, so the first case leaves nothing open and the data
    // source row is taken from the left. The second leaves rows 1 and 3 open, so the row stays
    // untaken.
    const struct
    {
        std::vector<int> rows;
        DataSourceDetailsOutcome outcome;
        TMrgTakeLine rowTake;
    } cases[] = {
        { { 0, 1, 3 }, DataSourceDetailsOutcome::Resolved, tlLeft },
        { { 0 }, DataSourceDetailsOutcome::Open, tlNone },
    };
    for (const auto &c : cases) {
        // Both cases run in one test and share the window. Without the reset the second would
        // start with the first one's takes, and loadTableData would append its rows again.
        ResetAllState();
        foundation::InitUserMessages();
        loadTableData();
        storeDataSource(false);
        DataSourceDetailsWindow::setAnswerHook([&](DataSourceDetailsWindow &w) {
            for (int row : c.rows)
                EXPECT_TRUE(take(sDataSourcesColumns, row, 0));
            QTest::mouseClick(w.saveButton(), Qt::LeftButton);
            return 0;
        });
        EXPECT_EQ(OpenDataSourceDetails(0, window, screens), c.outcome);
        // The result is checked in both places: first in the working arrays, then in the merge
        // store.
        const SectionArrays *set = WorkingSet(sDataSources);
        EXPECT_EQ(set->Pointers[0].TakeLine, c.rowTake);
        EXPECT_EQ(set->Base[0].TakeLine, c.rowTake);
        EXPECT_EQ(set->Result[0].SubConflictsResolved,
                  c.outcome == DataSourceDetailsOutcome::Resolved);
        const TSectionData &stored = mergeState().MergeStore[0].Sections[sDataSources];
        EXPECT_EQ(stored.DataBase[0].ResolvedConflict,
                  c.outcome == DataSourceDetailsOutcome::Resolved);
        EXPECT_EQ(stored.DataBase[0].TakeLine,
                  c.outcome == DataSourceDetailsOutcome::Resolved ? tlLeft : tlNone);
    }
}

TEST_F(DataSourceDetailsWindowTest, TheOpenerRefusesRowsWithoutADataSourceOrWithAnXmlOne)
{
    storeDataSource(false);
    bool asked = false;
    DataSourceDetailsWindow::setAnswerHook([&](DataSourceDetailsWindow &) {
        asked = true;
        return 0;
    });
    // The section has a single row, so row 5 does not exist.
    EXPECT_EQ(OpenDataSourceDetails(5, window, screens), DataSourceDetailsOutcome::NoDataSource);
    // The XML mark is set on the right side only, and one side is enough for the opener to refuse.
    WorkingSet(sDataSources)->Right[0].DataSource_IsXML = true;
    QString said;
    EXPECT_EQ(OpenDataSourceDetails(0, window, screens, [&](const QString &t) { said = t; }),
              DataSourceDetailsOutcome::XmlDataSource);
    EXPECT_EQ(said, QStringLiteral("XML type of Data Source has to be merged in full."));
    // Checked once after both calls: neither refusal got as far as asking the user.
    EXPECT_FALSE(asked);
}

} // namespace
