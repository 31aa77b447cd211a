// What a source's text must be before a reader sees it: decoded by the encoding it declares,
// well-formed XML. The parser alone is lenient where XML is not, and each leniency changed a
// merged source without a word; these tests pin the refusals and the sources still accepted.
#include "foundation/data_unit.h"
#include "model/source_document.h"
#include "model/source_text.h"
#include "model/store.h"
#include "model/xml_read.h"
#include "model_fixture.h"
#include "xml_reader_oracle.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

using namespace model;

namespace model_test {
namespace {

class SourceTextTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
    }
    QString write(const QByteArray &aContent, const char *aName = "Prg_1.xml")
    {
        return m_dir.write(aName, aContent);
    }
    ScratchFolder m_dir;
};

struct RefusalRow
{
    const char *name;
    QByteArray content;
    SourceParse status;
    const char *message; // %1 stands for the file
    // The XML reader the tests compare with takes every character past ASCII for a name
    // character: it refuses the rows whose fault is elsewhere.
    bool readerRefuses = true;
};

// Each refusal names the file, keeps the system's text and says what is wrong and where.
TEST_F(SourceTextTest, RefusalsSayWhatIsWrongAndWhere)
{
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const QByteArray cp1252 = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n";
    const char *const invalid = "Error: %1 - XML structure invalid! ";
    const char *const encoding = "Error: %1 - text encoding not readable! ";
    const std::vector<RefusalRow> rows = {
        // References the parser would turn into something else.
        { "a NUL character reference, which cut the value", decl + "<Application a=\"x&#0;y\"/>",
          SourceParse::Malformed,
          "Character reference \"&#0;\" to a character XML does not allow at line 2, column 18." },
        { "a NUL character reference in hexadecimal, in text",
          decl + "<Application>\n<H>x&#x000;</H></Application>", SourceParse::Malformed,
          "Character reference \"&#x000;\" to a character XML does not allow at line 3, column "
          "5." },
        { "a surrogate", "<Application a=\"&#xD800;\"/>", SourceParse::Malformed,
          "Character reference \"&#xD800;\" to a character XML does not allow at line 1, column "
          "17." },
        { "a character past U+10FFFF", "<Application a=\"&#99999999999999999999;\"/>",
          SourceParse::Malformed,
          "Character reference \"&#99999999999999999999;\" to a character XML does not allow at "
          "line 1, column 17." },
        { "a control character by reference", "<Application a=\"&#x1;\"/>", SourceParse::Malformed,
          "Character reference \"&#x1;\" to a character XML does not allow at line 1, column "
          "17." },
        { "an undefined entity, which became &amp;nosuch;",
          "<Application><H a=\"&nosuch;\"/></Application>", SourceParse::Malformed,
          "Undefined entity \"&nosuch;\" at line 1, column 20." },
        { "an undefined entity in text", "<Application>&nbsp;</Application>",
          SourceParse::Malformed, "Undefined entity \"&nbsp;\" at line 1, column 14." },
        { "a bare ampersand", "<Application a=\"R&D\"/>", SourceParse::Malformed,
          "An \"&\" that starts no entity or character reference at line 1, column 18." },
        { "a character reference without digits", "<Application>&#x;</Application>",
          SourceParse::Malformed, "Malformed character reference \"&#x;\" at line 1, column 14." },
        // What stands outside the root element, which the parser dropped or kept unseen.
        { "text after the root element", "<Application/>\r\nxyz", SourceParse::Malformed,
          "Text after the root element at line 2, column 1." },
        { "a second root element", "<Application/><Application/>", SourceParse::Malformed,
          "Element \"Application\" after the root element at line 1, column 15." },
        { "text before the root element", "junk<Application/>", SourceParse::Malformed,
          "Text before the root element at line 1, column 1." },
        { "a reference after the root element", "<Application/>&amp;", SourceParse::Malformed,
          "A reference after the root element at line 1, column 15." },
        // Structure.
        { "an unclosed element", "<Application><Header>\n<Version/>", SourceParse::Malformed,
          "The file ends at line 2, column 11, before element \"Header\" is closed." },
        { "an end tag for another element", "<Application><A></B></Application>",
          SourceParse::Malformed, "End tag \"</B>\" where \"</A>\" is due at line 1, column 17." },
        { "a file cut inside a tag", "<Application><Header a=\"1", SourceParse::Malformed,
          "The file ends inside tag \"Header\", which starts at line 1, column 14." },
        { "a \"<\" inside an attribute value", "<Application a=\"x<y\"/>", SourceParse::Malformed,
          "A \"<\" inside an attribute value at line 1, column 18." },
        { "a raw control character", "<Application a=\"x\x01y\"/>", SourceParse::Malformed,
          "Control character U+0001, which XML does not allow, at line 1, column 18." },
        { "a NUL byte inside the file", QByteArray("<Application>x\0y</Application>", 30),
          SourceParse::Malformed,
          "Control character U+0000, which XML does not allow, at line 1, column 15." },
        // Characters XML does not allow, though valid UTF-8: anywhere, and in names.
        { "U+FFFE in a value", "<Application a=\"x\xEF\xBF\xBEy\"/>", SourceParse::Malformed,
          "Character U+FFFE, which XML does not allow, at line 1, column 18." },
        { "U+FFFF in text", "<Application>x\xEF\xBF\xBF</Application>", SourceParse::Malformed,
          "Character U+FFFF, which XML does not allow, at line 1, column 15." },
        { "a character no name may hold", "<Application a\xC3\x97\x62=\"1\"/>",
          SourceParse::Malformed,
          "Attribute name \"a\xC3\x97\x62\" holds U+00D7, which XML does not allow in a name, at "
          "line 1, column 15.",
          false },
        { "U+2028 before an attribute name", "<Application \xE2\x80\xA8\x62=\"1\"/>",
          SourceParse::Malformed,
          "Attribute name \"\xE2\x80\xA8\x62\" holds U+2028, which XML does not allow to start a "
          "name, at line 1, column 14.",
          false },
        { "a tag name starting with a digit", "<Application><1a/></Application>",
          SourceParse::Malformed,
          "Tag \"1a\" holds U+0031, which XML does not allow to start a name, at line 1, column "
          "15." },
        { "an attribute written twice", "<Application a=\"1\" a=\"2\"/>", SourceParse::Malformed,
          "Attribute \"a\" written twice in tag \"Application\" at line 1, column 20." },
        { "attributes not apart", "<Application a=\"1\"b=\"2\"/>", SourceParse::Malformed,
          "Attribute \"b\" of tag \"Application\" not separated from what precedes it at line 1, "
          "column 19." },
        { "an attribute without a value", "<Application a/>", SourceParse::Malformed,
          "Attribute \"a\" of tag \"Application\" without a value at line 1, column 14." },
        { "\"]]>\" in text", "<Application>x]]>y</Application>", SourceParse::Malformed,
          "\"]]>\" in text at line 1, column 15." },
        { "a malformed declaration", "<?xml version=\"1.0\" standalone=\"&#x0;no\"?><Application/>",
          SourceParse::Malformed, "A malformed XML declaration at line 1, column 1." },
        { "a declaration after the root", "<Application/>\n<?xml version=\"1.0\"?>",
          SourceParse::Malformed,
          "An XML declaration that does not start the file at line 2, column 1." },
        { "a comment never closed", "<Application/><!-- x", SourceParse::Malformed,
          "A comment that is never closed at line 1, column 15." },
        { "no element at all", "<?xml version=\"1.0\"?>\n", SourceParse::Malformed,
          "The file holds no element." },
        // Encodings.
        { "UTF-16 with a byte-order mark", QByteArray("\xFF\xFE<\0A\0/\0>\0", 10),
          SourceParse::Undecodable,
          "The file is UTF-16 encoded (it starts with a UTF-16 byte-order mark); sources are "
          "read as UTF-8 or in the 8-bit encoding their declaration names." },
        { "UTF-16 big-endian without a byte-order mark", QByteArray("\0<\0A\0/\0>", 8),
          SourceParse::Undecodable,
          "The file is UTF-16 encoded (big-endian, without a byte-order mark); sources are read "
          "as UTF-8 or in the 8-bit encoding their declaration names." },
        { "UTF-16 little-endian without a byte-order mark", QByteArray("<\0A\0/\0>\0", 8),
          SourceParse::Undecodable,
          "The file is UTF-16 encoded (little-endian, without a byte-order mark); sources are "
          "read as UTF-8 or in the 8-bit encoding their declaration names." },
        { "UTF-32 with a byte-order mark", QByteArray("\xFF\xFE\0\0<\0\0\0", 8),
          SourceParse::Undecodable,
          "The file is UTF-32 encoded (it starts with a UTF-32 byte-order mark); sources are "
          "read as UTF-8 or in the 8-bit encoding their declaration names." },
        { "a leading NUL byte", QByteArray("\0\0\0\0<Application/>", 18), SourceParse::Undecodable,
          "The file starts with a NUL byte: it is not text in an encoding that sources are "
          "written in." },
        { "undeclared Latin-1 bytes", "<Application a=\"caf\xE9\"/>", SourceParse::Undecodable,
          "The file declares no encoding and is not UTF-8: byte 0xE9 at line 1, column 20 is "
          "not part of a UTF-8 character." },
        { "declared UTF-8 with a truncated sequence", decl + "<Application a=\"\xE2\x82\"/>",
          SourceParse::Undecodable,
          "The file declares UTF-8 but is not UTF-8: byte 0xE2 at line 2, column 17 is not part "
          "of a UTF-8 character." },
        { "an overlong UTF-8 form", "<Application a=\"\xC0\xAF\"/>", SourceParse::Undecodable,
          "The file declares no encoding and is not UTF-8: byte 0xC0 at line 1, column 17 is "
          "not part of a UTF-8 character." },
        { "an encoding no decoder knows",
          "<?xml version=\"1.0\" encoding=\"x-no-such-encoding\"?><Application/>",
          SourceParse::Undecodable,
          "The file declares encoding \"x-no-such-encoding\", which cannot be decoded." },
        { "UTF-16 declared over 8-bit text",
          "<?xml version=\"1.0\" encoding=\"UTF-16\"?><Application/>", SourceParse::Undecodable,
          "The file declares encoding \"UTF-16\" but is written in 8-bit characters." },
        { "a UTF-8 byte-order mark with another encoding declared",
          "\xEF\xBB\xBF" + cp1252 + "<Application/>", SourceParse::Undecodable,
          "The file starts with a UTF-8 byte-order mark but declares encoding \"windows-1252\"." },
        { "bytes its declared encoding does not have",
          "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><Application a=\"\x82\"/>",
          SourceParse::Undecodable,
          "The file holds bytes that are not characters of its declared encoding \"Shift_JIS\"." },
    };
    for (const RefusalRow &row : rows) {
        SCOPED_TRACE(row.name);
        foundation::ResetLoadingLog();
        const QString file = write(row.content);
        const SourceDocument source = ParseSourceFile(file);
        EXPECT_EQ(source.status, row.status);
        EXPECT_FALSE(source.document);
        if (row.status == SourceParse::Malformed && row.readerRefuses)
            EXPECT_FALSE(XmlReaderError(row.content).isEmpty()) << "an XML reader refuses it too";
        const QString expected
            = QString::fromLatin1(row.status == SourceParse::Malformed ? invalid : encoding)
                  .arg(file)
            + QString::fromUtf8(row.message);
        EXPECT_EQ(SourceFailureText(file, source).toStdString(), expected.toStdString());
        // The log says it too, for a run without messages.
        EXPECT_TRUE(foundation::GetLoadingLog().join('\n').contains(
            file + QStringLiteral(": ") + QString::fromUtf8(row.message)))
            << foundation::GetLoadingLog().join('\n').toStdString();
    }
}

// An input that cannot be read says so and why, instead of passing for an empty file.
TEST_F(SourceTextTest, AnUnreadableFileSaysWhy)
{
    const QString folder = m_dir.filePath(QStringLiteral("Prg_1.xml"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const SourceDocument source = ParseSourceFile(folder);
    EXPECT_EQ(source.status, SourceParse::Unreadable);
    const QString text = SourceFailureText(folder, source);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Error: ") + folder
                                + QStringLiteral(" - file cannot be read! ")))
        << text.toStdString();
    EXPECT_GT(source.detail.size(), 1) << "the system's reason follows";

    const QString missing = m_dir.filePath(QStringLiteral("Prg_2.xml"));
    const SourceDocument gone = ParseSourceFile(missing);
    EXPECT_EQ(gone.status, SourceParse::Unreadable);
    EXPECT_FALSE(gone.detail.isEmpty());
}

// Asking whether an input can be loaded says why not for the inputs that used to pass for a
// source of another version: a UTF-16 file, one led by a NUL byte, one cut before its version.
// It neither logs nor keeps anything.
TEST_F(SourceTextTest, InspectingAFileSaysWhyItCannotBeLoaded)
{
    const struct
    {
        const char *name;
        QByteArray content;
        const char *message;
    } rows[] = {
        { "UTF-16", QByteArray("\xFF\xFE<\0?\0x\0m\0l\0", 12),
          "Error: %1 - text encoding not readable! The file is UTF-16 encoded (it starts with a "
          "UTF-16 byte-order mark); sources are read as UTF-8 or in the 8-bit encoding their "
          "declaration names." },
        { "a leading NUL byte", QByteArray("\0\0<?xml version=\"1.0\"?><Application/>", 37),
          "Error: %1 - text encoding not readable! The file starts with a NUL byte: it is not "
          "text in an encoding that sources are written in." },
        { "cut before its version",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Application>\r\n  <Header>\r\n    <Ver",
          "Error: %1 - XML structure invalid! The file ends inside tag \"Ver\", which starts at "
          "line 4, column 5." },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        foundation::ResetLoadingLog();
        const QString file = write(row.content);
        const SourceDocument source = InspectSourceFile(file);
        EXPECT_FALSE(source.parsed());
        EXPECT_EQ(SourceFailureText(file, source).toStdString(),
                  QString::fromLatin1(row.message).arg(file).toStdString());
        EXPECT_TRUE(foundation::GetLoadingLog().isEmpty());
    }
    const QString good = write("<Application><Header/></Application>", "Prg_2.xml");
    const SourceDocument parsed = InspectSourceFile(good);
    EXPECT_TRUE(parsed.parsed());
    EXPECT_TRUE(SourceFailureText(good, parsed).isEmpty());
    EXPECT_TRUE(projectStore().readDocuments.empty()) << "not kept by the store";
}

struct AcceptedRow
{
    const char *name;
    QByteArray content;
    const char *value; // the root's attribute "a" as read, in UTF-8
};

// What XML allows stays accepted, and reads as XML says it should.
TEST_F(SourceTextTest, WellFormedSourcesStillParse)
{
    const std::vector<AcceptedRow> rows = {
        { "predefined entities", "<Application a=\"&lt;&gt;&amp;&quot;&apos;\"/>", "<>&\"'" },
        { "character references", "<Application a=\"&#65;&#x42;&#x10FFFF;&#9;\"/>",
          "AB\xF4\x8F\xBF\xBF\t" },
        { "a comment, a processing instruction and blanks after the root",
          "<Application a=\"1\"/>\r\n<!-- & < -->\n<?pi x?>\n\n", "1" },
        { "a document type before the root",
          "<?xml version=\"1.0\"?>\n<!DOCTYPE Application [ <!ELEMENT Application ANY> ]>\n"
          "<Application a=\"1\"/>",
          "1" },
        { "CDATA holding markup characters",
          "<Application a=\"1\"><H><![CDATA[a & b < c]]></H></Application>", "1" },
        { "'>' and single quotes in attribute values", "<Application a='x>\"y'/>", "x>\"y" },
        { "a UTF-8 byte-order mark and multibyte characters",
          "\xEF\xBB\xBF<Application a=\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"/>",
          "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80" },
        { "an end tag with a blank before its \">\"",
          "<Application a=\"1\"><H></H ></Application >", "1" },
        { "names with dots, dashes, digits and letters beyond ASCII",
          "<Application x.y-z2=\"2\" \xC3\xA9t\xC3\xA9=\"3\" a=\"1\"><n\xC2\xB7m/><_\xE4\xB8\xAD/>"
          "</Application>",
          "1" },
        { "characters beside U+FFFE and U+FFFF",
          "<Application a=\"1\">\xEF\xBF\xBD\xEF\xBC\x81</Application>", "1" },
    };
    for (const AcceptedRow &row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = write(row.content);
        const SourceDocument source = ParseSourceFile(file);
        ASSERT_TRUE(source.parsed()) << SourceFailureText(file, source).toStdString();
        EXPECT_STREQ(source.root().attribute("a").value(), row.value);
        EXPECT_EQ(XmlReaderError(row.content).toStdString(), "") << "an XML reader reads it";
    }
}

struct EncodedRow
{
    const char *encoding;
    QByteArray bytes; // the attribute's bytes in that encoding
    const char *utf8; // the same text in UTF-8
};

// A source in an 8-bit encoding it declares is read as that encoding, and is held as UTF-8
// from then on, its declaration saying so, so that a document written back is consistent.
TEST_F(SourceTextTest, DeclaredEncodingsAreDecoded)
{
    const std::vector<EncodedRow> rows = {
        { "windows-1252", "caf\xE9 \x80 \x93q\x94",
          "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D" },
        { "ISO-8859-1", "na\xEFve \xB5", "na\xC3\xAFve \xC2\xB5" },
        { "iso-8859-15", "\xA4 \xBD", "\xE2\x82\xAC \xC5\x93" },
        { "Shift_JIS", "\x82\xA0\x83\x41", "\xE3\x81\x82\xE3\x82\xA2" },
        { "utf8", "caf\xC3\xA9", "caf\xC3\xA9" },
    };
    for (const EncodedRow &row : rows) {
        SCOPED_TRACE(row.encoding);
        const QString file = write(QByteArray("<?xml version=\"1.0\" encoding=\"") + row.encoding
                                   + "\" standalone=\"no\"?>\r\n<Application a=\"" + row.bytes
                                   + "\"><Header>" + row.bytes + "</Header></Application>");
        const SourceDocument source = ParseSourceFile(file);
        ASSERT_TRUE(source.parsed()) << SourceFailureText(file, source).toStdString();
        EXPECT_STREQ(source.root().attribute("a").value(), row.utf8);
        EXPECT_STREQ(source.root().child_value("Header"), row.utf8);
        EXPECT_EQ(AttrText(source.root(), "a"), QString::fromUtf8(row.utf8));
        const pugi::xml_node declaration = source.document->first_child();
        ASSERT_EQ(declaration.type(), pugi::node_declaration);
        const bool utf8 = QByteArrayView(row.encoding).compare("utf8", Qt::CaseInsensitive) == 0;
        EXPECT_STREQ(declaration.attribute("encoding").value(), utf8 ? "utf8" : "UTF-8");
        EXPECT_STREQ(declaration.attribute("standalone").value(), "no");
    }
}

TEST_F(SourceTextTest, DeclaredEncodingIsFoundWhereverTheDeclarationPutsIt)
{
    EXPECT_EQ(DeclaredEncoding("<?xml version=\"1.0\" encoding='cp1252'?><A/>"), "cp1252");
    EXPECT_EQ(DeclaredEncoding("\xEF\xBB\xBF<?xml version=\"1.0\"\n  encoding = \"UTF-8\" ?>"),
              "UTF-8");
    EXPECT_EQ(DeclaredEncoding(" \r\n<?xml version=\"1.0\" encoding=\"latin1\"?>"), "latin1");
    EXPECT_EQ(DeclaredEncoding("<?xml version=\"1.0\"?><A encoding=\"x\"/>"), "");
    EXPECT_EQ(DeclaredEncoding("<?xml-stylesheet encoding=\"x\"?><A/>"), "");
    EXPECT_EQ(DeclaredEncoding("<A/><?xml version=\"1.0\" encoding=\"x\"?>"), "");
    EXPECT_EQ(DeclaredEncoding("<?xml version=\"1.0\" encoding=\"x"), "");
}

// The checks agree with an independent XML reader over the whole corpus: every source it reads
// passes them, and the few it refuses (a merge left with conflict markers, a file cut short)
// are refused by them too.
// The checks walk long runs of plain bytes a block at a time: a fault anywhere in or after
// such a run is found at its own place, whatever the run's length.
TEST(SourceTextScan, FaultsAfterRunsOfEveryLengthAreFoundWhereTheyStand)
{
    struct FaultRow
    {
        const char *name;
        QByteArray before; // the text before the run
        QByteArray after; // the fault and the rest of the text
        const char *message; // %1 stands for the fault's column
    };
    const std::vector<FaultRow> rows = {
        { "a control character in text", "<A>", "\x01</A>",
          "Control character U+0001, which XML does not allow, at line 1, column %1." },
        { "\"]]>\" in text", "<A>", "]]></A>", "\"]]>\" in text at line 1, column %1." },
        { "an undefined entity in text", "<A>", "&nosuch;</A>",
          "Undefined entity \"&nosuch;\" at line 1, column %1." },
        { "a \"<\" in an attribute value", "<A v=\"", "<\"/>",
          "A \"<\" inside an attribute value at line 1, column %1." },
        { "U+FFFF in text", "<A>", "\xEF\xBF\xBF</A>",
          "Character U+FFFF, which XML does not allow, at line 1, column %1." },
        { "U+FFFE in a value", "<A v=\"", "\xEF\xBF\xBE\"/>",
          "Character U+FFFE, which XML does not allow, at line 1, column %1." },
        { "a byte that is no UTF-8", "<A>", "\xFF</A>",
          "The file declares no encoding and is not UTF-8: byte 0xFF at line 1, column %1 is not "
          "part of a UTF-8 character." },
    };
    for (const FaultRow &row : rows) {
        for (const int length : { 0, 1, 15, 16, 17, 31, 63, 64, 65, 127, 130 }) {
            SCOPED_TRACE(std::string(row.name) + ", run of " + std::to_string(length));
            // Tabs are allowed everywhere and count as one column.
            QByteArray run;
            for (int i = 0; i < length; ++i)
                run += i % 5 == 4 ? '\t' : 'x';
            const QByteArray text = row.before + run + row.after;
            std::optional<QByteArray> converted;
            const SourceTextCheck decoded = DecodeSourceText(text, converted);
            const SourceTextCheck checked = decoded.ok() ? CheckWellFormedText(text) : decoded;
            EXPECT_FALSE(checked.ok());
            EXPECT_EQ(
                checked.detail.toStdString(),
                QString::fromLatin1(row.message).arg(row.before.size() + length + 1).toStdString());
        }
    }
    // Runs of every length with nothing wrong pass, references and markup among them.
    for (const int length : { 0, 1, 16, 17, 64, 65, 130 }) {
        const QByteArray run(length, 'x');
        const QByteArray text = "<A v=\"" + run + "&amp;" + run + "\xEF\xBF\xBD\">" + run + "&lt;"
            + run + "<B/>" + run + "\xEF\xBC\x81\t\r\n</A>";
        std::optional<QByteArray> converted;
        EXPECT_TRUE(DecodeSourceText(text, converted).ok()) << length;
        EXPECT_TRUE(CheckWellFormedText(text).ok())
            << length << ": " << CheckWellFormedText(text).detail.toStdString();
    }
}

// A file that ends inside a name, or in the blanks of a tag, has nothing after it that ends the
// name: the walk must stop at the file's end and say where the tag or end tag starts.
TEST(SourceTextScan, AFileCutInsideANameOrTheBlanksOfATagIsRefusedWhereTheTagStarts)
{
    struct CutRow
    {
        QByteArray text;
        const char *message;
    };
    const char *const insideHeader
        = "The file ends inside tag \"Header\", which starts at line 1, column 14.";
    const std::vector<CutRow> rows = {
        { "<Application><Hea",
          "The file ends inside tag \"Hea\", which starts at line 1, column 14." },
        { "<Application><Header a", insideHeader },
        { "<Application><Header a  ", insideHeader },
        { "<Application><Header a =\t", insideHeader },
        { "<Application><Header a=\"1\" ", insideHeader },
        { "<Application><Header\xC3\xA9x",
          "The file ends inside tag \"Header\xC3\xA9x\", which starts at line 1, column 14." },
        { "<Application></Applic", "An end tag that is never closed at line 1, column 14." },
        { "<Application></Application", "An end tag that is never closed at line 1, column 14." },
        { "<Application></Application  ", "An end tag that is never closed at line 1, column 14." },
    };
    for (const CutRow &row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        const SourceTextCheck checked = CheckWellFormedText(row.text);
        EXPECT_EQ(checked.fault, SourceTextFault::Malformed);
        EXPECT_EQ(checked.detail.toStdString(), row.message);
    }
    // Blanks after the root element end the file well.
    EXPECT_TRUE(CheckWellFormedText("<Application><H a=\"1\"/></Application> \r\n\t").ok());
}

// The check says how deep the deepest element lies, which the loaders bound: the root element
// counts 1, an element closed before the next opens does not add to it.
TEST(SourceTextScan, TheDeepestElementIsCounted)
{
    struct DepthRow
    {
        QByteArray text;
        qsizetype deepest;
    };
    const std::vector<DepthRow> rows = {
        { "<Application/>", 1 },
        { "<Application></Application>", 1 },
        { "<Application><A/><B/><C/></Application>", 2 },
        { "<Application><A><B/></A><C/></Application>", 3 },
        { "<Application><A><B><C x=\"1\"/></B></A><D><E/></D></Application>", 4 },
        { "<?xml version=\"1.0\"?><!-- <A><B><C> --><Application><![CDATA[<A><B>]]></Application>",
          1 },
    };
    for (const DepthRow &row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        const SourceTextCheck checked = CheckWellFormedText(row.text);
        ASSERT_TRUE(checked.ok()) << checked.detail.toStdString();
        EXPECT_EQ(checked.deepestElement, row.deepest);
    }
    QByteArray deep;
    for (int i = 0; i < 1500; ++i)
        deep += "<A>";
    for (int i = 0; i < 1500; ++i)
        deep += "</A>";
    EXPECT_EQ(CheckWellFormedText(deep).deepestElement, 1500);
}

// A source nested as deep as the loaders read is parsed; one element deeper is refused.
TEST_F(SourceTextTest, SourcesNestedPastTheLimitAreRefused)
{
    for (const int deepest : { kMaxSourceNesting, kMaxSourceNesting + 1 }) {
        SCOPED_TRACE(deepest);
        QByteArray text = "<Application>";
        for (int i = 1; i < deepest; ++i)
            text += "<A>";
        for (int i = 1; i < deepest; ++i)
            text += "</A>";
        text += "</Application>";
        const SourceDocument source = ParseSourceFile(write(text));
        EXPECT_EQ(source.status,
                  deepest > kMaxSourceNesting ? SourceParse::TooDeep : SourceParse::Parsed);
    }
}

// An attribute written twice is found among names alike in length and in their first and last
// characters, and names that only look alike so are not taken for the same name.
TEST(SourceTextScan, AttributesWrittenTwiceAreFoundAmongNamesAlike)
{
    struct TwiceRow
    {
        const char *tag;
        int column; // 0: accepted
    };
    const std::vector<TwiceRow> rows = {
        { "<H axb=\"1\" ayb=\"2\" azb=\"3\"/>", 0 },
        { "<H ab=\"1\" ba=\"2\" aab=\"3\" abb=\"4\"/>", 0 },
        { "<H axb=\"1\" ayb=\"2\" axb=\"3\"/>", 33 },
        { "<H ab=\"1\" ba=\"2\" abc=\"3\" ab=\"4\"/>", 39 },
        { "<H a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\" f=\"6\" g=\"7\" h=\"8\" i=\"9\" a=\"0\"/>",
          71 },
        { "<H long_name=\"1\" long_nome=\"2\" long_name=\"3\"/>", 45 },
        // Written the usual way and otherwise (blanks about "=", a reference in the value,
        // single quotes, a tab before the name), in either order: one tag's names all count.
        { "<H a=\"1\" a = \"2\"/>", 23 },
        { "<H a = \"1\" a=\"2\"/>", 25 },
        { "<H a=\"&amp;\" a=\"2\"/>", 27 },
        { "<H a='1' a=\"2\"/>", 23 },
        { "<H\ta=\"1\" a=\"2\"/>", 23 },
        { "<H a.b=\"1\" a-b=\"2\" a_b=\"3\" a=\"4\" b = '5' c=\"&lt;\"/>", 0 },
    };
    for (const TwiceRow &row : rows) {
        SCOPED_TRACE(row.tag);
        const QByteArray text = QByteArray("<Application>") + row.tag + "</Application>";
        const SourceTextCheck checked = CheckWellFormedText(text);
        if (row.column == 0) {
            EXPECT_TRUE(checked.ok()) << checked.detail.toStdString();
            continue;
        }
        EXPECT_EQ(checked.fault, SourceTextFault::Malformed);
        EXPECT_TRUE(checked.detail.contains(
            QStringLiteral(" written twice in tag \"H\" at line 1, column %1.").arg(row.column)))
            << checked.detail.toStdString();
    }
}

// The XML declaration: its three pseudo-attributes in their order, each with a value of its
// form; anything else in it is refused where the declaration starts.
TEST(SourceTextDeclaration, OnlyVersionEncodingAndStandaloneInTheirOrderAndFormPass)
{
    struct DeclarationRow
    {
        const char *declaration;
        bool accepted;
    };
    const std::vector<DeclarationRow> rows = {
        { "<?xml version=\"1.0\"?>", true },
        { "<?xml version='1.10' encoding='windows-1252' standalone='yes' ?>", true },
        { "<?xml\tversion = \"1.0\"\r\n encoding=\"UTF-8\"?>", true },
        { "<?xml version=\"1.0\" standalone=\"no\"?>", true },
        { "<?xml version=\"1.0\" encoding=\"x_y.z-9\"  ?>", true },
        { "<?xml version=\"2.0\"?>", false },
        { "<?xml version=\"1.\"?>", false },
        { "<?xml version=\"1.0'?>", false },
        { "<?xml version=1.0?>", false },
        { "<?xml encoding=\"UTF-8\" version=\"1.0\"?>", false },
        { "<?xml version=\"1.0\" standalone=\"yes\" encoding=\"UTF-8\"?>", false },
        { "<?xml version=\"1.0\"encoding=\"UTF-8\"?>", false },
        { "<?xml version=\"1.0\" encoding=\"8bit\"?>", false },
        { "<?xml version=\"1.0\" encoding=\"\"?>", false },
        { "<?xml version=\"1.0\" standalone=\"maybe\"?>", false },
        { "<?xml version=\"1.0\" encodingx=\"UTF-8\"?>", false },
        { "<?xml version=\"1.0\" other=\"1\"?>", false },
        { "<?xml version=\"1.0\" encoding=\"UTF-8\" encoding=\"UTF-8\"?>", false },
        { "<?xml version=\"1.0\" encoding=\"caf\xC3\xA9\"?>", false },
        { "<?xml ?>", false },
    };
    for (const DeclarationRow &row : rows) {
        SCOPED_TRACE(row.declaration);
        const SourceTextCheck checked
            = CheckWellFormedText(QByteArray(row.declaration) + "\n<Application/>");
        EXPECT_EQ(checked.ok(), row.accepted);
        if (!row.accepted)
            EXPECT_EQ(checked.detail.toStdString(),
                      "A malformed XML declaration at line 1, column 1.");
    }
}

TEST_F(SourceTextTest, TheTextChecksAgreeWithAnXmlReaderOverTheCorpus)
{
    const QDir corpus(QStringLiteral(VELTRANE_CORPUS_DIR));
    if (!corpus.exists())
        GTEST_SKIP() << "corpus not found at " << VELTRANE_CORPUS_DIR;
    int wellFormed = 0;
    QDirIterator it(corpus.path(), { QStringLiteral("*.xml") }, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        std::optional<QByteArray> converted;
        const SourceTextCheck decoded = DecodeSourceText(bytes, converted);
        const SourceTextCheck checked
            = decoded.ok() ? CheckWellFormedText(converted ? *converted : bytes) : decoded;
        // Real exports put blanks before the declaration, which the reader refuses and the
        // loaders have always read; the reader judges the rest.
        const QString readerError = XmlReaderError(QByteArray(bytes).trimmed());
        EXPECT_EQ(checked.ok(), readerError.isEmpty()) << "checks: " << checked.detail.toStdString()
                                                       << "; reader: " << readerError.toStdString();
        if (readerError.isEmpty())
            ++wellFormed;
    }
    EXPECT_GT(wellFormed, 100);
}

} // namespace
} // namespace model_test
