#pragma once
// What the merge run keeps between its steps and across a "Reload": which kind of file the run
// merges, the merged program's identity, and the last answer of the merge summary. Part of the
// merge state, emptied with it.

#include <QString>

namespace merge {

// Which kind of file the run merges; exactly one flag is set for a run, by the start-up.
struct TInputKindFlags
{
    bool ModelsFileLoaded = false;
    bool DataSourcesFileLoaded = false;
    bool ProgramFileLoaded = false;
    bool HelpsFileLoaded = false;
    bool RightsFileLoaded = false;
    bool MenusFileLoaded = false;
    bool ComponentsFileLoaded = false;
    bool SupportingFileLoaded = false;
    bool ProgramsListFileLoaded = false;
    bool ProjectPropertiesFileLoaded = false;
};

// Answers of the merge summary window.
namespace MergeResults {
constexpr int NotShown = 0;
constexpr int ViewChanges = 2; // the window closed: review the changes
constexpr int Merge = 88; // write the merged output and end
constexpr int ResolveConflicts = 99; // review the conflicts
constexpr int Cancelled = -1; // "Cancel Merge": the run ends, nothing written
} // namespace MergeResults

struct MergeRunState
{
    TInputKindFlags Loaded;
    // The project's supporting repository files were loaded with the program file: the merged
    // program is then the second of every slot's Programs.
    bool SupportingFilesLoadedWithProgram = false;
    // The merged program's ISN on the source branch, its number there (0 when none) and that
    // number as the task trees show it ("Prg" for 0).
    int MergedProgramISN = 0;
    int MergedProgramNumber = 0;
    QString MergedProgramNumberText;
    // The last answer of the merge summary; a reload that does not show it acts on it again.
    int MergeResultsChoice = MergeResults::NotShown;
    // A task row of the program could not be merged whole: nothing may be written.
    bool MergeIncomplete = false;
    // Set once a merge run has filled the screens.
    bool MergeScreensReady = false;
};

} // namespace merge
