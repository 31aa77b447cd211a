// Reading the 8-bit text files that the programs share with Windows tools (translation file,
// Magic.ini, INI files): a byte-order mark decides the encoding, else valid UTF-8, else
// Windows-1252.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace foundation {

// Decodes file bytes as described above; the byte-order mark is not part of the text.
QString DecodeTextFileBytes(const QByteArray &aBytes);

// The file's lines without their line ends (CR LF, LF or CR). ok is false when the file
// cannot be read.
QStringList ReadTextFileLines(const QString &aPath, bool *aOk = nullptr);

} // namespace foundation
