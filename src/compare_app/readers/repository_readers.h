#pragma once
// The compare program's reading of repository files. It reads with the merge program's readers
// and loaders, by the rules where the two programs differ (::model::ReadingRules): component items
// keep their kind as a letter and no element, model properties are kept as shown, a column's
// "Model" sub-property is kept by name and value, and references stay as the file writes them
// until the whole side is read. What the compare program alone reads is here too: the kind of a
// source with project files among the kinds, the programs outline's folders of older sources.

#include "model/reading_rules.h"
#include "model/repository_loader.h"
#include "records/record_enums.h"
#include "records/source_kinds.h"

#include <QString>

#include <pugixml.hpp>

namespace compare_app::readers {

// The merge program's reading rules with the compare program's differences.
::model::ReadingRules CompareReadingRules();

// Reads one repository file of the kind into the current data as the compare program reads
// it, with aLoadSlot as the slot references may be searched in; sets the compare program's
// version flags from the file. A file that cannot be used is refused, naming it, as the merge
// program's loader refuses it.
::model::RepositoryLoadResult LoadRepository(records::TRepository aKind, int aLoadSlot,
                                             const QString &aFile);

// The kind of a source file told from its head, project files (obProjectEDPFile) included;
// obNone for a missing file or when nothing tells.
records::TObjectType XMLSourceContentType(const QString &aFileName);
// The same, with the version text of the file's Header.
records::TObjectType XMLSourceContentTypeAndVersion(const QString &aFileName, QString &aVersion);

// True for a well-formed source whose "Application" holds its "Header" and nothing else: the
// export of a repository that has no entry (most projects' Helps.xml), whose kind its head
// cannot tell.
bool IsHeaderOnlySource(const QString &aFileName);

// Reads a repository file's Folders element into the folder list of the kind (none for a
// kind without one, menus among them) and into gFolders of the current data.
void ReadFolderListXML(records::TRepository aKind, const pugi::xml_node &aFolders);

// The folders of the programs outline of a source before 13.21 (the Folders element under the
// programs file's Header): each folder names the programs from its StartsAt + 1 on, as many as
// its NumberOfEntries, in the current Programs; positions beyond them are passed over.
void ReadProgramFolderOutline(const pugi::xml_node &aFolders);

// The child "Project" of the element, else "_Project"; null when neither is there.
pugi::xml_node FindProjectElement(const pugi::xml_node &aElement);

} // namespace compare_app::readers
