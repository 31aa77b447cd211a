// The path operations, task places and logic readers over a small task.
#include "output/source_format.h"
#include "output/xml_access.h"
#include "records/xml_node_ref.h"

#include <gtest/gtest.h>

#include <string>

using namespace output;

namespace {

// Sample task parsed anew for each test. Its oddities are inputs that the assertions count on:
// column id 1 occurs twice, one id is not a number, one logic line has a Remark ahead of its
// Select, one Select holds "abc" and another has no Column. The second unit differs from the first
// in Type, P against M. Adding an element here shifts the exact child lists compared below.
const char *const TaskXml = R"(<Task>
  <Header Description="Orders" id="3">
    <ReturnValue>
      <ParametersAttributes>
        <Attr FieldID="1"/>
      </ParametersAttributes>
    </ReturnValue>
  </Header>
  <Resource>
    <Columns>
      <Column id="1" name="first"/>
      <Column id="2" name="second"/>
      <Column id="1" name="duplicate"/>
      <Column id="x" name="not a number"/>
    </Columns>
  </Resource>
  <Information/>
  <TaskLogic>
    <LogicUnit id="1">
      <Level val="R"/>
      <Type val="M"/>
      <LogicLines>
        <LogicLine><Select FieldID="1"><Column val="1"/></Select></LogicLine>
        <LogicLine><Remark/><Select FieldID="9"><Column val="9"/></Select></LogicLine>
        <LogicLine><Select FieldID="2"><Column val="abc"/></Select></LogicLine>
        <LogicLine><Select FieldID="3"/></LogicLine>
      </LogicLines>
    </LogicUnit>
    <LogicUnit id="2">
      <Level val="R"/>
      <Type val="P"/>
      <LogicLines>
        <LogicLine><Select FieldID="4"><Column val="4"/></Select></LogicLine>
      </LogicLines>
    </LogicUnit>
  </TaskLogic>
</Task>)";

// Each test runs on its own fixture object, so it may create, rename or delete nodes in the task
// without disturbing the next. The nodes handed out by the helpers are handles into the member
// document and do not keep it alive.
class XmlAccessTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the tests can use the task without
    // testing for an empty document.
    void SetUp() override { ASSERT_TRUE(document.load_string(TaskXml, SourceParseOptions)); }

    pugi::xml_node task() { return document.document_element(); }
    // Counts from 0 among the LogicUnit children only. Past the last one the walk yields a null
    // node, on which further pugixml calls are harmless, so a wrong index shows up as a failed
    // expectation and not as a crash.
    pugi::xml_node unit(int aIndex)
    {
        pugi::xml_node u = task().child("TaskLogic").child("LogicUnit");
        for (int i = 0; i < aIndex; ++i)
            u = u.next_sibling("LogicUnit");
        return u;
    }
    // Both indexes start at 0, so line(1, 0) is the line selecting column 4. A missing unit gives
    // a null line in the same way as a missing line does.
    pugi::xml_node line(int aUnit, int aIndex)
    {
        pugi::xml_node l = unit(aUnit).child("LogicLines").child("LogicLine");
        for (int i = 0; i < aIndex; ++i)
            l = l.next_sibling("LogicLine");
        return l;
    }
    static QStringList path(std::initializer_list<const char *> aNames)
    {
        QStringList names;
        for (const char *name : aNames)
            names << QString::fromUtf8(name);
        return names;
    }
    // Joins the names of the direct children in document order with single blanks, and gives an
    // empty string for a node without children. Comparing this one string checks presence, order
    // and the absence of extra elements together.
    static std::string childNames(pugi::xml_node aNode)
    {
        std::string names;
        for (pugi::xml_node c = aNode.first_child(); c; c = c.next_sibling())
            names += std::string(names.empty() ? "" : " ") + c.name();
        return names;
    }

    pugi::xml_document document;
};

} // namespace

TEST_F(XmlAccessTest, FindXMLNodeByPathCreatesTheMissingStepsOnlyWhenAsked)
{
    pugi::xml_document bare;
    ASSERT_TRUE(bare.load_string("<Task><Header Description=\"T\"/></Task>"));
    const QStringList p = path({ "Header", "ReturnValue", "ParametersAttributes" });
    // Header exists but ReturnValue does not, so the search stops halfway. The line after it makes
    // sure that the failed search left Header empty.
    EXPECT_FALSE(FindXMLNodeByPath(bare.document_element(), p, false));
    EXPECT_FALSE(bare.document_element().child("Header").child("ReturnValue"));

    const pugi::xml_node created = FindXMLNodeByPath(bare.document_element(), p, true);
    ASSERT_TRUE(created);
    EXPECT_STREQ(created.name(), "ParametersAttributes");
    // The grandparent must be the Header that was already there: steps that exist are reused, and
    // only ReturnValue and ParametersAttributes are made beneath it.
    EXPECT_EQ(created.parent().parent(), bare.document_element().child("Header"));
    EXPECT_EQ(FindXMLNodeByPath(bare.document_element(), p, true), created) << "found again";
    // An empty path names the starting node itself, while a null starting node gives null even
    // when creation is asked for.
    EXPECT_EQ(FindXMLNodeByPath(bare.document_element(), {}, false), bare.document_element());
    EXPECT_FALSE(FindXMLNodeByPath(pugi::xml_node(), p, true));
}

TEST_F(XmlAccessTest, FindOrCreateShortPathInsertsTheLastStepBeforeTheReference)
{
    const pugi::xml_node params
        = task().child("Header").child("ReturnValue").child("ParametersAttributes");
    // The reference is a child of ReturnValue, the parent of the last step, which is where the new
    // TSK_PARAMS has to be placed.
    const pugi::xml_node made = FindOrCreateShortPath(
        task(), path({ "Header", "ReturnValue", "TSK_PARAMS" }), true, params);
    ASSERT_TRUE(made);
    EXPECT_EQ(childNames(task().child("Header").child("ReturnValue")),
              "TSK_PARAMS ParametersAttributes");
    // Without the create flag, or with a path of five names, nothing is made.
    EXPECT_FALSE(FindOrCreateShortPath(task(), path({ "Header", "Missing" }), false));
    // The path is refused before its first step is made, so no partial chain starting at A is left
    // in the task.
    EXPECT_FALSE(FindOrCreateShortPath(task(), path({ "A", "B", "C", "D", "E" }), true));
    EXPECT_FALSE(task().child("A"));
    // An intermediate step is appended; the last one with no reference too.
    const pugi::xml_node deep = FindOrCreateShortPath(task(), path({ "New", "Leaf" }), true);
    // The parent of Leaf is the new step New, and finding it as the last child shows that it went
    // after TaskLogic.
    EXPECT_EQ(deep.parent(), task().last_child());
}

TEST_F(XmlAccessTest, AttributesAndChildrenByPath)
{
    EXPECT_EQ(GetXMLAttributeByPath(task(), path({ "Header" }), QStringLiteral("Description")),
              QStringLiteral("Orders"));
    EXPECT_EQ(GetXMLAttributeByPath(task(), path({ "Missing" }), QStringLiteral("Description")),
              QString());
    EXPECT_FALSE(task().child("Missing")) << "reading never creates";

    // The last name of the path is the kind of child to compare, and the names before it lead to
    // the parent. Here the Column children of Resource/Columns are tried until one has the name
    // "second", which is the one with id 2.
    const pugi::xml_node second
        = FindChildByAttribute(task(), path({ "Resource", "Columns", "Column" }),
                               QStringLiteral("name"), QStringLiteral("second"));
    EXPECT_STREQ(second.attribute("id").value(), "2");
    EXPECT_FALSE(FindChildByAttribute(task(), path({ "Resource", "Columns", "Column" }),
                                      QStringLiteral("name"), QStringLiteral("Second")))
        << "values compare exactly";
    EXPECT_FALSE(FindChildByAttribute(task(), {}, QStringLiteral("id"), QStringLiteral("1")));

    EXPECT_EQ(GetChildAttribute(unit(0), QStringLiteral("Level"), QStringLiteral("val")), u"R");
    EXPECT_EQ(GetChildAttribute(pugi::xml_node(), QStringLiteral("Level"), QStringLiteral("val")),
              QString());
}

TEST_F(XmlAccessTest, CopyingAndDeletingNodes)
{
    pugi::xml_document other;
    ASSERT_TRUE(other.load_string(R"(<Column id="7" extra="e" name="copied"/>)"));
    const pugi::xml_node first = task().child("Resource").child("Columns").child("Column");
    // The target starts with id 1 and name "first". Both values are overwritten in place, and
    // "extra" goes to the end although the source has it between the two.
    CopyNodeAttributes(other.document_element(), first);
    EXPECT_EQ(SerializeSourceElement(first).toStdString(),
              "<Column id=\"7\" name=\"copied\" extra=\"e\"/>\r\n")
        << "existing attributes keep their place; new ones are appended";

    // The handle has to be taken before the deletion, because it is what lets the test ask about
    // the node once the task no longer leads to it.
    const records::XmlNodeRef resourceHandle(task().child("Resource"));
    DeleteXMLNodeByPath(task(), path({ "Resource" }));
    EXPECT_FALSE(task().child("Resource"));
    EXPECT_TRUE(resourceHandle.isRemoved()) << "deleted nodes are removed, not freed";
    DeleteXMLNodeByPath(task(), path({ "Resource" })); // nothing left to delete
}

TEST_F(XmlAccessTest, TaskPlaces)
{
    pugi::xml_document program;
    ASSERT_TRUE(program.load_string(
        "<Application><ProgramsRepository><Programs><Task id=\"a\"/><Task/></Programs>"
        "</ProgramsRepository></Application>"));
    // The second Task has no id, so reading "a" proves that the first was returned. The sample
    // task, which has no ProgramsRepository, gives null.
    EXPECT_STREQ(GetFirstProgramTaskNode(program.document_element()).attribute("id").value(), "a");
    EXPECT_FALSE(GetFirstProgramTaskNode(task()));

    const pugi::xml_node sqlForm = GetSQLFormNode(task());
    ASSERT_TRUE(sqlForm);
    // The sample has no OUTARG, so it is made on the way, and the later call with the same kind
    // must return this very node and not a second one.
    const pugi::xml_node outArgs = GetSQLArgumentsNode(sqlForm, records::sqOutputArg);
    EXPECT_STREQ(outArgs.name(), "Arguments");
    EXPECT_STREQ(outArgs.parent().name(), "OUTARG");
    EXPECT_FALSE(GetSQLArgumentsNode(sqlForm, records::sqNone));
    EXPECT_EQ(GetSQLArgumentsNode(sqlForm, records::sqOutputArg), outArgs) << "found again";

    ColumnIndex columns(GetTaskColumnsNode(task()));
    EXPECT_STREQ(columns.FindColumnById(1).attribute("name").value(), "duplicate")
        << "the last column of a repeated id";
    // An id that is not a number is indexed as 0, so looking up 0 finds the column with id "x".
    EXPECT_STREQ(columns.FindColumnById(0).attribute("name").value(), "not a number");
    EXPECT_FALSE(columns.FindColumnById(5));
    // Told of what the writer adds and removes, it answers as a walk over the columns would.
    pugi::xml_node added = columns.columns().append_child("Column");
    added.append_attribute("id") = 5;
    // The index is told after the id attribute is set, so that the new column can be filed under
    // 5.
    columns.added(added);
    EXPECT_EQ(columns.FindColumnById(5), added);
    pugi::xml_node again = columns.columns().append_child("Column");
    again.append_attribute("id") = 2;
    columns.added(again);
    EXPECT_EQ(columns.FindColumnById(2), again) << "a later column of an id";
    const pugi::xml_node duplicate = columns.FindColumnById(1);
    // The index is told while the node is still in the tree, and the node is deleted afterwards.
    // True means the index can go on answering; false, as for Resource below, means that the
    // removal takes the columns element with it.
    EXPECT_TRUE(columns.removing(duplicate));
    ASSERT_TRUE(DeleteXmlNode(duplicate));
    EXPECT_STREQ(columns.FindColumnById(1).attribute("name").value(), "first")
        << "the earlier column of the id comes forward";
    EXPECT_FALSE(columns.removing(task().child("Resource"))) << "the columns themselves go";

    pugi::xml_document noResource;
    ASSERT_TRUE(noResource.load_string("<Task><Header/></Task>"));
    EXPECT_FALSE(GetTaskColumnsNode(noResource.document_element()));
    EXPECT_EQ(childNames(noResource.document_element()), "Header") << "nothing was created";
}

TEST_F(XmlAccessTest, LogicReaders)
{
    EXPECT_TRUE(IsRecordMainUnit(unit(0)));
    EXPECT_FALSE(IsRecordMainUnit(unit(1))) << "Level R with Type P";
    EXPECT_FALSE(IsRecordMainUnit(pugi::xml_node()));

    EXPECT_TRUE(HasSelectLine(unit(0)));
    // The 99 put in beforehand must be gone from the result, which shows that the list is replaced
    // and not extended.
    QList<int> columns { 99 };
    GetSelectColumns(unit(0), columns);
    // The line whose first operation is a remark does not count; "abc" reads as 0; a Select
    // without Column adds nothing.
    EXPECT_EQ(columns, (QList<int> { 1, 0 }));

    int column = -1;
    EXPECT_TRUE(GetSelectColumn(line(0, 0), column));
    EXPECT_EQ(column, 1);
    column = -1;
    // The return value says that the line is a Select, not that a column was read. A caller
    // therefore has to set the output beforehand to tell the two apart.
    EXPECT_TRUE(GetSelectColumn(line(0, 3), column));
    EXPECT_EQ(column, -1) << "no Column: the output is left alone";
    EXPECT_FALSE(GetSelectColumn(pugi::xml_node(), column));

    const pugi::xml_node logic = task().child("TaskLogic");
    // Column 4 is selected only in the second unit, so the search has to cover the units of the
    // whole logic element.
    EXPECT_TRUE(IsColumnUsedBySelect(logic, 4, pugi::xml_node()));
    EXPECT_FALSE(IsColumnUsedBySelect(logic, 4, line(1, 0))) << "the skipped line does not count";
    EXPECT_FALSE(IsColumnUsedBySelect(logic, 9, pugi::xml_node()))
        << "a Select that is not the line's operation does not count";
}

TEST_F(XmlAccessTest, UnitHeaderChildrenAreDeletedAndCopiedBeforeTheLines)
{
    pugi::xml_document other;
    ASSERT_TRUE(other.load_string(
        "<LogicUnit><Level val=\"T\"/><LogicLines/><Type val=\"S\"/><Event/></LogicUnit>"));
    DeleteUnitHeaderChildren(unit(0));
    EXPECT_EQ(childNames(unit(0)), "LogicLines");
    // LogicLines, the one child left by the deletion, marks the place. Type and Event stand after
    // LogicLines in the source yet land before it here, in their source order, and the source's
    // own LogicLines is not copied.
    CopyUnitHeaderChildren(other.document_element(), unit(0));
    EXPECT_EQ(childNames(unit(0)), "Level Type Event LogicLines");
    EXPECT_STREQ(unit(0).child("Type").attribute("val").value(), "S");
}

TEST_F(XmlAccessTest, PositionsInTheTask)
{
    // Before the first later element that the task has.
    EXPECT_STREQ(GetPositionInTaskXMLNodeForInsertBefore(QStringLiteral("Resource"), task()).name(),
                 "Information");
    EXPECT_STREQ(
        GetPositionInTaskXMLNodeForInsertBefore(QStringLiteral("Information"), task()).name(),
        "TaskLogic")
        << "the task has no RL_POS nor SQL_WHERE_U: the next one that exists counts";
    EXPECT_FALSE(GetPositionInTaskXMLNodeForInsertBefore(QStringLiteral("TaskForms"), task()))
        << "nothing follows and there is no subtask: the caller appends";
    EXPECT_FALSE(GetPositionInTaskXMLNodeForInsertBefore(QStringLiteral("VarRangeInfo"), task()));
    EXPECT_FALSE(GetPositionInTaskXMLNodeForInsertBefore(QStringLiteral("DataObject"), task()));
    {
        // With subtasks, a new "TaskForms" or "VarRangeInfo" stays before them.
        pugi::xml_document withSubtask;
        ASSERT_TRUE(withSubtask.load_string(
            "<Task><Header/><TaskLogic/><Task id=\"2\"/><Task id=\"3\"/></Task>"));
        const pugi::xml_node t = withSubtask.document_element();
        // TaskLogic is already in this task, yet the answer is still what follows it, here the
        // first of the two subtasks. The id 2 tells it from the second.
        for (const char *name : { "TaskLogic", "TaskForms", "VarRangeInfo" }) {
            const pugi::xml_node before
                = GetPositionInTaskXMLNodeForInsertBefore(QString::fromUtf8(name), t);
            EXPECT_STREQ(before.attribute("id").value(), "2") << name;
        }
        EXPECT_STREQ(GetPositionInTaskXMLNodeForInsertBefore(QStringLiteral("Header"), t).name(),
                     "TaskLogic");
        // Falling back to the first subtask does not hold for every name: this one gets null even
        // though subtasks exist.
        EXPECT_FALSE(GetPositionInTaskXMLNodeForInsertBefore(QStringLiteral("Component"), t));
    }

    // In order: before the first later sibling that exists.
    InsertChildInOrder(task(), QStringLiteral("ItemIsn"), TaskChildOrder());
    InsertChildInOrder(task(), QStringLiteral("VarRangeInfo"), TaskChildOrder());
    InsertChildInOrder(task(), QStringLiteral("Unknown"), TaskChildOrder());
    // ItemIsn went between Header and Resource. VarRangeInfo found no later sibling in the task
    // and was appended, and Unknown, inserted after it, was appended in turn.
    EXPECT_EQ(childNames(task()),
              "Header ItemIsn Resource Information TaskLogic VarRangeInfo Unknown");
}
