/*
 * Covers the way from stored property names and values to the text shown for them. The first tests
 * need no project rows: they turn platform constants, property names and option values into
 * captions, with and without translation, and tell which properties hold the id of another object.
 * The last test resolves such ids against a side that its fixture fills in the current data and
 * the test stores into a slot. There the property name picks the kind of object, and a context
 * supplies the owner, component, table or event kind that the value alone does not tell.
 */
#include "foundation/event_names.h"
#include "model/project_store.h"
#include "property_texts_fixture.h"
#include "record_fill.h"
#include "text/property_captions.h"
#include "text/property_texts.h"

using namespace text;

namespace {

using PropertyCaptionsTest = text_test::TextFixture;

} // namespace

TEST_F(PropertyCaptionsTest, PlatformConstantsGetTheirWording)
{
    // Constants match in their exact case; a text that is no known constant comes back unchanged,
    // the empty one included.
    const struct
    {
        const char *text;
        const char *wording;
    } cases[] = {
        { "CTRL_GUI0_EDIT", "GUI Display" },
        { "FIELD_DATE", "Date" },
        { "FORM_RICH_CLIENT_MDI_FRAME", "Rich Client MDI Frame" },
        { "ctrl_gui0_edit", "ctrl_gui0_edit" },
        { "Hello", "Hello" },
        { "", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(TranslateMagicConstant(c.text), c.wording) << c.text;
}

TEST_F(PropertyCaptionsTest, PropertyAndValueCaptions)
{
    EXPECT_EQ(GetPropertyDisplayName("HorizontalAlignment", false), "Horizontal Alignment");
    // A property without a caption is shown under its own name.
    EXPECT_EQ(GetPropertyDisplayName("NoSuchProperty", false), "NoSuchProperty");

    // The options of the property are tried first, then the platform constants, and last the value
    // itself is returned. So 2 becomes Center, CTRL_GUI1_EDIT is no alignment option but still
    // becomes GUI Output, and 9 stays 9.
    const struct
    {
        const char *name;
        const char *value;
        const char *caption;
    } cases[] = {
        { "HorizontalAlignment", "2", "Center" },
        { "Direction", "B", "Backward" },
        { "HorizontalAlignment", "9", "9" }, // no such option
        { "horizontalalignment", "2", "2" }, // names are case-sensitive
        { "SourceTable", "FIELD_TIME", "Time" }, // a constant without an option
        { "HorizontalAlignment", "CTRL_GUI1_EDIT", "GUI Output" },
        { "NoSuchProperty", "", "" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GetPropertyValueDisplayText(c.name, c.value, false), c.caption)
            << c.name << "=" << c.value;
        // Both functions must agree on these values, so one table serves the two.
        EXPECT_EQ(GetPropertyOptionText(c.name, c.value, false), c.caption)
            << c.name << "=" << c.value;
    }
}

TEST_F(PropertyCaptionsTest, TranslateFlagTranslatesCaptions)
{
    // Lines come in pairs, the English caption and then its translation.
    useJapanese("Center\nCHUUOU\nHorizontal Alignment\nSUIHEI\n");
    EXPECT_EQ(GetPropertyValueDisplayText("HorizontalAlignment", "2", true), "CHUUOU");
    EXPECT_EQ(GetPropertyOptionText("HorizontalAlignment", "2", true), "CHUUOU");
    // With the translation loaded, the flag still decides: false keeps the English caption.
    EXPECT_EQ(GetPropertyOptionText("HorizontalAlignment", "2", false), "Center");
    EXPECT_EQ(GetPropertyDisplayName("HorizontalAlignment", true), "SUIHEI");
    EXPECT_EQ(GetPropertyDisplayName("HorizontalAlignment", false), "Horizontal Alignment");
}

TEST_F(PropertyCaptionsTest, ReferencePropertiesWithAnId)
{
    // Two conditions must hold: the name is a known reference property in its exact case, and the
    // value is a whole number other than -1. Hence -2 counts for DescriptionVariable, while Width
    // with 12 fails on its name.
    const struct
    {
        const char *name;
        const char *value;
        bool reference;
    } cases[] = {
        { "SourceTable", "12", true },
        { "SourceTable", "-1", false },
        { "SourceTable", "abc", false },
        { "SourceTable", "", false },
        { "sourcetable", "12", false },
        { "Index", "0", true }, // 0 is an id here; only -1 means none
        { "Cell Model", "3", true },
        { "Returned Context Id", "5", true },
        { "Acc Key", "112", true },
        { "DescriptionVariable", "-2", true },
        { "Width", "12", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsReferencePropertyWithID(c.name, c.value), c.reference)
            << c.name << "=" << c.value;
}

namespace {

constexpr int keptSlot = 300;

// A side with two data sources (the second with a column and a key), a program list, two
// rights, a help, a model, a menu, main-program user events and a component with items.
class ReferencedObjectsTest : public text_test::TextFixture
{
protected:
    // Own ids, ISNs and platform ids are given different values nearly throughout, so that a
    // lookup using the wrong one finds nothing or prints another number.
    void SetUp() override
    {
        TextFixture::SetUp();
        auto &d = (*model::sideData(-1));
        // Programs are found by index, so place 0 stays unused; the same holds for tables, help,
        // models and components below.
        d.Programs.resize(3);
        d.Programs[1].Program_ID = 1;
        d.Programs[1].Main_Program = true;
        d.Programs[2].Program_ID = 2;
        d.Tasks = { filled<records::TTask>([&](records::TTask &r) {
                        r.Program_ID = 1;
                        r.Task_ID = 0;
                        r.v10_ID = 0;
                    }),
                    filled<records::TTask>([&](records::TTask &r) {
                        r.Program_ID = 2;
                        r.Task_ID = 0;
                    }),
                    filled<records::TTask>([&](records::TTask &r) {
                        // Task 1 of program 2 is the owner in the test's contexts. Its platform id
                        // 31 is what a variable lookup receives when the context names no task id.
                        r.Program_ID = 2;
                        r.Task_No = 1;
                        r.Task_ID = 1;
                        r.v10_ID = 31;
                    }) };
        d.Tables.resize(3);
        d.Tables[1] = filled<records::TTable>([&](records::TTable &r) {
            r.ID = 1;
            r.Desc = "Customers";
            r.v10_ID = 101;
        });
        d.Tables[2] = filled<records::TTable>([&](records::TTable &r) {
            r.ID = 2;
            r.Desc = "Invoices";
            r.v10_ID = 102;
        });
        // The column is referred to by its ISN 7 but shown by its number 1, which gives "1
        // Total". The key below works alike with ISN 5.
        d.Table_Fields = { filled<records::TTable_Field>([&](records::TTable_Field &r) {
            r.Table_ID = 2;
            r.Field_ID = 1;
            r.Field_Name = "Total";
            r.ISN = 7;
        }) };
        d.Table_Keys = { filled<records::TTable_Key>([&](records::TTable_Key &r) {
            r.Table_ID = 2;
            r.Key_ID = 1;
            r.ISN = 5;
            r.Name = "ByDate";
        }) };
        d.Rights = { filled<records::TRight>([&](records::TRight &r) {
                         r.Right_ID = 1;
                         r.Name = "Admin";
                         r.v10_ID = 61;
                     }),
                     filled<records::TRight>([&](records::TRight &r) {
                         r.Right_ID = 2;
                         r.Name = "Clerk";
                         r.v10_ID = 62;
                     }) };
        d.Help.resize(2);
        d.Help[1] = filled<records::THelp>([&](records::THelp &r) {
            r.Help_ID = 1;
            r.Desc = "Order help";
            r.v10_ID = 71;
        });
        d.Models.resize(2);
        d.Models[1] = filled<records::TModel>([&](records::TModel &r) {
            r.ID = 1;
            r.Desc = "Amount";
            r.v10_ID = 81;
        });
        // A context menu is referred to by its ToolNumber: the value 9 finds this row and shows
        // menu 3.
        d.Main_Menus = { { .Main_Menu_ID = 3, .Name = "Context", .ToolNumber = 9 } };
        d.Events = { filled<records::TEvent>([&](records::TEvent &r) {
            r.Program_ID = 1;
            r.Task_ID = 0;
            r.Event_ID = 1;
            r.Description = "Refresh";
            r.v10_ID = 4;
        }) };
        d.Magic_Components.resize(2);
        d.Magic_Components[1]
            = filled<records::TMagic_Component>([&](records::TMagic_Component &r) {
                  r.Component_ID = 1;
                  r.Component_Name = "Lib";
                  r.v10_ID = 90;
              });
        // Item ids differ from platform ids: references to a component's object carry the
        // platform id.
        auto item = [](records::TCompItem kind, int v10, const char *name) {
            records::TMagic_Component_Item i;
            i.Component_ID = 1;
            i.Item_Type = kind;
            // Platform id 3 becomes item id 103, so a search by item id for 3 would fail.
            i.Item_ID = v10 + 100;
            i.v10_ID = v10;
            i.Item_Public_Name = name;
            return i;
        };
        // The three items share platform id 3, and just the kind tells them apart. The same value
        // 3 thus gives Lib.Rates, Lib.Convert or Lib.Ping depending on the property.
        d.Magic_Component_Items
            = { item(records::ciDataSource, 3, "Rates"), item(records::ciProgram, 3, "Convert"),
                item(records::ciEvent, 3, "Ping") };

        // Variable names come through replaceable callbacks. These spell out the arguments they
        // get, so the expected text shows which program, task, field and task reference were
        // passed on.
        VariableAndExpressionLookups().VariableName
            = [](model::SideRef, int program, int task, int field, int taskReference) {
                  return QStringLiteral("Var %1.%2.%3/%4")
                      .arg(program)
                      .arg(task)
                      .arg(field)
                      .arg(taskReference);
              };
        VariableAndExpressionLookups().SelectVariableLetters
            = [](model::SideRef, int program, int task, int field) {
                  return QStringLiteral("L%1.%2.%3").arg(program).arg(task).arg(field);
              };
    }
};

} // namespace

TEST_F(ReferencedObjectsTest, NumbersAndNamesOfReferencedObjects)
{
    // Has to run before the program list is added, since that goes into the slot's data directly.
    storeCurrentInto(keptSlot);
    // The program list is not part of the current data: it is read into the slot.
    model::projectStore().Comp_Data[keptSlot].ProgramHeaders
        = { { .ProgramName = "Orders", .ProgramID = 2, .ProgramISN = 20 } };
    // The owner is task 1 of program 2; the component is 0 for objects of the side itself.
    auto context = [](int objectComponent = 0) {
        TReferenceContext c;
        c.ObjectComponent = objectComponent;
        c.OwnerProgram = 2;
        c.OwnerTask = 1;
        return c;
    };
    // The table is given by platform id, 102, which is table 2 and holds the column and the key.
    TReferenceContext ownTable = context();
    ownTable.TableID = 102;
    // Columns and keys of a component's table cannot be named from its items, so with the
    // component not loaded they give the fixed text "in Comp".
    TReferenceContext componentTable = context();
    componentTable.TableComponent = 1;
    componentTable.TableID = 3;
    // Value type 6 marks the value of Tooltip as the text itself, so it is returned as it is
    // instead of being looked up as a help id.
    TReferenceContext tooltipText = context();
    tooltipText.ValueType = 6;
    // A task id in the context goes before the one found through the owner: the lookup receives 77
    // instead of 31.
    TReferenceContext knownTask = context();
    knownTask.TaskV10ID = 77;
    // The kind decides where the number is looked up. Under U, 4 is the platform id of the user
    // event Refresh, or of an item when a component is given; under S it would be a system event.
    // An unknown kind such as X gives an empty text.
    auto raised = [](const char *kind, int component = 0) {
        TReferenceContext c;
        c.EventKind = kind;
        c.ObjectComponent = component;
        return c;
    };
    // Returned Context Id expects L1.0.6 although the owner is task 1 of program 2: its variable
    // is looked up in program 1, task 0, the main program. SelectProgram goes by the ISN 20 of the
    // program list and shows program 2.
    const struct
    {
        const char *name;
        const char *value;
        TReferenceContext context;
        QString text;
    } cases[] = {
        { "SourceTable", "102", context(), "2  Invoices" },
        { "JsonDefinition", "101", context(), "1  Customers" },
        { "SourceTable", "3", context(1), "Lib.Rates" }, // component not loaded: its item
        { "SelectProgram", "20", context(), "2  Orders" },
        { "Program", "3", context(1), "Lib.Convert" },
        { "Rights", "62", context(), "2  Clerk" },
        { "Execution right", "61", context(), "1  Admin" },
        { "HelpScreen", "71", context(), "1  Order help" },
        { "Tooltip", "71", context(), "1  Order help" },
        { "Tooltip", "Press here", tooltipText, "Press here" },
        { "_Tooltip", "71", tooltipText, "1  Order help" }, // only Tooltip may be text
        { "Model", "81", context(), "1  Amount" },
        { "_DisplayField", "7", ownTable, "1  Total" },
        { "_LinkField", "7", componentTable, "in Comp" },
        { "_Index", "5", ownTable, "1  ByDate" },
        { "Index", "5", componentTable, "in Comp" },
        { "NodeId", "12", context(), "Var 2.1.12/31" }, // the owning task's platform id
        { "DescriptionVariable", "12", knownTask, "Var 2.1.12/77" },
        { "RaiseEvent", "14", raised("I"), "Exit" },
        { "RaiseEvent", "112", raised("S"), foundation::GetSystemEventName(112) },
        { "RaiseEvent", "4", raised("U"), "Refresh" },
        { "RaiseEvent", "3", raised("U", 1), "Lib.Ping" },
        { "RaiseEvent", "4", raised("X"), "" },
        { "Returned Context Id", "6", context(), "L1.0.6" },
        { "ContextMenu", "9", context(), "3  Context" },
        { "Acc Key", "112", context(), foundation::GetSystemEventName(112) },
        { "Width", "5", context(), "" },
    };
    for (const auto &c : cases) {
        // The old text must be replaced even where there is no name to give, as for Width, which
        // is no reference.
        QString text = "stale";
        GetReferencedObjectName(model::SideInSlot(keptSlot), c.name, c.value, text, c.context,
                                false);
        EXPECT_EQ(text, c.text) << c.name << "=" << c.value;
    }
}
