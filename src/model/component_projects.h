// The component projects list: the projects whose components a merged project uses, each with
// the name it is used under and its project file. The list is kept in the settings, edited in
// the component projects window, and exchanged with other users as a text file of one
// `"name","path"` line per project.
#pragma once

#include "model/comp_data.h"
#include "records/component_records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace model {

using records::TApp_File;
using TComponentProjects = std::vector<TApp_File>;

// The process's list (held by the project store).
TComponentProjects &ComponentProjects();

// Makes the settings table read and write the process's list: loading the settings fills it,
// saving them writes it back.
void BindComponentProjectsToSettings();

// One project as a line of a list file: name and path quoted, quotes inside them doubled, so
// that the comma-text rule of the import (SplitCommaText) gives both back whole.
QString ComponentProjectLine(const TApp_File &aProject);

// The list read from the lines of a list file, each split by the comma-text rule: fields are
// separated by commas and, outside double quotes, also by blanks; a quoted field keeps its
// commas and blanks, and two double quotes inside it stand for one. Lines that are blank are
// skipped; every other line must give at least two fields (name and path; further fields are
// ignored). The entries are numbered from 1 in file order (ID and Position).
struct ComponentProjectsParse
{
    TComponentProjects projects;
    // 1-based number of the first line with fewer than two fields; 0 when every line was good.
    int badLine = 0;
    QString badLineText;
};
ComponentProjectsParse ParseComponentProjectsLines(const QStringList &aLines);

enum class ImportOutcome {
    Imported,
    FileMissing, // the file does not exist
    Unreadable, // the file exists but cannot be read
    BadLine, // a line is not a name and a path
};

struct ImportResult
{
    ImportOutcome outcome = ImportOutcome::Imported;
    int badLine = 0;
    QString badLineText;
};

// Reads the whole file first and replaces the list only when every line is good, so a damaged
// file never leaves a half-replaced list. After an import the path of the file is remembered in
// the setting "LastImportedMultipleProjectsFile".
ImportResult ImportComponentProjectsList(const QString &aFilePath, TComponentProjects &aList);

// Writes the list as UTF-8 with a byte-order mark, one line per project ending in CR LF; the
// file is replaced only when it was written whole. False with a reason when it could not be.
bool ExportComponentProjectsList(const QString &aFilePath, const TComponentProjects &aList,
                                 QString *aError = nullptr);

// Removes the entries at the given indexes (others are ignored); the remaining entries keep
// their order, ID and Position.
void DeleteComponentProjects(TComponentProjects &aList, const QList<int> &aIndexes);

// Appends an entry whose ID and Position are the new number of entries.
void AddComponentProject(TComponentProjects &aList, const QString &aName, const QString &aPath);

// Replaces the name and the path of the entry; false when the index is outside the list.
bool ModifyComponentProject(TComponentProjects &aList, int aIndex, const QString &aName,
                            const QString &aPath);

// The name a project file gives its project: the first attribute's value of ProjectName under
// the file's project element. False when the file does not load as XML or has no project
// element.
bool ReadProjectNameFromFile(const QString &aPath, QString &aName);

// Replaces every "%name%" token of the platform's logical names (Magic.ini) in the text by the
// name's value, pass after pass while a pass replaces something. Names whose values refer to
// each other stop after a bounded number of passes, or before a replacement would make the
// text longer than kMaxExpandedNameLength; aUnended then gets the name that did not end.
QString ExpandLogicalNames(const QString &aText, QString *aUnended = nullptr);
// The same over a given list of "name=value" lines.
QString ExpandLogicalNames(const QString &aText, const QStringList &aLogicalNames,
                           QString *aUnended = nullptr);
// The most passes ExpandLogicalNames makes: enough for any chain of names a project uses.
inline constexpr int kMaxLogicalNamePasses = 32;
// The longest text an expansion makes: far beyond any path a project names.
inline constexpr qsizetype kMaxExpandedNameLength = 32767;

// The message for a logical name whose expansion did not end, with the text that used it.
QString LogicalNameUnendedText(const QString &aName, const QString &aText);

// The folder (with a trailing separator) of the project file of the side's first component
// with that v10_ID and a project file, its logical names expanded once and kept
// (ProjectFile_resolved); empty when the side has no such component.
QString ComponentSourceFolder(TComp_Data &aSide, int aComponentV10ID);

// The file of that name in the "Source" folder of a component project's folder, in any letter
// case.
QString ComponentSourceFile(const QString &aFolder, const char *aName);

// Reads the repositories a side uses of a component from its project's Source folder, by the
// reading rules in force: data sources, helps, models, rights and the programs outline, each
// when its flag is set. True when one of them was read.
bool LoadComponentRepositories(const records::TComponentUsage &aUsage, const QString &aFolder);

} // namespace model
