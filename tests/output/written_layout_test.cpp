// The merged file keeps the layout of the file it replaces: every line the merge left alone is
// the user's line byte for byte (indentation, blank lines, line ends), and only the lines of the
// elements the merge changed are in the writer's format. Whatever is kept, the file reads as the
// writer's document.
#include "output/kept_layout.h"
#include "output/source_format.h"

#include <QFile>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <gtest/gtest.h>

using namespace output;

namespace {

// The writer's text of a document given as text.
QByteArray written(const char *aDocument, LineEnds aLineEnds = LineEnds::CrLf)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(aDocument, SourceParseOptions));
    return SerializeSourceDocument(document, aLineEnds);
}

// The file written for a document laid out as aLayout: alike whether the laid-out text is made
// once for its check and once for the file, or written as it is checked and taken back when the
// check fails, and whether the user's file is held whole or in pieces however small (each piece
// holds whole lines, and a line's bytes are read from its own piece).
QByteArray inLayout(const QByteArray &aLayout, const pugi::xml_document &aDocument,
                    LineEnds aLineEnds)
{
    QByteArray file;
    const ContentSink sink = [&](std::string_view aPiece) {
        file.append(aPiece.data(), qsizetype(aPiece.size()));
        return true;
    };
    WriteSourceDocumentInLayout(aDocument, aLineEnds, aLayout, sink);
    const QByteArray madeTwice = file;
    file.clear();
    WriteSourceDocumentInLayout(aDocument, aLineEnds, aLayout, sink, [&] {
        file.clear();
        return true;
    });
    EXPECT_EQ(file.toStdString(), madeTwice.toStdString());
    for (const qsizetype pieceSize : { 1, 7, 40 }) {
        SCOPED_TRACE(pieceSize);
        const QByteArray whole = file;
        file.clear();
        WriteSourceDocumentInLayout(aDocument, aLineEnds, LayoutText::InPieces(aLayout, pieceSize),
                                    sink, [&] {
                                        file.clear();
                                        return true;
                                    });
        EXPECT_EQ(file.toStdString(), whole.toStdString());
    }
    return file;
}

// The same for a document given as text.
QByteArray inLayout(const QByteArray &aLayout, const char *aDocument,
                    LineEnds aLineEnds = LineEnds::CrLf)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(aDocument, SourceParseOptions));
    return inLayout(aLayout, document, aLineEnds);
}

// A data-sources file as the studio lays it out: a leading blank, blank lines between
// elements, elements at the first column.
const QByteArray kStudioLayout = " <Application>\n"
                                 " \n"
                                 "<Header>\n"
                                 "\n"
                                 "  <LastIsn val=\"2\"/>\n"
                                 "\n"
                                 "</Header>\n"
                                 " <DataObjects>\n"
                                 "\n"
                                 "<DataObject id=\"1\" name=\"Customers\">\n"
                                 "\n"
                                 "  <Cache val=\"D\"/>\n"
                                 "\n"
                                 "</DataObject>\n"
                                 "\n"
                                 "<DataObject id=\"2\" name=\"Orders\">\n"
                                 "\n"
                                 "  <Cache val=\"D\"/>\n"
                                 "\n"
                                 "</DataObject>\n"
                                 " </DataObjects>\n"
                                 "  </Application>\n";

// A user's layout, the merged document, and whether the layout is kept or the writer's text
// written.
struct LayoutCase
{
    const char *name;
    QByteArray layout;
    QByteArray merged;
    bool kept;
};

} // namespace

TEST(KeptLayout, LinesTheMergeLeftAloneStayAsTheUsersFileHasThem)
{
    const struct
    {
        const char *name;
        const char *merged; // the merged document
        QByteArray expected; // the file written
    } cases[] = {
        { "nothing changed: the user's file as it is",
          "<Application><Header><LastIsn val=\"2\"/></Header><DataObjects>"
          "<DataObject id=\"1\" name=\"Customers\"><Cache val=\"D\"/></DataObject>"
          "<DataObject id=\"2\" name=\"Orders\"><Cache val=\"D\"/></DataObject>"
          "</DataObjects></Application>",
          kStudioLayout },
        { "one attribute changed: that line alone changes, in place",
          "<Application><Header><LastIsn val=\"2\"/></Header><DataObjects>"
          "<DataObject id=\"1\" name=\"Clients\"><Cache val=\"D\"/></DataObject>"
          "<DataObject id=\"2\" name=\"Orders\"><Cache val=\"D\"/></DataObject>"
          "</DataObjects></Application>",
          QByteArray(kStudioLayout)
              .replace("\n<DataObject id=\"1\" name=\"Customers\">\n",
                       "\n<DataObject id=\"1\" name=\"Clients\">\n") },
        { "an element added: its lines indented as its siblings' lines, the rest kept",
          "<Application><Header><LastIsn val=\"3\"/></Header><DataObjects>"
          "<DataObject id=\"1\" name=\"Customers\"><Cache val=\"D\"/></DataObject>"
          "<DataObject id=\"2\" name=\"Orders\"><Cache val=\"D\"/></DataObject>"
          "<DataObject id=\"3\" name=\"Items\"><Cache val=\"N\"/></DataObject>"
          "</DataObjects></Application>",
          QByteArray(kStudioLayout)
              .replace("  <LastIsn val=\"2\"/>", "  <LastIsn val=\"3\"/>")
              .replace(" </DataObjects>\n",
                       "<DataObject id=\"3\" name=\"Items\">\n"
                       "  <Cache val=\"N\"/>\n"
                       "</DataObject>\n"
                       " </DataObjects>\n") },
        { "an element added with a child of a kind the file has nowhere: the child one level "
          "in from its parent as the writer indents it",
          "<Application><Header><LastIsn val=\"3\"/></Header><DataObjects>"
          "<DataObject id=\"1\" name=\"Customers\"><Cache val=\"D\"/></DataObject>"
          "<DataObject id=\"2\" name=\"Orders\"><Cache val=\"D\"/></DataObject>"
          "<DataObject id=\"3\" name=\"Items\"><Columns><Column id=\"1\"/></Columns>"
          "</DataObject></DataObjects></Application>",
          QByteArray(kStudioLayout)
              .replace("  <LastIsn val=\"2\"/>", "  <LastIsn val=\"3\"/>")
              .replace(" </DataObjects>\n",
                       "<DataObject id=\"3\" name=\"Items\">\n"
                       "  <Columns>\n"
                       "    <Column id=\"1\"/>\n"
                       "  </Columns>\n"
                       "</DataObject>\n"
                       " </DataObjects>\n") },
        { "an element removed: its lines and the blank lines before them go",
          "<Application><Header><LastIsn val=\"2\"/></Header><DataObjects>"
          "<DataObject id=\"2\" name=\"Orders\"><Cache val=\"D\"/></DataObject>"
          "</DataObjects></Application>",
          " <Application>\n \n<Header>\n\n  <LastIsn val=\"2\"/>\n\n</Header>\n"
          " <DataObjects>\n\n<DataObject id=\"2\" name=\"Orders\">\n\n  <Cache val=\"D\"/>\n"
          "\n</DataObject>\n </DataObjects>\n  </Application>\n" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(inLayout(kStudioLayout, c.merged, LineEnds::Lf).toStdString(),
                  c.expected.toStdString());
    }
}

TEST(KeptLayout, LineEndsAndALastLineWithoutOneFollowTheUsersFile)
{
    // Each kept line keeps its own line end; a changed line takes the file's.
    EXPECT_EQ(
        inLayout("<R>\r\n  <A v=\"1\"/>\n  <B v=\"1\"/>\r\n</R>", "<R><A v=\"1\"/><B v=\"2\"/></R>")
            .toStdString(),
        std::string("<R>\r\n  <A v=\"1\"/>\n  <B v=\"2\"/>\r\n</R>"));
    // A line added is the writer's, with the blank line the writer sets before a section; a
    // last line without a line end stays so.
    EXPECT_EQ(inLayout("<X>\r\n  <R/>\r\n</X>", "<X><R/><C/></X>").toStdString(),
              std::string("<X>\r\n  <R/>\r\n\r\n  <C/>\r\n</X>"));
    EXPECT_EQ(inLayout("<X>\r\n  <R/>\r\n</X>", "<X><R/></X>").toStdString(),
              std::string("<X>\r\n  <R/>\r\n</X>"));
}

TEST(KeptLayout, TagsSharingALineOfTheUsersFileAreKeptAndPartedOnlyWhereTheMergeAddsBetween)
{
    const QByteArray layout = "<R>\n  <A v=\"1\"/>\n  <B v=\"x>  y\"/>  </R>\n";
    const struct
    {
        const char *name;
        const char *merged;
        QByteArray expected;
    } cases[] = {
        { "nothing changed", "<R><A v=\"1\"/><B v=\"x&gt;  y\"/></R>", layout },
        { "a line before changed", "<R><A v=\"2\"/><B v=\"x&gt;  y\"/></R>",
          QByteArray(layout).replace("v=\"1\"", "v=\"2\"") },
        { "an element added between the two tags", "<R><A v=\"1\"/><B v=\"x&gt;  y\"/><C/></R>",
          "<R>\n  <A v=\"1\"/>\n  <B v=\"x>  y\"/>\n\n  <C/>\n  </R>\n" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(inLayout(layout, c.merged, LineEnds::Lf).toStdString(), c.expected.toStdString());
    }
}

TEST(KeptLayout, ALayoutThatWouldReadOtherwiseIsNotKept)
{
    const struct
    {
        const char *name;
        QByteArray layout;
        const char *merged;
        LineEnds ends = LineEnds::Lf;
    } cases[] = {
        // Text beside an element stands on a line of its own: the blanks around it are text.
        { "blanks that belong to a text", "<R>\n hello\n<B/>\n</R>\n",
          "<R>\n  hello\n  <B/>\n</R>" },
        { "an empty file", "", "<R><A v=\"1\"/></R>" },
        // The lines of a data section are its data, blanks and all, whatever they look like.
        { "blanks inside a data section", "<R>\n  <A><![CDATA[x>\n      <y>]]></A>\n</R>\n",
          "<R><A><![CDATA[x>\n<y>]]></A></R>" },
        { "other line ends than the writer's", "<R>\n  <A v=\"1\"/>\n</R>\n", "<R><A v=\"2\"/></R>",
          LineEnds::CrLf },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(inLayout(c.layout, c.merged, c.ends).toStdString(),
                  written(c.merged, c.ends).toStdString());
    }
}

TEST(KeptLayout, AWrittenTextThatReadsBackOtherwiseKeepsTheLayoutWhereBothReadAlike)
{
    // An element holding only blanks is written with them, and read back without: the writer's
    // text then reads as another text of its own, and the user's layout is kept where it reads
    // as that one.
    pugi::xml_document merged;
    pugi::xml_node root = merged.append_child("R");
    root.append_child("A").append_child(pugi::node_pcdata).set_value("  ");
    root.append_child("B").append_attribute("v") = "1";
    const QByteArray text = SerializeSourceDocument(merged, LineEnds::Lf);
    ASSERT_EQ(text.toStdString(), "<R>\n\n  <A>  </A>\n\n  <B v=\"1\"/>\n\n</R>\n");
    const QByteArray layout = "<R>\n    <A>  </A>\n\n    <B v=\"1\"/>\n</R>\n";
    EXPECT_EQ(inLayout(layout, merged, LineEnds::Lf).toStdString(), layout.toStdString());
}

TEST(KeptLayout, TheFileWrittenInLayoutIsCheckedAgainstTheDocumentItself)
{
    // The writer's text of a long document: every line of its elements, and a text beside an
    // element at its end.
    QByteArray longDocument = "<R>";
    QByteArray longLayout = "<R>\n";
    for (int i = 0; i < 20000; ++i) {
        const QByteArray element = "<A v=\"" + QByteArray::number(i) + "\"/>";
        longDocument += element;
        longLayout += "    " + element + "\n";
    }
    const LayoutCase cases[] = {
        { "one attribute changed", kStudioLayout,
          "<Application><Header><LastIsn val=\"2\"/></Header><DataObjects>"
          "<DataObject id=\"1\" name=\"Clients\"><Cache val=\"D\"/></DataObject>"
          "<DataObject id=\"2\" name=\"Orders\"><Cache val=\"D\"/></DataObject>"
          "</DataObjects></Application>",
          true },
        { "blanks that belong to a text", "<R>\n hello\n<B/>\n</R>\n", "<R>\n  hello\n  <B/>\n</R>",
          false },
        { "a long document laid out otherwise", longLayout + "</R>\n", longDocument + "</R>",
          true },
        // The two texts part only after many pieces of either.
        { "a long document whose layout reads otherwise at its end",
          longLayout + " hello\n<B/>\n</R>\n", longDocument + "\n  hello\n  <B/>\n</R>", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(c.merged.constData(), SourceParseOptions));
        const QByteArray text = SerializeSourceDocument(document, LineEnds::Lf);
        const QByteArray file = inLayout(c.layout, document, LineEnds::Lf);
        EXPECT_EQ(file != text, c.kept);
        if (!c.kept)
            continue;
        // The layout kept reads as the document.
        pugi::xml_document readBack;
        ASSERT_TRUE(readBack.load_buffer(file.constData(), std::size_t(file.size()),
                                         SourceParseOptions, pugi::encoding_utf8));
        EXPECT_TRUE(SerializeSourceDocument(readBack, LineEnds::Lf) == text);
    }
}

TEST(KeptLayout, MarkupAndTextsLongerThanAPieceOfTheTextAreCheckedWhole)
{
    // The laid-out text is checked and written a piece at a time (64 KiB): a tag, a text or a
    // comment longer than a piece is cut by them, and must be compared whole all the same.
    const QByteArray longValue(200000, 'v');
    const QByteArray longText = QByteArray(70000, 't') + " > " + QByteArray(70000, 'u');
    const QByteArray longComment = QByteArray(70000, 'c') + "->" + QByteArray(70000, 'd');
    constexpr unsigned kOptions = SourceParseOptions | pugi::parse_comments | pugi::parse_doctype;
    // A long document in the writer's own layout but for its last element: the laid-out text is
    // the writer's for many pieces before it parts from it.
    QByteArray longDocument = "<R>";
    QByteArray longLayout = "<R>\n";
    for (int i = 0; i < 20000; ++i) {
        const QByteArray element = "<A v=\"" + QByteArray::number(i) + "\"/>";
        longDocument += element;
        longLayout += "\n  " + element + "\n";
    }
    ASSERT_TRUE(written(longDocument + "<B/></R>", LineEnds::Lf).startsWith(longLayout));
    const LayoutCase cases[] = {
        { "the writer's layout but for the last line end", longLayout + "\n</R>",
          longDocument + "</R>", true },
        { "the writer's layout but for blanks at its end", longLayout + "\n    <B/>\n\n</R>\n",
          longDocument + "<B/></R>", true },
        { "the writer's layout but for a text beside an element at its end",
          longLayout + " hello\n<B/>\n</R>\n", longDocument + "\n  hello\n  <B/>\n</R>", false },
        { "a tag longer than a piece", "<R>\n    <A v=\"" + longValue + "\"/>\n    <B/>\n</R>\n",
          "<R><A v=\"" + longValue + "\"/><B/></R>", true },
        { "a text longer than a piece", "<R>\n    <A>" + longText + "</A>\n    <B/>\n</R>\n",
          "<R><A>" + longText + "</A><B/></R>", true },
        { "a comment longer than a piece", "<R>\n    <!--" + longComment + "-->\n    <B/>\n</R>\n",
          "<R><!--" + longComment + "--><B/></R>", true },
        // A layout whose text beside an element is longer than a piece: its blanks are text.
        { "a text beside an element, with other blanks, longer than a piece",
          "<R>\n " + longText + "\n<B/>\n</R>\n", "<R>\n  " + longText + "\n  <B/>\n</R>", false },
        // The markup check does not look into a document type: the text is read back instead.
        { "a document type", "<!DOCTYPE R>\n<R>\n    <A v=\"1\"/>\n</R>\n",
          "<!DOCTYPE R><R><A v=\"2\"/></R>", true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(c.merged.constData(), kOptions));
        const QByteArray text = SerializeSourceDocument(document, LineEnds::Lf);
        std::vector<std::size_t> pieces;
        QByteArray file;
        // Written as it is checked, and taken back when the check fails.
        WriteSourceDocumentInLayout(
            document, LineEnds::Lf, c.layout,
            [&](std::string_view aPiece) {
                pieces.push_back(aPiece.size());
                file.append(aPiece.data(), qsizetype(aPiece.size()));
                return true;
            },
            [&] {
                pieces.clear();
                file.clear();
                return true;
            });
        EXPECT_EQ(file != text, c.kept);
        // A long file is handed on in pieces, never held whole for the sink.
        if (file.size() > (qsizetype(1) << 17))
            EXPECT_GT(pieces.size(), 1u);
        if (!c.kept)
            continue;
        pugi::xml_document readBack;
        ASSERT_TRUE(readBack.load_buffer(file.constData(), std::size_t(file.size()), kOptions,
                                         pugi::encoding_utf8));
        EXPECT_TRUE(SerializeSourceDocument(readBack, LineEnds::Lf) == text);
    }
}

// A user's file laid out as the writer's but in a few places: after each, the laid-out text is
// the writer's byte for byte again, and whatever follows is still checked, however far on.
TEST(KeptLayout, ALayoutThatPartsFromTheWritersAndComesBackIsCheckedToItsEnd)
{
    constexpr unsigned kOptions = SourceParseOptions | pugi::parse_comments;
    // Many pieces (64 KiB) of elements in the writer's own layout.
    QByteArray elements;
    QByteArray elementsLaidOut;
    for (int i = 0; i < 20000; ++i) {
        const QByteArray element = "<A v=\"" + QByteArray::number(i) + "\"/>";
        elements += element;
        elementsLaidOut += "\n  " + element + "\n";
    }
    const QByteArray comment = "<!--a<b-->";
    const LayoutCase cases[] = {
        { "a blank line of its own at the start", "<R>\n\n" + elementsLaidOut + "\n</R>\n",
          "<R>" + elements + "</R>", true },
        { "blank lines of its own at the start and the end",
          "<R>\n\n" + elementsLaidOut + "\n\n\n</R>\n", "<R>" + elements + "</R>", true },
        { "a blank line at the start, blanks that belong to a text at the end",
          "<R>\n\n" + elementsLaidOut + " hello\n<B/>\n</R>\n",
          "<R>" + elements + "\n  hello\n  <B/>\n</R>", false },
        { "a blank line at the start, blanks of a text in the middle",
          "<R>\n\n" + elementsLaidOut + " hello\n<B/>\n" + elementsLaidOut + "\n</R>\n",
          "<R>" + elements + "\n  hello\n  <B/>" + elements + "</R>", false },
        // A "<" that opens no tag: the check goes back to where it was sure of.
        { "a comment holding a \"<\", then blanks that belong to a text",
          "<R>\n\n  " + comment + "\n" + elementsLaidOut + " hello\n<B/>\n</R>\n",
          "<R>" + comment + elements + "\n  hello\n  <B/>\n</R>", false },
        { "a comment holding a \"<\" in a layout read alike",
          "<R>\n\n  " + comment + "\n" + elementsLaidOut + "\n\n</R>\n",
          "<R>" + comment + elements + "</R>", true },
        // The line ends of the file are its first line's, wherever the texts part.
        { "a first line ended otherwise", "<R>\r\n\n" + elementsLaidOut + "\n</R>\n",
          "<R>" + elements + "</R>", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(c.merged.constData(), kOptions));
        const QByteArray text = SerializeSourceDocument(document, LineEnds::Lf);
        QByteArray file;
        const ContentSink sink = [&](std::string_view aPiece) {
            file.append(aPiece.data(), qsizetype(aPiece.size()));
            return true;
        };
        WriteSourceDocumentInLayout(document, LineEnds::Lf, c.layout, sink, [&] {
            file.clear();
            return true;
        });
        if (c.kept) {
            EXPECT_EQ(file.toStdString(), c.layout.toStdString());
            continue;
        }
        EXPECT_EQ(file.toStdString(), text.toStdString());
    }
}

TEST(KeptLayout, NothingMoreIsHandedToASinkThatFailed)
{
    QByteArray document = "<R>";
    QByteArray layout = "<R>\n";
    for (int i = 0; i < 20000; ++i) {
        const QByteArray element = "<A v=\"" + QByteArray::number(i) + "\"/>";
        document += element;
        layout += "    " + element + "\n";
    }
    document += "<B/></R>";
    layout += "</R>\n";
    pugi::xml_document merged;
    ASSERT_TRUE(merged.load_string(document.constData(), SourceParseOptions));
    int calls = 0;
    WriteSourceDocumentInLayout(merged, LineEnds::Lf, layout, [&](std::string_view) {
        ++calls;
        return false;
    });
    EXPECT_EQ(calls, 1);
}

TEST(KeptLayout, AnAddedLineTakesItsSiblingsIndentationHoweverWideOrDeep)
{
    // A layout of one blank per level, nested aDepth deep, with the elements of aLeaves at the
    // deepest level, each indented by aLeafIndent blanks.
    const auto nested = [](int aDepth, const QByteArray &aLeafIndent,
                           std::initializer_list<const char *> aLeaves) {
        QByteArray text;
        for (int level = 0; level < aDepth; ++level)
            text += QByteArray(level, ' ') + "<E" + QByteArray::number(level) + ">\n";
        for (const char *leaf : aLeaves)
            text += aLeafIndent + leaf + "\n";
        for (int level = aDepth - 1; level >= 0; --level)
            text += QByteArray(level, ' ') + "</E" + QByteArray::number(level) + ">\n";
        return text;
    };
    const auto document = [](int aDepth, std::initializer_list<const char *> aLeaves) {
        QByteArray text;
        for (int level = 0; level < aDepth; ++level)
            text += "<E" + QByteArray::number(level) + ">";
        for (const char *leaf : aLeaves)
            text += leaf;
        for (int level = aDepth - 1; level >= 0; --level)
            text += "</E" + QByteArray::number(level) + ">";
        return text;
    };
    const struct
    {
        const char *name;
        int depth;
        QByteArray leafIndent;
    } cases[] = {
        { "a few levels", 3, QByteArray(3, ' ') },
        { "an indentation wider than most lines have", 3, QByteArray(70000, ' ') },
        { "nested deeper than most sources", 200, QByteArray(200, ' ') },
        { "tabs", 3, "\t\t\t" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray layout = nested(c.depth, c.leafIndent, { "<A v=\"1\"/>", "<C/>" });
        EXPECT_EQ(
            inLayout(layout, document(c.depth, { "<A v=\"1\"/>", "<B/>", "<C/>" }), LineEnds::Lf)
                .toStdString(),
            nested(c.depth, c.leafIndent, { "<A v=\"1\"/>", "<B/>", "<C/>" }).toStdString());
    }
}

TEST(KeptLayout, TheUsersFileIsReadInPiecesOfWholeLines)
{
    // The file is read a piece at a time, each ending with a line that holds more than blanks,
    // so that a unit (a line with the blank lines before it) never spans two pieces: blank lines
    // and blanks at a piece's end, a line longer than a piece and a last line without a line end
    // must all come back whole, in order.
    QByteArray text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<R>\r\n";
    for (int i = 0; i < 6000; ++i) {
        text += "  <A v=\"" + QByteArray::number(i) + "\"/>  \r\n";
        if (i % 7 == 0)
            text += "\r\n \t\r\n";
        if (i == 1000)
            text += "  <L v=\"" + QByteArray(100000, 'x') + "\"/>\r\n";
    }
    text += "</R>\r\n\r\n  ";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Prg_1.xml"));
    const auto save = [&](const QByteArray &aBytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(aBytes) == aBytes.size();
    };
    ASSERT_TRUE(save(text));
    const LayoutText read = ReadLayoutFile(path);
    EXPECT_GT(read.pieces().size(), 2u);
    QByteArray joined;
    for (std::size_t k = 0; k < read.pieces().size(); ++k) {
        const QByteArray &piece = read.pieces()[k];
        joined += piece;
        if (k + 1 == read.pieces().size())
            continue;
        SCOPED_TRACE(k);
        EXPECT_TRUE(piece.endsWith('\n'));
        EXPECT_FALSE(piece.trimmed().isEmpty());
        EXPECT_FALSE(
            piece.sliced(piece.lastIndexOf('\n', piece.size() - 2) + 1).trimmed().isEmpty());
    }
    EXPECT_EQ(read.size(), text.size());
    EXPECT_TRUE(joined == text);

    // A file that is not UTF-8 past its first piece, or declares another encoding, lends no
    // layout: its text is written as UTF-8.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } refused[] = {
        { "a byte that is no UTF-8 far into the file", text + "<B v=\"\xE9\"/>\r\n" },
        { "another declared encoding",
          "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n" + text.sliced(40) },
        // The first piece ends after the declaration's first line: the encoding it names
        // further on counts all the same.
        { "a declaration whose encoding stands past the first piece",
          "<?xml version=\"1.0\"\r\n" + QByteArray("  \r\n").repeated(40000)
              + "  encoding=\"windows-1252\"?>\r\n" + text.sliced(40) },
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(save(c.bytes));
        EXPECT_TRUE(ReadLayoutFile(path).isEmpty());
    }
}
