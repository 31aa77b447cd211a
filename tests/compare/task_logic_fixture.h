/*
 * Builds small task logic for the logic tests and converts collected logic lines into the records
 * the merge engine compares. A test calls addProgram first, appends units and operations next and
 * calls storeInto last, because collection reads a stored slot and not the current data. The
 * builders return a reference to the row just appended, so that a test can overwrite the defaults
 * or set further fields. toMergeLine and toMergeLines use no fixture state, so tests that load
 * real program files can call them too.
 */
#pragma once
// Small hand-made task logic: rows are appended to the current data of program 2, task 0, as the
// readers append them, the index ranges are built and the data is stored into a slot.

#include "compare/comparison_store.h"
#include "foundation/control_type_names.h"
#include "foundation/translation.h"
#include "foundation/version_rules.h"
#include "foundation/vocabulary_state.h"
#include "fresh_state.h"
#include "model/index_builders.h"
#include "model/store.h"
#include "record_fill.h"
#include "records/merge_records.h"

#include <gtest/gtest.h>

namespace compare_test {

using namespace model;

class TaskLogicFixture : public FreshStateTest
{
protected:
    static constexpr int kProgram = 2;

    void SetUp() override
    {
        FreshStateTest::SetUp();
        foundation::InitNamesTranslation();
        // One entry for each side a test can store into, slots 0 and 1.
        projectStore().Comp_Data.resize(2);
    }

    // Index -1 is the current data, which every builder below appends to.
    TComp_Data &current() { return *sideData(-1); }

    // Programs 1 and 2; program 2 reads table 1 "Orders" with key 1 "ByNumber" (ISN 31).
    void addProgram()
    {
        // Programs are addressed by number, so programs 1 and 2 need three entries and entry 0
        // stays a default row.
        current().Programs.resize(3);
        for (int p = 1; p <= 2; ++p) {
            current().Programs[std::size_t(p)].Program_ID = p;
            current().Programs[std::size_t(p)].Name = QStringLiteral("Program %1").arg(p);
        }
        // Table 1 likewise sits at index 1. Its ID 1 and v10_ID 101 differ, as do the key's Key_ID
        // 1 and ISN 31, so a test can tell which of the two a column shows.
        current().Tables.resize(2);
        current().Tables[1].ID = 1;
        current().Tables[1].Desc = QStringLiteral("Orders");
        current().Tables[1].v10_ID = 101;
        current().Table_Keys.push_back(filled<records::TTable_Key>([&](records::TTable_Key &r) {
            r.Table_ID = 1;
            r.Key_ID = 1;
            r.ISN = 31;
            r.Name = "ByNumber";
        }));
        TProgram &p = current().Programs[kProgram];
        p.Main_Table = 1;
        p.Key_ISN = 31;
    }

    // Works for any row type that has these five id fields; aUnit is the Break_Level_ID of the
    // owning unit. The reference points into the vector, so another append to the same vector may
    // invalidate it.
    template<typename Row>
    Row &op(std::vector<Row> &aRows, int aUnit, int aOperationID, int aFlowISN)
    {
        Row &row = aRows.emplace_back();
        row.Program_ID = kProgram;
        row.Task_ID = 0;
        row.Break_ID = aUnit;
        row.Operation_ID = aOperationID;
        row.FlowISN = aFlowISN;
        return row;
    }

    // An aTyp of 0 leaves Typ unset, for units that are known by their level letter alone.
    TBreak_Level &unit(int aID, char aLevel, char aTyp, int aFlowISN)
    {
        TBreak_Level &b = current().Break_Levels.emplace_back();
        b.Program_ID = kProgram;
        b.Task_ID = 0;
        b.Break_Level_ID = aID;
        b.Level = QLatin1Char(aLevel);
        if (aTyp)
            b.Typ = QLatin1Char(aTyp);
        b.Enabled = 89;
        b.FlowISN = aFlowISN;
        return b;
    }

    TOperation_Update &update(int aUnit, int aOperationID, int aFlowISN)
    {
        TOperation_Update &u = op(current().Operations_Update, aUnit, aOperationID, aFlowISN);
        u.Flow_CND = -1;
        return u;
    }

    TOperation_Select &select(int aUnit, int aOperationID, int aFlowISN, char aMode,
                              bool aParameter = false)
    {
        TOperation_Select &s = op(current().Operations_Select, aUnit, aOperationID, aFlowISN);
        s.Select_MOD = QLatin1Char(aMode);
        s.IS_Prm = QLatin1Char(aParameter ? 'Y' : 'N');
        // Taken after the append, so the first Select gets 1 and the next 2, counted over all
        // units.
        s.Variable_AA_ID = int(current().Operations_Select.size());
        s.Flow_CND = -1;
        return s;
    }

    // The end is only an id and an ISN on the Link's own row; the End Link line is derived from
    // them during collection.
    TOperation_Link &link(int aUnit, int aOperationID, int aFlowISN, int aEndID, int aEndFlowISN)
    {
        TOperation_Link &l = op(current().Operations_Link, aUnit, aOperationID, aFlowISN);
        l.Mode = QLatin1Char('R');
        l.Table_ID = 1;
        l.Key_ISN = 31;
        l.Direction = QLatin1Char('A');
        l.End_Link_Operation_ID = aEndID;
        l.End_Link_FlowISN = aEndFlowISN;
        return l;
    }

    TOperation_Block &block(int aUnit, int aOperationID, int aFlowISN, char aMode, int aEndID,
                            int aEndFlowISN)
    {
        TOperation_Block &b = op(current().Operations_Block, aUnit, aOperationID, aFlowISN);
        b.Mode = QLatin1Char(aMode);
        b.Flow_CND = -1;
        b.End_Block_Operation_ID = aEndID;
        b.End_Block_FlowISN = aEndFlowISN;
        return b;
    }

    TOperation_Call_Task &call(int aUnit, int aOperationID, int aFlowISN)
    {
        TOperation_Call_Task &c = op(current().Operations_Call_Task, aUnit, aOperationID, aFlowISN);
        c.Mode = QLatin1Char('P');
        c.Call_Object = 1;
        c.Flow_CND = -1;
        return c;
    }

    // Tied to its call by the same unit and operation id; it gets 0 as its FlowISN.
    TOperation_Call_Task_Argument &callArgument(int aUnit, int aOperationID, const char *aName,
                                                int aExpression)
    {
        TOperation_Call_Task_Argument &a
            = op(current().Operations_Call_Task_Arguments, aUnit, aOperationID, 0);
        a.Arg_Name = QString::fromLatin1(aName);
        a.Expression = aExpression;
        return a;
    }

    // Builds the index ranges and moves the current data into the slot.
    void storeInto(int aSlot)
    {
        // The ranges are built over the current data, so this has to happen before the next call
        // moves that data away.
        BuildNewIndexes();
        StoreParsedSourcesToSide(QStringLiteral("fixture"), QString(), aSlot);
    }
};

// A logic line as the merge engine holds it.
inline records::TMrgCommon toMergeLine(const TCodeView_Logic &aLine)
{
    // The line's vMode is not carried over, so a mark found after a comparison was set by that
    // comparison.
    records::TMrgCommon m;
    m.Level = aLine.Level;
    m.Program_ID = aLine.Program_ID;
    m.Task_ID = aLine.Task_ID;
    m.Display_Text = aLine.Display_text;
    m.FlowISN = aLine.FlowISN;
    m.IndexToData = aLine.Operation_Index;
    records::TMrgDataView &d = m.Logic().edit();
    d.LogicUnitHeader = aLine.LogicUnitHeader;
    d.Break_Level_index = aLine.Break_Level_index;
    d.Break_Level = aLine.Break_Level;
    d.Break_Level_Id = aLine.Break_Level_ID;
    d.TXT = aLine.TXT;
    d.FieldID = aLine.FieldID;
    d.Operation_ID = aLine.Operation_ID;
    d.OpType = aLine.OpType;
    d.Display_Text = aLine.Display_text;
    d.Columns = aLine.Columns;
    d.EventHandler = aLine.EventHandler;
    d.Comment = aLine.Comment;
    d.ParametersInfo = aLine.ParametersInfo;
    return m;
}

inline std::vector<records::TMrgCommon> toMergeLines(const std::vector<TCodeView_Logic> &aLines)
{
    std::vector<records::TMrgCommon> lines;
    for (const TCodeView_Logic &line : aLines)
        lines.push_back(toMergeLine(line));
    return lines;
}

} // namespace compare_test
