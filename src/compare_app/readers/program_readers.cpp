/*
 * Reads program files into the current data, moves them into the compare store, and builds the
 * program lists the user picks from. While a file is read, callbacks in the reading rules keep its
 * version in the shared readers state; the rows it gave are stamped from that state before another
 * file overwrites it. LoadProgramOnDemand wraps such a read with the steps that size, index and
 * store the data, and their order matters. The list builders take numbers from the outline and
 * names from the headers file, or from a program's own file where the headers give none.
 */
#include "compare_app/readers/program_readers.h"
#include "compare_app/readers/readers_state.h"

#include "compare_app/model/project_store.h"
#include "compare_app/readers/reading_lookups.h"
#include "compare_app/readers/repository_readers.h"
#include "compare_app/readers/source_versions.h"
#include "foundation/data_unit.h"
#include "foundation/file_utils.h"
#include "foundation/messages.h"
#include "model/capacities.h"
#include "model/element_handles.h"
#include "model/loaded_lookups.h"
#include "model/program_lists.h"
#include "model/program_loader.h"
#include "model/program_reader.h"
#include "model/project_store.h"
#include "model/source_document.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace compare_app::readers {

namespace {

using records::TProgram_Array;
using records::TSinglePrg;

::model::TComp_Data &readData()
{
    return *::model::sideData(-1);
}

// Missing, malformed or overflowing text gives 0, which the walk over older outlines skips as no
// program id.
int outlineNumber(const QString &aText)
{
    bool ok = false;
    const int value = aText.toInt(&ok);
    return ok ? value : 0;
}

QString attributeText(const pugi::xml_node &aNode, const char *aName)
{
    // In pugixml a missing node or attribute reads as an empty string, so callers can chain child
    // lookups without checking each step.
    return QString::fromUtf8(aNode.attribute(aName).value());
}

std::vector<TSinglePrg> &singlePrograms(int aSide)
{
    ReadingLookupsState &lookups = readersState().lookups;
    // Any side other than 0 gets the right list; there is no third one.
    return aSide == 0 ? lookups.LeftSinglePrograms : lookups.RightSinglePrograms;
}

std::vector<TProgram_Array> &programLines(int aSide)
{
    return aSide == 0 ? readersState().programs.LeftProgramLines
                      : readersState().programs.RightProgramLines;
}

// Each program file's own version decides its flags; a file without one keeps the project's
// unique-ISN flag and the version text of the file read before it.
void readProgramFileVersion(const pugi::xml_node &aRoot)
{
    ApplySourceVersionOfNode(aRoot);
    TCompareVersionFlags &flags = readersState().versions.flags;
    readersState().programs.ReadingProgramUniqueISN = false;
    readersState().programs.ReadingProgramXPA32 = false;
    // Goes back to the saved project flag before the version is looked for, so that an earlier
    // file's version does not carry over. The file's own flag starts at false instead, so the two
    // can differ for a file without a version, which is why programFileHasUniqueISNs tells them
    // apart.
    flags.IsSource1310OrLater = flags.SavedIsSource1310OrLater;
    const pugi::xml_node version = aRoot.child("Header").child("Version");
    if (!version)
        return;
    const QString text = attributeText(version, "val");
    readersState().programs.ReadingProgramVersion = text;
    readersState().programs.ReadingProgramUniqueISN = flags.IsSource1310OrLater
        = SourceVersionHasUniqueISN(text);
    readersState().programs.ReadingProgramXPA32 = SourceVersionIsXPA32OrHigher(text);
}

// Variables go by the file's own flag; data-view tables by the flag the file left for the
// project, which is the project's where the file declares no version.
bool programFileHasUniqueISNs(bool aVariables)
{
    return aVariables ? readersState().programs.ReadingProgramUniqueISN
                      : readersState().versions.flags.IsSource1310OrLater;
}

// Sources from 13.20 on number the arguments of a line or control by their position.
bool argumentsNumberedInOrder()
{
    return readersState().versions.flags.IsSource1320OrLater;
}

// The current lookup lists become the slot's own, so that texts interned while its program is
// read land in the lists its other rows index.
void loadSideLookupLists(int aSlot)
{
    const ::model::TComp_Data *side = compare_app::model::compareStore().CompData.find(aSlot);
    // With no stored side the current lists stay as they are, and the program's texts are added to
    // those.
    if (!side)
        return;
    ::model::TComp_Data &to = readData();
    to.Display_Items_Tree_Controls = side->Display_Items_Tree_Controls.share();
    to.gVirtualAttributesList = side->gVirtualAttributesList.share();
    to.gVirtualFieldTypeList = side->gVirtualFieldTypeList.share();
    to.gCommentsList = side->gCommentsList.share();
    to.gChangedNamesList = side->gChangedNamesList.share();
    to.gBreakLevelList = side->gBreakLevelList.share();
}

// Parses a repository file of the folder; null, with the file named, when it does not parse.
std::unique_ptr<pugi::xml_document> loadFolderFile(const QString &aFolder, const char *aName)
{
    const QString file = foundation::FileInFolderAnyCase(aFolder, QString::fromLatin1(aName));
    // A file that is not there is passed over silently; only one that exists and does not parse
    // gives a message.
    if (!QFileInfo(file).isFile())
        return nullptr;
    auto document = std::make_unique<pugi::xml_document>();
    if (!::model::ParseXMLFile(file, *document, pugi::parse_default, pugi::encoding_auto)) {
        foundation::ShowMessageOrConsole(
            QStringLiteral("Error: ") + file + QStringLiteral(" - XML structure invalid!"), true);
        return nullptr;
    }
    return document;
}

std::vector<pugi::xml_node> elementChildren(const pugi::xml_node &aNode)
{
    std::vector<pugi::xml_node> children;
    // Text, comments and other non-element nodes are left out because callers number programs by
    // their place in this list; a comment between two programs would otherwise shift every later
    // number.
    for (pugi::xml_node child : aNode.children()) {
        if (child.type() == pugi::node_element)
            children.push_back(child);
    }
    return children;
}

void readHeaderDetails(TProgramHeaders &aEntry, const pugi::xml_node &aHeader)
{
    aEntry.ProgramName = attributeText(aHeader, "Description");
    const QString taskType = attributeText(aHeader.child("TaskType"), "val");
    aEntry.TaskType = taskType.isEmpty() ? QChar(u' ') : taskType.at(0);
    const pugi::xml_node modified = aHeader.child("LastModified");
    // The separator is added even when both parts are missing, so an entry without a LastModified
    // holds a single space, not an empty text.
    aEntry.LastUpdate
        = attributeText(modified, "date") + QLatin1Char(' ') + attributeText(modified, "time");
}

// The rows of the programs the file just read held, from aProgram on, take its version.
void takeFileVersion(int aProgram)
{
    std::vector<records::TProgram> &programs = readData().Programs;
    // ReadingProgram() is the end of the range and not part of it: from program 5 with the counter
    // at 6, only row 5 is stamped. Rows whose Program_ID is not their own index hold no program
    // that was read, and are skipped.
    for (int p = aProgram; p < ::model::ReadingProgram(); ++p) {
        if (p < 0 || std::size_t(p) >= programs.size() || programs[std::size_t(p)].Program_ID != p)
            continue;
        records::TProgram &row = programs[std::size_t(p)];
        row.SourceVersion = readersState().programs.ReadingProgramVersion;
        row.HasUniqueISN = readersState().programs.ReadingProgramUniqueISN;
        row.XPA32OrHigherVersion = readersState().programs.ReadingProgramXPA32;
    }
}

// A data-source line that the reader could not tie to a data source of its task (a main
// source line written without its index) keeps the first row's index, which belongs to
// whichever task was read first: what it showed would depend on the order of reading. It takes
// its task's first data source instead, or none when the task has none. The rows of the
// programs the file just read held, from aProgram on.
void tieDeclarationsToTheirTasks(int aProgram)
{
    ::model::TComp_Data &data = readData();
    const int end = ::model::ReadingProgram();
    const auto inFile
        = [&](int aRowProgram) { return aRowProgram >= aProgram && aRowProgram < end; };
    // The first data source of each task, by program and task. emplace keeps the entry already
    // there and the rows are walked in rising order, so with rows 7 and 9 both in program 5, task
    // 0, the map holds 7.
    std::map<std::pair<int, int>, int> firstOfTask;
    for (std::size_t i = 0; i < data.DBTables.size(); ++i) {
        const records::TDBTable &table = data.DBTables[i];
        if (inFile(table.Program_ID))
            firstOfTask.emplace(std::pair(table.Program_ID, table.Task_ID), int(i));
    }
    for (records::TOperation_Declare &row : data.Operations_Declare) {
        if (!inFile(row.Program_ID))
            continue;
        int index = row.Index_To_DBTables_Table_Declaration;
        // An index counts as tied only when it lies inside the list and its data source has the
        // same program and task. A line of program 5, task 2 that points to row 0 of program 1
        // fails this and takes the first row of (5, 2).
        if (index < 0 || std::size_t(index) >= data.DBTables.size()
            || data.DBTables[std::size_t(index)].Program_ID != row.Program_ID
            || data.DBTables[std::size_t(index)].Task_ID != row.Task_ID) {
            const auto first = firstOfTask.find(std::pair(row.Program_ID, row.Task_ID));
            if (first == firstOfTask.end()) {
                // Only the index is reset here; the table and component fields keep what the
                // reader put in them.
                row.Index_To_DBTables_Table_Declaration = -1;
                continue;
            }
            index = first->second;
        }
        // An untied line that the first row happened to fit is taken as tied to that row, as
        // one that lands elsewhere: the table is the row's either way.
        const records::TDBTable &table = data.DBTables[std::size_t(index)];
        row.Index_To_DBTables_Table_Declaration = index;
        row.Table_ID = table.DBTable_ID;
        row.Magic_Component_ID = table.Magic_Component_ID;
        row.Magic_Component_v10_ID = table.Magic_Component_v10_ID;
        row.Table_v10ID = table.DBTable_v10ID;
    }
}

ProgramFileRead fileReadResult(const ::model::ProgramLoadResult &aLoaded, const QString &aFile)
{
    ProgramFileRead result;
    result.loaded = aLoaded.loaded();
    if (!result.loaded) {
        // The loader may name another file than the one asked for; the asked file stands in only
        // when it names none. After a successful load, both the file and the reason are left
        // unset.
        result.failedFile = aLoaded.failedFile.isEmpty() ? aFile : aLoaded.failedFile;
        result.reason = aLoaded.failureReason;
    }
    return result;
}

} // namespace

::model::ReadingRules CompareProgramReadingRules()
{
    ::model::ReadingRules rules = CompareReadingRules();
    // These are handed over as functions, not values, because the answers change with each file:
    // the root callback sets the flags that the other two return when asked.
    rules.programRootRead = readProgramFileVersion;
    rules.uniqueISNsInProgramFile = programFileHasUniqueISNs;
    rules.programDocumentsHandedBack = true;
    rules.argumentsNumberedInOrder = argumentsNumberedInOrder;
    return rules;
}

ProgramDocumentsLetGo::ProgramDocumentsLetGo()
{
    // A plain flag, read by ReadProgramFile at each call; it holds for as long as the guard object
    // lives.
    readersState().programs.LetDocumentsGo = true;
}

ProgramDocumentsLetGo::~ProgramDocumentsLetGo()
{
    // Sets the flag to false rather than to its earlier value, so these guards are not to be
    // nested: the end of an inner one would end the outer one's effect.
    readersState().programs.LetDocumentsGo = false;
}

ProgramFileRead ReadProgramFile(int aLoadSlot, int aProgram, const QString &aFile)
{
    // The rules hold until the end of this call, so they cover the load and the steps after it,
    // and the earlier rules return on every way out.
    const ::model::ScopedReadingRules rules(CompareProgramReadingRules());
    loadSideLookupLists(aLoadSlot);
    ::model::SetReadingProgram(aProgram);
    const bool letGo = readersState().programs.LetDocumentsGo;
    // The marks have to be taken before the load adds its rows, as they are what separates the
    // rows already there from those of this file.
    const ::model::CurrentRowMarks before
        = letGo ? ::model::MarkCurrentRows() : ::model::CurrentRowMarks {};
    const ::model::ProgramLoadResult loaded
        = ::model::LoadSingleProgram(aLoadSlot, aProgram, aFile, std::nullopt);
    // Let go, the document is freed with the load's result at the end of this call.
    if (letGo)
        ::model::LetProgramDocumentGo(loaded.document, before);
    else if (loaded.document)
        readersState().programs.documents[aLoadSlot].push_back(loaded.document);

    // Must follow the load, which moves the reading program on and leaves this file's version in
    // the shared state. The next file read replaces that version.
    takeFileVersion(aProgram);
    tieDeclarationsToTheirTasks(aProgram);
    return fileReadResult(loaded, aFile);
}

// The rows go to the current data, and aSlot only decides where the document is kept. The caller
// stores the data right afterwards, so the indexes are built here and not left to it.
ProgramFileRead ReadComponentMainProgram(int aComponentID, int aSlot, const QString &aFile)
{
    const ::model::ScopedReadingRules rules(CompareProgramReadingRules());
    const ::model::ProgramLoadResult loaded
        = ::model::LoadComponentMainProgram(aComponentID, aFile);
    if (loaded.document)
        readersState().programs.documents[aSlot].push_back(loaded.document);
    // A component's main program is number 1, so the stamping starts there.
    takeFileVersion(1);
    compare_app::model::BuildNewIndexes();
    return fileReadResult(loaded, aFile);
}

// The program is first read alone into the current data, then finished by the callback, and only
// then joined to what is stored. How it is stored depends on the run: into the side already
// loaded, or, for files given on the command line, into slots that may not exist yet. The returned
// result tells only of the requested program's file.
ProgramFileRead LoadProgramOnDemand(int aSide, int aProgram, const QString &aFile,
                                    const std::function<void(int, int)> &aFinishProgram)
{
    foundation::AddLoadingLog(QStringLiteral("LoadProgramOnDemand: ") + aFile);
    ::model::InitDataCapacities();
    // The components are always the left project's.
    if (readersState().programs.OnDemandMode) {
        // The folder of side 0 is used even when a program of the right side is being read.
        const QString components = foundation::FileInFolderAnyCase(
            readersState().programs.SourceFolders[0], QStringLiteral("Comps.xml"));
        if (QFileInfo(components).isFile())
            LoadRepository(records::rpCRR, 0, components);
    }
    ::model::PresizeProgramArrays();
    ClearProgramsByISNIndex();
    const bool commandLine = readersState().lookups.CommandLineDiffMode;
    const bool withSourceFolder
        = commandLine && readersState().programs.CommandLineWithSourceFolder;
    // Picks one of the two-entry lists and folders, where every side but 0 counts as right; the
    // stored data is still addressed with aSide itself.
    const int side = aSide == 0 ? 0 : 1;

    ProgramFileRead result;
    if (commandLine) {
        // Two program files given on the command line: nothing of either side is stored yet.
        readData().Programs.resize(withSourceFolder ? 3 : 2);
        // With a source folder, its main program goes in as number 1 ahead of the compared
        // program, which is why the array was given three rows, 0 to 2, instead of two.
        if (withSourceFolder) {
            const QString main = foundation::FileInFolderAnyCase(
                readersState().programs.SourceFolders[0], QStringLiteral("Prg_1.xml"));
            ReadProgramFile(0, 1, main);
        }
        // Both sides of a command-line run read with load slot 0, whatever aSide is.
        result = ReadProgramFile(0, aProgram, aFile);
        ResolveProgramISNReferences();
    } else {
        // The main program is not read again here, so its variables are taken from the stored side
        // before the program is read.
        if (const ::model::TComp_Data *slot
            = compare_app::model::compareStore().CompData.find(aSide))
            readData().MAIN_PRG_VARS = slot->MAIN_PRG_VARS;
        ::model::SetReadingProgram(aProgram);
        // Rows are indexed by program number, so program 7 needs eight rows. A negative number
        // counts as 0 and leaves one row.
        readData().Programs.resize(std::size_t(std::max(aProgram, 0)) + 1);
        // A blank name stands for the project's own file. The number in that file name comes from
        // the side's program list and is not aProgram itself, since files are not named by
        // position.
        const QString file = !aFile.trimmed().isEmpty()
            ? aFile
            : foundation::FileInFolderAnyCase(
                readersState().programs.SourceFolders[side],
                QStringLiteral("Prg_%1.xml")
                    .arg(::model::FindProgramListIndex(singlePrograms(side), aProgram)));

        // The project's own objects are found among the side's stored rows.
        ::model::SetReadingAgainstLoadSlot(aSide);
        result = ReadProgramFile(aSide, aProgram, file);
        // Runs while the load slot is still set, so that references to the project's other
        // programs can be found among the side's stored rows; -1 then ends that for later reads.
        ResolveProgramISNReferences();
        ::model::SetReadingAgainstLoadSlot(-1);
        readersState().programs.ReadOnDemand[side].insert(aProgram);
    }

    ::model::TrimProgramArrays();
    ::model::UpdateProgramListEntry(singlePrograms(side));
    // Index ranges hold row positions, so they are built once the arrays have their final size,
    // and before the callback, which may query them.
    compare_app::model::BuildNewIndexes();
    ::model::BuildSubTaskList();

    // The callback is optional. It sees the program just read in the current data, before the rest
    // of the side is brought back around it.
    if (aFinishProgram)
        aFinishProgram(aSide, aProgram);
    if (!commandLine) {
        // The order is needed: the program's rows join the side, the side comes back as the
        // current data, and the indexes are rebuilt before it is stored again. Stored without that
        // rebuild, the ranges would not cover the added rows.
        compare_app::model::AppendLoadedDataToCompData(aSide, aProgram, true, false);
        compare_app::model::RestoreCompDataSlot(aSide + 1);
        compare_app::model::BuildNewIndexes();
        compare_app::model::StoreLoadedProjectIntoCompData(QString(), QString(), aSide);
    } else if (!withSourceFolder) {
        compare_app::model::CompDataSlots &store = compare_app::model::compareStore().CompData;
        // The store only grows here: the right side makes it at least two slots long, and a left
        // side stored before stays in place.
        if (store.size() < std::size_t(side) + 1)
            store.resize(std::size_t(side) + 1);
        compare_app::model::AppendLoadedDataToCompData(aSide, 1, false, true);
    } else {
        compare_app::model::StoreLoadedProjectIntoCompData(
            side == 0 ? QStringLiteral("Project1") : QStringLiteral("Project2"), QString(), -1);
    }
    foundation::AddLoadingLog(QStringLiteral("END LoadProgramOnDemand: ") + aFile);
    return result;
}

void ReadProgsOutlineList(int aSide, const QString &aFolder)
{
    const std::unique_ptr<pugi::xml_document> outline = loadFolderFile(aFolder, "Progs.xml");
    // Without a readable outline the list keeps what it held; an outline that has no programs
    // empties it.
    if (!outline)
        return;
    const std::vector<pugi::xml_node> children = elementChildren(
        outline->document_element().child("ProgramsRepositoryOutLine").child("Programs"));
    std::vector<TSinglePrg> &list = singlePrograms(aSide);
    list.assign(children.size(), TSinglePrg {});
    for (std::size_t i = 0; i < children.size(); ++i) {
        // The number is the place in the outline, while the id is kept as FlowISN: ids 12, 7 and
        // 30 become programs 1, 2 and 3.
        list[i].ProgramID = int(i) + 1;
        list[i].FlowISN = outlineNumber(attributeText(children[i], "id"));
    }
}

// The result has one of two shapes. Newer sources give one entry per header in file order; older
// ones give a list indexed by ISN, with unfilled entries at the gaps. Callers therefore search by
// ProgramISN and do not rely on the index.
std::vector<TProgramHeaders> BuildProgramHeadersList(const QString &aFolder)
{
    std::vector<TProgramHeaders> list;
    const std::unique_ptr<pugi::xml_document> headers
        = loadFolderFile(aFolder, "ProgramHeaders.xml");
    // Has to come before the test of IsSource1310OrLater below, which chooses the shape of the
    // list. Without a headers file, the flag stays as the last version read left it.
    if (headers)
        ApplySourceVersionOfNode(headers->document_element());
    // A null node has no children, so both branches below run without a headers file: the newer
    // one returns an empty list, the older one entries with numbers but no names.
    const pugi::xml_node repository = headers
        ? headers->document_element().child("ProgramsRepositoryHeaders")
        : pugi::xml_node();

    if (readersState().versions.flags.IsSource1310OrLater) {
        const std::vector<pugi::xml_node> children = elementChildren(repository);
        list.resize(children.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            list[i].ProgramID = int(i) + 1;
            const pugi::xml_node header = children[i].child("Header");
            // A program element without a header keeps its place and number, so the numbers of
            // those after it do not move.
            if (!header)
                continue;
            list[i].ProgramISN = outlineNumber(attributeText(header, "id"));
            readHeaderDetails(list[i], header);
        }
        return list;
    }

    // Older sources: the list is indexed by ISN, up to the outline's last one.
    const std::unique_ptr<pugi::xml_document> outline = loadFolderFile(aFolder, "Progs.xml");
    if (outline) {
        const pugi::xml_node root = outline->document_element();
        // A missing or negative LastIsn counts as 0 and leaves one entry. The extra entry makes
        // the last ISN itself a valid index: 30 gives entries 0 to 30.
        const int lastISN = std::max(
            outlineNumber(attributeText(root.child("Header").child("LastIsn"), "val")), 0);
        list.resize(std::size_t(lastISN) + 1);
        int position = 0;
        for (const pugi::xml_node &program :
             elementChildren(root.child("ProgramsRepositoryOutLine").child("Programs"))) {
            const int id = outlineNumber(attributeText(program, "id"));
            if (id <= 0)
                continue;
            // Counted before the bound is tested, so a program without an entry still takes up its
            // number. With LastIsn 30 and the ids 12, 40 and 7, program 12 is number 1, 40 is
            // dropped and 7 is number 3.
            ++position;
            // An id past LastIsn has no entry to go to.
            if (id <= lastISN) {
                list[std::size_t(id)].ProgramISN = id;
                list[std::size_t(id)].ProgramID = position;
            }
        }
    }
    for (const pugi::xml_node &program : elementChildren(repository)) {
        const pugi::xml_node header = program.child("Header");
        const int isn = outlineNumber(attributeText(header, "id"));
        // Without an outline the list is empty and every header is dropped here, as it is for an
        // ISN past the end.
        if (isn < 0 || std::size_t(isn) >= list.size())
            continue;
        readHeaderDetails(list[std::size_t(isn)], header);
    }
    return list;
}

void BuildProgramListsFromHeaders()
{
    compare_app::model::CompDataSlots &store = compare_app::model::compareStore().CompData;
    // The rows below are written straight into slots 0 and 1, so both must exist; a longer store
    // is left at its length.
    if (store.size() < 2)
        store.resize(2);
    for (int side : { 0, 1 })
        ReadProgsOutlineList(side, readersState().programs.SourceFolders[side]);
    for (int side : { 0, 1 }) {
        const std::vector<TProgramHeaders> headers
            = BuildProgramHeadersList(readersState().programs.SourceFolders[side]);
        std::vector<TSinglePrg> &list = singlePrograms(side);
        std::vector<records::TProgram> &programs = store.writable(side)->Programs;
        // One row more than the list, because row 0 holds no program: list entry i goes to row i +
        // 1. What the slot's Programs held before is replaced.
        programs.assign(list.size() + 1, records::TProgram {});
        int number = 1;
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto header
                = std::find_if(headers.begin(), headers.end(), [&](const TProgramHeaders &h) {
                      return h.ProgramISN == list[i].FlowISN;
                  });
            TProgramHeaders ownHeader;
            if (header == headers.end() || header->ProgramName.isEmpty()) {
                // Many exports hold no program headers file: the program file's own header
                // names the program, or it could be neither listed by name nor read on
                // selection.
                const QString file = foundation::FileInFolderAnyCase(
                    readersState().programs.SourceFolders[side],
                    QStringLiteral("Prg_%1.xml").arg(list[i].FlowISN));
                // An entry without a usable id has no file that could be looked up.
                if (list[i].FlowISN > 0 && QFileInfo(file).isFile()) {
                    ::model::ReadProgramsDetailsFromXMLFile(file, ownHeader.ProgramName,
                                                            ownHeader.ProgramISN);
                    // The program file is asked only for a name and an ISN here, so the task type
                    // and last update are carried over from the unnamed headers entry.
                    if (header != headers.end()) {
                        ownHeader.TaskType = header->TaskType;
                        ownHeader.LastUpdate = header->LastUpdate;
                    }
                }
                // The file's header is accepted only when its ISN is the one the outline gives.
                // Otherwise an unnamed headers entry is still used for its other details, and with
                // no such entry the row stays blank.
                const bool named = ownHeader.ProgramISN == list[i].FlowISN;
                if (named)
                    header = headers.end();
                else if (header == headers.end())
                    continue;
            }
            // By now, an iterator at the end means the program file's own header is to be used.
            // The reference copies nothing, and both possible targets outlive it within this pass.
            const TProgramHeaders &found = header != headers.end() ? *header : ownHeader;
            list[i].ProgramName = found.ProgramName;
            list[i].TaskType = QString(found.TaskType);
            list[i].LastUpdate = found.LastUpdate;
            records::TProgram &program = programs[i + 1];
            program.Program_ID = number++;
            program.Name = found.ProgramName;
            program.v10_ID = found.ProgramISN;
            program.Task_Type = found.TaskType;
        }
    }
}

void FillProgramArraysFromSingleLists()
{
    for (int side : { 0, 1 }) {
        std::vector<TProgram_Array> &lines = programLines(side);
        // Rebuilt from the start with one line per list entry in the same order, so a line and its
        // list entry share an index.
        lines.clear();
        for (const TSinglePrg &program : singlePrograms(side)) {
            TProgram_Array line;
            line.Program_ID = program.ProgramID;
            // Program 12 named Orders shows as "#12  Orders". An entry without a program number,
            // as blank lines have, gets no text.
            if (program.ProgramID > 0)
                line.Display_Text = QLatin1Char('#') + QString::number(program.ProgramID)
                    + QStringLiteral("  ") + program.ProgramName;
            line.TaskType = program.TaskType;
            line.LineBgColor = program.LineBgColor;
            line.BlankLine = program.BlankLine;
            line.FlowISN = program.FlowISN;
            line.LastUpdate = program.LastUpdate;
            line.vMode = program.vMode;
            lines.push_back(line);
        }
    }
}

std::vector<TProgram_Array> FillProgramTaskArray(int aSide, int aProgram)
{
    std::vector<TProgram_Array> tasks
        = ::model::CollectSubtaskLevels(compare_app::model::CompareSide(aSide), aProgram);
    // Only sides 0 and 1 have a kept copy; for any other slot the tasks are just returned.
    if (aSide == 0)
        readersState().programs.LeftLoadedProgramTasks = tasks;
    else if (aSide == 1)
        readersState().programs.RightLoadedProgramTasks = tasks;
    return tasks;
}

} // namespace compare_app::readers
