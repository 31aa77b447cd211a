/*
 * Streams an XML file to fetch a single attribute, moving an index forward through a list of
 * element names until the last one is met. The index never steps back, so an element passed while
 * an earlier name was awaited is not reconsidered. The project-name function only supplies a file
 * and a path.
 */
#include "model/xml_attribute_reader.h"

#include "foundation/regular_file.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

namespace model {

namespace {

// The state of one call.
struct PathSearch
{
    QStringList aPath;
    QString aAttributeName;
    int vPathPos = 0;
    QString vAttrValue;
};

} // namespace

QString GetNodeAttributeFromXMLFile(const QString &aFileName, const QStringList &aPath,
                                    const QString &aAttributeName)
{
    PathSearch search { aPath, aAttributeName, 0, {} };
    // Without this return, at() in the loop would index an empty list.
    if (search.aPath.isEmpty())
        return {};
    QFile file(aFileName);
    if (!foundation::OpenRegularFile(file))
        return {};
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() != search.aPath.at(search.vPathPos))
            continue;
        if (search.vPathPos == search.aPath.size() - 1) {
            search.vAttrValue = reader.attributes().value(search.aAttributeName).toString();
            break;
        }
        // For a path A, B, meeting A moves the index to 1, and only B counts from then on.
        ++search.vPathPos;
    }
    // A read error before the path was complete leaves the value empty.
    return search.vAttrValue;
}

QString GetProjectNameFromProjProps(const QString &aFolder)
{
    const QString file = QDir(aFolder).filePath(QStringLiteral("ProjProps.xml"));
    return GetNodeAttributeFromXMLFile(
        file,
        { QStringLiteral("Application"), QStringLiteral("ProjectProperties"),
          QStringLiteral("ProjectData"), QStringLiteral("ProjectName") },
        QStringLiteral("val"));
}

} // namespace model
