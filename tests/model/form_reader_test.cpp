/*
 * Checks how forms, their properties, controls, triggers, tree nodes and subform arguments become
 * rows when a program is read. Some tests load a fixture file or a whole document and apply its
 * source version first; others pass short XML to the base fixture and, where owners are ISNs,
 * switch on the version 13/14 rule before reading. The results are then taken from current(),
 * where rows refer to each other by task, form and item numbers or by position. The last tests
 * deal with variable letters, which depend on the task that owns the field.
 */
#include "program_reader_fixture.h"

#include "foundation/interned_names.h"
#include "model/form_reader.h"
#include "model/interned_texts.h"
#include "model/reading_conventions.h"

using namespace model;

namespace model_test {
namespace {

// Adds to the program fixture a way to read a whole file with its own source version, and a filter
// for the property rows of one control.
class FormReaderTest : public ProgramReaderFixture
{
protected:
    // ApplySourceVersion has to run before ReadProgramsXML, because the version decides how owners
    // and arguments are read. The function returns void since a fatal gtest assertion leaves it
    // with a plain return, which ends this helper and not the calling test.
    void readFixture(const char *aName)
    {
        const QString path
            = QStringLiteral(VELTRANE_FIXTURES_DIR "/programs/") + QLatin1String(aName);
        // The rows keep pugi nodes that point into the document, so the fixture owns it beyond
        // this call. Each document sits on the heap behind its own pointer, so the reference stays
        // valid when the list grows.
        auto &doc = *m_documents.emplace_back(std::make_unique<pugi::xml_document>());
        ASSERT_TRUE(doc.load_file(path.toUtf8().constData())) << path.toStdString();
        ApplySourceVersion(doc.document_element());
        ReadProgramsXML(doc.child("Application").child("ProgramsRepository").child("Programs"));
    }

    // Property rows store the number of an interned name; turning it back into text lets the tests
    // compare names without relying on the order in which they were interned.
    static QString propertyName(int aID) { return foundation::GetDisplayItemPropertyName(aID); }

    // The control property rows of one control, in order.
    static std::vector<TDisplay_Item_Property> propertiesOf(int aTask, int aItem)
    {
        std::vector<TDisplay_Item_Property> rows;
        for (const TDisplay_Item_Property &row : current().Display_Item_Properties) {
            // The form number is not compared, so controls with the same item number on two forms
            // of one task would have their rows returned together.
            if (row.Task_ID == aTask && row.Item_ID == aItem)
                rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(FormReaderTest, FormRowsTakeGeometryDefaultsAndTheirNumber)
{
    readFixture("form_properties.xml");

    const std::vector<TDisplay> &forms = current().Displays;
    ASSERT_EQ(forms.size(), 3u);
    const TDisplay &letter = forms[0];
    EXPECT_EQ(letter.Program_ID, 1);
    EXPECT_EQ(letter.Task_ID, 0);
    EXPECT_EQ(letter.Display_ID, 1);
    EXPECT_EQ(letter.DClass, 2);
    EXPECT_EQ(letter.v10_ID, 11);
    EXPECT_EQ(letter.Name, QLatin1String("Letter"));
    EXPECT_EQ(letter.Model, QLatin1String("FORM_GUI1"));
    EXPECT_EQ(letter.Area, u'D');
    // The form row holds a reference to the comment and not its text, so the text has to be
    // fetched through GetCommentText.
    EXPECT_EQ(GetCommentText(-1, letter.Comment), QLatin1String("written by hand"));
    EXPECT_EQ(letter.Form_Units, 2);
    EXPECT_FALSE(letter.Default_Form_Units);
    EXPECT_EQ(letter.Vert_Factor, 5);
    EXPECT_EQ(letter.Hor_Factor, 6);
    // Width 640 without an expression keeps Width_Expr 0; Height's Exp 3 is stored.
    EXPECT_EQ(letter.Width, 640);
    EXPECT_EQ(letter.Width_Expr, 0);
    EXPECT_EQ(letter.Height, 300);
    EXPECT_EQ(letter.Height_Expr, 3);
    EXPECT_EQ(letter.Top, 12);
    EXPECT_EQ(letter.Left, 14);
    EXPECT_EQ(letter.Color, 4);
    EXPECT_EQ(letter.ColorExpr, 2);
    EXPECT_EQ(letter.Font, 21);
    EXPECT_EQ(letter.FontExpr, 0);
    EXPECT_FALSE(letter.EmptyForm);
    EXPECT_STREQ(letter.XMLNode.name(), "TaskForms");

    // The second FormEntry of the same TaskForms shares the form number; it has no control.
    const TDisplay &empty = forms[1];
    EXPECT_EQ(empty.Display_ID, 1);
    EXPECT_EQ(empty.Name, QLatin1String("Empty"));
    EXPECT_EQ(empty.Area, u'H');
    EXPECT_TRUE(empty.EmptyForm);
    // For a size or a factor, -1 means that the form does not give one. Form units work
    // differently: they take the default 1, and a separate flag records that it was not written in
    // the source.
    EXPECT_EQ(empty.Width, -1);
    EXPECT_EQ(empty.Height, -1);
    EXPECT_EQ(empty.Vert_Factor, -1);
    EXPECT_EQ(empty.Hor_Factor, -1);
    EXPECT_EQ(empty.Form_Units, 1);
    EXPECT_TRUE(empty.Default_Form_Units);

    // The next TaskForms raises the number; a width given only by an expression.
    const TDisplay &print = forms[2];
    EXPECT_EQ(print.Display_ID, 2);
    EXPECT_EQ(print.Area, u'D');
    // Here the Width element exists but has no value, so the width is 0 with expression 4, in
    // contrast to the -1 of a form that has no Width at all.
    EXPECT_EQ(print.Width, 0);
    EXPECT_EQ(print.Width_Expr, 4);
}

TEST_F(FormReaderTest, EveryFormPropertyButTheListsBecomesARow)
{
    readFixture("form_properties.xml");

    const std::vector<TDisplay_Property> &rows = current().Display_Properties;
    QStringList names;
    for (const TDisplay_Property &row : rows)
        names << propertyName(row.PropertyNameID);
    // Rows follow document order across the three forms: the first fifteen names belong to
    // "Letter", the next two to "Empty" and the last two to the print form. Form property names
    // keep a leading underscore, as in "_Comment", whereas the names of control properties lose
    // it.
    EXPECT_EQ(
        names,
        QStringList({ "FormName", "Width", "Height", "Top", "Left", "Color", "Font", "TitleBar",
                      "SystemMenu", "_Comment", "FormUnits", "VerticalFactor", "HorizontalFactor",
                      "TagsTable", "_Hyperlink", "FormName", "Area", "FormName", "Width" }));
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(rows[0].Value, QLatin1String("Letter"));
    EXPECT_EQ(rows[0].Expression, 1);
    EXPECT_EQ(rows[2].Value, QLatin1String("300"));
    EXPECT_EQ(rows[2].Expression, 3);
    // A flag left empty means no.
    EXPECT_EQ(rows[7].Value, QLatin1String("N"));
    EXPECT_EQ(rows[8].Value, QLatin1String("Y"));
    // Rows 16 and 17 lie on either side of a TaskForms boundary. The form number rises there from
    // 1 to 2, but not between "Letter" and "Empty", whose rows therefore cannot be told apart by
    // Display_ID.
    EXPECT_EQ(rows[16].Display_ID, 1);
    EXPECT_EQ(rows[17].Display_ID, 2);
    EXPECT_STREQ(rows[16].XMLNode.name(), "Area");
}

TEST_F(FormReaderTest, TagsHyperlinkAndTheFormsLists)
{
    readFixture("form_properties.xml");

    const std::vector<TTag> &tags = current().Tags_Table;
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags[0].TagNo, 1);
    EXPECT_EQ(tags[0].Display_ID, 1);
    EXPECT_EQ(tags[0].Tag_Name, QLatin1String("Name"));
    EXPECT_EQ(tags[0].Tag_ISN, 1);
    EXPECT_EQ(tags[0].Tag_Picture, QLatin1String("5"));
    EXPECT_EQ(tags[0].v10_VariableID, 4);
    EXPECT_EQ(tags[0].v10_ParentID, 1); // an ISN, kept as written
    // A tag's name, value and picture can each come from an expression, and each has a field of
    // its own for the expression number, beside the one for a fixed value.
    EXPECT_EQ(tags[1].Tag_Name_Exp, 2);
    EXPECT_EQ(tags[1].Tag_Expr, 3);
    EXPECT_EQ(tags[1].Tag_Picture_Expr, 4);
    EXPECT_EQ(tags[1].v10_ParentID, 40); // without Parent: the program's ISN
    EXPECT_STREQ(tags[1].XMLNode.name(), "MERGE_PARM");
    // A child of another name gives only the identity of the row.
    EXPECT_EQ(tags[2].TagNo, 3);
    EXPECT_EQ(tags[2].Program_ID, 1);
    EXPECT_TRUE(tags[2].Tag_Name.isEmpty());
    EXPECT_FALSE(tags[2].XMLNode);

    // The hyperlink is written inside a form but stored on the program row. Programs is indexed by
    // program number, so the first program is at 1.
    const TProgram &program = current().Programs.at(1);
    EXPECT_EQ(program.HyperlinkType, 2);
    EXPECT_EQ(program.HyperlinkApp, QLatin1String("app"));
    EXPECT_EQ(program.HyperlinkAppExpr, 5);
    EXPECT_EQ(program.HyperlinkPublicName, QLatin1String("Orders"));
    EXPECT_EQ(program.HyperlinkPublicNameExpr, 6);
    EXPECT_EQ(program.HyperlinkDestFrame, QLatin1String("main"));
    EXPECT_EQ(program.HyperlinkDestFramExpr, 7);

    const TDisplay &form = current().Displays.at(0);
    // An entry is made even for a child that gives no name, so the size of the list equals the
    // number of children and not the number of usable properties.
    ASSERT_EQ(form.CustomProperties.size(), 2u); // one entry per child of the list
    EXPECT_EQ(form.CustomProperties[0].Name, QLatin1String("Tone"));
    EXPECT_EQ(form.CustomProperties[0].Expression, 8);
    EXPECT_TRUE(form.CustomProperties[1].Name.isEmpty());

    // The later context variable replaces the earlier one.
    ASSERT_EQ(form.ContextVariables.size(), 1u);
    const TContextVariable &context = form.ContextVariables[0];
    EXPECT_TRUE(context.DomainRestrictions);
    EXPECT_TRUE(context.SecuredChannel);
    EXPECT_EQ(context.ExpirationDateExpr, 3);
    EXPECT_EQ(context.ExpirationTimeExpr, 4);
    EXPECT_EQ(context.context_cookies, QLatin1String("second"));
    ASSERT_EQ(context.Arguments.size(), 1u);
    EXPECT_EQ(context.Arguments[0].Name, QLatin1String("who"));
    EXPECT_EQ(context.Arguments[0].v10_ParentID, 2);
    EXPECT_EQ(context.Arguments[0].v10_VariableID, 5);
    EXPECT_EQ(context.Arguments[0].Expression, 9);
    EXPECT_TRUE(context.Arguments[0].Skip);
}

TEST_F(FormReaderTest, ControlRowsTakeGeometryDefaultsAndFields)
{
    readFixture("form_controls.xml");

    const std::vector<TDisplay_Item> &items = current().Display_Items;
    // Rows of both tasks share this vector: the first six belong to the program's form and the
    // last two to the subtask's. A position here is therefore not an item number.
    ASSERT_EQ(items.size(), 8u);

    // A line given by its ends: X2 - X1 is the width; Y2 is kept nowhere.
    const TDisplay_Item &line = items[0];
    EXPECT_EQ(line.Item_ID, 1);
    EXPECT_EQ(line.Display_ID, 1);
    EXPECT_EQ(line.Left, 10);
    EXPECT_EQ(line.Top, 5);
    EXPECT_EQ(line.Width, 100);
    EXPECT_EQ(line.WidthExpr, 6);
    EXPECT_EQ(line.Height, 0);
    EXPECT_EQ(line.Layer, 0); // 300 is no byte value
    EXPECT_EQ(line.SubForm_Type, u'P');

    // A table marks rows unless an empty MultiMarking says otherwise.
    EXPECT_EQ(items[1].MultiMarking, 1);
    EXPECT_EQ(items[1].Style, 7);
    EXPECT_EQ(items[2].MultiMarking, 0);

    const TDisplay_Item &edit = items[3];
    EXPECT_EQ(edit.Item_ID, 4);
    EXPECT_EQ(edit.ISN_Father, 2);
    EXPECT_EQ(edit.v10_ID, 4);
    EXPECT_EQ(foundation::GetDisplayItemModelName(edit.ModelNameID),
              QLatin1String("CTRL_GUI0_EDIT"));
    EXPECT_EQ(edit.Model_ID, 8);
    EXPECT_EQ(edit.Magic_Component_ID, 0);
    EXPECT_EQ(edit.Left, 69);
    EXPECT_EQ(edit.Top, 77);
    EXPECT_EQ(edit.TopExpr, 2);
    EXPECT_EQ(edit.Width, 29);
    EXPECT_EQ(edit.Height, 10);
    EXPECT_EQ(edit.Data, QLatin1String("Amount"));
    EXPECT_EQ(edit.Data_Expr_ISN, 12);
    EXPECT_EQ(edit.Data_v10_ID, 0);
    // The owner falls back to the program's ISN even though this control's data comes from an
    // expression and Data_v10_ID is 0. An owner alone does not mean that the control has a
    // variable.
    EXPECT_EQ(edit.Data_Parent_ID, 40); // the program's ISN
    EXPECT_EQ(edit.Name, QLatin1String("Amount field"));
    EXPECT_EQ(edit.Font, 21);
    EXPECT_EQ(edit.FontExpr, 3);
    EXPECT_EQ(edit.Color, 2);
    EXPECT_EQ(edit.ColorExpr, 0);
    // One integer carries either a fixed answer or an expression: -2 stands for no, and a positive
    // number is the number of the expression that decides. Code that reads these fields has to
    // tell the two apart by sign.
    EXPECT_EQ(edit.Modifiable, -2); // no value: no
    EXPECT_EQ(edit.Allow_Parking, 4); // the expression wins over the value
    EXPECT_EQ(edit.Static_Type, 128);
    EXPECT_EQ(edit.Format, QLatin1String("N12.2"));
    EXPECT_TRUE(edit.ShowZoomButton);
    ASSERT_EQ(edit.CustomValidators.size(), 1u);
    EXPECT_EQ(edit.CustomValidators[0].Name, QLatin1String("Positive"));
    EXPECT_EQ(edit.CustomValidators[0].ConditionExpr, 6);
    EXPECT_EQ(edit.CustomValidators[0].ErrorExpr, 7);
    EXPECT_EQ(edit.CustomValidators[0].ErrorMessage, QLatin1String("Must be positive"));
    EXPECT_STREQ(edit.XMLNode.name(), "Control");

    // The control without a property list took a number but no row.
    EXPECT_EQ(items[4].Item_ID, 6);
    EXPECT_EQ(items[5].Item_ID, 7);
    EXPECT_EQ(items[5].DotNetObject, QLatin1String("grid"));
    EXPECT_EQ(items[5].DotNetObject_v10_Parent_ID, 40);
}

TEST_F(FormReaderTest, ControlPropertyRowsForPropertiesWithoutAField)
{
    readFixture("form_controls.xml");

    struct Expected
    {
        const char *name;
        const char *value;
        int expression, sourceTable, parent;
    };
    // One entry per expected row, in document order. The source table set by a SourceTable
    // property carries over to the LinkField and DisplayField after it, while the SourceTable row
    // itself has 0 in that column.
    const Expected expected[] = {
        { "SourceTable", "12", 0, 0, 0 },
        { "LinkField", "3", 0, 12, 0 }, // follows a SourceTable with obj 12
        { "DisplayField", "4", 0, 12, 0 },
        { "DescriptionVariable", "7", 0, 0, 1 },
        { "MultiLineEdit", "Y", 0, 0, 0 }, // MultiLine without "Y" makes no row
        { "Tooltip", "", 5, 0, 0 },
        { "TabInto", "N", 0, 0, 0 }, // kept though empty, with its implied no
        { "Placement", "{1,0,0,4}", 0, 0, 0 }, // Visible, empty, makes no row
    };
    const std::vector<TDisplay_Item_Property> rows = propertiesOf(0, 4);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(propertyName(rows[i].PropertyNameID), QLatin1String(expected[i].name));
        EXPECT_EQ(rows[i].Value, QLatin1String(expected[i].value));
        EXPECT_EQ(rows[i].Expression, expected[i].expression);
        EXPECT_EQ(rows[i].SourceTable, expected[i].sourceTable);
        EXPECT_EQ(rows[i].Parent, expected[i].parent);
        // Property_ID counts the rows that were made, so the properties that make no row leave no
        // gap: eight rows are numbered 1 to 8.
        EXPECT_EQ(rows[i].Property_ID, int(i) + 1);
        EXPECT_EQ(rows[i].Display_ID, 1);
        EXPECT_FALSE(rows[i].Generic);
    }

    // The generic entries of an object's property list, each a row of its own.
    const std::vector<TDisplay_Item_Property> generic = propertiesOf(0, 7);
    ASSERT_EQ(generic.size(), 2u);
    EXPECT_EQ(propertyName(generic[0].PropertyNameID), QLatin1String("AutoClipboard"));
    EXPECT_EQ(generic[0].Value, QLatin1String("Y"));
    EXPECT_TRUE(generic[0].Generic);
    EXPECT_EQ(propertyName(generic[1].PropertyNameID), QLatin1String("DataSource"));
    EXPECT_TRUE(generic[1].Value.isEmpty());
    // The two generic entries come from one property list, so distinct numbers are what keeps
    // their rows apart.
    EXPECT_NE(generic[0].Property_ID, generic[1].Property_ID);

    // Eight rows of control 4 and two of control 7 make up the ten. The other controls add none,
    // because a property that has a field in the control row is stored there and not repeated
    // here.
    EXPECT_EQ(current().Display_Item_Properties.size(), 10u);
}

// A property's value and expression come from the first attribute of each name, whatever the
// order the attributes are written in; an empty "val" gives way to "valUnicode", then "FieldID".
TEST_F(FormReaderTest, ControlPropertyValuesFromTheirAttributesInAnyOrder)
{
    auto &doc = *m_documents.emplace_back(std::make_unique<pugi::xml_document>());
    ASSERT_TRUE(doc.load_string(R"(<Application><Header><Version val="14121.00"/></Header>
        <ProgramsRepository><Programs><Task MainProgram="N">
          <Header Description="Attributes" ISN_2="41" id="1"/>
          <TaskForms><FormEntry id="1">
            <PropertyList model="FORM_GUI0"><FormName id="1" valUnicode="F"/></PropertyList>
            <Control id="1"><PropertyList model="CTRL_GUI0_EDIT">
              <Tooltip comp="-1" Exp="4" obj="9"/>
              <HintA val="" valUnicode="&#xDC;ber"/>
              <HintB Exp="3" val="a" Exp="7" val="b"/>
              <HintC valUnicode="" FieldID="6" val=""/>
              <_HintD val="v" Exp="x12"/>
              <HintE id="5" Exp="8"/>
            </PropertyList></Control>
          </FormEntry></TaskForms>
        </Task></Programs></ProgramsRepository></Application>)"));
    // The root element is passed because the version stands in the document's Header, outside the
    // Programs element that is read next.
    ApplySourceVersion(doc.document_element());
    ReadProgramsXML(doc.child("Application").child("ProgramsRepository").child("Programs"));

    struct Expected
    {
        const char *name;
        QString value;
        int expression;
    };
    // Tooltip has no val, valUnicode or FieldID, so its value comes from obj, and comp is not
    // used. HintC has both val and valUnicode, but empty, and so falls through to FieldID, 6. The
    // id of HintE is no source of a value, so its row has an expression and empty text. The
    // underscore of _HintD is dropped from the stored name.
    const Expected expected[] = {
        { "Tooltip", QStringLiteral("9"), 4 },
        { "HintA", QStringLiteral("\u00DCber"), 0 },
        { "HintB", QStringLiteral("a"), 3 }, // the first of each name
        { "HintC", QStringLiteral("6"), 0 },
        { "HintD", QStringLiteral("v"), 0 }, // a malformed expression reads as none
        { "HintE", QString(), 8 }, // an expression alone keeps the property
    };
    const std::vector<TDisplay_Item_Property> rows = propertiesOf(0, 1);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(propertyName(rows[i].PropertyNameID), QLatin1String(expected[i].name));
        EXPECT_EQ(rows[i].Value, expected[i].value);
        EXPECT_EQ(rows[i].Expression, expected[i].expression);
    }
}

TEST_F(FormReaderTest, TriggersTreeControlsAndSubformArguments)
{
    readFixture("form_controls.xml");

    const std::vector<TDisplay_Item_Trigger> &triggers = current().Display_Item_Triggers;
    ASSERT_EQ(triggers.size(), 2u);
    // Both triggers keep the event as text in Trigger, but the user event also stores it as a
    // number together with its owner. The definition task repeats that owner, 32768, and is 0 for
    // the internal event.
    EXPECT_EQ(triggers[0].Item_ID, 6);
    EXPECT_EQ(triggers[0].Trigger_Type, u'U');
    EXPECT_EQ(triggers[0].Trigger, QLatin1String("3"));
    EXPECT_EQ(triggers[0].v10_UserEventID, 3);
    EXPECT_EQ(triggers[0].Magic_Component_v10_ID, 2);
    EXPECT_EQ(triggers[0].Magic_Component_ID, 0); // no such component loaded
    EXPECT_EQ(triggers[0].v10_UserEventParentID, 32768);
    EXPECT_EQ(triggers[0].Trigger_User_Event_Definition_Task, 32768);
    EXPECT_EQ(triggers[1].Trigger_Type, u'I');
    EXPECT_EQ(triggers[1].Trigger, QLatin1String("14"));
    EXPECT_EQ(triggers[1].Trigger_User_Event_Definition_Task, 0);

    // The subtask numbers its forms and controls from 1 again.
    const std::vector<TDisplay_Item> &items = current().Display_Items;
    ASSERT_EQ(items.size(), 8u);
    const TDisplay_Item &tree = items[6];
    EXPECT_EQ(tree.Task_ID, 1);
    EXPECT_EQ(tree.Display_ID, 1);
    EXPECT_EQ(tree.Item_ID, 1);
    EXPECT_EQ(tree.MultiMarking, 0);
    // The control and its tree node point at each other. TreeControlID 1 is a position in the tree
    // table, whose row 0 is unused, and Index_to_Display_Item 6 is the position of the control
    // among all items, not its item number. Inserting or removing rows in either table would break
    // the link.
    EXPECT_EQ(tree.TreeControlID, 1);
    const std::vector<TTreeControl> &nodes = current().Display_Items_Tree_Controls.rows();
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[1].Index_to_Display_Item, 6);
    EXPECT_EQ(nodes[1].Task_ID, 1);
    EXPECT_EQ(nodes[1].Display_ID, 1);
    EXPECT_EQ(nodes[1].Item_ID, 1);

    const TDisplay_Item &subform = items[7];
    EXPECT_EQ(subform.SubForm_Type, u'T');
    EXPECT_EQ(subform.PrgTask_Num, 3);
    // Subform arguments live in the control row itself and not in a table of their own, so they
    // need no task or form number.
    ASSERT_EQ(subform.Arguments.size(), 2u);
    const TArgument &first = subform.Arguments[0];
    EXPECT_EQ(first.Arg_ID, 1);
    EXPECT_EQ(first.FlowISN, 1); // the position, for sources of version 13 and 14
    EXPECT_EQ(first.v10_VariableID, 1);
    EXPECT_FALSE(first.Skip);
    EXPECT_EQ(first.v10_ParentID, 2); // without Parent: the subtask's ISN
    const TArgument &second = subform.Arguments[1];
    EXPECT_EQ(second.Arg_ID, 2);
    EXPECT_EQ(second.FlowISN, 2);
    EXPECT_EQ(second.Arg_Var, QLatin1String("B"));
    EXPECT_EQ(second.v10_ParentID, 40);
    EXPECT_TRUE(second.Skip);
    EXPECT_EQ(second.Expression, 3);
}

TEST_F(FormReaderTest, ConnectToGivesTheSubformType)
{
    // Pairs of a ConnectTo value and the type letter it must give. An empty value gives the same
    // letter as "1", so P is also the default.
    const std::pair<const char *, char16_t> cases[]
        = { { "3", u'F' }, { "2", u'T' }, { "1", u'P' }, { "", u'P' } };
    for (const auto &[value, type] : cases) {
        SCOPED_TRACE(value);
        // gtest runs SetUp once for a whole test, so the loop has to repeat it; the check for
        // exactly one item relies on this reset.
        SetUp(); // each case from an empty store
        readProgram(std::string("<TaskForms><FormEntry><Control><PropertyList>")
                    + "<ConnectTo val=\"" + value
                    + "\"/></PropertyList></Control></FormEntry></TaskForms>");
        ASSERT_EQ(current().Display_Items.size(), 1u);
        EXPECT_EQ(current().Display_Items[0].SubForm_Type, type);
    }
}

TEST_F(FormReaderTest, TriggerOfAControlsRaisedEvent)
{
    // Each case gives the children of a RaiseEvent, the expected trigger text and the expected
    // user event number. The elements are taken in document order and a later number replaces an
    // earlier one: in the last case the 34 of InternalEventID gives way to the 5 of PublicObject.
    // A PublicObject without obj replaces nothing and leaves the user event at 0.
    const struct
    {
        const char *children;
        const char *trigger;
        int userEvent;
    } cases[] = {
        { "<EventType val=\"I\"/><InternalEventID val=\"34\"/>", "34", 0 },
        { "<EventType val=\"U\"/><PublicObject comp=\"-1\" obj=\"3\"/>", "3", 3 },
        // A PublicObject without an obj keeps the internal event read before it.
        { "<EventType val=\"I\"/><InternalEventID val=\"34\"/><PublicObject comp=\"-1\"/>", "34",
          0 },
        { "<EventType val=\"K\"/><KeyCombinationID val=\"14\"/><PublicObject/>", "14", 0 },
        { "<EventType val=\"U\"/><InternalEventID val=\"34\"/><PublicObject obj=\"5\"/>", "5", 5 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.children);
        SetUp(); // each case from an empty store
        readProgram(std::string("<TaskForms><FormEntry><Control><PropertyList><RaiseEvent>")
                    + c.children
                    + "</RaiseEvent></PropertyList></Control></FormEntry></TaskForms>");
        ASSERT_EQ(current().Display_Item_Triggers.size(), 1u);
        EXPECT_EQ(current().Display_Item_Triggers[0].Trigger, QLatin1String(c.trigger));
        EXPECT_EQ(current().Display_Item_Triggers[0].v10_UserEventID, c.userEvent);
    }
}

TEST_F(FormReaderTest, ModelFactorsReplaceThoseReadBeforeWhenTheyAreNumbers)
{
    // Two properties of model 8, one with a numeric value and one with a word. They must be in the
    // store before reading, since the form looks them up when it reaches its Model element.
    current().Model_Properties = {
        { 8, 1, QStringLiteral("VerticalFactor"), QStringLiteral("9") },
        { 8, 2, QStringLiteral("HorizontalFactor"), QStringLiteral("wide") },
    };
    // The order of the elements is the point here. The first form has its own factors 5 and 6
    // before Model, the second has Model first and its own vertical factor after it, and in both
    // the last usable number wins.
    readProgram("<TaskForms><FormEntry><PropertyList model=\"FORM_GUI0\">"
                "<VerticalFactor val=\"5\"/><HorizontalFactor val=\"6\"/><Model obj=\"8\"/>"
                "</PropertyList></FormEntry>"
                "<FormEntry><PropertyList model=\"FORM_GUI0\">"
                "<Model obj=\"8\"/><VerticalFactor val=\"5\"/>"
                "</PropertyList></FormEntry></TaskForms>");

    const std::vector<TDisplay> &forms = current().Displays;
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0].Model_ID, 8);
    EXPECT_EQ(forms[0].Vert_Factor, 9); // the model's, read later
    EXPECT_EQ(forms[0].Hor_Factor, 6); // the model gives no number
    EXPECT_EQ(forms[1].Vert_Factor, 5); // the property, read later
    EXPECT_EQ(forms[1].Hor_Factor, -1);
}

TEST_F(FormReaderTest, FormsOfTheMainProgramAreCountedForItsSubtasks)
{
    // The main program has two TaskForms. Its subtask with ISN 2 has one form and a nested task
    // with ISN 3, and the task with ISN 4 is a sibling of the first subtask. These three tasks
    // become rows 0, 1 and 2 in the order they are opened.
    readPrograms("<Task MainProgram=\"Y\"><Header ISN_2=\"1\"/>"
                 "<TaskForms><FormEntry/></TaskForms><TaskForms><FormEntry/></TaskForms>"
                 "<Task><Header ISN_2=\"2\"/><TaskForms><FormEntry/></TaskForms>"
                 "<Task><Header ISN_2=\"3\"/></Task></Task>"
                 "<Task><Header ISN_2=\"4\"/></Task></Task>");

    EXPECT_EQ(current().MAIN_PRG_DSPS, 2); // the subtask's form is not the main program's
    const std::vector<TTask> &tasks = current().Tasks;
    ASSERT_EQ(tasks.size(), 3u);
    // FormCountStart is the number of forms that come before a task's own along its chain of
    // ancestors. The program gives 2, so ISN 2 starts at 2; its one form makes ISN 3 start at 3.
    // ISN 4 does not see that form, because it belongs to a sibling.
    EXPECT_EQ(tasks[0].FormCountStart, 2);
    EXPECT_EQ(tasks[1].FormCountStart, 3); // after its parent's form
    EXPECT_EQ(tasks[2].FormCountStart, 2); // a sibling starts from the program's count
    EXPECT_EQ(current().Displays.size(), 3u);
    EXPECT_EQ(current().Displays[2].Task_ID, 1);
    EXPECT_EQ(current().Displays[2].Display_ID, 1);
}

TEST_F(FormReaderTest, OlderSourcesNumberArgumentsByTheirFlowAndParentsByLevel)
{
    // Without the version 13/14 rule, "Parent" counts levels up from the current task.
    readSubtask("<TaskForms><FormEntry><Control><PropertyList><Arguments><Arguments>"
                "<Argument><Parent val=\"1\"/><id val=\"17\"/></Argument>"
                "<Argument><Parent val=\"0\"/></Argument>"
                "<Other/>"
                "</Arguments></Arguments></PropertyList></Control></FormEntry></TaskForms>");

    ASSERT_EQ(current().Display_Items.size(), 1u);
    const std::vector<TArgument> &arguments = current().Display_Items[0].Arguments;
    ASSERT_EQ(arguments.size(), 3u);
    // The flow number is taken from the id element here, whereas sources of version 13 and 14 use
    // the position of the argument, which would be 1.
    EXPECT_EQ(arguments[0].FlowISN, 17);
    // The owner is a task number under this rule, not an ISN: the subtask is task 1, so one level
    // up is 0 and zero levels is 1.
    EXPECT_EQ(arguments[0].v10_ParentID, 0); // the program, one level up
    EXPECT_EQ(arguments[1].v10_ParentID, 1); // the subtask itself
    EXPECT_EQ(arguments[2].Arg_ID, 0); // a child of another name leaves its entry empty
}

} // namespace
} // namespace model_test

namespace model_test {
namespace {

// A program (ISN 40) defining A (field 1) and B (field 2), and its subtask (ISN 2) defining C
// (field 1); aSubtaskForm is the subtask's form.
std::string programWithVariables(const std::string &aProgramForm, const std::string &aSubtaskForm)
{
    // Wraps the Select lines in the logic unit that makes them variables of the task. Letters are
    // given in reading order across the tasks, so the program's two Selects become A and B, and
    // the subtask's becomes C although its field number is 1 again.
    const auto logic = [](const std::string &aSelects) {
        return "<TaskLogic><LogicUnit id=\"1\"><Level val=\"R\"/><Type val=\"M\"/><LogicLines>"
            + aSelects + "</LogicLines></LogicUnit></TaskLogic>";
    };
    const auto form = [](const std::string &aControls) {
        return "<TaskForms><FormEntry>" + aControls + "</FormEntry></TaskForms>";
    };
    // The program's logic comes before its form and before the subtask, so its variables are
    // already known when a control of either task refers to them.
    return "<Task MainProgram=\"Y\"><Header ISN_2=\"40\"/>"
        + logic("<LogicLine><Select FieldID=\"1\" id=\"1\"/></LogicLine>"
                "<LogicLine><Select FieldID=\"2\" id=\"2\"/></LogicLine>")
        + form(aProgramForm) + "<Task><Header ISN_2=\"2\"/>"
        + logic("<LogicLine><Select FieldID=\"1\" id=\"1\"/></LogicLine>") + form(aSubtaskForm)
        + "</Task></Task>";
}

// Builds one edit control bound by its Data element. The attributes are pasted in as they are, so
// the caller must pass well-formed XML with its own quotes.
std::string dataControl(const std::string &aAttributes)
{
    return "<Control><PropertyList model=\"CTRL_GUI0_EDIT\"><Data " + aAttributes
        + "/></PropertyList></Control>";
}

TEST_F(FormReaderTest, DataLettersNameTheVariableOfTheTaskThatOwnsIt)
{
    setSourceV13Or14(true);
    // Fields 1 and 2 are looked up from both tasks. Field 1 exists in each of them, so its letter
    // depends on the owner alone, while field 2 exists in the program only and stays without a
    // letter when the subtask is taken as the owner.
    readPrograms(programWithVariables(
        dataControl("FieldID=\"1\""),
        dataControl("FieldID=\"1\"") + dataControl("FieldID=\"1\" Parent=\"40\"")
            + dataControl("FieldID=\"2\" Parent=\"40\"") + dataControl("FieldID=\"2\"")
            + dataControl("FieldID=\"2\" Parent=\"32768\"")
            + "<Control><PropertyList model=\"CTRL_GUI0_TREE\">"
              "<DotnetObject FieldID=\"1\" Parent=\"2\"/>"
              "<NodeId FieldID=\"1\"/><ParentId FieldID=\"9\"/></PropertyList></Control>"));

    struct Expected
    {
        int task;
        const char *letters;
        int parentID;
    };
    const Expected expected[] = {
        { 0, "A", 40 }, // the program's own field 1
        { 1, "C", 2 }, // without Parent: the subtask's own field 1, not the program's
        { 1, "A", 40 }, // Parent names the program by its ISN
        { 1, "B", 40 },    { 1, "", 2 }, // the subtask has no field 2
        { 1, "B", 32768 }, // the main program
    };
    const std::vector<TDisplay_Item> &items = current().Display_Items;
    // The extra item is the tree control, which comes last and is checked separately below the
    // loop.
    ASSERT_EQ(items.size(), std::size(expected) + 1);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].Task_ID, expected[i].task);
        EXPECT_EQ(items[i].Data, QLatin1String(expected[i].letters));
        EXPECT_EQ(items[i].Data_Parent_ID, expected[i].parentID);
    }
    const TDisplay_Item &tree = items.back();
    EXPECT_EQ(tree.DotNetObject, QLatin1String("C"));
    EXPECT_EQ(tree.DotNetObject_v10_ID, 1);
    const std::vector<TTreeControl> &nodes = current().Display_Items_Tree_Controls.rows();
    ASSERT_EQ(nodes.size(), 2u);
    // NodeId refers to the subtask's field 1 and gets its letter C. ParentId refers to field 9,
    // which the subtask does not define, so the text stays empty while the row is kept.
    EXPECT_EQ(nodes[1].Node_ID, QLatin1String("C"));
    EXPECT_TRUE(nodes[1].Node_Parent_ID.isEmpty());
    EXPECT_EQ(nodes[1].Index_to_Display_Item, int(items.size()) - 1);
}

TEST_F(FormReaderTest, ParentOfTheMainProgramInAnotherProgramTakesTheMainProgramsVariable)
{
    // Program 1 is the main program (A field 1, B field 2); program 2 defines fields 5 and 6
    // only. "32768" names the main program whichever program the control is read in.
    setSourceV13Or14(true);
    // The main program's two forms get no controls, so the two items checked below both belong to
    // program 2. Both refer to field 2 and differ only in the Parent attribute.
    readPrograms(programWithVariables("", "")
                 + "<Task><Header ISN_2=\"41\"/><TaskLogic><LogicUnit id=\"1\"><Level val=\"R\"/>"
                   "<Type val=\"M\"/><LogicLines><LogicLine><Select FieldID=\"5\" id=\"5\"/>"
                   "</LogicLine><LogicLine><Select FieldID=\"6\" id=\"6\"/></LogicLine>"
                   "</LogicLines></LogicUnit></TaskLogic><TaskForms><FormEntry>"
                 + dataControl("FieldID=\"2\" Parent=\"32768\"") + dataControl("FieldID=\"2\"")
                 + "</FormEntry></TaskForms></Task>");

    const std::vector<TDisplay_Item> &items = current().Display_Items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Program_ID, 2);
    EXPECT_EQ(items[0].Data, QLatin1String("B"));
    // The owner is stored as 32768, as written in the source, and is not replaced by the main
    // program's ISN 40.
    EXPECT_EQ(items[0].Data_Parent_ID, 32768);
    // Without Parent the program's own field 2, which it does not define.
    EXPECT_EQ(items[1].Program_ID, 2);
    EXPECT_TRUE(items[1].Data.isEmpty());
}

TEST_F(FormReaderTest, OlderSourcesNameTheOwnerOfDataByLevels)
{
    // The version 13/14 rule is not switched on here, so Parent counts levels up from the subtask.
    // Both controls name field 1, which each task defines, so the letter shows which task was
    // chosen.
    readPrograms(programWithVariables(
        "", dataControl("FieldID=\"1\" Parent=\"1\"") + dataControl("FieldID=\"1\" Parent=\"0\"")));

    const std::vector<TDisplay_Item> &items = current().Display_Items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Data, QLatin1String("A")); // one level up: the program
    EXPECT_EQ(items[1].Data, QLatin1String("C")); // the subtask itself
}

} // namespace
} // namespace model_test
