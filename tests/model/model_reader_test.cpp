/*
 * Feeds small XML documents to the model reader and checks the rows and counters it leaves in the
 * shared loading workspace. The model arrays are reset before each load, then ReadModelsXML fills
 * them in document order and the checks read them back. Where models point at components, the
 * component list is read first, because a component's id is turned into its position while the
 * models are read. References from one model to another wait for a separate call after the whole
 * document. Further cases look up ids, pictures and property values in what was loaded.
 */
#include "model/capacities.h"
#include "model/component_reader.h"
#include "model/interned_texts.h"
#include "model/loaded_lookups.h"
#include "model/loading/workspace.h"
#include "model/model_reader.h"
#include "model/reading_rules.h"
#include "model/store.h"
#include "reader_fixture.h"

#include <gtest/gtest.h>

using namespace model;

namespace {

// The helpers give references into the one loading workspace, so a later read() changes what they
// point at. A test that compares two loads has to copy the first one's rows before it reads again.
class ModelReaderTest : public model_test::ReaderFixture
{
protected:
    void read(const char *aXml)
    {
        // Only the model arrays are reset, so components read earlier in the test stay and their
        // ids still resolve. A second read() in one test fills its rows from the start again.
        ResetModelArrays();
        ReadModelsXML(parse(aXml));
    }
    const TComp_Data &cur() const { return loadingWorkspace().current; }
    // aModel is the row number given while reading, not the id in the document: the model with id
    // 40 that comes first is found as 1. The first row with that model and name wins.
    const TModel_Property &property(int aModel, const char *aName) const
    {
        for (const TModel_Property &row : cur().Model_Properties) {
            if (row.Model_ID == aModel && row.Name == QLatin1String(aName))
                return row;
        }
        // This records the failure but does not leave the function, so a reference still has to be
        // returned. The blank row is static because a local one would be gone when the caller
        // reads it.
        ADD_FAILURE() << "no property " << aName;
        static const TModel_Property none;
        return none;
    }
};

// The Other element uses up row 2, so Flag lands in row 3 although it is the second model. The
// Model child of a PropertyList sets the class's attribute and gets no property number, which
// leaves Format 1 and Picture 2 for the first model, and Range 1 for the model in row 3.
TEST_F(ModelReaderTest, ModelsAreRowsFromOneAndNumberTheirPropertiesFromOne)
{
    read(R"(<Models>
      <Model id="40" name="Amount" Public="AMT" Folder="3">
        <Comment val="money"/>
        <PropertyList model="FIELD">
          <Model attr_obj="FIELD_NUMERIC"/>
          <Format val="N10.2"/>
          <Picture valUnicode="N10"/>
        </PropertyList>
      </Model>
      <Other/>
      <Model id="41" name="Flag">
        <PropertyList model="FIELD"><Model attr_obj="FIELD_LOGICAL"/><Range obj="12"/></PropertyList>
      </Model>
    </Models>)");
    // The two counters start differently. Model rows begin at 1, so after rows 1 to 3 the counter
    // stands at 4, the next free row; property rows begin at 0, so 3 is the number of rows.
    const FillCounters &n = loadingWorkspace().counters;
    EXPECT_EQ(n.Models, 4) << "an element of another name still takes a row";
    EXPECT_EQ(n.Model_Properties, 3);
    const TModel &m1 = cur().Models[1];
    EXPECT_EQ(m1.ID, 1);
    EXPECT_EQ(m1.Desc, "Amount");
    EXPECT_EQ(m1.Pub_name, "AMT");
    EXPECT_EQ(m1.Folder, "3");
    EXPECT_EQ(m1.v10_ID, 40);
    EXPECT_EQ(m1.MClass, "FIELD");
    EXPECT_EQ(m1.Attribute, "FIELD_NUMERIC");
    EXPECT_EQ(GetCommentText(-1, m1.Comment), "money");
    EXPECT_EQ(cur().Models[3].ID, 3);
    EXPECT_EQ(cur().Models[3].Attribute, "FIELD_LOGICAL");

    // The array may be longer than the counter says, hence at least 3. The assertion ends the test
    // before the lines below can index past the end.
    ASSERT_GE(cur().Model_Properties.size(), 3u);
    EXPECT_EQ(cur().Model_Properties[0].Property_ID, 1);
    EXPECT_EQ(cur().Model_Properties[0].Value, "N10.2");
    EXPECT_EQ(cur().Model_Properties[1].Property_ID, 2);
    EXPECT_EQ(cur().Model_Properties[1].Value, "N10") << "valUnicode when val is empty";
    // Properties of all models lie one after another in a single array, so index 2 is already the
    // first property of model 3 and its number starts again at 1.
    EXPECT_EQ(cur().Model_Properties[2].Model_ID, 3);
    EXPECT_EQ(cur().Model_Properties[2].Property_ID, 1);
    EXPECT_EQ(cur().Model_Properties[2].Value, "12") << "obj when val and valUnicode are empty";
}

// Which attribute gives the value depends on the property's name. TitleBar and Modifiable mean N
// when nothing is given, while Format stays empty, so the implied no must not be applied to every
// property.
TEST_F(ModelReaderTest, PropertyValueFallbacks)
{
    read(R"(<Models><Model id="1"><PropertyList>
        <TitleBar/>
        <Format/>
        <Modifiable val=""/>
        <Placement left="1" right="2" top="3" bottom="4" val="ignored"/>
        <TypeLibrary name="Lib" val="ignored"/>
        <ObjectName name="Obj"/>
        <Expression Exp="5"/>
      </PropertyList></Model></Models>)");
    EXPECT_EQ(property(1, "TitleBar").Value, "N") << "implied no";
    EXPECT_EQ(property(1, "Format").Value, "");
    // An empty val counts as a missing one and gets the implied no as well.
    EXPECT_EQ(property(1, "Modifiable").Value, "N");
    // The four sides are joined in the order left, right, top, bottom and win over val.
    EXPECT_EQ(property(1, "Placement").Value, "{1,2,3,4}");
    EXPECT_EQ(property(1, "TypeLibrary").Value, "Lib");
    EXPECT_EQ(property(1, "ObjectName").Value, "Obj");
    // Sub-properties differ here: a Font with Exp 9 inside a control does read as 9.
    EXPECT_EQ(property(1, "Expression").Value, "") << "a model property never takes Exp";
}

// The reader remembers the latest SourceTable while it goes through the document. Rows 0 to 2
// belong to model 1 and rows 3 to 6 to model 2, so row 3, which comes before model 2's own
// SourceTable, still gets table 5 from model 1.
TEST_F(ModelReaderTest, SourceTableIsCarriedIntoLaterLinkPropertiesAcrossModels)
{
    read(R"(<Models>
      <Model id="1"><PropertyList>
        <_LinkField val="1"/>
        <SourceTable obj="5" comp="2"/>
        <_LinkField val="2"/>
      </PropertyList></Model>
      <Model id="2"><PropertyList>
        <_Index val="3"/>
        <SourceTable obj="6" comp="-1"/>
        <_DisplayField val="4"/>
        <Format val="x"/>
      </PropertyList></Model>
    </Models>)");
    const auto &rows = cur().Model_Properties;
    ASSERT_EQ(loadingWorkspace().counters.Model_Properties, 7);
    // No SourceTable has been read yet at the first link property, and 0 stands for none.
    EXPECT_EQ(rows[0].SourceTable, 0);
    EXPECT_EQ(rows[1].Name, "SourceTable");
    EXPECT_EQ(rows[1].Value, "5");
    EXPECT_EQ(rows[2].SourceTable, 5);
    // The component number is carried over as written: comp 2 arrives as 2 although this test
    // reads no component list.
    EXPECT_EQ(rows[2].SourceTable_MagicComponent, 2);
    EXPECT_EQ(rows[3].SourceTable, 5) << "the last SourceTable read, even in another model";
    EXPECT_EQ(rows[3].SourceTable_MagicComponent, 2);
    EXPECT_EQ(rows[4].Name, "SourceTable");
    EXPECT_EQ(rows[5].SourceTable, 6);
    EXPECT_EQ(rows[5].SourceTable_MagicComponent, 0) << "a negative component becomes 0";
    EXPECT_EQ(rows[6].Name, "Format");
    EXPECT_EQ(rows[6].SourceTable, 0) << "only the three link properties take it";

    // The next load starts without a source table or style.
    read(R"(<Models><Model id="1"><PropertyList>
        <_LinkField val="1"/><Other><C model="FORM_BROWSER"><A val="1"/></C></Other>
      </PropertyList></Model></Models>)");
    EXPECT_EQ(cur().Model_Properties[0].SourceTable, 0);
    // Other sets no style, so 0 is what a sub-property gets when no style element came before it
    // in the same load.
    EXPECT_EQ(cur().SubModel_Properties[0].PropertyName, 0);
}

// GuiDisplay sets style 3, which stays in force until another style element. The control's model
// attribute becomes the property's value, and each child of the control except Model becomes a
// numbered sub-property.
TEST_F(ModelReaderTest, StyleElementsGiveSubPropertiesAndTheStyleCarriesOver)
{
    read(R"(<Models>
      <Model id="1"><PropertyList>
        <GuiDisplay>
          <Control model="CTRL_GUI0_EDIT">
            <Model obj="7"/>
            <Color val="3"/>
            <Placement left="1" top="2"/>
            <Font Exp="9"/>
          </Control>
        </GuiDisplay>
      </PropertyList></Model>
      <Model id="2"><PropertyList>
        <Other><Control model="CTRL_GUI0_TABLE"><Width val="5"/></Control></Other>
      </PropertyList></Model>
    </Models>)");
    const TModel_Property &style = cur().Model_Properties[0];
    EXPECT_EQ(style.Value, "CTRL_GUI0_EDIT");
    EXPECT_EQ(style.SubModel_ID, 7) << "a Model child sets the sub-model and adds no row";
    // Three rows come from the first control and one, Width, from the second.
    EXPECT_EQ(loadingWorkspace().counters.SubModel_Properties, 4);
    const auto &subs = cur().SubModel_Properties;
    const char *names[] = { "Color", "Placement", "Font" };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(subs[std::size_t(i)].Name, names[i]);
        EXPECT_EQ(subs[std::size_t(i)].SubProperty_ID, i + 1);
        EXPECT_EQ(subs[std::size_t(i)].Property_ID, 1);
        EXPECT_EQ(subs[std::size_t(i)].PropertyName, 3);
        EXPECT_EQ(subs[std::size_t(i)].PropertyType, 2) << "CTRL_GUI0_EDIT in the GUI group";
    }
    EXPECT_EQ(subs[0].Value, "3");
    // The sides that are not given, right and bottom, are filled with 0 so that the four places
    // keep their meaning.
    EXPECT_EQ(subs[1].Value, "{1,0,2,0}");
    EXPECT_EQ(subs[2].Value, "9") << "sub-properties take Exp";
    // The next model's non-style property still reads in style 3.
    EXPECT_EQ(subs[3].Model_ID, 2);
    EXPECT_EQ(subs[3].PropertyName, 3);
    // The type is looked up from the control's name within the carried style, so it belongs to
    // CTRL_GUI0_TABLE and not to the control before it.
    EXPECT_EQ(subs[3].PropertyType, 15);
}

// A RaiseEvent uses up a number in its list like any other element: Format is 1, RaiseEvent 2 and
// GuiDisplay 3, and inside the control Color is 1 and RaiseEvent 2. The triggers keep those
// numbers to point back at their place.
TEST_F(ModelReaderTest, RaiseEventGivesTriggersOfPropertiesAndSubProperties)
{
    // This has to come before the models, because the trigger's comp 4 is looked up while they are
    // read. Component 4 is the first in its list, so the trigger holds 1.
    ReadComponentsXML(parse(R"(<Components><Component id="4"/></Components>)"));
    read(R"(<Models><Model id="1"><PropertyList>
        <Format val="x"/>
        <RaiseEvent>
          <EventType val="I"/>
          <InternalEventID val="123"/>
        </RaiseEvent>
        <GuiDisplay><Control model="X">
          <Color val="1"/>
          <RaiseEvent>
            <EventType val="U"/>
            <PublicObject comp="4" obj="77"/>
          </RaiseEvent>
        </Control></GuiDisplay>
      </PropertyList></Model></Models>)");
    ASSERT_EQ(loadingWorkspace().counters.Model_Triggers, 2);
    const TModel_Trigger &t0 = cur().Model_Triggers[0];
    EXPECT_EQ(t0.Property_ID, 2);
    // A sub-property number of 0 marks a trigger that belongs to the property itself.
    EXPECT_EQ(t0.SubProperty_ID, 0);
    EXPECT_EQ(t0.Trigger_Type, "I");
    EXPECT_EQ(t0.Trigger, "123");
    EXPECT_EQ(t0.Magic_Component_ID, 0);
    const TModel_Trigger &t1 = cur().Model_Triggers[1];
    EXPECT_EQ(t1.Property_ID, 3);
    EXPECT_EQ(t1.SubProperty_ID, 2);
    EXPECT_EQ(t1.Trigger, "77");
    EXPECT_EQ(t1.Magic_Component_ID, 1);
}

// A run that shows no window reads no rows for the sub-properties, which only the detail panes
// read; the models and their own properties, which the merge compares and writes from, read as
// ever, a source table named inside a sub-property list included.
TEST_F(ModelReaderTest, WithoutSubPropertyRowsTheModelsAndTheirPropertiesReadAlike)
{
    ReadComponentsXML(parse(R"(<Components><Component id="4"/></Components>)"));
    const char *xml = R"(<Models>
      <Model id="1"><PropertyList>
        <Format val="x"/>
        <RaiseEvent><EventType val="I"/><InternalEventID val="123"/></RaiseEvent>
        <GuiDisplay><Control model="CTRL_GUI0_EDIT">
          <Model obj="2" comp="4"/>
          <Color val="1"/>
          <SourceTable obj="8" comp="4"/>
          <RaiseEvent><EventType val="U"/><PublicObject comp="4" obj="77"/></RaiseEvent>
        </Control></GuiDisplay>
        <_LinkField val="3"/>
      </PropertyList></Model>
      <Model id="2"><PropertyList>
        <Other><Control model="CTRL_GUI0_TABLE"><Width val="5"/></Control></Other>
        <Picture valUnicode="N10"/>
      </PropertyList></Model>
    </Models>)";
    read(xml);
    // Copies, since the second read() below refills the arrays that cur() refers to.
    const std::vector<TModel_Property> withRows = cur().Model_Properties;
    const std::vector<TModel> modelsWithRows = cur().Models;
    // Color, SourceTable and RaiseEvent in the first control and Width in the second; the Model
    // child takes no row.
    ASSERT_EQ(loadingWorkspace().counters.SubModel_Properties, 4);

    // Starting from the current rules and changing one flag keeps the two loads comparable, with
    // no other difference between them.
    ReadingRules rules = CurrentReadingRules();
    rules.modelSubPropertyRows = false;
    {
        // The rule holds only inside this block, so the read has to happen before the closing
        // brace.
        const ScopedReadingRules withoutPanes(rules);
        read(xml);
    }
    EXPECT_TRUE(CurrentReadingRules().modelSubPropertyRows) << "the scope restores the rule";
    const FillCounters &n = loadingWorkspace().counters;
    EXPECT_EQ(n.SubModel_Properties, 0);
    EXPECT_TRUE(cur().SubModel_Properties.empty());
    ASSERT_EQ(n.Model_Triggers, 1) << "the property's own trigger stays, the sub-property's goes";
    EXPECT_EQ(cur().Model_Triggers[0].Trigger, "123");
    ASSERT_EQ(cur().Models.size(), modelsWithRows.size());
    for (std::size_t i = 0; i < modelsWithRows.size(); ++i) {
        EXPECT_EQ(cur().Models[i].ID, modelsWithRows[i].ID) << i;
        EXPECT_EQ(cur().Models[i].Attribute, modelsWithRows[i].Attribute) << i;
    }
    ASSERT_EQ(cur().Model_Properties.size(), withRows.size());
    for (std::size_t i = 0; i < withRows.size(); ++i) {
        SCOPED_TRACE(withRows[i].Name.text().toStdString());
        const TModel_Property &row = cur().Model_Properties[i];
        EXPECT_EQ(row.Model_ID, withRows[i].Model_ID);
        EXPECT_EQ(row.Property_ID, withRows[i].Property_ID);
        EXPECT_EQ(row.Name, withRows[i].Name);
        EXPECT_EQ(row.Value, withRows[i].Value);
        EXPECT_EQ(row.SubModel_ID, withRows[i].SubModel_ID);
        EXPECT_EQ(row.SubModel_Magic_Component_ID, withRows[i].SubModel_Magic_Component_ID);
        EXPECT_EQ(row.SourceTable, withRows[i].SourceTable);
        EXPECT_EQ(row.SourceTable_MagicComponent, withRows[i].SourceTable_MagicComponent);
    }
    // The reader must still walk through the control's children when it keeps no rows for them: a
    // later link property takes table 8 from there, and GuiDisplay takes its sub-model from the
    // Model child.
    EXPECT_EQ(property(1, "_LinkField").SourceTable, 8)
        << "the source table named inside the control serves the link after it";
    EXPECT_EQ(property(1, "GuiDisplay").SubModel_ID, 2);
}

// No component is read here, so comp 8 is unknown everywhere. For cell models and sub-models it
// becomes -1, because 0 would make the reference look like one to a model of the same document and
// a wrong model could be taken for it.
TEST_F(ModelReaderTest, UnknownComponentsAreKeptAsMinusOneOnlyForCellAndSubModels)
{
    read(R"(<Models><Model id="1"><PropertyList>
        <CellModel obj="3" comp="8"/>
        <Format val="x" comp="8"/>
        <GuiDisplay><Control model="X"><Model obj="2" comp="8"/><Color val="1" /></Control></GuiDisplay>
      </PropertyList></Model></Models>)");
    EXPECT_EQ(cur().Models[1].Cell_Model, 3);
    EXPECT_EQ(cur().Models[1].Cell_Model_Magic_Component_ID, -1);
    EXPECT_EQ(property(1, "Format").Magic_Component_ID, 0);
    EXPECT_EQ(property(1, "GuiDisplay").SubModel_Magic_Component_ID, -1);
}

// Model 7 refers to model 9 before that one has been read, so its row number cannot be known
// during the reading. The second reference names a component: were that taken as 0, its 7 would
// turn into row 1.
TEST_F(ModelReaderTest, SubModelReferencesResolveAfterTheFile)
{
    read(R"(<Models>
      <Model id="7"><PropertyList>
        <GuiDisplay><Control model="X"><Model obj="9"/></Control></GuiDisplay>
        <GuiOutput><Control model="X"><Model obj="7" comp="1"/></Control></GuiOutput>
        <Browser><Control model="X"><Model obj="55"/></Control></Browser>
      </PropertyList></Model>
      <Model id="9"/>
    </Models>)");
    // Cuts the array to the rows that were really filled before the references are resolved.
    loadingWorkspace().current.Model_Properties.resize(
        std::size_t(loadingWorkspace().counters.Model_Properties));
    ResolveModelPropertyReferences();
    EXPECT_EQ(cur().Model_Properties[0].SubModel_ID, 2) << "the model whose v10_ID is 9";
    EXPECT_EQ(cur().Model_Properties[1].SubModel_ID, 7) << "a component's model is left";
    EXPECT_EQ(cur().Model_Properties[2].SubModel_ID, 0) << "an unknown model gives 0";
}

// The second argument picks where the id is looked up: 0 means the models themselves, and a higher
// number the model items of that component. The load flags then change the lookup for 0 from the
// current load to a stored slot, and at last to no lookup at all.
TEST_F(ModelReaderTest, ModelReferencesResolveByContext)
{
    read(R"(<Models><Model id="30"/><Model id="31"/></Models>)");
    // Component 6 takes position 1. Its model items are counted in list order, 31 first and 30
    // second, and the data object that also has 30 belongs to another list.
    ReadComponentsXML(parse(R"(<Components><Component id="6">
        <ComponentModels><Object><ItemIsn val="31"/></Object><Object><ItemIsn val="30"/></Object></ComponentModels>
        <ComponentDataObjects><Object><ItemIsn val="30"/></Object></ComponentDataObjects>
      </Component></Components>)"));
    // A stored slot with other ids, used in the repository context.
    projectStore().Comp_Data.resize(310);
    // Five blank rows go before this one so that its index matches its ID of 5.
    TModel stored;
    stored.ID = 5;
    stored.v10_ID = 31;
    projectStore().Comp_Data[300].Models
        = { TModel {}, TModel {}, TModel {}, TModel {}, TModel {}, stored };

    EXPECT_EQ(ResolveLoadedModelID(31, 0), 2);
    EXPECT_EQ(ResolveLoadedModelID(32, 0), 0);
    EXPECT_EQ(ResolveLoadedModelID(0, 0), 0);
    EXPECT_EQ(ResolveLoadedModelID(30, 1), 2) << "the second model item of component 1";
    EXPECT_EQ(ResolveLoadedModelID(30, 2), 0);
    loadingWorkspace().load.repositoryContext = true;
    loadingWorkspace().load.loadSlot = 300;
    EXPECT_EQ(ResolveLoadedModelID(31, 0), 5) << "the load slot's model";
    // Model 30 was read into the current load as row 1, but slot 300 has no such model, and there
    // is no falling back to the current load.
    EXPECT_EQ(ResolveLoadedModelID(30, 0), 0);
    EXPECT_EQ(ResolveLoadedModelID(30, 1), 2) << "components are still current items";
    loadingWorkspace().load.referencesAreIds = true;
    // Slot 300 is not consulted any more: 30 is absent there and still comes back unchanged.
    EXPECT_EQ(ResolveLoadedModelID(30, 0), 30);
    EXPECT_EQ(ResolveLoadedModelID(0, 0), 0);
}

// The default picture follows from the attribute's exact spelling, and an unknown attribute gives
// an empty string. A model's own Picture goes before the default.
TEST_F(ModelReaderTest, DefaultPicturesAndPropertyValues)
{
    EXPECT_EQ(GetDefaultPictureByAttribute("FIELD_LOGICAL"), "5");
    EXPECT_EQ(GetDefaultPictureByAttribute("FIELD_DATE"), "##/##/####");
    EXPECT_EQ(GetDefaultPictureByAttribute("FIELD_TIME"), "HH:MM:SS");
    EXPECT_EQ(GetDefaultPictureByAttribute("FIELD_ALPHA"), "");
    EXPECT_EQ(GetDefaultPictureByAttribute("field_date"), "");

    read(R"(<Models>
      <Model id="1"><PropertyList><Model attr_obj="FIELD_DATE"/><VerticalFactor val="3"/></PropertyList></Model>
      <Model id="2"><PropertyList><Model attr_obj="FIELD_TIME"/><Picture val="HH:MM"/></PropertyList></Model>
    </Models>)");
    // Leaves rows 0 to 2, so that 3 is out of range below. Row 0 is not a model, and both numbers
    // give an empty picture.
    loadingWorkspace().current.Models.resize(3);
    EXPECT_EQ(GetLegacyModelDefaultPicture(1), "##/##/####");
    EXPECT_EQ(GetLegacyModelDefaultPicture(0), "");
    EXPECT_EQ(GetLegacyModelDefaultPicture(3), "");
    EXPECT_EQ(GetLoadedModelPropertyValue(1, "VerticalFactor"), "3");
    // Model 1 has no Picture property, so the value comes from its FIELD_DATE attribute.
    EXPECT_EQ(GetLoadedModelPropertyValue(1, "Picture"), "##/##/####");
    EXPECT_EQ(GetLoadedModelPropertyValue(2, "Picture"), "HH:MM");
    EXPECT_EQ(GetLoadedModelPropertyValue(2, "verticalfactor"), "");
}

// The cancelled course is seen before the first model is taken. The counter stays at its starting
// value of 1, the next free row, and not even a blank row is added.
TEST_F(ModelReaderTest, AnAbortedLoadStopsBeforeTheNextModel)
{
    ResetModelArrays();
    ReadModelsXML(parse(R"(<Models><Model id="1"/></Models>)"), LoadCourse::Cancelled);
    EXPECT_EQ(loadingWorkspace().counters.Models, 1);
    EXPECT_TRUE(cur().Models.empty());
}

} // namespace
