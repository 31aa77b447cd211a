// A task property that the taken branch removed, applied to the ancestor's task: the ancestor's
// element goes, and nothing is made for a property the branch keeps nowhere.
#include "fresh_state.h"
#include "output/section_line_applier.h"

#include <gtest/gtest.h>

#include <string>

using namespace output;
using namespace records;

namespace {

// Only direct children are named, joined by single spaces in document order; the separator is left
// out while the text is still empty.
std::string childrenOf(pugi::xml_node aNode)
{
    std::string text;
    for (pugi::xml_node c = aNode.first_child(); c; c = c.next_sibling()) {
        text += text.empty() ? "" : " ";
        text += c.name();
    }
    return text;
}

// The node may be left out: the line then carries a null handle, as the left and right lines below
// do, and only the base line gets an element.
TMrgCommon propertyLine(const char *aName, const char *aValue, pugi::xml_node aNode = {})
{
    TMrgCommon line;
    line.TaskProp().edit().PropName = QString::fromUtf8(aName);
    line.TaskProp().edit().PropValue = QString::fromUtf8(aValue);
    line.XMLNode = aNode;
    return line;
}

class TaskPropertyRemoval : public FreshStateTest
{
};

TEST_F(TaskPropertyRemoval, TheAncestorsElementGoesOnlyWhereTheBranchRemovedIt)
{
    const char *const ancestor = R"(<Task><Header Description="T" id="1">
        <Public val="S1"/><Resident val="N"/></Header><Information/></Task>)";
    struct Case
    {
        const char *name;
        const char *branch; // the taken branch's task; empty: its element is not known
        const char *property;
        const char *value;
        const char *header; // the output header's children afterwards
        const char *task; // the output task's children afterwards
    };
    // The first two rows differ only in the branch's XML. With the same empty value, it is the
    // known task element that lets Public be removed in the first and its absence that keeps
    // Public in the second.
    const Case cases[] = {
        { "the branch removed the public name",
          R"(<Task><Header Description="T" id="1"><Resident val="N"/></Header></Task>)",
          "Public name", "", "Resident", "Header Information" },
        { "the branch's task element is not known: nothing is removed", "", "Public name", "",
          "Public Resident", "Header Information" },
        { "a property the branch keeps nowhere as an element makes no element",
          R"(<Task><Header Description="T" id="1"><Public val="S1"/><Resident val="N"/>
             <Offline val="Y"/></Header></Task>)",
          "Offline", "Y", "Public Resident", "Header Information" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pugi::xml_document out;
        pugi::xml_document branch;
        ASSERT_TRUE(out.load_string(ancestor));
        // An empty text is not parsed, since pugixml reports a document without an element as a
        // failure. The document then stays empty and document_element() gives the null node that
        // stands for the unknown task.
        if (*c.branch)
            ASSERT_TRUE(branch.load_string(c.branch));
        // This is a handle into the output document, so the checks at the end see the tree as the
        // call changed it.
        const pugi::xml_node task = out.document_element();
        SectionLines lines;
        TMrgCommon listLine;
        listLine.TaskSides().edit().TaskXMLNode_Left = branch.document_element();
        lines.TaskList.rows().push_back(listLine);
        lines.Left.rows().push_back(propertyLine(c.property, c.value));
        lines.Right.rows().push_back(propertyLine(c.property, "S1"));
        lines.Base.rows().push_back(
            propertyLine(c.property, "S1", task.child("Header").child("Public")));
        // The result repeats the left line, in keeping with the pointer below, which takes the
        // left side.
        lines.Result.rows().push_back(lines.Left[0]);
        TMrgPointer pointer;
        pointer.TakeLine = tlLeft;
        lines.Pointers.rows().push_back(pointer);

        EXPECT_TRUE(
            ApplySectionLines(lines, sTaskProps, 0, task, branch.document_element(), {}).isEmpty());
        // Header and task are checked apart: the first shows whether Public went, the second that
        // no element was added beside Header and Information.
        EXPECT_EQ(childrenOf(task.child("Header")), c.header);
        EXPECT_EQ(childrenOf(task), c.task);
    }
}

} // namespace
