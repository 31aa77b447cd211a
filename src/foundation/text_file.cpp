/*
 * Turns raw file bytes into text and text into lines. The encodings are tried from the most
 * certain to the least: a byte-order mark, then strict UTF-8, then a single-byte decoding that
 * accepts any input. The line reader builds on the decoder, so it only ever deals with characters.
 */
#include "foundation/text_file.h"

#include "foundation/regular_file.h"

#include <QFile>
#include <QStringDecoder>

namespace foundation {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned codes map to
// themselves, as Windows does.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeWindows1252(const QByteArray &bytes)
{
    QString out;
    out.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // The byte 0x80 becomes U+20AC through the table, while 0xE9 lies outside its range and
        // becomes U+00E9 directly. The unsigned cast above keeps high bytes from turning into
        // negative indexes.
        out[i] = (b >= 0x80 && b <= 0x9F) ? QChar(cp1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

} // namespace

QString DecodeTextFileBytes(const QByteArray &aBytes)
{
    if (aBytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(aBytes.mid(3));
    if (aBytes.startsWith("\xFF\xFE") || aBytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(aBytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                             : QStringDecoder::Utf16BE);
        return decoder.decode(aBytes.mid(2));
    }
    // Stateless makes a sequence cut off at the end of the bytes count as an error instead of
    // being held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Storing the result in a QString is what runs the decoding, so the error test has to come
    // after it.
    const QString text = utf8.decode(aBytes);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(aBytes);
}

QStringList ReadTextFileLines(const QString &aPath, bool *aOk)
{
    QFile file(aPath);
    const bool ok = OpenRegularFile(file);
    if (aOk)
        *aOk = ok;
    if (!ok)
        return {};
    QString text = DecodeTextFileBytes(file.readAll());
    // Pairs go first; otherwise the next replacement would turn each CR LF into two line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    QStringList lines = text.split(QChar('\n'));
    // A final line end does not start another line.
    if (!lines.isEmpty() && lines.last().isEmpty() && text.endsWith(QChar('\n')))
        lines.removeLast();
    // Splitting an empty text yields one empty line, but an empty file has none.
    if (text.isEmpty())
        lines.clear();
    return lines;
}

} // namespace foundation
