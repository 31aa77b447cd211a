// Programs referenced by a side: program literals of expressions, program calls, subforms and
// SelectProgram properties, each ISN once, however short the side's program-header list.

#include "foundation/default_property_names.h"
#include "foundation/interned_names.h"
#include "foundation/vocabulary_state.h"
#include "side_fixture.h"
#include "text/referenced_programs.h"

using namespace text;

namespace text_test {
namespace {

TEST(ReferencedPrograms, ProgramLiteralsOfAnExpression)
{
    struct Case
    {
        const char *expression;
        QList<int> isns;
    };
    const Case cases[] = {
        { "CallProg('{12,0}'PROG)+CallProg('{7,3}'PROG)+CallProg('{12,0}'PROG)", { 12, 7 } },
        { "'{0,0}'PROG+'{x,0}'PROG", {} }, // 0 and non-numbers add nothing
        { "'{12,0}'prog", {} },
        { "'{12,0}' PROG", {} }, // PROG must follow the closing quote
        { "'a'+'{33554437,-1}'PROG", { 33554437 } },
        { "'{5}'PROG", {} }, // no comma: no number
        { "", {} },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExtractProgLiteralISNs(QString::fromUtf8(c.expression)), c.isns) << c.expression;
}

class ReferencedProgramsTest : public SideFixture
{
protected:
    void SetUp() override
    {
        SideFixture::SetUp();
        foundation::InitDefaultPropertyNames();
    }
};

// References in every place, repeats included, on a side whose program-header list is empty:
// each program comes once, in the order of first reference.
TEST_F(ReferencedProgramsTest, EveryDistinctProgramOnce)
{
    addPrograms(2);
    const auto call = [&](int isn, int component) {
        TOperation_Call_Task c;
        c.Program_ID = 2;
        c.Mode = QLatin1Char('P');
        c.CallObject_v10ID = isn;
        c.Magic_Component_ID = component;
        current().Operations_Call_Task.push_back(c);
    };
    call(5, 0);
    call(5, 0);
    call(8, 1); // a component's program
    addExpression(2, 0, 1, QStringLiteral("'{5,0}'PROG"), 1);
    addExpression(2, 0, 2, QStringLiteral("'{9,0}'PROG+'{6,0}'PROG"), 2);
    TDisplay_Item subform;
    subform.Program_ID = 2;
    subform.SubForm_Type = QLatin1Char('P');
    subform.PrgTask_Num = 11;
    current().Display_Items.push_back(subform);
    TDisplay_Item_Property property;
    property.Program_ID = 2;
    property.PropertyNameID = foundation::Vocabulary().DefaultProperties.SelectProgramID;
    property.Value = QStringLiteral("13");
    current().Display_Item_Properties.push_back(property);
    TVirtual_Field_Property virtualProperty;
    virtualProperty.Program_ID = 2;
    virtualProperty.PropertyNameID = property.PropertyNameID;
    virtualProperty.Value = QStringLiteral("not a number");
    current().Virtual_Props.push_back(virtualProperty);
    storeInto(300);
    ASSERT_TRUE(slot(300).ProgramHeaders.empty());

    QList<int> isns;
    for (const TProgramNameLookup &row : CollectReferencedProgramISNs(model::SideInSlot(300))) {
        isns << row.ProgramISN;
        EXPECT_EQ(row.ProgramID, 0);
        EXPECT_TRUE(row.ProgramName.isEmpty());
    }
    EXPECT_EQ(isns, (QList<int> { 5, 9, 6, 11, 13 }));
    EXPECT_TRUE(CollectReferencedProgramISNs(model::SideInSlot(900)).empty());
}

} // namespace
} // namespace text_test
