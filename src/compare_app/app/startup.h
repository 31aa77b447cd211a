// The compare program's start-up: from process entry to the comparison. It sets up the settings
// key and the interface language, reads the command line, and in a command-line comparison tests
// the two files, tells which repository kind they hold, and refuses (or hands to the external
// tool named in the settings) what it cannot compare. Every way out leaves an exit code of
// CompareExit, which the version-control client that started the program reads.
#pragma once

#include "compare_app/app/compared_files_report.h"
#include "compare_app/compare/repositories_loaded.h"
#include "foundation/compare_options.h"
#include "foundation/startup_recording.h"

#include "records/record_enums.h"
#include "records/source_kinds.h"

#include <QString>
#include <QStringList>

namespace compare_app::app {

namespace CompareExit {
// Also the end of a comparison with changes without "cmp_result", and of a run whose settings
// are missing.
constexpr int Success = 0;
constexpr int FirstFileMissing = 11;
constexpr int SecondFileMissingOrEmpty = 12;
// A file that is no platform source, or two files of a kind this program does not compare.
constexpr int CannotCompare = 13;
// The preset code: kept by a refused version, by index or header sources, and by every
// interactive run.
constexpr int NotCompared = 21;
constexpr int NoChanges = 100;
constexpr int Changes = 101;
} // namespace CompareExit

// Which repository the two files of a command-line comparison hold.
struct CompareKindFlags
{
    bool FilesHoldModels = false;
    bool FilesHoldDataSources = false;
    bool FilesHoldPrograms = false;
    bool FilesHoldHelps = false;
    bool FilesHoldRights = false;
    bool FilesHoldMenus = false;
    bool FilesHoldComponents = false;
    bool FilesHoldProgs = false;
    bool FilesHoldProjProps = false;
    // Files no repository comparison reads: they go to the external tool, or are refused.
    bool FilesHoldSupportingFiles = false;
    // Two sources that hold their header and no repository (the export of an empty one): equal
    // whatever repository they were exported from.
    bool FilesHoldHeadersOnly = false;

    bool operator==(const CompareKindFlags &) const = default;
};

// The flags of the two sniffed kinds. Two equal kinds set their own flag; otherwise each kind on
// either side sets its flag, and a left file of a supporting kind marks supporting files. Files
// of no known kind at all are supporting files.
CompareKindFlags KindFlagsOf(records::TObjectType aLeft, records::TObjectType aRight);

// The repository compared for the flags: the first set of models, data sources, helps, rights,
// menus, components, Progs and project properties; rpNone for programs alone or nothing.
records::TRepository ComparedRepository(const CompareKindFlags &aFlags);

// Two file arguments make a command-line comparison: the first argument is not empty and at
// least two arguments are not switches (a switch by the command line's rule, or an argument
// starting with "\"). aArguments holds the arguments after the program.
bool IsTwoFileCommandLine(const QStringList &aArguments);

// The external tool's parameter line: for n = 1 to 4 the first "%n" becomes a blank, the
// argument n in double quotes (empty when there is none) and a blank; the result is trimmed.
QString ExternalToolParameterLine(const QString &aParameters, const QStringList &aArguments);

// The project source folder that one of the two compared files lies in, the left one's first:
// a folder that holds the project's program list ("Progs.xml"), as the file of a working copy
// does that a version-control client passes. Empty when neither does.
QString SourceFolderOfComparedFiles(const QString &aLeftFile, const QString &aRightFile);

// What the start-up decided, kept for the comparison and the main window.
struct StartupState
{
    bool CommandLineDiffMode = false;
    QString LeftFileName;
    QString RightFileName;
    QString LeftSourceVersion;
    QString RightSourceVersion;
    QString ReferenceSourceFolder;
    // No current project could be used, and ReferenceSourceFolder is the source folder one of
    // the two files lies in.
    bool CommandLineWithSourceFolder = false;
    records::TObjectType LeftKind = records::obNone;
    records::TObjectType RightKind = records::obNone;
    CompareKindFlags kinds;
    // Given "cmp_result": the end reports changes as 101 instead of 0.
    bool CompareResultSwitch = false;
    // Whether the names of component items can be shown (the start-up, the settings load and a
    // command-line comparison write it).
    compare_app::compare::RepositoriesLoadedState RepositoriesLoaded;
    // The copies of the compared files made last, for the run details.
    ComparedFilesCopyState CopiedFiles;

    void reset() { *this = StartupState {}; }
};

StartupState &startupState();

// aOptions with the choice between component names and "in Comp" that this run's start-up
// decided.
foundation::CompareOptions WithRepositoriesLoaded(foundation::CompareOptions aOptions = {});

// The windows the start-up shows; the window layer implements them, tests record the calls. Each
// modal call returns when its window has closed.
class StartupScreens
{
public:
    virtual ~StartupScreens() = default;
    virtual void showSplash(bool aLogMode) = 0;
    virtual void hideSplash() = 0;
    // "Command line details", modal, with its memo text.
    virtual void showCommandLineDetails(const QString &aMemoText) = 0;
    // The "Message" window, modal, with its text.
    virtual void showMessageWindow(const QString &aText) = 0;
    // "Project information", the first-run dialog, modal.
    virtual void showFirstRun() = 0;
};

// Records what the start-up asked for and shows nothing: for tests and runs without windows.
class HeadlessStartupScreens : public foundation::RecordingStartupScreens<StartupScreens>
{
public:
    void showMessageWindow(const QString &aText) override;

    // Besides the shared entries: "message".
    QString messageText;
};

struct StartupResult
{
    // The start-up passed: an interactive run, or a command-line comparison of two accepted
    // files (startupState() says which).
    bool proceed = false;
    // The code the process ends with when it does not proceed.
    int exitCode = CompareExit::NotCompared;
};

// Runs the start-up over the process arguments (argument 0 is the program).
StartupResult RunStartup(const QStringList &aArguments, StartupScreens &aScreens);

} // namespace compare_app::app
