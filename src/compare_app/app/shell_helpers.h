// Small services of the compare program's shell that need no window: counting the command
// line's switches, the size of files and folders as the windows show them, and a few text rules
// its windows share.
#pragma once

#include "records/source_kinds.h"

#include <QString>
#include <QStringList>

namespace compare_app::app {

// How many of the program's arguments (argument 0, the program, not counted) start with one of
// the prefixes, each counted once; an empty argument or prefix never matches.
int CountMatchingArguments(const QStringList &aArguments, const QStringList &aPrefixes);
// The arguments that start with "/", "\" or "-".
int CountCommandLineSwitches(const QStringList &aArguments);

// A pair the command-line comparison refuses: either kind is the data-source index or the
// program headers.
bool IsIndexOrHeadersSourcePair(records::TObjectType aLeft, records::TObjectType aRight);

// The items each followed by ", " (aSpaced) or ",", the last separator removed.
QString JoinListItems(const QStringList &aItems, bool aSpaced);

// False for an empty text; after a leading "-" only digits may follow, otherwise digits and "-".
bool IsIntegerText(const QString &aText);

// The number in decimal, or the text when the number is 0.
QString IntToStrOrText(int aNumber, const QString &aText);

// The file's size; -1 when it cannot be read.
qint64 GetFileSize64(const QString &aFileName);
// "1,234,567 bytes" with the locale's thousands separator; empty for a missing file or one that
// cannot be read.
QString GetFileSizeText(const QString &aFileName);
// The sizes of the files in the folder, and with aRecurse of those in its folders too.
qint64 GetFolderSize(const QString &aFolder, bool aRecurse);

// The source folder a project file names: the project file's folder joined with its
// SourceDirectory (written with either separator). The folder "Source" beside the file when the
// file cannot be read or names none. Nothing is reported and nothing of a load changes.
QString ProjectSourceFolderOf(const QString &aProjectFile);

// The source file of a project's program: "Prg_" + the program's ISN + ".xml" in the source
// folder the project file names, found whatever the letter case of its name (exports made on
// Windows keep no one spelling); the path as built when no such file exists. Empty for an
// empty project file name.
QString ProgramSourceFileOfProject(const QString &aProjectFile, int aProgramISN);

} // namespace compare_app::app
