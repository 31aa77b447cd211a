// Data-source repository comparison: property alignment, the data-source properties, indexes
// and their segments, relationships and their field pairs, the private JSON section, and the
// corpus's data-source files compared base against each side.
#include "compare/column_comparison.h"
#include "compare/comparison_store.h"
#include "compare/data_source_comparison.h"
#include "compare/data_source_items.h"
#include "compare/index_comparison.h"
#include "compare/inner_data_sources.h"
#include "compare/property_alignment.h"
#include "compare/relationship_comparison.h"
#include "first_slots.h"
#include "foundation/messages.h"
#include "fresh_state.h"
#include "model/index_builders.h"
#include "model/project_store.h"
#include "model/store.h"
#include "side_loading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <functional>

using namespace compare;

namespace {

using Shape = std::vector<std::string>;

// "<mark>|<name>=<value>" per property row, "-" for a row without a name.
Shape propertyShape(const std::vector<TCompareProperty> &rows)
{
    // A mark on a row without a name is kept, so C|- (a blank that carries a change) differs from
    // |- (a blank opposite an unmarked property).
    Shape out;
    for (const TCompareProperty &row : rows) {
        out.push_back(row.PropName.isEmpty()
                          ? (row.vMode + "|-").toStdString()
                          : (row.vMode + "|" + row.PropName + "=" + row.PropValue).toStdString());
    }
    return out;
}

TCompareProperty prop(const char *name, const char *value, int level = 0, bool header = false)
{
    TCompareProperty p;
    p.PropName = QString::fromLatin1(name);
    p.PropValue = QString::fromLatin1(value);
    p.Level = level;
    p.IsHeader = header;
    return p;
}

// One number serves as both ID and v10_ID; a test that wants an item to keep its identity at
// another place changes ID afterwards.
records::TTable table(int id, const char *desc, bool inner = false)
{
    records::TTable t;
    t.ID = id;
    t.v10_ID = id;
    t.Desc = QString::fromLatin1(desc);
    t.IsInnerDataSource = inner;
    return t;
}

class DataSourceComparisonTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        // Sizes the list so that places 0 to 302 exist: the merge inputs are written to slots 300
        // to 302 directly.
        model::projectStore().Comp_Data.resize(303);
    }
    model::TComp_Data &current() { return (*model::sideData(-1)); }
    model::TComp_Data &slot(int i) { return *model::sideData(i); }
    // Builds the data-source indexes of the current data and moves it into the slot.
    void storeCurrentInto(int aSlot)
    {
        // Columns and keys are looked up through indexes, so the tests that store them go through
        // here; those that need only tables or relationships write the slot's lists themselves.
        // The indexes must be built before the data leaves the current slot.
        model::BuildNewIndexTables();
        model::StoreParsedSourcesToSide(QStringLiteral("p"), QString(), aSlot);
    }
    static model::SideRef side(int aSlot) { return model::SideInSlot(aSlot); }

    // Fresh for each test, since gtest makes a new fixture object per test; a test may change them
    // without touching the next.
    foundation::CompareOptions options;
};

// ---- Property alignment ---------------------------------------------------------------------

TEST_F(DataSourceComparisonTest, PropertiesArePairedByNameWithBlankRowsOppositeOneSidedOnes)
{
    std::vector<TCompareProperty> left { prop("P1", "1"), prop("P2", "2") };
    std::vector<TCompareProperty> right { prop("P2", "3"), prop("P3", "4") };
    // P1 exists only on the left and P3 only on the right, so each gets a blank row opposite and
    // the two lists of two become three rows each. P2 has 2 against 3. The blank rows carry the
    // mark too.
    EXPECT_TRUE(AlignAndCompareProperties(left, right, options));
    EXPECT_EQ(propertyShape(left), (Shape { "C|P1=1", "C|P2=2", "C|-" }));
    EXPECT_EQ(propertyShape(right), (Shape { "C|-", "C|P2=3", "C|P3=4" }));
    EXPECT_EQ(left[0].LineBGColor, static_cast<RgbColor>(options.ChangedColor));

    // The same properties in another order: the right list takes the left order, no mark.
    left = { prop("A", "1"), prop("B", "2") };
    right = { prop("B", "2"), prop("A", "1") };
    // Order alone is no difference, yet the call changes the right list: A moves up to stand
    // opposite the left A.
    EXPECT_FALSE(AlignAndCompareProperties(left, right, options));
    EXPECT_EQ(propertyShape(right), (Shape { "|A=1", "|B=2" }));

    // An empty side leaves both lists untouched, not even reordered.
    left = {};
    right = { prop("B", "2"), prop("A", "1") };
    EXPECT_FALSE(AlignAndCompareProperties(left, right, options));
    EXPECT_EQ(propertyShape(right), (Shape { "|B=2", "|A=1" }));
}

TEST_F(DataSourceComparisonTest, EmptyRightOnlyPropertiesAndCompareValues)
{
    // A right-only property without a value is dropped unless the option asks to mark it.
    std::vector<TCompareProperty> left { prop("A", "1"), prop("L", "") };
    std::vector<TCompareProperty> right { prop("A", "1"), prop("R", "") };
    // The left-only L without a value stays, unmarked, opposite a blank row, while the right-only
    // R vanishes; that is why both lists still have two rows and the result is false.
    EXPECT_FALSE(AlignAndCompareProperties(left, right, options));
    EXPECT_EQ(propertyShape(left), (Shape { "|A=1", "|L=" }));
    EXPECT_EQ(propertyShape(right), (Shape { "|A=1", "|-" }));

    options.cbMarkChangedWhenChangedPropertyIsSameAsDefaultValue = true;
    left = { prop("A", "1") };
    right = { prop("A", "1"), prop("R", "") };
    EXPECT_TRUE(AlignAndCompareProperties(left, right, options));
    EXPECT_EQ(propertyShape(left), (Shape { "|A=1", "C|-" }));
    EXPECT_EQ(propertyShape(right), (Shape { "|A=1", "C|R=" }));

    // The value for comparison decides when the left row asks for it.
    left = { prop("Tooltip", "shown 1") };
    right = { prop("Tooltip", "shown 2") };
    // The flag is set on the left row alone, which is enough: shown 1 and shown 2 differ, but both
    // rows compare as same.
    left[0].ComparePropValueForCompare = true;
    left[0].PropValueForCompare = right[0].PropValueForCompare = QStringLiteral("same");
    EXPECT_FALSE(AlignAndCompareProperties(left, right, options));
}

TEST_F(DataSourceComparisonTest, HeaderGroupsAlignUnderTheirHeaders)
{
    // Two header groups, GuiDisplay with S1 and S2 and Browser with B1, and one plain property;
    // sub-rows are those at level 1. The right list has the plain row first, only one of the two
    // GuiDisplay sub-rows and no Browser group.
    std::vector<TCompareProperty> left { prop("GuiDisplay", "x", 0, true),
                                         prop("S1", "1", 1),
                                         prop("S2", "2", 1),
                                         prop("Plain", "p"),
                                         prop("Browser", "b", 0, true),
                                         prop("B1", "1", 1) };
    std::vector<TCompareProperty> right { prop("Plain", "p"), prop("GuiDisplay", "x", 0, true),
                                          prop("S2", "9", 1) };
    EXPECT_TRUE(AlignAndCompareProperties(left, right, options));
    // Plain rows come before the groups. S2 meets S2 although it is first under its header on the
    // right, S1 gets a blank, and the group that exists only on the left gets blanks for its
    // header and its sub-row.
    EXPECT_EQ(propertyShape(left),
              (Shape { "|Plain=p", "|GuiDisplay=x", "C|S1=1", "C|S2=2", "C|Browser=b", "C|B1=1" }));
    EXPECT_EQ(propertyShape(right),
              (Shape { "|Plain=p", "|GuiDisplay=x", "C|-", "C|S2=9", "C|-", "C|-" }));
    // Rows 2 and 5 are blanks that took the level of the row opposite, so they still nest like it;
    // row 3 is the real S2.
    for (std::size_t i : { 2u, 3u, 5u })
        EXPECT_EQ(right[i].Level, 1) << i;
}

// ---- Data-source properties ---------------------------------------------------------------

TEST_F(DataSourceComparisonTest, DataSourcePropertyRowsAndUnknownId)
{
    records::TTable plain = table(1, "Customers");
    plain.Index = -1;
    records::TTable xml = table(2, "Feed");
    xml.IsXML = true;
    xml.RootName = QStringLiteral("root");
    // The empty record at place 0 makes a table's id equal to its place in the list.
    slot(0).Tables = { records::TTable {}, plain, xml };

    const std::vector<TCompareProperty> plainRows = FillDataSourceProperties(side(0), 1);
    // A table that is not XML has 22 rows, 0 to 21; its index of -1 is shown as 0, and SourceTable
    // names the table the row belongs to.
    ASSERT_EQ(plainRows.size(), 22u);
    EXPECT_EQ(plainRows[1].PropValue, QStringLiteral("Customers"));
    EXPECT_EQ(plainRows[16].PropName, QStringLiteral("Index"));
    EXPECT_EQ(plainRows[16].PropValue, QStringLiteral("0"));
    EXPECT_EQ(plainRows[16].SourceTable, 1);
    EXPECT_TRUE(plainRows[6].SectionHeader);

    const std::vector<TCompareProperty> xmlRows = FillDataSourceProperties(side(0), 2);
    // The six extra rows of an XML table stand at the end, places 22 to 27, so those before keep
    // their places.
    ASSERT_EQ(xmlRows.size(), 28u);
    EXPECT_EQ(xmlRows[24].PropName, QStringLiteral("RootName"));
    EXPECT_EQ(xmlRows[24].PropValue, QStringLiteral("root"));

    // An id that names no data source, and ids of 0 or less, give an empty list.
    for (int id : { 7, 0, -1 })
        EXPECT_TRUE(FillDataSourceProperties(side(0), id).empty()) << id;
}

TEST_F(DataSourceComparisonTest, ADataSourceThatBecameXmlDiffersInFullModeToo)
{
    records::TTable before = table(1, "Feed");
    // A copy with only the XML flag set: its list is longer by the XML rows, which have no
    // counterpart on the left.
    records::TTable after = before;
    after.IsXML = true;
    slot(0).Tables = { records::TTable {}, before };
    slot(1).Tables = { records::TTable {}, after };
    ComparedRows<TCompareProperty> rows;
    // The full run comes last so that rows holds its result for the checks after the loop.
    for (bool checkOnly : { true, false }) {
        rows
            = CompareDataSourceProperties(FillDataSourceProperties(side(0), 1),
                                          FillDataSourceProperties(side(1), 1), options, checkOnly);
        EXPECT_TRUE(rows.marked) << checkOnly;
    }
    // Place 22 is the first XML row, one-sided and marked; place 21 is the last row both lists
    // have, and stays unmarked.
    EXPECT_EQ(rows.right[22].vMode, QStringLiteral("C"));
    EXPECT_TRUE(rows.right[21].vMode.isEmpty());

    // And through the whole comparison the data source is marked changed.
    const ComparedRows<TDataSource> dataSources
        = CompareDataSources(FillDataSources(side(0)), FillDataSources(side(1)), options, false,
                             compare_test::FirstTwoSlots());
    EXPECT_TRUE(dataSources.marked);
    EXPECT_EQ(dataSources.left[0].vMode, QStringLiteral("C"));
}

// ---- Data sources -------------------------------------------------------------------------

TEST_F(DataSourceComparisonTest, ADataSourceIsChangedByAnyOfItsPropertyValues)
{
    // Tables without XML nodes: the item test finds every pair equal, so only the detail
    // checks, the properties first, can mark the data source.
    struct Case
    {
        const char *name;
        // Applied to a copy of the left table, so a case differs from it in what the edit sets and
        // nothing else.
        std::function<void(records::TTable &)> edit;
        bool changed;
        // Turns both tables into XML ones; without it the root name is no row of the list and an
        // edit there would not be seen.
        bool xml = false;
    };
    const Case cases[] = {
        { "nothing edited", [](records::TTable &) {}, false },
        { "folder", [](records::TTable &t) { t.Folder = QStringLiteral("Other"); }, true },
        { "public name", [](records::TTable &t) { t.Public_Name = QStringLiteral("pub"); }, true },
        { "cache strategy", [](records::TTable &t) { t.Cache_strategy = QLatin1Char('N'); }, true },
        // A negative index reads as 0, so -1 against 0 is no change.
        { "index -1 against 0", [](records::TTable &t) { t.Index = 0; }, false },
        { "index 3", [](records::TTable &t) { t.Index = 3; }, true },
        // The XML rows come last; a value there alone is a change too.
        { "XML root name", [](records::TTable &t) { t.RootName = QStringLiteral("other"); }, true,
          true },
    };
    for (const Case &c : cases) {
        records::TTable before = table(1, "Feed");
        before.Index = -1;
        before.IsXML = c.xml;
        before.RootName = QStringLiteral("root");
        records::TTable after = before;
        c.edit(after);
        slot(0).Tables = { records::TTable {}, before };
        slot(1).Tables = { records::TTable {}, after };
        // Both modes must give the same result and the same mark: each side has one table with the
        // same id, so a check-only run finds no one-sided row to stop at and goes on to the
        // details.
        for (bool checkOnly : { false, true }) {
            const ComparedRows<TDataSource> rows
                = CompareDataSources(FillDataSources(side(0)), FillDataSources(side(1)), options,
                                     checkOnly, compare_test::FirstTwoSlots());
            EXPECT_EQ(rows.marked, c.changed) << c.name << " check only " << checkOnly;
            ASSERT_EQ(rows.left.size(), 1u) << c.name;
            EXPECT_EQ(rows.left[0].vMode, c.changed ? QStringLiteral("C") : QString())
                << c.name << " check only " << checkOnly;
            // The full property comparison agrees.
            EXPECT_EQ(CompareDataSourceProperties(FillDataSourceProperties(side(0), 1),
                                                  FillDataSourceProperties(side(1), 1), options,
                                                  checkOnly)
                          .marked,
                      c.changed)
                << c.name << " check only " << checkOnly;
        }
    }
}

TEST_F(DataSourceComparisonTest, DataSourcesAreMarkedByIsnAndByTheirDetails)
{
    // The v10_ID pairs the tables: 1 is on both sides, 2 only on the left and so deleted, 3 on
    // both with another description and so changed, 4 only on the right and so added.
    slot(0).Tables = { records::TTable {}, table(1, "A"), table(2, "B"), table(3, "C") };
    slot(1).Tables = { records::TTable {}, table(1, "A"), table(3, "C2"), table(4, "D") };
    slot(1).Tables[2].ID = 2; // ids follow positions; the ISN keeps the item
    slot(1).Tables[3].ID = 3;
    const auto compareDataSources = [&] {
        return CompareDataSources(FillDataSources(side(0)), FillDataSources(side(1)), options,
                                  false, compare_test::FirstTwoSlots());
    };
    ComparedRows<TDataSource> compared = compareDataSources();
    EXPECT_TRUE(compared.marked);
    auto marks = [](const std::vector<TDataSource> &rows) {
        Shape out;
        for (const TDataSource &row : rows)
            out.push_back(row.BlankLine ? "-" : (row.vMode + "|" + row.Desc).toStdString());
        return out;
    };
    EXPECT_EQ(marks(compared.left), (Shape { "|A", "D|B", "C|C", "-" }));
    EXPECT_EQ(marks(compared.right), (Shape { "|A", "-", "C|C2", "A|D" }));

    // A side without data sources: every line of the other side is added.
    slot(0).Tables = { records::TTable {} };
    // The empty record at place 0 is not a data source, so a list that holds nothing else is an
    // empty side.
    EXPECT_TRUE(FillDataSources(side(0)).empty());
    compared = compareDataSources();
    EXPECT_TRUE(compared.marked);
    EXPECT_EQ(marks(compared.right), (Shape { "A|A", "A|C2", "A|D" }));
}

// ---- Columns ------------------------------------------------------------------------------

TEST_F(DataSourceComparisonTest, ColumnsDifferingOnlyInAPropertyAreChanged)
{
    // The right column has another tooltip and a second, blank property that is not listed.
    for (int side : { 0, 1 }) {
        current().Tables = { records::TTable {}, table(1, "T") };
        records::TTable_Field column;
        column.Table_ID = 1;
        column.Field_ID = 1;
        column.ISN = 11;
        column.Field_Name = QStringLiteral("Code");
        column.DB_Name = QStringLiteral("CODE");
        current().Table_Fields = { column };
        records::TTable_Field_Property tip;
        tip.Table_ID = 1;
        tip.Field_ID = 1;
        tip.Property_ID = 1;
        tip.Name = QStringLiteral("Tooltip");
        tip.Value = side == 0 ? QStringLiteral("old") : QStringLiteral("new");
        current().Table_Fields_Props = { tip };
        if (side == 1) {
            records::TTable_Field_Property blank = tip;
            blank.Property_ID = 2;
            blank.Name = QStringLiteral("Format");
            // A space and a tab count as no value, so the property gets no row and adds nothing to
            // the difference.
            blank.Value = QStringLiteral(" \t");
            current().Table_Fields_Props.push_back(blank);
        }
        storeCurrentInto(side);
    }
    // The second argument is the column's place in the field list, 0, not its Field_ID, 1; a place
    // of -1 gives an empty list.
    const auto rows = FillColumnProperties(model::SideInSlot(1), 0);
    EXPECT_EQ(propertyShape(rows), (Shape { "|DB Column name=CODE", "|Tooltip=new" }));
    EXPECT_TRUE(rows[1].ComparePropValueForCompare);
    EXPECT_TRUE(FillColumnProperties(model::SideInSlot(0), -1).empty());

    ASSERT_EQ(FillDataSourceColumns(model::SideInSlot(0), 1).size(), 1u);
    EXPECT_TRUE(FillDataSourceColumns(model::SideInSlot(0), 0).empty());
    const auto compareColumns = [&] {
        return CompareDataSourceColumns(FillDataSourceColumns(model::SideInSlot(0), 1),
                                        FillDataSourceColumns(model::SideInSlot(1), 1), options,
                                        false, compare_test::FirstTwoSlots());
    };
    ComparedRows<TColumn> columns = compareColumns();
    EXPECT_TRUE(columns.marked);
    // The columns' own fields are the same on both sides, so the mark comes from the check of
    // their properties, which also sets HasChangedProperties.
    EXPECT_EQ(columns.left[0].vMode, QStringLiteral("C"));
    EXPECT_TRUE(columns.right[0].HasChangedProperties);

    // With changes switched off the pair has nothing left to report: neither the result nor the
    // flag is set.
    options.cbShowChanged = false;
    columns = compareColumns();
    EXPECT_FALSE(columns.marked);
    EXPECT_FALSE(columns.right[0].HasChangedProperties);
}

TEST_F(DataSourceComparisonTest, ColumnTypeAndPictureComeFromTheColumnOrItsOwnModel)
{
    // A blob column names its sub-type; a column of the project's own model shows the model's
    // type and, having no picture of its own, the model's picture. The model's id (5) is not
    // its place in the list (1), as after a deleted model.
    records::TModel blobModel;
    blobModel.ID = 1;
    // Columns refer to a model by this id, while its properties refer to it by ID 1; a lookup that
    // took 5 as a place would run past the two-element list.
    blobModel.v10_ID = 5;
    blobModel.Attribute = QStringLiteral("FIELD_BLOB");
    current().Models = { records::TModel {}, blobModel };
    records::TModel_Property style;
    style.Model_ID = 1;
    style.Name = QStringLiteral("_FieldStyle");
    // The style of a blob decides the type that is shown: the checks expect .NET for 5 and JSON
    // for 7.
    style.Value = QStringLiteral("5");
    records::TModel_Property picture = style;
    picture.Name = QStringLiteral("Picture");
    picture.Value = QStringLiteral("##");
    current().Model_Properties = { style, picture };
    current().Tables = { records::TTable {}, table(1, "T") };
    records::TTable_Field own;
    own.Table_ID = 1;
    own.Field_ID = 1;
    own.Field_Name = QStringLiteral("Doc");
    own.Attribute = QStringLiteral("FIELD_BLOB");
    own.Picture = QStringLiteral("100");
    // Starts as a copy of the first column, then gets another attribute, no picture and a model,
    // so the type and picture shown must both come from the model.
    records::TTable_Field modelled = own;
    modelled.Field_ID = 2;
    modelled.Field_Name = QStringLiteral("Net");
    modelled.Attribute = QStringLiteral("FIELD_ALPHA");
    modelled.Picture = QString();
    modelled.Model = 5;
    current().Table_Fields = { own, modelled };
    records::TTable_Field_Property json;
    json.Table_ID = 1;
    json.Field_ID = 1;
    json.Property_ID = 1;
    json.Name = QStringLiteral("_FieldStyle");
    json.Value = QStringLiteral("7");
    // This row belongs to field 1 alone; the second column has no property and can get its style
    // only from the model.
    current().Table_Fields_Props = { json };
    storeCurrentInto(0);

    const auto columns = FillDataSourceColumns(model::SideInSlot(0), 1);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].Attribute, QStringLiteral("JSON"));
    EXPECT_EQ(columns[0].Picture, QStringLiteral("100"));
    EXPECT_EQ(columns[1].Attribute, QStringLiteral(".NET"));
    EXPECT_EQ(columns[1].Picture, QStringLiteral("##"));
}

// ---- Indexes ------------------------------------------------------------------------------

TEST_F(DataSourceComparisonTest, AnIndexDifferingOnlyInASegmentOrderIsChanged)
{
    for (int side : { 0, 1 }) {
        current().Tables = { records::TTable {}, table(1, "T") };
        records::TTable_Field column;
        column.Table_ID = 1;
        column.Field_ID = 1;
        column.ISN = 11;
        column.Field_Name = QStringLiteral("Code");
        current().Table_Fields = { column };
        records::TTable_Key key;
        key.Table_ID = 1;
        key.Key_ID = 1;
        key.ISN = 5;
        key.Name = QStringLiteral("ByCode");
        key.Key_Type = QStringLiteral("S");
        current().Table_Keys = { key };
        records::TTable_Key_Segment segment;
        segment.Table_ID = 1;
        segment.Key_ID = 1;
        segment.Segment_ID = 1;
        // Names the column by its ISN, 11, not by its Field_ID, 1.
        segment.Column = 11;
        segment.Size = 4;
        // The one difference between the sides, two levels below the data source: index first,
        // then segment.
        segment.Order = side == 0 ? QStringLiteral("A") : QStringLiteral("D");
        current().Table_Key_Segments = { segment };
        storeCurrentInto(side);
    }
    // Kept const and passed to both runs, so the second starts again from rows without marks.
    const std::vector<TIndex> leftIndexes = FillDataSourceIndexes(model::SideInSlot(0), 1);
    ASSERT_EQ(leftIndexes.size(), 1u);
    EXPECT_EQ(leftIndexes[0].IndexType, QStringLiteral("Unique"));
    // The index rows are equal in themselves; the differing segment sets HasChangedDetails on both
    // sides and turns the pair into a changed one.
    ComparedRows<TIndex> indexes
        = CompareDataSourceIndexes(leftIndexes, FillDataSourceIndexes(model::SideInSlot(1), 1),
                                   options, false, compare_test::FirstTwoSlots());
    EXPECT_TRUE(indexes.marked);
    EXPECT_EQ(indexes.left[0].vMode, QStringLiteral("C"));
    EXPECT_TRUE(indexes.left[0].HasChangedDetails);
    EXPECT_TRUE(indexes.right[0].HasChangedDetails);

    // With "Changed" off no details check runs.
    options.cbShowChanged = false;
    indexes = CompareDataSourceIndexes(leftIndexes, FillDataSourceIndexes(model::SideInSlot(1), 1),
                                       options, false, compare_test::FirstTwoSlots());
    EXPECT_FALSE(indexes.marked);
    EXPECT_FALSE(indexes.left[0].HasChangedDetails);

    // The same index in the data-source comparison marks its data source changed.
    options.cbShowChanged = true;
    // The change climbs one level further: a segment's order marks its index, and that marks the
    // data source.
    const ComparedRows<TDataSource> dataSources
        = CompareDataSources(FillDataSources(side(0)), FillDataSources(side(1)), options, false,
                             compare_test::FirstTwoSlots());
    EXPECT_TRUE(dataSources.marked);
    EXPECT_EQ(dataSources.right[0].vMode, QStringLiteral("C"));
}

// A data source's index and foreign-key lists hold every key row of the data source, in array
// order, also the rows that stand apart from its others. No reader writes them so, but the
// indexes are found through the data source's key range, which must then not hold only the
// last run of them.
TEST_F(DataSourceComparisonTest, IndexAndForeignKeyListsHoldEveryKeyOfTheirDataSource)
{
    current().Tables
        = { records::TTable {}, table(1, "T1"), table(2, "T2"), table(3, "T3"), table(4, "T4") };
    // Table 1 has places 0, 2 and 5, table 2 places 1 and 4, table 3 place 3 and table 4 none, so
    // no two neighbouring rows share a table.
    const std::pair<int, const char *> keys[]
        = { { 1, "A" }, { 2, "B" }, { 1, "C" }, { 3, "D" }, { 2, "E" }, { 1, "F" } };
    int isn = 0;
    for (const auto &[tableID, name] : keys) {
        records::TTable_Key key;
        key.Table_ID = tableID;
        // Counted up before use, so key ids run from 1 to 6 over all tables and are one more than
        // the key's place.
        key.Key_ID = ++isn;
        key.ISN = isn;
        key.Name = QString::fromLatin1(name);
        current().Table_Keys.push_back(key);
        records::TTable_Foreign_Key foreignKey;
        foreignKey.Table_ID = tableID;
        foreignKey.Key_ID = isn;
        foreignKey.ISN = isn;
        foreignKey.Name = QString::fromLatin1(name);
        current().Table_Foreign_Keys.push_back(foreignKey);
        records::TTable_Foreign_Key_Segment segment;
        segment.Table_ID = tableID;
        segment.Key_ID = isn;
        // Ten times the key id, which lets a segment in the result be traced to its key: 30 can
        // only come from key 3.
        segment.Column = 10 * isn;
        current().Table_Foreign_Key_Segments.push_back(segment);
    }
    storeCurrentInto(0);
    const auto indexes = [](int aTableID) {
        std::string out;
        for (const TIndex &index : FillDataSourceIndexes(model::SideInSlot(0), aTableID))
            out += index.Name.toStdString() + std::to_string(index.IndexToData);
        return out;
    };
    const auto foreignKeys = [](int aTableID) {
        std::string out;
        // Adds after each key the columns of its segments, found by table and FIndexID, so a
        // segment attached to the wrong key shows up in the text.
        for (const TForeignKey &key : FillDataSourceForeignKeys(model::SideInSlot(0), aTableID)) {
            out += key.Name.toStdString() + std::to_string(key.IndexToData);
            for (const TForeignKeySegment &segment :
                 FillForeignKeySegments(model::SideInSlot(0), aTableID, key.FIndexID))
                out += "/" + std::to_string(segment.Column);
        }
        return out;
    };
    // A at place 0, C at 2 and F at 5: all three runs of table 1, in array order.
    EXPECT_EQ(indexes(1), "A0C2F5");
    EXPECT_EQ(indexes(2), "B1E4");
    EXPECT_EQ(indexes(3), "D3");
    EXPECT_EQ(indexes(4), "");
    EXPECT_EQ(indexes(9), "") << "no such data source";
    // C2/30 reads as key C at place 2, whose id is 3 and whose segment therefore has column 30.
    EXPECT_EQ(foreignKeys(1), "A0/10C2/30F5/60");
    EXPECT_EQ(foreignKeys(2), "B1/20E4/50");
    EXPECT_EQ(foreignKeys(4), "");
}

TEST_F(DataSourceComparisonTest, IndexSegmentsOfAnotherColumnAreDeletedAndAdded)
{
    TIndexSegment a;
    a.FlowISN = a.Column = 11;
    TIndexSegment b;
    b.FlowISN = b.Column = 12;
    // Columns 11 and 12 find no partner, so each side has one real and one blank row instead of a
    // single changed pair.
    const ComparedRows<TIndexSegment> segments = CompareIndexSegments({ a }, { b }, options, false);
    EXPECT_TRUE(segments.marked);
    ASSERT_EQ(segments.left.size(), 2u);
    Shape marks;
    for (std::size_t i = 0; i < 2; ++i) {
        const TIndexSegment &l = segments.left[i];
        const TIndexSegment &r = segments.right[i];
        marks.push_back(
            (l.BlankLine ? "-" : l.vMode + "|" + QString::number(l.Column)).toStdString() + "/"
            + (r.BlankLine ? "-" : r.vMode + "|" + QString::number(r.Column)).toStdString());
    }
    // Sorted because the test does not fix which of the two one-sided rows comes first.
    std::sort(marks.begin(), marks.end());
    EXPECT_EQ(marks, (Shape { "-/A|12", "D|11/-" }));

    // Foreign-key segments of one column never differ otherwise.
    TForeignKeySegment f;
    f.FlowISN = f.Column = 11;
    EXPECT_FALSE(CompareForeignKeySegments({ f }, { f }, options, true).marked);
}

// ---- Relationships ------------------------------------------------------------------------

records::TRelationshipField fieldPair(int relationISN, int criteria, int field, int refField)
{
    records::TRelationshipField f;
    f.DataRelationships_ISN = relationISN;
    f.SourceCriteria = static_cast<records::TDataSourceRelationshipFieldCriteria>(criteria);
    f.SourceField = field;
    f.ReferencesCriteria = records::fcColumn;
    f.ReferencesField = refField;
    return f;
}

records::TDataRepositoryRelationship relation(int isn, int source, int referenced,
                                              const char *name = "R")
{
    // ISN and ID get the same number, and the component ids keep their defaults unless a test sets
    // them, which makes it a relationship of the project itself.
    records::TDataRepositoryRelationship r;
    r.ISN = isn;
    r.ID = isn;
    r.Name = QString::fromLatin1(name);
    r.SourceTable_ID = source;
    r.ReferencesTable_ID = referenced;
    return r;
}

TEST_F(DataSourceComparisonTest, RelationshipFieldPairsAreKeyedBySourceCriteriaFieldAndVariable)
{
    // The key is the source criteria, field and variable joined by dots; the references side is
    // not in it, so a change there leaves the pair matched.
    EXPECT_EQ(RelationshipFieldKey(records::fcColumn, 12, 0), QStringLiteral("1.12.0"));

    slot(0).DataRelationshipFields
        = { fieldPair(7, records::fcColumn, 12, 3), fieldPair(7, records::fcColumn, 13, 4) };
    // The first pair changed its references side, the second its source side.
    slot(1).DataRelationshipFields
        = { fieldPair(7, records::fcColumn, 12, 9), fieldPair(7, records::fcColumn, 14, 4) };
    auto left = FillRelationshipFields(model::SideInSlot(0), 7);
    auto right = FillRelationshipFields(model::SideInSlot(1), 7);
    // Field 12 is on both sides with references 3 and 9 and so changed; 13 is only on the left and
    // 14 only on the right, so the second pair becomes one deleted and one added row.
    EXPECT_TRUE(CompareRelationshipFields(left, right, options, false));
    Shape marks;
    for (std::size_t i = 0; i < left.size(); ++i)
        marks.push_back((left[i].vMode + "/" + right[i].vMode).toStdString());
    std::sort(marks.begin(), marks.end());
    EXPECT_EQ(marks, (Shape { "A/A", "C/C", "D/D" })); // blank rows take the mark opposite
}

TEST_F(DataSourceComparisonTest, RelationshipsOfADataSourceAndTheirFieldPairs)
{
    // The same table numbers as relationship 7, but with component ids of 1, so a lookup by table
    // number alone would take it for one of table 1.
    records::TDataRepositoryRelationship component = relation(9, 1, 2);
    component.SourceTable_CompID = 1;
    component.ReferencesTable_CompID = 1;
    slot(0).DataRelationships = { relation(7, 1, 2, "Old name"), relation(8, 3, 4), component };
    slot(1).DataRelationships = { relation(7, 1, 2, "New name"), relation(8, 3, 4), component };

    // Not the component's relationships.
    EXPECT_EQ(FillDataSourceRelationships(model::SideInSlot(0), 1).size(), 1u);
    EXPECT_EQ(FillDataSourceRelationships(model::SideInSlot(0), 0).size(), 3u);
    EXPECT_TRUE(FillDataSourceRelationships(model::SideInSlot(0), -1).empty());

    // A renamed relationship is marked, but only differing field pairs change its data source.
    std::vector<TCompareRelationship> leftRelationships
        = FillDataSourceRelationships(model::SideInSlot(0), 1);
    std::vector<TCompareRelationship> rightRelationships
        = FillDataSourceRelationships(model::SideInSlot(1), 1);
    // The result and the mark part ways here: the new name marks the row C while the result stays
    // false.
    EXPECT_FALSE(CompareDataSourceRelationships(leftRelationships, rightRelationships, options,
                                                false, compare_test::FirstTwoSlots()));
    EXPECT_EQ(leftRelationships[0].vMode, QStringLiteral("C"));

    // Only the left slot gets a field pair, so relationship 7 now has one that the right side
    // lacks.
    slot(0).DataRelationshipFields = { fieldPair(7, records::fcColumn, 12, 3) };
    // Filled again, since the last comparison wrote its marks into the lists.
    leftRelationships = FillDataSourceRelationships(model::SideInSlot(0), 1);
    rightRelationships = FillDataSourceRelationships(model::SideInSlot(1), 1);
    EXPECT_TRUE(CompareDataSourceRelationships(leftRelationships, rightRelationships, options,
                                               false, compare_test::FirstTwoSlots()));
    EXPECT_TRUE(rightRelationships[0].HasChangedDetails);

    // The merge's section: the renamed relationship and the one with a field pair removed.
    TCompareHeader left { records::sRelationships, 0,
                          FillRelationshipCompareData(model::SideInSlot(0), 0) };
    TCompareHeader right { records::sRelationships, 1,
                           FillRelationshipCompareData(model::SideInSlot(1), 0) };
    options.cbShowChanged = false; // ignored here
    EXPECT_TRUE(CompareRelationships(left, right, options, false, { side(0), side(1) }));
    // Table id 0 brought in all relationships, three on each side, in contrast to the lists of one
    // table above.
    ASSERT_EQ(left.Data.size(), 3u);
    // Relationship 7 differs in name and in its field pair; 8 is the same on both sides and gets
    // no mark.
    EXPECT_EQ(left.Data[0].vMode, QStringLiteral("C"));
    EXPECT_TRUE(left.Data[0].HasChangedDetails);
    EXPECT_TRUE(left.Data[1].vMode.isEmpty());

    // Added and deleted relationships alone leave the full result false.
    slot(1).DataRelationships = { relation(10, 1, 2) };
    slot(0).DataRelationshipFields.clear();
    // For table 1 the left side has only relationship 7 and the right side only 10, so there are
    // two one-sided rows and no pair.
    left = { records::sRelationships, 0, FillRelationshipCompareData(model::SideInSlot(0), 1) };
    right = { records::sRelationships, 1, FillRelationshipCompareData(model::SideInSlot(1), 1) };
    EXPECT_FALSE(CompareRelationships(left, right, options, false, { side(0), side(1) }));
    ASSERT_EQ(left.Data.size(), 2u);
    // Finds the deleted row by its mark, as the order of the two rows is not fixed here.
    const int deleted = left.Data[0].vMode == QStringLiteral("D") ? 0 : 1;
    EXPECT_EQ(left.Data[deleted].vMode, QStringLiteral("D"));
    EXPECT_TRUE(right.Data[deleted].BlankLine);
    EXPECT_EQ(right.Data[deleted].vMode, QStringLiteral("D")); // the blank opposite carries it
    left = { records::sRelationships, 0, FillRelationshipCompareData(model::SideInSlot(0), 1) };
    right = { records::sRelationships, 1, FillRelationshipCompareData(model::SideInSlot(1), 1) };
    // Check-only answers true for the same data for which the full run answered false, so a caller
    // cannot swap one mode for the other.
    EXPECT_TRUE(CompareRelationships(left, right, options, true, { side(0), side(1) }));
}

// ---- Private JSON data sources ------------------------------------------------------------

TEST_F(DataSourceComparisonTest, InnerSectionsStartOnTheSameRow)
{
    // The ancestor's first private data source is element 4, the source branch's element 7.
    auto tables = [](int firstInner, int count) {
        // Elements from firstInner on are private: (4, 5) gives three ordinary and two private
        // tables, with place 0 empty.
        std::vector<records::TTable> t { records::TTable {} };
        for (int i = 1; i <= count; ++i)
            t.push_back(table(i, "T", i >= firstInner));
        return t;
    };
    slot(302).Tables = tables(4, 5);
    slot(300).Tables = tables(7, 8);
    slot(301).Tables = { records::TTable {}, table(1, "T") };
    const model::Sides inputs = model::MergeInputSides();
    ASSERT_TRUE(AnySideHasInnerDataSources(inputs.values));
    // The larger of the two starts, 4 and 7, wins, so the branch with more ordinary tables keeps
    // room for them.
    EXPECT_EQ(GetInnerDataSourcesStartRow(inputs.values), 7);

    slot(0).Tables = slot(302).Tables;
    slot(1).Tables = slot(300).Tables;
    std::vector<TDataSource> left = FillDataSources(side(0));
    std::vector<TDataSource> right = FillDataSources(side(1));
    // Counts the unbroken run of fillers directly above the header row, going upwards.
    auto fillersBefore = [](const std::vector<TDataSource> &rows, int header) {
        int n = 0;
        for (int i = header - 1; i >= 0 && rows[i].PaddingLine; --i)
            ++n;
        return n;
    };
    // Six ordinary tables, from a start at 7, plus five fillers put the header at row 11 on both
    // sides: the left list has 3 tables and needs 8 fillers, the right has 6 and needs 5.
    AlignInnerDataSourceSections(left, right, inputs.values);
    for (const auto *rows : { &left, &right }) {
        ASSERT_GT(rows->size(), 12u);
        EXPECT_TRUE((*rows)[11].HeaderLine);
        EXPECT_TRUE((*rows)[12].IsInnerDataSource);
    }
    EXPECT_EQ(fillersBefore(left, 11), 8);
    EXPECT_EQ(fillersBefore(right, 11), 5);

    // A list without private data sources ends with five fillers and the header line.
    slot(1).Tables = slot(301).Tables;
    right = FillDataSources(side(1));
    // Filled again because the alignment has already added rows to the old list.
    left = FillDataSources(side(0));
    AlignInnerDataSourceSections(left, right, inputs.values);
    // One ordinary table, five fillers and the header make seven rows; the common start row is not
    // used for a list without a private section.
    ASSERT_EQ(right.size(), 7u);
    EXPECT_FALSE(right[0].PaddingLine);
    EXPECT_EQ(fillersBefore(right, 6), 5);
    EXPECT_TRUE(right[6].HeaderLine);
    EXPECT_EQ(right[6].Display_Text, QStringLiteral(">>> Private JSON Data Sources <<<"));

    // Both sections and the fillers then compare like other lines.
    const ComparedRows<TDataSource> compared = CompareDataSources(
        std::move(left), std::move(right), options, false, compare_test::FirstTwoSlots());
    // Both lists were handed over and are not read again; the result holds them lined up, so it
    // has as many rows left as right.
    EXPECT_TRUE(compared.marked);
    EXPECT_EQ(compared.left.size(), compared.right.size());
}

// ---- Corpus -------------------------------------------------------------------------------

// Each data-source file of the corpus as the only repository of a project folder.
QString projectWith(const QTemporaryDir &aDir, const QString &aName, const QString &aFile)
{
    // The copy is always named DataSources.xml, whatever the case calls it, because the folder is
    // loaded as a whole project.
    const QString folder = aDir.filePath(aName);
    QDir().mkpath(folder);
    QFile::copy(aFile, folder + QStringLiteral("/DataSources.xml"));
    return folder;
}

QByteArray fileBytes(const QString &aPath)
{
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool wellFormed(const QString &aPath)
{
    // load_file returns a result object that converts to true only when the parse succeeded.
    pugi::xml_document document;
    return static_cast<bool>(document.load_file(aPath.toLocal8Bit().constData()));
}

TEST_F(DataSourceComparisonTest, CorpusDataSourceFilesCompareBaseAgainstEachSide)
{
    const QStringList names
        = side_loading::CorpusCaseFolders(VELTRANE_CORPUS_DIR, { QStringLiteral("*-DataSources") });
    if (names.isEmpty())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    int changedSides = 0;
    for (const QString &folder : names) {
        const QString name = QFileInfo(folder).fileName();
        const QDir cases = QFileInfo(folder).dir();
        SCOPED_TRACE(name.toStdString());
        // One directory per case, removed with its contents when the round ends; the ancestor is
        // copied once and used for both branches.
        QTemporaryDir dir;
        const QString base = projectWith(dir, "base", cases.filePath(name + "/base.xml"));
        for (const char *sideFile : { "ours.xml", "theirs.xml" }) {
            SCOPED_TRACE(sideFile);
            // Hides the fixture's function of the same name, hence this->side below.
            const QString side = projectWith(dir, sideFile, cases.filePath(name + "/" + sideFile));
            // Both branches go into slot 1 in turn, so the model is reset before each.
            model::ResetModel();
            foundation::RecordingMessageService messages;
            foundation::ScopedMessageService scoped(messages);
            // Some versions in the corpus are not well-formed XML: nothing to compare there.
            if (!wellFormed(cases.filePath(name + "/base.xml"))
                || !wellFormed(cases.filePath(name + "/" + sideFile)))
                continue;
            // The loaders read files of any platform version; only the merge's start-up
            // refuses the newer ones.
            ASSERT_TRUE(side_loading::LoadProjectFolderIntoSlot(base, 0).ok);
            ASSERT_TRUE(side_loading::LoadProjectFolderIntoSlot(side, 1).ok);

            const ComparedRows<TDataSource> compared
                = CompareDataSources(FillDataSources(this->side(0)), FillDataSources(this->side(1)),
                                     options, false, compare_test::FirstTwoSlots());
            const bool marked = compared.marked;
            EXPECT_EQ(compared.left.size(), compared.right.size());
            // Branches equal byte for byte must not be marked; the reverse is not demanded, since
            // files may differ in ways the comparison does not list.
            if (fileBytes(cases.filePath(name + "/base.xml"))
                == fileBytes(cases.filePath(name + "/" + sideFile)))
                EXPECT_FALSE(marked);
            changedSides += marked ? 1 : 0;

            // Base against itself, read where it stands on both sides: nothing differs.
            EXPECT_FALSE(CompareDataSources(FillDataSources(this->side(0)),
                                            FillDataSources(this->side(0)), options, false,
                                            { this->side(0), this->side(0) })
                             .marked);
        }
    }
    // The cases are genuine merges of data-source files: some side changed them.
    EXPECT_GT(changedSides, 0);
}

} // namespace
