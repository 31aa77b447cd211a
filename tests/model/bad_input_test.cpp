// Bad input handed to the loaders, as a careless tool or a hostile user would: every file
// that cannot serve as the side asked for is a failed load naming the file, oddities that do
// not stop a load are written to the loading log, values at the integer limits do not
// overflow (the sanitizer build aborts on that), and nesting beyond any real source ends in a
// named failure rather than a stack overflow.

#include "foundation/data_unit.h"
#include "foundation/messages.h"
#include "foundation/version_rules.h"
#include "model/capacities.h"
#include "model/index_builders.h"
#include "model/loading/workspace.h"
#include "model/program_loader.h"
#include "model/program_reader.h"
#include "model/repository_loader.h"
#include "model/source_document.h"
#include "model/store.h"
#include "model_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

using namespace model;

namespace model_test {
namespace {

// A relative name is resolved against the fixtures folder, whose path is compiled in as a string
// literal, so the tests find their files whatever the working directory is.
QString fixture(const char *aPath)
{
    return QDir(QStringLiteral(VELTRANE_FIXTURES_DIR)).filePath(QString::fromLatin1(aPath));
}

QByteArray programFile(const QByteArray &aPrograms, const char *aVersion = "14091.00")
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
                      "<Application>\n  <Header><Version val=\"")
        + aVersion + "\"/></Header>\n  <ProgramsRepository><Programs>" + aPrograms
        + "</Programs></ProgramsRepository>\n</Application>\n";
}

// One program whose Header carries ISN_2 and id 1, with aBody placed after the Header. A Task
// passed inside aBody therefore becomes a sub-task and should use another ISN_2.
QByteArray oneTask(const QByteArray &aBody, const char *aTaskAttributes = "")
{
    // The attributes are joined directly to the tag name, so a non-empty aTaskAttributes has to
    // begin with a blank, as in " MainProgram=\"Y\"".
    return QByteArray("<Task") + aTaskAttributes
        + "><Header Description=\"P\" ISN_2=\"1\" id=\"1\"/>" + aBody + "</Task>";
}

// Puts the lines into a single logic unit, so a row needs to spell out just the LogicLine elements
// it is about.
QByteArray logicLines(const QByteArray &aLines)
{
    return "<TaskLogic><LogicUnit><Level val=\"R\"/><Type val=\"S\"/><LogicLines>" + aLines
        + "</LogicLines></LogicUnit></TaskLogic>";
}

// A program whose tasks nest aLevels deep, the program itself the first level.
QByteArray nestedTasks(int aLevels)
{
    // The opening tags are written in one run and the closing tags in another, which makes each
    // Task the child of the one before. ISN_2 runs from 1 for the program itself to aLevels for
    // the innermost task.
    QByteArray tasks;
    for (int i = 0; i < aLevels; ++i)
        tasks += "<Task><Header Description=\"T\" ISN_2=\"" + QByteArray::number(i + 1) + "\"/>";
    for (int i = 0; i < aLevels; ++i)
        tasks += "</Task>";
    // The wrapper adds three levels above the tasks: Application, ProgramsRepository and Programs.
    // With 300 tasks the file stays well under the limit of 1000 levels named in the expected
    // message; with 20000 it is far beyond it.
    return programFile(tasks);
}

// A menu whose entries nest aLevels deep.
QByteArray nestedMenuEntries(int aLevels)
{
    // Built like nestedTasks, but the Menu element around the entries is not counted in aLevels.
    // The ids run from 1 at the outermost entry to aLevels at the innermost.
    QByteArray entries;
    for (int i = 0; i < aLevels; ++i)
        entries += "<MenuEntry id=\"" + QByteArray::number(i + 1) + "\"><Name val=\"E\"/>";
    for (int i = 0; i < aLevels; ++i)
        entries += "</MenuEntry>";
    return "<Application><Header><Version val=\"14121.00\"/></Header><MenusRepository><Menus>"
           "<Menu><Name val=\"M\"/>"
        + entries + "</Menu></Menus></MenusRepository></Application>";
}

// Leaves Application open, so whoever uses it adds the sections and the closing tag. It is 55
// characters on a single line, and expected columns count from there: with ModelsRepository (18)
// and Models (8) after it, an entity that follows directly is at column 82.
const QByteArray header = "<Application><Header><Version val=\"14121.00\"/></Header>";

// Chooses the loader a row goes through. BadInputTest::load has one case for each value, so a new
// value needs a case there too.
enum class Via {
    ProgramSide, // the target branch of a program merge
    Repository, // the target branch of a repository merge
    ProjectFolder, // a branch's project repositories, read before its programs
};

// One line of the table in EachBadInputLoadsOrFailsNamingItsFile. The rows are filled by position,
// so the order of the fields must match the table; logged comes last with a default so that rows
// expecting no log line can leave it out.
struct Row
{
    const char *name;
    Via via;
    TRepository kind; // the kind asked for, for Repository rows
    // The name matters for ProjectFolder rows, where load passes just the folder and not the path
    // of the file.
    const char *file; // written into an empty folder
    // Kept as raw bytes and written unchanged, which lets a row hold bytes that are not valid
    // UTF-8.
    QByteArray content;
    // The one message shown, "%1" standing for the file and "%2" for its folder; none when the
    // load succeeds.
    const char *message;
    // Part of a loading-log line, "%1" standing for the file; none when nothing is expected.
    const char *logged = nullptr;
};

// Gives the tests a recorder for the messages a load shows, a search of the loading log, and one
// entry point that runs a table row through the loader it names.
class BadInputTest : public ModelFixture
{
protected:
    // Matches aText anywhere within a line and looks through the whole log, so lines left from an
    // earlier load would count as well. The log has to be reset before the load being checked.
    bool logged(const QString &aText) const
    {
        const QStringList &log = foundation::GetLoadingLog();
        return std::any_of(log.begin(), log.end(),
                           [&](const QString &line) { return line.contains(aText); });
    }

    // Loads the row's file as it says; true when the load succeeded.
    bool load(const Row &aRow, const QString &aFile, const QString &aFolder)
    {
        // Each case also checks what its own loader reports about a failure, such as the file
        // named and the document kept. The message text is the same kind of check for every loader
        // and is left to the caller.
        switch (aRow.via) {
        case Via::ProgramSide: {
            // The source and base sides are intact files from the fixtures, so a failure can be
            // put down to the target side alone.
            MergeSidesRequest request;
            request.SourceBranchFile = fixture("merge_program/source/Prg_12.xml");
            request.TargetBranchFile = aFile;
            request.BaseFile = fixture("merge_program/base/Prg_12.xml");
            const MergeSidesResult result = LoadMergeSides(request);
            // A side that cannot be read is a failed result, which the loader reports separately
            // from an aborted one. This holds for rows that succeed too.
            EXPECT_FALSE(result.aborted);
            if (result.ok)
                return true;
            // Only the broken side fails, named by its file.
            EXPECT_EQ(result.failedSides, QList<SourceSide> { SourceSide::Target });
            EXPECT_EQ(result.failedFiles, QStringList { aFile });
            // The kept document of the failed side must be empty; otherwise later code could take
            // the rejected file for the loaded target.
            EXPECT_FALSE(projectStore().keptDocuments[std::size_t(SourceSide::Target)].document);
            return false;
        }
        case Via::Repository: {
            // The side slots must exist before the load, which is told to use kTargetBranchSlot,
            // and the global tables are set up before it as well.
            projectStore().Comp_Data.resize(std::size_t(kMergeStoreSlots));
            InitGlobalTables();
            const RepositoryLoadResult result
                = LoadRepository(aRow.kind, kTargetBranchSlot, aFile, SourceSide::Target);
            const bool kept
                = projectStore().keptDocuments[std::size_t(SourceSide::Target)].document != nullptr;
            // The document is kept exactly when the load succeeded, so this one comparison covers
            // both a failed load that leaves a document behind and a good load that loses it.
            EXPECT_EQ(kept, result.loaded());
            if (!result.loaded())
                EXPECT_EQ(result.failedFile, aFile);
            return result.loaded();
        }
        case Via::ProjectFolder: {
            InitGlobalTables();
            // This loader takes no path as an argument; the folder reaches it through the project
            // store, so it must be set after any reset and before the call.
            projectStore().SourceProjectInfo.SourceFolder = aFolder;
            const ProjectLoadResult result = LoadProjectWithoutPrograms(0);
            // Just the number of failed files is checked here, because one row has no source file
            // to name: its message gives the folder instead.
            if (!result.ok)
                EXPECT_EQ(result.failedFiles.size(), 1);
            // However the project load ended, it leaves nothing behind that stops the next
            // load: an intact program loads after it (checked by the caller).
            return result.ok;
        }
        }
        // Each case above returns, so this is reached only if aRow.via holds a value outside the
        // enumeration.
        return false;
    }

    // Declared before scoped, which is handed a reference to it. Members are destroyed in reverse
    // order, so the recorder outlives the object that refers to it.
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
};

// Writes each row's content to a file in its own folder, loads it, compares the message and the
// log line, and then loads an intact program on top of what is left. A failed EXPECT lets the
// remaining rows run, while a failed ASSERT ends the whole test at that row.
TEST_F(BadInputTest, EachBadInputLoadsOrFailsNamingItsFile)
{
    // Held as text because it is spliced into XML. Two totals of this value add up to 4294967294,
    // which a 32-bit int cannot hold, so the row that uses it twice would overflow if the sum were
    // taken plainly.
    const char *const kIntMax = "2147483647";
    // A row without a message expects a load that succeeds in silence, even if it also expects a
    // log line: the id 99999999999 is read as 0 and noted in the log, but the program still loads.
    // Program and repository loads word their messages differently, the latter with the file on a
    // line of its own, so the expected texts are not interchangeable.
    const std::vector<Row> rows = {
        // Files that hold no program given as a program side.
        { "a data-source file as a program", Via::ProgramSide, rpNone, "Prg_1.xml",
          header + "<DataSourceRepository><DataObjects/></DataSourceRepository></Application>",
          "Error: %1 - holds no program!" },
        { "a header only", Via::ProgramSide, rpNone, "Prg_1.xml", header + "</Application>",
          "Error: %1 - holds no program!" },
        { "a project file", Via::ProgramSide, rpNone, "P.edp",
          "<Application><Project><ProjectName val=\"P\"/><SourceDirectory val=\"Source\"/>"
          "</Project></Application>",
          "Error: %1 - holds no program!" },
        { "a renamed Task", Via::ProgramSide, rpNone, "Prg_1.xml",
          programFile("<Tsk><Header Description=\"P\"/></Tsk>"), "Error: %1 - holds no program!" },
        { "no ProgramsRepository", Via::ProgramSide, rpNone, "Prg_1.xml",
          header + "<Programs><Task/></Programs></Application>", "Error: %1 - holds no program!" },
        { "a wrong root element", Via::ProgramSide, rpNone, "Prg_1.xml",
          "<Foo><ProgramsRepository><Programs><Task/></Programs></ProgramsRepository></Foo>",
          "Error: %1 - not a platform source!" },
        { "a truncated file", Via::ProgramSide, rpNone, "Prg_1.xml",
          programFile(oneTask("")).left(90),
          "Error: %1 - XML structure invalid! The file ends inside tag \"Version\", which starts "
          "at line 3, column 11." },
        { "an empty file", Via::ProgramSide, rpNone, "Prg_1.xml", "",
          "Error: %1 - XML structure invalid! The file holds no element." },
        // Bytes after the root element are not part of the source: refused, not dropped.
        { "text after the root", Via::ProgramSide, rpNone, "Prg_1.xml",
          programFile(oneTask("")) + "trailing",
          "Error: %1 - XML structure invalid! Text after the root element at line 6, column 1." },
        { "an element after the root", Via::ProgramSide, rpNone, "Prg_1.xml",
          programFile(oneTask("")) + "<Application/>\n",
          "Error: %1 - XML structure invalid! Element \"Application\" after the root element at "
          "line 6, column 1." },
        { "undeclared bytes that are not UTF-8", Via::ProgramSide, rpNone, "Prg_1.xml",
          programFile(oneTask(""))
              .replace("<?xml version=\"1.0\" encoding=\"UTF-8\" "
                       "standalone=\"no\" ?>\n",
                       "")
              .replace("Description=\"P\"", "Description=\"caf\xe9\""),
          "Error: %1 - text encoding not readable! The file declares no encoding and is not "
          "UTF-8: byte 0xE9 at line 3, column 63 is not part of a UTF-8 character." },
        { "tasks nested 20000 deep", Via::ProgramSide, rpNone, "Prg_1.xml", nestedTasks(20000),
          "Error: %1 - elements nested more than 1000 levels deep!" },
        { "tasks nested 300 deep", Via::ProgramSide, rpNone, "Prg_1.xml", nestedTasks(300),
          nullptr },

        // Values at the integer limits read without overflowing.
        { "a Parent level at the lower limit", Via::ProgramSide, rpNone, "Prg_1.xml",
          programFile(oneTask(logicLines("<LogicLine><Evaluate FlowIsn=\"1\">"
                                         "<Parent val=\"-2147483648\"/></Evaluate></LogicLine>"))
                          + oneTask("<Task><Header ISN_2=\"2\"/></Task>"),
                      "11009"),
          nullptr },
        { "an EndBlock at the upper limit", Via::ProgramSide, rpNone, "Prg_1.xml",
          programFile(
              oneTask(logicLines("<LogicLine><Update/></LogicLine><LogicLine><BLOCK FlowIsn=\"1\" "
                                 "Type=\"I\" EndBlock=\"2147483647\"/></LogicLine>"))),
          nullptr },
        { "a variable total at the upper limit twice", Via::ProgramSide, rpNone, "Prg_1.xml",
          programFile(oneTask(QByteArray("<TaskLogic><LogicUnit><Level val=\"T\"/><_TotalVariabls "
                                         "val=\"")
                                  + kIntMax
                                  + "\"/></LogicUnit><LogicUnit><Level val=\"T\"/>"
                                    "<_TotalVariabls val=\""
                                  + kIntMax
                                  + "\"/><LogicLines><LogicLine><Select FieldID=\"1\"><Type "
                                    "val=\"V\"/></Select></LogicLine></LogicLines></LogicUnit>"
                                    "</TaskLogic><Task><Header ISN_2=\"2\"/>"
                                  + logicLines("<LogicLine><Select FieldID=\"2\"><Type val=\"V\"/>"
                                               "</Select></LogicLine>")
                                  + "</Task>",
                              " MainProgram=\"Y\"")),
          nullptr },
        { "an id that does not fit", Via::ProgramSide, rpNone, "Prg_1.xml",
          programFile("<Task><Header Description=\"P\" ISN_2=\"99999999999\" id=\"1\"/></Task>"),
          nullptr, "%1: numbers too large for 32 bits, read as 0: 99999999999" },

        // Oddities that are read past, and logged.
        { "a section written twice", Via::ProgramSide, rpNone, "Prg_1.xml",
          programFile(oneTask("")).replace("</Application>", "<ProgramsRepository/></Application>"),
          nullptr, "%1: section ProgramsRepository appears 2 times" },

        // Repository files.
        { "an empty data-source export", Via::Repository, rpDataSources, "DataSources.xml",
          header + "</Application>", nullptr },
        { "an empty data-source list", Via::Repository, rpDataSources, "DataSources.xml",
          header + "<DataSourceRepository><DataObjects/></DataSourceRepository></Application>",
          nullptr },
        { "rights read as models", Via::Repository, rpModels, "Models.xml",
          header + "<RightsRepository><Rights/></RightsRepository></Application>",
          "Error: \n%1\n - holds no models!" },
        { "a program read as menus", Via::Repository, rpMenus, "Menus.xml",
          programFile(oneTask("")), "Error: \n%1\n - holds no menus!" },
        { "a wrong root for a repository", Via::Repository, rpHelps, "Helps.xml",
          "<Foo><HelpRepository/></Foo>", "Error: \n%1\n - not a platform source!" },
        { "menu entries nested 20000 deep", Via::Repository, rpMenus, "Menus.xml",
          nestedMenuEntries(20000), "Error: \n%1\n - elements nested more than 1000 levels deep!" },
        { "menu entries nested 300 deep", Via::Repository, rpMenus, "Menus.xml",
          nestedMenuEntries(300), nullptr },

        // A branch's project folder.
        { "a folder without sources", Via::ProjectFolder, rpNone, "readme.txt", "notes",
          "Source files are missing.\r\n\r\n%2" },
        { "data sources that do not parse", Via::ProjectFolder, rpNone, "DataSources.xml",
          header + "<DataSourceRepository><DataObjects><DataObject id=\"1\">",
          "Project file seems invalid.\r\n\r\n%1\r\n\r\nThe file ends at line 1, column 110, "
          "before "
          "element \"DataObject\" is closed." },
        { "models with an undefined entity", Via::ProjectFolder, rpNone, "Models.xml",
          header + "<ModelsRepository><Models>&nosuch;</Models></ModelsRepository></Application>",
          "Error: %1 - XML structure invalid! Undefined entity \"&nosuch;\" at line 1, column "
          "82." },
        { "models holding another repository", Via::ProjectFolder, rpNone, "Models.xml",
          header + "<MenusRepository/></Application>", "Error: %1 - holds no models!" },
        { "an empty help export", Via::ProjectFolder, rpNone, "Helps.xml",
          header + "</Application>", nullptr },
    };

    for (const Row &row : rows) {
        // Adds the row's name to any failure reported below, including those raised inside load,
        // which could not otherwise be told apart between rows.
        SCOPED_TRACE(row.name);
        ResetAllState();
        // The recorder belongs to the test and not to the row. Without this the second failing row
        // would find two messages where exactly one is expected.
        messages.shown.clear();

        // A new folder for each row, removed at the end of the pass. ProjectFolder rows depend on
        // it, since a file left by an earlier row would be found beside their own.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QString::fromLatin1(row.file));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(row.content);
        // Closing writes out what is still buffered; the loader opens the file by its path and has
        // to see the full content.
        out.close();

        const bool loaded = load(row, path, dir.path());
        if (!row.message) {
            EXPECT_TRUE(loaded);
            EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.value(0).text.toStdString();
        } else {
            EXPECT_FALSE(loaded);
            // Stops here if the count is wrong, because the comparison below reads the first
            // entry. It also catches a loader that reports one failure twice.
            ASSERT_EQ(messages.shown.size(), 1);
            // The markers are replaced by name because QString::arg fills the lowest-numbered
            // marker it finds with its first argument. A message holding just "%2" would then
            // receive the file's path where the folder belongs.
            const QString expected = QString::fromLatin1(row.message)
                                         .replace(QLatin1String("%1"), path)
                                         .replace(QLatin1String("%2"), dir.path());
            EXPECT_EQ(messages.shown[0].text.toStdString(), expected.toStdString());
        }
        // Checked for good and failed loads alike, since a log line may accompany either. On a
        // mismatch the whole log is printed, so the line really written can be seen.
        if (row.logged)
            EXPECT_TRUE(logged(QString::fromLatin1(row.logged).replace(QLatin1String("%1"), path)))
                << foundation::GetLoadingLog().join('\n').toStdString();
        // Whatever happened, the next load is not stopped by it.
        ProgramLoadOptions options;
        // Of the three cases in load, just the repository one sizes the slots itself, so they are
        // sized here for the others. Where the size is already right, this changes nothing.
        projectStore().Comp_Data.resize(std::size_t(kMergeStoreSlots));
        // Runs without a reset in between, on purpose: state left by the row's load, such as a
        // failure still marked, would show up here as a load that does not succeed.
        EXPECT_TRUE(LoadProgramOnDemand(kSourceBranchSlot, 1, QString(),
                                        fixture("merge_program/source/Prg_12.xml"), options)
                        .loaded());
    }
}

// The parse keeps what the parser said: its status and the byte where it stopped, so that the
// loading log can point at the fault while the message shown stays the platform's.
TEST_F(BadInputTest, ParseKeepsTheParsersStatusAndOffset)
{
    // One content with the parser's verdict on it; the rows are filled by position.
    struct ParseRow
    {
        const char *name;
        QByteArray content;
        pugi::xml_parse_status status;
        // Comparing the remaining text is easier to read than a byte number. In the row with a=1
        // the offset is 23, which is 13 characters for the Application tag, 8 for "<Header " and 2
        // for "a=", so the text left begins with "1/>".
        const char *stopsAt; // the text from the offset reported on; nullptr: not checked
    };
    // A wrong end tag and a file that stops inside an element share one pugixml status, so the
    // status alone does not tell these two faults apart.
    const std::vector<ParseRow> rows = {
        { "well-formed", "<Application><Header/></Application>", pugi::status_ok, nullptr },
        { "an end tag that closes another element", "<Application><Header></Application>",
          pugi::status_end_element_mismatch, "Application>" },
        { "an attribute without quotes", "<Application><Header a=1/></Application>",
          pugi::status_bad_attribute, "1/></Application>" },
        { "a file cut inside an element", "<Application><Header>",
          pugi::status_end_element_mismatch, nullptr },
        { "an empty file", "", pugi::status_no_document_element, nullptr },
    };
    for (const ParseRow &row : rows) {
        SCOPED_TRACE(row.name);
        // Each pass starts with an empty log, so a line found below was written for this row.
        foundation::ResetLoadingLog();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Prg_1.xml"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(row.content);
        out.close();

        const SourceDocument source = ParseSourceFile(path);
        EXPECT_EQ(source.parse.status, row.status) << source.parse.description();
        // parsed() has to agree with the parser's status in both directions: true for the
        // well-formed row and false for every other one.
        EXPECT_EQ(source.parsed(), row.status == pugi::status_ok);
        if (row.stopsAt)
            EXPECT_EQ(row.content.mid(qsizetype(source.parse.offset)).toStdString(),
                      std::string(row.stopsAt));
        if (row.status != pugi::status_ok) {
            EXPECT_EQ(source.status, SourceParse::Malformed);
            // The log line must carry the path, pugixml's own description and the offset. The
            // first arg call fills the first two markers and the second call the one that is left.
            EXPECT_TRUE(logged(QStringLiteral("%1: %2 at byte %3")
                                   .arg(path, QString::fromLatin1(source.parse.description()))
                                   .arg(qlonglong(source.parse.offset))))
                << foundation::GetLoadingLog().join('\n').toStdString();
        }
    }

    // A file that is not there is unreadable, not malformed, and leaves nothing in the log.
    foundation::ResetLoadingLog();
    const SourceDocument missing = ParseSourceFile(QStringLiteral("/nonexistent/Prg_1.xml"));
    EXPECT_EQ(missing.status, SourceParse::Unreadable);
    // pugixml reports a missing file through the same result type as a syntax fault, which is why
    // the separate Unreadable status is checked along with it.
    EXPECT_EQ(missing.parse.status, pugi::status_file_not_found);
    EXPECT_TRUE(foundation::GetLoadingLog().isEmpty());
}

// The reading that the limit rows above only survive: tasks 300 deep are numbered in
// pre-order with each one the child of the one before, and a variable total read twice at
// the upper limit stays there instead of wrapping round.
TEST_F(BadInputTest, DeepTasksAndLimitValuesReadAsTheyStand)
{
    // Holds the files of both halves of the test, so it has to live until the second load is done.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString deep = dir.filePath("Prg_1.xml");
    QFile out(deep);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(nestedTasks(300));
    out.close();

    projectStore().Comp_Data.resize(std::size_t(kMergeStoreSlots));
    ASSERT_TRUE(LoadProgramOnDemand(kSourceBranchSlot, 1, QString(), deep, {}).loaded());
    const TComp_Data &side = projectStore().Comp_Data[kSourceBranchSlot];
    // One fewer than the 300 levels written, because the outermost Task is the program itself and
    // is not listed among its tasks. The loop below indexes by this size.
    ASSERT_EQ(side.Tasks.size(), 299u);
    for (std::size_t i = 0; i < side.Tasks.size(); ++i) {
        SCOPED_TRACE(i);
        // Numbers follow the position in the tree, not the file's ISN_2: the first entry is
        // written with ISN_2 2 but has Task_ID 1, and its parent 0 is the program.
        EXPECT_EQ(side.Tasks[i].Task_ID, int(i) + 1);
        EXPECT_EQ(side.Tasks[i].UpTask_ID, int(i));
        // The tasks form a single chain, so every sub-tree reaches down to the last task, 299,
        // whichever task it starts from.
        EXPECT_EQ(side.SubTasks[i].Max_Sub_Task_ID, 299);
        // One wrong number in a chain usually makes all the later ones wrong, so the loop ends at
        // the first failure instead of reporting hundreds.
        if (::testing::Test::HasFailure())
            break;
    }

    // The second half needs a model without the 299 tasks just loaded. The tables are set up again
    // after the reset, and the slots are sized again before the next load.
    ResetModel();
    InitGlobalTables();
    const QString totals = dir.filePath("Prg_2.xml");
    QFile second(totals);
    ASSERT_TRUE(second.open(QIODevice::WriteOnly));
    // Both totals stand in units of level T in a program marked as the main program. Added in 32
    // bits with wrap-around they would give -2; the expected result is the largest int.
    second.write(programFile(
        oneTask("<TaskLogic><LogicUnit><Level val=\"T\"/><_TotalVariabls val=\"2147483647\"/>"
                "</LogicUnit><LogicUnit><Level val=\"T\"/><_TotalVariabls val=\"2147483647\"/>"
                "</LogicUnit></TaskLogic>",
                " MainProgram=\"Y\"")));
    second.close();
    projectStore().Comp_Data.resize(std::size_t(kMergeStoreSlots));
    ASSERT_TRUE(LoadProgramOnDemand(kSourceBranchSlot, 1, QString(), totals, {}).loaded());
    EXPECT_EQ(projectStore().Comp_Data[kSourceBranchSlot].MAIN_PRG_VARS,
              std::numeric_limits<int>::max());
}

// The sub-tree spans of a whole side are worked out in one pass per program; they must be
// what the task-by-task search gives, for trees of every shape and several programs.
TEST_F(BadInputTest, SubTreeSpansMatchTheTaskByTaskSearch)
{
    // The seed is fixed and the C++ standard defines the numbers mt19937 yields, so the same trees
    // are built on every run and a failure can be repeated. Taking remainders keeps this true
    // across standard libraries, whose distribution classes may differ.
    std::mt19937 random(20261212u);
    QByteArray programs;
    for (int program = 0; program < 6; ++program) {
        // A random tree: each new task opens under the current one or closes some levels first.
        QByteArray tasks = "<Task><Header Description=\"P\" ISN_2=\"1\"/>";
        // Counts the Task elements still open, the program's own included. It stays at 1 or more
        // throughout the loop, so the remainder taken below does not divide by zero.
        int open = 1;
        for (int task = 0; task < 60; ++task) {
            // Gives 0 to open - 1, so the program's own Task is not closed here. With 4 open, at
            // most 3 are closed; the new task then opens directly under the program and the count
            // is 2.
            int close = int(random() % std::uint32_t(open));
            // About one time in three nothing is closed whatever was drawn, so the new task goes
            // one level deeper. Without this the trees would stay flatter.
            if (random() % 3 == 0)
                close = 0;
            for (int i = 0; i < close; ++i)
                tasks += "</Task>";
            open -= close;
            // ISN_2 1 belongs to the program, so its 60 tasks take 2 to 61.
            tasks += "<Task><Header ISN_2=\"" + QByteArray::number(task + 2) + "\"/>";
            ++open;
        }
        // Closes whatever is still open, the program last. The count ends at -1 and is not used
        // again.
        while (open-- > 0)
            tasks += "</Task>";
        // The third program is a lone Task without sub-tasks, so the spans are also checked across
        // a program that adds none. The other five hold 60 tasks each, 300 in all.
        programs += program == 2 ? QByteArray("<Task><Header ISN_2=\"9\"/></Task>") : tasks;
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("Prg_1.xml");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(programFile(programs));
    out.close();

    // The loading steps are called one by one here, so the result is read from the loading
    // workspace and not from the project store. The sub-task list comes last, after the arrays are
    // trimmed and the indexes built.
    PresizeProgramArrays();
    loadingWorkspace().counters.programs.CurrentProgramID = 1;
    ASSERT_TRUE(LoadSingleProgram(0, 0, file, std::nullopt).loaded());
    TrimProgramArrays();
    BuildNewIndexes();
    BuildSubTaskList();
    const TComp_Data &current = loadingWorkspace().current;
    // The loop below uses one index for both lists, so they must be equally long; entry i of
    // SubTasks belongs to entry i of Tasks.
    ASSERT_EQ(current.SubTasks.size(), current.Tasks.size());
    ASSERT_GT(current.Tasks.size(), 250u);
    int deeper = 0;
    for (std::size_t i = 0; i < current.Tasks.size(); ++i) {
        const TTask &task = current.Tasks[i];
        SCOPED_TRACE(testing::Message()
                     << "program " << task.Program_ID << " task " << task.Task_ID);
        // The slower search serves as the reference. It is given the program and the parent
        // besides the task, as the side holds several programs.
        EXPECT_EQ(current.SubTasks[i].Max_Sub_Task_ID,
                  GetMaxSubTaskID(task.Program_ID, task.UpTask_ID, task.Task_ID));
        // Adds 1 for a task that has sub-tasks. Numbers are given in pre-order, so a task 4 with
        // children 5 and 6 spans to 6, while a leaf spans just to itself.
        deeper += current.SubTasks[i].Max_Sub_Task_ID > task.Task_ID;
    }
    EXPECT_GT(deeper, 50); // the trees have sub-trees, not just leaves
}

// Needs no fixture, since the search works on a parsed document alone. The cases fix which
// attribute counts as an element's id: ISN_2 goes before id and id before FlowIsn, wherever they
// are written. A Task is judged by the ISN_2 of its Header, and a LogicLine by the FlowIsn of the
// element inside it, even where that element also has an id.
TEST(DuplicateSiblingIdTest, FindsTheFirstIdTwoSiblingsOfOneTagHold)
{
    struct Case
    {
        const char *name;
        std::string xml;
        const char *found; // "parent tag attribute=value", or empty for none
    };
    // Siblings of one tag with the ids given, as <tag attribute="id"/>.
    const auto siblings = [](const char *aTag, const char *aAttribute, std::vector<int> aIds) {
        // Builds a run of elements without a parent around them, so a case can place several runs
        // under one parent or the same ids under different parents.
        std::string xml;
        for (const int id : aIds)
            xml += std::string("<") + aTag + ' ' + aAttribute + "=\"" + std::to_string(id) + "\"/>";
        return xml;
    };
    std::vector<int> forty(40);
    std::iota(forty.begin(), forty.end(), 1);
    std::vector<int> fortyThenSevenAndThree = forty;
    // Makes 7 the 41st element and 3 the 42nd. The answer expected is 7, because its repeat comes
    // first, although the first 3 stands earlier in the list than the first 7.
    fortyThenSevenAndThree.insert(fortyThenSevenAndThree.end(), { 7, 3 });
    // Some cases repeat a rule with 40 siblings, so that it is tested on long lists as well as
    // short ones. The case with three parents also shows that ids seen under one parent must be
    // forgotten at the next: its second list repeats ids of the first and is no duplicate.
    const Case cases[] = {
        { "in a long list, the id whose second holder comes first",
          "<Application><Models>" + siblings("Object", "id", fortyThenSevenAndThree)
              + "</Models></Application>",
          "/Application/Models Object id=7" },
        { "a long list of unique ids",
          "<Application><Models>" + siblings("Object", "id", forty) + "</Models></Application>",
          "" },
        { "a long list of one value under two id names",
          "<Application><Models>" + siblings("Object", "id", forty)
              + siblings("Object", "ISN", forty) + "</Models></Application>",
          "" },
        { "one value under two id names",
          "<Application><Models><Object id=\"5\"/><Object ISN=\"5\"/></Models></Application>", "" },
        { "unique ids",
          "<Application><Models><Object id=\"1\"/><Object id=\"2\"/></Models>"
          "</Application>",
          "" },
        { "one id twice",
          "<Application><Models><Object id=\"1\"/><Object id=\"2\" name=\"a\"/>"
          "<Object id=\"2\" name=\"b\"/></Models></Application>",
          "/Application/Models Object id=2" },
        { "the same id under two parents",
          "<Application><A><Object id=\"1\"/></A><B><Object id=\"1\"/></B></Application>", "" },
        { "the same id on two tags",
          "<Application><Models><Object id=\"1\"/><Column id=\"1\"/></Models></Application>", "" },
        { "ISN_2 before id, though written after it",
          "<Application><Tasks><Header id=\"7\" ISN_2=\"1\"/><Header id=\"7\" ISN_2=\"2\"/>"
          "</Tasks></Application>",
          "" },
        { "id before FlowIsn, though written after it",
          "<Application><L><Update FlowIsn=\"4\" id=\"1\"/><Update FlowIsn=\"4\" id=\"2\"/>"
          "</L></Application>",
          "" },
        { "ISN_2 before id",
          "<Application><Tasks><Header ISN_2=\"1\" id=\"7\"/><Header ISN_2=\"2\" id=\"7\"/>"
          "</Tasks></Application>",
          "" },
        { "a flow id twice, deep down",
          "<Application><T><L><Line><Update FlowIsn=\"4\"/></Line></L>"
          "<L><Update FlowIsn=\"3\"/><Update FlowIsn=\"3\"/></L></T></Application>",
          "/Application/T/L Update FlowIsn=3" },
        { "two tasks of one task id",
          "<Application><Programs><Task><Header ISN_2=\"1\" id=\"9\"/><Task><Header ISN_2=\"2\" "
          "id=\"9\"/></Task><Task><Header ISN_2=\"2\" id=\"9\"/></Task></Task></Programs>"
          "</Application>",
          "/Application/Programs/Task Task Header ISN_2=2" },
        { "two logic lines of one flow id",
          "<Application><LogicLines><LogicLine><Update FlowIsn=\"3\"/></LogicLine>"
          "<LogicLine><Remark FlowIsn=\"3\"/></LogicLine></LogicLines></Application>",
          "/Application/LogicLines LogicLine Remark FlowIsn=3" },
        { "two lines selecting one variable, by two flow ids",
          "<Application><LogicLines><LogicLine><Select FieldID=\"2\" FlowIsn=\"3\" id=\"2\"/>"
          "</LogicLine><LogicLine><Select FieldID=\"2\" FlowIsn=\"6\" id=\"2\"/></LogicLine>"
          "</LogicLines></Application>",
          "" },
        { "two lines selecting by one flow id",
          "<Application><LogicLines><LogicLine><Select FlowIsn=\"3\" id=\"1\"/></LogicLine>"
          "<LogicLine><Select FlowIsn=\"3\" id=\"2\"/></LogicLine></LogicLines></Application>",
          "/Application/LogicLines LogicLine Select FlowIsn=3" },
        { "program headers share the task id of their main tasks",
          "<Application><Headers><Program><Header ISN_2=\"1\" id=\"1\"/></Program>"
          "<Program><Header ISN_2=\"1\" id=\"2\"/></Program></Headers></Application>",
          "" },
        { "the first in document order",
          "<Application><A><X id=\"5\"/><X id=\"5\"/></A><B><Y id=\"6\"/><Y id=\"6\"/></B>"
          "</Application>",
          "/Application/A X id=5" },
        { "the ids of a long list under one parent, again under the next ones",
          "<Application><Models>" + siblings("Object", "id", forty) + "</Models><More>"
              + siblings("Object", "id", { 40, 1, 2, 20 }) + "</More><Last>"
              + siblings("Object", "id", fortyThenSevenAndThree) + "</Last></Application>",
          "/Application/Last Object id=7" },
        { "ids alike in their first characters",
          "<Application><Models><Object id=\"12\"/><Object id=\"123\"/><Object id=\"124\"/>"
          "<Object id=\"1\"/></Models></Application>",
          "" },
        { "one id twice among ids alike in their first characters",
          "<Application><Models><Object id=\"123\"/><Object id=\"12\"/><Object id=\"124\"/>"
          "<Object id=\"12\"/></Models></Application>",
          "/Application/Models Object id=12" },
        { "an empty id twice",
          "<Application><Models><Object id=\"1\"/><Object id=\"\"/><Object id=\"\"/>"
          "</Models></Application>",
          "/Application/Models Object id=" },
        { "names that start as the id names do",
          "<Application><Models><Object Isn=\"1\" idx=\"1\" FlowIsnX=\"1\" ISN_22=\"1\"/>"
          "<Object Isn=\"1\" idx=\"1\" FlowIsnX=\"1\" ISN_22=\"1\"/></Models></Application>",
          "" },
        { "a property list names property kinds",
          "<Application><Object id=\"1\"><PropertyList><RaiseEvent id=\"234\"/>"
          "<RaiseEvent id=\"234\"/></PropertyList></Object></Application>",
          "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(c.xml.c_str()));
        // The search starts at the root element, and the path it reports includes that element,
        // hence the leading "/Application" in the expected texts.
        const std::optional<DuplicateId> found
            = FindDuplicateSiblingId(document.document_element());
        // An empty id held twice still gives a text, ending in "id=", so it cannot be confused
        // with the empty string that stands for nothing found.
        const QString text = found
            ? QStringLiteral("%1 %2 %3=%4")
                  .arg(found->parentPath, found->tag, found->attribute, found->value)
            : QString();
        EXPECT_EQ(text.toStdString(), c.found);
    }
}

} // namespace
} // namespace model_test
