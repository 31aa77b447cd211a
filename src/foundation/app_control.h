// The merge program's application control record: what its start-up learns from the command
// line and hands to the rest of the program. Only the fields that the foundation's services
// read or write are kept here; the shell owns the rest of its start-up state.
#pragma once

#include "records/merge_vocabulary.h"

#include <QString>

namespace foundation {

// Switches read from the command line.
struct TSwitches
{
    bool MergeChangesWithoutUI = false; // "merge_changes": merge and write without waiting
    QString Captions; // the raw value of the "captions" switch
};

struct TCLI
{
    TSwitches Switches;
};

// Captions of the four files of a merge, shown on panes, hints and messages.
struct TFileCaptions
{
    QString LeftFileCaption; // source branch
    QString RightFileCaption; // target branch
    QString BaseFileCaption; // common ancestor
    QString MergedFileCaption; // merged output
};

struct TAppCtrl
{
    TCLI CLI;
    TFileCaptions FileCaptions;
    // The program kind: 2 for the merge program, 1 for the compare program; 0 until the
    // start-up sets it.
    quint8 ProductKind = 0;
    // The merge behaviour flags that the merge engine reads; set by the start-up.
    records::TMergeConfig MergeConfig;
    // Whether option words, captions and object names of properties are translated; the merge
    // program's start-up clears it and nothing sets it.
    bool Japanese_version = false;
};

// The one application control record of the running program; emptied by ResetAppCtrl.
TAppCtrl &AppCtrl();
void ResetAppCtrl();

// The captions used when the command line gives none: "Source branch", "Target branch",
// "Original version" and "Merged output".
TFileCaptions DefaultFileCaptions();

} // namespace foundation
