#include "output/source_format.h"

#include "model/source_text.h"
#include "records/xml_node_ref.h"

#include <QFile>

#include <optional>

namespace output {

namespace {

constexpr char LineEnd[] = "\r\n";
constexpr int IndentWidth = 2;

void appendHexReference(QByteArray &aOut, unsigned char aChar)
{
    aOut += "&#x";
    aOut += QByteArray::number(aChar, 16).toUpper();
    aOut += ';';
}

void appendAttributeValue(QByteArray &aOut, const char *aValue)
{
    for (const char *p = aValue; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        switch (c) {
        case '&':
            aOut += "&amp;";
            break;
        case '<':
            aOut += "&lt;";
            break;
        case '"':
            aOut += "&quot;";
            break;
        default:
            if (c < 0x20)
                appendHexReference(aOut, c);
            else
                aOut += char(c);
        }
    }
}

void appendText(QByteArray &aOut, const char *aValue)
{
    for (const char *p = aValue; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        switch (c) {
        case '&':
            aOut += "&amp;";
            break;
        case '<':
            aOut += "&lt;";
            break;
        case '>':
            // "]]>" may not stand in text; any other ">" is written as it is.
            if (p - aValue >= 2 && p[-1] == ']' && p[-2] == ']')
                aOut += "&gt;";
            else
                aOut += '>';
            break;
        case '\t':
            aOut += '\t';
            break;
        default:
            if (c < 0x20)
                appendHexReference(aOut, c);
            else
                aOut += char(c);
        }
    }
}

void appendCData(QByteArray &aOut, const char *aValue)
{
    // A "]]>" inside the data ends one section and opens the next.
    QByteArray value(aValue);
    value.replace("]]>", "]]]]><![CDATA[>");
    aOut += "<![CDATA[";
    aOut += value;
    aOut += "]]>";
}

void appendIndent(QByteArray &aOut, int aDepth)
{
    aOut.append(qsizetype(aDepth) * IndentWidth, ' ');
}

bool isTextNode(const pugi::xml_node &aNode)
{
    return aNode.type() == pugi::node_pcdata || aNode.type() == pugi::node_cdata;
}

void appendTextNode(QByteArray &aOut, const pugi::xml_node &aNode)
{
    if (aNode.type() == pugi::node_cdata)
        appendCData(aOut, aNode.value());
    else
        appendText(aOut, aNode.value());
}

void appendNode(QByteArray &aOut, const pugi::xml_node &aNode, int aDepth, bool aIsRoot);

void appendElement(QByteArray &aOut, const pugi::xml_node &aNode, int aDepth, bool aIsRoot)
{
    appendIndent(aOut, aDepth);
    aOut += '<';
    aOut += aNode.name();
    for (pugi::xml_attribute attr = aNode.first_attribute(); attr; attr = attr.next_attribute()) {
        aOut += ' ';
        aOut += attr.name();
        aOut += "=\"";
        appendAttributeValue(aOut, attr.value());
        aOut += '"';
    }
    const pugi::xml_node first = aNode.first_child();
    if (!first) {
        aOut += "/>";
        aOut += LineEnd;
        return;
    }
    bool onlyText = true;
    for (pugi::xml_node child = first; child && onlyText; child = child.next_sibling())
        onlyText = isTextNode(child);
    aOut += '>';
    if (onlyText) {
        for (pugi::xml_node child = first; child; child = child.next_sibling())
            appendTextNode(aOut, child);
    } else {
        aOut += LineEnd;
        for (pugi::xml_node child = first; child; child = child.next_sibling()) {
            // The platform sets the root's sections apart by blank lines.
            if (aIsRoot)
                aOut += LineEnd;
            appendNode(aOut, child, aDepth + 1, false);
        }
        if (aIsRoot)
            aOut += LineEnd;
        appendIndent(aOut, aDepth);
    }
    aOut += "</";
    aOut += aNode.name();
    aOut += '>';
    aOut += LineEnd;
}

void appendNode(QByteArray &aOut, const pugi::xml_node &aNode, int aDepth, bool aIsRoot)
{
    switch (aNode.type()) {
    case pugi::node_element:
        appendElement(aOut, aNode, aDepth, aIsRoot);
        break;
    case pugi::node_pcdata:
    case pugi::node_cdata:
        // Text beside elements (mixed content) stands on a line of its own.
        appendIndent(aOut, aDepth);
        appendTextNode(aOut, aNode);
        aOut += LineEnd;
        break;
    case pugi::node_comment:
        appendIndent(aOut, aDepth);
        aOut += "<!--";
        aOut += aNode.value();
        aOut += "-->";
        aOut += LineEnd;
        break;
    case pugi::node_pi:
        appendIndent(aOut, aDepth);
        aOut += "<?";
        aOut += aNode.name();
        if (*aNode.value()) {
            aOut += ' ';
            aOut += aNode.value();
        }
        aOut += "?>";
        aOut += LineEnd;
        break;
    case pugi::node_declaration:
        aOut += "<?";
        aOut += aNode.name();
        for (pugi::xml_attribute attr = aNode.first_attribute(); attr;
             attr = attr.next_attribute()) {
            aOut += ' ';
            aOut += attr.name();
            aOut += "=\"";
            appendAttributeValue(aOut, attr.value());
            aOut += '"';
        }
        aOut += " ?>";
        aOut += LineEnd;
        break;
    case pugi::node_doctype:
        aOut += "<!DOCTYPE ";
        aOut += aNode.value();
        aOut += '>';
        aOut += LineEnd;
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
    if (!file.open(QIODevice::ReadOnly))
        return LineEnds::CrLf;
    const QByteArray line = file.readLine();
    return line.endsWith('\n') && !line.endsWith("\r\n") ? LineEnds::Lf : LineEnds::CrLf;
}

QByteArray SerializeSourceDocument(const pugi::xml_document &aDocument, LineEnds aLineEnds)
{
    QByteArray out;
    bool rootWritten = false;
    for (pugi::xml_node child = aDocument.first_child(); child; child = child.next_sibling()) {
        if (records::IsRemovedNodesHolder(child))
            continue;
        const bool isRoot = child.type() == pugi::node_element && !rootWritten;
        appendNode(out, child, 0, isRoot);
        rootWritten = rootWritten || isRoot;
    }
    // Line breaks inside values are written as character references, so every CR LF left is
    // a line end.
    if (aLineEnds == LineEnds::Lf)
        out.replace("\r\n", "\n");
    return out;
}

QByteArray SerializeSourceElement(const pugi::xml_node &aNode, int aDepth)
{
    QByteArray out;
    if (aNode)
        appendNode(out, aNode, aDepth, false);
    return out;
}

bool SaveSourceDocument(const pugi::xml_document &aDocument, const QString &aPath, QString *aError,
                        LineEnds aLineEnds)
{
    return SaveBytesAtomically(SerializeSourceDocument(aDocument, aLineEnds), aPath, aError);
}

namespace {

// The bytes of a source file as the loaders read them: a source in another encoding is held as
// UTF-8. False when the file cannot be read or decoded.
bool readSourceBytes(const QString &aPath, QByteArray &aBytes)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray read = file.readAll();
    std::optional<QByteArray> converted;
    if (!model::DecodeSourceText(read, converted).ok())
        return false;
    aBytes = converted ? *converted : read;
    return true;
}

} // namespace

bool LoadSourceDocument(const QString &aPath, pugi::xml_document &aDocument)
{
    aDocument.reset();
    QByteArray bytes;
    if (!readSourceBytes(aPath, bytes))
        return false;
    const pugi::xml_parse_result result = aDocument.load_buffer(
        bytes.constData(), std::size_t(bytes.size()), SourceParseOptions, pugi::encoding_utf8);
    if (!result)
        aDocument.reset();
    return bool(result);
}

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
