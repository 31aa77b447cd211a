// Two program files compared from the command line: each is read alone, with no project around
// it, and the references its lines keep to variables of its own tasks are resolved to letter
// names as a project load resolves them, so that the detail panes name those variables. What
// lies in another file, such as a variable of the main program, is left unresolved (an empty
// letter name) rather than taken from the compared program, which is read as program 1 too.

#include "../kept_comparison.h"
#include "../readable_project.h"
#include "compare_app/app/file_comparison.h"
#include "compare_app/app/project_comparison.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/program_details.h"
#include "compare_app/model/project_store.h"
#include "compare_app/side_handles.h"
#include "foundation/messages.h"
#include "fresh_state.h"
#include "side_loading.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using namespace compare_app::compare;

// A program whose tasks call stored procedures with variable arguments, update variables of
// their own tasks and of the main program (defining task 32768).
const char kReferencingProgram[]
    = VELTRANE_CORPUS_DIR "/compare/TilakHMSI_MGALC-6d9541c2-vs-d204935f-Prg_357/left/Source/"
                          "Prg_357.xml";

constexpr int kMainProgramParent = 32768;

// Two projects, each with a program that refers to its main program: handlers of the main
// program's user events beside user events of the program's own with the same ids (CHIZAI's
// Prg_7.xml), and Updates of main program variables (MagicXPA's Prg_326.xml).
const char kHandlersProject[]
    = VELTRANE_CORPUS_DIR "/projects/Kowa-magic_CHIZAI_411-b10e18e6/CHIZAI.edp";
const char kHandlersProgram[]
    = VELTRANE_CORPUS_DIR "/projects/Kowa-magic_CHIZAI_411-b10e18e6/Source/Prg_7.xml";
constexpr int kHandlersProgramISN = 7;
const char kUpdatesProject[]
    = VELTRANE_CORPUS_DIR "/projects/g64z5qthvz-beep_MagicXPA-08b38618/MagicXPA.edp";
const char kUpdatesProgram[]
    = VELTRANE_CORPUS_DIR "/projects/g64z5qthvz-beep_MagicXPA-08b38618/Source/Prg_326.xml";
constexpr int kUpdatesProgramISN = 326;

class ProgramFilesReferencesTest : public FreshStateTest, protected KeptComparison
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
        return kept(compare_app::app::CompareTwoFiles(
                        side_loading::CopyWithSupportedVersion(aFile, left),
                        side_loading::CopyWithSupportedVersion(aFile, right), flags))
            .compared;
    }

    // The project, read whole on both sides, through a copy whose version the program reads.
    bool compareProjectWithItself(const char *aProjectFile)
    {
        const QString project = compare_test::ReadableProjectFile(
            QString::fromLatin1(aProjectFile), scratch.filePath(QStringLiteral("project")));
        return !project.isEmpty()
            && kept(compare_app::app::LoadAndCompareProjects(project, project)).outcome
            == compare_app::app::ProjectComparisonOutcome::Compared;
    }

    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
    QTemporaryDir scratch;
};

// The program of the left side whose header id is the ISN; 0 when none has it.
int leftProgramOfISN(int aISN)
{
    const ::model::TComp_Data *data = compare_app::model::compareStore().CompData.find(0);
    if (data == nullptr)
        return 0;
    for (std::size_t i = 1; i < data->Programs.size(); ++i) {
        if (data->Programs[i].v10_ID == aISN)
            return int(i);
    }
    return 0;
}

// The logic lines of every task of the left side's program, as its detail pane shows them:
// the top task's and its subtasks'.
std::vector<records::TCodeView_Logic> leftLogicLines(int aProgram)
{
    const foundation::CompareOptions options;
    std::vector<int> tasks { 0 };
    for (const records::TProgram_Array &row :
         BuildTaskRows(compare_app::model::CompareSide(0), aProgram)) {
        if (std::find(tasks.begin(), tasks.end(), row.Task_ID) == tasks.end())
            tasks.push_back(row.Task_ID);
    }
    std::vector<records::TCodeView_Logic> lines;
    for (int task : tasks) {
        const std::vector<records::TCodeView_Logic> logic
            = ShowProgramDetails(side_handles::side(0), aProgram, task, options).Logic;
        lines.insert(lines.end(), logic.begin(), logic.end());
    }
    return lines;
}

// The description of the user event of the program's task with that platform id; empty when
// it has none.
QString eventDescription(int aSide, int aProgram, int aTask, int aV10ID)
{
    const ::model::TComp_Data *data = compare_app::model::compareStore().CompData.find(aSide);
    for (const records::TEvent &event : data ? data->Events : std::vector<records::TEvent> {}) {
        if (event.Program_ID == aProgram && event.Task_ID == aTask && event.v10_ID == aV10ID)
            return event.Description;
    }
    return {};
}

bool handlesMainProgramEvent(const records::TCodeView_Logic &aLine)
{
    return aLine.OpType == records::otNone && aLine.EventHandler.Event_Type == QLatin1Char('U')
        && aLine.EventHandler.v10_UserEventParentID == kMainProgramParent;
}

const records::TOperation_Update *leftUpdateOf(const records::TCodeView_Logic &aLine)
{
    const ::model::TComp_Data *data = compare_app::model::compareStore().CompData.find(0);
    if (aLine.OpType != records::otUpdate || data == nullptr || aLine.Operation_Index < 0
        || std::size_t(aLine.Operation_Index) >= data->Operations_Update.size())
        return nullptr;
    return &data->Operations_Update[std::size_t(aLine.Operation_Index)];
}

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
                EXPECT_TRUE(update.Field.isEmpty()) << update.Field.text().toStdString();
            } else {
                ++own;
                EXPECT_TRUE(isLetterName(update.Field)) << update.Field.text().toStdString();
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
    const ProgramComparisonState &programs = projects.programs;
    int named = 0;
    for (const records::TProgram_Array &row : programs.LeftProgramRows) {
        if (row.BlankLine)
            continue;
        const ProgramDetailSide left
            = ShowProgramDetails(side_handles::side(0), row.Program_ID, row.Task_ID, options);
        for (const records::TSQLCommand_array &line : left.SQLCommands) {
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

// A program file compared alone stands in the main program's place (program 1) without being
// the main program: a handler of one of the main program's user events names no event, though
// the compared program has a user event of its own under the same id.
TEST_F(ProgramFilesReferencesTest, HandlersOfMainProgramEventsNameNoEventOfTheComparedProgram)
{
    if (!QFileInfo::exists(QString::fromLatin1(kHandlersProgram)))
        GTEST_SKIP() << "corpus program not found: " << kHandlersProgram;
    ASSERT_TRUE(compareWithItself(QString::fromLatin1(kHandlersProgram)));

    int handlers = 0;
    int sharedIds = 0;

    for (const records::TCodeView_Logic &line : leftLogicLines(1)) {
        if (!handlesMainProgramEvent(line))
            continue;
        ++handlers;
        SCOPED_TRACE(line.Display_text.toStdString());
        if (!eventDescription(0, 1, 0, line.EventHandler.v10_UserEventID).isEmpty())
            ++sharedIds;
        EXPECT_EQ(line.Columns.Column2.trimmed(), QStringLiteral("Event"));
    }
    EXPECT_GT(handlers, 0);
    // The program's own event under a main program event's id is what a wrong lookup shows.
    EXPECT_GT(sharedIds, 0);
}

// An Update of a main program variable shows neither letters nor a name: the letters the
// compared program's own first variables have would name another variable. Updates of the
// program's own variables keep their letters.
TEST_F(ProgramFilesReferencesTest, UpdatesOfMainProgramVariablesShowNoLetters)
{
    int own = 0;
    for (const char *file : { kReferencingProgram, kUpdatesProgram }) {
        SCOPED_TRACE(file);
        if (!QFileInfo::exists(QString::fromLatin1(file)))
            GTEST_SKIP() << "corpus program not found: " << file;
        ASSERT_TRUE(compareWithItself(QString::fromLatin1(file)));
        int main = 0;
        for (const records::TCodeView_Logic &line : leftLogicLines(1)) {
            const records::TOperation_Update *update = leftUpdateOf(line);
            if (update == nullptr)
                continue;
            SCOPED_TRACE(line.Columns.Column5.toStdString());
            if (update->v10_ParentID == kMainProgramParent) {
                ++main;
                EXPECT_TRUE(line.Columns.Column5.trimmed().isEmpty());
            } else {
                ++own;
                EXPECT_TRUE(isLetterName(line.Columns.Column5.section(QLatin1Char(' '), 0, 0)));
            }
        }
        EXPECT_GT(main, 0);
        compare_app::app::ClearAllCompareData();
    }
    EXPECT_GT(own, 0);
}

// The same programs in a whole-project load, where program 1 is the main program: the
// handlers name the main program's events and the Updates its variables.
TEST_F(ProgramFilesReferencesTest, AProjectLoadStillNamesTheMainProgramsObjects)
{
    for (const char *project : { kHandlersProject, kUpdatesProject }) {
        if (!QFileInfo::exists(QString::fromLatin1(project)))
            GTEST_SKIP() << "corpus project not found: " << project;
    }
    ASSERT_TRUE(compareProjectWithItself(kHandlersProject));
    const int handlersProgram = leftProgramOfISN(kHandlersProgramISN);
    ASSERT_GT(handlersProgram, 1);
    int handlers = 0;
    for (const records::TCodeView_Logic &line : leftLogicLines(handlersProgram)) {
        if (!handlesMainProgramEvent(line))
            continue;
        ++handlers;
        SCOPED_TRACE(line.Display_text.toStdString());
        const QString name = eventDescription(0, 1, 0, line.EventHandler.v10_UserEventID);
        EXPECT_FALSE(name.isEmpty());
        EXPECT_EQ(line.Columns.Column2, QStringLiteral("Event ") + name);
    }
    EXPECT_GT(handlers, 0);

    compare_app::app::ClearAllCompareData();
    ASSERT_TRUE(compareProjectWithItself(kUpdatesProject));
    const int updatesProgram = leftProgramOfISN(kUpdatesProgramISN);
    ASSERT_GT(updatesProgram, 1);
    int updates = 0;
    for (const records::TCodeView_Logic &line : leftLogicLines(updatesProgram)) {
        const records::TOperation_Update *update = leftUpdateOf(line);
        if (update == nullptr || update->v10_ParentID != kMainProgramParent)
            continue;
        ++updates;
        SCOPED_TRACE(line.Columns.Column5.toStdString());
        // "<letters>   <name>" of a variable of the main program's top task.
        const QString letters = line.Columns.Column5.section(QLatin1Char(' '), 0, 0);
        EXPECT_TRUE(isLetterName(letters));
        EXPECT_FALSE(line.Columns.Column5.section(QStringLiteral("   "), 1).trimmed().isEmpty());
    }
    EXPECT_GT(updates, 0);
}

} // namespace
