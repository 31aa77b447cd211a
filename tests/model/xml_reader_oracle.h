#pragma once
// An independent judge of well-formedness for the tests of the loaders' text checks.

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

namespace model_test {

// Runs of one ASCII letter or digit longer than this are shortened before Qt's reader reads the
// bytes (see ReadableRuns).
constexpr qsizetype kLongestReadableRun = 1024;

// Qt's XML reader refuses a name that does not fit in the block it reads into (a name of 64 KiB,
// "Expected '=', but got '[a-zA-Z]'"), where XML sets no limit on the length of a name. Each run
// of one ASCII letter or digit longer than kLongestReadableRun becomes that many of the
// character followed by "_" and the run's length: letters, digits and "_" are name characters,
// so a name stays a name and text stays text, and two runs read alike only where they were
// alike, so that a start tag still matches its end tag exactly when it did.
inline QByteArray ReadableRuns(const QByteArray &aBytes)
{
    const auto letterOrDigit = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    QByteArray out;
    qsizetype i = 0;
    while (i < aBytes.size()) {
        qsizetype end = i + 1;
        while (end < aBytes.size() && aBytes[end] == aBytes[i])
            ++end;
        const qsizetype run = end - i;
        if (run > kLongestReadableRun && letterOrDigit(aBytes[i])) {
            out.append(QByteArray(kLongestReadableRun, aBytes[i]));
            out.append('_').append(QByteArray::number(run));
        } else {
            out.append(aBytes.constData() + i, run);
        }
        i = end;
    }
    return out;
}

// What Qt's XML reader says is wrong with the bytes; empty when it reads them whole.
inline QString XmlReaderError(const QByteArray &aBytes)
{
    QXmlStreamReader reader(ReadableRuns(aBytes));
    while (!reader.atEnd())
        reader.readNext();
    return reader.hasError() ? reader.errorString() : QString();
}

} // namespace model_test
