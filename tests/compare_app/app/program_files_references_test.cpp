// Two program files compared from the command line: each is read alone, with no project around
// it, and the references its lines keep to variables of its own tasks are resolved to letter
// names as a project load resolves them, so that the detail panes name those variables. What
// lies in another file, such as a variable of the main program, is left unresolved (an empty
// letter name) rather than taken from the compared program, which is read as program 1 too.

#include "compare_app/app/file_comparison.h"
#include "compare_app/app/project_comparison.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/program_details.h"
#include "compare_app/model/project_store.h"
#include "foundation/messages.h"
#include "fresh_state.h"
#include "side_loading.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace compare_app::compare;

// A program whose tasks call stored procedures with variable arguments, update variables of
// their own tasks and of the main program (defining task 32768).
const char kReferencingProgram[]
    = VELTRANE_CORPUS_DIR "/compare/TilakHMSI_MGALC-6d9541c2-vs-d204935f-Prg_357/left/Source/"
                          "Prg_357.xml";

constexpr int kMainProgramParent = 32768;

class ProgramFilesReferencesTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        compare_app::app::ClearAllCompareData();
        ASSERT_TRUE(scratch.isValid());
    }
    void TearDown() override { compare_app::app::ClearAllCompareData(); }

    // The file is exported after 4.8.1, which the version rule refuses: each side reads a copy
    // whose version is lowered to one it reads, the content as it is.
    bool compareWithItself(const QString &aFile)
    {
        const QString left = scratch.filePath(QStringLiteral("left"));
        const QString right = scratch.filePath(QStringLiteral("right"));
        QDir().mkpath(left);
        QDir().mkpath(right);
        compare_app::app::CompareKindFlags flags;
        flags.FilesHoldPrograms = true;
        return compare_app::app::CompareTwoFiles(
                   side_loading::CopyWithSupportedVersion(aFile, left),
                   side_loading::CopyWithSupportedVersion(aFile, right), flags)
            .compared;
    }

    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
    QTemporaryDir scratch;
};

bool isLetterName(const QString &aText)
{
    static const QRegularExpression letters(QStringLiteral("^[A-Z]+$"));
    return letters.match(aText).hasMatch();
}

TEST_F(ProgramFilesReferencesTest, VariablesOfTheProgramsOwnTasksTakeTheirLetterNames)
{
    if (!QFileInfo::exists(QString::fromLatin1(kReferencingProgram)))
        GTEST_SKIP() << "corpus program not found: " << kReferencingProgram;
    ASSERT_TRUE(compareWithItself(QString::fromLatin1(kReferencingProgram)));

    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        const ::model::TComp_Data *data = compare_app::model::compareStore().CompData.find(side);
        ASSERT_NE(data, nullptr);
        int own = 0;
        int main = 0;
        for (const records::TOperation_Update &update : data->Operations_Update) {
            if (update.v10_VariableID <= 0)
                continue;
            SCOPED_TRACE(update.Task_ID);
            if (update.v10_ParentID == kMainProgramParent) {
                ++main;
                // The main program was not read: its variable stays unnamed.
                EXPECT_TRUE(update.Field.isEmpty()) << update.Field.toStdString();
            } else {
                ++own;
                EXPECT_TRUE(isLetterName(update.Field)) << update.Field.toStdString();
            }
        }
        // The file holds both kinds; without them the checks above prove nothing.
        EXPECT_GT(own, 0);
        EXPECT_GT(main, 0);

        int arguments = 0;
        for (const records::TSQL_Input_Argument &argument : data->SQL_Input_Arguments) {
            if (argument.v10_VariableID <= 0)
                continue;
            ++arguments;
            EXPECT_TRUE(isLetterName(argument.Arg_Var)) << argument.Arg_Var.toStdString();
        }
        for (const records::TSQL_Output_Argument &argument : data->SQL_Output_Arguments) {
            if (argument.Expression != 0)
                continue;
            ++arguments;
            EXPECT_TRUE(isLetterName(argument.Arg_Var)) << argument.Arg_Var.toStdString();
        }
        EXPECT_GT(arguments, 0);
    }
}

TEST_F(ProgramFilesReferencesTest, DirectSQLLinesNameTheirVariables)
{
    if (!QFileInfo::exists(QString::fromLatin1(kReferencingProgram)))
        GTEST_SKIP() << "corpus program not found: " << kReferencingProgram;
    ASSERT_TRUE(compareWithItself(QString::fromLatin1(kReferencingProgram)));

    // "#<n> Var:  [<letters>]  <name>" and the return code's "[<letters>]  <name>", both with
    // a letter name and a variable name.
    static const QRegularExpression argument(
        QStringLiteral("^#\\d+ Var:  \\[([A-Z]+)\\]  (\\S.*)$"));
    static const QRegularExpression anyVariable(QStringLiteral("Var:  \\["));
    const foundation::CompareOptions options;
    const ProgramComparisonState &programs = programComparison();
    int named = 0;
    for (const records::TProgram_Array &row : programs.LeftProgramRows) {
        if (row.BlankLine)
            continue;
        ShowProgramDetails(0, row.Program_ID, row.Task_ID, options);
        for (const records::TSQLCommand_array &line : programDetails().Left.SQLCommands) {
            if (!line.Display_text.contains(anyVariable))
                continue;
            SCOPED_TRACE(row.Display_Text.toStdString());
            EXPECT_TRUE(argument.match(line.Display_text).hasMatch())
                << line.Display_text.toStdString();
            ++named;
        }
    }
    EXPECT_GT(named, 0);
}

} // namespace
