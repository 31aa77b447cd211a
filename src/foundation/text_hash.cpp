/*
 * Computes a table-driven CRC over characters, optionally after normalising the text. Equal hashes
 * do not prove equal texts.
 */
#include "foundation/text_hash.h"

#include <array>

namespace foundation {

namespace {

// Entry n is the remainder of the single byte n after eight shifts, so the main loop can take a
// whole byte per step.
constexpr std::array<std::uint32_t, 256> makeCrcTable()
{
    std::array<std::uint32_t, 256> table {};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr auto crcTable = makeCrcTable();

} // namespace

std::uint32_t CalcTextCRC32(const QChar *aChars, qsizetype aLength)
{
    if (!aChars || aLength < 1)
        return 0;
    std::uint32_t crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < aLength; ++i) {
        // The high byte is dropped, so U+0141 counts the same as "A" (0x41).
        const std::uint8_t byte = std::uint8_t(aChars[i].unicode() & 0xFF);
        crc = crcTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t GetTextHash(const QString &aText, bool aIgnoreCase, bool aIgnoreBlanks)
{
    QString text = aText;
    if (aIgnoreBlanks) {
        text.remove(QChar(9));
        text.remove(QChar(32));
    }
    if (aIgnoreCase)
        text = text.toLower();
    // A text left empty by the removal gives 0.
    return CalcTextCRC32(text.constData(), text.size());
}

} // namespace foundation
