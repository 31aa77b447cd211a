// The readers of call, invoke, raise-event and form input/output lines, called with the lines
// of a small program file inside a reading context set by the test: program 3 (ISN 40), its
// top task, logic unit 2 of kind "HU", line 5.

#include "corpus_programs.h"
#include "foundation/default_property_names.h"
#include "foundation/interned_names.h"
#include "foundation/version_rules.h"
#include "foundation/vocabulary_state.h"
#include "model/call_operation_reader.h"
#include "model/capacities.h"
#include "model/interned_texts.h"
#include "model/loading/workspace.h"
#include "model/program_reader.h"
#include "model/reading_conventions.h"
#include "model/store.h"
#include "model/task_context.h"
#include "model_fixture.h"

#include <QDir>
#include <QStringList>

#include <pugixml.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace model;

namespace model_test {
namespace {

// The program number and its ISN differ, so the assertions can tell the two apart: rows carry
// Program_ID 3, while an owner that the line does not name comes out as 40.
constexpr int kProgram = 3;
constexpr int kProgramISN = 40;

// Calls the readers directly, without the program reader, so the position that rows are stamped
// with has to be entered before the first read. Results are not returned: the readers append rows
// to the loading workspace and raise its fill counters, and the tests look at both through
// current() and counters().
class CallOperationReader : public ModelFixture
{
protected:
    // The base fixture goes first. The property names must be set up before a row's properties can
    // be compared by ID, and a fixture file that does not load ends SetUp with a fatal failure, so
    // the test body does not run.
    void SetUp() override
    {
        ModelFixture::SetUp();
        foundation::InitDefaultPropertyNames();
        ASSERT_TRUE(m_document.load_file(VELTRANE_FIXTURES_DIR "/programs/call_lines.xml"));

        EnterTaskContext(programTop());
        // Every source version the merge program accepts writes owners as ISNs.
        foundation::SourceVersionFlags().SourceIsV13Or14A = true;
    }
    // The line element with that FlowIsn.
    pugi::xml_node line(int aFlowIsn) const
    {
        // Looks at the element children of every LogicLine and takes the first match in document
        // order, so a FlowIsn must be unique within the fixture file. On no match the failure is
        // recorded but the test goes on with a null node.
        const std::string query = "//LogicLine/*[@FlowIsn='" + std::to_string(aFlowIsn) + "']";
        const pugi::xml_node node = m_document.select_node(query.c_str()).node();
        EXPECT_TRUE(node) << query;
        return node;
    }

    // Reading a subtask (task 2, ISN 50) nested in task 1 of the program, for owners written
    // as level counts by older sources.
    static void inNestedSubtask()
    {
        // The flag decides how a written owner is understood: true means an ISN, false a number of
        // levels to climb. It has to change before the line is read, because the reader resolves
        // the owner while it fills the row.
        foundation::SourceVersionFlags().SourceIsV13Or14A = false;
        TaskContext nested = programTop();
        nested.task = 2;
        nested.taskRow = 1;
        nested.taskISN = 50;
        // The chain of tasks from the top one down to the task being read. An owner written as 1
        // climbs one step from the end, from task 2 to task 1.
        nested.levels = { 0, 1, 2 };
        EnterTaskContext(nested);
    }

    // The program's top task, line 5 of its logic unit 2 ("HU").
    static TaskContext programTop()
    {
        // The task number is left at its default, which the call test sees as Task_ID 0.
        TaskContext context;
        context.program = kProgram;
        context.programISN = kProgramISN;
        context.taskType = QStringLiteral("O");
        context.logicUnit = 2;
        // The unit kind is more than a label. Under "HU" a call keeps its Modifier and Direction
        // properties, whereas the call in the "TP" unit of call_lines_in_units.xml ends up without
        // them.
        context.logicUnitKind = QStringLiteral("HU");
        context.line = 5;
        return context;
    }

    // These return references into the live workspace. The row lists are vectors, so a reference
    // to a row holds only until a later read appends to the same list; do all reads of one kind
    // before taking one.
    static TComp_Data &current() { return loadingWorkspace().current; }
    static const ProgramFillCounters &counters() { return loadingWorkspace().counters.programs; }

    // The names of an operation's generic properties, in order.
    static QStringList propertyNames(const std::vector<TOperProp> &aList)
    {
        QStringList names;
        for (const TOperProp &prop : aList) {
            // A property whose ID matches none of these seven names adds nothing to the result. A
            // test that expects some other property has to add its name here first.
            for (const char *name : { "Modifier", "Direction", "RetainFocus", "Event",
                                      "ReturnValue", "Show", "Other" }) {
                // Properties store only an ID, so the name is found by looking up each candidate's
                // ID and comparing. The outer loop runs over the properties, which is why the
                // result follows the row's order and not the order of the names.
                if (prop.PropertyNameID == foundation::GetDisplayItemPropertyID(name))
                    names << QLatin1String(name);
            }
        }
        return names;
    }

    // Rows keep XMLNode handles into this tree, and a pugixml handle does not own its node. The
    // document therefore has to stay loaded for as long as a test looks at those handles.
    pugi::xml_document m_document;
};

// Follows one call of mode 'P' through the whole reader: the row's position comes from the
// context, its fields from the element, its owners from the file or the default of 40, and its
// arguments go to a list of their own.
TEST_F(CallOperationReader, ProgramCallWithItsArguments)
{
    const pugi::xml_node call = line(101);
    ReadCallOperationXML(call);

    ASSERT_EQ(counters().Operations_Call_Task, 1);
    const TOperation_Call_Task &row = current().Operations_Call_Task[0];
    EXPECT_EQ(row.Program_ID, kProgram);
    EXPECT_EQ(row.Task_ID, 0);
    EXPECT_EQ(row.Break_ID, 2);
    EXPECT_EQ(row.Break_Level, QStringLiteral("HU"));
    EXPECT_EQ(row.Operation_ID, 5);
    EXPECT_EQ(row.FlowISN, 101);
    // The row points at the enclosing LogicLine, not at the call element itself. expectRowsOnLines
    // relies on the same rule for the other line kinds.
    EXPECT_EQ(row.XMLNode, call.parent());
    EXPECT_EQ(row.Mode, u'P');
    EXPECT_EQ(row.Call_Object, 12);
    EXPECT_EQ(row.CallObject_v10ID, 12);
    EXPECT_EQ(row.Magic_Component_ID, 0);
    EXPECT_EQ(row.Magic_Component_v10_ID, 0);
    EXPECT_EQ(row.Lock, QStringLiteral("N"));
    // A single character here, unlike the Wait of a raised event, which is text because it can
    // hold a number of several digits.
    EXPECT_EQ(row.Wait, u'Y');
    EXPECT_EQ(row.Sync_Upade, QStringLiteral("N"));
    EXPECT_EQ(row.Destination, QStringLiteral("Sub1"));
    EXPECT_EQ(row.ReturnedContext_v10_ID, 0); // "x7" does not convert
    EXPECT_EQ(row.ReturnedContext_v10_ParentID, 33);
    EXPECT_EQ(row.v10_ReturnVariableID, 6);
    // 32768 stands for the main program, so it is kept as written and not replaced by the ISN 40.
    EXPECT_EQ(row.v10_ReturnParentID, 32768);
    EXPECT_EQ(row.ProgramName_exp, 4);
    EXPECT_EQ(row.Flow_CND, 2);
    EXPECT_EQ(row.Disabled, 1);
    EXPECT_EQ(row.IsRoute, QStringLiteral("Y"));
    EXPECT_TRUE(row.HasArguments);
    // Remote parents default to the owner of the task being read.
    EXPECT_EQ(row.v10_Remote_RetCode_ParentID, kProgramISN);
    // Modifier and Direction are generic properties, never the row's own fields; the Event
    // child of a call is not kept.
    EXPECT_TRUE(row.Flow_MOD.isEmpty());
    EXPECT_TRUE(row.Flow_DIR.isEmpty());
    // The helper also knows the name Event, so an Event child that was kept would show up here as
    // an additional entry.
    EXPECT_EQ(propertyNames(row.Properties),
              QStringList({ "RetainFocus", "Modifier", "Direction" }));
    // The size is already proved by the list above. A capacity of three shows that the list holds
    // no spare room left over from filling it, which would add up over the many rows of a large
    // program.
    EXPECT_EQ(row.Properties.capacity(), 3u) << "cut with its memory";

    // Only Argument elements make rows; they carry the call's mode and program.
    ASSERT_EQ(counters().Operations_Call_Task_Arguments, 3);
    const auto &args = current().Operations_Call_Task_Arguments;
    const pugi::xml_node firstArgument = call.child("Arguments").child("Argument");
    struct Expected
    {
        int variable, expression, parent;
        const char *skip, *name, *var;
    };
    // Three forms of argument: a variable with the default owner 40, an expression without a
    // variable, and a variable whose owner 12 is written in the file. An empty Skip, name or
    // variable letter means the row's text stays empty.
    const Expected expected[] = {
        { 3, 0, kProgramISN, "N", "", "" },
        { 0, 9, kProgramISN, "Y", "Amount", "" },
        { 5, 0, 12, "", "", "C" },
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TOperation_Call_Task_Argument &arg = args[std::size_t(i)];
        EXPECT_EQ(arg.Program_ID, kProgram);
        EXPECT_EQ(arg.Break_ID, 2);
        EXPECT_EQ(arg.Break_Level, QStringLiteral("HU"));
        EXPECT_EQ(arg.Operation_ID, 5);
        EXPECT_EQ(arg.Arg_ID, i + 1);
        EXPECT_EQ(arg.FlowISN, i + 1); // the position, not the id 401 ...
        EXPECT_EQ(arg.Mode, u'P');
        // Mode 'P' puts the called object, 12, into Program_No and leaves Task_No at 0. The next
        // test shows the opposite case.
        EXPECT_EQ(arg.Program_No, 12);
        EXPECT_EQ(arg.Task_No, 0);
        EXPECT_EQ(arg.v10_VariableID, expected[i].variable);
        EXPECT_EQ(arg.Expression, expected[i].expression);
        EXPECT_EQ(arg.v10_ParentID, expected[i].parent);
        EXPECT_EQ(arg.Skip, QString::fromLatin1(expected[i].skip));
        EXPECT_EQ(arg.Arg_Name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(arg.Arg_Var, QString::fromLatin1(expected[i].var));
    }
    // An argument row points at its own Argument element, while the call row points at the
    // LogicLine.
    EXPECT_EQ(args[0].XMLNode, firstArgument);
}

// The number of the called object goes to one of two fields: mode 'T' fills Task_No and leaves
// Program_No at 0, mode 'P' does the reverse.
TEST_F(CallOperationReader, ArgumentsNameTheCalledTaskOrProgramByMode)
{
    // Rows pile up over the three reads. The first call adds arguments 0 to 2, the second adds one
    // and the third none, which gives four in all and puts the second call's argument at index 3.
    ReadCallOperationXML(line(101));
    ReadCallOperationXML(line(102));
    ReadCallOperationXML(line(103)); // no arguments

    ASSERT_EQ(counters().Operations_Call_Task, 3);
    ASSERT_EQ(counters().Operations_Call_Task_Arguments, 4);
    const TOperation_Call_Task_Argument &taskArg = current().Operations_Call_Task_Arguments[3];
    EXPECT_EQ(taskArg.Mode, u'T');
    EXPECT_EQ(taskArg.Task_No, 4);
    EXPECT_EQ(taskArg.Program_No, 0);
    EXPECT_EQ(taskArg.Arg_ID, 1); // numbered afresh for each call
    // A negative condition number keeps its sign.
    EXPECT_EQ(current().Operations_Call_Task[1].Flow_CND, -2);
    EXPECT_FALSE(current().Operations_Call_Task[2].HasArguments);
}

TEST_F(CallOperationReader, ArgumentFlowISNIsTheIdForOlderSources)
{
    foundation::SourceVersionFlags().SourceIsV13Or14A = false;
    ReadCallOperationXML(line(101));
    ASSERT_EQ(counters().Operations_Call_Task_Arguments, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(current().Operations_Call_Task_Arguments[std::size_t(i)].FlowISN, 401 + i);
}

TEST_F(CallOperationReader, InvokeOfACallKindIsReadAsACall)
{
    // InvokeIsACall is the question to ask before choosing a reader. When it says yes,
    // ReadCallOperationXML takes the Invoke element as it is and makes a call row of mode 'B'; no
    // invoke row may appear beside it.
    EXPECT_FALSE(InvokeIsACall(line(101))); // a CallTask element has no Invoke kind
    EXPECT_TRUE(InvokeIsACall(line(103)));
    EXPECT_FALSE(InvokeIsACall(line(106)));
    EXPECT_FALSE(InvokeIsACall(line(107)));

    ReadCallOperationXML(line(103));
    ASSERT_EQ(counters().Operations_Call_Task, 1);
    EXPECT_EQ(counters().Operations_Invoke, 0);
    const TOperation_Call_Task &row = current().Operations_Call_Task[0];
    EXPECT_EQ(row.Mode, u'B');
    EXPECT_EQ(row.Call_Object, 8);
    EXPECT_EQ(row.Magic_Component_v10_ID, 2);
    EXPECT_EQ(row.v10_Remote_RetCode_ID, 21);
    EXPECT_EQ(row.v10_Remote_Reason_Code_Id, 22);
    EXPECT_EQ(row.v10_Remote_Message_ID, 23);
    // An empty remote parent leaves the owner; a written one is kept as written.
    EXPECT_EQ(row.v10_Remote_RetCode_ParentID, kProgramISN);
    EXPECT_EQ(row.v10_Remote_Reason_Code_ParentID, kProgramISN);
    EXPECT_EQ(row.v10_Remote_Message_ParentID, 5);
    EXPECT_EQ(row.Remote_Service, QStringLiteral("Svc"));
    EXPECT_EQ(row.Remote_Program, QStringLiteral("Op"));
    EXPECT_EQ(row.Remote_File, QStringLiteral("remote.xml"));
    EXPECT_EQ(row.Remote_Priority, 3);
    EXPECT_EQ(row.CabinetName_exp, 11);
    // The return variable's owner follows the same default as the remote ones: not given in the
    // line, it becomes the ISN of the program being read.
    EXPECT_EQ(row.v10_ReturnParentID, kProgramISN);
    EXPECT_FALSE(row.HasArguments);
}

TEST_F(CallOperationReader, RaisedEventsAndTheirArguments)
{
    // Both lines are read before any row reference is taken. The first raises an event of type 'U'
    // with two arguments, the second one of type 'I' with none, so the two argument rows counted
    // below belong to the first.
    ReadRaiseEventOperationXML(line(104));
    ReadRaiseEventOperationXML(line(105));

    ASSERT_EQ(counters().Operations_Raise_Event, 2);
    const TOperation_Raise_Event &user = current().Operations_Raise_Event[0];
    EXPECT_EQ(user.Break_Level, QStringLiteral("HU"));
    EXPECT_EQ(user.FlowISN, 104);
    EXPECT_EQ(user.Event_Type, u'U');
    EXPECT_EQ(user.User_Event, 14);
    EXPECT_EQ(user.Magic_Component_ID, 0);
    EXPECT_EQ(user.Magic_Component_v10_ID, 0);
    // The owner is written in this line and kept as 17; the second event shows the default.
    EXPECT_EQ(user.User_Event_Definition_Task, 17);
    EXPECT_EQ(user.Wait, QStringLiteral("Y"));
    EXPECT_EQ(user.Destination_Context, 2);
    EXPECT_EQ(user.Flow_CND, -1);
    EXPECT_TRUE(user.HasArguments);
    EXPECT_EQ(propertyNames(user.Properties), QStringList({ "Modifier", "Direction" }));

    const TOperation_Raise_Event &internal = current().Operations_Raise_Event[1];
    EXPECT_EQ(internal.Event_Type, u'I');
    // An event of this type is described by an action and a key, while the first one is identified
    // by User_Event and its owner.
    EXPECT_EQ(internal.Event_Action, 205);
    EXPECT_EQ(internal.Key_Action, 3);
    EXPECT_EQ(internal.Event_Expression, 6);
    EXPECT_EQ(internal.Wait, QStringLiteral("3"));
    EXPECT_EQ(internal.Disabled, 1);
    // Without a Parent the event is defined by the task being read.
    EXPECT_EQ(internal.User_Event_Definition_Task, kProgramISN);
    EXPECT_FALSE(internal.HasArguments);
    EXPECT_TRUE(internal.Properties.empty());

    ASSERT_EQ(counters().Operations_Raise_Event_Args, 2);
    const TOperation_Raise_Event_Argument &first = current().Operations_Raise_Event_Args[0];
    EXPECT_EQ(first.Arg_ID, 1);
    EXPECT_EQ(first.Break_Level, QStringLiteral("HU"));
    EXPECT_EQ(first.Expression, 12);
    EXPECT_EQ(first.Skip, u'N');
    EXPECT_TRUE(first.Arg_Name.isEmpty()); // a raised event's arguments have no names
    EXPECT_EQ(first.v10_ParentID, kProgramISN);
    const TOperation_Raise_Event_Argument &second = current().Operations_Raise_Event_Args[1];
    EXPECT_EQ(second.Arg_ID, 2);
    EXPECT_EQ(second.FlowISN, 2);
    EXPECT_EQ(second.v10_VariableID, 2);
    EXPECT_EQ(second.Arg_Var, QStringLiteral("B"));
    // Skip is a single character here, so a missing one is stored as a space. The Skip of a call
    // argument is text and stays empty in the same case.
    EXPECT_EQ(second.Skip, u' ');
}

TEST_F(CallOperationReader, RaiseEventWaitCodes)
{
    // 78 and 89 are the character codes of N and Y and become those letters. Another number loses
    // its sign, so -3 gives "3"; zero and anything that is not a number give empty text. Since -78
    // gives "78" and not "N", the codes are matched before the sign is dropped. The last case,
    // 2147483648, is one more than a 32-bit int can hold, so negating it as an int would not do.
    const struct
    {
        const char *wait;
        const char *expected;
    } cases[] = {
        { "78", "N" }, { "89", "Y" },   { "-3", "3" },
        { "5", "5" },  { "0", "" },     { "Y", "" },
        { "", "" },    { "-78", "78" }, { "-2147483648", "2147483648" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.wait);
        const std::string xml = std::string("<LogicLine><RaiseEvent FlowIsn=\"1\"><Wait val=\"")
            + c.wait + "\"/></RaiseEvent></LogicLine>";
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(xml.c_str()));
        // Without the reset the second case would find two rows, and index 0 would still be the
        // row of the first case.
        ResetModel();
        ReadRaiseEventOperationXML(doc.child("LogicLine").child("RaiseEvent"));
        ASSERT_EQ(current().Operations_Raise_Event.size(), 1u);
        EXPECT_EQ(current().Operations_Raise_Event[0].Wait, QString::fromLatin1(c.expected));
    }
}

// The line has three Argument elements. The first becomes the row's return value, with variable,
// owner and type, and makes no argument row. The other two move up and are numbered 1 and 2.
TEST_F(CallOperationReader, DotNetInvokeTakesItsFirstArgumentAsTheReturnValue)
{
    // Unit kinds are numbered from 0 in the order in which they are first met. With "RM"
    // registered before the read, "HU" gets 1, so the Break_Level of the argument rows can be told
    // from a field left at zero.
    GetBreakLevelID(QStringLiteral("RM")); // "HU" is then the second unit kind
    const pugi::xml_node invoke = line(106);
    ReadInvokeOperationXML(invoke);

    ASSERT_EQ(counters().Operations_Invoke, 1);
    const TOperation_Invoke &row = current().Operations_Invoke[0];
    EXPECT_EQ(row.OperationType, u'.');
    EXPECT_EQ(row.Break_Level, QStringLiteral("HU"));
    EXPECT_EQ(row.v10_ReturnValueVariableID, 12);
    EXPECT_EQ(row.v10_ReturnValueParentID, 1); // as the argument names it
    EXPECT_EQ(row.ReturnValueDotNetType, QStringLiteral("System.Boolean"));
    EXPECT_EQ(row.FunctionName, QStringLiteral("funcIsVal"));
    EXPECT_EQ(row.SnippetLanguage, u'V');
    EXPECT_EQ(row.Wait, u'Y');
    // An invoke keeps Modifier and Direction in fields of its own. A call leaves these two fields
    // empty and lists both among its properties.
    EXPECT_EQ(row.Flow_MOD, QStringLiteral("B"));
    EXPECT_EQ(row.Flow_DIR, QStringLiteral("C"));
    EXPECT_TRUE(row.HasArguments);
    // The ReturnValue child is a generic property; Modifier and Direction are not.
    EXPECT_EQ(propertyNames(row.Properties), QStringList({ "Event", "ReturnValue" }));

    ASSERT_EQ(counters().Operations_Invoke_Arguments, 2);
    const auto &args = current().Operations_Invoke_Arguments;
    EXPECT_EQ(args[0].Arg_ID, 1);
    EXPECT_EQ(args[0].FlowISN, 1);
    // Argument rows of an invoke store the unit kind as its number, whereas the invoke row, and
    // the arguments of calls and raised events, store it as text.
    EXPECT_EQ(args[0].Break_Level, 1);
    EXPECT_EQ(args[0].v10_VariableID, 11);
    EXPECT_EQ(args[0].v10_ParentID, kProgramISN);
    EXPECT_EQ(args[0].Arg_Name, QStringLiteral("strValue"));
    EXPECT_EQ(args[0].DotNetType, QStringLiteral("System.String"));
    EXPECT_FALSE(args[0].DotNetReference);
    // The node after the first Argument: the element that became the return value is skipped, but
    // the handles of the others still point at their own elements.
    EXPECT_EQ(args[0].XMLNode, invoke.child("Arguments").child("Argument").next_sibling());
    EXPECT_EQ(args[1].Arg_ID, 2);
    EXPECT_EQ(args[1].v10_VariableID, 4);
    EXPECT_EQ(args[1].v10_ParentID, 1);
    EXPECT_EQ(args[1].Expression, 8);
    EXPECT_EQ(args[1].Arg_ExternalType, QStringLiteral("Kind"));
    EXPECT_TRUE(args[1].DotNetReference);
}

TEST_F(CallOperationReader, InvokeFieldsFromAttributesAndLaterChildren)
{
    // This line has no arguments, so its return value, variable 26 of owner 3, comes from the
    // line's own data and not from a first argument.
    ReadInvokeOperationXML(line(107));
    ASSERT_EQ(counters().Operations_Invoke, 1);
    const TOperation_Invoke &row = current().Operations_Invoke[0];
    EXPECT_EQ(row.OperationType, u'C');
    EXPECT_EQ(row.Option, u'M');
    EXPECT_EQ(row.Object_AA, QStringLiteral("BA"));
    EXPECT_EQ(row.Fault, QStringLiteral("M1"));
    EXPECT_EQ(row.ReturnCode, QStringLiteral("R1"));
    EXPECT_EQ(row.PropertyName, QStringLiteral("Method")); // the later of the two
    EXPECT_EQ(row.Remote_Service, QStringLiteral("Lite"));
    // A child read after the attribute replaces it.
    EXPECT_EQ(row.v10_FaultParentID, 8);
    EXPECT_EQ(row.v10_FaultVariableID, 24);
    EXPECT_EQ(row.v10_ResultParentID, 32768);
    EXPECT_EQ(row.v10_ResultVariableID, 25);
    EXPECT_EQ(row.v10_ReturnValueParentID, 3);
    EXPECT_EQ(row.v10_ReturnValueVariableID, 26);
    EXPECT_EQ(row.v10_ObjectParentID, 6);
    EXPECT_EQ(row.v10_ObjectVariableID, 22);
    // Owners the line does not name, here those of the return code and the headers, fall back to
    // the program's ISN, while written ones such as 32768 or 6 stay as they are.
    EXPECT_EQ(row.v10_ReturnCodeParentID, kProgramISN);
    EXPECT_EQ(row.v10_HeadersVariableID, 9);
    EXPECT_EQ(row.v10_HeadersParentID, kProgramISN);
    EXPECT_EQ(row.ProgramName_exp, 5);
    EXPECT_EQ(row.TXT, QStringLiteral("text"));
    EXPECT_EQ(row.SoapAction, QStringLiteral("act"));
    EXPECT_EQ(row.Command_expr, 4);
    EXPECT_FALSE(row.HasArguments);
    EXPECT_EQ(counters().Operations_Invoke_Arguments, 0);
}

TEST_F(CallOperationReader, OtherInvokeKindsKeepEveryArgument)
{
    // The kind of this line is not one whose first argument is the return value. Both arguments
    // become rows, the first keeping variable 1, and the return value variable stays 0.
    ReadInvokeOperationXML(line(108));
    ASSERT_EQ(counters().Operations_Invoke_Arguments, 2);
    EXPECT_EQ(current().Operations_Invoke_Arguments[0].v10_VariableID, 1);
    EXPECT_EQ(current().Operations_Invoke_Arguments[1].Arg_ID, 2);
    const TOperation_Invoke &row = current().Operations_Invoke[0];
    EXPECT_EQ(row.Command_expr, 3);
    EXPECT_EQ(row.v10_ReturnValueVariableID, 0);
    EXPECT_EQ(propertyNames(row.Properties), QStringList({ "Show" }));
}

TEST_F(CallOperationReader, DotNetSnippetIsKeptWhole)
{
    std::string code = "Public Class Snippet ";
    // The text starts with 21 characters and grows by 25 at a time, so the loop stops at 1221 and
    // the closing END makes 1224. A value cut anywhere would lose that END.
    while (code.size() < 1200)
        code += "Dim value As Integer = 1 ";
    code += "END";
    // The snippet goes into the attribute unescaped, which works only because it has no quotes,
    // ampersands or angle brackets. Keep it that way when changing the text.
    const std::string xml
        = "<LogicLine><Invoke FlowIsn=\"1\"><OperationType val=\".\"/><SnippetCode val=\"" + code
        + "\"/></Invoke></LogicLine>";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    ReadInvokeOperationXML(doc.child("LogicLine").child("Invoke"));
    ASSERT_EQ(current().Operations_Invoke.size(), 1u);
    EXPECT_EQ(current().Operations_Invoke[0].SnippetCode, QString::fromStdString(code));
}

TEST_F(CallOperationReader, OwnersWrittenAsLevelsByOlderSources)
{
    // Has to come before the reads, since it replaces the context and the version flag that SetUp
    // put in place.
    inNestedSubtask();
    ReadCallOperationXML(line(102));
    ReadInvokeOperationXML(line(106));
    ReadFormIOOperationXML(line(109));

    // A Parent of 1 names the task one level up, task 1; 32768 is the main program.
    ASSERT_EQ(counters().Operations_Call_Task_Arguments, 1);
    const TOperation_Invoke &invoke = current().Operations_Invoke[0];
    EXPECT_EQ(current().Operations_Invoke_Arguments[1].v10_ParentID, 1);
    // The return value keeps the level as written.
    EXPECT_EQ(invoke.v10_ReturnValueParentID, 1);
    // The form's task is the current one; the device's parent is kept as written.
    const TOperation_Output_Form &output = current().Operations_Output_Form[0];
    // With owners written as ISNs the same line gives 41, as FormOutputAndInput shows. Here its
    // owner is a level count and leads to task 2, the one being read.
    EXPECT_EQ(output.Form_Definition_Task, 2);
    EXPECT_EQ(output.IO_File_Definition_Task, 1);

    // A form line for input is built by hand to check that the device's parent follows the same
    // rule in the input row as in the output row.
    const char *xml = "<LogicLine><FormIO FlowIsn=\"1\"><OperationType val=\"I\"/><IODeviceInfo>"
                      "<IoDeviceParent val=\"1\"/></IODeviceInfo></FormIO></LogicLine>";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml));
    ReadFormIOOperationXML(doc.child("LogicLine").child("FormIO"));
    EXPECT_EQ(current().Operations_Input_Form[0].IO_File_Definition_Task, 1);
}

TEST_F(CallOperationReader, FormOutputAndInput)
{
    ReadFormIOOperationXML(line(109));
    ReadFormIOOperationXML(line(110));
    ReadFormIOOperationXML(line(111)); // kind "X": a line, but no row

    ASSERT_EQ(counters().Operations_Output_Form, 1);
    ASSERT_EQ(counters().Operations_Input_Form, 1);
    const TOperation_Output_Form &output = current().Operations_Output_Form[0];
    EXPECT_EQ(output.Program_ID, kProgram);
    EXPECT_EQ(output.Break_ID, 2);
    EXPECT_EQ(output.Break_Level, QStringLiteral("HU"));
    EXPECT_EQ(output.Operation_ID, 5);
    EXPECT_EQ(output.FlowISN, 109);
    EXPECT_EQ(output.Page, u'A');
    EXPECT_EQ(output.IO_File_Definition_Task, 1);
    EXPECT_EQ(output.IO_File, 2);
    EXPECT_EQ(output.Form_Definition_Task, 41);
    // A form named with its task is an id.
    EXPECT_EQ(output.v10_ID, 3);
    // A form is held either as an id in v10_ID or as a position in Form, and the other field stays
    // 0. Code that uses these rows has to look at both.
    EXPECT_EQ(output.Form, 0);
    EXPECT_EQ(output.Flow_CND, -1);
    EXPECT_EQ(output.Disabled, 1);
    EXPECT_TRUE(output.Properties.empty());

    const TOperation_Input_Form &input = current().Operations_Input_Form[0];
    EXPECT_EQ(input.FlowISN, 110);
    EXPECT_EQ(input.Delimiter, u'Y');
    EXPECT_EQ(input.Character, QStringLiteral(";"));
    EXPECT_EQ(input.IO_File_Definition_Task, 32768);
    EXPECT_EQ(input.IO_File, 1);
    EXPECT_EQ(input.Form, 2); // a position, for a source that does not number forms by id
    EXPECT_EQ(input.v10_ID, 0);
    EXPECT_EQ(input.Flow_CND, 7);
    EXPECT_EQ(input.Disabled, 1);
}

TEST_F(CallOperationReader, FormIndexIsAnIdForSourcesOfVersion1310)
{
    foundation::SourceVersionFlags().SourceIsV1310OrLater = true;
    ReadFormIOOperationXML(line(110));
    const TOperation_Input_Form &input = current().Operations_Input_Form[0];
    EXPECT_EQ(input.v10_ID, 2);
    EXPECT_EQ(input.Form, 0);
}

TEST_F(CallOperationReader, FormLinesWithoutAKnownKindMakeNoRow)
{
    // No kind element, a kind without a value, and a lower-case "i": the match is exact, so "i" is
    // not taken for "I". The lists must stay empty over all three cases, so no reset is needed
    // between them.
    for (const char *xml : {
             "<LogicLine><FormIO FlowIsn=\"1\"><FormEntryInfo/></FormIO></LogicLine>",
             "<LogicLine><FormIO FlowIsn=\"1\"><OperationType/></FormIO></LogicLine>",
             "<LogicLine><FormIO FlowIsn=\"1\"><OperationType val=\"i\"/></FormIO></LogicLine>",
         }) {
        SCOPED_TRACE(xml);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(xml));
        ReadFormIOOperationXML(doc.child("LogicLine").child("FormIO"));
        EXPECT_EQ(counters().Operations_Output_Form, 0);
        EXPECT_EQ(counters().Operations_Input_Form, 0);
        EXPECT_TRUE(current().Operations_Input_Form.empty());
        EXPECT_TRUE(current().Operations_Output_Form.empty());
    }
}

// A whole program file read by the program reader: its logic reader hands each call, invoke,
// raise-event and form line to these readers with the line's unit and number.
class CallLinesInTaskLogic : public ModelFixture
{
protected:
    // No task context is entered here, because the program reader sets it as it walks the file. It
    // goes on from the counters, so they need their starting values before the read; with 1 as the
    // current program, the rows of the file's first program carry Program_ID 1.
    void SetUp() override
    {
        ModelFixture::SetUp();
        foundation::InitDefaultPropertyNames();
        ProgramFillCounters &n = loadingWorkspace().counters.programs;
        n.CurrentProgramID = 1;
        n.CurrentTaskRow = -1;
    }

    void readFixture(const char *aName)
    {
        const std::string path = std::string(VELTRANE_FIXTURES_DIR "/programs/") + aName;
        ASSERT_TRUE(m_document.load_file(path.c_str())) << path;
        // The version flags must be set before the programs are read, since they decide how
        // owners, argument ids and form numbers are understood. The version comes from the file's
        // own header.
        foundation::SetSourceVersionFlags(QString::fromUtf8(m_document.child("Application")
                                                                .child("Header")
                                                                .child("Version")
                                                                .attribute("val")
                                                                .value()));
        ReadProgramsXML(
            m_document.child("Application").child("ProgramsRepository").child("Programs"));
    }

    static TComp_Data &current() { return loadingWorkspace().current; }

    // A member and not a local of readFixture, because the rows made there go on pointing into the
    // tree after the function returns.
    pugi::xml_document m_document;
};

TEST_F(CallLinesInTaskLogic, LinesTakeTheirUnitAndNumber)
{
    readFixture("call_lines_in_units.xml");
    const TComp_Data &cur = current();

    // The call in the data view gave its number back and made no row. After the data view
    // the task-prefix header is line 1; the form line of kind "X" counts without a row.
    ASSERT_EQ(cur.Operations_Call_Task.size(), 2u);
    struct Expected
    {
        int breakID, operationID, flowISN;
        const char *kind;
    };
    // The FlowIsn is one ahead of the line number for both calls, so a row that mixed up the two
    // would fail.
    const Expected calls[] = { { 2, 2, 3, "TP" }, { 2, 5, 6, "TP" } };
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TOperation_Call_Task &row = cur.Operations_Call_Task[i];
        EXPECT_EQ(row.Program_ID, 1);
        EXPECT_EQ(row.Task_ID, 0);
        EXPECT_EQ(row.Break_ID, calls[i].breakID);
        EXPECT_EQ(row.Operation_ID, calls[i].operationID);
        EXPECT_EQ(row.FlowISN, calls[i].flowISN);
        EXPECT_EQ(row.Break_Level, QString::fromLatin1(calls[i].kind));
    }
    EXPECT_EQ(cur.Operations_Call_Task[1].Mode, u'B');
    // An online task drops Modifier and Direction outside handler units.
    const TOperation_Call_Task &programCall = cur.Operations_Call_Task[0];
    ASSERT_EQ(programCall.Properties.size(), 1u);
    EXPECT_EQ(programCall.Properties[0].PropertyNameID,
              foundation::GetDisplayItemPropertyID(QStringLiteral("RetainFocus")));

    ASSERT_EQ(cur.Operations_Call_Task_Arguments.size(), 2u);
    for (const TOperation_Call_Task_Argument &arg : cur.Operations_Call_Task_Arguments) {
        EXPECT_EQ(arg.Operation_ID, 2);
        EXPECT_EQ(arg.Break_ID, 2);
        EXPECT_EQ(arg.Program_No, 12);
        EXPECT_EQ(arg.v10_ParentID, 40); // the program's ISN
    }

    ASSERT_EQ(cur.Operations_Raise_Event.size(), 1u);
    EXPECT_EQ(cur.Operations_Raise_Event[0].Operation_ID, 4);
    EXPECT_EQ(cur.Operations_Raise_Event[0].Wait, QStringLiteral("N"));

    // The handler unit's header is line 6.
    ASSERT_EQ(cur.Operations_Invoke.size(), 1u);
    const TOperation_Invoke &invoke = cur.Operations_Invoke[0];
    EXPECT_EQ(invoke.Break_ID, 3);
    EXPECT_EQ(invoke.Operation_ID, 7);
    EXPECT_EQ(invoke.Break_Level, QStringLiteral("HU"));
    // The first argument of the invoke went into the return value, which is why only one argument
    // row is left and why it is numbered 1.
    EXPECT_EQ(invoke.v10_ReturnValueVariableID, 3);
    ASSERT_EQ(cur.Operations_Invoke_Arguments.size(), 1u);
    const TOperation_Invoke_Argument &arg = cur.Operations_Invoke_Arguments[0];
    EXPECT_EQ(arg.Operation_ID, 7);
    EXPECT_EQ(arg.Arg_ID, 1);
    EXPECT_EQ(arg.Arg_Name, QStringLiteral("value"));
    // Compared through the lookup and not with a fixed number, because the number of "HU" depends
    // on which unit kinds the file brought up earlier.
    EXPECT_EQ(arg.Break_Level, GetBreakLevelID(QStringLiteral("HU")));

    ASSERT_EQ(cur.Operations_Output_Form.size(), 1u);
    EXPECT_EQ(cur.Operations_Output_Form[0].Operation_ID, 8);
    // A version 14 source numbers forms by id.
    EXPECT_EQ(cur.Operations_Output_Form[0].v10_ID, 1);
    EXPECT_EQ(cur.Operations_Output_Form[0].Form, 0);
    EXPECT_TRUE(cur.Operations_Input_Form.empty());
}

TEST_F(CallLinesInTaskLogic, EveryLineOfTheHandlerUnit)
{
    readFixture("call_lines.xml");
    const TComp_Data &cur = current();
    EXPECT_EQ(cur.Operations_Call_Task.size(), 3u);
    EXPECT_EQ(cur.Operations_Call_Task_Arguments.size(), 4u);
    EXPECT_EQ(cur.Operations_Raise_Event.size(), 2u);
    EXPECT_EQ(cur.Operations_Raise_Event_Args.size(), 2u);
    EXPECT_EQ(cur.Operations_Invoke.size(), 3u);
    EXPECT_EQ(cur.Operations_Invoke_Arguments.size(), 4u);
    EXPECT_EQ(cur.Operations_Output_Form.size(), 1u);
    EXPECT_EQ(cur.Operations_Input_Form.size(), 1u);
    // Header 1, then the lines 2 to 12 in document order.
    ASSERT_FALSE(cur.Operations_Input_Form.empty());
    // Calls 101 to 103 take the numbers 2 to 4, the raised events 5 and 6, the invokes 7 to 9, the
    // form output 10 and the form input 11. The "X" line takes 12 without making a row.
    EXPECT_EQ(cur.Operations_Call_Task[0].Operation_ID, 2);
    EXPECT_EQ(cur.Operations_Call_Task[2].Operation_ID, 4);
    EXPECT_EQ(cur.Operations_Input_Form[0].Operation_ID, 11);
}

// The rows that the lines of one program file should make, counted from its elements. Lines
// of the data view are not of these kinds there (they would be taken back), so only the other
// units are counted.
struct LineCounts
{
    // Everything starts at zero because addLineCounts only adds, so one object can gather the
    // counts of several program files.
    std::size_t calls = 0, callArguments = 0, raises = 0, raiseArguments = 0, invokes = 0,
                invokeArguments = 0, outputs = 0, inputs = 0;
};

// For these four kinds the reader turns the first argument into the return value. An invoke
// without an OperationType gives an empty kind here and counts as none of them.
bool isReturnValueKind(const pugi::xml_node &aInvoke)
{
    const std::string kind = aInvoke.child("OperationType").attribute("val").value();
    return kind == "." || kind == "C" || kind == "L" || kind == "W";
}

// Counts the argument rows a line should make, looking only at direct Argument children. With
// three of them it gives 2 for a '.' invoke and 3 for a call. The test for here > 0 keeps an empty
// Arguments element at 0, where the unsigned subtraction would wrap to a huge number.
std::size_t argumentCount(const pugi::xml_node &aLine, bool aFirstIsReturnValue)
{
    std::size_t count = 0;
    for (const pugi::xml_node arguments : aLine.children("Arguments")) {
        const std::size_t here = arguments.select_nodes("Argument").size();
        count += aFirstIsReturnValue && here > 0 ? here - 1 : here;
    }
    return count;
}

void addLineCounts(LineCounts &aCounts, const pugi::xml_node &aPrograms)
{
    // A unit is left out only if its level is 'R' and its type is 'M'; one of the two is not
    // enough. The final step takes the first element child of each line, the one that says what
    // kind of line it is.
    const char *lines = ".//TaskLogic/LogicUnit[not(Level/@val='R' and Type/@val='M')]"
                        "/LogicLines/LogicLine/*[1]";
    for (const pugi::xpath_node &found : aPrograms.select_nodes(lines)) {
        const pugi::xml_node line = found.node();
        const std::string name = line.name();
        // This test has to come before the plain Invoke branch. Otherwise an invoke that is read
        // as a call would be counted as an invoke, and both totals would be wrong.
        if (name == "CallTask" || (name == "Invoke" && InvokeIsACall(line))) {
            ++aCounts.calls;
            aCounts.callArguments += argumentCount(line, false);
        } else if (name == "Invoke") {
            ++aCounts.invokes;
            aCounts.invokeArguments += argumentCount(line, isReturnValueKind(line));
        } else if (name == "RaiseEvent") {
            ++aCounts.raises;
            aCounts.raiseArguments += argumentCount(line, false);
        } else if (name == "FormIO") {
            // Kinds other than "O" and "I" add to neither count, in line with the reader, which
            // makes no row for them.
            const std::string kind = line.child("OperationType").first_attribute().value();
            aCounts.outputs += kind == "O" ? 1 : 0;
            aCounts.inputs += kind == "I" ? 1 : 0;
        }
    }
}

// Every row of a line kind names its line: a unit, a line number and the LogicLine element.
template<typename Row> void expectRowsOnLines(const std::vector<Row> &aRows)
{
    // Units, lines and programs are numbered from 1, so a 0 means the row never got its position.
    // The checks are fatal and stop at the first bad row, printing its index, so one mistake does
    // not flood the output of a large project.
    for (std::size_t i = 0; i < aRows.size(); ++i) {
        const Row &row = aRows[i];
        ASSERT_GE(row.Program_ID, 1) << i;
        ASSERT_GE(row.Break_ID, 1) << i;
        ASSERT_GE(row.Operation_ID, 1) << i;
        ASSERT_TRUE(row.XMLNode) << i;
        ASSERT_STREQ(row.XMLNode.name(), "LogicLine") << i;
        // Goes back from the row to the XML: the line's first child must carry the FlowIsn that
        // the row holds. Without that attribute as_int gives 0, so the row must hold 0 too.
        ASSERT_EQ(row.FlowISN, row.XMLNode.first_child().attribute("FlowIsn").as_int()) << i;
    }
}

TEST_F(CallLinesInTaskLogic, EveryLineOfEveryCorpusProgram)
{
    const QStringList names = model_test::CorpusProjectNames();
    // The corpus projects need not be present on a machine; without them the test is skipped and
    // does not fail.
    if (names.isEmpty())
        GTEST_SKIP() << "no corpus projects under "
                     << model_test::CorpusProjectsDir().path().toStdString();

    LineCounts total;
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        LineCounts expected;
        // The callback counts the lines of the same XML that the readers are given, so the
        // expected numbers come from the elements and not from the rows. They cover one project at
        // a time, which is why expected is declared inside the loop and the workspace has to hold
        // that project's rows alone.
        const model_test::CorpusPrograms read = model_test::ReadCorpusProjectPrograms(
            name, [&](const pugi::xml_node &programs) { addLineCounts(expected, programs); });
        ASSERT_TRUE(read.failedFile.isEmpty()) << read.failedFile.toStdString();
        // A project without program files has nothing to compare.
        if (read.files == 0)
            continue;

        const TComp_Data &cur = current();
        EXPECT_EQ(cur.Operations_Call_Task.size(), expected.calls);
        EXPECT_EQ(cur.Operations_Call_Task_Arguments.size(), expected.callArguments);
        EXPECT_EQ(cur.Operations_Raise_Event.size(), expected.raises);
        EXPECT_EQ(cur.Operations_Raise_Event_Args.size(), expected.raiseArguments);
        EXPECT_EQ(cur.Operations_Invoke.size(), expected.invokes);
        EXPECT_EQ(cur.Operations_Invoke_Arguments.size(), expected.invokeArguments);
        EXPECT_EQ(cur.Operations_Output_Form.size(), expected.outputs);
        EXPECT_EQ(cur.Operations_Input_Form.size(), expected.inputs);
        expectRowsOnLines(cur.Operations_Call_Task);
        expectRowsOnLines(cur.Operations_Raise_Event);
        expectRowsOnLines(cur.Operations_Invoke);
        expectRowsOnLines(cur.Operations_Output_Form);
        expectRowsOnLines(cur.Operations_Input_Form);
        // Argument rows cannot go through expectRowsOnLines, because their node is the Argument
        // element and not a LogicLine.
        for (const TOperation_Call_Task_Argument &arg : cur.Operations_Call_Task_Arguments) {
            ASSERT_GE(arg.Arg_ID, 1);
            ASSERT_STREQ(arg.XMLNode.name(), "Argument");
        }
        for (const TOperation_Invoke_Argument &arg : cur.Operations_Invoke_Arguments) {
            ASSERT_GE(arg.Arg_ID, 1);
            ASSERT_STREQ(arg.XMLNode.name(), "Argument");
        }

        // The sums only feed the printed summary, which shows how many lines of each kind the
        // corpus really exercised; no assertion depends on them.
        total.calls += expected.calls;
        total.callArguments += expected.callArguments;
        total.raises += expected.raises;
        total.invokes += expected.invokes;
        total.outputs += expected.outputs;
        total.inputs += expected.inputs;
    }
    std::printf("call lines: %zu (arguments %zu), raised events: %zu, invokes: %zu, "
                "form output: %zu, form input: %zu\n",
                total.calls, total.callArguments, total.raises, total.invokes, total.outputs,
                total.inputs);
}

} // namespace
} // namespace model_test
