// What a Magic xpa source file holds and which platform version wrote it, told from the head of
// the file alone: the start-up of the merge program asks this of every input before loading
// anything, so that it can refuse what it cannot merge.
#pragma once

#include "records/source_kinds.h"

#include <QString>

namespace compare {

// The kind of the file and, in aVersion, the version text of its "Header" (empty when none was
// met). Reading stops at the first repository element, so a large program file is read only up
// to its start. A file that is missing, unreadable, not well-formed or cut short gives what was
// found until then: obNone and an empty version when nothing was. Never obSupportingFile.
records::TObjectType XMLSourceContentTypeAndVersion(const QString &aFileName, QString &aVersion);

// True when any of the three kinds is one of the index files that the platform generates and
// that are never merged (obDataSourcesIndex, obProgramHeaders).
bool IsIndexOrHeadersSource(records::TObjectType aKind1, records::TObjectType aKind2,
                            records::TObjectType aKind3);

} // namespace compare
