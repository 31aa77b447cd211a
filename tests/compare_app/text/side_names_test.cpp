// The names of a compare side's objects, on two small sides built in the store, and on every
// corpus project read through the compare program's readers into both sides.

#include "compare_app/loading/project_loading.h"
#include "compare_app/model/project_store.h"
#include "compare_app/readers/program_readers.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/reading_lookups.h"
#include "compare_app/readers/repository_readers.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/text/side_names.h"
#include "fresh_state.h"
#include "model/project_store.h"
#include "side_loading.h"
#include "text/object_names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace compare_app::text;
using compare_app::model::compareStore;
using compare_app::model::TComp_Data;
using namespace records;

// Gives the project being loaded, which sideData knows as side -1. Rows written through this
// reference reach a compare side only when StoreLoadedProjectIntoCompData runs.
TComp_Data &current()
{
    return *::model::sideData(-1);
}

// Builds a variable row in which Field_ISN and v10_Field_ID are equal, so these tests do not
// depend on which of the two keys a lookup takes. aNumber is the variable's place in the letters,
// 4 being D. Rows of kind 'R' name a column by table and ISN; 'V' rows name a virtual and leave
// the table at 0.
TOperation_Select selectRow(int aProgram, int aTask, int aNumber, char aKind, int aFieldISN,
                            int aTable = 0)
{
    TOperation_Select s;
    s.Program_ID = aProgram;
    s.Task_ID = aTask;
    s.Variable_AA_ID = aNumber;
    s.Select_MOD = QLatin1Char(aKind);
    s.Field_ISN = aFieldISN;
    s.v10_Field_ID = aFieldISN;
    s.Table_ID = aTable;
    return s;
}

// Gives a virtual three separate keys, ISN, Field_ID and v10_eDevID, the last derived as 900 plus
// the ISN. MainC with ISN 3 is therefore also found as 903, a value that neither of the other keys
// takes.
TVirtual_Field virtualRow(int aProgram, int aTask, int aISN, int aFieldID, const char *aName)
{
    TVirtual_Field v;
    v.Program_ID = aProgram;
    v.Task_ID = aTask;
    v.ISN = aISN;
    v.Field_ID = aFieldID;
    v.v10_eDevID = 900 + aISN;
    v.Field_Name = QString::fromLatin1(aName);
    return v;
}

// Uses one value for both Event_ID and v10_ID, so an event is found by the same number whichever
// of them a lookup compares.
TEvent eventRow(int aProgram, int aTask, int aV10ID, const char *aName, const char *aPublic)
{
    TEvent e;
    e.Program_ID = aProgram;
    e.Task_ID = aTask;
    e.Event_ID = aV10ID;
    e.v10_ID = aV10ID;
    e.Description = QString::fromLatin1(aName);
    e.Public_Name = QString::fromLatin1(aPublic);
    return e;
}

// Holds two nearly equal sides in slots 0 and 1, the right one lacking a few last objects, so a
// test can see that a missing object is not answered with a neighbour's name. The corpus tests
// share the fixture but drop these sides and load their own.
class SideNamesTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        compareStore().reset();
        compare_app::readers::readersState().versions.reset();
        compare_app::readers::readersState().lookups.reset();
        // Both sides pass through the same project being loaded, so each has to be filled, indexed
        // and stored before the next begins. The store was just reset, and the tests rely on the
        // first pass landing in slot 0 and the second in slot 1.
        for (int side = 0; side < 2; ++side) {
            fillSide(side);
            compare_app::model::BuildNewIndexes();
            compare_app::model::StoreLoadedProjectIntoCompData(QString(), QString(), -1);
            TComp_Data *stored = compareStore().CompData.writable(side);
            // The main program owns the variables A to C. This count is the border that decides
            // whether a letter belongs to it: C is 3 and inside, D is 4 and outside.
            stored->MAIN_PRG_VARS = 3;
            // The program headers are a slot's own list, read beside its programs.
            stored->ProgramHeaders = { { QStringLiteral("Headed"), 7, 107, QChar(), QString(),
                                         QStringLiteral("p7") } };
        }
    }

    void TearDown() override
    {
        compareStore().reset();
        // Tests fill the single-program lists and turn on OnDemandNaming here; left in place,
        // these would change how GetProgramName answers in later tests.
        compare_app::readers::readersState().lookups.reset();
        compare_app::readers::readersState().versions.reset();
        FreshStateTest::TearDown();
    }

    // Both sides hold the same objects, except that the right one lacks the last model, the
    // second data source, the second help and the second right.
    static void fillSide(int aSide)
    {
        TComp_Data &d = current();
        const bool left = aSide == 0;
        // Rows are found by number and row 0 is unused, so four rows on the left are models 1 to 3
        // and three rows on the right are models 1 and 2.
        d.Models.resize(left ? 4 : 3);
        for (int m = 1; m < int(d.Models.size()); ++m) {
            d.Models[std::size_t(m)].ID = m;
            // Identifiers are shifted away from the numbers, by 10 for models, 20 for data sources
            // and 30 for helps. Model 2 is 12, so passing a number where an identifier is wanted
            // finds no model.
            d.Models[std::size_t(m)].v10_ID = 10 + m;
            d.Models[std::size_t(m)].Desc = QStringLiteral("Model %1").arg(m);
            d.Models[std::size_t(m)].Pub_name = QStringLiteral("m%1").arg(m);
        }
        d.Tables.resize(left ? 3 : 2);
        for (int t = 1; t < int(d.Tables.size()); ++t) {
            d.Tables[std::size_t(t)].ID = t;
            d.Tables[std::size_t(t)].v10_ID = 20 + t;
            d.Tables[std::size_t(t)].Desc
                = t == 1 ? QStringLiteral("Customers") : QStringLiteral("Orders");
            d.Tables[std::size_t(t)].Public_Name = QStringLiteral("t%1").arg(t);
        }
        TTable_Field id;
        // Both columns belong to table 1. Their ISNs 11 and 12 differ from the Field_IDs 1 and 2,
        // and the variable rows below refer to them by ISN.
        id.Table_ID = 1;
        id.Field_ID = 1;
        id.ISN = 11;
        id.Field_Name = QStringLiteral("Id");
        TTable_Field name = id;
        name.Field_ID = 2;
        name.ISN = 12;
        name.Field_Name = QStringLiteral("Name");
        d.Table_Fields = { id, name };
        d.Help.resize(left ? 3 : 2);
        for (int h = 1; h < int(d.Help.size()); ++h) {
            d.Help[std::size_t(h)].Help_ID = h;
            d.Help[std::size_t(h)].v10_ID = 30 + h;
            d.Help[std::size_t(h)].Desc = QStringLiteral("Help %1").arg(h);
            d.Help[std::size_t(h)].Public_Name = QStringLiteral("h%1").arg(h);
        }
        d.Rights.resize(left ? 2 : 1);
        // Unlike the lists above, the rights start at row 0, so Right_ID is the row plus one: row
        // 1 is right 2 with the identifier 42.
        for (int r = 0; r < int(d.Rights.size()); ++r) {
            d.Rights[std::size_t(r)].Right_ID = r + 1;
            d.Rights[std::size_t(r)].v10_ID = 41 + r;
            d.Rights[std::size_t(r)].Name
                = r == 0 ? QStringLiteral("Admin") : QStringLiteral("Guest");
            d.Rights[std::size_t(r)].Public_Name = QStringLiteral("r%1").arg(r + 1);
        }
        // Program 1 is the main program; program 5 has one subtask.
        d.Programs.resize(6);
        for (int p = 1; p < 6; ++p) {
            d.Programs[std::size_t(p)].Program_ID = p;
            d.Programs[std::size_t(p)].v10_ID = 100 + p;
            d.Programs[std::size_t(p)].Name = QStringLiteral("Program %1").arg(p);
            d.Programs[std::size_t(p)].Public_Name = QStringLiteral("p%1").arg(p);
        }
        d.Programs[1].Main_Program = true;
        TTask task;
        task.Program_ID = 5;
        task.Task_ID = 1;
        // The parent is task 0, the program's own top level. A variable lookup from the subtask
        // climbs this link to reach D and E.
        task.UpTask_ID = 0;
        task.v10_ID = 51;
        task.Name = QStringLiteral("Subtask");
        d.Tasks = { task };
        // The main program's A-C; program 5's D and E, its subtask's F.
        d.Operations_Select = { selectRow(1, 0, 1, 'V', 1),     selectRow(1, 0, 2, 'V', 2),
                                selectRow(1, 0, 3, 'V', 3),     selectRow(5, 0, 4, 'V', 1),
                                selectRow(5, 0, 5, 'R', 12, 1), selectRow(5, 1, 6, 'R', 11, 1) };
        // The last row is the subtask's F, on the column Id. Its changed name lets the tests tell
        // a lookup by reference, which gives Renamed, from one by letters, which gives Id.
        d.Operations_Select.back().Changed_Name = QStringLiteral("Renamed");
        // Local has ISN 1 but Field_ID 4, so the two ways of asking for a virtual cannot be
        // confused. Its ISN equals MainA's, which makes program and task a necessary part of the
        // key.
        d.Virtuals = { virtualRow(1, 0, 1, 1, "MainA"), virtualRow(1, 0, 2, 2, "MainB"),
                       virtualRow(1, 0, 3, 3, "MainC"), virtualRow(5, 0, 1, 4, "Local") };
        // The main program's event and another task's event of the same public name.
        d.Events = { eventRow(1, 0, 61, "Refresh", "refresh"),
                     eventRow(5, 1, 62, "Local refresh", "refresh2") };
        // This event shares the public name of the main program's event but belongs to a subtask,
        // so asking for that public name must still give Refresh.
        d.Events.push_back(eventRow(5, 1, 63, "Hidden", "refresh"));
        TDisplay form;
        form.Program_ID = 5;
        form.Task_ID = 0;
        form.Display_ID = 1;
        form.Name = QStringLiteral("Browse");
        form.DClass = 2;
        form.Area = QLatin1Char('D');
        form.Model = QStringLiteral("FORM_GUI0");
        form.Form_Units = 3;
        form.Hor_Factor = 100;
        d.Displays = { form };
        // Components are found by number, so three rows are needed to hold component 2. Its item
        // has the Item_ID 4 and the v10_ID 8, two keys that the tests ask for separately.
        d.Magic_Components.resize(3);
        d.Magic_Components[2].Component_ID = 2;
        d.Magic_Components[2].Component_Name = QStringLiteral("Lib");
        TMagic_Component_Item item;
        item.Component_ID = 2;
        item.Item_Type_Letter = QStringLiteral("P");
        item.Item_ID = 4;
        item.v10_ID = 8;
        item.Item_Public_Name = QStringLiteral("Print");
        d.Magic_Component_Items = { item };
    }
};

// The lookup is kept as a function and runs only when the case is checked, so it sees the store
// and the reader state as they are at that moment.
struct NameCase
{
    const char *what;
    std::function<QString()> lookup;
    const char *expected;
};

// EXPECT is used rather than ASSERT, so one wrong name does not hide the cases after it, and the
// case's own text says which one failed.
void expectCases(const std::vector<NameCase> &aCases)
{
    for (const NameCase &c : aCases)
        EXPECT_EQ(c.lookup(), QString::fromUtf8(c.expected)) << c.what;
}

TEST_F(SideNamesTest, RepositoryNamesOnEachSide)
{
    // The empty answer is not the same for every kind. A data source identifier that matches
    // nothing gives an empty text, while the identifier 0 gives "Unknown"; models, helps and
    // rights give "Unknown" for a missing object. The left side has four model rows, so number 4
    // is the first one past the end.
    expectCases({
        { "model 0 names nothing", [] { return GetModelName(0, 0); }, "Unknown" },
        { "model 3, left", [] { return GetModelName(0, 3); }, "Model 3" },
        { "model 3 is missing on the right", [] { return GetModelName(1, 3); }, "Unknown" },
        { "a number equal to the length", [] { return GetModelName(0, 4); }, "Unknown" },
        { "a side beyond the store", [] { return GetModelName(5, 1); }, "Unknown" },
        { "model by v10_ID", [] { return GetModelNameByV10ID(0, 12); }, "Model 2" },
        { "model by v10_ID missing on the right", [] { return GetModelNameByV10ID(1, 13); },
          "Unknown" },
        { "data source by v10_ID", [] { return GetTableNameByV10ID(0, 22); }, "Orders" },
        { "a data source missing on the right is empty", [] { return GetTableNameByV10ID(1, 22); },
          "" },
        { "data source key 0", [] { return GetTableNameByV10ID(0, 0); }, "Unknown" },
        { "help 2", [] { return GetHelpName(0, 2); }, "Help 2" },
        { "help 2 on the right", [] { return GetHelpName(1, 2); }, "Unknown" },
        { "help by v10_ID", [] { return GetHelpNameByV10ID(0, 31); }, "Help 1" },
        { "help by v10_ID on the right", [] { return GetHelpNameByV10ID(1, 32); }, "Unknown" },
        { "right by v10_ID", [] { return GetRightNameByV10ID(0, 42); }, "Guest" },
        { "right by v10_ID on the right", [] { return GetRightNameByV10ID(1, 42); }, "Unknown" },
    });
}

TEST_F(SideNamesTest, ObjectsByPublicName)
{
    const auto byPublicName = [](int aSide, int aKind, const char *aName) {
        // The result comes back through the last argument. Starting from a marker text separates a
        // lookup that answered "Unknown" from one that left the text alone, as happens for a side
        // beyond the store.
        QString name = QStringLiteral("as before");
        GetObjectNameByPublicName(aSide, aKind, QString::fromLatin1(aName), name);
        return name;
    };
    // The kinds run from 2 for models, through data sources, programs, helps and rights, to 7 for
    // events. Programs are searched in the headers, so p7 is found although it has no Programs
    // row, and p5 is not found although it has one.
    expectCases({
        { "model", [&] { return byPublicName(0, 2, "m2"); }, "Model 2" },
        { "data source", [&] { return byPublicName(0, 3, "t2"); }, "Orders" },
        { "program, from the headers", [&] { return byPublicName(0, 4, "p7"); }, "Headed" },
        { "a program row's own public name is not searched",
          [&] { return byPublicName(0, 4, "p5"); }, "Unknown" },
        { "help", [&] { return byPublicName(0, 5, "h1"); }, "Help 1" },
        { "right", [&] { return byPublicName(1, 6, "r1"); }, "Admin" },
        { "the main program's event", [&] { return byPublicName(0, 7, "refresh"); }, "Refresh" },
        { "another task's event is not visible", [&] { return byPublicName(0, 7, "refresh2"); },
          "Unknown" },
        { "missing on the right", [&] { return byPublicName(1, 2, "m3"); }, "Unknown" },
        { "letter case counts", [&] { return byPublicName(0, 2, "M2"); }, "Unknown" },
        { "an empty public name", [&] { return byPublicName(0, 2, ""); }, "Unknown" },
        { "an unknown kind", [&] { return byPublicName(0, 9, "m2"); }, "Unknown" },
        { "a side beyond the store leaves the text", [&] { return byPublicName(5, 2, "m2"); },
          "as before" },
    });
}

TEST_F(SideNamesTest, ProgramNamesByModeAndList)
{
    auto &lists = compare_app::readers::readersState().lookups;
    // The list names for program 2 differ from each other and from "Program 2" in the stored rows,
    // so every answer shows which source it came from.
    lists.LeftSinglePrograms = { { 2, QStringLiteral("Left two"), 102 } };
    lists.RightSinglePrograms = { { 2, QStringLiteral("Right two"), 102 } };
    // Loaded whole: the Programs rows; the headers only through the ISN.
    expectCases({
        { "program 2", [] { return GetProgramName(0, 2); }, "Program 2" },
        { "program 0", [] { return GetProgramName(0, 0); }, "Unknown" },
        { "a program only in the headers", [] { return GetProgramName(0, 7); }, "Unknown" },
        { "by ISN from Programs", [] { return GetProgramNameByISN(1, 105); }, "Program 5" },
        { "by ISN from the headers", [] { return GetProgramNameByISN(1, 107); }, "Headed" },
        { "by ISN, no such program", [] { return GetProgramNameByISN(1, 999); }, "Unknown" },
    });
    // From here names come from the side's single-program list and then from the headers, and the
    // Programs rows are no longer asked. Program 5 has a row but is in neither of the two, so it
    // turns to "Unknown".
    compare_app::readers::readersState().lookups.OnDemandNaming = true;
    expectCases({
        { "left list", [] { return GetProgramName(0, 2); }, "Left two" },
        { "right list", [] { return GetProgramName(1, 2); }, "Right two" },
        { "a component slot reads the right list", [] { return GetProgramName(3, 2); }, "Unknown" },
        { "the headers when the list lacks it", [] { return GetProgramName(0, 7); }, "Headed" },
        { "not in the list nor the headers", [] { return GetProgramName(0, 5); }, "Unknown" },
        { "by ISN from the list", [] { return GetProgramNameByISN(0, 102); }, "Left two" },
    });
    // A side beyond the store reads the right list only where it exists.
    compareStore().CompData.resize(4);
    // Slot 3 exists only after the resize, and the same question that gave "Unknown" above is now
    // answered from the right list.
    EXPECT_EQ(GetProgramName(3, 2), "Right two");
}

TEST_F(SideNamesTest, ItemsOfAProgram)
{
    // The flag of GetVirtualName picks the key, true for the ISN and false for the Field_ID: Local
    // is found by 4 only with false. For events 32768 leads to the main program whatever program
    // is passed, so even program 9, which does not exist, gives Refresh.
    expectCases({
        { "column by ISN", [] { return GetTableFieldNameByISN(0, 1, 12); }, "Name" },
        { "a column ISN of another table", [] { return GetTableFieldNameByISN(0, 2, 12); }, "" },
        { "form name", [] { return GetFormName(1, 5, 0, 1); }, "Browse" },
        { "form beyond the store", [] { return GetFormName(5, 5, 0, 1); }, "" },
        { "form AREA", [] { return GetFormPropertyValue(0, 5, 0, 1, QStringLiteral("AREA")); },
          "D" },
        { "form DCLASS", [] { return GetFormPropertyValue(0, 5, 0, 1, QStringLiteral("DCLASS")); },
          "2" },
        { "form MODEL", [] { return GetFormPropertyValue(0, 5, 0, 1, QStringLiteral("MODEL")); },
          "FORM_GUI0" },
        { "form HOR_FACTOR",
          [] { return GetFormPropertyValue(0, 5, 0, 1, QStringLiteral("HOR_FACTOR")); }, "100" },
        { "an unknown form code",
          [] { return GetFormPropertyValue(0, 5, 0, 1, QStringLiteral("area")); }, "" },
        { "virtual by ISN", [] { return GetVirtualName(0, 1, 0, true, 2); }, "MainB" },
        { "virtual by Field_ID", [] { return GetVirtualName(0, 5, 0, false, 4); }, "Local" },
        { "virtual by Field_ID, asked by ISN", [] { return GetVirtualName(0, 5, 0, true, 4); },
          "" },
        { "virtual by v10_eDevID", [] { return GetVirtualFieldNameByV10ID(0, 1, 0, 903); },
          "MainC" },
        { "event of the main program through 32768", [] { return GetEventName(0, 9, 32768, 61); },
          "Refresh" },
        { "event by v10_ID", [] { return GetEventNameByV10ID(0, 5, 1, 62); }, "Local refresh" },
        { "event by v10_ID, none", [] { return GetEventNameByV10ID(0, 5, 1, 61); }, "Unknown" },
        { "event key 0", [] { return GetEventNameByV10ID(0, 5, 1, 0); }, "Unknown" },
        { "component item, full",
          [] { return GetComponentItemName(0, 2, QStringLiteral("P"), 8, true, false, 0); },
          "Lib.Print" },
        { "component item, public name only, by item id",
          [] { return GetComponentItemName(0, 2, QStringLiteral("P"), 0, false, true, 4); },
          "Print" },
        { "component item of another kind",
          [] { return GetComponentItemName(0, 2, QStringLiteral("T"), 8, true, false, 0); }, "" },
    });
    EXPECT_EQ(GetTaskFormCountStart(0, 1, 5), 0);
    compareStore().CompData.writable(0)->MAIN_PRG_DSPS = 4;
    // With 0 as the last argument the start is MAIN_PRG_DSPS itself, 4 here, although the side has
    // no Programs row 7.
    EXPECT_EQ(GetTaskFormCountStart(0, 7, 0), 4);
}

TEST_F(SideNamesTest, AComponentSlotsEventsAreSearchedWhole)
{
    // A component project's slot has no index.
    compareStore().CompData.resize(12);
    // The event is written straight into the slot and no index is built after it, so it can be
    // found only by going through the rows.
    compareStore().CompData.writable(11)->Events = { eventRow(1, 0, 70, "Shared", "") };
    EXPECT_EQ(GetEventNameByV10ID(11, 1, 0, 70), "Shared");
    EXPECT_EQ(GetEventNameByV10ID(11, 1, 0, 71), "Unknown");
}

TEST_F(SideNamesTest, VariablesByLetterAndByReference)
{
    // Letter names convert as the studio counts them: two letters start at BA.
    struct LettersCase
    {
        const char *letters;
        bool mainProgram;
    };
    // The answer compares a position with MAIN_PRG_VARS, which is 3, and does not check that the
    // variable exists. C is the third and D the fourth, and BA comes right after Z, so it is far
    // past the border. An empty text, AA and ABCD also answer true, so a caller must not take true
    // as proof of a variable.
    for (const LettersCase &c : std::vector<LettersCase> { { "C", true },
                                                           { "D", false },
                                                           { "", true },
                                                           { "ABCD", true },
                                                           { "AA", true },
                                                           { "BA", false } })
        EXPECT_EQ(IsMainProgramVariableOfSide(0, QString::fromLatin1(c.letters)), c.mainProgram)
            << c.letters;

    // A task sees its own variables, those of the tasks above it and the main program's, but not
    // those of its subtasks. The subtask therefore reaches C, D, E and F, while F is empty when
    // asked from task 0.
    expectCases({
        { "C seen from program 5 is the main program's",
          [] { return GetVariableNameByLetters(0, 5, 1, QStringLiteral("C")); }, "MainC" },
        { "D is program 5's own",
          [] { return GetVariableNameByLetters(0, 5, 1, QStringLiteral("D")); }, "Local" },
        { "E is a column", [] { return GetVariableNameByLetters(1, 5, 1, QStringLiteral("E")); },
          "Name" },
        { "F, by letters, is the column's name, not the changed one",
          [] { return GetVariableNameByLetters(0, 5, 1, QStringLiteral("F")); }, "Id" },
        { "F is not seen from the parent",
          [] { return GetVariableNameByLetters(0, 5, 0, QStringLiteral("F")); }, "" },
        { "a reference prefers the changed name",
          [] { return GetVariableName(0, 5, 1, true, 11, 0); }, "Renamed" },
        { "a reference to the main program",
          [] { return GetVariableName(0, 5, 1, true, 2, 32768); }, "MainB" },
        { "a reference that matches no variable",
          [] { return GetVariableName(0, 5, 1, true, 99, 0); }, "" },
    });
    // The result is the task that owns the variable, not the one that asks: D asked from task 1
    // belongs to task 0. Since 0 is a valid task, no owner is told by -1.
    EXPECT_EQ(FindVariableOwnerTask(0, 1, 32768, QStringLiteral("B")), 0);
    EXPECT_EQ(FindVariableOwnerTask(0, 5, 1, QStringLiteral("D")), 0);
    EXPECT_EQ(FindVariableOwnerTask(0, 5, 1, QStringLiteral("Z")), -1);
}

TEST_F(SideNamesTest, AComponentColumnWaitsForTheComponentData)
{
    TComp_Data *left = compareStore().CompData.writable(0);
    // Row 4 is E, the column with ISN 12 of table 1. Once it points to a component, its table
    // number no longer means the project's own table 1, so the answer must be empty and not that
    // table's "Name".
    TOperation_Select &column = left->Operations_Select[4];
    column.Magic_Component_v10_ID = 5;
    left->Magic_Components[2].v10_ID = 5;
    EXPECT_EQ(GetVariableNameByLetters(0, 5, 0, QStringLiteral("E")), "");
}

// ---- every corpus project on both sides -----------------------------------------------------

QString corpusFile(const QDir &aFolder, const char *aName)
{
    // File names are compared without regard to case, so a project is read alike on file systems
    // that tell cases apart. The result is empty when nothing matches, and also when the folder
    // does not exist.
    for (const QString &entry : aFolder.entryList(QDir::Files)) {
        if (entry.compare(QString::fromLatin1(aName), Qt::CaseInsensitive) == 0)
            return aFolder.filePath(entry);
    }
    return QString();
}

// Reads each project's repositories into both sides and compares every name with the text in the
// stored row itself, so no list of expected names is needed. Then it shortens the right side to
// see that a missing object stays unnamed there.
TEST_F(SideNamesTest, EveryCorpusObjectIsNamedAlikeOnBothSides)
{
    const QDir projects(QStringLiteral(VELTRANE_CORPUS_DIR "/projects"));
    if (!projects.exists())
        GTEST_SKIP() << "corpus not found at " << VELTRANE_CORPUS_DIR;
    // Holds the copies with a lowered version, so the corpus itself is never written to; the
    // folder goes away with this object.
    QTemporaryDir scratch;
    const std::vector<std::pair<const char *, TRepository>> files
        = { { "Comps.xml", rpCRR },
            { "Models.xml", rpModels },
            { "DataSources.xml", rpDataSources },
            { "Helps.xml", rpHelps },
            { "Rights.xml", rpRights } };
    int projectsRead = 0;
    int objectsNamed = 0;
    for (const QString &name : projects.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        SCOPED_TRACE(name.toStdString());
        const QDir source(projects.filePath(name + QStringLiteral("/Source")));
        // The store is emptied once per project and not once per side: a reset inside the loop
        // below would drop the left side just stored.
        compareStore().reset();
        // The same project on both sides.
        for (int side = 0; side < 2; ++side) {
            ResetAllState();
            compare_app::readers::readersState().versions.reset();
            for (const auto &[fileName, kind] : files) {
                // A project need not have all five repositories. One whose file is not found is
                // skipped on both sides alike, so the two remain equal.
                QString file = corpusFile(source, fileName);
                if (file.isEmpty())
                    continue;
                // Most corpus files are exported by versions the compare program does not read
                // either: they are read from copies whose version is lowered.
                if (!compare_app::readers::IsSourceVersionSupported(
                        compare_app::readers::GetVersionFromXMLSource(file)))
                    file = side_loading::CopyWithSupportedVersion(file, scratch.path());
                ASSERT_FALSE(file.isEmpty());
                ASSERT_TRUE(compare_app::readers::LoadRepository(kind, side, file).loaded())
                    << fileName;
            }
            compare_app::model::BuildNewIndexes();
            compare_app::model::StoreLoadedProjectIntoCompData(name, QString(), -1);
        }
        const TComp_Data &left = *compareStore().CompData.find(0);
        // A project that gave none of these objects is not counted, which lets the end of the test
        // tell an empty corpus from names that were not found.
        if (left.Models.empty() && left.Tables.empty() && left.Help.empty() && left.Rights.empty())
            continue;
        ++projectsRead;
        // Every object has a non-empty name, the same on both sides and on every asking.
        // A few corpus objects have no name in their source (a data object without a name
        // attribute): they are shown by the empty text they have, never by another's name.
        const auto named = [&](const char *aWhat, int aNumber, const QString &aOwnName,
                               const std::function<QString(int)> &aName) {
            // The left side is asked, asked again and then the right one is asked, so an answer
            // that depends on an earlier question shows up as a difference.
            const QString first = aName(0);
            EXPECT_EQ(first, aOwnName) << aWhat << " " << aNumber;
            EXPECT_NE(first, "Unknown") << aWhat << " " << aNumber;
            EXPECT_EQ(aName(0), first) << aWhat << " " << aNumber;
            EXPECT_EQ(aName(1), first) << aWhat << " " << aNumber;
            if (!first.isEmpty())
                ++objectsNamed;
        };
        for (int m = 1; m < int(left.Models.size()); ++m) {
            const records::TModel &model = left.Models[std::size_t(m)];
            named("model", m, model.Desc, [&](int s) { return GetModelName(s, m); });
            // An identifier of 0 means there is none, and a lookup by it would answer "Unknown"
            // instead of the object's own name.
            if (model.v10_ID > 0)
                named("model by v10_ID", m, model.Desc,
                      [&](int s) { return GetModelNameByV10ID(s, model.v10_ID); });
        }
        for (int t = 1; t < int(left.Tables.size()); ++t) {
            const records::TTable &table = left.Tables[std::size_t(t)];
            if (table.v10_ID > 0)
                named("data source", t, table.Desc,
                      [&](int s) { return GetTableNameByV10ID(s, table.v10_ID); });
        }
        // An ISN alone does not identify a column: the table goes into the key too, and the same
        // ISN asked in another table gives an empty text.
        for (const records::TTable_Field &column : left.Table_Fields)
            named("column", column.ISN, column.Field_Name,
                  [&](int s) { return GetTableFieldNameByISN(s, column.Table_ID, column.ISN); });
        for (int h = 1; h < int(left.Help.size()); ++h)
            named("help", h, left.Help[std::size_t(h)].Desc,
                  [&](int s) { return GetHelpName(s, h); });
        for (const records::TRight &right : left.Rights)
            named("right", right.v10_ID, right.Name,
                  [&](int s) { return GetRightNameByV10ID(s, right.v10_ID); });

        // An object missing on one side gives the empty answer there, never a neighbour's name.
        TComp_Data *right = compareStore().CompData.writable(1);
        if (left.Models.size() > 1) {
            // The row is copied before pop_back, since a reference to it would dangle. With four
            // rows the last model is 3; afterwards the right side has rows 0 to 2, so 3 equals its
            // length and must give "Unknown", while the left still names it.
            const records::TModel last = right->Models.back();
            right->Models.pop_back();
            EXPECT_EQ(GetModelName(1, int(left.Models.size()) - 1), "Unknown");
            EXPECT_EQ(GetModelNameByV10ID(1, last.v10_ID), "Unknown");
            EXPECT_EQ(GetModelName(0, int(left.Models.size()) - 1), last.Desc);
        }
        if (left.Tables.size() > 1) {
            const records::TTable last = right->Tables.back();
            right->Tables.pop_back();
            // For a data source the answer for a missing identifier is the empty text, not
            // "Unknown" as for models.
            EXPECT_EQ(GetTableNameByV10ID(1, last.v10_ID), "");
            EXPECT_EQ(GetTableNameByV10ID(0, last.v10_ID), last.Desc);
        }
    }
    if (projectsRead == 0)
        GTEST_SKIP() << "no corpus project has repositories to name";
    // Programs and tasks of the corpus are named once their readers load them into a side.
    EXPECT_GT(objectsNamed, 0);
}

// A project file for the corpus project's sources as they stand, of a version the compare
// program reads (most corpus projects are exported by later ones).
QString readableProjectFile(const QDir &aSources, const QString &aScratch, const QString &aName)
{
    const QString file = QDir(aScratch).filePath(aName + QStringLiteral(".edp"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return QString();
    // The path becomes an attribute value, so characters such as & and quotes have to be escaped
    // or the XML would not parse. The file is closed when out goes out of scope on return, so the
    // caller finds it complete.
    out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Application><_Project>"
              "<SourceDirectory val=\""
              + aSources.absolutePath().toHtmlEscaped().toUtf8()
              + "\"/><SourceVersion val=\"14081.00\"/></_Project></Application>");
    return file;
}

// Loads each project whole into both sides through LoadProjectIntoSide, then asks for every
// program and task by number and by identifier. At the end it takes the last rows from the right
// side and asks again.
TEST_F(SideNamesTest, EveryCorpusProgramAndTaskIsNamedAlikeOnBothSides)
{
    const QDir projects(QStringLiteral(VELTRANE_CORPUS_DIR "/projects"));
    if (!projects.exists())
        GTEST_SKIP() << "corpus not found at " << VELTRANE_CORPUS_DIR;
    QTemporaryDir scratch;
    int programsNamed = 0;
    int tasksNamed = 0;
    for (const QString &name : projects.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        SCOPED_TRACE(name.toStdString());
        ResetAllState();
        // Everything the previous project left in the store and the readers is cleared first, so a
        // name found below can only come from this project.
        compareStore().reset();
        compare_app::readers::readersState().versions.reset();
        compare_app::readers::readersState().programs.reset();
        const QString project = readableProjectFile(
            QDir(projects.filePath(name + QStringLiteral("/Source"))), scratch.path(), name);
        ASSERT_FALSE(project.isEmpty());
        // The same project on both sides, each read whole on the compare program's path.
        for (int side : { 0, 1 })
            ASSERT_TRUE(compare_app::loading::LoadProjectIntoSide(project, side).loaded());
        const TComp_Data &left = *compareStore().CompData.find(0);
        // The program numbers of the left side are used to ask the right one too, so unequal lists
        // would make all the later comparisons meaningless; the test stops here instead.
        ASSERT_EQ(left.Programs.size(), compareStore().CompData.find(1)->Programs.size());

        // A program without a name in its source is shown as "Unknown", never by another's.
        for (int p = 1; p < int(left.Programs.size()); ++p) {
            const records::TProgram &program = left.Programs[std::size_t(p)];
            // The two functions differ for a program without a name: GetProgramName answers
            // "Unknown", while GetTaskName for task 0 gives the empty name itself.
            const QString own = program.Name.isEmpty() ? QStringLiteral("Unknown") : program.Name;
            // Going 0, 1, 0, 1 asks each side again after the other one has answered, so anything
            // remembered from the wrong side would show.
            for (int s : { 0, 1, 0, 1 }) {
                EXPECT_EQ(GetProgramName(s, p), own) << "side " << s << " program " << p;
                EXPECT_EQ(::text::GetTaskName(compare_app::model::CompareSide(s), p, 0),
                          program.Name)
                    << "side " << s << " program " << p;
                if (program.v10_ID > 0)
                    EXPECT_EQ(GetProgramNameByISN(s, program.v10_ID), own)
                        << "side " << s << " program ISN " << program.v10_ID;
            }
            // The comparison adds 1 for a named program and 0 for a nameless one, so the final
            // check counts real names only.
            programsNamed += !program.Name.isEmpty();
        }
        for (const records::TTask &task : left.Tasks) {
            for (int s : { 0, 1, 0, 1 })
                EXPECT_EQ(::text::GetTaskName(compare_app::model::CompareSide(s), task.Program_ID,
                                              task.Task_ID),
                          task.Name)
                    << "side " << s << " program " << task.Program_ID << " task " << task.Task_ID;
            tasksNamed += !task.Name.isEmpty();
        }

        // The last program and the last task removed from the right side: the left still names
        // them, the right gives "Unknown" for the program and the empty text for the task.
        if (left.Programs.size() < 2 || left.Tasks.empty())
            continue;
        TComp_Data *right = compareStore().CompData.writable(1);
        // The number is taken before the row is removed; afterwards it equals the right side's
        // length and so lies just past its end.
        const int lastProgram = int(right->Programs.size()) - 1;
        // Both rows are copied because pop_back destroys the originals, and their names and
        // identifiers are still needed for the questions below.
        const records::TProgram program = right->Programs.back();
        const records::TTask task = right->Tasks.back();
        right->Programs.pop_back();
        right->Tasks.pop_back();
        EXPECT_EQ(GetProgramName(1, lastProgram), "Unknown");
        EXPECT_EQ(GetProgramName(0, lastProgram),
                  program.Name.isEmpty() ? QStringLiteral("Unknown") : program.Name);
        if (program.v10_ID > 0)
            EXPECT_EQ(GetProgramNameByISN(1, program.v10_ID), "Unknown");
        const auto taskName = [&](int s) {
            return ::text::GetTaskName(compare_app::model::CompareSide(s), task.Program_ID,
                                       task.Task_ID);
        };
        // The removed task may belong to the removed program or to one that is still there; the
        // right side must give the empty text in either case.
        EXPECT_EQ(taskName(1), "");
        EXPECT_EQ(taskName(0), task.Name);
    }
    // These checks need at least one named program and one named task in the whole corpus, so a
    // run that loaded nothing does not pass as a success.
    EXPECT_GT(programsNamed, 0);
    EXPECT_GT(tasksNamed, 0);
}

} // namespace
