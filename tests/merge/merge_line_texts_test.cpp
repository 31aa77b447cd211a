// Display texts of merge lines: which project a line reads its texts from, the logic columns
// that change shape, form-item program numbers, and range lines filled once per task row.

#include "foundation/version_rules.h"
#include "merge/merge_line_texts.h"
#include "merge/merge_screens.h"
#include "merge/merge_store.h"
#include "merge/program_names.h"
#include "records/compare_records.h"
#include "text/side_fixture.h"

#include <gtest/gtest.h>

using namespace merge;
using namespace records;
using model::projectStore;
using model::TComp_Data;

namespace {

const QString kNamesProject
    = QStringLiteral(VELTRANE_FIXTURES_DIR "/program_names/project/Source/");

// Expression FlowISN 77 of program 1 is expression 5 in the source branch, 6 in the target
// branch and 3 in the ancestor; program ISN 5 is program 4, 6 and 2 there.
constexpr int kFlowISN = 77;
const std::map<int, int> kExpressionOfSlot = { { 300, 5 }, { 301, 6 }, { 302, 3 } };
const std::map<int, int> kProgramOfSlot = { { 300, 4 }, { 301, 6 }, { 302, 2 } };

class MergeLineTextsTest : public text_test::SideFixture
{
protected:
    void SetUp() override
    {
        SideFixture::SetUp();
        for (const auto &[slot, expression] : kExpressionOfSlot) {
            addPrograms(1);
            addExpression(1, 0, expression, QStringLiteral("1+1"), kFlowISN);
            addTables({ QStringLiteral("Customers %1").arg(slot) });
            storeInto(slot);
            side(slot).ProgramHeaders
                = { {}, { QStringLiteral("Orders %1").arg(slot), kProgramOfSlot.at(slot), 5 } };
        }
        // The lookups are in place: the first fill must not read them from files.
        programNamesState().ProgramNamesFilled = true;
    }

    TComp_Data &side(int n) { return projectStore().Comp_Data.at(std::size_t(n)); }

    static TMrgCommon line(TMrgTakeLine take = tlNone)
    {
        TMrgCommon l;
        l.Program_ID = 1;
        l.TakeLine = take;
        return l;
    }

    // The same lines on all four panes of the section.
    static void setPanes(TSection section, const std::vector<TMrgCommon> &lines)
    {
        const auto copy = [&lines] {
            MrgLines l;
            l.rows() = lines;
            return l;
        };
        StoreSectionWorkingArrays(section, copy(), copy(), MrgPointers(), copy(), copy());
    }

    static MrgLines pane(TSection section, TMrgSide side)
    {
        SectionArrays *set = WorkingSet(section);
        switch (side) {
        case msLeft:
            return set->Left;
        case msRight:
            return set->Right;
        case msBase:
            return set->Base;
        default:
            return set->Result;
        }
    }
};

TEST_F(MergeLineTextsTest, ResultLinesReadTheSlotOfTheSideTheyTake)
{
    std::vector<TMrgCommon> lines;
    for (TMrgTakeLine take : { tlNone, tlLeft, tlRight, tlBase }) {
        TMrgCommon l = line(take);
        l.Event().edit().TriggerType = QStringLiteral("Expression");
        l.Event().edit().Trigger = kFlowISN;
        lines.push_back(l);
    }
    setPanes(sEvents, lines);
    FillMrgLineTexts(msResult, 302);
    FillMrgLineTexts(msBase, 302);

    // A Result line that takes no side shows the ancestor's line it starts from, never the
    // empty texts of a slot that holds no project.
    const MrgLines result = pane(sEvents, msResult);
    EXPECT_EQ(result[0].Display_Text, "3");
    EXPECT_EQ(result[1].Display_Text, "5");
    EXPECT_EQ(result[2].Display_Text, "6");
    EXPECT_EQ(result[3].Display_Text, "3");
    // Other panes read the call's slot whatever the take.
    for (const TMrgCommon &l : pane(sEvents, msBase))
        EXPECT_EQ(l.Display_Text, "3");
}

TEST_F(MergeLineTextsTest, DataViewLineWithAChangeSideReadsItsTakeSlotInEveryPane)
{
    std::vector<TMrgCommon> lines(3, line());
    for (TMrgCommon &l : lines) {
        l.DataView().edit().Break_Level = QStringLiteral("RM");
        l.DataView().edit().TableISN = 101;
    }
    lines[1].ChangeSide = csRight;
    lines[1].TakeLine = tlRight;
    lines[2].ChangeSide = csBoth; // a conflict takes no side yet: the ancestor's
    setPanes(sDataView, lines);
    FillMrgLineTexts(msLeft, 300);

    const MrgLines left = pane(sDataView, msLeft);
    EXPECT_EQ(left[0].DataView()->Columns.Column5, "Customers 300");
    EXPECT_EQ(left[1].DataView()->Columns.Column5, "Customers 301");
    EXPECT_EQ(left[2].DataView()->Columns.Column5, "Customers 302");
}

TEST_F(MergeLineTextsTest, LogicColumns)
{
    foundation::SourceVersionFlags().SourceIsV13Or14A = true;
    TOperation_Call_Task call;
    call.Mode = QLatin1Char('P');
    side(300).Operations_Call_Task.push_back(call);

    struct Case
    {
        const char *name;
        TOperationType op;
        TOpInvokeType invoke;
        std::array<const char *, 4> in; // Columns 3, 4, 5 and 9
        std::array<const char *, 5> out; // Columns 3, 4, 5, 9 and 10
    };
    const Case cases[] = {
        // Every invoke line shows its kind and target in Column3 and moves Column5 left.
        { "invoke",
          otInvoke,
          itCOM,
          { "Invoke", "COM", "Obj.Do", "" },
          { "Invoke COM", "Obj.Do", "", "", "" } },
        { "invoke OS command by expression",
          otInvoke,
          itOSCmd,
          { "Invoke", "OS", "77", "" },
          { "Invoke OS", "5  1+1", "", "", "" } },
        { "invoke without target",
          otInvoke,
          itUPD,
          { "Invoke", "UDP", "", "" },
          { "Invoke UDP", "", "", "", "" } },
        // A condition that always holds is cleared; a FlowISN condition shows its number and
        // its text beside it.
        { "condition yes", otUpdate, itNone, { "", "", "", "Yes" }, { "", "", "", "", "" } },
        { "condition expression",
          otBlock,
          itNone,
          { "", "", "", "Cnd: 77" },
          { "", "", "", "Cnd: 5", "1+1" } },
        { "block expression", otBlock, itNone, { "", "77", "", "" }, { "", "5", "", "", "" } },
        { "call program",
          otCallTask,
          itNone,
          { "Call", "5", "", "" },
          { "Call", "4", "Orders 300", "", "" } },
        // A program the side's program list does not hold keeps the reference as written.
        { "call program not listed",
          otCallTask,
          itNone,
          { "Call", "66", "", "" },
          { "Call", "66", "", "", "" } },
    };
    std::vector<TMrgCommon> lines;
    for (const Case &c : cases) {
        TMrgCommon l = line();
        TMrgDataView &dv = l.Logic().edit();
        dv.OpType = c.op;
        dv.OpInvokeType = c.invoke;
        dv.Columns.Column3 = c.in[0];
        dv.Columns.Column4 = c.in[1];
        dv.Columns.Column5 = c.in[2];
        dv.Columns.Column9 = c.in[3];
        lines.push_back(l);
    }
    setPanes(sLogic, lines);
    FillMrgLineTexts(msLeft, 300);

    const MrgLines left = pane(sLogic, msLeft);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        const TLogicLineColumn &col = left[i].Logic()->Columns;
        EXPECT_EQ(col.Column3, c.out[0]) << c.name;
        EXPECT_EQ(col.Column4, c.out[1]) << c.name;
        EXPECT_EQ(col.Column5, c.out[2]) << c.name;
        EXPECT_EQ(col.Column9, c.out[3]) << c.name;
        EXPECT_EQ(col.Column10, c.out[4]) << c.name;
    }
}

TEST_F(MergeLineTextsTest, FormItemProgramReferencesBecomeProgramNumbers)
{
    const std::vector<std::pair<QString, QString>> properties = {
        { "PRG/TSK num", "5" }, // ISN 5 is program 4 of the source branch
        { "PRG/TSK num", "0" }, // no program: unchanged
        { "PRG/TSK num", "abc" }, // not a number: unchanged
        { "PRG/TSK num", "-3" },  { "Other", "5" }, // another property keeps its value
    };
    TMrgCommon l = line();
    for (const auto &[name, value] : properties)
        l.FormItem().edit().Properties.push_back({ .PropName = name, .PropValue = value });
    setPanes(sFormItems, { l });
    FillMrgLineTexts(msLeft, 300);
    ResolveFormItemProgramNumbers(msRight, 301);

    const auto values = [](const MrgLines &lines) {
        QStringList out;
        for (const TMrgFormItemProperty &p : lines[0].FormItem()->Properties)
            out << p.PropValue;
        return out;
    };
    EXPECT_EQ(values(pane(sFormItems, msLeft)), QStringList({ "4", "0", "abc", "-3", "5" }));
    EXPECT_EQ(values(pane(sFormItems, msRight)), QStringList({ "6", "0", "abc", "-3", "5" }));
    EXPECT_EQ(values(pane(sFormItems, msBase)), QStringList({ "5", "0", "abc", "-3", "5" }));
}

TEST_F(MergeLineTextsTest, RangeLinesOfATaskRowAreFilledOnce)
{
    std::vector<TMrgCommon> lines(15, line());
    for (TMrgCommon &l : lines) {
        l.Range().edit().PropValue = QString::number(kFlowISN);
        l.Range().edit().PropName = QStringLiteral("Range");
    }
    lines[14].Range().edit().Range_Exp = kFlowISN;
    setPanes(sRange, lines);
    mergeState().TaskList.rows().push_back(TMrgCommon());

    HeadlessMergeScreens screens;
    LoadProgramForMerge(0, { .Screens = &screens });
    EXPECT_TRUE(mergeState().TaskList[0].DataPreparedForView);
    // Showing the row again must not take the expression number for a FlowISN once more.
    LoadProgramForMerge(0, { .Screens = &screens });
    EXPECT_EQ(screens.calls.count("showBaseProgramNameInDockPanel"), 4);

    const MrgLines base = pane(sRange, msBase);
    EXPECT_EQ(base[14].Range()->Range_Exp, 3);
    EXPECT_EQ(pane(sRange, msLeft)[14].Range()->Range_Exp, 5);
    EXPECT_EQ(pane(sRange, msRight)[14].Range()->Range_Exp, 6);
    EXPECT_EQ(pane(sRange, msResult)[14].Range()->Range_Exp, 3);
    // Lines 1, 5, 8 and 11 show the expression; line 3 keeps its value even as a number.
    EXPECT_EQ(base[1].Range()->PropValue_toShow, "3  1+1");
    EXPECT_EQ(base[3].Range()->PropValue_toShow, "77");
    EXPECT_EQ(base[14].Range()->PropValue_toShow, "");
    // A negative row fills nothing.
    setPanes(sRange, lines);
    LoadProgramForMerge(-1);
    EXPECT_EQ(pane(sRange, msBase)[14].Range()->Range_Exp, kFlowISN);
}

TEST_F(MergeLineTextsTest, FirstFillLoadsTheProgramNamesOnce)
{
    programNamesState().ProgramNamesFilled = false;
    programNamesState().SourceBranchProjectSourcePath = kNamesProject;
    programNamesState().TargetBranchProjectSourcePath = kNamesProject;
    HeadlessMergeScreens screens;
    FillMrgLineTexts(msLeft, 300, &screens);
    EXPECT_TRUE(programNamesState().ProgramNamesFilled);
    EXPECT_EQ(side(300).ProgramHeaders.size(), 6u);
    EXPECT_EQ(side(302).ProgramHeaders.size(), 6u);
    EXPECT_EQ(screens.calls, QStringList({ "showBaseProgramNameInDockPanel" }));

    side(301).ProgramHeaders.clear();
    FillMrgLineTexts(msRight, 301);
    EXPECT_TRUE(side(301).ProgramHeaders.empty()) << "a later fill does not read the files again";
}

TEST_F(MergeLineTextsTest, ProjectPropertyNamesAndValues)
{
    const auto property = [](const char *name, const char *value) {
        TMrgCommon l = line();
        l.ProjProps().edit().PropertyName = name;
        l.ProjProps().edit().Arg_Val = value;
        return l;
    };
    setPanes(sProjProps, { property("DebugMode", "Y"), property("Title", "N/A") });
    FillMrgLineTexts(msBase, 302);
    EXPECT_EQ(pane(sProjProps, msBase)[0].ProjProps()->PropName_toShow, "DebugMode");

    mergeLineTextHooks().ProjectPropertyDisplayName
        = [](const QString &name) { return name == "DebugMode" ? "Debug mode" : name; };
    FillMrgLineTexts(msLeft, 300);
    const MrgLines left = pane(sProjProps, msLeft);
    EXPECT_EQ(left[0].ProjProps()->PropName_toShow, "Debug mode");
    EXPECT_EQ(left[0].ProjProps()->PropValue_toShow, "Yes");
    EXPECT_EQ(left[1].ProjProps()->PropValue_toShow, "N/A");
}

TEST(StripBracketPrefix, Cases)
{
    const std::vector<std::pair<QString, QString>> cases = {
        { "[A] Customer", "Customer" },     { "[AB]  Name  ", "Name" },
        { "No brackets", "No brackets" },   { "[Unclosed name", "[Unclosed name" },
        { "Closed] only", "Closed] only" }, { "[A]", "" },
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(StripBracketPrefix(text), expected) << text.toStdString();
}

} // namespace
