// 32-bit checksum of texts, to tell quickly whether a long text changed.
#pragma once

#include <QChar>
#include <QString>

#include <cstdint>

namespace foundation {

// CRC-32 (reflected polynomial 0xEDB88320, as in ZIP and PNG) over the low byte of each
// 16-bit character; a length below 1 gives 0.
std::uint32_t CalcTextCRC32(const QChar *aChars, qsizetype aLength);

// CRC of the text after removing tabs and blanks (aIgnoreBlanks) and lower-casing it
// (aIgnoreCase).
std::uint32_t GetTextHash(const QString &aText, bool aIgnoreCase, bool aIgnoreBlanks);

} // namespace foundation
