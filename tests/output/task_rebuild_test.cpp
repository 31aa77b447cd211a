// Rebuilding a task's variable ranges, variable columns and parameter attributes from its
// logic.
#include "model/project_store.h"
#include "output/source_format.h"
#include "output/task_rebuild.h"
#include "output/xml_access.h"
#include "records/xml_node_ref.h"
#include "tools/side_loading.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

using namespace output;

namespace {

// A name is repeated for each element that bears it, so one comparison checks both the order and
// the number of the children. A null aOnly lets every child through.
std::string childNames(pugi::xml_node aNode, const char *aOnly = nullptr)
{
    std::string names;
    for (pugi::xml_node c = aNode.first_child(); c; c = c.next_sibling()) {
        if (aOnly && std::string(c.name()) != aOnly)
            continue;
        names += std::string(names.empty() ? "" : " ") + c.name();
    }
    return names;
}

// Looks at the task's direct children only, so elements inside a subtask would not show up. The
// serialized text is trimmed and given a plain line feed, which keeps the expected strings free of
// the serializer's own line ends.
std::string varRangeInfos(pugi::xml_node aTask)
{
    std::string text;
    for (pugi::xml_node v = aTask.child("VarRangeInfo"); v; v = v.next_sibling("VarRangeInfo"))
        text += SerializeSourceElement(v).trimmed().toStdString() + "\n";
    return text;
}

class TaskRebuildTest : public ::testing::Test
{
protected:
    // The returned node points into the fixture's document, so it lives only until the next load,
    // which replaces the whole tree. A parse failure is noted with EXPECT because the ASSERT
    // macros cannot be used in a function that returns a value.
    pugi::xml_node load(const char *aXml)
    {
        EXPECT_TRUE(document.load_string(aXml, SourceParseOptions)) << aXml;
        return document.document_element();
    }
    pugi::xml_document document;
};

} // namespace

TEST_F(TaskRebuildTest, VariableRangesFollowTheRangesOfTheVariables)
{
    // The six variables cover the forms of a range: equal ends (11), different ends (12), both
    // zero (13), no ends (14), equal texts that are no numbers (15) and a lower end alone (16).
    // Field 16 stands in a second unit to show that the walk goes on past the first.
    const pugi::xml_node task = load(R"(<Task>
      <Header/>
      <TaskLogic>
        <LogicUnit><LogicLines>
          <LogicLine><Select FieldID="11"><Range MAX="5" MIN="5"/></Select></LogicLine>
          <LogicLine><Select FieldID="12"><Range MIN="5" MAX="7"/></Select></LogicLine>
          <LogicLine><Select FieldID="13"><Range MIN="0" MAX="0"/></Select></LogicLine>
          <LogicLine><Select FieldID="14"><Range/></Select></LogicLine>
          <LogicLine><Select FieldID="15"><Range MAX="x" MIN="x"/></Select></LogicLine>
        </LogicLines></LogicUnit>
        <LogicUnit><LogicLines>
          <LogicLine><Select FieldID="16"><Range MIN="2"/></Select></LogicLine>
        </LogicLines></LogicUnit>
      </TaskLogic>
      <VarRangeInfo Mode="E" VarRangeVeeIsn="99" id="1"/>
      <EVNT/>
      <VarRangeInfo Mode="T" VarRangeVeeIsn="98" id="2"/>
      <Task><Header/></Task>
    </Task>)");
    RebuildVarRangeInfo(task);
    // Equal ends 5 and 5 give one E element, while 5 to 7 gives an F and a T. Zeros and the text x
    // give the pair as well, although their ends are equal; the range without ends gives nothing,
    // and MIN alone gives just the F. The ids run on from 1 through both units: 1 for field 11, 2
    // to 7 for fields 12, 13 and 15, and 8 for field 16.
    EXPECT_EQ(varRangeInfos(task),
              "<VarRangeInfo Mode=\"E\" VarRangeVeeIsn=\"11\" id=\"1\"/>\n"
              "<VarRangeInfo Mode=\"F\" VarRangeVeeIsn=\"12\" id=\"2\"/>\n"
              "<VarRangeInfo Mode=\"T\" VarRangeVeeIsn=\"12\" id=\"3\"/>\n"
              "<VarRangeInfo Mode=\"F\" VarRangeVeeIsn=\"13\" id=\"4\"/>\n"
              "<VarRangeInfo Mode=\"T\" VarRangeVeeIsn=\"13\" id=\"5\"/>\n"
              "<VarRangeInfo Mode=\"F\" VarRangeVeeIsn=\"15\" id=\"6\"/>\n"
              "<VarRangeInfo Mode=\"T\" VarRangeVeeIsn=\"15\" id=\"7\"/>\n"
              "<VarRangeInfo Mode=\"F\" VarRangeVeeIsn=\"16\" id=\"8\"/>\n");
    // The new elements stand before the first subtask; the old ones are gone.
    EXPECT_EQ(childNames(task),
              "Header TaskLogic EVNT VarRangeInfo VarRangeInfo VarRangeInfo "
              "VarRangeInfo VarRangeInfo VarRangeInfo VarRangeInfo "
              "VarRangeInfo Task");
}

TEST_F(TaskRebuildTest, ColumnsThatNoVirtualUses)
{
    // Column 1 is used by a selection of type V, column 2 by one of type R only, and column 3 by a
    // V selection that stands in the second TaskLogic. The third selection is of type V but names
    // no column, so it must keep none alive.
    const pugi::xml_node task = load(R"(<Task>
      <Resource><Columns>
        <Column id="1" name="virtual"/>
        <Column id="2" name="used by a real column only"/>
        <Column id="0" name="id zero"/>
        <Column name="no id"/>
        <Column id="3" name="unused"/>
      </Columns></Resource>
      <TaskLogic><LogicUnit><LogicLines>
        <LogicLine><Select><Column val="1"/><Type val="V"/></Select></LogicLine>
        <LogicLine><Select><Column val="2"/><Type val="R"/></Select></LogicLine>
        <LogicLine><Select><Type val="V"/></Select></LogicLine>
      </LogicLines></LogicUnit></TaskLogic>
      <TaskLogic><LogicUnit><LogicLines>
        <LogicLine><Select><Column val="3"/><Type val="V"/></Select></LogicLine>
      </LogicLines></LogicUnit></TaskLogic>
    </Task>)");
    // The reference has to be taken before the removal: afterwards the column can no longer be
    // found, and a bare pugixml handle cannot tell that its node was destroyed.
    const records::XmlNodeRef unused(
        task.child("Resource").child("Columns").find_child_by_attribute("id", "3"));
    RemoveUnusedColumns(task);
    std::string kept;
    // Columns with id 0 or with no id survive although no selection names them; columns 2 and 3
    // go.
    for (pugi::xml_node c = task.child("Resource").child("Columns").first_child(); c;
         c = c.next_sibling())
        kept += std::string(c.attribute("name").value()) + ";";
    // Only the first TaskLogic counts.
    EXPECT_EQ(kept, "virtual;id zero;no id;");
    EXPECT_TRUE(unused.isRemoved());
}

// A column both branches still hold is no column the merge left over: a branch that made a
// virtual selection a real one keeps the variable, and so does the output.
TEST_F(TaskRebuildTest, AColumnBothBranchesHoldStaysUnused)
{
    // No selection here is of type V, so by the logic alone both columns would go. What saves
    // column 1 is that the source and the target both list it.
    const char *const text = R"(<Task>
      <Resource><Columns><Column id="1" name="kept"/><Column id="2" name="dropped"/></Columns>
      </Resource>
      <TaskLogic><LogicUnit><LogicLines>
        <LogicLine><Select><Column val="1"/><Type val="R"/></Select></LogicLine>
      </LogicLines></LogicUnit></TaskLogic>
    </Task>)";
    // The same text is parsed twice into separate documents, so that removing a column from the
    // output leaves the source's list as it was.
    const pugi::xml_node task = load(text);
    pugi::xml_document source;
    ASSERT_TRUE(source.load_string(text));
    pugi::xml_document target;
    ASSERT_TRUE(target.load_string(R"(<Task><Resource><Columns><Column id="1"/></Columns>
      </Resource></Task>)"));
    RemoveUnusedColumns(task, source.document_element(), target.document_element());
    std::string kept;
    for (pugi::xml_node c = task.child("Resource").child("Columns").first_child(); c;
         c = c.next_sibling())
        kept += std::string(c.attribute("name").value()) + ";";
    // Column 2 is gone from the target: unused, it goes.
    EXPECT_EQ(kept, "kept;");
}

// The branches' columns are looked up by id wherever they stand in their lists, which need not
// be in the order of their ids nor the output's order.
TEST_F(TaskRebuildTest, AColumnIsKeptByBothBranchesWhereverTheyListIt)
{
    // The logic has no selections, so what stays is decided by the two branches alone: a column is
    // kept when its id is in both lists.
    const char *const output = R"(<Task>
      <Resource><Columns><Column id="1" name="a"/><Column id="5" name="b"/>
        <Column id="9" name="c"/><Column id="12" name="d"/></Columns></Resource>
      <TaskLogic><LogicUnit><LogicLines/></LogicUnit></TaskLogic>
    </Task>)";
    const auto branch = [](const char *aIds) {
        std::string columns;
        // Cuts the list at its spaces: "12 9" gives "12", then steps over the space and takes "9"
        // as the rest, after which the pointer stands on the terminating zero and the loop ends.
        // Ids must be parted by exactly one space, or an empty id would be made.
        for (const char *id = aIds; *id;) {
            const char *end = std::strchr(id, ' ');
            const std::string one = end ? std::string(id, end) : std::string(id);
            columns += "<Column id=\"" + one + "\"/>";
            id = end ? end + 1 : id + one.size();
        }
        return "<Task><Resource><Columns>" + columns + "</Columns></Resource></Task>";
    };
    // In the second row, 12 1 5 and 9 12 5 share 5 and 12, which are columns b and d. The kept
    // names follow the output's order, not that of a branch. In the last row the target's 7 has no
    // column in the output and adds none.
    const struct
    {
        const char *name;
        const char *source;
        const char *target;
        const char *kept;
    } rows[] = {
        { "ids in another order", "12 9 1 5", "5 12 1 9", "a;b;c;d;" },
        { "each branch lacks one", "12 1 5", "9 12 5", "b;d;" },
        { "a branch holds an id twice", "9 9 1", "1 9", "a;c;" },
        { "the largest and smallest only", "12 1", "1 12 7", "a;d;" },
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        // The output is parsed anew for each row, because the call removes columns from it and the
        // next row needs all four again.
        const pugi::xml_node task = load(output);
        pugi::xml_document source;
        ASSERT_TRUE(source.load_string(branch(r.source).c_str()));
        pugi::xml_document target;
        ASSERT_TRUE(target.load_string(branch(r.target).c_str()));
        RemoveUnusedColumns(task, source.document_element(), target.document_element());
        std::string kept;
        for (pugi::xml_node c = task.child("Resource").child("Columns").first_child(); c;
             c = c.next_sibling())
            kept += std::string(c.attribute("name").value()) + ";";
        EXPECT_EQ(kept, r.kept);
    }
}

TEST_F(TaskRebuildTest, ColumnsNeedTheLogicOnlyWhenTheTaskHasResources)
{
    // Without a Resource element the missing TaskLogic does not matter: the call returns without
    // throwing and the task keeps its one child.
    const pugi::xml_node plain = load("<Task><Header/></Task>");
    EXPECT_NO_THROW(RemoveUnusedColumns(plain));
    EXPECT_EQ(childNames(plain), "Header");

    pugi::xml_document broken;
    ASSERT_TRUE(broken.load_string("<Task><Resource><Columns><Column id=\"1\"/></Columns>"
                                   "</Resource></Task>"));
    // The exception is caught by hand, not with EXPECT_THROW, so that its text can be compared
    // too. FAIL is reached only if nothing was thrown.
    try {
        RemoveUnusedColumns(broken.document_element());
        FAIL() << "a task with resources and no logic must stop the write";
    } catch (const WriteError &error) {
        EXPECT_STREQ(error.what(), "TaskLogic not found!");
    }
}

TEST_F(TaskRebuildTest, ParametersAreCopiedFromTheSidesAndCounted)
{
    // Fields 1, 3 and 4 are parameters of the unit with level R and type M, field 2 is marked N,
    // and field 5 is a parameter of a unit of type P. There is no TSK_PARAMS yet, so the rebuild
    // has to create it.
    const pugi::xml_node task = load(R"(<Task>
      <Header><ReturnValue><ReturnValueAttr/><ParametersAttributes>
        <Attr MgAttr="old"/>
      </ParametersAttributes></ReturnValue></Header>
      <TaskLogic>
        <LogicUnit><Level val="R"/><Type val="M"/><LogicLines>
          <LogicLine><Select FieldID="1"><IsParameter val="Y"/></Select></LogicLine>
          <LogicLine><Select FieldID="2"><IsParameter val="N"/></Select></LogicLine>
          <LogicLine><Select FieldID="3"><IsParameter val="Y"/></Select></LogicLine>
          <LogicLine><Select FieldID="4"><IsParameter val="Y"/></Select></LogicLine>
        </LogicLines></LogicUnit>
        <LogicUnit><Level val="R"/><Type val="P"/><LogicLines>
          <LogicLine><Select FieldID="5"><IsParameter val="Y"/></Select></LogicLine>
        </LogicLines></LogicUnit>
      </TaskLogic>
    </Task>)");
    pugi::xml_document branch;
    // The branch also holds an element for field 5. If the type P unit were counted by mistake,
    // the kinds would read ANUB and the count would be 4.
    ASSERT_TRUE(branch.load_string(
        "<P><Attr MgAttr=\"A\" f=\"1\"/><Attr MgAttr=\"N\" f=\"3\"/><Attr MgAttr=\"U\" f=\"4\"/>"
        "<Attr MgAttr=\"B\" f=\"5\"/></P>"));
    // The map holds handles into the branch document, which must therefore outlive the rebuild
    // that looks them up.
    std::map<int, pugi::xml_node> attrs;
    for (pugi::xml_node a : branch.document_element().children())
        attrs[a.attribute("f").as_int()] = a;
    // The rebuild asks for the attribute element by field id. A field that is not in the map gets
    // a null node, which keeps the lookup from adding an entry as operator[] would.
    RebuildTaskParameters(task, [&](int aFieldId) {
        const auto it = attrs.find(aFieldId);
        return it == attrs.end() ? pugi::xml_node() : it->second;
    });
    const pugi::xml_node returnValue = task.child("Header").child("ReturnValue");
    // The count element is put between the two existing children, not at the end.
    EXPECT_EQ(childNames(returnValue), "ReturnValueAttr TSK_PARAMS ParametersAttributes");
    EXPECT_STREQ(returnValue.child("TSK_PARAMS").attribute("val").value(), "3");
    // The kinds are strung together in document order, so the check covers the order of the
    // parameters as well as which ones were taken.
    std::string kinds;
    for (pugi::xml_node a : returnValue.child("ParametersAttributes").children())
        kinds += a.attribute("MgAttr").value();
    EXPECT_EQ(kinds, "ANU") << "the old element goes; the parameter of a unit that is not the "
                               "record-main one is not counted";
}

TEST_F(TaskRebuildTest, ATaskLeftWithoutParametersLosesTheirCountToo)
{
    // The header still tells of two parameters, but the only selection is marked N, so the rebuild
    // finds none.
    const pugi::xml_node task = load(R"(<Task>
      <Header><ReturnValue><ReturnValueAttr/><TSK_PARAMS val="2"/><ParametersAttributes>
        <Attr MgAttr="A"/><Attr MgAttr="N"/>
      </ParametersAttributes></ReturnValue></Header>
      <TaskLogic><LogicUnit><Level val="R"/><Type val="M"/><LogicLines>
        <LogicLine><Select FieldID="1"><IsParameter val="N"/></Select></LogicLine>
      </LogicLines></LogicUnit></TaskLogic>
    </Task>)");
    RebuildTaskParameters(task, [](int) { return pugi::xml_node(); });
    // The full text is compared to show that TSK_PARAMS is removed, not set to 0, while
    // ParametersAttributes stays as an empty element.
    EXPECT_EQ(SerializeSourceElement(task.child("Header")).toStdString(),
              "<Header>\r\n  <ReturnValue>\r\n    <ReturnValueAttr/>\r\n"
              "    <ParametersAttributes/>\r\n  </ReturnValue>\r\n</Header>\r\n");
    EXPECT_EQ(CountParameterAttributes(task), 0);
}

TEST_F(TaskRebuildTest, DeletingTheFirstParameterAttributes)
{
    // An element with another name stands between the second and third Attr, to show that it is
    // neither counted nor deleted.
    const pugi::xml_node task
        = load("<Task><Header><ReturnValue><ParametersAttributes><Attr n=\"1\"/><Attr n=\"2\"/>"
               "<Other/><Attr n=\"3\"/></ParametersAttributes></ReturnValue></Header></Task>");
    EXPECT_EQ(CountParameterAttributes(task), 3);
    DeleteFirstParameterAttributes(task, 2);
    EXPECT_EQ(CountParameterAttributes(task), 1);
    // One Attr is left at this point, so asking for five removes that one and stops there.
    DeleteFirstParameterAttributes(task, 5);
    EXPECT_EQ(childNames(task.child("Header").child("ReturnValue").child("ParametersAttributes")),
              "Other");
    // A task without a header counts as having no parameters. This load replaces the fixture's
    // document, so the earlier task handle must not be used after it.
    EXPECT_EQ(CountParameterAttributes(load("<Task/>")), 0);
}

// The column and parameter rebuilds of an unchanged program, task by task from its own logic
// with the parameters looked up in the loaded ancestor, leave it as it was: no used column and
// no parameter attribute is lost. (The variable ranges are left out: the platform numbers and
// orders them its own way, and the writer rebuilds them only for merged tasks.)
TEST(TaskRebuildCorpus, RebuildingTheColumnsAndParametersOfUnchangedTasksChangesNothing)
{
    // One project whose virtuals name their columns by place, one that names them by id.
    const QStringList folders {
        QStringLiteral(VELTRANE_CORPUS_DIR "/projects/lucaskup_ESPROSIS-MAGIC-018eb244/Source"),
        QStringLiteral(VELTRANE_CORPUS_DIR "/projects/Kowa-magic_CHIZAI_411-b10e18e6/Source"),
    };
    QStringList files;
    for (const QString &folder : folders)
        files << side_loading::ProgramFilesOf(folder);
    if (files.isEmpty())
        GTEST_SKIP() << "corpus folders not found under " VELTRANE_CORPUS_DIR;
    int tasksRebuilt = 0;
    int parameters = 0;
    for (const QString &file : std::as_const(files)) {
        SCOPED_TRACE(file.toStdString());
        // The model is global, so it is emptied before each file; otherwise rows and documents of
        // the previous program could mix with those of this one.
        model::ResetModel();
        ASSERT_TRUE(side_loading::LoadProgramFileIntoSlot(file, 302).ok);
        // The rebuilds below edit this kept document in place through the nodes of the loaded
        // rows, and the same document is written out at the end of the round.
        const auto &kept
            = model::projectStore().keptDocuments[std::size_t(model::SourceSide::Ancestor)];
        ASSERT_TRUE(kept.document);
        const model::TComp_Data *ancestor = model::sideData(302);
        ASSERT_NE(ancestor, nullptr);
        // The parameters are counted before the rebuild, so the total tells what the file held and
        // not what the rebuild made. A null task is passed over and not counted.
        auto rebuild = [&](pugi::xml_node aTask, int aProgram, int aTaskId) {
            if (!aTask)
                return;
            parameters += CountParameterAttributes(aTask);
            RemoveUnusedColumns(aTask);
            RebuildTaskParameters(aTask, aProgram, aTaskId, aTaskId, aTaskId);
            ++tasksRebuilt;
        };
        // The main task is task 0 of its program; subtasks have their own rows.
        ASSERT_FALSE(ancestor->Programs.empty());
        // The main task's node comes from the document itself, since it is not among the rows
        // walked below.
        rebuild(GetFirstProgramTaskNode(kept.document->document_element()),
                ancestor->Programs.back().Program_ID, 0);
        for (const records::TTask &row : ancestor->Tasks)
            rebuild(row.XMLNode, row.Program_ID, row.Task_ID);
        QFile input(file);
        ASSERT_TRUE(input.open(QIODevice::ReadOnly));
        QByteArray expected = input.readAll();
        // Line ends are brought to CRLF in two steps: first every CRLF becomes LF, then every LF
        // becomes CRLF. Replacing LF directly would double the carriage return of lines that
        // already end in CRLF.
        expected.replace("\r\n", "\n").replace("\n", "\r\n");
        const QByteArray written = SerializeSourceDocument(*kept.document);
        // On a difference only the first differing line is reported, not both whole files. The
        // search stops at the end of the shorter text, for which <end> is then printed; i counts
        // from 0, hence the 1 added for the line number.
        if (written != expected) {
            const QList<QByteArray> a = expected.split('\n');
            const QList<QByteArray> b = written.split('\n');
            qsizetype i = 0;
            while (i < a.size() && i < b.size() && a[i] == b[i])
                ++i;
            ADD_FAILURE() << "line " << i + 1
                          << "\n  read:    " << (i < a.size() ? a[i].toStdString() : "<end>")
                          << "\n  written: " << (i < b.size() ? b[i].toStdString() : "<end>");
        }
    }
    // Leaves the global model empty for the tests that run after this one.
    model::ResetModel();
    // These totals keep the test from passing without having tested much: over 20 tasks must have
    // been rebuilt, and at least one parameter must have been there to lose.
    EXPECT_GT(tasksRebuilt, 20);
    EXPECT_GT(parameters, 0);
}
