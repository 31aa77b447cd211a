#include "text/program_name_lookups.h"

#include "foundation/file_utils.h"
#include "foundation/messages.h"
#include "model/source_document.h"
#include "text/referenced_programs.h"

#include <QFileInfo>

#include <pugixml.hpp>

namespace text {

using records::TProgramNameLookup;

namespace {

int wholeInt(const char *aText)
{
    bool ok = false;
    const int value = QString::fromUtf8(aText).trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

std::vector<TProgramNameLookup>
ReadProgramNameLookups(model::SideRef aSide, const QString &aFolder,
                       std::vector<model::TProgramHeaders> &aHeaders,
                       const ProgramNameLookupOptions &aOptions)
{
    std::vector<TProgramNameLookup> lookup;
    int programCount = 0;
    const QString progsFile = foundation::FileInFolderAnyCase(aFolder, QStringLiteral("Progs.xml"));
    if (!aFolder.isEmpty() && QFileInfo(progsFile).isFile()) {
        pugi::xml_document document;
        if (!model::ParseXMLFile(progsFile, document, pugi::parse_default, pugi::encoding_auto))
            foundation::ShowMessageOrConsole(model::XMLStructureInvalidText(progsFile), true);
        const pugi::xml_node programs
            = document.document_element().child("ProgramsRepositoryOutLine").child("Programs");
        for (pugi::xml_node child = programs.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element)
                ++programCount;
        }
        // One entry more than the outline lists: entry 0 is never filled, and children whose id
        // is not positive leave the trailing entries empty.
        lookup.assign(std::size_t(programCount) + 1, TProgramNameLookup {});
        int k = 0;
        for (pugi::xml_node child = programs.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            const int id = wholeInt(child.attribute("id").value());
            if (id <= 0)
                continue;
            ++k;
            lookup[std::size_t(k)].ProgramISN = id;
            lookup[std::size_t(k)].ProgramID = k;
        }
    }

    int headerCount = 0;
    model::LoadProgramHeaders(aHeaders, aFolder, headerCount);
    const auto firstWithISN = [&lookup](int isn) -> TProgramNameLookup * {
        for (TProgramNameLookup &entry : lookup) {
            if (entry.ProgramISN == isn)
                return &entry;
        }
        return nullptr;
    };
    for (const model::TProgramHeaders &header : aHeaders) {
        // A header without an id would land on entry 0 or on an empty trailing entry.
        if (header.ProgramISN <= 0)
            continue;
        if (TProgramNameLookup *entry = firstWithISN(header.ProgramISN)) {
            if (aOptions.headerPositions)
                entry->ProgramID = header.ProgramID;
            entry->ProgramName = header.ProgramName;
            entry->TaskType = header.TaskType;
            entry->LastUpdate = header.LastUpdate;
            entry->PublicName = header.PublicName;
        }
    }

    // Headers that are missing or out of step with the outline: the programs the side refers
    // to are named from their own files. Only what the headers left empty is filled, and only
    // with what was read, so a header's name, type or stamp is never wiped and a missing
    // program file leaves an entry as it was.
    if (headerCount != 0 && headerCount == programCount)
        return lookup;
    const std::vector<TProgramNameLookup> referenced = CollectReferencedProgramISNs(aSide);
    for (const TProgramNameLookup &ref : referenced) {
        if (ref.ProgramISN <= 0)
            continue;
        const QString file = foundation::FileInFolderAnyCase(
            aFolder, QStringLiteral("Prg_%1.xml").arg(ref.ProgramISN));
        if (aFolder.isEmpty() || !QFileInfo(file).isFile())
            continue;
        QString name;
        QString publicName;
        int isn = 0;
        model::ReadProgramsDetailsFromXMLFile(file, name, publicName, isn);
        for (TProgramNameLookup &entry : lookup) {
            if (entry.ProgramISN != ref.ProgramISN)
                continue;
            // The program file's header gives the names only: a task type or stamp that the
            // headers gave stays.
            if (entry.ProgramName.isEmpty() && !name.isEmpty())
                entry.ProgramName = name;
            if (entry.PublicName.isEmpty() && !publicName.isEmpty())
                entry.PublicName = publicName;
            break;
        }
    }
    return lookup;
}

} // namespace text
