#include "compare/source_kind.h"

#include "foundation/regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace compare {

using records::TObjectType;

namespace {

// The file is fed to the reader in pieces so that reading can stop at the first repository
// element without the rest of a large source ever being read.
constexpr qint64 readChunkSize = 16 * 1024;

struct RepositoryElement
{
    QLatin1String name;
    TObjectType kind;
};

const RepositoryElement repositoryElements[] = {
    { QLatin1String("ModelsRepository"), records::obModel },
    { QLatin1String("ProgramsRepository"), records::obProgram },
    { QLatin1String("HelpRepository"), records::obHelp },
    { QLatin1String("RightsRepository"), records::obRight },
    { QLatin1String("MenusRepository"), records::obMenu },
    { QLatin1String("ComponentsRepository"), records::obComponent },
    { QLatin1String("ProgramsRepositoryOutLine"), records::obProgs },
    { QLatin1String("ProjectProperties"), records::obProjProps },
    { QLatin1String("ProgramsRepositoryHeaders"), records::obProgramHeaders },
};

const QLatin1String headerElement("Header");
const QLatin1String versionElement("Version");
const QLatin1String dataSourceRepositoryElement("DataSourceRepository");
const QLatin1String dataObjectElement("DataObject");

// What one reading has found so far; fresh for every file.
struct SniffState
{
    bool projectFiles = false;
    bool vInApplication = false;
    bool vInHeader = false;
    QString vVersion;
    TObjectType vResult = records::obNone;
    bool vInDataSourceRepository = false;
    bool vInDataObject = false;
    bool vAtLeastOneDataSourceFound = false;
};

} // namespace

QString VersionAttributeText(const QXmlStreamAttributes &aAttributes)
{
    const QStringView val = aAttributes.value(QLatin1String("val"));
    if (!val.isEmpty())
        return val.toString();
    const QStringView min = aAttributes.value(QLatin1String("min"));
    if (!min.isEmpty())
        return min.toString();
    return aAttributes.isEmpty() ? QString() : aAttributes.first().value().toString();
}

namespace {

void startElement(SniffState &s, QStringView aName, const QXmlStreamAttributes &aAttributes)
{
    if (s.projectFiles) {
        if (aName == QLatin1String("Application"))
            s.vInApplication = true;
        if (s.vInApplication
            && (aName == QLatin1String("Project") || aName == QLatin1String("_Project")))
            s.vResult = records::obProjectEDPFile;
    }
    if (aName == headerElement)
        s.vInHeader = true;
    else if (aName == versionElement && s.vInHeader)
        s.vVersion = VersionAttributeText(aAttributes);

    bool isRepository = false;
    for (const RepositoryElement &r : repositoryElements) {
        if (aName == r.name) {
            s.vResult = r.kind;
            isRepository = true;
            break;
        }
    }
    if (!isRepository && aName == dataSourceRepositoryElement)
        s.vInDataSourceRepository = true;

    if (aName == dataObjectElement) {
        if (s.vInDataSourceRepository) {
            s.vInDataObject = true;
            s.vAtLeastOneDataSourceFound = true;
        }
    } else if (s.vInDataObject) {
        // Something inside (or after) a data object: a data source with content.
        s.vResult = records::obDataSource;
    }
}

void endElement(SniffState &s, QStringView aName)
{
    if (aName == dataSourceRepositoryElement && s.vInDataSourceRepository) {
        s.vInDataSourceRepository = false;
        s.vInDataObject = false;
    }
}

} // namespace

bool ReadXMLElements(const QString &aFileName, const XMLElementHandler &aHandler)
{
    if (!QFileInfo(aFileName).isFile())
        return false;
    QFile file(aFileName);
    if (!foundation::OpenRegularFile(file))
        return false;

    // Sources are read as UTF-8 whatever their declaration says; a QString fed to the reader
    // fixes its encoding.
    QStringDecoder decoder(QStringDecoder::Utf8);
    QXmlStreamReader reader;
    bool stop = false;
    bool started = false;
    while (!stop) {
        const QByteArray chunk = file.read(readChunkSize);
        if (chunk.isEmpty())
            break; // end of file, or a read error: keep what was found
        QString text = decoder.decode(chunk);
        if (!started) {
            // Exports may begin with blanks before the XML declaration, which a strict reader
            // refuses; the platform's own reader does not.
            qsizetype first = 0;
            while (first < text.size() && text.at(first).isSpace())
                ++first;
            text.remove(0, first);
            started = !text.isEmpty();
        }
        if (text.isEmpty())
            continue; // blanks only, or a multi-byte character split at the chunk's end
        reader.addData(text);
        while (!stop && !reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::StartElement)
                stop = aHandler(true, reader.qualifiedName(), reader.attributes());
            else if (token == QXmlStreamReader::EndElement)
                stop = aHandler(false, reader.qualifiedName(), QXmlStreamAttributes());
        }
        // A malformed file ends the reading; a file cut short just runs out of chunks.
        if (reader.hasError() && reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            stop = true;
    }
    return true;
}

TObjectType XMLSourceContentTypeAndVersion(const QString &aFileName, QString &aVersion,
                                           bool aProjectFiles)
{
    aVersion.clear();
    SniffState s;
    s.projectFiles = aProjectFiles;
    ReadXMLElements(aFileName,
                    [&s](bool aStart, QStringView aName, const QXmlStreamAttributes &aAttributes) {
                        if (!aStart) {
                            endElement(s, aName);
                            return false;
                        }
                        startElement(s, aName, aAttributes);
                        return s.vResult != records::obNone;
                    });
    if (s.vResult == records::obNone && s.vAtLeastOneDataSourceFound)
        s.vResult = records::obDataSourcesIndex;
    aVersion = s.vVersion;
    return s.vResult;
}

bool IsIndexOrHeadersSource(TObjectType aKind1, TObjectType aKind2, TObjectType aKind3)
{
    for (const TObjectType kind : { aKind1, aKind2, aKind3 }) {
        if (kind == records::obDataSourcesIndex || kind == records::obProgramHeaders)
            return true;
    }
    return false;
}

} // namespace compare
