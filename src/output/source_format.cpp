#include "output/source_format.h"

#include "foundation/regular_file.h"
#include "model/source_text.h"
#include "records/xml_node_ref.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace output {

namespace {

constexpr int IndentWidth = 2;

// The text being written, in one buffer of its own, and the line end of the file: each piece is
// put with a plain copy once there is room for it, not through a string's checks and calls for
// every tag, name and value. With a sink the text goes to it a piece at a time; without one it
// is all kept.
class Writer
{
public:
    Writer(bool aLf, const ContentSink *aSink)
        : m_lf(aLf)
        , m_sink(aSink)
    {
        if (m_sink)
            grow(kPiece + kPiece / 4);
    }

    void put(char aChar)
    {
        *room(1) = aChar;
        ++m_size;
    }
    void put(const char *aData, std::size_t aSize)
    {
        if (aSize == 0)
            return;
        std::memcpy(room(aSize), aData, aSize);
        m_size += aSize;
    }
    template<std::size_t N> void putLiteral(const char (&aText)[N]) { put(aText, N - 1); }
    void putString(const char *aText) { put(aText, std::strlen(aText)); }
    void indent(int aDepth)
    {
        const std::size_t size = std::size_t(aDepth) * IndentWidth;
        if (size == 0)
            return;
        std::memset(room(size), ' ', size);
        m_size += size;
    }
    void lineEnd()
    {
        if (m_lf)
            put('\n');
        else
            putLiteral("\r\n");
    }
    // A value written as it stands (a comment, processing instruction, CDATA section or
    // document type): with LF line ends its own CR LF pairs become LF as well, as every line
    // end of the file does.
    void raw(const char *aValue)
    {
        if (!m_lf) {
            putString(aValue);
            return;
        }
        const char *run = aValue;
        const char *p = aValue;
        for (; *p; ++p) {
            if (p[0] == '\r' && p[1] == '\n') {
                put(run, std::size_t(p - run));
                run = p + 1; // the LF is kept
            }
        }
        put(run, std::size_t(p - run));
    }

    // Hands what was written so far to the sink once it is large enough to be worth a write.
    void flushSome()
    {
        if (m_sink && m_size >= kPiece)
            flush();
    }
    void flush()
    {
        if (!m_sink || m_size == 0)
            return;
        // After a failed write the rest is only formatted, never written.
        m_sinkFailed = m_sinkFailed || !(*m_sink)(text());
        m_size = 0;
    }

    std::string_view text() const { return std::string_view(m_data.get(), m_size); }

private:
    static constexpr std::size_t kPiece = std::size_t(64) << 10;

    // Where aSize more bytes go.
    char *room(std::size_t aSize)
    {
        if (aSize > m_capacity - m_size)
            grow(aSize);
        return m_data.get() + m_size;
    }
    void grow(std::size_t aSize)
    {
        const std::size_t capacity = std::max(m_capacity * 2, m_size + aSize);
        std::unique_ptr<char[]> data(new char[capacity]);
        if (m_size > 0)
            std::memcpy(data.get(), m_data.get(), m_size);
        m_data = std::move(data);
        m_capacity = capacity;
    }

    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    bool m_lf = false;
    // Where the text goes a piece at a time; without one it is all kept.
    const ContentSink *m_sink = nullptr;
    bool m_sinkFailed = false;
};

void appendHexReference(Writer &aOut, unsigned char aChar)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    char reference[6] = { '&', '#', 'x' };
    std::size_t size = 3;
    if (aChar >= 16)
        reference[size++] = kDigits[aChar >> 4];
    reference[size++] = kDigits[aChar & 15];
    reference[size++] = ';';
    aOut.put(reference, size);
}

// What aEscape gives for a character that is not plain: null to keep it as it is, an entity,
// or kHexReference for a character reference.
constexpr const char *kHexReference = "";

// The characters written as they stand in any value: not a control character, nor one that
// may need an entity.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain {};
    for (int c = 0x20; c < 256; ++c)
        plain[std::size_t(c)] = c != '&' && c != '<' && c != '"' && c != '>';
    return plain;
}();

// Writes aValue with the characters that are not plain replaced as aEscape says, a run of plain
// characters at a time: a file is mostly such runs.
template<typename Escape> void appendEscaped(Writer &aOut, const char *aValue, Escape aEscape)
{
    const char *run = aValue;
    const char *p = aValue;
    for (; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (kPlain[c])
            continue;
        const char *replacement = aEscape(c, p, aValue);
        if (!replacement)
            continue;
        aOut.put(run, std::size_t(p - run));
        if (*replacement)
            aOut.putString(replacement);
        else
            appendHexReference(aOut, c);
        run = p + 1;
    }
    aOut.put(run, std::size_t(p - run));
}

void appendAttributeValue(Writer &aOut, const char *aValue)
{
    appendEscaped(aOut, aValue, [](unsigned char c, const char *, const char *) -> const char * {
        switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '"':
            return "&quot;";
        case '>':
            return nullptr;
        default:
            return kHexReference; // CR, LF, TAB and the other control characters
        }
    });
}

void appendText(Writer &aOut, const char *aValue)
{
    appendEscaped(aOut, aValue,
                  [](unsigned char c, const char *p, const char *aStart) -> const char * {
                      switch (c) {
                      case '&':
                          return "&amp;";
                      case '<':
                          return "&lt;";
                      case '>':
                          // "]]>" may not stand in text; any other ">" is written as it is.
                          return p - aStart >= 2 && p[-1] == ']' && p[-2] == ']' ? "&gt;" : nullptr;
                      case '"':
                      case '\t':
                          return nullptr;
                      default:
                          return kHexReference;
                      }
                  });
}

void appendCData(Writer &aWriter, const char *aValue)
{
    // A "]]>" inside the data ends one section and opens the next.
    QByteArray value(aValue);
    value.replace("]]>", "]]]]><![CDATA[>");
    aWriter.putLiteral("<![CDATA[");
    aWriter.raw(value.constData());
    aWriter.putLiteral("]]>");
}

bool isTextNode(const pugi::xml_node &aNode)
{
    return aNode.type() == pugi::node_pcdata || aNode.type() == pugi::node_cdata;
}

void appendTextNode(Writer &aWriter, const pugi::xml_node &aNode)
{
    if (aNode.type() == pugi::node_cdata)
        appendCData(aWriter, aNode.value());
    else
        appendText(aWriter, aNode.value());
}

void appendAttributes(Writer &aWriter, const pugi::xml_node &aNode)
{
    for (pugi::xml_attribute attr = aNode.first_attribute(); attr; attr = attr.next_attribute()) {
        aWriter.put(' ');
        aWriter.putString(attr.name());
        aWriter.putLiteral("=\"");
        appendAttributeValue(aWriter, attr.value());
        aWriter.put('"');
    }
}

void appendNode(Writer &aWriter, const pugi::xml_node &aNode, int aDepth, bool aIsRoot);

void appendElement(Writer &aWriter, const pugi::xml_node &aNode, int aDepth, bool aIsRoot)
{
    aWriter.indent(aDepth);
    aWriter.put('<');
    const char *const name = aNode.name();
    aWriter.putString(name);
    appendAttributes(aWriter, aNode);
    const pugi::xml_node first = aNode.first_child();
    if (!first) {
        aWriter.putLiteral("/>");
        aWriter.lineEnd();
        aWriter.flushSome();
        return;
    }
    bool onlyText = true;
    for (pugi::xml_node child = first; child && onlyText; child = child.next_sibling())
        onlyText = isTextNode(child);
    aWriter.put('>');
    if (onlyText) {
        for (pugi::xml_node child = first; child; child = child.next_sibling())
            appendTextNode(aWriter, child);
    } else {
        aWriter.lineEnd();
        for (pugi::xml_node child = first; child; child = child.next_sibling()) {
            // The platform sets the root's sections apart by blank lines.
            if (aIsRoot)
                aWriter.lineEnd();
            appendNode(aWriter, child, aDepth + 1, false);
        }
        if (aIsRoot)
            aWriter.lineEnd();
        aWriter.indent(aDepth);
    }
    aWriter.putLiteral("</");
    aWriter.putString(name);
    aWriter.put('>');
    aWriter.lineEnd();
    aWriter.flushSome();
}

void appendNode(Writer &aWriter, const pugi::xml_node &aNode, int aDepth, bool aIsRoot)
{
    switch (aNode.type()) {
    case pugi::node_element:
        appendElement(aWriter, aNode, aDepth, aIsRoot);
        break;
    case pugi::node_pcdata:
    case pugi::node_cdata:
        // Text beside elements (mixed content) stands on a line of its own.
        aWriter.indent(aDepth);
        appendTextNode(aWriter, aNode);
        aWriter.lineEnd();
        break;
    case pugi::node_comment:
        aWriter.indent(aDepth);
        aWriter.putLiteral("<!--");
        aWriter.raw(aNode.value());
        aWriter.putLiteral("-->");
        aWriter.lineEnd();
        break;
    case pugi::node_pi:
        aWriter.indent(aDepth);
        aWriter.putLiteral("<?");
        aWriter.putString(aNode.name());
        if (*aNode.value()) {
            aWriter.put(' ');
            aWriter.raw(aNode.value());
        }
        aWriter.putLiteral("?>");
        aWriter.lineEnd();
        break;
    case pugi::node_declaration:
        aWriter.putLiteral("<?");
        aWriter.putString(aNode.name());
        appendAttributes(aWriter, aNode);
        aWriter.putLiteral(" ?>");
        aWriter.lineEnd();
        break;
    case pugi::node_doctype:
        aWriter.putLiteral("<!DOCTYPE ");
        aWriter.raw(aNode.value());
        aWriter.put('>');
        aWriter.lineEnd();
        break;
    case pugi::node_null:
    case pugi::node_document:
        break;
    }
}

} // namespace

LineEnds LineEndsOfFile(const QString &aPath)
{
    QFile file(aPath);
    if (!foundation::OpenRegularFile(file))
        return LineEnds::CrLf;
    const QByteArray line = file.readLine();
    return line.endsWith('\n') && !line.endsWith("\r\n") ? LineEnds::Lf : LineEnds::CrLf;
}

namespace {

void writeDocument(Writer &aWriter, const pugi::xml_document &aDocument)
{
    bool rootWritten = false;
    for (pugi::xml_node child = aDocument.first_child(); child; child = child.next_sibling()) {
        if (records::IsRemovedNodesHolder(child))
            continue;
        const bool isRoot = child.type() == pugi::node_element && !rootWritten;
        appendNode(aWriter, child, 0, isRoot);
        rootWritten = rootWritten || isRoot;
    }
    aWriter.flush();
}

} // namespace

namespace {

// The two subtrees alike node for node, walked in document order without recursion: a source
// nests as deep as its writer lets it.
bool sameWrittenSubtree(const pugi::xml_node &aOne, const pugi::xml_node &aOther)
{
    pugi::xml_node x = aOne;
    pugi::xml_node y = aOther;
    for (;;) {
        if (!model::SameXmlNodeAlone(x, y))
            return false;
        const pugi::xml_node xChild = x.first_child();
        const pugi::xml_node yChild = y.first_child();
        if (xChild || yChild) {
            if (!xChild || !yChild)
                return false;
            x = xChild;
            y = yChild;
            continue;
        }
        // The next node after a subtree's last: a sibling, or one of an enclosing node's.
        for (;;) {
            if (x == aOne)
                return true;
            const pugi::xml_node xNext = x.next_sibling();
            const pugi::xml_node yNext = y.next_sibling();
            if (xNext || yNext) {
                if (!xNext || !yNext)
                    return false;
                x = xNext;
                y = yNext;
                break;
            }
            x = x.parent();
            y = y.parent();
        }
    }
}

// The document's next top-level node that is written, from aNode on.
pugi::xml_node nextWrittenFrom(pugi::xml_node aNode)
{
    while (aNode && records::IsRemovedNodesHolder(aNode))
        aNode = aNode.next_sibling();
    return aNode;
}

} // namespace

bool SameWrittenTree(const pugi::xml_document &aFirst, const pugi::xml_document &aSecond)
{
    pugi::xml_node x = nextWrittenFrom(aFirst.first_child());
    pugi::xml_node y = nextWrittenFrom(aSecond.first_child());
    for (; x && y; x = nextWrittenFrom(x.next_sibling()), y = nextWrittenFrom(y.next_sibling()))
        if (!sameWrittenSubtree(x, y))
            return false;
    return !x && !y;
}

QByteArray SerializeSourceDocument(const pugi::xml_document &aDocument, LineEnds aLineEnds,
                                   qsizetype aSizeHint)
{
    // Line breaks inside values are written as character references: the only line ends are
    // the writer's own, written as the file has them.
    //
    // The text is made a piece at a time straight into the array it is returned in. Grown as a
    // string and then copied, a large file's text was copied at every doubling and once more at
    // the end, each time into fresh pages the system had to clear: a save's time grew faster
    // than its file. The array grows in place where it can, and the capacity hinted but never
    // written is never touched, so costs no memory.
    QByteArray out;
    if (aSizeHint > 0)
        out.reserve(aSizeHint);
    WriteSourceDocument(aDocument, aLineEnds, [&out](std::string_view aPiece) {
        out.append(aPiece.data(), qsizetype(aPiece.size()));
        return true;
    });
    return out;
}

void WriteSourceDocument(const pugi::xml_document &aDocument, LineEnds aLineEnds,
                         const ContentSink &aSink)
{
    Writer writer(aLineEnds == LineEnds::Lf, &aSink);
    writeDocument(writer, aDocument);
}

QByteArray SerializeSourceElement(const pugi::xml_node &aNode, int aDepth)
{
    Writer writer(false, nullptr);
    if (aNode)
        appendNode(writer, aNode, aDepth, false);
    const std::string_view text = writer.text();
    return QByteArray(text.data(), qsizetype(text.size()));
}

bool SaveSourceDocument(const pugi::xml_document &aDocument, const QString &aPath, QString *aError,
                        LineEnds aLineEnds)
{
    return SaveProducedAtomically(aPath, aError, [&](const ContentSink &aSink) {
        WriteSourceDocument(aDocument, aLineEnds, aSink);
    });
}

QByteArray ReadRestOfFile(QFile &aFile)
{
    const qint64 size = aFile.size() - aFile.pos();
    if (aFile.isSequential() || size <= 0)
        return aFile.readAll();
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const qint64 got = aFile.read(bytes.data() + done, size - done);
        if (got <= 0)
            break;
        done += got;
    }
    bytes.truncate(done);
    // A file that grew while it was read is read to its end.
    if (done == size)
        bytes += aFile.readAll();
    return bytes;
}

namespace {

// The bytes of a source file as the loaders read them: a source in another encoding is held as
// UTF-8. False when the file cannot be read or decoded.
bool readSourceBytes(const QString &aPath, QByteArray &aBytes)
{
    QFile file(aPath);
    if (!foundation::OpenRegularFile(file))
        return false;
    const QByteArray read = ReadRestOfFile(file);
    std::optional<QByteArray> converted;
    if (!model::DecodeSourceText(read, converted).ok())
        return false;
    aBytes = converted ? *converted : read;
    return true;
}

} // namespace

bool LoadSourceDocumentInPlace(const QString &aPath, QByteArray &aBytes,
                               pugi::xml_document &aDocument)
{
    aDocument.reset();
    aBytes.clear();
    if (!readSourceBytes(aPath, aBytes))
        return false;
    const pugi::xml_parse_result result = aDocument.load_buffer_inplace(
        aBytes.data(), std::size_t(aBytes.size()), SourceParseOptions, pugi::encoding_utf8);
    if (!result)
        aDocument.reset();
    return bool(result);
}

} // namespace output
