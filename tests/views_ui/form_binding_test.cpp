/*
 * Checks which column, virtual or expression a control is bound to, and which names, type and
 * picture it takes from there. Each test builds a form, declares the variables, sets the Data of
 * its controls and stores the form before reading anything. The first test paints the form and
 * inspects the items, while the others pass a stored display item straight to
 * ResolveVariableBinding.
 */
#include "form_binding_fixture.h"
#include "foundation/control_type_names.h"
#include "views/form_binding.h"

#include <gtest/gtest.h>

namespace views {
namespace {

using testing::FormBinding;
using testing::FormBuilder;

TEST_F(FormBinding, PaintedItemsNameTheirColumnVirtualOrExpression)
{
    FormBuilder b;
    b.form("FORM_GUI0", 4, 1, 1, 200, 120);
    declareVariables(b);
    b.control("CTRL_GUI0_EDIT", 5, 5, 40, 10).Data = QStringLiteral("A");
    b.control("CTRL_GUI0_EDIT", 5, 20, 40, 10).Data = QStringLiteral("B");
    // Letters in Data name a variable and a positive number names an expression, here the
    // fixture's number 4. The -1 below binds nothing.
    b.control("CTRL_GUI0_EDIT", 5, 35, 40, 10).Data = QStringLiteral("4");
    b.property(3, "Attribute", QStringLiteral("78"));
    b.control("CTRL_GUI0_EDIT", 5, 50, 40, 10).Data = QStringLiteral("-1");
    b.store();

    const records::TFormItems items = paint();
    // Four controls give five items, and the first control is items[1].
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

    const records::TDisplay_Item &edit = model::sideData(300)->Display_Items.at(0);
    // With both flags off the column line shows the changed name, but the table keeps its own.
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
    data().Models.resize(2);
    // The model sits at the index equal to its ID, the value that Model_ID refers to below.
    data().Models[1].ID = 1;
    data().Models[1].Attribute = QStringLiteral("FIELD_NUMERIC");
    // The column's own FIELD_ALPHA would give "Alpha", as in the first test. Clearing it leaves
    // the model as the source of "Numeric".
    data().Table_Fields[0].Attribute = QString();
    data().Table_Fields[0].Picture = QString();
    records::TDisplay_Item &edit = b.control("CTRL_GUI0_EDIT", 5, 5, 40, 10);
    edit.Data = QStringLiteral("A");
    edit.Model_ID = 1;
    // Data and Model_ID must be set before this call, as the binding is resolved from the stored
    // item.
    b.store();

    const VariableBinding binding
        = ResolveVariableBinding(300, model::sideData(300)->Display_Items.at(0), false, false);
    EXPECT_EQ(binding.typeText, "Numeric");
    EXPECT_EQ(binding.name, "Name");
}

} // namespace
} // namespace views
