// Loading program files into the three sides of a merge: the slots they fill, the documents
// kept for the writer by side, and the failures that must stop a merge.

#include "foundation/data_unit.h"
#include "foundation/messages.h"
#include "foundation/version_rules.h"
#include "foundation/vocabulary_state.h"
#include "model/capacities.h"
#include "model/interned_texts.h"
#include "model/loading/workspace.h"
#include "model/program_loader.h"
#include "model/store.h"
#include "model_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <type_traits>

using namespace model;

namespace model_test {
namespace {

QString fixture(const char *aPath)
{
    return QDir(QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_program")).filePath(aPath);
}

QString keptVersion(SourceSide aSide)
{
    return projectStore().keptDocuments[std::size_t(aSide)].version;
}

bool kept(SourceSide aSide)
{
    return projectStore().keptDocuments[std::size_t(aSide)].document != nullptr;
}

const TComp_Data &slot(int aSlot)
{
    return projectStore().Comp_Data.at(std::size_t(aSlot));
}

class ProgramLoaderTest : public ModelFixture
{
protected:
    // The three versions of program 12, without a project around them.
    static MergeSidesRequest threeVersions()
    {
        MergeSidesRequest request;
        request.SourceBranchFile = fixture("source/Prg_12.xml");
        request.TargetBranchFile = fixture("target/Prg_12.xml");
        request.BaseFile = fixture("base/Prg_12.xml");
        return request;
    }

    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
};

TEST_F(ProgramLoaderTest, ThreeVersionsLoadIntoTheirSlotsWithoutAProject)
{
    MergeSidesRequest request = threeVersions();
    request.SourceBranchProjectSourcePath = fixture("project");
    request.TargetBranchProjectSourcePath = fixture("project");
    const MergeSidesResult result = LoadMergeSides(request);

    ASSERT_TRUE(result.ok) << result.failedFiles.join(", ").toStdString();
    EXPECT_TRUE(messages.shown.isEmpty());
    ASSERT_EQ(projectStore().Comp_Data.size(), std::size_t(kMergeStoreSlots));
    // The slots nobody loaded are empty and share nothing with the loaded ones.
    EXPECT_TRUE(slot(0).Programs.empty());
    EXPECT_FALSE(slot(305).gCommentsList.sharesWith(slot(300).gCommentsList));
    EXPECT_FALSE(slot(305).NewIndexes.sharesWith(slot(300).NewIndexes));
    EXPECT_TRUE(slot(305).gCommentsList.empty());

    // Each slot holds its own version only: element 0 empty, the program numbered 1.
    struct Expected
    {
        int slot;
        std::size_t expressions;
        QStringList tasks;
    };
    for (const Expected &e : { Expected { 300, 2, { "A" } }, Expected { 301, 1, { "A", "B" } },
                               Expected { 302, 1, { "A" } } }) {
        SCOPED_TRACE(e.slot);
        const TComp_Data &side = slot(e.slot);
        ASSERT_EQ(side.Programs.size(), 2u);
        EXPECT_TRUE(side.Programs[0].Name.isEmpty());
        EXPECT_EQ(side.Programs[1].Name, QStringLiteral("Orders"));
        EXPECT_EQ(side.Programs[1].Program_ID, 1);
        EXPECT_EQ(side.Expressions.size(), e.expressions);
        QStringList tasks;
        for (const TTask &task : side.Tasks)
            tasks.append(task.Name);
        EXPECT_EQ(tasks, e.tasks);
        EXPECT_EQ(side.SubTasks.size(), e.tasks.size());
        // Started with file arguments: the program's index ranges went with it.
        EXPECT_FALSE(side.NewIndexes.empty());
        EXPECT_EQ(side.ProgsXMLFile, QDir(fixture("project")).filePath("Progs.xml"));
    }

    // Loading the later sides left the source's interned texts in place.
    EXPECT_EQ(GetCommentText(300, slot(300).Programs[1].Comment), QStringLiteral("Source note"));
    EXPECT_EQ(GetCommentText(301, slot(301).Programs[1].Comment), QString());

    // Each input's document is kept as its own side's, with the version it declares.
    EXPECT_EQ(keptVersion(SourceSide::Source), QStringLiteral("14091.00"));
    EXPECT_EQ(keptVersion(SourceSide::Target), QStringLiteral("14100.00"));
    EXPECT_EQ(keptVersion(SourceSide::Ancestor), QStringLiteral("14090.00"));

    // After the load the branches' folders are those of their input files, and references
    // are ids from the ancestor's programs on.
    EXPECT_EQ(projectStore().SourceProjectInfo.SourceFolder, fixture("source"));
    EXPECT_EQ(projectStore().TargetProjectInfo.SourceFolder, fixture("target"));
    EXPECT_TRUE(loadingWorkspace().load.referencesAreIds);
    EXPECT_FALSE(foundation::Vocabulary().MagicInternalEvents.isEmpty());

    const QStringList &log = foundation::GetLoadingLog();
    const auto logged = [&log](const QString &text) {
        return std::any_of(log.begin(), log.end(),
                           [&text](const QString &line) { return line.endsWith(text); });
    };
    EXPECT_TRUE(logged(QStringLiteral("LoadSingleProgram: ") + request.BaseFile));
    EXPECT_TRUE(logged(QStringLiteral("END Loading: ") + request.TargetBranchFile));
}

TEST_F(ProgramLoaderTest, WithTheProjectFolderEachSideHoldsMainProgramInputAndRepositories)
{
    MergeSidesRequest request = threeVersions();
    request.SourceBranchProjectSourcePath = fixture("project");
    request.TargetBranchProjectSourcePath = fixture("project");
    request.LoadSupportingFiles = true;
    request.options.ProjectFolderKnown = true;
    QList<int> sidesDone;
    request.afterSide = [&sidesDone](int aSlot) { sidesDone.append(aSlot); };
    const MergeSidesResult result = LoadMergeSides(request);

    ASSERT_TRUE(result.ok) << result.failedFiles.join(", ").toStdString();
    EXPECT_TRUE(result.failedSupportingFiles.isEmpty());
    EXPECT_EQ(sidesDone, (QList<int> { 300, 301, 302 }));
    for (int s : { 300, 301, 302 }) {
        SCOPED_TRACE(s);
        const TComp_Data &side = slot(s);
        ASSERT_EQ(side.Programs.size(), 3u);
        EXPECT_TRUE(side.Programs[0].Name.isEmpty());
        EXPECT_EQ(side.Programs[1].Name, QStringLiteral("Main Program"));
        EXPECT_EQ(side.Programs[2].Name, QStringLiteral("Orders"));
        EXPECT_EQ(side.Programs[2].Program_ID, 2);
        EXPECT_EQ(side.Rights.size(), 3u); // the project's repositories came along
        EXPECT_EQ(side.Tasks.size(), s == 301 ? 2u : 1u); // the main program has no subtask
        EXPECT_EQ(side.ProjectName, QString()); // no project file was read
    }
    // The main program is read only to resolve references: the kept documents are the inputs.
    EXPECT_EQ(keptVersion(SourceSide::Source), QStringLiteral("14091.00"));
    EXPECT_EQ(keptVersion(SourceSide::Target), QStringLiteral("14100.00"));
    EXPECT_EQ(keptVersion(SourceSide::Ancestor), QStringLiteral("14090.00"));
}

// An input that does not parse fails the load with its message, and never moves another
// side's document into its place: each side keeps its own or none.
TEST_F(ProgramLoaderTest, ABrokenInputFailsTheLoadAndShiftsNoDocument)
{
    const QString broken = fixture("broken/Prg_12.xml");
    for (const SourceSide brokenSide :
         { SourceSide::Source, SourceSide::Target, SourceSide::Ancestor }) {
        SCOPED_TRACE(int(brokenSide));
        ResetModel();
        messages.shown.clear();
        MergeSidesRequest request = threeVersions();
        QString *files[]
            = { &request.SourceBranchFile, &request.TargetBranchFile, &request.BaseFile };
        *files[int(brokenSide)] = broken;

        const MergeSidesResult result = LoadMergeSides(request);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.aborted);
        EXPECT_EQ(result.failedSides, QList<SourceSide> { brokenSide });
        EXPECT_EQ(result.failedFiles, QStringList { broken });
        ASSERT_EQ(messages.shown.size(), 1);
        // The system's text, then what is wrong; the result holds the same reason for the
        // summary of failed files.
        ASSERT_EQ(result.failureReasons.size(), 1);
        const QString reason = result.failureReasons[0];
        EXPECT_TRUE(reason.startsWith(QStringLiteral("XML structure invalid! ")))
            << reason.toStdString();
        EXPECT_GT(reason.size(), 30) << reason.toStdString();
        EXPECT_EQ(messages.shown[0].text,
                  QStringLiteral("Error: ") + broken + QStringLiteral(" - ") + reason);

        EXPECT_FALSE(kept(brokenSide));
        const QString versions[] = { "14091.00", "14100.00", "14090.00" };
        for (const SourceSide side :
             { SourceSide::Source, SourceSide::Target, SourceSide::Ancestor }) {
            if (side != brokenSide)
                EXPECT_EQ(keptVersion(side), versions[int(side)]) << int(side);
        }
        // The broken side holds no program rows to be merged.
        const TComp_Data &brokenSlot = slot(300 + int(brokenSide));
        EXPECT_TRUE(brokenSlot.Tasks.empty());
        EXPECT_TRUE(brokenSlot.Expressions.empty());
    }
}

TEST_F(ProgramLoaderTest, AMissingInputFailsTheLoad)
{
    MergeSidesRequest request = threeVersions();
    request.TargetBranchFile = fixture("target/Prg_99.xml");
    const MergeSidesResult result = LoadMergeSides(request);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failedSides, QList<SourceSide> { SourceSide::Target });
    EXPECT_EQ(result.failedFiles, QStringList { request.TargetBranchFile });
    EXPECT_EQ(result.failureReasons, QStringList { QStringLiteral("file not found") });
    EXPECT_FALSE(kept(SourceSide::Target));
    EXPECT_TRUE(kept(SourceSide::Ancestor));
}

TEST_F(ProgramLoaderTest, ABrokenMainProgramIsReportedAndTheInputStillLoads)
{
    QTemporaryDir project;
    ASSERT_TRUE(project.isValid());
    ASSERT_TRUE(QFile::copy(fixture("broken/Prg_12.xml"), project.filePath("Prg_1.xml")));
    ProgramLoadOptions options;
    options.ProjectFolderKnown = true;
    projectStore().Comp_Data.resize(310);
    const ProgramLoadResult result
        = LoadProgramOnDemand(300, 2, project.path(), fixture("source/Prg_12.xml"), options);
    EXPECT_TRUE(result.loaded());
    EXPECT_EQ(result.failedSupportingFiles, QStringList { project.filePath("Prg_1.xml") });
    EXPECT_EQ(messages.shown.size(), 1);
    ASSERT_EQ(slot(300).Programs.size(), 3u);
    EXPECT_EQ(slot(300).Programs[2].Name, QStringLiteral("Orders"));
    EXPECT_EQ(keptVersion(SourceSide::Source), QStringLiteral("14091.00"));
}

TEST_F(ProgramLoaderTest, CancellingDuringALoadStopsTheSequence)
{
    MergeSidesRequest request = threeVersions();
    request.options.progress = [] { return false; };
    const MergeSidesResult result = LoadMergeSides(request);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.aborted);
    EXPECT_TRUE(slot(301).Programs.empty());
    EXPECT_TRUE(slot(302).Programs.empty());
    EXPECT_FALSE(loadingWorkspace().load.referencesAreIds);
    // The result carries the cancel, and it ends with the load: the next load is not stopped
    // before it reads anything.
    const MergeSidesResult next = LoadMergeSides(threeVersions());
    EXPECT_TRUE(next.ok);
    EXPECT_FALSE(next.aborted);
}

// A program load asks the hook while it builds the sub-task list. A stop there ends it
// Aborted after the program: the program was read whole and the side stored, and the hook is
// not asked again.
TEST_F(ProgramLoaderTest, CancellingAProgramLoadEndsItAbortedWithTheProgramStored)
{
    projectStore().Comp_Data.resize(std::size_t(kMergeStoreSlots));
    ProgramLoadOptions options;
    int calls = 0;
    options.progress = [&calls] {
        ++calls;
        return false;
    };
    const ProgramLoadResult result = LoadProgramOnDemand(kSourceBranchSlot, 1, QString(),
                                                         fixture("source/Prg_12.xml"), options);
    EXPECT_EQ(result.outcome, LoadOutcome::Aborted);
    EXPECT_TRUE(result.aborted);
    EXPECT_FALSE(result.loaded());
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(slot(kSourceBranchSlot).Programs.size(), 2u);
    EXPECT_EQ(slot(kSourceBranchSlot).Programs[1].Name, QStringLiteral("Orders"));
    EXPECT_FALSE(slot(kSourceBranchSlot).SubTasks.empty());

    // Without a stop the same load ends Loaded.
    const ProgramLoadResult again = LoadProgramOnDemand(
        kSourceBranchSlot, 1, QString(), fixture("source/Prg_12.xml"), ProgramLoadOptions {});
    EXPECT_EQ(again.outcome, LoadOutcome::Loaded);
    EXPECT_FALSE(again.aborted);
}

// A blank file argument names the program file by its number in the side's program list, in
// the source folder of the branch that the load slot selects.
TEST_F(ProgramLoaderTest, ABlankFileReadsTheProgramFileOfItsNumber)
{
    QTemporaryDir source, target;
    ASSERT_TRUE(source.isValid() && target.isValid());
    ASSERT_TRUE(QFile::copy(fixture("source/Prg_12.xml"), source.filePath("Prg_0.xml")));
    ASSERT_TRUE(QFile::copy(fixture("target/Prg_12.xml"), target.filePath("Prg_12.xml")));
    LoadState &load = loadingWorkspace().load;
    projectStore().SourceProjectInfo.SourceFolder = source.path();
    projectStore().TargetProjectInfo.SourceFolder = target.path();
    TSinglePrg entry;
    entry.ProgramID = 5;
    entry.FlowISN = 12;
    projectStore().singleProgramLists[1].push_back(entry);

    struct Case
    {
        int loadSlot;
        QString file;
        std::size_t tasks;
    };
    // Load slot 0 with an empty list: number 0 in the source folder. Load slot 1: the right
    // list's file number 12 in the target folder.
    for (const Case &c : { Case { 0, source.filePath("Prg_0.xml"), 1 },
                           Case { 1, target.filePath("Prg_12.xml"), 2 } }) {
        SCOPED_TRACE(c.loadSlot);
        loadingWorkspace().current = TComp_Data {};
        PresizeProgramArrays();
        loadingWorkspace().counters.programs.CurrentProgramID = 1;
        const ProgramLoadResult result
            = LoadSingleProgram(c.loadSlot, 5, QStringLiteral("  "), std::nullopt);
        EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
        EXPECT_EQ(load.loadSlot, c.loadSlot);
        TrimProgramArrays();
        EXPECT_EQ(loadingWorkspace().current.Tasks.size(), c.tasks);
        EXPECT_TRUE(foundation::GetLoadingLog().last().endsWith(c.file));
    }
    EXPECT_FALSE(kept(SourceSide::Source)); // nothing was asked to be kept
}

TEST_F(ProgramLoaderTest, AMissingProgramFileReadsNothingAndLogsNothing)
{
    PresizeProgramArrays();
    const ProgramLoadResult result
        = LoadSingleProgram(0, 0, fixture("source/Prg_404.xml"), SourceSide::Source);
    EXPECT_EQ(result.outcome, LoadOutcome::Missing);
    EXPECT_FALSE(result.loaded());
    EXPECT_TRUE(foundation::GetLoadingLog().isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(loadingWorkspace().counters.programs.CurrentTaskRow, -1);
}

TEST_F(ProgramLoaderTest, ASecondProgramStoredIntoASlotKeepsOnlyItsOwnRows)
{
    ProgramLoadOptions options;
    projectStore().Comp_Data.resize(310);
    ASSERT_TRUE(
        LoadProgramOnDemand(300, 1, QString(), fixture("target/Prg_12.xml"), options).loaded());
    ASSERT_TRUE(
        LoadProgramOnDemand(300, 1, QString(), fixture("source/Prg_12.xml"), options).loaded());
    const TComp_Data &side = slot(300);
    EXPECT_EQ(side.Programs.size(), 3u);
    EXPECT_EQ(side.Tasks.size(), 1u); // the source's subtask A only
    EXPECT_EQ(side.Expressions.size(), 2u);
    // The same side loaded again keeps its latest input.
    EXPECT_EQ(keptVersion(SourceSide::Source), QStringLiteral("14091.00"));
}

TEST_F(ProgramLoaderTest, SideLookupListsAreTheSlotsOwnArrays)
{
    projectStore().Comp_Data.resize(2);
    TComp_Data &side = projectStore().Comp_Data[1];
    side.gCommentsList.rows().push_back(TCommentRecord {});
    UseSideLookupLists(1);
    TComp_Data &current = loadingWorkspace().current;
    EXPECT_TRUE(current.gCommentsList.sharesWith(side.gCommentsList));
    EXPECT_TRUE(current.gBreakLevelList.sharesWith(side.gBreakLevelList));
    EXPECT_TRUE(current.Display_Items_Tree_Controls.sharesWith(side.Display_Items_Tree_Controls));
    current.gBreakLevelList.rows().push_back(QStringLiteral("Task Prefix"));
    EXPECT_EQ(side.gBreakLevelList.size(), 1u);

    // A slot outside the store changes nothing.
    UseSideLookupLists(2);
    UseSideLookupLists(-1);
    EXPECT_TRUE(current.gCommentsList.sharesWith(side.gCommentsList));
}

TEST_F(ProgramLoaderTest, SingleProgramCapacitiesReplaceTheWholeProjectOnes)
{
    InitDataCapacities();
    const DataCapacities &c = loadingWorkspace().capacities;
    EXPECT_EQ(c.Virtuals, 5000); // 500000 for a whole project
    EXPECT_EQ(c.Operations_Select, 5000);
    EXPECT_EQ(c.Display_Items, 1000);
    EXPECT_EQ(c.Displays, 500);
    EXPECT_EQ(c.Event_Handlers, 2000);
    EXPECT_EQ(c.EventArguments, 1000);
    EXPECT_EQ(c.Table_Fields_Props, 10000);
    EXPECT_EQ(c.Magic_Component_Items, 1000);
    // The start-up tables that the run built are still in place.
    EXPECT_EQ(loadingWorkspace().propertyTypes.size(), 8u);
}

// What each start-up routine leaves behind, starting from a program that has built nothing.
class StartUpTablesTest : public ProgramLoaderTest
{
protected:
    void SetUp() override
    {
        ProgramLoaderTest::SetUp();
        ResetModel();
        foundation::Vocabulary().reset();
    }

    static bool sameCapacities(const DataCapacities &aLeft, const DataCapacities &aRight)
    {
        static_assert(std::has_unique_object_representations_v<DataCapacities>,
                      "the capacities are compared byte for byte");
        return std::memcmp(&aLeft, &aRight, sizeof(DataCapacities)) == 0;
    }
    static std::vector<TPropertyTypes> &propertyTypes() { return loadingWorkspace().propertyTypes; }
    static QList<foundation::TNamesTranslation> &names()
    {
        return foundation::Vocabulary().NamesTranslation;
    }
};

TEST_F(StartUpTablesTest, GlobalTablesBuildNamesTypesAndWholeProjectCapacities)
{
    InitGlobalTables();
    const DataCapacities built = loadingWorkspace().capacities;
    EXPECT_EQ(built.Operations_Select, 1432000);
    EXPECT_EQ(built.Display_Items, 1475800);
    EXPECT_EQ(built.Virtuals, 500000);
    EXPECT_EQ(built.Magic_Components, 10000);
    EXPECT_EQ(built.Menu_Level_Stack, 100);
    EXPECT_EQ(built.EventArguments, 0); // only the single-program capacities name it
    ASSERT_EQ(propertyTypes().size(), 8u);
    EXPECT_EQ(propertyTypes()[0].PropertyName, QStringLiteral("MODEL_BROWSER"));
    EXPECT_EQ(propertyTypes()[5].PropertyTypes.size(), 9u);
    EXPECT_TRUE(propertyTypes()[6].PropertyTypes.empty());
    EXPECT_FALSE(names().isEmpty());
    EXPECT_TRUE(foundation::Vocabulary().MagicInternalEvents.isEmpty()); // not its tables

    // Built again over a load that changed them: the same tables, no rows added.
    const qsizetype nameRows = names().size();
    loadingWorkspace().capacities.Virtuals = 7;
    propertyTypes().pop_back();
    names().removeLast();
    InitGlobalTables();
    EXPECT_TRUE(sameCapacities(loadingWorkspace().capacities, built));
    EXPECT_EQ(propertyTypes().size(), 8u);
    EXPECT_EQ(names().size(), nameRows);
}

TEST_F(StartUpTablesTest, DataCapacitiesSetEveryCapacityAndBuildTheTablesOnlyWhenMissing)
{
    // On a program that has built nothing: the single-program capacities, and the tables a
    // reader needs.
    InitDataCapacities();
    const DataCapacities alone = loadingWorkspace().capacities;
    EXPECT_EQ(alone.Virtuals, 5000);
    EXPECT_EQ(alone.Display_Items, 1000);
    EXPECT_EQ(alone.EventArguments, 1000);
    EXPECT_EQ(propertyTypes().size(), 8u);
    EXPECT_FALSE(names().isEmpty());
    EXPECT_TRUE(foundation::Vocabulary().MagicInternalEvents.isEmpty()); // not the event tables

    // After the store was cleared, as closing a merge does: the tables come back.
    ResetModel();
    InitDataCapacities();
    EXPECT_EQ(propertyTypes().size(), 8u);
    EXPECT_TRUE(sameCapacities(loadingWorkspace().capacities, alone));

    // After the run's start-up tables, and a reader that enlarged a capacity: the same
    // capacities, whatever InitGlobalTables set before; the tables are not built again, so a
    // row taken out of them stays out.
    InitGlobalTables();
    loadingWorkspace().capacities.Operations_Select = 123456;
    propertyTypes().pop_back();
    names().removeLast();
    const qsizetype nameRows = names().size();
    InitDataCapacities();
    EXPECT_TRUE(sameCapacities(loadingWorkspace().capacities, alone));
    EXPECT_EQ(propertyTypes().size(), 7u);
    EXPECT_EQ(names().size(), nameRows);
}

TEST_F(StartUpTablesTest, EventTablesAreBuiltOnce)
{
    InitMagicEventTables();
    const foundation::VocabularyState &v = foundation::Vocabulary();
    const qsizetype internal = v.MagicInternalEvents.size();
    const qsizetype system = v.MagicSystemEvents.size();
    const qsizetype error = v.MagicErrorEvents.size();
    EXPECT_GT(internal, 0);
    EXPECT_GT(system, 0);
    EXPECT_GT(error, 0);
    EXPECT_TRUE(propertyTypes().empty()); // nothing of the other start-up tables
    InitMagicEventTables();
    EXPECT_EQ(v.MagicInternalEvents.size(), internal);
    EXPECT_EQ(v.MagicSystemEvents.size(), system);
    EXPECT_EQ(v.MagicErrorEvents.size(), error);
}

// A program merge builds its start-up tables itself, before anything is read: the loads of
// the three sides find them, and leave them whole.
TEST_F(StartUpTablesTest, AProgramMergeBuildsItsOwnStartUpTables)
{
    const MergeSidesResult result = LoadMergeSides(threeVersions());
    ASSERT_TRUE(result.ok) << result.failedFiles.join(", ").toStdString();
    EXPECT_EQ(propertyTypes().size(), 8u);
    EXPECT_FALSE(names().isEmpty());
    EXPECT_FALSE(foundation::Vocabulary().MagicInternalEvents.isEmpty());
    EXPECT_FALSE(foundation::Vocabulary().MagicSystemEvents.isEmpty());
    EXPECT_FALSE(foundation::Vocabulary().MagicErrorEvents.isEmpty());
    // The capacities are the single-program ones the last load prepared.
    const DataCapacities loaded = loadingWorkspace().capacities;
    InitDataCapacities();
    EXPECT_TRUE(sameCapacities(loaded, loadingWorkspace().capacities));
}

} // namespace
} // namespace model_test
