/*
 * Checks what a form's painted items tell about the variable, column or expression behind each
 * control, and what ResolveVariableBinding returns for a single control. Every test builds a form
 * with FormBuilder, adds tables, selects and virtuals to the side at index -1, and calls store()
 * last. The painters and the resolver then read slot 300 or 302, so anything the test needs has to
 * be in place before store(). Another test draws the same slot with the merged and the plain
 * painter to show where their item names differ.
 */
#include "form_fixture.h"
#include "foundation/control_type_names.h"
#include "foundation/event_names.h"
#include "foundation/translation.h"
#include "fresh_state.h"
#include "merge_views/form_binding.h"
#include "merge_views/form_painter.h"
#include "merge_views/merged_form_painter.h"

#include <gtest/gtest.h>

namespace merge_views {
namespace {

using testing::FormBuilder;

// One form of program 1, task 1 whose task declares column A (Customers.Name, changed name
// "Client" when asked) and virtual B (a parameter), and holds expression 4 of FlowISN 40.
class FormBinding : public FreshStateTest
{
protected:
    // The tests expect display words such as "Alpha" for FIELD_ALPHA, so the name translation is
    // initialised here, after the base fixture's own set-up.
    void SetUp() override
    {
        FreshStateTest::SetUp();
        foundation::InitNamesTranslation();
    }

    static model::TComp_Data &data() { return *model::sideData(-1); }

    // Ties the letters a control uses to fields: the select with Variable_AA_ID 1 is A, the one
    // with 2 is B. Each select finds its field by ISN, so Field_ISN 5 must equal the column's ISN
    // and Field_ISN 7 the virtual's.
    static void declareVariables(FormBuilder &, const char *aChangedName = "")
    {
        // Two entries, so that the table with ID 1 sits at index 1; index 0 is left as a default
        // entry.
        data().Tables.resize(2);
        data().Tables[1].ID = 1;
        data().Tables[1].Desc = QStringLiteral("Customers");
        data().Tables[1].v10_ID = 101;
        records::TTable_Field column;
        column.Table_ID = 1;
        column.Field_ID = 1;
        column.Field_Name = QStringLiteral("Name");
        column.ISN = 5;
        column.Attribute = QStringLiteral("FIELD_ALPHA");
        column.Picture = QStringLiteral("30");
        data().Table_Fields.push_back(column);

        records::TOperation_Select a;
        a.Program_ID = FormBuilder::kProgram;
        a.Task_ID = FormBuilder::kTask;
        a.Variable_AA_ID = 1;
        a.Select_MOD = QLatin1Char('R');
        a.Table_ID = 1;
        a.Field_ISN = 5;
        a.Changed_Name = QString::fromUtf8(aChangedName);
        // Copying a keeps the program, task and changed name; only the fields that make b a
        // virtual without a table are replaced.
        records::TOperation_Select b = a;
        b.Variable_AA_ID = 2;
        b.Select_MOD = QLatin1Char('V');
        b.Table_ID = 0;
        b.Field_ISN = 7;
        data().Operations_Select = { a, b };

        records::TVirtual_Field v;
        v.Program_ID = FormBuilder::kProgram;
        v.Task_ID = FormBuilder::kTask;
        v.Field_ID = 1;
        v.Field_AA_ID = 2;
        v.Field_Name = QStringLiteral("Amount");
        v.ISN = 7;
        v.v10_eDevID = 7;
        // This flag is what the first test sees again as Virtual_Type "P".
        v.IS_Prm = true;
        data().Virtuals.push_back(v);

        data().Expressions.push_back(
            { FormBuilder::kProgram, FormBuilder::kTask, 4, QStringLiteral("1+1"), 40, {} });
    }

    // Draws slot 300 and returns its items. The form itself takes index 0, so the n-th control
    // added is found at items[n].
    static records::TFormItems paint()
    {
        records::TFormItems items;
        DrawFormBitmap(300, FormBuilder::kProgram, FormBuilder::kTask, FormBuilder::kDisplay, {},
                       items);
        return items;
    }
};

TEST_F(FormBinding, PaintedItemsNameTheirColumnVirtualOrExpression)
{
    FormBuilder b;
    b.form("FORM_GUI0", 4, 1, 1, 200, 120);
    declareVariables(b);
    b.control("CTRL_GUI0_EDIT", 5, 5, 40, 10).Data = QStringLiteral("A");
    b.control("CTRL_GUI0_EDIT", 5, 20, 40, 10).Data = QStringLiteral("B");
    b.control("CTRL_GUI0_EDIT", 5, 35, 40, 10).Data = QStringLiteral("4");
    // The 3 is the number of the control added third, the one whose Data is "4", and so the
    // property shows up in items[3].
    b.property(3, "Attribute", QStringLiteral("78"));
    // Data of "-1" binds nothing, yet the control still gets an item: four controls and the form
    // make the five expected below, the last without name or type.
    b.control("CTRL_GUI0_EDIT", 5, 50, 40, 10).Data = QStringLiteral("-1");
    b.store();

    const records::TFormItems items = paint();
    ASSERT_EQ(items.size(), 5u);
    const records::TFormItem &column = items[1];
    EXPECT_EQ(column.Name, "Name");
    EXPECT_EQ(column.Typ, "Alpha");
    EXPECT_EQ(column.Picture, "30");
    EXPECT_EQ(column.Table_ID, 1);
    EXPECT_EQ(column.Table_Name, "Customers");
    EXPECT_EQ(column.Column_ID, 1);
    EXPECT_EQ(column.Column_Name, "Name");
    EXPECT_EQ(column.Variable_AA, "A");
    EXPECT_TRUE(column.Virtual_Type.isEmpty());

    const records::TFormItem &parameter = items[2];
    EXPECT_EQ(parameter.Name, "Amount");
    EXPECT_EQ(parameter.Virtual_Type, "P");
    EXPECT_EQ(parameter.Variable_AA, "B");
    // A virtual belongs to no table, so the 0 of its select comes through unchanged.
    EXPECT_EQ(parameter.Table_ID, 0);

    // An expression binds no variable; its type is the decoded "Attribute" property.
    const records::TFormItem &expression = items[3];
    EXPECT_TRUE(expression.Name.isEmpty());
    EXPECT_TRUE(expression.Variable_AA.isEmpty());
    EXPECT_EQ(expression.Typ, "Numeric");

    EXPECT_TRUE(items[4].Typ.isEmpty());
    EXPECT_TRUE(items[4].Name.isEmpty());
}

TEST_F(FormBinding, ChangedNamesNameTheColumnAndOnRequestTheTable)
{
    FormBuilder b;
    b.form("FORM_GUI0", 4, 1, 1, 200, 120);
    declareVariables(b, "Client");
    b.control("CTRL_GUI0_EDIT", 5, 5, 40, 10).Data = QStringLiteral("A");
    b.store();

    // Display_Items holds controls only, so the first one is at 0 here, while in a painted list it
    // is at 1.
    const records::TDisplay_Item &edit = model::sideData(300)->Display_Items.at(0);
    // With both flags off the table keeps its description "Customers", although the changed name
    // already reaches the column.
    const VariableBinding plain = ResolveVariableBinding(300, edit, false, false);
    EXPECT_EQ(plain.columnName, "Client");
    EXPECT_EQ(plain.changedName, "Client");
    EXPECT_EQ(plain.tableName, "Customers");
    // The name of a variable stays its column's; only the column line shows the changed one.
    EXPECT_EQ(plain.name, "Name");
}

TEST_F(FormBinding, AModelFillsAMissingTypeAndPicture)
{
    FormBuilder b;
    b.form("FORM_GUI0", 4, 1, 1, 200, 120);
    declareVariables(b);
    // As with the tables, the model with ID 1 has to be at index 1.
    data().Models.resize(2);
    data().Models[1].ID = 1;
    data().Models[1].Attribute = QStringLiteral("FIELD_NUMERIC");
    // The column's own values are cleared after declareVariables has set them, which leaves model
    // 1 as the source of the type: FIELD_NUMERIC becomes "Numeric". The name still comes from the
    // column.
    data().Table_Fields[0].Attribute.clear();
    data().Table_Fields[0].Picture.clear();
    records::TDisplay_Item &edit = b.control("CTRL_GUI0_EDIT", 5, 5, 40, 10);
    edit.Data = QStringLiteral("A");
    edit.Model_ID = 1;
    b.store();

    const VariableBinding binding
        = ResolveVariableBinding(300, model::sideData(300)->Display_Items.at(0), false, false);
    EXPECT_EQ(binding.typeText, "Numeric");
    EXPECT_EQ(binding.name, "Name");
}

TEST_F(FormBinding, MergedItemsNameTheEventTheControlRaises)
{
    FormBuilder b;
    b.form("FORM_GUI0", 4, 1, 1, 200, 120);
    declareVariables(b);
    b.control("CTRL_GUI0_PUSH_BUTTON", 5, 5, 40, 10).Data = QStringLiteral("A");
    records::TDisplay_Item_Trigger trigger;
    trigger.Program_ID = FormBuilder::kProgram;
    trigger.Task_ID = FormBuilder::kTask;
    trigger.Display_ID = FormBuilder::kDisplay;
    // Program, task, display and item number together attach the trigger to the first control.
    trigger.Item_ID = 1;
    trigger.Trigger_Type = QLatin1Char('I');
    trigger.Trigger = QStringLiteral("3");
    data().Display_Item_Triggers.push_back(trigger);
    b.store(302);

    // The expected name goes through the same lookup and translation for event 3 as a user would
    // see it. It must not be empty, or a nameless item would pass the comparison below.
    const QString eventName = foundation::TranslateUIText(foundation::GetInternalEventName(3));
    ASSERT_FALSE(eventName.isEmpty());
    MergedFormLines lines;
    lines.pointers.push_back({ records::tlBase, 0 });
    MergedFormLine line;
    line.Program_ID = FormBuilder::kProgram;
    line.Task_ID = FormBuilder::kTask;
    line.FlowISN = 10; // the button's v10_ID
    for (auto *side : { &lines.result, &lines.left, &lines.right, &lines.base })
        side->push_back(line);
    records::TFormItems merged;
    DrawMergedFormBitmap(302, FormBuilder::kProgram, FormBuilder::kTask, FormBuilder::kDisplay, {},
                         lines, { 200, 120 }, merged);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[1].Name, eventName);
    EXPECT_EQ(merged[1].Table_Name, "Customers") << "the variable is still bound";

    // The same slot and control as above, drawn without merge lines: the trigger is still there,
    // but the item keeps the variable's name.
    records::TFormItems plain;
    DrawFormBitmap(302, FormBuilder::kProgram, FormBuilder::kTask, FormBuilder::kDisplay, {},
                   plain);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[1].Name, "Name") << "the plain painter names the variable";
}

} // namespace
} // namespace merge_views
