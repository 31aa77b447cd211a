// Comparing the two files of a command-line comparison without a window: each file is read as
// the repository its kind names into its side of the compare store (left slot 0, right slot 1),
// that repository is compared, and its changes are counted. The main window shows the compared
// lists; a run without one ends with the exit code the count gives.
#pragma once

#include "compare_app/app/startup.h"
#include "compare_app/compare/compared_projects.h"
#include "compare_app/files/supporting_xml_lines.h"

#include <QString>

#include <functional>

namespace compare_app::app {

struct FileComparisonResult
{
    // Both files were read and their repository compared.
    bool compared = false;
    // The changes of the compared repository (the larger count of the two sides).
    int changes = 0;
    // Why nothing was compared, for the user; empty when compared.
    QString failure;
    // The compared lists and counts, which the main window shows.
    compare_app::compare::ComparedProjects projects;
    // The lines of two supporting files compared as text.
    compare_app::files::SupportingFilesState supportingFiles;
};

// Reads the two files as the repository of the flags and compares them; two program files are
// each read as their side's one program and compared down to their tasks.
FileComparisonResult CompareTwoFiles(const QString &aLeft, const QString &aRight,
                                     const CompareKindFlags &aFlags);

// Whether a comparison of two program files reads the current project around them: the
// supporting-files option is on and the reference source folder is given and exists.
bool ReferenceRepositoriesLoaded();

// The exit code a finished command-line comparison ends with: 100 without changes; with changes
// 101 when "cmp_result" was given, else 0; 21 when nothing was compared.
int CommandLineComparisonExitCode(const FileComparisonResult &aResult, bool aCompareResultSwitch);

// The changes the counts hold for a repository; 0 for one that is not counted.
int ChangesOfRepository(const compare_app::compare::RepositoryChangeCounts &aCounts,
                        records::TRepository aRepository);

// Shows the changes of a finished comparison (the main window) and gives the exit code.
using ShowChangesHook = std::function<int(const FileComparisonResult &aResult)>;

// The whole command-line comparison of the start-up's two files: compares them, shows "No
// changes found." with the two names in the "Message" window when nothing differs, hands
// changes to aShowChanges when one is given, and gives the exit code.
int RunWindowlessComparison(StartupScreens &aScreens, const ShowChangesHook &aShowChanges = {});

// The whole run where no window can be shown: the start-up's windows are recorded and its
// messages go to the console, so nothing waits for a click; a command-line comparison ends with
// its exit code, and an interactive run, which needs the main window, says so and ends as an
// interactive run ends.
int RunWithoutWindows(const QStringList &aArguments);

} // namespace compare_app::app
