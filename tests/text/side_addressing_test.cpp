// Side addressing: the id mappings over a small side, task references and task sets, and the
// task of a variable's letters, including tasks numbered above 255.

#include "foundation/variable_letters.h"
#include "model/loading/workspace.h"
#include "record_fill.h"
#include "side_fixture.h"
#include "text/object_names.h"
#include "text/side_addressing.h"

#include <functional>

using namespace text;

namespace text_test {
namespace {

// Programs 1 to 12 (1 the main program), tasks 1 to 3 of programs 2 and 12 each below the
// previous one, two tables with columns and a key, models, a help, rights, a component with
// three program items and a data-source item, a form, a virtual, expressions and a menu.
class AddressingFixture : public SideFixture
{
protected:
    // Leaves all rows in the current data. Each test then chooses between storeInto, to query a
    // slot, and keepAsCurrent, to query through -1.
    void fill()
    {
        addPrograms(12);
        // A marker value: asking for program 0 must give 0, and a lookup that read element 0 would
        // give 999 instead.
        current().Programs[0].v10_ID = 999; // element 0 holds no program
        // Right 2 below also has the platform id 502, so a lookup has to stay within its own kind
        // of object.
        current().Programs[2].v10_ID = 502;
        // Both programs get the same task ids and numbers, with platform ids such as 2001 and
        // 12001 that differ by program. A lookup that ignored the program would be caught by them.
        for (int program : { 2, 12 }) {
            addTask(program, 1, 0, 1, program * 1000 + 1);
            addTask(program, 2, 1, 2, program * 1000 + 2);
            addTask(program, 3, 2, 3, program * 1000 + 3);
        }
        addTables({ QStringLiteral("Customers"), QStringLiteral("Orders") });
        // ISN 11 occurs in both tables and ISN 12 only in the first, so a column can be found only
        // together with its table.
        addColumn(1, 1, 11, QStringLiteral("Id"));
        addColumn(1, 2, 12, QStringLiteral("Name"));
        addColumn(2, 1, 11, QStringLiteral("Order Id"));
        // The keys of the two tables share ISN 21 and Key_ID 1; the table is what separates them.
        current().Table_Keys.push_back(filled<records::TTable_Key>([&](records::TTable_Key &r) {
            r.Table_ID = 1;
            r.Key_ID = 1;
            r.ISN = 21;
            r.Name = "ByID";
        }));
        current().Table_Keys.push_back(filled<records::TTable_Key>([&](records::TTable_Key &r) {
            r.Table_ID = 2;
            r.Key_ID = 1;
            r.ISN = 21;
            r.Name = "ByNo";
        }));
        // Models, help texts and components sit at the index equal to their ID, with element 0
        // unused, so an index found by platform id can serve as the ID.
        current().Models.resize(3);
        current().Models[1] = filled<records::TModel>([&](records::TModel &r) {
            r.ID = 1;
            r.Desc = "Code";
            r.v10_ID = 301;
        });
        current().Models[2] = filled<records::TModel>([&](records::TModel &r) {
            r.ID = 2;
            r.Desc = "Amount";
            r.v10_ID = 302;
        });
        current().Help.resize(2);
        current().Help[1] = filled<records::THelp>([&](records::THelp &r) {
            r.Help_ID = 1;
            r.Desc = "Intro";
            r.v10_ID = 401;
        });
        // Rights start at element 0, so position and Right_ID differ by one and the lookup has to
        // return the stored ID.
        current().Rights.push_back(filled<records::TRight>([&](records::TRight &r) {
            r.Right_ID = 1;
            r.Name = "Admin";
            r.v10_ID = 501;
        }));
        current().Rights.push_back(filled<records::TRight>([&](records::TRight &r) {
            r.Right_ID = 2;
            r.Name = "Guest";
            r.v10_ID = 502;
        }));
        current().Magic_Components.resize(2);
        current().Magic_Components[1]
            = filled<records::TMagic_Component>([&](records::TMagic_Component &r) {
                  r.Component_ID = 1;
                  r.Component_Name = "Lib";
                  r.v10_ID = 601;
              });
        // Each item carries two numbers, the platform id 701 to 703 and the ISN 9001 to 9003 in
        // its own project. Looking up 702 must give 9002.
        for (int i = 1; i <= 3; ++i)
            current().Magic_Component_Items.push_back(
                { .Component_ID = 1,
                  .Item_Type = ciProgram,
                  .Item_ID = i,
                  .Item_Public_Name = QStringLiteral("P%1").arg(i),
                  .v10_ID = 700 + i,
                  .Item_ISN_In_Project = 9000 + i });
        // An item of another kind in the same component, which shares Item_ID 1 with the first
        // program item. Lookups have to compare the kind as well.
        current().Magic_Component_Items.push_back({ .Component_ID = 1,
                                                    .Item_Type = ciDataSource,
                                                    .Item_ID = 1,
                                                    .Item_Public_Name = "Tab",
                                                    .v10_ID = 801,
                                                    .Item_ISN_In_Project = 9101 });
        current().Displays.push_back(filled<records::TDisplay>([&](records::TDisplay &r) {
            r.Program_ID = 2;
            r.Task_ID = 1;
            r.Display_ID = 1;
            r.Name = "Form A";
            r.v10_ID = 3001;
        }));
        // The virtual points to model 2, which is the answer expected when its model is asked for
        // by ISN 41.
        addVirtual(2, 1, 1, 1, 41, QStringLiteral("Total")).Model = 2;
        addExpression(2, 1, 1, QStringLiteral("A+1"), 51);
        addExpression(2, 1, 2, QStringLiteral("B"), 52);
        current().IOFiles.push_back(filled<records::TIOFile>([&](records::TIOFile &r) {
            r.Program_ID = 2;
            r.Task_ID = 1;
            r.IOFile_ID = 1;
            r.Name = "Printer";
            r.FlowISN = 61;
        }));
        current().Main_Menus.push_back({ .Main_Menu_ID = 1, .Name = "Main", .ToolNumber = 7 });
    }
};

// The program headers that the merge engine gives a side (a store leaves them in place).
void addProgramHeaders(TComp_Data &side)
{
    // The ISN is 1000 plus the program number, so 1007 leads to program 7. The headers are added
    // after the side is stored or kept, directly to the data that will be queried.
    for (int p = 1; p <= 12; ++p)
        side.ProgramHeaders.push_back({ QStringLiteral("Program %1").arg(p), p, 1000 + p });
}

// One lookup with its expected answer. The slot is a parameter, so the same row can be run against
// a stored side, a slot with nothing in it and the current data.
struct Mapping
{
    const char *name;
    std::function<int(int slot)> lookup;
    int expected;
    // The current data answers 0 for these, whatever the rows.
    bool zeroOnCurrentData = false;
};

// Shared by the slot test and the current-data test, so both sides are held to the same answers. A
// miss is 0 for an ID and -1 for a position, because 0 is a valid position. The third program item
// of the component is expected as 15: the side's own 12 programs are counted first, then 3 more.
const std::vector<Mapping> &mappings()
{
    static const std::vector<Mapping> cases = {
        { "task v10 id", [](int s) { return GetTaskV10ID(model::SideInSlot(s), 2, 3); }, 2003 },
        { "task v10 id of task 0", [](int s) { return GetTaskV10ID(model::SideInSlot(s), 2, 0); },
          0 },
        { "program v10 id", [](int s) { return GetProgramV10ID(model::SideInSlot(s), 2); }, 502 },
        { "program v10 id of program 0",
          [](int s) { return GetProgramV10ID(model::SideInSlot(s), 0); }, 0 },
        { "program v10 id beyond the list",
          [](int s) { return GetProgramV10ID(model::SideInSlot(s), 13); }, 0 },
        { "table v10 id", [](int s) { return GetTableV10ID(model::SideInSlot(s), 2); }, 102 },
        { "help v10 id", [](int s) { return GetHelpV10ID(model::SideInSlot(s), 1); }, 401 },
        { "component v10 id", [](int s) { return GetComponentV10ID(model::SideInSlot(s), 1); },
          601 },
        { "component v10 id of 0", [](int s) { return GetComponentV10ID(model::SideInSlot(s), 0); },
          0 },
        { "model by v10 id", [](int s) { return FindModelIndexByV10ID(model::SideInSlot(s), 302); },
          2 },
        { "model by missing v10 id",
          [](int s) { return GetModelIDFromV10ID(model::SideInSlot(s), 303); }, 0 },
        { "model by v10 id 0", [](int s) { return GetModelIDFromV10ID(model::SideInSlot(s), 0); },
          0 },
        { "table by v10 id", [](int s) { return FindTableIndexByV10ID(model::SideInSlot(s), 102); },
          2 },
        { "table by v10 id 0", [](int s) { return FindTableIndexByV10ID(model::SideInSlot(s), 0); },
          0 },
        { "help by v10 id", [](int s) { return FindHelpIndexByV10ID(model::SideInSlot(s), 401); },
          1 },
        { "help by negative v10 id",
          [](int s) { return FindHelpIndexByV10ID(model::SideInSlot(s), -1); }, 0 },
        { "right by v10 id", [](int s) { return FindRightIDByV10ID(model::SideInSlot(s), 502); },
          2 },
        { "right by v10 id (other name)",
          [](int s) { return GetRightIDFromV10ID(model::SideInSlot(s), 501); }, 1 },
        { "component by v10 id",
          [](int s) { return FindComponentIndexByV10ID(model::SideInSlot(s), 601); }, 1 },
        { "component by v10 id 0",
          [](int s) { return FindComponentIndexByV10ID(model::SideInSlot(s), 0); }, 0 },
        { "component id by v10 id",
          [](int s) { return GetComponentIDByV10ID(model::SideInSlot(s), 601); }, 1 },
        { "task number by v10 id",
          [](int s) { return GetTaskNumberByV10ID(model::SideInSlot(s), 12, 12003); }, 3 },
        { "task by parent and number",
          [](int s) { return GetTaskIDByParentAndNumber(model::SideInSlot(s), 2, 1, 2); }, 2 },
        { "task by number 0",
          [](int s) { return GetTaskIDByParentAndNumber(model::SideInSlot(s), 2, 0, 0); }, 0 },
        { "form by v10 id",
          [](int s) { return FindFormIDByV10ID(model::SideInSlot(s), 2, 1, 3001); }, 1, true },
        { "form of another task",
          [](int s) { return GetDisplayIDFromV10ID(model::SideInSlot(s), 2, 2, 3001); }, 0 },
        { "virtual by v10 id",
          [](int s) { return GetVirtualFieldIDFromV10ID(model::SideInSlot(s), 2, 1, 41); }, 1 },
        { "virtual model by ISN",
          [](int s) { return GetVirtualFieldModelByISN(model::SideInSlot(s), 2, 1, 41); }, 2 },
        { "virtual position by ISN",
          [](int s) { return FindVirtualFieldIndexByISN(model::SideInSlot(s), 2, 1, 41); }, 0 },
        { "missing virtual position",
          [](int s) { return FindVirtualFieldIndexByISN(model::SideInSlot(s), 2, 1, 42); }, -1 },
        { "program by ISN", [](int s) { return GetProgramIDByISN(model::SideInSlot(s), 1007); },
          7 },
        { "column by ISN", [](int s) { return GetTableFieldIDByISN(model::SideInSlot(s), 1, 12); },
          2 },
        { "column of another table",
          [](int s) { return GetTableFieldIDByISN(model::SideInSlot(s), 2, 12); }, 0 },
        { "key by ISN", [](int s) { return GetTableKeyIDByISN(model::SideInSlot(s), 2, 21); }, 1 },
        { "expression by FlowISN",
          [](int s) { return GetExpressionIDByFlowISN(model::SideInSlot(s), 2, 1, 52); }, 2 },
        { "expression by FlowISN 0",
          [](int s) { return GetExpressionIDByFlowISN(model::SideInSlot(s), 2, 1, 0); }, 0 },
        { "FlowISN of expression",
          [](int s) { return GetExpressionFlowISN(model::SideInSlot(s), 2, 1, 1); }, 51, true },
        { "I/O file by FlowISN",
          [](int s) { return GetIOFileIDByFlowISN(model::SideInSlot(s), 2, 1, 61); }, 1, true },
        { "menu by tool number",
          [](int s) { return FindMainMenuIndexByToolNumber(model::SideInSlot(s), 7); }, 1, true },
        { "component item ISN",
          [](int s) { return GetComponentItemID(model::SideInSlot(s), 1, ciProgram, 702); }, 9002 },
        { "component item of another kind",
          [](int s) { return GetComponentItemID(model::SideInSlot(s), 1, ciModel, 702); }, 0 },
        { "third component program item",
          [](int s) { return GetComponentItemNumber(model::SideInSlot(s), 1, ciProgram, 3); }, 15 },
        { "count of models", [](int s) { return CountModels(model::SideInSlot(s)); }, 2 },
        { "count of programs", [](int s) { return CountPrograms(model::SideInSlot(s)); }, 12 },
    };
    return cases;
}

TEST_F(AddressingFixture, IdMappingsOfASide)
{
    fill();
    storeInto(300);
    // Has to follow storeInto, because it writes into the stored side itself; the program-by-ISN
    // row depends on these headers.
    addProgramHeaders(projectStore().Comp_Data[300]);
    for (const Mapping &m : mappings()) {
        EXPECT_EQ(m.lookup(300), m.expected) << m.name;
        // A slot beyond the store, or an empty one, finds nothing.
        EXPECT_EQ(m.lookup(5000),
                  std::string(m.name).find("position") != std::string::npos ? -1 : 0)
            << m.name;
    }
}

// The same rows read as the current data through a negative slot give the same answers, but
// for the lookups that never search the current data.
TEST_F(AddressingFixture, TheCurrentDataAnswersAsASlot)
{
    fill();
    keepAsCurrent();
    addProgramHeaders(current());
    for (const Mapping &m : mappings())
        EXPECT_EQ(m.lookup(-1), m.zeroOnCurrentData ? 0 : m.expected) << m.name;
    // Program 12, then the numbers 1, 2 and 3 of the tasks on the way down to task 3.
    EXPECT_EQ(GetTaskNumberText(model::SideInSlot(-1), 12, 3), QStringLiteral("12.1.2.3"));
}

// While a source is read, its expression references resolve as its readers resolve them.
TEST_F(AddressingFixture, TheCurrentDataFindsExpressionsAsTheReadersDo)
{
    fill();
    keepAsCurrent();
    model::LoadingWorkspace &state = model::loadingWorkspace();
    // References that are ids already stand for themselves.
    state.load.referencesAreIds = true;
    // No expression has FlowISN 99, so getting 99 back shows that no search took place.
    EXPECT_EQ(GetExpressionIDByFlowISN(model::SideInSlot(-1), 2, 1, 99), 99);
    // Back to searching by FlowISN, which the remaining checks rely on.
    state.load.referencesAreIds = false;
    // While a project's repositories are read, the main program's expressions are those of the
    // project being loaded.
    projectStore().Comp_Data.resize(3);
    // The fixture has no expression in program 1, so the answer 9 can only come from this row in
    // slot 2.
    TExpression stored;
    stored.Program_ID = 1;
    stored.Task_ID = 0;
    stored.FlowISN = 71;
    stored.Exp_ID = 9;
    projectStore().Comp_Data[2].Expressions.push_back(stored);
    // These settings together describe a load into slot 2 that is reading repositories. They send
    // a lookup on the current data for program 1 to the rows of that slot.
    state.load.loadSlot = 2;
    state.load.repositoryContext = true;
    state.counters.programs.CurrentProgramID = 3;
    EXPECT_EQ(GetExpressionIDByFlowISN(model::SideInSlot(-1), 1, 0, 71), 9);
    // A stored side is searched in its own rows whatever is being read.
    storeInto(300);
    // The loading state is still set, yet slot 300 has no FlowISN 71 of its own and answers 0.
    // Borrowing from slot 2 is limited to the current data.
    EXPECT_EQ(GetExpressionIDByFlowISN(model::SideInSlot(300), 1, 0, 71), 0);
    EXPECT_EQ(GetExpressionIDByFlowISN(model::SideInSlot(300), 2, 1, 52), 2);
}

TEST_F(AddressingFixture, TaskReferences)
{
    fill();
    storeInto(300);
    // Older sources count parent levels.
    EXPECT_EQ(ResolveReferencedTaskID(model::SideInSlot(300), 2, 3, 0), 3);
    EXPECT_EQ(ResolveReferencedTaskID(model::SideInSlot(300), 2, 3, 1), 2);
    // Two steps up, from 3 to 2 to 1. The same two steps from task 2 already arrive at task 0, and
    // further steps stay there.
    EXPECT_EQ(GetAncestorTaskID(model::SideInSlot(300), 2, 3, 2), 1);
    EXPECT_EQ(GetAncestorTaskID(model::SideInSlot(300), 2, 2, 2),
              0); // the climb stops at the top level
    EXPECT_EQ(GetAncestorTaskID(model::SideInSlot(300), 2, 3, 9), 0);
    EXPECT_EQ(GetAncestorTaskID(model::SideInSlot(300), 2, 7, 1),
              7); // a task that is not found stays
    // Version 13 and 14 sources write the task's platform id.
    foundation::SetSourceVersionFlags(QStringLiteral("14081.00"));
    // In both readings 0 stands for the task itself.
    EXPECT_EQ(ResolveReferencedTaskID(model::SideInSlot(300), 2, 3, 0), 3);
    // 2001 is task 1 of program 2. 12001 exists too, but only in program 12, so within program 2
    // it gives 0.
    EXPECT_EQ(ResolveReferencedTaskID(model::SideInSlot(300), 2, 3, 2001), 1);
    EXPECT_EQ(ResolveReferencedTaskID(model::SideInSlot(300), 2, 3, 12001),
              0); // a task of another program
    // This special reference is handed back unchanged and is not looked up among the tasks.
    EXPECT_EQ(GetTaskIDFromV10ID(model::SideInSlot(300), 2, 3, kMainProgramTaskRef),
              kMainProgramTaskRef);
}

TEST_F(AddressingFixture, MainProgramVariables)
{
    fill();
    // Variables 1 to 26 belong to the main program, which makes Z the last one. The name after Z
    // is BA, since A counts as zero: 1 * 26 + 0, plus 1, is 27. The limit is part of the side's
    // data and must be set before the side is kept or stored.
    current().MAIN_PRG_VARS = 26;
    keepAsCurrent();
    EXPECT_TRUE(
        IsMainProgramVariable(model::SideInSlot(-1), QString())); // the current data's own rule
    EXPECT_TRUE(IsMainProgramVariable(model::SideInSlot(-1), QStringLiteral("Z")));
    storeInto(300);
    // A stored side does not take an empty name for a main program variable, unlike the current
    // data above.
    EXPECT_FALSE(IsMainProgramVariable(model::SideInSlot(300), QString()));
    EXPECT_TRUE(IsMainProgramVariable(model::SideInSlot(300), QStringLiteral("Z")));
    EXPECT_FALSE(
        IsMainProgramVariable(model::SideInSlot(300), QStringLiteral("BA"))); // variable 27
    EXPECT_TRUE(
        IsMainProgramVariable(model::SideInSlot(300), QStringLiteral("ABCD"))); // not a letter name
}

// A chain of 300 tasks, each below the previous: the variables of the top task are found
// from the deepest one although its ancestors are numbered above 255.
TEST_F(SideFixture, AncestorsAboveTaskNumber255)
{
    addPrograms(2);
    // Every task has number 1 and the previous task as its parent, so the last one has 299 tasks
    // between itself and task 0.
    for (int t = 1; t <= 300; ++t)
        addTask(2, t, t - 1, 1);
    addSelect(2, 0, 1, QLatin1Char('V'), 1); // A
    addSelect(2, 0, 2, QLatin1Char('V'), 2); // B
    // Task t declares variable t + 2, because task 0 already holds 1 and 2. Variable 272 is
    // therefore declared by task 270, and 302 by task 300.
    for (int t = 1; t <= 300; ++t)
        addSelect(2, t, 2 + t, QLatin1Char('V'), 100 + t);
    storeInto(300);

    // The set holds the 300 tasks and task 0, which makes 301. Member 280 shows that ids too large
    // for one byte are kept.
    const TaskSet set = TaskAndAncestors(model::SideInSlot(300), 2, 300);
    EXPECT_EQ(set.size(), 301);
    EXPECT_TRUE(set.contains(280));
    // Task 0 is a real answer here, which is why a failed search returns -1.
    EXPECT_EQ(FindTaskOfVariableLetters(model::SideInSlot(300), 2, 300, QStringLiteral("A")), 0);
    // Variable 272 belongs to task 270, an ancestor above 255.
    EXPECT_EQ(FindTaskOfVariableLetters(model::SideInSlot(300), 2, 300,
                                        foundation::GetVariableLetters(272)),
              270);
    EXPECT_EQ(FindTaskOfVariableLetters(model::SideInSlot(300), 2, 300,
                                        foundation::GetVariableLetters(302)),
              300);
    // Seen from task 200, task 270 lies further down and is no ancestor, so its variable is out of
    // reach.
    EXPECT_EQ(FindTaskOfVariableLetters(model::SideInSlot(300), 2, 200,
                                        foundation::GetVariableLetters(272)),
              -1);
    // One dot for each of the 300 tasks; task 0 adds none.
    EXPECT_EQ(GetTaskNumberText(model::SideInSlot(300), 2, 300).count(QLatin1Char('.')), 300);
}

TEST_F(SideFixture, VariableLettersOfTheChain)
{
    addPrograms(2);
    // Two branches below task 0: tasks 1, 2 and 3 in a chain, and task 4 alone.
    addTask(2, 1, 0, 1);
    addTask(2, 2, 1, 1);
    addTask(2, 3, 2, 1);
    addTask(2, 4, 0, 2);
    addSelect(2, 0, 1, QLatin1Char('V'), 1);
    // Tasks 1 and 4 both declare variable 2, so the letter B is ambiguous until the asking task is
    // known. From task 3 it belongs to ancestor 1, from task 4 to task 4 itself.
    addSelect(2, 1, 2, QLatin1Char('V'), 2);
    addSelect(2, 4, 2, QLatin1Char('V'), 3);
    storeInto(300);
    EXPECT_EQ(FindTaskOfVariableLetters(model::SideInSlot(300), 2, 3, QStringLiteral("A")), 0);
    EXPECT_EQ(FindTaskOfVariableLetters(model::SideInSlot(300), 2, 3, QStringLiteral("B")), 1);
    EXPECT_EQ(FindTaskOfVariableLetters(model::SideInSlot(300), 2, 4, QStringLiteral("B")), 4);
    // No task declares a third variable, and task 99 does not exist; both cases give -1.
    EXPECT_EQ(FindTaskOfVariableLetters(model::SideInSlot(300), 2, 3, QStringLiteral("C")), -1);
    EXPECT_EQ(FindTaskOfVariableLetters(model::SideInSlot(300), 2, 99, QStringLiteral("B")), -1);
    // A slot without index ranges answers at once.
    EXPECT_EQ(FindTaskOfVariableLetters(model::SideInSlot(301), 2, 3, QStringLiteral("A")), -1);
}

// A malformed chain that comes back to itself ends instead of looping.
TEST_F(SideFixture, TaskChainsThatLoopEnd)
{
    addPrograms(2);
    // Task 1 names task 2 as its parent and task 2 names task 1, so a climb never reaches task 0.
    addTask(2, 1, 2, 1);
    addTask(2, 2, 1, 2);
    storeInto(300);
    const TaskSet set = TaskAndAncestors(model::SideInSlot(300), 2, 1);
    // Each task is entered once, and task 0 is missing because the chain does not lead there.
    EXPECT_EQ(set, (TaskSet { 1, 2 }));
    // Only the return with some text is required; what the path of a looping chain looks like is
    // left open.
    EXPECT_FALSE(GetTaskNumberText(model::SideInSlot(300), 2, 1).isEmpty());
}

} // namespace
} // namespace text_test
