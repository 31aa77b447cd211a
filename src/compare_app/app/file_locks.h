#pragma once
// Whether a file is held by someone else so that it cannot be opened for reading and writing
// alone: such a file gets no size in the file texts, which would otherwise read a file still
// being written.

#include <QString>

namespace compare_app::app {

// False for a missing file. Otherwise the file is opened for reading and writing and taken for
// this caller alone (an exclusive lock that does not wait): true when either fails, false when
// both succeed (the file is then let go at once).
bool IsFileLocked(const QString &aFileName);

} // namespace compare_app::app
