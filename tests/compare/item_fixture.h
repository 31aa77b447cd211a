/*
 * Supplies test data and a base test class for checking how the comparison reacts to a single
 * changed field. fillSide writes one fixed set of rows into the current data, an optional callable
 * edits them, and storeInto indexes the result and hands it to a slot, first for the left side and
 * then for the right. The perturb overloads are the usual body of such a callable: they turn a
 * field into some other value of its own type. The state is shared through the project store, so
 * SetUp must have made both slots before makeSides runs, and a test reads the pair back through
 * side(0) and side(1).
 */
#pragma once
// Two sides, each holding one logic unit header, one operation of every kind and one item of
// every section, all with the same values: the left side in slot 0 and the right side in slot 1.
// Tests change a field on one side and ask whether the pair is still equal. Every row is the
// first (index 0) of its array; program 1, task 1.

#include "foundation/compare_options.h"
#include "foundation/translation.h"
#include "fresh_state.h"
#include "model/index_builders.h"
#include "model/project_store.h"
#include "model/store.h"

#include <gtest/gtest.h>

namespace compare_test {

using namespace records;
using model::TComp_Data;

// A different value of the field's type.
inline void perturb(int &v)
{
    // Works for zero and negative values too: 0 becomes 1000 and a Flow_CND of -1 becomes 999. The
    // value must leave room for the addition. Calling it twice moves further away and does not
    // restore the old value.
    v += 1000;
}
// The overloads take non-const references, so a field has to match one of these types without
// conversion. A field of a further type needs its own overload before a test can perturb it.
inline void perturb(QString &v)
{
    // Appending changes the length, so the result differs from the old text even when that was
    // empty. Numbers held as text change as text: "44" becomes "44x".
    v += QLatin1Char('x');
}
inline void perturb(records::PooledText &v)
{
    // The changed text is built as a separate string and then assigned as a whole, so the field
    // takes its new value through its own assignment.
    v = v.text() + QLatin1Char('x');
}
inline void perturb(QChar &v)
{
    // The second letter is needed for fields that already hold Q, such as the Mode of the link
    // row, which becomes Z. Other letters become Q, so A and B both end up the same.
    v = v == QLatin1Char('Q') ? QLatin1Char('Z') : QLatin1Char('Q');
}
inline void perturb(quint8 &v)
{
    // Flips the lowest bit, so the value moves by one and cannot overflow: 89 becomes 88, and a
    // second call brings 89 back.
    v ^= 1;
}
inline void perturb(bool &v)
{
    v = !v;
}
inline void perturb(TDataSourceRelationshipFieldCriteria &v)
{
    // A value other than fcColumn, whichever it is, becomes fcColumn, so the result differs from
    // the input in both branches.
    v = v == fcColumn ? fcVariable : fcColumn;
}

// The rows of one side, into the current data.
inline void fillSide(TComp_Data &d)
{
    // Programs is the exception to the index 0 rule: the program sits at the index equal to its
    // ID, and row 0 is only there to fill the gap. The other arrays are filled with push_back, so
    // their rows land at index 0 only if the current data is empty on entry.
    d.Programs.resize(2);
    d.Programs[1].Program_ID = 1;
    TTask task;
    task.Program_ID = 1;
    task.Task_ID = 1;
    task.Task_No = 1;
    task.Name = QStringLiteral("Main");
    d.Tasks.push_back(task);

    // The operation rows further down repeat this Program_ID and Task_ID but set no
    // Break_Level_ID.
    TBreak_Level header;
    header.Program_ID = 1;
    header.Task_ID = 1;
    header.Break_Level_ID = 1;
    header.Level = QLatin1Char('T');
    header.Typ = QLatin1Char('P');
    header.Enabled = 89;
    d.Break_Levels.push_back(header);

    // The range, locate and ASS numbers run from 2 to 6 without a repeat. A comparison that read
    // one of these fields in place of another would therefore report a difference between equal
    // sides.
    TOperation_Select select;
    select.Program_ID = 1;
    select.Task_ID = 1;
    select.Select_MOD = QLatin1Char('R');
    select.Field_ISN = 3;
    select.IS_Prm = QLatin1Char('N');
    select.Magic_Component_ID = 1;
    select.Range_Min = 2;
    select.Range_Max = 3;
    select.Locate_Min = 4;
    select.Locate_Max = 5;
    select.ASS = 6;
    select.DisplayName = QStringLiteral("Shown");
    select.ExposedToRoute = QStringLiteral("N");
    select.ExposedToClient = QStringLiteral("Y");
    select.Changed_Name = QStringLiteral("Renamed");
    d.Operations_Select.push_back(select);

    TOperation_Update update;
    update.Program_ID = 1;
    update.Task_ID = 1;
    update.v10_VariableID = 2;
    update.v10_ParentID = 1;
    update.Expression = 4;
    update.Flow_CND = -1;
    update.ForcedUpdate = QStringLiteral("N");
    update.Incremental = QStringLiteral("N");
    d.Operations_Update.push_back(update);

    // DefaultButton is text while DefaultButtonExp is a number, so perturbing them gives "1x" and
    // 1002.
    TOperation_Verify verify;
    verify.Program_ID = 1;
    verify.Task_ID = 1;
    verify.Mode = QLatin1Char('E');
    verify.Display = QLatin1Char('B');
    verify.Text = QStringLiteral("Check");
    verify.Buttons = QLatin1Char('O');
    verify.TitleTxt = QStringLiteral("Title");
    verify.DefaultButton = QStringLiteral("1");
    verify.DefaultButtonExp = 2;
    verify.Image = QLatin1Char('E');
    verify.TitleExpr = 3;
    verify.v10_ReturnParentID = 1;
    verify.v10_ReturnVariableID = 4;
    verify.AppendToErrorLog = QLatin1Char('N');
    verify.Flow_CND = -1;
    d.Operations_Verify.push_back(verify);

    // Call_Object and CallObject_v10ID both hold 7. Perturbing one leaves the other at 7, so a
    // test can see the effect of each field alone.
    TOperation_Call_Task call;
    call.Program_ID = 1;
    call.Task_ID = 1;
    call.Mode = QLatin1Char('P');
    call.Call_Object = 7;
    call.Display = 1;
    call.Lock = QStringLiteral("N");
    call.Wait = QLatin1Char('Y');
    call.Return = QStringLiteral("A");
    call.Sync_Upade = QStringLiteral("N");
    call.Remote_Service = QStringLiteral("svc");
    call.Remote_Program = QStringLiteral("prg");
    call.Remote_File = QStringLiteral("file");
    call.WSDL_File_Name = QStringLiteral("wsdl");
    call.Remote_Priority = 1;
    call.Call_CNV = QLatin1Char('N');
    call.Flow_CND = -1;
    call.Flow_MOD = QStringLiteral("B");
    call.Flow_DIR = QStringLiteral("F");
    call.Magic_Component_v10_ID = 2;
    call.v10_ReturnParentID = 1;
    call.v10_ReturnVariableID = 5;
    call.ReturnedContext_v10_ID = 3;
    call.ReturnedContext_v10_ParentID = 4;
    call.CallObject_v10ID = 7;
    call.IsRoute = QStringLiteral("N");
    call.RoutePath = QStringLiteral("route");
    call.Destination = QStringLiteral("dest");
    d.Operations_Call_Task.push_back(call);

    TOperation_Invoke invoke;
    invoke.Program_ID = 1;
    invoke.Task_ID = 1;
    invoke.OperationType = QLatin1Char('W');
    invoke.Command_expr = 1;
    invoke.TaskID_Obj = 2;
    invoke.TXT = QStringLiteral("text");
    invoke.Flow_CND = -1;
    invoke.Option = QLatin1Char('M');
    invoke.Wait = QLatin1Char('Y');
    invoke.Remote_Service = QStringLiteral("svc");
    invoke.Remote_Program = QStringLiteral("op");
    invoke.PropertyName = QStringLiteral("prop");
    invoke.CabinetName_exp = 3;
    invoke.ProgramName_exp = 4;
    // The twelve v10 numbers from here on run from 5 to 16, each used once, so swapped fields show
    // up as a difference. The headers pair is set the other way round from the rest: the variable
    // gets 15 and the parent 16.
    invoke.v10_ResultParentID = 5;
    invoke.v10_ResultVariableID = 6;
    invoke.v10_FaultParentID = 7;
    invoke.v10_FaultVariableID = 8;
    invoke.v10_ReturnValueParentID = 9;
    invoke.v10_ReturnValueVariableID = 10;
    invoke.v10_ReturnCodeParentID = 11;
    invoke.v10_ReturnCodeVariableID = 12;
    invoke.v10_ObjectParentID = 13;
    invoke.v10_ObjectVariableID = 14;
    invoke.v10_HeadersVariableID = 15;
    invoke.v10_HeadersParentID = 16;
    invoke.SoapAction = QStringLiteral("act");
    invoke.ReturnValueDotNetType = QStringLiteral("int");
    invoke.SnippetLanguage = QLatin1Char('C');
    invoke.FunctionName = QStringLiteral("fn");
    invoke.WSDL_URL = QStringLiteral("url");
    d.Operations_Invoke.push_back(invoke);

    TOperation_Evaluate evaluate;
    evaluate.Program_ID = 1;
    evaluate.Task_ID = 1;
    evaluate.Expression = 3;
    evaluate.Return = QStringLiteral("B");
    evaluate.v10_ReturnParentID = 1;
    evaluate.v10_ReturnVariableID = 2;
    evaluate.Flow_CND = -1;
    d.Operations_Evaluate.push_back(evaluate);

    TOperation_Block block;
    block.Program_ID = 1;
    block.Task_ID = 1;
    block.Mode = QLatin1Char('I');
    block.Flow_CND = -1;
    d.Operations_Block.push_back(block);

    // Mode is Q here, which sends the QChar overload of perturb down its other branch.
    TOperation_Link link;
    link.Program_ID = 1;
    link.Task_ID = 1;
    link.Mode = QLatin1Char('Q');
    link.Table_v10ID = 4;
    link.Magic_Component_ID = 1;
    link.Magic_Component_v10_ID = 2;
    link.Table_Changed_Name = QStringLiteral("Customers");
    link.Direction = QLatin1Char('A');
    link.Flow_CND = -1;
    link.Key_ISN = 2;
    link.Evaluate_Condition = QLatin1Char('B');
    link.v10_ReturnParentID = 1;
    link.v10_ReturnVariableID = 3;
    d.Operations_Link.push_back(link);

    TOperation_Output_Form output;
    output.Program_ID = 1;
    output.Task_ID = 1;
    output.Form_Definition_Task = 1;
    output.Form = 2;
    output.v10_ID = 3;
    output.IO_File = 1;
    output.Page = QLatin1Char('A');
    output.Flow_CND = -1;
    d.Operations_Output_Form.push_back(output);

    TOperation_Input_Form input;
    input.Program_ID = 1;
    input.Task_ID = 1;
    input.Form_Definition_Task = 1;
    input.Form = 2;
    input.v10_ID = 3;
    input.IO_File = 1;
    input.Delimiter = QLatin1Char('C');
    input.Character = QStringLiteral("44");
    input.Flow_CND = -1;
    d.Operations_Input_Form.push_back(input);

    // COMP_EVNT_ISN holds its number as text, unlike the numeric fields around it, so perturbing
    // it gives "4x" and not 1004.
    TOperation_Raise_Event raise;
    raise.Program_ID = 1;
    raise.Task_ID = 1;
    raise.Event_Type = QLatin1Char('U');
    raise.Event_Action = 1;
    raise.Key_Action = 2;
    raise.Event_Expression = 3;
    raise.COMP_EVNT_ISN = QStringLiteral("4");
    raise.Wait = QStringLiteral("N");
    raise.User_Event = 5;
    raise.User_Event_Definition_Task = 1;
    raise.Magic_Component_v10_ID = 6;
    raise.Flow_CND = -1;
    raise.Destination_Context = 0;
    d.Operations_Raise_Event.push_back(raise);

    // The declare row below depends on this one. Change the two IDs, 2 and 12, in both places.
    TDBTable dbTable;
    dbTable.Program_ID = 1;
    dbTable.Task_ID = 1;
    dbTable.DBTable_ID = 2;
    dbTable.DBTable_v10ID = 12;
    dbTable.Expression = 0;
    dbTable.Access = QStringLiteral("W");
    dbTable.Share = QStringLiteral("N");
    dbTable.Open = QStringLiteral("N");
    dbTable.Cache = QStringLiteral("P");
    dbTable.IdentifyRowModifications = 1;
    dbTable.XMLVar_eDevID = 4;
    dbTable.XMLVar_AA = QStringLiteral("D");
    d.DBTables.push_back(dbTable);

    TOperation_Declare declare;
    declare.Program_ID = 1;
    declare.Task_ID = 1;
    // Index 0 is the position of the DBTables row pushed just before. It stays right only while
    // that row is the first in its array.
    declare.Index_To_DBTables_Table_Declaration = 0;
    declare.Table_ID = 2;
    declare.Table_v10ID = 12;
    declare.Magic_Component_ID = 0;
    d.Operations_Declare.push_back(declare);

    // The header and footer share definition task 1 but use forms 2 and 3, so mixing up the two
    // forms is visible.
    TIOFile device;
    device.Program_ID = 1;
    device.Task_ID = 1;
    device.IOFile_ID = 1;
    device.Name = QStringLiteral("Printer");
    device.Media = QStringLiteral("P");
    device.Printer = QStringLiteral("1");
    device.Access = QStringLiteral("W");
    device.Format = QStringLiteral("P");
    device.Expression = QStringLiteral("0");
    device.PDialog = QStringLiteral("N");
    device.Rows = 60;
    device.PaperSize = 1;
    device.PageHeaderFormDefinitionTask = 1;
    device.PageHeaderForm = 2;
    device.PageFooterFormDefinitionTask = 1;
    device.PageFooterForm = 3;
    device.Copies = 1;
    device.Copies_Expression = 0;
    device.Orientation = QStringLiteral("P");
    device.PDF = QStringLiteral("N");
    device.PrintPreview = QStringLiteral("N");
    device.IONameToUse = 0;
    device.CharacterSetToUse = 0;
    device.VisualToLogicalTranslation = QStringLiteral("N");
    device.FlipLines = QStringLiteral("N");
    d.IOFiles.push_back(device);

    TEvent event;
    event.Program_ID = 1;
    event.Task_ID = 1;
    event.Event_ID = 1;
    event.Description = QStringLiteral("Refresh");
    event.Trigger_Type = QStringLiteral("N");
    event.Trigger_Key = 1;
    event.Trigger_Action = 2;
    event.Trigger_Time = 3;
    event.Trigger_Expression = 4;
    event.Force_Exit = QStringLiteral("N");
    event.Public_Name = QStringLiteral("refresh");
    event.Comment = QStringLiteral("note");
    event.ParametersNo = 1;
    d.Events.push_back(event);

    TSort_Variable sort;
    sort.Program_ID = 1;
    sort.Task_ID = 1;
    sort.Segment_ID = 1;
    sort.Variable_ID = 2;
    sort.Variable_AA = QStringLiteral("B");
    sort.Size = 10;
    sort.Direction = QStringLiteral("A");
    d.Sort_Variables.push_back(sort);

    TRange_Field range;
    range.Program_ID = 1;
    range.Task_ID = 1;
    range.Segment_ID = 1;
    range.Variable_ID = 2;
    range.Variable_AA = QStringLiteral("B");
    range.Mode = QStringLiteral("M");
    range.Exp = 3;
    d.Range_Fields.push_back(range);

    // From here to the menu argument the rows set no Program_ID or Task_ID. The table's ID is 0,
    // the same as its index, whereas the model, help, right and component IDs start at 1.
    TTable table;
    table.ID = 0;
    table.Desc = QStringLiteral("Customers");
    table.Name = QStringLiteral("cust");
    table.DBName = QStringLiteral("Default");
    table.Folder = QStringLiteral("Sales");
    table.Public_Name = QStringLiteral("customers");
    d.Tables.push_back(table);

    TTable_Key key;
    key.Name = QStringLiteral("ByName");
    key.Key_Type = QStringLiteral("N");
    d.Table_Keys.push_back(key);

    TTable_Foreign_Key foreignKey;
    foreignKey.Name = QStringLiteral("ToOrders");
    foreignKey.Referenced_Key_ISN = 2;
    d.Table_Foreign_Keys.push_back(foreignKey);

    TTable_Field column;
    column.Field_Name = QStringLiteral("Name");
    column.Model = 1;
    d.Table_Fields.push_back(column);

    TDataRepositoryRelationship relationship;
    relationship.Name = QStringLiteral("Orders");
    relationship.RelType = 1;
    d.DataRelationships.push_back(relationship);

    TRelationshipField relationshipField;
    // Needs the enum overload of perturb, which turns this into fcVariable.
    relationshipField.SourceCriteria = fcColumn;
    relationshipField.SourceField = 1;
    d.DataRelationshipFields.push_back(relationshipField);

    TModel modelRow;
    modelRow.ID = 1;
    modelRow.Desc = QStringLiteral("Amount");
    modelRow.MClass = QStringLiteral("F");
    modelRow.Attribute = QStringLiteral("N");
    modelRow.Cell_Model = 2;
    modelRow.Cell_Model_Magic_Component_ID = 3;
    modelRow.Folder = QStringLiteral("Money");
    modelRow.Pub_name = QStringLiteral("amount");
    d.Models.push_back(modelRow);

    THelp help;
    help.Help_ID = 1;
    help.Desc = QStringLiteral("Intro");
    help.HType = QStringLiteral("I");
    help.Text = QStringLiteral("Welcome");
    help.Folder = QStringLiteral("Docs");
    help.Public_Name = QStringLiteral("intro");
    d.Help.push_back(help);

    TRight right;
    right.Right_ID = 1;
    right.Name = QStringLiteral("Admin");
    right.Key = QStringLiteral("ADM");
    right.Folder = QStringLiteral("Security");
    right.Public_Name = QStringLiteral("admin");
    right.PublicRight = true;
    d.Rights.push_back(right);

    TMagic_Component component;
    component.Component_ID = 1;
    component.Component_Name = QStringLiteral("Utils");
    component.Component_Description = QStringLiteral("Helpers");
    component.Folder = QStringLiteral("Shared");
    component.CabinetFile = QStringLiteral("utils.ecf");
    component.ComponentType = QStringLiteral("U");
    component.ProjectFile = QStringLiteral("utils.edp");
    component.HelpFile = QStringLiteral("utils.chm");
    component.HelpKey = QStringLiteral("k");
    component.AssemblyName = QStringLiteral("asm");
    component.AssemblyPath = QStringLiteral("path");
    component.Comments = QStringLiteral("shared code");
    d.Magic_Components.push_back(component);

    TMenu_Arguments argument;
    argument.Arg_Var = QStringLiteral("A");
    argument.Skip = QStringLiteral("N");
    d.Menu_Arguments.push_back(argument);

    // Belongs to program 1, task 1 again, as does the tag row after it.
    TDisplay form;
    form.Program_ID = 1;
    form.Task_ID = 1;
    form.Display_ID = 1;
    form.DClass = 1;
    form.Name = QStringLiteral("Main form");
    form.Area = QLatin1Char('N');
    d.Displays.push_back(form);

    TTag tag;
    tag.Program_ID = 1;
    tag.Task_ID = 1;
    tag.Tag_Name = QStringLiteral("total");
    tag.Tag_Name_Exp = 1;
    tag.Tag_Expr = 2;
    tag.Tag_Picture = QStringLiteral("N10");
    tag.Tag_Picture_Expr = 3;
    tag.v10_ParentID = 1;
    tag.v10_VariableID = 4;
    d.Tags_Table.push_back(tag);
}

// Tests derive from this class, call one of the makeSides forms once, and then compare the rows of
// side(0) and side(1) under compareOptions.
class ItemFixture : public FreshStateTest
{
protected:
    void SetUp() override
    {
        // The base class prepares the state first, so that the slots added next belong to the
        // state the test will use.
        FreshStateTest::SetUp();
        // Slots 0 and 1 have to exist before storeInto or side names them.
        model::projectStore().Comp_Data.resize(2);
        // Each test starts from default options. A test that needs others sets them in its own
        // body, after this has run.
        compareOptions = foundation::CompareOptions();
    }

    // The options the comparisons of a test run under.
    foundation::CompareOptions compareOptions;

    // The index -1 selects the current data, and 0 or 1 a stored side. The pointer is dereferenced
    // without a check, so aSlot must name a slot that exists.
    TComp_Data &current() { return *model::sideData(-1); }
    TComp_Data &side(int aSlot) { return *model::sideData(aSlot); }

    // Builds the index ranges of the current data and moves it into the slot.
    void storeInto(int aSlot)
    {
        // The indexes are built from the current data, so this has to come before the rows move to
        // the slot. Later edits made through side() do not pass here, and an edit that adds or
        // removes rows there leaves the index ranges as they were.
        model::BuildNewIndexes();
        model::StoreParsedSourcesToSide(QStringLiteral("fixture"), QString(), aSlot);
    }

    // Both sides filled alike, each through the current data so that their index ranges are
    // built; aChange then edits the right side (or the left one with aLeft).
    template<class Change> void makeSides(Change aChange, bool aLeft = false)
    {
        // The edit runs between filling and storing, so the index ranges already take it into
        // account. aChange must accept the data by reference, or it would edit a copy.
        fillSide(current());
        if (aLeft)
            aChange(current());
        storeInto(0);
        // Fills the current data again from the start. This relies on the first storeInto having
        // moved the left rows out; leftovers would push the right side's rows to index 1.
        fillSide(current());
        if (!aLeft)
            aChange(current());
        storeInto(1);
    }
    // The left side edited by aLeft, the right side by aRight.
    template<class Left, class Right> void makeSides(Left aLeft, Right aRight)
    {
        // Chosen when the second argument is a callable. A plain true or false picks the form
        // above, because its bool parameter is the more specialised match; an int such as 1 would
        // land here and fail to compile, as it cannot be called.
        fillSide(current());
        aLeft(current());
        storeInto(0);
        fillSide(current());
        aRight(current());
        storeInto(1);
    }
    void makeSides()
    {
        // An edit that does nothing gives two equal sides, the baseline for checking that
        // unchanged rows compare as equal.
        makeSides([](TComp_Data &) {});
    }
};

} // namespace compare_test
