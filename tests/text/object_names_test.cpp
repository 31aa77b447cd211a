// Object names: the fallbacks ("Unknown" against empty), the current data's own answers,
// component-qualified names with and without component data, and task number paths.

#include "record_fill.h"
#include "side_fixture.h"
#include "text/object_names.h"
#include "text/side_addressing.h"
#include "text/state_reset.h"

using namespace text;

namespace text_test {
namespace {

// The side is built in the current data by fill, and the test then decides whether to read it from
// a slot or as the current data. Names that reach into a component also need storeComponent and
// the componentDataLoaded flag.
class ObjectNamesTest : public SideFixture
{
protected:
    void fill()
    {
        addPrograms(12);
        // Tasks 1, 2 and 3 sit one inside the other, which gives task 3 the path 12.1.2.3.
        addTask(12, 1, 0, 1);
        addTask(12, 2, 1, 2);
        addTask(12, 3, 2, 3);
        addTables({ QStringLiteral("Customers") });
        addColumn(1, 1, 11, QStringLiteral("Id"));
        current().Table_Keys.push_back(filled<records::TTable_Key>([&](records::TTable_Key &r) {
            r.Table_ID = 1;
            r.Key_ID = 1;
            r.ISN = 21;
            r.Name = "ByID";
        }));
        // Place 0 stays unused, so model 1 is at index 1 and model 2 is just past the end. Help
        // and components are laid out the same way.
        current().Models.resize(2);
        current().Models[1] = filled<records::TModel>([&](records::TModel &r) {
            r.ID = 1;
            r.Desc = "Code";
            r.v10_ID = 301;
        });
        current().Help.resize(2);
        current().Help[1] = filled<records::THelp>([&](records::THelp &r) {
            r.Help_ID = 1;
            r.Desc = "Intro";
            r.v10_ID = 401;
        });
        // Rights have no unused first place: right 1 is the first element.
        current().Rights.push_back(filled<records::TRight>([&](records::TRight &r) {
            r.Right_ID = 1;
            r.Name = "Admin";
            r.v10_ID = 501;
        }));
        // The event and the form below belong to program 1, task 0. The tests ask for them with
        // program 5 and kMainProgramTaskRef, so finding them proves that the reference leads to
        // the main program.
        current().Events.push_back(filled<records::TEvent>([&](records::TEvent &r) {
            r.Program_ID = 1;
            r.Task_ID = 0;
            r.Event_ID = 2;
            r.Description = "Refresh";
            r.v10_ID = 77;
        }));
        current().Displays.push_back(filled<records::TDisplay>([&](records::TDisplay &r) {
            r.Program_ID = 1;
            r.Task_ID = 0;
            r.Display_ID = 1;
            r.Name = "Main form";
        }));
        current().gFolders_Tables.push_back({ 5, QStringLiteral("Sales") });
        current().Magic_Components.resize(2);
        current().Magic_Components[1]
            = filled<records::TMagic_Component>([&](records::TMagic_Component &r) {
                  r.Component_ID = 1;
                  r.Component_Name = "Lib";
                  r.v10_ID = 601;
              });
        // Three numbers lead to this item: 4 is its id, 801 the platform id that references carry,
        // and 9101 the platform id of the table in the component's own project. A lookup of 801
        // goes on to 9101 and ends at the table Stock items.
        current().Magic_Component_Items.push_back({ .Component_ID = 1,
                                                    .Item_Type = ciDataSource,
                                                    .Item_ID = 4,
                                                    .Item_Public_Name = "Stock",
                                                    .v10_ID = 801,
                                                    .Item_ISN_In_Project = 9101 });
        // Has the same component but another kind, so a search for a data source with 802 must not
        // find it.
        current().Magic_Component_Items.push_back({ .Component_ID = 1,
                                                    .Item_Type = ciRight,
                                                    .Item_ID = 3,
                                                    .Item_Public_Name = "Audit",
                                                    .v10_ID = 802 });
    }

    // The component project: its data source 2 has platform id 9101 and a key of ISN 5.
    void storeComponent()
    {
        // Builds in the same current data as fill, so the main side has to be stored first; the
        // two tables then become 1 and 2. Stock items comes second so that its number differs from
        // the item id 4.
        addTables({ QStringLiteral("Other"), QStringLiteral("Stock items") });
        // The link from the component item: this must equal its Item_ISN_In_Project.
        current().Tables[2].v10_ID = 9101;
        current().Table_Keys.push_back(filled<records::TTable_Key>([&](records::TTable_Key &r) {
            r.Table_ID = 2;
            r.Key_ID = 1;
            r.ISN = 5;
            r.Name = "ByCode";
        }));
        // Component 1 of side 300 is read from slot 311; with another slot the names from the
        // component's project would not be found.
        storeInto(311);
    }
};

TEST_F(ObjectNamesTest, UnknownAgainstEmpty)
{
    fill();
    // Must come before the array below, whose names are looked up while it is being built; the
    // loop after it just compares.
    storeInto(300);
    struct Case
    {
        const char *what;
        QString name;
        QString expected;
    };
    // Number 0 for a table or right means none and gives an empty name, while a table beyond the
    // list or the store gives Unknown. A model or task that is not found in a slot gives an empty
    // name. The "number and name" lookups start from platform ids: 301 leads to model 1 and so to
    // "1  Code", and 999 leads to no help, which becomes number 0 and the Unknown that help 0
    // answers.
    const Case cases[] = {
        { "table", GetTableName(model::SideInSlot(300), 1), "Customers" },
        { "table 0", GetTableName(model::SideInSlot(300), 0), "" },
        { "table beyond the list", GetTableName(model::SideInSlot(300), 2), "Unknown" },
        { "table of a slot beyond the store", GetTableName(model::SideInSlot(900), 1), "Unknown" },
        { "model", GetModelName(model::SideInSlot(300), 1), "Code" },
        { "missing model", GetModelName(model::SideInSlot(300), 2), "" },
        { "help", GetHelpName(model::SideInSlot(300), 1), "Intro" },
        { "missing help", GetHelpName(model::SideInSlot(300), 0), "Unknown" },
        { "right 1 reads the first right", GetRightName(model::SideInSlot(300), 1, 0), "Admin" },
        { "right 0", GetRightName(model::SideInSlot(300), 0, 0), "" },
        { "component right", GetRightName(model::SideInSlot(300), 3, 1), "Lib.Audit" },
        { "program", GetTaskName(model::SideInSlot(300), 12, 0), "Program 12" },
        { "task", GetTaskName(model::SideInSlot(300), 12, 2), "Task 12.2" },
        { "missing task", GetTaskName(model::SideInSlot(300), 12, 9), "" },
        { "column", GetTableFieldName(model::SideInSlot(300), 1, 1), "Id" },
        { "column by ISN", GetTableFieldNameByISN(model::SideInSlot(300), 1, 11), "Id" },
        { "key", GetTableKeyNameByISN(model::SideInSlot(300), 1, 21), "ByID" },
        { "event of the main program",
          GetEventName(model::SideInSlot(300), 5, kMainProgramTaskRef, 2), "Refresh" },
        { "form of the main program",
          GetFormName(model::SideInSlot(300), 5, kMainProgramTaskRef, 1), "Main form" },
        { "folder", GetFolderName(model::SideInSlot(300), 2, 5), "Sales" },
        { "folder of another kind", GetFolderName(model::SideInSlot(300), 6, 5), "" },
        { "component item, public name",
          GetComponentItemName(model::SideInSlot(300), 1, ciDataSource, 801, true, true, 0),
          "Stock" },
        { "component item by id",
          GetComponentItemName(model::SideInSlot(300), 1, ciDataSource, 0, false, false, 4),
          "Lib.Stock" },
        { "model number and name", GetModelNumberAndName(model::SideInSlot(300), 301), "1  Code" },
        { "missing help number and name", GetHelpNumberAndName(model::SideInSlot(300), 999),
          "0  Unknown" },
        { "table number and name", GetTableNumberAndName(model::SideInSlot(300), 101),
          "1  Customers" },
        { "key number and name", GetTableKeyNumberAndName(model::SideInSlot(300), 101, 21),
          "1  ByID" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.name, c.expected) << c.what;
}

TEST_F(ObjectNamesTest, TheCurrentDataHasItsOwnFallbacks)
{
    fill();
    // Leaves the rows where they were built, to be read through slot -1.
    keepAsCurrent();
    // The same lookup in a slot gives an empty name.
    EXPECT_EQ(GetModelName(model::SideInSlot(-1), 2), QStringLiteral("Unknown"));
    EXPECT_EQ(GetRightName(model::SideInSlot(-1), 9, 0), QStringLiteral("Unknown"));
    EXPECT_EQ(GetRightName(model::SideInSlot(-1), 1, 0), QStringLiteral("Admin"));
    // Takes no side, as it reads the current data directly.
    EXPECT_EQ(GetLegacyProgramName(0), QStringLiteral("Unknown"));
    EXPECT_EQ(GetLegacyProgramName(3), QStringLiteral("Program 3"));
    // Empty although the event with platform id 77 exists in program 1: the current data gives no
    // event name by platform id.
    EXPECT_EQ(GetEventNameByV10ID(model::SideInSlot(-1), 1, 0, 77), QString());
    // The name is that of task id 2, whatever the other number says.
    EXPECT_EQ(GetTaskNameByV10ID(model::SideInSlot(-1), 12, 2, 12345), QStringLiteral("Task 12.2"));
    // Otherwise the same rules as a slot.
    EXPECT_EQ(GetTableName(model::SideInSlot(-1), 2), QStringLiteral("Unknown"));
    EXPECT_EQ(GetEventName(model::SideInSlot(-1), 5, kMainProgramTaskRef, 2),
              QStringLiteral("Refresh"));
}

TEST_F(ObjectNamesTest, ComponentNamesNeedTheComponentData)
{
    fill();
    // The main side is stored before the component is built, as both use the current data.
    storeInto(300);
    storeComponent();
    // Without component data every qualified name is the same fixed text.
    EXPECT_EQ(GetComponentTableKeyName(model::SideInSlot(300), 601, 801, false, 5),
              QStringLiteral("in Comp"));
    EXPECT_EQ(GetComponentTableName(model::SideInSlot(300), 1, 801, true),
              QStringLiteral("in Comp"));
    // 801 is a data source, not a program, yet the fixed text comes back: without component data
    // the kind of the item makes no difference.
    EXPECT_EQ(GetComponentProgramName(model::SideInSlot(300), 1, 801, true),
              QStringLiteral("in Comp"));

    // The component was already in its slot; this flag alone changes the answers.
    projectStore().componentDataLoaded = true;
    // The component and its boolean go together: platform id 601 with false, or the component's
    // own id 1 with true. Both lead to the same table.
    EXPECT_EQ(GetComponentTableName(model::SideInSlot(300), 601, 801, false),
              QStringLiteral("Stock items"));
    EXPECT_EQ(GetComponentTableName(model::SideInSlot(300), 1, 801, true),
              QStringLiteral("Stock items"));
    EXPECT_EQ(GetComponentTableKeyName(model::SideInSlot(300), 601, 801, false, 5),
              QStringLiteral("ByCode"));
    // An item the component does not export names nothing.
    EXPECT_EQ(GetComponentTableName(model::SideInSlot(300), 1, 802, true), QString());
}

// A program that sets its own wording of the fixed text gets it from every name that falls back
// to it, and from none that can be named; a blank wording would name nothing and is not taken,
// and the text layer's reset brings the program's first wording back.
TEST_F(ObjectNamesTest, ComponentNamesFallBackToTheRunsWording)
{
    fill();
    storeInto(300);
    storeComponent();
    const model::SideRef side = model::SideInSlot(300);
    const QString wording = QStringLiteral("(komponento)");
    // The wording belongs to the text layer and not to a side, so it holds for later lookups until
    // it is set again or reset.
    SetInComponentText(wording);
    EXPECT_EQ(InComponentText(), wording);
    EXPECT_EQ(GetComponentTableName(side, 1, 801, true), wording);
    EXPECT_EQ(GetComponentTableKeyName(side, 601, 801, false, 5), wording);
    EXPECT_EQ(GetComponentModelName(side, 1, 801, true), wording);
    EXPECT_EQ(GetComponentProgramName(side, 1, 801, true), wording);
    // With the component readable the real name wins over the wording. The flag is cleared again
    // afterwards so that the checks below reach the fixed text.
    projectStore().componentDataLoaded = true;
    EXPECT_EQ(GetComponentTableName(side, 1, 801, true), QStringLiteral("Stock items"));
    projectStore().componentDataLoaded = false;

    // A blank does more than get ignored: the first round starts with the custom wording in place,
    // and setting a null text brings back the built-in one. A text of spaces counts as blank too.
    for (const QString &blank : { QString(), QString(""), QStringLiteral("  ") }) {
        SetInComponentText(blank);
        EXPECT_EQ(GetComponentTableName(side, 1, 801, true), QStringLiteral("in Comp"));
    }
    // Set again because the blanks have removed it; otherwise the reset would have nothing to
    // undo.
    SetInComponentText(wording);
    ResetText();
    EXPECT_EQ(GetComponentTableName(side, 1, 801, true), QStringLiteral("in Comp"));
}

TEST_F(ObjectNamesTest, TaskNumberPaths)
{
    fill();
    storeInto(300);
    // Climbs from the task through its parents and puts the program number in front. Task 0 is the
    // program itself, and a task that is not found, such as 42, leaves the program number alone.
    EXPECT_EQ(GetTaskNumberText(model::SideInSlot(300), 12, 3), QStringLiteral("12.1.2.3"));
    EXPECT_EQ(GetTaskNumberText(model::SideInSlot(300), 12, 1), QStringLiteral("12.1"));
    EXPECT_EQ(GetTaskNumberText(model::SideInSlot(300), 12, 0), QStringLiteral("12"));
    EXPECT_EQ(GetTaskNumberText(model::SideInSlot(300), 12, 42), QStringLiteral("12"));
    // The path is put in front of what the string already holds: task 2 makes "2.x" and its parent
    // "1.2.x". The program number is not part of it, so a caller that wants a bare path has to
    // pass an empty string.
    QString path = QStringLiteral("x");
    BuildTaskNumberPath(model::SideInSlot(300), 12, 2, path);
    EXPECT_EQ(path, QStringLiteral("1.2.x"));
}

} // namespace
} // namespace text_test
