// The lists built from a side once it is read: literals of expressions and keys, programs named
// through ProgIdx calls and SelectProgram properties, data sources named by SourceTable records.

#include "compare_app/loading/derived_lists.h"
#include "compare_app/loading/project_loading.h"
#include "foundation/interned_names.h"
#include "fresh_state.h"
#include "model/store.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace compare_app::loading;
using namespace records;

::model::TComp_Data &currentData()
{
    // Index -1 is the current data, the slot where rows stand before they belong to a side. The
    // builders take no data argument and work on this slot, so the tests put their input here and
    // read the derived lists back from here.
    return *::model::sideData(-1);
}

class DerivedListsTest : public FreshStateTest
{
protected:
    void TearDown() override
    {
        // The loading state is shared by the whole process, so list capacities kept from one test
        // would reach the next one.
        projectLoadingState().ListCapacities.reset();
        FreshStateTest::TearDown();
    }
    // Appends one expression row; the defaults make it expression 1 of program 1 at the program's
    // own level, task 0. Rows pile up from call to call, so a test that loops over cases has to
    // clear Expressions first.
    static void expression(const char *aText, int aProgram = 1, int aTask = 0, int aId = 1)
    {
        TExpression e;
        e.Program_ID = aProgram;
        e.Task_ID = aTask;
        e.Exp_ID = aId;
        e.Expression = QString::fromUtf8(aText);
        currentData().Expressions.push_back(e);
    }
};

// Each literal ends with a bar, so an empty list gives an empty text, and one string comparison
// checks the number, the content and the order of the rows.
std::string joined(const std::vector<TLiteral> &aRows)
{
    std::string text;
    for (const TLiteral &row : aRows)
        text += row.Literal_Expression.toStdString() + "|";
    return text;
}

TEST_F(DerivedListsTest, ExpressionLiteralsInTheOrderOfTheirKinds)
{
    const struct
    {
        const char *what;
        const char *expression;
        bool xml;
        const char *literals;
    } rows[] = {
        { "two program literals, in text order", "CallProg('12'PROG)+CallProg('3'PROG)", false,
          "'12'PROG|'3'PROG|" },
        { "a kind word at the start gives nothing", "'PROG+1", false, "" },
        { "a kind word without a quote before it gives nothing", "x PROG'PROG", false, "" },
        { "file literals before data-source literals", "A('2'DSOURCE)+B('1'FILE)", false,
          "'1'FILE|'2'DSOURCE|" },
        { "an export's braced program literal is taken, not the plain one",
          "A('{5,0}'PROG)+B('7'PROG)", true, "'{5,0}'PROG|" },
        { "an export's plain literal where none is braced", "A('7'PROG)", true, "'7'PROG|" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        currentData().Expressions.clear();
        expression(row.expression);
        // Literals is not cleared here. The second case expects nothing after a first case that
        // gave two rows, so it also checks that a build replaces the former list.
        BuildExpressionLiterals(row.xml);
        EXPECT_EQ(joined(currentData().Literals), row.literals);
    }

    currentData().Expressions.clear();
    // Variable and form literals go to lists of their own, and their rows carry the ids of the
    // expression they come from: here program 4, task 2, expression 9.
    expression("V('A'VAR)+F('2'FORM)", 4, 2, 9);
    BuildExpressionLiterals(true);
    ASSERT_EQ(currentData().Literals_var.size(), 1u);
    EXPECT_EQ(currentData().Literals_var[0].Exp_ID, 9);
    EXPECT_EQ(currentData().Literals_var[0].Literal_Expression, "'A'VAR");
    ASSERT_EQ(currentData().Literals_Form.size(), 1u);
    EXPECT_EQ(currentData().Literals_Form[0].Task_ID, 2);
}

TEST_F(DerivedListsTest, KeyLiteralsCarryTheMainDataSourceOfTheirTask)
{
    ::model::TComp_Data &d = currentData();
    // Row 0 holds no program, so three rows make room for programs 1 and 2.
    d.Programs.resize(3);
    d.Programs[1].Program_ID = 1;
    // A key expression is found by program, task and number together: this one leads to '{9,0}'
    // and table 40, the one of task 3 to '{8,0}' and table 41.
    d.Programs[1].Key_Expression = 2; // of task 0
    d.Programs[1].Main_Table = 40;
    d.Programs[2].Program_ID = 2; // no key expression
    TTask task;
    task.Program_ID = 1;
    task.Task_ID = 3;
    task.Key_Expression = 1;
    task.Main_Table = 41;
    d.Tasks.push_back(task);
    expression("K('{9,0}'INDEX)", 1, 0, 2);
    expression("K('{8,0}'INDEX)", 1, 3, 1);
    // It has the same number as the key expression of task 3, so a lookup by number alone could
    // take it.
    expression("K('{7,0}'INDEX)", 2, 0, 1); // program 2's, never asked for
    BuildKeyLiterals(true);
    ASSERT_EQ(d.Literals_KEY.size(), 2u);
    EXPECT_EQ(d.Literals_KEY[0].Table_ID, 40);
    EXPECT_EQ(d.Literals_KEY[0].Literal_Expression, "'{9,0}'INDEX");
    EXPECT_EQ(d.Literals_KEY[1].Table_ID, 41);
    // The plain variant looks for another kind word.
    BuildKeyLiterals(false);
    // The two rows of the first build are gone, since a build replaces the list even when it finds
    // nothing.
    EXPECT_TRUE(d.Literals_KEY.empty());
}

TEST_F(DerivedListsTest, ProgIdxCallsNameTheirPrograms)
{
    // The length of a name counts its quotes: '' has two characters and gives no entry, while 'A'
    // has three and is taken.
    const struct
    {
        const char *what;
        const char *expression;
        const char *entries; // name:public per entry
    } rows[] = {
        { "a public name", "ProgIdx('Orders','TRUE'LOG)", "Orders:1|" },
        { "not public", "ProgIdx('Orders','FALSE'LOG)", "Orders:0|" },
        { "one argument only", "ProgIdx('Orders')", "" },
        { "a name of fewer than three characters", "ProgIdx('','TRUE'LOG)", "" },
        { "only inside quoted text", "'ProgIdx(x)'+1", "" },
        { "two calls, in text order", "ProgIdx('A','TRUE'LOG)+ProgIdx('B','FALSE'LOG)",
          "A:1|B:0|" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        currentData().Expressions.clear();
        expression(row.expression, 3, 1, 5);
        BuildProgIdxValues();
        std::string text;
        for (const TProgIDX &entry : currentData().ProgIDX_Values) {
            text += entry.ProgName.toStdString() + ":" + (entry.ProgPublic ? "1" : "0") + "|";
            EXPECT_EQ(entry.Exp_ID, 5);
        }
        EXPECT_EQ(text, row.entries);
    }
}

TEST_F(DerivedListsTest, SelectProgramsOfControls)
{
    const qint32 selectProgram
        = foundation::GetDisplayItemPropertyID(QStringLiteral("SelectProgram"));
    const qint32 width = foundation::GetDisplayItemPropertyID(QStringLiteral("Width"));
    ASSERT_NE(selectProgram, 0);
    // Two of the six rows give an entry: the plain 12 and 70000. A value of 0, a text that is no
    // number, a program of component 2 and another property give none.
    const struct
    {
        qint32 name;
        const char *value;
        int component;
    } properties[] = {
        { selectProgram, "12", 0 }, { selectProgram, "0", 0 },     { selectProgram, "x", 0 },
        { selectProgram, "12", 2 }, { selectProgram, "70000", 0 }, { width, "12", 0 },
    };
    for (const auto &p : properties) {
        TDisplay_Item_Property row;
        row.Task_ID = 4;
        row.Display_ID = 2;
        row.PropertyNameID = p.name;
        row.Value = QString::fromLatin1(p.value);
        row.Magic_Component_ID = p.component;
        currentData().Display_Item_Properties.push_back(row);
    }
    BuildSelectProgramList();
    const std::vector<TSelect_Program> &list = currentData().Select_Programs;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Program_ID, 12);
    EXPECT_EQ(list[0].Task_ID, 4);
    EXPECT_EQ(list[0].Display_ID, 2);
    // The value 70000 does not fit, so its program number becomes 0, but the entry stays in the
    // list.
    EXPECT_EQ(list[1].Program_ID, 0); // past 16 bits
}

} // namespace
