// Logic-line comparison by keys: each kind's key rule alone, the key parts that never run
// together, header lines, section item keys, and the generic property step with its list of
// changed properties.
#include "compare/comparison_store.h"
#include "compare/data_source_items.h"
#include "compare/item_equality.h"
#include "compare/logic_line_comparison.h"
#include "first_slots.h"
#include "foundation/interned_names.h"
#include "item_fixture.h"

#include <functional>

using namespace compare;
using namespace compare_test;

namespace {

using Change = std::function<void(TComp_Data &)>;

// One row of a key test: left and right each edit the data of their own side, and equal is the
// answer expected from comparing the two results. A row normally differs in one field, so a
// failure points at the key rule for that field.
struct KeyCase
{
    const char *name;
    TOperationType kind;
    // Empty for a logic line, which is chosen by kind alone. For a section item the kind is otNone
    // and this names the section.
    QString section;
    Change left;
    Change right;
    bool equal;
};

// Leaves a side as the fixture built it, so that the other side's edit is the only difference in
// the case.
const Change unchanged = [](TComp_Data &) {};

bool linesEqual(const foundation::CompareOptions &aOptions, TOperationType aKind,
                const QString &aSection = {})
{
    // Both sides get the same kind, the same section and index 0 throughout, so only the data held
    // in slots 0 and 1 can make the lines differ. With otNone and no section, the call compares
    // header lines.
    return CompareLogicLines(aOptions, aKind, aKind, aSection, aSection, 0, 0, 0, 0,
                             model::SideInSlot(0), model::SideInSlot(1));
}

class LogicLineComparisonTest : public ItemFixture
{
protected:
    void run(const std::vector<KeyCase> &aCases)
    {
        for (const KeyCase &c : aCases) {
            // GoogleTest calls SetUp once per test, but this loop runs a whole table inside one
            // test. Calling it again before makeSides gives each case its own start, so that a
            // case does not build on the edits of the one before it.
            SetUp();
            makeSides(c.left, c.right);
            // The case name is the only thing that tells one table row from another in a failure
            // message, since they all fail on this same line.
            EXPECT_EQ(linesEqual(compareOptions, c.kind, c.section), c.equal) << c.name;
        }
    }
};

TEST_F(LogicLineComparisonTest, IdenticalLinesAndItemsHaveEqualKeys)
{
    // With no edits the two sides hold the same data. This is the baseline for the tables below: a
    // case that expects "not equal" proves something about its field only if the unedited items
    // compare equal.
    makeSides();
    for (TOperationType kind : { otCallTask, otRaiseEvent, otEvaluate, otBlock, otVerify,
                                 otInputForm, otOutputForm, otInvoke, otDeclare, otLink })
        EXPECT_TRUE(linesEqual(compareOptions, kind)) << int(kind);
    // Section items are reached with otNone plus a section name, so this loop covers the branch
    // that the loop over kinds does not touch.
    for (const QString &section :
         { kIODeviceSection, kEventSection, kSortSection, kRangeVariablesSection,
           kDataSourceSection, kModelsSection, kHelpsSection, kRightsSection, kComponentsSection })
        EXPECT_TRUE(linesEqual(compareOptions, otNone, section)) << qPrintable(section);
}

// The input character is compared as a number, not as text: "44" and "044" give the same key,
// while "45" does not. Text that is no number counts as a blank, whose character code is 32, and
// so "x" equals "32". The lock is different: "Y" and "Yes" are read alike, yet "3" and "03" stay
// apart.
TEST_F(LogicLineComparisonTest, CallRaiseEvaluateBlockVerifyAndFormKeys)
{
    // Turns an edit of one call operation into an edit of the whole data. The inner lambda
    // captures f by value because it outlives this call and is run later by makeSides. Naming the
    // operation type in std::function also lets the cases pass lambdas with an auto parameter.
    const auto call = [](std::function<void(TOperation_Call_Task &)> f) {
        return [f](TComp_Data &d) { f(d.Operations_Call_Task[0]); };
    };
    const auto remote = call([](TOperation_Call_Task &o) { o.Mode = QLatin1Char('R'); });
    // A return value counts here only as present or absent: replacing it with "Other" keeps the
    // lines equal, while clearing it makes them differ. The mode itself is not compared, but it
    // decides whether the wait flag is, hence the two wait cases.
    run({
        { "call mode is not in the key",
          otCallTask,
          {},
          unchanged,
          call([](auto &o) { o.Mode = QLatin1Char('T'); }),
          true },
        { "call wait outside remote mode",
          otCallTask,
          {},
          unchanged,
          call([](auto &o) { o.Wait = QLatin1Char('N'); }),
          true },
        { "call wait in remote mode",
          otCallTask,
          {},
          remote,
          call([](auto &o) {
              // The mode has to be set here as well as on the left. The same wait value without
              // remote mode is expected to leave the lines equal in the case before, so it is the
              // mode on both sides that brings the wait flag into play.
              o.Mode = QLatin1Char('R');
              o.Wait = QLatin1Char('N');
          }),
          false },
        { "lock Y against Yes",
          otCallTask,
          {},
          call([](auto &o) { o.Lock = "Y"; }),
          call([](auto &o) { o.Lock = "Yes"; }),
          true },
        { "lock 3 against 03",
          otCallTask,
          {},
          call([](auto &o) { o.Lock = "3"; }),
          call([](auto &o) { o.Lock = "03"; }),
          false },
        { "two returns not empty",
          otCallTask,
          {},
          unchanged,
          call([](auto &o) { o.Return = "Other"; }),
          true },
        { "empty return counts as variable 0",
          otCallTask,
          {},
          unchanged,
          call([](auto &o) { o.Return.clear(); }),
          false },
        { "called object",
          otCallTask,
          {},
          unchanged,
          call([](auto &o) { o.Call_Object = 8; }),
          false },
        { "condition", otCallTask, {}, unchanged, call([](auto &o) { o.Flow_CND = -2; }), false },
        { "destination",
          otCallTask,
          {},
          unchanged,
          call([](auto &o) { o.Destination = "x"; }),
          false },
        { "route", otCallTask, {}, unchanged, call([](auto &o) { o.RoutePath = "x"; }), false },
        { "raised event is not in the key",
          otRaiseEvent,
          {},
          unchanged,
          [](TComp_Data &d) {
              // Both fields change at once. Since the lines must stay equal, a single case shows
              // that neither the type nor the number of the raised event reaches the key.
              d.Operations_Raise_Event[0].Event_Type = 'I';
              d.Operations_Raise_Event[0].User_Event = 9;
          },
          true },
        { "raise wait",
          otRaiseEvent,
          {},
          unchanged,
          [](TComp_Data &d) { d.Operations_Raise_Event[0].Wait = "Y"; },
          false },
        { "raise destination context",
          otRaiseEvent,
          {},
          unchanged,
          [](TComp_Data &d) { d.Operations_Raise_Event[0].Destination_Context = 2; },
          false },
        { "evaluate expression",
          otEvaluate,
          {},
          unchanged,
          [](TComp_Data &d) { d.Operations_Evaluate[0].Expression = 4; },
          false },
        { "evaluate without return",
          otEvaluate,
          {},
          unchanged,
          [](TComp_Data &d) { d.Operations_Evaluate[0].Return.clear(); },
          false },
        { "block mode is not in the key",
          otBlock,
          {},
          unchanged,
          [](TComp_Data &d) { d.Operations_Block[0].Mode = 'L'; },
          true },
        { "block condition",
          otBlock,
          {},
          unchanged,
          [](TComp_Data &d) { d.Operations_Block[0].Flow_CND = 5; },
          false },
        { "verify mode and title text are not in the key",
          otVerify,
          {},
          unchanged,
          [](TComp_Data &d) {
              // As with the raised event, two fields change together and the expected equality
              // clears both of them.
              d.Operations_Verify[0].Mode = 'W';
              d.Operations_Verify[0].TitleTxt = "T";
          },
          true },
        { "verify display",
          otVerify,
          {},
          unchanged,
          [](TComp_Data &d) { d.Operations_Verify[0].Display = 'S'; },
          false },
        { "verify buttons",
          otVerify,
          {},
          unchanged,
          [](TComp_Data &d) { d.Operations_Verify[0].Buttons = 'Y'; },
          false },
        { "verify message text",
          otVerify,
          {},
          [](TComp_Data &d) { d.Operations_Verify[0].Expression = 0; },
          [](TComp_Data &d) {
              // The expression is set to the same 0 on both sides, which leaves the message text
              // as the only difference and keeps an expression from standing in for it.
              d.Operations_Verify[0].Expression = 0;
              d.Operations_Verify[0].Text = "Other";
          },
          false },
        { "verify error log",
          otVerify,
          {},
          unchanged,
          [](TComp_Data &d) { d.Operations_Verify[0].AppendToErrorLog = 'Y'; },
          false },
        { "verify return value",
          otVerify,
          {},
          unchanged,
          [](TComp_Data &d) { d.Operations_Verify[0].ReturnValue = "A"; },
          false },
        { "input character 44 against 044",
          otInputForm,
          {},
          unchanged,
          [](TComp_Data &d) { d.Operations_Input_Form[0].Character = "044"; },
          true },
        { "input character 44 against 45",
          otInputForm,
          {},
          unchanged,
          [](TComp_Data &d) { d.Operations_Input_Form[0].Character = "45"; },
          false },
        { "input character not a number is a blank",
          otInputForm,
          {},
          [](TComp_Data &d) { d.Operations_Input_Form[0].Character = "x"; },
          [](TComp_Data &d) { d.Operations_Input_Form[0].Character = "32"; },
          true },
        { "input delimiter",
          otInputForm,
          {},
          unchanged,
          [](TComp_Data &d) { d.Operations_Input_Form[0].Delimiter = 'S'; },
          false },
        { "input form number is not in the key",
          otInputForm,
          {},
          unchanged,
          [](TComp_Data &d) { d.Operations_Input_Form[0].Form = 9; },
          true },
        { "output page",
          otOutputForm,
          {},
          unchanged,
          [](TComp_Data &d) { d.Operations_Output_Form[0].Page = 'T'; },
          false },
        { "output I/O file",
          otOutputForm,
          {},
          unchanged,
          [](TComp_Data &d) { d.Operations_Output_Form[0].IO_File = 2; },
          false },
        { "output form number is not in the key",
          otOutputForm,
          {},
          unchanged,
          [](TComp_Data &d) { d.Operations_Output_Form[0].Form = 9; },
          true },
    });
}

TEST_F(LogicLineComparisonTest, InvokeDeclareAndLinkKeys)
{
    // Works like the call helper of the previous test: the edit is captured by value and applied
    // to the first invoke operation when the sides are built.
    const auto invoke = [](std::function<void(TOperation_Invoke &)> f) {
        return [f](TComp_Data &d) { f(d.Operations_Invoke[0]); };
    };
    const auto link = [](std::function<void(TOperation_Link &)> f) {
        return [f](TComp_Data &d) { f(d.Operations_Link[0]); };
    };
    // The operation type of an invoke selects which fields enter its key, so most cases set it on
    // both sides before changing one other field. Setting it on one side only would mix two rules
    // in one comparison.
    run({
        { "invoke sub-kinds with the same service",
          otInvoke,
          {},
          unchanged,
          invoke([](auto &o) { o.OperationType = 'L'; }),
          true },
        { "invoke remote program",
          otInvoke,
          {},
          unchanged,
          invoke([](auto &o) { o.Remote_Program = "other"; }),
          false },
        { "OS command by its stored expression number",
          otInvoke,
          {},
          invoke([](auto &o) {
              o.OperationType = 'O';
              o.Command_expr = 5;
          }),
          invoke([](auto &o) {
              // The service differs, but for this operation type the equal command expression
              // number 5 decides, and the lines stay equal. No expression number 5 is added to
              // either side here; the stored number is enough.
              o.OperationType = 'O';
              o.Command_expr = 5;
              o.Remote_Service = "x";
          }),
          true },
        { "UDP object never compares the service",
          otInvoke,
          {},
          invoke([](auto &o) {
              o.OperationType = 'U';
              o.TaskID_Obj = 0;
          }),
          invoke([](auto &o) {
              // Both sides have object 0, so there is nothing to tell them apart except the
              // service, and the expected equality shows that this type does not fall back to it.
              o.OperationType = 'U';
              o.TaskID_Obj = 0;
              o.Remote_Service = "x";
          }),
          true },
        { "COM method with an unresolved variable",
          otInvoke,
          {},
          invoke([](auto &o) { o.OperationType = 'C'; }),
          invoke([](auto &o) {
              // The property name still tells the two lines apart when the variable behind the
              // call cannot be resolved; a failed lookup on both sides must not make them equal.
              o.OperationType = 'C';
              o.PropertyName = "other";
          }),
          false },
        { "invoke wait", otInvoke, {}, unchanged, invoke([](auto &o) { o.Wait = 'N'; }), false },
        { "return ids outside .NET are not compared",
          otInvoke,
          {},
          unchanged,
          invoke([](auto &o) { o.v10_ReturnValueVariableID = 99; }),
          true },
        { ".NET return ids",
          otInvoke,
          {},
          invoke([](auto &o) { o.OperationType = '.'; }),
          invoke([](auto &o) {
              // The return ids count only for this operation type. The case before sets the same
              // 99 on an invoke of the fixture's own type and expects equality.
              o.OperationType = '.';
              o.v10_ReturnValueVariableID = 99;
          }),
          false },
        { "declared row missing on both sides, same table",
          otDeclare,
          {},
          [](TComp_Data &d) { d.Operations_Declare[0].Index_To_DBTables_Table_Declaration = 7; },
          [](TComp_Data &d) { d.Operations_Declare[0].Index_To_DBTables_Table_Declaration = -1; },
          true },
        { "declared row missing on both sides, other table",
          otDeclare,
          {},
          [](TComp_Data &d) { d.Operations_Declare[0].Index_To_DBTables_Table_Declaration = 7; },
          [](TComp_Data &d) {
              // Index 7 finds no declared row on either side, so the table id is what remains to
              // compare, and 13 on the right makes the lines differ. In the case before, the
              // indexes 7 and -1 are both unresolved and the table ids agree, so the lines are
              // equal even though the indexes are not. When just one side finds its row, the lines
              // differ.
              d.Operations_Declare[0].Index_To_DBTables_Table_Declaration = 7;
              d.Operations_Declare[0].Table_v10ID = 13;
          },
          false },
        { "declared row on one side only",
          otDeclare,
          {},
          unchanged,
          [](TComp_Data &d) { d.Operations_Declare[0].Index_To_DBTables_Table_Declaration = 3; },
          false },
        { "identify modified row",
          otDeclare,
          {},
          [](TComp_Data &d) { d.DBTables[0].IdentifyRowModifications = 84; },
          [](TComp_Data &d) { d.DBTables[0].IdentifyRowModifications = 80; },
          false },
        { "declared access",
          otDeclare,
          {},
          unchanged,
          [](TComp_Data &d) { d.DBTables[0].Access = "R"; },
          false },
        { "link condition Yes against No",
          otLink,
          {},
          unchanged,
          link([](auto &o) { o.Flow_CND = -2; }),
          false },
        { "link conditions 7 and 8",
          otLink,
          {},
          link([](auto &o) { o.Flow_CND = 7; }),
          link([](auto &o) { o.Flow_CND = 8; }),
          false },
        { "link direction",
          otLink,
          {},
          unchanged,
          link([](auto &o) { o.Direction = 'D'; }),
          false },
        { "link evaluate condition",
          otLink,
          {},
          unchanged,
          link([](auto &o) { o.Evaluate_Condition = 'A'; }),
          false },
        { "link mode, table and changed name are not in the key",
          otLink,
          {},
          unchanged,
          link([](auto &o) {
              // Three fields change in one case. Equality is expected, so none of them may enter
              // the key; adding any one of them to the key would break this case.
              o.Mode = 'W';
              o.Table_v10ID = 9;
              o.Table_Changed_Name = "x";
          }),
          true },
    });
}

// Key parts are kept apart: values that would read alike once run together stay different.
TEST_F(LogicLineComparisonTest, KeyPartsNeverRunTogether)
{
    // Each case splits the digits 1, 2, 3 differently between two neighbouring values: 1 and 23 on
    // the left, 12 and 3 on the right. Joined without a separator both would read 123 and the
    // lines would wrongly match, so each case expects a difference.
    run({
        { "invoke return ids 1, 23 against 12, 3",
          otInvoke,
          {},
          [](TComp_Data &d) {
              auto &o = d.Operations_Invoke[0];
              // The return ids are compared only for this operation type, so without it on both
              // sides the case would never reach the parts it is about.
              o.OperationType = '.';
              o.v10_ReturnValueVariableID = 1;
              o.v10_ReturnValueParentID = 23;
          },
          [](TComp_Data &d) {
              auto &o = d.Operations_Invoke[0];
              o.OperationType = '.';
              o.v10_ReturnValueVariableID = 12;
              o.v10_ReturnValueParentID = 3;
          },
          false },
        { "call object 1, component 23 against 12, 3",
          otCallTask,
          {},
          [](TComp_Data &d) {
              d.Operations_Call_Task[0].Call_Object = 1;
              d.Operations_Call_Task[0].Magic_Component_ID = 23;
          },
          [](TComp_Data &d) {
              d.Operations_Call_Task[0].Call_Object = 12;
              d.Operations_Call_Task[0].Magic_Component_ID = 3;
          },
          false },
        { "evaluate return 1, condition 23 against 12, 3",
          otEvaluate,
          {},
          [](TComp_Data &d) {
              d.Operations_Evaluate[0].v10_ReturnVariableID = 1;
              d.Operations_Evaluate[0].Flow_CND = 23;
          },
          [](TComp_Data &d) {
              d.Operations_Evaluate[0].v10_ReturnVariableID = 12;
              d.Operations_Evaluate[0].Flow_CND = 3;
          },
          false },
        { "sort variable 1, size 23 against 12, 3", otNone, kSortSection,
          [](TComp_Data &d) {
              d.Sort_Variables[0].Variable_ID = 1;
              d.Sort_Variables[0].Size = 23;
          },
          [](TComp_Data &d) {
              d.Sort_Variables[0].Variable_ID = 12;
              d.Sort_Variables[0].Size = 3;
          },
          false },
    });
}

TEST_F(LogicLineComparisonTest, SectionItemKeys)
{
    // The trigger type is written before f runs, so f sees the finished type and may change the
    // rest of the event. The captured pointer stays valid because the callers pass string
    // literals.
    const auto event = [](const char *type, std::function<void(TEvent &)> f) {
        return [=](TComp_Data &d) {
            d.Events[0].Trigger_Type = QString::fromLatin1(type);
            f(d.Events[0]);
        };
    };
    // The trigger type chooses which event field is compared. Setting the trigger expression to 8
    // changes nothing for type Q, but makes two events of type E differ; for type T the time is
    // what counts. Component types are grouped in a similar way: D and X are taken as the same, U
    // and D are not.
    run({
        { "event trigger type outside I, S, E, T has no trigger part", otNone, kEventSection,
          event("Q", [](TEvent &) {}), event("Q", [](TEvent &e) { e.Trigger_Expression = 8; }),
          true },
        { "expression events by their expression number", otNone, kEventSection,
          event("E", [](TEvent &) {}), event("E", [](TEvent &e) { e.Trigger_Expression = 8; }),
          false },
        { "timer events by their time", otNone, kEventSection, event("T", [](TEvent &) {}),
          event("T", [](TEvent &e) { e.Trigger_Time = 8; }), false },
        { "event parameters", otNone, kEventSection, unchanged,
          [](TComp_Data &d) { d.Events[0].ParametersNo = 2; }, false },
        { "sort letters are not compared", otNone, kSortSection, unchanged,
          [](TComp_Data &d) { d.Sort_Variables[0].Variable_AA = "C"; }, true },
        { "sort size", otNone, kSortSection, unchanged,
          [](TComp_Data &d) { d.Sort_Variables[0].Size = 11; }, false },
        { "range letters are not compared", otNone, kRangeVariablesSection, unchanged,
          [](TComp_Data &d) { d.Range_Fields[0].Variable_AA = "C"; }, true },
        { "range expression", otNone, kRangeVariablesSection, unchanged,
          [](TComp_Data &d) { d.Range_Fields[0].Exp = 4; }, false },
        { "components of types D and X", otNone, kComponentsSection,
          [](TComp_Data &d) { d.Magic_Components[0].ComponentType = "D"; },
          [](TComp_Data &d) { d.Magic_Components[0].ComponentType = "X"; }, true },
        { "components of types U and D", otNone, kComponentsSection, unchanged,
          [](TComp_Data &d) { d.Magic_Components[0].ComponentType = "D"; }, false },
        { "public right", otNone, kRightsSection, unchanged,
          [](TComp_Data &d) { d.Rights[0].PublicRight = false; }, false },
        { "ids are not in the repository keys", otNone, kModelsSection, unchanged,
          [](TComp_Data &d) {
              // Both ids are changed together, so that neither can keep the models apart. Models
              // are matched by what they contain, which lets the same model be recognised under
              // different ids.
              d.Models[0].ID = 7;
              d.Models[0].v10_ID = 8;
          },
          true },
        { "help name", otNone, kHelpsSection, unchanged,
          [](TComp_Data &d) { d.Help[0].Desc = "Other"; }, false },
        { "data source database", otNone, kDataSourceSection, unchanged,
          [](TComp_Data &d) { d.Tables[0].DBName = "Other"; }, false },
    });
}

// The data sources, models and helps are keyed by their fields as they stand: each field on its
// own tells two items apart, and an item that is not found equals only another not found.
TEST_F(LogicLineComparisonTest, RepositoryItemKeysTellEveryFieldApart)
{
    // Emptying the list makes index 0 point at nothing, which is how a case gets an item that is
    // not found.
    const auto clearModels = [](TComp_Data &d) { d.Models.clear(); };
    // Most edits append to the fixture's value instead of replacing it, so the right side is
    // certain to differ whatever that value is. The trailing blank on the folder and on the device
    // expression shows that these texts are not trimmed, and that the expression "0 " is not read
    // as the number 0. The missing model is tried on each side in turn, because the answer must
    // not depend on which side lacks it.
    run({
        { "model name", otNone, kModelsSection, unchanged,
          [](TComp_Data &d) { d.Models[0].Desc += "x"; }, false },
        { "model class", otNone, kModelsSection, unchanged,
          [](TComp_Data &d) { d.Models[0].MClass += "x"; }, false },
        { "model attribute", otNone, kModelsSection, unchanged,
          [](TComp_Data &d) { d.Models[0].Attribute += "x"; }, false },
        { "model folder, a trailing blank", otNone, kModelsSection, unchanged,
          [](TComp_Data &d) { d.Models[0].Folder += " "; }, false },
        { "model public name", otNone, kModelsSection, unchanged,
          [](TComp_Data &d) { d.Models[0].Pub_name += "x"; }, false },
        { "model comment is not in the key", otNone, kModelsSection, unchanged,
          [](TComp_Data &d) { d.Models[0].Comment += 1; }, true },
        { "a model not found on one side", otNone, kModelsSection, unchanged, clearModels, false },
        { "a model not found on the other side", otNone, kModelsSection, clearModels, unchanged,
          false },
        { "a model not found on either side", otNone, kModelsSection, clearModels, clearModels,
          true },
        { "data source description", otNone, kDataSourceSection, unchanged,
          [](TComp_Data &d) { d.Tables[0].Desc += "x"; }, false },
        { "data source name", otNone, kDataSourceSection, unchanged,
          [](TComp_Data &d) { d.Tables[0].Name += "x"; }, false },
        { "data source folder", otNone, kDataSourceSection, unchanged,
          [](TComp_Data &d) { d.Tables[0].Folder += "x"; }, false },
        { "data source public name", otNone, kDataSourceSection, unchanged,
          [](TComp_Data &d) { d.Tables[0].Public_Name += "x"; }, false },
        { "help type", otNone, kHelpsSection, unchanged,
          [](TComp_Data &d) { d.Help[0].HType += "x"; }, false },
        { "help folder", otNone, kHelpsSection, unchanged,
          [](TComp_Data &d) { d.Help[0].Folder += "x"; }, false },
        { "help public name", otNone, kHelpsSection, unchanged,
          [](TComp_Data &d) { d.Help[0].Public_Name += "x"; }, false },
        { "device expression 0 against 0 and a blank", otNone, kIODeviceSection, unchanged,
          [](TComp_Data &d) { d.IOFiles[0].Expression = "0 "; }, false },
        { "device media", otNone, kIODeviceSection, unchanged,
          [](TComp_Data &d) { d.IOFiles[0].Media = "F"; }, false },
    });
}

// A device refers to its expression by number. Depending on the switch, two such references are
// equal when the expressions share a FlowISN or when they share their text.
TEST_F(LogicLineComparisonTest, DeviceExpressionsFollowTheIsnSwitch)
{
    struct Case
    {
        const char *name;
        int rightFlowISN;
        const char *rightText;
        // Two expected answers for the same data, one for each position of the switch. The last
        // two cases have them opposite, so a comparison that ignored the switch would fail.
        bool equalByISN;
        bool equalByContent;
    };
    const std::vector<Case> cases = {
        { "same FlowISN and text", 40, "A+1", true, true },
        { "same FlowISN, other text", 40, "A+2", true, false },
        { "other FlowISN, same text", 41, "A+1", false, true },
    };
    for (const Case &c : cases) {
        for (bool byISN : { true, false }) {
            SetUp();
            // Set after SetUp, so that nothing SetUp does to the options can undo it, and before
            // the comparison that reads it.
            compareOptions.rbCompareUsedExpressionsByISN = byISN;
            makeSides(
                [](TComp_Data &d) {
                    // The device holds 3 here and 5 on the right, each naming an expression added
                    // on its own side. The numbers never agree, yet the first case expects
                    // equality both ways, so comparing the stored numbers directly would fail it.
                    d.IOFiles[0].Expression = "3";
                    d.Expressions.push_back({ 1, 1, 3, QStringLiteral("A+1"), 40, {} });
                },
                [&](TComp_Data &d) {
                    d.IOFiles[0].Expression = "5";
                    // Only the text and the FlowISN vary between cases; the left side keeps "A+1"
                    // and 40. With 41 and "A+1" the devices differ by ISN but are equal by
                    // content.
                    d.Expressions.push_back(
                        { 1, 1, 5, QString::fromLatin1(c.rightText), c.rightFlowISN, {} });
                });
            EXPECT_EQ(linesEqual(compareOptions, otNone, kIODeviceSection),
                      byISN ? c.equalByISN : c.equalByContent)
                << c.name << (byISN ? " by ISN" : " by content");
        }
    }
}

TEST_F(LogicLineComparisonTest, HeaderLines)
{
    const auto header = [](std::function<void(TBreak_Level &)> f) {
        return [f](TComp_Data &d) { f(d.Break_Levels[0]); };
    };
    // Builds a complete function header, so two function cases differ only in the return
    // expression or in what a case changes afterwards. An argument of 0 is used where the return
    // expression plays no part.
    const auto function = [](int aReturn) {
        return [aReturn](TComp_Data &d) {
            TBreak_Level &b = d.Break_Levels[0];
            b.Level = 'F';
            b.TXT = QStringLiteral("Total");
            b.Scope = 'T';
            b.ReturnValueExpression = aReturn;
        };
    };
    const auto withExpression = [](Change f, int aID, const char *aText) {
        return [=](TComp_Data &d) {
            f(d);
            // The expression is added after f has set up the header that refers to it. Its FlowISN
            // is derived from the id, 30 for 3 and 40 for 4, so id and FlowISN always change
            // together and the ISN cases depend on the id alone, while the text can be varied
            // freely.
            d.Expressions.push_back({ 1, 1, aID, QString::fromLatin1(aText), aID * 10, {} });
        };
    };
    // This header follows a rule of its own in the table below: without a main table it equals a
    // plain header, and a main table, another comment or an SQL task on one side makes the
    // difference.
    const auto mainSource = header([](TBreak_Level &b) {
        b.Level = 'R';
        b.Typ = 'M';
    });
    struct Case
    {
        const char *name;
        bool byISN;
        Change left;
        Change right;
        bool equal;
    };
    // Several cases capture function and mainSource by reference, so those helpers must be
    // declared before this list and live as long as it does. For conditions the sign is ignored:
    // -7 equals 7, while 7 and 8 differ. The return expression is compared by id or by text
    // depending on byISN, so "A" under ids 3 and 4 differs in one mode and is equal in the other.
    const std::vector<Case> cases = {
        { "condition -7 against 7", true, header([](auto &b) { b.Enabled = -7; }),
          header([](auto &b) { b.Enabled = 7; }), true },
        { "condition 7 against 8", true, header([](auto &b) { b.Enabled = 7; }),
          header([](auto &b) { b.Enabled = 8; }), false },
        { "condition Yes against No", true, unchanged, header([](auto &b) { b.Enabled = 78; }),
          false },
        { "type", true, unchanged, header([](auto &b) { b.Level = 'G'; }), false },
        { "sub-kind", true, unchanged, header([](auto &b) { b.Typ = 'S'; }), false },
        { "property", true, unchanged, header([](auto &b) { b.Prop = "78"; }), false },
        { "scope of a task header is not compared", true, unchanged,
          header([](auto &b) { b.Scope = 'G'; }), true },
        { "scope of a function", true, function(0),
          [&](TComp_Data &d) {
              function(0)(d);
              // The same change of scope is ignored on a task header in the case before; it counts
              // only because both sides are function headers here.
              d.Break_Levels[0].Scope = 'G';
          },
          false },
        { "variable change header by field id", true, header([](auto &b) {
              b.Level = 'V';
              b.Typ = 'C';
              b.FieldID = 1;
          }),
          header([](auto &b) {
              b.Level = 'V';
              b.Typ = 'C';
              b.FieldID = 2;
          }),
          false },
        { "function return by id (ISN)", true, withExpression(function(3), 3, "A"),
          withExpression(function(3), 3, "B"), true },
        { "function return, other ids (ISN)", true, withExpression(function(3), 3, "A"),
          withExpression(function(4), 4, "A"), false },
        { "function return by text (content)", false, withExpression(function(3), 3, "A"),
          withExpression(function(4), 4, "A"), true },
        { "function return, other texts (content)", false, withExpression(function(3), 3, "A"),
          withExpression(function(3), 3, "B"), false },
        { "main source against another header, no main table", true, mainSource, unchanged, true },
        { "main source with a main table against another header", true,
          [&](TComp_Data &d) {
              mainSource(d);
              // The main table is set on both the program and its task, so the two records agree
              // whichever of them is read.
              d.Programs[1].Main_Table_v10_ID = 5;
              d.Tasks[0].Main_Table_v10_ID = 5;
          },
          unchanged, false },
        { "main source against another header, other comment", true, mainSource,
          header([](auto &b) { b.Comment = 4; }), false },
        { "main sources, one an SQL task", true, mainSource,
          [&](TComp_Data &d) {
              mainSource(d);
              // The flag is a character on the program and a string on the task, and both are set
              // so that the two records agree.
              d.Programs[1].SQL = 'Y';
              d.Tasks[0].SQL = "Y";
          },
          false },
    };
    for (const Case &c : cases) {
        SetUp();
        compareOptions.rbCompareUsedExpressionsByISN = c.byISN;
        makeSides(c.left, c.right);
        EXPECT_EQ(linesEqual(compareOptions, otNone), c.equal) << c.name;
        // AreSectionItemsEqual must give the same answer as the direct comparison of the two
        // lines, so each header case is asked both ways.
        EXPECT_EQ(AreSectionItemsEqual(compareOptions, compare_test::FirstTwoSlots(), otNone,
                                       otNone, {}, {}, {}, {}, 0, 0, 0, 0),
                  c.equal)
            << c.name;
    }
}

TEST_F(LogicLineComparisonTest, HeaderIndexesOutsideTheirArrays)
{
    // The right header gets another level so that the first check, with valid indexes, has a real
    // difference to find. The later checks vary only the last two arguments, the header indexes.
    makeSides(unchanged, [](TComp_Data &d) { d.Break_Levels[0].Level = 'G'; });
    EXPECT_FALSE(CompareLogicLines(compareOptions, otNone, otNone, {}, {}, 0, 0, 0, 0,
                                   model::SideInSlot(0), model::SideInSlot(1)));
    // Neither 5 nor 9 exists, so both sides read as empty text and are equal although the indexes
    // differ.
    EXPECT_TRUE(CompareLogicLines(compareOptions, otNone, otNone, {}, {}, 0, 0, 5, 9,
                                  model::SideInSlot(0), model::SideInSlot(1)))
        << "both beyond: empty texts";
    // Here the left header exists and the right one does not, so a real text meets an empty one
    // and the lines differ.
    EXPECT_FALSE(CompareLogicLines(compareOptions, otNone, otNone, {}, {}, 0, 0, 0, 9,
                                   model::SideInSlot(0), model::SideInSlot(1)));
    // A negative index is not treated like one past the end: two lines without a header index are
    // unequal, even though the indexes are the same.
    EXPECT_FALSE(CompareLogicLines(compareOptions, otNone, otNone, {}, {}, 0, 0, -1, -1,
                                   model::SideInSlot(0), model::SideInSlot(1)))
        << "no header index";
}

TEST_F(LogicLineComparisonTest, GenericPropertiesDecideLinesWhoseKeysAgree)
{
    const auto property = [](int aName, const char *aValue) {
        TOperProp p;
        p.PropertyNameID = aName;
        p.PropertyValue = QString::fromLatin1(aValue);
        return p;
    };
    struct Case
    {
        const char *name;
        TOperationType kind;
        Change right;
        bool equal;
    };
    // The properties are a second step after the keys. For a call, block or output form, a
    // changed, removed or added property is enough to make the lines differ. Links and declares
    // skip that step, so the change from "a" to "b" that separates two calls leaves them equal.
    const std::vector<Case> cases = {
        { "call with a changed property", otCallTask,
          [&](TComp_Data &d) { d.Operations_Call_Task[0].Properties = { property(1, "b") }; },
          false },
        { "block with a removed property", otBlock,
          [&](TComp_Data &d) { d.Operations_Block[0].Properties.clear(); }, false },
        { "output form with an added property", otOutputForm,
          [&](TComp_Data &d) {
              d.Operations_Output_Form[0].Properties.push_back(property(2, "x"));
          },
          false },
        { "link lines have no property step", otLink,
          [&](TComp_Data &d) { d.Operations_Link[0].Properties = { property(1, "b") }; }, true },
        { "declare lines have no property step", otDeclare,
          [&](TComp_Data &d) { d.Operations_Declare[0].Properties = { property(1, "b") }; }, true },
    };
    // Gives each tested kind the same single property, 1 with value "a", so one starting point
    // serves every case whatever kind it compares.
    const Change withProperties = [&](TComp_Data &d) {
        d.Operations_Call_Task[0].Properties = { property(1, "a") };
        d.Operations_Block[0].Properties = { property(1, "a") };
        d.Operations_Output_Form[0].Properties = { property(1, "a") };
        d.Operations_Link[0].Properties = { property(1, "a") };
        d.Operations_Declare[0].Properties = { property(1, "a") };
    };
    for (const Case &c : cases) {
        SetUp();
        makeSides(withProperties, [&](TComp_Data &d) {
            // The common properties go in first and the case's edit follows. In the other order
            // the assignments in withProperties would wipe out the edit and the two sides would be
            // the same.
            withProperties(d);
            c.right(d);
        });
        EXPECT_EQ(linesEqual(compareOptions, c.kind), c.equal) << c.name;
        EXPECT_EQ(AreSectionItemsEqual(compareOptions, compare_test::FirstTwoSlots(), c.kind,
                                       c.kind, {}, {}, {}, {}, 0, 0, 0, 0),
                  c.equal)
            << c.name;
    }
}

// "name id:first value:second value" per changed property.
std::vector<std::string> changedShape(const std::vector<TChangedOperProp> &aChanged)
{
    std::vector<std::string> out;
    // The id is filled in first, then both values in a single arg call. That call replaces its
    // markers in one pass, so a percent sign followed by a digit in the first value would not be
    // taken for a marker.
    for (const TChangedOperProp &c : aChanged)
        out.push_back(QStringLiteral("%1:%2:%3")
                          .arg(c.PropertyNameID)
                          .arg(c.PropertyValue1, c.PropertyValue2)
                          .toStdString());
    return out;
}

TEST(BuildChangedOperProps, ListsEveryPropertyThatDiffers)
{
    // The ids of these two names are looked up at run time and not written as numbers, which is
    // why the expected text of one case is put together from the id.
    const int compiled = foundation::GetDisplayItemPropertyID(QStringLiteral("CompiledCode"));
    const int compileTime = foundation::GetDisplayItemPropertyID(QStringLiteral("CompileTime"));
    // The list keeps its order and its repeated ids. A map would lose the second entry with id 7,
    // which the cases with a name twice on the left depend on.
    const auto props = [](std::vector<std::pair<int, const char *>> aList) {
        std::vector<TOperProp> out;
        for (const auto &[id, value] : aList) {
            TOperProp p;
            p.PropertyNameID = id;
            p.PropertyValue = QString::fromLatin1(value);
            out.push_back(p);
        }
        return out;
    };
    struct Case
    {
        const char *name;
        TOperationType kind;
        std::vector<TOperProp> left;
        std::vector<TOperProp> right;
        std::vector<std::string> expected;
    };
    std::vector<TOperProp> elevenLeft;
    std::vector<TOperProp> elevenRight;
    std::vector<std::string> elevenExpected;
    // Builds eleven properties that all change from "a" to "b", giving "1:a:b" up to "11:a:b". The
    // expected list has an entry for each, so the result may neither be cut short nor reordered.
    for (int id = 1; id <= 11; ++id) {
        elevenLeft.push_back(props({ { id, "a" } })[0]);
        elevenRight.push_back(props({ { id, "b" } })[0]);
        elevenExpected.push_back(std::to_string(id) + ":a:b");
    }
    // A property found on one side only is reported with its value first and an empty second
    // value, whichever side it came from: "2:x:" comes from the right, "3:y:" from the left.
    // Matching is by name and does not use up the right entry. With 7:a and 7:b on the left and
    // 7:a on the right, the first pair agrees and the second is compared with the same right
    // entry, giving "7:b:a".
    const std::vector<Case> cases = {
        { "two empty lists", otCallTask, {}, {}, {} },
        { "equal lists in another order",
          otCallTask,
          props({ { 1, "a" }, { 2, "b" } }),
          props({ { 2, "b" }, { 1, "a" } }),
          {} },
        { "a changed value, left first",
          otCallTask,
          props({ { 1, "a" } }),
          props({ { 1, "b" } }),
          { "1:a:b" } },
        { "values compare exactly",
          otCallTask,
          props({ { 1, "a" } }),
          props({ { 1, "a " } }),
          { "1:a:a " } },
        { "present on the right only", otCallTask, {}, props({ { 2, "x" } }), { "2:x:" } },
        { "present on the left only", otCallTask, props({ { 3, "y" } }), {}, { "3:y:" } },
        { "compiled code of an Invoke is skipped",
          otInvoke,
          props({ { compiled, "a" }, { compileTime, "1" } }),
          props({ { compiled, "b" }, { compileTime, "2" } }),
          {} },
        { "compiled code of another kind is compared",
          otCallTask,
          props({ { compiled, "a" } }),
          props({ { compiled, "b" } }),
          { std::to_string(compiled) + ":a:b" } },
        { "a name twice on the left, first right match answers both",
          otCallTask,
          props({ { 7, "a" }, { 7, "b" } }),
          props({ { 7, "a" } }),
          { "7:b:a" } },
        { "a name twice on the left, both differing",
          otCallTask,
          props({ { 7, "b" }, { 7, "c" } }),
          props({ { 7, "a" } }),
          { "7:b:a", "7:c:a" } },
        { "eleven changes", otCallTask, elevenLeft, elevenRight, elevenExpected },
    };
    for (const Case &c : cases) {
        // Starts with three entries on purpose. If the function appended instead of replacing,
        // even the case with two empty lists would end with three entries and fail.
        std::vector<TChangedOperProp> changed(3); // replaced whole
        BuildChangedOperProps(model::SideInSlot(0), model::SideInSlot(1), c.kind, c.left, c.right,
                              changed);
        EXPECT_EQ(changedShape(changed), c.expected) << c.name;
    }
}

} // namespace
