// Display rows of a comparison turned into merge lines: every converter on a sample row with
// distinct values in every field, the frame fields each converter leaves out, the positional
// numbering, the argument directions read from web-service names, and the small helpers.

#include "foundation/merge_options.h"
#include "fresh_state.h"
#include "merge/merge_line_conversion.h"
#include "merge/merge_store.h"
#include "model/project_store.h"
#include "model/store.h"

#include <gtest/gtest.h>

#include <functional>

using namespace merge;
using namespace records;

namespace {

// Only the address of this variable matters. It gives the rows a node reference that is not null
// and that nothing else shares, so a converter that drops or replaces it is noticed.
int g_nodeTarget = 0;
TreeNodeRef const kNode = &g_nodeTarget;

// The frame fields of a sample row: each present field gets a value no other field has.
template<typename R> R framed(pugi::xml_node aNode)
{
    // The row types spell their fields differently or lack some of them. Inside a template, a
    // requires test on a missing member is simply false, so each line below is compiled only for
    // the types that have the field. A field assigned without such a test must exist in every row
    // type passed here.
    R r;
    if constexpr (requires { r.Level; })
        r.Level = 3;
    if constexpr (requires { r.level; })
        r.level = 3;
    if constexpr (requires { r.Display_text; })
        r.Display_text = "shown";
    if constexpr (requires { r.Display_Text; })
        r.Display_Text = "shown";
    if constexpr (requires { r.Display_Expression; })
        r.Display_Expression = "shown";
    if constexpr (requires { r.Program_ID; })
        r.Program_ID = 4;
    if constexpr (requires { r.ProgramID; })
        r.ProgramID = 4;
    if constexpr (requires { r.Task_ID; })
        r.Task_ID = 6;
    if constexpr (requires { r.TaskID; })
        r.TaskID = 6;
    // Set to true because false is the default: a converter that forgot the flag would otherwise
    // pass. Tests that need a filled row have to reset it.
    r.BlankLine = true;
    r.NodePointer = kNode;
    // This test has an else branch, unlike the others: a row type must have the colour under one
    // of the two spellings, or the template does not compile.
    if constexpr (requires { r.LineBGColor; })
        r.LineBGColor = 0x123456;
    else
        r.LineBgColor = 0x123456;
    r.FlowISN = 77;
    r.vMode = "C";
    r.vMode_toShow = "MC";
    // A type without this field keeps no trace of the 5, so a case for it must expect another
    // IndexToData in its FrameExpect.
    if constexpr (requires { r.IndexToData; })
        r.IndexToData = 5;
    if constexpr (requires { r.XMLNode; })
        r.XMLNode = aNode;
    return r;
}

// Which frame fields a converter is expected to carry.
struct FrameExpect
{
    // The defaults describe a line that carries the whole frame of framed(); a case switches off
    // only what its converter leaves out. The numbers here must stay equal to those in framed().
    bool displayText = true;
    bool programTask = true;
    int indexToData = 5; // 0 where the line takes none
    bool xmlNode = true;
    // The expected level is 0 for the converters whose lines do not take one from the row.
    int level = 3;
};

// A field the converter leaves out is not skipped but must hold its default, so a converter that
// starts to carry it fails as well. Form tags do not go through this helper: their converter
// numbers Seq, which is required to be 0 here.
void expectFrame(const TMrgCommon &l, const FrameExpect &e, pugi::xml_node aNode)
{
    EXPECT_EQ(l.Level, e.level);
    EXPECT_EQ(l.Display_Text, e.displayText ? QString("shown") : QString());
    EXPECT_EQ(l.Program_ID, e.programTask ? 4 : 0);
    EXPECT_EQ(l.Task_ID, e.programTask ? 6 : 0);
    EXPECT_TRUE(l.BlankLine);
    EXPECT_EQ(l.NodePointer, kNode);
    EXPECT_EQ(l.LineBGColor, 0x123456u);
    EXPECT_EQ(l.FlowISN, 77);
    EXPECT_EQ(l.vMode, "C");
    EXPECT_EQ(l.vMode_toShow, "MC");
    EXPECT_EQ(l.IndexToData, e.indexToData);
    // pugixml nodes are handles that compare equal when they refer to the same node of the
    // document. A default handle refers to none, which is what a line without the XML node must
    // have.
    EXPECT_EQ(l.XMLNode, e.xmlNode ? aNode : pugi::xml_node());
    // Fields no converter sets stay at their zero values.
    EXPECT_EQ(l.Seq, 0);
    EXPECT_EQ(l.TakeLine, tlNone);
    EXPECT_FALSE(l.Conflict);
}

// One converter case: a sample converted to one line, the frame it must carry and the checks
// of its own fields.
struct ConverterCase
{
    // Shown by SCOPED_TRACE, as the checks run in a shared loop and the failing line alone would
    // not tell which converter it was.
    const char *name;
    FrameExpect frame;
    // Builds the sample row inside the call, since framed() needs the fixture's node, and hands
    // back the converted lines. Conversion and checks are separate functions so that runCases can
    // test the line count and the frame between them.
    std::function<MrgLines(pugi::xml_node)> convert;
    std::function<void(const TMrgCommon &)> check;
};

// Gives each test an XML node to put into its rows. The stores are filled only by the tests that
// need them, since most converters work from their argument alone.
class ConversionTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        // The node is only a handle into doc. Both are members, so the node stays valid for as
        // long as the test compares against it.
        node = doc.append_child("Item");
    }

    // Slots 0 to 302 exist; the three inputs hold program 1 (and program 2 when asked).
    void loadPrograms()
    {
        // The three inputs sit at 300, 301 and 302, so the vector must reach past 302 before they
        // are indexed.
        model::projectStore().Comp_Data.resize(310);
        // Each side has its own name and ISN, so a line filled from the wrong side shows at once.
        // The type is the same for source and ancestor and cannot tell those two apart.
        const struct
        {
            int slot;
            const char *name;
            char16_t type;
            int isn;
        } sides[] = { { 300, "Source", u'B', 31 },
                      { 301, "Target", u'O', 32 },
                      { 302, "Ancestor", u'B', 33 } };
        for (const auto &s : sides) {
            TProgram program;
            program.Name = s.name;
            program.Task_Type = QChar(s.type);
            program.ISN_2 = s.isn;
            // The second program is a copy with another name and an ISN 100 higher: on the source,
            // "Source" with 31 becomes "Source2" with 131.
            TProgram second = program;
            second.Name = QString(s.name) + "2";
            second.ISN_2 = s.isn + 100;
            // An empty program fills index 0, so that a program's number is also its index:
            // program 1 at 1 and program 2 at 2.
            model::projectStore().Comp_Data[std::size_t(s.slot)].Programs
                = { TProgram {}, program, second };
        }
    }

    // The loop works on single-row samples only: it demands exactly one line before reading
    // lines[0]. When that demand fails, gtest leaves this function, so the cases after it are not
    // run.
    void runCases(const std::vector<ConverterCase> &aCases)
    {
        for (const ConverterCase &c : aCases) {
            SCOPED_TRACE(c.name);
            const MrgLines lines = c.convert(node);
            ASSERT_EQ(lines.size(), 1u);
            // The shared frame is checked before the case's own fields, which lets each case list
            // only what is special to its converter.
            expectFrame(lines[0], c.frame, node);
            c.check(lines[0]);
        }
    }

    pugi::xml_document doc;
    pugi::xml_node node;
};

// The starting point for converters whose lines stay without a display text; everything else of
// the frame is still expected.
FrameExpect noDisplay()
{
    FrameExpect e;
    e.displayText = false;
    return e;
}

// Every column of a code line, as the compared record and the merge line hold it: each is given
// a text of its own, so that a column read from or written to another one shows.
struct ColumnPair
{
    // Pointers to members let one loop walk all the columns on both types. The two sides hold
    // different text types, a QString in the record and a PooledText in the line, hence the two
    // pointers.
    QString TLogicLineColumn::*record;
    PooledText TMrgLogicColumns::*line;
};
// Writing and checking both walk this table, so a column missing from it is not tested at all. A
// column added to the records needs a row here.
const ColumnPair kColumnPairs[] = {
    { &TLogicLineColumn::Column1, &TMrgLogicColumns::Column1 },
    { &TLogicLineColumn::Column2, &TMrgLogicColumns::Column2 },
    { &TLogicLineColumn::Column3, &TMrgLogicColumns::Column3 },
    { &TLogicLineColumn::Column4, &TMrgLogicColumns::Column4 },
    { &TLogicLineColumn::Column5, &TMrgLogicColumns::Column5 },
    { &TLogicLineColumn::Column6, &TMrgLogicColumns::Column6 },
    { &TLogicLineColumn::Column7, &TMrgLogicColumns::Column7 },
    { &TLogicLineColumn::Column8, &TMrgLogicColumns::Column8 },
    { &TLogicLineColumn::Column9, &TMrgLogicColumns::Column9 },
    { &TLogicLineColumn::Column10, &TMrgLogicColumns::Column10 },
    { &TLogicLineColumn::Column11, &TMrgLogicColumns::Column11 },
    { &TLogicLineColumn::Column12, &TMrgLogicColumns::Column12 },
    { &TLogicLineColumn::Column13, &TMrgLogicColumns::Column13 },
};

QString columnText(std::size_t aIndex)
{
    // The index counts from 0 and the field names from 1, so index 0 gives "column 1", the text
    // meant for Column1.
    return QStringLiteral("column %1").arg(aIndex + 1);
}

// The cases are first collected and then run together at the end. Some of their lambdas refer to
// local helpers of this test, so they must not outlive it.
TEST_F(ConversionTest, TaskSectionConvertersMapEveryField)
{
    std::vector<ConverterCase> cases;

    FrameExpect taskProps;
    // These three are off because the task-property line carries neither display text nor ids nor
    // XML node in its common fields. Program and task do arrive, but in the property part as PrgID
    // and TaskID.
    taskProps.displayText = taskProps.programTask = taskProps.xmlNode = false;
    taskProps.indexToData = 0;
    cases.push_back({ "task properties", taskProps,
                      [](pugi::xml_node n) {
                          auto r = framed<TCompareProperty>(n);
                          r.PropName = "Name";
                          r.PropValue = "Value";
                          r.PropertyType = 8;
                          r.PropertyIndex = 9;
                          r.ExprID = 10;
                          r.ExprISN = 11;
                          r.Expression = "A+1";
                          r.PropName_toShow = "Shown name";
                          r.PropValue_toShow = "Shown value";
                          r.PropValueForCompare = "cmp";
                          // The flag and the text it refers to are set together, so that both are
                          // seen to cross over; the text differs from PropValue and
                          // PropValue_toShow so the three cannot be mixed up.
                          r.ComparePropValueForCompare = true;
                          return ConvertTaskPropertiesToMrgLines({ r });
                      },
                      [](const TMrgCommon &l) {
                          // This part repeats much of the frame: level, node, mark, colour, blank
                          // flag and FlowISN are checked here as well as on the line, because the
                          // converter has to fill both copies.
                          const TMrgTaskProp &p = *l.TaskProp();
                          EXPECT_EQ(p.Level, 3);
                          EXPECT_EQ(p.PropName, "Name");
                          EXPECT_EQ(p.PropValue, "Value");
                          EXPECT_EQ(p.PropertyType, 8);
                          EXPECT_EQ(p.PropertyIndex, 9);
                          EXPECT_EQ(p.NodePointer, kNode);
                          EXPECT_EQ(p.vMode, "C");
                          EXPECT_EQ(p.LineBGColor, 0x123456u);
                          EXPECT_TRUE(p.BlankLine);
                          EXPECT_EQ(p.FlowISN, 77);
                          EXPECT_EQ(p.vMode_toShow, "MC");
                          EXPECT_EQ(p.ExprID, 10);
                          EXPECT_EQ(p.ExprISN, 11);
                          EXPECT_EQ(p.Expression, "A+1");
                          EXPECT_EQ(p.PrgID, 4);
                          EXPECT_EQ(p.TaskID, 6);
                          EXPECT_EQ(p.PropName_toShow, "Shown name");
                          EXPECT_EQ(p.PropValue_toShow, "Shown value");
                          EXPECT_EQ(p.PropValueForCompare, "cmp");
                          EXPECT_TRUE(p.ComparePropValueForCompare);
                      } });

    // Data view and logic share a sample: they differ in the fields each leaves out.
    const auto codeLine = [](pugi::xml_node n) {
        // One sample with every field filled serves both converters. What one of them leaves out
        // is thus present in the input, so an empty field in its line proves that it was not
        // copied.
        auto r = framed<TCodeView_Logic>(n);
        r.Break_Level_index = 12;
        r.Break_Level = "RS";
        r.Break_Level_level = "T";
        r.Break_Level_typ = "P";
        r.Break_Level_ID = 13;
        r.TXT = "txt";
        r.FieldID = 14;
        r.Operation_ID = 15;
        r.OpType = otUpdate;
        r.VariableType = vtVirtual;
        r.OpInvokeType = itWebS;
        // Deliberately not the 5 that framed() uses for IndexToData, as this number is the one
        // expected in the line's IndexToData.
        r.Operation_Index = 16;
        for (std::size_t i = 0; i < std::size(kColumnPairs); ++i)
            r.Columns.*kColumnPairs[i].record = columnText(i);
        r.IndentNo = 17;
        r.Marked = true;
        r.HotTrackColumn = 18;
        r.isVirtualAParameter = true;
        r.Select_Mode = QChar(u'R');
        r.DisabledOperation = true;
        r.FieldISN = 19;
        r.TableISN = 20;
        r.TableComponentID = 21;
        r.Key_ISN = 22;
        // The three event fields get different values because they are checked one by one in the
        // logic case, and must all stay behind in the data-view case.
        r.EventHandler.Event_Action = 23;
        r.EventHandler.Event_Type = QChar(u'U');
        r.EventHandler.v10_UserEventID = 25;
        r.EventHandler.Wait = "Y"; // not kept: no merge line reads it
        r.LogicUnitHeader = true;
        r.HasArguments = true;
        r.Comment = 24;
        r.ParametersInfo = "params";
        return r;
    };
    // Holds only what both converters must carry. Fields that just one of them keeps, such as
    // TableISN or TXT, are checked in the two cases themselves.
    const auto checkCodeLine = [](const TMrgDataView &d) {
        EXPECT_EQ(d.Break_Level_index, 12);
        EXPECT_EQ(d.Break_Level, "RS");
        EXPECT_EQ(d.Break_Level_level, "T");
        EXPECT_EQ(d.Break_Level_typ, "P");
        EXPECT_EQ(d.Break_Level_Id, 13);
        EXPECT_EQ(d.FieldID, 14);
        EXPECT_EQ(d.Operation_ID, 15);
        EXPECT_EQ(d.OpType, otUpdate);
        EXPECT_EQ(d.VariableType, vtVirtual);
        EXPECT_EQ(d.OpInvokeType, itWebS);
        EXPECT_EQ(d.Display_Text, "shown");
        EXPECT_EQ(d.NodePointer, kNode);
        // The panes read the columns back as texts.
        const TLogicLineColumn shown = d.Columns;
        // Each column is tested twice, in the line and after the conversion back to the record
        // type. Looking only at the converted copy would miss two columns swapped on the way in
        // and swapped again on the way out.
        for (std::size_t i = 0; i < std::size(kColumnPairs); ++i) {
            EXPECT_EQ(d.Columns.*kColumnPairs[i].line, columnText(i)) << "column " << i + 1;
            EXPECT_EQ(shown.*kColumnPairs[i].record, columnText(i)) << "column " << i + 1;
        }
        EXPECT_EQ(d.IndentNo, 17);
        EXPECT_TRUE(d.Marked);
        EXPECT_EQ(d.HotTrackColumn, 18);
        EXPECT_TRUE(d.isVirtualAParameter);
        EXPECT_EQ(d.Select_Mode, QChar(u'R'));
        EXPECT_TRUE(d.DisabledOperation);
        EXPECT_EQ(d.FieldISN, 19);
        EXPECT_EQ(d.TableComponentID, 21);
    };
    FrameExpect code;
    code.indexToData = 16; // the operation's index stands for the data index
    // The lambdas capture by reference to reach codeLine and checkCodeLine, which are locals of
    // this test. That works because runCases is called before the function returns.
    cases.push_back({ "data view", code,
                      [&](pugi::xml_node n) { return ConvertDataViewToMrgLines({ codeLine(n) }); },
                      [&](const TMrgCommon &l) {
                          checkCodeLine(*l.DataView());
                          // Table and key ISN belong to the data view alone; the logic case
                          // expects 0 for both from the same sample.
                          EXPECT_EQ(l.DataView()->TableISN, 20);
                          EXPECT_EQ(l.DataView()->Key_ISN, 22);
                          // From here on the sample had values for each of these: a text, an event
                          // action of 23, a comment of 24, parameter info and two flags. All must
                          // be left at their defaults.
                          EXPECT_TRUE(l.DataView()->TXT.isEmpty());
                          EXPECT_EQ(l.DataView()->EventHandler.Event_Action, 0);
                          EXPECT_EQ(l.DataView()->Comment, 0);
                          EXPECT_TRUE(l.DataView()->ParametersInfo.isEmpty());
                          EXPECT_FALSE(l.DataView()->LogicUnitHeader);
                          EXPECT_FALSE(l.HasArguments);
                          // A line may hold parts of several kinds, and only the one it needs
                          // should be allocated. The logic case makes the opposite check on the
                          // data-view part.
                          EXPECT_FALSE(l.Logic().isAllocated());
                      } });
    cases.push_back({ "logic", code,
                      [&](pugi::xml_node n) { return ConvertLogicToMrgLines({ codeLine(n) }); },
                      [&](const TMrgCommon &l) {
                          checkCodeLine(*l.Logic());
                          // The reverse of the data view: 20 and 22 were in the sample and must
                          // not arrive.
                          EXPECT_EQ(l.Logic()->TableISN, 0);
                          EXPECT_EQ(l.Logic()->Key_ISN, 0);
                          EXPECT_EQ(l.Logic()->TXT, "txt");
                          // The handler's fields that tell logic units apart.
                          EXPECT_EQ(l.Logic()->EventHandler.Event_Action, 23);
                          EXPECT_EQ(l.Logic()->EventHandler.Event_Type, QChar(u'U'));
                          EXPECT_EQ(l.Logic()->EventHandler.v10_UserEventID, 25);
                          EXPECT_EQ(l.Logic()->Comment, 24);
                          EXPECT_EQ(l.Logic()->ParametersInfo, "params");
                          EXPECT_TRUE(l.Logic()->LogicUnitHeader);
                          // The flag goes to the line's common fields and not into the logic part,
                          // while the header flag checked above it stays in the part.
                          EXPECT_TRUE(l.HasArguments);
                          EXPECT_FALSE(l.DataView().isAllocated());
                      } });

    // The default FrameExpect is used as it stands: this converter carries every frame field.
    cases.push_back({ "expressions", FrameExpect {},
                      [](pugi::xml_node n) {
                          auto r = framed<TPrgTaskExpressions_Array>(n);
                          r.Expression = "A*2";
                          r.ExprID = 30;
                          r.ChangeSide = csRight;
                          return ConvertExpressionsToMrgLines({ r });
                      },
                      [](const TMrgCommon &l) {
                          EXPECT_EQ(l.Expr()->Expression, "A*2");
                          EXPECT_EQ(l.Expr()->ExprID, 30);
                          // The shown text belongs to the common Display_Text, which the frame
                          // check expects to be "shown"; the part's own field is left empty.
                          EXPECT_TRUE(l.Expr()->Display_Expression.isEmpty());
                          // The row already brings a change side, and the converter passes it on
                          // to the line. The sample uses csRight so that a default value would not
                          // pass.
                          EXPECT_EQ(l.ChangeSide, csRight);
                      } });

    cases.push_back({ "events", FrameExpect {},
                      [](pugi::xml_node n) {
                          auto r = framed<TcodeView_PrgTaskEvent_Array>(n);
                          r.EventID = 31;
                          r.EventDescription = "Evt";
                          // The raw code and its readable form are separate fields on both types,
                          // so they get different texts here.
                          r.TriggerType = "U";
                          r.TriggerType_toShow = "User";
                          r.Trigger = 32;
                          r.Parameters = "p";
                          r.ForceExit = "N";
                          r.ArgsNo = 2;
                          r.PublicName = "pub";
                          r.Expose = "Y";
                          r.Comment = "note";
                          return ConvertEventsToMrgLines({ r });
                      },
                      [](const TMrgCommon &l) {
                          const TMrgEvent &e = *l.Event();
                          EXPECT_EQ(e.EventID, 31);
                          EXPECT_EQ(e.EventDescription, "Evt");
                          EXPECT_EQ(e.TriggerType, "U");
                          EXPECT_EQ(e.TriggerType_toShow, "User");
                          EXPECT_EQ(e.Trigger, 32);
                          EXPECT_EQ(e.Parameters, "p");
                          EXPECT_EQ(e.ForceExit, "N");
                          EXPECT_EQ(e.ArgsNo, 2);
                          EXPECT_EQ(e.PublicName, "pub");
                          EXPECT_EQ(e.Expose, "Y");
                          // The row's Comment becomes Comments in the line, one of the fields
                          // whose name changes on the way.
                          EXPECT_EQ(e.Comments, "note");
                      } });

    cases.push_back({ "I/O devices", FrameExpect {},
                      [](pugi::xml_node n) {
                          auto r = framed<TcodeView_PrgTaskIOFile_Array>(n);
                          r.IOFileID = 33;
                          r.IOFileName = "out.txt";
                          r.Media = "F";
                          // Printer is a text and not a number, unlike Rows below, and has to
                          // arrive unchanged as "1".
                          r.Printer = "1";
                          r.Access = "W";
                          r.Format = "P";
                          r.ExpVar = "E";
                          r.PDlg = "N";
                          r.Rows = 60;
                          return ConvertIODevicesToMrgLines({ r });
                      },
                      [](const TMrgCommon &l) {
                          const TMrgIODevice &d = *l.IODevice();
                          EXPECT_EQ(d.IOFileID, 33);
                          EXPECT_EQ(d.IOFileName, "out.txt");
                          EXPECT_EQ(d.Media, "F");
                          EXPECT_EQ(d.Printer, "1");
                          EXPECT_EQ(d.Access, "W");
                          EXPECT_EQ(d.Format, "P");
                          EXPECT_EQ(d.ExpVar, "E");
                          EXPECT_EQ(d.PDlg, "N");
                          EXPECT_EQ(d.Rows, 60);
                      } });

    FrameExpect tables;
    // Table lines are expected at level 0, whatever level the sample row was given.
    tables.level = 0;
    cases.push_back({ "DB tables", tables,
                      [](pugi::xml_node n) {
                          auto r = framed<TCodeView_PrgTaskDBTable_Array>(n);
                          r.SeqNo = 99; // replaced by the position
                          r.TableID = 34;
                          r.TableName = "Orders";
                          r.Access = "R";
                          r.Share = "W";
                          r.Open = "N";
                          r.Expr = 35;
                          r.Expr_details = "cond";
                          r.IdentifyRowModifications = 1;
                          r.XMLVar_AA = "B";
                          r.XMLVar_Name = "xml";
                          r.Cache = "P";
                          r.Table_v10ID = 36;
                          // Three table ids with neighbouring names get the neighbouring values
                          // 36, 37 and 38, so that an exchange between them is noticed.
                          r.Table_Magic_Component_ID = 37;
                          r.Table_Magic_Component_v10_ID = 38;
                          r.IsXML = true;
                          r.IsJSON = true;
                          return ConvertDBTablesToMrgLines({ r });
                      },
                      [](const TMrgCommon &l) {
                          const TMrgDBTable &t = *l.DBTable();
                          // The single row stands at position 0 and is numbered 1; the 99 from the
                          // sample must be gone.
                          EXPECT_EQ(t.SeqNo, 1);
                          EXPECT_EQ(t.TableID, 34);
                          EXPECT_EQ(t.TableName, "Orders");
                          EXPECT_EQ(t.Access, "R");
                          EXPECT_EQ(t.Share, "W");
                          EXPECT_EQ(t.Open, "N");
                          EXPECT_EQ(t.Expr, 35);
                          EXPECT_EQ(t.Expr_details, "cond");
                          EXPECT_EQ(t.IdentifyRowModifications, 1);
                          EXPECT_EQ(t.XMLVar_AA, "B");
                          EXPECT_EQ(t.XMLVar_Name, "xml");
                          EXPECT_EQ(t.Cache, "P");
                          EXPECT_EQ(t.Table_v10ID, 36);
                          EXPECT_EQ(t.Table_Magic_Component_ID, 37);
                          EXPECT_EQ(t.Table_Magic_Component_v10_ID, 38);
                          EXPECT_TRUE(t.IsXML);
                          EXPECT_TRUE(t.IsJSON);
                          // The line's common component id comes from the v10 field, 38, and not
                          // from Table_Magic_Component_ID, which holds 37.
                          EXPECT_EQ(l.MagicComponentID, 38);
                      } });

    cases.push_back({ "sort", FrameExpect {},
                      [](pugi::xml_node n) {
                          auto r = framed<TcodeView_PrgTaskSort_Array>(n);
                          r.SegmentID = 40;
                          r.Variable_ID = 41;
                          r.Var_Real = "V";
                          r.Variable_AA = "C";
                          r.Size = 42;
                          r.Direction = "D";
                          return ConvertSortsToMrgLines({ r });
                      },
                      [](const TMrgCommon &l) {
                          const TMrgSort &s = *l.Sort();
                          EXPECT_EQ(s.SegmentID, 40);
                          EXPECT_EQ(s.Variable_ID, 41);
                          EXPECT_EQ(s.Var_Real, "V");
                          EXPECT_EQ(s.Variable_AA, "C");
                          EXPECT_EQ(s.Size, 42);
                          EXPECT_EQ(s.Direction, "D");
                          // The sort row gives an id and two short texts for its variable. The
                          // converter must leave the line's VariableName empty rather than fill it
                          // from one of those.
                          EXPECT_TRUE(s.VariableName.isEmpty());
                      } });

    cases.push_back({ "SQL", FrameExpect {},
                      [](pugi::xml_node n) {
                          auto r = framed<TSQLCommand_array>(n);
                          r.PropName = "Stmt";
                          r.PropValue = "select 1";
                          r.Arg_ID = 43;
                          // An enumerator is used instead of a number, as ArgumentType keeps its
                          // own type in the line.
                          r.ArgumentType = sqInputArg;
                          r.BoldFont = 1;
                          r.CompareISNs = true;
                          r.FieldISN = 44;
                          r.ParentISN = 45;
                          r.ExprISN = 46;
                          r.MultiLine = true;
                          r.NodeHeight = 47;
                          return ConvertSQLCommandsToMrgLines({ r });
                      },
                      [](const TMrgCommon &l) {
                          const TMrgSQL &s = *l.SQL();
                          EXPECT_EQ(s.PropName, "Stmt");
                          EXPECT_EQ(s.PropValue, "select 1");
                          EXPECT_EQ(s.Arg_ID, 43);
                          EXPECT_EQ(s.ArgumentType, sqInputArg);
                          EXPECT_EQ(s.BoldFont, 1);
                          EXPECT_TRUE(s.CompareISNs);
                          // Field, parent and expression ISN are easily confused, so each has its
                          // own value, 44, 45 and 46.
                          EXPECT_EQ(s.FieldISN, 44);
                          EXPECT_EQ(s.ParentISN, 45);
                          EXPECT_EQ(s.ExprISN, 46);
                          EXPECT_TRUE(s.MultiLine);
                          EXPECT_EQ(s.NodeHeight, 47);
                      } });

    // Range lines take the rest of the frame, program and task included, but no display text.
    cases.push_back({ "range", noDisplay(),
                      [](pugi::xml_node n) {
                          auto r = framed<TCodeView_PrgTaskRange_Array>(n);
                          r.PropName = "From";
                          r.PropValue = "1";
                          r.PropertyType = 48;
                          r.PropertyIndex = 49;
                          r.MultiLine = true;
                          r.DataType = dtRangeField;
                          r.VariableISN = 50;
                          r.VariableParentISN = 51;
                          return ConvertRangesToMrgLines({ r });
                      },
                      [](const TMrgCommon &l) {
                          const TMrgRange &r = *l.Range();
                          EXPECT_EQ(r.PropName, "From");
                          EXPECT_EQ(r.PropValue, "1");
                          EXPECT_EQ(r.PropertyType, 48);
                          EXPECT_EQ(r.PropertyIndex, 49);
                          EXPECT_TRUE(r.MultiLine);
                          EXPECT_EQ(r.DataType, dtRangeField);
                          EXPECT_EQ(r.VariableISN, 50);
                          EXPECT_EQ(r.VariableParentISN, 51);
                          // SegmentID is not among the fields set on the sample; the converter
                          // must not put another number, such as the property index, in its place.
                          EXPECT_EQ(r.SegmentID, 0);
                      } });

    runCases(cases);
}

// Forms and their properties fit the shared one-line check. Tags are tested apart because their
// numbering only shows with more than one row.
TEST_F(ConversionTest, FormConvertersMapEveryField)
{
    std::vector<ConverterCase> cases;
    cases.push_back({ "forms", noDisplay(),
                      [](pugi::xml_node n) {
                          auto r = framed<TForm_Array>(n);
                          r.FormIndex = 1;
                          r.Display_ID = 2;
                          r.FormName = "Main";
                          r.FormClass = "1";
                          r.FormArea = "Body";
                          r.FormModel = "FORM_FRAMESET";
                          r.FormInterfaceType = "GUI";
                          r.HasChangedDetails = true;
                          r.EmptyForm = true;
                          // The row calls this TableISN, but it has to arrive as TableControlISN
                          // in the form part.
                          r.TableISN = 3;
                          return ConvertFormsToMrgLines({ r });
                      },
                      [](const TMrgCommon &l) {
                          const TMrgForm &f = *l.Form();
                          EXPECT_EQ(f.FormIndex, 1);
                          EXPECT_EQ(f.Display_ID, 2);
                          EXPECT_EQ(f.FormName, "Main");
                          EXPECT_EQ(f.FormClass, "1");
                          EXPECT_EQ(f.FormArea, "Body");
                          EXPECT_EQ(f.FormModel, "FORM_FRAMESET");
                          EXPECT_EQ(f.FormInterfaceType, "GUI");
                          EXPECT_TRUE(f.HasChangedDetails);
                          EXPECT_TRUE(f.EmptyForm);
                          EXPECT_EQ(f.TableControlISN, 3);
                      } });
    FrameExpect formProps = noDisplay();
    // Property lines carry no XML node in their common fields, whereas the form lines above do.
    formProps.xmlNode = false;
    cases.push_back({ "form properties", formProps,
                      [](pugi::xml_node n) {
                          auto r = framed<TFormProperty>(n);
                          r.Display_ID = 4;
                          r.PropertyNameID = 5;
                          r.PropName = "Width";
                          r.PropValue = "100";
                          // The value and its comparison form differ on purpose: a converter that
                          // wrote PropValue into both fields would otherwise pass.
                          r.PropValueForCompare = "100cmp";
                          r.ComparePropValueForCompare = true;
                          r.Expression = 6;
                          r.Index = 7;
                          r.vDataSource = "ds";
                          r.vColumn = "col";
                          r.Magic_Component_ID = 8;
                          return ConvertFormPropertiesToMrgLines({ r });
                      },
                      [](const TMrgCommon &l) {
                          const TMrgFormProperty &p = *l.FormProperty();
                          EXPECT_EQ(p.Display_ID, 4);
                          EXPECT_EQ(p.PropertyNameID, 5);
                          EXPECT_EQ(p.PropName, "Width");
                          EXPECT_EQ(p.PropValue, "100");
                          EXPECT_EQ(p.PropValueForCompare, "100cmp");
                          EXPECT_TRUE(p.ComparePropValueForCompare);
                          EXPECT_EQ(p.Expression, 6);
                          EXPECT_EQ(p.Index, 7);
                          EXPECT_EQ(p.vDataSource, "ds");
                          EXPECT_EQ(p.vColumn, "col");
                          EXPECT_EQ(p.Magic_Component_ID, 8);
                      } });
    runCases(cases);

    // Tags are numbered by position, counted from 1.
    std::vector<TCompareTag> tags(2, framed<TCompareTag>(node));
    // Both rows start as equal samples and only the second gets values, so reading the first row
    // twice would leave the checks below without their texts and numbers.
    tags[1].Tag_Name = "Second";
    // The tag's own number stays 9 in the part. It is separate from Seq, which comes from the
    // row's position and is 2 for this row.
    tags[1].TagNo = 9;
    tags[1].Tag_Name_Exp = 10;
    tags[1].Tag_ISN = 11;
    tags[1].Tag_Expr = 12;
    tags[1].Tag_Picture = "N5";
    tags[1].Tag_Picture_Expr = 13;
    tags[1].Field_Name = "F";
    tags[1].Virtual_ID = 14;
    tags[1].Table_ID = 15;
    tags[1].Table_Field_ISN = 16;
    tags[1].v10_ParentID = 17;
    tags[1].v10_VariableID = 18;
    tags[1].Display_ID = 19;
    tags[1].LineToSelect = true;
    // runCases is no use here: it wants exactly one line and a Seq of 0, while this call must give
    // two lines numbered 1 and 2.
    const MrgLines lines = ConvertFormTagsToMrgLines(tags);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Seq, 1);
    EXPECT_EQ(lines[1].Seq, 2);
    const TMrgCommon &l = lines[1];
    EXPECT_TRUE(l.Display_Text.isEmpty());
    EXPECT_EQ(l.IndexToData, 5);
    EXPECT_EQ(l.XMLNode, node);
    const TMrgFormTag &t = *l.FormTag();
    EXPECT_EQ(t.Tag_Name, "Second");
    EXPECT_EQ(t.TagNo, 9);
    EXPECT_EQ(t.Tag_Name_Exp, 10);
    EXPECT_EQ(t.Tag_ISN, 11);
    EXPECT_EQ(t.Tag_Expr, 12);
    EXPECT_EQ(t.Tag_Picture, "N5");
    EXPECT_EQ(t.Tag_Picture_Expr, 13);
    EXPECT_EQ(t.Field_Name, "F");
    EXPECT_EQ(t.Virtual_ID, 14);
    EXPECT_EQ(t.Table_ID, 15);
    EXPECT_EQ(t.Table_Field_ISN, 16);
    EXPECT_EQ(t.v10_ParentID, 17);
    EXPECT_EQ(t.v10_VariableID, 18);
    EXPECT_EQ(t.Display_ID, 19);
    // The data index is held twice, in the common fields and in the tag part, and both must have
    // the 5 of the sample.
    EXPECT_EQ(t.IndexToData, 5);
    EXPECT_TRUE(t.LineToSelect);
}

// Repository rows put their own id into the line in different places, depending on the kind: in
// the extras, in the common DataSource_id or only in the typed part. Each case pins the place that
// its converter uses.
TEST_F(ConversionTest, RepositoryConvertersMapEveryField)
{
    std::vector<ConverterCase> cases;
    FrameExpect none = noDisplay();
    // Because "none" is copied into several expectations further down, a change here reaches all
    // the cases derived from it.
    none.programTask = false; // repository rows have no program or task

    cases.push_back({ "models", none,
                      [](pugi::xml_node n) {
                          // Static, as its address goes into the row and from there into the line,
                          // which is examined after this lambda has returned. The check only asks
                          // that the pointer is not null.
                          static const int model = 0;
                          auto r = framed<TCompareModel>(n);
                          r.ID = 1;
                          r.Name = "Amount";
                          r.MClass = "Field";
                          r.Attribute = "N";
                          r.Picture = "N8";
                          // Set so that its absence can be seen: the line is expected to keep the
                          // folder's name, while FolderISN stays 0.
                          r.FolderISN = 2;
                          r.Folder = "Fin";
                          r.Public_Name = "amt";
                          r.Comment = "c";
                          r.ObjectP = &model;
                          return ConvertModelsToMrgLines({ r });
                      },
                      [](const TMrgCommon &l) {
                          const TMrgModel &m = *l.Model();
                          // The id is the model part's alone: no extras part per model line.
                          EXPECT_FALSE(l.Extras().isAllocated());
                          EXPECT_NE(l.ObjectP, nullptr);
                          EXPECT_EQ(m.ID, 1);
                          EXPECT_EQ(m.Name, "Amount");
                          EXPECT_EQ(m.MClass, "Field");
                          EXPECT_EQ(m.Attribute, "N");
                          EXPECT_EQ(m.Picture, "N8");
                          EXPECT_EQ(m.FolderISN, 0);
                          EXPECT_EQ(m.Folder, "Fin");
                          EXPECT_EQ(m.Public_Name, "amt");
                          EXPECT_EQ(m.Comment, "c");
                      } });

    // Built from a fresh FrameExpect and not from "none", because a data-source line does carry
    // the display text.
    FrameExpect dataSources;
    dataSources.programTask = false;
    dataSources.indexToData = 0;
    cases.push_back({ "data sources", dataSources,
                      [](pugi::xml_node n) {
                          auto r = framed<TDataSource>(n);
                          r.DataSourceID = 3;
                          r.Desc = "Customers";
                          r.Name = "cust";
                          r.DBName = "db";
                          r.Folder = "F";
                          r.Public_Name = "pub";
                          r.IsXML = true;
                          r.HeaderLine = true;
                          r.IsInnerDataSource = true;
                          r.PaddingLine = true;
                          return ConvertDataSourcesToMrgLines({ r });
                      },
                      [](const TMrgCommon &l) {
                          // The id is stored twice, on the line itself and in the data-source
                          // part; the same number 3 must be in both.
                          EXPECT_EQ(l.DataSource_id, 3);
                          // The name kept in the extras is the description, "Customers", and not
                          // the row's Name, which is "cust".
                          EXPECT_EQ(l.Extras()->DataSource_name, "Customers");
                          EXPECT_TRUE(l.DataSource_IsXML);
                          // The padding flag is read from the common fields of the line, whereas
                          // the header and inner flags are read from the part.
                          EXPECT_TRUE(l.PaddingLine);
                          const TMrgDataSources &d = *l.DS();
                          // The part has a display text of its own in addition to the common one,
                          // and the converter fills both.
                          EXPECT_EQ(d.Display_Text, "shown");
                          EXPECT_EQ(d.DataSourceID, 3);
                          EXPECT_EQ(d.Desc, "Customers");
                          EXPECT_EQ(d.Name, "cust");
                          EXPECT_EQ(d.DBName, "db");
                          EXPECT_EQ(d.Folder, "F");
                          EXPECT_EQ(d.Public_Name, "pub");
                          EXPECT_TRUE(d.HeaderLine);
                          EXPECT_TRUE(d.IsInnerDataSource);
                      } });

    FrameExpect dsProps = noDisplay();
    // Property lines of a data source take neither index nor XML node from the row, so both must
    // be at their defaults even if the sample has values for them.
    dsProps.indexToData = 0;
    dsProps.xmlNode = false;
    cases.push_back({ "data-source properties", dsProps,
                      [](pugi::xml_node n) {
                          auto r = framed<TCompareProperty>(n);
                          r.DataSourceID = 999; // the argument wins
                          r.PropName = "Name";
                          r.PropValue = "Value";
                          r.SectionHeader = true;
                          r.PropertyType = 4;
                          r.PropertyIndex = 5;
                          r.ExprID = 6;
                          r.ExprISN = 7;
                          r.Expression = "E";
                          r.PropName_toShow = "N";
                          r.PropValue_toShow = "V";
                          r.PropValueForCompare = "cmp";
                          r.ComparePropValueForCompare = true;
                          r.PropertyNameID = 8;
                          r.SourceTable = 9;
                          r.SourceTable_MagicComponent = 10;
                          r.Trigger_Type = "T";
                          r.SkipCoverting_PropValue_toShow = true;
                          // The data source is passed as the second argument, 42, and every line
                          // gets it in DataSource_id. The 999 in the row exists only to show that
                          // it has no say.
                          return ConvertDataSourcePropertiesToMrgLines({ r }, 42);
                      },
                      [](const TMrgCommon &l) {
                          EXPECT_EQ(l.DataSource_id, 42);
                          const TMrgDataSourcesProperty &p = *l.DSProperty();
                          EXPECT_EQ(p.PropName, "Name");
                          EXPECT_EQ(p.PropValue, "Value");
                          EXPECT_TRUE(p.SectionHeader);
                          EXPECT_EQ(p.PropertyType, 4);
                          EXPECT_EQ(p.PropertyIndex, 5);
                          EXPECT_EQ(p.ExprID, 6);
                          EXPECT_EQ(p.ExprISN, 7);
                          EXPECT_EQ(p.Expression, "E");
                          EXPECT_EQ(p.PropName_toShow, "N");
                          EXPECT_EQ(p.PropValue_toShow, "V");
                          EXPECT_EQ(p.PropValueForCompare, "cmp");
                          EXPECT_TRUE(p.ComparePropValueForCompare);
                          EXPECT_EQ(p.PropertyNameID, 8);
                          // The source table and its component are two numbers that belong
                          // together; 9 and 10 must not be exchanged.
                          EXPECT_EQ(p.SourceTable, 9);
                          EXPECT_EQ(p.SourceTable_MagicComponent, 10);
                          EXPECT_EQ(p.Trigger_Type, "T");
                          EXPECT_TRUE(p.SkipCoverting_PropValue_toShow);
                      } });

    // Columns and indexes share this frame: no display text, no program or task, and level 0.
    // Foreign keys start from it too and drop the data index as well.
    FrameExpect detail = none;
    detail.level = 0;
    cases.push_back({ "columns", detail,
                      [](pugi::xml_node n) {
                          auto r = framed<TColumn>(n);
                          r.TableID = 11;
                          r.ColumnID = 12;
                          r.Name = "Col";
                          r.Model = 13;
                          r.Magic_Component_ID = 14;
                          r.Attribute = "A";
                          r.Picture = "P";
                          r.Comment = "C";
                          r.HasChangedProperties = true;
                          return ConvertColumnsToMrgLines({ r });
                      },
                      [](const TMrgCommon &l) {
                          // The owner of a column is its TableID, which goes into the line's
                          // common DataSource_id and not into the column part. Indexes and foreign
                          // keys do the same with 15 and 17.
                          EXPECT_EQ(l.DataSource_id, 11);
                          const TMrgDataSourcesColumn &c = *l.DSColumn();
                          EXPECT_EQ(c.ColumnID, 12);
                          EXPECT_EQ(c.Name, "Col");
                          EXPECT_EQ(c.Model, 13);
                          EXPECT_EQ(c.Magic_Component_ID, 14);
                          EXPECT_EQ(c.Attribute, "A");
                          EXPECT_EQ(c.Picture, "P");
                          EXPECT_EQ(c.Comment, "C");
                          EXPECT_TRUE(c.HasChangedProperties);
                      } });
    cases.push_back({ "indexes", detail,
                      [](pugi::xml_node n) {
                          auto r = framed<TIndex>(n);
                          r.TableID = 15;
                          r.IndexID = 16;
                          r.Name = "Key";
                          r.IndexType = "U";
                          r.Primary = "Y";
                          r.Comment = "C";
                          r.HasChangedDetails = true;
                          return ConvertIndexesToMrgLines({ r });
                      },
                      [](const TMrgCommon &l) {
                          EXPECT_EQ(l.DataSource_id, 15);
                          const TMrgDataSourcesIndex &i = *l.DSIndex();
                          EXPECT_EQ(i.IndexID, 16);
                          EXPECT_EQ(i.Name, "Key");
                          EXPECT_EQ(i.IndexType, "U");
                          EXPECT_EQ(i.Primary, "Y");
                          EXPECT_EQ(i.Comment, "C");
                          EXPECT_TRUE(i.HasChangedDetails);
                      } });
    FrameExpect foreignKeys = detail;
    // Unlike columns and indexes, a foreign-key line gives no index back into the data.
    foreignKeys.indexToData = 0;
    cases.push_back({ "foreign keys", foreignKeys,
                      [](pugi::xml_node n) {
                          auto r = framed<TForeignKey>(n);
                          r.TableID = 17;
                          r.FIndexID = 18;
                          r.Name = "FK";
                          // Table and key are each referred to by ISN, id and name. The numbers 19
                          // to 22 and the two texts all differ, so no reference can stand in for
                          // another.
                          r.Referenced_Table_ISN = 19;
                          r.Referenced_Table_ID = 20;
                          r.Referenced_Table_Name = "T";
                          r.Referenced_Key_ISN = 21;
                          r.Referenced_Key_ID = 22;
                          r.Referenced_Key_Name = "K";
                          r.Magic_Component_ID = 23;
                          r.Comment = "C";
                          // A single character on both sides, so it is compared as QChar and not
                          // as a text.
                          r.CreateInDB = QChar(u'Y');
                          r.HasChangedDetails = true;
                          return ConvertForeignKeysToMrgLines({ r });
                      },
                      [](const TMrgCommon &l) {
                          EXPECT_EQ(l.DataSource_id, 17);
                          const TMrgDataSourcesForeignKey &f = *l.DSForeignKey();
                          EXPECT_EQ(f.FIndexID, 18);
                          EXPECT_EQ(f.Name, "FK");
                          EXPECT_EQ(f.Referenced_Table_ISN, 19);
                          EXPECT_EQ(f.Referenced_Table_ID, 20);
                          EXPECT_EQ(f.Referenced_Table_Name, "T");
                          EXPECT_EQ(f.Referenced_Key_ISN, 21);
                          EXPECT_EQ(f.Referenced_Key_ID, 22);
                          EXPECT_EQ(f.Referenced_Key_Name, "K");
                          EXPECT_EQ(f.Magic_Component_ID, 23);
                          EXPECT_EQ(f.Comment, "C");
                          EXPECT_EQ(f.CreateInDB, QChar(u'Y'));
                          EXPECT_TRUE(f.HasChangedDetails);
                      } });

    cases.push_back({ "helps", none,
                      [](pugi::xml_node n) {
                          auto r = framed<TCompareHelp>(n);
                          r.ID = 24;
                          r.Name = "Help";
                          r.HType = "I";
                          r.Folder = "F";
                          r.Public_Name = "pub";
                          r.Text = "txt";
                          r.Model_ID = 25;
                          r.Magic_Component_ID = 26;
                          r.Comment = 27;
                          r.FontID = 28;
                          // The four rights have neighbouring names and the same type. Consecutive
                          // values, 29 to 32, make an exchange between two of them visible.
                          r.Right_Create = 29;
                          r.Right_Query = 30;
                          r.Right_Modify = 31;
                          r.Right_Delete = 32;
                          r.v10_ID = 33;
                          return ConvertHelpsToMrgLines({ r });
                      },
                      [](const TMrgCommon &l) {
                          // The help's id is needed in two places, in the extras and in the help
                          // part.
                          EXPECT_EQ(l.Extras()->HelpID, 24);
                          const TMrgHelp &h = *l.Help();
                          EXPECT_EQ(h.ID, 24);
                          EXPECT_EQ(h.Name, "Help");
                          EXPECT_EQ(h.HType, "I");
                          EXPECT_EQ(h.Folder, "F");
                          EXPECT_EQ(h.Public_Name, "pub");
                          EXPECT_EQ(h.Text, "txt");
                          EXPECT_EQ(h.Model_ID, 25);
                          EXPECT_EQ(h.Magic_Component_ID, 26);
                          EXPECT_EQ(h.Comment, 27);
                          EXPECT_EQ(h.FontID, 28);
                          EXPECT_EQ(h.Right_Create, 29);
                          EXPECT_EQ(h.Right_Query, 30);
                          EXPECT_EQ(h.Right_Modify, 31);
                          EXPECT_EQ(h.Right_Delete, 32);
                          // The sample's 33 is left behind: this field of the line must stay 0.
                          EXPECT_EQ(h.v10_ID, 0);
                      } });

    cases.push_back({ "rights", none,
                      [](pugi::xml_node n) {
                          auto r = framed<TCompareRight>(n);
                          r.Right_ID = 34;
                          r.Name = "R";
                          r.Key = "K";
                          r.Folder = "F";
                          r.Public_name = "pub";
                          r.PublicRight = "Y";
                          r.Comment = "C";
                          return ConvertRightsToMrgLines({ r });
                      },
                      [](const TMrgCommon &l) {
                          EXPECT_EQ(l.Extras()->RightID, 34);
                          const TMrgRight &r = *l.Right();
                          EXPECT_EQ(r.Right_ID, 34);
                          EXPECT_EQ(r.Name, "R");
                          EXPECT_EQ(r.Key, "K");
                          EXPECT_EQ(r.Folder, "F");
                          // The field's name differs only in one capital between row and line,
                          // Public_name against Public_Name.
                          EXPECT_EQ(r.Public_Name, "pub");
                          EXPECT_EQ(r.PublicRight, "Y");
                          EXPECT_EQ(r.Comment, "C");
                      } });

    // The menu merge reads its lines through both the extras and the menu part, so the main menu
    // and entry ids are expected in each of them. The parent's id is checked in the part only.
    cases.push_back({ "menus", none,
                      [](pugi::xml_node n) {
                          auto r = framed<TCompareMenu>(n);
                          r.Main_Menu_ID = 35;
                          r.Parent_Menu_Entry_ID = 36;
                          r.Menu_Entry_ID = 37;
                          r.MType = "P";
                          r.Name = "Open";
                          r.Flag = "F";
                          r.Desc = "D";
                          r.Rights = 38;
                          r.Rights_Magic_Component_ID = 39;
                          r.Help = 40;
                          r.Prompt = 41;
                          r.Call_Program = 42;
                          r.Ext = "E";
                          r.Prg_Magic_Component_ID = 43;
                          r.Help_Magic_Component_ID = 44;
                          r.Prompt_Magic_Component_ID = 45;
                          r.Destination_Context = "ctx";
                          r.MType_desc = "Program";
                          r.ConnectedIndexNo = 46;
                          // Processed and ConnectingFlowISN are filled to show that the converter
                          // drops them: the line must start with false and 0. ConnectedIndexNo and
                          // OriginalIndexNo, set close by, do have to arrive.
                          r.Processed = true;
                          r.ConnectingFlowISN = 47;
                          r.OriginalIndexNo = 48;
                          r.HeaderMarkedForChangedSubs = true;
                          r.Comment = "C";
                          r.NoOfSubItems = 49;
                          r.AccessKey = 50;
                          return ConvertMenusToMrgLines({ r });
                      },
                      [](const TMrgCommon &l) {
                          EXPECT_EQ(l.Extras()->MainMenuID, 35);
                          EXPECT_EQ(l.Extras()->MenuEntryID, 37);
                          const TMrgMenu &m = *l.Menu();
                          EXPECT_EQ(m.Main_Menu_ID, 35);
                          EXPECT_EQ(m.Parent_Menu_Entry_ID, 36);
                          EXPECT_EQ(m.Menu_Entry_ID, 37);
                          EXPECT_EQ(m.MType, "P");
                          EXPECT_EQ(m.Name, "Open");
                          EXPECT_EQ(m.Flag, "F");
                          EXPECT_EQ(m.Desc, "D");
                          EXPECT_EQ(m.Rights, 38);
                          EXPECT_EQ(m.Rights_Magic_Component_ID, 39);
                          EXPECT_EQ(m.Help, 40);
                          EXPECT_EQ(m.Prompt, 41);
                          EXPECT_EQ(m.Call_Program, 42);
                          EXPECT_EQ(m.Ext, "E");
                          EXPECT_EQ(m.Prg_Magic_Component_ID, 43);
                          EXPECT_EQ(m.Help_Magic_Component_ID, 44);
                          EXPECT_EQ(m.Prompt_Magic_Component_ID, 45);
                          EXPECT_EQ(m.Destination_Context, "ctx");
                          EXPECT_EQ(m.Display_Text, "shown");
                          EXPECT_EQ(m.MType_desc, "Program");
                          EXPECT_EQ(m.ConnectedIndexNo, 46);
                          EXPECT_FALSE(m.Processed);
                          EXPECT_EQ(m.ConnectingFlowISN, 0);
                          EXPECT_EQ(m.OriginalIndexNo, 48);
                          EXPECT_TRUE(m.HeaderMarkedForChangedSubs);
                          EXPECT_EQ(m.Comment, "C");
                          EXPECT_EQ(m.NoOfSubItems, 49);
                          EXPECT_EQ(m.AccessKey, 50);
                          // The key arrives as the number 50 only; turning it into a name is not
                          // done by the converter.
                          EXPECT_TRUE(m.AccessKeyName.isEmpty());
                      } });

    // Component lines differ from the other repository lines only in their level, which is 0.
    FrameExpect crr = none;
    crr.level = 0;
    cases.push_back({ "components", crr,
                      [](pugi::xml_node n) {
                          auto r = framed<TCompareCRR>(n);
                          r.ID = 51;
                          r.Name = "Comp";
                          r.Description = "D";
                          r.ComponentType = "ECF";
                          r.Folder = "F";
                          // All the file and path fields are texts of one or two letters, each
                          // different, since nothing else would show that two of them were mixed
                          // up.
                          r.MciFile = "m";
                          r.CabinetFile = "c";
                          r.ProjectFile = "p";
                          r.HelpFile = "h";
                          r.HelpKey = "k";
                          r.AssemblyName = "an";
                          r.AssemblyPath = "ap";
                          r.EndPointUrl = "u";
                          r.Comments = "cm";
                          return ConvertCRRToMrgLines({ r });
                      },
                      [](const TMrgCommon &l) {
                          EXPECT_EQ(l.Extras()->CRRID, 51);
                          const TMrgCRR &c = *l.CRR();
                          EXPECT_EQ(c.ID, 51);
                          EXPECT_EQ(c.Name, "Comp");
                          EXPECT_EQ(c.Description, "D");
                          EXPECT_EQ(c.ComponentType, "ECF");
                          EXPECT_EQ(c.Folder, "F");
                          EXPECT_EQ(c.MciFile, "m");
                          EXPECT_EQ(c.CabinetFile, "c");
                          EXPECT_EQ(c.ProjectFile, "p");
                          EXPECT_EQ(c.HelpFile, "h");
                          EXPECT_EQ(c.HelpKey, "k");
                          EXPECT_EQ(c.AssemblyName, "an");
                          EXPECT_EQ(c.AssemblyPath, "ap");
                          EXPECT_EQ(c.EndPointUrl, "u");
                          EXPECT_EQ(c.Comments, "cm");
                      } });

    // The program's number is kept in the part as its ID. The common Program_ID must stay 0, as
    // "none" demands.
    cases.push_back({ "programs list", none,
                      [](pugi::xml_node n) {
                          auto r = framed<TCompareProg>(n);
                          r.ID = 52;
                          r.Name = "Prog";
                          r.ISN = 53;
                          r.FolderISN = 54;
                          r.Folder = "F";
                          return ConvertProgsToMrgLines({ r });
                      },
                      [](const TMrgCommon &l) {
                          const TMrgProg &p = *l.Prog();
                          EXPECT_EQ(p.ID, 52);
                          // The row's Name becomes ProgramName in the line.
                          EXPECT_EQ(p.ProgramName, "Prog");
                          EXPECT_EQ(p.ISN, 53);
                          EXPECT_EQ(p.FolderISN, 54);
                          EXPECT_EQ(p.Folder, "F");
                      } });

    cases.push_back({ "folders", none,
                      [](pugi::xml_node n) {
                          auto r = framed<TCompareFolder>(n);
                          r.ID = 55;
                          r.Name = "Folder";
                          r.ISN = 56;
                          return ConvertFoldersToMrgLines({ r });
                      },
                      [](const TMrgCommon &l) {
                          // The folder's id is kept in the extras under ModelID, the same field
                          // that alias lines use. What the number means therefore depends on the
                          // kind of line.
                          EXPECT_EQ(l.Extras()->ModelID, 55);
                          EXPECT_EQ(l.Folder()->ID, 55);
                          EXPECT_EQ(l.Folder()->Name, "Folder");
                          // The row's own ISN becomes the line's FolderISN.
                          EXPECT_EQ(l.Folder()->FolderISN, 56);
                      } });

    cases.push_back({ "project properties", none,
                      [](pugi::xml_node n) {
                          auto r = framed<TCompareProjectProperty>(n);
                          r.ID = 57;
                          // The cast gives a value other than the default, so a header that was
                          // not copied is noticed. Which header it stands for does not matter to
                          // the test.
                          r.Header = static_cast<TProjectPropertyHeader>(1);
                          r.IsHeaderLine = true;
                          r.PropertyName = "N";
                          r.PropertyValue = "V";
                          r.Arg_Val = "av";
                          r.Arg_Obj = "ao";
                          r.Arg_Comp = "ac";
                          r.ChangeSectionID = 58;
                          return ConvertProjectPropertiesToMrgLines({ r });
                      },
                      [](const TMrgCommon &l) {
                          const TMrgProjProps &p = *l.ProjProps();
                          EXPECT_EQ(p.ID, 57);
                          EXPECT_EQ(p.Header, static_cast<TProjectPropertyHeader>(1));
                          EXPECT_TRUE(p.IsHeaderLine);
                          EXPECT_EQ(p.PropertyName, "N");
                          EXPECT_EQ(p.PropertyValue, "V");
                          EXPECT_EQ(p.Arg_Val, "av");
                          EXPECT_EQ(p.Arg_Obj, "ao");
                          EXPECT_EQ(p.Arg_Comp, "ac");
                          // The sample had 58 here. The converter leaves the common field at 0, so
                          // nobody may rely on it right after the conversion.
                          EXPECT_EQ(l.ChangeSectionID, 0);
                      } });

    cases.push_back({ "aliases", none,
                      [](pugi::xml_node n) {
                          auto r = framed<TCompareAliases>(n);
                          r.ID = 59;
                          r.ISN = 60;
                          r.Name = "Alias";
                          r.DotNetType = "System.String";
                          return ConvertAliasesToMrgLines({ r });
                      },
                      [](const TMrgCommon &l) {
                          EXPECT_EQ(l.Extras()->ModelID, 59);
                          // The alias has an id and an ISN of its own, 59 and 60; the id is also
                          // what the extras must hold.
                          EXPECT_EQ(l.Alias()->ID, 59);
                          EXPECT_EQ(l.Alias()->ISN, 60);
                          EXPECT_EQ(l.Alias()->Name, "Alias");
                          EXPECT_EQ(l.Alias()->DotNetType, "System.String");
                      } });
    runCases(cases);
}

TEST_F(ConversionTest, LogicLinesKeepTheirOwnTextsWhereRowsShareCharacters)
{
    // One text held by every row, texts over one buffer that differ only in length, and texts
    // of their own: each line reads back what its row held.
    static const QChar buffer[] = { u'I', u'n', u'i', u't', u':' };
    const QString shared = QStringLiteral("Update");
    // Seven rows are more than the five lengths of the buffer, so rows 5 and 6 repeat the texts of
    // rows 0 and 1. That covers both a new text and one met before.
    std::vector<TCodeView_Logic> rows(7);
    for (int i = 0; i < int(rows.size()); ++i) {
        rows[i].Columns.Column3 = shared;
        // fromRawData makes a text over the characters without copying them, so all seven share
        // one start address. The lengths run 1, 2, 3, 4, 5, 1, 2, giving "I", "In", "Ini", "Init",
        // "Init:", "I", "In". Telling the texts apart by address alone would mix them up. The
        // buffer is static, so it outlives the rows.
        rows[i].Columns.Column4 = QString::fromRawData(buffer, i % 5 + 1);
        rows[i].Columns.Column5 = QString::number(i);
        // Odd rows have a break level and even ones none, so a text carried over from the row
        // before would show in the next line.
        rows[i].Break_Level = i % 2 ? QStringLiteral("RS") : QString();
    }
    const MrgLines lines = ConvertLogicToMrgLines(rows);
    ASSERT_EQ(lines.size(), rows.size());
    for (int i = 0; i < int(rows.size()); ++i) {
        const TMrgDataView &line = *lines[i].Logic();
        // The lines hold pooled texts, so equal texts may share storage. What counts is that each
        // line compares equal to the text of its own row.
        EXPECT_EQ(line.Columns.Column3, shared) << "row " << i;
        EXPECT_EQ(line.Columns.Column4, rows[i].Columns.Column4) << "row " << i;
        EXPECT_EQ(line.Columns.Column5, QString::number(i)) << "row " << i;
        EXPECT_EQ(line.Break_Level, rows[i].Break_Level) << "row " << i;
        // No row sets this column, so it must be empty and not hold the text of a neighbouring
        // column.
        EXPECT_TRUE(line.Columns.Column6.isEmpty()) << "row " << i;
    }
}

TEST_F(ConversionTest, EmptyInputsGiveNoLinesButTheTaskListKeepsItsHeader)
{
    EXPECT_TRUE(ConvertLogicToMrgLines({}).empty());
    EXPECT_TRUE(ConvertRangesToMrgLines({}).empty());
    EXPECT_TRUE(ConvertArgumentsToMrgLines({}, atCallOp, 0).empty());
    EXPECT_TRUE(ConvertRelationshipsToMrgLines(TCompareHeader {}).empty());
    // The task list is the exception: its first line stands for the program and is written even
    // without tasks. No programs are loaded in this test, so the lookup of the name has to end in
    // an empty text.
    const MrgLines tasks = ConvertTasksToMrgLines({}, msLeft);
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].Level, 0);
    EXPECT_TRUE(tasks[0].Task()->TaskName.isEmpty()) << "no slot holds the program";
}

// One task row is converted for all three sides. The side passed in decides which slot gives the
// header its program and which pair of the id fields is filled.
TEST_F(ConversionTest, TaskLinesCarryTheProgramHeaderAndOnlyTheirOwnSidesIds)
{
    loadPrograms();
    // The second program is chosen so that a header built from a fixed first program would show
    // "Source" instead of "Source2".
    mergeState().CurrentProgramIndex = 2;
    auto task = framed<TCompareTask>(node);
    task.TaskMagicID = "1.2";
    task.TaskName = "Child";
    task.TaskType = "O";

    struct Side
    {
        TMrgSide side;
        const char *program;
        const char *type;
        int programISN;
        // Pointers to members name the id and ISN field that belongs to the side, so the loop
        // needs no branch per side.
        int TMrgTaskSides::*id;
        int TMrgTaskSides::*isn;
    };
    // The ISNs are those that loadPrograms gives the second program: 31, 32 and 33, each raised by
    // 100.
    const Side sides[] = {
        { msLeft, "Source2", "B", 131, &TMrgTaskSides::Task_ID_Left,
          &TMrgTaskSides::Task_ISN_Left },
        { msRight, "Target2", "O", 132, &TMrgTaskSides::Task_ID_Right,
          &TMrgTaskSides::Task_ISN_Right },
        { msBase, "Ancestor2", "B", 133, &TMrgTaskSides::Task_ID_Base,
          &TMrgTaskSides::Task_ISN_Base },
    };
    for (const Side &s : sides) {
        SCOPED_TRACE(s.program);
        // The same task twice gives three lines: the program's header and one line for each task.
        const MrgLines lines = ConvertTasksToMrgLines({ task, task }, s.side);
        ASSERT_EQ(lines.size(), 3u);
        const TMrgCommon &header = lines[0];
        EXPECT_EQ(header.Level, 0);
        EXPECT_EQ(header.Program_ID, 0);
        EXPECT_EQ(header.Task_ID, 0);
        // In the header, FlowISN is the program's ISN. The same number must also be in the side's
        // own ISN field, while the common program and task ids stay 0.
        EXPECT_EQ(header.FlowISN, s.programISN);
        EXPECT_EQ(header.Task()->TaskName, s.program);
        EXPECT_EQ(header.Task()->TaskType, s.type);
        EXPECT_EQ((*header.TaskSides()).*s.isn, s.programISN);

        FrameExpect frame = noDisplay();
        // Task lines take no data index, but unlike the header they do have program and task ids,
        // 4 and 6.
        frame.indexToData = 0;
        expectFrame(lines[1], frame, node);
        const TMrgTask &t = *lines[1].Task();
        EXPECT_EQ(t.TaskMagicID, "1.2");
        EXPECT_EQ(t.TaskName, "Child");
        EXPECT_EQ(t.TaskType, "O");
        const TMrgTaskSides &ids = *lines[1].TaskSides();
        // The side's id is the row's task id and its ISN is the row's FlowISN.
        EXPECT_EQ(ids.*s.id, 6);
        EXPECT_EQ(ids.*s.isn, 77);
        // The other two sides' ids and ISNs stay 0.
        EXPECT_EQ(ids.Task_ID_Left + ids.Task_ID_Right + ids.Task_ID_Base, 6);
        // The side's own field already holds 77, so a sum of 77 means that the other two add
        // nothing.
        EXPECT_EQ(ids.Task_ISN_Left + ids.Task_ISN_Right + ids.Task_ISN_Base, 77);
    }
    // The result and "none" are not inputs and have no program to look up. The answers are an
    // empty name and 0 instead of a failure.
    EXPECT_TRUE(GetSideProgramName(msResult).isEmpty());
    EXPECT_EQ(GetSideProgramISN(msNone), 0);
    // The slot holds three programs at the indexes 0 to 2, so 3 is the first index past the end.
    mergeState().CurrentProgramIndex = 3; // beyond the slot's programs
    EXPECT_TRUE(GetSideProgramName(msLeft).isEmpty());
}

TEST_F(ConversionTest, RangeRowsBecomeExactlyOneLineEach)
{
    // One, two and several rows: an extra line at the end or a lost last row changes the count in
    // each of these sizes.
    for (int n : { 1, 2, 7 }) {
        std::vector<TCodeView_PrgTaskRange_Array> rows(static_cast<std::size_t>(n));
        // Numbered from 1, because 0 is what an untouched line would have; this also proves that
        // the order is kept.
        for (int i = 0; i < n; ++i)
            rows[std::size_t(i)].FlowISN = i + 1;
        const MrgLines lines = ConvertRangesToMrgLines(rows);
        ASSERT_EQ(lines.size(), std::size_t(n));
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(lines[std::size_t(i)].FlowISN, i + 1);
    }
}

TEST_F(ConversionTest, DBTablesAreNumberedByPosition)
{
    std::vector<TCodeView_PrgTaskDBTable_Array> rows(3);
    // All rows claim the same number, so lines numbered 1, 2, 3 can only come from their
    // positions.
    for (auto &r : rows)
        r.SeqNo = 9;
    const MrgLines lines = ConvertDBTablesToMrgLines(rows);
    ASSERT_EQ(lines.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lines[std::size_t(i)].DBTable()->SeqNo, i + 1);
}

TEST_F(ConversionTest, ArgumentsMapTheirFieldsAndDescribeThemselvesByListKind)
{
    auto r = framed<TCodeView_Argument>(node);
    r.Arg_ID = 1;
    r.Arg_Name = "Amount";
    r.Arg_Skip = "N";
    r.Arg_ModelISN = 2;
    r.Arg_ModelCompISN = 3;
    r.Arg_Attribute = "N";
    r.Arg_Picture = "N8";
    // The variable is named by two numbers, its ISN and that of its parent. They arrive as VarISN
    // and VarParentISN, so 4 and 5 must not change places.
    r.ArgVar_v10ID = 4;
    r.ArgVar_v10ParentID = 5;
    r.DotNetType = "System.Int32";
    r.DotNetReference = true;
    r.Comment = "note";
    // The converter works out the description itself from the kind of list, so this text must not
    // appear in any line.
    r.Arg_Description = "ignored";

    const MrgLines lines = ConvertArgumentsToMrgLines({ r }, atCallOp, 0);
    ASSERT_EQ(lines.size(), 1u);
    expectFrame(lines[0], noDisplay(), node);
    // The kind comes from the call's argument and not from the row, and is noted on every line so
    // that later steps can tell the lists apart.
    EXPECT_EQ(lines[0].ArgumentType, atCallOp);
    const TMrgArgument &a = *lines[0].Argument();
    EXPECT_EQ(a.ID, 1);
    EXPECT_EQ(a.Name, "Amount");
    EXPECT_EQ(a.VarISN, 4);
    EXPECT_EQ(a.VarParentISN, 5);
    EXPECT_EQ(a.Skip, "N");
    EXPECT_EQ(a.Model, 2);
    EXPECT_EQ(a.Magic_Component_ID, 3);
    EXPECT_EQ(a.Attribute, "N");
    EXPECT_EQ(a.Picture, "N8");
    EXPECT_EQ(a.DotNetType, "System.Int32");
    EXPECT_TRUE(a.DotNetReference);
    EXPECT_EQ(a.Comment, "note");
    EXPECT_EQ(a.Expression_toShow, 0) << "no expression, no lookup";

    // The kinds whose description is the argument's name; the others have none without a
    // variable or an expression.
    const struct
    {
        TArgumentType kind;
        bool named;
    } kinds[] = { { atCallOp, true },       { atRaiseEventOp, true }, { atInvokeUDP, true },
                  { atInvokeDotNet, true }, { atSubForm, true },      { atCallRemote, false },
                  { atInvokeCOM, false },   { atMenuArg, false },     { atInvokeWSL, false } };
    // One and the same row goes through each kind, so differences in the lines come from the kind
    // alone.
    for (const auto &k : kinds) {
        SCOPED_TRACE(int(k.kind));
        const MrgLines one = ConvertArgumentsToMrgLines({ r }, k.kind, 0);
        EXPECT_EQ(one[0].Argument()->Description, k.named ? QString("Amount") : QString());
        // Only the web-service kind reads a direction from the name, so Mode is filled there and
        // empty elsewhere. For "Amount", which has no mark, that direction is "In".
        EXPECT_EQ(one[0].Argument()->Mode.isEmpty(), k.kind != atInvokeWSL);
    }
}

// The namespace is the text between the first quote and the next one, and the remote name follows
// the quote-colon pair. For x"urn:orders":OrderId that gives "urn:orders" and "OrderId". The
// direction is taken from marks in the whole name and defaults to "In"; the mark is not cut from
// the remote name, so "Id__out" stays as it is.
TEST_F(ConversionTest, WebServiceArgumentNamesGiveDirectionHeaderRemoteNameAndNamespace)
{
    const struct
    {
        const char *name;
        const char *mode;
        bool header;
        const char *remote;
        const char *nameSpace;
    } cases[] = {
        { "qty", "In", false, "", "" },
        { "qty__inout", "InOut", false, "", "" },
        { "qty__out", "Out", false, "", "" },
        // Both marks: the later test ("__out") wins.
        { "a__inout__out", "Out", false, "", "" },
        { "header_Auth", "In", true, "", "" },
        { "x\"urn:orders\":OrderId", "In", false, "OrderId", "urn:orders" },
        { "\"ns\":Id__out", "Out", false, "Id__out", "ns" },
        // Two quotes in a row: no namespace, the remote name still read.
        { "x\"\"ns\":Id", "In", false, "Id", "" },
        // A quote without a quote-colon pair after it: neither.
        { "x\"ns", "In", false, "", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The parser is tested alone first and then through the converter, which shows whether a
        // wrong value comes from the parsing or from the copying into the line.
        const WebServiceArgumentName parts = ParseWebServiceArgumentName(QString::fromUtf8(c.name));
        EXPECT_EQ(parts.Mode, c.mode);
        EXPECT_EQ(parts.Header, c.header);
        EXPECT_EQ(parts.RemoteName, c.remote);
        EXPECT_EQ(parts.NameSpace, c.nameSpace);

        TCodeView_Argument row;
        row.Arg_Name = QString::fromUtf8(c.name);
        const MrgLines lines = ConvertArgumentsToMrgLines({ row }, atInvokeWSL, 0);
        EXPECT_EQ(lines[0].Argument()->Mode, c.mode);
        EXPECT_EQ(lines[0].Argument()->Header, c.header);
        EXPECT_EQ(lines[0].Argument()->RemoteName, c.remote);
        EXPECT_EQ(lines[0].Argument()->NameSpace, c.nameSpace);
    }
}

TEST_F(ConversionTest, RelationshipLinesCopyTheirRelationshipUnlessBlank)
{
    // Two slots are enough, as the header names slot 1 as the owner of the relationships and slot
    // 0 stays empty.
    model::projectStore().Comp_Data.resize(2);
    TDataRepositoryRelationship first, second;
    first.ISN = 10;
    first.Name = "Orders of customer";
    second.ISN = 11;
    second.Name = "Lines of order";
    // Two fields are added so that the check on the line can tell a copy of the whole relationship
    // from one of its ISN and name only.
    second.RelationShipFields.resize(2);
    model::projectStore().Comp_Data[1].DataRelationships = { first, second };

    TCompareHeader header { sRelationships, 1, {} };
    TCompareData present = framed<TCompareData>(node);
    // framed() marks its rows as blank, so the flag has to be cleared for a row that should bring
    // its relationship along.
    present.BlankLine = false;
    present.IndexToData = 1;
    TCompareData blank = framed<TCompareData>(node);
    // Index 0 would be a valid relationship, "Orders of customer". The line must still get none,
    // which shows that the blank flag decides and not the index.
    blank.IndexToData = 0;
    TCompareData outside = present;
    // Slot 1 has two relationships, so 7 lies far beyond them. The row still gives a line, only
    // without the relationship part.
    outside.IndexToData = 7; // no such relationship: nothing to copy
    header.Data = { present, blank, outside };

    const MrgLines lines = ConvertRelationshipsToMrgLines(header);
    ASSERT_EQ(lines.size(), 3u);
    // Index 1 is the second relationship, with ISN 11; counting from 1 would have given the first.
    EXPECT_EQ(lines[0].Relationship()->ISN, 11);
    EXPECT_EQ(lines[0].Relationship()->Name, "Lines of order");
    EXPECT_EQ(lines[0].Relationship()->RelationShipFields.size(), 2u);
    EXPECT_EQ(lines[0].IndexToData, 1);
    EXPECT_FALSE(lines[1].Relationship().isAllocated());
    // The blank line keeps its frame.
    EXPECT_TRUE(lines[1].BlankLine);
    EXPECT_EQ(lines[1].FlowISN, 77);
    EXPECT_EQ(lines[1].vMode, "C");
    EXPECT_EQ(lines[1].LineBGColor, 0x123456u);
    EXPECT_EQ(lines[1].XMLNode, node);
    EXPECT_FALSE(lines[2].Relationship().isAllocated());
}

TEST_F(ConversionTest, OneLineTaskListOnlyFillsAnEmptyList)
{
    loadPrograms();
    pugi::xml_document sides;
    const pugi::xml_node l = sides.append_child("L"), r = sides.append_child("R");
    // Stands in for the lookup of a side's first task. For the ancestor it returns a null node,
    // the state of a document that is not loaded.
    const auto firstTask = [&](TMrgSide side) {
        return side == msLeft ? l : side == msRight ? r : pugi::xml_node();
    };
    BuildOneLineTaskList(firstTask);
    // A reference to the list in the shared merge state, so it also shows what the second call
    // below does to it.
    MrgLines &list = mergeState().TaskList;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Level, 0);
    EXPECT_EQ(list[0].Program_ID, 1);
    // Name and type are taken from the source's program, although the line serves all three sides.
    EXPECT_EQ(list[0].Task()->TaskName, "Source");
    EXPECT_EQ(list[0].Task()->TaskType, "B");
    EXPECT_EQ(list[0].TaskSides()->TaskXMLNode_Left, l);
    EXPECT_EQ(list[0].TaskSides()->TaskXMLNode_Right, r);
    EXPECT_FALSE(list[0].TaskSides()->TaskXMLNode_Base) << "the ancestor's document is not loaded";

    // A changed name marks the line: if the second call rebuilt the list, "Source" would be back,
    // and if it appended, the size would be 2.
    list[0].Task().edit().TaskName = "kept";
    BuildOneLineTaskList(firstTask);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Task()->TaskName, "kept");
}

TEST_F(ConversionTest, ProgramNumberIsFoundByISNInTheSourceSidesList)
{
    TSinglePrg a, b, c;
    a.ProgramID = 3;
    a.ISN = 30;
    b.ProgramID = 4;
    b.ISN = 40;
    c.ProgramID = 5;
    c.ISN = 40;
    // Two programs share ISN 40, so the result depends on the order of the list: number 4 comes
    // before 5. The second list does not hold that ISN, so the hit must come from the first.
    model::projectStore().singleProgramLists[0] = { a, b, c };
    model::projectStore().singleProgramLists[1] = { a };
    EXPECT_EQ(FindProgramIDByISN(40), 4) << "the first match";
    EXPECT_EQ(FindProgramIDByISN(30), 3);
    // An unknown ISN gives 0, which callers have to treat as "no such program".
    EXPECT_EQ(FindProgramIDByISN(99), 0);
}

TEST_F(ConversionTest, FolderLinesOfEachBranchAreComparedWithTheAncestor)
{
    model::projectStore().Comp_Data.resize(310);
    const auto folders = [](std::initializer_list<std::pair<int, const char *>> list) {
        std::vector<TFolderRec> rows;
        for (const auto &[isn, name] : list) {
            TFolderRec row;
            row.FolderIsn = isn;
            row.FolderName = name;
            rows.push_back(row);
        }
        return rows;
    };
    // The source adds folder 3 and the target drops folder 1, so each branch differs from the
    // ancestor in another way and on another row.
    model::projectStore().Comp_Data[302].gFolders_Models = folders({ { 1, "A" }, { 2, "B" } });
    model::projectStore().Comp_Data[300].gFolders_Models
        = folders({ { 1, "A" }, { 2, "B" }, { 3, "C" } });
    model::projectStore().Comp_Data[301].gFolders_Models = folders({ { 2, "B" } });

    foundation::MergeOptions options;
    // With ISNs compared, rows pair by number. The relationships below depend on it, since ISN 5
    // has a different name on each side.
    options.cbCompareWithISN = true;
    // Fills the working sets of both folders and relationships in one call; the kind of repository
    // decides whether there are relationships.
    BuildFolderAndRelationshipMrgLines(rpModels, options);
    const auto names = [](const MrgLines &lines) {
        QStringList list;
        for (const TMrgCommon &line : lines)
            list << (line.BlankLine ? QString("-") : line.Folder()->Name);
        return list.join(' ');
    };
    // The pointer refers to the shared set, so the checks on it have to come before the second
    // build further down.
    const SectionArrays *set = WorkingSet(sFolders);
    // Base comes from the comparison with the source branch, Left and Right from their own.
    EXPECT_EQ(names(set->Base), "A B -");
    // The three arrays are not aligned yet: Base and Left have three rows, while Right has two
    // from its own comparison, with a filler for the folder that the target dropped.
    EXPECT_EQ(names(set->Left), "A B C");
    EXPECT_EQ(names(set->Right), "- B");
    EXPECT_TRUE(WorkingSet(sRelationships)->Left.empty()) << "only data sources have them";

    // Data sources bring their relationships: each branch's lines copy the relationship of
    // that branch, although both comparisons pass through the same comparison slot.
    const auto relationship = [](int isn, const char *name) {
        TDataRepositoryRelationship r;
        r.ISN = isn;
        r.Name = name;
        return r;
    };
    // The folders loaded above stay in the slots; only the relationships are added for the second
    // build.
    auto &inputs = model::projectStore().Comp_Data;
    inputs[302].DataRelationships = { relationship(5, "ancestor") };
    // The second relationship exists on the source alone, so the ancestor's array needs a filler
    // opposite it.
    inputs[300].DataRelationships = { relationship(5, "source"), relationship(6, "source new") };
    inputs[301].DataRelationships = { relationship(5, "target") };
    BuildFolderAndRelationshipMrgLines(rpDataSources, options);
    const auto relationships = [](const MrgLines &lines) {
        QStringList list;
        // Fillers are tested first, since a blank line has no relationship to read the name from.
        for (const TMrgCommon &line : lines)
            list << (line.BlankLine ? QString("-") : line.Relationship()->Name);
        return list.join(", ").toStdString();
    };
    const SectionArrays *links = WorkingSet(sRelationships);
    EXPECT_EQ(relationships(links->Base), "ancestor, -");
    // These are the source's own names although the target was compared as well. A line that
    // looked up its relationship only after both comparisons could show the other branch's text,
    // so it has to be copied while the slot still holds the right branch.
    EXPECT_EQ(relationships(links->Left), "source, source new");
    EXPECT_EQ(relationships(links->Right), "target");
}

} // namespace
