// Which versions each program reads, the compare program's layout flags, the version of a
// source as its head or its root declares it, and the kind of a source with project files.

#include "compare/source_kind.h"
#include "compare_app/model/project_store.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/repository_readers.h"
#include "compare_app/readers/source_versions.h"
#include "foundation/messages.h"
#include "foundation/version_rules.h"
#include "model/project_store.h"
#include "model/reading_conventions.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace compare_app::readers;
using compare_app::model::TComp_Data;
using records::TObjectType;

// Runs tables of sample texts, files and XML nodes through the version and content-kind readers
// and compares each result with the one in its row. The readers share one state,
// readersState().versions, which holds the version flags and the list of version texts already
// asked about, so the fixture resets it around each test. Tests that read from disk write their
// XML into a temporary folder first and hand over the path. Where both programs have a reading of
// their own, one row carries both expectations, so a change to one that shifts the other shows up.
class SourceVersionsTest : public ::testing::Test
{
protected:
    // Flags are only ever switched on and asked-about texts pile up, so a test that inherited
    // either from an earlier one would see wrong letters or a longer list.
    void SetUp() override { readersState().versions.reset(); }
    void TearDown() override
    {
        // The versions are cleared again on the way out, and the compare store with them, because
        // one test puts sides and programs into it.
        readersState().versions.reset();
        compare_app::model::compareStore().reset();
    }

    // Returns the full path of the written file. Opening with WriteOnly truncates, so a loop can
    // reuse one name for row after row, and the QFile closes when the function returns, which gets
    // the content to disk before a reader opens it. The check is an EXPECT because ASSERT cannot
    // be used in a function that returns a value.
    QString write(const char *aName, const QByteArray &aContent)
    {
        const QString path = dir.filePath(QString::fromLatin1(aName));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aContent);
        return path;
    }

    // Googletest builds a new fixture object per test, so each test gets its own folder, removed
    // again with the object.
    QTemporaryDir dir;
};

// The two programs' version rules side by side: the compare program reads the older exports
// that the merge program refuses, and both stop after 4.8.1 (14.81).
TEST_F(SourceVersionsTest, EachProgramAcceptsItsOwnVersions)
{
    // Versions come in a short and a long form, such as 1481 and 14081.00, and both must give the
    // same answer. The lower limits differ: 13009 is for the compare program alone, 13010 is for
    // both. Blank text is accepted by the compare program and refused by the merge program.
    const struct
    {
        const char *version;
        bool merge;
        bool compare;
    } rows[] = {
        { "", false, true },          { "   ", false, true },
        { "9", false, true },         { "9.7 whatever", false, true },
        { "0950", false, false },     { "10000", false, true },
        { "11500", false, true },     { "12000", false, true },
        { "13000", false, true },     { "13009", false, true },
        { "13010", true, true },      { "13100.00", true, true },
        { "1400", true, true },       { "14000", true, true },
        { "14081.00", true, true },   { "1481", true, true },
        { "1482", false, false },     { "14090.00", false, false },
        { "14121.00", false, false }, { "1500", false, false },
        { "ab13", false, false },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.version);
        const QString version = QString::fromLatin1(row.version);
        // The qualified name picks the merge program's rule; the unqualified one on the next check
        // resolves to the compare program's through the using directive at the top.
        EXPECT_EQ(foundation::IsSourceVersionSupported(version), row.merge);
        EXPECT_EQ(IsSourceVersionSupported(version), row.compare);
    }
}

TEST_F(SourceVersionsTest, FourteenOrLater)
{
    // The rows rule out both simple comparisons: as a number 13999 is above 1400 and yet is
    // earlier, and as text "9" sorts after "1400" and yet is earlier too.
    const struct
    {
        const char *version;
        bool later;
    } rows[] = { { "", false },    { "1300", false }, { "13999", false },
                 { "1400", true }, { "1500", true },  { "9", false } };
    for (const auto &row : rows)
        EXPECT_EQ(IsSourceVersion14OrLater(QString::fromLatin1(row.version)), row.later)
            << row.version;
}

TEST_F(SourceVersionsTest, FlagsOfEachVersion)
{
    // U UniPaaS2, 1 IsSource1310, 2 IsSource1320OrLater, 3 IsSource1321OrLater,
    // L IsSource1310OrLater, S SavedIsSource1310OrLater.
    const struct
    {
        const char *version;
        // Letters of the flags expected to be on, in the order of the flags array below. 1310
        // gives "U1LS", while 1315 gives "U" alone. The text "2" gets the same flags as 1500,
        // though as a number it is smaller than 1100.
        const char *flags;
    } rows[] = {
        { "1100", "" },      { "1200", "U" },    { "1300", "U" },     { "1310", "U1LS" },
        { "1315", "U" },     { "1320", "U2LS" }, { "1321", "U23LS" }, { "1481", "U23LS" },
        { "1500", "U23LS" }, { "2", "U23LS" },   { "20", "U23LS" },   { "", "" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.version);
        // Without this reset a row would keep its predecessor's flags: 1315 would still show the
        // 1, L and S of 1310.
        readersState().versions.reset();
        SetSourceVersionFlags(QString::fromLatin1(row.version));
        const TCompareVersionFlags &f = readersState().versions.flags;
        QString on;
        // Pairs each flag with its letter. The order here fixes the order in the built text, so it
        // has to match the spelling used in the rows.
        const std::pair<bool, char> flags[] = { { f.UniPaaS2, 'U' },
                                                { f.IsSource1310, '1' },
                                                { f.IsSource1320OrLater, '2' },
                                                { f.IsSource1321OrLater, '3' },
                                                { f.IsSource1310OrLater, 'L' },
                                                { f.SavedIsSource1310OrLater, 'S' } };
        for (const auto &[set, letter] : flags) {
            if (set)
                on += QLatin1Char(letter);
        }
        EXPECT_EQ(on.toStdString(), row.flags);
    }
    // A load only switches flags on: an older source read after a newer one keeps them.
    readersState().versions.reset();
    // The order matters: 1200 by itself sets only UniPaaS2, so a IsSource1321OrLater that is still
    // on after the second call can only come from the first.
    SetSourceVersionFlags(QStringLiteral("1321"));
    SetSourceVersionFlags(QStringLiteral("1200"));
    EXPECT_TRUE(readersState().versions.flags.IsSource1321OrLater);
}

TEST_F(SourceVersionsTest, UniqueISNsAndVersion32OfAProgramFile)
{
    // The two answers have different limits: unique ISNs start at 13010 and the 3.2 answer at
    // 13020, so 13019 has the first without the second. "9" also counts as having unique ISNs,
    // whereas 12999 and blank text do not.
    const struct
    {
        const char *version;
        bool uniqueISN;
        bool xpa32;
    } rows[] = {
        { "13010", true, false }, { "13009", false, false }, { "13019", true, false },
        { "13020", true, true },  { "14000", true, true },   { "12999", false, false },
        { "9", true, false },     { "", false, false },      { "  ", false, false },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.version);
        EXPECT_EQ(SourceVersionHasUniqueISN(QString::fromLatin1(row.version)), row.uniqueISN);
        EXPECT_EQ(SourceVersionIsXPA32OrHigher(QString::fromLatin1(row.version)), row.xpa32);
    }
    // Every text asked about is kept once, sorted, blanks untrimmed.
    SourceVersionHasUniqueISN(QStringLiteral("13010"));
    // 13010 was asked about in the loop and again just above, yet appears once. The order is that
    // of text, not of numbers, which puts "9" after "14000", and the empty text and the two blanks
    // remain separate entries.
    EXPECT_EQ(readersState().versions.SeenSourceVersions,
              QStringList({ "", "  ", "12999", "13009", "13010", "13019", "13020", "14000", "9" }));
}

TEST_F(SourceVersionsTest, ProgramFlagsAreReadFromTheirSlot)
{
    // Two sides are made but only side 1 gets programs, so side 0 stands for a side that exists
    // and has none.
    compare_app::model::compareStore().CompData.resize(2);
    TComp_Data *right = compare_app::model::compareStore().CompData.writable(1);
    // Three slots, 0 to 2, with the flags set only in the last. Slot 1 then shows that a neighbour
    // is not read by mistake, and program 3 is the first index past the end.
    right->Programs.resize(3);
    right->Programs[2].XPA32OrHigherVersion = true;
    right->Programs[2].HasUniqueISN = true;
    const struct
    {
        // Sides 2 and -1 and program 3 lie outside the lists; such an index must answer false and
        // not reach into memory beyond them.
        int side;
        int program;
        bool set;
    } rows[] = { { 1, 2, true },  { 1, 1, false }, { 1, 0, false }, { 1, 3, false },
                 { 0, 2, false }, { 2, 2, false }, { -1, 2, false } };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.side << "/" << row.program);
        // Both flags were set together on the same program, so one expected value serves both
        // questions.
        EXPECT_EQ(ProgramIsXPA32OrHigherVersion(row.side, row.program), row.set);
        EXPECT_EQ(ProgramHasUniqueISN(row.side, row.program), row.set);
    }
}

TEST_F(SourceVersionsTest, VersionFromTheHeadOfAFile)
{
    // In the first row the SourceVersion comes after the Version and replaces it, giving 14050
    // instead of 13100. Inside a Project reading goes on, so a later Version wins; at the end of a
    // Header it stops, so the 99 after it is not seen. A version found before the XML breaks is
    // kept.
    const struct
    {
        const char *name;
        const char *content;
        const char *version;
    } rows[] = {
        { "a program's Version then a SourceVersion with min only",
          "<Application><Header><Version val=\"13100\"/><SourceVersion min=\"14050\"/></Header>"
          "<ProgramsRepository/></Application>",
          "14050" },
        { "neither val nor min: the first attribute",
          "<Application><Header><Version x=\"13021\" y=\"1\"/></Header></Application>", "13021" },
        { "no attribute at all", "<Application><Header><Version/></Header></Application>", "" },
        { "a version before any Project or Header",
          "<Application><Version val=\"13100\"/><Header/></Application>", "" },
        { "outside Application", "<Root><Header><Version val=\"13100\"/></Header></Root>", "" },
        { "a project file's later version wins",
          "<Application><Project><Version val=\"13100\"/><X/><Version val=\"14000\"/>"
          "</Project></Application>",
          "14000" },
        { "a program file's reading ends with its Header",
          "<Application><Header><Version val=\"13100\"/></Header><Version val=\"99\"/>"
          "</Application>",
          "13100" },
        { "not well-formed after the version",
          "<Application><Header><Version val=\"14081\"/><</Header>", "14081" },
        { "an empty file", "", "" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The same file name is rewritten for each row; the name in the trace tells which content
        // failed.
        EXPECT_EQ(GetVersionFromXMLSource(write("v.xml", row.content)).toStdString(), row.version);
    }
    // A file that does not exist gives an empty version, the same answer as an empty file.
    EXPECT_TRUE(GetVersionFromXMLSource(dir.filePath(QStringLiteral("none.xml"))).isEmpty());
}

TEST_F(SourceVersionsTest, VersionOfALoadedNode)
{
    // These rows start from a parsed tree, not from a file. In the first one SourceVersion beats
    // Version, and its val of 14050 beats its min of 13000. A Version without attributes gives its
    // text, 13210.
    const struct
    {
        const char *name;
        const char *content;
        const char *version;
    } rows[] = {
        { "an Application with a SourceVersion",
          "<Application><SourceVersion val=\"14050\" min=\"13000\"/><Version val=\"1\"/>"
          "</Application>",
          "14050" },
        { "a Header Version's text",
          "<Repository><Header><Version>13210</Version></Header></Repository>", "13210" },
        { "a Header with both: SourceVersion first",
          "<Root><Header><Version val=\"13100\"/><SourceVersion min=\"14000\"/></Header></Root>",
          "14000" },
        { "no Header", "<Root><Version val=\"13100\"/></Root>", "" },
        // A repository file's root is an Application whose version is in its Header.
        { "a repository file's Application",
          "<Application><Header><Version val=\"14081.00\"/></Header><HelpRepository/>"
          "</Application>",
          "14081.00" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Nodes are only handles into their document, so the document has to outlive the call that
        // reads the version from its root.
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(row.content));
        EXPECT_EQ(ReadSourceVersionText(doc.document_element()).toStdString(), row.version);
    }
    // The merge program's reading of the same Header takes Version alone.
    pugi::xml_document doc;
    // With both elements in one Header the programs part ways: the compare program reads 14000, as
    // in the row above, and the merge program 13100.
    ASSERT_TRUE(doc.load_string(
        "<Root><Header><Version val=\"13100\"/><SourceVersion min=\"14000\"/></Header></Root>"));
    QString mergeVersion;
    ::model::ReadSourceVersionText(doc.document_element(), mergeVersion);
    EXPECT_EQ(mergeVersion, "13100");

    // A null node is accepted and leaves the flags as SetUp left them. It has to come before the
    // next call, since flags once on would hide the difference.
    ApplySourceVersionOfNode(pugi::xml_node());
    EXPECT_FALSE(readersState().versions.flags.UniPaaS2);
    ApplySourceVersionOfNode(doc.document_element());
    EXPECT_TRUE(readersState().versions.flags.IsSource1321OrLater);
}

TEST_F(SourceVersionsTest, TheWarningNamesTheFileAndTheVersionsRead)
{
    // The recorder stands in for the message window while the scoped object lives. It is declared
    // first so that it is destroyed last and is never left installed after it is gone.
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped(messages);
    ShowIncompatibleVersionWarning(QStringLiteral("/p/Project.edp"));
    // An ASSERT, because the next line indexes the list and must not run when nothing was
    // recorded.
    ASSERT_EQ(messages.shown.size(), 1);
    const foundation::Message &m = messages.shown[0];
    // The message is of the Error kind although its caption reads "Warning"; the two are set apart
    // from each other.
    EXPECT_EQ(m.kind, foundation::MessageKind::Error);
    EXPECT_EQ(m.caption, "Warning");
    EXPECT_EQ(m.buttons, QList<foundation::MessageButton>({ foundation::MessageButton::Ok }));
    // Only the beginning of the text is fixed: the path, a blank line, the sentence and the list
    // down to the uniPaaS entry. Whatever follows is not checked.
    EXPECT_TRUE(m.text.startsWith(QStringLiteral(
        "/p/Project.edp\r\n\r\nProject is not compatible with current version of Corbisant. "
        "See the list below of supported versions:\r\n\r\nMagic xpa 2.x - 4.8.1\r\nuniPaaS "
        "1.x/2.x")))
        << m.text.toStdString();
}

TEST_F(SourceVersionsTest, KindOfASourceWithProjectFiles)
{
    // The programs differ on project files: the compare program recognises them and the merge
    // program answers obNone. Order counts too, as a Project met before the Application is not
    // recognised. A DataObject with only an id makes the source an index, while one with a child
    // element such as Columns makes it a data source.
    const struct
    {
        const char *name;
        const char *content;
        TObjectType compare;
        TObjectType merge;
    } rows[] = {
        { "a project file",
          "<Application><Project><ProjectName val=\"P\"/></Project></Application>",
          records::obProjectEDPFile, records::obNone },
        { "an older project file", "<Application><_Project/></Application>",
          records::obProjectEDPFile, records::obNone },
        { "Project before Application", "<Root><Project/><Application/></Root>", records::obNone,
          records::obNone },
        { "models",
          "<Application><Header/><ModelsRepository><Models/></ModelsRepository>"
          "</Application>",
          records::obModel, records::obModel },
        { "data objects without content",
          "<Application><DataSourceRepository><DataObjects><DataObject id=\"1\"/>"
          "</DataObjects></DataSourceRepository></Application>",
          records::obDataSourcesIndex, records::obDataSourcesIndex },
        { "a data object with content",
          "<Application><DataSourceRepository><DataObjects><DataObject id=\"1\"><Columns/>"
          "</DataObject></DataObjects></DataSourceRepository></Application>",
          records::obDataSource, records::obDataSource },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = write("k.xml", row.content);
        EXPECT_EQ(XMLSourceContentType(file), row.compare);
        // The merge program's call also hands back a version; it is needed for the call and not
        // checked here.
        QString version;
        EXPECT_EQ(compare::XMLSourceContentTypeAndVersion(file, version), row.merge);
    }
    // A missing file gives obNone and not a failure.
    EXPECT_EQ(XMLSourceContentType(dir.filePath(QStringLiteral("none.xml"))), records::obNone);
}

} // namespace
