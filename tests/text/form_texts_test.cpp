#include "foundation/interned_names.h"
#include "property_texts_fixture.h"
#include "text/form_texts.h"

using namespace text;

namespace {

constexpr int slot = 300;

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
    void SetUp() override
    {
        TextFixture::SetUp();
        auto &d = model::modelState().current;
        d.Programs.resize(2);
        d.Programs[1].Program_ID = 1;
        d.Tasks = { { .Program_ID = 1, .Task_ID = 0 }, { .Program_ID = 1, .Task_ID = 1 } };

        records::TDisplay form1;
        form1.Program_ID = 1;
        form1.Display_ID = 1;
        form1.CustomProperties = { { "color", 3 }, { "size", 4 } };
        form1.ContextVariables.resize(1);
        form1.ContextVariables[0].context_cookies = "cookie";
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

        const int textProperty = foundation::GetDisplayItemPropertyID("Text");
        const int widthProperty = foundation::GetDisplayItemPropertyID("Width");
        d.Display_Item_Properties = {
            { .Program_ID = 1,
              .Display_ID = 1,
              .Item_ID = 2,
              .Value = "Hello",
              .PropertyNameID = textProperty },
            { .Program_ID = 1,
              .Display_ID = 1,
              .Item_ID = 2,
              .Value = "40",
              .PropertyNameID = widthProperty },
            { .Program_ID = 1,
              .Display_ID = 1,
              .Item_ID = 2,
              .Value = "second",
              .PropertyNameID = textProperty },
            { .Program_ID = 1,
              .Task_ID = 1,
              .Display_ID = 1,
              .Item_ID = 1,
              .Value = "sub",
              .PropertyNameID = textProperty },
        };

        records::TEvent_Handler userEvent;
        userEvent.Program_ID = 1;
        userEvent.Break_ID = 2;
        userEvent.Event_Type = QLatin1Char('U');
        userEvent.EventText = "Click";
        userEvent.v10_UserEventID = 7;
        userEvent.v10_UserEventParentID = 32768;
        records::TEvent_Handler variableEvent;
        variableEvent.Program_ID = 1;
        variableEvent.Break_ID = 3;
        variableEvent.Event_Type = QLatin1Char('D');
        variableEvent.EventText = "Change";
        variableEvent.v10_EventFieldID = 4;
        variableEvent.v10_EventFieldParentID = 1;
        variableEvent.v10_UserEventID = 99;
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
    storeCurrentInto(slot);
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
        GetDisplayItemPropertyValue(slot, 1, c.task, value, c.name, c.item, c.display);
        EXPECT_EQ(value, c.value) << c.task << "/" << c.display << "/" << c.item << " " << c.name;
    }
    // The asked name is interned even when no control has it.
    const auto &names = foundation::Vocabulary().DisplayItemPropertyList;
    const qsizetype before = names.size();
    QString value;
    GetDisplayItemPropertyValue(slot, 1, 0, value, "BrandNewProperty", 1, 1);
    ASSERT_EQ(names.size(), before + 1);
    EXPECT_EQ(names.back().PropertyName, "BrandNewProperty");
}

TEST_F(FormTextsTest, ControlTypesStylesAndData)
{
    storeCurrentInto(slot);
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
        GetDisplayItemControlType(slot, 1, 0, type, c.itemV10, c.display);
        EXPECT_EQ(type, c.type) << c.itemV10;
    }

    QString style = "stale";
    GetDisplayItemStyle(slot, 1, 0, style, 1, 1);
    EXPECT_EQ(style, "3");
    GetDisplayItemStyle(slot, 1, 0, style, 9, 1);
    EXPECT_EQ(style, "");

    QString data;
    GetDisplayItemData_Comps(slot, 1, 0, data, "NAME", 2, 2);
    EXPECT_EQ(data, "btn");
    GetDisplayItemData_Comps(slot, 1, 0, data, "MODEL", 2, 2);
    EXPECT_EQ(data, "CTRL_GUI0_PUSH_BUTTON");
    GetDisplayItemData_Comps(slot, 1, 1, data, "NAME", 1, 1);
    EXPECT_EQ(data, "subEdit");
    GetDisplayItemData_Comps(slot, 1, 0, data, "DATA", 1, 1);
    EXPECT_EQ(data, "");
    GetDisplayItemData_Comps(slot, 1, 0, data, "NAME", 5, 1);
    EXPECT_EQ(data, "");
}

TEST_F(FormTextsTest, CurrentDataControlData)
{
    model::BuildNewIndexes();
    QString data;
    GetDisplayItemData_Comps(-1, 1, 0, data, "NAME", 3, 1);
    EXPECT_EQ(data, "grp");
    GetDisplayItemData_Comps(-1, 1, 1, data, "MODEL", 1, 1);
    EXPECT_EQ(data, "CTRL_GUI1_EDIT");
}

TEST_F(FormTextsTest, ControlDescriptions)
{
    storeCurrentInto(slot);
    QString text = "untouched";
    GetDisplayItemDescription(slot, 1, 0, text, 1, 1);
    EXPECT_EQ(text, "Edit (Variable - A) (Control name - edtName)");
    GetDisplayItemDescription(slot, 1, 0, text, 2, 2);
    EXPECT_EQ(text, "Push Button (Variable - ) (Control name - btn)");
    text = "untouched";
    GetDisplayItemDescription(slot, 1, 0, text, 9, 9);
    EXPECT_EQ(text, "untouched");

    useJapanese("Variable\nHENSUU\nControl name\nSEIGYO MEI\n");
    GetDisplayItemDescription(slot, 1, 1, text, 1, 1);
    EXPECT_EQ(text, "Edit (HENSUU - B) (SEIGYO MEI - subEdit)");
}

TEST_F(FormTextsTest, TableControlsAndCustomData)
{
    storeCurrentInto(slot);
    EXPECT_EQ(GetFormTableControlV10ID(slot, 1, 0, 2), 201);
    EXPECT_EQ(GetFormTableControlV10ID(slot, 1, 0, 1), 0);
    EXPECT_EQ(GetFormTableControlV10ID(slot, 1, 1, 1), 0);

    std::vector<records::TCustomProperty> properties { { "stale", 1 } };
    GetFormCustomProperties(slot, 1, 0, properties, 2);
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0].Name, "other");
    GetFormCustomProperties(slot, 1, 0, properties, 3);
    EXPECT_TRUE(properties.empty());

    std::vector<records::TContextVariable> variables;
    GetFormContextVariables(slot, 1, 0, variables, 1);
    ASSERT_EQ(variables.size(), 1u);
    EXPECT_EQ(variables[0].context_cookies, "cookie");
    GetFormContextVariables(slot, 1, 1, variables, 1);
    EXPECT_TRUE(variables.empty());

    GetDisplayItemCustomProperties(slot, 1, 0, properties, 2, 2);
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0].Name, "tag");
    std::vector<records::TCustomValidator> validators;
    GetDisplayItemCustomValidators(slot, 1, 0, validators, 1, 1);
    ASSERT_EQ(validators.size(), 1u);
    EXPECT_EQ(validators[0].ErrorMessage, "required");
    GetDisplayItemCustomValidators(slot, 1, 0, validators, 2, 2);
    EXPECT_TRUE(validators.empty());
}

TEST_F(FormTextsTest, HandlerInfo)
{
    storeCurrentInto(slot);
    QString type = "stale", eventText;
    int id = -5, parent = -5;
    GetHandlerEventInfo(slot, 1, 0, type, id, parent, eventText, 2);
    EXPECT_EQ(type, "U");
    EXPECT_EQ(eventText, "Click");
    EXPECT_EQ(id, 7);
    EXPECT_EQ(parent, 32768);

    // A variable's ids win over a user event's.
    GetHandlerEventInfo(slot, 1, 0, type, id, parent, eventText, 3);
    EXPECT_EQ(type, "D");
    EXPECT_EQ(eventText, "Change");
    EXPECT_EQ(id, 4);
    EXPECT_EQ(parent, 1);

    // Neither: the ids stay.
    GetHandlerEventInfo(slot, 1, 0, type, id, parent, eventText, 4);
    EXPECT_EQ(type, "T");
    EXPECT_EQ(id, 4);
    EXPECT_EQ(parent, 1);

    GetHandlerEventInfo(slot, 1, 0, type, id, parent, eventText, 5);
    EXPECT_EQ(type, "");

    records::TEvent_Handler handler;
    EXPECT_TRUE(FindEventHandler(slot, 1, 0, handler, 4));
    EXPECT_EQ(handler.Time, 90);
    EXPECT_FALSE(FindEventHandler(slot, 1, 1, handler, 4));
}
