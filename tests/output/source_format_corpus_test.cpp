// Every source file of the corpus, read and written back unchanged, must come out as the
// platform writes it: the input's own bytes with CR LF line ends, or, for the layouts that
// differ from the platform's format, the same elements, attributes and texts in that format.
#include "output/source_format.h"
#include "written_output.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <iostream>
#include <string>

using namespace output;

namespace {

QString corpusDir()
{
    return QStringLiteral(VELTRANE_CORPUS_DIR);
}

QByteArray corpusReadAll(const QString &aPath)
{
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes with every line ending (CR LF, LF or a lone CR) made CR LF.
QByteArray withCrLf(QByteArray aBytes)
{
    aBytes.replace("\r\n", "\n");
    aBytes.replace('\r', '\n');
    aBytes.replace("\n", "\r\n");
    return aBytes;
}

// Compares two element trees: names, attributes in order with their values, texts, and the
// order of children. Returns an empty text when equal, else where they first differ.
std::string corpusTreeDifference(const pugi::xml_node &a, const pugi::xml_node &b,
                                 const std::string &aPath)
{
    const std::string here = aPath + "/" + a.name();
    if (a.type() != b.type() || std::string(a.name()) != b.name())
        return here + ": node differs from " + b.name();
    if (std::string(a.value()) != b.value())
        return here + ": value differs";
    pugi::xml_attribute x = a.first_attribute();
    pugi::xml_attribute y = b.first_attribute();
    for (; x && y; x = x.next_attribute(), y = y.next_attribute()) {
        if (std::string(x.name()) != y.name() || std::string(x.value()) != y.value())
            return here + ": attribute " + x.name() + " differs";
    }
    if (x || y)
        return here + ": attribute count differs";
    pugi::xml_node c = a.first_child();
    pugi::xml_node d = b.first_child();
    for (; c && d; c = c.next_sibling(), d = d.next_sibling()) {
        const std::string difference = corpusTreeDifference(c, d, here);
        if (!difference.empty())
            return difference;
    }
    if (c || d)
        return here + ": child count differs";
    return {};
}

// The text with the whitespace between tags left out: what remains when the layout
// (indentation, blank lines, line ends, tags sharing a line, an empty element written
// with an end tag) is set aside.
QByteArray withoutLayout(const QByteArray &aBytes)
{
    QByteArray out;
    out.reserve(aBytes.size());
    qsizetype i = 0;
    while (i < aBytes.size()) {
        const char c = aBytes[i];
        if (c == '>' || out.isEmpty()) {
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
                out += c;
            qsizetype j = i + 1;
            while (j < aBytes.size()
                   && (aBytes[j] == ' ' || aBytes[j] == '\t' || aBytes[j] == '\r'
                       || aBytes[j] == '\n'))
                ++j;
            if (j >= aBytes.size() || aBytes[j] == '<')
                i = j;
            else
                i = i + 1;
            continue;
        }
        out += c;
        ++i;
    }
    // An element without content is the same element whichever way it is written.
    static const QRegularExpression emptyElement(QStringLiteral("<([^<>/ ]+)([^<>]*)></\\1>"));
    return QString::fromUtf8(out).replace(emptyElement, QStringLiteral("<\\1\\2/>")).toUtf8();
}

// Where two texts first differ, with some context.
std::string firstDifference(const QByteArray &aExpected, const QByteArray &aActual)
{
    qsizetype i = 0;
    while (i < aExpected.size() && i < aActual.size() && aExpected[i] == aActual[i])
        ++i;
    const qsizetype from = std::max<qsizetype>(0, i - 80);
    return "at byte " + std::to_string(i)
        + "\n  expected: " + aExpected.mid(from, 160).toStdString()
        + "\n  written:  " + aActual.mid(from, 160).toStdString();
}

// The first line where two byte arrays differ, for a readable failure.
std::string firstDifferentLine(const QByteArray &aExpected, const QByteArray &aActual)
{
    const QList<QByteArray> expected = aExpected.split('\n');
    const QList<QByteArray> actual = aActual.split('\n');
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const QByteArray e = i < expected.size() ? expected[i] : QByteArray("<end>");
        const QByteArray a = i < actual.size() ? actual[i] : QByteArray("<end>");
        if (e != a)
            return "line " + std::to_string(i + 1) + "\n  expected: " + e.left(200).toStdString()
                + "\n  written:  " + a.left(200).toStdString();
    }
    return "lengths differ";
}

} // namespace

TEST(SourceFormatCorpus, EverySourceFileIsWrittenBackAsThePlatformWritesIt)
{
    if (!QFileInfo(corpusDir()).isDir())
        GTEST_SKIP() << "corpus not found at " << corpusDir().toStdString();

    int files = 0;
    int byteEqual = 0;
    QStringList reformatted;
    QDirIterator it(corpusDir(), { QStringLiteral("*.xml") }, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray input = corpusReadAll(path);
        pugi::xml_document document;
        if (!LoadSourceDocument(path, document))
            continue; // the three broken committed inputs; their refusal is tested elsewhere
        ++files;
        const QByteArray written = SerializeSourceDocument(document);
        SCOPED_TRACE(path.toStdString());

        EXPECT_FALSE(written.startsWith("\xEF\xBB\xBF"));
        EXPECT_FALSE(written.contains("\n") && written.count("\n") != written.count("\r\n"))
            << "a line does not end in CR LF";

        if (written == withCrLf(input)) {
            ++byteEqual;
            continue;
        }
        // The input's layout is not the platform's (the data-sources layouts, or a file that
        // another tool wrote without the blank lines or the last line end): only the layout
        // may differ, line by line the same elements stand in the same order.
        const QByteArray before = withoutLayout(input);
        const QByteArray after = withoutLayout(written);
        EXPECT_TRUE(before == after) << firstDifference(before, after);
        reformatted << QFileInfo(path).fileName();

        pugi::xml_document reread;
        ASSERT_TRUE(reread.load_buffer(written.constData(), std::size_t(written.size()),
                                       SourceParseOptions, pugi::encoding_utf8));
        EXPECT_EQ(corpusTreeDifference(document.document_element(), reread.document_element(), ""),
                  "");
        // The format is a fixed point: writing what was written changes nothing.
        EXPECT_EQ(SerializeSourceDocument(reread), written);
    }
    std::cout << files << " files read, " << byteEqual << " written back byte for byte, "
              << reformatted.size() << " reformatted:";
    QMap<QString, int> byName;
    for (const QString &name : std::as_const(reformatted))
        ++byName[name];
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        std::cout << ' ' << it.key().toStdString() << " " << it.value();
    std::cout << '\n';
    EXPECT_GT(files, 1000);
}
