// Program loading for the merge: the program-name lookups of a side from the project folder,
// the component usage list, logical names, the component data and the derived form values.

#include "foundation/default_property_names.h"
#include "foundation/messages.h"
#include "foundation/registry.h"
#include "foundation/vocabulary_state.h"
#include "merge/merge_store.h"
#include "merge/program_names.h"
#include "merge/task_merge.h"
#include "record_fill.h"
#include "records/compare_records.h"
#include "text/side_fixture.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace merge;
using namespace records;
using model::projectStore;
using model::TComp_Data;

namespace {

// The trailing slash is part of the value: LoadProgramHeaders gets it as it stands, and the tests
// build file paths by putting a name straight after such a folder, as copyProject's callers do.
const QString kProject = QStringLiteral(VELTRANE_FIXTURES_DIR "/program_names/project/Source/");
const QString kComponent = QStringLiteral(VELTRANE_FIXTURES_DIR "/program_names/component");

// GoogleTest builds a new fixture object for each test, so the recorded messages and the temporary
// folder start empty every time. The project slots are reached through the global projectStore(),
// not through a member.
class ProgramNamesTest : public text_test::SideFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the recording service is in
        // place just for the span between the two.
        SideFixture::SetUp();
        foundation::setMessageService(&messages);
    }
    void TearDown() override
    {
        // The service was registered as a pointer to a member of this object. It has to be taken
        // out before the fixture is destroyed, or the global pointer would outlive what it points
        // to.
        foundation::setMessageService(nullptr);
        SideFixture::TearDown();
    }

    // Returns a reference into the global store, so what a test writes through it is what the
    // functions under test read. Slot 300 is named from the source branch's project and 302 from
    // the target branch's; slot 301 is the target side.
    TComp_Data &side(int n) { return projectStore().Comp_Data.at(std::size_t(n)); }

    // A copy of the fixture project in a temporary folder, to be changed by the test.
    QString copyProject()
    {
        const QDir source(kProject);
        // QDir::Files lists plain files only, so subfolders of the fixture project are not copied.
        for (const QString &name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), temp.filePath(name));
        // QTemporaryDir::path() ends without a separator. The slash is added here because callers
        // append file names directly, as in folder + "Progs.xml".
        return temp.path() + QLatin1Char('/');
    }

    // Replaces the whole content, and the file is closed when the QFile goes out of scope. The
    // helper returns void because ASSERT_TRUE needs that; a failed assertion leaves this helper
    // but not the calling test.
    void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Refers slot 300 to the programs with these ISNs through Call Program operations.
    void callPrograms(std::initializer_list<int> isns)
    {
        // Operations are appended, so repeated calls add up. Each number is a program's ISN, the
        // value found in ProgramISN of the lookup, and not its outline number.
        for (int isn : isns) {
            TOperation_Call_Task call;
            call.Mode = QLatin1Char('P');
            call.CallObject_v10ID = isn;
            side(300).Operations_Call_Task.push_back(call);
        }
    }

    foundation::RecordingMessageService messages;
    QTemporaryDir temp;
};

TEST_F(ProgramNamesTest, LookupTakesOutlineNumbersAndHeaderDetails)
{
    // The ancestor is named from the target branch's project, which has no programs file.
    programNamesState().SourceBranchProjectSourcePath = kProject;
    programNamesState().TargetBranchProjectSourcePath = temp.path();
    LoadProgramNames(300);
    LoadProgramNames(302);

    const std::vector<TProgramNameLookup> &lookup = side(300).ProgramHeaders;
    // Five outline children give six entries; ids 0 and -2 are skipped without being counted,
    // so the last two entries stay empty.
    ASSERT_EQ(lookup.size(), 6u);
    // Pairs of ProgramID and ProgramISN. The size is the child count plus one (5 + 1 = 6) because
    // numbering starts at 1 and entry 0 stays unused. Two children are skipped, so ISNs 1, 5 and 7
    // take numbers 1 to 3 without a gap.
    const std::vector<std::pair<int, int>> expectedIds
        = { { 0, 0 }, { 1, 1 }, { 2, 5 }, { 3, 7 }, { 0, 0 }, { 0, 0 } };
    for (std::size_t i = 0; i < lookup.size(); ++i) {
        EXPECT_EQ(lookup[i].ProgramID, expectedIds[i].first) << i;
        EXPECT_EQ(lookup[i].ProgramISN, expectedIds[i].second) << i;
    }
    EXPECT_EQ(lookup[1].ProgramName, "Main Program");
    EXPECT_EQ(lookup[1].TaskType, QLatin1Char('B'));
    EXPECT_EQ(lookup[1].LastUpdate, "2024/03/01 10:15:00");
    EXPECT_EQ(lookup[2].ProgramName, "Orders");
    EXPECT_EQ(lookup[2].TaskType, QLatin1Char('O'));
    // As many headers as programs: the program files are not read, and an empty description
    // stays empty.
    EXPECT_EQ(lookup[3].ProgramName, "");
    EXPECT_EQ(lookup[3].TaskType, QLatin1Char(' '));
    EXPECT_TRUE(side(302).ProgramHeaders.empty());
    // Slot 302 was loaded from a folder without a programs file; that counts as an empty project,
    // not as an error to report.
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Equal counts of headers and programs keep the loader away from the program files. Taking one
// header out makes the counts differ, 4 against 5, and brings in the fallback that reads the files
// of referenced programs.
TEST_F(ProgramNamesTest, HeaderCountMismatchFillsOnlyWhatTheHeadersLeftEmpty)
{
    const QString folder = copyProject();
    // Four headers for five outline programs.
    QFile headers(folder + "ProgramHeaders.xml");
    ASSERT_TRUE(headers.open(QIODevice::ReadOnly));
    QByteArray bytes = headers.readAll();
    headers.close();
    const qsizetype cut = bytes.indexOf("<Program>\n      <Header id=\"11\"");
    // indexOf gives -1 when the text is not found. The search text includes the line break and the
    // indentation, so a reformatted fixture file stops the test here instead of having the wrong
    // bytes removed.
    ASSERT_GT(cut, 0);
    // The 10 is the length of the closing tag "</Program>", so the cut runs from the start of the
    // element through its end tag. Header 11 belongs to none of the outline ISNs 1, 5 and 7, so
    // those three keep their headers.
    bytes.remove(cut, bytes.indexOf("</Program>", cut) + 10 - cut);
    writeFile(folder + "ProgramHeaders.xml", bytes);

    programNamesState().SourceBranchProjectSourcePath = folder;
    // Program 1 has no file of its own; 5 and 7 have.
    callPrograms({ 1, 5, 7 });
    LoadProgramNames(300);

    const std::vector<TProgramNameLookup> &lookup = side(300).ProgramHeaders;
    ASSERT_EQ(lookup.size(), 6u);
    // A missing program file leaves the header's name; a name from the headers is not
    // replaced, and the headers' task type and stamp survive the fallback.
    EXPECT_EQ(lookup[1].ProgramName, "Main Program");
    EXPECT_EQ(lookup[1].TaskType, QLatin1Char('B'));
    EXPECT_EQ(lookup[2].ProgramName, "Orders");
    EXPECT_EQ(lookup[2].TaskType, QLatin1Char('O'));
    EXPECT_EQ(lookup[2].LastUpdate, "2024/03/02 11:00:00");
    // The header without a description is named from its program file.
    EXPECT_EQ(lookup[3].ProgramName, "Invoices");
}

TEST_F(ProgramNamesTest, HeaderWithoutIdNamesNoEntry)
{
    const QString folder = copyProject();
    QFile headers(folder + "ProgramHeaders.xml");
    ASSERT_TRUE(headers.open(QIODevice::ReadOnly));
    QByteArray bytes = headers.readAll();
    headers.close();
    ASSERT_TRUE(bytes.contains("<Header id=\"11\""));
    // QByteArray::replace changes the buffer in place and returns it. Only the attribute goes, the
    // element stays, so there are still five headers and the fallback on program files does not
    // come into play.
    writeFile(folder + "ProgramHeaders.xml", bytes.replace("<Header id=\"11\"", "<Header"));
    programNamesState().SourceBranchProjectSourcePath = folder;
    LoadProgramNames(300);

    const std::vector<TProgramNameLookup> &lookup = side(300).ProgramHeaders;
    ASSERT_EQ(lookup.size(), 6u);
    // Entries 0, 4 and 5 have ProgramISN 0. A header whose missing id were taken as 0 would match
    // them and put its name there.
    for (std::size_t i : { 0u, 4u, 5u })
        EXPECT_EQ(lookup[i].ProgramName, "") << i;
}

TEST_F(ProgramNamesTest, WithoutHeadersTheReferencedProgramsAreNamedFromTheirFiles)
{
    const QString folder = copyProject();
    ASSERT_TRUE(QFile::remove(folder + "ProgramHeaders.xml"));
    programNamesState().SourceBranchProjectSourcePath = folder;
    // Program 7 is not referenced: it stays without a name.
    callPrograms({ 5, 1 });
    LoadProgramNames(300);

    const std::vector<TProgramNameLookup> &lookup = side(300).ProgramHeaders;
    ASSERT_EQ(lookup.size(), 6u);
    // Program 1 is referenced but has no file of its own, and without headers there is no other
    // source for its name.
    EXPECT_EQ(lookup[1].ProgramName, "");
    // The file's text differs from the header's plain "Orders", which shows where the name was
    // taken from.
    EXPECT_EQ(lookup[2].ProgramName, "Orders from its file");
    // A null character means that no header ever set the type. That differs from the blank which a
    // header without a type leaves, as entry 3 of the first test has it.
    EXPECT_TRUE(lookup[2].TaskType.isNull());
    EXPECT_EQ(lookup[3].ProgramName, "");
}

TEST_F(ProgramNamesTest, BrokenProgramsFileIsReportedAndGivesNoEntries)
{
    const QString folder = copyProject();
    // The opened elements are never closed, so the file exists but cannot be parsed. This is
    // unlike a missing programs file, which passes without a message.
    writeFile(folder + "Progs.xml", "<Application><ProgramsRepositoryOutLine><Programs>");
    programNamesState().SourceBranchProjectSourcePath = folder;
    LoadProgramNames(300);

    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, "Error: " + folder + "Progs.xml - XML structure invalid!");
    // The loop accepts an empty list as well as unfilled entries; what counts is that no entry
    // carries a program.
    for (const TProgramNameLookup &entry : side(300).ProgramHeaders)
        EXPECT_EQ(entry.ProgramISN, 0);
}

TEST_F(ProgramNamesTest, HeadersListIsReadInOrder)
{
    // Both start with wrong values, three entries and a count of -1, to show that the call sets
    // them itself: the list grows to 5 here and is emptied by the second call.
    std::vector<TProgramHeaders> list(3);
    int count = -1;
    LoadProgramHeaders(list, kProject, count);
    ASSERT_EQ(count, 5);
    ASSERT_EQ(list.size(), 5u);
    // ProgramID is the header's position counted from 1, so index 3 gives 4, while ProgramISN is
    // the header's own id. This list also holds programs that the outline does not have.
    EXPECT_EQ(list[3].ProgramID, 4);
    EXPECT_EQ(list[3].ProgramISN, 9);
    EXPECT_EQ(list[3].ProgramName, "Not in the outline");
    // Missing elements give empty texts; the stamp keeps its blank.
    EXPECT_EQ(list[3].LastUpdate, " ");

    LoadProgramHeaders(list, temp.path(), count);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(list.empty());
}

TEST_F(ProgramNamesTest, UsageListRegistersEachReferenceOncePerSlotAndComponent)
{
    for (int slot : { 300, 301 }) {
        TComp_Data &s = side(slot);
        s.Magic_Components.resize(2);
        // The component with Component_ID 2 sits at index 1, so a lookup that took the ID for an
        // index would miss it. Its v10_ID of 12 differs from both, which keeps the two ways of
        // naming a component apart.
        s.Magic_Components[1]
            = filled<records::TMagic_Component>([&](records::TMagic_Component &r) {
                  r.Component_ID = 2;
                  r.Component_Name = "Lib";
                  r.v10_ID = 12;
              });
        s.Table_Fields.push_back(filled<records::TTable_Field>(
            [&](records::TTable_Field &r) { r.Magic_Component_ID = 2; }));
    }
    TComp_Data &source = side(300);
    source.Operations_Link.push_back({});
    source.Operations_Link.back().Magic_Component_ID = 12; // a v10_ID
    source.Menu_Entries.push_back({});
    source.Menu_Entries.back().Rights_Magic_Component_ID = 2;
    source.Model_Properties.push_back({});
    source.Model_Properties.back().Name = "SelectProgram";
    source.Model_Properties.back().Magic_Component_ID = 2;
    // Only the sub-model names a component: the row's own component 0 is registered.
    source.Model_Properties.push_back({});
    source.Model_Properties.back().SubModel_Magic_Component_ID = 2;

    CollectComponentUsage(300);
    CollectComponentUsage(300); // a second run finds its entries again
    CollectComponentUsage(301);

    const std::vector<TComponentUsage> &usage = programNamesState().ComponentUsage;
    // The three entries are component 2 of slot 300, component 0 of slot 300 and component 2 of
    // slot 301. Several references to one component share an entry and only add to its flags, and
    // the repeated run for slot 300 adds none.
    ASSERT_EQ(usage.size(), 3u);
    const int lib = FindComponentUsage(300, 2);
    ASSERT_GE(lib, 0);
    const TComponentUsage &entry = usage[std::size_t(lib)];
    EXPECT_EQ(entry.CompISN, 12);
    EXPECT_EQ(entry.CompName, "Lib");
    EXPECT_TRUE(entry.LoadModels && entry.LoadHelps && entry.LoadPrograms);
    EXPECT_TRUE(entry.LoadDataSources) << "the link names the component by its v10_ID";
    EXPECT_TRUE(entry.LoadRights);
    const int zero = FindComponentUsage(300, 0);
    ASSERT_GE(zero, 0);
    EXPECT_EQ(usage[std::size_t(zero)].CompISN, 0);
    EXPECT_TRUE(usage[std::size_t(zero)].LoadModels);
    // Slot 301 has the table field but no link, so the data source flag set for the same component
    // in slot 300 must not show up here.
    const int target = FindComponentUsage(301, 2);
    ASSERT_GE(target, 0);
    EXPECT_FALSE(usage[std::size_t(target)].LoadDataSources);
    EXPECT_EQ(FindComponentUsage(302, 2), -1);
}

TEST_F(ProgramNamesTest, ReferencedRepositoryOfPropertyNames)
{
    // Names are matched exactly, including letter case: "helpscreen" gives rpNone although
    // "HelpScreen" gives rpHelps. Unknown and empty names give rpNone too.
    const std::vector<std::pair<QString, TRepository>> cases = {
        { "HelpScreen", rpHelps },
        { "Tooltip", rpHelps },
        { "HelpPrompt", rpHelps },
        { "SelectProgram", rpPrograms },
        { "SourceTable", rpDataSources },
        { "helpscreen", rpNone },
        { "Color", rpNone },
        { "", rpNone },
    };
    for (const auto &[name, repository] : cases)
        EXPECT_EQ(GetReferencedRepositoryOfProperty(name), repository) << name.toStdString();
}

TEST(LogicalNames, ExpansionCases)
{
    // Each entry is NAME=VALUE. The blanks around ROOT and its value check that both parts are
    // trimmed, as %ROOT% would not match " ROOT " otherwise.
    const QStringList names = { " ROOT = C:\\apps ", "LIB=%ROOT%\\lib", "SELF=%SELF%\\x",
                                "PING=%PONG%", "PONG=%PING%" };
    struct Case
    {
        const char *text;
        const char *expected;
    };
    const Case cases[] = {
        { "", "" },
        { "C:\\plain\\Comp.edp", "C:\\plain\\Comp.edp" },
        // Every occurrence, value trimmed.
        { "%ROOT%\\a;%ROOT%\\b", "C:\\apps\\a;C:\\apps\\b" },
        // A value naming another name is expanded in a later pass.
        { "%LIB%\\Comp.edp", "C:\\apps\\lib\\Comp.edp" },
        // Unknown names, and tokens in another letter case, stay.
        { "%NOPE%\\Comp.edp", "%NOPE%\\Comp.edp" },
        { "%root%", "%root%" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExpandLogicalNames(QString::fromLatin1(c.text), names), c.expected) << c.text;

    // Names that refer to themselves or to each other end after a bounded number of passes.
    const QString self = ExpandLogicalNames(QStringLiteral("%SELF%"), names);
    EXPECT_TRUE(self.startsWith("%SELF%\\x\\x"));
    // Each pass turns %SELF% into %SELF%\x and so adds one "\x": one pass gives %SELF%\x, two give
    // %SELF%\x\x. Counting them therefore counts the passes.
    EXPECT_EQ(self.count(QLatin1String("\\x")), kMaxLogicalNamePasses);
    EXPECT_TRUE(ExpandLogicalNames(QStringLiteral("%PING%"), names).contains('%'));
}

TEST_F(ProgramNamesTest, ComponentFolderFromLogicalNameAndComponentDataLoad)
{
    // QSettings::setPath works only on settings objects created afterwards, so it comes before any
    // use of the configuration. It keeps the written setting inside the temporary folder, away
    // from the user's own settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, temp.filePath("user"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, temp.filePath("system"));
    foundation::ResetRegistryConfig();
    const QString ini = temp.filePath("Magic.ini");
    writeFile(ini, ("[MAGIC_LOGICAL_NAMES]\nCOMPROOT=" + kComponent + "\n").toUtf8());
    ASSERT_TRUE(foundation::WriteRegistryString("MagicINIFileName", ini));

    TComp_Data &source = side(300);
    source.Magic_Components.resize(3);
    // A component without a project file is passed over.
    source.Magic_Components[1]
        = filled<records::TMagic_Component>([&](records::TMagic_Component &r) {
              r.Component_ID = 1;
              r.Component_Name = "NoProject";
              r.v10_ID = 11;
          });
    // Written as on Windows, with a logical name.
    source.Magic_Components[2]
        = filled<records::TMagic_Component>([&](records::TMagic_Component &r) {
              r.Component_ID = 2;
              r.Component_Name = "Lib";
              r.ProjectFile = "%COMPROOT%\\Comp.edp";
              r.v10_ID = 12;
          });
    // The component is asked for by its v10_ID 12, not by its Component_ID 2. The returned folder
    // has forward slashes and a closing one, while the resolved path kept in the record still has
    // its backslash.
    EXPECT_EQ(GetComponentSourceFolder(300, 12), kComponent + "/");
    EXPECT_EQ(source.Magic_Components[2].ProjectFile_resolved, kComponent + "\\Comp.edp");
    EXPECT_EQ(GetComponentSourceFolder(300, 11), "");
    // A component without a project file and an unknown component both give an empty folder, so a
    // caller cannot tell the two apart.
    EXPECT_EQ(GetComponentSourceFolder(300, 99), "");

    // LoadComponentsData takes no arguments and works from the usage list, so the component has to
    // be registered first.
    AddComponentUsage(300, 2, 0, true, rpHelps);
    ASSERT_FALSE(projectStore().componentDataLoaded);
    LoadComponentsData();

    EXPECT_TRUE(projectStore().componentDataLoaded);
    // The loaded data has a slot of its own. This test finds Component_ID 2 in slot 312 and a
    // later one looks for Component_ID 4 in slot 314, which fits 310 plus the ID.
    const TComp_Data &component = side(312);
    EXPECT_EQ(component.ProjectName, "Lib");
    bool helpFound = false;
    for (const THelp &help : component.Help)
        helpFound = helpFound || help.Desc == "Component help";
    EXPECT_TRUE(helpFound);
    ASSERT_GE(component.Programs.size(), 2u);
    EXPECT_EQ(component.Programs[1].Name, "Component Main");

    // A component slot is named from its own project's source folder; without headers its
    // main program is named from its file, which the slot refers to.
    side(312).Operations_Call_Task.push_back({});
    side(312).Operations_Call_Task.back().Mode = QLatin1Char('P');
    side(312).Operations_Call_Task.back().CallObject_v10ID = 1;
    LoadProgramNames(312);
    ASSERT_EQ(side(312).ProgramHeaders.size(), 2u);
    EXPECT_EQ(side(312).ProgramHeaders[1].ProgramName, "Component Main");
    // The configured ini file lies in the temporary folder that goes away with the fixture, so the
    // configuration is reset before other tests run.
    foundation::ResetRegistryConfig();
}

TEST(LogicalNames, AnExpansionThatDoesNotEndStopsAndNamesTheName)
{
    // LOOP doubles the text with each pass: 32 passes would make it 2^32 times as long.
    const QStringList names = { "ROOT=C:\\apps",
                                "LIB=%ROOT%\\lib",
                                "LOOP=%LOOP%%LOOP%",
                                "SELF=%SELF%\\x",
                                "PING=%PONG%",
                                "PONG=%PING%",
                                "WIDE=%ROOT%%ROOT%%ROOT%%ROOT%" };
    // WIDE also makes the text longer, to four copies of C:\apps, but comes to an end and so
    // reports nothing. Growth alone is not taken for an endless expansion.
    const struct
    {
        const char *text;
        const char *unended; // the name reported, or "" when the expansion ended
    } cases[] = {
        { "%LIB%\\Comp.edp", "" },   { "%WIDE%", "" },     { "%LOOP%\\Comp.edp", "LOOP" },
        { "x%LOOP%%LOOP%", "LOOP" }, { "%SELF%", "SELF" }, { "%PING%", "PING" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        QString unended;
        const QString expanded = ExpandLogicalNames(QString::fromLatin1(c.text), names, &unended);
        EXPECT_EQ(unended, QLatin1String(c.unended));
        // The limit holds whether or not the expansion ended, so a doubling name cannot use up
        // memory before the passes run out.
        EXPECT_LE(expanded.size(), model::kMaxExpandedNameLength);
    }
}

TEST_F(ProgramNamesTest, AComponentProjectNamedByASelfDoublingNameIsToldOnce)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, temp.filePath("user"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, temp.filePath("system"));
    foundation::ResetRegistryConfig();
    const QString ini = temp.filePath("Magic.ini");
    writeFile(ini, "[MAGIC_LOGICAL_NAMES]\nLOOP=%LOOP%%LOOP%\n");
    ASSERT_TRUE(foundation::WriteRegistryString("MagicINIFileName", ini));
    foundation::RecordingMessageService messages;
    // This recorder hides the fixture's member of the same name. The scoped service is declared
    // after it and is therefore destroyed first, while the recorder still exists.
    const foundation::ScopedMessageService scoped(messages);

    TComp_Data &source = side(300);
    source.Magic_Components.resize(2);
    source.Magic_Components[1]
        = filled<records::TMagic_Component>([&](records::TMagic_Component &r) {
              r.Component_ID = 1;
              r.Component_Name = "Lib";
              r.ProjectFile = "%LOOP%\\Comp.edp";
              r.v10_ID = 12;
          });
    const QString folder = GetComponentSourceFolder(300, 12);
    // The one extra character leaves room for the closing slash that a component folder carries.
    EXPECT_LE(folder.size(), model::kMaxExpandedNameLength + 1);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().text.contains(QLatin1String("%LOOP%")))
        << messages.shown.first().text.toStdString();
    // Asked again, the component's kept expansion is used: nothing more is said.
    GetComponentSourceFolder(300, 12);
    EXPECT_EQ(messages.shown.size(), 1);
    foundation::ResetRegistryConfig();
}

TEST_F(ProgramNamesTest, ComponentWhoseFilesAreMissingIsNotStored)
{
    side(300).Magic_Components
        = { {}, filled<records::TMagic_Component>([&](records::TMagic_Component &r) {
                r.Component_ID = 4;
                r.Component_Name = "Gone";
                // The path is well formed, but no such file is ever created in the temporary
                // folder.
                r.ProjectFile = temp.filePath("Gone.edp");
                r.v10_ID = 40;
            }) };
    AddComponentUsage(300, 4, 0, true, rpModels);
    LoadComponentsData();
    EXPECT_FALSE(projectStore().componentDataLoaded);
    EXPECT_TRUE(side(314).ProjectName.isEmpty());
}

TEST_F(ProgramNamesTest, FormTableControlIsTheFirstTableControlOfTheForm)
{
    // This has to run first, because the model number of the table control is read from the
    // vocabulary on the next line.
    foundation::InitDefaultPropertyNames();
    const int table = foundation::Vocabulary().DefaultModelIDs.CTRL_GUI1_TABLE;
    // The plain controls below use model number 0. If the table's number were 0 as well, they
    // would count as table controls and the test would prove nothing.
    ASSERT_NE(table, 0);
    for (int slot : { 300, 301, 302 }) {
        TComp_Data &s = side(slot);
        s.Displays = { filled<records::TDisplay>([&](records::TDisplay &r) {
                           r.Program_ID = 1;
                           r.Task_ID = 0;
                           r.Display_ID = 1;
                       }),
                       filled<records::TDisplay>([&](records::TDisplay &r) {
                           r.Program_ID = 1;
                           r.Task_ID = 0;
                           r.Display_ID = 2;
                       }) };
        s.Displays[1].TableISN = 5; // a form without table control keeps its value
        s.Display_Items
            = { { .Program_ID = 1, .Task_ID = 0, .Display_ID = 1, .ModelNameID = 0 },
                { .Program_ID = 1, .Task_ID = 0, .Display_ID = 2, .ModelNameID = 0 },
                { .Program_ID = 1, .Task_ID = 0, .Display_ID = 1, .ModelNameID = table },
                { .Program_ID = 1, .Task_ID = 0, .Display_ID = 1, .ModelNameID = table } };
        // The value depends on the slot, 340, 341 and 342, so a mix-up between slots would show.
        // The second table control of the same form has 99, which must not win over the first.
        s.Display_Items[2].v10_ID = 40 + slot;
        s.Display_Items[3].v10_ID = 99;
    }
    SetFormTableISNsAndHandlerParams();
    for (int slot : { 300, 301, 302 }) {
        EXPECT_EQ(side(slot).Displays[0].TableISN, 40 + slot);
        EXPECT_EQ(side(slot).Displays[1].TableISN, 5);
    }
}

TEST_F(ProgramNamesTest, TableControlISNsOfTheThreeSidesOnBaseFormLines)
{
    const auto forms = [](std::initializer_list<int> isns) {
        MrgLines lines;
        for (int isn : isns) {
            TMrgCommon line;
            line.Form().edit().TableControlISN = isn;
            lines.rows().push_back(line);
        }
        return lines;
    };
    MrgLines base = forms({ 0, 0, 0 });
    base[2].Extras().edit().TableControl.IsTableControl = true; // never cleared here
    StoreSectionWorkingArrays(sForms, forms({ 0, 7 }), forms({ 0 }), MrgPointers(), MrgLines(),
                              base);
    EXPECT_EQ(CollectFormTableControlISNs(), 3);
    EXPECT_FALSE(base[0].Extras()->TableControl.IsTableControl);
    EXPECT_TRUE(base[1].Extras()->TableControl.IsTableControl);
    EXPECT_EQ(base[1].Extras()->TableControl.LeftFlowISN, 7);
    EXPECT_EQ(base[1].Extras()->TableControl.RightFlowISN, 0);
    EXPECT_TRUE(base[2].Extras()->TableControl.IsTableControl);
}

} // namespace
