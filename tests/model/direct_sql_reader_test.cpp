/*
 * Reads small subtask documents through the program reader and checks the rows that direct SQL
 * elements leave in the current store. One test covers SQL_FORM with its input, output and return
 * arguments, the other the TOKEN children of SQL_WHERE_U. Both switch on the version 13/14 rule
 * before reading, because the meaning of a "Parent" attribute depends on it, and then inspect
 * current(). Owners are therefore ISNs here, and the subtask has ISN 2.
 */
#include "program_reader_fixture.h"

using namespace model;

namespace model_test {
namespace {

using DirectSQLReaderTest = ProgramReaderFixture;

TEST_F(DirectSQLReaderTest, StatementWithInputOutputAndReturnArguments)
{
    setSourceV13Or14(true);
    readSubtask(R"(<SQL_FORM DB="Sales" RESTAB="Out" Comment="daily">
        <SQL_STMT_U val="SELECT 1"/>
        <INARG><Arguments>
            <Argument Parent="32768" Variable="1"><Exp val="3"/><Exp val="4"/></Argument>
            <Argument Parent="0" Variable="2"/></Arguments>
          <Arguments><Argument Variable="3"/></Arguments></INARG>
        <OUTARG><Arguments><Argument Variable="4"/></Arguments></OUTARG>
        <RETARG><Arguments><Argument Parent="9" Variable="5"/><Argument Variable="6"/></Arguments></RETARG>
      </SQL_FORM>
      <SQL_FORM/>)");

    const std::vector<TDirect_SQL> &statements = current().Direct_SQLs;
    // The empty second SQL_FORM still makes a statement row, which is where the defaults of the
    // return fields show.
    ASSERT_EQ(statements.size(), 2u);
    EXPECT_EQ(statements[0].Database, QLatin1String("Sales"));
    EXPECT_EQ(statements[0].Result_Database, QLatin1String("Out"));
    EXPECT_EQ(statements[0].Comment, QLatin1String("daily"));
    EXPECT_EQ(statements[0].SQL_Statement, QLatin1String("SELECT 1"));
    // The later return argument overwrites the variable; its owner stays from the one with a
    // "Parent".
    EXPECT_EQ(statements[0].v10_ReturnParentID, 9);
    EXPECT_EQ(statements[0].v10_ReturnVariableID, 6);
    EXPECT_EQ(statements[1].v10_ReturnParentID, 2); // no RETARG: the task's ISN
    EXPECT_EQ(statements[1].v10_ReturnVariableID, 0);

    const std::vector<TSQL_Input_Argument> &inputs = current().SQL_Input_Arguments;
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(inputs[0].Arg_ID, 1);
    EXPECT_EQ(inputs[1].Arg_ID, 2);
    EXPECT_EQ(inputs[2].Arg_ID, 1); // a second Arguments element starts again
    EXPECT_EQ(inputs[0].v10_ParentID, 32768);
    // Parent "0" and a missing Parent both fall back to the ISN of the task, 2.
    EXPECT_EQ(inputs[1].v10_ParentID, 2);
    EXPECT_EQ(inputs[2].v10_ParentID, 2);
    EXPECT_EQ(inputs[0].Expression, 4); // the last Exp
    EXPECT_EQ(inputs[1].Expression, 0);
    EXPECT_EQ(inputs[1].v10_VariableID, 2);
    // An input row keeps its variable as a number and leaves Arg_Var empty, while the output row
    // below holds the variable both as text and as a number.
    EXPECT_TRUE(inputs[0].Arg_Var.isEmpty());

    const std::vector<TSQL_Output_Argument> &outputs = current().SQL_Output_Arguments;
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].Arg_Var, QLatin1String("4"));
    EXPECT_EQ(outputs[0].v10_VariableID, 4);
}

TEST_F(DirectSQLReaderTest, WhereTokensCountTheirChildren)
{
    setSourceV13Or14(true);
    readSubtask(R"(<SQL_WHERE_U>
        <TOKEN><CODE val="1"/><STR_U val="a ="/></TOKEN>
        <TOKEN><Parent val="7"/><VAR_ISN val="3"/><CODE val="2"/></TOKEN>
        <OTHER/>
        <TOKEN/>
        <TOKEN><SqlWhereFlags val="4"/></TOKEN></SQL_WHERE_U>)");
    const std::vector<TDBSQLWhere_Variables> &tokens = current().DBSQLWhere_Variables;
    ASSERT_EQ(tokens.size(), 4u);
    // ID is a running total of the tokens' child elements, not a row number: two children give 2,
    // three more give 5, and the single child of the last token gives 6. OTHER takes no row.
    EXPECT_EQ(tokens[0].ID, 2);
    EXPECT_EQ(tokens[0].Code, 1);
    EXPECT_EQ(tokens[0].Str, QLatin1String("a ="));
    EXPECT_EQ(tokens[0].Var_Definition_Task, 2); // the task's ISN
    EXPECT_EQ(tokens[1].ID, 5);
    EXPECT_EQ(tokens[1].v10_ParentID, 7);
    EXPECT_EQ(tokens[1].v10_VariableID, 3);
    EXPECT_EQ(tokens[1].Var_Definition_Task, 7);
    // A token without children still takes a row; only its owner is written.
    EXPECT_EQ(tokens[2].ID, 0);
    EXPECT_EQ(tokens[2].Program_ID, 0);
    EXPECT_EQ(tokens[2].Var_Definition_Task, 2);
    EXPECT_EQ(tokens[3].ID, 6);
    EXPECT_EQ(tokens[3].Flags, 4);
}

} // namespace
} // namespace model_test
