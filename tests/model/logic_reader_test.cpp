#include "logic_reader_fixture.h"

#include "model/loading/workspace.h"
#include "model/logic_reader.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

using namespace model;

namespace model_test {
namespace {

// Where a line landed: its task, logic unit and line number.
using LinePlace = std::tuple<int, int, int>;

// Every operation row read, by its FlowISN.
std::map<int, LinePlace> linePlaces()
{
    std::map<int, LinePlace> places;
    const TComp_Data &cur = loadingWorkspace().current;
    const auto add = [&](const auto &aRows) {
        for (const auto &row : aRows)
            places[row.FlowISN] = LinePlace { row.Task_ID, row.Break_ID, row.Operation_ID };
    };
    add(cur.Operations_Select);
    add(cur.Operations_Remark);
    add(cur.Operations_Update);
    add(cur.Operations_Evaluate);
    add(cur.Operations_Declare);
    add(cur.Operations_Link);
    return places;
}

class LogicReaderTest : public LogicReaderFixture
{
};

TEST_F(LogicReaderTest, UnitsAndLinesAreNumberedAroundTheDataView)
{
    readFixture("logic_numbering.xml");

    // Units: (task, unit) -> header line number.
    const struct
    {
        int task, unit, line, flowIsn;
        const char *kind;
    } units[] = {
        { 0, 1, 1, 11, "TP" }, { 0, 2, 4, 12, "RM" }, { 0, 3, 1, 13, "RS" }, { 0, 4, 5, 14, "TS" },
        { 1, 1, 1, 21, "RM" }, { 1, 2, 1, 22, "RP" }, { 1, 3, 4, 23, "RS" },
    };
    const std::vector<TBreak_Level> &levels = current().Break_Levels;
    ASSERT_EQ(levels.size(), std::size(units));
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(levels[i].Program_ID, 1);
        EXPECT_EQ(levels[i].Task_ID, units[i].task);
        EXPECT_EQ(levels[i].Break_Level_ID, units[i].unit);
        EXPECT_EQ(levels[i].Operation_ID, units[i].line);
        EXPECT_EQ(levels[i].FlowISN, units[i].flowIsn);
        EXPECT_EQ(QString(levels[i].Level) + levels[i].Typ, QLatin1String(units[i].kind));
    }
    EXPECT_EQ(levels[0].Prop, QLatin1String("78"));
    // The data view is found at its DATAVIEW_SRC line, when it has one.
    EXPECT_STREQ(levels[1].XMLNode.name(), "LogicLine");
    EXPECT_STREQ(levels[1].XMLNode.first_child().name(), "DATAVIEW_SRC");
    EXPECT_STREQ(levels[4].XMLNode.name(), "LogicUnit");

    const std::map<int, LinePlace> expected = {
        // top task: a unit with two lines, then the data view with lines of its own
        { 101, { 0, 1, 2 } },
        { 102, { 0, 1, 3 } },
        { 201, { 0, 2, 1 } },
        { 202, { 0, 2, 2 } },
        // the remark without a Type was taken back, as was the Update; no unit of level "M"
        // walks this data view again, so it holds the remark of type "2" itself
        { 204, { 0, 2, 3 } },
        { 205, { 0, 2, 4 } },
        { 207, { 0, 2, 5 } },
        // after the data view the numbering starts again; the LNK outside the data view keeps
        // its number (3) and makes no row
        { 301, { 0, 3, 2 } },
        { 303, { 0, 3, 4 } },
        { 401, { 0, 4, 6 } },
        // subtask: the data view comes first
        { 501, { 1, 1, 1 } },
        { 502, { 1, 1, 2 } },
        { 503, { 1, 1, 3 } },
        { 601, { 1, 2, 2 } },
        { 602, { 1, 2, 3 } },
        { 701, { 1, 3, 5 } },
    };
    EXPECT_EQ(linePlaces(), expected);
    EXPECT_EQ(current().Operations_Link.size(), 0u);
    // The data-view remarks with a Type are read.
    ASSERT_EQ(current().Operations_Remark.size(), 4u);
    EXPECT_EQ(current().Operations_Remark[0].FlowISN, 204);
    EXPECT_EQ(current().Operations_Remark[1].Remark, QLatin1String("a line"));
}

TEST_F(LogicReaderTest, UnitHeaderFields)
{
    readProgram(R"(<TaskLogic>
        <Other/>
        <LogicUnit id="5" propagate="Y">
          <Level val="C"/><Type val="V"/><Scope val="S"/><EngineDirective val="B"/>
          <Condition val="Y"/><Refernce val="ctrl"/><Comment val="about"/>
          <ReturnValueExpression val="6"/><TXT val="caption"/><FieldID val="3"/>
          <Disabled val="1"/>
        </LogicUnit>
        <LogicUnit id="x"><Level val=""/><Condition val="12"/><Disabled val="300"/></LogicUnit>
      </TaskLogic>)");
    const std::vector<TBreak_Level> &levels = current().Break_Levels;
    ASSERT_EQ(levels.size(), 2u);
    const TBreak_Level &a = levels[0];
    EXPECT_EQ(a.Level, u'C');
    EXPECT_EQ(a.Typ, u'V');
    EXPECT_EQ(a.Scope, u'S');
    EXPECT_EQ(a.Engine_dir, u'B');
    EXPECT_EQ(a.Enabled, 0); // "Y" is not a number
    EXPECT_EQ(a.reference, QLatin1String("ctrl"));
    EXPECT_GT(a.Comment, 0);
    EXPECT_EQ(a.ReturnValueExpression, 6);
    EXPECT_EQ(a.TXT, QLatin1String("caption"));
    EXPECT_EQ(a.FieldID, 3);
    EXPECT_EQ(a.Disabled, 1);
    EXPECT_EQ(a.Prop, QLatin1String("Y"));
    EXPECT_EQ(a.FlowISN, 5);
    EXPECT_EQ(a.Break_Level_ID, 1);

    const TBreak_Level &b = levels[1];
    EXPECT_EQ(b.Level, u' ');
    EXPECT_EQ(b.Enabled, 12);
    EXPECT_EQ(b.Disabled, 0); // beyond a byte
    EXPECT_EQ(b.FlowISN, 0);
    EXPECT_EQ(b.Break_Level_ID, 2);
    EXPECT_EQ(b.Operation_ID, 2);
}

TEST_F(LogicReaderTest, HandlerEventsAreNumberedWithinTheirUnit)
{
    readProgram(R"(<TaskLogic>
        <LogicUnit id="1"><Level val="H"/><Type val="U"/>
          <Event FieldID="4" EVNT_VAR_P="2">
            <EventType val="U"/><InternalEventID val="10"/><KeyCombinationID val="11"/>
            <ErrorTrigger val="12"/><Time val="13"/><Exp val="14"/><EventText val="go"/>
            <Parent val="3"/><PublicObject obj="7" comp="-1"/>
          </Event>
        </LogicUnit>
        <LogicUnit id="2"><Level val="H"/><Type val="U"/>
          <Event EVNT_VAR_P="-5"><EventType val="I"/></Event>
        </LogicUnit>
        <LogicUnit id="3"><Level val="R"/><Type val="S"/>
          <Event><EventType val="S"/></Event>
        </LogicUnit>
      </TaskLogic>)");
    const std::vector<TEvent_Handler> &handlers = current().Event_Handlers;
    ASSERT_EQ(handlers.size(), 2u); // the record-suffix unit's Event makes no row
    const TEvent_Handler &a = handlers[0];
    EXPECT_EQ(a.Break_ID, 1);
    EXPECT_EQ(a.Event_Trigger_ID, 1);
    EXPECT_EQ(a.Event_Type, u'U');
    EXPECT_EQ(a.Event_Action, 10);
    EXPECT_EQ(a.Key_Action, 11);
    EXPECT_EQ(a.Error, 12);
    EXPECT_EQ(a.Time, 13);
    EXPECT_EQ(a.Expression, 14);
    EXPECT_EQ(a.EventText, QLatin1String("go"));
    EXPECT_EQ(a.v10_UserEventParentID, 3);
    EXPECT_EQ(a.v10_UserEventID, 7);
    EXPECT_EQ(a.Magic_Component_v10_ID, 0);
    EXPECT_EQ(a.Magic_Component_ID, 0);
    EXPECT_EQ(a.v10_EventFieldID, 4);
    EXPECT_EQ(a.v10_EventFieldParentID, 2);

    const TEvent_Handler &b = handlers[1];
    EXPECT_EQ(b.Break_ID, 2);
    EXPECT_EQ(b.Event_Trigger_ID, 1);
    EXPECT_EQ(b.Event_Type, u'I');
    EXPECT_EQ(b.v10_EventFieldParentID, 0);
}

TEST_F(LogicReaderTest, IfWithElseAndOneEndBlock)
{
    // Task lines before the block: 5 in the data view, then 3 in this unit, so the If on
    // line 5 is the task's 9th counted line.
    readProgram(R"(<TaskLogic>
        <LogicUnit><Level val="R"/><Type val="M"/><LogicLines>
          <LogicLine><Select><Type val="V"/></Select></LogicLine>
          <LogicLine><Select><Type val="V"/></Select></LogicLine>
          <LogicLine><Select><Type val="V"/></Select></LogicLine>
          <LogicLine><Select><Type val="V"/></Select></LogicLine>
          <LogicLine><Select><Type val="V"/></Select></LogicLine>
        </LogicLines></LogicUnit>
        <LogicUnit><Level val="T"/><Type val="P"/><LogicLines>
          <LogicLine><Update/></LogicLine>
          <LogicLine><Update/></LogicLine>
          <LogicLine><Update/></LogicLine>
          <LogicLine><BLOCK FlowIsn="1" Type="I" EndBlock="7"/></LogicLine>
          <LogicLine><Update/></LogicLine>
          <LogicLine><BLOCK FlowIsn="2" Type="E" EndBlock="9"/></LogicLine>
          <LogicLine><Update/></LogicLine>
          <LogicLine><END_BLK FlowIsn="3"><Disabled val="1"/></END_BLK></LogicLine>
          <LogicLine><BLOCK FlowIsn="4" Type="L" EndBlock="1"/></LogicLine>
        </LogicLines></LogicUnit>
      </TaskLogic>)");
    const std::vector<TOperation_Block> &blocks = current().Operations_Block;
    ASSERT_EQ(blocks.size(), 3u);
    const TOperation_Block &ifBlock = blocks[0];
    EXPECT_EQ(ifBlock.Operation_ID, 5);
    EXPECT_EQ(ifBlock.End_Blk, 7);
    EXPECT_EQ(ifBlock.Mode, u'I');
    EXPECT_EQ(ifBlock.Break_Level, QLatin1String("TP"));
    EXPECT_EQ(ifBlock.End_Block_Operation_ID, 9); // the END_BLK's line, replacing 7 + 5 - 9
    EXPECT_EQ(ifBlock.End_Block_FlowISN, 3);
    EXPECT_EQ(ifBlock.Disabled_End_Block, 1);
    ASSERT_TRUE(ifBlock.XMLNode_End_Block);
    EXPECT_STREQ(ifBlock.XMLNode_End_Block.first_child().name(), "END_BLK");

    const TOperation_Block &elseBlock = blocks[1];
    EXPECT_EQ(elseBlock.Operation_ID, 7);
    EXPECT_EQ(elseBlock.End_Block_Operation_ID, 9 + 7 - 11); // its own EndBlock only
    EXPECT_EQ(elseBlock.End_Block_FlowISN, 0);
    EXPECT_FALSE(elseBlock.XMLNode_End_Block);

    // EndBlock 1 on line 10, the task's 14th line: 1 + 10 - 14 is not above 0.
    EXPECT_EQ(blocks[2].End_Block_Operation_ID, 0);
}

TEST_F(LogicReaderTest, BlockEndWorkedOutFromTheTaskLineCount)
{
    // EndBlock 7 read on line 5 when the task has counted 9 lines: 7 + 5 - 9 = 3.
    std::string lines;
    for (int i = 0; i < 5; ++i)
        lines += "<LogicLine><Select><Type val=\"V\"/></Select></LogicLine>";
    readProgram("<TaskLogic><LogicUnit><Level val=\"R\"/><Type val=\"M\"/><LogicLines>" + lines
                + "</LogicLines></LogicUnit><LogicUnit><Level val=\"T\"/><Type val=\"S\"/>"
                  "<LogicLines><LogicLine><Update/></LogicLine><LogicLine><Update/></LogicLine>"
                  "<LogicLine><Update/></LogicLine>"
                  "<LogicLine><BLOCK Type=\"E\" EndBlock=\"7\"/></LogicLine>"
                  "</LogicLines></LogicUnit></TaskLogic>");
    ASSERT_EQ(current().Operations_Block.size(), 1u);
    EXPECT_EQ(current().Operations_Block[0].Operation_ID, 5);
    EXPECT_EQ(current().Operations_Block[0].End_Block_Operation_ID, 3);
}

TEST_F(LogicReaderTest, LinesTakenBackDoNotMoveTheBlockEnd)
{
    // As above, with a remark without Type and an unknown line in the data view: both give
    // their number back, so the task still counts 9 lines at the block and the end is 3.
    std::string lines = "<LogicLine><Remark/></LogicLine><LogicLine><Unknown/></LogicLine>";
    for (int i = 0; i < 5; ++i)
        lines += "<LogicLine><Select><Type val=\"V\"/></Select></LogicLine>";
    readProgram("<TaskLogic><LogicUnit><Level val=\"R\"/><Type val=\"M\"/><LogicLines>" + lines
                + "</LogicLines></LogicUnit><LogicUnit><Level val=\"T\"/><Type val=\"S\"/>"
                  "<LogicLines><LogicLine><Update/></LogicLine><LogicLine><Update/></LogicLine>"
                  "<LogicLine><Update/></LogicLine>"
                  "<LogicLine><BLOCK Type=\"E\" EndBlock=\"7\"/></LogicLine>"
                  "</LogicLines></LogicUnit></TaskLogic>");
    ASSERT_EQ(current().Operations_Block.size(), 1u);
    EXPECT_EQ(current().Operations_Block[0].Operation_ID, 5);
    EXPECT_EQ(current().Operations_Block[0].End_Block_Operation_ID, 3);
}

TEST_F(LogicReaderTest, DeepBlocksAndUnmatchedEndBlocks)
{
    // 150 nested If blocks, then 151 END_BLKs: every block is closed by its own END_BLK,
    // innermost first, and the extra END_BLK closes nothing. A stray END_BLK at the start of
    // the next unit does not reach the blocks of this one.
    const int depth = 150;
    std::string lines;
    for (int i = 0; i < depth; ++i)
        lines += "<LogicLine><BLOCK FlowIsn=\"" + std::to_string(i + 1)
            + "\" Type=\"I\"/></LogicLine>";
    for (int i = 0; i <= depth; ++i)
        lines += "<LogicLine><END_BLK FlowIsn=\"" + std::to_string(1000 + i) + "\"/></LogicLine>";
    readProgram("<TaskLogic><LogicUnit><Level val=\"T\"/><Type val=\"P\"/><LogicLines>"
                "<LogicLine><BLOCK FlowIsn=\"999\" Type=\"L\"/></LogicLine>"
                "</LogicLines></LogicUnit>"
                "<LogicUnit><Level val=\"T\"/><Type val=\"S\"/><LogicLines>"
                "<LogicLine><END_BLK FlowIsn=\"1\"/></LogicLine>"
                + lines + "</LogicLines></LogicUnit></TaskLogic>");

    const std::vector<TOperation_Block> &blocks = current().Operations_Block;
    ASSERT_EQ(blocks.size(), std::size_t(depth) + 1);
    EXPECT_EQ(blocks[0].End_Block_FlowISN, 0); // the first unit's loop stays open
    EXPECT_FALSE(blocks[0].XMLNode_End_Block);
    for (int i = 0; i < depth; ++i) {
        const TOperation_Block &block = blocks[std::size_t(i) + 1];
        // Unit 2's header is line 3; the stray END_BLK line 4; block i line 5 + i.
        ASSERT_EQ(block.Operation_ID, 5 + i) << i;
        // Block i is closed by END_BLK number depth - 1 - i.
        const int closer = depth - 1 - i;
        EXPECT_EQ(block.End_Block_FlowISN, 1000 + closer) << i;
        EXPECT_EQ(block.End_Block_Operation_ID, 5 + depth + closer) << i;
    }
}

TEST_F(LogicReaderTest, DataViewRemarksAndWalkingTheDataViewAgain)
{
    readProgram(R"(<TaskLogic>
        <LogicUnit><Level val="M"/><LogicLines>
          <LogicLine><Update FlowIsn="1"/></LogicLine>
        </LogicLines></LogicUnit>
        <LogicUnit><Level val="R"/><Type val="M"/><LogicLines>
          <LogicLine><DATAVIEW_SRC FlowIsn="10" Type="D"/></LogicLine>
          <LogicLine><Select FlowIsn="11"><Type val="V"/></Select></LogicLine>
          <LogicLine><Remark FlowIsn="12"><Type val="2"/><Text val="hidden"/></Remark></LogicLine>
          <LogicLine><LNK FlowIsn="13" Mode="R"/></LogicLine>
          <LogicLine><Select FlowIsn="14"><Type val="R"/></Select></LogicLine>
          <LogicLine><END_LINK FlowIsn="15"/></LogicLine>
          <LogicLine><Remark FlowIsn="16"><Type val="1"/><Text val="shown"/></Remark></LogicLine>
          <LogicLine><BLOCK FlowIsn="17" Type="I" EndBlock="4"/></LogicLine>
        </LogicLines></LogicUnit>
        <LogicUnit><Level val="M"/><LogicLines>
          <LogicLine><Update FlowIsn="20"/></LogicLine>
        </LogicLines></LogicUnit>
      </TaskLogic>)");
    const TComp_Data &cur = current();

    // A unit of level "M" before any data view has nothing to walk: its own line is read.
    // The DATAVIEW_SRC of type "D" counts (line 1) but makes no row.
    EXPECT_EQ(cur.Operations_Declare.size(), 0u);
    // Data view: Select 2, remark of type 2 taken back, LNK 3, Select 4, END_LINK 5,
    // remark 6; the BLOCK is no data-view line.
    ASSERT_EQ(cur.Operations_Remark.size(), 2u);
    EXPECT_EQ(cur.Operations_Remark[0].Remark, QLatin1String("shown"));
    EXPECT_EQ(cur.Operations_Remark[0].Operation_ID, 6);

    // The third unit (header 1) walks the data view again: Selects become references, the
    // remark of type 2 is read, links are taken back, the BLOCK is read with its own
    // EndBlock; then its own line follows.
    const std::vector<TOperation_Reference> &refs = cur.Operations_Reference;
    ASSERT_EQ(refs.size(), 2u);
    EXPECT_EQ(refs[0].Break_ID, 3);
    EXPECT_EQ(refs[0].Operation_ID, 2);
    EXPECT_EQ(refs[0].Seq_No, 1);
    EXPECT_EQ(refs[0].Break_Level, QLatin1String("M"));
    EXPECT_EQ(refs[1].Operation_ID, 4);
    EXPECT_EQ(refs[1].Seq_No, 2);
    EXPECT_EQ(cur.Operations_Remark[1].Remark, QLatin1String("hidden"));
    EXPECT_EQ(cur.Operations_Remark[1].Break_ID, 3);
    EXPECT_EQ(cur.Operations_Remark[1].Operation_ID, 3);
    ASSERT_EQ(cur.Operations_Block.size(), 1u);
    EXPECT_EQ(cur.Operations_Block[0].Break_ID, 3);
    EXPECT_EQ(cur.Operations_Block[0].Operation_ID, 5);
    EXPECT_EQ(cur.Operations_Block[0].End_Block_Operation_ID, 4);

    ASSERT_EQ(cur.Operations_Update.size(), 2u);
    EXPECT_EQ(cur.Operations_Update[0].Break_ID, 1);
    EXPECT_EQ(cur.Operations_Update[0].Operation_ID, 2);
    EXPECT_EQ(cur.Operations_Update[1].Break_ID, 3);
    EXPECT_EQ(cur.Operations_Update[1].Operation_ID, 6);
    // The data view's Selects are read once, as Selects.
    EXPECT_EQ(cur.Operations_Select.size(), 2u);
    EXPECT_EQ(cur.Operations_Link.size(), 1u);
}

TEST_F(LogicReaderTest, TypeTwoRemarkWithoutAUnitThatWalksTheDataViewAgain)
{
    // The record-main unit's lines: Select 1, remark of type 2, Select, remark of type 0.
    const std::string recordMain = R"(<LogicUnit><Level val="R"/><Type val="M"/><LogicLines>
          <LogicLine><Select FlowIsn="11"><Type val="V"/></Select></LogicLine>
          <LogicLine><Remark FlowIsn="12"><Type val="2"/><Text val="two"/></Remark></LogicLine>
          <LogicLine><Select FlowIsn="13"><Type val="V"/></Select></LogicLine>
          <LogicLine><Remark FlowIsn="14"><Type val="0"/><Text val="zero"/></Remark></LogicLine>
        </LogicLines></LogicUnit>)";
    const std::string levelM
        = R"(<LogicUnit><Level val="M"/><LogicLines></LogicLines></LogicUnit>)";
    const std::string suffix
        = R"(<LogicUnit><Level val="T"/><Type val="S"/><LogicLines></LogicLines></LogicUnit>)";
    struct Case
    {
        const char *name;
        std::string units;
        // The type-2 remark's unit and line, or 0 where no unit reads it; then the type-0
        // remark's line in the data view.
        int twoBreak;
        int twoLine;
        int zeroLine;
    };
    const Case cases[] = {
        // No unit of level "M": the data view holds the remark at its own line.
        { "no level M", recordMain + suffix, 1, 2, 4 },
        // A unit of level "M" before the data view walks nothing: the same.
        { "level M first", levelM + recordMain + suffix, 2, 2, 4 },
        // A unit of level "M" after it takes the remark; the data view gives its number back.
        { "level M after", recordMain + levelM, 2, 3, 3 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ResetModel();
        counters().CurrentProgramID = 1;
        counters().CurrentTaskRow = -1;
        readProgram("<TaskLogic>" + c.units + "</TaskLogic>");
        const std::vector<TOperation_Remark> &remarks = current().Operations_Remark;
        ASSERT_EQ(remarks.size(), 2u);
        const auto byFlow = [&](int aFlow) {
            return *std::find_if(
                remarks.begin(), remarks.end(),
                [&](const TOperation_Remark &aRow) { return aRow.FlowISN == aFlow; });
        };
        EXPECT_EQ(byFlow(12).Remark, QLatin1String("two"));
        EXPECT_EQ(byFlow(12).Break_ID, c.twoBreak);
        EXPECT_EQ(byFlow(12).Operation_ID, c.twoLine);
        EXPECT_EQ(byFlow(14).Operation_ID, c.zeroLine);
    }
}

TEST_F(LogicReaderTest, MainProgramVariableCount)
{
    setSourceV1310OrLater(true);
    const char *selects = R"(<LogicUnit><Level val="R"/><Type val="M"/><LogicLines>
          <LogicLine><Select FieldID="1"><Type val="V"/></Select></LogicLine>
          <LogicLine><Select FieldID="2"><Type val="V"/></Select></LogicLine>
        </LogicLines></LogicUnit>)";
    // The main program's top task counts its Selects; its subtask and other programs do not.
    readPrograms(std::string("<Task MainProgram=\"Y\"><Header ISN_2=\"1\"/><TaskLogic>") + selects
                 + "</TaskLogic><Task><Header ISN_2=\"2\"/><TaskLogic>" + selects
                 + "</TaskLogic></Task></Task><Task><Header ISN_2=\"1\"/><TaskLogic>" + selects
                 + "</TaskLogic></Task>");
    EXPECT_EQ(current().MAIN_PRG_VARS, 2);
    // Program 2 numbers its variables after the main program's.
    EXPECT_EQ(current().Operations_Select.back().Variable_AA_ID, 4);

    // A _TotalVariabls element gives the count, and the Selects are no longer counted.
    ResetModel();
    counters().CurrentProgramID = 1;
    counters().CurrentTaskRow = -1;
    readPrograms(std::string("<Task MainProgram=\"Y\"><Header ISN_2=\"1\"/><TaskLogic>")
                 + "<LogicUnit><Level val=\"T\"/><_TotalVariabls val=\"5\"/></LogicUnit>" + selects
                 + "</TaskLogic></Task>");
    EXPECT_EQ(current().MAIN_PRG_VARS, 5);

    // Older sources count no Selects.
    ResetModel();
    setSourceV1310OrLater(false);
    counters().CurrentProgramID = 1;
    counters().CurrentTaskRow = -1;
    readPrograms(std::string("<Task MainProgram=\"Y\"><Header ISN_2=\"1\"/><TaskLogic>") + selects
                 + "</TaskLogic></Task>");
    EXPECT_EQ(current().MAIN_PRG_VARS, 0);
}

} // namespace
} // namespace model_test
