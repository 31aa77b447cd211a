// Loading and comparing two projects without a window: each project file is loaded whole into
// its side (left slot 0, right slot 1), then every repository, the programs list, the project
// properties and the programs with their tasks are compared and their changes counted. The window
// shows the progress, offers the cancel and fills its trees from the compared lists; a failed or
// cancelled load compares nothing. The clear-all returns the program to its state before any load.
#pragma once

#include "compare_app/compare/compared_projects.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/repository_comparison.h"
#include "compare_app/loading/project_loading.h"

#include <QString>

#include <functional>

namespace compare_app::app {

struct ProjectComparisonHooks
{
    // The loads' progress; false cancels the load that asked.
    compare_app::loading::LoadProgressHook progress;
    // Called as the load of a side (0 left, 1 right) begins.
    std::function<void(int aSide)> loadStarted;
    compare_app::compare::RepositoryComparisonHooks comparison;
    // The programs' comparison: its status text and the points where events may be processed.
    compare_app::compare::ProgramComparisonHooks programs;
};

enum class ProjectComparisonOutcome { Compared, Failed, Cancelled };

struct ProjectComparisonResult
{
    ProjectComparisonOutcome outcome = ProjectComparisonOutcome::Failed;
    // The side whose load failed or was cancelled (0 left, 1 right); -1 when compared.
    int side = -1;
    QString failedFile;
    QString failureReason;
    // The changes of every repository together, as the counts store them.
    int totalChanges = 0;
    // What the comparison found; empty unless compared.
    compare_app::compare::ComparedProjects projects;
};

// Clears what an earlier load and comparison left, loads the two projects and compares them;
// without aCompare the lists are filled and shown side by side unmarked (one project on both
// sides). A side that does not load leaves nothing compared: the store keeps no half of a
// comparison.
// aOptions are the comparison's options as the window's settings set them (items matched by
// ISN or by content, a changed last update marking a program).
ProjectComparisonResult LoadAndCompareProjects(const QString &aLeftProjectFile,
                                               const QString &aRightProjectFile,
                                               const ProjectComparisonHooks &aHooks = {},
                                               bool aCompare = true,
                                               const foundation::CompareOptions &aOptions = {});

// Forgets every loaded side, the details of the program shown, the readers' per-load lists and
// the version flags that the sources set, so that the next load starts as in a fresh run. The
// compared lists and counts are the caller's document, which it empties with it. Clearing
// twice, or before any load, is harmless.
void ClearAllCompareData();

} // namespace compare_app::app
