// The kind and version of a source file, told from its head.
#include "compare/source_kind.h"
#include "side_loading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using compare::IsIndexOrHeadersSource;
using compare::XMLSourceContentTypeAndVersion;
using namespace records;

namespace {

// GoogleTest builds a new fixture object for each test, so a test starts with an empty folder and
// a count of 0. QTemporaryDir deletes the folder, with the files written there, when the fixture
// is destroyed.
class SourceKindTest : public testing::Test
{
protected:
    // Puts the bytes into a file of its own and returns its path. The QFile is local, so it is
    // flushed and closed before the caller gets to use the path; the reader under test therefore
    // sees the complete content.
    QString write(const QByteArray &aContent)
    {
        // The count goes up before it is used, so the files of a test are f1.xml, f2.xml and so
        // on, and a row of the table does not overwrite the file of the row before it.
        const QString path = dir.filePath(QStringLiteral("f%1.xml").arg(++count));
        QFile f(path);
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and do not
        // compile in a function that returns a QString.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aContent);
        return path;
    }

    QTemporaryDir dir;
    int count = 0;
};

// One small source and the answer expected for it. An empty version means that the caller's string
// must come back empty, not that the version goes unchecked.
struct SniffCase
{
    const char *name;
    const char *content;
    TObjectType kind;
    const char *version;
};

// Kind and version are told independently: a row can expect obNone and still a version, as with
// Something after a header of 14000. For the version, a filled val wins, then min, then the first
// attribute: val="" with min="13030" gives 13030. For data sources the children decide: a
// DataObject with content makes obDataSource, objects that are all empty make obDataSourcesIndex,
// and no object at all makes obNone.
const SniffCase sniffCases[] = {
    { "models with val",
      "<?xml version=\"1.0\"?><Application><Header><Version val=\"14050.00\"/></Header>"
      "<ModelsRepository/></Application>",
      obModel, "14050.00" },
    { "version in min",
      "<Application><Header><Version min=\"13021\"/></Header><ModelsRepository/></Application>",
      obModel, "13021" },
    { "empty val falls to min",
      "<Application><Header><Version val=\"\" min=\"13030\"/></Header><HelpRepository/>"
      "</Application>",
      obHelp, "13030" },
    { "neither val nor min: first attribute",
      "<Application><Header><Version x=\"14081.00\" y=\"1\"/></Header><RightsRepository/>"
      "</Application>",
      obRight, "14081.00" },
    { "version before any header is ignored",
      "<Application><Version val=\"14000\"/><MenusRepository/></Application>", obMenu, "" },
    { "later version overwrites",
      "<Application><Header><Version val=\"13000\"/><Version val=\"14071.00\"/></Header>"
      "<ComponentsRepository/></Application>",
      obComponent, "14071.00" },
    { "program without header",
      "<Application><ProgramsRepository><Programs/></ProgramsRepository></Application>", obProgram,
      "" },
    { "program list",
      "<Application><Header><Version val=\"14090.00\"/></Header><ProgramsRepositoryOutLine/>"
      "</Application>",
      obProgs, "14090.00" },
    { "project properties", "<Application><ProjectProperties/></Application>", obProjProps, "" },
    { "program headers",
      "<Application><Header><Version val=\"14000\"/></Header><ProgramsRepositoryHeaders/>"
      "</Application>",
      obProgramHeaders, "14000" },
    { "data source with content",
      "<Application><Header><Version val=\"14000\"/></Header><DataSourceRepository>"
      "<DataObject id=\"1\"><Name val=\"T\"/></DataObject></DataSourceRepository></Application>",
      obDataSource, "14000" },
    { "data objects all empty: the index",
      "<Application><DataSourceRepository><DataObject id=\"1\" offset=\"0\" length=\"5\"/>"
      "<DataObject id=\"2\"/></DataSourceRepository></Application>",
      obDataSourcesIndex, "" },
    { "data source repository without data objects: no kind",
      "<Application><DataSourceRepository><DataObjects></DataObjects></DataSourceRepository>"
      "</Application>",
      obNone, "" },
    { "blanks before the declaration",
      "  \n <?xml version=\"1.0\"?><Application><Header><Version val=\"14050.00\"/></Header>"
      "<ModelsRepository/></Application>",
      obModel, "14050.00" },
    { "data object outside the data source repository counts for nothing",
      "<Application><DataObject><Name/></DataObject></Application>", obNone, "" },
    { "element names are case sensitive",
      "<Application><header><Version val=\"1\"/></header><modelsRepository/>"
      "<PROGRAMSREPOSITORY/></Application>",
      obNone, "" },
    { "platform source of no known kind keeps its version",
      "<Application><Header><Version val=\"14000\"/></Header><Something/></Application>", obNone,
      "14000" },
    { "not XML at all", "just text, no markup", obNone, "" },
    { "malformed after the header",
      "<Application><Header><Version val=\"14000\"/></Header><Broken <<< ></Application>", obNone,
      "14000" },
    { "cut short inside the data source repository",
      "<Application><DataSourceRepository><DataObject id=\"1\"/><DataObj", obDataSourcesIndex, "" },
    { "cut short before any kind", "<Application><Head", obNone, "" },
    { "empty file", "", obNone, "" },
    { "repository found; garbage after it is never read",
      "<Application><Header><Version val=\"14000\"/></Header><ModelsRepository>&&&<<</bad>",
      obModel, "14000" },
};

// Looks for the exact bytes in the whole file, case sensitive. A file that cannot be opened gives
// false, the same as one without the text.
bool fileHas(const QString &aFile, const char *aText)
{
    QFile f(aFile);
    return f.open(QIODevice::ReadOnly) && f.readAll().contains(aText);
}

} // namespace

TEST_F(SourceKindTest, KindsAndVersionsOfSmallFiles)
{
    // The checks in the loop are EXPECTs, so a failing row does not keep the later ones from
    // running; the trace adds the row's name to the failure message.
    for (const SniffCase &c : sniffCases) {
        SCOPED_TRACE(c.name);
        // The string starts filled so that the rows expecting an empty version prove that the call
        // clears it. With an empty start they would pass even if the call left it untouched.
        QString version = QStringLiteral("stale");
        const TObjectType kind = XMLSourceContentTypeAndVersion(write(c.content), version);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(version, QString::fromUtf8(c.version));
    }
}

TEST_F(SourceKindTest, MissingFileOrFolderGivesNothing)
{
    // Neither path can be read as a file: none.xml was not written, and the second call gets the
    // folder itself. Both must end in obNone and a cleared version.
    QString version = QStringLiteral("stale");
    EXPECT_EQ(XMLSourceContentTypeAndVersion(dir.filePath(QStringLiteral("none.xml")), version),
              obNone);
    EXPECT_TRUE(version.isEmpty());
    // Filled again because the first call has just emptied it; otherwise the last check would hold
    // without the second call doing anything.
    version = QStringLiteral("stale");
    EXPECT_EQ(XMLSourceContentTypeAndVersion(dir.path(), version), obNone);
    EXPECT_TRUE(version.isEmpty());
}

// The head alone decides: a huge tail after the repository element, which is not even XML,
// does not change the answer, and a UTF-8 character split across the reading pieces is read
// whole.
TEST_F(SourceKindTest, LargeFileIsDecidedByItsHead)
{
    QByteArray head = "<Application><Header><Comment val=\"";
    // The size is read before the append. The opening text has 35 bytes, so 16384 - 35 - 1 = 16348
    // x's bring the head to 16383 bytes. The two-byte letter then has its first byte at offset
    // 16383, the last of the first 16 KiB, and its second at offset 16384.
    head += QByteArray(16 * 1024 - head.size() - 1, 'x');
    head += "\xd7\x90"; // a Hebrew letter across the first piece's end
    head += "\"/><Version val=\"14110.00\"/></Header><ProgramsRepository>";
    // Four MiB of opening brackets, which a parser reading on past the repository element would
    // have to reject.
    QByteArray content = head + QByteArray(4 * 1024 * 1024, '<');
    QString version;
    EXPECT_EQ(XMLSourceContentTypeAndVersion(write(content), version), obProgram);
    // The version stands after the split letter, so finding it shows that reading went on
    // correctly over the boundary.
    EXPECT_EQ(version, QStringLiteral("14110.00"));
}

TEST(SourceKind, IndexOrHeadersInAnyPlace)
{
    EXPECT_FALSE(IsIndexOrHeadersSource(obProgram, obModel, obNone));
    // Puts both refused kinds in turn in the first, second and third place, with programs in the
    // other two, so one of them is enough wherever it stands.
    for (const TObjectType refused : { obDataSourcesIndex, obProgramHeaders }) {
        EXPECT_TRUE(IsIndexOrHeadersSource(refused, obProgram, obProgram));
        EXPECT_TRUE(IsIndexOrHeadersSource(obProgram, refused, obProgram));
        EXPECT_TRUE(IsIndexOrHeadersSource(obProgram, obProgram, refused));
    }
}

// Every side of every three-way case is of the kind its file name says; the committed inputs
// that are not well-formed give an answer too, without an error escaping.
TEST(SourceKindCorpus, CasesAreOfTheKindTheirNamesSay)
{
    const QStringList folders = side_loading::CorpusCaseFolders(VELTRANE_CORPUS_DIR);
    if (folders.isEmpty())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    // Suffixes are matched at the end of the folder name, so the order of the rows does not
    // matter: a name ending in -DataSourcesIndex does not also end in -DataSources.
    const struct
    {
        const char *suffix;
        TObjectType kind;
    } byName[] = {
        { "-DataSourcesIndex", obDataSourcesIndex },
        { "-DataSources", obDataSource },
        { "-ProgramHeaders", obProgramHeaders },
        { "-ProjProps", obProjProps },
        { "-Models", obModel },
        { "-Progs", obProgs },
        { "-Helps", obHelp },
        { "-Rights", obRight },
        { "-Menus", obMenu },
        { "-Comps", obComponent },
    };
    int checked = 0;
    for (const QString &folder : folders) {
        const QString name = QFileInfo(folder).fileName();
        const QDir cases = QFileInfo(folder).dir();
        TObjectType expected = obNone;
        // Program cases carry more text after the marker, so it is searched for anywhere in the
        // name. It is tested first, and the loop below fills in a kind only while none is set.
        if (name.contains(QLatin1String("-Prg_")))
            expected = obProgram;
        for (const auto &n : byName) {
            if (expected == obNone && name.endsWith(QLatin1String(n.suffix)))
                expected = n.kind;
        }
        // A folder name that matches no marker says nothing about the kind, so there is nothing to
        // compare with.
        if (expected == obNone)
            continue;
        for (const char *side : { "base.xml", "ours.xml", "theirs.xml" }) {
            const QString file = cases.filePath(name + QLatin1Char('/') + QLatin1String(side));
            SCOPED_TRACE(file.toStdString());
            QString version;
            const TObjectType kind = XMLSourceContentTypeAndVersion(file, version);
            // The base.xml of these two cases is exempt from the checks on kind and version, but
            // it has still gone through the call above, so an exception from it would fail the
            // test. Their ours.xml and theirs.xml are checked like the others.
            const bool broken = name.startsWith(QLatin1String("Dhruvshelat_GITTESTNEW-82969249"))
                || name.startsWith(QLatin1String("ROCASistemas_ContaElec-5b189be0"));
            // The string_view makes this a comparison of the text; two plain char pointers would
            // be compared by address.
            if (!broken || side != std::string_view("base.xml")) {
                // A data source file or index of no data source has no data object, and so
                // no kind.
                const bool dataSourceKind
                    = expected == obDataSourcesIndex || expected == obDataSource;
                // The blank at the end of the searched text matters: it finds an object with
                // attributes but not the enclosing DataObjects element, which may well be there
                // when there are no objects.
                if (dataSourceKind && kind == obNone)
                    EXPECT_FALSE(fileHas(file, "<DataObject "));
                else
                    EXPECT_EQ(kind, expected);
                // Sources name their version in the header, except the index files of the
                // layout without one.
                if (expected != obDataSourcesIndex)
                    EXPECT_FALSE(version.isEmpty());
            }
            ++checked;
        }
    }
    // Guards against an empty pass, where folders exist but none of their names was recognized.
    EXPECT_GT(checked, 0);
}
