#include "model/program_loader.h"
#include "model/loading/workspace.h"

#include "foundation/data_unit.h"
#include "foundation/event_names.h"
#include "foundation/file_utils.h"
#include "foundation/messages.h"
#include "foundation/vocabulary_state.h"
#include "model/capacities.h"
#include "model/index_builders.h"
#include "model/program_lists.h"
#include "model/program_reader.h"
#include "model/reading_conventions.h"
#include "model/source_document.h"
#include "model/xml_read.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

namespace model {

namespace {

void showMessage(const QString &aText)
{
    foundation::ShowMessageOrConsole(aText, true);
}

} // namespace

std::optional<Side> SideOfSlot(int aSlot)
{
    switch (aSlot) {
    case kSourceBranchSlot:
        return Side::Source;
    case kTargetBranchSlot:
        return Side::Target;
    case kAncestorSlot:
        return Side::Ancestor;
    default:
        return std::nullopt;
    }
}

void InitDataCapacities()
{
    // The run builds the vocabulary tables once, before its first load; a load that comes
    // first (after the store was cleared) builds them here, since without the property types
    // every property would be read with type 0.
    if (loadingWorkspace().propertyTypes.empty()
        || foundation::Vocabulary().NamesTranslation.isEmpty())
        InitGlobalTables();
    // Every capacity that InitGlobalTables sets is set again here, so the capacities do not
    // depend on whether the start-up tables were built just before.
    SetProgramLoadCapacities();
}

void InitMagicEventTables()
{
    foundation::InitMagicInternalEvents();
    foundation::InitMagicSystemEvents();
    foundation::InitMagicErrorEvents();
}

void UseSideLookupLists(int aSlot)
{
    LoadingWorkspace &state = loadingWorkspace();
    if (aSlot < 0 || std::size_t(aSlot) >= projectStore().Comp_Data.size())
        return;
    // The same arrays, not copies: the readers intern into the lists the slot holds.
    const TComp_Data &side = projectStore().Comp_Data[std::size_t(aSlot)];
    TComp_Data &current = state.current;
    current.Display_Items_Tree_Controls = side.Display_Items_Tree_Controls.share();
    current.gVirtualAttributesList = side.gVirtualAttributesList.share();
    current.gVirtualFieldTypeList = side.gVirtualFieldTypeList.share();
    current.gCommentsList = side.gCommentsList.share();
    current.gChangedNamesList = side.gChangedNamesList.share();
    current.gBreakLevelList = side.gBreakLevelList.share();
}

int ReadingProgram()
{
    return loadingWorkspace().counters.programs.CurrentProgramID;
}

void SetReadingProgram(int aProgramID)
{
    loadingWorkspace().counters.programs.CurrentProgramID = aProgramID;
}

ProgramLoadResult LoadSingleProgram(int aLoadSlot, int aProgramID, const QString &aFile,
                                    std::optional<Side> aKeepAs)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramLoadResult result;

    const QString folder = aLoadSlot != 0 ? projectStore().TargetProjectInfo.SourceFolder
                                          : projectStore().SourceProjectInfo.SourceFolder;
    const int fileNumber = FindProgramListIndex(
        projectStore().singleProgramLists[aLoadSlot != 0 ? 1 : 0], aProgramID);
    UseSideLookupLists(aLoadSlot);

    const QString file = !aFile.trimmed().isEmpty()
        ? aFile
        : foundation::FileInFolderAnyCase(folder, QStringLiteral("Prg_%1.xml").arg(fileNumber));

    state.load.loadSlot = aLoadSlot;
    ProgramFillCounters &counters = state.counters.programs;
    if (state.current.Tasks.empty())
        counters.CurrentTaskRow = -1;

    if (QFileInfo(file).isFile()) {
        foundation::AddLoadingLog(QStringLiteral("LoadSingleProgram: ") + file);
        state.load.numbersOutOfRange.clear();
        const SourceDocument source = ParseSourceFile(file);
        QString reason = source.parsed()
            ? QString()
            : WithSourceDetail(SourceFailureReason(source.status) + QLatin1Char('!'), source);
        pugi::xml_node programs;
        if (source.parsed()) {
            programs = source.root().child("ProgramsRepository").child("Programs");
            // A file without a program would leave the side empty, and a merge would take
            // every task of it for deleted.
            if (!programs.child("Task"))
                reason = QStringLiteral("holds no program!");
        }
        if (!reason.isEmpty()) {
            showMessage(QStringLiteral("Error: ") + file + QStringLiteral(" - ") + reason);
            result.outcome = LoadOutcome::Invalid;
            result.failedFile = file;
            result.failureReason = reason;
        } else {
            LogSourceRemarks(source);
            result.outcome = LoadOutcome::Loaded;
            ApplySourceVersion(source.root());
            if (state.load.rules.programRootRead)
                state.load.rules.programRootRead(source.root());
            if (state.load.rules.programDocumentsHandedBack)
                result.document = source.document;
            try {
                ReadProgramsXML(programs);
                // A document whose reading failed is not kept: it would stand for an input
                // that was never wholly read.
                if (aKeepAs)
                    KeepProgramDocument(*aKeepAs, source.document);
            } catch (const std::exception &) {
                result.failureReason = QStringLiteral("Error on Program no.: ")
                    + QString::number(counters.CurrentProgramID);
                showMessage(result.failureReason);
                result.readerFailed = true;
                result.failedFile = file;
            }
            result.numbersOutOfRange = ReportNumbersOutOfRange(file);
        }
        foundation::AddLoadingLog(QStringLiteral("END LoadSingleProgram: ") + file);
    } else {
        result.failedFile = file;
        result.failureReason = QStringLiteral("file not found");
    }
    // Nothing of the merge program's readers fills Source_Tables, so it holds no rows to cut.
    return result;
}

ProgramLoadResult LoadProgramOnDemand(int aSlot, int aProgramNumber, const QString &aSourceFolder,
                                      const QString &aFile, const ProgramLoadOptions &aOptions)
{
    LoadingWorkspace &state = loadingWorkspace();
    foundation::AddLoadingLog(QStringLiteral("Loading: ") + aFile);

    InitDataCapacities();
    PresizeProgramArrays();
    // Element 0 stays empty; the main program, when read, is element 1.
    state.current.Programs.resize(aOptions.ProjectFolderKnown ? 3 : 2);

    ProgramFillCounters &counters = state.counters.programs;
    ProgramLoadResult mainProgram;
    if (aOptions.ProjectFolderKnown) {
        counters.CurrentProgramID = 1;
        mainProgram = LoadSingleProgram(
            0, 0, foundation::FileInFolderAnyCase(aSourceFolder, QStringLiteral("Prg_1.xml")),
            std::nullopt);
    }

    counters.CurrentProgramID = aProgramNumber;
    ProgramLoadResult result = LoadSingleProgram(0, 0, aFile, SideOfSlot(aSlot));
    if (mainProgram.outcome == LoadOutcome::Invalid || mainProgram.readerFailed)
        result.failedSupportingFiles.append(mainProgram.failedFile);

    TrimProgramArrays();
    UpdateProgramListEntry(projectStore().singleProgramLists[aSlot != 0 ? 1 : 0]);
    BuildNewIndexes();
    // A cancel while the sub-task list is built ends the load after this program: the list is
    // finished and the side stored whole, and the hook is not asked again once it said stop.
    LoadCourse course = LoadCourse::Continue;
    BuildSubTaskList([&aOptions, &course] {
        if (course == LoadCourse::Continue)
            course = ReportLoadProgress(aOptions.progress);
    });

    if (aOptions.ProjectFolderKnown)
        StoreParsedSourcesToSide(QStringLiteral("Project1"), QString(), aSlot);
    else
        StoreLoadedProgramToSide(aSlot, aOptions.CommandLineRun);

    foundation::AddLoadingLog(QStringLiteral("END Loading: ") + aFile);
    if (course == LoadCourse::Cancelled) {
        result.aborted = true;
        if (result.outcome == LoadOutcome::Loaded)
            result.outcome = LoadOutcome::Aborted;
    }
    return result;
}

ProgramLoadResult LoadComponentMainProgram(int aComponentID, const QString &aFile)
{
    LoadingWorkspace &state = loadingWorkspace();
    InitDataCapacities();
    PresizeProgramArrays();
    // Element 0 stays empty; the component's main program is element 1.
    state.current.Programs.resize(2);
    state.counters.programs.CurrentProgramID = 1;
    ProgramLoadResult result = LoadSingleProgram(aComponentID, 0, aFile, std::nullopt);
    BuildNewIndexes();
    return result;
}

MergeSidesResult LoadMergeSides(const MergeSidesRequest &aRequest)
{
    LoadingWorkspace &state = loadingWorkspace();
    MergeSidesResult result;
    const ProgramLoadOptions &options = aRequest.options;

    // A run starts from 310 empty slots, the start-up tables and empty program arrays.
    // Each slot is constructed on its own: copies of one empty slot would share its lookup
    // lists and index ranges.
    projectStore().Comp_Data.clear();
    projectStore().Comp_Data.resize(std::size_t(kMergeStoreSlots));
    InitGlobalTables();
    PresizeProgramArrays();
    // No task has been read: the cut leaves no task row behind. A blank row left here would
    // be taken for a read task by the source branch's load, which would then hold one task
    // row more than the other sides for the same file.
    state.counters.programs.CurrentTaskRow = -1;
    TrimProgramArrays();
    projectStore().matchComponentItemsByV10ID = true;
    projectStore().SourceProjectInfo.SourceFolder = aRequest.SourceBranchProjectSourcePath;
    projectStore().TargetProjectInfo.SourceFolder = aRequest.TargetBranchProjectSourcePath;
    InitMagicEventTables();
    if (!options.ProjectFolderKnown)
        StoreParsedSourcesToSide(QStringLiteral("Project1"), QString(), kSourceBranchSlot);
    InitDataCapacities();

    struct Input
    {
        int slot;
        Side side;
        const QString &file;
        int projectSide; // whose project's repositories and main program serve the side
        const QString &folder;
    };
    // The ancestor is read against the source branch's project.
    const Input inputs[] = {
        { kSourceBranchSlot, Side::Source, aRequest.SourceBranchFile, 0,
          aRequest.SourceBranchProjectSourcePath },
        { kTargetBranchSlot, Side::Target, aRequest.TargetBranchFile, 1,
          aRequest.TargetBranchProjectSourcePath },
        { kAncestorSlot, Side::Ancestor, aRequest.BaseFile, 0,
          aRequest.SourceBranchProjectSourcePath },
    };

    // The three inputs are parsed on a worker thread while the supporting files of each side
    // are read here.
    SourcePrefetch inputsAhead(
        { aRequest.SourceBranchFile, aRequest.TargetBranchFile, aRequest.BaseFile });

    // A load that ended early (cancelled, or a project without usable data sources) ends the
    // sequence: nothing may be merged.
    const auto aborted = [&result](bool aEndedEarly) {
        if (!aEndedEarly)
            return false;
        result.ok = false;
        result.aborted = true;
        return true;
    };

    for (const Input &input : inputs) {
        state.load.referencesAreIds = false;
        if (input.slot == kTargetBranchSlot && !options.ProjectFolderKnown)
            ClearSideData(0);
        if (aRequest.LoadSupportingFiles) {
            const ProjectLoadResult project
                = LoadProjectWithoutPrograms(input.projectSide, options.progress);
            result.failedSupportingFiles.append(project.failedFiles);
            if (aborted(project.aborted))
                return result;
            BuildNewIndexes();
        }

        const ProgramLoadResult loaded = LoadProgramOnDemand(
            input.slot, options.ProjectFolderKnown ? 2 : 1, input.folder, input.file, options);
        result.failedSupportingFiles.append(loaded.failedSupportingFiles);
        if (input.slot == kTargetBranchSlot)
            InitMagicEventTables();
        if (aborted(loaded.aborted))
            return result;
        // A missing, unreadable or half-read input is never merged: the load goes on so that
        // every broken input is named at once, but the result refuses the merge.
        if (!loaded.loaded()) {
            result.ok = false;
            result.failedSides.append(input.side);
            result.failedFiles.append(loaded.failedFile.isEmpty() ? input.file : loaded.failedFile);
            result.failureReasons.append(loaded.failureReason);
        }
        if (aRequest.afterSide)
            aRequest.afterSide(input.slot);
    }
    state.load.referencesAreIds = true;

    projectStore().SourceProjectInfo.SourceFolder
        = QFileInfo(aRequest.SourceBranchFile).absolutePath();
    projectStore().TargetProjectInfo.SourceFolder
        = QFileInfo(aRequest.TargetBranchFile).absolutePath();

    // No project folder names no programs list: the current folder is never taken for it.
    const auto progsFile = [](const QString &folder) {
        return folder.trimmed().isEmpty() ? QString() : QDir(folder).filePath("Progs.xml");
    };
    SideSlots &sides = projectStore().Comp_Data;
    sides[kSourceBranchSlot].ProgsXMLFile = progsFile(aRequest.SourceBranchProjectSourcePath);
    sides[kAncestorSlot].ProgsXMLFile = progsFile(aRequest.SourceBranchProjectSourcePath);
    sides[kTargetBranchSlot].ProgsXMLFile = progsFile(aRequest.TargetBranchProjectSourcePath);
    return result;
}

} // namespace model
