// Parsing one source file for the loaders, with the checks every loader needs before a reader
// sees the document: the file is decoded by the encoding it declares, it is well-formed XML,
// its elements nest no deeper than any source the platform exports, and its root element is
// the platform's. What parses but looks odd (a section written twice) is collected for the
// loading log.
#pragma once

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <memory>
#include <optional>

namespace model {

// Real sources nest a few dozen elements at most; a file nested this deep is refused before
// any reader walks it, so that no reader (or later layer) walking it level by level can run
// out of stack.
inline constexpr int kMaxSourceNesting = 1000;

// The root element of every platform source.
inline constexpr const char *kSourceRootElement = "Application";

enum class SourceParse {
    Parsed, // parsed, nesting within bounds, root element of a platform source
    Unreadable, // the file could not be opened or read
    Undecodable, // not in an encoding the loaders read, or bytes its encoding does not allow
    Malformed, // not well-formed XML, or no element at all
    TooDeep, // nests deeper than kMaxSourceNesting
    NotASource, // well-formed, but its root element is not kSourceRootElement
};

struct SourceDocument
{
    SourceParse status = SourceParse::Unreadable;
    // What the parser said: its status (status_file_not_found for a file that could not be
    // opened) and the byte offset where it stopped, for a message that points at the fault.
    pugi::xml_parse_result parse;
    // Why the file was refused, as one or more sentences (what the system reported, where in
    // the file); empty when parsed or when there is nothing to add to the status.
    QString detail;
    // Set only when parsed; held by the project store for as long as rows may point into it.
    std::shared_ptr<pugi::xml_document> document;
    // Remarks for the loading log, each naming the file.
    QStringList remarks;
    bool parsed() const { return status == SourceParse::Parsed; }
    pugi::xml_node root() const
    {
        return document ? document->document_element() : pugi::xml_node();
    }
};

// Reads the whole file into a buffer that the document takes over and parses it there: the text
// is held once, by the document. The result is the parser's own, its status and offset;
// status_file_not_found when the file cannot be opened or read.
pugi::xml_parse_result ParseXMLFile(const QString &aFile, pugi::xml_document &aDocument,
                                    unsigned aOptions, pugi::xml_encoding aEncoding);

// Reads a whole file, decodes it by its declared encoding into UTF-8, checks that it is
// well-formed, parses it, then checks nesting and root element. A document
// that passes is registered with the project store; one that does not is dropped. A file that
// a SourcePrefetch of this thread lists is taken from it, parsed already or waited for.
SourceDocument ParseSourceFile(const QString &aFile);

// Parses the listed source files on a worker thread, in their order and at most aAhead files
// ahead of those taken, while the loader reads the documents parsed before. Only the parse
// runs ahead: the log line of a malformed file and the store's hold on a document come when
// ParseSourceFile takes the file, on the loader's thread, so a load reads, logs and keeps
// exactly what it would without the prefetch. A file asked for that the list does not hold
// next is looked for further on (the files passed over are dropped) or, when not listed,
// parsed as usual. Documents not taken are dropped with the prefetch, which waits for the
// file its worker is parsing. One prefetch serves the thread that made it; a second one made
// while it lives takes over until it ends.
class SourcePrefetch
{
public:
    // Below this many bytes in all, the listed files get no worker: each is parsed when it is
    // taken, on the loader's thread. A worker only overlaps a parse with other work, and its
    // start, stack and the libraries' state for a new thread cost more processor time than
    // parsing a few small files.
    static constexpr qint64 kWorkerFloorBytes = 64 * 1024;

    explicit SourcePrefetch(const QStringList &aFiles, int aAhead = 8,
                            qint64 aWorkerFloorBytes = kWorkerFloorBytes);
    ~SourcePrefetch();

    // A prefetch started before the loader knows its files for sure (at the program's start,
    // from its arguments), so that the first parse overlaps the start-up. The next prefetch
    // made on this thread takes over its worker and what it parsed when it lists the same files
    // in the same order; otherwise it stops this one and drops its documents, so that they are
    // never held beside that prefetch's own.
    static std::unique_ptr<SourcePrefetch> Early(const QStringList &aFiles,
                                                 qint64 aWorkerFloorBytes = kWorkerFloorBytes);
    SourcePrefetch(const SourcePrefetch &) = delete;
    SourcePrefetch &operator=(const SourcePrefetch &) = delete;

    // The parsed file when it is listed at or after the next file to take: waits for its parse
    // (or, without a worker, parses it now). Empty when the file is not listed there, or its
    // parse failed to run.
    std::optional<SourceDocument> take(const QString &aFile);

    // Whether a worker parses the files ahead.
    bool parsesAhead() const;

private:
    friend SourceDocument ParseSourceFile(const QString &aFile);
    struct State;
    // Stops the worker and drops every document not taken.
    void stop();
    std::unique_ptr<State> m_state; // null once another prefetch took it over
    SourcePrefetch *m_previous;
    bool m_early = false;
};

// While it lives, sources parsed for one side may be shared by a later side: a file whose bytes
// are those of a document an earlier side parsed (and still holds) takes that document instead
// of a parse of its own, so that two versions of a project hold each unchanged file once. Only
// for loads that never change their documents (the compare program's); files that one side
// reads twice over, or that two files of one side hold alike, are parsed apart as before.
// One scope at a time, on the loading thread.
class SharedIdenticalSources
{
public:
    // Which files may be shared: a load that lets each program file's document go once it is
    // read leaves program files out, as no later side could take their documents, and hashing
    // them would be time spent for nothing.
    enum class Files { Every, AllButPrograms };

    explicit SharedIdenticalSources(Files aFiles = Files::Every);
    ~SharedIdenticalSources();
    SharedIdenticalSources(const SharedIdenticalSources &) = delete;
    SharedIdenticalSources &operator=(const SharedIdenticalSources &) = delete;

    // The files parsed from now on are the next side's.
    void nextSide();
};

// Why a file cannot be used, as the end of a message; empty for a parsed document. Malformed
// files keep the long-standing "XML structure invalid" text.
QString SourceFailureReason(SourceParse aStatus);

// "Error: <file> - XML structure invalid!": the message for a file that is not well-formed.
QString XMLStructureInvalidText(const QString &aFile);

// The message that names the file and why it cannot be used; empty for a parsed document.
QString SourceFailureText(const QString &aFile, SourceParse aStatus);

// The same with what the document says of its refusal after it, so that the message says
// what is wrong and where: "Error: <file> - XML structure invalid! Undefined entity ...".
QString SourceFailureText(const QString &aFile, const SourceDocument &aSource);

// aText followed by the document's detail, when it has one, after a blank.
QString WithSourceDetail(const QString &aText, const SourceDocument &aSource);

// Reads and checks a file as ParseSourceFile does, without logging it or keeping its document
// in the project store: for a caller that only asks whether, and why not, a file can be loaded.
SourceDocument InspectSourceFile(const QString &aFile);

// "Error: <file> - <reason>!", the form of every failure a loader shows for a file.
QString FileErrorText(const QString &aFile, const QString &aReason);

// An id that two sibling elements of one tag hold.
struct DuplicateId
{
    QString parentPath; // "/Application/ModelsRepository/Models"
    QString tag; // "Object"
    QString attribute; // "id"; "Header ISN_2" where the element's first child holds the id
    QString value;
};

// The first id (in document order of the elements' parents) that two sibling elements of the
// same tag hold. An element's id is the first of its attributes ISN_2, id, ISN and FlowIsn
// that it has; a Task's and a LogicLine's, which have none, is that of their first child (the
// task's Header, the line's operation). The elements of a property list are left out: their
// id names the kind of property, not the element.
std::optional<DuplicateId> FindDuplicateSiblingId(const pugi::xml_node &aRoot);

// Writes the document's remarks to the loading log.
void LogSourceRemarks(const SourceDocument &aDocument);

// Writes the integers of the file just read that did not fit in 32 bits (read as 0) to the
// loading log, naming the file, and forgets them; returns them.
QStringList ReportNumbersOutOfRange(const QString &aFile);

// Whether a file name has the form of a program file, "Prg_<anything>.xml", whatever its case.
bool IsProgramFileName(QStringView aName);

// Whether a folder holds anything the loaders read: program files or repository files.
bool FolderHoldsSources(const QString &aFolder);

} // namespace model
