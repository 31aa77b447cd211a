// The compare program reads program files with the merge program's program reader, by its own
// rules. Every corpus program is read on the compare program's path and counted against the
// XML; one program read on demand into a stored side gives the rows that reading the whole
// side gives it; a file that does not parse is named and the rest stays usable; where the two
// programs read a program file differently is one table.

#include "compare_app/model/project_store.h"
#include "compare_app/readers/program_readers.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/reading_lookups.h"
#include "compare_app/readers/repository_readers.h"
#include "compare_app/readers/source_versions.h"
#include "foundation/messages.h"
#include "foundation/version_rules.h"
#include "fresh_state.h"
#include "model/capacities.h"
#include "model/program_lists.h"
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
#include <stdexcept>

namespace {

using namespace compare_app::readers;
using compare_app::model::TComp_Data;
using namespace records;

// Program files are read on the compare program's path, and the rows they leave are held against
// counts taken from the XML, tables of expected values, or a second reading of the same program. A
// plain reading lands in the current data, which programData returns under index -1; from there it
// is stored into a numbered side, while a program read on demand goes into its side directly.
// Rows, program counter and reader state are shared by all readings, so startReading comes before
// a new one. Tests over the corpus skip themselves when it holds no projects.
TComp_Data &programData()
{
    return *::model::sideData(-1);
}

// The stored sides and the reader's state are held apart from each other, so each part is reset by
// itself. Switches set by tests below live in them: OnDemandMode in programs, CommandLineDiffMode
// in lookups. Left set, they would carry over into the next reading.
void resetCompareReading()
{
    compare_app::model::compareStore().reset();
    readersState().versions.reset();
    readersState().programs.reset();
    readersState().lookups.reset();
}

// A null character becomes an empty text; turned into a string directly it would be one character
// long and never equal the "" that the tables expect.
QString charText(QChar aChar)
{
    return aChar.isNull() ? QString() : QString(aChar);
}

// Joins the recorded messages for the failure output, so that a test expecting none shows which
// ones came.
std::string shownTexts(const foundation::RecordingMessageService &aMessages)
{
    QStringList texts;
    for (const foundation::Message &message : aMessages.shown)
        texts.append(message.text);
    return texts.join(QStringLiteral(", ")).toStdString();
}

// The query is evaluated from aRoot: "Task" finds its direct children, ".//Task" finds tasks at
// any depth below it.
std::size_t xpathCount(const pugi::xml_node &aRoot, const char *aQuery)
{
    return aRoot.select_nodes(aQuery).size();
}

// Independent counts of what a program file holds, from the XML.
struct ProgramCounts
{
    // The counts add up over calls of add, one call per file, and so stand for a whole group of
    // files read as one side.
    std::size_t programs = 0, tasks = 0, expressions = 0, dbTables = 0, variables = 0, ioFiles = 0,
                forms = 0, subformArguments = 0;
    void add(const pugi::xml_node &aPrograms)
    {
        // A program is a Task directly below Programs.
        programs += xpathCount(aPrograms, "Task");
        // A subtask is a Task at any depth below a program's Task. A program with one subtask that
        // has a subtask of its own gives 1 program and 2 tasks.
        tasks += xpathCount(aPrograms, "Task//Task");
        // From here on the paths start with ".//Task", so what a program holds itself and what its
        // subtasks hold go into one sum, as the reader puts both into one array.
        expressions += xpathCount(aPrograms, ".//Task/Expressions/Expression");
        dbTables += xpathCount(aPrograms, ".//Task/Resource/DB");
        // The star takes each child element of Columns whatever its name, so a variable written
        // under another element name is still counted.
        variables += xpathCount(aPrograms, ".//Task/Resource/Columns/*");
        ioFiles += xpathCount(aPrograms, ".//Task/Resource/IO");
        forms += xpathCount(aPrograms, ".//Task/TaskForms/FormEntry");
        // Arguments stands twice in the path because the property and the list inside it bear the
        // same name. The model test keeps out other controls; a subform with two Argument elements
        // adds 2.
        subformArguments
            += xpathCount(aPrograms,
                          ".//Control/PropertyList[@model='CTRL_GUI0_SUBFORM' or "
                          "@model='CTRL_RICH_CLIENT_SUBFORM' or @model='CTRL_WEB_CLIENT_SUBFORM']"
                          "/Arguments/Arguments/Argument");
    }
};

// Reading state is cleared on both sides of a test, so neither an earlier test nor the next one
// meets stored sides or reader switches it did not set up itself.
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
        // Both resets come before the arrays are prepared, so that the prepared rows and program
        // number 1 belong to the fresh data. A test that reads twice calls this in between.
        ResetAllState();
        resetCompareReading();
        ::model::InitDataCapacities();
        ::model::PresizeProgramArrays();
        ::model::SetReadingProgram(1);
    }

    // Returns the full path of the written file. The file is closed when the function ends, so its
    // content is on disk before a reader opens it, and writing the same name again replaces the
    // old content. The check is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    QString write(const QString &aName, const QByteArray &aContent)
    {
        const QString path = scratch.filePath(aName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aContent);
        return path;
    }

    // Declared before the scoped object that refers to it: members are destroyed in reverse order,
    // so the recorder outlives the time it is in use.
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
    QTemporaryDir scratch;
};

// Lists the Source folder of each corpus project in name order. When the corpus directory does not
// exist the list is empty, which the tests take as the sign to skip. Whether a project has a
// Source folder is not checked here.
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
    // Cases of other kinds lie in the same directory; those about a program are known by "-Prg_"
    // in the folder name. The three paths are added without a look at the disk, so an absent file
    // shows up as a failed load in the test that reads it.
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
    // One entry per side to be read: a project's program files together, and after the projects
    // one more entry for the files of all three-way cases.
    std::vector<QStringList> groups;
    for (const QString &folder : projects)
        groups.push_back(side_loading::ProgramFilesOf(folder));
    // Each three-way case's files are read as one side.
    groups.push_back(corpusCaseProgramFiles());

    for (const QStringList &files : groups) {
        // The list is tested first because first() must not be called on an empty one, and a group
        // may have no program files.
        SCOPED_TRACE(files.isEmpty() ? std::string() : files.first().toStdString());
        startReading();
        ProgramCounts expected;
        struct FileRows
        {
            // The programs a file gave, as a half-open range of program numbers: first belongs to
            // it, end does not.
            int first = 0, end = 0;
            QString version;
        };
        std::vector<FileRows> fileRows;
        for (const QString &file : files) {
            pugi::xml_document document;
            // The file is parsed here a second time, apart from the reader, so that the expected
            // counts do not depend on the code under test.
            ASSERT_TRUE(document.load_file(QFile::encodeName(file).constData()));
            expected.add(document.select_node("/Application/ProgramsRepository/Programs").node());
            // Taken before the reading, since the reader moves the counter on by the programs it
            // finds. A file with two programs read at 5 gives the range 5 to 7, and the next file
            // starts at 7.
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
        // Program numbers start at 1 and serve as the position in Programs, so row 0 is unused:
        // three programs make four rows. The arrays compared below have no such row and must match
        // the counts exactly.
        EXPECT_EQ(data.Programs.size(), expected.programs + 1);
        EXPECT_EQ(data.Tasks.size(), expected.tasks);
        EXPECT_EQ(data.Expressions.size(), expected.expressions);
        EXPECT_EQ(data.DBTables.size(), expected.dbTables);
        EXPECT_EQ(data.Virtuals.size(), expected.variables);
        EXPECT_EQ(data.IOFiles.size(), expected.ioFiles);
        EXPECT_EQ(data.Displays.size(), expected.forms);
        EXPECT_EQ(data.Display_SubForms_Args.size(), expected.subformArguments);
        // One parsed document is kept per file, under the side the file was read for.
        EXPECT_EQ(readersState().programs.documents[0].size(), std::size_t(files.size()));

        // The corpus holds files of versions 14 and 13030 (unique ISNs, written by 13.20 or
        // later) and of 13000 (neither).
        std::map<int, bool> newer;
        // Keeps each program's kind for the loop over the variables, which know their program's
        // number but not the file it came from.
        for (const FileRows &rows : fileRows) {
            const bool fourteen = rows.version.startsWith(QLatin1String("14"))
                || rows.version == QLatin1String("13030.00");
            // A corpus file with any other version stops the test instead of being sorted silently
            // into the older kind; such a version has to be assigned to one of the two here.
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
            // Looking up a program number that no file recorded would add it as false, so its
            // variables would be held to the running number.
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
          <Columns>
            <Column id="1" name="Status">
              <PropertyList model="FIELD">
                <Model attr_obj="FIELD_ALPHA" comp="-1" id="1" obj="21"/>
                <GuiDisplay id="158">
                  <PropertyList model="CTRL_GUI0_PUSHBUTTON">
                    <Model comp="-1" obj="4"/>
                    <Format id="82" val="OK"/>
                    <RaiseEvent id="234"><EventType val="U"/><Parent val="5"/><PublicObject comp="-1" obj="1"/></RaiseEvent>
                  </PropertyList>
                </GuiDisplay>
              </PropertyList>
            </Column>
          </Columns>
        </Resource>
        <Information><HeadersVariable val="9"/><HeadersVariableParent val="7"/></Information>
        <TaskForms>
          <FormEntry id="1">
            <PropertyList model="FORM_GUI0"><FormName id="311" valUnicode="Main"/></PropertyList>
            <Control id="10">
              <PropertyList model="CTRL_GUI0_SUBFORM">
                <Arguments id="126"><Arguments><Argument><Variable val="2"/></Argument><Argument><Variable val="3"/></Argument></Arguments></Arguments>
              </PropertyList>
            </Control>
          </FormEntry>
        </TaskForms>
        <TaskLogic>
          <LogicUnit id="1" propagate="78">
            <Level val="R"/><Type val="S"/>
            <LogicLines>
              <LogicLine><RaiseEvent FlowIsn="5"><Event><EventType val="U"/><Parent val="3"/><PublicObject comp="-1" obj="2"/></Event></RaiseEvent></LogicLine>
              <LogicLine><Invoke FlowIsn="6"><OperationType val="W"/><OperationName_LT val="getOrder"/><WSDL_URL val="http://host/ws?wsdl"/><ReturnValue val="4"/><Modifier val="S"/><Direction val="C"/></Invoke></LogicLine>
            </LogicLines>
          </LogicUnit>
        </TaskLogic>
        <Task>
          <Header Description="Sub" ISN_2="2"><Interactive val="N"/></Header>
          <Resource><IO id="8"/></Resource>
          <Information><HeadersVariable val="9"/><HeadersVariableParent val="7"/></Information>
        </Task>
      </Task>
    </Programs>
  </ProgramsRepository>
</Application>
)";

// One file is read twice, first on the merge program's path and then on the compare program's, and
// each row of the table takes the same value from both results. A row where both expect the same
// text marks a place where the two agree, next to one where they differ.
TEST_F(ProgramReadersTest, ReadingDifferencesFromTheMergeProgram)
{
    const QString file = write(QStringLiteral("Prg_7.xml"), kDifferencesProgram);
    struct Row
    {
        const char *what;
        // Turns the value into text, so numbers, characters and joined lists can share one table.
        // It may run past the end of an array; valueOf catches that.
        std::function<QString(const TComp_Data &)> value;
        const char *merge;
        const char *compare;
    };
    const Row rows[] = {
        { "program ISN_2, kept only for writing",
          [](const TComp_Data &d) { return QString::number(d.Programs.at(1).ISN_2); }, "3", "0" },
        { "execute right's component: as written / resolved (none read: -1)",
          [](const TComp_Data &d) {
              // The file names component 5. No components are read in this test, so the compare
              // path finds nothing to resolve it with and gives -1.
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
        { "a subtask's headers variable",
          [](const TComp_Data &d) { return QString::number(d.Tasks.at(0).Headers_VariableISN); },
          "9", "0" },
        { "the program's headers variable",
          [](const TComp_Data &d) { return QString::number(d.Programs.at(1).Headers_VariableISN); },
          "9", "9" },
        { "a variable's sub-property rows: with the Model child / without it",
          [](const TComp_Data &d) {
              // Rows with no field number are left out, so a spare row cannot add to the count.
              // The property list of GuiDisplay has three children, Model, Format and RaiseEvent;
              // the compare path writes no row for Model and so has two.
              return QString::number(std::count_if(
                  d.Virtual_SubProps.begin(), d.Virtual_SubProps.end(),
                  [](const TVirtual_Field_Sub_Property &p) { return p.Field_ID > 0; }));
          },
          "3", "2" },
        { "sub-model of the variable property holding the Model child",
          [](const TComp_Data &d) {
              // The numbers are strung together without a separator, so "4" also says that there
              // is exactly one property row. It is the obj of the Model child, which the compare
              // path keeps here in place of a row of its own.
              QString models;
              for (const TVirtual_Field_Property &p : d.Virtual_Props)
                  models += QString::number(p.SubModel_ID);
              return models;
          },
          "0", "4" },
        { "trigger's property and sub-property numbers",
          [](const TComp_Data &d) {
              // With no row for the Model child, Format is the first sub-property and RaiseEvent
              // the second, which gives 1/2 for the trigger of the variable's first property.
              const TVirtual_Trigger &t = d.Virtual_Triggers.at(0);
              return QStringLiteral("%1/%2").arg(t.Property_ID).arg(t.SubProperty_ID);
          },
          "0/0", "1/2" },
        { "raised event: User_Event and its task / Event_v10_ID and EventParent_v10_ID",
          [](const TComp_Data &d) {
              // The same two numbers, obj 2 of PublicObject and Parent 3, land in one pair of
              // fields or in the other; the pair not used must stay 0, so both are shown.
              const TOperation_Raise_Event &r = d.Operations_Raise_Event.at(0);
              return QStringLiteral("%1 %2 / %3 %4")
                  .arg(r.User_Event)
                  .arg(r.User_Event_Definition_Task)
                  .arg(r.Event_v10_ID)
                  .arg(r.EventParent_v10_ID);
          },
          "2 3 / 0 0", "0 0 / 2 3" },
        { "Invoke's web-service operation, WSDL and return value",
          [](const TComp_Data &d) {
              const TOperation_Invoke &i = d.Operations_Invoke.at(0);
              return i.Remote_Program + QLatin1Char('|') + i.WSDL_URL + QLatin1Char('|')
                  + QString::number(i.v10_ReturnValueVariableID);
          },
          "||0", "getOrder|http://host/ws?wsdl|4" },
        { "Invoke's Modifier and Direction: fields / property list (values)",
          [](const TComp_Data &d) {
              // S is the Modifier and C the Direction. The merge path keeps them in the two Flow
              // fields and lists the other three values as properties; the compare path leaves the
              // fields empty and lists these two instead.
              const TOperation_Invoke &i = d.Operations_Invoke.at(0);
              QStringList names;
              for (const TOperProp &p : i.Properties)
                  names.append(p.PropertyValue);
              return i.Flow_MOD + i.Flow_DIR + QLatin1Char('|') + names.join(QLatin1Char(','));
          },
          "SC|getOrder,http://host/ws?wsdl,4", "|S,C" },
        { "subform arguments: the control's own / apart",
          [](const TComp_Data &d) {
              // Each row names its control; a row naming another is marked "!".
              const TDisplay_Item &control = d.Display_Items.at(0);
              // Collects the variable numbers in row order: 2 and 3 give "23". Any mark in the
              // text makes the comparison fail, so one string checks the values, their order and
              // the control they belong to.
              QString vars;
              for (const TSubFormArgument &a : d.Display_SubForms_Args) {
                  vars += QString::number(a.v10_VariableID);
                  if (a.Program_ID != control.Program_ID || a.Task_ID != control.Task_ID
                      || a.Display_ID != control.Display_ID || a.Display_Item_ID != control.Item_ID
                      || a.Program_ID != 1)
                      vars += QLatin1Char('!');
              }
              return QStringLiteral("%1 / %2")
                  .arg(d.Display_Items.at(0).Arguments.size())
                  .arg(vars);
          },
          "2 / ", "0 / 23" },
    };

    // A row the reader did not write shows as "none" rather than ending the table.
    const auto valueOf = [](const Row &aRow) {
        // The value functions use at(), which throws std::out_of_range for a missing row. Caught
        // here, it fails that one row of the table and the others are still compared.
        try {
            return aRow.value(programData());
        } catch (const std::out_of_range &) {
            return QStringLiteral("none");
        }
    };
    startReading();
    const ::model::ProgramLoadResult merged = ::model::LoadSingleProgram(0, 1, file, std::nullopt);
    ASSERT_TRUE(merged.loaded());
    ::model::TrimProgramArrays();
    // The values are taken as text now, because the next startReading clears the rows they come
    // from.
    std::vector<QString> mergeValues;
    for (const Row &row : rows)
        mergeValues.push_back(valueOf(row));

    startReading();
    ASSERT_TRUE(ReadProgramFile(0, 1, file).loaded);
    ::model::TrimProgramArrays();
    // mergeValues was filled in the order of the rows, so the same index names the same row in
    // both.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].what);
        EXPECT_EQ(mergeValues[i], QString::fromUtf8(rows[i].merge));
        EXPECT_EQ(valueOf(rows[i]), QString::fromUtf8(rows[i].compare));
    }
}

// The arguments of a line and of a subform take their running number as FlowISN where the
// source is new enough, else their "id". The merge program counts every 13 and 14 source as
// new enough; the compare program only sources from 13.20 on.
QByteArray argumentsProgram(const char *aVersion)
{
    // The literal is cut in two to set the version in. The id values 7, 9, 11, 13, 17 and 19 are
    // all different and none is 1 or 2, so a FlowISN tells at once whether it was taken from the
    // file or counted, and from which of the three lists.
    return QByteArray(R"(<?xml version="1.0" encoding="utf-8"?>
<Application>
  <Header><Version val=")")
        + aVersion + R"("/></Header>
  <ProgramsRepository><Programs><Task>
    <Header Description="Calls" id="3"/>
    <TaskForms><FormEntry id="1"><PropertyList model="FORM_GUI0"/>
      <Control id="10"><PropertyList model="CTRL_GUI0_SUBFORM"><Arguments id="126"><Arguments>
        <Argument><Variable val="2"/><id val="17"/></Argument><Argument><Variable val="3"/><id val="19"/></Argument>
      </Arguments></Arguments></PropertyList></Control>
    </FormEntry></TaskForms>
    <TaskLogic><LogicUnit id="1"><Level val="R"/><Type val="S"/><LogicLines>
      <LogicLine><CallTask FlowIsn="4"><OperationType val="P"/><TaskID comp="-1" obj="2"/><Arguments>
        <Argument><Variable val="1"/><id val="7"/></Argument><Argument><Variable val="2"/><id val="9"/></Argument>
      </Arguments></CallTask></LogicLine>
      <LogicLine><RaiseEvent FlowIsn="5"><Event><EventType val="U"/></Event><Arguments>
        <Argument><Variable val="1"/><id val="11"/></Argument><Argument><Variable val="2"/><id val="13"/></Argument>
      </Arguments></RaiseEvent></LogicLine>
    </LogicLines></LogicUnit></TaskLogic>
  </Task></Programs></ProgramsRepository>
</Application>
)";
}

// The same program is read under several versions, and the FlowISN of its arguments shows which
// rule was used. On the compare path 13010.00 still takes the ids and 13020.00 already counts, so
// the two cases stand on either side of the limit.
TEST_F(ProgramReadersTest, ArgumentsAreNumberedInOrderFromTheirVersionOn)
{
    struct Case
    {
        const char *version;
        // True reads on the compare program's path, false on the merge program's.
        bool compare;
        const char *flowISNs; // call arguments; raised-event arguments; subform arguments
    } const cases[] = {
        { "13000", false, "1 2; 1 2; 1 2" },       { "13000", true, "7 9; 11 13; 17 19" },
        { "13010.00", true, "7 9; 11 13; 17 19" }, { "13020.00", true, "1 2; 1 2; 1 2" },
        { "14081.00", true, "1 2; 1 2; 1 2" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.version) + (c.compare ? " compare" : " merge"));
        // The same file name is used for each case, so the file of the case before is overwritten.
        const QString file = write(QStringLiteral("Prg_3.xml"), argumentsProgram(c.version));
        startReading();
        if (c.compare) {
            ASSERT_TRUE(ReadProgramFile(0, 1, file).loaded);
        } else {
            // A merge run of a 13 source, as its project's version sets it.
            foundation::SourceVersionFlags().SourceIsV13Or14A = true;
            ASSERT_TRUE(::model::LoadSingleProgram(0, 1, file, std::nullopt).loaded());
        }
        ::model::TrimProgramArrays();
        const TComp_Data &d = programData();
        QStringList call, raised, subform;
        for (const TOperation_Call_Task_Argument &a : d.Operations_Call_Task_Arguments)
            call.append(QString::number(a.FlowISN));
        for (const TOperation_Raise_Event_Argument &a : d.Operations_Raise_Event_Args)
            raised.append(QString::number(a.FlowISN));
        // The merge path leaves a subform's arguments with the control, the compare path in an
        // array of their own. Both are appended to one list, the control's first, so one expected
        // text fits either path.
        const std::vector<TArgument> &own = d.Display_Items.at(0).Arguments;
        for (const TArgument &a : own)
            subform.append(QString::number(a.FlowISN));
        for (const TSubFormArgument &a : d.Display_SubForms_Args)
            subform.append(QString::number(a.FlowISN));
        // Trimmed arrays keep one row past the last read: only rows with a variable count.
        const auto read = [](QStringList list, std::size_t rows) {
            // When fewer rows were read than asked for, mid gives what there is, and the case
            // fails by comparison instead of reading past the end.
            return QStringList(list.mid(0, qsizetype(rows))).join(QLatin1Char(' '));
        };
        EXPECT_EQ(read(call, 2) + QStringLiteral("; ") + read(raised, 2) + QStringLiteral("; ")
                      + read(subform, 2),
                  QString::fromLatin1(c.flowISNs));
    }
}

// ---- a file that does not parse -------------------------------------------------------------

QByteArray smallProgram(const char *aName, int aISN)
{
    // One program with one subtask: the name goes into both places marked %1, so "Third" also
    // gives a subtask "Third sub". Each file read therefore adds one row to Tasks.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?><Application><Header><Version "
               "val=\"14081.00\"/></Header><ProgramsRepository><Programs><Task><Header "
               "Description=\"%1\" id=\"%2\"/><Task><Header Description=\"%1 sub\" "
               "ISN_2=\"1\"/></Task></Task></Programs></ProgramsRepository></Application>")
        .arg(QLatin1String(aName))
        .arg(aISN)
        .toUtf8();
}

// The broken file stands between two good ones, so the test shows both that earlier rows survive
// the failure and that reading goes on after it.
TEST_F(ProgramReadersTest, AFileThatDoesNotParseIsNamedAndTheOthersStayUsable)
{
    const QString first = write(QStringLiteral("Prg_1.xml"), smallProgram("First", 1));
    // The elements are never closed, so the XML parser refuses the file.
    const QString broken
        = write(QStringLiteral("Prg_2.xml"), "<Application><ProgramsRepository><Programs>");
    const QString third = write(QStringLiteral("Prg_3.xml"), smallProgram("Third", 3));

    startReading();
    EXPECT_TRUE(ReadProgramFile(0, 1, first).loaded);
    // The caller gives each file its number. A failed file therefore does not shift the next one:
    // the third is still read as program 3.
    const ProgramFileRead failed = ReadProgramFile(0, 2, broken);
    EXPECT_TRUE(ReadProgramFile(0, 3, third).loaded);
    ::model::TrimProgramArrays();

    EXPECT_FALSE(failed.loaded);
    EXPECT_EQ(failed.failedFile, broken);
    // The wording of the reason comes from elsewhere, so the test asks just that there is one.
    EXPECT_FALSE(failed.reason.isEmpty());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().text.contains(broken))
        << messages.shown.first().text.toStdString();

    // The programs around it are read whole, and can be stored and listed as a side.
    const TComp_Data &data = programData();
    // Row 0 is unused and the failed program keeps its row 2, which stays blank with Program_ID 0.
    ASSERT_EQ(data.Programs.size(), 4u);
    EXPECT_EQ(data.Programs[1].Name, QStringLiteral("First"));
    EXPECT_EQ(data.Programs[2].Program_ID, 0);
    EXPECT_EQ(data.Programs[3].Name, QStringLiteral("Third"));
    // The store needs a slot 0 before the current data can be put there, and the indexes are built
    // over the rows before they are stored.
    compare_app::model::compareStore().CompData.resize(1);
    compare_app::model::BuildNewIndexes();
    compare_app::model::StoreLoadedProjectIntoCompData(QStringLiteral("p"), QString(), 0);
    // Lists the subtasks of program 3 on side 0. The program itself is not among them, so the one
    // entry is its subtask, at level 1.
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
    // Gives one line of text per row, so two sides can be compared as lists and a difference is
    // readable in the test output. The rows keep their array's order, which means that a changed
    // order counts as a difference too.
    QStringList lines;
    // Puts the array's name in front, so that rows of two arrays with the same numbers do not look
    // alike.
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
    // These rows are not read from a file but derived from the tasks, so they also show whether
    // the on-demand road brought the derived list up to date.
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
    // The called object is compared by its resolved number, so this line differs when the two
    // roads resolve a call to different programs.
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
        // A project need not have each of the repositories; a file that is absent is passed over
        // and leaves its arrays as they were.
        const QString file = QDir(aFolder).filePath(QLatin1String(name));
        if (QFileInfo(file).isFile())
            LoadRepository(kind, 0, file);
    }
    // Once after the last repository is enough, and it must not come earlier, as the indexes have
    // to cover all the rows.
    compare_app::model::BuildNewIndexes();
}

// Projects with program headers, where every outline program has one (the programs are then
// numbered alike on both roads). A project of many programs is sampled.
TEST_F(ProgramReadersTest, AProgramReadOnDemandHasTheRowsOfTheWholeSide)
{
    const QStringList projects = corpusProjectFolders();
    if (projects.isEmpty())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    // Counts the programs really compared. Projects without headers are passed over, so without
    // this count the test could pass after comparing nothing.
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
        // A copy, not a reference: the startReading calls further down reset the lookups this list
        // belongs to, while its numbers are still needed.
        const std::vector<TSinglePrg> outline = readersState().lookups.LeftSinglePrograms;
        ASSERT_FALSE(outline.empty());
        for (const TSinglePrg &entry : outline) {
            // The file is found by the program's FlowISN, but its rows go under ProgramID, the
            // number from the outline. The two differ in general.
            const QString file
                = QDir(folder).filePath(QStringLiteral("Prg_%1.xml").arg(entry.FlowISN));
            ASSERT_TRUE(ReadProgramFile(0, entry.ProgramID, file).loaded);
        }
        // Done after the last program, because a call may name a program that comes later in the
        // outline and has no row until then.
        ResolveProgramISNReferences();
        ::model::TrimProgramArrays();
        compare_app::model::BuildNewIndexes();
        ::model::BuildSubTaskList();
        compare_app::model::compareStore().CompData.resize(2);
        compare_app::model::StoreLoadedProjectIntoCompData(QStringLiteral("whole"), QString(), 0);
        // Taken before the store is reset by the on-demand readings; entry i belongs to
        // outline[i].
        std::vector<QStringList> whole;
        for (const TSinglePrg &entry : outline)
            whole.push_back(rowsOfProgram(*compare_app::model::compareStore().CompData.find(0),
                                          entry.ProgramID));

        // The step is always above an eighth of the size, so at most eight programs are compared
        // per project. With 5 programs the step is 1 and all are read; with 100 it is 13 and the
        // programs at 0, 13 and so on up to 91 are.
        const std::size_t step = outline.size() / 8 + 1;
        for (std::size_t i = 0; i < outline.size(); i += step) {
            const int program = outline[i].ProgramID;
            SCOPED_TRACE(program);
            // The side stored without programs, then the one program on demand.
            startReading();
            // The repositories come first here as well, since the program's rows refer to models,
            // data sources and components by their place in them.
            readRepositories(folder);
            compare_app::model::compareStore().CompData.resize(2);
            compare_app::model::StoreLoadedProjectIntoCompData(QStringLiteral("od"), QString(), 0);
            ProgramReadingState &reading = readersState().programs;
            // Both sides point at the same folder, as the lists are built for both; what is
            // compared is side 0.
            reading.SourceFolders[0] = reading.SourceFolders[1] = folder;
            reading.OnDemandMode = true;
            // Gives the side its program rows and numbers, so it has to come before a program is
            // asked for by number.
            BuildProgramListsFromHeaders();
            // No resolving, trimming or index building follows here, unlike for the whole side:
            // the on-demand call has to do what is needed by itself for the rows to match.
            const ProgramFileRead read = LoadProgramOnDemand(0, program);
            ASSERT_TRUE(read.loaded) << read.failedFile.toStdString();
            const TComp_Data &side = *compare_app::model::compareStore().CompData.find(0);
            EXPECT_EQ(rowsOfProgram(side, program), whole[i]);
            // Two empty lists would be equal as well; this makes sure that there was something to
            // compare.
            EXPECT_FALSE(whole[i].isEmpty());
            // The side's program line took the program's name.
            EXPECT_EQ(readersState().lookups.LeftSinglePrograms[i].ProgramName,
                      side.Programs[std::size_t(program)].Name);
            ++compared;
        }
        EXPECT_TRUE(messages.shown.isEmpty()) << shownTexts(messages);
    }
    EXPECT_GT(compared, 0);
}

// Two program files given on the command line are read against no stored side: each into its
// side's slot as that slot's one program, or, when they lie in a source folder, each after the
// project's main program into a slot appended for it.
TEST_F(ProgramReadersTest, CommandLineProgramFilesAreReadIntoSlotsOfTheirOwn)
{
    // The two files have different names and ISNs, so a program that ended up in the wrong slot
    // would show in the text.
    const QString left = write(QStringLiteral("Prg_5.xml"), smallProgram("Left", 5));
    const QString right = write(QStringLiteral("Prg_6.xml"), smallProgram("Right", 6));
    write(QStringLiteral("Prg_1.xml"), smallProgram("Main", 1));
    // Describes a slot as project name, program names and number of tasks, parted by colons.
    // Program row 0 is unused and has no name, so the list of names begins with a comma: one
    // program "Left" with one subtask gives ":,Left:1".
    const auto names = [](int aSlot) {
        QStringList list;
        const TComp_Data *slot = compare_app::model::compareStore().CompData.find(aSlot);
        if (!slot)
            return QStringLiteral("no slot");
        for (const TProgram &p : slot->Programs)
            list.append(p.Name);
        return slot->ProjectName + QLatin1Char(':') + list.join(QLatin1Char(',')) + QLatin1Char(':')
            + QString::number(slot->Tasks.size());
    };

    for (bool withSourceFolder : { false, true }) {
        SCOPED_TRACE(withSourceFolder ? "in a source folder" : "two files alone");
        startReading();
        readersState().lookups.CommandLineDiffMode = true;
        // This switch decides between the two ways. The folder below is set in both rounds, and
        // Prg_1.xml lies there in both, yet without the switch the main program is not read.
        readersState().programs.CommandLineWithSourceFolder = withSourceFolder;
        readersState().programs.SourceFolders[0] = scratch.path();
        // Behind the main program the file's program is number 2; alone in its slot it is number
        // 1.
        const int number = withSourceFolder ? 2 : 1;
        EXPECT_TRUE(LoadProgramOnDemand(0, number, left).loaded);
        EXPECT_TRUE(LoadProgramOnDemand(1, number, right).loaded);
        EXPECT_TRUE(messages.shown.isEmpty()) << shownTexts(messages);
        if (withSourceFolder) {
            // The appended slots take the current project's name, which a run of two files
            // alone does not have.
            EXPECT_EQ(names(0), QStringLiteral(":,Main,Left:2"));
            // Two tasks, one from the main program's file and one from the right file. The main
            // program is found for this side too although a folder was set for side 0 alone.
            EXPECT_EQ(names(1), QStringLiteral(":,Main,Right:2"));
        } else {
            EXPECT_EQ(names(0), QStringLiteral(":,Left:1"));
            EXPECT_EQ(names(1), QStringLiteral(":,Right:1"));
        }
    }
}

// ---- program lists --------------------------------------------------------------------------

TEST_F(ProgramReadersTest, ProgramListsFromTheOutlineAndHeaders)
{
    // An outline program without a header keeps an empty name and no store row; the programs
    // after it are still numbered on.
    write(QStringLiteral("Progs.xml"),
          "<Application><ProgramsRepositoryOutLine><Programs><Program id=\"4\"/><Program "
          "id=\"9\"/><Program id=\"5\"/></Programs></ProgramsRepositoryOutLine></Application>");
    // Program 9 of the outline is left out here on purpose, and the folder has no program file for
    // it either, so nothing can name it.
    write(QStringLiteral("ProgramHeaders.xml"),
          "<Application><Header><Version val=\"14081.00\"/></Header><ProgramsRepositoryHeaders>"
          "<Program><Header id=\"4\" Description=\"Main\"><TaskType val=\"B\"/><LastModified "
          "date=\"01/02/2024\" time=\"10:11:12\"/></Header></Program>"
          "<Program><Header id=\"5\" Description=\"Orders\"/></Program>"
          "</ProgramsRepositoryHeaders></Application>");
    ProgramReadingState &reading = readersState().programs;
    reading.SourceFolders[0] = reading.SourceFolders[1] = scratch.path();
    // Fills the lists of both sides and their slots in one call, from the folders set above.
    BuildProgramListsFromHeaders();

    const std::vector<TSinglePrg> &left = readersState().lookups.LeftSinglePrograms;
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].ProgramName, QStringLiteral("Main"));
    EXPECT_EQ(left[0].TaskType, QStringLiteral("B"));
    EXPECT_EQ(left[0].LastUpdate, QStringLiteral("01/02/2024 10:11:12"));
    EXPECT_EQ(left[1].ProgramName, QString());
    EXPECT_EQ(left[2].ProgramName, QStringLiteral("Orders"));
    EXPECT_EQ(left[2].FlowISN, 5);
    // The right side's slot is looked at here, the left side's list above; both come from the same
    // folder and so must agree.
    const TComp_Data &slot = *compare_app::model::compareStore().CompData.find(1);
    // One unused row and three outline programs. A program sits at its outline place, while
    // Program_ID counts the named ones: the third, Orders, is in row 3 with Program_ID 2.
    ASSERT_EQ(slot.Programs.size(), 4u);
    EXPECT_EQ(slot.Programs[1].Program_ID, 1);
    EXPECT_EQ(slot.Programs[2].Program_ID, 0);
    EXPECT_EQ(slot.Programs[3].Program_ID, 2);
    EXPECT_EQ(slot.Programs[3].v10_ID, 5);

    FillProgramArraysFromSingleLists();
    ASSERT_EQ(reading.LeftProgramLines.size(), 3u);
    // The number shown is the place in the outline, 3, and not the Program_ID 2 of the same
    // program.
    EXPECT_EQ(reading.LeftProgramLines[2].Display_Text, QStringLiteral("#3  Orders"));
    // A program read on demand marks its lines read on its own side only.
    ::model::MarkProgramsAlreadyLoaded(reading.LeftProgramLines, 3, reading.RightProgramLines, 0);
    EXPECT_TRUE(reading.LeftProgramLines[2].AlreadyLoaded);
    EXPECT_FALSE(reading.LeftProgramLines[0].AlreadyLoaded);
    EXPECT_FALSE(reading.RightProgramLines[2].AlreadyLoaded);
}

// Exports without a program headers file, or whose headers leave a program out, name such a
// program from its own file's header; one without a file, or whose file says another ISN,
// stays unnamed and unnumbered.
TEST_F(ProgramReadersTest, ProgramsTheHeadersDoNotNameTakeTheirOwnFilesName)
{
    // There is no headers file at all, so each name has to come from a program file. Programs 9
    // and 7 stand in the middle to show that the numbering goes on past them.
    write(QStringLiteral("Progs.xml"),
          "<Application><Header><Version val=\"14081.00\"/></Header><ProgramsRepositoryOutLine>"
          "<Programs><Program id=\"4\"/><Program id=\"9\"/><Program id=\"7\"/>"
          "<Program id=\"5\"/></Programs></ProgramsRepositoryOutLine></Application>");
    write(QStringLiteral("Prg_4.xml"), smallProgram("Main", 4));
    // The file name says 7 but the header inside says 8: the name must not be taken over for
    // program 7.
    write(QStringLiteral("Prg_7.xml"), smallProgram("Elsewhere", 8));
    write(QStringLiteral("Prg_5.xml"), smallProgram("Orders", 5));
    ProgramReadingState &reading = readersState().programs;
    reading.SourceFolders[0] = reading.SourceFolders[1] = scratch.path();
    BuildProgramListsFromHeaders();

    const std::vector<TSinglePrg> &left = readersState().lookups.LeftSinglePrograms;
    ASSERT_EQ(left.size(), 4u);
    const char *const names[] = { "Main", "", "", "Orders" };
    for (std::size_t i = 0; i < left.size(); ++i)
        EXPECT_EQ(left[i].ProgramName, QLatin1String(names[i])) << i;
    const TComp_Data &slot = *compare_app::model::compareStore().CompData.find(0);
    ASSERT_EQ(slot.Programs.size(), 5u);
    // Program_ID by outline place: the two unnamed programs get 0 and use up no number, so Orders
    // in the fourth place becomes 2. Row 0 is unused, hence the i + 1 below.
    const int numbers[] = { 1, 0, 0, 2 };
    for (std::size_t i = 0; i < left.size(); ++i)
        EXPECT_EQ(slot.Programs[i + 1].Program_ID, numbers[i]) << i;
    EXPECT_EQ(slot.Programs[4].v10_ID, 5);
    EXPECT_EQ(slot.Programs[4].Name, QStringLiteral("Orders"));
    // A program without a file, or with a file of another ISN, is passed over silently and not
    // reported to the user.
    EXPECT_TRUE(messages.shown.isEmpty());
}

} // namespace
