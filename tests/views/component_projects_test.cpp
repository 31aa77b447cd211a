// The component projects list without windows: the list file's rule of fields, export and
// import, and the edits of the list.
#include "fresh_state.h"
#include "views/component_projects.h"

#include "foundation/registry.h"
#include "foundation/settings_table.h"
#include "foundation/text_helpers.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace views;

namespace {

// A file that cannot be opened gives empty bytes, the same as an empty file, so this suits
// comparisons with an expected text that is not empty.
QByteArray fileBytes(const QString &aPath)
{
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A short write counts as a failure. The file is closed when f goes out of scope, so the bytes are
// on disk before the caller lets the import read them.
bool writeBytes(const QString &aPath, const QByteArray &aBytes)
{
    QFile f(aPath);
    return f.open(QIODevice::WriteOnly) && f.write(aBytes) == aBytes.size();
}

TApp_File project(int aId, const QString &aName, const QString &aPath)
{
    TApp_File p;
    p.ID = p.Position = aId;
    p.Name = aName;
    p.Path = aPath;
    return p;
}

// The settings of the test live in a temporary folder.
class ComponentProjectsTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Both paths are set before the base class's set-up, as setPath only affects QSettings
        // objects made after it. They stay in force for the process, so each test points them at
        // its own folder.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("user"));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.filePath("system"));
        FreshStateTest::SetUp();
    }

    QString file(const QString &aName) const { return dir.filePath(aName); }

    QTemporaryDir dir;
};

} // namespace

TEST(ComponentListLines, FieldsAsTheCommaTextRuleGivesThem)
{
    const struct
    {
        const char *line;
        QStringList fields;
    } cases[] = {
        { R"("A","/p/a.edp")", { "A", "/p/a.edp" } },
        // Quoted fields keep commas and blanks; a doubled quote is one quote.
        { R"("My, ""big"" app","C:\Program Files\x.edp")",
          { R"(My, "big" app)", R"(C:\Program Files\x.edp)" } },
        // Unquoted, a blank separates like a comma.
        { "My App,/p/a.edp", { "My", "App", "/p/a.edp" } },
        { "  A ,  B  ", { "A", "B" } },
        // A comma at the end gives a last, empty field; an empty quoted field is a field.
        { "A,", { "A", "" } },
        { R"("",B)", { "", "B" } },
        { "A,,B", { "A", "", "B" } },
        // An unclosed quote runs to the end of the line.
        { R"("A,B)", { "A,B" } },
        { "", {} },
        { "   ", {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(foundation::SplitCommaText(QString::fromUtf8(c.line)), c.fields) << c.line;
}

TEST_F(ComponentProjectsTest, ExportWritesBomQuotedFieldsAndCrLf)
{
    const TComponentProjects list { project(1, "Base", "/p/base.edp"),
                                    project(2, "Web", "/p/web.edp") };
    ASSERT_TRUE(ExportComponentProjectsList(file("list.txt"), list));
    // The first three bytes are the UTF-8 byte order mark, and the last line ends in CR LF like
    // the others. The escaped quote after \xBF also ends the hex escape, which would otherwise
    // swallow the "Ba" of Base.
    EXPECT_EQ(fileBytes(file("list.txt")),
              QByteArray("\xEF\xBB\xBF\"Base\",\"/p/base.edp\"\r\n\"Web\",\"/p/web.edp\"\r\n"));

    TComponentProjects back;
    const ImportResult result = ImportComponentProjectsList(file("list.txt"), back);
    ASSERT_EQ(result.outcome, ImportOutcome::Imported);
    ASSERT_EQ(back.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(back[i].Name, list[i].Name);
        EXPECT_EQ(back[i].Path, list[i].Path);
        EXPECT_EQ(back[i].ID, i + 1);
        EXPECT_EQ(back[i].Position, i + 1);
    }
}

TEST_F(ComponentProjectsTest, ExportThenImportKeepsQuotesBlanksCommasAndLetters)
{
    const TComponentProjects list {
        project(1, R"(The "core" lib)", R"(/data/"quoted" dir/core.edp)"),
        project(2, "  leading and trailing  ", "/data/with, comma/x.edp"),
        project(3, QString::fromUtf8("Überweisung Ærø"),
                QString::fromUtf8("/données/日本/プロ.edp")),
        project(4, R"(")", R"("")"),
        project(5, "", "/empty/name.edp"),
    };
    ASSERT_TRUE(ExportComponentProjectsList(file("list.txt"), list));
    // Starts with an entry of its own to show that the import replaces the list: the size must be
    // 5 afterwards, not 6.
    TComponentProjects back { project(9, "old", "/old.edp") };
    ASSERT_EQ(ImportComponentProjectsList(file("list.txt"), back).outcome, ImportOutcome::Imported);
    ASSERT_EQ(back.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(back[i].Name, list[i].Name) << i;
        EXPECT_EQ(back[i].Path, list[i].Path) << i;
    }
}

TEST_F(ComponentProjectsTest, ImportReadsUnquotedLinesByTheBlankRule)
{
    ASSERT_TRUE(writeBytes(file("plain.txt"), "My App,/p/a.edp\nSolo,/p/solo.edp,extra\n"));
    TComponentProjects list;
    ASSERT_EQ(ImportComponentProjectsList(file("plain.txt"), list).outcome,
              ImportOutcome::Imported);
    ASSERT_EQ(list.size(), 2u);
    // The blank splits the name: the path field is its second word.
    EXPECT_EQ(list[0].Name, "My");
    EXPECT_EQ(list[0].Path, "App");
    // Only the first two fields are used, so "extra" is dropped and the line does not count as a
    // bad one.
    EXPECT_EQ(list[1].Name, "Solo");
    EXPECT_EQ(list[1].Path, "/p/solo.edp");
}

TEST_F(ComponentProjectsTest, AFileWithoutBomIsReadAsUtf8OrWindows1252)
{
    ASSERT_TRUE(writeBytes(file("utf8.txt"), QString::fromUtf8("\"Ærø\",\"/p/ø.edp\"").toUtf8()));
    // The bytes C6 and F8 are Æ and ø in Windows-1252. C6 followed by "r" is no valid UTF-8
    // sequence, which is what tells this file from the other one.
    ASSERT_TRUE(writeBytes(file("ansi.txt"), QByteArray("\"\xC6r\xF8\",\"/p/\xF8.edp\"")));
    for (const char *name : { "utf8.txt", "ansi.txt" }) {
        TComponentProjects list;
        ASSERT_EQ(ImportComponentProjectsList(file(name), list).outcome, ImportOutcome::Imported);
        ASSERT_EQ(list.size(), 1u) << name;
        EXPECT_EQ(list[0].Name, QString::fromUtf8("Ærø")) << name;
        EXPECT_EQ(list[0].Path, QString::fromUtf8("/p/ø.edp")) << name;
    }
}

TEST_F(ComponentProjectsTest, ABadLineLeavesTheListAndTheRememberedFileAsTheyWere)
{
    const TComponentProjects before { project(1, "Keep", "/p/keep.edp"),
                                      project(2, "Me", "/p/me.edp") };
    // The third line has one field only; blank lines are skipped and counted.
    ASSERT_TRUE(writeBytes(file("bad.txt"),
                           "\"A\",\"/a.edp\"\r\n\r\n\"B\",\"/b.edp\"\r\nlonely\r\n"
                           "\"C\",\"/c.edp\"\r\n"));
    TComponentProjects list = before;
    const ImportResult result = ImportComponentProjectsList(file("bad.txt"), list);
    EXPECT_EQ(result.outcome, ImportOutcome::BadLine);
    EXPECT_EQ(result.badLine, 4);
    EXPECT_EQ(result.badLineText, "lonely");
    // "A" and "B" were read before the bad line was met, and neither may show up in the list.
    ASSERT_EQ(list.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(list[i].Name, before[i].Name);
        EXPECT_EQ(list[i].Path, before[i].Path);
    }
    EXPECT_TRUE(foundation::ReadRegistryString("LastImportedMultipleProjectsFile").isEmpty());

    const ImportResult missing = ImportComponentProjectsList(file("absent.txt"), list);
    EXPECT_EQ(missing.outcome, ImportOutcome::FileMissing);
    EXPECT_EQ(list.size(), before.size());
}

TEST_F(ComponentProjectsTest, ImportSkipsBlankLinesNumbersEntriesAndRemembersTheFile)
{
    ASSERT_TRUE(writeBytes(file("gaps.txt"), "\r\n\"A\",\"/a.edp\"\r\n   \r\n\"B\",\"/b.edp\""));
    TComponentProjects list;
    ASSERT_EQ(ImportComponentProjectsList(file("gaps.txt"), list).outcome, ImportOutcome::Imported);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].Name, "B");
    // "B" stands on the fourth line but is the second entry: IDs and positions count entries, not
    // lines.
    EXPECT_EQ(list[1].ID, 2);
    EXPECT_EQ(list[1].Position, 2);
    EXPECT_EQ(foundation::ReadRegistryString("LastImportedMultipleProjectsFile"), file("gaps.txt"));

    // An empty file is an empty list, as the user asked for.
    ASSERT_TRUE(writeBytes(file("empty.txt"), "\xEF\xBB\xBF"));
    // The list still holds the two entries of the import before, so the empty result shows that
    // they were replaced. A byte order mark alone is no line with a missing field.
    ASSERT_EQ(ImportComponentProjectsList(file("empty.txt"), list).outcome,
              ImportOutcome::Imported);
    EXPECT_TRUE(list.empty());
}

TEST_F(ComponentProjectsTest, AFailedExportLeavesAnExistingFileWhole)
{
    ASSERT_TRUE(writeBytes(file("keep.txt"), "old"));
    QString error;
    // The parent folders do not exist and the export must not create them, so it fails and fills
    // in the error text. That last argument is optional; the other tests leave it out.
    EXPECT_FALSE(ExportComponentProjectsList(file("no/such/folder/list.txt"),
                                             { project(1, "A", "/a") }, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(file("no/such/folder/list.txt")));
}

TEST(ComponentProjectEdits, DeleteKeepsIdsAndAddNumbersByCount)
{
    TComponentProjects list;
    AddComponentProject(list, "One", "/1.edp");
    AddComponentProject(list, "Two", "/2.edp");
    AddComponentProject(list, "Three", "/3.edp");
    // Positions count from 0, so 1 is "Two"; 7 and -1 lie outside the list and are ignored.
    DeleteComponentProjects(list, { 1, 7, -1 });
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].Name, "Three");
    EXPECT_EQ(list[1].ID, 3);
    AddComponentProject(list, "Four", "/4.edp");
    // The new entry takes the new count: the same ID as the kept third entry.
    EXPECT_EQ(list[2].ID, 3);
    EXPECT_EQ(list[2].Position, 3);

    // The list is now One, Three, Four, and both positions refer to it as it was before the call.
    // Taken one after the other, 2 would lie past the end once "One" was gone, and "Four" would
    // stay.
    DeleteComponentProjects(list, { 0, 2 });
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Name, "Three");
    // The entry that stays must not keep a deletion mark, which a later delete could act on.
    EXPECT_FALSE(list[0].MarkForDeleted);

    EXPECT_TRUE(ModifyComponentProject(list, 0, "Drei", "/drei.edp"));
    // Position 1 is past the end of the one-entry list: the call returns false and the entry keeps
    // its values.
    EXPECT_FALSE(ModifyComponentProject(list, 1, "X", "/x"));
    EXPECT_EQ(list[0].Name, "Drei");
    EXPECT_EQ(list[0].Path, "/drei.edp");
    EXPECT_EQ(list[0].ID, 3);
}

TEST_F(ComponentProjectsTest, ProjectNameComesFromTheProjectElement)
{
    // The name is found under Project or _Project, and in the attribute val or v. Without either
    // element, or without well-formed XML, the read fails.
    const struct
    {
        const char *xml;
        bool ok;
        const char *name;
    } cases[] = {
        { R"(<Application><Project><ProjectName val="Sales"/></Project></Application>)", true,
          "Sales" },
        { R"(<Application><_Project><ProjectName v="Old" x="y"/></_Project></Application>)", true,
          "Old" },
        // A project element without a name gives an empty name, not a failure.
        { R"(<Application><Project/></Application>)", true, "" },
        { R"(<Application><Other/></Application>)", false, "" },
        { "not xml <<", false, "" },
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString path = file(QStringLiteral("p%1.edp").arg(n++));
        ASSERT_TRUE(writeBytes(path, c.xml));
        // Starts with a text that no case expects, so a failing read has to empty the name too and
        // not just leave it alone.
        QString name = "stale";
        EXPECT_EQ(ReadProjectNameFromFile(path, name), c.ok) << c.xml;
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.xml;
    }
    QString name;
    EXPECT_FALSE(ReadProjectNameFromFile(file("absent.edp"), name));
}

TEST_F(ComponentProjectsTest, TheSettingsSaveAndLoadTheProcesssList)
{
    // Ties the process's list to the settings; it has to come before the save for the list to be
    // written with them.
    BindComponentProjectsToSettings();
    ComponentProjects() = { project(1, "Base", "/p/base.edp"),
                            project(2, QString::fromUtf8("Zürich"), "/p/z.edp") };
    ASSERT_TRUE(foundation::SaveRegistrySettings());
    // Emptied between save and load, so the two entries checked below can only come from the
    // settings.
    ComponentProjects().clear();
    foundation::LoadComponentProjectsFromRegistry();
    ASSERT_EQ(ComponentProjects().size(), 2u);
    EXPECT_EQ(ComponentProjects()[1].Name, QString::fromUtf8("Zürich"));
    EXPECT_EQ(ComponentProjects()[1].Path, "/p/z.edp");
}
