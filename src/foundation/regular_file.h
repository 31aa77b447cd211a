// Opening a file the programs read: only a regular file is ever opened. A pipe would block the
// open (or the read) until something writes to it, a device such as /dev/zero never ends, and
// a folder has nothing to read; names of these come from arguments, project files and folders
// that a user or a repository can fill with anything (a version-control system stores links).
#pragma once

#include <QString>

class QFile;

namespace foundation {

// Opens the file named by aFile.fileName() for reading, when, after links are followed, it is
// a regular file. The open itself never waits (a pipe is not waited for). False, with the
// reason in aWhy ("It is not a regular file", or the system's reason), when it was not opened.
bool OpenRegularFile(QFile &aFile, QString *aWhy = nullptr);

// The whole of a regular file; false with the reason when it is not one or cannot be read.
bool ReadRegularFile(const QString &aFileName, QByteArray &aBytes, QString *aWhy = nullptr);

// The reason OpenRegularFile gives for anything that is not a regular file.
QString NotARegularFileReason();

} // namespace foundation
