// Golden texts of the logic-line renderers: one fixture task holding every operation kind, and
// one table of (kind, operation, expected texts T1 to T11).

#include "foundation/compare_options.h"
#include "foundation/control_type_names.h"
#include "foundation/event_names.h"
#include "foundation/translation.h"
#include "foundation/vocabulary_state.h"
#include "model/project_store.h"
#include "record_fill.h"
#include "side_fixture.h"
#include "text/logic_line_texts.h"
#include "text/logic_line_texts_support.h"
#include "text/side_addressing.h"
#include "text/value_texts.h"

#include <functional>

using namespace text;

namespace text_test {
namespace {

// Program 2: task 0 with logic units 1 Record Main, 2 an error handler, 3 a function, 4 a task
// prefix, 5 a control suffix, 6 a variable change; subtask 1 ("Sub one"). Table 1 "Customers"
// with columns Id and Name and key ByID; virtuals Qty (a parameter) and Flag; expressions 1
// "A*2", 2 "B>0" and one of a multi-developer project whose id is 33554435 ("B+1").
class LogicLineFixture : public SideFixture
{
protected:
    // The base fixture is set up first, then the name translation, which the tests use to work out
    // expected type and event names.
    void SetUp() override
    {
        SideFixture::SetUp();
        foundation::InitNamesTranslation();
    }

    // Appends a row owned by program 2 and, unless told otherwise, its task 0. The returned
    // reference points into the vector, so the next append to the same vector may invalidate it;
    // `fill` therefore finishes each row before adding the next one of that kind.
    template<typename Row> Row &add(std::vector<Row> &rows, int task = 0)
    {
        Row &row = rows.emplace_back();
        row.Program_ID = 2;
        row.Task_ID = task;
        return row;
    }

    // Appends a logic unit to task 0. A `typ` of 0 leaves `Typ` at its default, as the function
    // unit needs. Ids are given in order from 1, so unit 4 is row 3 in the handler tests.
    TBreak_Level &unit(int id, char level, char typ)
    {
        TBreak_Level &b = add(current().Break_Levels);
        b.Break_Level_ID = id;
        b.Level = QLatin1Char(level);
        if (typ)
            b.Typ = QLatin1Char(typ);
        // 89 is the value for an enabled unit here; unit 4 overwrites it with 78, for which
        // `HandlerHeaders` expects "No".
        b.Enabled = 89;
        return b;
    }

    // Builds the whole fixture in `current()` and stores it at the end. The tests address rows by
    // position, so a new row belongs at the end of its array; one put in between would shift the
    // expected texts of the rows after it.
    void fill()
    {
        addPrograms(2);
        addTask(2, 1, 0, 1, 2001).Name = QStringLiteral("Sub one");
        // These offsets turn a number local to the subtask into one for the whole program. The
        // output form uses I/O file 1 of task 1 and shows "I/O: 3", which is 2 + 1; the input form
        // uses form 1 of task 1 and shows "4", which is 3 + 1.
        current().Tasks.back().IOFileCountStart = 2;
        current().Tasks.back().FormCountStart = 3;
        addTables({ QStringLiteral("Customers") });
        addColumn(1, 1, 11, QStringLiteral("Id")).Attribute = QStringLiteral("FIELD_NUMERIC");
        current().Table_Fields.back().Picture = QStringLiteral("6");
        addColumn(1, 2, 12, QStringLiteral("Name")).Attribute = QStringLiteral("FIELD_ALPHA");
        addColumn(1, 3, 13, QStringLiteral("Doc")).Attribute = QStringLiteral("FIELD_BLOB");
        // The style property belongs to table 1, column 3, the blob column Doc. It is what makes
        // the golden row expect "JSON" as the type.
        current().Table_Fields_Props.push_back({ .Name = QStringLiteral("_FieldStyle"),
                                                 .Value = QStringLiteral("7"),
                                                 .Table_ID = 1,
                                                 .Field_ID = 3 });
        // The key has number 1 but ISN 21. The first link refers to it by 21 and is expected to
        // show index "1", so a mix-up of the two would be seen.
        current().Table_Keys.push_back(filled<records::TTable_Key>([&](records::TTable_Key &r) {
            r.Table_ID = 1;
            r.Key_ID = 1;
            r.ISN = 21;
            r.Name = "ByID";
        }));
        // Two entries are made so that component 1 sits at index 1; index 0 stays a default entry.
        current().Magic_Components.resize(2);
        current().Magic_Components[1]
            = filled<records::TMagic_Component>([&](records::TMagic_Component &r) {
                  r.Component_ID = 1;
                  r.Component_Name = "Lib";
                  r.v10_ID = 3;
              });
        // Gives item 4 of component 1 its public name. Links and declares of table 4 in that
        // component then show "Lib.Stock", joined from the component name and this one.
        current().Magic_Component_Items.push_back({ .Component_ID = 1,
                                                    .Item_Type = ciDataSource,
                                                    .Item_ID = 4,
                                                    .Item_Public_Name = "Stock" });
        // The event sits in program 1, not in program 2 that raises it, and its `v10_ID` 5 differs
        // from its `Event_ID` 1. The raise operation refers to it by 5.
        current().Events.push_back(filled<records::TEvent>([&](records::TEvent &r) {
            r.Program_ID = 1;
            r.Task_ID = 0;
            r.Event_ID = 1;
            r.Description = "Refresh";
            r.v10_ID = 5;
        }));

        unit(1, 'R', 'M');
        // The reference is used up before the next `unit` call, which may move the array.
        TBreak_Level &error = unit(2, 'H', 'U');
        error.Scope = QLatin1Char('T');
        error.Engine_dir = QLatin1Char('A');
        TBreak_Level &function = unit(3, 'F', 0);
        function.TXT = QStringLiteral("Calc");
        function.Scope = QLatin1Char('G');
        // Expression 1 is "A*2", so the function's header is expected to end in "Returns: 1 A*2".
        function.ReturnValueExpression = 1;
        TBreak_Level &prefix = unit(4, 'T', 'P');
        prefix.Enabled = 78;
        // The property is a text holding the number 89 and is expected as "Yes". The unit also
        // gets a scope, yet the expected header of this task prefix has none.
        prefix.Prop = QStringLiteral("89");
        prefix.Scope = QLatin1Char('G');
        unit(5, 'C', 'S').TXT = QStringLiteral("btnOK");
        TBreak_Level &change = unit(6, 'V', 'C');
        // The variable change names its variable by letter and by field id; the expected subject
        // is the letter followed by the name Id.
        change.reference = QStringLiteral("A");
        change.FieldID = 1;
        // Tied to unit 2 by `Break_ID`. Its error number 1 selects the event name that the error
        // handler's header shows.
        TEvent_Handler &handler = add(current().Event_Handlers);
        handler.Break_ID = 2;
        handler.Event_Type = QLatin1Char('R');
        handler.Error = 1;

        addExpression(2, 0, 1, QStringLiteral("A*2"), 1);
        addExpression(2, 0, 2, QStringLiteral("B>0"), 2);
        // Here the expression number 3 and the last argument, the id that operations refer to,
        // differ. The other expressions have equal values, so only this one shows which of the two
        // a renderer looks up and prints.
        addExpression(2, 0, 3, QStringLiteral("B+1"), 33554435);
        // Sixty characters are more than the update line shows; the golden row expects a shorter
        // run.
        addExpression(2, 0, 4, QString(60, QLatin1Char('x')), 4);

        // The last argument is the ISN of the column, 11 for Id. `Break_ID` places the row in
        // logic unit 1, the data view.
        TOperation_Select &id = addSelect(2, 0, 1, QLatin1Char('R'), 1, 11);
        id.Break_ID = 1;
        id.Table_ID = 1;
        id.Range_Min = 1;
        id.Range_Max = 2;
        // The init refers to expression 3 by its large id. The golden row shows that id as it is,
        // while the range/locate line shows the number 3.
        id.ASS = 33554435;
        TOperation_Select &qty = addSelect(2, 0, 2, QLatin1Char('V'), 2, 41);
        qty.Break_ID = 1;
        // The parameter mark is set on the Select here and on its virtual further down.
        qty.IS_Prm = QLatin1Char('Y');
        TOperation_Select &flag = addSelect(2, 0, 3, QLatin1Char('V'), 3, 42);
        // Unit 2 is the error handler, so this virtual lies outside the data view.
        flag.Break_ID = 2;
        // No column in the fixture has ISN 77. As the row belongs to a component, the golden texts
        // hold only the kind word and that bare number.
        TOperation_Select &shared = addSelect(2, 0, 4, QLatin1Char('R'), 4, 77);
        shared.Break_ID = 1;
        shared.Magic_Component_ID = 1;
        TOperation_Select &linked = addSelect(2, 0, 5, QLatin1Char('R'), 5, 12);
        linked.Break_ID = 1;
        linked.Table_ID = 1;
        // Being linked decides which pair the golden line shows: the locate 5 and 6, not the range
        // 3 and 4. The four values differ so that a swap can't go unseen.
        linked.Link_Type = QLatin1Char('L');
        linked.Range_Min = 3;
        linked.Range_Max = 4;
        linked.Locate_Min = 5;
        linked.Locate_Max = 6;
        TOperation_Select &blob = addSelect(2, 0, 6, QLatin1Char('R'), 6, 13);
        blob.Break_ID = 1;
        blob.Table_ID = 1;
        // ISN 41 ties this virtual to the second Select, as 42 ties Flag to the third. Name and
        // picture of those Selects come from here.
        addVirtual(2, 0, 1, 2, 41, QStringLiteral("Qty")).Picture = QStringLiteral("5");
        current().Virtuals.back().IS_Prm = true;
        addVirtual(2, 0, 2, 3, 42, QStringLiteral("Flag"));

        TOperation_Update &u1 = add(current().Operations_Update);
        u1.Field = QStringLiteral("A");
        u1.v10_VariableID = 1;
        u1.Expression = 1;
        // The conditions of the operations use three cases: -2 is an unconditional No, -1 is an
        // unconditional Yes that some lines leave blank, and a positive value is an expression, so
        // 2 gives "Cnd: 2" and "B>0".
        u1.Flow_CND = -2;
        TOperation_Update &u2 = add(current().Operations_Update);
        u2.Field = QStringLiteral("A");
        u2.v10_VariableID = 1;
        u2.Expression = 4;
        u2.Flow_CND = 2;
        TOperation_Block &ifBlock = add(current().Operations_Block);
        ifBlock.Mode = QLatin1Char('I');
        ifBlock.Flow_CND = 2;
        add(current().Operations_Block).Mode = QLatin1Char('E');
        current().Operations_Block.back().Flow_CND = -1;
        // Has a text but no expression, so the line shows "0" and "Bad"; the next verify has an
        // expression and shows its number and text instead.
        TOperation_Verify &v1 = add(current().Operations_Verify);
        v1.Mode = QLatin1Char('E');
        v1.Text = QStringLiteral("Bad");
        v1.Display = QLatin1Char('B');
        v1.Flow_CND = -1;
        TOperation_Verify &v2 = add(current().Operations_Verify);
        v2.Mode = QLatin1Char('W');
        v2.Expression = 1;
        v2.Display = QLatin1Char('S');
        v2.Flow_CND = 2;
        // The result is held as variable 1, which the line shows by its name, Id.
        TOperation_Evaluate &e = add(current().Operations_Evaluate);
        e.Expression = 1;
        e.v10_ReturnVariableID = 1;
        e.Flow_CND = -2;
        TOperation_Link &l1 = add(current().Operations_Link);
        l1.Mode = QLatin1Char('R');
        l1.Table_ID = 1;
        l1.Key_ISN = 21;
        l1.Direction = QLatin1Char('A');
        l1.Flow_CND = -2;
        // The changed name wins over the component's name: this link shows plain "Stock", while
        // the next one, to the same table without a changed name, shows "Lib.Stock".
        TOperation_Link &l2 = add(current().Operations_Link);
        l2.Mode = QLatin1Char('W');
        l2.Magic_Component_ID = 1;
        l2.Table_ID = 4;
        l2.Key_ISN = 9;
        l2.Table_Changed_Name = QStringLiteral("Stock");
        l2.Direction = QLatin1Char('D');
        l2.Flow_CND = -1;
        TOperation_Link &l3 = add(current().Operations_Link);
        l3.Mode = QLatin1Char('J');
        l3.Magic_Component_ID = 1;
        l3.Table_ID = 4;
        l3.Key_ISN = 9;
        l3.Flow_CND = 2;
        add(current().Operations_Declare).Table_ID = 1;
        TOperation_Declare &d2 = add(current().Operations_Declare);
        d2.Table_ID = 4;
        d2.Magic_Component_ID = 1;
        // The sequence number counts Selects from 1, so 2 reaches Qty and shows the letter B.
        // There are only six Selects, so 9 reaches none and the line stays empty.
        add(current().Operations_Reference).Seq_No = 2;
        add(current().Operations_Reference).Seq_No = 9;
        add(current().Operations_Remark).Remark = QStringLiteral("note");

        TOperation_Call_Task &program = add(current().Operations_Call_Task);
        program.Mode = QLatin1Char('P');
        // Matches the ISN 12 of the program header added at the end of `fill`, from which the name
        // "Seven" comes.
        program.Call_Object = 12;
        program.Operation_ID = 1;
        program.v10_ReturnVariableID = 1;
        program.Flow_CND = -2;
        // Arguments are tied to their call by `Operation_ID`; these two rows give "[2 Arguments]".
        // The other calls have ids 2 and 3 and no rows, so they show no count.
        for (int i = 0; i < 2; ++i)
            add(current().Operations_Call_Task_Arguments).Operation_ID = 1;
        TOperation_Call_Task &subtask = add(current().Operations_Call_Task);
        subtask.Mode = QLatin1Char('T');
        subtask.Call_Object = 1;
        subtask.Operation_ID = 2;
        subtask.Flow_CND = 2;
        TOperation_Call_Task &byName = add(current().Operations_Call_Task);
        byName.Mode = QLatin1Char('B');
        // Cabinet and program are both given as expressions, and their texts are joined by a dot:
        // "A*2" and "B+1" become "A*2.B+1".
        byName.CabinetName_exp = 1;
        byName.ProgramName_exp = 33554435;
        byName.Operation_ID = 3;
        byName.Flow_CND = -1;

        TOperation_Invoke &os = add(current().Operations_Invoke);
        os.OperationType = QLatin1Char('O');
        os.Command_expr = 1;
        os.Wait = QLatin1Char('Y');
        os.v10_ResultVariableID = 1;
        os.Flow_CND = -2;
        TOperation_Invoke &net = add(current().Operations_Invoke);
        net.OperationType = QLatin1Char('.');
        // The line shows "x = 1;}": what stands up to the opening brace, the line break, the
        // indent and the tab are gone, while the single spaces inside the statement stay.
        net.SnippetCode = QStringLiteral("Snippet {\r\n  x = 1;\t}");
        net.Operation_ID = 2;
        net.Flow_CND = -1;
        add(current().Operations_Invoke_Arguments).Operation_ID = 2;

        // The form is shown by its `v10_ID`, 900, not by form number 1. Its name "Main" comes from
        // the display of task 0.
        TOperation_Output_Form &out = add(current().Operations_Output_Form);
        out.Form = 1;
        out.IO_File_Definition_Task = 1;
        out.IO_File = 1;
        out.Page = QLatin1Char('A');
        out.v10_ID = 900;
        out.Flow_CND = 2;
        // No task is given for the I/O file, so it stays "I/O: 1", unlike the output form's, which
        // is moved by the subtask's offset.
        TOperation_Input_Form &in = add(current().Operations_Input_Form);
        in.Form_Definition_Task = 1;
        in.Form = 1;
        in.IO_File = 1;
        in.Delimiter = QLatin1Char('C');
        in.Flow_CND = -1;
        // Both displays have number 1 and differ only in their task, so a lookup that ignored the
        // task could give "Main" where "Sub form" is expected.
        current().Displays.push_back(filled<records::TDisplay>([&](records::TDisplay &r) {
            r.Program_ID = 2;
            r.Task_ID = 0;
            r.Display_ID = 1;
            r.Name = "Main";
        }));
        current().Displays.push_back(filled<records::TDisplay>([&](records::TDisplay &r) {
            r.Program_ID = 2;
            r.Task_ID = 1;
            r.Display_ID = 1;
            r.Name = "Sub form";
        }));

        TOperation_Raise_Event &raise = add(current().Operations_Raise_Event);
        raise.Event_Type = QLatin1Char('U');
        raise.User_Event = 5;
        // Points the event lookup at the main program, where "Refresh" is defined.
        raise.User_Event_Definition_Task = kMainProgramTaskRef;
        raise.Wait = QStringLiteral("N");
        raise.Operation_ID = 1;
        raise.Flow_CND = -2;
        add(current().Operations_Raise_Event_Args).Operation_ID = 1;
        // Same event number, but in component 1, which lists no such event. The expected name is
        // empty; taking "Refresh" from the main program would be an error.
        TOperation_Raise_Event &shared_event = add(current().Operations_Raise_Event);
        shared_event.Event_Type = QLatin1Char('U');
        shared_event.User_Event = 5;
        shared_event.Magic_Component_ID = 1;
        shared_event.Operation_ID = 2;
        shared_event.Flow_CND = 2;

        // The renderers read slot 300 of the store, not `current()`, so nothing is rendered from
        // the fixture before this call.
        storeInto(300);
        // The header goes straight into the stored side, after the store call: name, program
        // number 7 and ISN 12, in that order.
        projectStore().Comp_Data[300].ProgramHeaders.push_back({ "Seven", 7, 12 });
    }
};

using Render = std::function<void(LogicLineTexts &)>;

// One golden case: a label for failure messages, the renderer bound to its row, and the eleven
// expected texts. The texts are plain pointers, so any string they point into must outlive the
// table.
struct Golden
{
    const char *line;
    Render render;
    std::array<const char *, 11> expected;
};

// Renders each case and compares its eleven texts. A new operation kind or variant needs a row in
// `fill` and a case in the table.
TEST_F(LogicLineFixture, GoldenTextsPerOperationKind)
{
    fill();
    const int s = 300;
    foundation::CompareOptions options;
    TVariableType variable = vtNone;
    TOpInvokeType invoke = itNone;
    // The row number is copied because the returned function runs after this parameter is gone.
    // `variable` is captured by reference and outlives the table.
    const auto select = [&](int i) {
        return
            [&, i](LogicLineTexts &t) { FormatSelectLine(model::SideInSlot(s), i, t, variable); };
    };
    // Serves the formatters that take just side, row and texts. Select, Remark and Invoke take one
    // more argument and so need lambdas of their own. The slot `s` needs no capture, being a
    // constant integer.
    const auto with = [&](void (*render)(model::SideRef, int, LogicLineTexts &), int i) {
        return [render, i](LogicLineTexts &t) { render(model::SideInSlot(s), i, t); };
    };
    // The type names are taken from the translation, so the table checks which name is shown, not
    // its wording. The strings are kept in named variables because the table only stores pointers
    // into them.
    const QString numeric = foundation::TranslateMagicName(QStringLiteral("FIELD_NUMERIC"), 0);
    const std::string numericType = numeric.toStdString();
    const char *num = numericType.c_str();
    const std::string alphaType
        = foundation::TranslateMagicName(QStringLiteral("FIELD_ALPHA"), 0).toStdString();
    const char *alpha = alphaType.c_str();
    const Golden cases[] = {
        { "column in the data view, range, init by FlowISN",
          select(0),
          { "Column", "1", "Id", "", num, "6", "1", "2", "Init:", "33554435", "B+1" } },
        { "parameter in the data view",
          select(1),
          { "Parameter", "1", "Qty", "", "", "5", "", "", "", "", "" } },
        { "virtual in a handler",
          select(2),
          { "Variable Virtual", "2", "Flag", "", "", "", "", "", "", "", "" } },
        { "component column: its ISN, nothing else",
          select(3),
          { "Column", "77", "", "", "", "", "", "", "", "", "" } },
        { "linked column shows its locate",
          select(4),
          { "Column", "2", "Name", "", alpha, "", "5", "6", "", "", "" } },
        // The blob's kind is read from the side's own column properties.
        { "blob column", select(5), { "Column", "3", "Doc", "", "JSON", "", "", "", "", "", "" } },
        { "update, condition No",
          with(FormatUpdateLine, 0),
          { "Update: ", "A", "A   Id", "With: 1", "A*2", "", "", "", "Cnd: No", "", "" } },
        { "update, long expression, condition expression",
          with(FormatUpdateLine, 1),
          { "Update: ", "A", "A   Id", "With: 4",
            "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "", "", "", "Cnd: 2", "B>0",
            "" } },
        { "block if on an expression",
          with(FormatBlockLine, 0),
          { "Block If", "2", "B>0", "", "", "", "", "", "", "", "" } },
        { "block else",
          with(FormatBlockLine, 1),
          { "Block Else", "Yes", "", "", "", "", "", "", "", "", "" } },
        { "verify without expression",
          with(FormatVerifyLine, 0),
          { "Verify Error", "0", "Bad", "", "Disp: Box", "", "", "Yes", "", "", "" } },
        { "verify with expression",
          with(FormatVerifyLine, 1),
          { "Verify Warning", "1", "A*2", "", "Disp: Status", "", "", "Cnd: 2", "B>0", "", "" } },
        { "evaluate",
          with(FormatEvaluateLine, 0),
          { "Evaluate:", "1", "A*2", "", "Result: Id", "Cnd: No", "No", "", "", "", "" } },
        { "link query",
          with(FormatLinkLine, 0),
          { "Link Query: ", "1", "Customers", "Index:", "1", "Direction: Default", "Cnd: N", "", "",
            "", "" } },
        { "link to a component table with a changed name",
          with(FormatLinkLine, 1),
          { "Link Write: ", "", "Stock", "Index:", "", "Direction: Reversed", "", "", "", "",
            "" } },
        { "link to a component table",
          with(FormatLinkLine, 2),
          { "Link I.Join: ", "", "Lib.Stock", "Index: 9", "", "Direction: Reversed", "Cnd: 2", "",
            "", "", "" } },
        { "declare",
          with(FormatDeclareLine, 0),
          { "Declare", "1", "Customers", "", "", "", "", "", "", "", "" } },
        { "declare of a component",
          with(FormatDeclareLine, 1),
          { "Declare", "", "Lib.Stock", "", "", "", "", "", "", "", "" } },
        { "reference to the second Select",
          with(FormatReferenceLine, 0),
          { "Parameter", "B", "[Qty]", "", "5", "", "", "", "", "", "" } },
        { "reference beyond the Selects",
          with(FormatReferenceLine, 1),
          { "", "", "", "", "", "", "", "", "", "", "" } },
        { "remark",
          [&](LogicLineTexts &t) { FormatRemarkLine(model::SideInSlot(s), 0, t, options); },
          { "   note", "", "", "", "", "", "", "", "", "", "" } },
        { "call program",
          with(FormatCallLine, 0),
          { "Call Program: ", "12", "Seven", "[2 Arguments]", "Result: Id", "", "", "Cnd: N", "",
            "", "" } },
        { "call subtask",
          with(FormatCallLine, 1),
          { "Call SubTask: ", "1", "Sub one", "", "", "", "", "Cnd: 2", "B>0", "", "" } },
        { "call by name",
          with(FormatCallLine, 2),
          { "Call By Name: ", "A*2.B+1", "", "", "", "", "", "", "", "", "" } },
        { "invoke OS command",
          [&](LogicLineTexts &t) { FormatInvokeLine(model::SideInSlot(s), 0, t, invoke); },
          { "Invoke ", "OS Cmd", "1 A*2", "Wait: Yes", "Result:", "Id", "Cnd: No", "", "", "",
            "" } },
        { "invoke .NET",
          [&](LogicLineTexts &t) { FormatInvokeLine(model::SideInSlot(s), 1, t, invoke); },
          { "Invoke ", ".NET", "x = 1;}", "[1 Arguments]", "", "", "Yes", "", "", "", "" } },
        { "output form",
          with(FormatOutputFormLine, 0),
          { "Output Form:", "900", "Main", "I/O: 3", "Pag: Auto", "", "Cnd: 2", "B>0", "", "",
            "" } },
        { "input form",
          with(FormatInputFormLine, 0),
          { "Input Form:", "4", "Sub form", "I/O: 1", "Dlm: Skip", "", "", "Yes", "", "", "" } },
        { "raise a main-program event",
          with(FormatRaiseEventLine, 0),
          { "Raise Event: ", "Refresh", "[1 Arguments]", "Wait: No", "", "", "Cnd: No", "", "", "",
            "" } },
        { "raise a component's event",
          with(FormatRaiseEventLine, 1),
          { "Raise Event: ", "", "", "Wait: ", "", "", "Cnd: 2", "B>0", "", "", "" } },
    };
    // The cases don't depend on each other: each gets its own texts object, and a mismatch doesn't
    // stop the rest.
    for (const Golden &g : cases) {
        LogicLineTexts texts;
        texts.t(6) = QStringLiteral("left over"); // every renderer starts from empty texts
        g.render(texts);
        QStringList got, expected;
        // The texts are numbered from 1 and the expected array from 0, hence the shift by one.
        for (int n = 1; n <= 11; ++n) {
            got << texts.t(n);
            expected << QString::fromUtf8(g.expected[std::size_t(n - 1)]);
        }
        // Joining the texts gives one comparison per case, whose message shows all eleven in their
        // places, so a text that landed in the wrong slot is easy to spot.
        EXPECT_EQ(got.join(" | ").toStdString(), expected.join(" | ").toStdString()) << g.line;
    }
}

// Checks what the golden table leaves out: the kinds handed back through the output parameters, a
// row beyond the array, and the effect of a compare option.
TEST_F(LogicLineFixture, KindsAndOptions)
{
    fill();
    LogicLineTexts t;
    TVariableType variable = vtNone;
    // The same texts object and variable are reused on purpose, so each call has to replace what
    // the one before left behind.
    FormatSelectLine(model::SideInSlot(300), 0, t, variable);
    EXPECT_EQ(variable, vtColumn);
    FormatSelectLine(model::SideInSlot(300), 1, t, variable);
    EXPECT_EQ(variable, vtParameter);
    FormatSelectLine(model::SideInSlot(300), 2, t, variable);
    EXPECT_EQ(variable, vtVirtual);
    // Reset first, since the variable still holds the virtual kind from the call before. The texts
    // aren't reset: the check for an empty first text shows that the formatter clears them even
    // when there is no such row.
    variable = vtNone;
    FormatSelectLine(model::SideInSlot(300), 99, t, variable); // beyond the array: nothing
    EXPECT_EQ(variable, vtNone);
    EXPECT_TRUE(t.t(1).isEmpty());

    TOpInvokeType invoke = itNone;
    FormatInvokeLine(model::SideInSlot(300), 0, t, invoke);
    EXPECT_EQ(invoke, itOSCmd);
    FormatInvokeLine(model::SideInSlot(300), 1, t, invoke);
    EXPECT_EQ(invoke, itDotNet);

    foundation::CompareOptions html;
    // For an HTML report the remark comes without the three leading spaces that the golden table
    // expects with default options.
    html.rbHTMLReport = true;
    FormatRemarkLine(model::SideInSlot(300), 0, t, html);
    EXPECT_EQ(t.t(1), QStringLiteral("note"));
}

// Covers the six logic units of the fixture, one header each.
TEST_F(LogicLineFixture, HandlerHeaders)
{
    fill();
    struct Header
    {
        // Position in the array of logic units, counted from 0, so one less than the unit's id.
        int row;
        // Fields not named in a case stay empty and are compared too, so an unexpected scope or
        // property fails the test.
        HandlerLineTexts expected;
    };
    // Built with the same lookup and translation as the name on screen, so the case checks that
    // error number 1 is used, not how its name is worded.
    const QString error = foundation::TranslateUIText(foundation::GetErrorEventName(1));
    const Header cases[] = {
        { 0, { .Kind = "Record", .Detail = "Main" } },
        { 1,
          { .Kind = "Event",
            .Detail = error,
            .Scope = "Scope: Task",
            .ErrorStrategy = "Dir:   Abort task" } },
        { 2,
          { .Kind = "Function",
            .Detail = "Calc",
            .Scope = "Scope: Global",
            .Enabled = "Returns: 1 A*2" } },
        { 3, { .Kind = "Task", .Detail = "Prefix", .Prop = "Yes", .Enabled = "No" } },
        { 4, { .Kind = "Control", .Detail = "Suffix", .Subject = "of: btnOK" } },
        { 5, { .Kind = "Variable", .Detail = "Change", .Subject = "A  Id" } },
    };
    for (const Header &h : cases) {
        HandlerLineTexts got;
        // Four of the six cases expect no subject; they would fail if the formatter kept what was
        // there.
        got.Subject = QStringLiteral("left over");
        FormatHandlerLine(model::SideInSlot(300), h.row, got);
        // Lists the fields to compare, as the corpus test does with its own copy. A field added to
        // the header type must be added in both places, or it is not compared.
        const auto all = [](const HandlerLineTexts &x) {
            return QStringList { x.Kind, x.Detail,  x.Subject,      x.Scope,
                                 x.Prop, x.Enabled, x.ErrorStrategy };
        };
        EXPECT_EQ(all(got).join(" | ").toStdString(), all(h.expected).join(" | ").toStdString())
            << h.row;
    }
}

// Checks the range/locate form of a Select, which returns a structure with both resolved texts and
// raw numbers instead of filling numbered texts.
TEST_F(LogicLineFixture, RangeLocateLine)
{
    fill();
    // Row 4 is the linked column Name. Among the Selects up to it, rows 0, 3 and 4 are of type R
    // and rows 1 and 2 are virtuals, which gives field number 3.
    const RangeLocateLine column = FormatRangeLocateLine(model::SideInSlot(300), 4, true);
    EXPECT_EQ(column.kindWord, QStringLiteral("Column"));
    EXPECT_EQ(column.name, QStringLiteral("Name"));
    EXPECT_EQ(column.fieldNumber, QStringLiteral("3")); // the third column of the task
    EXPECT_EQ(column.rangeFrom, QStringLiteral("Range from: 0")); // no expression has FlowISN 3
    EXPECT_EQ(column.locateTo, QStringLiteral("Locate to: 0"));
    // The raw value is handed on as stored, although the text for a missing expression shows 0.
    EXPECT_EQ(column.Locate_Min, 5);
    // With the flag off, the expected labels are the short "Range:" and "To:".
    const RangeLocateLine first = FormatRangeLocateLine(model::SideInSlot(300), 0, false);
    EXPECT_EQ(first.rangeFrom, QStringLiteral("Range: 1"));
    EXPECT_EQ(first.rangeTo, QStringLiteral("To: 2"));
    // The large id is resolved to the expression's own number here, unlike in the Select line.
    EXPECT_EQ(first.initExpressionNumber, QStringLiteral("3"));
    EXPECT_EQ(first.initText, QStringLiteral("B+1"));
    const RangeLocateLine parameter = FormatRangeLocateLine(model::SideInSlot(300), 1, false);
    EXPECT_EQ(parameter.kindWord, QStringLiteral("Parameter"));
    EXPECT_EQ(parameter.picture, QStringLiteral("5"));
    // The fixture has six Selects, so row 50 doesn't exist; the result is an empty kind word and a
    // zero init, not a failure.
    const RangeLocateLine none = FormatRangeLocateLine(model::SideInSlot(300), 50, true);
    EXPECT_TRUE(none.kindWord.isEmpty());
    EXPECT_EQ(none.ASS, 0);
}

} // namespace
} // namespace text_test
