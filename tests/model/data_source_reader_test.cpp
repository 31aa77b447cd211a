/*
 * Checks how DataObject elements become rows for tables, columns, properties, indexes, segments
 * and foreign keys, and how the references between them are resolved. Rows and counters sit in the
 * shared loading workspace, so the fixture prepares the table arrays before each test, and tests
 * that read one document per case reset and prepare again in their loop. Segment columns and table
 * references are first stored as numbers from the file; ResolveDataSourceReferences replaces them
 * once the tables have been read. Other tests call the lookups directly, on rows read from short
 * documents or planted by hand.
 */
#include "model/capacities.h"
#include "model/data_source_reader.h"
#include "model/interned_texts.h"
#include "model/loaded_lookups.h"
#include "model/loading/workspace.h"
#include "model/relationship_reader.h"
#include "model/store.h"
#include "reader_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace model;

namespace {

class DataSourceReaderTest : public model_test::ReaderFixture
{
protected:
    void SetUp() override
    {
        // The base set-up goes first because prepare works on the workspace it leaves behind.
        ReaderFixture::SetUp();
        prepare();
    }
    // What the loader does before the first data source of a file.
    void prepare()
    {
        ResetTableArrays();
        // Tables is the next free row, so starting at 1 keeps row 0 blank. Table_Fields is raised
        // from the -1 of the reset to 0 and from then on counts the columns read: after one column
        // it is 1 and the column lies at index 0.
        loadingWorkspace().counters.Tables = 1;
        loadingWorkspace().counters.Table_Fields = 0;
        loadingWorkspace().counters.Table_Fields_Props = 0;
    }
    // Hands every child of a DataObjects list to the reader, as the loader does.
    void readAll(const pugi::xml_node &aDataObjects)
    {
        // Children of any name are passed on, so it is the reader that has to skip those that are
        // no data source.
        for (pugi::xml_node child : aDataObjects.children())
            ReadDataObjectsXML(child);
    }
    // One data source whose Columns element holds the given columns.
    const TComp_Data &readColumns(const char *aColumns)
    {
        const QByteArray xml
            = QByteArray("<DataObject id=\"1\"><Columns>") + aColumns + "</Columns></DataObject>";
        ReadDataObjectsXML(parse(xml.constData()));
        // This is a reference to the live workspace, not a copy, so a later read or reset changes
        // what the caller sees.
        return loadingWorkspace().current;
    }
    const TComp_Data &cur() const { return loadingWorkspace().current; }
};

TEST_F(DataSourceReaderTest, DataObjectsAreRowsFromOneAndOtherElementsAreSkipped)
{
    readAll(parse(R"(<DataObjects>
        <DataObject id="11" name="A"/>
        <Other id="99"/>
        <DataObject id="12" name="B"/>
        <DataObject id="13" name="C"/>
      </DataObjects>)"));
    // The counter is one past the last row. The Other element uses up no row, so B directly
    // follows A as row 2.
    EXPECT_EQ(loadingWorkspace().counters.Tables, 4);
    ASSERT_EQ(cur().Tables.size(), 4u);
    EXPECT_EQ(cur().Tables[0].ID, 0) << "row 0 stays empty";
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(cur().Tables[std::size_t(row)].ID, row);
        // The ids 11 to 13 are kept in v10_ID, apart from the row number in ID. Later lookups by
        // ISN depend on this pair.
        EXPECT_EQ(cur().Tables[std::size_t(row)].v10_ID, 10 + row);
    }
}

TEST_F(DataSourceReaderTest, TableAttributesAndDetails)
{
    ReadDataObjectsXML(parse(R"(
      <DataObject id="8" name="Orders" PhysicalName="dbo.ord" data_source="SQL" Folder="2"
                  FolderIsn="5" Public="ORD" Resident="No" Comment="main table" IsInnerDataSource="Y">
        <Encrypt val="N"/>
        <Cache val=""/>
        <Info Exp="12"/>
        <Owner val="dbo"/>
        <ObjectType val="T"/>
        <ArraySize val="40"/>
        <RootName val="root"/>
        <Hint val="h"/>
        <HasHint val="Y"/>
      </DataObject>)"));
    const TTable &t = cur().Tables[1];
    // The names cross over: the name attribute goes to Desc, and Name takes PhysicalName.
    EXPECT_EQ(t.Desc, "Orders");
    EXPECT_EQ(t.Name, "dbo.ord");
    EXPECT_EQ(t.DBName, "SQL");
    // Both folder attributes are given with different values, to show that Folder is the one
    // stored here.
    EXPECT_EQ(t.Folder, "2");
    EXPECT_EQ(t.Public_Name, "ORD");
    // One-character fields take the first letter of a longer value, so No becomes N.
    EXPECT_EQ(t.Resident, QLatin1Char('N'));
    // The comment field is not compared directly, because GetCommentText has to turn it into its
    // text first.
    EXPECT_EQ(GetCommentText(-1, t.Comment), "main table");
    EXPECT_TRUE(t.IsInnerDataSource);
    EXPECT_EQ(t.Encrypt_table, QLatin1Char('N'));
    EXPECT_EQ(t.Cache_strategy, QLatin1Char(' ')) << "an empty value gives a blank";
    EXPECT_EQ(t.SQL_Details, "12") << "details take Exp";
    EXPECT_EQ(t.Owner, "dbo");
    EXPECT_EQ(t.Table_Type, QLatin1Char('T'));
    EXPECT_EQ(t.Array_size, 40);
    EXPECT_EQ(t.Hint, "h");
    EXPECT_EQ(t.Has_Hint, QLatin1Char('Y'));
    EXPECT_EQ(t.RootName, "root");
    EXPECT_TRUE(t.IsXML) << "a RootName child marks an XML data source";
    EXPECT_FALSE(t.IsJSON);
    EXPECT_FALSE(t.Table_Has_Fields);
}

TEST_F(DataSourceReaderTest, PositionIndexDependsOnThePositionReadBeforeIt)
{
    readAll(parse(R"(<DataObjects>
        <DataObject><Position val="U"/><PositionIndex val="3"/></DataObject>
        <DataObject><Position val="N"/><PositionIndex val="4"/></DataObject>
        <DataObject><PositionIndex val="5"/><Position val="U"/></DataObject>
      </DataObjects>)"));
    // PositionIndex is sorted into a field at the moment it is read. After a Position of U the 3
    // goes to Index; after N the 4 goes to Default_Position. In the third data source no Position
    // has been read yet, so the 5 goes to Default_Position and is not moved when U follows.
    EXPECT_EQ(cur().Tables[1].Index, 3);
    EXPECT_EQ(cur().Tables[1].Default_Position, 0);
    EXPECT_EQ(cur().Tables[2].Index, 0);
    EXPECT_EQ(cur().Tables[2].Default_Position, 4);
    EXPECT_EQ(cur().Tables[3].Index, 0);
    EXPECT_EQ(cur().Tables[3].Default_Position, 5);
}

TEST_F(DataSourceReaderTest, PictureAndDbColumnNameGoToTheColumnNotToPropertyRows)
{
    const TComp_Data &d = readColumns(R"(
        <Column id="31" name="Amount"><Comment val="net"/><PropertyList model="FIELD">
          <Model obj="4" attr_obj="FIELD_NUMERIC"/>
          <Format val="N8"/>
          <Picture val="N8.2"/>
          <DbColumnName val="AMT"/>
          <Size val="8"/>
        </PropertyList></Column>)");
    EXPECT_EQ(loadingWorkspace().counters.Table_Fields, 1);
    // Of the five children only Format and Size become property rows; Model, Picture and
    // DbColumnName fill fields of the column itself.
    EXPECT_EQ(loadingWorkspace().counters.Table_Fields_Props, 2);
    const TTable_Field &f = d.Table_Fields[0];
    EXPECT_EQ(f.Table_ID, 1);
    EXPECT_EQ(f.Field_ID, 1);
    EXPECT_EQ(f.ISN, 31);
    EXPECT_EQ(f.Field_Name, "Amount");
    EXPECT_EQ(f.Model, 4);
    EXPECT_EQ(f.Attribute, "FIELD_NUMERIC");
    EXPECT_EQ(f.Picture, "N8.2");
    EXPECT_EQ(f.DB_Name, "AMT");
    EXPECT_EQ(GetCommentText(-1, f.Comment), "net");
    // Reading a column also marks its table, whose flag stays false for a data source without
    // columns.
    EXPECT_TRUE(d.Tables[1].Table_Has_Fields);
    EXPECT_EQ(d.Table_Fields_Props[0].Name, "Format");
    EXPECT_EQ(d.Table_Fields_Props[0].Property_ID, 1);
    EXPECT_EQ(d.Table_Fields_Props[1].Name, "Size");
    // Property_ID counts stored rows, not child elements, so Size is 2 although it comes fifth in
    // the list.
    EXPECT_EQ(d.Table_Fields_Props[1].Property_ID, 2);
    EXPECT_EQ(d.Table_Fields_Props[1].Value, "8");
}

TEST_F(DataSourceReaderTest, PhysicalPictureStandsInForAMissingOrEmptyPicture)
{
    struct Case
    {
        const char *properties;
        const char *picture;
    };
    // A Picture with a value wins in either order: U5 replaces the 12 read before it, and X is not
    // overwritten by the 12 read after it. PIC_U counts only when Picture is missing or empty, and
    // with neither the picture stays empty.
    const Case cases[] = {
        { R"(<_FieldPhysical PIC_U="10"/>)", "10" },
        { R"(<Picture val=""/><_FieldPhysical PIC_U="12"/>)", "12" },
        { R"(<_FieldPhysical PIC_U="12"/><Picture valUnicode="U5"/>)", "U5" },
        { R"(<Picture val="X"/><_FieldPhysical PIC_U="12"/>)", "X" },
        { R"(<_FieldPhysical/>)", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.properties);
        // Each case starts from a fresh model, so that its column is row 0 and nothing of the case
        // before can pass for its result. The set-up is called by its base name and does not
        // include prepare, which therefore has to follow.
        ResetModel();
        model_test::ReaderFixture::SetUp();
        prepare();
        const QByteArray column
            = QByteArray("<Column><PropertyList>") + c.properties + "</PropertyList></Column>";
        const TComp_Data &d = readColumns(column.constData());
        EXPECT_EQ(d.Table_Fields[0].Picture, c.picture);
        EXPECT_EQ(loadingWorkspace().counters.Table_Fields_Props, 0) << "no property row for these";
    }
}

TEST_F(DataSourceReaderTest, StylePropertiesGiveSubPropertiesAndTriggers)
{
    const TComp_Data &d = readColumns(R"(
        <Column><PropertyList>
          <Format val="x"/>
          <GuiDisplay val="1">
            <Control model="CTRL_GUI0_COMBOBOX">
              <SelectProgram obj="3" comp="5"/>
              <SourceTable obj="9" comp="-2"/>
              <_LinkField Exp="4"/>
              <Model obj="6"/>
              <RaiseEvent><EventType val="I"/><KeyCombinationID val="77"/></RaiseEvent>
            </Control>
          </GuiDisplay>
        </PropertyList></Column>)");
    const TTable_Field &f = d.Table_Fields[0];
    EXPECT_TRUE(f.GUIDisplayStyle);
    EXPECT_FALSE(f.BrowserStyle);
    ASSERT_EQ(loadingWorkspace().counters.Table_Fields_Props, 2);
    // Format is the first property row and GuiDisplay the second. The value of a style property is
    // the model of the control inside it, not its own val of 1.
    EXPECT_EQ(d.Table_Fields_Props[1].Name, "GuiDisplay");
    EXPECT_EQ(d.Table_Fields_Props[1].Value, "CTRL_GUI0_COMBOBOX");
    ASSERT_EQ(loadingWorkspace().counters.Table_Fields_Sub_Props, 5);
    const auto &subs = d.Table_Fields_Sub_Props;
    // The children of the control become sub-properties that point back to property 2 and are
    // numbered from 1 in document order. PropertyName holds the style number, 3 for GuiDisplay,
    // and PropertyType the ID of the control's model within that style.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(subs[std::size_t(i)].Property_ID, 2);
        EXPECT_EQ(subs[std::size_t(i)].Sub_Property_ID, i + 1);
        EXPECT_EQ(subs[std::size_t(i)].PropertyName, 3);
        EXPECT_EQ(subs[std::size_t(i)].PropertyType, 8);
    }
    // For a program reference the value is the obj attribute.
    EXPECT_EQ(subs[0].Value, "3");
    EXPECT_EQ(subs[0].Magic_Component_ID, 0) << "an unknown component is stored as 0";
    EXPECT_EQ(subs[2].Name, "_LinkField");
    EXPECT_EQ(subs[2].Value, "4");
    // The table comes from the SourceTable element before it: its obj 9 is carried over to the
    // link field, and its component of -2 ends up as 0.
    EXPECT_EQ(subs[2].SourceTable, 9);
    EXPECT_EQ(subs[2].SourceTable_MagicComponent, 0);
    EXPECT_EQ(subs[3].Model_ID, 6);
    EXPECT_TRUE(subs[3].Name.isEmpty()) << "a Model sub-property keeps only its model";
    // RaiseEvent gives two rows: sub-property 5 and a trigger that refers to it. The trigger takes
    // its type from EventType and its text from KeyCombinationID.
    ASSERT_EQ(loadingWorkspace().counters.Table_Field_Sub_Property_Triggers, 1);
    const TTable_Field_Sub_Property_Trigger &t = d.Table_Field_Sub_Property_Triggers[0];
    EXPECT_EQ(t.Property_ID, 2);
    EXPECT_EQ(t.Sub_Property_ID, 5);
    EXPECT_EQ(t.Trigger_Type, "I");
    EXPECT_EQ(t.Trigger, "77");
}

// Each display-style property sets its own flag of the column and numbers the sub-properties
// read under it; a name that only starts like one is a plain property.
TEST_F(DataSourceReaderTest, EachDisplayStyleSetsItsFlagAndNumber)
{
    struct Case
    {
        const char *name;
        int number;
        // A pointer to the flag member lets one loop check the flags of all styles. It is null for
        // names that are no display style.
        bool TTable_Field::*flag;
    };
    // The numbers are not consecutive: TextBased is 7 and RichClient is 9. They are stored with
    // the sub-properties and choose the group in which a model name is looked up, so they must
    // agree with the property-type tables.
    const Case cases[] = {
        { "Browser", 1, &TTable_Field::BrowserStyle },
        { "BrowserTable", 2, &TTable_Field::BrowserTableStyle },
        { "GuiDisplay", 3, &TTable_Field::GUIDisplayStyle },
        { "GuiDisplayTable", 4, &TTable_Field::GUIDisplayTableStyle },
        { "GuiOutput", 5, &TTable_Field::GUIOutputStyle },
        { "GuiOutputTable", 6, &TTable_Field::GUIOutputTableStyle },
        { "TextBased", 7, &TTable_Field::TextBasedStyle },
        { "RichClient", 9, &TTable_Field::RichClientStyle },
        { "RichClientTable", 10, &TTable_Field::RichClientTableStyle },
        { "BrowserX", 0, nullptr },
        { "Gui", 0, nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ResetModel();
        model_test::ReaderFixture::SetUp();
        prepare();
        const QByteArray column = QByteArray("<Column><PropertyList><") + c.name
            + R"( val="1"><C model="FORM_BROWSER"><A val="1"/></C></)" + c.name
            + "></PropertyList></Column>";
        const TComp_Data &d = readColumns(column.constData());
        const TTable_Field &f = d.Table_Fields[0];
        // Each case compares all nine flags, not just its own, so a style that sets a second flag
        // fails. For BrowserX and Gui the null pointer equals none of them, so each flag must be
        // false.
        for (const Case &other : cases) {
            if (other.flag != nullptr)
                EXPECT_EQ(f.*other.flag, other.flag == c.flag) << other.name;
        }
        ASSERT_EQ(loadingWorkspace().counters.Table_Fields_Props, 1);
        EXPECT_EQ(d.Table_Fields_Props[0].Name, c.name);
        // A plain property with a control inside still gets its sub-property row, only with style
        // number 0.
        ASSERT_EQ(loadingWorkspace().counters.Table_Fields_Sub_Props, 1);
        EXPECT_EQ(d.Table_Fields_Sub_Props[0].PropertyName, c.number);
    }
}

// The properties that name a program or a help take its object and component; the others
// their value.
TEST_F(DataSourceReaderTest, ComponentPropertiesTakeTheirObject)
{
    const TComp_Data &d = readColumns(R"(
        <Column><PropertyList>
          <SelectProgram obj="3" comp="5" val="v"/>
          <HelpScreen obj="4" val="v"/>
          <Tooltip obj="5" val="v"/>
          <HelpPrompt obj="6" val="v"/>
          <JsonDefinition obj="7" val="v"/>
          <SelectProgramX obj="8" val="w"/>
          <Size valUnicode="9"/>
        </PropertyList></Column>)");
    ASSERT_EQ(loadingWorkspace().counters.Table_Fields_Props, 7);
    const char *const names[] = { "SelectProgram",  "HelpScreen",     "Tooltip", "HelpPrompt",
                                  "JsonDefinition", "SelectProgramX", "Size" };
    // Six elements carry both obj and val, with different contents, so the stored value shows
    // which was taken. The first five store obj. SelectProgramX stores its val, w, because the
    // whole name has to match, and Size shows that valUnicode serves when there is no val.
    const char *const values[] = { "3", "4", "5", "6", "7", "w", "9" };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(d.Table_Fields_Props[std::size_t(i)].Name, names[i]);
        EXPECT_EQ(d.Table_Fields_Props[std::size_t(i)].Value, values[i]);
        EXPECT_EQ(d.Table_Fields_Props[std::size_t(i)].Property_ID, i + 1);
    }
}

TEST_F(DataSourceReaderTest, ColumnsStartAgainFromStyleZero)
{
    // Both columns hold the same control, but Other is no display style. If the style of the first
    // column were carried over, the second sub-property would show 1 instead of 0.
    const TComp_Data &d = readColumns(R"(
        <Column><PropertyList><Browser><C model="FORM_BROWSER"><A val="1"/></C></Browser></PropertyList></Column>
        <Column><PropertyList><Other><C model="FORM_BROWSER"><A val="1"/></C></Other></PropertyList></Column>)");
    ASSERT_EQ(loadingWorkspace().counters.Table_Fields_Sub_Props, 2);
    EXPECT_EQ(d.Table_Fields_Sub_Props[0].PropertyName, 1);
    EXPECT_EQ(d.Table_Fields_Sub_Props[0].PropertyType, 1);
    EXPECT_EQ(d.Table_Fields_Sub_Props[1].Field_ID, 2);
    EXPECT_EQ(d.Table_Fields_Sub_Props[1].PropertyName, 0);
    // The type is looked up within the style, so FORM_BROWSER is 1 under Browser and 0 under style
    // 0.
    EXPECT_EQ(d.Table_Fields_Sub_Props[1].PropertyType, 0);
}

TEST_F(DataSourceReaderTest, UniqueModeMarksOnlyTheSegmentsReadAfterIt)
{
    // K1 has its Mode before the segments and K2 after them. The unique mark is put on a segment
    // while it is read and is not added later, so the order of the children matters for the
    // segments, though both keys end up with type S.
    ReadDataObjectsXML(parse(R"(<DataObject><Indexes>
        <Index id="7" name="K1"><Mode val="S"/><Order val="A"/><Comment val="c"/>
          <Segments><Segment><Size val="4"/><Column val="3"/><Order val="D"/></Segment><Segment/></Segments>
        </Index>
        <Index id="8" name="K2">
          <Segments><Segment/></Segments>
          <Mode val="S"/>
        </Index>
      </Indexes></DataObject>)"));
    const TComp_Data &d = cur();
    ASSERT_EQ(loadingWorkspace().counters.Table_Keys, 2);
    ASSERT_EQ(loadingWorkspace().counters.Table_Key_Segments, 3);
    EXPECT_EQ(d.Table_Keys[0].Key_ID, 1);
    EXPECT_EQ(d.Table_Keys[0].ISN, 7);
    EXPECT_EQ(d.Table_Keys[0].Key_Type, "S");
    EXPECT_EQ(d.Table_Keys[0].Direction, "A");
    EXPECT_EQ(GetCommentText(-1, d.Table_Keys[0].Comment), "c");
    EXPECT_EQ(d.Table_Keys[1].Key_ID, 2);
    EXPECT_EQ(d.Table_Keys[1].Key_Type, "S");
    // Segments of all keys share one flat array: entries 0 and 1 belong to K1 and entry 2 to K2.
    // Segment_ID starts at 1 again for each key, so a segment is identified only together with its
    // key.
    const auto &segs = d.Table_Key_Segments;
    EXPECT_TRUE(segs[0].In_Unique_Key);
    EXPECT_TRUE(segs[1].In_Unique_Key);
    EXPECT_EQ(segs[0].Size, 4);
    EXPECT_EQ(segs[0].Column, 3);
    EXPECT_EQ(segs[0].Order, "D");
    EXPECT_EQ(segs[0].Key_ISN, 7);
    EXPECT_EQ(segs[1].Segment_ID, 2);
    EXPECT_FALSE(segs[2].In_Unique_Key) << "Mode came after the segments";
    EXPECT_EQ(segs[2].Key_ID, 2);
    EXPECT_EQ(segs[2].Segment_ID, 1);
}

TEST_F(DataSourceReaderTest, EachIndexDetailLandsInItsOwnFieldAndOnlyThere)
{
    // Every detail with a value of its own, so that a detail stored in another's field, or in
    // none, shows; the second index has none of them and must not keep the first one's.
    ReadDataObjectsXML(parse(R"(<DataObject><Indexes>
        <Index id="7" name="K1">
          <Mode val="S"/><Order val="D"/><Range val="R"/><IndexType val="T"/>
          <PhysicalName val="IDX_ORDERS"/><Info val="info"/><HasHint val="Y"/>
          <Hint val="hint"/><Clustered val="C"/><Primary val="P"/>
        </Index>
        <Index id="8" name="K2"/>
      </Indexes></DataObject>)"));
    // Drop_During_Reindex has no value in the document and is expected to be empty, which shows
    // that no other detail strays into it.
    const struct
    {
        const char *field;
        // Lambdas without captures convert to this plain function pointer. Spelling out QString as
        // the result lets fields of another string type share the table.
        QString (*of)(const TTable_Key &);
        const char *value;
    } details[] = {
        { "Key_Type", [](const TTable_Key &k) -> QString { return k.Key_Type; }, "S" },
        { "Direction", [](const TTable_Key &k) -> QString { return k.Direction; }, "D" },
        { "Range_Mode", [](const TTable_Key &k) -> QString { return k.Range_Mode; }, "R" },
        { "Index_Type", [](const TTable_Key &k) -> QString { return k.Index_Type; }, "T" },
        { "DB_Index_Name", [](const TTable_Key &k) { return k.DB_Index_Name; }, "IDX_ORDERS" },
        { "SQL_Details", [](const TTable_Key &k) { return k.SQL_Details; }, "info" },
        { "Has_Hint", [](const TTable_Key &k) -> QString { return k.Has_Hint; }, "Y" },
        { "Hint", [](const TTable_Key &k) { return k.Hint; }, "hint" },
        { "Clustered", [](const TTable_Key &k) -> QString { return k.Clustered; }, "C" },
        { "Primary", [](const TTable_Key &k) -> QString { return k.Primary; }, "P" },
        { "Drop_During_Reindex",
          [](const TTable_Key &k) -> QString { return k.Drop_During_Reindex; }, "" },
    };
    ASSERT_EQ(loadingWorkspace().counters.Table_Keys, 2);
    const TTable_Key &full = cur().Table_Keys[0];
    const TTable_Key &bare = cur().Table_Keys[1];
    for (const auto &detail : details) {
        EXPECT_EQ(detail.of(full), QString::fromLatin1(detail.value)) << detail.field;
        // The second key must be empty in each of these fields, which a row built from what the
        // first one left behind would not be.
        EXPECT_TRUE(detail.of(bare).isEmpty()) << detail.field;
    }
    EXPECT_EQ(bare.Name, "K2");
}

TEST_F(DataSourceReaderTest, ForeignKeySegmentsAreNumberedWithinTheirKey)
{
    // Two data sources: key numbers start again at each one, segment numbers at each key, and
    // every segment carries its key's number and ISN.
    readAll(parse(R"(<DataObjects>
      <DataObject id="1"><ForeignKeys>
        <ForeignKey id="40"><Segments><Segment><Column val="1"/></Segment><Segment><Column val="2"/></Segment></Segments></ForeignKey>
        <ForeignKey id="41"><Segments><Segment><Column val="3"/></Segment></Segments></ForeignKey>
      </ForeignKeys></DataObject>
      <DataObject id="2"><ForeignKeys>
        <ForeignKey id="50"><Segments><Segment/><Segment/></Segments></ForeignKey>
      </ForeignKeys></DataObject></DataObjects>)"));
    struct Expected
    {
        int table, keyID, keyISN, segmentID, column;
    };
    // Key number 1 occurs in both data sources, with ISN 40 and ISN 50, so Key_ID means something
    // only together with its table. A segment without a Column child is expected to have column 0.
    const Expected expected[] = {
        { 1, 1, 40, 1, 1 }, { 1, 1, 40, 2, 2 }, { 1, 2, 41, 1, 3 },
        { 2, 1, 50, 1, 0 }, { 2, 1, 50, 2, 0 },
    };
    ASSERT_EQ(loadingWorkspace().counters.Table_Foreign_Key_Segments, int(std::size(expected)));
    const auto &segs = cur().Table_Foreign_Key_Segments;
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        // The table is compared relative to the first segment, so only the step from one data
        // source to the next counts: the first gives 1, the next 2.
        EXPECT_EQ(segs[i].Table_ID - segs[0].Table_ID + 1, expected[i].table);
        EXPECT_EQ(segs[i].Key_ID, expected[i].keyID);
        EXPECT_EQ(segs[i].Key_ISN, expected[i].keyISN);
        EXPECT_EQ(segs[i].Segment_ID, expected[i].segmentID);
        EXPECT_EQ(segs[i].Column, expected[i].column);
    }
    ASSERT_EQ(loadingWorkspace().counters.Table_Foreign_Keys, 3);
    // The array index runs on to 2 over both data sources, while the key number has started again
    // at 1.
    EXPECT_EQ(cur().Table_Foreign_Keys[2].Key_ID, 1);
    EXPECT_EQ(cur().Table_Foreign_Keys[2].ISN, 50);
}

TEST_F(DataSourceReaderTest, RowsOfAnEarlierLoadAreOverwrittenWhole)
{
    ReadDataObjectsXML(parse(R"(<DataObject><Indexes>
        <Index id="7" name="K1"><Hint val="old"/><Segments><Segment><Order val="A"/></Segment></Segments></Index>
      </Indexes></DataObject>)"));
    prepare(); // keys and segments are kept up to the capacity
    ReadDataObjectsXML(parse(R"(<DataObject><Indexes>
        <Index id="9" name="K2"><Segments><Segment/></Segments></Index>
      </Indexes></DataObject>)"));
    // The new key and its segment land in the same rows 0 as the old ones. They have no Hint and
    // no Order, so old texts found there would mean that the row was filled in field by field over
    // its former content.
    EXPECT_EQ(cur().Table_Keys[0].ISN, 9);
    EXPECT_TRUE(cur().Table_Keys[0].Hint.isEmpty());
    EXPECT_TRUE(cur().Table_Key_Segments[0].Order.isEmpty());
}

TEST_F(DataSourceReaderTest, SegmentColumnsBecomeColumnISNsOnlyBeforeVersion13)
{
    // The same file is read in each round and only the version differs, so different results come
    // from the version alone.
    for (const char *version : { "11009", "13021", "14121.00" }) {
        SCOPED_TRACE(version);
        ResetModel();
        model_test::ReaderFixture::SetUp();
        prepare();
        // The document goes into the fixture's list and so lives on after this statement, while
        // its nodes are being read.
        documents.emplace_back();
        ASSERT_TRUE(documents.back().load_file(VELTRANE_FIXTURES_DIR "/data_sources_v11.xml"));
        const pugi::xml_node app = documents.back().document_element();
        // The version is set by hand after the set-up and before the first read, so the whole
        // round runs under it.
        foundation::SetSourceVersionFlags(version);
        ReadDataRepositoryRelationships(app.child("DataRepositoryProperties"));
        readAll(app.child("DataSourceRepository").child("DataObjects"));
        // This has to follow both reads: the relationships were read before the tables they name,
        // and segment columns can be looked up only among columns already loaded.
        ResolveDataSourceReferences();
        const TComp_Data &d = cur();
        const bool before13 = QByteArray(version).startsWith("11");
        ASSERT_EQ(loadingWorkspace().counters.Table_Key_Segments, 3);
        // Before version 13 a segment's column number is replaced by the ISN of that column, so 2
        // becomes 105 and 1 becomes 101, and a number without a column becomes 0. From version 13
        // on the number stays as read, even the 9 that matches no column.
        EXPECT_EQ(d.Table_Key_Segments[0].Column, before13 ? 105 : 2);
        EXPECT_EQ(d.Table_Key_Segments[1].Column, before13 ? 101 : 1);
        EXPECT_EQ(d.Table_Key_Segments[2].Column, before13 ? 0 : 9) << "no column 9 in table 1";
        ASSERT_EQ(loadingWorkspace().counters.Table_Foreign_Key_Segments, 1);
        // A foreign-key segment is looked up in its own table: column 2 of table 2 gives 207,
        // where column 2 of the first index segment gave 105.
        EXPECT_EQ(d.Table_Foreign_Key_Segments[0].Column, before13 ? 207 : 2);
        EXPECT_EQ(d.Table_Foreign_Key_Segments[0].Table_ID, 2);
        const TTable_Foreign_Key &fk = d.Table_Foreign_Keys[0];
        EXPECT_EQ(fk.Referenced_Table_ISN, 10);
        EXPECT_EQ(fk.Referenced_Key_ISN, 1);
        EXPECT_EQ(fk.CreateInDB, QLatin1Char('Y'));
        EXPECT_EQ(fk.Magic_Component_ID, 0);
        // Relationships name their tables by ISN and get the tables' rows.
        ASSERT_EQ(d.DataRelationships.size(), 1u);
        EXPECT_EQ(d.DataRelationships[0].SourceTable_ID, 2);
        EXPECT_EQ(d.DataRelationships[0].ReferencesTable_ID, 1);
        ASSERT_EQ(d.DataRelationshipFields.size(), 1u);
        EXPECT_EQ(d.DataRelationshipFields[0].SourceTable_ID, 2);
        EXPECT_EQ(d.DataRelationshipFields[0].ReferencesTable_ID, 1);
    }
}

TEST_F(DataSourceReaderTest, SourceTablesOfTheProjectResolveToTableRows)
{
    readAll(parse(R"(<DataObjects><DataObject id="40"/><DataObject id="41"/></DataObjects>)"));
    // Both rows name table 41, but the second one belongs to component 2. Only the first may be
    // changed to row 2 of the project; the other number belongs to the component and has to stay
    // 41.
    TSource_Table own;
    own.ST_Table_ID = 41;
    TSource_Table ofComponent;
    ofComponent.ST_Table_ID = 41;
    ofComponent.ST_Magic_Component_ID = 2;
    loadingWorkspace().current.Source_Tables = { own, ofComponent };
    ResolveDataSourceReferences();
    EXPECT_EQ(cur().Source_Tables[0].ST_Table_ID, 2);
    EXPECT_EQ(cur().Source_Tables[1].ST_Table_ID, 41);
}

TEST_F(DataSourceReaderTest, TableReferencesResolveByContext)
{
    readAll(parse(R"(<DataObjects><DataObject id="40"/><DataObject id="41"/></DataObjects>)"));
    TMagic_Component_Item item;
    item.Component_ID = 3;
    item.Item_Type = ciDataSource;
    item.Item_ID = 6;
    item.v10_ID = 40;
    TMagic_Component_Item model = item;
    model.Item_Type = ciModel;
    model.Item_ID = 9;
    // Both items have component 3 and v10_ID 40, and the model comes first. A lookup that ignored
    // Item_Type would return 9 instead of 6.
    loadingWorkspace().current.Magic_Component_Items = { model, item };

    // Without a component the ISN leads to the row of the current load, 41 to row 2. An unknown
    // ISN gives 0, unlike the component lookup, which gives -1.
    EXPECT_EQ(ResolveLoadedTableID(41, 0), 2);
    EXPECT_EQ(ResolveLoadedTableID(42, 0), 0);
    EXPECT_EQ(ResolveLoadedTableID(0, 0), 0);
    EXPECT_EQ(ResolveLoadedTableID(40, 3), 6) << "the component's data-source item";
    loadingWorkspace().load.referencesAreIds = true;
    // When references are already IDs, the number comes back as it is, without a row of that ID
    // having to exist.
    EXPECT_EQ(ResolveLoadedTableID(41, 0), 41);
    EXPECT_EQ(ResolveLoadedTableID(0, 0), 0);
    // This has to be switched off again, or 41 would still come back unchanged and the store would
    // not be consulted.
    loadingWorkspace().load.referencesAreIds = false;
    loadingWorkspace().load.repositoryContext = true;
    loadingWorkspace().load.loadSlot = 5;
    // In the repository context the tables of the store's slot are searched, not those just read.
    // That is why 41 is not found here, although row 2 of the current load has it.
    EXPECT_EQ(ResolveLoadedTableID(41, 0), 0) << "slot 5 is outside an empty store";
    // Six entries are the fewest that make slot 5 valid.
    projectStore().Comp_Data.resize(6);
    TTable stored;
    stored.ID = 12;
    stored.v10_ID = 41;
    // The match is at index 1, but the lookup returns the row's own ID, 12, so index and ID must
    // not be confused.
    projectStore().Comp_Data[5].Tables = { TTable {}, stored };
    EXPECT_EQ(ResolveLoadedTableID(41, 0), 12);
}

TEST_F(DataSourceReaderTest, ColumnISNsAreFoundWithOrWithoutIndexRanges)
{
    readAll(parse(R"(<DataObjects>
        <DataObject><Columns><Column id="11"/><Column id="12"/></Columns></DataObject>
        <DataObject><Columns><Column id="21"/><Column id="22"/><Column id="23"/></Columns></DataObject>
      </DataObjects>)"));
    // Two and three columns make five rows, and the array is brought to exactly that size before
    // it is searched.
    loadingWorkspace().current.Table_Fields.resize(5);
    // The second argument is the column's position within its table, so column 3 of table 2 is the
    // last row, with ISN 23.
    EXPECT_EQ(GetLoadedTableFieldISN(2, 3), 23);
    EXPECT_EQ(GetLoadedTableFieldISN(1, 2), 12);
    // Table 1 has only two columns. The lookup gives 0 instead of running on into the rows of
    // table 2, and it also gives 0 for a table that does not exist.
    EXPECT_EQ(GetLoadedTableFieldISN(1, 3), 0);
    EXPECT_EQ(GetLoadedTableFieldISN(3, 1), 0);

    std::vector<TNewIndex_Tables> &ranges = loadingWorkspace().current.NewIndexes_Tables.rows();
    ranges.resize(3);
    // The ranges are indexed by table row, which is why three entries are needed for table 2. Both
    // ends are included: indexes 2 to 4 hold ISNs 21, 22 and 23, and with 4 left out column 3
    // would not be found.
    ranges[2].Table_Fields_Index_Start = 2;
    ranges[2].Table_Fields_Index_Stop = 4;
    EXPECT_EQ(GetLoadedTableFieldISN(2, 1), 21);
    EXPECT_EQ(GetLoadedTableFieldISN(2, 3), 23);
}

TEST_F(DataSourceReaderTest, JSONDataSourcesFollowMagicIni)
{
    // QTemporaryDir deletes the folder when the test ends, also when an assertion leaves it early.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Magic.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[MAGIC_DATABASES]\r\nStore=JSON,x\r\nMain=SQL,y\r\n");
    // Closing writes the buffered text to disk, which has to happen before the file is opened
    // again by its path.
    file.close();
    // The ini has to be in place before the read, because the JSON flag is checked right after
    // reading, with no resolving step in between.
    loadingWorkspace().load.MagicINI = std::make_shared<foundation::TMagicINI>(path);
    readAll(parse(R"(<DataObjects>
        <DataObject data_source="Store"/><DataObject data_source="Main"/><DataObject/>
      </DataObjects>)"));
    // Store leads to the entry that starts with JSON and sets the flag. Main leads to an SQL
    // entry, and the last data source names no database, so both stay false.
    EXPECT_TRUE(cur().Tables[1].IsJSON);
    EXPECT_FALSE(cur().Tables[2].IsJSON);
    EXPECT_FALSE(cur().Tables[3].IsJSON);
}

} // namespace
