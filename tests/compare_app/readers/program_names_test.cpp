// A loaded side of the compare program is completed by its program names and by the component
// projects it refers to: the names come from the outline and the program headers, and from the
// programs' own files only where the headers fall short; every component a side lists is read
// from its own project into its slot.

#include "compare_app/model/project_store.h"
#include "compare_app/readers/program_names.h"
#include "compare_app/readers/program_readers.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/reading_lookups.h"
#include "compare_app/readers/source_versions.h"
#include "foundation/messages.h"
#include "fresh_state.h"
#include "model/component_projects.h"
#include "model/program_lists.h"
#include "model/project_store.h"
#include "text/component_usage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace program_names_test {

using namespace compare_app::readers;
using compare_app::model::compareStore;
using compare_app::model::TComp_Data;
using namespace records;

void resetCompareReading()
{
    compareStore().reset();
    readersState().versions.reset();
    readersState().programs.reset();
    readersState().lookups.reset();
    readersState().components.reset();
}

QByteArray outline(std::initializer_list<const char *> aIds)
{
    QByteArray xml = "<Application><Header><Version val=\"14081.00\"/></Header>"
                     "<ProgramsRepositoryOutLine><Programs>";
    for (const char *id : aIds)
        xml += QByteArray("<Program id=\"") + id + "\"/>";
    return xml + "</Programs></ProgramsRepositoryOutLine></Application>";
}

// A header per (id, name, public name); an empty public name writes no Public element.
QByteArray headers(std::initializer_list<std::array<const char *, 3>> aHeaders)
{
    QByteArray xml = "<Application><Header><Version val=\"14081.00\"/></Header>"
                     "<ProgramsRepositoryHeaders>";
    for (const auto &h : aHeaders) {
        xml += QByteArray("<Program><Header id=\"") + h[0] + "\" Description=\"" + h[1]
            + "\"><TaskType val=\"B\"/><LastModified date=\"01/02/2024\" time=\"10:11:12\"/>";
        if (*h[2])
            xml += QByteArray("<Public val=\"") + h[2] + "\"/>";
        xml += "</Header></Program>";
    }
    return xml + "</ProgramsRepositoryHeaders></Application>";
}

QByteArray programFile(const char *aName, int aISN, const char *aPublic = "")
{
    QByteArray publicName = *aPublic ? QByteArray("<Public val=\"") + aPublic + "\"/>" : "";
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><Application><Header><Version "
                      "val=\"14081.00\"/></Header><ProgramsRepository><Programs><Task><Header "
                      "Description=\"")
        + aName + "\" id=\"" + QByteArray::number(aISN) + "\">" + publicName
        + "</Header><Task><Header Description=\"sub\" ISN_2=\"1\"><Public val=\"not the "
          "program's\"/></Header></Task></Task></Programs></ProgramsRepository></Application>";
}

class ProgramNamesTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        resetCompareReading();
        compareStore().CompData.resize(2);
        QDir(scratch.path()).mkpath(QStringLiteral("Source"));
        readersState().programs.SourceFolders[0] = source();
    }
    void TearDown() override
    {
        resetCompareReading();
        FreshStateTest::TearDown();
    }

    QString source() const { return scratch.filePath(QStringLiteral("Source")); }

    void write(const QString &aFolder, const QString &aName, const QByteArray &aContent)
    {
        QDir().mkpath(aFolder);
        QFile file(QDir(aFolder).filePath(aName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aContent);
    }
    void write(const char *aName, const QByteArray &aContent)
    {
        write(source(), QString::fromLatin1(aName), aContent);
    }

    // The left side calls the programs of these ISNs.
    static void refersTo(std::initializer_list<int> aISNs)
    {
        TComp_Data &left = *compareStore().CompData.find(0);
        for (int isn : aISNs) {
            TOperation_Call_Task call;
            call.Mode = QLatin1Char('P');
            call.CallObject_v10ID = isn;
            left.Operations_Call_Task.push_back(call);
        }
    }

    static const std::vector<TProgramNameLookup> &leftHeaders()
    {
        return compareStore().CompData.find(0)->ProgramHeaders;
    }

    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
    QTemporaryDir scratch;
};

struct Expected
{
    int programID, isn;
    const char *name, *publicName, *taskType;
};

void expectLookup(const std::vector<TProgramNameLookup> &aLookup,
                  const std::vector<Expected> &aExpected)
{
    ASSERT_EQ(aLookup.size(), aExpected.size());
    for (std::size_t i = 0; i < aExpected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(aLookup[i].ProgramID, aExpected[i].programID);
        EXPECT_EQ(aLookup[i].ProgramISN, aExpected[i].isn);
        EXPECT_EQ(aLookup[i].ProgramName, QString::fromUtf8(aExpected[i].name));
        EXPECT_EQ(aLookup[i].PublicName, QString::fromUtf8(aExpected[i].publicName));
        EXPECT_EQ(aLookup[i].TaskType.isNull() ? QString() : QString(aLookup[i].TaskType),
                  QString::fromUtf8(aExpected[i].taskType));
    }
}

// As many headers as outline programs: names, types and public names come from the headers,
// which also give the entries their positions; no program file is opened (Prg_4.xml names its
// program otherwise), and the outline's program with id 0 leaves an empty entry at the end.
// The names are read once per slot.
TEST_F(ProgramNamesTest, HeadersInStepWithTheOutlineNameEveryProgram)
{
    write("Progs.xml", outline({ "4", "0", "9" }));
    write("ProgramHeaders.xml",
          headers({ { "9", "Nine", "pub9" }, { "4", "Four", "pub4" }, { "12", "Gone", "" } }));
    write("Prg_4.xml", programFile("From the file", 4, "filePublic"));
    refersTo({ 4 });

    LoadProgramNames(0);
    expectLookup(leftHeaders(),
                 { { 0, 0, "", "", "" },
                   { 2, 4, "Four", "pub4", "B" },
                   { 1, 9, "Nine", "pub9", "B" },
                   { 0, 0, "", "", "" } });
    EXPECT_EQ(leftHeaders()[2].LastUpdate, QStringLiteral("01/02/2024 10:11:12"));

    write("ProgramHeaders.xml", headers({ { "9", "Renamed", "" } }));
    LoadProgramNames(0);
    EXPECT_EQ(leftHeaders()[2].ProgramName, QStringLiteral("Nine"));
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Headers out of step with the outline (or missing): only the programs the side refers to are
// read from their files, and only for what the headers left empty, so a header's name and type
// stay; a program the side does not refer to stays unnamed though its file exists, and a
// referred program without a file stays as it was.
TEST_F(ProgramNamesTest, HeadersOutOfStepNameReferredProgramsFromTheirFiles)
{
    write("Progs.xml", outline({ "4", "9", "11", "13" }));
    write("ProgramHeaders.xml", headers({ { "4", "Four", "" } }));
    write("Prg_4.xml", programFile("Other four", 4, "pub4"));
    write("Prg_9.xml", programFile("Nine from its file", 9, "pub9"));
    write("Prg_11.xml", programFile("Eleven", 11));
    refersTo({ 4, 9, 13 });

    LoadProgramNames(0);
    expectLookup(leftHeaders(),
                 { { 0, 0, "", "", "" },
                   { 1, 4, "Four", "pub4", "B" },
                   { 2, 9, "Nine from its file", "pub9", "" },
                   { 3, 11, "", "", "" },
                   { 4, 13, "", "", "" } });

    // Without any headers the same programs are named from their files.
    compareStore().CompData.find(0)->ProgramHeaders.clear();
    QFile::remove(QDir(source()).filePath(QStringLiteral("ProgramHeaders.xml")));
    LoadProgramNames(0);
    expectLookup(leftHeaders(),
                 { { 0, 0, "", "", "" },
                   { 1, 4, "Other four", "pub4", "" },
                   { 2, 9, "Nine from its file", "pub9", "" },
                   { 3, 11, "", "", "" },
                   { 4, 13, "", "", "" } });
}

TEST_F(ProgramNamesTest, AProgramFilesHeaderGivesItsNamesAndISN)
{
    write("Prg_1.xml", programFile("Main", 21, "mainPublic"));
    write("Prg_2.xml", programFile("No public", 22));
    struct Case
    {
        const char *file, *name, *publicName;
        int isn;
    } const cases[] = {
        { "Prg_1.xml", "Main", "mainPublic", 21 },
        // The subtask's Public is not the program's.
        { "Prg_2.xml", "No public", "", 22 },
        { "Prg_3.xml", "", "", 0 },
    };
    for (const Case &c : cases) {
        QString name = QStringLiteral("x"), publicName = QStringLiteral("x");
        int isn = -1;
        ::model::ReadProgramsDetailsFromXMLFile(
            QDir(source()).filePath(QString::fromLatin1(c.file)), name, publicName, isn);
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.file;
        EXPECT_EQ(publicName, QString::fromUtf8(c.publicName)) << c.file;
        EXPECT_EQ(isn, c.isn) << c.file;
    }
}

// ---- component projects --------------------------------------------------------------------

TMagic_Component component(int aID, int aV10ID, const char *aName, const QString &aProjectFile)
{
    TMagic_Component c;
    c.Component_ID = aID;
    c.v10_ID = aV10ID;
    c.Component_Name = QString::fromLatin1(aName);
    c.ProjectFile = aProjectFile;
    return c;
}

// Every component a side lists is recorded with all five repositories; references of the rows
// add to the component's entry (a link names its component by v10_ID), a program reference
// keeps its program, a kind of 0 records the entry without a flag, and a side outside the store
// records nothing.
TEST_F(ProgramNamesTest, EveryListedComponentIsRecordedWithAllItsRepositories)
{
    TComp_Data &left = *compareStore().CompData.find(0);
    left.Magic_Components
        = { TMagic_Component {}, component(1, 501, "Lib", {}), component(2, 502, "Other", {}) };
    TOperation_Link link;
    link.Magic_Component_ID = 502;
    left.Operations_Link.push_back(link);
    compareStore().CompData.find(1)->Magic_Components
        = { TMagic_Component {}, component(3, 503, "Right lib", {}) };

    CollectComponentUsage(0);
    CollectComponentUsage(1);
    CollectComponentUsage(7);
    // References met while rows are read add to the list through the same routine.
    std::vector<TComponentUsage> &list = readersState().components.ComponentUsageList;
    text::AddComponentUsage(list, compare_app::model::CompareSide(0), 0, 1, 77, true,
                            records::TRepository(3));
    text::AddComponentUsage(list, compare_app::model::CompareSide(1), 1, 999, 0, false,
                            records::TRepository(0));

    const std::vector<TComponentUsage> &usage = readersState().components.ComponentUsageList;
    struct Row
    {
        int side, id, isn;
        const char *name;
        bool flags;
    } const rows[] = {
        // The link is met before the components list.
        { 0, 2, 502, "Other", true },
        { 0, 1, 501, "Lib", true },
        { 1, 3, 503, "Right lib", true },
        { 1, 0, 999, "", false },
    };
    ASSERT_EQ(usage.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(usage[i].ProjectID, rows[i].side);
        EXPECT_EQ(usage[i].CompID, rows[i].id);
        EXPECT_EQ(usage[i].CompISN, rows[i].isn);
        EXPECT_EQ(usage[i].CompName, QString::fromLatin1(rows[i].name));
        for (bool flag : { usage[i].LoadModels, usage[i].LoadDataSources, usage[i].LoadPrograms,
                           usage[i].LoadHelps, usage[i].LoadRights })
            EXPECT_EQ(flag, rows[i].flags);
    }
    EXPECT_EQ(usage[1].ListOfUsedProgramsISNs, (std::vector<int> { 0, 77 }));
}

QByteArray helps(const char *aName)
{
    return QByteArray("<Application><Header><Version val=\"14081.00\"/></Header><HelpRepository>"
                      "<HelpScreens><Help id=\"1\" name=\"")
        + aName + "\" Type=\"W\"/></HelpScreens></HelpRepository></Application>";
}

// A component with a project file of its own, one found only among the registered component
// projects, and one whose folder is nowhere: the first two are read into slot 10 + their id,
// with their repositories, main program and program names; the third leaves no slot.
TEST_F(ProgramNamesTest, ComponentProjectsAreReadIntoTheirSlots)
{
    const QString lib = scratch.filePath(QStringLiteral("lib"));
    const QString registered = scratch.filePath(QStringLiteral("registered"));
    for (const QString &folder : { lib, registered }) {
        const QString libSource = QDir(folder).filePath(QStringLiteral("Source"));
        const QByteArray name = QDir(folder).dirName().toUtf8();
        write(libSource, QStringLiteral("Helps.xml"), helps(name + " help"));
        write(libSource, QStringLiteral("Progs.xml"), outline({ "1" }));
        write(libSource, QStringLiteral("ProgramHeaders.xml"),
              headers({ { "1", name + " main", name + "Pub" } }));
        write(libSource, QStringLiteral("Prg_1.xml"), programFile(name + " main", 1));
    }
    ::model::ComponentProjects().push_back(
        { 1, 1, QStringLiteral("REGISTERED"), QDir(registered).filePath(QStringLiteral("r.edp")) });

    TComp_Data &left = *compareStore().CompData.find(0);
    left.Magic_Components
        = { TMagic_Component {},
            component(1, 501, "Lib", QDir(lib).filePath(QStringLiteral("Lib.edp"))),
            component(2, 502, "Registered", {}), component(3, 503, "Nowhere", {}) };
    CollectComponentUsage(0);
    EXPECT_EQ(GetComponentSourceFolder(0, 503), QString());
    LoadComponentsData();
    EXPECT_TRUE(messages.shown.isEmpty());

    EXPECT_TRUE(::model::projectStore().componentDataLoaded);
    ASSERT_EQ(compareStore().CompData.size(), 13u);
    for (int slot : { 11, 12 }) {
        SCOPED_TRACE(slot);
        const TComp_Data &data = *compareStore().CompData.find(slot);
        const QString name = slot == 11 ? QStringLiteral("lib") : QStringLiteral("registered");
        EXPECT_EQ(data.ProjectName,
                  slot == 11 ? QStringLiteral("Lib") : QStringLiteral("Registered"));
        ASSERT_EQ(data.Help.size(), 2u);
        EXPECT_EQ(data.Help[1].Desc, name + QStringLiteral(" help"));
        ASSERT_EQ(data.Programs.size(), 2u);
        EXPECT_EQ(data.Programs[1].Name, name + QStringLiteral(" main"));
        EXPECT_EQ(data.Programs[1].SourceVersion, QStringLiteral("14081.00"));
        ASSERT_EQ(data.ProgramHeaders.size(), 2u);
        EXPECT_EQ(data.ProgramHeaders[1].PublicName, name + QStringLiteral("Pub"));
        EXPECT_EQ(readersState().programs.documents[slot].size(), 1u);
    }
    EXPECT_TRUE(compareStore().CompData.find(10)->Programs.empty());
    EXPECT_TRUE(::model::sideData(-1)->Programs.empty());
}

} // namespace program_names_test
