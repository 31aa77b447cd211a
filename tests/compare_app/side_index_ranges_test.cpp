// The index ranges of a compare-store side and of the current data, the ancestor tasks of a
// task, comments and variable letter names, on a small project built row by row.

#include "compare_app/model/project_store.h"
#include "compare_app/model/side_index_ranges.h"
#include "model/index_accessors.h"
#include "model/project_store.h"
#include "text/model_types.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace cm = compare_app::model;
using cm::IndexRange;
using cm::TComp_Data;

constexpr int kAll = cm::AllTasksOfProgram;
// Both bounds of a range are inclusive, so the empty range needs a Stop below its Start. A loop
// from 0 up to and including -1 does not run, whereas { 0, 0 } would be one row.
const IndexRange kEmpty { 0, -1 };

// A model's property rows of the side in slot 0, as the texts and comparisons find them.
IndexRange modelProperties(int aModel)
{
    // ModelPropertyRows answers with a stop one past the last row, so 1 is taken off to get the
    // inclusive form used in the tables. Rows 0 and 1 come as (0, 2) and become { 0, 1 }; an empty
    // (0, 0) becomes { 0, -1 }.
    const auto [first, stop] = ::text::ModelPropertyRows(cm::CompareSide(0), aModel);
    return { int(first), int(stop) - 1 };
}

TComp_Data &currentData()
{
    return *::model::sideData(-1);
}

// Works for every row type that has a Program_ID and a Task_ID. Rows are appended, so the order of
// the calls is the order of the row numbers the tests expect.
template<typename Row> void addRow(std::vector<Row> &aRows, int aProgram, int aTask)
{
    aRows.emplace_back();
    aRows.back().Program_ID = aProgram;
    aRows.back().Task_ID = aTask;
}

// Program 1 with tasks 1 and 2 (task 2 under task 1), program 2 without tasks; data source 1
// with columns 1 and 2, model 1 with two properties.
void buildSmallProject()
{
    // Rows of one task must be added next to each other, since a range is just a first and a last
    // row. The expected ranges below follow from this order: expressions 0 and 1 belong to task 1
    // and 2 to task 2, while subform arguments are 0 for task 1 and 1 to 2 for task 2.
    TComp_Data &c = currentData();
    // Row 0 is unused, so three rows make programs 1 and 2, and 3 is the first number past the
    // end.
    c.Programs.resize(3);
    addRow(c.Tasks, 1, 1);
    addRow(c.Tasks, 1, 2);
    c.Tasks[1].UpTask_ID = 1;
    addRow(c.Expressions, 1, 1);
    addRow(c.Expressions, 1, 1);
    addRow(c.Expressions, 1, 2);
    addRow(c.Virtual_SubProps, 1, 2);
    addRow(c.Display_SubForms_Args, 1, 1);
    addRow(c.Display_SubForms_Args, 1, 2);
    addRow(c.Display_SubForms_Args, 1, 2);
    addRow(c.Literals_var, 1, 2);
    addRow(c.Operations_Invoke, 1, 2);
    c.Tables.resize(2);
    for (int field : { 1, 2 }) {
        c.Table_Fields.emplace_back();
        c.Table_Fields.back().Table_ID = 1;
        c.Table_Fields.back().Field_ID = field;
    }
    // Only column 2 gets a property and a trigger, which leaves column 1 as the case of a column
    // with nothing below it.
    c.Table_Fields_Props.emplace_back();
    c.Table_Fields_Props.back().Table_ID = 1;
    c.Table_Fields_Props.back().Field_ID = 2;
    c.Table_Field_Sub_Property_Triggers.emplace_back();
    c.Table_Field_Sub_Property_Triggers.back().Table_ID = 1;
    c.Table_Field_Sub_Property_Triggers.back().Field_ID = 2;
    c.Models.resize(2);
    c.Model_Properties.resize(2);
    c.Model_Properties[0].Model_ID = 1;
    c.Model_Properties[1].Model_ID = 1;
    // Must come after the last row is added, because the ranges are worked out from the rows
    // present at this moment.
    cm::BuildNewIndexes();
}

class SideIndexRangesTest : public ::testing::Test
{
protected:
    // Both stores are emptied before building, since the project is appended to whatever the
    // current data holds.
    void SetUp() override
    {
        ::model::ResetModel();
        cm::compareStore().reset();
        buildSmallProject();
    }
    void TearDown() override
    {
        ::model::ResetModel();
        cm::compareStore().reset();
    }
};

TEST_F(SideIndexRangesTest, SideAccessorsAnswerTheRangeOrTheEmptyRange)
{
    // Moves the current data with its finished indexes into slot 0, the side asked for below. The
    // current data is empty afterwards.
    cm::StoreLoadedProjectIntoCompData(QStringLiteral("Project1"), {}, -1);
    struct Case
    {
        std::string name;
        std::function<IndexRange()> query;
        IndexRange expected;
    };
    // The cases pair a plain answer with the edges around it: number 0, a negative number, the
    // first number past the end, and a slot that does not exist. All of those must give the empty
    // range and not read outside a list. Asking tasks for task 0 means the whole program, so it
    // answers { 0, 1 }, as kAll does.
    const Case cases[] = {
        { "expressions of a task",
          [] { return cm::GetExpressionsIndexRange_Comps(0, 1, 1); },
          { 0, 1 } },
        { "expressions of the whole program",
          [] { return cm::GetExpressionsIndexRange_Comps(0, 1, kAll); },
          { 0, 2 } },
        { "program 0", [] { return cm::GetExpressionsIndexRange_Comps(0, 0, 1); }, kEmpty },
        { "program 0, whole program", [] { return cm::GetExpressionsIndexRange_Comps(0, 0, kAll); },
          kEmpty },
        { "program at the length of the index",
          [] { return cm::GetExpressionsIndexRange_Comps(0, 3, kAll); }, kEmpty },
        { "negative program", [] { return cm::GetExpressionsIndexRange_Comps(0, -1, 0); }, kEmpty },
        { "task at the length of its list (grown to 11 for task 1)",
          [] { return cm::GetExpressionsIndexRange_Comps(0, 1, 11); }, kEmpty },
        { "negative task", [] { return cm::GetExpressionsIndexRange_Comps(0, 1, -1); }, kEmpty },
        { "slot outside the store", [] { return cm::GetExpressionsIndexRange_Comps(5, 1, 1); },
          kEmpty },
        { "task 0 of tasks is the program",
          [] { return cm::GetTaskIndexRange_Comps(0, 1, 0); },
          { 0, 1 } },
        { "whole program of tasks",
          [] { return cm::GetTaskIndexRange_Comps(0, 1, kAll); },
          { 0, 1 } },
        { "one task is its own row",
          [] { return cm::GetTaskIndexRange_Comps(0, 1, 2); },
          { 1, 1 } },
        { "program without tasks, task 0",
          [] { return cm::GetExpressionsIndexRange_Comps(0, 2, 0); }, kEmpty },
        { "program without tasks, task 1", [] { return cm::GetTaskIndexRange_Comps(0, 2, 1); },
          kEmpty },
        { "variable sub-properties",
          [] { return cm::GetVirtualSubPropsIndexRange_Comps(0, 1, 2); },
          { 0, 0 } },
        { "subform arguments of a task",
          [] { return cm::GetDisplaySubFormsArgsIndexRange_Comps(0, 1, 2); },
          { 1, 2 } },
        { "subform arguments of the program",
          [] { return cm::GetDisplaySubFormsArgsIndexRange_Comps(0, 1, kAll); },
          { 0, 2 } },
        { "columns of a data source",
          [] { return cm::GetTableFieldsIndexRange_Comps(0, 1); },
          { 0, 1 } },
        { "data source 0", [] { return cm::GetTableFieldsIndexRange_Comps(0, 0); }, kEmpty },
        { "data source at the length", [] { return cm::GetTableKeysIndexRange_Comps(0, 2); },
          kEmpty },
        { "properties of a column",
          [] { return cm::GetTableFieldsPropsIndexRange_Comps(0, 1, 2); },
          { 0, 0 } },
        { "column 0", [] { return cm::GetTableFieldsPropsIndexRange_Comps(0, 1, 0); }, kEmpty },
        { "column without sub-properties",
          [] { return cm::GetTableFieldsSubPropsIndexRange_Comps(0, 1, 1); }, kEmpty },
        { "model properties", [] { return modelProperties(1); }, { 0, 1 } },
        { "model 0", [] { return modelProperties(0); }, kEmpty },
    };
    for (const Case &c : cases) {
        const IndexRange got = c.query();
        EXPECT_EQ(got, c.expected) << c.name << ": got (" << got.Start << ", " << got.Stop << ")";
    }
    // The bounds that only the compare program's readers fill are built too.
    const TComp_Data &side = *cm::compareStore().CompData.find(0);
    // The project has a single Literals_var row, so its range starts and stops at 0. An index that
    // was not built would fail here if it held the empty range's Stop of -1.
    EXPECT_EQ(side.NewIndexes[1].Tasks_Details[2].Literals_VAR_Index_Start, 0);
    EXPECT_EQ(side.NewIndexes[1].Tasks_Details[2].Literals_VAR_Index_Stop, 0);
    EXPECT_EQ(
        side.NewIndexes_Tables[1].Table_Fields[2].Table_Field_Sub_Property_Triggers_Index_Stop, 0);
}

// Asks the same kind of questions of the current data, so nothing is stored into a slot first. The
// getters with a side argument are given -1 for it.
TEST_F(SideIndexRangesTest, CurrentDataGettersReadTheCurrentIndex)
{
    struct Case
    {
        std::string name;
        std::function<IndexRange()> query;
        IndexRange expected;
    };
    const Case cases[] = {
        { "expressions", [] { return cm::GetNewExpressionsIndexRange(1, 1); }, { 0, 1 } },
        { "task 0 and the whole program agree", [] { return cm::GetNewTaskIndexRange(1, 0); },
          cm::GetNewTaskIndexRange(1, kAll) },
        { "one task", [] { return cm::GetNewTaskIndexRange(1, 2); }, { 1, 1 } },
        { "invokes",
          [] { return ::model::GetOperationsInvokeIndexRange_Comps(-1, 1, 2); },
          { 0, 0 } },
        { "program 0", [] { return ::model::GetOperationsInvokeIndexRange_Comps(-1, 0, kAll); },
          kEmpty },
        { "selects past the task list", [] { return cm::GetNewOperationsSelectIndexRange(1, 40); },
          kEmpty },
        { "control properties of a task without any",
          [] { return ::model::GetDisplayItemPropertiesIndexRange_Comps(-1, 1, 1); }, kEmpty },
    };
    for (const Case &c : cases) {
        const IndexRange got = c.query();
        EXPECT_EQ(got, c.expected) << c.name << ": got (" << got.Start << ", " << got.Stop << ")";
    }
}

// Walks from a task up through its parents and checks the set of marked numbers, including a
// parent whose number is above 255.
TEST_F(SideIndexRangesTest, AncestorTasksAreMarkedWithoutTheTaskItself)
{
    TComp_Data &c = currentData();
    c.Tasks.clear();
    // Task 7 under 3 under 0, and task 9 under 300 under 0.
    const int chain[][2] = { { 3, 0 }, { 7, 3 }, { 9, 300 }, { 300, 0 } };
    for (const auto &link : chain) {
        addRow(c.Tasks, 1, link[0]);
        c.Tasks.back().UpTask_ID = link[1];
    }
    // The task rows were replaced, so the indexes built by SetUp no longer fit and are built again
    // before the project is stored.
    cm::BuildNewIndexes();
    cm::StoreLoadedProjectIntoCompData(QStringLiteral("Project1"), {}, -1);
    TComp_Data &side = *cm::compareStore().CompData.find(0);

    // Goes from 7 to 3 and from 3 to 0, marking two numbers. The task asked about is not among its
    // own ancestors.
    cm::MarkUpTasks(0, 1, 7);
    EXPECT_TRUE(side.UpTasks_Set.test(3));
    EXPECT_TRUE(side.UpTasks_Set.test(0));
    EXPECT_FALSE(side.UpTasks_Set.test(7));
    EXPECT_EQ(side.UpTasks_Set.count(), 2u);

    // Cleared so that the count below covers the second walk alone.
    side.UpTasks_Set.reset();
    cm::MarkUpTasks(0, 1, 9);
    EXPECT_TRUE(side.UpTasks_Set.test(0)) << "the walk goes on through a parent above 255";
    // The path is 9, 300, 0, but the count is 1: 300 is passed through without being marked, and 0
    // beyond it still is.
    EXPECT_EQ(side.UpTasks_Set.count(), 1u);
}

// Comments are numbered from 1, which leaves 0 for an empty text that adds no row. Break levels
// are numbered from 0, and a text that is already known gets its earlier number again.
TEST_F(SideIndexRangesTest, CommentsAndLevelTextsAreNumberedAndReadPerSide)
{
    EXPECT_EQ(cm::AddCommentRecord(QString()), 0);
    EXPECT_TRUE(currentData().gCommentsList.empty());
    EXPECT_EQ(cm::AddCommentRecord(QStringLiteral("first")), 1);
    EXPECT_EQ(cm::AddCommentRecord(QStringLiteral("second")), 2);
    EXPECT_EQ(cm::GetCommentText(-1, 2), QStringLiteral("second"));
    EXPECT_EQ(cm::GetBreakLevelID(QStringLiteral("Task Prefix")), 0);
    EXPECT_EQ(cm::GetBreakLevelID(QStringLiteral("Task Prefix")), 0);
    EXPECT_EQ(cm::GetBreakLevelID(QStringLiteral("Record Suffix")), 1);

    cm::StoreLoadedProjectIntoCompData(QStringLiteral("Project1"), {}, -1);
    EXPECT_EQ(cm::GetCommentText(0, 1), QStringLiteral("first"));
    // Two comments were stored, so 3 is the first number past the end and gives an empty text.
    EXPECT_EQ(cm::GetCommentText(0, 3), QString());
    EXPECT_EQ(cm::GetCommentText(1, 1), QString()) << "no slot 1";
    EXPECT_EQ(cm::GetCommentText(-1, 1), QString()) << "the store emptied the current list";
}

// The letters are digits in base 26 with A as 0, applied to the number less 1. For 27 that is 26,
// or 1 times 26 plus 0, hence "BA" and not "AA". For 677 it is 676, the square of 26, hence "BAA".
TEST(CompareVariableLetters, NamesAndNumbersConvertBothWays)
{
    const struct
    {
        int number;
        const char *letters;
    } cases[] = { { 1, "A" }, { 26, "Z" }, { 27, "BA" }, { 676, "ZZ" }, { 677, "BAA" } };
    for (const auto &c : cases) {
        EXPECT_EQ(cm::GetVariableLetters(c.number), QString::fromLatin1(c.letters));
        EXPECT_EQ(cm::VariableLettersToNumber(QString::fromLatin1(c.letters)), c.number);
    }
    EXPECT_EQ(cm::GetVariableLetters(0), QString());
    // A name of four letters is not converted and gives 0, the same number that stands for no
    // name.
    EXPECT_EQ(cm::VariableLettersToNumber(QStringLiteral("BAAA")), 0);
    // 17576 is 26 to the third power, the last number that fits in three letters, so the loop
    // covers every name up to "ZZZ". It stops at the first mismatch instead of reporting
    // thousands.
    for (int n = 1; n <= 17576; ++n)
        ASSERT_EQ(cm::VariableLettersToNumber(cm::GetVariableLetters(n)), n) << n;
}

} // namespace
