#include "model/source_document.h"

#include "foundation/data_unit.h"
#include "foundation/document_memory.h"
#include "model/loading/workspace.h"
#include "model/store.h"
#include "model/xml_read.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace model {

namespace {

// Walks the tree (the parser's own walk, without recursion) and stops at the first element
// that lies deeper than the limit.
class NestingCheck : public pugi::xml_tree_walker
{
public:
    explicit NestingCheck(int aLimit)
        : m_limit(aLimit)
    { }
    bool for_each(pugi::xml_node &aNode) override
    {
        // depth() counts from 0 for the document's own children.
        if (depth() + 1 > m_limit && aNode.type() == pugi::node_element) {
            m_tooDeep = true;
            return false;
        }
        return true;
    }
    bool tooDeep() const { return m_tooDeep; }

private:
    int m_limit;
    bool m_tooDeep = false;
};

bool nestsDeeperThan(pugi::xml_document &aDocument, int aLimit)
{
    NestingCheck check(aLimit);
    aDocument.traverse(check);
    return check.tooDeep();
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// How the raw text ends, taken before the parse (which writes into the text it parses): the
// last markup of the file, from its "<" to the last character that is not a blank. Empty when
// the file does not end with ">" after its blanks.
QByteArray lastMarkup(const char *aBytes, qsizetype aSize)
{
    qsizetype end = aSize;
    while (end > 0 && isBlank(aBytes[end - 1]))
        --end;
    if (end == 0 || aBytes[end - 1] != '>')
        return QByteArray();
    const QByteArrayView text(aBytes, end);
    const qsizetype open = text.lastIndexOf('<');
    if (open < 0)
        return QByteArray();
    return text.sliced(open).toByteArray();
}

// Whether anything but blanks follows the root element's end in the raw text. The parser
// drops text after the root and keeps later elements, so both are looked for here: the last
// markup of the file must close the root element.
bool hasContentAfterRoot(const QByteArray &aLastMarkup, const pugi::xml_document &aDocument)
{
    const pugi::xml_node root = aDocument.document_element();
    for (pugi::xml_node n = root.next_sibling(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element)
            return true;
    }
    if (aLastMarkup.isEmpty())
        return true;
    const QByteArrayView tail(aLastMarkup);
    const QByteArrayView name(root.name(), qsizetype(std::strlen(root.name())));
    if (tail.startsWith("</")) {
        QByteArrayView closing = tail.sliced(2, tail.size() - 3); // between "</" and ">"
        while (!closing.isEmpty() && isBlank(closing.back()))
            closing.chop(1);
        return closing != name;
    }
    // A root written as one empty element is its own last markup.
    return root.first_child() || !tail.sliced(1).startsWith(name) || !tail.endsWith("/>");
}

pugi::xml_parse_result failedParse(pugi::xml_parse_status aStatus)
{
    pugi::xml_parse_result result;
    result.status = aStatus;
    return result;
}

void collectRemarks(SourceDocument &aResult, const QString &aFile, const QByteArray &aLastMarkup)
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
    if (hasContentAfterRoot(aLastMarkup, *aResult.document))
        aResult.remarks.append(aFile
                               + QStringLiteral(": content after the root element is ignored"));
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

pugi::xml_parse_result ParseXMLFile(const QString &aFile, pugi::xml_document &aDocument,
                                    unsigned aOptions, pugi::xml_encoding aEncoding,
                                    QByteArray *aLastMarkup)
{
    foundation::UseDocumentMemory();
    QFile file(aFile);
    if (!file.open(QIODevice::ReadOnly))
        return failedParse(pugi::status_file_not_found);
    const qint64 size = file.size();
    if (file.isSequential() || size <= 0) {
        // Nothing to size the buffer by: the parser copies what is read.
        const QByteArray bytes = file.readAll();
        if (aLastMarkup)
            *aLastMarkup = lastMarkup(bytes.constData(), bytes.size());
        return aDocument.load_buffer(bytes.constData(), std::size_t(bytes.size()), aOptions,
                                     aEncoding);
    }
    // The text and the tree the parse builds on it stay together for as long as the document
    // lives.
    const foundation::DocumentMemoryScope memory { std::size_t(size) };
    char *buffer = static_cast<char *>(pugi::get_memory_allocation_function()(std::size_t(size)));
    if (!buffer)
        return failedParse(pugi::status_out_of_memory);
    qint64 read = 0;
    while (read < size) {
        const qint64 got = file.read(buffer + read, size - read);
        if (got <= 0)
            break;
        read += got;
    }
    if (aLastMarkup)
        *aLastMarkup = lastMarkup(buffer, read);
    // The document owns the buffer from here on, whatever the parse's outcome.
    return aDocument.load_buffer_inplace_own(buffer, std::size_t(read), aOptions, aEncoding);
}

namespace {

// Reads, parses and checks a source without touching anything shared (no log, no store), so
// that it may run on any thread.
SourceDocument parseSource(const QString &aFile)
{
    SourceDocument result;
    auto document = std::make_shared<pugi::xml_document>();
    QByteArray lastMarkupText;
    result.parse
        = ParseXMLFile(aFile, *document, SourceParseOptions, pugi::encoding_utf8, &lastMarkupText);
    if (result.parse.status == pugi::status_file_not_found)
        return result;
    if (!result.parse || !document->document_element()) {
        result.status = SourceParse::Malformed;
        return result;
    }
    if (nestsDeeperThan(*document, kMaxSourceNesting)) {
        result.status = SourceParse::TooDeep;
        return result;
    }
    if (std::strcmp(document->document_element().name(), kSourceRootElement) != 0) {
        result.status = SourceParse::NotASource;
        return result;
    }
    result.status = SourceParse::Parsed;
    result.document = std::move(document);
    collectRemarks(result, aFile, lastMarkupText);
    return result;
}

// What follows the parse on the loading thread: the log line of a malformed file, and the
// store's hold on a parsed document.
SourceDocument acceptSource(const QString &aFile, SourceDocument aSource)
{
    if (aSource.status == SourceParse::Malformed) {
        // The message shown stays the platform's; the log says where the parser stopped.
        foundation::AddLoadingLog(QStringLiteral("%1: %2 at byte %3")
                                      .arg(aFile, QString::fromLatin1(aSource.parse.description()))
                                      .arg(qlonglong(aSource.parse.offset)));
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
            std::optional<SourceDocument> source;
            try {
                source = parseSource(files.at(qsizetype(i)));
            } catch (...) {
                // Out of memory, most likely: the loader meets it again on its own thread.
                source.reset();
            }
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

SourcePrefetch::SourcePrefetch(const QStringList &aFiles, int aAhead)
    : m_state(std::make_unique<State>())
    , m_previous(g_prefetch)
{
    // Installed here, before the worker parses: the parser's memory functions must not
    // change while another thread allocates through them.
    foundation::UseDocumentMemory();
    m_state->files = aFiles;
    m_state->ahead = std::size_t(std::max(aAhead, 1));
    m_state->parsed.resize(std::size_t(aFiles.size()));
    m_state->done.resize(std::size_t(aFiles.size()));
    m_state->loader = std::this_thread::get_id();
    try {
        m_state->worker = std::thread([state = m_state.get()] { state->run(); });
    } catch (const std::system_error &) {
        // No thread to be had: every file is parsed by the loader, as without a prefetch.
        m_state->files.clear();
    }
    g_prefetch = this;
}

SourcePrefetch::~SourcePrefetch()
{
    {
        std::lock_guard guard(m_state->lock);
        m_state->stop = true;
    }
    m_state->changed.notify_all();
    if (m_state->worker.joinable())
        m_state->worker.join();
    g_prefetch = m_previous;
}

std::optional<SourceDocument> SourcePrefetch::take(const QString &aFile)
{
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
    s.changed.notify_all();
    s.changed.wait(guard, [&] { return s.done[at]; });
    std::optional<SourceDocument> source = std::move(s.parsed[at]);
    s.parsed[at].reset();
    s.firstWanted = at + 1;
    guard.unlock();
    s.changed.notify_all();
    return source;
}

SourceDocument ParseSourceFile(const QString &aFile)
{
    if (g_prefetch && g_prefetch->m_state->loader == std::this_thread::get_id()) {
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
