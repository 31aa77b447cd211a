#include "logic_reader_fixture.h"

#include "model/dataview_operation_reader.h"
#include "model/loaded_lookups.h"
#include "model/loading/workspace.h"

#include <QStringList>

using namespace model;

namespace model_test {
namespace {

class DataViewOperationReaderTest : public LogicReaderFixture
{
protected:
    // The generic properties of a row as "name=value" texts.
    template<typename Row> static QStringList properties(const Row &aRow)
    {
        QStringList list;
        for (const TOperProp &property : aRow.Properties)
            list << propertyName(property) + u'=' + property.PropertyValue;
        return list;
    }
    static QList<int> references(const std::vector<TRecompileReference> &aList)
    {
        QList<int> list;
        for (const TRecompileReference &entry : aList)
            list << entry.Reference;
        return list;
    }
};

TEST_F(DataViewOperationReaderTest, DataViewLinesOfEveryKind)
{
    readFixture("logic_operations.xml");
    const TComp_Data &cur = current();

    // DATAVIEW_SRC IDX 2 declares the task's second data source.
    ASSERT_EQ(cur.Operations_Declare.size(), 1u);
    const TOperation_Declare &declare = cur.Operations_Declare[0];
    EXPECT_EQ(declare.Operation_ID, 1);
    EXPECT_EQ(declare.Break_ID, 1);
    EXPECT_EQ(declare.FlowISN, 10);
    EXPECT_EQ(declare.Index_To_DBTables_Table_Declaration, 1);
    EXPECT_EQ(declare.Table_v10ID, 6);
    EXPECT_EQ(declare.Magic_Component_v10_ID, 2);
    EXPECT_EQ(declare.Table_ID, cur.DBTables[1].DBTable_ID);
    EXPECT_STREQ(declare.XMLNode.name(), "LogicLine");

    const std::vector<TOperation_Select> &selects = cur.Operations_Select;
    ASSERT_EQ(selects.size(), 4u);
    const TOperation_Select &column = selects[0];
    EXPECT_EQ(column.Program_ID, 1);
    EXPECT_EQ(column.Task_ID, 0);
    EXPECT_EQ(column.Break_ID, 1);
    EXPECT_EQ(column.Operation_ID, 2);
    EXPECT_EQ(column.FlowISN, 11);
    EXPECT_EQ(column.v10_Field_ID, 31);
    EXPECT_EQ(column.Variable_AA_ID, 1);
    EXPECT_EQ(column.Field_ISN, 1);
    EXPECT_EQ(column.Select_MOD, u'R');
    EXPECT_EQ(column.IS_Prm, u'Y');
    EXPECT_EQ(column.ASS, 4);
    EXPECT_EQ(column.Diff_Update, u'T');
    EXPECT_EQ(column.DitIndexForToolkit, 6);
    EXPECT_EQ(column.Flow_CND, -1);
    EXPECT_EQ(column.Locate_Min, 3);
    EXPECT_EQ(column.Locate_Max, 4);
    EXPECT_EQ(column.Range_Min, 5);
    EXPECT_EQ(column.Range_Max, 6);
    EXPECT_EQ(column.Changed_Name, QLatin1String("Renamed"));
    EXPECT_EQ(column.DisplayName, QLatin1String("Shown"));
    EXPECT_EQ(column.Disabled, 1);
    EXPECT_EQ(references(column.INT_DSP_INFO), (QList<int> { 12, 40 }));
    EXPECT_STREQ(column.INT_DSP_INFO[1].XMLNode.name(), "v");
    EXPECT_TRUE(column.INT_RCMP_INFO.empty());
    // ExposedToRoute is a generic property, "N" when empty.
    EXPECT_EQ(properties(column), (QStringList { "ExposedToRoute=N", "PartOfDataview=Y" }));
    // The list grew by nine rows; cut to the two written, it keeps no memory for the rest.
    EXPECT_EQ(column.Properties.capacity(), 2u);
    // Outside a link a column takes the task's main data source.
    EXPECT_EQ(column.Table_ISN, 9);
    EXPECT_EQ(column.Table_ID, cur.Programs[1].Main_Table);
    EXPECT_EQ(column.Link_Type, u' ');
    EXPECT_EQ(column.OperationLink_index, 0);
    // The first parameter of the first unit is connected to the first attribute element.
    EXPECT_EQ(QString::fromUtf8(column.ConnectedParameterAttrNode.attribute("name").value()),
              QLatin1String("first"));
    EXPECT_TRUE(cur.Programs[1].Parameters_Defined);

    ASSERT_EQ(cur.Operations_Link.size(), 1u);
    const TOperation_Link &link = cur.Operations_Link[0];
    EXPECT_EQ(link.Operation_ID, 3);
    EXPECT_EQ(link.FlowISN, 12);
    EXPECT_EQ(link.Key_ISN, 2);
    EXPECT_EQ(link.Direction, u'A');
    EXPECT_EQ(link.Views, 1);
    EXPECT_EQ(link.View, 3);
    EXPECT_EQ(link.Mode, u'R');
    EXPECT_EQ(link.Return_Value, QLatin1String("X"));
    EXPECT_EQ(link.Evaluate_Condition, u'P');
    EXPECT_EQ(link.v10_ReturnParentID, 0); // level 0: the program itself
    EXPECT_EQ(link.v10_ReturnVariableID, 8);
    EXPECT_EQ(link.Table_v10ID, 6);
    EXPECT_EQ(link.Magic_Component_v10_ID, 2);
    EXPECT_EQ(link.CLS, 1);
    EXPECT_EQ(link.Validation, QLatin1String("V"));
    EXPECT_EQ(link.Table_Changed_Name, QLatin1String("Alias"));
    EXPECT_EQ(link.Flow_CND, -2);
    EXPECT_EQ(link.Disabled, 0); // Disabled is a generic property of a link
    EXPECT_EQ(properties(link), QStringList { "Disabled=1" });
    EXPECT_EQ(link.End_Link_Operation_ID, 6);
    EXPECT_EQ(link.End_Link_FlowISN, 15);
    EXPECT_STREQ(link.XMLNode_EndLink.first_child().name(), "END_LINK");

    // Inside the link a column takes the link's table, key and component; a virtual takes
    // only its mode and row.
    const TOperation_Select &linked = selects[1];
    EXPECT_EQ(linked.Table_ID, link.Table_ID);
    EXPECT_EQ(linked.Table_ISN, 6);
    // The link's component is not loaded (-1); the column keeps it as 0.
    EXPECT_EQ(link.Magic_Component_ID, -1);
    EXPECT_EQ(linked.Magic_Component_ID, 0);
    EXPECT_EQ(linked.Magic_Component_v10_ID, 2);
    EXPECT_EQ(linked.Index_ISN, 2);
    EXPECT_EQ(linked.Link_Type, u'R');
    const TOperation_Select &virtualInLink = selects[2];
    EXPECT_EQ(virtualInLink.Table_ISN, 0);
    EXPECT_EQ(virtualInLink.Index_ISN, 0);
    EXPECT_EQ(virtualInLink.Link_Type, u'R');
    EXPECT_EQ(QString::fromUtf8(virtualInLink.ConnectedParameterAttrNode.attribute("name").value()),
              QLatin1String("second"));
    // After END_LINK the main data source again.
    const TOperation_Select &after = selects[3];
    EXPECT_EQ(after.Table_ISN, 9);
    EXPECT_EQ(after.Index_ISN, 0);
    EXPECT_EQ(after.Link_Type, u' ');
    EXPECT_EQ(after.Variable_AA_ID, 4);

    EXPECT_EQ(cur.SelectRealTotal, 3);
    EXPECT_EQ(cur.SelectVirtualTotal, 1);
    // A source older than 13.10 names the sort segment of field 2 after the task's second
    // Select.
    ASSERT_EQ(cur.Sort_Variables.size(), 2u);
    EXPECT_EQ(cur.Sort_Variables[0].Variable_AA, QLatin1String("B"));
    EXPECT_TRUE(cur.Sort_Variables[1].Variable_AA.isEmpty());
}

TEST_F(DataViewOperationReaderTest, FlowLinesOfEveryKind)
{
    readFixture("logic_operations.xml");
    const TComp_Data &cur = current();

    ASSERT_EQ(cur.Operations_Remark.size(), 1u);
    const TOperation_Remark &remark = cur.Operations_Remark[0];
    EXPECT_EQ(remark.Break_ID, 2);
    EXPECT_EQ(remark.Operation_ID, 2);
    EXPECT_EQ(remark.FlowISN, 20);
    EXPECT_EQ(remark.Remark, QLatin1String("note"));
    EXPECT_EQ(remark.Disabled, 1);

    ASSERT_EQ(cur.Operations_Update.size(), 1u);
    const TOperation_Update &update = cur.Operations_Update[0];
    EXPECT_EQ(update.Operation_ID, 3);
    EXPECT_EQ(update.Break_Level, QLatin1String("TP"));
    EXPECT_EQ(update.Field, QLatin1String("B"));
    EXPECT_EQ(update.Expression, 3);
    EXPECT_EQ(update.v10_VariableID, 32);
    EXPECT_EQ(update.ForcedUpdate, QLatin1String("Y"));
    EXPECT_EQ(update.Incremental, QLatin1String("N"));
    EXPECT_EQ(update.Flow_CND, 7);
    EXPECT_EQ(update.v10_ParentID, 40); // no Parent: the program's ISN
    EXPECT_EQ(properties(update), QStringList { "Modifier=S" });

    ASSERT_EQ(cur.Operations_Evaluate.size(), 1u);
    const TOperation_Evaluate &evaluate = cur.Operations_Evaluate[0];
    EXPECT_EQ(evaluate.Operation_ID, 4);
    EXPECT_EQ(evaluate.Expression, 4);
    EXPECT_EQ(evaluate.Return, QLatin1String("R1"));
    EXPECT_EQ(evaluate.v10_ReturnVariableID, 9);
    EXPECT_EQ(evaluate.v10_ReturnParentID, 0);
    EXPECT_EQ(evaluate.Disabled, 2);
    EXPECT_EQ(properties(evaluate), QStringList { "Comment=why" });

    ASSERT_EQ(cur.Operations_Block.size(), 1u);
    const TOperation_Block &block = cur.Operations_Block[0];
    EXPECT_EQ(block.Operation_ID, 5);
    EXPECT_EQ(block.Flow_CND, 8);
    EXPECT_TRUE(block.Properties.empty()); // "Expanded" is never kept
    EXPECT_EQ(block.End_Block_Operation_ID, 7);
    EXPECT_EQ(block.Disabled_End_Block, 1);

    ASSERT_EQ(cur.Operations_Verify.size(), 1u);
    const TOperation_Verify &verify = cur.Operations_Verify[0];
    EXPECT_EQ(verify.Operation_ID, 6);
    EXPECT_EQ(verify.FlowISN, 24);
    EXPECT_EQ(verify.Expression, 5);
    EXPECT_EQ(verify.Mode, u'E');
    EXPECT_EQ(verify.Display, u'B');
    EXPECT_EQ(verify.Text, QLatin1String("Careful"));
    EXPECT_EQ(verify.Buttons, u'O');
    EXPECT_EQ(verify.TitleTxt, QLatin1String("W"));
    EXPECT_EQ(verify.DefaultButton, QLatin1String("1"));
    EXPECT_EQ(verify.DefaultButtonExp, 6);
    EXPECT_EQ(verify.Image, u'W');
    EXPECT_EQ(verify.TitleExpr, 7);
    EXPECT_EQ(verify.AppendToErrorLog, u'Y');
    EXPECT_EQ(verify.v10_ReturnParentID, 3); // as read
    EXPECT_EQ(verify.v10_ReturnVariableID, 4);
    EXPECT_EQ(verify.Flow_CND, -1);
    EXPECT_EQ(verify.Disabled, 1);
    EXPECT_EQ(properties(verify), QStringList { "Direction=C" });
}

TEST_F(DataViewOperationReaderTest, ParentReferencesOfAFlowLineInASubtask)
{
    // Older sources: a Parent value counts levels up from the current task; 32768 is the
    // main program. A Verify without RetValParent keeps the task's own ISN.
    readSubtask(R"(<TaskLogic><LogicUnit><Level val="T"/><Type val="P"/><LogicLines>
        <LogicLine><Update><Parent val="0"/></Update></LogicLine>
        <LogicLine><Evaluate><Parent val="1"/></Evaluate></LogicLine>
        <LogicLine><Evaluate><Parent val="32768"/></Evaluate></LogicLine>
        <LogicLine><Evaluate/></LogicLine>
        <LogicLine><STP/></LogicLine>
        <LogicLine><LNK Parent="32768"/></LogicLine>
      </LogicLines></LogicUnit></TaskLogic>)");
    const TComp_Data &cur = current();
    EXPECT_EQ(cur.Operations_Update[0].v10_ParentID, 0); // a Parent of 0 is not above 0
    ASSERT_EQ(cur.Operations_Evaluate.size(), 3u);
    EXPECT_EQ(cur.Operations_Evaluate[0].v10_ReturnParentID, 0); // one level up: the program
    EXPECT_EQ(cur.Operations_Evaluate[1].v10_ReturnParentID, 32768);
    EXPECT_EQ(cur.Operations_Verify[0].v10_ReturnParentID, 2);
    // A LNK outside the data view makes no row.
    EXPECT_TRUE(cur.Operations_Link.empty());
}

TEST_F(DataViewOperationReaderTest, ANonIntegerRecompileReferenceDoesNotStopTheFile)
{
    readPrograms(R"(<Task><Header ISN_2="1"/><TaskLogic>
        <LogicUnit><Level val="R"/><Type val="M"/><LogicLines>
          <LogicLine><Select FieldID="1"><Type val="V"/>
            <INT_RCMP_INFO><v>7</v><v>abc</v><other/><v/><v>9</v></INT_RCMP_INFO>
            <INT_TABBING_ORDER_INFO/>
          </Select></LogicLine>
          <LogicLine><Select FieldID="2"><Type val="V"/></Select></LogicLine>
        </LogicLines></LogicUnit></TaskLogic></Task>
      <Task><Header ISN_2="1"/><TaskLogic>
        <LogicUnit><Level val="T"/><Type val="P"/><LogicLines>
          <LogicLine><Update/></LogicLine>
        </LogicLines></LogicUnit></TaskLogic></Task>)");
    const TComp_Data &cur = current();
    ASSERT_EQ(cur.Operations_Select.size(), 2u);
    // Five children: the three "v" with text in order, "abc" as 0 in its place; the other
    // child and the empty "v" leave blank entries at the end.
    const std::vector<TRecompileReference> &list = cur.Operations_Select[0].INT_RCMP_INFO;
    EXPECT_EQ((QList<int> { list[0].Reference, list[1].Reference, list[2].Reference }),
              (QList<int> { 7, 0, 9 }));
    ASSERT_EQ(list.size(), 5u);
    EXPECT_STREQ(list[1].XMLNode.child_value(), "abc");
    EXPECT_FALSE(list[3].XMLNode);
    EXPECT_FALSE(list[4].XMLNode);
    EXPECT_TRUE(cur.Operations_Select[0].INT_TABBING_ORDER_INFO.empty());
    // The rest of the file is read.
    ASSERT_EQ(cur.Operations_Update.size(), 1u);
    EXPECT_EQ(cur.Operations_Update[0].Program_ID, 2);
}

TEST_F(DataViewOperationReaderTest, DeclarationsBySourceVersion)
{
    const char *logic = R"(<Resource>
          <DB id="70"><DataObject obj="5" comp="-1"/></DB>
          <DB id="80"><DataObject obj="6" comp="3"/></DB>
        </Resource>
        <TaskLogic><LogicUnit><Level val="R"/><Type val="M"/><LogicLines>
          <LogicLine><DATAVIEW_SRC IDX="80"/></LogicLine>
          <LogicLine><DATAVIEW_SRC IDX="1"/></LogicLine>
          <LogicLine><DATAVIEW_SRC IDX="D" Type="D"/></LogicLine>
          <LogicLine><Select><Type val="V"/></Select></LogicLine>
        </LogicLines></LogicUnit></TaskLogic>)";
    // 13.10 and later: IDX is the data source's id.
    setSourceV1310OrLater(true);
    readProgram(logic);
    {
        const std::vector<TOperation_Declare> &rows = current().Operations_Declare;
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].Index_To_DBTables_Table_Declaration, 1);
        EXPECT_EQ(rows[0].Table_v10ID, 6);
        EXPECT_EQ(rows[0].Magic_Component_v10_ID, 3);
        EXPECT_EQ(rows[1].Index_To_DBTables_Table_Declaration, 0); // no match
        EXPECT_EQ(rows[1].Table_ID, 0);
        EXPECT_EQ(rows[1].Table_v10ID, 0);
        // The "D" line counted: the Select is line 4.
        EXPECT_EQ(current().Operations_Select[0].Operation_ID, 4);
    }
    // Older: IDX is the declaration's position.
    ResetModel();
    setSourceV1310OrLater(false);
    counters().CurrentProgramID = 1;
    counters().CurrentTaskRow = -1;
    readProgram(logic);
    const std::vector<TOperation_Declare> &rows = current().Operations_Declare;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Table_v10ID, 0);
    EXPECT_EQ(rows[1].Index_To_DBTables_Table_Declaration, 0);
    EXPECT_EQ(rows[1].Table_v10ID, 5);
}

TEST_F(DataViewOperationReaderTest, SortSegmentsByFieldIDAndParametersOnlyInTheFirstUnit)
{
    setSourceV1310OrLater(true);
    readSubtask(R"(<Information><Sort><Segment><Field val="31"/></Segment></Sort></Information>
        <TaskLogic>
          <LogicUnit><Level val="T"/><Type val="P"/><LogicLines>
            <LogicLine><Select FieldID="30"><Type val="V"/><IsParameter val="Y"/></Select></LogicLine>
          </LogicLines></LogicUnit>
          <LogicUnit><Level val="R"/><Type val="M"/><LogicLines>
            <LogicLine><Select FieldID="31"><Type val="V"/><IsParameter val="Y"/></Select></LogicLine>
          </LogicLines></LogicUnit>
        </TaskLogic>)");
    const TComp_Data &cur = current();
    ASSERT_EQ(cur.Sort_Variables.size(), 1u);
    // The subtask's variables continue the program's count (0 here): B is its second.
    EXPECT_EQ(cur.Sort_Variables[0].Variable_AA, QLatin1String("B"));
    ASSERT_EQ(cur.Operations_Select.size(), 2u);
    EXPECT_EQ(cur.Operations_Select[0].Task_ID, 1);
    // The first unit's parameter marks the subtask; there is no attribute element to connect.
    ASSERT_EQ(cur.Tasks.size(), 1u);
    EXPECT_TRUE(cur.Tasks[0].Parameters_Defined);
    EXPECT_FALSE(cur.Programs[1].Parameters_Defined);
    EXPECT_FALSE(cur.Operations_Select[0].ConnectedParameterAttrNode);
    EXPECT_EQ(loadingWorkspace().reading.program.taskParameterCount, 1); // the second is in unit 2
}

TEST_F(DataViewOperationReaderTest, LoadedSelectVariableLetters)
{
    readPrograms(R"(<Task><Header ISN_2="1"/><TaskLogic>
        <LogicUnit><Level val="R"/><Type val="M"/><LogicLines>
          <LogicLine><Select FieldID="5"><Type val="V"/></Select></LogicLine>
          <LogicLine><Select FieldID="9"><Type val="V"/></Select></LogicLine>
        </LogicLines></LogicUnit></TaskLogic></Task>)");
    EXPECT_EQ(GetLoadedSelectVariableLetters(1, 0, 9), QLatin1String("B"));
    EXPECT_EQ(GetLoadedSelectVariableLetters(1, 0, 5), QLatin1String("A"));
    EXPECT_TRUE(GetLoadedSelectVariableLetters(1, 1, 5).isEmpty());
    EXPECT_TRUE(GetLoadedSelectVariableLetters(1, 0, 7).isEmpty());

    // During a repository load of another program the main program's Selects are those of
    // the load slot: none when the load slot is negative.
    LoadState &load = loadingWorkspace().load;
    load.repositoryContext = true;
    counters().CurrentProgramID = 2;
    load.loadSlot = -1;
    EXPECT_TRUE(GetLoadedSelectVariableLetters(1, 0, 9).isEmpty());
    // A stored side holds them.
    projectStore().Comp_Data.resize(1);
    projectStore().Comp_Data[0].Operations_Select = current().Operations_Select;
    load.loadSlot = 0;
    EXPECT_EQ(GetLoadedSelectVariableLetters(1, 0, 9), QLatin1String("B"));
    load.loadSlot = 3;
    EXPECT_TRUE(GetLoadedSelectVariableLetters(1, 0, 9).isEmpty());
}

} // namespace
} // namespace model_test
