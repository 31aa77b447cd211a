// Small services of the compare program's shell that need no window: the pairs of sources the
// command line refuses, a text rule, and where a project's program files lie.
#pragma once

#include "records/source_kinds.h"

#include <QString>
#include <QStringList>

namespace compare_app::app {

// A pair the command-line comparison refuses: either kind is the data-source index or the
// program headers.
bool IsIndexOrHeadersSourcePair(records::TObjectType aLeft, records::TObjectType aRight);

// False for an empty text; after a leading "-" only digits may follow, otherwise digits and "-".
bool IsIntegerText(const QString &aText);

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
