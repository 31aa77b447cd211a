#pragma once
// An independent judge of well-formedness for the tests of the loaders' text checks.

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

namespace model_test {

// What Qt's XML reader says is wrong with the bytes; empty when it reads them whole.
inline QString XmlReaderError(const QByteArray &aBytes)
{
    QXmlStreamReader reader(aBytes);
    while (!reader.atEnd())
        reader.readNext();
    return reader.hasError() ? reader.errorString() : QString();
}

} // namespace model_test
