// What the merge program's start-up learns about its run and hands to the main window, the merge
// and the writer: the four files, the kind and version of each input, which kinds this run
// merges, and the copies of the inputs made for the maker's support.
#pragma once

#include "records/source_kinds.h"

#include <QString>

namespace merge_app {

// Where the inputs were last copied for the maker's support: the folder (with a trailing
// separator) and the four paths named in the run details beside the copies.
struct TCopyFolderState
{
    QString CopyFolder;
    QString SourceCopy; // folder + "source_" + file name of the source branch
    QString TargetCopy; // folder + "target_" + ...
    QString BaseCopy; // folder + "base_" + ...
    QString MergedCopy; // folder + "merged.xml"
};

struct ShellState
{
    // Command-line arguments 1 to 4, as given; empty when missing.
    QString SourceBranchFile;
    QString TargetBranchFile;
    QString BaseFile;
    QString MergedOutputFile;

    records::TObjectType SourceBranchKind = records::obNone;
    records::TObjectType TargetBranchKind = records::obNone;
    records::TObjectType BaseKind = records::obNone;
    QString SourceBranchVersion;
    QString TargetBranchVersion;
    QString BaseVersion;

    // The kinds this run merges; read by the main window, the merge and the writer.
    bool MergeModels = false;
    bool MergeDataSources = false;
    bool MergePrograms = false;
    bool MergeHelps = false;
    bool MergeRights = false;
    bool MergeMenus = false;
    bool MergeComponents = false;
    bool MergeProgs = false;
    bool MergeProjProps = false;
    bool UseExternalTool = false;

    // True in every run of the merge program; the shared views take their merge paths by it.
    bool IsMergeProgram = false;
    // True in every run: the program always runs from a command line.
    bool CommandLineRun = false;
    // The installation test looks at the machine-wide key first.
    bool TS_Version = false;
    // The application title, "Veltrane".
    QString Title;

    TCopyFolderState CopyFolder;
};

// The shell state of the running program; emptied by ResetShell.
ShellState &Shell();
void ResetShell();

} // namespace merge_app
