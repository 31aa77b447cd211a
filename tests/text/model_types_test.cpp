// Types, pictures and properties of models, columns and virtual fields with their fall-backs.

#include "foundation/control_type_names.h"
#include "foundation/interned_names.h"
#include "foundation/vocabulary_state.h"
#include "model/interned_texts.h"
#include "record_fill.h"
#include "side_fixture.h"
#include "text/model_types.h"

using namespace text;

namespace text_test {
namespace {

// Models: 1 a date without a picture, 2 a blob with the JAVA style, 3 a blob without style,
// 4 an alpha with its own picture. Table 1's columns: 1 with its own picture and model 4,
// 2 without a picture on model 4, 3 without model (a date), 4 on a component's model.
class ModelTypesTest : public SideFixture
{
protected:
    // The names have to be set up before a test runs, since attribute names are turned into long
    // type names.
    void SetUp() override
    {
        SideFixture::SetUp();
        foundation::InitNamesTranslation();
    }
    // Called by the tests that want this side; the column lookup test builds its own rows instead.
    void fill()
    {
        // Models are found by index, so five places serve ids 1 to 4 and place 0 stays unused.
        current().Models.resize(5);
        current().Models[1] = filled<records::TModel>([&](records::TModel &r) {
            r.ID = 1;
            r.Attribute = "FIELD_DATE";
            r.v10_ID = 1;
        });
        // The id 2 and the platform id 302 differ on purpose, so a lookup by platform id cannot
        // pass by treating it as an index.
        current().Models[2] = filled<records::TModel>([&](records::TModel &r) {
            r.ID = 2;
            r.Attribute = "FIELD_BLOB";
            r.v10_ID = 302;
        });
        current().Models[3] = filled<records::TModel>([&](records::TModel &r) {
            r.ID = 3;
            r.Attribute = "FIELD_BLOB";
            r.v10_ID = 3;
        });
        current().Models[4] = filled<records::TModel>([&](records::TModel &r) {
            r.ID = 4;
            r.MClass = "Field";
            r.Attribute = "FIELD_ALPHA";
            r.v10_ID = 4;
        });
        // Style 6 turns the blob into JAVA. Further down, style 7 on a column gives JSON and style
        // 5 on a virtual field gives .NET.
        current().Model_Properties.push_back(
            { .Model_ID = 2, .Name = QStringLiteral("_FieldStyle"), .Value = QStringLiteral("6") });
        current().Model_Properties.push_back(
            { .Model_ID = 4, .Name = QStringLiteral("Picture"), .Value = QStringLiteral("30") });
        current().Model_Properties.push_back(
            { .Model_ID = 4, .Name = QStringLiteral("Format"), .Value = QStringLiteral("U") });
        addTables({ QStringLiteral("Customers") });
        addColumn(1, 1, 11, "Code").Picture = QStringLiteral("5");
        // The row just added is the last one, so its model has to be set before the next column is
        // added.
        current().Table_Fields.back().Model = 4;
        addColumn(1, 2, 12, "Name").Model = 4;
        addColumn(1, 3, 13, "Since").Attribute = QStringLiteral("FIELD_DATE");
        // Model 4 here belongs to component 1, not to this side. The side's own model 4 has
        // picture 30, so a lookup that ignored the component would return 30 for this column.
        TTable_Field &shared = addColumn(1, 4, 14, "Shared");
        shared.Model = 4;
        shared.Magic_Component_ID = 1;
        shared.Attribute = QStringLiteral("FIELD_DATE");
        current().Table_Fields_Props.push_back({ .Name = QStringLiteral("_FieldStyle"),
                                                 .Value = QStringLiteral("7"),
                                                 .Table_ID = 1,
                                                 .Field_ID = 2 });

        addPrograms(2);
        TVirtual_Field &v = addVirtual(2, 0, 1, 1, 21, "Photo");
        // Virtual fields keep their attribute as an id rather than as text, so the name is
        // converted here and turned back by GetVirtualFieldAttributeName.
        v.AttributeID = GetVirtualAttributeID(QStringLiteral("FIELD_TIME"));
        TVirtual_Field &w = addVirtual(2, 0, 2, 2, 22, "Amount");
        w.Model = 4;
        TVirtual_Field_Property style;
        style.Program_ID = 2;
        style.Field_ID = 1;
        style.Value = QStringLiteral("5");
        // The property name is stored as an id too; a row without the right id would not be found
        // under _FieldStyle.
        style.PropertyNameID = foundation::GetDisplayItemPropertyID(QStringLiteral("_FieldStyle"));
        current().Virtual_Props.push_back(style);
        // Comes last because the tests read slot 300, not the current data the rows were built in.
        storeInto(300);
    }
};

TEST_F(ModelTypesTest, TypeTexts)
{
    fill();
    // The attribute comes from the caller and the style from the stored properties. Column 2
    // therefore reads as JSON when asked about as a blob, although its model is an alpha, and
    // column 1, which has no style, is a plain Blob.
    EXPECT_EQ(GetModelTypeText(model::SideInSlot(300), 2, "FIELD_BLOB"), QStringLiteral("JAVA"));
    EXPECT_EQ(GetModelTypeText(model::SideInSlot(300), 3, "FIELD_BLOB"), QStringLiteral("Blob"));
    EXPECT_EQ(GetTableFieldTypeText(model::SideInSlot(300), 1, 2, "FIELD_BLOB"),
              QStringLiteral("JSON"));
    EXPECT_EQ(GetTableFieldTypeText(model::SideInSlot(300), 1, 1, "FIELD_BLOB"),
              QStringLiteral("Blob"));
    EXPECT_EQ(GetVirtualFieldTypeText(model::SideInSlot(300), 2, 0, "FIELD_BLOB", 1),
              QStringLiteral(".NET"));
    // Other attributes take the long name of the control-type table, or stay as they are.
    EXPECT_EQ(GetModelTypeText(model::SideInSlot(300), 4, "FIELD_ALPHA"),
              foundation::TranslateMagicName(QStringLiteral("FIELD_ALPHA"), 0));
    EXPECT_EQ(GetModelTypeText(model::SideInSlot(300), 4, "NOT_A_TYPE"),
              QStringLiteral("NOT_A_TYPE"));
    // 302 is the platform id; the result carries the model's own id, 2.
    const ModelTypeAndPicture blob = GetModelTypeAndPicture(model::SideInSlot(300), 302);
    EXPECT_EQ(blob.modelID, 2);
    EXPECT_EQ(blob.typeText, QStringLiteral("JAVA"));

    struct Code
    {
        const char *code;
        const char *word;
    };
    // A code or letter that is not known gives an empty text, not the input.
    for (const Code c : { Code { "85", "Unicode" }, Code { "79", "Blob" }, Code { "99", "" } })
        EXPECT_EQ(DecodeAttributeCode(c.code), QString::fromLatin1(c.word)) << c.code;
    for (const Code c : { Code { "B", "Logical" }, Code { "M", "JSON" }, Code { "X", "" } })
        EXPECT_EQ(DecodeAttributeLetter(c.code), QString::fromLatin1(c.word)) << c.code;
    EXPECT_EQ(GetBlobTypeName(0), QStringLiteral("Blob"));
}

// The order is the object's own picture, then its model's, then the default of the attribute.
// Column 1 keeps its 5 over the model's 30, column 2 takes the 30, and column 3, a date without a
// model, gets the date default.
TEST_F(ModelTypesTest, PicturesFallBackToTheModelThenTheAttribute)
{
    fill();
    EXPECT_EQ(GetModelPropertyValue(model::SideInSlot(300), 1, "Picture"),
              QStringLiteral("##/##/####"));
    // The attribute supplies a default for Picture but not for Format, so a model without a Format
    // row gives an empty text.
    EXPECT_EQ(GetModelPropertyValue(model::SideInSlot(300), 1, "Format"), QString());
    EXPECT_EQ(GetTableFieldPropertyValue(model::SideInSlot(300), 1, 1, "Picture"),
              QStringLiteral("5"));
    EXPECT_EQ(GetTableFieldPropertyValue(model::SideInSlot(300), 1, 2, "Picture"),
              QStringLiteral("30"));
    EXPECT_EQ(GetTableFieldPropertyValue(model::SideInSlot(300), 1, 3, "Picture"),
              QStringLiteral("##/##/####"));
    // With the model in a component, neither the own model's 30 nor the date default is used.
    EXPECT_EQ(GetTableFieldPropertyValue(model::SideInSlot(300), 1, 4, "Picture"), QString());
    EXPECT_EQ(GetTableFieldPropertyValue(model::SideInSlot(300), 1, 2, "Format"),
              QStringLiteral("U"));
    // Virtual field 1 has no model and falls to the default of FIELD_TIME; virtual field 2 takes
    // the picture of model 4.
    EXPECT_EQ(GetVirtualFieldPicture(model::SideInSlot(300), 2, 0, 1), QStringLiteral("HH:MM:SS"));
    EXPECT_EQ(GetVirtualFieldPicture(model::SideInSlot(300), 2, 0, 2), QStringLiteral("30"));
    EXPECT_EQ(GetVirtualFieldPropertyValue(model::SideInSlot(300), 2, 0, "_FieldStyle", 1),
              QStringLiteral("5"));
    EXPECT_EQ(GetVirtualFieldAttributeName(model::SideInSlot(300), 2, 0, 1),
              QStringLiteral("FIELD_TIME"));
    // Place 0 exists in the list but holds no model, and 9 lies beyond it; both answer Unknown.
    EXPECT_EQ(GetModelClass(model::SideInSlot(300), 0), QStringLiteral("Unknown"));
    EXPECT_EQ(GetModelAttribute(model::SideInSlot(300), 9), QStringLiteral("Unknown"));
    EXPECT_EQ(GetModelClass(model::SideInSlot(300), 4), QStringLiteral("Field"));
    // The preset of -1 shows that a failed lookup writes 0 into the output.
    int model = -1;
    EXPECT_FALSE(GetTableFieldModelID(model::SideInSlot(300), 1, 3, model));
    EXPECT_EQ(model, 0);
}

// A column is looked up through the rows of its own id; what it finds must be what a search of
// all the data source's rows finds: the first row of the id, even when the id is given twice
// with other columns between, and nothing outside the data source's rows.
TEST_F(ModelTypesTest, ColumnLookupsFindTheFirstRowOfTheIdWithinTheDataSource)
{
    addTables({ QStringLiteral("Orders"), QStringLiteral("Lines") });
    // Table 2 gets rows in two runs, this one and the one added last, with table 1's rows between
    // them. The lookup covers the last run alone, so column 1 of table 2 is expected to be not
    // found.
    addColumn(2, 1, 21, "Split off").Attribute = QStringLiteral("FIELD_TIME");
    addColumn(1, 7, 71, "First").Attribute = QStringLiteral("FIELD_DATE");
    addColumn(1, 8, 72, "Between").Attribute = QStringLiteral("FIELD_ALPHA");
    // Repeats id 7 with another attribute and with a model. The attribute must come from the
    // earlier row, FIELD_DATE, while the model can come from this one alone.
    TTable_Field &again = addColumn(1, 7, 73, "Again");
    again.Attribute = QStringLiteral("FIELD_NUMERIC");
    again.Model = 4;
    addColumn(2, 2, 22, "Own").Attribute = QStringLiteral("FIELD_LOGICAL");
    storeInto(300);

    struct Case
    {
        int table;
        int field;
        const char *attribute;
    };
    for (const Case c : { Case { 1, 7, "FIELD_DATE" }, Case { 1, 8, "FIELD_ALPHA" },
                          Case { 2, 2, "FIELD_LOGICAL" }, Case { 1, 9, "" },
                          // Outside the data source's rows (its last run of rows), as before.
                          Case { 2, 1, "" } })
        EXPECT_EQ(GetTableFieldAttribute(model::SideInSlot(300), c.table, c.field),
                  QString::fromLatin1(c.attribute))
            << c.table << "/" << c.field;
    // The model is taken from the first row of the id that has one: the later one here.
    int model = -1;
    EXPECT_TRUE(GetTableFieldModelID(model::SideInSlot(300), 1, 7, model));
    EXPECT_EQ(model, 4);
    // Column 8 is found but its row has no model, which also counts as failure.
    EXPECT_FALSE(GetTableFieldModelID(model::SideInSlot(300), 1, 8, model));
}

TEST_F(ModelTypesTest, ComponentModelsNeedTheComponentData)
{
    fill();
    // The outputs start with recognisable values because this failure must leave picture and
    // number as they were, unlike GetTableFieldModelID, which writes 0.
    QString picture = QStringLiteral("untouched"), type;
    int number = -1;
    EXPECT_FALSE(
        GetComponentModelTypeAndPicture(model::SideInSlot(300), 1, 5, picture, type, number, true));
    EXPECT_EQ(picture, QStringLiteral("untouched"));
    EXPECT_EQ(number, -1);
}

} // namespace
} // namespace text_test
