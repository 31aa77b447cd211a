// What the program screens read of two compared programs without a window: the operations whose
// arguments the arguments window compares, the names of the programs a program file calls, and
// the line-detail panes as coloured pieces of text.

#include "compare_app/compare/compared_projects.h"
#include "compare_app/compare/comparison_lines.h"
#include "compare_app/model/project_store.h"
#include "compare_app/side_handles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace compare_app::compare;
using records::TCodeView_Logic;

class ComparisonLinesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        compare_app::model::compareStore().reset();
        compare_app::model::compareStore().CompData.resize(2);
    }
    void TearDown() override { compare_app::model::compareStore().reset(); }

    static ::model::TComp_Data &side(int aSlot)
    {
        return *compare_app::model::compareStore().CompData.writable(aSlot);
    }
    compare_app::compare::ComparedProjects projects;
};

TCodeView_Logic logicRow(records::TOperationType aKind, int aOperationIndex, int aOperationID)
{
    TCodeView_Logic row;
    row.Program_ID = 4;
    row.Task_ID = 2;
    row.OpType = aKind;
    row.Operation_Index = aOperationIndex;
    row.Operation_ID = aOperationID;
    return row;
}

TCodeView_Logic fillerRow()
{
    TCodeView_Logic row;
    row.BlankLine = true;
    return row;
}

TEST_F(ComparisonLinesTest, TheArgumentsWindowComparesTheOperationsOfBothRows)
{
    // Left side: a local call and a remote call; right side: an Invoke of type "W".
    records::TOperation_Call_Task local;
    local.Mode = QLatin1Char('P');
    records::TOperation_Call_Task remote;
    remote.Mode = QLatin1Char('R');
    side(0).Operations_Call_Task = { local, remote };
    records::TOperation_Invoke invoke;
    invoke.OperationType = QLatin1Char('W');
    side(1).Operations_Invoke = { invoke };

    const std::vector<TCodeView_Logic> left
        = { logicRow(records::otCallTask, 0, 11), logicRow(records::otCallTask, 1, 12),
            logicRow(records::otRaiseEvent, 0, 13), logicRow(records::otCallTask, 1, 14) };
    const std::vector<TCodeView_Logic> right
        = { logicRow(records::otCallTask, 0, 21), fillerRow(), logicRow(records::otInvoke, 0, 23),
            logicRow(records::otUpdate, 0, 24) };
    const struct
    {
        int row;
        int kind;
        bool leftPresent;
        bool rightPresent;
    } cases[] = {
        // A call on both sides: the right one's kind; the right side has no call rows of its
        // own, so its call counts as a local one.
        { 0, kArgumentsCallTask, true, true },
        // A remote call facing a filler: only the left side is present.
        { 1, kArgumentsRemoteCall, true, false },
        // The right row's kind wins: an Invoke of type "W" is kind 7.
        { 2, 7, true, true },
        // An Update has no arguments: the left row's kind stays.
        { 3, kArgumentsRemoteCall, true, true },
        { 4, 0, false, false },
    };
    for (const auto &c : cases) {
        const ArgumentsComparison found
            = GetDetailsForArgumentsComparison(left, right, c.row, side_handles::sides());
        EXPECT_EQ(found.kind, c.kind) << "row " << c.row;
        EXPECT_EQ(found.left.present, c.leftPresent) << "row " << c.row;
        EXPECT_EQ(found.right.present, c.rightPresent) << "row " << c.row;
    }
    const ArgumentsComparison raise
        = GetDetailsForArgumentsComparison(left, right, 2, side_handles::sides());
    EXPECT_EQ(raise.left.raiseOperation, 13);
    EXPECT_EQ(raise.left.callOperation, 0);
    EXPECT_EQ(raise.right.invokeOperation, 23);
    EXPECT_EQ(raise.right.program, 4);
    EXPECT_EQ(raise.right.task, 2);
}

TEST_F(ComparisonLinesTest, CalledProgramsAreNamedFromTheirFilesOnce)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(QDir(folder.path()).filePath(QStringLiteral("Prg_7.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<Application><ProgramsRepository><Programs><Task><Header Description=\"Orders\" "
               "ISN_2=\"1\" id=\"7\"/></Task></Programs></ProgramsRepository></Application>");
    file.close();

    const auto call = [](int aTask, QChar aMode, int aProgram, int aComponent) {
        records::TOperation_Call_Task c;
        c.Program_ID = 3;
        c.Task_ID = aTask;
        c.Mode = aMode;
        c.Call_Object = aProgram;
        c.Magic_Component_ID = aComponent;
        return c;
    };
    side(1).Operations_Call_Task = {
        // The exports write -1 for "no component".
        call(1, QLatin1Char('P'), 7, -1), call(1, QLatin1Char('P'), 7, 0),
        call(1, QLatin1Char('P'), 8, 0), // no such file: an empty name, kept
        call(1, QLatin1Char('P'), 9, 2), // a component's program
        call(1, QLatin1Char('T'), 5, 0), // a call of a task
        call(1, QLatin1Char('P'), 0, 0),  call(2, QLatin1Char('P'), 6, 0), // another task
    };
    GetProgramFileName(projects.calledPrograms, side_handles::side(1), 3, 1, folder.path());
    const std::map<int, QString> expected { { 7, QStringLiteral("Orders") }, { 8, QString() } };
    EXPECT_EQ(projects.calledPrograms.Names[1], expected);
    EXPECT_TRUE(projects.calledPrograms.Names[0].empty());

    // A name already held is not read again, even when the file has changed since.
    ASSERT_TRUE(QFile::remove(file.fileName()));
    GetProgramFileName(projects.calledPrograms, side_handles::side(1), 3, 1, folder.path());
    EXPECT_EQ(projects.calledPrograms.Names[1], expected);
}

TEST(DetailLinePanes, PairsAreWrittenInTheColourOfTheirDifference)
{
    const struct
    {
        const char *what;
        bool colour;
        const char *leftText;
        const char *rightText;
        const char *leftValue;
        const char *rightValue;
        int pieces;
        RgbColor expected;
    } cases[] = {
        { "values differ", true, "Wait: Y", "Wait: N", "Y", "N", 1, kDetailDiffColor },
        { "values equal", true, "Wait: Y", "Wait: Y", "Y", "Y", 1, kDetailSameColor },
        { "not coloured", false, "Wait: Y", "Wait: N", "Y", "N", 1, kDetailSameColor },
        { "one side only", true, "", "Lock: 3", "", "3", 1, kDetailDiffColor },
        { "nothing to write", true, "", "", "Y", "N", 0, kDetailSameColor },
    };
    for (const auto &c : cases) {
        DetailLinePanes panes;
        WriteDetailLinePair(panes, c.colour, QLatin1String(c.rightText), QLatin1String(c.leftText),
                            QLatin1String(c.rightValue), QLatin1String(c.leftValue));
        ASSERT_EQ(int(panes.left.size()), c.pieces) << c.what;
        ASSERT_EQ(int(panes.right.size()), c.pieces) << c.what;
        if (c.pieces == 0)
            continue;
        EXPECT_EQ(panes.left[0].text, QLatin1String(c.leftText) + QStringLiteral("    ")) << c.what;
        EXPECT_EQ(panes.right[0].text, QLatin1String(c.rightText) + QStringLiteral("    "))
            << c.what;
        EXPECT_EQ(panes.left[0].colour, c.expected) << c.what;
        EXPECT_EQ(panes.right[0].colour, c.expected) << c.what;
    }

    DetailLinePanes panes;
    EXPECT_EQ(SetDetailPaneDiffColor(panes, true, DetailPane::Right), kDetailDiffColor);
    EXPECT_EQ(panes.leftColour, kDetailSameColor);
    EXPECT_EQ(panes.rightColour, kDetailDiffColor);
}

} // namespace
