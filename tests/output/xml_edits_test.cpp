// Repairs of merged forms and the tidy-up of a merged task's logic.
#include "foundation/interned_names.h"
#include "output/source_format.h"
#include "output/xml_edits.h"
#include "text/value_texts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace output;
using namespace records;

namespace {

// The fixture owns one document, and load() replaces its content. The nodes it hands out are
// handles into that document, so a node from an earlier load() is dead after the next one. A test
// that needs a branch or an input beside the output declares its own pugi::xml_document for it.
class XmlEditsTest : public ::testing::Test
{
protected:
    pugi::xml_node load(const std::string &aXml)
    {
        // This is EXPECT and not ASSERT because the ASSERT macros return without a value and so do
        // not compile in a function that returns a node. After a parse error the test goes on, and
        // the message shows the text that failed.
        EXPECT_TRUE(document.load_string(aXml.c_str())) << aXml;
        return document.document_element();
    }
    pugi::xml_document document;
};

// A control of a table form: id, parent, model and layer ("" leaves the attribute out).
std::string control(int aId, const char *aFather, const char *aModel, const char *aLayer)
{
    // control(2, "1", "CTRL_EDIT", "5") gives a Control with id 2 and ISN_FATHER 1, holding a
    // PropertyList with model CTRL_EDIT and a ControlLayer with val 5. Texts go in unescaped, so
    // callers must pass values that are valid inside an attribute.
    std::string text = "<Control id=\"" + std::to_string(aId) + "\"";
    if (*aFather)
        text += std::string(" ISN_FATHER=\"") + aFather + "\"";
    text += std::string("><PropertyList model=\"") + aModel + "\">";
    if (*aLayer)
        text += std::string("<ControlLayer val=\"") + aLayer + "\"/>";
    return text + "</PropertyList></Control>";
}

// Gives "id:layer" pairs in document order, such as "2:1 3:2". A control without a ControlLayer is
// left out, which is why table 1, built with layer "", does not show up in the expected texts.
std::string layers(pugi::xml_node aForm)
{
    std::string text;
    for (pugi::xml_node c = aForm.child("FormEntry").child("Control"); c;
         c = c.next_sibling("Control")) {
        const pugi::xml_node layer = c.child("PropertyList").child("ControlLayer");
        if (layer)
            text += std::string(text.empty() ? "" : " ") + c.attribute("id").value() + ":"
                + layer.attribute("val").value();
    }
    return text;
}

// Joins the ids of the direct children with the given name, in document order, so one comparison
// checks which elements are left and how they are ordered. A child without an id would add an
// empty entry.
std::string ids(pugi::xml_node aParent, const char *aName)
{
    std::string text;
    for (pugi::xml_node c = aParent.child(aName); c; c = c.next_sibling(aName))
        text += std::string(text.empty() ? "" : " ") + c.attribute("id").value();
    return text;
}

} // namespace

TEST_F(XmlEditsTest, TableColumnLayersBecomeOneToN)
{
    struct Case
    {
        std::string controls; // children of table 1
        const char *expected;
        // Compared as text with the val of the Elements property that the repair leaves on the
        // table.
        const char *elements; // the table's column count
    };
    const char *col = "CTRL_GUI0_COLUMN";
    const char *edit = "CTRL_EDIT";
    const Case cases[] = {
        // Duplicate layer 5: the second column goes to 6; then 2, 5, 6 become 1, 2, 3 and the
        // child on 9 (no column) goes to the last column.
        { control(2, "1", col, "2") + control(3, "1", col, "5") + control(4, "1", col, "5")
              + control(5, "1", edit, "2") + control(6, "1", edit, "5")
              + control(7, "1", edit, "9"),
          "2:1 3:2 4:3 5:1 6:2 7:3", "3" },
        // Columns already 1..n: only the child on a layer no column has moves.
        { control(2, "1", col, "1") + control(3, "1", col, "2") + control(5, "1", edit, "2")
              + control(6, "1", edit, "7"),
          "2:1 3:2 5:2 6:2", "2" },
        // A control outside the table keeps its layer.
        { control(2, "1", col, "3") + control(8, "", edit, "9"), "2:1 8:9", "1" },
    };
    for (const Case &c : cases) {
        const pugi::xml_node form
            = load("<TaskForms><FormEntry>" + control(1, "", "CTRL_GUI0_TABLE", "") + c.controls
                   + "</FormEntry></TaskForms>");
        // The two empty nodes mean there is no branch form to consult, so the new layers come from
        // the output form alone. The form is loaded afresh for each case because the repair
        // changes it in place.
        RepairMergedTableControl(form, {}, {});
        EXPECT_EQ(layers(form), c.expected) << c.controls;
        const pugi::xml_node elements
            = form.child("FormEntry").child("Control").child("PropertyList").child("Elements");
        EXPECT_STREQ(elements.attribute("val").value(), c.elements);
        // control() writes no Elements, so both the element and this id must have been made by the
        // repair.
        EXPECT_STREQ(elements.attribute("id").value(), "81");
    }
}

TEST_F(XmlEditsTest, TableChildrenOfABranchTablePointToTheOutputTable)
{
    pugi::xml_document branch;
    ASSERT_TRUE(branch.load_string(
        ("<FormEntry>" + control(9, "", "CTRL_GUI1_TABLE", "") + "</FormEntry>").c_str()));
    // Column 2 names father 9, which is the table's id in the branch, while the output's table has
    // id 1. The repair turns 9 into 1. Control 3 names father 4, which is not the branch's table,
    // so its father must be left alone.
    const pugi::xml_node form = load("<FormEntry>" + control(1, "", "CTRL_GUI1_TABLE", "")
                                     + control(2, "9", "CTRL_GUI0_COLUMN", "1")
                                     + control(3, "4", "CTRL_EDIT", "1") + "</FormEntry>");
    RepairMergedTableControl(form, branch.document_element(), {});
    EXPECT_STREQ(form.find_child_by_attribute("Control", "id", "2").attribute("ISN_FATHER").value(),
                 "1");
    EXPECT_STREQ(form.find_child_by_attribute("Control", "id", "3").attribute("ISN_FATHER").value(),
                 "4");
}

// A taken table brings the branch's children in place of the ancestor's, once each, where the
// ancestor's stood; the ancestor's table is the output form's own when the merge did not name it
// (0), and a control after the children keeps its place.
TEST_F(XmlEditsTest, TakenTableChildrenReplaceTheAncestorsOnce)
{
    pugi::xml_document branch;
    ASSERT_TRUE(branch.load_string(
        ("<FormEntry>" + control(1, "", "CTRL_GUI0_TABLE", "")
         + control(2, "1", "CTRL_GUI0_COLUMN", "1") + control(3, "1", "CTRL_EDIT", "1")
         + control(6, "1", "CTRL_EDIT", "1") + control(5, "0", "CTRL_EDIT", "") + "</FormEntry>")
            .c_str()));
    // The ids are the same in both forms, so they cannot tell which copy of control 3 ended up in
    // the output. This extra attribute stands in the branch's copy alone and proves that the
    // ancestor's was replaced.
    branch.document_element()
        .find_child_by_attribute("Control", "id", "3")
        .append_attribute("renamed")
        .set_value("yes");
    // The ancestor lacks control 6, which the branch has as a further child of the table. Control
    // 5 has father "0", so it is no child of the table: it must neither be copied a second time
    // nor lose its place at the end.
    const std::string ancestor = "<FormEntry>" + control(1, "", "CTRL_GUI0_TABLE", "")
        + control(2, "1", "CTRL_GUI0_COLUMN", "1") + control(3, "1", "CTRL_EDIT", "1")
        + control(5, "0", "CTRL_EDIT", "") + "</FormEntry>";
    for (const int named : { 0, 1 }) {
        SCOPED_TRACE(named == 0 ? "table not named by the merge" : "table named");
        // Loaded inside the loop because the copy changes the form. The second pass would
        // otherwise start from a form that already holds the branch's children.
        const pugi::xml_node form = load(ancestor);
        CopyTableChildrenFromSide(form, branch.document_element(), named);
        // 2 and 3 are replaced where they stood, 6 joins them, and 5 still follows. A copy
        // appended at the end would give "1 5 2 3 6", and a copy that left the old children in
        // place would repeat 2 and 3.
        EXPECT_EQ(ids(form, "Control"), "1 2 3 6 5");
        EXPECT_STREQ(
            form.find_child_by_attribute("Control", "id", "3").attribute("renamed").value(), "yes");
    }
}

TEST_F(XmlEditsTest, OrphanControlsGoTopLevelControlsStay)
{
    // "0" names no parent: it marks a top-level control, which must not be removed.
    const pugi::xml_node form = load(
        "<FormEntry>" + control(1, "", "CTRL_GUI0_TABLE", "") + control(2, "0", "CTRL_EDIT", "")
        + control(3, "1", "CTRL_EDIT", "") + control(4, "77", "CTRL_EDIT", "")
        + control(5, "4", "CTRL_EDIT", "") + "</FormEntry>");
    // Control 4 goes because no control has id 77. Control 5 names 4 as its father and stays,
    // since 4 was still in the form when the fathers were looked up. The removal therefore does
    // not run on down a chain of children.
    RemoveOrphanControls(form);
    EXPECT_EQ(ids(form, "Control"), "1 2 3 5")
        << "the child of a removed orphan was judged before the removal";
}

TEST_F(XmlEditsTest, UnitIdsFollowTheDocumentOrder)
{
    const pugi::xml_node task
        = load("<Task><TaskLogic><LogicUnit id=\"1\"/><LogicUnit id=\"2\"/>"
               "<LogicUnit id=\"7\"/><LogicUnit id=\"4\"/></TaskLogic></Task>");
    QString error;
    // Unit 7 stands before unit 4, so the ids do not rise. 7 becomes 3, and the 4 behind it
    // already fits and keeps its value.
    EXPECT_TRUE(RenumberLogicUnitIds(task, &error));
    EXPECT_EQ(ids(task.child("TaskLogic"), "LogicUnit"), "1 2 3 4");

    // This load() replaces the document that task points into, so task must not be used from here
    // on.
    const pugi::xml_node noLogic = load("<Task><Header/></Task>");
    EXPECT_FALSE(RenumberLogicUnitIds(noLogic, &error));
    EXPECT_EQ(error, QStringLiteral("TaskLogic not found!"));
    // An id that is no number makes the renumbering fail. Just the return value is checked here,
    // as error still holds the text of the call before.
    const pugi::xml_node badId = load("<Task><TaskLogic><LogicUnit id=\"x\"/></TaskLogic></Task>");
    EXPECT_FALSE(RenumberLogicUnitIds(badId, &error));
}

TEST_F(XmlEditsTest, MergedUnitsTakeTheResultOrder)
{
    const pugi::xml_node task
        = load("<Task><TaskLogic>"
               "<LogicUnit id=\"1\"><Level val=\"R\"/><Type val=\"M\"/></LogicUnit>"
               "<LogicUnit id=\"5\"/><LogicUnit id=\"3\"/><LogicUnit id=\"4\"/>"
               "</TaskLogic></Task>");
    Lines left(3);
    Lines base(3);
    Pointers pointers(3);
    // The rows name the units in the order 3, 5, 4, while the document has 5, 3, 4. Unit 1 has no
    // row at all and must stay in front.
    const int flows[] = { 3, 5, 4 };
    for (int i = 0; i < 3; ++i) {
        left[std::size_t(i)].FlowISN = flows[i];
        // Marks the row as the header of a logic unit, so that its FlowISN stands for a unit's id
        // and not for a line inside a unit.
        left[std::size_t(i)].Logic().edit().LogicUnitHeader = true;
        pointers[std::size_t(i)].TakeLine = tlLeft;
    }
    // Every row takes the left side, so the lines of the other branch can be passed as an empty
    // list.
    ReorderLogicUnits(left, {}, base, pointers, task);
    EXPECT_EQ(ids(task.child("TaskLogic"), "LogicUnit"), "1 3 5 4");
    // Renumbering makes the ids rise but does not close gaps that already rise: 1 3 5 4 becomes 1
    // 3 4 5, with 3 still following 1. It has to run after the reordering, because the rows find
    // their units by the old ids.
    EXPECT_TRUE(RenumberLogicUnitIds(task));
    EXPECT_EQ(ids(task.child("TaskLogic"), "LogicUnit"), "1 3 4 5")
        << "ids follow the merged order";
}

TEST_F(XmlEditsTest, BlocksGetTheirEnds)
{
    const pugi::xml_node task = load(R"(<Task><TaskLogic><LogicUnit><LogicLines>
        <LogicLine><BLOCK FlowIsn="10" Type="L"/></LogicLine>
        <LogicLine><BLOCK FlowIsn="11" Type="I"/></LogicLine>
        <LogicLine><BLOCK FlowIsn="12" Type="E"/></LogicLine>
        <LogicLine><END_BLK FlowIsn="13"/></LogicLine>
        <LogicLine><END_BLK FlowIsn="14"/></LogicLine>
      </LogicLines></LogicUnit></TaskLogic></Task>)");
    // Block 12 of type E continues block 11 of type I, and both are closed by the one END_BLK 13.
    // END_BLK 14 then closes the outer block 10. An E block must therefore not wait for an end of
    // its own, or the outer block would lose its end.
    SetEndBlockAttributes(task);
    // Finds the element with the given FlowIsn among the lines. If there is none it returns an
    // empty node, whose attributes read as "", so a missing block shows up as a failed comparison
    // and not as a crash.
    const auto block = [&](const char *aFlow) {
        for (pugi::xml_node l
             = task.child("TaskLogic").child("LogicUnit").child("LogicLines").child("LogicLine");
             l; l = l.next_sibling()) {
            if (std::string(l.first_child().attribute("FlowIsn").value()) == aFlow)
                return l.first_child();
        }
        return pugi::xml_node();
    };
    EXPECT_STREQ(block("10").attribute("EndBlock").value(), "14");
    EXPECT_STREQ(block("10").attribute("EndBlockSegment").value(), "14");
    EXPECT_STREQ(block("11").attribute("EndBlock").value(), "13");
    EXPECT_STREQ(block("11").attribute("EndBlockSegment").value(), "12");
    EXPECT_STREQ(block("12").attribute("EndBlock").value(), "13");
    EXPECT_STREQ(block("12").attribute("EndBlockSegment").value(), "13");
}

// A unit whose lines stand exactly as an input task has them keeps the block ends and link
// views that input wrote (the platform's, which need not be the ones derived again); a unit the
// merge changed gets them derived from its lines.
TEST_F(XmlEditsTest, UnitsAsAnInputHasThemKeepTheirBlockEndsAndLinkViews)
{
    // The numbers are chosen to differ from what the lines would give: the block is closed by 9
    // and not 3, and the link holds one Select and not 4. Whether a value was kept or derived can
    // thus be read off the result.
    const std::string stale
        = R"(<LogicLine><BLOCK EndBlock="3" EndBlockSegment="3" FlowIsn="1" Type="I"/></LogicLine>
        <LogicLine><LNK VIEW="4" VIEWS="1"/></LogicLine>
        <LogicLine><Select/></LogicLine>
        <LogicLine><END_LINK FlowIsn="8"/></LogicLine>
        <LogicLine><END_BLK FlowIsn="9"/></LogicLine>)";
    const auto task = [](const std::string &aLines) {
        return "<Task><TaskLogic><LogicUnit><Level val=\"R\"/><Type val=\"M\"/><LogicLines>"
            + aLines + "</LogicLines></LogicUnit></TaskLogic></Task>";
    };
    pugi::xml_document input;
    ASSERT_TRUE(input.load_string(task(stale).c_str()));
    // The vector holds node handles and owns nothing, so the document named input must outlive the
    // calls that read it.
    const std::vector<pugi::xml_node> inputs { input.first_child() };
    struct Row
    {
        const char *name;
        std::string lines;
        const char *endBlock, *view;
    };
    // In the second row the added Remark alone makes the unit differ from the input. That is
    // enough for both the block end and the link view to be derived, although the block and the
    // link themselves are unchanged.
    const Row rows[] = {
        { "as the input has them", stale, "3", "4" },
        { "a line added by the merge", stale + "<LogicLine><Remark FlowIsn=\"10\"/></LogicLine>",
          "9", "1" },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const pugi::xml_node output = load(task(r.lines));
        SetEndBlockAttributes(output, inputs);
        SetLinkViewAttributes(output, inputs);
        const pugi::xml_node lines
            = output.child("TaskLogic").child("LogicUnit").child("LogicLines");
        const pugi::xml_node block = lines.child("LogicLine").child("BLOCK");
        // next_sibling() without a name reaches the next LogicLine because pugixml, with its
        // default parse options, drops text that is nothing but whitespace between elements.
        const pugi::xml_node link = lines.child("LogicLine").next_sibling().child("LNK");
        EXPECT_STREQ(block.attribute("EndBlock").value(), r.endBlock);
        EXPECT_STREQ(link.attribute("VIEW").value(), r.view);
    }
}

// The lines are looked for among every unit of every input task, not only the first ones: a
// unit of as many lines that differs in one value is no match, and the match may stand after it
// in a later input.
TEST_F(XmlEditsTest, UnitsAreMatchedAmongAllUnitsOfAllInputs)
{
    const std::string stale
        = R"(<LogicLine><BLOCK EndBlock="3" EndBlockSegment="3" FlowIsn="1" Type="I"/></LogicLine>
        <LogicLine><END_BLK FlowIsn="9"/></LogicLine>)";
    // The same as stale but for FlowIsn 2 in place of 1. The number of lines and the stored block
    // ends agree, so a comparison that looked at those alone would take it for a match.
    const std::string alike
        = R"(<LogicLine><BLOCK EndBlock="3" EndBlockSegment="3" FlowIsn="2" Type="I"/></LogicLine>
        <LogicLine><END_BLK FlowIsn="9"/></LogicLine>)";
    const auto unit = [](const std::string &aLines) {
        return "<LogicUnit><Level val=\"R\"/><Type val=\"M\"/><LogicLines>" + aLines
            + "</LogicLines></LogicUnit>";
    };
    const auto task = [](const std::string &aUnits) {
        return "<Task><TaskLogic>" + aUnits + "</TaskLogic></Task>";
    };
    pugi::xml_document first;
    ASSERT_TRUE(first.load_string(task(unit(alike) + unit("")).c_str()));
    pugi::xml_document second;
    // The matching unit comes third in the second input, behind two near misses, while the first
    // input has no match at all. A search that gave up at the first unit, or after the first
    // input, would derive "9" and fail the first row.
    ASSERT_TRUE(second.load_string(task(unit(alike) + unit(alike) + unit(stale)).c_str()));
    const struct
    {
        const char *name;
        std::vector<pugi::xml_node> inputs;
        const char *endBlock; // "3": kept as the input has it; "9": derived again
    } rows[] = {
        { "found in the last unit of the second input",
          { first.document_element(), second.document_element() },
          "3" },
        { "only units alike in count", { first.document_element() }, "9" },
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        const pugi::xml_node output = load(task(unit(stale)));
        // The output unit carries the stale "3" in both rows, so the inputs alone decide the
        // outcome: "3" survives if a matching unit is found, otherwise END_BLK 9 replaces it.
        SetEndBlockAttributes(output, r.inputs);
        const pugi::xml_node block = output.child("TaskLogic")
                                         .child("LogicUnit")
                                         .child("LogicLines")
                                         .child("LogicLine")
                                         .child("BLOCK");
        EXPECT_STREQ(block.attribute("EndBlock").value(), r.endBlock);
    }
}

// The ancestor's task updated in place is the output's own element: lines a branch grew there
// stand as in it, yet their counts are the ancestor's and are set again.
TEST_F(XmlEditsTest, TheTaskUpdatedInPlaceIsNoInputItsLinesStandAs)
{
    const pugi::xml_node task = load(R"(<Task><TaskLogic><LogicUnit>
      <Level val="R"/><Type val="M"/><LogicLines>
        <LogicLine><BLOCK EndBlock="3" EndBlockSegment="3" FlowIsn="1" Type="I"/></LogicLine>
        <LogicLine><LNK SortType="19" VIEW="1" VIEWS="1"/></LogicLine>
        <LogicLine><Select/></LogicLine>
        <LogicLine><Select/></LogicLine>
        <LogicLine><END_LINK FlowIsn="3"/></LogicLine>
        <LogicLine><END_BLK FlowIsn="9"/></LogicLine>
      </LogicLines></LogicUnit></TaskLogic></Task>)");
    // The list holds the very element that is being updated. Compared line by line, its unit would
    // match itself and the old counts would be kept, so an input that is the same node as the
    // output has to be left out of the search.
    const std::vector<pugi::xml_node> inputs { task };
    SetLinkViewAttributes(task, inputs);
    SetEndBlockAttributes(task, inputs);
    const pugi::xml_node lines = task.child("TaskLogic").child("LogicUnit").child("LogicLines");
    // The link now holds two Selects while the attribute still says 1, so 2 shows that the count
    // was made again. In the same way the block end must change from 3 to 9 below.
    EXPECT_STREQ(lines.child("LogicLine").next_sibling().child("LNK").attribute("VIEWS").value(),
                 "2");
    EXPECT_STREQ(lines.child("LogicLine").child("BLOCK").attribute("EndBlock").value(), "9");
}

// A property the output lacked, made at the end of its list, goes where the branch keeps it:
// after the nearest earlier sibling the output also has, else first.
TEST_F(XmlEditsTest, AMadePropertyGoesWhereTheBranchKeepsIt)
{
    const struct
    {
        const char *name;
        const char *branch;
        const char *output; // the made element last
        const char *written;
    } rows[] = {
        { "between two the output has", "<L><W/><N/><T/><D/><C/></L>",
          "<L><W/><N/><D/><C/><T/></L>", "W N T D C" },
        { "first in the branch", "<L><T/><W/><N/></L>", "<L><W/><N/><T/></L>", "T W N" },
        { "after a sibling the output lacks", "<L><W/><X/><T/><D/></L>", "<L><W/><D/><T/></L>",
          "W T D" },
        { "already in place", "<L><W/><T/></L>", "<L><W/><T/></L>", "W T" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        pugi::xml_document branch;
        ASSERT_TRUE(branch.load_string(row.branch));
        const pugi::xml_node list = load(row.output);
        // In the first row the branch has N just before T and the output has N too, so T goes
        // behind N. In the third row X is missing from the output, so the search goes back to W
        // and T lands behind that. With no earlier sibling, as in the second row, T goes to the
        // front.
        MoveIntoBranchOrder(list.child("T"), branch.first_child().child("T"));
        std::string written;
        for (pugi::xml_node c = list.first_child(); c; c = c.next_sibling())
            written += (written.empty() ? "" : " ") + std::string(c.name());
        EXPECT_EQ(written, row.written);
    }
}

TEST_F(XmlEditsTest, DeepBlocksBeyondAHundredLevelsGetTheirEnds)
{
    // The stack of open blocks grows with the nesting.
    constexpr int depth = 150;
    std::string xml = "<Task><TaskLogic><LogicUnit><LogicLines>";
    for (int i = 0; i < depth; ++i)
        xml += "<LogicLine><BLOCK FlowIsn=\"" + std::to_string(i + 1)
            + "\" Type=\"I\"/></LogicLine>";
    // The ends are written innermost first: 1150 closes block 150, and so on down to 1001, which
    // closes block 1. Block n therefore expects 1000 + n, and a single block paired with the wrong
    // end would show.
    for (int i = depth; i > 0; --i)
        xml += "<LogicLine><END_BLK FlowIsn=\"" + std::to_string(1000 + i) + "\"/></LogicLine>";
    const pugi::xml_node task = load(xml + "</LogicLines></LogicUnit></TaskLogic></Task>");
    SetEndBlockAttributes(task);
    const pugi::xml_node lines = task.child("TaskLogic").child("LogicUnit").child("LogicLines");
    int i = 0;
    // The bound on i stops the walk after the 150 opening lines. The END_BLK lines that follow
    // have no EndBlock to compare.
    for (pugi::xml_node l = lines.child("LogicLine"); l && i < depth; l = l.next_sibling(), ++i)
        EXPECT_EQ(l.first_child().attribute("EndBlock").as_int(), 1000 + i + 1) << i;
}

TEST_F(XmlEditsTest, LinksCountTheirSelects)
{
    // The first Select stands before any link and must count for none. The first link then holds
    // no Select and the second holds two. The third comes with a SortType of its own and an
    // END_LINK whose FlowIsn, 6, must not replace it.
    const pugi::xml_node task = load(R"(<Task><TaskLogic><LogicUnit>
      <Level val="R"/><Type val="M"/><LogicLines>
        <LogicLine><Select/></LogicLine>
        <LogicLine><LNK/></LogicLine>
        <LogicLine><END_LINK FlowIsn="8"/></LogicLine>
        <LogicLine><LNK/></LogicLine>
        <LogicLine><Select/></LogicLine>
        <LogicLine><Select/></LogicLine>
        <LogicLine><END_LINK FlowIsn="x"/></LogicLine>
        <LogicLine><LNK SortType="14"/></LogicLine>
        <LogicLine><END_LINK FlowIsn="6"/></LogicLine>
      </LogicLines></LogicUnit></TaskLogic></Task>)");
    SetLinkViewAttributes(task);
    const pugi::xml_node lines = task.child("TaskLogic").child("LogicUnit").child("LogicLines");
    const pugi::xml_node first = lines.child("LogicLine").next_sibling().first_child();
    const pugi::xml_node second
        = lines.child("LogicLine").next_sibling().next_sibling().next_sibling().first_child();
    EXPECT_STREQ(first.attribute("VIEWS").value(), "0");
    EXPECT_STREQ(first.attribute("VIEW").value(), "0");
    // A link without a SortType takes it from the FlowIsn of its END_LINK, here 8. For the second
    // link that value is "x", which is no number and so gives 0.
    EXPECT_STREQ(first.attribute("SortType").value(), "8");
    EXPECT_STREQ(second.attribute("VIEWS").value(), "2");
    EXPECT_STREQ(second.attribute("VIEW").value(), "2");
    EXPECT_STREQ(second.attribute("SortType").value(), "0");
    // A sort type the link came with is the platform's: kept.
    EXPECT_STREQ(lines.last_child().previous_sibling().first_child().attribute("SortType").value(),
                 "14");
}

TEST_F(XmlEditsTest, DuplicatesOfUnitsTheMergeInsertedAreRemoved)
{
    // The marks of the inserted unit 9 against the unit 3 it repeats.
    const struct
    {
        const char *marks;
        // The ids of the units that remain, not a side of the merge. Where the marks count, the
        // older unit 3 goes and the inserted unit 9 stays in its place at the end. Unit 4 has
        // another Type and is no duplicate in either case.
        const char *left;
    } cases[] = {
        { R"(CreatedBy="MergeTool" FullCopy="1")", "4 9" },
        { R"(CreatedBy="MergeTool" ConnectedConflict="1")", "4 9" },
        // Inserted alone, neither copied whole nor part of a connected conflict: both stay.
        { R"(CreatedBy="MergeTool")", "3 4 9" },
        // Marks of another value or without the creator's are no merge's.
        { R"(CreatedBy="MergeTool" FullCopy="0")", "3 4 9" },
        { R"(CreatedBy="Studio" FullCopy="1")", "3 4 9" },
        { R"(FullCopy="1")", "3 4 9" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.marks);
        // The marks are put into the start tag through %1. The UTF-8 buffer is a temporary that
        // lives until the end of this statement, which is long enough because load() takes its own
        // std::string copy.
        const pugi::xml_node task = load(QStringLiteral(R"(<Task><TaskLogic>
          <LogicUnit id="3"><Level val="T"/><Type val="S"/></LogicUnit>
          <LogicUnit id="4"><Level val="T"/><Type val="P"/></LogicUnit>
          <LogicUnit id="9" %1><Level val="T"/><Type val="S"/></LogicUnit>
        </TaskLogic></Task>)")
                                             .arg(QString::fromLatin1(c.marks))
                                             .toUtf8()
                                             .constData());
        RemoveDuplicateLogicUnits(task);
        EXPECT_EQ(ids(task.child("TaskLogic"), "LogicUnit"), c.left);
    }
    // A repeat the merge inserted as well is no user's unit: it stays.
    const pugi::xml_node both = load(R"(<Task><TaskLogic>
      <LogicUnit id="3" CreatedBy="MergeTool"><Level val="T"/><Type val="S"/></LogicUnit>
      <LogicUnit id="9" CreatedBy="MergeTool" FullCopy="1"><Level val="T"/><Type val="S"/></LogicUnit>
    </TaskLogic></Task>)");
    RemoveDuplicateLogicUnits(both);
    EXPECT_EQ(ids(both.child("TaskLogic"), "LogicUnit"), "3 9");
}

TEST_F(XmlEditsTest, NewLinesFindTheirParent)
{
    const pugi::xml_node task = load("<Task><Header/><Expressions><Expression id=\"1\"/>"
                                     "</Expressions></Task>");
    Lines lines(2);
    // No line has a node: the section's container, appended when missing.
    EXPECT_STREQ(FindSectionParentNode(sExpressions, lines, 0, ciNA, {}, task).name(),
                 "Expressions");
    // Looking up a parent can change the task: the Resource container does not exist yet and is
    // appended by this very call, as the next check shows.
    EXPECT_STREQ(FindSectionParentNode(sIODevices, lines, 0, ciNA, {}, task).name(), "Resource");
    EXPECT_TRUE(task.child("Resource"));
    // A neighbour's parent comes first.
    lines[1].XMLNode = task.child("Expressions").child("Expression");
    // The neighbour's node decides and not the section asked for. Row 1 hangs under Expressions,
    // so even a row of sDBTables gets that parent.
    EXPECT_EQ(FindSectionParentNode(sDBTables, lines, 0, ciNA, {}, task),
              task.child("Expressions"));
    EXPECT_EQ(FindNextLineNodeUnder(lines, 0, {}), lines[1].XMLNode);
    // The parent has to be the direct one. The Expression lies somewhere below task, but its own
    // parent is Expressions, so nothing is found. An empty node as parent, as in the call before,
    // accepts a node under any parent.
    EXPECT_FALSE(FindNextLineNodeUnder(lines, 0, task));
    // Other sections without a container use the base node itself.
    EXPECT_EQ(FindSectionParentNode(sEvents, Lines(1), 0, ciNA, {}, task), task);
}

TEST_F(XmlEditsTest, IndexOfRowsWithANodeGivesTheSameNeighboursAsAWalkWhileRowsChange)
{
    const pugi::xml_node task = load(R"(<Task><TaskLogic>
      <LogicUnit id="1"><Level val="R"/><Type val="M"/>
        <LogicLines><LogicLine id="a"/><LogicLine id="b"/><LogicLine id="d"/></LogicLines></LogicUnit>
      <LogicUnit id="2"><Level val="R"/><Type val="S"/>
        <LogicLines><LogicLine id="c"/></LogicLines></LogicUnit>
    </TaskLogic></Task>)");
    const pugi::xml_node units[2]
        = { task.child("TaskLogic").child("LogicUnit"), task.child("TaskLogic").last_child() };
    const pugi::xml_node unitLines[2]
        = { units[0].child("LogicLines"), units[1].child("LogicLines") };
    auto line = [&](int aUnit, const char *aId) {
        return unitLines[aUnit].find_child_by_attribute("LogicLine", "id", aId);
    };
    // Nine rows, of which three have a node: row 1 has a, row 4 has c of the second unit, and row
    // 6 has b. The gaps and the foreign unit between a and b make the searches skip rows. Line d
    // is in the document but has no row yet.
    Lines lines(9);
    lines[1].XMLNode = line(0, "a");
    lines[4].XMLNode = line(1, "c");
    lines[6].XMLNode = line(0, "b");
    const LineNodeIndex index(lines);
    auto compare = [&](const LineNodeIndex &aIndex, const char *aStage) {
        // Runs from -1 to size(), one row beyond either end, so that the index must agree with the
        // walk on rows outside the list as well.
        for (int i = -1; i <= int(lines.size()); ++i) {
            EXPECT_EQ(FindNextLineNodeUnder(aIndex, i, {}), FindNextLineNodeUnder(lines, i, {}))
                << aStage << " row " << i;
            EXPECT_EQ(FindNextLineNodeUnder(aIndex, i, unitLines[0]),
                      FindNextLineNodeUnder(lines, i, unitLines[0]))
                << aStage << " row " << i;
            EXPECT_EQ(FindSectionParentNode(sLogic, index, i, ciNA, {}, task),
                      FindSectionParentNode(sLogic, lines, i, ciNA, {}, task))
                << aStage << " row " << i;
            for (const pugi::xml_node unit : units) {
                // Both out values start from the same -1, so they also agree when no neighbour is
                // found and neither search writes a position.
                int walked = -1;
                int indexed = -1;
                EXPECT_EQ(FindNeighbourLogicLine(aIndex, i, unit, indexed),
                          FindNeighbourLogicLine(lines, i, unit, walked))
                    << aStage << " row " << i;
                EXPECT_EQ(indexed, walked) << aStage << " row " << i;
            }
        }
    };
    compare(index, "as read");
    EXPECT_EQ(FindNextLineNodeUnder(index, 2, {}), line(1, "c"));

    // Row 2 gets a node, row 4 loses its own: the index is told and follows.
    LineNodeIndex changing(lines);
    lines[2].XMLNode = line(0, "d");
    lines[4].XMLNode = pugi::xml_node();
    // changed() is given the row number alone, so the new node has to stand in lines before the
    // call. A row changed without this call would leave the index answering from the old state.
    changing.changed(2);
    changing.changed(4);
    compare(changing, "changed");
    // The row asked for counts itself: row 2 now has d and is its own answer. From row 3 the
    // search passes row 4, which lost its node, and reaches b in row 6.
    EXPECT_EQ(FindNextLineNodeUnder(changing, 2, {}), line(0, "d"));
    EXPECT_EQ(FindNextLineNodeUnder(changing, 3, {}), line(0, "b"));
    int position = 0;
    // A neighbour in a later row is preferred and reported with position 2: row 1 finds d in row
    // 2, and row 5 finds b in row 6 although d stands before it. Row 6 has nothing after it, so it
    // falls back to the nearest earlier row, d and not a, with position 1. The row's own node is
    // not an answer here.
    EXPECT_EQ(FindNeighbourLogicLine(changing, 1, units[0], position), line(0, "d"));
    EXPECT_EQ(position, 2);
    EXPECT_EQ(FindNeighbourLogicLine(changing, 5, units[0], position), line(0, "b"));
    EXPECT_EQ(position, 2);
    EXPECT_EQ(FindNeighbourLogicLine(changing, 6, units[0], position), line(0, "d"));
    EXPECT_EQ(position, 1);
}

TEST_F(XmlEditsTest, TableTakesDecideWhichChildrenTheFormKeeps)
{
    // Rows carry the model as an interned number, so the test asks for the numbers by name and
    // does not assume any value.
    const int table = foundation::GetDisplayItemModelID(QStringLiteral("CTRL_GUI0_TABLE"));
    const int edit = foundation::GetDisplayItemModelID(QStringLiteral("CTRL_EDIT"));
    Lines left(2);
    Lines right(2);
    left[0].FormItem().edit().ModelNameID = edit;
    right[0].FormItem().edit().ModelNameID = edit;
    right[1].FormItem().edit().ModelNameID = table;
    // The table exists on the right side alone: the same row on the left is a blank one, which is
    // what makes the choice of side matter.
    left[1].BlankLine = true;
    Pointers pointers(2);
    pointers[0].TakeLine = tlLeft;
    pointers[1].TakeLine = tlRight;
    TMrgCommon form;
    form.Extras().edit().TableControl.BaseFlowISN = 6;
    int isn = 0;
    int side = 0;
    // Row 1 takes the right side, which has the table, so side becomes 2. The 6 in isn comes from
    // the TableControl kept with the form and not from the rows.
    EXPECT_TRUE(FindTakenTableControlSide(pointers, left, right, isn, form, side));
    EXPECT_EQ(side, 2);
    EXPECT_EQ(isn, 6);
    EXPECT_FALSE(IsTableControlDroppedByTake(pointers, left, right));
    pointers[1].TakeLine = tlLeft; // the source branch has no table there: the take drops it
    EXPECT_FALSE(FindTakenTableControlSide(pointers, left, right, isn, form, side));
    EXPECT_TRUE(IsTableControlDroppedByTake(pointers, left, right));
}

TEST_F(XmlEditsTest, MergeCommentListsTheTakenTasks)
{
    // A fixed day keeps the expected text independent of the clock.
    const QDate day(2026, 3, 4);
    QList<TTakenTask> tasks;
    EXPECT_EQ(BuildMergeCommentText(tasks, day),
              text::GetCurrentDateText(day) + QStringLiteral(" - Merge tool\r\n"));
    // The text is reshaped on its way into the comment: the full stop at the end of the reason
    // gives way to a colon, then come the task name and the wording for the side taken, here the
    // target branch.
    AddTakenTask(tasks, QStringLiteral("Orders"), QStringLiteral("Task changed on both sides."),
                 TakenTaskBranchInfo(tlRight));
    EXPECT_TRUE(BuildMergeCommentText(tasks, day)
                    .endsWith(QStringLiteral(
                        "\r\nTask changed on both sides: Orders - Target branch task merged\r\n")));
}

TEST_F(XmlEditsTest, DisabledUnitsDisableTheirLinesAndSqlTasksAreMarked)
{
    const pugi::xml_node task = load(R"(<Task><Header/><TaskLogic>
      <LogicUnit id="1"><Level val="R"/><Type val="M"/><Disabled val="1"/><LogicLines>
        <LogicLine><DATAVIEW_SRC Type="Q"/></LogicLine>
        <LogicLine><Remark/></LogicLine>
      </LogicLines></LogicUnit></TaskLogic></Task>)");
    // The propagation runs first, so the line with the SQL source is already disabled when the
    // header is marked. The header still gets its "Y", which shows that a disabled source counts
    // too.
    PropagateDisabledLogicUnits(task);
    MarkSQLTaskHeader(task);
    const pugi::xml_node lines = task.child("TaskLogic").child("LogicUnit").child("LogicLines");
    EXPECT_STREQ(lines.first_child().first_child().child("Disabled").attribute("val").value(), "1");
    EXPECT_FALSE(lines.last_child().first_child().child("Disabled")) << "remarks stay as they are";
    EXPECT_STREQ(task.child("Header").child("SQL").attribute("val").value(), "Y");
}

TEST_F(XmlEditsTest, FirstDataViewLineGoesIntoTheFirstUnitsLines)
{
    const pugi::xml_node task
        = load("<Task><TaskLogic><LogicUnit id=\"1\"/><LogicUnit id=\"2\"/></TaskLogic></Task>");
    // Neither unit has LogicLines yet, so the lookup creates the element under the first unit. An
    // empty name here would mean that no parent was found.
    const pugi::xml_node parent = FindSectionParentNode(sDataView, Lines(1), 0, ciNA, {}, task);
    EXPECT_STREQ(parent.name(), "LogicLines");
    EXPECT_STREQ(parent.parent().attribute("id").value(), "1");
}

TEST_F(XmlEditsTest, EventsFollowTheResultOrderBeforeTheSubtasks)
{
    const pugi::xml_node task = load("<Task><EVNT id=\"1\"/><EVNT id=\"2\"/><VarRangeInfo/>"
                                     "<Task id=\"9\"/></Task>");
    Lines left(3);
    Pointers pointers(3);
    // Flow 3 has no EVNT in the task, so its row must be passed over without disturbing the order
    // of 2 and 1. The events also move as a group behind VarRangeInfo and end up directly before
    // the subtask.
    const int flows[] = { 2, 3, 1 };
    for (int i = 0; i < 3; ++i) {
        left[std::size_t(i)].FlowISN = flows[i];
        pointers[std::size_t(i)].TakeLine = tlLeft;
    }
    ReorderTaskEvents(left, {}, {}, pointers, task);
    std::string names;
    for (pugi::xml_node c = task.first_child(); c; c = c.next_sibling())
        names += std::string(names.empty() ? "" : " ") + c.name() + c.attribute("id").value();
    EXPECT_EQ(names, "VarRangeInfo EVNT2 EVNT1 Task9") << "an entry without an element is skipped";
}

TEST_F(XmlEditsTest, HighestCounterOfTheThreeSidesIsWritten)
{
    pugi::xml_document sides[2];
    ASSERT_TRUE(sides[0].load_string("<Form><FormEntry _last_isn=\"12\"/></Form>"));
    ASSERT_TRUE(sides[1].load_string("<Form><FormEntry _last_isn=\"x\"/></Form>"));
    const pugi::xml_node output = load("<Form/>");
    // The sides give 12 and 0, and the output has no FormEntry at all, so 12 wins and the path to
    // it has to be created. The list of names is that path, starting from the root element.
    SetMaxAttributeOfSides(sides[0].document_element(), sides[1].document_element(),
                           QStringLiteral("_last_isn"), { QStringLiteral("FormEntry") }, output);
    EXPECT_STREQ(output.child("FormEntry").attribute("_last_isn").value(), "12")
        << "the missing element is created; a non-number counts as 0";

    // A counter that none of the three keeps is not made up.
    pugi::xml_document none[3];
    for (pugi::xml_document &side : none)
        ASSERT_TRUE(side.load_string("<Form><FormEntry id=\"1\"/></Form>"));
    // Without this case a missing counter could be read as 0 and written out, which would add an
    // attribute that no side has.
    SetMaxAttributeOfSides(none[0].document_element(), none[1].document_element(),
                           QStringLiteral("_last_test_id"), { QStringLiteral("FormEntry") },
                           none[2].document_element());
    EXPECT_FALSE(none[2].document_element().child("FormEntry").attribute("_last_test_id"));
}

TEST_F(XmlEditsTest, ToolkitIndexesAreTheFormPositionsOfTheTasksOwnVariables)
{
    // Controls in form order: 1 a button, 2 shows variable 1, 3 shows variable 2 of another
    // task, 4 shows variable 2, 5 shows variable 1 again. Select 1 already has an index, Select
    // 2 has none (it goes where the platform keeps it, before "DIFF_UPDATE"), Select 3 is shown
    // by no control and keeps what it had.
    const pugi::xml_node task = load(
        "<Task>"
        "<TaskLogic><LogicUnit id=\"1\"><Level val=\"R\"/><Type val=\"M\"/><LogicLines>"
        "<LogicLine><Select FieldID=\"1\"><Column val=\"1\"/><_DitIndexForToolkit val=\"9\"/>"
        "<DIFF_UPDATE val=\"T\"/></Select></LogicLine>"
        "<LogicLine><Select FieldID=\"2\"><Column val=\"2\"/><DIFF_UPDATE val=\"T\"/></Select>"
        "</LogicLine>"
        "<LogicLine><Select FieldID=\"3\"><_DitIndexForToolkit val=\"5\"/></Select></LogicLine>"
        "</LogicLines></LogicUnit></TaskLogic>"
        "<TaskForms><FormEntry id=\"1\">"
        "<Control id=\"1\"><PropertyList/></Control>"
        "<Control id=\"2\"><PropertyList><Data FieldID=\"1\"/></PropertyList></Control>"
        "<Control id=\"3\"><PropertyList><Data FieldID=\"2\" Parent=\"32768\"/></PropertyList>"
        "</Control>"
        "<Control id=\"4\"><PropertyList><Data FieldID=\"2\"/></PropertyList></Control>"
        "<Control id=\"5\"><PropertyList><Data FieldID=\"1\"/></PropertyList></Control>"
        "</FormEntry></TaskForms></Task>");
    // The call gets the form alone, so it has to find the task's Select lines by going up from the
    // FormEntry.
    SetDitIndexForToolkit(task.child("TaskForms").child("FormEntry"));

    const pugi::xml_node lines = task.child("TaskLogic").child("LogicUnit").child("LogicLines");
    std::string written;
    for (pugi::xml_node line = lines.child("LogicLine"); line;
         line = line.next_sibling("LogicLine")) {
        EXPECT_FALSE(line.child("_DitIndexForToolkit")) << "never on the line itself";
        std::string children;
        for (pugi::xml_node c = line.first_child().first_child(); c; c = c.next_sibling())
            children += std::string(children.empty() ? "" : " ") + c.name()
                + (c.attribute("val") ? std::string("=") + c.attribute("val").value() : "");
        written += children + "\n";
    }
    // Select 1 gets 2 and not 5, as the first control that shows a variable decides. Select 2 gets
    // 4 and not 3, since control 3 has a Parent and so shows another task's variable. The button
    // counts as a position although it shows nothing, otherwise both numbers would be one lower.
    EXPECT_EQ(written,
              "Column=1 _DitIndexForToolkit=2 DIFF_UPDATE=T\n"
              "Column=2 _DitIndexForToolkit=4 DIFF_UPDATE=T\n"
              "_DitIndexForToolkit=5\n");
}

// The destination of a branch's control in the output form, asked again and again while
// controls are added to the output form and taken out of it: the index answers as the walk over
// both forms does, with repeated, zero and non-numeric ids among the controls.
TEST_F(XmlEditsTest, DestinationOfABranchControlIsAsTheWalkFindsItWhileTheOutputFormChanges)
{
    // "3" stands in the list twice, and drawing 12 times with repeats produces further duplicates.
    // "0" and "x" bring in ids that are zero or no number.
    const char *const ids[] = { "1", "2", "3", "4", "5", "6", "7", "8", "0", "x", "3", "9" };
    // The fixed seed gives the same sequence of numbers on each run, so a round and step named in
    // a failure can be reached again.
    std::mt19937 random(1213);
    for (int round = 0; round < 200; ++round) {
        pugi::xml_document branchDocument;
        pugi::xml_document outputDocument;
        pugi::xml_node branch = branchDocument.append_child("Form").append_child("FormEntry");
        pugi::xml_node output = outputDocument.append_child("Form").append_child("FormEntry");
        // At least one control, because the steps below draw from the branch's controls with a
        // modulo by their count. The output form may start out empty.
        const int count = 1 + int(random() % 12);
        for (int k = 0; k < count; ++k)
            branch.append_child("Control").append_attribute("id") = ids[random() % 12];
        for (int k = int(random() % 6); k > 0; --k)
            output.append_child("Control").append_attribute("id") = ids[random() % 12];
        FormControlIndex index(output.parent());
        std::vector<pugi::xml_node> controls;
        for (pugi::xml_node c = branch.child("Control"); c; c = c.next_sibling("Control"))
            controls.push_back(c);
        for (int step = 0; step < 30; ++step) {
            const pugi::xml_node asked = controls[random() % controls.size()];
            // ASSERT ends the test at the first difference. After that the two answers would go on
            // being compared on a state already known to differ.
            ASSERT_EQ(index.destinationAfter(asked), FindDestinationControlAfter(asked, output))
                << "round " << round << " step " << step;
            // Gathered again in each step, since the step before inserted or removed a control and
            // the old handles may be gone.
            std::vector<pugi::xml_node> written;
            for (pugi::xml_node c = output.child("Control"); c; c = c.next_sibling("Control"))
                written.push_back(c);
            if (random() % 3 == 0 && !written.empty()) {
                const pugi::xml_node gone = written[random() % written.size()];
                // The index must hear of a removal while the control is still in the form, as
                // remove_child() destroys the node behind the handle. An insertion is the other
                // way round: added() comes after it, when the copy has its place among the
                // siblings.
                ASSERT_TRUE(index.removing(gone));
                output.remove_child(gone);
            } else {
                // A third of the steps remove a control when there is one, the others insert. The
                // copy goes before a random control, so the index also has to cope with insertions
                // in the middle and at the front. An empty form has nothing to insert before and
                // gets the copy appended.
                const pugi::xml_node before
                    = written.empty() ? pugi::xml_node() : written[random() % written.size()];
                const pugi::xml_node copy
                    = before ? output.insert_copy_before(asked, before) : output.append_copy(asked);
                index.added(copy);
            }
        }
    }
}
