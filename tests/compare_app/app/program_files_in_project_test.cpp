// Two program files compared from the command line while the current project is known and the
// supporting-files option is on: each side reads that project's repositories and main program,
// then its file as the side's program 2, so the lines of the two files name the main program's
// variables and events, the data sources and the components' items as a load of the whole
// project names them. Without the option or the project's folder the files are read alone, as
// before.

#include "compare_app/app/file_comparison.h"
#include "compare_app/app/project_comparison.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/program_details.h"
#include "compare_app/compare/repositories_loaded.h"
#include "compare_app/loading/project_loading.h"
#include "compare_app/model/project_store.h"
#include "compare_app/side_handles.h"
#include "foundation/messages.h"
#include "fresh_state.h"
#include "reference_project_test.h"
#include "side_loading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace compare_app::compare;

// CHIZAI's Prg_7.xml handles user events of the main program, reads tables of the project and
// names variables of its own tasks.
const char kChizaiProject[]
    = VELTRANE_CORPUS_DIR "/projects/Kowa-magic_CHIZAI_411-b10e18e6/CHIZAI.edp";
const char kChizaiProgram[]
    = VELTRANE_CORPUS_DIR "/projects/Kowa-magic_CHIZAI_411-b10e18e6/Source/Prg_7.xml";
constexpr int kChizaiProgramISN = 7;
// MagicXPA's Prg_326.xml updates variables of the main program.
const char kXpaProject[]
    = VELTRANE_CORPUS_DIR "/projects/g64z5qthvz-beep_MagicXPA-08b38618/MagicXPA.edp";
const char kXpaProgram[]
    = VELTRANE_CORPUS_DIR "/projects/g64z5qthvz-beep_MagicXPA-08b38618/Source/Prg_326.xml";
constexpr int kXpaProgramISN = 326;

constexpr int kComparedProgram = 2;

// Every data-view and logic line of the side's program as its detail panes show it, task after
// task. A data view's Declare lines name their data sources through an index into the side's
// data-source uses, past the main program's own.
QStringList programLogicTexts(int aSide, int aProgram)
{
    const foundation::CompareOptions options = compare_app::app::WithRepositoriesLoaded();
    std::vector<int> tasks { 0 };
    for (const records::TProgram_Array &row :
         BuildTaskRows(compare_app::model::CompareSide(aSide), aProgram))
        tasks.push_back(row.Task_ID);
    QStringList texts;
    for (int task : tasks) {
        const ProgramDetailSide side
            = ShowProgramDetails(side_handles::side(aSide), aProgram, task, options);
        for (const auto *section : { &side.DataView, &side.Logic }) {
            for (const records::TCodeView_Logic &line : *section) {
                const records::TLogicLineColumn &c = line.Columns;
                texts << QStringList { line.Display_text, c.Column1, c.Column2,
                                       c.Column3,         c.Column4, c.Column5,
                                       c.Column6,         c.Column7, c.Column8 }
                             .join(QLatin1Char('|'));
            }
        }
    }
    return texts;
}

int programOfISNOnSide(int aSide, int aISN)
{
    const ::model::TComp_Data *data = compare_app::model::compareStore().CompData.find(aSide);
    for (std::size_t i = 1; data && i < data->Programs.size(); ++i) {
        if (data->Programs[i].v10_ID == aISN)
            return int(i);
    }
    return 0;
}

class ProgramFilesInProjectTest : public ReferenceProjectTest
{
protected:
    compare_app::app::FileComparisonResult comparePrograms(const QString &aLeft,
                                                           const QString &aRight)
    {
        compare_app::app::CompareKindFlags flags;
        flags.FilesHoldPrograms = true;
        return kept(compare_app::app::CompareTwoFiles(aLeft, aRight, flags));
    }
    // What a load of the whole project shows of the program's lines.
    QStringList wholeProjectTexts(const char *aProjectFile, int aISN)
    {
        const QString project = readableProject(aProjectFile);
        EXPECT_EQ(kept(compare_app::app::LoadAndCompareProjects(project, project)).outcome,
                  compare_app::app::ProjectComparisonOutcome::Compared);
        const int program = programOfISNOnSide(0, aISN);
        EXPECT_GT(program, 1);
        QStringList texts = programLogicTexts(0, program);
        compare_app::app::ClearAllCompareData();
        return texts;
    }
};

bool corpusHas(std::initializer_list<const char *> aFiles)
{
    for (const char *file : aFiles) {
        if (!QFileInfo::exists(QString::fromLatin1(file)))
            return false;
    }
    return true;
}

TEST_F(ProgramFilesInProjectTest, LinesNameWhatAWholeProjectLoadNames)
{
    const struct
    {
        const char *project;
        const char *program;
        int isn;
    } cases[] = { { kChizaiProject, kChizaiProgram, kChizaiProgramISN },
                  { kXpaProject, kXpaProgram, kXpaProgramISN } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program);
        if (!corpusHas({ c.project, c.program }))
            GTEST_SKIP() << "corpus project not found: " << c.project;
        const QStringList expected = wholeProjectTexts(c.project, c.isn);
        ASSERT_FALSE(expected.isEmpty());

        setReference(c.project, true);
        ASSERT_TRUE(compare_app::app::ReferenceRepositoriesLoaded());
        const QString file = QString::fromLatin1(c.program);
        const compare_app::app::FileComparisonResult result
            = comparePrograms(readableCopy(file), readableCopy(file));
        ASSERT_TRUE(result.compared);
        EXPECT_TRUE(AreRepositoriesLoaded(compare_app::app::startupState().RepositoriesLoaded));
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(side);
            const ::model::TComp_Data *data
                = compare_app::model::compareStore().CompData.find(side);
            ASSERT_NE(data, nullptr);
            // The reference project's repositories stand beside the program.
            EXPECT_FALSE(data->Tables.empty());
            EXPECT_FALSE(data->MainProgramNotRead);
            const std::vector<records::TProgram_Array> &rows = side == 0
                ? projects.programs.LeftProgramRows
                : projects.programs.RightProgramRows;
            ASSERT_FALSE(rows.empty());
            EXPECT_EQ(rows.front().Program_ID, kComparedProgram);
            EXPECT_EQ(rows.front().FlowISN, c.isn);
            for (const records::TProgram_Array &row : rows)
                EXPECT_EQ(row.Program_ID, kComparedProgram) << row.Display_Text.toStdString();
            const QStringList texts = programLogicTexts(side, kComparedProgram);
            ASSERT_EQ(texts.size(), expected.size());
            for (qsizetype i = 0; i < texts.size(); ++i)
                EXPECT_EQ(texts[i], expected[i]) << i;
        }
        compare_app::app::ClearAllCompareData();
        compare_app::app::startupState().RepositoriesLoaded.RepositoryFilesLoaded = false;
    }
}

// Without the option, or with a reference folder that does not exist, the files are read alone:
// the compared program is program 1 of its side, and the lines are those of such a run.
TEST_F(ProgramFilesInProjectTest, WithoutTheOptionOrTheFolderTheFilesAreReadAlone)
{
    if (!corpusHas({ kChizaiProject, kChizaiProgram }))
        GTEST_SKIP() << "corpus project not found: " << kChizaiProject;
    const QString file = QString::fromLatin1(kChizaiProgram);
    ASSERT_TRUE(comparePrograms(readableCopy(file), readableCopy(file)).compared);
    const QStringList alone = programLogicTexts(0, 1);
    ASSERT_FALSE(alone.isEmpty());
    compare_app::app::ClearAllCompareData();
    const QStringList named = wholeProjectTexts(kChizaiProject, kChizaiProgramISN);
    // The lines of a program read alone differ from the project's: else nothing is shown here.
    ASSERT_NE(alone, named);

    const auto setNoFolder = [&] {
        compare_app::app::startupState().ReferenceSourceFolder
            = scratch.filePath(QStringLiteral("no such folder"));
        compare_app::app::startupState().RepositoriesLoaded.SupportingFilesOption = true;
    };
    const auto setOptionOff = [&] { setReference(kChizaiProject, false); };
    for (const std::function<void()> &configure :
         { std::function<void()>(setNoFolder), std::function<void()>(setOptionOff) }) {
        configure();
        EXPECT_FALSE(compare_app::app::ReferenceRepositoriesLoaded());
        ASSERT_TRUE(comparePrograms(readableCopy(file), readableCopy(file)).compared);
        EXPECT_FALSE(AreRepositoriesLoaded(compare_app::app::startupState().RepositoriesLoaded));
        ASSERT_FALSE(projects.programs.LeftProgramRows.empty());
        EXPECT_EQ(projects.programs.LeftProgramRows.front().Program_ID, 1);
        EXPECT_EQ(programLogicTexts(0, 1), alone);
        compare_app::app::ClearAllCompareData();
    }
}

// A reference folder that holds no project still lets the two files be compared: what it
// cannot name stays unnamed, and the change count is that of the files read alone.
TEST_F(ProgramFilesInProjectTest, AnEmptyReferenceFolderStillComparesTheFiles)
{
    if (!corpusHas({ kChizaiProgram }))
        GTEST_SKIP() << "corpus program not found: " << kChizaiProgram;
    const QString file = QString::fromLatin1(kChizaiProgram);
    const QString left = readableCopy(file);
    const QString right = readableCopy(file);
    ASSERT_TRUE(
        compare_test::ReplaceInFile(right, "name=\"V_FREEWORD\"", "name=\"V_FREEWORD_RENAMED\""));
    const compare_app::app::FileComparisonResult alone = comparePrograms(left, right);
    ASSERT_TRUE(alone.compared);
    ASSERT_GT(alone.changes, 0);
    compare_app::app::ClearAllCompareData();

    const QString empty = scratch.filePath(QStringLiteral("empty project"));
    ASSERT_TRUE(QDir().mkpath(empty));
    compare_app::app::startupState().ReferenceSourceFolder = empty;
    compare_app::app::startupState().RepositoriesLoaded.SupportingFilesOption = true;
    const compare_app::app::FileComparisonResult result = comparePrograms(left, right);
    ASSERT_TRUE(result.compared) << result.failure.toStdString();
    EXPECT_EQ(result.changes, alone.changes);
    EXPECT_FALSE(projects.programs.LeftProgramRows.empty());
}

// With the project read around the files, a program against itself ends "no changes" and
// against a copy with a renamed column ends with changes.
TEST_F(ProgramFilesInProjectTest, ExitCodeOfARunInTheProject)
{
    if (!corpusHas({ kChizaiProject, kChizaiProgram }))
        GTEST_SKIP() << "corpus project not found: " << kChizaiProject;
    setReference(kChizaiProject, true);
    const QString file = QString::fromLatin1(kChizaiProgram);
    const QString left = readableCopy(file);
    const QString same = readableCopy(file);
    const QString edited = readableCopy(file);
    ASSERT_TRUE(
        compare_test::ReplaceInFile(edited, "name=\"V_FREEWORD\"", "name=\"V_FREEWORD_RENAMED\""));

    const compare_app::app::FileComparisonResult unchanged = comparePrograms(left, same);
    ASSERT_TRUE(unchanged.compared);
    EXPECT_EQ(unchanged.changes, 0);
    EXPECT_EQ(compare_app::app::CommandLineComparisonExitCode(unchanged, false),
              compare_app::app::CompareExit::NoChanges);

    const compare_app::app::FileComparisonResult changed = comparePrograms(left, edited);
    ASSERT_TRUE(changed.compared);
    EXPECT_GT(changed.changes, 0);
    EXPECT_EQ(compare_app::app::CommandLineComparisonExitCode(changed, true),
              compare_app::app::CompareExit::Changes);
    EXPECT_EQ(compare_app::app::CommandLineComparisonExitCode(changed, false),
              compare_app::app::CompareExit::Success);
}

} // namespace
