// Writing a source back in the platform's format, and saving it so that a failure never
// leaves a half-written file.
#include "model/project_store.h"
#include "output/source_format.h"
#include "records/xml_node_ref.h"
#include "tools/side_loading.h"
#include "written_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace output;

namespace {

// VELTRANE_FIXTURES_DIR is joined to "/output" by the compiler, so it has to expand to a string
// literal.
QString fixture(const char *aName)
{
    return QDir(QStringLiteral(VELTRANE_FIXTURES_DIR "/output")).filePath(QString::fromUtf8(aName));
}

// Gives an empty array both for an empty file and for one that cannot be opened, so a comparison
// with non-empty expected bytes fails in either case.
QByteArray readSaved(const QString &aPath)
{
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates an existing file. The local QFile is closed and flushed when the function
// returns, so the caller's next step finds the bytes in the file.
bool formatWriteAll(const QString &aPath, const QByteArray &aBytes)
{
    QFile file(aPath);
    return file.open(QIODevice::WriteOnly) && file.write(aBytes) == aBytes.size();
}

// Parses aXml with the options the real sources are read with and returns the text in CR LF
// format. A parse failure is recorded with EXPECT_TRUE, because ASSERT_TRUE returns without a
// value and cannot stand in a function that returns one.
QByteArray serialize(const char *aXml)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(aXml, SourceParseOptions)) << aXml;
    return SerializeSourceDocument(document);
}

} // namespace

TEST(SourceFormat, WritesTheFixtureInThePlatformsFormat)
{
    // The input uses entities for ">" and "'", an end tag for an empty element, LF line ends
    // and no blank lines between the root's sections; the output is the platform's format.
    pugi::xml_document document;
    ASSERT_TRUE(LoadSourceDocument(fixture("format_cases.xml"), document));
    const QByteArray written = SerializeSourceDocument(document);
    // Compared as std::string so that a failure prints readable text, with the differing lines
    // shown.
    EXPECT_EQ(written.toStdString(), readSaved(fixture("format_cases_written.xml")).toStdString());

    // What was written reads back to the same values: Hebrew text, CR LF and TAB inside an
    // attribute, and text holding "]]>".
    pugi::xml_document reread;
    // The length is passed with the pointer, and UTF-8 is stated so that the parser does not have
    // to guess the encoding.
    ASSERT_TRUE(reread.load_buffer(written.constData(), std::size_t(written.size()),
                                   SourceParseOptions, pugi::encoding_utf8));
    const pugi::xml_node task = reread.select_node("//Task").node();
    EXPECT_EQ(QString::fromUtf8(task.child("Header").attribute("Description").value()),
              QString::fromUtf8("לקוחות > ספקים"));
    // These breaks survive because they are written as character references. A raw CR LF or TAB in
    // an attribute value may be turned into spaces by an XML parser.
    EXPECT_STREQ(reread.select_node("//ExpSyntax").node().attribute("val").value(),
                 "IF(A>1,'x','y')\r\nline two\ttab");
    // "]]>" may not stand raw in XML text, so this value comes back whole only if its ">" was
    // escaped on writing.
    EXPECT_STREQ(task.child("INT_RECOMP_INFO").last_child().text().get(), "a > b && c < d ]]> e");
}

TEST(SourceFormat, EscapesOnlyWhatXmlRequires)
{
    struct Case
    {
        const char *input;
        const char *written;
    };
    // Each input is parsed and written again, so it is the parsed value that gets escaped, not the
    // input's spelling. For example "a]]&gt;b" is read as "a]]>b" and has to become "a]]&gt;b"
    // again, while "a&gt;b" is read as "a>b" and stays that way. The inputs have no last line end;
    // the writer adds the CR LF.
    const Case cases[] = {
        // Attribute values: & < " as entities; > and ' as they are; CR, LF, TAB and other
        // control characters as character references.
        { R"(<R a="x&gt;y"/>)", "<R a=\"x>y\"/>\r\n" },
        { R"(<R a="&quot;&apos;&lt;&amp;"/>)", "<R a=\"&quot;'&lt;&amp;\"/>\r\n" },
        { "<R a=\"1&#xD;&#xA;2&#x9;3&#x1;\"/>", "<R a=\"1&#xD;&#xA;2&#x9;3&#x1;\"/>\r\n" },
        // Text: & and < as entities, > as it is unless it closes "]]", CR and LF as references.
        { "<R>a&gt;b</R>", "<R>a>b</R>\r\n" },
        { "<R>a]]&gt;b</R>", "<R>a]]&gt;b</R>\r\n" },
        { "<R>a&#xD;b</R>", "<R>a&#xD;b</R>\r\n" },
        // Attribute order is kept as read.
        { R"(<R z="1" a="2" m="3"/>)", "<R z=\"1\" a=\"2\" m=\"3\"/>\r\n" },
        // CDATA stays CDATA.
        { "<R><![CDATA[a<b]]></R>", "<R><![CDATA[a<b]]></R>\r\n" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(serialize(c.input).toStdString(), c.written) << c.input;
}

TEST(SourceFormat, KeepsTheDeclarationAsReadAndWritesNoneWhereTheSourceHadNone)
{
    // The attributes are kept as read, but the spacing is the format's own: a space is put before
    // "?>" although the input has none. Children of the root are indented by two spaces, with a
    // blank line before and after them.
    EXPECT_EQ(serialize("<?xml version=\"1.0\" encoding=\"UTF-8\"?><A><B/></A>").toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<A>\r\n\r\n  <B/>\r\n\r\n</A>\r\n");
    // The data-sources file has no declaration; none is added.
    EXPECT_EQ(serialize("<Application><Header/></Application>").toStdString(),
              "<Application>\r\n\r\n  <Header/>\r\n\r\n</Application>\r\n");
    // A root without children is written as one empty tag, with no blank lines.
    EXPECT_EQ(serialize("<Application/>").toStdString(), "<Application/>\r\n");
}

TEST(SourceFormat, TheLoadersKeepTheDeclarationSoAnUnchangedAncestorIsWrittenBackByteForByte)
{
    const QString file = QStringLiteral(
        VELTRANE_CORPUS_DIR "/projects/lucaskup_ESPROSIS-MAGIC-018eb244/Source/Prg_1.xml");
    if (!QFileInfo::exists(file))
        GTEST_SKIP() << "corpus file not found: " << file.toStdString();
    // The model is state shared by the tests of this process, so it is reset before the load and
    // again at the end.
    model::ResetModel();
    const side_loading::SideLoadReport report = side_loading::LoadProgramFileIntoSlot(file, 302);
    ASSERT_TRUE(report.ok);
    const auto &kept
        = model::projectStore().keptDocuments[std::size_t(model::SourceSide::Ancestor)];
    // The pointer is checked before it is dereferenced below; a load that reports success without
    // keeping its document stops here.
    ASSERT_TRUE(kept.document);
    QByteArray expected = readSaved(file);
    // The order matters: line ends are first made LF, then CR LF, so the file gives the same
    // expected bytes whichever of the two it holds. Replacing LF alone would turn an existing CR
    // LF into CR CR LF.
    expected.replace("\r\n", "\n").replace("\n", "\r\n");
    EXPECT_TRUE(SerializeSourceDocument(*kept.document) == expected);
    model::ResetModel();
}

TEST(SourceFormat, RemovedElementsAreNotWrittenAndTheirHandlesSeeTheRemoval)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<?xml version=\"1.0\"?><A><B id=\"1\"><C/></B><D/></A>",
                                     SourceParseOptions));
    const pugi::xml_node b = document.document_element().child("B");
    // The handles are made before the removal, since the test is about what a handle that already
    // exists reports afterwards: one for the removed element, one for its child and one for a
    // sibling that stays.
    const records::XmlNodeRef handleB(b);
    const records::XmlNodeRef handleC(b.child("C"));
    const records::XmlNodeRef handleD(document.document_element().child("D"));

    ASSERT_TRUE(records::RemoveXmlNode(b));
    EXPECT_FALSE(records::RemoveXmlNode(b)) << "removing twice does nothing";
    EXPECT_TRUE(handleB.isRemoved());
    EXPECT_TRUE(handleC.isRemoved()) << "a descendant of a removed element is removed too";
    EXPECT_FALSE(handleB.node());
    EXPECT_FALSE(bool(handleC));
    EXPECT_TRUE(handleD.node()) << "other elements are untouched";
    // Use after removal is harmless: the handle gives a null node.
    EXPECT_STREQ(handleB.node().attribute("id").value(), "");
    // document_element() gives the first element directly under the document, so anything the
    // removal placed ahead of A would be taken for the root here.
    EXPECT_EQ(document.document_element().name(), std::string("A"));
    // The place of the removed B leaves no trace: D is preceded by one blank line, as a first
    // child is.
    EXPECT_EQ(SerializeSourceDocument(document).toStdString(),
              "<?xml version=\"1.0\" ?>\r\n<A>\r\n\r\n  <D/>\r\n\r\n</A>\r\n");

    // The root element and the declaration stay: the holder must never come before them.
    EXPECT_FALSE(records::RemoveXmlNode(document.document_element()));
    // A null node is refused with false, like an element that is already removed.
    EXPECT_FALSE(records::RemoveXmlNode(pugi::xml_node()));
}

TEST(SourceFormat, AlikeTreesAreWrittenAlikeAndAnyNodeThatDiffersIsSeen)
{
    // Every kind of node the writer writes, so that a difference in each is looked for.
    constexpr unsigned kAllNodes
        = SourceParseOptions | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;
    // Holds one of each kind of node the cases below change: declaration, document type,
    // attributes, comment, instruction, nested elements, text, CDATA and a comment after the root.
    // The parse flags above have to keep all of them, because a node dropped from both trees could
    // not make them differ.
    const std::string full = "<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE R>"
                             "<R a=\"1\" b=\"2\"><!--note--><?do it?><A><B><C v=\"x\"/></B></A>"
                             "<T>text</T><D><![CDATA[data]]></D></R><!--after-->";
    // Returns a copy of full with the first occurrence of aFrom replaced, so aFrom needs enough
    // context to hit the intended place. If it is not found, the EXPECT names it, and replace()
    // then throws because the position is npos.
    const auto with = [&](const char *aFrom, const char *aTo) {
        std::string changed = full;
        const std::size_t at = changed.find(aFrom);
        EXPECT_NE(at, std::string::npos) << aFrom;
        return changed.replace(at, std::strlen(aFrom), aTo);
    };
    // The flag same is the expected answer for the tree comparison in both directions and for the
    // equality of the written texts. The changed inputs must stay well-formed: C can be renamed by
    // its start alone because it has no end tag.
    const struct
    {
        const char *name;
        std::string other;
        bool same;
    } cases[] = {
        { "the same text", full, true },
        { "attributes in another order", with("a=\"1\" b=\"2\"", "b=\"2\" a=\"1\""), false },
        { "an attribute's value", with("v=\"x\"", "v=\"y\""), false },
        { "an attribute more", with("<C v=\"x\"/>", "<C v=\"x\" w=\"\"/>"), false },
        { "an attribute fewer", with(" b=\"2\"", ""), false },
        { "an attribute's name", with("b=\"2\"", "c=\"2\""), false },
        { "an element's name deep down", with("<C v", "<E v"), false },
        { "a child more at the bottom", with("<C v=\"x\"/>", "<C v=\"x\"><F/></C>"), false },
        { "a sibling more after a deep subtree", with("</B></A>", "</B><F/></A>"), false },
        { "a sibling fewer after a deep subtree", with("<T>text</T>", ""), false },
        { "a text", with(">text<", ">test<"), false },
        { "data and text alike", with("<![CDATA[data]]>", "data"), false },
        { "a comment's text", with("note", "nota"), false },
        { "an instruction's value", with("do it", "do that"), false },
        { "an instruction's name", with("<?do", "<?make"), false },
        { "the declaration's attributes", with("utf-8", "UTF-8"), false },
        { "the document type", with("DOCTYPE R", "DOCTYPE S"), false },
        { "a node after the root", with("<!--after-->", ""), false },
    };
    pugi::xml_document first;
    ASSERT_TRUE(first.load_string(full.c_str(), kAllNodes));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        pugi::xml_document second;
        ASSERT_TRUE(second.load_string(c.other.c_str(), kAllNodes));
        EXPECT_EQ(SameWrittenTree(first, second), c.same);
        // Asked both ways round, because a node or attribute that is extra on one side must be
        // noticed whichever tree is walked first.
        EXPECT_EQ(SameWrittenTree(second, first), c.same);
        // Whatever it says of alike trees, the writer must bear out.
        EXPECT_EQ(SerializeSourceDocument(first) == SerializeSourceDocument(second), c.same);
    }

    // Removed elements are not written, and not compared either.
    pugi::xml_document removed;
    // Gone is added and then removed, so what is left to write equals full. The comparison must
    // skip whatever the removal leaves in the document, on either side.
    ASSERT_TRUE(removed.load_string(with("<T>text</T>", "<T>text</T><Gone/>").c_str(), kAllNodes));
    ASSERT_TRUE(records::RemoveXmlNode(removed.document_element().child("Gone")));
    EXPECT_TRUE(SameWrittenTree(first, removed));
    EXPECT_TRUE(SameWrittenTree(removed, first));

    // Documents nested far deeper than the writer could go are compared all the same.
    std::string deep;
    for (int i = 0; i < 200000; ++i)
        deep += "<N>";
    // Copied before the end tags are added, so M lands inside the innermost N. The two trees are
    // alike through 200000 levels and differ in one child at the very bottom.
    std::string deepOther = deep + "<M/>";
    for (int i = 0; i < 200000; ++i) {
        deep += "</N>";
        deepOther += "</N>";
    }
    pugi::xml_document deepOne;
    pugi::xml_document deepTwo;
    ASSERT_TRUE(deepOne.load_string(deep.c_str(), SourceParseOptions));
    ASSERT_TRUE(deepTwo.load_string(deep.c_str(), SourceParseOptions));
    // A comparison that called itself once per level would need 200000 nested calls here and could
    // exhaust the stack. The documents are not serialized for the same reason.
    EXPECT_TRUE(SameWrittenTree(deepOne, deepTwo));
    // load_string discards the tree deepTwo held before, so the object can be used again.
    ASSERT_TRUE(deepTwo.load_string(deepOther.c_str(), SourceParseOptions));
    EXPECT_FALSE(SameWrittenTree(deepOne, deepTwo));
}

TEST(SourceSave, WritesTheFileAndReplacesAnOldOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.xml"));
    // An old file is put in place first, so the save has to replace its contents and not merely
    // create a file.
    ASSERT_TRUE(formatWriteAll(path, "old contents"));
    pugi::xml_document document;
    ASSERT_TRUE(LoadSourceDocument(fixture("format_cases.xml"), document));
    QString error;
    ASSERT_TRUE(SaveSourceDocument(document, path, &error)) << error.toStdString();
    EXPECT_EQ(readSaved(path), readSaved(fixture("format_cases_written.xml")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("out.xml") })
        << "no temporary file is left behind";
}

TEST(SourceSave, ALargeDocumentIsWrittenInPiecesAsTheWholeTextWouldBe)
{
    // Saved a piece at a time: far more than one piece, in both kinds of line ends, with a
    // comment whose CR LF follows the file's line ends.
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Application");
    // Escapes and line ends recur throughout the text, so a piece boundary can fall near or inside
    // one. The comment is added to every 500th task, which makes 8 of them among the 4000.
    for (int i = 0; i < 4000; ++i) {
        pugi::xml_node task = root.append_child("Task");
        task.append_attribute("id").set_value(i);
        task.append_child("Name").append_attribute("val").set_value("a < b & \"c\"\r\n");
        task.append_child("Text").text().set("x ]]> y");
        if (i % 500 == 0)
            task.append_child(pugi::node_comment).set_value("one\r\ntwo");
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Both rounds save to the same path, so the second also replaces a large file with a slightly
    // shorter one; bytes left over from the first would show in the comparison.
    for (const LineEnds ends : { LineEnds::CrLf, LineEnds::Lf }) {
        const QString path = dir.filePath(QStringLiteral("out.xml"));
        QString error;
        ASSERT_TRUE(SaveSourceDocument(document, path, &error, ends)) << error.toStdString();
        const QByteArray whole = SerializeSourceDocument(document, ends);
        // Guards the test itself: with a text of 262144 bytes or less it might no longer cover
        // several pieces.
        ASSERT_GT(whole.size(), 4 * 65536);
        EXPECT_TRUE(readSaved(path) == whole) << (ends == LineEnds::Lf ? "LF" : "CR LF");
        // Room set aside for the text, too little, just enough or more, changes no byte of it.
        for (const qsizetype hint :
             { qsizetype(1), qsizetype(70000), whole.size(), whole.size() * 3 }) {
            const QByteArray hinted = SerializeSourceDocument(document, ends, hint);
            EXPECT_EQ(hinted.size(), whole.size()) << hint;
            EXPECT_TRUE(hinted == whole) << hint;
        }
    }
}

TEST(SourceSave, AFolderThatCannotBeWrittenGivesFailureAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("out.xml"));
    ASSERT_TRUE(formatWriteAll(path, "old contents"));
    // Without write permission on the folder no entry can be created or renamed in it, although
    // the old file itself stays writable. The save must fail all the same and not fall back to
    // overwriting that file in place.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    // Has to be asked while the folder is locked; root may write regardless of the permission
    // bits, and then the save's result proves nothing.
    const bool lockHolds = !QFileInfo(folder).isWritable();
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<A/>"));
    QString error;
    const bool saved = SaveSourceDocument(document, path, &error);
    // Restored before any check or skip can leave the test, since QTemporaryDir could not delete
    // the file in a locked folder.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!lockHolds)
        GTEST_SKIP() << "folder permissions do not bind this user (root); the failed write is "
                        "tested with a file-size limit below";
    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readSaved(path), QByteArray("old contents"));
}

TEST(SourceSave, AWriteThatFailsPartWayLeavesTheOldFileWholeAndSaysWhy)
{
    // A file-size limit below the document's size fails the write part-way, as a full disk
    // does. Documents smaller than a write buffer fail only when the buffer reaches the disk,
    // which is where most program files fail.
    struct Case
    {
        // One Line element takes 40 bytes without indent and line end, so 40 of them give at least
        // 1600 bytes against a limit of 1024, 250 give 10000 against 8192, and 4000 give 160000
        // against 16384.
        int Lines;
        rlim_t Limit;
    };
    for (const Case &c : { Case { 40, 1024 }, Case { 250, 8 * 1024 }, Case { 4000, 16 * 1024 } }) {
        SCOPED_TRACE(c.Lines);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("out.xml"));
        ASSERT_TRUE(formatWriteAll(path, "old contents"));
        pugi::xml_document document;
        pugi::xml_node root = document.append_child("Application");
        for (int i = 0; i < c.Lines; ++i)
            root.append_child("Line").append_attribute("val") = "some value that takes room";
        // If the document fitted within the limit, the save would succeed and the test would say
        // nothing about failure.
        ASSERT_GT(SerializeSourceDocument(document).size(), qsizetype(c.Limit));

        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with EFBIG, which the save can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
        // The soft limit alone is lowered. The hard limit stays as it was, so the old value can be
        // set again without privileges.
        rlimit limited = previous;
        limited.rlim_cur = c.Limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        QString error;
        const bool saved = SaveSourceDocument(document, path, &error);
        // The limit binds the whole process, so it is lifted before the checks, which read files
        // and may write output.
        setrlimit(RLIMIT_FSIZE, &previous);

        EXPECT_FALSE(saved);
        // The message must be that of the write that failed, not of a later step such as clearing
        // up. strerror gives text in the local encoding, hence fromLocal8Bit.
        EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
        EXPECT_EQ(readSaved(path), QByteArray("old contents"));
        // The partly written data must not stay behind under another name either.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
                  QStringList { QStringLiteral("out.xml") });
    }
}

TEST(SourceSave, ATargetThatIsNotARegularFileIsRefusedAndKeptAsItIs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<A/>"));

    const QString pipe = dir.filePath(QStringLiteral("pipe.xml"));
    // Opening a pipe for writing normally blocks until a reader appears, and there is none here.
    // The save therefore has to look at the kind of target before opening it, or this test would
    // hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.xml"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString &path : { pipe, folder }) {
        SCOPED_TRACE(path.toStdString());
        QString error;
        EXPECT_FALSE(SaveSourceDocument(document, path, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // The word struct is needed, because the function stat hides the type of the same name.
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // QDir::System is needed for the pipe to be listed, as QDir::Files covers regular files. A
    // count of 2 means the pipe and the folder are there and no temporary file was added.
    EXPECT_EQ(QDir(dir.path())
                  .entryList(QDir::Files | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot)
                  .size(),
              2);
}

TEST(SourceSave, ALinkIsWrittenThroughAndTheOldFilesPermissionsStay)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString real = dir.filePath(QStringLiteral("real.xml"));
    const QString link = dir.filePath(QStringLiteral("link.xml"));
    ASSERT_TRUE(formatWriteAll(real, "old contents"));
    // Owner read and write plus group read is mode 0640, chosen so that a new file's own
    // permissions would be likely to show.
    ASSERT_TRUE(
        QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::link(real, link));
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<A/>"));
    QString error;
    ASSERT_TRUE(SaveSourceDocument(document, link, &error)) << error.toStdString();
    // A save that renamed its new file onto the link's path would have replaced the link with a
    // regular file and left real.xml with the old contents.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readSaved(real), SerializeSourceDocument(document));
    // permissions() also reports flags for the current user, so the mask keeps just the bits under
    // test. WriteGroup and ReadOther are in the mask but not in the expected value: they must be
    // clear.
    EXPECT_EQ(QFileInfo(real).permissions()
                  & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                     | QFile::ReadOther),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

TEST(SourceSave, AMissingFolderGivesFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<A/>"));
    const QString path = dir.filePath(QStringLiteral("missing/out.xml"));
    // Called without an error text, which is optional; a failure must be reported by the result
    // alone.
    EXPECT_FALSE(SaveSourceDocument(document, path));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(SourceFormat, WithLfLineEndsEveryLineEndIsLfAndValuesKeepTheirOwnBreaksAsReferences)
{
    // Values written as they stand (a comment, CDATA) follow the file's line ends too; breaks
    // inside attribute values and text stay character references.
    pugi::xml_document document;
    // The tree is built by hand because a parser normally turns raw CR LF into LF, and the values
    // here must really hold CR LF.
    pugi::xml_node root = document.append_child("R");
    root.append_child("A").append_attribute("x").set_value("1\r\n2");
    root.append_child(pugi::node_comment).set_value("c\r\nd");
    root.append_child("B").append_child(pugi::node_cdata).set_value("e\r\nf");
    root.append_child("T").text().set("g\r\nh");
    const std::string crlf = "<R>\r\n\r\n  <A x=\"1&#xD;&#xA;2\"/>\r\n\r\n  <!--c\r\nd-->\r\n\r\n"
                             "  <B><![CDATA[e\r\nf]]></B>\r\n\r\n  <T>g&#xD;&#xA;h</T>\r\n\r\n"
                             "</R>\r\n";
    // The same text as crlf with each raw CR dropped. The references &#xD;&#xA; in the attribute
    // and in T are unchanged, since they belong to the values and not to the layout.
    const std::string lf = "<R>\n\n  <A x=\"1&#xD;&#xA;2\"/>\n\n  <!--c\nd-->\n\n"
                           "  <B><![CDATA[e\nf]]></B>\n\n  <T>g&#xD;&#xA;h</T>\n\n</R>\n";
    EXPECT_EQ(SerializeSourceDocument(document, LineEnds::CrLf).toStdString(), crlf);
    EXPECT_EQ(SerializeSourceDocument(document, LineEnds::Lf).toStdString(), lf);
}

// A file is read from where it stands to its end, whatever its size.
TEST(SourceRead, TheRestOfAFileIsReadWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("input.xml"));
    QByteArray large;
    // At least 1048576 bytes. The running number makes each line different, so a block that is
    // lost, repeated or out of order shows in the comparison.
    for (int i = 0; large.size() < (1 << 20); ++i)
        large += "<Item id=\"" + QByteArray::number(i) + "\"/>\n";
    const struct
    {
        const char *name;
        QByteArray bytes;
        qint64 skip;
    } cases[] = {
        { "an empty file", "", 0 },
        { "a small file", "<R/>\n", 0 },
        { "a large file", large, 0 },
        { "after its first bytes", large, 1000 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The inner scope closes and flushes the file before it is opened for reading.
            // WriteOnly truncates it, so nothing of the previous case remains.
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            ASSERT_EQ(out.write(c.bytes), c.bytes.size());
        }
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        // Reading starts at this position and not at the beginning: with skip 1000 the expected
        // bytes are those from offset 1000 on.
        ASSERT_TRUE(in.seek(c.skip));
        const QByteArray read = ReadRestOfFile(in);
        EXPECT_TRUE(read == c.bytes.mid(c.skip)) << read.size() << " bytes read";
        // Besides returning the right bytes, the call must leave the file positioned at its end.
        EXPECT_TRUE(in.atEnd());
    }
}
