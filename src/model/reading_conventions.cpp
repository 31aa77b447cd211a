/*
 * Turns pieces of source XML into the forms the readers store, and settles which version a source
 * file follows. ApplySourceVersion sets version flags that ReadFolderReference later consults, so
 * it has to run before folder references of that file are read. Folder lists and rewritten
 * expressions go into the current data of the loading workspace; the other helpers return their
 * result or fill the caller's string.
 */
#include "model/reading_conventions.h"
#include "model/loading/workspace.h"

#include "foundation/version_rules.h"
#include "model/store.h"
#include "model/xml_read.h"

#include <QVarLengthArray>

#include <array>
#include <cstring>

namespace model {

namespace {

// The cast matters where plain char is signed: a byte such as 0xC3 would be negative there and
// pass as below 0x80.
bool isAscii(const char *aText)
{
    for (; *aText != '\0'; ++aText) {
        if (static_cast<unsigned char>(*aText) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

// Both routes give the same text; with left 5, top 7 and the other edges missing it is {5,0,7,0}.
// One non-ASCII byte in any edge sends all four through the slower route, because only ASCII bytes
// mean the same in Latin-1 and UTF-8.
QString GetRectAttributesText(const pugi::xml_node &aNode)
{
    static constexpr const char *kEdges[] = { "left", "right", "top", "bottom" };
    const char *values[4];
    bool ascii = true;
    for (std::size_t i = 0; i < 4; ++i) {
        values[i] = AttrBytes(aNode, kEdges[i]);
        ascii = ascii && isAscii(values[i]);
    }
    // The edges are short numbers: their bytes make the text at once, of its exact size.
    if (ascii) {
        QVarLengthArray<char, 64> bytes;
        for (std::size_t i = 0; i < 4; ++i) {
            bytes.append(i == 0 ? '{' : ',');
            const char *value = *values[i] == '\0' ? "0" : values[i];
            bytes.append(value, qsizetype(std::strlen(value)));
        }
        bytes.append('}');
        return QString::fromLatin1(bytes.constData(), bytes.size());
    }
    QStringList parts;
    for (const char *value : values) {
        const QString text = TextOfBytes(value);
        parts << (text.isEmpty() ? QStringLiteral("0") : text);
    }
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString ReadFolderReference(const pugi::xml_node &aNode)
{
    if (!aNode)
        return QString();
    return AttrText(aNode,
                    foundation::SourceVersionFlags().SourceIsV13Or14A ? "FolderIsn" : "Folder");
}

QString GetDefaultNoValueForProperty(int aKind, const QString &aName)
{
    static constexpr std::array<const char *, 8> impliedNo = {
        "PartOfDataview", "TitleBar",       "SystemMenu",    "TabInto",
        "AllowParking",   "VerticalScroll", "AllowCRInData", "Modifiable",
    };
    // An empty result means that no value is implied; names are compared exactly, including case.
    if (aKind != 1)
        return QString();
    for (const char *name : impliedNo) {
        if (aName == QLatin1String(name))
            return QStringLiteral("N");
    }
    return QString();
}

void ReadFoldersXML(int aKind, const pugi::xml_node &aFolders)
{
    std::vector<TFolderRec> folders;
    for (pugi::xml_node child : aFolders.children()) {
        if (child.type() != pugi::node_element)
            continue;
        TFolderRec folder;
        folder.FolderIsn = AttrInt(child, "id");
        const pugi::xml_node name = child.child("Name");
        if (name)
            folder.FolderName = AttrText(name, "val");
        // The row keeps a handle into the parsed document, so the document must outlive the folder
        // lists.
        folder.XMLNode = child;
        folders.push_back(folder);
    }
    TComp_Data &current = loadingWorkspace().current;
    // Kinds without a case change only gFolders. An element without children empties the lists it
    // would have filled.
    switch (aKind) {
    case 1:
        current.gFolders_Models = folders;
        break;
    case 2:
        current.gFolders_Tables = folders;
        break;
    case 3:
        current.gFolders_Programs = folders;
        break;
    case 4:
        current.gFolders_Helps = folders;
        break;
    case 5:
        current.gFolders_Rights = folders;
        break;
    case 7:
        current.gFolders_CRRs = folders;
        break;
    case 8:
        current.gFolders_Progs = folders;
        break;
    default:
        break;
    }
    // Moved only after the switch has copied the list; done earlier, the list of the kind would
    // come out empty.
    current.gFolders = std::move(folders);
}

pugi::xml_node FindProjectNode(const pugi::xml_node &aNode)
{
    if (pugi::xml_node project = aNode.child("Project"))
        return project;
    return aNode.child("_Project");
}

// The two letters get negative codes, which keeps them apart from numbers of zero and above.
int ParseYNOrNumber(const QString &aText)
{
    if (aText == QLatin1String("Y"))
        return -1;
    if (aText == QLatin1String("N"))
        return -2;
    return TextToIntOrZero(aText);
}

// Applying this twice to one text gives a wrong result: 'R'MODE becomes 'L'MODE the first time and
// 'P'MODE the second. The order of the steps prevents the same thing within one run, as the 'L'
// step is over before the 'R' step writes an 'L'.
QString ConvertModeLiterals(const QString &aExpression)
{
    // In this order no step looks for a text an earlier step wrote, so each literal changes
    // at most once.
    static constexpr std::array<std::pair<const char *, const char *>, 7> steps = { {
        { "'E'MODE", "'Q'MODE" },
        { "'L'MODE", "'P'MODE" },
        { "'R'MODE", "'L'MODE" },
        { "'K'MODE", "'R'MODE" },
        { "'S'MODE", "'K'MODE" },
        { "'O'MODE", "'S'MODE" },
        { "'N'MODE", "'F'MODE" },
    } };
    // Each searched literal contains MODE, so a text without it can be returned untouched.
    if (!aExpression.contains(QLatin1String("MODE")))
        return aExpression;
    QString result = aExpression;
    for (const auto &[from, to] : steps)
        result.replace(QLatin1String(from), QLatin1String(to), Qt::CaseSensitive);
    return result;
}

void ConvertModeLiteralsInExpressions()
{
    for (TExpression &row : loadingWorkspace().current.Expressions)
        row.Expression = ConvertModeLiterals(row.Expression);
}

void ReadSourceVersionText(const pugi::xml_node &aNode, QString &aVersion, VersionElements aWhere)
{
    aVersion.clear();
    if (!aNode)
        return;
    pugi::xml_node version;
    if (aWhere == VersionElements::HeaderVersion) {
        version = aNode.child("Header").child("Version");
    } else {
        // A repository file's Application holds its version in its Header: looked for there
        // when the Application itself holds none, or no repository file would have one.
        const bool application = NameIs(aNode, "Application");
        // A node that is not an Application puts a null node first, which finds nothing, so the
        // search moves on to Header. For an Application, its own Version wins over a SourceVersion
        // in its Header.
        for (const pugi::xml_node base :
             { application ? aNode : pugi::xml_node(), aNode.child("Header") }) {
            version = base.child("SourceVersion");
            if (!version)
                version = base.child("Version");
            if (version)
                break;
        }
    }
    if (!version)
        return;
    // An attribute that is present but empty counts as missing, so val="" with min="13" gives 13.
    aVersion = AttrText(version, "val");
    if (aVersion.isEmpty())
        aVersion = AttrText(version, "min");
    if (aVersion.isEmpty())
        aVersion = QString::fromUtf8(version.child_value());
}

void ApplySourceVersion(const pugi::xml_node &aNode)
{
    if (!aNode)
        return;
    QString version;
    ReadSourceVersionText(aNode, version);
    // A node without a version still gets here with an empty text, so the flags and the kept text
    // are replaced; only a null node leaves the earlier ones standing.
    foundation::SetSourceVersionFlags(version);
    loadingWorkspace().load.sourceVersionText = version;
}

} // namespace model
