// Small services of the merge program's start-up: its two command-line switches, the captions
// of the four files, the word for the kind of program, and the program's folder as the
// current folder.
#pragma once

#include <QString>

namespace foundation {

// Reads "merge_changes" (a switch character and the name, in any letter case) into
// MergeChangesWithoutUI, and "captions" into Captions of AppCtrl().CLI.Switches. The captions
// value follows the name (after an optional ":") or, when nothing does, is the next argument
// unless that is itself a switch. A switch that is absent leaves its field as it was.
void ReadMergeSwitches();

// Splits a captions value into the four captions: a leading "=" is dropped, a value that
// begins with a double quote is unquoted (doubled quotes inside read as one), and the rest is
// split at every comma. Parts 1 to 4 go to left, right, base and merged; a missing part leaves
// its caption as it was, and further parts are ignored. An empty value changes nothing.
void ParseCaptions(const QString &aCaptions, QString &aLeftCaption, QString &aRightCaption,
                   QString &aBaseCaption, QString &aMergedCaption);

// "Merge" for the merge program (kind 2), "Compare" for the compare program (kind 1), empty
// before the start-up has set the kind.
QString GetProductKindName();

// Makes the folder of the program file the current folder; false when that fails.
[[nodiscard]] bool ChDirToExeFolder();

} // namespace foundation
