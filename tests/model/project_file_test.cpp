/*
 * Checks how a project file is turned into a source folder, name and version, and how unusable
 * files are reported. ReadProjectFile returns the folder and an aborted flag, while the name and
 * version flags go to global state, so the tests look at both. Smaller tests cover finding quoted
 * literals before a keyword, recognising XML data sources by their child elements, and taking the
 * Magic.ini file name from the settings. Files are written to a scratch folder, and messages are
 * recorded so that their text can be compared.
 */
#include "foundation/messages.h"
#include "foundation/registry.h"
#include "foundation/version_rules.h"
#include "model/loading/workspace.h"
#include "model/project_file.h"
#include "model/store.h"
#include "reader_fixture.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace model;

namespace {

class ProjectFileTest : public model_test::ReaderFixture
{
protected:
    void SetUp() override
    {
        // The base must run first: it puts an empty Magic.ini in the workspace, which the last
        // test removes again.
        ReaderFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    // Returns the path of the written file, ready to be passed to ReadProjectFile.
    QString write(const char *aName, const QByteArray &aContent) const
    {
        return dir.write(aName, aContent);
    }
    model_test::ScratchFolder dir;
    foundation::RecordingMessageService messages;
    // Holds on to the recorder above, so it must be declared after it: members are destroyed in
    // reverse order, and this one has to go first.
    foundation::ScopedMessageService scoped { messages };
};

TEST_F(ProjectFileTest, AProjectFileGivesItsSourceFolderNameAndVersion)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("Sources/Main"));
    // The folder needs at least one source file; one without any is reported as missing sources,
    // as the cases further down show.
    write("Sources/Main/Progs.xml", "<Application/>");
    const QString edp = write("p.edp", R"(<?xml version="1.0"?>
<Application><Project>
  <ProjectName id="1" val="ignored"/>
  <SourceDirectory val="Sources\Main"/>
  <Version val="12.03"/>
</Project></Application>)");
    const ProjectFileResult result = ReadProjectFile(edp);
    const QString &folder = result.sourceFolder;
    const QString expected = QDir(dir.path()).filePath("Sources/Main");
    EXPECT_EQ(folder, expected) << "Windows separators are converted";
    EXPECT_EQ(loadingWorkspace().load.ProjectSourceFolder, expected);
    EXPECT_EQ(loadingWorkspace().current.ProjectName, "1")
        << "the first attribute, whatever its name";
    // The version is kept twice, in the global flags and in the current data, and both must agree.
    EXPECT_TRUE(foundation::SourceVersionFlags().UniPaaS2);
    EXPECT_TRUE(loadingWorkspace().current.UniPaaS2);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_FALSE(result.aborted);
}

// The val attribute of Version must win over min, although min comes first. Versions 12.03 and 12
// turn UniPaaS2 on in the other tests, so the flag staying off here shows that 13020 was read and
// not 12.0.
TEST_F(ProjectFileTest, TheUnderscoreProjectElementAndOtherVersionsAreRead)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("Source"));
    write("Source/prg_1.XML", "<Application/>"); // any spelling of a source name
    const QString edp = write("q.edp", R"(<Application><_Project>
  <ProjectName val="MagicXPA"/><SourceDirectory val="Source"/><Version min="12.0" val="13020"/>
</_Project></Application>)");
    EXPECT_EQ(ReadProjectFile(edp).sourceFolder, QDir(dir.path()).filePath("Source"));
    EXPECT_EQ(loadingWorkspace().current.ProjectName, "MagicXPA");
    EXPECT_FALSE(foundation::SourceVersionFlags().UniPaaS2);
    EXPECT_FALSE(loadingWorkspace().current.UniPaaS2);
}

TEST_F(ProjectFileTest, UnusableProjectFilesAreReported)
{
    struct Case
    {
        const char *name;
        QByteArray content;
        const char *message; // empty: nothing is shown
        // Compared with the aborted flag as 0 or 1. Text that is not XML is reported without
        // aborting, while well-formed files lacking a project, a source folder setting or sources
        // do abort.
        int loadAborted;
    };
    const Case cases[] = {
        { "notxml.edp", "this is not < xml", "Project file seems invalid.", 0 },
        { "noproject.edp", "<Application><Other/></Application>", "Project file seems invalid.",
          1 },
        { "nosource.edp", "<Application><Project><ProjectName val=\"P\"/></Project></Application>",
          "Project file seems invalid.", 1 },
        { "missing.edp",
          "<Application><Project><ProjectName val=\"P\"/><SourceDirectory val=\"Gone\"/>"
          "<Version val=\"12\"/></Project></Application>",
          "Source files are missing.", 1 },
        // A folder that exists but holds no sources gives nothing to load either: the
        // project file's own folder, the same left empty, or a folder of other files.
        { "dot.edp",
          "<Application><Project><ProjectName val=\"P\"/><SourceDirectory val=\".\"/>"
          "<Version val=\"12\"/></Project></Application>",
          "Source files are missing.", 1 },
        { "blank.edp",
          "<Application><Project><ProjectName val=\"P\"/><SourceDirectory val=\"\"/>"
          "<Version val=\"12\"/></Project></Application>",
          "Source files are missing.", 1 },
        { "other.edp",
          "<Application><Project><ProjectName val=\"P\"/><SourceDirectory val=\"Other\"/>"
          "<Version val=\"12\"/></Project></Application>",
          "Source files are missing.", 1 },
        // Names that only look like sources' names, and a folder with a source's name.
        { "nearmiss.edp",
          "<Application><Project><ProjectName val=\"P\"/><SourceDirectory val=\"NearMiss\"/>"
          "<Version val=\"12\"/></Project></Application>",
          "Source files are missing.", 1 },
    };
    // The folders are made before the loop because the cases refer to them by name; "Gone" is left
    // out on purpose so that its case finds no folder.
    ASSERT_TRUE(QDir(dir.path()).mkpath("Other"));
    write("Other/readme.txt", "not a source");
    // Creates NearMiss as well as a directory inside it that is named like a source, so the check
    // has to tell files from directories.
    ASSERT_TRUE(QDir(dir.path()).mkpath("NearMiss/Prg_2.xml"));
    // Each name breaks the pattern in one place: no underscore, an extra ending, a cut extension,
    // or a letter in front.
    for (const char *name : { "NearMiss/Prg1.xml", "NearMiss/Prg_1.xml.bak", "NearMiss/Prg_1.xm",
                              "NearMiss/xProgs.xml", "NearMiss/Progs.xml.txt" })
        write(name, "<Application/>");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Messages pile up in the recorder, so without this the count of one below would hold for
        // the first case only.
        messages.shown.clear();
        const QString path = write(c.name, c.content);
        const ProjectFileResult result = ReadProjectFile(path);
        EXPECT_TRUE(result.sourceFolder.isEmpty());
        ASSERT_EQ(messages.shown.size(), 1);
        // The message is followed by an empty line and the full path of the project file.
        EXPECT_EQ(messages.shown[0].text,
                  QString::fromLatin1(c.message) + QStringLiteral("\r\n\r\n") + path);
        EXPECT_EQ(int(result.aborted), c.loadAborted);
    }
    // A missing source folder still takes the name and version from the file.
    EXPECT_EQ(loadingWorkspace().current.ProjectName, "P");
    EXPECT_TRUE(loadingWorkspace().current.UniPaaS2);

    messages.shown.clear();
    // Neither an absent file nor one holding just an XML declaration shows a message or aborts;
    // the empty folder is the only sign that nothing can be loaded.
    const ProjectFileResult absent = ReadProjectFile(dir.filePath("absent.edp"));
    EXPECT_TRUE(absent.sourceFolder.isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty()) << "a missing file is not reported";
    const ProjectFileResult empty
        = ReadProjectFile(write("empty.edp", "<?xml version=\"1.0\"?>\n"));
    EXPECT_TRUE(empty.sourceFolder.isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty()) << "a document without a root is not reported";
    EXPECT_FALSE(absent.aborted);
    EXPECT_FALSE(empty.aborted);
}

TEST_F(ProjectFileTest, QuotedLiteralsInFrontOfAKeyword)
{
    struct Case
    {
        const char *expression;
        const char *keyword;
        bool found;
        QStringList literals;
    };
    // A keyword inside quotes does not count, so 'a DSOURCE b' gives false. A keyword with no
    // literal before it is still found and adds one empty string, which differs from the empty
    // list of a failed search. In 1+'X'P the keyword P starts at the last character and is not
    // found, whereas a bare DSOURCE is, since it starts earlier.
    const Case cases[] = {
        { "'Orders'DSOURCE+'Lines'DSOURCE", "DSOURCE", true, { "Orders", "Lines" } },
        { "'a DSOURCE b'", "DSOURCE", false, {} },
        { "5+DSOURCE(1)", "DSOURCE", true, { "" } },
        { "''DSOURCE", "DSOURCE", true, { "" } },
        { "'X'PROG", "PROG", true, { "X" } },
        { "1+'X'P", "P", false, {} }, // the keyword starts at the last character
        { "DSOURCE", "DSOURCE", true, { "" } },
        { "", "PROG", false, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expression);
        // Starting with an old entry proves that the list is replaced, even when the search
        // returns false.
        QStringList literals { "stale" };
        EXPECT_EQ(FindQuotedLiterals(c.expression, c.keyword, literals), c.found);
        EXPECT_EQ(literals, c.literals);
    }
}

// Only direct children count. The first two objects match by MetaTreeBu and SchemaPreFields; the
// third has just a longer name, MetaTreeBuffer, and a schema element one level too deep; the
// fourth has no children.
TEST_F(ProjectFileTest, SchemaChildrenMarkXMLDataSources)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<R>
        <DataObject><MetaTreeBu val="1"/></DataObject>
        <DataObject><SchemaPreFields/></DataObject>
        <DataObject><MetaTreeBuffer val="1"/><Other><SchemaDoc/></Other></DataObject>
        <DataObject/></R>)"));
    std::vector<bool> marks;
    for (pugi::xml_node node : doc.document_element().children())
        marks.push_back(HasXMLSchemaChild(node));
    EXPECT_EQ(marks, (std::vector<bool> { true, true, false, false }));
    // A null node is a valid argument and gives false.
    EXPECT_FALSE(HasXMLSchemaChild(pugi::xml_node()));
}

TEST_F(ProjectFileTest, MagicIniIsTakenFromTheSettingsOnceForTheRun)
{
    // Both scopes of the INI format are redirected before the configuration is reset, because
    // setPath has no effect on QSettings objects that already exist.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("user"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.filePath("system"));
    foundation::ResetRegistryConfig();
    foundation::RegistryConfig().RegistryKey = QStringLiteral("Software\\Corbisant 4");
    const QString first = write("first.ini", "[MAGIC_DATABASES]\nStore=JSON,x\n");
    const QString second = write("second.ini", "[MAGIC_DATABASES]\nOther=JSON,x\n");
    ASSERT_TRUE(foundation::WriteRegistryString("MagicINIFileName", first));

    // Drops the empty Magic.ini set by the base fixture. While that object is present the settings
    // are not consulted; with the pointer null, the next question about a database name loads the
    // file named there.
    loadingWorkspace().load.MagicINI.reset();
    EXPECT_TRUE(IsJSONDatabaseName("Store"));
    EXPECT_FALSE(IsJSONDatabaseName("Other"));
    // The setting now names second.ini, but the content of first.ini is already held in the
    // workspace, so Store stays known and Other unknown.
    ASSERT_TRUE(foundation::WriteRegistryString("MagicINIFileName", second));
    EXPECT_TRUE(IsJSONDatabaseName("Store")) << "a later change of the setting has no effect";
    EXPECT_FALSE(IsJSONDatabaseName("Other"));
    // Keeps the registry key chosen here from reaching later tests.
    foundation::ResetRegistryConfig();
}

} // namespace
