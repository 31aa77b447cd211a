// References inside a compare side's programs: forms and I/O files numbered over the program,
// variables as letters and names, expressions rewritten, on one small side.

#include "compare_app/model/project_store.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/text/references.h"
#include "fresh_state.h"
#include "model/project_store.h"
#include "text/property_decoders.h"

#include <gtest/gtest.h>

namespace {

using namespace compare_app::text;
using compare_app::model::compareStore;
using compare_app::model::TComp_Data;
using namespace records;

// Each test asks about one stored side, slot 0, whose objects carry a number and a different
// identifier, so a lookup by the wrong key gives another answer. SetUp fills the project being
// loaded, indexes it, stores it, and only then sets the main program's form count in the stored
// copy. Tests may change that copy or the version flags, and TearDown clears both. In these
// references 32768 in place of a task or level means the main program.
class ReferencesTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        compareStore().reset();
        compare_app::readers::readersState().versions.reset();
        TComp_Data &d = *::model::sideData(-1);
        // Program rows are found by position, so four rows hold programs 1 to 3 and row 0 stays
        // unused. Their identifiers are 101 to 103, so a reference to 103 has to be turned into
        // program 3.
        d.Programs.resize(4);
        for (int p = 1; p < 4; ++p) {
            d.Programs[std::size_t(p)].Program_ID = p;
            d.Programs[std::size_t(p)].v10_ID = 100 + p;
        }
        d.Programs[1].Main_Program = true;
        d.Programs[3].Initial_Mode = QStringLiteral("M");
        d.Programs[2].SourceVersion = QStringLiteral("13030.00");
        d.Programs[3].SourceVersion = QStringLiteral("14081.00");
        // Program 3: task 1 under its top level, task 2 under task 1.
        const auto task = [](int aID, int aParent, int aV10ID, int aForms, int aIOFiles) {
            TTask t;
            t.Program_ID = 3;
            t.Task_ID = aID;
            t.UpTask_ID = aParent;
            t.v10_ID = aV10ID;
            // The start is the count of forms before the task's own: task 1 starts at 2, so its
            // form 1 is number 3 of the program. Its I/O file 1 follows a start of 1 and is number
            // 2.
            t.FormCountStart = aForms;
            t.IOFileCountStart = aIOFiles;
            return t;
        };
        d.Tasks = { task(1, 0, 31, 2, 1), task(2, 1, 32, 5, 3) };
        d.Tasks[0].Initial_Mode = QStringLiteral("2");
        const auto form = [](int aProgram, int aTask, int aV10ID, const char *aName) {
            TDisplay f;
            f.Program_ID = aProgram;
            f.Task_ID = aTask;
            f.Display_ID = 1;
            f.v10_ID = aV10ID;
            f.Name = QString::fromLatin1(aName);
            return f;
        };
        d.Displays = { form(1, 0, 11, "MainForm"), form(3, 0, 21, "TopForm"),
                       form(3, 1, 41, "TaskForm"), form(3, 2, 51, "Deep") };
        TIOFile file;
        file.Program_ID = 3;
        file.Task_ID = 1;
        file.IOFile_ID = 1;
        file.FlowISN = 7;
        file.Name = QStringLiteral("Print");
        d.IOFiles = { file };
        const auto select = [](int aProgram, int aTask, int aNumber, int aFieldID, int aISN) {
            TOperation_Select s;
            s.Program_ID = aProgram;
            s.Task_ID = aTask;
            s.Variable_AA_ID = aNumber;
            s.v10_Field_ID = aFieldID;
            s.Field_ISN = aISN;
            s.Select_MOD = QLatin1Char('V');
            return s;
        };
        // Variable numbers 3, 4 and 5 are the letters C, D and E. D has the v10_Field_ID 5 and the
        // Field_ISN 50, so a test can tell which of the two keys was used.
        d.Operations_Select
            = { select(1, 0, 3, 3, 3), select(3, 0, 4, 5, 50), select(3, 1, 5, 6, 60) };
        d.Operations_Select[2].Changed_Name = QStringLiteral("Total");
        TVirtual_Field mainC;
        mainC.Program_ID = 1;
        mainC.Task_ID = 0;
        mainC.Field_ID = 3;
        mainC.ISN = 3;
        mainC.Field_Name = QStringLiteral("MainC");
        d.Virtuals = { mainC };
        TExpression expression;
        expression.Program_ID = 3;
        expression.Task_ID = 1;
        expression.Exp_ID = 2;
        expression.FlowISN = 90;
        expression.Expression = QStringLiteral("Date()");
        d.Expressions = { expression };
        // The indexes are built while the project is still the one being loaded; storing then puts
        // it in slot 0, where the tests look.
        compare_app::model::BuildNewIndexes();
        compare_app::model::StoreLoadedProjectIntoCompData(QString(), QString(), -1);
        // The count is set in the stored copy. The main program has one form, so the forms of
        // program 3's task 0 are numbered from 2.
        compareStore().CompData.writable(0)->MAIN_PRG_DSPS = 1;
    }

    void TearDown() override
    {
        // One test leaves the 1310 flags set and others edit the stored side, so both are cleared
        // to keep the tests independent of their order.
        compareStore().reset();
        compare_app::readers::readersState().versions.reset();
        FreshStateTest::TearDown();
    }
};

TEST_F(ReferencesTest, FormsAndIOFilesAreNumberedOverTheProgram)
{
    EXPECT_EQ(GetGlobalFormNumber(0, 3, 0, 21), 2) << "task 0 follows the main program's forms";
    EXPECT_EQ(GetGlobalFormNumber(0, 3, 1, 41), 3);
    EXPECT_EQ(GetGlobalFormNumber(0, 3, 32768, 11), 1) << "the main program's own";
    EXPECT_EQ(GetGlobalFormNumber(5, 3, 1, 41), 0) << "a side beyond the store";
    EXPECT_EQ(GetGlobalIOFileNumber(0, 3, 1, 7), 2);
    EXPECT_EQ(GetGlobalIOFileNumber(0, 3, 0, 7), 0) << "task 0 adds nothing and has none";

    // Older sources: a reference counts parent levels, and the task's own forms go by id.
    const ItemNumbers own = GetFormNumbers(0, 3, 1, 0, 1);
    EXPECT_EQ(own.Local, 1);
    EXPECT_EQ(own.Global, 3);
    EXPECT_EQ(own.Name, "TaskForm");
    // One level up from task 2 is task 1, and there the form is found by its identifier 41, not by
    // its Display_ID.
    const ItemNumbers parent = GetFormNumbers(0, 3, 2, 1, 41);
    EXPECT_EQ(parent.Local, 1);
    EXPECT_EQ(parent.Global, 3);
    EXPECT_EQ(parent.Name, "TaskForm");
    const ItemNumbers ioFile = GetIOFileNumbers(0, 3, 2, 1, 7);
    EXPECT_EQ(ioFile.Local, 1);
    EXPECT_EQ(ioFile.Global, 2);
    EXPECT_EQ(ioFile.Name, "Print");
}

TEST_F(ReferencesTest, TaskReferencesFollowTheProgramsISNs)
{
    EXPECT_EQ(GetTaskIDFromV10ID(0, 3, 2, 0), 0);
    EXPECT_EQ(GetTaskIDFromV10ID(0, 3, 2, 31), 1);
    EXPECT_EQ(GetTaskIDFromV10ID(0, 3, 2, 32768), 32768);
    // With unique ISNs in the program a reference of 0 means the asking task, here 2, and no
    // longer task 0.
    compareStore().CompData.writable(0)->Programs[3].HasUniqueISN = true;
    EXPECT_EQ(GetTaskIDFromV10ID(0, 3, 2, 0), 2);
}

TEST_F(ReferencesTest, VariableLettersByTheSourcesKey)
{
    // Mode "%" in a program without unique ISNs, own task: the key is the Field_ISN.
    EXPECT_EQ(GetVariableLettersByFieldRef(0, 3, 0, QStringLiteral("%"), 50, 0), "D");
    // Without a mode the key is the v10_Field_ID, so 50 matches nothing while 5 finds D.
    EXPECT_EQ(GetVariableLettersByFieldRef(0, 3, 0, QString(), 50, 0), "");
    EXPECT_EQ(GetVariableLettersByFieldRef(0, 3, 0, QString(), 5, 0), "D");
    EXPECT_EQ(GetVariableLettersByFieldRef(0, 3, 1, QString(), 3, 32768), "C");
    EXPECT_EQ(GetFieldLetters(0, 3, 1, 5, 1), "D") << "one level up";
    EXPECT_EQ(GetSelectFieldISNByV10ID(0, 3, 0, 5), 50);
    // Field 6 belongs to task 1, so asking in task 0 gives 0, the answer for no match.
    EXPECT_EQ(GetSelectFieldISNByV10ID(0, 3, 0, 6), 0);
}

TEST_F(ReferencesTest, InitialModeIsAWordOrItsExpression)
{
    EXPECT_EQ(GetTaskInitialModeText(0, 3, 0), ::text::DecodeInitialMode(QStringLiteral("M")));
    EXPECT_FALSE(GetTaskInitialModeText(0, 3, 0).isEmpty());
    // Before 13.10 the number is the expression's id, from 13.10 on its FlowISN.
    EXPECT_EQ(GetTaskInitialModeText(0, 3, 1), "Date()");
    compareStore().CompData.writable(0)->Tasks[0].Initial_Mode = QStringLiteral("90");
    // No expression has the id 90, so the text is empty until the 1310 flags make 90 match the
    // FlowISN.
    EXPECT_EQ(GetTaskInitialModeText(0, 3, 1), "");
    compare_app::readers::SetSourceVersionFlags(QStringLiteral("1310"));
    EXPECT_EQ(GetTaskInitialModeText(0, 3, 1), "Date()");
}

TEST_F(ReferencesTest, SourceVersionIsEachProgramsOwn)
{
    EXPECT_EQ(GetProgramSourceVersion(0, 2), "13030.00");
    EXPECT_EQ(GetProgramSourceVersion(0, 3), "14081.00");
    // A program past the side's rows, and a side nothing was stored in, give nothing rather
    // than a neighbour's version.
    EXPECT_EQ(GetProgramSourceVersion(0, 4), "");
    EXPECT_EQ(GetProgramSourceVersion(0, -1), "");
    EXPECT_EQ(GetProgramSourceVersion(1, 3), "");
}

TEST_F(ReferencesTest, ExpressionsReadAsTheStudioShowsThem)
{
    struct Case
    {
        const char *text;
        const char *expected;
    };
    for (const Case &c : std::vector<Case> {
             { "'{103,0}'PROG", "'3'PROG" },
             { "'{32768,3}'VAR", "'C'VAR" },
             { "'90'EXP", "'2'EXP" },
             { "{32768,3}+1", "MainC+1" },
             { "{1,6}", "??" },
             { "{0,99}", "??" },
             { "   ", "" },
             { "A+1", "A+1" },
         }) {
        EXPECT_EQ(TranslateExpressionLiterals(0, QString::fromLatin1(c.text), 3, 1),
                  QString::fromLatin1(c.expected))
            << c.text;
    }
    // A reference of the task's own names the variable by its changed name.
    EXPECT_EQ(TranslateExpressionLiterals(0, QStringLiteral("{0,6}*2"), 3, 1), "Total*2");
}

TEST_F(ReferencesTest, QuotedAndBracketedParts)
{
    EXPECT_EQ(StripQuotedParts(QStringLiteral("A'bc'D"), QLatin1Char('\'')), "AD");
    EXPECT_EQ(StripQuotedParts(QStringLiteral("ABC"), QLatin1Char('\'')), "ABC");
    // Brackets are matched by depth: the ) after b closes only the inner pair, so the text runs on
    // to the one before d. Without a closing bracket it runs to the end, and without an opening
    // one the whole text comes back.
    EXPECT_EQ(GetBracketedText(QStringLiteral("f(a(b)c)d"), QLatin1Char('('), QLatin1Char(')')),
              "a(b)c");
    EXPECT_EQ(GetBracketedText(QStringLiteral("f(a(b"), QLatin1Char('('), QLatin1Char(')')), "a(b");
    EXPECT_EQ(GetBracketedText(QStringLiteral("plain"), QLatin1Char('('), QLatin1Char(')')),
              "plain");
}

} // namespace
