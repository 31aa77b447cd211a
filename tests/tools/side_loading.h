#pragma once
// Loading a whole project folder or one program file into a slot of the store, and the row
// count of every array of a slot: shared by the load_side command, the loading tests and the
// loading benchmark.

#include "model/comp_data.h"
#include "records/source_kinds.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <vector>

namespace side_loading {

struct ArrayCount
{
    const char *name;
    std::size_t rows;
};

// Every array of a slot, in field order, with its number of rows.
std::vector<ArrayCount> SlotArrayCounts(const model::TComp_Data &aSide);

struct SideLoadReport
{
    bool ok = true;
    QStringList failedFiles; // files that did not parse or failed in their reader
    int programFiles = 0; // program files read
    qint64 milliseconds = 0;
};

// The program files (Prg_<n>.xml) of a folder, by number.
QStringList ProgramFilesOf(const QString &aFolder);

// Stores what a load has read into the current data as a slot's project: a loader without one
// stores into the merge program's store (StoreParsedSourcesToSide).
using SideStore = std::function<void(const QString &aProjectName, int aSlot)>;

// Reads a project's repositories (components, rights, models, data sources, helps, menus, the
// programs outline and the project properties) and then every program file of the folder, in
// the order of their numbers, into the current data, and stores it into the slot.
SideLoadReport LoadProjectFolderIntoSlot(const QString &aFolder, int aSlot,
                                         const SideStore &aStore = {});

// Reads one program file as the input of a slot (1-based program, no project context) and
// stores it there; slots 300 to 302 keep the document as their side's input.
SideLoadReport LoadProgramFileIntoSlot(const QString &aFile, int aSlot);

// The repository a source file of the kind is read as; rpNone for a program file and for the
// kinds that are never loaded (index files, program headers, unknown files).
records::TRepository RepositoryOfKind(records::TObjectType aKind);

// Whether a single source file of the kind can be loaded: a program file or a repository file.
bool CanLoadKind(records::TObjectType aKind);

// Whether the file is well-formed XML.
bool ParsesAsXml(const QString &aFile);

// Reads one source file of the given kind into the slot: a program file as a 1-based program,
// a repository file as that repository. Nothing is read for a kind that cannot be loaded.
// A program file is read through the merge program's store and handed to aStore from there.
SideLoadReport LoadSourceFileIntoSlot(const QString &aFile, records::TObjectType aKind, int aSlot,
                                      const SideStore &aStore = {});

// Copies a source file into aFolder under the same name. A file exported after the newest
// platform version the merge accepts gets that version in its "Header"/"Version" element
// instead, so that engine code that checks the version takes it; everything else is kept
// byte for byte. Returns the copy's path, or an empty text when the copy fails.
QString CopyWithSupportedVersion(const QString &aFile, const QString &aFolder);

// The three-way case folders of a corpus: those under cases/ and those under open-cases/ (laid
// out alike), as paths ordered by case name. aPatterns filter the folder names ("*-Prg_*"); none
// takes every folder.
QStringList CorpusCaseFolders(const QString &aCorpus, const QStringList &aPatterns = {});

// One JSON object: the path, the slot, the load time, the program files read, the failed
// files and the row count of every array of the slot.
QByteArray ReportJson(const QString &aPath, int aSlot, const SideLoadReport &aReport,
                      const model::TComp_Data &aSide);

} // namespace side_loading
