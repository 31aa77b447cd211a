/*
 * Turns the programs outline into the current program list and looks for a name for its programs.
 * BuildProgramList makes the rows; ResolveProgramNames then takes names from ProgramHeaders.xml,
 * read as a stream, sorted and searched by ISN, and turns to a program's own file only where that
 * gave none. LoadProgramHeaders reads the same headers file into a fuller list through a parsed
 * document. The remaining functions mostly work on lists already in memory: they look up or
 * refresh a row, mark loaded programs, or derive nesting levels from the order of a side's tasks.
 */
#include "model/program_lists.h"

#include "foundation/regular_file.h"
#include "model/loading/workspace.h"
#include "model/sides.h"

#include "foundation/data_unit.h"
#include "foundation/file_utils.h"
#include "foundation/messages.h"
#include "model/source_document.h"
#include "model/store.h"
#include "model/xml_read.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <algorithm>

namespace model {

namespace {

// The folder with a trailing separator.
QString withTrailingSeparator(const QString &aFolder)
{
    if (aFolder.endsWith(QLatin1Char('/')) || aFolder.endsWith(QLatin1Char('\\')))
        return aFolder;
    return aFolder + QLatin1Char('/');
}

int streamInt(QStringView aText)
{
    return TextToIntOrZero(aText.toString());
}

} // namespace

void BuildProgramList(const pugi::xml_node &aPrograms)
{
    std::vector<TProgsDetail> &progs = loadingWorkspace().current.Progs;
    // The loop fills at most one row per element child, so progs[row] stays in range. Children
    // with ids 5, 0 and 9 give ISN 5 as program 1, ISN 9 as program 2 and one empty row at the
    // end.
    progs.assign(std::size_t(ElementChildCount(aPrograms)), TProgsDetail {});
    std::size_t row = 0;
    for (pugi::xml_node child = aPrograms.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const int id = AttrInt(child, "id");
        if (id <= 0)
            continue;
        TProgsDetail &p = progs[row];
        p.ProgISN = id;
        p.ProgramID = int(row) + 1;
        p.FolderISN = AttrInt(child, "FolderIsn");
        // A pugixml node is only a handle into its document, so the row's node can be used only as
        // long as that document lives.
        p.XMLNode = child;
        ++row;
    }
}

std::vector<TProgRec> GetProgramsDetailsFromProgramHeadersXML(const QString &aFolder,
                                                              int aExpectedCount)
{
    const QString file = withTrailingSeparator(aFolder) + QStringLiteral("ProgramHeaders.xml");
    foundation::AddLoadingLog(QStringLiteral("GetProgramsDetailsFromProgramHeadersXML: ") + file);
    std::vector<TProgRec> list;
    // The count is only a hint. The clamp keeps a negative one from turning into a huge size and
    // caps the reservation at 1048576 rows; the list can still grow past it.
    list.reserve(std::size_t(std::clamp(aExpectedCount, 0, 1 << 20)));
    QFile input(file);
    if (foundation::OpenRegularFile(input)) {
        QXmlStreamReader reader(&input);
        bool inProgram = false;
        // Markup that cannot be read ends the read; the headers read before it are kept.
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (reader.name() == QLatin1String("Program")) {
                    inProgram = true;
                } else if (inProgram && reader.name() == QLatin1String("Header")) {
                    const QXmlStreamAttributes attrs = reader.attributes();
                    list.push_back({ streamInt(attrs.value(QLatin1String("id"))),
                                     attrs.value(QLatin1String("Description")).toString() });
                }
            } else if (token == QXmlStreamReader::EndElement
                       && reader.name() == QLatin1String("Program")) {
                inProgram = false;
            }
        }
    }
    foundation::AddLoadingLog(QStringLiteral("END GetProgramsDetailsFromProgramHeadersXML: ")
                              + file);
    return list;
}

void ReadProgramsDetailsFromXMLFile(const QString &aFile, QString &aName, int &aISN)
{
    QString publicName;
    ReadProgramsDetailsFromXMLFile(aFile, aName, publicName, aISN);
}

void ReadProgramsDetailsFromXMLFile(const QString &aFile, QString &aName, QString &aPublicName,
                                    int &aISN)
{
    foundation::AddLoadingLog(QStringLiteral("ReadProgramsDetailsFromXMLFile: ") + aFile);
    aName.clear();
    aPublicName.clear();
    aISN = 0;
    QFile input(aFile);
    if (foundation::OpenRegularFile(input)) {
        QXmlStreamReader reader(&input);
        bool inRepository = false;
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (reader.name() == QLatin1String("ProgramsRepository")) {
                inRepository = true;
            } else if (inRepository && reader.name() == QLatin1String("Header")) {
                const QXmlStreamAttributes attrs = reader.attributes();
                aName = attrs.value(QLatin1String("Description")).toString();
                aISN = streamInt(attrs.value(QLatin1String("id")));
                // The public name is a child of that header; the read stops at its end.
                int depth = 0;
                // depth counts the elements open inside the header. A Public nested in another
                // child arrives at depth 1 and is passed over; one directly under the header
                // arrives at 0 and is taken. An end element at depth 0 is the header's own. The
                // order within both conditions matters: depth may change only on a token of the
                // matching kind.
                while (!reader.atEnd()) {
                    const QXmlStreamReader::TokenType token = reader.readNext();
                    if (token == QXmlStreamReader::EndElement && depth-- == 0)
                        break;
                    if (token != QXmlStreamReader::StartElement)
                        continue;
                    if (depth++ == 0 && reader.name() == QLatin1String("Public")) {
                        aPublicName = reader.attributes().value(QLatin1String("val")).toString();
                        break;
                    }
                }
                // The breaks above leave only the header's loop; this one ends the read of the
                // file, so a later header cannot replace the first.
                break;
            }
        }
    }
    foundation::AddLoadingLog(QStringLiteral("END ReadProgramsDetailsFromXMLFile: ") + aFile);
}

void LoadProgramHeaders(std::vector<TProgramHeaders> &aList, const QString &aFolder, int &aCount)
{
    aList.clear();
    aCount = 0;
    QString folder = aFolder.trimmed();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString file
        = foundation::FileInFolderAnyCase(folder, QStringLiteral("ProgramHeaders.xml"));
    if (!QFileInfo(file).isFile())
        return;
    pugi::xml_document document;
    if (!ParseXMLFile(file, document, pugi::parse_default, pugi::encoding_auto))
        foundation::ShowMessageOrConsole(XMLStructureInvalidText(file), true);
    const pugi::xml_node headers = document.document_element().child("ProgramsRepositoryHeaders");
    if (!headers)
        return;
    const auto text = [](const pugi::xml_node &node, const char *name) {
        return QString::fromUtf8(node.attribute(name).value());
    };
    for (pugi::xml_node child = headers.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        // A child without a Header still gets its row: a null pugixml node yields empty
        // attributes, so the ISN becomes 0, the name empty and LastUpdate a single blank. That
        // keeps ProgramID equal to the position among the element children.
        const pugi::xml_node header = child.child("Header");
        TProgramHeaders entry;
        entry.ProgramID = int(aList.size()) + 1;
        bool isNumber = false;
        entry.ProgramISN = text(header, "id").trimmed().toInt(&isNumber);
        if (!isNumber)
            entry.ProgramISN = 0;
        entry.ProgramName = text(header, "Description");
        const QString taskType = text(header.child("TaskType"), "val");
        entry.TaskType = taskType.isEmpty() ? QLatin1Char(' ') : taskType.at(0);
        const pugi::xml_node modified = header.child("LastModified");
        entry.LastUpdate = text(modified, "date") + QLatin1Char(' ') + text(modified, "time");
        entry.PublicName = text(header.child("Public"), "val");
        aList.push_back(entry);
    }
    aCount = int(aList.size());
}

int FindProgRecByISN(const std::vector<TProgRec> &aList, int aISN)
{
    // Of several rows with the same ISN the first is returned. The equality test tells a hit from
    // the next larger ISN: in 3, 7, 9 a search for 5 stops at 7 and gives -1.
    const auto found = std::ranges::lower_bound(aList, aISN, {}, &TProgRec::ProgramISN);
    return found != aList.end() && found->ProgramISN == aISN ? int(found - aList.begin()) : -1;
}

bool FolderHasProjectFile(const QString &aFolder)
{
    QString folder = aFolder;
    // With a trailing separator QFileInfo would take the folder itself as the directory: "a/src/"
    // gives "a/src", while "a/src" gives "a". The size test leaves a lone root separator in place.
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith('\\')))
        folder.chop(1);
    if (folder.isEmpty())
        return false;
    const QDir parent = QFileInfo(folder).dir();
    if (!parent.exists())
        return false;
    // Matched case-tolerantly: exports made on Windows may name the file "*.EDP".
    const QStringList found = parent.entryList({ QStringLiteral("*.edp") }, QDir::Files);
    return !found.isEmpty();
}

void ResolveProgramNames(const QString &aProgsXMLFile, const QString &aProjectSourceFolder,
                         std::vector<TProgsDetail> &aPrograms)
{
    QString folder = withTrailingSeparator(QFileInfo(aProgsXMLFile).path());
    if (!FolderHasProjectFile(folder))
        folder = withTrailingSeparator(aProjectSourceFolder);

    std::vector<TProgRec> headers
        = GetProgramsDetailsFromProgramHeadersXML(folder, int(aPrograms.size()));
    // The binary search needs this order. The stable sort keeps headers with the same ISN in file
    // order, so the first of them in the file is the one consulted.
    std::stable_sort(headers.begin(), headers.end(), [](const TProgRec &a, const TProgRec &b) {
        return a.ProgramISN < b.ProgramISN;
    });

    if (!headers.empty()) {
        for (TProgsDetail &p : aPrograms) {
            if (p.ProgISN <= 0)
                continue;
            const int found = FindProgRecByISN(headers, p.ProgISN);
            // A blank name counts as not found: the flag stays unset and the loop below tries the
            // program's own file.
            if (found >= 0 && !headers[std::size_t(found)].ProgramName.trimmed().isEmpty()) {
                p.ProgramName = headers[std::size_t(found)].ProgramName;
                p.ISNFoundInProgramHeaders = true;
            }
        }
    }
    for (TProgsDetail &p : aPrograms) {
        if (p.ProgISN <= 0 || p.ISNFoundInProgramHeaders)
            continue;
        const QString file = folder + QStringLiteral("Prg_%1.xml").arg(p.ProgISN);
        if (QFileInfo::exists(file))
            ReadProgramsDetailsFromXMLFile(file, p.ProgramName, p.ProgISN);
    }
}

int FindProgramListIndex(const std::vector<TSinglePrg> &aList, int aProgramID)
{
    // The result is an ISN, not a row position: LoadSingleProgram puts it into the file name, so
    // 57 leads to Prg_57.xml. The loop runs to the end, which lets a later row with the same
    // ProgramID override an earlier one.
    int flowISN = 0;
    for (const TSinglePrg &row : aList) {
        if (row.ProgramID == aProgramID)
            flowISN = row.FlowISN;
    }
    return flowISN;
}

void UpdateProgramListEntry(std::vector<TSinglePrg> &aList)
{
    const std::vector<TProgram> &programs = loadingWorkspace().current.Programs;
    if (programs.empty())
        return;
    // The last element has to be the program just read, so LoadProgramOnDemand calls this after
    // TrimProgramArrays.
    const TProgram &program = programs.back();
    if (program.Program_ID < 1)
        return;
    for (TSinglePrg &row : aList) {
        if (row.ProgramID == program.Program_ID) {
            row.ProgramName = program.Name;
            row.TaskType = QString(program.Task_Type);
            return;
        }
    }
}

void MarkProgramsAlreadyLoaded(std::vector<TProgram_Array> &aLeftTree, int aLeftID,
                               std::vector<TProgram_Array> &aRightTree, int aRightID)
{
    const auto mark = [](std::vector<TProgram_Array> &tree, int id) {
        if (id <= 0)
            return;
        for (TProgram_Array &row : tree) {
            if (row.Program_ID == id)
                row.AlreadyLoaded = true;
        }
    };
    mark(aLeftTree, aLeftID);
    mark(aRightTree, aRightID);
}

std::vector<TProgram_Array> CollectSubtaskLevels(int aSlot, int aProgramID)
{
    return CollectSubtaskLevels(SideInSlot(aSlot), aProgramID);
}

std::vector<TProgram_Array> CollectSubtaskLevels(SideRef aSide, int aProgramID)
{
    std::vector<TProgram_Array> result;
    const TComp_Data *side = aSide.data;
    if (!side)
        return result;
    // The parent task numbers of the open levels; entry 0 is the program's top.
    std::vector<int> stack(1, 0);
    std::size_t depth = 0;
    // Levels come from comparing each task's parent number with that of the open level, so a
    // parent must precede its subtasks and deeper levels must have higher parent numbers. Tasks 1,
    // 2, 3, 4 with parents 0, 1, 2, 1 get levels 1, 2, 3, 2: the parents 1 and 2 each open a
    // level, and the last task finds its parent 1 at entry 1 of the stack and returns there.
    for (const TTask &task : side->Tasks) {
        if (task.Program_ID != aProgramID)
            continue;
        if (stack[depth] < task.UpTask_ID) {
            ++depth;
            if (depth >= stack.size())
                stack.resize(depth + 1, 0);
            stack[depth] = task.UpTask_ID;
        }
        if (task.UpTask_ID < stack[depth]) {
            const auto found = std::find(stack.begin(), stack.end(), task.UpTask_ID);
            // A parent number that is not on the stack leaves the depth as it was, and the task is
            // listed at the current level.
            if (found != stack.end())
                depth = std::size_t(found - stack.begin());
        }
        TProgram_Array row;
        row.Level = int(depth) + 1;
        row.Display_Text = task.Name;
        row.Program_ID = task.Program_ID;
        row.Task_ID = task.Task_ID;
        row.TaskType = QString(task.Task_Type);
        row.FlowISN = task.v10_ID;
        row.SingleCompare_AlreadyCompared = true;
        row.XMLNode = task.XMLNode;
        result.push_back(row);
    }
    return result;
}

} // namespace model
