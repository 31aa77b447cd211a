// Applying the Result of a merged section to the ancestor's document. The merge lines are
// filled by hand here: each points at the elements of small ancestor and branch tasks.
#include "foundation/messages.h"
#include "fresh_state.h"
#include "output/output_state.h"
#include "output/section_line_applier.h"
#include "output/source_format.h"
#include "text/menu_texts.h"

#include <QDir>

#include <gtest/gtest.h>

#include <string>

using namespace output;
using namespace records;

namespace {

// Feeds hand-made merge rows to ApplySectionLines and checks the ancestor's document that it
// writes into. A row is spread over the parallel lists Left, Right, Base, Result and Pointers
// under one index: the pointer says which side to take, and that side's line says what to write,
// through its node or its section data. Taken elements are copied into the output and the Base
// line is pointed at the copy. Some tests use the three fixture tasks, others parse small
// documents in place so that the expected order can be read beside them.
std::string fixturePath(const char *aName)
{
    return QDir(QStringLiteral(VELTRANE_FIXTURES_DIR "/output"))
        .filePath(QString::fromUtf8(aName))
        .toStdString();
}

// "id=val" of every child, in document order.
std::string applierChildren(pugi::xml_node aNode)
{
    std::string text;
    for (pugi::xml_node c = aNode.first_child(); c; c = c.next_sibling()) {
        text += text.empty() ? "" : " ";
        text += c.name();
        // The name comes first, then "#" and the id, then "=" and the val, each part present when
        // its attribute is. A Height with id 24 and val 9 reads Height#24=9, and an element with
        // neither attribute reads as its bare name.
        if (c.attribute("id"))
            text += std::string("#") + c.attribute("id").value();
        if (c.attribute("val"))
            text += std::string("=") + c.attribute("val").value();
    }
    return text;
}

// Looks at direct children only. Without a match the node is null, and applierLineOf then makes a
// blank line of it.
pugi::xml_node byId(pugi::xml_node aParent, const char *aName, const char *aId)
{
    return aParent.find_child_by_attribute(aName, "id", aId);
}

// Keeps BlankLine in step with the node, so a line made from a null node is blank. Tests add the
// section's own data to the returned line afterwards.
TMrgCommon applierLineOf(pugi::xml_node aNode)
{
    TMrgCommon line;
    line.XMLNode = aNode;
    line.BlankLine = !aNode;
    return line;
}

TMrgCommon blankLine()
{
    return applierLineOf({});
}

// With aProcessed set, the row counts as already handled and is skipped whichever side it takes.
TMrgPointer applierTake(TMrgTakeLine aTake, bool aProcessed = false)
{
    TMrgPointer pointer;
    pointer.TakeLine = aTake;
    pointer.Processed = aProcessed;
    return pointer;
}

// The base document is the ancestor and also the output, so a test changes it in place; source and
// target are the left and right branches that elements are copied from.
class SectionLineApplierTest : public FreshStateTest
{
protected:
    // Tests that loop over cases call this again to get unchanged documents. It does not clear the
    // merge lines, and reloading frees the nodes they point at, so those tests also reset the
    // lines.
    void SetUp() override
    {
        FreshStateTest::SetUp();
        ASSERT_TRUE(base.load_file(fixturePath("applier_task_base.xml").c_str()));
        ASSERT_TRUE(source.load_file(fixturePath("applier_task_source.xml").c_str()));
        ASSERT_TRUE(target.load_file(fixturePath("applier_task_target.xml").c_str()));
    }

    pugi::xml_node out() { return base.document_element(); }
    pugi::xml_node src() { return source.document_element(); }

    // One row per call: the Left, Base and Result lines and the pointer.
    void row(const TMrgCommon &aLeft, const TMrgCommon &aBase, TMrgPointer aPointer)
    {
        // The five lists must grow together, since one index has to mean the same row in each.
        // Right stays blank here; a test that takes the right branch fills its line afterwards by
        // index.
        lines.Left.rows().push_back(aLeft);
        lines.Right.rows().push_back(blankLine());
        lines.Base.rows().push_back(aBase);
        lines.Result.rows().push_back(blankLine());
        lines.Pointers.rows().push_back(aPointer);
    }

    // The default column of -1 serves the sections that are not about forms; the form tests pass
    // 1. An empty result means that no row failed.
    QList<TRowFailure> apply(TSection aSection, int aFormColumn = -1)
    {
        return ApplySectionLines(lines, aSection, 0, out(), src(), target.document_element(),
                                 aFormColumn);
    }

    pugi::xml_document base;
    pugi::xml_document source;
    pugi::xml_document target;
    // Holds node handles into the documents above, not copies, so it is valid only as long as they
    // are not reloaded.
    SectionLines lines;
};

} // namespace

TEST_F(SectionLineApplierTest, ElementRowsReplaceInsertAndDelete)
{
    // Row 0 changed in the source branch, row 1 added there, row 2 deleted there; what row 2
    // takes decides whether the ancestor's element stays.
    struct Case
    {
        TMrgTakeLine lastTake;
        const char *expected;
    };
    // Both cases replace expression 1 and insert expression 2. Taking the base in the last row
    // keeps expression 3, and taking the left, where the line is blank, deletes it.
    for (const Case &c : { Case { tlBase, "Expression#1=A+2 Expression#2=B Expression#3=C" },
                           Case { tlLeft, "Expression#1=A+2 Expression#2=B" } }) {
        SetUp();
        lines = {};
        const pugi::xml_node outExprs = out().child("Expressions");
        const pugi::xml_node srcExprs = src().child("Expressions");
        // Which lines have a node decides the operation: nodes on both sides replace, a blank Base
        // line inserts, and a blank taken line deletes.
        row(applierLineOf(byId(srcExprs, "Expression", "1")),
            applierLineOf(byId(outExprs, "Expression", "1")), applierTake(tlLeft));
        row(applierLineOf(byId(srcExprs, "Expression", "2")), blankLine(), applierTake(tlLeft));
        row(blankLine(), applierLineOf(byId(outExprs, "Expression", "3")), applierTake(c.lastTake));

        EXPECT_TRUE(apply(sExpressions).isEmpty());
        EXPECT_EQ(applierChildren(out().child("Expressions")), c.expected) << int(c.lastTake);
        EXPECT_STREQ(lines.Base[0].XMLNode.attribute("val").value(), "A+2")
            << "the ancestor line holds the clone that replaced its element";
        EXPECT_EQ(lines.Base[0].XMLNode.root(), base.root()) << "clones belong to the output";
        // After a deletion the Base line must lose its node, since the handle would otherwise
        // point at a removed element.
        EXPECT_EQ(bool(lines.Base[2].XMLNode), c.lastTake == tlBase);
        EXPECT_STREQ(src().child("Expressions").child("Expression").attribute("val").value(), "A+2")
            << "branch elements are copied, never moved";
    }
}

// Three ways for a row to do nothing: it takes no side, it takes the base, or it is already
// processed. The last row would delete expression 3, as in the test above, if the processed flag
// were ignored.
TEST_F(SectionLineApplierTest, RowsThatTakeNoBranchChangeNothing)
{
    const pugi::xml_node outExprs = out().child("Expressions");
    const pugi::xml_node srcExprs = src().child("Expressions");
    row(applierLineOf(byId(srcExprs, "Expression", "1")),
        applierLineOf(byId(outExprs, "Expression", "1")), applierTake(tlNone));
    row(applierLineOf(byId(srcExprs, "Expression", "2")), blankLine(), applierTake(tlBase));
    row(blankLine(), applierLineOf(byId(outExprs, "Expression", "3")), applierTake(tlLeft, true));
    // The whole task is serialized, so a change outside Expressions would be caught as well.
    const QString before = SerializeSourceElement(out());
    EXPECT_TRUE(apply(sExpressions).isEmpty());
    EXPECT_EQ(SerializeSourceElement(out()), before);
}

TEST_F(SectionLineApplierTest, NewLogicLineGoesAmongItsNeighboursAndBringsItsVariable)
{
    const pugi::xml_node outUnit = out().child("TaskLogic").child("LogicUnit");
    const pugi::xml_node srcUnit = src().child("TaskLogic").child("LogicUnit");
    const pugi::xml_node outLine = outUnit.child("LogicLines").child("LogicLine");
    const pugi::xml_node srcLine = srcUnit.child("LogicLines").child("LogicLine");

    TMrgCommon header = applierLineOf(srcUnit);
    header.Logic().edit().Break_Level = QStringLiteral("R");
    header.Logic().edit().LogicUnitHeader = true;
    TMrgCommon baseHeader = applierLineOf(outUnit);
    // The Base header gets the same logic data as the Left one, so both sides describe one unit.
    // The header row then takes the base: the unit stays, and the rows below it are decided one by
    // one.
    baseHeader.Logic() = *header.Logic();
    row(header, baseHeader, applierTake(tlBase));
    TMrgCommon first = applierLineOf(srcLine);
    // The unit's own lines carry level 1, while the header keeps the default level.
    first.Level = 1;
    row(first, applierLineOf(outLine), applierTake(tlBase));
    TMrgCommon select = applierLineOf(srcLine.next_sibling());
    select.Level = 1;
    // The select operation with mode V marks a virtual variable; taking such a row has to bring
    // the variable's column along with the logic line.
    select.Logic().edit().OpType = otSelect;
    select.Logic().edit().Select_Mode = u'V';
    row(select, blankLine(), applierTake(tlLeft));
    // The third line of the branch is paired with the second line of the ancestor, because the new
    // selection shifts the branch by one.
    TMrgCommon last = applierLineOf(srcLine.next_sibling().next_sibling());
    last.Level = 1;
    row(last, applierLineOf(outLine.next_sibling()), applierTake(tlLeft));

    EXPECT_TRUE(apply(sLogic).isEmpty());
    std::string ops;
    // A LogicLine's first child is its operation, so the names of the first children show the
    // order of the lines.
    for (pugi::xml_node l = outUnit.child("LogicLines").first_child(); l; l = l.next_sibling())
        ops += std::string(ops.empty() ? "" : " ") + l.first_child().name();
    EXPECT_EQ(ops, "Remark Select Remark") << "inserted before its next neighbour";
    // The last row took the left branch as well, so the line after the inserted selection is a
    // replaced copy with the branch's text.
    EXPECT_STREQ(outUnit.child("LogicLines").last_child().first_child().attribute("Text").value(),
                 "second, changed");
    EXPECT_EQ(applierChildren(out().child("Resource").child("Columns")),
              "Column#1 Column#2 Column#5")
        << "the virtual variable of the taken selection is copied with it";
}

// The variable a taken selection brings stands where the branch has it among its columns, which
// need not follow the order of its data view.
TEST_F(SectionLineApplierTest, VariableOfANewSelectionGoesWhereTheBranchHasItsColumn)
{
    struct Row
    {
        const char *BranchColumns; // the source's columns, in order
        const char *Written;
    };
    // The output starts with columns 1 and 2, and column 5 is brought in. It has to end up last,
    // between them or first, exactly as the branch has it.
    const Row rows[] = {
        { "1 2 5", "Column#1 Column#2 Column#5" },
        { "1 5 2", "Column#1 Column#5 Column#2" },
        { "5 1 2", "Column#5 Column#1 Column#2" },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.BranchColumns);
        SetUp();
        lines = {};
        // The source's columns put in the row's order.
        pugi::xml_node columns = src().child("Resource").child("Columns");
        // Moving each listed column to the end in turn leaves them in the listed order. From 1 2
        // 5, the list "5 1 2" gives 1 2 5, then 2 5 1, then 5 1 2. Ids are read one character at a
        // time, so this works for single digits.
        for (const char id : std::string(r.BranchColumns))
            if (id != ' ')
                columns.append_move(byId(columns, "Column", std::string(1, id).c_str()));
        const pugi::xml_node outUnit = out().child("TaskLogic").child("LogicUnit");
        const pugi::xml_node srcUnit = src().child("TaskLogic").child("LogicUnit");
        const pugi::xml_node outLine = outUnit.child("LogicLines").child("LogicLine");
        const pugi::xml_node srcLine = srcUnit.child("LogicLines").child("LogicLine");
        TMrgCommon header = applierLineOf(srcUnit);
        header.Logic().edit().Break_Level = QStringLiteral("R");
        header.Logic().edit().LogicUnitHeader = true;
        TMrgCommon baseHeader = applierLineOf(outUnit);
        baseHeader.Logic() = *header.Logic();
        row(header, baseHeader, applierTake(tlBase));
        TMrgCommon first = applierLineOf(srcLine);
        first.Level = 1;
        row(first, applierLineOf(outLine), applierTake(tlBase));
        TMrgCommon select = applierLineOf(srcLine.next_sibling());
        select.Level = 1;
        select.Logic().edit().OpType = otSelect;
        select.Logic().edit().Select_Mode = u'V';
        // The selection's row is the same in each pass; the order of the branch's columns is what
        // changes the result.
        row(select, blankLine(), applierTake(tlLeft));

        EXPECT_TRUE(apply(sLogic).isEmpty());
        EXPECT_EQ(applierChildren(out().child("Resource").child("Columns")), r.Written);
    }
}

TEST_F(SectionLineApplierTest, VariableBroughtByOneSelectionIsFoundByTheNext)
{
    // Two new selections of the same virtual variable: the second finds the variable the
    // first brought and replaces it, instead of adding it again.
    const pugi::xml_node outUnit = out().child("TaskLogic").child("LogicUnit");
    const pugi::xml_node srcUnit = src().child("TaskLogic").child("LogicUnit");
    const pugi::xml_node srcSelect = srcUnit.child("LogicLines").child("LogicLine").next_sibling();
    // Duplicates the selection right after itself in the branch, so two different logic lines
    // refer to variable 5.
    const pugi::xml_node srcSecond
        = srcUnit.child("LogicLines").insert_copy_after(srcSelect, srcSelect);

    TMrgCommon header = applierLineOf(srcUnit);
    header.Logic().edit().Break_Level = QStringLiteral("R");
    header.Logic().edit().LogicUnitHeader = true;
    TMrgCommon baseHeader = applierLineOf(outUnit);
    baseHeader.Logic() = *header.Logic();
    row(header, baseHeader, applierTake(tlBase));
    // Both rows have a blank Base line, so each is an insertion that asks for the same column.
    for (const pugi::xml_node node : { srcSelect, srcSecond }) {
        TMrgCommon select = applierLineOf(node);
        select.Level = 1;
        select.Logic().edit().OpType = otSelect;
        select.Logic().edit().Select_Mode = u'V';
        row(select, blankLine(), applierTake(tlLeft));
    }

    EXPECT_TRUE(apply(sLogic).isEmpty());
    EXPECT_EQ(applierChildren(out().child("Resource").child("Columns")),
              "Column#1 Column#2 Column#5");
}

TEST_F(SectionLineApplierTest, DeletedSelectionTakesItsVariableUnlessStillUsed)
{
    // The output starts as the source branch (which has the selection of variable 5).
    pugi::xml_document branch;
    // The roles are swapped: the file that is elsewhere the ancestor acts as the branch and lacks
    // the selection, so taking the left side means deleting it.
    ASSERT_TRUE(branch.load_file(fixturePath("applier_task_base.xml").c_str()));
    for (const bool otherUser : { false, true }) {
        // Reloaded in each pass because the previous one removed the selection, and in the first
        // pass its column too. The rows are cleared for the same reason.
        ASSERT_TRUE(base.load_file(fixturePath("applier_task_source.xml").c_str()));
        lines = {};
        pugi::xml_node lines0 = out().child("TaskLogic").child("LogicUnit").child("LogicLines");
        // Appends a second copy of the selection. After the first is deleted variable 5 still has
        // a user, so its column must stay.
        if (otherUser)
            lines0.append_copy(lines0.child("LogicLine").next_sibling());
        TMrgCommon gone = blankLine();
        TMrgCommon selection = applierLineOf(lines0.child("LogicLine").next_sibling());
        selection.Level = 1;
        row(gone, selection, applierTake(tlLeft));
        // The right branch is a null node, which is enough here because no row takes that side.
        EXPECT_TRUE(
            ApplySectionLines(lines, sLogic, 0, out(), branch.document_element(), {}).isEmpty());
        EXPECT_EQ(applierChildren(out().child("Resource").child("Columns")),
                  otherUser ? "Column#1 Column#2 Column#5" : "Column#1 Column#2");
        // The deleted line's node is cleared from the Base line.
        EXPECT_FALSE(lines.Base[0].XMLNode);
    }
}

TEST_F(SectionLineApplierTest, TakenZeroIsWrittenForSqlPropertiesAndRangeAttributes)
{
    // A taken "0" used to be skipped, leaving the ancestor's non-zero value in the output.
    TMrgCommon sql = applierLineOf(src().child("SQL_FORM"));
    // The property is chosen by its display name, and "Database" is written to the DB attribute of
    // SQL_FORM.
    sql.SQL().edit().ArgumentType = sqNone;
    sql.SQL().edit().PropName = QStringLiteral("Database");
    sql.SQL().edit().PropValue = QStringLiteral("0");
    row(sql, applierLineOf(out().child("SQL_FORM")), applierTake(tlLeft));
    EXPECT_TRUE(apply(sSQL).isEmpty());
    EXPECT_STREQ(out().child("SQL_FORM").attribute("DB").value(), "0");
    // The neighbouring attribute keeps its 2: a property row writes its own attribute and does not
    // copy the whole SQL_FORM element.
    EXPECT_STREQ(out().child("SQL_FORM").attribute("RESTAB").value(), "2");

    // The SQL row has to go before another section is applied, since apply() passes on all the
    // collected lines.
    lines = {};
    TMrgCommon range = applierLineOf(src().child("Information").child("Locate"));
    // The data type picks the attribute, here Exp of Locate. The value "0" comes from the line,
    // and Direction keeps what the ancestor had.
    range.Range().edit().DataType = dtRangeLocateExpr;
    range.Range().edit().PropValue = QStringLiteral("0");
    row(range, applierLineOf(out().child("Information").child("Locate")), applierTake(tlLeft));
    EXPECT_TRUE(apply(sRange).isEmpty());
    EXPECT_STREQ(out().child("Information").child("Locate").attribute("Exp").value(), "0");
    EXPECT_STREQ(out().child("Information").child("Locate").attribute("Direction").value(), "A");
}

TEST_F(SectionLineApplierTest, SqlReturnCodeWithoutFieldOrExpressionIsRemoved)
{
    // Gives the output a return code with a field, so that there is something to remove.
    out().child("SQL_FORM").append_child("RETARG").append_attribute("FieldID") = "4";
    // The taken line has neither a node nor a field or expression; it carries just the argument
    // type that tells what kind of row it is.
    TMrgCommon code = blankLine();
    code.SQL().edit().ArgumentType = sqRetCode;
    TMrgCommon baseCode = applierLineOf(out().child("SQL_FORM").child("RETARG"));
    baseCode.SQL().edit().ArgumentType = sqRetCode;
    row(code, baseCode, applierTake(tlLeft));
    EXPECT_TRUE(apply(sSQL).isEmpty());
    EXPECT_FALSE(out().child("SQL_FORM").child("RETARG"));
}

TEST_F(SectionLineApplierTest, TaskPropertyMissingInTheAncestorIsCreatedThenReplaced)
{
    lines.TaskList.rows().push_back(blankLine());
    // The property line has no node of its own, so the branch's element is looked up from the task
    // in this task row.
    lines.TaskList[0].TaskSides().edit().TaskXMLNode_Left = src();
    // Built directly and not with applierLineOf, which would mark a line without a node as blank,
    // and a taken blank line means deletion.
    TMrgCommon property;
    property.TaskProp().edit().PropName = QStringLiteral("Evaluate End Condition");
    property.TaskProp().edit().PropValue = QStringLiteral("B");
    TMrgCommon baseProperty = blankLine();
    // The Base line is blank because the ancestor lacks the property, yet it still names it.
    baseProperty.TaskProp().edit().PropName = property.TaskProp()->PropName;
    row(property, baseProperty, applierTake(tlLeft));
    EXPECT_TRUE(apply(sTaskProps).isEmpty());
    const pugi::xml_node created = out().child("Information").child("EvaluateEndCondition");
    EXPECT_STREQ(created.attribute("val").value(), "B");
    // The Base line ends up at the element that is in the output, so a later use of the line
    // reaches the written property.
    EXPECT_EQ(lines.Base[0].XMLNode, created);
    EXPECT_EQ(applierChildren(out().child("Information")), "Locate EvaluateEndCondition=B")
        << "exactly one element: the created one was replaced, not kept beside the clone";
}

TEST_F(SectionLineApplierTest, BlankPropertyLineDeletesTheAncestorsProperty)
{
    // The output starts as the source branch, whose task has "EvaluateEndCondition"; the taken
    // branch (the ancestor here) has no such property. Blank lines of task properties used to
    // change nothing, so the property stayed.
    ASSERT_TRUE(base.load_file(fixturePath("applier_task_source.xml").c_str()));
    lines.TaskList.rows().push_back(blankLine());
    TMrgCommon gone = blankLine();
    // Here the name and the node are both on the Base line; the taken line is blank and gives no
    // name, so the property to delete is known from this side.
    TMrgCommon kept = applierLineOf(out().child("Information").child("EvaluateEndCondition"));
    kept.TaskProp().edit().PropName = QStringLiteral("Evaluate End Condition");
    row(gone, kept, applierTake(tlLeft));
    EXPECT_TRUE(apply(sTaskProps).isEmpty());
    EXPECT_EQ(applierChildren(out().child("Information")), "Locate");
}

TEST_F(SectionLineApplierTest, RowThatCannotBeWrittenIsReportedAndTheOthersAreApplied)
{
    // A form property whose form the output lacks, then a property that can be written.
    TMrgCommon property;
    // No ParentLeft or ParentBase row is pushed, unlike in the form width test below, so there is
    // no form to write the width into.
    property.FormProperty().edit().PropName = QStringLiteral("Width");
    property.FormProperty().edit().PropValue = QStringLiteral("40");
    property.FormProperty().edit().Display_ID = 1;
    row(property, blankLine(), applierTake(tlLeft));
    const QList<TRowFailure> failures = apply(sFormProperties, 1);
    // A row that cannot be written is returned as an entry with its section, line index and
    // reason, for the caller to show before saving.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0].Section, sFormProperties);
    EXPECT_EQ(failures[0].Line, 0);
    EXPECT_FALSE(failures[0].Reason.isEmpty());

    struct Case
    {
        QList<foundation::MessageButton> answers;
        bool save;
    };
    // Only a Yes lets the save go on. A No stops it, and so does a question that gets no answer,
    // as in the last case, where no answer is queued.
    for (const Case &c :
         { Case { { foundation::MessageButton::Yes }, true },
           Case { { foundation::MessageButton::No }, false }, Case { {}, false } }) {
        foundation::RecordingMessageService messages;
        messages.answers = c.answers;
        EXPECT_EQ(ConfirmSaveDespiteRowFailures(failures, messages), c.save);
        // One message is shown, and it has to contain the reason of the failed row.
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown[0].text.contains(failures[0].Reason));
    }
    // With no failures the save is confirmed at once, without asking.
    foundation::RecordingMessageService silent;
    EXPECT_TRUE(ConfirmSaveDespiteRowFailures({}, silent));
    EXPECT_TRUE(silent.shown.isEmpty());
}

TEST_F(SectionLineApplierTest, FormWidthMissingInTheBranchFormIsMadeFromTheLine)
{
    // The first document is the branch and the second the output. They start out equal, and
    // neither has a Width.
    pugi::xml_document forms[2];
    for (pugi::xml_document &d : forms)
        ASSERT_TRUE(d.load_string("<TaskForms><FormEntry><PropertyList>"
                                  "<Height id=\"24\" val=\"9\"/></PropertyList></FormEntry>"
                                  "</TaskForms>"));
    // Form properties are written into the form held by the parent rows, which is why these
    // documents are reached through ParentLeft and ParentBase and not through the fixture's tasks.
    lines.ParentLeft.rows().push_back(applierLineOf(forms[0].document_element()));
    lines.ParentBase.rows().push_back(applierLineOf(forms[1].document_element()));
    TMrgCommon property;
    property.FormProperty().edit().PropName = QStringLiteral("Width");
    property.FormProperty().edit().PropValue = QStringLiteral("40");
    property.FormProperty().edit().Display_ID = 1;
    row(property, blankLine(), applierTake(tlLeft));
    EXPECT_TRUE(apply(sFormProperties, 1).isEmpty());
    const pugi::xml_node list
        = forms[1].document_element().child("FormEntry").child("PropertyList");
    // There was no Width element to copy, so the 40 is the PropValue of the line. The new element
    // is appended after Height and gets the id 23.
    EXPECT_EQ(applierChildren(list), "Height#24=9 Width#23=40");
}

TEST_F(SectionLineApplierTest, MenuEntryFlagsAreWrittenTogether)
{
    pugi::xml_document menus[2];
    ASSERT_TRUE(menus[0].load_string("<MenuEntry><Name val=\"b\"/><Flags val=\"0\"/></MenuEntry>"));
    ASSERT_TRUE(menus[1].load_string("<MenuEntry><Name val=\"a\"/><Flags val=\"0\"/></MenuEntry>"));
    const char *names[] = { "Entry Name", "Checked", "Visible", "Enabled", "Image for" };
    const char *values[] = { "b", "Y", "N", "Y", "Menu" };
    for (int i = 0; i < 5; ++i) {
        TMrgCommon property;
        // The same id on all five rows makes them properties of one menu entry.
        property.setExtra(&records::TMrgLineExtras::MenuEntryID, 4);
        property.MenuProperty().edit().PropName = QString::fromUtf8(names[i]);
        property.MenuProperty().edit().PropValue = QString::fromUtf8(values[i]);
        // The last row takes the base and the others the left. The first row is the name; the
        // remaining four all feed the one Flags value.
        row(property, blankLine(), applierTake(i == 4 ? tlBase : tlLeft));
    }
    EXPECT_TRUE(ApplySectionLines(lines, sMenuProperties, 0, menus[1].document_element(),
                                  menus[0].document_element(), {})
                    .isEmpty());
    const pugi::xml_node entry = menus[1].document_element();
    // The values Y, N, Y of Checked, Visible and Enabled and the image setting Menu are encoded
    // into a single number.
    const int flags = text::EncodeMenuEntryFlags(QStringLiteral("Menu"), true, false, true);
    // The document starts with Flags 0, so an expected 0 would pass even if nothing were written.
    ASSERT_NE(flags, 0);
    EXPECT_EQ(applierChildren(entry), "Name=b Flags=" + std::to_string(flags))
        << "one Flags element carries the flags of all four rows";
    // Starts at 1 to leave out the name row. The four flag rows, including the one that takes the
    // base, must be marked processed, because one write has covered them.
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(lines.Pointers[std::size_t(i)].Processed) << names[i];
}

TEST_F(SectionLineApplierTest, LogicUnitTakenWholeComesWithItsLinesAndMarks)
{
    // The ancestor lacks the unit; the source branch added it with two lines.
    pugi::xml_document branch;
    ASSERT_TRUE(branch.load_string(R"(<Task><TaskLogic><LogicUnit id="5">
        <Level val="T"/><Type val="S"/>
        <LogicLines><LogicLine><Remark Text="x"/></LogicLine>
        <LogicLine><Remark Text="y"/></LogicLine></LogicLines></LogicUnit></TaskLogic></Task>)"));
    const pugi::xml_node unit = branch.document_element().child("TaskLogic").child("LogicUnit");
    // The blank Base line makes the header row an insertion, which copies the complete unit with
    // its LogicLines.
    TMrgCommon header = applierLineOf(unit);
    header.Logic().edit().LogicUnitHeader = true;
    header.Logic().edit().Break_Level = QStringLiteral("TS");
    row(header, blankLine(), applierTake(tlLeft));
    // These rows also take the left with a blank Base line, so on their own each would insert its
    // line. After the unit is copied whole they have to be skipped, or the unit would have four
    // lines.
    for (pugi::xml_node l = unit.child("LogicLines").child("LogicLine"); l; l = l.next_sibling()) {
        TMrgCommon line = applierLineOf(l);
        line.Level = 1;
        line.Logic().edit().Break_Level = QStringLiteral("TS");
        row(line, blankLine(), applierTake(tlLeft));
    }
    EXPECT_TRUE(
        ApplySectionLines(lines, sLogic, 0, out(), branch.document_element(), {}).isEmpty());
    const pugi::xml_node copied = out().child("TaskLogic").last_child();
    EXPECT_STREQ(copied.attribute("id").value(), "5");
    // The branch's unit has neither CreatedBy nor FullCopy; they are added to the copy while the
    // rows are applied.
    EXPECT_STREQ(copied.attribute("CreatedBy").value(), "MergeTool");
    EXPECT_STREQ(copied.attribute("FullCopy").value(), "1");
    EXPECT_EQ(applierChildren(copied.child("LogicLines")), "LogicLine LogicLine")
        << "the lines came with the unit and were not added again";
    // The Result line of the header keeps the node of the new unit in the output, not that of the
    // branch.
    EXPECT_EQ(lines.Result[0].Extras()->NewlyCreatedLogicUnitHeaderNode, copied);
    EXPECT_TRUE(lines.Pointers[1].Processed && lines.Pointers[2].Processed);
}

TEST_F(SectionLineApplierTest, ReturnValueIsTakenWithItsExpression)
{
    pugi::xml_document branch;
    // The expression is a sibling of Header and not a part of ReturnValue, so copying the
    // ReturnValue element alone would leave it behind.
    ASSERT_TRUE(branch.load_string(R"(<Task><Header id="1"><ReturnValue>
        <ReturnValueAttr FieldID="3" Type="N"/></ReturnValue></Header>
        <ReturnValueExpression val="7"/><Resource/></Task>)"));
    // The output begins with field 9, so finding field 3 afterwards shows that the old value was
    // replaced.
    out()
        .child("Header")
        .append_child("ReturnValue")
        .append_child("ReturnValueAttr")
        .append_attribute("FieldID")
        = "9";
    lines.TaskList.rows().push_back(blankLine());
    lines.TaskList[0].TaskSides().edit().TaskXMLNode_Right = branch.document_element();
    TMrgCommon property;
    property.TaskProp().edit().PropName = QStringLiteral("Return value");
    // The helper leaves the Right line blank, so the property is put there on the next line, under
    // the same index as the pointer that takes the right branch.
    row(blankLine(), blankLine(), applierTake(tlRight));
    lines.Right[0] = property;
    EXPECT_TRUE(
        ApplySectionLines(lines, sTaskProps, 0, out(), {}, branch.document_element()).isEmpty());
    const pugi::xml_node attr = out().child("Header").child("ReturnValue").child("ReturnValueAttr");
    EXPECT_STREQ(attr.attribute("FieldID").value(), "3");
    EXPECT_STREQ(attr.attribute("Type").value(), "N");
    // The expression is created as the element directly after Header, the same place it has in the
    // branch.
    EXPECT_STREQ(out().child("Header").next_sibling().name(), "ReturnValueExpression");
    // The Base line points at the inner ReturnValueAttr and not at its ReturnValue container.
    EXPECT_EQ(lines.Base[0].XMLNode, attr);
}

TEST_F(SectionLineApplierTest, NewControlsFindControlsReplacedOrAddedEarlierInTheSameForm)
{
    // The branch orders its controls 1 3 2 5 4 and changed 4; the ancestor has 1 and 4. The
    // rows come as 1, 2, 4, 5, 3: 5 goes before the clone that replaced 4 after 2 was placed,
    // and 3 before 2, which was itself added earlier.
    pugi::xml_document forms[2];
    ASSERT_TRUE(forms[0].load_string(
        "<Form><FormEntry><Control id=\"1\"/><Control id=\"3\"/><Control id=\"2\"/>"
        "<Control id=\"5\"/><Control id=\"4\" val=\"new\"/></FormEntry></Form>"));
    ASSERT_TRUE(forms[1].load_string(
        "<Form><FormEntry><Control id=\"1\"/><Control id=\"4\" val=\"old\"/></FormEntry></Form>"));
    const pugi::xml_node branch = forms[0].document_element().child("FormEntry");
    const pugi::xml_node output = forms[1].document_element().child("FormEntry");
    // Traced over the rows: control 1 stays, giving 1 4. Control 2 goes before 4, giving 1 2 4.
    // Control 4 is replaced by its clone in the same place. Control 5 goes before that clone,
    // giving 1 2 5 4. Control 3 goes before 2, giving 1 3 2 5 4.
    row(applierLineOf(byId(branch, "Control", "1")), applierLineOf(byId(output, "Control", "1")),
        applierTake(tlBase));
    row(applierLineOf(byId(branch, "Control", "2")), blankLine(), applierTake(tlLeft));
    // The replacement removes the old control 4, so a later row that looks for its neighbour 4
    // must find the clone and not the old node.
    row(applierLineOf(byId(branch, "Control", "4")), applierLineOf(byId(output, "Control", "4")),
        applierTake(tlLeft));
    row(applierLineOf(byId(branch, "Control", "5")), blankLine(), applierTake(tlLeft));
    row(applierLineOf(byId(branch, "Control", "3")), blankLine(), applierTake(tlLeft));
    EXPECT_TRUE(ApplySectionLines(lines, sFormItems, 0, forms[1].document_element(),
                                  forms[0].document_element(), {}, 1)
                    .isEmpty());
    // The output ends in the branch's order although the rows came in another one, and control 4
    // carries the new value.
    EXPECT_EQ(applierChildren(output), "Control#1 Control#3 Control#2 Control#5 Control#4=new");
}
