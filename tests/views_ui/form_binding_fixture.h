// A form whose task declares a column, a virtual and an expression, for the tests of what
// the painted items are bound to.
#pragma once

#include "foundation/control_type_names.h"
#include "foundation/translation.h"
#include "fresh_state.h"
#include "views/ui/form_painter.h"
#include "views_ui/form_fixture.h"

namespace views::testing {

// One form of program 1, task 1 whose task declares column A (Customers.Name, changed name
// "Client" when asked) and virtual B (a parameter), and holds expression 4 of FlowISN 40.
class FormBinding : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        foundation::InitNamesTranslation();
    }

    static model::TComp_Data &data() { return *model::sideData(-1); }

    static void declareVariables(FormBuilder &, const char *aChangedName = "")
    {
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
        v.IS_Prm = true;
        data().Virtuals.push_back(v);

        data().Expressions.push_back(
            { FormBuilder::kProgram, FormBuilder::kTask, 4, QStringLiteral("1+1"), 40, {} });
    }

    static records::TFormItems paint()
    {
        records::TFormItems items;
        DrawFormBitmap(300, FormBuilder::kProgram, FormBuilder::kTask, FormBuilder::kDisplay, {},
                       items);
        return items;
    }
};

} // namespace views::testing
