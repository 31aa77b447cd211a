// The compare program reads program files with the merge program's program reader, by its own
// rules. Every corpus program is read on the compare program's path and counted against the
// XML; one program read on demand into a stored side gives the rows that reading the whole
// side gives it; a file that does not parse is named and the rest stays usable; where the two
// programs read a program file differently is one table.

#include "compare_app/model/project_store.h"
#include "compare_app/readers/program_readers.h"
#include "compare_app/readers/reading_lookups.h"
#include "compare_app/readers/repository_readers.h"
#include "compare_app/readers/source_versions.h"
#include "foundation/messages.h"
#include "fresh_state.h"
#include "model/capacities.h"
#include "model/program_loader.h"
#include "model/program_reader.h"
#include "model/project_store.h"
#include "side_loading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using namespace compare_app::readers;
using compare_app::model::TComp_Data;
using namespace records;

TComp_Data &programData()
{
    return *::model::sideData(-1);
}

void resetCompareReading()
{
    compare_app::model::compareStore().reset();
    compareVersionState().reset();
    programReadingState().reset();
    readingLookupsState().reset();
}

QString charText(QChar aChar)
{
    return aChar.isNull() ? QString() : QString(aChar);
}

std::string shownTexts(const foundation::RecordingMessageService &aMessages)
{
    QStringList texts;
    for (const foundation::Message &message : aMessages.shown)
        texts.append(message.text);
    return texts.join(QStringLiteral(", ")).toStdString();
}

std::size_t xpathCount(const pugi::xml_node &aRoot, const char *aQuery)
{
    return aRoot.select_nodes(aQuery).size();
}

// Independent counts of what a program file holds, from the XML.
struct ProgramCounts
{
    std::size_t programs = 0, tasks = 0, expressions = 0, dbTables = 0, variables = 0, ioFiles = 0,
                forms = 0;
    void add(const pugi::xml_node &aPrograms)
    {
        programs += xpathCount(aPrograms, "Task");
        tasks += xpathCount(aPrograms, "Task//Task");
        expressions += xpathCount(aPrograms, ".//Task/Expressions/Expression");
        dbTables += xpathCount(aPrograms, ".//Task/Resource/DB");
        variables += xpathCount(aPrograms, ".//Task/Resource/Columns/*");
        ioFiles += xpathCount(aPrograms, ".//Task/Resource/IO");
        forms += xpathCount(aPrograms, ".//Task/TaskForms/FormEntry");
    }
};

class ProgramReadersTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        resetCompareReading();
    }
    void TearDown() override
    {
        resetCompareReading();
        FreshStateTest::TearDown();
    }

    // A fresh current data with the program arrays prepared, the next program numbered 1.
    static void startReading()
    {
        ResetAllState();
        resetCompareReading();
        ::model::InitDataCapacities();
        ::model::PresizeProgramArrays();
        ::model::SetReadingProgram(1);
    }

    QString write(const QString &aName, const QByteArray &aContent)
    {
        const QString path = scratch.filePath(aName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aContent);
        return path;
    }

    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
    QTemporaryDir scratch;
};

QStringList corpusProjectFolders()
{
    const QDir projects(QStringLiteral(VELTRANE_CORPUS_DIR "/projects"));
    QStringList folders;
    for (const QString &p : projects.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        folders.append(projects.filePath(p + QStringLiteral("/Source")));
    return folders;
}

// The program files of the corpus's three-way program cases: base, ours and theirs of each.
QStringList corpusCaseProgramFiles()
{
    const QDir cases(QStringLiteral(VELTRANE_CORPUS_DIR "/cases"));
    QStringList files;
    for (const QString &c : cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!c.contains(QStringLiteral("-Prg_")))
            continue;
        for (const char *side : { "base.xml", "ours.xml", "theirs.xml" })
            files.append(cases.filePath(c + QLatin1Char('/') + QLatin1String(side)));
    }
    return files;
}

// ---- every corpus program on the compare program's path ------------------------------------

// The program files are read as they are: the program reader does not judge a file's version
// (only a project's version is checked before a load), so no copy with a lowered version is
// needed. Each file's version is what decides its program rows' flags and how its variables
// are numbered, with no project flag set.
TEST_F(ProgramReadersTest, EveryCorpusProgramIsReadWithCountsOfItsXml)
{
    const QStringList projects = corpusProjectFolders();
    if (projects.isEmpty())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    std::vector<QStringList> groups;
    for (const QString &folder : projects)
        groups.push_back(side_loading::ProgramFilesOf(folder));
    // Each three-way case's files are read as one side.
    groups.push_back(corpusCaseProgramFiles());

    for (const QStringList &files : groups) {
        SCOPED_TRACE(files.isEmpty() ? std::string() : files.first().toStdString());
        startReading();
        ProgramCounts expected;
        struct FileRows
        {
            int first = 0, end = 0;
            QString version;
        };
        std::vector<FileRows> fileRows;
        for (const QString &file : files) {
            pugi::xml_document document;
            ASSERT_TRUE(document.load_file(QFile::encodeName(file).constData()));
            expected.add(document.select_node("/Application/ProgramsRepository/Programs").node());
            const int first = ::model::ReadingProgram();
            const ProgramFileRead read = ReadProgramFile(0, first, file);
            EXPECT_TRUE(read.loaded) << file.toStdString();
            fileRows.push_back(
                { first, ::model::ReadingProgram(),
                  QString::fromUtf8(document.select_node("/Application/Header/Version/@val")
                                        .attribute()
                                        .value()) });
        }
        EXPECT_TRUE(messages.shown.isEmpty()) << shownTexts(messages);

        const TComp_Data &data = programData();
        EXPECT_EQ(data.Programs.size(), expected.programs + 1);
        EXPECT_EQ(data.Tasks.size(), expected.tasks);
        EXPECT_EQ(data.Expressions.size(), expected.expressions);
        EXPECT_EQ(data.DBTables.size(), expected.dbTables);
        EXPECT_EQ(data.Virtuals.size(), expected.variables);
        EXPECT_EQ(data.IOFiles.size(), expected.ioFiles);
        EXPECT_EQ(data.Displays.size(), expected.forms);
        EXPECT_EQ(programReadingState().documents[0].size(), std::size_t(files.size()));

        // The corpus holds files of versions 14 and 13030 (unique ISNs, written by 13.20 or
        // later) and of 13000 (neither).
        std::map<int, bool> newer;
        for (const FileRows &rows : fileRows) {
            const bool fourteen = rows.version.startsWith(QLatin1String("14"))
                || rows.version == QLatin1String("13030.00");
            ASSERT_TRUE(fourteen || rows.version == QLatin1String("13000"))
                << rows.version.toStdString();
            for (int p = rows.first; p < rows.end; ++p) {
                const TProgram &program = data.Programs.at(std::size_t(p));
                EXPECT_EQ(program.SourceVersion, rows.version) << p;
                EXPECT_EQ(program.HasUniqueISN, fourteen) << p;
                EXPECT_EQ(program.XPA32OrHigherVersion, fourteen) << p;
                newer[p] = fourteen;
            }
        }
        // A variable's ISN is its id in a file with unique ISNs, else its running number.
        for (const TVirtual_Field &variable : data.Virtuals) {
            if (newer[variable.Program_ID])
                EXPECT_EQ(variable.ISN, variable.v10_eDevID);
            else
                EXPECT_EQ(variable.ISN, variable.Field_ID);
        }
    }
}

// ---- where the two programs read a program file differently --------------------------------

constexpr const char *kDifferencesProgram = R"(<?xml version="1.0" encoding="utf-8"?>
<Application>
  <Header><Version val="14081.00"/></Header>
  <ProgramsRepository>
    <Programs>
      <Task MainProgram="N">
        <Header Description="Orders" id="7" ISN_2="3">
          <TaskType val="O"/>
          <ExecutionRight obj="2" comp="5"/>
        </Header>
        <Resource>
          <DB id="1" FieldID="4"/>
          <IO id="6"><Description val="Report"/><PrintingAllowed val="Y"/><DocumentOpenPassword val="pw"/><IXPCOPIES val="3"/></IO>
        </Resource>
        <Task>
          <Header Description="Sub" ISN_2="2"><Interactive val="N"/></Header>
          <Resource><IO id="8"/></Resource>
        </Task>
      </Task>
    </Programs>
  </ProgramsRepository>
</Application>
)";

TEST_F(ProgramReadersTest, ReadingDifferencesFromTheMergeProgram)
{
    const QString file = write(QStringLiteral("Prg_7.xml"), kDifferencesProgram);
    struct Row
    {
        const char *what;
        std::function<QString(const TComp_Data &)> value;
        const char *merge;
        const char *compare;
    };
    const Row rows[] = {
        { "program ISN_2, kept only for writing",
          [](const TComp_Data &d) { return QString::number(d.Programs.at(1).ISN_2); }, "3", "0" },
        { "execute right's component: as written / resolved (none read: -1)",
          [](const TComp_Data &d) {
              return QString::number(d.Programs.at(1).Right_Execute_Comp_ID);
          },
          "5", "-1" },
        { "a subtask's Interactive",
          [](const TComp_Data &d) { return charText(d.Tasks.at(0).Interactive); }, "N", "" },
        { "data-view table without Parent: the task's owner / none",
          [](const TComp_Data &d) { return QString::number(d.DBTables.at(0).XMLVar_Parent); }, "3",
          "0" },
        { "I/O device without Parent: the task's owner / none",
          [](const TComp_Data &d) { return QString::number(d.IOFiles.at(1).v10_ParentID); }, "2",
          "0" },
        { "I/O device printing permission",
          [](const TComp_Data &d) { return d.IOFiles.at(0).Printing; }, "", "Y" },
        { "I/O device document password",
          [](const TComp_Data &d) { return d.IOFiles.at(0).DocumentOpenPassword; }, "", "pw" },
        { "I/O device copies expression from IXPCOPIES",
          [](const TComp_Data &d) { return QString::number(d.IOFiles.at(0).Copies_Expression); },
          "0", "3" },
        { "I/O device ISN",
          [](const TComp_Data &d) { return QString::number(d.IOFiles.at(0).ISN); }, "0", "6" },
        { "program's source version",
          [](const TComp_Data &d) { return d.Programs.at(1).SourceVersion; }, "", "14081.00" },
        { "program names objects by unique ISNs",
          [](const TComp_Data &d) { return QString::number(d.Programs.at(1).HasUniqueISN); }, "0",
          "1" },
        { "program written by 13.20 or later",
          [](const TComp_Data &d) {
              return QString::number(d.Programs.at(1).XPA32OrHigherVersion);
          },
          "0", "1" },
    };

    startReading();
    const ::model::ProgramLoadResult merged = ::model::LoadSingleProgram(0, 1, file, std::nullopt);
    ASSERT_TRUE(merged.loaded());
    ::model::TrimProgramArrays();
    std::vector<QString> mergeValues;
    for (const Row &row : rows)
        mergeValues.push_back(row.value(programData()));

    startReading();
    ASSERT_TRUE(ReadProgramFile(0, 1, file).loaded);
    ::model::TrimProgramArrays();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].what);
        EXPECT_EQ(mergeValues[i], QString::fromUtf8(rows[i].merge));
        EXPECT_EQ(rows[i].value(programData()), QString::fromUtf8(rows[i].compare));
    }
}

// ---- a file that does not parse -------------------------------------------------------------

QByteArray smallProgram(const char *aName, int aISN)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?><Application><Header><Version "
               "val=\"14081.00\"/></Header><ProgramsRepository><Programs><Task><Header "
               "Description=\"%1\" id=\"%2\"/><Task><Header Description=\"%1 sub\" "
               "ISN_2=\"1\"/></Task></Task></Programs></ProgramsRepository></Application>")
        .arg(QLatin1String(aName))
        .arg(aISN)
        .toUtf8();
}

TEST_F(ProgramReadersTest, AFileThatDoesNotParseIsNamedAndTheOthersStayUsable)
{
    const QString first = write(QStringLiteral("Prg_1.xml"), smallProgram("First", 1));
    const QString broken
        = write(QStringLiteral("Prg_2.xml"), "<Application><ProgramsRepository><Programs>");
    const QString third = write(QStringLiteral("Prg_3.xml"), smallProgram("Third", 3));

    startReading();
    EXPECT_TRUE(ReadProgramFile(0, 1, first).loaded);
    const ProgramFileRead failed = ReadProgramFile(0, 2, broken);
    EXPECT_TRUE(ReadProgramFile(0, 3, third).loaded);
    ::model::TrimProgramArrays();

    EXPECT_FALSE(failed.loaded);
    EXPECT_EQ(failed.failedFile, broken);
    EXPECT_FALSE(failed.reason.isEmpty());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().text.contains(broken))
        << messages.shown.first().text.toStdString();

    // The programs around it are read whole, and can be stored and listed as a side.
    const TComp_Data &data = programData();
    ASSERT_EQ(data.Programs.size(), 4u);
    EXPECT_EQ(data.Programs[1].Name, QStringLiteral("First"));
    EXPECT_EQ(data.Programs[2].Program_ID, 0);
    EXPECT_EQ(data.Programs[3].Name, QStringLiteral("Third"));
    compare_app::model::compareStore().CompData.resize(1);
    compare_app::model::BuildNewIndexes();
    compare_app::model::StoreLoadedProjectIntoCompData(QStringLiteral("p"), QString(), 0);
    const std::vector<TProgram_Array> tasks = FillProgramTaskArray(0, 3);
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].Display_Text, QStringLiteral("Third sub"));
    EXPECT_EQ(tasks[0].Level, 1);
}

// ---- one program on demand against the whole side -------------------------------------------

// What a side's rows say of one program, without the interned-list positions (comments, names)
// that depend on which programs were read before it.
QStringList rowsOfProgram(const TComp_Data &aSide, int aProgram)
{
    QStringList lines;
    const auto add = [&lines](const char *aArray, const QStringList &aValues) {
        lines.append(QLatin1String(aArray) + QLatin1Char(' ') + aValues.join(QLatin1Char(',')));
    };
    const auto n = [](int aValue) { return QString::number(aValue); };
    for (const TProgram &p : aSide.Programs) {
        if (p.Program_ID == aProgram)
            add("Programs",
                { p.Name, n(p.v10_ID), charText(p.Task_Type), p.SourceVersion, n(p.HasUniqueISN),
                  n(p.XPA32OrHigherVersion), n(p.Main_Table) });
    }
    for (const TTask &t : aSide.Tasks) {
        if (t.Program_ID == aProgram)
            add("Tasks",
                { n(t.Task_ID), n(t.UpTask_ID), n(t.Task_No), t.Name, n(t.v10_ID),
                  n(t.Main_Table) });
    }
    for (const TSub_Task &s : aSide.SubTasks) {
        if (s.Program_ID == aProgram)
            add("SubTasks", { n(s.Task_ID), n(s.Max_Sub_Task_ID) });
    }
    for (const TExpression &e : aSide.Expressions) {
        if (e.Program_ID == aProgram)
            add("Expressions", { n(e.Task_ID), n(e.Exp_ID), n(e.FlowISN) });
    }
    for (const TVirtual_Field &v : aSide.Virtuals) {
        if (v.Program_ID == aProgram)
            add("Virtuals", { n(v.Task_ID), n(v.Field_ID), v.Field_Name, n(v.ISN), n(v.Model) });
    }
    for (const TDBTable &d : aSide.DBTables) {
        if (d.Program_ID == aProgram)
            add("DBTables", { n(d.Task_ID), n(d.v10_ID), n(d.DBTable_ID), n(d.XMLVar_Parent) });
    }
    for (const TDisplay &d : aSide.Displays) {
        if (d.Program_ID == aProgram)
            add("Displays", { n(d.Task_ID), n(d.Display_ID), n(d.v10_ID) });
    }
    for (const TDisplay_Item &d : aSide.Display_Items) {
        if (d.Program_ID == aProgram)
            add("Display_Items", { n(d.Task_ID), n(d.Display_ID), n(d.Item_ID), n(d.v10_ID) });
    }
    for (const TEvent &e : aSide.Events) {
        if (e.Program_ID == aProgram)
            add("Events", { n(e.Task_ID), n(e.Event_ID), n(e.v10_ID) });
    }
    for (const TOperation_Call_Task &c : aSide.Operations_Call_Task) {
        if (c.Program_ID == aProgram)
            add("Operations_Call_Task", { n(c.Task_ID), c.Mode, n(c.Call_Object) });
    }
    return lines;
}

// The repositories of a project folder, read on the compare program's path into the current
// data. The copies in the folder have a version both programs read.
void readRepositories(const QString &aFolder)
{
    const std::pair<TRepository, const char *> repositories[] = {
        { rpCRR, "Comps.xml" },   { rpModels, "Models.xml" }, { rpDataSources, "DataSources.xml" },
        { rpHelps, "Helps.xml" }, { rpRights, "Rights.xml" },
    };
    for (const auto &[kind, name] : repositories) {
        const QString file = QDir(aFolder).filePath(QLatin1String(name));
        if (QFileInfo(file).isFile())
            LoadRepository(kind, 0, file);
    }
    compare_app::model::BuildNewIndexes();
}

// Projects with program headers, where every outline program has one (the programs are then
// numbered alike on both roads). A project of many programs is sampled.
TEST_F(ProgramReadersTest, AProgramReadOnDemandHasTheRowsOfTheWholeSide)
{
    const QStringList projects = corpusProjectFolders();
    if (projects.isEmpty())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    int compared = 0;
    for (const QString &original : projects) {
        if (!QFileInfo::exists(QDir(original).filePath(QStringLiteral("ProgramHeaders.xml"))))
            continue;
        SCOPED_TRACE(original.toStdString());
        // Repositories and outlines exported after 4.8.1 are read from copies whose version is
        // lowered to 4.8.1, which the compare program reads.
        QTemporaryDir copy;
        for (const QFileInfo &file :
             QDir(original).entryInfoList({ QStringLiteral("*.xml") }, QDir::Files))
            ASSERT_FALSE(
                side_loading::CopyWithSupportedVersion(file.filePath(), copy.path()).isEmpty());
        const QString folder = copy.path();

        // The whole side: repositories, then every outline program under its number.
        startReading();
        readRepositories(folder);
        ::model::InitDataCapacities();
        ::model::PresizeProgramArrays();
        ReadProgsOutlineList(0, folder);
        const std::vector<TSinglePrg> outline = readingLookupsState().LeftSinglePrograms;
        ASSERT_FALSE(outline.empty());
        for (const TSinglePrg &entry : outline) {
            const QString file
                = QDir(folder).filePath(QStringLiteral("Prg_%1.xml").arg(entry.FlowISN));
            ASSERT_TRUE(ReadProgramFile(0, entry.ProgramID, file).loaded);
        }
        ResolveProgramISNReferences();
        ::model::TrimProgramArrays();
        compare_app::model::BuildNewIndexes();
        ::model::BuildSubTaskList();
        compare_app::model::compareStore().CompData.resize(2);
        compare_app::model::StoreLoadedProjectIntoCompData(QStringLiteral("whole"), QString(), 0);
        std::vector<QStringList> whole;
        for (const TSinglePrg &entry : outline)
            whole.push_back(rowsOfProgram(*compare_app::model::compareStore().CompData.find(0),
                                          entry.ProgramID));

        const std::size_t step = outline.size() / 8 + 1;
        for (std::size_t i = 0; i < outline.size(); i += step) {
            const int program = outline[i].ProgramID;
            SCOPED_TRACE(program);
            // The side stored without programs, then the one program on demand.
            startReading();
            readRepositories(folder);
            compare_app::model::compareStore().CompData.resize(2);
            compare_app::model::StoreLoadedProjectIntoCompData(QStringLiteral("od"), QString(), 0);
            ProgramReadingState &reading = programReadingState();
            reading.SourceFolders[0] = reading.SourceFolders[1] = folder;
            reading.OnDemandMode = true;
            BuildProgramListsFromHeaders();
            const ProgramFileRead read = LoadProgramOnDemand(0, program);
            ASSERT_TRUE(read.loaded) << read.failedFile.toStdString();
            const TComp_Data &side = *compare_app::model::compareStore().CompData.find(0);
            EXPECT_EQ(rowsOfProgram(side, program), whole[i]);
            EXPECT_FALSE(whole[i].isEmpty());
            // The side's program line took the program's name.
            EXPECT_EQ(readingLookupsState().LeftSinglePrograms[i].ProgramName,
                      side.Programs[std::size_t(program)].Name);
            ++compared;
        }
        EXPECT_TRUE(messages.shown.isEmpty()) << shownTexts(messages);
    }
    EXPECT_GT(compared, 0);
}

// ---- program lists --------------------------------------------------------------------------

TEST_F(ProgramReadersTest, ProgramListsFromTheOutlineAndHeaders)
{
    // An outline program without a header keeps an empty name and no store row; the programs
    // after it are still numbered on.
    write(QStringLiteral("Progs.xml"),
          "<Application><ProgramsRepositoryOutLine><Programs><Program id=\"4\"/><Program "
          "id=\"9\"/><Program id=\"5\"/></Programs></ProgramsRepositoryOutLine></Application>");
    write(QStringLiteral("ProgramHeaders.xml"),
          "<Application><Header><Version val=\"14081.00\"/></Header><ProgramsRepositoryHeaders>"
          "<Program><Header id=\"4\" Description=\"Main\"><TaskType val=\"B\"/><LastModified "
          "date=\"01/02/2024\" time=\"10:11:12\"/></Header></Program>"
          "<Program><Header id=\"5\" Description=\"Orders\"/></Program>"
          "</ProgramsRepositoryHeaders></Application>");
    ProgramReadingState &reading = programReadingState();
    reading.SourceFolders[0] = reading.SourceFolders[1] = scratch.path();
    BuildProgramListsFromHeaders();

    const std::vector<TSinglePrg> &left = readingLookupsState().LeftSinglePrograms;
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].ProgramName, QStringLiteral("Main"));
    EXPECT_EQ(left[0].TaskType, QStringLiteral("B"));
    EXPECT_EQ(left[0].LastUpdate, QStringLiteral("01/02/2024 10:11:12"));
    EXPECT_EQ(left[1].ProgramName, QString());
    EXPECT_EQ(left[2].ProgramName, QStringLiteral("Orders"));
    EXPECT_EQ(left[2].FlowISN, 5);
    const TComp_Data &slot = *compare_app::model::compareStore().CompData.find(1);
    ASSERT_EQ(slot.Programs.size(), 4u);
    EXPECT_EQ(slot.Programs[1].Program_ID, 1);
    EXPECT_EQ(slot.Programs[2].Program_ID, 0);
    EXPECT_EQ(slot.Programs[3].Program_ID, 2);
    EXPECT_EQ(slot.Programs[3].v10_ID, 5);

    FillProgramArraysFromSingleLists();
    ASSERT_EQ(reading.LeftProgramLines.size(), 3u);
    EXPECT_EQ(reading.LeftProgramLines[2].Display_Text, QStringLiteral("#3  Orders"));
    MarkProgramsLoaded(3, 0);
    EXPECT_TRUE(reading.LeftProgramLines[2].AlreadyLoaded);
    EXPECT_FALSE(reading.LeftProgramLines[0].AlreadyLoaded);
    EXPECT_FALSE(reading.RightProgramLines[2].AlreadyLoaded);
}

// Task lines of programs read on demand are appended, then grouped under their program lines;
// a task line whose program has no line is dropped and the list keeps its length.
TEST_F(ProgramReadersTest, TaskLinesGroupUnderTheirPrograms)
{
    ProgramReadingState &reading = programReadingState();
    const auto line = [](int aProgram, int aTask) {
        TProgram_Array l;
        l.Program_ID = aProgram;
        l.Task_ID = aTask;
        return l;
    };
    reading.LeftProgramLines
        = { line(1, 0), line(2, 0), line(2, 1), line(1, 1), line(1, 2), line(7, 1), line(2, -1) };
    GroupTasksUnderPrograms();
    std::vector<std::pair<int, int>> order;
    for (const TProgram_Array &l : reading.LeftProgramLines)
        order.emplace_back(l.Program_ID, l.Task_ID);
    const std::vector<std::pair<int, int>> expected
        = { { 1, 0 }, { 1, 1 }, { 1, 2 }, { 2, 0 }, { 2, 1 }, { 0, 0 }, { 0, 0 } };
    EXPECT_EQ(order, expected);
}

} // namespace
