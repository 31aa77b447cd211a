#include "compare_app/app/project_comparison.h"

#include "compare_app/compare/change_counts.h"
#include "compare_app/compare/comparison_lines.h"
#include "compare_app/compare/display_columns.h"
#include "compare_app/compare/index_properties.h"
#include "compare_app/compare/logic_line_details.h"
#include "compare_app/compare/operation_argument_lists.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/program_details.h"
#include "compare_app/compare/repository_details.h"
#include "compare_app/compare/repository_lists.h"
#include "compare_app/model/loading_arrays.h"
#include "compare_app/model/project_store.h"
#include "compare_app/readers/program_names.h"
#include "compare_app/readers/program_readers.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/reading_lookups.h"
#include "compare_app/readers/source_versions.h"

#include "foundation/compare_options.h"
#include "model/source_document.h"

#include <optional>

namespace compare_app::app {

void ClearAllCompareData()
{
    compare_app::model::compareStore().reset();
    compare_app::model::ClearRepositoryArrays();
    compare_app::model::compareStore().Arrays.reset();
    compare_app::loading::projectLoadingState().reset();
    compare_app::readers::readersState().programs.reset();
    compare_app::readers::readersState().components.reset();
    // The command-line mode of the lookups goes too: the comparison of two files that needs it
    // sets it again for its own data.
    compare_app::readers::readersState().lookups.reset();
    compare_app::readers::readersState().versions.reset();
}

namespace {

void shareLeftSideIntoRight()
{
    compare_app::model::CopyCompDataSlot(0, 1);
    compare_app::readers::ProgramReadingState &reading
        = compare_app::readers::readersState().programs;
    // The rows of the shared record point into the left side's documents.
    if (const auto documents = reading.documents.find(0); documents != reading.documents.end())
        reading.documents[1] = documents->second;
    reading.SourceFolders[1] = reading.SourceFolders[0];
    compare_app::loading::ProjectLoadingState &loading
        = compare_app::loading::projectLoadingState();
    loading.ProjectInfo[1] = loading.ProjectInfo[0];
}

} // namespace

ProjectComparisonResult LoadAndCompareProjects(const QString &aLeftProjectFile,
                                               const QString &aRightProjectFile,
                                               const ProjectComparisonHooks &aHooks, bool aCompare,
                                               const foundation::CompareOptions &aOptions)
{
    using namespace compare_app::compare;
    ClearAllCompareData();
    ProjectComparisonResult result;
    const QString projects[2] = { aLeftProjectFile.trimmed(), aRightProjectFile.trimmed() };
    // A project compared with itself is read once: the right side shares the left side's
    // lists, its documents and its source folder, so both sides show the same rows.
    const int sidesToRead = aCompare ? 2 : 1;
    // The rows are all the comparison and the windows read of a program: each program file's
    // document goes as soon as its rows are read, so that the load holds one at a time rather
    // than every program of both projects.
    const compare_app::readers::ProgramDocumentsLetGo programDocumentsGo;
    // Two versions of a project hold most files unchanged: the right side takes the left
    // side's document of each such repository file instead of holding a second copy of it.
    // Nothing here changes a document after its load, so the two sides may read the same one.
    std::optional<::model::SharedIdenticalSources> sharedSources;
    if (sidesToRead == 2)
        sharedSources.emplace(::model::SharedIdenticalSources::Files::AllButPrograms);
    for (int side = 0; side < sidesToRead; ++side) {
        if (side > 0 && sharedSources)
            sharedSources->nextSide();
        if (aHooks.loadStarted)
            aHooks.loadStarted(side);
        const compare_app::loading::SideLoadResult loaded
            = compare_app::loading::LoadProjectIntoSide(projects[side], side, aHooks.progress);
        if (loaded.loaded()) {
            // The second project's program arrays start as large as the first project filled
            // them: two versions of one project are about the same size.
            if (side == 0 && sidesToRead == 2)
                compare_app::model::RaiseCapacitiesToLoadedCounts();
            continue;
        }
        // Nothing half-compared stays behind: the side that loaded goes too.
        ClearAllCompareData();
        result.outcome = loaded.outcome == compare_app::loading::SideLoadOutcome::Cancelled
            ? ProjectComparisonOutcome::Cancelled
            : ProjectComparisonOutcome::Failed;
        result.side = side;
        result.failedFile = loaded.failedFile;
        result.failureReason = loaded.failureReason;
        return result;
    }
    sharedSources.reset();
    if (sidesToRead == 1)
        shareLeftSideIntoRight();
    foundation::CompareOptions options = aOptions;
    // The programs list file and the project properties are compared only when a command line
    // hands over two such files: a project comparison has no page for them, and the total it
    // shows is the sum of the repositories it shows.
    const ::compare::ComparedSides sides = compare_app::compare::CompareStoreSides();
    CompareRepositories(result.projects, aCompare, options, sides, aHooks.comparison);
    // Both projects were read whole: the logic units' scopes are shown as such.
    compare_app::readers::readersState().lookups.WholeProjectsRead = true;
    ProgramComparisonState &programs = result.projects.programs;
    programs.LeftProgramRows = BuildProgramRows(sides.left);
    programs.RightProgramRows = BuildProgramRows(sides.right);
    CompareProgramsAndTasks(programs, aCompare, options, sides, aHooks.programs);
    result.projects.counts = CountChangesPerRepository(result.projects);
    // The trees show folder names, service types and menu entry texts, not the stored numbers.
    compare_app::compare::FillRepositoryDisplayColumns(result.projects.lists, sides);
    result.outcome = ProjectComparisonOutcome::Compared;
    result.totalChanges = result.projects.counts.NoOfChangesTotal;
    return result;
}

} // namespace compare_app::app
