#pragma once
// Loading one side of a comparison: a whole project (its .edp file, which names the source
// folder, then every repository and every program the programs outline lists), or the
// repositories of a project alone. The merge program's loaders and parse-ahead do the reading,
// by the compare program's reading rules; what is here chooses the files, keeps the order,
// reports progress, and sees that a side is either loaded whole or not at all.
//
// A side is never half-loaded: when a file that the side needs is missing from where the
// project says it is, cannot be parsed, or cannot be read as its kind, or when the user
// cancels, the user is told which file and why (a cancel is not reported), the current data is
// emptied, and the side's slot is left empty. The other side is not touched. A program file
// alone is not such a file: one that is missing or cannot be parsed leaves the other programs
// to compare, its program stands in the side marked unreadable, and every such file is named,
// with its reason, in one message at the end of the load. An outline that names far more
// programs than the folder holds is refused before any program is read.

#include "compare_app/loading/derived_lists.h"
#include "compare_app/readers/program_readers.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace compare_app::loading {

// Called where the load may show its progress and the window may process pending events; the
// position counts up to the maximum (an estimate from the programs outline). False asks the
// load to stop. An empty hook never stops a load.
using LoadProgressHook = std::function<bool(int aPosition, int aMaximum)>;

struct TProjectInfo
{
    QString SourceFolder;
};

// The loading state of the compare program: the folder of the project file read last, the two
// sides' source folders kept for the repository-only loads, whether the last load ended early,
// and the start sizes of the lists built from a side once it is read.
struct ProjectLoadingState
{
    QString CurrentSourceFolder;
    TProjectInfo ProjectInfo[2];
    bool LoadAborted = false;
    DerivedListCapacities ListCapacities;

    void reset() { *this = ProjectLoadingState {}; }
};

ProjectLoadingState &projectLoadingState();

enum class SideLoadOutcome {
    Loaded, // the side's slot holds the project
    Failed, // a file could not be used: named in failedFile, with the reason shown
    Cancelled, // the user stopped the load
};

// A program the outline lists whose file cannot be read: the side is loaded without it, and
// its row in the programs tree says so.
struct UnreadableProgram
{
    QString file;
    QString reason;
    int programISN = 0;
};

struct SideLoadResult
{
    SideLoadOutcome outcome = SideLoadOutcome::Failed;
    QString failedFile;
    QString failureReason;
    int programFiles = 0; // program files read
    // Programs of a loaded side that were not read, each told to the user in one message.
    QList<UnreadableProgram> unreadablePrograms;
    bool loaded() const { return outcome == SideLoadOutcome::Loaded; }
};

// Reads a project file for its source folder: the project file's folder joined with the
// project element's SourceDirectory. Shows "Project file seems invalid." or "Source files are
// missing." with the file's name, sets LoadAborted and returns an empty text when the file
// cannot be used. Applies the project's source version to the compare program's flags.
QString ReadProjectFile(const QString &aProjectFile, QString *aFailureReason = nullptr);

// Reads both project files for their source folders, kept for the repository-only loads.
void SetSourceFolders(const QString &aLeftProjectFile, const QString &aRightProjectFile);

// Loads a whole project into the side's slot (0 left, 1 right): the project file, the
// repositories, the programs the outline lists, then the index ranges, the reference passes
// and the component references.
SideLoadResult LoadProjectIntoSide(const QString &aProjectFile, int aSide,
                                   const LoadProgressHook &aProgress = {});

// Loads the repositories of the side's project, from the folder SetSourceFolders kept, and the
// programs outline's folders, without any program, into the side's slot with their index
// ranges.
SideLoadResult LoadProjectWithoutProgramsIntoSide(int aSide,
                                                  const LoadProgressHook &aProgress = {});

// The name of the first folder of the folder list read last whose ISN is aFolderISN; aName is
// left as it was when the list has none.
void GetFolderNameByISN(int aFolderISN, QString &aName);

// The folder ISN that the programs outline stored with side aSide gives program aProgramID
// (its position among the outline's programs); 0 when the outline has no such program or the
// side is not loaded.
int GetProgramFolderISN(int aSide, int aProgramID);

// Brings program aProgram of side aSide, just read alone into the current data, to what a whole
// load of the side makes of it before it joins the side's slot: its folder (its outline folder's
// number, or for outlines before 13.21 the name of the folder whose range of program positions
// holds it), its references resolved against the side's own repositories, its mode literals,
// its component references, and for the right-hand side its literal lists and empty mark.
void FinishProgramReadAlone(int aSide, int aProgram);

// The one place a load reads a program file into the current data: as program aProgram (the
// next row of Programs), by the compare program's reading rules for program files, every
// lookup searching the current data. The program references of older sources stay ISNs until
// the side's programs are all read.
compare_app::readers::ProgramFileRead ReadProgramSourceFile(int aProgram, const QString &aFile);

} // namespace compare_app::loading
