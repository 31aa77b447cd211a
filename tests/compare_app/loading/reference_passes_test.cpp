// The passes after a side is read, the component references made non-negative, the program
// arrays' capacities raised for a comparison's second project, and the control-type table the
// model readers number control types by.

#include "compare_app/loading/reference_passes.h"
#include "compare_app/model/loading_arrays.h"
#include "compare_app/model/project_store.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/source_versions.h"
#include "foundation/interned_names.h"
#include "fresh_state.h"
#include "model/capacities.h"
#include "model/loading/workspace.h"
#include "model/model_reader.h"
#include "model/store.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using namespace compare_app::loading;
using namespace records;

::model::TComp_Data &current()
{
    // The index -1 picks the data being loaded, which is separate from the per-side slots in the
    // compare store. The last test relies on that difference, as it fills this object and slot 1
    // with different rows.
    return *::model::sideData(-1);
}

// Three ranges are enough because the passes are driven here by two flags. Before1310 leaves both
// off, Is1310 sets the first alone, and From1320 sets both.
enum class Version { Before1310, Is1310, From1320 };

void setVersion(Version aVersion)
{
    // The flags are emptied before the two are set, so no other flag from an earlier case carries
    // over. From1320 also counts as 13.10 or later, since the first flag is off for Before1310
    // alone.
    auto &flags = compare_app::readers::readersState().versions.flags;
    flags = {};
    flags.IsSource1310OrLater = aVersion != Version::Before1310;
    flags.IsSource1320OrLater = aVersion == Version::From1320;
}

// Fixture for tests that change two pieces of shared state, the reader's source version and the
// compare store's array state. Both have to be put back, or a later test would run under this
// one's version or raised capacities.
class ReferencePassesTest : public FreshStateTest
{
protected:
    void TearDown() override
    {
        // The version and array state are cleared before the base class's teardown runs. Without
        // the array reset, raised capacities would survive the next InitGlobalTables call, as the
        // capacities test below shows.
        compare_app::readers::readersState().versions.reset();
        compare_app::model::compareStore().Arrays.reset();
        FreshStateTest::TearDown();
    }
};

// A help screen (identifier 12), a data source (identifier 9) and a right (identifier 30) under
// the numbers given, and item 7 of component 2 of the given type and identifier.
void addRepositoryRows(::model::TComp_Data &d, int aHelp, int aTable, int aRight,
                       const char *aItemType, int aItemIdentifier)
{
    // Row 0 is left as a default row and the real one goes to index 1. The number is stored in the
    // row separately from the index, so a caller can pass 5 for the row at index 1 and a pass must
    // then report 5.
    d.Help.resize(2);
    d.Help[1].Help_ID = aHelp;
    d.Help[1].v10_ID = 12;
    d.Tables.resize(2);
    d.Tables[1].ID = aTable;
    d.Tables[1].v10_ID = 9;
    TRight right;
    // The right is appended rather than placed at index 1, so in an empty list it is row 0. It has
    // to be found by its identifier 30, not by its place.
    right.Right_ID = aRight;
    right.v10_ID = 30;
    d.Rights.push_back(right);
    TMagic_Component_Item item;
    item.Component_ID = 2;
    // The letter tells which kind of object the item is. The callers pass "M" with a model's
    // identifier and "T" with a data source's.
    item.Item_Type_Letter = QString::fromLatin1(aItemType);
    item.v10_ID = aItemIdentifier;
    item.Item_ID = 7;
    d.Magic_Component_Items.push_back(item);
}

// The repository rows most cases refer to: help screen 1 (identifier 12), model 1 (identifier
// 40), data source 1 (identifier 9) with columns 1 and 2 (ISNs 101 and 102), right 1
// (identifier 30), component 2's model item 7 (identifier 40).
void fillRepositories(::model::TComp_Data &d)
{
    // All three numbers are 1 and differ from the identifiers 12, 9 and 30, so an expected text
    // shows at once whether a reference was converted.
    addRepositoryRows(d, 1, 1, 1, "M", 40);
    d.Models.resize(2);
    d.Models[1].ID = 1;
    d.Models[1].v10_ID = 40;
    for (int column : { 1, 2 }) {
        TTable_Field field;
        field.Table_ID = 1;
        field.Field_ID = column;
        // The ISN is kept apart from the column number so that a key segment's change from 2 to
        // 102 is visible. These two columns have no attribute and no picture, so they also appear
        // as two empty texts at the start of the picture case.
        field.ISN = 100 + column;
        d.Table_Fields.push_back(field);
    }
}

// Builds a property row of model 1. Component 0 stands for the project's own reference, while a
// nonzero component makes the value refer to that component's items.
TModel_Property modelProperty(const char *aName, const char *aValue, int aComponent = 0)
{
    TModel_Property row;
    row.Model_ID = 1;
    row.Name = QString::fromLatin1(aName);
    row.Value = QString::fromLatin1(aValue);
    row.Magic_Component_ID = aComponent;
    return row;
}

// One table row of a test: the data to add, the pass to run, and the text the data must give
// afterwards. The fill and observe members are std::function because several of the lambdas
// capture values, while a pass is a plain function.
struct PassCase
{
    // Shown as the trace when the case fails, so it should state the rule being checked.
    const char *what;
    Version version;
    std::function<void(::model::TComp_Data &)> fill;
    void (*pass)();
    std::function<std::string(const ::model::TComp_Data &)> observe;
    const char *expected;
};

// Runs each case's pass on fresh data of its version: the rows every case shares (aShared),
// then the case's own, then aBeforePass (nothing when empty).
template<std::size_t N>
void runPassCases(const PassCase (&aCases)[N], void (*aShared)(::model::TComp_Data &),
                  void (*aBeforePass)() = nullptr)
{
    // The order matters. The version is set after the reset so that the reset cannot undo it, and
    // the shared rows come before the case's own because some fills build on them. The data is
    // fetched anew through current() at each step, so no reference from before the reset is used.
    for (const PassCase &row : aCases) {
        SCOPED_TRACE(row.what);
        ResetAllState();
        setVersion(row.version);
        aShared(current());
        row.fill(current());
        // This hook runs once all rows are in place. The variable cases use it to build the
        // indexes, which have to cover the rows the case itself added.
        if (aBeforePass)
            aBeforePass();
        row.pass();
        // The expected text is a char pointer but the observed one is a std::string, so the two
        // are compared by content.
        EXPECT_EQ(row.observe(current()), row.expected);
    }
}

// The texts of one field of every row, each followed by "|".
template<class Row, class Field>
std::string fieldTexts(const std::vector<Row> &aRows, Field Row::*aField)
{
    // An empty field still adds its "|", so the number of rows can be read from the result: values
    // 0, 3, 0, 0 give "0|3|0|0|", and an empty text shows as a bare "|". No rows at all give an
    // empty string.
    std::string text;
    for (const Row &row : aRows) {
        // The branch is chosen at compile time because the last one would not compile for text
        // fields: std::to_string takes numbers only. A field of a further text type needs its own
        // branch here.
        if constexpr (std::is_same_v<Field, QString>)
            text += (row.*aField).toStdString() + "|";
        else if constexpr (std::is_same_v<Field, records::PooledText>)
            text += (row.*aField).text().toStdString() + "|";
        else
            text += std::to_string(row.*aField) + "|";
    }
    return text;
}

TEST_F(ReferencePassesTest, EachPassConvertsWhatItNamesAndNothingElse)
{
    const auto modelValues = [](const ::model::TComp_Data &d) {
        return fieldTexts(d.Model_Properties, &TModel_Property::Value);
    };
    // The seven rows give "1|0|0||x|12|12|" before 13.10. Identifier 12 becomes help screen 1 and
    // the unknown 13 becomes 0, while "0", the empty text and "x" stay. The component's Tooltip
    // and the Width keep their 12, so a matching number alone is not enough for a conversion.
    const auto helpProperties = [](::model::TComp_Data &d) {
        for (const char *value : { "12", "13", "0", "", "x" })
            d.Model_Properties.push_back(modelProperty("HelpScreen", value));
        d.Model_Properties.push_back(modelProperty("Tooltip", "12", 2));
        d.Model_Properties.push_back(modelProperty("Width", "12"));
    };
    // Returns a fill for a form property of the given name. The inner lambda copies only the
    // pointer, so the argument must outlive the run, as string literals do.
    const auto formProperty = [](const char *aName) {
        return [aName](::model::TComp_Data &d) {
            TDisplay_Property row;
            // Form properties carry a numeric property ID instead of a name, so the row gets the
            // ID registered for the name rather than the text.
            row.PropertyNameID = foundation::GetDisplayItemPropertyID(QString::fromLatin1(aName));
            row.Value = QStringLiteral("12");
            d.Display_Properties.push_back(row);
        };
    };
    const auto formValue = [](const ::model::TComp_Data &d) {
        return d.Display_Properties.at(0).Value.toStdString();
    };
    // Both rows have the same name, value and component, so the expected "1|12" can come only from
    // the pass treating a column's property and its sub-property differently.
    const auto columnProperty = [](::model::TComp_Data &d) {
        TTable_Field_Property row;
        row.Name = QStringLiteral("HelpPrompt");
        row.Value = QStringLiteral("12");
        row.Magic_Component_ID = 3;
        d.Table_Fields_Props.push_back(row);
        TTable_Field_Sub_Property sub;
        sub.Name = QStringLiteral("HelpPrompt");
        sub.Value = QStringLiteral("12");
        sub.Magic_Component_ID = 3;
        d.Table_Fields_Sub_Props.push_back(sub);
    };
    const auto columnValues = [](const ::model::TComp_Data &d) {
        return d.Table_Fields_Props.at(0).Value.text().toStdString() + "|"
            + d.Table_Fields_Sub_Props.at(0).Value.toStdString();
    };
    // Two forms share the identifier 8, one in task 0 of program 1 and one in task 2 of program 5,
    // and the file belongs to program 5. The number found therefore tells which task was searched:
    // 0x8000 gives aFormNumber and 2 gives 4.
    const auto ioFile = [](int aDefinition, int aFormNumber) {
        return [=](::model::TComp_Data &d) {
            for (const auto &[program, task] : { std::pair { 1, 0 }, std::pair { 5, 2 } }) {
                TDisplay form;
                form.Program_ID = program;
                form.Task_ID = task;
                form.v10_ID = 8;
                // Program 1's form takes the caller's number, which lets a case try one beyond 16
                // bits. For 70000 the expected result is 0, not the 4464 that cutting it to 16
                // bits would leave.
                form.Display_ID = program == 1 ? aFormNumber : 4;
                d.Displays.push_back(form);
            }
            TIOFile file;
            file.Program_ID = 5;
            file.PageHeaderForm = 8;
            file.PageHeaderFormDefinitionTask = aDefinition;
            d.IOFiles.push_back(file);
        };
    };
    const auto headerForm = [](const ::model::TComp_Data &d) {
        return std::to_string(d.IOFiles.at(0).PageHeaderForm);
    };
    const auto controls = [](::model::TComp_Data &d) {
        // Form 1 holds the parent (identifier 50, number 3); form 2 holds a child naming it.
        const struct
        {
            // For each control: its form, its number, its identifier and its parent's identifier.
            // The expected parents are "0|3|0|0|". The second row finds identifier 50 on form 1
            // and takes its number 3, the third looks for 50 on form 2 and gets 0, and 99 exists
            // nowhere and gives 0 too.
            int display, item, v10, father;
        } rows[] = { { 1, 3, 50, 0 }, { 1, 4, 51, 50 }, { 2, 1, 60, 50 }, { 1, 5, 52, 99 } };
        for (const auto &row : rows) {
            TDisplay_Item item;
            item.Program_ID = 1;
            item.Task_ID = 1;
            item.Display_ID = row.display;
            item.Item_ID = row.item;
            item.v10_ID = row.v10;
            item.ISN_Father = row.father;
            d.Display_Items.push_back(item);
        }
    };
    const auto parents = [](const ::model::TComp_Data &d) {
        return fieldTexts(d.Display_Items, &TDisplay_Item::ISN_Father);
    };
    // The segment names column 2 of table 1, whose ISN is 102. The two source tables both name
    // identifier 9, and the same object is pushed twice with only the component changed in
    // between, so the first becomes 1 and the second stays 9.
    const auto segments = [](::model::TComp_Data &d) {
        TTable_Key_Segment segment;
        segment.Table_ID = 1;
        segment.Column = 2;
        d.Table_Key_Segments.push_back(segment);
        TSource_Table source;
        source.ST_Table_ID = 9;
        d.Source_Tables.push_back(source);
        source.ST_Magic_Component_ID = 2;
        d.Source_Tables.push_back(source);
    };
    const auto tableReferences = [](const ::model::TComp_Data &d) {
        return std::to_string(d.Table_Key_Segments.at(0).Column) + "|"
            + std::to_string(d.Source_Tables.at(0).ST_Table_ID) + "|"
            + std::to_string(d.Source_Tables.at(1).ST_Table_ID);
    };
    // Right 30 exists and becomes number 1. The menu entry names 31, which no right has, so it
    // ends as 0 instead of keeping an identifier that could be mistaken for a number.
    const auto programRight = [](::model::TComp_Data &d) {
        d.Programs.resize(2);
        d.Programs[1].Right_Execute = 30;
        TMenu_Entry entry;
        entry.Rights = 31;
        d.Menu_Entries.push_back(entry);
    };
    const auto rights = [](const ::model::TComp_Data &d) {
        return std::to_string(d.Programs.at(1).Right_Execute) + "|"
            + std::to_string(d.Menu_Entries.at(0).Rights);
    };
    // Here the reference sits in SubModel_ID and the value is empty, so the case reads that field
    // back and not the value.
    const auto subModel = [](::model::TComp_Data &d) {
        TModel_Property row = modelProperty("GuiDisplay", "");
        row.SubModel_ID = 40;
        d.Model_Properties.push_back(row);
    };
    const auto subModelId = [](const ::model::TComp_Data &d) {
        return std::to_string(d.Model_Properties.at(0).SubModel_ID);
    };
    // Both rows name model 40, and the project has a model with that identifier as well. The
    // component's row must still take the item number 7, and the row with component 0 must be left
    // for another pass, not changed by this one.
    const auto componentModel = [](::model::TComp_Data &d) {
        d.Model_Properties.push_back(modelProperty("Model", "40", 2));
        d.Model_Properties.push_back(modelProperty("Model", "40", 0));
    };
    // Component 2 lists model 40 a second time, as item 8.
    const auto componentModelTwice = [&](::model::TComp_Data &d) {
        // The lambda holds componentModel by reference, which works because the cases run before
        // this test function returns. Copying item 0 relies on the shared repository rows having
        // been added before the case's own.
        componentModel(d);
        TMagic_Component_Item again = d.Magic_Component_Items.at(0);
        again.Item_ID = 8;
        d.Magic_Component_Items.push_back(again);
    };
    // Event 70 of program 1 has the number 6. The two triggers differ only in type, so "6|70|6"
    // shows that type U is converted and S is not. The handler sits in program 5 but names the
    // main program as the defining task, so it finds the same event.
    const auto userEvents = [](::model::TComp_Data &d) {
        TEvent event;
        event.Program_ID = 1;
        event.v10_ID = 70;
        event.Event_ID = 6;
        d.Events.push_back(event);
        for (const char *type : { "U", "S" }) {
            TModel_Trigger trigger;
            trigger.Trigger_Type = QString::fromLatin1(type);
            trigger.Trigger = QStringLiteral("70");
            d.Model_Triggers.push_back(trigger);
        }
        TEvent_Handler handler;
        handler.Program_ID = 5;
        handler.Event_Type = QLatin1Char('U');
        handler.User_Event = 70;
        handler.User_Event_Definition_Task = 0x8000;
        d.Event_Handlers.push_back(handler);
    };
    const auto events = [](const ::model::TComp_Data &d) {
        return d.Model_Triggers.at(0).Trigger.toStdString() + "|"
            + d.Model_Triggers.at(1).Trigger.toStdString() + "|"
            + std::to_string(d.Event_Handlers.at(0).User_Event);
    };
    // The two calls differ only in mode and both hold 33, which is a task's identifier in program
    // 5. Mode T takes that task's number 4, while mode P keeps 33 even though a task with that
    // identifier exists.
    const auto callTasks = [](::model::TComp_Data &d) {
        TTask task;
        task.Program_ID = 5;
        task.v10_ID = 33;
        task.Task_No = 4;
        d.Tasks.push_back(task);
        TOperation_Call_Task call;
        call.Program_ID = 5;
        call.Mode = QLatin1Char('T');
        call.Call_Object = 33;
        d.Operations_Call_Task.push_back(call);
        call.Mode = QLatin1Char('P');
        d.Operations_Call_Task.push_back(call);
    };
    const auto calls = [](const ::model::TComp_Data &d) {
        return std::to_string(d.Operations_Call_Task.at(0).Call_Object) + "|"
            + std::to_string(d.Operations_Call_Task.at(1).Call_Object);
    };
    // This conversion runs from a number to an ISN: the argument's expression 3 becomes 77.
    // Program and task are set alike on both rows because an expression number alone does not say
    // whose expression is meant.
    const auto argumentExpressions = [](::model::TComp_Data &d) {
        TExpression expression;
        expression.Program_ID = 5;
        expression.Task_ID = 2;
        expression.Exp_ID = 3;
        expression.FlowISN = 77;
        d.Expressions.push_back(expression);
        TOperation_Call_Task_Argument argument;
        argument.Program_ID = 5;
        argument.Task_ID = 2;
        argument.Expression = 3;
        d.Operations_Call_Task_Arguments.push_back(argument);
    };
    const auto argumentExpression = [](const ::model::TComp_Data &d) {
        return std::to_string(d.Operations_Call_Task_Arguments.at(0).Expression);
    };
    // The first two columns have a picture of spaces, which counts as empty. The date column gets
    // "##/##/####", and the alpha column ends with an empty text rather than its two spaces.
    const auto pictures = [](::model::TComp_Data &d) {
        for (const char *attribute : { "FIELD_DATE", "FIELD_ALPHA", "FIELD_TIME" }) {
            TTable_Field field;
            field.Attribute = QString::fromLatin1(attribute);
            field.Picture = QStringLiteral("  ");
            d.Table_Fields.push_back(field);
        }
        // The last column pushed is the time column. Giving it a picture shows that a default does
        // not replace one that is already there.
        d.Table_Fields.back().Picture = QStringLiteral("HH:MM");
    };
    const auto pictureTexts = [](const ::model::TComp_Data &d) {
        return fieldTexts(d.Table_Fields, &TTable_Field::Picture);
    };

    // Where a pass depends on the version, the same fill appears on both sides of the limit. The
    // case at the later version then expects its input back unchanged, which would fail if the
    // version check were lost.
    const PassCase cases[] = {
        { "help screens by identifier; not a number, 0 or empty kept; a missing one is 0; a "
          "component's property and other properties kept",
          Version::Before1310, helpProperties, ResolveHelpReferences, modelValues,
          "1|0|0||x|12|12|" },
        { "no help screen conversion from 13.20 on", Version::From1320, helpProperties,
          ResolveHelpReferences, modelValues, "12|13|0||x|12|12|" },
        { "a column property's help screen is converted even with a component, a sub-property's "
          "not",
          Version::Before1310, columnProperty, ResolveHelpReferences, columnValues, "1|12" },
        { "a form's HelpScreen is converted", Version::Before1310, formProperty("HelpScreen"),
          ResolveHelpReferences, formValue, "1" },
        { "a form's Tooltip is not", Version::Before1310, formProperty("Tooltip"),
          ResolveHelpReferences, formValue, "12" },
        { "a page header form defined in the main program is looked up there", Version::Before1310,
          ioFile(0x8000, 2), ResolveIOFileFormReferences, headerForm, "2" },
        { "a page header form of the own task", Version::Before1310, ioFile(2, 2),
          ResolveIOFileFormReferences, headerForm, "4" },
        { "a form number past 65535 is stored as 0", Version::Before1310, ioFile(0x8000, 70000),
          ResolveIOFileFormReferences, headerForm, "0" },
        { "no I/O form conversion from 13.10 on", Version::Is1310, ioFile(0x8000, 2),
          ResolveIOFileFormReferences, headerForm, "8" },
        { "a parent control is found in the same form only", Version::From1320, controls,
          ResolveDisplayItemReferences, parents, "0|3|0|0|" },
        { "key segments name their columns by ISN before 13.20; source tables by number, a "
          "component's left alone",
          Version::Is1310, segments, ResolveTableReferences, tableReferences, "102|1|9" },
        { "key segments are kept from 13.20 on", Version::From1320, segments,
          ResolveTableReferences, tableReferences, "2|1|9" },
        { "rights by identifier, a missing one 0", Version::Before1310, programRight,
          ResolveProgramRightReferences, rights, "1|0" },
        { "no rights conversion from 13.10 on", Version::Is1310, programRight,
          ResolveProgramRightReferences, rights, "30|31" },
        // A models file read alone names sub-models by number through the shared reader's pass.
        { "sub-models by identifier", Version::Is1310, subModel,
          ::model::ResolveModelPropertyReferences, subModelId, "1" },
        { "a component's model becomes its item's number; the project's own stays", Version::Is1310,
          componentModel, ResolveComponentReferences, modelValues, "7|40|" },
        { "an item a component lists twice: the later one", Version::Is1310, componentModelTwice,
          ResolveComponentReferences, modelValues, "8|40|" },
        { "user events of the main program; other trigger types kept", Version::Is1310, userEvents,
          ResolveModelTriggerReferences, events, "6|70|6" },
        { "called tasks of mode T only", Version::Is1310, callTasks, ResolveCallTaskReferences,
          calls, "4|33" },
        { "argument expressions become FlowISNs before 13.10", Version::Before1310,
          argumentExpressions, ResolveExpressionReferences, argumentExpression, "77" },
        { "argument expressions kept from 13.10 on", Version::Is1310, argumentExpressions,
          ResolveExpressionReferences, argumentExpression, "3" },
        { "empty pictures take their attribute's default", Version::From1320, pictures,
          // (the two columns of every case first: no attribute, no picture)
          FillDefaultFieldPictures, pictureTexts, "||##/##/####||HH:MM|" },
    };
    // No hook is given, so these passes run on the bare rows without the indexes that the variable
    // cases need.
    runPassCases(cases, fillRepositories);
}

// The variables most variable cases refer to: the main program's A (identifier 11) and B (12);
// program 2's top task 0 (identifier 1) defines C (21), its subtask 2 (identifier 5) defines D,
// E and F (31, 32, 33).
void fillVariables(::model::TComp_Data &aData)
{
    // Programs are reached by their number, so three entries are made for programs 1 and 2 and
    // entry 0 stays unused.
    aData.Programs.resize(3);
    for (int program : { 1, 2 })
        aData.Programs[std::size_t(program)].Program_ID = program;
    const struct
    {
        // Identifier 1 occurs in both programs, so a task can be found only by program and
        // identifier together. The order of the rows matters as well: the header case reaches
        // program 2's top task as entry 1 and its subtask as entry 2.
        int program, task, identifier;
    } tasks[] = { { 1, 0, 1 }, { 2, 0, 1 }, { 2, 2, 5 } };
    for (const auto &t : tasks) {
        TTask row;
        row.Program_ID = t.program;
        row.Task_ID = t.task;
        row.v10_ID = t.identifier;
        aData.Tasks.push_back(row);
    }
    const struct
    {
        // The running number decides the letter, 1 for A up to 6 for F. Within the subtask, 31, 32
        // and 33 are at positions 1, 2 and 3, so position 3 and identifier 33 both lead to F.
        int program, task, identifier, number;
    } variables[] = { { 1, 0, 11, 1 }, { 1, 0, 12, 2 }, { 2, 0, 21, 3 },
                      { 2, 2, 31, 4 }, { 2, 2, 32, 5 }, { 2, 2, 33, 6 } };
    for (const auto &v : variables) {
        TOperation_Select row;
        row.Program_ID = v.program;
        row.Task_ID = v.task;
        row.v10_Field_ID = v.identifier;
        row.Variable_AA_ID = v.number;
        aData.Operations_Select.push_back(row);
    }
}

// The defining task that stands for the main program.
constexpr int kMain = 0x8000;

TEST_F(ReferencePassesTest, VariableReferencesBecomeLetterNames)
{
    // A row of program 2's task aTask whose variable aIdentifier is defined by aDefinition.
    const auto sqlInput = [](int aTask, int aDefinition, int aIdentifier) {
        return [=](::model::TComp_Data &d) {
            TSQL_Input_Argument row;
            row.Program_ID = 2;
            row.Task_ID = aTask;
            row.v10_ParentID = aDefinition;
            row.v10_VariableID = aIdentifier;
            // The starting text separates two outcomes. A reference that is looked up and not
            // found ends empty, as position 4 does in a task of three variables, while a row the
            // pass leaves alone would still say "kept".
            row.Arg_Var = QStringLiteral("kept");
            d.SQL_Input_Arguments.push_back(row);
        };
    };
    const auto sqlInputs = [](const ::model::TComp_Data &d) {
        return fieldTexts(d.SQL_Input_Arguments, &TSQL_Input_Argument::Arg_Var);
    };
    // Update lines of program 2's subtask.
    const auto updatesOf
        = [](std::initializer_list<std::pair<int, int>> aReferences, bool aUniqueISNs = false) {
              // The list is copied into a vector because an initializer_list does not own its
              // elements, and the returned fill runs long after the call that passed them.
              const std::vector<std::pair<int, int>> references(aReferences);
              return [=](::model::TComp_Data &d) {
                  // From 13.20 on this flag decides what definition 0 means. Without unique ISNs
                  // it is the top task, so 21 gives C; with them it is the own task, so 33 gives
                  // F.
                  d.Programs[2].HasUniqueISN = aUniqueISNs;
                  // The first number changes its meaning with the version. At 13.10 a 1 means one
                  // level up, while from 13.20 on it is the identifier of a task, so 5 leads to
                  // the subtask and E. In both readings 1 ends at program 2's top task here, which
                  // is why 21 gives C in either case.
                  for (const auto &[definition, identifier] : references) {
                      TOperation_Update row;
                      row.Program_ID = 2;
                      row.Task_ID = 2;
                      row.v10_ParentID = definition;
                      row.v10_VariableID = identifier;
                      row.Field = QStringLiteral("kept");
                      d.Operations_Update.push_back(row);
                  }
              };
          };
    const auto updateFields = [](const ::model::TComp_Data &d) {
        return fieldTexts(d.Operations_Update, &TOperation_Update::Field);
    };
    // A Raise Event argument of program 2's task 0 without a defining task, naming the task's
    // first variable by position (older sources) or by identifier 21.
    const auto raiseArgument = [](int aVariable) {
        // No task or defining task is set, so the search is in the top task. At the older version,
        // position 1 is C, and the row's identifier is rewritten from 1 to 21 along with it.
        return [=](::model::TComp_Data &d) {
            TOperation_Raise_Event_Argument row;
            row.Program_ID = 2;
            row.v10_VariableID = aVariable;
            d.Operations_Raise_Event_Args.push_back(row);
        };
    };
    const auto raiseArguments = [](const ::model::TComp_Data &d) {
        const TOperation_Raise_Event_Argument &row = d.Operations_Raise_Event_Args.at(0);
        return row.Arg_Var.toStdString() + "|" + std::to_string(row.v10_VariableID);
    };
    // Variable 33 is the subtask's own F. Unlike the rows above, this one takes the running
    // number, so 6 is expected and not a letter.
    const auto invokeArgument = [](::model::TComp_Data &d) {
        TOperation_Invoke_Argument row;
        row.Program_ID = 2;
        row.Task_ID = 2;
        row.v10_ParentID = 0;
        row.v10_VariableID = 33;
        d.Operations_Invoke_Arguments.push_back(row);
    };
    const auto invokeNumber = [](const ::model::TComp_Data &d) {
        return std::to_string(d.Operations_Invoke_Arguments.at(0).Arg_Var_AA_ID);
    };
    // The four rows give "E||x|D|". The text "2" is the subtask's second variable, E. An empty
    // text with field 0 stays empty, and "x" is not a number and stays. With an empty text and
    // field 1, the field decides and gives D.
    const auto breakLevels = [](::model::TComp_Data &d) {
        for (const auto &[reference, field] : { std::pair { "2", 0 }, std::pair { "", 0 },
                                                std::pair { "x", 0 }, std::pair { "", 1 } }) {
            TBreak_Level row;
            row.Program_ID = 2;
            row.Task_ID = 2;
            row.reference = QString::fromLatin1(reference);
            row.FieldID = field;
            d.Break_Levels.push_back(row);
        }
    };
    const auto breakReferences = [](const ::model::TComp_Data &d) {
        return fieldTexts(d.Break_Levels, &TBreak_Level::reference);
    };
    const auto headerAndRange = [](::model::TComp_Data &d) {
        // Together the references give "B|E|C||C": the program's 12 in the main program is B, the
        // range's 32 is E, the table's 21 is C, the top task has no headers variable, and the
        // subtask finds C in its parent.
        d.Programs[2].Headers_ParentISN = kMain;
        d.Programs[2].Headers_VariableISN = 12;
        // The subtask's headers variable is its parent task's: one level up.
        d.Tasks[2].Headers_ParentISN = 1;
        d.Tasks[2].Headers_VariableISN = 21;
        TRange_Field range;
        range.Program_ID = 2;
        range.Task_ID = 2;
        // This is an identifier although the case runs before 13.10, where the own task's
        // variables are otherwise named by position. Read as a position, 32 would lie past the
        // task's three variables and name none.
        range.Variable_ID = 32;
        d.Range_Fields.push_back(range);
        TDBTable table;
        table.Program_ID = 2;
        // The table is given a program but no task, and its variable 21 belongs to the top task,
        // so 0 must lead there.
        table.XMLVar_Parent = 0;
        table.XMLVar_eDevID = 21;
        d.DBTables.push_back(table);
    };
    const auto headerAndRangeTexts = [](const ::model::TComp_Data &d) {
        return d.Programs[2].Headers.toStdString() + "|"
            + d.Range_Fields[0].Variable_AA.toStdString() + "|"
            + d.DBTables[0].XMLVar_AA.toStdString() + "|" + d.Tasks[1].Headers.text().toStdString()
            + "|" + d.Tasks[2].Headers.text().toStdString();
    };
    // The three rows give "B|F|kept|". Number 33 is taken as an identifier even before 13.10,
    // unlike the own-task references of the other pass, and the row with no variable keeps its
    // text.
    const auto sqlWhere = [](::model::TComp_Data &d) {
        for (const auto &[definition, identifier] :
             { std::pair { kMain, 12 }, std::pair { 0, 33 }, std::pair { 0, 0 } }) {
            TDBSQLWhere_Variables row;
            row.Program_ID = 2;
            row.Task_ID = 2;
            row.Var_Definition_Task = definition;
            row.v10_VariableID = identifier;
            row.Variable_AA = QStringLiteral("kept");
            d.DBSQLWhere_Variables.push_back(row);
        }
    };
    const auto sqlWhereTexts = [](const ::model::TComp_Data &d) {
        return fieldTexts(d.DBSQLWhere_Variables, &TDBSQLWhere_Variables::Variable_AA);
    };
    const PassCase cases[] = {
        { "before 13.10 a variable of the own task is named by its position", Version::Before1310,
          sqlInput(2, 0, 3), ResolveVariableReferences, sqlInputs, "F|" },
        { "from 13.10 on by its identifier", Version::Is1310, sqlInput(2, 0, 32),
          ResolveVariableReferences, sqlInputs, "E|" },
        { "a position past the task's variables names none", Version::Before1310, sqlInput(2, 0, 4),
          ResolveVariableReferences, sqlInputs, "|" },
        { "a task levels up is searched by identifier at any version", Version::Before1310,
          sqlInput(2, 1, 21), ResolveVariableReferences, sqlInputs, "C|" },
        { "the main program's; one level up; a missing one empty; none kept", Version::Is1310,
          updatesOf({ { kMain, 11 }, { 1, 21 }, { 0, 99 }, { 0, 0 } }), ResolveVariableReferences,
          updateFields, "A|C||kept|" },
        { "from 13.20 on a defining task by its identifier; 0 the top task without unique ISNs",
          Version::From1320, updatesOf({ { 5, 32 }, { 1, 21 }, { 0, 21 } }),
          ResolveVariableReferences, updateFields, "E|C|C|" },
        { "and the own task with them", Version::From1320, updatesOf({ { 0, 33 } }, true),
          ResolveVariableReferences, updateFields, "F|" },
        { "an older Raise Event argument without a defining task takes the identifier",
          Version::Before1310, raiseArgument(1), ResolveVariableReferences, raiseArguments,
          "C|21" },
        { "a newer one keeps its identifier", Version::Is1310, raiseArgument(21),
          ResolveVariableReferences, raiseArguments, "C|21" },
        { "an Invoke argument keeps the variable's number", Version::Is1310, invokeArgument,
          ResolveVariableReferences, invokeNumber, "6" },
        { "a logic unit's variable by the number in its text, or by its field", Version::Before1310,
          breakLevels, ResolveVariableReferences, breakReferences, "E||x|D|" },
        { "the program's and a task's headers variable, a range's by identifier, a declared "
          "table's; a task without one has none",
          Version::Before1310, headerAndRange, ResolveVariableReferences, headerAndRangeTexts,
          "B|E|C||C" },
        { "SQL where variables by identifier in their defining task", Version::Before1310, sqlWhere,
          ResolveSQLWhereVariableReferences, sqlWhereTexts, "B|F|kept|" },
    };
    // The indexes are rebuilt for each case after its rows are added and before its pass runs.
    // Indexes built earlier would not cover the new rows.
    runPassCases(cases, fillVariables, compare_app::model::BuildNewIndexes);
}

TEST_F(ReferencePassesTest, ComponentReferencesEndNonNegative)
{
    // Sets the same rows again each time it is called. The first pass changes them in place, so
    // the second has to start from the original components, and clear and assign keep the rows
    // from piling up.
    const auto fill = [] {
        ::model::TComp_Data &d = current();
        d.Model_Triggers.clear();
        // Each trigger type occurs once with a real component and once with the mark -1. The first
        // pass gives "3|0|2|0|", because only type U is counted one higher, and the -1 ends as 0
        // for both types.
        for (const auto &[type, component] : { std::pair { "U", 2 }, std::pair { "U", -1 },
                                               std::pair { "S", 2 }, std::pair { "S", -1 } }) {
            TModel_Trigger trigger;
            trigger.Model_ID = 1;
            trigger.Trigger_Type = QString::fromLatin1(type);
            trigger.Magic_Component_ID = component;
            d.Model_Triggers.push_back(trigger);
        }
        d.Virtual_Triggers.assign(1, TVirtual_Trigger {});
        // Has the same type and component as the first model trigger, yet its component is
        // expected to stay 2 under both passes.
        d.Virtual_Triggers[0].Trigger_Type = QStringLiteral("U");
        d.Virtual_Triggers[0].Trigger = QStringLiteral("abc");
        d.Virtual_Triggers[0].Magic_Component_ID = 2;
        d.Menu_Entries.assign(1, TMenu_Entry {});
        d.Menu_Entries[0].Help_Magic_Component_ID = -1;
        d.Menu_Entries[0].Prg_Magic_Component_ID = -1;
    };
    // The two menu components are joined without a separator, which is why the expected texts end
    // in "00".
    const auto observed = [] {
        const ::model::TComp_Data &d = current();
        return fieldTexts(d.Model_Triggers, &TModel_Trigger::Magic_Component_ID)
            + std::to_string(d.Virtual_Triggers[0].Magic_Component_ID) + "|"
            + std::to_string(d.Menu_Entries[0].Help_Magic_Component_ID)
            + std::to_string(d.Menu_Entries[0].Prg_Magic_Component_ID);
    };
    // User events' components counted one higher, then nothing negative.
    fill();
    // This pass raises the user events' components by one, so it must run once on a given set of
    // rows; a second run would count them higher again.
    NormalizeComponentReferences();
    EXPECT_EQ(observed(), "3|0|2|0|2|00");
    // The merge program's readers number a user event's component as it is: only the marks
    // of references they did not find become 0.
    fill();
    NormalizeReaderComponentReferences();
    EXPECT_EQ(observed(), "2|0|2|0|2|00");
}

// Follows the capacities through a comparison: defaults, a first project that raises them, a
// second load that keeps them, and a clearing that brings the defaults back. The steps share one
// workspace and depend on this order.
TEST_F(ReferencePassesTest, CapacitiesRaisedForTheSecondProjectStayUntilCleared)
{
    ::model::LoadingWorkspace &state = ::model::loadingWorkspace();
    compare_app::model::InitGlobalTables();
    // A copy, not a reference, since the workspace's capacities change below and have to be
    // compared with their starting values.
    const ::model::DataCapacities defaults = state.capacities;
    // Stops the test if the defaults were not filled in, as the comparisons below would then prove
    // nothing.
    ASSERT_GT(defaults.Expressions, 0);

    // A first project of no programs raises nothing.
    state.counters.programs = {};
    // The counter is one past the last program, so 1 means that none was read, and 7001 further
    // down means 7000 programs.
    state.counters.programs.CurrentProgramID = 1;
    compare_app::model::RaiseCapacitiesToLoadedCounts();
    EXPECT_EQ(state.capacities.Programs, defaults.Programs);
    EXPECT_EQ(state.capacities.Tasks, defaults.Tasks);

    // A first project of 7000 programs and more rows than the defaults.
    state.counters.programs.CurrentProgramID = 7001;
    // Each counter tries a different rule. Tasks takes the count as it is, Expressions goes up by
    // 5, Sort_Variables stays at its default despite a count of 1, and EventArguments ignores a
    // count 50 above its default.
    state.counters.programs.CurrentTaskRow = 9;
    state.counters.programs.Expressions = defaults.Expressions + 5;
    state.counters.programs.Sort_Variables = 1;
    state.counters.programs.EventArguments = defaults.EventArguments + 50;
    compare_app::model::RaiseCapacitiesToLoadedCounts();
    // The flag tells the next InitGlobalTables call to keep the raised values instead of setting
    // the defaults again. It is part of the compare store's array state, so resetting that state
    // clears it.
    EXPECT_TRUE(compare_app::model::compareStore().Arrays.CapacitiesRaised);
    // The second project's load keeps them.
    compare_app::model::InitGlobalTables();
    // The capacity is the counter itself, one more than the 7000 programs, which leaves room for
    // the unused entry 0.
    EXPECT_EQ(state.capacities.Programs, 7001);
    EXPECT_EQ(state.capacities.Tasks, 9); // the count, even when smaller
    EXPECT_EQ(state.capacities.Expressions, defaults.Expressions + 5);
    EXPECT_EQ(state.capacities.Sort_Variables, defaults.Sort_Variables); // never lowered
    EXPECT_EQ(state.capacities.EventArguments, defaults.EventArguments); // never raised

    // Once the loaded data is cleared, the defaults are back.
    compare_app::model::compareStore().Arrays.reset();
    // The reset alone does not change the workspace's capacities. They return to the defaults when
    // the tables are set up again with the flag cleared.
    compare_app::model::InitGlobalTables();
    EXPECT_EQ(state.capacities.Programs, defaults.Programs);
    EXPECT_EQ(state.capacities.Expressions, defaults.Expressions);
}

// Checks that a control type is looked up by class and exact name together. CTRL_GUI0_EDIT gives 2
// in class 3, but 0 in classes 7 and 11, where 0 means that nothing was found.
TEST_F(ReferencePassesTest, ControlTypesAreNumberedWithinTheModelsClass)
{
    compare_app::model::InitGlobalTables();
    const struct
    {
        quint8 modelClass;
        const char *name;
        int id;
    } rows[] = {
        { 3, "CTRL_GUI0_EDIT", 2 }, // listed twice, the first counts
        { 3, "CTRL_GUI0_PUSH_BUTTON", 4 }, { 4, "FORM_GUI0", 1 },
        { 1, "CTRL_BROWSER_OPAQUE", 13 },  { 6, "CTRL_GUI1_COLUMN", 8 },
        { 7, "CTRL_TEXT_LINE", 4 },        { 7, "ctrl_text_line", 0 }, // case counts
        { 8, "CTRL_HTML_SOUND", 19 },      { 10, "CTRL_RICH_CLIENT_BROWSER", 9 },
        { 11, "CTRL_GUI0_EDIT", 0 }, // no such class
        { 0, "FORM_BROWSER", 0 },          { 7, "CTRL_GUI0_EDIT", 0 }, // another class's name
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The class is converted to int for the failure message because quint8 is a character type
        // and would be printed as a character instead of a number.
        EXPECT_EQ(::model::GetPropertyTypeID(row.modelClass, QString::fromLatin1(row.name)), row.id)
            << int(row.modelClass);
    }
}

} // namespace

namespace {

// A program read alone into the current data, with what the reading left of the lists the
// passes look in (the left project's components, a help screen) and a repository row of each
// kind the passes rewrite; the right side's slot holds that side's own repositories.
void fillProgramReadForTheRightSide()
{
    // Slot 1 is the right side. Its numbers 5, 3 and 4 differ from the identifiers and from what
    // the current data holds, so each result shows which list it came from.
    compare_app::model::CompDataSlots &sideSlots = compare_app::model::compareStore().CompData;
    sideSlots.resize(2);
    ::model::TComp_Data &right = *sideSlots.writable(1);
    addRepositoryRows(right, 5, 3, 4, "T", 9);
    // This value is already a help screen number. If the pass also ran over the slot, it would
    // look for identifier 5, find none and write 0.
    right.Model_Properties.push_back(modelProperty("HelpScreen", "5"));

    ::model::TComp_Data &d = current();
    // A decoy with the same identifier 12 as the right side's help screen. If the pass looked in
    // the current data, the form's property would become 99 instead of 5.
    d.Help.resize(2);
    d.Help[1].Help_ID = 99;
    d.Help[1].v10_ID = 12;
    // The same trap for components: the copy matches in component, type and identifier and differs
    // in its number. A source table resolved against it would get 70 instead of 7.
    TMagic_Component_Item item = right.Magic_Component_Items.at(0);
    item.Item_ID = 70;
    d.Magic_Component_Items.push_back(item);
    // This row, the menu entry and the key segment hold references that could be converted at this
    // version. They belong to the repositories and not to the program, so they must keep 12, 30
    // and column 2.
    d.Model_Properties.push_back(modelProperty("HelpScreen", "12"));
    TMenu_Entry entry;
    entry.Help = 12;
    entry.Rights = 30;
    d.Menu_Entries.push_back(entry);
    TTable_Key_Segment segment;
    segment.Table_ID = 3;
    segment.Column = 2;
    d.Table_Key_Segments.push_back(segment);

    // From here on the rows belong to the program itself and are to be rewritten: the form's 12 to
    // 5, the source table's 9 to 3 or, through component 2, to 7, and the right 30 to 4.
    TDisplay_Property form;
    form.PropertyNameID = foundation::GetDisplayItemPropertyID(QStringLiteral("HelpScreen"));
    form.Value = QStringLiteral("12");
    d.Display_Properties.push_back(form);
    TSource_Table source;
    source.ST_Table_ID = 9;
    d.Source_Tables.push_back(source);
    source.ST_Magic_Component_ID = 2;
    d.Source_Tables.push_back(source);
    d.Programs.resize(2);
    d.Programs[1].Right_Execute = 30;
}

} // namespace

TEST_F(ReferencePassesTest, AProgramReadAloneIsResolvedAgainstItsOwnSideOnly)
{
    // The oldest version is used because help screens and rights are converted only for older
    // sources. From 13.20 on, the form's property would keep its 12 and the test would fail.
    setVersion(Version::Before1310);
    fillProgramReadForTheRightSide();
    // The argument is the index of the side whose repositories are used, here the slot filled
    // above. The program's rows themselves are read from and written to the current data.
    RunProgramReferencePasses(1);

    const ::model::TComp_Data &d = current();
    // The program's references take the right side's numbers, its components' too.
    EXPECT_EQ(d.Display_Properties.at(0).Value, QStringLiteral("5"));
    EXPECT_EQ(d.Source_Tables.at(0).ST_Table_ID, 3);
    EXPECT_EQ(d.Source_Tables.at(1).ST_Table_ID, 7);
    EXPECT_EQ(d.Programs.at(1).Right_Execute, 4);
    // What the current data held of the repositories comes back as it was, unresolved.
    EXPECT_EQ(d.Help.at(1).Help_ID, 99);
    // Checked with ASSERT because the next line reads entry 0. A size of 1 also shows that the
    // right side's item was not left behind next to the original one.
    ASSERT_EQ(d.Magic_Component_Items.size(), 1u);
    EXPECT_EQ(d.Magic_Component_Items.at(0).Item_ID, 70);
    // The current data had no data sources or rights before the run. Both must be empty again,
    // although the passes needed the right side's lists to resolve 9 and 30.
    EXPECT_TRUE(d.Tables.empty());
    EXPECT_TRUE(d.Rights.empty());
    EXPECT_EQ(d.Model_Properties.at(0).Value, QStringLiteral("12"));
    EXPECT_EQ(d.Menu_Entries.at(0).Help, 12);
    EXPECT_EQ(d.Menu_Entries.at(0).Rights, 30);
    EXPECT_EQ(d.Table_Key_Segments.at(0).Column, 2);
    // The slot's rows are not touched.
    const ::model::TComp_Data &right = *compare_app::model::compareStore().CompData.find(1);
    EXPECT_EQ(right.Model_Properties.at(0).Value, QStringLiteral("5"));
    EXPECT_EQ(right.Magic_Component_Items.at(0).Item_ID, 7);

    // A side without a slot runs nothing.
    ::model::TComp_Data &program = current();
    // The first run changed this to 4, so it is set back to an identifier that could be resolved.
    // Otherwise an unchanged value would not show that nothing ran.
    program.Programs[1].Right_Execute = 30;
    // Only slots 0 and 1 were made, so side 5 has none. The call must return without touching the
    // program, where looking the right up in an empty list would have given 0.
    RunProgramReferencePasses(5);
    EXPECT_EQ(current().Programs.at(1).Right_Execute, 30);
}
