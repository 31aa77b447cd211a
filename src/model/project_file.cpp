/*
 * Finds where a project's sources lie and what the project is called, and answers small lookups
 * for the loading code. ReadProjectFile returns the folder with an abort flag and also writes
 * folder, name and version flag into the shared loading workspace. The Magic.ini lookups share one
 * reader kept in that workspace, while the schema check and the literal search work on their
 * arguments alone.
 */
#include "model/project_file.h"
#include "model/loading/workspace.h"

#include "foundation/magic_ini.h"
#include "foundation/messages.h"
#include "foundation/registry.h"
#include "foundation/translation.h"
#include "foundation/version_rules.h"
#include "model/reading_conventions.h"
#include "model/source_document.h"
#include "model/store.h"
#include "model/xml_read.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>

namespace model {

namespace {

void reportProjectFile(const char *aPhrase, const QString &aFileName)
{
    foundation::ShowMessageOrConsole(foundation::TranslatePhrase(QString::fromLatin1(aPhrase))
                                         + QStringLiteral("\r\n\r\n") + aFileName.trimmed(),
                                     true);
}

} // namespace

ProjectFileResult ReadProjectFile(const QString &aFileName)
{
    LoadingWorkspace &state = loadingWorkspace();
    const QFileInfo info(aFileName);
    // A missing file, or a path naming a folder, ends here without a message and with aborted
    // false.
    if (!info.exists() || !info.isFile())
        return {};

    pugi::xml_document document;
    const pugi::xml_parse_result parsed
        = ParseXMLFile(aFileName, document, pugi::parse_default, pugi::encoding_auto);
    // A document without any element is well-formed enough: it just holds no project.
    if (parsed.status == pugi::status_no_document_element)
        return {};
    // Broken XML is reported but leaves aborted false, unlike the refusals further down. The
    // status without an element is a parse failure too, so it has to be sorted out before this
    // test.
    if (!parsed) {
        reportProjectFile("Project file seems invalid.", aFileName);
        return {};
    }
    const pugi::xml_node root = document.document_element();
    if (!root)
        return {};

    // pugixml answers a child lookup on a null node with another null node, so both lookups may
    // run before project itself is checked.
    const pugi::xml_node project = FindProjectNode(root);
    const pugi::xml_node sourceDirectory = project.child("SourceDirectory");
    const pugi::xml_node projectName = project.child("ProjectName");
    // Without a source folder or a name the file cannot give a project; it is refused like a
    // file without a project element.
    if (!project || !sourceDirectory || !projectName) {
        reportProjectFile("Project file seems invalid.", aFileName);
        return { QString(), true };
    }

    // The folder may be written with Windows separators.
    QString folder = AttrText(sourceDirectory, "val");
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A relative folder is resolved against the project file's own folder, an absolute one is
    // kept. This value and the name stay in the workspace even when the load is refused below.
    state.load.ProjectSourceFolder = QDir(info.absolutePath()).filePath(folder);
    // The name is the value of whichever attribute comes first, whatever that attribute is called.
    const pugi::xml_attribute nameAttr = projectName.first_attribute();
    state.current.ProjectName = nameAttr ? QString::fromUtf8(nameAttr.value()) : QString();
    if (const pugi::xml_node version = project.child("Version")) {
        if (AttrText(version, "val").left(2) == QLatin1String("12")) {
            foundation::SourceVersionFlags().UniPaaS2 = true;
            state.current.UniPaaS2 = true;
        }
    }

    // A SourceDirectory that is empty, "." or names a folder without sources gives no project
    // to load: it is reported like a missing folder rather than loaded as an empty one.
    if (FolderHoldsSources(state.load.ProjectSourceFolder))
        return { state.load.ProjectSourceFolder, false };
    reportProjectFile("Source files are missing.", aFileName);
    return { QString(), true };
}

bool HasXMLSchemaChild(const pugi::xml_node &aNode)
{
    static constexpr const char *schemaChildren[] = {
        "SchemaDoc", "SchemaLocation", "RootName", "MetaTreeBu", "SchemaPreFields", "ViewFieldsMap",
    };
    for (pugi::xml_node child : aNode.children()) {
        if (child.type() != pugi::node_element)
            continue;
        for (const char *name : schemaChildren) {
            if (std::strcmp(child.name(), name) == 0)
                return true;
        }
    }
    return false;
}

void EnsureMagicINI()
{
    // Bound by reference so that the new reader is stored in the workspace and later calls skip
    // the registry.
    std::shared_ptr<foundation::TMagicINI> &ini = loadingWorkspace().load.MagicINI;
    if (!ini)
        ini = std::make_shared<foundation::TMagicINI>(
            foundation::ReadRegistryString(QStringLiteral("MagicINIFileName")));
}

QStringList MagicLogicalNameLines()
{
    EnsureMagicINI();
    return loadingWorkspace().load.MagicINI->LogicalNames();
}

bool IsJSONDatabaseName(const QString &aDatabaseName)
{
    EnsureMagicINI();
    return loadingWorkspace().load.MagicINI->IsJSONDatabase(aDatabaseName);
}

// Example with the keyword FORM and the text '12'FORM: the quotes at 0 and 3 switch insideQuotes
// on and off, the keyword matches at 4, the opening quote is found at 0, and mid(1, 2) gives 12.
bool FindQuotedLiterals(const QString &aExpression, const QString &aKeyword, QStringList &aLiterals)
{
    aLiterals.clear();
    bool found = false;
    bool insideQuotes = false;
    const QChar quote = QLatin1Char('\'');
    const qsizetype length = aExpression.size();
    // Positions are 0-based here; the last character is never examined.
    for (qsizetype i = 0; i + 1 < length; ++i) {
        if (aExpression.at(i) == quote)
            insideQuotes = !insideQuotes;
        if (insideQuotes || i + aKeyword.size() > length
            || QStringView(aExpression).mid(i, aKeyword.size()) != aKeyword)
            continue;
        QString literal;
        if (i >= 1 && aExpression.at(i - 1) == quote) {
            // The search starts at i - 2 to step over the closing quote at i - 1. Qt takes a start
            // of -1 as the last character, so i = 1 must not reach the call.
            const qsizetype open = i >= 2 ? aExpression.lastIndexOf(quote, i - 2) : -1;
            if (open >= 0)
                literal = aExpression.mid(open + 1, i - 1 - open - 1);
        }
        aLiterals.append(literal);
        found = true;
    }
    return found;
}

} // namespace model
