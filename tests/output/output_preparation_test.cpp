// Repairs of the output document: ISN counters, task headers and folder lists.
#include "output/output_preparation.h"
#include "output/source_format.h"
#include "output/task_rebuild.h"
#include "records/xml_node_ref.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>

using namespace output;
using namespace records;

namespace {

// Runs the output's repair steps on small XML documents and checks the nodes they leave behind.
// pugixml nodes are handles, so the functions edit the documents in place, and a document must
// outlive the nodes taken from it. Several repairs work in two phases: values are first gathered
// from the source, target and ancestor inputs, then applied to the output. In some tests the
// ancestor's document is also the output, so gathering has to come before any change to it.
std::string folderIds(pugi::xml_node aFolders)
{
    std::string ids;
    for (pugi::xml_node f = aFolders.first_child(); f; f = f.next_sibling())
        ids += std::string(ids.empty() ? "" : " ") + f.attribute("id").value();
    return ids;
}

// Owns the three parsed inputs. The nodes from roots() point into these documents and are valid
// only while the object lives.
struct ThreeDocuments
{
    pugi::xml_document source, target, ancestor;

    // Uses EXPECT because ASSERT returns from the function on failure, which a constructor does
    // not allow.
    ThreeDocuments(const char *aSource, const char *aTarget, const char *aAncestor)
    {
        EXPECT_TRUE(source.load_string(aSource));
        EXPECT_TRUE(target.load_string(aTarget));
        EXPECT_TRUE(ancestor.load_string(aAncestor));
    }
    // The order source, target, ancestor is what the repair functions expect; roots()[1] is the
    // target.
    InputRoots roots() const
    {
        return { source.document_element(), target.document_element(),
                 ancestor.document_element() };
    }
};

} // namespace

// The three counters are merged separately. LastIsn: 10, 12 and 11 give 13. LastIsnFolder: 3 and
// the non-numeric "x" give 4, written over the "x" as well. relationshipLastIsn: only the target
// has one, 4, so 5 is written there and on the ancestor, whose element had no such attribute.
TEST(OutputPreparation, RepositoryCountersTakeTheLargestPlusOne)
{
    ThreeDocuments docs(R"(<A><Header><LastIsn val="10"/><LastIsnFolder val="3"/></Header></A>)",
                        R"(<A><Header><LastIsn val="12"/></Header>
               <DataRepositoryProperties><Relationships relationshipLastIsn="4"/></DataRepositoryProperties></A>)",
                        R"(<A><Header><LastIsn val="11"/><LastIsnFolder val="x"/></Header>
               <DataRepositoryProperties><Relationships/></DataRepositoryProperties></A>)");
    SyncRepositoryLastIsns(docs.roots());
    for (const pugi::xml_node &root : docs.roots())
        EXPECT_STREQ(root.child("Header").child("LastIsn").attribute("val").value(), "13");
    // Written where the element exists, never created.
    EXPECT_STREQ(
        docs.ancestor.child("A").child("Header").child("LastIsnFolder").attribute("val").value(),
        "4");
    // The target had no LastIsnFolder element and still has none, although a new value was
    // computed from the other inputs.
    EXPECT_FALSE(docs.target.child("A").child("Header").child("LastIsnFolder"));
    EXPECT_STREQ(docs.ancestor.select_node("//Relationships")
                     .node()
                     .attribute("relationshipLastIsn")
                     .value(),
                 "5");
    EXPECT_FALSE(docs.source.select_node("//Relationships"));
}

TEST(OutputPreparation, RepositoryCountersWithoutRelationshipsOrWithAMissingInput)
{
    ThreeDocuments docs(R"(<A><Header><LastIsn val="1"/></Header>
                           <DataRepositoryProperties><Relationships/></DataRepositoryProperties></A>)",
                        R"(<A><Header><LastIsn val="2"/></Header></A>)",
                        R"(<A><Header><LastIsn val="3"/></Header></A>)");
    // The largest LastIsn is 3, so this first run writes 4 to the three documents.
    SyncRepositoryLastIsns(docs.roots());
    EXPECT_FALSE(docs.source.select_node("//Relationships").node().attribute("relationshipLastIsn"))
        << "no relationship counter anywhere: none is written";

    // An input without a root: nothing is written at all.
    InputRoots roots = docs.roots();
    // An empty node stands for an input that could not supply a root.
    roots[1] = pugi::xml_node();
    SyncRepositoryLastIsns(roots);
    // Still the 4 of the first run; had the second run counted the remaining inputs, it would now
    // be 5.
    EXPECT_STREQ(docs.ancestor.select_node("//LastIsn").node().attribute("val").value(), "4");
}

// One maximum is taken over the tasks of all complete rows, not per row: 120, 7, 30, 1 and 2 give
// 121, and each ItemIsn in those rows receives it.
TEST(OutputPreparation, TaskItemIsnsTakeTheLargestPlusOneOnEveryTask)
{
    pugi::xml_document source, target, ancestor;
    ASSERT_TRUE(source.load_string(
        "<R><Task n='s0'><ItemIsn val='120'/></Task><Task n='s1'><ItemIsn val='7'/></Task>"
        "<Task n='s2'><ItemIsn val='500'/></Task></R>"));
    ASSERT_TRUE(target.load_string("<R><Task n='t0'><ItemIsn val='30'/></Task><Task n='t1'/><Task "
                                   "n='t2'><ItemIsn val='9'/></Task></R>"));
    ASSERT_TRUE(ancestor.load_string(
        "<R><Task n='b0'><ItemIsn val='1'/></Task><Task n='b1'><ItemIsn val='2'/></Task>"
        "<Task n='b2'><ItemIsn val='3'/></Task></R>"));
    // Walks to the task at position i among the root's children, so the same index picks
    // corresponding tasks in the three documents.
    auto task = [](pugi::xml_document &d, int i) {
        pugi::xml_node t = d.document_element().first_child();
        for (int k = 0; k < i; ++k)
            t = t.next_sibling();
        return t;
    };
    std::vector<TMrgCommon> rows(3);
    for (int i = 0; i < 3; ++i) {
        rows[std::size_t(i)].TaskSides().edit().TaskXMLNode_Left = task(source, i);
        rows[std::size_t(i)].TaskSides().edit().TaskXMLNode_Right = task(target, i);
        rows[std::size_t(i)].TaskSides().edit().TaskXMLNode_Base = task(ancestor, i);
    }
    // Row 2 has no source-branch node: its 500 neither counts nor is overwritten.
    rows[2].TaskSides().edit().TaskXMLNode_Left = pugi::xml_node();
    // Rows 0 and 1 have a node on each side and take part. Row 1 counts even though its target
    // task has no ItemIsn: what matters is that the task node exists.
    SyncTaskItemIsns(rows);
    EXPECT_STREQ(task(source, 0).child("ItemIsn").attribute("val").value(), "121");
    EXPECT_STREQ(task(source, 1).child("ItemIsn").attribute("val").value(), "121");
    EXPECT_STREQ(task(target, 0).child("ItemIsn").attribute("val").value(), "121");
    EXPECT_FALSE(task(target, 1).child("ItemIsn")) << "a task without ItemIsn gets none";
    EXPECT_STREQ(task(ancestor, 1).child("ItemIsn").attribute("val").value(), "121");
    // Row 2 keeps its own values on all sides. Had its 500 counted, the new value would have been
    // 501.
    EXPECT_STREQ(task(source, 2).child("ItemIsn").attribute("val").value(), "500");
    EXPECT_STREQ(task(target, 2).child("ItemIsn").attribute("val").value(), "9");
    EXPECT_STREQ(task(ancestor, 2).child("ItemIsn").attribute("val").value(), "3");
}

// The document nests four tasks deep and has one task without a header, to show how far the two
// recursive header steps reach and where they stop.
TEST(OutputPreparation, TaskHeadersGetTheProgramIdAndTheStampDownToTheDeepestSubtask)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<Application><ProgramsRepository><Programs>
      <Task><Header id="7" ISEMPTY_TSK="1" Description="main"><Resident/></Header>
        <Task><Header id="1"/>
          <Task><Header id="1" ISEMPTY_TSK="0"><LastModified _date="1" _time="2" date="x" time="y"/></Header>
            <Task><Header id="1"/></Task>
          </Task>
        </Task>
        <Task><Resource/><Task><Header id="1"/></Task></Task>
      </Task>
    </Programs></ProgramsRepository></Application>)"));
    const pugi::xml_node root = document.document_element();
    // The id comes from the main task's header; the nested headers carry 1 and are then set to 7.
    EXPECT_EQ(GetProgramIdFromTaskHeader(root), 7);
    SetProgramIdInTaskHeaders(root, GetProgramIdFromTaskHeader(root));
    // The expected numbers follow from this moment: _time is seconds since midnight, 12 * 3600 + 5
    // = 43205, and _date is the day number counted from 1 January of year 1 as day 1, 730120 for 1
    // January 2000.
    StampTaskHeadersLastModified(root, QDateTime(QDate(2000, 1, 1), QTime(12, 0, 5)));

    // Four nested Task steps reach the innermost header, which had neither the program's id nor a
    // stamp.
    const pugi::xml_node deepest = document.select_node("//Task/Task/Task/Task/Header").node();
    EXPECT_STREQ(deepest.attribute("id").value(), "7");
    EXPECT_STREQ(deepest.child("LastModified").attribute("_date").value(), "730120");
    EXPECT_STREQ(deepest.child("LastModified").attribute("_time").value(), "43205");
    EXPECT_STREQ(deepest.child("LastModified").attribute("time").value(), "12:00:05");
    // Stamping without marks removes ISEMPTY_TSK wherever it stands, whether it was "1" or "0";
    // any header still selected here is a failure.
    for (pugi::xpath_node header : document.select_nodes("//Header[@ISEMPTY_TSK]"))
        ADD_FAILURE() << "ISEMPTY_TSK left on " << header.node().attribute("id").value();
    // A stamp already there is overwritten in place; a new one is appended to the header.
    const pugi::xml_node main
        = document.select_node("/Application/ProgramsRepository/Programs/Task/Header").node();
    // The main header already had a Resident child, so being last shows that the new stamp was
    // appended after it.
    EXPECT_STREQ(main.last_child().name(), "LastModified");
    // The first match in document order is the third-level header, the one that came with a stamp.
    // The comparison stops at the opening of the date attribute, so the format of its value is not
    // fixed here.
    const pugi::xml_node third = document.select_node("//Task/Task/Task/Header").node();
    EXPECT_TRUE(SerializeSourceElement(third.first_child())
                    .startsWith("<LastModified _date=\"730120\" _time=\"43205\" date=\""))
        << "the stamp already there is overwritten in place";
    EXPECT_FALSE(third.first_child().next_sibling("LastModified")) << "one stamp only";
    // A task without a header is passed over with its subtasks.
    const pugi::xml_node skipped = document.select_node("//Task[Resource]/Task/Header").node();
    // Its parent has no header, so neither the id nor the stamp was passed down to it.
    EXPECT_STREQ(skipped.attribute("id").value(), "1");
    EXPECT_FALSE(skipped.child("LastModified"));
}

// The empty-task mark of a task header is the inputs' three-way merge: kept where no branch
// changed it (an empty task all three inputs mark), gone where a branch filled the task, taken
// from the branch that added a task; removed where the branches disagree.
TEST(OutputPreparation, TheEmptyTaskMarkIsMergedFromTheInputs)
{
    // A program whose main task (ISN 1) and subtask carry the given marks: "" none, "-" for the
    // subtask: no subtask. The subtask has an ISN unless aSubIsn is false (then its place names
    // it).
    const auto program = [](const std::string &aMain, const std::string &aSub, bool aSubIsn) {
        // An empty mark writes no attribute at all, which is different from ISEMPTY_TSK="0".
        const auto mark = [](const std::string &aMark) {
            return aMark.empty() ? std::string() : " ISEMPTY_TSK=\"" + aMark + "\"";
        };
        std::string sub;
        if (aSub != "-")
            sub = "<Task><Header Description=\"sub\"" + mark(aSub) + (aSubIsn ? " ISN_2=\"2\"" : "")
                + " id=\"5\"/></Task>";
        // The mark is written before ISN_2, the position the check at the end of the loop demands
        // of the output as well.
        return "<Application><ProgramsRepository><Programs><Task><Header Description=\"main\""
            + mark(aMain) + " ISN_2=\"1\" id=\"5\"/>" + sub
            + "</Task></Programs></ProgramsRepository></Application>";
    };
    // Each row gives the marks of the three inputs, the marks the output has before stamping and
    // those it should have afterwards. An empty expected mark means the attribute is absent.
    struct Row
    {
        const char *Name;
        const char *Marks[3][2]; // ancestor, source, target: main task, subtask
        bool SubIsn;
        const char *Written[2]; // the output before the stamp: main task, subtask
        const char *Expected[2];
    };
    // The rule is an ordinary three-way merge. Where the ancestor has "1", the source none and the
    // target "1", the source's change wins and the mark goes. With none in the ancestor, "1" in
    // both branches gives "1", while "1" against "0" is a disagreement and leaves no mark.
    const Row rows[] = {
        { "marked in every input",
          { { "1", "1" }, { "1", "1" }, { "1", "1" } },
          true,
          { "1", "1" },
          { "1", "1" } },
        { "marked in every input, the subtask named by its place",
          { { "1", "1" }, { "1", "1" }, { "1", "1" } },
          false,
          { "1", "1" },
          { "1", "1" } },
        { "the source filled the main task",
          { { "1", "" }, { "", "" }, { "1", "" } },
          true,
          { "1", "" },
          { "", "" } },
        { "the target filled the subtask",
          { { "1", "1" }, { "1", "1" }, { "1", "" } },
          true,
          { "1", "1" },
          { "1", "" } },
        { "marked by both branches alike",
          { { "", "" }, { "1", "" }, { "1", "" } },
          true,
          { "", "" },
          { "1", "" } },
        { "a marked subtask the target added",
          { { "", "-" }, { "", "-" }, { "", "1" } },
          true,
          { "", "1" },
          { "", "1" } },
        { "the branches disagree",
          { { "", "" }, { "1", "" }, { "0", "" } },
          true,
          { "", "" },
          { "", "" } },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        std::array<EmptyTaskMarks, 3> marks;
        // The table lists the ancestor first but the marks are kept with the ancestor last, so
        // side 0 reads table entry 1, side 1 entry 2 and side 2 entry 0.
        const int inputOf[3] = { 1, 2, 0 }; // source, target, ancestor as the marks are kept
        for (int side = 0; side < 3; ++side) {
            pugi::xml_document input;
            const auto &m = row.Marks[inputOf[side]];
            ASSERT_TRUE(input.load_string(program(m[0], m[1], row.SubIsn).c_str()));
            // The input document is destroyed at the end of this pass while the marks are used
            // later, so they must hold their own data and not nodes of the document.
            marks[std::size_t(side)] = EmptyTaskMarksOf(input.document_element());
        }
        pugi::xml_document output;
        // The output starts with the marks from Written, so a mark that should vanish is really
        // there before the call, and one that should appear is really absent.
        ASSERT_TRUE(
            output.load_string(program(row.Written[0], row.Written[1], row.SubIsn).c_str()));
        // The time is irrelevant here; the marks argument is what makes this call restore or
        // remove the mark instead of just dropping it.
        StampTaskHeadersLastModified(output.document_element(), QDateTime::currentDateTime(),
                                     marks);
        const pugi::xml_node main = output.select_node("/Application/*/*/Task/Header").node();
        const pugi::xml_node sub = output.select_node("//Task/Task/Header").node();
        // A missing attribute reads as "" in pugixml, so this comparison covers the rows that
        // expect no mark.
        EXPECT_STREQ(main.attribute("ISEMPTY_TSK").value(), row.Expected[0]);
        EXPECT_STREQ(sub.attribute("ISEMPTY_TSK").value(), row.Expected[1]);
        // Where the platform has it: before the header's ISN.
        for (const pugi::xml_node header : { main, sub })
            if (header.attribute("ISEMPTY_TSK") && header.attribute("ISN_2"))
                EXPECT_EQ(header.attribute("ISEMPTY_TSK").next_attribute(),
                          header.attribute("ISN_2"));
    }
}

// The file's own header is no row of the merge: a value one branch changed in it (a repository
// file's "Exe" component, a program file's "IsRoot") must still reach the output, which is the
// ancestor's document; the version, the counters and the folders are merged by steps of their own.
TEST(OutputPreparation, TheFilesOwnHeaderTakesTheValuesOneBranchChanged)
{
    // Surrounds the given elements with a version, a counter and a folder list that are alike in
    // the inputs, so differences come from aHeader alone.
    const auto file = [](const char *aHeader) {
        return std::string("<Application><Header><Version val=\"14081.00\"/>") + aHeader
            + "<LastIsn val=\"6\"/><Folders><Folder id=\"1\"/></Folders></Header></Application>";
    };
    const char *const ancestorHeader = R"(<Exe comp="-1"/><IsRoot val="N"/>)";
    struct Row
    {
        const char *name;
        const char *source;
        const char *target;
        const char *want; // the output's header between the version and the counter
    };
    // Each element is merged on its own: comp 3 from the source and IsRoot "Y" from the target
    // both reach the output. Where comp is 4 on one branch and 5 on the other, the ancestor's -1
    // stays.
    const Row rows[] = {
        { "changed on the source", R"(<Exe comp="2"/><IsRoot val="N"/>)", ancestorHeader,
          R"(<Exe comp="2"/><IsRoot val="N"/>)" },
        { "changed on the target", ancestorHeader, R"(<Exe comp="-1"/><IsRoot val="Y"/>)",
          R"(<Exe comp="-1"/><IsRoot val="Y"/>)" },
        { "one value on each branch", R"(<Exe comp="3"/><IsRoot val="N"/>)",
          R"(<Exe comp="-1"/><IsRoot val="Y"/>)", R"(<Exe comp="3"/><IsRoot val="Y"/>)" },
        { "changed alike on both", R"(<Exe comp="4"/><IsRoot val="N"/>)",
          R"(<Exe comp="4"/><IsRoot val="N"/>)", R"(<Exe comp="4"/><IsRoot val="N"/>)" },
        // Set two ways: left as it was, for the check before the write to stop.
        { "changed two ways", R"(<Exe comp="4"/><IsRoot val="N"/>)",
          R"(<Exe comp="5"/><IsRoot val="N"/>)", ancestorHeader },
        { "an element added by the target goes where the target has it", ancestorHeader,
          R"(<Exe comp="-1"/><InIndex val="Y"/><IsRoot val="N"/>)",
          R"(<Exe comp="-1"/><InIndex val="Y"/><IsRoot val="N"/>)" },
        { "an element the source removed", R"(<Exe comp="-1"/>)", ancestorHeader,
          R"(<Exe comp="-1"/>)" },
        { "the version, counters and folders are not this step's", ancestorHeader,
          R"(<Exe comp="-1"/><IsRoot val="N"/>)", ancestorHeader },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        std::string target = file(r.target);
        // Picks its row by the word "version" in the name, so renaming that row would silently
        // give it the ordinary target. Its target differs in version, counter and folder, and the
        // expected header is still the ancestor's.
        if (std::string(r.name).find("version") != std::string::npos)
            target = "<Application><Header><Version val=\"14090.00\"/>" + std::string(r.target)
                + "<LastIsn val=\"9\"/><Folders><Folder "
                  "id=\"2\"/></Folders></Header></Application>";
        ThreeDocuments docs(file(r.source).c_str(), target.c_str(), file(ancestorHeader).c_str());
        // Computed before the next call changes the ancestor's document, which serves here as both
        // the merge base and the output.
        const RootHeaderValues values = MergedRootHeaderValues(docs.roots());
        // The roots are passed again along with the values; an added element has to be placed
        // where the branch has it, as the InIndex row expects between Exe and IsRoot.
        SetRootHeaderValues(docs.ancestor.document_element(), values, docs.roots());
        pugi::xml_document want;
        ASSERT_TRUE(want.load_string(file(r.want).c_str()));
        std::string written;
        std::string wanted;
        // Flattens the header to a list of element names with the value of their first attribute,
        // so the order of the elements is compared too.
        for (pugi::xml_node e : docs.ancestor.document_element().child("Header").children())
            written += std::string(e.name()) + "=" + e.first_attribute().value() + " ";
        for (pugi::xml_node e : want.document_element().child("Header").children())
            wanted += std::string(e.name()) + "=" + e.first_attribute().value() + " ";
        EXPECT_EQ(written, wanted);
    }
}

// Values no row of the merge carries (a task's window options, a unit's header position in a
// task without lines, a key's mode) that one branch changed must reach the output; the writer
// edits the ancestor's document into it, so such a value would stay the ancestor's. Only what
// the writer left in place with the ancestor's value takes the branch's.
TEST(OutputPreparation, ValuesOneBranchChangedInATaskReachTheOutput)
{
    // One document with a specimen of each kind of element the step has to tell apart: keyed by an
    // id or a FlowIsn, wrapped without a key of its own, known by place, repeated without a key,
    // and left to other steps.
    const std::string program = R"(<Application><ProgramsRepository><Programs>
        <Task><Header ISN_2="1" ISEMPTY_TSK="1"/><Information><WIN><FlipFld val="N"/></WIN>
        <Key><Mode val="N"/></Key></Information><ItemIsn val="3"/>
          <Task MainProgram="N"><Header ISN_2="2"/>
            <TaskLogic><LogicUnit id="1"><Level val="R"/><_HeaderPosition val="1"/>
              <LogicLines><LogicLine><Remark FlowIsn="4" Text="a"/></LogicLine></LogicLines>
            </LogicUnit></TaskLogic>
            <SQL><Segment val="1"/><Segment val="2"/></SQL><VarRangeInfo id="1" Mode="E"/>
            <SQL_WHERE_U><TOKEN><CODE val="2"/></TOKEN>
              <TOKEN><CODE val="3"/><STR_U_LEN val="4"/><STR_U val="='a'"/></TOKEN></SQL_WHERE_U>
            <TaskForms><FormEntry CLSS="1" id="1"/></TaskForms>
            <TaskForms><FormEntry CLSS="1" id="2"/></TaskForms>
          </Task>
        </Task></Programs></ProgramsRepository></Application>)";
    // Replaces the first occurrence only, and an empty aFrom returns the program as it is. The
    // text must match exactly, including the line breaks and indentation in the edit that spans
    // two lines; a text that is not found makes replace() throw.
    const auto edited = [&](const char *aFrom, const char *aTo) {
        std::string text = program;
        if (*aFrom)
            text.replace(text.find(aFrom), std::strlen(aFrom), aTo);
        return text;
    };
    // An edit with an empty to deletes the text, which is how the rows remove an attribute.
    struct Edit
    {
        const char *from;
        const char *to;
    };
    struct Row
    {
        const char *name;
        Edit source;
        Edit target;
        const char *path; // of the element the value is read from, in the output
        const char *attribute;
        const char *want; // "" : the attribute is absent
    };
    const Edit none { "", "" };
    // For tokens, place is the key only while the places agree: where the target inserts a token
    // in front, the source's change of the second token from 3 to 1 is not taken and the output
    // keeps 3. A form is found by its id even after a branch has moved it, so the class 3 follows
    // form 2.
    const Row rows[] = {
        { "a task's option changed on the source",
          { R"(FlipFld val="N")", R"(FlipFld val="Y")" },
          none,
          "//FlipFld",
          "val",
          "Y" },
        { "a key's mode changed on the target",
          none,
          { R"(Mode val="N")", R"(Mode val="Y")" },
          "//Key/Mode",
          "val",
          "Y" },
        { "a subtask's unit header changed on the target",
          none,
          { R"(_HeaderPosition val="1")", R"(_HeaderPosition val="7")" },
          "//_HeaderPosition",
          "val",
          "7" },
        { "a task's own attribute",
          { R"(MainProgram="N")", R"(MainProgram="Y")" },
          none,
          "//Task[Header/@ISN_2='2']",
          "MainProgram",
          "Y" },
        { "an attribute a branch adds",
          none,
          { R"(<Remark FlowIsn="4" Text="a"/>)", R"(<Remark FlowIsn="4" Text="a" Type="1"/>)" },
          "//Remark",
          "Type",
          "1" },
        // A task wraps each of its forms in an element of its own, without a key.
        { "the class of a task's second form changed on the source",
          { R"(CLSS="1" id="2")", R"(CLSS="2" id="2")" },
          none,
          "//FormEntry[@id='2']",
          "CLSS",
          "2" },
        // The tokens of a where clause have no key but their place.
        { "a where clause's token changed on the target",
          none,
          { R"(<CODE val="3"/><STR_U_LEN val="4"/>)", R"(<CODE val="3"/><STR_U_LEN val="9"/>)" },
          "//TOKEN[2]/STR_U_LEN",
          "val",
          "9" },
        { "a token changed where the other branch added one",
          { R"(<CODE val="3"/>)", R"(<CODE val="1"/>)" },
          { R"(<SQL_WHERE_U>)", R"(<SQL_WHERE_U><TOKEN><CODE val="2"/></TOKEN>)" },
          "//TOKEN[2]/CODE",
          "val",
          "3" },
        { "an attribute a branch removes", { R"( Text="a")", "" }, none, "//Remark", "Text", "" },
        { "a value changed where the branch also put the attributes in another order",
          { R"(<Remark FlowIsn="4" Text="a"/>)", R"(<Remark Text="b" FlowIsn="4"/>)" },
          none,
          "//Remark",
          "Text",
          "b" },
        // Siblings are matched by their keys, not by their places.
        { "a value changed in a form the branch moved before the other",
          { R"(<TaskForms><FormEntry CLSS="1" id="1"/></TaskForms>
            <TaskForms><FormEntry CLSS="1" id="2"/></TaskForms>)",
            R"(<TaskForms><FormEntry CLSS="3" id="2"/></TaskForms>
            <TaskForms><FormEntry CLSS="1" id="1"/></TaskForms>)" },
          none,
          "//FormEntry[@id='2']",
          "CLSS",
          "3" },
        // A key that a branch holds twice names no one element there: left to the rows.
        { "a keyed element a branch repeats",
          { R"(<LogicLine><Remark FlowIsn="4" Text="a"/></LogicLine>)",
            R"(<LogicLine><Remark FlowIsn="4" Text="b"/></LogicLine>)"
            R"(<LogicLine><Remark FlowIsn="4" Text="b"/></LogicLine>)" },
          none,
          "//Remark",
          "Text",
          "a" },
        { "changed alike on both",
          { R"(FlipFld val="N")", R"(FlipFld val="Y")" },
          { R"(FlipFld val="N")", R"(FlipFld val="Y")" },
          "//FlipFld",
          "val",
          "Y" },
        // Set two ways: a conflict, not this step's; the check before the write stops it.
        { "changed two ways",
          { R"(FlipFld val="N")", R"(FlipFld val="Y")" },
          { R"(FlipFld val="N")", R"(FlipFld val="X")" },
          "//FlipFld",
          "val",
          "N" },
        // Keyless repeated elements cannot be told apart by key: left to the rows.
        { "an element repeated without a key",
          { R"(Segment val="2")", R"(Segment val="9")" },
          none,
          "//Segment[2]",
          "val",
          "2" },
        // The writer's own values and the empty-task mark's merge are not this step's.
        { "the item counter",
          { R"(ItemIsn val="3")", R"(ItemIsn val="8")" },
          none,
          "//ItemIsn",
          "val",
          "3" },
        { "the variable ranges, rebuilt from the lines",
          { R"(Mode="E")", R"(Mode="F")" },
          none,
          "//VarRangeInfo",
          "Mode",
          "E" },
        { "the empty-task mark",
          { R"( ISEMPTY_TSK="1")", "" },
          none,
          "//Header[@ISN_2='1']",
          "ISEMPTY_TSK",
          "1" },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // The unedited program is the ancestor, and its document doubles as the output that the
        // paths below are read from.
        ThreeDocuments docs(edited(r.source.from, r.source.to).c_str(),
                            edited(r.target.from, r.target.to).c_str(), program.c_str());
        // The changes are collected completely before they are applied, as applying them alters
        // the document they were compared against.
        SetOneBranchValues(OneBranchValueChanges(docs.roots()));
        const pugi::xml_node element = docs.ancestor.select_node(r.path).node();
        ASSERT_TRUE(element);
        EXPECT_STREQ(element.attribute(r.attribute).value(), r.want);
        // The comparison above cannot tell an absent attribute from an empty one, so presence is
        // checked separately: a want of "" requires the attribute to be gone.
        EXPECT_EQ(bool(element.attribute(r.attribute)), *r.want != 0);
    }

    // A key every input repeats names no one element on any side, however alike the sides
    // hold the repeated elements: nothing under them is taken, while their siblings' values are.
    {
        // FlowIsn 4 occurs twice and FlowIsn 5 once in each of the three inputs.
        const char *ancestor = R"(<Application><ProgramsRepository><Programs><Task>
            <LogicLine><Remark FlowIsn="4" Text="a"/></LogicLine>
            <LogicLine><Remark FlowIsn="4" Text="a"/></LogicLine>
            <LogicLine><Remark FlowIsn="5" Text="a"/></LogicLine>
            </Task></Programs></ProgramsRepository></Application>)";
        // Changes the text of the first of the two lines with FlowIsn 4 and of the single line
        // with FlowIsn 5. Only the second change can be assigned to one element, so one entry is
        // expected, with "c" as its merged value.
        const char *source = R"(<Application><ProgramsRepository><Programs><Task>
            <LogicLine><Remark FlowIsn="4" Text="b"/></LogicLine>
            <LogicLine><Remark FlowIsn="4" Text="a"/></LogicLine>
            <LogicLine><Remark FlowIsn="5" Text="c"/></LogicLine>
            </Task></Programs></ProgramsRepository></Application>)";
        ThreeDocuments docs(source, ancestor, ancestor);
        const OneBranchValues values = OneBranchValueChanges(docs.roots());
        // Has to stop the test on failure, since the lines below index the first entry.
        ASSERT_EQ(values.size(), 1u);
        EXPECT_STREQ(values[0].Element.attribute("FlowIsn").value(), "5");
        EXPECT_EQ(values[0].Attribute, "Text");
        EXPECT_EQ(values[0].Merged, std::optional<std::string>("c"));
    }

    // The same with many siblings that changed before the repeated ones, and a branch that
    // also moved siblings after a value it changed: each value is found once.
    {
        std::string ancestor = "<Application><ProgramsRepository><Programs><Task>";
        std::string source = ancestor;
        // Ten unique keys come first and the repeated 99 last. The source's text is "b" for all
        // twelve lines, so each differs from the ancestor.
        for (const char *flow : { "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "99", "99" }) {
            const std::string line
                = std::string("<LogicLine><Remark FlowIsn=\"") + flow + "\" Text=\"";
            ancestor += line + "a\"/></LogicLine>";
            source += line + "b\"/></LogicLine>";
        }
        const std::string forms = "<TaskForms><FormEntry id=\"1\"/></TaskForms>"
                                  "<TaskForms><FormEntry id=\"2\"/></TaskForms>";
        const std::string moved = "<TaskForms><FormEntry id=\"2\"/></TaskForms>"
                                  "<TaskForms><FormEntry id=\"1\"/></TaskForms>";
        const std::string end = "</Task></Programs></ProgramsRepository></Application>";
        // The first pass leaves the forms in place; the second swaps them on the source, after the
        // changed lines. The swap must not make the earlier changes appear again.
        for (const std::string &sourceForms : { forms, moved }) {
            SCOPED_TRACE(sourceForms);
            ThreeDocuments docs((source + sourceForms + end).c_str(),
                                (ancestor + forms + end).c_str(), (ancestor + forms + end).c_str());
            std::string flows;
            for (const OneBranchValue &v : OneBranchValueChanges(docs.roots()))
                flows += std::string(v.Element.attribute("FlowIsn").value()) + " ";
            // Each unique key appears once, in document order, and 99 does not appear because it
            // names two elements.
            EXPECT_EQ(flows, "1 2 3 4 5 6 7 8 9 10 ");
        }
    }

    // What a row of the merge wrote decides: a value the writer set, an element it replaced.
    ThreeDocuments docs(edited(R"(FlipFld val="N")", R"(FlipFld val="Y")").c_str(),
                        edited(R"(Mode val="N")", R"(Mode val="Y")").c_str(), program.c_str());
    // Holds two pending changes: FlipFld to "Y" from the source and the key's Mode to "Y" from the
    // target.
    const OneBranchValues values = OneBranchValueChanges(docs.roots());
    pugi::xml_node flip = docs.ancestor.select_node("//FlipFld").node();
    // Plays the part of the writer. The value is no longer the ancestor's "N", so the pending "Y"
    // must not overwrite it.
    flip.attribute("val").set_value("Z");
    const pugi::xml_node key = docs.ancestor.select_node("//Key").node();
    // The copy is inserted before the original is removed, because the original marks the place.
    // The copy's Mode still says "N", but it is a new element, and the pending change belongs to
    // the old one.
    const pugi::xml_node replaced = key.parent().insert_copy_after(key, key);
    records::RemoveXmlNode(key);
    SetOneBranchValues(values);
    EXPECT_STREQ(flip.attribute("val").value(), "Z");
    EXPECT_STREQ(replaced.child("Mode").attribute("val").value(), "N");
}

// Folders are numbered from 1 in the order their names first appear among the models, and the old
// list with id 9 is dropped. Folder A starts at model position 0 and counts two entries, though
// its second model comes after B's; B starts at position 1 with one. The model without a folder
// adds to neither.
TEST(OutputPreparation, ModelFoldersAreRebuiltFromTheModels)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<Application>
      <Header><LastIsn val="1"/><Folders><Folder id="9"><Name val="old"/></Folder></Folders></Header>
      <ModelsRepository><Models>
        <Model Folder="A" id="1"/><Model Folder="B" id="2"/><Model id="3"/><Model Folder="A" id="4"/>
      </Models></ModelsRepository>
    </Application>)"));
    ReStructureFolders(rpModels, document.document_element());
    // Serialising the header checks the order of the child elements, the two-space indentation and
    // the CRLF line ends as well, and shows that LastIsn was left alone.
    EXPECT_EQ(SerializeSourceElement(document.document_element().child("Header")).toStdString(),
              "<Header>\r\n"
              "  <LastIsn val=\"1\"/>\r\n"
              "  <Folders>\r\n"
              "    <Folder id=\"1\">\r\n"
              "      <Name val=\"A\"/>\r\n"
              "      <StartsAt val=\"0\"/>\r\n"
              "      <NumberOfEntries val=\"2\"/>\r\n"
              "    </Folder>\r\n"
              "    <Folder id=\"2\">\r\n"
              "      <Name val=\"B\"/>\r\n"
              "      <StartsAt val=\"1\"/>\r\n"
              "      <NumberOfEntries val=\"1\"/>\r\n"
              "    </Folder>\r\n"
              "  </Folders>\r\n"
              "</Header>\r\n");

    pugi::xml_document noFolders;
    ASSERT_TRUE(noFolders.load_string(
        "<Application><Header><Folders><Folder id='9'/></Folders></Header>"
        "<ModelsRepository><Models><Model id='1'/></Models></ModelsRepository></Application>"));
    // The single model names no folder, so there is nothing to rebuild from and the existing list
    // is kept instead of being emptied.
    ReStructureFolders(rpModels, noFolders.document_element());
    EXPECT_EQ(folderIds(noFolders.document_element().child("Header").child("Folders")), "9")
        << "without a named folder nothing changes";
}

// Going through the data objects, folder 5 is used first and folder 2 next; the repeated 5 changes
// nothing, and a missing FolderIsn or 0 names no folder. The unused folders 1 and 3 follow in
// their former order, which gives "5 2 1 3".
TEST(OutputPreparation, FoldersAreOrderedByTheirFirstUse)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<Application>
      <Header><Folders><Folder id="1"/><Folder id="2"/><Folder id="3"/><Folder id="5"/></Folders></Header>
      <DataSourceRepository><DataObjects>
        <DataObject id="1" FolderIsn="5"/><DataObject id="2"/><DataObject id="3" FolderIsn="2"/>
        <DataObject id="4" FolderIsn="5"/><DataObject id="5" FolderIsn="0"/>
      </DataObjects></DataSourceRepository>
    </Application>)"));
    ReorderFoldersByFolderIsn(rpDataSources, document);
    EXPECT_EQ(folderIds(GetHeaderFoldersNode(document, false)), "5 2 1 3");
}

TEST(OutputPreparation, RepositoryElementLookups)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<Application><Header/><HelpRepository><HelpScreens/>"
                                     "</HelpRepository></Application>"));
    EXPECT_STREQ(GetRepositoryItemsNode(document, rpHelps).name(), "HelpScreens");
    EXPECT_FALSE(GetRepositoryItemsNode(document, rpModels));
    EXPECT_FALSE(GetRepositoryItemsNode(document, rpFolders)) << "folders have no list element";
    // The last argument says whether a missing element may be created. The lookup with false has
    // to come first, as the one with true adds the element to the same document. The two
    // ModelsRepository lookups below are in this order for the same reason.
    EXPECT_FALSE(GetHeaderFoldersNode(document, false));
    EXPECT_TRUE(GetHeaderFoldersNode(document, true));
    EXPECT_FALSE(GetRepositoryRootNode(document, QStringLiteral("ModelsRepository"), false));
    EXPECT_TRUE(GetRepositoryRootNode(document, QStringLiteral("ModelsRepository"), true));
    pugi::xml_document empty;
    // A document without a root element has nowhere to put the new element, so even a lookup with
    // true returns an empty node.
    EXPECT_FALSE(GetRepositoryRootNode(empty, QStringLiteral("ModelsRepository"), true));
    EXPECT_FALSE(GetHeaderFoldersNode(empty, true));
}

TEST(OutputPreparation, SubtasksOfARowAreMarkedMerged)
{
    std::vector<TMrgCommon> rows(5);
    // As a tree: row 0 is the root with children 1 and 3, row 2 is below row 1, and row 4 starts
    // another root.
    const int levels[] = { 0, 1, 2, 1, 0 };
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].Level = levels[i];
    // Marks the deeper rows that follow directly, here row 2, and not the starting row itself.
    MarkSubtasksMerged(rows, 1);
    EXPECT_FALSE(rows[1].TaskMerged);
    EXPECT_TRUE(rows[2].TaskMerged);
    EXPECT_FALSE(rows[3].TaskMerged) << "stops at the first row not deeper";
    MarkSubtasksMerged(rows, 9); // outside: nothing
    // From row 0 the marking runs over rows 1 to 3 and stops at row 4, whose level 0 equals the
    // starting row's.
    MarkSubtasksMerged(rows, 0);
    EXPECT_TRUE(rows[3].TaskMerged);
    EXPECT_FALSE(rows[4].TaskMerged);
}

TEST(OutputPreparation, ListsAnInputHoldsForTheLogicTheOutputHasAreKept)
{
    // Two variables, the first a parameter with a single-value range, the second from 2 to 3;
    // the lists as a rebuild makes them.
    const std::string program = R"(<Application><ProgramsRepository><Programs>
        <Task><Header ISN_2="1"><ReturnValue><ReturnValueAttr/><TSK_PARAMS val="1"/>
          <ParametersAttributes><Attr MgAttr="A"/></ParametersAttributes></ReturnValue></Header>
          <TaskLogic><LogicUnit id="1"><Level val="R"/><Type val="M"/><LogicLines>
            <LogicLine><Select FieldID="1" id="1"><IsParameter val="Y"/><Range MIN="1" MAX="1"/></Select></LogicLine>
            <LogicLine><Select FieldID="2" id="2"><IsParameter val="N"/><Range MIN="2" MAX="3"/></Select></LogicLine>
          </LogicLines></LogicUnit></TaskLogic>
          <VarRangeInfo Mode="E" VarRangeVeeIsn="1" id="1"/><VarRangeInfo Mode="F" VarRangeVeeIsn="2" id="2"/><VarRangeInfo Mode="T" VarRangeVeeIsn="2" id="3"/>
        </Task></Programs></ProgramsRepository></Application>)";
    struct Edit
    {
        const char *from;
        const char *to;
    };
    // Applies the edits one after the other, each to the first occurrence in the text the earlier
    // ones left; a text that is not found makes replace() throw.
    const auto edited = [&](std::initializer_list<Edit> aEdits) {
        std::string text = program;
        for (const Edit &e : aEdits)
            text.replace(text.find(e.from), std::strlen(e.from), e.to);
        return text;
    };
    const Edit rangeTwoEndsAt4 { R"(MIN="2" MAX="3")", R"(MIN="2" MAX="4")" };
    // Makes the second range a single value, so a rebuild gives it one entry of mode "E" instead
    // of the pair "F" and "T".
    const Edit rangeTwoStartsAt3 { R"(MIN="2" MAX="3")", R"(MIN="3" MAX="3")" };
    const Edit firstNoParameter { R"(<IsParameter val="Y"/>)", R"(<IsParameter val="N"/>)" };
    // The document texts are std::string because edited() returns temporaries; plain pointers to
    // them would dangle once the table is built.
    struct Row
    {
        const char *name;
        std::string source;
        std::string target;
        std::string logic; // the output as the merge's lines left it, before the rebuild
        const char *wantRanges; // the Mode of each VarRangeInfo
        const char *wantCount; // TSK_PARAMS, "" when there is none
        int wantAttributes;
    };
    // The lists of an input are kept when the output's logic matches that input's. In the third
    // row a rebuild alone would give "EE", but the source has the same logic with its old lists,
    // so "EFT" stays. With ranges changed on both branches the output matches neither, and ranges
    // 1 to 2 and 2 to 4 are rebuilt as "FT" each; the source's "X" is not taken.
    const Row rows[] = {
        { "a range's mode set by hand on the source", edited({ { R"(Mode="F")", R"(Mode="T")" } }),
          program, program, "ETT", "1", 1 },
        { "the parameter count set by hand on the target", program,
          edited({ { R"(TSK_PARAMS val="1")", R"(TSK_PARAMS val="5")" } }), program, "EFT", "5",
          1 },
        // The branch's lists were not made again after its edit: they are the branch's file.
        { "a range changed on the source, the lists left", edited({ rangeTwoStartsAt3 }), program,
          edited({ rangeTwoStartsAt3 }), "EFT", "1", 1 },
        { "a parameter dropped on the source, the lists left", edited({ firstNoParameter }),
          program, edited({ firstNoParameter }), "EFT", "1", 1 },
        // Made again on the branch: the rebuild makes the same.
        { "a range changed on the target with the lists made again", program,
          edited(
              { rangeTwoStartsAt3,
                { R"(Mode="F" VarRangeVeeIsn="2" id="2"/><VarRangeInfo Mode="T" VarRangeVeeIsn="2" id="3"/>)",
                  R"(Mode="E" VarRangeVeeIsn="2" id="2"/>)" } }),
          edited({ rangeTwoStartsAt3 }), "EE", "1", 1 },
        // Logic from both branches is no input's: the rebuilt lists stand.
        { "ranges changed on both branches",
          edited({ rangeTwoEndsAt4, { R"(Mode="F")", R"(Mode="X")" } }),
          edited({ { R"(MIN="1" MAX="1")", R"(MIN="1" MAX="2")" } }),
          edited({ rangeTwoEndsAt4, { R"(MIN="1" MAX="1")", R"(MIN="1" MAX="2")" } }), "FTFT", "1",
          1 },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        ThreeDocuments docs(r.source.c_str(), r.target.c_str(), program.c_str());
        // Read from the inputs up front and applied after the rebuild. The result is optional, so
        // it has to be checked before it is dereferenced below.
        const std::optional<InputDerivedLists> inputs = DerivedListsOfInputs(docs.roots());
        ASSERT_TRUE(inputs);
        pugi::xml_document output;
        ASSERT_TRUE(output.load_string(r.logic.c_str()));
        const pugi::xml_node task = output.select_node("//Programs/Task").node();
        // Owns the node that the lambda below returns, so it has to stay alive during the rebuild.
        // That Attr is deliberately bare: without MgAttr it can be told from the one the input
        // holds.
        pugi::xml_document attributes;
        const pugi::xml_node attr = attributes.append_child("Attr");
        // Both rebuilds come before KeepInputsDerivedLists(), which replaces rebuilt lists with an
        // input's where that applies; in the other order the rebuild would overwrite what was
        // kept.
        RebuildVarRangeInfo(task);
        RebuildTaskParameters(task, [&](int) { return attr; });

        KeepInputsDerivedLists(output.document_element(), *inputs);
        // Joins the modes in document order, so "ETT" against "EFT" shows both the number of
        // entries and whether a mode set by hand survived.
        std::string modes;
        for (pugi::xml_node c = task.child("VarRangeInfo"); c; c = c.next_sibling("VarRangeInfo"))
            modes += c.attribute("Mode").value();
        EXPECT_EQ(modes, r.wantRanges);
        const pugi::xml_node returnValue = task.child("Header").child("ReturnValue");
        EXPECT_STREQ(returnValue.child("TSK_PARAMS").attribute("val").value(), r.wantCount);
        if (*r.wantCount)
            EXPECT_STREQ(returnValue.child("TSK_PARAMS").previous_sibling().name(),
                         "ReturnValueAttr")
                << "where the input has it";
        int count = 0;
        // Counts the Attr elements that carry MgAttr; one made by the rebuild from the bare node
        // would not be counted.
        for (pugi::xml_node c : returnValue.child("ParametersAttributes").children("Attr"))
            count += c.attribute("MgAttr") ? 1 : 0;
        EXPECT_EQ(count, r.wantAttributes) << "the input's own attribute elements";
    }
}
