/*
 * Checks how the program list is built from an outline, how its entries get names, and how loaded
 * programs and tasks are looked up for display. Names come first from ProgramHeaders.xml and
 * otherwise from the program's own Prg file, so the tests lay out small project folders on disk.
 * The remaining tests fill the loading workspace or plain vectors directly and need no files.
 */
#include "model/loading/workspace.h"
#include "model/program_lists.h"
#include "model/store.h"
#include "model_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace model;

namespace {

// Creates the parent folders first, since opening a QFile for writing doesn't make them. The file
// is closed when f goes out of scope, so the text is on disk before a reader opens it. A failed
// ASSERT_TRUE leaves only this helper; the calling test goes on.
void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

class ProgramLists : public model_test::ModelFixture
{
protected:
    // Belongs to the fixture, so each test gets its own empty folder, which is deleted along with
    // it.
    QTemporaryDir tmp;
    QString path(const QString &relative) const { return tmp.filePath(relative); }
};

} // namespace

TEST_F(ProgramLists, OutlineSkipsProgramsWithoutAnIdAndKeepsTheEmptyRows)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<Programs>
      <Program id="5" FolderIsn="2"/><Program/><Program id="0"/><Program id="x"/>
      <Program id="9"/></Programs>)"));
    // The list gets one row per Program element, five here. Only ids 5 and 9 are usable, and they
    // move to the front with ProgramID 1 and 2; the missing, zero and non-numeric ids leave three
    // rows with ProgISN 0 at the end.
    BuildProgramList(doc.document_element());
    const auto &progs = loadingWorkspace().current.Progs;
    ASSERT_EQ(progs.size(), 5u);
    EXPECT_EQ(progs[0].ProgISN, 5);
    EXPECT_EQ(progs[0].ProgramID, 1);
    EXPECT_EQ(progs[0].FolderISN, 2);
    // The row refers to a node inside doc, so the document has to outlive the use of XMLNode.
    EXPECT_EQ(progs[0].XMLNode, doc.document_element().first_child());
    EXPECT_EQ(progs[1].ProgISN, 9);
    EXPECT_EQ(progs[1].ProgramID, 2);
    EXPECT_EQ(progs[1].FolderISN, 0);
    for (std::size_t i = 2; i < 5; ++i)
        EXPECT_EQ(progs[i].ProgISN, 0);
}

TEST_F(ProgramLists, NamesComeFromTheHeadersElseFromTheProgramFile)
{
    ASSERT_TRUE(tmp.isValid());
    // The .edp file beside Source marks this as a project folder, so the headers next to the
    // outline are used and "/nowhere" is not needed.
    writeFile(path("P.edp"), "<Application/>");
    // The ids are deliberately out of ascending order (7, 3, 4), and the lookups must still find
    // them.
    writeFile(path("Source/ProgramHeaders.xml"), R"(<Application><ProgramsRepository><Programs>
      <Program><Header id="7" Description="Seven"/></Program>
      <Program><Header id="3" Description="Three"/><Task><Header id="99" Description="task"/></Task></Program>
      <Program><Header id="4" Description="  "/></Program>
      <Header id="8" Description="outside a program"/>
    </Programs></ProgramsRepository></Application>)");
    writeFile(path("Source/Prg_4.xml"), R"(<Application><Header><Version val="14"/></Header>
      <ProgramsRepository><Programs><Task><Header id="4" Description="Four from file"/>
      </Task></Programs></ProgramsRepository></Application>)");
    // The closing Application tag is missing, yet the name is found, because reading ends at the
    // task's header.
    writeFile(path("Source/Prg_8.xml"), R"(<Application><ProgramsRepository><Programs><Task>
      <Header id="8" Description="Eight"/></Task></Programs></ProgramsRepository>)");

    std::vector<TProgsDetail> list(5);
    const int isns[] = { 3, 4, 7, 8, 0 };
    for (std::size_t i = 0; i < 5; ++i)
        list[i].ProgISN = isns[i];
    // Progs.xml itself was never written: only the folder in its path matters here. The last entry
    // has ISN 0 and stays unnamed.
    ResolveProgramNames(path("Source/Progs.xml"), QStringLiteral("/nowhere"), list);

    EXPECT_EQ(list[0].ProgramName, "Three");
    EXPECT_TRUE(list[0].ISNFoundInProgramHeaders);
    // A blank description in the headers falls back to the program's own file.
    EXPECT_EQ(list[1].ProgramName, "Four from file");
    EXPECT_FALSE(list[1].ISNFoundInProgramHeaders);
    EXPECT_EQ(list[2].ProgramName, "Seven");
    // A Header outside any Program is not a program header; the file names it.
    EXPECT_EQ(list[3].ProgramName, "Eight");
    EXPECT_FALSE(list[3].ISNFoundInProgramHeaders);
    EXPECT_TRUE(list[4].ProgramName.isEmpty());
}

TEST_F(ProgramLists, AnOutlineOutsideAProjectFolderUsesTheProjectSourceFolder)
{
    ASSERT_TRUE(tmp.isValid());
    // There is no .edp file in copy, so the headers are taken from the project source folder
    // passed as the second argument.
    writeFile(path("copy/inner/Progs.xml"), "<Application/>");
    writeFile(
        path("project/Source/ProgramHeaders.xml"),
        R"(<Application><Program><Header id="2" Description="Two"/></Program></Application>)");
    std::vector<TProgsDetail> list(1);
    list[0].ProgISN = 2;
    ResolveProgramNames(path("copy/inner/Progs.xml"), path("project/Source"), list);
    EXPECT_EQ(list[0].ProgramName, "Two");

    EXPECT_FALSE(FolderHasProjectFile(path("copy/inner")));
    // The project file lies one level above the folder asked about. That parent is where the check
    // looks, with or without a trailing slash.
    writeFile(path("copy/X.edp"), "");
    EXPECT_TRUE(FolderHasProjectFile(path("copy/inner")));
    EXPECT_TRUE(FolderHasProjectFile(path("copy/inner/")));
    EXPECT_FALSE(FolderHasProjectFile(path("no/such/folder")));
}

TEST_F(ProgramLists, ProgramFileReadStopsAtTheFirstHeader)
{
    ASSERT_TRUE(tmp.isValid());
    // The markup after the first header is broken: the read never gets there.
    writeFile(path("Prg_1.xml"), R"(<Application><Header id="50" Description="file header"/>
      <ProgramsRepository><Programs><Task><Header id="12" Description="Main"/>
      <Task><Header id="13" Description="Sub"/></Task></Task><<<broken)");
    QString name;
    int isn = -1;
    // The header with id 50 sits directly under Application and is passed over; the first one
    // inside a Task gives 12 and "Main".
    ReadProgramsDetailsFromXMLFile(path("Prg_1.xml"), name, isn);
    EXPECT_EQ(name, "Main");
    EXPECT_EQ(isn, 12);

    // A file that can't be read clears both outputs, so the values of the previous call don't
    // linger.
    ReadProgramsDetailsFromXMLFile(path("missing.xml"), name, isn);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(isn, 0);
}

TEST_F(ProgramLists, BinarySearchOfHeaders)
{
    EXPECT_EQ(FindProgRecByISN({}, 3), -1);
    // The search relies on ascending ISNs and returns an index, so 9 gives 2. A gap (5), a value
    // past the end (13) and an empty list give -1.
    const std::vector<TProgRec> list = { { 1, "a" }, { 4, "b" }, { 9, "c" }, { 12, "d" } };
    EXPECT_EQ(FindProgRecByISN(list, 1), 0);
    EXPECT_EQ(FindProgRecByISN(list, 9), 2);
    EXPECT_EQ(FindProgRecByISN(list, 12), 3);
    EXPECT_EQ(FindProgRecByISN(list, 5), -1);
    EXPECT_EQ(FindProgRecByISN(list, 13), -1);
}

TEST_F(ProgramLists, ViewListLookups)
{
    std::vector<TSinglePrg> single(3);
    single[0].ProgramID = 2;
    single[0].FlowISN = 20;
    single[1].ProgramID = 2;
    single[1].FlowISN = 21;
    single[2].ProgramID = 3;
    EXPECT_EQ(FindProgramListIndex(single, 2), 21); // the last match wins
    // A program that isn't listed gives 0 here, not -1 as in the header search.
    EXPECT_EQ(FindProgramListIndex(single, 7), 0);

    TProgram program;
    program.Program_ID = 2;
    program.Name = "Loaded";
    program.Task_Type = QLatin1Char('B');
    // The loaded program follows an empty row 0.
    loadingWorkspace().current.Programs = { TProgram {}, program };
    UpdateProgramListEntry(single);
    EXPECT_EQ(single[0].ProgramName, "Loaded");
    EXPECT_EQ(single[0].TaskType, "B");
    // Entry 1 has the same ProgramID but stays unnamed: just the first matching entry is filled
    // in.
    EXPECT_TRUE(single[1].ProgramName.isEmpty());

    std::vector<TProgram_Array> left(2), right(2);
    left[0].Program_ID = right[1].Program_ID = 4;
    // Each list is matched against its own ID. The right list is given 0, so its entry with
    // program 4 stays unmarked even though the left one is marked.
    MarkProgramsAlreadyLoaded(left, 4, right, 0);
    EXPECT_TRUE(left[0].AlreadyLoaded);
    EXPECT_FALSE(left[1].AlreadyLoaded);
    EXPECT_FALSE(right[1].AlreadyLoaded);
}

TEST_F(ProgramLists, SubtaskLevelsReturnToTheParentsLevel)
{
    // Program 1: task 1 (parent 0), task 2 under 1, task 3 under 2, task 4 under 1, task 5
    // under 0; a task of another program in between is ignored.
    struct T
    {
        int program, task, parent;
    } tasks[] = { { 1, 1, 0 }, { 1, 2, 1 }, { 2, 1, 0 }, { 1, 3, 2 }, { 1, 4, 1 }, { 1, 5, 0 } };
    for (const T &t : tasks) {
        TTask row;
        row.Program_ID = t.program;
        row.Task_ID = t.task;
        row.UpTask_ID = t.parent;
        row.Name = QStringLiteral("T%1").arg(t.task);
        row.v10_ID = 100 + t.task;
        row.Task_Type = QLatin1Char('O');
        loadingWorkspace().current.Tasks.push_back(row);
    }
    // With -1 the tasks come from the loading workspace filled above. Task 3 under 2 under 1 is at
    // level 3; task 4 names task 1 as parent and drops back to 2, and task 5 with parent 0 returns
    // to 1.
    const std::vector<TProgram_Array> rows = CollectSubtaskLevels(-1, 1);
    ASSERT_EQ(rows.size(), 5u);
    const int levels[] = { 1, 2, 3, 2, 1 };
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].Level, levels[i]);
        EXPECT_TRUE(rows[i].SingleCompare_AlreadyCompared);
    }
    EXPECT_EQ(rows[2].Display_Text, "T3");
    // FlowISN is taken from v10_ID, which the loop set to 100 plus the task number. Row 2 is task
    // 3, as the row of program 2 was left out.
    EXPECT_EQ(rows[2].FlowISN, 103);
    EXPECT_EQ(rows[2].TaskType, "O");
    EXPECT_TRUE(CollectSubtaskLevels(999, 1).empty());
}
