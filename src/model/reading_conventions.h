// Conventions shared by the source readers: rectangles, folder references
// and lists, implied values, the project element of a project file, the Y/N-or-number code,
// old task-mode literals, and the version a source file declares.
#pragma once

#include <QString>

#include <pugixml.hpp>

namespace model {

// "{left,right,top,bottom}", "0" for a missing or empty edge.
QString GetRectAttributesText(const pugi::xml_node &aNode);

// "FolderIsn" for sources of version 13 or 14, else "Folder"; empty for a missing node.
QString ReadFolderReference(const pugi::xml_node &aNode);

// "N" for the few flags of kind 1 that mean no when the source leaves them empty.
QString GetDefaultNoValueForProperty(int aKind, const QString &aName);

// Reads the children of a repository file's Folders element into the folder list of the kind
// (1 models, 2 data sources, 3 programs, 4 helps, 5 rights, 7 components, 8 programs outline)
// and into gFolders of the current data, replacing both.
void ReadFoldersXML(int aKind, const pugi::xml_node &aFolders);

// The child "Project" of the node, else "_Project", else a null node.
pugi::xml_node FindProjectNode(const pugi::xml_node &aNode);

// "Y" -1, "N" -2, otherwise the integer value, 0 when not an integer. Exact: "y" is 0.
int ParseYNOrNumber(const QString &aText);

// Rewrites the old task-mode literals of every current expression (run once per project).
void ConvertModeLiteralsInExpressions();
// The same rewriting for one expression text.
QString ConvertModeLiterals(const QString &aExpression);

// Where a source's version element is looked for.
enum class VersionElements {
    // Header/Version of the node.
    HeaderVersion,
    // Below the node itself when it is an Application element that holds one, else below its
    // Header; SourceVersion before Version. The compare program reads it so.
    SourceVersionFirst,
};

// The version a source file declares: the version element's "val", else "min", else the
// element's text; empty when an element is missing or the node is null.
void ReadSourceVersionText(const pugi::xml_node &aNode, QString &aVersion,
                           VersionElements aWhere = VersionElements::HeaderVersion);
// Reads the version of the node's file, sets the source-version flags from it and keeps it as
// the current source-version text; a null node changes nothing.
void ApplySourceVersion(const pugi::xml_node &aNode);

} // namespace model
