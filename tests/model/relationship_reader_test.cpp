/*
 * Checks how the relationships of a data repository become rows, using small XML documents written
 * in the tests. The parsed text goes to ReadDataRepositoryRelationships, and the rows are then
 * looked at in the loading workspace's current data. Components have to be read beforehand,
 * because the relationship rows take their component ids from them. The second test pins which
 * inputs replace the rows and which leave them alone.
 */
#include "model/component_reader.h"
#include "model/loading/workspace.h"
#include "model/relationship_reader.h"
#include "model/store.h"
#include "reader_fixture.h"

#include <gtest/gtest.h>

using namespace model;

namespace {

class RelationshipReaderTest : public model_test::ReaderFixture
{
protected:
    const TComp_Data &cur() const { return loadingWorkspace().current; }
};

TEST_F(RelationshipReaderTest, FieldPairsAreNumberedWithinTheirRelationships)
{
    // Component ISN 3 gets id 1 here, which is what comp="3" below resolves to; comp="4" is left
    // unknown on purpose.
    ReadComponentsXML(parse(R"(<Components><Component id="3"/></Components>)"));
    ReadDataRepositoryRelationships(parse(R"(
      <DataRepositoryProperties><Relationships>
        <Relationship id="70" name="R1" type="2">
          <Comment val="first"/>
          <SourceTable obj="5" comp="3"/>
          <ReferencesTable obj="6" comp="4"/>
          <RelationshipFields>
            <Field id="1"><Source criteria="1" field="2"/><References criteria="2" variableVee="9"/></Field>
            <Field id="2"><Source criteria="2" variableVee="1"/></Field>
          </RelationshipFields>
        </Relationship>
        <Relationship id="71" name="R2">
          <RelationshipFields>
            <Field id="5"><References criteria="1" field="1"/></Field>
            <Field id="6"/>
            <Field id="7"><Source field="3"/></Field>
          </RelationshipFields>
          <SourceTable obj="8"/>
        </Relationship>
      </Relationships></DataRepositoryProperties>)"));
    const auto &rels = cur().DataRelationships;
    ASSERT_EQ(rels.size(), 2u);
    // ID is the 1-based position in the list, while ISN is the id attribute of the element: 1 and
    // 70 here.
    EXPECT_EQ(rels[0].ID, 1);
    EXPECT_EQ(rels[0].ISN, 70);
    EXPECT_EQ(rels[0].Name, "R1");
    EXPECT_EQ(rels[0].RelType, 2);
    EXPECT_EQ(rels[0].Comment, "first");
    EXPECT_EQ(rels[0].SourceTable_CompISN, 3);
    EXPECT_EQ(rels[0].SourceTable_CompID, 1);
    EXPECT_EQ(rels[0].SourceTable_ISN, 5);
    EXPECT_EQ(rels[0].ReferencesTable_CompISN, 4);
    EXPECT_EQ(rels[0].ReferencesTable_CompID, 0) << "an unknown component (-1) is stored as 0";
    EXPECT_EQ(rels[0].SourceTable_ID, 0) << "table ids are filled after the file";
    EXPECT_EQ(rels[1].ID, 2);
    EXPECT_EQ(rels[1].SourceTable_ISN, 8);

    const auto &fields = cur().DataRelationshipFields;
    ASSERT_EQ(fields.size(), 5u);
    // IDs restart at 1 within a relationship, so the XML ids 1, 2, 5, 6, 7 become 1, 2 under the
    // first and 1, 2, 3 under the second.
    const int ids[] = { 1, 2, 1, 2, 3 };
    const int relIDs[] = { 1, 1, 2, 2, 2 };
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(fields[i].ID, ids[i]);
        EXPECT_EQ(fields[i].DataRelationships_ID, relIDs[i]);
    }
    EXPECT_EQ(fields[0].DataRelationships_ISN, 70);
    EXPECT_EQ(fields[0].ISN, 1);
    EXPECT_EQ(fields[0].SourceCriteria, fcColumn);
    EXPECT_EQ(fields[0].SourceField, 2);
    EXPECT_EQ(fields[0].ReferencesCriteria, fcVariable);
    EXPECT_EQ(fields[0].ReferencesVariableVee, 9);
    EXPECT_EQ(fields[0].SourceTable_ISN, 5);
    EXPECT_EQ(fields[0].SourceTable_CompID, 1);
    EXPECT_EQ(fields[0].ReferencesTable_ISN, 6);
    // Fields written before the relationship's SourceTable take what was read so far.
    EXPECT_EQ(fields[2].SourceTable_ISN, 0);
    EXPECT_EQ(fields[2].ReferencesField, 1);
    EXPECT_EQ(fields[3].ISN, 6);
    EXPECT_EQ(fields[4].SourceField, 3);
    // A Source with a field but no criteria keeps the field number and gets fcNA.
    EXPECT_EQ(fields[4].SourceCriteria, fcNA);
}

TEST_F(RelationshipReaderTest, OtherElementsLeaveTheArraysAsTheyWere)
{
    // Relationships is accepted as the root itself, not just inside DataRepositoryProperties. The
    // one row read here is the state the next inputs must not disturb.
    ReadDataRepositoryRelationships(
        parse(R"(<Relationships><Relationship id="1"/></Relationships>)"));
    ASSERT_EQ(cur().DataRelationships.size(), 1u);
    // The first input does hold an empty Relationships, but behind another element, and there it
    // does not clear the rows.
    for (const char *xml :
         { "<DataRepositoryProperties><Other/><Relationships/></DataRepositoryProperties>",
           "<DataRepositoryProperties/>", "<Other><Relationship id=\"2\"/></Other>" }) {
        SCOPED_TRACE(xml);
        ReadDataRepositoryRelationships(parse(xml));
        ASSERT_EQ(cur().DataRelationships.size(), 1u);
        EXPECT_EQ(cur().DataRelationships[0].ISN, 1);
    }
    // A null node, as pugixml returns for an absent child, also leaves the rows in place.
    ReadDataRepositoryRelationships(pugi::xml_node());
    EXPECT_EQ(cur().DataRelationships.size(), 1u);
    ReadDataRepositoryRelationships(parse("<Relationships/>"));
    EXPECT_TRUE(cur().DataRelationships.empty()) << "an empty list replaces the relationships";
}

} // namespace
