// What a Magic xpa source file holds and which platform version wrote it, told from the head of
// the file alone: the start-up of the merge program asks this of every input before loading
// anything, so that it can refuse what it cannot merge.
#pragma once

#include "records/source_kinds.h"

#include <QString>
#include <QStringView>
#include <QXmlStreamAttributes>

#include <functional>

namespace compare {

// The kind of the file and, in aVersion, the version text of its "Header" (empty when none was
// met). Reading stops at the first repository element, so a large program file is read only up
// to its start. A file that is missing, unreadable, not well-formed or cut short gives what was
// found until then: obNone and an empty version when nothing was. Never obSupportingFile.
// With aProjectFiles, a "Project" or "_Project" element inside "Application" tells a project
// file (obProjectEDPFile), which the compare program loads; the merge program never does.
records::TObjectType XMLSourceContentTypeAndVersion(const QString &aFileName, QString &aVersion,
                                                    bool aProjectFiles = false);

// Called with each element's start (aStart, with its attributes) and end, in document order;
// returns true to stop the reading.
using XMLElementHandler
    = std::function<bool(bool aStart, QStringView aName, const QXmlStreamAttributes &aAttributes)>;

// Reads the file's elements, decoded as UTF-8 whatever it declares, until the handler stops
// the reading, the file ends or it turns out not to be well-formed; only as much of the file
// is read as that needs. False when the file is missing or cannot be opened.
bool ReadXMLElements(const QString &aFileName, const XMLElementHandler &aHandler);

// A version element's text: "val", else "min", else whatever the first attribute holds.
QString VersionAttributeText(const QXmlStreamAttributes &aAttributes);

// True when any of the three kinds is one of the index files that the platform generates and
// that are never merged (obDataSourcesIndex, obProgramHeaders).
bool IsIndexOrHeadersSource(records::TObjectType aKind1, records::TObjectType aKind2,
                            records::TObjectType aKind3);

} // namespace compare
