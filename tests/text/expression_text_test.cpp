// Expression text: the literal references of each kind, the variable references, texts by id
// and by FlowISN, and form numbers.

#include "model/project_store.h"
#include "record_fill.h"
#include "side_fixture.h"
#include "text/expression_text.h"
#include "text/side_addressing.h"

using namespace text;

namespace text_test {
namespace {

// Program 1 (main, one form, variable A "Company" with field 9), program 7 with variables
// B "Qty" (field 3) and C without a name (field 4), a form in subtask 1 (forms from 4 on),
// two tables, rights, a component with three program items and two data-source items, and
// expressions of program 7 with FlowISNs 51 and 52.
class ExpressionTextTest : public SideFixture
{
protected:
    void fill()
    {
        addPrograms(7);
        addTask(7, 1, 0, 1, 7001).FormCountStart = 4;
        current().MAIN_PRG_VARS = 1;
        current().MAIN_PRG_DSPS = 2;
        addSelect(1, 0, 1, QLatin1Char('V'), 9, 19);
        addVirtual(1, 0, 1, 1, 19, QStringLiteral("Company"));
        addSelect(7, 0, 2, QLatin1Char('V'), 3, 73);
        addVirtual(7, 0, 1, 2, 73, QStringLiteral("Qty"));
        addSelect(7, 0, 3, QLatin1Char('V'), 4, 74);
        addVirtual(7, 0, 2, 3, 74, QString());
        current().Displays.push_back(filled<records::TDisplay>([&](records::TDisplay &r) {
            r.Program_ID = 1;
            r.Task_ID = 0;
            r.Display_ID = 1;
            r.v10_ID = 11;
        }));
        current().Displays.push_back(filled<records::TDisplay>([&](records::TDisplay &r) {
            r.Program_ID = 7;
            r.Task_ID = 0;
            r.Display_ID = 1;
            r.v10_ID = 21;
        }));
        current().Displays.push_back(filled<records::TDisplay>([&](records::TDisplay &r) {
            r.Program_ID = 7;
            r.Task_ID = 1;
            r.Display_ID = 2;
            r.v10_ID = 22;
        }));
        addTables({ QStringLiteral("Customers"), QStringLiteral("Orders") });
        current().Rights.push_back(filled<records::TRight>([&](records::TRight &r) {
            r.Right_ID = 1;
            r.Name = "Admin";
            r.v10_ID = 4;
        }));
        current().Magic_Components.resize(2);
        current().Magic_Components[1]
            = filled<records::TMagic_Component>([&](records::TMagic_Component &r) {
                  r.Component_ID = 1;
                  r.Component_Name = "Lib";
                  r.v10_ID = 3;
              });
        for (int i = 1; i <= 3; ++i)
            current().Magic_Component_Items.push_back(
                { .Component_ID = 1, .Item_Type = ciProgram, .Item_ID = i, .v10_ID = 700 + i });
        current().Magic_Component_Items.push_back(
            { .Component_ID = 1, .Item_Type = ciDataSource, .Item_ID = 1, .v10_ID = 4 });
        current().Magic_Component_Items.push_back(
            { .Component_ID = 1, .Item_Type = ciDataSource, .Item_ID = 2, .v10_ID = 5 });
        current().Magic_Component_Items.push_back({ .Component_ID = 1,
                                                    .Item_Type = ciRight,
                                                    .Item_ID = 1,
                                                    .Item_Public_Name = "Audit",
                                                    .v10_ID = 6 });
        addExpression(7, 0, 1, QStringLiteral("'{12,0}'PROG"), 51);
        addExpression(7, 0, 2, QStringLiteral("{0,3}+1"), 52);
        storeInto(300);
        projectStore().matchComponentItemsByV10ID = true;
        projectStore().Comp_Data[300].ProgramHeaders.push_back({ "Seven", 7, 12 });
    }

    QString rewrite(const QString &text, int program = 7, int task = 0)
    {
        return TranslateExpressionLiterals(model::SideInSlot(300), text, program, task);
    }
};

TEST_F(ExpressionTextTest, LiteralsAndVariableReferences)
{
    fill();
    struct Case
    {
        const char *text;
        const char *expected;
    };
    const Case cases[] = {
        { "CallProg('{12,0}'PROG)", "CallProg('7'PROG)" },
        { "'{99,0}'PROG", "'0'PROG" },
        { "'{702,3}'PROG", "'3'PROG" }, // second component program, after 1 own program
        { "DbDel('{102,-1}'DSOURCE,'')", "DbDel('2'DSOURCE,'')" },
        { "'{5,3}'DSOURCE", "'4'DSOURCE" }, // second component table, after 2 own tables
        { "Rights('{4,0}'RIGHTIDX)", "Rights('Admin'RIGHT)" },
        { "Rights('{4,-1}'RIGHT)", "Rights('Admin'RIGHT)" },
        { "Rights('{6,3}'RIGHT)", "Rights('Lib.Audit'RIGHT)" },
        { "VarSet('{0,3}'VAR,1)", "VarSet('B'VAR,1)" },
        { "VarSet('{32768,9}'VAR,1)", "VarSet('A'VAR,1)" },
        { "'{0,21}'FORM", "'3'FORM" }, // a top-level form follows the main program's two
        { "'{32768,11}'FORM", "'1'FORM" },
        { "'{0,999}'FORM", "'999'FORM" },
        { "ExpCalc('52'EXP)", "ExpCalc('2'EXP)" },
        { "{0,3}*2", "Qty*2" },
        { "{0,4}*2", "C*2" }, // a variable without a name shows its letters
        { "{32768,9}", "Company" },
        { "{0,3}+{0,3}", "Qty+Qty" },
        { "{0,4}{0,3}", "CQty" }, // a short replacement hides no reference after it
        { "'{2,0}'KEY", "'{2,0}'KEY" }, // another literal kind keeps its value
        { "'{12,0}'PROG+{0,3}", "'7'PROG+Qty" },
        { "A+B", "A+B" },
        { "   ", "" },
        { "", "" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(rewrite(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

// The task's forms count from the task's own start; forms of other tasks are not found.
TEST_F(ExpressionTextTest, FormNumbers)
{
    fill();
    EXPECT_EQ(rewrite("'{0,22}'FORM", 7, 1), QStringLiteral("'6'FORM"));
    EXPECT_EQ(GetTaskFormCountStart(model::SideInSlot(300), 5, 0), 2);
    EXPECT_EQ(GetTaskFormCountStart(model::SideInSlot(300), 1, 0), 0);
    EXPECT_EQ(GetTaskFormCountStart(model::SideInSlot(300), 7, 1), 4);
    EXPECT_EQ(GetTaskFormCountStart(model::SideInSlot(300), 7, kMainProgramTaskRef), 0);
    EXPECT_EQ(GetFormNumberByV10ID(model::SideInSlot(300), 1, 0, 11),
              1); // the main program's own form
    EXPECT_EQ(GetFormNumberByV10ID(model::SideInSlot(300), kMainProgramTaskRef, 0, 11), 1);
}

// Far more variable references than the rewriting once stopped at: every one is rewritten,
// so two long expressions that differ never both render empty.
TEST_F(ExpressionTextTest, LongExpressionsRenderWhole)
{
    fill();
    QStringList terms, expected;
    for (int i = 0; i < 150; ++i) {
        terms << (i % 2 ? QStringLiteral("{0,3}") : QStringLiteral("{0,4}"));
        expected << (i % 2 ? QStringLiteral("Qty") : QStringLiteral("C"));
    }
    EXPECT_EQ(rewrite(terms.join('+')), expected.join('+'));
    // 150 distinct references (of variables that do not exist) each become empty: the text
    // keeps its operators.
    QStringList distinct;
    for (int i = 0; i < 150; ++i)
        distinct << QStringLiteral("{0,%1}").arg(1000 + i);
    EXPECT_EQ(rewrite(distinct.join('+')), QString(149, QLatin1Char('+')));
    // A name holding braces is never rewritten again.
    projectStore().Comp_Data[300].Virtuals[1].Field_Name = QStringLiteral("ab{0,3}");
    EXPECT_EQ(rewrite("{0,3}"), QStringLiteral("ab{0,3}"));
}

TEST_F(ExpressionTextTest, TextsByIdAndByFlowISN)
{
    fill();
    EXPECT_EQ(GetExpressionText(model::SideInSlot(300), 7, 0, 2), QStringLiteral("{0,3}+1"));
    EXPECT_EQ(GetExpressionText(model::SideInSlot(300), 7, 0, 0), QString());
    EXPECT_EQ(GetExpressionText(model::SideInSlot(300), 7, 1, 2), QString());
    EXPECT_EQ(GetExpressionTextByFlowISN(model::SideInSlot(300), 7, 0, false, 51),
              QStringLiteral("'{12,0}'PROG"));
    EXPECT_EQ(GetExpressionTextByFlowISN(model::SideInSlot(300), 7, 0, true, 51),
              QStringLiteral("'7'PROG"));
    EXPECT_EQ(GetExpressionNumberAndText(model::SideInSlot(300), 7, 0, 52),
              QStringLiteral("2  Qty+1"));
    QString id;
    EXPECT_EQ(GetExpressionIDAndTextByFlowISN(model::SideInSlot(300), 7, 0, 99, id), QString());
    EXPECT_EQ(id, QStringLiteral("0"));
    EXPECT_EQ(YesNoOrExpressionText(model::SideInSlot(300), 7, 0, false, "Y"),
              QStringLiteral("Yes"));
    EXPECT_EQ(YesNoOrExpressionText(model::SideInSlot(300), 7, 0, false, "N"),
              QStringLiteral("No"));
    EXPECT_EQ(YesNoOrExpressionText(model::SideInSlot(300), 7, 0, true, "52"), QStringLiteral("2"));
    EXPECT_EQ(YesNoOrExpressionText(model::SideInSlot(300), 7, 0, false, "1"),
              QStringLiteral("'{12,0}'PROG"));
    EXPECT_EQ(ReplaceVariableLettersInExpression(model::SideInSlot(300), 7, 0, "A+B"),
              QStringLiteral("A+B"));
}

TEST_F(SideFixture, RightLiteralsOfTheCurrentData)
{
    current().Rights.push_back(filled<records::TRight>([&](records::TRight &r) {
        r.Right_ID = 1;
        r.Name = "Admin";
    }));
    current().Rights.push_back(filled<records::TRight>([&](records::TRight &r) {
        r.Right_ID = 2;
        r.Name = "Guest";
    }));
    addExpression(1, 0, 1, QStringLiteral("Rights('{2,-1}'RIGHT)"), 5);
    addPrograms(1);
    keepAsCurrent();
    EXPECT_EQ(TranslateRightLiterals("Rights('{2,-1}'RIGHT) OR Rights('1,0'RIGHTIDX)"),
              QStringLiteral("Rights('Guest'RIGHT) OR Rights('Admin'RIGHT)"));
    EXPECT_EQ(TranslateRightLiterals("Rights('{7,0}'RIGHT)"),
              QStringLiteral("Rights('Unknown'RIGHT)"));
    EXPECT_EQ(GetLegacyExpressionText(1, 0, 1, true), QStringLiteral("Rights('Guest'RIGHT)"));
    EXPECT_EQ(GetExpressionText(model::SideInSlot(-1), 1, 0, 1),
              QStringLiteral("Rights('{2,-1}'RIGHT)"));
}

} // namespace
} // namespace text_test
