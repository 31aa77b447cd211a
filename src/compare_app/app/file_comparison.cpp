#include "compare_app/app/file_comparison.h"
#include "compare_app/compare/repositories_loaded.h"

#include "compare_app/app/project_comparison.h"
#include "compare_app/compare/change_counts.h"
#include "compare_app/compare/comparison_lines.h"
#include "compare_app/compare/display_columns.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/project_sides.h"
#include "compare_app/compare/repository_comparison.h"
#include "compare_app/compare/repository_lists.h"
#include "compare_app/files/supporting_xml_lines.h"
#include "compare_app/loading/project_loading.h"
#include "compare_app/loading/reference_passes.h"
#include "compare_app/loading/unresolved_data_sources.h"
#include "compare_app/model/loading_arrays.h"
#include "compare_app/model/project_store.h"
#include "compare_app/readers/program_names.h"
#include "compare_app/readers/program_readers.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/reading_lookups.h"
#include "compare_app/readers/repository_readers.h"
#include "compare_app/readers/source_versions.h"

#include "foundation/argument_file_names.h"
#include "foundation/command_line.h"
#include "foundation/compare_options.h"
#include "foundation/exit_controller.h"
#include "foundation/file_utils.h"
#include "foundation/messages.h"
#include "foundation/translation.h"
#include "model/capacities.h"
#include "model/program_lists.h"
#include "model/program_loader.h"
#include "model/reading_rules.h"
#include "model/repository_loader.h"
#include "model/source_document.h"

#include <QFileInfo>

#include <algorithm>
#include <set>
#include <utility>

namespace compare_app::app {

namespace {

// The repositories a compared repository's rows name, read from the reference folder beside it
// so that those rows show names rather than numbers.
std::vector<records::TRepository> supportingRepositoriesOf(records::TRepository aRepository)
{
    using namespace records;
    switch (aRepository) {
    case rpModels:
        return { rpHelps, rpDataSources, rpMenus };
    case rpDataSources:
        return { rpModels, rpHelps, rpMenus };
    case rpMenus:
        return { rpHelps, rpRights };
    case rpProjProps:
        return { rpMenus };
    default:
        return {};
    }
}

// The reference folder's file of that name, or empty when the folder lacks it: a supporting
// file that is not there leaves its names unresolved and is no reason to refuse the comparison.
QString referenceFile(const QString &aFolder, const QString &aName)
{
    const QString file = foundation::FileInFolderAnyCase(aFolder, aName);
    return QFileInfo(file).isFile() ? file : QString();
}

// The reference project's main program, resolved against itself, and its components, read into
// the current data ahead of the compared file.
void readMainProgramAndComponents(const QString &aFolder)
{
    // The main program is read as a project's program, not as a compared program file.
    compare_app::readers::ReadingLookupsState &lookups
        = compare_app::readers::readersState().lookups;
    const bool commandLineDiffMode = std::exchange(lookups.CommandLineDiffMode, false);
    ::model::PresizeProgramArrays();
    ::model::SetNextProgramNumber(1);
    compare_app::readers::ClearProgramsByISNIndex();
    const QString mainProgram = referenceFile(aFolder, QStringLiteral("Prg_1.xml"));
    if (!mainProgram.isEmpty())
        compare_app::readers::ReadProgramFile(-1, 1, mainProgram);
    ::model::TrimProgramArrays();
    compare_app::readers::ResolveProgramISNReferences();
    compare_app::model::BuildNewIndexes();
    compare_app::loading::RunPostLoadReferencePasses();
    lookups.CommandLineDiffMode = commandLineDiffMode;
    const QString components = referenceFile(aFolder, QStringLiteral("Comps.xml"));
    if (!components.isEmpty())
        compare_app::readers::LoadRepository(records::rpCRR, -1, components);
}

// Why the files were not compared: the sentence, then the file and the reason, for the standard
// error of a run without a window (the reader's own message may have gone elsewhere).
QString notComparedText(const QString &aFile, const QString &aReason)
{
    return foundation::TranslatePhrase(QStringLiteral("The files were not compared."))
        + QStringLiteral("\r\n")
        + ::model::FileErrorText(foundation::ShownFileName(aFile), aReason);
}

QString notComparedText(const compare_app::readers::ProgramFileRead &aRead, const QString &aFile)
{
    return notComparedText(aRead.failedFile.isEmpty() ? aFile : aRead.failedFile,
                           aRead.reason.isEmpty() ? QStringLiteral("it cannot be read")
                                                  : aRead.reason);
}

void nameOutlinePrograms(const QString &aFile, const QString &aProgramsFolder)
{
    ::model::TComp_Data &current = *::model::sideData(-1);
    const QString ownFolder = QFileInfo(aFile).path() + QLatin1Char('/');
    // Without a project beside the file or a current project there is nowhere to look.
    if (aProgramsFolder.isEmpty() && !::model::FolderHasProjectFile(ownFolder))
        return;
    compare_app::readers::ResolveProgramNames(aFile, aProgramsFolder, current.Progs);
}

// Reads the file as the repository into the current data and stores it into the slot. With a
// reference folder the project's main program, components and the repositories the file's rows
// name are read around it. The current project's folder (aProgramsFolder, known with the option
// off too) names the programs the rows refer to.
bool loadIntoSlot(records::TRepository aRepository, const QString &aFile, int aSlot,
                  const QString &aReferenceFolder, const QString &aProgramsFolder,
                  QString &aFailure)
{
    compare_app::model::ClearRepositoryArrays();
    ::model::InitDataCapacities();
    const ::model::ScopedReadingRules rules(compare_app::readers::CompareReadingRules());
    const bool supporting = !aReferenceFolder.isEmpty();
    if (supporting)
        readMainProgramAndComponents(aReferenceFolder);
    const ::model::RepositoryLoadResult read
        = compare_app::readers::LoadRepository(aRepository, -1, aFile);
    if (!read.loaded()) {
        aFailure = notComparedText(read.failedFile.isEmpty() ? aFile : read.failedFile,
                                   read.failureReason.isEmpty()
                                       ? QStringLiteral("it cannot be read as its kind")
                                       : read.failureReason);
        return false;
    }
    // An outline names its programs from the program files beside it when it lies in a project's
    // folder, else from the current project's.
    if (aRepository == records::rpProgs)
        nameOutlinePrograms(aFile, aProgramsFolder);
    if (supporting) {
        for (records::TRepository extra : supportingRepositoriesOf(aRepository)) {
            const QString file
                = referenceFile(aReferenceFolder, ::model::ProjectFileOfRepository(extra));
            if (!file.isEmpty())
                compare_app::readers::LoadRepository(extra, -1, file);
        }
    }
    compare_app::model::BuildNewIndexes();
    compare_app::model::StoreLoadedProjectIntoCompData(QStringLiteral("project1"), QString(),
                                                       aSlot);
    // The rows keep the programs' identifiers; the current project's program files name them.
    compare_app::readers::LoadProgramNames(aSlot);
    return true;
}

} // namespace

bool ReferenceRepositoriesLoaded()
{
    const QString folder = startupState().ReferenceSourceFolder.trimmed();
    return startupState().RepositoriesLoaded.SupportingFilesOption && !folder.isEmpty()
        && QFileInfo(folder).isDir();
}

int ChangesOfRepository(const compare_app::compare::RepositoryChangeCounts &aCounts,
                        records::TRepository aRepository)
{
    const compare_app::compare::RepositoryChangeCounts &c = aCounts;
    switch (aRepository) {
    case records::rpModels:
        return c.NoOfChangesModels;
    case records::rpDataSources:
        return c.NoOfChangesDataSources;
    case records::rpPrograms:
        return c.NoOfChangesPrograms;
    case records::rpHelps:
        return c.NoOfChangesHelps;
    case records::rpRights:
        return c.NoOfChangesRights;
    case records::rpMenus:
        return c.NoOfChangesMenus;
    case records::rpCRR:
        return c.NoOfChangesCRR;
    case records::rpProgs:
        return c.NoOfChangesProgs;
    case records::rpProjProps:
        return c.NoOfChangesProjProps;
    default:
        return 0;
    }
}

namespace {

FileComparisonResult compareProgramFiles(const QString &aLeft, const QString &aRight);

// Two program files against the reference project: each side gets that project's repositories
// and its main program, read as a repositories-only load reads them, then its file as the
// side's program 2, finished as a program read on selection is finished. The references of the
// two files so resolve to the project's names, the main program's included.
FileComparisonResult compareProgramFilesInReference(const QString &aLeft, const QString &aRight)
{
    using namespace compare_app::compare;
    constexpr int kMainProgram = 1;
    constexpr int kComparedProgram = 2;
    FileComparisonResult result;
    ClearAllCompareData();
    compare_app::model::compareStore().Arrays.ProjectFileImport = true;
    const QString folder = startupState().ReferenceSourceFolder.trimmed();
    compare_app::loading::ProjectLoadingState &loading
        = compare_app::loading::projectLoadingState();
    compare_app::readers::ProgramReadingState &reading
        = compare_app::readers::readersState().programs;
    for (int side = 0; side < 2; ++side) {
        loading.ProjectInfo[side].SourceFolder = folder;
        reading.SourceFolders[side] = folder;
    }
    ::model::InitDataCapacities();
    compare_app::model::compareStore().CompData.resize(2);
    for (int side = 0; side < 2; ++side) {
        if (!compare_app::loading::LoadProjectWithoutProgramsIntoSide(side).loaded()) {
            // A project that cannot be read names nothing: the two files are still compared,
            // each read alone, as without a current project.
            ClearAllCompareData();
            return compareProgramFiles(aLeft, aRight);
        }
    }
    reading.OnDemandMode = true;
    ::model::InitMagicEventTables();
    compare_app::readers::BuildProgramListsFromHeaders();
    compare_app::readers::FillProgramArraysFromSingleLists();
    const QString files[2] = { aLeft, aRight };
    // Each file is read into its side's stored project, as a program chosen in a project is,
    // not as the one program of an otherwise empty side.
    compare_app::readers::ReadingLookupsState &lookups
        = compare_app::readers::readersState().lookups;
    const bool commandLineDiffMode = lookups.CommandLineDiffMode;
    lookups.CommandLineDiffMode = false;
    bool loaded = true;
    for (int side = 0; side < 2 && loaded; ++side) {
        // The main program comes first: its variables come before the compared program's in
        // their letter names, and its objects are what the compared program refers to.
        compare_app::readers::LoadProgramOnDemand(side, kMainProgram, QString(),
                                                  compare_app::loading::FinishProgramReadAlone);
        const compare_app::readers::ProgramFileRead read
            = compare_app::readers::LoadProgramOnDemand(
                side, kComparedProgram, files[side], compare_app::loading::FinishProgramReadAlone);
        loaded = read.loaded;
        if (!loaded)
            result.failure = notComparedText(read, files[side]);
    }
    lookups.CommandLineDiffMode = commandLineDiffMode;
    if (!loaded) {
        // The reader has told the user which file and why; the failure says it again.
        ClearAllCompareData();
        return result;
    }
    startupState().RepositoriesLoaded.RepositoryFilesLoaded = true;
    lookups.KeepISNKeys = true;
    ProgramComparisonState &programs = result.projects.programs;
    // Only the compared program stands in the lists: the main program was read for its names.
    const ::compare::ComparedSides sides = CompareStoreSides();
    for (int side = 0; side < 2; ++side) {
        std::vector<records::TProgram_Array> rows
            = BuildProgramRows(side == 0 ? sides.left : sides.right);
        std::erase_if(rows, [](const records::TProgram_Array &aRow) {
            return aRow.Program_ID != kComparedProgram;
        });
        (side == 0 ? programs.LeftProgramRows : programs.RightProgramRows) = rows;
    }
    CompareProgramsAndTasks(programs, true, compare_app::app::WithRepositoriesLoaded(), sides);
    result.projects.counts = CountChangesPerRepository(result.projects);
    result.compared = true;
    result.changes = result.projects.counts.NoOfChangesPrograms;
    return result;
}

// The programs that side aSide's program 1 calls, named from their own files in aFolder where
// the side knows no name for them: no program list is read beside two files compared alone.
void nameCalledProgramsFromFolder(compare_app::compare::CalledProgramNames &aNames, int aSide,
                                  const QString &aFolder)
{
    ::model::TComp_Data *data = compare_app::model::compareStore().CompData.writable(aSide);
    if (data == nullptr)
        return;
    std::set<int> tasks { 0 };
    for (const records::TTask &task : data->Tasks) {
        if (task.Program_ID == 1)
            tasks.insert(task.Task_ID);
    }
    for (int task : tasks)
        compare_app::compare::GetProgramFileName(
            aNames,
            compare_app::compare::StoreSide(aSide == 0 ? compare_app::compare::ProjectSide::Left
                                                       : compare_app::compare::ProjectSide::Right),
            1, task, aFolder);
    for (const auto &[isn, name] : aNames.Names[aSide]) {
        const bool known = std::any_of(
            data->ProgramHeaders.begin(), data->ProgramHeaders.end(),
            [&](const records::TProgramNameLookup &aHeader) { return aHeader.ProgramISN == isn; });
        if (name.isEmpty() || known)
            continue;
        records::TProgramNameLookup header;
        header.ProgramISN = isn;
        header.ProgramName = name;
        data->ProgramHeaders.push_back(header);
    }
}

// Two program files: each is read as its side's one program, against no stored project, then
// the two programs are compared down to their tasks. A change is a program or task row that is
// marked or stands opposite one of the other side only.
FileComparisonResult compareProgramFiles(const QString &aLeft, const QString &aRight)
{
    using namespace compare_app::compare;
    FileComparisonResult result;
    compare_app::model::compareStore().reset();
    // A comparison of the command line counts as a project-file import, for program files
    // too: the programs trees picture the task types as they do for a project file.
    compare_app::model::compareStore().Arrays.ProjectFileImport = true;
    compare_app::model::InitGlobalTables();
    compare_app::readers::readersState().versions.reset();
    compare_app::readers::readersState().programs.reset();
    compare_app::readers::ReadingLookupsState &lookups
        = compare_app::readers::readersState().lookups;
    const bool commandLineDiffMode = lookups.CommandLineDiffMode;
    // The files are read as the command line gives them, each its side's only program.
    lookups.CommandLineDiffMode = true;
    // Each program's references are resolved among its own rows, as a project load resolves
    // them; what lies in files not read (the main program, the repositories) stays unresolved.
    // A data source keeps the number the file writes, since no data source is read.
    const auto resolve = [](int aSide, int) {
        compare_app::loading::RunPostLoadReferencePasses();
        compare_app::loading::KeepUnresolvedDataSourceNumbers();
        compare_app::readers::RecordSideReferenceForms(aSide);
    };
    bool loaded = true;
    for (int side = 0; side < 2 && loaded; ++side) {
        const QString &file = side == 0 ? aLeft : aRight;
        const compare_app::readers::ProgramFileRead read
            = compare_app::readers::LoadProgramOnDemand(side, 1, file, resolve);
        loaded = read.loaded;
        if (!loaded)
            result.failure = notComparedText(read, file);
    }
    if (loaded) {
        // A compared file that is not the main program stands in program 1's place: the texts
        // of both sides are to find nothing where a line refers to the main program.
        for (int side = 0; side < 2; ++side) {
            if (::model::TComp_Data *data
                = compare_app::model::compareStore().CompData.writable(side))
                data->MainProgramNotRead
                    = !(data->Programs.size() > 1 && data->Programs[1].Main_Program);
        }
        for (int side = 0; side < 2; ++side)
            nameCalledProgramsFromFolder(result.projects.calledPrograms, side,
                                         QFileInfo(side == 0 ? aLeft : aRight).absolutePath());
        lookups.KeepISNKeys = true;
        ProgramComparisonState &programs = result.projects.programs;
        const ::compare::ComparedSides sides = CompareStoreSides();
        programs.LeftProgramRows = BuildProgramRows(sides.left);
        programs.RightProgramRows = BuildProgramRows(sides.right);
        const foundation::CompareOptions options = compare_app::app::WithRepositoriesLoaded();
        CompareProgramsAndTasks(programs, true, options, sides);
        result.projects.counts = CountChangesPerRepository(result.projects);
        result.compared = true;
        result.changes = result.projects.counts.NoOfChangesPrograms;
    }
    lookups.CommandLineDiffMode = commandLineDiffMode;
    return result;
}

} // namespace

namespace {

// Two exports of a kind no repository reader knows, compared line by line as indented text.
FileComparisonResult compareSupportingFiles(const QString &aLeft, const QString &aRight)
{
    using namespace compare_app::files;
    FileComparisonResult result;
    SupportingFilesState &lines = result.supportingFiles;
    QString why;
    if (!LoadSupportingXmlLines(lines, false, aLeft, &why)
        || !LoadSupportingXmlLines(lines, true, aRight, &why)) {
        lines.reset();
        result.failure
            = foundation::TranslatePhrase(QStringLiteral("Cannot compare non-Magic files."))
            + QStringLiteral("\r\n") + why;
        return result;
    }
    CompareSupportingXmlLines(lines, records::RgbColor(foundation::CompareOptions {}.ChangedColor));
    result.compared = true;
    result.changes = CountSupportingXmlLines(lines);
    return result;
}

} // namespace

FileComparisonResult CompareTwoFiles(const QString &aLeft, const QString &aRight,
                                     const CompareKindFlags &aFlags)
{
    using namespace compare_app::compare;
    FileComparisonResult result;
    // A run starts from the lookups of an interactive load; the repository files set the
    // command-line mode below for as long as their data is shown.
    compare_app::readers::readersState().lookups.CommandLineDiffMode = false;
    if (aFlags.FilesHoldPrograms) {
        startupState().RepositoriesLoaded.RepositoryFilesLoaded = false;
        return ReferenceRepositoriesLoaded() ? compareProgramFilesInReference(aLeft, aRight)
                                             : compareProgramFiles(aLeft, aRight);
    }
    if (aFlags.FilesHoldSupportingFiles)
        return compareSupportingFiles(aLeft, aRight);
    if (aFlags.FilesHoldHeadersOnly) {
        // Neither file holds an entry: nothing can differ.
        result.compared = true;
        return result;
    }
    const records::TRepository repository = ComparedRepository(aFlags);
    if (repository == records::rpNone) {
        result.failure
            = foundation::TranslatePhrase(QStringLiteral("Cannot compare non-Magic files."))
            + QStringLiteral("\r\n") + foundation::ShownFileName(aLeft) + QStringLiteral("\r\n")
            + foundation::ShownFileName(aRight);
        return result;
    }
    compare_app::model::compareStore().reset();
    // The two files are read as a project's files are, so that each array keeps every row
    // its reader wrote (the last menu entry and the last task included).
    compare_app::model::compareStore().Arrays.ProjectFileImport = true;
    compare_app::model::InitGlobalTables();
    compare_app::readers::readersState().versions.reset();
    // The current project's files are read around the two only when the option asks for it and
    // the project's folder is there.
    const QString currentProject = startupState().ReferenceSourceFolder.trimmed();
    const QString reference = ReferenceRepositoriesLoaded() ? currentProject : QString();
    const QString programsFolder = QFileInfo(currentProject).isDir() ? currentProject : QString();
    // The rows of repository files keep the programs they name as identifiers, and the texts
    // look them up among the program names of the current project (no program is read).
    compare_app::readers::readersState().lookups.CommandLineDiffMode = true;
    compare_app::readers::readersState().components.CommandLineSourceFolder = programsFolder;
    if (!loadIntoSlot(repository, aLeft, 0, reference, programsFolder, result.failure)
        || !loadIntoSlot(repository, aRight, 1, reference, programsFolder, result.failure)) {
        // The reader has told the user which file and why; the failure says it again.
        return result;
    }
    startupState().RepositoriesLoaded.RepositoryFilesLoaded = !reference.isEmpty();
    foundation::CompareOptions options = compare_app::app::WithRepositoriesLoaded();
    RepositoryLists &lists = result.projects.lists;
    const ::compare::ComparedSides sides = CompareStoreSides();
    if (repository == records::rpProgs) {
        lists.LeftProgs = FillProgs(sides.left);
        lists.RightProgs = FillProgs(sides.right);
        CompareProgs(lists, options);
    } else if (repository == records::rpProjProps) {
        lists.LeftProjectProperties = FillProjectProperties(sides.left);
        lists.RightProjectProperties = FillProjectProperties(sides.right);
        CompareProjectProperties(lists, options);
    } else {
        CompareRepositories(result.projects, true, options, sides);
    }
    result.projects.counts = CountChangesPerRepository(result.projects);
    // The trees show folder names, service types and menu entry texts, not the stored numbers.
    FillRepositoryDisplayColumns(lists, sides);
    result.compared = true;
    result.changes = ChangesOfRepository(result.projects.counts, repository);
    return result;
}

int CommandLineComparisonExitCode(const FileComparisonResult &aResult, bool aCompareResultSwitch)
{
    if (!aResult.compared)
        return CompareExit::NotCompared;
    if (aResult.changes == 0)
        return CompareExit::NoChanges;
    return aCompareResultSwitch ? CompareExit::Changes : CompareExit::Success;
}

int RunWindowlessComparison(StartupScreens &aScreens, const ShowChangesHook &aShowChanges)
{
    const StartupState &s = startupState();
    const FileComparisonResult result = CompareTwoFiles(s.LeftFileName, s.RightFileName, s.kinds);
    aScreens.hideSplash();
    if (!result.compared) {
        foundation::messageService().writeConsoleError(result.failure);
        // Exports that are not both XML cannot be compared at all: the client is told so, as
        // for files that are no Magic sources.
        if (s.kinds.FilesHoldSupportingFiles) {
            if (!foundation::CommandLineHasSwitch(QStringLiteral("no_msg")))
                aScreens.showMessageWindow(
                    foundation::TranslateUIText(QStringLiteral("Cannot compare non-Magic files.")));
            foundation::exitController().setExitCode(CompareExit::CannotCompare);
            return CompareExit::CannotCompare;
        }
    } else if (result.changes == 0) {
        aScreens.showMessageWindow(
            foundation::TranslatePhrase(QStringLiteral("No changes found."))
            + QStringLiteral("\r\n\r\n") + foundation::ShownFileName(s.LeftFileName)
            + QStringLiteral("\r\n") + foundation::ShownFileName(s.RightFileName));
    } else if (aShowChanges) {
        const int code = aShowChanges(result);
        foundation::exitController().setExitCode(code);
        return code;
    } else {
        foundation::messageService().writeConsole(
            foundation::TranslatePhrase(QStringLiteral("Changes found: %1")).arg(result.changes));
    }
    const int code = CommandLineComparisonExitCode(result, s.CompareResultSwitch);
    foundation::exitController().setExitCode(code);
    return code;
}

int RunWithoutWindows(const QStringList &aArguments)
{
    HeadlessStartupScreens screens;
    const StartupResult startup = RunStartup(aArguments, screens);
    if (!startup.proceed)
        return startup.exitCode;
    if (startupState().CommandLineDiffMode)
        return RunWindowlessComparison(screens);
    foundation::messageService().writeConsoleError(
        foundation::TranslatePhrase(QStringLiteral("Corbisant cannot show its main window without "
                                                   "a display; give two source files to compare "
                                                   "them.")));
    return CompareExit::NotCompared;
}

} // namespace compare_app::app
