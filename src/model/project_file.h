// The platform's project file (.edp) and small services the loading needs: whether a data
// source is of the XML or the JSON kind, and the literals in front of a keyword in an
// expression.
#pragma once

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

namespace model {

struct [[nodiscard]] ProjectFileResult
{
    // The file's folder joined with SourceDirectory; empty when the file is missing or cannot
    // be used, or when that folder holds no sources.
    QString sourceFolder;
    // The file is XML but gives no project (no project element, no source folder or name, a
    // folder without sources): the load that asked for it goes no further.
    bool aborted = false;
};

// Reads the project file for its source folder, name and version; sets ProjectSourceFolder,
// the current project name and, for a version beginning "12", UniPaaS2. An unusable file is
// reported and, unless it is not XML at all, aborts the load.
ProjectFileResult ReadProjectFile(const QString &aFileName);

// Whether the element has a child element named SchemaDoc, SchemaLocation, RootName,
// MetaTreeBu, SchemaPreFields or ViewFieldsMap.
bool HasXMLSchemaChild(const pugi::xml_node &aNode);

// Creates the Magic.ini reader from the file the settings name ("MagicINIFileName") the first
// time it is needed; later changes of the setting have no effect during the run.
void EnsureMagicINI();

// The lines of the [MAGIC_LOGICAL_NAMES] section of that Magic.ini, as written ("name=value");
// empty when the file is missing or has no such section.
QStringList MagicLogicalNameLines();

// Whether Magic.ini declares the database to be of the JSON kind.
bool IsJSONDatabaseName(const QString &aDatabaseName);

// Collects the literal in front of every occurrence of the keyword outside quotes: the text
// between the two apostrophes that close just before it, or an empty entry when the keyword
// does not follow a quoted literal. The last character is never examined. True when at least
// one occurrence was found; aLiterals is emptied first.
bool FindQuotedLiterals(const QString &aExpression, const QString &aKeyword,
                        QStringList &aLiterals);

} // namespace model
