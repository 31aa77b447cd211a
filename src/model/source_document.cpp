#include "model/source_document.h"

#include "foundation/data_unit.h"
#include "foundation/document_memory.h"
#include "foundation/regular_file.h"
#include "model/loading/workspace.h"
#include "model/source_text.h"
#include "model/store.h"
#include "model/xml_read.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace model {

namespace {

pugi::xml_parse_result failedParse(pugi::xml_parse_status aStatus)
{
    pugi::xml_parse_result result;
    result.status = aStatus;
    return result;
}

void collectRemarks(SourceDocument &aResult, const QString &aFile)
{
    const pugi::xml_node root = aResult.root();
    // A section written twice: the readers take the first and never see the second.
    QHash<QByteArray, int> counts;
    QList<QByteArray> order;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const QByteArray name(child.name());
        if (counts[name]++ == 1)
            order.append(name);
    }
    for (const QByteArray &name : order) {
        aResult.remarks.append(QStringLiteral("%1: section %2 appears %3 times; only the first "
                                              "is read")
                                   .arg(aFile, QString::fromUtf8(name))
                                   .arg(counts.value(name)));
    }
}

// The id attribute of an element for the duplicate check: the first it has of these.
pugi::xml_attribute idAttribute(const pugi::xml_node &aElement)
{
    // One pass over the attributes: most elements have none of these, and looking for each
    // name in turn read all their attributes four times.
    static constexpr const char *kInOrder[] = { "ISN_2", "id", "ISN", "FlowIsn" };
    constexpr std::size_t kNone = std::size(kInOrder);
    pugi::xml_attribute best;
    std::size_t bestRank = kNone;
    for (pugi::xml_attribute a = aElement.first_attribute(); a; a = a.next_attribute()) {
        const char *name = a.name();
        // The first letter of each of the four, so that the names of most attributes are
        // compared with none.
        if (name[0] != 'I' && name[0] != 'i' && name[0] != 'F')
            continue;
        for (std::size_t rank = 0; rank < bestRank; ++rank) {
            if (std::strcmp(name, kInOrder[rank]) == 0) {
                best = a;
                bestRank = rank;
                break;
            }
        }
        if (bestRank == 0)
            break;
    }
    return best;
}

// The id of an element: its own, or for a task and a logic line, which carry none, that of
// their first child (the task's header; the line's operation, by its flow number). The element that
// holds it comes back beside it.
std::pair<pugi::xml_node, pugi::xml_attribute> elementId(const pugi::xml_node &aElement)
{
    if (const pugi::xml_attribute own = idAttribute(aElement))
        return { aElement, own };
    const char *name = aElement.name();
    if ((name[0] == 'T' && std::strcmp(name, "Task") == 0)
        || (name[0] == 'L' && std::strcmp(name, "LogicLine") == 0)) {
        pugi::xml_node first = aElement.first_child();
        while (first && first.type() != pugi::node_element)
            first = first.next_sibling();
        if (!first)
            return {};
        // A line is told apart by its operation's flow number: the operation's own id names
        // what it works on (the variable a Select defines), which two lines may share.
        if (name[0] == 'L')
            if (const pugi::xml_attribute flow = first.attribute("FlowIsn"))
                return { first, flow };
        return { first, idAttribute(first) };
    }
    return {};
}

QString elementPath(pugi::xml_node aNode)
{
    QStringList steps;
    for (; aNode && aNode.type() == pugi::node_element; aNode = aNode.parent())
        steps.prepend(QString::fromUtf8(aNode.name()));
    return QLatin1Char('/') + steps.join(QLatin1Char('/'));
}

// Whether a file name is one the loaders read (a program file or a repository file). Names
// differ in case between exports: they match regardless of case.
bool isSourceFileName(const QString &aName)
{
    static constexpr QLatin1StringView kRepositoryFiles[] = {
        QLatin1StringView("Progs.xml"),       QLatin1StringView("ProgramHeaders.xml"),
        QLatin1StringView("DataSources.xml"), QLatin1StringView("DataSourcesIndex.xml"),
        QLatin1StringView("Models.xml"),      QLatin1StringView("Helps.xml"),
        QLatin1StringView("Rights.xml"),      QLatin1StringView("Menus.xml"),
        QLatin1StringView("Comps.xml"),       QLatin1StringView("ProjProps.xml"),
    };
    if (IsProgramFileName(aName))
        return true;
    for (const QLatin1StringView name : kRepositoryFiles) {
        if (aName.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

namespace {

// A file's bytes in a buffer from the parser's allocator, which a document can take over.
class FileBytes
{
public:
    FileBytes() = default;
    FileBytes(const FileBytes &) = delete;
    FileBytes &operator=(const FileBytes &) = delete;
    ~FileBytes() { replace(nullptr, 0); }

    // Reads the whole file; false with the system's reason in error() when it cannot be opened
    // or read. The scope is set up for the file's size before the buffer is taken.
    bool read(const QString &aFile, std::optional<foundation::DocumentMemoryScope> &aScope)
    {
        QFile file(aFile);
        // A pipe or a device named where a source is expected is never read: the read would
        // wait for a writer, or never end.
        if (!foundation::OpenRegularFile(file, &m_error))
            return false;
        const qint64 size = file.size();
        if (file.isSequential() || size <= 0) {
            // Nothing to size the buffer by: what is read is copied.
            const QByteArray bytes = file.readAll();
            if (file.error() != QFileDevice::NoError) {
                m_error = file.errorString();
                return false;
            }
            aScope.emplace(std::size_t(bytes.size()));
            return assign(bytes);
        }
        aScope.emplace(std::size_t(size));
        if (!allocate(std::size_t(size)))
            return false;
        qint64 done = 0;
        while (done < size) {
            const qint64 got = file.read(m_data + done, size - done);
            if (got < 0) {
                m_error = file.errorString();
                return false;
            }
            if (got == 0)
                break;
            done += got;
        }
        m_size = std::size_t(done);
        return true;
    }

    // Puts other bytes in place of those read.
    bool assign(QByteArrayView aBytes)
    {
        if (!allocate(std::size_t(aBytes.size())))
            return false;
        if (!aBytes.isEmpty())
            std::memcpy(m_data, aBytes.data(), std::size_t(aBytes.size()));
        return true;
    }

    QByteArrayView view() const { return QByteArrayView(m_data, qsizetype(m_size)); }
    const QString &error() const { return m_error; }
    bool outOfMemory() const { return m_outOfMemory; }

    // Parses the bytes in place; the document owns them from then on, whatever the outcome.
    pugi::xml_parse_result parseInto(pugi::xml_document &aDocument, unsigned aOptions,
                                     pugi::xml_encoding aEncoding)
    {
        if (!m_data)
            return aDocument.load_buffer("", 0, aOptions, aEncoding);
        char *data = std::exchange(m_data, nullptr);
        return aDocument.load_buffer_inplace_own(data, std::exchange(m_size, 0), aOptions,
                                                 aEncoding);
    }

private:
    bool allocate(std::size_t aSize)
    {
        replace(nullptr, 0);
        if (aSize == 0)
            return true;
        char *data = static_cast<char *>(pugi::get_memory_allocation_function()(aSize));
        if (!data) {
            m_outOfMemory = true;
            return false;
        }
        replace(data, aSize);
        return true;
    }
    void replace(char *aData, std::size_t aSize)
    {
        if (m_data)
            pugi::get_memory_deallocation_function()(m_data);
        m_data = aData;
        m_size = aSize;
    }

    char *m_data = nullptr;
    std::size_t m_size = 0;
    QString m_error;
    bool m_outOfMemory = false;
};

} // namespace

pugi::xml_parse_result ParseXMLFile(const QString &aFile, pugi::xml_document &aDocument,
                                    unsigned aOptions, pugi::xml_encoding aEncoding)
{
    foundation::UseDocumentMemory();
    // The text and the tree the parse builds on it stay together for as long as the document
    // lives.
    std::optional<foundation::DocumentMemoryScope> memory;
    FileBytes bytes;
    if (!bytes.read(aFile, memory))
        return failedParse(bytes.outOfMemory() ? pugi::status_out_of_memory
                                               : pugi::status_file_not_found);
    return bytes.parseInto(aDocument, aOptions, aEncoding);
}

namespace {

// The documents a sharing scope offers to later sides, by the digest of the bytes they were
// parsed from. Reached from the loading thread and the prefetch worker alike.
struct SharedSources
{
    struct Offer
    {
        QByteArray digest;
        std::size_t bytes = 0;
        int side = 0;
        std::weak_ptr<pugi::xml_document> document;
        bool taken = false;
    };
    std::mutex lock;
    bool active = false;
    bool programFiles = true;
    int side = 0;
    std::vector<Offer> offers;
};

SharedSources &sharedSources()
{
    static SharedSources instance;
    return instance;
}

// A digest that no two different texts can be made to share, so that an edited file is never
// taken for the unchanged one beside it.
QByteArray digestOf(QByteArrayView aBytes)
{
    return QCryptographicHash::hash(aBytes, QCryptographicHash::Blake2b_256);
}

// The document an earlier side parsed from the same bytes, not yet taken by this side; null
// when there is none. A taken document is not offered again: two files of one side never
// share one, as a side's rows are told apart by the elements they were read from.
std::shared_ptr<pugi::xml_document> takeSharedDocument(const QByteArray &aDigest)
{
    SharedSources &shared = sharedSources();
    std::lock_guard guard(shared.lock);
    for (SharedSources::Offer &offer : shared.offers) {
        if (offer.taken || offer.side >= shared.side || offer.digest != aDigest)
            continue;
        if (std::shared_ptr<pugi::xml_document> document = offer.document.lock()) {
            offer.taken = true;
            return document;
        }
    }
    return nullptr;
}

void offerSharedDocument(QByteArray aDigest, std::size_t aBytes,
                         const std::shared_ptr<pugi::xml_document> &aDocument)
{
    SharedSources &shared = sharedSources();
    std::lock_guard guard(shared.lock);
    if (shared.active)
        shared.offers.push_back({ std::move(aDigest), aBytes, shared.side, aDocument, false });
}

// Whether the text of aFile, aBytes bytes, is to be hashed: the first side's texts of the files
// the scope shares are all offered; a later side's only when an earlier side offers a document
// still held of a text of that size, so that a side whose files all differ in size, or whose
// counterparts are gone, costs no hashing.
bool worthHashing(const QString &aFile, std::size_t aBytes)
{
    SharedSources &shared = sharedSources();
    std::lock_guard guard(shared.lock);
    if (!shared.active)
        return false;
    if (!shared.programFiles && IsProgramFileName(QFileInfo(aFile).fileName()))
        return false;
    if (shared.side == 0)
        return true;
    return std::any_of(shared.offers.begin(), shared.offers.end(), [&](const auto &offer) {
        return !offer.taken && offer.side < shared.side && offer.bytes == aBytes
            && !offer.document.expired();
    });
}

// Reads, decodes, checks and parses a source without touching anything shared (no log, no
// store), so that it may run on any thread. With aShare, inside a sharing scope, a text that
// an earlier side parsed already takes that side's document instead of a parse of its own.
SourceDocument parseSource(const QString &aFile, bool aShare = true)
{
    SourceDocument result;
    foundation::UseDocumentMemory();
    std::optional<foundation::DocumentMemoryScope> memory;
    FileBytes bytes;
    if (!bytes.read(aFile, memory)) {
        result.parse = failedParse(bytes.outOfMemory() ? pugi::status_out_of_memory
                                                       : pugi::status_file_not_found);
        if (!bytes.outOfMemory())
            result.detail = bytes.error() + QLatin1Char('.');
        return result;
    }
    std::optional<QByteArray> converted;
    const SourceTextCheck decoded = DecodeSourceText(bytes.view(), converted);
    if (!decoded.ok()) {
        result.status = SourceParse::Undecodable;
        result.detail = decoded.detail;
        return result;
    }
    if (converted && !bytes.assign(*converted)) {
        result.parse = failedParse(pugi::status_out_of_memory);
        return result;
    }
    QByteArray digest;
    const std::size_t textBytes = std::size_t(bytes.view().size());
    if (aShare && worthHashing(aFile, textBytes)) {
        digest = digestOf(bytes.view());
        if (std::shared_ptr<pugi::xml_document> same = takeSharedDocument(digest)) {
            // The bytes are those of a document that passed every check below: only what
            // names this file is made again.
            result.status = SourceParse::Parsed;
            result.parse.status = pugi::status_ok;
            result.parse.encoding = pugi::encoding_utf8;
            result.document = std::move(same);
            collectRemarks(result, aFile);
            return result;
        }
    }
    const SourceTextCheck wellFormed = CheckWellFormedText(bytes.view());
    // The document takes the bytes over; once it is accepted, its names and values are gathered
    // at their front and the rest is let go.
    char *const text = const_cast<char *>(bytes.view().data());
    auto document = std::make_shared<pugi::xml_document>();
    // The parser runs even on a text already found wanting, so that its own status and offset
    // are there for the log; the fault named is the first one the check met.
    result.parse = bytes.parseInto(*document, SourceParseOptions, pugi::encoding_utf8);
    if (!wellFormed.ok() || !result.parse || !document->document_element()) {
        result.status = SourceParse::Malformed;
        if (!wellFormed.ok())
            result.detail = wellFormed.detail;
        else if (!result.parse)
            result.detail = QStringLiteral("%1 at byte %2.")
                                .arg(QString::fromLatin1(result.parse.description()))
                                .arg(qlonglong(result.parse.offset));
        return result;
    }
    // The check counted the nesting as it went: the parser's tree holds the same elements.
    if (wellFormed.deepestElement > kMaxSourceNesting) {
        result.status = SourceParse::TooDeep;
        return result;
    }
    if (std::strcmp(document->document_element().name(), kSourceRootElement) != 0) {
        result.status = SourceParse::NotASource;
        return result;
    }
    foundation::CompactParsedText(*document, text, textBytes);
    result.status = SourceParse::Parsed;
    result.document = std::move(document);
    if (!digest.isEmpty())
        offerSharedDocument(std::move(digest), textBytes, result.document);
    collectRemarks(result, aFile);
    return result;
}

// What follows the parse on the loading thread: the log line of a malformed file, and the
// store's hold on a parsed document.
SourceDocument acceptSource(const QString &aFile, SourceDocument aSource)
{
    if (aSource.status == SourceParse::Malformed && !aSource.parse) {
        // The log says where the parser stopped, beside what the check before it found.
        foundation::AddLoadingLog(QStringLiteral("%1: %2 at byte %3")
                                      .arg(aFile, QString::fromLatin1(aSource.parse.description()))
                                      .arg(qlonglong(aSource.parse.offset)));
    }
    if (aSource.status == SourceParse::Malformed || aSource.status == SourceParse::Undecodable) {
        if (!aSource.detail.isEmpty())
            foundation::AddLoadingLog(aFile + QStringLiteral(": ") + aSource.detail);
    }
    if (aSource.parsed())
        projectStore().readDocuments.push_back(aSource.document);
    return aSource;
}

// The prefetch in use.
SourcePrefetch *g_prefetch = nullptr;

} // namespace

struct SourcePrefetch::State
{
    QStringList files;
    std::size_t ahead = 1;
    std::mutex lock;
    std::condition_variable changed;
    // By file: the parse's result once done; empty when the parse threw (the loader then
    // parses the file itself) or the file was passed over.
    std::vector<std::optional<SourceDocument>> parsed;
    std::vector<bool> done;
    // Files before this one are taken or passed over; the worker parses no more than `ahead`
    // files beyond it.
    std::size_t firstWanted = 0;
    bool stop = false;
    std::thread::id loader; // the thread that takes the documents
    std::thread worker;
    bool hasWorker = false; // a worker parses ahead; otherwise take() parses each file

    // One file's parse, as the worker or take() makes it.
    static std::optional<SourceDocument> parseListed(const QString &aFile)
    {
        try {
            return parseSource(aFile);
        } catch (...) {
            // Out of memory, most likely: the loader meets it again when it parses the file.
            return std::nullopt;
        }
    }

    void run()
    {
        for (std::size_t i = 0; i < std::size_t(files.size()); ++i) {
            {
                std::unique_lock guard(lock);
                changed.wait(guard, [&] { return stop || i < firstWanted + ahead; });
                if (stop)
                    return;
                if (i < firstWanted) {
                    done[i] = true;
                    continue;
                }
            }
            std::optional<SourceDocument> source = parseListed(files.at(qsizetype(i)));
            {
                std::lock_guard guard(lock);
                // Passed over while it was parsed: nobody will take it.
                if (i >= firstWanted)
                    parsed[i] = std::move(source);
                done[i] = true;
            }
            changed.notify_all();
        }
    }
};

namespace {

// Whether the regular files among aFiles hold at least aFloor bytes in all. A file that is
// missing or not regular counts for nothing: its parse fails at once, with or without a worker.
bool atLeastBytes(const QStringList &aFiles, qint64 aFloor)
{
    qint64 total = 0;
    for (const QString &file : aFiles) {
        if (total >= aFloor)
            break;
        const QFileInfo info(file);
        if (info.isFile())
            total += info.size();
    }
    return total >= aFloor;
}

} // namespace

SourcePrefetch::SourcePrefetch(const QStringList &aFiles, int aAhead, qint64 aWorkerFloorBytes)
    : m_previous(g_prefetch)
{
    // Installed here, before the worker parses: the parser's memory functions must not
    // change while another thread allocates through them.
    foundation::UseDocumentMemory();
    if (SourcePrefetch *early = g_prefetch; early && early->m_early && early->m_state) {
        State &s = *early->m_state;
        bool same = false;
        {
            std::lock_guard guard(s.lock);
            same
                = s.loader == std::this_thread::get_id() && s.files == aFiles && s.firstWanted == 0;
            if (same)
                s.ahead = std::size_t(std::max(aAhead, 1));
        }
        if (same) {
            s.changed.notify_all();
            m_state = std::move(early->m_state);
            g_prefetch = this;
            return;
        }
        early->stop();
    }
    m_state = std::make_unique<State>();
    m_state->files = aFiles;
    m_state->ahead = std::size_t(std::max(aAhead, 1));
    m_state->parsed.resize(std::size_t(aFiles.size()));
    m_state->done.resize(std::size_t(aFiles.size()));
    m_state->loader = std::this_thread::get_id();
    if (!atLeastBytes(aFiles, aWorkerFloorBytes)) {
        g_prefetch = this;
        return;
    }
    try {
        m_state->worker = std::thread([state = m_state.get()] { state->run(); });
        m_state->hasWorker = true;
    } catch (const std::system_error &) {
        // No thread to be had: every file is parsed by the loader, as without a prefetch.
        m_state->files.clear();
    }
    g_prefetch = this;
}

std::unique_ptr<SourcePrefetch> SourcePrefetch::Early(const QStringList &aFiles,
                                                      qint64 aWorkerFloorBytes)
{
    auto prefetch = std::make_unique<SourcePrefetch>(aFiles, 8, aWorkerFloorBytes);
    prefetch->m_early = true;
    return prefetch;
}

void SourcePrefetch::stop()
{
    if (!m_state)
        return;
    {
        std::lock_guard guard(m_state->lock);
        m_state->stop = true;
        for (std::optional<SourceDocument> &parsed : m_state->parsed)
            parsed.reset();
        m_state->firstWanted = m_state->parsed.size();
    }
    m_state->changed.notify_all();
    if (m_state->worker.joinable())
        m_state->worker.join();
}

SourcePrefetch::~SourcePrefetch()
{
    stop();
    g_prefetch = m_previous;
}

std::optional<SourceDocument> SourcePrefetch::take(const QString &aFile)
{
    if (!m_state)
        return std::nullopt;
    State &s = *m_state;
    std::unique_lock guard(s.lock);
    std::size_t at = s.firstWanted;
    while (at < std::size_t(s.files.size()) && s.files.at(qsizetype(at)) != aFile)
        ++at;
    if (at == std::size_t(s.files.size()))
        return std::nullopt;
    // Files listed before it were not asked for in order: their documents are dropped.
    for (std::size_t i = s.firstWanted; i < at; ++i)
        s.parsed[i].reset();
    s.firstWanted = at;
    if (!s.hasWorker && !s.done[at]) {
        // No worker: the file is parsed now, as the worker would have parsed it.
        s.parsed[at] = State::parseListed(s.files.at(qsizetype(at)));
        s.done[at] = true;
    }
    s.changed.notify_all();
    s.changed.wait(guard, [&] { return s.done[at]; });
    std::optional<SourceDocument> source = std::move(s.parsed[at]);
    s.parsed[at].reset();
    s.firstWanted = at + 1;
    guard.unlock();
    s.changed.notify_all();
    return source;
}

bool SourcePrefetch::parsesAhead() const
{
    return m_state && m_state->hasWorker;
}

SourceDocument ParseSourceFile(const QString &aFile)
{
    if (g_prefetch && g_prefetch->m_state
        && g_prefetch->m_state->loader == std::this_thread::get_id()) {
        if (std::optional<SourceDocument> ahead = g_prefetch->take(aFile))
            return acceptSource(aFile, std::move(*ahead));
    }
    return acceptSource(aFile, parseSource(aFile));
}

QString FileErrorText(const QString &aFile, const QString &aReason)
{
    return QStringLiteral("Error: ") + aFile + QStringLiteral(" - ") + aReason + QLatin1Char('!');
}

QString SourceFailureReason(SourceParse aStatus)
{
    switch (aStatus) {
    case SourceParse::Parsed:
        return QString();
    case SourceParse::Unreadable:
        return QStringLiteral("file cannot be read");
    case SourceParse::Undecodable:
        return QStringLiteral("text encoding not readable");
    case SourceParse::Malformed:
        return QStringLiteral("XML structure invalid");
    case SourceParse::TooDeep:
        return QStringLiteral("elements nested more than %1 levels deep").arg(kMaxSourceNesting);
    case SourceParse::NotASource:
        return QStringLiteral("not a platform source");
    }
    return QString();
}

QString XMLStructureInvalidText(const QString &aFile)
{
    return FileErrorText(aFile, SourceFailureReason(SourceParse::Malformed));
}

QString SourceFailureText(const QString &aFile, SourceParse aStatus)
{
    return aStatus == SourceParse::Parsed ? QString()
                                          : FileErrorText(aFile, SourceFailureReason(aStatus));
}

QString WithSourceDetail(const QString &aText, const SourceDocument &aSource)
{
    return aSource.detail.isEmpty() ? aText : aText + QLatin1Char(' ') + aSource.detail;
}

QString SourceFailureText(const QString &aFile, const SourceDocument &aSource)
{
    return aSource.parsed() ? QString()
                            : WithSourceDetail(SourceFailureText(aFile, aSource.status), aSource);
}

SourceDocument InspectSourceFile(const QString &aFile)
{
    return parseSource(aFile, false);
}

SharedIdenticalSources::SharedIdenticalSources(Files aFiles)
{
    SharedSources &shared = sharedSources();
    std::lock_guard guard(shared.lock);
    shared.active = true;
    shared.programFiles = aFiles == Files::Every;
    shared.side = 0;
    shared.offers.clear();
}

SharedIdenticalSources::~SharedIdenticalSources()
{
    SharedSources &shared = sharedSources();
    std::lock_guard guard(shared.lock);
    shared.active = false;
    shared.programFiles = true;
    shared.side = 0;
    std::vector<SharedSources::Offer>().swap(shared.offers);
}

void SharedIdenticalSources::nextSide()
{
    SharedSources &shared = sharedSources();
    std::lock_guard guard(shared.lock);
    ++shared.side;
}

std::optional<DuplicateId> FindDuplicateSiblingId(const pugi::xml_node &aRoot)
{
    struct SiblingId
    {
        pugi::xml_node element;
        pugi::xml_node holder;
        pugi::xml_attribute id;
        const char *value; // the id's, read once for all the comparisons
    };
    const auto sameId = [](const SiblingId &aOne, const SiblingId &aOther) {
        return std::strcmp(aOne.value, aOther.value) == 0
            && std::strcmp(aOne.element.name(), aOther.element.name()) == 0
            && std::strcmp(aOne.id.name(), aOther.id.name()) == 0;
    };
    // The siblings' ids go into a table by a hash of their value: only siblings whose values
    // hash alike are compared, so that a parent costs about the number of its children. A slot
    // is empty unless it carries the current parent's round, so the table is never cleared.
    struct Slot
    {
        std::uint32_t round = 0;
        std::uint32_t sibling = 0;
    };
    std::vector<Slot> table;
    std::uint32_t round = 0;
    const auto hashOf = [](const char *aValue) {
        std::uint32_t hash = 2166136261u;
        for (; *aValue; ++aValue)
            hash = (hash ^ static_cast<unsigned char>(*aValue)) * 16777619u;
        return hash;
    };

    // Parents are taken from a stack rather than by recursion: the nesting is bounded, but a
    // walk of its own keeps the stack small whatever the file.
    std::vector<pugi::xml_node> parents;
    if (aRoot)
        parents.push_back(aRoot);
    std::vector<pugi::xml_node> children;
    std::vector<SiblingId> ids;
    while (!parents.empty()) {
        const pugi::xml_node parent = parents.back();
        parents.pop_back();
        children.clear();
        for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element)
                children.push_back(child);
        }
        // A lone child has no sibling to share its id with; the elements of a property list
        // are not told apart by theirs.
        ids.clear();
        if (children.size() > 1 && std::strcmp(parent.name(), "PropertyList") != 0) {
            for (const pugi::xml_node &child : children) {
                const auto [holder, id] = elementId(child);
                if (id)
                    ids.push_back({ child, holder, id, id.value() });
            }
        }
        const SiblingId *duplicate = nullptr;
        if (ids.size() > 1) {
            // At most half full: a probe ends soon at an empty slot.
            std::size_t size = 16;
            while (size < 2 * ids.size())
                size *= 2;
            if (table.size() < size)
                table.assign(size, Slot {});
            if (++round == 0) {
                std::fill(table.begin(), table.end(), Slot {});
                round = 1;
            }
            const std::size_t mask = size - 1;
            for (std::size_t i = 0; i < ids.size() && !duplicate; ++i) {
                for (std::size_t at = hashOf(ids[i].value) & mask;; at = (at + 1) & mask) {
                    Slot &slot = table[at];
                    if (slot.round != round) {
                        slot = { round, std::uint32_t(i) };
                        break;
                    }
                    if (sameId(ids[i], ids[slot.sibling])) {
                        duplicate = &ids[i];
                        break;
                    }
                }
            }
        }
        if (duplicate) {
            QString attribute = QString::fromUtf8(duplicate->id.name());
            if (duplicate->holder != duplicate->element)
                attribute.prepend(QString::fromUtf8(duplicate->holder.name()) + QLatin1Char(' '));
            return DuplicateId { elementPath(parent), QString::fromUtf8(duplicate->element.name()),
                                 attribute, QString::fromUtf8(duplicate->id.value()) };
        }
        // In document order: the first child's subtree is walked first.
        parents.insert(parents.end(), children.rbegin(), children.rend());
    }
    return std::nullopt;
}

void LogSourceRemarks(const SourceDocument &aDocument)
{
    for (const QString &remark : aDocument.remarks)
        foundation::AddLoadingLog(remark);
}

QStringList ReportNumbersOutOfRange(const QString &aFile)
{
    QStringList numbers;
    numbers.swap(loadingWorkspace().load.numbersOutOfRange);
    if (!numbers.isEmpty())
        foundation::AddLoadingLog(aFile
                                  + QStringLiteral(": numbers too large for 32 bits, read as 0: ")
                                  + numbers.join(QStringLiteral(", ")));
    return numbers;
}

bool IsProgramFileName(QStringView aName)
{
    return aName.size() >= 8 && aName.startsWith(u"Prg_", Qt::CaseInsensitive)
        && aName.endsWith(u".xml", Qt::CaseInsensitive);
}

bool FolderHoldsSources(const QString &aFolder)
{
    if (aFolder.trimmed().isEmpty())
        return false;
    const QDir dir(aFolder);
    if (!dir.exists())
        return false;
    // One pass over the folder, stopping at the first source: every name is matched here rather
    // than by a wildcard filter per name, which would cost a pattern match for each pair.
    QDirIterator files(dir.path(), QDir::Files);
    while (files.hasNext()) {
        files.next();
        if (isSourceFileName(files.fileName()))
            return true;
    }
    return false;
}

} // namespace model
