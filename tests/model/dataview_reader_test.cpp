/*
 * Feeds small XML resources through the fixture's readSubtask and checks the rows this leaves in
 * current(): variables, their properties, sub-properties and triggers, and the task's data
 * sources. Source-version flags and lookup tables are set before the read, because the expected
 * rows depend on them. The rows refer to one another by number, so much of the checking concerns
 * how those numbers run: over the whole task, within one element or within one property.
 */
#include "program_reader_fixture.h"

#include "foundation/interned_names.h"
#include "model/capacities.h"
#include "model/interned_texts.h"

using namespace model;

namespace model_test {
namespace {

// The fixture's start-up tables hold the property-type groups of the display styles.
class DataviewReaderTest : public ProgramReaderFixture
{
};

TEST_F(DataviewReaderTest, VariablesAreNumberedOverAllColumnsElements)
{
    const std::string resource = R"(<Resource>
        <Columns><Column id="11" name="a"/><Column id="12" name="b"/></Columns>
        <Columns><Column id="13" name="c"/><Column id="14" name="d"/></Columns></Resource>)";
    readSubtask(resource);
    const std::vector<TVirtual_Field> &old = current().Virtuals;
    ASSERT_EQ(old.size(), 4u);
    // Positions restart in each Columns element while Field_ID runs on: "c" is the third variable
    // (Field_ID 3) but the first of its element, so its ISN is 1.
    const int positions[] = { 1, 2, 1, 2 };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(old[i].Field_ID, int(i) + 1);
        EXPECT_EQ(old[i].ISN, positions[i]);
        EXPECT_EQ(old[i].v10_eDevID, int(i) + 11);
        EXPECT_EQ(old[i].Task_ID, 1);
    }
    EXPECT_EQ(old[2].Field_Name, QLatin1String("c"));

    // The test framework runs SetUp once per test, so the second read needs it called by hand
    // after the reset. The size of 4 below, not 8, shows that no rows of the first read remain.
    ResetModel();
    SetUp();
    setSourceV1310OrLater(true);
    readSubtask(resource);
    ASSERT_EQ(current().Virtuals.size(), 4u);
    // With the 13.10 flag set, ISN is the column's own id, 13 for "c", instead of its position, 1.
    EXPECT_EQ(current().Virtuals[2].ISN, 13);
}

TEST_F(DataviewReaderTest, DataSourcesNameTheirOwnersAndPositions)
{
    setSourceV13Or14(true);
    setSourceV1310OrLater(true);
    // The table must be in place before the read: obj="9" is matched against v10_ID, and the data
    // source then stores that entry's ID, 2.
    current().Tables.resize(3);
    current().Tables[2].ID = 2;
    current().Tables[2].v10_ID = 9;
    readSubtask(R"(<Resource>
        <DB id="5" FieldID="3" Parent="32768"><DataObject obj="9" comp="-1"/>
            <Access val="W"/><Share val="N"/><Open val="R"/><Cache val="P"/>
            <IdentifyRowModifications val="2"/><Exp val="4"/></DB>
        <DB id="6"/></Resource>)");
    const std::vector<TDBTable> &rows = current().DBTables;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Declaration_Index, 1);
    EXPECT_EQ(rows[1].Declaration_Index, 2);
    // A Parent given in the XML is kept as read.
    EXPECT_EQ(rows[0].XMLVar_Parent, 32768);
    EXPECT_EQ(rows[1].XMLVar_Parent, 2); // the task's own ISN
    EXPECT_EQ(rows[0].XMLVar_eDevID, 3);
    EXPECT_EQ(rows[0].v10_ID, 5);
    EXPECT_EQ(rows[0].DBTable_v10ID, 9);
    EXPECT_EQ(rows[0].DBTable_ID, 2);
    // comp="-1" ends as 0 in both component fields.
    EXPECT_EQ(rows[0].Magic_Component_ID, 0);
    EXPECT_EQ(rows[1].DBTable_ID, 0); // no DataObject
    EXPECT_EQ(rows[0].Magic_Component_v10_ID, 0);
    EXPECT_EQ(rows[0].Access, QLatin1String("W"));
    EXPECT_EQ(rows[0].Cache, QLatin1String("P"));
    EXPECT_EQ(rows[0].IdentifyRowModifications, 2);
    EXPECT_EQ(rows[0].Expression, 4);
}

TEST_F(DataviewReaderTest, PropertiesSubPropertiesAndTriggers)
{
    setSourceV13Or14(true);
    readSubtask(R"(<Resource><Columns>
      <Column id="1" name="v">
        <Comment val="a note"/>
        <PropertyList model="FIELD_ALPHA">
          <Model attr_obj="FIELD_ALPHA" obj="4"/>
          <Picture val="30"/>
          <SourceTable obj="17" comp="-3"/>
          <GuiDisplay>
            <PropertyList model="CTRL_GUI0_EDIT">
              <_LinkField val="2"/>
              <Model obj="8"/>
              <RaiseEvent><EventType val="I"/><InternalEventID val="14"/><Parent val="32768"/></RaiseEvent>
            </PropertyList>
          </GuiDisplay>
          <Format val="10"/>
        </PropertyList>
      </Column></Columns></Resource>)");

    ASSERT_EQ(current().Virtuals.size(), 1u);
    const TVirtual_Field &variable = current().Virtuals[0];
    EXPECT_EQ(variable.Model, 4);
    // Picture is stored on the variable itself, which is why it has no property row below.
    EXPECT_EQ(variable.Picture, QLatin1String("30"));
    EXPECT_TRUE(variable.GUIDisplayStyle);
    EXPECT_FALSE(variable.BrowserStyle);
    EXPECT_EQ(GetCommentText(-1, variable.Comment), QLatin1String("a note"));
    EXPECT_GT(variable.FClassID, 0);
    EXPECT_GT(variable.AttributeID, 0);

    // Picture takes no row and no number: SourceTable 1, GuiDisplay 2, Format 3.
    const std::vector<TVirtual_Field_Property> &properties = current().Virtual_Props;
    ASSERT_EQ(properties.size(), 3u);
    EXPECT_EQ(properties[0].Property_ID, 1);
    // For an element with obj instead of val, the obj number becomes the value's text.
    EXPECT_EQ(properties[0].Value, QLatin1String("17"));
    EXPECT_EQ(properties[0].PropertyNameID,
              foundation::GetDisplayItemPropertyID(QStringLiteral("SourceTable")));
    EXPECT_EQ(properties[1].Property_ID, 2);
    EXPECT_EQ(properties[1].Value, QLatin1String("CTRL_GUI0_EDIT")); // the style's model
    EXPECT_EQ(properties[2].Property_ID, 3);
    EXPECT_EQ(properties[2].Value, QLatin1String("10"));

    const std::vector<TVirtual_Field_Sub_Property> &subs = current().Virtual_SubProps;
    ASSERT_EQ(subs.size(), 3u);
    // Property_ID 2 ties the sub-property to the GuiDisplay row above, while Sub_Property_ID
    // counts from 1 inside it.
    EXPECT_EQ(subs[0].Property_ID, 2);
    EXPECT_EQ(subs[0].Sub_Property_ID, 1);
    EXPECT_EQ(subs[0].Value, QLatin1String("2"));
    EXPECT_EQ(subs[0].SourceTable, 17); // the SourceTable read before it
    EXPECT_EQ(subs[0].SourceTable_MagicComponent, 0);
    EXPECT_EQ(subs[0].PropertyName, 3); // GuiDisplay
    EXPECT_EQ(subs[0].PropertyType, 2); // CTRL_GUI0_EDIT in its group
    // Model puts its obj in Model_ID and leaves value and name empty, yet it still uses up
    // sub-property number 2, so RaiseEvent gets 3.
    EXPECT_EQ(subs[1].Model_ID, 8);
    EXPECT_TRUE(subs[1].Value.isEmpty());
    EXPECT_EQ(subs[1].PropertyNameID, 0);
    EXPECT_EQ(subs[2].Sub_Property_ID, 3);
    // The table number 17 belongs to the _LinkField row and is not repeated on this later one.
    EXPECT_EQ(subs[2].SourceTable, 0);

    // RaiseEvent yields a trigger row in addition to its sub-property row; the event number is
    // held as text and the Parent value unchanged.
    ASSERT_EQ(current().Virtual_Triggers.size(), 1u);
    const TVirtual_Trigger &trigger = current().Virtual_Triggers[0];
    EXPECT_EQ(trigger.Virtual_ID, 1);
    EXPECT_EQ(trigger.Trigger_Type, QLatin1String("I"));
    EXPECT_EQ(trigger.Trigger, QLatin1String("14"));
    EXPECT_EQ(trigger.Trigger_User_Event_Definition_Task, 32768);
}

TEST_F(DataviewReaderTest, VariableWithoutPropertyListHasNoProperties)
{
    readSubtask(R"(<Resource><Columns><Column id="1" name="bare"/></Columns></Resource>)");
    ASSERT_EQ(current().Virtuals.size(), 1u);
    // Without a Comment element the comment number stays 0, and the column still makes its
    // variable row.
    EXPECT_EQ(current().Virtuals[0].Comment, 0);
    EXPECT_TRUE(current().Virtual_Props.empty());
}

} // namespace
} // namespace model_test
