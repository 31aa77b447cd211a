// One attribute out of a source file without building a document of it: the file is
// streamed and the read stops at the element that completes the path.
#pragma once

#include <QString>
#include <QStringList>

namespace model {

// Follows aPath as a sequence of start-element names in document order (nesting plays no
// part: the element matching the next name need not be a child of the one before) and gives
// attribute aAttributeName of the element matching the last name, empty when it lacks it. The
// read stops there. A missing file, a path never completed, or markup that cannot be read
// before the path is complete give empty text; nothing is raised to the caller.
QString GetNodeAttributeFromXMLFile(const QString &aFileName, const QStringList &aPath,
                                    const QString &aAttributeName);

// The project name recorded in ProjProps.xml of the folder (with or without a trailing
// separator); empty when the file is missing or unreadable.
QString GetProjectNameFromProjProps(const QString &aFolder);

} // namespace model
