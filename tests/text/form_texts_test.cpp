/*
 * Checks the texts made for forms, their controls and their event handlers against small
 * hand-built projects. Each fixture fills the current data, side -1, in SetUp; a test may then
 * change it, and next either stores it into slot 300 or works on the current data directly. After
 * that it calls the lookups with program, task, form and item ids. Output arguments often start
 * with a marker such as "stale", which shows whether a lookup that finds nothing clears its result
 * or leaves it alone. The handler fixture also replaces the variable and expression lookups.
 */
#include "foundation/event_names.h"
#include "foundation/interned_names.h"
#include "model/project_store.h"
#include "property_texts_fixture.h"
#include "record_fill.h"
#include "text/expression_text.h"
#include "text/form_texts.h"
#include "text/property_texts.h"
#include "text/task_variables.h"

using namespace text;

namespace {

constexpr int kFormSlot = 300;

// The v10_ID is made from form and item, so item 1 of form 2 gets 201. The task is not part of it:
// item 1 of form 1 has 101 in task 0 and in task 1 alike, so the id is distinct only within one
// task.
records::TDisplay_Item control(int aTask, int aDisplay, int aItem, const QString &aClass,
                               const QString &aName)
{
    records::TDisplay_Item c;
    c.Program_ID = 1;
    c.Task_ID = aTask;
    c.Display_ID = aDisplay;
    c.Item_ID = aItem;
    c.ModelNameID = foundation::GetDisplayItemModelID(aClass);
    c.Name = aName;
    c.v10_ID = 100 * aDisplay + aItem;
    return c;
}

// Program 1: task 0 with forms 1 and 2, task 1 with form 1; controls of different kinds.
class FormTextsTest : public text_test::TextFixture
{
protected:
    // Fills the current data only. A test must store it into the slot, or build the indexes for
    // side -1, before it looks anything up.
    void SetUp() override
    {
        TextFixture::SetUp();
        auto &d = (*model::sideData(-1));
        // Entry 0 stays an empty record so that a program's position equals its Program_ID.
        d.Programs.resize(2);
        d.Programs[1].Program_ID = 1;
        d.Tasks = { filled<records::TTask>([&](records::TTask &r) {
                        r.Program_ID = 1;
                        r.Task_ID = 0;
                    }),
                    filled<records::TTask>([&](records::TTask &r) {
                        r.Program_ID = 1;
                        r.Task_ID = 1;
                    }) };

        records::TDisplay form1;
        form1.Program_ID = 1;
        form1.Display_ID = 1;
        form1.CustomProperties = { { "color", 3 }, { "size", 4 } };
        form1.ContextVariables.resize(1);
        form1.ContextVariables[0].context_cookies = "cookie";
        // The copy keeps the context variables of form 1; only the form number and the custom
        // properties are replaced. The form of task 1 below has neither, which gives the tests
        // their empty results.
        records::TDisplay form2 = form1;
        form2.Display_ID = 2;
        form2.CustomProperties = { { "other", 9 } };
        records::TDisplay subForm;
        subForm.Program_ID = 1;
        subForm.Task_ID = 1;
        subForm.Display_ID = 1;
        d.Displays = { form1, form2, subForm };

        records::TDisplay_Item edit = control(0, 1, 1, "CTRL_GUI0_EDIT", "edtName");
        edit.Data = "A";
        edit.Style = 3;
        edit.CustomValidators = { { "notEmpty", 5, 6, "required" } };
        // Three controls of one class that differ in Static_Type: 0 reads as TEXT, 128 as GROUP,
        // and 2 has no word and gives an empty type.
        records::TDisplay_Item text = control(0, 1, 2, "CTRL_GUI0_STATIC", "lblText");
        text.Static_Type = 0;
        records::TDisplay_Item group = control(0, 1, 3, "CTRL_GUI0_STATIC", "grp");
        group.Static_Type = 128;
        records::TDisplay_Item odd = control(0, 1, 4, "CTRL_GUI0_STATIC", "odd");
        odd.Static_Type = 2;
        records::TDisplay_Item table = control(0, 2, 1, "CTRL_RICH_CLIENT_TABLE", "tbl");
        records::TDisplay_Item button = control(0, 2, 2, "CTRL_GUI0_PUSH_BUTTON", "btn");
        button.CustomProperties = { { "tag", 8 } };
        records::TDisplay_Item subEdit = control(1, 1, 1, "CTRL_GUI1_EDIT", "subEdit");
        subEdit.Data = "B";
        d.Display_Items = { edit, text, group, odd, table, button, subEdit };

        // Property rows hold the id of a name and not the name itself, so the ids have to be
        // fetched before the rows are built.
        const int textProperty = foundation::GetDisplayItemPropertyID("Text");
        const int widthProperty = foundation::GetDisplayItemPropertyID("Width");
        // Order matters: "Hello" stands before "second" under the same name and must win. The last
        // row has the same form number as the others but belongs to task 1, so a lookup that
        // ignored the task would mix them up.
        d.Display_Item_Properties = {
            { .Program_ID = 1,
              .Display_ID = 1,
              .Item_ID = 2,
              .Value = QStringLiteral("Hello"),
              .PropertyNameID = textProperty },
            { .Program_ID = 1,
              .Display_ID = 1,
              .Item_ID = 2,
              .Value = QStringLiteral("40"),
              .PropertyNameID = widthProperty },
            { .Program_ID = 1,
              .Display_ID = 1,
              .Item_ID = 2,
              .Value = QStringLiteral("second"),
              .PropertyNameID = textProperty },
            { .Program_ID = 1,
              .Task_ID = 1,
              .Display_ID = 1,
              .Item_ID = 1,
              .Value = QStringLiteral("sub"),
              .PropertyNameID = textProperty },
        };

        records::TEvent_Handler userEvent;
        userEvent.Program_ID = 1;
        userEvent.Break_ID = 2;
        userEvent.Event_Type = QLatin1Char('U');
        userEvent.EventText = "Click";
        userEvent.v10_UserEventID = 7;
        userEvent.v10_UserEventParentID = 32768;
        // Carries both a variable's ids, 4 and 1, and the user event id 99, so that a test can
        // tell which of them is returned.
        records::TEvent_Handler variableEvent;
        variableEvent.Program_ID = 1;
        variableEvent.Break_ID = 3;
        variableEvent.Event_Type = QLatin1Char('D');
        variableEvent.EventText = "Change";
        variableEvent.v10_EventFieldID = 4;
        variableEvent.v10_EventFieldParentID = 1;
        variableEvent.v10_UserEventID = 99;
        // Has neither user event nor variable ids, for the case where the lookup has no ids to
        // hand out.
        records::TEvent_Handler timer;
        timer.Program_ID = 1;
        timer.Break_ID = 4;
        timer.Event_Type = QLatin1Char('T');
        timer.Time = 90;
        d.Event_Handlers = { userEvent, variableEvent, timer };
    }
};

} // namespace

TEST_F(FormTextsTest, ControlPropertyValues)
{
    storeCurrentInto(kFormSlot);
    // The columns are task, item and form. "text" finds nothing although "Text" exists, so names
    // are matched with their case, and item 2 of form 2 shows that the form is matched too.
    const struct
    {
        int task, item, display;
        const char *name;
        const char *value;
    } cases[] = {
        { 0, 2, 1, "Text", "Hello" }, // the first row of the name
        { 0, 2, 1, "Width", "40" },   { 0, 1, 1, "Text", "" }, { 0, 2, 2, "Text", "" },
        { 1, 1, 1, "Text", "sub" },   { 0, 2, 1, "text", "" }, { 0, 2, 1, "Height", "" },
    };
    for (const auto &c : cases) {
        QString value = "stale";
        GetDisplayItemPropertyValue(model::SideInSlot(kFormSlot), 1, c.task, value, c.name, c.item,
                                    c.display);
        EXPECT_EQ(value, c.value) << c.task << "/" << c.display << "/" << c.item << " " << c.name;
    }
    // The asked name is interned even when no control has it.
    const auto &names = foundation::Vocabulary().DisplayItemPropertyList;
    // Taken after the loop above, whose unknown names may have grown the list too. The list is a
    // reference to the live one, so its size has to be copied before the next call.
    const qsizetype before = names.size();
    QString value;
    GetDisplayItemPropertyValue(model::SideInSlot(kFormSlot), 1, 0, value, "BrandNewProperty", 1,
                                1);
    // Stops the test on failure, since the check of back() means nothing unless exactly one name
    // was added.
    ASSERT_EQ(names.size(), before + 1);
    EXPECT_EQ(names.back().PropertyName, "BrandNewProperty");
}

TEST_F(FormTextsTest, ControlTypesStylesAndData)
{
    storeCurrentInto(kFormSlot);
    // Controls are asked for by v10_ID here: 104 is item 4 of form 1. 101 on form 2 finds nothing
    // because the form has to match as well.
    const struct
    {
        int itemV10, display;
        const char *type;
    } types[] = {
        { 101, 1, "CTRL_GUI0_EDIT" },
        { 102, 1, "TEXT" },
        { 103, 1, "GROUP" },
        { 104, 1, "" }, // a static kind without a word
        { 201, 2, "CTRL_RICH_CLIENT_TABLE" },
        { 101, 2, "" }, // the platform id of another form's control
    };
    for (const auto &c : types) {
        QString type = "stale";
        GetDisplayItemControlType(model::SideInSlot(kFormSlot), 1, 0, type, c.itemV10, c.display);
        EXPECT_EQ(type, c.type) << c.itemV10;
    }

    QString style = "stale";
    GetDisplayItemStyle(model::SideInSlot(kFormSlot), 1, 0, style, 1, 1);
    EXPECT_EQ(style, "3");
    // Item 9 does not exist. The result must become empty and not keep the "3" of the call before.
    GetDisplayItemStyle(model::SideInSlot(kFormSlot), 1, 0, style, 9, 1);
    EXPECT_EQ(style, "");

    QString data;
    GetDisplayItemData_Comps(model::SideInSlot(kFormSlot), 1, 0, data, "NAME", 2, 2);
    EXPECT_EQ(data, "btn");
    GetDisplayItemData_Comps(model::SideInSlot(kFormSlot), 1, 0, data, "MODEL", 2, 2);
    EXPECT_EQ(data, "CTRL_GUI0_PUSH_BUTTON");
    GetDisplayItemData_Comps(model::SideInSlot(kFormSlot), 1, 1, data, "NAME", 1, 1);
    EXPECT_EQ(data, "subEdit");
    // The control does have Data "A", yet this field name gives an empty text; "NAME" and "MODEL"
    // are the ones answered here.
    GetDisplayItemData_Comps(model::SideInSlot(kFormSlot), 1, 0, data, "DATA", 1, 1);
    EXPECT_EQ(data, "");
    // The items of form 1 end at 4, so item 5 is the case of a missing control.
    GetDisplayItemData_Comps(model::SideInSlot(kFormSlot), 1, 0, data, "NAME", 5, 1);
    EXPECT_EQ(data, "");
}

TEST_F(FormTextsTest, CurrentDataControlData)
{
    // Nothing is stored into a slot here; the indexes are built over the records that SetUp placed
    // in the current data, and the same lookups are asked for side -1.
    model::BuildNewIndexes();
    QString data;
    GetDisplayItemData_Comps(model::SideInSlot(-1), 1, 0, data, "NAME", 3, 1);
    EXPECT_EQ(data, "grp");
    GetDisplayItemData_Comps(model::SideInSlot(-1), 1, 1, data, "MODEL", 1, 1);
    EXPECT_EQ(data, "CTRL_GUI1_EDIT");
}

TEST_F(FormTextsTest, ControlDescriptions)
{
    storeCurrentInto(kFormSlot);
    QString text = "untouched";
    GetDisplayItemDescription(model::SideInSlot(kFormSlot), 1, 0, text, 1, 1);
    EXPECT_EQ(text, "Edit (Variable - A) (Control name - edtName)");
    // In a slot, a control without a variable keeps the bracketed part with nothing after the
    // dash. The current data drops such a part, as CurrentDataControlDescriptions shows.
    GetDisplayItemDescription(model::SideInSlot(kFormSlot), 1, 0, text, 2, 2);
    EXPECT_EQ(text, "Push Button (Variable - ) (Control name - btn)");
    // Reset because the text still holds the push button's description. Unlike the style and name
    // lookups, this one leaves its output alone when there is no such control.
    text = "untouched";
    GetDisplayItemDescription(model::SideInSlot(kFormSlot), 1, 0, text, 9, 9);
    EXPECT_EQ(text, "untouched");

    // The text lists pairs of lines, a word and then its translation. It is set after the data was
    // stored and still takes effect, so the words are translated when the description is made.
    // "Edit" has no pair and stays as it is.
    useJapanese("Variable\nHENSUU\nControl name\nSEIGYO MEI\n");
    GetDisplayItemDescription(model::SideInSlot(kFormSlot), 1, 1, text, 1, 1);
    EXPECT_EQ(text, "Edit (HENSUU - B) (SEIGYO MEI - subEdit)");
}

TEST_F(FormTextsTest, TableControlsAndCustomData)
{
    storeCurrentInto(kFormSlot);
    // The result is the table's v10_ID, 100 * 2 + 1 = 201, and not its item number. A form without
    // a table control gives 0.
    EXPECT_EQ(GetFormTableControlV10ID(model::SideInSlot(kFormSlot), 1, 0, 2), 201);
    EXPECT_EQ(GetFormTableControlV10ID(model::SideInSlot(kFormSlot), 1, 0, 1), 0);
    EXPECT_EQ(GetFormTableControlV10ID(model::SideInSlot(kFormSlot), 1, 1, 1), 0);

    // Starts with one entry so that appending would show: form 2 has one property, and a list that
    // was not replaced would have two.
    std::vector<records::TCustomProperty> properties { { "stale", 1 } };
    GetFormCustomProperties(model::SideInSlot(kFormSlot), 1, 0, properties, 2);
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0].Name, "other");
    // There is no form 3, and the list must come back empty instead of keeping "other" from the
    // call before.
    GetFormCustomProperties(model::SideInSlot(kFormSlot), 1, 0, properties, 3);
    EXPECT_TRUE(properties.empty());

    std::vector<records::TContextVariable> variables;
    GetFormContextVariables(model::SideInSlot(kFormSlot), 1, 0, variables, 1);
    ASSERT_EQ(variables.size(), 1u);
    EXPECT_EQ(variables[0].context_cookies, "cookie");
    // Task 1 also has a form 1, but without context variables; getting "cookie" here would mean
    // that the task was ignored.
    GetFormContextVariables(model::SideInSlot(kFormSlot), 1, 1, variables, 1);
    EXPECT_TRUE(variables.empty());

    GetDisplayItemCustomProperties(model::SideInSlot(kFormSlot), 1, 0, properties, 2, 2);
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0].Name, "tag");
    std::vector<records::TCustomValidator> validators;
    GetDisplayItemCustomValidators(model::SideInSlot(kFormSlot), 1, 0, validators, 1, 1);
    ASSERT_EQ(validators.size(), 1u);
    EXPECT_EQ(validators[0].ErrorMessage, "required");
    // The push button has no validators, so the edit's "required" from the previous call must be
    // gone.
    GetDisplayItemCustomValidators(model::SideInSlot(kFormSlot), 1, 0, validators, 2, 2);
    EXPECT_TRUE(validators.empty());
}

TEST_F(FormTextsTest, HandlerInfo)
{
    storeCurrentInto(kFormSlot);
    // One set of variables serves all the calls below, and the later checks depend on what earlier
    // calls left in them, so the order of the calls matters.
    QString type = "stale", eventText;
    int id = -5, parent = -5;
    GetHandlerEventInfo(model::SideInSlot(kFormSlot), 1, 0, type, id, parent, eventText, 2);
    EXPECT_EQ(type, "U");
    EXPECT_EQ(eventText, "Click");
    EXPECT_EQ(id, 7);
    EXPECT_EQ(parent, 32768);

    // A variable's ids win over a user event's.
    GetHandlerEventInfo(model::SideInSlot(kFormSlot), 1, 0, type, id, parent, eventText, 3);
    EXPECT_EQ(type, "D");
    EXPECT_EQ(eventText, "Change");
    EXPECT_EQ(id, 4);
    EXPECT_EQ(parent, 1);

    // Neither: the ids stay.
    GetHandlerEventInfo(model::SideInSlot(kFormSlot), 1, 0, type, id, parent, eventText, 4);
    EXPECT_EQ(type, "T");
    EXPECT_EQ(id, 4);
    EXPECT_EQ(parent, 1);

    // No handler has Break_ID 5, and the type is cleared from "T" to an empty text.
    GetHandlerEventInfo(model::SideInSlot(kFormSlot), 1, 0, type, id, parent, eventText, 5);
    EXPECT_EQ(type, "");

    records::TEvent_Handler handler;
    // The return value tells whether a handler was found. Break_ID 4 exists in task 0 only, so the
    // same number asked for in task 1 must fail.
    EXPECT_TRUE(FindEventHandler(model::SideInSlot(kFormSlot), 1, 0, handler, 4));
    EXPECT_EQ(handler.Time, 90);
    EXPECT_FALSE(FindEventHandler(model::SideInSlot(kFormSlot), 1, 1, handler, 4));
}

namespace {

// Program 1 (the main program) with user events 1 and 2 at its top level, program 2 with a
// subtask 1 whose handlers react to every kind of event, and a component with an event.
class HandlerTextsTest : public text_test::TextFixture
{
protected:
    void SetUp() override
    {
        TextFixture::SetUp();
        auto &d = (*model::sideData(-1));
        // Entry 0 is left empty, so programs 1 and 2 sit at the positions of their ids.
        d.Programs.resize(3);
        d.Programs[1].Program_ID = 1;
        d.Programs[1].Main_Program = true;
        d.Programs[2].Program_ID = 2;
        d.Tasks = { filled<records::TTask>([&](records::TTask &r) {
                        r.Program_ID = 1;
                        r.Task_ID = 0;
                    }),
                    filled<records::TTask>([&](records::TTask &r) {
                        r.Program_ID = 2;
                        r.Task_ID = 0;
                    }),
                    filled<records::TTask>([&](records::TTask &r) {
                        r.Program_ID = 2;
                        // This link makes task 0 the parent of the subtask, so a reference that
                        // goes one level up from it reaches the top level of program 2.
                        r.UpTask_ID = 0;
                        r.Task_No = 1;
                        r.Task_ID = 1;
                        r.v10_ID = 21;
                    }) };
        // Two events share the v10_ID 7, one in the main program and one in program 2. Only the
        // parent of a reference tells them apart, so a lookup by the id alone could return the
        // wrong description.
        d.Events = {
            filled<records::TEvent>([&](records::TEvent &r) {
                r.Program_ID = 1;
                r.Task_ID = 0;
                r.Event_ID = 1;
                r.Description = "Main refresh";
                r.v10_ID = 7;
            }),
            filled<records::TEvent>([&](records::TEvent &r) {
                r.Program_ID = 1;
                r.Task_ID = 0;
                r.Event_ID = 2;
                r.Description = "Main close";
                r.v10_ID = 8;
            }),
            filled<records::TEvent>([&](records::TEvent &r) {
                r.Program_ID = 2;
                r.Task_ID = 0;
                r.Event_ID = 1;
                r.Description = "Local event";
                r.v10_ID = 7;
            }),
        };
        // Position 0 stays empty. The component and its item each have two numbers: handlers refer
        // to them by v10_ID, 55 and 40, while triggers use the ids 1 and 4.
        d.Magic_Components.resize(2);
        d.Magic_Components[1].Component_ID = 1;
        d.Magic_Components[1].Component_Name = "Utils";
        d.Magic_Components[1].v10_ID = 55;
        records::TMagic_Component_Item item;
        item.Component_ID = 1;
        item.Item_Type = records::ciEvent;
        item.Item_ID = 4;
        item.v10_ID = 40;
        item.Item_Public_Name = "Beep";
        d.Magic_Component_Items = { item };
        d.Expressions = { { 2, 1, 3, "A>1", 900, {} } };

        // All handlers sit in subtask 1 of program 2 and differ in Break_ID, by which the tests
        // ask for them. The fields that matter for a type are set afterwards.
        auto handler = [](int breakID, char type) {
            records::TEvent_Handler h;
            h.Program_ID = 2;
            h.Task_ID = 1;
            h.Break_ID = breakID;
            h.Event_Type = QLatin1Char(type);
            return h;
        };
        records::TEvent_Handler mainEvent = handler(1, 'U');
        // 32768 points to the main program from wherever the handler sits, so id 8 leads to "Main
        // close".
        mainEvent.v10_UserEventParentID = 32768;
        mainEvent.v10_UserEventID = 8;
        records::TEvent_Handler parentEvent = handler(2, 'U');
        parentEvent.v10_UserEventParentID = 1; // one level up: program 2's top level
        parentEvent.v10_UserEventID = 7;
        records::TEvent_Handler componentEvent = handler(3, 'U');
        componentEvent.Magic_Component_ID = 1;
        componentEvent.Magic_Component_v10_ID = 55;
        componentEvent.v10_UserEventID = 40;
        records::TEvent_Handler internal = handler(4, 'I');
        internal.Event_Action = 14;
        records::TEvent_Handler key = handler(5, 'S');
        key.Key_Action = 112;
        records::TEvent_Handler expression = handler(6, 'E');
        expression.Expression = 900;
        records::TEvent_Handler timer = handler(7, 'T');
        // 3725 seconds are 1 * 3600 + 2 * 60 + 5, which is shown as "01:02:05".
        timer.Time = 3725;
        records::TEvent_Handler error = handler(8, 'R');
        error.Error = 0;
        records::TEvent_Handler variable = handler(9, 'D');
        variable.EventText = "Change";
        variable.v10_EventFieldID = 3;
        variable.v10_EventFieldParentID = 21;
        // Has no EventText, so the variable's name must stand alone, without the dot that would
        // join the two. Its parent reference is left at 0.
        records::TEvent_Handler variableNoText = handler(10, 'X');
        variableNoText.v10_EventFieldID = 3;
        records::TEvent_Handler other = handler(11, 'Q');
        d.Event_Handlers
            = { mainEvent, parentEvent, componentEvent, internal,       key,  expression,
                timer,     error,       variable,       variableNoText, other };

        // The variable and expression lookups answer from small tables of their own.
        TVariableAndExpressionLookups &lookups = VariableAndExpressionLookups();
        // The answer spells out its arguments, so a test sees which ids were passed on: field 3
        // with parent 21 becomes "Var 2.1.3/21". A swapped or lost argument would change the text.
        lookups.VariableName = [](model::SideRef, int program, int task, int field, int reference) {
            return QStringLiteral("Var %1.%2.%3/%4")
                .arg(program)
                .arg(task)
                .arg(field)
                .arg(reference);
        };
        // Works the same way for expressions: the handler's Expression, 900, arrives as the
        // FlowISN and gives "Expr 2.1.900".
        lookups.TranslatedExpressionText = [](model::SideRef, int program, int task, int flowISN) {
            return QStringLiteral("Expr %1.%2.%3").arg(program).arg(task).arg(flowISN);
        };
    }
};

} // namespace

TEST_F(HandlerTextsTest, WhatEachHandlerReactsTo)
{
    storeCurrentInto(kFormSlot);
    // Each row has the Break_ID of a handler from SetUp and its text. Type 'Q' of handler 11 is
    // not known and gives an empty text, as does Break_ID 12, which no handler has.
    const struct
    {
        int breakID;
        QString text;
    } cases[] = {
        // The main program's event, whatever program the handler sits in.
        { 1, "Main close" },
        { 2, "Local event" },
        { 3, "Utils.Beep" },
        { 4, "Exit" },
        { 5, foundation::GetSystemEventName(112) },
        { 6, "Expr 2.1.900" },
        { 7, "01:02:05" },
        { 8, "Any Error" },
        { 9, "Var 2.1.3/21.Change" },
        { 10, "Var 2.1.3/0" },
        { 11, "" },
        { 12, "" }, // no handler
    };
    for (const auto &c : cases) {
        QString text = "stale";
        GetHandlerEventText(model::SideInSlot(kFormSlot), 2, 1, text, c.breakID);
        EXPECT_EQ(text, c.text) << c.breakID;
    }
    // Case 5 compares with this same function, so two empty texts would match; this makes sure
    // that there is a name to compare.
    EXPECT_FALSE(foundation::GetSystemEventName(112).isEmpty());
}

TEST_F(HandlerTextsTest, WithoutOtherLookupsTheTextLayersOwnAnswer)
{
    // Takes back the lookups that SetUp installed. It has to come before the calls, or they would
    // still answer "Expr" and "Var" texts.
    ResetVariableAndExpressionLookups();
    storeCurrentInto(kFormSlot);
    QString text;
    GetHandlerEventText(model::SideInSlot(kFormSlot), 2, 1, text, 6);
    EXPECT_EQ(text, GetExpressionTextByFlowISN(model::SideInSlot(kFormSlot), 2, 1, true, 900));
    // The expected text comes from the function under the lookup, so without this check two empty
    // results would pass as equal.
    EXPECT_FALSE(text.isEmpty());
    GetHandlerEventText(model::SideInSlot(kFormSlot), 2, 1, text, 9);
    EXPECT_EQ(text, GetVariableName(model::SideInSlot(kFormSlot), 2, 1, 3, 21) + ".Change");
}

TEST_F(HandlerTextsTest, ReferencedEventNames)
{
    storeCurrentInto(kFormSlot);
    // The columns are the event's v10_ID, the parent reference and the component's v10_ID. With
    // component 55 the event is sought among that component's items, where 40 exists and 41 does
    // not.
    const struct
    {
        int eventV10, parent, componentV10;
        const char *name;
    } cases[] = {
        { 8, 32768, 0, "Main close" },
        { 7, 1, 0, "Local event" },
        { 7, 0, 0, "" }, // the subtask itself has no events
        { 40, 0, 55, "Utils.Beep" },
        { 41, 0, 55, "" },
    };
    for (const auto &c : cases) {
        QString name = "stale";
        GetReferencedEventName(model::SideInSlot(kFormSlot), 2, 1, name, c.eventV10, c.parent,
                               c.componentV10);
        EXPECT_EQ(name, c.name) << c.eventV10 << "/" << c.parent << "/" << c.componentV10;
    }
}

TEST_F(HandlerTextsTest, TriggerEventNames)
{
    // A trigger stores its code as text, and for user events the code is an event's Event_ID, not
    // its v10_ID: "2" with 32768 is "Main close", whose v10_ID is 8. The definition task 0 means
    // the program's task 0 here, whereas a handler's parent reference 0 means the handler's own
    // task.
    auto trigger = [](int item, char type, const char *code, int definitionTask, int component) {
        records::TDisplay_Item_Trigger t;
        t.Program_ID = 2;
        t.Task_ID = 1;
        t.Display_ID = 1;
        t.Item_ID = item;
        t.Trigger_Type = QLatin1Char(type);
        t.Trigger = code;
        t.Trigger_User_Event_Definition_Task = definitionTask;
        t.Magic_Component_ID = component;
        return t;
    };
    (*model::sideData(-1)).Display_Item_Triggers = {
        trigger(1, 'U', "2", 32768, 0), trigger(2, 'U', "1", 0, 0),   trigger(3, 'U', "4", 0, 1),
        trigger(4, 'I', "14", 0, 0),    trigger(5, 'S', "112", 0, 0), trigger(6, 'E', "1", 0, 0),
        trigger(7, 'I', "x", 0, 0),
    };
    storeCurrentInto(kFormSlot);
    // Type 'E' gives no name, and item 8 has no trigger at all. Both must clear the preset text.
    const struct
    {
        int item;
        QString name;
    } cases[] = {
        { 1, "Main close" }, { 2, "Local event" },
        { 3, "Utils.Beep" }, // a component's item by its item id
        { 4, "Exit" },       { 5, foundation::GetSystemEventName(112) },
        { 6, "" },           { 7, "" }, // not a number: action 0, which has no name
        { 8, "" },
    };
    for (const auto &c : cases) {
        QString name = "stale";
        GetDisplayItemTriggerEventName(model::SideInSlot(kFormSlot), 2, 1, name, c.item, 1);
        EXPECT_EQ(name, c.name) << c.item;
    }
}

TEST_F(HandlerTextsTest, SubFormTexts)
{
    auto &d = (*model::sideData(-1));
    d.ProgramHeaders = { { .ProgramName = "Orders", .ProgramID = 2, .ProgramISN = 2 } };
    // Position 2 in Tasks is the third record, which is subtask 1 of program 2. In Programs the
    // same position is program 2 itself.
    d.Tasks[2].Name = "Lines";
    d.Programs[2].Name = "Orders";
    d.Displays = { filled<records::TDisplay>([&](records::TDisplay &r) {
        r.Program_ID = 2;
        r.Task_ID = 0;
        r.Display_ID = 1;
        r.Name = "Main form";
    }) };
    // The controls get no Item_ID, because the subform lookups address them by their position in
    // Display_Items.
    auto subform = [](QChar type, int number) {
        records::TDisplay_Item c;
        c.Program_ID = 2;
        c.Task_ID = 0;
        c.Display_ID = 1;
        c.SubForm_Type = type;
        c.PrgTask_Num = number;
        return c;
    };
    d.Display_Items
        = { subform('P', 2), subform('T', 1), subform('F', 1), subform('P', 0), subform('X', 3) };
    model::BuildNewIndexes();
    // The current data is copied into the slot, so that the current-data names stay.
    ASSERT_TRUE(model::projectStore().Comp_Data.empty());
    // Sized one past the slot so that index 300 exists. The copy below is taken after the records
    // are complete and the indexes built.
    model::projectStore().Comp_Data.resize(kFormSlot + 1);
    model::projectStore().Comp_Data[kFormSlot] = d;

    // The entries follow the order of the five controls. A number of 0 gives no text at all, even
    // for type 'P', while 'F' and the unknown type 'X' keep the bare prefix.
    const QString expected[] = { "SubForm: Program #2;Orders", "SubForm: SubTask #1;Lines",
                                 "SubForm: ", "", "SubForm: " };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(GetSubFormText(model::SideInSlot(kFormSlot), i), expected[i]) << i;
    // Index 5 is one past the last control. The current data gives no text even for an existing
    // row, and 9999 lies beyond the 301 slots that were created.
    EXPECT_EQ(GetSubFormText(model::SideInSlot(kFormSlot), 5), "");
    EXPECT_EQ(GetSubFormText(model::SideInSlot(-1), 0), "");
    EXPECT_EQ(GetSubFormText(model::SideInSlot(9999), 0), "");

    // The legacy text has no prefix, puts a colon where the other has a semicolon, and names the
    // form for type 'F'. An unknown type gives an empty text here.
    const QString legacy[]
        = { "Program #2:Orders", "Subtask #1:Lines", "Form #1:Main form", "", "" };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(GetLegacySubFormText(model::SideInSlot(kFormSlot), i), legacy[i]) << i;
}

TEST_F(HandlerTextsTest, CurrentDataControlDescriptions)
{
    auto &d = (*model::sideData(-1));
    records::TDisplay_Item edit;
    edit.Program_ID = 2;
    edit.Task_ID = 1;
    edit.Display_ID = 1;
    edit.Item_ID = 1;
    edit.ModelNameID = foundation::GetDisplayItemModelID("CTRL_GUI0_EDIT");
    edit.Data = "C";
    edit.Name = "edtCity";
    // Same control class and form, but with neither variable nor name, so that both bracketed
    // parts have nothing to show.
    records::TDisplay_Item bare = edit;
    bare.Item_ID = 2;
    bare.Data = QString();
    bare.Name = QString();
    d.Display_Items = { edit, bare };
    // For the current data the variable is looked up by its letters, taken from the control's
    // Data. The answer repeats them, so "C" in subtask 1 of program 2 becomes "City 2.1.C".
    VariableAndExpressionLookups().LegacyVariableNameByLetters
        = [](int program, int task, const QString &letters) {
              return QStringLiteral("City %1.%2.%3").arg(program).arg(task).arg(letters);
          };
    QString text;
    GetDisplayItemDescription(model::SideInSlot(-1), 2, 1, text, 1, 1);
    // The label is "Variable Name" and is followed by the variable's name, where a slot's
    // description says "Variable" and shows the letters.
    EXPECT_EQ(text, "Edit (Variable Name - City 2.1.C) (Control name - edtCity)");
    GetDisplayItemDescription(model::SideInSlot(-1), 2, 1, text, 2, 1);
    EXPECT_EQ(text, "Edit");
}
