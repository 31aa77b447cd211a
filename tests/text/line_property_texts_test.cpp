// The shown and compared texts of every property name of the line-detail describers, one table
// of cases per logic unit, operation kind and task section over a small fixture side.

#include "foundation/control_type_names.h"
#include "foundation/event_names.h"
#include "foundation/interned_names.h"
#include "foundation/version_rules.h"
#include "model/project_store.h"
#include "record_fill.h"
#include "side_fixture.h"
#include "text/line_property_texts.h"
#include "text/property_decoders.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"

#include <functional>

using namespace text;

namespace text_test {
namespace {

// The fixture stores its side under this number and each describer call reads from the same one,
// so the two cannot drift apart as long as both use the constant.
constexpr int kSlot = 300;

// One property name with the two texts its describer gives.
struct PropertyCase
{
    // The name is plain Latin-1 text, converted just before the call. The two expected texts are
    // QString so that a table can join a label with the result of a decoder, as the rows for
    // buttons and access modes do.
    const char *name;
    QString shown;
    QString compared;
};

using Describer = std::function<DetailPropertyTexts(const QString &name)>;

// Every case of the table, and a name the table does not know, which gives two empty texts.
void expectTexts(const Describer &describe, const std::vector<PropertyCase> &cases)
{
    // Shown and compared texts are checked apart and with EXPECT, so one wrong row does not hide
    // the others. The property name in the message tells which row of the table failed.
    for (const PropertyCase &c : cases) {
        const DetailPropertyTexts got = describe(QString::fromLatin1(c.name));
        EXPECT_EQ(got.ToShow, c.shown) << "shown text of " << c.name;
        EXPECT_EQ(got.ToCompare, c.compared) << "compared text of " << c.name;
    }
    // Each table ends with this call, so even a table with a single row also proves that its
    // describer falls through to empty texts for a foreign name.
    const DetailPropertyTexts unknown = describe(QStringLiteral("No such property"));
    EXPECT_TRUE(unknown.ToShow.isEmpty() && unknown.ToCompare.isEmpty());
}

// Program 2 with its top level (task 0) and subtask 1 (number 1, platform id 2001). Its main
// source is table 1 "Customers" by key "ByID" (ISN 21); table 2 is "Orders". Expressions of the
// top level: 1 "A*2" (FlowISN 101), 2 "B>0" (102), 3 "'Doc'" (103); of the subtask 1 "C+1"
// (201). Variables A "Qty" (field 1) and B "Flag" (field 2). Forms: "Main" (top level, platform
// id 900, after two main-program forms) and "Sub form" (subtask, 901). I/O devices "Printer1"
// (top level, FlowISN 301) and "Export" (subtask, 302, after two of its parents'). Component 1
// "Lib" (platform id 3) with the data source "Stock" (item 4, platform id 44), the program
// "Tool" (item 8) and the event "Ping" (item 5). Program ISN 12 is program 7. Event "Refresh"
// (platform id 5) of the main program, "Local" (6) of the subtask. Comment 1 "First note".
class LinePropertyFixture : public SideFixture
{
protected:
    // The order counts: the base class prepares the side that fill() writes to, and the version
    // flags are in place before any describer reads a task reference. With them set, 2001 means
    // the subtask by its platform id rather than by its number 1.
    void SetUp() override
    {
        SideFixture::SetUp();
        foundation::InitNamesTranslation();
        // Task references are platform ids, as in every source this program accepts.
        foundation::SetSourceVersionFlags(QStringLiteral("1450"));
        fill();
    }

    // Appends a row that already belongs to program 2. The returned reference points into the
    // vector and may dangle after the next row is added to the same vector, so finish filling a
    // row before adding another one.
    template<typename Row> Row &add(std::vector<Row> &rows, int task = 0)
    {
        Row &row = rows.emplace_back();
        row.Program_ID = 2;
        row.Task_ID = task;
        return row;
    }

    void fill()
    {
        addPrograms(2);
        // Programs is indexed by program number, so addPrograms(2) has to run first for element 2
        // to exist.
        TProgram &program = current().Programs[2];
        // The table is stored by number and by platform id. The header shows the number with the
        // name, "1 Customers", but compares the id, "101".
        program.Main_Table = 1;
        program.Main_Table_v10_ID = 101;
        program.Key_ISN = 21;
        // The subtask has number 1 and platform id 2001. The tests refer to it by 2001, and a call
        // to it is shown as "Call SubTask: 1".
        TTask &sub = addTask(2, 1, 0, 1, 2001);
        sub.FormCountStart = 3;
        // Two devices are counted ahead of the subtask's own. Its device 1, "Export", is therefore
        // expected as 2 + 1 = 3 in "I/O: 3 Export", while "Printer1" of the top level, which has
        // no such start, stays 1.
        sub.IOFileCountStart = 2;
        // Two forms of the main program come before those of program 2, so the top level's form 1
        // is expected as 2 + 1 = 3 in "3 Main".
        current().MAIN_PRG_DSPS = 2;
        addTables({ QStringLiteral("Customers"), QStringLiteral("Orders") });
        // A key's number and its ISN differ on purpose here: records refer to keys by ISN, the
        // texts show the number. ISN 22 must come out as "Index: 2", which a describer showing the
        // stored value would miss.
        for (const auto &[id, isn, name] : { std::tuple { 1, 21, "ByID" }, { 2, 22, "ByName" } }) {
            current().Table_Keys.push_back(filled<records::TTable_Key>([&](records::TTable_Key &r) {
                r.Table_ID = 1;
                r.Key_ID = id;
                r.ISN = isn;
                r.Name = QString::fromLatin1(name);
            }));
        }
        // Number and FlowISN are kept apart, so a text of 2 can only come from looking up 102.
        // Number 1 exists in both tasks, with FlowISN 101 at the top level and 201 in the subtask.
        addExpression(2, 0, 1, QStringLiteral("A*2"), 101);
        addExpression(2, 0, 2, QStringLiteral("B>0"), 102);
        addExpression(2, 0, 3, QStringLiteral("'Doc'"), 103);
        addExpression(2, 1, 1, QStringLiteral("C+1"), 201);
        // Each variable needs two records, the select line in the task's flow and the virtual
        // field that carries the name. Field and id must agree in both, here 1 with 41 and 2 with
        // 42, for "Qty" and "Flag" to be found.
        addSelect(2, 0, 1, QLatin1Char('V'), 1, 41);
        addSelect(2, 0, 2, QLatin1Char('V'), 2, 42);
        addVirtual(2, 0, 1, 1, 41, QStringLiteral("Qty"));
        addVirtual(2, 0, 2, 2, 42, QStringLiteral("Flag"));
        for (const auto &[task, id, v10, name] :
             { std::tuple { 0, 1, 900, "Main" }, { 1, 2, 901, "Sub form" } }) {
            current().Displays.push_back(filled<records::TDisplay>([&](records::TDisplay &r) {
                r.Program_ID = 2;
                r.Task_ID = task;
                r.Display_ID = id;
                r.v10_ID = v10;
                r.Name = QString::fromLatin1(name);
            }));
        }
        // This reference is used up before the second device is added, because that addition may
        // move the rows of IOFiles.
        TIOFile &printer = add(current().IOFiles);
        printer.IOFile_ID = 1;
        printer.Name = QStringLiteral("Printer1");
        printer.FlowISN = 301;
        TIOFile &exportFile = add(current().IOFiles, 1);
        // Both devices have number 1, each within its own task. The form operations tell them
        // apart by task and FlowISN, 301 or 302.
        exportFile.IOFile_ID = 1;
        exportFile.Name = QStringLiteral("Export");
        exportFile.FlowISN = 302;
        // Both events have Event_ID 1, one in program 1 and one in the subtask of program 2. The
        // raise tests find them by platform id, 5 and 6, together with the task that defines them.
        current().Events.push_back(filled<records::TEvent>([&](records::TEvent &r) {
            r.Program_ID = 1;
            r.Event_ID = 1;
            r.Description = QStringLiteral("Refresh");
            r.v10_ID = 5;
        }));
        current().Events.push_back(filled<records::TEvent>([&](records::TEvent &r) {
            r.Program_ID = 2;
            r.Task_ID = 1;
            r.Event_ID = 1;
            r.Description = QStringLiteral("Local");
            r.v10_ID = 6;
        }));
        // Two elements are made because component 1 is stored at index 1. Element 0 stays blank: a
        // component id of 0 in a record means that the object is the side's own.
        current().Magic_Components.resize(2);
        current().Magic_Components[1]
            = filled<records::TMagic_Component>([&](records::TMagic_Component &r) {
                  r.Component_ID = 1;
                  r.Component_Name = QStringLiteral("Lib");
                  r.v10_ID = 3;
              });
        // The three items have different types, and a lookup goes by component, type and item
        // number. The event has number 5, the same as the platform id of "Refresh", so mixing up
        // the two lists would show the wrong name.
        current().Magic_Component_Items.push_back({ .Component_ID = 1,
                                                    .Item_Type = records::ciDataSource,
                                                    .Item_ID = 4,
                                                    .Item_Public_Name = QStringLiteral("Stock"),
                                                    .v10_ID = 44 });
        current().Magic_Component_Items.push_back({ .Component_ID = 1,
                                                    .Item_Type = records::ciProgram,
                                                    .Item_ID = 8,
                                                    .Item_Public_Name = QStringLiteral("Tool") });
        current().Magic_Component_Items.push_back({ .Component_ID = 1,
                                                    .Item_Type = records::ciEvent,
                                                    .Item_ID = 5,
                                                    .Item_Public_Name = QStringLiteral("Ping") });
        // The argument rows join their operation by Operation_ID 1. The three kinds have different
        // counts, 2 for calls, 1 for invokes and 3 for raised events, so a describer that counted
        // the wrong list would give itself away.
        for (int i = 0; i < 2; ++i)
            add(current().Operations_Call_Task_Arguments).Operation_ID = 1;
        add(current().Operations_Invoke_Arguments).Operation_ID = 1;
        for (int i = 0; i < 3; ++i)
            add(current().Operations_Raise_Event_Args).Operation_ID = 1;
        // Comments are picked by row index and row 0 is left blank. A header with Comment 1 gets
        // "First note"; one with Comment 0 has no comment text at all.
        current().gCommentsList.rows() = { { QString() }, { QStringLiteral("First note") } };
        // This row lands at index 0 of DBTables, which is what the declare operation in the tests
        // points to. Its values are expected in that operation's texts, so a change here changes
        // the results there.
        TDBTable &declared = add(current().DBTables);
        declared.DBTable_ID = 2;
        declared.Expression = 102;
        declared.Access = QStringLiteral("W");
        declared.Share = QStringLiteral("N");
        declared.Open = QStringLiteral("R");
        declared.Cache = QStringLiteral("P");
        declared.IdentifyRowModifications = 2;
        declared.XMLVar_eDevID = 2;
        // Joined to a logic unit by Break_ID 2, the same number unitOf() gives to its units. The
        // time is in seconds: 3661 is 3600 + 60 + 1, shown as "Event 01:01:01".
        TEvent_Handler &timer = add(current().Event_Handlers);
        timer.Break_ID = 2;
        timer.Event_Type = QLatin1Char('T');
        timer.Time = 3661;
        // The statement is there from the start, although the program is not yet marked as an SQL
        // task. That lets the header test show that the mark, and not the mere presence of a
        // statement, brings it into the text.
        current().Direct_SQLs.push_back(
            { .Program_ID = 2, .Task_ID = 0, .SQL_Statement = QStringLiteral("SELECT 1") });
        // What is put into current() has to be there before this call. Later changes, such as the
        // program header on the next line, go straight to the stored side.
        storeInto(kSlot);
        // Gives the side one program header, with number 7 and ISN 12. A call stored with object
        // 12 is shown as program 7, while an ISN without a header, such as 66, is shown as it is.
        projectStore().Comp_Data[kSlot].ProgramHeaders.push_back({ "Seven", 7, 12 });
    }

    // Gives the stored side itself, not a copy. A test can change a program or add a row through
    // it, and the next describer call sees the change.
    TComp_Data &side() { return projectStore().Comp_Data[kSlot]; }

    // An item of program 2, top level.
    template<typename Item, typename Fill> static Item item(Fill &&fill)
    {
        // The program is set before the caller's fill runs, so a test may still override it. The
        // task is left at its default, the top level, where expressions 101 to 103 are looked up.
        return filled<Item>([&](Item &r) {
            r.Program_ID = 2;
            fill(r);
        });
    }
};

template<typename Item>
Describer describer(DetailPropertyTexts (*describe)(model::SideRef, const QString &, const Item &),
                    const Item &item)
{
    // The item is captured by value, so a change made to it after this call is not seen and the
    // test has to build a new describer. The side is looked up by slot at each call, so changes
    // made there do take effect.
    return [describe, item](const QString &name) {
        return describe(model::SideInSlot(kSlot), name, item);
    };
}

// ---- Logic unit headers ----------------------------------------------------------------------

TBreak_Level unitOf(char level, char type)
{
    // Makes a unit of program 2 with a level letter and a type letter. A type of 0 leaves the type
    // unset, as for functions and remarks. The fixed id 2 is what joins a user event handler to
    // the timer row of the fixture.
    return filled<TBreak_Level>([&](TBreak_Level &b) {
        b.Program_ID = 2;
        b.Break_Level_ID = 2;
        b.Level = QLatin1Char(level);
        if (type)
            b.Typ = QLatin1Char(type);
    });
}

TEST_F(LinePropertyFixture, MainRecordHeaderNamesItsSourceKeyAndComment)
{
    // Level R with type M gives the level text "Main Source Main". The source name and index are
    // not in this record; they are read from program 2 of the side.
    TBreak_Level main = unitOf('R', 'M');
    main.Comment = 1;
    // The level and comment rows compare the text they show, while source and index compare stored
    // ids. The rows with two empty texts pin down which names do not apply to a main record.
    expectTexts(describer(DescribeHeaderProperty, main),
                {
                    { "Level", "Main Source Main", "Main Source Main" },
                    { "Main Source", "Main Source: 1 Customers", "101" },
                    { "Index", "Index: 1", "21" },
                    { "Comment", "Comment: First note", "Comment: First note" },
                    // Only an SQL task shows its statement.
                    { "Direct SQL", "", "" },
                    { "Type", "", "" },
                    { "Details", "", "" },
                    { "Scope", "", "" },
                    { "Cnd", "", "" },
                });

    // A changed name is shown in place of the number and name, and is compared too; an SQL
    // task shows its statement.
    side().Programs[2].MainTable_ChangedName = QStringLiteral("Buyers");
    // This mark alone makes the "Direct SQL" row appear; the statement has been in the fixture all
    // along. It is shown and compared without a label.
    side().Programs[2].SQL = QLatin1Char('Y');
    main.Comment = 0;
    // The changed name is joined to the platform id for comparing, 101 and "Buyers" giving
    // "101Buyers". A renamed source thus differs from the same table under its own name.
    expectTexts(describer(DescribeHeaderProperty, main),
                {
                    { "Main Source", "Main Source: Buyers", "101Buyers" },
                    { "Direct SQL", "SELECT 1", "SELECT 1" },
                    { "Comment", "", "" },
                });
}

TEST_F(LinePropertyFixture, HeaderOfEveryLevelHasItsOwnRows)
{
    // An event handler with type S takes its details from TXT, with the word "on:" before it. The
    // level text does not contain the event name in this case.
    TBreak_Level handler = unitOf('H', 'S');
    handler.TXT = QStringLiteral("Tick");
    handler.Scope = QLatin1Char('S');
    // The flag is kept as a character code in text form: "89" is Y and gives "Propagate: Yes".
    // Enabled holds such a code as a number, so 78, the code of N, gives "Cnd: No".
    handler.Prop = QStringLiteral("89");
    handler.Enabled = 78;
    expectTexts(describer(DescribeHeaderProperty, handler),
                {
                    { "Level", "Event Suffix", "Event Suffix" },
                    { "Details", "on: Tick", "on: Tick" },
                    { "Scope", "Scope: SubTree", "Scope: SubTree" },
                    { "Propagate", "Propagate: Yes", "Propagate: Yes" },
                    { "Cnd", "Cnd: No", "Cnd: No" },
                    { "Main Source", "", "" },
                });

    // A handler of a user-interface event names the event after its level word; a condition
    // held as a negative number is the expression of its absolute value.
    TBreak_Level timer = unitOf('H', 'U');
    timer.Enabled = -102;
    // 12 is the code of neither Y nor N. The row then keeps its label and shows nothing after it,
    // which differs from a row that does not apply and is wholly empty.
    timer.Prop = QStringLiteral("12");
    // The level row holds the time found through the unit's id 2, not anything stored in the unit
    // itself. Enabled -102 is turned into 102 and then into expression number 2.
    expectTexts(describer(DescribeHeaderProperty, timer),
                {
                    { "Level", "Event 01:01:01", "Event 01:01:01" },
                    { "Cnd", "Cnd: 2", "Cnd: 2" },
                    { "Propagate", "Propagate: ", "Propagate: " },
                });

    // For a function the name in TXT becomes part of the level text, so "Details" is empty. Scope
    // and Propagate apply as they do for handlers, but there is no condition row.
    TBreak_Level function = unitOf('F', 0);
    function.TXT = QStringLiteral("Calc");
    function.Scope = QLatin1Char('G');
    function.Prop = QStringLiteral("78");
    expectTexts(describer(DescribeHeaderProperty, function),
                {
                    { "Level", "Function Calc", "Function Calc" },
                    { "Scope", "Scope: Global", "Scope: Global" },
                    { "Propagate", "Propagate: No", "Propagate: No" },
                    { "Details", "", "" },
                    { "Cnd", "", "" },
                });

    // A control unit names its control with "of:", where a handler uses "on:". Its condition works
    // the same way, 89 being the code of Y, but it has no Scope or Propagate rows.
    TBreak_Level control = unitOf('C', 'S');
    control.TXT = QStringLiteral("btnOK");
    control.Enabled = 89;
    expectTexts(describer(DescribeHeaderProperty, control),
                {
                    { "Level", "Control Suffix", "Control Suffix" },
                    { "Details", "of: btnOK", "of: btnOK" },
                    { "Cnd", "Cnd: Yes", "Cnd: Yes" },
                    { "Scope", "", "" },
                    { "Propagate", "", "" },
                });

    // A variable change names its variable by field id, or by its letters when it has none.
    TBreak_Level change = unitOf('V', 'C');
    // Field id 2 is found in the program's variables and shown as its letter, two blanks and its
    // name. The same text is used for comparing.
    change.FieldID = 2;
    expectTexts(
        describer(DescribeHeaderProperty, change),
        { { "Level", "Variable Change", "Variable Change" }, { "Details", "B  Flag", "B  Flag" } });
    // With the field id at 0 the letters in reference are the way to the variable. "A" has to lead
    // to "Qty", which shows that the name is looked up and not just the letters copied.
    change.FieldID = 0;
    change.reference = QStringLiteral("A");
    expectTexts(describer(DescribeHeaderProperty, change), { { "Details", "A  Qty", "A  Qty" } });
    // A variable unit of another type has no details.
    expectTexts(describer(DescribeHeaderProperty, unitOf('V', 'S')),
                { { "Level", "Variable Suffix", "Variable Suffix" }, { "Details", "", "" } });

    // A remark unit gives its text under the name "Text", without a label, and the text is
    // compared as it stands.
    TBreak_Level remark = unitOf('K', 0);
    remark.TXT = QStringLiteral("Section two");
    expectTexts(describer(DescribeHeaderProperty, remark),
                { { "Text", "Section two", "Section two" }, { "Comment", "", "" } });

    // Level M is spelled "RM Compatible", followed by the type word, here "Prefix" for P.
    expectTexts(describer(DescribeHeaderProperty, unitOf('M', 'P')),
                { { "Level", "RM Compatible Prefix", "RM Compatible Prefix" } });
}

TEST_F(LinePropertyFixture, MainRecordFromAComponentNamesTheComponentItem)
{
    // With a component set below, the 4 is the number of an item in the component's list and no
    // longer a table of the side. Item 4 is the data source "Stock", shown with its component as
    // "Lib.Stock".
    side().Programs[2].Main_Table = 4;
    side().Programs[2].Main_Table_v10_ID = 44;
    side().Programs[2].Main_Table_Magic_Component_ID = 1;
    // No component project is loaded: the item's name is that of the component's list, and
    // the key is not known.
    expectTexts(
        describer(DescribeHeaderProperty, unitOf('R', 'M')),
        { { "Main Source", "Main Source: Lib.Stock", "44" }, { "Index", "Index: in Comp", "21" } });
}

// ---- Logic operations ------------------------------------------------------------------------

TEST_F(LinePropertyFixture, CallTexts)
{
    // Each optional field is filled so that each row has a value. Operation_ID 1 is what brings in
    // the two argument rows of the fixture.
    const auto call = item<TOperation_Call_Task>([](TOperation_Call_Task &c) {
        c.Operation_ID = 1;
        c.Mode = QLatin1Char('P');
        c.Call_Object = 12;
        // The form is given by platform id and shown by its own number, "Form: 1". The two
        // main-program forms are not added here, although the output form text for the same form
        // reads "3 Main".
        c.Display = 900;
        c.Destination = QStringLiteral("Panel");
        c.Remote_File = QStringLiteral("Y");
        c.Lock = QStringLiteral("N");
        c.Wait = QLatin1Char('Y');
        // Variables are stored by id. The name alone is shown, and the compared text is a 0
        // followed by the id: variable 1 gives "Qty" and "01", variable 2 gives "Flag" and "02".
        c.v10_ReturnVariableID = 1;
        c.ReturnedContext_v10_ID = 2;
        c.v10_Remote_RetCode_ID = 1;
        c.v10_Remote_Reason_Code_Id = 2;
        c.v10_Remote_Message_ID = 1;
        c.RoutePath = QStringLiteral("r/1");
        // The priority is a reference to an expression, not a level. 103 is the top level's third
        // expression, hence "Priority: 3".
        c.Remote_Priority = 103;
        c.Flow_CND = 102;
    });
    // The blanks after the labels are part of the expected texts and are not uniform: "Result:
    // Qty" has one, "Return code:  Qty" has two. Evening them out here would make the test fail.
    expectTexts(describer(DescribeCallProperty, call),
                {
                    { "Mode", "Call Program: 7", "12" },
                    { "Arguments", "Arguments: 2", "2" },
                    { "Result", "Result: Qty", "01" },
                    { "Form", "Form: 1", "900" },
                    { "Destination", "Destination:  Panel", "Panel" },
                    { "RemoteFile", "Remote file: Yes", "Y" },
                    { "Lock", "Lock: No", "N" },
                    { "Returned Context Id", "Returned Context Id:  Flag", "02" },
                    { "Wait", "Wait:  Y", "Y" },
                    { "Return code", "Return code:  Qty", "01" },
                    { "Reason code", "Reason code:  Flag", "02" },
                    { "Message ID", "Message ID:  Qty", "01" },
                    { "Route name", "Route name:  r/1", "r/1" },
                    { "Priority", "Priority: 3", "103" },
                    { "Cnd", "Cnd: 2", "102" },
                });

    // The optional rows fall out with their values; a plain condition is Yes or No.
    const auto bare = item<TOperation_Call_Task>([](TOperation_Call_Task &c) {
        c.Mode = QLatin1Char('T');
        // Mode T reads the object as the platform id of a task. 2001 is the subtask, shown by its
        // number 1 and compared by the id.
        c.Call_Object = 2001;
        c.Flow_CND = -1;
    });
    // "Arguments" and "Lock" stay even without a value, as "Arguments: 0" and "Lock: ". The other
    // optional rows disappear together with their labels, so the two kinds must not be handled
    // alike.
    expectTexts(describer(DescribeCallProperty, bare),
                {
                    { "Mode", "Call SubTask: 1", "2001" },
                    { "Arguments", "Arguments: 0", "0" },
                    { "Lock", "Lock: ", "" },
                    { "Cnd", "Cnd: Yes", "-1" },
                    { "Result", "", "" },
                    { "RemoteFile", "", "" },
                    { "Returned Context Id", "", "" },
                    { "Wait", "", "" },
                    { "Return code", "", "" },
                    { "Reason code", "", "" },
                    { "Message ID", "", "" },
                    { "Route name", "", "" },
                    { "Priority", "", "" },
                });
}

TEST_F(LinePropertyFixture, CallModesEachNameTheirTarget)
{
    // One mode with the fields it reads and the text it should give. The fill is a function
    // because the modes use different fields of the same record.
    struct ModeCase
    {
        const char *what;
        std::function<void(TOperation_Call_Task &)> fill;
        const char *shown;
    };
    const ModeCase cases[] = {
        { "by name: the two expressions' texts",
          [](TOperation_Call_Task &c) {
              // Mode B shows the texts of its two expressions joined by a dot, not their numbers:
              // 103 is 'Doc' and 101 is A*2. The quotes in the result belong to the expression
              // text.
              c.Mode = QLatin1Char('B');
              c.CabinetName_exp = 103;
              c.ProgramName_exp = 101;
          },
          "Call By Name: 'Doc'.A*2" },
        // One more blank after the label than the other modes.
        { "by expression: its number",
          [](TOperation_Call_Task &c) {
              // Here the called object is an expression reference, so 102 is shown as number 2. In
              // the other modes the same field holds a program or task.
              c.Mode = QLatin1Char('E');
              c.Call_Object = 102;
          },
          "Call Exp:  2" },
        { "a component's program: its item name",
          [](TOperation_Call_Task &c) {
              // Once a component is set, object 8 is an item number in its list. Looked up there
              // as a program it gives "Tool", and the component's name is put before it.
              c.Mode = QLatin1Char('P');
              c.Call_Object = 8;
              c.Magic_Component_ID = 1;
          },
          "Call Program: Lib.Tool" },
        // Without the project's program headers the program's number is unknown: the strip
        // names the called object as the logic pane does, never 0.
        { "a program the side does not list: the called object",
          [](TOperation_Call_Task &c) {
              c.Mode = QLatin1Char('P');
              c.Call_Object = 66;
          },
          "Call Program: 66" },
        { "remote: service and program",
          [](TOperation_Call_Task &c) {
              // A remote call has no called object. Service and program are stored as plain text
              // and joined with a dot, without any lookup.
              c.Mode = QLatin1Char('R');
              c.Remote_Service = QStringLiteral("svc");
              c.Remote_Program = QStringLiteral("prg");
          },
          "Call Remote: svc.prg" },
        { "another code: nothing", [](TOperation_Call_Task &c) { c.Mode = QLatin1Char('U'); }, "" },
    };
    // Just the shown text is compared here; the compared text of a call is covered by the table in
    // the test before. The description of the case is printed on failure.
    for (const ModeCase &c : cases) {
        const auto call = item<TOperation_Call_Task>(c.fill);
        EXPECT_EQ(
            DescribeCallProperty(model::SideInSlot(kSlot), QStringLiteral("Mode"), call).ToShow,
            QString::fromUtf8(c.shown))
            << c.what;
    }
}

TEST_F(LinePropertyFixture, UpdateTexts)
{
    // The variable is stored by id 2 and the new value as a reference to expression 101. A
    // condition of -2 is the plain No and needs no lookup.
    const auto update = item<TOperation_Update>([](TOperation_Update &u) {
        u.v10_VariableID = 2;
        u.Expression = 101;
        u.Incremental = QStringLiteral("Y");
        u.ForcedUpdate = QStringLiteral("N");
        u.Flow_CND = -2;
    });
    // The type row has three blanks between letter and name, unlike the header's two. For the two
    // flags the expected words come from the decoders, so this test checks label, choice of field
    // and stored code, and not the wording.
    expectTexts(
        describer(DescribeUpdateProperty, update),
        {
            { "Type", "Update: B   Flag", "02" },
            { "With", "With: 1", "101" },
            { "Incremental", "Incremental: " + DecodeIncrementalFlag(QStringLiteral("Y")), "Y" },
            { "Force update", "Force update: " + DecodeForceUpdateFlag(QStringLiteral("N")), "N" },
            { "Cnd", "Cnd: No", "-2" },
        });
}

TEST_F(LinePropertyFixture, VerifyTexts)
{
    // Both an expression and a text are set, as are a title and a title expression. The expression
    // hides the text, but the two titles have rows of their own and both appear.
    const auto verify = item<TOperation_Verify>([](TOperation_Verify &v) {
        v.Mode = QLatin1Char('W');
        v.Expression = 101;
        v.Text = QStringLiteral("ignored");
        v.Display = QLatin1Char('B');
        v.Buttons = QLatin1Char('O');
        v.Image = QLatin1Char('E');
        v.TitleTxt = QStringLiteral("Careful");
        v.TitleExpr = 103;
        v.DefaultButton = QStringLiteral("2");
        v.DefaultButtonExp = 102;
        v.AppendToErrorLog = QLatin1Char('Y');
        v.v10_ReturnVariableID = 1;
        v.Flow_CND = 102;
    });
    // The codes for buttons and image are decoded through the same function under different
    // property names. The words are fetched here so that the expected rows follow the decoder.
    const QString buttons
        = DecodeMessageBoxProperty(QStringLiteral("BUTTONS"), QStringLiteral("O"));
    const QString image = DecodeMessageBoxProperty(QStringLiteral("IMAGE"), QStringLiteral("E"));
    // The image row shows the image kind, not the buttons.
    ASSERT_NE(buttons, image);
    // "Expression" shows number and text, "1 A*2", while the title and default button expressions
    // show their number alone. A verify line has no "Type" row; its kind is found under "Mode".
    expectTexts(describer(DescribeVerifyProperty, verify),
                {
                    { "Mode", "Verify Warning", "W" },
                    { "Expression", "1 A*2", "101" },
                    { "Display", "Display in: Box", "B" },
                    { "Buttons", "Buttons: " + buttons, "O" },
                    { "Title", "Title: Careful", "Careful" },
                    { "Title Exp", "Title Exp: 3", "103" },
                    { "Default Button", "Default Button: 2", "2" },
                    { "Default Button Exp", "Default Button Exp: 2", "102" },
                    { "Image", "Image: " + image, "E" },
                    { "Append to error log", "Append to error log: Y", "Y" },
                    { "Return Value", "Return Value:  Qty", "01" },
                    { "Cnd", "Cnd: 2", "102" },
                    { "Type", "", "" },
                });

    // Without an expression the text is shown and compared; any display but a box is the
    // status line.
    const auto plain = item<TOperation_Verify>([](TOperation_Verify &v) {
        // Expression is left unset here, which is what lets Text through as both the shown and the
        // compared text.
        v.Mode = QLatin1Char('E');
        v.Text = QStringLiteral("Bad input");
        v.Display = QLatin1Char('S');
    });
    expectTexts(describer(DescribeVerifyProperty, plain),
                {
                    { "Mode", "Verify Error", "E" },
                    { "Expression", "Bad input", "Bad input" },
                    { "Display", "Display in: Status", "S" },
                    { "Return Value", "", "" },
                });
}

TEST_F(LinePropertyFixture, InvokeTexts)
{
    // Operation_ID 1 joins the fixture's single argument row. The five variable fields alternate
    // between ids 1 and 2, so that neighbouring rows expect different names and a swapped field
    // shows up.
    const auto invoke = item<TOperation_Invoke>([](TOperation_Invoke &i) {
        i.Operation_ID = 1;
        i.OperationType = QLatin1Char('W');
        // Option G gives the word "Get", followed by the object variable's name, a dot and the
        // property name. For comparing, the 0, the variable id and the property name are joined
        // without a gap: "02Size".
        i.Option = QLatin1Char('G');
        i.v10_ObjectVariableID = 2;
        i.PropertyName = QStringLiteral("Size");
        i.Command_expr = 102;
        i.Remote_Service = QStringLiteral("Orders");
        i.Wait = QLatin1Char('N');
        i.v10_ReturnCodeVariableID = 1;
        i.v10_ReturnValueVariableID = 2;
        i.v10_ResultVariableID = 1;
        i.v10_HeadersVariableID = 2;
        i.v10_FaultVariableID = 1;
        // The shown snippet is brought onto one line: the leading "Snippet {", the line break and
        // the tab are gone, while the closing brace stays. The compared text keeps the code
        // unchanged, so a change in layout alone still counts as a difference.
        i.SnippetCode = QStringLiteral("Snippet {\r\n  x = 1;\t}");
        i.Flow_CND = -1;
    });
    expectTexts(describer(DescribeInvokeProperty, invoke),
                {
                    { "Type", "Invoke Web S", "W" },
                    { "Method", "Get Flag.Size", "02Size" },
                    { "Arguments", "Arguments: 1", "1" },
                    { "Expression", "2", "102" },
                    { "Service", "Service:  Orders", "Orders" },
                    { "Wait", "Wait:  N", "N" },
                    { "ReturnCode", "Return code:  Qty", "01" },
                    { "ReturnValue", "Return value:  Flag", "02" },
                    { "Result", "Result:  Qty", "01" },
                    { "Headers", "Headers:  Flag", "02" },
                    { "Fault", "Fault:  Qty", "01" },
                    { "Cnd", "Cnd: Yes", "-1" },
                    { "Snippet", "Snippet:  x = 1;}", "Snippet {\r\n  x = 1;\t}" },
                });

    // An invoke with few fields set. The variable id is 0, so the compared method text is "00P",
    // and the rows whose variable or value is missing are empty together with their labels.
    const auto bare = item<TOperation_Invoke>([](TOperation_Invoke &i) {
        i.OperationType = QLatin1Char('.');
        i.Option = QLatin1Char('X');
        i.PropertyName = QStringLiteral("P");
    });
    expectTexts(describer(DescribeInvokeProperty, bare),
                {
                    { "Type", "Invoke .NET", "." },
                    // An unknown option shows nothing but still compares its parts.
                    { "Method", "", "00P" },
                    { "Expression", "", "" },
                    { "Service", "", "" },
                    { "Wait", "", "" },
                    { "ReturnCode", "", "" },
                    { "ReturnValue", "", "" },
                    { "Result", "", "" },
                    { "Headers", "", "" },
                    { "Fault", "", "" },
                    { "Snippet", "", "" },
                });
    for (const auto &[code, word] : { std::pair { 'C', "Invoke COM" },
                                      { 'L', "Invoke Web S Lite" },
                                      { 'O', "Invoke OS Cmd" },
                                      { 'U', "Invoke UDP" } }) {
        // A copy of the sparse record with a new type code. The code alone decides the words, so
        // nothing else has to be filled for these cases.
        TOperation_Invoke typed = bare;
        typed.OperationType = QLatin1Char(code);
        EXPECT_EQ(
            DescribeInvokeProperty(model::SideInSlot(kSlot), QStringLiteral("Type"), typed).ToShow,
            QString::fromLatin1(word));
    }
}

TEST_F(LinePropertyFixture, EvaluateBlockAndRemarkTexts)
{
    // The expression is part of the "Type" text, as its number, which is why the "Expression" row
    // is empty for this kind of line. The result variable and condition follow the usual lookups.
    const auto evaluate = item<TOperation_Evaluate>([](TOperation_Evaluate &e) {
        e.Expression = 103;
        e.v10_ReturnVariableID = 2;
        e.Flow_CND = 101;
    });
    expectTexts(describer(DescribeEvaluateProperty, evaluate),
                {
                    { "Type", "Evaluate Expression: 3", "103" },
                    { "Result", "Result:  Flag", "02" },
                    { "Cnd", "Cnd: 1", "101" },
                    { "Expression", "", "" },
                });
    // A negative reference matches no expression. The number shown is 0, but the compared text
    // keeps -4, so two such lines with different stored values are still told apart.
    const auto noExpression
        = item<TOperation_Evaluate>([](TOperation_Evaluate &e) { e.Expression = -4; });
    expectTexts(describer(DescribeEvaluateProperty, noExpression),
                { { "Type", "Evaluate Expression: 0", "-4" }, { "Result", "", "" } });

    // A block carries its condition in the "Type" text and compares it there, giving "102". The
    // "Cnd" row is empty so that the condition does not appear twice.
    const auto blockIf = item<TOperation_Block>([](TOperation_Block &b) {
        b.Mode = QLatin1Char('I');
        b.Flow_CND = 102;
    });
    expectTexts(describer(DescribeBlockProperty, blockIf),
                { { "Type", "Block If Cnd: 2", "102" }, { "Cnd", "", "" } });
    // Else and While blocks take the same condition text as If. With -1 no expression is involved
    // and the word is Yes.
    for (const auto &[mode, shown] :
         { std::pair { 'E', "Block Else Cnd: Yes" }, { 'L', "Block While Cnd: Yes" } }) {
        const auto block = item<TOperation_Block>([&](TOperation_Block &b) {
            b.Mode = QLatin1Char(mode);
            b.Flow_CND = -1;
        });
        EXPECT_EQ(
            DescribeBlockProperty(model::SideInSlot(kSlot), QStringLiteral("Type"), block).ToShow,
            QString::fromLatin1(shown));
    }

    // Built without a program or task, because a remark needs nothing from the side: its text is
    // shown and compared as it is.
    const auto remark = filled<TOperation_Remark>(
        [](TOperation_Remark &r) { r.Remark = QStringLiteral("keep this"); });
    expectTexts(describer(DescribeRemarkProperty, remark),
                { { "Type", "keep this", "keep this" } });
}

TEST_F(LinePropertyFixture, LinkTexts)
{
    // ISN 22 is the second key of table 1, hence "Index: 2". The type text ends in a blank after
    // the colon, and the table follows in a row of its own.
    const auto link = item<TOperation_Link>([](TOperation_Link &l) {
        l.Mode = QLatin1Char('R');
        l.Table_ID = 1;
        l.Key_ISN = 22;
        l.Direction = QLatin1Char('A');
        l.v10_ReturnVariableID = 1;
        l.Evaluate_Condition = QLatin1Char('R');
        l.Flow_CND = -2;
    });
    expectTexts(describer(DescribeLinkProperty, link),
                {
                    { "Type", "Link Query: ", "R" },
                    { "Table", "1 Customers", "1" },
                    { "Index", "Index: 2", "22" },
                    { "Direction", "Direction: Default", "A" },
                    { "Success indication", "Success indication: Qty", "01" },
                    { "Evaluate Link", "Evaluate Link: Record", "R" },
                    { "Cnd", "Cnd: No", "-2" },
                    { "Data source name", "", "" },
                });

    // A changed name is shown in place of the table's and compared after its number.
    TOperation_Link renamed = link;
    // The copy keeps table 1 and key 22 and changes the fields that have words of their own.
    // Direction D reads "Reversed" where A read "Default", and evaluation T reads "Task" where R
    // read "Record".
    renamed.Mode = QLatin1Char('J');
    renamed.Table_Changed_Name = QStringLiteral("Buyers");
    renamed.Direction = QLatin1Char('D');
    renamed.Evaluate_Condition = QLatin1Char('T');
    expectTexts(describer(DescribeLinkProperty, renamed),
                {
                    { "Type", "Link I.Join: ", "J" },
                    { "Table", "1 Buyers", "1 Buyers" },
                    { "Direction", "Direction: Reversed", "D" },
                    { "Evaluate Link", "Evaluate Link: Task", "T" },
                });

    // A component's data source is named by the component's own item, compared by its
    // platform id; without the component project its key has no name.
    const auto shared = item<TOperation_Link>([](TOperation_Link &l) {
        // Component and data source are each given by number and by platform id: component 1 with
        // 3, item 4 with 44. The compared text uses the 44, and the table number 4 does not
        // appear.
        l.Mode = QLatin1Char('W');
        l.Magic_Component_ID = 1;
        l.Magic_Component_v10_ID = 3;
        l.Table_ID = 4;
        l.Table_v10ID = 44;
        // Key 9 exists nowhere in the fixture. The shown text says "in Comp", while the stored 9
        // is still what gets compared.
        l.Key_ISN = 9;
    });
    expectTexts(describer(DescribeLinkProperty, shared),
                {
                    { "Type", "Link Write: ", "W" },
                    { "Table", "Lib.Stock", "44" },
                    { "Index", "Index: in Comp", "9" },
                });
}

TEST_F(LinePropertyFixture, OutputAndInputFormTexts)
{
    // The form and the device are defined in different tasks: task 0 for the form and the subtask,
    // by its platform id 2001, for the device. Each lookup has to use its own task field.
    const auto output = item<TOperation_Output_Form>([](TOperation_Output_Form &f) {
        f.Form_Definition_Task = 0;
        f.Form = 1;
        f.v10_ID = 900;
        f.IO_File_Definition_Task = 2001;
        f.IO_File = 302;
        f.Page = QLatin1Char('T');
        f.Flow_CND = -1;
    });
    // The form shows 2 + 1 = 3 because of the main program's two forms, the device 2 + 1 = 3
    // because of the two counted before the subtask's. The compared texts are the stored task and
    // number, joined by a blank.
    expectTexts(describer(DescribeOutputFormProperty, output),
                {
                    { "Type", "Form Output:", "Form Output:" },
                    { "Form", "3 Main", "0 1" },
                    { "IO", "I/O: 3 Export", "2001 302" },
                    { "Page", "Page: Top", "T" },
                    { "Cnd", "Cnd: Yes", "-1" },
                    { "Delimiter", "", "" },
                });

    // The reverse of the case above: a form of the subtask with a device of the top level. The
    // device's task is not set, so the compared text starts with 0 and "Printer1" keeps its number
    // 1.
    const auto input = item<TOperation_Input_Form>([](TOperation_Input_Form &f) {
        f.Form_Definition_Task = 2001;
        f.Form = 2;
        f.v10_ID = 901;
        f.IO_File = 301;
        f.Delimiter = QLatin1Char('D');
        // The character is stored as its code in text form. 59 is the code of the semicolon, which
        // is what the row shows; the compared text stays "59".
        f.Character = QStringLiteral("59");
        f.Flow_CND = 102;
    });
    expectTexts(describer(DescribeInputFormProperty, input),
                {
                    { "Type", "Form Input:", "Form Input:" },
                    { "Form", "5 Sub form", "2001 2" },
                    { "IO", "I/O: 1 Printer1", "0 301" },
                    { "Delimiter", "Delimiter: Double", "D" },
                    { "Chr", "Chr: ;", "59" },
                    { "Cnd", "Cnd: 2", "102" },
                    { "Page", "", "" },
                });
}

TEST_F(LinePropertyFixture, InputFormCharacterIsTheCharacterOfItsCode)
{
    // The cases cover the edges of the conversion: a control character, text that is no number, no
    // text at all, and a number above 65535, which does not fit a single QChar. The last three of
    // these show a blank instead.
    const struct
    {
        const char *character;
        QString shown;
    } cases[] = {
        { "9", QStringLiteral("Chr: \t") }, { "x", QStringLiteral("Chr:  ") },
        { "", QStringLiteral("Chr:  ") },   { "70000", QStringLiteral("Chr:  ") },
        { "44", QStringLiteral("Chr: ,") },
    };
    for (const auto &c : cases) {
        const auto input = item<TOperation_Input_Form>(
            [&](TOperation_Input_Form &f) { f.Character = QString::fromLatin1(c.character); });
        const DetailPropertyTexts got
            = DescribeInputFormProperty(model::SideInSlot(kSlot), QStringLiteral("Chr"), input);
        // An invalid code still has to be compared as it is stored, so "x" and "70000" differ
        // although both show a blank.
        EXPECT_EQ(got.ToShow, c.shown) << c.character;
        EXPECT_EQ(got.ToCompare, QString::fromLatin1(c.character));
    }
}

TEST_F(LinePropertyFixture, RaiseEventTexts)
{
    // The event belongs to the main program, so its task reference is the special constant and not
    // a task of program 2. The 5 is the event's platform id, which leads to "Refresh".
    const auto raise = item<TOperation_Raise_Event>([](TOperation_Raise_Event &r) {
        r.Operation_ID = 1;
        r.Event_Type = QLatin1Char('U');
        r.User_Event = 5;
        r.User_Event_Definition_Task = kMainProgramTaskRef;
        r.Wait = QStringLiteral("Y");
        r.Destination_Context = 4;
        r.Flow_CND = -2;
    });
    // The type row is compared by the text it shows, so the event's name decides and not its id.
    // The other rows compare the stored values.
    expectTexts(describer(DescribeRaiseEventProperty, raise),
                {
                    { "Type", "Raise Event: Refresh", "Raise Event: Refresh" },
                    { "Arguments", "Arguments: 3", "3" },
                    { "Wait", "Wait:  Yes", "Y" },
                    { "Destination context name", "Destination context name:  4", "4" },
                    { "Cnd", "Cnd: No", "-2" },
                });

    // The names expected for action 23 and key 290 in the cases below.
    const QString internal = QStringLiteral("Open Application");
    const QString system = QStringLiteral("Alt+Ctrl+A");
    // Each case fills just the fields its event type reads. An empty QString as wait text means
    // that the whole row is missing, label included.
    const struct
    {
        std::function<void(TOperation_Raise_Event &)> fill;
        QString type;
        QString wait;
    } cases[] = {
        { [](TOperation_Raise_Event &r) {
             r.Event_Type = QLatin1Char('U');
             r.User_Event = 5;
             // The event number is 5 again, but with a component set it means that component's
             // item 5. The result has to be "Lib.Ping" and not "Refresh".
             r.Magic_Component_ID = 1;
             // Wait holds either a Y or N letter or, as here, an expression reference in text
             // form. 102 is shown as number 2.
             r.Wait = QStringLiteral("102");
         },
          QStringLiteral("Raise Event: Lib.Ping"), QStringLiteral("Wait:  2") },
        { [](TOperation_Raise_Event &r) {
             r.Event_Type = QLatin1Char('I');
             r.Event_Action = 23;
         },
          QStringLiteral("Raise Event: ") + internal, QString() },
        { [](TOperation_Raise_Event &r) {
             r.Event_Type = QLatin1Char('S');
             r.Key_Action = 290;
         },
          QStringLiteral("Raise Event: ") + system, QString() },
        { [](TOperation_Raise_Event &r) {
             r.Event_Type = QLatin1Char('P');
             // For this type the expression's text is shown, "A*2", and not its number. The number
             // form belongs to the wait and condition rows.
             r.Event_Expression = 101;
         },
          QStringLiteral("Raise Event: A*2"), QString() },
        // An event of a subtask, named by the subtask's platform id.
        { [](TOperation_Raise_Event &r) {
             r.Event_Type = QLatin1Char('U');
             r.User_Event = 6;
             r.User_Event_Definition_Task = 2001;
         },
          QStringLiteral("Raise Event: Local"), QString() },
    };
    for (const auto &c : cases) {
        const auto r = item<TOperation_Raise_Event>(c.fill);
        // Shown and compared texts are checked together, since for an event's type they have to be
        // the same.
        EXPECT_EQ(DescribeRaiseEventProperty(model::SideInSlot(kSlot), QStringLiteral("Type"), r),
                  (DetailPropertyTexts { c.type, c.type }));
        EXPECT_EQ(
            DescribeRaiseEventProperty(model::SideInSlot(kSlot), QStringLiteral("Wait"), r).ToShow,
            c.wait);
        // None of the cases sets a destination context, so the row must be empty without leaving
        // its label behind.
        EXPECT_TRUE(DescribeRaiseEventProperty(model::SideInSlot(kSlot),
                                               QStringLiteral("Destination context name"), r)
                        .ToShow.isEmpty());
    }
}

TEST_F(LinePropertyFixture, DeclareTextsComeFromTheDeclaredTable)
{
    // The operation itself holds little more than the table number and an index. Access, share,
    // open mode, cache, name and XML variable are read from the DBTables row at that index, here
    // the fixture's row 0.
    const auto declare = item<TOperation_Declare>([](TOperation_Declare &d) {
        d.Table_ID = 2;
        d.Index_To_DBTables_Table_Declaration = 0;
    });
    // Shortens the decoder calls. The expected words come from the decoder, so the table checks
    // which field each row reads and which stored code it compares.
    const auto open = [](const char *name, const char *code) {
        return DecodeDataSourceOpenProperty(QString::fromLatin1(name), QString::fromLatin1(code));
    };
    // "Name" is labelled "Data source name" here and shows the number of expression 102. The same
    // property of a task's data source is labelled "Name", so the two describers cannot share
    // their labels.
    expectTexts(
        describer(DescribeDeclareProperty, declare),
        {
            { "Type", "Declare 2 Orders", "2" },
            { "Access", "Access: " + open("ACCESS", "W"), "W" },
            { "Share", "Share: " + open("SHARE", "N"), "N" },
            { "Open", "Open: " + open("OPEN", "R"), "R" },
            { "Cache", "Cache: " + open("CACHE", "P"), "P" },
            { "Identify modified row", "Identify modified row: " + open("IDENTIFY", "2"), "2" },
            { "Name", "Data source name: 2", "102" },
            { "XML Var", "XML Var: Flag", "02" },
        });
    // The label of the XML variable follows the source version.
    LinePropertyTextOptions().SourceVersion = QStringLiteral("1450");
    // In the table above the label was "XML Var". With the version in the text options set to 1450
    // it becomes "XML/JSON Var", while the variable named after it stays the same.
    EXPECT_EQ(DescribeDeclareProperty(model::SideInSlot(kSlot), QStringLiteral("XML Var"), declare)
                  .ToShow,
              QStringLiteral("XML/JSON Var: Flag"));

    // A declared table beyond the array gives nothing but the line's own type.
    TOperation_Declare lost = declare;
    // The fixture has a single declared row, so index 5 lies outside the array. The describer has
    // to notice this before reading, and the rows that depend on the declared table come out
    // empty.
    lost.Index_To_DBTables_Table_Declaration = 5;
    lost.Magic_Component_ID = 1;
    lost.Table_ID = 4;
    expectTexts(describer(DescribeDeclareProperty, lost),
                { { "Access", "", "" }, { "Name", "", "" }, { "XML Var", "", "" } });
    // The type row does not need the declared table: component and table number are in the line
    // itself. It therefore survives the bad index.
    const DetailPropertyTexts type
        = DescribeDeclareProperty(model::SideInSlot(kSlot), QStringLiteral("Type"), lost);
    EXPECT_EQ(type.ToCompare, QStringLiteral("4"));
    // Start and end are checked apart, because the item's number stands between them and is not
    // fixed by this test.
    EXPECT_TRUE(type.ToShow.startsWith(QStringLiteral("Declare ")));
    EXPECT_TRUE(type.ToShow.endsWith(QStringLiteral(" Lib.Stock"))) << type.ToShow.toStdString();
}

TEST_F(LinePropertyFixture, ExitAndBrowseHaveNoProperties)
{
    // These names have a meaning for other kinds of operation. Exit and browse lines must answer
    // them with an empty pair, and blank records are enough to show it.
    for (const char *name : { "Type", "Cnd", "Expression", "Mode" }) {
        EXPECT_EQ(DescribeExitProperty(model::SideInSlot(kSlot), QString::fromLatin1(name),
                                       TOperation_Exit {}),
                  DetailPropertyTexts {});
        EXPECT_EQ(DescribeBrowseProperty(model::SideInSlot(kSlot), QString::fromLatin1(name),
                                         TOperation_Browse {}),
                  DetailPropertyTexts {});
    }
}

TEST_F(LinePropertyFixture, ExpandedPropertyShowsItsExpressionNumberApartFromTheStoredValue)
{
    // Both properties store the same value, 102, so a difference in the shown text can come from
    // the property's id alone. The ids are looked up by name because they are assigned by the name
    // tables.
    side().Operations_Call_Task.push_back(item<TOperation_Call_Task>([](TOperation_Call_Task &c) {
        c.Properties.push_back(
            { .PropertyNameID = foundation::GetDisplayItemPropertyID(QStringLiteral("Expanded")),
              .PropertyValue = QStringLiteral("102") });
        c.Properties.push_back(
            { .PropertyNameID = foundation::GetDisplayItemPropertyID(QStringLiteral("Color")),
              .PropertyValue = QStringLiteral("102") });
    }));
    // The reference points into the operation just stored. Do not add another call to the side
    // while it is in use, since the rows could move.
    const std::vector<records::TOperProp> &props = side().Operations_Call_Task.back().Properties;
    // "Expanded" holds an expression reference, resolved within program 2, task 0, to number 2.
    // "Color" is no such reference and its value passes through unchanged.
    EXPECT_EQ(OperPropValueToShow(model::SideInSlot(kSlot), 2, 0, props[0]), QStringLiteral("2"));
    EXPECT_EQ(OperPropValueToShow(model::SideInSlot(kSlot), 2, 0, props[1]), QStringLiteral("102"));
}

// ---- Items of the other task sections ----------------------------------------------------------

TEST_F(LinePropertyFixture, TaskDataSourceTexts)
{
    // Number 1 and platform id 101 mean the same table: the number and name are shown, the id is
    // compared. The codes differ from those of the declared row in the fixture, so reading the
    // wrong row would show.
    const auto table = item<TDBTable>([](TDBTable &t) {
        t.DBTable_ID = 1;
        t.DBTable_v10ID = 101;
        t.Expression = 103;
        t.Access = QStringLiteral("R");
        t.Share = QStringLiteral("W");
        t.Open = QStringLiteral("N");
        t.Cache = QStringLiteral("B");
        t.IdentifyRowModifications = 1;
        t.XMLVar_eDevID = 1;
    });
    const auto open = [](const char *name, const char *code) {
        return DecodeDataSourceOpenProperty(QString::fromLatin1(name), QString::fromLatin1(code));
    };
    // The variable is shown by name and compared as 0 and its id, as for operations. "Description"
    // has nothing to show in this record and gives empty texts.
    expectTexts(
        describer(DescribeTaskDataSourceProperty, table),
        {
            { "Data Source", "Data Source: 1 Customers", "101" },
            { "Access", "Access: " + open("ACCESS", "R"), "R" },
            { "Share", "Share: " + open("SHARE", "W"), "W" },
            { "Open", "Open: " + open("OPEN", "N"), "N" },
            { "Cache", "Cache: " + open("CACHE", "B"), "B" },
            { "Identify modified row", "Identify modified row: " + open("IDENTIFY", "1"), "1" },
            { "Name", "Name: 3", "103" },
            { "XML Var", "XML Var: Qty", "01" },
            { "Description", "", "" },
        });

    // A component's data source shows the component item's number after the label.
    TDBTable shared = table;
    // Copies the table record and turns it into a component's item. The side has no table 4, so
    // the name can be found through the component alone.
    shared.Magic_Component_ID = 1;
    shared.DBTable_ID = 4;
    shared.DBTable_v10ID = 44;
    // The number is taken from the same helper the text layer offers, not written out. The check
    // that it is not 0 keeps a failed lookup from passing as a match on both sides.
    const QString number = QString::number(
        GetComponentItemNumber(model::SideInSlot(kSlot), 1, records::ciDataSource, 4));
    ASSERT_NE(number, QStringLiteral("0"));
    EXPECT_EQ(DescribeTaskDataSourceProperty(model::SideInSlot(kSlot),
                                             QStringLiteral("Data Source"), shared),
              (DetailPropertyTexts { "Data Source: " + number + " Lib.Stock", "44" }));
}

TEST_F(LinePropertyFixture, IODeviceTexts)
{
    // Shortens the decoder calls for device properties. Codes that are plain numbers in the
    // record, such as the paper size 9, are passed as text.
    const auto io = [](const char *name, const QString &code) {
        return DecodeIODeviceProperty(QString::fromLatin1(name), code);
    };
    const auto device = item<TIOFile>([](TIOFile &f) {
        f.Name = QStringLiteral("Report");
        f.Media = QStringLiteral("G");
        f.Printer = QStringLiteral("LPT1");
        f.Access = QStringLiteral("W");
        f.Format = QStringLiteral("P");
        // In a device the expression reference is text, not a number. It is set together with
        // Field here to show that the expression is preferred: 103 gives "Exp/Var: 3" and the
        // field's text does not appear.
        f.Expression = QStringLiteral("103");
        f.Field = QStringLiteral("ignored");
        f.PDialog = QStringLiteral("Y");
        f.Rows = 60;
        f.PaperSize = 9;
        f.PageHeaderForm = 2;
        f.PageFooterForm = 3;
        f.Copies = 4;
        f.Orientation = QStringLiteral("L");
        f.PDF = QStringLiteral("N");
        // The preview setting holds an expression reference in text form, so 102 is shown as
        // number 2, whereas PDlg and PDF hold letters shown as Yes or No.
        f.PrintPreview = QStringLiteral("102");
        f.IONameToUse = 101;
        f.CharacterSetToUse = 1;
    });
    // Rows, copies and the two page forms are shown as stored. Only labels with a decoded value or
    // an expression behind them show something other than what they compare.
    expectTexts(describer(DescribeIODeviceProperty, device),
                {
                    { "Name", "Name: Report", "Report" },
                    { "Media", "Media: " + io("MEDIA", "G"), "G" },
                    { "Printer", "Printer: LPT1", "LPT1" },
                    { "Access", "Access: " + io("ACCESS", "W"), "W" },
                    { "Format", "Format: " + io("FORMAT", "P"), "P" },
                    { "Exp/Var", "Exp/Var: 3", "103" },
                    { "PDlg", "PDlg: Yes", "Y" },
                    { "Rows", "Rows: 60", "60" },
                    { "Paper size", "Paper size: " + io("PAPERSIZE", "9"), "9" },
                    { "Page header form", "Page header form: 2", "2" },
                    { "Page footer form", "Page footer form: 3", "3" },
                    { "Copies", "Copies: 4", "4" },
                    { "Orientation", "Orientation: " + io("ORIENTATION", "L"), "L" },
                    { "PDF", "PDF: No", "N" },
                    { "Preview", "Preview: 2", "102" },
                    { "I/O name to use", "I/O name to use: 1", "101" },
                    { "Character Set to use", "Character Set to use: " + io("CHARSET", "1"), "1" },
                });

    // Without an expression the variable is shown and compared; no name expression shows 0.
    TIOFile byVariable = device;
    // The text "0" counts as no expression, so Field takes over for both the shown and the
    // compared text. The row must not read "Exp/Var: 0".
    byVariable.Expression = QStringLiteral("0");
    byVariable.Field = QStringLiteral("B");
    byVariable.IONameToUse = 0;
    expectTexts(
        describer(DescribeIODeviceProperty, byVariable),
        { { "Exp/Var", "Exp/Var: B", "B" }, { "I/O name to use", "I/O name to use: 0", "0" } });

    // A device whose printer alone changed differs in the printer's compared text only.
    TIOFile otherPrinter = device;
    otherPrinter.Printer = QStringLiteral("LPT2");
    // Each listed row is described for both devices and their compared texts are set against each
    // other. A difference is expected for "Printer" and for no other name in this list, so a
    // describer that mixed the printer into another row would fail.
    for (const char *name : { "Name", "Media", "Printer", "Access", "Format", "Exp/Var", "PDlg",
                              "Rows", "Paper size", "Copies", "I/O name to use" }) {
        const QString n = QString::fromLatin1(name);
        const bool differs = DescribeIODeviceProperty(model::SideInSlot(kSlot), n, device).ToCompare
            != DescribeIODeviceProperty(model::SideInSlot(kSlot), n, otherPrinter).ToCompare;
        EXPECT_EQ(differs, n == QLatin1String("Printer")) << name;
    }
}

TEST_F(LinePropertyFixture, EventTexts)
{
    // The trigger time is in seconds: 3725 is 3600 + 2 * 60 + 5, shown as 01:02:05.
    const auto event = item<TEvent>([](TEvent &e) {
        e.Description = QStringLiteral("Tick");
        e.Trigger_Type = QStringLiteral("T");
        e.Trigger_Time = 3725;
        e.ParametersNo = 2;
        e.Force_Exit = QStringLiteral("E");
        e.Public_Name = QStringLiteral("tick");
        e.Expose = true;
        e.Comment = QStringLiteral("every hour");
    });
    const QString triggerType
        = DecodeEventProperty(QStringLiteral("TRIGGER_TYPE"), QStringLiteral("T"));
    const QString forceExit
        = DecodeEventProperty(QStringLiteral("FORCE_EXIT"), QStringLiteral("E"));
    // The trigger row compares the text it shows, label included, because its source field depends
    // on the trigger type. The remaining rows compare the stored value or, for Expose, the letter
    // Y or N.
    expectTexts(describer(DescribeEventProperty, event),
                {
                    { "Description", "Description: Tick", "Tick" },
                    { "Trigger type", "Trigger type: " + triggerType, "T" },
                    { "Trigger", "Trigger: 01:02:05", "Trigger: 01:02:05" },
                    { "Parameters", "Parameters: 2", "2" },
                    { "Force Exit", "Force Exit: " + forceExit, "E" },
                    { "Public Name", "Public Name: tick", "tick" },
                    { "Expose", "Expose: Y", "Y" },
                    { "Comments", "Comments: every hour", "every hour" },
                });

    const QString internal = QStringLiteral("Open Application");
    const QString system = QStringLiteral("Alt+Ctrl+A");
    // One row per trigger type. An expression trigger shows the number 2 for reference 102, and a
    // type that is not known leaves the label with nothing after it.
    const struct
    {
        const char *type;
        QString trigger;
    } triggers[] = {
        { "I", "Trigger: " + internal },
        { "S", "Trigger: " + system },
        { "E", QStringLiteral("Trigger: 2") },
        { "X", QStringLiteral("Trigger: ") },
    };
    for (const auto &t : triggers) {
        // Action, key and expression are all filled at once, and the time is still there from the
        // copied event. The type code alone must therefore choose which of them is shown.
        TEvent e = event;
        e.Trigger_Type = QString::fromLatin1(t.type);
        e.Trigger_Action = 23;
        e.Trigger_Key = 290;
        e.Trigger_Expression = 102;
        e.Expose = false;
        EXPECT_EQ(DescribeEventProperty(model::SideInSlot(kSlot), QStringLiteral("Trigger"), e),
                  (DetailPropertyTexts { t.trigger, t.trigger }))
            << t.type;
        EXPECT_EQ(
            DescribeEventProperty(model::SideInSlot(kSlot), QStringLiteral("Expose"), e).ToCompare,
            QStringLiteral("N"));
    }
}

TEST_F(LinePropertyFixture, ExpressionAndSortTexts)
{
    // Shown from the side's expression list by id, compared by the item's own stored text.
    const auto expression = item<TExpression>([](TExpression &x) {
        x.Exp_ID = 2;
        x.Expression = QStringLiteral("B >0");
    });
    expectTexts(describer(DescribeExpressionProperty, expression),
                { { "Expression", "Expression: B>0", "B >0" } });

    // The variable is given by number and by letters. The row shows the letters with the name that
    // belongs to them, and compares the number.
    const auto sort = item<TSort_Variable>([](TSort_Variable &s) {
        s.Variable_ID = 2;
        s.Variable_AA = QStringLiteral("B");
        s.Size = 10;
        s.Direction = QStringLiteral("D");
    });
    expectTexts(
        describer(DescribeSortProperty, sort),
        {
            { "Variable", "Variable: B Flag", "2" },
            { "Size", "Size: 10", "10" },
            { "Direction",
              "Direction: " + DecodeSortProperty(QStringLiteral("DIRECTION"), QStringLiteral("D")),
              "D" },
        });
}

TEST_F(LinePropertyFixture, MergeLineTextsOfSQLTaskPropertiesAndRange)
{
    // A merged line with its SQL part filled in. The line's display text has been made beforehand,
    // and the describer hands it on without a label.
    records::TMrgCommon statement;
    statement.Display_Text = QStringLiteral("SELECT *");
    statement.SQL().edit().ArgumentType = records::sqSQL;
    statement.SQL().edit().FieldISN = 5;
    // For the statement itself the text is compared, so the FieldISN set above does not appear in
    // the result.
    expectTexts(describer(DescribeSQLLineProperty, statement),
                { { "Details", "SELECT *", "SELECT *" } });
    // Arguments are compared by the ids of their variable and expression.
    for (const records::TDirectSQLItem kind :
         { records::sqInputArg, records::sqOutputArg, records::sqRetCode }) {
        // Starts from the statement and so keeps FieldISN 5. With parent 7 and expression 12 the
        // compared text is the three ids in a row, "5712", for each of the three argument kinds,
        // while the display text is shown unchanged.
        records::TMrgCommon argument = statement;
        argument.Display_Text = QStringLiteral("1: A");
        argument.SQL().edit().ArgumentType = kind;
        argument.SQL().edit().ParentISN = 7;
        argument.SQL().edit().ExprISN = 12;
        EXPECT_EQ(
            DescribeSQLLineProperty(model::SideInSlot(kSlot), QStringLiteral("Details"), argument),
            (DetailPropertyTexts { QStringLiteral("1: A"), QStringLiteral("5712") }));
    }

    // Name and value are joined by a colon and a blank, and the same text is compared. The value
    // is the one prepared for showing.
    records::TMrgCommon property;
    property.TaskProp().edit().PropName = QStringLiteral("Task type");
    property.TaskProp().edit().PropValue_toShow = QStringLiteral("Batch");
    expectTexts(describer(DescribeTaskPropLineProperty, property),
                { { "Details", "Task type: Batch", "Task type: Batch" } });
}

TEST_F(LinePropertyFixture, RangeLineTexts)
{
    // Builds one merged line of the range section in program 2. The level separates headings (0)
    // from entries (1), and the data type tells whether the value is an expression reference, a
    // plain value or the SQL clause.
    const auto rangeLine
        = [](int level, records::TDataType type, const char *name, const char *value) {
              records::TMrgCommon line;
              line.Program_ID = 2;
              line.Level = level;
              line.Range().edit().DataType = type;
              line.Range().edit().PropName = QString::fromLatin1(name);
              line.Range().edit().PropValue = QString::fromLatin1(value);
              return line;
          };
    // The last argument selects between the form for showing, true, and the one for comparing,
    // false. The expected pair for the SQL row below is built from both, so it follows that
    // function rather than a fixed text.
    const QString whereShown = GetSQLWhereTexts(model::SideInSlot(kSlot), 2, 0, true).whereText;
    // The heading case carries the value 101 as well, which must not appear at level 0. The SQL
    // row has the value "0" and is still described, because its text comes from the task and not
    // from the line; the position row with the same value gives nothing.
    const struct
    {
        const char *what;
        records::TMrgCommon line;
        DetailPropertyTexts texts;
    } cases[] = {
        { "a heading shows its name alone",
          rangeLine(0, records::dtRangeRangeExpr, "Range", "101"),
          { QStringLiteral("Range"), QStringLiteral("Range") } },
        { "an expression shows its number and text",
          rangeLine(1, records::dtRangeRangeExpr, "Range expression", "101"),
          { QStringLiteral("Range expression: 1  A*2"),
            QStringLiteral("Range expression: 1  A*2") } },
        { "a name already ending in a colon keeps one",
          rangeLine(1, records::dtRangeLocateExpr, "Locate:", "102"),
          { QStringLiteral("Locate: 2  B>0"), QStringLiteral("Locate: 2  B>0") } },
        { "another value is shown as it is",
          rangeLine(1, records::dtRangeRangeOrder, "Order", "2"),
          { QStringLiteral("Order: 2"), QStringLiteral("Order: 2") } },
        { "no value above 0: nothing",
          rangeLine(1, records::dtRangePositionExpr, "Position", "0"),
          {} },
        { "the SQL where clause",
          rangeLine(1, records::dtRangeDBSQLWhere, "SQL where", "0"),
          { whereShown, GetSQLWhereTexts(model::SideInSlot(kSlot), 2, 0, false).whereText } },
    };
    // Both texts are compared as a pair under the single name "Details", which is where range
    // lines put their whole content.
    for (const auto &c : cases)
        EXPECT_EQ(
            DescribeRangeLineProperty(model::SideInSlot(kSlot), QStringLiteral("Details"), c.line),
            c.texts)
            << c.what;
}

} // namespace
} // namespace text_test
