/*
 * Runs the shared model loader under the compare program's rules and adds a few checks and passes
 * of its own. LoadRepository puts the rules in force for one call; through them the loader reaches
 * ApplySourceVersionOfNode, which switches on version flags, and the compare store for a slot's
 * data. The probes that take a file name only hand back an answer. The folder passes write into
 * the current data, so Programs must already have its rows when the outline is read.
 */
#include "compare_app/readers/repository_readers.h"

#include "compare/source_kind.h"
#include "compare_app/model/project_store.h"
#include "compare_app/readers/source_versions.h"
#include "model/project_store.h"
#include "model/reading_conventions.h"

namespace compare_app::readers {

namespace {

using namespace records;

// Takes the first attribute whatever its name. A missing element or attribute gives an empty text,
// which does not convert and so yields 0.
int firstAttributeNumber(const pugi::xml_node &aNode)
{
    bool ok = false;
    const int value = QString::fromUtf8(aNode.first_attribute().value()).toInt(&ok);
    return ok ? value : 0;
}

} // namespace

::model::ReadingRules CompareReadingRules()
{
    ::model::ReadingRules rules = ::model::ReadingRules::compareProgram();
    rules.sourceRootRead = ApplySourceVersionOfNode;
    rules.loadSlotData = [](int aSlot) -> const ::model::TComp_Data * {
        return compare_app::model::compareStore().CompData.find(aSlot);
    };
    return rules;
}

::model::RepositoryLoadResult LoadRepository(TRepository aKind, int aLoadSlot, const QString &aFile)
{
    // Must be a named local: the rules have to stay in force until the load below has returned.
    const ::model::ScopedReadingRules rules(CompareReadingRules());
    return ::model::LoadRepository(aKind, aLoadSlot, aFile);
}

TObjectType XMLSourceContentType(const QString &aFileName)
{
    QString version;
    return XMLSourceContentTypeAndVersion(aFileName, version);
}

TObjectType XMLSourceContentTypeAndVersion(const QString &aFileName, QString &aVersion)
{
    return compare::XMLSourceContentTypeAndVersion(aFileName, aVersion, true);
}

bool IsHeaderOnlySource(const QString &aFileName)
{
    // Counts the open elements: 0 when Application starts, 1 when its children do; anything deeper
    // is accepted unchecked. Returning true stops the reading once the answer is known.
    int depth = 0;
    bool rootClosed = false;
    bool headerOnly = true;
    const bool read = compare::ReadXMLElements(
        aFileName, [&](bool aStart, QStringView aName, const QXmlStreamAttributes &) {
            if (!aStart) {
                --depth;
                rootClosed = depth == 0;
                return rootClosed;
            }
            if ((depth == 0 && aName != QLatin1String("Application"))
                || (depth == 1 && aName != QLatin1String("Header")))
                headerOnly = false;
            ++depth;
            return !headerOnly;
        });
    // A file cut short or broken after its header never closes its root.
    return read && headerOnly && rootClosed;
}

void ReadFolderListXML(TRepository aKind, const pugi::xml_node &aFolders)
{
    // The merge program's reader numbers the kinds as the repository enumeration does.
    ::model::ReadFoldersXML(int(aKind), aFolders);
}

void ReadProgramFolderOutline(const pugi::xml_node &aFolders)
{
    std::vector<TProgram> &programs = ::model::sideData(-1)->Programs;
    for (pugi::xml_node folder : aFolders.children()) {
        if (folder.type() != pugi::node_element)
            continue;
        const QString name = QString::fromUtf8(folder.child("Name").first_attribute().value());
        const int startsAt = firstAttributeNumber(folder.child("StartsAt"));
        const int entries = firstAttributeNumber(folder.child("NumberOfEntries"));
        if (startsAt <= 0 || entries <= 0)
            continue;
        // Counted in 64 bits: a start and a count near the limit must not wrap.
        const qint64 last = qint64(startsAt) + entries;
        // With StartsAt 3 and NumberOfEntries 2, last is 5 and rows 4 and 5 get the name. Where
        // ranges overlap, the later folder wins.
        for (qint64 position = qint64(startsAt) + 1;
             position <= last && position < qint64(programs.size()); ++position)
            programs[std::size_t(position)].Folder = name;
    }
}

pugi::xml_node FindProjectElement(const pugi::xml_node &aElement)
{
    return ::model::FindProjectNode(aElement);
}

} // namespace compare_app::readers
